/*
 * Qt Test cases for SqliteInterface, SqliteSession and BulkRecordReader, each run after creating a
 * TempRoot. Rows go in through the interface's insert, create and update calls. They are then read
 * back both through the interface's own queries and through DbFixture's separate connection, which
 * also plants nulls, marks and triggers that the interface itself would not write. The cases cover
 * literal text handling, the cloud and result-screen state columns, look-ups, QC storage, accounts
 * and settings, all-or-nothing transactions, two writing threads, and bulk and paged reads.
 */
#include "dbfixture.h"
#include "temproot.h"
#include "testmain.h"

#include "data/bulkrecordreader.h"
#include "data/globalvariable.h"
#include "data/sqliteinterface.h"
#include "data/sqlitesession.h"

#include <QMap>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <atomic>
#include <thread>
#include <tuple>

using namespace DbFixture;

namespace {
// This is the instant every sample check is stored at. Other instants are derived from it with
// addSecs or addMonths, so time-based matches in the update calls line up with stored rows.
const QDateTime kAt(QDate(2024, 3, 1), QTime(9, 30, 0));

// Seconds the cloud carries for a stored local time.
int cloudSeconds(const QDateTime &local)
{
    // The result is the epoch seconds minus 28800. For example, a stored time whose
    // toSecsSinceEpoch is S is passed as S - 28800, and the cast truncates to int.
    return int(local.toSecsSinceEpoch() - 8 * 3600);
}

// Each QC row belongs to lot QC-1 and type GanGong on kAt's date. Only the time, name, disc type
// and value vary.
QualityControlResult qcRow(const QString &name, const QString &disc, const QTime &t, double v = 1)
{
    QualityControlResult q;
    q.name = name;
    q.lot = "QC-1";
    q.result = v;
    q.analyzeType = "GanGong";
    q.analyzeDate = kAt.date();
    q.analyzeTime = t;
    q.unit = "U/L";
    q.discType = disc;
    return q;
}

PanelLotIndex panel(int id, const QString &lot, int index)
{
    PanelLotIndex p;
    p.panelid = id;
    p.panellot = lot;
    p.panelindex = index;
    return p;
}
} // namespace

class tst_DbRecords : public QObject
{
    Q_OBJECT

private slots:
    // Each string pairs an SQL or formatting character with a case: a quote, an always-true
    // clause, QString arg placeholders, LIKE wildcards, and a statement end followed by a comment.
    // Every one must be stored and matched as plain text.
    void hostileTextsRoundTripAndAlterNothingElse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("quote") << "O'Brien";
        QTest::newRow("injection") << "x' OR '1'='1";
        QTest::newRow("placeholder") << "%1 %2";
        QTest::newRow("percent and underscore") << "10%_a";
        QTest::newRow("statement end") << "a'); delete from Table_User; --";
    }
    void hostileTextsRoundTripAndAlterNothingElse()
    {
        QFETCH(QString, text);
        TempRoot root;
        SqliteInterface *db = SqliteInterface::Instance();

        // A second row at another panel and time lets the later steps show that an update by text
        // touched only the matching row.
        AnalyzeResult other = check(1, "230001", 1, kAt.addSecs(-60));
        QVERIFY(db->insertChkResultData(&other, 1));
        AnalyzeResult r = check(5, text, 17, kAt);
        r.patientName = text;
        r.patientId = text;
        r.summary = text;
        QVERIFY(db->insertChkResultData(&r, 1));
        // Only the row carrying the text matches. The second next() returning false proves that
        // the other row stayed out.
        QSqlQuery q = db->queryPatientData_new(DbCondition().equal("name", text).equal("id", text),
                                               false);
        QVERIFY(q.next());
        QCOMPARE(q.value(1).toString(), text);
        QCOMPARE(q.value(6).toString(), text);
        QCOMPARE(q.value(22).toString(), text);
        QVERIFY(!q.next());

        // A patient edit from the PC link carrying the text.
        QVERIFY(db->updatePatientData(text, "P2", "041", text, text, text, cloudSeconds(kAt)));
        // The edit stores the text in name and office and raises patientupdate to 1 on the
        // matching row only.
        QCOMPARE(rows("select name, office, patientupdate from PanelChkResult where panelid=5")
                         .first(),
                 QVariantList({text, text, 1}));
        QCOMPARE(rows("select name from PanelChkResult where panelid=1").first().first().toString(),
                 QStringLiteral("Zhang San"));

        // The lot pattern matches literally.
        QVERIFY(db->isPanelLotIndexDuplicate(panel(5, text, 17)));
        // Appending x makes the lot differ, so it is no duplicate. This shows that % or _ inside
        // the lot are not treated as wildcards.
        QVERIFY(!db->isPanelLotIndexDuplicate(panel(5, text + "x", 17)));

        // Accounts: a hostile name removes at most itself.
        for (const QString &name : {QStringLiteral("alice"), QStringLiteral("bob")}) {
            Struct_UserInfo u;
            u.name = name;
            u.password = "pw";
            QVERIFY(db->AddUserInfo(u));
        }
        Struct_UserInfo hostile;
        hostile.name = text;
        hostile.password = text;
        // Deleting an account that does not exist still returns true, and the count check shows it
        // removed nobody.
        QVERIFY(db->DeleteUserInfo(hostile));
        QCOMPARE(db->GetAllUserInfo().size(), 2);
        QVERIFY(db->AddUserInfo(hostile));
        QCOMPARE(db->CheckUserPassword(text, text), SqliteInterface::LoginOk);
        QVERIFY(db->DeleteUserInfo(hostile));
        QCOMPARE(db->GetAllUserInfo().size(), 2);

        CriticalValueInfo c;
        c.testName = text;
        c.leftValue = text;
        QVERIFY(db->updateCriticalValue({c}));
        CriticalValueInfo back;
        QVERIFY(db->getCriticalValueByName(text, back));
        QCOMPARE(back.leftValue, text);
        // updateCriticalValue leaves exactly the given list, so after writing one item the table
        // holds one row.
        QCOMPARE(count("Table_CriticalValue"), 1);
    }

    void checkFlagsFollowTheCloudAndTheResultScreen()
    {
        TempRoot root;
        SqliteInterface *db = SqliteInterface::Instance();
        AnalyzeResult r = check(5, "230359", 17, kAt);
        // Storing the check must run no sync command.
        QVERIFY(db->insertChkResultData(&r, 2));
        QCOMPARE(syncCommands(), 0);
        QVERIFY(!db->insertChkResultData(&r, 2)); // same keys and time: not stored twice
        // The time is kept as ISO text with seconds, the software version as text, and the curve
        // stamp as a 64-bit integer.
        QCOMPARE(rows("select chkdatetime, versionsoft, curvestamp from PanelChkResult").first(),
                 QVariantList({"2024-03-01T09:30:00", "7", 4000000000LL}));

        db->updateResultState(kAt);
        // After updateResultState at the stored time, the row reads valid 1 and netupdate 2.
        QCOMPARE(rows("select valid, netupdate from PanelChkResult").first(), QVariantList({1, 2}));

        db->updateChkResultState(cloudSeconds(kAt), 5, "230360", 17); // other lot
        // A lot that differs matches no row, so netupdate keeps its value of 2.
        QCOMPARE(rows("select netupdate from PanelChkResult").first().first().toInt(), 2);
        db->updateChkErrState(cloudSeconds(kAt), 5, "230359", 17); // falls through to results
        QCOMPARE(rows("select netupdate from PanelChkResult").first().first().toInt(), 1);

        // An unchanged patient (age with leading zeros) is no edit.
        QVERIFY(!db->updatePatientData("Zhang San", "ID1", "040", "M", "", "", cloudSeconds(kAt)));
        QCOMPARE(rows("select patientupdate from PanelChkResult").first().first().toInt(), 0);
        // A time one second off matches no row, so even a changed name is no edit.
        QVERIFY(!db->updatePatientData("X", "ID1", "40", "M", "", "", cloudSeconds(kAt) + 1));
        QVERIFY(db->updatePatientData("Wang Wu", "ID1", "40", "M", "", "", cloudSeconds(kAt)));
        // updateState moves the edited row's patientupdate from 1 to 2.
        db->updateState(cloudSeconds(kAt));
        QCOMPARE(rows("select patientupdate from PanelChkResult").first().first().toInt(), 2);

        // Two faults in one second are both kept; the oldest unacknowledged comes first.
        QVERIFY(db->insertMachineErrData(ErrData {0x101, "first"}));
        QVERIFY(db->insertMachineErrData(ErrData {0x102, "second"}));
        QSqlQuery faults = db->queryMachineErrData();
        QVERIFY(faults.next());
        QCOMPARE(faults.value(2).toString(), QStringLiteral("first"));
        const QDateTime firstAt = QDateTime::fromString(faults.value(0).toString(), Qt::ISODate);
        QVERIFY(faults.next());
        QCOMPARE(faults.value(2).toString(), QStringLiteral("second"));
        // The reading query is released before the write, so no select statement is still active
        // while updateErrState runs.
        faults = QSqlQuery();
        // Acknowledging the first fault by its stored time leaves only code 0x102 unacknowledged.
        db->updateErrState(cloudSeconds(firstAt));
        faults = db->queryMachineErrData();
        QVERIFY(faults.next());
        QCOMPARE(faults.value(1).toInt(), 0x102);
        QVERIFY(!faults.next());
        faults = QSqlQuery();

        // The records screen's month window, given on the QC column name.
        AnalyzeResult april = check(5, "230359", 18, kAt.addMonths(1));
        // The second check lies one month later. The half-open month window returns only the first
        // check, panel index 17, in column 2.
        QVERIFY(db->insertChkResultData(&april, 1));
        QSqlQuery march = db->queryPatientData_new(
                DbCondition().window("analyzeDate", QDate(2024, 3, 1), QDate(2024, 4, 1)), false);
        QVERIFY(march.next());
        QCOMPARE(march.value(2).toInt(), 17);
        QVERIFY(!march.next());
    }

    void lookUpsOverStoredChecks()
    {
        TempRoot root;
        SqliteInterface *db = SqliteInterface::Instance();
        const QStringList ids = {"ID3", "ID12", "AB7"};
        // Patient IDs ID3, ID12 and AB7 are stored on kAt's day, each one second apart.
        for (int n = 0; n < ids.size(); ++n) {
            AnalyzeResult r = check(5, "230359", n + 1, kAt.addSecs(n));
            r.patientId = ids.at(n);
            QVERIFY(db->insertChkResultData(&r, 1));
        }
        // This check falls at the last second of the following day. It carries ID40 and three
        // items stored with their default values.
        AnalyzeResult late = check(5, "230359", 9, QDateTime(QDate(2024, 3, 2), QTime(23, 59, 59)));
        late.patientId = "ID40";
        QVector<TestDB> more(3);
        more[0].name = "GLO";
        more[1].name = "IBIL";
        more[2].name = "GLU";
        late.setTestDB(more);
        QVERIFY(db->insertChkResultData(&late, 1));
        // The next ID is one past the highest numeric ID of that day: 12 beats 3 numerically
        // although "ID3" sorts after "ID12", AB7 is not counted, and the result is ID13.
        QCOMPARE(db->getPatientID(kAt), QStringLiteral("ID13"));
        // A day with no checks starts again at ID1.
        QCOMPARE(db->getPatientID(QDateTime(QDate(2024, 3, 3), QTime())), QStringLiteral("ID1"));
        // Midnight of the following day picks up ID40 from that day's only check, giving ID41.
        QCOMPARE(db->getPatientID(QDateTime(QDate(2024, 3, 2), QTime())), QStringLiteral("ID41"));

        QVERIFY(db->isPanelLotIndexDuplicate(panel(5, "230359", 1)));
        QVERIFY(!db->isPanelLotIndexDuplicate(panel(5, "230359", 18)));
        AnalyzeResult qc = check(123, "230400", 1, kAt);
        qc.qualityControlDB = {qcRow("ALT", "VK7001-7-0105-0301-123-230400-2", kAt.time()),
                               qcRow("AST", "VK7001-7-0105-0301-06-230400-2", kAt.time())};
        // Only the QC rows are stored here, not the check itself.
        QVERIFY(db->createQualityControlData(&qc));
        // The panels written in the disc types, 123 and 06, report index 2 as taken through the QC
        // rows alone.
        QVERIFY(db->isPanelLotIndexDuplicate(panel(123, "230400", 2)));
        QVERIFY(db->isPanelLotIndexDuplicate(panel(6, "230400", 2)));
        // The lots containing _ and % are matched literally and find nothing.
        QVERIFY(!db->isPanelLotIndexDuplicate(panel(6, "2304_0", 2)));
        QVERIFY(!db->isPanelLotIndexDuplicate(panel(6, "%", 2)));

        const DbCondition all
                = DbCondition().window("chkdatetime", QDate(2024, 1, 1), QDate(2025, 1, 1));
        QVector<QString> names;
        db->getTestName(all, names);
        // The expected names hold ALT, AST and GLU only, without GLO or IBIL.
        QCOMPARE(names, QVector<QString>({"ALT", "AST", "GLU"}));
        QStringList lots;
        // With an empty condition, getLot returns no lots at all.
        db->getLot(DbCondition(), lots);
        QVERIFY(lots.isEmpty());
        db->getLot(DbCondition(all).equal("panelid", 5), lots);
        QCOMPARE(lots, QStringList({"230359"}));
        QVector<int> panels;
        db->getChktype(all, panels);
        QCOMPARE(panels, QVector<int>({5}));
        db->getChktype(DbCondition().equal("panelid or 1=1 --", 5), panels);
        QVERIFY(panels.isEmpty()); // a column that is no plain name matches nothing
    }

    void qcRowsAreStoredAsTextAndReadBackByStep()
    {
        TempRoot root;
        SqliteInterface *db = SqliteInterface::Instance();
        AnalyzeResult r = check(1, "230001", 1, kAt);
        // A result with no QC entries stores nothing and still reports success.
        QVERIFY(db->createQualityControlData(&r)); // no entries: nothing to store
        r.qualityControlDB = {qcRow("ALT", "D-01-230001-1", QTime(9, 30), 12.3456789),
                              qcRow("AST", "D-01-230001-1", QTime(9, 30), 0.00001),
                              qcRow("GLU", "D-01-230001-1", QTime(10, 0), 0.1)};
        // A lower-case lot is kept as a lot of its own.
        r.qualityControlDB[2].lot = "qc-1";
        QVERIFY(db->createQualityControlData(&r));
        // Results are stored as text with six significant digits. For example, 12.3456789 becomes
        // "12.3457" and 0.00001 becomes "1e-05".
        QCOMPARE(rows("select result from QualityControlResult"),
                 QList<QVariantList>({{"12.3457"}, {"1e-05"}, {"0.1"}}));

        QVector<QualityControlResult> out;
        db->getQCResult(DbCondition(), out);
        QCOMPARE(out.size(), 3);
        // The value is read back from that text, so only the rounded 12.3457 returns.
        QCOMPARE(out[0].result, 12.3457);
        // Each QC row carries the owning check's curve stamp.
        QCOMPARE(out[0].curvestamp, 4000000000u);
        QList<QTime> times;
        db->getQCTime(DbCondition().equal("analyzeDate", kAt.date()), times);
        // The two rows at 9:30 give one time, so the times come back distinct.
        QCOMPARE(times, QList<QTime>({QTime(9, 30), QTime(10, 0)}));
        QStringList lots;
        db->getQCLot(DbCondition().equal("analyzeType", "GanGong"), lots);
        // The lots "QC-1" and "qc-1" stay separate, so lots are compared case-sensitively.
        QCOMPARE(lots, QStringList({"QC-1", "qc-1"}));
        db->getQCChktype(DbCondition(), lots);
        QCOMPARE(lots, QStringList({"GanGong"}));

        // Only the two rows at 9:30 with this disc type get netupdate 1. The row at 10:00 keeps 0.
        db->updateQCState(cloudSeconds(QDateTime(kAt.date(), QTime(9, 30))), "D-01-230001-1");
        QCOMPARE(rows("select netupdate from QualityControlResult"),
                 QList<QVariantList>({{1}, {1}, {0}}));
    }

    void accountsSettingsAndCriticalValues()
    {
        TempRoot root;
        SqliteInterface *db = SqliteInterface::Instance();
        // With no setting of type 0 stored, the open flag reads false.
        QVERIFY(!db->GetIsOpenInfo());
        Struct_Setting on;
        on.settingType = 0;
        on.settingValue = 1;
        QVERIFY(db->InsertSettingInfo(on));
        QVERIFY(db->GetIsOpenInfo());
        on.settingValue = 0;
        QVERIFY(db->ModifyIsOpenInfo(on));
        QVERIFY(!db->GetIsOpenInfo());

        Struct_Setting privacy;
        privacy.settingType = 1;
        privacy.settingValue = 1;
        QVERIFY(db->InsertSettingInfo(privacy));
        Struct_Setting stored;
        stored.settingType = 1;
        QVERIFY(db->GetSettingInfo(stored));
        privacy.createTime = QDateTime(QDate(2020, 1, 1), QTime(8, 0));
        privacy.settingValue = 0;
        // Inserting an existing type replaces its row. The one row left shows the new value and
        // the given createTime written as "yyyy-MM-dd HH:mm:ss".
        QVERIFY(db->InsertSettingInfo(privacy));
        QCOMPARE(rows("select settingValue, createTime from Table_Setting where settingType=1"),
                 QList<QVariantList>({{0, "2020-01-01 08:00:00"}}));

        Struct_UserInfo admin;
        admin.name = "admin";
        admin.password = "";
        admin.authority = Authority_Admin;
        QVERIFY(db->AddUserInfo(admin));
        // An empty entry is never taken, even for an account stored without a password.
        QCOMPARE(db->CheckUserPassword("admin", ""), SqliteInterface::LoginRefused);
        QCOMPARE(db->CheckUserPassword("admin", "x"), SqliteInterface::LoginRefused);
        QCOMPARE(db->CheckUserPassword("nobody", ""), SqliteInterface::LoginRefused);
        Struct_UserInfo read;
        QVERIFY(db->GetUserInfoByUserName("admin", read));
        QVERIFY(read.password.isEmpty());
        read.authority = Authority_User; // a change that leaves the password alone
        QVERIFY(db->ModifyUserInfo(read));
        // No stored form, however it was written, lets an empty entry in.
        QCOMPARE(db->CheckUserPassword("admin", ""), SqliteInterface::LoginRefused);
        read.password = "new pass";
        QVERIFY(db->ModifyUserInfo(read));
        // Passing a struct fills it from the account on a successful login, so the authority
        // changed above shows up.
        QCOMPARE(db->CheckUserPassword("admin", "new pass", &read), SqliteInterface::LoginOk);
        QCOMPARE(read.authority, Authority_User);

        CriticalValueInfo k;
        k.testName = "K+";
        k.leftValue = "3";
        CriticalValueInfo k2 = k;
        k2.leftValue = "9";
        QVERIFY(db->updateCriticalValue({k, k2})); // the first of two records of an item wins
        QVector<CriticalValueInfo> all;
        QVERIFY(db->getAllCriticalValue(all));
        QCOMPARE(all.size(), 1);
        QCOMPARE(all[0].leftValue, QStringLiteral("3"));
        // The critical value was written without a creation time and reads back invalid.
        QVERIFY(!all[0].createTime.isValid());
        CriticalValueInfo none;
        // An unknown name still returns true, leaving the struct's test name empty.
        QVERIFY(db->getCriticalValueByName("NA", none));
        QVERIFY(none.testName.isEmpty());
    }

    // A table whose child rows check their parent only at commit, so that a
    // commit can be refused after every statement went through.
    void transactionKeepsAllOrNothing_data()
    {
        QTest::addColumn<bool>("nested"); // a transaction is already open
        QTest::addColumn<QString>("second"); // the work's second statement
        QTest::addColumn<bool>("workResult");
        QTest::addColumn<bool>("outcome");
        QTest::addColumn<int>("runs");
        QTest::addColumn<int>("kept"); // after the outer transaction, if any, commits
        // A null parent passes the check. Parent 99 does not exist, and because the reference is
        // deferred the insert fails only at commit.
        const QString fine = "insert into child values (2, null)";
        const QString orphan = "insert into child values (2, 99)";
        // Tracing "commit refused": both statements succeed and the work returns true, but the
        // commit fails on the orphan row, so the outcome is false and the child table holds 0
        // rows.
        QTest::newRow("work done") << false << fine << true << true << 1 << 2;
        QTest::newRow("work refused") << false << fine << false << false << 1 << 0;
        QTest::newRow("commit refused") << false << orphan << true << false << 1 << 0;
        // Here an outer transaction is already open, so SqliteSession::transaction cannot begin
        // its own. The work never runs, and only the outer insert remains after the outer commit.
        QTest::newRow("cannot begin") << true << fine << true << false << 0 << 1;
    }
    void transactionKeepsAllOrNothing()
    {
        QFETCH(bool, nested);
        QFETCH(QString, second);
        QFETCH(bool, workResult);
        QFETCH(bool, outcome);
        QFETCH(int, runs);
        QFETCH(int, kept);
        TempRoot root;
        const QString name = QStringLiteral("tst_transaction");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(QStringLiteral("./transaction.db3"));
            QVERIFY(db.open());
            QSqlQuery setup(db);
            // SQLite ignores references unless foreign_keys is turned on for the connection.
            QVERIFY(setup.exec("PRAGMA foreign_keys = ON"));
            QVERIFY(setup.exec("create table parent (id int primary key)"));
            QVERIFY(setup.exec("create table child (id int, parent int references parent (id) "
                               "deferrable initially deferred)"));
            if (nested) {
                QVERIFY(db.transaction());
                QVERIFY(setup.exec("insert into child values (0, null)"));
            }
            int ran = 0;
            auto work = [&](QSqlDatabase &d) {
                ++ran;
                QSqlQuery q(d);
                return q.exec("insert into child values (1, null)") && q.exec(second) && workResult;
            };
            QCOMPARE(SqliteSession::transaction(db, work), outcome);
            QCOMPARE(ran, runs);
            // Left as it was found: no transaction of its own open, the outer one untouched.
            QCOMPARE(db.commit(), nested);
            QVERIFY(setup.exec("select count(*) from child") && setup.next());
            QCOMPARE(setup.value(0).toInt(), kept);
        }
        // The connection is removed only after the block has destroyed its handle.
        QSqlDatabase::removeDatabase(name);
    }

    // Rows written together are stored together or not at all.
    void manyRowWritesAreAllOrNothing()
    {
        TempRoot root;
        SqliteInterface *db = SqliteInterface::Instance();
        // The tables must exist before triggers can be attached to them.
        QVERIFY(db->ensureSchema());
        for (const char *table : {"QualityControlResult", "Table_CriticalValue"}) {
            // Each trigger aborts an insert whose name column is 'BAD'. A table name starting with
            // Q selects "name"; Table_CriticalValue selects "testName".
            QVERIFY(exec(QStringLiteral("create trigger refuse%1 before insert on %1 when "
                                        "new.%2 = 'BAD' begin select raise(abort, 'refused'); end")
                                 .arg(table, table[0] == 'Q' ? "name" : "testName")));
        }
        AnalyzeResult r = check(1, "230001", 1, kAt);
        r.qualityControlDB = {qcRow("ALT", "D-01-230001-1", QTime(9, 30)),
                              qcRow("BAD", "D-01-230001-1", QTime(9, 30))};
        QVERIFY(!db->createQualityControlData(&r));
        QCOMPARE(count("QualityControlResult"), 0);

        const int limits = count("Table_CriticalValue");
        // A new schema already holds critical values, so the restored count can be compared
        // against a non-zero number.
        QVERIFY(limits > 0);
        CriticalValueInfo k;
        k.testName = "K+";
        CriticalValueInfo bad;
        bad.testName = "BAD";
        QVERIFY(!db->updateCriticalValue({k, bad})); // the delete before the inserts is undone too
        QCOMPARE(count("Table_CriticalValue"), limits);
    }

    void twoThreadsWriteAndReadAtOnce()
    {
        TempRoot root;
        SqliteInterface *db = SqliteInterface::Instance();
        QVERIFY(db->ensureSchema());
        // Each thread writes its own panel, 1 or 2, 25 times. The expected final total is
        // therefore 50.
        constexpr int kPerThread = 25;
        // Both threads increment the failure count, so it is atomic.
        std::atomic<int> failures {0};
        auto worker = [&](int panelId) {
            for (int i = 0; i < kPerThread; ++i) {
                AnalyzeResult r = check(panelId, "230359", i, kAt.addSecs(i));
                if (!db->insertChkResultData(&r, 1))
                    ++failures;
                int seen = 0;
                {
                    // The query lives in its own block and is released before the thread's next
                    // insert.
                    QSqlQuery q = db->queryPatientData_new(DbCondition().equal("panelid", panelId),
                                                           false);
                    while (q.next())
                        ++seen;
                }
                // After insert number i+1, the thread's own panel must show exactly i+1 rows, and
                // the key just written must count as a duplicate.
                if (seen != i + 1 || !db->isPanelLotIndexDuplicate(panel(panelId, "230359", i)))
                    ++failures;
            }
        };
        std::thread a(worker, 1);
        std::thread b(worker, 2);
        a.join();
        b.join();
        QCOMPARE(failures.load(), 0);
        QCOMPARE(count("PanelChkResult"), 2 * kPerThread);
    }

    void bulkReadGroupsChecksFailedChecksAndQcRuns()
    {
        TempRoot root;
        SqliteInterface *db = SqliteInterface::Instance();
        QVector<AnalyzeResult> checks, qcRuns, failed;
        BulkRecordReader::GetAll(checks, qcRuns, failed);
        QVERIFY(checks.isEmpty() && qcRuns.isEmpty() && failed.isEmpty());

        AnalyzeResult older = check(3, "230359", 1, kAt);
        AnalyzeResult newer = check(123, "230359", 2, kAt.addSecs(3600));
        QVERIFY(db->insertChkResultData(&older, 1));
        // The newer check is stored with 2 as the second argument, and it reads back with valid 2.
        QVERIFY(db->insertChkResultData(&newer, 2));
        AnalyzeResult err = check(7, "230111", 4, kAt);
        err.summary = "0203";
        QVERIFY(db->insertChkErrData(&err));
        AnalyzeResult qc = check(1, "230001", 1, kAt);
        qc.qualityControlDB = {qcRow("ALT", "B-01-230001-1", QTime(9, 0)),
                               qcRow("AST", "B-01-230001-1", QTime(9, 0)),
                               qcRow("ALT", "A-02-230002-1", QTime(9, 5))};
        qc.qualityControlDB[0].netupdate = 1;
        QVERIFY(db->createQualityControlData(&qc));
        // The send mark for run B's ALT row is set in the table directly.
        QVERIFY(exec("update QualityControlResult set netupdate=1 where name='ALT' and "
                     "discType='B-01-230001-1'"));

        BulkRecordReader::GetAll(checks, qcRuns, failed);
        QCOMPARE(checks.size(), 2);
        QCOMPARE(checks[0].panelID, QStringLiteral("123")); // newest first
        QCOMPARE(checks[0].valid, 2);
        // The fifth dash field of the disc type holds the panel as two digits, "03", unless it is
        // wider, as with "123".
        QCOMPARE(checks[1].discType.split('-').at(4), QStringLiteral("03"));
        QCOMPARE(checks[0].discType.split('-').at(4), QStringLiteral("123"));
        // Read back, so a reprint's lot line is the one the result screen showed.
        QCOMPARE(checks[1].lastCalibrateTime, 1700000000u);
        QCOMPARE(checks[1].getLotNo(), QStringLiteral("0"));
        QCOMPARE(checks[1].testDB.size(), 2);
        QCOMPARE(checks[1].testDB[0].value, 31.5);
        QCOMPARE(checks[1].getDateTime(), kAt);

        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed[0].summary, QStringLiteral("0203"));
        // A failed check comes back without patient details.
        QVERIFY(failed[0].patientName.isEmpty());

        QCOMPARE(qcRuns.size(), 2);
        // QC rows are grouped by disc type into runs. The run at 9:05 comes before the run at
        // 9:00.
        QCOMPARE(qcRuns[0].qualityControlDB.first().discType, QStringLiteral("A-02-230002-1"));
        QCOMPARE(qcRuns[1].qualityControlDB.size(), 2);
        QCOMPARE(qcRuns[1].netupdate, 1); // the first row speaks for the run
    }

    // The upload's walk reads only what it sends, newest first (QC runs by
    // disc type); a null mark or validity (a row older than its column)
    // counts as 0.
    void unsentReadKeepsWhatAnUploadSends()
    {
        TempRoot root;
        SqliteInterface *db = SqliteInterface::Instance();
        // index, send mark, validity; null as an invalid QVariant
        const QList<std::tuple<int, QVariant, QVariant>> rows {
                {1, 0, 0},          {2, 1, 1},          {3, 2, 2},          {4, 0, 3},
                {5, QVariant(), 1}, {6, 0, QVariant()}, {7, 1, QVariant()}, {8, 2, 1}};
        // Each check is stored first, then its mark and validity are overwritten by panel index,
        // so nulls can be planted.
        for (const auto &[index, mark, valid] : rows) {
            AnalyzeResult r = check(5, "230359", index, kAt.addSecs(index * 60));
            QVERIFY(db->insertChkResultData(&r, 1));
            QVERIFY(exec("update PanelChkResult set netupdate = ?, valid = ? where panelindex = ?",
                         {mark, valid, index}));
        }
        for (const auto &[index, mark] :
             QList<std::pair<int, QVariant>> {{11, 0}, {12, 1}, {13, 2}, {14, QVariant()}}) {
            AnalyzeResult r = check(7, "230111", index, kAt.addSecs(index * 60));
            QVERIFY(db->insertChkErrData(&r));
            QVERIFY(exec("update PanelChkErr set netupdate = ? where panelindex = ?",
                         {mark, index}));
        }
        for (const auto &[index, mark] :
             QList<std::pair<int, QVariant>> {{23, 1}, {21, 0}, {22, QVariant()}}) {
            AnalyzeResult run;
            QVector<QualityControlResult> entries(2);
            for (QualityControlResult &e : entries) {
                e.name = QStringLiteral("ALT");
                e.analyzeDate = kAt.date();
                // The runs are created in the order 23, 21, 22, and their times grow with the
                // index. The expected order 21, 22 therefore follows the disc type.
                e.analyzeTime = kAt.time().addSecs(index);
                e.discType = QStringLiteral("A-05-230359-%1").arg(index);
            }
            run.setQualityControlDB(entries);
            QVERIFY(db->createQualityControlData(&run));
            QVERIFY(exec("update QualityControlResult set netupdate = ? where discType = ?",
                         {mark, entries.first().discType}));
        }
        using Unsent = BulkRecordReader::UnsentRecords;
        Unsent walk = Unsent::start();
        QMap<Unsent::Queue, QList<int>> sent;
        // dropFirst removes the record just read, and the walk stops when queue() reports Done.
        for (; walk.queue() != Unsent::Done; walk.dropFirst()) {
            const AnalyzeResult &r = walk.first();
            // The first record read is a check from check(), which carries two items.
            if (sent.isEmpty())
                QCOMPARE(r.testDB.size(), 2);
            if (walk.queue() == Unsent::QcRuns) {
                QCOMPARE(r.qualityControlDB.size(), 2);
                // The last dash field of a run's disc type is the index it was created with.
                sent[Unsent::QcRuns] << r.discType.section(QLatin1Char('-'), -1).toInt();
                continue;
            }
            sent[walk.queue()] << r.panelIndex;
        }
        QCOMPARE(sent.value(Unsent::Checks), (QList<int> {8, 6, 5, 3, 1}));
        QCOMPARE(sent.value(Unsent::FailedChecks), (QList<int> {14, 11}));
        QCOMPARE(sent.value(Unsent::QcRuns), (QList<int> {21, 22}));
    }

    // A page that ends inside one second goes on with the rows of that second
    // it has not read: none repeated, none skipped.
    void pagesWithinOneSecondRepeatAndSkipNone_data()
    {
        QTest::addColumn<bool>("failed");
        QTest::newRow("checks") << false;
        QTest::newRow("failed checks") << true;
    }
    void pagesWithinOneSecondRepeatAndSkipNone()
    {
        QFETCH(bool, failed);
        TempRoot root;
        SqliteInterface *db = SqliteInterface::Instance();
        // All five checks share one second, so ordering by time alone cannot tell them apart.
        for (int index = 1; index <= 5; ++index) {
            AnalyzeResult r = check(5, "230359", index, kAt);
            QVERIFY(failed ? db->insertChkErrData(&r) : db->insertChkResultData(&r, 1));
        }
        using Pager = BulkRecordReader::CheckPager;
        Pager pager(DbCondition(), QString(),
                    failed ? Pager::Table::FailedChecks : Pager::Table::Checks);
        QList<int> read;
        // The page cap ends the loop even if atEnd never turns true. Five rows in pages of 2 need
        // three pages.
        for (int pages = 0; !pager.atEnd() && pages < 5; ++pages) {
            for (const AnalyzeResult &r : pager.next(2))
                read << r.panelIndex;
        }
        QCOMPARE(read, (QList<int> {5, 4, 3, 2, 1})); // the later stored first
    }
};

VK7_TEST(tst_DbRecords)
#include "tst_dbrecords.moc"
