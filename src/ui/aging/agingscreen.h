#ifndef AGINGSCREEN_H
#define AGINGSCREEN_H

#include <QDialog>
#include <QPixmap>

#include <functional>

class QLabel;
class QPushButton;
class QTextBrowser;
class QTimer;
class TVXPushButton;

// What the burn-in screen and the aging run screen share: the form (state
// lamp, start/stop and exit buttons, instructions, the message log pane with
// its scroll buttons, the delete-data button), the log lines, the removal of
// the aging records, and the aging log selection while the screen is open.
class AgingScreen : public QDialog
{
    Q_OBJECT
public:
    // The pane keeps this many of its newest lines.
    static constexpr int kPaneLines = 2000;

    ~AgingScreen() override;

    // Callable from any thread: formats one log line and emits agingerrinfo.
    void appendMessage(const QString &msg);
    // "#MM-dd|HH:mm:ss:" + msg + "\n".
    static QString logLine(const QDateTime &at, const QString &msg);

    QPushButton *startButton() const;
    QPushButton *exitButton() const;
    QPushButton *deleteButton() const { return m_delete; }
    QLabel *stateLamp() const { return m_lamp; }
    QLabel *warningLabel() const { return m_warning; }
    QTextBrowser *pane() const { return m_pane; }
    bool isLampGreen() const;

signals:
    void agingerrinfo(QString line);

public slots:
    void up();
    void down();
    void top();
    void bottom();
    void DelAgingData();

protected:
    // y: where the main window leaves the screen (50 below its status bar, or 0);
    // routed: whether warnings reach this screen now (any thread).
    AgingScreen(QWidget *parent, int y, std::function<bool()> routed);
    void setLamp(const char *colour);
    void setRunningLook(bool running);
    // Leaves the aging log selection (Exit and the destructor, once).
    void leaveAgingLog();
    bool removeDirWithContent();
    void paintEvent(QPaintEvent *event) override;

    QTimer *m_tick;
    TVXPushButton *m_start;
    TVXPushButton *m_exit;
    QLabel *m_lamp;
    QLabel *m_warning;
    QLabel *m_errInfo;
    QTextBrowser *m_info;
    QTextBrowser *m_tips;
    QTextBrowser *m_pane;
    QPushButton *m_delete;
    QPixmap m_background;

private:
    void insertLine(const QString &line);
    bool m_inAgingLog = true;
};

#endif // AGINGSCREEN_H
