/*
 * Declares the screen that restores the application over the cellular link. Its keys and labels
 * are public members, and the rest is private slots and helpers. The download and restore are held
 * through a DownloadRestore pointer, and a busy overlay is kept by QPointer.
 */
#ifndef LAUNCHER_NET3GSCREEN_H
#define LAUNCHER_NET3GSCREEN_H

#include <QDialog>
#include <QPointer>
#include <QTimer>

class QLabel;

namespace Launcher {

class DownloadRestore;
class PleaseWaitWidget;
class TVXPushButton;

// Dials the cellular link, waits for the cloud link and restores the
// application by download.
class Net3GConfigureDialog : public QDialog
{
    Q_OBJECT

public:
    explicit Net3GConfigureDialog(QWidget *parent = nullptr);
    ~Net3GConfigureDialog() override;

    TVXPushButton *pushbutton_connect = nullptr;
    TVXPushButton *pushbutton_disconnect = nullptr;
    TVXPushButton *pushButton_back = nullptr;
    TVXPushButton *pushButton_recovery = nullptr;
    QLabel *cloundicon_label = nullptr;
    QLabel *cloundconnect_label = nullptr;
    QLabel *label_signal = nullptr;
    QLabel *label_state = nullptr;

    // Null until an overlay is set, and null again once it is deleted anywhere, since QPointer
    // clears itself; callers must check it.
    PleaseWaitWidget *busyOverlay() const { return m_busy; }
    DownloadRestore *restore() const { return m_restore; }

protected:
    void mousePressEvent(QMouseEvent *event) override;

private slots:
    void net3G_connect();
    void net3G_disconnect();
    void Slots_MQTT_Connected();
    void Slots_net3GNotConnected();
    void Slots_Timeout();
    void recovery();
    void DownloadError();
    void RestoreError();

private:
    void showCloud(bool reached);
    void closeBusy();

    // QPointer rather than a raw pointer, so a deleted overlay is seen as null instead of
    // dangling.
    QPointer<PleaseWaitWidget> m_busy;
    QTimer m_timeout;
    DownloadRestore *m_restore = nullptr;
};

} // namespace Launcher

#endif // LAUNCHER_NET3GSCREEN_H
