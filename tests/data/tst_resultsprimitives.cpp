/*
 * Checks the numeric helpers behind analysis results against exact values. I2Absb::calc turns a
 * sample and a reference intensity into absorbance after subtracting per-channel dark levels.
 * StdDev::GetStdDev gives count, mean, sample deviation and coefficient of variation. StatDP::getK
 * and getR2 fit a line against the index of each value. The 4.0 expected in many cases is what
 * calc returns whenever an input cannot give a ratio.
 */
#include "data/statdp.h"
#include "data/i2absb.h"
#include "data/stddev.h"
#include "testmain.h"

#include <cmath>

class tst_ResultsPrimitives : public QObject
{
    Q_OBJECT

private slots:
    // Every row uses the dark levels {10, 20} and {30, 40}, and idxI and idxI0 pick one entry from
    // each list. The result is 4.0 when a count minus its dark level is not positive, when the
    // scale is 0, or when an index is past its list.
    void twoWavelengthAbsorbance_data()
    {
        QTest::addColumn<double>("I");
        QTest::addColumn<double>("I0");
        QTest::addColumn<double>("k");
        QTest::addColumn<int>("idxI");
        QTest::addColumn<int>("idxI0");
        QTest::addColumn<double>("expected");
        // Dark levels: channel 1 {10, 20}, channel 2 {30, 40}.
        QTest::newRow("(110-10)/(1040-40)") << 110.0 << 1040.0 << 1.0 << 0 << 1 << 1.0;
        // The scale divides the ratio: 100 / 1000 = 0.1, and 0.1 / 0.5 = 0.2, so the expected
        // value is -log10(0.2), about 0.70.
        QTest::newRow("scaled by 0.5") << 110.0 << 1040.0 << 0.5 << 0 << 1 << -std::log10(0.2);
        // (11 - 10) / (1040 - 40) = 0.001, which gives 3.0.
        QTest::newRow("one count above dark") << 11.0 << 1040.0 << 1.0 << 0 << 1 << 3.0;
        QTest::newRow("I at dark") << 10.0 << 1040.0 << 1.0 << 0 << 1 << 4.0;
        QTest::newRow("I0 at dark") << 110.0 << 40.0 << 1.0 << 0 << 1 << 4.0;
        QTest::newRow("scale 0") << 110.0 << 1040.0 << 0.0 << 0 << 1 << 4.0;
        QTest::newRow("index past the list") << 110.0 << 1040.0 << 1.0 << 2 << 1 << 4.0;
        QTest::newRow("index 255") << 110.0 << 1040.0 << 1.0 << 0 << 255 << 4.0;
    }
    void twoWavelengthAbsorbance()
    {
        QFETCH(double, I);
        QFETCH(double, I0);
        QFETCH(double, k);
        QFETCH(int, idxI);
        QFETCH(int, idxI0);
        QFETCH(double, expected);
        const double a = I2Absb::calc(I, I0, {10, 20}, {30, 40}, k, idxI, idxI0);
        QCOMPARE(a, expected);
    }

    void oneChannelAbsorbanceAndNotANumberScale()
    {
        // (200 - 100) / (2000 - 100) = 1 / 19.
        QCOMPARE(I2Absb::calc(200, 2000, {0, 100}, 1.0, 1), std::log10(19.0));
        // A sample at its dark level, a reference at its dark level, scale 0 and index 2 past the
        // two-entry list each give 4.0.
        QCOMPARE(I2Absb::calc(100, 2000, {0, 100}, 1.0, 1), 4.0);
        QCOMPARE(I2Absb::calc(200, 100, {0, 100}, 1.0, 1), 4.0);
        QCOMPARE(I2Absb::calc(200, 2000, {0, 100}, 0.0, 1), 4.0);
        QCOMPARE(I2Absb::calc(200, 2000, {0, 100}, 1.0, 2), 4.0);
        // A DA level of 0 on both sides gives 0/0, which the zero test does not catch.
        QVERIFY(std::isnan(I2Absb::calc(200, 2000, {0, 100}, std::nan(""), 1)));
    }

    void spread()
    {
        // Mean 40 / 8 = 5. The squared deviations sum to 32 and are divided by n - 1 = 7, so sd is
        // the sample deviation.
        QVector<double> v {2, 4, 4, 4, 5, 5, 7, 9};
        StdDevResult r = StdDev::GetStdDev(v);
        QCOMPARE(r.count, 8);
        QCOMPARE(r.mean, 5.0);
        QCOMPARE(r.sd, std::sqrt(32.0 / 7.0)); // squares 9+1+1+1+0+0+4+16
        QCOMPARE(r.cv, std::sqrt(32.0 / 7.0) / 5.0);

        // A single value reports count 1 but leaves mean at 0.0.
        QVector<double> one {3};
        r = StdDev::GetStdDev(one);
        QCOMPARE(r.count, 1);
        QCOMPARE(r.mean, 0.0);
        QVector<double> none;
        QCOMPARE(StdDev::GetStdDev(none).count, 0);
        // With values -1 and 1 the mean is 0, and cv comes back 0 instead of a division by zero.
        QVector<double> zeroMean {-1, 1};
        r = StdDev::GetStdDev(zeroMean);
        QCOMPARE(r.sd, std::sqrt(2.0));
        QCOMPARE(r.cv, 0.0);
    }

    void lineFit()
    {
        // The values 0.1 and 0.3 sit at x 0 and 1, so the slope is 0.2.
        QVector<double> two {0.1, 0.3};
        QCOMPARE(StatDP::getK(two), 0.2);
        QVector<double> line {1, 2, 3, 4};
        QCOMPARE(StatDP::getK(line), 1.0);
        QCOMPARE(StatDP::getR2(line), 1.0);
        // x 0..2, y (0, 2, 1): Sxy 4, Sxx 5, Syy 5, Sx = Sy = 3.
        QVector<double> zigzag {0, 2, 1};
        // By least squares, slope = (3*4 - 3*3) / (3*5 - 3*3) = 3 / 6 = 0.5, and r squared = 3*3 /
        // (6 * (3*5 - 3*3)) = 9 / 36 = 0.25.
        QCOMPARE(StatDP::getK(zigzag), 0.5);
        QCOMPARE(StatDP::getR2(zigzag), 0.25);
        // Fewer than two points give 0 for both slope and r squared.
        QVector<double> one {5};
        QCOMPARE(StatDP::getK(one), 0.0);
        QCOMPARE(StatDP::getR2(one), 0.0);
        QVector<double> flat {0.2, 0.2, 0.2};
        // Constant y has zero spread, so r squared is 0/0 and comes back NaN.
        QVERIFY(std::isnan(StatDP::getR2(flat)));
    }
};

VK7_TEST(tst_ResultsPrimitives)
#include "tst_resultsprimitives.moc"
