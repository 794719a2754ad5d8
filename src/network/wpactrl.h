#ifndef WPACTRL_H
#define WPACTRL_H

#include <QByteArray>
#include <QString>

#include <functional>

struct wpa_ctrl;

// The two connections to wpa_supplicant's control socket that both WLAN
// links hold: requests on one, the attached event stream on the other.
class WpaCtrlPair
{
public:
    WpaCtrlPair() = default;
    ~WpaCtrlPair();
    WpaCtrlPair(const WpaCtrlPair &) = delete;
    WpaCtrlPair &operator=(const WpaCtrlPair &) = delete;

    // Opens both to the first socket in dir (a device path): 0, or -1 when
    // there is none, an open fails or the attach fails. A pair already open
    // to that socket that still answers is kept, with its pending events.
    int open(const QByteArray &dir);
    void close();
    bool isOpen() const { return m_ctrl != nullptr; }
    QByteArray interfaceName() const { return m_interface; }
    // -3 without a connection, else wpa_ctrl_request's result; failures are
    // logged with secret values masked.
    int request(const char *cmd, char *buf, size_t *len);
    // Every pending event (at most 255 bytes each), terminated.
    void receive(const std::function<void(char *)> &handle);

private:
    wpa_ctrl *m_ctrl = nullptr;
    wpa_ctrl *m_monitor = nullptr;
    QByteArray m_interface;
    QByteArray m_socketPath;
};

// One request on the control connection.
using WpaRequest = std::function<int(const char *cmd, char *buf, size_t *len)>;

namespace WlanNetwork {

// The supplicant's limit for one command.
constexpr int kMaxCommandBytes = 255;
constexpr int kValueTooLong = -2;

QByteArray setNetworkCommand(int id, const char *field, const QByteArray &value, bool quote);
// 0 when answered "OK", -1 otherwise, kValueTooLong (nothing sent) past the limit.
int setParam(const WpaRequest &request, int id, const char *field, const QByteArray &value,
             bool quote);
// The password as WEP key keyIndex: unquoted when it is 10, 26 or 32
// hexadecimal digits; nothing for an empty one.
void writeWepKey(const WpaRequest &request, int id, int keyIndex, const QString &password);

enum class AddResult { Enabled, Failed, ValueTooLong };
// Adds (when newNetwork, else configures network 0) and enables one network
// of key-management mode 0..7. The SSID goes in hexadecimal; a password with
// a control character, or a value past the limit, is refused before any
// network is half configured.
AddResult add(const WpaRequest &request, bool newNetwork, int mode, const QByteArray &ssid,
              const QString &password);

} // namespace WlanNetwork

#endif // WPACTRL_H
