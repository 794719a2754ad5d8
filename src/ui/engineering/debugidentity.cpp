// The instrument's identity and its communication hardware: machine ID,
// Bluetooth module name, Ethernet hardware address, Ethernet and PC serial
// port tests, and the board type.

#include "debugdialog.h"

#include "debugdialog_p.h"

#include "links/bluetooth.h"
#include "links/pcconnect.h"
#include "links/socketthread.h"
#include "logger.h"
#include "platform/clock.h"
#include "platform/commandrunner.h"
#include "platform/gpioport.h"
#include "platform/netinterface.h"
#include "platform/platformroot.h"
#include "platform/serialline.h"
#include "settings/devicesettingini.h"
#include "settings/durablefile.h"
#include "widgets/tvxpushbutton.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>

namespace {

// Pause after a link's port is released and again before the link restarts, used by both
// SetBluename and comm_test.
constexpr int kLinkPauseMs = 1000;
// How long exchangeOnPort waits for the module's answer to the name command.
constexpr int kModuleAnswerMs = 1000;
// The loop-back wait for comm_test. It is shorter than the module wait because the answer is only
// the text sent.
constexpr int kLoopBackMs = 500;
// udhcpc gets this long to finish. After that, net_test falls back to the address stored in the
// settings file.
constexpr int kDhcpWaitMs = 12000;
// Upper bound given to the ten-packet ping run.
constexpr int kPingWaitMs = 60000;
// GPIO pin that Reset drives low and then high again.
constexpr int kResetPin = 10;
// Baud rate for every exchange made through exchangeOnPort.
constexpr int kPortBaud = 115200;
// Size of the read buffer and the cap on the bytes one exchange collects.
constexpr int kReadMax = 1024;

// Passed through Platform::path before it is opened or replaced.
const char kEthSettings[] = "/etc/eth0-setting";

// Accepts only IDs of 18 or 21 characters that start with "V", then "K" or "R", then only ASCII
// letters and digits. For example, "VK" plus 16 digits passes, and the same ID with a 17th digit
// (19 characters) fails.
bool isMachineId(const QString &id)
{
    static const QRegularExpression form(QStringLiteral("^V[KR][A-Za-z0-9]+$"));
    return (id.size() == 18 || id.size() == 21) && form.match(id).hasMatch();
}

using CommandRunner::runToEnd;
using NetInterface::isHardwareAddress;

} // namespace

// The edit is cleared first, so the ID replaces the text rather than being inserted next to it.
void DebugDialog::insertPlainText(QString id)
{
    ui->plainTextEdit_MachineId->clear();
    ui->plainTextEdit_MachineId->insertPlainText(id);
}

// Text equal to the last accepted ID does nothing. Otherwise the label is cleared and then shows a
// refusal or a success. m_machineId changes only on success, so a refused ID typed again is
// checked again.
void DebugDialog::setMachineID()
{
    const QString id = ui->plainTextEdit_MachineId->toPlainText();
    if (id == m_machineId)
        return;
    ui->label_MachineID->clear();
    if (!isMachineId(id)) {
        // Logged as hex so that every character of the refused text shows in the log.
        qCInfo(lcUi) << "engineering screen: machine ID refused" << id.toLatin1().toHex();
        ui->label_MachineID->setText(tr("设置失败"));
        return;
    }
    // The device setting is written before the cached copy, so m_machineId holds only an ID that
    // was passed on.
    m_dev.device->setDeviceID(id);
    m_machineId = id;
    qCInfo(lcUi) << "engineering screen: machine ID set to" << id;
    ui->label_MachineID->setText(tr("设置成功\n编号为: %1").arg(id));
}

// Opens the port at kPortBaud, writes out, sleeps waitMs, then collects the reply into in. The
// lambda tells waitForReply when the answer is complete. It returns false only when the port
// cannot be opened, and returns true even with no reply at all, so callers judge the contents of
// in.
bool DebugDialog::exchangeOnPort(const QString &device, const QByteArray &out, int waitMs,
                                 QByteArray *in,
                                 const std::function<bool(const QByteArray &)> &whole)
{
    SerialLine line(device);
    if (!line.open(kPortBaud)) {
        qCInfo(lcUi, "serial port  open erro!");
        // The wait happens on failure too, so the call lasts at least waitMs either way.
        Clock::sleepMs(waitMs);
        return false;
    }
    // Bytes left over from before the write are dropped so they cannot be taken as part of the
    // answer.
    line.discardInput();
    Clock::ElapsedTimer sent;
    sent.start();
    line.write(out.constData(), out.size(), waitMs);
    Clock::sleepMs(waitMs);
    in->clear();
    char buffer[kReadMax];
    // A sped-up clock gives an answer not yet whole the reply wait's floor.
    Clock::waitForReply(sent, waitMs, [&] {
        // Each read asks only for the room left, so in never grows past kReadMax bytes; a full
        // buffer ends the wait.
        while (in->size() < kReadMax) {
            const qint64 n = line.read(buffer, kReadMax - in->size());
            // No more bytes for now. Without a predicate, whatever arrived counts as complete;
            // with one, the predicate decides.
            if (n <= 0)
                return !whole || whole(*in);
            in->append(buffer, int(n));
        }
        return true;
    });
    line.close();
    return true;
}

void DebugDialog::SetBluename()
{
    // The dialog's own link is preferred, and the singleton is used when none was given.
    BlueTooth *link = m_links.bluetooth ? m_links.bluetooth : BlueTooth::Instance();
    // The link owns the port: its thread ends and the port closes before ours opens.
    link->Stop();
    link->wait();
    link->stopCom();
    Clock::sleepMs(kLinkPauseMs);

    const QString id = m_dev.device->getDeviceID();
    // A device ID ending in "123456" gives the module name "BLE123456". The literal "unset" gets a
    // fixed default name instead.
    QString name = id == QLatin1String("unset") ? QStringLiteral("VantorialK")
                                                : QStringLiteral("BLE") + id.right(6);
    name.remove(QLatin1Char(' '));
    bool ok = false;
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9]+$"));
    if (!plain.match(name).hasMatch()) {
        // Only letters and digits may reach the module's command line.
        qCInfo(lcUi) << "engineering screen: module name refused" << name.toLatin1().toHex();
    } else {
        QByteArray answer;
        exchangeOnPort(QStringLiteral("/dev/ttymxc5"), "AT+NAME" + name.toLatin1(), kModuleAnswerMs,
                       &answer, [](const QByteArray &in) { return in.contains("OK+Set"); });
        // Judged on the answer's contents, since exchangeOnPort's result says only that the port
        // opened.
        ok = answer.contains("OK+Set");
        qCInfo(lcUi) << "engineering screen: module name" << name << "answer" << answer;
    }
    // Reset pulses kResetPin only after an accepted name. The link is restarted below on every
    // path, accepted or not.
    if (ok)
        Reset();
    ui->label_Blue->setText(ok ? tr("设置成功") : tr("设置失败"));
    Clock::sleepMs(kLinkPauseMs);
    link->startCom();
    link->Start();
}

// Drives kResetPin low, waits 10 ms, then drives it high. With no GPIO port, or if the first write
// fails, it logs and leaves the pin alone.
void DebugDialog::Reset()
{
    GpioPort *gpio = GpioPort::instance();
    if (!gpio || !gpio->setPin(kResetPin, false)) {
        qCInfo(lcUi, "cannot open /dev/gpio");
        return;
    }
    Clock::sleepMs(10);
    gpio->setPin(kResetPin, true);
}

// Reads the eth0 and wlan0 hardware addresses and shows whether they match. The eth0 address is
// stored before wlan0 is read, so a missing wlan0 leaves m_wlan0Mac as it was. The label is left
// untouched whenever either read fails.
void DebugDialog::Get_MAC()
{
    const NetInterface::State eth0 = NetInterface::state(QStringLiteral("eth0"));
    if (!eth0.found || eth0.hardwareAddress.isEmpty()) {
        qCInfo(lcUi, "mac ioctl error\n");
        return;
    }
    // Lower-cased so that "AA:BB" and "aa:bb" compare as equal here and in Set_MAC.
    m_eth0Mac = eth0.hardwareAddress.toLower();
    const NetInterface::State wlan0 = NetInterface::state(QStringLiteral("wlan0"));
    if (!wlan0.found || wlan0.hardwareAddress.isEmpty()) {
        qCInfo(lcUi, "mac ioctl error\n");
        return;
    }
    m_wlan0Mac = wlan0.hardwareAddress.toLower();
    if (m_eth0Mac == m_wlan0Mac)
        showVerdict(ui->label_mac, tr("MAC地址一致"), true);
    else
        showVerdict(ui->label_mac, tr("MAC地址不一致"), false);
}

// When the stored addresses differ, gives eth0 the wlan0 address. It keeps the IP= address from
// the settings file, rewrites that file with the address and the MAC, then reconfigures eth0.
// Equal addresses, including two never read, return without touching the label.
void DebugDialog::Set_MAC()
{
    if (m_eth0Mac == m_wlan0Mac)
        return;
    // Every failure below logs its reason and shows the red failure verdict.
    const auto fail = [this](const char *why) {
        qCInfo(lcUi) << "engineering screen: MAC set failed:" << why;
        showVerdict(ui->label_mac, tr("设置失败"), false);
    };
    // An address not read at opening is never written or applied.
    if (!isHardwareAddress(m_wlan0Mac))
        return fail("no wlan0 address");
    const QString path = Platform::path(QLatin1String(kEthSettings));
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qCInfo(lcUi, "Cannot\u3000open\u3000eth0-setting");
        return fail("no settings file");
    }
    QString ipLine;
    // Of all lines containing "IP=", the last one wins; every other line is ignored.
    while (!in.atEnd()) {
        const QString line = QString::fromLocal8Bit(in.readLine()).trimmed();
        if (line.contains(QLatin1String("IP=")))
            ipLine = line;
    }
    in.close();
    const QString address = ipLine.mid(ipLine.indexOf(QLatin1String("IP=")) + 3);
    if (ipLine.isEmpty() || !NetInterface::isIpv4(address))
        return fail("no valid address in the settings file");
    // Upper case is used both in the file and on the ifconfig command line.
    const QString mac = m_wlan0Mac.toUpper();

    QString why;
    // The file is replaced by exactly two lines, IP= and MAC=. On failure, why carries the reason
    // into the log.
    if (!DurableFile::replace(path,
                              QStringLiteral("IP=%1\nMAC=%2\n").arg(address, mac).toLocal8Bit(),
                              DurableFile::Reader(), &why)) {
        qCInfo(lcUi) << "eth0-setting not written:" << why;
        return fail("settings file not written");
    }

    const QString eth0 = QStringLiteral("eth0");
    // The three ifconfig steps run in order, and && stops at the first one that does not exit with
    // 0.
    const bool applied
            = runToEnd(QStringLiteral("ifconfig"), {eth0, QStringLiteral("down")}, -1) == 0
            && runToEnd(QStringLiteral("ifconfig"),
                        {eth0, QStringLiteral("hw"), QStringLiteral("ether"), mac}, -1)
                    == 0
            && runToEnd(QStringLiteral("ifconfig"), {eth0, address, QStringLiteral("up")}, -1) == 0;
    if (!applied)
        return fail("ifconfig failed");
    qCInfo(lcUi) << "engineering screen: eth0 takes the address" << mac;
    showVerdict(ui->label_mac, tr("设置成功"), true);
}

// Fills m_eth0Line from the settings file and reports whether that worked.
bool DebugDialog::Loadeth0()
{
    return SocketThread::readEth0Setting(&m_eth0Line);
}

// Removes the text and the colour and restores the 14-point, weight-75, upright font, so no
// verdict from an earlier run stays shown.
void DebugDialog::clearVerdict(QLabel *label)
{
    label->clear();
    label->setStyleSheet(QString());
    QFont font(QStringLiteral("方正兰亭,Roboto"), 14);
    font.setWeight(75);
    font.setItalic(false);
    label->setFont(font);
}

// Green for a pass, red for a failure, set through the style sheet.
void DebugDialog::showVerdict(QLabel *label, const QString &text, bool pass)
{
    label->setText(text);
    label->setStyleSheet(pass ? QStringLiteral("background-color: green;")
                              : QStringLiteral("background-color: red;"));
}

// Runs udhcpc on eth0. If it finishes within kDhcpWaitMs, the address eth0 got is probed and
// shown. Otherwise the address from the settings file is applied with ifconfig. Only a probe
// failure skips the ping, which leaves the label blank. Otherwise ten pings to the service host
// decide the verdict, passing only on exit code 0.
void DebugDialog::net_test()
{
    clearVerdict(ui->label_netflag);
    ui->lineEdit_IP->clear();
    // Lets the cleared label and address repaint before the long waits below.
    QCoreApplication::processEvents();
    // The tools' waits run the event loop: no other control meanwhile.
    setEnabled(false);
    const QString eth0 = QStringLiteral("eth0");
    Command dhcp;
    dhcp.program = QStringLiteral("udhcpc");
    dhcp.arguments = QStringList {QStringLiteral("-i"), eth0};
    ProcessHandle *client = CommandRunner::start(dhcp, this);
    bool verdict = true;
    if (client->waitForFinished(kDhcpWaitMs)) {
        QString address;
        switch (NetInterface::probe(eth0, &address, true)) {
        case NetInterface::Probe::Ok:
            ui->lineEdit_IP->setText(address);
            break;
        case NetInterface::Probe::NoSocket:
            qCInfo(lcUi, "create socket fail\n");
            verdict = false;
            break;
        case NetInterface::Probe::IoctlFailed:
            qCInfo(lcUi, "mac ioctl error\n");
            verdict = false;
            break;
        }
    } else if (Loadeth0()) {
        const QString address = m_eth0Line.mid(3);
        if (NetInterface::isIpv4(address)) {
            runToEnd(QStringLiteral("ifconfig"), {eth0, address, QStringLiteral("up")}, -1);
            ui->lineEdit_IP->setText(address);
        } else {
            qCInfo(lcUi) << "engineering screen: no valid address in eth0-setting";
        }
    }
    if (verdict) {
        const QString host = m_dev.device->getServicePingHost();
        int code = -1;
        // A host that is not an IPv4 address is never pinged; code stays -1 and the test fails.
        if (NetInterface::isIpv4(host))
            code = runToEnd(QStringLiteral("ping"),
                            {QStringLiteral("-c"), QStringLiteral("10"), host}, kPingWaitMs);
        else
            qCInfo(lcUi) << "engineering screen: ping host is no IPv4 address" << host;
        qCInfo(lcUi) << "engineering screen: Ethernet test ping" << host << "exit" << code;
        if (code == 0)
            showVerdict(ui->label_netflag, tr("网口测试通过！"), true);
        else
            showVerdict(ui->label_netflag, tr("网口测试未通过！"), false);
    }
    // A client still running after the timeout is terminated before its handle is deleted here.
    if (client->isRunning())
        client->terminate();
    delete client;
    setEnabled(true);
}

// Loop-back test of /dev/ttymxc0: the text is sent and must come back identical. As in
// SetBluename, the PC link is stopped around the exchange and restarted afterwards.
void DebugDialog::comm_test()
{
    clearVerdict(ui->label_commflag);
    ui->textEdit_commreceive->clear();
    QCoreApplication::processEvents();
    const QString sent = ui->textEdit_commsend->toPlainText();
    if (sent.isEmpty()) {
        // Nothing sent and nothing back would pass an unconnected port.
        qCInfo(lcUi) << "engineering screen: serial test refused, nothing to send";
        showVerdict(ui->label_commflag, tr("串口测试未通过！"), false);
        return;
    }
    pcconnect *link = m_links.pc ? m_links.pc : pcconnect::Instance();
    link->Stop();
    link->wait();
    link->stopCom();
    Clock::sleepMs(kLinkPauseMs);

    QByteArray back;
    // toLatin1 turns any character outside Latin-1 into '?', so such text cannot come back equal
    // and fails.
    const QByteArray out = sent.toLatin1();
    exchangeOnPort(QStringLiteral("/dev/ttymxc0"), out, kLoopBackMs, &back,
                   [&out](const QByteArray &in) { return in.size() >= out.size(); });
    // Everything from the first zero byte on is dropped before the comparison.
    const int zero = back.indexOf('\0');
    if (zero >= 0)
        back.truncate(zero);
    ui->textEdit_commreceive->setPlainText(QString::fromLatin1(back));
    // Compared through the edit's own text, so any extra or missing byte fails. Sending "abc" and
    // getting back "abcd" fails.
    const bool pass = ui->textEdit_commreceive->toPlainText() == sent;
    qCInfo(lcUi) << "engineering screen: serial test" << (pass ? "passed" : "failed");
    showVerdict(ui->label_commflag, pass ? tr("串口测试通过！") : tr("串口测试未通过！"), pass);

    Clock::sleepMs(kLinkPauseMs);
    link->startCom();
    link->Start();
}

// Board type 2. Only the chosen button shows the _ok picture, and Set_OldNOB mirrors this with
// type 1.
void DebugDialog::Set_NewNOB()
{
    m_boardType = 2;
    ui->pushButton_new->setPicName(QStringLiteral(":/images/pushbuttonoption_ok"));
    ui->pushButton_old->setPicName(QStringLiteral(":/images/pushbuttonoption"));
}

void DebugDialog::Set_OldNOB()
{
    m_boardType = 1;
    ui->pushButton_new->setPicName(QStringLiteral(":/images/pushbuttonoption"));
    ui->pushButton_old->setPicName(QStringLiteral(":/images/pushbuttonoption_ok"));
}
