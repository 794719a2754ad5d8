/*
 * Declares the launcher's WLAN restore screen: a row button with language-dependent state text, a
 * password prompt returning 1 or 0, and the dialog that joins a network and starts the download
 * restore. The dialog owns the scan list, its row buttons and the prompt; each button's id is its
 * entry's index in the list.
 */
#ifndef LAUNCHER_WIFISCREEN_H
#define LAUNCHER_WIFISCREEN_H

#include "wifilink.h"

#include "widgets/tvxwifibutton.h"

#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QVector>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QSignalMapper;
class QStackedWidget;
class ProcessHandle;

namespace Launcher {

class DownloadRestore;
class TVXPushButton;

// One network of the restore screen's list, in the launcher's look.
class TVXWiFiButton : public ::TVXWiFiButton
{
    Q_OBJECT

public:
    // The level is 0 to 100, as parseBss gives it.
    TVXWiFiButton(QString ssid, bool secured, int level, QWidget *parent = nullptr);
    // The state text's start for a language (0, 1, 2) and state.
    static int stateTextXFor(int language, ConnectState state);
    // "已连接" when connected, "请等待" while connecting, otherwise "安全" or "开放" by security.
    QString stateText() const override;
};

// The password prompt: 1 for the connect key, 0 for cancel.
class WiFiPasswordDialog : public QDialog
{
    Q_OBJECT

public:
    // Secured decides once whether the field and input method are set up.
    WiFiPasswordDialog(QString ssid, bool secured, QDialog *parent = nullptr);

    QString GetPassword() const;
    void setSSID(const QString &ssid);
    // Only the flag and a repaint: the field's visibility is not changed here.
    void setSecurity(const bool &secured);
    void clearPassword();

    TVXPushButton *pushButton_cancel = nullptr;
    TVXPushButton *pushButton_connect = nullptr;
    QLineEdit *password_lienedit = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateKeys();

    QString m_ssid;
    bool m_secured;
};

// Joins a WLAN, waits for the cloud link and restores the application by
// download.
class WiFiConfigureDialog : public QDialog
{
    Q_OBJECT

public:
    explicit WiFiConfigureDialog(QWidget *parent = nullptr);
    ~WiFiConfigureDialog() override;

    TVXPushButton *pushButton_back = nullptr;
    TVXPushButton *pushButton_left = nullptr;
    TVXPushButton *pushButton_right = nullptr;
    TVXPushButton *pushButton_scan = nullptr;
    TVXPushButton *pushButton_recovery = nullptr;
    QLabel *cloundicon_label = nullptr;
    QLabel *cloundconnect_label = nullptr;
    QStackedWidget *stackedWidget = nullptr;

    // A copy of the list as last rebuilt; index n belongs to button id n.
    QVector<WifiMessage> scanList() const { return m_list; }
    QList<TVXWiFiButton *> listButtons() const;
    WiFiPasswordDialog *passwordDialog() const { return m_prompt; }
    DownloadRestore *restore() const { return m_restore; }

public slots:
    void pageup();
    void pagedown();

protected:
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private slots:
    void ButtonClicked(int id);
    void resetscan();
    void Slots_WiFiscanResults();
    void Slots_WiFiconnected();
    void Slots_WiFitimeout();
    void Slots_WiFiDHCP(int exitCode);
    void Slots_MQTT_AttemptToConnect();
    void Slots_MQTT_timeout();
    void Slots_MQTT_Connected();
    void recovery();
    void DownloadError();
    void RestoreError();

private:
    void clearCloud();
    void showCloud();
    void updatePageKeys();

    QButtonGroup *m_group = nullptr;
    QSignalMapper *m_mapper = nullptr;
    QVector<WifiMessage> m_list;
    // Becomes null when the row it points to is deleted.
    QPointer<TVXWiFiButton> m_current;
    QString m_ssid;
    QString m_bssid;
    QString m_password;
    // Set on each pick: whether a stored password existed for the network.
    bool m_saved = false;
    WiFiPasswordDialog *m_prompt = nullptr;
    // The running udhcpc, null when none.
    ProcessHandle *m_dhcp = nullptr;
    // Single-shot; an expiry ends the current pick.
    QTimer m_connectTimeout;
    DownloadRestore *m_restore = nullptr;
};

} // namespace Launcher

#endif // LAUNCHER_WIFISCREEN_H
