#include "dbfixture.h"
#include "idlepaints.h"
#include "languagescope.h"
#include "temproot.h"
#include "testmain.h"
#include "timescalefloor.h"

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

#include <QStackedWidget>

#include <functional>
#include <memory>

namespace {

using OpenScreen = std::function<QWidget *()>;

const QDateTime kCheckedAt(QDate(2031, 5, 10), QTime(9, 0));

// A stored patient check, one minute after the one before.
AnalyzeResult patientCheck(int n)
{
    return DbFixture::check(1, QStringLiteral("L%1").arg(n), n, kCheckedAt.addSecs(60 * n));
}

void storeChecks(int count)
{
    for (int i = 0; i < count; ++i) {
        AnalyzeResult r = patientCheck(i);
        QVERIFY(SqliteInterface::Instance()->insertChkResultData(&r, 1));
    }
}

// Runs of one control lot a minute apart, each a QC report page of its own.
void storeQcRuns(int runs)
{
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
        data.insert(
                PanelCatalog::projectName(id),
                QVariantMap {{QStringLiteral("ALT"),
                              QVariantMap {{QStringLiteral("310501"), QVariantList {1.0, 0.0}}}}});
    }
    CalibrateInfo::Instance()->setCalibtrate(data);
    return ids;
}

} // namespace

Q_DECLARE_METATYPE(OpenScreen)

// Every screen and picker, opened as the program opens it with the data that
// pages it, rests once shown: no paint while nothing happens.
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

    void restingScreenPaintsNothing_data()
    {
        QTest::addColumn<OpenScreen>("open");
        QTest::addColumn<int>("ticks"); // paints of a live clock on the screen
        // Paged pickers and lists, at the counts that page them.
        QTest::newRow("records: offices picker, 16 offices")
                << OpenScreen([] { return new OfficesSelectDialog; }) << 0;
        QTest::newRow("patient screen: offices picker, 16 offices")
                << OpenScreen([] { return new SelectOfficeDialog; }) << 0;
        QTest::newRow("choice picker, 30 entries") << OpenScreen([] {
            return new SelectDialog(countedNames(QStringLiteral("choice %1"), 30).toVector());
        }) << 0;
        for (int checks : {11, 12, 25})
            QTest::newRow(qPrintable(QStringLiteral("records list, %1 checks").arg(checks)))
                    << OpenScreen([checks] { return resultList(checks, 1); }) << 0;
        QTest::newRow("record report")
                << OpenScreen([] { return new ResultOutputDialog({patientCheck(1)}, 0, 1); }) << 0;
        QTest::newRow("QC kit types, 12") << OpenScreen([] {
            auto *d = new QCChkTypeSelectDialog(DbCondition(),
                                                countedNames(QStringLiteral("%1"), 12));
            d->setMessageBox(answerYes);
            return d;
        }) << 0;
        QTest::newRow("QC lots, 12") << OpenScreen([] {
            return new QCSelectLotDialog(DbCondition(), countedNames(QStringLiteral("L%1"), 12));
        }) << 0;
        QTest::newRow("QC report, 3 runs") << OpenScreen([] {
            storeQcRuns(3);
            auto *d = new QCResultDialog(DbCondition(), QStringLiteral("L1"));
            d->setMessageBox(answerYes);
            return d;
        }) << 0;
        QTest::newRow("offices delete, 16 offices")
                << OpenScreen([] { return new OfficesDelDialog; }) << 0;
        QTest::newRow("calibration kit types, 7") << OpenScreen([] {
            return new ChkTypeSelectDialog(DbCondition(), calibratedPanels());
        }) << 0;
        QTest::newRow("calibration lots") << OpenScreen([] {
            calibratedPanels();
            return new SelectLotDialog(DbCondition(), {QStringLiteral("310501")},
                                       PanelCatalog::projectName(1));
        }) << 0;
        QTest::newRow("calibration factors") << OpenScreen([] {
            calibratedPanels();
            return new CalibriteChangeDialog(DbCondition(), PanelCatalog::projectName(1),
                                             QStringLiteral("310501"));
        }) << 0;
        QTest::newRow("reference ranges") << OpenScreen([] {
            return new RRSetDialog(QStringLiteral("male"), QStringLiteral("adult"));
        }) << 0;
        QTest::newRow("critical values") << OpenScreen([] { return new CriticalValueDialog; }) << 0;
        QTest::newRow("critical value items")
                << OpenScreen([] { return new SelectProjectDialog({}); }) << 0;
        QTest::newRow("settings menu")
                << OpenScreen([] { return new SystemSettingDialog(nullptr); }) << 0;
        QTest::newRow("accounts") << OpenScreen([] { return new ShowUserInfoDialog; }) << 0;
        QTest::newRow("accounts switch")
                << OpenScreen([] { return new SettingUserInfoDialog; }) << 0;
        QTest::newRow("file management")
                << OpenScreen([] { return new FileManagementDialog; }) << 0;
        QTest::newRow("update notes, long") << OpenScreen([] {
            return new UpdateInfoDialog(QStringLiteral("发现新版本,请更新"),
                                        countedNames(QStringLiteral("%1. note"), 40).join('\n'));
        }) << 0;
        QTest::newRow("worklist, 12 orders") << OpenScreen([] {
            for (int i = 0; i < 12; ++i) {
                PatientGet order;
                order.name = QStringLiteral("Li%1").arg(i);
                order.id = QStringLiteral("ID%1").arg(i);
                order.sex = QStringLiteral("F");
                GlobalVariable::patientvec.append(order);
            }
            return new HL7CheckDialog;
        }) << 0;

        // The other screens and pickers.
        QTest::newRow("records hub") << OpenScreen([] { return new ResultDialog; }) << 0;
        QTest::newRow("records query form") << OpenScreen([] { return new queryDialog(1); }) << 0;
        QTest::newRow("records sex picker") << OpenScreen([] { return new SexSelectDialog; }) << 0;
        QTest::newRow("records patient type picker")
                << OpenScreen([] { return new PatientTypeSelectDialog; }) << 0;
        QTest::newRow("upload chooser")
                << OpenScreen([] { return new UploadSelectDialog({patientCheck(1)}); }) << 0;
        QTest::newRow("QC dates") << OpenScreen([] { return new QCDateTimeSelectDialog; }) << 0;
        QTest::newRow("patient screen")
                << OpenScreen([this] { return new PatientInformationDialog(*m_thread, m_project); })
                << 0;
        QTest::newRow("patient type picker")
                << OpenScreen([] { return new SelectPatientTypeDialog; }) << 0;
        QTest::newRow("sample type picker") << OpenScreen([this] {
            m_offer.Serum = 1;
            m_offer.Plasma = 1;
            return new SelectSwatchTypeDialog(m_offer);
        }) << 0;
        QTest::newRow("sex picker") << OpenScreen([] { return new SelectSexDialog(0); }) << 0;
        QTest::newRow("control type picker")
                << OpenScreen([] { return new SelectControlTypeDialog; }) << 0;
        QTest::newRow("fault information") << OpenScreen([] { return new ErrInfoDialog; }) << 0;
        QTest::newRow("loading help") << OpenScreen([] { return new PanelTypeHelpDialog(1); }) << 0;
        QTest::newRow("offices menu") << OpenScreen([] { return new OfficesSetDialog; }) << 0;
        QTest::newRow("offices add") << OpenScreen([] { return new OfficesAddDialog; }) << 0;
        QTest::newRow("calibration dates")
                << OpenScreen([] { return new DateTimeSelectDialog; }) << 0;
        QTest::newRow("reference range sex")
                << OpenScreen([] { return new RRSelectSexDialog; }) << 0;
        QTest::newRow("reference range age")
                << OpenScreen([] { return new RRSelectAgeDialog(QStringLiteral("male")); }) << 0;
        QTest::newRow("patient ranges") << OpenScreen([] {
            return new RangeSetDialog(QStringLiteral("other"), QStringLiteral("adult"),
                                      {QStringLiteral("ALT"), QStringLiteral("AST")});
        }) << 0;
        QTest::newRow("check menu") << OpenScreen([] { return new CheckCustomDialog; }) << 0;
        QTest::newRow("report menu") << OpenScreen([] { return new ReportCustomDialog; }) << 0;
        QTest::newRow("hospital name")
                << OpenScreen([] { return new OrganizationCustomDialog; }) << 0;
        QTest::newRow("report remarks") << OpenScreen([] { return new RemarksSetDialog; }) << 0;
        QTest::newRow("item replacement")
                << OpenScreen([] { return new SetCompensateDialog; }) << 0;
        QTest::newRow("operation") << OpenScreen([] { return new OperateSetDialog; }) << 0;
        QTest::newRow("privacy") << OpenScreen([] { return new PrivacyDialog; }) << 0;
        QTest::newRow("QC parameters")
                << OpenScreen([] { return new QualityControlParametersDialog; }) << 0;
        QTest::newRow("account form") << OpenScreen([] {
            return new UserRegistrationDialog(Struct_UserInfo(), Set_UserInfo_Create);
        }) << 0;
        QTest::newRow("print settings") << OpenScreen([] { return new PrintCustomDialog; }) << 0;
        // The live clock: the seconds, at most the minute and hour with them.
        QTest::newRow("date and time") << OpenScreen([] { return new DateTimeSetDialog(0); }) << 3;
        QTest::newRow("password prompt") << OpenScreen([] { return new InputPasswordDialog; }) << 0;
        QTest::newRow("password change") << OpenScreen([] { return new PassWordSettDialog; }) << 0;
        QTest::newRow("login") << OpenScreen([] { return new UserVerificationDialog; }) << 0;
        QTest::newRow("sample types") << OpenScreen([] { return new SampleTypeSelectDialog; }) << 0;
        QTest::newRow("units") << OpenScreen([] { return new UnitSetDialog; }) << 0;
        QTest::newRow("test language")
                << OpenScreen([] { return new testLanguageCustomDialog; }) << 0;
        QTest::newRow("test mode") << OpenScreen([] { return new TestModeSetDialog; }) << 0;
        QTest::newRow("sound") << OpenScreen([] { return new SoundSetDialog; }) << 0;
        QTest::newRow("baud rate") << OpenScreen([] { return new BaudrateDialog; }) << 0;
        QTest::newRow("language") << OpenScreen([] { return new SetLanguageDialog(nullptr); }) << 0;
        QTest::newRow("first language") << OpenScreen([] { return new SelectLanguageDialog; }) << 0;
        QTest::newRow("LIS settings") << OpenScreen([] { return new netlisdialog; }) << 0;
        QTest::newRow("device information") << OpenScreen([] { return new DeviceInfoDialog; }) << 0;
        // Its countdown: the count label's new second, at most twice in a watch.
        QTest::newRow("reboot tip") << OpenScreen([] { return new DialogRebootTip; }) << 4;
        QTest::newRow("database") << OpenScreen([] { return new DatabaseDialog; }) << 0;
        QTest::newRow("file view") << OpenScreen([] {
            return new OpenFileDialog(countedNames(QStringLiteral("line %1"), 40));
        }) << 0;
        QTest::newRow("communication") << OpenScreen([] { return new NetworkSetDialog; }) << 0;
        QTest::newRow("WLAN list")
                << OpenScreen([this] { return new WiFiConfigureDialog(nullptr, m_wlan.get()); })
                << 0;
        QTest::newRow("fault guidance")
                << OpenScreen([] { return new TipDialog(QStringLiteral("02081"), 0); }) << 0;
        QTest::newRow("panel projects")
                << OpenScreen([this] { return new ProjectSelectDialog(m_projectPath); }) << 0;
        QTest::newRow("power off") << OpenScreen([] { return new ShutDownDialog; }) << 0;
        QTest::newRow("start-up splash")
                << OpenScreen([] { return new ProgressBarSplashScreen; }) << 0;
    }
    void restingScreenPaintsNothing()
    {
        QFETCH(OpenScreen, open);
        QFETCH(int, ticks);
        LanguageScope scope(GlobalVariable::Chinese);
        // The clock as the operator sees it: a live clock shows a new second
        // once a second, not a hundred times.
        TimeScaleFloor realTime(1.0);
        std::unique_ptr<QWidget> screen(open());
        QVERIFY(!QTest::currentTestFailed());
        // As the program runs it: modal, over everything else.
        screen->setWindowModality(Qt::ApplicationModal);
        screen->show();
        QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
        const int paints = idlePaints(screen.get());
        QVERIFY2(paints <= ticks, qPrintable(QString::number(paints)));
        // A page turned paints once, then rests again.
        if (auto *pages = screen->findChild<QStackedWidget *>()) {
            if (pages->count() > 1) {
                pages->setCurrentIndex(pages->count() - 1);
                QCOMPARE(idlePaints(screen.get()), 0);
            }
        }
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
