/*
 * Runs the simulated instrument. It reads the root directory, the optional time scale and the
 * scenario file from the command line, then builds the instrument from every sim model and starts
 * it in the Qt event loop. SIGTERM and SIGINT are turned into a byte on a socket pair, and a
 * notifier on the other end runs the same shutdown as the instrument's own stop request. The
 * signal pipe is set up before the instrument starts, so a stop signal can never arrive with no
 * handler.
 */
#include "platform/clock.h"
#include "platform/platformroot.h"
#include "siminstrument.h"
#include "simmodels.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTextStream>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// Socket pair ends: the signal handler writes to [1], and the notifier in main watches [0].
int g_signalPipe[2] = {-1, -1};

void onStopSignal(int)
{
    const char c = 1;
    // The byte's value is not used; only its arrival wakes the notifier. The socket is
    // non-blocking, so a full buffer cannot stall the handler.
    const ssize_t n = ::write(g_signalPipe[1], &c, 1); // async-signal-safe
    Q_UNUSED(n)
}

bool catchStopSignals()
{
    // SOCK_NONBLOCK keeps the handler's write from ever blocking. SOCK_CLOEXEC keeps both ends out
    // of any child the process starts.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_signalPipe) != 0)
        return false;
    struct sigaction sa = {};
    sa.sa_handler = onStopSignal;
    sigemptyset(&sa.sa_mask);
    // SA_RESTART resumes system calls the signal interrupts instead of failing them with EINTR.
    sa.sa_flags = SA_RESTART;
    return sigaction(SIGTERM, &sa, nullptr) == 0 && sigaction(SIGINT, &sa, nullptr) == 0;
}

int fail(const QString &message)
{
    QTextStream(stderr) << "k7sim: " << message << '\n';
    return 1;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("k7sim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The simulated instrument."));
    parser.addHelpOption();
    const QCommandLineOption rootOption(QStringLiteral("root"),
                                        QStringLiteral("The instrument's root directory."),
                                        QStringLiteral("dir"));
    const QCommandLineOption scenarioOption(QStringLiteral("scenario"),
                                            QStringLiteral("Scenario JSON file."),
                                            QStringLiteral("file"));
    const QCommandLineOption scaleOption(QStringLiteral("time-scale"),
                                         QStringLiteral("Real ms per instrument ms "
                                                        "(default VK7_TIME_SCALE, else 1)."),
                                         QStringLiteral("scale"));
    parser.addOptions({rootOption, scenarioOption, scaleOption});
    parser.process(app);

    const QString root = parser.value(rootOption);
    if (root.isEmpty())
        return fail(QStringLiteral("--root is required"));
    Platform::setRootDir(root);
    // An empty root after setting it means the root was refused, as the message gives for the
    // host's own /.
    if (Platform::rootDir().isEmpty())
        return fail(QStringLiteral("the root must not be the host's own /"));
    if (parser.isSet(scaleOption)) {
        bool ok = false;
        const double scale = parser.value(scaleOption).toDouble(&ok);
        // Text that is not a number, as well as 0 or a negative value, is refused. For example,
        // "0.5" passes and gives half a real millisecond per instrument millisecond.
        if (!ok || scale <= 0)
            return fail(QStringLiteral("--time-scale needs a number above 0"));
        Clock::setTimeScale(scale);
    }

    QJsonObject scenario;
    QString error;
    // Without --scenario the scenario stays an empty object, and each model gets an empty section.
    if (parser.isSet(scenarioOption)
        && !SimInstrument::loadScenario(parser.value(scenarioOption), &scenario, &error))
        return fail(error);

    if (!catchStopSignals())
        return fail(QStringLiteral("cannot catch SIGTERM/SIGINT"));
    SimInstrument instrument(createSimModels());
    // Both stop paths, the signal and the instrument's stopRequested, stop the models before the
    // event loop quits.
    auto shutDown = [&instrument] {
        instrument.stop();
        QCoreApplication::quit();
    };
    QSocketNotifier signalNotifier(g_signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&signalNotifier, &QSocketNotifier::activated, &app, shutDown);
    QObject::connect(&instrument, &SimInstrument::stopRequested, &app, shutDown);

    // A model that fails to start ends the process with its error before the event loop runs.
    if (!instrument.start(scenario, &error))
        return fail(error);
    return app.exec();
}
