/*
 * Grabs widgets into images and checks what the images and the widget trees show. showAndGrab
 * feeds both grabToPng and grabPicture, and savePng writes under the build's screenshots folder.
 * lookAt runs clippedTexts and misplacedWidgets over the grabbed tree, and each names offenders
 * through describe. The pixel helpers read a grabbed picture in widget coordinates, which areaIn
 * gives for a descendant: countPixels with the colour classes, commonestColour feeding inkAgainst
 * and contrastRatio, and telltalePoint for telling two button looks apart.
 */
#include "screenshot.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QTextDocument>
#include <QWidget>

#include <cmath>

namespace {

QImage showAndGrab(QWidget *widget)
{
    // The widget is shown only when hidden, so one already on screen keeps its window; one
    // processEvents pass then runs pending layout and paint before grab renders it.
    if (!widget->isVisible())
        widget->show();
    QCoreApplication::processEvents();
    return widget->grab().toImage();
}

QString savePng(const QImage &picture, const QString &name)
{
    const QString dir = QStringLiteral(VK7_BINARY_DIR "/screenshots");
    // A folder that cannot be made and a failed save both yield an empty path, which grabToPng
    // hands back as its failure.
    if (!QDir().mkpath(dir))
        return QString();
    const QString file = dir + QLatin1Char('/') + name + QStringLiteral(".png");
    return picture.save(file) ? file : QString();
}

QString describe(const QWidget *widget)
{
    const QString name = widget->objectName();
    // The class name, with the object name after '#' when there is one: QLabel#title, or bare
    // QLabel.
    return QLatin1String(widget->metaObject()->className())
            + (name.isEmpty() ? QString() : QLatin1Char('#') + name);
}

// The room a label's text needs, laid out the way the label lays it out.
QRect labelTextRect(const QLabel *label)
{
    const int margin = label->margin();
    const QRect room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
    const bool rich = label->textFormat() == Qt::RichText
            || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    if (rich) {
        QTextDocument doc;
        doc.setDefaultFont(label->font());
        doc.setDocumentMargin(0);
        doc.setHtml(label->text());
        if (label->wordWrap())
            doc.setTextWidth(room.width());
        // Rich text is measured as a margin-free document in the label's font, wrapped to the
        // room's width when the label wraps, and centred in the room whatever the alignment.
        QRect need(QPoint(0, 0), doc.size().toSize());
        need.moveCenter(room.center());
        return need;
    }
    const int flags = int(label->alignment()) | Qt::TextExpandTabs
            | (label->wordWrap() ? Qt::TextWordWrap : 0);
    const QFontMetrics metrics(label->font());
    // The left and right of this layout are kept; its top and bottom only place the first and last
    // baselines.
    const QRect layout = metrics.boundingRect(room, flags, label->text());
    // Across, the advance counts; up and down, the ink: the line height holds
    // room above and below the glyphs that may fall outside unseen.
    QString oneLine = label->text();
    oneLine.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Newlines become spaces, so the tight box spans the highest and lowest glyphs of every line
    // at once.
    const QRect ink = metrics.tightBoundingRect(oneLine);
    const int firstBaseline = layout.top() + metrics.ascent();
    // For one line of height 16 and ascent 12 laid out from top 10 to bottom 25, both baselines
    // fall at 22; ink from -9 to 3 then makes the needed rows 13 to 25.
    const int lastBaseline = layout.bottom() + 1 - metrics.height() + metrics.ascent();
    return QRect(QPoint(layout.left(), firstBaseline + ink.top()),
                 QPoint(layout.right(), lastBaseline + ink.bottom()));
}

} // namespace

QString grabToPng(QWidget *widget, const QString &name)
{
    if (!widget)
        return QString();
    return savePng(showAndGrab(widget), name);
}

QImage grabPicture(QWidget *widget, const QString &name)
{
    if (!widget)
        return QImage();
    const QImage picture = showAndGrab(widget);
    if (!qEnvironmentVariableIsEmpty("VK7_SCREENSHOTS"))
        savePng(picture, name);
    return picture;
}

QStringList clippedTexts(QWidget *root)
{
    QStringList clipped;
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    // The root is always checked, even when hidden, because the visibility skip below spares it.
    widgets.prepend(root);
    for (QWidget *widget : qAsConst(widgets)) {
        if (!widget->isVisibleTo(root) && widget != root)
            continue;
        QString text;
        bool fits = true;
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            text = label->text();
            // Clipping happens at the label's own edges, not at its margins.
            const QRect need = labelTextRect(label);
            // An empty label always fits; the needed box goes into the report so a failure shows
            // by how much.
            fits = text.isEmpty() || label->rect().contains(need);
            text += QStringLiteral(" (needs %1,%2 %3x%4 in %5x%6)")
                            .arg(need.x())
                            .arg(need.y())
                            .arg(need.width())
                            .arg(need.height())
                            .arg(label->width())
                            .arg(label->height());
        } else if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
            // displayText is used, so a password field is measured by its mask characters.
            text = edit->displayText();
            const int frame = edit->hasFrame()
                    ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit)
                    : 0;
            const QMargins margins = edit->textMargins();
            // The room is the width less the frame on both sides and the text margins: width 100,
            // frame 2 and margins 4 and 4 leave 88.
            const int room = edit->width() - 2 * frame - margins.left() - margins.right();
            fits = QFontMetrics(edit->font()).horizontalAdvance(text) <= room;
        } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
            text = button->text();
            // Dropping '&' removes mnemonic markers, which take no width; the caption is then
            // compared with the whole button width.
            text.remove(QLatin1Char('&'));
            fits = QFontMetrics(button->font()).horizontalAdvance(text) <= button->width();
        } else if (auto *pane = qobject_cast<QAbstractScrollArea *>(widget)) {
            // A pane whose scroll bars are off hides whatever it cannot show.
            const bool hidden = pane->verticalScrollBar()->maximum() > 0
                    || pane->horizontalScrollBar()->maximum() > 0;
            // A range on either bar counts as overflow, but a pane is reported only when its
            // vertical bar is always off.
            if (hidden && pane->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff) {
                text = QStringLiteral("(scrolled text)");
                fits = false;
            }
        }
        if (!fits)
            clipped.append(describe(widget) + QStringLiteral(": ") + text);
    }
    return clipped;
}

QStringList misplacedWidgets(QWidget *root)
{
    QStringList outside;
    const auto widgets = root->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        QWidget *parent = widget->parentWidget();
        if (!parent || widget->isWindow() || !widget->isVisibleTo(root))
            continue;
        // What a scroll area's viewport holds may lie beyond it by design.
        if (qobject_cast<QAbstractScrollArea *>(parent->parentWidget()))
            continue;
        // Overlaps are sought only among direct child buttons of one parent, whose geometries
        // share one coordinate system.
        if (qobject_cast<QAbstractButton *>(widget)) {
            const auto siblings = parent->findChildren<QAbstractButton *>(
                    QString(), Qt::FindDirectChildrenOnly);
            for (QAbstractButton *other : siblings) {
                // The pointer comparison other < widget visits each pair once and never pairs a
                // button with itself.
                if (other < widget && other->isVisibleTo(root)
                    && other->geometry().intersects(widget->geometry()))
                    outside.append(describe(widget) + QStringLiteral(" overlaps ")
                                   + describe(other));
            }
        }
        // Geometry is in the parent's coordinates, like parent->rect(), so any part beyond the
        // parent's edges is reported together with both sizes.
        if (!parent->rect().contains(widget->geometry())) {
            const QRect g = widget->geometry();
            outside.append(QStringLiteral("%1 (%2,%3 %4x%5) in %6 %7x%8")
                                   .arg(describe(widget))
                                   .arg(g.x())
                                   .arg(g.y())
                                   .arg(g.width())
                                   .arg(g.height())
                                   .arg(describe(parent))
                                   .arg(parent->width())
                                   .arg(parent->height()));
        }
    }
    return outside;
}

void lookAt(QWidget *widget, const QString &name, QImage *picture)
{
    const QImage shot = grabPicture(widget, name);
    // Each QVERIFY2 and QCOMPARE returns from lookAt on failure, so later checks are skipped and
    // *picture is filled only when all of them pass.
    QVERIFY2(!shot.isNull(), qPrintable(name));
    // A grab is in device pixels: at a ratio of 2, a 100x40 widget must give a 200x80 picture.
    QCOMPARE(shot.size(), widget->size() * shot.devicePixelRatio());
    const QStringList clipped = clippedTexts(widget);
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1String("; "))));
    const QStringList outside = misplacedWidgets(widget);
    QVERIFY2(outside.isEmpty(), qPrintable(outside.join(QLatin1String("; "))));
    if (picture)
        *picture = shot;
}

int countPixels(const QImage &picture, const QRect &area,
                const std::function<bool(const QColor &)> &match)
{
    int n = 0;
    // The area is clipped to the picture and its bounds are inclusive; an area wholly outside
    // gives 0, since its top then exceeds its bottom.
    const QRect inside = area & picture.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            n += match(picture.pixelColor(x, y)) ? 1 : 0;
    }
    return n;
}

bool isWhite(const QColor &c)
{
    return c.red() > 240 && c.green() > 240 && c.blue() > 240;
}
bool isBlack(const QColor &c)
{
    return c.red() < 60 && c.green() < 60 && c.blue() < 60;
}
bool isRed(const QColor &c)
{
    return c.red() > 150 && c.green() < 90 && c.blue() < 90;
}
bool isBlue(const QColor &c)
{
    return c.blue() > 150 && c.blue() > c.red() + 80;
}
bool isGrey(const QColor &c)
{
    // Any near-neutral colour except white counts, so black is grey as well.
    return !isWhite(c) && qAbs(c.red() - c.green()) < 12 && qAbs(c.green() - c.blue()) < 12;
}

double contrastRatio(const QColor &a, const QColor &b)
{
    const auto luminance = [](const QColor &c) {
        const auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF())
                + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // The brighter luminance goes over the darker, each plus 0.05: black on white gives 1.05 over
    // 0.05, which is 21.
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

QColor commonestColour(const QImage &picture, const QRect &area)
{
    QHash<QRgb, int> counts;
    const QRect inside = area & picture.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[picture.pixel(x, y)];
    // With no pixels in the area, best stays 0, which is opaque black; on a tie the winner depends
    // on QHash order.
    QRgb best = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    }
    return QColor(best);
}

QColor inkAgainst(const QImage &picture, const QRect &area, const QColor &behind)
{
    // The search starts from behind itself, whose ratio is 1, and only a strictly higher ratio
    // replaces the pick, so the first such pixel in row order wins a tie and a uniform area gives
    // back behind.
    QColor ink = behind;
    const QRect inside = area & picture.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor c(picture.pixel(x, y));
            if (contrastRatio(c, behind) > contrastRatio(ink, behind))
                ink = c;
        }
    return ink;
}

QPoint telltalePoint(const QImage &a, const QImage &b)
{
    for (int y = 0; y < qMin(a.height(), b.height()); ++y) {
        // Only the left fifth is scanned, x 0 to 19 for width 100, rows top first, so the first
        // difference found is the top-most one there.
        for (int x = 0; x < qMin(a.width(), b.width()) / 5; ++x) {
            const QColor ca = a.pixelColor(x, y);
            const QColor cb = b.pixelColor(x, y);
            if (ca.alpha() == 255 && cb.alpha() == 255 && ca != cb)
                return QPoint(x, y);
        }
    }
    return QPoint(-1, -1);
}

QRect areaIn(const QWidget *widget, const QWidget *top)
{
    // The widget's origin is mapped into top's coordinates and its size is kept; mapTo needs top
    // to be an ancestor.
    return QRect(widget->mapTo(top, QPoint(0, 0)), widget->size());
}
