/*
 * Simulates the FPGA board. Pin changes on the GPIO socket clock in a configuration image bit by
 * bit, and once a valid image is loaded, 32-bit SPI words write and read 256 registers. Writes to
 * the arm, start and stop registers begin or end a run. Its flashes are made lazily: reads of the
 * count, sample and panel registers call advance, which fires every flash the monotonic clock says
 * is due and builds its dark and peak levels from the photometer. Socket handlers, events and
 * commands share this state under m_lock.
 */
#include "fpgamodel.h"

#include "fpgaimage.h"
#include "platform/clock.h"
#include "platform/platformroot.h"
#include "simsample.h"
#include "simwordsocket.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalSocket>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace {
// Samples per flash slot in the flash modes: sample address a reads slot (a-1)/100 at sample
// (a-1)%100, so address 141 is the peak of the second flash.
constexpr int kSamplesPerSlot = 100;
constexpr quint32 kUnconfigured = 0; // an unconfigured FPGA drives nothing back

// A run's mode is register 0x11's value at its start; any value other than Measuring follows the
// slot schedule.
enum Mode { Measuring = 0, Sequence = 1, Forced = 2, ForcedCollect = 3 };
constexpr int kDarkSpokeHole = 28; // the hole whose flash the delay search times
constexpr int kWhite = 9; // the last light channel of the xenon lamp

// The shape of one flash over its 100 samples; 1.0 at sample 40.
double pulse(int i)
{
    // A Gaussian 14 samples wide: samples 26 and 54 reach about 0.37 of the rise from dark to
    // peak.
    const double x = (i - 40) / 14.0;
    return std::exp(-x * x);
}

QString imageFile(int type)
{
    // Type 2 takes the .bit file and every other type the .rbf file, both in the application
    // directory.
    return Platform::appDir()
            + (type == 2 ? QStringLiteral("/Vantorial_FPGA.bit")
                         : QStringLiteral("/Vantorial_FPGA.rbf"));
}
} // namespace

FpgaModel::FpgaModel(QObject *parent)
    : SimModel(parent)
    , m_spi(std::make_unique<SimWordSocket>(QStringLiteral("/dev/spidev3.0"), QSysInfo::BigEndian))
    , m_gpio(std::make_unique<SimWordSocket>(QStringLiteral("/dev/gpio"), QSysInfo::LittleEndian))
    , m_location(60, 21000)
{
    // Each SPI word is answered with transfer's result, after the optional wire delay.
    m_spi->setHandler([this](quint32 word) -> std::optional<quint32> {
        if (m_wireDelayUs > 0) // a host too busy to answer at once
            std::this_thread::sleep_for(std::chrono::microseconds(m_wireDelayUs));
        return transfer(word);
    });
    // A GPIO request is only a pin change, so it gets no answer word.
    m_gpio->setHandler([this](quint32 argument) -> std::optional<quint32> {
        gpio(argument);
        return std::nullopt;
    });
}

FpgaModel::~FpgaModel()
{
    stop(); // the server thread calls into members destroyed before it
}

bool FpgaModel::start(const QJsonObject &section, QString *error)
{
    // The server is stopped first so no handler runs while the configuration below changes; a
    // restart keeps the registers, table and run of the earlier start.
    m_server.stop();
    std::unique_lock<std::mutex> lock(m_lock);
    // A type other than 1 or 2 fails the start before any socket opens.
    m_type = section.value(QStringLiteral("type")).toInt(1);
    if (m_type != 1 && m_type != 2) {
        if (error)
            *error = QStringLiteral("fpga: type must be 1 or 2");
        return false;
    }
    const QJsonArray version = section.value(QStringLiteral("version")).toArray();
    // Without a two-entry version the default depends on the type: 3.1 for type 2 and 2.27 for
    // type 1, read back as 0x0301 or 0x021B.
    m_version[0] = quint8(version.size() == 2 ? version.at(0).toInt() : (m_type == 2 ? 3 : 2));
    m_version[1] = quint8(version.size() == 2 ? version.at(1).toInt() : (m_type == 2 ? 1 : 27));
    const QJsonArray zero = section.value(QStringLiteral("zero")).toArray();
    // A zero list of any other length keeps the previous pair, 8125 and 100 at first.
    if (zero.size() == 2) {
        m_zero[0] = quint16(zero.at(0).toInt());
        m_zero[1] = quint16(zero.at(1).toInt());
    }
    const QJsonObject positioning = section.value(QStringLiteral("positioning")).toObject();
    m_zeroOffset = positioning.value(QStringLiteral("offset")).toDouble(0.0);
    m_zeroSlope = positioning.value(QStringLiteral("slope")).toDouble(0.0);
    // A negative ratio counts as 0, which turns the IR-following positioning off.
    m_zeroRatio = qMax(0.0, positioning.value(QStringLiteral("ratio")).toDouble(0.0));
    m_darkWindows.clear();
    for (const QJsonValue &w : section.value(QStringLiteral("darkWindows")).toArray()) {
        const QJsonArray pair = w.toArray();
        if (pair.size() == 2)
            m_darkWindows.append({pair.at(0).toInt(), pair.at(1).toInt()});
    }
    const QJsonValue location = section.value(QStringLiteral("location"));
    // A single number gives all 60 locations that value, and an array of exactly 60 sets each one.
    // Anything else keeps the earlier values, 21000 each at construction.
    if (location.isDouble())
        m_location.fill(quint16(location.toInt()));
    else if (location.toArray().size() == 60)
        for (int i = 0; i < 60; ++i)
            m_location[i] = quint16(location.toArray().at(i).toInt());
    // Each period is at least 1 ms, because flashesDue divides the elapsed time by these periods.
    m_slotMs = qMax(1, section.value(QStringLiteral("slotMs")).toInt(10));
    m_cycleMs = qMax(1, section.value(QStringLiteral("cycleMs")).toInt(4000));
    m_gapMs = qMax(1, section.value(QStringLiteral("gapMs")).toInt(5));
    // Unless configured is true, the FPGA answers 0 until the program loads an image over GPIO.
    m_configured = section.value(QStringLiteral("configured")).toBool(false);
    m_stalled = section.value(QStringLiteral("stallCounter")).toBool(false);
    m_lampJitter = section.value(QStringLiteral("lampJitter")).toDouble(0.0);
    setCuvette(section.value(QStringLiteral("cuvette")));
    m_wireDelayUs = qMax(0, section.value(QStringLiteral("wireDelayUs")).toInt(0));
    m_photometer.configure(section);
    // Flash times given to the photometer count from here. A stall set by the scenario freezes the
    // clock at this moment.
    m_startedAt = Clock::monotonicMs();
    m_stalledAt = m_startedAt;
    // Image files are written only where they are missing, and not at all when installImages is
    // false.
    if (section.value(QStringLiteral("installImages")).toBool(true))
        installImages();
    if (!m_spi->open(error) || !m_gpio->open(error))
        return false;
    // The lock is released before the server starts, since the server was given this same mutex.
    lock.unlock();
    return m_server.start({m_spi.get(), m_gpio.get()}, error);
}

void FpgaModel::stop()
{
    // The server stops before the lock is taken, so no handler is running when the sockets close.
    m_server.stop();
    std::lock_guard<std::mutex> lock(m_lock);
    m_spi->close();
    m_gpio->close();
}

void FpgaModel::installImages() const
{
    // Existing files are left alone, so an image placed there beforehand is the one the program
    // finds. A new file holds the default 2048-byte payload, 2076 bytes in all.
    QDir().mkpath(Platform::appDir());
    for (int type : {1, 2}) {
        QFile file(imageFile(type));
        if (!file.exists() && file.open(QIODevice::WriteOnly))
            file.write(FpgaImage::make(type));
    }
}

void FpgaModel::setAbsorbanceSource(std::unique_ptr<SimAbsorbanceSource> source)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_photometer.setSource(std::move(source));
}

qint64 FpgaModel::now() const
{
    return Clock::monotonicMs();
}

// Bits and SPI words come over two sockets; a word must see every pin change
// the program made before it, so take in what the GPIO socket holds first.
void FpgaModel::drainGpio()
{
    m_gpio->takeArrived();
}

void FpgaModel::gpio(quint32 argument)
{
    // Bit 31 carries the level and the low 31 bits the pin: 0x80000004 drives pin 4 high and
    // 0x00000004 drives it low.
    const int pin = int(argument & 0x7fffffffu);
    const bool high = (argument & 0x80000000u) != 0;
    // A pin not seen before counts as high, so only a low followed by a high makes a rising edge.
    const bool was = m_pins.value(pin, true);
    m_pins.insert(pin, high);
    // Every change of the reset pin is logged, repeats included, for state's moduleReset list.
    if (pin == kModuleResetPin)
        m_moduleReset.append(high ? 1 : 0);
    switch (pin) {
    case 3: // nCONFIG: a low drops the configuration, the rising edge starts a new one
        if (!high) {
            m_configured = false;
            m_receiving = false;
        } else if (!was) {
            // A load begins only on a low-to-high edge, which discards any bits from an earlier
            // attempt.
            m_receiving = true;
            m_received.clear();
            m_bitCount = 0;
        }
        break;
    case 4: // the clock samples the data line on its rising edge
        if (high && !was && m_receiving) {
            // Pin 5 is the data line; before it has been set it reads low.
            const int bit = m_pins.value(5, false) ? 1 : 0;
            const int at = int(m_bitCount % 8);
            if (at == 0)
                m_received.append('\0');
            // Type 2 fills each byte from its top bit and type 1 from its bottom bit. The bits
            // 1,0,0,0,0,0,0,0 give 0x80 for type 2 and 0x01 for type 1.
            const int shift = m_type == 2 ? 7 - at : at;
            m_received[m_received.size() - 1] = char(uchar(m_received.back()) | (bit << shift));
            ++m_bitCount;
        }
        break;
    case 2:
        // A rising pin 2 ends the load; with no load under way it does nothing.
        if (high && !was && m_receiving)
            finishLoad();
        break;
    default:
        break;
    }
}

void FpgaModel::finishLoad()
{
    m_receiving = false;
    // The received bytes may end in padding. extract keeps only the image, or returns empty for a
    // wrong type, length or digest.
    const QByteArray image = FpgaImage::extract(m_received, m_type);
    m_configured = !image.isEmpty();
    // Only an accepted image clears the registers, run, flashes, panel latch and arming. A refused
    // one leaves the FPGA unconfigured and keeps the last accepted image recorded.
    if (m_configured) {
        m_loadedImage = image;
        std::fill(std::begin(m_regs), std::end(m_regs), quint16(0));
        m_runMode = -1;
        m_flashes.clear();
        m_panelLatch = false;
        m_armed = false;
    }
    qInfo("fpga: %s after %lld bits", m_configured ? "configured" : "image refused", m_bitCount);
}

quint32 FpgaModel::transfer(quint32 word)
{
    // Pin changes queued before this word are applied first, so a word sent right after a load
    // sees the finished load.
    drainGpio();
    if (!m_configured)
        return kUnconfigured;
    // The top byte selects the operation, the next byte the register and the low 16 bits the
    // value. 0x00100001 writes 1 to register 0x10, and 0x80250000 reads register 0x25.
    const uchar kind = uchar(word >> 24);
    const uchar reg = uchar(word >> 16);
    switch (kind) {
    case 0x00:
        // At 20000 entries the oldest 10000 are dropped, so after the first trim the log holds
        // between 10001 and 20000 words.
        if (m_writes.size() >= kWriteLog)
            m_writes.remove(0, kWriteLog / 2);
        m_writes.append(word);
        write(reg, quint16(word));
        return 0;
    case 0x80:
        return read(reg);
    case 0x01:
        // Stores the low 16 bits as table entry number reg; fire later splits each entry into a
        // hole and two channels.
        m_table[reg] = word & 0xFFFFu;
        return 0;
    default:
        // Other operation bytes are ignored and answered with 0.
        return 0;
    }
}

void FpgaModel::write(uchar reg, quint16 value)
{
    const quint16 was = m_regs[reg];
    // Every write is stored first, so reading a register without special handling returns the last
    // value written to it.
    m_regs[reg] = value;
    switch (reg) {
    case 0x0F:
        // A beep is counted only when the register goes from zero to nonzero.
        if (value && !was)
            ++m_beeps;
        break;
    case 0x10:
        // A run starts on a 0-to-1 write only if register 0x2A was raised since the last start
        // attempt. The arming is used up either way.
        if (value == 1 && was == 0) {
            if (m_armed)
                startRun();
            else
                qInfo("fpga: start without arming ignored");
            m_armed = false;
        }
        break;
    case 0x13:
        // Any write of 1 stops the run, even when no run is under way.
        if (value == 1)
            stopRun();
        break;
    case 0x2A:
        if (value == 1 && was == 0)
            m_armed = true;
        break;
    case 0x32:
        if (value == 1)
            m_panelLatch = false;
        break;
    case 0x80:
        // A 0-to-1 write copies the 60 location values into the readable block 0x81..0xBC, which
        // holds them until the next latch.
        if (value == 1 && was == 0)
            m_latched = m_location;
        break;
    default:
        break;
    }
}

quint16 FpgaModel::read(uchar reg)
{
    switch (reg) {
    case 0x0D:
        // Reads back the complement of the last value written, so a written 0x1234 reads as
        // 0xEDCB.
        return quint16(~m_regs[0x0D]);
    case 0x0E:
        return quint16(m_version[0] << 8 | m_version[1]);
    case 0x25:
        // In measuring mode this is the number of flashes so far, capped at 0xFFFF. In the flash
        // modes it is the number of samples, 100 per flash, and without a run it is 0.
        advance();
        if (m_runMode == Measuring)
            return quint16(qMin(m_flashes.size(), 0xFFFF));
        if (m_runMode != Measuring && m_runMode >= 0)
            return quint16(m_flashes.size() * kSamplesPerSlot);
        return 0;
    case 0x26:
        // The sample addresses come from registers 0x2B and 0x2C, which the program sets
        // beforehand.
        return sample(0, m_regs[0x2B]);
    case 0x27:
        return sample(1, m_regs[0x2C]);
    case 0x28:
        return positioning(0);
    case 0x29:
        return positioning(1);
    case 0x44:
        advance();
        return m_panelLatch ? 1 : 0;
    default:
        // Registers 0x81..0xBC read the latched locations, and 0 before the first latch.
        if (reg >= 0x81 && reg <= 0xBC)
            return m_latched.value(reg - 0x81, 0);
        return m_regs[reg];
    }
}

// One absorbance for every wavelength, or one per light channel from 340 nm
// on (nine, or ten with white); anything else takes the cuvette out.
void FpgaModel::setCuvette(const QJsonValue &value)
{
    // A single number gives all ten channels the same absorbance.
    if (value.isDouble()) {
        m_cuvette = QVector<double>(10, value.toDouble());
        return;
    }
    const QJsonArray list = value.toArray();
    // An empty array, or no value at all, removes the cuvette. A list shorter than ten leaves the
    // later channels at absorbance 0 when fire reads them.
    if (list.isEmpty()) {
        m_cuvette.reset();
        return;
    }
    QVector<double> a;
    for (const QJsonValue &v : list)
        a << v.toDouble();
    m_cuvette = a;
}

quint16 FpgaModel::positioning(int index) const
{
    // With ratio 0 the values are the fixed zero pair. Otherwise, with offset 8000, slope 2 and IR
    // level 100 in register 0x6A, the first value is 8200 and, with ratio 82, the second is 100.
    if (m_zeroRatio <= 0.0)
        return m_zero[index];
    const double zero = std::clamp(m_zeroOffset + m_zeroSlope * m_regs[0x60 + 10], 0.0, 65535.0);
    return quint16(std::lround(index == 0 ? zero : zero / m_zeroRatio));
}

bool FpgaModel::inDarkWindow() const
{
    const int delay = m_regs[0x24];
    // Both ends of a window count: a window of 120..130 holds both delay 120 and delay 130.
    for (const auto &w : m_darkWindows) {
        if (delay >= w.first && delay <= w.second)
            return true;
    }
    return false;
}

void FpgaModel::startRun()
{
    // The mode and entry count come from registers 0x11 and 0x12 (low byte only). The run copies
    // that many table entries, so table writes during the run change nothing.
    m_runMode = m_regs[0x11];
    m_runEntries = qBound(0, int(m_regs[0x12] & 0xFF), 255);
    m_runTable = m_table.mid(0, m_runEntries);
    m_runStart = now();
    m_flashes.clear();
    // While the counter is stalled, the frozen time moves to the start, so no flash comes due
    // until the counter runs again.
    if (m_stalled)
        m_stalledAt = m_runStart;
}

void FpgaModel::stopRun()
{
    // Flashes due by now are fired before the run is dropped, so they still count toward the lamp
    // jitter and use up their faults.
    advance();
    m_runMode = -1;
    m_flashes.clear();
}

// Flash times: in the flash modes one slot per slotMs after the start; in
// measuring mode every table entry once per cycle, gapMs apart.
int FpgaModel::flashesDue(qint64 at) const
{
    if (m_runMode < 0 || m_runEntries == 0)
        return 0;
    const qint64 elapsed = at - m_runStart;
    if (m_runMode != Measuring)
        return int(qBound<qint64>(0, elapsed / m_slotMs, m_runEntries));
    const qint64 cycles = elapsed / m_cycleMs;
    // In measuring mode, with 4 entries, 4000 ms cycles and 5 ms gaps, 8012 ms give two full
    // cycles plus 2, so 10 flashes.
    const qint64 inCycle = qMin<qint64>(m_runEntries, (elapsed % m_cycleMs) / m_gapMs);
    return int(qMin<qint64>(cycles * m_runEntries + inCycle, 0xFFFF));
}

qint64 FpgaModel::scheduledAt(int index) const
{
    if (m_runMode != Measuring)
        return m_runStart + qint64(index + 1) * m_slotMs;
    // The count is kept at least 1 so an empty run cannot divide by zero.
    const int entries = qMax(1, m_runEntries);
    return m_runStart + qint64(index / entries) * m_cycleMs + qint64(index % entries + 1) * m_gapMs;
}

void FpgaModel::advance()
{
    // While stalled, time stands still at the stall moment. Only missing indexes fire, in order,
    // so repeated reads never fire a flash twice.
    const int due = flashesDue(m_stalled ? m_stalledAt : now());
    for (int i = m_flashes.size(); i < due; ++i)
        fire(i);
}

void FpgaModel::fire(int index)
{
    // The index wraps around the table, so flash 6 of a 4-entry run uses entry 2.
    const quint32 entry = m_runTable.value(index % qMax(1, m_runEntries));
    Flash f;
    // An entry of 0x1C23 gives hole 28, main channel 3 and secondary channel 2.
    f.hole = quint8(entry >> 8);
    f.main = quint8(entry & 0x0F);
    f.secondary = quint8((entry >> 4) & 0x0F);
    // The lamp fires on its own schedule, whenever the program comes to read
    // the samples: a rate's cycles are exactly one cycle apart.
    const qint64 at = scheduledAt(index) - m_startedAt;
    const quint8 light[2] = {f.main, f.secondary};
    // A scenario fault hits the flash of that index in the next run that reaches it.
    const FlashFault fault = m_flashFaults.take(index);
    // A forced collection samples the AD channels without firing the xenon
    // lamp: its wavelengths and white read dark, the LEDs and the reference
    // paths, which shine steadily while driven, read as usual.
    const bool lampFires = m_runMode != ForcedCollect;
    // The first flash of a measuring run tells the photometer when measuring began.
    if (m_runMode == Measuring && index == 0)
        m_photometer.measuringStarts(at);
    for (int ch = 0; ch < 2; ++ch) {
        // A channel at or beyond the photometer's channel count stays dark; in a forced collection
        // only channels above white stay lit.
        const bool lit = light[ch] < SimPhotometer::kChannels && (lampFires || light[ch] > kWhite);
        // The light level is the DA register at 0x60 plus the channel number.
        const quint16 level = lit ? m_regs[0x60 + light[ch]] : 0;
        f.dark[ch] = m_photometer.dark(ch, light[ch]);
        f.peak[ch] = m_photometer.peak(ch, f.hole, light[ch], level, at);
        // In a sequence run, a flash of hole 28 whose delay falls in a dark window reads its dark
        // level.
        if (m_runMode == Sequence && f.hole == kDarkSpokeHole && inDarkWindow())
            f.peak[ch] = f.dark[ch];
        // With no disc in, a forced flash of hole 5 sees the cuvette's absorbance for its channel
        // instead.
        if (m_cuvette && (m_runMode == Forced || m_runMode == ForcedCollect)
            && f.hole == kCuvetteHole && !m_photometer.source().discPresent())
            f.peak[ch] = m_photometer.peakThrough(ch, light[ch], level,
                                                  m_cuvette->value(light[ch], 0.0));
        // A fault for this flash sets dark and peak to 0 or 65535 on channel 1, channel 2 or both.
        // With no fault the channel is -1 and nothing changes.
        if (fault.channel == 0 || fault.channel == ch + 1)
            f.dark[ch] = f.peak[ch] = fault.value;
    }
    // An unsteady lamp: every other flash since start brighter on the main light.
    if (m_lampJitter != 0.0 && fault.channel < 0) {
        // With amount 0.1, dark 1000 and peak 11000, an odd-counted flash peaks at 12000 and an
        // even one at 10000, clamped to 0..65535.
        const double factor = 1.0 + (m_flashCount % 2 ? m_lampJitter : -m_lampJitter);
        f.peak[0] = quint16(
                std::clamp(std::lround(f.dark[0] + (f.peak[0] - f.dark[0]) * factor), 0L, 65535L));
    }
    ++m_flashCount;
    // Channel 10 fired with a disc present sets the latch read at 0x44, until a write of 1 to 0x32
    // clears it.
    if (f.main == 10 && m_photometer.source().discPresent())
        m_panelLatch = true;
    m_flashes.append(f);
}

quint16 FpgaModel::sample(int adChannel, quint16 address)
{
    advance();
    if (address == 0)
        return 0;
    if (m_runMode == Measuring) {
        // In measuring mode, address n is the peak of flash n-1, or 0 if that flash has not fired
        // yet.
        const int index = address - 1;
        return index < m_flashes.size() ? m_flashes.at(index).peak[adChannel] : 0;
    }
    const int slot = (address - 1) / kSamplesPerSlot;
    const int i = (address - 1) % kSamplesPerSlot;
    if (slot >= m_flashes.size())
        return 0;
    const Flash &f = m_flashes.at(slot);
    // A flat flash, such as a faulted one, reads the same level at every sample.
    if (f.dark[adChannel] == f.peak[adChannel])
        return f.peak[adChannel];
    // Otherwise the pulse shape rises from dark to the full peak at sample 40.
    return quint16(
            std::lround(f.dark[adChannel] + (f.peak[adChannel] - f.dark[adChannel]) * pulse(i)));
}

void FpgaModel::event(const QJsonObject &event)
{
    std::lock_guard<std::mutex> lock(m_lock);
    const QString name = event.value(QStringLiteral("event")).toString();
    if (name == QLatin1String("counter-stall")) {
        // Flashes already due are fired first, then time freezes; a second stall keeps the first
        // stall's moment.
        advance();
        if (!m_stalled) {
            m_stalled = true;
            m_stalledAt = now();
        }
    } else if (name == QLatin1String("counter-run")) {
        if (m_stalled) {
            // The run start moves by the length of the stall, so the schedule resumes where it
            // stopped instead of firing the missed flashes at once.
            m_runStart += now() - m_stalledAt;
            m_stalled = false;
        }
    } else if (name == QLatin1String("zero-sample") || name == QLatin1String("saturate-sample")) {
        const quint16 value = name.startsWith(QLatin1String("zero")) ? 0 : 0xFFFF;
        // The fault waits for the given flash index; the channel defaults to 0, meaning both
        // channels.
        m_flashFaults.insert(event.value(QStringLiteral("flash")).toInt(),
                             FlashFault {value, event.value(QStringLiteral("channel")).toInt(0)});
    } else if (name == QLatin1String("panel-in") || name == QLatin1String("panel-out")) {
        // A disc that carries a sample of known concentrations, or a plain one.
        const QJsonObject sample = event.value(QStringLiteral("sample")).toObject();
        if (name == QLatin1String("panel-in") && !sample.isEmpty()) {
            auto source = std::make_unique<SimSampleAbsorbance>(sample);
            // A valid sample disc replaces the source and ends here. An invalid one is warned
            // about, and a loaded plain panel takes its place.
            if (source->isValid()) {
                m_photometer.setSource(std::move(source));
                return;
            }
            qWarning("fpga: %s", qPrintable(source->error()));
        }
        QJsonObject panel = event.value(QStringLiteral("panel")).toObject();
        // The panel's loaded flag follows the event, overriding any loaded field the event
        // carries.
        panel.insert(QStringLiteral("loaded"), name == QLatin1String("panel-in"));
        m_photometer.setSource(std::make_unique<SimPanelAbsorbance>(panel));
    } else if (name == QLatin1String("cuvette")) {
        setCuvette(event.value(QStringLiteral("absorbance")));
    } else if (name == QLatin1String("lamp-jitter")) {
        m_lampJitter = event.value(QStringLiteral("amount")).toDouble(0.0);
    } else if (name == QLatin1String("unload")) {
        // Only the configuration drops; the registers and the run stay until the next accepted
        // image clears them.
        m_configured = false;
    } else {
        qWarning("fpga: unknown event %s", qPrintable(name));
    }
}

QJsonObject FpgaModel::state()
{
    std::lock_guard<std::mutex> lock(m_lock);
    // Queued pin changes are applied first, so the report matches what the next SPI word would
    // see.
    drainGpio();
    QJsonArray da;
    for (int c = 0; c < SimPhotometer::kChannels; ++c)
        da.append(m_regs[0x60 + c]);
    QJsonArray reset;
    for (int level : m_moduleReset)
        reset.append(level);
    // imageMd5 is the hex digest of the last image accepted at finishLoad, or of no bytes before
    // any load.
    return QJsonObject {
            {QStringLiteral("moduleReset"), reset},
            {QStringLiteral("type"), m_type},
            {QStringLiteral("configured"), m_configured},
            {QStringLiteral("imageSize"), m_loadedImage.size()},
            {QStringLiteral("imageMd5"),
             QString::fromLatin1(
                     QCryptographicHash::hash(m_loadedImage, QCryptographicHash::Md5).toHex())},
            {QStringLiteral("bits"), double(m_bitCount)},
            {QStringLiteral("mode"), m_runMode},
            {QStringLiteral("flashes"), m_flashes.size()},
            {QStringLiteral("panelLatch"), m_panelLatch},
            {QStringLiteral("beeps"), m_beeps},
            {QStringLiteral("da"), da},
    };
}

QVector<quint32> FpgaModel::writes()
{
    // A copy of its own: the word thread appends in place whenever it sees
    // the log unshared, and that check orders nothing.
    std::lock_guard<std::mutex> lock(m_lock);
    return QVector<quint32>(m_writes.cbegin(), m_writes.cend());
}

bool FpgaModel::command(const QString &line, QString *answer)
{
    // Words are split on spaces with empty ones dropped. A line not starting with fpga returns
    // false and gets no answer.
    const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.value(0) != QLatin1String("fpga"))
        return false;
    if (words.value(1) == QLatin1String("state")) {
        *answer = QString::fromUtf8(QJsonDocument(state()).toJson(QJsonDocument::Compact));
    } else if (words.value(1) == QLatin1String("reg") && words.size() == 3) {
        std::lock_guard<std::mutex> lock(m_lock);
        bool ok = false;
        // Base 0 accepts decimal, 0x-prefixed hex or 0-prefixed octal, so "fpga reg 0x25" and
        // "fpga reg 37" ask for the same register.
        const int reg = words.at(2).toInt(&ok, 0);
        *answer = ok && reg >= 0 && reg < 256 ? QString::number(m_regs[reg])
                                              : QStringLiteral("error bad register");
    } else {
        *answer = QStringLiteral("error fpga commands: state, reg <n>");
    }
    return true;
}
