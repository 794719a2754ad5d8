#include "settings/cfgsettingini.h"
#include "temproot.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QThread>

#include <atomic>

namespace {
const char kFirstStart[] = "[facinf]\n"
                           "IR_threshold=0\n"
                           "cuv_t=0\n"
                           "ir=0\n"
                           "n12V_threshold=0\n"
                           "p12V_threshold=0\n"
                           "wl340=0\nwl405=0\nwl450=0\nwl505=0\nwl546=0\n"
                           "wl600=0\nwl630=0\nwl700=0\nwl800=0\n"
                           "xdelay=0\n"
                           "xdelay_150=3000\n"
                           "xdelay_600=1000\n"
                           "zero_1200=550\n"
                           "zero_150=650\n"
                           "zero_600=1000\n"
                           "\n"
                           "[mcucfg]\n"
                           "cuv_t=60\n"
                           "ir=128\n"
                           "wht=32\n"
                           "wl1id=0##0#0#0#0#0#0#0#0#0#\n"
                           "wl2id=1##0#0#0#0#0#0#0#0#0#\n"
                           "wl340=32\nwl405=32\nwl450=32\nwl505=32\nwl546=32\n"
                           "wl600=32\nwl630=32\nwl700=32\nwl800=32\n"
                           "xdelay=510\n"
                           "xdelay_150=3000\n"
                           "xdelay_600=1000\n"
                           "zero_1200=550\n"
                           "zero_150=3000\n"
                           "zero_600=1000\n";

QList<quint8> zeros(int n)
{
    return QList<quint8>() << QVector<quint8>(n, 0).toList();
}

QList<quint8> nine(quint8 level)
{
    return QVector<quint8>(9, level).toList();
}

// The first-start file with one line changed: `key=` followed by the value,
// or the line dropped where the value is null.
QByteArray firstStartWith(const QByteArray &section, const QByteArray &key, const QByteArray &value)
{
    QByteArray file(kFirstStart);
    const int at = file.indexOf("\n" + key + "=", file.indexOf("[" + section + "]")) + 1;
    const int end = file.indexOf('\n', at) + 1;
    return file.replace(at, end - at, value.isNull() ? QByteArray() : key + "=" + value + "\n");
}

// The working set a first start writes.
McuCfg firstStartWorkingSet()
{
    TempRoot root;
    return CfgSettingIni().getMcucfg();
}
} // namespace

class tst_CfgSettingIni : public QObject
{
    Q_OBJECT

private slots:
    void firstStartFile()
    {
        TempRoot root;
        CfgSettingIni s;
        // With the factory copies of the working values, as an instrument set
        // up before they existed takes them at its start.
        QByteArray first(kFirstStart);
        first.replace("[facinf]\nIR_threshold=0\ncuv_t=0\nir=0\n",
                      "[facinf]\nIR_threshold=0\ncuv_t=60\nir=128\n");
        first.replace("wl800=0\nxdelay=0\n", "wl800=0\nxdelay=510\n");
        QCOMPARE(root.readFile("CfgSetting.ini"), first);
        // Written through a temporary file: nothing is left beside it.
        QCOMPARE(QDir(".").entryList(QDir::Files), QStringList({"CfgSetting.ini"}));
    }

    void freshWorkingSet()
    {
        TempRoot root;
        CfgSettingIni s;
        const McuCfg c = s.getMcucfg();
        for (quint8 v : {c.wl340, c.wl405, c.wl450, c.wl505, c.wl546, c.wl600, c.wl630, c.wl700,
                         c.wl800, c.wht})
            QCOMPARE(int(v), 32);
        QCOMPARE(QVector<int>({c.ir, c.cuv_t, c.xdelay, c.xdelay_600, c.xdelay_150, c.zero_150,
                               c.zero_600, c.zero_1200}),
                 QVector<int>({128, 60, 510, 1000, 3000, 3000, 1000, 550}));
        QCOMPARE(c.wl1id, zeros(10)); // nine measured levels and white
        QCOMPARE(c.wl2id, zeros(10));
    }

    void freshFactorySetTakesTheWorkingValues()
    {
        TempRoot root;
        CfgSettingIni s;
        const FacInf f = s.getFacInf();
        QCOMPARE(QVector<int>({f.ir, f.cuv_t, f.xdelay, f.zero_150, f.xdelay_150}),
                 QVector<int>({128, 60, 510, 650, 3000}));
        QVERIFY(f.wl1id.isEmpty());
        QVERIFY(f.wl2id.isEmpty());
        const QByteArray file = root.readFile("CfgSetting.ini");
        QVERIFY(file.contains("[facinf]\nIR_threshold=0\ncuv_t=60\nir=128\n"));
        QVERIFY(file.contains("xdelay=510\nxdelay_150=3000\n"));
    }

    // An instrument set up before the factory copies of ir, cuv_t and
    // xdelay existed has them stored at its start, from its working values:
    // a lamp adjustment then changes the working set alone, and the optical
    // reset brings back the values the start found.
    void earlierVersionsFactoryCopiesAreStoredAtTheStart()
    {
        TempRoot root;
        QByteArray earlier(kFirstStart);
        earlier.replace("[facinf]\nIR_threshold=0\ncuv_t=0\nir=0\n", "[facinf]\nIR_threshold=0\n");
        earlier.replace("wl800=0\nxdelay=0\n", "wl800=0\n");
        earlier.replace("[mcucfg]\ncuv_t=60\nir=128\n", "[mcucfg]\ncuv_t=70\nir=140\n");
        earlier.replace("wl800=32\nxdelay=510\n", "wl800=32\nxdelay=520\n");
        QVERIFY(root.writeFile("CfgSetting.ini", earlier));
        CfgSettingIni s;
        const QSettings file("CfgSetting.ini", QSettings::IniFormat);
        QCOMPARE(QVector<int>({file.value("facinf/ir").toInt(), file.value("facinf/cuv_t").toInt(),
                               file.value("facinf/xdelay").toInt()}),
                 QVector<int>({140, 70, 520}));

        const McuCfg read = s.getMcucfg();
        McuCfg adjusted = read;
        adjusted.ir = 180;
        adjusted.cuv_t = 75;
        QVERIFY(s.setMcucfg(adjusted, read));
        const FacInf factory = s.getFacInf();
        McuCfg reset;
        reset.ir = factory.ir;
        reset.cuv_t = factory.cuv_t;
        reset.xdelay = factory.xdelay;
        QVERIFY(s.setMcucfg(reset,
                            {CfgSettingIni::workingKey("ir"), CfgSettingIni::workingKey("cuv_t"),
                             CfgSettingIni::workingKey("xdelay")}));
        const McuCfg after = CfgSettingIni().getMcucfg();
        QCOMPARE(QVector<int>({after.ir, after.cuv_t, after.xdelay, after.wl340}),
                 QVector<int>({140, 70, 520, 32}));
    }

    void listText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<quint8>>("values");
        QTest::newRow("two values") << "0##5#6#" << (QList<quint8>() << 5 << 6);
        QTest::newRow("no trailing separator") << "1##5#6" << (QList<quint8>() << 5 << 6);
        QTest::newRow("empty list") << "0##" << QList<quint8>();
        QTest::newRow("no separator") << "12" << QList<quint8>();
        QTest::newRow("missing") << "" << QList<quint8>();
        QTest::newRow("not a number") << "0##abc#7#" << (QList<quint8>() << 0 << 7);
        QTest::newRow("empty middle part") << "0##4##" << (QList<quint8>() << 4);
    }
    void listText()
    {
        QFETCH(QString, text);
        QFETCH(QList<quint8>, values);
        QCOMPARE(CfgSettingIni::listFromText(text), values);
    }

    void listsDoNotGrowAcrossReadWriteCycles()
    {
        TempRoot root;
        CfgSettingIni s;
        McuCfg c = s.getMcucfg();
        c.wl1id = nine(5);
        c.wl2id = nine(6);
        QVERIFY(s.setMcucfg(c, s.getMcucfg()));
        QCOMPARE(s.getMcucfg().wl1id, nine(5) << 0);
        // The nine levels saved read back with white's beside them: the same
        // values, so a save of what was read writes nothing.
        const QByteArray once = root.readFile("CfgSetting.ini");
        QVERIFY(once.contains("wl1id=0##5#5#5#5#5#5#5#5#5#\nwl2id=1##6#6#6#6#6#6#6#6#6#\n"));
        for (int i = 0; i < 3; ++i)
            QVERIFY(s.setMcucfg(
                    s.getMcucfg(),
                    {CfgSettingIni::workingKey("wl1id"), CfgSettingIni::workingKey("wl2id")}));
        QCOMPARE(root.readFile("CfgSetting.ini"), once);
        QCOMPARE(s.getMcucfg().wl1id, nine(5) << 0);
        QCOMPARE(s.getMcucfg().wl2id, nine(6) << 0);
    }

    // Every index of the wavelength table, white included, has its dark level;
    // a list of another length is refused when read and when stored.
    void darkLevelsHaveOneEntryPerWavelength_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QList<quint8>>("read");
        QTest::newRow("nine measured")
                << QByteArray("0##1#2#3#4#5#6#7#8#9#")
                << (QList<quint8>() << 1 << 2 << 3 << 4 << 5 << 6 << 7 << 8 << 9 << 0);
        QTest::newRow("with white")
                << QByteArray("0##1#2#3#4#5#6#7#8#9#10#")
                << (QList<quint8>() << 1 << 2 << 3 << 4 << 5 << 6 << 7 << 8 << 9 << 10);
        QTest::newRow("two values") << QByteArray("0##5#6#") << QList<quint8>();
        QTest::newRow("eleven values")
                << QByteArray("0##" + QByteArray("1#").repeated(11)) << QList<quint8>();
        QTest::newRow("1,001 values")
                << QByteArray("0##" + QByteArray("1#").repeated(1001)) << QList<quint8>();
        QTest::newRow("empty list") << QByteArray("0##") << QList<quint8>();
    }
    void darkLevelsHaveOneEntryPerWavelength()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QList<quint8>, read);
        TempRoot root;
        const QByteArray file = firstStartWith("mcucfg", "wl1id", stored);
        QVERIFY(root.writeFile("CfgSetting.ini", file));
        CfgSettingIni s;
        QCOMPARE(s.getMcucfg().wl1id, read);

        // Storing a list of that length back is refused unless it reads whole
        // (an engineer's save, which replaces a file that does not).
        McuCfg c = s.getMcucfg();
        c.wl1id = CfgSettingIni::listFromText(QString::fromLatin1(stored));
        const bool accepted = c.wl1id.size() == 9 || c.wl1id.size() == 10;
        QCOMPARE(
                s.setMcucfg(c, {CfgSettingIni::workingKey("wl1id")}, CfgSettingIni::ReplaceDamaged),
                accepted);
        if (!accepted)
            QCOMPARE(root.readFile("CfgSetting.ini"), file);
    }

    void valuesOutsideTheFieldAreRefused_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("wl340");
        QTest::addColumn<int>("xdelay600");
        QTest::addColumn<bool>("logged");
        QTest::newRow("DA level 300") << QByteArray("wl340=300") << 0 << 1000 << true;
        QTest::newRow("negative DA level") << QByteArray("wl340=-1") << 0 << 1000 << true;
        QTest::newRow("delay 70000") << QByteArray("xdelay_600=70000") << 0 << 1000 << true;
        QTest::newRow("no number") << QByteArray("wl340=abc\nxdelay_600=x") << 0 << 1000 << true;
        QTest::newRow("fits") << QByteArray("wl340=255\nxdelay_600=65535") << 255 << 65535 << false;
    }
    void valuesOutsideTheFieldAreRefused()
    {
        QFETCH(QByteArray, line);
        QFETCH(int, wl340);
        QFETCH(int, xdelay600);
        QFETCH(bool, logged);
        TempRoot root;
        QVERIFY(root.writeFile("CfgSetting.ini",
                               "[mcucfg]\n" + line + "\nwl1id=0##7#300#0#0#0#0#0#0#0#\n"));
        CfgSettingIni s;
        if (logged)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("out of range|no number"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("dark level 300 out of range"));
        const McuCfg c = s.getMcucfg();
        QCOMPARE(int(c.wl340), wl340);
        QCOMPARE(int(c.xdelay_600), xdelay600);
        QCOMPARE(c.wl1id, QList<quint8>() << 7 << 0 << 0 << 0 << 0 << 0 << 0 << 0 << 0 << 0);
    }

    void recordsRoundTrip()
    {
        TempRoot root;
        CfgSettingIni s;
        McuCfg c;
        c.wl340 = 1;
        c.wl800 = 255;
        c.wht = 9;
        c.ir = 65535;
        c.cuv_t = 61;
        c.xdelay = 511;
        c.xdelay_600 = 601;
        c.xdelay_150 = 151;
        c.zero_150 = 152;
        c.zero_600 = 602;
        c.zero_1200 = 1202;
        c.wl1id = nine(3);
        c.wl2id = nine(255) << 7;
        s.setMcucfg(c, s.getMcucfg());
        FacInf f;
        f.wl405 = 44;
        f.p12V_threshold = 1200;
        f.n12V_threshold = 1300;
        f.IR_threshold = 1400;
        f.ir = 100;
        f.cuv_t = 50;
        f.xdelay = 400;
        f.xdelay_150 = 7;
        f.zero_150 = 8;
        f.wl1id = nine(9);
        QStringList fields;
        for (const char *field : {"wl405", "p12V_threshold", "n12V_threshold", "IR_threshold", "ir",
                                  "cuv_t", "xdelay", "xdelay_150", "zero_150", "wl1id"})
            fields << CfgSettingIni::factoryKey(field);
        s.setFacInf(f, fields);

        CfgSettingIni fresh;
        const McuCfg r = fresh.getMcucfg();
        QCOMPARE(QVector<int>({r.wl340, r.wl800, r.wht, r.ir, r.cuv_t, r.xdelay, r.xdelay_600,
                               r.xdelay_150, r.zero_150, r.zero_600, r.zero_1200}),
                 QVector<int>({1, 255, 9, 65535, 61, 511, 601, 151, 152, 602, 1202}));
        QCOMPARE(r.wl1id, c.wl1id << 0);
        QCOMPARE(r.wl2id, c.wl2id);
        const FacInf g = fresh.getFacInf();
        QCOMPARE(QVector<int>({g.wl405, g.p12V_threshold, g.n12V_threshold, g.IR_threshold, g.ir,
                               g.cuv_t, g.xdelay, g.xdelay_150, g.zero_150}),
                 QVector<int>({44, 1200, 1300, 1400, 100, 50, 400, 7, 8}));
        QCOMPARE(g.wl1id, f.wl1id << 0);
        QVERIFY(g.wl2id.isEmpty());
    }

    void reloadReadsAReplacedFile()
    {
        TempRoot root;
        CfgSettingIni s;
        // Read before the reload, a file that does not read whole would be mended.
        QVERIFY(root.writeFile("CfgSetting.ini", "[mcucfg]\nir=222\n"));
        s.reloadIni();
        QCOMPARE(int(s.getMcucfg().ir), 222);
        QCOMPARE(int(s.getMcucfg().zero_1200), 550);
    }

    // The start, a save and a file received from afar judge the optical data
    // alike: what one refuses the others refuse, and a file that does not
    // read whole is never written back with defaults in its holes.
    void oneJudgeOfTheOpticalData_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("unreadable");
        const QByteArray none; // the line dropped
        QTest::newRow("whole") << QByteArray(kFirstStart) << QStringList();
        QByteArray twoFaults = firstStartWith("mcucfg", "cuv_t", none);
        twoFaults.replace("xdelay=510\n", "xdelay=abc\n");
        QTest::newRow("cuv_t missing, xdelay abc")
                << twoFaults << QStringList {"mcucfg/cuv_t", "mcucfg/xdelay"};
        QTest::newRow("ir 0") << firstStartWith("mcucfg", "ir", "0") << QStringList {"mcucfg/ir"};
        QTest::newRow("xdelay 0") << firstStartWith("mcucfg", "xdelay", "0")
                                  << QStringList {"mcucfg/xdelay"};
        QTest::newRow("white 256")
                << firstStartWith("mcucfg", "wht", "256") << QStringList {"mcucfg/wht"};
        QTest::newRow("flash delay 600 missing") << firstStartWith("mcucfg", "xdelay_600", none)
                                                 << QStringList {"mcucfg/xdelay_600"};
        QTest::newRow("dark levels missing")
                << firstStartWith("mcucfg", "wl2id", none) << QStringList {"mcucfg/wl2id"};
        QTest::newRow("dark level 300")
                << firstStartWith("mcucfg", "wl1id", "0##300#0#0#0#0#0#0#0#0#")
                << QStringList {"mcucfg/wl1id"};
        QTest::newRow("dark level no number")
                << firstStartWith("mcucfg", "wl1id", "0##x#0#0#0#0#0#0#0#0#")
                << QStringList {"mcucfg/wl1id"};
        QTest::newRow("eight dark levels")
                << firstStartWith("mcucfg", "wl1id", "0##0#0#0#0#0#0#0#0#")
                << QStringList {"mcucfg/wl1id"};
        QTest::newRow("threshold missing") << firstStartWith("facinf", "p12V_threshold", none)
                                           << QStringList {"facinf/p12V_threshold"};
        QTest::newRow("factory copy no number")
                << firstStartWith("facinf", "zero_150", "abc") << QStringList {"facinf/zero_150"};
        // What a first start does not write.
        QTest::newRow("factory copy missing")
                << firstStartWith("facinf", "zero_150", none) << QStringList();
        QTest::newRow("factory dark levels")
                << QByteArray(kFirstStart).replace("\n\n[mcucfg]", "\nwl1id=0##\n\n[mcucfg]")
                << QStringList();
    }
    void oneJudgeOfTheOpticalData()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, unreadable);
        TempRoot root;
        QVERIFY(root.writeFile("CfgSetting.ini", file));
        CfgSettingIni s;
        QCOMPARE(s.unreadableOpticalKeys(), unreadable);
        QCOMPARE(CfgSettingIni::unreadableReceived("CfgSetting.ini"), unreadable);
        // The self-check's reads and its store of what it read.
        McuCfg measured = s.getMcucfg();
        s.getFacInf();
        measured.wl1id = nine(7);
        QCOMPARE(s.setMcucfg(measured, {CfgSettingIni::workingKey("wl1id")}), unreadable.isEmpty());
        if (!unreadable.isEmpty())
            QCOMPARE(root.readFile("CfgSetting.ini"), file);
        else
            QVERIFY(CfgSettingIni::unreadableReceived("CfgSetting.ini").isEmpty());
    }

    // A save never leaves values the start would refuse, nor a file that
    // would not read whole with the values it keeps.
    void savesStoreOnlyWhatReadsWhole_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("stored");
        QTest::newRow("as read") << "" << true;
        QTest::newRow("ir 0") << "ir" << false;
        QTest::newRow("cuv_t 0") << "cuv_t" << false;
        QTest::newRow("xdelay 0") << "xdelay" << false;
        QTest::newRow("no dark levels") << "wl1id" << false;
        QTest::newRow("over a missing threshold") << "threshold" << false;
    }
    void savesStoreOnlyWhatReadsWhole()
    {
        QFETCH(QString, change);
        QFETCH(bool, stored);
        TempRoot root;
        QByteArray file(kFirstStart);
        if (change == "threshold")
            file = firstStartWith("facinf", "IR_threshold", QByteArray());
        QVERIFY(root.writeFile("CfgSetting.ini", file));
        CfgSettingIni s;
        file = root.readFile("CfgSetting.ini"); // as the start left it
        McuCfg c = firstStartWorkingSet();
        c.ir = change == "ir" ? 0 : 129;
        if (change == "cuv_t")
            c.cuv_t = 0;
        if (change == "xdelay")
            c.xdelay = 0;
        if (change == "wl1id")
            c.wl1id.clear();
        QCOMPARE(s.setMcucfg(c, s.getMcucfg(), CfgSettingIni::ReplaceDamaged), stored);
        QCOMPARE(s.getMcucfg().ir, quint16(stored ? 129 : 128));
        if (!stored) {
            QCOMPARE(root.readFile("CfgSetting.ini"), file);
            QVERIFY(!QFile::exists("CfgSetting.ini.damaged"));
        }
    }

    // A file received from afar carries the instrument's own factory
    // section, whatever it held there; its working values are taken.
    void receivedFileKeepsTheOwnFactoryData_data()
    {
        QTest::addColumn<QString>("sent"); // how the sender's [facinf] differs
        QTest::addColumn<QStringList>("kept");
        QTest::newRow("thresholds 0") << "thresholds 0"
                                      << QStringList {"facinf/IR_threshold=1400 (sent 0)",
                                                      "facinf/n12V_threshold=1300 (sent 0)",
                                                      "facinf/p12V_threshold=1200 (sent 0)"};
        QTest::newRow("a key of its own") << "extra" << QStringList {"facinf/extra=none (sent 1)"};
        QTest::newRow("no factory section") << "none" << QStringList {"all"};
        QTest::newRow("the same") << "same" << QStringList();
    }
    void receivedFileKeepsTheOwnFactoryData()
    {
        QFETCH(QString, sent);
        QFETCH(QStringList, kept);
        TempRoot root;
        FacInf own;
        {
            CfgSettingIni s;
            own = s.getFacInf();
            own.p12V_threshold = 1200;
            own.n12V_threshold = 1300;
            own.IR_threshold = 1400;
            QVERIFY(s.setFacInf(own,
                                {CfgSettingIni::factoryKey("p12V_threshold"),
                                 CfgSettingIni::factoryKey("n12V_threshold"),
                                 CfgSettingIni::factoryKey("IR_threshold")}));
        }
        const QByteArray before = root.readFile("CfgSetting.ini");
        const int working = before.indexOf("[mcucfg]");
        QByteArray received
                = before.left(working) + before.mid(working).replace("\nir=128\n", "\nir=140\n");
        if (sent == "thresholds 0") {
            received.replace("IR_threshold=1400", "IR_threshold=0");
            received.replace("n12V_threshold=1300", "n12V_threshold=0");
            received.replace("p12V_threshold=1200", "p12V_threshold=0");
        } else if (sent == "extra") {
            received.replace("[facinf]\n", "[facinf]\nextra=1\n");
        } else if (sent == "none") {
            received.remove(0, working);
            kept.clear();
            const QSettings mine("CfgSetting.ini", QSettings::IniFormat);
            for (const QString &key : mine.allKeys()) {
                if (key.startsWith("facinf/"))
                    kept << QStringLiteral("%1=%2 (sent none)")
                                    .arg(key, mine.value(key).toString());
            }
        }
        if (!kept.isEmpty())
            QTest::ignoreMessage(QtInfoMsg,
                                 qPrintable("CfgSetting.ini taken with the instrument's own factory"
                                            " data: "
                                            + kept.join(", ")));
        QString why;
        QVERIFY2(CfgSettingIni().adoptReceived(received, &why), qPrintable(why));
        QCOMPARE(QDir(".").entryList(QDir::Files | QDir::Hidden), QStringList({"CfgSetting.ini"}));
        QVERIFY(!root.readFile("CfgSetting.ini").contains("extra"));
        CfgSettingIni taken;
        QVERIFY(taken.unreadableOpticalKeys().isEmpty());
        const FacInf f = taken.getFacInf();
        QCOMPARE(QVector<int>(
                         {f.p12V_threshold, f.n12V_threshold, f.IR_threshold, f.ir, f.zero_150}),
                 QVector<int>({1200, 1300, 1400, own.ir, own.zero_150}));
        QCOMPARE(int(taken.getMcucfg().ir), 140);
    }

    // A received file adopted by another writer of the file while the
    // engineer saves the factory data: neither loses the other's keys, and
    // the engineer's store answers the received working value afterwards.
    void receivedFileLosesNoFactorySave()
    {
        TempRoot root;
        CfgSettingIni s;
        FacInf own = s.getFacInf();
        QVERIFY(s.setFacInf(own, {CfgSettingIni::factoryKey("ir")}));
        QByteArray received = root.readFile("CfgSetting.ini");
        const int working = received.indexOf("[mcucfg]");
        received = received.left(working)
                + received.mid(working).replace("\nir=128\n", "\nir=140\n");
        // One factory save between the other writer's last read and its
        // adoption, then many at once.
        {
            CfgSettingIni other;
            own.ir = 999;
            QVERIFY(s.setFacInf(own, {CfgSettingIni::factoryKey("ir")}));
            QString why;
            QVERIFY2(other.adoptReceived(received, &why), qPrintable(why));
            QCOMPARE(int(CfgSettingIni().getFacInf().ir), 999);
        }
        constexpr int kSaves = 40;
        std::atomic<int> refused {0};
        QThread *adopter = QThread::create([&] {
            CfgSettingIni other;
            for (int i = 0; i < kSaves; ++i) {
                QString why;
                if (!other.adoptReceived(received, &why))
                    ++refused;
            }
        });
        adopter->start();
        for (int i = 1; i <= kSaves; ++i) {
            own.ir = quint16(1000 + i);
            if (!s.setFacInf(own, {CfgSettingIni::factoryKey("ir")}))
                ++refused;
        }
        QVERIFY(adopter->wait(120000));
        delete adopter;
        QCOMPARE(refused.load(), 0);
        // The race's own last factory save is in the file, beside the
        // received working value, and the running store answers both.
        CfgSettingIni taken;
        QCOMPARE(int(taken.getFacInf().ir), 1000 + kSaves);
        QCOMPARE(int(taken.getMcucfg().ir), 140);
        QCOMPARE(int(s.getFacInf().ir), 1000 + kSaves);
        QCOMPARE(int(s.getMcucfg().ir), 140);
    }

    // Another writer leaves a file with a working value out of range: the
    // running store goes on answering its own values, and the first look at
    // the file (a read, or a measured value's save) keeps its bytes beside
    // and writes the store's values over it, the other writer's valid
    // change too; a stop right after leaves them all for the next start.
    void fileDamagedBehindTheProgramIsMendedAtOnce_data()
    {
        QTest::addColumn<bool>("measuredSave");
        QTest::newRow("a read") << false;
        QTest::newRow("a measured value's save") << true;
    }
    void fileDamagedBehindTheProgramIsMendedAtOnce()
    {
        QFETCH(bool, measuredSave);
        TempRoot root;
        CfgSettingIni s;
        McuCfg c = s.getMcucfg();
        c.wl405 = 50;
        c.ir = 140;
        QVERIFY(s.setMcucfg(c,
                            {CfgSettingIni::workingKey("wl405"), CfgSettingIni::workingKey("ir")}));
        QByteArray damaged = root.readFile("CfgSetting.ini");
        damaged.replace("wl405=50\n", "wl405=300\n");
        damaged.replace("wl340=32\n", "wl340=33\n");
        QVERIFY(root.writeFile("CfgSetting.ini", damaged));

        QList<quint8> dark = zeros(10);
        if (measuredSave) {
            c.wl1id = nine(3);
            dark = nine(3) << 0;
            QVERIFY(s.setMcucfg(c, {CfgSettingIni::workingKey("wl1id")}));
        } else {
            QCOMPARE(int(s.getMcucfg().wl405), 50);
        }
        QCOMPARE(root.readFile("CfgSetting.ini.damaged"), damaged);
        CfgSettingIni next;
        QVERIFY(next.unreadableOpticalKeys().isEmpty());
        const McuCfg stored = next.getMcucfg();
        QCOMPARE(QVector<int>({stored.wl340, stored.wl405, stored.ir}),
                 QVector<int>({32, 50, 140}));
        QCOMPARE(stored.wl1id, dark);
        QCOMPARE(int(next.getFacInf().ir), 128);
    }

    // A lamp adjustment reads the working set when it starts and stores the
    // levels it found long after: what another writer stored meanwhile stays.
    void longSaveWritesOnlyWhatItChanged()
    {
        TempRoot root;
        CfgSettingIni s;
        const McuCfg read = s.getMcucfg();
        {
            CfgSettingIni other; // a second program, or a received file
            McuCfg theirs = other.getMcucfg();
            theirs.wht = 25;
            theirs.zero_600 = 970;
            QVERIFY(other.setMcucfg(theirs, other.getMcucfg()));
        }
        s.getFacInf(); // any read in between takes the other writer's values
        McuCfg adjusted = read;
        adjusted.wl340 = 41;
        QVERIFY(s.setMcucfg(adjusted, read));
        const McuCfg stored = CfgSettingIni().getMcucfg();
        QCOMPARE(QVector<int>({stored.wl340, stored.wht, stored.zero_600}),
                 QVector<int>({41, 25, 970}));
    }

    // A field the records do not have is the caller's mistake: the save is
    // refused whole, with a warning, the fields named rightly with it.
    void unknownFieldRefusesTheSave_data()
    {
        QTest::addColumn<QString>("setter");
        QTest::addColumn<QString>("field");
        QTest::newRow("working, misspelt") << "working" << CfgSettingIni::workingKey("irr");
        QTest::newRow("working, a factory key")
                << "working" << CfgSettingIni::factoryKey("IR_threshold");
        QTest::newRow("factory, misspelt") << "factory" << CfgSettingIni::factoryKey("irr");
        QTest::newRow("factory, a working key") << "factory" << CfgSettingIni::workingKey("ir");
        QTest::newRow("both, a name's case") << "both" << CfgSettingIni::factoryKey("ir_threshold");
    }
    void unknownFieldRefusesTheSave()
    {
        QFETCH(QString, setter);
        QFETCH(QString, field);
        TempRoot root;
        CfgSettingIni s;
        McuCfg c = s.getMcucfg();
        c.ir = 140;
        FacInf f = s.getFacInf();
        f.ir = 141;
        const QByteArray file = root.readFile("CfgSetting.ini");
        const QString workingIr = CfgSettingIni::workingKey("ir");
        const QString factoryIr = CfgSettingIni::factoryKey("ir");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no field .*nothing stored"));
        if (setter == "working")
            QVERIFY(!s.setMcucfg(c, {workingIr, field}));
        else if (setter == "factory")
            QVERIFY(!s.setFacInf(f, {factoryIr, field}));
        else
            QVERIFY(!s.setMcucfgAndFacInf(c, f, {workingIr, factoryIr, field}));
        QCOMPARE(root.readFile("CfgSetting.ini"), file);
        QCOMPARE(int(s.getMcucfg().ir), 128);
        QCOMPARE(int(s.getFacInf().ir), 128);
    }

    // A file that does not read whole stays byte for byte as it was found
    // through the start's reads; an explicit write first keeps it beside.
    void damagedFileIsKept_data()
    {
        QTest::addColumn<QByteArray>("file");
        const QByteArray whole(kFirstStart);
        QTest::newRow("cut in a section name") << whole.left(whole.indexOf("[mcucfg]") + 4);
        QByteArray random(4096, 0);
        quint32 seed = 49;
        for (char &c : random) {
            seed = seed * 1103515245u + 12345u;
            c = char(seed >> 16);
        }
        QTest::newRow("4 KiB random") << random;
    }
    void damagedFileIsKept()
    {
        QFETCH(QByteArray, file);
        TempRoot root;
        QVERIFY(root.writeFile("CfgSetting.ini", file));
        CfgSettingIni s;
        QVERIFY(!s.unreadableOpticalKeys().isEmpty());
        s.getMcucfg();
        s.getFacInf();
        QCoreApplication::processEvents(); // a deferred write would come now
        QCOMPARE(root.readFile("CfgSetting.ini"), file);
        QVERIFY(!QFile::exists("CfgSetting.ini.damaged"));

        // Measured values (the self-check's dark levels) never replace it.
        McuCfg working = firstStartWorkingSet();
        working.ir = 100;
        working.wl1id = QList<quint8>() << 1 << 2 << 3 << 4 << 5 << 6 << 7 << 8 << 9;
        QVERIFY(!s.setMcucfg(working, s.getMcucfg()));
        // The engineer's save of what the screen shows mends every value the
        // file cannot read with the screen's.
        const QStringList shown {CfgSettingIni::workingKey("ir"),
                                 CfgSettingIni::workingKey("wl1id")};
        QVERIFY(!s.setFacInf(FacInf(), {CfgSettingIni::factoryKey("IR_threshold")}));
        QCOMPARE(root.readFile("CfgSetting.ini"), file);
        QVERIFY(!QFile::exists("CfgSetting.ini.damaged"));

        QVERIFY(s.setMcucfgAndFacInf(working, FacInf(), shown, CfgSettingIni::ReplaceDamaged));
        QCOMPARE(root.readFile("CfgSetting.ini.damaged"), file);
        QCOMPARE(int(s.getMcucfg().ir), 100);
        s.reloadIni();
        QCOMPARE(int(s.getMcucfg().ir), 100);

        // Damaged again later: the earlier copy stays, the new one goes beside it.
        QVERIFY(root.writeFile("CfgSetting.ini", "second damage"));
        s.reloadIni();
        QVERIFY(!s.setMcucfg(working, s.getMcucfg()));
        QCOMPARE(root.readFile("CfgSetting.ini"), QByteArray("second damage"));
        QVERIFY(s.setMcucfgAndFacInf(working, FacInf(), shown, CfgSettingIni::ReplaceDamaged));
        QCOMPARE(root.readFile("CfgSetting.ini.damaged"), file);
        QCOMPARE(root.readFile("CfgSetting.ini.damaged.2"), QByteArray("second damage"));
    }

    // The engineer's save of the fields a screen shows, over a file with a
    // value it does not show that cannot be read: that value takes what the
    // screen read there, every other value the screen does not show stays
    // the file's, and the file reads whole again. Only the engineer's save
    // writes over it.
    void engineersNamedSaveMendsWhatTheFileCannotRead()
    {
        TempRoot root;
        QByteArray file(kFirstStart);
        file.replace("xdelay_600=1000\nzero_1200=550\nzero_150=3000\nzero_600=1000\n",
                     "xdelay_600=1234\nzero_1200=550\nzero_150=3000\nzero_600=abc\n");
        QVERIFY(file.contains("zero_600=abc\n"));
        QVERIFY(root.writeFile("CfgSetting.ini", file));
        CfgSettingIni s;
        QCOMPARE(s.unreadableOpticalKeys(), QStringList {"mcucfg/zero_600"});
        McuCfg shown = s.getMcucfg();
        shown.wl405 = 60;
        const QStringList fields {CfgSettingIni::workingKey("wl405")};
        QVERIFY(!s.setMcucfg(shown, fields));
        QCOMPARE(root.readFile("CfgSetting.ini"), file);
        QVERIFY(s.setMcucfg(shown, fields, CfgSettingIni::ReplaceDamaged));
        QCOMPARE(root.readFile("CfgSetting.ini.damaged"), file);
        CfgSettingIni next;
        QVERIFY(next.unreadableOpticalKeys().isEmpty());
        const McuCfg stored = next.getMcucfg();
        QCOMPARE(QVector<int>({stored.wl405, stored.zero_600, stored.xdelay_600, stored.wl340}),
                 QVector<int>({60, 1000, 1234, 32}));
    }
};

VK7_TEST(tst_CfgSettingIni)
#include "tst_cfgsettingini.moc"
