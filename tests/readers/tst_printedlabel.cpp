/*
 * Builds a panel label from chosen fields, frames it with PanelLabel::frame and hands the whole
 * frame to ReaderGrammar, which must judge it a panel code. The test then reads the decoded fields
 * back from the VorikaCode singleton's snapshot and compares each one. A second test checks that
 * PanelLabel::encipher and XXTEA::xxtea_decrypt agree, and that decryption still succeeds when the
 * trailing '=' padding is stripped. The m_root member gives each test a fresh settings root.
 */
#include "data/vorikacode.h"
#include "device/readergrammar.h"
#include "panellabel.h"
#include "settings/xxtea.h"
#include "temproot.h"
#include "testmain.h"

// k7sim's label printer writes panel codes from the label format on its own;
// the reader grammar and decoder must read back exactly what it printed.
class tst_PrintedLabel : public QObject
{
    Q_OBJECT

private slots:
    void readerDecodesWhatThePrinterWrote_data()
    {
        QTest::addColumn<int>("panelId");
        QTest::addColumn<int>("serial");
        QTest::addColumn<QDate>("lotDate");
        QTest::addColumn<int>("lotNN");
        QTest::addColumn<double>("k");
        QTest::addColumn<double>("b");
        // Factors the label cannot carry exactly read back rounded: -6317.4 reads as -6320.0,
        // 0.0123 as 0.012, -0.00049 as 0.0, and 3000000.0 is clipped to 2047000.0.
        QTest::addColumn<double>("kRead"); // what 11 bits and an exponent carry
        QTest::addColumn<double>("bRead");
        QTest::addRow("liver panel, rate factor")
                << 1 << 1 << QDate(2026, 11, 13) << 2 << -6317.4 << 1.7344 << -6320.0 << 1.734;
        QTest::addRow("12-bit id, 18-bit serial, small factors")
                << 999 << 262143 << QDate(2024, 2, 29) << 63 << 0.0123 << -0.00049 << 0.012 << 0.0;
        QTest::addRow("large factor clipped to the top mantissa")
                << 20 << 77 << QDate(2025, 1, 1) << 51 << 3000000.0 << 146.31 << 2047000.0 << 146.3;
    }
    void readerDecodesWhatThePrinterWrote()
    {
        QFETCH(int, panelId);
        QFETCH(int, serial);
        QFETCH(QDate, lotDate);
        QFETCH(int, lotNN);
        QFETCH(double, k);
        QFETCH(double, b);
        QFETCH(double, kRead);
        QFETCH(double, bRead);
        PanelLabel::Fields f;
        f.panelId = panelId;
        f.serial = serial;
        f.lotDate = lotDate;
        f.lotNN = lotNN;
        f.mixSelector = 5;
        // The decoder reports this flag as diluentFlag 1, and mixSelector 5 reads back unchanged.
        f.diluent = true;
        // The last record's wavelength pair (8, 9) is the largest digit a code carries.
        f.records = {
                {1, 8, 29, 0, 1, k, b}, {0, 2, 26, 4, 8, 146.31, 12.523}, {0, 28, 3, 8, 9, 1, 0}};

        QByteArray buffer;
        // Starts from an empty accumulation buffer and passes the whole frame in one call, so a
        // single judgement must return PanelCode.
        const ReaderGrammar::Verdict v = ReaderGrammar::judgeAccumulated(
                buffer, PanelLabel::frame(f), false, ReaderGrammar::IdRule::None);
        QCOMPARE(int(v.outcome), int(ReaderGrammar::Outcome::PanelCode));
        // The verdict itself carries no fields; the decoded values are read from the decoder
        // singleton's state after the judgement.
        const PanelCodeFields got = VorikaCode::Instance()->snapshot();
        QCOMPARE(got.panelId, panelId);
        QCOMPARE(got.panelSerial, serial);
        QCOMPARE(got.lotDate, lotDate.toString("yyMMdd"));
        // The lot number is the date's yyMM times 100 plus lotNN: for 2026-11-13 with lotNN 2 this
        // gives 2611 * 100 + 2 = 261102.
        QCOMPARE(got.lotNumber, lotDate.toString("yyMM").toInt() * 100 + lotNN);
        QCOMPARE(got.mixSelector, 5);
        QCOMPARE(got.diluentFlag, 1);
        QCOMPARE(got.minSoftVersion, 0);
        QVERIFY(got.markText.isEmpty());
        QCOMPARE(got.corrections.size(), 3);
        const CorrectInfo &r = got.corrections.at(0);
        QCOMPARE(r.method, 1);
        QCOMPARE(r.hole, 8);
        QCOMPARE(r.contHole, 29);
        QCOMPARE(r.wl1, 0);
        QCOMPARE(r.wl2, 1);
        QVERIFY2(qAbs(r.k - kRead) < 1e-9, qPrintable(QString::number(r.k)));
        QVERIFY2(qAbs(r.b - bRead) < 1e-9, qPrintable(QString::number(r.b)));
        // Compares exactly rather than within a tolerance: PanelLabel::carried must produce the
        // same rounded value that the decoder reads.
        QCOMPARE(PanelLabel::carried(k), r.k);
        QCOMPARE(got.corrections.at(1).contHole, 26);
        QCOMPARE(got.corrections.at(1).k, PanelLabel::carried(146.31));
        QCOMPARE(got.corrections.at(2).hole, 28);
        QCOMPARE(got.corrections.at(2).wl1, 8);
        QCOMPARE(got.corrections.at(2).wl2, 9);
    }

    // The cipher's own example: "abc" with or without the padding.
    void encipheredTextReadsBack()
    {
        const QByteArray key = PanelLabel::defaultKey();
        QByteArray text = PanelLabel::encipher("abc", key);
        QCOMPARE(XXTEA::xxtea_decrypt(QString::fromLatin1(text), QString::fromLatin1(key)),
                 QString("abc"));
        // Removes every trailing '=' so that the next decryption sees the unpadded text.
        while (text.endsWith('='))
            text.chop(1);
        QCOMPARE(XXTEA::xxtea_decrypt(QString::fromLatin1(text), QString::fromLatin1(key)),
                 QString("abc"));
        // A wrong key does not raise an error; decryption returns the marker string "false_false"
        // instead.
        QCOMPARE(XXTEA::xxtea_decrypt(QString::fromLatin1(text), "another key"),
                 QString("false_false"));
    }

private:
    TempRoot m_root; // the settings that hold the panel-code key
};

VK7_TEST(tst_PrintedLabel)
#include "tst_printedlabel.moc"
