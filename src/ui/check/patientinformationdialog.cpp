/*
 * Collects the patient before a check and writes the result into GlobalVariable::spatient. The
 * constructor builds the form, links the ID card reader and arms one code reader whose reads fill
 * the record number; in a retest InitDialog fills in the previous patient and locks the form.
 * next() checks the entries, converts the age to days, stores the patient and releases the reader;
 * for sex "other" it may first open the reference range editor for the items of the project.
 * cancel() asks, releases the reader, sets scancel and waits for the run to stop. Every modal
 * dialog goes through runModal(), which an installed runner can replace.
 */
#include "patientinformationdialog.h"

#include "checkcanceldialog.h"

#include "CmdComm/fpgaregisters.h"
#include "CmdComm/spidatathread.h"
#include "TestCfg/projectthread.h"
#include "choicedialogs.h"
#include "data/globalvariable.h"
#include "data/sqliteinterface.h"
#include "device/barcodectl.h"
#include "device/idcardctl.h"
#include "device/qrctrl.h"
#include "device/scanenginectl.h"
#include "input/inputcontext.h"
#include "input/tavrinim.h"
#include "logger.h"
#include "platform/clock.h"
#include "refrange/referencerangeinterface.h"
#include "selectofficedialog.h"
#include "selectpatienttypedialog.h"
#include "settings/devicesettingini.h"
#include "ui/settings/rangesetdialog.h"
#include "widgets/mymessagebox.h"
#include "widgets/tvxpushbutton.h"
#include "widgets/uistyle.h"

#include <QComboBox>
#include <QDebug>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

#include <memory>

namespace {

// When set by setModalRunner(), runModal() hands every modal dialog of this screen to this
// function instead of calling exec(); when empty, exec() runs.
std::function<int(QDialog &)> g_runner;

constexpr int kDaysPerYear = 365;
constexpr int kDaysPerMonth = 30;
// An identity number, when one is given, must have exactly this many characters.
constexpr int kIdentityLength = 18;
// Above this the age in days no longer fits the record.
constexpr int kMaxAgeDigits = 6;

QFont languageFont()
{
    return UiStyle::isChinese() ? UiStyle::font(16) : UiStyle::robotoFont(14);
}

// Labels sit at x 90, 190 px wide, on the row y given; red marks a required field.
QLabel *formLabel(QWidget *parent, const char *name, const QString &text, int y, bool red)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(90, y, 190, 42);
    l->setFont(languageFont());
    if (red)
        l->setStyleSheet(QStringLiteral("color: red;"));
    return l;
}

// Edits sit at x 290, beside their label on the same row.
QLineEdit *formEdit(QWidget *parent, const char *name, int y, const QFont &font)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setGeometry(290, y, 320, 42);
    e->setFont(font);
    e->setStyleSheet(QStringLiteral("border-radius: 6px;  border: 1px solid gray;"));
    return e;
}

TVXPushButton *formButton(QWidget *parent, const char *name, const QString &picture,
                          const QPoint &at, const QString &caption)
{
    return TVXPushButton::create(parent, name, picture, caption, languageFont(), at);
}

// Auxiliary lines of a panel project that are no reportable items.
bool auxiliaryLine(const QString &name)
{
    static const QStringList aux = {"CM",    "Na+(2)", "Cl-(2)", "Ca2+(2)", "Ca2+(3)", "TBIL1",
                                    "TBIL2", "DBIL1",  "DBIL2",  "ALB1",    "ALB2"};
    return aux.contains(name);
}

// The items the result screen derives from the measured ones, in its order.
QStringList derivedItems(const QStringList &measured)
{
    // Example: measured TP, ALB and TBIL give GLO and A/G, but no IBIL without DBIL; LDL-C is
    // added only when it was not measured itself.
    QStringList derived;
    if (measured.contains(QStringLiteral("TP")) && measured.contains(QStringLiteral("ALB")))
        derived << QStringLiteral("GLO") << QStringLiteral("A/G");
    if (measured.contains(QStringLiteral("TBIL")) && measured.contains(QStringLiteral("DBIL")))
        derived << QStringLiteral("IBIL");
    if (measured.contains(QStringLiteral("CHOL")) && measured.contains(QStringLiteral("HDL-C"))
        && measured.contains(QStringLiteral("TG")) && !measured.contains(QStringLiteral("LDL-C")))
        derived << QStringLiteral("LDL-C");
    return derived;
}

} // namespace

void PatientInformationDialog::setModalRunner(std::function<int(QDialog &)> runner)
{
    g_runner = std::move(runner);
}

int PatientInformationDialog::runModal(QDialog &dialog)
{
    // Without a runner the dialog's own exec() runs and its result is returned.
    return g_runner ? g_runner(dialog) : dialog.exec();
}

void PatientInformationDialog::message(const QString &text)
{
    myMessageBox box(text, 1, QString(), this);
    runModal(box);
}

PatientInformationDialog::PatientInformationDialog(ProjectThread &thread, ProjectInfo &project,
                                                   QWidget *parent)
    : BaseStyleDialog(parent)
    , m_thread(thread)
    , m_idCard(IDCardCtl::Instance())
    , m_project(project)
{
    // Only when the base has set none: its name carries the background.
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("PatientInformationDialog"));
    setWindowTitle(tr("Dialog"));
    const QFont font = languageFont();
    // Number fields use Roboto in every language, 16 pt in Chinese and 14 pt otherwise.
    const QFont numbers = UiStyle::robotoFont(UiStyle::isChinese() ? 16 : 14);
    const QString input = QStringLiteral(":/images/input");

    formLabel(this, "label_name", tr("姓    名："), 70, false);
    lineEdit_name = formEdit(this, "lineEdit_name", 70, font);
    formLabel(this, "label_age", tr("*年    龄："), 130, true);
    lineEdit_age = formEdit(this, "lineEdit_age", 130, numbers);
    // The age edit is narrowed to 200 px to leave room for the unit combo at x 500.
    lineEdit_age->resize(200, 42);
    comboBox = new QComboBox(this);
    comboBox->setObjectName(QStringLiteral("comboBox"));
    comboBox->setGeometry(500, 130, 110, 42);
    comboBox->setFont(font);
    // Index order is years, months, days; next() and InitDialog rely on indexes 0 and 1 for the
    // conversion.
    comboBox->addItems({tr("岁"), tr("月"), tr("天")});
    comboBox->setStyleSheet(QStringLiteral("QComboBox{border-radius: 5px;  border: 1px solid "
                                           "gray;}QComboBox::drop-down{width:30px;}"));
    formLabel(this, "label_sex", tr("*性    别："), 190, true);
    pushButton_sex = formButton(this, "pushButton_sex", input, {290, 190}, QString());
    formLabel(this, "label_id", tr("病 历 号："), 250, false);
    lineEdit_id = formEdit(this, "lineEdit_id", 250, numbers);
    formLabel(this, "label_office", tr("科    室："), 310, false);
    pushButton_office = formButton(this, "pushButton_office", input, {290, 310}, QString());
    formLabel(this, "label_patienttype", tr("病    区："), 370, false);
    pushButton_patienttype
            = formButton(this, "pushButton_patienttype", input, {290, 370}, QString());
    label_identity = formLabel(this, "label_identity", tr("身份证号："), 430, false);
    lineEdit_identity = formEdit(this, "lineEdit_identity", 430, font);
    label = new QLabel(tr("带 * 为必填选项"), this);
    label->setObjectName(QStringLiteral("label"));
    label->setGeometry(0, 20, 800, 40);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: red;"));
    const QString bubutton = QStringLiteral(":/images/bubutton");
    pushButton_Next = formButton(this, "pushButton_Next", bubutton, {573, 511}, tr("下一步"));
    pushButton_Cancel = formButton(this, "pushButton_Cancel", bubutton, {89, 511}, tr("取    消"));

    connect(pushButton_Next, &QPushButton::clicked, this, &PatientInformationDialog::next);
    connect(pushButton_Cancel, &QPushButton::clicked, this, &PatientInformationDialog::cancel);
    connect(pushButton_sex, &QPushButton::clicked, this, &PatientInformationDialog::setSex);
    connect(pushButton_office, &QPushButton::clicked, this, &PatientInformationDialog::setOffice);
    connect(pushButton_patienttype, &QPushButton::clicked, this,
            &PatientInformationDialog::setPatienttype);

    InitDialog();
    // Card reads fill in name, sex, age and identity through GetPatient().
    connect(m_idCard, &IDCardCtl::GetPatient, this, &PatientInformationDialog::GetPatient,
            Qt::UniqueConnection);
    // Reads are record numbers from the reader's first poll on: a code read
    // before the flag was set would be judged as a panel code and lost.
    GlobalVariable::isIDwidget = true;
    armReader();
}

PatientInformationDialog::~PatientInformationDialog()
{
    // releaseReader() uses the scannertype that armReader() set to know which reader to free.
    releaseReader();
    // Left by Back or closed with its run: later reads are panel codes again.
    GlobalVariable::isIDwidget = false;
    // Switches off a record-number beep whose timer has not yet fired.
    if (m_buzzerOn)
        setvolume();
}

void PatientInformationDialog::InitDialog()
{
    setFocus();
    setFocusProxy(lineEdit_name);

    // One input method serves both text edits; setCommitString and sendsystext route by which edit
    // has focus.
    auto *im = new TavrinIM(true);
    InputContext::setInputContext(lineEdit_name, im);
    InputContext::setInputContext(lineEdit_identity, im);
    connect(im, &TavrinIM::setCommitString, this, &PatientInformationDialog::setCommitString);
    connect(im, &TavrinIM::gettextIm, this, &PatientInformationDialog::sendsystext);
    connect(this, &PatientInformationDialog::linetext, im, &TavrinIM::Imlinetext);

    // Outside Chinese the identity row is hidden; it stays empty, which next() accepts.
    if (!UiStyle::isChinese()) {
        label_identity->hide();
        lineEdit_identity->hide();
    }
    // An unrecognised sex leaves both the button and m_sex unchanged.
    setsex(GlobalVariable::spatient.Sex());

    if (GlobalVariable::g_mapCriticalItems.isEmpty())
        return;
    // A retest: the patient of the first check, unchangeable, not cancellable.
    const PatientInfo &previous = GlobalVariable::spatient;
    // The age is stored in days, and -1 leaves the field empty. Years are tried first, then
    // months: 730 shows 2 years, 360 shows 12 months, 45 shows 45 days.
    const int days = previous.Age();
    if (days != -1) {
        if (days % kDaysPerYear == 0) {
            lineEdit_age->setText(QString::number(days / kDaysPerYear));
            comboBox->setCurrentIndex(0);
        } else if (days % kDaysPerMonth == 0) {
            lineEdit_age->setText(QString::number(days / kDaysPerMonth));
            comboBox->setCurrentIndex(1);
        } else {
            lineEdit_age->setText(QString::number(days));
            comboBox->setCurrentIndex(2);
        }
    }
    lineEdit_name->setText(previous.Name());
    lineEdit_id->setText(previous.ID());
    pushButton_office->setText(previous.Offices());
    pushButton_patienttype->setText(previous.Patienttype());
    lineEdit_identity->setText(previous.Identity());
    // In a retest every entry is locked and Cancel hidden, so only Next leaves with the previous
    // patient.
    for (QWidget *w : std::initializer_list<QWidget *> {
                 lineEdit_age, comboBox, lineEdit_name, pushButton_sex, lineEdit_id,
                 pushButton_office, pushButton_patienttype, lineEdit_identity})
        w->setEnabled(false);
    pushButton_Cancel->hide();
    setFocusProxy(pushButton_Next);
}

void PatientInformationDialog::armReader()
{
    // Preference order: the handheld reader if its port opens, else the scan engine when no camera
    // is registered, else the first camera; scannertype records 1, 3 or 2 for releaseReader().
    if (BarCodeCtl::Instance()->CommCanOpend()) {
        connect(BarCodeCtl::Instance(), &BarCodeCtl::getcode_ID, this,
                &PatientInformationDialog::settext, Qt::UniqueConnection);
        GlobalVariable::scannertype = 1;
        return;
    }
    if (QRCtrl::GQRCtrlMap.isEmpty()) {
        ScanEngineCtl *engine = ScanEngineCtl::Instance();
        // When the engine's port cannot open either, no reader is armed and the record number is
        // typed by hand.
        if (engine->CommCanOpend()) {
            connect(engine, &ScanEngineCtl::getcode_ID, this,
                    &PatientInformationDialog::settext_qrctrl, Qt::UniqueConnection);
            connect(engine, &ScanEngineCtl::getwrongcode_ID, this,
                    &PatientInformationDialog::engine_continue_scan, Qt::UniqueConnection);
            // The thread starts before the first trigger, as on the panel screens.
            engine->StartThread();
            engine->SetScan();
            GlobalVariable::scannertype = 3;
        }
        return;
    }
    m_camera = QRCtrl::GQRCtrlMap.first();
    connect(m_camera, &QRCtrl::getcode_QRCtrl_ID, this, &PatientInformationDialog::settext_qrctrl,
            Qt::UniqueConnection);
    connect(m_camera, &QRCtrl::getwrongcode_ID, this, &PatientInformationDialog::continue_scan,
            Qt::UniqueConnection);
    // The camera loop starts before it is triggered.
    m_camera->Start();
    m_camera->QRCtrlSetCamara();
    GlobalVariable::scannertype = 2;
}

void PatientInformationDialog::releaseReader()
{
    switch (GlobalVariable::scannertype) {
    case 1:
        BarCodeCtl::Instance()->CloseComm();
        break;
    case 2:
        // The camera is stopped only while it is still registered; one unplugged in the meantime
        // is left alone.
        if (m_camera && QRCtrl::GQRCtrlMap.values().contains(m_camera))
            m_camera->Stop();
        break;
    case 3:
        ScanEngineCtl::Instance()->StopThread();
        break;
    default:
        break;
    }
}

void PatientInformationDialog::setSex()
{
    auto *picker = new SelectSexDialog(1, this); // deletes itself on close
    connect(picker, &SelectSexDialog::sendsex, this, &PatientInformationDialog::setsex);
    runModal(*picker);
}

void PatientInformationDialog::setsex(QString sex)
{
    if (sex == QLatin1String("male"))
        pushButton_sex->setText(tr("男性"));
    else if (sex == QLatin1String("female"))
        pushButton_sex->setText(tr("女性"));
    else if (sex == QLatin1String("other"))
        pushButton_sex->setText(tr("其他"));
    else
        return;
    m_sex = sex;
}

void PatientInformationDialog::setOffice()
{
    // The shared pointer deletes the picker when setOffice() returns, after its modal run.
    auto picker = std::make_shared<SelectOfficeDialog>(this);
    connect(picker.get(), &SelectOfficeDialog::sendoffice, this,
            &PatientInformationDialog::setoffice);
    runModal(*picker);
}

void PatientInformationDialog::setoffice(QString office)
{
    pushButton_office->setText(office);
}

void PatientInformationDialog::setPatienttype()
{
    auto picker = std::make_shared<SelectPatientTypeDialog>(this);
    connect(picker.get(), &SelectPatientTypeDialog::sendpatienttype, this,
            &PatientInformationDialog::setpatienttype);
    runModal(*picker);
}

void PatientInformationDialog::setpatienttype(QString patienttype)
{
    pushButton_patienttype->setText(patienttype);
}

void PatientInformationDialog::settext(QString id)
{
    // Handheld reads fill the record number without a beep.
    lineEdit_id->setText(id);
}

void PatientInformationDialog::settext_qrctrl(QString id)
{
    // Engine and camera reads beep for 300 ms when volume setting 1 is on, and setvolume()
    // switches the beep off.
    if (DeviceSettingIni::Instance()->getVolume().volume == 1) {
        SPIdataThread::Instance()->writeRegister(Fpga::kBuzzerReg, 1);
        m_buzzerOn = true;
        Clock::singleShot(300, this, [this] { setvolume(); });
    }
    lineEdit_id->setText(id);
}

void PatientInformationDialog::setvolume()
{
    SPIdataThread::Instance()->writeRegister(Fpga::kBuzzerReg, 0);
    m_buzzerOn = false;
}

void PatientInformationDialog::continue_scan()
{
    // After a wrong code the camera is triggered again; the record number already entered stays.
    if (m_camera)
        m_camera->QRCtrlSetCamara();
}

void PatientInformationDialog::engine_continue_scan()
{
    // After a wrong code the engine is triggered again, so the operator can scan once more.
    ScanEngineCtl::Instance()->SetScan();
}

void PatientInformationDialog::setCommitString(QString text)
{
    // The identity edit is checked first; with neither edit focused the text is dropped.
    if (lineEdit_identity->hasFocus())
        lineEdit_identity->setText(text);
    else if (lineEdit_name->hasFocus())
        lineEdit_name->setText(text);
}

void PatientInformationDialog::sendsystext()
{
    if (lineEdit_identity->hasFocus())
        emit linetext(lineEdit_identity->text());
    else if (lineEdit_name->hasFocus())
        emit linetext(lineEdit_name->text());
}

void PatientInformationDialog::GetPatient(QByteArray data)
{
    const IDCardCtl::CardRecord card = IDCardCtl::parseRecord(data);
    lineEdit_name->setText(card.name);
    // Sex code 1 is male and 2 female; any other value leaves the chosen sex as it is.
    if (card.sex == 1)
        setsex(QStringLiteral("male"));
    else if (card.sex == 2)
        setsex(QStringLiteral("female"));
    // Whole years from the whole birth date; an unreadable date leaves the age to the operator.
    const int years = IDCardCtl::ageYears(card.birthDate, Clock::currentDateTime().date());
    // A negative result means an unreadable birth date, and the age field is left as it was.
    if (years >= 0) {
        lineEdit_age->setText(QString::number(years));
        comboBox->setCurrentIndex(0);
    }
    lineEdit_identity->setText(card.idNumber);
}

QString PatientInformationDialog::ageGroup(int ageDays)
{
    // The threshold is in days: 5109 gives "children", 5110 (14 × 365) gives "adult".
    return ageDays > 5109 ? QStringLiteral("adult") : QStringLiteral("children");
}

QStringList PatientInformationDialog::otherRangeItems(const ProjectInfo &project,
                                                      const QString &group, bool *needsRanges,
                                                      bool *tableFound)
{
    // The "other" range table of the group is looked up; without one, *tableFound is false and the
    // list comes back empty.
    QMap<QString, QVariant> table;
    *needsRanges = false;
    *tableFound = ReferenceRangeInterface::Instance()->getReferenceRange(QStringLiteral("other"),
                                                                         group, table);
    QStringList items;
    if (!*tableFound)
        return items;
    QStringList measured;
    for (const TestInfo &test : project.tests)
        if (!auxiliaryLine(test.Name()))
            measured << test.Name();
    // Measured lines that are not auxiliary, followed by the derived items, are kept only when the
    // table lists them, in that order.
    for (const QString &name : measured + derivedItems(measured)) {
        if (!table.contains(name))
            continue;
        items << name;
        const QList<QVariant> limits = table.value(name).toList();
        // A missing limit reads as 0, so a short list counts as unset, like two zero limits, and
        // sets *needsRanges.
        if (limits.value(1).toDouble() == 0 && limits.value(2).toDouble() == 0)
            *needsRanges = true;
    }
    return items;
}

void PatientInformationDialog::next()
{
    // Everything is checked before the record and the readers are touched.
    const QString ageText = lineEdit_age->text();
    if (ageText.isEmpty()) {
        message(tr("请输入病人年龄"));
        return;
    }
    // Validation runs before spatient or the readers are touched, so a refused entry changes
    // nothing.
    static const QRegularExpression wholeNumber(QStringLiteral("^[0-9]+$"));
    // At most six digits keeps the day count in int range: 999999 years × 365 is 364999635.
    if (!wholeNumber.match(ageText).hasMatch() || ageText.size() > kMaxAgeDigits) {
        message(tr("请输入正确的年龄"));
        return;
    }
    const QString identity = lineEdit_identity->text();
    // An empty identity passes; a given one must have exactly 18 characters, with a separate
    // message for too long and too short.
    if (!identity.isEmpty() && identity.size() > kIdentityLength) {
        message(tr("超过18位！"));
        return;
    }
    if (!identity.isEmpty() && identity.size() < kIdentityLength) {
        message(tr("未达到18位！"));
        return;
    }

    PatientInfo &patient = GlobalVariable::spatient;
    // Example: 3 with the unit in months gives 90 days; the days unit keeps the number as entered.
    int days = ageText.toInt();
    if (comboBox->currentIndex() == 0)
        days *= kDaysPerYear;
    else if (comboBox->currentIndex() == 1)
        days *= kDaysPerMonth;
    patient.setAge(days);
    patient.setName(lineEdit_name->text());
    const QString id = lineEdit_id->text();
    // An empty record number is replaced by one the database makes from the current time.
    patient.setID(id.isEmpty() ? SqliteInterface::Instance()->getPatientID(Clock::currentDateTime())
                               : id);
    patient.setOffices(pushButton_office->text());
    patient.setPatientType(pushButton_patienttype->text());
    // The reader is released and the flag cleared before the dialog ends, so later reads are panel
    // codes again.
    releaseReader();
    GlobalVariable::isIDwidget = false;
    // With no identity entered, any identity already in spatient stays.
    if (!identity.isEmpty())
        patient.setIdentity(identity);
    patient.setSex(m_sex);
    // For any sex but "other" no range check is needed and the screen accepts.
    if (m_sex != QLatin1String("other")) {
        accept();
        return;
    }

    // Sex "other": its reference ranges must exist before the results are judged.
    const QString group = ageGroup(patient.Age());
    bool needsRanges = false;
    bool found = false;
    const QStringList items = otherRangeItems(m_project, group, &needsRanges, &found);
    // With no table, or with all listed limits set, the results can be judged at once.
    if (!found || !needsRanges) {
        accept();
        return;
    }
    emit rangesNeeded(group, items);
    // The editor ends only by saving the patient's table; until then the
    // patient screen stays.
    RangeSetDialog editor(QStringLiteral("other"), group, items, this);
    // The editor's finsh signal accepts this screen; closing the editor without it leaves the
    // patient screen open.
    connect(&editor, &RangeSetDialog::finsh, this, &QDialog::accept);
    runModal(editor);
}

void PatientInformationDialog::cancel()
{
    myMessageBox ask(tr("确定取消检测?确定后盘片将作废!"), 2, QString(), this);
    // Only the confirmed answer goes on; otherwise the check continues with the form as it is.
    if (runModal(ask) != QDialog::Accepted)
        return;
    releaseReader();
    // scancel is set before the wait dialog runs, so the run it waits on can already see the
    // cancel.
    GlobalVariable::scancel = true;
    // Stops the run and waits for its end.
    CheckCancelDialog wait(m_thread, this);
    runModal(wait);
}
