/*
 * Configures the FPGA over GPIO in three steps that must run in order: startConfiguration pulses
 * the config pin, clockImage shifts the image out bit by bit on the data and clock pins, and
 * finishConfiguration pulses the done pin. loadAtStartup chains all three for the image in the
 * working directory. A failed pin write sets m_failed, which stays set until startConfiguration
 * clears it. test checks the loaded design through the shared SPI link.
 */
#include "fpgaloader.h"

#include "platform/clock.h"
#include "platform/gpioport.h"
#include "spidatathread.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QVector>

FpgaLoader::FpgaLoader(GpioPort *gpio)
    : m_gpio(gpio)
{ }

QString FpgaLoader::imageName(int type)
{
    return type == 2 ? QStringLiteral("Vantorial_FPGA.bit") : QStringLiteral("Vantorial_FPGA.rbf");
}

QString FpgaLoader::backupName(int type)
{
    return type == 2 ? QStringLiteral("Vantorial_FPGA_old.bit")
                     : QStringLiteral("Vantorial_FPGA_old.rbf");
}

// Failure is sticky: once a write fails, later calls skip the GPIO and return false, so callers
// may ignore single results and check m_failed at the end.
bool FpgaLoader::pin(int number, bool high)
{
    if (!m_failed && !m_gpio->setPin(number, high))
        m_failed = true;
    return !m_failed;
}

bool FpgaLoader::startConfiguration()
{
    m_failed = false;
    // Only the first write is checked here; failures of the later ones land in m_failed, which the
    // return reports.
    if (!pin(ConfigPin, true)) {
        qWarning("cannot open /dev/gpio");
        return false;
    }
    Clock::sleepMs(1);
    pin(ConfigPin, false);
    Clock::sleepMs(1);
    pin(ConfigPin, true);
    Clock::sleepUs(230); // the FPGA needs 230 us before the first clock
    return !m_failed;
}

bool FpgaLoader::clockImage(QIODevice &image, int type)
{
    const bool msbFirst = type == 2;
    // Three pin changes a bit, sent a batch of image bytes at a time: the
    // clock has no pause of its own between bits.
    constexpr int kBatchBytes = 1024;
    QVector<GpioPort::Change> batch;
    batch.reserve(kBatchBytes * 8 * 3);
    QByteArray chunk;
    while (!m_failed && !image.atEnd()) {
        chunk = image.read(kChunkSize);
        if (chunk.isEmpty())
            break;
        // A short last read is padded with 0xFF to a whole chunk: an image of 10000 bytes gets 240
        // bytes of padding, 1920 one bits.
        chunk.append(QByteArray(kChunkSize - chunk.size(), char(0xFF)));
        // Each 10240-byte chunk goes out as ten batches of 1024 bytes, 24576 pin changes per
        // setPins call.
        for (int from = 0; from < kChunkSize && !m_failed; from += kBatchBytes) {
            batch.clear();
            for (int i = from; i < qMin(from + kBatchBytes, kChunkSize); ++i) {
                const uchar byte = uchar(chunk.at(i));
                for (int bit = 0; bit < 8; ++bit) {
                    // Type 2 sends bit 7 first, so byte 0x01 gives data 0,0,0,0,0,0,0,1; other
                    // types send it as 1,0,0,0,0,0,0,0.
                    const int shift = msbFirst ? 7 - bit : bit;
                    batch.append({DataPin, ((byte >> shift) & 1) != 0});
                    batch.append({ClockPin, false});
                    batch.append({ClockPin, true});
                }
            }
            if (!m_gpio->setPins(batch.constData(), batch.size()))
                m_failed = true;
        }
    }
    if (m_failed)
        qWarning("FPGA load: GPIO write failed");
    return !m_failed;
}

bool FpgaLoader::finishConfiguration()
{
    Clock::sleepMs(1000);
    pin(DonePin, true);
    Clock::sleepMs(1);
    pin(DonePin, false);
    Clock::sleepMs(3);
    pin(DonePin, true);
    return !m_failed;
}

bool FpgaLoader::loadAtStartup(int type)
{
    QDir dir = QDir::current();
    const QString image = imageName(type);
    const QString backup = backupName(type);
    // The backup is renamed into place only when the image itself is missing; any backup still
    // left is removed after that.
    if (!dir.exists(image) && dir.exists(backup)) {
        dir.rename(backup, image);
        // Read and execute for all, as the installation keeps its files.
        QFile::setPermissions(dir.filePath(image),
                              QFileDevice::ReadOwner | QFileDevice::ExeOwner
                                      | QFileDevice::ReadGroup | QFileDevice::ExeGroup
                                      | QFileDevice::ReadOther | QFileDevice::ExeOther);
    }
    dir.remove(backup);

    QFile file(dir.filePath(image));
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning() << QStringLiteral("cannot open %1").arg(image);
        return false;
    }
    return startConfiguration() && clockImage(file, type) && finishConfiguration();
}

bool FpgaLoader::test()
{
    SPIdataThread *link = SPIdataThread::Instance();
    link->writeRegister(Fpga::kTestReg, Fpga::kTestValue);
    Clock::sleepUs(100);
    quint16 reply = 0;
    if (!link->readRegister(Fpga::kTestReg, &reply))
        return false;
    // kTestReg is not among the registers accepted() knows, so readRegister makes all three
    // transfers and the last reply is compared: 499 is 0x01F3, so 0xFE0C is expected.
    return quint16(~reply) == Fpga::kTestValue;
}
