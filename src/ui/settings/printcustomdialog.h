#ifndef PRINTCUSTOMDIALOG_H
#define PRINTCUSTOMDIALOG_H

#include "settings/devicesettingini.h"
#include "widgets/basestyledialog.h"

#include <QPointer>

class PleaseWaitWidget;
class PrinterCtl;
class TVXPushButton;

// When a finished check's report is printed (automatically, after a question,
// or not) and on which paper (thermal, A4, A5), with a test page on the paper
// shown. The choice is stored when the screen closes.
class PrintCustomDialog : public BaseStyleDialog
{
    Q_OBJECT

public:
    explicit PrintCustomDialog(QWidget *parent = nullptr);
    ~PrintCustomDialog() override;

    void setPrinter(PrinterCtl *printer) { m_printer = printer; } // default: the program's
    const Print &selection() const { return m_print; }

    TVXPushButton *directprint = nullptr;
    TVXPushButton *cueprint = nullptr;
    TVXPushButton *noprint = nullptr;
    TVXPushButton *print_thermal = nullptr;
    TVXPushButton *print_A4 = nullptr;
    TVXPushButton *print_A5 = nullptr;
    TVXPushButton *pushButton_printtest = nullptr;
    TVXPushButton *pushButton_Back = nullptr;

    // The seven lines of the test page, in print order.
    static QStringList testLines();

public slots:
    void directprint_click();
    void cueprint_click();
    void noprint_click();
    void thermal_click();
    void A4_click();
    void A5_click();
    void printTestpage();

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void InitDialog();
    void load();
    void showChoice();
    bool paperChoiceShown() const;
    void printThermal();
    void SaveTest();
    bool printReport();
    void showMessage(const QString &text);

    Print m_print;
    Print m_opened; // as the store held it
    PrinterCtl *m_printer = nullptr;
    QPointer<PleaseWaitWidget> m_wait;
};

#endif // PRINTCUSTOMDIALOG_H
