/*
 * Builds the two frameless message boxes on a shared base. MessageBoxFrame sets the window flags,
 * geometry and background picture. Each subclass constructor then creates its labels with addLabel
 * and stores the main one in textLabel. Only after that does it call addButtons, which adds one or
 * two keys and the hidden input line inside textLabel. The first key accepts and the second
 * rejects, so exec() returns 1 or 0. myMessageBoxtwo adds two red info lines and a hidden prompt
 * pane that setprompt fills with paragraphs that accumulate.
 */
#include "mymessagebox.h"

#include "tvxpushbutton.h"
#include "uistyle.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainterPath>
#include <QTextBrowser>

namespace {

// A dialog type keeps the box a window of its own: without it a box with a
// small parent (the keypad) would be a clipped child that no modality guards.
const Qt::WindowFlags kBoxFlags = Qt::Dialog | Qt::FramelessWindowHint
        | Qt::X11BypassWindowManagerHint | Qt::WindowStaysOnTopHint;

// Colours the label's text through its palette, leaving its font and style sheet as they are.
void setTextColour(QLabel *label, const QColor &colour)
{
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
}

} // namespace

MessageBoxFrame::MessageBoxFrame(const QRect &geometry, const QString &name, const QString &picture,
                                 QWidget *parent)
    : QDialog(parent)
{
    UiStyle::ensureResources();
    setWindowFlags(kBoxFlags);
    setGeometry(geometry);
    setObjectName(name);
    // The "#name" selector limits the background picture to the box itself, so the labels and keys
    // inside do not repeat it.
    setStyleSheet(QStringLiteral("QDialog#%1{background-image: url(%2);}").arg(name, picture));
}

QLabel *MessageBoxFrame::addLabel(const QRect &geometry, const QFont &font, const QString &text)
{
    auto *label = new QLabel(this);
    label->setGeometry(geometry);
    label->setFont(font);
    label->setTextFormat(Qt::PlainText); // caller texts are never read as markup
    label->setText(text);
    return label;
}

// captions is read by position: index 0 for type 1, indexes 1 and 2 for type 2; a missing entry
// gives an empty caption through value().
void MessageBoxFrame::addButtons(int type, const QStringList &captions, const QPoint &one,
                                 const QPoint &yes, const QPoint &no)
{
    auto make = [this](const QString &caption, const QPoint &pos) {
        auto *button = new TVXPushButton(this);
        button->setPicName(QStringLiteral(":/images/messageboxbutton"));
        button->setFont(UiStyle::font(14), false);
        button->setText(caption);
        button->move(pos);
        return button;
    };
    // Any type other than 1 or 2 creates no key, leaves button1 null and skips the connect below.
    if (type == 1) {
        button1 = make(captions.value(0), one);
    } else if (type == 2) {
        button1 = make(captions.value(1), yes);
        button2 = make(captions.value(2), no);
        connect(button2, &TVXPushButton::clicked, this, &MessageBoxFrame::button2_clicked);
    }
    if (button1)
        connect(button1, &TVXPushButton::clicked, this, &MessageBoxFrame::button1_clicked);

    // textLabel must already be set, because the input line is its child and moves with it; e.g. a
    // 530-wide box puts the 168-wide line at x (530 - 168) / 2 = 181.
    inputEdit = new QLineEdit(textLabel);
    inputEdit->setGeometry((width() - 168) / 2, 0, 168, 30);
    inputEdit->setFont(UiStyle::robotoFont(14));
    inputEdit->hide();
}

void MessageBoxFrame::setLineEditVisible(bool visible)
{
    inputEdit->setVisible(visible);
}

void MessageBoxFrame::settext(const QString &text)
{
    textLabel->setText(text);
}

// accept makes exec() return QDialog::Accepted, which is 1.
void MessageBoxFrame::button1_clicked()
{
    accept();
}

void MessageBoxFrame::button2_clicked()
{
    // reject makes exec() return QDialog::Rejected, which is 0.
    reject();
}

void MessageBoxFrame::resizeEvent(QResizeEvent *event)
{
    QPainterPath path;
    // Radii of 0 make the mask the full rectangle. It is rebuilt on each resize so that it follows
    // the new size, and it is set only when it differs.
    path.addRoundedRect(QRectF(0, 0, width(), height()), 0, 0);
    const QRegion region(path.toFillPolygon().toPolygon());
    if (mask() != region)
        setMask(region);
    QDialog::resizeEvent(event);
}

// ---------------------------------------------------------------------------

myMessageBox::myMessageBox(const QString &text, int type, const QString &title, QWidget *parent)
    : MessageBoxFrame(QRect(135, 226, 530, 147), QStringLiteral("myMessageBox"),
                      QStringLiteral(":/images/messagebox.png"), parent)
{
    // The box at 135, 226 with size 530 x 147 is centred on the 800 x 600 screen: (800 - 530) / 2
    // = 135 and (600 - 147) / 2 = 226.
    const QFont textFont = UiStyle::font(12);
    textLabel = addLabel(QRect(0, 45, 530, 50), textFont, text);
    textLabel->setAlignment(Qt::AlignCenter);
    textLabel->setWordWrap(true);
    textLabel->setContentsMargins(12, 0, 12, 0); // wrapped lines keep clear of the frame
    // The title sits above the main text and is indented 12 pixels, matching the text's margins.
    titleLabel = addLabel(QRect(0, 5, 530, 20), textFont, title);
    titleLabel->setIndent(12);
    // Type 1 centres its one key at x 198; type 2 puts yes at x 111 and no at x 286.
    addButtons(type, {tr("确定"), tr("是"), tr("否")}, QPoint(198, 90), QPoint(111, 90),
               QPoint(286, 90));
}

myMessageBox::~myMessageBox() = default;

void myMessageBox::settitle(const QString &title)
{
    titleLabel->setText(title);
}

// ---------------------------------------------------------------------------

myMessageBoxtwo::myMessageBoxtwo(const QString &text, int type, const QString &info1,
                                 const QString &info2, QWidget *parent)
    : MessageBoxFrame(QRect(125, 190, 550, 220), QStringLiteral("myMessageBoxtwo"),
                      QStringLiteral(":/images/messagebox1.png"), parent)
{
    // Centred the same way as myMessageBox: (800 - 550) / 2 = 125 and (600 - 220) / 2 = 190. The
    // three labels are 30 pixels high at 20-pixel steps, so their bands overlap by 10 pixels.
    const QFont textFont = UiStyle::font(9);
    textLabel = addLabel(QRect(0, 45, 550, 30), textFont, text);
    textLabel->setWordWrap(true);
    infoLabel1 = addLabel(QRect(0, 65, 550, 30), textFont, info1);
    infoLabel2 = addLabel(QRect(0, 85, 550, 30), textFont, info2);
    for (QLabel *label : {textLabel, infoLabel1, infoLabel2})
        label->setAlignment(Qt::AlignCenter);
    setTextColour(infoLabel1, Qt::red);
    setTextColour(infoLabel2, Qt::red);

    // Stays hidden until setprompt is called. It then covers the info lines' area from y 65 down,
    // with a transparent background so the box picture shows through.
    promptView = new QTextBrowser(this);
    promptView->setGeometry(10, 65, 530, 150);
    promptView->setFrameShadow(QFrame::Plain);
    promptView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    promptView->setTextInteractionFlags(Qt::NoTextInteraction);
    promptView->setStyleSheet(
            QStringLiteral("QTextBrowser{border: 0px;background-color: rgba(255, 255, 255, 0);}"));
    promptView->setFont(textFont);
    promptView->hide();

    addButtons(type, {tr("确定"), tr("是"), tr("否")}, QPoint(208, 163), QPoint(121, 163),
               QPoint(295, 163));
}

myMessageBoxtwo::~myMessageBoxtwo() = default;

void myMessageBoxtwo::settextinfo1(const QString &text)
{
    infoLabel1->setText(text);
}

void myMessageBoxtwo::settextinfo2(const QString &text)
{
    infoLabel2->setText(text);
}

void myMessageBoxtwo::setpassword()
{
    // Moves info1 above the main text and info2 below it, leaving the input line, which lives
    // inside textLabel, between them.
    infoLabel1->setGeometry(0, 40, 550, 30);
    textLabel->setGeometry(0, 65, 550, 30);
    infoLabel2->setGeometry(0, 95, 550, 30);
    // Passwords and service codes are not shown in clear.
    inputEdit->setEchoMode(QLineEdit::Password);
}

void myMessageBoxtwo::setcolor()
{
    // Turns info1 from the red set in the constructor to black; info2 stays red.
    setTextColour(infoLabel1, Qt::black);
}

void myMessageBoxtwo::setpos()
{
    // Moves info2 up to y 45, the row where the main text starts.
    infoLabel2->move(0, 45);
}

void myMessageBoxtwo::setprompt(const QString &text, int colour)
{
    promptView->show();
    // Escaping first keeps the caller's text plain; only the inserted <br> tags act as markup.
    QString body = text.toHtmlEscaped();
    body.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    const QString paragraph = colour != 0
            ? QStringLiteral("<p  align=center style=\"color:black\">")
            : QStringLiteral("<p  align=center style=\"color:red\">");
    // Each call adds its own paragraph below the ones before.
    promptParagraphs += paragraph + body + QStringLiteral("</p>");
    // The whole document is set again from all stored paragraphs; e.g. setprompt("a", 0) followed
    // by setprompt("b", 1) shows a red a above a black b.
    promptView->setHtml(QStringLiteral("<html><body>") + promptParagraphs
                        + QStringLiteral("</body></html>"));
}
