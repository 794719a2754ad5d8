#include "CmdComm/spidatathread.h"
#include "TestCfg/projectinfctl.h"
#include "TestCfg/testabsb.h"
#include "data/calibrateinfo.h"
#include "data/globalvariable.h"
#include "data/projectinfo.h"
#include "device/collectctl.h"
#include "fakespibus.h"
#include "settings/cfgsettingini.h"
#include "temproot.h"
#include "testmain.h"

#include <QFile>
#include <QSignalSpy>

#include <atomic>
#include <thread>

namespace {
constexpr int kSize = 5; // (26,4,8) (29,0,1) then TP, ALB, ALT

TestInfo item(const QString &name, int method, int hole, int contHole, int wl1, int wl2)
{
    QString line = QStringLiteral("%1*%2*%3*%4*%5*%6*0*100*1*0*0*0*0*0.03*0.16")
                           .arg(name)
                           .arg(method)
                           .arg(hole)
                           .arg(contHole)
                           .arg(wl1)
                           .arg(wl2);
    return TestInfo(line);
}

QStringList lines(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Entry e of cycle c (from 0) sits at address c * size + e + 1. TP's
// measuring entry (2) gains 50 counts a cycle, so its end point never
// settles; the contrast entries (0, 1) gain one count a cycle on channel 2.
quint16 sample(int channel, quint16 address)
{
    const int cycle = (address - 1) / kSize;
    const int entry = (address - 1) % kSize;
    if (channel == 2)
        return quint16(2000 + entry + (entry < 2 ? cycle : 0));
    if (entry == 3)
        return 500; // ALB: a clear absorbance against the contrast
    return quint16(1000 + 10 * entry + (entry == 2 ? 50 * cycle : 0));
}
} // namespace

class tst_TestAbsb : public QObject
{
    Q_OBJECT

private:
    struct Fixture
    {
        Fixture()
            : bus(sample)
        {
            GlobalVariable::gs_projecttest = true; // plain lines to read back
            McuCfg cfg = optics.getMcucfg();
            cfg.wl340 = 100;
            optics.setMcucfg(cfg, optics.getMcucfg());
            project.name = QStringLiteral("CollectorPanel");
            project.tests = {item("TP", 0, 2, 26, 4, 8), item("TBIL1", 0, 6, 29, 4, 6),
                             item("ALB", 0, 5, 26, 4, 8), item("ALT", 1, 8, 29, 0, 1)};
            folder = root.appDir() + QStringLiteral("/TmpData/P#20260101/100000");
            for (TestInfo t : qAsConst(project.tests))
                results.insert(t.Name(), TestRes(t, project.name));
            ProjectInfCtl::PackHoleWaveInf(project.tests);
        }
        ~Fixture() { GlobalVariable::gs_projecttest = false; }
        QString file(const QString &item) const
        {
            return folder + QLatin1Char('/') + item + QStringLiteral(".txt");
        }

        TempRoot root;
        QString folder; // the run's raw-data folder
        FakeSpiBus bus;
        CfgSettingIni optics;
        ProjectInfo project;
        QMap<QString, TestRes> results;
        QMap<QString, double> early;
        QMap<HoleWaveInfo, QVector<ads_hole>> earlySamples;
    };

private slots:
    // Contrast channels once each, then one measuring channel per measured
    // item, at the addresses that follow the samples of earlier cycles.
    void readsInTableOrder()
    {
        Fixture f;
        QCOMPARE(int(ProjectInfCtl::getHoleWaveInfSize()), kSize);
        TestAbsb collector(kSize, &f.project, f.results, f.early, f.earlySamples, nullptr,
                           CollectCtl::Instance(), &f.optics);
        collector.setDataFolder(f.folder);
        QSignalSpy checked(&collector, &TestAbsb::absbchked);
        collector.Start(0);
        QCOMPARE(f.bus.addresses(1), (QVector<quint16> {1, 2, 3, 4, 5}));
        QCOMPARE(f.bus.addresses(2), (QVector<quint16> {1, 2, 3, 4, 5}));
        f.bus.clear();
        collector.Start(kSize);
        QCOMPARE(f.bus.addresses(1), (QVector<quint16> {6, 7, 8, 9, 10}));
        QCOMPARE(collector.cycle(), 2);

        // Factor items are neither read nor announced.
        QCOMPARE(checked.size(), 6);
        QVERIFY(!QFile::exists(f.file(QStringLiteral("TBIL1"))));

        // The cycle lines: TP against the shared contrast (entry 0), the rate
        // item ALT against its first cycle's contrast even in cycle 2.
        const QStringList tp = lines(f.file(QStringLiteral("TP")));
        QCOMPARE(tp.size(), 2);
        QVERIFY2(tp.at(0).startsWith(QStringLiteral(
                         "I_546:1020 / I_800:2002 / I0_546:1000 / I0_800:2000 / A1:")),
                 qPrintable(tp.at(0)));
        QVERIFY2(tp.at(1).startsWith(QStringLiteral(
                         "I_546:1070 / I_800:2002 / I0_546:1000 / I0_800:2001 / A1:")),
                 qPrintable(tp.at(1)));
        QCOMPARE(tp.at(1), f.results.value(QStringLiteral("TP")).debugText);
        const QStringList alt = lines(f.file(QStringLiteral("ALT")));
        QVERIFY2(alt.value(1).contains(QStringLiteral("I0_340:1010 / I0_405:2001")),
                 qPrintable(alt.value(1)));
        QCOMPARE(f.results.value(QStringLiteral("ALB")).absSeries.size(), 2);
    }

    // Cycle 3 gives TP and ALB their early values and keeps the first three
    // measuring readings; cycle 40 ends the curves and checks them.
    void earlyValuesAndCurveChecks()
    {
        Fixture f;
        QVariantMap lots {{QStringLiteral("0"), QVariantList {2.0, 1.0}}};
        CalibrateInfo::Instance()->setCalibtrate(
                {{f.project.name, QVariantMap {{QStringLiteral("TP"), lots}}}});
        TestAbsb collector(kSize, &f.project, f.results, f.early, f.earlySamples, nullptr,
                           CollectCtl::Instance(), &f.optics);
        collector.setDataFolder(f.folder);
        QSignalSpy ended(&collector, &TestAbsb::unnormalend);
        for (int c = 0; c < 3; ++c)
            collector.Start(kSize * c);
        const QVector<double> tp = f.results.value(QStringLiteral("TP")).absSeries;
        QCOMPARE(tp.size(), 3);
        QVERIFY(qAbs(f.early.value(QStringLiteral("TP")) - ((tp[0] + tp[1] + tp[2]) / 3 * 2 + 1))
                < 1e-9);
        QVERIFY(f.early.contains(QStringLiteral("ALB")));
        QVERIFY(!f.early.contains(QStringLiteral("ALT")));
        QCOMPARE(f.earlySamples.value(HoleWaveInfo {2, 4, 8}).size(), 3);

        for (int c = 3; c < TestAbsb::kCycles; ++c)
            collector.Start(kSize * c);
        QCOMPARE(f.results.value(QStringLiteral("ALB")).finalCycle, quint8(1));
        QCOMPARE(ended.size(), 1);
        QCOMPARE(ended.at(0).at(0).toString(), QStringLiteral("TP"));
        QCOMPARE(lines(f.file(QStringLiteral("TP"))).size(), TestAbsb::kCycles);
    }

    // The run's sample reads and a slot read-out on one collector at once:
    // each address write is followed by its own data read, never by a word of
    // the other reader, so neither is answered for the other's address.
    void samplePairsStayTogether()
    {
        Fixture f;
        CollectCtl collect(SPIdataThread::Instance());
        TestAbsb run(kSize, &f.project, f.results, f.early, f.earlySamples, nullptr, &collect,
                     &f.optics);
        constexpr int kRunCycles = 10;
        std::atomic<bool> done {false};
        int slotReads = 0;
        bool slotsRight = true;
        std::thread readOut([&] {
            do {
                const uchar slot = uchar(slotReads++ % 8);
                QVector<ushort> got;
                slotsRight = collect.Read_CHANNEL2_AD(slot, got) && slotsRight;
                for (int i = 0; i < got.size(); ++i)
                    slotsRight = slotsRight && got[i] == sample(2, quint16(slot * 100 + i + 1));
            } while (!done);
        });
        for (int c = 0; c < kRunCycles; ++c)
            run.Start(kSize * c);
        done = true;
        readOut.join();
        QVERIFY(slotsRight);

        const QVector<quint32> words = f.bus.words();
        int pairs = 0;
        for (int i = 0; i < words.size(); ++i) {
            const uchar reg = uchar(words[i] >> 16);
            if ((words[i] >> 24) != 0x00 || (reg != 0x2B && reg != 0x2C))
                continue;
            const quint32 dataRead = 0x80000000u | quint32(reg == 0x2B ? 0x26 : 0x27) << 16;
            QVERIFY2(words.value(i + 1) == dataRead, qPrintable(QStringLiteral("word %1").arg(i)));
            ++pairs;
        }
        QCOMPARE(pairs, kRunCycles * kSize * 2 + slotReads * CollectCtl::kSamplesPerSlot);
    }

    void endPointRule_data()
    {
        QTest::addColumn<QVector<double>>("series");
        QTest::addColumn<bool>("settled");
        QTest::newRow("small steps") << QVector<double> {1.000, 1.010, 1.014} << true;
        QTest::newRow("last step too big") << QVector<double> {1.000, 1.000, 1.020} << false;
        QTest::newRow("middle step too big") << QVector<double> {1.000, 1.030, 1.031} << false;
    }
    void endPointRule()
    {
        QFETCH(QVector<double>, series);
        QFETCH(bool, settled);
        QCOMPARE(TestAbsb::endPointSettled(series, TestAbsb::endSlopeLimit(QStringLiteral("TP"))),
                 settled);
        QCOMPARE(TestAbsb::endSlopeLimit(QStringLiteral("ALB1")), 0.0); // never checked
    }
};

VK7_TEST(tst_TestAbsb)
#include "tst_testabsb.moc"
