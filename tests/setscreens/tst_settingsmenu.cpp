/*
 * Qt Test cases for the settings menu dialog, driven through the window system the way a touch
 * would reach it. They cover the tiles listed for each language and start-up type, nine tiles to a
 * page, the hidden corner press, the screens the tiles open, the password guard, and the optical
 * reset, factory restore, log backup and calibration import actions. Each test opens a TempRoot,
 * fixes the language with LanguageScope, shows the menu through ShownMenu and answers modal
 * dialogs in order with a ModalScript. It then checks files, the database and the CommandRunner
 * journal. Globals a test overrides, such as gs_starupType and Logger::gLogDir, are saved and
 * restored around the call that needs them.
 */
#include "testmain.h"

#include "data/analyzeresult.h"
#include "data/calibrateinfo.h"
#include "data/dbcondition.h"
#include "data/dbrecords.h"
#include "data/globalvariable.h"
#include "data/sqliteinterface.h"
#include "device/qdevicewatcher.h"
#include "device/usbctl.h"
#include "idlepaints.h"
#include "languagescope.h"
#include "logger.h"
#include "mainwindow.h"
#include "modalscript.h"
#include "platform/clock.h"
#include "platform/commandrunner.h"
#include "settings/cfgsettingini.h"
#include "settings/devicesettingini.h"
#include "settings/secretstore.h"
#include "simthread.h"
#include "startupsequence.h"
#include "temproot.h"
#include "ui/settings/systemsettingdialog.h"
#include "usbdiskmodel.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QWindow>

#include <memory>

namespace {

// The menu on the screen, for taps through the window system.
struct ShownMenu
{
    // Waits until the dialog is exposed, and fails the test otherwise, because press() clicks
    // through the window handle and needs a real window.
    ShownMenu()
    {
        menu.show();
        if (!QTest::qWaitForWindowExposed(&menu))
            QTest::qFail("the screen was not exposed", __FILE__, __LINE__);
    }
    // As a member, the dialog is built before the constructor body runs show(). With no parent it
    // is a top-level window that this struct owns.
    SystemSettingDialog menu {nullptr};

    // Tile types in the menu's own order, so tests can compare the exact sequence and not just the
    // set.
    QList<int> types() const
    {
        QList<int> out;
        for (const Struct_SettingButtonInfo &t : menu.tiles())
            out << t.type;
        return out;
    }
    // The click goes to the window handle at window coordinates, not to a widget, so the dialog's
    // own handling of the position decides what happens, as the corner press needs.
    void press(const QPoint &at) { QTest::mouseClick(menu.windowHandle(), Qt::LeftButton, {}, at); }
    // The tile button showing `type`, after paging to it.
    TVXPushButton *tile(int type)
    {
        // Page is index / 9 and slot is index % 9. For example, index 10 means page 1, slot 1.
        // Callers make sure the type is listed first, as landedScreens does with the corner press.
        const int index = types().indexOf(type);
        // Each loop stops only once page() reaches the target, so it relies on pagenext and pageup
        // moving the page toward it.
        while (menu.page() < index / 9)
            menu.pagenext();
        while (menu.page() > index / 9)
            menu.pageup();
        return menu.tileButton(index % 9);
    }
};

// Lines of the command journal that name one of the programs, program names only.
QStringList journaled(const QStringList &programs)
{
    // Takes the third space-separated field of each journal line as the program name and skips
    // shorter lines. Order and repeats are kept, so tests can compare exact sequences such as sync
    // then reboot.
    QStringList out;
    for (const QString &line : CommandRunner::journal()) {
        const QStringList parts = line.split(QLatin1Char(' '));
        if (parts.size() >= 3 && programs.contains(parts.at(2)))
            out << parts.at(2);
    }
    return out;
}

// The entry names of an archive, listed with the real 7za.
QStringList archiveEntries(const QString &archive)
{
    // The technical listing (-slt) prints one "Path = " line for the archive itself and one for
    // each entry.
    const CommandResult r = CommandRunner::run(
            QStringLiteral("7za"), {QStringLiteral("l"), QStringLiteral("-slt"), archive});
    // The archive's own block comes first, its entries after the rule.
    QStringList names;
    // Set at the dashed rule, so the archive's own Path line before it is skipped. mid(7) drops
    // the seven characters of "Path = ".
    bool entries = false;
    for (const QByteArray &line : r.output.split('\n')) {
        if (line.startsWith("----------"))
            entries = true;
        else if (entries && line.startsWith("Path = "))
            names << QString::fromUtf8(line.mid(7).trimmed());
    }
    return names;
}

} // namespace

// Each private slot is one test, and a slot ending in _data supplies the rows for the slot of the
// same name.
class tst_SettingsMenu : public QObject
{
    Q_OBJECT

private slots:
    // The main window's settings tile shows the menu, without a modal loop;
    // a second press replaces it.
    void settingsTileShowsTheMenu()
    {
        TempRoot root;
        LanguageScope scope(GlobalVariable::Chinese);
        // Pins the clock so the window does not depend on the real date.
        Clock::setCurrentDateTime(QDateTime(QDate(2031, 5, 10), QTime(10, 20)));
        auto window = std::make_unique<MainWindow>();
        window->translateLanguage();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // The settings tile is found by object name and tapped like a touch.
        auto *tile = window->findChild<TVXPushButton *>(QStringLiteral("pushButton_Set"));
        windowTap(tile);
        QList<SystemSettingDialog *> menus = window->findChildren<SystemSettingDialog *>();
        // Exactly one menu exists, it is visible and not modal, and no modal widget is active, so
        // the tap returned without entering a modal loop.
        QCOMPARE(menus.size(), 1);
        QVERIFY(menus.first()->isVisible() && !menus.first()->isModal());
        QVERIFY(!QApplication::activeModalWidget());
        // Seventeen tiles, the same count as the Chinese row of tileLists.
        QCOMPARE(menus.first()->tiles().size(), 17);
        windowTap(menus.first()->findChild<TVXPushButton *>(QStringLiteral("pushButton_Back")));
        QVERIFY(!menus.first()->isVisible());
        windowTap(tile);
        // QTRY waits until the count settles at one, so the second press leaves a single menu and
        // does not keep the old one alongside.
        QTRY_COMPARE(window->findChildren<SystemSettingDialog *>().size(), 1);
        // The window goes first, then the global watcher is deleted and set to null so no later
        // test sees a dangling pointer.
        window.reset();
        delete GlobalVariable::gs_watcher;
        GlobalVariable::gs_watcher = nullptr;
    }

    void tileLists_data()
    {
        // Rows give a language code, a start-up type, the expected tile types in order and the
        // page count.
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("startup");
        QTest::addColumn<QList<int>>("types");
        QTest::addColumn<int>("pages");
        // Chinese lists 17 types without 4. Start-up type 1 adds 4, making 18. English and German
        // list 16, without 20 and 21. Every row fits on two pages of nine.
        QTest::newRow("Chinese") << 1 << 0 << QList<int> {0,  1,  2,  3,  5,  6,  7,  8, 9,
                                                          10, 11, 12, 13, 15, 16, 20, 21}
                                 << 2;
        QTest::newRow("Chinese engineering")
                << 1 << 1
                << QList<int> {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 16, 20, 21} << 2;
        QTest::newRow("English") << 2 << 0 << QList<int> {0, 1, 2,  3,  4,  5,  6,  7,
                                                          8, 9, 10, 11, 12, 13, 15, 16}
                                 << 2;
        QTest::newRow("German engineering")
                << 5 << 1 << QList<int> {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 16} << 2;
    }
    void tileLists()
    {
        QFETCH(int, language);
        QFETCH(int, startup);
        QFETCH(QList<int>, types);
        QFETCH(int, pages);
        TempRoot root;
        LanguageScope scope(language);
        // The start-up type is overridden only while ShownMenu is built and then restored, so the
        // test expects the tile list to be fixed at construction.
        const int oldType = GlobalVariable::gs_starupType;
        GlobalVariable::gs_starupType = startup;
        ShownMenu m;
        GlobalVariable::gs_starupType = oldType;
        QCOMPARE(m.types(), types);
        QCOMPARE(m.menu.pageCount(), pages);
        // Page 0 full, the rest on the last page, every shown tile captioned.
        for (int i = 0; i < 9; ++i) {
            QVERIFY(m.menu.tileButton(i)->isVisible());
            QVERIFY(!m.menu.tileButton(i)->text().isEmpty());
        }
        // On the second page, slot i is visible only if i < size - 9. With 17 types, slots 0–7
        // show and slot 8 is hidden. With 18 all nine show. With 16, slots 0–6 show.
        m.menu.pagenext();
        for (int i = 0; i < 9; ++i)
            QCOMPARE(m.menu.tileButton(i)->isVisible(), i < types.size() - 9);
    }

    // The menu stays open under every settings screen: at rest it paints nothing.
    void idleMenuDoesNotPaint()
    {
        TempRoot root;
        LanguageScope scope(GlobalVariable::Chinese);
        ShownMenu m;
        QCOMPARE(m.menu.pageCount(), 2);
        // A menu at rest must paint nothing, both before and after paging.
        QCOMPARE(idlePaints(&m.menu), 0);
        m.menu.pagenext(); // the arrows change once, then rest again
        QCOMPARE(idlePaints(&m.menu), 0);
    }

    // Only a press in the lower-left corner adds the three service tiles,
    // once; a language change takes them away again.
    void cornerPress_data()
    {
        // Rows mark out the corner: (1,551) and (49,599) add the tiles, while x = 0, x = 50 and y
        // = 550 do not. The region is therefore x from 1 to 49 and y from 551 to at least 599.
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<bool>("adds");
        QTest::newRow("1,551") << QPoint(1, 551) << true;
        QTest::newRow("49,599") << QPoint(49, 599) << true;
        QTest::newRow("0,560") << QPoint(0, 560) << false;
        QTest::newRow("50,560") << QPoint(50, 560) << false;
        QTest::newRow("20,550") << QPoint(20, 550) << false;
    }
    void cornerPress()
    {
        QFETCH(QPoint, at);
        QFETCH(bool, adds);
        TempRoot root;
        LanguageScope scope(GlobalVariable::Chinese);
        ShownMenu m;
        const QList<int> before = m.types();
        m.press(at);
        // The three service tiles, 17, 18 and 19, are appended after the existing ones.
        QCOMPARE(m.types(), (adds ? before + QList<int> {17, 18, 19} : before));
        m.press(at);
        // A second press in the same place adds nothing more, so the tiles are added only once.
        QCOMPARE(m.types().size(), before.size() + (adds ? 3 : 0));
        if (!adds)
            return;
        // 17 + 3 = 20 tiles need three pages of nine.
        QCOMPARE(m.menu.pageCount(), 3);
        {
            LanguageScope english(GlobalVariable::English);
            // QTRY waits for the list to be rebuilt for English: 16 tiles, with no service tile.
            QTRY_COMPARE(m.types().size(), 16);
            QVERIFY(!m.types().contains(17));
            QCOMPARE(m.menu.tileButton(0)->text(), QStringLiteral("Device Info"));
        }
    }

    void pageArrows()
    {
        TempRoot root;
        LanguageScope scope(GlobalVariable::Chinese);
        ShownMenu m;
        auto *left = m.menu.findChild<TVXPushButton *>(QStringLiteral("pushButton_left"));
        auto *right = m.menu.findChild<TVXPushButton *>(QStringLiteral("pushButton_right"));
        // Each arrow check follows an explicit repaint(), so the checks see the arrow state as of
        // a paint.
        m.menu.repaint();
        // On page 0 the left arrow stays visible but is disabled and shows its "_x" picture.
        QVERIFY(left->isVisible() && !left->isEnabled());
        QCOMPARE(left->getPicName(), QStringLiteral(":/images/leftbutton_x"));
        QVERIFY(right->isEnabled());
        // Paging back from page 0 does not wrap around.
        m.menu.pageup();
        QCOMPARE(m.menu.page(), 0);
        windowTap(right);
        QCOMPARE(m.menu.page(), 1);
        m.menu.repaint();
        QVERIFY(left->isEnabled() && !right->isEnabled());
        QCOMPARE(right->getPicName(), QStringLiteral(":/images/rightbutton_x"));
        // Paging forward on the last page keeps page 1.
        m.menu.pagenext();
        QCOMPARE(m.menu.page(), 1);
        // Slot 0 of page 1 is index 9 of the Chinese list, which is type 10.
        QCOMPARE(m.menu.tileButton(0)->text(), QStringLiteral(" 数据库 "));
    }

    // Tiles that open a screen of their own, as a touch reaches them.
    void landedScreens_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("screen");
        // Type 2 opens a different screen depending on the language.
        QTest::newRow("communication, Chinese") << 1 << 2 << "NetworkSetDialog";
        QTest::newRow("communication, English") << 2 << 2 << "WiFiConfigureDialog";
        QTest::newRow("LIS") << 1 << 16 << "netlisdialog";
        QTest::newRow("critical values") << 1 << 20 << "CriticalValueDialog";
        QTest::newRow("date and time") << 1 << 1 << "DateTimeSetDialog";
        QTest::newRow("device information") << 1 << 0 << "DeviceInfoDialog";
        // A service tile: the corner press shows it; no password in Chinese.
        QTest::newRow("calibration factors, Chinese") << 1 << 17 << "DateTimeSelectDialog";
    }
    void landedScreens()
    {
        QFETCH(int, language);
        QFETCH(int, type);
        QFETCH(QString, screen);
        TempRoot root;
        LanguageScope scope(language);
        ShownMenu m;
        // (10,590) lies inside the corner region shown by cornerPress, so the service tiles are
        // added.
        if (!m.types().contains(type))
            m.press(QPoint(10, 590));
        // One step rejects the first modal dialog. seen records each modal shown, starting with
        // its class name and a colon.
        ModalScript script({[](QWidget *w) { static_cast<QDialog *>(w)->reject(); }});
        windowTap(m.tile(type));
        QTRY_VERIFY(script.done());
        QVERIFY2(script.seen.value(0).startsWith(screen + QLatin1Char(':')),
                 qPrintable(script.seen.join(QLatin1Char('\n'))));
        // Once rejected, the landed screen leaves no dialog child behind on the menu.
        QCOMPARE(m.menu.findChildren<QDialog *>().size(), 0);
    }

    // Without the password prompt a guarded tile does nothing at all.
    // Each guarded tile asks the settings password first; left by Back, the
    // prompt runs nothing.
    void guardedTilesAskThePassword()
    {
        TempRoot root;
        LanguageScope scope(GlobalVariable::English);
        // The ini file is reloaded and its bytes taken as a snapshot, so any write by a guarded
        // tile would show.
        CfgSettingIni::Instance()->reloadIni();
        const QByteArray cfg = root.readFile(QStringLiteral("CfgSetting.ini"));
        ShownMenu m;
        // For each guarded type, the only modal shown is the password prompt. After Back, no
        // second dialog opens.
        for (int type : {9, 10, 12, 13}) {
            ModalScript back(
                    {[](QWidget *prompt) { ModalScript::tapButton(prompt, "pushButton_Back"); }});
            windowTap(m.tile(type));
            QTRY_VERIFY(back.done());
            QTRY_VERIFY(!QApplication::activeModalWidget());
            QCOMPARE(back.seen.size(), 1);
            QVERIFY2(back.seen.first().startsWith(QStringLiteral("InputPasswordDialog")),
                     qPrintable(back.seen.join(QLatin1Char('\n'))));
        }
        // After all four tiles, the file is byte-for-byte unchanged and no reboot was journaled.
        QCOMPARE(root.readFile(QStringLiteral("CfgSetting.ini")), cfg);
        QVERIFY(journaled({QStringLiteral("reboot")}).isEmpty());
    }

    // Three working values go back to the factory ones, written over what
    // another program saved since; its other values and the dark levels
    // stay, and the program ends so that the start-up reboots.
    void opticalReset()
    {
        TempRoot root;
        LanguageScope scope(GlobalVariable::Chinese);
        {
            // A separate instance is built and destroyed before the shared instance reloads.
            CfgSettingIni firstStart; // the file a new instrument's store writes
        }
        CfgSettingIni *cfg = CfgSettingIni::Instance();
        cfg->reloadIni();
        FacInf factory = cfg->getFacInf();
        factory.ir = 1111;
        factory.cuv_t = 2222;
        factory.xdelay = 3333;
        factory.xdelay_600 = 4444;
        // Factory values are written only for the four listed keys.
        QVERIFY(cfg->setFacInf(factory,
                               {CfgSettingIni::factoryKey("ir"), CfgSettingIni::factoryKey("cuv_t"),
                                CfgSettingIni::factoryKey("xdelay"),
                                CfgSettingIni::factoryKey("xdelay_600")}));
        // Working values differ from the factory ones, so a reset is visible. wl340 and wl800 are
        // set to check that they are kept.
        McuCfg working = cfg->getMcucfg();
        working.ir = 1;
        working.cuv_t = 2;
        working.xdelay = 3;
        working.xdelay_600 = 4;
        working.wl340 = 71;
        working.wl800 = 79;
        QVERIFY(cfg->setMcucfg(working, cfg->getMcucfg()));
        {
            // A second instance writes only cuv_t and wl405, standing for another program's save
            // after the shared instance read the file.
            CfgSettingIni other; // a second program's save
            McuCfg theirs = other.getMcucfg();
            theirs.cuv_t = 90;
            theirs.wl405 = 77;
            QVERIFY(other.setMcucfg(
                    theirs, {CfgSettingIni::workingKey("cuv_t"), CfgSettingIni::workingKey("wl405")}));
        }

        ShownMenu m;
        int asked = 0;
        // The password step is replaced by a counter that always returns true, since asked is
        // above zero after the increment. The test expects it to be asked once.
        m.menu.setPasswordStep([&] { return ++asked > 0; });
        ModalScript script({[](QWidget *box) { ModalScript::tapButton(box, 0); }});
        // The tap is queued so it runs inside exec(). The reset ends the event loop, and exec()
        // must return 651.
        QTimer::singleShot(0, &m.menu, [&] { windowTap(m.tile(9)); });
        QCOMPARE(QCoreApplication::exec(), 651);
        QCOMPARE(asked, 1);
        // Button 0 of the confirmation box, whose text is checked here, accepts the reset.
        QVERIFY(script.seen.value(0).contains(QStringLiteral("参数将恢复至出厂，是否恢复")));
        // Values are checked in memory and again after reloading the file. ir, cuv_t and xdelay
        // return to 1111, 2222 and 3333, and cuv_t overwrites the other program's 90. xdelay_600
        // stays 4, not 4444. wl405 keeps the other program's 77.
        for (bool reloaded : {false, true}) {
            if (reloaded)
                cfg->reloadIni();
            const McuCfg after = cfg->getMcucfg();
            QCOMPARE(after.ir, quint16(1111));
            QCOMPARE(after.cuv_t, quint16(2222));
            QCOMPARE(after.xdelay, quint16(3333));
            QCOMPARE(after.xdelay_600, quint16(4));
            QCOMPARE(after.wl340, quint8(71));
            QCOMPARE(after.wl405, quint8(77));
            QCOMPARE(after.wl800, quint8(79));
        }
        // The start-up's own handling of the exit code, with no links to end.
        const int oldType = GlobalVariable::gs_starupType;
        // Start-up type 1 for the finish step, restored right after.
        GlobalVariable::gs_starupType = 1;
        const int code = StartupSequence().finish(651);
        GlobalVariable::gs_starupType = oldType;
        // finish() returns the code unchanged and journals exactly one reboot.
        QCOMPARE(code, 651);
        QCOMPARE(journaled({QStringLiteral("reboot")}), QStringList {QStringLiteral("reboot")});
    }

    // Parameters that were not written are said, and nothing reboots.
    void opticalResetNotWritten()
    {
        TempRoot root;
        LanguageScope scope(GlobalVariable::Chinese);
        CfgSettingIni::Instance()->reloadIni();
        QFile::remove(QStringLiteral("CfgSetting.ini"));
        // A directory takes the file's place, so writing the settings must fail.
        QVERIFY(QDir().mkdir(QStringLiteral("CfgSetting.ini"))); // cannot be replaced
        ShownMenu m;
        m.menu.setPasswordStep([] { return true; });
        // The first step confirms the reset and the second dismisses the failure message, which is
        // checked by index 1.
        ModalScript script({[](QWidget *box) { ModalScript::tapButton(box, 0); },
                            [](QWidget *box) { ModalScript::tapButton(box, 0); }});
        windowTap(m.tile(9));
        QTRY_VERIFY(script.done());
        QVERIFY2(script.seen.value(1).contains(QStringLiteral("参数恢复失败")),
                 qPrintable(script.seen.join(QLatin1Char('\n'))));
        QTRY_VERIFY(!QApplication::activeModalWidget());
        // After a failed write the menu stays open and nothing reboots.
        QVERIFY(m.menu.isVisible());
        QVERIFY(journaled({QStringLiteral("reboot")}).isEmpty());
        // The directory is removed and the instance reloaded, so the shared settings are not left
        // pointing at a directory.
        QVERIFY(QDir().rmdir(QStringLiteral("CfgSetting.ini")));
        CfgSettingIni::Instance()->reloadIni();
    }

    // Answered "否", the reset changes nothing and the program goes on.
    void opticalResetDeclined()
    {
        TempRoot root;
        LanguageScope scope(GlobalVariable::Chinese);
        CfgSettingIni::Instance()->reloadIni();
        const QByteArray cfg = root.readFile(QStringLiteral("CfgSetting.ini"));
        ShownMenu m;
        m.menu.setPasswordStep([] { return true; });
        // Button 1 declines. No exec() is needed because the program is not expected to end.
        ModalScript script({[](QWidget *box) { ModalScript::tapButton(box, 1); }});
        windowTap(m.tile(9));
        QTRY_VERIFY(script.done());
        // A declined reset leaves the file byte-for-byte as it was.
        QCOMPARE(root.readFile(QStringLiteral("CfgSetting.ini")), cfg);
    }

    void factoryRestore()
    {
        TempRoot root;
        LanguageScope scope(GlobalVariable::Chinese);
        DeviceSettingIni::Instance()->reloadIni();
        SqliteInterface *db = SqliteInterface::Instance();
        AnalyzeResult r;
        r.setPanelID(QStringLiteral("1"));
        r.setDateTime(QDateTime(QDate(2031, 5, 10), QTime(9, 30)));
        // Seeds one result, one user and one open-setting row, so the restore can be checked
        // against each table.
        QVERIFY(db->insertChkResultData(&r, 1));
        Struct_UserInfo user;
        user.name = QStringLiteral("nurse");
        user.password = QStringLiteral("1234");
        QVERIFY(db->AddUserInfo(user));
        Struct_Setting on;
        on.settingType = 0;
        on.settingValue = 1;
        QVERIFY(db->InsertIsOpenInfo(on));
        const QStringList files
                = {"debugmsg.log", "msgbakup.log",        "agingmsg.log",
                   "office.json",  "referencerange.json", "wifipasswd.ini",
                   "update.7z",    "msgbakup.mark",       "Log/2031-05-10_log.html"};
        for (const QString &f : files)
            QVERIFY(root.writeFile(f, "x"));
        // Absolute paths are written through the root, and checked later through root.path().
        for (const char *dir : {"TmpData/a", "Result/b", "AgingTmpData/c"})
            QVERIFY(root.writeFile(QStringLiteral("/usr/local/VantorialK7/%1/f").arg(dir), "x"));
        QVERIFY(SecretStore::setValue("calibratepassword", QStringLiteral("9999")));

        ShownMenu m;
        m.menu.setPasswordStep([] { return true; });
        ModalScript script({[](QWidget *box) { ModalScript::tapButton(box, 0); }});
        windowTap(m.tile(13));
        QTRY_VERIFY(script.done());
        // Button 0 of the confirmation box, whose text is checked here, starts the restore.
        QVERIFY(script.seen.value(0).contains(QStringLiteral("将恢复至出厂设置，是否恢复")));

        // Results are gone, while the user and the open-setting row remain, so the restore clears
        // results but keeps those tables.
        QVERIFY(!db->queryPatientData_new(DbCondition(), true).next());
        QVERIFY(db->GetUserInfoByUserName(QStringLiteral("nurse"), user));
        QVERIFY(db->GetIsOpenInfo());
        for (const QString &f : files)
            QVERIFY2(!QFile::exists(f), qPrintable(f));
        for (const char *dir : {"TmpData", "Result", "AgingTmpData"})
            QVERIFY(!QFileInfo::exists(root.path(QStringLiteral("/usr/local/VantorialK7/") + dir)));
        // The restore records a last-restore time above zero, and journals sync before reboot.
        QVERIFY(DeviceSettingIni::Instance()->getLastrestoretime() > 0);
        QCOMPARE(journaled({QStringLiteral("sync"), QStringLiteral("reboot")}),
                 (QStringList {QStringLiteral("sync"), QStringLiteral("reboot")}));
    }

    // The backup on k7sim's USB disk: an archive of the logs, the database
    // copy and the settings, without any secret.
    void logBackup_data()
    {
        QTest::addColumn<bool>("disk");
        QTest::addColumn<bool>("database");
        QTest::addColumn<QString>("message");
        // The "no database" row adds no user before the backup.
        QTest::newRow("whole") << true << true << "备份成功";
        QTest::newRow("no database") << true << false << "备份成功";
        QTest::newRow("no disk") << false << true << "请插入U盘";
    }
    void logBackup()
    {
        QFETCH(bool, disk);
        QFETCH(bool, database);
        QFETCH(QString, message);
        TempRoot root;
        SimThread sim;
        LanguageScope scope(GlobalVariable::Chinese);
        if (disk) {
            // The simulated disk appears as sdb1. QTRY waits until the USB control reports its
            // mount path.
            QVERIFY(sim.add(new UsbDiskModel, {{"present", true}, {"name", "sdb1"}}));
            QTRY_COMPARE(USBCtl::Instance()->USBname(), QStringLiteral("/media/sdb1/"));
        }
        DeviceSettingIni::Instance()->reloadIni();
        // A minimal settings file so that CfgSetting.ini is present to be archived.
        QVERIFY(root.writeFile(QStringLiteral("CfgSetting.ini"), "[mcucfg]\nir=1\n"));
        if (database)
            QVERIFY(SqliteInterface::Instance()->AddUserInfo(Struct_UserInfo()));
        // An old file still holding the settings password, and the secret store.
        QByteArray settings = root.readFile(QStringLiteral("Setting.ini"));
        // Sections are appended to Setting.ini: a password, and a report remark that must survive.
        settings += "\n[calibrate]\npassword=24680\n[report]\nremarks=keep me\n";
        QVERIFY(root.writeFile(QStringLiteral("Setting.ini"), settings));
        QVERIFY(SecretStore::setValue("calibratepassword", QStringLiteral("13579")));
        QVERIFY(root.writeFile(QStringLiteral("debugmsg.log"), "running log"));
        QVERIFY(root.writeFile(QStringLiteral("TmpData/7z/run1.7z"), "raw"));
        const QString oldLogDir = Logger::gLogDir;
        // The log directory is redirected so the day log below is found, and restored once the
        // script is done.
        Logger::gLogDir = QStringLiteral("./Log");
        QVERIFY(root.writeFile(QStringLiteral("Log/2031-05-10.html"), "day log"));

        ShownMenu m;
        ModalScript script({[](QWidget *box) { ModalScript::tapButton(box, 0); }});
        windowTap(m.tile(8));
        QTRY_VERIFY(script.done());
        Logger::gLogDir = oldLogDir;
        QVERIFY2(script.seen.value(0).contains(message), qPrintable(script.seen.join('\n')));
        if (!disk) {
            // With no disk, the running log is left in place.
            QVERIFY(QFile::exists(QStringLiteral("debugmsg.log")));
            return;
        }
        const QStringList archives = QDir(root.path(QStringLiteral("/media/sdb1/Log")))
                                             .entryList({QStringLiteral("*.7z")});
        QCOMPARE(archives.size(), 1);
        // Exactly one archive lands on the disk, and none is left in the working directory.
        QVERIFY(QDir().entryList({QStringLiteral("*.7z")}, QDir::Files).isEmpty());
        const QString archive = root.path(QStringLiteral("/media/sdb1/Log/") + archives.first());
        QStringList entries = archiveEntries(archive);
        // Both lists are sorted before comparing, so the order of the 7za listing does not matter.
        entries.sort();
        // debugmsg.log is absent by name. Its text ends up in msgbakup.log with a CRLF in front,
        // and run1.7z is stored without its folder.
        QStringList expected = {"CfgSetting.ini", "Log",          "Log/2031-05-10.html",
                                "Setting.ini",    "msgbakup.log", "run1.7z"};
        // The database copy is expected only in the row that added a user.
        if (database)
            expected << "databasetmp.db3";
        expected.sort();
        QVERIFY2(entries == expected, qPrintable(entries.join(' ')));
        QCOMPARE(root.readFile(QStringLiteral("msgbakup.log")), QByteArray("\r\nrunning log"));

        // Unpacked: no settings password anywhere in it.
        const QString out = root.appDir() + QStringLiteral("/unpacked");
        // The archive is extracted with 7za to read its Setting.ini as packed.
        QVERIFY(CommandRunner::run(QStringLiteral("7za"),
                                   {QStringLiteral("x"), QStringLiteral("-o") + out, archive})
                        .ok());
        const QByteArray packed = root.readFile(QStringLiteral("unpacked/Setting.ini"));
        // The packed Setting.ini keeps other sections, but holds neither the old file's password
        // nor the secret store's value.
        QVERIFY2(packed.contains("remarks=keep me"), packed.constData());
        QVERIFY(!packed.contains("24680"));
        QVERIFY(!packed.contains("13579"));
    }

    // Calibration data from the USB disk merged into the cache, or refused.
    void calibrationImport_data()
    {
        QTest::addColumn<bool>("disk");
        // Rows cover no disk, no file, a truncated object, a JSON array, which succeeds but adds
        // no project, and an object adding project Q. P is kept in every row.
        QTest::addColumn<QByteArray>("file"); // empty: no file on the disk
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("projects");
        const QStringList kept = {"P"};
        QTest::newRow("no disk") << false << QByteArray() << "请插入U盘" << kept;
        QTest::newRow("no file") << true << QByteArray() << "未找到定标文件" << kept;
        QTest::newRow("bad JSON") << true << QByteArray("{\"Q\":") << "文件解析失败" << kept;
        QTest::newRow("a list") << true << QByteArray("[]") << "更新成功" << kept;
        QTest::newRow("merged") << true << QByteArray(R"({"Q":{"ALT":{"240601":[1.5,0.5]}}})")
                                << "更新成功" << QStringList {"P", "Q"};
    }
    void calibrationImport()
    {
        QFETCH(bool, disk);
        QFETCH(QByteArray, file);
        QFETCH(QString, message);
        QFETCH(QStringList, projects);
        TempRoot root;
        SimThread sim;
        LanguageScope scope(GlobalVariable::Chinese);
        if (disk) {
            QJsonObject files;
            // The disk holds the file only when the row gives content.
            if (!file.isEmpty())
                files.insert(QStringLiteral("calibration_curve.json"), QString::fromUtf8(file));
            QVERIFY(sim.add(new UsbDiskModel,
                            {{"present", true}, {"name", "sdb1"}, {"files", files}}));
            QTRY_COMPARE(USBCtl::Instance()->USBname(), QStringLiteral("/media/sdb1/"));
        }
        // A lot of this month: older ones leave the cache when it is read.
        const QString lot = Clock::currentDateTime().toString(QStringLiteral("yyMM")) + "01";
        QVERIFY(root.writeFile(QStringLiteral("calibration_curve.json"),
                               QStringLiteral(R"({"P":{"AST":{"%1":[1,0]}}})").arg(lot).toUtf8()));
        // The cache is loaded from the file before the menu opens.
        CalibrateInfo::Instance()->loadfromCalfile();

        ShownMenu m;
        // The corner press adds tile 18, which is then tapped.
        m.press(QPoint(10, 590));
        ModalScript script({[](QWidget *box) { ModalScript::tapButton(box, 0); }});
        windowTap(m.tile(18));
        QTRY_VERIFY(script.done());
        QVERIFY2(script.seen.value(0).contains(message), qPrintable(script.seen.join('\n')));
        const QJsonObject stored
                = QJsonDocument::fromJson(root.readFile(QStringLiteral("calibration_curve.json")))
                          .object();
        // QJsonObject keys come back sorted, so the expected project lists are in alphabetical
        // order.
        QCOMPARE(stored.keys(), projects);
        // P's lot keeps its two values in every row.
        QCOMPARE(stored.value("P").toObject().value("AST").toObject().value(lot).toArray().size(),
                 2);
        // Only the merged row has Q, with its first value 1.5 stored as given under lot 240601.
        if (projects.contains(QStringLiteral("Q")))
            QCOMPARE(stored.value("Q")
                             .toObject()
                             .value("ALT")
                             .toObject()
                             .value("240601")
                             .toArray()
                             .at(0)
                             .toDouble(),
                     1.5);
    }
};

// The moc include that follows is needed because a Q_OBJECT class is declared in this source file.
VK7_TEST(tst_SettingsMenu)
#include "tst_settingsmenu.moc"
