/*
 * Drives the LIS settings screen. On opening it shows the stored LIS group. When the link is down,
 * it picks eth0 or wlan0 and brings up that interface's address, either static or leased by
 * udhcpc; when the link is up, it shows the interface's address and locks the fields. Connect
 * either disconnects and stores link type and way 0, or checks the fields, applies a changed eth0
 * address, stores the merged group and asks the link, through queued signals, to connect while a
 * wait widget and a timer run. slots_connectSuccess and Timeout close the wait and set the
 * connected or unconnected look. Every write merges over what the store holds at that moment.
 */
#include "netlisdialog.h"

#include "netlisdialog_p.h"
#include "settingsstyle.h"

#include "data/globalvariable.h"
#include "input/inputcontext.h"
#include "input/tavrinim.h"
#include "links/socketthread.h"
#include "logger.h"
#include "platform/clock.h"
#include "platform/commandrunner.h"
#include "platform/netinterface.h"
#include "settings/devicesettingini.h"
#include "widgets/mymessagebox.h"
#include "widgets/pleasewaitwidget.h"

#include <QCoreApplication>
#include <QFile>
#include <QPixmap>
#include <QTimer>

namespace {
// The link has 5 s to report success before Timeout runs. udhcpc gets 3 s at opening and 10 s from
// the DHCP button, and the route command gets 1 s.
constexpr int kConnectWaitMs = 5000;
constexpr int kOpenDhcpWaitMs = 3000;
constexpr int kButtonDhcpWaitMs = 10000;
constexpr int kRouteWaitMs = 1000;
} // namespace

netlisdialog::netlisdialog(QWidget *parent, SocketThread *link)
    : BaseStyleDialog(parent)
    , ui(new Ui::netlisdialog)
    , m_link(link ? link : SocketThread::Instance())
    , m_connectWait(new QTimer(this))
{
    ui->setupUi(this);
    m_iface.clear();
    m_dhcp = false;
    // InitDialog runs before the link's signals are wired, so it reads bConnected once, as it
    // stands at opening.
    InitDialog();
    // The link lives in its own thread: every request reaches it queued.
    connect(this, &netlisdialog::ConnecttoLis, m_link, &SocketThread::Connect,
            Qt::QueuedConnection);
    connect(m_link, &SocketThread::connectsuccuss, this, &netlisdialog::slots_connectSuccess,
            Qt::QueuedConnection);
    connect(m_connectWait, &QTimer::timeout, this, &netlisdialog::Timeout);
    connect(this, &netlisdialog::disconnectLis, m_link, &SocketThread::DisconnectLis,
            Qt::QueuedConnection);
    // A link drop is handled like a connect timeout: the screen returns to its unconnected look.
    connect(m_link, &SocketThread::netdisconnect, this, &netlisdialog::Timeout,
            Qt::QueuedConnection);
    Clock::setInterval(m_connectWait, kConnectWaitMs);
    // Back rejects without storing anything.
    connect(ui->pushButton_Back, &TVXPushButton::clicked, this, &QDialog::reject);
    connect(ui->pushButton_Connect, &TVXPushButton::clicked, this, &netlisdialog::Connect);
    connect(ui->pushButton_DHCP, &TVXPushButton::clicked, this, &netlisdialog::eth0Dhcp);
}

netlisdialog::~netlisdialog()
{
    // Closes a wait widget that is still up when the screen goes away.
    closeBusy();
    delete ui;
}

bool netlisdialog::TestInterfaceState(const QString &name)
{
    return NetInterface::operstateUp(name);
}

bool netlisdialog::isValidIPv4Address(const QString &text)
{
    return NetInterface::isIpv4(text);
}

QString netlisdialog::getEthIPaddress()
{
    QString address;
    // Either failure is logged and returns an empty string, which the callers treat as no address.
    switch (NetInterface::probe(QStringLiteral("eth0"), &address, false)) {
    case NetInterface::Probe::NoSocket:
        qCInfo(lcLis, "create socket fail");
        return QString();
    case NetInterface::Probe::IoctlFailed:
        qCInfo(lcLis, "mac ioctl error");
        return QString();
    case NetInterface::Probe::Ok:
        break;
    }
    return address;
}

QString netlisdialog::extractIPAddressFromURL(const QString &url)
{
    return SocketThread::extractIPAddressFromURL(url);
}

bool netlisdialog::Loadeth0()
{
    return SocketThread::readEth0Setting(&m_eth0Line);
}

void netlisdialog::putEth0Address(const QString &address)
{
    // Anything that isn't an IPv4 address, including the empty string, leaves eth0 untouched.
    if (!isValidIPv4Address(address)) {
        qCInfo(lcLis) << "no valid wired address, eth0 left as it is:" << address;
        return;
    }
    CommandRunner::run(QStringLiteral("ifconfig"),
                       {QStringLiteral("eth0"), address, QStringLiteral("up")}, -1);
}

bool netlisdialog::runDhcp(int waitMs)
{
    // Returns true only when the run reports that udhcpc finished within waitMs.
    return CommandRunner::run(QStringLiteral("udhcpc"),
                              {QStringLiteral("-i"), QStringLiteral("eth0")}, waitMs)
            .finished;
}

void netlisdialog::InitDialog()
{
    m_connectCaption = tr("连   接");
    ui->pushButton_Back->setText(tr("返    回"));
    ui->pushButton_Connect->setText(m_connectCaption);
    ui->pushButton_DHCP->setText(tr("自动获取IP"));
    for (TVXPushButton *b : {ui->pushButton_Back, ui->pushButton_Connect, ui->pushButton_DHCP})
        b->setPicName(QStringLiteral(":/images/bubutton"));

    // The fonts follow slanguage, which SetLanguageDialog::useLanguage sets.
    const bool chinese = GlobalVariable::slanguage == GlobalVariable::Chinese;
    QFont font(chinese ? QStringLiteral("方正兰亭,Roboto") : QStringLiteral("Roboto"),
               chinese ? 16 : 14);
    font.setBold(false);
    for (TVXPushButton *b : {ui->pushButton_Back, ui->pushButton_Connect, ui->pushButton_DHCP})
        b->setFont(font, false);
    for (QWidget *w : std::initializer_list<QWidget *> {
                 ui->label_DeviceIP, ui->label_TargetIP, ui->label_TargetPort,
                 ui->lineEdit_DeviceIP, ui->lineEdit_TargetIP, ui->lineEdit_TargetPort,
                 ui->radioButton_Tcp, ui->radioButton_Http, ui->cloundconnect_label})
        w->setFont(font);

    // The LIS address takes letters (host names, URLs): the Latin keyboard.
    // The input registry owns it and deletes it with the field.
    m_keyboard = new TavrinIM(false);
    InputContext::setInputContext(ui->lineEdit_TargetIP, m_keyboard);
    connect(m_keyboard, &TavrinIM::setCommitString, ui->lineEdit_TargetIP, &QLineEdit::setText);
    connect(m_keyboard, &TavrinIM::gettextIm, this, &netlisdialog::sendtext);
    connect(this, &netlisdialog::linetext, m_keyboard, &TavrinIM::Imlinetext);

    const NetLIS net = DeviceSettingIni::Instance()->getNet();
    showGroup(net);

    // With the link down, the interface is chosen and its address brought up, and the fields stay
    // editable.
    if (!m_link->bConnected) {
        chooseInterface();
        return;
    }
    // With the link up, stored type 1 means eth0 and any other type is treated as wlan0.
    if (net.type == 1) {
        ui->lineEdit_DeviceIP->setText(getEthIPaddress());
        m_iface = QStringLiteral("eth0");
    } else {
        m_iface = QStringLiteral("wlan0");
        QString address;
        const NetInterface::Probe p = NetInterface::probe(m_iface, &address, true);
        if (p != NetInterface::Probe::Ok) {
            qCInfo(lcLis,
                   p == NetInterface::Probe::NoSocket ? "create socket fail" : "mac ioctl error");
            return;
        }
        ui->lineEdit_DeviceIP->setText(address);
    }
    showConnected();
    // The fields are locked while connected; Connect unlocks the target fields on disconnect.
    for (QLineEdit *e : {ui->lineEdit_DeviceIP, ui->lineEdit_TargetIP, ui->lineEdit_TargetPort})
        e->setReadOnly(true);
}

void netlisdialog::chooseInterface()
{
    // Stored type 0 or 1 takes eth0 whenever it is up; type 2 takes eth0 only if wlan0 is down.
    // With eth0 down, eth0 is still chosen when wlan0 is down too. For example, type 2 with both
    // up gives wlan0.
    const int type = DeviceSettingIni::Instance()->getNet().type;
    const bool eth0Up = TestInterfaceState(QStringLiteral("eth0"));
    const bool wlan0Up = TestInterfaceState(QStringLiteral("wlan0"));
    bool useEth0;
    if (eth0Up)
        useEth0 = type == 0 || type == 1 || (type == 2 && !wlan0Up);
    else
        useEth0 = !wlan0Up;

    if (useEth0) {
        m_iface = QStringLiteral("eth0");
        int dhcp = 0, autoip = 0;
        QString ip;
        DeviceSettingIni::Instance()->getEth0Setting(dhcp, autoip, ip);
        // With DHCP off in the settings, the stored static address is applied and shown.
        if (!dhcp) {
            m_dhcp = false;
            putEth0Address(ip);
            ui->lineEdit_DeviceIP->setText(ip);
        } else if (runDhcp(kOpenDhcpWaitMs)) {
            m_dhcp = true;
            ui->lineEdit_DeviceIP->setReadOnly(true);
            const QString leased = getEthIPaddress();
            if (!leased.isEmpty())
                ui->lineEdit_DeviceIP->setText(autoip ? leased : ip);
        } else {
            // If DHCP fails, this falls back to the stored address, or else to the line read by
            // Loadeth0 without its first three characters.
            m_dhcp = false;
            if (!ip.isEmpty()) {
                putEth0Address(ip);
                ui->lineEdit_DeviceIP->setText(ip);
            } else if (Loadeth0()) {
                putEth0Address(m_eth0Line.mid(3));
                ui->lineEdit_DeviceIP->setText(m_eth0Line.mid(3));
            }
        }
    } else if (wlan0Up) {
        // wlan0 gets no DHCP button; its address is only read and shown locked.
        ui->pushButton_DHCP->hide();
        m_iface = QStringLiteral("wlan0");
        QString address;
        const NetInterface::Probe p = NetInterface::probe(m_iface, &address, true);
        if (p == NetInterface::Probe::Ok) {
            ui->lineEdit_DeviceIP->setText(address);
            ui->lineEdit_DeviceIP->setReadOnly(true);
        } else {
            qCInfo(lcLis,
                   p == NetInterface::Probe::NoSocket ? "create socket fail" : "mac ioctl error");
        }
    }
}

void netlisdialog::showMessage(const QString &text)
{
    // Modal: returns only after the operator dismisses the box.
    myMessageBox box(text, 1, QString(), this);
    box.exec();
}

void netlisdialog::showConnected()
{
    ui->cloundicon_label->setPixmap(QPixmap(QStringLiteral(":/images/cloud")));
    ui->cloundconnect_label->setText(tr("成功连接至目标地址！"));
    ui->pushButton_DHCP->hide();
    ui->pushButton_Connect->setText(tr("断开"));
}

void netlisdialog::closeBusy()
{
    // m_busy is a QPointer: if the widget has been deleted elsewhere it reads null and is skipped.
    if (m_busy) {
        m_busy->close();
        m_busy = nullptr;
    }
}

void netlisdialog::Connect()
{
    DeviceSettingIni *settings = DeviceSettingIni::Instance();
    if (m_link->bConnected) {
        const NetLIS read = settings->getNet();
        NetLIS net = read;
        // The link kind travels with the request: the stored one is rewritten below.
        emit disconnectLis(net.way);
        ui->cloundicon_label->setPixmap(QPixmap());
        ui->cloundconnect_label->setText(tr("未连接至目标地址！ "));
        // The DHCP button comes back only when eth0 is the interface in use.
        ui->pushButton_DHCP->setVisible(m_iface == QLatin1String("eth0"));
        ui->pushButton_Connect->setText(m_connectCaption);
        // Type and way 0 mean no link. The group is stored against the one just read, and on
        // success m_storedWay follows it, so groupRefused takes the shown way afterwards.
        net.type = 0;
        net.way = 0;
        // Not saved, the next start connects again: said.
        if (settings->setNet(net, read))
            m_storedWay = net.way;
        else
            SettingsStyle::tellNotSaved(this);
        // The device field stays locked where the address isn't typed by the operator: a leased
        // eth0 address, or wlan0.
        ui->lineEdit_DeviceIP->setReadOnly((m_dhcp && m_iface == QLatin1String("eth0"))
                                           || m_iface == QLatin1String("wlan0"));
        ui->lineEdit_TargetIP->setReadOnly(false);
        ui->lineEdit_TargetPort->setReadOnly(false);
        return;
    }

    const QString device = ui->lineEdit_DeviceIP->text();
    const QString target = ui->lineEdit_TargetIP->text();
    // Checks run in order and the first failing one is shown; a port is required only when TCP is
    // chosen.
    if (device.isEmpty())
        return showMessage(tr("设备未检测到可用IP"));
    if (ui->lineEdit_TargetPort->text().trimmed().isEmpty() && ui->radioButton_Tcp->isChecked())
        return showMessage(tr("请输入端口号!"));
    if (target.isEmpty())
        return showMessage(tr("请输入目标IP地址!"));
    // Only the device address is checked here; the target is judged by lisFault in groupRefused.
    if (!isValidIPv4Address(device))
        return showMessage(tr("设备IP格式不正确!"));
    NetLIS net, read;
    if (groupRefused(&net, &read))
        return;

    if (m_iface == QLatin1String("eth0")) {
        QString current, error;
        switch (NetInterface::probe(QStringLiteral("eth0"), &current, false, &error)) {
        case NetInterface::Probe::NoSocket:
            qCInfo(lcLis, "create socket fail");
            return;
        case NetInterface::Probe::IoctlFailed:
            qCInfo(lcLis) << "mac ioctl error:" << error;
            return;
        case NetInterface::Probe::Ok:
            break;
        }
        bool saved = true;
        // With the address unchanged, only the DHCP flags are stored, and autoip follows m_dhcp.
        if (device == current) {
            saved = settings->setEth0Param(m_dhcp ? 1 : 0, m_dhcp ? 1 : 0, device);
        } else {
            // The gateway is read only with DHCP on, and before putEth0Address replaces the
            // address.
            const QString gateway
                    = m_dhcp ? SocketThread::getGateway(QStringLiteral("eth0")) : QString();
            putEth0Address(device);
            if (m_dhcp) {
                // For TCP (way 1) the target field holds the address itself; otherwise the address
                // is taken from the URL. A /24 route to it through the gateway is added only when
                // both values are IPv4.
                const QString lis = net.way == 1 ? net.ip : extractIPAddressFromURL(net.ip);
                if (isValidIPv4Address(lis) && isValidIPv4Address(gateway))
                    CommandRunner::run(QStringLiteral("ip"),
                                       {QStringLiteral("route"), QStringLiteral("add"),
                                        SocketThread::lisNetwork(lis) + QStringLiteral("/24"),
                                        QStringLiteral("via"), gateway, QStringLiteral("dev"),
                                        QStringLiteral("eth0")},
                                       kRouteWaitMs);
                else
                    qCInfo(lcLis) << "no route added to the LIS" << lis << "via" << gateway;
            }
            // A typed address is stored with autoip 0, so chooseInterface later shows this address
            // rather than a lease.
            saved = settings->setEth0Param(m_dhcp ? 1 : 0, 0, device);
        }
        if (!saved)
            return SettingsStyle::tellNotSaved(this);
    }

    // Again over what the store holds now: the commands above take their time.
    if (groupRefused(&net, &read))
        return;
    // The link takes its address from the settings: one not saved is not tried.
    if (!settings->setNet(net, read))
        return SettingsStyle::tellNotSaved(this);
    // What the link is told to reach, a group received meanwhile included.
    showGroup(settings->getNet());

    // Any earlier wait widget is closed first, so m_busy tracks only one.
    closeBusy();
    m_busy = new PleaseWaitWidget(tr("请稍候"), 0, this);
    m_busy->show();
    // Lets the wait widget paint before the request is queued.
    QCoreApplication::processEvents();
    emit ConnecttoLis();
    // Started after the emit: slots_connectSuccess stops it; otherwise Timeout fires after
    // kConnectWaitMs.
    m_connectWait->start();
}

void netlisdialog::showGroup(const NetLIS &net)
{
    // These become the baseline that groupRefused compares edits against.
    m_openedIp = net.ip;
    m_openedPort = net.port;
    ui->lineEdit_TargetPort->setText(net.port);
    ui->lineEdit_TargetIP->setText(net.ip);
    // click() checks the radio button: way 2 shows HTTP, and any other stored way, 0 included,
    // shows TCP.
    if (net.way == 2)
        ui->radioButton_Http->click();
    else
        ui->radioButton_Tcp->click();
    m_openedWay = wayShown();
    m_storedWay = net.way;
}

int netlisdialog::wayShown() const
{
    // 1 for TCP, 2 for HTTP, 0 when neither is checked.
    return ui->radioButton_Tcp->isChecked() ? 1 : ui->radioButton_Http->isChecked() ? 2 : 0;
}

// The group to store: the fields the operator changed, over what the store
// holds now (a group received meanwhile keeps its other fields), and the
// interface in use. It is judged as a received group is; one that would not
// serve the link is said and not stored.
bool netlisdialog::groupRefused(NetLIS *net, NetLIS *read)
{
    *read = DeviceSettingIni::Instance()->getNet();
    *net = *read;
    // Worked case for the way rule below: the screen opened showing TCP with 1 stored, then a
    // group with way 2 arrives. The operator leaves the radio alone, so wayShown() equals
    // m_openedWay while the stored 2 differs from m_storedWay, and the 2 is kept.
    bool changed = false;
    net->ip = SettingsStyle::edited(ui->lineEdit_TargetIP->text(), m_openedIp, net->ip, &changed);
    net->port = SettingsStyle::edited(ui->lineEdit_TargetPort->text(), m_openedPort, net->port,
                                      &changed);
    // The way shown is the operator's, but for one received while the screen
    // was open that the operator left as it was shown.
    if (wayShown() != m_openedWay || net->way == m_storedWay)
        net->way = wayShown();
    // The type follows the interface in use: eth0 gives 1, wlan0 gives 2, anything else 0.
    net->type = m_iface == QLatin1String("eth0") ? 1 : m_iface == QLatin1String("wlan0") ? 2 : 0;
    // A non-empty fault text refuses the group: it is logged, a message is shown and nothing is
    // stored.
    const QString fault = DeviceSettingIni::lisFault(*net);
    if (fault.isEmpty())
        return false;
    qCInfo(lcLis) << "LIS settings refused:" << fault;
    showMessage(tr("目标地址或端口号不正确!"));
    return true;
}

void netlisdialog::slots_connectSuccess()
{
    closeBusy();
    m_connectWait->stop();
    // The device address is refreshed for the stored type; type 0 leaves the field as it was.
    const int type = DeviceSettingIni::Instance()->getNet().type;
    if (type == 1) {
        ui->lineEdit_DeviceIP->setText(getEthIPaddress());
    } else if (type == 2) {
        QString address;
        if (NetInterface::probe(QStringLiteral("wlan0"), &address, false)
            != NetInterface::Probe::Ok)
            address = QStringLiteral("0.0.0.0");
        ui->lineEdit_DeviceIP->setText(address);
    }
    showConnected();
}

void netlisdialog::Timeout()
{
    // Reached from the timer and from the link's disconnect. Stored type 0 leaves the DHCP button
    // as it was.
    closeBusy();
    m_connectWait->stop();
    ui->cloundicon_label->setPixmap(QPixmap());
    ui->cloundconnect_label->setText(tr("未连接至目标地址！ "));
    const int type = DeviceSettingIni::Instance()->getNet().type;
    if (type == 1)
        ui->pushButton_DHCP->show();
    else if (type == 2)
        ui->pushButton_DHCP->hide();
    ui->pushButton_Connect->setText(m_connectCaption);
}

void netlisdialog::eth0Dhcp()
{
    closeBusy();
    // A local wait widget, not m_busy, so closeBusy won't touch it; it is closed at the end.
    auto *busy = new PleaseWaitWidget(tr("请等待"), 0, this);
    busy->show();
    // Lets the wait widget paint before udhcpc blocks for up to 10 s.
    QCoreApplication::processEvents();
    // The address held before DHCP, put back if DHCP fails.
    const QString previous = getEthIPaddress();
    if (runDhcp(kButtonDhcpWaitMs)) {
        m_dhcp = true;
        QString address;
        const NetInterface::Probe p = NetInterface::probe(QStringLiteral("eth0"), &address, false);
        // On success the leased address is shown locked; an ioctl failure leaves the field as it
        // was, with no log.
        if (p == NetInterface::Probe::Ok) {
            ui->lineEdit_DeviceIP->setText(address);
            ui->lineEdit_DeviceIP->setReadOnly(true);
        } else if (p == NetInterface::Probe::NoSocket) {
            qCInfo(lcLis, "create socket fail\n");
        }
    } else {
        // After a failure the field is editable again, so an address can be typed.
        m_dhcp = false;
        if (!previous.isEmpty())
            putEth0Address(previous);
        ui->lineEdit_DeviceIP->setReadOnly(false);
    }
    busy->close();
}

void netlisdialog::sendtext()
{
    // Answers the keyboard's request for the target field's current text.
    emit linetext(ui->lineEdit_TargetIP->text());
}
