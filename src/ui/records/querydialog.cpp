/*
 * Builds the record-search form and turns its fields into a bound condition for the result list.
 * The constructor lays out labels, line edits and picture buttons at fixed positions, hides the
 * patient fields in mode 2, and wires a shared calendar, the input method on the name field and
 * the number panel. The picker slots open modal sub-dialogs whose signals write back a caption and
 * a stored value. set() reads every field into m_condition, and query() calls set() before handing
 * that condition to m_runList.
 */
#include "querydialog.h"

#include "querypickers.h"
#include "resulttabledialog.h"

#include "data/globalvariable.h"
#include "data/sqliteinterface.h"
#include "input/inputcontext.h"
#include "input/numberinputpanelcontext.h"
#include "input/tavrinim.h"
#include "platform/clock.h"
#include "widgets/qcustomcalendarwidget.h"
#include "widgets/tvxpushbutton.h"
#include "widgets/uistyle.h"

#include <QDebug>
#include <QLabel>
#include <QLineEdit>

namespace {

// Default list runner: the list opens modally whenever it emits displayResultDialog, and it is
// deleted as soon as querysearchResult returns, so it lives only for this call.
void runResultList(const DbCondition &where, int mode, QWidget *parent)
{
    auto *list = new ResultTableDialog(where, mode, parent);
    QObject::connect(list, &ResultTableDialog::displayResultDialog, list, &QDialog::exec);
    list->querysearchResult();
    delete list;
}

} // namespace

queryDialog::queryDialog(int mode, QWidget *parent)
    : BaseStyleDialog(parent)
    , m_mode(mode)
    , m_runList(runResultList)
{
    // Only when the base has set none: its name carries the background.
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("queryDialog"));
    resize(800, 600);
    setWindowTitle(QStringLiteral("Dialog"));
    const bool chinese = UiStyle::isChinese();
    const QFont big = chinese ? UiStyle::font(16) : UiStyle::robotoFont(14);
    const QFont text = chinese ? UiStyle::font(14) : UiStyle::robotoFont(14);
    const QFont roboto = UiStyle::robotoFont(14);

    const auto label
            = [&](const char *name, const QPoint &at, const QString &caption, int height = 42) {
                  auto *l = new QLabel(caption, this);
                  l->setObjectName(QLatin1String(name));
                  l->setGeometry(at.x(), at.y(), 138, height);
                  l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
                  l->setFont(text);
                  return l;
              };
    const auto edit = [&](const char *name, const QPoint &at, const QFont &font) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setGeometry(at.x(), at.y(), 130, 42);
        e->setAlignment(Qt::AlignCenter);
        e->setStyleSheet(QStringLiteral("border-radius: 5px;  border: 1px solid gray;"));
        e->setFont(font);
        return e;
    };
    const auto button = [&](const char *name, const QString &picture, const QPoint &at,
                            const QString &caption, const QFont &font) {
        auto *b = TVXPushButton::create(this, name, picture, caption, font, at);
        if (picture == QLatin1String(":/images/pushbuttonedit"))
            b->setFixedSize(130, 42); // the picture's size, also where it is missing
        return b;
    };
    const QString edits = QStringLiteral(":/images/pushbuttonedit");
    // Both date buttons start on today in the language's format, because set() parses their text
    // back with the same dateFormat(); text in another format would not parse.
    const QString today = Clock::currentDateTime().date().toString(dateFormat());

    QLabel *nameLabel = label("label_name", {86, 158}, tr("姓    名:"));
    m_name = edit("lineEdit_name", {234, 158}, text);
    QLabel *idLabel = label("label_id", {436, 158}, tr("病 历 号:"));
    m_id = edit("lineEdit_id", {584, 158}, roboto);
    QLabel *ageLabel = label("label_age", {86, 228}, tr("年    龄:"));
    m_age = edit("lineEdit_age", {234, 228}, roboto);
    QLabel *sexLabel = label("label_sex", {436, 228}, tr("性    别:"));
    m_sex = button("pushButton_sex", edits, {584, 228}, tr("全部"), text);
    QLabel *startLabel = label("label_timestart", {86, 298}, tr("开始时间:"));
    m_start = button("pushButton_timestart", edits, {234, 298}, today, roboto);
    QLabel *endLabel = label("label_timeend", {436, 298}, tr("结束时间:"));
    m_end = button("pushButton_timeend", edits, {584, 298}, today, roboto);
    QLabel *officeLabel = label("label_offices", {86, 366}, tr("科    室:"), 45);
    m_offices = button("pushButton_offices", edits, {234, 368}, tr("全部"), text);
    QLabel *typeLabel = label("label_patienttype", {436, 366}, tr("病    区:"), 45);
    m_patientType = button("pushButton_patienttype", edits, {584, 368}, tr("全部"), text);
    const QString bu = QStringLiteral(":/images/bubutton");
    m_query = button("pushButton_Query", bu, {573, 511}, tr("查    询"), big);
    m_back = button("pushButton_Back", bu, {89, 511}, tr("返    回"), big);
    setFocusProxy(m_name);

    // Mode 2 filters by date alone: the patient fields are hidden and the two date rows move to
    // the middle of the form, and set() skips those fields as well.
    if (m_mode == 2) {
        for (QWidget *w : std::initializer_list<QWidget *> {
                     nameLabel, m_name, idLabel, m_id, ageLabel, m_age, sexLabel, m_sex,
                     officeLabel, m_offices, typeLabel, m_patientType})
            w->hide();
        startLabel->move(94, 263);
        m_start->move(234, 263);
        endLabel->move(436, 263);
        m_end->move(576, 263);
    }

    // One calendar serves both date buttons; m_target says which button the picked day goes to.
    m_calendar = new QCustomCalendarWidget(this);
    m_calendar->move(0, 0);
    m_calendar->setGridVisible(false);
    m_calendar->hide();

    // The input method is bound only to the name field: its committed text replaces the name, and
    // when it asks for the current text, sendtext() answers through linetext.
    m_im = new TavrinIM(true);
    m_im->setParent(this);
    InputContext::setInputContext(m_name, m_im);
    connect(m_im, &TavrinIM::setCommitString, this, &queryDialog::setCommitString);
    connect(m_im, &TavrinIM::gettextIm, this, &queryDialog::sendtext);
    connect(this, &queryDialog::linetext, m_im, &TavrinIM::Imlinetext);
    // Without g_ic, the number panel never disables the Query and Back buttons.
    if (g_ic) {
        connect(g_ic, &NumberInputPanelContext::panelshow, this, &queryDialog::panelshow);
        connect(g_ic, &NumberInputPanelContext::panelhide, this, &queryDialog::panelhide);
    }

    connect(m_sex, &QPushButton::clicked, this, &queryDialog::selectsex);
    connect(m_start, &QPushButton::clicked, this, &queryDialog::datestart);
    connect(m_end, &QPushButton::clicked, this, &queryDialog::dateend);
    connect(m_offices, &QPushButton::clicked, this, &queryDialog::selectoffices);
    connect(m_patientType, &QPushButton::clicked, this, &queryDialog::selectpatienttype);
    connect(m_query, &QPushButton::clicked, this, &queryDialog::query);
    connect(m_back, &QPushButton::clicked, this, &queryDialog::back);
    connect(m_calendar, &QCalendarWidget::clicked, this, &queryDialog::Pushclick);
}

queryDialog::~queryDialog() = default;

QString queryDialog::dateFormat()
{
    return UiStyle::isChinese() ? QStringLiteral("yyyy-MM-dd") : QStringLiteral("dd/MM/yyyy");
}

bool queryDialog::set()
{
    DbCondition c;
    const QDate start = QDate::fromString(m_start->text(), dateFormat());
    // The end bound is the day after the chosen end day and is tested with Less, so the whole end
    // day counts: a check at 23:59:59 on that day sorts as text before the next day's "yyyy-MM-dd"
    // string, while anything from the next day onward is left out.
    const QDate end = QDate::fromString(m_end->text(), dateFormat()).addDays(1);
    // Stored check times are "yyyy-MM-ddTHH:mm:ss": day texts bound them as text.
    const QString column
            = m_mode == 2 ? QStringLiteral("chkdatetime") : QStringLiteral("analyzeDate");
    c.add(column, DbCondition::Less, end.toString(QStringLiteral("yyyy-MM-dd")));
    c.add(column, DbCondition::GreaterEqual, start.toString(QStringLiteral("yyyy-MM-dd")));
    if (m_mode != 2) {
        if (!m_name->text().isEmpty())
            c.equal(QStringLiteral("name"), m_name->text());
        // Age is typed in years but matched as an exact number of days: 3 gives an equal test on
        // 1095, and text that is not a number gives 0.
        if (!m_age->text().isEmpty())
            c.equal(QStringLiteral("age"), m_age->text().toInt() * 365);
        if (!m_id->text().isEmpty())
            c.equal(QStringLiteral("id"), m_id->text());
        // Sex is filtered only after a non-"all" choice; choosing "all" sets the button caption
        // back and leaves m_sexWord empty, so either test alone already skips it.
        if (m_sex->text() != tr("全部") && !m_sexWord.isEmpty())
            c.equal(QStringLiteral("sex"), m_sexWord);
        // Office and ward compare the unsplit text kept in m_office and m_typeText, not the button
        // caption, which twoLineCaption may have broken over two lines.
        if (m_offices->text() != tr("全部") && m_office != tr("全部"))
            c.equal(QStringLiteral("office"), m_office);
        if (m_patientType->text() != tr("全部") && m_typeText != tr("全部"))
            c.equal(QStringLiteral("division"), m_typeText);
    }
    // When GetIsOpenInfo() is true and the logged-in user is not an admin, only rows whose
    // test_User equals that user's name match.
    if (SqliteInterface::Instance()->GetIsOpenInfo()
        && GlobalVariable::g_LoginUser.authority != Authority_Admin)
        c.equal(QStringLiteral("test_User"), GlobalVariable::g_LoginUser.name);
    m_condition = c;
    return true;
}

void queryDialog::query()
{
    m_id->clearFocus();
    // repaint() draws the form at once, without waiting for the event loop, before the list is
    // built.
    repaint();
    set();
    m_runList(m_condition, m_mode, this);
}

void queryDialog::back()
{
    // Emitted first so that any picker opened from this form, each of which connects this signal
    // to its own close, closes with it.
    emit deletedialog();
    close();
}

void queryDialog::datestart()
{
    m_target = 0;
    // Each opening resets the calendar to today rather than to the date already on the button.
    m_calendar->setSelectedDate(Clock::currentDateTime().date());
    m_calendar->move(234, 78);
    m_calendar->show();
    m_calendar->raise();
}

void queryDialog::dateend()
{
    m_target = 1;
    m_calendar->setSelectedDate(Clock::currentDateTime().date());
    // The calendar moves to sit near the end column; raise() keeps it above the widgets created
    // before it.
    m_calendar->move(400, 78);
    m_calendar->show();
    m_calendar->raise();
}

void queryDialog::Pushclick(QDate date)
{
    (m_target == 0 ? m_start : m_end)->setText(date.toString(dateFormat()));
    m_calendar->hide();
}

void queryDialog::selectsex()
{
    // The picker lives on the stack and exec() blocks until it closes, so its connections end with
    // it.
    SexSelectDialog picker(this);
    connect(this, &queryDialog::deletedialog, &picker, &QWidget::close);
    connect(&picker, &SexSelectDialog::sendsex, this, &queryDialog::setsex);
    // The picker sends both the caption for the button and the stored word that set() uses; "all"
    // sends an empty word.
    connect(&picker, &SexSelectDialog::sendsexword, this, &queryDialog::setsexword);
    picker.exec();
}

void queryDialog::selectoffices()
{
    OfficesSelectDialog picker(this);
    connect(this, &queryDialog::deletedialog, &picker, &QWidget::close);
    connect(&picker, &OfficesSelectDialog::sendoffices, this, &queryDialog::setoffices);
    picker.exec();
}

void queryDialog::selectpatienttype()
{
    PatientTypeSelectDialog picker(this);
    connect(this, &queryDialog::deletedialog, &picker, &QWidget::close);
    connect(&picker, &PatientTypeSelectDialog::sendpatienttype, this, &queryDialog::setpatienttype);
    picker.exec();
}

void queryDialog::setsex(QString text)
{
    m_sex->setText(text);
}

void queryDialog::setsexword(QString word)
{
    m_sexWord = word;
}

// Outside Chinese, a text of exactly two space-separated words goes over two lines, "A B" becoming
// "A\nB"; one word, three or more, or a double space, which adds an empty part, leaves the text
// unchanged.
QString queryDialog::twoLineCaption(const QString &text)
{
    if (UiStyle::isChinese())
        return text;
    const QStringList parts = text.split(QLatin1Char(' '), Qt::KeepEmptyParts);
    return parts.size() == 2 ? parts.at(0) + QLatin1Char('\n') + parts.at(1) : text;
}

void queryDialog::setoffices(QString text)
{
    m_office = text;
    m_offices->setText(twoLineCaption(text));
}

void queryDialog::setpatienttype(QString text)
{
    m_typeText = text;
    m_patientType->setText(twoLineCaption(text));
}

void queryDialog::setCommitString(QString text)
{
    m_name->setText(text);
}

void queryDialog::sendtext()
{
    emit linetext(m_name->text());
}

void queryDialog::panelshow()
{
    // While the number panel is shown, Query and Back are disabled and show the greyed picture;
    // panelhide() restores both.
    for (TVXPushButton *b : {m_query, m_back}) {
        b->setEnabled(false);
        b->setPicName(QStringLiteral(":/images/bubutton_x"));
    }
}

void queryDialog::panelhide()
{
    for (TVXPushButton *b : {m_query, m_back}) {
        b->setEnabled(true);
        b->setPicName(QStringLiteral(":/images/bubutton"));
    }
}
