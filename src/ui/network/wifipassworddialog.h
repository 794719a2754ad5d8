#ifndef WIFIPASSWORDDIALOG_H
#define WIFIPASSWORDDIALOG_H

#include <QDialog>
#include <QString>

class WiFiConfig;

namespace Ui {
class WiFiPasswordDialog;
}

// The small prompt the WLAN list shows for a secured network: the name, the
// password on the Latin keyboard (masked, a saved one too), modify to unlock
// a saved password, connect, cancel, or delete the saved network.
class WiFiPasswordDialog : public QDialog
{
    Q_OBJECT

public:
    WiFiPasswordDialog(QString ssid, QString password, bool secured, QDialog *parent = nullptr);
    ~WiFiPasswordDialog() override;

    Ui::WiFiPasswordDialog *form() const { return ui; }

    QString GetPassword() const;
    void setSSID(const QString &ssid);
    void setPassword(const QString &password);
    void setSecurity(const bool &secured);
    void clearPassword();
    // Key-management kind of the network (WiFiConfig::paramsFromScanResults):
    // an edited saved password replaces the stored one only when it fits.
    void setKeyMode(int mode) { keyMode = mode; }
    // The WLAN link the delete drops networks on; null: the program's one.
    void setWlanLink(WiFiConfig *link) { wlan = link; }

public slots:
    void modify();
    void Connect();
    void sendtext();
    void Delete();

signals:
    void linetext(QString text);
    // Asks the cloud link to end its session (QMqttInstance::Slots_MQTT_Disconnect).
    void Signals_CloudDisconnect();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void InitDialog();
    void updateButtons();

    Ui::WiFiPasswordDialog *ui;
    QString ssid;
    QString password;
    bool secured;
    int keyMode = 4;
    WiFiConfig *wlan = nullptr;
};

#endif // WIFIPASSWORDDIALOG_H
