/*
 * Tests StoredNumber's two readers of a QVariant: finite, for any finite double, and whole, for an
 * integer within given inclusive bounds. Each returns whether it took the value and writes through
 * the out pointer only then. Both tests seed that pointer with -7 to show that a refusal leaves it
 * alone.
 */
#include "settings/storednumber.h"
#include "testmain.h"

#include <QStringList>

#include <cmath>

// The one reader of a number a file or a peer hands over: what it takes is
// what every start, save, download, edit and put takes.
class tst_StoredNumber : public QObject
{
    Q_OBJECT

private slots:
    void finiteOrNothing_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<double>("value");
        QTest::newRow("number") << QVariant(1.5) << true << 1.5;
        QTest::newRow("whole number") << QVariant(-3) << true << -3.0;
        // Surrounding spaces are trimmed, so " 2.5e3 " reads as 2500.
        QTest::newRow("text, spaced") << QVariant(" 2.5e3 ") << true << 2500.0;
        QTest::newRow("nan") << QVariant("nan") << false << 0.0;
        QTest::newRow("inf") << QVariant("-inf") << false << 0.0;
        // Text past the double range, such as 1e400, reads as infinity and is refused like inf
        // itself.
        QTest::newRow("read as infinite") << QVariant("1e400") << false << 0.0;
        QTest::newRow("read as minus infinite") << QVariant("-1e400") << false << 0.0;
        QTest::newRow("NaN number") << QVariant(std::nan("")) << false << 0.0;
        QTest::newRow("no number") << QVariant("abc") << false << 0.0;
        QTest::newRow("empty") << QVariant("") << false << 0.0;
        QTest::newRow("no value") << QVariant() << false << 0.0;
        // A boolean is refused even though QVariant would convert true to 1; a list is refused as
        // well.
        QTest::newRow("truth") << QVariant(true) << false << 0.0;
        QTest::newRow("list") << QVariant(QStringList {"1", "2"}) << false << 0.0;
    }
    void finiteOrNothing()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, taken);
        QFETCH(double, value);
        double read = -7;
        QCOMPARE(StoredNumber::finite(stored, &read), taken);
        QCOMPARE(read, taken ? value : -7.0); // nothing leaves the caller's value alone
    }

    void wholeWithinBounds_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("taken");
        // Bounds 0 and 255 are inclusive, while 256 and -1 fall outside them.
        QTest::newRow("low bound") << QVariant("0") << true;
        QTest::newRow("high bound, spaced") << QVariant(" 255 ") << true;
        QTest::newRow("signed") << QVariant("+7") << true;
        QTest::newRow("number") << QVariant(12) << true;
        QTest::newRow("above") << QVariant("256") << false;
        QTest::newRow("below") << QVariant("-1") << false;
        QTest::newRow("fraction") << QVariant("1.5") << false;
        // Only plain decimal integers count. A fraction and a hex prefix are refused, and so are
        // twenty nines, beyond the qint64 maximum of about 9.2e18, rather than being wrapped.
        QTest::newRow("hex") << QVariant("0x10") << false;
        QTest::newRow("past 64 bits") << QVariant("99999999999999999999") << false;
        QTest::newRow("empty") << QVariant("") << false;
        QTest::newRow("list") << QVariant(QStringList {"1", "2"}) << false;
    }
    void wholeWithinBounds()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, taken);
        qint64 read = -7;
        QCOMPARE(StoredNumber::whole(stored, 0, 255, &read), taken);
        if (taken)
            QCOMPARE(read, stored.toString().trimmed().toLongLong());
        else
            QCOMPARE(read, qint64(-7));
    }
};

VK7_TEST(tst_StoredNumber)
#include "tst_storednumber.moc"
