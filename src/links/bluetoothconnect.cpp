/*
 * The phone link: the adapter's received chunks go straight into a BluetoothProtocol pass, and the
 * bytes the protocol writes go back out through writeBT() to the adapter's send queue. The nested
 * Protocol turns the protocol's events into the link's getpatient() and getcode() signals and
 * schedules the extra passes it asks for on the instrument clock. bConnected is one static flag
 * for the whole program, set and cleared by the adapter's connected and disconnected signals.
 */
#include "bluetoothconnect.h"

#include "bluetoothadapter.h"
#include "bluetoothprotocol.h"
#include "platform/clock.h"
#include "settings/devicesettingini.h"

bool BluetoothConnect::bConnected = false;

class BluetoothConnect::Protocol : public BluetoothProtocol
{
public:
    // The phone takes bulk sends without pauses; its records keep the identity number.
    explicit Protocol(BluetoothConnect *link)
        : BluetoothProtocol(0, true)
        , m_link(link)
    { }

protected:
    bool writeToPeer(const QByteArray &bytes) override
    {
        // A write counts only when the adapter queued every byte; -1 (no phone or a full queue) or
        // 0 (no server thread) both make it false.
        return m_link->writeBT(bytes) == bytes.size();
    }
    void orderAdded() override { emit m_link->getpatient(); }
    void codeTaken() override { emit m_link->getcode(); }
    void passWanted(int instrumentMs) override
    {
        BluetoothConnect *link = m_link;
        // An empty chunk runs one more protocol pass over the bytes already buffered, once
        // instrumentMs have passed; the link pointer is captured, so the pass goes through the
        // link's current protocol.
        Clock::singleShot(instrumentMs, link, [link] { link->m_protocol->receive(QByteArray()); });
    }

private:
    BluetoothConnect *m_link;
};

BluetoothConnect *BluetoothConnect::Instance()
{
    static BluetoothConnect *const instance = new BluetoothConnect(QBluetooth::getInstance());
    return instance;
}

BluetoothConnect::BluetoothConnect(QBluetooth *adapter, QObject *parent)
    : QObject(parent)
    , m_protocol(new Protocol(this))
    , m_adapter(adapter)
{
    // The flag is static, so a new link starts by assuming no phone until the adapter reports one.
    bConnected = false;
    m_adapter->open();
    SetBluename();
    connect(m_adapter, &QBluetooth::recv, this, &BluetoothConnect::readBT);
    connect(m_adapter, &QBluetooth::connected, this, &BluetoothConnect::connected);
    connect(m_adapter, &QBluetooth::disconnected, this, &BluetoothConnect::disconnected);
}

BluetoothConnect::~BluetoothConnect() = default;

void BluetoothConnect::SetBluename()
{
    const QString id = DeviceSettingIni::Instance()->getDeviceID();
    // An identity left "unset" names the adapter "Bluetooth"; blanks become underscores, e.g. "Lab
    // 2" gives "Lab_2". setName()'s false for a rejected name is not checked here.
    QString name = id == QLatin1String("unset") ? QStringLiteral("Bluetooth") : id;
    name.replace(QLatin1Char(' '), QLatin1Char('_'));
    m_adapter->setName(name);
}

int BluetoothConnect::writeBT(const QByteArray &bytes)
{
    return m_adapter->send(bytes);
}

bool BluetoothConnect::sendBT(AnalyzeResult *result, const PatientGet &order)
{
    return m_protocol->sendResult(*result, order);
}

bool BluetoothConnect::sendQCBT(const QVector<QualityControlResult> &group)
{
    return m_protocol->sendQCGroup(group);
}

ResultLinkProtocol &BluetoothConnect::protocol()
{
    return *m_protocol;
}

QByteArray BluetoothConnect::receiveBuffer() const
{
    return m_protocol->pendingBytes();
}

void BluetoothConnect::readBT(QByteArray data)
{
    m_protocol->receive(data);
}

void BluetoothConnect::connected()
{
    bConnected = true;
}

void BluetoothConnect::disconnected()
{
    bConnected = false;
}
