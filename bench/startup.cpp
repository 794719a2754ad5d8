// Start-up to the main window on k7sim with the fast-boot marker: wall time,
// the part of it beyond the waits start-up prescribes, and peak resident memory.
// Runs the real k7sim and VantorialK7 built beside this program.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

namespace {
const QByteArray kMarker = QByteArrayLiteral("Vantorial K7 service marker");
constexpr int kTimeoutMs = 120000;

struct Run
{
    qint64 ms = -1;
    qint64 peakKb = 0;
};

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

Run bootOnce(const QString &buildDir, const QString &scale)
{
    Run run;
    QTemporaryDir root;
    const QString app = root.path() + QStringLiteral("/usr/local/VantorialK7");
    QDir().mkpath(app + QStringLiteral("/pinyin"));
    QFile::copy(buildDir + QStringLiteral("/pinyin/ziku"), app + QStringLiteral("/pinyin/ziku"));
    QFile marker(app + QStringLiteral("/fastboot.user"));
    if (!marker.open(QIODevice::WriteOnly) || marker.write(kMarker) != kMarker.size())
        return run;
    marker.close();

    // A warm instrument: the FPGA kept its image, the photometer reads dark levels in range.
    const QString scenario = root.path() + QStringLiteral("/k7sim-scenario.json");
    QFile scenarioFile(scenario);
    if (!scenarioFile.open(QIODevice::WriteOnly)
        || scenarioFile.write("{\"fpga\": {\"configured\": true,"
                              " \"dark1\": [80, 82, 84, 86, 88, 90, 92, 94, 96],"
                              " \"dark2\": [100, 101, 102, 103, 104, 105, 106, 107, 108]}}")
                < 0)
        return run;
    scenarioFile.close();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VK7_ROOT"), root.path());
    env.insert(QStringLiteral("VK7_TIME_SCALE"), scale);
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    QProcess sim;
    sim.setProcessEnvironment(env);
    sim.start(buildDir + QStringLiteral("/sim/k7sim"),
              {QStringLiteral("--root"), root.path(), QStringLiteral("--scenario"), scenario});
    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(root.path() + QStringLiteral("/run/k7sim.ready"))
           && sim.state() != QProcess::NotRunning && !waited.hasExpired(10000))
        sim.waitForFinished(10);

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
    while (!output.contains("main window shown") && program.state() != QProcess::NotRunning
           && !took.hasExpired(kTimeoutMs)) {
        program.waitForReadyRead(5);
        output += program.readAll();
    }
    if (output.contains("main window shown")) {
        run.ms = took.elapsed();
        run.peakKb = peakKb(program.processId());
    }
    program.terminate();
    program.waitForFinished(10000);
    sim.terminate();
    sim.waitForFinished(10000);
    return run;
}
} // namespace

// Median wall time and largest peak of some boots at one time scale.
Run medianOf(const QString &buildDir, double scale, int runs)
{
    QList<Run> results;
    for (int i = 0; i < runs; ++i) {
        const Run r = bootOnce(buildDir, QString::number(scale));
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
    out << "beyond the waits: " << qRound(beyond) << " ms (goal <= 1500)\n";
    out << "peak resident memory: "
        << QString::number(std::max(atFast.peakKb, atSlow.peakKb) / 1024.0, 'f', 1)
        << " MB (goal <= 80)\n";
    return 0;
}
