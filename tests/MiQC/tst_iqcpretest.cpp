/*
 * Covers two pre-test checks. Test_0215 judges the reference-hole readings, and Test_0234 judges
 * each hole's 340 and 800 nm readings against the reference means. Series maps a wavelength index,
 * as Getwl names it, to its readings. hole() builds one hole's reading pair, and key() builds its
 * key with wl2 set to 8, the 800 nm index. Each test checks the pass flag, the fault bits, the
 * details map and the logged lines.
 */
#include "MiQC/iqcpretest.h"
#include "MiQC/iqcprimitives.h"
#include "testmain.h"

using Series = QMap<int, QVector<int>>;
Q_DECLARE_METATYPE(Series)

namespace {

ads_hole hole(quint16 at340, quint16 at800)
{
    ads_hole h;
    h.ad1 = at340;
    h.ad2 = at800;
    return h;
}

HoleWaveInfo key(uchar h)
{
    HoleWaveInfo k;
    k.hole = h;
    k.wl2 = 8;
    return k;
}

} // namespace

class tst_IqcPreTest : public QObject
{
    Q_OBJECT

private slots:
    // Only the last reading of each series is judged. 340 nm passes at 150 and fails 0215 at 149,
    // and 800 nm passes at 16382 and fails 0216 at 16383. 505 nm is judged only when it appears in
    // wavelengths, and an empty series fails with none. When both 340 and 800 are bad, only 0215
    // is reported.
    void referenceHole_data()
    {
        QTest::addColumn<Series>("reference");
        QTest::addColumn<QVector<int>>("wavelengths");
        QTest::addColumn<QString>("code"); // empty: passes
        QTest::addColumn<QString>("detail");
        QTest::addColumn<quint32>("bits");
        const QVector<int> none;
        QTest::newRow("340 at 150") << Series {{0, {9000, 9000, 150}}} << none << ""
                                    << "" << 0u;
        QTest::newRow("340 at 149") << Series {{0, {9000, 9000, 149}}} << none << "0215"
                                    << "29_340:149" << 0x100u;
        QTest::newRow("only the last reading counts")
                << Series {{0, {100, 100, 9000}}} << none << ""
                << "" << 0u;
        QTest::newRow("800 at 16382") << Series {{8, {16382}}} << none << ""
                                      << "" << 0u;
        QTest::newRow("800 at 16383") << Series {{8, {16383}}} << none << "0216"
                                      << "29_800:16383" << 0x200u;
        QTest::newRow("505 low, not used") << Series {{3, {100}}} << none << ""
                                           << "" << 0u;
        QTest::newRow("505 low, used") << Series {{3, {100}}} << QVector<int> {3} << "0215"
                                       << "29_505:100" << 0x100u;
        QTest::newRow("low 340 before high 800")
                << Series {{0, {100}}, {8, {20000}}} << none << "0215"
                << "29_340:100" << 0x100u;
        QTest::newRow("no reading at all") << Series {{0, {}}, {8, {9000}}} << none << "0215"
                                           << "29_340:none" << 0x100u;
    }
    void referenceHole()
    {
        QFETCH(Series, reference);
        QFETCH(QVector<int>, wavelengths);
        QFETCH(QString, code);
        QFETCH(QString, detail);
        QFETCH(quint32, bits);
        // The stale entries must be gone afterwards, so Test_0215 replaces lines and details
        // rather than adding to them.
        QStringList lines {"stale"};
        QMap<QString, QVariant> details {{"stale", 1}};
        iQCERRType err;
        QCOMPARE(Test_0215(reference, wavelengths, lines, details, err), code.isEmpty());
        QCOMPARE(err.value(), bits);
        QCOMPARE(details.size(), code.isEmpty() ? 0 : 1);
        QCOMPARE(details.value(code).toString(), detail);
        // Every reading is listed, passed or not.
        int listed = 0;
        for (auto it = reference.constBegin(); it != reference.constEnd(); ++it) {
            for (int r : it.value())
                QVERIFY(lines.at(listed++)
                        == QString("0215/0216:29_%1:%2").arg(Getwl(it.key())).arg(r));
        }
        if (!code.isEmpty())
            QCOMPARE(lines.at(listed++), QString("[ERR]%1: %2").arg(code, detail));
        QCOMPARE(lines.size(), listed);
    }

    // Panel 50 is skipped: the call passes and leaves lines, details and bits untouched.
    void holeCheckSkipsItsPanels()
    {
        QStringList lines {"kept"};
        QMap<QString, QVariant> details {{"kept", 1}};
        iQCERRType err;
        QVERIFY(Test_0234({{8, {9000}}}, {{key(5), hole(100, 0)}}, 0, 50, lines, details, err));
        QCOMPARE(lines, QStringList {"kept"});
        QCOMPARE(details.size(), 1);
        QCOMPARE(err.value(), 0u);
    }

    void holeCheckFlags800nmAbsorbers()
    {
        // Reference means 1000 at 340 nm and 9000 at 800 nm (27001 / 3 truncated).
        const Series reference {{0, {1000, 1000, 1000}}, {8, {9000, 9000, 9001}}};
        // Each value is log10 of the 800 nm reference mean over the hole's 800 reading. 9000/300 =
        // 30 passes and 9000/225 = 40 is flagged, so the limit lies between 1.477 and 1.602.
        // Test_0234 still returns true with Hole0234 set, and runsNotJudged shows Test_0210 then
        // failing the run.
        const QMap<HoleWaveInfo, ads_hole> holes {
                {key(1), hole(100, 0)}, // the sample hole: never judged
                {key(5), hole(100, 300)}, // a thirtieth: 1.477
                {key(7), hole(100, 225)}, // a fortieth: 1.602
                {key(9), hole(100, 90)}}; // 2.0
        QStringList lines;
        QMap<QString, QVariant> details;
        iQCERRType err;
        QVERIFY(Test_0234(reference, holes, 0, 12, lines, details, err));
        QCOMPARE(err.value(), quint32(IqcBit::Hole0234));
        QCOMPARE(details.value("0234").toString(), QString("7:1 1.60206 9:1 2 "));
        QVERIFY(lines.contains("0234:5_340:100"));
        QVERIFY(lines.contains("0234:5_800:300"));
        QVERIFY(lines.contains("0234:5:1 1.47712"));
        QVERIFY(!lines.join('\n').contains("0234:1"));
        QCOMPARE(lines.last(), QString("[ERR]0234: 7:1 1.60206 9:1 2 "));
    }

    void holeCheckWithoutReferenceSeries()
    {
        QStringList lines;
        QMap<QString, QVariant> details;
        iQCERRType err;
        // With no 800 nm reference readings, the hole is logged with zeros and nothing is flagged.
        QVERIFY(Test_0234({{8, {}}}, {{key(5), hole(100, 0)}}, 0, 12, lines, details, err));
        QCOMPARE(lines, QStringList {"0234:5:0 0"});
        QCOMPARE(err.value(), 0u);
    }
};

VK7_TEST(tst_IqcPreTest)
#include "tst_iqcpretest.moc"
