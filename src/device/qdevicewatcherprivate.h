#ifndef QDEVICEWATCHERPRIVATE_H
#define QDEVICEWATCHERPRIVATE_H

#include "platform/ueventsource.h"

#include <QList>
#include <QObject>
#include <QString>

class QDeviceWatcher;

// The listener behind QDeviceWatcher: reads the kernel's device events line
// by line and acts on the device key that a "MODALIAS" field left behind.
class QDeviceWatcherPrivate : public QObject
{
    Q_OBJECT
public:
    explicit QDeviceWatcherPrivate(QDeviceWatcher *watcher);
    ~QDeviceWatcherPrivate() override;

    bool start();
    void stop();

    QList<QObject *> m_receivers;
    QDeviceWatcher *m_watcher;

    // Waits before the card reader's adapter is opened after it arrived.
    static const int kPl2303SettleMs = 3000;

public slots:
    void parseDeviceInfo(const QString &action, const QString &devPath,
                         const UeventProperties &properties);
    void Slots_Added_Pl2303();

private:
    void parseLine(const QString &line);

    UeventSource *m_source;
};

#endif // QDEVICEWATCHERPRIVATE_H
