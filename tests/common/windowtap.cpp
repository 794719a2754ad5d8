#include "windowtap.h"

#include <QTest>
#include <QWidget>
#include <QWindow>

void windowTap(QWidget *widget)
{
    QWidget *top = widget->window();
    QWindow *window = top->windowHandle();
    if (!window) {
        QTest::qFail("windowTap: the widget's window is not shown", __FILE__, __LINE__);
        return;
    }
    const QPoint at = widget->mapTo(top, widget->rect().center());
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at);
}
