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
        QProcess *first = boot.start();
        QVERIFY2(boot.waitForLine(first, kRemoteBootShown),
                 qPrintable(boot.output(first).right(3000)));
        first->terminate();
        QVERIFY(first->waitForFinished(20000));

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
        next->terminate();
        QVERIFY(next->waitForFinished(20000));
    }
};

VK7_TEST(tst_BootRemote)
#include "tst_bootremote.moc"
