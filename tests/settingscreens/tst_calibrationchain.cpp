/*
 * Drives the calibration screens against a temporary root: the date range dialog, the panel type
 * and lot pickers, the service-code prompt in front of the factor editor, and the editor's save.
 * Each test seeds calibration data through CalibrateInfo and stored checks through
 * SqliteInterface, then opens a dialog and taps through it with windowTap. It answers the modal
 * dialogs that follow with answerNextModal or confirmBoxes, then reads back shown ids, lots,
 * button places, label texts or the calibration cache. init gives every test a fresh TempRoot, a
 * fixed clock and Chinese text, so dates, codes and expected texts stay fixed.
 */
#include "languagescope.h"
#include "screenshot.h"
#include "settingsrig.h"
#include "temproot.h"
#include "testmain.h"

#include "data/analyzeresult.h"
#include "data/calibrateinfo.h"
#include "data/globalvariable.h"
#include "data/panelcatalog.h"
#include "data/sqliteinterface.h"
#include "platform/clock.h"
#include "settings/devicesettingini.h"
#include "ui/settings/calibrationchain.h"
#include "ui/settings/calibritechangedialog.h"
#include "ui/settings/servicecode.h"
#include "ui/settings/wrongentrylimiter.h"
#include "widgets/mymessagebox.h"
#include "widgets/qcustomcalendarwidget.h"

#include <QDir>
#include <QLineEdit>
#include <QStackedWidget>

namespace {

// The fixed clock moment for every test: dates default to its day and service codes are worked
// from it.
const QDateTime kNow(QDate(2031, 5, 10), QTime(10, 20));

// Stores one check result for a panel, lot and time, with each named item at value 1. A failed
// QVERIFY here returns only from this helper; the test goes on but is already marked failed.
void storeCheck(int panelId, const QString &lot, const QDateTime &at, const QStringList &items,
                int index = 1)
{
    AnalyzeResult r;
    r.setPanelID(QString::number(panelId));
    r.panelLot = lot;
    r.panelIndex = index;
    r.setDateTime(at);
    r.patientSex = QStringLiteral("male");
    QVector<TestDB> values;
    for (const QString &name : items) {
        TestDB t;
        t.name = name;
        t.value = 1;
        values << t;
    }
    r.setTestDB(values);
    QVERIFY(SqliteInterface::Instance()->insertChkResultData(&r, 1));
}

// The calibration data holds exactly this (project -> item -> lot -> list).
void seedCalibration(const QVariantMap &data)
{
    // Passes whether or not an earlier file existed.
    QVERIFY(QFile::remove("calibration_curve.json") || !QFile::exists("calibration_curve.json"));
    // An empty JSON object is written and loaded first, so nothing loaded earlier survives into
    // setCalibtrate.
    QFile empty("calibration_curve.json");
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.write("{}");
    empty.close();
    CalibrateInfo::Instance()->loadfromCalfile();
    QVERIFY(CalibrateInfo::Instance()->setCalibtrate(data));
}

QVariantMap lotsOf(const QStringList &lots)
{
    QVariantMap m;
    for (const QString &lot : lots)
        m.insert(lot, QVariantList {1.0, 0.0});
    return m;
}

QString project(int id)
{
    return PanelCatalog::projectName(id);
}

// Button positions within the page, in findChildren order; lotLayout compares them in that order.
QVector<QPoint> placesOn(QWidget *page)
{
    QVector<QPoint> at;
    for (TVXPushButton *b : page->findChildren<TVXPushButton *>())
        at << b->pos();
    return at;
}

} // namespace

class tst_CalibrationChain : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Each test gets a fresh root, and the old one is dropped when reset takes the new one.
        m_root.reset(new TempRoot);
        // The clock is fixed, Chinese text is set, device settings are reloaded, and a right entry
        // is reported to the shared service-code limiter before each test.
        Clock::setCurrentDateTime(kNow);
        m_language.reset(new LanguageScope(GlobalVariable::Chinese));
        DeviceSettingIni::Instance()->reloadIni();
        ServiceCode::limiter().right();
    }
    void cleanup()
    {
        // Drops the language scope first, then the root, the reverse of the order in which init
        // made them.
        m_language.reset();
        m_root.reset();
    }

    // The range takes the whole end day and nothing of the next.
    void dateRange()
    {
        seedCalibration({{project(1), QVariantMap {{"ALT", lotsOf({"310501"})}}},
                         {project(2), QVariantMap {{"CRE", lotsOf({"310501"})}}}});
        // One check falls a minute before midnight on the day before the clock's day, and the
        // other falls at the midnight that starts it.
        storeCheck(1, "310501", QDateTime(QDate(2031, 5, 9), QTime(23, 59)), {"ALT"});
        storeCheck(2, "310501", QDateTime(QDate(2031, 5, 10), QTime(0, 0)), {"CRE"});
        DateTimeSelectDialog d;
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // The start button opens on the clock's day.
        QCOMPARE(d.button("pushButton_timestart")->text(), QStringLiteral("2031-05-10"));
        lookAt(&d, QStringLiteral("calibration_dates"));
        QVector<int> shown;
        // One query picks the start and end days in the calendar, which opens on the clock's day.
        // It then reads which panel ids the type dialog shows and leaves that dialog by its back
        // button.
        const auto query = [&](const QDate &from, const QDate &to) {
            windowTap(d.button("pushButton_timestart"));
            QVERIFY(d.calendar()->isVisible());
            QCOMPARE(d.calendar()->selectedDate(), kNow.date());
            d.Pushclick(from);
            windowTap(d.button("pushButton_timeend"));
            d.Pushclick(to);
            // The -1 stays if no type dialog opens, so a missing dialog fails the comparison.
            shown = {-1};
            // The answer is set before the Query tap that opens the modal type dialog.
            answerNextModal(&d, [&](QWidget *w) {
                auto *types = qobject_cast<ChkTypeSelectDialog *>(w);
                QVERIFY(types);
                shown = types->shownIds();
                windowTap(types->button("pushButton_back"));
            });
            windowTap(d.button("pushButton_Query"));
        };
        // Traced: the day before alone shows panel 1 (its 23:59 check), and the clock's day alone
        // shows panel 2 (its midnight check). Both days together show both panels, and an end
        // before the start shows none.
        query(QDate(2031, 5, 9), QDate(2031, 5, 9));
        QCOMPARE(shown, QVector<int> {1});
        query(QDate(2031, 5, 10), QDate(2031, 5, 10));
        QCOMPARE(shown, QVector<int> {2});
        query(QDate(2031, 5, 9), QDate(2031, 5, 10));
        QCOMPARE(shown, (QVector<int> {1, 2}));
        query(QDate(2031, 5, 10), QDate(2031, 5, 9));
        QCOMPARE(shown, QVector<int> {});
    }

    // Panel types with calibration data, five a page, in the order found.
    void panelTypes_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("pages");
        QTest::newRow("five") << 5 << 1;
        QTest::newRow("six") << 6 << 2;
    }
    void panelTypes()
    {
        QFETCH(int, count);
        QFETCH(int, pages);
        // The ids are not sorted: the dialog must keep the order of the ids it is given.
        const QVector<int> calibrated = {7, 3, 6, 1, 5, 2};
        QVariantMap data;
        for (int id : calibrated.mid(0, count))
            data.insert(project(id), QVariantMap {{"ALT", lotsOf({"310501"})}});
        seedCalibration(data);
        // Not offered: no calibration data, the internal disc, an unknown id.
        QVector<int> found = calibrated.mid(0, count);
        // For count 5, found is 7, 8, 3, 6, 1, 5, the internal check and 11, and only 7, 3, 6, 1,
        // 5 are shown.
        found.insert(1, 8);
        found << PanelCatalog::kInternalCheck << 11;
        ChkTypeSelectDialog d(DbCondition(), found);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(d.shownIds(), calibrated.mid(0, count));
        // At five a page, five types fit on one page and six need two.
        QCOMPARE(d.pages()->count(), pages);
        d.repaint();
        // The right arrow shows only when there is a second page.
        QCOMPARE(d.button("pushButton_right")->isVisible(), pages > 1);
        // The last page holds all five types, or the one type left over from six.
        QCOMPARE(placesOn(d.pages()->widget(pages - 1)).size(), pages == 1 ? 5 : 1);
        lookAt(&d, QStringLiteral("calibration_types_%1").arg(count));
    }

    // Lots nine a page; a short last page is centred.
    void lotLayout_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QVector<QPoint>>("secondPage");
        // Columns are 220 apart and rows 90 apart. A page of one row is centred both ways, and
        // three rows start at the top. A page of two rows sits 45 down, with its short last row
        // starting at the left.
        QTest::newRow("10") << 10 << QVector<QPoint> {{220, 90}};
        QTest::newRow("11") << 11 << QVector<QPoint> {{110, 90}, {330, 90}};
        QTest::newRow("13") << 13 << QVector<QPoint> {{0, 45}, {220, 45}, {440, 45}, {0, 135}};
        QTest::newRow("16") << 16 << QVector<QPoint> {{0, 0},    {220, 0},  {440, 0}, {0, 90},
                                                      {220, 90}, {440, 90}, {0, 180}};
    }
    void lotLayout()
    {
        QFETCH(int, count);
        QFETCH(QVector<QPoint>, secondPage);
        QStringList lots;
        // Lot names carry two-digit numbers, so i = 3 gives 310503.
        for (int i = 0; i < count; ++i)
            lots << QStringLiteral("3105%1").arg(i, 2, 10, QLatin1Char('0'));
        seedCalibration({{project(1), QVariantMap {{"ALT", lotsOf(lots)}}}});
        const QStringList found = QStringList(lots) << QStringLiteral("999999"); // no data
        SelectLotDialog d(DbCondition(), found, project(1));
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // Only the seeded lots are shown, in the order given, and 999999 is left out.
        QCOMPARE(d.shownLots(), lots);
        // At nine a page, every count from 10 to 16 fills two pages, with 1 to 7 lots on the
        // second.
        QCOMPARE(d.pages()->count(), 2);
        QCOMPARE(placesOn(d.pages()->widget(1)), secondPage);
        lookAt(&d, QStringLiteral("calibration_lots_%1").arg(count));
    }

    // The service code in the Chinese interface: right, wrong, and the
    // limiter after five wrong ones; no code in the other languages.
    void serviceCode()
    {
        // One lot has a check on the day before, and the where condition limits the dialog to
        // panel 1.
        seedCalibration({{project(1), QVariantMap {{"ALT", lotsOf({"310501"})}}}});
        storeCheck(1, "310501", kNow.addDays(-1), {"ALT"});
        const DbCondition where = DbCondition().equal("panelid", 1);
        SelectLotDialog d(where, {"310501"}, project(1));
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // This is the lot's button, found by its caption; pressing it brings up the code prompt in
        // Chinese.
        TVXPushButton *lot = captioned(&d, "310501");
        QVERIFY(lot);
        // One press; typed: the code to enter ("%1" the right one), or empty
        // when no prompt may come. Returns what showed, in order.
        const auto press = [&](const QString &typed) {
            QStringList shown;
            // Each modal dialog gets its class name noted. A password prompt is typed into and
            // confirmed, with a second handler set up first for whatever follows. Any other dialog
            // has its labels noted and is left by its back button if it is the factor editor, or
            // otherwise by its confirm button.
            answerNextModal(&d, [&](QWidget *w) {
                shown << QString::fromLatin1(w->metaObject()->className());
                if (auto *ask = qobject_cast<myMessageBoxtwo *>(w)) {
                    QCOMPARE(ask->inputEdit->echoMode(), QLineEdit::Password);
                    // The right code is worked from the fixed clock.
                    const QString code = ServiceCode::forTime(Clock::currentDateTime());
                    QTest::keyClicks(ask->inputEdit, QString(typed).replace("%1", code));
                    answerNextModal(w, [&](QWidget *next) {
                        shown << QString::fromLatin1(next->metaObject()->className())
                                        + QLatin1Char(':') + labelsOf(next);
                        if (auto *editor = qobject_cast<CalibriteChangeDialog *>(next))
                            windowTap(editor->findChild<TVXPushButton *>("pushButton_back"));
                        else
                            windowTap(captioned(next, "确定"));
                    });
                    windowTap(captioned(w, "确定"));
                    return;
                }
                shown.last() += QLatin1Char(':') + labelsOf(w);
                if (auto *editor = qobject_cast<CalibriteChangeDialog *>(w))
                    windowTap(editor->findChild<TVXPushButton *>("pushButton_back"));
                else
                    windowTap(captioned(w, "确定"));
            });
            windowTap(lot);
            return shown;
        };
        QStringList shown = press("%1");
        // The right code gives two dialogs: the prompt, then the factor editor.
        QCOMPARE(shown.size(), 2);
        QVERIFY(shown.last().startsWith("CalibriteChangeDialog"));
        // A leading space makes the code wrong, so it is not trimmed before the check.
        shown = press(" %1");
        QVERIFY2(shown.last().contains("动态密码错误"), qPrintable(shown.join('/')));
        // The code with the space was the first wrong one, and these are the second to fourth.
        for (int i = 0; i < 3; ++i)
            press("0");
        shown = press("0"); // the fifth in a row
        QVERIFY2(shown.last().contains("错误次数过多"), qPrintable(shown.join('/')));
        // While locked, a press gives a single plain message box and no prompt.
        shown = press("%1"); // refused without a prompt
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().startsWith("myMessageBox:")
                         && shown.first().contains("错误次数过多"),
                 qPrintable(shown.join('/')));
        // The lock lifts by itself within ten seconds, after which a right code opens the editor
        // again.
        QTRY_VERIFY_WITH_TIMEOUT(!ServiceCode::limiter().locked(), 10000);
        shown = press("%1");
        QVERIFY(shown.last().startsWith("CalibriteChangeDialog"));

        // In English no prompt comes and the editor opens at once, so nothing is typed.
        LanguageScope english(GlobalVariable::English);
        shown = press(QString());
        QCOMPARE(shown.size(), 1);
        QVERIFY(shown.first().startsWith("CalibriteChangeDialog"));
    }

    // Saving factors: k and b of every item whose factor is not 1, the
    // second electrode channels with their items, the curve's further
    // elements kept; a factor that is no positive number saves nothing.
    void factors_data()
    {
        // 1.00 is accepted but, being 1, changes nothing; an empty field, a lone point or minus,
        // zero and negatives are refused.
        QTest::addColumn<QString>("factor");
        QTest::addColumn<bool>("saved");
        QTest::newRow("1.1") << "1.1" << true;
        QTest::newRow("1.00") << "1.00" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("point") << "." << false;
        QTest::newRow("minus") << "-" << false;
        QTest::newRow("zero") << "0" << false;
        QTest::newRow("negative") << "-1" << false;
    }
    void factors()
    {
        QFETCH(QString, factor);
        QFETCH(bool, saved);
        const QString p = project(5);
        // Each item holds one lot whose list is k, b and a further 7.0 that must survive the save.
        const auto pair = [](double k, double b) {
            return QVariantMap {{"012345", QVariantList {k, b, 7.0}}};
        };
        seedCalibration({{p,
                          QVariantMap {{"K+", pair(2.0, 0.5)},
                                       {"Na+", pair(1.0, 1.0)},
                                       {"Na+(2)", pair(3.0, 2.0)},
                                       {"Cl-", pair(1.0, 0.0)},
                                       {"Cl-(2)", pair(4.0, 1.0)},
                                       {"CRE", QVariantMap {{"012345", QVariantList {3.0}}}}}}});
        // Of these items only K+, Na+ and Cl- are offered: CRE holds a single value, UREA has no
        // calibration data, and GLU is on another lot.
        storeCheck(5, "012345", kNow.addDays(-1), {"K+", "Na+", "Cl-", "CRE", "UREA"});
        storeCheck(5, "12345", kNow.addDays(-1), {"GLU"}, 2);
        const QVariantMap before = CalibrateInfo::Instance()->cache();
        CalibriteChangeDialog d(DbCondition().equal("panelid", 5), p, "012345");
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(d.items(), (QVector<QString> {"K+", "Na+", "Cl-"}));
        lookAt(&d, QStringLiteral("calibration_factors"));
        for (const char *item : {"K+", "Na+", "Cl-"})
            d.findChild<QLineEdit *>(QStringLiteral("factor_%1").arg(item))->setText(factor);
        QStringList boxes;
        // There are two boxes when saving goes ahead, the confirmation and the result, and one
        // when the factor is refused.
        confirmBoxes(&d, &boxes, saved ? 2 : 1);
        windowTap(d.findChild<TVXPushButton *>("pushButton_save"));
        QTRY_COMPARE(boxes.size(), saved ? 2 : 1);
        const QVariantMap after = CalibrateInfo::Instance()->cache();
        if (!saved || factor == "1.00") {
            QCOMPARE(after, before);
            if (!saved)
                QVERIFY2(boxes.first().contains("K+"), qPrintable(boxes.first()));
            return;
        }
        QVERIFY2(boxes.last().contains("保存成功"), qPrintable(boxes.join('/')));
        // Reads an item's list for the lot rounded to three decimals, so 0.5 times 1.1 compares as
        // 0.55.
        const auto list = [&](const char *item) {
            QMap<QString, QVariant> lot;
            CalibrateInfo::Instance()->getCalibrate(p, "012345", lot);
            QVariantList out;
            for (const QVariant &v : lot.value(item).toList())
                out << qRound(v.toDouble() * 1000) / 1000.0;
            return out;
        };
        // Worked: for K+, 2 and 0.5 times 1.1 give 2.2 and 0.55, with 7.0 kept. The second
        // channels scale with their items: Na+(2) goes from 3 and 2 to 3.3 and 2.2, and Cl-(2)
        // from 4 and 1 to 4.4 and 1.1. CRE is not touched.
        QCOMPARE(list("K+"), (QVariantList {2.2, 0.55, 7.0}));
        QCOMPARE(list("Na+(2)"), (QVariantList {3.3, 2.2, 7.0}));
        QCOMPARE(list("Cl-(2)"), (QVariantList {4.4, 1.1, 7.0}));
        QCOMPARE(list("CRE"), QVariantList {3.0});
    }

    // A calibration file that cannot be written: told, and the data in
    // memory stays as it was.
    void failedWrite()
    {
        const QString p = project(1);
        seedCalibration(
                {{p, QVariantMap {{"ALT", QVariantMap {{"310501", QVariantList {2.0, 1.0}}}}}}});
        storeCheck(1, "310501", kNow.addDays(-1), {"ALT"});
        const QVariantMap before = CalibrateInfo::Instance()->cache();
        // A directory in the file's place makes the write fail.
        QVERIFY(QFile::remove("calibration_curve.json"));
        QVERIFY(QDir().mkdir("calibration_curve.json"));
        CalibriteChangeDialog d(DbCondition(), p, "310501");
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        d.findChild<QLineEdit *>("factor_ALT")->setText("2");
        QStringList boxes;
        // The two boxes are the confirmation, then the failure report.
        confirmBoxes(&d, &boxes, 2);
        windowTap(d.findChild<TVXPushButton *>("pushButton_save"));
        QTRY_COMPARE(boxes.size(), 2);
        QVERIFY2(boxes.last().contains("保存失败"), qPrintable(boxes.join('/')));
        QCOMPARE(CalibrateInfo::Instance()->cache(), before);
    }

private:
    std::unique_ptr<TempRoot> m_root;
    std::unique_ptr<LanguageScope> m_language;
};

VK7_TEST(tst_CalibrationChain)
#include "tst_calibrationchain.moc"
