/*
 * Runs one data-driven test over six kinds of outside input (old and new panel codes, reader
 * frames, the reader's ID mode, result blobs and card birth dates), each row saying whether the
 * input must be refused. The helpers below build each input from a known-good encoding and change
 * one byte or value, so a row differs from its accepted neighbour only in the value under test.
 * Before each row a fixed old code is decoded into the VorikaCode singleton and decoderState()
 * captures it. Afterwards a refusal must leave that string unchanged, and an accepted code must
 * change it.
 */
#include "data/analyzeresult.h"
#include "data/panelcodeencoder.h"
#include "data/vorikacode.h"
#include "device/idcardctl.h"
#include "device/readergrammar.h"
#include "settings/settingdefaults.h"
#include "temproot.h"
#include "testmain.h"
#include "xxteaencipher.h"

#include <limits>

// Outside input that lies outside what the system allows is refused with a
// log line and changes nothing kept: one row per kind of input, each next to
// an accepted neighbour so a parser that refuses everything fails too.
namespace {

// Every field is fixed except the panel id, and both correction records are the same. Callers pass
// different ids (5 for old codes, 6 for new, 9 for the baseline), so decoding any of their codes
// always changes the panel id that decoderState() reports.
PanelCodeEncoder::Fields codeFields(int panelId)
{
    PanelCodeEncoder::Fields f;
    f.year = 23;
    f.month = 6;
    f.day = 15;
    f.lotNN = 51;
    f.panelId = panelId;
    f.panelSerial = 4321;
    CorrectInfo r;
    r.method = 1;
    r.hole = 25;
    r.contHole = 29;
    r.wl2 = 1;
    r.k = 1.5;
    f.records = {r, r};
    return f;
}

// The digit r1 (contrast hole) of record 1, written as its byte (digit + 32).
QByteArray withContrastHole(QByteArray code, int recordStart, int hole)
{
    // The offset is 8 + 1 into the record. The old code's record starts at 6, so this is byte 15;
    // the new code's starts at 19, so byte 28. Hole 29 is written as byte 61.
    code[recordStart + 8 + 1] = char(hole + 32);
    return code;
}

QByteArray oldCode(int hole)
{
    return withContrastHole(PanelCodeEncoder::encodeOld(codeFields(5)), 6, hole);
}

QByteArray newCode(int hole)
{
    return withContrastHole(PanelCodeEncoder::encodeNew(codeFields(6)), 19, hole);
}

QByteArray newFrame(int hole)
{
    // A reader frame for a new code: the encoded bytes are enciphered with the default panel-code
    // key and wrapped in START and LAST. The old-code frame in the data instead wraps plain code
    // in HEAD and END.
    return "START" + xxteaEncipher(newCode(hole), SettingDefaults::panelCodeKey().toLatin1())
            + "LAST";
}

TestDB item(const QString &name, double value)
{
    // Only name and value vary; unit, reference limits and range limit are the same for every
    // item.
    TestDB t;
    t.name = name;
    t.unit = QStringLiteral("mmol/L");
    t.refLow = 3.5;
    t.refHigh = 5.3;
    t.rangeHigh = 10;
    t.value = value;
    return t;
}

QByteArray blob(const QString &name, double value)
{
    // The first item is always valid, so a parser that keeps the items read before a bad one
    // leaves a non-empty vector on refusal.
    return TestDB::toBlob({item(QStringLiteral("K+"), 4.2), item(name, value)});
}

// A card's text block whose birth date field holds the given eight characters.
QByteArray card(const QString &birth)
{
    QByteArray record(IDCardCtl::kRecordSize, ' ');
    for (int i = 0; i < 8; ++i) {
        // Each character takes two bytes, its Latin-1 code then a zero, so the eight characters
        // fill bytes 36 to 51 of the space-filled record.
        record[36 + 2 * i] = birth.at(i).toLatin1();
        record[37 + 2 * i] = 0;
    }
    return record;
}

QString decoderState()
{
    const PanelCodeFields f = VorikaCode::Instance()->snapshot();
    QStringList holes;
    for (const CorrectInfo &c : f.corrections)
        holes << QString::number(c.contHole);
    // Decoded flag, panel id, lot number, serial and every correction's contrast hole are joined
    // by slashes, so a change to any of them gives a different string.
    return QStringLiteral("%1/%2/%3/%4/%5")
            .arg(f.decoded)
            .arg(f.panelId)
            .arg(f.lotNumber)
            .arg(f.panelSerial)
            .arg(holes.join(QLatin1Char(',')));
}

} // namespace

class tst_RefusedInput : public QObject
{
    Q_OBJECT

private slots:
    void refusedAndNothingChanged_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<bool>("refused");

        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        // 64 and 65 digits sit on either side of the reader's length limit, and both reader kinds
        // get the same two strings.
        const QByteArray digits64(64, '7'), digits65(65, '7');

        QTest::newRow("old code, contrast hole 29") << "oldCode" << oldCode(29) << false;
        // Per the row name, hole 0 is accepted as 29; 30 is refused for both code layouts.
        QTest::newRow("old code, contrast hole 0 means 29") << "oldCode" << oldCode(0) << false;
        QTest::newRow("old code, contrast hole 30") << "oldCode" << oldCode(30) << true;
        QTest::newRow("old code, contrast hole 200") << "oldCode" << oldCode(200) << true;
        QTest::newRow("new code, contrast hole 1") << "newCode" << newCode(1) << false;
        QTest::newRow("new code, contrast hole 30") << "newCode" << newCode(30) << true;
        QTest::newRow("new code, contrast hole 63") << "newCode" << newCode(63) << true;
        QTest::newRow("reader, old frame, contrast hole 31")
                << "readerFrame"
                << "HEAD" + oldCode(31) + "END" << true;
        QTest::newRow("reader, new frame, contrast hole 40")
                << "readerFrame" << newFrame(40) << true;
        QTest::newRow("reader, new frame, contrast hole 12")
                << "readerFrame" << newFrame(12) << false;

        QTest::newRow("reader, 64 digits") << "readerFrame" << digits64 << false;
        QTest::newRow("reader, 65 digits") << "readerFrame" << digits65 << true;
        QTest::newRow("reader, 5000 digits") << "readerFrame" << QByteArray(5000, '1') << true;
        QTest::newRow("ID mode, 64 digits") << "readerIdMode" << digits64 << false;
        QTest::newRow("ID mode, 65 digits") << "readerIdMode" << digits65 << true;

        QTest::newRow("result blob, whole") << "resultBlob" << blob("ALT", 31) << false;
        QTest::newRow("result blob, NaN value") << "resultBlob" << blob("ALT", nan) << true;
        QTest::newRow("result blob, infinite value") << "resultBlob" << blob("ALT", -inf) << true;
        QTest::newRow("result blob, item without a name") << "resultBlob" << blob("", 31) << true;

        // Ages are taken against the fixed reference day in the test body. A birth date on that
        // day gives age 0 and is accepted, while the next day gives a negative age.
        QTest::newRow("birth date, 36 years") << "birthDate" << QByteArray("19900615") << false;
        QTest::newRow("birth date, born today") << "birthDate" << QByteArray("20261212") << false;
        QTest::newRow("birth date, tomorrow") << "birthDate" << QByteArray("20261213") << true;
        QTest::newRow("birth date, year 2999") << "birthDate" << QByteArray("29990101") << true;
        QTest::newRow("birth date, 150 years") << "birthDate" << QByteArray("18761212") << false;
        QTest::newRow("birth date, year 1") << "birthDate" << QByteArray("00010101") << true;
    }

    void refusedAndNothingChanged()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, input);
        QFETCH(bool, refused);
        TempRoot root; // the new-code key is a setting
        QVERIFY(root.isValid());

        // A code decoded before: a refused input must leave it as it is.
        VorikaCode *decoder = VorikaCode::Instance();
        QByteArray known = PanelCodeEncoder::encodeOld(codeFields(9));
        // The baseline must decode; otherwise the before and after comparison below would check
        // nothing.
        QVERIFY(decoder->setCodes_QR(known));
        const QString before = decoderState();

        bool accepted = false;
        bool keptBad = false; // a refused input left something behind
        if (kind == QLatin1String("oldCode")) {
            accepted = decoder->setCodes_QR(input);
        } else if (kind == QLatin1String("newCode")) {
            accepted = decoder->setNewCodes_QR(input);
        } else if (kind == QLatin1String("readerFrame")) {
            const ReaderGrammar::Verdict v = ReaderGrammar::judgeSingle(input);
            accepted = v.outcome == ReaderGrammar::Outcome::PanelCode
                    || v.outcome == ReaderGrammar::Outcome::IdDigits;
            // A refused frame must come back with empty text, so no part of it is passed on.
            keptBad = !accepted && !v.text.isEmpty();
        } else if (kind == QLatin1String("readerIdMode")) {
            QByteArray buffer;
            const ReaderGrammar::Verdict v = ReaderGrammar::judgeAccumulated(
                    buffer, input, true, ReaderGrammar::IdRule::FromFirstDigit);
            accepted = v.outcome == ReaderGrammar::Outcome::IdDigits;
            // ID mode starts from an empty buffer; on refusal both the verdict text and that
            // buffer must be empty.
            keptBad = !accepted && (!v.text.isEmpty() || !buffer.isEmpty());
        } else if (kind == QLatin1String("resultBlob")) {
            QVector<TestDB> items;
            accepted = TestDB::fromBlob(input, items);
            keptBad = !accepted && !items.isEmpty(); // whole or nothing
        } else if (kind == QLatin1String("birthDate")) {
            const IDCardCtl::CardRecord c
                    = IDCardCtl::parseRecord(card(QString::fromLatin1(input)));
            const int age = IDCardCtl::ageYears(c.birthDate, QDate(2026, 12, 12));
            accepted = age >= 0;
            // A refusal must come as exactly -1; any other negative age counts as a bad date kept.
            keptBad = !accepted && age != -1;
        } else {
            QFAIL("unknown kind");
        }
        QCOMPARE(!accepted, refused);
        QVERIFY(!keptBad);
        // Only the two code kinds are expected to change the decoder when accepted. Their codes
        // carry panel id 5 or 6 against the baseline's 9, so the state string always differs.
        if (refused)
            QCOMPARE(decoderState(), before);
        else if (kind.endsWith(QLatin1String("Code")))
            QVERIFY(decoderState() != before);
    }
};

VK7_TEST(tst_RefusedInput)
#include "tst_refusedinput.moc"
