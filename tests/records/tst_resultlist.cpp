/*
 * Tests the record list dialog, ResultTableDialog, and its helpers against a temporary SQLite
 * database. stored() builds numbered checks a minute apart and store() inserts them. List builds
 * the dialog with message boxes and openers swapped for recorders, runs the search and shows it.
 * The tests cover ten-row paging, upload through UploadSelectDialog, column widths in every
 * language and the age, sex and panel name texts. They also cover the error list's fault bits,
 * factory rows, what each record state opens, stamps read back, quoted condition values and
 * foreign databases on a simulated USB disk. init forces gs_starupType to 0 and cleanup restores
 * it.
 */
#include "languagescope.h"
#include "modalscript.h"
#include "screenshot.h"
#include "simthread.h"
#include "temproot.h"
#include "testmain.h"
#include "usbdiskmodel.h"

#include "data/bulkrecordreader.h"
#include "data/globalvariable.h"
#include "data/panelcatalog.h"
#include "data/sqliteinterface.h"
#include "device/usbctl.h"
#include "input/phoneticcfg.h"
#include "platform/clock.h"
#include "ui/records/querydialog.h"
#include "ui/records/recordnames.h"
#include "ui/records/resulttabledialog.h"
#include "ui/records/uploadselectdialog.h"
#include "widgets/tvxpushbutton.h"
#include "widgets/uistyle.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QScrollBar>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableWidget>

#include <memory>

namespace {

// Base time of stored checks; check n is n minutes later, so a higher n is newer and listed
// earlier.
const QDateTime kAt(QDate(2026, 3, 2), QTime(9, 0));

// n sets the lot L<n>, the index, the patient id ID<n> and an ALT value of 20 + n, so every list
// row can be traced back to its n.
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

// valid goes to the insert unchanged; stateDecidesWhatOpens shows that 1 lists as pass and 2 or 3
// as error.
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
        // Each message box is recorded and answered with 1, so no modal box blocks the test.
        dialog.setMessageBox([this](const QString &text, int) {
            boxes << text;
            return 1;
        });
        // Openings are recorded as what:code:index, so an opening of row 0 with no code reads
        // 2::0.
        dialog.setOpener([this](ResultTableDialog::Opened what, const QString &code, int index) {
            opened << QStringLiteral("%1:%2:%3").arg(int(what)).arg(code).arg(index);
        });
        // shown turns true only when the dialog emits displayResultDialog, which an empty search
        // does not do.
        QObject::connect(&dialog, &ResultTableDialog::displayResultDialog,
                         [this] { shown = true; });
        // The search runs before show, as it does from the query form.
        dialog.querysearchResult();
        dialog.show();
        dialog.repaint();
    }
    ResultTableDialog dialog;
    QStringList boxes;
    QStringList opened;
    bool shown = false;
};

bool execOnDatabase(const QString &sql)
{
    bool ok = false;
    {
        // A separate connection name leaves the application's own connection alone, and the
        // database file is taken relative to the current directory.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "direct");
        db.setDatabaseName("./database.db3");
        ok = db.open() && QSqlQuery(db).exec(sql);
    }
    // db is destroyed with the inner scope first, because QSqlDatabase::removeDatabase expects no
    // live handle to the connection.
    QSqlDatabase::removeDatabase("direct");
    return ok;
}

// Links that note the patient id of each record sent, and how many records
// the chooser held at the most while it sent.
class CountingLinks : public UploadLinks
{
public:
    // Every channel records through note() and reports success; LIS and cloud sends still wait for
    // the signals the test emits.
    bool writeCable(const AnalyzeResult &r) override { return note(r); }
    bool lisConnected() const override { return true; }
    void sendLis(const AnalyzeResult &r) override { note(r); }
    bool cloudReady() const override { return true; }
    void sendCloud(const AnalyzeResult &r) override { note(r); }

    bool note(const AnalyzeResult &r)
    {
        sent << r.patientId;
        // chooser must be set before the first send, since note() reads it each time.
        held = std::max(held, chooser->records().size());
        return true;
    }
    UploadSelectDialog *chooser = nullptr;
    QStringList sent;
    int held = 0;
};

// A result database as another instrument writes it, without the later columns.
// A row of such a database: panel id, check time and age as the file holds them.
struct ForeignRow
{
    // QVariant lets a row bind either an int or a text, so panel ids and ages can be given in
    // forms a stored check cannot have.
    QVariant panel;
    QString time;
    QString name;
    QVariant age;
};

// Writes the older table layout with two fixed rows on consecutive days: index 0, Good, with a
// proper GLU blob, and index 1, Crafted, with the given blob. One row per ForeignRow follows.
// Returns false if any step fails.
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
            // The loop stops at the first failed statement.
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
                // ok stays false after a failure, and later inserts are then skipped.
                ok = ok && q.exec();
            }
            db.close();
        }
    }
    // The connection is removed only after db has gone out of scope.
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
        // Start type 0 is the ordinary start; factoryRowsFirstInEngineeringStart sets 1 itself.
        GlobalVariable::gs_starupType = 0;
    }
    void cleanup() { GlobalVariable::gs_starupType = m_start; }

    void pagingOfTenAndEleven_data()
    {
        QTest::addColumn<int>("count");
        // 10 fits one page, 11 spills one row onto a second, and 25 makes three pages.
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
        // The ceiling of count / 10: 25 gives 3 and 11 gives 2.
        const int pages = (count + 9) / 10;
        // Paging down more times than there are pages must stop at the last one.
        for (int p = 1; p < pages + 2; ++p)
            list.dialog.pageDown(); // beyond the last page: nothing changes
        list.dialog.repaint();
        QCOMPARE(list.dialog.page(), pages);
        QVERIFY(previous->isEnabled());
        QVERIFY(!next->isEnabled());
        // Rows on the last page: 25 - 2 * 10 = 5, so ID0, the oldest, is row 4 and row 5 is blank.
        const int onLast = count - (pages - 1) * 10;
        QCOMPARE(cell(list.dialog, onLast - 1, 4), QStringLiteral("ID0"));
        // A blank row shows a single space in its first column.
        QCOMPARE(cell(list.dialog, onLast, 0), QStringLiteral(" "));
        // A blank row opens nothing.
        list.dialog.table()->setCurrentCell(onLast, 0);
        list.dialog.displayAnalyzeResult();
        QVERIFY(list.opened.isEmpty());
        list.dialog.pageUp();
        QCOMPARE(list.dialog.page(), pages - 1);
        if (count == 11)
            VK7_LOOK(&list.dialog, "resultlist-11");
    }

    // Each channel of the list's upload sends every listed check once, newest
    // first, while the chooser holds no more than a page of them: a check
    // stored meanwhile repeats none, and one without a time still goes last.
    void uploadSendsEveryCheckAPageAtATime_data()
    {
        QTest::addColumn<QString>("channel");
        QTest::newRow("cable") << "cable";
        QTest::newRow("LIS") << "lis";
        QTest::newRow("cloud") << "cloud";
    }
    void uploadSendsEveryCheckAPageAtATime()
    {
        QFETCH(QString, channel);
        TempRoot root;
        GlobalVariable::gs_nettype = 0;
        // Twice the upload page plus 35, so the chooser has to load at least three batches in
        // turn.
        const int count = 2 * ResultTableDialog::kUploadPage + 35;
        store(count);
        // Check 0 loses its time; it must still be sent, and sent last.
        QVERIFY(execOnDatabase(
                "update PanelChkResult set chkdatetime = null where panelindex = 0"));
        List list(1);
        list.dialog.pageDown(); // the operator read on: the list holds 21
        // The list holds only these records, but the upload must still cover all count checks.
        QCOMPARE(list.dialog.records().size(), 2 * ResultTableDialog::kPageRows + 1);

        CountingLinks links;
        std::unique_ptr<UploadSelectDialog> chooser(list.dialog.uploadChooser(&links));
        links.chooser = chooser.get();
        QStringList boxes;
        // Boxes of type 1 are recorded, and every box is answered with 1.
        chooser->setMessageBox([&boxes](const QString &text, int type) {
            if (type == 1) // not the cloud's consent question
                boxes << text;
            return 1;
        });
        QStringList expected;
        // Newest first: ID(count-1) down to ID0, which has no time.
        for (int i = count - 1; i >= 0; --i)
            expected << QStringLiteral("ID%1").arg(i);
        // Acknowledges the pending send, through lisRight for LIS or cloudConfirmed with the first
        // held record's disc type for the cloud. Once half the checks are sent, it stores a later
        // check that must not join them.
        const auto answer = [&] {
            if (links.sent.size() == count / 2) {
                AnalyzeResult later = stored(count + 1);
                QVERIFY(SqliteInterface::Instance()->insertChkResultData(&later, 1));
            }
            if (channel == "lis")
                emit links.lisRight();
            else
                emit links.cloudConfirmed(chooser->records().first().discType);
        };
        // The cable path needs no acknowledgement, so the later check is stored before the upload
        // starts.
        if (channel == "cable") {
            // Stored after the list was read: not one of those listed.
            AnalyzeResult later = stored(count + 1);
            QVERIFY(SqliteInterface::Instance()->insertChkResultData(&later, 1));
            chooser->uploadCOM();
        } else {
            channel == "lis" ? chooser->uploadTcp() : chooser->uploadToServer();
            // Answers at most count + 1 times, stopping as soon as a box arrives.
            for (int n = 0; boxes.isEmpty() && n <= count; ++n)
                answer();
        }
        QCOMPARE(links.sent, expected);
        QCOMPARE(boxes, QStringList {QStringLiteral("上传完成!")});
        // The largest number of records the chooser held during any send.
        QVERIFY2(links.held <= ResultTableDialog::kUploadPage,
                 qPrintable(QStringLiteral("held %1").arg(links.held)));
    }

    // In every language the columns hold what they show: the language's
    // widest panel name uncut, the other columns of known texts and every
    // caption whole, and a long name at least as far as a usual name goes.
    // The list is opened by the query form's button.
    void columnsHoldTheirTexts_data()
    {
        QTest::addColumn<int>("language");
        for (int language = 1; language <= 8; ++language)
            QTest::addRow("%d", language) << language;
    }
    void columnsHoldTheirTexts()
    {
        QFETCH(int, language);
        TempRoot root;
        LanguageScope scope(language);
        // Names are compared at the UI font family, size 10.
        const QFontMetrics metrics(QFont(UiStyle::fontFamily(), 10));
        QString widest;
        AnalyzeResult r = stored(1);
        // Finds the panel whose list name is widest in this language and stores the check under
        // that panel.
        for (const PanelCatalog::Entry &e : PanelCatalog::entries()) {
            const QString name = RecordNames::panelName(e.id, "ResultTableDialog");
            if (metrics.horizontalAdvance(name) > metrics.horizontalAdvance(widest)) {
                widest = name;
                r.setPanelID(QString::number(e.id));
            }
        }
        r.setDateTime(Clock::currentDateTime());
        r.patientSex = QStringLiteral("female");
        r.patientAge = 54749; // five digits of days
        r.patientName = QStringLiteral("Maximilian Mustermann-Schmidt");
        QVERIFY(SqliteInterface::Instance()->insertChkResultData(&r, 1));

        // The name field's keyboard reads its dictionary once.
        QVERIFY(root.writeFile("pinyin/ziku", QByteArray("a啊\r\n")));
        // Created before the form so its dictionary is read from the file just written.
        PhoneticCfg::Instance();
        queryDialog form(1);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QStringList shown, cut;
        // Any modal that is not the list gets tapButton(modal, 0). The list is measured,
        // photographed and closed with its Back button.
        ModalScript script({[&](QWidget *modal) {
            auto *list = qobject_cast<ResultTableDialog *>(modal);
            if (!list) {
                ModalScript::tapButton(modal, 0);
                return;
            }
            QTableWidget *table = list->table();
            QHeaderView *header = table->horizontalHeader();
            // The width the style asks for a text, against the cell's (the
            // grid line already off).
            QStyleOptionViewItem option;
            // A view-item option set up like the table's own cells, so the style measures text as
            // it draws it.
            option.initFrom(table);
            option.widget = table;
            option.font = table->font();
            option.fontMetrics = QFontMetrics(option.font);
            option.features = QStyleOptionViewItem::HasDisplay;
            for (int c = 0; c < table->columnCount(); ++c) {
                shown << table->item(0, c)->text();
                // A header whose size hint exceeds its section is cut, whatever the column.
                if (header->sectionSizeHint(c) > header->sectionSize(c))
                    cut << QStringLiteral("header ") + table->horizontalHeaderItem(c)->text();
                if (c == 4 || c == 5)
                    continue; // free texts: record numbers, offices
                const QModelIndex index = table->model()->index(0, c);
                QString text = table->item(0, c)->text();
                // The width the delegate asks for this cell's text, against the cell's visual
                // rectangle.
                int needs = table->itemDelegate()->sizeHint(option, index).width();
                const QRect has = table->visualRect(index);
                if (c == 0) {
                    // A long name shows at least a usual one whole.
                    text = QStringLiteral("Maximilian Mustermann");
                    option.text = text;
                    // The cell holds the longer name, so the usual name is measured with the style
                    // directly.
                    needs = table->style()
                                    ->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(),
                                                       table)
                                    .width();
                } else if (c == 6 && needs > has.width()) {
                    // A panel name may wrap, as long as every line shows whole.
                    QStyleOptionViewItem wrapped = option;
                    wrapped.features |= QStyleOptionViewItem::WrapText;
                    // Wrapping at the cell's own width makes the height the number of lines the
                    // name needs.
                    wrapped.rect = has;
                    wrapped.text = text;
                    const QSize size = table->style()->sizeFromContents(QStyle::CT_ItemViewItem,
                                                                        &wrapped, QSize(), table);
                    if (size.height() > has.height())
                        cut << QStringLiteral("cell %1 needs height %2, has %3")
                                        .arg(text)
                                        .arg(size.height())
                                        .arg(has.height());
                    // The wrapped width is then held to the cell's width like every other
                    // column's.
                    needs = size.width();
                }
                if (needs > has.width())
                    cut << QStringLiteral("cell %1 needs %2, has %3")
                                    .arg(text)
                                    .arg(needs)
                                    .arg(has.width());
            }
            // A visible horizontal bar means the columns together exceed the table.
            if (table->horizontalScrollBar()->isVisible())
                cut << QStringLiteral("the columns are wider than the table");
            lookAt(list, QStringLiteral("resultlist-columns-%1").arg(language));
            ModalScript::tapButton(list, "pushButton_Back");
        }});
        // The query button opens the list modally, which the script handles.
        windowTap(form.findChild<TVXPushButton *>(QStringLiteral("pushButton_Query")));
        QTRY_VERIFY(script.done());
        // If nothing was measured, the message lists the modals the script saw.
        QVERIFY2(!shown.isEmpty(), qPrintable(script.seen.join(QStringLiteral("; "))));
        // Column 6 shows the widest panel name in full.
        QCOMPARE(shown.value(6), widest);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
    }

    void emptyListShowsMessage()
    {
        TempRoot root;
        List list(1);
        // No records: the dialog reports it in a box instead of displaying itself.
        QVERIFY(!list.shown);
        QCOMPARE(list.boxes, QStringList {QStringLiteral("没有相关记录！")});
    }

    void ageAndNameTexts_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("text");
        // 390 days show as 13 months while 730 show as 2 years; 45 days stay in days while 60
        // become 2 months.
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
        // An id or a text is accepted; an unknown id or a non-numeric text gives an empty name.
        QVERIFY(!list.projectnameChange(1).isEmpty());
        QCOMPARE(list.projectnameChange(12345), QString());
        QCOMPARE(list.projectnameChange(QStringLiteral("nothing")), QString());
        QCOMPARE(list.sexnameChange("male"), QStringLiteral("男"));
        // Unknown sex values pass through unchanged.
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
        // 0x100000 is not one of the six listed bits, so this row is left out.
        other.panelErrcode = 0x100000;
        QVERIFY(SqliteInterface::Instance()->insertChkErrData(&other));
        List list(2);
        QCOMPARE(list.dialog.records().size(), 6);
        // The error list offers no upload.
        QVERIFY(!list.dialog.button("pushButton_upload")->isVisible());
        for (int row = 0; row < 6; ++row)
            QCOMPARE(cell(list.dialog, row, 7), QStringLiteral("error"));
        list.dialog.table()->setCurrentCell(0, 0);
        list.dialog.displayAnalyzeResult();
        // The newest row opens as 2 with no code.
        QCOMPARE(list.opened, QStringList {"2::0"});
    }

    void factoryRowsFirstInEngineeringStart()
    {
        TempRoot root;
        store(2);
        AnalyzeResult fac = stored(50, "Factory");
        // Ten days older than the others, yet listed first at start type 1.
        fac.setDateTime(kAt.addDays(-10));
        QVERIFY(SqliteInterface::Instance()->insertChkResultData_Fac(&fac));
        GlobalVariable::gs_starupType = 1;
        List list(1);
        QCOMPARE(list.dialog.records().size(), 3);
        QCOMPARE(cell(list.dialog, 0, 0), QStringLiteral("Factory"));
        // At start type 0 the factory row is not listed at all.
        GlobalVariable::gs_starupType = 0;
        List ordinary(1);
        QCOMPARE(ordinary.dialog.records().size(), 2);
    }

    void stateDecidesWhatOpens()
    {
        TempRoot root;
        AnalyzeResult failed = stored(1);
        failed.panelErrcode = 0x4000000; // only the code this list adds
        // Stored with valid 2, and with valid 3 below.
        QVERIFY(SqliteInterface::Instance()->insertChkResultData(&failed, 2));
        AnalyzeResult cancelled = stored(2);
        QVERIFY(SqliteInterface::Instance()->insertChkResultData(&cancelled, 3));
        AnalyzeResult done = stored(3);
        QVERIFY(SqliteInterface::Instance()->insertChkResultData(&done, 1));
        List list(1);
        QStringList states;
        // Rows come newest first: done at row 0, cancelled at row 1, failed at row 2.
        for (int row = 0; row < 3; ++row) {
            states << cell(list.dialog, row, 7);
            list.dialog.table()->setCurrentCell(row, 0);
            list.dialog.displayAnalyzeResult();
        }
        QCOMPARE(states, (QStringList {"pass", "error", "error"}));
        // Each state opens with a different kind; only the failed check carries a code, 0239, from
        // the bit this list adds.
        QCOMPARE(list.opened, (QStringList {"2::0", "1::1", "0:0239:2"}));
        // The same added bit together with 0x20 gives 0210, and no bits give no code.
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
        // Reads every stored record, split into checks, quality-control records and failed
        // records; the one stored with valid 1 lands in checks.
        BulkRecordReader::GetAll(checks, qc, failed);
        QCOMPARE(checks.size(), 1);
        // The u suffix matches the unsigned stamp fields.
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
        // The condition value contains the quote, and it matches the odd row only, not the three
        // ordinary ones.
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
        // Checks in the local database, which the USB listing must not show.
        store(4);
        auto *disk = new UsbDiskModel;
        // The simulated disk is mounted as sdb1, and the test waits until USBCtl reports its path.
        QVERIFY(sim.add(disk, {{"present", true}, {"name", "sdb1"}}));
        QTRY_COMPARE(USBCtl::Instance()->USBname(), QStringLiteral("/media/sdb1/"));
        const QString onDisk = root.path("/media/sdb1/database_vk.db3");
        // The given blob becomes the Crafted row's result; only Good may come through.
        QVERIFY(writeForeignDatabase(onDisk, QByteArray("\xff\xff\xff\x7f garbage")));
        // The disk file's bytes, kept to show that reading leaves the file unchanged.
        const QByteArray original = root.readFile("/media/sdb1/database_vk.db3");
        // A stale working copy from an earlier run is replaced, not read.
        QVERIFY(root.writeFile(ResultTableDialog::workingCopyPath(), QByteArray("stale")));

        // The window covers the days of both foreign rows.
        List list(1, DbCondition().window("analyzeDate", QDate(2026, 3, 1), QDate(2026, 3, 3)));
        QVERIFY(list.dialog.fromUsbDisk());
        // Crafted is refused, and the four local checks are not listed.
        QCOMPARE(list.dialog.records().size(), 1);
        QCOMPARE(cell(list.dialog, 0, 0), QStringLiteral("Good"));
        // Foreign records get a disc type beginning USB-.
        QVERIFY(list.dialog.records().first().discType.startsWith(QStringLiteral("USB-")));
        QVERIFY(!list.dialog.button("pushButton_upload")->isVisible());
        // The working copy is removed once read.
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
        // No condition, so every foreign row is considered.
        List list(1, DbCondition());
        QVERIFY(list.dialog.fromUsbDisk());
        QStringList names;
        for (const AnalyzeResult &r : list.dialog.records())
            names << r.patientName;
        names.sort();
        // Accepted: Good, the text panel 12, rows with parseable times, age -1 and exactly
        // kMaxAgeDays. Refused: the Crafted blob, an unparseable time, a non-numeric panel, age -7
        // and one day past kMaxAgeDays.
        QCOMPARE(names,
                 (QStringList {"Age 150 years taken", "Age none taken", "Good", "Panel text taken",
                               "Time taken"}));
    }

private:
    int m_start = 0;
};

VK7_TEST(tst_ResultList)
#include "tst_resultlist.moc"
