/*
 * Tests the project-file layer: the catalogue of built-in panels, loading every built-in project
 * for both sample kinds and all three mix selectors, the checks that refuse malformed files, the
 * choice of one mix section from a star-separated list, the panel code that overrides the first
 * items, and the text forms of a single item. init() clears the panel code and resets the lot
 * index before each test function, because load() writes the global mix selector before every
 * loadFile call and an installed panel code changes the loaded items. Files are written and saved
 * under a TempRoot. The helpers isScript and countedItems check a loaded project against the run
 * rules.
 */
#include "data/analyzeresult.h"
#include "data/globalvariable.h"
#include "data/panelcatalog.h"
#include "data/panelcodeencoder.h"
#include "data/projectinfo.h"
#include "data/vorikacode.h"
#include "temproot.h"
#include "testmain.h"

#include <QRegularExpression>
#include <QSet>

#include <cmath>

namespace {

// Items named in the reference-range, unit and quality-check tables, and the
// companion items the run engine combines with them.
const QSet<QString> kKnownItems
        = {"TP",      "ALB",     "TBIL",  "DBIL",   "ALT",   "AST",   "GGT",   "ALP",    "CRE",
           "UREA",    "UA",      "CO2",   "Ca2+",   "P",     "K+",    "Na+",   "Cl-",    "Mg2+",
           "CK",      "CK-MB",   "LDH",   "a-HBDH", "TG",    "CHOL",  "HDL-C", "HCY",    "GLU",
           "GSP",     "AMY",     "LDL-C", "NH3",    "CHE",   "TBA",   "CM",    "Na+(2)", "Cl-(2)",
           "Ca2+(2)", "Ca2+(3)", "TBIL1", "TBIL2",  "DBIL1", "DBIL2", "ALB1"};

// Command words a mix script may use; isScript refuses any brace group whose first colon-separated
// field is not one of them.
const QSet<QString> kScriptKeywords
        = {"START", "STOP",    "SPEED",   "WISE",      "DELAY",    "GEAR",
           "UC",    "SETTEMP", "SPEEDUP", "SPEEDDOWN", "SLOWDOWN", "PAUSE"};

// Items that count toward too many results below range, as the after-test check counts them.
int countedItems(const ProjectInfo &p)
{
    // Names left out of the count; every other item adds one, whether or not it appears in
    // kKnownItems.
    static const QSet<QString> skipped
            = {"CM",    "Na+(2)", "Cl-(2)", "Ca2+(2)", "Ca2+(3)", "CHE", "TBA",
               "TBIL1", "TBIL2",  "DBIL1",  "DBIL2",   "ALB1",    "ALB2"};
    int n = 0;
    for (const TestInfo &t : p.tests)
        n += skipped.contains(t.Name()) ? 0 : 1;
    return n;
}

// Accepts text made only of brace groups, each a keyword optionally followed by colon fields that
// are integers or empty. For example, "{SPEED:1200}{STOP:}" passes, while "{SPEED:fast}" and
// "x{STOP}" fail. An empty text has no remainder and no groups, so it passes.
bool isScript(const QString &text)
{
    static const QRegularExpression command(QStringLiteral("\\{([^{}]*)\\}"));
    QString rest = text;
    // Removing every well-formed group first leaves a nonempty remainder for stray text or an
    // unbalanced brace. For example, "{A{B}" loses "{B}" and keeps "{A".
    rest.remove(command);
    if (!rest.isEmpty())
        return false;
    auto it = command.globalMatch(text);
    while (it.hasNext()) {
        const QStringList f = it.next().captured(1).split(':');
        if (!kScriptKeywords.contains(f.first()))
            return false;
        for (int i = 1; i < f.size(); ++i) {
            bool ok = false;
            f.at(i).toInt(&ok);
            // An empty field is allowed, so "{STOP:}" is valid. "{SPEED:1.5}" fails because toInt
            // rejects it.
            if (!ok && !f.at(i).isEmpty())
                return false;
        }
    }
    return true;
}

// Sets the global mix selector first, because loading reads it to pick the mix section. The result
// of loadFile is not checked, so a failed load returns whatever state the ProjectInfo has after
// the failure.
ProjectInfo load(const QString &path, int selector = 0)
{
    GlobalVariable::spanellotindex.mixtype = selector;
    ProjectInfo p;
    QString file = path;
    p.loadFile(file);
    return p;
}

} // namespace

class tst_ProjectInfo : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Drops any panel code an earlier test installed and restores the default lot index, so
        // selector 0 and the file's own items apply unless a test sets otherwise.
        VorikaCode::Instance()->clearInfo();
        GlobalVariable::spanellotindex = PanelLotIndex();
    }

    // The catalogue must list ids 0 to 30 in order, skipping 11, 12 and 29, then 999. That makes
    // 29 entries, and all 29 project names are distinct. Only 27 display names are distinct, so
    // some entries share a display name. The serumAdvice and heparinAdvice flags are summed to
    // count how many entries set each one.
    void catalogueIds()
    {
        QVector<int> ids;
        QSet<QString> names, displays;
        int serum = 0, heparin = 0;
        for (const PanelCatalog::Entry &e : PanelCatalog::entries()) {
            ids << e.id;
            names << QString::fromLatin1(e.projectName);
            displays << QString::fromUtf8(e.displayName);
            serum += e.serumAdvice;
            heparin += e.heparinAdvice;
        }
        QVector<int> expected;
        for (int id = 0; id <= 30; ++id) {
            if (id != 11 && id != 12 && id != 29)
                expected << id;
        }
        expected << 999;
        QCOMPARE(ids, expected);
        QCOMPARE(names.size(), 29);
        QCOMPARE(displays.size(), 27);
        QCOMPARE(serum, 9);
        QCOMPARE(heparin, 1);
        QCOMPARE(PanelCatalog::displayName(PanelCatalog::kDemoKit), QStringLiteral("演示套装"));
        // Id 12 is not in the catalogue, so no name comes back for it.
        QVERIFY(PanelCatalog::projectName(12).isEmpty());
        // A true second argument selects the _wholeblood file under the resource directory.
        QCOMPARE(PanelCatalog::projectPath("GanGong", true),
                 QStringLiteral(":/VORIKA_Project/GanGong_wholeblood.pob"));
    }

    // One row per catalogue entry, tagged with its id and project name, so a failure names the
    // panel.
    void everyBuiltInProjectLoads_data()
    {
        QTest::addColumn<int>("id");
        for (const PanelCatalog::Entry &e : PanelCatalog::entries())
            QTest::addRow("%d %s", e.id, e.projectName) << e.id;
    }
    void everyBuiltInProjectLoads()
    {
        QFETCH(int, id);
        TempRoot root;
        const QString name = PanelCatalog::projectName(id);
        // mixes holds the chosen mix for each sample kind and selector. items holds the save
        // strings read with selector 0, for the comparison between sample kinds at the end.
        QString mixes[2][3];
        QVector<QString> items[2];
        // wb 0 is the plain file and wb 1 the whole-blood file; the int converts to the bool flag
        // of projectPath.
        for (int wb = 0; wb < 2; ++wb) {
            const QString path = PanelCatalog::projectPath(name, wb);
            for (int selector = 0; selector < 3; ++selector) {
                ProjectInfo p = load(path, selector);
                QCOMPARE(p.name, name);
                QVERIFY(!p.tests.isEmpty());
                QVERIFY2(isScript(p.mix), qPrintable(p.mix));
                // A star separates mix sections in the file, so a loaded mix containing one would
                // mean no single section was chosen.
                QVERIFY(!p.mix.contains('*'));
                mixes[wb][selector] = p.mix;
                if (selector == 0) {
                    for (const TestInfo &t : p.tests) {
                        items[wb] << t.getSaveStr();
                        QVERIFY2(kKnownItems.contains(t.Name()), qPrintable(t.Name()));
                        // Holes must lie in 1 to 28 and avoid 1, 3, 4, 12 and 26. Contrast holes
                        // must be one of 29, 26 or 16.
                        QVERIFY(t.hole() >= 1 && t.hole() <= 28);
                        QVERIFY(t.hole() != 1 && t.hole() != 3 && t.hole() != 4 && t.hole() != 12
                                && t.hole() != 26);
                        QVERIFY(t.conthole() == 29 || t.conthole() == 26 || t.conthole() == 16);
                        QVERIFY(t.wl1() <= 8 && t.wl2() <= 8);
                        QVERIFY(t.method() <= 1);
                        QVERIFY(t.llimit() < t.ulimit());
                    }
                }
                // The lamp-start marks of the script are for selectors 1 and 2 only.
                const bool marks
                        = p.mix.contains("{SPEED:1200}") && p.mix.contains("{SPEEDUP:1201}");
                // Both lamp-start marks appear together, for selectors 1 and 2 only; selector 0
                // carries neither.
                QCOMPARE(marks, selector != 0);
                // An HDL-C item brings its second phase after the pause mark.
                const bool hdl = std::any_of(p.tests.begin(), p.tests.end(),
                                             [](const TestInfo &t) { return t.Name() == "HDL-C"; });
                const int pause = p.mix.indexOf("PAUSE");
                // PAUSE must be present with at least three more characters after the word, and
                // only when the panel has an HDL-C item.
                QCOMPARE(pause >= 0 && pause + 7 < p.mix.size(), hdl);

                // Saved and loaded again: same name and items, one mix for every selector.
                if (selector == 2) {
                    // The saved file holds just the chosen mix. A mix without a star is returned
                    // whole for every selector, as the "one, 1" row of mixSelector shows, so all
                    // three reloads must give the same mix.
                    const QString saved = root.appDir() + "/saved.pob";
                    QVERIFY(p.saveFile(saved));
                    for (int s = 0; s < 3; ++s) {
                        ProjectInfo again = load(saved, s);
                        QCOMPARE(again.name, p.name);
                        QCOMPARE(again.mix, p.mix);
                        QCOMPARE(again.tests.size(), p.tests.size());
                        for (int i = 0; i < p.tests.size(); ++i)
                            QCOMPARE(again.tests.at(i).getSaveStr(), p.tests.at(i).getSaveStr());
                    }
                }
            }
            // Selector 0 must differ from 1, and 1 from 2; 0 and 2 are not compared here.
            QVERIFY(mixes[wb][0] != mixes[wb][1] && mixes[wb][1] != mixes[wb][2]);
        }
        // Whole blood differs in its mixing only.
        QCOMPARE(items[0], items[1]);
        for (int s = 0; s < 3; ++s)
            QVERIFY(mixes[0][s] != mixes[1][s]);
    }

    // Every panel listed in counts needs at least that many counted items. With fewer, a run on it
    // could never be refused. Panels 13, 18 and 19 must carry both LDH and CHOL.
    void panelsAgreeWithTheQualityChecks()
    {
        TempRoot root;
        // Count of results below range at which a run is refused, per panel.
        const QMap<int, int> counts = {{18, 5}, {19, 5}, {15, 7}, {14, 8}, {20, 9}, {22, 10}};
        for (auto it = counts.begin(); it != counts.end(); ++it) {
            ProjectInfo p
                    = load(PanelCatalog::projectPath(PanelCatalog::projectName(it.key()), false));
            // countedItems leaves out companion and second-phase names, so the count has to be
            // reached without them.
            QVERIFY2(countedItems(p) >= it.value(), qPrintable(p.name));
        }
        for (int id : {13, 18, 19}) {
            ProjectInfo p = load(PanelCatalog::projectPath(PanelCatalog::projectName(id), false));
            QStringList names;
            for (const TestInfo &t : p.tests)
                names << t.Name();
            QVERIFY(names.contains("LDH") && names.contains("CHOL"));
        }
        // Panel 20 carries the blanks its lot exceptions point at.
        ProjectInfo p20 = load(PanelCatalog::projectPath(PanelCatalog::projectName(20), false));
        // At least 18 items are needed so that indices 16 and 17 exist. Items 2, 14 and 15 use
        // contrast hole 26, and items 3, 16 and 17 use hole 16. No item measures in hole 16.
        QVERIFY(p20.tests.size() >= 18);
        for (int i : {2, 14, 15})
            QCOMPARE(int(p20.tests.at(i).conthole()), 26);
        for (int i : {3, 16, 17})
            QCOMPARE(int(p20.tests.at(i).conthole()), 16);
        for (const TestInfo &t : p20.tests)
            QVERIFY(t.hole() != 16);
    }

    // Below the threshold absorbance (the second factor item's k over 100)
    // the run takes the low item's factors in place of the main item's: the
    // two lines meet there within the reported resolution, so that no
    // concentration between them is out of reach.
    void lowRangeItemsContinueTheirMainLine()
    {
        // For each main item X, the file must hold X1 (the low item) and X2 (the threshold item),
        // both factor items. For example, TBIL pairs with TBIL1 and TBIL2. Both lines are
        // evaluated at absorbance a = k of X2 / 100. The two concentrations must agree within half
        // the last printed digit.
        TempRoot root;
        constexpr int kSi = 1;
        int checked = 0;
        for (const PanelCatalog::Entry &e : PanelCatalog::entries()) {
            for (const bool wb : {false, true}) {
                const ProjectInfo p
                        = load(PanelCatalog::projectPath(QString::fromLatin1(e.projectName), wb));
                QHash<QString, TestInfo> byName;
                for (const TestInfo &t : p.tests)
                    byName.insert(t.Name(), t);
                for (const TestInfo &main : p.tests) {
                    // A missing name gives a default-constructed TestInfo. The isFactorItem test
                    // below then decides whether the pair is checked.
                    const TestInfo low = byName.value(main.Name() + '1');
                    const TestInfo threshold = byName.value(main.Name() + '2');
                    // A main item that is itself a factor item is skipped, so TBIL1 is never
                    // treated as a main item looking for TBIL11.
                    if (main.isFactorItem() || !low.isFactorItem() || !threshold.isFactorItem())
                        continue;
                    const QString where = QStringLiteral("%1%2 %3").arg(
                            e.projectName, wb ? "_wholeblood" : "", main.Name());
                    QVERIFY2(low.fac_k() > 0 && threshold.fac_k() > 0, qPrintable(where));
                    const double a = threshold.fac_k() / 100.0;
                    const double c = a * main.fac_k() + main.fac_b();
                    const double cLow = a * low.fac_k() + low.fac_b();
                    const QString printed = AnalyzeResult::getResultStr(main.Name(), c, kSi);
                    const int dot = printed.indexOf('.');
                    const double resolution
                            = std::pow(10.0, dot < 0 ? 0 : -(printed.size() - dot - 1));
                    QVERIFY2(qAbs(cLow - c) <= resolution / 2.0,
                             qPrintable(QStringLiteral("%1: %2 above the threshold %3, %4 below")
                                                .arg(where)
                                                .arg(c)
                                                .arg(a)
                                                .arg(cLow)));
                    ++checked;
                }
            }
        }
        QVERIFY(checked >= 16); // TBIL and DBIL of four liver panels, both samples
    }

    // Sections are split at each star. A selector past the last section falls back to the first:
    // "two, 2" gives {A}. An empty first section comes back empty. Text without a star is returned
    // whole for any selector.
    void mixSelector_data()
    {
        QTest::addColumn<QString>("sections");
        QTest::addColumn<int>("selector");
        QTest::addColumn<QString>("mix");
        QTest::newRow("three, 0") << "{A}*{B}*{C}" << 0 << "{A}";
        QTest::newRow("three, 1") << "{A}*{B}*{C}" << 1 << "{B}";
        QTest::newRow("three, 2") << "{A}*{B}*{C}" << 2 << "{C}";
        QTest::newRow("three, 5") << "{A}*{B}*{C}" << 5 << "{A}";
        QTest::newRow("two, 2") << "{A}*{B}" << 2 << "{A}";
        QTest::newRow("empty kept") << "*{B}" << 0 << "";
        QTest::newRow("one, 1") << "{A}{B}" << 1 << "{A}{B}";
    }
    void mixSelector()
    {
        QFETCH(QString, sections);
        QFETCH(int, selector);
        QTEST(ProjectInfo::chooseMix(sections, selector), "mix");
    }

    void fileRules()
    {
        TempRoot root;
        const QString path = root.appDir() + "/p.pob";
        // A name line and one item line are too few. loadFile fails and the name set beforehand
        // survives. The lines end in CR LF here.
        root.writeFile(path, "#Demo\r\n&ALT*1*25*29*0*1*5*1100*-6317.4*1.7344*1*0*0*0*0.16\r\n");
        ProjectInfo p;
        p.name = "kept";
        QString file = path;
        QVERIFY(!p.loadFile(file)); // two lines are too few
        QCOMPARE(p.name, QStringLiteral("kept"));

        // Lines starting with $$ carry a mix. The _wholeblood suffix is stripped from the name.
        // The second item uses method 300, a hole of 1, contrast 2 and a low limit "x", and still
        // loads.
        root.writeFile(path,
                       "#Demo_wholeblood\n$${A}*{B}\n$${C}\n"
                       "&TP*0*9*26*4*8*30*100*146.31*12.523*0*-1*0*0.03*0\n"
                       "&X*300*1*2*3*4*x*2*3*4*5*6*7*8*9\n");
        QVERIFY(p.loadFile(file));
        QCOMPARE(p.name, QStringLiteral("Demo"));
        QCOMPARE(p.mix, QStringLiteral("{C}")); // the last mix line wins
        QCOMPARE(p.tests.size(), 2);
        QCOMPARE(p.tests.at(0).getSaveStr(),
                 QStringLiteral("TP*0*9*26*4*8*30*100*146.31*12.523*0*-1*0*0.03*0"));
        // The method keeps only its low eight bits: 300 & 0xFF = 44.
        QCOMPARE(int(p.tests.at(1).method()), 300 & 0xFF);
        // The nonnumeric low limit "x" is read as 0.
        QCOMPARE(p.tests.at(1).llimit(), 0.0);

        // A file without item lines fails. This failure leaves the name and tests empty rather
        // than keeping the earlier "Demo" load.
        root.writeFile(path, "#Demo\n$${A}\nno items\n");
        QVERIFY(!p.loadFile(file));
        QVERIFY(p.name.isEmpty() && p.tests.isEmpty());
        // An empty name after # is refused.
        root.writeFile(path, "#\n$${A}\n&TP*0*9*26*4*8*30*100*1*0*0*0*0*0.03*0\n");
        QVERIFY(!p.loadFile(file));
    }

    // A file whose layout would land in the wrong table bits, or whose saved
    // copy would not load back, is refused and the project stays as it was.
    void refusedFilesChangeNothing_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("loads");
        // A name line and one mix line, shared by most rows.
        const QByteArray head = "#Demo\n$${A}\n";
        QTest::newRow("hole 200") << head + "&TP*0*200*26*4*8*30*100*1*0*0*0*0*0.03*0\n" << false;
        QTest::newRow("hole 0") << head + "&TP*0*0*26*4*8*30*100*1*0*0*0*0*0.03*0\n" << false;
        // 265 in eight bits would be 9, a valid hole. The full value is checked, so the file is
        // refused.
        QTest::newRow("hole 265 (9 in eight bits)")
                << head + "&TP*0*265*26*4*8*30*100*1*0*0*0*0*0.03*0\n"
                << false;
        QTest::newRow("hole not a number") << head + "&TP*0*x*26*4*8*30*100*1*0*0*0*0*0.03*0\n"
                                           << false;
        QTest::newRow("contrast hole 30") << head + "&TP*0*9*30*4*8*30*100*1*0*0*0*0*0.03*0\n"
                                          << false;
        QTest::newRow("wavelength 17") << head + "&TP*0*9*26*17*8*30*100*1*0*0*0*0*0.03*0\n"
                                       << false;
        QTest::newRow("second wavelength 10") << head + "&TP*0*9*26*4*10*30*100*1*0*0*0*0*0.03*0\n"
                                              << false;
        QTest::newRow("bad second item") << head
                        + "&TP*0*9*26*4*8*30*100*1*0*0*0*0*0.03*0\n"
                          "&ALB*0*10*26*4*-1*30*100*1*0*0*0*0*0.03*0\n"
                                         << false;
        QTest::newRow("name only the suffix")
                << QByteArray("X_wholeblood\n$${A}\n&TP*0*9*26*4*8*30*100*1*0*0*0*0*0.03*0\n")
                << false;
        QTest::newRow("suffix left after removal") << QByteArray(
                "#A_whole_wholebloodblood\n$${A}\n&TP*0*9*26*4*8*30*100*1*0*0*0*0*0.03*0\n")
                                                   << false;
        const QByteArray tp = "&TP*0*9*26*4*8*30*100*1*0*0*0*0*0.03*0\n";
        QTest::newRow("item line of three fields") << head + tp + "&a*b*c\n" << false;
        QTest::newRow("item line of fourteen fields")
                << head + "&TP*0*9*26*4*8*30*100*1*0*0*0*0*0.03\n"
                << false;
        QTest::newRow("item without a name") << head + "&*0*9*26*4*8*30*100*1*0*0*0*0*0.03*0\n"
                                             << false;
        QTest::newRow("infinite high limit") << head + "&TP*0*9*26*4*8*30*inf*1*0*0*0*0*0.03*0\n"
                                             << false;
        QTest::newRow("high limit past a double")
                << head + "&TP*0*9*26*4*8*30*1e999*1*0*0*0*0*0.03*0\n"
                << false;
        QTest::newRow("NaN factor") << head + "&TP*0*9*26*4*8*30*100*nan*0*0*0*0*0.03*0\n" << false;
        QTest::newRow("NaN threshold") << head + "&TP*0*9*26*4*8*30*100*1*0*0*0*0*nan*0\n" << false;
        // 29 items load and 30 are refused.
        QTest::newRow("30 items") << head + tp.repeated(30) << false;
        QTest::newRow("29 items") << head + tp.repeated(29) << true;
        // A nonnumeric limit reads as 0 and the file loads. A nonnumeric hole, by contrast, is
        // refused.
        QTest::newRow("limit that is no number reads 0")
                << head + "&TP*0*9*26*4*8*low*100*1*0*0*0*0*0.03*0\n"
                << true;
        // Fields past the fifteenth are ignored, and the saved form drops them.
        QTest::newRow("a sixteenth field is left aside")
                << head + "&TP*0*9*26*4*8*30*100*1*0*0*0*0*0.03*0*extra\n"
                << true;
        // Holes 1 and 29, contrast holes 29 and 1, and wavelength indices 0 and 9 are all
        // accepted. Wavelengths 10 and 17 are refused.
        QTest::newRow("at the limits") << head
                        + "&TP*0*1*29*0*9*30*100*1*0*0*0*0*0.03*0\n"
                          "&ALB*0*29*1*9*0*30*100*1*0*0*0*0*0.03*0\n"
                                       << true;
    }
    void refusedFilesChangeNothing()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, loads);
        TempRoot root;
        const QString path = root.appDir() + "/p.pob";
        root.writeFile(path, content);
        ProjectInfo p;
        p.name = "kept";
        p.mix = "{STOP:}";
        // A distinctive preloaded item, so any change made by a refused load shows in the name
        // KEPT.
        QString line = "KEPT*0*5*29*1*2*0*1*1*0*0*0*0*0*0";
        p.tests = {TestInfo(line)};
        QString file = path;
        // A refusal names its file.
        if (!loads)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("refused.*p\\.pob"));
        QCOMPARE(p.loadFile(file), loads);
        if (!loads) {
            QCOMPARE(p.name, QStringLiteral("kept"));
            QCOMPARE(p.mix, QStringLiteral("{STOP:}"));
            QCOMPARE(p.tests.size(), 1);
            QCOMPARE(p.tests.at(0).Name(), QStringLiteral("KEPT"));
            return;
        }
        // What loads saves and loads back the same.
        const QString saved = root.appDir() + "/saved.pob";
        // Every accepted file must survive a save and reload with the same name and save strings.
        QVERIFY(p.saveFile(saved));
        ProjectInfo back;
        QString again = saved;
        QVERIFY(back.loadFile(again));
        QCOMPARE(back.name, p.name);
        QCOMPARE(back.tests.size(), p.tests.size());
        for (int i = 0; i < p.tests.size(); ++i)
            QCOMPARE(back.tests.at(i).getSaveStr(), p.tests.at(i).getSaveStr());
    }

    // Installs a panel code with two correction records. Loading GanGong then yields two items
    // whose hole, contrast hole, wavelengths and method come from the records. Factor k stays as
    // in the file.
    void panelCodeLaysOutTheFirstItems()
    {
        TempRoot root;
        PanelCodeEncoder::Fields f;
        f.year = 24;
        f.month = 1;
        f.day = 2;
        CorrectInfo a;
        a.method = 0;
        a.hole = 2;
        a.contHole = 16;
        a.wl1 = 6;
        a.wl2 = 8;
        CorrectInfo b = a;
        b.hole = 11;
        b.method = 1;
        f.records = {a, b};
        QVERIFY(VorikaCode::Instance()->setNewCodes_QR(PanelCodeEncoder::encodeNew(f)));
        ProjectInfo p = load(PanelCatalog::projectPath("GanGong", false));
        QCOMPARE(p.tests.size(), 2);
        QCOMPARE(p.tests.at(0).Name(), QStringLiteral("TP"));
        QCOMPARE(int(p.tests.at(0).hole()), 2);
        QCOMPARE(int(p.tests.at(0).conthole()), 16);
        // Wavelength index 6 reads back as 630nm.
        QCOMPARE(p.tests.at(0).Wl1(), QStringLiteral("630nm"));
        QCOMPARE(int(p.tests.at(1).hole()), 11);
        QCOMPARE(int(p.tests.at(1).method()), 1);
        QCOMPARE(p.tests.at(1).FAC_K(), QStringLiteral("98.72")); // factors stay the file's
    }

    void textForms()
    {
        TempRoot root;
        // Sixteen fields: the extra is dropped, and 0.00001 is saved as 1e-05. Wavelength index 0
        // reads as 340nm and 9 as WHT.
        QString line = "ALT*1*25*29*0*9*5*1100*-6317.4*0.00001*1*-2*0*0*0.16*extra";
        TestInfo t(line);
        QCOMPARE(t.getSaveStr(),
                 QStringLiteral("ALT*1*25*29*0*9*5*1100*-6317.4*1e-05*1*-2*0*0*0.16"));
        QCOMPARE(t.Wl2(), QStringLiteral("WHT"));
        QVERIFY(t.getStr().startsWith(QStringLiteral(
                "ALT|1|检测:25|对比:29|λ1:340nm|λ2:WHT|y=x*-6317.4+1e-05|1|-2|报告范围:5-1100")));
        // Each setter refuses an out-of-range value and leaves the item unchanged, so the hole
        // stays 25.
        QVERIFY(!t.setHole(30));
        QVERIFY(!t.setWl1(10));
        QVERIFY(!t.setMethod(2));
        QCOMPARE(int(t.hole()), 25);
        QString shortLine = "a*b";
        // A line of two fields is refused and the item keeps its name.
        QVERIFY(!t.update(shortLine));
        QCOMPARE(t.Name(), QStringLiteral("ALT"));
    }
};

VK7_TEST(tst_ProjectInfo)
#include "tst_projectinfo.moc"
