/*
 * Builds the vertical stepper from three stacked children and passes on their events as signals.
 * The constructor fixes the widget's size to the width by the sum of the three heights. InitDialog
 * places the add key at the top, the value label below topHeight and the sub key below that. The
 * four private slots only re-emit the keys' presses and releases, so the owner changes the value
 * through setvalue and reads it back with getvalue or getvalues.
 */
#include "datetimewidget.h"

#include "tvxpushbutton.h"
#include "uistyle.h"

#include <QLabel>

namespace {
// One delay value is shared by both keys, so plus and minus are configured alike through setDelay.
constexpr int kStepDelayMs = 150;
}

DateTimeWidget::DateTimeWidget(int width, int topHeight, int labelHeight, int bottomHeight,
                               QWidget *parent)
    : QWidget(parent)
    , m_styleSheet(QStringLiteral("QLabel {background-image: url(:/images/timelabel.png);}"))
    , m_width(width)
    , m_topHeight(topHeight)
    , m_bottomHeight(bottomHeight)
    , m_labelHeight(labelHeight)
{
    UiStyle::ensureResources();
    // Minimum and maximum are both set to this size, so layouts can neither stretch nor shrink it;
    // e.g. 60, 40, 50, 40 gives 60 x 130.
    const QSize size(width, topHeight + labelHeight + bottomHeight);
    setMinimumSize(size);
    setMaximumSize(size);
    // InitDialog must run before setfont, which dereferences m_label.
    InitDialog();
    setWindowFlags(Qt::FramelessWindowHint);
    setfont(20);
}

DateTimeWidget::~DateTimeWidget() = default;

void DateTimeWidget::InitDialog()
{
    m_add = new TVXPushButton(this);
    m_add->setPicName(QStringLiteral(":/images/timeadd"));
    m_add->setDelay(kStepDelayMs);
    m_add->move(0, 0);
    m_sub = new TVXPushButton(this);
    m_sub->setPicName(QStringLiteral(":/images/timesub"));
    m_sub->setDelay(kStepDelayMs);
    // The sub key starts right under the label, so bottomHeight is the band it occupies; e.g.
    // topHeight 40 and labelHeight 50 put it at y 90.
    m_sub->move(0, m_topHeight + m_labelHeight);
    m_label = new QLabel(this);
    m_label->setGeometry(0, m_topHeight, m_width, m_labelHeight);
    m_label->setText(QStringLiteral("0"));
    m_label->setAlignment(Qt::AlignCenter);
    // Only the value label: the keys' caption labels must not take this background.
    m_label->setStyleSheet(m_styleSheet);
    // Each key's press and release reaches the owner only through these relays; nothing here
    // changes the shown value.
    connect(m_add, &TVXPushButton::pressed, this, &DateTimeWidget::on_add_pressed);
    connect(m_add, &TVXPushButton::released, this, &DateTimeWidget::on_add_released);
    connect(m_sub, &TVXPushButton::pressed, this, &DateTimeWidget::on_sub_pressed);
    connect(m_sub, &TVXPushButton::released, this, &DateTimeWidget::on_sub_released);
}

void DateTimeWidget::on_add_pressed()
{
    emit add_pressed();
}

void DateTimeWidget::on_add_released()
{
    emit add_released();
}

void DateTimeWidget::on_sub_pressed()
{
    emit sub_pressed();
}

void DateTimeWidget::on_sub_released()
{
    emit sub_released();
}

// Entering and leaving are reported as a pair, so the owner can undo on leave whatever it changed
// on enter.
void DateTimeWidget::enterEvent(QEvent *event)
{
    Q_UNUSED(event)
    emit changeBackgroundcolor();
}

void DateTimeWidget::leaveEvent(QEvent *event)
{
    Q_UNUSED(event)
    emit restoreBackgroundcolor();
}

// Padding adds a leading zero only to 0 to 9: 5 with pad gives "05", while 12 gives "12" and -3
// gives "-3" either way.
void DateTimeWidget::setvalue(int value, bool pad)
{
    if (value >= 0 && value <= 9 && pad)
        m_label->setText(QStringLiteral("0") + QString::number(value));
    else
        m_label->setText(QString::number(value));
}

// Parses the label text, so "05" reads as 5 and text that is not an integer reads as 0.
int DateTimeWidget::getvalue() const
{
    return m_label->text().toInt();
}

QString DateTimeWidget::getvalues() const
{
    return m_label->text();
}

void DateTimeWidget::setfont(int pointSize)
{
    m_label->setFont(UiStyle::robotoFont(pointSize));
}
