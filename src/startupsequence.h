#ifndef STARTUPSEQUENCE_H
#define STARTUPSEQUENCE_H

#include "termination.h"

#include <QPointer>
#include <QString>

#include <memory>

class MainWindow;
namespace StoreCheck {
struct Result;
}
class ProgressBarSplashScreen;

class QCoreApplication;

// True when this process is the only running instance; it then keeps the
// local server that answers the next one.
bool checkOnly();

// SIGTERM and SIGINT end the program through its normal exit path, from the
// event loop and from any dialog open during the start-up.
void quitOnSignal(QCoreApplication *app);

// The power-on road from the root password to the shown main window, and what
// the event loop's result turns into. Runs in the GUI thread.
class StartupSequence
{
public:
    StartupSequence();
    ~StartupSequence();

    // The exit code when the start-up ends the program, else -1 with the main
    // window shown.
    int run();
    // After the event loop: restart, reboot or plain exit; returns the exit code.
    int finish(int loopResult);

    // Housekeeping in the installation directory (the current directory).
    static void installLauncher();
    // Puts a lone previous copy (the file's "_old" name) back in place;
    // returns the previous copy's path.
    static QString rollBackUpdate(const QString &file);
    // The previous program goes once this one showed its main window.
    static void removePreviousProgram();

private:
    void setRootPassword();
    void phase(int value);
    int selfCheck();
    int opticalChecks();
    void startServices();
    void startLinks();
    bool logIn();
    void startLisLink();
    void startCloudLink();
    void showMainWindow();
    void showStoreNotices(const StoreCheck::Result &stores);

    QPointer<ProgressBarSplashScreen> m_splash;
    std::unique_ptr<MainWindow> m_mainWindow;
    bool m_launcherWatches = false;
};

#endif // STARTUPSEQUENCE_H
