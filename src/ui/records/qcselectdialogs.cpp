/*
 * Chains the QC record screens, each run modally: a date range screen, a kit type list, a lot
 * list, and then QCResultDialog for the chosen lot. Each screen narrows a DbCondition by one more
 * field and hands it to the next through its m_next function. By default that function creates the
 * next screen as a child, runs it with exec and deletes it later. QCPagedDialog is the base of
 * both lists: a page stack with arrows whose visibility and enabled state follow setPaging and the
 * current page. The kit type screen can also upload every run of every listed type through the
 * upload links.
 */
#include "qcselectdialogs.h"

#include "qcgroups.h"
#include "qcresultdialog.h"
#include "recordnames.h"
#include "uploadselectdialog.h"

#include "data/globalvariable.h"
#include "data/sqliteinterface.h"
#include "platform/clock.h"
#include "widgets/mymessagebox.h"
#include "widgets/pleasewaitwidget.h"
#include "widgets/qcustomcalendarwidget.h"
#include "widgets/tvxpushbutton.h"
#include "widgets/uistyle.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QSignalMapper>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

QFont languageFont()
{
    return UiStyle::isChinese() ? UiStyle::font(16) : UiStyle::robotoFont(14);
}

QString dateFormat()
{
    return UiStyle::isChinese() ? QStringLiteral("yyyy-MM-dd") : QStringLiteral("dd/MM/yyyy");
}

// Captioned buttons take the language font and captionless ones a default font. Two known pictures
// also fix the button size.
TVXPushButton *pictureButton(QWidget *parent, const char *name, const QString &picture,
                             const QPoint &at, const QString &caption = QString())
{
    auto *b = TVXPushButton::create(parent, name, picture, caption,
                                    caption.isEmpty() ? QFont() : languageFont(), at);
    // The pictures' sizes, also where a picture is missing.
    if (picture == QLatin1String(":/images/pushbuttonedit"))
        b->setFixedSize(130, 42);
    else if (picture == QLatin1String(":/images/chktypebutton"))
        b->setFixedSize(480, 44);
    return b;
}

// The default message box returns its exec result.
int execBox(const QString &text, int type)
{
    myMessageBox box(text, type, QString(), nullptr);
    return box.exec();
}

} // namespace

// ---- date range ----

QCDateTimeSelectDialog::QCDateTimeSelectDialog(QWidget *parent)
    : BaseStyleDialog(parent)
{
    // Only when the base has set none: its name carries the background.
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("QCDateTimeSelectDialog"));
    resize(800, 600);
    setWindowTitle(QStringLiteral("Dialog"));
    const auto label = [&](const QPoint &at, const QString &text) {
        auto *l = new QLabel(text, this);
        l->setGeometry(at.x(), at.y(), 130, 42);
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        l->setFont(languageFont());
    };
    label({94, 263}, tr("开始时间:"));
    label({436, 263}, tr("结束时间:"));
    // Both date buttons start showing today in the language's date format. condition() parses
    // their text back with that same format.
    const QString today = Clock::currentDateTime().date().toString(dateFormat());
    const QString edit = QStringLiteral(":/images/pushbuttonedit");
    m_start = pictureButton(this, "pushButton_timestart", edit, {234, 263});
    m_end = pictureButton(this, "pushButton_timeend", edit, {576, 263});
    for (TVXPushButton *b : {m_start, m_end}) {
        b->setStyleSheet(QStringLiteral(
                "border-radius: 6px;  border: 1px solid gray;\nbackground-color: rgb(255, 255, "
                "255);"));
        b->setText(today);
        b->setFont(UiStyle::robotoFont(14), false);
        b->setFocusPolicy(Qt::NoFocus);
    }
    const QString bu = QStringLiteral(":/images/bubutton");
    connect(pictureButton(this, "pushButton_Back", bu, {89, 511}, tr("返    回")),
            &QPushButton::clicked, this, &QWidget::close);
    connect(pictureButton(this, "pushButton_Query", bu, {573, 511}, tr("查    询")),
            &QPushButton::clicked, this, &QCDateTimeSelectDialog::query);
    connect(m_start, &QPushButton::clicked, this, &QCDateTimeSelectDialog::datestart);
    connect(m_end, &QPushButton::clicked, this, &QCDateTimeSelectDialog::dateend);

    // One calendar serves both date buttons; m_target records which button receives the picked
    // date.
    m_calendar = new QCustomCalendarWidget(this);
    m_calendar->move(0, 0);
    m_calendar->setGridVisible(false);
    m_calendar->hide();
    connect(m_calendar, &QCalendarWidget::clicked, this, &QCDateTimeSelectDialog::Pushclick);

    // By default the kit type list opens with this range and its types.
    m_next = [this](const DbCondition &condition, const QStringList &types) {
        auto *next = new QCChkTypeSelectDialog(condition, types, this);
        next->exec();
        next->deleteLater();
    };
}

TVXPushButton *QCDateTimeSelectDialog::button(const char *name) const
{
    return findChild<TVXPushButton *>(QLatin1String(name));
}

// Sets target 0, the start button. The calendar always opens on today, not on the date the button
// shows, and is placed under the start button.
void QCDateTimeSelectDialog::datestart()
{
    m_target = 0;
    m_calendar->setSelectedDate(Clock::currentDateTime().date());
    m_calendar->move(234, 43);
    m_calendar->show();
    m_calendar->raise();
}

// Sets target 1, the end button, and places the calendar further right.
void QCDateTimeSelectDialog::dateend()
{
    m_target = 1;
    m_calendar->setSelectedDate(Clock::currentDateTime().date());
    m_calendar->move(400, 43);
    m_calendar->show();
    m_calendar->raise();
}

// Writes the picked date into the target button in the display format and closes the calendar.
void QCDateTimeSelectDialog::Pushclick(QDate date)
{
    (m_target == 0 ? m_start : m_end)->setText(date.toString(dateFormat()));
    m_calendar->hide();
}

DbCondition QCDateTimeSelectDialog::condition() const
{
    const QDate start = QDate::fromString(m_start->text(), dateFormat());
    // The end day is moved one day on and compared with Less, so the whole last day is included. A
    // range from day D to day D gives analyzeDate >= D and analyzeDate < D + 1.
    const QDate end = QDate::fromString(m_end->text(), dateFormat()).addDays(1);
    DbCondition c;
    c.add(QStringLiteral("analyzeDate"), DbCondition::Less,
          end.toString(QStringLiteral("yyyy-MM-dd")));
    c.add(QStringLiteral("analyzeDate"), DbCondition::GreaterEqual,
          start.toString(QStringLiteral("yyyy-MM-dd")));
    // When user info is enabled and the user is not an admin, only the user's own runs are
    // selected.
    if (SqliteInterface::Instance()->GetIsOpenInfo()
        && GlobalVariable::g_LoginUser.authority != Authority_Admin)
        c.equal(QStringLiteral("test_User"), GlobalVariable::g_LoginUser.name);
    return c;
}

// Fetches the kit types found in the range and opens the next screen even when there are none;
// that screen then shows its empty message.
void QCDateTimeSelectDialog::query()
{
    const DbCondition c = condition();
    QStringList types;
    SqliteInterface::Instance()->getQCChktype(c, types);
    m_next(c, types);
}

// ---- paged screens ----

QCPagedDialog::QCPagedDialog(const QString &objectName, const QRect &stackGeometry, int arrowY,
                             QWidget *parent)
    : BaseStyleDialog(parent)
    , m_stack(new QStackedWidget(this))
    , m_group(new QButtonGroup(this))
    , m_mapper(new QSignalMapper(this))
{
    // Each subclass passes its own object name, stack place and arrow height.
    setObjectName(objectName);
    resize(800, 600);
    setWindowTitle(QStringLiteral("Dialog"));
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    m_stack->setGeometry(stackGeometry);
    m_left = pictureButton(this, "pushButton_left", QStringLiteral(":/images/leftbutton"),
                           {40, arrowY});
    m_right = pictureButton(this, "pushButton_right", QStringLiteral(":/images/rightbutton"),
                            {716, arrowY});
    connect(m_left, &QPushButton::clicked, this, &QCPagedDialog::pageup);
    connect(m_right, &QPushButton::clicked, this, &QCPagedDialog::pagedown);
    // Every page change re-runs updatePaging, so the arrows follow the shown page.
    connect(m_stack, &QStackedWidget::currentChanged, this, &QCPagedDialog::updatePaging);
}

TVXPushButton *QCPagedDialog::button(const char *name) const
{
    return findChild<TVXPushButton *>(QLatin1String(name));
}

void QCPagedDialog::pageup()
{
    if (m_stack->currentIndex() > 0)
        m_stack->setCurrentIndex(m_stack->currentIndex() - 1);
}

void QCPagedDialog::pagedown()
{
    if (m_stack->currentIndex() < m_stack->count() - 1)
        m_stack->setCurrentIndex(m_stack->currentIndex() + 1);
}

// Arrows show only when the item count is above the number per page. With 5 per page, 6 items show
// arrows and 5 do not.
void QCPagedDialog::setPaging(int count, int perPage)
{
    m_count = count;
    m_perPage = perPage;
    updatePaging();
}

void QCPagedDialog::updatePaging()
{
    const bool paged = m_count > m_perPage;
    m_left->setVisible(paged);
    m_right->setVisible(paged);
    if (paged)
        setPageArrows(m_left, m_right, m_stack->currentIndex() == 0,
                      m_stack->currentIndex() == m_stack->count() - 1);
}

// With items present, the title is drawn at (80, 90); with none, the empty message is centred
// across the middle of the screen.
void QCPagedDialog::paintTitle(const QString &title, const QString &empty, int count)
{
    QPainter p(this);
    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    if (count > 0) {
        p.setFont(languageFont());
        p.drawText(QPoint(80, 90), title);
    } else {
        p.setFont(UiStyle::isChinese() ? UiStyle::font(16) : UiStyle::robotoFont(16));
        p.drawText(QRect(0, 269, 800, 30), Qt::AlignCenter, empty);
    }
}

// ---- check types ----

QCChkTypeSelectDialog::QCChkTypeSelectDialog(const DbCondition &condition, const QStringList &types,
                                             QWidget *parent, UploadLinks *links)
    : QCPagedDialog(QStringLiteral("QCChkTypeSelectDialog"), QRect(150, 117, 500, 334), 263, parent)
    , m_condition(condition)
    , m_types(types)
    , m_links(links ? links : UploadLinks::program())
    , m_box(execBox)
{
    const QString bu = QStringLiteral(":/images/bubutton");
    connect(pictureButton(this, "pushButton_back", bu, {89, 511}, tr("返    回")),
            &QPushButton::clicked, this, &QWidget::close);
    TVXPushButton *send = pictureButton(this, "pushButton_upload", bu, {573, 511}, tr("上    传"));
    connect(send, &QPushButton::clicked, this, &QCChkTypeSelectDialog::upload);
    // Upload is offered only when there is at least one type.
    send->setVisible(!m_types.isEmpty());

    const int n = m_types.size();
    // Pages are counted as (n - 1) / kPerPage + 1. For n = 0, -1 / kPerPage truncates to 0 when
    // kPerPage is above 1, so one empty page is still added.
    for (int j = 0; j <= (n - 1) / kPerPage; ++j) {
        auto *page = new QWidget;
        page->setObjectName(QStringLiteral("page"));
        auto *box = new QVBoxLayout(page);
        box->setSpacing(5);
        box->addStretch();
        for (int i = j * kPerPage; i < qMin(j * kPerPage + kPerPage, n); ++i) {
            auto *b = pictureButton(page, "typeButton", QStringLiteral(":/images/chktypebutton"),
                                    {0, 0}, projectnameChange(m_types.at(i)));
            box->addWidget(b, 0, Qt::AlignCenter);
            // The mapper turns each click into its index i, which is also the button's id in the
            // group and its place in m_types.
            connect(b, &QPushButton::clicked, m_mapper, qOverload<>(&QSignalMapper::map));
            m_mapper->setMapping(b, i);
            m_group->addButton(b, i);
        }
        box->addStretch();
        m_stack->addWidget(page);
    }
    m_stack->setCurrentIndex(0);
    setPaging(n, kPerPage);
    connect(m_mapper, &QSignalMapper::mappedInt, this, &QCChkTypeSelectDialog::ButtonClicked);

    m_next = [this](const DbCondition &c, const QStringList &lots) {
        auto *next = new QCSelectLotDialog(c, lots, this);
        next->exec();
        next->deleteLater();
    };
}

// Strips a "_wholeblood" ending and, if what remains is a number, looks up the panel name for it.
// For example, "12_wholeblood" becomes panelName(12) and "abc" stays "abc". An empty lookup result
// also falls back to the raw type.
QString QCChkTypeSelectDialog::projectnameChange(const QString &type) const
{
    QString base = type;
    if (base.endsWith(QLatin1String("_wholeblood")))
        base.chop(int(qstrlen("_wholeblood")));
    bool number = false;
    const int id = base.toInt(&number);
    const QString name = number ? RecordNames::panelName(id, "QCChkTypeSelectDialog") : QString();
    return name.isEmpty() ? type : name;
}

void QCChkTypeSelectDialog::paintEvent(QPaintEvent *event)
{
    QCPagedDialog::paintEvent(event);
    paintTitle(tr("请选择要查询的试剂盒类型:"), tr("没有质控项目！"), m_types.size());
}

void QCChkTypeSelectDialog::ButtonClicked(int index)
{
    DbCondition c = m_condition;
    // value gives an empty type for an index outside the list.
    c.equal(QStringLiteral("analyzeType"), m_types.value(index));
    QStringList lots;
    SqliteInterface::Instance()->getQCLot(c, lots);
    m_next(c, lots);
}

// For each type, each of its lots and each run of that lot, the run is sent over all three links.
// This all happens in one blocking pass; events are processed only once, to paint the wait widget.
void QCChkTypeSelectDialog::upload()
{
    auto *wait = new PleaseWaitWidget(tr("上传中"), 0, this);
    wait->show();
    QCoreApplication::processEvents();
    for (const QString &type : qAsConst(m_types)) {
        DbCondition a = m_condition;
        a.equal(QStringLiteral("analyzeType"), type);
        QStringList lots;
        SqliteInterface::Instance()->getQCLot(a, lots);
        for (const QString &lot : qAsConst(lots)) {
            DbCondition b = a;
            b.equal(QStringLiteral("lot"), lot);
            // One group per run: date and time, not the time of day alone.
            for (const QVector<QualityControlResult> &group : qcGroups(b)) {
                m_links->sendQCCable(group);
                m_links->sendQCPhone(group);
                m_links->sendQCModule(group);
            }
        }
    }
    wait->close();
    // The completion message is shown whether or not anything was sent.
    m_box(tr("上传完成!"), 1);
}

// ---- lots ----

QCSelectLotDialog::QCSelectLotDialog(const DbCondition &condition, const QStringList &lots,
                                     QWidget *parent)
    : QCPagedDialog(QStringLiteral("QCSelectLotDialog"), QRect(89, 161, 622, 246), 266, parent)
    , m_condition(condition)
    , m_lots(lots)
{
    connect(pictureButton(this, "pushButton_Back", QStringLiteral(":/images/bubutton"), {89, 511},
                          tr("返    回")),
            &QPushButton::clicked, this, &QWidget::close);
    createButtons();
    connect(m_mapper, &QSignalMapper::mappedInt, this, &QCSelectLotDialog::buttonClickResponse);
    m_next = [this](const DbCondition &c, const QString &lot) {
        auto *report = new QCResultDialog(c, lot, this);
        report->exec();
        report->deleteLater();
    };
}

// Starts a new page every kPerPage lots and places each button by its index among all n lots. The
// final arrow state is settled by setPaging after the loop.
void QCSelectLotDialog::createButtons()
{
    const int n = m_lots.size();
    QWidget *page = nullptr;
    const QFont font = UiStyle::robotoFont(UiStyle::isChinese() ? 16 : 14);
    for (int i = 0; i < n; ++i) {
        if (i % kPerPage == 0) {
            page = new QWidget;
            page->setObjectName(QStringLiteral("page"));
            m_stack->addWidget(page);
            // Each new page is made current while it is filled, and the stack returns to the first
            // page after the loop.
            m_stack->setCurrentWidget(page);
        }
        auto *b = new TVXPushButton(page);
        b->setObjectName(QStringLiteral("lotButton"));
        b->setPicName(QStringLiteral(":/images/button"));
        b->setText(m_lots.at(i));
        b->setFont(font, false);
        b->move(UiStyle::nineGridPlace(i, n));
        b->show();
        connect(b, &QPushButton::clicked, m_mapper, qOverload<>(&QSignalMapper::map));
        m_mapper->setMapping(b, i);
        m_group->addButton(b, i);
    }
    m_stack->setCurrentIndex(0);
    setPaging(n, kPerPage);
}

void QCSelectLotDialog::paintEvent(QPaintEvent *event)
{
    QCPagedDialog::paintEvent(event);
    paintTitle(tr("请选择要查询的批号:"), tr("没有质控批号！"), m_lots.size());
}

void QCSelectLotDialog::buttonClickResponse(int index)
{
    DbCondition c = m_condition;
    // value gives an empty lot for an index outside the list.
    m_next(c, m_lots.value(index));
}
