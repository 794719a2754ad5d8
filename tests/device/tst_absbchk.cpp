/*
 * Tests the absorbance check AbsbChk: its acceptance rule through the free function isAinrange,
 * and its repetition loop on a simulated instrument. The loop cases give the check their own
 * readings through setMeasure. They count the chkdata and chkend signals, read the accepted
 * results back with GetResult and inspect the frames the board model received. The last case lets
 * the check measure by itself, against a rig whose panel lists one absorbance per wavelength for a
 * hole, after storeOptics has written the optics configuration.
 */
#include "device/absbchk.h"
#include "instrumentrig.h"
#include "testmain.h"

#include <QSignalSpy>

#include <cmath>

Q_DECLARE_METATYPE(AbsbChk::E_CHKTYPE)

namespace {

// Only A1 is set. The tests rely on deltaA() of such a result equalling d, so a list of bare
// deltas can serve as earlier results or as the seed handed to GetResult.
QVector<AbsbChk::ChkResult> results(const QVector<double> &deltas)
{
    QVector<AbsbChk::ChkResult> out;
    for (double d : deltas) {
        AbsbChk::ChkResult r;
        r.A1 = d;
        out << r;
    }
    return out;
}

QVector<double> deltas(const QVector<AbsbChk::ChkResult> &rs)
{
    QVector<double> out;
    for (const auto &r : rs)
        out << r.deltaA();
    return out;
}

// Dark levels equal to the model's dark readings, lamp levels of 100.
void storeOptics(InstrumentRig &rig)
{
    McuCfg cfg = rig.optics->getMcucfg();
    // Ten entries per list, one per channel, matching the ten channels given a DA value below.
    cfg.wl1id = QList<quint8>() << 150 << 150 << 150 << 150 << 150 << 150 << 150 << 150 << 150
                                << 150;
    cfg.wl2id = QList<quint8>() << 160 << 160 << 160 << 160 << 160 << 160 << 160 << 160 << 160
                                << 160;
    QVERIFY(rig.optics->setMcucfg(cfg, rig.optics->getMcucfg()));
    // The same configuration goes to the optics object and to the settings singleton, each given
    // its own current configuration as the second argument.
    QVERIFY(CfgSettingIni::Instance()->setMcucfg(cfg, CfgSettingIni::Instance()->getMcucfg()));
    for (uchar c = 0; c < 10; ++c)
        rig.mcu->DA_SetValue(c, 100);
}

} // namespace

class tst_AbsbChk : public QObject
{
    Q_OBJECT

private slots:
    void acceptance_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QVector<double>>("earlier");
        QTest::addColumn<double>("next");
        QTest::addColumn<bool>("accepted");
        // The type is an int here and is cast to AbsbChk::E_CHKTYPE in acceptance(). Types 0, 1
        // and 2 accept these values whatever the earlier results hold.
        QTest::newRow("stray light") << 0 << QVector<double> {0.1, 0.9} << 5.0 << true;
        QTest::newRow("linearity") << 1 << QVector<double> {0.1, 0.9} << 5.0 << true;
        QTest::newRow("accuracy") << 2 << QVector<double> {} << -1.0 << true;
        // Stability judges the spread of the earlier values plus the next one: 0.509 - 0.500 =
        // 0.009 is accepted, while 0.511 - 0.500 = 0.011 is not.
        QTest::newRow("stability, range 0.009")
                << 3 << QVector<double> {0.500, 0.505} << 0.509 << true;
        QTest::newRow("stability, range 0.011")
                << 3 << QVector<double> {0.500, 0.505} << 0.511 << false;
        QTest::newRow("stability, one earlier") << 3 << QVector<double> {0.5} << 0.9 << true;
        // 0.5 - s, 0.5, 0.5 + s: sample deviation s, mean 0.5.
        QTest::newRow("repeatability, sd 0.0074")
                << 4 << QVector<double> {0.4926, 0.5} << 0.5074 << true;
        // At the same mean of 0.5, a sample deviation of 0.0074 passes and 0.0076 fails. The
        // negative-mean row {-0.5, -0.3, -0.7} is rejected.
        QTest::newRow("repeatability, sd 0.0076")
                << 4 << QVector<double> {0.4924, 0.5} << 0.5076 << false;
        QTest::newRow("repeatability, negative mean")
                << 4 << QVector<double> {-0.5, -0.3} << -0.7 << false;
        // With a single earlier result neither stability nor repeatability rejects, however far
        // away the next value lies.
        QTest::newRow("repeatability, one earlier") << 4 << QVector<double> {0.5} << 3.0 << true;
        QTest::newRow("unknown type") << 5 << QVector<double> {} << 0.5 << false;
    }
    void acceptance()
    {
        QFETCH(int, type);
        QFETCH(QVector<double>, earlier);
        QFETCH(double, next);
        QFETCH(bool, accepted);
        auto t = AbsbChk::E_CHKTYPE(type);
        QVector<AbsbChk::ChkResult> rs = results(earlier);
        QCOMPARE(isAinrange(next, t, rs), accepted);
    }

    // The check on the simulated board, its readings scripted: a NaN is a
    // failed acquisition.
    void repetitions_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("count");
        QTest::addColumn<QVector<double>>("readings");
        QTest::addColumn<QVector<double>>("accepted");
        QTest::addColumn<int>("rejected");
        const double failed = std::nan("");
        // Readings are taken in order. 0.511 widens the range to 0.011 and is rejected, then the
        // retry 0.509 is accepted. A rejection followed by an acceptance leaves the rejected count
        // at 0.
        QTest::newRow("third judged against both, accepted on a retry")
                << 3 << 3 << QVector<double> {0.500, 0.505, 0.511, 0.509}
                << QVector<double> {0.500, 0.505, 0.509} << 0;
        // Three rejected readings for the third repetition raise the rejected count to 1 and add
        // no third result, yet all six readings are still consumed.
        QTest::newRow("three rejections")
                << 3 << 3 << QVector<double> {0.500, 0.505, 0.511, 0.520, 0.530, 0.509}
                << QVector<double> {0.500, 0.505} << 1;
        // A single stability or repeatability repetition is not added and counts as one rejection,
        // while a single linearity repetition is accepted.
        QTest::newRow("one stability repetition adds nothing")
                << 3 << 1 << QVector<double> {0.5} << QVector<double> {} << 1;
        QTest::newRow("one repeatability repetition adds nothing")
                << 4 << 1 << QVector<double> {0.5} << QVector<double> {} << 1;
        QTest::newRow("one linearity repetition")
                << 1 << 1 << QVector<double> {0.5} << QVector<double> {0.5} << 0;
        // A NaN makes the measure callback return false. That repetition yields no result and is
        // not retried, so three readings give two results.
        QTest::newRow("failed acquisition loses its repetition")
                << 2 << 3 << QVector<double> {0.4, failed, 0.6} << QVector<double> {0.4, 0.6} << 0;
        QTest::newRow("no repetitions") << 3 << 0 << QVector<double> {} << QVector<double> {} << 0;
    }
    void repetitions()
    {
        QFETCH(int, type);
        QFETCH(int, count);
        QFETCH(QVector<double>, readings);
        QFETCH(QVector<double>, accepted);
        QFETCH(int, rejected);
        InstrumentRig rig({}, {});
        QVERIFY2(rig.ok(), qPrintable(rig.error()));
        ADCInf inf;
        // Arguments: acquisition parameters, repetition count, interval in seconds (0 here), check
        // type and the rig's motor.
        AbsbChk chk(inf, uchar(count), 0, AbsbChk::E_CHKTYPE(type), rig.motor.get());
        int taken = 0;
        chk.setMeasure([&](AbsbChk::ChkResult &r) {
            // Readings past the script default to 9.0, and taken is counted even then, so the
            // final comparison with readings.size() catches any extra measurement.
            const double v = readings.value(taken++, 9.0);
            if (std::isnan(v))
                return false;
            r.A1 = v;
            r.A2 = 0.0;
            return true;
        });
        QSignalSpy data(&chk, &AbsbChk::chkdata);
        QSignalSpy end(&chk, &AbsbChk::chkend);
        const qint64 started = Clock::monotonicMs();
        // Start() returns only once the check has ended, so the spies and GetResult can be read
        // straight after it.
        chk.Start();
        QVERIFY(Clock::monotonicMs() - started >= 10000); // the disc's spin-up
        QCOMPARE(end.count(), 1);
        QCOMPARE(data.count(), accepted.size());
        // GetResult appends, so the seed entry of 7.0 must stay first with the accepted results
        // behind it.
        QVector<AbsbChk::ChkResult> out = results({7.0});
        QVERIFY(chk.GetResult(out));
        QCOMPARE(out.first().deltaA(), 7.0); // appended behind what was there
        QCOMPARE(deltas(out.mid(1)), accepted);
        QCOMPARE(chk.rejected(), rejected);
        QCOMPARE(taken, readings.size());
        // Spun clockwise at 1200, halted after the last run command.
        const auto frames = [&] {
            return rig.board.onModel([&] {
                QStringList all;
                for (const auto &r : rig.board.model->received())
                    all << QString::fromLatin1(r.frame.toHex().toUpper());
                return all;
            });
        };
        const QString halt = QStringLiteral("FC1000000C");
        // The halt frame can reach the model after Start() returns, so it is awaited for up to 10
        // s.
        QVERIFY(QTest::qWaitFor([&] { return frames().contains(halt); }, 10000));
        QTest::qWait(Clock::scaled(1000)); // the run command's repeats, if any
        const QStringList all = frames();
        QVERIFY2(all.contains(QStringLiteral("FC1404B0C4")), qPrintable(all.join(' ')));
        // The halt must come after the last copy of the run command; a repeat of that command sent
        // after the halt fails the test.
        QVERIFY2(all.lastIndexOf(halt) > all.lastIndexOf(QStringLiteral("FC1D01304A")),
                 qPrintable(all.join(' ')));
    }

    // A stop from the data slot ends the check before the next repetition,
    // and an interval is waited in whole seconds of the clock.
    void stopAndInterval()
    {
        InstrumentRig rig({}, {});
        QVERIFY2(rig.ok(), qPrintable(rig.error()));
        ADCInf inf;
        AbsbChk chk(inf, 5, 3, AbsbChk::CHK_LINEAR, rig.motor.get());
        QVector<qint64> at;
        chk.setMeasure([&](AbsbChk::ChkResult &r) {
            at << Clock::monotonicMs();
            r.A1 = 0.5;
            return true;
        });
        // Stopping inside the second chkdata leaves exactly two measurements, at least 3000 ms
        // apart, and a single chkend. Linearity accepts every value, so each measurement emits
        // chkdata.
        QObject::connect(&chk, &AbsbChk::chkdata, [&] {
            if (at.size() == 2)
                chk.Stop();
        });
        QSignalSpy end(&chk, &AbsbChk::chkend);
        chk.Start();
        QCOMPARE(at.size(), 2);
        QVERIFY(at.at(1) - at.at(0) >= 3000);
        QCOMPARE(end.count(), 1);
    }

    // A real chamber check: hole 4 of known absorbance against reference hole 29.
    void chamberStabilityOnThePhotometer()
    {
        // Hole 4 lists nine absorbances indexed by wavelength. wl1 = 0 selects 0.9 and wl2 = 8
        // selects 0.1, which A1 and A2 must reproduce within 0.001.
        const QJsonObject panel {
                {"loaded", true},
                {"disc", 0.04},
                {"holes",
                 QJsonObject {{"4", QJsonArray {0.9, 0.8, 0.7, 0.6, 0.5, 0.4, 0.3, 0.2, 0.1}}}}};
        InstrumentRig rig({}, {{"panel", panel}});
        QVERIFY2(rig.ok(), qPrintable(rig.error()));
        storeOptics(rig);
        ADCInf inf;
        inf.testhole = 4;
        inf.conthole = 29;
        inf.wl1 = 0;
        inf.wl2 = 8;
        inf.da1 = inf.da2 = 100;
        inf.xcount = 10;
        inf.xdelay = 500;
        // Three stability repetitions 1 s apart. Identical readings give a range of 0, so all
        // three are expected in the results.
        AbsbChk chk(inf, 3, 1, AbsbChk::CHK_STAB, rig.motor.get());
        chk.Start();
        QVector<AbsbChk::ChkResult> out;
        chk.GetResult(out);
        QCOMPARE(out.size(), 3);
        for (const auto &r : out) {
            QVERIFY2(std::fabs(r.A1 - 0.9) < 0.001, qPrintable(QString::number(r.A1)));
            QVERIFY2(std::fabs(r.A2 - 0.1) < 0.001, qPrintable(QString::number(r.A2)));
            QVERIFY(r.absb.I01 > r.absb.I11);
        }
    }
};

VK7_TEST(tst_AbsbChk)
#include "tst_absbchk.moc"
