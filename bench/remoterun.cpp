// Forty cycles of a remote console run on the simulated instrument: the wall
// time from the flashes' start to the fortieth frame against the waits the
// run prescribes before it (4 s, then 39 periods of 4 s). The run is driven
// through the console's commands (parameters, upload, start). --quick runs
// it at time scale 0.05; --scale S at S.
#include "CmdComm/comdata.h"
#include "CmdComm/fpgaregisters.h"
#include "CmdComm/spidatathread.h"
#include "TestCfg/anprojectthread.h"
#include "board747model.h"
#include "console/consoleremote.h"
#include "device/cls_comcyclethread.h"
#include "device/cls_readspithread.h"
#include "device/collectctl.h"
#include "device/mcuctl.h"
#include "device/motorctl.h"
#include "device/tempctl.h"
#include "device/xenonflashctl.h"
#include "fpgamodel.h"
#include "goal.h"
#include "platform/clock.h"
#include "platform/platformroot.h"
#include "platform/spibus.h"
#include "settings/cfgsettingini.h"
#include "settings/devicesettingini.h"
#include "simthread.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTextStream>

#include <atomic>

namespace {
// The project file uploaded by name; its text follows the name header in the upload command
// unchanged.
const QByteArray kProject = "#remote\n$${SETTEMP:37}{WISE:1}{SPEED:3000}{START:}{DELAY:2}{STOP:}\n"
                            "&GLU*0*2*29*3*6*0.5*35*24.81*0.063*0*0*0*0.03*0\n"
                            "&TG*0*5*29*3*6*0.2*11*8.715*0.026*0*0*0*0.03*0\n"
                            "&CHOL*0*6*29*3*6*0.5*15*11.92*0.041*0*0*0*0.03*0\n";
constexpr int kCycles = 40;
// With kCycles these give the prescribed waits: 4000 + 39 × 4000 = 160000 ms at scale 1, which
// must match the 40 × 4 s in the parameters command.
constexpr qint64 kPeriodMs = 4000;

// Notes the wall time of the flashes' start.
class StartWatch : public SpiBus
{
public:
    // Wraps whatever bus is current at construction and installs itself, so every later transfer
    // passes through transfer() before reaching the real bus.
    explicit StartWatch(QElapsedTimer *wall)
        : m_real(SpiBus::instance())
        , m_wall(wall)
    {
        SpiBus::setInstance(this);
    }
    // Clears the installed bus rather than putting m_real back.
    ~StartWatch() override { SpiBus::setInstance(nullptr); }
    bool transfer(quint32 word, quint32 *received) override
    {
        // The flash-start register number in the high 16 bits with value 1 in the low ones; each
        // such write overwrites startedAt, so the last one is kept.
        if (word == (quint32(Fpga::kFlashStartReg) << 16 | 1))
            startedAt = m_wall->nsecsElapsed();
        return m_real->transfer(word, received);
    }
    // Stays -1 until the flash start is seen; atomic because it is written inside transfer() and
    // read in main.
    std::atomic<qint64> startedAt {-1};

private:
    SpiBus *m_real;
    QElapsedTimer *m_wall;
};
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    double scale = app.arguments().contains(QStringLiteral("--quick")) ? 0.05 : 1.0;
    const int at = app.arguments().indexOf(QStringLiteral("--scale"));
    // --scale overrides --quick; it is only read when a value follows it, and a value that does
    // not parse becomes 0.
    if (at > 0 && at + 1 < app.arguments().size())
        scale = app.arguments().at(at + 1).toDouble();
    // Set before any device or thread exists, so every wait in the run uses this scale.
    Clock::setTimeScale(scale);
    QTemporaryDir dir;
    qputenv("VK7_ROOT", dir.path().toUtf8());
    QString error;
    if (!Platform::initRoot(&error)) {
        QTextStream(stderr) << error << '\n';
        return 1;
    }
    QDir().mkpath(Platform::appDir());
    QDir::setCurrent(Platform::appDir());

    SimThread board;
    SimThread fpga;
    // A warm chamber at 37 and an FPGA that is already configured.
    if (!board.add(new Board747Model, QJsonObject {{"chamberTemp", 37.0}}, &error)
        || !fpga.add(new FpgaModel, QJsonObject {{"configured", true}}, &error)) {
        QTextStream(stderr) << error << '\n';
        return 1;
    }
    DeviceSettingIni device;
    CfgSettingIni optics;
    Comdata link;
    MotorCtl motor(&link);
    TempCtl temp(&link);
    McuCtl mcu(SPIdataThread::Instance(), &link, &motor, &device, &optics);
    XenonFlashCtl flash(SPIdataThread::Instance());
    CollectCtl collect(SPIdataThread::Instance());
    CLS_ComCycleThread channel(&link, &motor);
    CLS_ReadSpiThread reader(&collect);

    RunDevices d;
    d.spi = SPIdataThread::Instance();
    d.board = &link;
    d.motor = &motor;
    d.temp = &temp;
    d.mcu = &mcu;
    d.flash = &flash;
    d.collect = &collect;
    d.channel = &channel;
    d.reader = &reader;
    d.device = &device;
    d.optics = &optics;

    QElapsedTimer wall;
    wall.start();
    // Constructed after the devices, so it wraps the bus they will use; startedAt and lastFrameAt
    // come from the same wall timer, so their difference is wall time.
    StartWatch watch(&wall);
    std::atomic<int> frames {0};
    std::atomic<qint64> lastFrameAt {-1};
    ConsoleRemote remote(
            [&](const QByteArray &record) {
                // Only records whose first byte is 84 count as frames; lastFrameAt is overwritten
                // each time, so with 40 frames it holds the fortieth.
                if (!record.isEmpty() && quint8(record.at(0)) == 84) {
                    ++frames;
                    lastFrameAt = wall.nsecsElapsed();
                }
            },
            d);
    QByteArray parameters("\x7D\x00\x04\xB0\x00\x28\x00\x04\x02", 9); // mode 0, 1200 rpm, 40 x 4 s
    remote.handle(125, parameters);
    remote.handle(66, QByteArray("\x42\x0Aremote.pob", 12) + kProject);
    remote.handle(81, QByteArray("\x51remote"));
    // A null run means the start command was refused.
    if (!remote.run())
        return 1;
    // Blocks until the run thread finishes, so frames, lastFrameAt and the step are final.
    remote.run()->wait();
    const int step = remote.run()->GetProjectStep();

    const double prescribedMs = Clock::scaled64(kPeriodMs + (kCycles - 1) * kPeriodMs);
    const double measuredMs = (lastFrameAt - watch.startedAt) / 1e6;
    QTextStream out(stdout);
    out << "time scale: " << Clock::timeScale() << "  step: " << step << "  frames: " << frames
        << '\n';
    out << "flash start to frame 40, wall ms: " << QString::number(measuredMs, 'f', 1) << '\n';
    out << "prescribed waits ms: " << QString::number(prescribedMs, 'f', 1) << '\n';
    const double ratio = measuredMs / prescribedMs;
    // A goal of 1.01 lets the run overrun its prescribed waits by at most 1 %.
    out << "ratio: " << QString::number(ratio, 'f', 4) << goal(ratio, 1.01, QString()) << '\n';
    // Fails unless the project reached StepDone with exactly kCycles frames, whatever the ratio.
    return step == AnProjectThread::StepDone && frames == kCycles ? 0 : 1;
}
