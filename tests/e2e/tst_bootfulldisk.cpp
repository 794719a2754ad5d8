#include "bootfixture.h"
#include "cloudrecord.h"
#include "testmain.h"

#include "Client/cloudcommands.h"
#include "Client/pathconfine.h"
#include "Client/qmqttinstance.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QtTest>

namespace {
const QString kFullDiskBootShown = QStringLiteral("main window shown");
const qint64 kPut = 1024 * 1024;

// The root's files stand for the instrument's disk.
qint64 bytesBelow(const QString &folder)
{
    qint64 used = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        used += it.fileInfo().size();
    }
    return used;
}

void remotePut(const QString &name, const QByteArray &contents)
{
    QMqttInstance::Instance()->Slots_MQTT_Received(
            QMQTT::Message(0, QStringLiteral("e2e"),
                           downward(CMD_FILE_UPLOAD_TO_CLIENT,
                                    QStringLiteral("/usr/local/VantorialK7/") + name, contents)));
}

// What the instrument must keep across starts: its language, its LIS and
// every key of its saved networks.
QMap<QString, QString> keptValues(const QString &appDir)
{
    QMap<QString, QString> kept;
    const QSettings settings(appDir + QStringLiteral("/Setting.ini"), QSettings::IniFormat);
    for (const char *key : {"Language/languagetype", "net/ip", "net/port"})
        kept.insert(QLatin1String(key), settings.value(QLatin1String(key)).toString());
    const QSettings networks(appDir + QStringLiteral("/wifipasswd.ini"), QSettings::IniFormat);
    for (const QString &key : networks.allKeys())
        kept.insert(QStringLiteral("wifipasswd.ini ") + key, networks.value(key).toString());
    return kept;
}

// A start that joined the WLAN has saved its password again (or failed to).
bool savedNetwork(BootFixture &boot, QProcess *program)
{
    QElapsedTimer waited;
    waited.start();
    const QRegularExpression saved(QStringLiteral("WLAN password saved for|wifipasswd\\.ini"));
    while (!saved.match(boot.output(program)).hasMatch()) {
        if (program->state() == QProcess::NotRunning || waited.hasExpired(90000))
            return false;
        program->waitForReadyRead(100);
    }
    return true;
}
} // namespace

// A root whose data folders remote puts filled until one was refused, as far
// as the reserve lets them: the start on the full disk, and the start after
// space was freed, both come up with the instrument's language (no language
// screen), its LIS and its WLAN, and the temporaries of writes cut short are
// gone.
class tst_BootFullDisk : public QObject
{
    Q_OBJECT

private slots:
    void startsOnAFullDiskKeepTheSettings()
    {
        QJsonObject scenario = withLabWlan(passingScenario());
        scenario.insert(
                QStringLiteral("network"),
                QJsonObject {{"wlan0", QJsonObject {{"up", true}, {"ipv4", "192.168.8.30"}}}});
        BootFixture boot(scenario);
        QVERIFY2(boot.sim->isReady(), qPrintable(boot.sim->error()));
        const QString app = boot.root.appDir();
        QVERIFY(boot.root.writeFile(QStringLiteral("wifipasswd.ini"),
                                    "[Global]\nwifiCount=1\n\n[Wifi-1]\nssid=K7Lab\n"
                                    "passwd=k7labnet\n"));

        // 1. A first start, then the instrument's own settings: English and a LIS.
        QProcess *first = boot.start();
        QVERIFY2(boot.waitForLine(first, kFullDiskBootShown),
                 qPrintable(boot.output(first).right(3000)));
        first->terminate();
        QVERIFY(first->waitForFinished(20000));
        {
            QSettings mine(app + QStringLiteral("/Setting.ini"), QSettings::IniFormat);
            mine.setValue(QStringLiteral("Language/languagetype"), 2);
            mine.setValue(QStringLiteral("net/ip"), QStringLiteral("127.0.0.1"));
            mine.setValue(QStringLiteral("net/port"), QStringLiteral("5100"));
        }
        const QMap<QString, QString> kept = keptValues(app);
        QCOMPARE(kept.value(QStringLiteral("wifipasswd.ini Wifi-1/passwd")),
                 QStringLiteral("k7labnet"));

        // 2. Remote puts of run data on a disk with room for three and a half
        //    beyond the reserve: the fourth is refused with its reason.
        QVERIFY(QDir().mkpath(app + QStringLiteral("/TmpData"))); // a check made it
        struct ProbeReset
        {
            ~ProbeReset() { PathConfine::setFreeSpaceProbe(nullptr); }
        } probeReset;
        const qint64 disk = bytesBelow(app) + PathConfine::kReserveBytes + 3 * kPut + kPut / 2;
        PathConfine::setFreeSpaceProbe(
                [app, disk](const QString &) { return disk - bytesBelow(app); });
        for (int i = 1; i <= 3; ++i) {
            const QString name = QStringLiteral("TmpData/fill%1.bin").arg(i);
            remotePut(name, QByteArray(int(kPut), char('0' + i)));
            QVERIFY2(QFileInfo(app + QLatin1Char('/') + name).size() == kPut, qPrintable(name));
        }
        QTest::ignoreMessage(
                QtWarningMsg,
                QRegularExpression(QStringLiteral(
                        "file put refused, .*not enough free space: 1048576 bytes "
                        "would leave \\d+ bytes free, less than the reserve of 16 MiB")));
        remotePut(QStringLiteral("TmpData/fill4.bin"), QByteArray(int(kPut), '4'));
        QVERIFY(!QFileInfo::exists(app + QStringLiteral("/TmpData/fill4.bin")));

        // Writes cut short on the way there.
        const QStringList cut {QStringLiteral(".Setting.ini.received.received"),
                               QStringLiteral(".office.json.received"),
                               QStringLiteral(".CfgSetting.ini.received"),
                               QStringLiteral("TmpData/.fill4.bin.received")};
        for (const QString &name : cut)
            QVERIFY(boot.root.writeFile(name, "cut"));

        // 3. The start on the full disk: every write below the installation
        //    directory fails. A start that lost its language would wait on
        //    the language screen, never showing its main window.
        QProcess *full
                = boot.start({QStringLiteral("LD_PRELOAD=" VK7_DISKFULL_PRELOAD),
                              QStringLiteral("VK7_DISKFULL=") + QFileInfo(app).canonicalFilePath(),
                              QStringLiteral("VK7_FIRST_LANGUAGE=")});
        QVERIFY2(boot.waitForLine(full, kFullDiskBootShown),
                 qPrintable(boot.output(full).right(3000)));
        QVERIFY2(savedNetwork(boot, full), qPrintable(boot.output(full).right(3000)));
        // The disk was full indeed: the start's save of its network was refused for want of space.
        QVERIFY2(boot.output(full).contains(QRegularExpression(QStringLiteral(
                         "cannot write \"?wifipasswd\\.ini\"? : \"?cannot be written: no space "
                         "left on the disk"))),
                 qPrintable(boot.output(full).right(3000)));
        full->terminate();
        QVERIFY(full->waitForFinished(20000));
        QCOMPARE(keptValues(app), kept);
        for (const QString &name : cut)
            QVERIFY2(!QFileInfo::exists(app + QLatin1Char('/') + name), qPrintable(name));

        // 4. The start after space was freed.
        QProcess *freed = boot.start({QStringLiteral("VK7_FIRST_LANGUAGE=")});
        QVERIFY2(boot.waitForLine(freed, kFullDiskBootShown),
                 qPrintable(boot.output(freed).right(3000)));
        QVERIFY2(savedNetwork(boot, freed), qPrintable(boot.output(freed).right(3000)));
        freed->terminate();
        QVERIFY(freed->waitForFinished(20000));
        QCOMPARE(keptValues(app), kept);
    }
};

VK7_TEST(tst_BootFullDisk)
#include "tst_bootfulldisk.moc"
