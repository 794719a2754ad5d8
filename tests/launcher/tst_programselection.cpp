#include "launcherrig.h"
#include "temproot.h"
#include "testmain.h"

#include "launcher/launcherglobals.h"
#include "launcher/launcherwidgets.h"
#include "launcher/recoverymenu.h"

#include "Update/updateinterface.h"
#include "platform/commandrunner.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

#include <unistd.h>

class tst_ProgramSelection : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { cancelModalWaits(); }

    void selection_data()
    {
        QTest::addColumn<int>("old");
        QTest::addColumn<int>("current");
        QTest::addColumn<bool>("started");
        QTest::addColumn<bool>("oldLeft");
        QTest::addColumn<bool>("currentLeft");
        QTest::addColumn<QString>("ran"); // copies whose first line ran, in order
        QTest::addColumn<QString>("tried"); // copies the launcher started, in order
        QTest::addColumn<int>("window"); // seconds a copy has to come up

        using S = StandIn;
        QTest::newRow("old only") << int(S::Good) << int(S::None) << true << true << false << "old"
                                  << "old" << 3000;
        QTest::newRow("current only")
                << int(S::None) << int(S::Good) << true << false << true << "current"
                << "current" << 3000;
        QTest::newRow("both good")
                << int(S::Good) << int(S::Good) << true << false << true << "current"
                << "current" << 3000;
        QTest::newRow("current bad, old good")
                << int(S::Good) << int(S::ExitsAtOnce) << true << true << false << "current old"
                << "current old" << 3000;
        QTest::newRow("current not executable, old good")
                << int(S::Good) << int(S::NotExecutable) << true << true << false << "old"
                << "current old" << 3000;
        QTest::newRow("current good, old bad")
                << int(S::ExitsAtOnce) << int(S::Good) << true << false << true << "current"
                << "current" << 3000;
        // Both fail: the last copy stays for a restore to replace.
        QTest::newRow("both bad") << int(S::ExitsAtOnce) << int(S::ExitsAtOnce) << false << true
                                  << false << "current old"
                                  << "current old" << 3000;
        QTest::newRow("old only, bad")
                << int(S::ExitsAtOnce) << int(S::None) << false << true << false << "old"
                << "old" << 3000;
        QTest::newRow("current only, not executable")
                << int(S::None) << int(S::NotExecutable) << false << false << true << ""
                << "current" << 3000;
        QTest::newRow("neither") << int(S::None) << int(S::None) << false << false << false << ""
                                 << "" << 3000;
        // A copy counts once it waits for a person and still runs; one that
        // falls over at once, or stays silent past its window, is stopped and
        // taken for a failed one. The window of the silent rows is real time
        // and must hold a good copy's start on a loaded machine (over 3 s
        // seen on two busy cores).
        QTest::newRow("current up then crashes, old good")
                << int(S::Good) << int(S::UpThenCrashes) << true << true << false << "current old"
                << "current old" << 3000;
        QTest::newRow("current hangs, old good")
                << int(S::Good) << int(S::Hangs) << true << true << false << "current old"
                << "current old" << 20;
        QTest::newRow("current slow but good")
                << int(S::Good) << int(S::SlowButGood) << true << false << true << "current"
                << "current" << 60;
        QTest::newRow("only copy hangs")
                << int(S::None) << int(S::Hangs) << false << false << true << "current"
                << "current" << 20;
    }

    // The real Tollwick on stand-ins in the root's installation directory:
    // exit 0 when a copy came up, else the recovery shell.
    void selection()
    {
        QFETCH(int, old);
        QFETCH(int, current);
        QFETCH(bool, started);
        QFETCH(bool, oldLeft);
        QFETCH(bool, currentLeft);
        QFETCH(QString, ran);
        QFETCH(QString, tried);
        QFETCH(int, window);
        TempRoot root;
        QVERIFY(root.isValid());
        // The interface language changes nothing of the choice.
        const QByteArray language = QByteArray::number(QTest::currentDataTag()[0] == 'c' ? 2 : 3);
        QVERIFY(root.writeFile(QStringLiteral("Setting.ini"),
                               "[launcher]\nstartwindow=" + QByteArray::number(window)
                                       + "\n[Language]\nlanguagetype=" + language + "\n"));
        writeStandIn(root, QStringLiteral("VantorialK7_old"), StandIn(old));
        writeStandIn(root, QStringLiteral("VantorialK7"), StandIn(current));

        // The start window and the moment a copy must outlive its coming up
        // are the instrument's time: real seconds here, against stand-ins
        // that run on the machine's clock.
        QProcessEnvironment instrumentTime;
        instrumentTime.insert(QStringLiteral("VK7_TIME_SCALE"), QStringLiteral("1"));
        const TollwickRun run = runTollwick(root, instrumentTime);
        if (started) {
            QVERIFY2(run.outcome == TollwickRun::Exited, run.log.constData());
            QCOMPARE(run.exitCode, 0);
        } else {
            QVERIFY2(run.outcome == TollwickRun::RecoveryShell, run.log.constData());
        }
        QCOMPARE(present(root.appDir() + QStringLiteral("/VantorialK7_old")), oldLeft);
        QCOMPARE(present(root.appDir() + QStringLiteral("/VantorialK7")), currentLeft);
        QStringList launched;
        static const QRegularExpression startLine(
                QStringLiteral(" detached VantorialK7(_old)? -qws$"));
        for (const QString &line : CommandRunner::journal()) {
            const QRegularExpressionMatch start = startLine.match(line);
            if (start.hasMatch())
                launched << (start.capturedLength(1) ? QStringLiteral("old")
                                                     : QStringLiteral("current"));
        }
        QCOMPARE(launched.join(QLatin1Char(' ')), tried);
        QCOMPARE(standInsRan(root), ran);
        // A silent copy was stopped, not left behind.
        const qint64 hung = root.readFile(QStringLiteral("/hung.pid")).trimmed().toLongLong();
        if (hung > 0)
            QTRY_VERIFY_WITH_TIMEOUT(!CommandRunner::isProcessRunning(hung), 10000);
        // The launcher's only outside commands: the copies it started, and
        // in the recovery shell its network links' (recorded, not run).
        static const QRegularExpression linkLine(
                QStringLiteral(" (recorded killall (pppd|wpa_supplicant)|recorded cp -a /etc/disk "
                               "/mnt/|recorded-started wpa_supplicant -D wext -iwlan0 .*)$"));
        for (const QString &line : CommandRunner::journal())
            QVERIFY2(startLine.match(line).hasMatch()
                             || (!started && linkLine.match(line).hasMatch()),
                     qPrintable(line));
    }

    // An update installed, then the new program falls over before its first
    // box: the install kept the previous program, and the launcher starts it.
    void installedProgramThatFallsOverLeavesThePrevious()
    {
        TempRoot root;
        QVERIFY(root.isValid());
        // The running program, which the install keeps as the previous one.
        writeStandIn(root, QStringLiteral("VantorialK7"), StandIn::Good);
        const QString digest = QString::fromLatin1(
                QCryptographicHash::hash(standInScript("new", StandIn::CrashesAtOnce),
                                         QCryptographicHash::Md5)
                        .toHex()
                        .toUpper());
        const QString package = QStringLiteral("ORBEXA_VK7_EN_5.0.8.0_") + digest + ".7z";
        QVERIFY(packStandIn(root.appDir() + QLatin1Char('/') + package, "dictionary",
                            StandIn::CrashesAtOnce, "new"));
        updateInterface *engine = updateInterface::Instance();
        engine->m_packageName = package;
        engine->m_expectedMd5 = digest;
        QSignalSpy installed(engine, &updateInterface::Signals_updateSuccessed);
        engine->extractAndChkMd5File_Soft();
        QCOMPARE(installed.count(), 1);

        QProcessEnvironment instrumentTime;
        instrumentTime.insert(QStringLiteral("VK7_TIME_SCALE"), QStringLiteral("1"));
        const TollwickRun run = runTollwick(root, instrumentTime);
        QVERIFY2(run.outcome == TollwickRun::Exited, run.log.constData());
        QCOMPARE(run.exitCode, 0);
        // The previous program was written as the current one before the install.
        QCOMPARE(standInsRan(root), QStringLiteral("new current"));
        QVERIFY(present(root.appDir() + QStringLiteral("/VantorialK7_old")));
        QVERIFY(!present(root.appDir() + QStringLiteral("/VantorialK7")));
    }

    // Told to end while it watches a copy that has not come up: the copy is
    // stopped with it, no other copy is tried and no file is deleted.
    void endedWhileWatching()
    {
        TempRoot root;
        QVERIFY(root.isValid());
        QVERIFY(root.writeFile(QStringLiteral("Setting.ini"), "[launcher]\nstartwindow=600\n"));
        writeStandIn(root, QStringLiteral("VantorialK7_old"), StandIn::Good);
        writeStandIn(root, QStringLiteral("VantorialK7"), StandIn::Hangs);
        QProcess tollwick;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VK7_ROOT"), root.root());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("VK7_TIME_SCALE"), QStringLiteral("1"));
        tollwick.setProcessEnvironment(env);
        tollwick.setProcessChannelMode(QProcess::MergedChannels);
        tollwick.start(QStringLiteral(VK7_TOLLWICK), QStringList());
        QVERIFY(tollwick.waitForStarted(60000));
        QTRY_VERIFY_WITH_TIMEOUT(
                root.readFile(QStringLiteral("/hung.pid")).trimmed().toLongLong() > 0, 60000);
        const qint64 hung = root.readFile(QStringLiteral("/hung.pid")).trimmed().toLongLong();
        tollwick.terminate();
        QVERIFY2(tollwick.waitForFinished(60000), tollwick.readAll().constData());
        QCOMPARE(tollwick.exitStatus(), QProcess::NormalExit);
        QVERIFY(tollwick.exitCode() != 0);
        QTRY_VERIFY_WITH_TIMEOUT(!CommandRunner::isProcessRunning(hung), 10000);
        QCOMPARE(standInsRan(root), QStringLiteral("current"));
        QVERIFY(present(root.appDir() + QStringLiteral("/VantorialK7")));
        QVERIFY(present(root.appDir() + QStringLiteral("/VantorialK7_old")));
    }

    // An installation directory the launcher cannot enter: no copy is chosen,
    // neither there nor in the directory it was started from, and the
    // recovery shell comes up.
    void unenterableInstallationDirectory()
    {
        TempRoot root;
        QVERIFY(root.isValid());
        QStringList wrapper;
        if (::geteuid() == 0) {
            // Root enters any directory; without these two rights it is held
            // to the mode bits like any other user.
            const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
            if (setpriv.isEmpty())
                QSKIP("needs setpriv to run the launcher as root held to the mode bits");
            wrapper << setpriv << QStringLiteral("--bounding-set")
                    << QStringLiteral("-dac_override,-dac_read_search");
        }
        QVERIFY(root.writeFile(QStringLiteral("Setting.ini"), "[launcher]\nstartwindow=3000\n"));
        const QStringList copies {QStringLiteral("VantorialK7_old"), QStringLiteral("VantorialK7")};
        const QString app = root.appDir();
        const QString elsewhere = root.root() + QStringLiteral("/elsewhere");
        QVERIFY(QDir().mkpath(elsewhere));
        for (const QString &name : copies) {
            writeStandIn(root, name, StandIn::Good);
            QVERIFY(QFile::copy(app + QLatin1Char('/') + name,
                                elsewhere + QLatin1Char('/') + name));
        }

        const QFile::Permissions mode = QFileInfo(app).permissions();
        auto restore = qScopeGuard([&] { QFile::setPermissions(app, mode); });
        QVERIFY(QFile::setPermissions(app, QFile::Permissions()));
        const TollwickRun run = runTollwick(root, {}, wrapper, elsewhere);
        restore.dismiss();
        QVERIFY(QFile::setPermissions(app, mode));

        QVERIFY2(run.outcome == TollwickRun::RecoveryShell, run.log.constData());
        QVERIFY2(run.log.contains("cannot change to"), run.log.constData());
        QCOMPARE(standInsRan(root), QString());
        for (const QString &name : copies) {
            QVERIFY(present(app + QLatin1Char('/') + name));
            QVERIFY(present(elsewhere + QLatin1Char('/') + name));
        }
        // Nothing started (the recovery shell's links only record theirs).
        QCOMPARE(CommandRunner::journal().filter(QStringLiteral("detached")), QStringList());
    }

    void hostBuildNeedsARoot()
    {
        QProcess tollwick;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("VK7_ROOT"));
        tollwick.setProcessEnvironment(env);
        tollwick.start(QStringLiteral(VK7_TOLLWICK), QStringList());
        QVERIFY(tollwick.waitForFinished(60000));
        QCOMPARE(tollwick.exitCode(), 1);
        QVERIFY(tollwick.readAllStandardError().contains("VK7_ROOT"));
    }

    // The application's language setting picks the launcher's language; the
    // recovery menu shows three keys in Chinese and two centred ones else.
    void languageAndMenu_data()
    {
        QTest::addColumn<QByteArray>("setting"); // empty: no Setting.ini
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("usbText");
        QTest::addColumn<QList<int>>("keyRows");

        QTest::newRow("no file") << QByteArray() << 0 << "U盘恢复" << QList<int> {238, 310, 382};
        QTest::newRow("1 Chinese")
                << QByteArray("1") << 0 << "U盘恢复" << QList<int> {238, 310, 382};
        QTest::newRow("2 English")
                << QByteArray("2") << 1 << "Software Recovery with USB" << QList<int> {274, 346};
        QTest::newRow("3 Russian")
                << QByteArray("3") << 2 << QStringLiteral("Восстановление с\nпомощью USB")
                << QList<int> {274, 346};
        QTest::newRow("5 German is Chinese")
                << QByteArray("5") << 0 << "U盘恢复" << QList<int> {238, 310, 382};
    }

    void languageAndMenu()
    {
        QFETCH(QByteArray, setting);
        QFETCH(int, code);
        QFETCH(QString, usbText);
        QFETCH(QList<int>, keyRows);
        TempRoot root;
        QVERIFY(root.isValid());
        if (!setting.isEmpty())
            QVERIFY(root.writeFile(QStringLiteral("Setting.ini"),
                                   "[Language]\nlanguagetype=" + setting + "\n"));
        Launcher::applyLanguage(Launcher::DeviceSettingIni::Instance()->getLanguage());
        QCOMPARE(Launcher::GlobalVariable::slanguage, code);

        Launcher::MainWindow menu;
        menu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        QCOMPARE(menu.pushButton_Upan_recovery->text(), usbText);
        QList<int> rows;
        for (Launcher::TVXPushButton *key :
             {menu.pushButton_Upan_recovery, menu.pushButton_wifi_recovery,
              menu.pushButton_3G_recovery}) {
            if (key->isVisible()) {
                QCOMPARE(key->x(), 225);
                rows << key->y();
            }
        }
        QCOMPARE(rows, keyRows);
        Launcher::applyLanguage(0);
    }
};

VK7_TEST(tst_ProgramSelection)
#include "tst_programselection.moc"
