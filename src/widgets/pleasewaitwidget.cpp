/*
 * Shows a full-screen busy screen that paints its own background and a centred line of text, with
 * a cancel key shown only on request. Setshow replaces the text and asks for a repaint. The cancel
 * key only emits cancel(), so closing the overlay, which also deletes it, is left to whoever
 * listens.
 */
#include "pleasewaitwidget.h"

#include "tvxpushbutton.h"
#include "uistyle.h"

#include <QPainter>

PleaseWaitWidget::PleaseWaitWidget(const QString &text, int withCancel, QWidget *parent)
    : QWidget(parent)
    , text(text)
    , withCancel(withCancel)
{
    UiStyle::ensureResources();
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("PleaseWaitWidget"));
    resize(800, 600);
    setStyleSheet(QString());
    pushButton_Cancel = new TVXPushButton(this);
    pushButton_Cancel->setObjectName(QStringLiteral("pushButton_Cancel"));
    pushButton_Cancel->move(89, 511);
    setWindowTitle(tr("Form"));
    connect(pushButton_Cancel, &TVXPushButton::clicked, this, &PleaseWaitWidget::Cancel);

    // Any nonzero withCancel counts as having a cancel key and selects background.png; 0 selects
    // mainwindow_background.png.
    background.load(withCancel != 0 ? QStringLiteral(":/images/background.png")
                                    : QStringLiteral(":/images/mainwindow_background.png"));
    setWindowFlags(Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
    setAttribute(Qt::WA_DeleteOnClose);
    // Application-modal, so input to the other windows is blocked while it is shown.
    setWindowModality(Qt::ApplicationModal);
    move(0, 0);

    pushButton_Cancel->setPicName(QStringLiteral(":/images/bubutton"));
    pushButton_Cancel->setText(tr("取    消"));
    pushButton_Cancel->setFont(UiStyle::isChinese() ? UiStyle::font(16) : UiStyle::robotoFont(14),
                               false);
    // The key is always created and connected; a withCancel of 0 only hides it.
    pushButton_Cancel->setVisible(withCancel != 0);
}

PleaseWaitWidget::~PleaseWaitWidget() = default;

void PleaseWaitWidget::Setshow(const QString &newText)
{
    text = newText;
    update();
}

void PleaseWaitWidget::Cancel()
{
    emit cancel();
}

void PleaseWaitWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.drawPixmap(0, 0, background);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.setFont(UiStyle::font(16));
    // The text, with "..." appended by shownText, is centred in a 30-pixel band from y 260 across
    // the full 800-pixel width.
    painter.drawText(QRect(0, 260, 800, 30), Qt::AlignCenter, shownText());
}
