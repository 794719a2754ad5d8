// One whole check on the simulated instrument: its wall time against the
// waits the run prescribes (mixing script, 24 s warm-up, lamp start, 2 s
// table, 40 cycles of 4 s, 1 s, after-run DA check), and phase by phase
// where the time beyond them goes. --quick runs it ten times as fast.
#include "CmdComm/comdata.h"
#include "CmdComm/spidatathread.h"
#include "MiQC/miqc.h"
#include "TestCfg/projectthread.h"
#include "board747model.h"
#include "data/calibrateinfo.h"
#include "data/globalvariable.h"
#include "data/panelcatalog.h"
#include "device/chipctl.h"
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
#include "settings/devicesettingini.h"
#include "simthread.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

QString loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    return QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, 2);
}

// The waits the run prescribes in a phase (instrument ms); the rest of the
// phase is the program's own time.
qint64 prescribedIn(RunTimeline::Phase phase, const QString &script, qint64 lampStartMs)
{
    switch (phase) {
    case RunTimeline::Mixing:
        return ChipCtl::getCMDsTime_Except_HDL_C(script);
    case RunTimeline::WarmUp:
        return 24000;
    case RunTimeline::LampStart:
        return lampStartMs;
    case RunTimeline::Table:
        return 2000;
    case RunTimeline::Settle:
        return 4000;
    case RunTimeline::Cycles:
        return 39 * 4000;
    case RunTimeline::LastCycle:
        return 1000;
    case RunTimeline::DaCheck:
        return 1000 + 2000 + 4000; // pause, table, measuring
    default:
        return 0;
    }
}

// Pauses the run must make that the figure above does not count (instrument
// ms): the 747 line's 50 ms between frames where no hold covers them, the
// lamp's pulses (3 ms to arm it, 10 ms before a forced flash, 10 ms after
// each warm-up flash), the beep, the location strobe and the waits for the
// duty and adjustment answers. What a phase takes beyond these is the
// program's own time.
constexpr qint64 kFrameMs = 50;
constexpr qint64 kArmMs = 3;

// A script's frames run back to back between its holds: each but the first of
// such a run waits out the spacing.
qint64 scriptFramePauses(const QString &script)
{
    qint64 gaps = 0;
    int run = 0; // frames since the last hold
    const auto frames = [&](int n) {
        gaps += qMax(0, qMin(n, run + n - 1));
        run += n;
    };
    const auto hold = [&] { run = 0; };
    for (const QString &cmd : ChipCtl::anaCMDs(script)) {
        const QString key = cmd.section(QLatin1Char(':'), 0, 0);
        if (key == QLatin1String("DELAY")) {
            hold();
        } else if (key == QLatin1String("GEAR")) {
            frames(3); // direction, start, first speed-up; then each frame follows a hold
            hold();
        } else if (key == QLatin1String("UC")) {
            frames(4); // speed, direction, start, first turn
            hold();
        } else if (key == QLatin1String("SPEEDUP")) {
            frames(2); // start and speed-up, each with its pause
        } else if (key != QLatin1String("PAUSE")) {
            frames(1);
        }
    }
    return gaps * kFrameMs;
}

qint64 otherPausesIn(RunTimeline::Phase phase, const QString &script)
{
    switch (phase) {
    case RunTimeline::Mixing:
        return scriptFramePauses(script);
    case RunTimeline::MotorStart:
        // direction, speed ×3, start ×3; ten forced flashes, each 10 ms after it
        return 7 * kFrameMs + 10 * (kArmMs + 10 + 10);
    case RunTimeline::Settle:
    case RunTimeline::DaCheck:
        return kArmMs;
    case RunTimeline::Beep:
        return 100;
    case RunTimeline::Record:
        return 12 + kFrameMs + 50; // the location strobe; the adjustment query and its answer
    case RunTimeline::Halt:
        return 3 * kFrameMs + 50; // duty query, its answer, heater and motor halt
    default:
        return 0;
    }
}

QString ms(double v)
{
    return QString::number(v, 'f', 1).rightJustified(10);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const bool quick = app.arguments().contains(QStringLiteral("--quick"));
    // Quick: a hundred echoes in a row while the photometer is read flat out;
    // on a busy machine the board model's answers need the echo wait of this
    // clock (a tenth of a second) to stay inside it, as in the run's tests.
    double scale = quick ? 0.1 : 1.0;
    const int at = app.arguments().indexOf(QStringLiteral("--scale"));
    if (at > 0 && at + 1 < app.arguments().size())
        scale = app.arguments().at(at + 1).toDouble();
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

    const QString panel = QStringLiteral("GanGong");
    QJsonObject items {{"TP", QJsonObject {{"c", 65.0}, {"k", 146.31}, {"b", 12.523}}},
                       {"ALB", QJsonObject {{"c", 40.0}, {"k", 98.72}, {"b", 1.315}}},
                       {"GGT", QJsonObject {{"c", 50.0}, {"k", 2870.6}, {"b", -1.52}}}};
    // Each model in a thread of its own, so that neither waits behind the other.
    const QJsonObject sample {{"project", panel}, {"items", items}};
    SimThread board;
    SimThread fpga;
    if (!board.add(new Board747Model, QJsonObject {{"chamberTemp", 37.0}}, &error)
        || !fpga.add(new FpgaModel, QJsonObject {{"configured", true}, {"sample", sample}},
                     &error)) {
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
    QThread readerThread;
    reader.moveToThread(&readerThread);
    readerThread.start();

    McuCfg cfg = optics.getMcucfg();
    const quint8 levels[9] = {78, 61, 54, 52, 50, 52, 54, 56, 59};
    for (int w = 0; w < 9; ++w)
        MiQC::level(cfg, w) = levels[w];
    cfg.wl1id = QList<quint8>() << 150 << 150 << 150 << 150 << 150 << 150 << 150 << 150 << 150;
    cfg.wl2id = QList<quint8>() << 160 << 160 << 160 << 160 << 160 << 160 << 160 << 160 << 160;
    optics.setMcucfg(cfg, optics.getMcucfg());
    CfgSettingIni::Instance()->setMcucfg(cfg, CfgSettingIni::Instance()->getMcucfg());
    mcu.Load_Parameter(cfg);
    GlobalVariable::spanellotindex.mixtype = 1;
    ProjectInfo project;
    QString path = PanelCatalog::projectPath(panel, false);
    if (!project.loadFile(path))
        return 1;
    project.panelid = 7;
    CalibrateInfo::Instance()->setCalibtrate(
            {{panel,
              QVariantMap {{"TP", QVariantMap {{"512", QVariantList {146.31, 12.523}}}},
                           {"ALB", QVariantMap {{"512", QVariantList {98.72, 1.315}}}},
                           {"GGT", QVariantMap {{"512", QVariantList {2870.6, -1.52}}}}}}});
    const QString folder = Platform::appDir() + QStringLiteral("/TmpData/GanGong#20260101/080000");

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
    ProjectThread run(&project, d, folder);
    run.setLot(512);
    const QString loadBefore = loadAverage();
    QElapsedTimer wall;
    wall.start();
    const qint64 startedAt = Clock::monotonicMs();
    run.Start();
    run.wait();
    const qint64 wallMs = wall.elapsed();
    const qint64 endedAt = Clock::monotonicMs();
    readerThread.quit();
    readerThread.wait();

    // The prescribed waits, in instrument ms.
    qint64 prescribed = 0;
    for (int p = 0; p < RunTimeline::PhaseCount; ++p)
        prescribed += prescribedIn(RunTimeline::Phase(p), project.mix, run.lampStartMs());
    const double prescribedMs = Clock::scaled64(prescribed);
    QTextStream out(stdout);
    out << "time scale: " << Clock::timeScale() << "  step: " << run.GetProjectStep() << '\n';
    out << "load average before: " << loadBefore << "  after: " << loadAverage() << '\n';
    // Each phase from its mark to the next; real ms, so they add up to the wall time.
    const QVector<RunTimeline::Mark> marks = run.timeline();
    const double realPerMs = Clock::timeScale();
    out << QStringLiteral("phase").leftJustified(30) << "prescribed ms"
        << "    wall ms"
        << "     over ms"
        << "  other pauses"
        << "  own ms" << '\n';
    double otherMs = 0;
    const auto row
            = [&](const QString &name, double prescribedReal, double wallReal, double otherReal) {
                  out << name.leftJustified(30) << ms(prescribedReal).rightJustified(13)
                      << ms(wallReal) << "  " << ms(wallReal - prescribedReal) << "    "
                      << ms(otherReal) << "  " << ms(wallReal - prescribedReal - otherReal) << '\n';
                  otherMs += otherReal;
              };
    if (!marks.isEmpty())
        row(QStringLiteral("run thread start"), 0, (marks.first().atMs - startedAt) * realPerMs, 0);
    for (int i = 0; i < marks.size(); ++i) {
        const RunTimeline::Phase phase = marks.at(i).phase;
        const qint64 until = i + 1 < marks.size() ? marks.at(i + 1).atMs : endedAt;
        row(QString::fromLatin1(RunTimeline::name(phase)),
            prescribedIn(phase, project.mix, run.lampStartMs()) * realPerMs,
            (until - marks.at(i).atMs) * realPerMs, otherPausesIn(phase, project.mix) * realPerMs);
    }
    if (run.GetProjectStep() != ProjectThread::StepDone)
        out << "fault bits: 0x" << QString::number(run.GetiQCErrType(), 16) << "  summary: "
            << QJsonDocument(QJsonObject::fromVariantMap(run.iQCSummary()))
                        .toJson(QJsonDocument::Compact)
            << '\n';
    out << "whole run wall ms: " << wallMs << '\n';
    out << "prescribed waits ms: " << qint64(prescribedMs) << '\n';
    out << "other pauses the run must make ms: " << qint64(otherMs) << '\n';
    out << "against the waits alone: " << QString::number(wallMs / prescribedMs, 'f', 4) << '\n';
    const double ratio = wallMs / (prescribedMs + otherMs);
    out << "ratio, wall / (waits + pauses): " << QString::number(ratio, 'f', 4)
        << goal(ratio, 1.0005, QString()) << '\n';
    return run.GetProjectStep() == ProjectThread::StepDone ? 0 : 1;
}
