#ifndef NUMBERINPUTPANEL_H
#define NUMBERINPUTPANEL_H

#include <QWidget>

class QSignalMapper;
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

// The keypad window of the numeric input method: floats beside the tapped
// field and never takes the focus, so key presses go to the field.
class NumberInputPanel : public QWidget
{
    Q_OBJECT

public:
    NumberInputPanel();
    ~NumberInputPanel() override;

    const Ui_NumberInput &form() const { return ui; }

signals:
    void characterGenerated(QChar character);
    void keyGenerated(int key);
    void Exit();

public slots:
    void saveFocusWidget(QWidget *oldFocus, QWidget *newFocus);
    void buttonClicked(int n);
    void exitinput();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Ui_NumberInput ui;
    QSignalMapper *m_mapper;
};

#endif // NUMBERINPUTPANEL_H
