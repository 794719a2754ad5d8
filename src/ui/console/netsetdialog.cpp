/*
 * Implements the engineering console dialog. setupUi places the form at fixed positions;
 * InitDialog captions and wires it, puts two IP editors inside the address labels, and brings eth0
 * up by DHCP or else from the eth0-setting file. Connect wires the MQTT link and starts it. On
 * connection the dialog subscribes, greets with the dispatcher's versions and hides the form
 * behind the disconnect button, while received messages go to the ConsoleDispatcher.
 * connectionClosedByServer is the one teardown path, reached from the disconnect button, the
 * link's drop signal and the dispatcher's exit request.
 */
#include "netsetdialog.h"

#include "consolemaintenance.h"

#include "myipaddredit.h"
#include "netsetdialog_p.h"

#include "console/consoledispatcher.h"
#include "console/qmqttinstanceeth.h"
#include "data/globalvariable.h"
#include "logger.h"
#include "platform/commandrunner.h"
#include "platform/netinterface.h"
#include "platform/platformroot.h"
#include "settings/devicesettingini.h"
#include "widgets/mymessagebox.h"
#include "widgets/tvxpushbutton.h"

#include <QFile>
#include <QPainter>
#include <QTextStream>

namespace {

const QString kFamily = QStringLiteral("方正兰亭,Roboto");
const QString kFieldStyle = QStringLiteral("border-radius: 6px;  border: 1px solid gray;");
const QString kEth0 = QStringLiteral("eth0");
// The DHCP client gets 12 s to finish; each ifconfig call gets 10 s.
constexpr int kDhcpWaitMs = 12000;
constexpr int kIfconfigWaitMs = 10000;

TVXPushButton *pictureButton(QWidget *parent, const char *name, const QString &picture,
                             const QPoint &at, int pointSize)
{
    // Buttons start without text; InitDialog sets their translated captions.
    return TVXPushButton::create(parent, name, picture, QString(), QFont(kFamily, pointSize), at);
}

QLabel *makeLabel(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(geometry);
    l->setFont(QFont(kFamily, 14));
    return l;
}

QLineEdit *lineEdit(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setGeometry(geometry);
    e->setFont(QFont(QStringLiteral("Roboto"), 14));
    e->setStyleSheet(kFieldStyle);
    return e;
}

} // namespace

void Ui::netsetDialog::setupUi(QDialog *dialog)
{
    const QString bu = QStringLiteral(":/images/bubutton");
    pushButton_Back = pictureButton(dialog, "pushButton_Back", bu, {89, 511}, 16);
    pushButton_connect = pictureButton(dialog, "pushButton_connect", bu, {573, 511}, 16);
    pushButton_disconnect = pictureButton(dialog, "pushButton_disconnect", bu, {331, 511}, 16);
    label_localIP = makeLabel(dialog, "label_localIP", {75, 60, 160, 40});
    label = makeLabel(dialog, "label", {240, 60, 208, 40});
    label_localMAC = makeLabel(dialog, "label_localMAC", {75, 130, 160, 40});
    localMAC = lineEdit(dialog, "localMAC", {240, 130, 208, 40});
    label_year = makeLabel(dialog, "label_year", {75, 300, 80, 40});
    lineEdit_year = lineEdit(dialog, "lineEdit_year", {160, 300, 100, 40});
    label_month = makeLabel(dialog, "label_month", {280, 300, 75, 40});
    lineEdit_month = lineEdit(dialog, "lineEdit_month", {360, 300, 100, 40});
    pushButton_set = pictureButton(dialog, "pushButton_set", bu, {520, 49}, 14);
    pushButton_delete = pictureButton(dialog, "pushButton_delete", bu, {89, 380}, 14);
    pushButton_change = pictureButton(dialog, "pushButton_change",
                                      QStringLiteral(":/images/backbutton"), {331, 389}, 14);
    pushButton_export = pictureButton(dialog, "pushButton_export", bu, {573, 380}, 14);
    label_serverIP = makeLabel(dialog, "label_serverIP", {75, 200, 160, 40});
    label_2 = makeLabel(dialog, "label_2", {240, 200, 208, 40});
    // These two labels carry the field border because the IP editors are placed inside them.
    for (QLabel *host : {label, label_2})
        host->setStyleSheet(kFieldStyle);
}

QList<QWidget *> Ui::netsetDialog::widgets() const
{
    // showForm toggles exactly these widgets, the disconnect button included.
    return {pushButton_Back,
            pushButton_connect,
            pushButton_disconnect,
            label_localIP,
            label,
            label_localMAC,
            localMAC,
            label_year,
            lineEdit_year,
            label_month,
            lineEdit_month,
            pushButton_set,
            pushButton_delete,
            pushButton_change,
            pushButton_export,
            label_serverIP,
            label_2};
}

netsetDialog::netsetDialog(QWidget *parent, const RunDevices &devices)
    : BaseStyleDialog(parent)
    , ui(new Ui::netsetDialog)
    , m_link(QMqttInstanceeth::Instance())
{
    ui->setupUi(this);
    // The dispatcher is given an empty ReplySink and the dialog as its parent.
    m_dispatcher = new ConsoleDispatcher(devices, ConsoleDispatcher::ReplySink(), this);
    // An exit requested by the dispatcher ends the session the same way the disconnect button
    // does.
    connect(m_dispatcher, &ConsoleDispatcher::exitRequested, this,
            &netsetDialog::connectionClosedByServer);
    InitDialog();
}

netsetDialog::~netsetDialog()
{
    // The mixing script and the flash series end with the screen.
    delete m_dispatcher;
    // The form's widgets are children of the dialog and go with it; only the Ui object itself is
    // freed here.
    delete ui;
}

int netsetDialog::execConsole(QWidget *parent)
{
    // The console lives on the stack for the modal run, and exec's result is passed back.
    netsetDialog console(parent);
    return console.exec();
}

void netsetDialog::InitDialog()
{
    ui->pushButton_Back->setText(tr("返    回"));
    ui->pushButton_connect->setText(tr("连    接"));
    ui->pushButton_disconnect->setText(tr("断开连接"));
    ui->label_localIP->setText(tr("本地IP:"));
    ui->label_localMAC->setText(tr("本地MAC:"));
    ui->label_year->setText(tr("年:"));
    ui->label_month->setText(tr("月:"));
    ui->pushButton_set->setText(tr("设置IP"));
    ui->pushButton_delete->setText(tr("删除数据"));
    ui->pushButton_change->setText(tr("切    换"));
    ui->pushButton_export->setText(tr("导出数据"));
    ui->label_serverIP->setText(tr("服务器IP："));
    connect(ui->pushButton_Back, &QPushButton::clicked, this, &netsetDialog::exitnet);
    connect(ui->pushButton_connect, &QPushButton::clicked, this, &netsetDialog::Connect);
    connect(ui->pushButton_disconnect, &QPushButton::clicked, this,
            &netsetDialog::connectionClosedByServer);
    connect(ui->pushButton_set, &QPushButton::clicked, this, &netsetDialog::SetIP);
    connect(ui->pushButton_delete, &QPushButton::clicked, this, &netsetDialog::Delete);
    connect(ui->pushButton_change, &QPushButton::clicked, this, &netsetDialog::Change);
    connect(ui->pushButton_export, &QPushButton::clicked, this, &netsetDialog::Export);
    // Disconnect stays hidden until showForm(true) after a connection.
    ui->pushButton_disconnect->hide();
    ui->localMAC->setEnabled(false);
    // Export starts visible only in project-test mode, though a finished session shows it
    // regardless.
    ui->pushButton_export->setVisible(GlobalVariable::gs_projecttest);

    m_localEdit = new MyIpAddrEdit(ui->label);
    m_brokerEdit = new MyIpAddrEdit(ui->label_2);
    for (MyIpAddrEdit *edit : {m_localEdit, m_brokerEdit}) {
        // The first call sizes the editor to its 208-by-40 host; the second lays out the parts
        // inside it.
        edit->setGeometry(0, 0, 208, 40);
        edit->setGeometry(0, 0);
    }
    // A stored broker that is not a valid address leaves the editor empty.
    m_brokerEdit->settext(DeviceSettingIni::Instance()->getConsoleBroker());

    Command dhcp;
    dhcp.program = QStringLiteral("udhcpc");
    dhcp.arguments = QStringList {QStringLiteral("-i"), kEth0};
    // Destroyed at the end of the set-up, which ends a client still running.
    QScopedPointer<ProcessHandle> client(CommandRunner::start(dhcp, this));
    // The interface is read back only when the client finishes within the wait; otherwise the file
    // is tried.
    if (client->waitForFinished(kDhcpWaitMs)) {
        QString address;
        QString mac;
        // Any outcome other than Ok leaves both fields empty and only logs.
        switch (NetInterface::probe(kEth0, &address, true, nullptr, &mac)) {
        case NetInterface::Probe::Ok:
            m_localEdit->settext(address);
            ui->localMAC->setText(mac.toUpper());
            break;
        case NetInterface::Probe::NoSocket:
            qCInfo(lcConsole, "create socket fail\n");
            break;
        case NetInterface::Probe::IoctlFailed:
            qCInfo(lcConsole, "mac ioctl error\n");
            break;
        }
    } else if (Loadeth0()) {
        const QString mac = m_macLine.mid(4).trimmed();
        const QString address = m_addressLine.mid(3).trimmed();
        // The file's values reach the tool only as an address and a MAC.
        if (NetInterface::isHardwareAddress(mac) && NetInterface::isIpv4(address)) {
            // The MAC is set first and then the address with "up", in the same order as SetIP.
            CommandRunner::runToEnd(QStringLiteral("ifconfig"),
                                    {kEth0, QStringLiteral("hw"), QStringLiteral("ether"), mac},
                                    kIfconfigWaitMs);
            CommandRunner::runToEnd(QStringLiteral("ifconfig"),
                                    {kEth0, address, QStringLiteral("up")}, kIfconfigWaitMs);
            m_localEdit->settext(address);
            ui->localMAC->setText(mac);
        } else {
            qCInfo(lcConsole) << "eth0-setting holds no usable address and MAC: nothing set";
        }
    }
    // Stops a client still running after the fallback before the scoped pointer is destroyed.
    if (client->isRunning())
        client->terminate();
}

bool netsetDialog::Loadeth0()
{
    QFile file(Platform::path(QStringLiteral("/etc/eth0-setting")));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qCInfo(lcConsole) << QStringLiteral("Cannot\u3000open\u3000eth0-setting");
        return false;
    }
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        // "IP" is tested first, so a line holding both words counts as the address. Later matching
        // lines replace earlier ones.
        if (line.contains(QLatin1String("IP")))
            m_addressLine = line;
        else if (line.contains(QLatin1String("MAC")))
            m_macLine = line;
    }
    // These lengths leave at least one character after the prefixes InitDialog cuts off.
    return m_addressLine.size() >= 4 && m_macLine.size() > 4;
}

void netsetDialog::SetIP()
{
    const QString mac = ui->localMAC->text();
    const QString address = m_localEdit->text();
    bool ok = false;
    // Nothing reaches ifconfig unless both the MAC and the address pass validation.
    if (!NetInterface::isHardwareAddress(mac) || !NetInterface::isIpv4(address)) {
        qCInfo(lcConsole) << "set address refused:" << address << mac;
    } else {
        const int first = CommandRunner::runToEnd(
                QStringLiteral("ifconfig"),
                {kEth0, QStringLiteral("hw"), QStringLiteral("ether"), mac}, kIfconfigWaitMs);
        const int second
                = CommandRunner::runToEnd(QStringLiteral("ifconfig"),
                                          {kEth0, address, QStringLiteral("up")}, kIfconfigWaitMs);
        // Only both steps together set the interface.
        ok = first == 0 && second == 0;
        qCInfo(lcConsole) << "set address" << address << mac << "exit codes" << first << second;
    }
    // One box reports either outcome, including a refused input.
    myMessageBox box(ok ? tr("设置成功") : tr("设置失败"), 1, QString(), this);
    box.exec();
}

void netsetDialog::Connect()
{
    // Unique connections keep repeated presses of connect from running each slot more than once.
    connect(m_link, &QMqttInstanceeth::Signals_MQTT_Connected, this,
            &netsetDialog::Slots_MQTT_Connected, Qt::UniqueConnection);
    connect(m_link, &QMqttInstanceeth::Signals_MQTT_Received, this,
            &netsetDialog::Slots_MQTT_Received, Qt::UniqueConnection);
    connect(m_link, &QMqttInstanceeth::Signals_MQTT_Disconnected, this,
            &netsetDialog::connectionClosedByServer, Qt::UniqueConnection);
    DeviceSettingIni *settings = DeviceSettingIni::Instance();
    QString id = settings->getDeviceID();
    // An unset or empty device ID is sent as "0".
    if (id == QLatin1String("unset") || id.isEmpty())
        id = QStringLiteral("0");
    const int port = settings->getConsolePort();
    m_link->InitMqtt(id, m_brokerEdit->text(),
                     port > 0 && port < 65536 ? quint32(port) : QMqttInstanceeth::kDefaultPort);
    m_link->Connect();
}

void netsetDialog::Slots_MQTT_Connected()
{
    const QString id = m_link->clientId();
    // The console listens on a topic named after its own client ID.
    m_link->Subscribe(id);
    // The greeting carries a one-byte payload plus the ID and the dispatcher's versions.
    m_link->reply(QByteArray(1, char(79)), QStringList {id} + m_dispatcher->greetingVersions());
    showForm(true);
    // State 1 makes paintEvent draw the prompt; update() triggers the repaint.
    m_linkState = 1;
    update();
}

void netsetDialog::Slots_MQTT_Received(const QMQTT::Message &message)
{
    // The dialog only relays; all message handling lives in the dispatcher.
    m_dispatcher->Slots_MQTT_Received(message);
}

void netsetDialog::Senddata(const QByteArray &record)
{
    m_dispatcher->Senddata(record);
}

void netsetDialog::connectionClosedByServer()
{
    // Disconnecting reports the drop once more: the procedure runs once.
    if (m_closing)
        return;
    m_closing = true;
    // When the link has already dropped, no disconnect notice is sent.
    if (m_link->isConnected()) {
        m_link->sendDisconnectNotice();
        m_link->Disconnect();
    }
    // Forwarding stops before the tasks the console started are stopped.
    m_dispatcher->stopForwarding();
    // Nobody drives the instrument any more: what the console started stops.
    m_dispatcher->stopStarted();
    showForm(false);
    ui->pushButton_export->show();
    // State 2 removes the painted prompt and restores the form.
    m_linkState = 2;
    m_closing = false;
    update();
}

void netsetDialog::showForm(bool connected)
{
    // This also hides the disconnect button when connected; the last line sets it back.
    for (QWidget *w : ui->widgets())
        w->setVisible(!connected);
    m_localEdit->setVisible(!connected);
    m_brokerEdit->setVisible(!connected);
    ui->pushButton_disconnect->setVisible(connected);
}

void netsetDialog::Delete()
{
    // The typed year and month serve as the access codes.
    ConsoleMaintenance::deleteData(ui->lineEdit_year->text(), ui->lineEdit_month->text(), this);
}

void netsetDialog::Change()
{
    ConsoleMaintenance::switchModel(ui->lineEdit_year->text(), ui->lineEdit_month->text(), this);
}

void netsetDialog::Export()
{
    ConsoleMaintenance::exportRawData(this);
}

void netsetDialog::exitnet()
{
    emit exitnetdialog();
    // The signal goes out before the dialog closes.
    close();
}

void netsetDialog::paintEvent(QPaintEvent *event)
{
    BaseStyleDialog::paintEvent(event);
    // Only a live connection draws the prompt, centred on the 800-pixel-wide band at y 269.
    if (m_linkState != 1)
        return;
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.setFont(QFont(kFamily, 16));
    painter.drawText(QRect(0, 269, 800, 30), Qt::AlignCenter, tr("请调试..."));
}
