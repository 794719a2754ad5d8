/*
 * Simulates a USB modem for the program under test. start takes the scenario section, opens one
 * pseudo-terminal per tty number, lists those numbers in the usbserial file and writes pppd's
 * scripted answer. Bytes the program writes are split into CR-ended lines, recorded, and answered
 * only on the AT ports, using the chosen module's ICCID command. An "outcome" event rewrites only
 * the pppd answer. stop closes the ports and removes that answer, and the control line "modem at"
 * returns every recorded line.
 */
#include "modemmodel.h"

#include "platform/platformroot.h"
#include "simserialport.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

// One row per modem module: its USB vendor and product ids, the driver named in the listing, and
// how it asks for and prints the ICCID.
struct Module
{
    const char *name;
    const char *vendor;
    const char *product;
    const char *driver;
    const char *iccidCommand; // after "AT"
    const char *iccidPrefix;
};

// The modules' USB ids and their ICCID commands, as the modules answer them.
const Module kModules[] = {
        {"huaweiMU709s", "12d1", "1c25", "option", "^ICCID?", "^ICCID"},
        {"longshangU9300C", "1c9e", "9b3c", "option", "+CCID", "+CCID"},
        {"ZTEMF210", "19d2", "0117", "option", "+ZGETICCID", "+ZGETICCID"},
        {"ZTEAD3812", "19d2", "ffeb", "option", "+ZGETICCID", "+ZGETICCID"},
        {"ZTEME3630", "19d2", "1476", "option", "+ZGETICCID", "+ZGETICCID"},
        {"QUECTEL-EC200S", "2c7c", "6002", "option", "+QCCID", "+QCCID"},
        {"unknown", "1234", "5678", "option", "+CCID", "+CCID"},
};

// Looks a module up by exact name. Any name not in the table, such as "foo", falls back to the
// last row, "unknown", with ids 1234:5678.
const Module &moduleOf(const QString &name)
{
    for (const Module &m : kModules)
        if (name == QLatin1String(m.name))
            return m;
    return kModules[sizeof(kModules) / sizeof(kModules[0]) - 1];
}

const char kUsbSerialPath[] = "/proc/tty/driver/usbserial";

// chat's verbose form of one exchange: CR shows as ^M.
QByteArray exchange(const QByteArray &sent, const QByteArray &answerLine)
{
    // For example, exchange("AT+CSQ", "+CSQ: 18,99") gives the send line, the expect (OK) line,
    // the answer and " -- got it".
    return "send (" + sent + "^M)\nexpect (OK)\n^M\n" + answerLine + "^M\n^M\nOK\n -- got it\n\n";
}

} // namespace

ModemModel::ModemModel(QObject *parent)
    : SimModel(parent)
{ }

ModemModel::~ModemModel()
{
    // Stopping here deletes the open ports and the pppd answer file with the model.
    stop();
}

void ModemModel::apply(const QJsonObject &s)
{
    // Each key overrides its field only when present, because toString and toInt return the
    // current value for a missing key.
    m_module = s.value(QLatin1String("module")).toString(m_module);
    // The port list is replaced as a whole, and only when the key is given.
    if (s.contains(QLatin1String("ports"))) {
        m_ports.clear();
        for (const QJsonValue &v : s.value(QLatin1String("ports")).toArray())
            m_ports << v.toInt();
    }
    if (s.contains(QLatin1String("atPorts"))) {
        m_atPorts.clear();
        for (const QJsonValue &v : s.value(QLatin1String("atPorts")).toArray())
            m_atPorts << v.toInt();
    }
    m_iccid = s.value(QLatin1String("iccid")).toString(m_iccid);
    m_csq = s.value(QLatin1String("csq")).toInt(m_csq);
    m_creg = s.value(QLatin1String("creg")).toString(m_creg);
    m_outcome = s.value(QLatin1String("outcome")).toInt(m_outcome);
    m_dialMs = s.value(QLatin1String("dialMs")).toInt(m_dialMs);
}

bool ModemModel::start(const QJsonObject &s, QString *error)
{
    // An empty section means no modem: no port is opened and nothing is listed.
    if (s.isEmpty())
        return true;
    m_present = true;
    m_atPorts = m_ports;
    apply(s);
    // apply may have replaced ports after the copy above, so without explicit atPorts every listed
    // port answers AT commands.
    if (!s.contains(QLatin1String("atPorts")))
        m_atPorts = m_ports;
    for (int n : qAsConst(m_ports)) {
        // A port number already open is skipped, so a repeated entry or a second start opens
        // nothing twice.
        if (m_serial.contains(n))
            continue;
        auto *port = new SimSerialPort(QStringLiteral("/dev/ttyUSB%1").arg(n), this);
        connect(port, &SimSerialPort::received, this,
                [this, n](const QByteArray &bytes) { onBytes(n, bytes); });
        // On a failed open, stop closes every port opened so far and start reports the failure.
        if (!port->open(error)) {
            delete port;
            stop();
            return false;
        }
        m_serial.insert(n, port);
    }
    writeUsbSerialList();
    writePppdAnswer();
    return true;
}

void ModemModel::stop()
{
    // m_received is not cleared, so "modem at" still answers with the lines received before stop.
    for (SimSerialPort *port : qAsConst(m_serial)) {
        port->close();
        delete port;
    }
    m_serial.clear();
    m_in.clear();
    // m_present keeps a stop without a modem from removing a pppd answer it never wrote.
    if (m_present) {
        QFile::remove(Platform::path(QStringLiteral("/var/lib/k7sim/answers/pppd")));
        m_present = false;
    }
}

// Rewrites the usbserial listing: the header line, then every existing line whose tty number is
// not one of the modem's ports, then one line per modem port.
void ModemModel::writeUsbSerialList()
{
    // Other adapters (the card reader) may share the list: keep their lines.
    QFile f(Platform::path(QLatin1String(kUsbSerialPath)));
    QByteArray text = "usbserinfo:1.0 driver:2.0\n";
    if (f.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> lines = f.readAll().split('\n');
        for (const QByteArray &line : lines) {
            if (line.isEmpty() || line.startsWith("usbserinfo"))
                continue;
            // The tty number is the text before the first ':'. For example, "4: module:pl2303 ..."
            // gives 4, and that line is kept unless 4 is a modem port.
            const int n = line.left(line.indexOf(':')).toInt();
            if (!m_ports.contains(n))
                text += line + '\n';
        }
        f.close();
    }
    const Module &m = moduleOf(m_module);
    // For ports [0, 1, 2, 3] with the Huawei module, the first line is "0: module:option ...
    // vendor:12d1 product:1c25 num_ports:1 port:0 path:usb-ci_hdrc.1-1.1". port counts from 0 and
    // the path suffix from 1.
    for (int i = 0; i < m_ports.size(); ++i)
        text += QStringLiteral("%1: module:%2 name:\"GSM modem (1-port)\" vendor:%3 product:%4 "
                               "num_ports:1 port:%5 path:usb-ci_hdrc.1-1.%6\n")
                        .arg(m_ports.at(i))
                        .arg(QLatin1String(m.driver), QLatin1String(m.vendor),
                             QLatin1String(m.product))
                        .arg(i)
                        .arg(i + 1)
                        .toLatin1();
    // The directory may not exist yet under a fresh root, so it is created before the write.
    QDir().mkpath(Platform::path(QStringLiteral("/proc/tty/driver")));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(text);
}

QByteArray ModemModel::pppdLog(int outcome, int csq, const QString &creg)
{
    QByteArray log = "abort on (BUSY)\nabort on (NO CARRIER)\nabort on (ERROR)\ntimeout set to 30 "
                     "seconds\n";
    // Outcomes 1 and 2 end at the first AT. Outcome 3 fails at the access point after CSQ and
    // CREG. Outcome 5 connects and then hangs up. Any other value, including 4 and 6, ends with
    // the addresses.
    if (outcome == 1)
        return log + "send (^MAT^M)\n -- write timed out\nFailed\nConnect script failed\n";
    if (outcome == 2)
        return log + "send (^MAT^M)\nexpect (OK)\nalarm\nFailed\nConnect script failed\n";
    log += "send (^MAT^M)\nexpect (OK)\n^M\nOK\n -- got it\n\n";
    log += exchange("AT+CSQ", "+CSQ: " + QByteArray::number(csq) + ",99");
    log += exchange("AT+CREG=2;+CREG?", "+CREG: " + creg.toLatin1());
    if (outcome == 3)
        return log
                + "send (AT+CGDCONT=1,\"IP\",\"3gnet\",,0,0^M)\nexpect (OK)\n"
                  "AT+CGDCONT=1,\"IP\",\"3gnet\",,0,0^M^M\nERROR\n -- failed\nFailed (ERROR)\n"
                  "Connect script failed\n";
    log += exchange("AT+CGDCONT=1,\"IP\",\"3gnet\",,0,0", "");
    log += "send (ATDT*99#^M)\nexpect (CONNECT)\n^M\nCONNECT\n -- got it\n\n"
           "Script chat -v -f /mnt/disk/chat-connect finished, status = 0x0\n"
           "Serial connection established.\nUsing interface ppp0\n"
           "Connect: ppp0 <--> /dev/ttyUSB0\n";
    if (outcome == 5)
        return log + "Modem hangup\nConnection terminated.\n";
    return log
            + "local  IP address 10.64.64.64\nremote IP address 10.64.64.65\n"
              "primary   DNS address 10.11.12.13\n";
}

void ModemModel::writePppdAnswer()
{
    // pppd ends by itself after a failure (exit code 8: connect script, 16:
    // hang-up); connected, it prints its addresses and the log is played.
    const int exit = m_outcome == 5 ? 16 : m_outcome == 6 ? 0 : 8;
    const QString dir = Platform::path(QStringLiteral("/var/lib/k7sim/answers"));
    QDir().mkpath(dir);
    QFile f(dir + QStringLiteral("/pppd"));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        // The first line holds the exit code and the delay, for example "0 3000", followed by the
        // log.
        f.write(QByteArray::number(exit) + ' ' + QByteArray::number(m_dialMs) + '\n');
        f.write(pppdLog(m_outcome, m_csq, m_creg));
    }
}

void ModemModel::onBytes(int port, const QByteArray &bytes)
{
    QByteArray &in = m_in[port];
    in.append(bytes);
    // Past 4096 bytes without a CR, the whole buffer is discarded, including any complete lines
    // not yet read.
    if (in.size() > 4096) // a line that never ends is dropped
        in.clear();
    for (;;) {
        // Lines end at CR. trimmed removes a surrounding LF or spaces, and blank lines are
        // skipped.
        const int end = in.indexOf('\r');
        if (end < 0)
            return;
        const QByteArray line = in.left(end).trimmed();
        in.remove(0, end + 1);
        if (line.isEmpty())
            continue;
        // Lines are recorded before the AT-port check, so lines sent to silent ports also appear
        // in "modem at".
        m_received << QString::fromLatin1(line);
        if (!m_atPorts.contains(port))
            continue; // a diagnostic or data port: silent
        const Module &m = moduleOf(m_module);
        QByteArray answer;
        if (line == "AT") {
            answer = "\r\nOK\r\n";
        } else if (line == "AT+CSQ") {
            answer = "\r\n+CSQ: " + QByteArray::number(m_csq) + ",99\r\n\r\nOK\r\n";
        } else if (line == QByteArray("AT") + m.iccidCommand) {
            answer = m_iccid.isEmpty() ? QByteArray("\r\nERROR\r\n")
                                       : "\r\n" + QByteArray(m.iccidPrefix) + ": "
                            + m_iccid.toLatin1() + "\r\n\r\nOK\r\n";
        } else {
            answer = "\r\nERROR\r\n";
        }
        m_serial.value(port)->write(answer);
    }
}

void ModemModel::event(const QJsonObject &e)
{
    if (e.value(QLatin1String("event")).toString() == QLatin1String("outcome")) {
        // apply reads every key, but only the pppd answer is rewritten. Ports are neither reopened
        // nor listed again.
        apply(e);
        writePppdAnswer();
    }
}

bool ModemModel::command(const QString &line, QString *answer)
{
    // Only the exact line "modem at", after trimming, is handled; every other line returns false.
    // The answer is compact JSON, such as ["AT","AT+CSQ"].
    if (line.trimmed() != QLatin1String("modem at"))
        return false;
    *answer = QString::fromUtf8(
            QJsonDocument(QJsonArray::fromStringList(m_received)).toJson(QJsonDocument::Compact));
    return true;
}
