/*
 * Drives the settings screens, and saves made along the way in other flows, through their taps on
 * a full disk. It then checks that the operator sees exactly one not-saved box in the expected
 * language, and that the program, the reopened screen and `Setting.ini` keep the old value. Each
 * test runs only under the full-disk preload; otherwise it reruns its own row in a process that
 * has it through `rerunRowOnFullDisk`. `ScreenRow` says how to store the old value, which dialog
 * to open first, which tiles lead to the saving screen, what to change there and how to read the
 * value back. `walk` queues `ModalDriver` steps in order (menu tiles, the target screen, then back
 * keys in reverse), then runs the first dialog's `exec`. `SilentRow` covers saves made without
 * leaving a settings screen, each with its own driven flow.
 */
#include "common.h"
#include "data/dbrecords.h"
#include "data/globalvariable.h"
#include "data/sqliteinterface.h"
#include "diskfull.h"
#include "input/phoneticcfg.h"
#include "languagescope.h"
#include "modaldriver.h"
#include "platform/clock.h"
#include "settings/devicesettingini.h"
#include "settings/durablefile.h"
#include "temproot.h"
#include "testmain.h"
#include "ui/check/choicedialogs.h"
#include "ui/check/paneltypehelpdialog.h"
#include "ui/engineering/touchscreentestdialog.h"
#include "ui/settings/checkcustomdialog.h"
#include "ui/settings/datetimesetdialog.h"
#include "ui/settings/languagedialogs.h"
#include "ui/settings/operatesetdialog.h"
#include "ui/settings/optionscreens.h"
#include "ui/settings/printcustomdialog.h"
#include "ui/settings/reporttextdialogs.h"
#include "ui/settings/userverificationdialog.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTranslator>

#include <memory>

// The settings screens on a full disk: a setting that was not saved is said
// in the operator's language, and the program, the screen opened again and
// the file all hold the value the file held.
namespace {

// One settings screen case. `store` and `setting` work on the `DeviceSettingIni` instance, while
// `open`, `change` and `shown` work on widgets.
struct ScreenRow
{
    const char *name;
    // Installed as `GlobalVariable::slanguage`, and its translation is loaded for the whole run.
    int language;
    // Compared with the single box text the driver records.
    const char *notSaved; // the box, in the language the operator reads then
    std::function<void(DeviceSettingIni *)> store; // what the file holds
    // Only the language row uses the translator it is given.
    std::function<QDialog *(QTranslator *)> open;
    QStringList path; // the tiles touched on the way to the screen that saves
    const char *screen; // its class
    // Must change the setting, so that leaving the screen has something to save.
    std::function<void(QWidget *)> change; // the operator's touches there
    // What it shows of the setting; none: it cannot be opened again.
    std::function<QString(QWidget *)> shown;
    // Compared before and after, so a refused save must leave this string unchanged.
    std::function<QString(DeviceSettingIni *)> setting; // as the program reads it
};

// Null when the widget has no button of that object name.
TVXPushButton *button(QWidget *w, const char *name)
{
    return w->findChild<TVXPushButton *>(QLatin1String(name));
}

// The options chosen, by object name.
QString chosen(QWidget *w, const QStringList &options)
{
    QStringList out;
    for (const QString &name : options) {
        TVXPushButton *b = w->findChild<TVXPushButton *>(name);
        if (b && b->getPicName().endsWith(QLatin1String("_ok")))
            out << name;
    }
    return out.join(QLatin1Char(','));
}

// The fields' texts in the given order, joined by '|', e.g. "First Hospital|138|Dealer".
QString texts(QWidget *w, const QStringList &fields)
{
    QStringList out;
    for (const QString &name : fields)
        out << w->findChild<QLineEdit *>(name)->text();
    return out.join(QLatin1Char('|'));
}

// Taps the field before its text is set directly, rather than typing into it.
void type(QWidget *w, const char *field, const QString &text)
{
    auto *edit = w->findChild<QLineEdit *>(QLatin1String(field));
    windowTap(edit);
    edit->setText(text);
}

// Same '|'-joined order as `kHospitalFields`: title, phone, dealer.
QString hospital(DeviceSettingIni *s)
{
    const HosptialInfo h = s->getHosptialinfo();
    return h.reporttitle + QLatin1Char('|') + h.phone + QLatin1Char('|') + h.dealer;
}

const QStringList kHospitalFields {"lineEdit_hospital", "lineEdit_phone", "lineEdit_dealer"};

// The label of the first language whose button picture ends in "_ok"; empty when none does.
QString languageChosen(QWidget *w)
{
    for (const Struct_Language_Widget &l : static_cast<SetLanguageDialog *>(w)->languages()) {
        if (l.button->getPicName().endsWith(QLatin1String("_ok")))
            return l.label->text();
    }
    return QString();
}

// Each row's `notSaved` text matches its `language`, except the language rows, which expect the
// box in the language just chosen.
const QList<ScreenRow> &screenRows()
{
    static const QList<ScreenRow> table {
            {"report header",
             GlobalVariable::Chinese,
             "保存失败",
             [](DeviceSettingIni *s) {
                 // The old header, stored while the disk still works.
                 s->setHosptialinfo({QStringLiteral("First Hospital"), QStringLiteral("138"),
                                     QStringLiteral("Dealer")});
             },
             [](QTranslator *) { return new CheckCustomDialog; },
             {"pushButton_report", "pushButton_hospital"},
             "OrganizationCustomDialog",
             [](QWidget *w) { type(w, "lineEdit_hospital", QStringLiteral("Second Hospital")); },
             [](QWidget *w) { return texts(w, kHospitalFields); },
             hospital},
            {"report header form",
             GlobalVariable::Chinese,
             "保存失败",
             [](DeviceSettingIni *s) {
                 // The same old header; this screen saves on its set button, without being reached
                 // through menu tiles.
                 s->setHosptialinfo({QStringLiteral("First Hospital"), QStringLiteral("138"),
                                     QStringLiteral("Dealer")});
             },
             [](QTranslator *) { return new SetCompensateDialog; },
             {},
             "SetCompensateDialog",
             [](QWidget *w) {
                 type(w, "lineEdit_hospital", QStringLiteral("Second Hospital"));
                 windowTap(button(w, "pushButton_set"));
             },
             [](QWidget *w) { return texts(w, kHospitalFields); },
             hospital},
            {"remark",
             GlobalVariable::Chinese,
             "保存失败",
             [](DeviceSettingIni *s) { s->setRemarks(QStringLiteral("空腹采血")); },
             [](QTranslator *) { return new RemarksSetDialog; },
             {},
             "RemarksSetDialog",
             [](QWidget *w) { type(w, "lineEdit", QStringLiteral("餐后")); },
             [](QWidget *w) { return texts(w, {QStringLiteral("lineEdit")}); },
             [](DeviceSettingIni *s) { return s->getRemarks(); }},
            {"sound",
             GlobalVariable::English,
             "Saving failed",
             [](DeviceSettingIni *s) {
                 // Volume 1 and button sound 0, with the current value passed as the second
                 // argument.
                 s->setVolume({1, 0}, s->getVolume());
             },
             [](QTranslator *) { return new SoundSetDialog; },
             {},
             "SoundSetDialog",
             [](QWidget *w) { windowTap(button(w, "sound_quiet")); },
             [](QWidget *w) {
                 return chosen(w, {"sound_quiet", "sound_volume", "sound_buttonvolume"});
             },
             [](DeviceSettingIni *s) {
                 const Sound sound = s->getVolume();
                 return QStringLiteral("%1 %2").arg(sound.volume).arg(sound.button);
             }},
            {"print",
             GlobalVariable::English,
             "Saving failed",
             [](DeviceSettingIni *s) {
                 // Print tips 0 and model 0, with the current value passed as the second argument.
                 s->setPrinttips({0, 0}, s->getPrinttips());
             },
             [](QTranslator *) { return new PrintCustomDialog; },
             {},
             "PrintCustomDialog",
             [](QWidget *w) {
                 // Changes both the print choice and the paper size before leaving.
                 windowTap(button(w, "cueprint"));
                 windowTap(button(w, "print_A4"));
             },
             [](QWidget *w) {
                 return chosen(w,
                               {"directprint", "cueprint", "noprint", "print_thermal", "print_A4",
                                "print_A5"});
             },
             [](DeviceSettingIni *s) {
                 const Print p = s->getPrinttips();
                 return QStringLiteral("%1 %2").arg(p.printtips).arg(p.printmodel);
             }},
            {"baud rate",
             GlobalVariable::English,
             "Saving failed",
             [](DeviceSettingIni *s) { s->setRate(1); },
             [](QTranslator *) { return new BaudrateDialog; },
             {},
             "BaudrateDialog",
             [](QWidget *w) { windowTap(button(w, "pushButton_9600")); },
             [](QWidget *w) {
                 return chosen(w,
                               {"pushButton_115200", "pushButton_57600", "pushButton_38400",
                                "pushButton_19200", "pushButton_9600"});
             },
             [](DeviceSettingIni *s) { return QString::number(s->getRate()); }},
            {"sample types",
             GlobalVariable::English,
             "Saving failed",
             [](DeviceSettingIni *s) {
                 // Whole blood and plasma on, serum off; tapping serum and plasma flips both.
                 s->setSampleTypeSelect({1, 0, 1}, s->getSampleTypeSelect());
             },
             [](QTranslator *) { return new SampleTypeSelectDialog; },
             {},
             "SampleTypeSelectDialog",
             [](QWidget *w) {
                 windowTap(button(w, "serum"));
                 windowTap(button(w, "plasma"));
             },
             [](QWidget *w) {
                 return chosen(w, {"wholeblood", "serum", "plasma"});
             },
             [](DeviceSettingIni *s) {
                 const SampleTypeSelect t = s->getSampleTypeSelect();
                 return QStringLiteral("%1 %2 %3").arg(t.WholeBlood).arg(t.Serum).arg(t.Plasma);
             }},
            {"test-name language",
             GlobalVariable::Chinese,
             "保存失败",
             [](DeviceSettingIni *s) { s->setPrinttype(1); },
             [](QTranslator *) { return new testLanguageCustomDialog; },
             {},
             "testLanguageCustomDialog",
             [](QWidget *w) { windowTap(button(w, "ctype")); },
             [](QWidget *w) {
                 return chosen(w, {"etpye", "ctype"});
             },
             [](DeviceSettingIni *s) { return QString::number(s->getPrinttype()); }},
            {"operation options",
             GlobalVariable::English,
             "Saving failed",
             [](DeviceSettingIni *s) {
                 // Blue film prompt off and panel type help on; the screen toggles both.
                 s->setBluefilmPrompt(0);
                 s->setPanelTypeHelpIsNeed(1);
             },
             [](QTranslator *) { return new OperateSetDialog; },
             {},
             "OperateSetDialog",
             [](QWidget *w) {
                 windowTap(button(w, "pushButton_bluefilm"));
                 windowTap(button(w, "pushButton_waterbox"));
             },
             [](QWidget *w) {
                 return chosen(w, {"pushButton_bluefilm", "pushButton_waterbox"});
             },
             [](DeviceSettingIni *s) {
                 return QStringLiteral("%1 %2")
                         .arg(s->getBluefilmPrompt())
                         .arg(s->getPanelTypeHelpIsNeed());
             }},
            {"automatic time",
             GlobalVariable::English,
             "Saving failed",
             [](DeviceSettingIni *s) { s->setTimeState(1); },
             [](QTranslator *) { return new DateTimeSetDialog(0); },
             {},
             "DateTimeSetDialog",
             [](QWidget *w) { windowTap(button(w, "pushButton_auto")); },
             [](QWidget *w) { return chosen(w, {"pushButton_auto"}); },
             [](DeviceSettingIni *s) { return QString::number(s->getTimeState()); }},
            // Said in the language just chosen; the interface goes back to the stored one.
            {"language",
             GlobalVariable::English,
             "Speichern fehlgeschlagen",
             [](DeviceSettingIni *s) { s->setLanguage(GlobalVariable::English); },
             [](QTranslator *t) { return new SetLanguageDialog(t); },
             {},
             "SetLanguageDialog",
             [](QWidget *w) { windowTap(button(w, "pushButton_language5")); },
             languageChosen,
             [](DeviceSettingIni *s) {
                 // Holds both the stored language and the interface's current language, so a
                 // switch left in effect shows up in either.
                 return QStringLiteral("%1 %2")
                         .arg(s->getLanguage())
                         .arg(GlobalVariable::slanguage);
             }},
            {"first-start language",
             GlobalVariable::Chinese,
             "Speichern fehlgeschlagen",
             [](DeviceSettingIni *s) { s->setLanguage(0); },
             [](QTranslator *) { return new SelectLanguageDialog; },
             {},
             "SelectLanguageDialog",
             [](QWidget *w) { windowTap(button(w, "pushButton_deutsch")); },
             nullptr,
             [](DeviceSettingIni *s) { return QString::number(s->getLanguage()); }},
    };
    return table;
}

// Tries both spellings of the back button's name and taps the first found; does nothing if neither
// exists.
void tapBack(QWidget *w)
{
    for (const char *name : {"pushButton_Back", "pushButton_back"}) {
        if (TVXPushButton *b = button(w, name)) {
            windowTap(b);
            return;
        }
    }
}

// Opens the row's screen through its path, runs `there` on it, then leaves
// it and the menus before it by their back keys.
void walk(const ScreenRow &row, QTranslator *translator, ModalDriver &driver,
          const std::function<void(QWidget *)> &there)
{
    // A menu is left once the tap on its tile has returned. Until then the
    // menu is still inside that tap, the screen it opened closing (its refused
    // save said, its loop unwinding), and a back tapped there is lost.
    struct Menu
    {
        // Guarded, since the menu may already be deleted by the time a back step looks at it.
        QPointer<QWidget> screen;
        bool returned = false;
    };
    // Shared, because the tile steps fill the list and the back steps queued later read it.
    auto menus = std::make_shared<QList<Menu>>();
    // One step per tile: the modal that shows it is recorded as a menu before the tap.
    for (const QString &tile : row.path) {
        driver.then([tile, menus](QWidget *modal) {
            TVXPushButton *b = modal->findChild<TVXPushButton *>(tile);
            if (!b)
                return false;
            // The slot is reserved before the tap, because `windowTap` runs the opened screen's
            // whole modal session before it returns.
            const int at = menus->size();
            menus->append({modal, false});
            windowTap(b);
            (*menus)[at].returned = true;
            return true;
        });
    }
    driver.then([&row, there](QWidget *modal) {
        // Any other modal leaves the step unhandled.
        if (qstrcmp(modal->metaObject()->className(), row.screen) != 0)
            return false;
        // `there` may close and delete the screen, so back is tapped only when it still exists and
        // is visible.
        QPointer<QWidget> screen = modal;
        there(modal);
        if (screen && screen->isVisible())
            tapBack(screen);
        return true;
    });
    // Backs are queued innermost menu first, the reverse of the order the tiles opened them.
    for (int i = row.path.size() - 1; i >= 0; --i) {
        driver.then([menus, i](QWidget *modal) {
            const Menu menu = menus->value(i);
            // Taps back only on the recorded menu, and only once its tile's tap has returned.
            if (modal != menu.screen || !menu.returned)
                return false;
            tapBack(modal);
            return true;
        });
    }
    // The queued steps run on the modals that appear while this first dialog's `exec` loop runs.
    std::unique_ptr<QDialog> first(row.open(translator));
    first->exec();
}

// A save made on the way, not as a settings screen is left.
struct SilentRow
{
    // Test row tag.
    const char *name;
    // Run while the disk still works; `setting` reads the value that must survive.
    std::function<void(DeviceSettingIni *)> store; // before the disk fills
    // Drives the flow that saves along the way, using the driver for modals that appear during it.
    std::function<void(ModalDriver &)> run; // the operator's touches
    std::function<QString(DeviceSettingIni *)> setting;
};

const QList<SilentRow> &silentRows()
{
    static const QList<SilentRow> table {
            {"no more reminders of the blue film",
             [](DeviceSettingIni *s) { s->setBluefilmPrompt(0); },
             [](ModalDriver &driver) {
                 // Handles only the panel type help dialog; ticks its box and moves on with the
                 // next button.
                 driver.then([](QWidget *modal) {
                     auto *help = qobject_cast<PanelTypeHelpDialog *>(modal);
                     if (!help)
                         return false;
                     // The box's indicator, then "否".
                     QCheckBox *tick = help->checkBox;
                     QTest::mouseClick(help->windowHandle(), Qt::LeftButton, {},
                                       tick->mapTo(help, QPoint(20, 15)));
                     windowTap(help->pushButton_next);
                     return true;
                 });
                 // Running the dialog's `exec` lets the queued step act on it once it shows.
                 PanelTypeHelpDialog help(0);
                 help.exec();
             },
             [](DeviceSettingIni *s) { return QString::number(s->getBluefilmPrompt()); }},
            {"last log-in name",
             [](DeviceSettingIni *s) {
                 // Two users with the same password, so the log-in screen has "nurse" to switch
                 // to.
                 for (const char *name : {"admin", "nurse"}) {
                     Struct_UserInfo user;
                     user.name = QLatin1String(name);
                     user.password = QStringLiteral("5678");
                     user.authority = Authority_User;
                     user.createTime = user.modifyTime = Clock::currentDateTime();
                     SqliteInterface::Instance()->AddUserInfo(user);
                 }
                 // The last log-in name is admin; choosing nurse would save a new one.
                 s->setLoginUserName(QStringLiteral("admin"));
             },
             [](ModalDriver &driver) {
                 // The log-in screen shows itself, as at the start.
                 UserVerificationDialog login;
                 // The log-in dialog is shown without `exec`, so the test taps it directly and the
                 // driver handles only the chooser.
                 QVERIFY(QTest::qWaitForWindowExposed(&login));
                 // Taps the visible button labelled "nurse" in the chooser.
                 driver.on<SelectDialog>([](SelectDialog *chooser) {
                     for (TVXPushButton *b : chooser->buttons()) {
                         if (b->isVisible() && b->text() == QLatin1String("nurse"))
                             windowTap(b);
                     }
                 });
                 // Opens the account chooser; its step must be consumed before the name is
                 // checked.
                 windowTap(login.accountButton());
                 QTRY_VERIFY(driver.done());
                 QTRY_COMPARE(login.accountButton()->text(), QStringLiteral("nurse"));
                 QTest::keyClicks(login.passwordEdit(), QStringLiteral("5678"));
                 windowTap(login.findChild<TVXPushButton *>(QStringLiteral("pushButton_login")));
                 // A successful log-in accepts the dialog even though the name save was refused.
                 QTRY_COMPARE(login.result(), int(QDialog::Accepted));
                 QCOMPARE(GlobalVariable::g_LoginUser.name, QStringLiteral("nurse"));
             },
             [](DeviceSettingIni *s) { return s->getLoginUserName(); }},
            {"touch test passed", [](DeviceSettingIni *s) { s->setdebug(0); },
             [](ModalDriver &) {
                 // Guarded, because leaving the test deletes the dialog; `isNull` confirms it.
                 QPointer<TouchScreenTestDialog> test = new TouchScreenTestDialog(nullptr);
                 test->show();
                 QVERIFY(QTest::qWaitForWindowExposed(test));
                 // Taps each of the 34 targets in turn, 1 through 34, which finishes the touch
                 // test.
                 for (int n = 1; n <= 34; ++n)
                     windowTap(test->button(n));
                 // Waits until no modal widget is active before tapping back.
                 QTRY_VERIFY(!QApplication::activeModalWidget());
                 windowTap(test->findChild<TVXPushButton *>(QStringLiteral("pushButton_back")));
                 QTRY_VERIFY(test.isNull());
             },
             [](DeviceSettingIni *s) { return QString::number(s->getdebug()); }},
    };
    return table;
}

} // namespace

// All three tests run only under the full-disk preload, each in its own `TempRoot`.
class tst_ScreenSavesOnFullDisk : public QObject
{
    Q_OBJECT

private slots:
    // One data row per screen, tagged by its name.
    void notSavedIsSaid_data()
    {
        QTest::addColumn<int>("row");
        for (int i = 0; i < screenRows().size(); ++i)
            QTest::newRow(screenRows().at(i).name) << i;
    }
    void notSavedIsSaid()
    {
        QFETCH(int, row);
        const ScreenRow &r = screenRows().at(row);
        // Without the preload, this row is run again in a process that has it, and the child's
        // result decides the test.
        if (!underFullDiskPreload()) {
            QByteArray output;
            QVERIFY2(rerunRowOnFullDisk("tst_ScreenSavesOnFullDisk", "notSavedIsSaid", &output) == 0,
                     output.constData());
            return;
        }
        TempRoot root;
        QVERIFY(root.isValid());
        // The text fields' pinyin keyboard reads its dictionary once.
        QVERIFY(root.writeFile(QStringLiteral("pinyin/ziku"), QByteArray("a\xe5\x95\x8a\r\n")));
        // Loaded now, while the disk still works.
        PhoneticCfg::Instance();
        // Restored at the end so that later rows start from the same interface language.
        const int oldLanguage = GlobalVariable::slanguage;
        GlobalVariable::slanguage = r.language;
        QTranslator translator;
        // The row's translation must load; otherwise the box text would not match.
        QVERIFY(translator.load(languageFile(r.language)));
        QCoreApplication::installTranslator(&translator);

        // The shared instance is reloaded from this root's file before the old value is stored.
        DeviceSettingIni *settings = DeviceSettingIni::Instance();
        settings->reloadIni();
        r.store(settings);
        // The program's reading of the setting and the file's exact bytes are both taken before
        // the fill.
        const QString before = r.setting(settings);
        const QByteArray file = root.readFile(QStringLiteral("Setting.ini"));
        QVERIFY(!file.isEmpty());

        // Fills the disk that the app directory lies on, so every settings save from here on
        // fails.
        fillDisk(QFileInfo(root.appDir()).canonicalFilePath());
        QString shownBefore;
        {
            ModalDriver driver;
            walk(r, &translator, driver, [&](QWidget *screen) {
                // Read before the change, so it can be compared with what the screen shows when
                // reopened.
                if (r.shown)
                    shownBefore = r.shown(screen);
                r.change(screen);
            });
            // Every queued step ran: each menu was reached and left, and so was the screen.
            QVERIFY(driver.done());
            // Exactly one box, with this row's not-saved text.
            QCOMPARE(driver.boxes, QStringList {QString::fromUtf8(r.notSaved)});
        }
        // The program's own value survived the refused save.
        QCOMPARE(r.setting(settings), before);

        // Opened again, the screen shows what the file holds; left unchanged,
        // it has no save to report failed.
        if (r.shown) {
            QString shownAgain;
            ModalDriver again;
            walk(r, &translator, again, [&](QWidget *screen) { shownAgain = r.shown(screen); });
            QVERIFY(again.done());
            // The not-saved text in whatever language is now current, since the language row may
            // have switched it.
            const QString notSavedNow = QCoreApplication::translate("SettingsStyle", "保存失败");
            QVERIFY2(!again.boxes.contains(notSavedNow),
                     qPrintable(again.boxes.join(QLatin1Char('|'))));
            // The reopened screen shows the same value as before the change.
            QCOMPARE(shownAgain, shownBefore);
        }
        // The file is byte for byte as it was, and no side files are left next to it.
        QCOMPARE(root.readFile(QStringLiteral("Setting.ini")), file);
        for (const QString &left : DurableFile::leftovers(root.path(QStringLiteral("Setting.ini"))))
            QVERIFY2(!QFile::exists(left), qPrintable(left));
        // Frees the disk and waits for every modal to close before the translator and language are
        // restored.
        fillDisk(QString());
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCoreApplication::removeTranslator(&translator);
        GlobalVariable::slanguage = oldLanguage;
    }

    // A fresh instrument on a full disk holds no keys yet: a screen opened
    // and left untouched has nothing to save and says nothing.
    void freshScreenLeftUntouched_data()
    {
        // Two screens, each tested on a root with no settings file at all.
        QTest::addColumn<QString>("screen");
        QTest::newRow("report header") << "OrganizationCustomDialog";
        QTest::newRow("operation options") << "OperateSetDialog";
    }
    void freshScreenLeftUntouched()
    {
        QFETCH(QString, screen);
        if (!underFullDiskPreload()) {
            QByteArray output;
            QVERIFY2(rerunRowOnFullDisk("tst_ScreenSavesOnFullDisk", "freshScreenLeftUntouched", &output) == 0,
                     output.constData());
            return;
        }
        TempRoot root;
        QVERIFY(root.isValid());
        QVERIFY(root.writeFile(QStringLiteral("pinyin/ziku"), QByteArray("a\xe5\x95\x8a\r\n")));
        PhoneticCfg::Instance();
        LanguageScope scope(GlobalVariable::English);
        DeviceSettingIni *settings = DeviceSettingIni::Instance();
        // Both the settings file and its ".bak" are removed, so the reload finds no keys.
        const QString file = root.path(QStringLiteral("Setting.ini"));
        QFile::remove(file);
        QFile::remove(file + QStringLiteral(".bak"));
        settings->reloadIni();
        fillDisk(QFileInfo(root.appDir()).canonicalFilePath());
        {
            ModalDriver driver;
            // The only step: tap back on the first modal, leaving the screen untouched.
            driver.then([](QWidget *modal) {
                tapBack(modal);
                return true;
            });
            // Builds the dialog named by the data row; any other name falls back to the
            // organisation dialog.
            std::unique_ptr<QDialog> d(screen == QLatin1String("OperateSetDialog")
                                               ? static_cast<QDialog *>(new OperateSetDialog)
                                               : new OrganizationCustomDialog);
            d->exec();
            QVERIFY(driver.done());
            // No box at all, since there was nothing to save.
            QCOMPARE(driver.boxes, QStringList());
        }
        // Leaving the screen did not create the file.
        QVERIFY(!QFile::exists(file));
        fillDisk(QString());
        QTRY_VERIFY(!QApplication::activeModalWidget());
    }

    // The saves made on the way say a refusal as the settings screens do.
    void silentSaveRefusedIsSaid_data()
    {
        // One data row per save made on the way.
        QTest::addColumn<int>("row");
        for (int i = 0; i < silentRows().size(); ++i)
            QTest::newRow(silentRows().at(i).name) << i;
    }
    void silentSaveRefusedIsSaid()
    {
        QFETCH(int, row);
        const SilentRow &r = silentRows().at(row);
        if (!underFullDiskPreload()) {
            QByteArray output;
            QVERIFY2(rerunRowOnFullDisk("tst_ScreenSavesOnFullDisk", "silentSaveRefusedIsSaid", &output) == 0,
                     output.constData());
            return;
        }
        TempRoot root;
        QVERIFY(root.isValid());
        // Chinese, so the expected box below is the Chinese not-saved text.
        LanguageScope scope(GlobalVariable::Chinese);
        // Cleared before and after, so the logged-in user from one row cannot affect another.
        GlobalVariable::g_LoginUser = Struct_UserInfo();
        DeviceSettingIni *settings = DeviceSettingIni::Instance();
        settings->reloadIni();
        // Stores the old value while the disk works, then records the program's reading and the
        // file's bytes.
        r.store(settings);
        const QString before = r.setting(settings);
        const QByteArray file = root.readFile(QStringLiteral("Setting.ini"));
        fillDisk(QFileInfo(root.appDir()).canonicalFilePath());
        {
            ModalDriver driver;
            r.run(driver);
            QVERIFY(driver.done());
            // Exactly one box, as on the settings screens.
            QCOMPARE(driver.boxes, QStringList {QStringLiteral("保存失败")});
        }
        // Neither the program's value nor the file changed.
        QCOMPARE(r.setting(settings), before);
        QCOMPARE(root.readFile(QStringLiteral("Setting.ini")), file);
        // Frees the disk and waits until no modal remains.
        fillDisk(QString());
        QTRY_VERIFY(!QApplication::activeModalWidget());
        GlobalVariable::g_LoginUser = Struct_UserInfo();
    }
};

VK7_TEST(tst_ScreenSavesOnFullDisk)
#include "tst_screensavesonfulldisk.moc"
