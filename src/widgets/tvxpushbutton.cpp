/*
 * Picture buttons that handle the mouse themselves instead of through QPushButton's own press
 * handling. PictureButtonPress holds the shared press state: press starts it on a left click,
 * releaseClicks decides whether a release counts, finish ends it, and leave shows the normal
 * picture while keeping the press active. TVXPushButton paints the picture named by setPicName
 * plus ".png" or "_pressed.png" and shows its caption in a child label, with a key beep, a release
 * pause and a long press. TVXSpecialButton draws a WLAN row image with three texts and an icon.
 */
#include "tvxpushbutton.h"
#include "data/globalvariable.h"

#include "device/buzzer.h"
#include "uistyle.h"

#include <QDebug>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

constexpr int kKeyBeepMs = 100;
// A button whose picture is missing keeps a usable, visible size.
const QSize kFallbackSize(133, 47);

} // namespace

bool PictureButtonPress::press(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return false;
    active = true;
    paintState = 1;
    pressedAt = event->timestamp();
    return true;
}

// A release outside the button, or with no press active, ends here: it shows the normal picture,
// repaints and emits released(). A release that counts keeps the pressed picture for the caller to
// clear.
bool PictureButtonPress::releaseClicks(QPushButton *button, QMouseEvent *event)
{
    if (active && button->rect().contains(event->pos()))
        return true;
    paintState = 0;
    button->repaint();
    emit button->released();
    return false;
}

void PictureButtonPress::finish(QPushButton *button)
{
    active = false;
    paintState = 0;
    button->repaint();
}

int PictureButtonPress::release(QPushButton *button, QMouseEvent *event, int delayMs,
                                bool longPress, int longPressMs)
{
    if (!releaseClicks(button, event))
        return -1;
    // A pause of zero or less skips the wait. The wait runs before the hold is judged and before
    // any signal is emitted.
    if (delayMs > 0)
        Clock::sleepMs(delayMs);
    // The hold runs from the press's stamp to the release's, not from when the
    // button heard of them: a screen busy between the two must not turn a tap
    // into a long press, nor a press heard late shorten a hold. The stamps
    // are 32-bit on some platforms: the difference is taken on 32 bits.
    const qint64 heldMs = Clock::unscaled(qint64(quint32(event->timestamp() - pressedAt)));
    // Example: a press stamped 4294967040 and a release stamped 100 after the counter wrapped
    // differ by 356 ms on 32 bits. With long press on, a 700 ms hold (after Clock::unscaled) plus
    // a 300 ms pause reaches a 1000 ms limit exactly and counts as long.
    const bool held = longPress && heldMs + qMax(0, delayMs) >= longPressMs;
    finish(button);
    return held ? 1 : 0;
}

void PictureButtonPress::leave(QPushButton *button)
{
    // The press stays active: coming back and lifting inside still clicks.
    if (!active)
        return;
    // Emitting released() here lets listeners undo the press feedback, while the press can still
    // end in a click.
    paintState = 0;
    button->repaint();
    emit button->released();
}

TVXPushButton::TVXPushButton(QWidget *parent)
    : QPushButton(parent)
    , m_captionFont(QStringLiteral("方正兰亭,Roboto"), 9)
{
    UiStyle::ensureResources();
    UiStyle::fontFamily(); // installs the CJK substitution before the first paint
    // The caption is a child label stretched over the button by a zero-margin layout. Mouse events
    // pass through it to the button, and its text is shown literally, never as rich text.
    m_captionLabel = new QLabel(this);
    m_captionLabel->setAlignment(Qt::AlignCenter);
    m_captionLabel->setWordWrap(true);
    m_captionLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_captionLabel->setTextFormat(Qt::PlainText);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_captionLabel);
    setFocusPolicy(Qt::NoFocus);
}

TVXPushButton::~TVXPushButton() = default;

TVXPushButton *TVXPushButton::create(QWidget *parent, const char *name, const QString &picture,
                                     const QString &caption, const QFont &font, const QPoint &at)
{
    auto *b = new TVXPushButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setPicName(picture);
    if (!caption.isEmpty())
        b->setText(caption);
    // resolve() is non-zero only when some font property was set explicitly, so a default QFont
    // with no caption keeps the constructor's caption font. A font that is applied gets normal
    // weight.
    if (!caption.isEmpty() || font.resolve() != 0)
        b->setFont(font, false);
    b->move(at);
    return b;
}

void TVXPushButton::setPicName(const QString &name)
{
    if (name == m_picName)
        return;
    m_picName = name;
    const QImage picture(name + QStringLiteral(".png"));
    if (picture.isNull()) {
        qWarning() << "button picture missing:" << name;
        // The current size takes priority over the fallback, so a size a screen set earlier
        // survives a missing picture.
        setFixedSize(size().isEmpty() ? kFallbackSize : size());
    } else {
        setFixedSize(picture.size());
    }
    update();
}

void TVXPushButton::setText(const QString &text)
{
    if (text == m_caption)
        return;
    m_caption = text;
    update();
}

void TVXPushButton::setFont(const QFont &font, const bool &bold)
{
    QFont f = font;
    // 75 and 50 are Qt's bold and normal weights. Comparing after the weight is set means a
    // repeated call with the same font and flag changes nothing.
    f.setWeight(bold ? 75 : 50);
    if (f == m_captionFont)
        return;
    m_captionFont = f;
    update();
}

void TVXPushButton::setDelay(int ms)
{
    m_delayMs = ms;
    update();
}

void TVXPushButton::mousePressEvent(QMouseEvent *event)
{
    if (!m_press.press(event))
        return;
    if (Buzzer::keyBeepSetting() == 1)
        Buzzer::beep(kKeyBeepMs);
    // repaint, not update, shows the pressed picture at once, before any pressed() handler runs.
    repaint();
    emit pressed();
}

void TVXPushButton::mouseReleaseEvent(QMouseEvent *event)
{
    const int end = m_press.release(this, event, m_delayMs, longPressEnabled, kLongPressMs);
    // A long press emits only longpressed(). A click emits released() and then clicked(false). A
    // result of -1 emits nothing here, because releaseClicks has already emitted released() for a
    // release outside the button.
    if (end == 1) {
        emit longpressed();
    } else if (end == 0) {
        emit released();
        emit clicked(false);
    }
}

void TVXPushButton::leaveEvent(QEvent *event)
{
    Q_UNUSED(event)
    m_press.leave(this);
}

QColor TVXPushButton::captionTint() const
{
    static const QStringList greyed
            = {QStringLiteral(":/images/mainbutton_x"), QStringLiteral(":/images/bubutton_x"),
               QStringLiteral(":/images/button_x")};
    // Greyed pictures are tinted grey only while not pressed. When pressed they match none of the
    // later names, so the label keeps the screen's colour.
    if (m_press.paintState == 0 && greyed.contains(m_picName))
        return QColor(160, 160, 160);
    if (m_picName == QLatin1String(":/images/smallbutton_okbutton")
        || m_picName == QLatin1String(":/images/OK"))
        return Qt::white;
    if (m_picName == QLatin1String(":/images/privacy"))
        return QColor(25, 84, 131);
    if (m_picName == QLatin1String(":/images/updateinfo_button")
        || m_picName == QLatin1String(":/images/print"))
        return QColor(0, 120, 215);
    return QColor();
}

void TVXPushButton::showCaption()
{
    m_captionLabel->setText(m_caption);
    m_captionLabel->setFont(m_captionFont);
    // A style sheet, not the palette: on a screen with a style sheet of its
    // own the palette's text colour is not used. Untinted captions keep the
    // colour of the screen they stand on.
    const QColor tint = captionTint();
    const QString sheet
            = tint.isValid() ? QStringLiteral("QLabel{color:%1}").arg(tint.name()) : QString();
    if (m_captionLabel->styleSheet() != sheet)
        m_captionLabel->setStyleSheet(sheet);
}

void TVXPushButton::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    // The caption label changes only when the caption, font or tint did: an
    // unchanged one sets nothing and asks for no further paint.
    showCaption();
    const QString file = m_picName
            + (m_press.paintState == 0 ? QStringLiteral(".png") : QStringLiteral("_pressed.png"));
    const QPixmap picture(file);
    if (picture.isNull())
        return;
    // The picture is drawn to the button's size, which a screen may set apart from it.
    QPainter painter(this);
    painter.drawPixmap(rect(), picture, picture.rect());
}

// ---------------------------------------------------------------------------

TVXSpecialButton::TVXSpecialButton(const QString &firstText, const QString &caption,
                                   const QString &thirdText, const QString &iconName,
                                   QWidget *parent)
    : QPushButton(parent)
    , m_firstText(firstText)
    , m_caption(caption)
    , m_thirdText(thirdText)
{
    UiStyle::ensureResources();
    const QImage row(QStringLiteral(":/images/wifi_background.png"));
    // The row picture fixes the size, or 780 by 80 if it cannot be loaded. The icon is loaded from
    // the images resource by the given name.
    setFixedSize(row.isNull() ? QSize(780, 80) : row.size());
    setFocusPolicy(Qt::NoFocus);
    m_icon = QImage(QStringLiteral(":/images/%1").arg(iconName));
    m_thirdColumn = thirdTextColumn(GlobalVariable::slanguage);
}

// Start x of the third text, using localeFor's numbering: 1 gives 690, 2 and 6 give 660, 4 gives
// 585 and 5 gives 610.
int TVXSpecialButton::thirdTextColumn(int language)
{
    switch (language) {
    case 1:
        return 690;
    case 2:
    case 6:
        return 660;
    case 4:
        return 585;
    case 5:
        return 610;
    default: // Russian, Spanish, Korean and anything unknown: the widest texts
        return 630;
    }
}

void TVXSpecialButton::setText(const QString &text)
{
    m_caption = text;
    update();
}

void TVXSpecialButton::mousePressEvent(QMouseEvent *event)
{
    if (!m_press.press(event))
        return;
    repaint();
    emit pressed();
}

void TVXSpecialButton::mouseReleaseEvent(QMouseEvent *event)
{
    // This row has no pause and no long press: a release that counts ends the press and emits
    // released() and then clicked(false).
    if (!m_press.releaseClicks(this, event))
        return;
    m_press.finish(this);
    emit released();
    emit clicked(false);
}

void TVXSpecialButton::leaveEvent(QEvent *event)
{
    Q_UNUSED(event)
    m_press.leave(this);
}

void TVXSpecialButton::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QImage row(m_press.paintState == 0 ? QStringLiteral(":/images/wifi_background.png")
                                       : QStringLiteral(":/images/wifi_background_pressed.png"));
    if (row.isNull())
        return;
    // The row is composed off screen in premultiplied ARGB so QPainter can draw into it. The inner
    // scope ends that painter before the image is drawn onto the button.
    row = row.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    {
        QPainter p(&row);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.setFillRule(Qt::WindingFill);
        const QFont textFont(UiStyle::fontFamily(), 15);
        // All three texts sit on baseline 47: the first at x 55, the caption at 280 in Roboto and
        // the third at the language's column. They form one path, filled white when pressed and
        // black otherwise.
        path.addText(55, 47, textFont, m_firstText);
        path.addText(m_thirdColumn, 47, textFont, m_thirdText);
        path.addText(280, 47, UiStyle::robotoFont(15), m_caption);
        p.fillPath(path, m_press.paintState == 1 ? Qt::white : Qt::black);
        p.drawImage(738, 27, m_icon);
    }
    QPainter painter(this);
    painter.drawImage(rect(), row, row.rect());
}

void setPageArrows(TVXPushButton *left, TVXPushButton *right, bool firstPage, bool lastPage)
{
    // On the first page the left arrow is disabled and shows its _x picture, and the right arrow
    // likewise on the last page. A single page disables both.
    left->setEnabled(!firstPage);
    left->setPicName(firstPage ? QStringLiteral(":/images/leftbutton_x")
                               : QStringLiteral(":/images/leftbutton"));
    right->setEnabled(!lastPage);
    right->setPicName(lastPage ? QStringLiteral(":/images/rightbutton_x")
                               : QStringLiteral(":/images/rightbutton"));
}
