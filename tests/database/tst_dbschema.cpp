/*
 * Tests how the SQLite layer builds, migrates and guards its database file. Each test gets a fresh
 * directory from TempRoot. The tests drive the SqliteInterface singleton and then inspect the file
 * through the DbFixture helpers (exec, rows, columns, count, dump, restart). The areas covered are
 * a fresh file's schema and seeded defaults, migration of an early-version file with its rows
 * kept, re-hashing of Base64 passwords into the salted form, a re-hash refused by a full disk, the
 * per-thread connection following the file on disk, and refusing everything when the file cannot
 * be opened. The refused re-hash runs in a child process registered by name and started through
 * runOnFullDisk, and the parent reads that child's printed output.
 */
#include "dbfixture.h"
#include "diskfull.h"
#include "temproot.h"
#include "testmain.h"

#include "data/globalvariable.h"
#include "data/panelcatalog.h"
#include "data/sqliteinterface.h"
#include "platform/platformroot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <cstdio>
#include <thread>

using namespace DbFixture;

namespace {
// The PanelChkResult columns, in order, that both a fresh file and a migrated early file must end
// up with. A column added to the schema has to appear here at the position the schema gives it.
const QStringList kCheckColumns = {"panelid",
                                   "panellot",
                                   "panelindex",
                                   "chkdatetime",
                                   "versionsoft",
                                   "errcode",
                                   "name",
                                   "id",
                                   "age",
                                   "sex",
                                   "division",
                                   "office",
                                   "sampletype",
                                   "result",
                                   "versionh747",
                                   "versionfpga",
                                   "patientupdate",
                                   "identity",
                                   "panelmark",
                                   "grade",
                                   "netupdate",
                                   "test_User",
                                   "curvestamp",
                                   "summary",
                                   "valid",
                                   "bloodtype",
                                   "lastcalibratetime",
                                   "summary1"};

// The check table of an early version, without the columns from grade on.
const QString kEarlyCheckTable = QStringLiteral(
        "CREATE TABLE PanelChkResult(panelid int,panellot char(6),panelindex int,chkdatetime "
        "datetime,versionsoft varchar(5),errcode int,name varchar(20),id varchar(20),age int,sex "
        "varchar(10),division varchar(40),office varchar(40),sampletype varchar(10),result "
        "blob,versionh747 varchar(5),versionfpga varchar(5),patientupdate int,identity "
        "varchar(20),panelmark varchar(20),primary key(panelid,panellot,panelindex,chkdatetime));");

// The plain password the child's accounts are stored with, Base64-encoded. The parent later checks
// that the Base64 form is gone from the file's bytes and that this plain form still logs in.
const QByteArray kOldPassword = "731942";

// The child: a start's schema step and the calls after it, each of which
// makes sure of the schema first.
int startOverOldPasswords(const QStringList &)
{
    // The child is a separate process, so it has to set up the platform root and its working
    // directory itself. Exit code 3 marks a setup failure, which the parent's check for code 0
    // would catch.
    QString error;
    if (!Platform::initRoot(&error) || !QDir::setCurrent(Platform::appDir()))
        return 3;
    // There are four calls so the parent can count four "schema applied" lines but only one
    // re-hash warning. That shows a refused re-hash is reported once and not retried within the
    // run.
    for (int call = 0; call < 4; ++call)
        std::printf("schema %s\n",
                    SqliteInterface::Instance()->ensureSchema() ? "applied" : "refused");
    return 0;
}

// Registering at static initialisation lets the test main start this child by name. The Q_UNUSED
// in refusedRehashLeavesTheSchemaAndIsSaidOnce marks the variable as used.
const int kStartRegistered = TestRegistry::addChild("startOverOldPasswords", startOverOldPasswords);
} // namespace

class tst_DbSchema : public QObject
{
    Q_OBJECT

private slots:
    void freshFileGetsSchemaAndDefaultsAndASecondStartChangesNothing()
    {
        TempRoot root;
        SqliteInterface *db = SqliteInterface::Instance();
        // Asking for the machine ID before any schema exists gives "unset" and, as the next line
        // checks, creates no file.
        QCOMPARE(db->getMachineID(), QStringLiteral("unset"));
        QVERIFY(!QFile::exists("database.db3")); // asking for the ID creates nothing
        QVERIFY(db->ensureSchema());

        QStringList tables;
        // The filter drops SQLite's own tables, such as sqlite_sequence, which SQLite creates for
        // any AUTOINCREMENT table.
        for (const QVariantList &r : rows("select name from sqlite_master where type='table' "
                                          "and name not like 'sqlite_%' order by name"))
            tables << r.first().toString();
        QCOMPARE(tables,
                 QStringList({"MachineErr", "PanelChkErr", "PanelChkResult", "PanelChkResult_Fac",
                              "ProjectNameId", "QualityControlResult", "Table_CriticalValue",
                              "Table_Setting", "Table_User"}));
        QCOMPARE(rows("select name from sqlite_master where type='index' and name='panel'").size(),
                 1);
        QCOMPARE(columns("PanelChkResult"), kCheckColumns);
        // The 13 seeded limits. K+ has both bounds. CRE has only an upper bound, and its missing
        // lower bound is stored as an empty string, not NULL.
        QCOMPARE(count("Table_CriticalValue"), 13);
        QCOMPARE(rows("select leftValue, rightValue from Table_CriticalValue where testName='K+'")
                         .first(),
                 QVariantList({"2.5", "6.5"}));
        QCOMPARE(rows("select leftValue, rightValue from Table_CriticalValue where testName='CRE'")
                         .first(),
                 QVariantList({"", "880"}));

        QMap<int, QString> names;
        db->getProjectName(names);
        // All 29 project names are seeded, each equal to the PanelCatalog entry with the same id.
        QCOMPARE(names.size(), 29);
        for (const PanelCatalog::Entry &e : PanelCatalog::entries())
            QCOMPARE(names.value(e.id), QString::fromLatin1(e.projectName));
        // Building the schema does not set a machine ID either.
        QCOMPARE(db->getMachineID(), QStringLiteral("unset"));

        // A byte-level dump compared across a restart proves the second start re-creates and
        // re-seeds nothing.
        const QString before = dump();
        QVERIFY(restart());
        QCOMPARE(dump(), before);
    }

    // The launcher's start, before its links: an earlier version's
    // passwords take the salted form; a stored value that encodes no
    // password is left, and no file is made where there is none.
    void launcherStartStoresOldPasswordsSalted()
    {
        TempRoot root;
        SqliteInterface *db = SqliteInterface::Instance();
        // With no file present the re-hash succeeds as a no-op, and the next line checks it does
        // not create the file.
        QVERIFY(db->rehashLegacyPasswords());
        QVERIFY(!QFile::exists("database.db3"));
        QVERIFY(exec("CREATE TABLE Table_User(id integer primary key AUTOINCREMENT,name "
                     "varchar(100),password varchar(100),authority int,createTime "
                     "dateTime,modifyTime dateTime);"));
        QVERIFY(exec("INSERT INTO Table_User (name,password,authority) VALUES ('admin', ?, 0)",
                     {QString::fromLatin1(QByteArray("731942").toBase64())}));
        // '@@' is not Base64, so it encodes no password and must be left as stored.
        QVERIFY(exec("INSERT INTO Table_User (name,password,authority) VALUES ('odd', '@@', 1)"));
        // One byte that is not UTF-8: read as text it would be a replacement character.
        QVERIFY(exec("INSERT INTO Table_User (name,password,authority) VALUES ('cut', 'xQ==', 1)"));
        QVERIFY(db->rehashLegacyPasswords());
        const auto stored = rows("select password from Table_User order by id");
        // The admin row, which held a valid Base64 password, now carries the salted pbkdf2-sha256
        // prefix.
        QVERIFY(stored.at(0).first().toString().startsWith("pbkdf2-sha256$"));
        QCOMPARE(stored.at(1).first().toString(), QStringLiteral("@@"));
        QCOMPARE(stored.at(2).first().toString(), QStringLiteral("xQ=="));
        // Since 'cut' was left undecoded, a login typed as the replacement character it would read
        // as is refused rather than matched.
        QCOMPARE(db->CheckUserPassword("cut", QString(QChar(0xfffd))),
                 SqliteInterface::LoginRefused);
        // The raw file, freed pages included, must hold no trace of the old Base64 value.
        QVERIFY(!root.readFile("database.db3").contains(QByteArray("731942").toBase64()));
        QCOMPARE(db->CheckUserPassword("admin", "731942"), SqliteInterface::LoginOk);
    }

    void olderFileIsMigratedWithItsRowsKept()
    {
        TempRoot root;
        // A file of an early version: fewer columns, no critical values, Base64 passwords.
        QVERIFY(exec(kEarlyCheckTable));
        // This single row must survive migration, with the columns added later left NULL.
        QVERIFY(exec("insert into PanelChkResult (panelid,panellot,panelindex,chkdatetime,name) "
                     "values (5,'230359',17,'2023-04-01T10:00:00','Li Si')"));
        QVERIFY(exec("CREATE TABLE QualityControlResult(name varchar(20),lot varchar(40),result "
                     "varchar(10),analyzeType varchar(20),analyzeDate date,analyzeTime time,unit "
                     "varchar(20),discType varchar(40));"));
        QVERIFY(exec("CREATE TABLE ProjectNameId(id int primary key,ProjectName varchar(20));"));
        // A name the user changed for id 3 is kept, while the rest of the 29 are filled in around
        // it.
        QVERIFY(exec("insert into ProjectNameId values (3, 'Renamed')"));
        QVERIFY(exec("CREATE TABLE Table_User(id integer primary key AUTOINCREMENT,name "
                     "varchar(100),password varchar(100),authority int,createTime "
                     "dateTime,modifyTime dateTime);"));
        QVERIFY(exec("INSERT INTO Table_User (name,password,authority) VALUES ('admin', ?, 0)",
                     {QString::fromLatin1(QByteArray("123456").toBase64())}));

        SqliteInterface *db = SqliteInterface::Instance();
        QVERIFY(db->ensureSchema());
        QCOMPARE(columns("PanelChkResult"), kCheckColumns);
        // The early QualityControlResult has 8 columns, so migration must append exactly these
        // four, in this order, after them.
        QCOMPARE(columns("QualityControlResult").mid(8),
                 QStringList({"netupdate", "test_User", "curvestamp", "lastcalibratetime"}));
        const auto old = rows("select name, grade, summary1 from PanelChkResult");
        QCOMPARE(old.size(), 1);
        QCOMPARE(old.first().at(0).toString(), QStringLiteral("Li Si"));
        QVERIFY(old.first().at(1).isNull());
        QCOMPARE(count("ProjectNameId"), 29);
        QCOMPARE(
                rows("select ProjectName from ProjectNameId where id=3").first().first().toString(),
                QStringLiteral("Renamed"));
        QCOMPARE(count("Table_CriticalValue"), 13);

        // The start leaves no password in the Base64 form, not even in the
        // file's freed space: the file is read from afar. The old account
        // still logs in.
        const QString stored = rows("select password from Table_User").first().first().toString();
        QVERIFY(stored.startsWith("pbkdf2-sha256$"));
        QVERIFY(!stored.contains("123456"));
        QVERIFY(!root.readFile("database.db3").contains(QByteArray("123456").toBase64()));
        QCOMPARE(db->CheckUserPassword("admin", "654321"), SqliteInterface::LoginRefused);
        // The correct password is tried twice to show that a successful check leaves the stored
        // hash usable for the next login.
        QCOMPARE(db->CheckUserPassword("admin", "123456"), SqliteInterface::LoginOk);
        QCOMPARE(db->CheckUserPassword("admin", "123456"), SqliteInterface::LoginOk);
        // A prefix of the right password is refused, so the check compares the whole value.
        QCOMPARE(db->CheckUserPassword("admin", "12345"), SqliteInterface::LoginRefused);

        // Limits the user deleted stay deleted; a cleared name table is refilled.
        QVERIFY(db->updateCriticalValue({}));
        db->clearProjectNameID();
        QCOMPARE(count("ProjectNameId"), 0);
        QVERIFY(restart());
        QCOMPARE(count("Table_CriticalValue"), 0);
        QCOMPARE(count("ProjectNameId"), 29);
        QCOMPARE(count("PanelChkResult"), 1);
    }

    // A re-hash refused by the disk (room for the journal, none for the
    // file) or by the file itself: the schema stands and is not tried again
    // in the run, the old passwords are said to stay, never said to be
    // stored, and the next start with room stores them.
    void refusedRehashLeavesTheSchemaAndIsSaidOnce_data()
    {
        QTest::addColumn<bool>("diskFull");
        // In this row a restart first builds the current schema, and the preload then makes writes
        // to the file itself fail.
        QTest::newRow("no room for the file") << true;
        // In this row the file is of the early version, and a trigger refuses every update of
        // Table_User, so only the re-hash fails.
        QTest::newRow("rows refused, older file") << false;
    }
    void refusedRehashLeavesTheSchemaAndIsSaidOnce()
    {
        Q_UNUSED(kStartRegistered);
        QFETCH(bool, diskFull);
        TempRoot root;
        if (diskFull) {
            // With the full schema already in place, the only write the child still needs is the
            // re-hash.
            QVERIFY(restart());
        } else {
            QVERIFY(exec(kEarlyCheckTable));
            QVERIFY(exec("CREATE TABLE Table_User(id integer primary key AUTOINCREMENT,name "
                         "varchar(100),password varchar(100),authority int,createTime "
                         "dateTime,modifyTime dateTime);"));
            // The trigger aborts with the same text SQLite reports for a full disk, so the code
            // meets the error it would see on a real full disk.
            QVERIFY(exec("CREATE TRIGGER refuse BEFORE UPDATE ON Table_User BEGIN SELECT "
                         "RAISE(ABORT, 'database or disk is full'); END;"));
        }
        // Three old-form accounts share one password, which lets the test show that none of them
        // is stored salted.
        for (const char *name : {"admin", "nurse", "lab"})
            QVERIFY(exec(
                    "INSERT INTO Table_User (name,password,authority) VALUES (?, ?, 1)",
                    {QString::fromLatin1(name), QString::fromLatin1(kOldPassword.toBase64())}));

        // The preload refuses the writes of the file alone; its journal's go through.
        const QString file = QFileInfo(QStringLiteral("database.db3")).canonicalFilePath();
        QByteArray output;
        // This pattern prefixes the child's messages with their type, so the warning can be
        // counted as "warning: ...".
        qputenv("QT_MESSAGE_PATTERN", "%{type}: %{message}");
        const int code
                = runOnFullDisk("startOverOldPasswords", diskFull ? file : QString(), {}, &output);
        qunsetenv("QT_MESSAGE_PATTERN");
        QCOMPARE(code, 0);
        QCOMPARE(output.count("schema applied"), 4);
        QCOMPARE(output.count("warning: accounts of an earlier version: their passwords could not "
                              "be stored salted; the old ones are still readable in"),
                 1);
        // No success count may be printed, since nothing was stored.
        QVERIFY2(!QString::fromUtf8(output).contains(QRegularExpression("\\d+ passwords stored")),
                 output.constData());
        QCOMPARE(columns("PanelChkResult"), kCheckColumns);
        // The account keeps its old Base64 value, so it can still log in.
        QCOMPARE(rows("select password from Table_User where name = 'lab'").first().first(),
                 QVariant(QString::fromLatin1(kOldPassword.toBase64())));

        // The result is unchecked because in the disk-full row no trigger exists. Calling
        // ensureSchema in this process, with room, then stores the passwords salted.
        exec("DROP TRIGGER refuse");
        QVERIFY(SqliteInterface::Instance()->ensureSchema());
        QVERIFY(!root.readFile("database.db3").contains(kOldPassword.toBase64()));
        QCOMPARE(SqliteInterface::Instance()->CheckUserPassword("lab",
                                                                QString::fromLatin1(kOldPassword)),
                 SqliteInterface::LoginOk);
    }

    // The thread's connection outlives a call: it must still follow the file
    // on disk and go away with its thread.
    void connectionFollowsTheFileAndEndsWithItsThread()
    {
        TempRoot root;
        SqliteInterface *db = SqliteInterface::Instance();
        const QDateTime at(QDate(2024, 3, 1), QTime(9, 0));
        auto store = [&](int index) {
            // Each check differs only by index, with its time shifted by that many seconds, so the
            // rows have distinct keys.
            AnalyzeResult r = check(5, "230359", index, at.addSecs(index));
            return db->insertChkResultData(&r, 1);
        };
        auto indexes = [&](int limit, int offset) {
            QList<int> out;
            // Column 2 is read as the panel index. A limit of 2 with offsets 0 and 2 pages the
            // three rows as {1,2} then {3}, and a limit of -1 returns every row.
            QSqlQuery q = db->queryPatientData_new(DbCondition(), true, limit, offset);
            while (q.next())
                out << q.value(2).toInt();
            return out;
        };
        QVERIFY(store(1) && store(2) && store(3));
        QCOMPARE(indexes(2, 0), QList<int>({1, 2}));
        QCOMPARE(indexes(2, 2), QList<int>({3}));

        // A backup put back in place of the file is what the next call reads.
        QVERIFY(QFile::copy("database.db3", "backup.db3"));
        QVERIFY(store(4));
        QCOMPARE(indexes(-1, 0), QList<int>({1, 2, 3, 4}));
        // The backup replaces the file under the open connection. The next query sees the backup's
        // three rows, not the four this connection wrote.
        QVERIFY(QFile::remove("database.db3"));
        QVERIFY(QFile::rename("backup.db3", "database.db3"));
        QCOMPARE(indexes(-1, 0), QList<int>({1, 2, 3}));

        // A deleted file is created afresh, schema and defaults included.
        QVERIFY(QFile::remove("database.db3"));
        QCOMPARE(indexes(-1, 0), QList<int>());
        QCOMPARE(count("Table_CriticalValue"), 13);
        QVERIFY(store(7));
        QCOMPARE(indexes(-1, 0), QList<int>({7}));

        // The worker's query opens a connection for its own thread, because a Qt SQL connection is
        // only usable from the thread that created it. Equal names after join show that connection
        // was removed when the thread ended.
        const QStringList before = QSqlDatabase::connectionNames();
        bool read = false;
        std::thread worker([&] {
            QSqlQuery q = db->queryPatientData_new(DbCondition(), false);
            read = q.next() && q.value(2).toInt() == 7;
        });
        worker.join();
        QVERIFY(read);
        QCOMPARE(QSqlDatabase::connectionNames(), before);
    }

    void unreadableDatabaseReportsFailureAndNeverFailsOpen()
    {
        TempRoot root;
        // A directory in the file's place makes every open fail, and each write below must report
        // false.
        QVERIFY(QDir().mkdir("database.db3")); // a directory where the file should be
        SqliteInterface *db = SqliteInterface::Instance();
        AnalyzeResult r = check(5, "230359", 17, QDateTime(QDate(2024, 3, 1), QTime(9, 0)));
        QVERIFY(!db->insertChkResultData(&r, 1));
        QVERIFY(!db->insertChkErrData(&r));
        QVERIFY(!db->insertMachineErrData(ErrData {0x101, "lamp"}));
        r.qualityControlDB.append(QualityControlResult());
        QVERIFY(!db->createQualityControlData(&r));
        QVERIFY(!db->updateCriticalValue({}));

        bool ok = true;
        PanelLotIndex panel;
        panel.panelid = 5;
        panel.panellot = "230359";
        panel.panelindex = 17;
        // When the database cannot be read, the panel is reported as a duplicate with ok false, so
        // a panel is never taken as new.
        QVERIFY(db->isPanelLotIndexDuplicate(panel, &ok)); // never taken as new
        QVERIFY(!ok);
        ok = true;
        QVERIFY(db->GetIsOpenInfo(&ok)); // log-in stays required
        QVERIFY(!ok);
        // A database failure is reported separately from a refused password.
        QCOMPARE(db->CheckUserPassword("admin", ""), SqliteInterface::LoginDatabaseError);
        QVERIFY(db->GetAllUserInfo().isEmpty());
        QVERIFY(!db->queryPatientData_new(DbCondition(), false).next());
        // With nothing readable, the patient ID falls back to "ID1".
        QCOMPARE(db->getPatientID(QDateTime::currentDateTime()), QStringLiteral("ID1"));
        QCOMPARE(db->getMachineID(), QStringLiteral("unset"));
    }
};

VK7_TEST(tst_DbSchema)
#include "tst_dbschema.moc"
