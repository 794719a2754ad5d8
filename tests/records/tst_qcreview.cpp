/*
 * Tests the quality-control records screens (the type picker, the lot picker, the date form and
 * the result report) and how stored QC runs are grouped and uploaded. Runs go into the database
 * through storeRun, mostly under a TempRoot made by the test. They are read back through qcGroups
 * or the dialogs, using a DbCondition window on analyzeDate. Uploads are observed in two ways:
 * QcLinks records each group's size per link, and simulated PC, phone and module peers run in
 * their own threads. Printing is captured from the thermal capture and from the page path, read
 * back as report.pdf. Dialogs are painted with grab() before visibility checks, and pictures are
 * saved for each language.
 */
#include "btmodulemodel.h"
#include "dbfixture.h"
#include "instrumentrig.h"
#include "languagescope.h"
#include "linkpeer.h"
#include "pcpeermodel.h"
#include "pdfreader.h"
#include "phonemodel.h"
#include "screenshot.h"
#include "simusbprinter.h"
#include "temproot.h"
#include "testmain.h"
#include "thermalcapture.h"

#include "data/globalvariable.h"
#include "data/sqliteinterface.h"
#include "links/bluetooth.h"
#include "links/bluetoothadapter.h"
#include "links/bluetoothconnect.h"
#include "platform/clock.h"
#include "platform/commandrunner.h"
#include "settings/devicesettingini.h"
#include "ui/records/qcgroups.h"
#include "ui/records/qcresultdialog.h"
#include "ui/records/qcselectdialogs.h"
#include "ui/records/uploadselectdialog.h"
#include "widgets/tvxpushbutton.h"

#include <QStackedWidget>
#include <QTableWidget>

#include <tuple>

namespace {

// Stores one QC run of type 3, lot lot, at the given date and time.
void storeRun(const QString &lot, const QDateTime &at, const QStringList &items,
              const QString &type = QStringLiteral("3"))
{
    // A failing QVERIFY here only returns from storeRun; the failure is recorded and the calling
    // test goes on.
    AnalyzeResult r = DbFixture::qcRun(lot, at, items, type);
    QVERIFY(SqliteInterface::Instance()->createQualityControlData(&r));
}

// Records, for each link, the size of every group it is asked to send, in call order, and always
// reports success. Tests can then compare the order and sizes across the cable, phone and module
// links.
class QcLinks : public UploadLinks
{
public:
    bool sendQCCable(const QVector<QualityControlResult> &g) override
    {
        cable << g.size();
        return true;
    }
    bool sendQCPhone(const QVector<QualityControlResult> &g) override
    {
        phone << g.size();
        return true;
    }
    bool sendQCModule(const QVector<QualityControlResult> &g) override
    {
        module << g.size();
        return true;
    }
    QList<int> cable, phone, module;
};

// Lot names are zero-padded to two digits: lots(3) gives LOT00, LOT01 and LOT02, so index 9 is
// LOT09.
QStringList lots(int n)
{
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << QStringLiteral("LOT%1").arg(i, 2, 10, QLatin1Char('0'));
    return out;
}

// The texts of the report's table cells.
QString tableText(QWidget &w)
{
    // Joins the text of every existing cell of every table with '|'. Cells without an item are
    // skipped, so the result suits contains checks only.
    QStringList cells;
    for (QTableWidget *t : w.findChildren<QTableWidget *>())
        for (int r = 0; r < t->rowCount(); ++r)
            for (int c = 0; c < t->columnCount(); ++c)
                if (t->item(r, c))
                    cells << t->item(r, c)->text();
    return cells.join(QLatin1Char('|'));
}

DbCondition window(const QDate &from, const QDate &to)
{
    return DbCondition().window("analyzeDate", from, to);
}

// Every run is stored relative to this day, and each window spans it plus one or two days.
const QDate kDay(2026, 3, 2);

} // namespace

class tst_QCReview : public QObject
{
    Q_OBJECT

private slots:
    void typePages_data()
    {
        // Five types fit on one page, so a sixth starts a second page; with no types a single
        // empty page remains.
        QTest::addColumn<int>("types");
        QTest::addColumn<int>("pages");
        QTest::newRow("none") << 0 << 1;
        QTest::newRow("5") << 5 << 1;
        QTest::newRow("6") << 6 << 2;
    }
    void typePages()
    {
        QFETCH(int, types);
        TempRoot root;
        QStringList list;
        for (int i = 0; i < types; ++i)
            list << QString::number(i + 1);
        // The sixth type is given a suffixed name so the name mapping can be compared with plain
        // type 3.
        if (types == 6)
            list[5] = QStringLiteral("3_wholeblood");
        QCChkTypeSelectDialog dialog(DbCondition(), list);
        dialog.show();
        dialog.grab(); // paints: the arrows follow the page
        QTEST(dialog.pages()->count(), "pages");
        // The left arrow shows only when there is more than one page, and upload shows only when
        // there is a type to send.
        QCOMPARE(dialog.button("pushButton_left")->isVisible(), types > 5);
        QCOMPARE(dialog.button("pushButton_upload")->isVisible(), types > 0);
        if (types == 6) {
            QCOMPARE(dialog.projectnameChange("3_wholeblood"), dialog.projectnameChange("3"));
            QCOMPARE(dialog.projectnameChange("777"), QStringLiteral("777"));
            // On the first page left is disabled. After pagedown left is enabled, right is
            // disabled, and the last page holds one button, the sixth type.
            QVERIFY(!dialog.button("pushButton_left")->isEnabled());
            dialog.pagedown();
            dialog.grab();
            QVERIFY(dialog.button("pushButton_left")->isEnabled());
            QVERIFY(!dialog.button("pushButton_right")->isEnabled());
            QCOMPARE(dialog.pages()->currentWidget()->findChildren<TVXPushButton *>().size(), 1);
        }
        // Each language gets its own LanguageScope, and the dialog is built inside it so its texts
        // are in that language.
        for (int language : {1, 2}) {
            LanguageScope scope(language);
            QCChkTypeSelectDialog shown(DbCondition(), list);
            shown.show();
            grabPicture(&shown, QStringLiteral("qctypes-%1-%2").arg(types).arg(language));
        }
    }

    void lotLayouts_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<QPoint>>("secondPage");
        // The points are the button positions on page two, which follows nine lots on page one.
        // Ten lots leave one button at the middle (220, 90). Fifteen leave six, centred in two
        // rows at 45 and 135. Sixteen leave seven, filling the grid from the top with columns 220
        // apart and rows 90 apart.
        QTest::newRow("10") << 10 << QList<QPoint> {{220, 90}};
        QTest::newRow("15") << 15 << QList<QPoint> {{0, 45},  {220, 45},  {440, 45},
                                                    {0, 135}, {220, 135}, {440, 135}};
        QTest::newRow("16, plain grid")
                << 16 << QList<QPoint> {{0, 0},    {220, 0},  {440, 0}, {0, 90},
                                        {220, 90}, {440, 90}, {0, 180}};
    }
    void lotLayouts()
    {
        QFETCH(int, count);
        QFETCH(QList<QPoint>, secondPage);
        QCSelectLotDialog dialog(DbCondition(), lots(count));
        dialog.show();
        dialog.grab();
        QCOMPARE(dialog.pages()->count(), 2);
        QCOMPARE(dialog.pages()->currentIndex(), 0);
        QVERIFY(dialog.button("pushButton_right")->isVisible());
        QList<QPoint> places;
        for (TVXPushButton *b : dialog.pages()->widget(1)->findChildren<TVXPushButton *>())
            places << b->pos();
        QCOMPARE(places, secondPage);
        QString chosen;
        dialog.setNext([&](const DbCondition &, const QString &lot) { chosen = lot; });
        // The first button on page two is lot index 9, since page one holds nine, so the choice
        // handed on is LOT09.
        dialog.pages()->widget(1)->findChildren<TVXPushButton *>().first()->click();
        QCOMPARE(chosen, QStringLiteral("LOT09"));
        for (int language : {1, 2}) {
            LanguageScope scope(language);
            QCSelectLotDialog shown(DbCondition(), lots(count));
            shown.show();
            grabPicture(&shown, QStringLiteral("qclots-%1-%2").arg(count).arg(language));
        }
    }

    // Runs at the same second of two days are two runs; each goes whole to
    // every QC link once.
    void groupsByDateAndTime()
    {
        TempRoot root;
        const QTime t(9, 0, 5);
        // Same lot and time on two days give two groups, a different time gives a third, and lot
        // L2 of type 5 gives a fourth.
        storeRun("L1", QDateTime(kDay, t), {"ALT", "AST"});
        storeRun("L1", QDateTime(kDay.addDays(1), t), {"ALT", "AST"});
        storeRun("L1", QDateTime(kDay, QTime(9, 30, 10)), {"ALT"});
        storeRun("L2", QDateTime(kDay, QTime(10, 0)), {"GGT"}, "5");
        const auto groups = qcGroups(window(kDay, kDay.addDays(2)));
        QCOMPARE(groups.size(), 4);
        // The first group holds both items, ALT and AST, of its run.
        QCOMPARE(groups.at(0).size(), 2);

        QcLinks links;
        QStringList types;
        SqliteInterface::Instance()->getQCChktype(window(kDay, kDay.addDays(2)), types);
        QCChkTypeSelectDialog dialog(window(kDay, kDay.addDays(2)), types, nullptr, &links);
        QStringList boxes;
        dialog.setMessageBox([&](const QString &text, int) {
            boxes << text;
            return 1;
        });
        dialog.upload();
        // Groups go whole, one call each, and every link receives the four groups in the same
        // order with sizes 2, 2, 1 and 1.
        QCOMPARE(links.cable, (QList<int> {2, 2, 1, 1}));
        QCOMPARE(links.phone, links.cable);
        QCOMPARE(links.module, links.cable);
        // Exactly one message box is shown for the whole upload, not one per group.
        QCOMPARE(boxes, QStringList {QStringLiteral("上传完成!")});

        // The date range narrows to the type, then to its lots.
        DbCondition narrowed;
        QStringList lotList;
        dialog.setNext([&](const DbCondition &c, const QStringList &l) {
            narrowed = c;
            lotList = l;
        });
        // Clicking type 3 narrows the window to that type. Only L1 is listed, since L2 was stored
        // as type 5.
        dialog.ButtonClicked(types.indexOf("3"));
        QCOMPARE(lotList, QStringList {"L1"});
        QCResultDialog report(narrowed, "L1");
        // The report for L1 under the narrowed condition shows its three groups across both days.
        QCOMPARE(report.groups().size(), 3);
    }

    // The program's links take each group as one QC message: the PC on the
    // cable, the connected phone and the module's peer.
    void qcUploadReachesThePcAndBluetooth()
    {
        TempRoot root;
        // The device ID is written before reloadIni so the links started afterwards use it.
        QVERIFY(root.writeFile("Setting.ini", "[device]\ndeviceID=K7SIM00001\n"));
        DeviceSettingIni::Instance()->reloadIni();
        // Each peer model runs in its own thread; started is false and error explains why if it
        // could not start.
        ModelThread<PcPeerModel> pc;
        QVERIFY2(pc.started, qPrintable(pc.error));
        ModelThread<PhoneModel> phone;
        QVERIFY2(phone.started, qPrintable(phone.error));
        ModelThread<BtModuleModel> module;
        QVERIFY2(module.started, qPrintable(module.error));
        // The program's Bluetooth links, serving this test's root.
        BluetoothConnect::Instance();
        QBluetooth::getInstance()->close();
        QBluetooth::getInstance()->open();
        BlueTooth::Instance()->stopCom();
        QVERIFY(BlueTooth::Instance()->startCom());
        // The phone connects through its model thread, and the test then waits until the program
        // reports the link as connected.
        QVERIFY(phone.onModel([&phone] { return phone.model->connectToInstrument(); }));
        QTRY_VERIFY(BluetoothConnect::bConnected);
        const QTime t(9, 0, 5);
        storeRun("L1", QDateTime(kDay, t), {"ALT", "AST"});
        storeRun("L1", QDateTime(kDay.addDays(1), t), {"ALT", "AST"});
        QStringList types;
        SqliteInterface::Instance()->getQCChktype(window(kDay, kDay.addDays(2)), types);
        QCChkTypeSelectDialog dialog(window(kDay, kDay.addDays(2)), types);
        dialog.setMessageBox([](const QString &, int) { return 1; });
        dialog.upload();
        // Two stored runs give two groups, so each of the three peers must receive two messages.
        QTRY_COMPARE_WITH_TIMEOUT(pc.model->messages().size(), 2, 60000);
        QTRY_COMPARE_WITH_TIMEOUT(LinkPeer::messages(phone.model->received()).size(), 2, 60000);
        QTRY_COMPARE_WITH_TIMEOUT(LinkPeer::messages(module.model->received()).size(), 2, 60000);
        const QList<QByteArray> sent = pc.model->messages()
                + LinkPeer::messages(phone.model->received())
                + LinkPeer::messages(module.model->received());
        for (const QByteArray &m : sent) {
            // Takes the first segment (the text before the first CR), splits it on '|', and reads
            // field 15.
            QCOMPARE(m.split('\r').value(0).split('|').value(15), QByteArray("2")); // a QC run
            // Each message carries two OBX segments, one for each of the run's two items.
            QCOMPARE(m.count("\rOBX|"), 2);
        }

        // The phone leaves and the test waits for the disconnect, then stops the com link so later
        // tests start without a connection.
        phone.onModel([&phone] {
            phone.model->leave();
            return true;
        });
        QTRY_VERIFY(!BluetoothConnect::bConnected);
        BlueTooth::Instance()->stopCom();
    }

    void dateRangeCondition()
    {
        TempRoot root;
        // The instrument's day, far from the host's: the form proposes it.
        const QDate today(2031, 2, 3);
        // Only the instrument clock is moved. The run on this day is type 3, and the next day's
        // type 7 run falls outside the proposed range.
        Clock::setCurrentDateTime(QDateTime(today, QTime(10, 0)));
        storeRun("L1", QDateTime(today, QTime(8, 0)), {"ALT"});
        storeRun("L1", QDateTime(today.addDays(1), QTime(8, 0)), {"ALT"}, "7");
        for (int language : {1, 2}) {
            LanguageScope scope(language);
            QCDateTimeSelectDialog dialog;
            QStringList found;
            dialog.setNext([&](const DbCondition &, const QStringList &types) { found = types; });
            dialog.button("pushButton_Query")->click();
            QCOMPARE(found, QStringList {"3"});
            grabPicture(&dialog, QStringLiteral("qcdates-%1").arg(language));
        }
    }

    // The receipt in Chinese names and the A5 page of 16 rows in two columns.
    void printing()
    {
        TempRoot root;
        ThermalCapture thermal;
        ModelThread<SimUsbPrinter> usb(QJsonObject {{"family", "zjs"}});
        LanguageScope scope(1);
        DeviceSettingIni *s = DeviceSettingIni::Instance();
        s->reloadIni();
        s->setPrinttype(0);
        Print print;
        // printmodel 0 sends print() to the receipt printer set with setPrinter. Later, 2 sends it
        // to the page path that runs foo2zjs and leaves report.pdf.
        print.printmodel = 0;
        s->setPrinttips(print, s->getPrinttips());
        QStringList items {"GGT"};
        // GGT plus I01 to I15 makes sixteen items in one run; the second run adds a second group.
        for (int i = 1; i < 16; ++i)
            items << QStringLiteral("I%1").arg(i, 2, 10, QLatin1Char('0'));
        storeRun("L1", QDateTime(kDay, QTime(9, 0, 5)), items);
        storeRun("L1", QDateTime(kDay, QTime(9, 30, 10)), {"ALT"});
        QCResultDialog report(window(kDay, kDay.addDays(1)), "L1");
        report.setPrinter(thermal.printer.get());
        report.setMessageBox([](const QString &, int) { return 1; });
        report.show();
        report.grab();
        QCOMPARE(report.groups().size(), 2);
        // The report opens on the first of its two groups, so only next is enabled.
        QVERIFY(!report.button("pushButton_previous")->isEnabled());
        QVERIFY(report.button("pushButton_next")->isEnabled());
        grabPicture(&report, "qcreport-1");
        report.print();
        QStringList lines;
        // Only captured lines starting with "> " hold printed text; the prefix is stripped before
        // matching.
        for (const QString &t : thermal.take(0))
            if (t.startsWith(QLatin1String("> ")))
                lines << t.mid(2);
        const int at = lines.indexOf(QRegularExpression("^γ-谷氨酰基转移.*"));
        QVERIFY2(at >= 0, qPrintable(lines.join('\n')));
        // The name cut in pieces of eight, last piece first, then four blanks.
        QVERIFY2(lines.at(at).startsWith(QStringLiteral("γ-谷氨酰基转移    10")),
                 qPrintable(lines.at(at)));
        QVERIFY2(at > 0 && lines.at(at - 1).endsWith(QStringLiteral("酶")),
                 qPrintable(lines.mid(qMax(0, at - 2), 4).join('|')));

        print.printmodel = 2;
        s->setPrinttips(print, s->getPrinttips());
        CommandResult zjs;
        zjs.exitCode = 0;
        zjs.output = "ZJS-PAGE";
        // foo2zjs is answered with a scripted success so no real converter runs. The script is
        // cleared right after print so later commands are not answered by it.
        CommandRunner::setScriptedResult("foo2zjs", zjs);
        report.print();
        CommandRunner::clearScriptedResults();
        const PdfReader pdf("report.pdf");
        QCOMPARE(pdf.pageCount, 1);
        const PdfReader::Word first = pdf.find("GGT");
        const PdfReader::Word sixteenth = pdf.find("I15");
        QVERIFY(sixteenth.x > first.x + 100); // row 15 opens the right column
        // I15 sits at the same height as GGT, within 5 units, so it is the first row of the right
        // column rather than a row below the left one.
        QVERIFY(qAbs(sixteenth.y - first.y) < 5);
        if (qEnvironmentVariableIsSet("VK7_SCREENSHOTS"))
            pdf.render().save(QStringLiteral(VK7_BINARY_DIR "/screenshots/records_qcpage_A5.png"));
    }

    // Above the table the screen names what it shows: the report heading, the
    // control lot on the left and the kit type on the right; an empty lot
    // leaves the head empty.
    void reportHead()
    {
        // A pixel counts as ink when its lightness is below 80, which is enough to catch drawn
        // text.
        const auto ink = [](const QColor &c) { return c.lightness() < 80; };
        const QRect heading(250, 12, 300, 34);
        const QRect lot(92, 50, 300, 30);
        const QRect type(400, 50, 308, 30);
        for (int language : {1, 2}) {
            TempRoot root;
            LanguageScope scope(language);
            DeviceSettingIni::Instance()->reloadIni();
            storeRun("L1", QDateTime(kDay, QTime(9, 0, 5)), {"ALT", "AST"});
            QCResultDialog report(window(kDay, kDay.addDays(1)), "L1");
            QImage shot;
            VK7_LOOK(&report, QStringLiteral("qcreport-head-%1").arg(language), &shot);
            QVERIFY(countPixels(shot, heading, ink) > 100);
            QVERIFY(countPixels(shot, lot, ink) > 60);
            QVERIFY(countPixels(shot, type, ink) > 60);
            // Nothing of the head runs into the table.
            QVERIFY(countPixels(shot, QRect(0, 8, 800, 76), ink)
                    == countPixels(shot, heading, ink) + countPixels(shot, lot, ink)
                            + countPixels(shot, type, ink));

            // Lot NONE has no stored runs, so the head band must be free of ink.
            QCResultDialog empty(window(kDay, kDay.addDays(1)), "NONE");
            QImage blank;
            VK7_LOOK(&empty, QStringLiteral("qcreport-empty-%1").arg(language), &blank);
            QCOMPARE(countPixels(blank, QRect(0, 8, 800, 76), ink), 0);
        }
    }

    // A group whose items were stored in both unit systems: each value in
    // its own unit on the screen, the receipt and the page.
    void mixedUnits()
    {
        TempRoot root;
        ThermalCapture thermal;
        ModelThread<SimUsbPrinter> usb(QJsonObject {{"family", "zjs"}});
        LanguageScope scope(2);
        DeviceSettingIni *s = DeviceSettingIni::Instance();
        s->reloadIni();
        s->setPrinttype(1);
        Print print;
        print.printmodel = 0;
        s->setPrinttips(print, s->getPrinttips());
        AnalyzeResult r;
        // All three items share one lot, type, date and time, so they form a single group. ALT is
        // in U/L, while CRE and UA are in mg/dL.
        const QList<std::tuple<const char *, double, const char *>> items
                = {{"ALT", 10, "U/L"}, {"CRE", 1.23, "mg/dL"}, {"UA", 5.37, "mg/dL"}};
        for (const auto &[name, value, unit] : items) {
            QualityControlResult e;
            e.lot = QStringLiteral("L1");
            e.analyzeType = QStringLiteral("3");
            e.name = QLatin1String(name);
            e.result = value;
            e.analyzeDate = kDay;
            e.analyzeTime = QTime(9, 0, 5);
            e.unit = QLatin1String(unit);
            e.discType = QStringLiteral("A1B2C3-7-1-2-03-L1-1");
            r.qualityControlDB << e;
        }
        // The three items are stored as one result, that is, as one run.
        QVERIFY(SqliteInterface::Instance()->createQualityControlData(&r));
        QCResultDialog report(window(kDay, kDay.addDays(1)), "L1");
        report.setPrinter(thermal.printer.get());
        report.setMessageBox([](const QString &, int) { return 1; });
        report.show();
        report.grab();
        const QString shown = tableText(report);
        report.print();
        QStringList lines;
        for (const QString &t : thermal.take(0))
            if (t.startsWith(QLatin1String("> ")))
                lines << t.mid(2);
        const QString printed = lines.join('\n');
        print.printmodel = 2;
        s->setPrinttips(print, s->getPrinttips());
        CommandResult zjs;
        zjs.exitCode = 0;
        zjs.output = "ZJS-PAGE";
        CommandRunner::setScriptedResult("foo2zjs", zjs);
        report.print();
        CommandRunner::clearScriptedResults();
        const PdfReader pdf("report.pdf");
        // The mg/dL values must appear unchanged as 1.23 and 5.37 on the screen table, the receipt
        // and the PDF.
        for (const char *value : {"1.23", "5.37"}) {
            QVERIFY2(shown.contains(QLatin1String(value)), qPrintable(shown));
            QVERIFY2(printed.contains(QLatin1String(value)), qPrintable(printed));
            QVERIFY2(!pdf.find(value).text.isEmpty(), value);
        }
    }
};

VK7_TEST(tst_QCReview)
#include "tst_qcreview.moc"
