/*
 * Leads from a date range to the calibration data to change. DateTimeSelectDialog turns two dates
 * into a DbCondition on chkdatetime, looks up the panel ids checked in that range and opens
 * ChkTypeSelectDialog. That dialog lists the ids that have calibration data. A choice adds the
 * panel id to the condition, loads its lots and opens SelectLotDialog, which lists the lots that
 * have calibration data. After the Chinese-only service code, that dialog opens
 * CalibriteChangeDialog. CalibrationPagedDialog gives both list dialogs the paged stack, the
 * signal mapper from button to index, the arrows and the empty-list message.
 */
#include "calibrationchain.h"

#include "calibritechangedialog.h"
#include "servicecode.h"
#include "settingspages.h"

#include "data/calibrateinfo.h"
#include "data/globalvariable.h"
#include "data/panelcatalog.h"
#include "data/sqliteinterface.h"
#include "logger.h"
#include "platform/clock.h"
#include "ui/records/recordnames.h"
#include "widgets/qcustomcalendarwidget.h"
#include "widgets/tvxpushbutton.h"
#include "widgets/uistyle.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPainter>
#include <QSignalMapper>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Used both to write dates on the buttons and to parse them back in condition, so the two agree.
// Text that fails to parse gives an invalid QDate.
QString dateFormat()
{
    return UiStyle::isChinese() ? QStringLiteral("yyyy-MM-dd") : QStringLiteral("dd/MM/yyyy");
}

template<typename Dialog>
void runChild(Dialog *child)
{
    // exec blocks until the child closes. deleteLater frees the child once control is back in the
    // event loop.
    child->exec();
    child->deleteLater();
}

} // namespace

// ---- DateTimeSelectDialog ----

DateTimeSelectDialog::DateTimeSelectDialog(QWidget *parent)
    : BaseStyleDialog(parent)
{
    resize(800, 600);
    const QFont font = SettingsPages::captionFont();
    const auto label = [&](const char *name, int x, const QString &text) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        l->setGeometry(x, 263, 130, 42);
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        l->setFont(font);
    };
    label("label_timestart", 94, tr("开始时间:"));
    label("label_timeend", 436, tr("结束时间:"));
    // Both buttons start at today, so a query with neither date changed covers today only.
    const QString today = Clock::currentDateTime().date().toString(dateFormat());
    m_start = new TVXPushButton(this);
    m_start->setObjectName(QStringLiteral("pushButton_timestart"));
    m_start->move(234, 263);
    m_end = new TVXPushButton(this);
    m_end->setObjectName(QStringLiteral("pushButton_timeend"));
    m_end->move(576, 263);
    for (TVXPushButton *b : {m_start, m_end}) {
        b->setPicName(QStringLiteral(":/images/pushbuttonedit"));
        b->setStyleSheet(QStringLiteral("border-radius: 6px;  border: 1px solid gray;\n"
                                        "background-color: rgb(255, 255, 255);"));
        b->setText(today);
        b->setFont(UiStyle::robotoFont(14), false);
        b->setFocusPolicy(Qt::NoFocus);
    }
    auto *back = SettingsPages::bottomButton(this, tr("返    回"), 89);
    back->setObjectName(QStringLiteral("pushButton_Back"));
    auto *query = SettingsPages::bottomButton(this, tr("查    询"), 573);
    query->setObjectName(QStringLiteral("pushButton_Query"));
    connect(m_start, &TVXPushButton::clicked, this, &DateTimeSelectDialog::datestart);
    connect(m_end, &TVXPushButton::clicked, this, &DateTimeSelectDialog::dateend);
    connect(back, &TVXPushButton::clicked, this, &QDialog::close);
    connect(query, &TVXPushButton::clicked, this, &DateTimeSelectDialog::query);

    m_calendar = new QCustomCalendarWidget(this);
    m_calendar->move(0, 0);
    m_calendar->setGridVisible(false);
    m_calendar->hide();
    connect(m_calendar, &QCalendarWidget::clicked, this, &DateTimeSelectDialog::Pushclick);
}

DateTimeSelectDialog::~DateTimeSelectDialog() = default;

TVXPushButton *DateTimeSelectDialog::button(const char *name) const
{
    return findChild<TVXPushButton *>(QLatin1String(name));
}

void DateTimeSelectDialog::datestart()
{
    m_target = 0;
    // The calendar always opens on today, not on the date already on the button.
    m_calendar->setSelectedDate(Clock::currentDateTime().date());
    m_calendar->move(234, 43);
    m_calendar->show();
    m_calendar->raise();
}

void DateTimeSelectDialog::dateend()
{
    m_target = 1;
    m_calendar->setSelectedDate(Clock::currentDateTime().date());
    m_calendar->move(400, 43);
    m_calendar->show();
    m_calendar->raise();
}

void DateTimeSelectDialog::Pushclick(QDate date)
{
    (m_target == 1 ? m_end : m_start)->setText(date.toString(dateFormat()));
    m_calendar->hide();
}

DbCondition DateTimeSelectDialog::condition() const
{
    const QDate start = QDate::fromString(m_start->text(), dateFormat());
    const QDate end = QDate::fromString(m_end->text(), dateFormat());
    // The check time is stored as text, so the upper bound is the day after the end date. For
    // example, an end date of day D gives a bound of D + 1, which keeps every time on day D.
    DbCondition c;
    // Stored check times are text that starts with the date: the end day is
    // whole when the range stops before the next day.
    c.window(QStringLiteral("chkdatetime"), start, end.addDays(1));
    return c;
}

void DateTimeSelectDialog::query()
{
    const DbCondition c = condition();
    QVector<int> ids;
    // Fills ids with the panel ids checked inside the date window.
    SqliteInterface::Instance()->getChktype(c, ids);
    runChild(new ChkTypeSelectDialog(c, ids, this));
}

void DateTimeSelectDialog::Close()
{
    emit finsh();
    close();
}

// ---- CalibrationPagedDialog ----

CalibrationPagedDialog::CalibrationPagedDialog(const QRect &stackGeometry, int perPage,
                                               const QString &title, QWidget *parent)
    : BaseStyleDialog(parent)
    , m_stack(new QStackedWidget(this))
    , m_group(new QButtonGroup(this))
    , m_mapper(new QSignalMapper(this))
    , m_perPage(perPage)
    , m_title(title)
{
    resize(800, 600);
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    m_stack->setGeometry(stackGeometry);
    m_right = TVXPushButton::create(this, "pushButton_right",
                                    QStringLiteral(":/images/rightbutton"), QString(), QFont(),
                                    QPoint(716, 262));
    m_left = TVXPushButton::create(this, "pushButton_left", QStringLiteral(":/images/leftbutton"),
                                   QString(), QFont(), QPoint(40, 262));
    m_back = SettingsPages::bottomButton(this, tr("返    回"), 89);
    m_back->setObjectName(QStringLiteral("pushButton_back"));
    connect(m_left, &TVXPushButton::clicked, this, &CalibrationPagedDialog::pageup);
    connect(m_right, &TVXPushButton::clicked, this, &CalibrationPagedDialog::pagedown);
    connect(m_back, &TVXPushButton::clicked, this, &QDialog::close);
    // Every page change recomputes which arrows to show.
    connect(m_stack, &QStackedWidget::currentChanged, this, &CalibrationPagedDialog::updatePaging);
}

CalibrationPagedDialog::~CalibrationPagedDialog() = default;

TVXPushButton *CalibrationPagedDialog::button(const char *name) const
{
    return findChild<TVXPushButton *>(QLatin1String(name));
}

void CalibrationPagedDialog::addChoice(QWidget *page, TVXPushButton *choice, int id)
{
    // The mapper turns each click into the choice's index, and the group numbers the buttons the
    // same way.
    Q_UNUSED(page)
    connect(choice, &TVXPushButton::clicked, m_mapper,
            static_cast<void (QSignalMapper::*)()>(&QSignalMapper::map));
    m_mapper->setMapping(choice, id);
    m_group->addButton(choice, id);
}

void CalibrationPagedDialog::pageup()
{
    SettingsPages::pageBy(m_stack, -1);
}

void CalibrationPagedDialog::pagedown()
{
    SettingsPages::pageBy(m_stack, 1);
}

void CalibrationPagedDialog::updatePaging()
{
    // The last argument tells whether every choice fits on one page.
    SettingsPages::updateArrows(m_left, m_right, m_stack, m_count <= m_perPage);
}

void CalibrationPagedDialog::paintEvent(QPaintEvent *event)
{
    BaseStyleDialog::paintEvent(event);
    QPainter painter(this);
    painter.setPen(Qt::black);
    // With no choices the title is replaced by the no-record text.
    if (m_count == 0) {
        painter.setFont(UiStyle::font(16));
        painter.drawText(QRect(0, 269, 800, 30), Qt::AlignCenter, tr("没有相关记录！"));
    } else {
        painter.setFont(SettingsPages::captionFont());
        painter.drawText(80, 90, m_title);
    }
}

// ---- ChkTypeSelectDialog ----

ChkTypeSelectDialog::ChkTypeSelectDialog(const DbCondition &condition, const QVector<int> &panelIds,
                                         QWidget *parent)
    : CalibrationPagedDialog(QRect(124, 117, 552, 334), 5, tr("请选择要修改的试剂盒类型:"), parent)
    , m_condition(condition)
{
    for (int id : panelIds) {
        // Ids outside the catalogue have no project name, hence no calibration data.
        const QString project = projectname(id);
        if (!project.isEmpty() && CalibrateInfo::Instance()->getCalibratename(project))
            m_ids << id;
    }
    // m_count counts the kept ids, not the ids passed in.
    m_count = m_ids.size();
    connect(m_mapper, &QSignalMapper::mappedInt, this, &ChkTypeSelectDialog::ButtonClicked);
    const QFont font = SettingsPages::captionFont();
    // This builds one page per five ids and always at least one. With 7 ids, (7 - 1) / 5 = 1 gives
    // pages 0 and 1 holding 5 and 2 buttons. With 0 ids, (0 - 1) / 5 truncates to 0, so one empty
    // page is added and the break ends the loop.
    for (int p = 0; p <= (m_count - 1) / 5 || p == 0; ++p) {
        auto *page = new QWidget;
        page->setObjectName(QStringLiteral("page"));
        auto *layout = new QVBoxLayout(page);
        layout->setSpacing(5);
        layout->addStretch();
        for (int i = 5 * p; i < qMin(m_count, 5 * p + 5); ++i) {
            auto *choice = new TVXPushButton(page);
            choice->setPicName(QStringLiteral(":/images/chktypebutton"));
            choice->setText(projectnameChange(m_ids.at(i)));
            choice->setFont(font, false);
            layout->addWidget(choice, 0, Qt::AlignCenter);
            // The mapped id is the index into m_ids, not the panel id.
            addChoice(page, choice, i);
        }
        layout->addStretch();
        m_stack->addWidget(page);
        if (m_count == 0)
            break;
    }
    m_stack->setCurrentIndex(0);
    updatePaging();
}

QString ChkTypeSelectDialog::projectname(const int &panelId) const
{
    // The internal check disc keeps no calibration data of its own.
    if (panelId == PanelCatalog::kInternalCheck)
        return QString();
    return PanelCatalog::projectName(panelId);
}

QString ChkTypeSelectDialog::projectnameChange(const int &panelId) const
{
    // The QC chain's panel-type step shows the same names, translated there.
    return RecordNames::panelName(panelId, "QCChkTypeSelectDialog");
}

void ChkTypeSelectDialog::ButtonClicked(int id)
{
    // ButtonClicked turns the index back into a panel id, ignoring indices outside m_ids.
    if (id < 0 || id >= m_ids.size())
        return;
    const int panelId = m_ids.at(id);
    // Keeps the date window and adds the panel, so the lots come from checks of that panel in that
    // range.
    DbCondition lotCondition = m_condition;
    lotCondition.equal(QStringLiteral("panelid"), panelId);
    QStringList lots;
    SqliteInterface::Instance()->getLot(lotCondition, lots);
    runChild(new SelectLotDialog(lotCondition, lots, projectname(panelId), this));
}

// ---- SelectLotDialog ----

SelectLotDialog::SelectLotDialog(const DbCondition &condition, const QStringList &lots,
                                 const QString &projectName, QWidget *parent)
    // Wide and high enough for the third column and row of lot buttons.
    : CalibrationPagedDialog(QRect(89, 161, 622, 246), 9, tr("请选择要修改的批号:"), parent)
    , m_condition(condition)
    , m_project(projectName)
{
    // A lot without calibration data for this project is left out, and its index is not used.
    for (const QString &lot : lots) {
        if (CalibrateInfo::Instance()->getCalibratelot(m_project, lot))
            m_lots << lot;
    }
    m_count = m_lots.size();
    connect(m_mapper, &QSignalMapper::mappedInt, this, &SelectLotDialog::buttonClickResponse);
    const QFont font = UiStyle::robotoFont(UiStyle::isChinese() ? 16 : 14);
    for (int i = 0; i < m_count; ++i) {
        // Each lot goes on the stack page for its index at nine per page.
        QWidget *page = SettingsPages::pageFor(m_stack, i, 9);
        auto *choice = new TVXPushButton(page);
        choice->setPicName(QStringLiteral(":/images/button"));
        choice->setText(m_lots.at(i));
        choice->setFont(font, false);
        choice->move(UiStyle::nineGridPlace(i, m_count));
        choice->show();
        addChoice(page, choice, i);
    }
    // With no lots no page exists, and paintEvent shows the no-record text.
    if (m_count > 0)
        m_stack->setCurrentIndex(0);
    updatePaging();
}

QString SelectLotDialog::getpassword(const QDateTime &at)
{
    return ServiceCode::forTime(at);
}

void SelectLotDialog::buttonClickResponse(int buttonid)
{
    if (buttonid < 0 || buttonid >= m_lots.size())
        return;
    // Only the Chinese interface asks for the service code. A refused or cancelled code opens
    // nothing.
    if (UiStyle::isChinese() && !ServiceCode::ask(this))
        return;
    runChild(new CalibriteChangeDialog(m_condition, m_project, m_lots.at(buttonid), this));
}
