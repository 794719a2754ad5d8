#ifndef SETDEBUGDIALOG_P_H
#define SETDEBUGDIALOG_P_H

#include "widgets/tvxpushbutton.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTextEdit>

namespace Ui {

// The hardware debug screen's widgets, by the names the screen has always used.
class SetDebugDialog
{
public:
    void setupUi(QDialog *dialog);

    QStackedWidget *stackedWidget;
    QWidget *page_2;
    QWidget *page_3;
    QWidget *page;
    QWidget *page_4;
    // Page 0: drawer, motor and temperature.
    QLabel *label_range;
    QLabel *label_temp;
    QLabel *label_PT100;
    QLabel *label_speed;
    QLabel *label_BLDCspeed;
    QDoubleSpinBox *doubleSpinBox_tempadjust;
    TVXPushButton *pushButton_run;
    TVXPushButton *pushButton_chamerout;
    TVXPushButton *pushButton_Tempadjust_hand;
    TVXPushButton *pushButton_halt;
    TVXPushButton *pushButton_chamerin;
    QLineEdit *lineEdit;
    // Page 1: IR level and positioning.
    QSpinBox *spinBox_ir;
    TVXPushButton *pushButton_correction;
    TVXPushButton *pushButton_ir;
    TVXPushButton *pushButton_save;
    QTextEdit *textEdit;
    // Page 2: rotation and LED check.
    TVXPushButton *pushButton_chamerout_2;
    TVXPushButton *pushButton_clock;
    TVXPushButton *pushButton_LED;
    QLabel *label_cur;
    QLabel *label_currect;
    TVXPushButton *pushButton_chamerin_2;
    TVXPushButton *pushButton_unclock;
    QLabel *label_fac;
    QLabel *label_facinf;
    TVXPushButton *pushButton_stop;
    // Page 3: xenon lamp.
    QLabel *label_test;
    TVXPushButton *pushButton_chamerout_3;
    TVXPushButton *pushButton_chamerin_3;
    TVXPushButton *pushButton_force;
    // On the screen itself.
    TVXPushButton *pushButton_Back;
    TVXPushButton *pushButton_left;
    TVXPushButton *pushButton_right;
};

} // namespace Ui

#endif // SETDEBUGDIALOG_P_H
