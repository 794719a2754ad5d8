/*
 * Supplies the launcher's touch-screen widgets. TVXPushButton paints itself from a PNG chosen by
 * its press state, with the caption drawn into the picture, and turns presses into clicked,
 * released or longpressed through m_press. myMessageBox builds its keys from such buttons and ends
 * exec() through accept or reject. PleaseWaitWidget paints a fixed background with one centred
 * line. The dialog and the overlay are fixed at 800 by 600 pixels.
 */
#include "launcherwidgets.h"

#include "launcherglobals.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

namespace Launcher {

void setBlankCursor(QWidget *widget)
{
    widget->setCursor(QCursor(Qt::BlankCursor));
}

// Captions default to the Chinese face at 9 points; NoFocus keeps taps from moving keyboard focus
// onto the button.
TVXPushButton::TVXPushButton(QWidget *parent)
    : QPushButton(parent)
    , m_captionFont(chineseFont(9))
{
    ensureResources();
    setFocusPolicy(Qt::NoFocus);
}

void TVXPushButton::setPicName(const QString &name)
{
    // The name has no extension: ".png" and "_pressed.png" are appended. The widget takes the
    // normal picture's size; a missing picture leaves the size as it was.
    m_picName = name;
    const QImage picture(name + QStringLiteral(".png"));
    if (!picture.isNull())
        setFixedSize(picture.size());
    update();
}

void TVXPushButton::setText(const QString &text)
{
    m_caption = text;
    update();
}

void TVXPushButton::setFont(const QFont &font)
{
    m_captionFont = font;
    repaint();
}

// A press that m_press does not accept draws nothing and emits nothing; repaint, not update, shows
// the pressed picture before the pressed() handlers run.
void TVXPushButton::mousePressEvent(QMouseEvent *event)
{
    if (!m_press.press(event))
        return;
    repaint();
    emit pressed();
}

void TVXPushButton::mouseReleaseEvent(QMouseEvent *event)
{
    // A result of 1 is a long press and emits only longpressed; 0 emits released and clicked; any
    // other result emits nothing.
    const int end = m_press.release(this, event, m_delayMs, longPressEnabled, kLongPressMs);
    if (end == 1) {
        emit longpressed();
    } else if (end == 0) {
        emit released();
        emit clicked(false);
    }
}

void TVXPushButton::leaveEvent(QEvent *)
{
    m_press.leave(this);
}

// Example: ":/images/menu" is white both ways; ":/images/OK" is black normally and white pressed;
// only ":/images/pushbuttonedit" stays black when pressed.
QColor TVXPushButton::captionColour(const QString &picName, bool pressed)
{
    static const QStringList dark = {QStringLiteral(":/images/OK"),
                                     QStringLiteral(":/images/number"),
                                     QStringLiteral(":/images/number_little"),
                                     QStringLiteral(":/images/smallbutton"),
                                     QStringLiteral(":/images/space"),
                                     QStringLiteral(":/images/pushbuttonedit"),
                                     QStringLiteral(":/images/datebutton"),
                                     QStringLiteral(":/images/wifi_background"),
                                     QStringLiteral(":/images/button")};
    if (pressed)
        return picName == QLatin1String(":/images/pushbuttonedit") ? Qt::black : Qt::white;
    return dark.contains(picName) ? Qt::black : Qt::white;
}

QImage TVXPushButton::face() const
{
    // A paintState other than 0 selects the "_pressed.png" picture; if that file is missing, the
    // null image makes paintEvent draw nothing.
    const bool pressed = m_press.paintState != 0;
    QImage picture(m_picName + (pressed ? QStringLiteral("_pressed.png") : QStringLiteral(".png")));
    if (picture.isNull())
        return picture;
    // QPainter supports its composition modes fully on this premultiplied format, so the picture
    // is converted before the caption is drawn into it.
    picture = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (!m_caption.isEmpty()) {
        QPainter painter(&picture);
        // The caption takes the picture's alpha.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.setPen(captionColour(m_picName, pressed));
        painter.setFont(m_captionFont);
        painter.drawText(picture.rect(), Qt::AlignCenter, m_caption);
    }
    return picture;
}

void TVXPushButton::paintEvent(QPaintEvent *)
{
    const QImage picture = face();
    if (picture.isNull())
        return;
    QPainter painter(this);
    // The picture is scaled to the widget's whole rectangle.
    painter.drawImage(rect(), picture, picture.rect());
}

// ---------------------------------------------------------------------------

myMessageBox::myMessageBox(const QString &text, int kind, const QString &title, QWidget *parent)
    : QDialog(parent)
{
    ensureResources();
    setObjectName(QStringLiteral("myMessageBox"));
    setGeometry(0, 0, 800, 600);
    setFixedSize(800, 600);
    setWindowFlags(Qt::FramelessWindowHint | Qt::Dialog);
    setStyleSheet(QStringLiteral(
            "QDialog#myMessageBox{background-image: url(:/images/background.png);}"));
    setBlankCursor(this);
    const QFont font = screenFont(16, false);

    textLabel = new QLabel(text, this);
    textLabel->setGeometry(0, 300, 800, 25);
    textLabel->setAlignment(Qt::AlignCenter);
    textLabel->setWordWrap(false);
    textLabel->setFont(font);
    titleLabel = new QLabel(title, this);
    titleLabel->setGeometry(0, 80, 800, 15);
    titleLabel->setFont(font);
    // Child of textLabel, so its (41, 0) is relative to the label: on screen it sits at x 41, y
    // 300.
    lineEdit = new QLineEdit(textLabel);
    lineEdit->setGeometry(41, 0, 168, 30);
    lineEdit->setFont(lightFont(14));
    lineEdit->hide();

    auto makeButton = [this, &font](const QString &caption, const QPoint &at) {
        auto *button = new TVXPushButton(this);
        button->setPicName(QStringLiteral(":/images/menu"));
        button->setText(caption);
        button->setFont(font);
        button->move(at);
        return button;
    };
    // Kind 1 builds only button1 and kind 2 both; any other kind builds no key and leaves button1
    // and button2 null.
    if (kind == 1 || kind == 2) {
        button1 = makeButton(tr("是"), QPoint(601, 8));
        connect(button1, &TVXPushButton::clicked, this, &myMessageBox::button1_clicked);
    }
    if (kind == 2) {
        button2 = makeButton(tr("否"), QPoint(4, 8));
        connect(button2, &TVXPushButton::clicked, this, &myMessageBox::button2_clicked);
    }
}

void myMessageBox::setLineEditVisible(bool visible)
{
    lineEdit->setVisible(visible);
}

void myMessageBox::settext(const QString &text)
{
    textLabel->setText(text);
}

void myMessageBox::settitle(const QString &title)
{
    titleLabel->setText(title);
}

void myMessageBox::button1_clicked()
{
    accept();
}

void myMessageBox::button2_clicked()
{
    reject();
}

// ---------------------------------------------------------------------------

PleaseWaitWidget::PleaseWaitWidget(const QString &text, QWidget *parent)
    : QWidget(parent)
    , m_text(text)
{
    ensureResources();
    setObjectName(QStringLiteral("PleaseWaitWidget"));
    setWindowTitle(tr("Form"));
    setGeometry(0, 0, 800, 600);
    // Application-modal, so other windows take no input while it shows; WA_DeleteOnClose means
    // close() also frees it.
    setWindowFlags(Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint | Qt::Window);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    setBlankCursor(this);
}

void PleaseWaitWidget::Setshow(const QString &text)
{
    m_text = text;
    repaint();
}

void PleaseWaitWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, QPixmap(QStringLiteral(":/images/background.png")));
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.setFont(screenFont(16, false));
    // The text, with "..." appended by shownText, is centred in the 30-pixel band starting at y
    // 300.
    painter.drawText(QRect(0, 300, 800, 30), Qt::AlignCenter, shownText());
}

} // namespace Launcher
