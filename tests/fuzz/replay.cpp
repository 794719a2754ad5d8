/*
 * Runs each registered harness over every file in the corpus subfolder of the same name, in name
 * order. Names given after the folder limit the run to those harnesses. It prints PASS with the
 * input count for each harness. A missing folder, an empty folder or an unreadable file counts as
 * a failure, and the exit status becomes 1.
 */
#include "fuzztarget.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

// Replays every harness's corpus: tst_fuzzreplay <corpus folder> [harness...].
// A crash or sanitizer report ends the program; a harness without a corpus fails it.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: %s <corpus folder> [harness...]\n", argv[0]);
        return 2;
    }
    const QDir corpus(QDir::current().absoluteFilePath(args.at(1))); // before the root's cwd
    FuzzTarget::setUp();
    const QStringList only = args.mid(2);
    int failed = 0;
    for (auto it = FuzzTarget::all().cbegin(); it != FuzzTarget::all().cend(); ++it) {
        if (!only.isEmpty() && !only.contains(it.key()))
            continue;
        const QDir dir(corpus.filePath(it.key()));
        const QStringList files = dir.entryList(QDir::Files, QDir::Name);
        // A folder that does not exist also lists no files, so it lands here as well.
        if (files.isEmpty()) {
            std::fprintf(stderr, "FAIL %s: no corpus in %s\n", qPrintable(it.key()),
                         qPrintable(dir.path()));
            ++failed;
            continue;
        }
        for (const QString &name : files) {
            QFile f(dir.filePath(name));
            if (!f.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "FAIL %s: cannot read %s\n", qPrintable(it.key()),
                             qPrintable(name));
                ++failed;
                continue;
            }
            it.value()(f.readAll());
        }
        // PASS is still printed when some files here could not be read, though those failures keep
        // the exit status at 1.
        std::printf("PASS %s: %d inputs\n", qPrintable(it.key()), int(files.size()));
        std::fflush(stdout);
    }
    return failed == 0 ? 0 : 1;
}
