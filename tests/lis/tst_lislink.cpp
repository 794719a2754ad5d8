#include "lisrig.h"
#include "testmain.h"

#include "platform/clock.h"
#include "platform/commandrunner.h"
#include "settings/devicesettingini.h"

#include <QFile>
#include <QScopeGuard>
#include <QSignalSpy>

namespace {
void setLink(const QString &ip, const QString &port, int type, int way)
{
    NetLIS net;
    net.ip = ip;
    net.port = port;
    net.type = type;
    net.way = way;
    DeviceSettingIni::Instance()->setNet(net, DeviceSettingIni::Instance()->getNet());
}

const char kRouteAdd[] = "recorded ip route add 127.0.0.0/24 via 192.168.1.1 dev eth0";
} // namespace

class TestLisLink : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Clock::setTimeScale(0.01); }

    void addressHelpers()
    {
        QCOMPARE(SocketThread::extractIPAddressFromURL("http://10.1.2.3:8080/lis"),
                 QStringLiteral("10.1.2.3"));
        QVERIFY(SocketThread::extractIPAddressFromURL("http://lis.local/x").isNull());
        QCOMPARE(SocketThread::lisNetwork("192.168.7.201"), QStringLiteral("192.168.7.0"));
        QCOMPARE(SocketThread::lisNetwork("lis.local"), QStringLiteral("0.0.0.0"));
        QCOMPARE(SocketThread::lisNetwork("1.2.3.4.5"), QStringLiteral("0.0.0.0"));

        TempRoot root;
        CommandResult routes;
        routes.exitCode = 0;
        routes.output = "10.0.0.0/8 dev eth0 scope link\n  default via 192.168.3.1 dev eth0 \n";
        CommandRunner::setScriptedResult(QStringLiteral("ip"), routes);
        QCOMPARE(SocketThread::getGateway("eth0"), QStringLiteral("192.168.3.1"));
        routes.output = "default via\n";
        CommandRunner::setScriptedResult(QStringLiteral("ip"), routes);
        QCOMPARE(SocketThread::getGateway("eth0"), QString());
        CommandRunner::clearScriptedResults();
        QCOMPARE(CommandRunner::journal().last().section(' ', 1),
                 QStringLiteral("recorded ip route show dev eth0"));
    }

    // The LIS drops the connection: one netdisconnect(), the next attempt 20 s later.
    // A connection made at the start is kept, not remade when the reconnect timer ends.
    void peerDropAndReturn()
    {
        LisRig rig;
        QVERIFY(rig.ok());
        TcpPeer peer;
        setLink("127.0.0.1", QString::number(peer.port()), 1, 1);
        DeviceSettingIni::Instance()->setEth0Param(0, 0, "192.168.1.20");
        SocketThread *link = rig.link();
        SignalCount up(link, &SocketThread::connectsuccuss);
        SignalCount down(link, &SocketThread::netdisconnect);

        QMetaObject::invokeMethod(link, &SocketThread::slot_startConnect, Qt::QueuedConnection);
        QTRY_COMPARE_WITH_TIMEOUT(up.count(), 1, 30000);
        QVERIFY(link->bConnected);
        QTest::qWait(Clock::scaled(50000));
        QCOMPARE(peer.accepted(), 1);
        QCOMPARE(down.count(), 0);
        QCOMPARE(peer.open(), 1);

        const qint64 dropped = Clock::monotonicMs();
        peer.dropAll();
        QTRY_COMPARE_WITH_TIMEOUT(down.count(), 1, 30000);
        QVERIFY(!link->bConnected);
        QTRY_COMPARE_WITH_TIMEOUT(up.count(), 2, 30000);
        QVERIFY2(Clock::monotonicMs() - dropped >= 18000, "reconnected before the 20 s timer");
        QCOMPARE(down.count(), 1);
        // The link may see its connection before the peer's loop takes it.
        QTRY_COMPARE_WITH_TIMEOUT(peer.accepted(), 2, 30000);
        QCOMPARE(rig.commands(), QStringList {"recorded ifconfig eth0 192.168.1.20 up"});
    }

    // Cable pulled while up: netdisconnect() within 20 s, then no attempt until plugged.
    void cablePulled()
    {
        LisRig rig(QJsonObject(), false, true); // the cable is pulled on k7sim itself
        QVERIFY(rig.ok());
        TcpPeer peer;
        setLink("127.0.0.1", QString::number(peer.port()), 1, 1);
        DeviceSettingIni::Instance()->setEth0Param(0, 0, "192.168.1.20");
        SocketThread *link = rig.link();
        SignalCount up(link, &SocketThread::connectsuccuss);
        SignalCount down(link, &SocketThread::netdisconnect);
        QMetaObject::invokeMethod(link, &SocketThread::Init, Qt::BlockingQueuedConnection);
        // The cable watch's first tick finds the cable and connects.
        QTRY_COMPARE_WITH_TIMEOUT(up.count(), 1, 30000);

        rig.networkEvent("cable-pull");
        QTRY_COMPARE_WITH_TIMEOUT(down.count(), 1, 30000);
        QVERIFY(!link->bConnected);
        const int accepted = peer.accepted();
        const int commands = rig.commands().size();
        QTest::qWait(Clock::scaled(70000));
        QCOMPARE(peer.accepted(), accepted);
        QCOMPARE(rig.commands().size(), commands);
        QCOMPARE(peer.open(), 0);
        QCOMPARE(up.count(), 1);

        rig.networkEvent("cable-plug");
        QTRY_COMPARE_WITH_TIMEOUT(up.count(), 2, 30000);
        QCOMPARE(down.count(), 1);
    }

    void preparation_data()
    {
        QTest::addColumn<QJsonObject>("network");
        QTest::addColumn<int>("dhcp");
        QTest::addColumn<int>("autoip");
        QTest::addColumn<QString>("ip");
        QTest::addColumn<QByteArray>("boardFile"); // null: no file
        QTest::addColumn<QStringList>("expected");

        const QJsonObject plain;
        const QString udhcpc = "recorded udhcpc -i eth0";
        const QString show = "recorded ip route show dev eth0";
        const QString del = "recorded route del default dev eth0";
        QTest::newRow("static address") << plain << 0 << 0 << "192.168.1.20" << QByteArray()
                                        << QStringList {"recorded ifconfig eth0 192.168.1.20 up"};
        QTest::newRow("DHCP lease kept") << plain << 1 << 1 << "192.168.1.30" << QByteArray()
                                         << QStringList {udhcpc, show, kRouteAdd, del};
        QTest::newRow("DHCP, then the stored address")
                << plain << 1 << 0 << "192.168.1.30" << QByteArray()
                << QStringList {udhcpc, "recorded ifconfig eth0 192.168.1.30 up", show, kRouteAdd,
                                del};
        QTest::newRow("DHCP times out")
                << QJsonObject {{"dhcp", "timeout"}} << 1 << 1 << "192.168.1.30" << QByteArray()
                << QStringList {udhcpc, "recorded ifconfig eth0 192.168.1.30 up", show, kRouteAdd,
                                del};
        QTest::newRow("address from the board file")
                << plain << 0 << 0 << "" << QByteArray("IP=10.0.0.9\nMASK=255.0.0.0\n")
                << QStringList {"recorded ifconfig eth0 10.0.0.9 up"};
        // Unsafe or empty addresses never reach ifconfig or ip route.
        QTest::newRow("stored address with a command")
                << plain << 0 << 0 << "1.2.3.4 ; reboot" << QByteArray() << QStringList {};
        QTest::newRow("board file with a malformed address")
                << plain << 0 << 0 << "" << QByteArray("IP=10.0.0.9 up; reboot\n")
                << QStringList {};
        QTest::newRow("no address anywhere")
                << plain << 0 << 0 << "" << QByteArray() << QStringList {};
        QTest::newRow("no gateway: no route, default route kept")
                << QJsonObject {{"gateway", ""}} << 1 << 1 << "" << QByteArray()
                << QStringList {udhcpc, show};
    }

    // What StartConnect() puts on eth0 and the route it makes, as the journal shows.
    void preparation()
    {
        QFETCH(QJsonObject, network);
        QFETCH(int, dhcp);
        QFETCH(int, autoip);
        QFETCH(QString, ip);
        QFETCH(QByteArray, boardFile);
        QFETCH(QStringList, expected);

        LisRig rig(network);
        QVERIFY(rig.ok());
        if (!boardFile.isNull())
            QVERIFY(rig.root.writeFile("/etc/eth0-setting", boardFile));
        TcpPeer peer;
        setLink("127.0.0.1", QString::number(peer.port()), 1, 1);
        DeviceSettingIni::Instance()->setEth0Param(dhcp, autoip, ip);
        SignalCount up(rig.link(), &SocketThread::connectsuccuss);
        QMetaObject::invokeMethod(rig.link(), &SocketThread::slot_startConnect,
                                  Qt::QueuedConnection);
        QTRY_COMPARE_WITH_TIMEOUT(up.count(), 1, 30000);
        QCOMPARE(rig.commands(), expected);
        // The board's file is read, never made.
        QCOMPARE(QFile::exists(rig.root.path("/etc/eth0-setting")), !boardFile.isNull());
    }

    // Over wlan0: the route always, no default route removed; a lost
    // association drops the link and the next attempt follows.
    void wireless()
    {
        LisRig rig(QJsonObject {{"wlan0", QJsonObject {{"up", true}, {"ipv4", "192.168.8.30"}}}});
        QVERIFY(rig.ok());
        TcpPeer peer;
        setLink("127.0.0.1", QString::number(peer.port()), 2, 1);
        DeviceSettingIni::Instance()->setEth0Param(1, 1, "192.168.1.20");
        SocketThread *link = rig.link();
        SignalCount up(link, &SocketThread::connectsuccuss);
        SignalCount down(link, &SocketThread::netdisconnect);
        QMetaObject::invokeMethod(link, &SocketThread::slot_startConnect, Qt::QueuedConnection);
        QTRY_COMPARE_WITH_TIMEOUT(up.count(), 1, 30000);
        QCOMPARE(rig.commands(),
                 (QStringList {"recorded ip route show dev wlan0",
                               "recorded ip route add 127.0.0.0/24 via 192.168.1.1 dev wlan0"}));
        QMetaObject::invokeMethod(link, &SocketThread::slot_wifidisconnected, Qt::QueuedConnection);
        QTRY_COMPARE_WITH_TIMEOUT(down.count(), 1, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(up.count(), 2, 30000);
    }

    // A host name in TCP mode is looked up before each attempt; the socket
    // connects to the name itself.
    void tcpHostName()
    {
        LisRig rig;
        QVERIFY(rig.ok());
        TcpPeer peer;
        setLink("localhost", QString::number(peer.port()), 1, 1);
        SignalCount up(rig.link(), &SocketThread::connectsuccuss);
        QMetaObject::invokeMethod(rig.link(), &SocketThread::Connect, Qt::QueuedConnection);
        QTRY_COMPARE_WITH_TIMEOUT(up.count(), 1, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(peer.accepted(), 1, 30000);
    }

    // HTTP: connect posts every 20 s as a heartbeat; a missed reply ends in one
    // netdisconnect() and the posts go on, so the link recovers by itself.
    void httpConnectPosts()
    {
        // The 5 s watchdog is short against a busy machine: a slower clock here.
        Clock::setTimeScale(0.05);
        auto restoreScale = qScopeGuard([] { Clock::setTimeScale(0.01); });
        LisRig rig;
        QVERIFY(rig.ok());
        FormServer server;
        setLink(QStringLiteral("http://127.0.0.1:%1/lis").arg(server.port()), "", 1, 2);
        DeviceSettingIni::Instance()->setEth0Param(0, 0, "192.168.1.20");
        SocketThread *link = rig.link();
        SignalCount up(link, &SocketThread::connectsuccuss);
        SignalCount down(link, &SocketThread::netdisconnect);
        QMetaObject::invokeMethod(link, &SocketThread::slot_startConnect, Qt::QueuedConnection);
        QTRY_COMPARE_WITH_TIMEOUT(up.count(), 1, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(server.posts.size() >= 3, 60000);
        for (int i = 0; i < server.posts.size(); ++i) {
            QCOMPARE(server.posts[i].body, QByteArray("RequestName=Connect"));
            QCOMPARE(server.posts[i].localAddress, QByteArray("192.168.1.20"));
            // Every 20 s, never at the watchdog's 5 s. The server notes a post
            // when this thread gets to it, on a busy machine later than it came:
            // the bound leaves it a quarter of a real second.
            if (i > 0)
                QVERIFY2(server.posts[i].atMs - server.posts[i - 1].atMs >= 15000,
                         qPrintable(
                                 QString::number(server.posts[i].atMs - server.posts[i - 1].atMs)));
        }

        // The server falls silent; a reply late past the 5 s watchdog on a
        // busy machine counts as missed as well, so count from here.
        server.reply.clear();
        QTRY_VERIFY_WITH_TIMEOUT(!link->bConnected, 60000);
        QTRY_VERIFY_WITH_TIMEOUT(down.count() >= 1, 60000);
        const int downs = down.count();
        const int missed = server.posts.size();
        QTRY_VERIFY_WITH_TIMEOUT(server.posts.size() >= missed + 2, 60000);
        QCOMPARE(down.count(), downs); // one netdisconnect() for the whole silence
        const int ups = up.count();
        server.reply = "ReturnConnect";
        QTRY_VERIFY_WITH_TIMEOUT(up.count() > ups, 60000);
    }

    // The operator's disconnect closes the socket and stops retrying, whatever
    // the settings say by the time it arrives.
    void operatorDisconnect()
    {
        LisRig rig;
        QVERIFY(rig.ok());
        TcpPeer peer;
        setLink("127.0.0.1", QString::number(peer.port()), 1, 1);
        SocketThread *link = rig.link();
        SignalCount up(link, &SocketThread::connectsuccuss);
        SignalCount down(link, &SocketThread::netdisconnect);
        QMetaObject::invokeMethod(link, &SocketThread::Connect, Qt::QueuedConnection);
        QTRY_COMPARE_WITH_TIMEOUT(up.count(), 1, 30000);
        setLink("127.0.0.1", QString::number(peer.port()), 0, 0); // as the screen stores it
        QMetaObject::invokeMethod(link, "DisconnectLis", Qt::QueuedConnection, Q_ARG(int, 1));
        QTRY_COMPARE_WITH_TIMEOUT(down.count(), 1, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(peer.open(), 0, 30000);
        QTest::qWait(Clock::scaled(60000));
        QCOMPARE(peer.accepted(), 1);
        QCOMPARE(up.count(), 1);
        QCOMPARE(down.count(), 1);
    }
};

VK7_TEST(TestLisLink)
#include "tst_lislink.moc"
