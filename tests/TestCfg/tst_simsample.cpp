#include "simdisc.h"
#include "simsample.h"
#include "testmain.h"

#include "TestCfg/measuringcycles.h"
#include "data/testres.h"

#include <QJsonArray>

namespace {
QJsonObject item(double c, double k, double b)
{
    return QJsonObject {{"c", c}, {"k", k}, {"b", b}};
}

QJsonObject liverSample(const QJsonObject &extra = QJsonObject())
{
    QJsonObject sample {{"project", "GanGong"},
                        {"items",
                         QJsonObject {{"TP", item(65, 146.31, 12.523)},
                                      {"ALB", item(40, 98.72, 1.315)},
                                      {"ALB1", item(38, 101.4, 0.882)},
                                      {"GGT", item(50, 2870.6, -1.52)}}}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        sample.insert(it.key(), it.value());
    return sample;
}

// What the run's record sees: the two-wavelength difference of the hole.
double net(const SimSampleAbsorbance &s, int hole, int wl1, int wl2, qint64 at)
{
    return s.absorbance(hole, wl1, at) - s.absorbance(hole, wl2, at);
}
} // namespace

class tst_SimSample : public QObject
{
    Q_OBJECT

private slots:
    // Each item's difference is its concentration through k and b: the end
    // points settle, the rate climbs by its value per minute; two items on
    // one hole and one wavelength both hold; contrast holes read the bare disc.
    void concentrationsComeBackThroughTheFactors()
    {
        const SimSampleAbsorbance s(liverSample({{"startMs", 0}}));
        QVERIFY2(s.isValid(), qPrintable(s.error()));
        QCOMPARE(s.items().size(), 15);
        const qint64 late = 120000;
        QVERIFY(qAbs(net(s, 2, 4, 8, late) - (65 - 12.523) / 146.31) < 1e-6);
        QVERIFY(qAbs(net(s, 5, 6, 8, late) - (40 - 1.315) / 98.72) < 1e-6);
        QVERIFY(qAbs(net(s, 5, 6, 7, late) - (38 - 0.882) / 101.4) < 1e-6);
        QVERIFY(net(s, 2, 4, 8, 1000) < net(s, 2, 4, 8, late)); // still settling
        const double perMinute = net(s, 10, 1, 3, 180000) - net(s, 10, 1, 3, 120000);
        QVERIFY(qAbs(perMinute - (50 + 1.52) / 2870.6) < 1e-9);
        QCOMPARE(net(s, 26, 4, 8, late), 0.0);
        QCOMPARE(s.absorbance(29, 4, late), 0.04);
        for (int wl = 0; wl < 9; ++wl)
            QVERIFY(s.absorbance(5, wl, late) >= 0.04); // lifted, never below the disc
    }

    // Rates near the top of their linear range: the run's forty cycles read
    // both wavelengths clear of the dark and on the near side of the flex
    // range, and a wet hole stays clear at 800 nm, where a dark reading
    // means a damaged disc.
    void ratesStayReadableAcrossTheirRange()
    {
        SimSampleAbsorbance s(QJsonObject {{"project", "GanGong"},
                                           {"startMs", 0},
                                           {"items",
                                            QJsonObject {{"CHE", item(13300, 18650, 120.5)},
                                                         {"ALP", item(3230, 3102.8, 4.06)},
                                                         {"ALT", item(950, -6317.4, 1.7344)}}}});
        QVERIFY2(s.isValid(), qPrintable(s.error()));
        for (const qint64 at : {qint64(2000), qint64(30000), qint64(300000)}) {
            QCOMPARE(s.absorbance(13, 8, at), 0.04); // CHE's hole
            QCOMPARE(s.absorbance(11, 8, at), 0.04); // ALP's
        }
        const qint64 first = 35000; // the first measuring flash
        s.measuringStarts(first);
        s.measuringStarts(first + 600000); // a second phase moves nothing
        const double flex = 2.0; // the rising rates' absorbance limit
        for (int cycle = 0; cycle < 40; ++cycle) {
            const qint64 at = first + cycle * 4000;
            for (const int hole : {11, 13}) {
                QVERIFY(net(s, hole, 1, 3, at) < flex);
                for (const int wl : {1, 3})
                    QVERIFY2(s.absorbance(hole, wl, at) < 1.6,
                             qPrintable(QStringLiteral("hole %1 at %2 ms").arg(hole).arg(at)));
            }
        }
        QVERIFY(qAbs(net(s, 13, 1, 3, first + 60000) - net(s, 13, 1, 3, first)
                     - (13300 - 120.5) / 18650)
                < 1e-9);
        // A falling rate begins no darker than 1.2 over the disc, above its limit.
        QVERIFY(net(s, 8, 0, 1, first) <= 1.2 + 1e-9);
        QVERIFY(net(s, 8, 0, 1, first + 60000) > 0.16);
    }

    // A bilirubin reads the absorbance that the run turns back into it, by
    // its own factors, halved (DBIL) or by its low item's below the
    // threshold k(X2) / 100; factors that leave a gap at the threshold
    // cannot give some back, and the log says what the run will report.
    void bilirubinsComeBackOrAreLogged_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("c");
        QTest::addColumn<double>("lowK");
        QTest::addColumn<double>("lowB");
        QTest::addColumn<bool>("made");
        QTest::addColumn<double>("thresholdK");
        // TBIL's line: 412.6, -1.27, threshold 0.025; DBIL's: 288.4, -0.63, 0.018.
        QTest::newRow("TBIL low, line continued") << "TBIL" << 4.0 << 412.6 << -1.27 << true << 2.5;
        QTest::newRow("TBIL low, line stops short") << "TBIL" << 4.0 << 2.5 << 0.0 << false << 2.5;
        QTest::newRow("TBIL under the short line") << "TBIL" << 0.05 << 2.5 << 0.0 << true << 2.5;
        QTest::newRow("TBIL high") << "TBIL" << 30.0 << 2.5 << 0.0 << true << 2.5;
        QTest::newRow("DBIL low, line continued") << "DBIL" << 2.5 << 288.4 << -0.63 << true << 1.8;
        QTest::newRow("DBIL low, line stops short") << "DBIL" << 2.5 << 1.8 << 0.0 << false << 1.8;
        QTest::newRow("DBIL 3, halved") << "DBIL" << 3.0 << 1.8 << 0.0 << true << 1.8;
        QTest::newRow("DBIL high, halved") << "DBIL" << 10.0 << 1.8 << 0.0 << true << 1.8;
        // Threshold 0.01 (C 2.25): a C under 6 past it is its own line's, not halved.
        QTest::newRow("DBIL past a low threshold, under 6")
                << "DBIL" << 3.5 << 1.8 << 0.0 << true << 1.0;
    }
    void bilirubinsComeBackOrAreLogged()
    {
        QFETCH(QString, name);
        QFETCH(double, c);
        QFETCH(double, lowK);
        QFETCH(double, lowB);
        QFETCH(bool, made);
        QFETCH(double, thresholdK);
        const bool dbil = name == "DBIL";
        const double k = dbil ? 288.4 : 412.6;
        const double b = dbil ? -0.63 : -1.27;
        QStringList warnings;
        static QStringList *sink = nullptr;
        sink = &warnings;
        const QtMessageHandler old = qInstallMessageHandler(
                [](QtMsgType t, const QMessageLogContext &, const QString &m) {
                    if (t == QtWarningMsg)
                        *sink << m;
                });
        const SimSampleAbsorbance s(QJsonObject {
                {"project", "GanGong"},
                {"startMs", 0},
                {"items",
                 QJsonObject {{name, item(c, k, b)},
                              {name + "1", QJsonObject {{"k", lowK}, {"b", lowB}}},
                              {name + "2", QJsonObject {{"k", thresholdK}, {"b", 0}}}}}});
        qInstallMessageHandler(old);
        QVERIFY2(s.isValid(), qPrintable(s.error()));
        double a = 0;
        for (const SimSampleAbsorbance::Item &i : s.items()) {
            if (i.name == name)
                a = s.net(i, 120000);
        }
        // What the run reports from that absorbance, by its own derivation.
        QMap<QString, TestRes> run;
        const auto factors = [&run](const QString &item, double itemK, double itemB) {
            run[item].k = itemK;
            run[item].b = itemB;
        };
        factors(name, k, b);
        factors(name + "1", lowK, lowB);
        factors(name + "2", thresholdK, 0);
        const double reported = MeasuringCycles::bilirubin(name, a, run);
        QVERIFY2((qAbs(reported - c) < 0.011) == made,
                 qPrintable(QStringLiteral("asked %1, reported %2").arg(c).arg(reported)));
        if (made) {
            QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
        } else {
            QCOMPARE(warnings.size(), 1);
            QVERIFY2(warnings.first().startsWith(
                             QStringLiteral("sample: %1 %2 cannot be made").arg(name).arg(c)),
                     qPrintable(warnings.first()));
            QVERIFY2(warnings.first().endsWith(
                             QStringLiteral("reports %1").arg(reported, 0, 'g', 6)),
                     qPrintable(warnings.first()));
        }
    }

    void faultsAndRefusals()
    {
        const SimSampleAbsorbance s(
                liverSample({{"startMs", 0},
                             {"lamp", 0.5},
                             {"leak", QJsonObject {{"holes", QJsonArray {2}}, {"atMs", 60000}}},
                             {"outOfRange", QJsonArray {10}}}));
        QVERIFY(net(s, 2, 4, 8, 50000) > 0.3);
        QCOMPARE(net(s, 2, 4, 8, 60000), 0.0); // the hole ran dry
        QCOMPARE(s.absorbance(10, 1, 0), 4.0);
        QCOMPARE(s.absorbance(29, 0, 0), 0.54); // a weak lamp dims every path

        QVERIFY(!SimSampleAbsorbance(QJsonObject {{"project", "NoSuchPanel"}}).isValid());
        QVERIFY(!SimSampleAbsorbance(liverSample({{"items", QJsonObject {{"TP", item(1, 0, 0)}}}}))
                         .isValid());
    }

    // Until the sample arrives the reagent holes let almost no light
    // through (a missing reagent all of it); then the reaction starts. A
    // contrast hole's own levels come back in its item's measuring hole.
    void reagentDriesUntilTheSampleArrives()
    {
        const SimSampleAbsorbance s(liverSample(
                {{"reagent", QJsonObject {{"8", 0.0}}},
                 {"holes",
                  QJsonObject {{"15", QJsonArray {0.3, 0.3, 0.3, 0.3, 0.1, 0.3, 0.3, 0.3, 0.2}}}},
                 {"items",
                  QJsonObject {
                          {"TP",
                           QJsonObject {{"c", 65}, {"k", 146.31}, {"b", 12.523}, {"cont", 15}}}}},
                 {"bubbles", QJsonObject {{"20", 2}}}}));
        QVERIFY2(s.isValid(), qPrintable(s.error()));
        const qint64 first = 1000; // the first reading anchors the mixing
        QCOMPARE(s.absorbance(29, 8, first), 0.04);
        const qint64 wet = first + SimSampleAbsorbance::kDryMs;
        QCOMPARE(s.absorbance(2, 8, wet - 1), 0.04 + SimSampleAbsorbance::kDryReagent);
        QCOMPARE(s.absorbance(8, 8, wet - 1), 0.04); // no reagent in it
        QCOMPARE(s.absorbance(21, 0, wet - 1), 0.04); // a spare hole is never dry
        const qint64 late = wet + 120000;
        const double contrast = 0.1 - 0.2; // hole 15 at 546 less 800 nm
        QVERIFY(qAbs(net(s, 2, 4, 8, late) - contrast - (65 - 12.523) / 146.31) < 1e-6);
        QVERIFY(net(s, 2, 4, 8, wet + 500) < net(s, 2, 4, 8, late)); // settling from arrival
        // A bubble clouds its first flashes, both light channels of one flash alike.
        QVERIFY(qAbs(s.absorbance(20, 0, 5000) - 0.14) < 1e-9);
        QVERIFY(qAbs(s.absorbance(20, 8, 5000) - 0.14) < 1e-9);
        QVERIFY(qAbs(s.absorbance(20, 0, 5010) - 0.24) < 1e-9);
        QCOMPARE(s.absorbance(20, 0, 5020), 0.04);

        const SimSampleAbsorbance mixed(liverSample({{"dryMs", 0}}));
        QVERIFY(mixed.absorbance(2, 8, 0) < 1.0);
    }

    // The loading screen reads a panel that has not turned yet: minutes may
    // pass before the run's mixing, and the sample arrives only after that.
    void sampleWaitsForTheDiscToTurn()
    {
        SimDisc::attachBoard();
        const SimSampleAbsorbance s(liverSample());
        const double dry = 0.04 + SimSampleAbsorbance::kDryReagent;
        QCOMPARE(s.absorbance(2, 8, 1000), dry); // the drawer's check
        QCOMPARE(s.absorbance(2, 8, 600000), dry); // ten minutes on, still dry
        SimDisc::started();
        QCOMPARE(s.absorbance(2, 8, 700000), dry); // the mixing's first reading
        QVERIFY(s.absorbance(2, 8, 700000 + SimSampleAbsorbance::kDryMs + 60000) < 1.0);
        SimDisc::detachBoard();
    }

    void noiseIsSeeded()
    {
        const SimSampleAbsorbance a(liverSample({{"noise", 0.01}, {"seed", 7}}));
        const SimSampleAbsorbance b(liverSample({{"noise", 0.01}, {"seed", 7}}));
        QCOMPARE(a.absorbance(2, 4, 1000), b.absorbance(2, 4, 1000));
        QVERIFY(a.absorbance(2, 4, 1000) != a.absorbance(2, 4, 1000));
    }
};

VK7_TEST(tst_SimSample)
#include "tst_simsample.moc"
