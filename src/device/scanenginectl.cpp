/*
 * Runs the USB scan engine. getcomm finds its serial port through sysfs and records whether it is
 * a type 1 or type 2 engine. That type then picks the trigger bytes in SetScan and the IdRule with
 * which unpack judges each poll. The polling thread stops once a panel code or ID digits arrive.
 */
#include "scanenginectl.h"

#include "data/globalvariable.h"
#include "readergrammar.h"
#include "usbsysfs.h"

ScanEngineCtl *ScanEngineCtl::Instance()
{
    // The object is built on the first call and never deleted.
    static ScanEngineCtl *const instance = new ScanEngineCtl;
    return instance;
}

bool ScanEngineCtl::CommCanOpend()
{
    const QString path = getcomm();
    if (path.isEmpty())
        return false;
    return StartComm(path);
}

QString ScanEngineCtl::getcomm()
{
    // The first matching entry that has a tty port wins; m_type changes only then, so a failed
    // search keeps the earlier type.
    for (const QString &entry : UsbSysfs::entries()) {
        const QString alias = UsbSysfs::modalias(entry);
        int type = 0;
        if (alias.contains(QLatin1String("v1EAB"))) {
            if (!alias.contains(QLatin1String("p1D06")))
                continue;
            type = 1;
        } else if (alias.contains(QLatin1String("v152A"))
                   && alias.contains(QLatin1String("p880F"))) {
            type = 2;
        } else {
            continue;
        }
        const QString port = UsbSysfs::ttyAcmPort(entry);
        if (!port.isEmpty()) {
            m_type = type;
            return port;
        }
    }
    return QString();
}

void ScanEngineCtl::SetScan()
{
    // Type 0 writes nothing.
    if (m_type == 1)
        write(QByteArray::fromHex("1b31"));
    else if (m_type == 2)
        write(QByteArray::fromHex("7e000801000201abcd"));
}

int ScanEngineCtl::checkPrefix(QByteArray &buffer)
{
    return ReaderGrammar::checkPrefix(buffer);
}

void ScanEngineCtl::ClearBarCodeInfo()
{
    ReaderGrammar::clearDecoder();
}

void ScanEngineCtl::unpack(QByteArray &bytes)
{
    using namespace ReaderGrammar;
    const int type = m_type;
    // Type 1 looks for digits from the first digit and type 2 after the prefix; any other type
    // judges nothing in ID mode.
    const IdRule rule
            = type == 1 ? IdRule::FromFirstDigit : (type == 2 ? IdRule::AfterPrefix : IdRule::None);
    const Verdict v = judgeAccumulated(m_buffer, bytes, GlobalVariable::isIDwidget, rule);
    switch (v.outcome) {
    case Outcome::PanelCode:
        StopThread();
        emit getcode();
        break;
    case Outcome::IdDigits:
        StopThread();
        emit getcode_ID(v.text);
        break;
    case Outcome::Rejected:
        emit getwrongcode();
        break;
    case Outcome::RejectedId:
        emit getwrongcode_ID();
        break;
    case Outcome::Nothing:
    case Outcome::MachineId:
        break;
    }
}
