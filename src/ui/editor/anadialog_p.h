#ifndef ANADIALOG_P_H
#define ANADIALOG_P_H

class QFrame;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QWidget;

// The run screen's widgets, built by AnaDialog; tests reach them through form().
class AnaDialogForm
{
public:
    QStackedWidget *stackedWidget = nullptr;
    // Page 0: progress.
    QWidget *page_normal = nullptr;
    QLabel *label_testing = nullptr;
    QProgressBar *progressBar = nullptr;
    QLabel *label_id = nullptr;
    QLabel *label_sex = nullptr;
    QLabel *label_prj = nullptr;
    // Page 1: the project and the chosen test.
    QWidget *page_project = nullptr;
    QFrame *frame_tests = nullptr;
    QFrame *frame_image = nullptr;
    QListWidget *listWidget_A = nullptr;
    QLabel *label_testinfo = nullptr;
    QLabel *label_prjname = nullptr;
    QLabel *label_currStep = nullptr;
    QLabel *label_currTick = nullptr;
    // Page 2: results.
    QWidget *page_qc = nullptr;
    QListWidget *listWidget_result = nullptr;

    QPushButton *pushButton = nullptr; // 取消检测, then 退出
    QPushButton *pushButton_left = nullptr;
    QPushButton *pushButton_right = nullptr;
};

#endif // ANADIALOG_P_H
