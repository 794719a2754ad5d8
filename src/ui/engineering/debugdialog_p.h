/*
 * Declares the engineering screen's form as plain pointers to the widgets that setupUi() builds,
 * grouped by tab. The per-test controls are arrays indexed by Test, the DA controls arrays of
 * fifteen in channel order, and the dark-current boxes two-by-nine grids. This lets DebugDialog
 * connect and preset whole groups in loops instead of one line per widget. The pointers have no
 * initial values, so nothing may read them before setupUi() has run.
 */
#ifndef DEBUGDIALOG_P_H
#define DEBUGDIALOG_P_H

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLCDNumber>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>

// Forward declarations are enough here because the form refers to these types only through
// pointers.
class QDialog;
class TVXPushButton;

namespace Ui {

// The engineering screen's form, built in code. Every control carries its
// object name, so tests find the ones not kept here with findChild().
class Debug
{
public:
    // This fills every pointer below and sets each control's object name.
    void setupUi(QDialog *dialog);

    // The five performance tests' controls, indexed stray light, linearity,
    // accuracy, stability, repeatability.
    enum Test { Slight, Linear, Accr, Stab, Repeat, TestCount };

    // Holds seven tabs. DebugDialog sets their captions by index, 0 to 6.
    QTabWidget *tabWidget;
    QWidget *tab;

    // Tab "settings": motor and heater.
    QSlider *verticalSlider;
    // Displays the slider's value through the connection that wire() makes.
    QLCDNumber *lcdNumber_2;
    QPushButton *pushButton_1200, *pushButton_5000, *pushButton_5500, *pushButton_6000;
    QPushButton *pushButton_adjust, *pushButton_Run, *pushButton_Stop;
    QPushButton *pushButton_Clockwise, *pushButton_Unclockwise, *pushButton_setbldc;
    QLineEdit *lineEdit_getbldc;
    QDoubleSpinBox *doubleSpinBox;
    QPushButton *pushButton_38, *pushButton_43;
    QLineEdit *lineEdit;
    QDoubleSpinBox *doubleSpinBox_tempadjust;
    QPushButton *pushButton_Tempadjust_hand, *pushButton_Tempadjust_auto;

    // Tab "DA": the fifteen DA channels, 340 nm to AGND.
    QSpinBox *daBox[15];
    // Button i is wired to the DA slot for channel i. wl2DA() reads only daBox[0] to daBox[8].
    QPushButton *daSet[15];
    QLabel *label_zero, *label_nonzero, *label_correction;
    QPushButton *pushButton_11;

    // Tab "image".
    QWidget *tab_3;
    QListWidget *listWidget, *listWidget_2;
    QLabel *label_8, *label_2, *label_3, *label_4;
    QPushButton *pushButton_44, *pushButton_40;
    // comboBox_1 and comboBox_2 choose the mux channels whose gain is shown in label_2 and
    // label_4. comboBox selects the wave to display.
    QComboBox *comboBox, *comboBox_1, *comboBox_2;
    // Disabled with the tabs while a check runs. See DebugDialog::setChecking().
    QGroupBox *groupBox_2;
    QSpinBox *spinBox_14, *spinBox_15, *spinBox_16;
    QPushButton *pushButton_18, *pushButton_19;

    // Tab "performance".
    QListWidget *listWidget_7;
    // Its page follows the row selected in listWidget_7.
    QStackedWidget *stackedWidget;
    // Indexed by Test. The buttons start stray light, linearity, accuracy, stability and
    // repeatability in that order.
    QPushButton *startTest[TestCount];
    // The dialog presets these per test to indices 3, 28, 0 and 8.
    QComboBox *testhole[TestCount], *conthole[TestCount], *lambda1[TestCount], *lambda2[TestCount];
    // Each box is clicked once at construction, which applies its test's setting.
    QCheckBox *colorimetry[TestCount];
    // linearCnt starts at index 6 and is confirmed with linearCnt_Sure.
    QComboBox *comboBox_analyzeType, *linearCnt, *comboBox_accrstandard;
    QPushButton *linearCnt_Sure, *pushButton_35, *start_stab_whole, *start_stab_only;
    // The dialog presets delay_linear, delay_stab and delay_repeat to 10 and times_linear to 5.
    QSpinBox *delay_linear, *times_linear, *delay_stab, *times_stab, *delay_repeat, *times_repeat;
    QListWidget *listWidget_linear_absb, *listWidget_linear_relativeoffset;
    QLineEdit *water_value;
    QGroupBox *groupBox_stab, *groupBox_stab2;
    QComboBox *linear_currentCnt;
    QLabel *label_I0wl1, *label_I0wl2, *label_I1wl1, *label_I1wl2, *A1_slight, *A2_slight,
            *DeltaA_slight, *label_slightResult;
    QLabel *linear_I0wl1, *linear_I0wl2, *linear_I1wl1, *linear_I1wl2;
    QLabel *accr_I0wl1, *accr_I0wl2, *accr_I1wl1, *accr_I1wl2, *A1_accr, *A2_accr, *DeltaA_accr,
            *A_accr;
    QListWidget *listWidget_stab_a1, *listWidget_stab_a2, *listWidget_stab_a;
    QLabel *stab_A1, *stab_A2, *stab_deltaA, *stab_cnt, *MaxA_stab, *MinA_stab, *MaxMinA_stab;
    QListWidget *listWidget_stab_ten, *listWidget_stab_only, *listWidget_stab_a_whole;
    QListWidget *listWidget_repeat_a1, *listWidget_repeat_a2, *listWidget_repeat_a;
    QLabel *repeat_A1, *repeat_A2, *repeat_deltaA, *repeat_cnt, *CV_repeat;
    QListWidget *listWidget_temp;
    QLabel *label_maxtemp, *label_mintemp;
    QPushButton *start_recordtemp, *start_recordtemp_2;
    QPushButton *comm_test;
    QTextEdit *textEdit_commsend, *textEdit_commreceive;
    QLabel *label_commflag;
    QPushButton *net_test;
    QLabel *label_netflag;
    QLineEdit *lineEdit_IP;
    QPushButton *MAC_set;
    QLabel *label_mac;
    QPlainTextEdit *plainTextEdit_MachineId;
    QPushButton *net_test_2, *net_test_3;
    QLabel *label_MachineID, *label_Blue;
    QPushButton *pushButton_4;
    QLabel *label_ir, *label_zero_auto, *label_nonzero_auto, *label_delay_start, *label_delay_end,
            *label_delay, *label_p12v_threshold, *label_n12v_threshold, *label_ir_threshold;

    // Tab "dark current": per channel and wavelength, collected, default, difference.
    QPushButton *setcurrent, *savecurrent;
    // The first index is the AD channel, 0 or 1. The second is one of the nine wavelengths.
    QSpinBox *darkCollect[2][9], *darkDefault[2][9], *darkDiff[2][9];

    // Tab "factory".
    QSpinBox *facDa[9];
    QSpinBox *spinBox_p12V_threshold, *spinBox_n12V_threshold, *spinBox_ir_threshold;
    QSpinBox *spinBox_fac_ir, *spinBox_fac_cuv, *spinBox_fac_delay;
    QPushButton *pushButton_IR_12V_2, *pushButton_56, *pushButton_57;

    // Tab "hardware".
    TVXPushButton *pushButton_new, *pushButton_old;
    // The dialog sets their texts to "Lattice" and "Intel" and gives both a 16-point font. The
    // button pictures above them show which board type is chosen.
    QLabel *label_new, *label_old;

    // The button column.
    QPushButton *pushButton_3, *pushButton, *pushButton_2, *pushButton_stop, *pushButton_22,
            *pushButton_12;
};

} // namespace Ui

#endif // DEBUGDIALOG_P_H
