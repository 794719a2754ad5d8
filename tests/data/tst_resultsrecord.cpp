/*
 * Checks the result record and the patient record. For AnalyzeResult it covers what a fresh record
 * holds and which fields clear() resets or keeps. For PatientInfo it covers which fields its two
 * clear calls reset, and shows the other-sex reference ranges survive both. It also covers the
 * exact bytes TestDB::toBlob writes and the all-or-nothing rule of TestDB::fromBlob, which returns
 * the whole list or an empty one.
 */
#include "data/analyzeresult.h"
#include "data/patientinfo.h"
#include "testmain.h"

namespace {

// Arguments run name, both reference bounds, unit, both range bounds, value. The helper of the
// same name in the text tests takes them in a different order.
TestDB item(const QString &name, double refLow, double refHigh, const QString &unit,
            double rangeLow, double rangeHigh, double value)
{
    TestDB t;
    t.name = name;
    t.refLow = refLow;
    t.refHigh = refHigh;
    t.unit = unit;
    t.rangeLow = rangeLow;
    t.rangeHigh = rangeHigh;
    t.value = value;
    return t;
}

bool same(const TestDB &a, const TestDB &b)
{
    // Besides the values, it compares whether each string is null, because the blob writes a null
    // unit differently from an empty one.
    return a.name == b.name && a.name.isNull() == b.name.isNull() && a.unit == b.unit
            && a.unit.isNull() == b.unit.isNull() && a.refLow == b.refLow && a.refHigh == b.refHigh
            && a.rangeLow == b.rangeLow && a.rangeHigh == b.rangeHigh && a.value == b.value;
}

} // namespace

class tst_ResultsRecord : public QObject
{
    Q_OBJECT

private slots:
    void newAndClearedRecord()
    {
        AnalyzeResult r;
        // A fresh record marks an unset age and panel index with -1, an unset panel id with "-1"
        // and an unset lot with "0".
        QCOMPARE(r.getPatientAge(), -1);
        QCOMPARE(r.getPanelID(), QStringLiteral("-1"));
        QCOMPARE(r.getLotNo(), QStringLiteral("0"));
        QCOMPARE(r.panelIndex, -1);
        QCOMPARE(r.getPanelErrcode(), 0);
        QCOMPARE(r.getPanelGrade(), 0);
        QCOMPARE(r.curveStamp, 0u);
        QCOMPARE(r.lastCalibrateTime, 0u);
        QCOMPARE(r.valid, 0);
        QVERIFY(r.getTestDB().isEmpty() && r.getQualityControlDB().isEmpty());
        QVERIFY(r.getDate().isNull() && r.getTime().isNull());

        r.setPatientName("Li");
        r.setPatientOffices("ER");
        r.setPatientType("outpatient");
        r.setswatchType("serum");
        r.setDateTime(QDateTime(QDate(2024, 1, 2), QTime(8, 0)));
        r.panelMark = "M";
        r.hardware1Version = "140";
        r.hardware2Version = "0302";
        r.setBloodType(false);
        r.setDiscType("d");
        r.summary = "s";
        r.summary1 = "s1";
        r.curveStamp = 5;
        r.setPatientAge(30);
        QVector<TestDB> two {item("K+", 3.5, 5.5, "mmol/L", 1, 10, 4),
                             item("Na+", 1, 2, "", 0, 1, 1)};
        // setTestDB appends rather than replaces, so two calls with two items each leave four.
        r.setTestDB(two);
        r.setTestDB(two);
        QCOMPARE(r.getTestDB().size(), 4);

        // clear() resets name, disc type, both summaries, items, age and curve stamp. It keeps
        // offices, patient type, sample type, date and time, panel mark, both hardware versions
        // and blood type.
        r.clear();
        QVERIFY(r.getPatientName().isEmpty() && r.getDiscType().isEmpty() && r.summary.isEmpty()
                && r.summary1.isEmpty() && r.getTestDB().isEmpty());
        QCOMPARE(r.getPatientAge(), -1);
        QCOMPARE(r.curveStamp, 0u);
        QCOMPARE(r.getPatientOffices(), QStringLiteral("ER"));
        QCOMPARE(r.getPatientType(), QStringLiteral("outpatient"));
        QCOMPARE(r.getswatchType(), QStringLiteral("serum"));
        QCOMPARE(r.getDateTime(), QDateTime(QDate(2024, 1, 2), QTime(8, 0)));
        QCOMPARE(r.panelMark, QStringLiteral("M"));
        QCOMPARE(r.hardware1Version, QStringLiteral("140"));
        QCOMPARE(r.hardware2Version, QStringLiteral("0302"));
        // setBloodType(false) set the blood type to serum, and clear() keeps it.
        QCOMPARE(r.bloodType, QStringLiteral("serum"));

        // getLotNo hands back a copy, so appending to it leaves the stored lot at L1.
        r.setLotNo("L1");
        QString lot = r.getLotNo();
        lot.append("x");
        QCOMPARE(r.getLotNo(), QStringLiteral("L1"));
    }

    void patientClearKeepsOtherSexRanges()
    {
        PatientInfo p;
        QCOMPARE(p.Age(), -1);
        QMap<QString, QVariant> rows;
        rows.insert("ALT", QVariantList {"U/L", 5, 40});
        p.setOtherSexReferrencerange(rows);
        p.setName("Li");
        p.setSwatchType("serum");
        p.setAge(20);
        // clear_except_disc_swatch keeps the sample type. clear() then empties name and sample
        // type and resets age to -1. The other-sex reference ranges survive both calls.
        p.clear_except_disc_swatch();
        QCOMPARE(p.Swatchtype(), QStringLiteral("serum"));
        p.clear();
        QVERIFY(p.Name().isEmpty() && p.Swatchtype().isEmpty());
        QCOMPARE(p.Age(), -1);
        QCOMPARE(p.OtherSexReferrencerange(), rows);
    }

    // The stored result column, byte for byte in the Qt 4.8 stream layout.
    void resultBlob()
    {
        const QVector<TestDB> items {item("K+", 3.5, 5.5, "mmol/L", 1.5, 10, 4.25),
                                     item("", 0, 0, QString(), 0, 0, 0)};
        // The annotations give the field order: name, both reference bounds, unit, both range
        // bounds, value. The second item shows an empty name and a null unit written differently.
        const QByteArray expected = QByteArray::fromHex("00000002" // two items
                                                        "00000004"
                                                        "004b002b" // "K+"
                                                        "400c000000000000" // 3.5
                                                        "4016000000000000" // 5.5
                                                        "0000000c"
                                                        "006d006d006f006c002f004c" // "mmol/L"
                                                        "3ff8000000000000" // 1.5
                                                        "4024000000000000" // 10
                                                        "4011000000000000" // 4.25
                                                        "00000000" // "" (empty)
                                                        "0000000000000000"
                                                        "0000000000000000"
                                                        "ffffffff" // null unit
                                                        "0000000000000000"
                                                        "0000000000000000"
                                                        "0000000000000000");
        const QByteArray blob = TestDB::toBlob(items);
        QCOMPARE(blob.toHex(), expected.toHex());
        // An empty list is written as the zero count alone.
        QCOMPARE(TestDB::toBlob({}), QByteArray::fromHex("00000000"));

        // An item without a name is written as it is but never read back.
        QVector<TestDB> back;
        // The second item has an empty name, so the whole blob is refused and back is left empty.
        QVERIFY(!TestDB::fromBlob(blob, back));
        QVERIFY(back.isEmpty()); // whole or nothing
        QVector<TestDB> named = items;
        named[1].name = QStringLiteral("GLU");
        // Once that item is named, both items come back, and the null unit stays null instead of
        // turning empty.
        QVERIFY(TestDB::fromBlob(TestDB::toBlob(named), back));
        QCOMPARE(back.size(), 2);
        QVERIFY(same(back.at(1), named.at(1)));
        QVERIFY(back.at(1).unit.isNull());

        // Whole or refused: a damaged blob leaves no partial list.
        QVERIFY(!TestDB::fromBlob(blob.left(blob.size() - 3), back)); // cut short
        QVERIFY(back.isEmpty());
        // back is filled first to show that a failed read clears what was already there.
        back = {items.at(0)};
        QVERIFY(!TestDB::fromBlob(blob + "x", back)); // stray bytes after the items
        QVERIFY(back.isEmpty());
        // The header claims 0x7fffffff items with none behind it, and fromBlob refuses it.
        QVERIFY(!TestDB::fromBlob(QByteArray::fromHex("7fffffff00000000"), back)); // count lies
        // An empty array has no count at all and is refused too.
        QVERIFY(!TestDB::fromBlob(QByteArray(), back));
    }
};

VK7_TEST(tst_ResultsRecord)
#include "tst_resultsrecord.moc"
