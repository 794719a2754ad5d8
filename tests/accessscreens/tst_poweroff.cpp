#include "accessrig.h"
#include "instrumentrig.h"
#include "screenshot.h"
#include "testmain.h"

#include "MiQC/miqc.h"
#include "device/qdevicewatcher.h"
#include "mainwindow.h"
#include "platform/commandrunner.h"
#include "selfchkdriver.h"
#include "ui/settings/shutdowndialog.h"
#include "widgets/tvxpushbutton.h"

#include <QLabel>

namespace {

// The 747 board's command bytes, in the order they arrived.
QList<int> commands(InstrumentRig &rig)
{
    return rig.board.onModel([&] {
        QList<int> out;
        for (const auto &r : rig.board.model->received())
            out << uchar(r.frame.at(1));
        return out;
    });
}

// The programs of the command journal, in order.
QStringList programs()
{
    QStringList out;
    for (const QString &line : CommandRunner::journal())
        out << line.section(QLatin1Char(' '), -1);
    return out;
}

QList<ShutDownDialog *> shownScreens()
{
    QList<ShutDownDialog *> out;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *s = qobject_cast<ShutDownDialog *>(w))
            out << s;
    }
    return out;
}

// A power-off rig: the instrument on k7sim and the program's power-off screen.
struct PowerOff
{
    PowerOff()
    {
        DeviceSettingIni::Instance()->reloadIni();
        MiQC::setDevices({rig.temp.get(), rig.motor.get(), rig.mcu.get(), rig.flash.get(),
                          rig.collect.get()});
        ShutDownDialog::install();
        MiQC::setProgramEnd([this] { ++ended; });
    }
    ~PowerOff()
    {
        MiQC::setShutdownScreen(nullptr);
        MiQC::setProgramEnd([] { std::exit(0); });
        MiQC::setDevices({});
        qDeleteAll(shownScreens());
    }
    // What every orderly stop must leave: heater off and motor halted before
    // the disk flush and the one drawer-in, the screen up, the system halted.
    void verify(const QString &text, const char *picture)
    {
        QTRY_VERIFY(commands(rig).contains(0x40));
        const QList<int> sent = commands(rig);
        QCOMPARE(sent.count(0x40), 1);
        QVERIFY(sent.contains(0x30) && sent.contains(0x10));
        QVERIFY(sent.indexOf(0x30) < sent.indexOf(0x40));
        QVERIFY(sent.indexOf(0x10) < sent.indexOf(0x40));
        const QStringList run = programs();
        QVERIFY2(run.contains("sync") && run.endsWith("poweroff"), qPrintable(run.join(' ')));
        const QList<ShutDownDialog *> screens = shownScreens();
        QCOMPARE(screens.size(), 1);
        ShutDownDialog *screen = screens.first();
        QVERIFY(screen->isVisible());
        QCOMPARE(screen->geometry(), QRect(0, 0, 800, 600));
        QCOMPARE(screen->findChild<QLabel *>(QStringLiteral("label"))->text(), text);
        QImage shown;
        lookAt(screen, QLatin1String(picture), &shown);
        // A dark screen with a white line in its middle.
        QVERIFY(countPixels(shown, QRect(0, 0, 800, 270), isWhite) == 0);
        QVERIFY(countPixels(shown, QRect(200, 280, 400, 40), isWhite) > 30);
    }

    InstrumentRig rig {QJsonObject(), QJsonObject()};
    int ended = 0;
};

} // namespace

class tst_PowerOff : public QObject
{
    Q_OBJECT

private slots:
    // The exit tile, answered "是": the whole stop and the program's end.
    void fromTheExitTile()
    {
        PowerOff off;
        QVERIFY2(off.rig.ok(), qPrintable(off.rig.error()));
        LanguageScope scope(GlobalVariable::English);
        {
            auto window = std::make_unique<MainWindow>();
            window->translateLanguage();
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window.get()));
            ModalScript script({tap(0)});
            windowTap(window->findChild<TVXPushButton *>(QStringLiteral("pushButton_Exit")));
            QTRY_VERIFY(script.done());
            QTRY_COMPARE(off.ended, 1);
            off.verify(QStringLiteral("Please turn off the power"), "poweroff_en");
        }
        delete GlobalVariable::gs_watcher;
        GlobalVariable::gs_watcher = nullptr;
    }

    // A self-check fault accepted: the same stop, and the start-up ends with 4.
    void fromASelfCheckFault()
    {
        PowerOff off;
        QVERIFY2(off.rig.ok(), qPrintable(off.rig.error()));
        LanguageScope scope(GlobalVariable::Chinese);
        fillSelfChkHash();
        selfchk_code = 0x101;
        ModalScript script({tap(0)});
        QCOMPARE(MessageBox(), 4);
        QVERIFY(script.done());
        off.verify(QStringLiteral("请关闭电源"), "poweroff_zh");
    }
};

VK7_TEST(tst_PowerOff)
#include "tst_poweroff.moc"
