#include "barcodectl.h"

#include "clock.h"
#include "readergrammar.h"
#include "readerserialport.h"
#include "usbsysfs.h"

namespace {
constexpr int kPollMs = 200;
constexpr qint32 kBaudRate = 9600;

// The reader models the instrument is sold with, in the order they are tried.
struct ReaderId
{
    const char *vendor;
    const char *product;
};
const ReaderId kReaders[] = {{"v1EAB", "p1306"},
                             {"vE851", "p1002"},
                             {"v0202", "p0B94"},
                             {"v6666", "p7777"},
                             {"vAC90", "p3003"}};
} // namespace

BarCodeCtl *BarCodeCtl::_instance = nullptr;

BarCodeCtl *BarCodeCtl::Instance()
{
    if (!_instance)
        _instance = new BarCodeCtl;
    return _instance;
}

BarCodeCtl::~BarCodeCtl()
{
    CloseComm();
}

bool BarCodeCtl::CommCanOpend()
{
    const QString path = getcomm();
    if (path.isEmpty())
        return false;
    return StartComm(path);
}

QString BarCodeCtl::getcomm()
{
    for (const QString &entry : UsbSysfs::entries()) {
        const QString alias = UsbSysfs::modalias(entry);
        for (const ReaderId &id : kReaders) {
            if (!alias.contains(QLatin1String(id.vendor)))
                continue;
            if (alias.contains(QLatin1String(id.product)))
                return Getport(entry);
            break; // only the first vendor that matches counts
        }
    }
    return QString();
}

QString BarCodeCtl::Getport(QString entry)
{
    return UsbSysfs::ttyAcmPort(entry);
}

bool BarCodeCtl::StartComm(const QString &path)
{
    if (isOpen())
        return true;
    auto *port = new ReaderSerialPort(path);
    if (!port->open(kBaudRate)) {
        delete port;
        return false;
    }
    m_port = port;
    return StartThread();
}

bool BarCodeCtl::StartThread()
{
    m_stop = false;
    start();
    return true;
}

void BarCodeCtl::StopThread()
{
    m_stop = true;
    if (QThread::currentThread() != this)
        wait();
}

bool BarCodeCtl::CloseComm()
{
    StopThread();
    delete m_port.exchange(nullptr);
    return true;
}

void BarCodeCtl::ClearBarCodeInfo()
{
    ReaderGrammar::clearDecoder();
}

bool BarCodeCtl::isOpen() const
{
    const ReaderSerialPort *port = m_port;
    return port && port->isOpen();
}

void BarCodeCtl::run()
{
    while (!m_stop) {
        Clock::sleepMs(kPollMs);
        ReaderSerialPort *port = m_port;
        QByteArray bytes = port ? port->readAll() : QByteArray();
        unpack(bytes);
    }
}

void BarCodeCtl::unpack(QByteArray &bytes)
{
    using ReaderGrammar::Outcome;
    const ReaderGrammar::Verdict v = ReaderGrammar::judgeSingle(bytes);
    switch (v.outcome) {
    case Outcome::PanelCode:
        emit getcode();
        break;
    case Outcome::IdDigits:
        emit getcode_ID(v.text);
        break;
    case Outcome::MachineId:
        emit machineid(v.text);
        break;
    default:
        break;
    }
}
