#ifndef SIMSERIALPORT_H
#define SIMSERIALPORT_H

#include <QByteArray>
#include <QObject>
#include <QString>

class QSocketNotifier;

// The instrument's side of a serial device: a pseudo-terminal whose slave side
// is linked at the device path under the root, where the program opens it.
class SimSerialPort : public QObject
{
    Q_OBJECT
public:
    explicit SimSerialPort(const QString &devicePath, QObject *parent = nullptr);
    ~SimSerialPort() override;

    bool open(QString *error = nullptr);
    void close();
    bool isOpen() const { return m_master >= 0; }
    QString devicePath() const { return m_devicePath; }
    QString linkPath() const; // the mapped path of the link

    // Queues data for the program; returns its size, or -1 when closed.
    qint64 write(const QByteArray &data);
    qint64 pendingBytes() const { return m_pending.size(); }

signals:
    void received(const QByteArray &data);

private:
    void readMaster();
    void flushPending();

    QString m_devicePath;
    int m_master = -1;
    int m_slaveKeeper = -1; // keeps the slave open so the master never sees a hang-up
    QSocketNotifier *m_notifier = nullptr;
    QSocketNotifier *m_writeNotifier = nullptr;
    QByteArray m_pending; // written but not yet taken by the pty
};

#endif // SIMSERIALPORT_H
