#ifndef NETSETDIALOG_H
#define NETSETDIALOG_H

#include "TestCfg/rundevices.h"
#include "widgets/basestyledialog.h"

#include <QString>

class ConsoleDispatcher;
class MyIpAddrEdit;
class QMqttInstanceeth;
namespace QMQTT {
class Message;
}
namespace Ui {
class netsetDialog;
}

// The hidden engineering console: the wired address and its setting, the
// service broker's address and the connection through which a PC on the
// service LAN drives the instrument; while connected it only offers the
// disconnect button.
class netsetDialog : public BaseStyleDialog
{
    Q_OBJECT
public:
    explicit netsetDialog(QWidget *parent = nullptr, const RunDevices &devices = RunDevices());
    ~netsetDialog() override;

    // The touch-screen test's pass: the console as a modal screen.
    static int execConsole(QWidget *parent);

    Ui::netsetDialog *form() const { return ui; }
    MyIpAddrEdit *localAddressEdit() const { return m_localEdit; }
    MyIpAddrEdit *brokerEdit() const { return m_brokerEdit; }
    ConsoleDispatcher *dispatcher() const { return m_dispatcher; }
    // 0 never connected, 1 connected, 2 disconnected again.
    int linkState() const { return m_linkState; }

public slots:
    void Connect();
    void connectionClosedByServer();
    void Slots_MQTT_Connected();
    void Slots_MQTT_Received(const QMQTT::Message &message);
    void Senddata(const QByteArray &record);
    void Delete();
    void Change();
    void SetIP();
    void exitnet();
    void Export();

signals:
    void exitnetdialog();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void InitDialog();
    bool Loadeth0();
    void showForm(bool connected);

    Ui::netsetDialog *ui;
    QString m_addressLine;
    QString m_macLine;
    int m_linkState = 0;
    bool m_closing = false;
    MyIpAddrEdit *m_localEdit = nullptr;
    MyIpAddrEdit *m_brokerEdit = nullptr;
    ConsoleDispatcher *m_dispatcher = nullptr;
    QMqttInstanceeth *m_link;
};

#endif // NETSETDIALOG_H
