/*
 * Finishes a check: the constructor completes the global AnalyzeResult record from the run,
 * patient and devices, then takes one of three paths. A fault gives an error print and an error
 * record, a cancel gives a cancelled record, and a report runs patient or QC steps that compute,
 * store, send, show and print the result. Every path then reaches the drawer phase. moveDrawer
 * starts a move, m_timer calls updatetime_ChamberOut or updatetime_ChamberIn every kDrawerTickMs
 * to read the DrawerWatch verdict, and m_phase picks the painted banner. Once the drawer is in,
 * the fault bits decide between closing, restarting and shutting down. Every modal box goes
 * through runModal, so a runner installed by a test can answer it.
 */
#include "checkresultdialog.h"

#include "checkresultdialog_p.h"
#include "common.h"

#include "Client/qmqttinstance.h"
#include "checkresultlogic.h"
#include "qcresulttable.h"
#include "resultline.h"
#include "resultprintdispatch.h"
#include "tipdialog.h"

#include "MiQC/miqc.h"
#include "TestCfg/projectthread.h"
#include "data/panelcatalog.h"
#include "data/sqliteinterface.h"
#include "device/barcodectl.h"
#include "device/idcardctl.h"
#include "device/mcuctl.h"
#include "device/motorctl.h"
#include "device/qrctrl.h"
#include "device/scanenginectl.h"
#include "device/tempctl.h"
#include "links/bluetooth.h"
#include "links/bluetoothconnect.h"
#include "links/pcconnect.h"
#include "links/socketthread.h"
#include "logger.h"
#include "platform/clock.h"
#include "platform/commandrunner.h"
#include "refrange/referencerangeinterface.h"
#include "refrange/syscfg.h"
#include "settings/devicesettingini.h"
#include "ui/records/reportdelegate.h"
#include "ui/records/reporttablewidget.h"
#include "widgets/mymessagebox.h"

#include <QHeaderView>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QScrollBar>

namespace {

// The program's version; the record keeps its last part.
constexpr int kChildMaxDays = 5109;
// Scroll-bar steps added or taken away by one press of the down or up key.
constexpr int kPageRows = 8;
// Rows of the report table besides one per test item: rows 0 to 9 above the items and rows n+10 to
// n+17 below them, 10 + 8 = 18.
constexpr int kFixedRows = 18;
// Twenty-four columns of 26 pixels each make the 624-pixel table width that showUIResult sets.
constexpr int kColumns = 24;

// A function-local static, so one runner is shared by every dialog and exists from its first use.
CheckResultDialog::ModalRunner &modalRunner()
{
    static CheckResultDialog::ModalRunner runner;
    return runner;
}

// An empty map gives an empty string rather than "{}". Any other map is written as compact JSON.
QString serialized(const QMap<QString, QVariant> &map)
{
    if (map.isEmpty())
        return QString();
    return QString::fromUtf8(
            QJsonDocument(QJsonObject::fromVariantMap(map)).toJson(QJsonDocument::Compact));
}

bool chinese()
{
    return GlobalVariable::slanguage == GlobalVariable::Chinese;
}

QString uiFamily()
{
    return chinese() ? QStringLiteral("方正兰亭,Roboto") : QStringLiteral("Roboto");
}

// While active, the constructor takes bits as the fault bits instead of asking the run.
struct BitsOverride
{
    bool active = false;
    quint32 bits = 0;
};

BitsOverride &bitsOverride()
{
    static BitsOverride o;
    return o;
}

} // namespace

// Both fields are overwritten, and the override holds for every dialog built later until it is set
// inactive again.
void CheckResultDialog::setRunBitsOverride(bool active, quint32 bits)
{
    bitsOverride() = {active, bits};
}

void CheckResultDialog::setModalRunner(ModalRunner runner)
{
    modalRunner() = std::move(runner);
}

// An empty std::function tests false, so without a runner the dialog runs its own event loop.
int CheckResultDialog::runModal(QDialog &dialog)
{
    if (modalRunner())
        return modalRunner()(dialog);
    return dialog.exec();
}

// m_iqcBits is read once here, so every later decision in this dialog uses the bits the run had at
// construction.
CheckResultDialog::CheckResultDialog(ProjectThread &run, ProjectInfo &project,
                                     const QMap<QString, TestRes> &results,
                                     GlobalVariable::analyzetype type, QWidget *parent,
                                     const RunDevices &devices, PrinterCtl *printer)
    : QDialog(parent)
    , ui(new Ui::CheckResultDialog)
    , m_project(project)
    , m_results(results)
    , m_type(type)
    , m_run(run)
    , m_iqcBits(bitsOverride().active ? bitsOverride().bits : run.GetiQCErrType())
    , m_dev(devices)
    , m_printer(printer)
{
    // Only what this screen drives; the rest of the instrument is not woken.
    if (!m_dev.motor)
        m_dev.motor = MotorCtl::Instance();
    // Each null device field falls back to the program's instance. fillRecord and the drawer phase
    // call them unconditionally.
    if (!m_dev.temp)
        m_dev.temp = TempCtl::Instance();
    if (!m_dev.mcu)
        m_dev.mcu = McuCtl::Instance();
    if (!m_dev.device)
        m_dev.device = DeviceSettingIni::Instance();

    ui->setupUi(this);
    setWindowFlags(Qt::FramelessWindowHint);
    move(0, 0);
    InitDialog();
    m_unitType = m_dev.device->getUnittype();
    setAttribute(Qt::WA_DeleteOnClose);
    connect(&m_timer, &QTimer::timeout, this, &CheckResultDialog::updatetime_ChamberOut);

    // fillRecord must run first: it writes the patient's sex into the record, and
    // installOtherSexRanges reads it back from there.
    fillRecord();
    installOtherSexRanges();
    stopReaders();

    // A fault takes precedence over a cancel when both flags are set. Both paths start the drawer
    // out at once and leave m_phase at 1.
    if (GlobalVariable::serror) {
        faultOrCancel(true);
    } else if (GlobalVariable::scancel) {
        faultOrCancel(false);
    } else {
        // Phase 3 draws no banner, because paintEvent only knows phases 0, 1 and 2.
        m_phase = 3;
        ui->stackedWidget->setCurrentIndex(0);
        // On a check with no fault or cancel, the four check flags are reset to 0. Each one is
        // written only if it is not already 0. updatetime_ChamberIn later compares these flags
        // with the fault bits.
        for (auto [get, set] :
             {std::pair {&DeviceSettingIni::getCheck0215error,
                         &DeviceSettingIni::setCheck0215error},
              {&DeviceSettingIni::getCheck0216error, &DeviceSettingIni::setCheck0216error},
              {&DeviceSettingIni::getCheck0214error, &DeviceSettingIni::setCheck0214error},
              {&DeviceSettingIni::getCheck0207error, &DeviceSettingIni::setCheck0207error}}) {
            if ((m_dev.device->*get)() != 0)
                (m_dev.device->*set)(0);
        }
        showReport();
    }

    // The scanner type chooses which reader is stopped. Type 2 stops the first QR controller in
    // the map and keeps it in m_qr. Any other type stops nothing.
    switch (GlobalVariable::scannertype) {
    case 1:
        BarCodeCtl::Instance()->CloseComm();
        break;
    case 2:
        if (!QRCtrl::GQRCtrlMap.isEmpty()) {
            m_qr = QRCtrl::GQRCtrlMap.first();
            if (m_qr)
                m_qr->Stop();
        }
        break;
    case 3:
        ScanEngineCtl::Instance()->StopThread();
        break;
    default:
        break;
    }
    m_dev.temp->Fan_stop();
}

// The table goes first because it uses m_rule as the delegate of its separator rows. Only after
// that are the delegate and the form deleted.
CheckResultDialog::~CheckResultDialog()
{
    m_chineseNames.clear();
    m_table.reset();
    delete m_rule;
    delete ui;
}

void CheckResultDialog::InitDialog()
{
    // Chinese text is set one point size larger, at 16 instead of 14.
    const QFont font(uiFamily(), chinese() ? 16 : 14);
    ui->pushButton_ChamberOut->setPicName(QStringLiteral(":/images/bubutton"));
    ui->pushButton_ChamberOut->setText(tr("打开舱门"));
    ui->pushButton_ChamberOut->setFont(font, false);
    ui->pushButton_ChamberIn->setPicName(QStringLiteral(":/images/bubutton"));
    ui->pushButton_ChamberIn->setText(tr("关闭舱门"));
    ui->pushButton_ChamberIn->setFont(font, false);
    ui->pushButton_up->setPicName(QStringLiteral(":/images/upbutton"));
    ui->pushButton_down->setPicName(QStringLiteral(":/images/downbutton"));
    connect(ui->pushButton_ChamberOut, &QPushButton::clicked, this,
            &CheckResultDialog::Chamber_Out);
    connect(ui->pushButton_ChamberIn, &QPushButton::clicked, this, &CheckResultDialog::Chamber_In);
    connect(ui->pushButton_up, &QPushButton::clicked, this, &CheckResultDialog::up);
    connect(ui->pushButton_down, &QPushButton::clicked, this, &CheckResultDialog::down);
}

void CheckResultDialog::fillRecord()
{
    AnalyzeResult &r = GlobalVariable::sanalyzeresult;
    const PanelLotIndex &panel = GlobalVariable::spanellotindex;
    const PatientInfo &p = GlobalVariable::spatient;
    r.setPanelID(QString::number(m_project.panelid));
    r.panelIndex = panel.panelindex;
    r.panelMark = panel.panelmark;
    r.panelLot = panel.panellot;
    r.setPanelErrcode(int(m_iqcBits));
    r.setPanelGrade(m_run.GetiQCGrade());
    r.setPatientId(p.ID());
    r.setPatientName(p.Name());
    r.setPatientSex(p.Sex());
    r.setPatientAge(p.Age());
    r.setPatientOffices(p.Offices());
    r.setPatientType(p.Patienttype());
    r.setswatchType(p.Swatchtype());
    // Only the text after the last dot is kept; "1.2.37" would give "37".
    r.softVersion = QString::fromLatin1(kRunningSoftwareVersion).section(QLatin1Char('.'), -1);
    r.hardware1Version = m_dev.temp->Get747Version();
    r.hardware2Version = m_dev.mcu->fpgaVersion.value();
    r.setCurveStamp();
    r.setBloodType(GlobalVariable::gs_bWhooleBlood);
    r.setPatientIdentity(p.Identity());
    r.setLastCalibrateTime();

    // The disc type joins seven fields with '-'. For example, a device ID ending "A1B2C3" with
    // panel 7 gives "A1B2C3-soft-hw1-hw2-07-lot-index", because the panel number is padded to two
    // digits.
    const QString machine = m_dev.device->getDeviceID().right(6);
    const QString panelId = QStringLiteral("%1").arg(m_project.panelid, 2, 10, QLatin1Char('0'));
    r.setDiscType(QStringList {machine, r.softVersion, r.hardware1Version, r.hardware2Version,
                               panelId, r.panelLot, QString::number(r.panelIndex)}
                          .join(QLatin1Char('-')));
    // The summaries are written as they stand now. patientSteps adds entries to them and then
    // writes them again.
    writeSummaries();
}

void CheckResultDialog::writeSummaries()
{
    GlobalVariable::sanalyzeresult.summary = serialized(m_run.iQCSummary());
    GlobalVariable::sanalyzeresult.summary1 = serialized(m_run.iQCSummary1());
}

// Only a patient of sex "other" has their own ranges installed. An age of -1 counts as adult, as
// does any age above kChildMaxDays. With a limit of 5109 and an age of 5109, the group is
// children.
void CheckResultDialog::installOtherSexRanges()
{
    const PatientInfo &p = GlobalVariable::spatient;
    if (GlobalVariable::sanalyzeresult.patientSex != QLatin1String("other"))
        return;
    const QMap<QString, QVariant> ranges = p.OtherSexReferrencerange();
    // An empty map would wipe the stored table of sex "other".
    if (ranges.isEmpty())
        return;
    const QString group = p.Age() != -1 && p.Age() <= kChildMaxDays ? QStringLiteral("children")
                                                                    : QStringLiteral("adult");
    if (!ReferenceRangeInterface::Instance()->setReferenceRange(QStringLiteral("other"), group,
                                                                ranges))
        qCWarning(lcUi) << "own reference ranges of the patient not written, group" << group;
}

// An open ID card reader is stopped, and its port is closed and opened again. A closed reader is
// left untouched.
void CheckResultDialog::stopReaders()
{
    IDCardCtl *card = IDCardCtl::Instance();
    if (card->isOpen()) {
        card->Stop();
        card->CloseComm();
        card->StartComm();
    }
}

// Polls the rotor every 100 ms for up to kRotorWaitMs, about 300 polls at 30000 ms. On timeout it
// only logs, and the drawer is moved anyway.
void CheckResultDialog::waitForRotor()
{
    Clock::ElapsedTimer waited;
    waited.start();
    while (m_dev.motor->IsRotating()) {
        if (waited.hasExpired(kRotorWaitMs)) {
            qCWarning(lcUi) << "rotor still reported turning after" << kRotorWaitMs
                            << "ms; the drawer phase goes on";
            return;
        }
        Clock::sleepMs(100);
    }
}

// The rotor must have stopped before the drawer moves out, so the wait comes before moveDrawer.
// Validity codes used in this file: 1 reported, 2 fault or critical, 3 cancelled.
void CheckResultDialog::faultOrCancel(bool fault)
{
    ui->stackedWidget->setCurrentIndex(0);
    waitForRotor();
    m_ctx = ResultPrintContext::fromGlobals(m_dev.device);
    m_ctx.iqcBits = m_iqcBits;
    if (fault) {
        getPatientStr(m_ctx);
        // The error print is deferred by 10 ms, so it runs from the event loop after the
        // constructor has returned. By then m_ctx.record has been set below.
        Clock::singleShot(10, this, [this] { Errorprint(); });
        // The error record is built, stored and uploaded only for start-up type 0. Other start-up
        // types still print.
        if (GlobalVariable::gs_starupType == 0) {
            CheckResultLogic logic(m_project, m_results, GlobalVariable::spatient, m_unitType,
                                   m_iqcBits, *SysCfg::Instance());
            logic.ErrResult();
            logic.applyTo(GlobalVariable::sanalyzeresult);
            m_ctx.record = GlobalVariable::sanalyzeresult;
            store(2);
            QMqttInstance::Instance()->UploadChkerrResult(GlobalVariable::sanalyzeresult);
        }
    } else if (GlobalVariable::gs_starupType == 0) {
        store(3);
    }
    moveDrawer(DrawerWatch::Out);
    m_phase = 1;
    ui->stackedWidget->hide();
    Clock::startTimer(&m_timer, kDrawerTickMs);
}

// Returns quietly on success. On failure it logs, shows a modal box, and the caller carries on
// either way.
void CheckResultDialog::store(int valid)
{
    AnalyzeResult &r = GlobalVariable::sanalyzeresult;
    if (SqliteInterface::Instance()->insertChkResultData(&r, valid))
        return;
    // The operator must know the result is not in the records; the screen goes on.
    qCWarning(lcUi) << "check result not stored, validity" << valid;
    tell(tr("结果保存失败，请记录本次结果！"));
}

void CheckResultDialog::tell(const QString &text)
{
    myMessageBox box(text, 1, QString(), this);
    runModal(box);
}

// Any other analysis type shows page 0 with no table. The drawer then waits for the out key.
void CheckResultDialog::showReport()
{
    if (m_type == GlobalVariable::PatientSample)
        patientSteps();
    else if (m_type == GlobalVariable::QualityControl)
        qcSteps();
}

namespace {

// The LIS gets each finished check or QC run while its link is up; the
// link queues the send into its own thread.
void sendToLis(const AnalyzeResult &record)
{
    SocketThread *lis = SocketThread::Instance();
    if (!lis->bConnected) {
        qCInfo(lcUi) << "result to the LIS not sent: the link is down";
        return;
    }
    // sendMyTcp takes a non-const pointer, so it is given a local copy and the global record is
    // never touched.
    AnalyzeResult copy = record;
    lis->sendMyTcp(&copy, GlobalVariable::spatientget);
}

void sendToLis(const QVector<QualityControlResult> &group)
{
    SocketThread *lis = SocketThread::Instance();
    if (!lis->bConnected) {
        qCInfo(lcUi) << "QC result to the LIS not sent: the link is down";
        return;
    }
    lis->sendQCMyTcp(group);
}

} // namespace

// The order matters. The logic's summary entries are added to both run summaries before
// writeSummaries serialises them into the record, and applyTo fills the record before the print
// context is built from it.
void CheckResultDialog::patientSteps()
{
    AnalyzeResult &r = GlobalVariable::sanalyzeresult;
    CheckResultLogic logic(m_project, m_results, GlobalVariable::spatient, m_unitType, m_iqcBits,
                           *SysCfg::Instance());
    logic.setAnalyzeType(m_type);
    logic.appendCompulationalItem();
    const QVariantMap entries = logic.summaryEntries();
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        m_run.AddiQCSummary(it.key(), it.value());
        m_run.AddiQCSummary1(it.key(), it.value());
    }
    logic.applyTo(r);
    m_sign = logic.sign();
    const QString notice = logic.operatorNotice();

    m_ctx = ResultPrintContext::fromGlobals(m_dev.device);
    m_ctx.analyzeType = m_type;
    m_ctx.iqcBits = m_iqcBits;
    {
        // The dispatch lives only inside this block. Its context, now carrying the result line and
        // the Chinese names, is copied back before it is destroyed.
        ResultPrintDispatch line(m_ctx, this, m_printer);
        m_notices = line.buildResultLine(m_dev.temp->Get747Version(), m_dev.device);
        m_ctx = line.context();
    }
    m_chineseNames = m_ctx.chineseNames;

    // When critical items are present, the result is stored with validity 2 and uploaded as an
    // error. No table is shown and nothing is printed, and the drawer goes straight out.
    if (!GlobalVariable::g_mapCriticalItems.isEmpty()) {
        writeSummaries();
        store(2);
        QMqttInstance::Instance()->UploadChkerrResult(r);
        qDebug().noquote() << QStringLiteral("bNeedRetest = %1").arg(1);
        Chamber_Out();
        return;
    }

    writeSummaries();
    m_ctx.record = r;
    showUIResult();
    // Type 0 stores with validity 1, sends on every link and removes the worklist order. Type 1
    // stores in the separate engineering table and sends nothing. Any other type only shows and
    // prints.
    switch (GlobalVariable::gs_starupType) {
    case 0:
        store(1);
        sendOnCable(r);
        sendOnBluetooth(r);
        sendToLis(r);
        removeWorklistOrder();
        QMqttInstance::Instance()->UploadChkResult(r);
        break;
    case 1:
        if (!SqliteInterface::Instance()->insertChkResultData_Fac(&r)) {
            qCWarning(lcUi) << "engineering result not stored";
            tell(tr("结果保存失败，请记录本次结果！"));
        }
        break;
    default:
        qCInfo(lcUi) << "start-up type" << GlobalVariable::gs_starupType
                     << ": result shown and printed, not stored";
        break;
    }
    // Prepended, so Reportprint shows the logic's notice before the notices returned by
    // buildResultLine.
    if (!notice.isEmpty())
        m_notices.prepend(notice);
    Clock::singleShot(10, this, [this] { Reportprint(); });
}

void CheckResultDialog::sendOnCable(const AnalyzeResult &record)
{
    // The order the check was made for goes with it, and with any resend the
    // peer asks for; records sent later from the database carry their own.
    ResultLinkProtocol::setCurrentRecord(record, GlobalVariable::spatientget);
    AnalyzeResult copy = record;
    pcconnect::Instance()->sendMyCom(&copy, GlobalVariable::spatientget);
}

void CheckResultDialog::sendOnBluetooth(const AnalyzeResult &record)
{
    // Each link drops the result when its peer is absent.
    AnalyzeResult copy = record;
    BluetoothConnect::Instance()->sendBT(&copy, GlobalVariable::spatientget);
    BlueTooth::Instance()->sendMyCom(&copy, GlobalVariable::spatientget);
}

// The worklist is searched on a snapshot, and only the last order equal to the picked one is
// removed. The picked order is cleared even when no order matched.
void CheckResultDialog::removeWorklistOrder()
{
    PatientGet &picked = GlobalVariable::spatientget;
    const QVector<PatientGet> orders = GlobalVariable::patientvec.toVector();
    int last = -1;
    for (int i = 0; i < orders.size(); ++i) {
        if (orders.at(i) == picked)
            last = i;
    }
    // The link threads only append, so the index still names the same order.
    if (last >= 0)
        GlobalVariable::patientvec.removeAt(last);
    picked = PatientGet();
}

// Unlike patientSteps, the QC record is stored for every start-up type. The links are used only
// for type 0.
void CheckResultDialog::qcSteps()
{
    AnalyzeResult &r = GlobalVariable::sanalyzeresult;
    r.setCurveStamp();
    CheckResultLogic logic(m_project, m_results, GlobalVariable::spatient, m_unitType, m_iqcBits,
                           *SysCfg::Instance());
    logic.setAnalyzeType(m_type);
    // The curve stamp is set first, so the QC list that buildQcList takes from the record carries
    // it. m_results is then replaced by the logic's results.
    logic.buildQcList(r);
    QVector<QualityControlResult> list = logic.qcList();
    r.qualityControlDB.clear();
    r.setQualityControlDB(list);
    m_results = logic.results();

    m_ctx = ResultPrintContext::fromGlobals(m_dev.device);
    m_ctx.analyzeType = m_type;
    m_ctx.iqcBits = m_iqcBits;
    if (!m_rule)
        m_rule = new ReportDelegate;
    // Replacing the table deletes any previous one. The new table shares m_rule, and followTable
    // ties the page keys to its scroll bar.
    m_table.reset(
            makeQcResultTable(list, GlobalVariable::slanguage, m_ctx.printType, m_rule, this));
    m_table->show();
    followTable();
    m_chineseNames.clear();
    if (!SqliteInterface::Instance()->createQualityControlData(&r)) {
        qCWarning(lcUi) << "QC result not stored";
        tell(tr("结果保存失败，请记录本次结果！"));
    }
    Clock::singleShot(10, this, [this] { QCprint(); });
    if (GlobalVariable::gs_starupType == 0) {
        pcconnect::Instance()->sendQCMyCom(list);
        sendToLis(list);
        QMqttInstance::Instance()->UploadQCResult(r);
    }
}

// n becomes the number of test items in the global record, which is one table row each.
void CheckResultDialog::getTestCounts(int &n)
{
    n = GlobalVariable::sanalyzeresult.testDB.size();
}

// With n = 5 the table has 23 rows: rows 0 to 9 are the header, rows 10 to 14 are the items, row
// 15 is a separator, and rows 16 to 22 are the remarks and signatures. span(row, from, to) merges
// the columns from to to inclusive, so span(3, 0, 7) joins 8 columns.
void CheckResultDialog::showUIResult()
{
    int n = 0;
    getTestCounts(n);
    const int rows = n + kFixedRows;
    m_table.reset(new ReportTableWidget(rows, kColumns, this));
    ReportTableWidget *t = m_table.data();
    t->show();
    followTable();
    const auto span = [t](int row, int from, int to) { t->setSpan(row, from, 1, to - from + 1); };
    for (int row : {0, 1, 2, 6, 7, 9, n + 10, n + 11, n + 12, n + 13, n + 14, n + 15, n + 17})
        span(row, 0, 23);
    for (int row : {3, 4}) {
        span(row, 0, 7);
        span(row, 8, 15);
        span(row, 16, 23);
    }
    span(5, 0, 7);
    span(5, 8, 23);
    const auto itemSpans = [&](int row) {
        span(row, 0, 1);
        span(row, 2, 7);
        span(row, 8, 11);
        span(row, 12, 15);
        span(row, 16, 19);
        span(row, 20, 23);
    };
    itemSpans(8);
    for (int i = 0; i < n; ++i)
        itemSpans(10 + i);
    span(n + 16, 0, 9);
    span(n + 16, 10, 16);
    span(n + 16, 17, 23);

    t->setGeometry(88, 50, 624, 455);
    t->horizontalHeader()->hide();
    t->verticalHeader()->hide();
    t->setShowGrid(false);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionMode(QAbstractItemView::NoSelection);
    t->setFocusPolicy(Qt::NoFocus);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setFont(QFont(uiFamily(), 10));

    if (!m_rule)
        m_rule = new ReportDelegate;
    for (int row = 0; row < rows; ++row)
        t->setRowHeight(row, 15);
    // Rows 7, 9 and n+10 are one pixel high and are drawn by m_rule. Every other row is 15 pixels.
    for (int row : {7, 9, n + 10}) {
        t->setItemDelegateForRow(row, m_rule);
        t->setRowHeight(row, 1);
    }
    // Chinese puts each sign notice on the single row n+12, so row n+13 is given no height.
    if (chinese())
        t->setRowHeight(n + 13, 0);
    for (int c = 0; c < kColumns; ++c)
        t->setColumnWidth(c, 26);

    const ResultLine::Fields f(m_ctx.resultLine);
    const AnalyzeResult &r = GlobalVariable::sanalyzeresult;
    const auto cell = [t](int row, int col, const QString &text, bool centred = false) {
        auto *item = new QTableWidgetItem(text);
        if (centred)
            item->setTextAlignment(Qt::AlignCenter);
        t->setItem(row, col, item);
        return item;
    };
    const int panelId = r.panelID.toInt();
    cell(0, 0, panelId == PanelCatalog::kDemoKit ? tr("演示用检测结果") : QString(), true);
    cell(1, 0, tr("%1").arg(m_ctx.reportTitle), true);
    cell(2, 0, tr("生化检验报告单"), true);
    cell(3, 0, tr("姓名: %1").arg(f.at(0)));
    cell(3, 8, tr("病历号: %1").arg(f.at(1)));
    cell(3, 16, tr("性别: %1").arg(f.at(3)));
    cell(4, 0, tr("年龄: %1").arg(f.at(2)));
    cell(4, 8, tr("科室:   %1").arg(f.at(4)));
    cell(4, 16, tr("病区: %1").arg(f.at(5)));
    cell(5, 0, tr("样本类型: %1").arg(f.at(6)));
    if (chinese() && !f.at(10).isEmpty())
        cell(5, 8, tr("身份证号: %1").arg(f.at(10)));
    // Field 9, the curve stamp and the last calibration time are joined with '-'.
    const QString stamp = f.at(9) + QLatin1Char('-') + ResultLine::stampText(r.curveStamp)
            + QLatin1Char('-') + ResultLine::stampText(r.lastCalibrateTime);
    cell(6, 0, tr("盘片批号: %1").arg(stamp));
    cell(8, 2, tr("项目名称"));
    cell(8, 8, tr("结果"));
    cell(8, 12, tr("提示"));
    cell(8, 16, tr("参考范围"));
    cell(8, 20, tr("单位"));

    // Fields 11 to count-2 each hold one item as '#'-separated parts, placed in the five title
    // columns. Field 11 goes to row 10. Odd fields are white and even ones tinted. A missing part
    // gives an empty cell.
    const int columns[] = {2, 8, 12, 16, 20};
    for (int i = 11; i <= f.count() - 2; ++i) {
        const QStringList parts = f.at(i).split(QLatin1Char('#'));
        const QColor colour = i % 2 ? QColor(Qt::white) : QColor(237, 255, 255);
        for (int k = 0; k < 5; ++k)
            cell(i - 1, columns[k], parts.value(k))->setBackground(colour);
        // The arrows stand taller than a 15-pixel row in the text font: a
        // smaller one keeps those of adjacent rows apart.
        t->item(i - 1, columns[2])->setFont(QFont(uiFamily(), 7));
        t->item(i - 1, columns[2])->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }

    QString remark = f.at(8);
    // The low three bits of the panel error code add a remark, except on the blood ammonia panel.
    // When bit 1 is among them, the first text is chosen.
    const int serum = r.getPanelErrcode() & 0x7;
    qCInfo(lcUi) << QStringLiteral("iProjectID = %1").arg(panelId);
    if (panelId != PanelCatalog::kBloodAmmonia && serum != 0)
        remark += QLatin1Char(' ') + (serum & 0x2 ? tr("请重新采集样本检测") : tr("请复测样本"));
    cell(n + 11, 0, remark);

    // m_sign 1 to 3 indexes both tables. Entry 0 is never read. The English table is marked with
    // QT_TRANSLATE_NOOP, so tr finds its two lines at run time.
    if (chinese()) {
        static const char *const lines[]
                = {nullptr, "请确认是否使用了EDTA采血管？请使用肝素锂采血管",
                   "请确认是否使用了生理盐水？请使用灭菌注射用水",
                   "稀释液可能存在问题，请使用合格的灭菌注射用水"};
        if (m_sign >= 1 && m_sign <= 3)
            cell(n + 12, 0, QString::fromUtf8(lines[m_sign]));
    } else {
        static const char *const lines[][2]
                = {{nullptr, nullptr},
                   {QT_TRANSLATE_NOOP("CheckResultDialog", "请确认是否使用了EDTA采血管？"),
                    QT_TRANSLATE_NOOP("CheckResultDialog", "请使用肝素锂采血管")},
                   {QT_TRANSLATE_NOOP("CheckResultDialog", "请确认是否使用了生理盐水？"),
                    QT_TRANSLATE_NOOP("CheckResultDialog", "请使用灭菌注射用水")},
                   {QT_TRANSLATE_NOOP("CheckResultDialog", "稀释液可能存在问题"),
                    QT_TRANSLATE_NOOP("CheckResultDialog", "请使用合格的灭菌注射用水")}};
        if (m_sign >= 1 && m_sign <= 3) {
            cell(n + 12, 0, tr(lines[m_sign][0]));
            cell(n + 13, 0, tr(lines[m_sign][1]));
        }
    }
    if (GlobalVariable::mixok)
        cell(n + 14, 0, tr("样本异常，检测结果仅供参考，建议重新采样检测"));
    if (m_ctx.repeat)
        cell(n + 15, 0, tr("请重复检测该样本一次"));
    cell(n + 16, 0, tr("报告时间: %1").arg(f.at(7)));
    cell(n + 16, 10, tr("检验医师: "));
    cell(n + 16, 17, tr("审核医师: "));
    cell(n + 17, 0, tr("本次检验结果仅对该样本负责"));
    updatePageButtons();
}

// The slider clamps the new value to its range. A value of 5 minus 8 becomes 0.
void CheckResultDialog::up()
{
    if (!m_table)
        return;
    QScrollBar *bar = m_table->verticalScrollBar();
    const int v = bar->value();
    bar->setValue(v > 0 ? v - kPageRows : 0);
    updatePageButtons();
    update();
}

// Paging past the maximum is clamped the same way, and an equal value is set to the maximum
// itself.
void CheckResultDialog::down()
{
    if (!m_table)
        return;
    QScrollBar *bar = m_table->verticalScrollBar();
    const int v = bar->value();
    const int m = bar->maximum();
    bar->setValue(v < m ? v + kPageRows : m);
    updatePageButtons();
    update();
}

// Called after each table is created, so the connections always reach the current table's scroll
// bar.
void CheckResultDialog::followTable()
{
    // The keys follow the scroll bar, whose range is known only once laid out.
    const QScrollBar *bar = m_table->verticalScrollBar();
    connect(bar, &QScrollBar::rangeChanged, this, &CheckResultDialog::updatePageButtons);
    connect(bar, &QScrollBar::valueChanged, this, &CheckResultDialog::updatePageButtons);
}

// The header length is the sum of the row heights. With n = 5, 22 rows of 15 pixels and one of 1
// pixel give 331 pixels, less than the table's height, so the keys are not shown.
void CheckResultDialog::updatePageButtons()
{
    // Only a table that does not fit its place needs the keys.
    if (!m_table || m_table->verticalHeader()->length() <= m_table->maximumViewportSize().height())
        return;
    ui->pushButton_up->show();
    ui->pushButton_down->show();
    const QScrollBar *bar = m_table->verticalScrollBar();
    // Each button works whenever there is room in its direction, so the
    // operator can always page back.
    const bool canUp = bar->value() > bar->minimum();
    const bool canDown = bar->value() < bar->maximum();
    ui->pushButton_up->setEnabled(canUp);
    ui->pushButton_up->setPicName(canUp ? QStringLiteral(":/images/upbutton")
                                        : QStringLiteral(":/images/upbutton_x"));
    ui->pushButton_down->setEnabled(canDown);
    ui->pushButton_down->setPicName(canDown ? QStringLiteral(":/images/downbutton")
                                            : QStringLiteral(":/images/downbutton_x"));
}

// Phase 0 shows the drawer going in, phase 1 going out, and phase 2 waiting for the panel to be
// taken. The banner is centred on a band 30 pixels high at y 269 across the 800-pixel width.
void CheckResultDialog::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.setFont(QFont(uiFamily(), 16));
    QString banner;
    if (m_phase == 1)
        banner = tr("出舱中...");
    else if (m_phase == 2)
        banner = tr("请取出盘片并关闭舱门");
    else if (m_phase == 0)
        banner = tr("进舱中...");
    if (!banner.isEmpty())
        painter.drawText(QRect(0, 269, 800, 30), Qt::AlignCenter, banner);
}

// Each notice is shown modally in order, then the list is cleared so a second print does not
// repeat them. The dispatch's own boxes also go through runModal.
void CheckResultDialog::Reportprint()
{
    for (const QString &text : qAsConst(m_notices))
        tell(text);
    m_notices.clear();
    ResultPrintDispatch dispatch(m_ctx, this, m_printer);
    dispatch.setMessageBox([this](const QString &text, int type) {
        myMessageBox box(text, type, QString(), this);
        return runModal(box);
    });
    dispatch.Reportprint();
}

void CheckResultDialog::Errorprint()
{
    ResultPrintDispatch dispatch(m_ctx, this, m_printer);
    dispatch.setMessageBox([this](const QString &text, int type) {
        myMessageBox box(text, type, QString(), this);
        return runModal(box);
    });
    dispatch.Errorprint();
}

void CheckResultDialog::QCprint()
{
    // qcSteps never sets the context's record, so it is taken from the global record at print
    // time.
    m_ctx.record = GlobalVariable::sanalyzeresult;
    ResultPrintDispatch dispatch(m_ctx, this, m_printer);
    dispatch.setMessageBox([this](const QString &text, int type) {
        myMessageBox box(text, type, QString(), this);
        return runModal(box);
    });
    dispatch.QCprint();
}

// The table is emptied and closed, and the out key is disabled so a second press cannot start
// another move.
void CheckResultDialog::Chamber_Out()
{
    ui->pushButton_down->hide();
    ui->pushButton_up->hide();
    if (m_table) {
        m_table->clear();
        m_table->setRowCount(0);
        m_table->close();
    }
    moveDrawer(DrawerWatch::Out);
    m_phase = 1;
    ui->stackedWidget->hide();
    ui->pushButton_ChamberOut->setEnabled(false);
    update(); // the banner; the drawer's ticks change nothing on the screen
    Clock::startTimer(&m_timer, kDrawerTickMs);
}

// The new watch replaces the old one, so its read count starts again from zero.
void CheckResultDialog::moveDrawer(DrawerWatch::Move move)
{
    if (move == DrawerWatch::Out)
        m_dev.mcu->Chamber_Out();
    else
        m_dev.mcu->Chamber_In();
    m_drawer = DrawerWatch(move, kDrawerTickMs);
}

// Each tick reads the watch. When the drawer has arrived, phase 2 and page 1 are shown and the
// timer stops. When it has failed, drawerFault runs. Any other verdict waits for the next tick.
void CheckResultDialog::updatetime_ChamberOut()
{
    const DrawerWatch::Verdict verdict = m_dev.mcu->lookAtDrawer(m_drawer);
    if (verdict == DrawerWatch::Arrived) {
        m_phase = 2;
        ui->stackedWidget->setCurrentIndex(1);
        ui->stackedWidget->show();
        m_timer.stop();

        QStringList codes;
        // The tips are collected in a fixed order and shown one after another, each as a modal
        // box. A retest request takes precedence over a confirmed critical. temp_state values 1 to
        // 3 and m_sign values 1 to 3 each select one code.
        if ((m_iqcBits & (1u << 3)) && chinese())
            codes << QStringLiteral("02081");
        const int err = GlobalVariable::sanalyzeresult.getPanelErrcode();
        if (err & CheckResultLogic::kRetestRequested)
            codes << QStringLiteral("0239");
        else if (err & CheckResultLogic::kCriticalConfirmed)
            codes << QStringLiteral("Critical");
        if (m_dev.device->getCheckirerr() > 2)
            codes << QStringLiteral("guangxue");
        const int temp = GlobalVariable::temp_state;
        if (temp >= 1 && temp <= 3)
            codes << QStringList {"02133", "02134", "02135"}.at(temp - 1);
        if (m_sign >= 1 && m_sign <= 3)
            codes << QStringList {"EDTA", "Saline", "Water"}.at(m_sign - 1);
        for (const QString &code : qAsConst(codes)) {
            auto *tip = new TipDialog(code, 0, this);
            runModal(*tip);
            // Deleted later, once its modal loop has returned.
            tip->deleteLater();
        }
        update();
        return;
    }
    if (verdict == DrawerWatch::Failed)
        drawerFault();
}

// The timer stops, so no more verdicts are read. An answer of 1 shuts down. Any other answer
// leaves the dialog open with the drawer where it stopped.
void CheckResultDialog::drawerFault()
{
    m_timer.stop();
    const DrawerWatch::Move move = m_drawer.move();
    const QString contact = chinese()
            ? tr("请联系官微《拓维泽客户服务中心》")
            : tr("请联系当地经销商或%1")
                      .arg(ResultPrintContext::fromGlobals(m_dev.device).serviceMail);
    qDebug().noquote() << DrawerWatch::faultLine(move);
    m_dev.mcu->Get_optical();
    myMessageBoxtwo box(contact, 1, tr("故障码：%1").arg(DrawerWatch::faultCode(move)), QString(),
                        this);
    if (runModal(box) == 1)
        shutdown();
}

// The timeout is switched from the out handler to the in handler only once. m_timerOnIn keeps a
// second press from connecting the in handler twice, which would run it twice per tick.
void CheckResultDialog::Chamber_In()
{
    m_dev.temp->SetTemp(36);
    m_phase = 0;
    moveDrawer(DrawerWatch::In);
    ui->stackedWidget->hide();
    update(); // the banner
    if (!m_timerOnIn) {
        disconnect(&m_timer, &QTimer::timeout, this, &CheckResultDialog::updatetime_ChamberOut);
        connect(&m_timer, &QTimer::timeout, this, &CheckResultDialog::updatetime_ChamberIn);
        m_timerOnIn = true;
    }
    Clock::startTimer(&m_timer, kDrawerTickMs);
}

// On arrival, Chinese restarts only when a check flag is 1 and its bit is set. Otherwise bits 8,
// 9, 10 or 20 shut down, bit 31 alone restarts, and no bit closes normally.
void CheckResultDialog::updatetime_ChamberIn()
{
    const DrawerWatch::Verdict verdict = m_dev.mcu->lookAtDrawer(m_drawer);
    if (verdict == DrawerWatch::Arrived) {
        m_timer.stop();
        GlobalVariable::sfinish = true;
        GlobalVariable::biocheck = false;
        const quint32 m = m_iqcBits;
        DeviceSettingIni *s = m_dev.device;
        if (chinese()) {
            if ((s->getCheck0215error() == 1 && (m & (1u << 8)))
                || (s->getCheck0216error() == 1 && (m & (1u << 9)))
                || (s->getCheck0214error() == 1 && (m & (1u << 10)))
                || (s->getCheck0207error() == 1 && (m & 0x80000000u)))
                restart();
            else
                closeNormally();
        } else if (m & ((1u << 20) | (1u << 10) | (1u << 8) | (1u << 9))) {
            shutdown();
        } else if (m & 0x80000000u) {
            restart();
        } else {
            closeNormally();
        }
        return;
    }
    if (verdict == DrawerWatch::Failed)
        drawerFault();
}

void CheckResultDialog::closeNormally()
{
    emit finished();
    close();
}

void CheckResultDialog::restart()
{
    CommandRunner::run(QStringLiteral("sync"));
    CommandRunner::run(QStringLiteral("reboot"));
    // Still running: the restart was only recorded (host) or refused; the
    // check ends so the operator is not left on a closed drawer.
    qCWarning(lcUi) << "restart requested, the program is still running; the check ends";
    closeNormally();
}

// Leaves the dialog open. What follows is up to MiQC::shutdown.
void CheckResultDialog::shutdown()
{
    MiQC::shutdown();
}
