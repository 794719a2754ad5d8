#include "TestCfg/projectthread.h"
#include "acmreadermodel.h"
#include "checkflowrig.h"
#include "data/analyzeresult.h"
#include "data/globalvariable.h"
#include "data/panelcodeencoder.h"
#include "data/sqliteinterface.h"
#include "device/barcodectl.h"
#include "device/cls_comcyclethread.h"
#include "device/cls_readspithread.h"
#include "device/mcuctl.h"
#include "device/motorctl.h"
#include "device/printerctl.h"
#include "device/qdevicewatcher.h"
#include "device/qrctrl.h"
#include "device/scanenginectl.h"
#include "device/tempctl.h"
#include "input/englishtavrinpinyin.h"
#include "input/englishtavrinpinyin_p.h"
#include "input/numberinputpanel.h"
#include "input/numberinputpanel_p.h"
#include "input/numberinputpanelcontext.h"
#include "input/phoneticcfg.h"
#include "input/tavrinpinyin.h"
#include "input/tavrinpinyin_p.h"
#include "instrumentrig.h"
#include "languagescope.h"
#include "mainwindow.h"
#include "panelcodes.h"
#include "platform/clock.h"
#include "platform/commandrunner.h"
#include "qrcameramodel.h"
#include "rigdevices.h"
#include "screenshot.h"
#include "settings/devicesettingini.h"
#include "simthermalprinter.h"
#include "simthread.h"
#include "testmain.h"
#include "ui/check/checkdialog.h"
#include "ui/check/checkstart.h"
#include "ui/check/panelscandialogs.h"
#include "ui/check/paneltypehelpdialog.h"
#include "ui/result/tipdialog.h"
#include "ui/settings/servicecode.h"
#include "ui/update/dialogreboottip.h"
#include "widgets/mymessagebox.h"
#include "widgets/tvxpushbutton.h"
#include "windowtap.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QJsonArray>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

constexpr int kLiverPanel = 1;
constexpr int kKidneyPanel = 2;

// The panel code's first records lay out the liver panel's first items as its
// project file does and carry their factors; the sample gives the same ones.
struct Analyte
{
    const char *name;
    double c, k, b;
    int hole, contHole, wl1, wl2;
};
const QVector<Analyte> kSample = {
        {"TP", 65.0, 146.3, 12.52, 2, 26, 4, 8},
        {"ALB", 40.0, 98.7, 1.315, 5, 29, 6, 8},
};

QJsonObject sampleDisc(const QJsonObject &extra = QJsonObject())
{
    QJsonObject items;
    for (const Analyte &a : kSample)
        items.insert(QLatin1String(a.name), QJsonObject {{"c", a.c}, {"k", a.k}, {"b", a.b}});
    // The disc goes into the drawer filled: its holes are wet from the start.
    // Hole 1 holds the sample itself: the volume check sees it at 340 nm.
    QJsonObject sample {
            {"project", "GanGong"},
            {"startMs", 0},
            {"items", items},
            {"holes",
             QJsonObject {{"1", QJsonArray {0.5, 0.4, 0.3, 0.2, 0.1, 0.05, 0.05, 0.05, 0.0}}}}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        sample.insert(it.key(), it.value());
    return sample;
}

// A new-layout label of a liver panel lot made a month before the check; the
// diluent mark asks for the loading help.
QByteArray panelLabel(int serial, int panelId = kLiverPanel)
{
    PanelCodeEncoder::Fields f;
    f.year = 26;
    f.month = 11;
    f.day = 15;
    f.lotNN = 51;
    f.panelId = panelId;
    f.panelSerial = serial;
    f.diluentFlag = 1;
    f.helpVariant = 1;
    for (const Analyte &a : kSample) {
        CorrectInfo r;
        r.hole = a.hole;
        r.contHole = a.contHole;
        r.wl1 = a.wl1;
        r.wl2 = a.wl2;
        r.k = a.k;
        r.b = a.b;
        f.records << r;
    }
    return Codes::newFrame(f);
}

QJsonObject simEvent(const char *name, const QJsonObject &more = QJsonObject())
{
    QJsonObject e = more;
    e.insert(QStringLiteral("event"), QLatin1String(name));
    return e;
}

// The texts of every table cell under w, one line per row.
QString tableTexts(QWidget &w)
{
    QStringList rows;
    for (QTableWidget *t : w.findChildren<QTableWidget *>()) {
        for (int r = 0; r < t->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < t->columnCount(); ++c)
                cells << (t->item(r, c) ? t->item(r, c)->text() : QString());
            rows << cells.join(QLatin1Char(' '));
        }
    }
    return rows.join(QLatin1Char('\n'));
}

// The texts a screen shows: its visible labels and text panes.
QString shownTexts(QWidget &w)
{
    QStringList out;
    for (QLabel *l : w.findChildren<QLabel *>())
        if (l->isVisibleTo(&w) && !l->text().isEmpty())
            out << l->text();
    for (QTextBrowser *t : w.findChildren<QTextBrowser *>())
        if (t->isVisibleTo(&w) && !t->toPlainText().isEmpty())
            out << t->toPlainText();
    return out.join(QLatin1Char('|'));
}

// A message box's own texts, without its buttons' captions.
QString boxText(QWidget &box)
{
    QStringList out;
    for (QLabel *l : box.findChildren<QLabel *>())
        if (!l->text().isEmpty() && !qobject_cast<QAbstractButton *>(l->parentWidget()))
            out << l->text();
    for (QTextBrowser *t : box.findChildren<QTextBrowser *>())
        if (!t->toPlainText().isEmpty())
            out << t->toPlainText();
    return out.join(QLatin1Char('|'));
}

template<typename W = TVXPushButton>
W *child(QWidget *w, const char *name)
{
    return w->findChild<W *>(QLatin1String(name));
}

// A tap that may open a modal screen: it runs from the event loop, so the
// driver keeps answering the screens it opens.
void post(QWidget *w)
{
    QVERIFY2(w, "no such button");
    QTimer::singleShot(0, w, [w] { QTest::mouseClick(w, Qt::LeftButton); });
}

// A message box's buttons in the order it makes them: OK or yes, then no.
TVXPushButton *boxButton(QWidget *box, int index)
{
    return box->findChildren<TVXPushButton *>().value(index);
}

void tap(QWidget *w)
{
    QVERIFY2(w, "no such button");
    QTest::mouseClick(w, Qt::LeftButton);
}

// Types digits on the numeric keypad that a tap on the field opens.
void keypad(QLineEdit *field, const QString &digits)
{
    tap(field);
    NumberInputPanel *panel = g_ic->panel();
    QVERIFY(panel->isVisible());
    const Ui::NumberInput &k = panel->form();
    TVXPushButton *const keys[10]
            = {k.panelButton_0, k.panelButton_1, k.panelButton_2, k.panelButton_3, k.panelButton_4,
               k.panelButton_5, k.panelButton_6, k.panelButton_7, k.panelButton_8, k.panelButton_9};
    for (const QChar c : digits)
        tap(keys[c.digitValue()]);
    tap(k.Button_ok);
}

// Answers each screen of the road as the operator would, by taps, from the
// event loop: the screen on top is an application-modal dialog or a frameless
// dialog shown inside its window. A step returns false to be asked again on the
// next tick (it waits for something on that screen).
class Driver : public QObject
{
public:
    using Step = std::function<bool(QWidget *)>;

    // Gives up (and closes the screens) after instrumentMs of instrument time,
    // but never before two real minutes: the road's wire transfers and screens
    // take real time, which a loaded machine stretches whatever the scale.
    explicit Driver(QWidget *main, qint64 instrumentMs = 1200000)
        : m_main(main)
        , m_budgetMs(qMax<qint64>(Clock::scaled64(instrumentMs), 120000))
    {
        m_started.start();
        QTimer::singleShot(10, this, &Driver::tick);
        // A screen may close again before the next tick (the scan engine's
        // code can arrive at once): screens are noted as they are shown.
        qApp->installEventFilter(this);
    }
    ~Driver() override { qApp->removeEventFilter(this); }

    QHash<QString, Step> on;
    QStringList seen; // the screens in the order they first came up
    QString stray; // a screen no step knows, with its texts

    bool expired() const { return m_started.hasExpired(m_budgetMs); }

    QWidget *top() const
    {
        QWidget *w = QApplication::activeModalWidget();
        if (!w || !w->isVisible())
            w = m_main;
        return screenIn(w);
    }

    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::Show || !o->isWidgetType() || !stray.isEmpty())
            return false;
        auto *w = static_cast<QWidget *>(o);
        if (!qobject_cast<QDialog *>(w))
            return false;
        // A modal dialog, or a frameless one inside a modal dialog or the main window.
        QWidget *window = w->window();
        if (window != m_main && window->windowModality() == Qt::NonModal)
            return false;
        if (QWidget *screen = screenIn(window))
            note(screen);
        return false;
    }

private:
    // Frameless child dialogs (help pages, guidance) run inside their window.
    QWidget *screenIn(QWidget *window) const
    {
        QDialog *inner = nullptr;
        for (QDialog *c : window->findChildren<QDialog *>())
            if (c->isVisible() && !c->isWindow())
                inner = c;
        if (inner)
            return inner;
        return window == m_main ? nullptr : window;
    }

    void note(QWidget *w)
    {
        if (std::any_of(m_visited.cbegin(), m_visited.cend(),
                        [w](const QPointer<QWidget> &v) { return v == w; }))
            return;
        m_visited << w;
        seen << QString::fromLatin1(w->metaObject()->className());
    }

    void tick()
    {
        // A timer of its own each time: a step may open a modal screen in a
        // nested event loop (a picture taken while the scan code arrives),
        // and a periodic timer is not fired again inside its own slot.
        QTimer::singleShot(10, this, &Driver::tick);
        QWidget *w = top();
        if (!w)
            return;
        if (!stray.isEmpty() || expired()) {
            // Gone astray: close the screens so that the test can report it.
            if (stray.isEmpty())
                stray = QStringLiteral("timed out on ") + w->metaObject()->className() + ": "
                        + textsOf(*w);
            if (auto *dialog = qobject_cast<QDialog *>(w))
                dialog->reject();
            return;
        }
        const QString name = QString::fromLatin1(w->metaObject()->className());
        if (w != m_last) {
            m_last = w;
            m_done = false;
            // Back on a screen (its picker or box closed) is not a new one:
            // when that happens between two others depends on timing.
            note(w);
            qDebug() << "screen:" << name;
        }
        if (m_done || m_stepping.contains(w))
            return; // answered, or its step is still running further out
        const auto step = on.constFind(name);
        if (step == on.constEnd()) {
            if (stray.isEmpty())
                stray = name + QStringLiteral(": ") + textsOf(*w);
            return;
        }
        m_stepping << w;
        const bool done = step.value()(w);
        m_stepping.removeOne(w);
        if (m_last == w) // not moved on to another screen inside the step
            m_done = done;
    }

    QWidget *m_main;
    QElapsedTimer m_started;
    qint64 m_budgetMs;
    QPointer<QWidget> m_last;
    QVector<QPointer<QWidget>> m_visited;
    QVector<QWidget *> m_stepping; // screens whose step is running (nested loops)
    bool m_done = false;
};

// The instrument beside the main window: the 747 board on firmware 148, the
// FPGA with a passing photometer and an empty drawer, the scan engine and the
// thermal printer, all k7sim's models; the check screens run on them.
struct Road
{
    explicit Road(const QJsonObject &fpga = QJsonObject())
        : rig(QJsonObject {{"firmware", 148}, {"chamberTemp", 37.0}, {"drawerMs", 600}},
              fpgaSection(fpga))
    {
        Clock::setCurrentDateTime(QDateTime(QDate(2026, 12, 12), QTime(9, 30)));
        // The name field's pinyin keyboard reads its dictionary from here.
        rig.root.writeFile(QStringLiteral("pinyin/ziku"), "\xe6\x9d\x8eli3\r\n");
        PhoneticCfg::Instance()->load();
        installNumberInputContext();

        engine = new AcmReaderModel(AcmReaderModel::ScanEngine);
        started = sim.add(engine, {{"present", true}, {"type", 1}}, &error);
        printerModel = new SimThermalPrinter;
        started = started && sim.add(printerModel, QJsonObject(), &error);
        printer = std::make_unique<PrinterCtl>();

        reader.moveToThread(&readerThread);
        readerThread.start();
        programOptics(rig);

        DeviceSettingIni *settings = DeviceSettingIni::Instance();
        settings->reloadIni();
        Print print = settings->getPrinttips();
        print.printtips = 0; // printed without asking
        print.printmodel = 0;
        settings->setPrinttips(print, settings->getPrinttips());
        SampleTypeSelect offer;
        offer.Serum = 1;
        offer.Plasma = 1;
        settings->setSampleTypeSelect(offer, settings->getSampleTypeSelect());
        Sound quiet;
        quiet.volume = 0;
        settings->setVolume(quiet, settings->getVolume());
        settings->setCheckerror(0);
        SqliteInterface::Instance()->ensureSchema();

        GlobalVariable::g_mapCriticalItems.clear();
        GlobalVariable::patientvec.clear();
        GlobalVariable::gs_nettype = 2; // no network
        MiQC::setDevices({rig.temp.get(), rig.motor.get(), rig.mcu.get(), rig.flash.get(),
                          rig.collect.get()});
        MiQC::setProgramEnd([] {});
        CheckStart::setRunDevices(devices());
        rig.temp->Get747VersionCMD();
        window = std::make_unique<MainWindow>();
    }
    ~Road()
    {
        window.reset();
        delete GlobalVariable::gs_watcher;
        GlobalVariable::gs_watcher = nullptr;
        CheckStart::setRunDevices(RunDevices());
        MiQC::setDevices({});
        ScanEngineCtl::Instance()->StopThread();
        ScanEngineCtl::Instance()->CloseComm();
        readerThread.quit();
        readerThread.wait();
        GlobalVariable::gs_nettype = 0;
        GlobalVariable::g_mapCriticalItems.clear();
        DeviceSettingIni::Instance()->setCheckerror(0);
    }

    bool ok() const { return rig.ok() && started && printer->isOpen(); }

    static QJsonObject fpgaSection(QJsonObject fpga)
    {
        fpga.insert(QStringLiteral("zero"), QJsonArray {8125, 100});
        return fpga;
    }

    RunDevices devices()
    {
        RunDevices d = rigDevices(rig, &channel, &reader);
        d.printer = printer.get();
        return d;
    }

    // What the scan engine reads at its next trigger.
    void engineReads(const QByteArray &text)
    {
        SimThread::event(engine, simEvent("reads", {{"text", QString::fromLatin1(text)}}));
    }
    // One read of text, as when a label is held before a reader that has
    // been triggered and scans.
    void engineScans(const QByteArray &text)
    {
        SimThread::event(engine, simEvent("scan", {{"text", QString::fromLatin1(text)}}));
    }
    // The operator puts a panel into the open drawer: one holding the given
    // sample, else a plain one.
    void panelIn(const QJsonObject &sample = QJsonObject())
    {
        rig.fpga.event(sample.isEmpty() ? simEvent("panel-in")
                                        : simEvent("panel-in", {{"sample", sample}}));
    }
    QList<SimThermalPrinter::Printout> printouts() const { return printerModel->printouts(); }

    // Taps a tile; running stays true until its flow has returned.
    void start(const char *tile)
    {
        running = true;
        TVXPushButton *button = window->findChild<TVXPushButton *>(QLatin1String(tile));
        QTimer::singleShot(0, button, [this, button] {
            QTest::mouseClick(button, Qt::LeftButton);
            running = false;
        });
    }
    bool running = false;

    // The road sends a few hundred board frames, each awaiting its echo for
    // three tries of a second: at 0.05 that is 150 ms of real time, which a
    // machine loaded three times over its cores has been seen to outlast
    // (fault 0207). First, so that the models run on it too.
    TimeScaleFloor room {0.1};
    InstrumentRig rig;
    SimThread sim;
    AcmReaderModel *engine = nullptr;
    SimThermalPrinter *printerModel = nullptr;
    bool started = false;
    QString error;
    std::unique_ptr<PrinterCtl> printer;
    CLS_ComCycleThread channel {rig.link.get(), rig.motor.get()};
    CLS_ReadSpiThread reader {rig.collect.get()};
    QThread readerThread;
    std::unique_ptr<MainWindow> window;
};

// The stored checks of a panel, by serial: validity and each item's value.
struct Stored
{
    int valid = -1;
    QMap<QString, double> values;
    QString sampleType;
    QString sex;
    QString name;
    QString id;
    int age = -1;
};

QMap<int, Stored> storedChecks()
{
    QMap<int, Stored> out;
    {
        QSqlDatabase db
                = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("road"));
        db.setDatabaseName(QStringLiteral("./database.db3"));
        if (db.open()) {
            QSqlQuery q(db);
            q.exec(QStringLiteral(
                    "select panelindex, valid, result, sampletype, sex, name, id, age from "
                    "PanelChkResult"));
            while (q.next()) {
                Stored s;
                s.valid = q.value(1).toInt();
                QVector<TestDB> items;
                TestDB::fromBlob(q.value(2).toByteArray(), items);
                for (const TestDB &t : items)
                    s.values.insert(t.name, t.value);
                s.sampleType = q.value(3).toString();
                s.sex = q.value(4).toString();
                s.name = q.value(5).toString();
                s.id = q.value(6).toString();
                s.age = q.value(7).toInt();
                out.insert(q.value(0).toInt(), s);
            }
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("road"));
    return out;
}

// Waits on the event loop until the tile's flow has returned, or the driver
// gave up and no screen is left to close.
bool until(const Driver &driver, const bool &running)
{
    while (running && !(driver.expired() && !driver.top()))
        QTest::qWait(20);
    return !running && driver.stray.isEmpty();
}

// The operator's answers to every screen of the road, by taps: a patient or
// QC check that goes through. Scenarios change single answers through the
// hooks. Pictures are named road_<screen>_<tag>.
struct Walk
{
    Walk(Road &r, const QString &languageTag)
        : road(r)
        , d(r.window.get())
        , tag(languageTag)
    {
        d.on["SelectSwatchTypeDialog"] = [this](QWidget *w) {
            shot(w, "sampletype");
            post(child(w, "pushButton_serum"));
            return true;
        };
        d.on["SelectControlTypeDialog"] = [this](QWidget *w) {
            shot(w, "controltype");
            post(child(w, "pushButton_serum"));
            return true;
        };
        d.on["EnginecodeDialog"] = [this](QWidget *w) {
            shot(w, "scan");
            return true; // the engine reads the label by itself
        };
        const Driver::Step box = [this](QWidget *w) {
            boxes << boxText(*w);
            shot(w, QStringLiteral("box%1").arg(boxes.size()));
            if (!onBox || !onBox(w, boxes.last()))
                post(boxButton(w, 0));
            return true;
        };
        d.on["myMessageBox"] = box;
        d.on["myMessageBoxtwo"] = box;
        d.on["PanelTypeHelpDialog"] = [this](QWidget *w) {
            // Nothing lies under the reader while the help shows, so a trigger
            // the scan screen sent last reads nothing; the record number is
            // read once, when the patient screen asks for it (two reads would
            // arrive as one on a busy machine).
            if (help != w) {
                help = w;
                road.engineReads(QByteArray());
                recordNumberDue = true;
            }
            // Page by page to the end; the last page's next closes the help.
            shot(w, QStringLiteral("loadinghelp%1").arg(helpPages++));
            tap(child(w, "pushButton_next"));
            return false;
        };
        d.on["SelectSexDialog"] = [this](QWidget *w) {
            shot(w, "sex");
            post(child(w, "pushButton_Male"));
            return true;
        };
        d.on["OutputChipDialog"] = [this](QWidget *w) {
            TVXPushButton *next = child(w, "pushButton_Next");
            if (!next->isVisible())
                return false; // the drawer is still opening, or the pre-checks run
            shot(w, "drawer");
            road.panelIn(disc);
            post(next);
            return true;
        };
        d.on["PatientInformationDialog"] = [this](QWidget *w) {
            if (GlobalVariable::g_mapCriticalItems.size() > 0) { // a retest: all given
                shot(w, "patient_retest");
                post(child(w, "pushButton_Next"));
                return true;
            }
            if (recordNumberDue) { // its reader runs from the screen's start
                recordNumberDue = false;
                recordNumberScanned = true;
                road.engineScans(kRecordNumber);
            }
            if (patientStep == 0 && typeAfterTheRun && !runEnded())
                return false;
            switch (patientStep++) {
            case 0:
                shot(w, "patient");
                typing = kName;
                post(child<QLineEdit>(w, "lineEdit_name"));
                return true;
            case 1:
                keypad(child<QLineEdit>(w, "lineEdit_age"), QStringLiteral("45"));
                post(child(w, "pushButton_sex"));
                return true;
            default:
                // The operator who scanned the record number goes on once the
                // field shows it: a loaded reader may take longer than the typing.
                if (recordNumberScanned
                    && child<QLineEdit>(w, "lineEdit_id")->text() != QLatin1String(kRecordNumber))
                    return false;
                if (auto *check = road.window->findChild<CheckDialog *>())
                    countdownWhileTyping = check->countdownText();
                shot(w, "patient_typed");
                post(child(w, "pushButton_Next"));
                return true;
            }
        };
        d.on["InputLOTNODialog"] = [this](QWidget *w) {
            if (lotStep == 0 && typeAfterTheRun && !runEnded())
                return false;
            if (lotStep++ == 0) {
                shot(w, "lot");
                typing = kControlLot;
                post(child<QLineEdit>(w, "lineEdit"));
            } else {
                post(child(w, "pushButton_Next"));
            }
            return true;
        };
        d.on["TavrinPinyin"] = [this](QWidget *w) {
            auto *board = static_cast<TavrinPinyin *>(w);
            const QString pinyin = typing == kName ? QStringLiteral("li") : typing.toLower();
            for (const QChar c : pinyin)
                tap(board->key(9 + TavrinPinyin::tavrin_lower_letter.indexOf(QString(c))));
            if (typing == kName)
                tap(board->form().pushButton_hanzi[0]);
            shot(w, "keyboard");
            post(board->form().pushButton_ok);
            return true;
        };
        d.on["EnglishTavrinPinyin"] = [this](QWidget *w) {
            auto *board = static_cast<EnglishTavrinPinyin *>(w);
            const QString text = typing == kName ? QStringLiteral("li") : typing.toLower();
            for (const QChar c : text) {
                const int index
                        = EnglishTavrinPinyin::english_tavrin_lower_letter.indexOf(QString(c));
                tap(board->key(index <= 37 ? index + 1 : index + 5));
            }
            shot(w, "keyboard");
            post(board->form().pushButton_ok);
            return true;
        };
        d.on["CheckDialog"] = [this](QWidget *w) {
            shot(w, "check");
            return !onCheck || onCheck(static_cast<CheckDialog *>(w));
        };
        d.on["TipDialog"] = [this](QWidget *w) {
            tips << static_cast<TipDialog *>(w)->code() + QLatin1Char('|') + shownTexts(*w);
            shot(w, QStringLiteral("tip%1").arg(tips.size()));
            post(child(w, "pushButton_next"));
            return true;
        };
        d.on["CheckCancelDialog"] = [this](QWidget *w) {
            shot(w, "cancelling");
            return true; // closes by itself once the run has stopped
        };
        d.on["CheckResultDialog"] = [this](QWidget *w) {
            TVXPushButton *out = child(w, "pushButton_ChamberOut");
            TVXPushButton *in = child(w, "pushButton_ChamberIn");
            if (out->isVisible() && out->isEnabled() && results.isEmpty()) {
                results = tableTexts(*w);
                shot(w, "result");
                post(out);
                return false;
            }
            if (!in->isVisible() || !in->isEnabled())
                return false; // the drawer is on its way out
            shot(w, "result_drawer");
            post(in);
            return true;
        };
    }

    void shot(QWidget *w, const QString &name)
    {
        grabPicture(w, QStringLiteral("road_%1_%2").arg(name, tag));
    }

    // Taps the tile and answers the screens until its flow has returned.
    bool run(const char *tile)
    {
        road.start(tile);
        return until(d, road.running);
    }
    QString trail() const { return d.seen.join(" > ") + " / " + d.stray; }
    bool runEnded() const
    {
        auto *check = road.window->findChild<CheckDialog *>();
        return check && check->run()->isFinished();
    }

    static const QString kName;
    static const QString kControlLot;
    static const QByteArray kRecordNumber;

    Road &road;
    Driver d;
    QString tag;
    QStringList boxes; // the message boxes' texts, in order
    QStringList tips; // the fault guidance pages' texts
    QString results; // the result screen's table
    QString countdownWhileTyping;
    QString typing; // what the next keyboard types
    int patientStep = 0;
    int lotStep = 0;
    int helpPages = 0;
    bool recordNumberDue = false; // the patient screen's reader is to read it
    bool recordNumberScanned = false; // and it was handed to the reader
    bool typeAfterTheRun = false; // the patient or lot typed once the run has ended
    QPointer<QWidget> help; // the loading help the record number was read for
    QJsonObject disc; // the sample of the panels put into the drawer; none: plain panels
    // Hooks: a box answered here returns true; the check screen shown (false:
    // ask again next tick).
    std::function<bool(QWidget *, const QString &)> onBox;
    std::function<bool(CheckDialog *)> onCheck;
};

const QString Walk::kName = QStringLiteral("name");
const QString Walk::kControlLot = QStringLiteral("qc2612");
const QByteArray Walk::kRecordNumber = "20261212";

// A dark reference that fails the pre-test (with a weak lamp on the disc):
// the run ends with fault 0215.
QJsonObject darkReference()
{
    return QJsonObject {{"dark1", QJsonArray {100, 100, 100, 100, 100, 100, 100, 100, 100}}};
}

} // namespace

class tst_CheckRoad : public QObject
{
    Q_OBJECT

private slots:
    // The main window wakes the process-wide controllers, which open their
    // ports once: on a root without an instrument, so that the rig's board
    // answers the rig's own link only.
    void initTestCase()
    {
        TempRoot elsewhere;
        TempCtl::Instance();
        MotorCtl::Instance();
        McuCtl::Instance();
    }

    // A patient check from the tile to the stored record, in Chinese: the
    // panel code from the scan engine, the patient typed on the keyboards
    // while the run counts down, the printout and the stored concentrations.
    void patientCheck()
    {
        LanguageScope chinese(GlobalVariable::Chinese);
        Road road;
        QVERIFY2(road.ok(), qPrintable(road.rig.error() + road.error));
        QTRY_VERIFY(!road.rig.temp->Get747Version().isEmpty());
        road.engineReads(panelLabel(101));
        Walk walk(road, QStringLiteral("zh"));
        walk.disc = sampleDisc();

        QVERIFY2(walk.run("pushButton_NewCheck") && GlobalVariable::sfinish,
                 qPrintable(walk.trail()));
        // The engine may decode, and its box open, before the driver first
        // looks at the scan screen.
        if (walk.d.seen.value(1) == QLatin1String("myMessageBox"))
            walk.d.seen.swapItemsAt(1, 2);
        QCOMPARE(walk.d.seen,
                 (QStringList {"SelectSwatchTypeDialog", "EnginecodeDialog", "myMessageBox",
                               "PanelTypeHelpDialog", "SelectSexDialog", "OutputChipDialog",
                               "PatientInformationDialog", "TavrinPinyin", "SelectSexDialog",
                               "CheckDialog", "CheckResultDialog"}));
        QCOMPARE(walk.boxes, QStringList {"确定检测：\"肝功能检测盘\"?"});
        QCOMPARE(walk.helpPages, 2);
        QVERIFY2(!walk.countdownWhileTyping.isEmpty(), "no run counting down while typing");

        // The stored record: the patient as typed, the sample's concentrations.
        const QMap<int, Stored> stored = storedChecks();
        QVERIFY(stored.contains(101));
        const Stored &s = stored.value(101);
        QCOMPARE(s.valid, 1);
        for (const Analyte &a : kSample) {
            const double v = s.values.value(QLatin1String(a.name), -1);
            QVERIFY2(qAbs(v - a.c) <= 0.05, qPrintable(QStringLiteral("%1 %2").arg(a.name).arg(v)));
        }
        QCOMPARE(s.name, QStringLiteral("李"));
        QCOMPARE(s.age, 45 * 365);
        QCOMPARE(s.id, QString::fromLatin1(Walk::kRecordNumber)); // read by the scan engine
        QCOMPARE(s.sex, QStringLiteral("male"));

        // The report as printed and as the result screen shows it.
        QTRY_VERIFY(!road.printouts().isEmpty());
        const QString printed = road.printouts().last().lines.join('\n');
        for (const QString &shown : {printed, walk.results}) {
            for (const char *line : {"TP|65.0", "ALB|40.0", "病历号: 20261212"}) {
                const QRegularExpression item(QString::fromUtf8(line).replace('|', "\\s+"));
                QVERIFY2(item.match(shown).hasMatch(), qPrintable(line + (" in\n" + shown)));
            }
        }
    }

    // The run ends while the patient screen is still open: the result waits
    // until the patient is confirmed, and the record and the printout carry
    // what was typed (English), as does a control lot typed late (Chinese).
    void entryTypedAfterTheRunEnded()
    {
        {
            LanguageScope english(GlobalVariable::English);
            Road road;
            QVERIFY2(road.ok(), qPrintable(road.rig.error() + road.error));
            QTRY_VERIFY(!road.rig.temp->Get747Version().isEmpty());
            road.engineReads(panelLabel(111));
            Walk walk(road, QStringLiteral("late_en"));
            walk.disc = sampleDisc();
            walk.typeAfterTheRun = true;
            QVERIFY2(walk.run("pushButton_NewCheck") && GlobalVariable::sfinish,
                     qPrintable(walk.trail()));
            // The check screen runs beneath the patient screen; when it is
            // first noted depends on the driver, not on the road.
            QStringList after = walk.d.seen.mid(walk.d.seen.indexOf("PatientInformationDialog"));
            after.removeAll(QStringLiteral("CheckDialog"));
            QCOMPARE(after,
                     (QStringList {"PatientInformationDialog", "EnglishTavrinPinyin",
                                   "SelectSexDialog", "CheckResultDialog"}));
            const Stored s = storedChecks().value(111);
            QCOMPARE(s.valid, 1);
            QCOMPARE(s.name, QStringLiteral("li"));
            QCOMPARE(s.age, 45 * 365);
            QTRY_VERIFY(!road.printouts().isEmpty());
            const QString printed = road.printouts().last().lines.join('\n');
            QVERIFY2(printed.contains(QStringLiteral("Name: li")), qPrintable(printed));
        }
    }
    void lotTypedAfterTheRunEnded()
    {
        {
            LanguageScope chinese(GlobalVariable::Chinese);
            Road road;
            QVERIFY2(road.ok(), qPrintable(road.rig.error() + road.error));
            QTRY_VERIFY(!road.rig.temp->Get747Version().isEmpty());
            road.engineReads(panelLabel(112));
            Walk walk(road, QStringLiteral("late_qc_zh"));
            walk.disc = sampleDisc();
            walk.typeAfterTheRun = true;
            QVERIFY2(walk.run("pushButton_Quality") && GlobalVariable::sfinish,
                     qPrintable(walk.trail()));
            QSet<QString> lots;
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                            QStringLiteral("late"));
                db.setDatabaseName(QStringLiteral("./database.db3"));
                QVERIFY(db.open());
                QSqlQuery q(db);
                QVERIFY(q.exec(QStringLiteral("select lot from QualityControlResult")));
                while (q.next())
                    lots.insert(q.value(0).toString());
            }
            QSqlDatabase::removeDatabase(QStringLiteral("late"));
            QCOMPARE(lots, QSet<QString> {Walk::kControlLot});
        }
    }

    // At the reboot hour, a day after the start: every screen of a patient
    // and a QC check holds the daily reboot back; once the main window is
    // idle the rule is looked at again: the warning shows, and cancelled it
    // reboots nothing.
    void dailyRebootWaitsForTheCheck()
    {
        LanguageScope chinese(GlobalVariable::Chinese);
        Road road;
        QVERIFY2(road.ok(), qPrintable(road.rig.error() + road.error));
        QTRY_VERIFY(!road.rig.temp->Get747Version().isEmpty());
        DeviceSettingIni *settings = DeviceSettingIni::Instance();
        settings->setReboottime(0);
        Clock::setCurrentDateTime(QDateTime(QDate(2026, 12, 14), QTime(2, 0)));
        for (const char *tile : {"pushButton_NewCheck", "pushButton_Quality"}) {
            road.engineReads(panelLabel(tile[11] == 'N' ? 121 : 122));
            Walk walk(road, QStringLiteral("reboot_zh"));
            walk.disc = sampleDisc();
            // The warning once the check is over, cancelled as it shows.
            int warnings = 0;
            const auto cancelTip = [&warnings](QWidget *w) {
                if (!w || !w->isVisible() || w->property("answered").toBool())
                    return;
                w->setProperty("answered", true);
                ++warnings;
                windowTap(w->findChild<QWidget *>(QStringLiteral("pushButton_Back")));
            };
            // Each screen, as it is answered, sees the clock tick first.
            QStringList rebootedOn;
            for (auto it = walk.d.on.begin(); it != walk.d.on.end(); ++it) {
                it.value() = [&, step = it.value()](QWidget *w) {
                    QMetaObject::invokeMethod(road.window.get(), "showtime");
                    if (settings->getReboottime() != 0)
                        rebootedOn << QLatin1String(w->metaObject()->className());
                    return step(w);
                };
            }
            walk.d.on["DialogRebootTip"] = [&](QWidget *w) {
                cancelTip(w);
                return true;
            };
            QTimer cancelWarning;
            QObject::connect(&cancelWarning, &QTimer::timeout, [&] {
                cancelTip(qobject_cast<DialogRebootTip *>(QApplication::activeModalWidget()));
            });
            QVERIFY2(walk.run(tile) && GlobalVariable::sfinish, qPrintable(walk.trail()));
            QVERIFY2(rebootedOn.isEmpty(), qPrintable(rebootedOn.join(' ')));
            QVERIFY(walk.d.seen.contains("CheckResultDialog"));
            cancelWarning.start(20);
            QTRY_VERIFY(settings->getReboottime() != 0);
            QTRY_COMPARE(warnings, 1);
            QVERIFY(!CommandRunner::journal().join('\n').contains(QStringLiteral(" reboot")));
            settings->setReboottime(0);
        }
    }

    // The start flow's own boxes and choices, in Chinese: paper out is said
    // and the check goes on; a panel not seen after loading ends the flow
    // without a word or a record; the scan screen is that of the first reader
    // present (USB reader, camera, scan engine in turn); no reader at all
    // shows the reader fault box 0302.
    void startFlowBoxesAndReaders()
    {
        LanguageScope chinese(GlobalVariable::Chinese);
        Road road;
        QVERIFY2(road.ok(), qPrintable(road.rig.error() + road.error));
        QTRY_VERIFY(!road.rig.temp->Get747Version().isEmpty());
        const auto leaveAt = [](Walk &walk, const char *screen) {
            walk.d.on[QLatin1String(screen)] = [](QWidget *w) {
                auto *scan = qobject_cast<PanelScanDialog *>(w);
                post(scan ? scan->backButton() : child(w, "pushButton_back"));
                return true;
            };
        };

        // A printer that answers late is still heard: the paper-out box shows.
        SimThread::event(road.printerModel, simEvent("paper-out"));
        SimThread::event(road.printerModel, {{"event", "status-delay"}, {"ms", 40}});
        {
            Walk walk(road, QStringLiteral("paper_zh"));
            leaveAt(walk, "SelectSwatchTypeDialog");
            QVERIFY2(walk.run("pushButton_NewCheck"), qPrintable(walk.trail()));
            QCOMPARE(walk.d.seen, (QStringList {"myMessageBox", "SelectSwatchTypeDialog"}));
            QCOMPARE(walk.boxes, QStringList {"纸已用完，请更换打印纸"});
        }
        SimThread::event(road.printerModel, simEvent("paper-in"));
        SimThread::event(road.printerModel, {{"event", "status-delay"}, {"ms", 0}});

        road.engineReads(panelLabel(131));
        {
            Walk walk(road, QStringLiteral("nopanel_zh"));
            walk.d.on["OutputChipDialog"] = [](QWidget *w) {
                TVXPushButton *next = child(w, "pushButton_Next");
                if (!next->isVisible())
                    return false;
                post(next); // closed with nothing put in
                return true;
            };
            QVERIFY2(walk.run("pushButton_NewCheck"), qPrintable(walk.trail()));
            QCOMPARE(walk.d.seen.last(), QStringLiteral("OutputChipDialog"));
            QCOMPARE(walk.boxes.size(), 1); // the panel's confirmation only
            QVERIFY(!GlobalVariable::biocheck);
            QVERIFY(storedChecks().isEmpty());
        }

        // Whatever happens below, the next test starts with the scan engine only.
        const std::unique_ptr<void, std::function<void(void *)>> readersOff(this, [](void *) {
            BarCodeCtl::Instance()->CloseComm();
            qDeleteAll(QRCtrl::GQRCtrlMap);
            QRCtrl::GQRCtrlMap.clear();
        });
        auto *usbReader = new AcmReaderModel(AcmReaderModel::BarcodeReader);
        QVERIFY(road.sim.add(usbReader, {{"present", true}}));
        auto *camera = new QrCameraModel;
        QVERIFY(road.sim.add(camera, {{"present", true}}));
        QCOMPARE(QRCtrl::InitQRCtrl(), 1);
        for (const char *expected :
             {"ScanBarcodeDialog", "CaScanBarcodeDialog", "EnginecodeDialog"}) {
            Walk walk(road, QStringLiteral("reader_zh"));
            leaveAt(walk, expected);
            QVERIFY2(walk.run("pushButton_NewCheck"), qPrintable(walk.trail()));
            QCOMPARE(walk.d.seen,
                     (QStringList {"SelectSwatchTypeDialog", QLatin1String(expected)}));
            if (QLatin1String(expected) == QLatin1String("ScanBarcodeDialog")) {
                BarCodeCtl::Instance()->CloseComm();
                SimThread::event(usbReader, simEvent("unplug"));
            } else if (QLatin1String(expected) == QLatin1String("CaScanBarcodeDialog")) {
                qDeleteAll(QRCtrl::GQRCtrlMap);
                QRCtrl::GQRCtrlMap.clear();
            }
        }

        ScanEngineCtl::Instance()->StopThread();
        ScanEngineCtl::Instance()->CloseComm();
        SimThread::event(road.engine, simEvent("unplug"));
        {
            Walk walk(road, QStringLiteral("noreader_zh"));
            QVERIFY2(walk.run("pushButton_NewCheck"), qPrintable(walk.trail()));
            QCOMPARE(walk.d.seen, (QStringList {"SelectSwatchTypeDialog", "myMessageBoxtwo"}));
            QVERIFY2(walk.boxes.value(0).contains(QStringLiteral("故障码：0302")),
                     qPrintable(walk.boxes.join('/')));
        }
    }

    // A QC check in English: confirmed, the control type, the lot typed on
    // the keyboard; the control's results are stored under that lot.
    void qcCheck()
    {
        LanguageScope english(GlobalVariable::English);
        Road road;
        QVERIFY2(road.ok(), qPrintable(road.rig.error() + road.error));
        QTRY_VERIFY(!road.rig.temp->Get747Version().isEmpty());
        road.engineReads(panelLabel(102));
        Walk walk(road, QStringLiteral("qc_en"));
        walk.disc = sampleDisc();

        QVERIFY2(walk.run("pushButton_Quality") && GlobalVariable::sfinish,
                 qPrintable(walk.trail()));
        QCOMPARE(walk.d.seen,
                 (QStringList {"myMessageBoxtwo", "SelectControlTypeDialog", "EnginecodeDialog",
                               "myMessageBox", "PanelTypeHelpDialog", "OutputChipDialog",
                               "InputLOTNODialog", "EnglishTavrinPinyin", "CheckDialog",
                               "CheckResultDialog"}));
        QCOMPARE(walk.boxes.size(), 2);
        QVERIFY2(walk.boxes.at(0).startsWith(QStringLiteral("Running QC?")),
                 qPrintable(walk.boxes.at(0)));
        QCOMPARE(walk.boxes.at(1), QStringLiteral("Check reagent disc is: \"Liver Panel\"?"));

        QMap<QString, QString> stored;
        {
            QSqlDatabase db
                    = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("qc"));
            db.setDatabaseName(QStringLiteral("./database.db3"));
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("select name, lot, result from QualityControlResult")));
            while (q.next())
                stored.insert(q.value(0).toString(),
                              q.value(1).toString() + QLatin1Char('|') + q.value(2).toString());
        }
        QSqlDatabase::removeDatabase(QStringLiteral("qc"));
        for (const Analyte &a : kSample) {
            const QStringList row = stored.value(QLatin1String(a.name)).split('|');
            QCOMPARE(row.value(0), Walk::kControlLot);
            QVERIFY2(qAbs(row.value(1).toDouble() - a.c) <= 0.05, qPrintable(row.join('|')));
        }
        // The control's results on the screen and on paper.
        QTRY_VERIFY(!road.printouts().isEmpty());
        const QString printed = road.printouts().last().lines.join('\n');
        for (const QString &shown : {printed, walk.results}) {
            for (const char *line : {"TP|65.0", "ALB|40.0"}) {
                const QRegularExpression item(QString::fromUtf8(line).replace('|', "\\s+"));
                QVERIFY2(item.match(shown).hasMatch(), qPrintable(line + (" in\n" + shown)));
            }
        }
    }

    // Escape on the patient or the lot screen while the run goes on leaves
    // the screen; the run goes on to its result and record all the same.
    void entryScreenLeftByEscape_data()
    {
        QTest::addColumn<QString>("tile");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("serial");
        QTest::newRow("patient") << "pushButton_NewCheck"
                                 << "PatientInformationDialog" << 121;
        QTest::newRow("QC lot") << "pushButton_Quality"
                                << "InputLOTNODialog" << 122;
    }
    void entryScreenLeftByEscape()
    {
        QFETCH(QString, tile);
        QFETCH(QString, screen);
        QFETCH(int, serial);
        LanguageScope english(GlobalVariable::English);
        Road road;
        QVERIFY2(road.ok(), qPrintable(road.rig.error() + road.error));
        QTRY_VERIFY(!road.rig.temp->Get747Version().isEmpty());
        road.engineReads(panelLabel(serial));
        Walk walk(road, QStringLiteral("escape_en"));
        walk.disc = sampleDisc();
        int escapes = 0;
        walk.d.on[screen] = [&](QWidget *w) {
            ++escapes;
            windowKey(w, Qt::Key_Escape);
            return true;
        };

        QVERIFY2(walk.run(tile.toLatin1().constData()) && GlobalVariable::sfinish,
                 qPrintable(walk.trail()));
        QCOMPARE(escapes, 1);
        QStringList after = walk.d.seen.mid(walk.d.seen.indexOf(screen));
        after.removeAll(QStringLiteral("myMessageBox")); // the result screen's note below
        QCOMPARE(after, (QStringList {screen, "CheckDialog", "CheckResultDialog"}));
        QMap<QString, double> values;
        if (screen == QLatin1String("PatientInformationDialog")) {
            const Stored s = storedChecks().value(serial);
            QCOMPARE(s.valid, 1);
            values = s.values;
            // Nothing was typed: the result says which ranges it used.
            QCOMPARE(walk.boxes.last(),
                     QStringLiteral("No age entered; adult reference ranges used."));
        } else {
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                            QStringLiteral("escape"));
                db.setDatabaseName(QStringLiteral("./database.db3"));
                QVERIFY(db.open());
                QSqlQuery q(db);
                QVERIFY(q.exec(QStringLiteral("select name, result from QualityControlResult")));
                while (q.next())
                    values.insert(q.value(0).toString(), q.value(1).toDouble());
            }
            QSqlDatabase::removeDatabase(QStringLiteral("escape"));
        }
        for (const Analyte &a : kSample) {
            const double v = values.value(QLatin1String(a.name), -1);
            QVERIFY2(qAbs(v - a.c) <= 0.05, qPrintable(QStringLiteral("%1 %2").arg(a.name).arg(v)));
        }
    }

    // In Chinese, two runs in a row that end with fault 0215 show its code
    // and guidance, count it and set the lock; the next start asks for the
    // service code: a wrong one and a dismissed prompt refuse and keep the
    // lock, the right one clears it and the check goes on.
    void faultedRunsLockTheStart()
    {
        LanguageScope chinese(GlobalVariable::Chinese);
        Road road(darkReference());
        QVERIFY2(road.ok(), qPrintable(road.rig.error() + road.error));
        QTRY_VERIFY(!road.rig.temp->Get747Version().isEmpty());
        DeviceSettingIni *settings = DeviceSettingIni::Instance();
        for (int run = 1; run <= 2; ++run) {
            road.engineReads(panelLabel(200 + run));
            Walk walk(road, QStringLiteral("fault%1_zh").arg(run));
            walk.disc = sampleDisc({{"lamp", 4.0}});
            QVERIFY2(walk.run("pushButton_NewCheck"), qPrintable(walk.trail()));
            QCOMPARE(walk.d.seen.mid(walk.d.seen.indexOf("CheckDialog")),
                     (QStringList {"CheckDialog", "TipDialog", "CheckCancelDialog",
                                   "CheckResultDialog"}));
            QCOMPARE(walk.tips.size(), 1);
            // The code, and its guidance among the page's texts.
            QVERIFY2(walk.tips.first().startsWith(QStringLiteral("0215|"))
                             && walk.tips.first().contains(QStringLiteral("|0215 ")),
                     qPrintable(walk.tips.first()));
            QCOMPARE(settings->getCheck0215error(), run);
            QCOMPARE(settings->getCheckerror(), run == 2 ? 1 : 0);
            QCOMPARE(storedChecks().value(200 + run).valid, 2); // kept as a failed check
            QTRY_COMPARE(road.printouts().size(), run); // the fault printout
        }

        // The locked start, three times: wrong, dismissed, right.
        for (const QString &answer : QStringList {"wrong", "dismissed", "right"}) {
            Walk walk(road, QStringLiteral("lock_%1_zh").arg(answer));
            bool tilesOff = false;
            walk.onBox = [&](QWidget *w, const QString &text) {
                const QRegularExpressionMatch at
                        = QRegularExpression(
                                  QStringLiteral("当前时间:(\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d)"))
                                  .match(text);
                if (!at.hasMatch())
                    return false; // the refusal: its OK button
                tilesOff = !road.window->findChild<TVXPushButton *>("pushButton_NewCheck")
                                    ->isEnabled();
                auto *prompt = static_cast<myMessageBoxtwo *>(w);
                const QString right = ServiceCode::forTime(
                        QDateTime::fromString(at.captured(1), "yyyy-MM-dd hh:mm"));
                keypad(prompt->inputEdit, answer == "right" ? right : QStringLiteral("12345678"));
                if (answer == "dismissed")
                    QTimer::singleShot(0, w, [w] { QTest::keyClick(w, Qt::Key_Escape); });
                else
                    post(boxButton(w, 0));
                return true;
            };
            walk.d.on["SelectSwatchTypeDialog"] = [&](QWidget *w) {
                post(child(w, "pushButton_back")); // the check went on: leave it here
                return true;
            };
            QVERIFY2(walk.run("pushButton_NewCheck"), qPrintable(walk.trail()));
            QVERIFY(tilesOff);
            if (answer == "right") {
                QCOMPARE(walk.d.seen, (QStringList {"myMessageBoxtwo", "SelectSwatchTypeDialog"}));
                QCOMPARE(settings->getCheckerror(), 0);
            } else {
                QCOMPARE(walk.d.seen, (QStringList {"myMessageBoxtwo", "myMessageBox"}));
                QCOMPARE(walk.boxes.value(1), QStringLiteral("动态密码错误"));
                QCOMPARE(settings->getCheckerror(), 1);
            }
        }
    }

    // In Chinese, a result below a low critical limit asks for a retest: it
    // skips the sample type and the sex, refuses a panel of another kind,
    // and its confirming result marks the first check valid.
    void retestAfterCriticalValue()
    {
        LanguageScope chinese(GlobalVariable::Chinese);
        Road road;
        QVERIFY2(road.ok(), qPrintable(road.rig.error() + road.error));
        QTRY_VERIFY(!road.rig.temp->Get747Version().isEmpty());
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                        QStringLiteral("limits"));
            db.setDatabaseName(QStringLiteral("./database.db3"));
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("insert into Table_CriticalValue values "
                                          "('TP', '70', '', '2026-12-01 08:00:00', "
                                          "'2026-12-01 08:00:00')")));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("limits"));
        road.engineReads(panelLabel(301));
        Walk walk(road, QStringLiteral("retest_zh"));
        walk.disc = sampleDisc();
        bool retestScan = false;
        int firstValidWhileRetesting = -1;
        // The panel of another kind lies under the reader before the retest's
        // scan screen opens: that screen triggers the reader as it is made,
        // and a label changed under it later could be read twice.
        const Driver::Step tip = walk.d.on.value("TipDialog");
        walk.d.on["TipDialog"] = [&, tip](QWidget *w) {
            if (walk.d.seen.contains("CheckResultDialog") && !retestScan)
                road.engineReads(panelLabel(1, kKidneyPanel));
            return tip(w);
        };
        walk.d.on["EnginecodeDialog"] = [&](QWidget *w) {
            // Counted as shown: the first scan may be over before a tick reaches it.
            if (walk.d.seen.count("EnginecodeDialog") == 2 && !retestScan) {
                retestScan = true;
                walk.shot(w, "scan2");
                firstValidWhileRetesting = storedChecks().value(301).valid;
            }
            return true;
        };
        walk.onBox = [&](QWidget *, const QString &text) {
            if (text.startsWith(QStringLiteral("请使用：")))
                road.engineReads(panelLabel(302)); // the right kind at the next trigger
            return false;
        };

        QVERIFY2(walk.run("pushButton_NewCheck") && GlobalVariable::sfinish,
                 qPrintable(walk.trail()));
        const int firstEnd = walk.d.seen.indexOf("CheckResultDialog");
        QVERIFY(firstEnd > 0);
        const QStringList retest = walk.d.seen.mid(firstEnd + 1);
        QVERIFY2(retest
                         == (QStringList {"TipDialog", "EnginecodeDialog", "myMessageBox",
                                          "myMessageBox", "PanelTypeHelpDialog", "OutputChipDialog",
                                          "PatientInformationDialog", "CheckDialog",
                                          "CheckResultDialog", "TipDialog"}),
                 qPrintable(walk.trail() + " / boxes: " + walk.boxes.join(" / ")));
        // Another kind refused, then the retest's own confirmation.
        QCOMPARE(walk.boxes.mid(1).join(" / "),
                 QStringLiteral("请使用：肝功能检测盘 / 确认复测：\"肝功能检测盘\"?"));
        QVERIFY2(walk.tips.value(0).startsWith(QStringLiteral("0239|")),
                 qPrintable(walk.tips.join('/')));
        QCOMPARE(firstValidWhileRetesting, 2);

        const QMap<int, Stored> stored = storedChecks();
        QCOMPARE(stored.value(301).valid, 1);
        QCOMPARE(stored.value(302).valid, 1);
        QCOMPARE(stored.value(302).sampleType, stored.value(301).sampleType);
        QCOMPARE(stored.value(302).name, QStringLiteral("李"));
        QVERIFY(GlobalVariable::g_mapCriticalItems.isEmpty());
    }

    // A retest pending after a critical finding belongs to its patient: a QC
    // check and a worklist order between neither show its prompts nor
    // confirm it, and it is still pending after them.
    void otherChecksLeaveAPendingRetest()
    {
        LanguageScope chinese(GlobalVariable::Chinese);
        Road road;
        QVERIFY2(road.ok(), qPrintable(road.rig.error() + road.error));
        QTRY_VERIFY(!road.rig.temp->Get747Version().isEmpty());
        const QMap<QString, int> pending {{QStringLiteral("UREA"), 2}};
        GlobalVariable::g_mapCriticalItems = pending;
        GlobalVariable::spanellotindex.panelid = kKidneyPanel;
        GlobalVariable::spatient.setName(QStringLiteral("first"));
        const auto retestPrompts = [](const QStringList &boxes) {
            return boxes.filter(QRegularExpression(QStringLiteral("复测|请使用"))).join('/');
        };

        road.engineReads(panelLabel(141));
        {
            Walk walk(road, QStringLiteral("pending_qc_zh"));
            walk.disc = sampleDisc();
            QVERIFY2(walk.run("pushButton_Quality") && GlobalVariable::sfinish,
                     qPrintable(walk.trail()));
            QCOMPARE(retestPrompts(walk.boxes), QString());
            QCOMPARE(walk.boxes.last(), QStringLiteral("确定检测：\"肝功能检测盘\"?"));
        }
        QCOMPARE(GlobalVariable::g_mapCriticalItems, pending);
        QCOMPARE(GlobalVariable::spanellotindex.panelid, kKidneyPanel);

        PatientGet order;
        order.id = QStringLiteral("LIS0001");
        order.name = QStringLiteral("second");
        order.sex = QStringLiteral("F");
        GlobalVariable::patientvec.append(order);
        road.engineReads(panelLabel(142));
        {
            Walk walk(road, QStringLiteral("pending_worklist_zh"));
            walk.disc = sampleDisc();
            bool picked = false;
            walk.d.on["HL7CheckDialog"] = [&](QWidget *w) {
                // Back on it between the order's screens: wait for its result.
                if (walk.d.seen.contains("CheckResultDialog")) {
                    post(child(w, "pushButton_back"));
                    return true;
                }
                if (picked)
                    return true;
                picked = true;
                auto *table = w->findChild<QTableWidget *>();
                QTimer::singleShot(0, table, [table] {
                    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                                      table->visualItemRect(table->item(0, 0)).center());
                });
                return true;
            };
            QVERIFY2(walk.run("pushButton_NewCheck") && GlobalVariable::sfinish,
                     qPrintable(walk.trail()));
            QVERIFY(walk.d.seen.contains("CheckResultDialog"));
            QCOMPARE(retestPrompts(walk.boxes), QString());
            QCOMPARE(storedChecks().value(142).name, QStringLiteral("second"));
        }
        QCOMPARE(GlobalVariable::g_mapCriticalItems, pending);
        QCOMPARE(GlobalVariable::spatient.Name(), QStringLiteral("first"));
        GlobalVariable::patientvec.clear();
    }

    // In English, a plain panel put into the open drawer and the check
    // cancelled from its screen while mixing: the wait screen stays until the
    // run has stopped, and the check is kept as cancelled.
    void cancelDuringMixing()
    {
        LanguageScope english(GlobalVariable::English);
        Road road;
        QVERIFY2(road.ok(), qPrintable(road.rig.error() + road.error));
        QTRY_VERIFY(!road.rig.temp->Get747Version().isEmpty());
        road.engineReads(panelLabel(401));
        Walk walk(road, QStringLiteral("en"));
        bool mixingWhenCancelled = false;
        bool cancelled = false;
        walk.onCheck = [&](CheckDialog *check) {
            if (cancelled)
                return true; // back from the cancel: the run ends by itself
            if (!check->run()->isMixing() && !check->run()->isFinished())
                return false; // the run is still getting ready
            cancelled = true;
            mixingWhenCancelled = check->run()->isMixing();
            post(check->cancelButton());
            return true;
        };

        QVERIFY2(walk.run("pushButton_NewCheck") && GlobalVariable::sfinish,
                 qPrintable(walk.trail()));
        QVERIFY(mixingWhenCancelled);
        QCOMPARE(walk.d.seen.mid(walk.d.seen.indexOf("CheckDialog")),
                 (QStringList {"CheckDialog", "myMessageBox", "CheckCancelDialog",
                               "CheckResultDialog"}));
        QCOMPARE(walk.boxes.last(), QStringLiteral("Cancel Analysis?"));
        QVERIFY(GlobalVariable::scancel);
        const Stored s = storedChecks().value(401);
        QCOMPARE(s.valid, 3);
        QCOMPARE(s.name, QStringLiteral("li"));
        QVERIFY(road.printouts().isEmpty()); // a cancel prints nothing
    }

    // In Chinese, a run whose diluent never reached its hole ends with the
    // replaceable fault 0233: the replacement is offered, and without a
    // network the operator is told it cannot be sent.
    void replacementOfferWithoutNetwork()
    {
        LanguageScope chinese(GlobalVariable::Chinese);
        Road road;
        QVERIFY2(road.ok(), qPrintable(road.rig.error() + road.error));
        QTRY_VERIFY(!road.rig.temp->Get747Version().isEmpty());
        road.engineReads(panelLabel(501));
        Walk walk(road, QStringLiteral("replace_zh"));
        walk.disc = sampleDisc({{"holes", QJsonObject {{"3", 1.5}}}});

        QVERIFY2(walk.run("pushButton_NewCheck") && GlobalVariable::sfinish,
                 qPrintable(walk.trail()));
        QCOMPARE(walk.d.seen.mid(walk.d.seen.indexOf("CheckDialog")),
                 (QStringList {"CheckDialog", "TipDialog", "myMessageBox", "myMessageBoxtwo",
                               "CheckCancelDialog", "CheckResultDialog"}));
        QVERIFY2(walk.tips.value(0).startsWith(QStringLiteral("0233|")),
                 qPrintable(walk.tips.join('/')));
        QCOMPARE(walk.boxes.value(1), QStringLiteral("是否提交补盘申请？"));
        QVERIFY2(walk.boxes.last().contains(QStringLiteral("由于设备未联网无法提交")),
                 qPrintable(walk.boxes.join(" / ")));
        QCOMPARE(storedChecks().value(501).valid, 2);
    }
};

VK7_TEST(tst_CheckRoad)
#include "tst_checkroad.moc"
