/*
 * Talks to wpa_supplicant over its control sockets. WpaCtrlPair picks a socket in the control
 * directory and opens two connections to it: one for requests and one attached as a monitor, whose
 * events receive() hands to a callback. The WlanNetwork functions build SET_NETWORK commands and
 * refuse any over kMaxCommandBytes. add() configures a network one field at a time through a
 * WpaRequest callable, then enables it and saves the configuration.
 */
#include "wpactrl.h"

#include "logger.h"
#include "network/wlanpasswordrule.h"
#include "platform/platformroot.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cstring>
#include <dirent.h>
#include <wpa_ctrl.h>

namespace {

// The command as it may appear in a log line: secret values masked.
QByteArray loggable(const char *cmd)
{
    // The value may hold a line feed: the mask runs to the command's end.
    static const QRegularExpression secret(
            QStringLiteral("^(SET_NETWORK \\d+ (psk|password|wep_key\\d)) .*$"),
            QRegularExpression::DotMatchesEverythingOption);
    QString text = QString::fromUtf8(cmd);
    // Example: "SET_NETWORK 3 psk "secret"" becomes "SET_NETWORK 3 psk ***"; an ssid or key_mgmt
    // command is left as it is.
    text.replace(secret, QStringLiteral("\\1 ***"));
    return text.toUtf8();
}

} // namespace

WpaCtrlPair::~WpaCtrlPair()
{
    close();
}

// Each handle is set to null once closed, so a second call does nothing. The monitor is detached
// before it is closed, so the supplicant stops queuing events for it.
void WpaCtrlPair::close()
{
    if (m_ctrl) {
        wpa_ctrl_close(m_ctrl);
        m_ctrl = nullptr;
    }
    if (m_monitor) {
        wpa_ctrl_detach(m_monitor);
        wpa_ctrl_close(m_monitor);
        m_monitor = nullptr;
    }
}

// Returns 0 on success and -1 on any failure. The interface is the first directory entry that is a
// socket or has an unknown type, in readdir order.
int WpaCtrlPair::open(const QByteArray &dirName)
{
    const QByteArray dirPath = QFile::encodeName(Platform::path(QString::fromUtf8(dirName)));
    DIR *dir = opendir(dirPath.constData());
    if (!dir)
        return -1;
    m_interface.clear();
    while (dirent *e = readdir(dir)) {
        if (strcmp(e->d_name, ".") == 0 || strcmp(e->d_name, "..") == 0)
            continue;
        // DT_UNKNOWN comes from filesystems that give no entry type, so such an entry is taken as
        // well.
        if (e->d_type == DT_SOCK || e->d_type == DT_UNKNOWN) {
            m_interface = e->d_name;
            break;
        }
    }
    closedir(dir);
    if (m_interface.isEmpty())
        return -1;
    qCDebug(lcNet, "Selected interface '%s'", m_interface.constData());

    const QByteArray socketPath = dirPath + '/' + m_interface;
    // A pair that still answers is kept: reopening it would drop the events
    // waiting on the monitor (a scan's results among them).
    if (m_ctrl && m_monitor && socketPath == m_socketPath) {
        char pong[16];
        // One byte is kept spare, the same room every request here leaves in its buffer.
        size_t len = sizeof(pong) - 1;
        if (wpa_ctrl_request(m_ctrl, "PING", 4, pong, &len, nullptr) == 0 && len >= 4
            && strncmp(pong, "PONG", 4) == 0)
            return 0;
    }
    // m_socketPath is set before the opens. If an open fails, m_ctrl stays null, and the next call
    // reopens instead of pinging.
    close();
    m_socketPath = socketPath;
    qCDebug(lcNet, "Trying to connect to '%s'", socketPath.constData());
    // The client sockets stay under the root too.
    const QString clientDir = Platform::path(QStringLiteral("/tmp"));
    QDir().mkpath(clientDir);
    const QByteArray cli = QFile::encodeName(clientDir);
    m_ctrl = wpa_ctrl_open2(socketPath.constData(), cli.constData());
    if (!m_ctrl)
        return -1;
    // If the monitor cannot be opened, the request connection is closed too, so the pair is either
    // both open or both null.
    m_monitor = wpa_ctrl_open2(socketPath.constData(), cli.constData());
    if (!m_monitor) {
        wpa_ctrl_close(m_ctrl);
        m_ctrl = nullptr;
        return -1;
    }
    if (wpa_ctrl_attach(m_monitor) != 0) {
        qCWarning(lcNet) << "Failed to attach to wpa_supplicant";
        close();
        return -1;
    }
    return 0;
}

// Returns -3 without a connection. Otherwise it returns wpa_ctrl_request's result (0 done, -2
// timed out, -1 failed), with *len set to the reply's length.
int WpaCtrlPair::request(const char *cmd, char *buf, size_t *len)
{
    if (!m_ctrl)
        return -3;
    const int ret = wpa_ctrl_request(m_ctrl, cmd, strlen(cmd), buf, len, nullptr);
    if (ret == -2)
        qCWarning(lcNet, "'%s' command timed out.", loggable(cmd).constData());
    else if (ret < 0)
        qCWarning(lcNet, "'%s' command failed.", loggable(cmd).constData());
    return ret;
}

void WpaCtrlPair::receive(const std::function<void(char *)> &handle)
{
    // Drains every pending event. Each is ended with a terminator, and a failed receive is skipped
    // without stopping the loop.
    while (m_monitor && wpa_ctrl_pending(m_monitor) > 0) {
        char buf[256];
        size_t len = sizeof(buf) - 1;
        if (wpa_ctrl_recv(m_monitor, buf, &len) == 0) {
            buf[len] = '\0';
            handle(buf);
        }
    }
}

namespace WlanNetwork {

QByteArray setNetworkCommand(int id, const char *field, const QByteArray &value, bool quote)
{
    const QByteArray q = quote ? "\"" : "";
    // Example: id 2, field "ssid", value "abc", quoted, gives SET_NETWORK 2 ssid "abc".
    return "SET_NETWORK " + QByteArray::number(id) + ' ' + field + ' ' + q + value + q;
}

// Returns 0 only on an "OK" reply, -1 on a failed request or any other reply, and kValueTooLong
// before anything is sent.
int setParam(const WpaRequest &request, int id, const char *field, const QByteArray &value,
             bool quote)
{
    const QByteArray cmd = setNetworkCommand(id, field, value, quote);
    // A value cut to fit would configure something else: refused whole.
    if (cmd.size() > kMaxCommandBytes) {
        qCWarning(lcNet) << "WLAN value for" << field << "too long (" << cmd.size()
                         << "bytes): refused";
        return kValueTooLong;
    }
    char buf[16];
    size_t len = sizeof(buf) - 1;
    if (request(cmd.constData(), buf, &len) < 0)
        return -1;
    return len >= 2 && strncmp(buf, "OK", 2) == 0 ? 0 : -1;
}

void writeWepKey(const WpaRequest &request, int id, int keyIndex, const QString &key)
{
    if (key.isEmpty())
        return;
    // Anchored whole: "$" alone would let a line feed after the digits pass.
    static const QRegularExpression hex(
            QRegularExpression::anchoredPattern(QStringLiteral("[0-9a-fA-F]*")));
    // Example: "0123456789" (10 hex digits) is sent unquoted as a raw key. "abcde" is sent quoted
    // as text, and so is an 11-digit hex string.
    const bool isHex = hex.match(key).hasMatch()
            && (key.size() == 10 || key.size() == 26 || key.size() == 32);
    const QByteArray field = "wep_key" + QByteArray::number(keyIndex);
    setParam(request, id, field.constData(), key.toUtf8(), !isHex);
}

AddResult add(const WpaRequest &request, bool newNetwork, int mode, const QByteArray &ssid,
              const QString &passwordText)
{
    // Clamped to 0..7, so the two eight-entry tables below are always indexed inside their range.
    mode = qBound(0, mode, 7);
    if (mode != 0 && hasControlCharacter(passwordText)) {
        qCWarning(lcNet) << "WLAN password with a control character refused for" << ssid;
        return AddResult::Failed;
    }
    int id = 0;
    if (newNetwork) {
        char buf[16] = {};
        size_t len = 9;
        // A reply starting with 'F' ("FAIL") is a refusal. Without newNetwork, id stays 0 and
        // network 0 is reconfigured.
        if (request("ADD_NETWORK", buf, &len) < 0 || buf[0] == 'F')
            return AddResult::Failed;
        buf[len] = '\0';
        id = atoi(buf);
    }
    // A value that can be long and does not fit ends the attempt before the
    // network is half configured.
    const QByteArray password = passwordText.toUtf8();
    const auto tooLong = [id](const char *field, const QByteArray &value) {
        return setNetworkCommand(id, field, value, true).size() > kMaxCommandBytes;
    };
    // The SSID is measured in hex form, at twice its bytes: a 32-byte name is 64 characters. The
    // password is measured for modes 1 and 3 to 7.
    if (tooLong("ssid", ssid.toHex())
        || ((mode >= 3 || mode == 1) && tooLong("password", password))) {
        qCWarning(lcNet) << "WLAN setting too long for the supplicant: connect to" << ssid
                         << "refused";
        // The network added just above is removed, so it is not left behind half configured. The
        // reply is not checked.
        if (newNetwork) {
            const QByteArray remove = "REMOVE_NETWORK " + QByteArray::number(id);
            char buf[16];
            size_t len = sizeof(buf) - 1;
            request(remove.constData(), buf, &len);
        }
        return AddResult::ValueTooLong;
    }
    // The SSID goes in its hexadecimal form: no quoting for a name to break.
    setParam(request, id, "ssid", ssid.toHex(), false);

    static const char *const authAlg[]
            = {"OPEN", "OPEN", "SHARED", "OPEN", "OPEN", "OPEN", "OPEN", "OPEN"};
    static const char *const keyMgmt[]
            = {"NONE", "NONE", "NONE", "IEEE8021X", "WPA-PSK", "WPA-EAP", "WPA-PSK", "WPA-EAP"};
    setParam(request, id, "auth_alg", authAlg[mode], false);
    if (mode >= 4)
        setParam(request, id, "proto", mode <= 5 ? "WPA" : "WPA2", false);
    setParam(request, id, "key_mgmt", keyMgmt[mode], false);
    if (mode >= 4) {
        setParam(request, id, "pairwise", "CCMP", false);
        setParam(request, id, "group", "TKIP CCMP WEP104 WEP40", false);
    }
    // A password of exactly 64 characters goes unquoted, which the supplicant takes as a raw hex
    // PSK. Any other length is quoted as a passphrase.
    if (mode == 4 || mode == 6)
        setParam(request, id, "psk", password, passwordText.size() != 64);
    // The replies to these settings are not checked. The outcome rests on ENABLE_NETWORK's reply
    // alone.
    setParam(request, id, "phase2", "NULL", false);
    setParam(request, id, "identity", "NULL", false);
    if (mode == 3 || mode == 5 || mode == 7)
        setParam(request, id, "password", password, true);
    else
        setParam(request, id, "password", "NULL", false);
    setParam(request, id, "ca_cert", "NULL", false);
    if (mode == 1) {
        writeWepKey(request, id, 0, passwordText);
        setParam(request, id, "wep_tx_keyidx", "0", false);
    }
    setParam(request, id, "id_str", "NULL", false);
    setParam(request, id, "priority", "0", false);

    char cmd[64];
    snprintf(cmd, sizeof(cmd), "ENABLE_NETWORK %d", id);
    char buf[16] = {};
    size_t len = sizeof(buf) - 1;
    if (request(cmd, buf, &len) < 0 || len < 2 || strncmp(buf, "OK", 2) != 0)
        return AddResult::Failed;
    len = sizeof(buf) - 1;
    // SAVE_CONFIG's reply is not checked, so Enabled is returned whether or not the save worked.
    request("SAVE_CONFIG", buf, &len);
    return AddResult::Enabled;
}

} // namespace WlanNetwork
