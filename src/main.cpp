/*
 * Prepares the platform root, the plugin path and UTF-8 as the locale codec, then builds the
 * application. It runs the start-up sequence, which may end the program early with its own code,
 * and otherwise finishes with the event loop's result.
 */
#include "platform/platformroot.h"
#include "startupsequence.h"

#include <QApplication>
#include <QDebug>
#include <QTextCodec>
#include <QTextStream>

int main(int argc, char **argv)
{
    QString error;
    if (!Platform::initRoot(&error)) {
        QTextStream(stderr) << "VantorialK7: " << error << '\n';
        return 1;
    }
    QCoreApplication::addLibraryPath(QStringLiteral("./plugins"));
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
    QApplication app(argc, argv);
    if (!checkOnly())
        return 2;
    quitOnSignal(&app);

    StartupSequence startup;
    const int early = startup.run();
    // A non-negative value from run() is an exit code; start-up stopped before the event loop.
    if (early >= 0)
        return early;
    // A termination during the start-up ended the dialog it came in, not the program.
    return startup.finish(terminationRequested() ? 0 : app.exec());
}
