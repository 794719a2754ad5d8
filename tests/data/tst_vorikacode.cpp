/*
 * Checks VorikaCode, the singleton that decodes panel QR text in an old and a new layout, using
 * texts that PanelCodeEncoder builds from a Fields set. checkCode_QR and checkNewCode_QR accept or
 * refuse a text. setCodes_QR and setNewCodes_QR fill the decoded fields and correction records,
 * and a refused text must leave the fields of the last good decode. init clears the singleton
 * before each test, and snapshot copies the fields for before-and-after comparisons. The
 * round-trip tests show the encoder and decoder agree on every field.
 */
#include "data/panelcodeencoder.h"
#include "data/vorikacode.h"
#include "testmain.h"

namespace {

// Builds one correction record: method, hole, contrast hole, the two wavelength codes, then k and
// b.
CorrectInfo record(int method, int hole, int contHole, int wl1, int wl2, double k, double b)
{
    CorrectInfo r;
    r.method = method;
    r.hole = hole;
    r.contHole = contHole;
    r.wl1 = wl1;
    r.wl2 = wl2;
    r.k = k;
    r.b = b;
    return r;
}

// A valid set: year 23, month 6, day 15 and NN 51 decode as lotDate 230615 and lotNumber 230651.
// It also sets panel 20, serial 1234 and two records.
PanelCodeEncoder::Fields sampleFields()
{
    PanelCodeEncoder::Fields f;
    f.year = 23;
    f.month = 6;
    f.day = 15;
    f.lotNN = 51;
    f.panelId = 20;
    f.panelSerial = 1234;
    f.auxCode = 7;
    f.records = {record(1, 25, 29, 0, 1, -6310, 1.734), record(0, 9, 26, 4, 8, 146.3, 12.52)};
    return f;
}

// One raw byte per digit value, with no offset added, as getcinf_QR reads them.
QByteArray rawRecord(std::initializer_list<int> digits)
{
    QByteArray r;
    for (int d : digits)
        r.append(char(d));
    return r;
}

bool sameRecord(const CorrectInfo &a, const CorrectInfo &b)
{
    // qFuzzyCompare fails for values at or near zero, so 1 is added to both sides before comparing
    // k and b.
    return a.method == b.method && a.hole == b.hole && a.contHole == b.contHole && a.wl1 == b.wl1
            && a.wl2 == b.wl2 && qFuzzyCompare(1 + a.k, 1 + b.k) && qFuzzyCompare(1 + a.b, 1 + b.b);
}

} // namespace

// Lets CorrectInfo serve as a QTest data column.
Q_DECLARE_METATYPE(CorrectInfo)

class tst_VorikaCode : public QObject
{
    Q_OBJECT

private slots:
    // The decoder is a singleton, so each test starts from cleared fields.
    void init() { VorikaCode::Instance()->clearInfo(); }

    void refusesBadTextsAndKeepsFields()
    {
        VorikaCode *vc = VorikaCode::Instance();
        QByteArray good = PanelCodeEncoder::encodeOld(sampleFields());
        // The old layout is exactly 174 characters, and texts one shorter or one longer are
        // refused.
        QCOMPARE(good.size(), 174);
        QVERIFY(vc->checkCode_QR(good));
        QVERIFY(vc->setCodes_QR(good));

        QByteArray shorter = good.left(173), longer = good + 'A';
        QVERIFY(!vc->checkCode_QR(shorter));
        QVERIFY(!vc->checkCode_QR(longer));
        QVERIFY(!vc->setCodes_QR(shorter)); // never read past the end

        QByteArray tab = good;
        // A tab is refused by all four calls.
        tab[40] = '\t';
        QVERIFY(!vc->checkCode_QR(tab));
        QVERIFY(!vc->setCodes_QR(tab));
        QVERIFY(!vc->checkNewCode_QR(tab));
        QVERIFY(!vc->setNewCodes_QR(tab));

        // An empty text passes checkNewCode_QR, but setNewCodes_QR refuses it. It also refuses
        // "false_false" and a new code one character short.
        QVERIFY(vc->checkNewCode_QR(QByteArray()));
        const QByteArray shortNew[] = {QByteArray(), QByteArray("false_false"),
                                       PanelCodeEncoder::encodeNew(sampleFields()).chopped(1)};
        for (const QByteArray &text : shortNew)
            QVERIFY(!vc->setNewCodes_QR(text));

        // After all these refusals the fields still hold the first good decode. That decode has 20
        // records, because the old layout always gives 20 even though only two were encoded.
        QVERIFY(vc->decoded);
        QCOMPARE(vc->panelId, 20);
        QCOMPARE(vc->lotNumber, 230651);
        QCOMPARE(vc->panelSerial, 1234);
        QCOMPARE(vc->corrections.size(), 20);
    }

    // lotNumber is yymm followed by NN: year 23, month 6 and NN 51 give 2306 and 51, so 230651.
    // lotDate is yymmdd only for a real calendar date. Otherwise lotDate is empty and lotNumber is
    // NN alone, as for the 29th of February in year 23.
    void lotDateAndNumber_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("nn");
        QTest::addColumn<QString>("lotDate");
        QTest::addColumn<int>("lotNumber");
        QTest::newRow("demo code") << 88 << 8 << 8 << 8 << "880808" << 880808;
        QTest::newRow("nn 12") << 88 << 8 << 8 << 12 << "880808" << 880812;
        QTest::newRow("29 feb year 23") << 23 << 2 << 29 << 7 << "" << 7;
        QTest::newRow("29 feb year 24") << 24 << 2 << 29 << 7 << "240229" << 240207;
        QTest::newRow("month 13") << 23 << 13 << 1 << 3 << "" << 3;
        QTest::newRow("year 0") << 0 << 1 << 1 << 3 << "" << 3;
        QTest::newRow("31 april") << 23 << 4 << 31 << 3 << "" << 3;
        // NN 150 takes three digits: 2304 followed by 150 gives 2304150.
        QTest::newRow("nn above 99") << 23 << 4 << 1 << 150 << "230401" << 2304150;
    }
    void lotDateAndNumber()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(int, nn);
        PanelCodeEncoder::Fields f = sampleFields();
        f.year = year;
        f.month = month;
        f.day = day;
        f.lotNN = nn;
        VorikaCode *vc = VorikaCode::Instance();
        QByteArray old = PanelCodeEncoder::encodeOld(f);
        QVERIFY(vc->setCodes_QR(old));
        QTEST(vc->lotDate, "lotDate");
        QTEST(vc->lotNumber, "lotNumber");
        QVERIFY(vc->setNewCodes_QR(PanelCodeEncoder::encodeNew(f)));
        QTEST(vc->lotDate, "lotDate");
        QTEST(vc->lotNumber, "lotNumber");
    }

    void serialFromTildes()
    {
        VorikaCode *vc = VorikaCode::Instance();
        QByteArray old = PanelCodeEncoder::encodeOld(sampleFields());
        // The three serial characters start at offset 166 in the old layout and at 3 in the new.
        // Setting them all to '~' gives serial 1552222 in both.
        old.replace(166, 3, "~~~");
        QVERIFY(vc->setCodes_QR(old));
        QCOMPARE(vc->panelSerial, 1552222);

        QByteArray fresh = PanelCodeEncoder::encodeNew(sampleFields());
        fresh.replace(3, 3, "~~~");
        QVERIFY(vc->setNewCodes_QR(fresh));
        QCOMPARE(vc->panelSerial, 1552222);

        // The encoder finds the same wide digits.
        QCOMPARE(PanelCodeEncoder::bitDigits(1552222, 3), QVector<int>({94, 94, 94}));
    }

    void records_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<int>("method");
        QTest::addColumn<int>("hole");
        QTest::addColumn<int>("contHole");
        QTest::addColumn<int>("wl1");
        QTest::addColumn<int>("wl2");
        QTest::addColumn<double>("k");
        QTest::addColumn<double>("b");
        // Each raw record is eight digits. Rows pin edge readings: a zero hole reads as 29, and a
        // first digit of 100 still decodes as method 1 with hole 36.
        QTest::newRow("zero holes mean 29")
                << rawRecord({0, 0, 0, 0, 0, 0, 0, 0}) << 0 << 29 << 29 << 0 << 0 << 0.0 << 0.0;
        QTest::newRow("rate, hole 29")
                << rawRecord({32, 26, 37, 0, 0, 0, 0, 0}) << 1 << 29 << 26 << 3 << 7 << 0.0 << 0.0;
        QTest::newRow("negative k")
                << rawRecord({5, 1, 1, 33, 2, 0, 9, 0}) << 0 << 5 << 1 << 0 << 1 << -66.0 << 9.0;
        QTest::newRow("exponents 2 and 2") << rawRecord({5, 1, 1, 33, 2, 1, 0, 18}) << 0 << 5 << 1
                                           << 0 << 1 << -6600.0 << 6400.0;
        QTest::newRow("negative exponents") << rawRecord({5, 1, 1, 1, 2, 33, 0, 32 + 24 + 4 + 1})
                                            << 0 << 5 << 1 << 0 << 1 << 0.066 << -6.4;
        QTest::newRow("wide digit r0")
                << rawRecord({100, 1, 1, 0, 0, 0, 0, 0}) << 1 << 36 << 1 << 0 << 1 << 0.0 << 0.0;
    }
    void records()
    {
        QFETCH(QByteArray, raw);
        const CorrectInfo r = VorikaCode::Instance()->getcinf_QR(raw);
        // getcinf_QR leaves the record name empty.
        QVERIFY(r.name.isEmpty());
        QTEST(r.method, "method");
        QTEST(r.hole, "hole");
        QTEST(r.contHole, "contHole");
        QTEST(r.wl1, "wl1");
        QTEST(r.wl2, "wl2");
        QFETCH(double, k);
        QFETCH(double, b);
        // A tolerance of 1e-9 is used because values with decimal exponents, such as 0.066, are
        // inexact in binary.
        QVERIFY2(qAbs(r.k - k) < 1e-9, qPrintable(QString::number(r.k)));
        QVERIFY2(qAbs(r.b - b) < 1e-9, qPrintable(QString::number(r.b)));
    }

    void contrastHoleExceptions()
    {
        PanelCodeEncoder::Fields f = sampleFields();
        f.records.clear();
        // Eighteen records, all with contrast hole 5, so any other value comes from the exception
        // list.
        for (int i = 0; i < 18; ++i)
            f.records.append(record(0, i + 1, 5, 1, 8, 1, 0));
        VorikaCode *vc = VorikaCode::Instance();
        QVERIFY(vc->setNewCodes_QR(PanelCodeEncoder::encodeNew(f))); // panel 20, lot 230651
        QCOMPARE(vc->corrections.size(), 18);
        for (int i = 0; i < 18; ++i) {
            // For panel 20 and lot 230651, the new layout rewrites the contrast hole of records 2,
            // 14 and 15 to 26 and of records 3, 16 and 17 to 16 (counting from 0).
            const int expected = (i == 2 || i == 14 || i == 15) ? 26
                    : (i == 3 || i == 16 || i == 17)            ? 16
                                                                : 5;
            QCOMPARE(vc->corrections.at(i).contHole, expected);
        }
        // Lot 230650 triggers the same rewrite, while lot 230649 and panel 21 do not.
        f.lotNN = 50; // 230650 is listed too
        QVERIFY(vc->setNewCodes_QR(PanelCodeEncoder::encodeNew(f)));
        QCOMPARE(vc->corrections.at(2).contHole, 26);
        f.lotNN = 49;
        QVERIFY(vc->setNewCodes_QR(PanelCodeEncoder::encodeNew(f)));
        QCOMPARE(vc->corrections.at(2).contHole, 5);
        f.lotNN = 51;
        f.panelId = 21;
        QVERIFY(vc->setNewCodes_QR(PanelCodeEncoder::encodeNew(f)));
        QCOMPARE(vc->corrections.at(2).contHole, 5);
        // The old layout has no exception list.
        f.panelId = 20;
        // The old layout carries 20 records, so the list is resized to 20 before encoding.
        f.records.resize(20);
        QByteArray old = PanelCodeEncoder::encodeOld(f);
        QVERIFY(vc->setCodes_QR(old));
        QCOMPARE(vc->corrections.at(2).contHole, 5);
        // IsNeedChangeCon answers from panel and lot alone: on panel 20 it is true for lot 230750
        // and false for 230361.
        QVERIFY(VorikaCode::IsNeedChangeCon(20, 230750));
        QVERIFY(!VorikaCode::IsNeedChangeCon(20, 230361));
    }

    void marks()
    {
        VorikaCode *vc = VorikaCode::Instance();
        PanelCodeEncoder::Fields f = sampleFields();
        // Mark 5 reads as "5" in the new layout but as zero-padded "05" in the old one, and
        // diluentFlag reads back in both.
        f.mark = 5;
        f.diluentFlag = 1;
        QVERIFY(vc->setNewCodes_QR(PanelCodeEncoder::encodeNew(f)));
        QCOMPARE(vc->markText, QStringLiteral("5"));
        QCOMPARE(vc->diluentFlag, 1);
        QByteArray old = PanelCodeEncoder::encodeOld(f);
        QVERIFY(vc->setCodes_QR(old));
        QCOMPARE(vc->markText, QStringLiteral("05"));
        QCOMPARE(vc->diluentFlag, 1);

        f.secondMark = 100; // wins over the first mark
        QVERIFY(vc->setNewCodes_QR(PanelCodeEncoder::encodeNew(f)));
        QCOMPARE(vc->markText, QStringLiteral("100"));
        // With both marks 0, markText is empty rather than "0".
        f.mark = 0;
        f.secondMark = 0;
        QVERIFY(vc->setNewCodes_QR(PanelCodeEncoder::encodeNew(f)));
        QVERIFY(vc->markText.isEmpty());
    }

    void wideBytesAreDigits()
    {
        QByteArray code = PanelCodeEncoder::encodeNew(sampleFields());
        code[2] = char(200); // NN digit 168
        VorikaCode *vc = VorikaCode::Instance();
        QVERIFY(vc->checkNewCode_QR(code));
        QVERIFY(vc->setNewCodes_QR(code));
        // lotNumber joins yymm 2306 with NN 168.
        QCOMPARE(vc->lotNumber, 2306168);
        QByteArray old = PanelCodeEncoder::encodeOld(sampleFields());
        // The old layout accepts the same wide byte at offset 4.
        old[4] = char(200);
        QVERIFY(vc->checkCode_QR(old));
    }

    // A code that names a hole or wavelength outside their tables is refused
    // and the decoded fields stay.
    void codesOutsideTheTablesAreRefused_data()
    {
        QTest::addColumn<int>("panelId");
        QTest::addColumn<CorrectInfo>("bad");
        QTest::addColumn<int>("wavelengths"); // patched into the third record; -1 none
        const CorrectInfo fine = record(0, 9, 26, 4, 8, 146.3, 12.52);
        // Holes 30 and 31 are refused under either method. The values 100 and 223 name first
        // wavelengths 10 and 22, as the row names say.
        QTest::newRow("hole 30") << 20 << record(0, 30, 26, 4, 8, 1, 0) << -1;
        QTest::newRow("hole 31") << 20 << record(1, 31, 26, 4, 8, 1, 0) << -1;
        QTest::newRow("first wavelength 10") << 20 << fine << 100;
        QTest::newRow("first wavelength 22") << 20 << fine << 223;
    }
    void codesOutsideTheTablesAreRefused()
    {
        QFETCH(int, panelId);
        QFETCH(CorrectInfo, bad);
        QFETCH(int, wavelengths);
        VorikaCode *vc = VorikaCode::Instance();
        // A good decode comes first, so the fields after a refusal can be compared with it.
        QVERIFY(vc->setNewCodes_QR(PanelCodeEncoder::encodeNew(sampleFields())));
        const PanelCodeFields before = vc->snapshot();
        PanelCodeEncoder::Fields f = sampleFields();
        f.panelId = panelId;
        // The bad record goes third, after the two sample records, which is the record the
        // wavelength patch reaches.
        f.records.append(bad);
        for (bool newLayout : {true, false}) {
            QByteArray code
                    = newLayout ? PanelCodeEncoder::encodeNew(f) : PanelCodeEncoder::encodeOld(f);
            QVERIFY(!code.isEmpty());
            // The encoder keeps wavelengths inside the table: patch the digit.
            if (wavelengths >= 0)
                code[(newLayout ? 19 : 6) + 8 * 2 + 2] = char(32 + wavelengths);
            // The check call accepts the text and only the full decode refuses it. Panel id,
            // record count and first hole then stay as before.
            QVERIFY(newLayout ? vc->checkNewCode_QR(code) : vc->checkCode_QR(code));
            QVERIFY(!(newLayout ? vc->setNewCodes_QR(code) : vc->setCodes_QR(code)));
            const PanelCodeFields after = vc->snapshot();
            QCOMPARE(after.panelId, before.panelId);
            QCOMPARE(after.corrections.size(), before.corrections.size());
            QCOMPARE(after.corrections.at(0).hole, before.corrections.at(0).hole);
        }
    }

    // A readable code of a panel the catalog does not know is decoded as it
    // reads: the scan screens tell the operator it is no panel of theirs.
    void unknownPanelsAreDecoded()
    {
        VorikaCode *vc = VorikaCode::Instance();
        // Panel ids outside the catalog decode as written. 500 is tried only in the new layout,
        // because the old one holds the id in one digit.
        for (int id : {11, 29, 31, 63, 500}) {
            PanelCodeEncoder::Fields f = sampleFields();
            f.panelId = id;
            QVERIFY(vc->setNewCodes_QR(PanelCodeEncoder::encodeNew(f)));
            QCOMPARE(vc->snapshot().panelId, id);
            if (id > 63)
                continue; // the old layout has one digit for it
            QByteArray old = PanelCodeEncoder::encodeOld(f);
            QVERIFY(vc->setCodes_QR(old));
            QCOMPARE(vc->snapshot().panelId, id);
        }
    }

    void encoderRoundTrips_data()
    {
        QTest::addColumn<bool>("newLayout");
        QTest::addColumn<int>("variant");
        // Four variants per layout, each setting the fields to different values.
        for (int v = 0; v < 4; ++v) {
            QTest::addRow("old %d", v) << false << v;
            QTest::addRow("new %d", v) << true << v;
        }
    }
    void encoderRoundTrips()
    {
        QFETCH(bool, newLayout);
        QFETCH(int, variant);
        PanelCodeEncoder::Fields f = sampleFields();
        // Panel ids of the catalog at its ends and in between.
        f.panelId = newLayout ? QVector<int> {0, 999, 28, 30}.at(variant)
                              : QVector<int> {30, 0, 27, 13}.at(variant);
        // Variant 3 uses serial 262143, the largest tried here.
        f.panelSerial = variant == 3 ? 262143 : 1000 * variant;
        f.auxCode = variant * 11;
        f.diluentFlag = variant % 2;
        f.mark = variant * 7;
        // Only the new layout carries these fields. In the old layout they keep their defaults and
        // must read back unchanged.
        if (newLayout) {
            f.minSoftVersion = 100 * variant + 7;
            f.mixSelector = variant;
            f.spareSelector = 7 - variant;
            f.helpVariant = (variant + 1) % 2;
            f.secondMark = variant == 2 ? 77 : 0;
        }
        // Extreme records: k 2047000 with b -0.001 at hole 29 and wavelength code 9, and k -0.5
        // with b 0.001 at hole 1 and wavelength code 0.
        f.records.append(record(1, 29, 29, 9, 9, 2047000, -0.001));
        f.records.append(record(0, 1, 1, 0, 0, -0.5, 1e-3));
        const QByteArray code
                = newLayout ? PanelCodeEncoder::encodeNew(f) : PanelCodeEncoder::encodeOld(f);
        QVERIFY(!code.isEmpty());
        VorikaCode *vc = VorikaCode::Instance();
        QByteArray text = code;
        QVERIFY(newLayout ? vc->setNewCodes_QR(text) : vc->setCodes_QR(text));
        const PanelCodeFields d = vc->snapshot();
        QVERIFY(d.decoded);
        QCOMPARE(d.panelId, f.panelId);
        QCOMPARE(d.panelSerial, f.panelSerial);
        QCOMPARE(d.lotDate, QStringLiteral("230615"));
        QCOMPARE(d.lotNumber, 230651);
        QCOMPARE(d.auxCode, f.auxCode);
        QCOMPARE(d.diluentFlag, f.diluentFlag);
        QCOMPARE(d.minSoftVersion, f.minSoftVersion);
        QCOMPARE(d.mixSelector, f.mixSelector);
        QCOMPARE(d.spareSelector, f.spareSelector);
        QCOMPARE(d.helpVariant, f.helpVariant);
        // secondMark wins when it is non-zero. The old layout pads the mark to two digits, and a
        // mark of 0 gives no text.
        const int mark = f.secondMark ? f.secondMark : f.mark;
        QCOMPARE(d.markText,
                 mark == 0 ? QString()
                           : (newLayout ? QString::number(mark)
                                        : QString::number(mark).rightJustified(2, '0')));
        // The old layout always yields 20 records and the new one as many as were encoded, and
        // only the encoded ones are compared.
        QCOMPARE(d.corrections.size(), newLayout ? f.records.size() : 20);
        for (int i = 0; i < f.records.size(); ++i)
            QVERIFY2(sameRecord(d.corrections.at(i), f.records.at(i)),
                     qPrintable(QString::number(i)));
    }

    void encoderRefusesWhatDoesNotFit()
    {
        PanelCodeEncoder::Fields f = sampleFields();
        // k 3e6 does not fit a record, so encodeNew returns an empty text instead of a wrong one.
        f.records.append(record(0, 1, 1, 0, 0, 3e6, 0));
        QVERIFY(PanelCodeEncoder::encodeNew(f).isEmpty());
        f = sampleFields();
        f.panelId = 300; // one digit in the old layout
        QVERIFY(PanelCodeEncoder::encodeOld(f).isEmpty());
        // Three digits are too few for 1 << 24, so bitDigits returns an empty list.
        QVERIFY(PanelCodeEncoder::bitDigits(1 << 24, 3).isEmpty());
    }

    void clearInfoResets()
    {
        VorikaCode *vc = VorikaCode::Instance();
        QVERIFY(vc->setNewCodes_QR(PanelCodeEncoder::encodeNew(sampleFields())));
        // clearInfo resets decoded, sets lotDate to null, empties the records and zeroes the panel
        // id and lot number.
        vc->clearInfo();
        QVERIFY(!vc->decoded);
        QVERIFY(vc->lotDate.isNull());
        QVERIFY(vc->corrections.isEmpty());
        QCOMPARE(vc->panelId, 0);
        QCOMPARE(vc->lotNumber, 0);
    }
};

VK7_TEST(tst_VorikaCode)
#include "tst_vorikacode.moc"
