#ifndef NUMBERINPUTPANEL_H
#define NUMBERINPUTPANEL_H

#include <QPointer>
#include <QWidget>

#include <memory>

class QSignalMapper;

namespace Ui {
class NumberInput;
}

// The keypad window of the numeric input method: floats beside the tapped
// field and never takes the focus, so key presses go to the field.
class NumberInputPanel : public QWidget
{
    Q_OBJECT

public:
    NumberInputPanel();
    ~NumberInputPanel() override;

    // The widgets, declared in numberinputpanel_p.h, for the tests.
    const Ui::NumberInput &form() const;
    // The field the keys go to; the focus coming (back) to it keeps the keypad.
    void setServedField(QWidget *field) { m_field = field; }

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
    std::unique_ptr<Ui::NumberInput> ui;
    QSignalMapper *m_mapper;
    QPointer<QWidget> m_field;
};

#endif // NUMBERINPUTPANEL_H
