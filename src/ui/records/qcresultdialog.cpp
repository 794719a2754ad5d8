/*
 * Shows the stored QC runs of one lot, one run at a time. The constructor narrows the filter to
 * the lot, loads the runs through qcGroups and builds a table for run m_current. The arrows step
 * m_current and rebuild the table, while paintEvent draws the heading, lot and kit type above it.
 * print builds a print context from the shown run and either checks the printer device and
 * dispatches a page print, or prints a receipt through the printer control. The message box and
 * the printer can be replaced through setters.
 */
#include "qcresultdialog.h"

#include "qcgroups.h"
#include "recordnames.h"
#include "reportdelegate.h"
#include "reporttablewidget.h"

#include "data/globalvariable.h"
#include "device/printerctl.h"
#include "platform/platformroot.h"
#include "settings/devicesettingini.h"
#include "ui/result/qcresulttable.h"
#include "ui/result/resultpages.h"
#include "ui/result/resultprintcontext.h"
#include "ui/result/resultprintdispatch.h"
#include "ui/result/thermalprintout.h"
#include "widgets/mymessagebox.h"
#include "widgets/pleasewaitwidget.h"
#include "widgets/tvxpushbutton.h"
#include "widgets/uistyle.h"

#include <QCoreApplication>
#include <QFile>
#include <QPainter>

namespace {

// The default message box runs a modal myMessageBox and returns its exec result, which print
// compares with 1.
int execBox(const QString &text, int type)
{
    myMessageBox box(text, type, QString(), nullptr);
    return box.exec();
}

} // namespace

QCResultDialog::QCResultDialog(const DbCondition &filter, const QString &lot, QWidget *parent)
    : BaseStyleDialog(parent)
    , m_filter(filter)
    , m_lot(lot)
    , m_rule(new ReportDelegate)
    , m_box(execBox)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("QCResultDialog"));
    resize(800, 600);
    setWindowTitle(tr("Dialog"));
    // The delegate is created without a parent and then given this dialog as parent, so it is
    // freed with the dialog.
    m_rule->setParent(this);
    const QFont font = UiStyle::isChinese() ? UiStyle::font(16) : UiStyle::robotoFont(14);
    // Buttons with no caption get a default font; captioned ones get the language font.
    const auto add = [&](const char *name, const QString &picture, const QPoint &at,
                         const QString &caption) {
        return TVXPushButton::create(this, name, picture, caption,
                                     caption.isEmpty() ? QFont() : font, at);
    };
    connect(add("pushButton_Back", QStringLiteral(":/images/bubutton"), {89, 511}, tr("返    回")),
            &QPushButton::clicked, this, &QWidget::close);
    m_previous = add("pushButton_previous", QStringLiteral(":/images/leftbutton"), {40, 262}, {});
    m_next = add("pushButton_next", QStringLiteral(":/images/rightbutton"), {716, 262}, {});
    connect(add("pushButton_print", QStringLiteral(":/images/bubutton"), {573, 511},
                tr("打    印")),
            &QPushButton::clicked, this, &QCResultDialog::print);
    connect(m_previous, &QPushButton::clicked, this, &QCResultDialog::pageup);
    connect(m_next, &QPushButton::clicked, this, &QCResultDialog::pagedown);
    // Loading must come before showReport, which reads m_groups to set the arrows and pick the run
    // to show.
    getQCresultvec();
    showReport();
}

QCResultDialog::~QCResultDialog() = default;

TVXPushButton *QCResultDialog::button(const char *name) const
{
    return findChild<TVXPushButton *>(QLatin1String(name));
}

void QCResultDialog::getQCresultvec()
{
    m_filter.equal(QStringLiteral("lot"), m_lot);
    m_groups = qcGroups(m_filter);
}

void QCResultDialog::showReport()
{
    updatePaging();
    // With no runs, m_current 0 fails the size check, so only the arrows are hidden and no table
    // is built.
    if (m_current < 0 || m_current >= m_groups.size())
        return;
    const QVector<QualityControlResult> &group = m_groups.at(m_current);
    const int printType = DeviceSettingIni::Instance()->getPrinttype();
    // reset drops this dialog's hold on the previous run's table as the new one takes its place.
    m_table.reset(makeQcResultTable(group, GlobalVariable::slanguage, printType, m_rule, this));
    m_table->setGeometry(92, 84, 616, 400);
    // Narrower columns than the result screen's: 24 of them fit the 616 pixels.
    for (int c = 0; c < m_table->columnCount(); ++c)
        m_table->setColumnWidth(c, 25);
    m_table->show();
}

void QCResultDialog::pageup()
{
    // Stops at the first run; m_current never goes below 0.
    if (m_current <= 0)
        return;
    --m_current;
    showReport();
    // The repaint is needed because the heading's kit type follows the newly shown run.
    update();
}

void QCResultDialog::pagedown()
{
    // With 3 runs, m_current stops at 2. With no runs, size minus 1 is -1 and 0 >= -1, so it
    // returns without changing anything.
    if (m_current >= m_groups.size() - 1)
        return;
    ++m_current;
    showReport();
    update();
}

void QCResultDialog::paintEvent(QPaintEvent *event)
{
    BaseStyleDialog::paintEvent(event);
    // The head of the shown run above its table: what it is, the control lot
    // and the kit type it was measured on.
    if (m_current >= 0 && m_current < m_groups.size() && !m_groups.at(m_current).isEmpty()) {
        const bool zh = UiStyle::isChinese();
        QPainter p(this);
        p.setPen(Qt::black);
        p.setBrush(Qt::NoBrush);
        p.setFont(zh ? UiStyle::font(16) : UiStyle::robotoFont(16));
        // The same heading and lot label as the printed QC page.
        p.drawText(QRect(0, 12, 800, 34), Qt::AlignCenter,
                   QCoreApplication::translate("CheckResultDialog", "质控检验报告单"));
        p.setFont(zh ? UiStyle::font(12) : UiStyle::robotoFont(12));
        const QRect line(92, 50, 616, 30);
        p.drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                   QCoreApplication::translate("CheckResultDialog", "质控批号: %1").arg(m_lot));
        // The kit type is taken from the run's first row.
        const QString type = RecordNames::qcTypeName(m_groups.at(m_current).first().analyzeType,
                                                     "QCChkTypeSelectDialog");
        p.drawText(line, Qt::AlignRight | Qt::AlignVCenter, tr("试剂盒类型: %1").arg(type));
    }
}

void QCResultDialog::updatePaging()
{
    // The arrows appear only with two or more runs; setPageArrows is told whether the shown run is
    // the first or the last.
    const bool several = m_groups.size() > 1;
    m_previous->setVisible(several);
    m_next->setVisible(several);
    if (several)
        setPageArrows(m_previous, m_next, m_current == 0, m_current == m_groups.size() - 1);
}

ResultPrintContext QCResultDialog::printContext() const
{
    DeviceSettingIni *settings = DeviceSettingIni::Instance();
    ResultPrintContext ctx;
    // value yields an empty group when m_current is out of range, and the unit type then falls
    // back to 1.
    QVector<QualityControlResult> group = m_groups.value(m_current);
    ctx.record.setQualityControlDB(group);
    ctx.record.setLotNo(m_lot);
    ctx.analyzeType = 1;
    ctx.language = GlobalVariable::slanguage;
    ctx.unitType = group.isEmpty()
            ? 1
            : AnalyzeResult::getUnittype(group.first().name, group.first().unit);
    ctx.printType = settings->getPrinttype();
    ctx.printModel = settings->getPrinttips().printmodel;
    ctx.reportTitle = settings->getHosptialinfo().reporttitle;
    return ctx;
}

void QCResultDialog::print()
{
    if (m_current < 0 || m_current >= m_groups.size())
        return;
    const ResultPrintContext ctx = printContext();
    const int language = ctx.language;
    // The page-print path is taken only when both the language and the print model are 1 or 2;
    // every other combination prints a receipt.
    if ((language == 1 || language == 2) && (ctx.printModel == 1 || ctx.printModel == 2)) {
        // A missing printer device under the platform root shows a box of type 1 and stops before
        // any question is asked.
        if (!QFile::exists(Platform::path(QStringLiteral("/dev/lp0")))) {
            m_box(tr("没有连接打印机!"), 1);
            return;
        }
        // Printing goes on only when the question box returns 1.
        if (m_box(tr("是否打印结果报告？"), 2) != 1)
            return;
        // Processing events once lets the wait widget paint before the blocking save and print
        // run.
        auto *wait = new PleaseWaitWidget(tr("打印中"), 0, this);
        wait->show();
        QCoreApplication::processEvents();
        SaveQC(ctx);
        ResultPrintDispatch dispatch(ctx, this, m_printer);
        dispatch.printReport();
        wait->close();
        return;
    }
    if (m_box(tr("是否打印结果报告？"), 2) != 1)
        return;
    // The receipt goes to the printer set by setPrinter, or to the program's printer control when
    // none was set.
    printQCResult(ctx, m_printer ? *m_printer : *PrinterCtl::Instance());
}
