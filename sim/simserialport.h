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

    qint64 write(const QByteArray &data);

signals:
    void received(const QByteArray &data);

private:
    void readMaster();

    QString m_devicePath;
    int m_master = -1;
    int m_slaveKeeper = -1; // keeps the slave open so the master never sees a hang-up
    QSocketNotifier *m_notifier = nullptr;
};

#endif // SIMSERIALPORT_H
