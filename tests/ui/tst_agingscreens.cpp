#include "TestCfg/chamberinout.h"
#include "data/globalvariable.h"
#include "device/cls_comcyclethread.h"
#include "instrumentrig.h"
#include "logger.h"
#include "platform/clock.h"
#include "screenshot.h"
#include "temproot.h"
#include "testmain.h"
#include "ui/aging/agingdialog.h"
#include "ui/aging/chamberinoutagingdialog.h"
#include "ui/aging/debugagingdialog.h"
#include "widgets/mymessagebox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QWindow>

namespace {
// A touch on a widget: press and release through its window.
void touch(QWidget *w)
{
    QWidget *top = w->window();
    QVERIFY(QTest::qWaitForWindowExposed(top));
    const QPoint at = w->mapTo(top, w->rect().center());
    QTest::mousePress(top->windowHandle(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(top->windowHandle(), Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
}

// The application's own handler while it lives: the day's log, and the aging routes.
struct AppLog
{
    AppLog() { m_old = qInstallMessageHandler(&Logger::outputMessage); }
    ~AppLog() { qInstallMessageHandler(m_old); }
    QtMessageHandler m_old;
};

QString paneText(AgingScreen &s)
{
    return s.pane()->toPlainText();
}
} // namespace

class tst_AgingScreens : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        GlobalVariable::sOutputMsgType = 2;
        GlobalVariable::gs_debugagingtype = 6;
    }

    void logLineFormat()
    {
        QCOMPARE(AgingScreen::logLine(QDateTime(QDate(2026, 6, 15), QTime(14, 3, 22)),
                                      QStringLiteral("scan is error")),
                 QStringLiteral("#06-15|14:03:22:scan is error\n"));
    }

    // Warnings reach the open run screen through the logger; debug lines go
    // plain to agingmsg.log; after Exit neither happens any more.
    void messagesAreRouted()
    {
        TempRoot root;
        Logger::gLogDir = root.appDir() + QStringLiteral("/Log");
        QDir().mkpath(Logger::gLogDir);
        AppLog log;
        DebugAgingDialog menu;
        menu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        touch(menu.findChild<QPushButton *>(QStringLiteral("pushButton_spi")));
        DAgingDialog *run = menu.runScreen();
        QVERIFY(run);
        QCOMPARE(GlobalVariable::gs_debugagingtype.load(), 4);
        QCOMPARE(gs_dlg_debugaging.load(), run);
        QVERIFY(run->isVisible());
        QCOMPARE(GlobalVariable::sOutputMsgType.load(), 1);
        qWarning("scan is error");
        qDebug("plain debug line");
        QTRY_VERIFY(paneText(*run).contains(QLatin1String(":scan is error")));
        QFile aging(QStringLiteral("agingmsg.log"));
        QVERIFY(aging.open(QIODevice::ReadOnly));
        const QString logged = QString::fromUtf8(aging.readAll());
        QVERIFY2(logged.contains(QLatin1String("SPI Aging")), qPrintable(logged));
        QVERIFY(logged.contains(QLatin1String(":plain debug line")));
        QVERIFY(logged.startsWith(QLatin1Char('#')));
        aging.close();

        touch(run->exitButton());
        QVERIFY(!run->isVisible());
        QVERIFY(!gs_dlg_debugaging.load());
        QCOMPARE(GlobalVariable::sOutputMsgType.load(), 2);
        const QString before = paneText(*run);
        qWarning("after exit");
        qDebug("after exit debug");
        QCoreApplication::processEvents();
        QCOMPARE(paneText(*run), before);
        QVERIFY(aging.open(QIODevice::ReadOnly));
        QVERIFY(!aging.readAll().contains("after exit debug"));
    }

    void paneKeepsTheNewestLines()
    {
        TempRoot root;
        DAgingDialog run;
        for (int i = 1; i <= AgingScreen::kPaneLines + 1; ++i)
            run.appendMessage(QStringLiteral("line %1").arg(i));
        QCoreApplication::processEvents();
        const QStringList lines = paneText(run).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), AgingScreen::kPaneLines);
        QVERIFY(lines.first().endsWith(QLatin1String(":line 2")));
        QVERIFY(lines.last().endsWith(QLatin1String(":line 2001")));
    }

    // Deleting the records: the log, then the folder, the success box only then.
    void deleteAgingData()
    {
        TempRoot root;
        QDir().mkpath(QStringLiteral("AgingTmpData/agepanel#20260101"));
        QVERIFY(root.writeFile(QStringLiteral("AgingTmpData/agepanel#20260101/GLU.txt"), "x\n"));
        QVERIFY(root.writeFile(QStringLiteral("agingmsg.log"), "#line\n"));
        DAgingDialog run;
        run.show();
        QStringList boxes;
        // Yes to the question, then the confirmation.
        std::function<void()> answer = [&] {
            auto *box = qobject_cast<myMessageBox *>(QApplication::activeModalWidget());
            if (!box) {
                QTimer::singleShot(10, answer);
                return;
            }
            boxes << box->findChildren<QLabel *>().value(0)->text();
            const auto buttons = box->findChildren<QPushButton *>();
            touch(buttons.first());
            if (boxes.size() < 2)
                QTimer::singleShot(10, answer);
        };
        QTimer::singleShot(10, answer);
        touch(run.deleteButton());
        QTRY_COMPARE(boxes.size(), 2);
        QVERIFY(!QFile::exists(QStringLiteral("agingmsg.log")));
        QVERIFY(!QDir(QStringLiteral("AgingTmpData")).exists());
    }

    // No reader, no modem, no saved WLAN: both messages at once, the panel run
    // on the next tick; its drawer fault shows "0202" and ends the burn-in.
    void burnInWithoutPeripherals()
    {
        TempRoot root;
        Logger::gLogDir = root.appDir() + QStringLiteral("/Log");
        QDir().mkpath(Logger::gLogDir);
        AppLog log;
        AgingDialog screen;
        gs_dlg_aging = &screen;
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        touch(screen.startButton());
        QVERIFY(screen.running());
        QVERIFY(screen.isLampGreen());
        QTRY_COMPARE_WITH_TIMEOUT(screen.stage(), int(AgingDialog::Drawer), 10000);
        QVERIFY(!screen.deleteButton()->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(screen.stage() >= AgingDialog::Reader, 60000);
        QTRY_VERIFY_WITH_TIMEOUT(
                paneText(screen).contains(QLatin1String("Never connected to WiFi")), 60000);
        QVERIFY(paneText(screen).contains(QLatin1String(":Not have scan")));
        grabToPng(&screen, QStringLiteral("aging_burnin_running"));
        QTRY_COMPARE_WITH_TIMEOUT(screen.warningLabel()->text(), QStringLiteral("0202"), 60000);
        QVERIFY(!screen.running());
        QVERIFY(!screen.isLampGreen());
        QTRY_COMPARE_WITH_TIMEOUT(screen.stage(), int(AgingDialog::Idle), 60000);
        QVERIFY(screen.deleteButton()->isEnabled());
        grabToPng(&screen, QStringLiteral("aging_burnin_fault"));
        touch(screen.exitButton());
        QVERIFY(!gs_dlg_aging.load());
        QCOMPARE(GlobalVariable::sOutputMsgType.load(), 2);
    }

    // Leaving the run screen while its thread runs ends the thread.
    void leavingDuringARun()
    {
        TempRoot root;
        GlobalVariable::gs_debugagingtype = 1;
        auto *run = new DAgingDialog;
        gs_dlg_debugaging = run;
        run->show();
        touch(run->startButton());
        QVERIFY(run->running());
        QVERIFY(run->thread());
        QVERIFY(run->isLampGreen());
        grabToPng(run, QStringLiteral("aging_run_screen"));
        delete run;
        QVERIFY(!gs_dlg_debugaging.load());
    }

    // The drawer endurance screen on the instrument: stop, count, exit.
    void drawerEndurance()
    {
        InstrumentRig rig(QJsonObject {{"chamberTemp", 37.0}}, QJsonObject());
        QVERIFY2(rig.ok(), qPrintable(rig.error()));
        ChamberInOutAgingDialog screen(nullptr, rig.mcu.get());
        screen.show();
        touch(screen.startButton());
        QCOMPARE(screen.startButton()->text(), QStringLiteral("停止检测"));
        QVERIFY(!screen.exitButton()->isEnabled());
        QVERIFY(screen.lamp()->styleSheet().contains(QLatin1String("green")));
        QTRY_VERIFY_WITH_TIMEOUT(screen.countLabel()->text() == QLatin1String("1"), 60000);
        grabToPng(&screen, QStringLiteral("aging_drawer_endurance"));
        touch(screen.startButton());
        QVERIFY(screen.lamp()->styleSheet().contains(QLatin1String("red")));
        QTRY_VERIFY_WITH_TIMEOUT(screen.exitButton()->isEnabled(), 60000);
        QCOMPARE(screen.startButton()->text(), QStringLiteral("开始检测"));
        QVERIFY(screen.warning()->text().isEmpty());
        QVERIFY(screen.countLabel()->text().toInt() >= 1);
        touch(screen.exitButton());
        QVERIFY(!screen.isVisible());
    }
};

VK7_TEST(tst_AgingScreens)
#include "tst_agingscreens.moc"
