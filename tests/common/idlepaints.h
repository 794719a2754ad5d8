#ifndef IDLEPAINTS_H
#define IDLEPAINTS_H

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEvent>
#include <QTest>
#include <QWidget>

// Counts the paint events of a window and of every widget under it (windows
// it opened over itself included). A text cursor's blink, the one paint a
// field at rest asks for, is stopped while it counts.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *window)
        : m_window(window)
        , m_flashMs(QApplication::cursorFlashTime())
    {
        QApplication::setCursorFlashTime(0);
        qApp->installEventFilter(this);
    }
    ~PaintCounter() override
    {
        qApp->removeEventFilter(this);
        QApplication::setCursorFlashTime(m_flashMs);
    }

    int paints() const { return m_paints; }
    void reset() { m_paints = 0; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        for (auto *w = static_cast<QWidget *>(watched); w; w = w->parentWidget()) {
            if (w == m_window) {
                ++m_paints;
                break;
            }
        }
        return false;
    }

private:
    QWidget *m_window;
    int m_flashMs;
    int m_paints = 0;
};

// Handles every event already due (posted ones and those they post in turn,
// the window system's, timers that have run out) until none is left, so what
// showing a window or a tap set off has been done however slowly the machine
// runs. False when they never run out over maxPasses passes (a widget that
// asks for a paint from its paint).
inline bool handleDueEvents(int maxPasses = 1000)
{
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    for (int pass = 0; pass < maxPasses; ++pass) {
        // Handed out only when asked for by name outside an event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!dispatcher->hasPendingEvents())
            return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    return false;
}

// The paint events a shown window gets over a stretch in which nothing
// happens, counted once it is shown (exposed, and every event its showing
// set off handled): a resting screen gets none. -1 when it never was shown.
inline int idlePaints(QWidget *window, int watchMs = 600)
{
    PaintCounter counter(window);
    if (!QTest::qWaitForWindowExposed(window) || !handleDueEvents())
        return -1;
    counter.reset();
    QTest::qWait(watchMs);
    return counter.paints();
}

#endif // IDLEPAINTS_H
