/*
 * Drives the launcher's screens through Qt Test: message boxes, key captions, the USB recovery
 * screen and its restore, the download ring, and every screen in each language. Each test slot
 * runs with a counting SPI bus that init installs and cleanup removes; cleanup also cancels modal
 * waits and applies language 0 again, so one slot does not leave its state to the next. Restore
 * tests build a TempRoot and pack an archive at the recovery screen's path. They answer modal
 * screens through whenModal callbacks that tap keys, then judge the result by the event loop's
 * exit code, the files left on disk and what standInsRan reports.
 */
#include "launcherrig.h"
#include "screenshot.h"
#include "temproot.h"
#include "testmain.h"
#include "timescalefloor.h"
#include "windowtap.h"

#include "launcher/devicelinks.h"
#include "launcher/launcherglobals.h"
#include "launcher/launcherwidgets.h"
#include "launcher/recoverymenu.h"
#include "launcher/restore.h"
#include "launcher/updatesoft.h"
#include "platform/spibus.h"

#include <QCryptographicHash>
#include <QLabel>
#include <QtTest>

namespace {

// Every SPI word the program sends: a key beep would be one.
struct CountingSpiBus : SpiBus
{
    // Counts calls to transfer; messageBoxes sets it to 0 just before exec, so only words sent
    // while the box runs are counted.
    int words = 0;
    // Accepts every word without hardware: it always succeeds, and when a reply buffer is given it
    // reads back 0.
    bool transfer(quint32, quint32 *received) override
    {
        ++words;
        if (received)
            *received = 0;
        return true;
    }
};

// Joins the program and dictionary contents around a '|' so one QCOMPARE covers both files before
// and after a failed restore.
QByteArray oldFiles(const TempRoot &root)
{
    return root.readFile(QStringLiteral("VantorialK7")) + '|'
            + root.readFile(QStringLiteral("pinyin/ziku"));
}

} // namespace

// Holds one counting bus for the whole object; init hands it to SpiBus before each slot, so any
// beep from any screen lands in its counter.
class tst_LauncherScreens : public QObject
{
    Q_OBJECT

    CountingSpiBus bus;

private slots:
    void init() { SpiBus::setInstance(&bus); }
    void cleanup()
    {
        cancelModalWaits();
        // Unset after the modal waits are cancelled, so nothing later transfers through this
        // object's counter.
        SpiBus::setInstance(nullptr);
        // Needed because screensInEveryLanguage ends its loop with language 3 applied.
        Launcher::applyLanguage(0);
    }

    // Kind 1: one "是" key top right; kind 2: "是" top right, "否" top left;
    // the keys answer 1 and 0 and never beep, whatever the sound setting.
    void messageBoxes_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("pressNo");
        QTest::addColumn<int>("result");
        // Kind 1 has only the first key, so the only row that presses the second key uses kind 2.
        QTest::newRow("kind 1, yes") << 1 << false << 1;
        QTest::newRow("kind 2, yes") << 2 << false << 1;
        QTest::newRow("kind 2, no") << 2 << true << 0;
    }

    void messageBoxes()
    {
        QFETCH(int, kind);
        QFETCH(bool, pressNo);
        QFETCH(int, result);
        TempRoot root;
        // Key sounds are switched on here, so the zero-word check cannot pass just because beeps
        // are off.
        QVERIFY(root.writeFile(QStringLiteral("Setting.ini"), "[sound]\nbutton=1\n"));
        Launcher::myMessageBox box(QStringLiteral("恢复失败!"), kind);
        QVERIFY(box.button1);
        QCOMPARE(box.button1->text(), QStringLiteral("是"));
        QCOMPARE(box.button1->pos(), QPoint(601, 8));
        // The second key exists only for kind 2.
        QCOMPARE(box.button2 != nullptr, kind == 2);
        if (box.button2) {
            QCOMPARE(box.button2->text(), QStringLiteral("否"));
            QCOMPARE(box.button2->pos(), QPoint(4, 8));
        }
        QCOMPARE(box.textLabel->geometry(), QRect(0, 300, 800, 25));
        bus.words = 0;
        // Registered before exec: once the box is modal the handler taps a key, and exec returns
        // that key's answer, 1 or 0.
        whenModal<Launcher::myMessageBox>([pressNo](Launcher::myMessageBox *b) {
            windowTap(pressNo ? b->button2 : b->button1);
        });
        QCOMPARE(box.exec(), result);
        QCOMPARE(bus.words, 0);
    }

    void captionColours_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<bool>("pressed");
        QTest::addColumn<QColor>("colour");
        // smallbutton turns from black to white when pressed, while pushbuttonedit stays black
        // when pressed; menu and NorU_recovery give white.
        QTest::newRow("smallbutton") << ":/images/smallbutton" << false << QColor(Qt::black);
        QTest::newRow("pushbuttonedit pressed")
                << ":/images/pushbuttonedit" << true << QColor(Qt::black);
        QTest::newRow("smallbutton pressed") << ":/images/smallbutton" << true << QColor(Qt::white);
        QTest::newRow("menu") << ":/images/menu" << false << QColor(Qt::white);
        QTest::newRow("NorU_recovery pressed")
                << ":/images/NorU_recovery" << true << QColor(Qt::white);
    }

    void captionColours()
    {
        QFETCH(QString, picture);
        QFETCH(bool, pressed);
        QFETCH(QColor, colour);
        QCOMPARE(Launcher::TVXPushButton::captionColour(picture, pressed), colour);
    }

    // The caption is painted into the picture; an empty one leaves the picture.
    void pressedRecoveryKeyPaintsItsTextWhite()
    {
        Launcher::TVXPushButton key;
        key.setPicName(QStringLiteral(":/images/NorU_recovery"));
        // Face with no caption and not pressed.
        const QImage bare = key.face();
        // Press without release, so the key stays pressed for the faces taken after it.
        QTest::mousePress(&key, Qt::LeftButton);
        const QImage pressedBare = key.face();
        key.setText(QStringLiteral("U盘恢复"));
        key.setFont(Launcher::chineseFont(16));
        const QImage pressed = key.face();
        // Pressed and without text, the face must match the pressed picture file pixel for pixel
        // once that file is in the premultiplied ARGB format.
        QCOMPARE(pressedBare,
                 QImage(QStringLiteral(":/images/NorU_recovery_pressed.png"))
                         .convertToFormat(QImage::Format_ARGB32_Premultiplied));
        QVERIFY(bare != pressedBare);
        // More than 20 white pixels with the caption and none without it show that all the white
        // comes from the caption.
        QVERIFY(countPixels(pressed, pressed.rect(), isWhite) > 20);
        QCOMPARE(countPixels(pressedBare, pressedBare.rect(), isWhite), 0);
    }

    // Only with the archive on the disk when the screen opens is there a
    // recovery key.
    void usbKeyOnlyWithTheArchive()
    {
        TempRoot root;
        {
            Launcher::UpanRecoveryDialog screen;
            // No archive yet, so no recovery key, while back is shown.
            QVERIFY(!screen.pushButton_recovery->isVisibleTo(&screen));
            QVERIFY(screen.pushButton_back->isVisibleTo(&screen));
            // Packing the archive after the screen is built does not bring the key: the check is
            // made only when the screen opens.
            QVERIFY(packStandIn(Launcher::UpanRecoveryDialog::archivePath(), "dictionary"));
            QVERIFY(!screen.pushButton_recovery->isVisibleTo(&screen));
        }
        // Built after the archive exists, the screen shows recovery at the top right and back at
        // the top left.
        Launcher::UpanRecoveryDialog again;
        QVERIFY(again.pushButton_recovery->isVisibleTo(&again));
        QCOMPARE(again.pushButton_recovery->pos(), QPoint(601, 8));
        QCOMPARE(again.pushButton_back->pos(), QPoint(4, 8));
    }

    // A whole archive replaces the files and starts the program: the event
    // loop ends with 442 and no box is shown.
    void usbRestoreStartsTheProgram()
    {
        TempRoot root;
        QVERIFY(startWindowOfAMinute(root));
        writeStandIn(root, QStringLiteral("VantorialK7"), StandIn::ExitsAtOnce);
        QVERIFY(root.writeFile(QStringLiteral("pinyin/ziku"), "old dictionary"));
        // The current dictionary says "old dictionary"; the archive carries "new dictionary", so
        // the file's content shows whether it was replaced.
        QVERIFY(packStandIn(Launcher::UpanRecoveryDialog::archivePath(), "new dictionary"));
        Launcher::MainWindow menu;
        menu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        bool boxShown = false;
        // Queued with zero delay so the tap happens only once QApplication::exec below is running.
        QTimer::singleShot(0, &menu, [&menu] { windowTap(menu.pushButton_Upan_recovery); });
        // The handler for the box is registered before recovery is tapped, so a failure box would
        // be recorded and rejected instead of blocking the run.
        whenModal<Launcher::UpanRecoveryDialog>([&boxShown](Launcher::UpanRecoveryDialog *s) {
            whenModal<Launcher::myMessageBox>([&boxShown](Launcher::myMessageBox *b) {
                boxShown = true;
                b->reject();
            });
            windowTap(s->pushButton_recovery);
        });
        // exec returns only when the launcher ends the event loop, and a successful restore must
        // end it with kRestoredExitCode.
        QCOMPARE(QApplication::exec(), Launcher::kRestoredExitCode);
        QVERIFY(!boxShown);
        QCOMPARE(root.readFile(QStringLiteral("pinyin/ziku")), QByteArray("new dictionary"));
        // The installer runs detached: on a busy machine it writes its mark a little later.
        QTRY_COMPARE_WITH_TIMEOUT(standInsRan(root), QStringLiteral("restored"), 30000);
        // After success the staging directory under the app directory is gone.
        QVERIFY(!QFileInfo::exists(root.appDir() + QStringLiteral("/.restore-staging")));
    }

    // A restored program that falls over as it comes up is no restore:
    // "恢复失败!", the screen stays and the launcher does not end.
    void restoredProgramThatCrashesFails()
    {
        // The stand-in falls over on the machine's clock: the moment it must
        // outlive its coming up is taken in real time.
        const PeerTimeScale realTime;
        // No program sits in the root before the restore; the packed one comes up and then
        // crashes.
        TempRoot root;
        QVERIFY(packStandIn(Launcher::UpanRecoveryDialog::archivePath(), "new dictionary",
                            StandIn::UpThenCrashes));
        Launcher::UpanRecoveryDialog screen;
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        QString shown;
        // Records the box text, answers it, then ends the loop with 7, a code apart from
        // kRestoredExitCode, so a 7 means the launcher did not quit by itself.
        whenModal<Launcher::myMessageBox>([&shown](Launcher::myMessageBox *b) {
            shown = b->textLabel->text();
            windowTap(b->button1);
            // Queued so the tap is handled before the loop ends.
            QTimer::singleShot(0, [] { QCoreApplication::exit(7); });
        });
        QTimer::singleShot(0, &screen, [&screen] { windowTap(screen.pushButton_recovery); });
        QCOMPARE(QApplication::exec(), 7);
        QCOMPARE(shown, QStringLiteral("恢复失败!"));
        QVERIFY(screen.isVisible());
        // The restored program did run, so the failure comes from its crash and not from
        // unpacking.
        QCOMPARE(standInsRan(root), QStringLiteral("restored"));
    }

    // A damaged archive (7za fails) or one without an executable program
    // replaces nothing: "恢复失败!" and the screen stays.
    void failedUsbRestoreLeavesTheOldFiles_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("truncated archive") << "truncate";
        QTest::newRow("archive without a program") << "noprogram";
    }

    void failedUsbRestoreLeavesTheOldFiles()
    {
        QFETCH(QString, damage);
        TempRoot root;
        // The old program sits under VantorialK7_old with no VantorialK7 present, so any program
        // the restore put in place would show up as that file.
        writeStandIn(root, QStringLiteral("VantorialK7_old"), StandIn::ExitsAtOnce);
        QVERIFY(root.writeFile(QStringLiteral("pinyin/ziku"), "old dictionary"));
        const QString archive = Launcher::UpanRecoveryDialog::archivePath();
        QVERIFY(packStandIn(archive, "new dictionary"));
        if (damage == QLatin1String("truncate")) {
            // Halving the file leaves a truncated archive that extraction cannot read.
            QFile::resize(archive, QFileInfo(archive).size() / 2);
        } else {
            // The other row deletes the VantorialK7 entry with 7za, leaving a readable archive
            // without the program; the test fails if 7za does not finish with 0 within a minute.
            QProcess sevenZip;
            sevenZip.start(QStringLiteral("7za"),
                           {QStringLiteral("d"), archive, QStringLiteral("VantorialK7")});
            QVERIFY(sevenZip.waitForFinished(60000) && sevenZip.exitCode() == 0);
        }
        const QByteArray before = oldFiles(root);
        Launcher::UpanRecoveryDialog screen;
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        QString shown;
        whenModal<Launcher::myMessageBox>([&shown](Launcher::myMessageBox *b) {
            shown = b->textLabel->text();
            windowTap(b->button1);
        });
        // No event loop is started here: the box runs its own modal loop inside this tap, so shown
        // is set by the time the tap returns.
        windowTap(screen.pushButton_recovery);
        QCOMPARE(shown, QStringLiteral("恢复失败!"));
        QVERIFY(screen.isVisible());
        QCOMPARE(oldFiles(root), before);
        QVERIFY(QFileInfo::exists(root.appDir() + QStringLiteral("/VantorialK7_old")));
        QVERIFY(!QFileInfo::exists(root.appDir() + QStringLiteral("/VantorialK7")));
        QCOMPARE(standInsRan(root), QString());
    }

    // The ring fills clockwise from twelve o'clock; without a size it stays empty.
    void progressRing_data()
    {
        QTest::addColumn<qint64>("received");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<double>("ratio");
        QTest::newRow("0 of N") << qint64(0) << qint64(1000) << 0.0;
        QTest::newRow("half") << qint64(500) << qint64(1000) << 0.5;
        QTest::newRow("N of N") << qint64(1000) << qint64(1000) << 1.0;
        // A count above the total is held at 1.
        QTest::newRow("above N") << qint64(1500) << qint64(1000) << 1.0;
        // A total of -1 or 0 means no known size, and the ratio stays 0 in both cases.
        QTest::newRow("total -1") << qint64(700) << qint64(-1) << 0.0;
        QTest::newRow("total 0") << qint64(700) << qint64(0) << 0.0;
    }

    void progressRing()
    {
        QFETCH(qint64, received);
        QFETCH(qint64, total);
        QFETCH(double, ratio);
        auto *overlay = new Launcher::DownloadProgressDialog;
        overlay->setProgressBar(received, total);
        QCOMPARE(overlay->ratio(), ratio);
        // The picture is named after the data tag with spaces turned into underscores, for example
        // "launcher_ring_total_-1".
        const QImage shot
                = grabPicture(overlay,
                              QStringLiteral("launcher_ring_%1")
                                      .arg(QString::fromLatin1(QTest::currentDataTag())
                                                   .replace(QLatin1Char(' '), QLatin1Char('_'))));
        // The finished arc is strongly blue with little red.
        auto finished = [](const QColor &c) { return c.blue() > 150 && c.red() < 120; };
        // The remaining arc has red between 180 and 230 and blue above 200.
        auto remaining
                = [](const QColor &c) { return c.red() > 180 && c.red() < 230 && c.blue() > 200; };
        const QRect east(503, 320, 12, 12); // three o'clock: done from half on
        const QRect west(285, 320, 12, 12); // nine o'clock: done only when full
        // Each 12 by 12 patch has 144 pixels, and more than 20 must be of one colour. At 0.5 the
        // east patch is finished and the west one remaining; at 1.0 both are finished.
        QCOMPARE(countPixels(shot, east, finished) > 20, ratio >= 0.5);
        QCOMPARE(countPixels(shot, east, remaining) > 20, ratio < 0.5);
        QCOMPARE(countPixels(shot, west, finished) > 20, ratio >= 1.0);
        QCOMPARE(countPixels(shot, west, remaining) > 20, ratio < 1.0);
        overlay->close();
    }

    // Every launcher screen in the three languages, with what each must show.
    void screensInEveryLanguage()
    {
        TempRoot root;
        // With the archive packed, the USB screen includes its recovery key in each language's
        // picture.
        QVERIFY(packStandIn(Launcher::UpanRecoveryDialog::archivePath(), "x"));
        const char *names[] = {"CH", "EN", "RU"};
        for (int language : {1, 2, 3}) {
            Launcher::applyLanguage(language);
            // Languages 1 to 3 give the tags CH, EN and RU through names[language - 1].
            const QString tag = QString::fromLatin1(names[language - 1]);
            Launcher::MainWindow menu;
            VK7_LOOK(&menu, QStringLiteral("launcher_menu_") + tag);
            Launcher::UpanRecoveryDialog usb;
            QImage picture;
            VK7_LOOK(&usb, QStringLiteral("launcher_usb_") + tag, &picture);
            // Dark text must appear in the middle band of the USB screen in every language.
            QVERIFY(countPixels(picture, QRect(200, 255, 400, 60), isBlack) > 30);
            // In Chinese the Latin "U" stands between the two Chinese pieces.
            if (language == 1)
                QVERIFY(countPixels(picture, QRect(370, 260, 14, 22), isBlack) > 10);
            // Translated in the MainWindow context, so the box carries the current language's
            // text.
            Launcher::myMessageBox box(
                    QCoreApplication::translate("Launcher::MainWindow", "是否退出程序并关机？"), 2);
            VK7_LOOK(&box, QStringLiteral("launcher_box_") + tag);
            Launcher::ShutDownDialog off;
            QImage offPicture;
            VK7_LOOK(&off, QStringLiteral("launcher_shutdown_") + tag, &offPicture);
            // More than 500 white pixels must appear on the shutdown screen.
            QVERIFY(countPixels(offPicture, offPicture.rect(), isWhite) > 500);
            auto *wait = new Launcher::PleaseWaitWidget(QStringLiteral("请稍候"));
            VK7_LOOK(wait, QStringLiteral("launcher_wait_") + tag);
            // The shown text is the given text with three dots added.
            QCOMPARE(wait->shownText(), QStringLiteral("请稍候..."));
            wait->close();
        }
    }
};

VK7_TEST(tst_LauncherScreens)
#include "tst_launcherscreens.moc"
