/*
 * Runs touch calibration by drawing one target at a time and reacting to TsReadRawThread's press,
 * release, click and long idle signals. A press starts a hold timer that changes the prompt. Each
 * click submits the raw point for the current target. When every target is accepted, the reader
 * computes the calibration; success ends the application event loop with kExitCalibrated. setPoint
 * keeps the reader's currentPoint equal to the dialog's, and closing the dialog stops the reader.
 */
#include "tscalibratedialog.h"

#include "device/tsreadrawthread.h"
#include "logger.h"
#include "platform/clock.h"
#include "widgets/mymessagebox.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPainter>
#include <QTimer>

TsCalibrateDialog::TsCalibrateDialog(bool closeOnIdle, QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint)
    , m_holdTimer(new QTimer(this))
{
    setFixedSize(800, 600);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);

    TsReadRawThread *reader = TsReadRawThread::Instance();
    // UniqueConnection stops a second connect of the same signal and slot pair from being added to
    // this dialog.
    const auto unique = Qt::ConnectionType(Qt::AutoConnection | Qt::UniqueConnection);
    connect(reader, &TsReadRawThread::Signals_touchScreenPressed, this,
            &TsCalibrateDialog::Slots_touchScreenPressed, unique);
    connect(reader, &TsReadRawThread::Signals_touchScreenReleased, this,
            &TsCalibrateDialog::Slots_touchScreenReleased, unique);
    connect(reader, &TsReadRawThread::Signals_touchScreenClicked, this,
            &TsCalibrateDialog::Slots_touchScreenClicked, unique);
    // Only when closeOnIdle is set does a long time without touch close the screen, and the target
    // is then reset to 0.
    if (closeOnIdle)
        connect(reader, &TsReadRawThread::Signals_touchScreenLongNoPressed, this,
                &TsCalibrateDialog::Slots_touchScreenLongNoPressed, unique);
    m_holdTimer->setSingleShot(true);
    // Once a press has been held for kLongPressMs, scaled by Clock, the prompt changes to the
    // release hint.
    m_holdTimer->setInterval(Clock::scaled(TsReadRawThread::kLongPressMs));
    connect(m_holdTimer, &QTimer::timeout, this, &TsCalibrateDialog::Slots_timeOut);
    // Starts at the target the reader is already on.
    m_currentPoint = reader->currentPoint;
    qCInfo(lcUi) << "touch calibration screen opened";
    // Without a panel no signal would ever come: say so instead of waiting.
    if (!reader->isRunning())
        QTimer::singleShot(0, this, &TsCalibrateDialog::tellNoDevice);
}

TsCalibrateDialog::~TsCalibrateDialog()
{
    m_holdTimer->stop();
    TsReadRawThread *reader = TsReadRawThread::Instance();
    // Drops every connection from the reader to this dialog, so a later screen starts with none of
    // them.
    disconnect(reader, nullptr, this, nullptr);
}

void TsCalibrateDialog::recalibrate(QWidget *parent)
{
    // The reader is started before the screen opens; closeEvent stops it.
    TsReadRawThread::Instance()->Start(false);
    auto *screen = new TsCalibrateDialog(true, parent);
    screen->exec();
    screen->deleteLater();
}

void TsCalibrateDialog::tellNoDevice()
{
    qCWarning(lcUi) << "touch calibration: no touch device";
    myMessageBox box(tr("未检测到触摸屏，无法校准"), 1, QString(), this);
    box.exec();
    close();
}

void TsCalibrateDialog::setPoint(int point)
{
    m_currentPoint = point;
    TsReadRawThread::Instance()->currentPoint = point;
}

void TsCalibrateDialog::Slots_touchScreenPressed()
{
    // Prompt 1 shows the wait text until release or until the hold timer moves it to prompt 2.
    m_holdTimer->start();
    m_promptState = 1;
    update();
}

void TsCalibrateDialog::Slots_timeOut()
{
    m_promptState = 2;
    update();
    m_holdTimer->stop();
}

void TsCalibrateDialog::Slots_touchScreenReleased()
{
    m_holdTimer->stop();
    m_promptState = 0;
    update();
}

void TsCalibrateDialog::Slots_touchScreenClicked()
{
    m_holdTimer->stop();
    TsReadRawThread *reader = TsReadRawThread::Instance();
    const int target = m_currentPoint;
    // The reader judges the point for the current target; a rejected click keeps the same target.
    const bool accepted = reader->getpost(TsReadRawThread::CalibrationPosition(target));
    if (accepted)
        setPoint(target + 1);
    // Said once the next target is set: a press that follows the word lands on it.
    qCInfo(lcUi) << "touch calibration: target" << target << (accepted ? "accepted" : "rejected");
    if (accepted) {
        // Reaching kTargets resets the target to 0 before computing, so a failed computation
        // restarts from the first target.
        if (m_currentPoint == TsReadRawThread::kTargets) {
            setPoint(0);
            if (reader->performCalibration()) {
                // Ends the application's event loop with kExitCalibrated as its return code.
                QCoreApplication::exit(kExitCalibrated);
                close();
                return;
            }
            // The old calibration stays; the operator starts again from the first target.
            m_promptState = 0;
            update();
            myMessageBox box(tr("屏幕校准失败，请重新校准"), 1, QString(), this);
            box.exec();
            return;
        }
    }
    m_promptState = 0;
    update();
}

void TsCalibrateDialog::Slots_touchScreenLongNoPressed()
{
    setPoint(0);
    close();
}

void TsCalibrateDialog::closeEvent(QCloseEvent *event)
{
    TsReadRawThread::Instance()->Stop();
    event->accept();
}

void TsCalibrateDialog::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    const QPair<int, int> point = TsReadRawThread::Instance()->targetMap.value(
            TsReadRawThread::CalibrationPosition(m_currentPoint), qMakePair(0, 0));
    QPainter painter(this);
    drawCalibrationShape(&painter, point.first, point.second);
    switch (m_promptState) {
    case 1:
        drawTipsText(&painter, tr("请等待......"), Qt::red);
        break;
    case 2:
        drawTipsText(&painter, tr("放开后继续"), Qt::black);
        break;
    default:
        drawTipsText(&painter, tr("点取红色方块"), Qt::black);
        break;
    }
}

void TsCalibrateDialog::drawCalibrationShape(QPainter *painter, int x, int y)
{
    painter->setPen(QPen(Qt::red, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin));
    painter->setBrush(QBrush(Qt::red, Qt::SolidPattern));
    // Marks the target with a red 4 by 4 square from x-2 to x+1, inside a blue circle 40 pixels
    // across.
    painter->drawRect(QRect(QPoint(x - 2, y - 2), QPoint(x + 1, y + 1)));
    painter->setPen(QPen(Qt::blue, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin));
    painter->setBrush(Qt::NoBrush);
    painter->drawEllipse(QRect(QPoint(x - 20, y - 20), QPoint(x + 19, y + 19)));
}

void TsCalibrateDialog::drawTipsText(QPainter *painter, const QString &text, const QColor &color)
{
    painter->setPen(color);
    painter->setBrush(Qt::NoBrush);
    // The text band runs from y 310 to 359 across the full 800-pixel width.
    painter->drawText(QRect(QPoint(0, 310), QPoint(799, 359)), Qt::AlignCenter, text);
}
