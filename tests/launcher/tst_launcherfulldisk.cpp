/*
 * Runs two of the launcher's saves in a child process on a full disk and checks what survives. The
 * test fills a temporary root with an old program, a dictionary and a saved WLAN password,
 * snapshots them, and serves an archive through k7sim's update server. runOnFullDisk then runs the
 * registered child launcherSave with the chosen save. The child either saves the password or
 * downloads the archive, printing which download signal came. The parent checks the child's exit
 * code, its printed lines, that every kept file is byte for byte unchanged, and that no archive or
 * program is left in the app folder.
 */
#include "diskfull.h"
#include "launcherrig.h"
#include "simfixture.h"
#include "temproot.h"
#include "testmain.h"

#include "launcher/updatesoft.h"
#include "network/wifipasswd.h"
#include "platform/platformroot.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>
#include <QtTest>

#include <cstdio>

// What the launcher saves, on a full disk: the download restore's archive
// and the password of a network joined on its WLAN screen. A save that
// fails says why and leaves what was installed and saved as it was.
namespace {

// These match the network already stored in wifipasswd.ini, so the child's save would overwrite
// that entry's password.
const QString kSsid = QStringLiteral("K7Lab");
const QString kBssid = QStringLiteral("02:00:00:00:00:10");

// The child: one of the launcher's saves, in the root it was given.
int launcherSave(const QStringList &args)
{
    QString error;
    // Exit code 3 means the child could not set up its root or enter the app folder; the parent
    // expects 0, so this shows up as a failed comparison.
    if (!Platform::initRoot(&error) || !QDir::setCurrent(Platform::appDir()))
        return 3;
    // The password save returns nothing to check here: the child always exits 0, and the parent
    // only sees the result through wifipasswd.ini staying as it was.
    if (args.value(0) == QLatin1String("network")) {
        saveWifiPasswd(kSsid, kBssid, QStringLiteral("newpass1"));
        return 0;
    }
    Launcher::UpdateSoft downloader;
    QEventLoop loop;
    // Each connected signal gets its own slot that prints its text to standard output, where the
    // parent reads it, and ends the loop. So the first signal to arrive decides the line printed.
    const auto said = [&loop](const char *text) {
        return [&loop, text] {
            std::printf("%s\n", text);
            loop.quit();
        };
    };
    QObject::connect(&downloader, &Launcher::UpdateSoft::filedownloadFinished,
                     said("download finished"));
    QObject::connect(&downloader, &Launcher::UpdateSoft::connectservererror,
                     said("download failed"));
    QObject::connect(&downloader, &Launcher::UpdateSoft::openfileerror, said("archive not opened"));
    // If no signal comes within 120 s the loop ends with nothing printed, and the parent fails on
    // the missing text.
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    downloader.DownloadSoft();
    loop.exec();
    return 0;
}

// Registering at static initialisation makes the child available by name to runOnFullDisk;
// Q_UNUSED in the test keeps this constant referenced.
const int kLauncherSaveRegistered = TestRegistry::addChild("launcherSave", launcherSave);

} // namespace

class tst_LauncherFullDisk : public QObject
{
    Q_OBJECT

private slots:
    void savesOnAFullDisk_data()
    {
        QTest::addColumn<QString>("save");
        QTest::addColumn<QString>("said"); // what the child printed
        QTest::addColumn<QString>("logged"); // the reason, when the launcher gives one

        QTest::newRow("download restore") << "download"
                                          << "download failed"
                                          << "the archive cannot be written: no space left on "
                                             "the disk";
        // The network row expects no printed text and no logged reason, so only the unchanged
        // files and absent leftovers are checked for it.
        QTest::newRow("network joined on the WLAN screen") << "network" << QString() << QString();
    }
    void savesOnAFullDisk()
    {
        Q_UNUSED(kLauncherSaveRegistered);
        QFETCH(QString, save);
        QFETCH(QString, said);
        QFETCH(QString, logged);
        TempRoot root;
        QVERIFY(root.isValid());
        writeStandIn(root, QStringLiteral("VantorialK7_old"), StandIn::Good);
        QVERIFY(root.writeFile(QStringLiteral("pinyin/ziku"), "installed dictionary"));
        QVERIFY(root.writeFile(QStringLiteral("wifipasswd.ini"),
                               "[Global]\nwifiCount=1\n"
                               "[Wifi-1]\nssid=K7Lab\nbssid=02:00:00:00:00:10\npasswd=k7labnet\n"));
        const QStringList kept {QStringLiteral("VantorialK7_old"), QStringLiteral("pinyin/ziku"),
                                QStringLiteral("wifipasswd.ini")};
        QMap<QString, QByteArray> before;
        // Snapshot taken before the child runs, compared file by file after it.
        for (const QString &file : kept)
            before.insert(file, root.readFile(file));

        // k7sim's update server serves a whole archive with its listed digest.
        const QString served = root.root() + QStringLiteral("/served");
        // This served archive is what the download child tries to write into the full app folder.
        QVERIFY(packStandIn(served + QStringLiteral("/VantorialK7_arm.7z"),
                            QByteArray(100000, 'd')));
        QFile list(served + QStringLiteral("/version.xml"));
        const QByteArray digests
                = updateList(QString(32, QLatin1Char('1')), QString(32, QLatin1Char('1')));
        QVERIFY(list.open(QIODevice::WriteOnly) && list.write(digests) == digests.size());
        list.close();
        SimFixture sim(root,
                       QJsonObject {{"calibration",
                                     QJsonObject {{"updates", QJsonObject {{"dir", served}}}}}});
        QVERIFY2(sim.isReady(), qPrintable(sim.error()));
        // Points the child's download at k7sim's calibration port, read from its run file. It is
        // unset right after the run so later tests do not inherit it.
        qputenv("VK7_SERVER",
                "127.0.0.1:" + root.readFile(QStringLiteral("/run/calibration.port")).trimmed());

        QByteArray output;
        const int code = runOnFullDisk("launcherSave", QFileInfo(root.appDir()).canonicalFilePath(),
                                       {save}, &output);
        qunsetenv("VK7_SERVER");
        QCOMPARE(code, 0);
        // An empty expectation skips the check rather than requiring empty output.
        if (!said.isEmpty())
            QVERIFY2(output.contains(said.toUtf8()), output.constData());
        if (!logged.isEmpty())
            QVERIFY2(output.contains(logged.toUtf8()), output.constData());
        for (const QString &file : kept)
            QVERIFY2(root.readFile(file) == before.value(file), qPrintable(file));
        // Nothing half-written is left for a restore to take.
        QVERIFY(!QFileInfo::exists(root.appDir() + QStringLiteral("/VantorialK7_arm.7z")));
        QVERIFY(!QFileInfo::exists(root.appDir() + QStringLiteral("/VantorialK7")));
    }
};

VK7_TEST(tst_LauncherFullDisk)
#include "tst_launcherfulldisk.moc"
