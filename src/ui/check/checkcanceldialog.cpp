/*
 * A please-wait screen for a check run that is stopping. It asks the run to stop when built, polls
 * it every second and closes as soon as the thread is no longer running. Closing also clears
 * GlobalVariable::biocheck.
 */
#include "checkcanceldialog.h"

#include "TestCfg/projectthread.h"
#include "data/globalvariable.h"
#include "platform/clock.h"
#include "widgets/uistyle.h"

#include <QDebug>
#include <QPainter>

CheckCancelDialog::CheckCancelDialog(ProjectThread &thread, QWidget *parent)
    : BaseStyleDialog(parent)
    , m_thread(thread)
{
    if (objectName().isEmpty()) // the base's name carries the background
        setObjectName(QStringLiteral("CheckCancelDialog"));
    setWindowTitle(tr("Dialog"));
    connect(&m_timer, &QTimer::timeout, this, &CheckCancelDialog::updatetime);
    Clock::startTimer(&m_timer, kPollMs);
    // Stop is asked only while the thread runs; a run that has already ended closes on the first
    // poll.
    if (m_thread.isRunning()) {
        qDebug("check cancelled: stopping the run");
        m_thread.Stop();
    }
}

CheckCancelDialog::~CheckCancelDialog() = default;

void CheckCancelDialog::updatetime()
{
    ++m_ticks;
    // The screen waits only while the thread is both unfinished and running. Example: polls 1 and
    // 2 see it running, poll 3 sees it finished, so the screen closes with ticks() at 3.
    if (!m_thread.isFinished() && m_thread.isRunning())
        return;
    GlobalVariable::biocheck = false;
    m_timer.stop();
    close();
}

void CheckCancelDialog::paintEvent(QPaintEvent *event)
{
    BaseStyleDialog::paintEvent(event);
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.setFont(UiStyle::font(16));
    // Drawn after the base, so the text lies over its background.
    painter.drawText(QRect(0, 269, 800, 30), Qt::AlignCenter, tr("检测取消中,请等待"));
}
