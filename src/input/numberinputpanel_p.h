#ifndef NUMBERINPUTPANEL_P_H
#define NUMBERINPUTPANEL_P_H

// Not part of the keypad's interface: seen by numberinputpanel.cpp and the tests.

class QWidget;
class TVXPushButton;

// The sixteen keys of the application-wide numeric keypad.
class Ui_NumberInput
{
public:
    void setupUi(QWidget *form);
    void retranslateUi(QWidget *form);

    TVXPushButton *panelButton_1 = nullptr;
    TVXPushButton *panelButton_2 = nullptr;
    TVXPushButton *panelButton_3 = nullptr;
    TVXPushButton *panelButton_4 = nullptr;
    TVXPushButton *panelButton_5 = nullptr;
    TVXPushButton *panelButton_6 = nullptr;
    TVXPushButton *panelButton_7 = nullptr;
    TVXPushButton *panelButton_8 = nullptr;
    TVXPushButton *panelButton_9 = nullptr;
    TVXPushButton *panelButton_0 = nullptr;
    TVXPushButton *Button_dot = nullptr;
    TVXPushButton *Button_minus = nullptr;
    TVXPushButton *Button_back = nullptr;
    TVXPushButton *Button1 = nullptr;
    TVXPushButton *Button2 = nullptr;
    TVXPushButton *Button_ok = nullptr;
};

namespace Ui {
class NumberInput : public Ui_NumberInput
{
};
} // namespace Ui

#endif // NUMBERINPUTPANEL_P_H
