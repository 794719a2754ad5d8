#ifndef BLUETOOTHCONNECT_H
#define BLUETOOTHCONNECT_H

#include "data/analyzeresult.h"
#include "data/globalvariable.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QVector>

#include <memory>

class QBluetooth;
class ResultLinkProtocol;

// The phone link over the adapter's RFCOMM server, in the GUI thread: every
// chunk the phone sends runs one protocol pass (HL7 orders and
// acknowledgements, command words, then the panel-code frames) as soon as it
// arrives. One phone at a time; sends while none is connected are dropped.
// Bulk sends have no pauses between their messages.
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
    // One framed check or QC run; false when it did not leave whole (no phone).
    // order: the worklist order the check was made for, if any.
    bool sendBT(AnalyzeResult *result, const PatientGet &order = PatientGet());
    bool sendQCBT(const QVector<QualityControlResult> &group);

    ResultLinkProtocol &protocol();
    QByteArray receiveBuffer() const;
    QBluetooth *adapter() const { return m_adapter; }

signals:
    void getcode();
    void getpatient();

public slots:
    void readBT(QByteArray data);
    void connected();
    void disconnected();

private:
    class Protocol;
    friend class Protocol;

    std::unique_ptr<Protocol> m_protocol;
    QBluetooth *m_adapter = nullptr;
};

#endif // BLUETOOTHCONNECT_H
