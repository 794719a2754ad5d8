#ifndef FUZZTARGET_H
#define FUZZTARGET_H

#include <QByteArray>
#include <QMap>
#include <QString>

// A harness feeds arbitrary bytes to one parser of outside input. Each
// harness registers itself; the replay program runs every harness over its
// corpus, a fuzzing build makes one program per harness.
namespace FuzzTarget {

using Run = void (*)(const QByteArray &data);

int add(const char *name, Run run);
const QMap<QString, Run> &all();

// Once per process: an instrument root of its own, the working directory in
// its installation directory, quiet logs and a fast clock.
void setUp();

// Writes data to a file of that name in the working directory; its path.
QString writeFile(const QString &name, const QByteArray &data);

// The oracles' own reading of the update server's forms, kept apart from the
// program's: a version of dotted decimal numbers, a digest of 32 hex digits.
bool isDottedNumbers(const QString &text);
bool isHexDigest(const QString &text);

// Ends the run on a broken promise of the parser under test.
[[noreturn]] void fail(const char *what);

} // namespace FuzzTarget

#define VK7_FUZZ_TARGET(name)                                                                      \
    static void fuzz_##name(const QByteArray &data);                                               \
    static const int fuzz_registered_##name = FuzzTarget::add(#name, fuzz_##name);                 \
    static void fuzz_##name(const QByteArray &data)

#endif // FUZZTARGET_H
