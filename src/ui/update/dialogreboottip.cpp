/*
 * Shows a reboot warning that counts m_count down once a second and accepts by itself when it
 * reaches zero. Confirm also accepts and back rejects. The constructor places the labels and
 * buttons at fixed positions and InitDialog fills in their texts and fonts. The 1000 ms timer
 * drives timerout, which redraws the count through showCount. Every way out stops the timer first,
 * so a later tick cannot call accept after the dialog has already answered.
 */
#include "dialogreboottip.h"

#include "platform/clock.h"
#include "widgets/tvxpushbutton.h"
#include "widgets/uistyle.h"

#include <QLabel>

DialogRebootTip::DialogRebootTip(QWidget *parent)
    : BaseStyleDialog(parent)
{
    setObjectName(QStringLiteral("DialogRebootTip"));
    const auto label = [this](const char *name, const QRect &at) {
        auto *l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        l->setGeometry(at);
        l->setAlignment(Qt::AlignCenter);
        return l;
    };
    m_title = label("label_title", QRect(270, 110, 241, 31));
    m_content = label("label_content", QRect(10, 200, 771, 101));
    m_content->setWordWrap(true);
    m_countLabel = label("label_Count", QRect(270, 370, 241, 31));
    m_back = new TVXPushButton(this);
    m_back->setObjectName(QStringLiteral("pushButton_Back"));
    m_back->move(94, 511);
    m_confirm = new TVXPushButton(this);
    m_confirm->setObjectName(QStringLiteral("pushButton_Confirm"));
    m_confirm->move(610, 510);
    InitDialog();
    connect(m_confirm, &QPushButton::clicked, this, &DialogRebootTip::Confirm);
    connect(m_back, &QPushButton::clicked, this, &DialogRebootTip::Cancel);
    connect(&m_countTimer, &QTimer::timeout, this, &DialogRebootTip::timerout);
    Clock::startTimer(&m_countTimer, 1000);
}

DialogRebootTip::~DialogRebootTip() = default;

void DialogRebootTip::InitDialog()
{
    m_back->setPicName(QStringLiteral(":/images/bubutton"));
    m_confirm->setPicName(QStringLiteral(":/images/bubutton"));
    m_back->setText(tr("取    消"));
    m_confirm->setText(tr("确    认"));
    const QFont font = UiStyle::isChinese() ? UiStyle::font(16) : UiStyle::robotoFont(14);
    m_back->setFont(font, false);
    m_confirm->setFont(font, false);
    for (QLabel *l : {m_title, m_content, m_countLabel})
        l->setFont(font);
    m_title->setText(tr("温馨提示"));
    m_content->setText(
            tr("您已开机超过24小时,设备将在倒计时结束后自动重启。如不想重启，请及时点击取消"));
    // Puts the starting count in the label before the first tick, which comes only a second later.
    showCount();
}

void DialogRebootTip::showCount()
{
    m_countLabel->setText(tr("倒计时:%1").arg(m_count));
}

void DialogRebootTip::timerout()
{
    --m_count;
    showCount();
    // With a start of 30, the thirtieth tick brings the count to 0, shows it and accepts. The <=
    // test also ends a count that starts at or below zero on its first tick.
    if (m_count <= 0) {
        m_countTimer.stop();
        accept();
    }
}

void DialogRebootTip::Confirm()
{
    m_countTimer.stop();
    accept();
}

void DialogRebootTip::Cancel()
{
    m_countTimer.stop();
    reject();
}
