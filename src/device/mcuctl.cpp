/*
 * Drives the optical and drawer hardware along two paths: FPGA registers over the SPI thread (DA
 * levels, panel register, version, zero correction) and board commands over Comdata (drawer moves,
 * optical-sensor queries). Comdata's atomics hold the board's answers, which GetChamberState and
 * Get_optical read. Instance makes one controller lazily and publishes it in g_made, so fpgaLoaded
 * can refresh its version without creating it. The panel check chains a xenon flash, a forced
 * collect and repeated reads of the panel register. Read_Correction picks its scaling from
 * fpgaVersion, which the constructor and fpgaLoaded fill.
 */
#include "mcuctl.h"

#include "CmdComm/boardcommands.h"
#include "CmdComm/comdata.h"
#include "CmdComm/spidatathread.h"
#include "collectctl.h"
#include "motorctl.h"
#include "platform/clock.h"
#include "settings/cfgsettingini.h"
#include "settings/devicesettingini.h"
#include "xenonflashctl.h"

#include <QDebug>

#include <atomic>

namespace {
constexpr int kPanelHole = 5;
// Set once by Instance's initialiser and null until then, so fpgaLoaded never constructs the
// controller.
std::atomic<McuCtl *> g_made {nullptr};
} // namespace

McuCtl *McuCtl::Instance()
{
    static McuCtl *const ctl = [] {
        auto *made
                = new McuCtl(SPIdataThread::Instance(), Comdata::Instance(), MotorCtl::Instance(),
                             DeviceSettingIni::Instance(), CfgSettingIni::Instance());
        g_made = made;
        return made;
    }();
    return ctl;
}

void McuCtl::fpgaLoaded()
{
    // Made before the load (a fault record at the board check makes it), it
    // read the unconfigured FPGA; made later, it reads the version itself.
    if (McuCtl *ctl = g_made.load())
        ctl->GetLastFPGAVersion();
}

McuCtl::McuCtl(SPIdataThread *spi, Comdata *board, MotorCtl *motor, DeviceSettingIni *device,
               CfgSettingIni *optics, QObject *parent)
    : QObject(parent)
    , m_spi(spi)
    , m_board(board)
    , m_motor(motor)
    , m_device(device)
    , m_optics(optics)
{
    // A failed read leaves fpgaVersion empty; fpgaLoaded reads it again after a load.
    GetLastFPGAVersion();
}

void McuCtl::DA_SetValue(const uchar &channel, const ushort &level)
{
    // Channels past DA_AGND are ignored; each valid channel has its own register, so DA_IR (10)
    // writes kDaBaseReg + 10.
    if (channel > DA_AGND)
        return;
    m_spi->writeRegister(uchar(kDaBaseReg + channel), level);
}

int McuCtl::ForceCollect()
{
    XenonFlashCtl flash(m_spi);
    flash.arm();
    m_spi->writeRegister(XenonFlashCtl::ModeReg, XenonFlashCtl::ForcedCollect);
    Clock::sleepMs(10);
    flash.start();
    CollectCtl collector(m_spi);
    // Up to 40 polls 10 ms apart, with no sleep after the last, so the collector gets about 390 ms
    // to fill one slot; a read that fails (ok false) counts as not yet full.
    for (int poll = 0; poll < 40; ++poll) {
        bool ok = false;
        if (collector.ReadRAM_CurrCount(CollectCtl::kSamplesPerSlot, &ok)
                    >= CollectCtl::kSamplesPerSlot
            && ok)
            return 1;
        if (poll < 39)
            Clock::sleepMs(10);
    }
    return 0;
}

int McuCtl::Load_Parameter(McuCfg &cfg)
{
    cfg = m_optics->getMcucfg();
    // Indexed by channel: DA_340 is 0 and DA_800 is 8, so levels[c] pairs each wavelength with its
    // DA register. DA_WHT is not set here, and the result is always 1.
    const quint8 levels[9] = {cfg.wl340, cfg.wl405, cfg.wl450, cfg.wl505, cfg.wl546,
                              cfg.wl600, cfg.wl630, cfg.wl700, cfg.wl800};
    for (uchar c = DA_340; c <= DA_800; ++c)
        DA_SetValue(c, levels[c]);
    DA_SetValue(DA_IR, cfg.ir);
    DA_SetValue(DA_CUV_T, cfg.cuv_t);
    return 1;
}

bool McuCtl::Save_Parameter(const McuCfg &cfg, const QStringList &fields)
{
    return m_optics->setMcucfg(cfg, fields, CfgSettingIni::ReplaceDamaged);
}

uchar McuCtl::GetChamberState()
{
    return m_board->chamberState.load();
}

DrawerWatch::Verdict McuCtl::lookAtDrawer(DrawerWatch &watch)
{
    const DrawerWatch::Verdict verdict = watch.look(GetChamberState());
    // Only a Failed verdict after the watch's time is up gets a second look: readPending takes in
    // what the board line holds, and a state that now matches the move's target turns the verdict
    // into Arrived.
    if (verdict != DrawerWatch::Failed || !watch.timedOut())
        return verdict;
    m_board->readPending();
    return GetChamberState() == DrawerWatch::target(watch.move()) ? DrawerWatch::Arrived
                                                                  : DrawerWatch::Failed;
}

McuCtl::DrawerWait McuCtl::waitChamberState(DrawerWatch::Move move,
                                            const std::function<bool(qint64)> &pause)
{
    DrawerWatch watch(move);
    for (;;) {
        switch (lookAtDrawer(watch)) {
        case DrawerWatch::Arrived:
            return DrawerWait::Reached;
        case DrawerWatch::Failed:
            return DrawerWait::Failed;
        case DrawerWatch::Moving:
            break;
        }
        // The reads keep to their schedule: after a late wake-up the next one
        // follows at once, so a busy machine does not lengthen the wait.
        const qint64 ms = qMax<qint64>(0, watch.nextReadMs() - Clock::monotonicMs());
        if (!pause)
            Clock::sleepMs(ms);
        else if (pause(ms))
            return DrawerWait::Stopped;
    }
}

void McuCtl::ClearPanel()
{
    m_spi->writeRegister(Fpga::kPanelClearReg, 1);
    m_spi->writeRegister(Fpga::kPanelClearReg, 0);
}

void McuCtl::Chamber_In()
{
    m_board->writeCommand(BoardCommand::kDrawerIn, 0x00, 0x00);
    ClearPanel();
}

void McuCtl::Chamber_Out()
{
    m_board->writeCommand(BoardCommand::kDrawerOut, 0x00, 0x00);
    ClearPanel();
    // Only the move out emits the panel signal; moving in emits nothing.
    emit Signal_HasPanel(false);
}

bool McuCtl::HasPanel()
{
    quint16 value = 0;
    if (!m_spi->readRegister(Fpga::kPanelReg, &value)) {
        qWarning("panel register not read");
        return false;
    }
    return (value & Fpga::kPanelPresent) != 0;
}

int McuCtl::ChkPanel()
{
    // Flashes hole kPanelHole on the IR and cuv_t channels and forces a collect, whose result is
    // not used. The register is then read four times, with a sleep after each failed read, so a
    // missing panel costs about five seconds of sleeps before the motor speed is logged.
    XenonFlashCtl(m_spi).XENONFlash_Core(kPanelHole, DA_IR, DA_CUV_T, 1);
    ForceCollect();
    Clock::sleepMs(1000);
    for (int attempt = 0; attempt < 4; ++attempt) {
        if (HasPanel())
            return 1;
        Clock::sleepMs(1000);
    }
    const int speed = m_motor->ReadSpeed();
    qDebug("no panel motorspeed %d", speed);
    qWarning("no panel motorspeed %d", speed);
    return 0;
}

QString McuCtl::GetLastFPGAVersion()
{
    quint16 value = 0;
    QString text;
    // High byte then low byte, each as two decimal digits: 0x0C05 gives "1205". A failed read
    // stores an empty string, clearing any earlier version.
    if (m_spi->readRegister(Fpga::kVersionReg, &value))
        text = QStringLiteral("%1%2")
                       .arg(value >> 8, 2, 10, QLatin1Char('0'))
                       .arg(value & 0xFF, 2, 10, QLatin1Char('0'));
    else
        qWarning("FPGA version not read");
    fpgaVersion = text;
    return text;
}

int McuCtl::correctionValue(quint16 raw, int fpgaType, int version)
{
    // Type 2 FPGAs scale above version 301, all others above 226. The integer division comes
    // first: raw 1049 with type 2 at version 302 gives 20 × 4 = 80, and at version 301 gives 20.
    const bool scaled = fpgaType == 2 ? version > 301 : version > 226;
    return raw / 50 * (scaled ? 4 : 1);
}

bool McuCtl::Read_Correction(QVector<int> &out)
{
    out.clear();
    quint16 raw[2] = {0, 0};
    if (!m_spi->readRegister(Fpga::kZero1Reg, &raw[0])
        || !m_spi->readRegister(Fpga::kZero2Reg, &raw[1])) {
        qWarning("zero correction not read");
        return false;
    }
    const int type = m_device->getFPGA();
    // "0301" becomes 301; an empty version becomes 0, which takes the unscaled branch for every
    // type.
    const int version = fpgaVersion.value().toInt();
    out << correctionValue(raw[0], type, version) << correctionValue(raw[1], type, version);
    return true;
}

void McuCtl::Get_optical()
{
    Clock::ElapsedTimer asked;
    asked.start();
    for (uchar sensor = 1; sensor <= 4; ++sensor)
        m_board->writeCommand(BoardCommand::kAskOpticalSensor, sensor, 0x00);
    Clock::sleepMs(1000);
    // A sped-up clock gives a late answer the reply wait's floor.
    Clock::waitForReply(asked, 1000, [this] {
        for (int sensor = 1; sensor <= 4; ++sensor) {
            if (m_board->opticalState[sensor].load() == 255)
                return false;
        }
        return true;
    });
    static const char *const names[4] = {"one", "two", "three", "four"};
    for (int sensor = 1; sensor <= 4; ++sensor) {
        const char *name = names[sensor - 1];
        switch (m_board->opticalState[sensor].load()) {
        case 0:
            qDebug("%s not blocked", name);
            break;
        case 1:
            qDebug("%s blocked", name);
            break;
        case 255:
            qDebug("%s without state", name);
            break;
        default:
            break;
        }
    }
}
