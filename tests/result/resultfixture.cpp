/*
 * Turns compact item strings into the panel and run structures that result tests feed to the
 * logic, and formats stored entries back into "name=value" text. project and run parse the same
 * string, so one string describes both the tests and their measured values.
 */
#include "resultfixture.h"

#include "data/analyzeresult.h"

#include <QStringList>

namespace {

QList<QStringList> parse(const QString &items)
{
    QList<QStringList> out;
    // SkipEmptyParts drops empty items, so a trailing or doubled comma adds nothing; each item
    // splits on ':' into its fields.
    for (const QString &item : items.split(QLatin1Char(','), Qt::SkipEmptyParts))
        out.append(item.split(QLatin1Char(':')));
    return out;
}

} // namespace

namespace ResultFixture {

ProjectInfo project(const QString &items, const QString &name)
{
    ProjectInfo p;
    p.name = name;
    for (const QStringList &f : parse(items)) {
        TestInfo t;
        t.setName(f.at(0));
        // Fields 2 and 3 give the limits, defaulting to 0 and 1000; field 1, the value, is used
        // only by run().
        t.setLlimit(f.value(2, QStringLiteral("0")).toDouble());
        t.setUlimit(f.value(3, QStringLiteral("1000")).toDouble());
        p.tests.append(t);
    }
    return p;
}

QMap<QString, TestRes> run(const QString &items)
{
    QMap<QString, TestRes> m;
    for (const QStringList &f : parse(items)) {
        TestRes r;
        // A missing value field reads as 0; the factor k is field 4 and defaults to 1. A repeated
        // name overwrites the earlier entry in the map.
        r.C = f.value(1).toDouble();
        r.k = f.value(4, QStringLiteral("1")).toDouble();
        r.absSeries = {0.1};
        m.insert(f.at(0), r);
    }
    return m;
}

QString values(const QVector<TestDB> &list)
{
    QStringList out;
    for (const TestDB &e : list)
        out.append(e.name + QLatin1Char('=') + QString::number(e.value));
    return out.join(QLatin1Char(','));
}

} // namespace ResultFixture
