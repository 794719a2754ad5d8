/*
 * Tests the thermal receipt driver PrinterCtl and the A4 driver A4PrinterCtl against simulated
 * devices inside a TempRoot. Receipt tests make PrinterCtl calls, then compare the bytes the
 * thermal simulator received, which start with kOpen and end with kFeed in the byte checks, and
 * the text lines it decoded from them. Paper checks go through askPaper because the status query
 * blocks. A4 tests write modalias files under the root's /sys tree or start a SimUsbPrinter, then
 * check the family left in GlobalVariable::gs_A4printer and the commands CommandRunner journals.
 */
#include "data/globalvariable.h"
#include "device/a4printerctl.h"
#include "device/printerctl.h"
#include "platform/clock.h"
#include "platform/commandrunner.h"
#include "platform/platformroot.h"
#include "simfixture.h"
#include "simthermalprinter.h"
#include "simusbprinter.h"
#include "temproot.h"
#include "testmain.h"

#include <QFile>
#include <QTextCodec>

#include <atomic>
#include <thread>

namespace {

// Asks for the paper the way the check screen does: the driver blocks on
// the printer while the simulated printer answers from this thread's event loop.
PrinterCtl::PaperState askPaper(PrinterCtl &printer)
{
    // Atomic because the asker thread writes it while this thread reads it in the loop.
    std::atomic<bool> done {false};
    PrinterCtl::PaperState state = PrinterCtl::PrinterAbsent;
    std::thread asker([&] {
        state = printer.paperState();
        done = true;
    });
    // Each pass handles events for at most 5 ms so the simulated printer on this thread can reply;
    // joining straight away would block the event loop the reply needs.
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // state is read only after join, so the asker's write to it is complete.
    asker.join();
    return state;
}

// Each int is truncated to a char, so protocol values 0 to 255 can be written as plain numbers.
QByteArray bytes(std::initializer_list<int> list)
{
    QByteArray out;
    for (int b : list)
        out.append(char(b));
    return out;
}

// kOpen is expected at the start of every checked printout, and kFeed is what PFeed(50) sends, its
// last byte being the 50.
const QByteArray kOpen = bytes({0x1B, 0x31, 6, 0x1B, 0x55, 1});
const QByteArray kFeed = bytes({0x1B, 0x4A, 50});

// Gives the bytes the printer should receive for text in the named codec; codecForName returns
// null for a name Qt does not know, so only codecs the Qt build provides may be passed.
QByteArray inCodec(const char *codec, const QString &text)
{
    return QTextCodec::codecForName(codec)->fromUnicode(text);
}

// A one-page PDF; ghostscript repairs the missing cross-reference table.
const QByteArray kReportPdf = "%PDF-1.4\n"
                              "1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n"
                              "2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj\n"
                              "3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 595 842]>>endobj\n"
                              "trailer<</Root 1 0 R>>\n%%EOF\n";

} // namespace

class tst_Printers : public QObject
{
    Q_OBJECT

private slots:
    // Saved before each row because rows set slanguage, and restored in cleanup.
    void init() { m_language = GlobalVariable::slanguage; }
    void cleanup() { GlobalVariable::slanguage = m_language; }

    // One receipt per language, built the way the report screens build it.
    void receiptPerLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QByteArray>("settings"); // after ESC @
        QTest::addColumn<QByteArray>("encoded");
        QTest::addColumn<QString>("printed");
        // Rows given none expect no code-page bytes after the reset.
        const QByteArray none;
        // The settings bytes expected when a code page is chosen, with n as the fifth byte; German
        // and Spanish both use 16 with CP1252.
        auto codePage = [](int n) {
            return bytes({0x1C, 0x2E, 0x1B, 0x74, n, 0x1B, 0x21, 0, 0x1B, 0x7B, 0});
        };
        const QString zh = QStringLiteral("总蛋白 TP 65.0 g/L");
        QTest::newRow("Chinese GB2312") << 1 << zh << none << inCodec("GB2312", zh) << zh;
        QTest::newRow("English") << 2 << "ALT 9-50 U/L" << none << QByteArray("ALT 9-50 U/L")
                                 << "ALT 9-50 U/L";
        const QString ru = QStringLiteral("Общий белок 65.0 г/л");
        QTest::newRow("Russian CP1251") << 3 << ru << codePage(6) << inCodec("CP1251", ru) << ru;
        QTest::newRow("Italian") << 4 << "Proteine totali" << none << QByteArray("Proteine totali")
                                 << "Proteine totali";
        const QString de = QStringLiteral("Gesamtprotein Größe");
        QTest::newRow("German CP1252") << 5 << de << codePage(16) << inCodec("CP1252", de) << de;
        const QString pt = QStringLiteral("Proteína total Ação Şı");
        QTest::newRow("Portuguese CP1254")
                << 6 << pt << codePage(32) << inCodec("CP1254", pt) << pt;
        const QString es = QStringLiteral("Año proteína");
        QTest::newRow("Spanish CP1252") << 7 << es << codePage(16) << inCodec("CP1252", es) << es;
        // The printer has no Hangul: the item, value and unit still print.
        const QString ko = QStringLiteral("ALT 결과 9 U/L");
        // GB2312 has no Hangul, so each of the two Korean characters becomes "?", and the bytes
        // sent and the line printed are the same.
        QTest::newRow("Korean prints through GB2312")
                << 8 << ko << none << QByteArray("ALT ?? 9 U/L") << "ALT ?? 9 U/L";
    }
    void receiptPerLanguage()
    {
        QFETCH(int, language);
        QFETCH(QString, line);
        QFETCH(QByteArray, settings);
        QFETCH(QByteArray, encoded);
        QFETCH(QString, printed);
        TempRoot root;
        SimThermalPrinter sim;
        QString error;
        QVERIFY2(sim.start(QJsonObject(), &error), qPrintable(error));
        PrinterCtl printer;
        QVERIFY(printer.isOpen());
        GlobalVariable::slanguage = language;

        printer.Reset();
        // Only rows that expect settings bytes make these calls, and in this order, because the
        // bytes are compared in sequence.
        if (!settings.isEmpty()) {
            printer.Setcanclemode();
            printer.Setcodepage();
            printer.Setprintmode(0);
            printer.Setdirection(0);
        }
        printer.PrintLine(line);
        printer.PFeed(50);

        // The whole receipt must arrive as a single printout.
        QTRY_COMPARE(sim.printouts().size(), 1);
        const SimThermalPrinter::Printout out = sim.printouts().first();
        // For the English row this is kOpen, then 1B 40, then "ALT 9-50 U/L", '\n' and kFeed.
        QCOMPARE(out.bytes, kOpen + bytes({0x1B, 0x40}) + settings + encoded + '\n' + kFeed);
        QCOMPARE(out.lines, QStringList {printed});
        // The simulator also keeps the printout as a text file under the root.
        QVERIFY(QFile::exists(root.path("/var/lib/k7sim/printer/0.txt")));
    }

    void commandBytes()
    {
        TempRoot root;
        SimThermalPrinter sim;
        QVERIFY(sim.start(QJsonObject(), nullptr));
        PrinterCtl printer;
        // Korean is set so the two LPrint_other calls show that they still print in that language.
        GlobalVariable::slanguage = GlobalVariable::Korean;
        printer.LPrint(QStringLiteral("ALT"));
        printer.Setcodepage(4); // no such table: nothing
        printer.Setcodepage(3); // ESC t 32
        printer.LPrint_other(QStringLiteral("K+"), 0); // no code page: still printed
        printer.LPrint_other(QStringLiteral("Na+")); // Korean: still printed
        printer.SetMode();
        printer.Setfonttest(1);
        printer.SetFont(2);
        printer.SetArray(0);
        printer.PFeed(50);
        QTRY_COMPARE(sim.printouts().size(), 1);
        const SimThermalPrinter::Printout out = sim.printouts().first();
        // "ALT\n" goes out as plain bytes, Setcodepage(4) adds nothing, Setcodepage(3) adds its
        // three bytes, and the mode, font and array calls follow in call order before the feed.
        QCOMPARE(
                out.bytes,
                kOpen + bytes({0x41, 0x4C, 0x54, 0x0A}) + bytes({0x1B, 0x74, 32}) + "K+\n" + "Na+\n"
                        + bytes({0x1C, 0x26, 0x1B, 0x4D, 1, 0x1B, 0x55, 2, 0x1B, 0x31, 0}) + kFeed);
        // The decoded lines hold only text; the control bytes do not show up in them.
        QCOMPARE(out.lines, QStringList({"ALT", "K+", "Na+"}));
    }

    void paperStatus()
    {
        TempRoot root;
        SimThermalPrinter sim;
        QVERIFY(sim.start(QJsonObject(), nullptr));
        PrinterCtl printer;
        QCOMPARE(askPaper(printer), PrinterCtl::PaperPresent);

        // Turning paper off and then on again shows that the answer follows the current state and
        // is not latched.
        sim.setPaper(false);
        QCOMPARE(askPaper(printer), PrinterCtl::PaperOut);
        sim.setPaper(true);
        QCOMPARE(askPaper(printer), PrinterCtl::PaperPresent);

        // Paper runs out in the middle of a receipt: the rest is lost.
        sim.event(QJsonObject {{"event", "paper-out"}, {"after_lines", 2}});
        // With paper-out set after two lines, "three" is lost, the simulator counts one lost line,
        // and the paper stays out afterwards.
        for (const char *line : {"one", "two", "three"})
            printer.LPrint(QString::fromLatin1(line));
        printer.PFeed(50);
        QTRY_COMPARE(sim.printouts().size(), 1);
        QCOMPARE(sim.printouts().first().lines, QStringList({"one", "two"}));
        QCOMPARE(sim.linesLost(), 1);
        QCOMPARE(askPaper(printer), PrinterCtl::PaperOut);

        // Silence is no printer, not paper.
        sim.setConnected(false);
        QCOMPARE(askPaper(printer), PrinterCtl::PrinterAbsent);
    }

    // The status wait is the clock's one reply wait, whatever the clock's
    // speed: with its floor set short, an answer far behind it is no printer.
    void paperStatusWaitsTheReplyWait()
    {
        TempRoot root;
        // Saved here and restored before the comparison, so a failing check does not leave the
        // clock altered for later tests.
        const double scale = Clock::timeScale();
        const qint64 floor = Clock::replyFloorRealMs();
        // With time scaled to 0.01 and the floor at 1 ms, the reply wait is short compared with
        // the 250 ms status delay, so the driver stops waiting and reports no printer.
        Clock::setTimeScale(0.01);
        Clock::setReplyFloorRealMs(1);
        SimThermalPrinter sim;
        QVERIFY(sim.start(QJsonObject {{"statusDelayMs", 250}}, nullptr));
        PrinterCtl printer;
        const PrinterCtl::PaperState state = askPaper(printer);
        Clock::setReplyFloorRealMs(floor);
        Clock::setTimeScale(scale);
        QCOMPARE(state, PrinterCtl::PrinterAbsent);
    }

    void missingPortStaysSilent()
    {
        TempRoot root;
        // The text must match exactly, double space included; QTest fails the test if an ignored
        // message never arrives.
        QTest::ignoreMessage(QtWarningMsg, "serial port  open erro!");
        PrinterCtl printer;
        QVERIFY(!printer.isOpen());
        printer.LPrint(QStringLiteral("ALT"));
        // With no port open, Readstate gives nothing and askPaper returns PrinterAbsent instead of
        // blocking.
        QVERIFY(printer.Readstate().isEmpty());
        QCOMPARE(askPaper(printer), PrinterCtl::PrinterAbsent);
    }

    void a4PrinterChoice_data()
    {
        QTest::addColumn<QStringList>("modaliases"); // entries 1-1, 1-2, ... in order
        QTest::addColumn<bool>("found");
        QTest::addColumn<int>("family");
        const QString zjs = "usb:v03F0p002Ad0100dc00dsc00dp00ic07isc01ip02in00";
        const QString ink = "usb:v03F0pDF11d0100dc00dsc00dp00ic07isc01ip02in00";
        const QString hub = "usb:v1D6Bp0002d0504dc09dsc00dp01ic09isc00ip00in00";
        // 7 is the value preset before the choice is made, so rows that find nothing expect it
        // unchanged.
        QTest::newRow("nothing attached") << QStringList() << false << 7;
        QTest::newRow("hub only") << QStringList {hub} << false << 7;
        QTest::newRow("laser") << QStringList {hub, zjs} << true << 0;
        // Both are supported, and the one under the lower-numbered entry is chosen, giving family
        // 1.
        QTest::newRow("first match wins") << QStringList {ink, zjs} << true << 1;
        // The same product parts after another vendor part match nothing, so the vendor part is
        // checked as well.
        QTest::newRow("other maker, same product")
                << QStringList {"usb:v04B8pDF11d0100", "usb:v04B8p002Ad0100"} << false << 7;
        // Matching is case-sensitive: lower-case hex is rejected.
        QTest::newRow("lower case is not the kernel's")
                << QStringList {"usb:v03f0pdf11"} << false << 7;
    }
    void a4PrinterChoice()
    {
        QFETCH(QStringList, modaliases);
        QFETCH(bool, found);
        QFETCH(int, family);
        TempRoot root;
        // Entries are written as 1-1, 1-2, ..., each with a trailing newline.
        for (int i = 0; i < modaliases.size(); ++i)
            root.writeFile(QStringLiteral("/sys/bus/usb/devices/1-%1/modalias").arg(i + 1),
                           modaliases.at(i).toLatin1() + '\n');
        // An entry without a modalias file must be skipped, not end the scan.
        QDir().mkpath(root.path("/sys/bus/usb/devices/1-0:1.0")); // an interface: no modalias
        // A preset value that no family uses here, so an unchanged result shows nothing was
        // chosen.
        GlobalVariable::gs_A4printer = 7;
        QCOMPARE(A4PrinterCtl::a4PrinterChoose(), found);
        QCOMPARE(GlobalVariable::gs_A4printer, family);
    }

    void laserJob()
    {
        TempRoot root;
        SimUsbPrinter usb;
        QString error;
        QVERIFY2(usb.start(QJsonObject {{"family", "zjs"}}, &error), qPrintable(error));
        QVERIFY(root.writeFile("report.pdf", kReportPdf));
        // Only foo2zjs gets a scripted result; the journal marks it "recorded", while gs really
        // runs, as the check on report.pbm shows.
        CommandResult zjs;
        zjs.exitCode = 0;
        zjs.output = "\x1b%-12345XJZJZ";
        CommandRunner::setScriptedResult("foo2zjs", zjs);

        QVERIFY(A4PrinterCtl::printReport());
        QCOMPARE(GlobalVariable::gs_A4printer, 0);
        const QString journal = CommandRunner::journal().join('\n');
        QVERIFY2(journal.contains("ran gs -q -dBATCH -dSAFER -dQUIET -dNOPAUSE -sPAPERSIZE=a4 "
                                  "-r600x600 -sDEVICE=pbmraw -sOutputFile=report.pbm report.pdf"),
                 qPrintable(journal));
        QVERIFY(journal.contains("recorded foo2zjs -P -z1 -L0 -p9 -r600x600 report.pbm"));
        QVERIFY(QFile::exists("report.pbm")); // ghostscript really ran
        // The USB printer must receive exactly the scripted foo2zjs output.
        QCOMPARE(usb.printed(), zjs.output);
    }

    void laserJobWithBrokenReportSendsNothing()
    {
        TempRoot root;
        SimUsbPrinter usb;
        QVERIFY(usb.start(QJsonObject {{"family", "zjs"}}, nullptr));
        QVERIFY(root.writeFile("report.pdf", "not a report"));
        // A report.pbm left by an earlier job exists, so a failed conversion must not send it:
        // foo2zjs must not appear in the journal.
        QVERIFY(root.writeFile("report.pbm", "P4 1 1 the last job"));
        QTest::ignoreMessage(QtWarningMsg, "A4 printer: the report could not be converted");
        QVERIFY(!A4PrinterCtl::printReport());
        QVERIFY(!CommandRunner::journal().join('\n').contains("foo2zjs"));
        QVERIFY(usb.printed().isEmpty());
    }

    void inkjetJob()
    {
        TempRoot root;
        SimUsbPrinter usb;
        QVERIFY(usb.start(QJsonObject {{"family", "hpijs"}}, nullptr));
        QVERIFY(root.writeFile("report.pdf", kReportPdf));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("ghostscript failed"));
        // Ghostscript would start the inkjet server through a shell, outside
        // the root: a host build leaves the server out, so the job fails.
        QVERIFY(!A4PrinterCtl::printReport());
        // The inkjet family is still chosen even though the job fails.
        QCOMPARE(GlobalVariable::gs_A4printer, 1);
        const QStringList journal = CommandRunner::journal();
        // Only the gs command runs; nothing else follows its failure.
        QCOMPARE(journal.size(), 1);
        QVERIFY2(journal.first().endsWith(
                         "ran gs -sDEVICE=ijs -dIjsUseOutputFD "
                         "-sDeviceManufacturer=HEWLETT-PACKARD \"-sDeviceModel=deskjet 5550\" "
                         "-r600x600 -dNOPAUSE -dSAFER -sOutputFile="
                         + root.path("/dev/lp0") + " report.pdf -c quit"),
                 qPrintable(journal.first()));
    }

    void noPrinterIsReported()
    {
        TempRoot root;
        SimUsbPrinter usb;
        QVERIFY(usb.start(QJsonObject(), nullptr));
        QVERIFY(root.writeFile("report.pdf", kReportPdf));
        // Preset to the laser family, so reporting no printer shows the value is not trusted
        // without a fresh scan.
        GlobalVariable::gs_A4printer = 0;
        QTest::ignoreMessage(QtWarningMsg, "A4 printer: no supported printer attached");
        QVERIFY(!A4PrinterCtl::printReport());
        // No command ran and no /dev/lp0 was created under the root.
        QVERIFY(CommandRunner::journal().isEmpty());
        QVERIFY(!QFile::exists(root.path("/dev/lp0")));

        // Plugged in later, then pulled.
        usb.event(QJsonObject {{"event", "plug"}, {"family", "other"}});
        // Plugging an unsupported family is not chosen, plugging hpijs is, and unplugging makes
        // the choice fail again.
        QVERIFY(!A4PrinterCtl::a4PrinterChoose());
        usb.event(QJsonObject {{"event", "plug"}, {"family", "hpijs"}});
        QVERIFY(A4PrinterCtl::a4PrinterChoose());
        usb.event(QJsonObject {{"event", "unplug"}});
        QVERIFY(!A4PrinterCtl::a4PrinterChoose());
        QVERIFY(!QFile::exists(root.path("/dev/lp0")));
    }

    // The same printers inside the real simulator, driven by its scenario and control socket.
    void printersInTheSimulator()
    {
        TempRoot root;
        // The scenario starts a zjs USB printer and a thermal printer with no paper loaded.
        SimFixture sim(root,
                       QJsonObject {{"usbprinter", QJsonObject {{"family", "zjs"}}},
                                    {"printer", QJsonObject {{"paper", false}}}});
        QVERIFY2(sim.isReady(), qPrintable(sim.error()));
        QVERIFY(A4PrinterCtl::a4PrinterChoose());
        QCOMPARE(GlobalVariable::gs_A4printer, 0);

        PrinterCtl printer;
        QCOMPARE(askPaper(printer), PrinterCtl::PaperOut);
        // The control socket answers "ok" once it has accepted the event.
        QCOMPARE(sim.command(R"(event printer {"event":"paper-in"})"), QString("ok"));
        QCOMPARE(askPaper(printer), PrinterCtl::PaperPresent);
        GlobalVariable::slanguage = GlobalVariable::Chinese;
        printer.Reset();
        printer.PrintLine(QStringLiteral("检测结果"));
        printer.PFeed(50);
        // The count comes back as text, so it is compared with "1".
        QTRY_COMPARE(sim.command("printer count"), QString("1"));
        QCOMPARE(sim.command("printer text 0"), QStringLiteral("[\"检测结果\"]"));
        QVERIFY(sim.stop());
        // Stopping the simulator removes the /dev/lp0 it created under the root.
        QVERIFY(!QFile::exists(root.path("/dev/lp0")));
    }

private:
    // Replaced in init before every row; the initial value is never read.
    int m_language = 1;
};

VK7_TEST(tst_Printers)
#include "tst_printers.moc"
