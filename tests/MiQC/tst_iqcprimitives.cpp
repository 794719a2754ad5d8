/*
 * Pins down the shared quality-check helpers: wavelength names from Getwl, the absorbance from
 * getA, how ErrorSummary records faults, and that the iQCERRType mask keeps every update when
 * several threads set and clear bits at once.
 */
#include "MiQC/iqcerrtype.h"
#include "MiQC/iqcprimitives.h"
#include "iqcfixture.h"
#include "testmain.h"

#include <thread>
#include <vector>

using namespace IqcFixture;

class tst_IqcPrimitives : public QObject
{
    Q_OBJECT

private slots:
    // Indexes 0 to 8 have names, and any index outside that range gives an empty string.
    void wavelengthNames()
    {
        QCOMPARE(Getwl(0), QString("340"));
        QCOMPARE(Getwl(3), QString("505"));
        QCOMPARE(Getwl(8), QString("800"));
        QCOMPARE(Getwl(9), QString());
        QCOMPARE(Getwl(-1), QString());
    }

    // Expected values are log10 of ((r1 − dark) / gain) / (r2 − dark) times (s2 − dark) / (s1 −
    // dark). The first row is 9900/9900 × 10000/5000 = 2. In the gain row, (19900 − 100) / 2 =
    // 9900 against 9900, times 10000/9900. A zero r2 term or an empty dark vector gives 2.0, or
    // 3.9 on panels 27 and 67. w3 above 8 gives 0, and c1 = 2 takes r1 without subtracting the
    // dark level, giving 60/10000.
    void absorbance_data()
    {
        QTest::addColumn<double>("r1");
        QTest::addColumn<int>("r1gain");
        QTest::addColumn<double>("r2");
        QTest::addColumn<double>("s1");
        QTest::addColumn<uchar>("c1");
        QTest::addColumn<uchar>("w3");
        QTest::addColumn<int>("darkLength");
        QTest::addColumn<int>("panel");
        QTest::addColumn<double>("expected");
        // s2 is always full scale; dark levels are 100 on both channels.
        QTest::newRow("s absorbs more") << 10000.0 << 1 << 10000.0 << 5100.0 << uchar(0) << uchar(0)
                                        << 9 << 12 << std::log10(2.0);
        QTest::newRow("gain divides") << 19900.0 << 2 << 10000.0 << 10000.0 << uchar(0) << uchar(0)
                                      << 9 << 12 << std::log10(10000.0 / 9900.0);
        QTest::newRow("index above 8")
                << 10000.0 << 1 << 10000.0 << 5100.0 << uchar(0) << uchar(9) << 9 << 12 << 0.0;
        QTest::newRow("r2 at dark")
                << 10000.0 << 1 << 100.0 << 5100.0 << uchar(0) << uchar(0) << 9 << 12 << 2.0;
        QTest::newRow("r2 at dark, panel 27")
                << 10000.0 << 1 << 100.0 << 5100.0 << uchar(0) << uchar(0) << 9 << 27 << 3.9;
        QTest::newRow("r2 at dark, panel 67")
                << 10000.0 << 1 << 100.0 << 5100.0 << uchar(0) << uchar(0) << 9 << 67 << 3.9;
        QTest::newRow("channel 2 has no dark") << 60.0 << 1 << 10100.0 << 10100.0 << uchar(2)
                                               << uchar(0) << 9 << 12 << std::log10(60.0 / 10000.0);
        QTest::newRow("no dark level stored")
                << 10000.0 << 1 << 10000.0 << 5100.0 << uchar(0) << uchar(0) << 0 << 12 << 2.0;
    }
    void absorbance()
    {
        QFETCH(double, r1);
        QFETCH(int, r1gain);
        QFETCH(double, r2);
        QFETCH(double, s1);
        QFETCH(uchar, c1);
        QFETCH(uchar, w3);
        QFETCH(int, darkLength);
        QFETCH(int, panel);
        QFETCH(double, expected);
        const QVector<uchar> dark(darkLength, 100);
        const double a = getA(reading(r1, r1gain), reading(r2), reading(s1), reading(10100.0), c1,
                              1, 0, 1, 0, 8, w3, 8, dark, dark, panel);
        QVERIFY2(qAbs(a - expected) < 1e-12, qPrintable(QString::number(a, 'g', 17)));
    }

    void errorSummaryKeepsLastDetailAndEveryLine()
    {
        QMap<QString, QVariant> details;
        QStringList lines;
        // Each call overwrites the detail for its code but appends a new line.
        ErrorSummary(details, lines, "0215", "29_340:149");
        ErrorSummary(details, lines, "0215", "29_405:12");
        QCOMPARE(details.value("0215").toString(), QString("29_405:12"));
        QCOMPARE(lines, QStringList({"[ERR]0215: 29_340:149", "[ERR]0215: 29_405:12"}));
    }

    // The run thread, the monitors and the progress poll share one mask.
    void faultBitsFromManyThreads()
    {
        iQCERRType bits(0x1);
        std::vector<std::thread> workers;
        for (int t = 0; t < 8; ++t) {
            // Thread t sets bit 4 + 3t and clears bit 5 + 3t. These bits never overlap across
            // threads or with bit 0, so the final mask is fixed, and any lost read-modify-write
            // would drop one of the set bits.
            workers.emplace_back([&bits, t] {
                for (int i = 0; i < 2000; ++i) {
                    bits.set(quint32(0x10) << (t * 3));
                    bits.clear(quint32(0x20) << (t * 3));
                    (void)bits.value();
                }
            });
        }
        for (std::thread &w : workers)
            w.join();
        quint32 expected = 0x1;
        for (int t = 0; t < 8; ++t)
            expected |= quint32(0x10) << (t * 3);
        QCOMPARE(bits.value(), expected);
    }
};

VK7_TEST(tst_IqcPrimitives)
#include "tst_iqcprimitives.moc"
