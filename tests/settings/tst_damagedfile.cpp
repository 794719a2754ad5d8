#include "settings/damagedfile.h"
#include "temproot.h"
#include "testmain.h"

#include <QDir>

// The copies of a refused file are numbered in the order they were made: a
// new one goes after the highest, and a copy is dropped only when all 100
// names are taken.
namespace {

const QString kFile = QStringLiteral("Setting.ini");

QString copyName(int n)
{
    return n == 1 ? kFile + QStringLiteral(".damaged")
                  : kFile + QStringLiteral(".damaged.%1").arg(n);
}

// Every copy as "number: bytes", in the order of their numbers.
QStringList copies()
{
    QStringList held;
    for (int n = 1; n <= 100; ++n) {
        QFile copy(copyName(n));
        if (copy.open(QIODevice::ReadOnly))
            held << QStringLiteral("%1: %2").arg(n).arg(QString::fromLatin1(copy.readAll()));
    }
    return held;
}

QString copyOf(int n, int from)
{
    return QStringLiteral("%1: copy %2").arg(n).arg(from);
}

} // namespace

class tst_DamagedFile : public QObject
{
    Q_OBJECT

private slots:
    void newCopyTakesTheNameAfterTheHighest_data()
    {
        QTest::addColumn<QList<int>>("taken"); // each holding "copy <n>"
        QTest::addColumn<int>("name"); // the new copy's
        QTest::addColumn<QStringList>("after"); // the old copies afterwards
        QTest::newRow("none") << QList<int>() << 1 << QStringList();
        QTest::newRow("three") << QList<int> {1, 2, 3} << 4
                               << QStringList {copyOf(1, 1), copyOf(2, 2), copyOf(3, 3)};
        QTest::newRow("a gap") << QList<int> {1, 2, 5} << 6
                               << QStringList {copyOf(1, 1), copyOf(2, 2), copyOf(5, 5)};
        QTest::newRow("the first removed")
                << QList<int> {2, 3} << 4 << QStringList {copyOf(2, 2), copyOf(3, 3)};
        QList<int> below;
        QStringList belowKept;
        for (int n = 1; n <= 99; ++n) {
            below << n;
            belowKept << copyOf(n, n);
        }
        QTest::newRow("the last name left") << below << 100 << belowKept;
        // The last name taken with names free below it: the copies above the
        // highest free name move down one, and none is dropped.
        QTest::newRow("the last name taken, a gap")
                << QList<int> {1, 50, 100} << 100
                << QStringList {copyOf(1, 1), copyOf(50, 50), copyOf(99, 100)};
        QStringList full;
        for (int n = 2; n <= 100; ++n)
            full << copyOf(n - 1, n);
        QTest::newRow("all taken: the oldest makes room") << (below << 100) << 100 << full;
    }
    void newCopyTakesTheNameAfterTheHighest()
    {
        QFETCH(QList<int>, taken);
        QFETCH(int, name);
        QFETCH(QStringList, after);
        TempRoot root;
        QVERIFY(root.isValid());
        for (int n : taken)
            QVERIFY(root.writeFile(copyName(n), "copy " + QByteArray::number(n)));
        QVERIFY(root.writeFile(kFile, "refused"));

        QString kept;
        QVERIFY(DamagedFile::keepAside(kFile, &kept));
        QCOMPARE(kept, copyName(name));
        QCOMPARE(copies(), after << QStringLiteral("%1: refused").arg(name));
    }
};

VK7_TEST(tst_DamagedFile)
#include "tst_damagedfile.moc"
