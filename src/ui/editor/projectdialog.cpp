/*
 * Edits a project in the engineering UI: its name, its list of tests with their parameters, and
 * the mix line of its file, and can run it on the analyser. Tests are kept in m_tests and mirrored
 * row for row in listWidget. The form fields feed getTestInf for add and change, and showTest
 * loads them back when a row is selected. projectSet checks the name and the tests and only then
 * copies them into m_project, which save writes to disk and start hands to an AnaDialog. open
 * loads a file aside and keeps the sections of its "$$" mix line, so save writes the unedited ones
 * back. The chamber buttons do nothing while the motor is rotating, and exit halts it.
 */
#include "projectdialog.h"

#include "anadialog.h"
#include "data/globalvariable.h"
#include "projectdialog_p.h"

#include "data/patientinfo.h"
#include "data/vorikacode.h"
#include "device/mcuctl.h"
#include "device/motorctl.h"
#include "device/tempctl.h"
#include "input/inputcontext.h"
#include "input/tavrinim.h"
#include "settings/cfgfile.h"
#include "ui/check/projectselectdialog.h"
#include "widgets/mymessagebox.h"

#include <QComboBox>
#include <QDebug>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

namespace {

// The item names an engineer may give a test; "CM" stands twice, a search
// finds the first.
const char *const kItemNames[] = {
        "a-HBDH", "ALB", "ALP",    "ALT", "AMY",   "AST",     "CHE",     "CHOL", "CK",     "CK-MB",
        "CM",     "CO2", "CRE",    "CRP", "Ca2+",  "Ca2+(2)", "Ca2+(3)", "Cl-",  "Cl-(2)", "DBIL",
        "GGT",    "GLU", "GSP",    "HCY", "HDL-C", "Hb",      "HbA1c",   "K+",   "LDH",    "LPS",
        "Mg2+",   "Na+", "Na+(2)", "P",   "TBIL",  "TG",      "TP",      "UA",   "UREA",   "CM"};

// Characters a file name cannot carry on every system the project may go to.
const QString kIllegalNameChars = QStringLiteral("/\\:*?\"<>|");
// projectSet refuses a name of 41 characters; one of exactly 40 passes.
constexpr int kMaxNameLength = 40;

QPushButton *button(QWidget *parent, const char *name, const QString &text, const QRect &at)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(at);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// Captions are right-aligned so their text sits against the field beside them.
QLabel *label(QWidget *parent, const QString &text, const QRect &at)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(at);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// Creates any widget with a parent, an object name and a place; callers fill in its contents.
template<typename W>
W *field(QWidget *parent, const char *name, const QRect &at)
{
    auto *w = new W(parent);
    w->setObjectName(QLatin1String(name));
    w->setGeometry(at);
    return w;
}

QLineEdit *edit(QWidget *parent, const char *name, const QString &text, const QRect &at)
{
    auto *e = field<QLineEdit>(parent, name, at);
    e->setText(text);
    return e;
}

// A combo index is stored directly as the wavelength by getTestInf and restored by showTest, so
// entry i must be TestInfo::wavelengthName(i) for 0 through 8.
QStringList wavelengthNames()
{
    QStringList names;
    for (int i = 0; i < 9; ++i)
        names << TestInfo::wavelengthName(i);
    return names;
}

} // namespace

ProjectDialog::ProjectDialog(QWidget *parent, const RunDevices &devices)
    : QDialog(parent)
    , ui(new ProjectDialogForm)
    , m_devices(devices.resolved())
{
    setObjectName(QStringLiteral("ProjectDialog"));
    resize(800, 550);
    setFixedSize(800, 550);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setStyleSheet(QStringLiteral("QDialog#ProjectDialog{border-image: url(:/images/bg_s.png);}"));
    move(0, 50);

    ui->groupBox_project = new QGroupBox(tr("工程："), this);
    ui->groupBox_project->setGeometry(10, 4, 780, 62);
    label(ui->groupBox_project, tr("工程名称"), QRect(4, 24, 96, 30));
    ui->lineEdit_pname
            = field<QLineEdit>(ui->groupBox_project, "lineEdit_pname", QRect(104, 24, 246, 30));
    ui->pushButton_13
            = button(ui->groupBox_project, "pushButton_13", tr("确定"), QRect(360, 20, 96, 36));
    ui->pushButton_14
            = button(ui->groupBox_project, "pushButton_14", tr("取消"), QRect(462, 20, 96, 36));
    ui->pushButton_15 = button(ui->groupBox_project, "pushButton_15", tr("打开工程"),
                               QRect(564, 20, 104, 36));
    ui->pushButton_16 = button(ui->groupBox_project, "pushButton_16", tr("保存工程"),
                               QRect(672, 20, 104, 36));

    // The tabs are created with empty text and named only after both are built, tab 0 by
    // buildTestTab and tab 1 by buildCommandTab.
    ui->tabWidget = field<QTabWidget>(this, "tabWidget", QRect(10, 70, 780, 420));
    buildTestTab();
    buildCommandTab();
    ui->tabWidget->setTabText(0, tr("设置"));
    ui->tabWidget->setTabText(1, tr("离心过程"));

    ui->pushButton_12 = button(this, "pushButton_12", tr("进舱"), QRect(10, 500, 150, 42));
    ui->pushButton_18 = button(this, "pushButton_18", tr("出舱"), QRect(170, 500, 150, 42));
    ui->pushButton_5 = button(this, "pushButton_5", tr("执行"), QRect(530, 500, 120, 42));
    ui->pushButton_17 = button(this, "pushButton_17", tr("退出"), QRect(670, 500, 120, 42));

    // The test-tab buttons and listWidget are created in buildTestTab, so these connections must
    // come after it.
    connect(ui->pushButton, &QPushButton::clicked, this, &ProjectDialog::deleteCurrent);
    connect(ui->pushButton_2, &QPushButton::clicked, this, &ProjectDialog::clear);
    connect(ui->pushButton_3, &QPushButton::clicked, this, &ProjectDialog::createOne);
    connect(ui->pushButton_4, &QPushButton::clicked, this, &ProjectDialog::set_task);
    // Selecting a row, by a click or by setCurrentRow in createOne and set_task, reloads the form
    // from that test.
    connect(ui->listWidget, &QListWidget::itemSelectionChanged, this, &ProjectDialog::set);
    connect(ui->pushButton_13, &QPushButton::clicked, this, &ProjectDialog::projectSet);
    connect(ui->pushButton_14, &QPushButton::clicked, this, &ProjectDialog::projectReset);
    connect(ui->pushButton_15, &QPushButton::clicked, this, &ProjectDialog::open);
    connect(ui->pushButton_16, &QPushButton::clicked, this, &ProjectDialog::save);
    connect(ui->pushButton_12, &QPushButton::clicked, this,
            &ProjectDialog::on_pushButton_12_clicked);
    connect(ui->pushButton_18, &QPushButton::clicked, this,
            &ProjectDialog::on_pushButton_18_clicked);
    connect(ui->pushButton_5, &QPushButton::clicked, this, &ProjectDialog::start);
    connect(ui->pushButton_17, &QPushButton::clicked, this, &ProjectDialog::exit);
    connectCommandTab();

    // The name takes any text, Chinese included; every other field the keypad.
    m_keyboard = new TavrinIM(true);
    m_keyboard->setParent(this);
    // Only the name field gets this input context. The keyboard's committed text replaces the
    // whole field, and when it asks for the text it gets back the field's current contents.
    InputContext::setInputContext(ui->lineEdit_pname, m_keyboard);
    connect(m_keyboard, &TavrinIM::setCommitString, this, &ProjectDialog::setCommitString);
    connect(m_keyboard, &TavrinIM::gettextIm, this,
            [this] { emit m_keyboard->Imlinetext(ui->lineEdit_pname->text()); });
}

ProjectDialog::~ProjectDialog()
{
    // Only the holder is freed here; the widgets are children of the dialog and go with it.
    delete ui;
}

void ProjectDialog::buildTestTab()
{
    auto *tab = new QWidget;
    tab->setObjectName(QStringLiteral("tab_tests"));
    ui->tabWidget->addTab(tab, QString());

    // Row i of this list always shows m_tests[i]; every change below updates both at the same row.
    ui->listWidget = field<QListWidget>(tab, "listWidget", QRect(6, 6, 300, 278));
    ui->listWidget->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ui->pushButton = button(tab, "pushButton", tr("删除"), QRect(6, 290, 147, 40));
    ui->pushButton_2 = button(tab, "pushButton_2", tr("清除"), QRect(159, 290, 147, 40));
    ui->pushButton_3 = button(tab, "pushButton_3", tr("添加"), QRect(6, 336, 147, 40));
    ui->pushButton_4 = button(tab, "pushButton_4", tr("修改"), QRect(159, 336, 147, 40));

    ui->groupBox_task = new QGroupBox(tr("任务："), tab);
    ui->groupBox_task->setGeometry(314, 0, 456, 380);
    QWidget *g = ui->groupBox_task;
    // Two columns of caption and field, 40 pixels a row.
    const auto left = [](int row) { return QRect(4, 26 + row * 44, 98, 32); };
    const auto leftField = [](int row) { return QRect(106, 26 + row * 44, 118, 32); };
    const auto right = [](int row) { return QRect(228, 26 + row * 44, 98, 32); };
    const auto rightField = [](int row) { return QRect(330, 26 + row * 44, 118, 32); };

    label(g, tr("任务名称"), left(0));
    ui->comboBox_taskname = field<QComboBox>(g, "comboBox_taskname", leftField(0));
    // All 40 names are added, both "CM" entries included; findText in set returns index 10, the
    // first.
    for (const char *name : kItemNames)
        ui->comboBox_taskname->addItem(QLatin1String(name));
    ui->comboBox_taskname->setMaxVisibleItems(10);
    label(g, tr("检测类型"), right(0));
    ui->comboBox_tasktype = field<QComboBox>(g, "comboBox_tasktype", rightField(0));
    // The index, 0 or 1, is what getTestInf stores as the method.
    ui->comboBox_tasktype->addItems({tr("终点法"), tr("速率法")});

    label(g, tr("检测孔位"), left(1));
    ui->spinBox_testhole = field<QSpinBox>(g, "spinBox_testhole", leftField(1));
    // Holes run from 1 to 29; showTest with a value outside this range shows it clamped to the
    // nearest end.
    ui->spinBox_testhole->setRange(1, 29);
    label(g, tr("比对孔位"), right(1));
    ui->spinBox_conthole = field<QSpinBox>(g, "spinBox_conthole", rightField(1));
    ui->spinBox_conthole->setRange(1, 29);

    label(g, tr("波长λ1"), left(2));
    ui->comboBox_wl1 = field<QComboBox>(g, "comboBox_wl1", leftField(2));
    ui->comboBox_wl1->addItems(wavelengthNames());
    label(g, tr("波长λ2"), right(2));
    ui->comboBox_wl2 = field<QComboBox>(g, "comboBox_wl2", rightField(2));
    ui->comboBox_wl2->addItems(wavelengthNames());

    label(g, tr("终点种类"), left(3));
    ui->comboBox_mode = field<QComboBox>(g, "comboBox_mode", leftField(3));
    ui->comboBox_mode->addItems({tr("定时"), tr("比较")});

    label(g, tr("出厂结果="), left(4));
    // These default texts are what getTestInf reads for a new test if the engineer changes
    // nothing.
    ui->lineEdit_FAC_prop = edit(g, "lineEdit_FAC_prop", QStringLiteral("0"), leftField(4));
    label(g, QStringLiteral("X+"), right(4));
    ui->lineEdit_FAC_const = edit(g, "lineEdit_FAC_const", QStringLiteral("1"), rightField(4));
    label(g, tr("出厂指数="), left(5));
    ui->lineEdit_FAC_prop_exponent
            = edit(g, "lineEdit_FAC_prop_exponent", QStringLiteral("1"), leftField(5));
    label(g, QStringLiteral("X+"), right(5));
    ui->lineEdit_FAC_const_exponent
            = edit(g, "lineEdit_FAC_const_exponent", QStringLiteral("0"), rightField(5));
    label(g, tr("下限"), left(6));
    ui->lineEdit_downLimit = edit(g, "lineEdit_downLimit", QStringLiteral("0"), leftField(6));
    label(g, tr("上限"), right(6));
    ui->lineEdit_upLimit = edit(g, "lineEdit_upLimit", QStringLiteral("0"), rightField(6));
    label(g, tr("终点阈值"), left(7));
    ui->lineEdit_lim = edit(g, "lineEdit_lim", QStringLiteral("0"), leftField(7));
    label(g, tr("弹性范围"), right(7));
    ui->lineEdit_flexrange = edit(g, "lineEdit_flexrange", QStringLiteral("0"), rightField(7));
}

TestInfo ProjectDialog::getTestInf() const
{
    TestInfo t;
    t.setName(ui->comboBox_taskname->currentText());
    t.setMethod(uchar(ui->comboBox_tasktype->currentIndex()));
    t.setHole(uchar(ui->spinBox_testhole->value()));
    t.setContHole(uchar(ui->spinBox_conthole->value()));
    t.setLlimit(ui->lineEdit_downLimit->text().toDouble());
    t.setUlimit(ui->lineEdit_upLimit->text().toDouble());
    t.setK(ui->lineEdit_FAC_prop->text().toDouble());
    t.setB(ui->lineEdit_FAC_const->text().toDouble());
    t.setKexponent(ui->lineEdit_FAC_prop_exponent->text().toInt(nullptr, 10));
    t.setBexponent(ui->lineEdit_FAC_const_exponent->text().toInt(nullptr, 10));
    t.setWl1(uchar(ui->comboBox_wl1->currentIndex()));
    t.setWl2(uchar(ui->comboBox_wl2->currentIndex()));
    t.setMode(uchar(ui->comboBox_mode->currentIndex()));
    t.setTres(ui->lineEdit_lim->text().toDouble());
    t.setFlexRange(ui->lineEdit_flexrange->text().toDouble());
    return t;
}

// Leaves the name combo alone; set chooses it before calling this.
void ProjectDialog::showTest(const TestInfo &test)
{
    ui->comboBox_tasktype->setCurrentIndex(test.method());
    ui->spinBox_testhole->setValue(test.hole());
    ui->spinBox_conthole->setValue(test.conthole());
    ui->comboBox_wl1->setCurrentIndex(test.wl1());
    ui->comboBox_wl2->setCurrentIndex(test.wl2());
    ui->comboBox_mode->setCurrentIndex(test.mode());
    ui->lineEdit_FAC_prop->setText(test.FAC_K());
    ui->lineEdit_FAC_const->setText(test.FAC_B());
    ui->lineEdit_downLimit->setText(test.Llimit());
    ui->lineEdit_upLimit->setText(test.Ulimit());
    ui->lineEdit_FAC_prop_exponent->setText(test.FAC_K_Exponent());
    ui->lineEdit_FAC_const_exponent->setText(test.FAC_B_Exponent());
    ui->lineEdit_lim->setText(test.Tres());
    ui->lineEdit_flexrange->setText(test.FlexRange());
}

void ProjectDialog::setCommitString(QString text)
{
    ui->lineEdit_pname->setText(text);
}

// Uses the first selected item. It returns false with nothing selected or with a row past the end
// of m_tests, and may have written row even then.
bool ProjectDialog::selectedRow(int *row) const
{
    const QList<QListWidgetItem *> chosen = ui->listWidget->selectedItems();
    if (chosen.isEmpty())
        return false;
    *row = ui->listWidget->row(chosen.first());
    return *row >= 0 && *row < m_tests.size();
}

void ProjectDialog::refuse(const QString &title, const QString &text, QWidget *parent)
{
    myMessageBox box(text, 1, title, parent);
    box.exec();
}

// A test whose name is not in the combo, as a loaded file may hold, leaves the form as it was and
// asks for the test to be deleted.
void ProjectDialog::set()
{
    int row = -1;
    if (!selectedRow(&row))
        return;
    const TestInfo &test = m_tests.at(row);
    const int index = ui->comboBox_taskname->findText(test.Name(),
                                                      Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0) {
        refuse(tr("无效项目"), tr("选中项目名称无效，请删除该项目！"), this);
        return;
    }
    ui->comboBox_taskname->setCurrentIndex(index);
    showTest(test);
}

void ProjectDialog::createOne()
{
    // No checks here: duplicate names are accepted and refused only later by projectSet.
    m_tests.append(getTestInf());
    ui->listWidget->addItem(m_tests.last().getStr());
    // Selecting the new row runs set, which shows the added test back in the form.
    ui->listWidget->setCurrentRow(ui->listWidget->count() - 1);
}

void ProjectDialog::set_task()
{
    // When reimageTask returns true, this change does nothing else.
    if (reimageTask())
        return;
    int row = -1;
    if (!selectedRow(&row)) {
        refuse(tr("无效项目"), tr("没有任务或未选中任务,请先添加并选中任务！"));
        return;
    }
    m_tests[row] = getTestInf();
    // The new item is put in front of the old one, which moves to row + 1 and is then removed, so
    // the row keeps its place before it is selected again.
    ui->listWidget->insertItem(row, m_tests.at(row).getStr());
    delete ui->listWidget->takeItem(row + 1);
    ui->listWidget->setCurrentRow(row);
}

void ProjectDialog::deleteCurrent()
{
    int row = -1;
    if (!selectedRow(&row)) {
        refuse(tr("无效项目"), tr("没有任务或未选中任务,请先添加并选中任务！"));
        return;
    }
    // Removed from both at the same row so the list keeps mirroring m_tests.
    m_tests.remove(row);
    delete ui->listWidget->takeItem(row);
}

void ProjectDialog::clear()
{
    ui->listWidget->clear();
    m_tests.clear();
    cleanUpTask();
}

// The checks run in order and the first failure shows its message and returns false, leaving
// m_project unchanged: empty name, a forbidden character or "_wholeblood" (so "a/b" fails), more
// than kMaxNameLength characters, no tests, then any repeated test name.
bool ProjectDialog::projectSet()
{
    const QString name = ui->lineEdit_pname->text();
    if (name.isEmpty()) {
        refuse(tr("无效名称"), tr("工程名为空，请输入正确的工程名称！"));
        return false;
    }
    // A name that the load would shorten ("_wholeblood" is taken off there)
    // would not find its project again.
    const bool illegal = std::any_of(name.begin(), name.end(),
                                     [](QChar c) { return kIllegalNameChars.contains(c); })
            || name.contains(QLatin1String("_wholeblood"));
    if (illegal) {
        refuse(tr("无效名称"), tr("工程名包含非法字符，请输入正确的工程名称！"));
        return false;
    }
    if (name.size() > kMaxNameLength) {
        refuse(tr("无效名称"), tr("工程名长度超过限制，请输入正确的工程名称！"));
        return false;
    }
    if (m_tests.isEmpty()) {
        refuse(tr("无项目"), tr("工程内无有效项目，请添加相应的项目！"));
        return false;
    }
    // Each name is compared with the ones before it, exactly and with case, so "ALT" twice fails
    // but "ALT" and "alt" pass.
    QStringList names;
    for (const TestInfo &t : qAsConst(m_tests)) {
        if (names.contains(t.Name())) {
            refuse(tr("无效项目"), tr("有一个或者多个同名项目！"));
            return false;
        }
        names << t.Name();
    }
    // Only reached when every check passed; this is the one place the form's name and tests become
    // the project.
    m_project.setName(name);
    m_project.setTests(m_tests);
    return true;
}

void ProjectDialog::rebuildList()
{
    ui->listWidget->clear();
    for (const TestInfo &t : qAsConst(m_tests))
        ui->listWidget->addItem(t.getStr());
}

// Throws away unconfirmed edits: the name, the tests and the list all come back from m_project,
// then loadcmds runs.
void ProjectDialog::projectReset()
{
    ui->lineEdit_pname->setText(m_project.name);
    m_tests = m_project.Tests();
    rebuildList();
    loadcmds();
}

void ProjectDialog::open()
{
    QString path;
    // A window of its own: the chooser sets no dialog flag that would keep
    // it one under a parent.
    ProjectSelectDialog chooser(path);
    chooser.exec();
    // A path still empty after the chooser closes ends the open with nothing changed.
    if (path.isEmpty())
        return;

    VorikaCode::Instance()->clearInfo();
    // Loaded aside: a refused file leaves the project, its file and its kept
    // mix sections as they were, so a later save writes them back whole.
    ProjectInfo loaded;
    if (!loaded.loadFile(path)) {
        refuse(QStringLiteral("Path"), tr("加载工程失败：") + path);
        projectReset();
        return;
    }
    // "/data/p/ALT.pob" gives the file "ALT.pob" and the folder "/data/p". A path with no slash
    // leaves the folder empty, so save falls back to folder().
    QStringList parts = path.split(QLatin1Char('/'));
    m_projectFile = parts.takeLast();
    m_projectDir = parts.join(QLatin1Char('/'));
    m_project = loaded;
    // The file's mix line may hold several sections; the one the load picks
    // is edited, the others are written back as they were.
    m_mixSections.clear();
    m_mixSection = 0;
    QStringList lines;
    // Sections are read only when CfgFile::Load returns 1; otherwise none are kept and save writes
    // the mix as loaded.
    if (CfgFile::Load(lines, path, false) == 1) {
        for (const QString &line : qAsConst(lines)) {
            if (line.startsWith(QLatin1String("$$"))) {
                const QString sections = line.mid(2);
                // "$$a*b*c" gives the sections a, b and c. Empty ones are kept so the indices
                // match the file; if several lines start with "$$", the last one wins.
                m_mixSections = sections.split(QLatin1Char('*'), Qt::KeepEmptyParts);
                m_mixSection
                        = ProjectInfo::mixSection(sections, GlobalVariable::spanellotindex.mixtype);
            }
        }
    }
    projectReset();
}

void ProjectDialog::save()
{
    // Saving first commits the form through projectSet, so a refused name or test list writes
    // nothing.
    if (!projectSet())
        return;
    if (m_projectDir.isEmpty())
        m_projectDir = folder();
    QDir().mkpath(m_projectDir);
    // The file name always follows the project name, so saving after a rename writes a new file in
    // the same folder and leaves the old one.
    m_projectFile = m_project.name + QStringLiteral(".pob");
    const QString path = m_projectDir + QLatin1Char('/') + m_projectFile;

    ProjectInfo written = m_project;
    // With sections a, b and c, the edited index 1 and mix "B", the file gets "a*B*c". With one
    // section or none, the mix is written as it stands.
    if (m_mixSections.size() > 1) {
        QStringList sections = m_mixSections;
        sections[m_mixSection] = m_project.mix;
        written.mix = sections.join(QLatin1Char('*'));
    }
    // Nothing may look saved that is not on the disk.
    if (!written.saveFile(path)) {
        qWarning() << "project not saved:" << path;
        refuse(tr("保存失败"), tr("工程保存失败：") + path);
    } else if (m_mixSections.size() > 1) {
        // After a successful write the kept sections are taken from what was written; after a
        // failure they stay as before.
        m_mixSections = written.mix.split(QLatin1Char('*'), Qt::KeepEmptyParts);
    }
    loadcmds();
}

void ProjectDialog::start()
{
    // Checks the confirmed project, not the form, so edits not yet applied with 确定 or saved do not
    // run.
    if (m_project.name.isEmpty()) {
        refuse(tr("无效工程！"), tr("无有效工程，请载入或新建工程后再开始检测！"));
        return;
    }
    if (m_project.tests.isEmpty()) {
        refuse(tr("无项目！"), tr("无有效项目，请增加项目以进行检测！"));
        return;
    }
    VorikaCode::Instance()->clearInfo();
    PatientInfo patient;
    // A child of the editor, released with it or by the next run.
    delete m_runScreen;
    // The run screen gets the project as it stands and a default patient, opens on the project
    // page and runs modally.
    m_runScreen = new AnaDialog(m_project, patient, AnaDialog::Project, this, m_devices);
    m_runScreen->exec();
}

void ProjectDialog::on_pushButton_12_clicked()
{
    // Chamber moves are ignored while the motor is rotating, with no message.
    if (m_devices.motor->IsRotating())
        return;
    m_devices.mcu->Chamber_In();
}

void ProjectDialog::on_pushButton_18_clicked()
{
    if (m_devices.motor->IsRotating())
        return;
    m_devices.mcu->Chamber_Out();
    // After the chamber goes out, the temperature control is halted as well.
    m_devices.temp->Halt();
}

void ProjectDialog::exit()
{
    // The signal goes out before the motor is halted and the dialog closes.
    emit exitprojectdialog();
    if (m_devices.motor->IsRotating())
        m_devices.motor->BLDC_Halt();
    close();
}
