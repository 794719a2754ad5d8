#ifndef BLUETOOTHCONNECT_H
#define BLUETOOTHCONNECT_H

#include <QByteArray>
#include <QObject>
#include <QString>

class QBluetooth;

// The phone link over the adapter's RFCOMM server, in the GUI thread: every
// chunk the phone sends runs one pass over the receive buffer (the command
// protocol, then the panel-code frames) as soon as it arrives. One phone at
// a time; sends while none is connected are dropped.
class BluetoothConnect : public QObject
{
    Q_OBJECT

public:
    // The first call brings the adapter up, names it and starts the server.
    static BluetoothConnect *Instance();

    // A link on its own adapter object (the program has one, Instance()'s).
    explicit BluetoothConnect(QBluetooth *adapter, QObject *parent = nullptr);
    ~BluetoothConnect() override;

    // A phone is connected; read by the screens of the GUI thread.
    static bool bConnected;

    void SetBluename();
    // Where the protocol's bytes leave for the phone: the bytes written,
    // 0 or -1 (dropped) without a server or a phone.
    int writeBT(const QByteArray &bytes);

    QByteArray receiveBuffer() const { return m_buffer; }
    QBluetooth *adapter() const { return m_adapter; }

signals:
    void getcode();
    void getpatient();

public slots:
    void readBT(QByteArray data);
    void connected();
    void disconnected();

private:
    // Where received text goes to the command protocol, before the frames
    // are read; the protocol takes what it handles out of the buffer.
    void runProtocol(QByteArray *buffer);

    QByteArray m_buffer;
    QBluetooth *m_adapter = nullptr;
};

#endif // BLUETOOTHCONNECT_H
