#ifndef NUMBERKEYBOARDWIDGET_P_H
#define NUMBERKEYBOARDWIDGET_P_H

// Not part of the keypad's interface: seen by numberkeyboardwidget.cpp and the tests.

class QWidget;
class TVXPushButton;

// The twelve keys of the embedded numeric keypad.
class Ui_NumberKeyBoard
{
public:
    void setupUi(QWidget *form);

    TVXPushButton *pushButton = nullptr;
    TVXPushButton *pushButton_2 = nullptr;
    TVXPushButton *pushButton_3 = nullptr;
    TVXPushButton *pushButton_4 = nullptr;
    TVXPushButton *pushButton_5 = nullptr;
    TVXPushButton *pushButton_6 = nullptr;
    TVXPushButton *pushButton_7 = nullptr;
    TVXPushButton *pushButton_8 = nullptr;
    TVXPushButton *pushButton_9 = nullptr;
    TVXPushButton *pushButton_10 = nullptr; // 0
    TVXPushButton *pushButton_11 = nullptr; // backspace
    TVXPushButton *pushButton_12 = nullptr; // point; held: minus
};

namespace Ui {
class NumberKeyBoard : public Ui_NumberKeyBoard
{
};
} // namespace Ui

#endif // NUMBERKEYBOARDWIDGET_P_H
