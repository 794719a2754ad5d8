/*
 * Tests the console network screen: opening it from the main window's network tile and modally
 * through execConsole, its idle painting and layout in each language, the dotted address editor's
 * focus moves and whole-address check, how the screen sets up the wired address when it is built,
 * and the set-address button. The screen runs its address set-up in its constructor, so each test
 * scripts udhcpc or ifconfig and writes the network model or setting file before building it. The
 * results can then be read from the CommandRunner journal. Scripted results and gs_projecttest are
 * shared process state, so init resets them before every test.
 */
#include "consolerig.h"

#include "data/globalvariable.h"
#include "idlepaints.h"
#include "languagescope.h"
#include "mainwindow.h"
#include "modalanswer.h"
#include "platform/commandrunner.h"
#include "screenshot.h"
#include "settings/devicesettingini.h"
#include "testmain.h"
#include "ui/console/myipaddredit.h"
#include "ui/console/netsetdialog.h"
#include "ui/console/netsetdialog_p.h"
#include "widgets/mymessagebox.h"
#include "widgets/tvxpushbutton.h"
#include "windowtap.h"

#include <QLabel>

namespace {

// The wired interface as the network model shows it to the program.
void writeEth0(const TempRoot &root)
{
    // A failing QVERIFY here records the failure and returns from this helper only; the calling
    // test keeps running. The MAC is written in lower case and the screen is expected to show it
    // in upper case.
    QVERIFY(root.writeFile(QStringLiteral("/var/lib/k7sim/network/eth0"),
                           "up=1\ncarrier=1\nmac=aa:bb:cc:dd:ee:0f\nipv4=192.168.1.20\n"));
}

// The address tool lines of the command journal.
QStringList ifconfigLines()
{
    QStringList lines;
    for (const QString &line : CommandRunner::journal()) {
        const int at = line.indexOf(QLatin1String(" ifconfig "));
        if (at >= 0)
            lines << line.mid(at + 1);
    }
    return lines;
}

// Taps the only button of the next message box and returns its text.
QString answerBox(QWidget *below, QString *text)
{
    // The handler runs when the box appears. It gathers the text of every non-empty label, then
    // taps the first visible button, which closes the box.
    answerNextModal(below, [text](QWidget *modal) {
        for (QLabel *l : modal->findChildren<QLabel *>()) {
            if (!l->text().isEmpty())
                *text += l->text();
        }
        for (TVXPushButton *b : modal->findChildren<TVXPushButton *>()) {
            if (b->isVisible()) {
                windowTap(b);
                return;
            }
        }
    });
    // This return value is always empty. The box's text reaches *text only later, once the box has
    // shown, so callers poll it with QTRY_VERIFY.
    return QString();
}

} // namespace

// The console screen: how it is opened, the dotted address editor, the
// address set-up at start and the set-address button.
class tst_NetsetScreen : public QObject
{
    Q_OBJECT

private slots:
    // Without this, the udhcpc script that never finishes or the failing ifconfig from one test
    // would carry into the next. fitsInEveryLanguage sets gs_projecttest.
    void init()
    {
        CommandRunner::clearScriptedResults();
        GlobalVariable::gs_projecttest = false;
    }

    void opensFromTheNetworkTile()
    {
        ConsoleRig c(QJsonObject {{"firmware", 150}});
        QVERIFY2(c.rig.ok(), qPrintable(c.rig.error()));
        DeviceSettingIni::Instance()->reloadIni();
        DeviceSettingIni::Instance()->setdebug(1);
        LanguageScope lang(GlobalVariable::Chinese);
        GlobalVariable::gs_starupType = 1;
        MainWindow window;
        window.translateLanguage();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *tile = window.findChild<TVXPushButton *>(QStringLiteral("pushButton_Net"));
        QVERIFY(tile && tile->isVisible());
        windowTap(tile);
        netsetDialog *console = nullptr;
        // The assignment inside the condition keeps the found dialog for the checks below.
        // QTRY_VERIFY polls, because the tap creates and shows the dialog only after a delay.
        QTRY_VERIFY((console = window.findChild<netsetDialog *>()) && console->isVisible());
        QVERIFY(!console->isModal());
        QCOMPARE(console->size(), QSize(800, 600));
        QCOMPARE(console->form()->pushButton_connect->text(), QStringLiteral("连    接"));
        QVERIFY(!console->form()->pushButton_disconnect->isVisible());
        QVERIFY(!console->form()->localMAC->isEnabled());
        windowTap(console->form()->pushButton_Back);
        QTRY_VERIFY(!console->isVisible());
        GlobalVariable::gs_starupType = 0;
    }

    void runsModalAfterTheTouchTest()
    {
        ConsoleRig c;
        QVERIFY2(c.rig.ok(), qPrintable(c.rig.error()));
        bool modal = false;
        // Tapping Back from inside the handler is what lets execConsole return. Without it, the
        // modal loop would never end.
        answerNextModal(nullptr, [&modal](QWidget *w) {
            auto *console = qobject_cast<netsetDialog *>(w);
            modal = console && console->isModal();
            if (console)
                windowTap(console->form()->pushButton_Back);
        });
        netsetDialog::execConsole(nullptr);
        QVERIFY(modal);
    }

    // The console waiting for its connect paints nothing.
    void restingConsolePaintsNothing()
    {
        ConsoleRig c;
        QVERIFY2(c.rig.ok(), qPrintable(c.rig.error()));
        writeEth0(c.rig.root);
        LanguageScope lang(GlobalVariable::Chinese);
        netsetDialog screen(nullptr, c.devices());
        // Sets the same modality that execConsole gives, so the idle check covers the modal case.
        screen.setWindowModality(Qt::ApplicationModal); // as after the touch test
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        // Zero means nothing was repainted while the screen sat waiting for its connect.
        QCOMPARE(idlePaints(&screen), 0);
    }

    void fitsInEveryLanguage_data()
    {
        QTest::addColumn<int>("language");
        // Index 0 is a blank, so that names[language] lines up with language numbers 1 to 8. Each
        // row's tag, such as "EN", names its screenshot "console_EN".
        const char *names[] = {"", "CH", "EN", "RU", "IT", "DE", "POR", "SP", "KO"};
        for (int language = 1; language <= 8; ++language)
            QTest::newRow(names[language]) << language;
    }

    void fitsInEveryLanguage()
    {
        QFETCH(int, language);
        ConsoleRig c;
        writeEth0(c.rig.root);
        GlobalVariable::gs_projecttest = true;
        LanguageScope lang(language);
        netsetDialog screen(nullptr, c.devices());
        VK7_LOOK(&screen, QStringLiteral("console_%1").arg(QLatin1String(QTest::currentDataTag())));
    }

    void addressPartsMoveOn_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("focused"); // the part holding the focus afterwards
        // Focus leaves the first part once no further digit can keep it at 255 or below. After
        // "26" any third digit overflows, and "255" is already three digits. After "25" or "9", a
        // third or second digit may still follow, and a dot moves on at once.
        QTest::newRow("2 5: a third digit may follow") << "25" << 0;
        QTest::newRow("2 6") << "26" << 1;
        QTest::newRow("2 5 5") << "255" << 1;
        QTest::newRow("1 dot") << "1." << 1;
        QTest::newRow("9") << "9" << 0;
    }

    void addressPartsMoveOn()
    {
        QFETCH(QString, typed);
        QFETCH(int, focused);
        QWidget window;
        window.resize(300, 60);
        MyIpAddrEdit edit(&window);
        edit.setGeometry(0, 0, 208, 40);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        edit.part(0)->setFocus();
        QTest::keyClicks(QApplication::focusWidget(), typed);
        QCOMPARE(QApplication::focusWidget(), edit.part(focused));
        // remove() changes typed itself. "1." is compared as "1" because the dot only moves the
        // focus and is not stored in the part.
        QCOMPARE(edit.part(0)->text(), typed.remove(QLatin1Char('.')));
    }

    void settextFillsOnlyAWholeAddress_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        // A text is shown only when it has exactly four parts of one to three digits, each 255 or
        // less, with nothing around them. Leading zeros stay as typed. Any other text empties all
        // four parts, shown as "...".
        QTest::newRow("plain") << "192.168.1.20"
                               << "192.168.1.20";
        QTest::newRow("leading zero kept") << "010.1.2.3"
                                           << "010.1.2.3";
        QTest::newRow("part above 255") << "1.2.3.256"
                                        << "...";
        QTest::newRow("three parts") << "1.2.3"
                                     << "...";
        QTest::newRow("not digits") << "1.2.3.x"
                                    << "...";
        // Where a pattern of its own would slip: the field judges as the
        // network code does.
        QTest::newRow("first part above 255") << "256.1.1.1"
                                              << "...";
        QTest::newRow("lowest and highest") << "0.0.0.0"
                                            << "0.0.0.0";
        QTest::newRow("all 255") << "255.255.255.255"
                                 << "255.255.255.255";
        QTest::newRow("leading zero") << "01.2.3.4"
                                      << "01.2.3.4";
        QTest::newRow("four digits") << "0255.1.1.1"
                                     << "...";
        QTest::newRow("leading space") << " 1.2.3.4"
                                       << "...";
        QTest::newRow("trailing dot") << "1.2.3.4."
                                      << "...";
        QTest::newRow("empty part") << "1..3.4"
                                    << "...";
        QTest::newRow("signed part") << "+1.2.3.4"
                                     << "...";
    }

    void settextFillsOnlyAWholeAddress()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        MyIpAddrEdit edit;
        edit.settext(QStringLiteral("9.9.9.9"));
        edit.settext(text);
        QCOMPARE(edit.text(), shown);
    }

    void addressFromDhcp()
    {
        ConsoleRig c;
        writeEth0(c.rig.root);
        netsetDialog screen(nullptr, c.devices());
        // Only building the screen runs DHCP. Its address and MAC come from the eth0 model file
        // written above.
        QCOMPARE(screen.localAddressEdit()->text(), QStringLiteral("192.168.1.20"));
        QCOMPARE(screen.form()->localMAC->text(), QStringLiteral("AA:BB:CC:DD:EE:0F"));
        QVERIFY(CommandRunner::journal().join('\n').contains(QLatin1String("udhcpc -i eth0")));
        // When DHCP supplies the address, no ifconfig command is issued.
        QVERIFY(ifconfigLines().isEmpty());
    }

    void noDhcpReadsTheSettingFile_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("commands");
        // Only a plain address with a plain MAC leads to commands, MAC first, then address. A MAC
        // followed by a command or an address followed by options gives no commands at all, and
        // the address field stays empty.
        QTest::newRow("address and MAC") << QByteArray("IP=10.0.0.7\nMAC=00:11:22:33:44:55\n")
                                         << QStringList({"ifconfig eth0 hw ether 00:11:22:33:44:55",
                                                         "ifconfig eth0 10.0.0.7 up"});
        QTest::newRow("address only") << QByteArray("IP=10.0.0.7\n") << QStringList();
        QTest::newRow("MAC with a command in it")
                << QByteArray("IP=10.0.0.7\nMAC=00:11:22:33:44:55;reboot\n") << QStringList();
        QTest::newRow("address with options")
                << QByteArray("IP=10.0.0.7 netmask 0.0.0.0\nMAC=00:11:22:33:44:55\n")
                << QStringList();
    }

    void noDhcpReadsTheSettingFile()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, commands);
        ConsoleRig c;
        // udhcpc starts but never finishes (finishAfterMs -1), so the screen falls back to
        // /etc/eth0-setting. This must be scripted before the screen is constructed.
        CommandResult never;
        never.started = true;
        never.finishAfterMs = -1;
        CommandRunner::setScriptedResult(QStringLiteral("udhcpc"), never);
        QVERIFY(c.rig.root.writeFile(QStringLiteral("/etc/eth0-setting"), file));
        netsetDialog screen(nullptr, c.devices());
        QCOMPARE(ifconfigLines(), commands);
        if (!commands.isEmpty()) {
            QCOMPARE(screen.localAddressEdit()->text(), QStringLiteral("10.0.0.7"));
            QCOMPARE(screen.form()->localMAC->text(), QStringLiteral("00:11:22:33:44:55"));
        } else {
            QCOMPARE(screen.localAddressEdit()->text(), QStringLiteral("..."));
        }
    }

    void setAddressReportsBothSteps_data()
    {
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        // Exit code 0 for both ifconfig calls gives the success text, and exit code 1 gives the
        // failure text.
        QTest::newRow("both set") << 0 << "设置成功";
        QTest::newRow("ifconfig fails") << 1 << "设置失败";
    }

    void setAddressReportsBothSteps()
    {
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        ConsoleRig c;
        writeEth0(c.rig.root);
        LanguageScope lang(GlobalVariable::Chinese);
        netsetDialog screen(nullptr, c.devices());
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        CommandResult result;
        result.started = true;
        result.finished = true;
        result.exitCode = exitCode;
        // Every ifconfig call, the MAC step and the address step alike, gets this exit code.
        CommandRunner::setScriptedResult(QStringLiteral("ifconfig"), result);
        screen.localAddressEdit()->settext(QStringLiteral("192.168.1.33"));
        QString shown;
        // The handler is registered before the tap, because the message box is modal and the tap
        // does not return until it is answered.
        answerBox(&screen, &shown);
        windowTap(screen.form()->pushButton_set);
        QTRY_VERIFY(shown.contains(message));
        // Both steps appear in the journal in each row, so the address step runs even when the MAC
        // step has failed. The MAC is the upper-case one shown from the eth0 model.
        QCOMPARE(ifconfigLines(),
                 QStringList({"ifconfig eth0 hw ether AA:BB:CC:DD:EE:0F",
                              "ifconfig eth0 192.168.1.33 up"}));
    }
};

VK7_TEST(tst_NetsetScreen)
#include "tst_netsetscreen.moc"
