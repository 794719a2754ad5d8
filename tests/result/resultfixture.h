#ifndef RESULTFIXTURE_H
#define RESULTFIXTURE_H

#include "data/projectinfo.h"
#include "data/testres.h"

#include <QMap>
#include <QString>
#include <QVector>

struct TestDB;

// A panel and its run written as "name:C:rangeLow:rangeHigh[:k]" items,
// comma-separated; every item measured (one absorbance point), factor 1
// unless given.
namespace ResultFixture {

ProjectInfo project(const QString &items, const QString &name = QStringLiteral("Test"));
QMap<QString, TestRes> run(const QString &items);
// "name=value" per entry, values in Qt's shortest form.
QString values(const QVector<TestDB> &list);

} // namespace ResultFixture

#endif // RESULTFIXTURE_H
