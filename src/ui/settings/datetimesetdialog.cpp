/*
 * Shows the instrument's clock as a date caption on a button and three two-digit hour, minute and
 * second fields. The display refreshes every 100 ms until the operator touches a field or opens
 * the calendar; that freezes it so an edit is not overwritten. Save reads the caption and fields
 * through parseEntry and passes the result to SystemClock::set. On success it resumes the live
 * display and sets GlobalVariable::gs_Datetime, which Exit checks in mode 1 before it lets the
 * dialog close. The auto toggle writes the flipped flag to DeviceSettingIni first, and its picture
 * follows what was stored.
 */
#include "datetimesetdialog.h"

#include "settingsstyle.h"

#include "data/globalvariable.h"
#include "device/systemclock.h"
#include "logger.h"
#include "platform/clock.h"
#include "settings/devicesettingini.h"
#include "widgets/mymessagebox.h"
#include "widgets/qcustomcalendarwidget.h"
#include "widgets/tvxpushbutton.h"
#include "widgets/uistyle.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>
#include <QTimer>

namespace {

const QString kOptionOn = QStringLiteral(":/images/pushbuttonoption_ok");
const QString kOptionOff = QStringLiteral(":/images/pushbuttonoption");

void showOption(TVXPushButton *button, bool on)
{
    button->setPicName(on ? kOptionOn : kOptionOff);
}

QFont captionFont()
{
    // Chinese text gets a 16-point font and every other language Roboto at 14; the labels, Save,
    // Back and the painted caption use it.
    return UiStyle::isChinese() ? UiStyle::font(16) : UiStyle::robotoFont(14);
}

// One or two digits within 0..max; anything else (signs, blanks, "24") is refused.
int field(const QString &text, int max)
{
    // Compiled once; the anchors reject anything beyond the digits, so "7" and "07" pass while
    // "+7", " 7" and "123" fail. -1 is the refusal, which no accepted value can equal: field("24",
    // 23) gives -1, field("23", 23) gives 23.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,2}$"));
    if (!digits.match(text).hasMatch())
        return -1;
    const int value = text.toInt();
    return value <= max ? value : -1;
}

} // namespace

DateTimeSetDialog::DateTimeSetDialog(int mode, QWidget *parent)
    : BaseStyleDialog(parent)
    , m_timer(new QTimer(this))
    , m_mode(mode)
{
    if (objectName().isEmpty()) // the base's name carries the background
        setObjectName(QStringLiteral("DateTimeSetDialog"));
    setWindowTitle(QStringLiteral("Dialog"));

    // These helpers place each widget at a fixed pixel position; the buttons start with no picture
    // or text, which InitDialog supplies.
    const auto button = [this](const char *name, const QPoint &at) {
        return TVXPushButton::create(this, name, QString(), QString(), QFont(), at);
    };
    const auto label
            = [this](const char *name, const QRect &r, const QString &text, Qt::Alignment align) {
                  auto *l = new QLabel(text, this);
                  l->setObjectName(QLatin1String(name));
                  l->setGeometry(r);
                  l->setAlignment(align);
                  l->setFont(captionFont());
                  return l;
              };
    // The three fields sit on row y 310, 64 wide, at x 170, 363 and 556; each unit label takes the
    // 129 pixels after its field, so the next field starts 193 pixels on.
    const auto edit = [this](const char *name, int x) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setGeometry(x, 310, 64, 42);
        e->setAlignment(Qt::AlignCenter);
        e->setFont(UiStyle::robotoFont(14));
        // Only a touch freezes the display, not the focus a new screen hands out.
        e->setFocusPolicy(Qt::ClickFocus);
        return e;
    };
    pushButton_set = button("pushButton_set", QPoint(573, 511));
    pushButton_Back = button("pushButton_Back", QPoint(89, 511));
    pushButton_auto = button("pushButton_auto", QPoint(55, 87));
    pushButton_date = button("pushButton_date", QPoint(170, 230));
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    label("label_date", QRect(10, 230, 130, 42), tr("日期:"), right);
    label("label_time", QRect(10, 310, 130, 42), tr("时间:"), right);
    lineEdit_hour = edit("lineEdit_hour", 170);
    label("label_hour", QRect(234, 310, 129, 42), tr("时"), Qt::AlignCenter);
    lineEdit_minute = edit("lineEdit_minute", 363);
    label("label_minute", QRect(427, 310, 129, 42), tr("分"), Qt::AlignCenter);
    lineEdit_second = edit("lineEdit_second", 556);
    label("label_second", QRect(620, 310, 129, 42), tr("秒"), Qt::AlignCenter);
    connect(pushButton_set, &QPushButton::clicked, this, &DateTimeSetDialog::Save);
    connect(pushButton_Back, &QPushButton::clicked, this, &DateTimeSetDialog::Exit);
    connect(pushButton_auto, &QPushButton::clicked, this, &DateTimeSetDialog::settimestate);
    connect(pushButton_date, &QPushButton::clicked, this, &DateTimeSetDialog::setdate);

    // Runs after every widget exists, since InitDialog styles them and its showNow writes into the
    // three fields; the timer then polls every 100 ms.
    InitDialog();
    load();
    connect(m_timer, &QTimer::timeout, this, &DateTimeSetDialog::updatetime);
    m_timer->start(100);
    for (QLineEdit *e : {lineEdit_hour, lineEdit_minute, lineEdit_second})
        e->installEventFilter(this);
}

DateTimeSetDialog::~DateTimeSetDialog() = default;

QString DateTimeSetDialog::dateFormat()
{
    // The same format writes the caption in showNow and Pushclick and reads it back in parseEntry,
    // so the two must stay alike.
    return UiStyle::isChinese() ? QStringLiteral("yyyy-MM-dd") : QStringLiteral("dd/MM/yyyy");
}

QDateTime DateTimeSetDialog::parseEntry(const QString &dateCaption, const QString &hour,
                                        const QString &minute, const QString &second)
{
    // Any bad part makes the whole entry invalid: hour "7", minute "05", second "60" gives s = -1
    // and an invalid QDateTime, which Save refuses.
    const QDate date = QDate::fromString(dateCaption, dateFormat());
    const int h = field(hour, 23);
    const int m = field(minute, 59);
    const int s = field(second, 59);
    if (!date.isValid() || h < 0 || m < 0 || s < 0)
        return QDateTime();
    return QDateTime(date, QTime(h, m, s));
}

void DateTimeSetDialog::InitDialog()
{
    const QFont font = captionFont();
    pushButton_set->setPicName(QStringLiteral(":/images/bubutton"));
    pushButton_set->setText(tr("保    存"));
    pushButton_set->setFont(font, false);
    pushButton_Back->setPicName(QStringLiteral(":/images/bubutton"));
    pushButton_Back->setText(tr("返    回"));
    pushButton_Back->setFont(font, false);
    pushButton_date->setPicName(QStringLiteral(":/images/pushbuttonedit"));
    pushButton_date->setFont(UiStyle::robotoFont(14), false);
    // Filled at once so the fields are not blank until the first timer tick.
    showNow();
    // The clock is evidently wrong at start-up: the cloud is not offered to fix it.
    if (m_mode == 1)
        pushButton_auto->hide();

    calendar = new QCustomCalendarWidget(this);
    connect(calendar, &QCalendarWidget::clicked, this, &DateTimeSetDialog::Pushclick);
    calendar->move(170, 10);
    calendar->setGridVisible(false);
    calendar->hide();
}

void DateTimeSetDialog::load()
{
    // 1 stands for on, the same test showOption gets here and in settimestate.
    m_autoState = DeviceSettingIni::Instance()->getTimeState();
    showOption(pushButton_auto, m_autoState == 1);
}

void DateTimeSetDialog::showNow()
{
    const QDateTime now = Clock::currentDateTime();
    pushButton_date->setText(now.date().toString(dateFormat()));
    const QTime t = now.time();
    // Polled ten times a second: only a changed field is set, and repainted.
    const auto show = [](QLineEdit *field, int value) {
        const QString text = QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
        if (field->text() != text)
            field->setText(text);
    };
    show(lineEdit_hour, t.hour());
    show(lineEdit_minute, t.minute());
    show(lineEdit_second, t.second());
}

void DateTimeSetDialog::updatetime()
{
    // Runs on every tick, but while frozen it leaves the fields alone so typed digits survive; the
    // timer is not stopped here.
    if (m_live)
        showNow();
}

bool DateTimeSetDialog::eventFilter(QObject *watched, QEvent *event)
{
    // The operator edits a frozen copy of the clock.
    if (event->type() == QEvent::FocusIn
        && (watched == lineEdit_hour || watched == lineEdit_minute || watched == lineEdit_second))
        m_live = false;
    // The filter never consumes the event, so the field still takes focus as usual.
    return BaseStyleDialog::eventFilter(watched, event);
}

void DateTimeSetDialog::setdate()
{
    // Freezing matters here too: showNow rewrites the date caption on each tick and would replace
    // the picked date. The calendar opens on the clock's date, not on the caption.
    m_live = false;
    calendar->setSelectedDate(Clock::currentDateTime().date());
    calendar->show();
    calendar->raise();
}

void DateTimeSetDialog::Pushclick(const QDate &date)
{
    pushButton_date->setText(date.toString(dateFormat()));
    calendar->hide();
}

void DateTimeSetDialog::settimestate()
{
    DeviceSettingIni *settings = DeviceSettingIni::Instance();
    // The flipped value is stored first. If the write fails, the stored state is read back, e.g.
    // on (1) with setTimeState(0) failing, so the toggle shows what the settings really hold.
    if (!settings->setTimeState(m_autoState == 1 ? 0 : 1)) {
        m_autoState = settings->getTimeState();
        showOption(pushButton_auto, m_autoState == 1);
        SettingsStyle::tellNotSaved(this);
        return;
    }
    m_autoState = m_autoState == 1 ? 0 : 1;
    showOption(pushButton_auto, m_autoState == 1);
}

void DateTimeSetDialog::Save()
{
    // Checked before anything runs: a refused entry or a failing tool leaves
    // the clock and the start-up lock as they were.
    const QDateTime entry = parseEntry(pushButton_date->text(), lineEdit_hour->text(),
                                       lineEdit_minute->text(), lineEdit_second->text());
    if (!entry.isValid()) {
        qCWarning(lcUi) << "date and time refused:" << pushButton_date->text()
                        << lineEdit_hour->text() << lineEdit_minute->text()
                        << lineEdit_second->text();
        showMessage(tr("日期或时间设置失败，请检查后重试!"));
        return;
    }
    const SystemClock::Outcome outcome = SystemClock::set(entry);
    if (!SystemClock::isSet(outcome)) {
        showMessage(tr("日期或时间设置失败，请检查后重试!"));
        return;
    }
    // The system clock took the time: it is set, whatever the battery clock did.
    m_live = true;
    // Resuming the live display shows the new clock at once.
    showNow();
    // This flag is what lets Exit close the start-up dialog.
    GlobalVariable::gs_Datetime = true;
    qDebug("set datetime");
    // Set gets the plain success message; any other outcome that isSet accepted warns that the
    // time may need setting again after a restart.
    showMessage(outcome == SystemClock::Outcome::Set
                        ? tr("保存成功!")
                        : tr("时间已设置，但未能写入电池时钟，重启后可能需要重新设置!"));
}

void DateTimeSetDialog::Exit()
{
    // Mode 0 always closes. Mode 1 closes only once a save succeeded in this run; otherwise it
    // repeats the prompt and stays open.
    if (m_mode != 1 || GlobalVariable::gs_Datetime) {
        close();
        return;
    }
    myMessageBoxtwo box(QString(), 1, QString(), QString(), this);
    box.setprompt(tr("系统日期及时间异常，请调整至当前日期、时间。"), 1);
    box.exec();
}

void DateTimeSetDialog::showMessage(const QString &text)
{
    myMessageBox box(text, 1, QString(), this);
    box.exec();
}

void DateTimeSetDialog::paintEvent(QPaintEvent *event)
{
    BaseStyleDialog::paintEvent(event);
    // The auto-sync caption belongs to pushButton_auto, which mode 1 hides, so it is drawn only in
    // other modes.
    if (m_mode == 1)
        return;
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.setFont(captionFont());
    painter.drawText(QPoint(105, 129), tr("自动同步"));
}
