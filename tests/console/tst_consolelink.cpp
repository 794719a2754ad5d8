#include "consolerig.h"

#include "console/consolewire.h"
#include "console/qmqttinstanceeth.h"
#include "consolepeer.h"
#include "mosquittobroker.h"
#include "screenshot.h"
#include "settings/devicesettingini.h"
#include "testmain.h"
#include "ui/console/myipaddredit.h"
#include "ui/console/netsetdialog.h"
#include "ui/console/netsetdialog_p.h"
#include "widgets/tvxpushbutton.h"
#include "windowtap.h"

#include <QtEndian>

namespace {

QByteArray utf16(const QString &text)
{
    QByteArray out;
    for (QChar c : text) {
        out.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    }
    return out;
}

QByteArray be32(quint32 v)
{
    QByteArray out(4, '\0');
    qToBigEndian(v, out.data());
    return out;
}

// Black pixels in the band where the console says it is connected.
int textPixels(const QImage &picture)
{
    return countPixels(picture, QRect(0, 270, 800, 28), isBlack);
}

} // namespace

// The console's link against a loopback mosquitto and a service PC of its
// own: greeting, envelopes, the topic rule, disconnect notice and will, a
// frame too large, and replies of worker threads beside the GUI's.
class tst_ConsoleLink : public QObject
{
    Q_OBJECT

private slots:
    void envelopeLayout()
    {
        const QByteArray payload = ConsoleWire::envelope(bytes({64}), QStringLiteral("ab"));
        QCOMPARE(payload, QByteArray::fromHex("00000001400000000400610062"));
        ConsolePeer::Envelope e;
        QVERIFY(ConsolePeer::decodeEnvelope(payload, &e));
        QCOMPARE(e.record, bytes({64}));
        QCOMPARE(e.strings, QStringList({"ab"}));
        // The PC's decoder refuses any length past its packet.
        for (const QByteArray &bad :
             {QByteArray::fromHex("0000000540"), QByteArray::fromHex("0000000140000000060061"),
              QByteArray::fromHex("00000001400000000300610062")})
            QVERIFY2(!ConsolePeer::decodeEnvelope(bad, &e), bad.toHex().constData());
    }

    void sessionWithServicePc()
    {
        MosquittoBroker broker;
        QVERIFY(broker.start());
        ConsoleRig c(QJsonObject {{"silent", true}}); // the board never tells its version
        QVERIFY2(c.rig.ok(), qPrintable(c.rig.error()));
        DeviceSettingIni::Instance()->reloadIni();
        DeviceSettingIni::Instance()->setConsoleBroker(QStringLiteral("127.0.0.1"), broker.port());

        ConsolePeer pc;
        QVERIFY2(pc.connectTo(broker.port(), QStringLiteral("service-pc"),
                              QString::fromLatin1(MosquittoBroker::kUser),
                              QString::fromLatin1(MosquittoBroker::kPassword)),
                 qPrintable(pc.failure()));
        QVERIFY(pc.subscribe(QString::fromLatin1(ConsolePeer::kServerTopic)));

        netsetDialog screen(nullptr, c.devices());
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        QCOMPARE(screen.brokerEdit()->text(), QStringLiteral("127.0.0.1"));
        QVERIFY(!screen.form()->pushButton_export->isVisible());
        const int before = textPixels(grabPicture(&screen, QStringLiteral("console-unconnected")));

        // Connect: the greeting, with FF FF FF FF for the board's version.
        windowTap(screen.form()->pushButton_connect);
        ConsolePeer::Envelope greeting;
        QVERIFY2(pc.waitForGreeting(&greeting), qPrintable(pc.failure()));
        const QString id = pc.instrumentId();
        QVERIFY2(id.startsWith(QLatin1String("orbexa_mqtt_VantorialK7_0_")), qPrintable(id));
        QCOMPARE(greeting.strings.size(), 5);
        QCOMPARE(greeting.strings.at(1), id);
        QCOMPARE(greeting.strings.at(2), QStringLiteral("1.2.0.7"));
        QCOMPARE(greeting.nullStrings, QList<bool>({false, false, false, true, false}));
        QVERIFY(!greeting.strings.at(4).isEmpty());
        QTRY_COMPARE(screen.linkState(), 1);
        QVERIFY(screen.form()->pushButton_disconnect->isVisible());
        QVERIFY(!screen.form()->pushButton_connect->isVisible());
        QVERIFY(!screen.brokerEdit()->isVisible());
        const int connected = textPixels(grabPicture(&screen, QStringLiteral("console-connected")));
        QVERIFY2(connected > before + 50,
                 qPrintable(QStringLiteral("%1 %2").arg(before).arg(connected)));

        // A request on another topic is no request. It is sent until the
        // instrument has one (until then the subscription is not in).
        const QString other = QStringLiteral("console/other");
        QMqttInstanceeth::Instance()->Subscribe(other);
        auto *client = QMqttInstanceeth::Instance()->findChild<QMQTT::Client *>();
        QVERIFY(client);
        int heard = 0;
        QObject watch;
        connect(client, &QMQTT::Client::received, &watch,
                [&](const QMQTT::Message &m) { heard += m.topic() == other ? 1 : 0; });
        QVERIFY(QTest::qWaitFor(
                [&] {
                    return pc.publish(other, bytes({69}))
                            && QTest::qWaitFor([&] { return heard > 0; }, 500);
                },
                20000));
        QVERIFY(pc.request(bytes({57})));
        QVERIFY(pc.waitForReplies(64, 1));
        QVERIFY(pc.replies(55).isEmpty());
        ConsolePeer::Message stop;
        QVERIFY(pc.waitFor(
                [](const ConsolePeer::Message &m) {
                    return m.payload.startsWith(QByteArray::fromHex("0000000140"));
                },
                &stop));
        QCOMPARE(stop.payload, QByteArray::fromHex("0000000140") + be32(2 * id.size()) + utf16(id));

        // A series thread and the GUI reply side by side, each reply whole.
        QVERIFY(pc.request(bytes({77, 1, 0, 128, 4, 0, 144, 10, 5})));
        for (int i = 0; i < 3; ++i)
            QVERIFY(pc.request(bytes({69})));
        QVERIFY(pc.waitForReplies(77, 5, 60000));
        QVERIFY(pc.waitForReplies(55, 3));
        for (const ConsolePeer::Envelope &e : pc.replies(77)) {
            QCOMPARE(e.record.size(), 41);
            QCOMPARE(e.strings, QStringList({id}));
        }
        for (const ConsolePeer::Message &m : pc.messages()) {
            ConsolePeer::Envelope e;
            QVERIFY2(ConsolePeer::decodeEnvelope(m.payload, &e), m.payload.toHex().constData());
        }

        // The disconnect button: the notice, then the form again.
        pc.clear();
        windowTap(screen.form()->pushButton_disconnect);
        QVERIFY(pc.waitFor([&](const ConsolePeer::Message &m) {
            return m.payload == "CMD_DISCONNECT" + id.toLatin1();
        }));
        QCOMPARE(screen.linkState(), 2);
        QVERIFY(screen.form()->pushButton_export->isVisible());
        QVERIFY(screen.form()->pushButton_connect->isVisible());
        QCOMPARE(textPixels(grabPicture(&screen, QStringLiteral("console-disconnected"))), before);

        // Again, and a frame over 1 MiB: the link reads past it and drops
        // it, keeping the session: the next request is answered.
        pc.clear();
        windowTap(screen.form()->pushButton_connect);
        QVERIFY(pc.waitForGreeting());
        const QString second = pc.instrumentId();
        QTRY_COMPARE(screen.linkState(), 1);
        QVERIFY(pc.request(bytes({4}) + QByteArray(1024 * 1024 + 16, '\x04')));
        QVERIFY(pc.request(bytes({69})));
        QVERIFY(pc.waitForReplies(55, 1));
        for (const ConsolePeer::Message &m : pc.messages())
            QVERIFY(m.payload != "CMD_DISCONNECT" + second.toLatin1());
        QCOMPARE(screen.linkState(), 1);
        QVERIFY(pc.isConnected());
    }
};

VK7_TEST(tst_ConsoleLink)
#include "tst_consolelink.moc"
