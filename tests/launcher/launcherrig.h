#ifndef LAUNCHERRIG_H
#define LAUNCHERRIG_H

#include <QProcess>
#include <QString>

class TempRoot;

// Stand-ins for a copy of the application in the installation directory.
enum class StandIn {
    None,
    Good, // writes the pid file with its own id, then ends
    ExitsAtOnce, // ends without writing it
    NotExecutable,
};

// Each stand-in that runs appends its role ("current", "old") to ran.log.
void writeStandIn(const TempRoot &root, const QString &name, StandIn kind);
QString standInsRan(const TempRoot &root);
bool present(const QString &path);

struct TollwickRun
{
    enum Outcome { Exited, RecoveryShell, Hung } outcome = Hung;
    int exitCode = -1;
    QByteArray log;
};

// Runs the real Tollwick on root (offscreen). It either ends, or reaches the
// recovery shell, which is then ended.
TollwickRun runTollwick(const TempRoot &root, const QProcessEnvironment &extra = {});

#endif // LAUNCHERRIG_H
