#include "platform/platformroot.h"
#include "startupsequence.h"

#include <QApplication>
#include <QDebug>
#include <QSocketNotifier>
#include <QTextCodec>
#include <QTextStream>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int quitPipe[2] = {-1, -1};

void onTerminate(int)
{
    const char byte = 1;
    ssize_t written = ::write(quitPipe[1], &byte, 1);
    Q_UNUSED(written)
}

// SIGTERM and SIGINT end the event loop like a normal exit, so that the
// program's own clean-up runs (the service scripts and tests stop it this way).
void quitOnSignal(QCoreApplication *app)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, quitPipe) != 0)
        return;
    auto *notifier = new QSocketNotifier(quitPipe[0], QSocketNotifier::Read, app);
    QObject::connect(notifier, &QSocketNotifier::activated, app, [] {
        char byte;
        ssize_t got = ::read(quitPipe[0], &byte, 1);
        Q_UNUSED(got)
        qDebug("termination requested");
        QCoreApplication::exit(0);
    });
    struct sigaction action = {};
    action.sa_handler = onTerminate;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}
} // namespace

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
    if (early >= 0)
        return early;
    return startup.finish(app.exec());
}
