/*
 * Tests the print settings screen: the stored print mode and paper, the layout in each language,
 * and the test page sent to the thermal printer or to the USB page printer. Settings pass through
 * the DeviceSettingIni singleton, which the helpers read and seed before the screen opens. PageRig
 * sets up the thermal capture, a simulated USB printer and a scripted foo2zjs result, then drives
 * the screen with a stored paper and a paper tapped on screen. Print jobs are checked through the
 * thermal command capture, the bytes that reach lp0, the generated report.pdf and the command
 * journal.
 */
#include "modaldriver.h"

#include "data/globalvariable.h"
#include "languagescope.h"
#include "pdfreader.h"
#include "platform/commandrunner.h"
#include "screenshot.h"
#include "settings/devicesettingini.h"
#include "simusbprinter.h"
#include "temproot.h"
#include "testmain.h"
#include "thermalcapture.h"
#include "ui/settings/printcustomdialog.h"

#include <QFile>
#include <QTest>

namespace {

// A button counts as chosen when it shows this picture, and as not chosen when it shows kOff.
const QString kOn = QStringLiteral(":/images/pushbuttonoption_ok");
const QString kOff = QStringLiteral(":/images/pushbuttonoption");

// The program's settings store, as every printing screen reads it.
Print stored()
{
    return DeviceSettingIni::Instance()->getPrinttips();
}

void store(int tips, int model)
{
    // The current stored value is passed as the second argument of setPrinttips() next to the new
    // one.
    DeviceSettingIni::Instance()->setPrinttips(Print {tips, model},
                                               DeviceSettingIni::Instance()->getPrinttips());
}

// The names of the chosen buttons, print mode first.
QStringList chosen(PrintCustomDialog &d)
{
    QStringList out;
    // Buttons are listed mode first and then paper, so the result reads as the mode name followed
    // by the paper name.
    for (TVXPushButton *b :
         {d.directprint, d.cueprint, d.noprint, d.print_thermal, d.print_A4, d.print_A5})
        if (b->getPicName() == kOn)
            out << b->objectName();
        else
            QTest::qVerify(b->getPicName() == kOff, "option picture", "", __FILE__, __LINE__);
    return out;
}

// A message as the screen shows it in the interface language.
QString shown(const QString &source)
{
    // The Chinese source text is translated in the screen's context, so the expected box follows
    // whichever LanguageScope is active.
    return QCoreApplication::translate("PrintCustomDialog", source.toUtf8().constData());
}

void showScreen(PrintCustomDialog &d)
{
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
}

// A test page on k7sim's thermal printer and USB page printer.
struct PageRig
{
    // The USB printer family is "zjs" when plugged and "none" otherwise.
    explicit PageRig(int language, bool plugged)
        : scope(language)
        , usb(QJsonObject {{"family", plugged ? "zjs" : "none"}})
    {
        // foo2zjs is scripted to succeed with a known output, so lp0 receiving exactly "ZJS-PAGE"
        // shows that the driver's output is what reached the printer.
        CommandResult zjs;
        zjs.exitCode = 0;
        zjs.output = "ZJS-PAGE";
        CommandRunner::setScriptedResult("foo2zjs", zjs);
    }
    // Clearing the scripts keeps one test's scripted foo2zjs result from leaking into the next
    // test.
    ~PageRig() { CommandRunner::clearScriptedResults(); }
    QByteArray lp0()
    {
        // The printed bytes are read through onModel, which runs the read on the model's thread.
        return usb.onModel([this] { return usb.model->printed(); });
    }
    // Opens the screen with a stored paper, taps the paper on screen, then the test page.
    void printWith(int storedModel, TVXPushButton *PrintCustomDialog::*paper)
    {
        // Print mode 0 is stored together with the given paper before the screen opens, so the
        // paper read at load time comes from storedModel.
        store(0, storedModel);
        PrintCustomDialog d;
        d.setPrinter(thermal.printer.get());
        showScreen(d);
        // Passing nullptr taps no paper button and prints with whatever the screen loaded.
        if (paper)
            windowTap(d.*paper);
        windowTap(d.pushButton_printtest);
        d.close();
    }

    // Members are built in declaration order, so the temporary root exists before the language
    // scope, the printers and the driver, and it is torn down after them.
    TempRoot root;
    LanguageScope scope;
    ThermalCapture thermal;
    ModelThread<SimUsbPrinter> usb;
    ModalDriver driver;
};

} // namespace

class tst_PrintCustom : public QObject
{
    Q_OBJECT

private slots:
    // What is stored is shown; what is shown is stored when the screen closes.
    void loadAndClose_data()
    {
        QTest::addColumn<int>("tips");
        QTest::addColumn<int>("model");
        // The words name entries of the buttons map in the test, separated by spaces. They are
        // tapped in order after the initial state has been checked.
        QTest::addColumn<QString>("tap"); // buttons tapped before leaving
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<int>("storedTips");
        QTest::addColumn<int>("storedModel");
        QTest::newRow("automatic, thermal")
                << 0 << 0 << "" << QStringList {"directprint", "print_thermal"} << 0 << 0;
        QTest::newRow("ask, A4") << 1 << 1 << "" << QStringList {"cueprint", "print_A4"} << 1 << 1;
        QTest::newRow("none, A5") << 2 << 2 << "" << QStringList {"noprint", "print_A5"} << 2 << 2;
        // Stored values out of range appear as automatic and thermal, but they are written back
        // unchanged when nothing is tapped.
        QTest::newRow("out of range kept")
                << 7 << -1 << "" << QStringList {"directprint", "print_thermal"} << 7 << -1;
        QTest::newRow("out of range changed")
                << 7 << -1 << "noprint A5" << QStringList {"directprint", "print_thermal"} << 2
                << 2;
        // Stored as no print on A4, then automatic and thermal are tapped, so 0 and 0 are stored
        // on close.
        QTest::newRow("back to automatic")
                << 2 << 1 << "directprint thermal" << QStringList {"noprint", "print_A4"} << 0 << 0;
    }
    void loadAndClose()
    {
        QFETCH(int, tips);
        QFETCH(int, model);
        QFETCH(QString, tap);
        QFETCH(QStringList, shown);
        QFETCH(int, storedTips);
        QFETCH(int, storedModel);
        TempRoot root;
        LanguageScope chinese(1);
        store(tips, model);
        PrintCustomDialog d;
        showScreen(d);
        // The initial choice is checked before any tap, so the "shown" column always describes the
        // loaded state.
        QCOMPARE(chosen(d), shown);
        const QMap<QString, TVXPushButton *> buttons {{"directprint", d.directprint},
                                                      {"noprint", d.noprint},
                                                      {"A5", d.print_A5},
                                                      {"thermal", d.print_thermal}};
        for (const QString &name : tap.split(' ', Qt::SkipEmptyParts))
            windowTap(buttons.value(name));
        // Nothing is written before the screen closes.
        QCOMPARE(stored().printtips, tips);
        windowTap(d.pushButton_Back);
        QVERIFY(!d.isVisible());
        QCOMPARE(stored().printtips, storedTips);
        QCOMPARE(stored().printmodel, storedModel);
    }

    // Chinese and English keep the form; the others hide the paper and move the modes.
    void languageLayouts_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("y");
        QTest::addColumn<QList<int>>("x");
        // Chinese and English keep the mode row at y 303. The other languages raise it to 249 and
        // space the three buttons differently.
        QTest::newRow("CH") << 1 << 303 << QList<int> {135, 335, 535};
        QTest::newRow("EN") << 2 << 303 << QList<int> {135, 335, 535};
        QTest::newRow("RU") << 3 << 249 << QList<int> {75, 285, 535};
        QTest::newRow("IT") << 4 << 249 << QList<int> {5, 285, 560};
        QTest::newRow("DE") << 5 << 249 << QList<int> {25, 330, 565};
        QTest::newRow("POR") << 6 << 249 << QList<int> {25, 330, 565};
        QTest::newRow("SP") << 7 << 249 << QList<int> {20, 325, 573};
        QTest::newRow("KO") << 8 << 249 << QList<int> {25, 330, 565};
    }
    void languageLayouts()
    {
        QFETCH(int, language);
        QFETCH(int, y);
        QFETCH(QList<int>, x);
        TempRoot root;
        LanguageScope scope(language);
        PrintCustomDialog d;
        QImage picture;
        VK7_LOOK(&d, QStringLiteral("printcustom_%1").arg(QTest::currentDataTag()), &picture);
        QCOMPARE(d.directprint->pos(), QPoint(x[0], y));
        QCOMPARE(d.cueprint->pos(), QPoint(x[1], y));
        QCOMPARE(d.noprint->pos(), QPoint(x[2], y));
        // Language codes 1 and 2 are Chinese and English, the only rows where the paper buttons
        // are visible.
        const bool paper = language <= 2;
        for (TVXPushButton *b : {d.print_thermal, d.print_A4, d.print_A5})
            QCOMPARE(b->isVisible(), paper);
        // The paper captions are painted only beside the paper buttons.
        const int ink = countPixels(picture, QRect(190, 215, 500, 28), isBlack);
        QVERIFY2(paper ? ink > 50 : ink == 0, qPrintable(QString::number(ink)));
    }

    // Seven lines in four groups, each line set up anew, 50-dot feeds between.
    void thermalTestPage()
    {
        PageRig rig(1, true);
        QVERIFY(rig.thermal.ok());
        // Paper 1 (A4) is stored while thermal is tapped, so this also checks that the tapped
        // paper wins over the stored one.
        rig.printWith(1, &PrintCustomDialog::print_thermal); // A4 stored, thermal on screen
        // The first job repeats this setup before each of its three lines. Each later group resets
        // and sets its own code page before each line.
        const QStringList head {"Reset", "SetArray 6", "Setdirection 0", "SetFont 1"};
        const auto other = [](int page) {
            return QStringList {
                    "Reset",          "Setcanclemode",  QStringLiteral("Setcodepage %1").arg(page),
                    "Setprintmode 0", "Setdirection 0", "SetFont 1"};
        };
        const QStringList first = head + QStringList {"> 打印测试正常"} + head
                + QStringList {"> Printing test is passed."} + head
                + QStringList {"> Il test di stampa è stato superato.", "PFeed 50"};
        const QStringList cyrillic
                = other(6) + QStringList {"> Тест на печать пройден.", "PFeed 50"};
        const QStringList western = other(16) + QStringList {"> Drucktest ist bestanden."}
                + other(16) + QStringList {"> Prueba de impresión superada.", "PFeed 50"};
        const QStringList turkish
                = other(32) + QStringList {"> Teste de impressão foi aprovado.", "PFeed 50"};
        // Each group is one separate capture, and every group ends with a 50-dot feed.
        QCOMPARE(rig.thermal.take(0), first);
        QCOMPARE(rig.thermal.take(1), cyrillic);
        QCOMPARE(rig.thermal.take(2), western);
        QCOMPARE(rig.thermal.take(3), turkish);
        QCOMPARE(rig.thermal.count(), 4);
        // No bytes on lp0 shows that the thermal test page did not also go to the USB printer.
        QVERIFY(rig.lp0().isEmpty());
        QVERIFY(rig.driver.boxes.isEmpty());
    }

    // Out of paper: told, and nothing printed. Russian prints on the thermal
    // printer even with A4 stored.
    void thermalPaperOut()
    {
        PageRig rig(3, true);
        QVERIFY(rig.thermal.ok());
        // Paper-out is raised on the simulator before printing. With Russian and A4 stored, a job
        // would have to go to the thermal printer.
        rig.thermal.sim.event(QJsonObject {{"event", "paper-out"}});
        rig.printWith(1, nullptr);
        QCOMPARE(rig.driver.boxes, QStringList {shown("纸已用完，请更换打印纸")});
        // The wait gives any late job time to appear before the test checks that nothing was
        // printed.
        QTest::qWait(200);
        QCOMPARE(rig.thermal.count(), 0);
        QVERIFY(rig.lp0().isEmpty());
    }

    // A5 on screen, not yet stored: an A4 page with the two lines goes to the USB printer.
    void pageTestPage()
    {
        PageRig rig(1, true);
        // Thermal is stored and A5 is tapped, but the checks below expect an A4 page size in the
        // PDF.
        rig.printWith(0, &PrintCustomDialog::print_A5);
        QVERIFY(rig.driver.boxes.isEmpty());
        QCOMPARE(rig.lp0(), QByteArray("ZJS-PAGE"));
        QCOMPARE(rig.thermal.count(), 0);
        const PdfReader pdf(QStringLiteral("report.pdf"));
        QCOMPARE(pdf.pageCount, 1);
        // 595 by 842 points is the A4 size, with a tolerance of 2 points on each side.
        QVERIFY2(qAbs(pdf.width - 595) < 2 && qAbs(pdf.height - 842) < 2,
                 qPrintable(QStringLiteral("%1 x %2").arg(pdf.width).arg(pdf.height)));
        const PdfReader::Word chinese = pdf.find(QStringLiteral("打印测试正常"));
        const PdfReader::Word english = pdf.find(QStringLiteral("Printing"));
        // The English line must lie below the Chinese one, which means a larger y.
        QVERIFY(chinese.y > 0 && english.y > chinese.y);
        QVERIFY(qAbs(chinese.x - pagePoints(20)) < 3);
        QCOMPARE(pdf.text(), QStringLiteral("打印测试正常 Printing test is passed."));
        const QImage page = pdf.render();
        QVERIFY(!page.isNull());
        // More than 100 black pixels in the top eighth of the rendered page show that the text was
        // actually drawn near the top.
        QVERIFY(countPixels(page, QRect(0, 0, page.width(), page.height() / 8), isBlack) > 100);
        bool driverRun = false;
        // The journal must record a foo2zjs run, so the page went through the driver chain and not
        // directly to lp0.
        for (const QString &line : CommandRunner::journal())
            driverRun = driverRun || line.contains(QLatin1String("foo2zjs"));
        QVERIFY(driverRun);
    }

    // No USB printer, or one whose driver chain fails: told, never as printed.
    void pagePrinterFaults_data()
    {
        QTest::addColumn<bool>("plugged");
        QTest::addColumn<QString>("box");
        QTest::newRow("no printer") << false << "没有连接打印机!";
        QTest::newRow("driver fails") << true << "打印失败，请检查打印机!";
    }
    void pagePrinterFaults()
    {
        QFETCH(bool, plugged);
        QFETCH(QString, box);
        // English is used with A4 stored, so the test page takes the page-printer path. The
        // expected box is translated through shown().
        PageRig rig(2, plugged);
        if (plugged) {
            CommandResult broken;
            broken.exitCode = 1;
            // The driver exits with 1. The two warnings this logs are declared, so they do not
            // fail the test.
            CommandRunner::setScriptedResult("foo2zjs", broken);
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("driver failed"));
            QTest::ignoreMessage(QtWarningMsg, "Page report not printed");
        } else {
            // The device node may not exist in the root at all, so either removing it or finding
            // it absent is accepted.
            QVERIFY(QFile::remove(rig.root.path("/dev/lp0"))
                    || !QFile::exists(rig.root.path("/dev/lp0")));
        }
        rig.printWith(1, nullptr);
        QCOMPARE(rig.driver.boxes, QStringList {shown(box)});
        QVERIFY(rig.lp0().isEmpty());
        QCOMPARE(rig.thermal.count(), 0);
    }
};

VK7_TEST(tst_PrintCustom)
#include "tst_printcustom.moc"
