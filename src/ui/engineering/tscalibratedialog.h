#ifndef TSCALIBRATEDIALOG_H
#define TSCALIBRATEDIALOG_H

#include <QDialog>

class QTimer;

// The full-screen five-point touch calibration. It takes no touch input of its
// own: the raw touch reader's signals drive it, so it works however wrong the
// current calibration is. The reader must have been started by the caller.
class TsCalibrateDialog : public QDialog
{
    Q_OBJECT
public:
    // closeOnIdle: 10 s without a touch close the screen without a calibration.
    TsCalibrateDialog(bool closeOnIdle, QWidget *parent);
    ~TsCalibrateDialog() override;

    static constexpr int kExitCalibrated = 651;

    // The recalibration the settings and the touch test offer: starts the
    // reader and runs the screen, which closes after 10 s without a touch.
    static void recalibrate(QWidget *parent);

    int currentPoint() const { return m_currentPoint; }
    int promptState() const { return m_promptState; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private slots:
    void Slots_timeOut();
    void Slots_touchScreenPressed();
    void Slots_touchScreenReleased();
    void Slots_touchScreenClicked();
    void Slots_touchScreenLongNoPressed();

private:
    void drawCalibrationShape(QPainter *painter, int x, int y);
    void drawTipsText(QPainter *painter, const QString &text, const QColor &color);
    void setPoint(int point);
    void tellNoDevice();

    int m_currentPoint = 0;
    int m_promptState = 0; // 0 tap, 1 wait, 2 release
    QTimer *m_holdTimer;
};

#endif // TSCALIBRATEDIALOG_H
