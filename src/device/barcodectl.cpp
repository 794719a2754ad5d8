/*
 * Finds a supported barcode reader among the USB devices by its modalias and opens its serial
 * port. Each received packet is sorted through ReaderGrammar into a signal: getcode for a panel
 * code, getcode_ID for ID digits, machineid for a machine ID.
 */
#include "barcodectl.h"

#include "readergrammar.h"
#include "usbsysfs.h"

namespace {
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

BarCodeCtl *BarCodeCtl::Instance()
{
    // Created on the first call and never deleted.
    static BarCodeCtl *const instance = new BarCodeCtl;
    return instance;
}

bool BarCodeCtl::CommCanOpend()
{
    const QString path = getcomm();
    // When no reader is found, nothing is opened.
    if (path.isEmpty())
        return false;
    return StartComm(path);
}

QString BarCodeCtl::getcomm()
{
    // Entries are visited in UsbSysfs::entries order, and the port of the first matching entry is
    // returned.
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

void BarCodeCtl::ClearBarCodeInfo()
{
    ReaderGrammar::clearDecoder();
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
    // Any other verdict is dropped without a signal.
    default:
        break;
    }
}
