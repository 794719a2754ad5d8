#ifndef DEBUGRIG_H
#define DEBUGRIG_H

#include "TestCfg/rundevices.h"
#include "data/globalvariable.h"
#include "device/cls_comcyclethread.h"
#include "instrumentrig.h"
#include "screenshot.h"
#include "ui/engineering/debugdialog.h"
#include "ui/engineering/debugdialog_p.h"
#include "widgets/mymessagebox.h"
#include "widgets/tvxpushbutton.h"

#include <QApplication>
#include <QJsonObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <memory>

// The engineering screen on a simulated instrument: the 747 board and the
// FPGA, every controller talking to them, and the screen built on those.
class DebugRig
{
public:
    DebugRig(const QJsonObject &board = QJsonObject(), const QJsonObject &fpga = QJsonObject())
        : rig(board, fpga)
    {
        channel = std::make_unique<CLS_ComCycleThread>(rig.link.get(), rig.motor.get());
        QObject::connect(
                rig.link.get(), &Comdata::frameWritten, rig.link.get(),
                [written = m_written](const QByteArray &bytes, qint64) { *written += bytes.size(); },
                Qt::DirectConnection);
        // The controllers write one frame while the rig is built, before the
        // count above starts: it is the model's first, and not counted.
        (void)QTest::qWaitFor([this] { return !frames().isEmpty(); }, 10000);
        m_uncounted = frames().size();
    }
    ~DebugRig()
    {
        delete screen.data();
        channel.reset();
    }

    RunDevices devices()
    {
        RunDevices d;
        d.spi = SPIdataThread::Instance();
        d.board = rig.link.get();
        d.motor = rig.motor.get();
        d.temp = rig.temp.get();
        d.mcu = rig.mcu.get();
        d.flash = rig.flash.get();
        d.collect = rig.collect.get();
        d.channel = channel.get();
        d.device = rig.device.get();
        d.optics = rig.optics.get();
        return d;
    }

    DebugDialog *open(const DebugLinks &links = DebugLinks())
    {
        screen = new DebugDialog(nullptr, devices(), links);
        screen->show();
        (void)QTest::qWaitForWindowExposed(screen);
        return screen;
    }
    Ui::Debug *form() const { return screen->form(); }

    // Every frame the board has received, as spaced upper-case hex.
    QStringList frames()
    {
        return rig.board.onModel([this] {
            QStringList all;
            for (const auto &r : rig.board.model->received())
                all << QString::fromLatin1(r.frame.toHex(' ').toUpper());
            return all;
        });
    }
    // The frames received after the first `from`, once `count` of them are in.
    QStringList framesAfter(int from, int count)
    {
        (void)QTest::qWaitFor([&] { return frames().size() >= from + count; }, 10000);
        return frames().mid(from);
    }
    // The count of frames the board has received once it has read every
    // frame written so far: a loaded board model may lag behind the writes.
    int framesSoFar()
    {
        int count = 0;
        (void)QTest::qWaitFor(
                [&] {
                    count = frames().size();
                    return qint64(count - m_uncounted) * 5 >= m_written->load();
                },
                10000);
        return count;
    }
    // Waits a little for frames that must not come, then for the board to
    // have read every frame written: a loaded board model lags behind.
    QStringList framesAfterQuiet(int from)
    {
        QTest::qWait(Clock::scaled(1000));
        framesSoFar();
        return frames().mid(from);
    }

    InstrumentRig rig;
    std::unique_ptr<CLS_ComCycleThread> channel;
    QPointer<DebugDialog> screen;

private:
    int m_uncounted = 0;
    std::shared_ptr<std::atomic<qint64>> m_written = std::make_shared<std::atomic<qint64>>(0);
};

// Answers the next modal message box as an engineer does: types into its
// input line, if given, and presses the button with the given caption.
class BoxAnswer
{
public:
    BoxAnswer(const QString &typed, const QString &caption)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this, typed, caption] {
            auto *box = qobject_cast<MessageBoxFrame *>(QApplication::activeModalWidget());
            if (!box || seen)
                return;
            seen = true;
            text = box->findChild<QLabel *>() ? box->findChild<QLabel *>()->text() : QString();
            for (QLabel *l : box->findChildren<QLabel *>())
                texts << l->text();
            if (!typed.isNull())
                QTest::keyClicks(box->inputEdit, typed);
            for (TVXPushButton *b : box->findChildren<TVXPushButton *>()) {
                if (b->text() == caption && b->isVisible())
                    QTimer::singleShot(0, b, [b] { QTest::mouseClick(b, Qt::LeftButton); });
            }
        });
        m_timer.start(10);
    }

    bool seen = false;
    QString text;
    QStringList texts;

private:
    QTimer m_timer;
};

#endif // DEBUGRIG_H
