/*
 * Tests ReferenceRangeInterface, which holds reference ranges as [unit, low, high] rows per sex
 * (male, female, other) and age group (adult, children). It keeps them in referencerange.json and
 * converts them between SI and conventional units by the unit type in DeviceSettingIni. SysCfg
 * picks the age group from an age in days and looks limits up through that store. Each test opens
 * a TempRoot, then the settings, then a store, whose constructor writes defaults or loads,
 * upgrades or refuses an existing file. The helpers read rows both from memory (entry) and from
 * the file (fileRoot, fileEntry), so most checks confirm the two agree.
 */
#include "refrange/referencerangeinterface.h"
#include "refrange/syscfg.h"
#include "settings/devicesettingini.h"
#include "temproot.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <sys/stat.h>

namespace {

using Table = QMap<QString, QVariant>;

// Bytes that do not parse give an empty map, so every lookup built on it yields an empty list and
// sameRow fails.
QVariantMap fileRoot(const TempRoot &root)
{
    return QJsonDocument::fromJson(root.readFile(QStringLiteral("referencerange.json")))
            .object()
            .toVariantMap();
}

QVariantList fileEntry(const TempRoot &root, const QString &sex, const QString &age,
                       const QString &item)
{
    // A missing sex, age group or item at any level gives an empty map and so an empty list.
    return fileRoot(root).value(sex).toMap().value(age).toMap().value(item).toList();
}

QVariantList entry(const ReferenceRangeInterface &store, const QString &sex, const QString &age,
                   const QString &item)
{
    // The bool from getReferenceRange is ignored: on failure t stays empty and the row comes back
    // empty.
    Table t;
    store.getReferenceRange(sex, age, t);
    return t.value(item).toList();
}

QVariantList row(const QString &unit, double low, double high)
{
    return QVariantList {unit, low, high};
}

// Compares unit and limits numerically, so 9 and 9.0 match; a converted entry
// may carry the SI limits it came from behind them.
bool sameRow(const QVariantList &a, const QVariantList &b)
{
    // qFuzzyCompare fails when a value is 0, so 1 is added to both sides: limits 0 and 9.67
    // compare as 1 and 10.67.
    return a.size() >= 3 && b.size() == 3 && a.at(0).toString() == b.at(0).toString()
            && qFuzzyCompare(1 + a.at(1).toDouble(), 1 + b.at(1).toDouble())
            && qFuzzyCompare(1 + a.at(2).toDouble(), 1 + b.at(2).toDouble());
}

// A male and female table as an older version wrote it: K+ with the range of K, no CHE or TBA.
QByteArray oldFile(const QVariantList &maleAdultK)
{
    // Male adult K+ is the pair under test; ALT is a default range the upgrade must leave as it
    // is.
    Table maleAdult {{"ALT", row("U/L", 9, 50)}, {"K+", maleAdultK}};
    Table other {{"K+", row("mmol/L", 3.0, 5.1)}, {"CHE", row("U/L", 1, 2)}};
    Table female {{"K+", row("mmol/L", 3.4, 5.1)}};
    QVariantMap root;
    // The male children table reuses the female one, so both carry K+ 3.4–5.1.
    root["male"] = QVariantMap {{"adult", maleAdult}, {"children", female}};
    root["female"] = QVariantMap {{"adult", female}, {"children", female}};
    root["other"] = QVariantMap {{"adult", other}, {"children", other}};
    // An extra sex key with an empty table; olderFileIsUpgradedOnce expects it kept in the file
    // and filled, with CHE 0–0.
    root["pets"] = QVariantMap {{"adult", Table()}};
    return QJsonDocument(QJsonObject::fromVariantMap(root)).toJson();
}

} // namespace

class tst_ReferenceRange : public QObject
{
    Q_OBJECT

private slots:
    void siDefaults_data()
    {
        // These rows are checked against the default SI tables. K+ and K are distinct items with
        // different ranges, every other-sex item has limits 0–0, and A/G has no unit.
        QTest::addColumn<QString>("sex");
        QTest::addColumn<QString>("age");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QVariantList>("expected");
        QTest::newRow("female adult ALP") << "female"
                                          << "adult"
                                          << "ALP" << row("U/L", 35, 135);
        QTest::newRow("male children ALP") << "male"
                                           << "children"
                                           << "ALP" << row("U/L", 0, 750);
        QTest::newRow("female children ALP") << "female"
                                             << "children"
                                             << "ALP" << row("U/L", 0, 500);
        QTest::newRow("male adult TP") << "male"
                                       << "adult"
                                       << "TP" << row("g/L", 65, 85);
        QTest::newRow("female adult CRE") << "female"
                                          << "adult"
                                          << "CRE" << row("umol/L", 45, 84);
        QTest::newRow("male children Ca2+") << "male"
                                            << "children"
                                            << "Ca2+" << row("mmol/L", 2.25, 2.67);
        QTest::newRow("female children Mg2+") << "female"
                                              << "children"
                                              << "Mg2+" << row("mmol/L", 0.5, 0.9);
        QTest::newRow("K+") << "male"
                            << "adult"
                            << "K+" << row("mmol/L", 3.5, 5.3);
        QTest::newRow("K") << "male"
                           << "adult"
                           << "K" << row("mmol/L", 3.0, 5.1);
        QTest::newRow("A/G empty unit") << "female"
                                        << "adult"
                                        << "A/G" << row("", 1.2, 2.4);
        QTest::newRow("female NH3") << "female"
                                    << "adult"
                                    << "NH3" << row("umol/L", 16, 65);
        QTest::newRow("TBA") << "male"
                             << "adult"
                             << "TBA" << row("umol/L", 0, 9.67);
        QTest::newRow("other adult ALT") << "other"
                                         << "adult"
                                         << "ALT" << row("U/L", 0, 0);
        QTest::newRow("other children TP") << "other"
                                           << "children"
                                           << "TP" << row("g/L", 0, 0);
    }
    void siDefaults()
    {
        QFETCH(QString, sex);
        QFETCH(QString, age);
        QFETCH(QString, item);
        QFETCH(QVariantList, expected);
        // A fresh TempRoot holds no file, so the store starts from the defaults and writes them;
        // memory and file must both match.
        TempRoot root;
        QVERIFY(root.isValid());
        DeviceSettingIni settings;
        ReferenceRangeInterface store(&settings);
        QVERIFY2(sameRow(entry(store, sex, age, item), expected), qPrintable(item));
        QVERIFY(sameRow(fileEntry(root, sex, age, item), expected));
    }

    void defaultTablesAreComplete()
    {
        TempRoot root;
        DeviceSettingIni settings;
        ReferenceRangeInterface store(&settings);
        const QVariantMap file = fileRoot(root);
        // QMap keys come sorted, so this also checks that there are exactly these three sexes.
        QCOMPARE(file.keys(), QStringList({"female", "male", "other"}));
        for (const QString &sex : file.keys()) {
            for (const QString &age : {QStringLiteral("adult"), QStringLiteral("children")}) {
                const Table t = file.value(sex).toMap().value(age).toMap();
                // Every default table holds 38 items, and the unit in each row matches getUnit,
                // which answers from the item name alone.
                QCOMPARE(t.size(), 38);
                for (auto it = t.cbegin(); it != t.cend(); ++it)
                    QCOMPARE(it.value().toList().value(0).toString(), store.getUnit(it.key()));
            }
        }
        QCOMPARE(store.getUnit("GLU"), QString("mmol/L"));
        // Unitless items and unknown names both give an empty unit.
        QCOMPARE(store.getUnit("A/G"), QString());
        QCOMPARE(store.getUnit("nonsense"), QString());
    }

    // The defaults are converted on a first start with unit type 0 only.
    void firstStartDefaultsFollowUnitType_data()
    {
        // TBIL 3.4–20 umol/L is expected as 0.2–1.17 mg/dL (about ÷17.1, two places) and TP 65–85
        // g/L as 6.5–8.5 g/dL (÷10); type 2 leaves the SI values.
        QTest::addColumn<int>("unitType");
        QTest::addColumn<QVariantList>("tbil");
        QTest::addColumn<QVariantList>("tp");
        QTest::newRow("conventional") << 0 << row("mg/dL", 0.2, 1.17) << row("g/dL", 6.5, 8.5);
        QTest::newRow("SI") << 1 << row("umol/L", 3.4, 20) << row("g/L", 65, 85);
        QTest::newRow("unknown type stays SI") << 2 << row("umol/L", 3.4, 20) << row("g/L", 65, 85);
    }
    void firstStartDefaultsFollowUnitType()
    {
        QFETCH(int, unitType);
        QFETCH(QVariantList, tbil);
        QFETCH(QVariantList, tp);
        TempRoot root;
        DeviceSettingIni settings;
        // The unit type is set before the store exists, so it governs the defaults the constructor
        // writes.
        settings.setUnittype(unitType);
        ReferenceRangeInterface store(&settings);
        QVERIFY(sameRow(fileEntry(root, "male", "adult", "TBIL"), tbil));
        QVERIFY(sameRow(fileEntry(root, "male", "adult", "TP"), tp));
        QVERIFY(sameRow(fileEntry(root, "male", "adult", "ALT"), row("U/L", 9, 50)));
        QCOMPARE(store.getUnit("TBIL"), tbil.at(0).toString());
        // Building the store must not rewrite the unit type, not even the unknown value 2.
        QCOMPARE(settings.getUnittype(), unitType);
        if (unitType == 0) {
            // GLU 3.9–6.1 mmol/L is expected as 70–110 mg/dL (×18 gives 70.2 and 109.8, rounded),
            // and Ca2+ 2.25–2.67 as 9.0–10.68 (×4).
            QVERIFY(sameRow(fileEntry(root, "male", "adult", "GLU"), row("mg/dL", 70, 110)));
            QVERIFY(sameRow(entry(store, "female", "children", "Ca2+"), row("mg/dL", 9.0, 10.68)));
        }
    }

    void switchToConventionalAndBack_data()
    {
        // Each row gives an item's SI default, its form after switching to 0, and its form after
        // switching back to 1. NH3 18–72 umol/L becomes 30.6–122.4 ug/dL (×1.7), while U/L and
        // unitless items keep their numbers.
        QTest::addColumn<QString>("item");
        QTest::addColumn<QVariantList>("conventional");
        QTest::addColumn<QVariantList>("backToSi");
        QTest::newRow("TBIL") << "TBIL" << row("mg/dL", 0.2, 1.17) << row("umol/L", 3.4, 20);
        QTest::newRow("CRE") << "CRE" << row("mg/dL", 0.61, 1.23) << row("umol/L", 54, 109);
        QTest::newRow("GLU") << "GLU" << row("mg/dL", 70, 110) << row("mmol/L", 3.9, 6.1);
        QTest::newRow("TG") << "TG" << row("mg/dL", 0, 150) << row("mmol/L", 0, 1.7);
        QTest::newRow("TP") << "TP" << row("g/dL", 6.5, 8.5) << row("g/L", 65, 85);
        QTest::newRow("NH3") << "NH3" << row("ug/dL", 30.6, 122.4) << row("umol/L", 18, 72);
        QTest::newRow("ALT unchanged") << "ALT" << row("U/L", 9, 50) << row("U/L", 9, 50);
        QTest::newRow("A/G unchanged") << "A/G" << row("", 1.2, 2.4) << row("", 1.2, 2.4);
    }
    void switchToConventionalAndBack()
    {
        QFETCH(QString, item);
        QFETCH(QVariantList, conventional);
        QFETCH(QVariantList, backToSi);
        TempRoot root;
        DeviceSettingIni settings;
        ReferenceRangeInterface store(&settings);
        // One switch updates the unit type, the rows in memory and the file together.
        QVERIFY(store.updateResultLimit(0));
        QCOMPARE(settings.getUnittype(), 0);
        QVERIFY(sameRow(entry(store, "male", "adult", item), conventional));
        QVERIFY(sameRow(fileEntry(root, "male", "adult", item), conventional));
        QCOMPARE(store.getUnit(item), conventional.at(0).toString());
        QVERIFY(store.updateResultLimit(1));
        QCOMPARE(settings.getUnittype(), 1);
        // Switching back yields the SI defaults themselves, not a rounded reconversion of the
        // conventional values.
        QVERIFY(sameRow(fileEntry(root, "male", "adult", item), backToSi));
    }

    // There and back gives every stored range back exactly, in every table;
    // an edit in between keeps that for what it left alone, and a changed
    // limit comes back by its factor.
    void roundTripGivesBackWhatWasStored()
    {
        TempRoot root;
        DeviceSettingIni settings;
        ReferenceRangeInterface store(&settings);
        Table adult;
        QVERIFY(store.getReferenceRange("male", "adult", adult));
        adult["GLU"] = row("mmol/L", 3.85, 6.15); // typed by the operator
        QVERIFY(store.setReferenceRange("male", "adult", adult));
        // The snapshot is taken after the operator's GLU 3.85–6.15 is saved; a round trip must
        // reproduce it exactly, which relies on converted rows keeping their SI limits.
        const QVariantMap before = fileRoot(root);
        QVERIFY(store.updateResultLimit(0));
        QVERIFY(store.updateResultLimit(1));
        QCOMPARE(fileRoot(root), before);

        QVERIFY(store.updateResultLimit(0));
        // 3.85×18 = 69.3 and 6.15×18 = 110.7 show as 69–111.
        QVERIFY(sameRow(entry(store, "male", "adult", "GLU"), row("mg/dL", 69, 111)));
        QVERIFY(store.getReferenceRange("male", "adult", adult));
        // Only the GLU low limit changes, from 69 to 72, so back in SI the low is 72÷18 = 4.0
        // while the untouched high returns as the kept 6.15. ALT has no conversion, so 10–55 stays
        // as typed.
        adult["GLU"] = row("mg/dL", 72, 111);
        adult["ALT"] = row("U/L", 10, 55);
        QVERIFY(store.setReferenceRange("male", "adult", adult));
        QVERIFY(store.updateResultLimit(1));
        QVariantMap expected = before;
        QVariantMap male = expected["male"].toMap();
        QVariantMap maleAdult = male["adult"].toMap();
        maleAdult["GLU"] = QVariantList {"mmol/L", 4.0, 6.15};
        maleAdult["ALT"] = QVariantList {"U/L", 10.0, 55.0};
        male["adult"] = maleAdult;
        expected["male"] = male;
        QCOMPARE(fileRoot(root), expected);
    }

    // A unit type that Setting.ini did not take leaves the ranges as they
    // were, in the file and in memory: the two never disagree.
    void unitNotStoredConvertsNothing()
    {
        TempRoot root;
        DeviceSettingIni settings;
        ReferenceRangeInterface store(&settings);
        const QByteArray before = root.readFile("referencerange.json");
        // A folder named Setting.ini cannot be written, so storing the unit type fails; the
        // conversion must then leave unit type 1, the file bytes and the rows in memory as they
        // were.
        QVERIFY(QFile::remove("Setting.ini") && QDir().mkdir("Setting.ini"));
        QVERIFY(!store.updateResultLimit(0));
        QCOMPARE(settings.getUnittype(), 1);
        QCOMPARE(root.readFile("referencerange.json"), before);
        QVERIFY(sameRow(entry(store, "male", "adult", "GLU"), row("mmol/L", 3.9, 6.1)));
        QCOMPARE(store.getUnit("GLU"), QString("mmol/L"));
        QVERIFY(QDir().rmdir("Setting.ini"));
    }

    void conversionIsNotIdempotentAndAnyTypeButOneIsConventional()
    {
        TempRoot root;
        DeviceSettingIni settings;
        ReferenceRangeInterface store(&settings);
        // Any type but 1 counts as conventional: type 2 converts and is stored as given.
        QVERIFY(store.updateResultLimit(2));
        QCOMPARE(settings.getUnittype(), 2);
        QVERIFY(sameRow(entry(store, "female", "children", "Ca2+"), row("mg/dL", 9.0, 10.68)));
        // Converting again starts from the conventional rows, dividing TP 6.5–8.5 g/dL by 10 once
        // more; 0.65 and 0.85 are expected as 0.7–0.9.
        QVERIFY(store.updateResultLimit(0));
        QVERIFY(sameRow(entry(store, "male", "adult", "TP"), row("g/dL", 0.7, 0.9)));
    }

    // Editing one table after a switch must not bring the other age group's old units back.
    void editAfterConversionKeepsTheOtherAgeGroupConverted()
    {
        TempRoot root;
        DeviceSettingIni settings;
        ReferenceRangeInterface store(&settings);
        QVERIFY(store.updateResultLimit(0));
        Table adult;
        QVERIFY(store.getReferenceRange("male", "adult", adult));
        adult["ALT"] = row("U/L", 10, 55);
        QVERIFY(store.setReferenceRange("male", "adult", adult));
        // Saving the male adult table after the switch must leave male children converted, with
        // GLU still 70–110 mg/dL.
        QVERIFY(sameRow(fileEntry(root, "male", "children", "GLU"), row("mg/dL", 70, 110)));
        QVERIFY(sameRow(fileEntry(root, "male", "adult", "ALT"), row("U/L", 10, 55)));
    }

    // A damaged table stops the conversion: file, memory and unit setting all stay as they were.
    void damagedTableConvertsNothing()
    {
        TempRoot root;
        DeviceSettingIni settings;
        ReferenceRangeInterface store(&settings);
        Table small;
        QVERIFY(store.getReferenceRange("other", "children", small));
        // QMap erases in key order, so this drops the alphabetically first entries until 34 of the
        // 38 remain; setReferenceRange still accepts the short table.
        while (small.size() > 34)
            small.erase(small.begin());
        QVERIFY(store.setReferenceRange("other", "children", small));
        const QByteArray before = root.readFile("referencerange.json");
        // The short table stops the conversion as a whole: even female adult, a complete table,
        // stays SI.
        QVERIFY(!store.updateResultLimit(0));
        QCOMPARE(root.readFile("referencerange.json"), before);
        QCOMPARE(settings.getUnittype(), 1);
        QVERIFY(sameRow(entry(store, "female", "adult", "GLU"), row("mmol/L", 3.9, 6.1)));
        QCOMPARE(store.getUnit("GLU"), QString("mmol/L"));
    }

    // A file that cannot be written: nothing changes, the unit setting included.
    void unwritableFileChangesNothing()
    {
        TempRoot root;
        DeviceSettingIni settings;
        // With a folder in the file's place the store cannot load, and getUnit then answers empty
        // even for ALT.
        QVERIFY(QDir().mkdir("referencerange.json"));
        ReferenceRangeInterface blocked(&settings);
        QCOMPARE(blocked.getUnit("ALT"), QString());
        QVERIFY(QDir().rmdir("referencerange.json"));

        ReferenceRangeInterface store(&settings);
        // This store loaded normally before its file became a folder; conversion and saving then
        // both fail, and unit type, units and ranges in memory stay unchanged.
        QVERIFY(QFile::remove("referencerange.json") && QDir().mkdir("referencerange.json"));
        QVERIFY(!store.updateResultLimit(0));
        QCOMPARE(settings.getUnittype(), 1);
        QCOMPARE(store.getUnit("GLU"), QString("mmol/L"));
        QVERIFY(!store.setReferenceRange("male", "adult", Table()));
        QVERIFY(sameRow(entry(store, "male", "adult", "ALT"), row("U/L", 9, 50)));
    }

    void olderFileIsUpgradedOnce()
    {
        TempRoot root;
        DeviceSettingIni settings;
        // Old male adult K+ 3.0–5.0 is one of the pairs the upgrade replaces.
        QVERIFY(root.writeFile("referencerange.json", oldFile(row("mmol/L", 3.0, 5.0))));
        {
            ReferenceRangeInterface store(&settings);
            // Expected after loading: male 3.0–5.0 and female 3.4–5.1 become 3.5–5.3, while other
            // keeps 3.0–5.1. Missing CHE and TBA come in with that sex's defaults; other keeps its
            // own CHE 1–2 and gets TBA 0–0, and ALT is untouched.
            QVERIFY(sameRow(entry(store, "male", "adult", "K+"), row("mmol/L", 3.5, 5.3)));
            QVERIFY(sameRow(entry(store, "female", "adult", "K+"), row("mmol/L", 3.5, 5.3)));
            QVERIFY(sameRow(entry(store, "other", "adult", "K+"), row("mmol/L", 3.0, 5.1)));
            QVERIFY(sameRow(entry(store, "male", "adult", "CHE"), row("U/L", 5000, 12000)));
            QVERIFY(sameRow(entry(store, "female", "children", "TBA"), row("umol/L", 0, 9.67)));
            QVERIFY(sameRow(entry(store, "other", "adult", "CHE"), row("U/L", 1, 2)));
            QVERIFY(sameRow(entry(store, "other", "children", "TBA"), row("umol/L", 0, 0)));
            QVERIFY(sameRow(entry(store, "male", "adult", "ALT"), row("U/L", 9, 50)));
        }
        // The unknown pets key stays in the file, with CHE added as 0–0.
        QVERIFY(sameRow(fileEntry(root, "pets", "adult", "CHE"), row("U/L", 0, 0)));

        // A user's own K+ range entered later survives the next start.
        QVERIFY(root.writeFile("referencerange.json", oldFile(row("mmol/L", 3.0, 5.1))));
        ReferenceRangeInterface again(&settings);
        // 3.0–5.1 is not among the pairs potassiumRule shows being replaced, so it loads as
        // written.
        QVERIFY(sameRow(entry(again, "male", "adult", "K+"), row("mmol/L", 3.0, 5.1)));
    }

    void potassiumRule_data()
    {
        QTest::addColumn<QVariantList>("stored");
        QTest::addColumn<QVariantList>("loaded");
        // Only the old pairs 3.0–5.0 and 3.4–5.1 become 3.5–5.3; another K+ pair loads as stored.
        QTest::newRow("3.0-5.0") << row("mmol/L", 3.0, 5.0) << row("mmol/L", 3.5, 5.3);
        QTest::newRow("3.4-5.1") << row("mmol/L", 3.4, 5.1) << row("mmol/L", 3.5, 5.3);
        QTest::newRow("3.2-5.5 stays") << row("mmol/L", 3.2, 5.5) << row("mmol/L", 3.2, 5.5);
    }
    void potassiumRule()
    {
        QFETCH(QVariantList, stored);
        QFETCH(QVariantList, loaded);
        TempRoot root;
        DeviceSettingIni settings;
        QVERIFY(root.writeFile("referencerange.json", oldFile(stored)));
        ReferenceRangeInterface store(&settings);
        QVERIFY(sameRow(entry(store, "male", "adult", "K+"), loaded));
    }

    void unusableFilesAreReplacedByDefaults_data()
    {
        QTest::addColumn<QByteArray>("content");
        // Each row is unusable for another reason: broken JSON, a missing sex, a missing age
        // group, or a low limit above the high.
        QTest::newRow("not json") << QByteArray("{\"male\": [");
        QTest::newRow("no other") << QByteArray(
                R"({"male":{"adult":{},"children":{}},"female":{"adult":{},"children":{}}})");
        QTest::newRow("no children") << QByteArray(
                R"({"male":{"adult":{}},"female":{"adult":{},"children":{}},"other":{"adult":{},"children":{}}})");
        QTest::newRow("low above high") << QByteArray(
                R"({"male":{"adult":{"ALT":["U/L",50,9]},"children":{}},"female":{"adult":{},"children":{}},"other":{"adult":{},"children":{}}})");
    }
    void unusableFilesAreReplacedByDefaults()
    {
        QFETCH(QByteArray, content);
        TempRoot root;
        DeviceSettingIni settings;
        QVERIFY(root.writeFile("referencerange.json", content));
        ReferenceRangeInterface store(&settings);
        // The defaults replace such a file both on disk and in memory.
        QVERIFY(sameRow(fileEntry(root, "female", "adult", "ALP"), row("U/L", 35, 135)));
        QVERIFY(sameRow(entry(store, "male", "adult", "ALT"), row("U/L", 9, 50)));
    }

    // A limit that is no finite number flags nothing (no comparison with NaN
    // holds): a file with one is no usable file, a put of it is refused and
    // a table with one is not stored.
    void nonFiniteLimitsAreRefused_data()
    {
        QTest::addColumn<QByteArray>("alt"); // the male adult ALT entry
        // Each row puts one bad limit into the ALT entry, including one in a fourth element, past
        // the three limits that sameRow compares.
        QTest::newRow("low nan") << QByteArray(R"(["U/L","nan",50])");
        QTest::newRow("high inf") << QByteArray(R"(["U/L",9,"inf"])");
        QTest::newRow("low -inf") << QByteArray(R"(["U/L","-inf",50])");
        QTest::newRow("kept SI limit nan") << QByteArray(R"(["U/L",9,50,"NaN",50])");
        QTest::newRow("high read as infinite") << QByteArray(R"(["U/L",9,"1e400"])");
        QTest::newRow("low no number") << QByteArray(R"(["U/L",null,50])");
    }
    void nonFiniteLimitsAreRefused()
    {
        QFETCH(QByteArray, alt);
        const QByteArray file = R"({"male":{"adult":{"ALT":)" + alt
                + R"(},"children":{}},"female":{"adult":{},"children":{}},)"
                  R"("other":{"adult":{},"children":{}}})";
        // readsWhole is static and returns why bytes are refused; the reason must name ALT.
        const QString why = ReferenceRangeInterface::readsWhole(file);
        QVERIFY2(why.contains("ALT limit no finite number"), qPrintable(why));
        TempRoot root;
        DeviceSettingIni settings;
        QVERIFY(root.writeFile("referencerange.json", file));
        ReferenceRangeInterface store(&settings); // the start: the defaults
        QVERIFY(sameRow(entry(store, "male", "adult", "ALT"), row("U/L", 9, 50)));
        QVERIFY(sameRow(fileEntry(root, "male", "adult", "ALT"), row("U/L", 9, 50)));

        const QByteArray before = root.readFile("referencerange.json");
        Table maleAdult;
        QVERIFY(store.getReferenceRange("male", "adult", maleAdult));
        maleAdult["ALT"] = QJsonDocument::fromJson(file)
                                   .object()
                                   .toVariantMap()
                                   .value("male")
                                   .toMap()
                                   .value("adult")
                                   .toMap()
                                   .value("ALT");
        // The same bad entry is refused by setReferenceRange, and the file bytes stay as they
        // were.
        QVERIFY(!store.setReferenceRange("male", "adult", maleAdult));
        QCOMPARE(root.readFile("referencerange.json"), before);
    }

    // A lab's own ranges are not lost for one bad limit: before the defaults
    // take their place at the start, the refused bytes are kept beside in the
    // file's own mode and the operator is told where. The same bytes refused
    // again keep the one copy; other bytes take the next name.
    void refusedFileIsKeptAside_data()
    {
        QTest::addColumn<QByteArray>("content");
        // The rest of a complete file; the first two rows put a bad ALT before it, and the third
        // is truncated JSON.
        const QByteArray tables = R"(,"children":{}},"female":{"adult":{},"children":{}},)"
                                  R"("other":{"adult":{},"children":{}}})";
        QTest::newRow("a limit nan")
                << QByteArray(R"({"male":{"adult":{"ALT":["U/L","nan",50]})") + tables;
        QTest::newRow("a limit read as infinite")
                << QByteArray(R"({"male":{"adult":{"ALT":["U/L",9,"1e400"]})") + tables;
        QTest::newRow("cut short") << QByteArray(R"({"male":{"adult":{"ALT":["U/L",9,)");
    }
    void refusedFileIsKeptAside()
    {
        QFETCH(QByteArray, content);
        TempRoot root;
        DeviceSettingIni settings;
        QVERIFY(root.writeFile("referencerange.json", content));
        // Mode 0640 must reappear on the kept copy: owner read and write, group read.
        QVERIFY(::chmod("referencerange.json", 0640) == 0);
        {
            ReferenceRangeInterface store(&settings);
            QCOMPARE(root.readFile("referencerange.json.damaged"), content);
            QCOMPARE(QFileInfo("referencerange.json.damaged").permissions(),
                     QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser
                             | QFile::ReadGroup);
            // The start notice names the copy, and the defaults are then written over the
            // original.
            QVERIFY2(store.startNotice().contains("referencerange.json.damaged"),
                     qPrintable(store.startNotice()));
            QVERIFY(sameRow(fileEntry(root, "male", "adult", "ALT"), row("U/L", 9, 50)));
        }
        {
            ReferenceRangeInterface store(&settings); // the defaults read whole
            // The file now holds the written defaults, so this start gives no notice.
            QCOMPARE(store.startNotice(), QString());
        }
        // The same refused bytes again: the existing copy already holds them, so no .damaged.2 is
        // made.
        QVERIFY(root.writeFile("referencerange.json", content));
        {
            ReferenceRangeInterface again(&settings);
        }
        QVERIFY(!QFile::exists("referencerange.json.damaged.2"));
        // Different bytes take the next name, .damaged.2, and the first copy is left alone.
        QVERIFY(root.writeFile("referencerange.json", "[" + content));
        {
            ReferenceRangeInterface other(&settings);
        }
        QCOMPARE(root.readFile("referencerange.json.damaged.2"), "[" + content);
        QCOMPARE(root.readFile("referencerange.json.damaged"), content);
    }

    // Where no copy can be kept, the refused file stays as it was: the
    // defaults answer from memory, and nothing is saved over the file until
    // its bytes are kept.
    void refusedFileStaysWhileNoCopyCanBeKept()
    {
        TempRoot root;
        DeviceSettingIni settings;
        const QByteArray content
                = R"({"male":{"adult":{"ALT":["U/L","nan",50]},"children":{}},)"
                  R"("female":{"adult":{},"children":{}},"other":{"adult":{},"children":{}}})";
        QVERIFY(root.writeFile("referencerange.json", content));
        // Every name a copy may take is a folder: no copy can be put there.
        QStringList taken {"referencerange.json.damaged"};
        // The names blocked are .damaged and .damaged.2 to .damaged.100.
        for (int n = 2; n <= 100; ++n)
            taken << QString("referencerange.json.damaged.%1").arg(n);
        for (const QString &name : qAsConst(taken))
            QVERIFY(QDir().mkdir(name));
        ReferenceRangeInterface store(&settings);
        // With no copy possible the original bytes stay on disk and the defaults answer from
        // memory; the notice says something but names no copy.
        QCOMPARE(root.readFile("referencerange.json"), content);
        QVERIFY(sameRow(entry(store, "male", "adult", "ALT"), row("U/L", 9, 50)));
        QVERIFY(!store.startNotice().isEmpty());
        QVERIFY(!store.startNotice().contains("damaged"));

        Table maleAdult;
        QVERIFY(store.getReferenceRange("male", "adult", maleAdult));
        maleAdult["ALT"] = row("U/L", 8, 48);
        // Saving is refused while the refused file has no copy, so the edit cannot overwrite it.
        QVERIFY(!store.setReferenceRange("male", "adult", maleAdult));
        QCOMPARE(root.readFile("referencerange.json"), content);
        // Freeing the last name lets the save first copy the old bytes there, then write the edit.
        QVERIFY(QDir().rmdir(taken.last()));
        QVERIFY(store.setReferenceRange("male", "adult", maleAdult));
        QCOMPARE(root.readFile(taken.last()), content);
        QVERIFY(sameRow(fileEntry(root, "male", "adult", "ALT"), row("U/L", 8, 48)));
    }

    // A refused file or table changes nothing: the last good ranges answer.
    void refusedRangesChangeNothing()
    {
        TempRoot root;
        DeviceSettingIni settings;
        ReferenceRangeInterface store(&settings);
        // Four files refused at a reload: broken JSON, no other sex, no male children, low above
        // high.
        const QList<QByteArray> refused {
                "{\"male\": [",
                R"({"male":{"adult":{"ALT":["U/L",1,2]},"children":{}},"female":{"adult":{},"children":{}}})",
                R"({"male":{"adult":{"ALT":["U/L",1,2]}},"female":{"adult":{},"children":{}},"other":{"adult":{},"children":{}}})",
                R"({"male":{"adult":{"ALT":["U/L",50,9]},"children":{}},"female":{"adult":{},"children":{}},"other":{"adult":{},"children":{}}})"};
        for (const QByteArray &content : refused) {
            QVERIFY(root.writeFile("referencerange.json", content));
            // loadfromRRfile on a running store returns false, leaves the file as written and
            // keeps every range and unit from the last good load.
            QVERIFY2(!store.loadfromRRfile(), content.constData());
            QCOMPARE(root.readFile("referencerange.json"), content);
            QVERIFY2(sameRow(entry(store, "male", "adult", "ALT"), row("U/L", 9, 50)),
                     content.constData());
            QVERIFY(!entry(store, "other", "children", "ALT").isEmpty());
            QCOMPARE(store.getUnit("GLU"), QString("mmol/L"));
        }

        // A good file is written again before the edit checks, so their byte comparisons start
        // from the defaults.
        QVERIFY(store.GenerateRRfile());
        const QByteArray before = root.readFile("referencerange.json");
        Table maleAdult;
        QVERIFY(store.getReferenceRange("male", "adult", maleAdult));
        // Low 50 above high 9 is refused without a write.
        maleAdult["ALT"] = row("U/L", 50, 9);
        QVERIFY(!store.setReferenceRange("male", "adult", maleAdult));
        QCOMPARE(root.readFile("referencerange.json"), before);
        QVERIFY(sameRow(entry(store, "male", "adult", "ALT"), row("U/L", 9, 50)));
        maleAdult["ALT"] = row("U/L", 9, 9); // an equal pair is a range
        QVERIFY(store.setReferenceRange("male", "adult", maleAdult));
    }

    void tableLookupsAndEdits()
    {
        TempRoot root;
        DeviceSettingIni settings;
        ReferenceRangeInterface store(&settings);
        Table untouched {{"x", 1}};
        // An unknown age group fails and leaves the caller's map as it was.
        QVERIFY(!store.getReferenceRange("male", "teen", untouched));
        QCOMPARE(untouched, Table({{"x", 1}}));

        const QByteArray before = root.readFile("referencerange.json");
        // An unknown sex or age group cannot be saved, and the file stays byte for byte.
        QVERIFY(!store.setReferenceRange("unknown", "adult", Table()));
        QVERIFY(!store.setReferenceRange("male", "teen", Table()));
        QCOMPARE(root.readFile("referencerange.json"), before);

        // An empty table is accepted. getReferenceRange replaces the caller's map, so the x entry
        // is gone, and the file keeps the empty children key.
        QVERIFY(store.setReferenceRange("female", "children", Table()));
        Table out {{"x", 1}};
        QVERIFY(store.getReferenceRange("female", "children", out));
        QVERIFY(out.isEmpty());
        QVERIFY(fileRoot(root).value("female").toMap().contains("children"));

        Table femaleAdult;
        store.getReferenceRange("female", "adult", femaleAdult);
        femaleAdult["ONLYF"] = row("U/L", 1, 2);
        QVERIFY(store.setReferenceRange("female", "adult", femaleAdult));
        // getUnit does not take units from edited tables: the new item carries U/L in its row, yet
        // has no unit there.
        QCOMPARE(store.getUnit("ONLYF"), QString());
        // The edit survives a restart.
        ReferenceRangeInterface reloaded(&settings);
        QVERIFY(sameRow(entry(reloaded, "female", "adult", "ONLYF"), row("U/L", 1, 2)));
    }
};

class tst_SysCfg : public QObject
{
    Q_OBJECT

private slots:
    void ageGroups_data()
    {
        // Below 5110 days is children and 5110 upward is adult; -1, no age, counts as adult while
        // -7 counts as children.
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("group");
        QTest::newRow("0") << 0 << "children";
        QTest::newRow("5109") << 5109 << "children";
        QTest::newRow("5110") << 5110 << "adult";
        QTest::newRow("no age") << -1 << "adult";
        QTest::newRow("other negative") << -7 << "children";
    }
    void ageGroups()
    {
        QFETCH(int, days);
        QFETCH(QString, group);
        QCOMPARE(SysCfg::ageGroup(days), group);
    }

    void limitsBySexAndAge_data()
    {
        QTest::addColumn<QString>("sex");
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("item");
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        // ALP differs by both sex and age group; the other sex, an unknown sex and an item missing
        // from the chosen table all give 0, 0.
        QTest::newRow("boy ALP") << "male" << 5109 << "ALP" << 0.0 << 750.0;
        QTest::newRow("man ALP") << "male" << 5110 << "ALP" << 45.0 << 125.0;
        QTest::newRow("no age is adult") << "female" << -1 << "ALP" << 35.0 << 135.0;
        QTest::newRow("girl Ca2+") << "female" << 300 << "Ca2+" << 2.25 << 2.67;
        QTest::newRow("other") << "other" << 100 << "ALT" << 0.0 << 0.0;
        QTest::newRow("missing item") << "male" << 9000 << "ONLYF" << 0.0 << 0.0;
        QTest::newRow("unknown sex") << "unknown" << 9000 << "ALT" << 0.0 << 0.0;
    }
    void limitsBySexAndAge()
    {
        QFETCH(QString, sex);
        QFETCH(int, days);
        QFETCH(QString, item);
        QFETCH(double, low);
        QFETCH(double, high);
        TempRoot root;
        DeviceSettingIni settings;
        ReferenceRangeInterface store(&settings);
        // ONLYF is added to female adult only, so the male lookup at 9000 days (adult) finds no
        // such item.
        Table femaleAdult;
        store.getReferenceRange("female", "adult", femaleAdult);
        femaleAdult["ONLYF"] = row("U/L", 1, 2);
        store.setReferenceRange("female", "adult", femaleAdult);
        SysCfg cfg(&store);
        QCOMPARE(cfg.getLimitPair(sex, days, item), qMakePair(low, high));
    }

    void limitMapAndNames()
    {
        TempRoot root;
        DeviceSettingIni settings;
        ReferenceRangeInterface store(&settings);
        SysCfg cfg(&store);
        Table t {{"x", 1}};
        // An unknown sex fails and clears the caller's map, unlike getReferenceRange, which leaves
        // it untouched.
        QVERIFY(!cfg.getLimitMap("unknown", 100, t));
        QVERIFY(t.isEmpty());
        // 100 days selects the male children table, where ALP is 0–750.
        QVERIFY(cfg.getLimitMap("male", 100, t));
        QVERIFY(sameRow(t.value("ALP").toList(), row("U/L", 0, 750)));
        QCOMPARE(cfg.getUnit("CRE"), QString("umol/L"));
        // Index 0 is 340nm, 8 is 800nm and 9 is WHT; 10 and -1 give an empty string.
        QCOMPARE(cfg.getWL(0), QString("340nm"));
        QCOMPARE(cfg.getWL(8), QString("800nm"));
        QCOMPARE(cfg.getWL(9), QString("WHT"));
        QCOMPARE(cfg.getWL(10), QString());
        QCOMPARE(cfg.getWL(-1), QString());
    }
};

VK7_TEST(tst_ReferenceRange)
VK7_TEST(tst_SysCfg)
#include "tst_referencerange.moc"
