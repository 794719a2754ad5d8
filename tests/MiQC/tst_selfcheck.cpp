/*
 * Tests the startup self-check against a simulated instrument. Each test builds a Rig, which
 * writes a matching factory record, hands the simulated devices to MiQC and resets the shared
 * fault code, summary, findings and pollution count. The test then calls check steps and compares
 * each return value with selfchk_code and selfchk_summary. Table-driven fault rows pair an FPGA or
 * board configuration with a Step function; steps that need loaded parameters call McuInit first.
 * The clock runs at a hundredth of real time from initTestCase on, and Rig's destructor detaches
 * the devices so that no test sees another's.
 */
#include "MiQC/miqc.h"
#include "instrumentrig.h"
#include "platform/clock.h"
#include "platform/commandrunner.h"
#include "platform/gpioport.h"
#include "testmain.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>

namespace {
// Dark levels of the nine measured wavelengths; the nominal test expects them stored as wl1id and
// wl2id with a trailing 0 for white.
const QJsonArray kDark1 {80, 82, 84, 86, 88, 90, 92, 94, 96};
const QJsonArray kDark2 {100, 101, 102, 103, 104, 105, 106, 107, 108};
// Per-channel gains: the first nine serve as the tolerance step of the nominal test, and index 10
// feeds the IR reading, so 150 + 20 × 60 = 1350 and the LED row's gain of 5 gives 150 + 5 × 60 =
// 450.
const QJsonArray kGain {180, 230, 260, 270, 280, 270, 260, 250, 240, 250, 20, 20, 0, 0, 0};
// 1350, the IR threshold written into the factory record, so the LED check passes exactly at the
// nominal gain.
constexpr int kIrReading = 150 + 20 * 60; // dark of the IR path + gain x DA 60

// The instrument with an empty drawer and its factory record matching it.
struct Rig : InstrumentRig
{
    // Both objects default to empty, so a plain Rig is the nominal instrument; withDefaults runs
    // before the base constructor sees the FPGA settings.
    explicit Rig(const QJsonObject &fpga = QJsonObject(), const QJsonObject &board = QJsonObject())
        : InstrumentRig(board, withDefaults(fpga))
    {
        FacInf inf = optics->getFacInf();
        inf.p12V_threshold = 52000;
        inf.n12V_threshold = 12000;
        inf.IR_threshold = kIrReading;
        inf.wl340 = inf.wl405 = inf.wl450 = inf.wl505 = inf.wl546 = 60;
        inf.wl600 = inf.wl630 = inf.wl700 = inf.wl800 = 60;
        // Only the keys listed here are written by setFacInf: the three thresholds and the nine
        // wavelength fields, twelve in all.
        QStringList fields {CfgSettingIni::factoryKey("p12V_threshold"),
                            CfgSettingIni::factoryKey("n12V_threshold"),
                            CfgSettingIni::factoryKey("IR_threshold")};
        for (int w = 0; w < 9; ++w)
            fields << CfgSettingIni::factoryKey(CfgSettingIni::wavelengthField(w));
        optics->setFacInf(inf, fields);
        // MiQC reads its devices from this struct, so every check step below depends on setDevices
        // having run.
        MiQC::Devices d;
        d.temp = temp.get();
        d.motor = motor.get();
        d.mcu = mcu.get();
        d.flash = flash.get();
        d.collect = collect.get();
        d.optics = optics.get();
        MiQC::setDevices(d);
        // A summary of a single space is the no-fault value that
        // nominalStartupPassesAndStoresLevels asserts at its end.
        selfchk_code = 0;
        selfchk_summary = QStringLiteral(" ");
        MiQC::m_strStartInfo = QStringList();
        // The pollution count persists across calls, as candidatesAndTolerances shows, so each Rig
        // starts it from zero.
        MiQC::resetPollutionCount();
    }
    // Passing an empty Devices detaches the simulation before its objects are destroyed.
    ~Rig() { MiQC::setDevices(MiQC::Devices()); }

    // Adds dark1 and dark2 only where absent, so a test overriding one channel still gets the
    // default for the other.
    static QJsonObject withDefaults(QJsonObject fpga)
    {
        for (const auto &[key, value] : {std::pair {"dark1", kDark1}, {"dark2", kDark2}})
            if (!fpga.contains(key))
                fpga.insert(key, value);
        return fpga;
    }
    // The AD channel 1 reading of one wavelength at the DA level now
    // programmed: one forced flash, as the lamp checks read it.
    int reading(uchar wavelength)
    {
        // One forced flash at the programmed DA level, the same sequence the lamp checks use, so
        // the reading matches what they measured.
        flash->XENONFlash_Core(5, wavelength, wavelength, 1);
        flash->XENONFlash_Force();
        // Returns -1 when the sample count does not arrive, which fails the ±2-step comparison
        // that uses it.
        return collect->Read_count(1, 0x24) ? collect->ReadAD1Max_FPGA(0) : -1;
    }
};

// Copies kGain and changes a single channel, so each fault row differs from nominal in exactly one
// value.
QJsonArray gainWith(int channel, int value)
{
    QJsonArray gain = kGain;
    gain[channel] = value;
    return gain;
}

using Step = int (*)();

// Steps that need the self-check's parameters loaded run after McuInit.
int adjust()
{
    MiQC::McuInit();
    return MiQC::OptmodelAdj();
}
int led()
{
    MiQC::McuInit();
    return MiQC::LEDChk();
}
int power()
{
    MiQC::McuInit();
    return MiQC::Power_Switch_ADChk();
}
int temperature()
{
    MiQC::TemptInit();
    return MiQC::TempChk();
}

// Installs itself as the GPIO instance for its lifetime and records every pin write instead of
// driving hardware.
class RecordingGpio : public GpioPort
{
public:
    RecordingGpio() { GpioPort::setInstance(this); }
    ~RecordingGpio() override { GpioPort::setInstance(nullptr); }
    bool setPin(int pin, bool high) override
    {
        changes << qMakePair(pin, high);
        return true;
    }
    QList<QPair<int, bool>> changes;
};
} // namespace

// Needed so a function pointer can serve as a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(Step)

class tst_SelfCheck : public QObject
{
    Q_OBJECT

private slots:
    // At 0.01 an instrument second passes in 10 real ms; adjustmentWaitsOnTheScaledClock depends
    // on this scale.
    void initTestCase() { Clock::setTimeScale(0.01); }

    // A temperature board that answers its status later than the scaled
    // wait, as one on a loaded machine does, but within the reply floor.
    void lateTemperatureStatusWithinTheReplyFloorPasses()
    {
        // The board answers its status 400 ms late, beyond the scaled wait but inside the reply
        // floor, so TempChk must still pass.
        Rig rig(QJsonObject(), QJsonObject {{"tempStatusDelayMs", 400}});
        QVERIFY2(rig.ok(), qPrintable(rig.error()));
        QCOMPARE(MiQC::TemptInit(), 1);
        QCOMPARE(MiQC::TempChk(), 1);
        QCOMPARE(selfchk_code.load(), 0);
    }

    void nominalStartupPassesAndStoresLevels()
    {
        Rig rig;
        QVERIFY2(rig.ok(), qPrintable(rig.error()));
        QCOMPARE(MiQC::TemptInit(), 1);
        QCOMPARE(MiQC::TempChk(), 1);
        QCOMPARE(MiQC::Dark_Current_Set(), 1);
        QCOMPARE(MiQC::XflashInit(), 1);
        QCOMPARE(MiQC::McuInit(), 1);
        QCOMPARE(MiQC::MotorInit(), 1);
        QCOMPARE(MiQC::OptmodelAdj(), 1);
        QCOMPARE(MiQC::Power_Switch_ADChk(), 1);
        QCOMPARE(MiQC::DAChk(), 1);
        QCOMPARE(MiQC::LEDChk(), 1);
        QCOMPARE(MiQC::OptmodelChk(), 1);
        QCOMPARE(MiQC::StableChk(), 1);
        QCOMPARE(MiQC::Load_Parameter(), 1);
        QCOMPARE(MiQC::Set_IRCUV(), 1);
        QCOMPARE(selfchk_code.load(), 0);
        QCOMPARE(selfchk_summary.value(), QStringLiteral(" "));
        QVERIFY(MiQC::m_strStartInfo.value().isEmpty());

        // What a later start reads from CfgSetting.ini.
        McuCfg stored = CfgSettingIni().getMcucfg();
        QList<quint8> dark1, dark2;
        for (int w = 0; w < 9; ++w) {
            dark1 << quint8(kDark1.at(w).toInt());
            dark2 << quint8(kDark2.at(w).toInt());
        }
        QCOMPARE(stored.wl1id, dark1 << 0); // white is not measured
        QCOMPARE(stored.wl2id, dark2 << 0);
        // Every stored level brings its flash near the target.
        for (uchar w = 0; w < 9; ++w) {
            const int level = MiQC::level(stored, w);
            const int ad = rig.reading(w);
            const int step = kGain.at(w).toInt();
            // Each stored level must read within two gain steps of 13000; for 340 nm, with a gain
            // of 180, that is 12640..13360.
            QVERIFY2(std::abs(ad - 13000) <= 2 * step,
                     qPrintable(QStringLiteral("%1: level %2 reads %3").arg(w).arg(level).arg(ad)));
        }
    }

    void faultsAreReported_data()
    {
        QTest::addColumn<QJsonObject>("fpga");
        QTest::addColumn<QJsonObject>("board");
        QTest::addColumn<Step>("step");
        QTest::addColumn<int>("code");
        // A trailing "*" makes the summary a prefix match, used where the rest of the text varies
        // from run to run.
        QTest::addColumn<QString>("summary"); // the whole text, or its start ending in "*"

        const QJsonObject none;
        // Sets the three reference readings in the order +12 V, −12 V and analog ground; 52000 and
        // 12000 are the factory thresholds written by Rig.
        auto reference = [](int p12, int n12, int agnd) {
            return QJsonObject {{"reference", QJsonArray {p12, n12, agnd}}};
        };
        // A ground reading of 501 with normal rails gives the multiswitch fault, while 300 in the
        // other rows is taken as a normal ground.
        QTest::newRow("0101 ground high")
                << reference(52000, 12000, 501) << none << Step(power) << 0x101
                << "0101 multiswitch fault AD_p12_1 52000 AD_p12_2 52000 AD_n12_1 12000 "
                   "AD_n12_2 12000 AD_agnd 501";
        // +12 V at 49999, just below the factory 52000, and the summary reports both readings
        // beside the factory value.
        QTest::newRow("0102 +12 V") << reference(49999, 12000, 300) << none << Step(power) << 0x102
                                    << "0102 +12Vpower fault AD_p12_1 49999 AD_p12_2 49999 "
                                       "facinf 52000";
        QTest::newRow("0103 -12 V") << reference(52000, 14001, 300) << none << Step(power) << 0x103
                                    << "0103 -12Vpower fault AD_n12_1 14001 AD_n12_2 14001 "
                                       "facinf 12000";
        QTest::newRow("0105 ground zero")
                << reference(52000, 12000, 0) << none << Step(power) << 0x105 << "0105 AD fault 0";
        QTest::newRow("0107 polluted 340 nm") << QJsonObject {{"gain", gainWith(0, 30)}} << none
                                              << Step(adjust) << 0x107 << "0107 340nm pollution 32";
        QTest::newRow("0108 LED weak")
                << QJsonObject {{"gain", gainWith(10, 5)}} << none << Step(led) << 0x108
                << QStringLiteral("0108 LED fault AD 450 IR_threshold %1").arg(kIrReading);
        QTest::newRow("0109 lamp never settles") << QJsonObject {{"lampJitter", 0.3}} << none
                                                 << Step(adjust) << 0x109 << "0109 340:*";
        QTest::newRow("0304 340 nm saturates") << QJsonObject {{"gain", gainWith(0, 1200)}} << none
                                               << Step(adjust) << 0x304 << "0304 340nm ad is 18080";
        QTest::newRow("0302 collection stalls in the LED check")
                << QJsonObject {{"stallCounter", true}} << none << Step(led) << 0x302
                << "0302 LED collect fail";
        QTest::newRow("0302 collection stalls, not an AD fault")
                << QJsonObject {{"stallCounter", true}} << none << Step(power) << 0x302
                << "0302 AD collect fail";
        QTest::newRow("0302 collection stalls in the dark current")
                << QJsonObject {{"stallCounter", true}} << none << Step(MiQC::Dark_Current_Set)
                << 0x302 << "0302 dark collect fail";
        QTest::newRow("0220 board does not answer")
                << none << QJsonObject {{"silent", true}} << Step(temperature) << 0x220
                << "0220 Temp Hardware Chk Fail";
        // Each status array raises one flag; the row name, read as hex, is the expected code, so
        // "0221" gives 0x221.
        const char *const items[5][2] = {{"0221", "[0,0,0,0,1]"},
                                         {"0222", "[0,0,1,0,0]"},
                                         {"0223", "[0,0,0,1,0]"},
                                         {"0224", "[1,0,0,0,0]"},
                                         {"0225", "[0,1,0,0,0]"}};
        for (const auto &item : items) {
            const QJsonArray status = QJsonDocument::fromJson(item[1]).array();
            QTest::newRow(item[0]) << none << QJsonObject {{"tempStatus", status}}
                                   << Step(temperature) << QString(item[0]).toInt(nullptr, 16)
                                   << QStringLiteral("%1 Temp Hardware Chk Fail").arg(item[0]);
        }
    }
    void faultsAreReported()
    {
        QFETCH(QJsonObject, fpga);
        QFETCH(QJsonObject, board);
        QFETCH(Step, step);
        QFETCH(int, code);
        QFETCH(QString, summary);
        Rig rig(fpga, board);
        QVERIFY2(rig.ok(), qPrintable(rig.error()));
        // The stale 0x999 proves that the step writes its own code rather than leaving an earlier
        // one in place.
        selfchk_code = 0x999; // a stale code must not survive the fault
        QCOMPARE(step(), 0);
        QCOMPARE(selfchk_code.load(), code);
        if (summary.endsWith('*'))
            QVERIFY2(selfchk_summary.value().startsWith(summary.chopped(1)),
                     qPrintable(selfchk_summary.value()));
        else
            QCOMPARE(selfchk_summary.value(), summary);
    }

    void tooHighDarkLevelIsStoredAsStandIn()
    {
        QJsonArray dark1 = kDark1;
        // 129 still counts as dark, while 130 exceeds the limit and appears in the summary as
        // "3:130/103".
        dark1[2] = 129; // still a dark level
        dark1[3] = 130;
        QJsonArray dark2 = kDark2;
        dark2[5] = 400; // beyond a byte too
        Rig rig({{"dark1", dark1}, {"dark2", dark2}});
        QVERIFY2(rig.ok(), qPrintable(rig.error()));
        QCOMPARE(MiQC::Dark_Current_Set(), 0);
        QCOMPARE(selfchk_code.load(), 0x104);
        QCOMPARE(selfchk_summary.value(),
                 QStringLiteral("0104 dark current over 129 3:130/103 5:90/400"));
        // Stored with the stand-in 100, the others as measured: a new
        // instrument does not keep zeros.
        const McuCfg after = CfgSettingIni().getMcucfg();
        QList<quint8> dark1Stored, dark2Stored;
        for (int w = 0; w < 9; ++w) {
            dark1Stored << quint8(dark1.at(w).toInt());
            dark2Stored << quint8(dark2.at(w).toInt());
        }
        dark1Stored[3] = 100;
        dark2Stored[5] = 100;
        dark1Stored << 0; // white is not measured
        dark2Stored << 0;
        QCOMPARE(after.wl1id, dark1Stored);
        QCOMPARE(after.wl2id, dark2Stored);
    }

    void unknownTemperatureCodeHasItsOwnFault()
    {
        // Codes 1 and 8 both map to 0x226, and each overwrites the earlier 0x101 fault and its
        // summary.
        for (int boardCode : {1, 8}) {
            selfchk_code = 0x101;
            selfchk_summary = QStringLiteral("0101 earlier");
            QTest::ignoreMessage(QtWarningMsg, "Temp Hardware Chk Fail:0226");
            QVERIFY(!MiQC::tempFault(boardCode));
            QCOMPARE(selfchk_code.load(), 0x226);
            QCOMPARE(selfchk_summary.value(),
                     QStringLiteral("0226 Temp Hardware Chk Fail code %1").arg(boardCode));
        }
        QVERIFY(MiQC::tempFault(0));
        QCOMPARE(selfchk_code.load(), 0x226); // a pass clears nothing
        // selfchkText prints the code as four hex digits with leading zeros.
        QCOMPARE(selfchkText(0x226), QStringLiteral("0226"));
        QCOMPARE(selfchkText(0x304), QStringLiteral("0304"));
    }

    void stabilityWithoutValuesFails()
    {
        {
            // With the counter stalled no sample values exist, so StableChk returns 0 without
            // needing a loaded configuration.
            Rig rig({{"stallCounter", true}}); // no pass fills the sample memory
            QCOMPARE(MiQC::StableChk(), 0);
        }
        // An unsteady lamp: each pair measured is a finding, never a fault code.
        Rig rig({{"lampJitter", 0.01}});
        MiQC::McuInit();
        MiQC::Load_Parameter();
        McuCfg cfg = rig.optics->getMcucfg();
        // Zeroing wl546 stops the pair walk at 450/546, so only the two pairs before it add
        // findings.
        cfg.wl546 = 0; // the pair 450/546 is the first without values
        rig.optics->setMcucfg(cfg, rig.optics->getMcucfg());
        MiQC::m_strStartInfo = QStringList {"earlier"}; // findings are only ever added
        QCOMPARE(MiQC::StableChk(), 0);
        QCOMPARE(selfchk_code.load(), 0);
        const QStringList findings = MiQC::m_strStartInfo;
        QCOMPARE(findings.size(), 3); // the two pairs before it
        QCOMPARE(findings.first(), QStringLiteral("earlier"));
        QVERIFY2(findings.at(1).startsWith("[selftest][Err]AbsUnstable:0/1 stabdata:0.00"),
                 qPrintable(findings.at(1)));
        QVERIFY(findings.at(2).startsWith("[selftest][Err]AbsUnstable:1/3 stabdata:0.00"));
    }

    void adjustmentWaitsOnTheScaledClock()
    {
        Rig rig;
        QVERIFY2(rig.ok(), qPrintable(rig.error()));
        MiQC::McuInit();
        Clock::ElapsedTimer instrument;
        instrument.start();
        QElapsedTimer real;
        real.start();
        QCOMPARE(MiQC::OptmodelAdj(), 1);
        // Nine wavelengths settle in one group of three 1 s flashes each.
        QVERIFY(instrument.elapsed() >= 27000);
        // At the 0.01 scale the 27 s take about 270 real ms; the bound of 2700 leaves tenfold room
        // while still proving the wait was not real time.
        QVERIFY2(real.elapsed() < 27000 / 10, qPrintable(QString::number(real.elapsed())));
    }

    void candidatesAndTolerances()
    {
        struct Case
        {
            unsigned short reading;
            double candidate;
        };
        for (const Case &c :
             {Case {12500, 15.0}, Case {13500, 15.0}, Case {12499, 16.6}, Case {16383, 12.9}}) {
            QVector<double> candidates;
            int index = 0;
            unsigned short reading = c.reading;
            QCOMPARE(MiQC::OptmodelAdjCompare(index, reading, candidates), 1);
            QCOMPARE(candidates, QVector<double>({c.candidate}));
        }
        QCOMPARE(MiQC::tolerance(15.2), 0.7);
        QCOMPARE(MiQC::tolerance(36.4), 1.3);
        QCOMPARE(MiQC::tolerance(120), 4.0);
        // tolerance rounds its argument half to even before looking up the band, so 14.5 falls
        // with 14 and 15.5 with 16.
        QCOMPARE(MiQC::tolerance(14.5), 0.3); // a tie rounds to the even 14
        QCOMPARE(MiQC::tolerance(15.5), 0.7); // and to the even 16

        // Pollution: the first two findings in the process pass with the old level.
        MiQC::resetPollutionCount();
        MiQC::mcucfg.wl405 = 44;
        selfchk_code = 0;
        QVector<double> candidates;
        int index = 1;
        unsigned short reading = 765; // candidate 255.9
        QTest::ignoreMessage(QtWarningMsg, "the 01071 i:1, da:255.9");
        QTest::ignoreMessage(QtWarningMsg, "0107 405nm pollution 44");
        // The first two pollution findings return 1 and push the old level 44 as the candidate;
        // the third returns 0 and sets 0x107.
        QCOMPARE(MiQC::OptmodelAdjCompare(index, reading, candidates), 1);
        QTest::ignoreMessage(QtWarningMsg, "the 01071 i:1, da:255.9");
        QTest::ignoreMessage(QtWarningMsg, "0107 405nm pollution 44");
        QCOMPARE(MiQC::OptmodelAdjCompare(index, reading, candidates), 1);
        QCOMPARE(candidates, QVector<double>({44, 44}));
        QCOMPARE(selfchk_code.load(), 0);
        QTest::ignoreMessage(QtWarningMsg, "the 01071 i:1, da:255.9");
        QTest::ignoreMessage(QtWarningMsg, "0107 405nm pollution 44");
        QCOMPARE(MiQC::OptmodelAdjCompare(index, reading, candidates), 0);
        QCOMPARE(selfchk_code.load(), 0x107);
    }

    void opticalModuleCheckAgainstFactory()
    {
        // A working level of 120 against factory 60 passes; 1 against factory 0 fails as
        // pollution.
        unsigned char working = 120;
        unsigned char factory = 60;
        QCOMPARE(MiQC::OptmodelChkCompare(working, factory, "340"), 1);
        working = 1;
        factory = 0;
        selfchk_code = 0;
        QTest::ignoreMessage(QtWarningMsg, "546nm pollution mcucfg 1 facinf 0");
        QCOMPARE(MiQC::OptmodelChkCompare(working, factory, "546"), 0);
        QCOMPARE(selfchk_code.load(), 0x107);
        QVERIFY(selfchk_summary.value().startsWith(
                "0107 546nm pollution mcucfg 1 facinf 0 mcucfg:"));
    }

    void shutdownPowersOffAndEnds()
    {
        Rig rig;
        QVERIFY2(rig.ok(), qPrintable(rig.error()));
        RecordingGpio gpio;
        bool ended = false;
        // Replaces the program end so that shutdown does not exit the test process; the default
        // std::exit is restored right after.
        MiQC::setProgramEnd([&] { ended = true; });
        QElapsedTimer real;
        real.start();
        MiQC::shutdown();
        MiQC::setProgramEnd([] { std::exit(0); });
        QVERIFY(ended);
        QVERIFY(real.elapsed() < 5000); // no day-long wait for the power switch
        QVERIFY(gpio.changes.isEmpty()); // no power line is driven: the system halts
        QVERIFY(CommandRunner::journal().last().endsWith("recorded poweroff"));
        // The board receives frames asynchronously, so QTRY retries until some received frame
        // carries command byte 0x40 at index 1.
        QTRY_VERIFY(rig.board.onModel([&] {
            for (const auto &r : rig.board.model->received())
                if (uchar(r.frame.at(1)) == 0x40)
                    return true;
            return false;
        }));
    }
};

VK7_TEST(tst_SelfCheck)
#include "tst_selfcheck.moc"
