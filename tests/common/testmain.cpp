#include "testmain.h"

#include <QApplication>
#include <QVector>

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
} // namespace

int TestRegistry::add(const char *name, std::function<QObject *()> make)
{
    entries().append({name, std::move(make)});
    return entries().size();
}

// Usage: tst_<folder> [ClassName] [QtTest arguments...]
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = app.arguments();
    QString only;
    if (args.size() > 1 && !args.at(1).startsWith(QLatin1Char('-'))) {
        only = args.at(1);
        args.removeAt(1);
    }
    int failed = 0;
    for (const Entry &e : entries()) {
        if (!only.isEmpty() && only != QLatin1String(e.name))
            continue;
        QObject *test = e.make();
        failed += QTest::qExec(test, args);
        delete test;
    }
    return failed == 0 ? 0 : 1;
}
