/*
 * Reads and writes a panel project file made of lines: '#' plus the name, '$$' plus the mix script
 * sections, and one '&' line per test item. loadFile checks the whole file before it touches the
 * project. It then fills the items, and when the panel code is decoded it overlays each item with
 * the hole, method and wavelengths of the code's record at the same position. saveFile writes the
 * same three kinds of line back in that order.
 */
#include "projectinfo.h"

#include "globalvariable.h"
#include "panelcatalog.h"
#include "vorikacode.h"

#include <QDebug>
#include <QStringList>

#include "settings/cfgfile.h"

namespace {
const QString kWholeBlood = QStringLiteral("_wholeblood");
}

void ProjectInfo::clear()
{
    name.clear();
    mix.clear();
    tests.clear();
}

// Sections are counted from the '*' separators. "a*b*c" has 3, so selector 1 gives 1 and selector
// 2 gives 2. With "a*b", selector 2 falls back to 0, as does any other selector.
int ProjectInfo::mixSection(const QString &sections, int selector)
{
    const int count = sections.count(QLatin1Char('*')) + 1;
    if (count == 1)
        return 0;
    if (selector == 1)
        return 1;
    if (selector == 2 && count >= 3)
        return 2;
    return 0;
}

QString ProjectInfo::chooseMix(const QString &sections, int selector)
{
    if (!sections.contains(QLatin1Char('*')))
        return sections;
    // KeepEmptyParts keeps the split indices in step with the '*' count, so "a**c" with selector 1
    // gives the empty section.
    return sections.split(QLatin1Char('*'), Qt::KeepEmptyParts).at(mixSection(sections, selector));
}

bool ProjectInfo::loadFile(QString &path)
{
    PanelCatalog::initResources();
    QStringList lines;
    // A file of fewer than three lines is refused before its first line is read as the name.
    if (CfgFile::Load(lines, path, false) != 1 || lines.size() < 3)
        return false;
    // Drops the first character, the '#' that saveFile writes.
    QString projectName = lines.first().mid(1);
    if (projectName.isEmpty())
        return false;
    // Removes every occurrence, so "ABC_wholeblood" becomes "ABC".
    projectName.remove(kWholeBlood);
    // A name the saved file would not give back ("X_wholeblood" leaves nothing,
    // "A_whole_wholebloodblood" leaves a suffix) is refused, the project unchanged.
    if (projectName.isEmpty() || projectName.contains(kWholeBlood)) {
        qWarning() << "project file refused, its name does not survive a save:" << path;
        return false;
    }
    // Every item line must read whole, and no more items than the panel has
    // measuring holes; else the file is refused, the project unchanged.
    int items = 0;
    for (const QString &line : qAsConst(lines)) {
        if (!line.startsWith(QLatin1Char('&')))
            continue;
        QString why;
        if (!TestInfo::readsWhole(line.mid(1), &why)) {
            qWarning() << "project file refused," << why << ":" << path << line.left(200);
            return false;
        }
        // The count is raised before the comparison, so the 30th item line refuses the file.
        if (++items > kMaxItems) {
            qWarning() << "project file refused, more than" << kMaxItems << "items:" << path;
            return false;
        }
    }

    // Only from here on is the project changed; panelid is left as it was.
    name = projectName;
    tests.clear();
    // One snapshot of the panel code serves the whole load.
    const PanelCodeFields code = VorikaCode::Instance()->snapshot();
    const int selector = GlobalVariable::spanellotindex.mixtype;
    int taken = 0;
    for (const QString &line : qAsConst(lines)) {
        if (line.startsWith(QLatin1Char('&'))) {
            QString fields = line.mid(1);
            TestInfo item(fields);
            if (!code.decoded) {
                tests.append(item);
                continue;
            }
            // The panel code lays out the first items, record i for item i,
            // and limits the items to the records it carries.
            if (taken >= code.corrections.size())
                continue;
            const CorrectInfo &c = code.corrections.at(taken++);
            item.setHole(static_cast<unsigned char>(c.hole));
            item.setContHole(static_cast<unsigned char>(c.contHole));
            item.setMethod(static_cast<unsigned char>(c.method));
            item.setWl1(static_cast<unsigned char>(c.wl1));
            item.setWl2(static_cast<unsigned char>(c.wl2));
            tests.append(item);
        } else if (line.startsWith(QLatin1String("$$"))) {
            // A later "$$" line replaces an earlier one; with none, the previous mix stays.
            mix = chooseMix(line.mid(2), selector);
        }
    }
    // With no items, whether the file has none or the panel code's records cover none, name, mix
    // and items are all emptied before the refusal.
    if (tests.isEmpty()) {
        clear();
        return false;
    }
    return true;
}

bool ProjectInfo::saveFile(QString path) const
{
    QStringList lines;
    // The name line gets back the '#' that loadFile drops. CfgFile::Save returning 1 means
    // success, as CfgFile::Load does above.
    lines << QLatin1Char('#') + name << QLatin1String("$$") + mix;
    for (const TestInfo &item : tests)
        lines << QLatin1Char('&') + item.getSaveStr();
    return CfgFile::Save(lines, path, false) == 1;
}
