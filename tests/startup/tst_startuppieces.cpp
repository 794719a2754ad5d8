/*
 * Unit tests that call single start-up pieces in-process, rather than starting the whole program.
 * The pieces covered are the marker lookup, the server choice, file replacement, removal of
 * cut-write temporaries, the self-check and optical-parameter boxes, the launcher install, eth0
 * bring-up and update roll-back. Each test makes a fresh TempRoot, writes its inputs through it,
 * calls one function and checks returned values, files on disk or the CommandRunner journal. Modal
 * boxes are answered by BoxAnswer, which has to be armed just before the call that opens the box.
 * Global start-up state and environment variables changed by a test are put back afterwards, so
 * later tests start from a passed self-check.
 */
#include "Client/pathconfine.h"
#include "appinit.h"
#include "data/globalvariable.h"
#include "data/sqliteinterface.h"
#include "languagescope.h"
#include "platform/commandrunner.h"
#include "platform/platformroot.h"
#include "selfchkdriver.h"
#include "settings/cfgsettingini.h"
#include "settings/devicesettingini.h"
#include "startupsequence.h"
#include "temproot.h"
#include "testmain.h"
#include <QSqlQuery>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

namespace {
// The content a marker file has to hold to count; the data rows show that the same file name with
// other or empty content is not found.
const QByteArray kMarker = QByteArrayLiteral("Vantorial K7 service marker");

// The texts of the modal box on screen, then answers it.
struct BoxAnswer
{
    // Label texts gathered from every box this object answers, appended in the order findChildren
    // returns the labels.
    QStringList texts;
    // Queues a zero-delay timer, so the lambda runs only once an event loop turns, which is the
    // loop of the modal box opened by the next call; arming it after that call would be too late.
    // The lambda captures this, so the BoxAnswer has to outlive the box.
    void answerNext(int result)
    {
        QTimer::singleShot(0, [this, result] {
            QDialog *box = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            // If no dialog is modal when the timer fires, nothing is recorded and nothing is
            // answered.
            if (!box)
                return;
            for (QLabel *label : box->findChildren<QLabel *>())
                texts << label->text();
            // done(result) ends the box's exec with that result; the tests pass QDialog::Rejected
            // to stand for a decline.
            box->done(result);
        });
    }
};
} // namespace

class tst_StartupPieces : public QObject
{
    Q_OBJECT

private slots:
    // The marker counts when it sits in the working directory or on the USB mount, but only with
    // the exact marker bytes; the last three rows must not be found.
    void markerNeedsItsDigest_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("found");
        QTest::newRow("working directory") << "work" << kMarker << true;
        QTest::newRow("USB disk only") << "usb" << kMarker << true;
        QTest::newRow("other content") << "work" << QByteArray("fastboot") << false;
        QTest::newRow("empty file on USB") << "usb" << QByteArray() << false;
        QTest::newRow("absent") << "none" << kMarker << false;
    }
    void markerNeedsItsDigest()
    {
        QFETCH(QString, where);
        QFETCH(QByteArray, content);
        QFETCH(bool, found);
        TempRoot root;
        // The USB folder is made in every row, so rows differ only in whether and where the file
        // is written.
        const QString usb = QStringLiteral("/media/sda1/");
        QDir().mkpath(root.path(usb));
        if (where == QLatin1String("work"))
            root.writeFile(QStringLiteral("project.user"), content);
        else if (where == QLatin1String("usb"))
            root.writeFile(usb + QStringLiteral("project.user"), content);
        // The working directory comes first and the USB mount second; both places are searched for
        // the one file name.
        QCOMPARE(FindDebugFile(QDir::currentPath(), usb, QStringLiteral("project.user")), found);
    }

    // Start type 0 with language 1 or 0 keeps both hosts on main, while language 2 moves only the
    // download to second. Type 2 uses localbroker for both. Without a [server] section both hosts
    // fall back to loopback.
    void serversFollowStartTypeAndLanguage_data()
    {
        QTest::addColumn<bool>("set");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("mqtt");
        QTest::addColumn<QString>("download");
        QTest::newRow("Chinese") << true << 0 << 1 << "main.example"
                                 << "main.example";
        QTest::newRow("not chosen") << true << 0 << 0 << "main.example"
                                    << "main.example";
        QTest::newRow("English") << true << 0 << 2 << "main.example"
                                 << "second.example";
        QTest::newRow("local server") << true << 2 << 2 << "10.0.0.9"
                                      << "10.0.0.9";
        // A host build with no server set stays on loopback.
        QTest::newRow("host, English, none set") << false << 0 << 2 << "127.0.0.1"
                                                 << "127.0.0.1";
        QTest::newRow("host, local server, none set") << false << 2 << 1 << "127.0.0.1"
                                                      << "127.0.0.1";
    }
    void serversFollowStartTypeAndLanguage()
    {
        QFETCH(bool, set);
        QFETCH(int, type);
        QFETCH(int, language);
        QFETCH(QString, mqtt);
        QFETCH(QString, download);
        TempRoot root;
        root.writeFile(QStringLiteral("Setting.ini"),
                       set ? "[server]\nmain=main.example\nsecond=second.example\n"
                             "localbroker=10.0.0.9\n"
                           : "[device]\ndeviceID=K7\n");
        // Reload, so the settings singleton reads the Setting.ini just written and not one kept
        // from an earlier test.
        DeviceSettingIni::Instance()->reloadIni();
        const QByteArray oldServer = qgetenv("VK7_SERVER");
        const QByteArray oldPort = qgetenv("VK7_MQTT_PORT");
        // Both variables are cleared for the call, so the choice rests on the settings and the two
        // arguments alone.
        qunsetenv("VK7_SERVER");
        qunsetenv("VK7_MQTT_PORT");
        const ServerChoice chosen = chooseServers(type, language);
        qputenv("VK7_SERVER", oldServer);
        qputenv("VK7_MQTT_PORT", oldPort);
        QCOMPARE(chosen.mqtt, mqtt);
        QCOMPARE(chosen.download, download);
    }

    // A replacing copy has to give the target the new content and leave no target.ini.new beside
    // it.
    void copyReplacingNeverLeavesHalfAFile()
    {
        TempRoot root;
        root.writeFile(QStringLiteral("/sdcard/Setting.ini"), "new");
        root.writeFile(QStringLiteral("target.ini"), "old");
        // The source lies under the root's mapped /sdcard, and the target is given by a relative
        // name.
        QVERIFY(copyReplacing(root.path(QStringLiteral("/sdcard/Setting.ini")),
                              QStringLiteral("target.ini")));
        QCOMPARE(root.readFile(QStringLiteral("target.ini")), QByteArray("new"));
        QVERIFY(!QFile::exists(QStringLiteral("target.ini.new")));
        // A source that cannot be read leaves the old file as it was.
        QVERIFY(!copyReplacing(QStringLiteral("missing.ini"), QStringLiteral("target.ini")));
        QCOMPARE(root.readFile(QStringLiteral("target.ini")), QByteArray("new"));
    }

    // The temporaries of writes a power cut or a full disk cut short go at
    // the start, at the top of the installation directory and anywhere in
    // its data folders; every other file stays, hidden ones and namesakes
    // elsewhere included.
    void cutWritesRemovedAtStart()
    {
        TempRoot root;
        QTemporaryDir outside;
        QVERIFY(QDir().mkpath(root.appDir() + QStringLiteral("/TmpData")));
        // A symbolic link inside TmpData that points out of the installation directory; the last
        // table row checks that a namesake reached through it is kept.
        QVERIFY(QFile::link(outside.path(), root.appDir() + QStringLiteral("/TmpData/linked")));
        // Each row is a path under the installation directory and whether removal is expected. The
        // rows fix the naming rule by example: .Setting.ini.received.4711-3 goes but
        // .Setting.ini.received.4711 stays, and .wifipasswd.ini.keys.XyZ012 goes but
        // .wifipasswd.ini.keys.toolong1 stays.
        const struct
        {
            const char *path;
            bool removed;
        } files[] = {
                {".Setting.ini.received.received", true}, // of a received file's merge
                {".office.json.received", true},
                {".CfgSetting.ini.received", true},
                {".secrets.ini.keys", true},
                {".wifipasswd.ini.keys", true},
                // A write of this version, each with a temporary of its own.
                {".Setting.ini.received.4711-3", true},
                {"TmpData/.run.dat.received.4711-12", true},
                // QSettings' own files beside an earlier version's scratch.
                {".Setting.ini.received.keys.lock", true},
                {".Setting.ini.received.keys.lock.rmlock", true},
                {".Setting.ini.received.keys.Ab3dE9", true},
                {".wifipasswd.ini.keys.XyZ012", true},
                {".Setting.ini.keys.lock", true},
                {"TmpData/.run.dat.received", true},
                {"TmpData/7z/.011797039006.7z.received", true},
                {"Log/.2026-12-01_log.html.received", true},
                {"VORIKA_Project/.p.pob.received", true},
                {"AgingTmpData/p/.data.txt.received", true},
                {"Setting.ini", false},
                {"Setting.ini.bak", false},
                {"Setting.ini.received", true}, // an earlier version's merge of a received file
                {"CfgSetting.ini.received", true},
                {"office.json.received", false},
                {"office.json", false},
                {".received", false},
                {".office.json.old", false},
                {".Setting.ini.received.4711", false},
                {".wifipasswd.ini.keys.toolong1", false},
                {".keys.lock", false},
                {"notes.received", false},
                {"pinyin/.ziku.received", false}, // no data folder
                {".update-staging/.VantorialK7.received", false},
                {"TmpData/linked/.run.dat.received", false}, // through a link, elsewhere
        };
        // Every file gets the same bytes, so only its name and place decide whether it is removed.
        for (const auto &f : files)
            QVERIFY(root.writeFile(QLatin1String(f.path), "bytes"));

        QStringList expected;
        for (const auto &f : files) {
            if (f.removed)
                expected << root.appDir() + QLatin1Char('/') + QLatin1String(f.path);
        }
        // removeCutWrites returns the full paths it removed. Both lists are sorted because the
        // order of removal is not checked.
        QStringList removed = PathConfine::removeCutWrites(root.appDir());
        removed.sort();
        expected.sort();
        QCOMPARE(removed, expected);
        // The disk is checked as well, so a path that was returned but not removed, or removed but
        // not returned, fails.
        for (const auto &f : files)
            QVERIFY2(QFile::exists(root.appDir() + QLatin1Char('/') + QLatin1String(f.path))
                             != f.removed,
                     f.path);
    }

    // Without its installation directory the start stops as a failed start
    // does, before anything is read or written where the program stands.
    void installationDirectoryMissingStopsTheStart()
    {
        TempRoot root;
        QTemporaryDir elsewhere;
        // The installation directory is removed and the working directory moved elsewhere, so any
        // file the start wrote where it stands would show up there.
        QVERIFY(QDir(root.appDir()).removeRecursively());
        QVERIFY(QDir::setCurrent(elsewhere.path()));
        qputenv("VK7_AUTOANSWER", "accept"); // an old start would not wait on its boxes
        int code = -1;
        {
            StartupSequence start;
            // The braces end the StartupSequence before the environment is reset. The run has to
            // return 1 and leave the other folder empty.
            code = start.run();
        }
        qunsetenv("VK7_AUTOANSWER");
        QCOMPARE(code, 1);
        QCOMPARE(QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList());
    }

    void faultTableHoldsEveryCode()
    {
        // SelfChkHash maps self-check codes to their four-digit texts; three fixed entries and the
        // total of 21 pin the table.
        fillSelfChkHash();
        QCOMPARE(SelfChkHash.value(SELFCHK_MULTISWITCH), QStringLiteral("0101"));
        QCOMPARE(SelfChkHash.value(SELFCHK_TEMP_UNKNOWN), QStringLiteral("0226"));
        QCOMPARE(SelfChkHash.value(SELFCHK_MCU), QStringLiteral("0303"));
        QCOMPARE(SelfChkHash.size(), 21);
    }

    // The contact line: the service account in Chinese, else the service
    // address the instrument is set to.
    void faultBoxShowsCodeAndDeclineDegrades_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("contact");
        // Chinese shows the service account text, and English shows the address set in
        // Setting.ini.
        QTest::newRow("Chinese") << 1 << QStringLiteral("请联系官微《拓维泽客户服务中心》");
        QTest::newRow("English") << 2 << QStringLiteral("care@example.org");
    }
    void faultBoxShowsCodeAndDeclineDegrades()
    {
        QFETCH(int, language);
        QFETCH(QString, contact);
        TempRoot root;
        // The service address is written into Setting.ini through QSettings, and the singleton is
        // reloaded so the English row can show it.
        QSettings(QStringLiteral("Setting.ini"), QSettings::IniFormat)
                .setValue(QStringLiteral("service/email"), QStringLiteral("care@example.org"));
        DeviceSettingIni::Instance()->reloadIni();
        LanguageScope scope(language);
        fillSelfChkHash();
        // These globals give a passed self-check with start type 0 and a temperature fault code
        // and summary; the box should then show 0226.
        SelfChkPass = true;
        GlobalVariable::gs_starupType = 0;
        selfchk_code = SELFCHK_TEMP_UNKNOWN;
        selfchk_summary = QStringLiteral("0226 temperature board code 9");
        BoxAnswer answer;
        answer.answerNext(QDialog::Rejected);
        // A declined box returns -1. The checks below add that it sets the start type to 3 and
        // clears SelfChkPass.
        QCOMPARE(MessageBox(), -1);
        const QString texts = answer.texts.join(QLatin1Char('|'));
        // No text may contain service@, so only the configured address counts as the contact line.
        QVERIFY2(texts.contains(QLatin1String("0226")) && texts.contains(contact)
                         && !texts.contains(QLatin1String("service@")),
                 qPrintable(texts));
        QCOMPARE(GlobalVariable::gs_starupType, 3);
        QVERIFY(!SelfChkPass);
        // Reset, so tests that run later see a passed self-check and start type 0.
        GlobalVariable::gs_starupType = 0;
        SelfChkPass = true;
    }

    // Optical values that cannot be read are a damaged file, not a
    // measurement: its own box, no stored fault; a whole file passes.
    void damagedOpticalParametersAreNoMeasurement_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("unreadable");
        // A whole file has an [mcucfg] section with nine wavelength entries and the lamp and zero
        // values, then [facinf] with thresholds. p12V_threshold is appended last so that rows can
        // drop it or spoil it.
        QByteArray whole = "[mcucfg]\n";
        QByteArray fac = "[facinf]\nIR_threshold=900\nn12V_threshold=1200\n";
        for (const char *wl :
             {"wl340", "wl405", "wl450", "wl505", "wl546", "wl600", "wl630", "wl700", "wl800"}) {
            whole += QByteArray(wl) + "=32\n";
            fac += QByteArray(wl) + "=30\n";
        }
        whole += "wht=32\nir=128\ncuv_t=60\nxdelay=510\nxdelay_600=1000\nxdelay_150=3000\n"
                 "zero_150=3000\nzero_600=1000\nzero_1200=550\n"
                 "wl1id=0##0#0#0#0#0#0#0#0#0#\nwl2id=1##0#0#0#0#0#0#0#0#0#\n";
        QTest::newRow("whole") << whole + fac + "p12V_threshold=2900\n" << QStringList();
        // QCOMPARE checks order too, so the expected keys follow the file's order as section/key:
        // mcucfg/cuv_t, then mcucfg/xdelay.
        QTest::newRow("lamp values missing or no number")
                << QByteArray(whole).replace("cuv_t=60\n", "").replace("xdelay=510", "xdelay=abc")
                        + fac + "p12V_threshold=2900\n"
                << QStringList {"mcucfg/cuv_t", "mcucfg/xdelay"};
        QTest::newRow("threshold missing") << whole + fac << QStringList {"facinf/p12V_threshold"};
        QTest::newRow("threshold no number") << whole + fac + "p12V_threshold=x9\n"
                                             << QStringList {"facinf/p12V_threshold"};
        // A seeded generator gives the same 4096 bytes on every run. Which keys fail to read is
        // not fixed, so the row only asks for a non-empty list through the word all.
        QByteArray random(4096, 0);
        quint32 seed = 49;
        for (char &c : random) {
            seed = seed * 1103515245u + 12345u;
            c = char(seed >> 16);
        }
        QTest::newRow("4 KiB random") << random << QStringList {"all"};
    }

    void damagedOpticalParametersAreNoMeasurement()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, unreadable);
        TempRoot root;
        QVERIFY(root.writeFile(QStringLiteral("CfgSetting.ini"), file));
        // Reload, so unreadableOpticalKeys judges the file just written.
        CfgSettingIni::Instance()->reloadIni();
        const QStringList got = CfgSettingIni::Instance()->unreadableOpticalKeys();
        if (unreadable == QStringList {"all"})
            QVERIFY(!got.isEmpty());
        else
            QCOMPARE(got, unreadable);
        // A whole file ends the test here, and no box is opened.
        if (got.isEmpty())
            return;
        LanguageScope chinese(1);
        SelfChkPass = true;
        GlobalVariable::gs_starupType = 0;
        BoxAnswer answer;
        answer.answerNext(QDialog::Rejected);
        // Declining gives -1 and start type 3. queryMachineErrData then has no row, so the damaged
        // file is not stored as a machine fault.
        QCOMPARE(OpticalParametersBox(got), -1);
        QVERIFY(answer.texts.contains(QStringLiteral("光学参数文件已损坏，请联系售后服务")));
        QVERIFY(answer.texts.contains(QStringLiteral("请在工程界面重新保存光学参数")));
        QCOMPARE(GlobalVariable::gs_starupType, 3);
        QVERIFY(!SqliteInterface::Instance()->queryMachineErrData().next());
        GlobalVariable::gs_starupType = 0;
        SelfChkPass = true;
    }

    void launcherIsInstalledOnlyAfterAWholeCopy_data()
    {
        QTest::addColumn<int>("copyExit");
        QTest::addColumn<bool>("sourceKept");
        QTest::newRow("copied") << 0 << false;
        QTest::newRow("copy failed") << 1 << true;
    }
    void launcherIsInstalledOnlyAfterAWholeCopy()
    {
        QFETCH(int, copyExit);
        QFETCH(bool, sourceKept);
        TempRoot root;
        root.writeFile(QStringLiteral("Tollwick"), "launcher");
        CommandResult cp;
        cp.started = cp.finished = true;
        cp.exitCode = copyExit;
        // The cp result is scripted, so no real copy runs; clearScriptedResults comes right after
        // the install so other tests run commands unscripted.
        CommandRunner::setScriptedResult(QStringLiteral("cp"), cp);
        StartupSequence::installLauncher();
        CommandRunner::clearScriptedResults();
        // Only when cp exits 0 is the source Tollwick gone and the mv of Tollwick.new over
        // /bin/Tollwick in the journal; the cp to the .new name is logged in both rows.
        QCOMPARE(QFile::exists(QStringLiteral("Tollwick")), sourceKept);
        const QString journal = CommandRunner::journal().join(QLatin1Char('\n'));
        QVERIFY(journal.contains(
                QStringLiteral("cp /usr/local/VantorialK7/Tollwick /bin/Tollwick.new")));
        QCOMPARE(journal.contains(QStringLiteral("mv -f /bin/Tollwick.new /bin/Tollwick")),
                 !sourceKept);
    }

    void eth0UpTakesAddressesFromItsFile()
    {
        TempRoot root;
        // With no /etc/eth0-setting, Eth0Up returns false.
        QVERIFY(!Eth0Up());
        // The file holds an IP line and a bare MA with no value. Exactly two commands follow: the
        // hardware address set to an empty quoted string, then eth0 brought up with 10.0.0.5.
        root.writeFile(QStringLiteral("/etc/eth0-setting"), "IP=10.0.0.5\nMA\n");
        QVERIFY(Eth0Up());
        const QStringList journal = CommandRunner::journal();
        QCOMPARE(journal.size(), 2);
        QVERIFY2(journal.at(0).contains(QStringLiteral("ifconfig eth0 hw ether \"\"")),
                 qPrintable(journal.at(0)));
        QVERIFY(journal.at(1).endsWith(QStringLiteral("ifconfig eth0 10.0.0.5 up")));
    }

    void halfDoneUpdateRollsBack()
    {
        TempRoot root;
        // No VantorialK7 exists yet, so the previous program is the only copy; the firmware has
        // both a present and a previous image.
        root.writeFile(QStringLiteral("VantorialK7_old"), "previous");
        root.writeFile(QStringLiteral("Vantorial_747.hex"), "firmware");
        root.writeFile(QStringLiteral("Vantorial_747_old.hex"), "old firmware");
        root.writeFile(QStringLiteral("a.tmp"), "x");
        // Copies of the database that tasks keep while they run.
        for (const char *copy : {"databasetmp.db3", "dataexport.db3", "database_vk.db3"})
            root.writeFile(QLatin1String(copy), "x");
        // An install cut before its swap.
        root.writeFile(QStringLiteral(".update-staging/VantorialK7"), "unpacked");
        root.writeFile(QStringLiteral(".update-staging/pinyin/ziku"), "unpacked");
        // A link where a staging folder would be: only the link goes.
        root.writeFile(QStringLiteral("/tmp/elsewhere/kept"), "not ours");
        // .logupload is a link to a folder outside. Only the link may go, and the kept file it
        // points to must survive.
        QVERIFY(QFile::link(root.path(QStringLiteral("/tmp/elsewhere")),
                            QStringLiteral(".logupload")));
        // With the program absent, its _old copy is put back under the program's name.
        StartupSequence::rollBackUpdate(QStringLiteral("VantorialK7"));
        // The firmware's previous copy goes at once, as the start does.
        QFile::remove(StartupSequence::rollBackUpdate(QStringLiteral("Vantorial_747.hex")));
        // Leftovers cleared here: .tmp files, the task copies of the database, the staging folder
        // and the .logupload link, as the checks below confirm.
        PathConfine::removeStartLeftovers();
        QCOMPARE(root.readFile(QStringLiteral("VantorialK7")), QByteArray("previous"));
        QCOMPARE(root.readFile(QStringLiteral("Vantorial_747.hex")), QByteArray("firmware"));
        const QStringList left = QDir::current().entryList(QDir::Files);
        for (const char *gone : {"VantorialK7_old", "Vantorial_747_old.hex", "a.tmp",
                                 "databasetmp.db3", "dataexport.db3", "database_vk.db3"})
            QVERIFY2(!left.contains(QLatin1String(gone)), gone);
        QVERIFY(!QFileInfo::exists(QStringLiteral(".update-staging")));
        QVERIFY(!QFileInfo(QStringLiteral(".logupload")).isSymLink());
        QCOMPARE(root.readFile(QStringLiteral("/tmp/elsewhere/kept")), QByteArray("not ours"));
        // The journal has to show the restored program made executable with chmod 555.
        QVERIFY(CommandRunner::journal()
                        .join(QLatin1Char('\n'))
                        .contains(QStringLiteral("chmod 555 /usr/local/VantorialK7/VantorialK7")));

        // Beside a present program the previous one stays until this one came up.
        root.writeFile(QStringLiteral("VantorialK7_old"), "older");
        // With a present program, rollBackUpdate changes neither file. Only removePreviousProgram
        // deletes the _old copy, and the program stays as it was.
        StartupSequence::rollBackUpdate(QStringLiteral("VantorialK7"));
        QCOMPARE(root.readFile(QStringLiteral("VantorialK7")), QByteArray("previous"));
        QCOMPARE(root.readFile(QStringLiteral("VantorialK7_old")), QByteArray("older"));
        StartupSequence::removePreviousProgram();
        QVERIFY(!QFileInfo::exists(QStringLiteral("VantorialK7_old")));
        QCOMPARE(root.readFile(QStringLiteral("VantorialK7")), QByteArray("previous"));
    }
};

VK7_TEST(tst_StartupPieces)
#include "tst_startuppieces.moc"
