#ifndef SETDEBUGDIALOG_H
#define SETDEBUGDIALOG_H

#include "TestCfg/rundevices.h"
#include "settings/cfgsettingini.h"
#include "widgets/basestyledialog.h"

class QTimer;

namespace Ui {
class SetDebugDialog;
}

// The hardware debug screen of the system settings: drawer, disc motor,
// temperature offset, IR LED level and check, positioning readout and a forced
// xenon flash, each one button on one of four pages. Runs in the GUI thread
// and blocks it while the hardware answers.
class SetDebugDialog : public BaseStyleDialog
{
    Q_OBJECT
public:
    explicit SetDebugDialog(QWidget *parent, const RunDevices &devices = RunDevices());
    ~SetDebugDialog() override;

    Ui::SetDebugDialog *form() const { return ui; }

    // The positioning readout as shown: from the first value above 549 on,
    // then the values before it.
    static QString positioningText(const QVector<int> &values);
    // The temperature offset as sent to the board, in hundredths.
    static int offsetHundredths(double degrees);

signals:
    void finsh();

private slots:
    void exit();
    void BLDC_Run();
    void BLDC_Halt();
    void Chamber_In();
    void Chamber_Out();
    void Read_Correction();
    void DA_IR_SetValue();
    void Save_Parameter();
    void TempAdjust_hand();
    void updateTime();
    void pageup();
    void pagenext();
    void BLDC_Rotate_Clockwise();
    void BLDC_Rotate_Unclockwise();
    void LEDChk();
    void XENONFlash_Force();
    void panelshow();
    void panelhide();

private:
    void InitDialog();
    void updatePaging();
    void tell(const QString &text);
    bool motorMayRun();
    void rotate(bool clockwise);
    // Flash table for one IR measurement, DA 10 at 60 and a forced collection.
    bool collectIr();

    Ui::SetDebugDialog *ui;
    RunDevices m_dev;
    McuCfg m_cfg;
    double m_temps[3] = {};
    QTimer *m_refresh;
};

#endif // SETDEBUGDIALOG_H
