/*
 * Asks for the lot number in a single line edit and stores it in the shared analysis result when
 * Next is pressed, closing the dialog as accepted. Input comes through a Latin-only TavrinIM input
 * method, which asks for the current text through gettextIm and gets it back by the linetext
 * signal. Cancel confirms first, then sets the global cancel flag and waits in a modal
 * CheckCancelDialog bound to the same ProjectThread.
 */
#include "inputlotnodialog.h"

#include "checkcanceldialog.h"

#include "data/globalvariable.h"
#include "input/tavrinim.h"
#include "widgets/mymessagebox.h"
#include "widgets/tvxpushbutton.h"
#include "widgets/uistyle.h"

#include <QLineEdit>
#include <QPainter>

InputLOTNODialog::InputLOTNODialog(ProjectThread &thread, QWidget *parent)
    : BaseStyleDialog(parent)
    , m_thread(thread)
{
    if (objectName().isEmpty()) // the base's name carries the background
        setObjectName(QStringLiteral("InputLOTNODialog"));
    setWindowTitle(tr("Dialog"));
    const bool chinese = UiStyle::isChinese();
    const QFont buttonFont = chinese ? UiStyle::font(16) : UiStyle::robotoFont(14);
    // Both buttons share picture, font and this dialog as parent; only name, position and caption
    // differ.
    const auto button
            = [this, &buttonFont](const char *name, const QPoint &at, const QString &caption) {
                  auto *b = new TVXPushButton(this);
                  b->setObjectName(QLatin1String(name));
                  b->setPicName(QStringLiteral(":/images/bubutton"));
                  b->move(at);
                  b->setText(caption);
                  b->setFont(buttonFont, false);
                  return b;
              };
    pushButton_cancel = button("pushButton_cancel", QPoint(89, 511), tr("取    消"));
    pushButton_Next = button("pushButton_Next", QPoint(573, 511), tr("下一步"));
    lineEdit = new QLineEdit(this);
    lineEdit->setObjectName(QStringLiteral("lineEdit"));
    lineEdit->setGeometry(160, 288, 480, 42);
    lineEdit->setStyleSheet(QStringLiteral("border-radius: 6px;  border: 1px solid gray;"));
    lineEdit->setFont(UiStyle::robotoFont(chinese ? 16 : 14));
    connect(pushButton_Next, &QPushButton::clicked, this, &InputLOTNODialog::setLOT);
    connect(pushButton_cancel, &QPushButton::clicked, this, &InputLOTNODialog::cancel);

    // Lot numbers are Latin in every language.
    auto *im = new TavrinIM(false);
    InputContext::setInputContext(lineEdit, im);
    connect(im, &TavrinIM::setCommitString, lineEdit, &QLineEdit::setText);
    connect(im, &TavrinIM::gettextIm, this, &InputLOTNODialog::sendtext);
    connect(this, &InputLOTNODialog::linetext, im, &TavrinIM::Imlinetext);
    setFocus();
}

InputLOTNODialog::~InputLOTNODialog() = default;

void InputLOTNODialog::setLOT()
{
    // Taken as typed; an empty entry is stored as -1.
    const QString lot = lineEdit->text();
    GlobalVariable::sanalyzeresult.setLotNo(lot.isEmpty() ? QStringLiteral("-1") : lot);
    accept();
}

void InputLOTNODialog::cancel()
{
    // Type 2 gives a two-button box; only an accepted answer cancels, and anything else leaves the
    // dialog as it was.
    myMessageBox box(tr("确定取消检测?确定后盘片将作废!"), 2, QString());
    if (box.exec() != QDialog::Accepted)
        return;
    GlobalVariable::scancel = true;
    // This dialog is not closed here; it blocks until the cancel dialog ends, and scancel is
    // already set before that modal wait starts.
    CheckCancelDialog wait(m_thread, this);
    wait.exec();
}

void InputLOTNODialog::sendtext()
{
    // Answers the input method's gettextIm with the line edit's current text.
    emit linetext(lineEdit->text());
}

void InputLOTNODialog::paintEvent(QPaintEvent *event)
{
    BaseStyleDialog::paintEvent(event);
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.setFont(UiStyle::isChinese() ? UiStyle::font(16) : UiStyle::robotoFont(14));
    // Drawn as the prompt, centred across the 800-pixel width just above the line edit at y 288.
    painter.drawText(QRect(0, 238, 800, 30), Qt::AlignCenter, tr("请输入批号:"));
}
