#ifndef SCREENSHOT_H
#define SCREENSHOT_H

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>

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
// and every visible button that overlaps a sibling button, described. Empty
// when all lie inside and apart.
QStringList misplacedWidgets(QWidget *root);

// Grabs the widget (grabPicture) into *picture and checks what every picture
// must show: each text fits its widget, nothing sticks out of its parent and
// no two buttons overlap. Reports through QTest; VK7_LOOK stops the test
// function when a check failed.
void lookAt(QWidget *widget, const QString &name, QImage *picture = nullptr);

#define VK7_LOOK(...)                                                                              \
    do {                                                                                           \
        lookAt(__VA_ARGS__);                                                                       \
        if (QTest::currentTestFailed())                                                            \
            return;                                                                                \
    } while (false)

// Pixels of the area of picture for which match holds.
int countPixels(const QImage &picture, const QRect &area,
                const std::function<bool(const QColor &)> &match);

// The widget's rectangle in the coordinates of top, its window or an ancestor.
QRect areaIn(const QWidget *widget, const QWidget *top);

// Colour classes for countPixels, tolerant of antialiased edges.
bool isWhite(const QColor &c);
bool isBlack(const QColor &c);
bool isRed(const QColor &c);
bool isBlue(const QColor &c);
bool isGrey(const QColor &c);

// Contrast of two colours as the accessibility guidelines measure it: 1 for
// the same colour, 21 for black on white.
double contrastRatio(const QColor &a, const QColor &b);
// The colour most pixels of area show: what lies behind a text or an icon.
QColor commonestColour(const QImage &picture, const QRect &area);
// The pixel of area that stands out most from the commonest colour there:
// the ink of a text or an icon against what it is drawn on.
QColor inkAgainst(const QImage &picture, const QRect &area, const QColor &behind);

// A point in the left fifth of two button pictures of one size where they
// differ and both are opaque, clear of a centred caption: there a grab shows
// which of the two a button wears. (-1,-1) when there is none.
QPoint telltalePoint(const QImage &a, const QImage &b);

#endif // SCREENSHOT_H
