#ifndef LAUNCHERRIG_H
#define LAUNCHERRIG_H

#include <QProcess>
#include <QString>

class TempRoot;

// Stand-ins for a copy of the application in the installation directory.
enum class StandIn {
    None,
    Good, // writes the pid file with its own id and stays
    ExitsAtOnce, // ends without writing it
    NotExecutable,
    UpThenCrashes, // writes the pid file at its first line, then falls over
    Hangs, // stays without ever writing it
    SlowButGood, // writes it after a few seconds and stays
    CrashesAtOnce, // falls over before it writes it
};

// The stand-in's script: it appends role to ran.log, then acts as kind.
QByteArray standInScript(const QByteArray &role, StandIn kind);

// Each stand-in that runs appends its role ("current", "old") to ran.log.
void writeStandIn(const TempRoot &root, const QString &name, StandIn kind);
// A stand-in comes up on the machine's clock: the launcher's start window
// (instrument time) is set to a real minute, whatever the tests' time scale,
// for a loaded machine to start it in. Writes the root's Setting.ini.
bool startWindowOfAMinute(const TempRoot &root);
QString standInsRan(const TempRoot &root);
bool present(const QString &path);

struct TollwickRun
{
    enum Outcome { Exited, RecoveryShell, Hung } outcome = Hung;
    int exitCode = -1;
    QByteArray log;
};

// Runs the real Tollwick on root (offscreen), started from workingDir (the
// caller's by default) behind the command line wrapper, if any. It either
// ends, or reaches the recovery shell, which is then ended.
TollwickRun runTollwick(const TempRoot &root, const QProcessEnvironment &extra = {},
                        const QStringList &wrapper = {}, const QString &workingDir = {});

#include <QApplication>
#include <QTimer>
#include <QWindow>
#include <functional>

// Runs f on the modal window of type T once it is up, from the event loop
// (the caller then enters the loop that shows it).
// The waits not yet served, ended by cancelModalWaits() (each test's cleanup).
QObject *modalWaits();
void cancelModalWaits();

template<class T>
void whenModal(std::function<void(T *)> f)
{
    auto *timer = new QTimer(modalWaits());
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, f] {
        auto *w = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!w || !w->windowHandle() || !w->windowHandle()->isExposed())
            return;
        timer->stop();
        timer->deleteLater();
        f(w);
    });
    timer->start();
}

// A stand-in program packed by the real 7za into archive, with a data file
// beside it; it says role when it runs. False when 7za failed.
bool packStandIn(const QString &archive, const QByteArray &dataFile, StandIn kind = StandIn::Good,
                 const QByteArray &role = "restored");

// The update list as the server gives it: the program digest per language.
QByteArray updateList(const QString &zh, const QString &en);

#endif // LAUNCHERRIG_H
