/*
 * Lists the patient orders held in GlobalVariable::patientvec ten to a page, each row with a tick
 * box for removal. Clicking a row picks that order into spatientget and runs NewCheck, which goes
 * through the CheckStart gate steps in order and stops at the first refusal or cancel: firmware,
 * calibration request, paper, state reset, sample type, reader and scan, loading help, check time
 * and folder, drawer, panel spin, patient fill, then the check screen. Two file-local hooks let a
 * caller replace the modal loop and the calibration request. The dialog owns a motor speed
 * recorder that starts with the disc and is stopped when the check screen's thread ends or the
 * dialog goes.
 */
#include "hl7checkdialog.h"

#include "checkdialog.h"
#include "checkstart.h"

#include "MiQC/miqc.h"
#include "data/calibrateinfo.h"
#include "data/projectinfo.h"
#include "data/vorikacode.h"
#include "device/barcodectl.h"
#include "device/mcuctl.h"
#include "device/motorctl.h"
#include "device/motorspeedrecord.h"
#include "device/printerctl.h"
#include "device/qrctrl.h"
#include "device/scanenginectl.h"
#include "device/tempctl.h"
#include "logger.h"
#include "outputchipdialog.h"
#include "panelscandialogs.h"
#include "paneltypehelpdialog.h"
#include "platform/clock.h"
#include "selectswatchtypedialog.h"
#include "settings/devicesettingini.h"
#include "widgets/mymessagebox.h"
#include "widgets/tvxpushbutton.h"
#include "widgets/uistyle.h"

#include <QCheckBox>
#include <QDebug>
#include <QHeaderView>
#include <QPointer>
#include <QStackedWidget>
#include <QTableWidget>

namespace {

// Row and page together give an order's index: row 3 on page 2 is order 23.
constexpr int kRowsPerPage = 10;

// Empty unless set through setModalRunner; runModal falls back to exec().
std::function<int(QDialog &)> g_runner;
std::function<void()> g_calibrationRequest;

QFont captionFont()
{
    return UiStyle::isChinese() ? UiStyle::font(16) : UiStyle::robotoFont(14);
}

TVXPushButton *pictureButton(QWidget *parent, const char *name, const QString &picture,
                             const QPoint &at, const QString &caption)
{
    return TVXPushButton::create(parent, name, picture, caption, captionFont(), at);
}

QString sexText(const QString &code)
{
    if (code == QLatin1String("M"))
        return HL7CheckDialog::tr("男性");
    if (code == QLatin1String("F"))
        return HL7CheckDialog::tr("女性");
    if (code == QLatin1String("O"))
        return HL7CheckDialog::tr("其他");
    // An unknown code shows a single space rather than an empty cell.
    return QStringLiteral(" ");
}

QString sexWord(const QString &code)
{
    if (code == QLatin1String("M"))
        return QStringLiteral("male");
    if (code == QLatin1String("F"))
        return QStringLiteral("female");
    if (code == QLatin1String("O"))
        return QStringLiteral("other");
    // Unlike sexText, an unknown code yields an empty word, which NewCheck stores as the patient's
    // sex.
    return QString();
}

QTableWidgetItem *centred(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

} // namespace

void HL7CheckDialog::setModalRunner(std::function<int(QDialog &)> runner)
{
    g_runner = std::move(runner);
}

void HL7CheckDialog::setCalibrationRequest(std::function<void()> request)
{
    g_calibrationRequest = std::move(request);
}

int HL7CheckDialog::runModal(QDialog &dialog)
{
    return g_runner ? g_runner(dialog) : dialog.exec();
}

HL7CheckDialog::HL7CheckDialog(QWidget *parent)
    : BaseStyleDialog(parent)
{
    setObjectName(QStringLiteral("HL7CheckDialog"));
    setWindowTitle(tr("Dialog"));
    const QString bubutton = QStringLiteral(":/images/bubutton");
    // The up picture drives pageUp and the down picture pageDown; the names left and right are
    // kept as they are.
    pushButton_left = pictureButton(this, "pushButton_left", QStringLiteral(":/images/upbutton"),
                                    {738, 360}, QString());
    pushButton_right = pictureButton(this, "pushButton_right",
                                     QStringLiteral(":/images/downbutton"), {738, 190}, QString());
    pushButton_back = pictureButton(this, "pushButton_back", bubutton, {89, 511}, tr("返    回"));
    pushButton_remove
            = pictureButton(this, "pushButton_remove", bubutton, {573, 511}, tr("删    除"));
    stackedWidget = new QStackedWidget(this);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    stackedWidget->setGeometry(2, 130, 723, 350);
    connect(pushButton_back, &QPushButton::clicked, this, &QDialog::close);
    connect(pushButton_left, &QPushButton::clicked, this, &HL7CheckDialog::pageUp);
    connect(pushButton_right, &QPushButton::clicked, this, &HL7CheckDialog::pageDown);
    connect(pushButton_remove, &QPushButton::clicked, this, &HL7CheckDialog::Remove);
    stackedWidget->setCurrentIndex(-1);
    displayRDPatient();
    const MiQC::Devices dev = MiQC::devices();
    // Created after the first listing and deleted only in the destructor, so one recorder serves
    // every check started from this dialog.
    m_speedRecord = new MotorSpeedRecord(dev.motor, dev.temp);
}

HL7CheckDialog::~HL7CheckDialog()
{
    Stopspeedrecord();
    delete m_speedRecord;
}

void HL7CheckDialog::displayRDPatient()
{
    // deleteLater defers freeing, because this can run from the finished signal of a check started
    // from a page's own cellClicked handler.
    while (stackedWidget->count() > 0) {
        QWidget *page = stackedWidget->widget(0);
        stackedWidget->removeWidget(page);
        page->deleteLater();
    }
    m_rowBoxes.clear();
    m_table = nullptr;
    // One consistent copy: the links append from their own threads.
    m_shown = GlobalVariable::patientvec.toVector();
    const QFont cellFont = UiStyle::robotoFont(9);
    QFont headerFont(UiStyle::fontFamily(), 9);
    int row = 0;
    // A new page and table start at every tenth order; each table has ten rows, so the last page
    // may have empty rows that displayPatient ignores.
    for (int i = 0; i < m_shown.size(); ++i) {
        if (i % kRowsPerPage == 0) {
            auto *page = new QWidget;
            page->setObjectName(QStringLiteral("page"));
            m_table = new QTableWidget(page);
            // The page is 723 wide: a 725 table would stick out of it.
            m_table->setGeometry(0, 0, stackedWidget->width(), 350);
            m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
            m_table->setSelectionMode(QAbstractItemView::SingleSelection);
            m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
            m_table->verticalHeader()->setVisible(false);
            m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
            m_table->setColumnCount(7);
            m_table->setRowCount(kRowsPerPage);
            const int widths[] = {125, 120, 120, 120, 120, 130, 60};
            for (int c = 0; c < 7; ++c)
                m_table->setColumnWidth(c, widths[c]);
            m_table->setHorizontalHeaderLabels({tr("病历号"), tr("姓名"), tr("性别"),
                                                tr("出生日期"), tr("科室"), tr("病区"),
                                                QStringLiteral("  ")});
            m_table->horizontalHeader()->setFont(headerFont);
            m_table->setFont(cellFont);
            connect(m_table, &QTableWidget::cellClicked, this, &HL7CheckDialog::displayPatient);
            stackedWidget->addWidget(page);
            stackedWidget->setCurrentWidget(page);
            row = 0;
        }
        const PatientGet &order = m_shown.at(i);
        m_table->setItem(row, 0, centred(order.id));
        m_table->setItem(row, 1, centred(order.name));
        m_table->setItem(row, 2, centred(sexText(order.sex)));
        m_table->setItem(row, 3, centred(order.birthday));
        m_table->setItem(row, 4, centred(order.department));
        m_table->setItem(row, 5, centred(order.ward));
        auto *box = new QCheckBox;
        box->setChecked(false);
        box->setFocusPolicy(Qt::NoFocus);
        box->setStyleSheet(QStringLiteral(
                "QCheckBox::indicator{width:50px;height:50px;} "
                "QCheckBox::indicator:checked{image: url(:images/checkbox_checked.png)} "
                "QCheckBox::indicator:unchecked{image: url(:images/checkbox_unchecked.png)}"));
        m_table->setCellWidget(row, 6, box);
        // Keyed by the index into m_shown, which is what Remove uses to find the order again.
        m_rowBoxes.insert(i, box);
        ++row;
    }
    // With no orders there are no pages and the index stays -1, so both page buttons do nothing.
    stackedWidget->setCurrentIndex(0);
}

void HL7CheckDialog::pageUp()
{
    if (stackedWidget->currentIndex() < 1)
        return;
    stackedWidget->setCurrentIndex(stackedWidget->currentIndex() - 1);
}

void HL7CheckDialog::pageDown()
{
    if (stackedWidget->currentIndex() >= stackedWidget->count() - 1)
        return;
    stackedWidget->setCurrentIndex(stackedWidget->currentIndex() + 1);
}

void HL7CheckDialog::displayPatient(int row, int column)
{
    Q_UNUSED(column)
    const int index = row + kRowsPerPage * stackedWidget->currentIndex();
    // Clicks on the empty rows of a partial last page give an index past the end and are ignored.
    if (index < 0 || index >= m_shown.size())
        return;
    GlobalVariable::spatientget = m_shown.at(index);
    NewCheck();
}

void HL7CheckDialog::Remove()
{
    // Only the ticked orders go, found by their content: orders that arrived
    // since the last rebuild have no row and stay.
    for (auto it = m_rowBoxes.cbegin(); it != m_rowBoxes.cend(); ++it) {
        if (it.value()->isChecked())
            GlobalVariable::patientvec.removeOne(m_shown.at(it.key()));
    }
    displayRDPatient();
}

bool HL7CheckDialog::ChkCameraExist()
{
    return CheckStart::readersUsable();
}

void HL7CheckDialog::InsertLinkedList(QDialog *dialog)
{
    LinkedList::append(m_head, dialog);
}

bool HL7CheckDialog::CheckPanel()
{
    return CheckStart::checkPanel(m_speedRecord, m_runFolder);
}

void HL7CheckDialog::Startspeedrecord()
{
    if (m_speedRecord && !m_speedRecord->isRunning())
        m_speedRecord->Start(m_runFolder);
}

void HL7CheckDialog::Stopspeedrecord()
{
    CheckStart::stopRecorder(m_speedRecord);
}

int HL7CheckDialog::ageInDays(const QString &birthDate, const QDate &today)
{
    const QString text = birthDate.trimmed();
    QDate born;
    for (const char *format : {"yyyyMMdd", "yyyy-MM-dd", "yyyy/MM/dd"}) {
        const QString f = QLatin1String(format);
        // Each format is tried on just as many leading characters as it has, so a timestamp with a
        // time part still parses by its first 8 characters. An unreadable or future date gives -1.
        born = QDate::fromString(text.left(f.size()), f);
        if (born.isValid())
            break;
    }
    if (!born.isValid() || born > today)
        return -1;
    return int(born.daysTo(today));
}

bool HL7CheckDialog::readerFault(bool fatal)
{
    const int answer = CheckStart::readerFault(this, [this](QDialog &d) { return runModal(d); });
    // Returns true when the check should stop: always when fatal, otherwise only when the operator
    // accepts the box.
    return fatal || answer == QDialog::Accepted;
}

void HL7CheckDialog::NewCheck()
{
    const MiQC::Devices dev = MiQC::devices();

    const CheckStart::Runner run = [this](QDialog &d) { return runModal(d); };
    // 1. The 747 board's firmware must be 148 or later.
    if (!CheckStart::firmwareAccepted(this, run))
        return;

    // 2. A fresh chain; new calibration data.
    LinkedList::release(m_head);
    m_head = nullptr;
    if (g_calibrationRequest)
        g_calibrationRequest();
    else
        CalibrateInfo::Instance()->requestCalibrateData();

    // 3. Paper out is said before the check, which still starts.
    CheckStart::paperCheck(this, run);

    // 4. The check's state from scratch; the picked order stays.
    ProjectInfo project;
    QVector<CorrectInfo> corrections;
    const PatientGet order = GlobalVariable::spatientget;
    CheckStart::resetState(false);
    // resetState(false) clears spatientget, so the picked order is copied out first and put back
    // after.
    GlobalVariable::spatientget = order;

    // 5. The sample type of the order when it names one, else asked.
    const QString type = order.dsp26;
    // Each name is matched in Chinese or English: whole blood stores 2, serum 0, plasma 1. Any
    // other text falls through to the settings.
    if (type == QStringLiteral("全血") || type == QLatin1String("whole blood")) {
        GlobalVariable::ssampletype = 2;
        GlobalVariable::spatient.setSwatchType(type);
    } else if (type == QStringLiteral("血清") || type == QLatin1String("serum")) {
        GlobalVariable::ssampletype = 0;
        GlobalVariable::spatient.setSwatchType(type);
    } else if (type == QStringLiteral("血浆") || type == QLatin1String("plasma")) {
        GlobalVariable::ssampletype = 1;
        GlobalVariable::spatient.setSwatchType(type);
    } else {
        SampleTypeSelect offer = DeviceSettingIni::Instance()->getSampleTypeSelect();
        // When only whole blood is offered, it is taken without asking; otherwise the type dialog
        // decides, and cancelling it ends the check.
        if (offer.WholeBlood == 1 && offer.Serum == 0 && offer.Plasma == 0) {
            GlobalVariable::spatient.setSwatchType(tr("全血"));
            GlobalVariable::ssampletype = 2;
        } else {
            if (CheckStart::runOnce(new SelectSwatchTypeDialog(offer, this), run)
                != QDialog::Accepted)
                return;
        }
    }

    // 6. and 7. A reader and its scan dialog.
    if (!ChkCameraExist() && readerFault(false))
        return;
    int first = 0;
    int lot = 0;
    QPointer<PanelScanDialog> scan = CheckStart::scanDialog(first, lot, project, corrections, this);
    if (!scan) {
        readerFault(true);
        return;
    }
    const int scanned = runModal(*scan);
    // The QPointer is null when the scan screen freed itself on close, so this delete is then a
    // no-op.
    delete scan.data(); // deletes itself on close; gone already then
    if (scanned != QDialog::Accepted)
        return;

    // 8. Loading help.
    CheckStart::loadingHelp(this, run);

    // 9. Check time and raw-data folder.
    const QDateTime now = Clock::currentDateTime();
    GlobalVariable::sanalyzeresult.setDateTime(now);
    // Must follow setDateTime: dataFolder reads the time from the shared result.
    m_runFolder = CheckStart::dataFolder(project);

    // 10. The drawer.
    dev.mcu->Chamber_Out();
    // exec() frees the drawer screen.
    if (CheckStart::runOnce(new OutputChipDialog(GlobalVariable::PatientSample, this), run)
        != QDialog::Accepted)
        return;

    // 11. The panel must be seen spinning.
    dev.temp->Fan_start();
    if (!CheckPanel()) {
        // checkPanel started the recorder before looking, so it is stopped here when no panel is
        // seen.
        Stopspeedrecord();
        return;
    }

    // 12. The patient of the order.
    GlobalVariable::biocheck = true;
    PatientInfo &patient = GlobalVariable::spatient;
    patient.setID(order.id);
    patient.setName(order.name);
    if (!order.birthday.isEmpty())
        patient.setAge(ageInDays(order.birthday, now.date()));
    patient.setSex(sexWord(order.sex));
    patient.setPatientType(order.ward);
    patient.setOffices(order.department);

    // 13. and 14.
    runCheckScreen(lot, corrections, project);
}

void HL7CheckDialog::runCheckScreen(int lot, QVector<CorrectInfo> &corrections,
                                    ProjectInfo &project)
{
    // Listeners get the lot and scan results before the check screen is built.
    emit checkReady(lot, corrections, project);
    QSharedPointer<CheckDialog> check(new CheckDialog(lot, corrections, project,
                                                      GlobalVariable::PatientSample, this,
                                                      CheckStart::runDevices()));
    // A finished check rebuilds the list, and the end of the check screen's thread stops the
    // recorder.
    connect(check.data(), &CheckDialog::finished, this, &HL7CheckDialog::displayRDPatient);
    connect(check.data(), &CheckDialog::trdfinished, this, &HL7CheckDialog::Stopspeedrecord);
    InsertLinkedList(check.data());
    // The chain holds only this check screen, since NewCheck released it earlier; each dialog in
    // it runs through runModal, and the chain is emptied right after.
    LinkedList::walk(m_head, [this](QDialog &d) { return runModal(d); });
    LinkedList::release(m_head);
    m_head = nullptr;
}

void HL7CheckDialog::connectOrders(QObject *link)
{
    // Every link announces a new order with getpatient().
    if (link->metaObject()->indexOfSignal("getpatient()") < 0)
        return;
    // Queued, because the links emit from their own threads and the list must be rebuilt on this
    // dialog's thread.
    connect(link, SIGNAL(getpatient()), this, SLOT(displayRDPatient()), Qt::QueuedConnection);
}
