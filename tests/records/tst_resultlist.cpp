#include "languagescope.h"
#include "screenshot.h"
#include "simthread.h"
#include "temproot.h"
#include "testmain.h"
#include "usbdiskmodel.h"

#include "data/bulkrecordreader.h"
#include "data/globalvariable.h"
#include "data/sqliteinterface.h"
#include "device/usbctl.h"
#include "ui/records/recordnames.h"
#include "ui/records/resulttabledialog.h"
#include "widgets/tvxpushbutton.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableWidget>

namespace {

const QDateTime kAt(QDate(2026, 3, 2), QTime(9, 0));

AnalyzeResult stored(int n, const QString &name = QStringLiteral("Li"), int age = 730)
{
    AnalyzeResult r;
    r.setPanelID(QStringLiteral("1"));
    r.panelLot = QStringLiteral("L%1").arg(n);
    r.panelIndex = n;
    r.setDateTime(kAt.addSecs(60 * n));
    r.patientName = name;
    r.patientId = QStringLiteral("ID%1").arg(n);
    r.patientAge = age;
    r.patientSex = QStringLiteral("male");
    QVector<TestDB> items(1);
    items[0].name = QStringLiteral("ALT");
    items[0].value = 20 + n;
    r.setTestDB(items);
    return r;
}

void store(int count, int valid = 1)
{
    for (int i = 0; i < count; ++i) {
        AnalyzeResult r = stored(i);
        QVERIFY(SqliteInterface::Instance()->insertChkResultData(&r, valid));
    }
}

QString cell(const ResultTableDialog &list, int row, int column)
{
    const QTableWidgetItem *item = list.table()->item(row, column);
    return item ? item->text() : QString();
}

// Runs the list's search the way the query form does, without a modal run.
struct List
{
    explicit List(int type, const DbCondition &where = DbCondition())
        : dialog(where, type)
    {
        dialog.setMessageBox([this](const QString &text, int) {
            boxes << text;
            return 1;
        });
        dialog.setOpener([this](ResultTableDialog::Opened what, const QString &code, int index) {
            opened << QStringLiteral("%1:%2:%3").arg(int(what)).arg(code).arg(index);
        });
        QObject::connect(&dialog, &ResultTableDialog::displayResultDialog,
                         [this] { shown = true; });
        dialog.querysearchResult();
        dialog.show();
        dialog.repaint();
    }
    ResultTableDialog dialog;
    QStringList boxes;
    QStringList opened;
    bool shown = false;
};

// A result database as another instrument writes it, without the later columns.
// A row of such a database: panel id, check time and age as the file holds them.
struct ForeignRow
{
    QVariant panel;
    QString time;
    QString name;
    QVariant age;
};

bool writeForeignDatabase(const QString &file, const QByteArray &blob,
                          const QList<ForeignRow> &more = {})
{
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "foreign");
        db.setDatabaseName(file);
        if (db.open()) {
            QSqlQuery q(db);
            ok = q.exec("create table PanelChkResult(panelid int,panellot char(6),panelindex "
                        "int,chkdatetime datetime,versionsoft varchar(5),errcode int,name "
                        "varchar(20),id varchar(20),age int,sex varchar(10),division "
                        "varchar(40),office varchar(40),sampletype varchar(10),result "
                        "blob,versionh747 varchar(5),versionfpga varchar(5),valid int)");
            for (int i = 0; ok && i < 2; ++i) {
                q.prepare("insert into PanelChkResult (panelid,panellot,panelindex,chkdatetime,"
                          "name,age,result,valid) values(3,'U1',?,?,?,365,?,1)");
                q.addBindValue(i);
                q.addBindValue(QStringLiteral("2026-03-0%1T10:00:00").arg(i + 1));
                q.addBindValue(i == 0 ? QStringLiteral("Good") : QStringLiteral("Crafted"));
                QVector<TestDB> items(1);
                items[0].name = "GLU";
                q.addBindValue(i == 0 ? TestDB::toBlob(items) : blob);
                ok = q.exec();
            }
            QVector<TestDB> items(1);
            items[0].name = "GLU";
            for (const ForeignRow &row : more) {
                q.prepare("insert into PanelChkResult (panelid,panellot,panelindex,chkdatetime,"
                          "name,age,result,valid) values(?,'U2',1,?,?,?,?,1)");
                q.addBindValue(row.panel);
                q.addBindValue(row.time);
                q.addBindValue(row.name);
                q.addBindValue(row.age);
                q.addBindValue(TestDB::toBlob(items));
                ok = ok && q.exec();
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase("foreign");
    return ok;
}

} // namespace

class tst_ResultList : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_start = GlobalVariable::gs_starupType;
        GlobalVariable::gs_starupType = 0;
    }
    void cleanup() { GlobalVariable::gs_starupType = m_start; }

    void pagingOfTenAndEleven_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("10") << 10;
        QTest::newRow("11") << 11;
        QTest::newRow("25") << 25;
    }
    void pagingOfTenAndEleven()
    {
        QFETCH(int, count);
        TempRoot root;
        store(count);
        List list(1);
        QVERIFY(list.shown);
        TVXPushButton *previous = list.dialog.button("previouspage");
        TVXPushButton *next = list.dialog.button("nextpage");
        QCOMPARE(previous->isVisible(), count > 10);
        QCOMPARE(next->isVisible(), count > 10);
        // Newest first.
        QCOMPARE(cell(list.dialog, 0, 4), QStringLiteral("ID%1").arg(count - 1));
        if (count <= 10)
            return;
        QVERIFY(!previous->isEnabled());
        QVERIFY(next->isEnabled());
        const int pages = (count + 9) / 10;
        for (int p = 1; p < pages + 2; ++p)
            list.dialog.pageDown(); // beyond the last page: nothing changes
        list.dialog.repaint();
        QCOMPARE(list.dialog.page(), pages);
        QVERIFY(previous->isEnabled());
        QVERIFY(!next->isEnabled());
        const int onLast = count - (pages - 1) * 10;
        QCOMPARE(cell(list.dialog, onLast - 1, 4), QStringLiteral("ID0"));
        QCOMPARE(cell(list.dialog, onLast, 0), QStringLiteral(" "));
        // A blank row opens nothing; the upload chooser gets every record.
        list.dialog.table()->setCurrentCell(onLast, 0);
        list.dialog.displayAnalyzeResult();
        QVERIFY(list.opened.isEmpty());
        QCOMPARE(list.dialog.allRecords().size(), count);
        list.dialog.pageUp();
        QCOMPARE(list.dialog.page(), pages - 1);
        if (count == 11)
            VK7_LOOK(&list.dialog, "resultlist-11");
    }

    void emptyListShowsMessage()
    {
        TempRoot root;
        List list(1);
        QVERIFY(!list.shown);
        QCOMPARE(list.boxes, QStringList {QStringLiteral("没有相关记录！")});
    }

    void ageAndNameTexts_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("text");
        QTest::newRow("not given") << -1 << "";
        QTest::newRow("0") << 0 << "0 岁";
        QTest::newRow("730") << 730 << "2 岁";
        QTest::newRow("60") << 60 << "2 月";
        QTest::newRow("45") << 45 << "45 天";
        QTest::newRow("390") << 390 << "13 月";
    }
    void ageAndNameTexts()
    {
        QFETCH(int, days);
        QTEST(RecordNames::ageText(days, "ResultTableDialog"), "text");
    }

    void panelNamesAndSex()
    {
        ResultTableDialog list(DbCondition(), 1);
        QVERIFY(!list.projectnameChange(1).isEmpty());
        QCOMPARE(list.projectnameChange(12345), QString());
        QCOMPARE(list.projectnameChange(QStringLiteral("nothing")), QString());
        QCOMPARE(list.sexnameChange("male"), QStringLiteral("男"));
        QCOMPARE(list.sexnameChange("other"), QStringLiteral("other"));
    }

    // Only rows with one of the six listed fault bits and a result are listed;
    // each is shown as an error and opens as a failed check.
    void errorListFaultBits()
    {
        TempRoot root;
        const quint32 listed[] = {0x20, 0x20000, 0x40, 0x40000, 0x4000, 0x20000000};
        int n = 0;
        for (quint32 bits : listed) {
            AnalyzeResult r = stored(n++);
            r.panelErrcode = int(bits);
            QVERIFY(SqliteInterface::Instance()->insertChkErrData(&r));
        }
        AnalyzeResult other = stored(n++);
        other.panelErrcode = 0x100000;
        QVERIFY(SqliteInterface::Instance()->insertChkErrData(&other));
        List list(2);
        QCOMPARE(list.dialog.records().size(), 6);
        QVERIFY(!list.dialog.button("pushButton_upload")->isVisible());
        for (int row = 0; row < 6; ++row)
            QCOMPARE(cell(list.dialog, row, 7), QStringLiteral("error"));
        list.dialog.table()->setCurrentCell(0, 0);
        list.dialog.displayAnalyzeResult();
        QCOMPARE(list.opened, QStringList {"2::0"});
    }

    void factoryRowsFirstInEngineeringStart()
    {
        TempRoot root;
        store(2);
        AnalyzeResult fac = stored(50, "Factory");
        fac.setDateTime(kAt.addDays(-10));
        QVERIFY(SqliteInterface::Instance()->insertChkResultData_Fac(&fac));
        GlobalVariable::gs_starupType = 1;
        List list(1);
        QCOMPARE(list.dialog.records().size(), 3);
        QCOMPARE(cell(list.dialog, 0, 0), QStringLiteral("Factory"));
        GlobalVariable::gs_starupType = 0;
        List ordinary(1);
        QCOMPARE(ordinary.dialog.records().size(), 2);
    }

    void stateDecidesWhatOpens()
    {
        TempRoot root;
        AnalyzeResult failed = stored(1);
        failed.panelErrcode = 0x4000000; // only the code this list adds
        QVERIFY(SqliteInterface::Instance()->insertChkResultData(&failed, 2));
        AnalyzeResult cancelled = stored(2);
        QVERIFY(SqliteInterface::Instance()->insertChkResultData(&cancelled, 3));
        AnalyzeResult done = stored(3);
        QVERIFY(SqliteInterface::Instance()->insertChkResultData(&done, 1));
        List list(1);
        QStringList states;
        for (int row = 0; row < 3; ++row) {
            states << cell(list.dialog, row, 7);
            list.dialog.table()->setCurrentCell(row, 0);
            list.dialog.displayAnalyzeResult();
        }
        QCOMPARE(states, (QStringList {"pass", "error", "error"}));
        QCOMPARE(list.opened, (QStringList {"2::0", "1::1", "0:0239:2"}));
        QCOMPARE(RecordNames::faultCode(0x20 | 0x4000000), QStringLiteral("0210"));
        QCOMPARE(RecordNames::faultCode(0), QString());
    }

    // The lot line's two stamps come back with the stored check, so that the
    // report view and its reprint show the line the result screen showed.
    void storedStampsComeBack()
    {
        TempRoot root;
        AnalyzeResult r = stored(1);
        r.curveStamp = 1797000000;
        r.lastCalibrateTime = 1797117760;
        QVERIFY(SqliteInterface::Instance()->insertChkResultData(&r, 1));
        QVector<AnalyzeResult> checks, qc, failed;
        BulkRecordReader::GetAll(checks, qc, failed);
        QCOMPARE(checks.size(), 1);
        QCOMPARE(checks.first().curveStamp, 1797000000u);
        QCOMPARE(checks.first().lastCalibrateTime, 1797117760u);
    }

    // A quote in a condition value is a value: it finds that name only.
    void quotedNameFindsOnlyItself()
    {
        TempRoot root;
        store(3);
        AnalyzeResult odd = stored(9, QStringLiteral("x' or '1'='1"));
        QVERIFY(SqliteInterface::Instance()->insertChkResultData(&odd, 1));
        List list(1, DbCondition().equal("name", QStringLiteral("x' or '1'='1")));
        QCOMPARE(list.dialog.records().size(), 1);
        QCOMPARE(cell(list.dialog, 0, 0), QStringLiteral("x' or '1'='1"));
    }

    // Another instrument's database on a USB disk: read from a fresh working
    // copy, read-only, damaged blobs refused, never offered for upload.
    void usbDiskDatabase()
    {
        TempRoot root;
        SimThread sim; // after the root: the disk goes before it
        store(4);
        auto *disk = new UsbDiskModel;
        QVERIFY(sim.add(disk, {{"present", true}, {"name", "sdb1"}}));
        QTRY_COMPARE(USBCtl::Instance()->USBname(), QStringLiteral("/media/sdb1/"));
        const QString onDisk = root.path("/media/sdb1/database_vk.db3");
        QVERIFY(writeForeignDatabase(onDisk, QByteArray("\xff\xff\xff\x7f garbage")));
        const QByteArray original = root.readFile("/media/sdb1/database_vk.db3");
        // A stale working copy from an earlier run is replaced, not read.
        QVERIFY(root.writeFile(ResultTableDialog::workingCopyPath(), QByteArray("stale")));

        List list(1, DbCondition().window("analyzeDate", QDate(2026, 3, 1), QDate(2026, 3, 3)));
        QVERIFY(list.dialog.fromUsbDisk());
        QCOMPARE(list.dialog.records().size(), 1);
        QCOMPARE(cell(list.dialog, 0, 0), QStringLiteral("Good"));
        QVERIFY(list.dialog.records().first().discType.startsWith(QStringLiteral("USB-")));
        QVERIFY(!list.dialog.button("pushButton_upload")->isVisible());
        QVERIFY(!QFile::exists(ResultTableDialog::workingCopyPath()));
        QCOMPARE(root.readFile("/media/sdb1/database_vk.db3"), original);
    }

    // Rows of a foreign database whose keys cannot be a stored check are
    // refused as damaged blobs are; each beside an accepted neighbour.
    void usbDiskRowsWithDamagedKeysAreRefused()
    {
        TempRoot root;
        SimThread sim;
        auto *disk = new UsbDiskModel;
        QVERIFY(sim.add(disk, {{"present", true}, {"name", "sdb1"}}));
        QTRY_COMPARE(USBCtl::Instance()->USBname(), QStringLiteral("/media/sdb1/"));
        const QString t = QStringLiteral("2026-02-1%1T10:00:00");
        QVERIFY(writeForeignDatabase(
                root.path("/media/sdb1/database_vk.db3"), QByteArray("\xff\xff\xff\x7f"),
                {{4, t.arg(1), "Time taken", 365},
                 {4, QStringLiteral("yesterday"), "No time", 365},
                 {QStringLiteral("12"), t.arg(2), "Panel text taken", 365},
                 {QStringLiteral("x3"), t.arg(3), "Panel no number", 365},
                 {4, t.arg(4), "Age none taken", -1},
                 {4, t.arg(5), "Age -7", -7},
                 {4, t.arg(6), "Age 150 years taken", AnalyzeResult::kMaxAgeDays},
                 {4, t.arg(7), "Age beyond", AnalyzeResult::kMaxAgeDays + 1}}));
        List list(1, DbCondition());
        QVERIFY(list.dialog.fromUsbDisk());
        QStringList names;
        for (const AnalyzeResult &r : list.dialog.records())
            names << r.patientName;
        names.sort();
        QCOMPARE(names,
                 (QStringList {"Age 150 years taken", "Age none taken", "Good", "Panel text taken",
                               "Time taken"}));
    }

private:
    int m_start = 0;
};

VK7_TEST(tst_ResultList)
#include "tst_resultlist.moc"
