#ifndef NETLISDIALOG_H
#define NETLISDIALOG_H

#include "widgets/basestyledialog.h"

#include <QPointer>
#include <QString>

struct NetLIS;
class PleaseWaitWidget;
class QTimer;
class SocketThread;
class TavrinIM;

namespace Ui {
class netlisdialog;
}

// The LIS settings screen: the instrument's address on the interface in use,
// the LIS address, port and link kind; stores them and asks the link (in its
// own thread, through queued signals) to connect or disconnect.
class netlisdialog : public BaseStyleDialog
{
    Q_OBJECT

public:
    // link: the LIS link to drive; null means the program's one.
    explicit netlisdialog(QWidget *parent = nullptr, SocketThread *link = nullptr);
    ~netlisdialog() override;

    Ui::netlisdialog *form() const { return ui; }
    QString interfaceInUse() const { return m_iface; }
    bool dhcpFlag() const { return m_dhcp; }

    static bool TestInterfaceState(const QString &name);
    static bool isValidIPv4Address(const QString &text);
    static QString getEthIPaddress();
    static QString extractIPAddressFromURL(const QString &url);
    bool Loadeth0();

public slots:
    void Connect();
    void eth0Dhcp();
    void slots_connectSuccess();
    void Timeout();
    void sendtext();

signals:
    void ConnecttoLis();
    void disconnectLis(int way);
    void linetext(QString text);

private:
    void InitDialog();
    void chooseInterface();
    void showMessage(const QString &text);
    void showConnected();
    void closeBusy();
    void putEth0Address(const QString &address);
    bool runDhcp(int waitMs);
    int wayShown() const;
    // Shows the group as the store holds it, as the screen's opened values.
    void showGroup(const NetLIS &net);
    bool groupRefused(NetLIS *net, NetLIS *read);

    Ui::netlisdialog *ui;
    SocketThread *m_link;
    TavrinIM *m_keyboard = nullptr;
    QString m_eth0Line;
    QString m_connectCaption;
    QString m_iface;
    QTimer *m_connectWait;
    QPointer<PleaseWaitWidget> m_busy;
    bool m_dhcp = false;
    // The LIS group as the store held it when the screen opened or last stored it.
    QString m_openedIp;
    QString m_openedPort;
    int m_openedWay = 0; // as shown: a stored 0 shows as TCP
    int m_storedWay = 0; // as the store held it then
};

#endif // NETLISDIALOG_H
