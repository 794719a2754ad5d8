/*
 * Shows one stored check as a report table of 24 narrow columns, from which it can be printed or
 * uploaded. The constructor takes the record at the index and has ReportTexts turn it into a
 * '|'-separated report string. showErrUIResult (type 2) or showUIResult (any other type) splits
 * that string into header cells, one checkbox row per item and footer cells. The checkboxes are
 * keyed by field index, and printContext uses them to choose which item fields go to the printer,
 * so printing relies on the table having been built. The arrow buttons move the table's hidden
 * scroll bar, and updateScrollButtons keeps them in step.
 */
#include "resultoutputdialog.h"

#include "data/globalvariable.h"
#include "device/printerctl.h"
#include "logger.h"
#include "platform/platformroot.h"
#include "reportdelegate.h"
#include "reporttablewidget.h"
#include "settings/devicesettingini.h"
#include "ui/result/belowrange.h"
#include "ui/result/resultline.h"
#include "ui/result/resultpages.h"
#include "ui/result/resultprintcontext.h"
#include "ui/result/resultprintdispatch.h"
#include "ui/result/thermalprintout.h"
#include "uploadselectdialog.h"
#include "widgets/mymessagebox.h"
#include "widgets/pleasewaitwidget.h"
#include "widgets/tvxpushbutton.h"
#include "widgets/uistyle.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QHeaderView>
#include <QScrollBar>

namespace {

// The table's grid: newTable makes every column 26 pixels wide, and setCell spans count in these
// columns.
const int kColumns = 24;
// A table with more rows than this gets the arrow buttons; a shorter one hides them.
const int kMaxRowsWithoutScroll = 28;
// Rows moved per arrow press, because the table scrolls by whole items.
const int kScrollStep = 8;
// %1 takes the indicator side in pixels: 30 on a result report and 40 on a failed-check report.
const char kIndicatorStyle[]
        = "QCheckBox::indicator{width:%1px;height:%1px;} "
          "QCheckBox::indicator:checked{image: url(:images/checkbox_checked.png)} "
          "QCheckBox::indicator:unchecked{image: url(:images/checkbox_unchecked.png)}";

// The default m_box; callers treat a return of 1 as the operator's yes.
int execBox(const QString &text, int type)
{
    myMessageBox box(text, type, QString(), nullptr);
    return box.exec();
}

QFont captionFont()
{
    return UiStyle::isChinese() ? UiStyle::font(16) : UiStyle::robotoFont(14);
}

// Buttons without a caption keep a default font, since there is no text to style.
TVXPushButton *pictureButton(QWidget *parent, const char *name, const QString &picture,
                             const QPoint &at, const QString &caption)
{
    return TVXPushButton::create(parent, name, picture, caption,
                                 caption.isEmpty() ? QFont() : captionFont(), at);
}

// With a span above 1, the cells are merged first and the item goes in the leftmost one; the table
// takes ownership of the item.
void setCell(QTableWidget *t, int row, int column, int span, const QString &text,
             Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    if (span > 1)
        t->setSpan(row, column, 1, span);
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(int(align));
    t->setItem(row, column, item);
}

} // namespace

// InitDialog runs before the report is built, so a setUploadOpener call made after construction
// replaces its default.
ResultOutputDialog::ResultOutputDialog(QVector<AnalyzeResult> records, int index, int type,
                                       QWidget *parent)
    : BaseStyleDialog(parent)
    , m_index(index)
    , m_records(std::move(records))
    , m_type(type)
    , m_box(execBox)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ResultOutputDialog"));
    resize(800, 600);
    m_print = pictureButton(this, "pushButton_print", QStringLiteral(":/images/bubutton"),
                            QPoint(573, 511), tr("打    印"));
    m_back = pictureButton(this, "pushButton_Back", QStringLiteral(":/images/bubutton"),
                           QPoint(89, 511), tr("返    回"));
    m_upload = pictureButton(this, "pushButton_upload", QStringLiteral(":/images/bubutton"),
                             QPoint(415, 511), tr("上    传"));
    m_up = pictureButton(this, "pushButton_up", QStringLiteral(":/images/upbutton"),
                         QPoint(734, 190), QString());
    m_down = pictureButton(this, "pushButton_down", QStringLiteral(":/images/downbutton"),
                           QPoint(734, 360), QString());
    setWindowTitle(tr("Dialog"));
    connect(m_back, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_upload, &QPushButton::clicked, this, &ResultOutputDialog::upload);
    connect(m_print, &QPushButton::clicked, this, &ResultOutputDialog::resultPrint);
    connect(m_up, &QPushButton::clicked, this, &ResultOutputDialog::up);
    connect(m_down, &QPushButton::clicked, this, &ResultOutputDialog::down);
    InitDialog();

    // value() yields a default-constructed record when the index is out of range, so the report is
    // still built.
    m_record = m_records.value(m_index);
    if (m_type == 2) {
        getErrTestStr(m_report);
        showErrUIResult();
    } else {
        getTestStr(m_report);
        showUIResult();
    }
}

ResultOutputDialog::~ResultOutputDialog()
{
    m_items.chineseNames.clear();
    if (m_table)
        m_table->clear();
}

void ResultOutputDialog::InitDialog()
{
    // The default upload opener shows the chooser modally and deletes it only after exec returns.
    m_openUpload = [this](const QVector<AnalyzeResult> &list) {
        auto *chooser = new UploadSelectDialog(list, this);
        chooser->exec();
        chooser->deleteLater();
    };
}

TVXPushButton *ResultOutputDialog::button(const char *name) const
{
    return findChild<TVXPushButton *>(QLatin1String(name));
}

// m_items goes along; lessRRvalueHandle and printContext later read its unitType.
void ResultOutputDialog::getTestStr(QString &out)
{
    out = ReportTexts::reportString(m_record, GlobalVariable::slanguage,
                                    DeviceSettingIni::Instance()->getPrinttype(), m_items);
}

void ResultOutputDialog::getErrTestStr(QString &out)
{
    out = ReportTexts::faultReportString(m_record, GlobalVariable::slanguage,
                                         DeviceSettingIni::Instance()->getPrinttype(), m_items);
}

void ResultOutputDialog::getTestCounts(int &count)
{
    count = m_record.getTestDB().size();
}

// Forwards to the free function with the report's unit type; the below-floor flag it sets is
// discarded.
QString ResultOutputDialog::lessRRvalueHandle(const QString &code, const double &value,
                                              const double &rangeLow)
{
    bool belowFloor = false;
    return ::lessRRvalueHandle(code, value, rangeLow, m_items.unitType, belowFloor);
}

// Clears the checkbox map because the old boxes belonged to the table being replaced. The delegate
// is made once and reused by every table.
ReportTableWidget *ResultOutputDialog::newTable(int rows, int height)
{
    m_checkBoxes.clear();
    m_table = std::make_shared<ReportTableWidget>(rows, kColumns, this);
    ReportTableWidget *t = m_table.get();
    t->setGeometry(88, 50, 624, height);
    t->setVisible(true);
    // The arrows follow the scroll bar, whose range is known only once laid out.
    connect(t->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &ResultOutputDialog::updateScrollButtons);
    connect(t->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            &ResultOutputDialog::updateScrollButtons);
    for (int c = 0; c < kColumns; ++c)
        t->setColumnWidth(c, 26);
    t->horizontalHeader()->setVisible(false);
    t->verticalHeader()->setVisible(false);
    t->setShowGrid(false);
    t->setFrameShape(QFrame::NoFrame); // 24 columns of 26 fill the 624 pixels exactly
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionMode(QAbstractItemView::NoSelection);
    t->setFocusPolicy(Qt::NoFocus);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    QFont font(UiStyle::fontFamily());
    font.setPointSize(10);
    t->setFont(font);
    if (!m_delegate)
        m_delegate = std::make_unique<ReportDelegate>();
    // Rows start at 15 pixels; itemRows raises item rows to 20 and ruleRow lowers separators to 1.
    for (int r = 0; r < rows; ++r)
        t->setRowHeight(r, 15);
    return t;
}

// A separator is a one-pixel row drawn by the shared delegate instead of holding text.
void ResultOutputDialog::ruleRow(int row)
{
    m_table->setItemDelegateForRow(row, m_delegate.get());
    m_table->setRowHeight(row, 1);
}

// Field k goes to row firstRow + (k - first), so with first 11 and firstRow 10, field 11 lands on
// row 10 and field 12 on row 11. The last field, which follows the final '|', gets no row. Filling
// stops at the table's last row.
void ResultOutputDialog::itemRows(const QStringList &fields, int first, int firstRow, int indicator)
{
    ReportTableWidget *t = m_table.get();
    const QString style = QString::fromLatin1(kIndicatorStyle).arg(indicator);
    static const int kColumn[] = {2, 8, 12, 16, 20};
    static const int kSpan[] = {6, 4, 4, 4, 4};
    for (int k = first; k < fields.size() - 1; ++k) {
        const int row = firstRow + (k - first);
        if (row >= t->rowCount())
            break;
        t->setRowHeight(row, 20);
        t->setSpan(row, 0, 1, 2);
        auto *box = new QCheckBox;
        box->setFocusPolicy(Qt::NoFocus);
        box->setChecked(true);
        box->setStyleSheet(style);
        t->setCellWidget(row, 0, box);
        // The box is keyed by the field index, not the row, so printContext can match it against
        // the same split.
        m_checkBoxes.insert(k, box);
        const QColor tint = k % 2 ? QColor(255, 255, 255) : QColor(237, 255, 255);
        // Up to five '#'-separated parts fill name, result, hint, range and unit; value() turns a
        // missing part into an empty cell.
        const QStringList parts = fields.at(k).split(QLatin1Char('#'), Qt::KeepEmptyParts);
        for (int i = 0; i < 5; ++i) {
            setCell(t, row, kColumn[i], kSpan[i], parts.value(i));
            t->item(row, kColumn[i])->setBackground(tint);
        }
    }
}

// There are n + 14 rows: ten header rows (0–9), n item rows from row 10, and four footer rows. For
// example, n = 3 gives 17 rows: items on 10–12, a separator on 13, field 8 on 14, the time and
// doctors on 15, and the note on 16.
void ResultOutputDialog::showUIResult()
{
    const QStringList f = m_report.split(QLatin1Char('|'), Qt::KeepEmptyParts);
    const int n = m_record.getTestDB().size();
    const int rows = n + 14;
    ReportTableWidget *t = newTable(rows, 455);
    const Qt::Alignment centre = Qt::AlignCenter;
    const bool chinese = GlobalVariable::slanguage == GlobalVariable::Chinese;

    setCell(t, 0, 0, 24,
            m_record.getPanelID() == QLatin1String("4") ? tr("演示用检测结果") : QString(), centre);
    setCell(t, 1, 0, 24, DeviceSettingIni::Instance()->getHosptialinfo().reporttitle, centre);
    setCell(t, 2, 0, 24, tr("生化检验报告单"), centre);
    setCell(t, 3, 0, 8, tr("姓名: %1").arg(f.value(0)));
    setCell(t, 3, 8, 8, tr("病历号: %1").arg(f.value(1)));
    setCell(t, 3, 16, 8, tr("性别: %1").arg(f.value(3)));
    setCell(t, 4, 0, 8, tr("年龄: %1").arg(f.value(2)));
    setCell(t, 4, 8, 8, tr("科室:   %1").arg(f.value(4)));
    setCell(t, 4, 16, 8, tr("病区: %1").arg(f.value(5)));
    setCell(t, 5, 0, 8, tr("样本类型: %1").arg(f.value(6)));
    // The ID-number cell appears only in the Chinese interface, and only when field 10 is filled.
    if (chinese && !f.value(10).isEmpty())
        setCell(t, 5, 8, 16, tr("身份证号: %1").arg(f.value(10)));
    setCell(t, 6, 0, 24,
            tr("盘片批号: %1")
                    .arg(ReportTexts::lotText(f.value(9), m_record.curveStamp,
                                              m_record.lastCalibrateTime)));
    ruleRow(7);
    // QT_TRANSLATE_NOOP marks the captions for extraction, and tr translates them at run time. The
    // name column spans 6 and the others 4, matching itemRows.
    for (const auto &head :
         {std::make_pair(2, QT_TRANSLATE_NOOP("ResultOutputDialog", "项目名称")),
          std::make_pair(8, QT_TRANSLATE_NOOP("ResultOutputDialog", "结果")),
          std::make_pair(12, QT_TRANSLATE_NOOP("ResultOutputDialog", "提示")),
          std::make_pair(16, QT_TRANSLATE_NOOP("ResultOutputDialog", "参考范围")),
          std::make_pair(20, QT_TRANSLATE_NOOP("ResultOutputDialog", "单位"))})
        setCell(t, 8, head.first, head.first == 2 ? 6 : 4, tr(head.second));
    // Merges columns 0–1 over the checkbox column of the item rows.
    t->setSpan(8, 0, 1, 2);
    ruleRow(9);
    itemRows(f, 11, 10, 30);
    ruleRow(rows - 4);
    setCell(t, rows - 3, 0, 24, f.value(8));
    setCell(t, rows - 2, 0, 10, tr("报告时间: %1").arg(f.value(7)));
    setCell(t, rows - 2, 10, 7, tr("检验医师: "));
    setCell(t, rows - 2, 17, 7, tr("审核医师: "));
    setCell(t, rows - 1, 0, 24, tr("本次检验结果仅对该样本负责"));
    updateScrollButtons();
}

// There are n + 7 rows: five header rows, n items from row 5, a separator, and the time. For
// example, n = 2 gives items on rows 5–6, the separator on 7 and the time on 8. The items start at
// field 4.
void ResultOutputDialog::showErrUIResult()
{
    const QStringList f = m_report.split(QLatin1Char('|'), Qt::KeepEmptyParts);
    const int n = m_record.getTestDB().size();
    const int rows = n + 7;
    ReportTableWidget *t = newTable(rows, 470);
    setCell(t, 0, 0, 12, tr("样本类型: %1").arg(f.value(0)));
    setCell(t, 0, 12, 12, tr("故障码: %1").arg(f.value(2)));
    setCell(t, 1, 0, 24, tr("盘片批号: %1").arg(f.value(3)));
    ruleRow(2);
    for (const auto &head :
         {std::make_pair(2, QT_TRANSLATE_NOOP("ResultOutputDialog", "项目名称")),
          std::make_pair(8, QT_TRANSLATE_NOOP("ResultOutputDialog", "结果")),
          std::make_pair(12, QT_TRANSLATE_NOOP("ResultOutputDialog", "提示")),
          std::make_pair(16, QT_TRANSLATE_NOOP("ResultOutputDialog", "参考范围")),
          std::make_pair(20, QT_TRANSLATE_NOOP("ResultOutputDialog", "单位"))})
        setCell(t, 3, head.first, head.first == 2 ? 6 : 4, tr(head.second));
    t->setSpan(3, 0, 1, 2);
    ruleRow(4);
    itemRows(f, 4, 5, 40);
    ruleRow(rows - 2);
    setCell(t, rows - 1, 0, 24, tr("报告时间：%1").arg(f.value(1)));
    // A failed check has no print or upload, so Back is the only button left.
    m_print->hide();
    m_upload->hide();
    updateScrollButtons();
}

void ResultOutputDialog::up()
{
    QScrollBar *bar = m_table->verticalScrollBar();
    // Steps back eight rows; QScrollBar clamps any value below its minimum.
    bar->setValue(bar->value() <= 0 ? 0 : bar->value() - kScrollStep);
    updateScrollButtons();
}

void ResultOutputDialog::down()
{
    QScrollBar *bar = m_table->verticalScrollBar();
    // Steps forward eight rows; setValue clamps anything past the maximum to the last position.
    bar->setValue(bar->value() < bar->maximum() ? bar->value() + kScrollStep : bar->maximum());
    updateScrollButtons();
}

// Only one arrow is active at a time. At the bottom, up is enabled; anywhere else, down is, and
// the disabled one shows its "_x" picture. This also runs from the scroll bar's signals, whenever
// the layout changes the range.
void ResultOutputDialog::updateScrollButtons()
{
    if (!m_table || m_table->rowCount() <= kMaxRowsWithoutScroll) {
        m_up->hide();
        m_down->hide();
        return;
    }
    m_up->show();
    m_down->show();
    const QScrollBar *bar = m_table->verticalScrollBar();
    const bool atBottom = bar->value() >= bar->maximum();
    m_up->setEnabled(atBottom);
    m_up->setPicName(atBottom ? QStringLiteral(":/images/upbutton")
                              : QStringLiteral(":/images/upbutton_x"));
    m_down->setEnabled(!atBottom);
    m_down->setPicName(atBottom ? QStringLiteral(":/images/downbutton_x")
                                : QStringLiteral(":/images/downbutton"));
}

void ResultOutputDialog::upload()
{
    // Only the record on screen, whatever list the view was opened from.
    const QVector<AnalyzeResult> shown {m_record};
    m_openUpload(shown);
}

// Fields 0–10 are always kept; an item field is kept only if its checkbox exists and is ticked.
// For example, with fields 11, 12 and 13 and box 12 unticked, the line holds fields 0–10, 11 and
// 13. The trailing '|' restores the report string's closing separator.
ResultPrintContext ResultOutputDialog::printContext() const
{
    DeviceSettingIni *settings = DeviceSettingIni::Instance();
    ResultPrintContext ctx;
    ctx.record = m_record;
    ctx.language = GlobalVariable::slanguage;
    ctx.unitType = m_items.unitType;
    ctx.printType = settings->getPrinttype();
    ctx.printModel = settings->getPrinttips().printmodel;
    ctx.reportTitle = settings->getHosptialinfo().reporttitle;
    ctx.remarks = settings->getRemarks();
    ctx.storedReport = true;
    QStringList f = m_report.split(QLatin1Char('|'), Qt::KeepEmptyParts);
    QStringList kept = f.mid(0, 11);
    for (int k = 11; k < f.size() - 1; ++k) {
        const QCheckBox *box = m_checkBoxes.value(k);
        if (box && box->isChecked())
            kept << f.at(k);
    }
    ctx.resultLine = kept.join(QLatin1Char('|')) + QLatin1Char('|');
    return ctx;
}

// In languages 1 or 2 with a non-zero print model, the report goes to the printer device; every
// other case takes the thermal path.
void ResultOutputDialog::resultPrint()
{
    const int model = DeviceSettingIni::Instance()->getPrinttips().printmodel;
    const int language = GlobalVariable::slanguage;
    if ((language == 1 || language == 2) && model != 0) {
        if (!QFile::exists(Platform::path(QStringLiteral("/dev/lp0")))) {
            m_box(tr("没有连接打印机!"), 1);
            return;
        }
        if (m_box(tr("是否打印结果报告？"), 2) != 1)
            return;
        if (!SaveReport())
            m_box(tr("打印失败，请检查打印机!"), 1);
        return;
    }
    Printthermal();
}

void ResultOutputDialog::Printthermal()
{
    // An injected printer is used if one was set, otherwise the program's instance. A lack of
    // paper is reported before the operator is asked anything.
    PrinterCtl &printer = m_printer ? *m_printer : *PrinterCtl::Instance();
    if (printer.paperState() == PrinterCtl::PaperOut) {
        m_box(tr("纸已用完，请更换打印纸"), 1);
        return;
    }
    if (m_box(tr("是否打印结果报告？"), 2) != 1)
        return;
    // The receipt lines are filled first, and printReport then receives them together with the
    // context.
    appendPrintResult();
    ::printReport(printContext(), printer, headLines, itemLines, footLines);
}

// Fills the three public line lists from the current context; they keep their values after the
// print.
void ResultOutputDialog::appendPrintResult()
{
    ::appendPrintResult(printContext(), headLines, itemLines, footLines);
}

bool ResultOutputDialog::SaveReport()
{
    // The wait overlay is drawn by processEvents before the blocking work starts.
    m_wait = new PleaseWaitWidget(tr("打印中"), 0, this);
    m_wait->show();
    QCoreApplication::processEvents();
    const ResultPrintContext ctx = printContext();
    ::SaveReport(ctx);
    // The driver chain runs off the GUI thread; the overlay stays up meanwhile.
    ResultPrintDispatch dispatch(ctx, this, m_printer);
    const bool ok = dispatch.printReport();
    // m_wait is a QPointer, so it is null if the overlay was destroyed during the print; the check
    // avoids closing a deleted widget.
    if (m_wait) {
        m_wait->close();
        m_wait = nullptr;
    }
    return ok;
}
