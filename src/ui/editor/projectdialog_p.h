/*
 * Holds raw pointers to every widget of the project editor, grouped as the project row with its
 * bottom buttons, the tests tab and the command tab. ProjectDialog creates the widgets and assigns
 * these fields, so each one stays null until its builder has run. buildCommandTab fills the
 * command-tab fields and connectCommandTab reads them, so the connections can only be made after
 * the build. The class owns nothing and deletes nothing; the command-tab widgets are created with
 * their tab as parent.
 */
#ifndef PROJECTDIALOG_P_H
#define PROJECTDIALOG_P_H

// Forward declarations only, so any file that touches a field must include the matching Qt header
// itself.
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTabWidget;

// The editor's widgets, built by ProjectDialog; tests reach them through form().
class ProjectDialogForm
{
public:
    // Project row and bottom row.
    QGroupBox *groupBox_project = nullptr;
    QLineEdit *lineEdit_pname = nullptr;
    QPushButton *pushButton_13 = nullptr; // 确定
    QPushButton *pushButton_14 = nullptr; // 取消
    QPushButton *pushButton_15 = nullptr; // 打开工程
    QPushButton *pushButton_16 = nullptr; // 保存工程
    QPushButton *pushButton_12 = nullptr; // 进舱
    QPushButton *pushButton_18 = nullptr; // 出舱
    QPushButton *pushButton_5 = nullptr; // 执行
    QPushButton *pushButton_17 = nullptr; // 退出
    QTabWidget *tabWidget = nullptr;

    // Tests tab.
    QListWidget *listWidget = nullptr;
    QGroupBox *groupBox_task = nullptr;
    QComboBox *comboBox_taskname = nullptr;
    QComboBox *comboBox_tasktype = nullptr;
    QSpinBox *spinBox_testhole = nullptr;
    QSpinBox *spinBox_conthole = nullptr;
    QComboBox *comboBox_wl1 = nullptr;
    QComboBox *comboBox_wl2 = nullptr;
    QComboBox *comboBox_mode = nullptr;
    QLineEdit *lineEdit_FAC_prop = nullptr;
    QLineEdit *lineEdit_FAC_const = nullptr;
    QLineEdit *lineEdit_downLimit = nullptr;
    QLineEdit *lineEdit_upLimit = nullptr;
    QLineEdit *lineEdit_FAC_prop_exponent = nullptr;
    QLineEdit *lineEdit_FAC_const_exponent = nullptr;
    QLineEdit *lineEdit_lim = nullptr;
    QLineEdit *lineEdit_flexrange = nullptr;
    QPushButton *pushButton = nullptr; // 删除
    QPushButton *pushButton_2 = nullptr; // 清除
    QPushButton *pushButton_3 = nullptr; // 添加
    QPushButton *pushButton_4 = nullptr; // 修改

    // Command tab.
    QListWidget *listWidget_cmds = nullptr;
    QPushButton *pushButton_24 = nullptr; // 上移
    QPushButton *pushButton_25 = nullptr; // 下移
    // connectCommandTab wires it to cmddel, which deletes the selected command.
    QPushButton *pushButton_11 = nullptr; // <<
    QPushButton *pushButton_loadcmds = nullptr;
    // Connected straight to QListWidget::clear, so unlike the add, load and save buttons it works
    // with no project name set.
    QPushButton *pushButton_clearcmds = nullptr;
    QPushButton *pushButton_savecmds = nullptr;
    QPushButton *addcmd_startmotor = nullptr;
    QPushButton *addcmd_stopmotor = nullptr;
    QPushButton *addcmd_wise = nullptr;
    // wiseOf turns index 0 into 1 and any other index into 0 for WISE commands;
    // comboBox_cmdgearwise is read the same way for GEAR.
    QComboBox *comboBox_cmdwise = nullptr;
    QPushButton *addcmd_uc = nullptr;
    QSpinBox *spinBox_cmduccnt = nullptr;
    QSpinBox *spinBox_cmducrpm = nullptr;
    QSpinBox *spinBox_cmducdelay = nullptr;
    QPushButton *addcmd_setspeed = nullptr;
    QSpinBox *spinBox_cmdspeed = nullptr;
    QPushButton *addcmd_delay = nullptr;
    QSpinBox *spinBox_cmddelay = nullptr;
    QPushButton *addcmd_settemp = nullptr;
    QDoubleSpinBox *doubleSpinBox_cmdsettemp = nullptr;
    QPushButton *addcmd_gear = nullptr;
    QSpinBox *spinBox_cmdgearcnt = nullptr;
    QComboBox *comboBox_cmdgearwise = nullptr;
    QSpinBox *spinBox_cmdgearlow = nullptr;
    QSpinBox *spinBox_cmdgearup = nullptr;
    // Object names keep the capital S as written, and code may look the widgets up by them.
    QSpinBox *SpinBox_gearuptime = nullptr;
    QSpinBox *SpinBox_geardowntime = nullptr;
    QPushButton *addcmd_speedup = nullptr;
    QSpinBox *spinBox_cmdspeedup = nullptr;
    QPushButton *addcmd_slowdown = nullptr;
    QPushButton *addcmd_pause = nullptr;
};

#endif // PROJECTDIALOG_P_H
