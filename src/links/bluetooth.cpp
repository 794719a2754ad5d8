#include "bluetooth.h"

#include "bluetoothframe.h"
#include "logger.h"
#include "platform/clock.h"

#include <QDebug>

#include <chrono>

namespace {
constexpr int kPollMs = 2000;
constexpr int kReadSize = 1024;
} // namespace

BlueTooth *BlueTooth::Instance()
{
    static BlueTooth *const instance = new BlueTooth;
    return instance;
}

BlueTooth::BlueTooth(QObject *parent)
    : QThread(parent)
    , m_port(QStringLiteral("/dev/ttymxc5"))
{
    startCom();
}

BlueTooth::~BlueTooth()
{
    Stop();
    wait();
    stopCom();
}

bool BlueTooth::startCom()
{
    std::lock_guard<std::mutex> lock(m_portMutex);
    if (m_port.isOpen()) {
        qDebug("is aready opened!");
        return false;
    }
    if (!m_port.open(115200)) {
        qDebug("serial port  open erro!");
        return false;
    }
    m_port.discardInput();
    return true;
}

void BlueTooth::stopCom()
{
    std::lock_guard<std::mutex> lock(m_portMutex);
    m_port.close();
}

void BlueTooth::Start()
{
    if (isRunning() && m_stop.load())
        wait(); // a stopped thread ends before the new one starts
    m_stop = false;
    m_pause = false;
    if (!isRunning())
        start();
}

void BlueTooth::Stop()
{
    {
        std::lock_guard<std::mutex> lock(m_wakeMutex);
        m_stop = true;
    }
    m_wake.notify_all();
}

void BlueTooth::Pause()
{
    m_pause = true;
}

void BlueTooth::readMyCom()
{
    QByteArray chunk(kReadSize, '\0');
    qint64 n = 0;
    {
        std::lock_guard<std::mutex> lock(m_portMutex);
        n = m_port.read(chunk.data(), chunk.size());
    }
    if (n > 0)
        m_buffer.append(chunk.constData(), int(n));
}

void BlueTooth::writeMyCom(const QByteArray &bytes)
{
    std::lock_guard<std::mutex> lock(m_portMutex);
    if (m_port.isOpen())
        m_port.write(bytes.constData(), bytes.size(), 0);
}

QVector<unsigned char> BlueTooth::GetCRC16(const QVector<unsigned char> &bytes, int count)
{
    return BluetoothFrame::GetCRC16(bytes, count);
}

void BlueTooth::run()
{
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(m_wakeMutex);
            m_wake.wait_for(lock, std::chrono::milliseconds(Clock::scaled(kPollMs)),
                            [this] { return m_stop.load(); });
        }
        if (m_stop)
            return;
        if (m_pause)
            continue;
        readMyCom();
        pass();
    }
}

void BlueTooth::runProtocol(QByteArray *buffer)
{
    Q_UNUSED(buffer)
    static std::once_flag logged;
    std::call_once(logged, [] {
        qCInfo(lcLis) << "result-link protocol not built yet: the Bluetooth module's command "
                         "words and HL7 blocks wait in the buffer";
    });
}

void BlueTooth::pass()
{
    runProtocol(&m_buffer);
    if (!m_buffer.isEmpty()) {
        for (const QByteArray &payload : BluetoothFrame::takeFrames(&m_buffer))
            if (BluetoothFrame::decodePayload(payload))
                emit getcode();
    }
    if (m_buffer.size() > BluetoothFrame::kBufferLimit)
        m_buffer.clear();
}
