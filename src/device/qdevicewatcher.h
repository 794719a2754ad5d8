#ifndef QDEVICEWATCHER_H
#define QDEVICEWATCHER_H

#include <QObject>

class QDeviceWatcherPrivate;

// Opens and closes the reader drivers as their USB devices come and go, and
// tells the main window about the camera module. Lives in the GUI thread.
class QDeviceWatcher : public QObject
{
    Q_OBJECT
public:
    explicit QDeviceWatcher(QObject *parent = nullptr);
    ~QDeviceWatcher() override;

    bool start();
    void stop();
    void appendEventReceiver(QObject *receiver);

signals:
    void Signals_Added_QRmachine();
    void Signals_Removed_QRmachine();

private:
    QDeviceWatcherPrivate *m_private;
};

#endif // QDEVICEWATCHER_H
