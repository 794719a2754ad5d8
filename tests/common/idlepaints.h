#ifndef IDLEPAINTS_H
#define IDLEPAINTS_H

#include <QEvent>
#include <QTest>
#include <QWidget>

// The paint events a shown window and its children receive over a stretch in
// which nothing happens, after it has settled: a resting screen gets none.
inline int idlePaints(QWidget *window, int watchMs = 600)
{
    struct Counter : QObject
    {
        int paints = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                ++paints;
            return false;
        }
    } counter;
    QTest::qWait(200);
    window->installEventFilter(&counter);
    const QList<QWidget *> children = window->findChildren<QWidget *>();
    for (QWidget *w : children)
        w->installEventFilter(&counter);
    QTest::qWait(watchMs);
    window->removeEventFilter(&counter);
    for (QWidget *w : children)
        w->removeEventFilter(&counter);
    return counter.paints;
}

#endif // IDLEPAINTS_H
