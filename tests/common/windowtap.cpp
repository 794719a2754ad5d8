/*
 * Taps and key presses reach a widget through its top-level QWindow rather than straight to the
 * widget. Widget coordinates are mapped to that window first, and a window that was never shown
 * fails the running test.
 */
#include "windowtap.h"

#include <QTest>
#include <QWidget>
#include <QWindow>

void windowTap(QWidget *widget)
{
    // The point is in the widget's own coordinates, so its rect's centre is its middle wherever
    // the widget sits.
    windowTap(widget, widget->rect().center());
}

void windowTap(QWidget *widget, const QPoint &point)
{
    QWidget *top = widget->window();
    QWindow *window = top->windowHandle();
    // A window that was never shown has no handle to deliver the event to.
    if (!window) {
        QTest::qFail("windowTap: the widget's window is not shown", __FILE__, __LINE__);
        return;
    }
    // The window takes points in top-level coordinates.
    const QPoint at = widget->mapTo(top, point);
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at);
}

void windowKey(QWidget *widget, Qt::Key key)
{
    QWindow *window = widget->window()->windowHandle();
    if (!window) {
        QTest::qFail("windowKey: the widget's window is not shown", __FILE__, __LINE__);
        return;
    }
    QTest::keyClick(window, key);
}
