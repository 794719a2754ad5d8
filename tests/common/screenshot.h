#ifndef SCREENSHOT_H
#define SCREENSHOT_H

#include <QImage>
#include <QString>
#include <QStringList>

class QWidget;

// Shows the widget offscreen, lets it paint and saves it as
// <build>/screenshots/<name>.png. Returns the file path, empty on failure.
QString grabToPng(QWidget *widget, const QString &name);

// Shows the widget offscreen, lets it paint and returns its picture. With
// VK7_SCREENSHOTS set in the environment the picture is also saved as
// <build>/screenshots/<name>.png, for people to look at.
QImage grabPicture(QWidget *widget, const QString &name);

// Every visible text under root (labels, line edits, text panes) that does not
// fit the room its widget gives it, as "<object>: <text>". Empty when all fit.
QStringList clippedTexts(QWidget *root);

// Every visible widget under root that does not lie wholly inside its parent,
// as "<object> <geometry>". Empty when all lie inside.
QStringList outsideParents(QWidget *root);

#endif // SCREENSHOT_H
