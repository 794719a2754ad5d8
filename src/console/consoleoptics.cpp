// The console's photometer commands: flash tables, DA levels, forced
// flashes and the AD maxima, dark values and waveforms they report.
#include "consoledispatcher.h"

#include "consolewire.h"

#include "device/collectctl.h"
#include "device/mcuctl.h"
#include "device/motorctl.h"
#include "device/xenonflashctl.h"
#include "logger.h"
#include "platform/clock.h"
#include "settings/cfgsettingini.h"

using namespace ConsoleWire;

namespace {
// First argument flashTable gives XENONFlash_Core; XENONFlash_Start and XENONFlash_Force pass the
// request's own byte instead.
constexpr uchar kCuvette = 5;
// Channels 0 to 8 for setdark and ForceCollectdark; each adds two bytes, so those replies are 1 +
// 18 = 19 bytes.
constexpr int kWavelengths = 9;
// DA level used for the IR reading only; IR_12V_FacSet puts the configured level back after it.
constexpr ushort kIrCheckLevel = 60;
} // namespace

void ConsoleDispatcher::flashTable(uchar a, uchar b, uchar n)
{
    m_dev.flash->XENONFlash_Core(kCuvette, a, b, n);
}

// Request: byte 1 channel A, 2 its level, 3 channel B, 4 its level, 5 and 6 the delay word, 7 and
// 8 the table arguments. A refusal is logged and no reply is sent.
void ConsoleDispatcher::XENONFlash_Start(const QByteArray &request)
{
    const quint16 speed = m_dev.motor->ReadSpeed();
    // Only speeds from 1101 to 1299 pass: 1100 is refused, 1200 starts the lamp.
    if (speed <= 1100 || m_dev.motor->ReadSpeed() > 1299) {
        qCInfo(lcConsole) << "console lamp start refused at disc speed" << speed;
        return;
    }
    QVector<int> correction;
    m_dev.mcu->Read_Correction(correction);
    // Fewer than two zero-point values, or a first value not above the second, refuses the start.
    if (correction.size() < 2 || correction.at(0) <= correction.at(1)) {
        qCInfo(lcConsole) << "console lamp start refused: zero-point values" << correction;
        return;
    }
    // Both DA levels are set before the table and delay so the flashes use them.
    m_dev.mcu->DA_SetValue(byteAt(request, 1), byteAt(request, 2));
    m_dev.mcu->DA_SetValue(byteAt(request, 3), byteAt(request, 4));
    m_dev.flash->XENONFlash_Delay(wordAt(request, 5));
    m_dev.flash->XENONFlash_Core(byteAt(request, 7), byteAt(request, 1), byteAt(request, 3),
                                 byteAt(request, 8));
    m_dev.flash->XENONFlash_Start();
}

void ConsoleDispatcher::XENONFlash_Force(const QByteArray &request)
{
    m_dev.flash->XENONFlash_Core(byteAt(request, 1), byteAt(request, 2), byteAt(request, 3),
                                 byteAt(request, 4));
    m_dev.flash->XENONFlash_Force();
}

void ConsoleDispatcher::Read_Correction()
{
    // Correction values are read after one forced collection on table channels 10 and 11 and a 10
    // ms wait.
    flashTable(10, 11, 1);
    m_dev.mcu->ForceCollect();
    Clock::sleepMs(10);
    QVector<int> values;
    m_dev.mcu->Read_Correction(values);
    QByteArray record(1, char(kCorrection));
    // An empty read still replies with two bytes, the code and a zero, so the console always gets
    // an answer.
    if (values.isEmpty())
        record.append('\0');
    for (int v : values)
        appendWord(record, v);
    send(record);
}

void ConsoleDispatcher::ForceCollect(const QByteArray &request)
{
    flashTable(byteAt(request, 1), byteAt(request, 2), 1);
    m_dev.mcu->ForceCollect();
    // Read_count is handed this reply code; when it returns false no record is sent from here.
    if (!m_dev.collect->Read_count(1, kForceCollect))
        return;
    QByteArray record(1, char(kForceCollect));
    appendWord(record, m_dev.collect->ReadAD1Max_FPGA(0));
    appendWord(record, m_dev.collect->ReadAD2Max_FPGA(0));
    send(record);
}

void ConsoleDispatcher::Read_AD(const QByteArray &request)
{
    const uchar n = byteAt(request, 1);
    if (!m_dev.collect->Read_count(n, kWaveform))
        return;
    QByteArray record(1, char(kWaveform));
    // Reply size: n slots times kSamplesPerSlot samples times two channels of two bytes, plus the
    // code byte.
    record.reserve(1 + n * 4 * CollectCtl::kSamplesPerSlot);
    for (uchar slot = 0; slot < n; ++slot) {
        QVector<ushort> ad1;
        QVector<ushort> ad2;
        m_dev.collect->Read_CHANNEL1_AD(slot, ad1);
        m_dev.collect->Read_CHANNEL2_AD(slot, ad2);
        // A slot read short reports 0 for the samples it lacks.
        for (int j = 0; j < CollectCtl::kSamplesPerSlot; ++j) {
            appendWord(record, ad1.value(j));
            appendWord(record, ad2.value(j));
        }
    }
    send(record);
}

void ConsoleDispatcher::setdark(const QByteArray &request)
{
    // Per channel: set its DA level from request byte 1 + c, flash ten times, send the mean of the
    // ten maxima of each AD channel, e.g. sums of 3000 give a mean of 300 sent as 255.
    QByteArray record(1, char(kDarkWithLevels));
    for (uchar c = 0; c < kWavelengths; ++c) {
        m_dev.mcu->DA_SetValue(c, byteAt(request, 1 + c));
        flashTable(c, c, 10);
        m_dev.flash->XENONFlash_Force();
        // A failed count on any channel drops the whole reply, the channels already measured
        // included.
        if (!m_dev.collect->Read_count(10, kDarkWithLevels))
            return;
        int sum1 = 0;
        int sum2 = 0;
        for (uchar slot = 0; slot < 10; ++slot) {
            sum1 += m_dev.collect->ReadAD1Max_FPGA(slot);
            sum2 += m_dev.collect->ReadAD2Max_FPGA(slot);
        }
        // One byte per mean: a mean above 255 reads 255, not its low byte.
        record.append(char(clampByte(sum1 / 10))).append(char(clampByte(sum2 / 10)));
    }
    send(record);
}

void ConsoleDispatcher::IR_12V_FacSet()
{
    // First pass reads the maxima of the two 12 V channels, second the IR channel at
    // kIrCheckLevel; the reply is the code and three words, 7 bytes.
    flashTable(McuCtl::DA_P12V, McuCtl::DA_N12V, 1);
    m_dev.mcu->ForceCollect();
    if (!m_dev.collect->Read_count(1, kPowerCheck))
        return;
    const quint16 plus = m_dev.collect->ReadAD1Max_FPGA(0);
    const quint16 minus = m_dev.collect->ReadAD2Max_FPGA(0);
    flashTable(McuCtl::DA_IR, McuCtl::DA_IR, 1);
    m_dev.mcu->DA_SetValue(McuCtl::DA_IR, kIrCheckLevel);
    m_dev.mcu->ForceCollect();
    if (!m_dev.collect->Read_count(1, kPowerCheck))
        return;
    const quint16 ir = m_dev.collect->ReadAD1Max_FPGA(0);
    m_dev.mcu->DA_SetValue(McuCtl::DA_IR, m_dev.optics->getMcucfg().ir);
    QByteArray record(1, char(kPowerCheck));
    appendWord(record, plus);
    appendWord(record, minus);
    appendWord(record, ir);
    send(record);
}

void ConsoleDispatcher::collectSeries(const QByteArray &request)
{
    // The request's code goes on to flashPass with the series.
    const uchar code = uchar(request.at(0));
    const FlashSeries s = flashSeries(request);
    m_dev.mcu->DA_SetValue(s.channelA, s.levelA);
    m_dev.mcu->DA_SetValue(s.channelB, s.levelB);
    m_photometer.flashPass(s.channelA, s.channelB, s.flashes, code);
}

void ConsoleDispatcher::DATest(const QByteArray &request)
{
    const uchar channel = byteAt(request, 1);
    const uchar n = byteAt(request, 4);
    // Here the DA level is a word at bytes 2 and 3, and the flash count is byte 4.
    m_dev.mcu->DA_SetValue(channel, wordAt(request, 2));
    flashTable(channel, channel, n);
    m_dev.flash->XENONFlash_Force();
    // A fixed 1 s wait replaces a Read_count check before the n slot maxima are read.
    Clock::sleepMs(1000);
    QByteArray record(1, char(kDaTest));
    for (uchar slot = 0; slot < n; ++slot)
        appendWord(record, m_dev.collect->ReadAD1Max_FPGA(slot));
    send(record);
}

void ConsoleDispatcher::ForceCollectdark()
{
    QByteArray record(1, char(kDark));
    for (uchar c = 0; c < kWavelengths; ++c) {
        // One forced collection per channel at the DA levels already set; each maximum is clamped
        // to one byte.
        flashTable(c, c, 1);
        m_dev.mcu->ForceCollect();
        record.append(char(clampByte(m_dev.collect->ReadAD1Max_FPGA(0))))
                .append(char(clampByte(m_dev.collect->ReadAD2Max_FPGA(0))));
    }
    send(record);
}
