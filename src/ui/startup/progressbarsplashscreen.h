#ifndef PROGRESSBARSPLASHSCREEN_H
#define PROGRESSBARSPLASHSCREEN_H

#include <QPixmap>
#include <QSplashScreen>

// The full-screen picture of the power-on self-check: background, progress
// bar and "系统自检中...". The start-up advances its phase; the bar shows phase/9.
class ProgressBarSplashScreen : public QSplashScreen
{
    Q_OBJECT

public:
    enum SplashScreen_Process {
        Process_Start = 0,
        Process_Usb = 1,
        Process_747 = 2,
        Process_Temp = 3,
        Process_Drawer = 4,
        Process_Optics = 5,
        Process_DrawerClose = 6,
        Process_Links = 8,
    };
    static constexpr int kPhases = 9;
    static constexpr int kBarY = 556;

    ProgressBarSplashScreen();

    void setCurProcess(SplashScreen_Process phase);
    SplashScreen_Process curProcess() const { return m_phase; }
    // Width of the filled part of the bar in pixels.
    int filledWidth() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    SplashScreen_Process m_phase = Process_Start;
    QPixmap m_background;
    QPixmap m_bar;
};

#endif // PROGRESSBARSPLASHSCREEN_H
