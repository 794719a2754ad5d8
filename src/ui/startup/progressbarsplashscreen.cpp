/*
 * Paints the start-up splash from a language-dependent background and a bar picture holding two
 * looks in its halves, split at filledWidth; setCurProcess stores a phase and repaints at once.
 */
#include "progressbarsplashscreen.h"

#include "data/globalvariable.h"
#include "widgets/uistyle.h"

#include <QDebug>
#include <QPainter>

ProgressBarSplashScreen::ProgressBarSplashScreen()
{
    UiStyle::ensureResources();
    // The splash's own pixmap gives the widget its size; paintEvent draws m_background over it.
    setPixmap(QPixmap(QStringLiteral(":images/mainwindow_background.png")));
    m_background = QPixmap(GlobalVariable::slanguage == GlobalVariable::Chinese
                                   ? QStringLiteral(":images/initbackground.png")
                                   : QStringLiteral(":images/initbackground_other.png"));
    m_bar = QPixmap(QStringLiteral(":images/progressbar.png"));
}

void ProgressBarSplashScreen::setCurProcess(SplashScreen_Process phase)
{
    m_phase = phase;
    qDebug() << "splash phase" << int(phase);
    // Start-up keeps the GUI thread busy, so paint now rather than queue it.
    repaint();
}

int ProgressBarSplashScreen::filledWidth() const
{
    // At width 800, Process_Drawer (4) gives int(800 × 4/9) = 355; the largest phase,
    // Process_Links (8), gives 711, so the bar never fills completely.
    return int(width() * (double(m_phase) / kPhases));
}

void ProgressBarSplashScreen::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_background);
    const int half = m_bar.height() / 2;
    const int barWidth = m_bar.width();
    // The lower half of the bar picture is drawn across the full width; the upper half then covers
    // it from the fill edge on, so only the part left of the edge keeps the lower half.
    painter.drawPixmap(0, kBarY, m_bar, 0, half, barWidth, half);
    const int from = filledWidth();
    if (from < barWidth)
        painter.drawPixmap(from, kBarY, m_bar, from, 0, barWidth - from, half);
    painter.setFont(UiStyle::font(12));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(Qt::black);
    // The text is centred in the area from the bar's top to the bottom of the 800 by 600 screen.
    painter.drawText(QRect(QPoint(0, kBarY), QPoint(799, 599)), Qt::AlignCenter,
                     tr("系统自检中..."));
}
