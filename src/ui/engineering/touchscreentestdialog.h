#ifndef TOUCHSCREENTESTDIALOG_H
#define TOUCHSCREENTESTDIALOG_H

#include <QDialog>

class QPushButton;
class QSignalMapper;
class TVXPushButton;

// The touch test: 34 numbered buttons in a ring along the screen's edges,
// pressed 1 to 34 clockwise from the top-left corner. An unbroken pass proves
// the calibration good to the edges and unlocks the engineering console; a
// button out of turn means the touch is offset and offers a recalibration.
class TouchScreenTestDialog : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kButtons = 34;

    explicit TouchScreenTestDialog(QWidget *parent);
    ~TouchScreenTestDialog() override;

    int expectedButton() const { return m_expected; }
    QPushButton *button(int number) const;

signals:
    void exittouchdialog();

private slots:
    void calibratetouchscreen();
    void buttonClicked(int number);
    void exit();

private:
    void InitDialog();
    void openConsole();

    QSignalMapper *m_mapper;
    QPushButton *m_buttons[kButtons] = {};
    TVXPushButton *m_calibrate;
    TVXPushButton *m_back;
    int m_expected = 1;
    int m_last = 0;
};

#endif // TOUCHSCREENTESTDIALOG_H
