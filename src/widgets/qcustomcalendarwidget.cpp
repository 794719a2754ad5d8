/*
 * Builds a month calendar whose own navigation bar is hidden and replaced by a dark-blue bar with
 * month and year paging buttons, the calendar's month menu and a white year label. The constructor
 * runs initControl, which sets size, locale, weekend colour and headers, then calls initTopWidget,
 * which builds the bar and puts it above the calendar body. All four paging buttons go to
 * onbtnClicked; each page change comes back through currentPageChanged to setDataLabelTimeText,
 * which rewrites the year label.
 */
#include "data/globalvariable.h"
#include "qcustomcalendarwidget.h"

#include "uistyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTextCharFormat>
#include <QToolButton>
#include <QVBoxLayout>

QCustomCalendarWidget::QCustomCalendarWidget(QWidget *parent)
    : QCalendarWidget(parent)
{
    UiStyle::ensureResources();
    initControl();
}

QCustomCalendarWidget::~QCustomCalendarWidget() = default;

// Maps the global language number to a locale by position: 1 is Chinese through 8 Korean, so 3
// gives languages[2], Russian with any country. Anything outside 1..8 gives a default-constructed
// QLocale.
QLocale QCustomCalendarWidget::localeFor(int language)
{
    static const QLocale::Language languages[]
            = {QLocale::Chinese, QLocale::English,    QLocale::Russian, QLocale::Italian,
               QLocale::German,  QLocale::Portuguese, QLocale::Spanish, QLocale::Korean};
    if (language < 1 || language > 8)
        return QLocale();
    return QLocale(languages[language - 1], QLocale::AnyCountry);
}

void QCustomCalendarWidget::initControl()
{
    setFixedSize(382, 220);
    // Six weeks, the weekday header and the top bar must fit the fixed height.
    setFont(UiStyle::font(10));
    const int language = GlobalVariable::slanguage;
    // Outside 1..8 the widget keeps the locale it already has rather than taking localeFor's
    // default.
    if (language >= 1 && language <= 8)
        setLocale(localeFor(language));
    setNavigationBarVisible(false);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    QTextCharFormat weekend;
    weekend.setForeground(QBrush(Qt::red, Qt::SolidPattern));
    setWeekdayTextFormat(Qt::Saturday, weekend);
    setWeekdayTextFormat(Qt::Sunday, weekend);
    initTopWidget();
    // Keeps the year label in step with every page change, whether it comes from the paging
    // buttons or from the month menu.
    connect(this, &QCalendarWidget::currentPageChanged, this,
            &QCustomCalendarWidget::setDataLabelTimeText);
}

void QCustomCalendarWidget::initTopWidget()
{
    auto *topWidget = new QWidget(this);
    topWidget->setObjectName(QStringLiteral("CalendarTopWidget"));
    topWidget->setAttribute(Qt::WA_StyledBackground);
    topWidget->setStyleSheet(QStringLiteral(
            "QWidget#CalendarTopWidget{background-color:rgb(57,87,137)}"
            // The month menu comes from the hidden bar; make it readable on the dark blue.
            "QToolButton#qt_calendar_monthbutton{color:white;background:transparent;border:0px;"
            "padding-right:14px;}"));

    auto makeButton = [topWidget](const char *name, const char *picture) {
        auto *button = new QPushButton(topWidget);
        button->setObjectName(QLatin1String(name));
        button->setFlat(true);
        button->setFixedSize(30, 30);
        button->setFocusPolicy(Qt::NoFocus);
        button->setStyleSheet(
                QStringLiteral("background-image: url(:/images/%1)").arg(QLatin1String(picture)));
        return button;
    };
    m_leftYearBtn = makeButton("CalendarLeftYearBtn", "caledarup.png");
    m_leftMonthBtn = makeButton("CalendarLeftMonthBtn", "caledarup.png");
    m_rightYearBtn = makeButton("CalendarRightYearBtn", "caledarnext.png");
    m_rightMonthBtn = makeButton("CalendarRightMonthBtn", "caledarnext.png");
    m_dataLabel = new QLabel(topWidget);
    m_dataLabel->setObjectName(QStringLiteral("CalendarDataLabel"));
    QPalette pal = m_dataLabel->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    m_dataLabel->setPalette(pal);

    auto *layout = new QHBoxLayout(topWidget);
    layout->setContentsMargins(12, 0, 12, 0);
    layout->setSpacing(4);
    layout->addStretch();
    layout->addStretch();
    layout->addWidget(m_leftMonthBtn);
    // The month menu is the hidden bar's tool button, found by its Qt object name; adding it to
    // this layout moves it into the top bar. If the name is not found, the bar has no month menu.
    if (auto *monthButton = findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton")))
        layout->addWidget(monthButton);
    layout->addWidget(m_rightMonthBtn);
    layout->addStretch();
    layout->addStretch();
    layout->addWidget(m_leftYearBtn);
    layout->addWidget(m_dataLabel);
    layout->addWidget(m_rightYearBtn);
    layout->addStretch();
    layout->addStretch();

    // Index 0 puts the bar above the weekday header and the dates. If the calendar's layout is not
    // a QVBoxLayout, the bar is left unplaced.
    if (auto *body = qobject_cast<QVBoxLayout *>(this->layout()))
        body->insertWidget(0, topWidget);

    for (QPushButton *button : {m_leftYearBtn, m_leftMonthBtn, m_rightYearBtn, m_rightMonthBtn})
        connect(button, &QPushButton::clicked, this, &QCustomCalendarWidget::onbtnClicked);
    // The first label is set here because currentPageChanged fires only on later page changes.
    setDataLabelTimeText(selectedDate().year(), selectedDate().month());
}

void QCustomCalendarWidget::onbtnClicked()
{
    // One slot serves all four buttons and tells them apart by sender(); year buttons move the
    // page twelve months, month buttons one.
    QObject *button = sender();
    if (button == m_leftYearBtn)
        showPreviousYear();
    else if (button == m_leftMonthBtn)
        showPreviousMonth();
    else if (button == m_rightYearBtn)
        showNextYear();
    else if (button == m_rightMonthBtn)
        showNextMonth();
}

void QCustomCalendarWidget::setDataLabelTimeText(int year, int month)
{
    // Only the year is shown; the month is read from the month menu next to it.
    Q_UNUSED(month)
    m_dataLabel->setText(QString::number(year));
}
