/*
 * Pushes fixture results through CheckResultLogic and then through each consumer in turn, checking
 * that the same value, text and flag come out everywhere. Helpers pull one item's row out of each
 * format: the words of a text line, the words sharing a PDF row, the fields of an HL7 OBX segment,
 * and the array stored under the item in the cloud JSON. ResultEnv supplies the unit system,
 * reference ranges, patient and configuration. Two tests set the global language to English, and
 * init and cleanup restore the previous one. The last test seeds critical-value limits in the
 * database and checks that none of these values triggers them.
 */
#include "pdfreader.h"
#include "printfixture.h"
#include "resultenv.h"
#include "resultfixture.h"
#include "testmain.h"

#include "data/bulkrecordreader.h"
#include "data/globalvariable.h"
#include "data/sqliteinterface.h"
#include "links/hl7msg.h"
#include "ui/records/reportdelegate.h"
#include "ui/records/reporttablewidget.h"
#include "ui/records/reporttexts.h"
#include "ui/result/checkresultlogic.h"
#include "ui/result/qcresulttable.h"
#include "ui/result/resultline.h"
#include "ui/result/resultpages.h"
#include "ui/result/thermalprintout.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// A missing result (the calculation's -100000) and an implausible value (a
// CK-MB at or below 1.0, an ALT below -5) on every road a result takes: the
// result line that the screen and the receipt read, the A4 page, the stored
// record and the records view, the HL7 message that the LIS, the PC and the
// phone links frame, the cloud body, the QC screens and printouts; and the
// rules that read values.

using namespace ResultFixture;

namespace {

// One timestamp serves as the critical rows' create and modify time and as the logic's check time.
const QString kCheckAt = QStringLiteral("2026-12-12T09:30:00");

// The words of the line of a page or printout that holds the item's name.
QStringList wordsOf(const QStringList &lines, const QString &name)
{
    // Returns the words of the first matching line, or a one-element "no line for" list, so a
    // failed comparison names the item.
    for (const QString &line : lines) {
        const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (!words.isEmpty() && words.first() == name)
            return words;
    }
    return {QStringLiteral("no line for ") + name};
}

QStringList pdfWordsOf(const PdfReader &pdf, const QString &name)
{
    // Rebuilds the row from positioned words: any word on the same page within 2 units of the
    // name's y counts, and sorting by x restores reading order.
    const PdfReader::Word at = pdf.find(name);
    QList<PdfReader::Word> row;
    for (const PdfReader::Word &w : pdf.words) {
        if (w.page == at.page && qAbs(w.y - at.y) < 2)
            row << w;
    }
    std::sort(row.begin(), row.end(),
              [](const PdfReader::Word &a, const PdfReader::Word &b) { return a.x < b.x; });
    QStringList out;
    for (const PdfReader::Word &w : row)
        out << w.text;
    return out;
}

// OBX-5 and OBX-8 of the item's OBX segment.
QStringList obxOf(const QByteArray &message, const QString &name)
{
    // Segments are separated by carriage returns, and the segment id sits at index 0, so index n
    // is OBX-n. The item is matched on field 4 and fields 5, 8 and 13 are returned; value() gives
    // an empty string for a short segment.
    for (const QByteArray &segment : message.split('\r')) {
        const QStringList f = QString::fromUtf8(segment).split(QLatin1Char('|'));
        if (f.value(0) == QLatin1String("OBX") && f.value(4) == name)
            return {f.value(5), f.value(8), f.value(13)};
    }
    return {QStringLiteral("no OBX for ") + name};
}

QJsonArray cloudItem(const QByteArray &body, const QString &name)
{
    // The testresults object is keyed by item name; the tests read element 1 of each array as the
    // stored value.
    return QJsonDocument::fromJson(body).object().value("testresults").toObject().value(name).toArray();
}

} // namespace

class tst_UnreportedValues : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_language = GlobalVariable::slanguage; }
    void cleanup() { GlobalVariable::slanguage = m_language; }

    void everyRoad_data()
    {
        QTest::addColumn<QString>("item"); // name:C:rangeLow:rangeHigh
        QTest::addColumn<bool>("poorFit");
        QTest::addColumn<int>("unitType");
        QTest::addColumn<double>("refLow");
        QTest::addColumn<double>("refHigh");
        QTest::addColumn<double>("stored"); // record, database and cloud
        QTest::addColumn<QString>("shown"); // screen, receipt, page, records
        QTest::addColumn<QString>("flag"); // the same; "" for a blank flag
        QTest::addColumn<QString>("lisFlag"); // OBX-8
        // -100000 means no result: it shows as "---" with no flag and an empty OBX-8, while the
        // record and the cloud keep -100000.
        QTest::newRow("no result with the poor-fit flag")
                << "GGT:-100000:0:4500" << true << 1 << 10.0 << 60.0 << -100000.0 << "---" << ""
                << "";
        QTest::newRow("no result, conventional units")
                << "TBIL:-100000:0:500" << false << 0 << 0.1 << 1.2 << -100000.0 << "---" << ""
                << "";
        QTest::newRow("no result of CK-MB, which has no display floor")
                << "CK-MB:-100000:0:200" << false << 1 << 0.0 << 24.0 << -100000.0 << "---" << ""
                << "";
        // Implausible values also show "---", but with "?", LIS flag "A" and an Implausible
        // summary entry.
        QTest::newRow("ALT -6: implausible") << "ALT:-6:0:1000" << false << 1 << 9.0 << 50.0
                                             << -6.0 << "---" << "?" << "A";
        QTest::newRow("CK-MB 0.5: implausible") << "CK-MB:0.5:0:200" << false << 1 << 0.0 << 24.0
                                                << 0.5 << "---" << "?" << "A";
        // 1.1 is above the CK-MB floor of 1.0, so it is an ordinary value flagged "N".
        QTest::newRow("CK-MB 1.1: a value") << "CK-MB:1.1:0:200" << false << 1 << 0.0 << 24.0
                                            << 1.1 << "1.1" << "" << "N";
        // A poor fit above the linear limit is stored as 2000 and shown as "≥2000". With a
        // reference of 5000-12000 it gets no low flag, although 2000 is below 5000.
        QTest::newRow("above the linear limit, reference above it: no low flag")
                << "CHE:3000:0:20000" << true << 1 << 5000.0 << 12000.0 << 2000.0 << "≥2000" << ""
                << "";
        // GGT's reference ends at 60, so the stored 2000 gets ↑ on screen and H in OBX-8.
        QTest::newRow("above the linear limit, reference below it: high")
                << "GGT:300:0:5000" << true << 1 << 10.0 << 60.0 << 2000.0 << "≥2000" << "↑"
                << "H";
    }
    void everyRoad()
    {
        QFETCH(QString, item);
        QFETCH(bool, poorFit);
        QFETCH(int, unitType);
        QFETCH(double, refLow);
        QFETCH(double, refHigh);
        QFETCH(double, stored);
        QFETCH(QString, shown);
        QFETCH(QString, flag);
        QFETCH(QString, lisFlag);
        // The name is the part before the first colon, e.g. "CK-MB" from "CK-MB:0.5:0:200".
        const QString name = item.section(':', 0, 0);
        ResultEnv env(unitType);
        env.setReference(name, refLow, refHigh);
        GlobalVariable::slanguage = GlobalVariable::English;

        QMap<QString, TestRes> results = run(item);
        results[name].rangeFlag = poorFit ? 1 : 0;
        CheckResultLogic logic(project(item), results, env.patient, unitType, 0, env.cfg);
        logic.setLanguage(GlobalVariable::English);
        logic.setSampleType(0);
        logic.appendCompulationalItem();
        QCOMPARE(logic.resultList().size(), 1);
        QCOMPARE(logic.resultList().first().value, stored);
        const bool implausible = flag == QLatin1String("?");
        // The Implausible summary entry begins with "name@" for exactly the rows flagged "?".
        QCOMPARE(logic.summaryEntries().value("Implausible").toString().startsWith(name + "@"),
                 implausible);

        ResultPrintContext ctx = PrintFixture::patientCheck(GlobalVariable::English);
        ctx.unitType = unitType;
        ctx.printModel = 1;
        logic.applyTo(ctx.record);
        int reminder = 0;
        getTestStr(ctx, "150", reminder, 0);
        // Expected words: the name, the shown value, the flag only when it isn't blank, then the
        // reference range as two limitText values joined by a dash; the ALT -6 row gives ALT, ---,
        // ? and the range.
        const QStringList expected = QStringList {name, shown}
                + (flag.isEmpty() ? QStringList() : QStringList {flag})
                + QStringList {ResultLine::limitText(refLow) + "-" + ResultLine::limitText(refHigh)};

        // The result screen's table and the receipt read the result line.
        const QStringList field
                = ResultLine::Fields(ctx.resultLine).at(11).split(QLatin1Char('#'));
        // Field 11 of the result line holds the item split on '#': element 1 is the shown value
        // and element 2 the flag, padded with spaces, hence the trim.
        QCOMPARE(field.value(1), shown);
        QCOMPARE(field.value(2).trimmed(), flag);
        QStringList head, items, foot;
        appendPrintResult(ctx, head, items, foot);
        // English printouts put the item rows in head, and only the leading words of the row are
        // compared.
        QCOMPARE(wordsOf(head, name).mid(0, expected.size()), expected);

        // The A4 page.
        SaveReport(ctx);
        QCOMPARE(pdfWordsOf(PdfReader("report.pdf"), name).mid(0, expected.size()), expected);

        // Stored, read back, and shown by the records.
        QVERIFY(SqliteInterface::Instance()->insertChkResultData(&ctx.record, 1));
        // BulkRecordReader sorts stored rows into checks, QC runs and failed runs; exactly one
        // check must come back, holding the stored value.
        QVector<AnalyzeResult> checks, qcRuns, failed;
        BulkRecordReader::GetAll(checks, qcRuns, failed);
        QCOMPARE(checks.size(), 1);
        QCOMPARE(checks.first().testDB.value(0).value, stored);
        ReportTexts::ItemState state;
        // The records view rebuilds the line from the stored record, and it must agree with the
        // live screen.
        const QStringList record = ResultLine::Fields(ReportTexts::reportString(
                                                              checks.first(), 2, 1, state))
                                           .at(11)
                                           .split(QLatin1Char('#'));
        QCOMPARE(record.value(1), shown);
        QCOMPARE(record.value(2).trimmed(), flag);
        const QStringList fault = ResultLine::Fields(ReportTexts::faultReportString(
                                                             checks.first(), 2, 1, state))
                                          .at(4)
                                          .split(QLatin1Char('#'));
        // Field 4 of the fault view is checked only for rows shown as "---".
        if (shown == QLatin1String("---"))
            QCOMPARE(fault.value(1), shown);

        // The message every result link frames: LIS, PC cable, Bluetooth.
        const QString lisValue = QString(shown).replace("≥", ">=");
        // HL7 text has no ≥, so "≥2000" goes out as ">=2000". The value appears in OBX-5 and again
        // in OBX-13, with the flag in OBX-8.
        QCOMPARE(obxOf(HL7msg::Instance()->packmessage(checks.first()), name),
                 QStringList({lisValue, lisFlag, lisValue}));

        // The cloud: the value as the record holds it.
        const QJsonArray cloud = cloudItem(checks.first().packChkResult(), name);
        // The cloud body keeps the raw number, -100000 or 2000, not the shown text.
        QCOMPARE(cloud.at(1).toDouble(), stored);
    }

    void qcRoads_data()
    {
        QTest::addColumn<int>("unitType");
        QTest::addColumn<QString>("items");
        // The first item carries the name under test, followed by a missing Na+ and an Na+(2) of
        // 140.
        QTest::newRow("SI") << 1 << "GGT:-100000:0:4500,Na+:-100000,Na+(2):140";
        QTest::newRow("conventional") << 0 << "TBIL:-100000:0:500,Na+:-100000,Na+(2):140";
    }
    void qcRoads()
    {
        QFETCH(int, unitType);
        QFETCH(QString, items);
        const QString name = items.section(':', 0, 0);
        ResultEnv env(unitType);
        GlobalVariable::slanguage = GlobalVariable::English;
        QMap<QString, TestRes> results = run(items);
        results[name].rangeFlag = 1;
        CheckResultLogic logic(project(items), results, env.patient, unitType, 0, env.cfg);
        logic.setAnalyzeType(GlobalVariable::QualityControl);
        ResultPrintContext ctx = PrintFixture::qcCheck(GlobalVariable::English, 0);
        ctx.unitType = unitType;
        ctx.printModel = 1;
        logic.buildQcList(ctx.record);
        const QVector<QualityControlResult> list = logic.qcList();
        // The three items give two QC results, and each must hold -100000.
        QCOMPARE(list.size(), 2);
        for (const QualityControlResult &q : list)
            QCOMPARE(q.result, -100000.0);
        // setQualityControlDB takes a non-const reference, hence the cast on the const list.
        ctx.record.setQualityControlDB(const_cast<QVector<QualityControlResult> &>(list));

        // The QC screen (result screen and records review share the table).
        ReportDelegate rule;
        QScopedPointer<ReportTableWidget> table(
                makeQcResultTable(list, GlobalVariable::English, 1, &rule, nullptr));
        QStringList cells;
        // Only the non-empty cells of table row 3 are kept, and the first two must be the name and
        // "---".
        for (int c = 0; c < table->columnCount(); ++c) {
            if (table->item(3, c) && !table->item(3, c)->text().isEmpty())
                cells << table->item(3, c)->text();
        }
        QCOMPARE(cells.mid(0, 2), QStringList({name, "---"}));

        // The QC receipt and page.
        QStringList head, itemLines, foot;
        appendPrintQC(ctx, head, itemLines, foot);
        QCOMPARE(wordsOf(head, name).mid(0, 2), QStringList({name, "---"}));
        QCOMPARE(wordsOf(head, "Na+").mid(0, 2), QStringList({"Na+", "---"}));
        SaveQC(ctx);
        QCOMPARE(pdfWordsOf(PdfReader("report.pdf"), name).mid(0, 2), QStringList({name, "---"}));

        // Stored and sent.
        QVERIFY(SqliteInterface::Instance()->createQualityControlData(&ctx.record));
        QVector<AnalyzeResult> checks, qcRuns, failed;
        BulkRecordReader::GetAll(checks, qcRuns, failed);
        QCOMPARE(qcRuns.size(), 1);
        QCOMPARE(qcRuns.first().qualityControlDB.value(0).result, -100000.0);
        // The QC message carries "---" in OBX-5 and OBX-13 and no flag in OBX-8.
        QCOMPARE(obxOf(HL7msg::Instance()->packqcmessage(list), name),
                 QStringList({"---", "", "---"}));
        QCOMPARE(cloudItem(ctx.record.packQCResult(), name).at(1).toDouble(), -100000.0);
    }

    // Neither a missing result nor an implausible value is judged against the
    // critical limits, so neither asks for a retest.
    void noCriticalValueNoRetest_data()
    {
        QTest::addColumn<QString>("items");
        QTest::newRow("ALT -6") << "ALT:-6:0:1000";
        QTest::newRow("CK-MB 0.5") << "CK-MB:0.5:0:200";
        QTest::newRow("CK-MB no result") << "CK-MB:-100000:0:200";
        QTest::newRow("K+ no result") << "K+:-100000:0:10";
    }
    void noCriticalValueNoRetest()
    {
        QFETCH(QString, items);
        ResultEnv env(1);
        CriticalValueInfo row;
        QVector<CriticalValueInfo> rows;
        // Critical limits: ALT has only an upper limit of 500, CK-MB runs from 1 to 100, and K+
        // from 2.5 to 6.5. A plain numeric check would flag CK-MB 0.5, below 1, and a missing K+,
        // -100000 below 2.5; the test requires neither to be flagged.
        for (const auto &l : {QStringList {"ALT", "", "500"}, QStringList {"CK-MB", "1", "100"},
                              QStringList {"K+", "2.5", "6.5"}}) {
            // One row object is reused, and every field it carries is overwritten on each pass.
            row.testName = l.at(0);
            row.leftValue = l.at(1);
            row.rightValue = l.at(2);
            row.createTime = row.modifyTime = QDateTime::fromString(kCheckAt, Qt::ISODate);
            rows << row;
        }
        QVERIFY(SqliteInterface::Instance()->updateCriticalValue(rows));
        // Cleared so that anything present afterwards can only come from this run.
        GlobalVariable::g_mapCriticalItems.clear();
        const QString name = items.section(':', 0, 0);
        QMap<QString, TestRes> results = run(items);
        // A poor fit on top: still no value to judge.
        results[name].rangeFlag = 1;
        CheckResultLogic logic(project(items), results, env.patient, 1, 0, env.cfg);
        logic.setLanguage(GlobalVariable::Chinese);
        logic.setAnalyzeType(GlobalVariable::PatientSample);
        logic.setSampleType(0);
        logic.setCheckTime(QDateTime::fromString(kCheckAt, Qt::ISODate));
        logic.appendCompulationalItem();
        QVERIFY(GlobalVariable::g_mapCriticalItems.isEmpty());
        // Neither the retest bit nor the critical-confirmed bit may be set, and no 0239 or
        // Critical2 summary entry may appear.
        QCOMPARE(logic.panelErrcode()
                         & (CheckResultLogic::kRetestRequested
                            | CheckResultLogic::kCriticalConfirmed),
                 0);
        QVERIFY(!logic.summaryEntries().contains("0239"));
        QVERIFY(!logic.summaryEntries().contains("Critical2"));
    }

private:
    int m_language = 0;
};

VK7_TEST(tst_UnreportedValues)
#include "tst_unreportedvalues.moc"
