/*
 * Checks the run-fault helpers. GetRunFaultCode picks one code to show from a bitmask,
 * runFaultTable gives the codes in priority order, and CountRunFault keeps per-code counters and a
 * lock flag in the device settings. Data rows pair masks with the code that wins when several bits
 * are set; bits without a table entry yield an empty code. Counter tests apply each mask in turn
 * inside a fresh TempRoot and read the results back through a second DeviceSettingIni, so only
 * values written to storage count.
 */
#include "data/globalvariable.h"
#include "settings/devicesettingini.h"
#include "temproot.h"
#include "testmain.h"
#include "ui/check/runfaultcodes.h"

using Masks = QVector<quint32>;
// Registers the vector type so it can serve as a QTest data column.
Q_DECLARE_METATYPE(Masks)

class tst_RunFaultCodes : public QObject
{
    Q_OBJECT

private slots:
    void shownCode_data()
    {
        QTest::addColumn<quint32>("mask");
        QTest::addColumn<QString>("code");
        QTest::newRow("nothing") << 0u << "";
        QTest::newRow("icterus only") << 0x1u << "";
        QTest::newRow("below 36 only") << 0x800u << "";
        QTest::newRow("0207 alone") << 0x80000000u << "0207";
        QTest::newRow("0214 before 0207") << 0x80000400u << "0214";
        QTest::newRow("0206 before 0215") << 0x00100100u << "0206";
        QTest::newRow("02081 before 0209") << 0x18u << "02081";
        QTest::newRow("0210 before 0231") << 0x20020u << "0210";
        QTest::newRow("0236 before 0232") << 0x01040000u << "0236";
        QTest::newRow("0234 before 0211") << 0x200040u << "0234";
        QTest::newRow("0237 before 0238") << 0x30000000u << "0237";
        QTest::newRow("02141") << 0x10000u << "02141";
        QTest::newRow("0235") << 0x4000u << "0235";
        QTest::newRow("0233") << 0x80u << "0233";
        QTest::newRow("02082") << 0x400000u << "02082";
        QTest::newRow("0216") << 0x200u << "0216";
        // Chamber temperature bits have no entry: their guidance comes from
        // the result screen, after the check is stored.
        QTest::newRow("below 34 only") << 0x1000u << "";
        QTest::newRow("above 40 only") << 0x2000u << "";
        QTest::newRow("temperature monitor only") << 0x40000000u << "";
        QTest::newRow("0207 beside the temperature") << 0xC0000000u << "0207";
    }
    void shownCode()
    {
        QFETCH(quint32, mask);
        QFETCH(QString, code);
        // The mask is passed as int, so rows with the top bit set, such as those showing 0207,
        // arrive as negative values.
        QCOMPARE(GetRunFaultCode(int(mask)), code);
    }

    void tableOrder()
    {
        // The table order matches every pair in shownCode_data, where the code listed earlier here
        // is the one shown, for example 0214 over 0207.
        QStringList codes;
        for (const RunFaultEntry &e : runFaultTable())
            codes.append(e.code);
        QCOMPARE(codes,
                 QStringList({"0206", "0214", "0215", "0216", "02081", "02082", "0209", "0233",
                              "0210", "0231", "0236", "0232", "0235", "0234", "0211", "02141",
                              "0237", "0238", "0207"}));
    }

    void counters_data()
    {
        QTest::addColumn<Masks>("runs");
        QTest::addColumn<int>("language");
        // Expected "check/0215error", 0216, 0214, 0207 and "check/error".
        QTest::addColumn<QVector<int>>("expected");
        const int zh = GlobalVariable::Chinese;
        QTest::newRow("first 0215") << Masks {0x100} << zh << QVector<int> {1, 0, 0, 0, 0};
        // Two 0215 runs in a row set the lock; a third leaves both the count and the lock
        // unchanged.
        QTest::newRow("second 0215 locks")
                << Masks {0x100, 0x100} << zh << QVector<int> {2, 0, 0, 0, 1};
        QTest::newRow("third 0215")
                << Masks {0x100, 0x100, 0x100} << zh << QVector<int> {2, 0, 0, 0, 1};
        QTest::newRow("0206 shown, 0215 counted")
                << Masks {0x100100} << zh << QVector<int> {1, 0, 0, 0, 0};
        // 0206 sets the lock in a single run and resets the 0215 count to 0.
        QTest::newRow("0206 locks at once")
                << Masks {0x100, 0x100000} << zh << QVector<int> {0, 0, 0, 0, 1};
        // A run with a different counted code resets the earlier counter and starts its own
        // counter at 1.
        QTest::newRow("0215 then 0214")
                << Masks {0x100, 0x400} << zh << QVector<int> {0, 0, 1, 0, 0};
        QTest::newRow("0214 then 0207")
                << Masks {0x400, 0x80000000} << zh << QVector<int> {0, 0, 0, 1, 0};
        // 0216 also sets the lock on its second run.
        QTest::newRow("0216 twice") << Masks {0x200, 0x200} << zh << QVector<int> {0, 2, 0, 0, 1};
        QTest::newRow("another fault breaks the row")
                << Masks {0x100, 0x20} << zh << QVector<int> {0, 0, 0, 0, 0};
        QTest::newRow("other languages never count")
                << Masks {0x100, 0x100, 0x100000} << int(GlobalVariable::English)
                << QVector<int> {0, 0, 0, 0, 0};
    }
    void counters()
    {
        QFETCH(Masks, runs);
        QFETCH(int, language);
        QFETCH(QVector<int>, expected);
        TempRoot root;
        // The settings write into the TempRoot created just above, so root must be declared first.
        DeviceSettingIni settings;
        for (quint32 mask : runs)
            CountRunFault(int(mask), language, settings);
        DeviceSettingIni stored; // what survives a power cut
        const QVector<int> got {stored.getCheck0215error(), stored.getCheck0216error(),
                                stored.getCheck0214error(), stored.getCheck0207error(),
                                stored.getCheckerror()};
        QCOMPARE(got, expected);
    }

    void lockFlagWrittenAgain()
    {
        TempRoot root;
        DeviceSettingIni settings;
        CountRunFault(0x100, GlobalVariable::Chinese, settings);
        CountRunFault(0x100, GlobalVariable::Chinese, settings);
        settings.setCheckerror(0); // the service code was entered
        // The 0215 count is still 2 after the lock was cleared, so the third run sets the lock
        // again.
        CountRunFault(0x100, GlobalVariable::Chinese, settings);
        QCOMPARE(settings.getCheck0215error(), 2);
        QCOMPARE(settings.getCheckerror(), 1);
        // Another fault breaks the row but never clears the lock.
        CountRunFault(0x20, GlobalVariable::Chinese, settings);
        QCOMPARE(settings.getCheck0215error(), 0);
        QCOMPARE(settings.getCheckerror(), 1);
    }
};

VK7_TEST(tst_RunFaultCodes)
#include "tst_runfaultcodes.moc"
