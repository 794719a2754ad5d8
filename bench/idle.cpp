// Idle at the main window on k7sim with every link started (PC cable,
// Bluetooth, LIS, cloud, WLAN and the cellular dial-up): the CPU time all the
// program's threads take over 60 s at time scale 1, against the idle target
// (at most 0.15 % of one core). --quick measures a few seconds.
// Runs the real k7sim and VantorialK7 built beside this program.
#include "goal.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <ctime>

namespace {
const QByteArray kMarker = QByteArrayLiteral("Vantorial K7 service marker");

// A warm instrument with every peer the links talk to: the PC on the result
// cable, the Bluetooth module, a WLAN in the air and a modem that connects.
const char kScenario[] = R"({
  "fpga": {"configured": true,
           "dark1": [80, 82, 84, 86, 88, 90, 92, 94, 96],
           "dark2": [100, 101, 102, 103, 104, 105, 106, 107, 108]},
  "wlan": {"networks": [{"ssid": "Lab", "flags": "[WPA2-PSK-CCMP][ESS]", "level": 40,
                         "frequency": 2437, "password": "labpass1", "lease": true}]},
  "modem": {"module": "huaweiMU709s", "ports": [1, 2, 3, 4], "outcome": 6}
})";

// CPU time of a process, all its threads, in nanoseconds: its process CPU
// clock, not /proc's clock ticks, whose 10 ms are 0.2 % of a 5 s watch.
qint64 cpuNs(qint64 pid)
{
    clockid_t clock;
    timespec t {};
    if (clock_getcpuclockid(pid_t(pid), &clock) != 0 || clock_gettime(clock, &t) != 0)
        return -1;
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

bool startSim(QProcess &sim, const QString &buildDir, const QString &root,
              const QProcessEnvironment &env)
{
    const QString scenario = root + QStringLiteral("/k7sim-scenario.json");
    QFile f(scenario);
    if (!f.open(QIODevice::WriteOnly) || f.write(kScenario) <= 0)
        return false;
    f.close();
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
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const bool quick = app.arguments().contains(QStringLiteral("--quick"));
    const QString buildDir = QDir(app.applicationDirPath() + QStringLiteral("/..")).absolutePath();
    const int measureMs = quick ? 5000 : 60000;
    QTextStream out(stdout);

    QTemporaryDir root;
    const QString appDir = root.path() + QStringLiteral("/usr/local/VantorialK7");
    QDir().mkpath(appDir + QStringLiteral("/pinyin"));
    QFile::copy(buildDir + QStringLiteral("/pinyin/ziku"), appDir + QStringLiteral("/pinyin/ziku"));
    QFile marker(appDir + QStringLiteral("/fastboot.user"));
    if (!marker.open(QIODevice::WriteOnly) || marker.write(kMarker) != kMarker.size()) {
        out << "cannot write the fast-boot marker\n";
        return 1;
    }
    marker.close();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VK7_ROOT"), root.path());
    env.insert(QStringLiteral("VK7_TIME_SCALE"), QStringLiteral("1"));
    // Nobody is at the screen to choose a fresh instrument's language.
    env.insert(QStringLiteral("VK7_FIRST_LANGUAGE"), QStringLiteral("1"));
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    QProcess sim;
    if (!startSim(sim, buildDir, root.path(), env)) {
        out << "k7sim did not start\n";
        return 1;
    }
    QProcess program;
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.setWorkingDirectory(appDir);
    program.start(buildDir + QStringLiteral("/src/VantorialK7"), {QStringLiteral("-qws")});
    QByteArray output;
    QElapsedTimer took;
    took.start();
    while (!output.contains("main window shown") && program.state() != QProcess::NotRunning
           && !took.hasExpired(300000)) {
        program.waitForReadyRead(50);
        output += program.readAll();
    }
    if (!output.contains("main window shown")) {
        out << "start-up did not reach the main window\n";
        program.kill();
        program.waitForFinished(10000);
        return 1;
    }
    // The links' start (the dial-up, the cloud's first attempts) settles first.
    QElapsedTimer settle;
    settle.start();
    while (!settle.hasExpired(quick ? 2000 : 10000)) {
        program.waitForReadyRead(100);
        program.readAll();
    }

    const qint64 pid = program.processId();
    const qint64 cpuBefore = cpuNs(pid);
    QElapsedTimer wall;
    wall.start();
    while (!wall.hasExpired(measureMs) && program.state() != QProcess::NotRunning) {
        program.waitForReadyRead(200);
        output += program.readAll();
        if (output.size() > (1 << 20))
            output = output.right(1 << 16);
    }
    const qint64 cpuAfter = cpuNs(pid);
    const qint64 elapsedMs = wall.elapsed();
    program.terminate();
    program.waitForFinished(20000);
    sim.terminate();
    sim.waitForFinished(10000);
    if (cpuBefore < 0 || cpuAfter < 0) {
        out << "the program ended while measured\n";
        return 1;
    }

    const double cpuMs = (cpuAfter - cpuBefore) / 1e6;
    const double percent = 100.0 * cpuMs / double(elapsedMs);
    out << "idle at the main window, every link started: " << QString::number(cpuMs, 'f', 3)
        << " ms CPU in " << elapsedMs << " ms (all threads)\n";
    out << "idle CPU: " << QString::number(percent, 'f', 3) << " % of one core"
        << goal(percent, 0.15, QStringLiteral(" %")) << "\n";
    return 0;
}
