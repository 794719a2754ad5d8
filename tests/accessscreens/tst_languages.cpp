/*
 * Checks SetLanguageDialog in three ways: which languages it offers and which one it marks, given
 * the stored code and the start-up type; how a live translator switches the main window and the
 * settings menu while the dialog stays open; and reference pictures of both language screens. The
 * two helpers read the dialog's languages() list, one for its captions and one for the marked
 * entry. Each test starts with an AccessRig, so settings are reloaded in a fresh root under a
 * known language. The switching test installs a translator before it builds MainWindow, then
 * removes it and clears the global watcher only after the window scope has ended.
 */
#include "accessrig.h"
#include "screenshot.h"
#include "testmain.h"

#include "common.h"
#include "device/qdevicewatcher.h"
#include "mainwindow.h"
#include "ui/settings/languagedialogs.h"
#include "ui/settings/systemsettingdialog.h"
#include "widgets/tvxpushbutton.h"

#include <QLabel>
#include <QTranslator>

namespace {

// Captions come back in the order languages() lists them, so a comparison checks the order as well
// as the set.
QStringList captions(const SetLanguageDialog &d)
{
    QStringList out;
    for (const Struct_Language_Widget &w : d.languages())
        out << w.label->text();
    return out;
}

// An entry counts as chosen when its button shows the option-ok picture. More than one marked
// entry gives a comma-joined string and none gives "", so a row that expects one name also fails
// on a double mark or a missing one.
QString chosenCaption(const SetLanguageDialog &d)
{
    QStringList out;
    for (const Struct_Language_Widget &w : d.languages()) {
        if (w.button->getPicName() == QLatin1String(":/images/pushbuttonoption_ok"))
            out << w.label->text();
    }
    return out.join(QLatin1Char(','));
}

} // namespace

class tst_Languages : public QObject
{
    Q_OBJECT

private slots:
    // The languages offered by the stored code and the start-up type.
    void offered_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("startup");
        QTest::addColumn<QStringList>("languages");
        QTest::addColumn<QString>("chosen");
        // The full list in display order. all.mid(1) is everything after the first caption, and
        // all.mid(0, 1) is the first caption alone.
        const QStringList all = {"中文",    "English",   "Русский", "Italiano",
                                 "Deutsch", "Português", "Spanish", "한국어"};
        QTest::newRow("none stored") << 0 << 0 << all << "中文";
        QTest::newRow("English") << 2 << 0 << QStringList(all.mid(1)) << "English";
        QTest::newRow("Chinese, engineering start") << 1 << 1 << all << "中文";
        // The Chinese code offers all languages only with start-up type 1. With start-up type 0
        // the single Chinese entry is left.
        QTest::newRow("Chinese, normal start") << 1 << 0 << QStringList(all.mid(0, 1)) << "中文";
    }
    void offered()
    {
        QFETCH(int, stored);
        QFETCH(int, startup);
        QFETCH(QStringList, languages);
        QFETCH(QString, chosen);
        AccessRig rig;
        DeviceSettingIni::Instance()->setLanguage(stored);
        // The start-up type is set only around construction, because that is when the dialog reads
        // it. Putting the old value back straight away keeps it from leaking into later rows and
        // tests.
        const int oldStartup = GlobalVariable::gs_starupType;
        GlobalVariable::gs_starupType = startup;
        SetLanguageDialog d(nullptr);
        GlobalVariable::gs_starupType = oldStartup;
        QCOMPARE(captions(d), languages);
        QCOMPARE(chosenCaption(d), chosen);
        // A lone offered language has its button at a fixed position instead of in the grid.
        if (languages.size() == 1)
            QCOMPARE(d.languages().first().button->pos(), QPoint(325, 220));
        // Back stores the code it opened with.
        runAnswered(&d, {tap("pushButton_Back")});
        // Back writes back the code the dialog opened with, so each row must still read its own
        // stored value.
        QCOMPARE(DeviceSettingIni::Instance()->getLanguage(), stored);
    }

    // German, then Russian: the main window and the settings menu follow at
    // once, the back button reads in the new language, Back stores 3.
    void switchesTheRunningInterface()
    {
        AccessRig rig;
        // English is stored and its file is loaded before the window exists, so the window and
        // menu start in English and the first switch is a real change.
        DeviceSettingIni::Instance()->setLanguage(2);
        GlobalVariable::slanguage = GlobalVariable::English;
        QTranslator translator;
        QVERIFY(translator.load(languageFile(2)));
        QCoreApplication::installTranslator(&translator);
        {
            // The window lives in an inner scope, so it is destroyed before the translator it uses
            // is removed below.
            auto window = std::make_unique<MainWindow>();
            window->translateLanguage();
            window->show();
            auto *setTile = window->findChild<TVXPushButton *>(QStringLiteral("pushButton_Set"));
            SystemSettingDialog menu(&translator, window.get());
            menu.show();
            SetLanguageDialog d(&translator, &menu);
            // Taps the button whose label equals the caption. Captions stay in their own
            // languages, so the step still finds "Русский" after the interface has turned German.
            const auto tapCaption = [](const QString &caption) {
                return [caption](QWidget *w) {
                    for (const Struct_Language_Widget &l :
                         static_cast<SetLanguageDialog *>(w)->languages()) {
                        if (l.label->text() == caption)
                            windowTap(l.button);
                    }
                };
            };
            QString germanTile;
            QString germanBack;
            QString germanMenu;
            // The whole switch happens inside one step because the dialog stays open throughout.
            // QTRY_COMPARE waits until the main window's tile has been retranslated.
            runAnswered(&d, {[&](QWidget *w) {
                VK7_LOOK(w, QStringLiteral("language_en"));
                tapCaption(QStringLiteral("Deutsch"))(w);
                QTRY_COMPARE(setTile->text(), QStringLiteral("Einstellungen"));
                // The menu tile and the Back text are read while German is in force, then checked
                // once the dialog has closed.
                germanMenu = menu.tileButton(0)->text();
                germanBack = w->findChild<TVXPushButton *>("pushButton_Back")->text();
                tapCaption(QStringLiteral("Русский"))(w);
                QTRY_COMPARE(setTile->text(), QStringLiteral("Настройки"));
                ModalScript::tapButton(w, "pushButton_Back");
            }});
            QCOMPARE(germanMenu, QStringLiteral("Geräteinfo"));
            // The screen's own Back already reads German (English before).
            QVERIFY(!germanBack.isEmpty() && germanBack != QStringLiteral("返    回")
                    && germanBack != QStringLiteral("Back"));
            QCOMPARE(menu.tileButton(0)->text(), QStringLiteral("Об устройстве"));
            QCOMPARE(GlobalVariable::slanguage, int(GlobalVariable::Russian));
            QCOMPARE(DeviceSettingIni::Instance()->getLanguage(), 3);
            // The language captions keep their own languages.
            QVERIFY(captions(d).contains(QStringLiteral("Deutsch")));
        }
        // Cleanup runs after the window scope: the translator is removed, the global watcher is
        // deleted and nulled, and the language global is reset for the next test.
        QCoreApplication::removeTranslator(&translator);
        delete GlobalVariable::gs_watcher;
        GlobalVariable::gs_watcher = nullptr;
        GlobalVariable::slanguage = GlobalVariable::Chinese;
    }

    void pictures()
    {
        AccessRig rig;
        // Code 0 is the "none stored" case above, so the full list appears in the picture.
        DeviceSettingIni::Instance()->setLanguage(0);
        SetLanguageDialog all(nullptr);
        VK7_LOOK(&all, QStringLiteral("language_zh"));
        SelectLanguageDialog first;
        VK7_LOOK(&first, QStringLiteral("firstlanguage_zh"));
    }
};

VK7_TEST(tst_Languages)
#include "tst_languages.moc"
