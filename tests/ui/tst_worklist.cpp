/*
 * Tests the worklist dialog over the shared order list GlobalVariable::patientvec. Helpers fill
 * that list with generated orders and count the rows a page shows, and each test builds an
 * HL7CheckDialog after setting up the list, the language and, for checks, a simulated instrument.
 * Pages hold ten orders, paging stops at both ends, ticked rows are removed across pages, and
 * orders appended from another thread or announced by the PC link reach the rebuilt pages. The
 * check tests send every modal dialog through a runner that records its class, so the order of
 * dialogs can be asserted.
 */
#include "screenshot.h"
#include "testmain.h"

#include "MiQC/miqc.h"
#include "acmreadermodel.h"
#include "checkcaptions.h"
#include "data/globalvariable.h"
#include "device/barcodectl.h"
#include "instrumentrig.h"
#include "languagescope.h"
#include "links/pcconnect.h"
#include "panelcodes.h"
#include "platform/clock.h"
#include "ui/check/hl7checkdialog.h"
#include "ui/check/outputchipdialog.h"
#include "ui/check/panelscandialogs.h"
#include "ui/check/paneltypehelpdialog.h"
#include "ui/check/selectswatchtypedialog.h"
#include "widgets/mymessagebox.h"
#include "widgets/tvxpushbutton.h"

#include <QCheckBox>
#include <QStackedWidget>
#include <QTableWidget>

#include <atomic>
#include <thread>

namespace {

// Builds order n with fields derived from n. The id pads n to three digits, so order(7) is P007
// and order(99) is P099. The sex cycles through the codes M, F, O, X by n % 4, so order(1) is F
// and order(3) is X.
PatientGet order(int n)
{
    PatientGet p;
    p.id = QStringLiteral("P%1").arg(n, 3, 10, QLatin1Char('0'));
    p.name = QStringLiteral("病人%1").arg(n);
    p.birthday = QStringLiteral("19800615");
    p.sex = QStringLiteral("MFOX").mid(n % 4, 1);
    p.ward = QStringLiteral("住院");
    p.department = QStringLiteral("内科");
    return p;
}

// Replaces the whole shared list with orders 0 to n-1, so a test starts from a known list whatever
// an earlier test left.
void fillWorklist(int n)
{
    GlobalVariable::patientvec.clear();
    for (int i = 0; i < n; ++i)
        GlobalVariable::patientvec.append(order(i));
}

// Counts the rows that have an item in column 0. A page's table can hold more rows than it has
// orders, so only filled rows tell how many orders a page shows. The page must contain a
// QTableWidget.
int filledRows(QWidget *page)
{
    auto *table = page->findChild<QTableWidget *>();
    int rows = 0;
    for (int r = 0; r < table->rowCount(); ++r)
        rows += table->item(r, 0) ? 1 : 0;
    return rows;
}

// The ids of the shared list in its current order, for comparing with an expected sequence.
QStringList ids()
{
    QStringList list;
    for (const PatientGet &p : GlobalVariable::patientvec.toVector())
        list << p.id;
    return list;
}

// The instrument for a worklist check: board, FPGA with a panel in the
// drawer, the handheld reader, the check's settings a month after the test
// codes' lot date.
struct CheckRig
{
    // Builds the simulated instrument with the given board firmware and a loaded panel. It then
    // points the check code at the rig's devices and resets the settings and globals that a check
    // reads.
    explicit CheckRig(int firmware)
        : rig(QJsonObject {{"firmware", firmware}},
              QJsonObject {{"panel", QJsonObject {{"loaded", true}}}})
    {
        MiQC::setDevices({rig.temp.get(), rig.motor.get(), rig.mcu.get(), rig.flash.get(),
                          rig.collect.get()});
        DeviceSettingIni::Instance()->reloadIni();
        Print print;
        print.printtips = 2; // printing is not this check's concern
        DeviceSettingIni::Instance()->setPrinttips(print,
                                                   DeviceSettingIni::Instance()->getPrinttips());
        DeviceSettingIni::Instance()->setVersion(0);
        // A fixed clock, so ages and lot dates are worked out from 10:00 on 2023-07-15 whenever
        // the test runs.
        Clock::setCurrentDateTime(QDateTime(QDate(2023, 7, 15), QTime(10, 0)));
        GlobalVariable::g_mapCriticalItems.clear();
        // Asks the board for its version. The tests then wait until Get747Version() is non-empty,
        // because the outcome of boardFirmware depends on the firmware the board reports.
        rig.temp->Get747VersionCMD();
        // Counts calibration requests instead of starting one, so a test can tell whether the
        // check got past the firmware gate.
        HL7CheckDialog::setCalibrationRequest([this] { ++calibrations; });
    }
    // Clears both static hooks, which capture this rig or a test's locals, so no later test calls
    // into destroyed objects. It then closes the barcode port and detaches the devices.
    ~CheckRig()
    {
        HL7CheckDialog::setModalRunner(nullptr);
        HL7CheckDialog::setCalibrationRequest(nullptr);
        BarCodeCtl::Instance()->CloseComm();
        MiQC::setDevices({});
    }

    InstrumentRig rig;
    int calibrations = 0;
};

} // namespace

class tst_Worklist : public QObject
{
    Q_OBJECT

private slots:
    // Each test gets its own temporary root, which cleanup drops.
    void init() { m_root.reset(new TempRoot); }
    void cleanup()
    {
        // The worklist is a global, so it is emptied here; otherwise orders would carry into the
        // next test.
        GlobalVariable::patientvec.clear();
        m_root.reset();
    }

    void pages()
    {
        LanguageScope lang(GlobalVariable::Chinese);
        // 25 orders at ten per page give three pages of 10, 10 and 5 orders.
        fillWorklist(25);
        // Cleared so that the final compare proves clicking an empty row selects nothing.
        GlobalVariable::spatientget = PatientGet();
        HL7CheckDialog d;
        QCOMPARE(d.stackedWidget->count(), 3);
        QCOMPARE(filledRows(d.stackedWidget->widget(0)), 10);
        QCOMPARE(filledRows(d.stackedWidget->widget(1)), 10);
        QCOMPARE(filledRows(d.stackedWidget->widget(2)), 5);
        QCOMPARE(d.stackedWidget->currentIndex(), 0);
        VK7_LOOK(&d, QStringLiteral("worklist_zh"));
        auto *table = d.stackedWidget->widget(0)->findChild<QTableWidget *>();
        // Row 1 holds order(1), whose sex code F has a caption. Row 3 holds order(3), whose code X
        // has none and shows as a blank.
        QCOMPARE(table->item(1, 2)->text(), QStringLiteral("女性"));
        QCOMPARE(table->item(3, 2)->text(), QStringLiteral(" ")); // an unknown code
        // Left on the first page stays on page 0. Three rights from page 0 stop at the last page,
        // index 2, and do not wrap.
        d.pushButton_left->click();
        QCOMPARE(d.stackedWidget->currentIndex(), 0);
        d.pushButton_right->click();
        d.pushButton_right->click();
        d.pushButton_right->click();
        QCOMPARE(d.stackedWidget->currentIndex(), 2);
        // The last page has orders only in rows 0 to 4, so row 7 is empty.
        d.displayPatient(7, 0); // an empty row of the last page
        QCOMPARE(GlobalVariable::spatientget, PatientGet());
    }

    void emptyWorklist()
    {
        GlobalVariable::patientvec.clear();
        HL7CheckDialog d;
        // No orders give no pages at all, not one empty page.
        QCOMPARE(d.stackedWidget->count(), 0);
        // Remove on an empty list must leave it empty and go through without error.
        d.Remove();
        QVERIFY(GlobalVariable::patientvec.isEmpty());
        LanguageScope lang(GlobalVariable::English);
        CheckCaptions captions;
        fillWorklist(3);
        // The dialog was built empty; when asked, it rebuilds from the three orders now in the
        // list, and the screenshot is taken in English with the check captions in scope.
        d.displayRDPatient();
        VK7_LOOK(&d, QStringLiteral("worklist_en"));
    }

    // Ticked rows on two pages go; the others keep their order, and an order
    // that arrived after the last rebuild stays.
    void removeTicked()
    {
        fillWorklist(25);
        HL7CheckDialog d;
        // Rows 2, 13 and 24 lie on pages 0, 1 and 2 (row 13 is the fourth row of page 1), so the
        // removal spans all three pages.
        d.rowBox(2)->setChecked(true);
        d.rowBox(13)->setChecked(true);
        d.rowBox(24)->setChecked(true);
        // Appended after the dialog built its pages, so it is neither shown nor ticked; Remove
        // must still keep it.
        GlobalVariable::patientvec.append(order(99));
        d.Remove();
        QStringList expected;
        for (int i = 0; i < 25; ++i)
            if (i != 2 && i != 13 && i != 24)
                expected << order(i).id;
        expected << order(99).id;
        QCOMPARE(ids(), expected);
        // 22 of the first 25 remain, plus order 99: 23 orders over three pages of 10, 10 and 3.
        QCOMPARE(d.shownOrders().size(), 23);
        QCOMPARE(d.stackedWidget->count(), 3);
    }

    // The links append from their own threads while the operator pages and
    // the list is rebuilt.
    void appendedWhilePaging()
    {
        fillWorklist(5);
        HL7CheckDialog d;
        std::atomic<bool> done {false};
        // The other thread appends 60 orders, P100 to P159, without waiting for the dialog, while
        // this thread keeps rebuilding and paging, so both touch the list at once.
        std::thread link([&] {
            for (int i = 100; i < 160; ++i)
                GlobalVariable::patientvec.append(order(i));
            done = true;
        });
        while (!done) {
            d.displayRDPatient();
            d.pageDown();
            d.pageUp();
            QCoreApplication::processEvents();
        }
        link.join();
        // One rebuild after the join must see all 5 + 60 = 65 orders, which at ten per page need 7
        // pages.
        d.displayRDPatient();
        QCOMPARE(d.shownOrders().size(), 65);
        QCOMPARE(d.stackedWidget->count(), 7);
    }

    void ageFromBirthDate_data()
    {
        QTest::addColumn<QString>("birth");
        QTest::addColumn<int>("days");
        // Ages are day counts up to this reference day. A birth date with dashes or followed by a
        // time gives the same count as yyyyMMdd. A day equal to the reference gives 0, not -1, so
        // only a date after it counts as future.
        const QDate today(2024, 6, 1);
        QTest::newRow("yyyyMMdd") << "19800615" << int(QDate(1980, 6, 15).daysTo(today));
        QTest::newRow("with dashes") << "1980-06-15" << int(QDate(1980, 6, 15).daysTo(today));
        QTest::newRow("with a time") << "198006150830" << int(QDate(1980, 6, 15).daysTo(today));
        QTest::newRow("born today") << "20240601" << 0;
        // -1 marks a birth date that gives no age: only a year, non-digits in the year, a date
        // after the reference day, or nothing at all.
        QTest::newRow("year only") << "1980" << -1;
        QTest::newRow("not a date") << "abcd0615" << -1;
        QTest::newRow("in the future") << "20250101" << -1;
        QTest::newRow("empty") << "" << -1;
    }
    void ageFromBirthDate()
    {
        QFETCH(QString, birth);
        QFETCH(int, days);
        // The reference day is passed in, so the result does not depend on the clock.
        QCOMPARE(HL7CheckDialog::ageInDays(birth, QDate(2024, 6, 1)), days);
    }

    // Old board firmware refuses the check before anything is touched.
    void boardFirmware_data()
    {
        QTest::addColumn<int>("firmware");
        QTest::addColumn<bool>("refused");
        QTest::newRow("147") << 147 << true;
        // 147 is refused and 148 accepted, so 148 is the lowest board firmware these rows let the
        // check run on.
        QTest::newRow("148") << 148 << false;
    }
    void boardFirmware()
    {
        QFETCH(int, firmware);
        QFETCH(bool, refused);
        CheckRig check(firmware);
        QVERIFY2(check.rig.ok(), qPrintable(check.rig.error()));
        // The board's version answer arrives asynchronously; the check must not start before it is
        // known.
        QTRY_VERIFY(!check.rig.temp->Get747Version().isEmpty());
        LanguageScope lang(GlobalVariable::Chinese);
        fillWorklist(1);
        GlobalVariable::spatientget = order(0);
        QStringList seen;
        // Every modal dialog the check opens is recorded by class name and answered without being
        // shown, so the sequence needs no user input.
        HL7CheckDialog::setModalRunner([&](QDialog &dialog) {
            seen << dialog.metaObject()->className();
            return int(QDialog::Accepted); // confirm a box, leave a picker without a choice
        });
        // Serum and plasma offered and an order without a sample type: the
        // picker follows the version check.
        SampleTypeSelect offer;
        offer.Serum = 1;
        offer.Plasma = 1;
        DeviceSettingIni::Instance()->setSampleTypeSelect(
                offer, DeviceSettingIni::Instance()->getSampleTypeSelect());
        HL7CheckDialog d;
        d.NewCheck();
        // Refused: only the message box appears and calibration is never requested. Accepted: the
        // sample type picker is the first dialog and one calibration is requested.
        if (refused) {
            QCOMPARE(seen, QStringList {"myMessageBoxtwo"});
            QCOMPARE(check.calibrations, 0);
        } else {
            QCOMPARE(seen.value(0), QStringLiteral("SelectSwatchTypeDialog"));
            QCOMPARE(check.calibrations, 1);
        }
    }

    // An order the PC link announces while the worklist is open shows at once.
    void newOrderFromThePcLink()
    {
        LanguageScope lang(GlobalVariable::Chinese);
        fillWorklist(1);
        pcconnect link;
        HL7CheckDialog d;
        // Ties the dialog to the link's getpatient signal; without it, the append below would show
        // only on the next rebuild.
        d.connectOrders(&link);
        QCOMPARE(d.shownOrders().size(), 1);
        GlobalVariable::patientvec.append(order(7));
        emit link.getpatient();
        // Waits with QTRY because the rebuild may arrive through the event loop. The new order
        // must then be the second one shown.
        QTRY_COMPARE(d.shownOrders().size(), 2);
        QCOMPARE(d.shownOrders().at(1).id, order(7).id);
    }

    // A "whole blood" order goes without the picker through the scan, the
    // drawer and the panel test to the check screen; the patient comes from
    // the order.
    void checkUpToThePanelTest()
    {
        CheckRig check(148);
        QVERIFY2(check.rig.ok(), qPrintable(check.rig.error()));
        QTRY_VERIFY(!check.rig.temp->Get747Version().isEmpty());
        LanguageScope lang(GlobalVariable::Chinese);
        // The same serum and plasma offer that makes boardFirmware open the picker; here the
        // order's own sample type must skip it.
        SampleTypeSelect offer;
        offer.Serum = 1;
        offer.Plasma = 1;
        DeviceSettingIni::Instance()->setSampleTypeSelect(
                offer, DeviceSettingIni::Instance()->getSampleTypeSelect());
        SimThread sim;
        auto *handheld = new AcmReaderModel(AcmReaderModel::BarcodeReader);
        // The simulated barcode reader, present on the bus, is the source of the scan the scan
        // dialog receives below.
        QVERIFY(sim.add(handheld, {{"present", true}}));

        PatientGet picked = order(1);
        picked.dsp26 = QStringLiteral("whole blood");
        GlobalVariable::patientvec.clear();
        GlobalVariable::patientvec.append(picked);
        QStringList seen;
        HL7CheckDialog::setModalRunner([&](QDialog &dialog) {
            seen << dialog.metaObject()->className();
            // Only the scan dialog really runs. Its acceptance question is answered yes, the
            // simulated reader sends a scan of a panel frame, and exec waits for the dialog to
            // finish on it. Every other dialog is accepted at once.
            if (auto *scan = qobject_cast<PanelScanDialog *>(&dialog)) {
                scan->acceptance().setAsk([](const PanelAcceptance::Box &) { return true; });
                SimThread::event(
                        handheld,
                        {{"event", "scan"}, {"text", QString::fromLatin1(Codes::newFrame(2, 31))}});
                return dialog.exec();
            }
            return int(QDialog::Accepted);
        });
        HL7CheckDialog d;
        QSignalSpy ready(&d, &HL7CheckDialog::checkReady);
        // Starts the check from row 0, which holds the only order.
        d.displayPatient(0, 3);
        // No SelectSwatchTypeDialog in the sequence: an order that carries its sample type goes
        // straight to the scan.
        QCOMPARE(seen, (QStringList {"ScanBarcodeDialog", "OutputChipDialog", "CheckDialog"}));
        QCOMPARE(ready.size(), 1);
        QCOMPARE(ready.at(0).at(0).toInt(), 230651);
        const PatientInfo &patient = GlobalVariable::spatient;
        QCOMPARE(patient.Swatchtype(), QStringLiteral("whole blood"));
        QCOMPARE(GlobalVariable::ssampletype, 2);
        QCOMPARE(patient.ID(), picked.id);
        QCOMPARE(patient.Name(), picked.name);
        QCOMPARE(patient.Sex(), QStringLiteral("female"));
        // The age is in days from the order's birth date to the rig's clock, 2023-07-15.
        QCOMPARE(patient.Age(), int(QDate(1980, 6, 15).daysTo(QDate(2023, 7, 15))));
        QCOMPARE(patient.Patienttype(), picked.ward);
        QCOMPARE(patient.Offices(), picked.department);
        QCOMPARE(GlobalVariable::spatientget, picked);
        // The panel index must be 31, the number passed to newFrame for the scanned frame.
        QCOMPARE(GlobalVariable::spanellotindex.panelindex, 31);
        QVERIFY(GlobalVariable::biocheck); // the check screen ran the check
        // Reset because biocheck is a global that would otherwise carry into later tests.
        GlobalVariable::biocheck = false;
    }

private:
    // Recreated by init for each test and dropped by cleanup.
    QScopedPointer<TempRoot> m_root;
};

VK7_TEST(tst_Worklist)
#include "tst_worklist.moc"
