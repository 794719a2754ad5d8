/*
 * Tests Launcher::UpdateSoft against the update server of a SimFixture. The test packs a program
 * and a dictionary with packStandIn into a served folder, writes version.xml with updateList,
 * points VK7_SERVER at the simulator's calibration port and calls DownloadSoft. Each attempt is
 * expected to end with exactly one of filedownloadFinished or connectservererror. After a finished
 * download, Launcher::restoreDownloaded runs inside the event loop, and the checks compare the
 * installation directory with what the row expects. Row names either set the server's updates
 * calibration (status, cutAfter, stall) or change the listed digests.
 */
#include "launcherrig.h"
#include "simfixture.h"
#include "temproot.h"
#include "testmain.h"
#include "timescalefloor.h"

#include "Update/updatepackages.h"
#include "launcher/launcherglobals.h"
#include "launcher/restore.h"
#include "launcher/updatesoft.h"

#include <QDir>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTcpServer>
#include <QtTest>

#include <optional>

namespace {

QByteArray contents(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened gives an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeTo(const QString &path, const QByteArray &data)
{
    QFile f(path);
    // True only when the file opens and every byte is written.
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

} // namespace

class tst_DownloadRestore : public QObject
{
    Q_OBJECT

private slots:
    void download_data()
    {
        QTest::addColumn<QString>("serving"); // what the server's folder and switches give
        // Here 0 selects the Chinese list entry and 1 the English one, as the row names show.
        QTest::addColumn<int>("language"); // the launcher's code
        QTest::addColumn<bool>("restored");

        QTest::newRow("success, Chinese list entry") << "good" << 0 << true;
        QTest::newRow("success, English list entry") << "good" << 1 << true;
        QTest::newRow("404") << "404" << 0 << false;
        QTest::newRow("stall") << "stall" << 0 << false;
        QTest::newRow("fewer bytes than announced") << "cut" << 0 << false;
        QTest::newRow("wrong digest") << "wrongdigest" << 0 << false;
        QTest::newRow("the digest of the other language") << "otherlanguage" << 1 << false;
        QTest::newRow("no list") << "nolist" << 0 << false;
        // A list whose digest is not 32 hex digits: the archive is not even fetched.
        QTest::newRow("lower-case digest") << "lowercase" << 0 << true;
        // Six digits are refused before the archive is requested, which the test checks in the
        // server's request log.
        QTest::newRow("short digest") << "shortdigest" << 0 << false;
    }

    // From k7sim's update server into the installation directory: only a
    // whole archive whose program has the listed digest replaces anything.
    void download()
    {
        QFETCH(QString, serving);
        QFETCH(int, language);
        QFETCH(bool, restored);
        TempRoot root;
        QVERIFY(root.isValid());
        // The language is set through this global, so it is reset to 0 at the end of the test.
        Launcher::GlobalVariable::slanguage = language;
        QVERIFY(startWindowOfAMinute(root));
        writeStandIn(root, QStringLiteral("VantorialK7_old"), StandIn::ExitsAtOnce);
        QVERIFY(root.writeFile(QStringLiteral("pinyin/ziku"), "old dictionary"));

        // An incompressible dictionary makes the archive long enough to cut.
        QByteArray dictionary(200000, '\0');
        // A fixed seed keeps the bytes the same on every run, and with them the archive and its
        // digest.
        QRandomGenerator gen(7);
        for (char &c : dictionary)
            c = char(gen.bounded(256));
        const QString served = root.root() + QStringLiteral("/served");
        const QString archive = served + QStringLiteral("/VantorialK7_arm.7z");
        QVERIFY(packStandIn(archive, dictionary));
        // The program's digest, from a copy unpacked on the side.
        QTemporaryDir side;
        // The archive is unpacked aside only to compute its program's digest with
        // UpdatePackages::fileDigest.
        QProcess sevenZip;
        sevenZip.start(QStringLiteral("7za"),
                       {QStringLiteral("x"), QStringLiteral("-y"),
                        QStringLiteral("-o") + side.path(), archive});
        QVERIFY(sevenZip.waitForFinished(60000) && sevenZip.exitCode() == 0);
        const QString digest
                = UpdatePackages::fileDigest(side.filePath(QStringLiteral("VantorialK7")));
        QVERIFY(!digest.isEmpty());
        // Thirty-two zeros form a well-shaped digest that matches no program here.
        const QString other = QString(32, QLatin1Char('0'));
        QJsonObject updates {{"dir", served}};
        if (serving == QLatin1String("404"))
            updates.insert("status", 404);
        if (serving == QLatin1String("stall")) {
            // The server ends the body after 5000 bytes, far short of an archive built around
            // 200000 random bytes; with stall set, the connection then goes silent.
            updates.insert("cutAfter", 5000);
            updates.insert("stall", true);
        }
        if (serving == QLatin1String("cut"))
            updates.insert("cutAfter", 5000);
        QByteArray list = updateList(digest, digest);
        if (serving == QLatin1String("wrongdigest"))
            list = updateList(other, other);
        // Only the English entry is wrong, and this row downloads as English (language 1).
        if (serving == QLatin1String("otherlanguage"))
            list = updateList(digest, other);
        if (serving == QLatin1String("lowercase"))
            list = updateList(digest.toLower(), digest.toLower());
        if (serving == QLatin1String("shortdigest"))
            list = updateList(digest.left(6), digest.left(6));
        if (serving != QLatin1String("nolist"))
            QVERIFY(writeTo(served + QStringLiteral("/version.xml"), list));

        SimFixture sim(root, QJsonObject {{"calibration", QJsonObject {{"updates", updates}}}});
        QVERIFY2(sim.isReady(), qPrintable(sim.error()));
        // The simulator writes its calibration port to run/calibration.port; trimmed() drops the
        // surrounding whitespace.
        qputenv("VK7_SERVER",
                "127.0.0.1:" + root.readFile(QStringLiteral("/run/calibration.port")).trimmed());
        // An existing archive is overwritten from its first byte.
        QVERIFY(root.writeFile(QStringLiteral("VantorialK7_arm.7z"), "stale"));

        Launcher::UpdateSoft downloader;
        QSignalSpy done(&downloader, &Launcher::UpdateSoft::filedownloadFinished);
        QSignalSpy failed(&downloader, &Launcher::UpdateSoft::connectservererror);
        QSignalSpy unopened(&downloader, &Launcher::UpdateSoft::openfileerror);
        QSignalSpy progress(&downloader, &Launcher::UpdateSoft::downloadProgress);
        {
            // The update server is a process of its own: its silences are the
            // machine's, and the download's silence watch runs in real time.
            // The stall's silence is endless: the tests' clock ends it sooner.
            std::optional<PeerTimeScale> peer;
            if (serving != QLatin1String("stall"))
                peer.emplace();
            // Waits up to two minutes for either end signal.
            downloader.DownloadSoft();
            QTRY_VERIFY_WITH_TIMEOUT(done.count() + failed.count() > 0, 120000);
        }
        // A short wait lets a second, late signal arrive before the count is required to be
        // exactly one.
        QTest::qWait(50);
        QCOMPARE(done.count() + failed.count(), 1);
        // The stale file already at the local path must not cause openfileerror.
        QCOMPARE(unopened.count(), 0);
        if (serving == QLatin1String("shortdigest"))
            QVERIFY(!sim.command(QStringLiteral("updates requests"))
                             .contains(QStringLiteral("VantorialK7_arm.7z")));
        // A row may stop at the download or at restoreDownloaded; either way it must end with
        // nothing placed.
        const bool transferred = done.count() == 1;
        const QString local = root.appDir() + QStringLiteral("/VantorialK7_arm.7z");
        if (!transferred) {
            // A partial archive is never left to unpack.
            QVERIFY(!QFileInfo::exists(local));
        } else {
            QCOMPARE(contents(local), contents(archive));
            QVERIFY(!progress.isEmpty());
            // The last progress report carries the byte count received, which must equal the
            // served archive's size.
            QCOMPARE(progress.last().at(0).toLongLong(), QFileInfo(archive).size());
        }

        int code = -1;
        bool placed = false;
        if (transferred) {
            // Queued at 0 ms so that restoreDownloaded runs inside exec(); on failure, exit(-1)
            // ends the loop, and on success the loop is expected to end with kRestoredExitCode.
            QTimer::singleShot(0, [&] {
                placed = Launcher::restoreDownloaded(downloader);
                if (!placed)
                    QCoreApplication::exit(-1);
            });
            code = QApplication::exec();
            // The downloaded archive must be gone after the restore attempt.
            QVERIFY(!QFileInfo::exists(local));
        }
        QCOMPARE(placed, restored);
        // Rows that restore end with kRestoredExitCode; all others leave -1, either from exit(-1)
        // or from the unchanged start value.
        QCOMPARE(code, restored ? Launcher::kRestoredExitCode : transferred ? -1 : -1);
        // The new dictionary and program are in place only when the row restores, and only then
        // does ran.log show the packed role, restored.
        QCOMPARE(root.readFile(QStringLiteral("pinyin/ziku")) == dictionary, restored);
        QCOMPARE(QFileInfo::exists(root.appDir() + QStringLiteral("/VantorialK7")), restored);
        // The installer runs detached: on a busy machine it writes its mark a little later.
        QTRY_COMPARE_WITH_TIMEOUT(standInsRan(root),
                                  restored ? QStringLiteral("restored") : QString(), 30000);
        // Cleared so that later tests do not reach this simulator.
        qunsetenv("VK7_SERVER");
        Launcher::GlobalVariable::slanguage = 0;
    }

    // One downloader, a failed download, then a good one.
    void failedThenSuccessfulDownload()
    {
        // The listed digest is thirty-two ones rather than the archive's, yet the second download
        // still finishes, and expectedDigest reports the listed value.
        TempRoot root;
        const QString served = root.root() + QStringLiteral("/served");
        QVERIFY(packStandIn(served + QStringLiteral("/VantorialK7_arm.7z"), "dictionary"));
        QVERIFY(writeTo(served + QStringLiteral("/version.xml"),
                        updateList(QString(32, QLatin1Char('1')), QString(32, QLatin1Char('1')))));
        SimFixture sim(
                root,
                QJsonObject {{"calibration",
                              QJsonObject {{"updates",
                                            QJsonObject {{"dir", served}, {"status", 404}}}}}});
        QVERIFY2(sim.isReady(), qPrintable(sim.error()));
        qputenv("VK7_SERVER",
                "127.0.0.1:" + root.readFile(QStringLiteral("/run/calibration.port")).trimmed());
        // The update server's silences are the machine's.
        const PeerTimeScale peer;
        Launcher::UpdateSoft downloader;
        QSignalSpy done(&downloader, &Launcher::UpdateSoft::filedownloadFinished);
        QSignalSpy failed(&downloader, &Launcher::UpdateSoft::connectservererror);
        downloader.DownloadSoft();
        QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 60000);
        // Sets the updates calibration to the folder alone, which drops the 404 status, and
        // expects a reply that does not start with error.
        QVERIFY(!sim.command(QStringLiteral("event calibration "
                                            "{\"event\":\"set\",\"updates\":{\"dir\":\"%1\"}}")
                                     .arg(served))
                         .startsWith(QLatin1String("error")));
        downloader.DownloadSoft();
        QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, 60000);
        // The earlier failure is not reported a second time.
        QCOMPARE(failed.count(), 1);
        QCOMPARE(downloader.expectedDigest(), QString(32, QLatin1Char('1')));
        qunsetenv("VK7_SERVER");
    }

    // The server unreachable: one connectservererror, no progress.
    void serverUnreachable()
    {
        TempRoot root;
        // Listening and then closing yields a local port that nothing listens on, so the
        // connection is refused.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 port = closed.serverPort();
        closed.close();
        qputenv("VK7_SERVER", "127.0.0.1:" + QByteArray::number(port));
        Launcher::UpdateSoft downloader;
        QSignalSpy failed(&downloader, &Launcher::UpdateSoft::connectservererror);
        QSignalSpy progress(&downloader, &Launcher::UpdateSoft::downloadProgress);
        downloader.DownloadSoft();
        QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 30000);
        // Waits briefly so that a repeated error would be counted.
        QTest::qWait(50);
        QCOMPARE(failed.count(), 1);
        QVERIFY(progress.isEmpty());
        qunsetenv("VK7_SERVER");
    }
};

VK7_TEST(tst_DownloadRestore)
#include "tst_downloadrestore.moc"
