// Start-up to the main window on k7sim: the fast boot (with the fast-boot
// marker) and, without --quick, the full start-up with its self-check. For
// each: wall time, the part of it beyond the waits start-up prescribes, and
// peak resident memory; for the full start-up also the SPI transfers it made.
// Last, the round trip of one SPI word on the host wire from a plain client.
// Runs the real k7sim and VantorialK7 built beside this program.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QVector>

#include "goal.h"
#include "platform/platformroot.h"
#include "platform/unixsocket.h"

#include <algorithm>
#include <numeric>

namespace {
const QByteArray kMarker = QByteArrayLiteral("Vantorial K7 service marker");
constexpr int kTimeoutMs = 300000;

struct Run
{
    qint64 ms = -1;
    qint64 peakKb = 0;
    qint64 spiWords = -1; // as k7sim counted them
    double spiMeanUs = -1; // the program's mean cost of one transfer, as its bus logged it
};

// k7sim's count of SPI words, from the line its socket writes when it closes.
qint64 spiWords(const QByteArray &simOutput)
{
    const int at = simOutput.indexOf("/dev/spidev3.0: ");
    if (at < 0)
        return -1;
    const QByteArray rest = simOutput.mid(at + 16);
    return rest.left(rest.indexOf(' ')).toLongLong();
}

// The program's mean SPI transfer cost, from the last line its bus logged.
double spiMeanUs(const QByteArray &programOutput)
{
    const int at = programOutput.lastIndexOf("SPI bus: ");
    if (at < 0)
        return -1;
    const QByteArray line = programOutput.mid(at, programOutput.indexOf('\n', at) - at);
    const int mean = line.indexOf("mean ");
    return mean < 0 ? -1 : line.mid(mean + 5).split(' ').value(0).toDouble();
}

// A warm instrument: the FPGA kept its image, the photometer reads dark levels
// in range. A cold one loads its image, and its photometer passes the power-on
// self-check against the factory data written beside the program.
bool writeScenario(const QString &path, bool warm)
{
    QFile f(path);
    const QByteArray fpga = warm ? QByteArrayLiteral("\"configured\": true, ")
                                 : QByteArrayLiteral("\"gain\": [180, 230, 260, 270, 280, 270, "
                                                     "260, 250, 240, 250, 20, 20, 0, 0, 0], ");
    return f.open(QIODevice::WriteOnly)
            && f.write("{\"fpga\": {" + fpga
                       + "\"dark1\": [80, 82, 84, 86, 88, 90, 92, 94, 96],"
                         " \"dark2\": [100, 101, 102, 103, 104, 105, 106, 107, 108]}}")
            > 0;
}

bool writeFactoryData(const QString &appDir)
{
    QFile f(appDir + QStringLiteral("/config.bin"));
    return f.open(QIODevice::WriteOnly)
            && f.write("{\"machineid\": \"K7SIM00001\", \"ad340\": 60, \"ad405\": 60, "
                       "\"ad450\": 60, \"ad505\": 60, \"ad546\": 60, \"ad600\": 60, "
                       "\"ad630\": 60, \"ad700\": 60, \"ad800\": 60, \"p12v\": 52000, "
                       "\"n12v\": 12000, \"agnd\": 1350}")
            > 0;
}

// Starts k7sim on root and waits until its endpoints are open.
bool startSim(QProcess &sim, const QString &buildDir, const QString &root,
              const QProcessEnvironment &env, bool warm = true)
{
    const QString scenario = root + QStringLiteral("/k7sim-scenario.json");
    if (!writeScenario(scenario, warm))
        return false;
    sim.setProcessEnvironment(env);
    sim.setProcessChannelMode(QProcess::MergedChannels);
    sim.start(buildDir + QStringLiteral("/sim/k7sim"),
              {QStringLiteral("--root"), root, QStringLiteral("--scenario"), scenario});
    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(root + QStringLiteral("/run/k7sim.ready"))
           && sim.state() != QProcess::NotRunning && !waited.hasExpired(10000))
        sim.waitForFinished(10);
    return QFile::exists(root + QStringLiteral("/run/k7sim.ready"));
}

qint64 peakKb(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

Run bootOnce(const QString &buildDir, const QString &scale, bool fastBoot)
{
    Run run;
    QTemporaryDir root;
    const QString app = root.path() + QStringLiteral("/usr/local/VantorialK7");
    QDir().mkpath(app + QStringLiteral("/pinyin"));
    QFile::copy(buildDir + QStringLiteral("/pinyin/ziku"), app + QStringLiteral("/pinyin/ziku"));
    if (fastBoot) {
        QFile marker(app + QStringLiteral("/fastboot.user"));
        if (!marker.open(QIODevice::WriteOnly) || marker.write(kMarker) != kMarker.size())
            return run;
    } else if (!writeFactoryData(app)) {
        return run;
    }

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VK7_ROOT"), root.path());
    env.insert(QStringLiteral("VK7_TIME_SCALE"), scale);
    // Nobody is at the screen to choose a fresh instrument's language.
    env.insert(QStringLiteral("VK7_FIRST_LANGUAGE"), QStringLiteral("1"));
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    QProcess sim;
    startSim(sim, buildDir, root.path(), env, fastBoot);

    QFile port(root.path() + QStringLiteral("/run/calibration.port"));
    if (port.open(QIODevice::ReadOnly))
        env.insert(QStringLiteral("VK7_SERVER"),
                   QStringLiteral("127.0.0.1:") + QString::fromLatin1(port.readAll().trimmed()));

    QProcess program;
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.setWorkingDirectory(app);
    QElapsedTimer took;
    took.start();
    program.start(buildDir + QStringLiteral("/src/VantorialK7"), {QStringLiteral("-qws")});
    QByteArray output;
    // A self-check fault waits for the operator: that boot has failed.
    while (!output.contains("main window shown") && !output.contains("self-check fault box")
           && program.state() != QProcess::NotRunning && !took.hasExpired(kTimeoutMs)) {
        program.waitForReadyRead(5);
        output += program.readAll();
    }
    if (output.contains("main window shown")) {
        run.ms = took.elapsed();
        run.peakKb = peakKb(program.processId());
        run.spiMeanUs = spiMeanUs(output);
    }
    program.terminate();
    program.waitForFinished(10000);
    sim.terminate();
    sim.waitForFinished(10000);
    run.spiWords = spiWords(sim.readAll());
    return run;
}

struct RoundTrip
{
    double medianUs = -1;
    double meanUs = -1;
    double p99Us = -1;
};

// One SPI word there and back through k7sim's socket, as the program's bus sends it.
RoundTrip spiRoundTrip(const QString &buildDir, int words)
{
    RoundTrip result;
    QTemporaryDir root;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VK7_ROOT"), root.path());
    QProcess sim;
    if (!startSim(sim, buildDir, root.path(), env))
        return result;
    Platform::setRootDir(root.path());
    {
        UnixStreamClient client(QStringLiteral("/dev/spidev3.0"));
        const char out[4] = {char(0x80), char(0x44), 0, 0}; // a register read
        char in[4];
        QVector<qint64> ns;
        ns.reserve(words);
        QElapsedTimer t;
        bool ok = true;
        for (int i = 0; i < words + 100 && ok; ++i) {
            t.start();
            ok = client.exchange(out, 4, in, 4);
            if (i >= 100) // the first ones connect and warm up
                ns << t.nsecsElapsed();
        }
        if (ok && !ns.isEmpty()) {
            std::sort(ns.begin(), ns.end());
            result.medianUs = ns.at(ns.size() / 2) / 1000.0;
            result.p99Us = ns.at(ns.size() * 99 / 100) / 1000.0;
            result.meanUs = std::accumulate(ns.cbegin(), ns.cend(), 0.0) / ns.size() / 1000.0;
        }
    }
    sim.terminate();
    sim.waitForFinished(10000);
    return result;
}
} // namespace

// Median wall time and largest peak of some boots at one time scale.
Run medianOf(const QString &buildDir, double scale, int runs, bool fastBoot = true)
{
    QList<Run> results;
    for (int i = 0; i < runs; ++i) {
        const Run r = bootOnce(buildDir, QString::number(scale), fastBoot);
        if (r.ms < 0)
            return r;
        results << r;
    }
    std::sort(results.begin(), results.end(),
              [](const Run &a, const Run &b) { return a.ms < b.ms; });
    Run median = results.at(results.size() / 2);
    for (const Run &r : results)
        median.peakKb = std::max(median.peakKb, r.peakKb);
    return median;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const bool quick = app.arguments().contains(QStringLiteral("--quick"));
    const QString buildDir = QDir(app.applicationDirPath() + QStringLiteral("/..")).absolutePath();
    // The prescribed waits scale with the instrument clock, the rest does not:
    // two scales separate them (wall = beyond + scale x waits).
    const double fast = 0.05;
    const double slow = quick ? 0.25 : 1.0;
    const int runs = quick ? 1 : 3;
    QTextStream out(stdout);
    const Run atFast = medianOf(buildDir, fast, runs);
    const Run atSlow = medianOf(buildDir, slow, runs);
    if (atFast.ms < 0 || atSlow.ms < 0) {
        out << "start-up did not reach the main window\n";
        return 1;
    }
    const double waits = (atSlow.ms - atFast.ms) / (slow - fast);
    const double beyond = atSlow.ms - slow * waits;
    out << "runs per scale: " << runs << ", time scales " << fast << " and " << slow << "\n";
    out << "start-up to main window: " << atFast.ms << " ms at " << fast << ", " << atSlow.ms
        << " ms at " << slow << "\n";
    out << "prescribed waits (at scale 1): " << qRound(waits) << " ms\n";
    out << "beyond the waits: " << qRound(beyond) << " ms"
        << goal(beyond, 250, QStringLiteral(" ms")) << "\n";
    const double peakMb = std::max(atFast.peakKb, atSlow.peakKb) / 1024.0;
    out << "peak resident memory: " << QString::number(peakMb, 'f', 1) << " MB"
        << goal(peakMb, 60, QStringLiteral(" MB")) << "\n";

    if (!quick) {
        // The full start-up with the self-check, at scale 1 and at a fast scale
        // that separates its waits from the rest.
        const double fullFast = 0.1;
        const Run fullAtFast = medianOf(buildDir, fullFast, 3, false); // cheap: steadies the split
        const Run full = medianOf(buildDir, 1.0, 1, false);
        if (full.ms < 0 || fullAtFast.ms < 0) {
            out << "full start-up did not reach the main window\n";
            return 1;
        }
        const double fullWaits = (full.ms - fullAtFast.ms) / (1.0 - fullFast);
        out << "full start-up to main window: " << full.ms << " ms at 1, " << fullAtFast.ms
            << " ms at " << fullFast << "\n";
        out << "full start-up prescribed waits: " << qRound(fullWaits) << " ms, beyond them "
            << qRound(full.ms - fullWaits) << " ms"
            << goal(full.ms - fullWaits, 400, QStringLiteral(" ms")) << ", wall / waits "
            << QString::number(full.ms / fullWaits, 'f', 2) << "\n";
        out << "full start-up peak resident memory: "
            << QString::number(full.peakKb / 1024.0, 'f', 1) << " MB\n";
        out << "SPI transfers in the full start-up: " << full.spiWords << ", mean cost "
            << QString::number(full.spiMeanUs, 'f', 1) << " us, "
            << qRound(full.spiWords * full.spiMeanUs / 1000.0) << " ms in all\n";
    }

    const RoundTrip trip = spiRoundTrip(buildDir, quick ? 5000 : 50000);
    if (trip.medianUs < 0) {
        out << "SPI round trip failed\n";
        return 1;
    }
    out << "SPI round trip on the host wire: median " << QString::number(trip.medianUs, 'f', 1)
        << " us, 99th percentile " << QString::number(trip.p99Us, 'f', 1) << " us, mean "
        << QString::number(trip.meanUs, 'f', 1) << " us; median"
        << goal(trip.medianUs, 10, QStringLiteral(" us")) << ", 99th percentile"
        << goal(trip.p99Us, 40, QStringLiteral(" us")) << "\n";
    return 0;
}
