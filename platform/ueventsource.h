#ifndef UEVENTSOURCE_H
#define UEVENTSOURCE_H

#include <QMap>
#include <QObject>
#include <QString>

class QSocketNotifier;

using UeventProperties = QMap<QString, QString>;

// The kernel's device events (USB hot-plug). The device build listens on the
// kernel object event netlink group; the host build binds a datagram socket at
// /run/uevent under the root, where the simulator sends events in the kernel's
// own format: "add@/devices/...", then KEY=VALUE fields, all NUL-separated.
// Lives in the thread that starts it; events arrive through its event loop.
class UeventSource : public QObject
{
    Q_OBJECT
public:
    explicit UeventSource(QObject *parent = nullptr);
    ~UeventSource() override;

    // False with "error getting socket: ..." or "bind failed: ..." in error.
    bool start(QString *error = nullptr);
    void stop();
    bool isActive() const { return m_socket >= 0; }

    // One datagram into its parts; false when it is no event (no "action@devpath").
    static bool parse(const QByteArray &datagram, QString *action, QString *devPath,
                      UeventProperties *properties);

signals:
    // action as the kernel sends it ("add", "remove", "change", ...); properties
    // such as "MODALIAS" -> "usb:v1EABp1306d...".
    void uevent(const QString &action, const QString &devPath, const UeventProperties &properties);

private:
    void readEvents();

    int m_socket = -1;
    QSocketNotifier *m_notifier = nullptr;
    QString m_boundPath; // host: the socket file to remove again
};

#endif // UEVENTSOURCE_H
