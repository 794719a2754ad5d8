#include "mosquittobroker.h"
#include "temproot.h"
#include "testmain.h"

#include "Client/cloudcommands.h"
#include "Client/cloudenvelope.h"
#include "Client/qmqttinstance.h"
#include "data/globalvariable.h"
#include "modemmodel.h"
#include "network/net3gconfigthread.h"
#include "network/wificonfig.h"
#include "platform/clock.h"
#include "platform/commandrunner.h"
#include "settings/devicesettingini.h"
#include "simthread.h"
#include "wlanmodel.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QThread>

namespace {

const QString kClientId = QStringLiteral("orbexa_mqtt_VantorialK7_004512");

std::function<bool(const QByteArray &)> isWord(const QString &word)
{
    return [word](const QByteArray &m) { return CloudRecordReader(m).word() == word; };
}

} // namespace

// The program's own links, started as the Chinese start-up starts them, on
// k7sim's modem and WLAN and a loopback broker; the steps build on each other.
class tst_CellularCloud : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempRoot> m_root;
    std::unique_ptr<SimThread> m_sim;
    MosquittoBroker m_broker;
    double m_scale = 1;

private slots:
    void initTestCase()
    {
        // Slow enough that the session outlives the steps before the watchdog's own.
        m_scale = Clock::timeScale();
        Clock::setTimeScale(0.03);
        m_root = std::make_unique<TempRoot>();
        QVERIFY(m_root->isValid());
        QVERIFY(m_broker.start());
        DeviceSettingIni::Instance()->setDeviceID(QStringLiteral("K7SIM004512"));
        DeviceSettingIni::Instance()->setPosition(Position());
        GlobalVariable::gs_downloadserver = QStringLiteral("127.0.0.1:%1").arg(m_broker.port());
        GlobalVariable::gs_nettype = 2;
        GlobalVariable::gs_netstate = 5;
        GlobalVariable::slanguage = GlobalVariable::Chinese;

        m_sim = std::make_unique<SimThread>();
        QVERIFY(m_sim->add(new ModemModel,
                           {{"module", "ZTEAD3812"},
                            {"ports", QJsonArray {0, 1, 2}},
                            {"iccid", "89860311112222333344"},
                            {"creg", "2,1,\"2F0A\",\"0B1C2D\",7"},
                            {"outcome", 6}}));
        QVERIFY(m_sim->add(new WlanModel,
                           {{"networks",
                             QJsonArray {QJsonObject {{"ssid", "Lab"},
                                                      {"flags", "[ESS]"},
                                                      {"level", 40},
                                                      {"frequency", 2437},
                                                      {"lease", true}}}}}));
        QMqttInstance::startInOwnThread();
        QVERIFY(QTest::qWaitFor([] { return QMqttInstance::Instance()->clientId() == kClientId; },
                                10000));
        WiFiConfig::startInOwnThread();
    }

    void cleanupTestCase()
    {
        GlobalVariable::slanguage = GlobalVariable::English;
        Clock::setTimeScale(m_scale);
        if (Net3GConfigThread::Instance()->thread() != QThread::currentThread())
            QMetaObject::invokeMethod(Net3GConfigThread::Instance(),
                                      &Net3GConfigThread::DisconnectTo3G,
                                      Qt::BlockingQueuedConnection);
        // The links' timers stop with their threads, so later tests see no network traffic.
        for (QObject *link : {static_cast<QObject *>(Net3GConfigThread::Instance()),
                              static_cast<QObject *>(WiFiConfig::Instance()),
                              static_cast<QObject *>(QMqttInstance::Instance())}) {
            link->thread()->quit();
            link->thread()->wait();
        }
    }

    // Without a saved WLAN the Chinese start dials; the session comes up over
    // the dial-up and reports the cell position pppd's chat script logged.
    void startDialsAndTheCloudReportsThePosition()
    {
        Net3GConfigThread *link = Net3GConfigThread::startInOwnThread();
        QCOMPARE(link->peerName(), QStringLiteral("wcdma-ttyusb2"));
        QByteArray record;
        QVERIFY(m_broker.waitForServerMessage(
                [&record](const QByteArray &m) {
                    record = m;
                    return isWord(CMD_POSITION)(m);
                },
                nullptr, 60000));
        QTRY_COMPARE_WITH_TIMEOUT(GlobalVariable::gs_nettype.load(), 1, 30000);
        QCOMPARE(GlobalVariable::gs_netstate.load(), 5);
        QCOMPARE(link->resultCode(), 6);
        QCOMPARE(link->signalValue(), 18);
        QVERIFY(CommandRunner::journal().filter(QStringLiteral("pppd call wcdma-ttyusb2")).size()
                == 1);

        CloudRecordReader reader(record);
        QString id, iccid;
        quint32 time = 0, lac = 0, ci = 0;
        qint32 mcc = -1, mnc = -1;
        reader.stream() >> id >> time >> mcc >> mnc >> lac >> ci >> iccid;
        QCOMPARE(id, kClientId);
        QCOMPARE(mcc, 0);
        QCOMPARE(mnc, 0);
        QCOMPARE(lac, 0x2F0Au);
        QCOMPARE(ci, 0x0B1C2Du);
        QCOMPARE(iccid, QStringLiteral("89860311112222333344"));
        QVERIFY(time > 0);
    }

    // A WLAN associating while the dial-up carries the session hangs it up;
    // the session comes back over the WLAN.
    void wlanAssociationHangsUpTheDial()
    {
        Net3GConfigThread *link = Net3GConfigThread::Instance();
        // Run on its own, the step first dials as the start does.
        if (link->thread() == QThread::currentThread()) {
            Net3GConfigThread::startInOwnThread();
            QTRY_COMPARE_WITH_TIMEOUT(GlobalVariable::gs_nettype.load(), 1, 60000);
        }
        QSignalSpy hangUp(link, &Net3GConfigThread::Signals_CloudDisconnect);
        WiFiConfig *wifi = WiFiConfig::Instance();
        WifiMessage lab;
        lab.ssid = QStringLiteral("Lab");
        lab.flags = QStringLiteral("[ESS]");
        lab.level = QStringLiteral("40");
        // The WLAN screen's scan opens the daemon's control connection first.
        QMetaObject::invokeMethod(
                wifi, [wifi] { wifi->openCtrlConnection(); }, Qt::BlockingQueuedConnection);
        wifi->setconnect(lab, QString(), false);
        wifi->ConnectToWifi();
        QTRY_VERIFY_WITH_TIMEOUT(hangUp.count() >= 1, 60000);
        QTRY_COMPARE_WITH_TIMEOUT(GlobalVariable::gs_nettype.load(), 0, 60000);
    }
};

VK7_TEST(tst_CellularCloud)
#include "tst_cellularcloud.moc"
