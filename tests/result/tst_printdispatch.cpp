/*
 * Drives ResultPrintDispatch end to end against a captured thermal printer and a simulated USB
 * page printer, with the page driver's command scripted so that its output is a known page.
 * DispatchRig builds the line for one check and runs the dispatch with a scripted message box. It
 * then prints a marker on the thermal printer and counts the printouts before it. The table tests
 * derive the expected route, printouts and boxes from the print settings. The other tests make the
 * driver fail, turn /dev/lp0 into a FIFO, and read a context back from stored settings.
 */
#include "printfixture.h"
#include "testmain.h"
#include "thermalcapture.h"

#include "data/globalvariable.h"
#include "platform/commandrunner.h"
#include "settings/devicesettingini.h"
#include "simusbprinter.h"
#include "temproot.h"
#include "ui/result/resultline.h"
#include "ui/result/resultprintdispatch.h"
#include "widgets/pleasewaitwidget.h"

#include <QApplication>
#include <QSettings>
#include <QTimer>

#include <atomic>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace PrintFixture;

namespace {

// The bytes the scripted driver emits, so that what reaches /dev/lp0 can be compared with them.
const QByteArray kPage = "ZJS-PAGE";
// Texts the message box is expected to show: the print question, the no-printer notice and the
// failure notice, compared verbatim with what the dispatch passes.
const QString kAsk = QStringLiteral("是否打印结果报告？");
const QString kNoPrinter = QStringLiteral("没有连接打印机!");
const QString kFailed = QStringLiteral("打印失败，请检查打印机!");

// Selects which dispatch entry print() calls: Reportprint, QCprint or Errorprint.
enum Kind { Result, QC, Fault };

// True while any visible top-level PleaseWaitWidget exists; the tests use it to see the busy
// overlay during and after page printing.
bool overlayShown()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (qobject_cast<PleaseWaitWidget *>(w) && w->isVisible())
            return true;
    }
    return false;
}

// One check printed on k7sim's thermal printer and USB page printer.
struct DispatchRig
{
    // Sets the global language for the whole run, which tst_PrintDispatch::cleanup restores, and
    // makes the simulated printer report a zjs family when plugged and none otherwise.
    DispatchRig(int language, bool plugged)
        : usb(QJsonObject {{"family", plugged ? "zjs" : "none"}})
    {
        GlobalVariable::slanguage = language;
        // Every foo2zjs run exits 0 and yields kPage, so a plugged page route ends with exactly
        // kPage on /dev/lp0.
        CommandResult zjs;
        zjs.exitCode = 0;
        zjs.output = kPage;
        CommandRunner::setScriptedResult("foo2zjs", zjs);
    }
    // Scripted results are global to CommandRunner; clearing them keeps this rig's driver result
    // from answering in later tests.
    ~DispatchRig() { CommandRunner::clearScriptedResults(); }

    // Result checks get their line from getTestStr with firmware "150" and a zero reminder; the
    // other kinds get theirs from getPatientStr. answer is what the print question returns: 1
    // accepts and 2 declines, as the tables use them.
    ResultPrintDispatch::Outcome print(ResultPrintContext ctx, Kind kind, int answer = 1)
    {
        int reminder = 0;
        if (kind == Result)
            getTestStr(ctx, "150", reminder, 0);
        else
            getPatientStr(ctx);
        ResultPrintDispatch dispatch(ctx, nullptr, thermal.printer.get());
        // Each box text is recorded and handed to onBox at the moment it is shown. Only type 2
        // boxes receive the chosen answer; every other box is acknowledged with 1.
        dispatch.setMessageBox([&](const QString &text, int type) {
            boxes << text;
            if (onBox)
                onBox(text);
            return type == 2 ? answer : 1;
        });
        const ResultPrintDispatch::Outcome outcome = kind == Result ? dispatch.Reportprint()
                : kind == QC                                        ? dispatch.QCprint()
                                                                    : dispatch.Errorprint();
        // A marker printout: every printout of the check came before it.
        thermal.printer->PFeed(50);
        const QStringList last {"PFeed 50"};
        // take(i) is the i-th captured printout, and the count rises to the marker's index. For
        // example, it stays 0 when take(0) is already the marker, and ends at 2 when take(2) is.
        for (int i = 0; thermal.take(i) != last; ++i)
            thermalPrintouts = i + 1;
        return outcome;
    }
    // Reads what the simulated printer received, on the thread that owns the model.
    QByteArray lp0()
    {
        return usb.onModel([this] { return usb.model->printed(); });
    }

    // Temporary root that the rig's paths resolve under; root.path("/dev/lp0") is where the page
    // chain writes.
    TempRoot root;
    ThermalCapture thermal;
    ModelThread<SimUsbPrinter> usb;
    QStringList boxes;
    // Printouts that came before the marker in the last print() call.
    int thermalPrintouts = 0;
    // Optional hook called with each box text before the box's answer is returned, so a test can
    // inspect state at that moment.
    std::function<void(const QString &)> onBox;
};

} // namespace

class tst_PrintDispatch : public QObject
{
    Q_OBJECT

private slots:
    // DispatchRig overwrites GlobalVariable::slanguage, so each test saves it first and cleanup
    // puts it back.
    void init() { m_language = GlobalVariable::slanguage; }
    void cleanup() { GlobalVariable::slanguage = m_language; }

    // A patient result: printtips x printmodel x language x page printer.
    void resultDispatch_data()
    {
        QTest::addColumn<int>("tips");
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("plugged");
        QTest::addColumn<int>("thermal"); // printouts
        QTest::addColumn<bool>("page"); // /dev/lp0 received the page
        QTest::addColumn<QStringList>("boxes");
        // Indexed by language code 1 to 3; slot 0 only pads the array.
        const char *languages[] = {"", "Chinese", "English", "Russian"};
        // Gives 3 x 3 x 3 x 2 = 54 rows.
        for (int tips : {0, 1, 2}) {
            for (int model : {0, 1, 2}) {
                for (int language : {1, 2, 3}) {
                    for (bool plugged : {false, true}) {
                        // The outcome as the print settings describe it.
                        const bool prints = tips != 2;
                        const bool pagePrinter = language <= 2 && model != 0;
                        QStringList boxes;
                        if (tips == 1)
                            boxes << kAsk;
                        if (prints && pagePrinter && !plugged)
                            boxes << kNoPrinter;
                        QTest::addRow("tips %d, model %d, %s, %s", tips, model, languages[language],
                                      plugged ? "plugged" : "unplugged")
                                << tips << model << language << plugged
                                << int(prints && !pagePrinter) << (prints && pagePrinter && plugged)
                                << boxes;
                    }
                }
            }
        }
    }
    void resultDispatch()
    {
        QFETCH(int, tips);
        QFETCH(int, model);
        QFETCH(int, language);
        QFETCH(bool, plugged);
        DispatchRig rig(language, plugged);
        QVERIFY(rig.thermal.ok() && rig.usb.started);
        ResultPrintContext ctx = patientCheck(language);
        ctx.printTips = tips;
        ctx.printModel = model;
        rig.print(ctx, Result);
        QTEST(rig.thermalPrintouts, "thermal");
        QFETCH(bool, page);
        // A page arrives only when the row expects one; otherwise /dev/lp0 must stay empty.
        QCOMPARE(rig.lp0(), page ? kPage : QByteArray());
        QTEST(rig.boxes, "boxes");
        // report.pdf exists exactly when the page went out, so a thermal or unplugged route must
        // not leave one.
        QCOMPARE(QFile::exists("report.pdf"), page);
        // The overlay must be gone once the dispatch returns, on every route.
        QVERIFY(!overlayShown());
    }

    void otherDispatch_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("tips");
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("answer"); // to the print question
        QTest::addColumn<int>("outcome");
        QTest::addColumn<int>("thermal");
        QTest::addColumn<QStringList>("boxes");
        using D = ResultPrintDispatch;
        // Columns are kind, printTips, printModel, language, answer, outcome, thermal printouts
        // and boxes. Fault printing ignores printTips: tips 2 still prints, and tips 1 never asks,
        // even with answer 2.
        QTest::newRow("fault ignores tips 2: page")
                << int(Fault) << 2 << 1 << 2 << 1 << int(D::PagePrinted) << 0 << QStringList();
        QTest::newRow("fault never asks: thermal")
                << int(Fault) << 1 << 0 << 1 << 2 << int(D::Thermal) << 1 << QStringList();
        // Russian forces thermal even with printModel 2, as it does for results.
        QTest::newRow("fault, Russian A5: thermal")
                << int(Fault) << 0 << 2 << 3 << 1 << int(D::Thermal) << 1 << QStringList();
        // QC follows printTips: off prints nothing and a declined question prints nothing. An
        // accepted question goes to the page printer in English with model 2.
        QTest::newRow("QC off") << int(QC) << 2 << 1 << 1 << 1 << int(D::NotPrinted) << 0
                                << QStringList();
        QTest::newRow("QC asked, declined")
                << int(QC) << 1 << 0 << 1 << 2 << int(D::NotPrinted) << 0 << QStringList {kAsk};
        QTest::newRow("QC asked, A5 page")
                << int(QC) << 1 << 2 << 2 << 1 << int(D::PagePrinted) << 0 << QStringList {kAsk};
        QTest::newRow("QC thermal")
                << int(QC) << 0 << 0 << 2 << 1 << int(D::Thermal) << 1 << QStringList();
        // A declined result question yields NotPrinted with no thermal printout.
        QTest::newRow("result declined")
                << int(Result) << 1 << 1 << 1 << 2 << int(D::NotPrinted) << 0 << QStringList {kAsk};
    }
    void otherDispatch()
    {
        QFETCH(int, kind);
        QFETCH(int, tips);
        QFETCH(int, model);
        QFETCH(int, language);
        QFETCH(int, answer);
        // The page printer is always plugged here, so no row sees the no-printer box.
        DispatchRig rig(language, true);
        QVERIFY(rig.thermal.ok() && rig.usb.started);
        // qcCheck(language, 2) gives the QC context; results and faults share the patient check.
        ResultPrintContext ctx = kind == QC ? qcCheck(language, 2) : patientCheck(language);
        ctx.printTips = tips;
        ctx.printModel = model;
        // Fault rows set bit 17 of iqcBits; the other kinds leave it clear.
        ctx.iqcBits = kind == Fault ? 1u << 17 : 0;
        QTEST(int(rig.print(ctx, Kind(kind), answer)), "outcome");
        QTEST(rig.thermalPrintouts, "thermal");
        QTEST(rig.boxes, "boxes");
    }

    // The printer takes nothing: the operator is told, after the overlay has gone.
    void failingDriverChain()
    {
        // Chinese with printModel 1 takes the page route. The script then replaces the rig's
        // successful driver result with exit code 1.
        DispatchRig rig(1, true);
        CommandResult broken;
        broken.exitCode = 1;
        CommandRunner::setScriptedResult("foo2zjs", broken);
        ResultPrintContext ctx = patientCheck(1);
        ctx.printModel = 1;
        bool overlayAtMessage = true;
        // Samples the overlay when the failure box is shown. It starts true, so a box that is
        // never shown also fails the check.
        rig.onBox = [&](const QString &) { overlayAtMessage = overlayShown(); };
        // Both warnings are expected on this path; ignoreMessage also fails the test if either one
        // is not emitted.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("driver failed"));
        QTest::ignoreMessage(QtWarningMsg, "Page report not printed");
        QCOMPARE(rig.print(ctx, Result), ResultPrintDispatch::PageFailed);
        QCOMPARE(rig.boxes, QStringList {kFailed});
        QVERIFY(!overlayAtMessage);
        // Nothing reaches the device, and nothing falls back to the thermal printer.
        QVERIFY(rig.lp0().isEmpty());
        QCOMPARE(rig.thermalPrintouts, 0);
    }

    // The driver chain waits on the printer while the GUI thread keeps running
    // with the overlay up: here the GUI thread itself takes the page off /dev/lp0.
    void driverChainRunsOffTheGuiThread()
    {
        DispatchRig rig(1, true);
        // The device file is swapped for a FIFO. A writer's open blocks until a reader opens the
        // other end, so the chain can only finish once someone reads.
        const QByteArray lp0 = QFile::encodeName(rig.root.path("/dev/lp0"));
        QVERIFY(QFile::remove(QString::fromLocal8Bit(lp0)));
        QCOMPARE(::mkfifo(lp0.constData(), 0600), 0);

        // Read end, opened once by the GUI thread; -1 until then.
        int reader = -1;
        QByteArray received;
        QTimer poll;
        poll.setInterval(5);
        // Runs on the GUI thread every 5 ms. O_NONBLOCK lets both open and read return at once,
        // and the loop drains until read returns no more bytes.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            // Once the page is drawn, the GUI thread runs only if the chain does not.
            if (reader < 0 && overlayShown() && QFile::exists("report.pdf"))
                reader = ::open(lp0.constData(), O_RDONLY | O_NONBLOCK);
            char buffer[64];
            ssize_t n;
            while (reader >= 0 && (n = ::read(reader, buffer, sizeof buffer)) > 0)
                received.append(buffer, int(n));
        });
        // Should the chain block the GUI thread, the watchdog frees it and the test fails.
        std::atomic<bool> done {false};
        std::atomic<bool> rescued {false};
        // After 1200 x 100 ms = 120 s without completion, gives the FIFO a reader for one second
        // so a blocked writer can proceed, and marks the run as rescued.
        std::thread watchdog([&] {
            for (int i = 0; i < 1200 && !done; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (!done) {
                rescued = true;
                const int fd = ::open(lp0.constData(), O_RDONLY | O_NONBLOCK);
                std::this_thread::sleep_for(std::chrono::seconds(1));
                ::close(fd);
            }
        });
        ResultPrintContext ctx = patientCheck(1);
        ctx.printTips = 1;
        ctx.printModel = 2;
        rig.onBox = [&](const QString &) { poll.start(); }; // the question comes first
        const ResultPrintDispatch::Outcome outcome = rig.print(ctx, Result);
        // done must be set before join, or the watchdog would wait out its full 120 s.
        done = true;
        watchdog.join();
        poll.stop();
        // Drains whatever the chain wrote after the last poll tick, then closes the read end.
        char buffer[64];
        ssize_t n;
        while (reader >= 0 && (n = ::read(reader, buffer, sizeof buffer)) > 0)
            received.append(buffer, int(n));
        if (reader >= 0)
            ::close(reader);
        // rescued means the GUI thread never got to read, so the chain was holding it.
        QVERIFY(!rescued);
        QCOMPARE(outcome, ResultPrintDispatch::PagePrinted);
        QCOMPARE(received, kPage);
        QVERIFY(!overlayShown());
    }

    // What the result screen hands over: the check of GlobalVariable and the print settings.
    void contextFromSettings()
    {
        // Settings live under a temporary root. The store is given printtips 1, printmodel 2,
        // print type 0, a report title, remarks and a check0214error of 1.
        TempRoot root;
        DeviceSettingIni settings;
        Print print;
        print.printtips = 1;
        print.printmodel = 2;
        settings.setPrinttips(print, settings.getPrinttips());
        settings.setPrinttype(0);
        HosptialInfo info;
        info.reporttitle = QStringLiteral("第一人民医院");
        settings.setHosptialinfo(info);
        settings.setRemarks(QStringLiteral("空腹"));
        settings.setCheck0214error(1);
        // The globals fromGlobals reads are saved here and restored at the end; the language is
        // put back by cleanup.
        const AnalyzeResult savedRecord = GlobalVariable::sanalyzeresult;
        const int savedPanel = GlobalVariable::spanellotindex.panelid;
        GlobalVariable::sanalyzeresult = patientCheck(1).record;
        GlobalVariable::spanellotindex.panelid = 27;
        GlobalVariable::slanguage = 2;

        ResultPrintContext ctx = ResultPrintContext::fromGlobals(&settings);
        QCOMPARE(ctx.printTips, 1);
        QCOMPARE(ctx.printModel, 2);
        QCOMPARE(ctx.printType, 0);
        QCOMPARE(ctx.reportTitle, QStringLiteral("第一人民医院"));
        QCOMPARE(ctx.remarks, QStringLiteral("空腹"));
        QCOMPARE(ctx.count0214, 1);
        QCOMPARE(ctx.language, 2);
        QCOMPARE(ctx.panelId, 27);
        QCOMPARE(ctx.record.patientName, QStringLiteral("张三"));
        // Before Setting.ini carries a service/email entry, serviceMail takes the value compared
        // here.
        QCOMPARE(ctx.serviceMail, QStringLiteral("service@vantorial.com"));
        {
            // The QSettings is destroyed at the end of this scope, which writes the value to disk
            // before reloadIni reads it.
            QSettings ini("Setting.ini", QSettings::IniFormat);
            ini.setValue("service/email", "care@example.org");
        }
        // A file changed behind the store is read once it is told to.
        settings.reloadIni();
        QCOMPARE(ResultPrintContext::fromGlobals(&settings).serviceMail,
                 QStringLiteral("care@example.org"));

        // The fan-filter reminder is stored when shown, and then not shown again.
        ctx.record.panelErrcode = 0x800;
        settings.setLastTemptime(0);
        ResultPrintDispatch dispatch(ctx);
        QVERIFY(dispatch.buildResultLine("146", &settings).contains("请清洁风扇过滤网"));
        // Showing the text stores a new reminder time, which keeps the second build from repeating
        // it.
        QVERIFY(settings.getLastTemptime() > 0);
        QVERIFY(!dispatch.buildResultLine("146", &settings).contains("请清洁风扇过滤网"));
        // buildResultLine also leaves the line in the dispatch's context.
        QVERIFY(dispatch.context().resultLine.startsWith("张三|P1|"));

        GlobalVariable::sanalyzeresult = savedRecord;
        GlobalVariable::spanellotindex.panelid = savedPanel;
    }

private:
    // Language saved by init().
    int m_language = 1;
};

VK7_TEST(tst_PrintDispatch)
#include "tst_printdispatch.moc"
