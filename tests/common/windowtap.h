#ifndef WINDOWTAP_H
#define WINDOWTAP_H

#include <Qt>

class QPoint;
class QWidget;

// A tap delivered as the platform delivers a touch: a press and a release at
// the widget's middle, handed to its window through the window system, so
// that a modal window blocks it as it blocks the operator's finger.
void windowTap(QWidget *widget);
// The same at a point of the widget, in its own coordinates.
void windowTap(QWidget *widget, const QPoint &at);
// A key pressed and released on a keyboard: handed to the widget's window
// through the window system, which gives it to the window's focus widget.
void windowKey(QWidget *widget, Qt::Key key);

#endif // WINDOWTAP_H
