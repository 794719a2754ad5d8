/*
 * Fuzzes project-file loading. The input is written as a file and loaded into a ProjectInfo. When
 * it loads, the harness checks the item count, names, holes 1 to 29 and finite limits and factors.
 * It then saves the project, reloads it into a second object and compares the name, the mix and
 * each item's save string. Last, it saves again and compares the bytes of both saves.
 */
#include "fuzztarget.h"

#include "data/projectinfo.h"

#include <QFile>

#include <cmath>

using FuzzTarget::fail;

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened reads as empty.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool finite(const QString &number)
{
    bool ok = false;
    const double v = number.toDouble(&ok);
    // Parsing must succeed and the value must be neither infinite nor NaN.
    return ok && std::isfinite(v);
}

} // namespace

// A project file as the console or a USB disk brings it. One that loads has
// whole items, finite limits, no more items than the panel has holes, and
// saves to a file that loads to itself.
VK7_FUZZ_TARGET(projectfile)
{
    QString path = FuzzTarget::writeFile(QStringLiteral("fuzz.pob"), data);
    ProjectInfo first;
    if (!first.loadFile(path))
        return;
    if (first.tests.size() > ProjectInfo::kMaxItems)
        fail("more items than the panel's holes were taken");
    for (const TestInfo &item : qAsConst(first.tests)) {
        if (item.Name().trimmed().isEmpty())
            fail("a nameless item was taken");
        // Hole text that is not a number converts to 0 and so fails the lower bound.
        if (item.Hole().toInt() < 1 || item.Hole().toInt() > 29)
            fail("an item outside the panel's holes was taken");
        if (!finite(item.Llimit()) || !finite(item.Ulimit()) || !finite(item.FAC_K())
            || !finite(item.FAC_B()))
            fail("a limit or factor that is not a finite number was taken");
    }
    // The file is created empty so that writeFile returns a path for saveFile to fill.
    const QString saved = FuzzTarget::writeFile(QStringLiteral("fuzz-saved.pob"), QByteArray());
    if (!first.saveFile(saved))
        fail("a project that loaded does not save");
    ProjectInfo second;
    QString again = saved;
    if (!second.loadFile(again))
        fail("a project that loaded saves to a file that does not load");
    if (second.name != first.name || second.mix != first.mix
        || second.tests.size() != first.tests.size())
        fail("a saved project reloads as another");
    for (int i = 0; i < first.tests.size(); ++i) {
        if (second.tests.at(i).getSaveStr() != first.tests.at(i).getSaveStr())
            fail("a saved item reloads as another");
    }
    const QString resaved = FuzzTarget::writeFile(QStringLiteral("fuzz-resaved.pob"), QByteArray());
    // Equal bytes show that a save is stable once it has been through a reload.
    if (!second.saveFile(resaved) || readAll(resaved) != readAll(saved))
        fail("a reloaded project saves to other bytes");
}
