#ifndef SCREENSHOT_H
#define SCREENSHOT_H

#include <QString>

class QWidget;

// Shows the widget offscreen, lets it paint and saves it as
// <build>/screenshots/<name>.png. Returns the file path, empty on failure.
QString grabToPng(QWidget *widget, const QString &name);

#endif // SCREENSHOT_H
