/*
 * Drives the start of a check through the main window beside a simulated instrument, and checks
 * each gate that can refuse it: board firmware, a damaged store, and the service-code lock after
 * run faults, as well as the service code's arithmetic. StartRig registers the rig's devices,
 * seeds settings and globals, then builds the MainWindow. Operator watches for each modal screen a
 * tapped tile opens and answers it through the click helpers, so it must exist before the tap. The
 * last two tests call LinkedList::walk and CheckStart::resetState directly, without a window.
 */
#include "MiQC/miqc.h"
#include "data/globalvariable.h"
#include "data/storecheck.h"
#include "device/qdevicewatcher.h"
#include "instrumentrig.h"
#include "languagescope.h"
#include "mainwindow.h"
#include "platform/clock.h"
#include "screenshot.h"
#include "settings/devicesettingini.h"
#include "testmain.h"
#include "ui/check/checkstart.h"
#include "ui/check/linkedlist.h"
#include "ui/settings/servicecode.h"
#include "widgets/mymessagebox.h"
#include "widgets/tvxpushbutton.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QTimer>

#include <sys/stat.h>

#include <functional>
#include <memory>

namespace {

// Answers each modal screen as it opens, by clicks, and notes its class.
class Operator
{
public:
    // Polls every 20 ms and hands each new modal screen to act once; the lambda captures this, so
    // an Operator must stay where it was built while its timer runs.
    explicit Operator(std::function<void(QWidget *)> act)
        : m_act(std::move(act))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget *w = QApplication::activeModalWidget();
            // m_last is a QPointer, so once an answered dialog is deleted, a new one at the same
            // address compares unequal and is answered.
            if (!w || w == m_last || !w->isVisible())
                return;
            m_last = w;
            // Recorded before act runs, so seen also counts a screen whose handler fails midway.
            seen << QString::fromLatin1(w->metaObject()->className());
            m_act(w);
        });
        m_timer.start(20);
    }

    // Class names in the order the screens appeared; tests read its size and last entry to tell
    // which gates ran.
    QStringList seen;

private:
    std::function<void(QWidget *)> m_act;
    QPointer<QWidget> m_last;
    // Declared last so it is destroyed first, stopping the ticks before m_act and m_last go away.
    QTimer m_timer;
};

// Compares with spaces removed, so a caption with spaces between characters still matches; returns
// the first match in findChildren order, or nullptr.
TVXPushButton *buttonWithText(QWidget *w, const QString &text)
{
    for (TVXPushButton *b : w->findChildren<TVXPushButton *>())
        if (b->text().remove(QLatin1Char(' ')) == text)
            return b;
    return nullptr;
}

void click(QWidget *w, const QString &text)
{
    TVXPushButton *b = buttonWithText(w, text);
    // When the button is missing, the failure is recorded and only this helper returns; the
    // calling lambda goes on.
    QVERIFY2(b, qPrintable(text));
    QTest::mouseClick(b, Qt::LeftButton);
}

// Joins every non-empty QLabel text with '|', giving the service-lock test one string to search
// for the prompt's time.
QString labels(QWidget *w)
{
    QStringList out;
    for (QLabel *l : w->findChildren<QLabel *>())
        if (!l->text().isEmpty())
            out << l->text();
    return out.join(QLatin1Char('|'));
}

// The main window beside an instrument whose board runs the given firmware
// (-1: the board was never asked); serum and plasma are offered, so a check
// that passes the start asks the sample type first.
struct StartRig
{
    // The rig is built with at least 140, so -1 still gives a running board at 140, but
    // Get747VersionCMD is never sent and its version stays empty.
    explicit StartRig(int firmware)
        : rig(QJsonObject {{"firmware", qMax(firmware, 140)}}, QJsonObject())
    {
        MiQC::setDevices({rig.temp.get(), rig.motor.get(), rig.mcu.get(), rig.flash.get(),
                          rig.collect.get()});
        // Reloaded first so the print-tips and sample-type settings below start from the stored
        // file; each setter gets the new value and the current one.
        DeviceSettingIni::Instance()->reloadIni();
        Print print;
        print.printtips = 2;
        DeviceSettingIni::Instance()->setPrinttips(print,
                                                   DeviceSettingIni::Instance()->getPrinttips());
        SampleTypeSelect offer;
        offer.Serum = 1;
        offer.Plasma = 1;
        DeviceSettingIni::Instance()->setSampleTypeSelect(
                offer, DeviceSettingIni::Instance()->getSampleTypeSelect());
        // Clearing these keeps critical items and patients from one test out of the next.
        GlobalVariable::g_mapCriticalItems.clear();
        GlobalVariable::patientvec.clear();
        if (firmware >= 0)
            rig.temp->Get747VersionCMD();
        window = std::make_unique<MainWindow>();
    }
    ~StartRig()
    {
        // The window goes first, then the watcher left in the global, then the device list.
        window.reset();
        delete GlobalVariable::gs_watcher;
        GlobalVariable::gs_watcher = nullptr;
        MiQC::setDevices({});
    }
    void tap(const char *tile)
    {
        QTest::mouseClick(window->findChild<TVXPushButton *>(QLatin1String(tile)), Qt::LeftButton);
    }

    InstrumentRig rig;
    std::unique_ptr<MainWindow> window;
};

} // namespace

class tst_StartFlow : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives a time, a recipe (empty means the one-argument overload) and the expected
    // eight-digit code, or an empty string when the recipe cannot be read.
    void serviceCode_data()
    {
        QTest::addColumn<QDateTime>("at");
        QTest::addColumn<QString>("recipe");
        QTest::addColumn<QString>("code");
        // At this time the numbers fit h1, D2, m2, M2, m1 and Y4 as the hour's first digit, the
        // day's second, the minute's second, the month's second, the minute's first and the year's
        // fourth digit.
        const QDateTime morning(QDate(2026, 12, 12), QTime(10, 37));
        // 20261212 + 1^2 - 7^2 + 3^6
        QTest::newRow("three terms") << morning << "+h1^D2-m2^M2+m1^Y4"
                                     << "20261893";
        // ... + 0^1 - 7^2 + 3^1
        QTest::newRow("built-in") << morning << QString() << "20261847";
        // Leading zeros count: 09:05 on 2027-01-03, 9^7 ten times.
        QTest::newRow("leading zeros") << QDateTime(QDate(2027, 1, 3), QTime(9, 5))
                                       << QString("+h2^Y4").repeated(10) << "68099793";
        // 20270103 + 20 * 9^7 = 115929483: the right-most eight.
        QTest::newRow("nine digits") << QDateTime(QDate(2027, 1, 3), QTime(9, 5))
                                     << QString("+h2^Y4").repeated(20) << "15929483";
        // 10:37:59 gives the same code as 10:37, so seconds play no part.
        QTest::newRow("seconds ignored")
                << QDateTime(QDate(2026, 12, 12), QTime(10, 37, 59)) << "+h1^D2-m2^M2+m1^Y4"
                << "20261893";
        // An unknown letter and a term cut before its exponent both give an empty code rather than
        // a partial sum.
        QTest::newRow("unreadable") << morning << "+x1^D2" << QString();
        QTest::newRow("cut short") << morning << "+h1^D2-m2" << QString();
    }
    void serviceCode()
    {
        QFETCH(QDateTime, at);
        QFETCH(QString, recipe);
        QFETCH(QString, code);
        TempRoot root;
        if (recipe.isEmpty())
            QCOMPARE(ServiceCode::forTime(at), code);
        else
            QCOMPARE(ServiceCode::forTime(at, recipe), code);
    }

    // The recipe is a secret: only the private secret store overrides it.
    void serviceCodeRecipeFromTheSecretStore()
    {
        TempRoot root;
        const QDateTime at(QDate(2026, 12, 12), QTime(10, 37));
        // The file holds the three-term recipe, so 20261893 under both modes shows forTime read
        // the recipe from it.
        QVERIFY(root.writeFile("secrets.ini", "[security]\nservicecode=+h1^D2-m2^M2+m1^Y4\n"));
        QVERIFY(::chmod("secrets.ini", 0600) == 0);
        QCOMPARE(ServiceCode::forTime(at), QStringLiteral("20261893"));
        QVERIFY(::chmod("secrets.ini", 0644) == 0); // widened by a copy: still the store
        QCOMPARE(ServiceCode::forTime(at), QStringLiteral("20261893"));
    }

    // 147 and an unanswered board are refused and 148 passes, so the cut lies between 147 and 148.
    void firmwareGate_data()
    {
        QTest::addColumn<int>("firmware");
        QTest::addColumn<bool>("refused");
        QTest::newRow("147") << 147 << true;
        QTest::newRow("never answered") << -1 << true;
        QTest::newRow("148") << 148 << false;
    }
    void firmwareGate()
    {
        QFETCH(int, firmware);
        QFETCH(bool, refused);
        // Each tile gets a fresh StartRig, so a refusal on one leaves nothing behind for the
        // other.
        for (const char *tile : {"pushButton_NewCheck", "pushButton_Quality"}) {
            StartRig s(firmware);
            QVERIFY2(s.rig.ok(), qPrintable(s.rig.error()));
            // Waits for the board's answer so the gate sees the real version, not an empty one.
            if (firmware >= 0)
                QTRY_VERIFY(!s.rig.temp->Get747Version().isEmpty());
            LanguageScope lang(GlobalVariable::Chinese);
            QStringList prompts;
            Operator op([&](QWidget *w) {
                if (qobject_cast<myMessageBoxtwo *>(w)) {
                    const QString text = w->findChild<QTextBrowser *>()->toPlainText();
                    prompts << text;
                    if (text.contains(QStringLiteral("硬件1升级"))) {
                        lookAt(w, QStringLiteral("firmwaregate"));
                        click(w, QStringLiteral("确定"));
                    } else {
                        click(w, QStringLiteral("否")); // the QC confirmation
                    }
                    return;
                }
                click(w, QStringLiteral("返回")); // the sample type: leave the check
            });
            s.tap(tile);
            QTRY_VERIFY(!op.seen.isEmpty());
            // Only the first prompt decides: a refused start shows the firmware prompt before
            // anything else.
            const bool hinted = prompts.value(0).contains(QStringLiteral("硬件1升级"));
            QCOMPARE(hinted, refused);
            // A refusal must stop at that one screen; an accepted start opens more, so no count is
            // checked then.
            if (refused)
                QCOMPARE(op.seen.size(), 1);
        }
    }

    // A store fault found at start refuses both check tiles with its text,
    // before anything of the check; once mended the tile starts the check.
    void storeGate()
    {
        for (const char *tile : {"pushButton_NewCheck", "pushButton_Quality"}) {
            StartRig s(148);
            QVERIFY2(s.rig.ok(), qPrintable(s.rig.error()));
            QTRY_VERIFY(!s.rig.temp->Get747Version().isEmpty());
            LanguageScope lang(GlobalVariable::Chinese);
            // Overwrites the store with 4096 bytes that StoreCheck::run then rejects, so the fault
            // exists before the tile is tapped.
            QFile db(QStringLiteral("database.db3"));
            QVERIFY(db.open(QIODevice::WriteOnly | QIODevice::Truncate));
            db.write(QByteArray(4096, '\x5a'));
            db.close();
            QVERIFY(!StoreCheck::run().ok());
            QStringList prompts;
            Operator op([&](QWidget *w) {
                if (qobject_cast<myMessageBoxtwo *>(w)) {
                    const QString text = w->findChild<QTextBrowser *>()->toPlainText();
                    prompts << text;
                    if (text.contains(QStringLiteral("数据库已损坏")))
                        click(w, QStringLiteral("确定"));
                    else
                        click(w, QStringLiteral("否")); // the QC confirmation
                    return;
                }
                click(w, QStringLiteral("返回")); // the sample type: leave the check
            });
            s.tap(tile);
            QTRY_VERIFY(!op.seen.isEmpty());
            // A single screen, the fault box, means the start stopped before anything of the
            // check.
            QCOMPARE(op.seen.size(), 1);
            QVERIFY2(prompts.value(0).contains(QStringLiteral("数据库已损坏")),
                     qPrintable(prompts.join('|')));
            QCOMPARE(QFile(QStringLiteral("database.db3")).size(), qint64(4096)); // untouched

            // Mended: the damaged file taken away, the tile starts the check.
            QVERIFY(QFile::remove(QStringLiteral("database.db3")));
            s.tap(tile);
            // The fault text appears only once and StoreCheck::last succeeds, so the second tap
            // ran the check again instead of reusing the first result.
            QTRY_VERIFY(op.seen.size() >= 2);
            QCOMPARE(prompts.filter(QStringLiteral("数据库已损坏")).size(), 1);
            QVERIFY(StoreCheck::last().ok());
        }
    }

    // The lock after repeated run faults: Chinese interface only; a wrong,
    // blank-padded or dismissed code refuses and keeps the flag, the right
    // code clears it and the check goes on.
    void serviceLock_data()
    {
        // 1 is the Chinese interface and 2 English, as the row names show; typed is not used for
        // English since no prompt appears.
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("typed"); // %1: the code for the prompt's time
        QTest::addColumn<bool>("dismiss");
        QTest::addColumn<bool>("passes");
        QTest::newRow("wrong") << 1 << "12345678" << false << false;
        // Spaces around a right code refuse, so the input is compared as typed, not trimmed.
        QTest::newRow("blanks around") << 1 << " %1 " << false << false;
        QTest::newRow("dismissed") << 1 << "%1" << true << false;
        QTest::newRow("right") << 1 << "%1" << false << true;
        QTest::newRow("English: no prompt") << 2 << QString() << false << true;
    }
    void serviceLock()
    {
        QFETCH(int, language);
        QFETCH(QString, typed);
        QFETCH(bool, dismiss);
        QFETCH(bool, passes);
        StartRig s(148);
        QVERIFY2(s.rig.ok(), qPrintable(s.rig.error()));
        QTRY_VERIFY(!s.rig.temp->Get747Version().isEmpty());
        LanguageScope lang(language);
        // Reset to 0 at the end so later tests are not locked.
        DeviceSettingIni::Instance()->setCheckerror(1);
        bool tilesOffDuringPrompt = false;
        QStringList boxes;
        Operator op([&](QWidget *w) {
            const QString text = labels(w);
            if (auto *ask = qobject_cast<myMessageBoxtwo *>(w)) {
                // The code is computed for the time the prompt shows, so a minute ticking over
                // before typing does not change the expected code.
                const QRegularExpressionMatch m
                        = QRegularExpression(
                                  QStringLiteral("当前时间:(\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d)"))
                                  .match(text);
                QVERIFY2(m.hasMatch(), qPrintable(text));
                // Read while the prompt is open; the end of the test checks the tile is enabled
                // again.
                tilesOffDuringPrompt
                        = !s.window->findChild<TVXPushButton *>("pushButton_NewCheck")->isEnabled();
                const QDateTime at = QDateTime::fromString(m.captured(1), "yyyy-MM-dd hh:mm");
                QTest::keyClicks(ask->inputEdit,
                                 QString(typed).replace("%1", ServiceCode::forTime(at)));
                lookAt(w, QStringLiteral("servicelock"));
                if (dismiss)
                    QTest::keyClick(w, Qt::Key_Escape);
                else
                    click(w, QStringLiteral("确定"));
                return;
            }
            if (qobject_cast<myMessageBox *>(w)) {
                boxes << text;
                lookAt(w, QStringLiteral("servicelock_wrong"));
                click(w, QStringLiteral("确定"));
                return;
            }
            // The sample type: the check went on.
            QTest::mouseClick(w->findChild<TVXPushButton *>("pushButton_back"), Qt::LeftButton);
        });
        s.tap("pushButton_NewCheck");
        QTRY_VERIFY(!op.seen.isEmpty());
        // Chinese needs two screens, the prompt and then either the error box or the sample type;
        // English opens only the sample type.
        QTRY_VERIFY(op.seen.size() >= (language == 1 ? 2 : 1));
        if (language == 1)
            QVERIFY(tilesOffDuringPrompt);
        QCOMPARE(op.seen.last(), QLatin1String(passes ? "SelectSwatchTypeDialog" : "myMessageBox"));
        QCOMPARE(boxes.size(), passes ? 0 : 1);
        QVERIFY2(passes || boxes.first().contains(QStringLiteral("动态密码错误")),
                 qPrintable(boxes.join('/')));
        // Only a right code in Chinese clears the flag; English passes without touching it, so it
        // stays 1.
        QCOMPARE(DeviceSettingIni::Instance()->getCheckerror(), passes && language == 1 ? 0 : 1);
        QVERIFY(s.window->findChild<TVXPushButton *>("pushButton_NewCheck")->isEnabled());
        DeviceSettingIni::Instance()->setCheckerror(0);
    }

    // The walk of the patient driver: accepted goes on, rejected back; it
    // stops once a check finished and ends on a screen already released.
    void dialogWalk()
    {
        GlobalVariable::sfinish = false;
        QPointer<QDialog> patient = new QDialog;
        QDialog check;
        LinkedList a, b;
        a.dialog = patient.data();
        a.next = &b;
        b.dialog = &check;
        b.previous = &a;
        QStringList shown;
        bool finishes = true;
        // Records which screen is shown; returns 1 (accepted) for the patient screen and 0
        // (rejected) for the check screen.
        const auto run = [&](QDialog &d) {
            shown << (&d == &check ? "check" : "patient");
            if (&d != &check)
                return 1;
            if (finishes)
                GlobalVariable::sfinish = true; // the result screen ended the check
            else
                delete patient.data(); // released with the check screen's finished()
            return 0;
        };
        // The check rejects, but sfinish is set, so walk stops with true instead of going back to
        // the patient screen.
        QVERIFY(LinkedList::walk(&a, run));
        QCOMPARE(shown, (QStringList {"patient", "check"}));

        GlobalVariable::sfinish = false;
        shown.clear();
        finishes = false;
        // The rejection deletes the patient dialog; shown stays at two entries, so walk ends false
        // without showing the released screen again.
        QVERIFY(!LinkedList::walk(&a, run));
        QCOMPARE(shown, (QStringList {"patient", "check"}));
        QVERIFY(!LinkedList::walk(nullptr, run));
    }

    // A retest measures the same sample: patient, panel lot selection and
    // the numeric sample type stay; a new check starts from nothing.
    void retestKeepsTheSample()
    {
        // Both passes start from the same globals, so only the retest flag decides what survives.
        for (bool retest : {true, false}) {
            GlobalVariable::ssampletype = 2;
            GlobalVariable::spatient.setSwatchType(QStringLiteral("全血"));
            GlobalVariable::spanellotindex.panellot = QStringLiteral("2612");
            GlobalVariable::sfinish = true;
            GlobalVariable::serror = true;
            CheckStart::resetState(retest);
            QCOMPARE(GlobalVariable::ssampletype, retest ? 2 : 0);
            QCOMPARE(GlobalVariable::spatient.Swatchtype(),
                     retest ? QStringLiteral("全血") : QString());
            QCOMPARE(GlobalVariable::spanellotindex.panellot,
                     retest ? QStringLiteral("2612") : QString());
            QVERIFY(!GlobalVariable::sfinish && !GlobalVariable::serror);
        }
    }
};

VK7_TEST(tst_StartFlow)
#include "tst_startflow.moc"
