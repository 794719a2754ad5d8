/*
 * Drives the camera module through a HID-to-UART bridge. InitQRCtrl counts the modules, builds the
 * single object, waits, connects it and files it in GQRCtrlMap. Start then runs a thread that
 * reads every kPollMs and hands each read to ReaderGrammar::judgeAccumulated, ending after a panel
 * code or ID digits. The statics are shared state: numObjects keeps the object count at one,
 * m_nType picks the product ID and the trigger bytes, and GConnectedQRCtrl lists the handles
 * Connect opened and Disconnect has not closed.
 */
#include "qrctrl.h"

#include "platform/clock.h"
#include "data/globalvariable.h"
#include "readergrammar.h"

#include <QDebug>

namespace {
constexpr int kPollMs = 200;
constexpr int kSettleMs = 2000;
constexpr uint32_t kReadSize = 1000;
constexpr uint16_t kVendor = 0x1EAB;
constexpr uint16_t kProductKind0 = 0x3096;
constexpr uint16_t kProductKind1 = 0x0023;
constexpr uint32_t kReadTimeoutMs = 0;
constexpr uint32_t kWriteTimeoutMs = 2000;
} // namespace

int QRCtrl::numObjects = 0;
int QRCtrl::m_nType = 0;
const QMap<int, SerialQRCtrl> QRCtrl::qrmap;
const QVector<HidUartDevice> QRCtrl::qrdevicevec;
QVector<HidUartDevice> QRCtrl::GConnectedQRCtrl = QRCtrl::qrdevicevec;
QMap<int, SerialQRCtrl> QRCtrl::GQRCtrlMap = QRCtrl::qrmap;

QRCtrl::QRCtrl()
{
    ++numObjects;
    clear();
}

QRCtrl::~QRCtrl()
{
    Disconnect();
    --numObjects;
}

// Tries the first product kind, then the second. With no device of the first kind and two of the
// second, m_nType becomes 1 and 2 is returned.
int QRCtrl::GetAllDevices()
{
    uint32_t count = 0;
    HidUartStatus status = HidUart_GetNumDevices(&count, kVendor, kProductKind0);
    if (status == HidUartSuccess && count != 0) {
        m_nType = 0;
        return int(count);
    }
    if (status != HidUartSuccess && count != 0)
        return 0;
    count = 0;
    status = HidUart_GetNumDevices(&count, kVendor, kProductKind1);
    if (status != HidUartSuccess)
        return 0;
    m_nType = 1;
    return int(count);
}

int QRCtrl::InitQRCtrl()
{
    const int count = GetAllDevices();
    if (count < 1)
        return count;
    // A camera that is still alive stays in the map, so that its removal can
    // delete it and the next arrival connect afresh.
    if (numObjects > 0)
        return 1;
    GQRCtrlMap.clear();
    QRCtrl *camera = Instance();
    if (!camera)
        return 1;
    // The calling thread sleeps kSettleMs (2000 ms) before the bridge is opened.
    Clock::sleepMs(kSettleMs);
    // A failed connection deletes the object, so numObjects is back to 0 and the map stays empty;
    // 1 is returned either way.
    if (!camera->Connect()) {
        delete camera;
        return 1;
    }
    GQRCtrlMap.insert(1, camera);
    return 1;
}

QRCtrl *QRCtrl::Instance()
{
    // Returns a new object only when none lives; the caller owns it, and later calls give nullptr
    // until it is deleted.
    return numObjects == 0 ? new QRCtrl : nullptr;
}

bool QRCtrl::Connect()
{
    if (!Connect(9600, 3, 0, 0, 0))
        return false;
    GConnectedQRCtrl.append(m_device);
    return true;
}

bool QRCtrl::Connect(unsigned baud, unsigned char dataBits, unsigned char parity,
                     unsigned char stopBits, unsigned char flowControl)
{
    const uint16_t product = m_nType == 0 ? kProductKind0 : (m_nType == 1 ? kProductKind1 : 0);
    uint32_t count = 0;
    // Opens the last device of the chosen kind: with two attached, index 1.
    if (HidUart_GetNumDevices(&count, kVendor, product) != HidUartSuccess || count == 0)
        return false;
    if (HidUart_Open(&m_device, count - 1, kVendor, product) != HidUartSuccess)
        return false;

    uint32_t backBaud = 0;
    uint8_t backData = 0, backParity = 0, backStop = 0, backFlow = 0;
    // The configuration is read back and compared field by field. Any failed call or differing
    // value closes the handle and leaves m_device null, which Disconnect treats as never
    // connected.
    const bool ok = HidUart_GetPartNumber(m_device, &m_partNumber, &m_partVersion) == HidUartSuccess
            && HidUart_SetUartConfig(m_device, baud, dataBits, parity, stopBits, flowControl)
                    == HidUartSuccess
            && HidUart_GetUartConfig(m_device, &backBaud, &backData, &backParity, &backStop,
                                     &backFlow)
                    == HidUartSuccess
            && backBaud == baud && backData == dataBits && backParity == parity
            && backStop == stopBits && backFlow == flowControl
            && HidUart_SetTimeouts(m_device, kReadTimeoutMs, kWriteTimeoutMs) == HidUartSuccess;
    if (!ok) {
        HidUart_Close(m_device);
        m_device = nullptr;
    }
    return ok;
}

bool QRCtrl::Disconnect()
{
    // The poll loop is stopped and waited for before the handle closes, so run never reads a
    // closed handle.
    m_stop = true;
    wait();
    if (!m_device)
        return true; // never connected, or already closed
    const HidUartStatus status = HidUart_Close(m_device);
    if (status != HidUartSuccess) {
        qDebug() << "Mix Machine failed to disconnect: " << GetHidUartStatusStr(status);
        return false;
    }
    GConnectedQRCtrl.removeAll(m_device);
    m_device = nullptr;
    return true;
}

void QRCtrl::clear()
{
    m_stop = false;
    m_buffer.clear();
}

void QRCtrl::Start()
{
    // A loop still in its last poll owns the buffer and the read: let it end first.
    if (isRunning()) {
        m_stop = true;
        wait();
    }
    clear();
    // One read is taken and dropped, so bytes the module held from before do not join the new
    // buffer.
    readModule();
    start();
}

void QRCtrl::Stop()
{
    m_stop = true;
}

void QRCtrl::QRCtrlSetCamara()
{
    // The trigger bytes depend on the product kind found by GetAllDevices; any other kind gets an
    // empty write.
    if (m_nType == 0)
        write(QByteArray::fromHex("1b31"));
    else if (m_nType == 1)
        write(QByteArray::fromHex("04e40400ff14"));
    else
        write(QByteArray());
}

void QRCtrl::write(QByteArray bytes)
{
    int opened = 0;
    if (HidUart_IsOpened(m_device, &opened) != HidUartSuccess || !opened)
        return;
    uint32_t written = 0;
    HidUart_Write(m_device, reinterpret_cast<const uint8_t *>(bytes.constData()),
                  uint32_t(bytes.size()), &written);
}

void QRCtrl::run()
{
    while (!m_stop) {
        // Each poll sleeps before it reads, so the first read comes kPollMs (200 ms) after start,
        // and the flag is checked between polls.
        Clock::sleepMs(kPollMs);
        RecieveData();
    }
}

QByteArray QRCtrl::readModule()
{
    QByteArray bytes(int(kReadSize), '\0');
    uint32_t got = 0;
    // Reads up to kReadSize (1000) bytes, and the array is cut to the count the read reports.
    HidUart_Read(m_device, reinterpret_cast<uint8_t *>(bytes.data()), kReadSize, &got);
    bytes.truncate(int(got));
    return bytes;
}

void QRCtrl::RecieveData()
{
    using namespace ReaderGrammar;
    const QByteArray bytes = readModule();
    // An empty poll clears the buffer and reports a wrong code, so a frame spanning polls survives
    // only while every poll brings bytes.
    if (bytes.isEmpty()) {
        m_buffer.clear();
        emit getwrongcode();
        return;
    }
    const Verdict v
            = judgeAccumulated(m_buffer, bytes, GlobalVariable::isIDwidget, IdRule::FromFirstDigit);
    switch (v.outcome) {
    case Outcome::PanelCode:
        // A panel code or ID digits end the loop; rejections keep it polling for another read.
        m_stop = true;
        emit DecodeSuccess();
        break;
    case Outcome::IdDigits:
        m_stop = true;
        emit getcode_QRCtrl_ID(v.text);
        break;
    case Outcome::Rejected:
        emit getwrongcode();
        break;
    case Outcome::RejectedId:
        emit getwrongcode_ID();
        break;
    default:
        break;
    }
}

QString QRCtrl::GetHidUartStatusStr(int status)
{
    switch (status) {
    case 0x00:
        return QStringLiteral("Success");
    case 0x01:
        return QStringLiteral("Device not found");
    case 0x02:
        return QStringLiteral("Invalid handle");
    case 0x03:
        return QStringLiteral("Invalid device object");
    case 0x04:
        return QStringLiteral("Invalid parameter");
    case 0x05:
        return QStringLiteral("Invalid request length");
    case 0x10:
        return QStringLiteral("Read error");
    case 0x11:
        return QStringLiteral("Write error");
    case 0x12:
        return QStringLiteral("Read timed out");
    case 0x13:
        return QStringLiteral("Write timed out");
    case 0x14:
        return QStringLiteral("Device I/O failed");
    case 0x15:
        return QStringLiteral("Device access error");
    case 0x16:
        return QStringLiteral("Device not supported");
    case 0xFF:
        return QStringLiteral("Unknown error");
    default:
        return QStringLiteral("Unknown status");
    }
}
