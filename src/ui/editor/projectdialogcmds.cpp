// The command tab of the project editor: the mix script as a list of commands.
#include "projectdialog.h"
#include "projectdialog_p.h"

#include "device/chipctl.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

namespace {

// Builds a fixed-position button with an object name; NoFocus means a click does not pull keyboard
// focus away from the widget that holds it.
QPushButton *cmdButton(QWidget *parent, const char *name, const QString &text, const QRect &at)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(at);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// The script runner refuses a speed above 6375 rpm and a heater target above
// 49 degrees: the fields offer no more than it takes.
constexpr int kMaxRpm = 6375;
constexpr double kMaxCelsius = 49.0;

// The range is set before the value: the other way round, the default range of 0 to 99 would clamp
// a start value of 1500 to 99 and leave it there.
QSpinBox *spin(QWidget *parent, const char *name, const QRect &at, int low, int high, int value,
               int step = 1)
{
    auto *s = new QSpinBox(parent);
    s->setObjectName(QLatin1String(name));
    s->setGeometry(at);
    s->setRange(low, high);
    s->setSingleStep(step);
    s->setValue(value);
    return s;
}

QLabel *unit(QWidget *parent, const QString &text, const QRect &at)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(at);
    return l;
}

// Every combo box built here gets the same two direction items, and wiseOf maps their indexes into
// command values.
QComboBox *wiseBox(QWidget *parent, const char *name, const QRect &at, const QStringList &items)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setGeometry(at);
    c->addItems(items);
    return c;
}

} // namespace

// Adds the command tab with an empty title to ui->tabWidget, which must already exist, and places
// each widget at fixed pixel coordinates, the list and its edit buttons on the left and one
// command per row from x0 rightwards.
void ProjectDialog::buildCommandTab()
{
    auto *tab = new QWidget;
    tab->setObjectName(QStringLiteral("tab_cmds"));
    ui->tabWidget->addTab(tab, QString());

    ui->listWidget_cmds = new QListWidget(tab);
    ui->listWidget_cmds->setObjectName(QStringLiteral("listWidget_cmds"));
    ui->listWidget_cmds->setGeometry(6, 6, 246, 238);
    ui->pushButton_24 = cmdButton(tab, "pushButton_24", tr("上移"), QRect(6, 250, 120, 40));
    ui->pushButton_25 = cmdButton(tab, "pushButton_25", tr("下移"), QRect(132, 250, 120, 40));
    ui->pushButton_11
            = cmdButton(tab, "pushButton_11", QStringLiteral("<<"), QRect(6, 294, 120, 40));
    ui->pushButton_loadcmds
            = cmdButton(tab, "pushButton_loadcmds", tr("载入"), QRect(132, 294, 120, 40));
    ui->pushButton_clearcmds
            = cmdButton(tab, "pushButton_clearcmds", tr("清除"), QRect(6, 338, 120, 40));
    ui->pushButton_savecmds
            = cmdButton(tab, "pushButton_savecmds", tr("保存"), QRect(132, 338, 120, 40));

    // One command a row: its button at the left, its values beside it.
    const int x0 = 262;
    // Rows are 31 px apart starting at y = 4, so row(3) = 97 and row(11) = 345.
    const auto row = [](int r) { return 4 + r * 31; };
    // Captures tab and x0 by reference; it is only called inside this method, while both are
    // alive.
    const auto cmd = [&](const char *name, const QString &text, int r) {
        return cmdButton(tab, name, text, QRect(x0, row(r), 110, 28));
    };
    const QStringList wise = {tr("正转"), tr("反转")};

    ui->addcmd_startmotor = cmd("addcmd_startmotor", tr("电机转动"), 0);
    ui->addcmd_stopmotor = cmd("addcmd_stopmotor", tr("电机停止"), 1);
    ui->addcmd_wise = cmd("addcmd_wise", tr("转动方向"), 2);
    ui->comboBox_cmdwise = wiseBox(tab, "comboBox_cmdwise", QRect(x0 + 116, row(2), 110, 28), wise);

    ui->addcmd_uc = cmd("addcmd_uc", tr("正反转"), 3);
    ui->spinBox_cmduccnt
            = spin(tab, "spinBox_cmduccnt", QRect(x0 + 116, row(3), 70, 28), 1, 200, 1);
    unit(tab, tr("次"), QRect(x0 + 190, row(3), 40, 28));
    // Allows 0 rpm, where the speed box below starts at 1; the default is 1500.
    ui->spinBox_cmducrpm
            = spin(tab, "spinBox_cmducrpm", QRect(x0 + 232, row(3), 80, 28), 0, kMaxRpm, 1500);
    unit(tab, tr("转"), QRect(x0 + 316, row(3), 40, 28));
    ui->spinBox_cmducdelay
            = spin(tab, "spinBox_cmducdelay", QRect(x0 + 358, row(3), 80, 28), 1, 3000, 500);
    unit(tab, QStringLiteral("ms"), QRect(x0 + 442, row(3), 40, 28));

    ui->addcmd_setspeed = cmd("addcmd_setspeed", tr("设定转速"), 4);
    ui->spinBox_cmdspeed
            = spin(tab, "spinBox_cmdspeed", QRect(x0 + 116, row(4), 80, 28), 1, kMaxRpm, 1200);
    unit(tab, QStringLiteral("rpm"), QRect(x0 + 200, row(4), 40, 28));

    ui->addcmd_delay = cmd("addcmd_delay", tr("延时"), 5);
    ui->spinBox_cmddelay
            = spin(tab, "spinBox_cmddelay", QRect(x0 + 116, row(5), 80, 28), 1, 200, 1);
    unit(tab, tr("秒"), QRect(x0 + 200, row(5), 40, 28));

    ui->addcmd_settemp = cmd("addcmd_settemp", tr("温度"), 6);
    ui->doubleSpinBox_cmdsettemp = new QDoubleSpinBox(tab);
    ui->doubleSpinBox_cmdsettemp->setObjectName(QStringLiteral("doubleSpinBox_cmdsettemp"));
    ui->doubleSpinBox_cmdsettemp->setGeometry(x0 + 116, row(6), 80, 28);
    ui->doubleSpinBox_cmdsettemp->setDecimals(2);
    ui->doubleSpinBox_cmdsettemp->setRange(0.0, kMaxCelsius);
    ui->doubleSpinBox_cmdsettemp->setSingleStep(1.0);
    ui->doubleSpinBox_cmdsettemp->setValue(0.0);
    unit(tab, QStringLiteral("°C"), QRect(x0 + 200, row(6), 40, 28));

    ui->addcmd_gear = cmd("addcmd_gear", tr("加减速"), 7);
    ui->spinBox_cmdgearcnt
            = spin(tab, "spinBox_cmdgearcnt", QRect(x0 + 116, row(7), 70, 28), 1, 200, 1);
    unit(tab, tr("次"), QRect(x0 + 190, row(7), 40, 28));
    ui->comboBox_cmdgearwise
            = wiseBox(tab, "comboBox_cmdgearwise", QRect(x0 + 232, row(7), 110, 28), wise);
    // The gear's four values on the row below.
    unit(tab, tr("低速"), QRect(x0, row(8), 60, 28));
    ui->spinBox_cmdgearlow
            = spin(tab, "spinBox_cmdgearlow", QRect(x0 + 62, row(8), 72, 28), 700, 3000, 700, 100);
    unit(tab, tr("高速"), QRect(x0 + 140, row(8), 60, 28));
    ui->spinBox_cmdgearup = spin(tab, "spinBox_cmdgearup", QRect(x0 + 202, row(8), 72, 28), 2000,
                                 5000, 4000, 100);
    unit(tab, tr("慢加速时间"), QRect(x0, row(9), 110, 28));
    ui->SpinBox_gearuptime = spin(tab, "SpinBox_gearuptime", QRect(x0 + 116, row(9), 80, 28), 500,
                                  10000, 500, 100);
    unit(tab, QStringLiteral("ms"), QRect(x0 + 200, row(9), 30, 28));
    unit(tab, tr("快减速时间"), QRect(x0 + 234, row(9), 110, 28));
    ui->SpinBox_geardowntime = spin(tab, "SpinBox_geardowntime", QRect(x0 + 348, row(9), 80, 28),
                                    500, 10000, 500, 100);
    unit(tab, QStringLiteral("ms"), QRect(x0 + 432, row(9), 30, 28));

    // Row 10 because the gear command takes rows 7 to 9.
    ui->addcmd_speedup = cmd("addcmd_speedup", tr("慢加速"), 10);
    unit(tab, tr("目标速度"), QRect(x0 + 116, row(10), 100, 28));
    ui->spinBox_cmdspeedup = spin(tab, "spinBox_cmdspeedup", QRect(x0 + 220, row(10), 80, 28), 2000,
                                  6000, 4000, 100);
    unit(tab, QStringLiteral("rpm"), QRect(x0 + 304, row(10), 40, 28));

    // Two commands without values share the last row.
    ui->addcmd_slowdown = cmd("addcmd_slowdown", tr("慢减速"), 11);
    ui->addcmd_pause
            = cmdButton(tab, "addcmd_pause", tr("暂停"), QRect(x0 + 116, row(11), 110, 28));
}

// Must run after buildCommandTab, because the table reads the button pointers that the build
// assigns; a pointer still null would leave its button unconnected.
void ProjectDialog::connectCommandTab()
{
    const std::pair<QPushButton *, void (ProjectDialog::*)()> actions[] = {
            {ui->addcmd_startmotor, &ProjectDialog::addstart},
            {ui->addcmd_stopmotor, &ProjectDialog::addstop},
            {ui->addcmd_wise, &ProjectDialog::addwise},
            {ui->addcmd_uc, &ProjectDialog::adduc},
            {ui->addcmd_setspeed, &ProjectDialog::addspeed},
            {ui->addcmd_delay, &ProjectDialog::adddelay},
            {ui->addcmd_settemp, &ProjectDialog::addsettemp},
            {ui->addcmd_gear, &ProjectDialog::addgear},
            {ui->addcmd_speedup, &ProjectDialog::addspeedup},
            {ui->addcmd_slowdown, &ProjectDialog::addslowdown},
            {ui->addcmd_pause, &ProjectDialog::addpause},
            {ui->pushButton_24, &ProjectDialog::cmdup},
            {ui->pushButton_25, &ProjectDialog::cmddown},
            {ui->pushButton_11, &ProjectDialog::cmddel},
            {ui->pushButton_loadcmds, &ProjectDialog::loadcmds},
            {ui->pushButton_savecmds, &ProjectDialog::savecmds},
    };
    // Each button gets exactly one slot, and no data passes with the click.
    for (const auto &s : actions)
        connect(s.first, &QPushButton::clicked, this, s.second);
    // Clearing the list leaves m_project.mix untouched until savecmds runs.
    connect(ui->pushButton_clearcmds, &QPushButton::clicked, ui->listWidget_cmds,
            &QListWidget::clear);
}

// Gate for every add button: with no project name a click does nothing. The copy exists because
// cmdadd takes a non-const reference.
void ProjectDialog::addCommand(const QString &command)
{
    // Commands are composed for a project only.
    if (m_project.name.isEmpty())
        return;
    QString text = command;
    cmdadd(text);
}

namespace {
// Index 0 gives 1 and index 1 gives 0, so choosing the second direction writes "WISE:0".
int wiseOf(const QComboBox *box)
{
    return box->currentIndex() == 0 ? 1 : 0;
}
} // namespace

void ProjectDialog::addstart()
{
    addCommand(QStringLiteral("START:"));
}

void ProjectDialog::addstop()
{
    addCommand(QStringLiteral("STOP:"));
}

void ProjectDialog::addwise()
{
    addCommand(QStringLiteral("WISE:%1").arg(wiseOf(ui->comboBox_cmdwise)));
}

void ProjectDialog::adduc()
{
    // The default values give "UC:1:1500:500": count, rpm, then milliseconds.
    addCommand(QStringLiteral("UC:%1:%2:%3")
                       .arg(ui->spinBox_cmduccnt->value())
                       .arg(ui->spinBox_cmducrpm->value())
                       .arg(ui->spinBox_cmducdelay->value()));
}

void ProjectDialog::addspeed()
{
    addCommand(QStringLiteral("SPEED:%1").arg(ui->spinBox_cmdspeed->value()));
}

void ProjectDialog::adddelay()
{
    addCommand(QStringLiteral("DELAY:%1").arg(ui->spinBox_cmddelay->value()));
}

void ProjectDialog::addsettemp()
{
    // The 'g' format drops trailing zeros, so 37.5 is written as "SETTEMP:37.5" and 40.00 as
    // "SETTEMP:40".
    addCommand(QStringLiteral("SETTEMP:%1")
                       .arg(QString::number(ui->doubleSpinBox_cmdsettemp->value(), 'g', 6)));
}

void ProjectDialog::addgear()
{
    // The default values give "GEAR:1:1:700:4000:500:500": count, direction, low speed, high
    // speed, rise time, fall time.
    addCommand(QStringLiteral("GEAR:%1:%2:%3:%4:%5:%6")
                       .arg(ui->spinBox_cmdgearcnt->value())
                       .arg(wiseOf(ui->comboBox_cmdgearwise))
                       .arg(ui->spinBox_cmdgearlow->value())
                       .arg(ui->spinBox_cmdgearup->value())
                       .arg(ui->SpinBox_gearuptime->value())
                       .arg(ui->SpinBox_geardowntime->value()));
}

void ProjectDialog::addspeedup()
{
    addCommand(QStringLiteral("SPEEDUP:%1").arg(ui->spinBox_cmdspeedup->value()));
}

void ProjectDialog::addslowdown()
{
    addCommand(QStringLiteral("SLOWDOWN:"));
}

void ProjectDialog::addpause()
{
    // The only command text written without a trailing colon.
    addCommand(QStringLiteral("PAUSE"));
}

// Inserts below the selected row and selects the new row, so repeated adds keep their order. For
// example, with rows 0 to 2 and row 1 selected, the command lands at row 2. With nothing selected
// it is appended and the selection stays empty.
void ProjectDialog::cmdadd(QString &command)
{
    QListWidget *list = ui->listWidget_cmds;
    const int r = list->currentRow();
    if (r < 0) {
        list->addItem(command);
        return;
    }
    list->insertItem(r + 1, command);
    list->setCurrentRow(r + 1);
}

// r < 1 covers both no selection (-1) and the top row. takeItem and insertItem move the same item
// object, and the moved row stays selected.
void ProjectDialog::cmdup()
{
    QListWidget *list = ui->listWidget_cmds;
    const int r = list->currentRow();
    if (r < 1)
        return;
    QListWidgetItem *item = list->takeItem(r);
    list->insertItem(r - 1, item);
    list->setCurrentRow(r - 1);
}

// Does nothing for no selection or for the last row: with 4 rows, r = 3 fails r < count - 1.
void ProjectDialog::cmddown()
{
    QListWidget *list = ui->listWidget_cmds;
    const int r = list->currentRow();
    if (r < 0 || r >= list->count() - 1)
        return;
    QListWidgetItem *item = list->takeItem(r);
    list->insertItem(r + 1, item);
    list->setCurrentRow(r + 1);
}

// takeItem hands the item over to this method, so the delete frees it.
void ProjectDialog::cmddel()
{
    QListWidget *list = ui->listWidget_cmds;
    const int r = list->currentRow();
    if (r < 0)
        return;
    delete list->takeItem(r);
}

// Replaces the list with the commands ChipCtl::anaCMDs splits out of m_project.mix, so any unsaved
// edits in the list are lost.
void ProjectDialog::loadcmds()
{
    if (m_project.name.isEmpty())
        return;
    ui->listWidget_cmds->clear();
    for (const QString &command : ChipCtl::anaCMDs(m_project.mix))
        ui->listWidget_cmds->addItem(command);
}

// Joins the rows in their displayed order with ChipCtl::combCMDs and stores the script through
// m_project.setMix; nothing here writes a file.
void ProjectDialog::savecmds()
{
    if (m_project.name.isEmpty())
        return;
    QVector<QString> commands;
    for (int i = 0; i < ui->listWidget_cmds->count(); ++i)
        commands << ui->listWidget_cmds->item(i)->text();
    QString script = ChipCtl::combCMDs(commands);
    m_project.setMix(script);
}
