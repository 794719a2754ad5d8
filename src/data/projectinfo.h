#ifndef PROJECTINFO_H
#define PROJECTINFO_H

#include "testinfo.h"

#include <QString>
#include <QVector>

// One panel project: its name, the mix script chosen for this panel and its test items.
// Loaded from a built-in project file (":/VORIKA_Project/<name>[_wholeblood].pob").
class ProjectInfo
{
public:
    static constexpr int kNoPanel = -1;
    // One measuring hole per item, holes 1..29.
    static constexpr int kMaxItems = 29;

    int panelid = kNoPanel; // set by the panel-scan step, never by the file
    QString name;
    QString mix;
    QVector<TestInfo> tests;

    ProjectInfo() = default;

    void setName(const QString &projectName) { name = projectName; }
    void setMix(QString &script) { mix = script; }
    void setTests(QVector<TestInfo> &items) { tests = items; }
    void clear();
    QVector<TestInfo> Tests() const { return tests; }

    bool loadFile(QString &path);
    bool saveFile(QString path) const;

    // The section of a "$$" line that the panel code's mix selector picks.
    static QString chooseMix(const QString &sections, int selector);
    // Which of the "*"-separated sections chooseMix takes (0 for a single one).
    static int mixSection(const QString &sections, int selector);
};

#endif // PROJECTINFO_H
