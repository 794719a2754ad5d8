/*
 * Decides where one finished check is printed and drives that printout. fromGlobals copies the
 * record, patient, language and print settings into a ResultPrintContext, and the dispatcher keeps
 * its own copy of it. Reportprint, QCprint and Errorprint all go through dispatch. dispatch
 * applies printtips (faults skip this step), then sends Chinese or English A4/A5 output to the
 * page path and everything else to the thermal printout functions. On the page path it draws
 * ./report.pdf under a busy overlay, and printReport feeds the file to the driver chain on a
 * worker thread. Every message box goes through m_box, which is execBox unless setMessageBox
 * replaces it.
 */
#include "resultprintdispatch.h"

#include "data/globalvariable.h"
#include "device/a4printerctl.h"
#include "device/printerctl.h"
#include "platform/platformroot.h"
#include "resultline.h"
#include "resultpages.h"
#include "settings/devicesettingini.h"
#include "thermalprintout.h"
#include "widgets/mymessagebox.h"
#include "widgets/pleasewaitwidget.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <atomic>
#include <thread>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("CheckResultDialog", text);
}

// The default m_box: type goes straight to myMessageBox, and the exec() result comes back
// unchanged. dispatch reads 1 from a type 2 box as yes.
int execBox(const QString &text, int type)
{
    myMessageBox box(text, type, QString(), nullptr);
    return box.exec();
}

} // namespace

// Only the members set here come from the globals and settings; analyzeType, iqcBits,
// storedReport, resultLine, patientLine, repeat and chineseNames keep their defaults.
ResultPrintContext ResultPrintContext::fromGlobals(DeviceSettingIni *settings)
{
    ResultPrintContext ctx;
    if (!settings)
        settings = DeviceSettingIni::Instance();
    ctx.record = GlobalVariable::sanalyzeresult;
    ctx.patient = GlobalVariable::spatient;
    ctx.language = GlobalVariable::slanguage;
    ctx.unitType = settings->getUnittype();
    ctx.printType = settings->getPrinttype();
    const Print print = settings->getPrinttips();
    ctx.printTips = print.printtips;
    ctx.printModel = print.printmodel;
    ctx.reportTitle = settings->getHosptialinfo().reporttitle;
    ctx.remarks = settings->getRemarks();
    ctx.panelId = GlobalVariable::spanellotindex.panelid;
    ctx.count0214 = settings->getCheck0214error();
    ctx.count0215 = settings->getCheck0215error();
    ctx.count0216 = settings->getCheck0216error();
    ctx.mixok = GlobalVariable::mixok;
    ctx.serviceMail = settings->getServiceMail();
    return ctx;
}

ResultPrintDispatch::ResultPrintDispatch(const ResultPrintContext &ctx, QWidget *parent,
                                         PrinterCtl *printer)
    : m_ctx(ctx)
    , m_parent(parent)
    , m_printer(printer)
    , m_box(execBox)
{ }

// The reminder time is passed by reference to getTestStr with the current epoch milliseconds, and
// it is written back to the settings only when getTestStr changed it.
QStringList ResultPrintDispatch::buildResultLine(const QString &firmware747,
                                                 DeviceSettingIni *settings)
{
    if (!settings)
        settings = DeviceSettingIni::Instance();
    int reminder = settings->getLastTemptime();
    const int before = reminder;
    const ResultLineNotices notices
            = getTestStr(m_ctx, firmware747, reminder, QDateTime::currentMSecsSinceEpoch());
    if (reminder != before)
        settings->setLastTemptime(reminder);
    return notices.texts();
}

ResultPrintDispatch::Outcome ResultPrintDispatch::Reportprint()
{
    return dispatch(Result);
}

ResultPrintDispatch::Outcome ResultPrintDispatch::QCprint()
{
    return dispatch(QC);
}

ResultPrintDispatch::Outcome ResultPrintDispatch::Errorprint()
{
    return dispatch(Fault);
}

// For printTips 1 only a box result of 1 goes on. printTips 2 or any value other than 0 and 1
// returns NotPrinted at once. For example, printTips 1 with the box returning 0 gives NotPrinted.
// Faults skip this block, so they print even under printtips 2.
ResultPrintDispatch::Outcome ResultPrintDispatch::dispatch(Kind kind)
{
    if (kind != Fault) {
        if (m_ctx.printTips == 1) {
            if (m_box(tr("是否打印结果报告？"), 2) != 1)
                return NotPrinted;
        } else if (m_ctx.printTips != 0) {
            return NotPrinted;
        }
    }

    // Both conditions must hold: language 3 with printModel 1, or language 1 with printModel 0,
    // prints on the thermal printer.
    const bool page = (m_ctx.language == 1 || m_ctx.language == 2)
            && (m_ctx.printModel == 1 || m_ctx.printModel == 2);
    if (!page) {
        // The program's printer is opened only when a printout goes to it.
        PrinterCtl &thermal = m_printer ? *m_printer : *PrinterCtl::Instance();
        switch (kind) {
        case Result: {
            QStringList head, items, foot;
            // The lists are built first and then printed. The global qualifier on the next call
            // picks the thermal free function, not this class's printReport member.
            appendPrintResult(m_ctx, head, items, foot);
            ::printReport(m_ctx, thermal, head, items, foot);
            break;
        }
        case QC:
            printQCResult(m_ctx, thermal);
            break;
        case Fault: {
            QStringList lines;
            appendPrintError(m_ctx, lines);
            printError(m_ctx, thermal, lines);
            break;
        }
        }
        // Thermal is returned without any status from the printer.
        return Thermal;
    }

    // The device is checked before anything is drawn, so a missing printer gets its message with
    // no PDF drawn and no overlay shown.
    if (!QFile::exists(Platform::path(QStringLiteral("/dev/lp0")))) {
        m_box(tr("没有连接打印机!"), 1);
        return NoPagePrinter;
    }
    // The overlay goes up before drawing, so it covers both the PDF drawing and the printing;
    // printReport closes it.
    showOverlay();
    switch (kind) {
    case Result:
        SaveReport(m_ctx);
        break;
    case QC:
        SaveQC(m_ctx);
        break;
    case Fault:
        SaveErr(m_ctx);
        break;
    }
    if (printReport())
        return PagePrinted;
    m_box(tr("打印失败，请检查打印机!"), 1);
    return PageFailed;
}

// processEvents lets the overlay paint before the drawing occupies the GUI thread. m_wait is a
// QPointer, so it reads null if the widget is deleted elsewhere.
void ResultPrintDispatch::showOverlay()
{
    m_wait = new PleaseWaitWidget(tr("打印中"), 0, m_parent);
    m_wait->show();
    QCoreApplication::processEvents();
}

// The printer is chosen first, and because of && nothing is printed if that fails. The worker
// posts quit as a queued call, which the loop handles once it runs even if it was posted before
// exec started. join comes before return because the lambda holds loop and ok by reference.
bool ResultPrintDispatch::printReport()
{
    // The driver chain may take minutes: the GUI thread keeps painting meanwhile.
    std::atomic<bool> ok {false};
    QEventLoop loop;
    std::thread chain([&] {
        ok = A4PrinterCtl::a4PrinterChoose() && A4PrinterCtl::printReport();
        QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
    });
    loop.exec();
    chain.join();
    // m_wait is null when printReport is called without showOverlay, for example directly by a
    // caller.
    if (m_wait) {
        m_wait->close();
        m_wait = nullptr;
    }
    if (!ok)
        qWarning() << "Page report not printed";
    return ok;
}
