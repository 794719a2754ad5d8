/*
 * Drives one project run on ProjectThread and shows it on three stacked pages: progress, the
 * chosen test, and the results. The constructor resets the global check state, creates the thread,
 * builds the form and one label per test, connects the thread's absbchked signal and a timer
 * started through Clock::startTimer with kTickMs, then starts the fan and the run. Each tick of
 * updateTime reads the thread's step, state and isFinished, and at the end fills the report and
 * switches to it. Choosing a test redraws its plot and absorbance list from the thread's result
 * map. Cancel only sets a flag, which the next tick turns into Stop; the destructor stops the
 * thread and waits for it before anything it points to goes.
 */
#include "anadialog.h"

#include "anadialog_p.h"

#include "TestCfg/projectthread.h"
#include "data/globalvariable.h"
#include "data/vorikacode.h"
#include "device/tempctl.h"
#include "platform/clock.h"
#include "settings/devicesettingini.h"
#include "ui/check/checkstart.h"
#include "ui/result/resultunits.h"
#include "widgets/mymessagebox.h"
#include "widgets/waveimage.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>

// Green marks the chosen test label and label_testinfo; every other test label keeps
// unselButtonStyle.
const QString AnaDialog::selButtonStyle = QStringLiteral("background-color: rgb(2,222,22);");
const QString AnaDialog::unselButtonStyle
        = QStringLiteral("background-color: rgb(155, 177, 199);border:4px groove gray;");

namespace {

// Absorbances above this show as "ERR" in the list. The limit itself is still shown: 4.0 reads
// "4.0000", 4.2 reads "ERR".
constexpr double kAbsorbanceLimit = 4.0;
constexpr int kTickMs = 1000;
// Set through SetTemp once the run is finished, after the fan is stopped.
constexpr int kCoolDownCelsius = 36;

// A null name leaves the object name unset, which the constructor uses for the per-test labels.
QLabel *label(QWidget *parent, const char *name, const QString &text, const QRect &at)
{
    auto *l = new QLabel(text, parent);
    if (name)
        l->setObjectName(QLatin1String(name));
    l->setGeometry(at);
    return l;
}

QPushButton *button(QWidget *parent, const char *name, const QString &text, const QRect &at)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(at);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// Spaces up to width, an arrow counting as two characters.
QString padded(const QString &line, int width, bool arrow)
{
    // leftJustified never truncates here, so a line already longer than the width comes back
    // unchanged; with an arrow, width 19 pads to 18 characters.
    return line.leftJustified(arrow ? width - 1 : width, QLatin1Char(' '));
}

} // namespace

AnaDialog::AnaDialog(ProjectInfo &project, PatientInfo &patient, ANATYPE type, QWidget *parent,
                     const RunDevices &devices)
    : QDialog(parent)
    , ui(new AnaDialogForm)
    , m_project(project)
    , m_patient(patient)
    , m_devices(devices.resolved())
    , m_type(type)
    , m_timer(new QTimer(this))
{
    // The run's raw data go where a check's go, under this run's time.
    GlobalVariable::scalibratesample = 0;
    GlobalVariable::sanalyzeresult.setDateTime(Clock::currentDateTime());
    // The thread keeps a pointer to this dialog's own copy of the project, which is why the
    // destructor ends the thread before the members go.
    m_run = std::make_unique<ProjectThread>(&m_project, m_devices,
                                            CheckStart::dataFolder(m_project));

    m_timer->setObjectName(QStringLiteral("timer_tick"));
    buildForm();
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    move(0, 0);
    // The page index equals the ANATYPE value only because buildForm adds the pages in the order
    // progress, project, report, so buildForm must run first.
    ui->stackedWidget->setCurrentIndex(int(type));
    if (type == Progress) {
        ui->pushButton_left->hide();
        ui->pushButton_right->hide();
    }

    ui->label_prjname->setText(m_project.name);
    ui->label_prj->setText(tr("检测项目:") + m_project.name);
    // The bar counts m_runSeconds, which updateTime raises only in the mixing and testing states,
    // against the thread's intended time.
    ui->progressBar->setRange(0, m_run->GetIntendTime());
    ui->progressBar->setValue(0);
    ui->label_testinfo->setStyleSheet(selButtonStyle);
    ui->label_id->setText(QStringLiteral("ID:") + m_patient.ID());
    ui->label_sex->setText(tr("畜别:") + m_patient.Sex());

    m_plot = new WaveImage(0, 0, ui->frame_image->width(), ui->frame_image->height(), true,
                           ui->frame_image, 50, 0, false);

    // The strip is shared evenly: 770 pixels over 3 tests gives 256 each, and the last 2 pixels
    // belong to no label. With no tests there is no division, and m_labels stays empty.
    const int n = m_project.tests.size();
    if (n > 0) {
        const int w = ui->frame_tests->width() / n;
        QFont font(QStringLiteral("方正兰亭,Roboto"), 12);
        for (int i = 0; i < n; ++i) {
            QLabel *l = label(ui->frame_tests, nullptr, m_project.tests.at(i).Name(),
                              QRect(i * w, 0, w, ui->frame_tests->height()));
            l->setStyleSheet(unselButtonStyle);
            l->setFont(font);
            l->setAlignment(Qt::AlignCenter);
            m_labels << l;
        }
    }
    // With no tests selTest returns at once, so no label is highlighted and no plot is drawn.
    selTest(0);

    // Queued, so updatedisplay runs in this dialog's event loop whichever thread emits the signal.
    connect(m_run.get(), &ProjectThread::absbchked, this, &AnaDialog::updatedisplay,
            Qt::QueuedConnection);
    connect(m_timer, &QTimer::timeout, this, &AnaDialog::updateTime);
    Clock::startTimer(m_timer, kTickMs);

    TestRes::setCorrectInfo({});
    m_devices.temp->Fan_start();
    // The run starts last, after every connection is made, so no absbchked signal can be missed.
    m_run->Start();
}

AnaDialog::~AnaDialog()
{
    // Stopped first so no tick can reach m_run while it is being torn down.
    m_timer->stop();
    // Closing while the run goes on stops it: nothing may run on without its screen.
    if (m_run && m_run->isRunning()) {
        m_run->Stop();
        m_run->wait();
    }
    // The thread goes before the form it never touches, and before the project copy it points to.
    m_run.reset();
    delete ui;
}

void AnaDialog::buildForm()
{
    setFixedSize(800, 525);
    setStyleSheet(QStringLiteral("background-color: rgb(197, 214, 222);"));
    ui->stackedWidget = new QStackedWidget(this);
    ui->stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    ui->stackedWidget->setGeometry(0, 0, 800, 450);

    ui->page_normal = new QWidget;
    ui->page_normal->setObjectName(QStringLiteral("page_normal"));
    ui->label_testing
            = label(ui->page_normal, "label_testing", tr("检测中..."), QRect(250, 80, 300, 50));
    ui->label_testing->setAlignment(Qt::AlignCenter);
    ui->progressBar = new QProgressBar(ui->page_normal);
    ui->progressBar->setObjectName(QStringLiteral("progressBar"));
    ui->progressBar->setGeometry(100, 150, 600, 36);
    ui->label_id = label(ui->page_normal, "label_id", QString(), QRect(100, 220, 600, 36));
    ui->label_sex = label(ui->page_normal, "label_sex", QString(), QRect(100, 270, 600, 36));
    ui->label_prj = label(ui->page_normal, "label_prj", QString(), QRect(100, 320, 600, 36));
    ui->stackedWidget->addWidget(ui->page_normal);

    ui->page_project = new QWidget;
    ui->page_project->setObjectName(QStringLiteral("page_project"));
    label(ui->page_project, nullptr, tr("工程名称："), QRect(20, 10, 100, 32));
    ui->label_prjname
            = label(ui->page_project, "label_prjname", QString(), QRect(120, 10, 200, 32));
    label(ui->page_project, nullptr, tr("当前阶段："), QRect(330, 10, 100, 32));
    ui->label_currStep
            = label(ui->page_project, "label_currStep", QString(), QRect(430, 10, 170, 32));
    label(ui->page_project, nullptr, tr("计时："), QRect(610, 10, 80, 32));
    ui->label_currTick
            = label(ui->page_project, "label_currTick", QString(), QRect(690, 10, 100, 32));
    ui->frame_tests = new QFrame(ui->page_project);
    ui->frame_tests->setObjectName(QStringLiteral("frame_tests"));
    ui->frame_tests->setGeometry(20, 50, 770, 51);
    ui->label_testinfo
            = label(ui->page_project, "label_testinfo", QString(), QRect(20, 108, 770, 36));
    // The label's starting size is kept so each selTest shrinks from it again, not from a size an
    // earlier summary already shrank.
    m_testInfoPointSize = ui->label_testinfo->font().pointSizeF();
    ui->listWidget_A = new QListWidget(ui->page_project);
    ui->listWidget_A->setObjectName(QStringLiteral("listWidget_A"));
    ui->listWidget_A->setGeometry(20, 150, 90, 281);
    ui->frame_image = new QFrame(ui->page_project);
    ui->frame_image->setObjectName(QStringLiteral("frame_image"));
    ui->frame_image->setGeometry(110, 150, 680, 281);
    ui->stackedWidget->addWidget(ui->page_project);

    ui->page_qc = new QWidget;
    ui->page_qc->setObjectName(QStringLiteral("page_qc"));
    ui->listWidget_result = new QListWidget(ui->page_qc);
    ui->listWidget_result->setObjectName(QStringLiteral("listWidget_result"));
    ui->listWidget_result->setGeometry(20, 10, 760, 430);
    ui->stackedWidget->addWidget(ui->page_qc);

    // The one middle button cancels while the run goes on; updateTime turns it into the exit
    // button at the end.
    ui->pushButton = button(this, "pushButton", tr("取消检测"), QRect(320, 460, 160, 50));
    ui->pushButton_left
            = button(this, "pushButton_left", QStringLiteral("<<"), QRect(20, 460, 120, 50));
    ui->pushButton_right
            = button(this, "pushButton_right", QStringLiteral(">>"), QRect(660, 460, 120, 50));
    connect(ui->pushButton, &QPushButton::clicked, this, &AnaDialog::cancel);
    connect(ui->pushButton_left, &QPushButton::clicked, this, &AnaDialog::left);
    connect(ui->pushButton_right, &QPushButton::clicked, this, &AnaDialog::right);
}

void AnaDialog::updateTime()
{
    // Stop is called again on every tick while the flag is set, until the thread reports finished.
    if (m_cancel) {
        ui->pushButton->setEnabled(false);
        ui->pushButton->setText(tr("检测取消中"));
        m_run->Stop();
    }
    // A cancelled run still switches to the report page, but its list is left as it was, empty
    // unless showReport ran earlier.
    if (m_run->isFinished()) {
        m_devices.temp->Fan_stop();
        if (!m_cancel)
            showReport();
        ui->pushButton->setEnabled(true);
        ui->pushButton->setText(tr("退出"));
        m_timer->stop();
        ui->stackedWidget->setCurrentIndex(Report);
        m_devices.temp->SetTemp(kCoolDownCelsius);
    }
    ui->label_currStep->setText(m_run->StepString());
    ui->progressBar->setValue(m_runSeconds);
    const int step = m_run->GetProjectStep();
    // On the tick a step changes, both counters show 0 and no second is counted. On the next ticks
    // the shown value is the count before the increment, so the label and the bar lag one tick
    // behind, and both counters grow only in the mixing and testing states.
    if (step == m_lastStep) {
        ui->label_currTick->setText(QString::number(m_stepSeconds));
        if (m_run->isMixing() || m_run->isTesting() || m_run->isHDL_CMixing()
            || m_run->isHDL_CTesting()) {
            ++m_stepSeconds;
            ++m_runSeconds;
        }
    } else {
        m_stepSeconds = 0;
        ui->label_currTick->setText(QStringLiteral("0"));
    }
    m_lastStep = step;
}

void AnaDialog::selTest(int index)
{
    // An index outside the labels is ignored, as mousePressEvent needs for clicks in the unused
    // right edge.
    if (index < 0 || index >= m_labels.size())
        return;
    if (m_chosen >= 0 && m_chosen < m_labels.size())
        m_labels.at(m_chosen)->setStyleSheet(unselButtonStyle);
    m_labels.at(index)->setStyleSheet(selButtonStyle);
    m_chosen = index;
    // The summary is long: its type shrinks until the whole line shows.
    const QString summary = m_project.tests.at(index).getStr();
    QFont font = ui->label_testinfo->font();
    font.setPointSizeF(m_testInfoPointSize);
    // Steps of half a point, stopping at 6 points even if the line is still too wide; from 12
    // points that is at most 12 steps.
    while (font.pointSizeF() > 6
           && QFontMetrics(font).horizontalAdvance(summary)
                   > ui->label_testinfo->contentsRect().width())
        font.setPointSizeF(font.pointSizeF() - 0.5);
    ui->label_testinfo->setFont(font);
    ui->label_testinfo->setText(summary);
    // Passing the test's own name makes updatedisplay redraw now, not only when the thread next
    // reports.
    updatedisplay(m_project.tests.at(index).Name());
}

void AnaDialog::mousePressEvent(QMouseEvent *event)
{
    // The frame is turned into dialog coordinates. Only clicks strictly inside it, on the project
    // page, choose a test; all others go to QDialog.
    const QRect frame(ui->frame_tests->mapTo(this, QPoint(0, 0)), ui->frame_tests->size());
    const QPoint p = event->pos();
    const int n = m_labels.size();
    if (n == 0 || ui->stackedWidget->currentIndex() != Project || p.x() <= frame.left()
        || p.x() >= frame.left() + frame.width() || p.y() <= frame.top()
        || p.y() >= frame.top() + frame.height())
        return QDialog::mousePressEvent(event);
    // With a width of 770 and 3 tests each label is 256 wide: an offset of 600 picks test 2, and
    // an offset of 769 gives 3, which selTest ignores.
    selTest((p.x() - frame.left()) / (frame.width() / n));
}

QString AnaDialog::absorbanceText(double a)
{
    // Four decimals: 1.5 reads "1.5000".
    return a > kAbsorbanceLimit ? QStringLiteral("ERR") : QString::number(a, 'f', 4);
}

void AnaDialog::updatedisplay(QString name)
{
    // Signals for tests other than the chosen one are dropped; they are drawn when that test is
    // chosen.
    if (m_chosen < 0 || m_chosen >= m_project.tests.size()
        || name != m_project.tests.at(m_chosen).Name())
        return;
    displaywave();
    // A name missing from the map gives a default TestRes, whose series is what gets listed.
    const TestRes res = m_run->resMap().value(name);
    ui->listWidget_A->clear();
    for (double a : res.absSeries)
        ui->listWidget_A->addItem(absorbanceText(a));
}

void AnaDialog::displaywave()
{
    if (m_chosen < 0 || m_chosen >= m_project.tests.size())
        return;
    WaveMap curve;
    curve.lineColor = Qt::red;
    curve.pointColor = Qt::red;
    // One red curve, the chosen test's absorbance series, replaces whatever the plot held.
    curve.data = m_run->resMap().value(m_project.tests.at(m_chosen).Name()).absSeries;
    QVector<WaveMap> curves {curve};
    m_plot->paint(curves);
}

QString AnaDialog::resultLine(const TestInfo &test, const TestRes &res, int unitSetting)
{
    // Names are padded to 8 characters but never cut.
    QString line = test.Name().leftJustified(8, QLatin1Char(' ')) + QLatin1Char('\t');
    bool arrow = false;
    // A test that was never measured, or whose result could not be worked
    // out, has no number to show.
    if (res.absSeries.isEmpty() || res.C == TestRes::kNoResult) {
        line += QStringLiteral("ERR");
    } else {
        // Only setting 0 converts through ResultUnits::toConventional; any other value shows C as
        // stored.
        const double v = unitSetting == 0 ? ResultUnits::toConventional(test.Name(), res.C) : res.C;
        line += QString::number(v, 'f', 2);
        // The arrow follows only the sign of the shown value: -1.20 gets ↓, 3.40 gets ↑, and 0.00
        // gets none and so pads to the full width.
        if (v < 0)
            line += QStringLiteral("↓");
        else if (v > 0)
            line += QStringLiteral("↑");
        arrow = v != 0;
    }
    line = padded(line, 19, arrow) + QLatin1Char('\t');
    // The range column always reads "0-0", since both ends are formatted from 0.0.
    line += QString::number(0.0, 'g') + QLatin1Char('-') + QString::number(0.0, 'g');
    line = padded(line, 38, arrow) + QLatin1Char('\t');
    return line + test.runit() + QLatin1Char('\n');
}

void AnaDialog::showReport()
{
    // The unit choice is read once per report from the device settings.
    const int unitSetting = m_devices.device->getUnittype();
    const QMap<QString, TestRes> results = m_run->resMap();
    QListWidget *list = ui->listWidget_result;
    list->clear();
    list->addItem(tr("检测项目:") + m_project.name);
    list->addItem(tr("编号  :") + m_patient.ID());
    list->addItem(tr("畜别  :") + m_patient.Sex());
    list->addItem(QString(47, QLatin1Char('-')));
    for (const TestInfo &test : qAsConst(m_project.tests)) {
        // These two calcium entries are skipped in the report; plain "Ca2+" is still listed.
        if (test.Name() == QLatin1String("Ca2+(2)") || test.Name() == QLatin1String("Ca2+(3)"))
            continue;
        list->addItem(resultLine(test, results.value(test.Name()), unitSetting));
    }
}

void AnaDialog::cancel()
{
    // Once the run has ended (the button then reads 退出) a click simply closes the dialog.
    if (!m_run->isRunning()) {
        close();
        return;
    }
    myMessageBox ask(tr("您确定要取消检测!？取消将作废盘片！"), 2, QString(), this);
    // Only a return of 1 sets the flag; the thread is stopped by the next tick, not here.
    if (ask.exec() == 1)
        m_cancel = 1;
}

void AnaDialog::left()
{
    const int page = ui->stackedWidget->currentIndex();
    // The pages wrap: left from page 0 goes to page 2, and right from page 2 goes to page 0.
    ui->stackedWidget->setCurrentIndex(page == 0 ? 2 : page - 1);
}

void AnaDialog::right()
{
    const int page = ui->stackedWidget->currentIndex();
    ui->stackedWidget->setCurrentIndex(page == 2 ? 0 : page + 1);
}
