#include "dbfixture.h"
#include "idlepaints.h"
#include "languagescope.h"
#include "temproot.h"
#include "testmain.h"
#include "timescalefloor.h"
#include "windowtap.h"

#include "TestCfg/projectthread.h"
#include "data/analyzeresult.h"
#include "data/calibrateinfo.h"
#include "data/globalvariable.h"
#include "data/panelcatalog.h"
#include "data/projectinfo.h"
#include "data/sqliteinterface.h"
#include "network/wificonfig.h"
#include "settings/officeinterface.h"
#include "ui/check/choicedialogs.h"
#include "ui/check/errinfodialog.h"
#include "ui/check/hl7checkdialog.h"
#include "ui/check/paneltypehelpdialog.h"
#include "ui/check/patientinformationdialog.h"
#include "ui/check/projectselectdialog.h"
#include "ui/check/selectofficedialog.h"
#include "ui/check/selectpatienttypedialog.h"
#include "ui/check/selectswatchtypedialog.h"
#include "ui/network/networksetdialog.h"
#include "ui/network/wificonfiguredialog.h"
#include "ui/records/qcresultdialog.h"
#include "ui/records/qcselectdialogs.h"
#include "ui/records/querydialog.h"
#include "ui/records/querypickers.h"
#include "ui/records/resultdialog.h"
#include "ui/records/resultoutputdialog.h"
#include "ui/records/resulttabledialog.h"
#include "ui/records/uploadselectdialog.h"
#include "ui/result/tipdialog.h"
#include "ui/settings/calibrationchain.h"
#include "ui/settings/calibritechangedialog.h"
#include "ui/settings/checkcustomdialog.h"
#include "ui/settings/criticalvaluedialog.h"
#include "ui/settings/datetimesetdialog.h"
#include "ui/settings/inputpassworddialog.h"
#include "ui/settings/languagedialogs.h"
#include "ui/settings/netlisdialog.h"
#include "ui/settings/officesdialogs.h"
#include "ui/settings/operatesetdialog.h"
#include "ui/settings/optionscreens.h"
#include "ui/settings/printcustomdialog.h"
#include "ui/settings/rangesetdialog.h"
#include "ui/settings/reporttextdialogs.h"
#include "ui/settings/rrsetdialog.h"
#include "ui/settings/settinguserinfodialog.h"
#include "ui/settings/shutdowndialog.h"
#include "ui/settings/systemsettingdialog.h"
#include "ui/settings/userverificationdialog.h"
#include "ui/startup/progressbarsplashscreen.h"
#include "ui/update/databasedialog.h"
#include "ui/update/deviceinfodialog.h"
#include "ui/update/dialogreboottip.h"
#include "ui/update/filemanagementdialog.h"
#include "ui/update/updateinfodialog.h"

#include <QHash>
#include <QScopeGuard>

#include <functional>
#include <memory>

namespace {

using OpenScreen = std::function<QWidget *()>;

// The arrow that turns a screen's pages back, beside the one that turns them on.
QString backArrow(const QString &arrow)
{
    static const QHash<QString, QString> back {
            {QStringLiteral("pushButton_right"), QStringLiteral("pushButton_left")},
            {QStringLiteral("pushButton_down"), QStringLiteral("pushButton_up")},
            {QStringLiteral("pushButton_next"), QStringLiteral("pushButton_previous")},
            {QStringLiteral("nextpage"), QStringLiteral("previouspage")},
            {QStringLiteral("pushButton_pagenext"), QStringLiteral("pushButton_pageup")},
    };
    return back.value(arrow);
}

// One screen of a group: how the program opens it, the arrows that turn its
// pages on and back and the pages beyond the first that its data gives, and
// for a live clock the paints each new second may bring.
struct Screen
{
    Screen() = default;
    Screen(const char *name, OpenScreen open, const QString &arrow = QString(), int turns = 0,
           int perSecond = 0)
        : name(name)
        , open(std::move(open))
        , arrow(arrow)
        , back(backArrow(arrow))
        , turns(turns)
        , perSecond(perSecond)
    { }
    Screen turnedBackBy(const QString &arrow) const
    {
        Screen s = *this;
        s.back = arrow;
        return s;
    }

    const char *name = "";
    OpenScreen open;
    QString arrow;
    QString back;
    int turns = 0;
    int perSecond = 0;

    // The paints a watch of ms may see: none, or a clock's new seconds.
    int allowed(qint64 ms) const { return perSecond * int((ms + 999) / 1000 + 1); }
};
using Screens = QVector<Screen>;

// Longer than the slowest periodic timer a screen may own (the status icons'
// 4 s tick).
constexpr int kWatchMs = 5000;

const QDateTime kCheckedAt(QDate(2031, 5, 10), QTime(9, 0));
const QString kLot = QStringLiteral("310501");
const QStringList kItems {"ALT", "AST", "GGT", "ALP",  "TBIL", "DBIL",
                          "TP",  "ALB", "CRE", "UREA", "UA",   "GLU"};

// A check of the first items of kItems (all of them, then again).
AnalyzeResult withItems(AnalyzeResult r, int items)
{
    QVector<TestDB> values(items);
    for (int i = 0; i < items; ++i) {
        values[i].name = kItems.at(i % kItems.size());
        values[i].value = 20 + i;
    }
    r.setTestDB(values);
    return r;
}

// A stored patient check, one minute after the one before.
AnalyzeResult patientCheck(int n)
{
    return DbFixture::check(1, QStringLiteral("L%1").arg(n), n, kCheckedAt.addSecs(60 * n));
}

// The store holds these checks and no others.
void storeChecks(int count)
{
    QVERIFY(SqliteInterface::Instance()->clear());
    for (int i = 0; i < count; ++i) {
        AnalyzeResult r = patientCheck(i);
        QVERIFY(SqliteInterface::Instance()->insertChkResultData(&r, 1));
    }
}

// The store holds runs of one control lot a minute apart, each a QC report
// page of its own, and nothing else.
void storeQcRuns(int runs)
{
    QVERIFY(SqliteInterface::Instance()->clear());
    for (int run = 0; run < runs; ++run) {
        AnalyzeResult qc = DbFixture::qcRun(QStringLiteral("L1"), kCheckedAt.addSecs(60 * run),
                                            {QStringLiteral("ALT"), QStringLiteral("AST")});
        QVERIFY(SqliteInterface::Instance()->createQualityControlData(&qc));
    }
}

QStringList countedNames(const QString &stem, int n)
{
    QStringList out;
    for (int i = 1; i <= n; ++i)
        out << stem.arg(i);
    return out;
}

int answerYes(const QString &, int)
{
    return 1;
}

// A list of checks as the query form opens it: searched, then run.
QWidget *resultList(int checks, int type)
{
    storeChecks(checks);
    auto *list = new ResultTableDialog(DbCondition(), type);
    list->setMessageBox(answerYes);
    list->querysearchResult();
    return list;
}

// The calibration data the calibration chain lists, for seven panels.
QVector<int> calibratedPanels()
{
    QVariantMap data;
    QVector<int> ids;
    for (int id : {1, 2, 3, 5, 6, 7, 8}) {
        ids << id;
        data.insert(PanelCatalog::projectName(id),
                    QVariantMap {{QStringLiteral("ALT"),
                                  QVariantMap {{kLot, QVariantList {1.0, 0.0}}}}});
    }
    CalibrateInfo::Instance()->setCalibtrate(data);
    return ids;
}

// The store holds a check of every item of kItems in the calibrated lot, each
// item with its factors: one row each on the factor editor.
void calibratedItems()
{
    QVERIFY(SqliteInterface::Instance()->clear());
    QVariantMap items;
    for (const QString &item : kItems)
        items.insert(item, QVariantMap {{kLot, QVariantList {1.0, 0.0}}});
    QVERIFY(CalibrateInfo::Instance()->setCalibtrate({{PanelCatalog::projectName(1), items}}));
    AnalyzeResult r = withItems(DbFixture::check(1, kLot, 1, kCheckedAt), kItems.size());
    QVERIFY(SqliteInterface::Instance()->insertChkResultData(&r, 1));
}

// The worklist of orders the links pushed, and no others.
QWidget *worklist(int orders)
{
    GlobalVariable::patientvec.clear();
    for (int i = 0; i < orders; ++i) {
        PatientGet order;
        order.name = QStringLiteral("Li%1").arg(i);
        order.id = QStringLiteral("ID%1").arg(i);
        order.sex = QStringLiteral("F");
        GlobalVariable::patientvec.append(order);
    }
    return new HL7CheckDialog;
}

} // namespace

Q_DECLARE_METATYPE(Screens)

// Every screen and picker, opened as the program opens it with the data that
// pages it, rests once shown and on every page its arrows turn to, on and
// back: no paint while nothing happens, for longer than any timer of a screen.
class tst_IdleScreens : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_root = std::make_unique<TempRoot>();
        // The name fields' keyboard reads its dictionary once.
        QVERIFY(m_root->writeFile(QStringLiteral("pinyin/ziku"), "li\xe6\x9d\x8e\r\n"));
        m_start = GlobalVariable::gs_starupType;
        GlobalVariable::gs_starupType = 0;
        GlobalVariable::patientvec.clear();
        OfficeInterface::Instance()->reload(); // the sixteen offices of a new instrument
        m_project = ProjectInfo();
        m_thread = std::make_unique<ProjectThread>(&m_project);
        m_wlan = std::make_unique<WiFiConfig>();
    }
    void cleanup()
    {
        GlobalVariable::gs_starupType = m_start;
        GlobalVariable::patientvec.clear();
        m_thread.reset();
        m_wlan.reset(); // none of its scans outlives the root
        m_root.reset();
    }

    // Groups of screens, each opened as the program opens it with the data
    // that pages it; a group shares one instrument root.
    void restingScreenPaintsNothing_data()
    {
        QTest::addColumn<Screens>("screens");
        const QString right = QStringLiteral("pushButton_right");
        const QString next = QStringLiteral("pushButton_next");
        const QString down = QStringLiteral("pushButton_down");
        QTest::newRow("records") << Screens {
                {"offices picker, 16 offices", [] { return new OfficesSelectDialog; }, right, 1},
                {"records list, 11 checks", [] { return resultList(11, 1); }, "nextpage", 1},
                {"records list, 12 checks", [] { return resultList(12, 1); }, "nextpage", 1},
                {"records list, 25 checks", [] { return resultList(25, 1); }, "nextpage", 2},
                {"report of 16 items",
                 [] { return new ResultOutputDialog({withItems(patientCheck(1), 16)}, 0, 1); },
                 down, 1},
                {"records hub", [] { return new ResultDialog; }},
                {"query form", [] { return new queryDialog(1); }},
                {"sex picker", [] { return new SexSelectDialog; }},
                {"patient type picker", [] { return new PatientTypeSelectDialog; }},
                {"upload chooser", [] { return new UploadSelectDialog({patientCheck(1)}); }},
        };
        QTest::newRow("quality control and calibration") << Screens {
                {"QC dates", [] { return new QCDateTimeSelectDialog; }},
                {"QC kit types, 12",
                 [] {
                     auto *d = new QCChkTypeSelectDialog(DbCondition(),
                                                         countedNames(QStringLiteral("%1"), 12));
                     d->setMessageBox(answerYes);
                     return d;
                 },
                 right, 2},
                {"QC lots, 12",
                 [] {
                     return new QCSelectLotDialog(DbCondition(),
                                                  countedNames(QStringLiteral("L%1"), 12));
                 },
                 right, 1},
                {"QC report, 3 runs",
                 [] {
                     storeQcRuns(3);
                     auto *d = new QCResultDialog(DbCondition(), QStringLiteral("L1"));
                     d->setMessageBox(answerYes);
                     return d;
                 },
                 next, 2},
                {"calibration dates", [] { return new DateTimeSelectDialog; }},
                {"calibration kit types, 7",
                 [] { return new ChkTypeSelectDialog(DbCondition(), calibratedPanels()); }, right,
                 1},
                {"calibration lots",
                 [] {
                     calibratedPanels();
                     return new SelectLotDialog(DbCondition(), {kLot},
                                                PanelCatalog::projectName(1));
                 }},
                {"calibration factors, 12 items",
                 [] {
                     calibratedItems();
                     return new CalibriteChangeDialog(DbCondition(), PanelCatalog::projectName(1),
                                                      kLot);
                 },
                 right, 1},
                {"QC parameters", [] { return new QualityControlParametersDialog; }},
        };
        QTest::newRow("check") << Screens {
                {"patient screen",
                 [this] { return new PatientInformationDialog(*m_thread, m_project); }},
                {"offices picker, 16 offices", [] { return new SelectOfficeDialog; }, right, 1},
                {"choice picker, 30 entries",
                 [] {
                     return new SelectDialog(
                             countedNames(QStringLiteral("choice %1"), 30).toVector());
                 },
                 next, 3},
                {"worklist, 12 orders", [] { return worklist(12); }, right, 1},
                {"patient type picker", [] { return new SelectPatientTypeDialog; }},
                {"sample type picker",
                 [this] {
                     m_offer.Serum = 1;
                     m_offer.Plasma = 1;
                     return new SelectSwatchTypeDialog(m_offer);
                 }},
                {"sex picker", [] { return new SelectSexDialog(0); }},
                {"control type picker", [] { return new SelectControlTypeDialog; }},
                {"fault information", [] { return new ErrInfoDialog; }},
                Screen(
                        "loading help", [] { return new PanelTypeHelpDialog(1); }, next, 1)
                        .turnedBackBy(QStringLiteral("pushButton_up")),
                {"fault guidance", [] { return new TipDialog(QStringLiteral("02081"), 0); }},
                {"panel projects, 25",
                 [this] {
                     for (const QString &name : countedNames(QStringLiteral("P%1"), 25))
                         m_root->writeFile(QStringLiteral("VORIKA_Project/%1.pob").arg(name), "");
                     return new ProjectSelectDialog(m_projectPath);
                 },
                 QStringLiteral("pushButton_pagenext"), 1},
        };
        QTest::newRow("ranges and limits") << Screens {
                {"reference ranges",
                 [] { return new RRSetDialog(QStringLiteral("male"), QStringLiteral("adult")); },
                 right, 3},
                {"reference range sex", [] { return new RRSelectSexDialog; }},
                {"reference range age",
                 [] { return new RRSelectAgeDialog(QStringLiteral("male")); }},
                {"patient ranges, 12 items",
                 [] {
                     return new RangeSetDialog(QStringLiteral("other"), QStringLiteral("adult"),
                                               kItems);
                 },
                 right, 1},
                {"critical values", [] { return new CriticalValueDialog; }, next, 1},
                {"critical value items", [] { return new SelectProjectDialog({}); }, next, 4},
        };
        QTest::newRow("settings") << Screens {
                {"settings menu", [] { return new SystemSettingDialog(nullptr); }, right, 1},
                {"offices menu", [] { return new OfficesSetDialog; }},
                {"offices add", [] { return new OfficesAddDialog; }},
                {"offices delete, 16 offices", [] { return new OfficesDelDialog; }, right, 1},
                {"check menu", [] { return new CheckCustomDialog; }},
                {"report menu", [] { return new ReportCustomDialog; }},
                {"hospital name", [] { return new OrganizationCustomDialog; }},
                {"report remarks", [] { return new RemarksSetDialog; }},
                {"item replacement", [] { return new SetCompensateDialog; }},
                {"operation", [] { return new OperateSetDialog; }},
                {"privacy", [] { return new PrivacyDialog; }},
                {"print settings", [] { return new PrintCustomDialog; }},
                // The live clock: the seconds, at most the minute and hour with them.
                {"date and time", [] { return new DateTimeSetDialog(0); }, {}, 0, 3},
        };
        QTest::newRow("options and access") << Screens {
                {"sample types", [] { return new SampleTypeSelectDialog; }},
                {"units", [] { return new UnitSetDialog; }},
                {"test language", [] { return new testLanguageCustomDialog; }},
                {"test mode", [] { return new TestModeSetDialog; }},
                {"sound", [] { return new SoundSetDialog; }},
                {"baud rate", [] { return new BaudrateDialog; }},
                {"language", [] { return new SetLanguageDialog(nullptr); }},
                {"first language", [] { return new SelectLanguageDialog; }},
                {"accounts", [] { return new ShowUserInfoDialog; }},
                {"accounts switch", [] { return new SettingUserInfoDialog; }},
                {"account form",
                 [] { return new UserRegistrationDialog(Struct_UserInfo(), Set_UserInfo_Create); }},
                {"password prompt", [] { return new InputPasswordDialog; }},
                {"password change", [] { return new PassWordSettDialog; }},
                {"login", [] { return new UserVerificationDialog; }},
                {"power off", [] { return new ShutDownDialog; }},
        };
        QTest::newRow("maintenance and network") << Screens {
                {"file management", [] { return new FileManagementDialog; }},
                {"update notes, 40 lines",
                 [] {
                     return new UpdateInfoDialog(
                             QStringLiteral("发现新版本,请更新"),
                             countedNames(QStringLiteral("%1. note"), 40).join('\n'));
                 },
                 down, 4},
                {"file view, 40 lines",
                 [] { return new OpenFileDialog(countedNames(QStringLiteral("line %1"), 40)); },
                 down, 1},
                {"device information", [] { return new DeviceInfoDialog; }},
                {"database", [] { return new DatabaseDialog; }},
                {"LIS settings", [] { return new netlisdialog; }},
                {"communication", [] { return new NetworkSetDialog; }},
                {"WLAN list", [this] { return new WiFiConfigureDialog(nullptr, m_wlan.get()); }},
                {"start-up splash", [] { return new ProgressBarSplashScreen; }},
                // Its countdown: the count label's new second, opened last so that
                // it still counts while the group is watched.
                {"reboot tip", [] { return new DialogRebootTip; }, {}, 0, 2},
        };
    }
    // Every page of every screen rests: each page is shown on a screen of its
    // own, opened and turned to it, and again turned back to it from the last;
    // then the whole group, side by side, rests over the slowest periodic
    // timer a screen may own.
    void restingScreenPaintsNothing()
    {
        QFETCH(Screens, screens);
        LanguageScope scope(GlobalVariable::Chinese);
        // The clock as the operator sees it: a live clock shows a new second
        // once a second, not a hundred times.
        TimeScaleFloor realTime(1.0);
        struct Shown
        {
            std::unique_ptr<QWidget> screen;
            std::unique_ptr<PaintCounter> paints;
            QString page;
            const Screen *kind;
        };
        std::vector<Shown> shown;
        // The newest first: each counter puts back the cursor blink it found.
        const auto closeAll = qScopeGuard([&shown] {
            while (!shown.empty())
                shown.pop_back();
        });
        // Turned by an arrow as the operator turns it.
        const auto turn = [](QWidget *screen, const QString &arrowName, const QString &to) {
            auto *arrow = screen->findChild<QWidget *>(arrowName);
            if (!arrow || !arrow->isVisible() || !arrow->isEnabled()) {
                QTest::qFail(qPrintable(to + QStringLiteral(": no arrow to it")), __FILE__,
                             __LINE__);
                return false;
            }
            windowTap(arrow);
            if (!handleDueEvents()) {
                QTest::qFail(qPrintable(to + QStringLiteral(": never shown whole")), __FILE__,
                             __LINE__);
                return false;
            }
            return true;
        };
        for (const Screen &s : qAsConst(screens)) {
            const int pages = s.turns + 1;
            // Each page turned to from the first, then each but the last
            // turned back to from the last.
            for (int view = 1; view < 2 * pages; ++view) {
                const int page = view <= pages ? view : 2 * pages - view;
                const bool turnedBack = view > pages;
                const QString at = pages == 1
                        ? QString::fromUtf8(s.name)
                        : QStringLiteral("%1, page %2 of %3%4")
                                  .arg(s.name)
                                  .arg(page)
                                  .arg(pages)
                                  .arg(turnedBack ? QStringLiteral(", turned back") : QString());
                QWidget *screen = s.open();
                shown.push_back({std::unique_ptr<QWidget>(screen), nullptr, at, &s});
                QVERIFY2(!QTest::currentTestFailed(), qPrintable(at));
                // As the program runs it: modal, over everything else.
                screen->setWindowModality(Qt::ApplicationModal);
                auto *paints = new PaintCounter(screen);
                shown.back().paints.reset(paints);
                screen->show();
                QVERIFY2(QTest::qWaitForWindowExposed(screen), qPrintable(at));
                QVERIFY2(handleDueEvents(), qPrintable(at + QStringLiteral(": never shown whole")));
                const int last = turnedBack ? pages : page;
                for (int to = 2; to <= last; ++to) {
                    if (!turn(screen, s.arrow, QStringLiteral("%1, page %2").arg(s.name).arg(to)))
                        return;
                }
                for (int to = pages - 1; turnedBack && to >= page; --to) {
                    if (!turn(screen, s.back,
                              QStringLiteral("%1, back to page %2").arg(s.name).arg(to)))
                        return;
                }
            }
        }
        // The whole group side by side, from when the last one was shown (a
        // screen that another opens over repaints as it loses the focus).
        for (const Shown &w : shown)
            w.paints->reset();
        QElapsedTimer watch;
        watch.start();
        QTest::qWait(kWatchMs);
        const qint64 watched = watch.elapsed();
        QStringList painted;
        for (const Shown &w : shown) {
            const int paints = w.paints->paints();
            if (paints > w.kind->allowed(watched))
                painted << QStringLiteral("%1: %2 paints").arg(w.page).arg(paints);
        }
        QVERIFY2(painted.isEmpty(), qPrintable(painted.join(QStringLiteral("; "))));
    }

private:
    std::unique_ptr<TempRoot> m_root;
    ProjectInfo m_project;
    std::unique_ptr<ProjectThread> m_thread;
    SampleTypeSelect m_offer;
    std::unique_ptr<WiFiConfig> m_wlan;
    QString m_projectPath;
    int m_start = 0;
};

VK7_TEST(tst_IdleScreens)
#include "tst_idlescreens.moc"
