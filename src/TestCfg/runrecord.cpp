// The end-of-run record: the instrument state lines of deviceinfo.txt and
// the raw-data archive.
#include "runrecord.h"

#include "CmdComm/comdata.h"
#include "data/projectinfo.h"
#include "device/mcuctl.h"
#include "device/tempctl.h"
#include "lampcheck.h"
#include "platform/clock.h"
#include "platform/commandrunner.h"
#include "rawdatafile.h"
#include "runstate.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include <cmath>

RunRecord::RunRecord(RunState &run, LampCheck &lamp)
    : m_run(run)
    , m_lamp(lamp)
{ }

// Writes into the run's raw-data folder, scrambled unless the run is in plain-text mode; an empty
// folder gives false.
bool RunRecord::savetoTmpData(const QString &item, const QString &line)
{
    return RawDataFile::append(m_run.context.dataFolder, RawDataFile::itemFile(item), line,
                               !m_run.context.plainText);
}

// Held together with deviceLines' read, so the record never mixes the extremes of one hand-over
// with the readings of another.
void RunRecord::setTemperatures(double highest, double lowest, const QVector<double> &readings)
{
    std::lock_guard<std::mutex> lock(m_tempMutex);
    m_tempMax = highest;
    m_tempMin = lowest;
    m_temps = readings;
}

void RunRecord::SaveDevice()
{
    // Refreshed first: deviceLines prints the DA levels and wavelength ids from this copy.
    m_run.mcucfg = m_run.dev.optics->getMcucfg();
    m_run.qc.savetoDevData(deviceLines());
    if (m_run.context.plainText)
        return; // left unpacked and plain for the project test
    archiveRun();
}

QString RunRecord::archiveName(int panel, const QDateTime &checkTime)
{
    // Milliseconds since the epoch less a fixed offset, cut to whole seconds; the panel is padded
    // to two digits, so panel 7 gives "./TmpData/7z/07<seconds>.7z".
    const qint64 seconds = (checkTime.toMSecsSinceEpoch() - 28800000) / 1000;
    return QStringLiteral("./TmpData/7z/%1%2.7z").arg(panel, 2, 10, QLatin1Char('0')).arg(seconds);
}

// Packs the run's folder and, once the archive is there, removes what it
// packed: the run's own folder, then the day's folder of the panel when
// nothing else is left in it. An earlier run of the same panel that day whose
// archiving failed keeps its raw data. Only a folder inside ./TmpData/ is
// touched: the folder comes from the check screens and must never widen what
// is deleted.
void RunRecord::archiveRun()
{
    const QString runFolder = m_run.context.dataFolder;
    const QString tmpPath = QFileInfo(QStringLiteral("./TmpData")).canonicalFilePath();
    // Canonical paths resolve links and "..", so the prefix test below sees where the folder
    // really is; a missing folder gives an empty path and is refused.
    const QString runPath
            = runFolder.isEmpty() ? QString() : QFileInfo(runFolder).canonicalFilePath();
    const QString dayPath = QFileInfo(runPath).absolutePath();
    // The run folder's parent must lie inside ./TmpData: ./TmpData/day/run passes, ./TmpData/run
    // fails since its parent is ./TmpData itself, and a folder directly in ./TmpData/7z fails.
    const bool inside = !tmpPath.isEmpty() && !runPath.isEmpty()
            && dayPath.startsWith(tmpPath + QLatin1Char('/'))
            && dayPath != tmpPath + QStringLiteral("/7z");
    // An empty or missing folder has nothing to pack and is not archived.
    if (!inside || !QFileInfo(runPath).isDir() || QDir(runPath).isEmpty()) {
        qDebug() << "run: no raw-data folder to archive:" << runFolder;
        return;
    }
    const QString archive = archiveName(m_run.project->panelid, m_run.context.checkTime);
    QDir().mkpath(QStringLiteral("./TmpData/7z"));
    Command pack;
    pack.program = QStringLiteral("7za");
    pack.arguments = QStringList {QStringLiteral("a"), QFileInfo(archive).absoluteFilePath(),
                                  runPath + QStringLiteral("/*")};
    pack.timeoutMs = -1;
    const CommandResult packed = CommandRunner::run(pack);
    // Nothing is deleted unless the packer reports success and the archive file exists.
    if (!packed.ok() || !QFileInfo::exists(archive)) {
        qDebug() << "run: archiving failed, the raw data stay in" << runFolder << packed.exitCode
                 << packed.error;
        return;
    }
    qDebug() << "cloud: raw-data archive ready to send" << archive;
    if (!QDir(runPath).removeRecursively())
        qDebug() << "run: the archived folder could not be removed" << runPath;
    else if (QDir(dayPath).isEmpty())
        QDir().rmdir(dayPath);
}

QStringList RunRecord::deviceLines()
{
    const auto g6 = [](double v) { return QString::number(v, 'g', 6); };
    // Always nine values, missing entries printed as 0, since waveLine reads indexes 0 to 8.
    const auto nine = [](const QList<quint8> &list) {
        QStringList v;
        for (int i = 0; i < 9; ++i)
            v << QString::number(list.value(i));
        return v;
    };
    const auto waveLine = [](const QString &head, const QStringList &v) {
        return head
                + QStringLiteral("340:%1 405:%2 450:%3 505:%4 546:%5 600:%6 630:%7 700:%8 800:%9")
                          .arg(v.at(0), v.at(1), v.at(2), v.at(3), v.at(4), v.at(5), v.at(6),
                               v.at(7), v.at(8));
    };
    // Generic, so one lambda serves both the lamp settings and the factory record, which share the
    // wl340 to wl800 fields.
    const auto levels = [](const auto &r) {
        return QStringList {
                QString::number(r.wl340), QString::number(r.wl405), QString::number(r.wl450),
                QString::number(r.wl505), QString::number(r.wl546), QString::number(r.wl600),
                QString::number(r.wl630), QString::number(r.wl700), QString::number(r.wl800)};
    };
    const McuCfg cfg = m_run.mcucfg;
    QVector<int> correction;
    // Correction values that are absent print as 0 through value().
    m_run.dev.mcu->Read_Correction(correction);
    QStringList location;
    for (int v : m_lamp.locationReadout())
        location << QString::number(v);
    const FacInf factory = m_run.dev.optics->getFacInf();

    QStringList lines;
    lines << QStringLiteral("IR:%1 CUV:%2 delay:%3 zero:%4 nonzero:%5")
                     .arg(cfg.ir)
                     .arg(cfg.cuv_t)
                     .arg(cfg.xdelay)
                     .arg(correction.value(0))
                     .arg(correction.value(1));
    lines << QStringLiteral("location:") + location.join(QLatin1Char(' '));
    double tempMax = 0;
    double tempMin = 0;
    // The mean is rounded to two decimals through text: readings 37.4, 37.5 and 37.47 give
    // 37.4567, printed as 37.46; no readings give 0.
    double mean = 0;
    {
        std::lock_guard<std::mutex> lock(m_tempMutex);
        tempMax = m_tempMax;
        tempMin = m_tempMin;
        for (double t : qAsConst(m_temps))
            mean += t;
        if (!m_temps.isEmpty())
            mean = QString::number(mean / m_temps.size(), 'f', 2).toDouble();
    }
    QList<double> temps = m_run.dev.board->tempWindow;
    // Keeps the last three board readings, zero-padded in front: a window of [36.9] becomes 0, 0,
    // 36.9; the speeds below are handled the same way.
    temps = temps.mid(qMax(0, temps.size() - 3));
    while (temps.size() < 3)
        temps.prepend(0);
    QList<int> speeds = m_run.dev.board->speedWindow;
    speeds = speeds.mid(qMax(0, speeds.size() - 3));
    while (speeds.size() < 3)
        speeds.prepend(0);
    lines << QStringLiteral("tempmax:%1 tempmin:%2 temp:%3 currenttemp1:%4 currenttemp1:%5 "
                            "currenttemp1:%6 motorspeed1:%7 motorspeed2:%8 motorspeed3:")
                            .arg(g6(tempMax), g6(tempMin), g6(mean), g6(temps.at(0)),
                                 g6(temps.at(1)), g6(temps.at(2)))
                            .arg(speeds.at(0))
                            .arg(speeds.at(1))
                    + QString::number(speeds.at(2));
    lines << waveLine(QStringLiteral("DA:"), levels(cfg));
    lines << m_run.context.bootDaValue;
    lines << waveLine(QStringLiteral("factory:DA:"), levels(factory));
    lines << waveLine(QStringLiteral("wl1id:"), nine(cfg.wl1id));
    lines << waveLine(QStringLiteral("wl12d:"), nine(cfg.wl2id));
    if (!factory.wl1id.isEmpty())
        lines << waveLine(QStringLiteral("wl1id:"), nine(factory.wl1id));
    if (!factory.wl2id.isEmpty())
        lines << waveLine(QStringLiteral("wl12d:"), nine(factory.wl2id));
    m_run.dev.temp->TempQueryAdjust();
    Clock::sleepMs(50);
    // Read 50 ms after the query is sent and divided by 100, so a stored 3712 prints 37.12.
    lines << QStringLiteral("tempadjust:%1").arg(g6(m_run.dev.board->tempAdjust.load() / 100.0));
    if (m_motorDuty != 0)
        lines << QStringLiteral("dblcduty:%1").arg(m_motorDuty.load());
    const QVector<QPair<double, double>> da = m_lamp.daTestResults();
    // The DA lines appear only with exactly five results, matched in order to holes 12, 26, 27, 28
    // and 29.
    if (da.size() == 5) {
        const int holes[5] = {12, 26, 27, 28, 29};
        for (int i = 0; i < 5; ++i)
            lines << QStringLiteral("I%1_340:%2 / I%1_800:%3")
                             .arg(holes[i])
                             .arg(g6(da.at(i).first), g6(da.at(i).second));
        const double z1 = cfg.wl1id.value(0);
        const double z2 = cfg.wl2id.value(8);
        // Absorbance is log10 of the zero-corrected 340 reading over its DA level, divided by the
        // same for 800: (2100, 1100) with both zeros 100, wl340 100 and wl800 200 gives log10(20 /
        // 5) = 0.602. A1 uses hole 26, A2 hole 28.
        const auto absorbance = [&](const QPair<double, double> &p) {
            return std::log10(((p.first - z1) / cfg.wl340) / ((p.second - z2) / cfg.wl800));
        };
        const double a1 = absorbance(da.at(1));
        const double a2 = absorbance(da.at(3));
        lines << QStringLiteral("A1:%1 / A2:%2 / A:%3").arg(g6(a1), g6(a2), g6(a1 - a2));
    }
    {
        // Each record's k and b are refitted under the results lock before they are printed.
        std::lock_guard<std::mutex> lock(m_run.resultsMutex);
        for (auto it = m_run.results.begin(); it != m_run.results.end(); ++it) {
            it.value().getk_b();
            lines << QStringLiteral("name:%1,lot:%2,k=%3,b=%4,conhole = %5, hole = %6")
                             .arg(it.key())
                             .arg(m_run.lot.load())
                             .arg(g6(it.value().k), g6(it.value().b))
                             .arg(it.value().info.ContHole(), it.value().info.Hole());
        }
    }
    const LampReadings lamp = m_lamp.readings();
    // Early lamp readings are numbered from hole 5; A is -log10 of the 340 reading over the 800
    // one, so 500 and 1000 give 0.301.
    for (int i = 0; i < lamp.early.size(); ++i) {
        const auto &p = lamp.early.at(i);
        lines << QStringLiteral("I%1_340:%2 / I%1_800:%3 A:%4")
                         .arg(i + 5)
                         .arg(g6(p.first.ad), g6(p.second.ad),
                              g6(-std::log10(p.first.ad / p.second.ad)));
    }
    for (auto it = lamp.holeRef.constBegin(); it != lamp.holeRef.constEnd(); ++it)
        lines << QStringLiteral("I%1_340:%2 / I%1_800:%3")
                         .arg(it.key())
                         .arg(g6(it.value().first.ad), g6(it.value().second.ad));
    const PatientInfo &patient = m_run.context.patient;
    lines << QStringLiteral("patientinfo:age:%1,sex:%2,patientid:%3")
                     .arg(patient.Age())
                     .arg(patient.Sex(), patient.ID());
    // An empty line when no mix fault was set.
    lines << m_mixFault;
    // Building the lines also adds the 0111 summary to the quality record when the dark check
    // flagged the levels.
    if (m_run.context.darkCollected)
        m_run.qc.AddiQCSummary1(QStringLiteral("0111"), QStringLiteral("DarkCurrent"));
    return lines;
}
