#ifndef DBFIXTURE_H
#define DBFIXTURE_H

#include "data/analyzeresult.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantList>

// Reads and writes database.db3 behind the interface's back, through a
// connection of its own that is gone when the call returns.
namespace DbFixture {

QList<QVariantList> rows(const QString &sql, const QVariantList &values = QVariantList());
bool exec(const QString &sql, const QVariantList &values = QVariantList());
int count(const QString &table);
QStringList columns(const QString &table);
// Every table's definition and rows as text, to compare two states of the file.
QString dump();
// The next start on the same file.
bool restart();

AnalyzeResult check(int panelId, const QString &lot, int index, const QDateTime &at);
// A QC run of one control lot: one result per item, 10 for the first, then 11, ...
AnalyzeResult qcRun(const QString &lot, const QDateTime &at, const QStringList &items,
                    const QString &type = QStringLiteral("3"));
// The sync commands run (a store's commit flushes the files it wrote itself
// instead of the whole machine's).
int syncCommands();

} // namespace DbFixture

#endif // DBFIXTURE_H
