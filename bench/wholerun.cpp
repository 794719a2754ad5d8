// One whole check on the simulated instrument: its wall time against the
// waits the run prescribes (mixing script, 24 s warm-up, lamp start, 2 s
// table, 40 cycles of 4 s, 1 s, after-run DA check). --quick runs it fast.
#include "device/chipctl.h"
#include "CmdComm/comdata.h"
#include "CmdComm/spidatathread.h"
#include "MiQC/miqc.h"
#include "TestCfg/projectthread.h"
#include "board747model.h"
#include "platform/clock.h"
#include "device/cls_comcyclethread.h"
#include "data/calibrateinfo.h"
#include "data/panelcatalog.h"
#include "device/cls_readspithread.h"
#include "device/collectctl.h"
#include "device/mcuctl.h"
#include "device/motorctl.h"
#include "device/tempctl.h"
#include "device/xenonflashctl.h"
#include "fpgamodel.h"
#include "data/globalvariable.h"
#include "platform/platformroot.h"
#include "settings/devicesettingini.h"
#include "simthread.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const bool quick = app.arguments().contains(QStringLiteral("--quick"));
    double scale = quick ? 0.05 : 1.0;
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
    optics.setMcucfg(cfg);
    CfgSettingIni::Instance()->setMcucfg(cfg);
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
    QElapsedTimer wall;
    wall.start();
    run.Start();
    run.wait();
    const qint64 wallMs = wall.elapsed();
    readerThread.quit();
    readerThread.wait();

    // The prescribed waits, in instrument ms.
    const qint64 prescribed = ChipCtl::getCMDsTime_Except_HDL_C(project.mix) + 24000
            + run.lampStartMs() + 2000 + 4000 + 39 * 4000 + 1000 + 7000;
    const double prescribedMs = Clock::scaled64(prescribed);
    QTextStream out(stdout);
    out << "time scale: " << Clock::timeScale() << "  step: " << run.GetProjectStep() << '\n';
    if (run.GetProjectStep() != ProjectThread::StepDone)
        out << "fault bits: 0x" << QString::number(run.GetiQCErrType(), 16)
            << "  summary: " << QJsonDocument(QJsonObject::fromVariantMap(run.iQCSummary())).toJson(QJsonDocument::Compact)
            << '\n';
    out << "whole run wall ms: " << wallMs << '\n';
    out << "prescribed waits ms: " << qint64(prescribedMs) << '\n';
    out << "ratio: " << QString::number(wallMs / prescribedMs, 'f', 4) << '\n';
    return run.GetProjectStep() == ProjectThread::StepDone ? 0 : 1;
}
