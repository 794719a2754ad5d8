/*
 * Prints ./report.pdf on a USB printer of one of two families. a4PrinterChoose scans the USB
 * devices' modalias files and stores the family in GlobalVariable::gs_A4printer. printReport then
 * checks for a known printer, the device node and the report before dispatching on that value. For
 * family 0, ghostscript renders a 600 dpi raw bitmap, foo2zjs turns it into a stream read from its
 * output, and this process writes that stream to the device; for family 1, ghostscript writes to
 * the device itself. Both file names are relative, so the working directory decides which report
 * is printed.
 */
#include "a4printerctl.h"

#include "data/globalvariable.h"
#include "platform/commandrunner.h"
#include "platform/platformroot.h"

#include <QDebug>
#include <QDir>
#include <QFile>

namespace {

const char kReport[] = "report.pdf";
const char kBitmap[] = "report.pbm";
const int kInkjetTimeoutMs = 120000;

QString printerDevice()
{
    return Platform::path(QStringLiteral("/dev/lp0"));
}

bool printZjStream()
{
    // A bitmap left from the last job must never be printed for this one.
    QFile::remove(QLatin1String(kBitmap));
    Command gs;
    gs.program = QStringLiteral("gs");
    gs.arguments = QStringList {QStringLiteral("-q"),
                                QStringLiteral("-dBATCH"),
                                QStringLiteral("-dSAFER"),
                                QStringLiteral("-dQUIET"),
                                QStringLiteral("-dNOPAUSE"),
                                QStringLiteral("-sPAPERSIZE=a4"),
                                QStringLiteral("-r600x600"),
                                QStringLiteral("-sDEVICE=pbmraw"),
                                QStringLiteral("-sOutputFile=") + QLatin1String(kBitmap),
                                QLatin1String(kReport)};
    gs.timeoutMs = -1;
    // A run that reports success but leaves no bitmap still counts as a failure.
    if (!CommandRunner::run(gs).ok() || !QFile::exists(QLatin1String(kBitmap))) {
        qWarning() << "A4 printer: the report could not be converted";
        return false;
    }
    Command driver;
    driver.program = QStringLiteral("foo2zjs");
    driver.arguments = QStringList {QStringLiteral("-P"),        QStringLiteral("-z1"),
                                    QStringLiteral("-L0"),       QStringLiteral("-p9"),
                                    QStringLiteral("-r600x600"), QLatin1String(kBitmap)};
    driver.timeoutMs = -1;
    // The driver's standard output is the print job, and nothing reaches the device unless
    // job.ok() holds.
    const CommandResult job = CommandRunner::run(driver);
    if (!job.ok()) {
        qWarning() << "A4 printer: the driver failed" << job.exitCode;
        return false;
    }
    QFile lp(printerDevice());
    // Appends to the device node; a write shorter than the whole job counts as failure, with no
    // retry.
    if (!lp.open(QIODevice::WriteOnly | QIODevice::Append)
        || lp.write(job.output) != job.output.size()) {
        qWarning() << "A4 printer: cannot write to /dev/lp0";
        return false;
    }
    return true;
}

bool printInkjet()
{
    Command gs;
    gs.program = QStringLiteral("gs");
    // The trailing -c quit makes ghostscript exit after the report instead of waiting for more
    // input.
    gs.arguments = QStringList {QStringLiteral("-sDEVICE=ijs"),
                                QStringLiteral("-sIjsServer=hpijs"),
                                QStringLiteral("-dIjsUseOutputFD"),
                                QStringLiteral("-sDeviceManufacturer=HEWLETT-PACKARD"),
                                QStringLiteral("-sDeviceModel=deskjet 5550"),
                                QStringLiteral("-r600x600"),
                                QStringLiteral("-dNOPAUSE"),
                                QStringLiteral("-dSAFER"),
                                QStringLiteral("-sOutputFile=") + printerDevice(),
                                QLatin1String(kReport),
                                QStringLiteral("-c"),
                                QStringLiteral("quit")};
    // 120000 ms, two minutes, unlike the laser steps, which set -1.
    gs.timeoutMs = kInkjetTimeoutMs;
    // Ghostscript starts the named server itself, through a shell, where the
    // command runner cannot see it: a host build must not start programs
    // outside its root, so there ghostscript gets no server and the job fails.
    if (!Platform::isDevice()) {
        gs.arguments.removeAll(QStringLiteral("-sIjsServer=hpijs"));
        qInfo() << "A4 printer: host build, the inkjet server is left out";
    }
    const CommandResult job = CommandRunner::run(gs);
    if (!job.ok())
        qWarning() << "A4 printer: ghostscript failed" << job.exitCode << job.error.left(200);
    return job.ok();
}

} // namespace

bool A4PrinterCtl::a4PrinterChoose()
{
    const QDir devices(Platform::path(QStringLiteral("/sys/bus/usb/devices")));
    const QStringList entries
            = devices.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &entry : entries) {
        QFile file(devices.filePath(entry + QStringLiteral("/modalias")));
        const QString alias
                = file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
        // A device of this vendor with neither product tag is passed over, and the search goes on.
        if (!alias.contains(QLatin1String("v03F0")))
            continue;
        if (alias.contains(QLatin1String("pDF11"))) {
            GlobalVariable::gs_A4printer = 1;
            return true;
        }
        if (alias.contains(QLatin1String("p002A"))) {
            GlobalVariable::gs_A4printer = 0;
            return true;
        }
    }
    return false;
}

bool A4PrinterCtl::printReport()
{
    if (!a4PrinterChoose()) {
        qWarning() << "A4 printer: no supported printer attached";
        return false;
    }
    if (!QFile::exists(printerDevice())) {
        qWarning() << "A4 printer: /dev/lp0 missing";
        return false;
    }
    if (!QFile::exists(QLatin1String(kReport))) {
        qWarning() << "A4 printer: no report.pdf";
        return false;
    }
    // a4PrinterChoose has just returned true, which it does only after setting 0 or 1, so the
    // default case covers only other values.
    switch (GlobalVariable::gs_A4printer) {
    case 0:
        return printZjStream();
    case 1:
        return printInkjet();
    default:
        return false;
    }
}
