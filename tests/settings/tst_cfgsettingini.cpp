#include "settings/cfgsettingini.h"
#include "temproot.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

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
} // namespace

class tst_CfgSettingIni : public QObject
{
    Q_OBJECT

private slots:
    void firstStartFile()
    {
        TempRoot root;
        CfgSettingIni s;
        QCOMPARE(root.readFile("CfgSetting.ini"), QByteArray(kFirstStart));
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
        c.wl2id.clear();
        QVERIFY(s.setMcucfg(c));
        QCOMPARE(s.getMcucfg().wl1id, nine(5) << 0);
        QVERIFY(s.setMcucfg(s.getMcucfg()));
        const QByteArray once = root.readFile("CfgSetting.ini");
        QVERIFY(once.contains("wl1id=0##5#5#5#5#5#5#5#5#5#0#\nwl2id=1##\n"));
        for (int i = 0; i < 3; ++i)
            QVERIFY(s.setMcucfg(s.getMcucfg()));
        QCOMPARE(root.readFile("CfgSetting.ini"), once);
        QCOMPARE(s.getMcucfg().wl1id, nine(5) << 0);
        QVERIFY(s.getMcucfg().wl2id.isEmpty());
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
        QVERIFY(root.writeFile("CfgSetting.ini", "[mcucfg]\nwl1id=" + stored + "\n"));
        CfgSettingIni s;
        QCOMPARE(s.getMcucfg().wl1id, read);

        // Storing a list of that length back is refused unless it reads whole
        // (an engineer's save: the file holding only the list reads as damaged).
        McuCfg c = s.getMcucfg();
        c.wl1id = CfgSettingIni::listFromText(QString::fromLatin1(stored));
        const bool accepted = c.wl1id.isEmpty() || c.wl1id.size() == 9 || c.wl1id.size() == 10;
        QCOMPARE(s.setMcucfg(c, CfgSettingIni::ReplaceDamaged), accepted);
        if (!accepted)
            QCOMPARE(root.readFile("CfgSetting.ini"), "[mcucfg]\nwl1id=" + stored + "\n");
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
        s.setMcucfg(c);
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
        s.setFacInf(f);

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
        QVERIFY(root.writeFile("CfgSetting.ini", "[mcucfg]\nir=222\n"));
        QCOMPARE(int(s.getMcucfg().ir), 128);
        s.reloadIni();
        QCOMPARE(int(s.getMcucfg().ir), 222);
        QCOMPARE(int(s.getMcucfg().zero_1200), 550);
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
        McuCfg working;
        working.ir = 100;
        working.wl1id = QList<quint8>() << 1 << 2 << 3 << 4 << 5 << 6 << 7 << 8 << 9;
        QVERIFY(!s.setMcucfg(working));
        QVERIFY(!s.setFacInf(FacInf()));
        QCOMPARE(root.readFile("CfgSetting.ini"), file);
        QVERIFY(!QFile::exists("CfgSetting.ini.damaged"));

        QVERIFY(s.setMcucfg(working, CfgSettingIni::ReplaceDamaged));
        QCOMPARE(root.readFile("CfgSetting.ini.damaged"), file);
        QCOMPARE(int(s.getMcucfg().ir), 100);
        s.reloadIni();
        QCOMPARE(int(s.getMcucfg().ir), 100);

        // Damaged again later: the earlier copy stays, the new one goes beside it.
        QVERIFY(root.writeFile("CfgSetting.ini", "second damage"));
        s.reloadIni();
        QVERIFY(!s.setMcucfg(working));
        QCOMPARE(root.readFile("CfgSetting.ini"), QByteArray("second damage"));
        QVERIFY(s.setMcucfgAndFacInf(working, FacInf(), CfgSettingIni::ReplaceDamaged));
        QCOMPARE(root.readFile("CfgSetting.ini.damaged"), file);
        QCOMPARE(root.readFile("CfgSetting.ini.damaged.2"), QByteArray("second damage"));
    }
};

VK7_TEST(tst_CfgSettingIni)
#include "tst_cfgsettingini.moc"
