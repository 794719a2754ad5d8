#include "mosquittobroker.h"
#include "temproot.h"
#include "testmain.h"

#include "Client/cloudcommands.h"
#include "Client/cloudenvelope.h"
#include "Client/qmqttinstance.h"
#include "data/globalvariable.h"
#include "network/wificonfig.h"
#include "platform/clock.h"
#include "simthread.h"
#include "wlanmodel.h"

#include <QJsonArray>
#include <QSignalSpy>

// The WLAN link as the start-up starts it, with the real cloud link on a
// loopback broker: a WLAN connect on k7sim brings the cloud session up.
class tst_WlanCloud : public QObject
{
    Q_OBJECT

private slots:
    void wlanConnectBringsTheCloudSessionUp()
    {
        // Slow enough that the session outlives the steps before the watchdog's own.
        const double scale = Clock::timeScale();
        Clock::setTimeScale(0.03);
        TempRoot root;
        QVERIFY(root.isValid());
        MosquittoBroker broker;
        QVERIFY(broker.start());
        GlobalVariable::gs_downloadserver = QStringLiteral("127.0.0.1:%1").arg(broker.port());
        GlobalVariable::gs_nettype = 2;
        GlobalVariable::gs_netstate = 5;
        SimThread sim;
        QVERIFY(sim.add(new WlanModel,
                        {{"networks",
                          QJsonArray {QJsonObject {{"ssid", "Lab"},
                                                   {"flags", "[WPA2-PSK-CCMP][ESS]"},
                                                   {"level", 40},
                                                   {"frequency", 2437},
                                                   {"password", "labpass1"},
                                                   {"lease", true}}}}}));
        QMqttInstance::startInOwnThread();
        WiFiConfig *wifi = WiFiConfig::startInOwnThread();
        QSignalSpy sessionUp(QMqttInstance::Instance(), &QMqttInstance::Signals_MQTT_Connected);
        QSignalSpy inUse(wifi, &WiFiConfig::Signals_UpdateState);

        QMetaObject::invokeMethod(
                wifi, [wifi] { wifi->openCtrlConnection(); }, Qt::BlockingQueuedConnection);
        WifiMessage lab;
        lab.ssid = QStringLiteral("Lab");
        lab.flags = QStringLiteral("[WPA2-PSK-CCMP][ESS]");
        lab.level = QStringLiteral("40");
        wifi->setconnect(lab, QStringLiteral("labpass1"), false);
        wifi->ConnectToWifi();

        // The session's first records reach the broker; then the WLAN counts as in use.
        QVERIFY(broker.waitForServerMessage(
                [](const QByteArray &m) { return CloudRecordReader(m).word() == CMD_LOGINPSD; },
                nullptr, 60000));
        QTRY_COMPARE_WITH_TIMEOUT(GlobalVariable::gs_nettype.load(), 0, 30000);
        QVERIFY(sessionUp.count() >= 1);
        QCOMPARE(inUse.count(), 1);
        QCOMPARE(GlobalVariable::gs_wificonnectname.value(), QStringLiteral("Lab"));

        // The links' timers stop with their threads, so later tests see no network traffic.
        for (QObject *link :
             {static_cast<QObject *>(wifi), static_cast<QObject *>(QMqttInstance::Instance())}) {
            link->thread()->quit();
            link->thread()->wait();
        }
        GlobalVariable::gs_nettype = 2;
        GlobalVariable::gs_netstate = 5;
        GlobalVariable::gs_wificonnectname = QString();
        Clock::setTimeScale(scale);
    }
};

VK7_TEST(tst_WlanCloud)
#include "tst_wlancloud.moc"
