#include "settings/cfgsettingini.h"
#include "simfixture.h"
#include "temproot.h"
#include "testmain.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <csignal>

namespace {
// The real program on a root with no instrument attached: the 747 board never
// answers, so every start ends in the 0303 fault box.
class Program
{
public:
    Program(const TempRoot &root, const QString &workDir, const QStringList &env = {})
    {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        e.insert(QStringLiteral("VK7_ROOT"), root.root());
        e.insert(QStringLiteral("VK7_SERVER"), QStringLiteral("127.0.0.1:9"));
        // A new instrument asks its language first: nobody is at the screen.
        e.insert(QStringLiteral("VK7_FIRST_LANGUAGE"), QStringLiteral("1"));
        for (const QString &entry : env)
            e.insert(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
        m_process.setProcessEnvironment(e);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.setWorkingDirectory(workDir);
        m_process.start(qEnvironmentVariable("VK7_PROGRAM"), {QStringLiteral("-qws")});
        m_process.waitForStarted(10000);
    }
    ~Program()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    QString output()
    {
        m_output += QString::fromUtf8(m_process.readAll());
        return m_output;
    }
    bool waitForLine(const QString &line)
    {
        QElapsedTimer waited;
        waited.start();
        while (!output().contains(line)) {
            if (m_process.state() == QProcess::NotRunning || waited.hasExpired(120000))
                return output().contains(line);
            m_process.waitForReadyRead(100);
        }
        return true;
    }
    bool waitForEnd() { return m_process.waitForFinished(120000); }

    QProcess m_process;
    QString m_output;
};

// A result database as the program leaves it, with a few rows.
QByteArray wholeDatabase(const QString &path)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "whole");
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(db);
            q.exec(QStringLiteral("create table kept(n int, text varchar(200))"));
            for (int i = 0; i < 200; ++i)
                q.exec(QStringLiteral("insert into kept values(%1, '%2')")
                               .arg(i)
                               .arg(QString(150, QLatin1Char('a' + i % 26))));
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("whole"));
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

// Whole-program starts that need no instrument.
class tst_ProgramStart : public QObject
{
    Q_OBJECT

private slots:
    void startedElsewhereUsesTheInstallationDirectory()
    {
        TempRoot root;
        QTemporaryDir elsewhere;
        const QByteArray settings = "[device]\ndeviceID=K7REAL0001\n\n[Language]\nlanguagetype=2\n";
        QVERIFY(root.writeFile(QStringLiteral("Setting.ini"), settings));
        Program app(root, elsewhere.path(), {QStringLiteral("VK7_AUTOANSWER=accept")});
        QVERIFY(app.waitForEnd());
        QCOMPARE(app.m_process.exitCode(), 4);

        QCOMPARE(QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList());
        // The identity file is written from the settings that were read.
        const QJsonObject identity
                = QJsonDocument::fromJson(root.readFile(QStringLiteral("machineid.json"))).object();
        QCOMPARE(identity.value(QStringLiteral("machineid")).toString(),
                 QStringLiteral("K7REAL0001"));
        QVERIFY2(!app.output().contains(QStringLiteral("language selection screen")),
                 qPrintable(app.output().left(2000)));
    }

    // A silent board after a half-done firmware update: the previous image is
    // put back under its name and offered to the board before the 0303 fault.
    void silentBoardGetsThePreviousFirmwareBack()
    {
        TempRoot root;
        QVERIFY(root.writeFile(QStringLiteral("Setting.ini"), "[device]\ndeviceID=K7REAL0001\n"));
        QVERIFY(root.writeFile(QStringLiteral("Vantorial_747_old.hex"), "previous image"));
        Program app(root, root.appDir(), {QStringLiteral("VK7_AUTOANSWER=accept")});
        QVERIFY(app.waitForEnd());
        QCOMPARE(app.m_process.exitCode(), 4);
        QCOMPARE(root.readFile(QStringLiteral("Vantorial_747.hex")), QByteArray("previous image"));
        QVERIFY(!QFile::exists(root.path(QStringLiteral("Vantorial_747_old.hex"))));
        QVERIFY(app.output().contains(QStringLiteral("H747 error 0303")));
    }

    // A drawer that reports its fault state when opened: fault 0202 in the box,
    // and a declined box closes the drawer and starts without the optical checks.
    void drawerFaultIsShownAndDeclineStartsDegraded()
    {
        const QByteArray oldScale = qgetenv("VK7_TIME_SCALE");
        qputenv("VK7_TIME_SCALE", "0.05"); // echo waits stay long on a busy machine
        TempRoot root;
        QVERIFY(root.writeFile(QStringLiteral("Setting.ini"), "[device]\ndeviceID=K7REAL0001\n"));
        const QJsonObject scenario {
                {"fpga",
                 QJsonObject {{"dark1", QJsonArray {80, 82, 84, 86, 88, 90, 92, 94, 96}},
                              {"dark2", QJsonArray {100, 101, 102, 103, 104, 105, 106, 107, 108}},
                              {"gain",
                               QJsonArray {180, 230, 260, 270, 280, 270, 260, 250, 240, 250, 20, 20,
                                           0, 0, 0}}}},
                {"board", QJsonObject {{"drawerFails", true}}}};
        // The pinyin dictionary the start-up reads before the main window.
        QDir().mkpath(root.appDir() + QStringLiteral("/pinyin"));
        QFile::copy(QStringLiteral(VK7_BINARY_DIR "/pinyin/ziku"),
                    root.appDir() + QStringLiteral("/pinyin/ziku"));
        SimFixture sim(root, scenario);
        QVERIFY2(sim.isReady(), qPrintable(sim.error()));
        Program app(
                root, root.appDir(),
                {QStringLiteral("VK7_AUTOANSWER=decline"), QStringLiteral("VK7_TIME_SCALE=0.05")});
        const bool shown = app.waitForLine(QStringLiteral("main window shown"));
        app.m_process.terminate();
        app.waitForEnd();
        qputenv("VK7_TIME_SCALE", oldScale);
        const QString out = app.output();
        QVERIFY2(shown, qPrintable(out.right(3000)));
        QVERIFY(out.contains(QStringLiteral("ChamberOut 0202")));
        QVERIFY(out.contains(QStringLiteral("self-check fault box: \"0202\"")));
        QCOMPARE(out.count(QStringLiteral("self-check fault box:")), 1);
        QVERIFY(!out.contains(QStringLiteral("splash phase 5")));
    }

    // A damaged optical parameter file is the engineer's to look at: no start
    // writes over it (the dark levels just measured included), none moves or
    // deletes it, and the box says what to do.
    void damagedOpticalParametersSurviveStarts_data()
    {
        QTest::addColumn<bool>("random");
        QTest::newRow("4 KiB random") << true;
        // Lamp levels that read, a lamp value missing and one no number.
        QTest::newRow("cuv_t missing, xdelay abc") << false;
    }
    void damagedOpticalParametersSurviveStarts()
    {
        QFETCH(bool, random);
        const QByteArray oldScale = qgetenv("VK7_TIME_SCALE");
        qputenv("VK7_TIME_SCALE", "0.05");
        TempRoot root;
        QVERIFY(root.writeFile(QStringLiteral("Setting.ini"), "[device]\ndeviceID=K7REAL0001\n"));
        QByteArray damaged(4096, 0);
        quint32 seed = 49;
        for (char &c : damaged) {
            seed = seed * 1103515245u + 12345u;
            c = char(seed >> 16);
        }
        if (!random) {
            {
                CfgSettingIni firstStart;
                firstStart.getFacInf(); // the factory copies hold 60 and 510
            }
            damaged = root.readFile(QStringLiteral("CfgSetting.ini"));
            const int working = damaged.indexOf("[mcucfg]");
            QVERIFY(working > 0);
            damaged = damaged.left(working)
                    + damaged.mid(working)
                              .replace("cuv_t=60\n", "")
                              .replace("xdelay=510\n", "xdelay=abc\n");
        }
        QVERIFY(root.writeFile(QStringLiteral("CfgSetting.ini"), damaged));
        const QJsonObject scenario {
                {"fpga",
                 QJsonObject {{"dark1", QJsonArray {80, 82, 84, 86, 88, 90, 92, 94, 96}},
                              {"dark2", QJsonArray {100, 101, 102, 103, 104, 105, 106, 107, 108}},
                              {"gain",
                               QJsonArray {180, 230, 260, 270, 280, 270, 260, 250, 240, 250, 20, 20,
                                           0, 0, 0}}}}};
        QDir().mkpath(root.appDir() + QStringLiteral("/pinyin"));
        QFile::copy(QStringLiteral(VK7_BINARY_DIR "/pinyin/ziku"),
                    root.appDir() + QStringLiteral("/pinyin/ziku"));
        SimFixture sim(root, scenario);
        QVERIFY2(sim.isReady(), qPrintable(sim.error()));
        for (int start = 1; start <= 2; ++start) {
            Program app(root, root.appDir(),
                        {QStringLiteral("VK7_AUTOANSWER=decline"),
                         QStringLiteral("VK7_TIME_SCALE=0.05")});
            const bool shown = app.waitForLine(QStringLiteral("main window shown"));
            app.m_process.terminate();
            app.waitForEnd();
            const QString out = app.output();
            QVERIFY2(shown, qPrintable(out.right(3000)));
            QCOMPARE(root.readFile(QStringLiteral("CfgSetting.ini")), damaged);
            const QStringList beside
                    = QDir(root.appDir())
                              .entryList({QStringLiteral("CfgSetting.ini*")}, QDir::Files);
            QCOMPARE(beside, QStringList {QStringLiteral("CfgSetting.ini")});
            QVERIFY2(out.contains(
                             QStringLiteral("optical parameters fault box: 光学参数文件已损坏")),
                     qPrintable(out.right(3000)));
            QVERIFY(out.contains(QStringLiteral("请在工程界面重新保存光学参数")));
        }
        qputenv("VK7_TIME_SCALE", oldScale);
    }

    // Stores that cannot take a result are said at start, and nothing is
    // stored over a damaged database (the 0303 fault the board's silence
    // brings is stored only into a whole one); the full disk says "no space".
    void damagedStoresAreSaidAtStart_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("said");
        QTest::newRow("whole database") << "none" << QString();
        QTest::newRow("database 4 KiB random") << "random"
                                               << "store check: database";
        QTest::newRow("database 4 KiB overwritten") << "overwritten"
                                                    << "store check: database";
        QTest::newRow("database truncated") << "truncated"
                                            << "store check: database";
        QTest::newRow("disk full") << "full"
                                   << "No space left on device";
    }
    void damagedStoresAreSaidAtStart()
    {
        QFETCH(QString, damage);
        QFETCH(QString, said);
        TempRoot root;
        QVERIFY(root.writeFile(QStringLiteral("Setting.ini"), "[device]\ndeviceID=K7REAL0001\n"));
        const QString dbPath = root.appDir() + QStringLiteral("/database.db3");
        QByteArray db = wholeDatabase(dbPath);
        QVERIFY(db.size() > 16384);
        if (damage == "random") {
            db = QByteArray(4096, '\x5a');
        } else if (damage == "overwritten") {
            db.replace(0, 4096, QByteArray(4096, '\x33'));
        } else if (damage == "truncated") {
            db.truncate(db.size() / 2 + 100);
        } else if (damage == "full") {
            QVERIFY(QFile::link(QStringLiteral("/dev/full"),
                                root.appDir() + QStringLiteral("/.storecheck")));
        }
        QVERIFY(root.writeFile(QStringLiteral("database.db3"), db));
        Program app(root, root.appDir(), {QStringLiteral("VK7_AUTOANSWER=accept")});
        QVERIFY(app.waitForEnd());
        QCOMPARE(app.m_process.exitCode(), 4);
        const QString out = app.output();
        QVERIFY2(out.contains(QStringLiteral("self-check fault box")), qPrintable(out.right(2000)));
        if (said.isEmpty())
            QVERIFY2(!out.contains(QStringLiteral("store check:")), qPrintable(out.right(2000)));
        else
            QVERIFY2(out.contains(said), qPrintable(out.right(2000)));
        // A damaged file is left as it was; a whole one took the fault record.
        const QByteArray after = root.readFile(QStringLiteral("database.db3"));
        if (damage == "random" || damage == "overwritten" || damage == "truncated")
            QCOMPARE(after, db);
        else
            QVERIFY(after != db);
    }

    // A disk full only of the temporaries of writes a power cut left: the
    // start removes them before it judges the room, and says no full disk.
    void cutWritesAreRemovedBeforeTheRoomIsJudged()
    {
        TempRoot root;
        QVERIFY(root.writeFile(QStringLiteral("Setting.ini"), "[device]\ndeviceID=K7REAL0001\n"));
        QVERIFY(root.writeFile(QStringLiteral("database.db3"),
                               wholeDatabase(root.appDir() + QStringLiteral("/database.db3"))));
        const QString left = root.appDir() + QStringLiteral("/.Setting.ini.received.4711-1");
        QVERIFY(root.writeFile(left, QByteArray(64 * 1024, 'x')));
        Program app(root, root.appDir(),
                    {QStringLiteral("VK7_AUTOANSWER=accept"),
                     QStringLiteral("LD_PRELOAD=") + QStringLiteral(VK7_DISKFULL_PRELOAD),
                     QStringLiteral("VK7_DISKFULL=") + root.appDir(),
                     QStringLiteral("VK7_DISKFULL_WHILE=") + left});
        QVERIFY(app.waitForEnd());
        const QString out = app.output();
        QVERIFY2(out.contains(QStringLiteral("self-check fault box")), qPrintable(out.right(2000)));
        QVERIFY2(!out.contains(QStringLiteral("store check:")), qPrintable(out.right(2000)));
        QVERIFY(!QFile::exists(left));
    }

    // On the instrument: the store faults are said over the main window, the
    // damaged database is kept as it was, a halved Setting.ini comes back
    // from the copy of its last save, and refused reference ranges are kept
    // beside before the defaults replace them.
    void storeFaultsAreSaidOverTheMainWindow()
    {
        const QByteArray oldScale = qgetenv("VK7_TIME_SCALE");
        qputenv("VK7_TIME_SCALE", "0.05");
        TempRoot root;
        const QByteArray settings = "[device]\ndeviceID=K7REAL0001\n\n[Language]\nlanguagetype=1\n"
                                    "\n[report]\nreporttitle=Ward 9\n\n[unit]\nunittype=2\n";
        QVERIFY(root.writeFile(QStringLiteral("Setting.ini.bak"), settings));
        QVERIFY(root.writeFile(QStringLiteral("Setting.ini"), settings.left(settings.size() / 2)));
        const QByteArray damaged(4096, '\x5a');
        QVERIFY(root.writeFile(QStringLiteral("database.db3"), damaged));
        // The lab's own ranges with one limit that is no number.
        const QByteArray ranges
                = R"({"male":{"adult":{"ALT":["U/L","nan",50]},"children":{}},)"
                  R"("female":{"adult":{},"children":{}},"other":{"adult":{},"children":{}}})";
        QVERIFY(root.writeFile(QStringLiteral("referencerange.json"), ranges));
        const QJsonObject scenario {
                {"fpga",
                 QJsonObject {{"dark1", QJsonArray {80, 82, 84, 86, 88, 90, 92, 94, 96}},
                              {"dark2", QJsonArray {100, 101, 102, 103, 104, 105, 106, 107, 108}},
                              {"gain",
                               QJsonArray {180, 230, 260, 270, 280, 270, 260, 250, 240, 250, 20, 20,
                                           0, 0, 0}}}},
                {"board", QJsonObject {{"drawerFails", true}}}};
        QDir().mkpath(root.appDir() + QStringLiteral("/pinyin"));
        QFile::copy(QStringLiteral(VK7_BINARY_DIR "/pinyin/ziku"),
                    root.appDir() + QStringLiteral("/pinyin/ziku"));
        SimFixture sim(root, scenario);
        QVERIFY2(sim.isReady(), qPrintable(sim.error()));
        Program app(
                root, root.appDir(),
                {QStringLiteral("VK7_AUTOANSWER=decline"), QStringLiteral("VK7_TIME_SCALE=0.05")});
        const bool said = app.waitForLine(QStringLiteral("参考范围文件已损坏"));
        app.m_process.terminate();
        app.waitForEnd();
        qputenv("VK7_TIME_SCALE", oldScale);
        const QString out = app.output();
        QVERIFY2(said, qPrintable(out.right(3000)));
        const int shown = out.indexOf(QStringLiteral("main window shown"));
        QVERIFY(shown > 0);
        QVERIFY(out.indexOf(QStringLiteral("store fault box: 数据库已损坏")) > shown);
        QVERIFY(out.indexOf(QStringLiteral("store fault box: 设置文件已损坏，已恢复上次保存的设置"))
                > shown);
        QVERIFY(out.indexOf(
                        QStringLiteral("store fault box: 参考范围文件已损坏，已恢复默认参考范围；"
                                       "原文件保存为referencerange.json.damaged"))
                > shown);
        QCOMPARE(root.readFile(QStringLiteral("referencerange.json.damaged")), ranges);
        QCOMPARE(root.readFile(QStringLiteral("database.db3")), damaged);
        // The values the lost half held are back (the program writes more after).
        const QByteArray restored = root.readFile(QStringLiteral("Setting.ini"));
        QVERIFY2(restored.contains("reporttitle=Ward 9") && restored.contains("unittype=2"),
                 restored.constData());
    }

    // The program tells the launcher it came up only once its start-up waits
    // for a person (here the 0303 fault box): a copy that falls over in its
    // self-check has said nothing, and the launcher keeps the previous one.
    void saysItCameUpOnlyAtItsFirstBox()
    {
        TempRoot root;
        QVERIFY(root.writeFile(QStringLiteral("Setting.ini"), "[device]\ndeviceID=K7REAL0001\n"));
        const QString pidFile = root.path(QStringLiteral("/var/run/VantorialK7.pid"));
        Program app(root, root.appDir(), {QStringLiteral("VK7_TIME_SCALE=0.05")});
        QVERIFY2(app.waitForLine(QStringLiteral("splash phase")),
                 qPrintable(app.output().right(2000)));
        QVERIFY2(!QFile::exists(pidFile), qPrintable(app.output().right(2000)));
        QVERIFY2(app.waitForLine(QStringLiteral("self-check fault box")),
                 qPrintable(app.output().right(2000)));
        QTRY_COMPARE_WITH_TIMEOUT(
                root.readFile(QStringLiteral("/var/run/VantorialK7.pid")).trimmed().toLongLong(),
                app.m_process.processId(), 30000);
    }

    void terminationInTheFaultBoxEndsTheProgram_data()
    {
        QTest::addColumn<bool>("interrupt");
        QTest::newRow("SIGTERM") << false;
        QTest::newRow("SIGINT") << true;
    }
    void terminationInTheFaultBoxEndsTheProgram()
    {
        QFETCH(bool, interrupt);
        TempRoot root;
        QVERIFY(root.writeFile(QStringLiteral("Setting.ini"), "[device]\ndeviceID=K7REAL0001\n"));
        Program app(root, root.appDir());
        QVERIFY2(app.waitForLine(QStringLiteral("self-check fault box")),
                 qPrintable(app.output().right(2000)));
        if (interrupt)
            ::kill(pid_t(app.m_process.processId()), SIGINT);
        else
            app.m_process.terminate();
        QVERIFY(app.waitForEnd());
        QCOMPARE(app.m_process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(app.m_process.exitCode(), 0);
        const QString out = app.output();
        QVERIFY2(!out.contains(QStringLiteral("declined")), qPrintable(out.right(2000)));
        QVERIFY(!out.contains(QStringLiteral("splash phase 3")));
        QVERIFY(!out.contains(QStringLiteral("main window shown")));
        QVERIFY(!out.contains(QStringLiteral("shutting down")));
    }
};

VK7_TEST(tst_ProgramStart)
#include "tst_programstart.moc"
