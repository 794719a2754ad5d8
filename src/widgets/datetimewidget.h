/*
 * Declares the stepper widget with its add and sub keys, its value label and the signals it relays
 * to its owner.
 */
#ifndef DATETIMEWIDGET_H
#define DATETIMEWIDGET_H

#include <QWidget>

class QLabel;
class TVXPushButton;

// Vertical value stepper: "+" key, value, "-" key. The owner does the
// stepping; the widget reports presses and releases of its keys.
class DateTimeWidget : public QWidget
{
    Q_OBJECT

public:
    DateTimeWidget(int width, int topHeight, int labelHeight, int bottomHeight,
                   QWidget *parent = nullptr);
    ~DateTimeWidget() override;

    // pad is honoured only for values 0 to 9, which become two digits.
    void setvalue(int value, bool pad);
    int getvalue() const;
    // Returns the label text as shown, keeping a leading zero that getvalue drops.
    QString getvalues() const;
    void setfont(int pointSize);

    // Gives owners direct access to the keys beyond the relayed signals; the widget keeps
    // ownership.
    TVXPushButton *addButton() const { return m_add; }
    TVXPushButton *subButton() const { return m_sub; }

signals:
    void changeBackgroundcolor();
    void restoreBackgroundcolor();
    void add_pressed();
    void add_released();
    void sub_pressed();
    void sub_released();

private slots:
    void on_add_pressed();
    void on_add_released();
    void on_sub_pressed();
    void on_sub_released();

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void InitDialog();

    // Created in InitDialog as children of this widget, so Qt deletes them with it.
    TVXPushButton *m_add = nullptr;
    TVXPushButton *m_sub = nullptr;
    QLabel *m_label = nullptr;
    QString m_styleSheet;
    int m_width;
    int m_topHeight;
    int m_bottomHeight;
    int m_labelHeight;
};

#endif // DATETIMEWIDGET_H
