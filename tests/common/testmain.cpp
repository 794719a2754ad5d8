#include "testmain.h"

#include "platform/platformroot.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QHash>
#include <QMetaMethod>
#include <QTemporaryDir>
#include <QThread>
#include <QVector>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <utility>

namespace {
struct Entry
{
    const char *name;
    std::function<QObject *()> make;
};

QVector<Entry> &entries()
{
    static QVector<Entry> list;
    return list;
}

QHash<QString, std::function<int(const QStringList &)>> &children()
{
    static QHash<QString, std::function<int(const QStringList &)>> map;
    return map;
}

// Device paths asked for while no root was set: on a host that would have been
// the host's own file. The request is refused; the test that made it fails.
std::mutex g_noRootMutex;
QStringList g_noRootRequests;

void noteNoRootRequest(const QString &devicePath)
{
    QString who = QStringLiteral("another thread");
    if (QCoreApplication::instance() && QThread::currentThread() == qApp->thread()) {
        const char *fn = QTest::currentTestFunction();
        who = fn ? QString::fromLatin1(fn) : QStringLiteral("outside a test function");
    }
    std::lock_guard<std::mutex> lock(g_noRootMutex);
    if (g_noRootRequests.size() < 50)
        g_noRootRequests << QStringLiteral("%1 (%2)").arg(devicePath, who);
}

// Fails (returns 1) when device paths were asked for with no root since the last call.
int reportNoRootRequests(const char *when)
{
    QStringList requests;
    {
        std::lock_guard<std::mutex> lock(g_noRootMutex);
        requests.swap(g_noRootRequests);
    }
    if (requests.isEmpty())
        return 0;
    std::fprintf(stderr, "FAIL! %s asked for device paths with no root set:\n", when);
    for (const QString &r : qAsConst(requests))
        std::fprintf(stderr, "    %s\n", qPrintable(r));
    return 1;
}

// Files written relative to the working directory while no root was set (the
// run works in an empty folder of its own, so they show up there).
int reportStrayFiles(const QString &dir, const char *when)
{
    QStringList files;
    QDirIterator it(dir, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(dir).relativeFilePath(it.next());
    if (files.isEmpty())
        return 0;
    std::fprintf(stderr, "FAIL! %s wrote into the working directory with no root set: %s\n", when,
                 qPrintable(files.join(QLatin1String(", "))));
    for (const QFileInfo &fi :
         QDir(dir).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (fi.isDir())
            QDir(fi.filePath()).removeRecursively();
        else
            QFile::remove(fi.filePath());
    }
    return 1;
}
} // namespace

namespace {
// The test functions of a test object: its private slots without arguments,
// but for the set-up and clean-up ones and the data functions.
QStringList testFunctions(const QObject *test)
{
    static const QStringList fixtures = {"initTestCase", "cleanupTestCase", "init", "cleanup"};
    QStringList out;
    const QMetaObject *meta = test->metaObject();
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod m = meta->method(i);
        const QString name = QString::fromLatin1(m.name());
        if (m.methodType() == QMetaMethod::Slot && m.access() == QMetaMethod::Private
            && m.parameterCount() == 0 && !fixtures.contains(name)
            && !name.endsWith(QLatin1String("_data")))
            out << name;
    }
    return out;
}
} // namespace

int TestRegistry::add(const char *name, std::function<QObject *()> make)
{
    entries().append({name, std::move(make)});
    return entries().size();
}

int TestRegistry::addChild(const char *name, std::function<int(const QStringList &)> run)
{
    children().insert(QString::fromLatin1(name), std::move(run));
    return children().size();
}

// Usage: tst_<folder> [ClassName] [QtTest arguments...]
//        tst_<folder> --except=Class::function,... [QtTest arguments...]
//        tst_<folder> --child <name> [arguments...]
// --except runs everything but the named functions: ctest runs a long
// program's slow functions as entries of their own, side by side, and the
// rest in one more entry that needs no list of what is left.
int main(int argc, char **argv)
{
    if (argc > 2 && qstrcmp(argv[1], "--child") == 0) {
        QCoreApplication app(argc, argv);
        const QStringList args = app.arguments().mid(3);
        const auto child = children().constFind(QString::fromLocal8Bit(argv[2]));
        return child == children().constEnd() ? 2 : child.value()(args);
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = app.arguments();
    QString only;
    if (args.size() > 1 && !args.at(1).startsWith(QLatin1Char('-'))) {
        only = args.at(1);
        args.removeAt(1);
    }
    QStringList except;
    for (int i = 1; i < args.size();) {
        if (args.at(i).startsWith(QLatin1String("--except="))) {
            except << args.takeAt(i).mid(9).split(QLatin1Char(','), Qt::SkipEmptyParts);
            continue;
        }
        ++i;
    }
    // QtTest's "-o file[,format]" keeps naming a file where the run was started.
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args.at(i) == QLatin1String("-o") && !args.at(i + 1).startsWith(QLatin1Char('-')))
            args[i + 1] = QDir::current().absoluteFilePath(args.at(i + 1));
    }
    Platform::setNoRootHandler(noteNoRootRequest);
    QTemporaryDir noRootCwd(QDir::tempPath() + QStringLiteral("/vk7-noroot-XXXXXX"));
    if (!noRootCwd.isValid() || !QDir::setCurrent(noRootCwd.path())) {
        std::fprintf(stderr, "cannot make the run's working directory\n");
        return 1;
    }
    int failed = reportNoRootRequests("the start-up");
    for (const Entry &e : entries()) {
        if (!only.isEmpty() && !only.split(QLatin1Char(',')).contains(QLatin1String(e.name)))
            continue;
        QObject *test = e.make();
        QStringList run = args;
        const QString prefix = QLatin1String(e.name) + QLatin1String("::");
        if (std::any_of(except.cbegin(), except.cend(),
                        [&](const QString &x) { return x.startsWith(prefix); })) {
            QStringList functions;
            for (const QString &f : testFunctions(test)) {
                if (!except.contains(prefix + f))
                    functions << f;
            }
            if (functions.isEmpty()) {
                delete test;
                continue;
            }
            run << functions;
        }
        failed += QTest::qExec(test, run);
        delete test;
        failed += reportNoRootRequests(e.name);
        failed += reportStrayFiles(noRootCwd.path(), e.name);
    }
    // Threads still running after their test's root was torn down show up here.
    QCoreApplication::processEvents();
    failed += reportNoRootRequests("the end of the run");
    failed += reportStrayFiles(noRootCwd.path(), "the end of the run");
    return failed == 0 ? 0 : 1;
}
