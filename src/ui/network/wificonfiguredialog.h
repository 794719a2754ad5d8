#ifndef WIFICONFIGUREDIALOG_H
#define WIFICONFIGUREDIALOG_H

#include "network/wificonfig.h"
#include "widgets/basestyledialog.h"

#include <QPointer>
#include <QString>
#include <QVector>

class PleaseWaitWidget;
class QButtonGroup;
class QSignalMapper;
class QTimer;
class TVXWiFiButton;
class WiFiPasswordDialog;

namespace Ui {
class WiFiConfigureDialog;
}

// The WLAN list: scans, pages the networks five at a time, asks for a
// password and starts a manual connection on the WLAN link; shows whether
// the cloud session runs over the WLAN.
class WiFiConfigureDialog : public BaseStyleDialog
{
    Q_OBJECT

public:
    // wlan: the WLAN link to drive; null means the program's one.
    explicit WiFiConfigureDialog(QWidget *parent = nullptr, WiFiConfig *wlan = nullptr);
    ~WiFiConfigureDialog() override;

    Ui::WiFiConfigureDialog *form() const { return ui; }
    QVector<WifiMessage> shownList() const { return wifiList; }
    QList<TVXWiFiButton *> listButtons() const;
    WiFiPasswordDialog *passwordPrompt() const { return passwordDialog; }
    bool scanning() const { return !waitWidget.isNull(); }

private slots:
    void ButtonClicked(int id);
    void resetscan();
    void pageup();
    void pagedown();
    void Slots_WiFiscanResults(QVector<WifiMessage> list);
    void Slots_WiFitimeout();
    void Slots_WiFiDHCP();
    void Slots_MQTT_Connected();
    void Slots_MQTT_Disconnected();
    void Timeout();
    void UpdateState();

protected:
    void closeEvent(QCloseEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void InitDialog();
    void showCloudState();
    void clearCloudState();
    void stopScan();
    void updateArrows();
    bool cloudUp() const;
    WiFiPasswordDialog *prompt(const QString &ssid, const QString &saved);

    Ui::WiFiConfigureDialog *ui;
    QButtonGroup *buttonGroup;
    // Made without a parent in the first press; freed with the screen here.
    WiFiPasswordDialog *passwordDialog = nullptr;
    TVXWiFiButton *connectingButton = nullptr;
    QVector<WifiMessage> wifiList;
    bool hasSavedPassword = false;
    QString selectedSsid;
    QString password;
    QSignalMapper *signalMapper;
    QPointer<PleaseWaitWidget> waitWidget;
    QTimer *scanTimer;
    WiFiConfig *m_wlan;
    QMetaObject::Connection m_scanConnection;
};

#endif // WIFICONFIGUREDIALOG_H
