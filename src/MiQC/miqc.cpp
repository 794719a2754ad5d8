/*
 * Runs the power-on self-check steps against a set of hardware controllers: either those injected
 * by setDevices or, when none are injected, the process-wide instances. Each step drives the flash
 * lamp, DA levels and forced collections, then reads the peak AD values. On a fault, fail()
 * records a code and a summary in the shared selfchk_code and selfchk_summary, and the step
 * returns 0. McuInit must run before the steps that use mcucfg and facinf: LEDChk, forcexflash and
 * the gain steps. shutdown halts the heater and motor, syncs and powers off, then calls the
 * replaceable program end.
 */
#include "miqc.h"

#include "platform/clock.h"
#include "platform/commandrunner.h"
#include "device/collectctl.h"
#include "device/mcuctl.h"
#include "device/motorctl.h"
#include "device/tempctl.h"
#include "device/xenonflashctl.h"

#include <QDebug>

#include <cstdlib>
#include <mutex>

std::atomic<int> selfchk_code {SELFCHK_NONE};
Shared<QString> selfchk_summary {QStringLiteral(" ")};

unsigned char MiQC::DA_SET = 15;
Shared<QStringList> MiQC::m_strStartInfo;
McuCfg MiQC::mcucfg;
FacInf MiQC::facinf;

namespace {
constexpr int kFlashHole = 5;
constexpr int kDarkLimit = 129;
constexpr int kDarkStandIn = 100;
constexpr int kDarkFlashes = 10;
constexpr int kSwitchLimit = 500;
constexpr int kSupplyLimit = 2000;
constexpr int kLedLevel = 60;

// The default ends the process; tests replace it so that shutdown() returns instead.
std::function<void()> programEnd = [] { std::exit(0); }; // set by tests before a shutdown
std::function<void()> shutdownScreen; // set by the program at start-up

std::mutex devicesMutex;
// An injected set counts only when its temp pointer is non-null; setting an empty set restores the
// singletons.
MiQC::Devices injected; // under devicesMutex

// One entry at the self-check's position: main and secondary light the same.
void flashTable(XenonFlashCtl *flash, uchar channel)
{
    // Both light channels get the same value, so one channel's reading serves as either.
    flash->XENONFlash_Core(kFlashHole, channel, channel, 1);
}
} // namespace

void MiQC::logBoth(const QString &line)
{
    qDebug().noquote() << line;
    qWarning().noquote() << line;
}

QString selfchkText(int code)
{
    // The code is formatted as four upper-case hex digits, zero-padded: 0x222 gives "0222".
    return QStringLiteral("%1").arg(code, 4, 16, QLatin1Char('0')).toUpper();
}

MiQC::Devices MiQC::devices()
{
    std::lock_guard<std::mutex> lock(devicesMutex);
    // A copy is returned, so a caller keeps its pointers even if setDevices runs afterwards.
    if (injected.temp)
        return injected;
    Devices d;
    d.temp = TempCtl::Instance();
    d.motor = MotorCtl::Instance();
    d.mcu = McuCtl::Instance();
    d.flash = XenonFlashCtl::Instance();
    d.collect = CollectCtl::Instance();
    d.optics = CfgSettingIni::Instance();
    return d;
}

// The temperature steps run before the FPGA is loaded: they must not make the
// FPGA controller, which reads the FPGA's version when it is made.
TempCtl *MiQC::tempDevice()
{
    std::lock_guard<std::mutex> lock(devicesMutex);
    return injected.temp ? injected.temp : TempCtl::Instance();
}

void MiQC::setDevices(const Devices &devices)
{
    std::lock_guard<std::mutex> lock(devicesMutex);
    injected = devices;
}

void MiQC::fail(int code, const QString &summary)
{
    selfchk_code = code;
    selfchk_summary = summary;
}

// A forced collection that does not fill the sample memory is a fault of its
// own: reading on would judge an empty memory as a measurement.
bool MiQC::collect(const char *step)
{
    // A false return leaves SELFCHK_COLLECT recorded with the step name, and the caller must stop
    // reading the FPGA.
    if (devices().mcu->ForceCollect())
        return true;
    logBoth(QStringLiteral("%1 collect fail").arg(QLatin1String(step)));
    fail(SELFCHK_COLLECT, QStringLiteral("0302 %1 collect fail").arg(QLatin1String(step)));
    return false;
}

int MiQC::TemptInit()
{
    TempCtl *temp = tempDevice();
    temp->Init();
    // Looks a second apart for six seconds; on a fast clock the board's answer
    // still gets the reply wait's floor.
    Clock::ElapsedTimer waited;
    waited.start();
    // The poll gives up after 6000 ms. It checks the first channel for the 255.0 value that means
    // no reading yet.
    if (Clock::waitForReply(
                waited, 6000, [temp] { return temp->GetTemp().temp1 != 255.0; }, 1000))
        return 1;
    logBoth(QStringLiteral("can't get temparature!"));
    // A board that never answers is only logged, and the step still returns 1. Board faults are
    // judged by TempChk through the error code.
    return 1;
}

int MiQC::TempChk()
{
    return tempFault(tempDevice()->errorCode()) ? 1 : 0;
}

bool MiQC::tempFault(int errorCode)
{
    // An error code of 0 means no fault. The function returns true for a pass, so TempChk maps it
    // to 1.
    if (errorCode == 0)
        return true;
    // The board gives 2 to 7; anything else still fails with a code of its own
    // rather than leaving an earlier step's fault on show.
    const bool known = errorCode >= 2 && errorCode <= 7;
    // For example, a board code of 4 gives 0x220 + 2 = 0x222 ("0222"). A code of 9 gives 0x226
    // with " code 9" appended.
    const int code = known ? SELFCHK_TEMP_NOANSWER + errorCode - 2 : SELFCHK_TEMP_UNKNOWN;
    logBoth(QStringLiteral("Temp Hardware Chk Fail:%1").arg(selfchkText(code)));
    QString summary = selfchkText(code) + QStringLiteral(" Temp Hardware Chk Fail");
    if (!known)
        summary += QStringLiteral(" code %1").arg(errorCode);
    fail(code, summary);
    return false;
}

int MiQC::Dark_Current_Set()
{
    const Devices d = devices();
    const McuCfg asRead = d.optics->getMcucfg();
    // The record starts from the stored working set, so only the two dark-level lists change.
    McuCfg record = asRead;
    record.wl1id.clear();
    record.wl2id.clear();
    // The first collection on channel 8 is thrown away, and both channel buffers are read to empty
    // them before the measured flashes.
    flashTable(d.flash, 8);
    // Returning here leaves the stored record untouched.
    if (!collect("dark"))
        return 0;
    QVector<ushort> discard;
    d.collect->Read_CHANNEL1_AD(0, discard);
    d.collect->Read_CHANNEL2_AD(0, discard);

    QStringList tooHigh;
    // There are nine channels, 0 to 8, and each gets one entry in wl1id and wl2id, in channel
    // order.
    for (uchar c = 0; c < 9; ++c) {
        flashTable(d.flash, c);
        int sum1 = 0;
        int sum2 = 0;
        for (int i = 0; i < kDarkFlashes; ++i) {
            if (!collect("dark"))
                return 0;
            sum1 += d.collect->ReadAD1Max_FPGA(0);
            sum2 += d.collect->ReadAD2Max_FPGA(0);
        }
        // Integer division truncates the mean: a sum of 1295 gives 129, which passes; 1300 gives
        // 130, which is over the limit.
        const int mean1 = sum1 / kDarkFlashes;
        const int mean2 = sum2 / kDarkFlashes;
        if (mean1 > kDarkLimit || mean2 > kDarkLimit)
            tooHigh << QStringLiteral("%1:%2/%3").arg(c).arg(mean1).arg(mean2);
        // A level above the limit (one that does not fit a byte too) is stored
        // as the stand-in level, so a new instrument never keeps zeros.
        record.wl1id << quint8(mean1 > kDarkLimit ? kDarkStandIn : mean1);
        record.wl2id << quint8(mean2 > kDarkLimit ? kDarkStandIn : mean2);
    }
    d.optics->setMcucfg(record, asRead);
    if (!tooHigh.isEmpty()) {
        const QString text = QStringLiteral("0104 dark current over %1 %2")
                                     .arg(kDarkLimit)
                                     .arg(tooHigh.join(QLatin1Char(' ')));
        logBoth(text);
        fail(SELFCHK_DARK, text);
        return 0;
    }
    return 1;
}

int MiQC::XflashInit()
{
    XenonFlashCtl *flash = devices().flash;
    flashTable(flash, 0);
    // Fires ten forced flashes 10 ms apart on channel 0 before the lamp is measured.
    for (int i = 0; i < 10; ++i) {
        flash->XENONFlash_Force();
        Clock::sleepMs(10);
    }
    return 1;
}

int MiQC::McuInit()
{
    const Devices d = devices();
    // These static copies are used by every later step: they supply the IR level, the thresholds
    // and the dark levels.
    mcucfg = d.optics->getMcucfg();
    facinf = d.optics->getFacInf();
    d.flash->XENONFlash_Delay(mcucfg.xdelay);
    return 1;
}

int MiQC::MotorInit()
{
    devices().motor->BLDC_Initial();
    return 1;
}

int MiQC::Load_Parameter()
{
    devices().mcu->Load_Parameter(mcucfg);
    return 1;
}

int MiQC::Set_IRCUV()
{
    const Devices d = devices();
    // Drives the cuvette and IR channels together, then collects once and reads both channels into
    // a buffer that is thrown away.
    d.flash->XENONFlash_Core(kFlashHole, McuCtl::DA_CUV_T, McuCtl::DA_IR, 1);
    if (!collect("IRCUV"))
        return 0;
    QVector<ushort> discard;
    d.collect->Read_CHANNEL1_AD(0, discard);
    d.collect->Read_CHANNEL2_AD(0, discard);
    return 1;
}

int MiQC::DAChk()
{
    return 1;
}

int MiQC::LEDChk()
{
    const Devices d = devices();
    d.mcu->DA_SetValue(McuCtl::DA_IR, kLedLevel);
    flashTable(d.flash, McuCtl::DA_IR);
    if (!collect("LED")) {
        // The IR level is restored from the working set on both paths, so the test level of 60
        // never stays set.
        d.mcu->DA_SetValue(McuCtl::DA_IR, mcucfg.ir);
        return 0;
    }
    const int a = d.collect->ReadAD1Max_FPGA(0);
    const int t = facinf.IR_threshold;
    d.mcu->DA_SetValue(McuCtl::DA_IR, mcucfg.ir);
    // The reading passes within half the factory threshold: a threshold of 2000 accepts 1000 to
    // 3000. A threshold of 0 fails any non-zero reading.
    if (std::abs(a - t) > 0.5 * t) {
        logBoth(QStringLiteral("LED fault AD %1 IR_threshold %2").arg(a).arg(t));
        fail(SELFCHK_LED, QStringLiteral("0108 LED fault AD %1 IR_threshold %2").arg(a).arg(t));
        return 0;
    }
    return 1;
}

unsigned short MiQC::forcecollect(unsigned char channel, unsigned char value)
{
    return forcecollect(channel, value, nullptr);
}

unsigned short MiQC::forcecollect(unsigned char channel, unsigned char value, bool *ok)
{
    const Devices d = devices();
    flashTable(d.flash, channel);
    d.mcu->DA_SetValue(channel, value);
    const bool collected = collect("AD");
    if (ok)
        *ok = collected;
    // A failed collection also returns 0, so only the ok flag tells a fault apart from a real zero
    // reading.
    return collected ? d.collect->ReadAD1Max_FPGA(0) : 0;
}

int MiQC::Power_Switch_ADChk()
{
    const Devices d = devices();
    bool collected = false;
    // The ground reading is taken first, through channel 1 only.
    const int g = forcecollect(McuCtl::DA_AGND, DA_SET, &collected);
    if (!collected)
        return 0; // the ground was never read: no judgement on it
    int p[2] = {0, 0};
    int m[2] = {0, 0};
    // Both supply rails are read on both AD channels, so a mismatch between the channels points at
    // the switch rather than the supply.
    for (uchar channel : {uchar(McuCtl::DA_P12V), uchar(McuCtl::DA_N12V)}) {
        flashTable(d.flash, channel);
        d.mcu->DA_SetValue(channel, DA_SET);
        if (!collect("AD"))
            return 0;
        int *out = channel == McuCtl::DA_P12V ? p : m;
        out[0] = d.collect->ReadAD1Max_FPGA(0);
        out[1] = d.collect->ReadAD2Max_FPGA(0);
    }
    // The checks run in a fixed order, and the first one that fails sets the code. Readings of
    // 9000 and 9600 on +12 V differ by 600 and fail as a multiswitch fault.
    if (std::abs(p[0] - p[1]) > kSwitchLimit || std::abs(m[0] - m[1]) > kSwitchLimit
        || g > kSwitchLimit) {
        const QString values = QStringLiteral("AD_p12_1 %1 AD_p12_2 %2 AD_n12_1 %3 AD_n12_2 %4 "
                                              "AD_agnd %5")
                                       .arg(p[0])
                                       .arg(p[1])
                                       .arg(m[0])
                                       .arg(m[1])
                                       .arg(g);
        logBoth(QStringLiteral("multiswitch fault ") + values);
        fail(SELFCHK_MULTISWITCH, QStringLiteral("0101 multiswitch fault ") + values);
        return 0;
    }
    const int f = facinf.p12V_threshold;
    // Each channel must lie within 2000 of the factory value: with 10000 stored, 8000 to 12000
    // passes.
    if (std::abs(p[0] - f) > kSupplyLimit || std::abs(p[1] - f) > kSupplyLimit) {
        logBoth(QStringLiteral("+12Vpower fault AD_p12_1 %1 AD_p12_2 %2").arg(p[0]).arg(p[1]));
        fail(SELFCHK_P12V,
             QStringLiteral("0102 +12Vpower fault AD_p12_1 %1 AD_p12_2 %2 facinf %3")
                     .arg(p[0])
                     .arg(p[1])
                     .arg(f));
        return 0;
    }
    const int h = facinf.n12V_threshold;
    if (std::abs(m[0] - h) > kSupplyLimit || std::abs(m[1] - h) > kSupplyLimit) {
        logBoth(QStringLiteral("-12Vpower fault AD_n12_1 %1 AD_n12_2 %2").arg(m[0]).arg(m[1]));
        fail(SELFCHK_N12V,
             QStringLiteral("0103 -12Vpower fault AD_n12_1 %1 AD_n12_2 %2 facinf %3")
                     .arg(m[0])
                     .arg(m[1])
                     .arg(h));
        return 0;
    }
    // A ground of exactly 0 is checked only after the rails pass, and it is reported as an AD
    // fault.
    if (g == 0) {
        logBoth(QStringLiteral("AD fault %1").arg(0));
        fail(SELFCHK_AD, QStringLiteral("0105 AD fault %1").arg(0));
        return 0;
    }
    return 1;
}

unsigned short MiQC::forcexflash(int channel, unsigned short value)
{
    const Devices d = devices();
    d.mcu->DA_SetValue(uchar(channel), value);
    // The dark level comes from the first dark list, taken by channel index; 0 is used when the
    // list is shorter.
    const int dark = mcucfg.wl1id.value(channel, 0);
    unsigned short r = 0;
    for (int i = 0; i < 5; ++i) {
        flashTable(d.flash, uchar(channel));
        d.flash->XENONFlash_Force();
        Clock::sleepMs(1000);
        r = d.collect->ReadAD1Max_FPGA(0);
        // The loop stops once the peak is more than 100 above dark: dark 90 needs at least 191.
        // After five tries the last reading is returned anyway.
        if (int(r) - dark > 100)
            break;
        qDebug() << "0107ad" << r << dark << channel;
    }
    return r;
}

void MiQC::setProgramEnd(std::function<void()> end)
{
    programEnd = std::move(end);
}

void MiQC::setShutdownScreen(std::function<void()> show)
{
    shutdownScreen = std::move(show);
}

void MiQC::shutdown()
{
    qDebug("Analyzer close");
    const Devices d = devices();
    // Nothing heats or turns while the instrument waits for its power switch.
    d.temp->Halt();
    d.motor->BLDC_Halt();
    CommandRunner::run(QStringLiteral("sync"));
    d.mcu->Chamber_In();
    Clock::sleepMs(100);
    if (shutdownScreen)
        shutdownScreen();
    // The system halts instead of holding the screen for a day; a host build
    // records it and the program ends.
    CommandRunner::run(QStringLiteral("poweroff"));
    programEnd();
}
