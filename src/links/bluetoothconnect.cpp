#include "bluetoothconnect.h"

#include "bluetoothadapter.h"
#include "bluetoothframe.h"
#include "logger.h"
#include "settings/devicesettingini.h"

#include <mutex>

bool BluetoothConnect::bConnected = false;

BluetoothConnect *BluetoothConnect::Instance()
{
    static BluetoothConnect *const instance = new BluetoothConnect(QBluetooth::getInstance());
    return instance;
}

BluetoothConnect::BluetoothConnect(QBluetooth *adapter, QObject *parent)
    : QObject(parent)
    , m_adapter(adapter)
{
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
    QString name = id == QLatin1String("unset") ? QStringLiteral("Bluetooth") : id;
    name.replace(QLatin1Char(' '), QLatin1Char('_'));
    m_adapter->setName(name);
}

int BluetoothConnect::writeBT(const QByteArray &bytes)
{
    return m_adapter->send(bytes);
}

void BluetoothConnect::readBT(QByteArray data)
{
    m_buffer.append(data);
    runProtocol(&m_buffer);
    if (!m_buffer.isEmpty()) {
        for (const QByteArray &payload : BluetoothFrame::takeFrames(&m_buffer))
            if (BluetoothFrame::decodePayload(payload))
                emit getcode();
    }
    if (m_buffer.size() > BluetoothFrame::kBufferLimit)
        m_buffer.clear();
}

void BluetoothConnect::connected()
{
    bConnected = true;
}

void BluetoothConnect::disconnected()
{
    bConnected = false;
}

void BluetoothConnect::runProtocol(QByteArray *buffer)
{
    Q_UNUSED(buffer)
    static std::once_flag logged;
    std::call_once(logged, [] {
        qCInfo(lcLis) << "result-link protocol not built yet: the phone's command words and "
                         "HL7 blocks wait in the buffer";
    });
}
