#include "Client/qmqttinstance.h"
#include "CmdComm/spidatathread.h"
#include "MiQC/miqc.h"
#include "TestCfg/projectthread.h"
#include "checkflowrig.h"
#include "data/calibrateinfo.h"
#include "data/globalvariable.h"
#include "data/panelcatalog.h"
#include "data/vorikacode.h"
#include "device/cls_comcyclethread.h"
#include "device/cls_readspithread.h"
#include "idlepaints.h"
#include "input/phoneticcfg.h"
#include "instrumentrig.h"
#include "languagescope.h"
#include "rigdevices.h"
#include "screenshot.h"
#include "settings/devicesettingini.h"
#include "testmain.h"
#include "timescalefloor.h"
#include "ui/check/checkcanceldialog.h"
#include "ui/check/checkdialog.h"
#include "ui/check/inputlotnodialog.h"
#include "ui/result/checkresultdialog.h"
#include "ui/result/tipdialog.h"
#include "ui/settings/reporttextdialogs.h"
#include "widgets/mymessagebox.h"
#include "widgets/pleasewaitwidget.h"
#include "widgets/tvxpushbutton.h"
#include "windowtap.h"

#include <QApplication>
#include <QDataStream>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSettings>
#include <QTextBrowser>
#include <QTimer>

#include <memory>

namespace {

const QString kPanel = QStringLiteral("GanGong");
constexpr int kLot = 512;

struct Analyte
{
    const char *name;
    double c, k, b;
};
const QVector<Analyte> kSample = {
        {"TP", 65.0, 146.31, 12.523},
        {"ALB", 40.0, 98.72, 1.315},
        {"GGT", 50.0, 2870.6, -1.52},
};

// The FPGA section with the liver panel's sample; extra keys go into the
// sample, "fpga" into the FPGA section itself.
QJsonObject fpgaSection(const QJsonObject &extra = QJsonObject())
{
    QJsonObject items;
    for (const Analyte &a : kSample)
        items.insert(QLatin1String(a.name), QJsonObject {{"c", a.c}, {"k", a.k}, {"b", a.b}});
    QJsonObject sample {
            {"project", kPanel}, {"items", items}, {"holes", QJsonObject()}, {"dryMs", 0}};
    QJsonObject fpga;
    for (auto it = extra.begin(); it != extra.end(); ++it) {
        if (it.key() == QLatin1String("fpga"))
            fpga = it.value().toObject();
        else
            sample.insert(it.key(), it.value());
    }
    fpga.insert(QStringLiteral("zero"), QJsonArray {8125, 100});
    fpga.insert(QStringLiteral("sample"), sample);
    return fpga;
}

// A dark reference that fails the pre-test: the run ends with fault 0215.
QJsonObject darkReference()
{
    return QJsonObject {
            {"lamp", 4.0},
            {"fpga",
             QJsonObject {{"dark1", QJsonArray {100, 100, 100, 100, 100, 100, 100, 100, 100}}}}};
}

// The instrument with the panel loaded and the check's globals set as the
// start flow leaves them; every modal dialog of the check screen is answered
// here and noted in `shown`.
struct CheckRig
{
    explicit CheckRig(const QJsonObject &extra = QJsonObject())
        : rig(QJsonObject {{"chamberTemp", 37.0}, {"drawerMs", 600}}, fpgaSection(extra))
    {
        reader.moveToThread(&readerThread);
        readerThread.start();
        programOptics(rig);
        // The replacement form's pinyin keyboard reads its dictionary once.
        rig.root.writeFile(QStringLiteral("pinyin/ziku"), QByteArray("a\xe5\x95\x8a\r\n"));
        PhoneticCfg::Instance();
        QString path = PanelCatalog::projectPath(kPanel, false);
        projectLoaded = project.loadFile(path);
        project.panelid = 7;
        QVariantMap items;
        for (const Analyte &a : kSample) {
            items.insert(QLatin1String(a.name),
                         QVariantMap {{QString::number(kLot), QVariantList {a.k, a.b}}});
            CorrectInfo c;
            c.k = a.k;
            c.b = a.b;
            corrections.append(c);
        }
        CalibrateInfo::Instance()->setCalibtrate({{project.name, items}});

        DeviceSettingIni::Instance()->reloadIni();
        GlobalVariable::gs_projecttest = true;
        GlobalVariable::gs_nomix = true;
        GlobalVariable::serror = false;
        GlobalVariable::scancel = false;
        GlobalVariable::biocheck = true;
        GlobalVariable::gs_nettype = 2;
        GlobalVariable::g_mapCriticalItems.clear();
        GlobalVariable::sanalyzeresult = AnalyzeResult();
        GlobalVariable::sanalyzeresult.setDateTime(QDateTime(QDate(2026, 12, 12), QTime(9, 30)));
        GlobalVariable::spanellotindex = {7, QStringLiteral("2612"), 3, QStringLiteral("M"), 0};
        GlobalVariable::ssampletype = 1;
        PatientInfo p;
        p.setID(QStringLiteral("P1"));
        p.setSex(QStringLiteral("male"));
        p.setSwatchType(QStringLiteral("serum"));
        p.setAge(-1);
        GlobalVariable::spatient = p;
        MiQC::setDevices({rig.temp.get(), rig.motor.get(), rig.mcu.get()});
        MiQC::setProgramEnd([] {});
        CheckResultDialog::setModalRunner([this](QDialog &d) {
            shown << QStringLiteral("result box:") + textsOf(d);
            return 1;
        });
        CheckDialog::setModalRunner([this](QDialog &d) { return answer(d); });
    }
    ~CheckRig()
    {
        delete screen;
        CheckDialog::setModalRunner(nullptr);
        CheckDialog::setRunBitsOverride(false);
        CheckResultDialog::setModalRunner(nullptr);
        MiQC::setDevices({});
        readerThread.quit();
        readerThread.wait();
        GlobalVariable::gs_nomix = false;
        GlobalVariable::gs_projecttest = false;
        GlobalVariable::gs_nettype = 0;
        GlobalVariable::serror = false;
        GlobalVariable::scancel = false;
        GlobalVariable::biocheck = false;
    }
    bool ok() const { return rig.ok() && projectLoaded; }

    RunDevices devices()
    {
        RunDevices d = rigDevices(rig, &channel, &reader);
        return d;
    }

    CheckDialog *open()
    {
        delete screen;
        GlobalVariable::serror = false;
        GlobalVariable::scancel = false;
        // Each check of the rig at its own time, as the start flow stamps it.
        GlobalVariable::sanalyzeresult.setDateTime(
                QDateTime(QDate(2026, 12, 12), QTime(9, 30 + runs)));
        const QString folder = rig.root.appDir()
                + QStringLiteral("/TmpData/%1#20261212/0930%2").arg(kPanel).arg(++runs);
        screen = new CheckDialog(kLot, corrections, project, GlobalVariable::PatientSample, nullptr,
                                 devices(), folder);
        QObject::connect(screen, &CheckDialog::finished, [this] { ++finished; });
        QObject::connect(screen, &CheckDialog::compensateRequested,
                         [this](const QByteArray &p) { payloads << p; });
        return screen;
    }
    // The check screen has handed over to the result screen and closed.
    bool untilFinished(int count)
    {
        return QTest::qWaitFor([&] { return finished >= count; }, 120000);
    }

    int answer(QDialog &d)
    {
        if (auto *tip = qobject_cast<TipDialog *>(&d)) {
            shown << QStringLiteral("tip:") + tip->code();
            if (tipExits)
                tip->Exit(); // the guidance closed: the screen goes on from here
            return 0;
        }
        if (auto *wait = qobject_cast<CheckCancelDialog *>(&d)) {
            shown << QStringLiteral("cancelling");
            // The look shows the box and runs its events: its poll may find
            // the run ended and close it there, as it would inside exec().
            lookAt(wait, QStringLiteral("checkcancel"));
            const int r = wait->isVisible() ? wait->exec() : wait->result();
            cancelTicks = wait->ticks();
            biocheckAfterCancel = GlobalVariable::biocheck;
            return r;
        }
        if (auto *result = qobject_cast<CheckResultDialog *>(&d)) {
            shown << QStringLiteral("result:") + (GlobalVariable::serror ? "error" : "")
                            + (GlobalVariable::scancel ? "cancel" : "");
            if (g_dlg_checkresult != result)
                shown << QStringLiteral("result screen not registered");
            resultsSeen = screen->run()->resMap();
            QMetaObject::invokeMethod(result, "finished");
            return 1;
        }
        if (qobject_cast<myMessageBoxtwo *>(&d)) {
            shown << QStringLiteral("box2:") + textsOf(d);
            return 1;
        }
        if (qobject_cast<SetCompensateDialog *>(&d)) {
            shown << QStringLiteral("form");
            if (formBack) {
                d.findChild<TVXPushButton *>(QStringLiteral("pushButton_Back"))->click();
                return d.result();
            }
            const char *fields[] = {"lineEdit_hospital", "lineEdit_phone", "lineEdit_dealer"};
            for (int i = 0; i < 3; ++i)
                d.findChild<QLineEdit *>(QLatin1String(fields[i]))->setText(form.value(i));
            d.findChild<TVXPushButton *>(QStringLiteral("pushButton_set"))->click();
            return d.result();
        }
        shown << QStringLiteral("box:") + textsOf(d);
        if (onBox)
            onBox(d);
        return boxAnswer;
    }

    InstrumentRig rig;
    CLS_ComCycleThread channel {rig.link.get(), rig.motor.get()};
    CLS_ReadSpiThread reader {rig.collect.get()};
    QThread readerThread;
    ProjectInfo project;
    QVector<CorrectInfo> corrections;
    bool projectLoaded = false;
    CheckDialog *screen = nullptr;
    int runs = 0;
    int finished = 0;
    QStringList shown;
    QList<QByteArray> payloads;
    int boxAnswer = 1;
    // The replacement form: these texts submitted, or left by its back button.
    QStringList form = {QStringLiteral("Ward Hospital"), QStringLiteral("13800000000"),
                        QStringLiteral("North Dealer")};
    bool formBack = false;
    bool tipExits = true; // false: the guidance closes without its button
    std::function<void(QDialog &)> onBox;
    int cancelTicks = -1;
    bool biocheckAfterCancel = true;
    QMap<QString, TestRes> resultsSeen;
};

int blueRingPixels(const QImage &picture)
{
    return countPixels(picture, QRect(287, 171, 226, 226), isBlue);
}

// The ring alone, as the screen paints it at this fraction.
QImage ringPicture(double fraction)
{
    const QImage done = QImage(QStringLiteral(":/images/checkprocess2.png"))
                                .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage remaining = QImage(QStringLiteral(":/images/checkprocess1.png"))
                                     .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage picture(800, 600, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    QPainter p(&picture);
    CheckDialog::paintRing(p, done, remaining, fraction);
    return picture;
}

// The paints of a window itself that show nothing new: each paint finds
// shown() as the paint before it left it. What the window shows is taken at
// its paints, so a change just before the count starts is no repeat.
class RepeatedPaints : public QObject
{
public:
    RepeatedPaints(QWidget *window, std::function<QString()> shown)
        : m_window(window)
        , m_shown(std::move(shown))
    {
        window->installEventFilter(this);
    }
    int repeats() const { return m_repeats; }
    int paints() const { return m_paints; }
    void reset() { m_repeats = m_paints = 0; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Paint) {
            ++m_paints;
            const QString now = m_shown();
            if (m_painted && now == m_last)
                ++m_repeats;
            m_painted = true;
            m_last = now;
        }
        return false;
    }

private:
    QWidget *m_window;
    std::function<QString()> m_shown;
    QString m_last;
    bool m_painted = false;
    int m_paints = 0;
    int m_repeats = 0;
};

using OpenCheckScreen = std::function<QWidget *(CheckRig &)>;

} // namespace

Q_DECLARE_METATYPE(OpenCheckScreen)

class tst_CheckDialog : public QObject
{
    Q_OBJECT

private slots:
    void countdown_data()
    {
        QTest::addColumn<int>("expected");
        QTest::addColumn<int>("elapsed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("fraction");
        QTest::newRow("start") << 189 << 0 << "03:19" << 0.0;
        QTest::newRow("one minute in") << 189 << 60 << "02:19" << 60.0 / 199;
        QTest::newRow("seconds below ten") << 189 << 10 << "03:09" << 10.0 / 199;
        QTest::newRow("at the end") << 189 << 199 << "00:00" << 1.0;
        QTest::newRow("past the end") << 189 << 250 << "00:00" << 1.0;
        QTest::newRow("no expected time") << 0 << 3 << "00:07" << 0.3;
    }
    void countdown()
    {
        QFETCH(int, expected);
        QFETCH(int, elapsed);
        QFETCH(QString, text);
        QFETCH(double, fraction);
        QCOMPARE(CheckDialog::countdownText(expected, 10, elapsed), text);
        QCOMPARE(CheckDialog::ringFraction(expected, 10, elapsed), fraction);
    }

    // The done ring grows clockwise from twelve o'clock and is whole past the end.
    void ring()
    {
        QVERIFY(!QImage(QStringLiteral(":/images/checkprocess2.png")).isNull());
        QVERIFY(!QImage(QStringLiteral(":/images/checkprocess1.png")).isNull());
        const auto paint = ringPicture;
        const int full = blueRingPixels(paint(1.0));
        QVERIFY(full > 5000);
        QCOMPARE(blueRingPixels(paint(0.0)), 0);
        const QImage quarter = paint(0.25);
        const int q = blueRingPixels(quarter);
        QVERIFY2(q > full / 5 && q < full * 3 / 10, qPrintable(QString::number(q)));
        // The first quarter is the upper right one.
        QCOMPARE(countPixels(quarter, QRect(400, 171, 113, 113), isBlue), q);
    }

    // A run shows 03:19 until mixing; a normal end opens the result screen
    // with the run's results, then the screen closes.
    void runToResult()
    {
        CheckRig r;
        QVERIFY2(r.ok(), qPrintable(r.rig.error()));
        LanguageScope chinese(1);
        CheckDialog *screen = r.open();
        QCOMPARE(screen->expectedSeconds(), 189);
        QCOMPARE(screen->countdownText(), QStringLiteral("03:19"));
        QImage picture;
        VK7_LOOK(screen, QStringLiteral("checkdialog_zh"), &picture);
        // The run's clock goes on while the picture is taken: on a busy
        // machine a few seconds may be done, and the ring shows no more.
        if (screen->elapsedSeconds() == 0)
            QCOMPARE(blueRingPixels(picture), 0);
        else
            QVERIFY(blueRingPixels(picture) <= blueRingPixels(ringPicture(screen->ringFraction())));
        // Under way: the countdown runs down and the ring fills.
        QVERIFY(QTest::qWaitFor([&] { return screen->elapsedSeconds() >= 40 || r.finished; },
                                60000));
        if (!r.finished) {
            QVERIFY(screen->countdownText() < QStringLiteral("02:40"));
            VK7_LOOK(screen, QStringLiteral("checkdialog_progress_zh"), &picture);
            QVERIFY(blueRingPixels(picture) > 0);
        }
        QVERIFY(r.untilFinished(1));
        QCOMPARE(r.shown, QStringList {"result:"});
        for (const Analyte &a : kSample) {
            const double c = r.resultsSeen.value(QLatin1String(a.name)).C;
            QVERIFY2(qAbs(c - a.c) <= a.c * 0.1, a.name);
        }
        QVERIFY(screen->elapsedSeconds() > 0);
        QVERIFY(screen->isHidden());
    }

    // The progress screen, the lot entry and the cancel wait in every interface language.
    void progressScreenInEveryLanguage_data()
    {
        QTest::addColumn<int>("language");
        const char *tags[] = {"", "zh", "en", "ru", "it", "de", "pt", "es", "ko"};
        for (int language = 2; language <= 8; ++language)
            QTest::newRow(tags[language]) << language;
    }
    void progressScreenInEveryLanguage()
    {
        QFETCH(int, language);
        CheckRig r;
        QVERIFY2(r.ok(), qPrintable(r.rig.error()));
        LanguageScope scope(language);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        CheckDialog *screen = r.open();
        VK7_LOOK(screen, QStringLiteral("checkdialog_") + tag);
        {
            InputLOTNODialog lot(*screen->run());
            VK7_LOOK(&lot, QStringLiteral("inputlotno_") + tag);
        }
        CheckCancelDialog wait(*screen->run());
        VK7_LOOK(&wait, QStringLiteral("checkcancel_") + tag);
        QVERIFY(r.untilFinished(1));
    }

    // In Chinese a 0215 run shows its code and guidance once, counts it, and
    // a second one in a row sets the service lock; the fault exit stops the
    // run and the result screen takes its error path.
    void faultedRunsSetTheLock()
    {
        CheckRig r(darkReference());
        QVERIFY2(r.ok(), qPrintable(r.rig.error()));
        LanguageScope chinese(1);
        DeviceSettingIni *settings = DeviceSettingIni::Instance();
        GlobalVariable::g_mapCriticalItems.insert(QStringLiteral("TP"), 1);
        r.open();
        QVERIFY(r.untilFinished(1));
        QCOMPARE(r.screen->faultCode(), QStringLiteral("0215"));
        QCOMPARE(r.shown.join(" / "), QStringLiteral("tip:0215 / cancelling / result:error"));
        QVERIFY(GlobalVariable::g_mapCriticalItems.isEmpty());
        QCOMPARE(settings->getCheck0215error(), 1);
        QCOMPARE(settings->getCheckerror(), 0);
        QVERIFY(!r.screen->cancelButton()->isEnabled());

        // The second guidance closes without its button: still the fault exit.
        r.shown.clear();
        r.tipExits = false;
        r.open();
        QVERIFY(r.untilFinished(2));
        QCOMPARE(r.shown.join(" / "), QStringLiteral("tip:0215 / cancelling / result:error"));
        QCOMPARE(settings->getCheck0215error(), 2);
        QCOMPARE(settings->getCheckerror(), 1);

        // A cancel after the run's end closes at the first tick.
        GlobalVariable::biocheck = true;
        CheckCancelDialog late(*r.screen->run());
        late.exec();
        QCOMPARE(late.ticks(), 1);
        QVERIFY(!GlobalVariable::biocheck);
    }

    // Which faults show guidance and which lead to the replacement offer.
    void faultRoutes_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<uint>("bits");
        QTest::addColumn<QString>("shown");
        QTest::newRow("02081 in Chinese: no guidance") << 1 << 0x8u << "cancelling / result:error";
        QTest::newRow("02081 in English: guidance first")
                << 2 << 0x8u << "tip:02081 / cancelling / result:error";
        QTest::newRow("0206: no offer") << 1 << 0x100000u << "tip:0206 / cancelling / result:error";
        QTest::newRow("no code") << 1 << 0x1u << "tip: / cancelling / result:error";
        // Chamber temperature bits have no run fault code: no guidance that
        // powers off, the fault exit stores the check first.
        QTest::newRow("above 40 only") << 1 << 0x2000u << "tip: / cancelling / result:error";
        QTest::newRow("temperature monitor only")
                << 1 << 0x40000000u << "tip: / cancelling / result:error";
    }
    void faultRoutes()
    {
        QFETCH(int, language);
        QFETCH(uint, bits);
        QFETCH(QString, shown);
        CheckRig r(darkReference());
        QVERIFY2(r.ok(), qPrintable(r.rig.error()));
        LanguageScope scope(language);
        CheckDialog::setRunBitsOverride(true, bits);
        r.open();
        QVERIFY(r.untilFinished(1));
        QCOMPARE(r.shown.join(" / "), shown);
        QVERIFY(r.payloads.isEmpty());
    }

    // The replacement offer for a replaceable code: declined, asked without
    // a network, and sent (the cloud link does not answer: the 10 s time-out).
    void replacementOffer_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("nettype");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<int>("form"); // 0 not shown, 1 submitted, 2 left by its back button
        QTest::newRow("declined") << 1 << 0 << 0 << "请联系官微《拓维泽客户服务中心》申请补盘。"
                                  << false << 0;
        QTest::newRow("no network") << 1 << 1 << 2 << "由于设备未联网无法提交" << false << 0;
        // In the other languages the texts name the address the instrument is set to.
        QTest::newRow("declined, English")
                << 2 << 0 << 0 << "contact care@example.org or" << false << 0;
        QTest::newRow("link lost, English")
                << 2 << 1 << 3 << "contact care@example.org to" << false << 0;
        QTest::newRow("sent, no answer, English")
                << 2 << 1 << 0 << "not submitted. Please contact care@example.org" << true << 1;
        QTest::newRow("sent, no answer")
                << 1 << 1 << 0 << "未提交成功，请联系官微《拓维泽客户服务中心》申请补盘。" << true
                << 1;
        QTest::newRow("form left") << 1 << 1 << 1 << QString() << false << 2;
    }
    void replacementOffer()
    {
        QFETCH(int, language);
        QFETCH(int, answer);
        QFETCH(int, nettype);
        QFETCH(QString, prompt);
        QFETCH(bool, sent);
        QFETCH(int, form);
        CheckRig r(darkReference());
        QVERIFY2(r.ok(), qPrintable(r.rig.error()));
        LanguageScope scope(language);
        CheckDialog::setRunBitsOverride(true, 0x80); // 0233
        GlobalVariable::gs_nettype = nettype;
        DeviceSettingIni::Instance()->setHosptialinfo({});
        QSettings(QStringLiteral("Setting.ini"), QSettings::IniFormat)
                .setValue(QStringLiteral("service/email"), QStringLiteral("care@example.org"));
        DeviceSettingIni::Instance()->reloadIni();
        r.boxAnswer = answer;
        r.formBack = form == 2;
        r.open();
        QVERIFY(r.untilFinished(1));
        QCOMPARE(r.screen->faultCode(), QStringLiteral("0233"));
        QStringList shown = r.shown;
        QCOMPARE(shown.value(0), QStringLiteral("tip:0233"));
        QVERIFY(shown.value(1).startsWith(QStringLiteral("box:")));
        QCOMPARE(shown.value(2) == QStringLiteral("form"), form != 0);
        if (form != 0)
            shown.removeAt(2);
        if (form != 2) {
            QVERIFY2(shown.value(2).startsWith(QStringLiteral("box2:"))
                             && shown.value(2).contains(prompt),
                     qPrintable(shown.value(2)));
            shown.removeAt(2);
        }
        QCOMPARE(shown.mid(2), (QStringList {"cancelling", "result:error"}));
        QCOMPARE(r.payloads.size(), sent ? 1 : 0);
        // Left by its back button, the form stored nothing either.
        if (form == 2)
            QCOMPARE(DeviceSettingIni::Instance()->getHosptialinfo().reporttitle, QString());
        if (sent) {
            QDataStream in(r.payloads.first());
            in.setVersion(QDataStream::Qt_4_8);
            QString command, client;
            QByteArray record;
            in >> command >> client >> record;
            QCOMPARE(command, QStringLiteral("CMD_COMPENSATE"));
            // The whole mask, the lot and the last part of the program version.
            QVERIFY2(record.contains("128") && record.contains("2612") && record.contains("\"7\""),
                     record.constData());
            // What the operator typed into the form goes with the request.
            for (const QString &typed : qAsConst(r.form))
                QVERIFY2(record.contains(typed.toUtf8()), record.constData());
        }
    }

    // The cloud link confirms the request: the screen says so and exits
    // without waiting for the time-out.
    void replacementConfirmedByTheCloudLink()
    {
        CheckRig r(darkReference());
        QVERIFY2(r.ok(), qPrintable(r.rig.error()));
        LanguageScope scope(GlobalVariable::Chinese);
        CheckDialog::setRunBitsOverride(true, 0x80); // 0233
        GlobalVariable::gs_nettype = 0;
        r.open();
        QObject::connect(r.screen, &CheckDialog::compensateRequested,
                         [] { emit QMqttInstance::Instance()->Signals_MQTT_CompensateSuccess(); });
        QVERIFY(r.untilFinished(1));
        QCOMPARE(r.payloads.size(), 1);
        QCOMPARE(r.shown.size(), 6);
        QCOMPARE(r.shown.at(2), QStringLiteral("form"));
        QVERIFY2(r.shown.at(3).startsWith(QStringLiteral("box:"))
                         && r.shown.at(3).contains(QStringLiteral("提交成功")),
                 qPrintable(r.shown.at(3)));
        QCOMPARE(r.shown.mid(4), (QStringList {"cancelling", "result:error"}));
    }

    // Cancelled while mixing: the waiting screen stays until the run has
    // ended, then the check is no longer in progress and counts as cancelled.
    void cancelDuringMixing()
    {
        CheckRig r;
        QVERIFY2(r.ok(), qPrintable(r.rig.error()));
        LanguageScope english(2);
        GlobalVariable::gs_nomix = false;
        r.project.mix = QStringLiteral("{SETTEMP:37}{WISE:1}{SPEED:1200}{START:}{DELAY:60}{STOP:}");
        CheckDialog *screen = r.open();
        QVERIFY(QTest::qWaitFor([&] { return screen->run()->isMixing(); }, 60000));
        VK7_LOOK(screen, QStringLiteral("checkdialog_en"));
        // Answered no first: the run and the countdown go on.
        r.boxAnswer = 0;
        screen->cancelButton()->click();
        QVERIFY(screen->run()->isMixing());
        QVERIFY(!GlobalVariable::scancel);
        r.boxAnswer = 1;
        screen->cancelButton()->click();
        QVERIFY(r.untilFinished(1));
        QCOMPARE(r.shown.join(" / "),
                 QStringLiteral("box:Cancel Analysis? / box:Cancel Analysis? / cancelling / "
                                "result:cancel"));
        QVERIFY(r.cancelTicks >= 1);
        QVERIFY(!r.biocheckAfterCancel);
        QVERIFY(GlobalVariable::scancel);
        QVERIFY(screen->run()->isFinished());
        QVERIFY(screen->faultCode().isEmpty()); // a cancel is no fault
    }

    // The run ends while "Cancel Analysis?" stands unanswered, at a result or
    // at a fault: the question goes with the run as if unanswered, no screen
    // comes up beneath it, none is left over the main window, and the check
    // is not cancelled.
    void cancelQuestionGoesWithItsRun_data()
    {
        QTest::addColumn<bool>("fault");
        QTest::addColumn<QString>("shown");
        QTest::newRow("result") << false << "question / result:";
        QTest::newRow("fault") << true << "question / tip:0215 / cancelling / result:error";
    }
    void cancelQuestionGoesWithItsRun()
    {
        QFETCH(bool, fault);
        QFETCH(QString, shown);
        CheckRig r(fault ? darkReference() : QJsonObject());
        QVERIFY2(r.ok(), qPrintable(r.rig.error()));
        LanguageScope english(GlobalVariable::English);
        QPointer<QDialog> question;
        QStringList beneath; // screens that came up while the question still stood
        CheckDialog::setModalRunner([&](QDialog &d) {
            if (!question && qobject_cast<myMessageBox *>(&d)) {
                question = &d;
                r.shown << QStringLiteral("question");
                return d.exec(); // nobody answers it
            }
            if (question && question->isVisible())
                beneath << QString::fromLatin1(d.metaObject()->className());
            return r.answer(d);
        });
        // The operator who finds the question left over the main window
        // confirms it; a check gone astray has it closed after two minutes.
        bool leftOver = false;
        QElapsedTimer patience;
        patience.start();
        QTimer afterwards;
        QObject::connect(&afterwards, &QTimer::timeout, [&] {
            if (!question || !question->isVisible())
                return;
            if (r.finished > 0) {
                leftOver = true;
                windowTap(question->findChildren<TVXPushButton *>().value(0));
            } else if (patience.hasExpired(120000)) {
                question->reject();
            }
        });
        afterwards.start(10);

        CheckDialog *screen = r.open();
        screen->setWindowModality(Qt::ApplicationModal);
        screen->show();
        // The tap opens the question before the screen's poll can first look
        // at the run, and returns once the question has gone.
        windowTap(screen->cancelButton());
        QVERIFY(r.untilFinished(1));
        QCOMPARE(r.shown.join(" / "), shown);
        QCOMPARE(beneath, QStringList());
        QVERIFY(!leftOver);
        QVERIFY(!GlobalVariable::scancel);
        QVERIFY(!QApplication::activeModalWidget());
    }

    // The screens of a check, opened as the check opens them, rest: the
    // progress screen paints a new second of its countdown and ring and
    // nothing else (before the run counts, nothing), the others nothing.
    void screensRest_data()
    {
        QTest::addColumn<OpenCheckScreen>("open");
        QTest::newRow("progress") << OpenCheckScreen([](CheckRig &r) -> QWidget * {
            CheckDialog *screen = r.open();
            r.screen = nullptr; // the test's now
            return screen;
        });
        QTest::newRow("lot entry") << OpenCheckScreen(
                [](CheckRig &r) -> QWidget * { return new InputLOTNODialog(*r.open()->run()); });
        QTest::newRow("cancel wait") << OpenCheckScreen(
                [](CheckRig &r) -> QWidget * { return new CheckCancelDialog(*r.open()->run()); });
    }
    void screensRest()
    {
        QFETCH(OpenCheckScreen, open);
        CheckRig r;
        QVERIFY2(r.ok(), qPrintable(r.rig.error()));
        LanguageScope chinese(GlobalVariable::Chinese);
        std::unique_ptr<QWidget>
                screen; // goes after the real time: its run stops at the rig's pace
        // The countdown as the operator sees it: a new second once a second.
        // Inside the rig's own floor, which it restores when it goes.
        TimeScaleFloor realTime(1.0);
        screen.reset(open(r));
        auto *progress = qobject_cast<CheckDialog *>(screen.get());
        RepeatedPaints repeated(screen.get(), [progress] {
            return progress ? progress->countdownText() : QString();
        });
        screen->setWindowModality(Qt::ApplicationModal);
        screen->show();
        QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
        PaintCounter all(screen.get());
        QVERIFY2(handleDueEvents(), "never shown whole");
        all.reset();
        repeated.reset();
        QTest::qWait(2500);
        QCOMPARE(repeated.repeats(), 0);
        // A new second repaints the countdown and the ring, not the button.
        QCOMPARE(all.paints(), repeated.paints());
    }

    // The lot as typed, -1 when empty; a cancel from here stops the run.
    void lotEntry()
    {
        CheckRig r;
        QVERIFY2(r.ok(), qPrintable(r.rig.error()));
        LanguageScope chinese(1);
        ProjectThread run(&r.project, r.devices(),
                          r.rig.root.appDir() + QStringLiteral("/TmpData/lot"));
        for (const QString &typed : {QString(), QStringLiteral(" ab 12 ")}) {
            InputLOTNODialog dialog(run);
            if (typed.isEmpty())
                VK7_LOOK(&dialog, QStringLiteral("inputlotno_zh"));
            dialog.lineEdit->setText(typed);
            dialog.pushButton_Next->click();
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QCOMPARE(GlobalVariable::sanalyzeresult.getLotNo(),
                     typed.isEmpty() ? QStringLiteral("-1") : typed);
        }

        // Cancel: "no" changes nothing; "yes" marks the check cancelled and
        // waits for the run, which here has nothing left to do.
        InputLOTNODialog dialog(run);
        for (bool confirm : {false, true}) {
            QTimer answer;
            QObject::connect(&answer, &QTimer::timeout, [&] {
                if (auto *box = qobject_cast<myMessageBox *>(QApplication::activeModalWidget()))
                    confirm ? box->accept() : box->reject();
            });
            answer.start(20);
            GlobalVariable::biocheck = true;
            dialog.pushButton_cancel->click();
            QCOMPARE(bool(GlobalVariable::scancel), confirm);
            QCOMPARE(bool(GlobalVariable::biocheck), !confirm);
        }
        QCOMPARE(dialog.result(), 0); // the lot entry stays for the check screen to close
    }
};

VK7_TEST(tst_CheckDialog)
#include "tst_checkdialog.moc"
