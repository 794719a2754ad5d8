#ifndef RESULTPRINTDISPATCH_H
#define RESULTPRINTDISPATCH_H

#include "resultprintcontext.h"

#include <QPointer>
#include <QString>

#include <functional>

class DeviceSettingIni;
class PleaseWaitWidget;
class PrinterCtl;
class QWidget;

// Prints a finished check once, as the print settings say: on the built-in
// thermal printer, or as an A4 or A5 page on the USB printer (Chinese and
// English interface). The result screen calls the slot of its check kind.
class ResultPrintDispatch
{
public:
    enum Outcome {
        NotPrinted, // switched off, or the operator declined
        Thermal,
        PagePrinted,
        PageFailed, // drawn, but the printer did not take it; the operator is told
        NoPagePrinter, // no /dev/lp0; the operator is told
    };

    // Shows a message box and returns its exec() result; type 1 one button, 2 yes/no.
    using MessageBox = std::function<int(const QString &text, int type)>;

    ResultPrintDispatch(const ResultPrintContext &ctx, QWidget *parent = nullptr,
                        PrinterCtl *printer = nullptr);

    ResultPrintContext &context() { return m_ctx; }
    void setMessageBox(MessageBox box) { m_box = std::move(box); }

    // Builds the result line from the record and the settings (fan-filter
    // reminder time and 747 firmware); returns the notices for the screen to show.
    QStringList buildResultLine(const QString &firmware747, DeviceSettingIni *settings = nullptr);

    Outcome Reportprint();
    Outcome QCprint();
    Outcome Errorprint(); // never asks, prints whatever printtips says

    // Hands ./report.pdf to the page printer off the GUI thread while the busy
    // overlay shows, then closes the overlay. False when the printer failed.
    bool printReport();

private:
    enum Kind { Result, QC, Fault };
    Outcome dispatch(Kind kind);
    void showOverlay();

    ResultPrintContext m_ctx;
    QWidget *m_parent;
    PrinterCtl *m_printer;
    MessageBox m_box;
    QPointer<PleaseWaitWidget> m_wait;
};

#endif // RESULTPRINTDISPATCH_H
