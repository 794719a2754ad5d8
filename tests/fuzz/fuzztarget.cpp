/*
 * Keeps a name-to-function registry that each harness fills through its static registration before
 * main, and prepares the process once: a temporary instrument root named by VK7_ROOT, the
 * installation directory as working directory, a scaled-down clock and silenced logs unless
 * VK7_FUZZ_LOG is set. The oracles' helpers write inputs to files and check text forms, and fail
 * aborts so the fuzzer records a crash.
 */
#include "fuzztarget.h"

#include "platform/clock.h"
#include "platform/platformroot.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace FuzzTarget {

namespace {
// A function-local static is built on first use, so registrations running from other files' static
// initializers never find it unbuilt.
QMap<QString, Run> &registry()
{
    static QMap<QString, Run> map;
    return map;
}

void quiet(QtMsgType, const QMessageLogContext &, const QString &) { }
} // namespace

int add(const char *name, Run run)
{
    registry().insert(QString::fromLatin1(name), run);
    // A duplicate name replaces the earlier entry and leaves the size unchanged.
    return registry().size();
}

const QMap<QString, Run> &all()
{
    return registry();
}

void setUp()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    // Removed when the program ends by itself; a crash leaves it for a look.
    static QTemporaryDir root(QDir::tempPath() + QStringLiteral("/vk7fuzz-XXXXXX"));
    qputenv("VK7_ROOT", root.path().toUtf8());
    QString error;
    // Any failed step aborts.
    if (!root.isValid() || !Platform::initRoot(&error) || !QDir::setCurrent(Platform::appDir())) {
        std::fprintf(stderr, "fuzz: no instrument root: %s\n", qPrintable(error));
        std::abort();
    }
    Clock::setTimeScale(0.0001); // a parser that waits for the instrument must not slow the run
    if (qEnvironmentVariableIsEmpty("VK7_FUZZ_LOG"))
        qInstallMessageHandler(quiet);
}

QString writeFile(const QString &name, const QByteArray &data)
{
    const QString path = QDir::current().absoluteFilePath(name);
    QFile f(path);
    // A failed open writes nothing but still returns the path.
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(data);
    return path;
}

bool isDottedNumbers(const QString &text)
{
    if (text.isEmpty())
        return false;
    // "1.2" passes; "1..2", ".1" and "1." each contain an empty part and fail.
    for (const QString &part : text.split(QLatin1Char('.'))) {
        if (part.isEmpty())
            return false;
        for (const QChar c : part) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        }
    }
    return true;
}

bool isHexDigest(const QString &text)
{
    if (text.size() != 32)
        return false;
    for (const QChar c : text) {
        if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            && !(c >= QLatin1Char('a') && c <= QLatin1Char('f'))
            && !(c >= QLatin1Char('A') && c <= QLatin1Char('F')))
            return false;
    }
    return true;
}

void fail(const char *what)
{
    std::fprintf(stderr, "fuzz oracle: %s\n", what);
    std::abort();
}

} // namespace FuzzTarget
