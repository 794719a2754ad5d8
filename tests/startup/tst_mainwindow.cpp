#include "CmdComm/comdata.h"
#include "data/globalvariable.h"
#include "data/sqliteinterface.h"
#include "device/qdevicewatcher.h"
#include "idlepaints.h"
#include "input/phoneticcfg.h"
#include "languagescope.h"
#include "links/socketthread.h"
#include "mainwindow.h"
#include "platform/clock.h"
#include "platform/commandrunner.h"
#include "screenshot.h"
#include "settings/devicesettingini.h"
#include "temproot.h"
#include "testmain.h"
#include "timescalefloor.h"
#include "ui/aging/debugagingdialog.h"
#include "ui/check/errinfodialog.h"
#include "ui/editor/projectdialog.h"
#include "ui/records/resultdialog.h"
#include "ui/startup/progressbarsplashscreen.h"
#include "ui/update/deviceinfodialog.h"
#include "ui/update/dialogreboottip.h"
#include "ui/update/filemanagementdialog.h"
#include "widgets/tvxpushbutton.h"
#include "windowtap.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <memory>

namespace {
const QStringList kUserTiles = {"pushButton_NewCheck", "pushButton_Quality", "pushButton_Report",
                                "pushButton_Set",      "pushButton_Help",    "pushButton_Exit"};
const QStringList kEngineeringTiles
        = {"pushButton_Debug", "pushButton_Project", "pushButton_debugAging", "pushButton_Aging",
           "pushButton_FM",    "pushButton_Net",     "pushButton_ErrInfo"};

QDateTime at(const QString &text)
{
    return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm"));
}

// One main window on a fresh root, built for a start-up type.
struct Window
{
    explicit Window(int type)
    {
        GlobalVariable::gs_starupType = type;
        window = std::make_unique<MainWindow>();
        window->translateLanguage();
    }
    ~Window()
    {
        window.reset();
        delete GlobalVariable::gs_watcher;
        GlobalVariable::gs_watcher = nullptr;
        GlobalVariable::gs_starupType = 0;
    }
    TVXPushButton *tile(const QString &name) const
    {
        return window->findChild<TVXPushButton *>(name);
    }
    QStringList visibleTiles() const
    {
        QStringList names;
        for (TVXPushButton *b : window->findChildren<TVXPushButton *>())
            if (b->isVisibleTo(window.get()))
                names << b->objectName();
        names.sort();
        return names;
    }
    QString clock() const { return window->findChild<QLabel *>(QStringLiteral("label"))->text(); }

    std::unique_ptr<MainWindow> window;
};

QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}
} // namespace

class tst_MainWindowStart : public QObject
{
    Q_OBJECT

private slots:
    void tilesFollowStartupType()
    {
        TempRoot root;
        {
            Window normal(0);
            QCOMPARE(normal.visibleTiles(), sorted(kUserTiles));
            QVERIFY(normal.tile("pushButton_NewCheck")->isEnabled());
        }
        {
            Window engineering(1);
            QCOMPARE(engineering.visibleTiles(), sorted(kUserTiles + kEngineeringTiles));
            QCOMPARE(engineering.tile("pushButton_NewCheck")->pos(), QPoint(131, 175));
            QCOMPARE(engineering.tile("pushButton_Debug")->pos(), QPoint(131, 80));
            QCOMPARE(engineering.tile("pushButton_Debug")->text(), QStringLiteral("调  试"));
        }
        {
            Window degraded(3);
            QCOMPARE(degraded.visibleTiles(), sorted(kUserTiles));
            for (const char *check : {"pushButton_NewCheck", "pushButton_Quality"}) {
                QVERIFY(!degraded.tile(check)->isEnabled());
                QCOMPARE(degraded.tile(check)->getPicName(),
                         QStringLiteral(":/images/mainbutton_x"));
            }
            QVERIFY(degraded.tile("pushButton_Report")->isEnabled());
        }
        {
            // Local server whose wired link did not come up: the form as laid out.
            Window unknown(2);
            QCOMPARE(unknown.visibleTiles(), sorted(kUserTiles + kEngineeringTiles));
            QCOMPARE(unknown.tile("pushButton_Debug")->pos(), QPoint(130, 40));
        }
    }

    void languageOutsideRangeIsIgnored()
    {
        TempRoot root;
        LanguageScope english(2);
        Window w(0);
        for (int language : {0, 9})
            w.window->setLanguage(language);
        QCOMPARE(GlobalVariable::slanguage, 2);
        w.window->setLanguage(8);
        QCOMPARE(GlobalVariable::slanguage, 8);
    }

    void clockShowsInstrumentTime()
    {
        TempRoot root;
        Clock::setCurrentDateTime(at("2031-05-10 10:20"));
        {
            LanguageScope chinese(1);
            Window w(0);
            const QDateTime shown = QDateTime::fromString(w.clock(), "yyyy-MM-dd HH:mm");
            QVERIFY2(qAbs(shown.secsTo(at("2031-05-10 10:20"))) < 600, qPrintable(w.clock()));
        }
        {
            LanguageScope english(2);
            Window w(0);
            const QDateTime shown = QDateTime::fromString(w.clock(), "dd/MM/yyyy HH:mm");
            QVERIFY2(qAbs(shown.secsTo(at("2031-05-10 10:20"))) < 600, qPrintable(w.clock()));
        }
    }

    // The home screen at rest paints nothing: its clock shows the minute and
    // changes with it only (the minute is far off here), the engineering
    // start's second tick finds nothing changed.
    void restingHomeScreenPaintsNothing_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("tile"); // an engineering screen opened over it
        QTest::newRow("operator") << 0 << QString();
        QTest::newRow("engineering") << 1 << QString();
        QTest::newRow("engineering, status overlay under the aging menu")
                << 1 << QStringLiteral("pushButton_debugAging");
        QTest::newRow("without panel checks") << 3 << QString();
    }
    void restingHomeScreenPaintsNothing()
    {
        QFETCH(int, type);
        QFETCH(QString, tile);
        TempRoot root;
        LanguageScope chinese(1);
        TimeScaleFloor realTime(1.0);
        Clock::setCurrentDateTime(QDateTime(QDate(2031, 5, 10), QTime(10, 20, 2)));
        Window w(type);
        QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
        if (!tile.isEmpty()) {
            windowTap(w.tile(tile));
            auto *screen = w.window->findChild<DebugAgingDialog *>();
            QVERIFY(screen && QTest::qWaitForWindowExposed(screen));
            QMetaObject::invokeMethod(w.window.get(), "showtemp"); // the overlay's first tick
        }
        // Long enough for two of the engineering start's ticks.
        QCOMPARE(idlePaints(w.window.get(), 2500), 0);
        QCOMPARE(w.clock(), QStringLiteral("2031-05-10 10:20"));
    }

    void rebootRule_data()
    {
        QTest::addColumn<QString>("now");
        QTest::addColumn<int>("hoursSinceReboot");
        QTest::addColumn<int>("hoursUp");
        QTest::addColumn<bool>("checking");
        QTest::addColumn<bool>("due");
        QTest::newRow("01:59") << "2031-05-10 01:59" << 48 << 48 << false << false;
        QTest::newRow("02:00") << "2031-05-10 02:00" << 48 << 48 << false << true;
        QTest::newRow("05:59") << "2031-05-10 05:59" << 48 << 48 << false << true;
        QTest::newRow("06:00") << "2031-05-10 06:00" << 48 << 48 << false << false;
        QTest::newRow("check running") << "2031-05-10 03:00" << 48 << 48 << true << false;
        QTest::newRow("rebooted 23 h ago") << "2031-05-10 03:00" << 23 << 48 << false << false;
        QTest::newRow("up 23 h") << "2031-05-10 03:00" << 48 << 23 << false << false;
        QTest::newRow("reboot time in future") << "2031-05-10 03:00" << -30 << 48 << false << true;
    }
    void rebootRule()
    {
        QFETCH(QString, now);
        QFETCH(int, hoursSinceReboot);
        QFETCH(int, hoursUp);
        QFETCH(bool, checking);
        QFETCH(bool, due);
        const QDateTime t = at(now);
        const qint64 s = MainWindow::cloudSeconds(t);
        QCOMPARE(MainWindow::rebootDue(t, int(s - hoursSinceReboot * 3600), s - hoursUp * 3600,
                                       checking),
                 due);
    }

    // The rule holds on the instrument clock and never reboots unwarned; the
    // records screen open holds it back. A cancelled warning comes back the
    // next day; one left alone counts down and reboots after a sync.
    void dailyRebootRuleOnInstrumentClock()
    {
        TempRoot root;
        DeviceSettingIni::Instance()->reloadIni();
        DeviceSettingIni::Instance()->setReboottime(0);
        Clock::setCurrentDateTime(at("2031-05-10 03:00"));
        Window w(0);
        QMetaObject::invokeMethod(w.window.get(), "showtime");
        QCOMPARE(DeviceSettingIni::Instance()->getReboottime(), 0);
        // A day later (and a little, for a fast clock), with the records open.
        Clock::setCurrentDateTime(at("2031-05-11 03:30"));
        QTimer::singleShot(0, w.tile("pushButton_Report"), &QPushButton::click);
        QTRY_VERIFY(w.window->findChild<ResultDialog *>()
                    && w.window->findChild<ResultDialog *>()->isVisible());
        QMetaObject::invokeMethod(w.window.get(), "showtime");
        QCOMPARE(DeviceSettingIni::Instance()->getReboottime(), 0);
        w.window->findChild<ResultDialog *>()->close();
        QTRY_VERIFY(!w.window->findChild<ResultDialog *>()
                    || !w.window->findChild<ResultDialog *>()->isVisible());
        QStringList warnings;
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(qobject_cast<DialogRebootTip *>(QApplication::activeModalWidget()));
            auto *tip = qobject_cast<DialogRebootTip *>(QApplication::activeModalWidget());
            warnings << tip->findChild<QLabel *>(QStringLiteral("label_title"))->text();
            windowTap(tip->findChild<QWidget *>(QStringLiteral("pushButton_Back")));
        });
        QMetaObject::invokeMethod(w.window.get(), "showtime");
        QCOMPARE(warnings.size(), 1);
        QString journal = CommandRunner::journal().join('\n');
        QVERIFY(!journal.contains(QStringLiteral(" sync")));
        QVERIFY(!journal.contains(QStringLiteral(" reboot")));
        QVERIFY(qAbs(DeviceSettingIni::Instance()->getReboottime()
                     - MainWindow::cloudSeconds(at("2031-05-11 03:30")))
                < 600);
        // The same day asks no more.
        QMetaObject::invokeMethod(w.window.get(), "showtime");
        QVERIFY(!QApplication::activeModalWidget());

        // The next night the warning is left alone: sync, then reboot.
        Clock::setCurrentDateTime(at("2031-05-12 05:59"));
        QMetaObject::invokeMethod(w.window.get(), "showtime");
        journal = CommandRunner::journal().join('\n');
        const int sync = journal.indexOf(QStringLiteral(" sync"));
        QVERIFY2(sync >= 0 && journal.indexOf(QStringLiteral(" reboot"), sync) > sync,
                 qPrintable(journal));
    }

    // The device information screen (its upload) holds the daily reboot back
    // while it is open, as the records do.
    void dailyRebootWaitsForTheDeviceInformation()
    {
        TempRoot root;
        DeviceSettingIni::Instance()->reloadIni();
        DeviceSettingIni::Instance()->setReboottime(0);
        Clock::setCurrentDateTime(at("2031-05-10 03:00"));
        Window w(0);
        Clock::setCurrentDateTime(at("2031-05-11 03:30"));
        int warnings = 0;
        QTimer refuse;
        connect(&refuse, &QTimer::timeout, [&warnings] {
            if (auto *tip = qobject_cast<DialogRebootTip *>(QApplication::activeModalWidget())) {
                ++warnings;
                tip->reject();
            }
        });
        refuse.start(20);
        {
            DeviceInfoDialog info(w.window.get());
            info.show();
            QVERIFY(QTest::qWaitForWindowExposed(&info));
            QMetaObject::invokeMethod(w.window.get(), "showtime");
            QCOMPARE(warnings, 0);
            QCOMPARE(DeviceSettingIni::Instance()->getReboottime(), 0);
        }
        // Closed: the warning comes.
        QMetaObject::invokeMethod(w.window.get(), "showtime");
        QCOMPARE(warnings, 1);
    }

    // The engineering file-management tile opens the file manager without a
    // modal loop; a second press replaces it.
    void fileManagementTile()
    {
        TempRoot root;
        Window w(1);
        w.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
        windowTap(w.tile("pushButton_FM"));
        auto *first = w.window->findChild<FileManagementDialog *>();
        QVERIFY(first);
        QTRY_VERIFY(first->isVisible());
        QVERIFY(!first->isModal());
        QPointer<FileManagementDialog> old(first);
        first->close();
        windowTap(w.tile("pushButton_FM"));
        QVERIFY(!old);
        QTRY_VERIFY(w.window->findChild<FileManagementDialog *>()->isVisible());
    }

    void dustFilterReminder_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<bool>("due");
        QTest::addColumn<int>("storedYear");
        QTest::addColumn<int>("storedMonth");
        QTest::newRow("first start") << 0 << 0 << false << 2031 << 5;
        QTest::newRow("same month") << 2031 << 5 << false << 2031 << 5;
        QTest::newRow("new month") << 2031 << 4 << true << 2031 << 5;
        QTest::newRow("new year") << 2030 << 11 << true << 2031 << 5;
        QTest::newRow("clock set back") << 2032 << 1 << false << 2032 << 1;
    }
    void dustFilterReminder()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(bool, due);
        QFETCH(int, storedYear);
        QFETCH(int, storedMonth);
        // On the instrument's clock, set well away from the host's date.
        TempRoot root;
        DeviceSettingIni::Instance()->reloadIni();
        Clock::setCurrentDateTime(at("2031-05-20 12:00"));
        Sponge stored {year, month};
        QCOMPARE(MainWindow::spongeReminderDue(stored, Clock::currentDateTime().date()), due);
        QCOMPARE(stored.year, storedYear);
        QCOMPARE(stored.month, storedMonth);
        // The window keeps the stored month in the settings.
        DeviceSettingIni::Instance()->setSpongetips(Sponge {year, month});
        Window w(0);
        QCOMPARE(DeviceSettingIni::Instance()->getSpongetips().month, storedMonth);
    }

    // What the operator sees: the filled (green) part of the drawn bar, in the
    // order the start-up sets the phases; it moves back once, at phase 1.
    void splashBarShowsTheStartupProgress()
    {
        TempRoot root;
        ProgressBarSplashScreen splash;
        splash.resize(800, 600);
        const auto filled = [&splash] {
            const QImage shot = splash.grab().toImage();
            int green = 0;
            for (int x = 0; x < shot.width(); ++x)
                green += shot.pixelColor(x, ProgressBarSplashScreen::kBarY + 4)
                                == QColor(0x2E, 0x8B, 0x57)
                        ? 1
                        : 0;
            return green;
        };
        QCOMPARE(filled(), 0);
        const QList<int> order {2, 3, 1, 4, 5, 6, 8};
        for (int phase : order) {
            splash.setCurProcess(ProgressBarSplashScreen::SplashScreen_Process(phase));
            QCOMPARE(filled(), 800 * phase / 9);
        }
    }

    // The project tile opens the panel project editor over the home screen
    // with the status overlay; its exit puts the clock back, and the next
    // press releases the closed editor for a new one.
    void projectTileOpensTheEditor()
    {
        TempRoot root;
        Clock::setCurrentDateTime(at("2031-05-10 10:20")); // the dust filter reminder stays away
        // The project name's pinyin keyboard reads its dictionary once.
        QVERIFY(root.writeFile("pinyin/ziku", QByteArray("a\xe5\x95\x8a\r\n")));
        PhoneticCfg::Instance();
        Window w(1);
        QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
        auto *clock = w.window->findChild<QLabel *>(QStringLiteral("label"));
        const QPoint clockAt = clock->pos();
        windowTap(w.tile("pushButton_Project"));
        QPointer<ProjectDialog> editor = w.window->findChild<ProjectDialog *>();
        QVERIFY(editor);
        QVERIFY(QTest::qWaitForWindowExposed(editor));
        QCOMPARE(editor->pos(), QPoint(0, 50));
        QVERIFY(clock->pos() != clockAt);
        windowTap(editor->findChild<QWidget *>(QStringLiteral("pushButton_17")));
        QVERIFY(!editor->isVisible());
        QCOMPARE(clock->pos(), clockAt);
        windowTap(w.tile("pushButton_Project"));
        QTRY_VERIFY(!editor);
        QCOMPARE(w.window->findChildren<ProjectDialog *>().size(), 1);
    }

    // Engineering start with log-in on: the tiles keep clear of Help, Exit and
    // Switch, with a gap between (a tile that touches a key reads as one with
    // it), and inside the screen; with an engineering screen up, the status
    // overlay leaves the clock and the account text uncovered.
    void engineeringLayout()
    {
        TempRoot root;
        Clock::setCurrentDateTime(at("2031-05-10 10:20"));
        Struct_Setting on;
        on.settingType = 0;
        on.settingValue = 1;
        on.createTime = on.modifyTime = Clock::currentDateTime();
        QVERIFY(SqliteInterface::Instance()->InsertIsOpenInfo(on));
        // The project editor's pinyin keyboard reads its dictionary once; a
        // missing one asks for a tap on a box.
        QVERIFY(root.writeFile("pinyin/ziku", QByteArray("a\xe5\x95\x8a\r\n")));
        PhoneticCfg::Instance();
        QStringList lines;
        {
            Window w(1);
            QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
            QWidget *central = w.window->centralWidget();
            const QStringList misplaced = misplacedWidgets(central);
            QVERIFY2(misplaced.isEmpty(), qPrintable(misplaced.join(QLatin1String("; "))));
            QVERIFY(w.tile("pushButton_SwitchUser")->isVisible());
            for (const char *key :
                 {"pushButton_Help", "pushButton_Exit", "pushButton_SwitchUser"}) {
                const QRect around = w.tile(QLatin1String(key))->geometry().adjusted(-4, -4, 4, 4);
                for (const QString &name : kEngineeringTiles)
                    if (w.tile(name)->geometry().intersects(around))
                        lines << name + QLatin1String(" touches ") + QLatin1String(key);
            }
            // The status pictures, drawn at their own size, stand apart from the tiles.
            const QList<QPair<QPoint, const char *>> pictures
                    = {{{36, 78}, "LIS-connected"}, {{36, 78}, "LIS-unconnected"},
                       {{70, 78}, "wifi"},          {{70, 78}, "wifidis"},
                       {{104, 78}, "3g"},           {{104, 78}, "3gdis"}};
            for (const auto &[corner, name] : pictures) {
                const QImage picture(QStringLiteral(":/images/%1.png").arg(QLatin1String(name)));
                QVERIFY(!picture.isNull());
                const QRect apart = QRect(corner, picture.size()).adjusted(-4, -4, 4, 4);
                for (TVXPushButton *tile : central->findChildren<TVXPushButton *>())
                    if (tile->isVisible() && tile->geometry().intersects(apart))
                        lines << QLatin1String(name) + QLatin1String(" at ") + tile->objectName();
            }

            windowTap(w.tile("pushButton_Project"));
            QPointer<ProjectDialog> editor = w.window->findChild<ProjectDialog *>();
            QVERIFY(editor);
            QMetaObject::invokeMethod(w.window.get(), "showtemp"); // the overlay's tick
            auto *clock = w.window->findChild<QLabel *>(QStringLiteral("label"));
            auto *user = w.window->findChild<QLabel *>(QStringLiteral("label_user"));
            QVERIFY(user->isVisible());
            int overlay = 0;
            for (QWidget *child :
                 central->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
                if (!child->isVisible() || child == clock || child == user
                    || qobject_cast<TVXPushButton *>(child))
                    continue;
                ++overlay;
                for (QLabel *text : {clock, user})
                    if (child->geometry().intersects(text->geometry()))
                        lines << child->objectName() + QLatin1String(" over ") + text->objectName();
            }
            QCOMPARE(overlay, 6); // three temperatures, three lamps
            QVERIFY(!clock->geometry().intersects(user->geometry()));
            windowTap(editor->findChild<QWidget *>(QStringLiteral("pushButton_17")));
            QMetaObject::invokeMethod(w.window.get(), "showtemp");
            QCOMPARE(user->pos(), QPoint(420, 13));
        }
        QVERIFY2(lines.isEmpty(), qPrintable(lines.join(QLatin1String("; "))));
    }

    // Each status picture stands out from the part of the home screen it is
    // drawn on, in every state of the links: the operator reads the state
    // from it.
    void statusIconsStandOut_data()
    {
        QTest::addColumn<int>("nettype");
        QTest::addColumn<bool>("lis");
        QTest::newRow("WLAN joined, LIS up") << 0 << true;
        QTest::newRow("cellular up, LIS down") << 1 << false;
        QTest::newRow("WLAN lost") << 2 << false;
        QTest::newRow("cellular lost, LIS up") << 3 << true;
    }
    void statusIconsStandOut()
    {
        QFETCH(int, nettype);
        QFETCH(bool, lis);
        TempRoot root;
        Clock::setCurrentDateTime(at("2031-05-10 10:20"));
        LanguageScope chinese(1); // the cellular picture shows in every state
        const int nettypeBefore = GlobalVariable::gs_nettype;
        GlobalVariable::gs_nettype = nettype;
        SocketThread::Instance()->bConnected = lis;
        QImage shot;
        {
            Window w(0);
            shot = grabPicture(w.window.get(),
                               QStringLiteral("mainwindow_status_%1_%2").arg(nettype).arg(lis))
                           .convertToFormat(QImage::Format_RGB32);
        }
        GlobalVariable::gs_nettype = nettypeBefore;
        SocketThread::Instance()->bConnected = false;
        for (const QPoint &corner : {QPoint(36, 78), QPoint(70, 78), QPoint(104, 78)}) {
            const QRect icon(corner, QSize(30, 24));
            const QColor behind = commonestColour(shot, icon);
            const QColor ink = inkAgainst(shot, icon, behind);
            // Graphics are read at 3:1; whole strokes, not an edge pixel.
            const int strokes = countPixels(
                    shot, icon, [&](const QColor &c) { return contrastRatio(c, behind) >= 3.0; });
            QVERIFY2(strokes >= 30,
                     qPrintable(QStringLiteral("icon at %1,%2: %3 pixels of %4 on %5, ratio %6")
                                        .arg(corner.x())
                                        .arg(corner.y())
                                        .arg(strokes)
                                        .arg(ink.name(), behind.name())
                                        .arg(contrastRatio(ink, behind))));
        }
    }

    // The status overlay over an engineering screen shows its temperatures
    // alike, two decimals each, and no number before the board reported one.
    void overlayTemperatures()
    {
        TempRoot root;
        Clock::setCurrentDateTime(at("2031-05-10 10:20"));
        Window w(1);
        QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
        windowTap(w.tile("pushButton_debugAging"));
        Comdata *link = Comdata::Instance();
        link->temperature1 = 36.0;
        link->temperature2 = 35.98;
        link->temperature3 = 255.0; // not reported yet
        QMetaObject::invokeMethod(w.window.get(), "showtemp"); // the overlay's tick
        QStringList shown;
        for (int x : {440, 560, 680})
            for (QLabel *l : w.window->centralWidget()->findChildren<QLabel *>())
                if (l->isVisible() && l->geometry().topLeft() == QPoint(x, 0))
                    shown << l->text();
        grabPicture(w.window.get(), QStringLiteral("mainwindow_engineering_overlay"));
        link->temperature1 = link->temperature2 = link->temperature3 = 255.0;
        QCOMPARE(shown, (QStringList {"36.00", "35.98", "--"}));
    }

    // While an aging runs, its screen alone takes touches: not the menu's
    // Back key nor the home screen's tiles in the strip below it.
    void agingRunTakesEveryTouch()
    {
        TempRoot root;
        Clock::setCurrentDateTime(at("2031-05-10 10:20"));
        Window w(1);
        QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
        windowTap(w.tile("pushButton_debugAging"));
        auto *menu = w.window->findChild<DebugAgingDialog *>();
        QVERIFY(menu);
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        windowTap(menu->findChild<QWidget *>(QStringLiteral("pushButton_chamer")));
        DAgingDialog *run = menu->runScreen();
        QVERIFY(run);
        QVERIFY(QTest::qWaitForWindowExposed(run));
        windowTap(run->startButton());
        QVERIFY(run->running());
        const int strip = run->geometry().bottom() + 1;
        QVERIFY(strip < 600);

        // Whatever would open over the aging is noted and closed again.
        int opened = 0;
        QTimer watch;
        connect(&watch, &QTimer::timeout, [&] {
            if (auto *over = qobject_cast<ErrInfoDialog *>(QApplication::activeModalWidget())) {
                ++opened;
                over->reject();
            }
        });
        watch.start(20);
        auto *back = menu->findChild<QWidget *>(QStringLiteral("pushButton_Back"));
        const auto inStrip = [&](QWidget *target) {
            const QRect onScreen(target->mapToGlobal(QPoint(0, 0)), target->size());
            const QRect seen = onScreen & QRect(0, strip, 800, 600 - strip);
            QVERIFY2(!seen.isEmpty(), qPrintable(target->objectName()));
            windowTap(target, target->mapFromGlobal(seen.center()));
        };
        inStrip(back);
        QVERIFY(menu->isVisible());
        inStrip(w.tile("pushButton_ErrInfo"));
        QCoreApplication::processEvents();
        QCOMPARE(opened, 0);
        QVERIFY(run->isVisible());

        windowTap(run->exitButton());
        QVERIFY(!run->isVisible());
        windowTap(back); // the menu takes touches again
        QVERIFY(!menu->isVisible());
    }

    void grabs()
    {
        TempRoot root;
        Clock::setCurrentDateTime(at("2031-05-10 10:20"));
        for (int language : {1, 2}) {
            LanguageScope scope(language);
            const QString suffix
                    = language == 1 ? QStringLiteral("chinese") : QStringLiteral("english");
            ProgressBarSplashScreen splash;
            splash.setCurProcess(ProgressBarSplashScreen::Process_Drawer);
            QVERIFY(!grabToPng(&splash, QStringLiteral("startup_splash_") + suffix).isEmpty());
            Window w(0);
            QVERIFY(!grabToPng(w.window.get(), QStringLiteral("startup_mainwindow_") + suffix)
                             .isEmpty());
        }
    }
};

VK7_TEST(tst_MainWindowStart)
#include "tst_mainwindow.moc"
