/*
 * Builds each screen that runs without the instrument once per interface language, and checks that
 * no text, header caption or child widget overflows. Each row pins the clock, enters the language
 * through LanguageScope, then installs a LookupRecorder that Qt asks before that language's file,
 * so every text a screen looks up is noted while the file still supplies the answer. Each screen
 * goes through look, which hands it to lookAt under a name like lang_EN_splash and fails on any
 * header caption that clippedHeaders finds too wide. The dictionary file, stored records and
 * office list are set up before the screens that read them. After the last screen the recorder is
 * removed, and for every language but GlobalVariable::Chinese each noted source text holding a Han
 * character must have a translation in the language's own file.
 */
#include "languagescope.h"
#include "screenshot.h"
#include "temproot.h"
#include "testmain.h"

#include "TestCfg/projectthread.h"
#include "data/analyzeresult.h"
#include "data/calibrateinfo.h"
#include "data/globalvariable.h"
#include "data/panelcatalog.h"
#include "data/projectinfo.h"
#include "data/sqliteinterface.h"
#include "device/qdevicewatcher.h"
#include "input/englishtavrinpinyin.h"
#include "input/numberinputpanel.h"
#include "input/phoneticcfg.h"
#include "mainwindow.h"
#include "platform/clock.h"
#include "settings/devicesettingini.h"
#include "settings/officeinterface.h"
#include "CmdComm/comdata.h"
#include "device/motorctl.h"
#include "device/tempctl.h"
#include "ui/check/choicedialogs.h"
#include "ui/engineering/debugdialog.h"
#include "ui/editor/projectdialog.h"
#include "ui/check/errinfodialog.h"
#include "ui/check/hl7checkdialog.h"
#include "ui/check/panelscandialogs.h"
#include "ui/check/paneltypehelpdialog.h"
#include "ui/check/patientinformationdialog.h"
#include "ui/check/projectselectdialog.h"
#include "ui/check/selectofficedialog.h"
#include "ui/check/selectpatienttypedialog.h"
#include "ui/check/selectswatchtypedialog.h"
#include "ui/records/qcresultdialog.h"
#include "ui/records/qcselectdialogs.h"
#include "ui/records/querydialog.h"
#include "ui/records/querypickers.h"
#include "ui/records/resultdialog.h"
#include "ui/records/resulttabledialog.h"
#include "ui/records/uploadselectdialog.h"
#include "ui/settings/calibrationchain.h"
#include "ui/settings/calibritechangedialog.h"
#include "ui/settings/checkcustomdialog.h"
#include "ui/settings/criticalvaluedialog.h"
#include "ui/settings/netlisdialog.h"
#include "ui/settings/operatesetdialog.h"
#include "ui/settings/rangesetdialog.h"
#include "ui/settings/reporttextdialogs.h"
#include "ui/settings/rrsetdialog.h"
#include "ui/settings/settinguserinfodialog.h"
#include "ui/settings/systemsettingdialog.h"
#include "ui/settings/datetimesetdialog.h"
#include "ui/settings/inputpassworddialog.h"
#include "ui/settings/languagedialogs.h"
#include "ui/settings/optionscreens.h"
#include "ui/settings/shutdowndialog.h"
#include "ui/settings/userverificationdialog.h"
#include "ui/settings/officesdialogs.h"
#include "ui/settings/printcustomdialog.h"
#include "ui/startup/progressbarsplashscreen.h"
#include "widgets/helpdialog.h"
#include "widgets/mymessagebox.h"
#include "widgets/pleasewaitwidget.h"
#include "widgets/uistyle.h"

#include "ui/update/databasedialog.h"
#include "ui/update/deviceinfodialog.h"
#include "ui/update/dialogreboottip.h"
#include "ui/update/filemanagementdialog.h"
#include "ui/update/updateinfodialog.h"

#include <QHeaderView>
#include <QRegularExpression>
#include <QSet>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTranslator>
#include <QWindow>
#include <QtTest>

#include <memory>

namespace {

// Asked before the language's file: notes every text a screen looks up, and
// answers nothing so that the file still answers.
class LookupRecorder : public QTranslator
{
public:
    // Qt calls this for every lookup while the recorder is installed; the pair is stored as
    // context and source, and the null string returned makes Qt go on to the next translator, so
    // screens still show the language file's text.
    QString translate(const char *context, const char *sourceText, const char *disambiguation,
                      int n) const override
    {
        Q_UNUSED(disambiguation)
        Q_UNUSED(n)
        seen.insert(qMakePair(QString::fromUtf8(context), QString::fromUtf8(sourceText)));
        return QString();
    }
    // A QTranslator with nothing loaded reports itself empty; this one reports otherwise although
    // it holds no translations.
    bool isEmpty() const override { return false; }

    // Mutable because translate is const; being a set, a text looked up by many screens is noted
    // once.
    mutable QSet<QPair<QString, QString>> seen;
};

// One stored patient check and one QC run, for the result list and the QC report.
void storeRecords()
{
    // The patient check is dated on the day screens() pins the clock to, at 09:30, before the
    // pinned 10:20, and carries one ALT value.
    AnalyzeResult r;
    r.setPanelID(QStringLiteral("1"));
    r.panelLot = QStringLiteral("L1");
    r.panelIndex = 1;
    r.setDateTime(QDateTime(QDate(2031, 5, 10), QTime(9, 30)));
    r.patientName = QStringLiteral("Li");
    r.patientId = QStringLiteral("ID1");
    r.patientAge = 730;
    r.patientSex = QStringLiteral("male");
    QVector<TestDB> items(1);
    items[0].name = QStringLiteral("ALT");
    items[0].value = 20;
    r.setTestDB(items);
    QVERIFY(SqliteInterface::Instance()->insertChkResultData(&r, 1));

    AnalyzeResult qc;
    // The two QC entries, ALT and AST, share lot L1 and analyze type 3; the QC type picker is
    // later given type 3, and the lot picker and report lot L1, so those screens find stored rows.
    for (const char *name : {"ALT", "AST"}) {
        QualityControlResult e;
        e.lot = QStringLiteral("L1");
        e.analyzeType = QStringLiteral("3");
        e.name = QLatin1String(name);
        e.result = 10;
        e.analyzeDate = QDate(2031, 5, 10);
        e.analyzeTime = QTime(9, 0);
        e.unit = QStringLiteral("U/L");
        e.discType = QStringLiteral("A1B2C3-7-1-2-03-L1-1");
        qc.qualityControlDB << e;
    }
    QVERIFY(SqliteInterface::Instance()->createQualityControlData(&qc));
}

// Header captions of the tables under root that are wider than their sections.
QStringList clippedHeaders(QWidget *root)
{
    QStringList clipped;
    // findChildren reaches headers at any depth, so tables inside pages and tabs are checked too;
    // headers not visible to root, such as those on a stacked widget's non-current pages, and
    // headers without a model are skipped.
    for (QHeaderView *header : root->findChildren<QHeaderView *>()) {
        if (!header->isVisibleTo(root) || !header->model())
            continue;
        // Sections are painted on the viewport, in its font (which a style sheet
        // above keeps from following the header's own); a section over a
        // selected row or column shows its caption in bold.
        QFont bold = header->viewport()->font();
        bold.setBold(true);
        // Measuring in bold gives the widest the caption can be drawn.
        const QFontMetrics metrics(bold);
        for (int i = 0; i < header->count(); ++i) {
            const QString text = header->model()->headerData(i, header->orientation()).toString();
            // A horizontal header's caption must fit its own section's width; a vertical header
            // stacks its sections, so each caption must fit the header's whole width.
            const int room = header->orientation() == Qt::Horizontal ? header->sectionSize(i)
                                                                     : header->width();
            // Hidden sections take no room and are not checked; for example, a caption 92 px wide
            // in an 80 px section is reported as that caption followed by "in 80".
            if (!header->isSectionHidden(i) && metrics.horizontalAdvance(text) > room)
                clipped << QStringLiteral("%1 in %2").arg(text).arg(room);
        }
    }
    return clipped;
}

} // namespace

// Every screen that needs no instrument, built in each interface language with
// that language's built-in translation file: no text may be wider than its
// widget, nothing may stick out of its parent (lookAt). The screens that run
// on the instrument are looked at in every language by their own tests.
class tst_ScreenWidths : public QObject
{
    Q_OBJECT

private slots:
    // One row per language code 1 to 8, each tagged by the name at that index, so the empty name
    // at index 0 is never used; codes 2 to 8 are those of kTranslatedLanguages.
    void screens_data()
    {
        QTest::addColumn<int>("language");
        const char *names[] = {"", "CH", "EN", "RU", "IT", "DE", "POR", "SP", "KO"};
        for (int language = 1; language <= 8; ++language)
            QTest::newRow(names[language]) << language;
    }
    void screens()
    {
        QFETCH(int, language);
        TempRoot root;
        // Pinned, so the dates and times screens show are the same in every run and every row.
        Clock::setCurrentDateTime(QDateTime(QDate(2031, 5, 10), QTime(10, 20)));
        LanguageScope scope(language);
        LookupRecorder recorder;
        // Installed after the scope's translator, and Qt asks the most recently installed first,
        // so the recorder sees each lookup before the language file answers it.
        QCoreApplication::installTranslator(&recorder);
        // The row tag, such as EN, starts each screenshot name, e.g. lang_EN_mainwindow.
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        const auto look = [&](QWidget *w, const char *screen) {
            lookAt(w, QStringLiteral("lang_%1_%2").arg(tag, QLatin1String(screen)));
            const QStringList headers = clippedHeaders(w);
            // QVERIFY2 here returns from the lambda only, so the row goes on to the next screen;
            // the message lists each clipped caption with its room.
            QVERIFY2(headers.isEmpty(),
                     qPrintable(QLatin1String(screen) + QStringLiteral(": ")
                                + headers.join(QLatin1String("; "))));
        };
        // Every page of a paged picker.
        const auto lookAtPages = [&](QWidget *w, const char *screen) {
            // The first stacked widget found is taken as the picker's pages; each page is made
            // current and looked at under the screen's name plus its index, e.g. offices_delete_0.
            auto *stack = w->findChild<QStackedWidget *>();
            QVERIFY(stack);
            for (int page = 0; page < stack->count(); ++page) {
                stack->setCurrentIndex(page);
                look(w, qPrintable(QStringLiteral("%1_%2").arg(QLatin1String(screen)).arg(page)));
            }
        };

        {
            auto window = std::make_unique<MainWindow>();
            window->translateLanguage();
            look(window.get(), "mainwindow");
            // The window is destroyed before the global watcher is deleted, and the pointer is
            // nulled so the next row starts with none.
            window.reset();
            delete GlobalVariable::gs_watcher;
            GlobalVariable::gs_watcher = nullptr;
        }
        {
            ProgressBarSplashScreen splash;
            splash.setCurProcess(ProgressBarSplashScreen::Process_Drawer);
            look(&splash, "splash");
        }
        {
            SelectControlTypeDialog d;
            look(&d, "controltype");
        }
        for (int mode : {0, 1}) {
            SelectSexDialog d(mode);
            look(&d, mode == 0 ? "sex" : "sex_other");
        }
        {
            SelectDialog d({QStringLiteral("ICU"), QStringLiteral("ER"), QStringLiteral("A&E")});
            look(&d, "select");
        }
        {
            ErrInfoDialog d;
            look(&d, "errinfo");
        }
        {
            int first = 0;
            int lot = 0;
            ProjectInfo project;
            QVector<CorrectInfo> corrections;
            // The four values it is given are declared first in the block, so they outlive the
            // dialog.
            EnginecodeDialog d(first, lot, project, corrections);
            look(&d, "panelscan");
        }
        {
            UploadSelectDialog d({});
            look(&d, "uploadselect");
        }
        {
            netlisdialog d;
            look(&d, "lissettings");
        }
        for (int mode : {0, 1}) {
            DateTimeSetDialog d(mode);
            look(&d, mode == 0 ? "datetime" : "datetime_startup");
        }
        {
            PrintCustomDialog d;
            look(&d, "printsettings");
        }
        {
            // Texts are looked up through QCoreApplication::translate under their real contexts,
            // so the recorder notes them and the final check requires their translations as well.
            myMessageBox box(
                    QCoreApplication::translate("PanelScanDialog",
                                                "取消复测将无法校验上次检测结果。确认取消复测？"),
                    2);
            look(&box, "messagebox_yesno");
            myMessageBox one(QCoreApplication::translate("CheckResultDialog", "没有连接打印机!"),
                             1);
            look(&one, "messagebox_ok");
            myMessageBoxtwo qc(
                    QCoreApplication::translate("MainWindow", "确认进行质控检测？"), 2,
                    QCoreApplication::translate("MainWindow", "如做生化检测请返回主界面"),
                    QString());
            qc.setcolor();
            look(&qc, "messagebox_qc");
        }
        {
            PleaseWaitWidget wait(
                    QCoreApplication::translate("CheckCancelDialog", "检测取消中,请等待"), 1);
            look(&wait, "pleasewait");
        }
        {
            HelpDialog help;
            look(&help, "help");
        }
        {
            EnglishTavrinPinyin board;
            look(&board, "keyboard");
            NumberInputPanel numbers;
            look(&numbers, "numbers");
        }
        // The name fields' keyboard reads its dictionary once.
        QVERIFY(root.writeFile("pinyin/ziku", QByteArray("a\xe5\x95\x8a\r\n")));
        // Calling Instance now makes that read happen with the file just written under the
        // temporary root in place.
        PhoneticCfg::Instance();
        // Stored after the clock and language are set and before any record or QC screen is built.
        storeRecords();
        // The office list is written in the language of its first reading.
        OfficeInterface::Instance()->reload();
        {
            OfficesSetDialog menu;
            look(&menu, "offices_menu");
            OfficesAddDialog add;
            look(&add, "offices_add");
            OfficesDelDialog del;
            lookAtPages(&del, "offices_delete");
        }
        // Stands in for the screens' message box: answers 1 at once and shows nothing, so building
        // a screen never brings up a box.
        const auto noBox = [](const QString &, int) { return 1; };
        {
            ResultDialog hub;
            look(&hub, "recordshub");
        }
        for (int mode : {1, 2}) {
            queryDialog form(mode);
            look(&form, mode == 1 ? "query" : "query_failed");
        }
        {
            ResultTableDialog list(DbCondition(), 1);
            list.setMessageBox(noBox);
            // The list is filled from the stored check before the look, so its table headers are
            // measured with a row in place.
            list.querysearchResult();
            look(&list, "resultlist");
        }
        {
            SexSelectDialog sex;
            look(&sex, "query_sex");
            PatientTypeSelectDialog type;
            look(&type, "query_patienttype");
            OfficesSelectDialog offices;
            lookAtPages(&offices, "query_offices");
        }
        {
            QCDateTimeSelectDialog dates;
            look(&dates, "qc_dates");
            // Type 3 is the stored QC entries' type; the empty list below gives the picker with
            // nothing to offer.
            QCChkTypeSelectDialog types(DbCondition(), {QStringLiteral("3")});
            types.setMessageBox(noBox);
            look(&types, "qc_types");
            QCChkTypeSelectDialog none(DbCondition(), {});
            none.setMessageBox(noBox);
            look(&none, "qc_types_none");
            // Only L1 was stored by storeRecords; L2 has no QC entries from it.
            QCSelectLotDialog lots(DbCondition(), {QStringLiteral("L1"), QStringLiteral("L2")});
            look(&lots, "qc_lots");
            QCResultDialog report(DbCondition(), QStringLiteral("L1"));
            report.setMessageBox(noBox);
            look(&report, "qc_report");
        }
        {
            ProjectInfo project;
            ProjectThread thread(&project);
            // The thread is built on the same project that is passed to the entry form.
            PatientInformationDialog entry(thread, project);
            look(&entry, "patiententry");
        }
        {
            SelectPatientTypeDialog type;
            look(&type, "patienttype");
            SampleTypeSelect offer;
            offer.Serum = 1;
            offer.Plasma = 1;
            SelectSwatchTypeDialog sample(offer);
            look(&sample, "sampletype");
            SelectOfficeDialog office;
            lookAtPages(&office, "office");
        }
        for (int kind : {0, 1, 3, 4}) {
            PanelTypeHelpDialog help(kind);
            look(&help, qPrintable(QStringLiteral("loadinghelp_%1").arg(kind)));
        }
        {
            PatientGet order;
            order.name = QStringLiteral("Li");
            order.id = QStringLiteral("ID1");
            order.birthday = QStringLiteral("19800101");
            order.sex = QStringLiteral("F");
            order.ward = QStringLiteral("ICU");
            order.department = QStringLiteral("ICU");
            // The order is in the global list when the worklist is built, and is cleared
            // afterwards so later screens and the next row do not see it.
            GlobalVariable::patientvec.append(order);
            HL7CheckDialog worklist;
            look(&worklist, "worklist");
            GlobalVariable::patientvec.clear();
        }
        {
            QString path;
            ProjectSelectDialog projects(path);
            look(&projects, "projects");
        }
        {
            // The engineering screen on a board link that finds no board.
            Comdata board(QStringLiteral("/dev/ttymxc1"));
            // Motor and temperature control share the one board link, and RunDevices holds
            // pointers to all three locals, which are declared before the screen and so outlive
            // it.
            MotorCtl motor(&board);
            TempCtl temp(&board);
            RunDevices devices;
            devices.board = &board;
            devices.motor = &motor;
            devices.temp = &temp;
            devices.device = DeviceSettingIni::Instance();
            DebugDialog screen(nullptr, devices);
            // The screen is a stack object, so it must not delete itself when it closes.
            screen.setAttribute(Qt::WA_DeleteOnClose, false);
            // Both are looked up by object name, so the screen must keep a tabWidget and a
            // stackedWidget.
            auto *tabs = screen.findChild<QTabWidget *>(QStringLiteral("tabWidget"));
            auto *pages = screen.findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
            for (int tab = 0; tab < tabs->count(); ++tab) {
                tabs->setCurrentIndex(tab);
                look(&screen, qPrintable(QStringLiteral("engineering_%1").arg(tab)));
            }
            // The stacked pages are walked with tab index 3 current, hence the names
            // engineering_3_0, engineering_3_1 and so on.
            tabs->setCurrentIndex(3);
            for (int page = 0; page < pages->count(); ++page) {
                pages->setCurrentIndex(page);
                look(&screen, qPrintable(QStringLiteral("engineering_3_%1").arg(page)));
            }
        }
        {
            // The panel project editor, both tabs, on a board link that finds no board.
            Comdata board(QStringLiteral("/dev/ttymxc1"));
            MotorCtl motor(&board);
            TempCtl temp(&board);
            RunDevices devices;
            devices.board = &board;
            devices.motor = &motor;
            devices.temp = &temp;
            devices.device = DeviceSettingIni::Instance();
            ProjectDialog editor(nullptr, devices);
            auto *tabs = editor.findChild<QTabWidget *>(QStringLiteral("tabWidget"));
            // Each tab of the editor is made current and looked at as editor_0, editor_1 and so
            // on.
            for (int tab = 0; tab < tabs->count(); ++tab) {
                tabs->setCurrentIndex(tab);
                look(&editor, qPrintable(QStringLiteral("editor_%1").arg(tab)));
            }
        }
        {
            // The settings menu with its service tiles, every page.
            SystemSettingDialog menu(nullptr);
            // Shown first, since windowHandle() gives no window for the click until the widget has
            // been shown.
            menu.show();
            QTest::mouseClick(menu.windowHandle(), Qt::LeftButton, {}, QPoint(10, 590));
            for (int page = 0; page < menu.pageCount(); ++page) {
                look(&menu, qPrintable(QStringLiteral("settings_%1").arg(page)));
                // pagenext moves on after each look, so the first page is taken before any turn
                // and the pages are named settings_0 up to pageCount() minus one.
                menu.pagenext();
            }
            CheckCustomDialog checkMenu;
            look(&checkMenu, "checkcustom");
            ReportCustomDialog reportMenu;
            look(&reportMenu, "reportcustom");
            OrganizationCustomDialog hospital;
            look(&hospital, "hospital");
            RemarksSetDialog remarks;
            look(&remarks, "remarks");
            SetCompensateDialog replacement;
            look(&replacement, "compensate");
            OperateSetDialog operation;
            look(&operation, "operation");
            PrivacyDialog privacy;
            look(&privacy, "privacy");
            QualityControlParametersDialog qc;
            look(&qc, "qcparameters");
            SettingUserInfoDialog accountSwitch;
            look(&accountSwitch, "accountswitch");
            Struct_UserInfo user;
            user.name = QStringLiteral("nurse");
            // The stored account gives the accounts list a row to show.
            QVERIFY(SqliteInterface::Instance()->AddUserInfo(user));
            ShowUserInfoDialog accounts;
            look(&accounts, "accounts");
            // The same record, now with admin authority, fills the account form in its create
            // mode.
            user.authority = Authority_Admin;
            UserRegistrationDialog adminForm(user, Set_UserInfo_Create);
            look(&adminForm, "accountform");
        }
        // The critical-value, reference-range and calibration-factor screens.
        {
            CriticalValueDialog d;
            look(&d, "criticalvalues");
            SelectProjectDialog picker({});
            // Paged by checkNextPage after each look, as the settings menu is.
            for (int page = 0; page < picker.getTotalPage(); ++page) {
                look(&picker, qPrintable(QStringLiteral("criticalpicker_%1").arg(page)));
                picker.checkNextPage();
            }
        }
        {
            RRSelectSexDialog sex;
            look(&sex, "rangesex");
            RRSelectAgeDialog age(QStringLiteral("male"));
            look(&age, "rangeage");
            RRSetDialog editor(QStringLiteral("male"), QStringLiteral("adult"));
            lookAtPages(&editor, "rangeeditor");
            RangeSetDialog patient(QStringLiteral("other"), QStringLiteral("adult"),
                                   {QStringLiteral("K+"), QStringLiteral("a-HBDH")});
            look(&patient, "rangepatient");
        }
        {
            DateTimeSelectDialog dates;
            look(&dates, "calibrationdates");
            QVariantMap data;
            QVector<int> ids;
            QStringList lots;
            // Each of the seven project ids gets one ALT entry under lot 310501 holding 1.0 and
            // 0.0; the type picker is given the same ids, and the lot and factor screens lot
            // 310501 of project 1.
            for (int id : {1, 2, 3, 5, 6, 7, 8}) {
                ids << id;
                data.insert(PanelCatalog::projectName(id),
                            QVariantMap {{QStringLiteral("ALT"),
                                          QVariantMap {{QStringLiteral("310501"),
                                                        QVariantList {1.0, 0.0}}}}});
            }
            CalibrateInfo::Instance()->setCalibtrate(data);
            ChkTypeSelectDialog types(DbCondition(), ids);
            lookAtPages(&types, "calibrationtypes");
            SelectLotDialog lotStep(DbCondition(), {QStringLiteral("310501")},
                                    PanelCatalog::projectName(1));
            look(&lotStep, "calibrationlots");
            CalibriteChangeDialog factors(DbCondition(), PanelCatalog::projectName(1),
                                          QStringLiteral("310501"));
            look(&factors, "calibrationfactors");
        }
        {
            // The cloud's log-in token at its longest: eight of the widest hex digit.
            const QFontMetrics metrics(UiStyle::font(14));
            QChar widest = QLatin1Char('0');
            // Compares the other fifteen hex digits with the widest so far, starting at 0; with a
            // strict greater-than a tie keeps the earlier digit.
            for (const QChar c : QStringLiteral("123456789ABCDEF"))
                if (metrics.horizontalAdvance(c) > metrics.horizontalAdvance(widest))
                    widest = c;
            // The token is saved and put back after the device screen, so the screens after it see
            // the value it had.
            const QString token = GlobalVariable::gs_loginpsd.value();
            // Eight copies of the widest digit, e.g. DDDDDDDD if D measured widest.
            GlobalVariable::gs_loginpsd = QString(8, widest);
            DeviceInfoDialog info;
            look(&info, "deviceinfo");
            GlobalVariable::gs_loginpsd = token;
            UpdateInfoDialog notes(QStringLiteral("发现新版本,请更新"), QStringLiteral("1. notes"));
            look(&notes, "updateinfo");
            DialogRebootTip tip;
            look(&tip, "reboottip");
            DatabaseDialog database;
            look(&database, "database");
            FileManagementDialog files;
            look(&files, "filemanager");
        }
        {
            // The password, log-in, option, language and power-off screens.
            InputPasswordDialog prompt;
            look(&prompt, "passwordprompt");
            PassWordSettDialog change;
            look(&change, "passwordchange");
            UserVerificationDialog login;
            look(&login, "login");
            SampleTypeSelectDialog samples;
            look(&samples, "sampletypes");
            UnitSetDialog units;
            look(&units, "units");
            TestModeSetDialog mode;
            look(&mode, "testmode");
            SoundSetDialog sound;
            look(&sound, "sound");
            BaudrateDialog baud;
            look(&baud, "baudrate");
            SetLanguageDialog languages(nullptr);
            look(&languages, "languages");
            ShutDownDialog off;
            look(&off, "poweroff");
        }
        // The recorder is a local: it leaves the application's list before it is destroyed, and
        // stops noting lookups before the check reads its set.
        QCoreApplication::removeTranslator(&recorder);

        // Outside Chinese no Chinese text was shown for want of a translation.
        if (language != GlobalVariable::Chinese) {
            static const QRegularExpression han(QStringLiteral("\\p{Han}"));
            QStringList missing;
            // Each noted pair whose source holds a Han character is asked of the language's own
            // translator; a null answer means the file has no translation for it, and the pair is
            // listed as context, colon, source.
            for (const auto &lookup : qAsConst(recorder.seen)) {
                if (lookup.second.contains(han)
                    && scope.translator()
                               .translate(qPrintable(lookup.first), qPrintable(lookup.second))
                               .isNull())
                    missing << lookup.first + QStringLiteral(": ") + lookup.second;
            }
            // More than 20 noted lookups shows the recorder was asked at all, so an empty missing
            // list cannot pass merely because nothing was recorded.
            QVERIFY(recorder.seen.size() > 20);
            QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
        }
    }
};

VK7_TEST(tst_ScreenWidths)
#include "tst_screenwidths.moc"
