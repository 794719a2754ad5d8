/*
 * Checks how HL7msg builds messages. Its helpers for value texts, birth dates and sample-quality
 * words are driven by data tables. Whole messages are built, framed and parsed by the Python
 * reader through Hl7Peer::parse, and their fields are compared as that outside parser decodes
 * them. init and cleanup force the global language to English and clear the global worklist order
 * around each test, so the expected English texts do not depend on what an earlier test left
 * behind. The last test shows that a worklist order changes a message only when it is passed to
 * packmessage explicitly.
 */
#include "hl7peer.h"

#include "data/globalvariable.h"
#include "links/hl7msg.h"
#include "settings/devicesettingini.h"
#include "temproot.h"
#include "testmain.h"

#include <QSet>

// Lets TestDB values travel inside the QVector<TestDB> columns of the data-driven tests.
Q_DECLARE_METATYPE(TestDB)

namespace {

// Builds one result item. low and high are the measuring limits that valueTexts compares against,
// and they appear as OBX-18 and OBX-19. refLow and refHigh are the reference range that appears in
// OBX-7 as "refLow-refHigh", for example 9 and 50 give "9-50".
TestDB item(const QString &name, double value, double low, double high,
            const QString &unit = QStringLiteral("U/L"), double refLow = 0, double refHigh = 40)
{
    TestDB t;
    t.name = name;
    t.value = value;
    t.rangeLow = low;
    t.rangeHigh = high;
    t.unit = unit;
    t.refLow = refLow;
    t.refHigh = refHigh;
    return t;
}

// A patient record chosen to stress the encoder. The name carries the HL7 delimiters | and ^. The
// patient type and sample type are words that the message carries translated, as outpatient and
// serum. The grade is the one used by the errcode 3 row of sampleQualityWords, so OBR-18 is
// expected to hold that row's words.
AnalyzeResult record(const QVector<TestDB> &items)
{
    AnalyzeResult r;
    r.patientId = QStringLiteral("P-001");
    r.patientName = QStringLiteral("Zhang|San^Jr");
    r.patientSex = QStringLiteral("female");
    r.patientAge = 730;
    r.patientType = QStringLiteral("门诊");
    r.swatchType = QStringLiteral("血清");
    r.patientOffices = QStringLiteral("ICU");
    r.patientIdentity = QStringLiteral("110101199001011234");
    // This moment reappears in fourteen-digit form as OBR-7 and OBX-14.
    r.setDateTime(QDateTime(QDate(2026, 3, 15), QTime(10, 20, 30)));
    r.panelErrcode = 0x8000000 | 3;
    r.panelGrade = 0x04 | 0x10;
    r.panelID = QStringLiteral("5");
    r.panelLot = QStringLiteral("1234");
    r.panelIndex = 17;
    r.discType = QStringLiteral("M00001-7-V1-V2-05-1234-17");
    r.testDB = items;
    return r;
}

} // namespace

class tst_Hl7Msg : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Saved here and put back in cleanup, so forcing English does not leak into later tests.
        m_language = GlobalVariable::slanguage;
        GlobalVariable::slanguage = GlobalVariable::English;
        // Cleared so that no worklist order left by another test is present while messages are
        // built.
        GlobalVariable::spatientget = PatientGet();
    }
    void cleanup()
    {
        GlobalVariable::slanguage = m_language;
        GlobalVariable::spatientget = PatientGet();
    }

    void valueTexts_data()
    {
        QTest::addColumn<QVector<TestDB>>("items");
        QTest::addColumn<QStringList>("texts");
        // A value exactly at the high limit prints as ">=limit" and one at the low limit as
        // "<=limit". A value that falls under the floor prints as "---".
        QTest::newRow("at the high limit")
                << QVector<TestDB> {item("ALT", 1000, 5, 1000)} << QStringList {">=1000"};
        QTest::newRow("at the low limit")
                << QVector<TestDB> {item("ALT", 5, 5, 1000)} << QStringList {"<=5"};
        QTest::newRow("below the floor")
                << QVector<TestDB> {item("ALT", -7, 5, 1000)} << QStringList {"---"};
        // For CK-MB, 1.5 lies under the low limit 5 yet prints as measured, unlike ALT. Only the
        // implausible negative value becomes "---".
        QTest::newRow("CK-MB keeps its value")
                << QVector<TestDB> {item("CK-MB", 1.5, 5, 300)} << QStringList {"1.5"};
        QTest::newRow("CK-MB implausible")
                << QVector<TestDB> {item("CK-MB", -7, 5, 300)} << QStringList {"---"};
        // For TBIL in mg/dL, -0.1 still reads as under the floor 0.1 while -0.2 is rejected. In
        // umol/L even -1.5 reads as under the floor 2, so the cut-off below the floor depends on
        // the unit.
        QTest::newRow("TBIL mg/dL above its floor")
                << QVector<TestDB> {item("TBIL", -0.1, 0.1, 30, "mg/dL")} << QStringList {"<=0.1"};
        QTest::newRow("TBIL mg/dL below its floor")
                << QVector<TestDB> {item("TBIL", -0.2, 0.1, 30, "mg/dL")} << QStringList {"---"};
        QTest::newRow("TBIL umol/L above its floor")
                << QVector<TestDB> {item("TBIL", -1.5, 2, 500, "umol/L")} << QStringList {"<=2"};
        // A/G prints as a ratio to 1, so 1.4 gives "1.4/1". At 0 the low-limit rule wins instead
        // and gives "<=0".
        QTest::newRow("A/G ratio")
                << QVector<TestDB> {item("A/G", 1.4, 0.1, 5, "")} << QStringList {"1.4/1"};
        QTest::newRow("A/G of 0 gets no ratio")
                << QVector<TestDB> {item("A/G", 0, 0, 5, "")} << QStringList {"<=0"};
        // LDL-C depends on the TG that comes before it in the same list. With TG 5 it becomes
        // "---", while with TG 2 it prints "2.50". Values in mmol/L keep two decimals.
        QTest::newRow("LDL-C after TG 5") << QVector<TestDB> {item("TG", 5, 0.1, 11.3, "mmol/L"),
                                                              item("LDL-C", 2.5, 0.1, 10, "mmol/L")}
                                          << QStringList {"5.00", "---"};
        QTest::newRow("LDL-C after TG 2") << QVector<TestDB> {item("TG", 2, 0.1, 11.3, "mmol/L"),
                                                              item("LDL-C", 2.5, 0.1, 10, "mmol/L")}
                                          << QStringList {"2.00", "2.50"};
        QTest::newRow("LDL-C after an out-of-range TG")
                << QVector<TestDB> {item("TG", 20, 0.1, 11.3, "mmol/L"),
                                    item("LDL-C", 2.5, 0.1, 10, "mmol/L")}
                << QStringList {">=11.3", "---"};
        // Measured, not derived: nothing it could lack.
        QTest::newRow("LDL-C without a TG")
                << QVector<TestDB> {item("LDL-C", 2.5, 0.1, 10, "mmol/L")} << QStringList {"2.50"};
        // In mg/dL the TG text has no decimals, so 400.02 prints as "400". At that level LDL-C is
        // voided as well.
        QTest::newRow("LDL-C after TG 400 mg/dL")
                << QVector<TestDB> {item("TG", 400.02, 10, 1000, "mg/dL"),
                                    item("LDL-C", 97, 4, 387, "mg/dL")}
                << QStringList {"400", "---"};
    }
    // valueTexts takes the whole list rather than one item, because one item's text can depend on
    // another item's value.
    void valueTexts()
    {
        QFETCH(QVector<TestDB>, items);
        QFETCH(QStringList, texts);
        QCOMPARE(HL7msg::valueTexts(items), texts);
    }

    void birthDates_data()
    {
        QTest::addColumn<int>("age");
        QTest::addColumn<QString>("birth");
        // The age is in days, counted back from the reference date passed in, and the precision of
        // the text varies with it. 730 days gives a year only, 60 days a year and month, and 45
        // days the full date. 0 days gives only the year, and a negative age gives an empty text.
        QTest::newRow("730 days: two years") << 730 << "2024";
        QTest::newRow("60 days: two months") << 60 << "202601";
        QTest::newRow("45 days: the day") << 45 << "20260129";
        QTest::newRow("0 days: this year") << 0 << "2026";
        QTest::newRow("unknown") << -1 << "";
    }
    void birthDates()
    {
        QFETCH(int, age);
        QFETCH(QString, birth);
        // The reference date is passed in rather than read from the clock, so the expected texts
        // stay fixed.
        QCOMPARE(HL7msg::birthDate(age, QDate(2026, 3, 15)), birth);
    }

    void sampleQualityWords_data()
    {
        QTest::addColumn<int>("errcode");
        QTest::addColumn<int>("grade");
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QString>("words");
        // The error code chooses which of icterus, hemolysis and lipemia are named, and the grade
        // adds a degree after the first two. Lipemia gets no degree in any row. Chinese words for
        // a single fault are joined without spaces, while several faults are separated by spaces.
        // An error code carrying none of the faults used in the other rows yields an empty text
        // even with a non-zero grade.
        QTest::newRow("icterus and hemolysis, English")
                << 3 << (0x04 | 0x10) << false << "icterus 3+ hemolysis 2+";
        QTest::newRow("hemolysis, Chinese") << 2 << 0x08 << true << "溶血1+";
        QTest::newRow("all three, Chinese") << 7 << (0x01 | 0x20) << true << "黄疸 1+ 溶血 3+ 脂血";
        QTest::newRow("lipemia, English") << 4 << 0 << false << "lipemia";
        QTest::newRow("hemolysis and lipemia without grade, English")
                << 6 << 0 << false << "hemolysis lipemia";
        QTest::newRow("no sample fault") << 0x8000000 << 0x3f << true << "";
    }
    void sampleQualityWords()
    {
        QFETCH(int, errcode);
        QFETCH(int, grade);
        QFETCH(bool, chinese);
        QFETCH(QString, words);
        QCOMPARE(HL7msg::sampleQuality(errcode, grade, chinese), words);
    }

    // Every kind of message, read back by an independent HL7 reader.
    void messagesReadByAnIndependentPeer()
    {
        // The settings are reloaded from the fresh TempRoot before the device ID is set, so that
        // ID is what appears in MSH-13.
        TempRoot root;
        DeviceSettingIni::Instance()->reloadIni();
        DeviceSettingIni::Instance()->setDeviceID(QStringLiteral("K7SIM00001"));
        HL7msg *b = HL7msg::Instance();

        // Nineteen items check that OBX set IDs keep counting past single digits. Their values, 10
        // to 28, lie inside the default reference range 0-40.
        QVector<TestDB> nineteen;
        for (int i = 0; i < 19; ++i)
            nineteen << item(QStringLiteral("X%1").arg(i), 10 + i, 1, 100);
        // Three QC rows, of which only the first carries a dash-separated disc code. The group
        // message's OBR-45 to OBR-47 hold that code's last three parts: "06", "L7" and "3".
        QVector<QualityControlResult> qc(3);
        for (int i = 0; i < 3; ++i) {
            qc[i].name = QStringLiteral("Q%1").arg(i);
            qc[i].lot = QStringLiteral("L7");
            qc[i].analyzeType = QStringLiteral("3");
            qc[i].result = 1.5 + i;
            qc[i].unit = QStringLiteral("mmol/L");
            qc[i].analyzeDate = QDate(2026, 3, 14);
            qc[i].analyzeTime = QTime(8, 9, 10);
            qc[i].discType = i == 0 ? QStringLiteral("M00001-7-V1-V2-06-L7-3")
                                    : QStringLiteral("other-disc");
        }
        // A name holding a carriage return and both frame bytes. The raw message must be free of
        // these bytes, yet the peer must read the same name back from PID-5.
        AnalyzeResult withCr = record({});
        withCr.patientName = QStringLiteral("a\rb\x0b"
                                            "c\x1c");
        // The indices used below follow this order: 0 is the record without items, 1 has one item,
        // 2 has nineteen, 3 is the QC group, 4 the accepted ack, 5 the refused ack and 6 the
        // control-character name.
        const QList<QByteArray> bare {
                b->packmessage(record({})),
                b->packmessage(record({item("ALT", 1000, 5, 1000, "U/L", 9, 50)})),
                b->packmessage(record(nineteen)),
                b->packqcmessage(qc),
                b->ackmessage(true, QStringLiteral("CTL9")),
                b->ackmessage(false),
                b->packmessage(withCr)};
        // Messages arrive bare: each ends in a segment terminator and carries none of the frame
        // bytes that Hl7Peer::parse adds around it.
        for (const QByteArray &m : bare) {
            QVERIFY(m.endsWith('\r'));
            QVERIFY(!m.contains('\x0b') && !m.contains('\x1c'));
        }
        QCOMPARE(bare.at(6).count('\r'), 3); // MSH, PID, OBR: no stray segment ends

        QString error;
        // When the Python process exits non-zero, its stderr becomes the failure text. A count
        // mismatch also catches a message that the reader split or merged.
        const QJsonArray msgs = Hl7Peer::parse(bare, &error);
        QVERIFY2(msgs.size() == bare.size(), qPrintable(error));
        using Hl7Peer::field;

        const QJsonArray empty = msgs.at(0).toArray();
        // A record without items yields no OBX segment at all.
        QCOMPARE(Hl7Peer::segmentIds(empty), QStringList({"MSH", "PID", "OBR"}));
        QCOMPARE(field(empty, "MSH", 9), QStringLiteral("ORU^R01"));
        QCOMPARE(field(empty, "MSH", 13), QStringLiteral("K7SIM00001"));
        QCOMPARE(field(empty, "MSH", 18), QStringLiteral("ISO IR58")); // OBR-48 is Chinese
        QCOMPARE(field(empty, "PID", 3), QStringLiteral("P-001"));
        // The name is read back with | and ^ intact, so the builder must escape delimiters inside
        // field values.
        QCOMPARE(field(empty, "PID", 5), QStringLiteral("Zhang|San^Jr"));
        // An age of 730 days gives the year-only text, matching the birthDates table.
        QCOMPARE(field(empty, "PID", 7), QStringLiteral("2024"));
        QCOMPARE(field(empty, "PID", 8), QStringLiteral("F"));
        QCOMPARE(field(empty, "PID", 18), QStringLiteral("outpatient"));
        QCOMPARE(field(empty, "PID", 21), QStringLiteral("110101199001011234"));
        QCOMPARE(field(empty, "OBR", 7), QStringLiteral("20260315102030"));
        QCOMPARE(field(empty, "OBR", 15), QStringLiteral("serum"));
        QCOMPARE(field(empty, "OBR", 17), QStringLiteral("ICU"));
        // These are the same words as the errcode 3 row of sampleQualityWords, in English because
        // init set the language.
        QCOMPARE(field(empty, "OBR", 18), QStringLiteral("icterus 3+ hemolysis 2+"));
        QCOMPARE(field(empty, "OBR", 44), QStringLiteral("M00001-7-V1-V2-05-1234-17"));
        QCOMPARE(field(empty, "OBR", 45), QStringLiteral("5"));
        QCOMPARE(field(empty, "OBR", 46), QStringLiteral("1234"));
        QCOMPARE(field(empty, "OBR", 47), QStringLiteral("17"));
        QCOMPARE(field(empty, "OBR", 48), QStringLiteral("样本极度异常"));

        const QJsonArray one = msgs.at(1).toArray();
        // OBX-5 and OBX-13 both show the limit text, and OBX-18 and OBX-19 show the measuring
        // limits. OBX-8 reads H for a value of 1000 against the reference range 9-50.
        QCOMPARE(field(one, "OBX", 1), QStringLiteral("1"));
        QCOMPARE(field(one, "OBX", 4), QStringLiteral("ALT"));
        QCOMPARE(field(one, "OBX", 5), QStringLiteral(">=1000"));
        QCOMPARE(field(one, "OBX", 7), QStringLiteral("9-50"));
        QCOMPARE(field(one, "OBX", 8), QStringLiteral("H"));
        QCOMPARE(field(one, "OBX", 13), QStringLiteral(">=1000"));
        QCOMPARE(field(one, "OBX", 14), QStringLiteral("20260315102030"));
        QCOMPARE(field(one, "OBX", 18), QStringLiteral("5"));
        QCOMPARE(field(one, "OBX", 19), QStringLiteral("1000"));

        const QJsonArray many = msgs.at(2).toArray();
        QCOMPARE(Hl7Peer::segmentIds(many).count("OBX"), 19);
        for (int i = 0; i < 19; ++i) {
            QCOMPARE(field(many, "OBX", 1, i), QString::number(i + 1));
            // Every value lies inside the reference range 0-40, so every flag is N.
            QCOMPARE(field(many, "OBX", 8, i), QStringLiteral("N"));
        }

        const QJsonArray group = msgs.at(3).toArray();
        // MSH-16 reads 2 on a QC message. The link tests tell QC runs apart by the same field.
        QCOMPARE(field(group, "MSH", 16), QStringLiteral("2"));
        QCOMPARE(field(group, "OBR", 44), QStringLiteral("M00001-7-V1-V2-06-L7-3"));
        QCOMPARE(field(group, "OBR", 45), QStringLiteral("06"));
        QCOMPARE(field(group, "OBR", 46), QStringLiteral("L7"));
        QCOMPARE(field(group, "OBR", 47), QStringLiteral("3"));
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(field(group, "OBX", 1, i), QString::number(i + 1));
            // QC results are printed in their shortest form, such as 1.5, 2.5 and 3.5, not padded
            // to fixed decimals.
            QCOMPARE(field(group, "OBX", 5, i), QString::number(1.5 + i));
            QCOMPARE(field(group, "OBX", 9, i), QStringLiteral("3"));
            QCOMPARE(field(group, "OBX", 10, i), QStringLiteral("L7"));
            QCOMPARE(field(group, "OBX", 14, i), QStringLiteral("20260314080910"));
        }

        const QJsonArray accepted = msgs.at(4).toArray();
        // A positive acknowledgement carries an ERR segment too. Its MSA-2 echoes the control ID
        // given to ackmessage, and its MSH-18 says ASCII, unlike result messages.
        QCOMPARE(Hl7Peer::segmentIds(accepted), QStringList({"MSH", "MSA", "ERR"}));
        QCOMPARE(field(accepted, "MSH", 9), QStringLiteral("ACK^Q03"));
        QCOMPARE(field(accepted, "MSH", 18), QStringLiteral("ASCII"));
        QCOMPARE(field(accepted, "MSA", 1), QStringLiteral("AA"));
        QCOMPARE(field(accepted, "MSA", 2), QStringLiteral("CTL9"));
        const QJsonArray refused = msgs.at(5).toArray();
        // The refusal has no ERR segment, and its MSA-6 is checked against the fixed value 100.
        QCOMPARE(Hl7Peer::segmentIds(refused), QStringList({"MSH", "MSA"}));
        QCOMPARE(field(refused, "MSA", 1), QStringLiteral("AE"));
        QCOMPARE(field(refused, "MSA", 6), QStringLiteral("100"));

        QCOMPARE(field(msgs.at(6).toArray(), "PID", 5), withCr.patientName);

        // Every message, acknowledgements included, must get its own MSH-10 control ID even though
        // all were built in quick succession.
        QSet<QString> ids;
        for (const QJsonValue &m : msgs)
            ids << field(m.toArray(), "MSH", 10);
        QCOMPARE(ids.size(), msgs.size());
    }

    // The order picked now stands in only for the check it was made for.
    void worklistOrderOnlyForItsOwnCheck()
    {
        TempRoot root;
        PatientGet order;
        order.birthday = QStringLiteral("19800101");
        order.ward = QStringLiteral("VIP");
        order.dsp26 = QStringLiteral("urine");
        GlobalVariable::spatientget = order;
        // A raw split used only in this test. Because the segment ID sits at index 0, index n is
        // field n of any segment other than MSH.
        const auto fields = [](const QByteArray &m, const char *id) {
            for (const QByteArray &s : m.split('\r')) {
                if (s.startsWith(id))
                    return s.split('|');
            }
            return QList<QByteArray>();
        };
        // Even with an order set globally, packmessage without an order argument takes the birth
        // text, patient type and sample from the record alone.
        const QByteArray resent = HL7msg::Instance()->packmessage(record({}));
        QCOMPARE(fields(resent, "PID").value(7), QByteArray("2024"));
        QCOMPARE(fields(resent, "PID").value(18), QByteArray("outpatient"));
        QCOMPARE(fields(resent, "OBR").value(15), QByteArray("serum"));
        // When the order is passed, its birthday, ward and dsp26 replace PID-7, PID-18 and OBR-15.
        const QByteArray own = HL7msg::Instance()->packmessage(record({}), order);
        QCOMPARE(fields(own, "PID").value(7), QByteArray("19800101"));
        QCOMPARE(fields(own, "PID").value(18), QByteArray("VIP"));
        QCOMPARE(fields(own, "OBR").value(15), QByteArray("urine"));
    }

private:
    // Holds the language saved by init until cleanup restores it.
    int m_language = 1;
};

VK7_TEST(tst_Hl7Msg)
#include "tst_hl7msg.moc"
