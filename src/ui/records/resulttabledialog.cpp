/*
 * Lists stored checks a page at a time and opens the clicked one as a report or a tip. For type 1,
 * querysearchResult fills m_records in one of two ways. If a USB disk holding the result database
 * is mounted, all of a copy of it is read at once. Otherwise factory rows come first when the
 * start-up type asks for them, then ordinary records read lazily through a CheckPager. For type 2,
 * it reads the failed checks whose fault bits match the listed faults. displayResult writes the
 * current page into the fixed-height table, reading one record past the page so the last page can
 * be recognised, and updatePaging sets the arrows. Uploads get the rows read so far plus a copy of
 * the pager for the rest.
 */
#include "resulttabledialog.h"

#include "recordnames.h"
#include "resultoutputdialog.h"
#include "uploadselectdialog.h"

#include "data/bulkrecordreader.h"
#include "data/databasefile.h"
#include "data/globalvariable.h"
#include "data/panelcatalog.h"
#include "data/sqliteinterface.h"
#include "device/usbctl.h"
#include "platform/platformroot.h"
#include "settings/devicesettingini.h"
#include "ui/result/tipdialog.h"
#include "widgets/mymessagebox.h"
#include "widgets/tvxpushbutton.h"
#include "widgets/uistyle.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QUuid>

#include <memory>

// File name looked up directly under the USB mount path.
const char ResultTableDialog::kUsbDatabase[] = "database_vk.db3";

namespace {

// One translation context for all RecordNames texts, so that the list and sizeColumns measure the
// same strings.
constexpr const char *kContext = "ResultTableDialog";

// The columns the list reads of a check, in the order checkFromRow takes them.

// Faults the failed-check list shows: 0210, 0231, 0211, 0232, 0235, 0238.
constexpr quint32 kListedFaults = 0x20 | 0x20000 | 0x40 | 0x40000 | 0x4000 | 0x20000000;

// The default m_box; it returns the message box's exec() result.
int execBox(const QString &text, int type)
{
    myMessageBox box(text, type, QString(), nullptr);
    return box.exec();
}

} // namespace

ResultTableDialog::ResultTableDialog(const DbCondition &where, int type, QWidget *parent)
    : BaseStyleDialog(parent)
    , m_where(where)
    , m_type(type)
    , m_box(execBox)
{
    // Only when the base has set none: its name carries the background.
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ResultTableDialog"));
    resize(800, 600);
    setWindowTitle(QStringLiteral("Dialog"));
    const QString family = UiStyle::fontFamily();

    // The table has a fixed number of rows, and the row labels always read 1 to kPageRows,
    // whatever page is shown.
    m_table = new QTableWidget(kPageRows, 8, this);
    m_table->setObjectName(QStringLiteral("tableWidget"));
    m_table->setGeometry(5, 58, 791, 401);
    m_table->setHorizontalHeaderLabels({tr("姓名"), tr("日期"), tr("性别"), tr("年龄"),
                                        tr("病历号"), tr("科室"), tr("检测项目"), tr("状态")});
    QStringList rows;
    for (int i = 1; i <= kPageRows; ++i)
        rows << QString::number(i);
    m_table->setVerticalHeaderLabels(rows);
    m_table->verticalHeader()->setFont(QFont(QStringLiteral("Times New Roman"), 9));
    m_table->verticalHeader()->setMinimumWidth(24); // "10" whole
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setFont(QFont(family, 10));
    m_table->horizontalHeader()->setFont(QFont(family, 10));
    // The sections are painted on the headers' viewports, whose fonts the
    // dialog's style sheet has fixed before the ones above were set.
    for (QHeaderView *header : {m_table->horizontalHeader(), m_table->verticalHeader()})
        header->viewport()->setFont(header->font());
    sizeColumns();
    // displayAnalyzeResult relies on the table's current row, which a click sets before this
    // signal.
    connect(m_table, &QTableWidget::cellClicked, this, &ResultTableDialog::displayAnalyzeResult);

    const QFont captions = UiStyle::isChinese() ? UiStyle::font(16) : UiStyle::robotoFont(14);
    const auto add = [&](const char *name, const QString &picture, const QPoint &at,
                         const QString &caption) {
        return TVXPushButton::create(this, name, picture, caption,
                                     caption.isEmpty() ? QFont() : captions, at);
    };
    m_previous = add("previouspage", QStringLiteral(":/images/leftbutton"), {320, 460}, {});
    m_next = add("nextpage", QStringLiteral(":/images/rightbutton"), {420, 460}, {});
    m_upload = add("pushButton_upload", QStringLiteral(":/images/bubutton"), {573, 511},
                   tr("上    传"));
    TVXPushButton *back = add("pushButton_Back", QStringLiteral(":/images/bubutton"), {89, 511},
                              tr("返    回"));
    // This is first set from the type alone; querysearchResult also hides the button for USB
    // records.
    m_upload->setVisible(m_type != 2);
    connect(m_previous, &QPushButton::clicked, this, &ResultTableDialog::pageUp);
    connect(m_next, &QPushButton::clicked, this, &ResultTableDialog::pageDown);
    connect(m_upload, &QPushButton::clicked, this, &ResultTableDialog::upload);
    connect(back, &QPushButton::clicked, this, &QWidget::close);

    // Guidance shows the fault code in mode 1, and a cancelled check shows "Cancel" in mode 0. A
    // report view gets the whole list and the index, and for USB records its upload is replaced by
    // a log line.
    m_open = [this](Opened what, const QString &code, int index) {
        if (what == Opened::Guidance || what == Opened::Cancelled) {
            TipDialog tip(what == Opened::Cancelled ? QStringLiteral("Cancel") : code,
                          what == Opened::Cancelled ? 0 : 1, nullptr);
            tip.exec();
            return;
        }
        ResultOutputDialog view(m_records, index, m_type, this);
        if (m_fromUsb)
            view.setUploadOpener([](const QVector<AnalyzeResult> &) {
                qInfo() << "records of a USB disk's database are not uploaded";
            });
        view.exec();
    };
}

ResultTableDialog::~ResultTableDialog() = default;

// A column whose texts come from a known set (dates, sex, ages, panel names,
// states) is as wide as its widest text in this language, so that none is
// cut; the free texts (name, record number, office) share what is left, none
// narrower than its caption and the name never narrower than a usual name
// ("Maximilian Mustermann" on one line). Where the panel names on one line
// leave the name less, they wrap into two lines, as the rows have room for.
void ResultTableDialog::sizeColumns()
{
    enum { Name = 0, Panel = 6 };
    QHeaderView *header = m_table->horizontalHeader();
    // The width the style gives a cell of the text, and the grid line.
    QStyleOptionViewItem option;
    option.initFrom(m_table);
    option.widget = m_table;
    option.font = m_table->font();
    option.fontMetrics = QFontMetrics(option.font);
    option.features = QStyleOptionViewItem::HasDisplay;
    // The width and height the style gives an item cell holding the text, including its margins.
    const auto cellSize = [&](const QString &text) {
        option.text = text;
        return m_table->style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(),
                                                  m_table);
    };
    const auto widest = [&](const QStringList &texts) {
        int w = 0;
        for (const QString &t : texts)
            w = qMax(w, cellSize(t).width());
        return w + 1;
    };
    // The narrowest column that holds each text whole in at most two lines.
    const auto widestInTwoLines = [&](const QStringList &texts) {
        // The height of two single-line cells, which a wrapped text must not exceed.
        const int twoLines = 2 * cellSize(QStringLiteral("X")).height();
        int w = 0;
        for (const QString &t : texts) {
            // Binary search between 1 and the one-line width for the narrowest width at which the
            // wrapped text fits both that width and two lines. If no smaller width passes, low
            // climbs to high and the one-line width is kept. For example, a 120-pixel name that
            // fits two lines at 64 yields 64.
            int low = 1;
            int high = cellSize(t).width();
            option.features |= QStyleOptionViewItem::WrapText;
            while (low < high) {
                const int mid = (low + high) / 2;
                option.rect = QRect(0, 0, mid, 1000);
                const QSize size = cellSize(t);
                if (size.width() <= mid && size.height() <= twoLines)
                    high = mid;
                else
                    low = mid + 1;
            }
            // Wrapping and the rect are reset so that later cellSize calls measure one line again.
            option.features &= ~QStyleOptionViewItem::WrapText;
            option.rect = m_table->rect();
            w = qMax(w, high);
        }
        return w + 1;
    };
    // Digits need not be of one width: numbers are measured in the widest.
    QChar digit = QLatin1Char('0');
    // Picks the digit with the largest advance; widen then replaces every digit with it, so
    // measured dates and ages are never too narrow.
    for (char d = '1'; d <= '9'; ++d) {
        if (option.fontMetrics.horizontalAdvance(QLatin1Char(d))
            > option.fontMetrics.horizontalAdvance(digit))
            digit = QLatin1Char(d);
    }
    const auto widen = [digit](QString text) {
        for (QChar &c : text) {
            if (c.isDigit())
                c = digit;
        }
        return text;
    };
    QStringList panels;
    for (const PanelCatalog::Entry &e : PanelCatalog::entries())
        panels << projectnameChange(e.id);
    const QString dateFormat
            = UiStyle::isChinese() ? QStringLiteral("yyyy-MM-dd") : QStringLiteral("dd/MM/yyyy");
    // An age is at most five digits (150 years in days) and a unit.
    QStringList ages;
    for (int days : {365, 30, 1}) {
        const QString age = RecordNames::ageText(days, kContext);
        // Only the part of the age text from its first space on is kept, after five widened
        // digits.
        ages << widen(QStringLiteral("00000") + age.mid(age.indexOf(QLatin1Char(' '))));
    }
    // Columns 1, 2, 3, 6 and 7 have known texts; columns 0, 4 and 5 are the free ones.
    const QMap<int, QStringList> known {
            {1, {widen(QDate(2000, 10, 10).toString(dateFormat))}},
            {2, {sexnameChange(QStringLiteral("male")), sexnameChange(QStringLiteral("female"))}},
            {3, ages},
            {Panel, panels},
            {7, {QStringLiteral("error"), QStringLiteral("pass")}}};
    // Width left for the columns: the table minus both frames and the vertical header, whichever
    // of its minimum and size hint is larger.
    int rest = m_table->width() - 2 * m_table->frameWidth()
            - qMax(m_table->verticalHeader()->minimumWidth(),
                   m_table->verticalHeader()->sizeHint().width());
    QList<int> free;
    int freeCaptions = 0;
    // Every column is fixed; the known ones except Panel take their widest text or caption, and
    // the free ones first count only their captions.
    for (int c = 0; c < m_table->columnCount(); ++c) {
        header->setSectionResizeMode(c, QHeaderView::Fixed);
        if (!known.contains(c)) {
            free << c;
            freeCaptions += header->sectionSizeHint(c);
            continue;
        }
        if (c != Panel) {
            header->resizeSection(c, qMax(widest(known.value(c)), header->sectionSizeHint(c)));
            rest -= header->sectionSize(c);
        }
    }
    const int usualName = qMax(widest({QStringLiteral("Maximilian Mustermann")}),
                               header->sectionSizeHint(Name));
    // How much wider than its caption the name column must be to fit the usual name.
    const int nameFloor = usualName - header->sectionSizeHint(Name);
    // The panel names on one line where that leaves the name its floor, else
    // as narrow as two lines allow.
    const int oneLine = qMax(widest(panels), header->sectionSizeHint(Panel));
    int panelWidth = oneLine;
    // For example, with rest 500, freeCaptions 150 and nameFloor 120, a one-line width of 260
    // leaves the name 90. The panel width then becomes qBound(twoLines, 230, 260); with twoLines
    // at 180 that is 230, which leaves the name exactly its floor.
    if (rest - oneLine - freeCaptions < nameFloor) {
        const int twoLines = qMax(widestInTwoLines(panels), header->sectionSizeHint(Panel));
        panelWidth = qBound(twoLines, rest - freeCaptions - nameFloor, oneLine);
    }
    header->resizeSection(Panel, panelWidth);
    rest -= panelWidth + freeCaptions;
    // The name first to its floor, then an even share for each.
    const int share = qMax(0, rest) / free.size();
    const int nameExtra = qMin(qMax(share, nameFloor), qMax(0, rest));
    const int otherShare = (qMax(0, rest) - nameExtra) / qMax(1, int(free.size()) - 1);
    for (int c : qAsConst(free))
        header->resizeSection(c, header->sectionSizeHint(c) + (c == Name ? nameExtra : otherShare));
    // The last takes what the estimate above missed of the table's width.
    header->setSectionResizeMode(free.last(), QHeaderView::Stretch);
}

TVXPushButton *ResultTableDialog::button(const char *name) const
{
    return findChild<TVXPushButton *>(QLatin1String(name));
}

QString ResultTableDialog::workingCopyPath()
{
    // The copy lives in the working directory, so the USB file itself is never opened by SQL.
    return QDir::currentPath() + QLatin1Char('/') + QLatin1String(DatabaseFile::kUsbDiskCopy);
}

// Resets all list state, since a dialog can be searched again. The last six characters of the
// device ID go to the pager and to discType.
void ResultTableDialog::querysearchResult()
{
    m_records.clear();
    m_allRead = true;
    m_fromUsb = false;
    m_device = DeviceSettingIni::Instance()->getDeviceID().right(6);
    m_ordinary = BulkRecordReader::CheckPager(m_where, m_device);
    if (m_type == 1) {
        const QString mount = USBCtl::Instance()->USBname();
        const QString usbFile = Platform::path(mount + QLatin1String(kUsbDatabase));
        if (!mount.isEmpty() && QFile::exists(usbFile)) {
            m_fromUsb = true;
            // A failed read has already shown its own box, so the "no records" box is skipped.
            if (!readUsbDatabase(usbFile))
                return;
        } else {
            // The factory rows (engineering start) come first, all of them.
            if (GlobalVariable::gs_starupType == 1)
                readFactory();
            // The list reads a page ahead; the rest is read as the operator pages.
            m_allRead = false;
            // m_allRead has to be false before this call, or readUpTo returns at once. One page
            // plus one record tells whether a second page exists.
            readUpTo(m_records.size() + kPageRows + 1);
        }
    } else if (m_type == 2) {
        readErrors();
    }
    m_upload->setVisible(m_type != 2 && !m_fromUsb);
    // This also covers any type other than 1 and 2, which reads nothing.
    if (m_records.isEmpty()) {
        m_box(tr("没有相关记录！"), 1);
        return;
    }
    displayResult(0);
    emit displayResultDialog();
}

// Reads only what is missing: with 12 records held and a count of 21, it asks the pager for 9.
// Once the pager reports its end, later calls return at once.
void ResultTableDialog::readUpTo(int count)
{
    if (m_allRead || m_records.size() >= count)
        return;
    m_records += m_ordinary.next(count - m_records.size());
    m_allRead = m_ordinary.atEnd();
    updatePaging(); // reading on may find the last page
}

UploadSelectDialog *ResultTableDialog::uploadChooser(UploadLinks *links)
{
    // The rest is read by a copy of the list's reader, so the list's own
    // paging goes on from where it was.
    UploadSelectDialog::Pages rest;
    if (!m_allRead) {
        // The lambda owns its own pager copy; mutable lets each call advance that copy by
        // kUploadPage records. When everything is read, rest stays default-constructed.
        rest = [pager = m_ordinary]() mutable { return pager.next(kUploadPage); };
    }
    return new UploadSelectDialog(m_records, std::move(rest), this, links);
}

void ResultTableDialog::readFactory()
{
    // Column indices are those of the factory query. A damaged blob still keeps the record, only
    // without items.
    QSqlQuery q = SqliteInterface::Instance()->queryPatientData_Fac(m_where);
    while (q.next()) {
        AnalyzeResult r;
        BulkRecordReader::fillKeys(r, q);
        QVector<TestDB> items;
        if (!TestDB::fromBlob(q.value(13).toByteArray(), items))
            qWarning() << "factory check: damaged result blob, its items left out";
        r.panelErrcode = q.value(5).toInt();
        r.patientName = q.value(6).toString();
        r.patientId = q.value(7).toString();
        r.patientAge = q.value(8).toInt();
        r.patientSex = q.value(9).toString();
        r.patientType = q.value(10).toString();
        r.patientOffices = q.value(11).toString();
        r.swatchType = q.value(12).toString();
        r.hardware1Version = q.value(14).toString();
        r.hardware2Version = q.value(15).toString();
        r.patientIdentity = q.value(16).toString();
        r.panelMark = q.value(17).toString();
        r.panelGrade = q.value(18).toInt();
        r.curveStamp = q.value(19).toUInt();
        r.valid = 0;
        // discType is derived from the device and the record's fields, so it is set after they are
        // filled.
        r.setDiscType(BulkRecordReader::discType(m_device, r));
        r.setTestDB(items);
        m_records.append(r);
    }
}

void ResultTableDialog::readErrors()
{
    QSqlQuery q = SqliteInterface::Instance()->queryPatientErr_new(m_where);
    while (q.next()) {
        const QByteArray blob = q.value(10).toByteArray();
        const quint32 bits = quint32(q.value(6).toInt());
        // A row is skipped when it has no blob or none of the listed fault bits; panelErrcode
        // keeps all of its bits.
        if (blob.isEmpty() || !(bits & kListedFaults))
            continue;
        QVector<TestDB> items;
        // Unlike a factory row, a failed check with a damaged blob is dropped entirely.
        if (!TestDB::fromBlob(blob, items)) {
            qWarning() << "failed check: damaged result blob, row left out";
            continue;
        }
        AnalyzeResult r;
        BulkRecordReader::fillKeys(r, q);
        r.swatchType = q.value(5).toString();
        r.panelErrcode = int(bits);
        r.hardware1Version = q.value(8).toString();
        r.hardware2Version = q.value(9).toString();
        r.panelMark = q.value(11).toString();
        r.panelGrade = q.value(12).toInt();
        r.curveStamp = q.value(14).toUInt();
        r.valid = 0;
        r.setDiscType(BulkRecordReader::discType(m_device, r));
        r.setTestDB(items);
        m_records.append(r);
    }
}

bool ResultTableDialog::readUsbDatabase(const QString &file)
{
    // A fresh copy every time: a stale one from an earlier run is never read.
    const QString copy = workingCopyPath();
    // The copy is removed again whether or not the read succeeds. The search's date column is
    // renamed for the foreign database's schema.
    QFile::remove(copy);
    if (!QFile::copy(file, copy)) {
        qWarning() << "USB result database: copy failed";
        m_box(QStringLiteral("数据库打开失败"), 1);
        return false;
    }
    const bool opened = BulkRecordReader::readForeignChecks(
            copy, m_where.renamed(QStringLiteral("analyzeDate"), QStringLiteral("chkdatetime")),
            m_records);
    QFile::remove(copy);
    if (!opened) {
        m_box(QStringLiteral("数据库打开失败"), 1);
        return false;
    }
    return true;
}

// Reads through the first record after the current page; page p is last when p × kPageRows is at
// least the number held after that read.
bool ResultTableDialog::isLastPage()
{
    readUpTo(m_page * kPageRows + 1);
    return m_page * kPageRows >= m_records.size();
}

// A step of 0 goes to page 1, a negative step goes back one page and a positive step forward one.
// An out-of-range step returns without repainting.
void ResultTableDialog::displayResult(int step)
{
    if (m_records.isEmpty())
        return;
    if (step == 0) {
        m_page = 1;
    } else if (step < 0) {
        if (m_page <= 1)
            return;
        --m_page;
    } else {
        if (isLastPage())
            return;
        ++m_page;
        // Keeps one record beyond the new page read, so the arrows can tell whether more follow.
        readUpTo(m_page * kPageRows + 1);
        if (m_allRead)
            m_pageCount = (m_records.size() + kPageRows - 1) / kPageRows;
    }
    // Moves the current cell back to the top row of the freshly filled page.
    m_table->setCurrentCell(0, 0);
    for (int row = 0; row < kPageRows; ++row) {
        const int index = (m_page - 1) * kPageRows + row;
        if (index < m_records.size()) {
            fillRow(row, m_records.at(index));
        } else {
            // Rows past the end get blank items, so rows from the previous page are overwritten.
            for (int c = 0; c < 8; ++c)
                m_table->setItem(row, c, new QTableWidgetItem(QStringLiteral(" ")));
        }
    }
    updatePaging();
    update();
}

// The date format follows the interface language, as the width measured in sizeColumns does.
void ResultTableDialog::fillRow(int row, const AnalyzeResult &r)
{
    const QString date = r.checkDate.toString(UiStyle::isChinese() ? QStringLiteral("yyyy-MM-dd")
                                                                   : QStringLiteral("dd/MM/yyyy"));
    // A failed check is an error in either list.
    const bool failed = m_type == 2 || r.valid == 2 || r.valid == 3;
    const QStringList cells {r.patientName,
                             date,
                             sexnameChange(r.patientSex),
                             RecordNames::ageText(r.patientAge, kContext),
                             r.patientId,
                             r.patientOffices,
                             projectnameChange(r.panelID.toInt()),
                             failed ? QStringLiteral("error") : QStringLiteral("pass")};
    for (int c = 0; c < cells.size(); ++c) {
        auto *item = new QTableWidgetItem(cells.at(c));
        item->setTextAlignment(Qt::AlignCenter);
        m_table->setItem(row, c, item);
    }
}

// Id and project-name lookups share kContext, so the list and sizeColumns see the same
// translations.
QString ResultTableDialog::projectnameChange(const int &id) const
{
    return RecordNames::panelName(id, kContext);
}

QString ResultTableDialog::projectnameChange(const QString &name) const
{
    return RecordNames::panelNameByProject(name, kContext);
}

QString ResultTableDialog::sexnameChange(const QString &sex) const
{
    return RecordNames::sexText(sex, kContext);
}

// Clicks on blank rows past the last record are ignored. In the type-1 list, records with valid 2
// or 3 open a tip instead of a report; in the failed-check list, every record opens a report.
void ResultTableDialog::displayAnalyzeResult()
{
    const int index = m_table->currentRow() + (m_page - 1) * kPageRows;
    if (m_table->currentRow() < 0 || index < 0 || index >= m_records.size())
        return;
    const AnalyzeResult &r = m_records.at(index);
    if (m_type == 1 && r.valid == 2)
        m_open(Opened::Guidance, RecordNames::faultCode(r.panelErrcode), index);
    else if (m_type == 1 && r.valid == 3)
        m_open(Opened::Cancelled, QString(), index);
    else
        m_open(Opened::Report, QString(), index);
}

void ResultTableDialog::upload()
{
    if (m_fromUsb) {
        qInfo() << "records of a USB disk's database are not uploaded";
        return;
    }
    // unique_ptr deletes the chooser once its modal run ends.
    std::unique_ptr<UploadSelectDialog> chooser(uploadChooser());
    chooser->exec();
}

void ResultTableDialog::updatePaging()
{
    if (!m_previous || !m_next)
        return;
    // The arrows are hidden when one page holds everything: either all records are read and they
    // fit, or the first page found nothing beyond itself.
    const bool onePage = m_allRead ? m_records.size() <= kPageRows
                                   : (m_records.size() <= kPageRows && m_page == 1);
    m_previous->setVisible(!onePage);
    m_next->setVisible(!onePage);
    if (onePage)
        return;
    // Back is disabled on page 1; forward is disabled only when the page reaches the last record
    // held and nothing is left to read.
    setPageArrows(m_previous, m_next, m_page <= 1,
                  m_page * kPageRows >= m_records.size() && m_allRead);
}
