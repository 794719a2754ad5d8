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
const QString kButtonPicture = QStringLiteral(":/images/messageboxbutton");

// Caller texts are never read as markup.
QLabel *makeLabel(QWidget *parent, const QRect &geometry, const QFont &font, const QString &text)
{
    auto *label = new QLabel(parent);
    label->setGeometry(geometry);
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

QLineEdit *makeInputLine(QWidget *parent, int x)
{
    auto *edit = new QLineEdit(parent);
    edit->setGeometry(x, 0, 168, 30);
    edit->setFont(UiStyle::robotoFont(14));
    edit->hide();
    return edit;
}

TVXPushButton *makeButton(QWidget *parent, const QString &caption, const QPoint &pos)
{
    auto *button = new TVXPushButton(parent);
    button->setPicName(kButtonPicture);
    button->setFont(UiStyle::font(14), false);
    button->setText(caption);
    button->move(pos);
    return button;
}

void maskToRect(QWidget *widget)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(0, 0, widget->width(), widget->height()), 0, 0);
    const QRegion region(path.toFillPolygon().toPolygon());
    if (widget->mask() != region)
        widget->setMask(region);
}

} // namespace

myMessageBox::myMessageBox(const QString &text, int type, const QString &title, QWidget *parent)
    : QDialog(parent)
{
    UiStyle::ensureResources();
    setWindowFlags(kBoxFlags);
    setGeometry(135, 226, 530, 147);
    setObjectName(QStringLiteral("myMessageBox"));
    setStyleSheet(QStringLiteral(
            "QDialog#myMessageBox{background-image: url(:/images/messagebox.png);}"));
    const QFont textFont = UiStyle::font(12);
    textLabel = makeLabel(this, QRect(0, 45, 530, 50), textFont, text);
    textLabel->setAlignment(Qt::AlignCenter);
    textLabel->setWordWrap(true);
    textLabel->setContentsMargins(12, 0, 12, 0); // wrapped lines keep clear of the frame
    titleLabel = makeLabel(this, QRect(0, 5, 530, 20), textFont, title);
    titleLabel->setIndent(12);
    inputEdit = makeInputLine(textLabel, 181);

    if (type == 1) {
        button1 = makeButton(this, tr("确定"), QPoint(198, 90));
    } else if (type == 2) {
        button1 = makeButton(this, tr("是"), QPoint(111, 90));
        button2 = makeButton(this, tr("否"), QPoint(286, 90));
        connect(button2, &TVXPushButton::clicked, this, &myMessageBox::button2_clicked);
    }
    if (button1)
        connect(button1, &TVXPushButton::clicked, this, &myMessageBox::button1_clicked);
}

myMessageBox::~myMessageBox() = default;

void myMessageBox::setLineEditVisible(bool visible)
{
    inputEdit->setVisible(visible);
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

void myMessageBox::paintEvent(QPaintEvent *event)
{
    maskToRect(this);
    QDialog::paintEvent(event);
}

// ---------------------------------------------------------------------------

myMessageBoxtwo::myMessageBoxtwo(const QString &text, int type, const QString &info1,
                                 const QString &info2, QWidget *parent)
    : QDialog(parent)
{
    UiStyle::ensureResources();
    setWindowFlags(kBoxFlags);
    setGeometry(125, 190, 550, 220);
    setObjectName(QStringLiteral("myMessageBoxtwo"));
    setStyleSheet(QStringLiteral(
            "QDialog#myMessageBoxtwo{background-image: url(:/images/messagebox1.png);}"));
    const QFont textFont = UiStyle::font(9);
    textLabel = makeLabel(this, QRect(0, 45, 550, 30), textFont, text);
    textLabel->setAlignment(Qt::AlignCenter);
    textLabel->setWordWrap(true);
    infoLabel1 = makeLabel(this, QRect(0, 65, 550, 30), textFont, info1);
    infoLabel1->setAlignment(Qt::AlignCenter);
    infoLabel2 = makeLabel(this, QRect(0, 85, 550, 30), textFont, info2);
    infoLabel2->setAlignment(Qt::AlignCenter);
    for (QLabel *label : {infoLabel1, infoLabel2}) {
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, Qt::red);
        label->setPalette(pal);
    }
    inputEdit = makeInputLine(textLabel, 191);

    promptView = new QTextBrowser(this);
    promptView->setGeometry(10, 65, 530, 150);
    promptView->setFrameShadow(QFrame::Plain);
    promptView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    promptView->setTextInteractionFlags(Qt::NoTextInteraction);
    promptView->setStyleSheet(
            QStringLiteral("QTextBrowser{border: 0px;background-color: rgba(255, 255, 255, 0);}"));
    promptView->setFont(textFont);
    promptView->hide();

    if (type == 1) {
        button1 = makeButton(this, tr("确定"), QPoint(208, 163));
    } else if (type == 2) {
        button1 = makeButton(this, tr("是"), QPoint(121, 163));
        button2 = makeButton(this, tr("否"), QPoint(295, 163));
        connect(button2, &TVXPushButton::clicked, this, &myMessageBoxtwo::button2_clicked);
    }
    if (button1)
        connect(button1, &TVXPushButton::clicked, this, &myMessageBoxtwo::button1_clicked);
}

myMessageBoxtwo::~myMessageBoxtwo() = default;

void myMessageBoxtwo::setLineEditVisible(bool visible)
{
    inputEdit->setVisible(visible);
}

void myMessageBoxtwo::settext(const QString &text)
{
    textLabel->setText(text);
}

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
    infoLabel1->setGeometry(0, 40, 550, 30);
    textLabel->setGeometry(0, 65, 550, 30);
    infoLabel2->setGeometry(0, 95, 550, 30);
    // Passwords and service codes are not shown in clear.
    inputEdit->setEchoMode(QLineEdit::Password);
}

void myMessageBoxtwo::setcolor()
{
    QPalette pal = infoLabel1->palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    infoLabel1->setPalette(pal);
}

void myMessageBoxtwo::setpos()
{
    infoLabel2->move(0, 45);
}

void myMessageBoxtwo::setprompt(const QString &text, int colour)
{
    promptView->show();
    QString body = text.toHtmlEscaped();
    body.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    const QString paragraph = colour != 0
            ? QStringLiteral("<p  align=center style=\"color:black\">")
            : QStringLiteral("<p  align=center style=\"color:red\">");
    // Each call adds its own paragraph below the ones before.
    promptParagraphs += paragraph + body + QStringLiteral("</p>");
    promptView->setHtml(QStringLiteral("<html><body>") + promptParagraphs
                        + QStringLiteral("</body></html>"));
}

void myMessageBoxtwo::button1_clicked()
{
    accept();
}

void myMessageBoxtwo::button2_clicked()
{
    reject();
}

void myMessageBoxtwo::paintEvent(QPaintEvent *event)
{
    maskToRect(this);
    QDialog::paintEvent(event);
}
