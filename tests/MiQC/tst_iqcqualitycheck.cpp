/*
 * Exercises QualityCheck, the record one run keeps of its findings: summary maps filled by the Add
 * calls, error bits read back through errType(), and device lines appended to deviceinfo.txt in
 * the run's data folder. Each test builds a QualityCheck from panel12(), often inside a RunFolder
 * so the lines come out plain, and reads the file back with deviceLines. Pre- and after-test
 * checks are driven with readings from IqcFixture, and a fault recorded earlier makes later checks
 * fail. The last test adds findings from three threads while the test thread polls.
 */
#include "MiQC/qualitycheck.h"
#include "data/globalvariable.h"
#include "iqcfixture.h"
#include "settings/cfgencrypt.h"
#include "settings/cfgsettingini.h"
#include "temproot.h"
#include "testmain.h"

#include <QFile>
#include <QSettings>

#include <thread>

using namespace IqcFixture;

namespace {

// deviceLines reads deviceinfo.txt from this folder, so it must stay the same folder panel12()
// hands to the check.
const char kRunFolder[] = "./TmpData/12_20240102/080000";

IqcRunInfo panel12()
{
    IqcRunInfo info;
    info.panelId = 12;
    info.wl1id = zeros();
    info.wl2id = zeros();
    info.dataFolder = QString(kRunFolder);
    // plainText is fixed when the run info is built, so the project-test flag must be set before
    // panel12() is called; RunFolder sets it in its constructor for that reason.
    info.plainText = GlobalVariable::gs_projecttest; // as the check's start takes it
    return info;
}

// Returns the run file's non-empty lines, each passed through CfgEncrypt::unlockLine when
// scrambled is true; a file that cannot be opened gives an empty list, so comparisons fail instead
// of crashing.
QStringList deviceLines(bool scrambled)
{
    QFile file(QString(kRunFolder) + "/deviceinfo.txt");
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList lines;
    for (const QByteArray &raw : file.readAll().split('\n')) {
        if (raw.isEmpty())
            continue;
        const QString line = QString::fromUtf8(raw);
        lines.append(scrambled ? CfgEncrypt::unlockLine(line) : line);
    }
    return lines;
}

// A run's folder and plain device lines for one test.
struct RunFolder
{
    TempRoot root;
    // The flag is cleared again on destruction so a later test that builds no RunFolder gets
    // scrambled lines.
    RunFolder() { GlobalVariable::gs_projecttest = true; }
    ~RunFolder() { GlobalVariable::gs_projecttest = false; }
};

// Readings that pass PreTestChk on their own, so a later failure can come only from a recorded
// fault; compare slot 0 at 149, which fails with 0215, and slot 8 at 16383, which fails with 0216.
const QMap<int, QVector<int>> kGoodReference {{0, {9000, 9000, 9000}}, {8, {9000}}};

} // namespace

class tst_IqcQualityCheck : public QObject
{
    Q_OBJECT

private slots:
    void summaries()
    {
        QualityCheck qc(panel12());
        // A second value for the same key replaces the first: 1200 then 900 leaves 900.
        qc.AddiQCSummary("0206", 1200);
        qc.AddiQCSummary("0206", 900);
        qc.AddiQCSummary("02131", 35.5);
        QCOMPARE(qc.summary().value("0206").toInt(), 900);
        // The backup merges into the summary: 0206 becomes 800, 0215 is added and 02131 is kept,
        // giving three sorted keys.
        qc.SaveSummary_backup({{"0206", 800}, {"0215", "29_340:149"}});
        QCOMPARE(qc.summary().keys(), QStringList({"0206", "02131", "0215"}));
        QCOMPARE(qc.summary().value("0206").toInt(), 800);
        qc.AddiQCSummary(QString(), QVariant());
        QVERIFY(qc.summary().isEmpty());
        qc.AddiQCSummary1("02135b", "x");
        qc.AddiQCSummary1(QString(), QVariant());
        QVERIFY(qc.summary1().isEmpty());
    }

    void deviceLinesPlainInProjectTest()
    {
        RunFolder run;
        QualityCheck qc(panel12());
        QVERIFY(qc.savetoDevData({"第一 line", "[ERR]0215: 29_340:149"}));
        // A second call appends after the first two lines instead of rewriting the file, and the
        // non-ASCII text reads back unchanged as UTF-8.
        QVERIFY(qc.savetoDevData({"third"}));
        QCOMPARE(deviceLines(false), QStringList({"第一 line", "[ERR]0215: 29_340:149", "third"}));
    }

    void deviceLinesScrambled()
    {
        RunFolder run;
        // Cleared after RunFolder set it but before the check is built, so this check scrambles
        // its lines; RunFolder's destructor still leaves the flag false.
        GlobalVariable::gs_projecttest = false;
        QualityCheck qc(panel12());
        QVERIFY(qc.savetoDevData({"0215/0216:29_340:9000", "icterus:0"}));
        QCOMPARE(deviceLines(true), QStringList({"0215/0216:29_340:9000", "icterus:0"}));
        // The raw file must not hold the plain text, which shows the lines were really scrambled.
        QVERIFY(!deviceLines(false).contains("icterus:0"));
    }

    void noRunFolderWritesNothing()
    {
        TempRoot root;
        IqcRunInfo info = panel12();
        info.dataFolder.clear();
        QualityCheck qc(info);
        // Without a data folder there is no file to write, and savetoDevData reports it by
        // returning false.
        QVERIFY(!qc.savetoDevData({"line"}));
    }

    // A failing check keeps its lines and details; a second run adds to both.
    void failingCheckLeavesItsRecord()
    {
        RunFolder run;
        QualityCheck qc(panel12());
        // A 340-nm reference of 149 on slot 0 fails: the bit is RefLow0215, the summary holds
        // "29_340:149", and the file gets the reading line followed by its [ERR] line.
        QVERIFY(!qc.PreTestChk({{0, {149}}}, QVector<int>()));
        QCOMPARE(qc.errType(), quint32(IqcBit::RefLow0215));
        QCOMPARE(qc.summary().value("0215").toString(), QString("29_340:149"));
        // The second failure adds 0216 beside 0215 instead of replacing it, and its two lines
        // follow the first two.
        QVERIFY(!qc.PreTestChk({{8, {16383}}}, QVector<int>()));
        QCOMPARE(qc.summary().keys(), QStringList({"0215", "0216"}));
        QCOMPARE(deviceLines(false),
                 QStringList({"0215/0216:29_340:149", "[ERR]0215: 29_340:149",
                              "0215/0216:29_800:16383", "[ERR]0216: 29_800:16383"}));
    }

    // A run whose disc turned at the wrong speed reports no results.
    void discSpeedFaultEndsTheRun()
    {
        RunFolder run;
        QualityCheck qc(panel12());
        QVERIFY(qc.PreTestChk(kGoodReference, QVector<int>()));
        // A motor fault after a passing check sets DiscSpeed0206 and keeps the speed under 0206.
        qc.AddMotorFault(1200);
        QCOMPARE(qc.errType(), quint32(IqcBit::DiscSpeed0206));
        QCOMPARE(qc.summary().value("0206").toInt(), 1200);
        // The same readings that passed above now fail, since the recorded disc fault stays in the
        // record.
        QVERIFY(!qc.PreTestChk(kGoodReference, QVector<int>()));
        QMap<QString, TestRes> results;
        results["ALT"].C = 20;
        // The after-test check fails too, even with five full-gain pairs and a result present.
        QVERIFY(!qc.AfterTestChk(results, QVector<QPair<adgain, adgain>>(5, pair(kFull, kFull)),
                                 {}));
    }

    void temperatureFaults_data()
    {
        QTest::addColumn<double>("celsius");
        QTest::addColumn<QString>("key");
        QTest::addColumn<quint32>("bit");
        // Each row pairs a temperature with the summary key and bit it must raise; 37.0 raises
        // none, so its key is empty and the bit 0.
        QTest::newRow("33.9") << 33.9 << "02133" << 0x1000u;
        QTest::newRow("35.0") << 35.0 << "02131" << 0x800u;
        QTest::newRow("37.0") << 37.0 << "" << 0u;
        QTest::newRow("39.0") << 39.0 << "02132" << 0x80000u;
        QTest::newRow("40.5") << 40.5 << "02134" << 0x2000u;
    }
    void temperatureFaults()
    {
        QFETCH(double, celsius);
        QFETCH(QString, key);
        QFETCH(quint32, bit);
        QualityCheck qc(panel12());
        qc.AddTempFault(celsius);
        QCOMPARE(qc.errType(), bit);
        QCOMPARE(qc.summary().keys(), key.isEmpty() ? QStringList() : QStringList {key});
        QCOMPARE(qc.summary().value(key).toDouble(), key.isEmpty() ? 0.0 : celsius);

        // AddTempFault02135 records under 02135 whatever the temperature, even 37.0, which
        // AddTempFault ignores.
        QualityCheck unstable(panel12());
        unstable.AddTempFault02135(celsius);
        QCOMPARE(unstable.errType(), quint32(IqcBit::TempMonitor02135));
        QCOMPARE(unstable.summary().value("02135").toDouble(), celsius);
    }

    void sampleCheckFillsTheRecord()
    {
        RunFolder run;
        GlobalVariable::gs_bWhooleBlood = false;
        QualityCheck qc(panel12());
        QVector<QPair<adgain, adgain>> slots_(9, pair(kFull, kFull));
        // Slot 0 at 150/2500 with slot 7 at 12000/11000 is the whole-blood case of tst_IqcSample,
        // so the global flag must become true.
        slots_[0] = pair(150, 2500);
        slots_[7] = pair(12000, 11000);
        // absorbing(0.2) on slot 4 gives a 340-nm reading for absorbance 0.2, enough for a
        // turbidity finding.
        slots_[4] = pair(absorbing(0.2), kFull); // turbid
        // Hole 7 drops to 5000 at 800 nm; 0.545455 matches (11000 − 5000) / 11000 against slot 7's
        // 800-nm reading of 11000.
        QVERIFY(qc.PreTestChk(slots_, {}, {{7, pair(kFull, 5000)}}));
        QVERIFY(GlobalVariable::gs_bWhooleBlood);
        QCOMPARE(qc.errType(), quint32(IqcBit::Turbidity));
        QVERIFY(qc.summary().contains("Turbidity"));
        QCOMPARE(qc.summary1().value("0241B").toString(), QString("HoleContaminated:7&"));
        QVERIFY(deviceLines(false).contains("[ERR]HoleContaminated hole:7,A:0.545455"));
        // Reset so other tests see the global false as this one expected at its start.
        GlobalVariable::gs_bWhooleBlood = false;
    }

    void darkLevels_data()
    {
        QTest::addColumn<QList<quint8>>("stored");
        QTest::addColumn<bool>("reported");
        // A full nine-entry list is stored and loaded; a two-entry list is refused by the store
        // and written raw into the ini file instead.
        QTest::newRow("loaded") << QList<quint8> {1, 2, 3, 4, 5, 6, 7, 8, 9} << false;
        QTest::newRow("short in the settings too") << QList<quint8> {1, 2} << true;
    }
    // A run without dark levels loads them, or says that they are missing.
    void darkLevels()
    {
        QFETCH(QList<quint8>, stored);
        QFETCH(bool, reported);
        RunFolder run;
        CfgSettingIni::Instance()->reloadIni();
        McuCfg cfg = CfgSettingIni::Instance()->getMcucfg();
        cfg.wl1id = stored;
        // setMcucfg takes the new and the current config and returns false when it refuses the
        // change.
        if (!CfgSettingIni::Instance()->setMcucfg(cfg, CfgSettingIni::Instance()->getMcucfg())) {
            // The store refuses a short list; one in the file reads as none.
            QSettings("./CfgSetting.ini", QSettings::IniFormat)
                    .setValue("mcucfg/wl1id", CfgSettingIni::listToText(0, stored));
            // Reloading makes the singleton read the raw value written just above.
            CfgSettingIni::Instance()->reloadIni();
        }

        IqcRunInfo info = panel12();
        // An empty wl1id makes the check go to the settings for its dark levels.
        info.wl1id.clear();
        QualityCheck qc(info);
        QVector<QPair<adgain, adgain>> slots_(9, pair(kFull, kFull));
        slots_[0] = pair(5000, kFull);
        // Readings without dark levels are unusable: the check does not pass.
        QCOMPARE(qc.PreTestChk(slots_, {}, {}), !reported);
        // The nine measured levels read back with white's level after them.
        QCOMPARE(qc.runInfo().wl1id,
                 reported ? QVector<uchar>() : QVector<uchar>(stored.begin(), stored.end()) << 0);
        QCOMPARE(qc.runInfo().wl2id, zeros());
        QCOMPARE(qc.summary1().value("0111").toString(), reported ? "DarkCurrent" : "");
        QCOMPARE(deviceLines(false).first() == "[ERR]DarkLevels missing wl1id:0 wl2id:9", reported);
    }

    // The monitors add findings while the run thread checks and the screen polls.
    void findingsFromSeveralThreads()
    {
        // No RunFolder here: only the in-memory record is exercised, not the file.
        QualityCheck qc(panel12());
        std::thread motor([&qc] {
            for (int i = 0; i < 500; ++i)
                qc.AddMotorFault(quint16(i));
        });
        std::thread temperature([&qc] {
            // 33.0 falls in the 02133 band, so every call sets TempBelow34 and keeps 33.0 under
            // 02133.
            for (int i = 0; i < 500; ++i)
                qc.AddTempFault(33.0);
        });
        std::thread run([&qc] {
            for (int i = 0; i < 500; ++i)
                qc.AddiQCErrType(IqcBit::Leak0214);
        });
        quint32 seen = 0;
        for (int i = 0; i < 500; ++i) {
            seen |= qc.errType();
            (void)qc.summary();
        }
        motor.join();
        temperature.join();
        run.join();
        QCOMPARE(qc.errType(),
                 quint32(IqcBit::DiscSpeed0206 | IqcBit::TempBelow34 | IqcBit::Leak0214));
        // Only two keys: the leak bit adds no summary entry, and repeated motor and temperature
        // faults overwrite their single keys.
        QCOMPARE(qc.summary().keys(), QStringList({"0206", "02133"}));
        QCOMPARE(seen & ~qc.errType(), 0u);
    }
};

VK7_TEST(tst_IqcQualityCheck)
#include "tst_iqcqualitycheck.moc"
