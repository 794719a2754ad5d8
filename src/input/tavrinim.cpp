/*
 * Serves text fields with a modal keyboard. A panel request reads the focused line edit or spin
 * box, loads its text and echo mode into the keyboard, and shows the keyboard over the field. When
 * the keyboard sends its string, confirmString writes it into whichever widget has the focus then,
 * converted to suit that widget's type. Whether the keyboard is pinyin or Latin is fixed when the
 * context is built.
 */
#include "tavrinim.h"

#include "englishtavrinpinyin.h"
#include "data/globalvariable.h"
#include "tavrinpinyin.h"

#include <QDebug>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>

TavrinIM::TavrinIM(bool chineseAllowed)
    : chineseAllowed(chineseAllowed)
{
    KeyboardDialog *board = nullptr;
    // Pinyin only when the global language is Chinese and the flag allows it. Only one of the two
    // pointers is ever set, which keyboard() relies on.
    if (GlobalVariable::slanguage == GlobalVariable::Chinese && chineseAllowed) {
        pinyinKeyboard = new TavrinPinyin;
        pinyinKeyboard->move(kPinyinX, kPinyinY);
        board = pinyinKeyboard;
    } else {
        latinKeyboard = new EnglishTavrinPinyin;
        latinKeyboard->move(kLatinX, kLatinY);
        board = latinKeyboard;
    }
    connect(board, &KeyboardDialog::sendPinyin, this, &TavrinIM::confirmString);
    // Text emitted as Imlinetext goes straight to the keyboard's setlinetext.
    connect(this, &TavrinIM::Imlinetext, board, &KeyboardDialog::setlinetext);
}

TavrinIM::~TavrinIM()
{
    // The keyboard is deleted through the event loop, not immediately.
    keyboard()->deleteLater();
}

KeyboardDialog *TavrinIM::keyboard() const
{
    if (pinyinKeyboard)
        return pinyinKeyboard;
    return latinKeyboard;
}

bool TavrinIM::filterEvent(const QEvent *event)
{
    // Close requests are not consumed here.
    if (event->type() != QEvent::RequestSoftwareInputPanel)
        return false;
    QWidget *field = focusWidget();
    if (!field) {
        qDebug() << "filterEvent return false";
        return false;
    }
    QString text;
    QLineEdit::EchoMode echo = QLineEdit::Normal;
    if (auto *line = qobject_cast<QLineEdit *>(field)) {
        text = line->text();
        // A password field stays masked on the keyboard too.
        if (line->echoMode() != QLineEdit::Normal)
            echo = line->echoMode() == QLineEdit::NoEcho ? QLineEdit::NoEcho : QLineEdit::Password;
    } else if (auto *spin = qobject_cast<QAbstractSpinBox *>(field)) {
        // Other spin box kinds open the keyboard with empty text.
        if (qobject_cast<QDoubleSpinBox *>(spin) || qobject_cast<QSpinBox *>(spin))
            text = spin->text();
    }
    KeyboardDialog *board = keyboard();
    board->setEchoMode(echo);
    board->setLineText(text);
    board->showModal(field);
    emit gettextIm();
    return true;
}

void TavrinIM::confirmString(QString text)
{
    emit setCommitString(text);
    // The focus is read after setCommitString has been emitted.
    QWidget *field = focusWidget();
    if (!field) {
        qDebug() << "confirmString return false";
        return;
    }
    // Non-numeric text converts to 0 for a spin box, and the spin box then bounds that value to
    // its own range.
    if (auto *line = qobject_cast<QLineEdit *>(field))
        line->setText(text);
    else if (auto *doubleSpin = qobject_cast<QDoubleSpinBox *>(field))
        doubleSpin->setValue(text.toDouble());
    else if (auto *spin = qobject_cast<QSpinBox *>(field))
        spin->setValue(text.toInt(nullptr, 10));
}
