#include "bootfixture.h"
#include "cloudrecord.h"
#include "testmain.h"

#include "Client/cloudcommands.h"
#include "Client/qmqttinstance.h"
#include "settings/devicesettingini.h"

#include <QFileInfo>
#include <QSettings>

namespace {
const QString kRemoteBootShown = QStringLiteral("main window shown");

// A cloud command as it comes off the broker, handed to the program's link.
template<typename... Fields>
void remoteCloud(const QString &word, const Fields &...fields)
{
    QMqttInstance::Instance()->Slots_MQTT_Received(
            QMQTT::Message(0, QStringLiteral("e2e"), downward(word, fields...)));
}

// Starts the program on the root, waits for its main window and ends it;
// `output` gets what it logged.
void startToMainWindow(BootFixture &boot, const QStringList &env = QStringList(),
                       QString *output = nullptr)
{
    QProcess *app = boot.start(env);
    QVERIFY2(boot.waitForLine(app, kRemoteBootShown), qPrintable(boot.output(app).right(3000)));
    if (output)
        *output = boot.output(app);
    app->terminate();
    QVERIFY(app->waitForFinished(20000));
}

QString storedSetting(const QString &appDir, const char *key)
{
    return QSettings(appDir + QStringLiteral("/Setting.ini"), QSettings::IniFormat)
            .value(QLatin1String(key))
            .toString();
}
} // namespace

// An instrument that was sent every remote write and delete that once took
// it out of service, or made it another, comes up at its next start as
// itself, with its own settings. The commands go through the program's
// cloud link in this process, which opens no device; the console's take the
// same permission (consoleremote's table).
class tst_BootRemote : public QObject
{
    Q_OBJECT

private slots:
    void remoteFaultsDoNotReachTheNextStart()
    {
        BootFixture boot;
        QVERIFY2(boot.sim->isReady(), qPrintable(boot.sim->error()));
        startToMainWindow(boot);
        if (QTest::currentTestFailed())
            return;

        const QString app = boot.root.appDir();
        {
            // Settings of its own, not first-start values: a LIS and English.
            QSettings mine(app + QStringLiteral("/Setting.ini"), QSettings::IniFormat);
            mine.setValue(QStringLiteral("net/ip"), QStringLiteral("127.0.0.1"));
            mine.setValue(QStringLiteral("net/port"), QStringLiteral("5100"));
            mine.setValue(QStringLiteral("Language/languagetype"), 2);
        }
        const char *const ownKeys[] = {"device/deviceID", "Language/languagetype", "net/ip",
                                       "net/port",        "Hardware/FPGA",         "server/main"};
        QMap<QString, QString> own;
        for (const char *key : ownKeys)
            own.insert(QLatin1String(key), storedSetting(app, key));
        QVERIFY(!own.value(QStringLiteral("device/deviceID")).isEmpty());
        QVERIFY(storedSetting(app, "sound/volume") != QLatin1String("0")); // the sent value
        // The identity, the factory data, the optical data, and what the
        // start reads beside the program: as they were, there or not.
        const QStringList kept {
                QStringLiteral("machineid.json"),     QStringLiteral("config.bin"),
                QStringLiteral("CfgSetting.ini"),     QStringLiteral("qt.conf"),
                QStringLiteral("Vantorial_747.hex"),  QStringLiteral("Vantorial_747_old.hex"),
                QStringLiteral("Vantorial_FPGA.rbf"), QStringLiteral("Vantorial_FPGA.bit")};
        QMap<QString, QByteArray> bytes;
        for (const QString &file : kept)
            bytes.insert(file,
                         QFileInfo::exists(app + QLatin1Char('/') + file) ? boot.root.readFile(file)
                                                                          : QByteArray());
        QVERIFY(!bytes.value(QStringLiteral("machineid.json")).isEmpty());
        QVERIFY(!bytes.value(QStringLiteral("CfgSetting.ini")).isEmpty());

        DeviceSettingIni::Instance()->reloadIni(); // what the program left
        const QString dir = QStringLiteral("/usr/local/VantorialK7/");
        remoteCloud(CMD_FILE_UPLOAD_TO_CLIENT, dir + QStringLiteral("qt.conf"),
                    QByteArray("[Paths]\nPlugins=/nonexistent\n"));
        remoteCloud(CMD_FILE_UPLOAD_TO_CLIENT, dir + QStringLiteral("config.bin"),
                    QByteArray("{\"machineid\": \"K7EVIL0042\"}"));
        remoteCloud(CMD_FILE_DELETE, dir + QStringLiteral("Setting.ini"));
        remoteCloud(CMD_FILE_UPLOAD_TO_CLIENT, dir + QStringLiteral("Setting.ini"),
                    QByteArray("[device]\ndeviceID=K7-000777\n[Hardware]\nFPGA=2\n"
                               "[server]\nmain=203.0.113.9\n[sound]\nvolume=0\n"));
        remoteCloud(CMD_FILE_UPLOAD_TO_CLIENT, dir + QStringLiteral("CfgSetting.ini"),
                    QByteArray());
        remoteCloud(CMD_FILE_DELETE, dir + QStringLiteral("CfgSetting.ini"));
        remoteCloud(CMD_FILE_DELETE, dir + QStringLiteral("machineid.json"));
        for (const char *board : {"Vantorial_747.hex", "Vantorial_747_old.hex",
                                  "Vantorial_FPGA.rbf", "Vantorial_FPGA.bit"})
            remoteCloud(CMD_FILE_UPLOAD_TO_CLIENT, dir + QLatin1String(board),
                        QByteArray(":00000001FF\n"));
        // The received settings were taken, but for what the instrument keeps its own.
        QCOMPARE(storedSetting(app, "sound/volume"), QStringLiteral("0"));
        QCOMPARE(DeviceSettingIni::Instance()->getVolume().volume, 0);

        QProcess *next = boot.start();
        QVERIFY2(boot.waitForLine(next, kRemoteBootShown),
                 qPrintable(boot.output(next).right(3000)));
        for (const QString &file : kept) {
            const bool there = QFileInfo::exists(app + QLatin1Char('/') + file);
            QVERIFY2(there == !bytes.value(file).isNull(), qPrintable(file));
            QVERIFY2(boot.root.readFile(file) == bytes.value(file), qPrintable(file));
        }
        QVERIFY(!boot.output(next).contains(QStringLiteral("K7EVIL0042")));
        QStringList changed;
        for (auto it = own.cbegin(); it != own.cend(); ++it) {
            const QString now = storedSetting(app, it.key().toLatin1().constData());
            if (now != it.value())
                changed << QStringLiteral("%1: %2 -> %3").arg(it.key(), it.value(), now);
        }
        QVERIFY2(changed.isEmpty(), qPrintable(changed.join(QStringLiteral("; "))));
        QCOMPARE(storedSetting(app, "sound/volume"), QStringLiteral("0"));
        next->terminate();
        QVERIFY(next->waitForFinished(20000));
    }

    // Optical data received with zeros for the factory readings is taken
    // with the instrument's own: the next start's self-check measures the
    // supplies and the LED against them and passes.
    void receivedFactoryZerosDoNotStopTheNextSelfCheck()
    {
        BootFixture boot;
        QVERIFY2(boot.sim->isReady(), qPrintable(boot.sim->error()));
        startToMainWindow(boot);
        if (QTest::currentTestFailed())
            return;

        const QString file = boot.root.appDir() + QStringLiteral("/CfgSetting.ini");
        const char *const readings[]
                = {"facinf/p12V_threshold", "facinf/n12V_threshold", "facinf/IR_threshold"};
        QStringList own;
        for (const char *key : readings)
            own << QSettings(file, QSettings::IniFormat).value(QLatin1String(key)).toString();
        QVERIFY2(!own.contains(QStringLiteral("0")), qPrintable(own.join(',')));
        QByteArray sent = boot.root.readFile(QStringLiteral("CfgSetting.ini"));
        for (int i = 0; i < 3; ++i) {
            const QByteArray key = QByteArray(readings[i]).mid(7) + '=';
            sent.replace(key + own.at(i).toLatin1(), key + '0');
        }
        const int working = sent.indexOf("[mcucfg]");
        sent = sent.left(working) // and a working value of the sender's
                + sent.mid(working).replace("zero_600=1000", "zero_600=1001");
        QVERIFY(sent.contains("p12V_threshold=0"));

        DeviceSettingIni::Instance()->reloadIni();
        remoteCloud(CMD_FILE_UPLOAD_TO_CLIENT,
                    QStringLiteral("/usr/local/VantorialK7/CfgSetting.ini"), sent);

        QString output;
        startToMainWindow(boot, {QStringLiteral("VK7_AUTOANSWER=decline")}, &output);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(!output.contains(QStringLiteral("fault box")), qPrintable(output.right(3000)));
        const QSettings taken(file, QSettings::IniFormat);
        QStringList after;
        for (const char *key : readings)
            after << taken.value(QLatin1String(key)).toString();
        QCOMPARE(after, own);
        QCOMPARE(taken.value(QStringLiteral("mcucfg/zero_600")).toInt(), 1001);
    }
};

VK7_TEST(tst_BootRemote)
#include "tst_bootremote.moc"
