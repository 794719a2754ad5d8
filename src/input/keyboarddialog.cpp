#include "keyboarddialog.h"

#include "widgets/tvxpushbutton.h"
#include "widgets/uistyle.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QSignalMapper>

KeyboardDialog::KeyboardDialog(Qt::WindowFlags flags)
    : QDialog(nullptr, flags)
    , keyMapper(new QSignalMapper(this))
{
    UiStyle::ensureResources();
    UiStyle::fontFamily(); // the CJK substitution for "方正兰亭"
    setWindowTitle(QStringLiteral("Dialog"));
    connect(keyMapper, &QSignalMapper::mappedInt, this, &KeyboardDialog::buttonClickResponse);
    connect(qApp, &QApplication::focusChanged, this, &KeyboardDialog::saveFocusWidget);
}

KeyboardDialog::~KeyboardDialog()
{
    // Destroying the children moves the focus: the slot must not run on a
    // dialog already half destroyed.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

bool KeyboardDialog::setLineText(const QString &text)
{
    setlinetext(text);
    return true;
}

void KeyboardDialog::showModal(QWidget *field)
{
    m_field = field;
    setWindowModality(Qt::ApplicationModal);
    show();
    // The dialog's first focus-in selects the whole line; typing must append.
    mainLine()->deselect();
    mainLine()->end(false);
}

void KeyboardDialog::setlinetext(QString text)
{
    mainLine()->setText(text);
}

void KeyboardDialog::setEchoMode(QLineEdit::EchoMode mode)
{
    mainLine()->setEchoMode(mode);
}

TVXPushButton *KeyboardForm::key(QWidget *parent, const char *name, int x, int y,
                                 const char *picture, const QFont &font, const QString &caption)
{
    auto *key = new TVXPushButton(parent);
    key->setObjectName(QLatin1String(name));
    key->setPicName(QStringLiteral(":/images/") + QLatin1String(picture));
    key->move(x, y);
    key->setFont(font, false);
    key->setText(caption);
    return key;
}

QStringList KeyboardForm::characters(const QString &keys, bool upper)
{
    QStringList table;
    for (const QChar c : keys)
        table.append(QString(upper ? c.toUpper() : c));
    return table;
}

QLineEdit *KeyboardForm::line(QWidget *parent, const char *name, const QRect &geometry,
                              const QFont &font)
{
    auto *line = new QLineEdit(parent);
    line->setObjectName(QLatin1String(name));
    line->setGeometry(geometry);
    line->setFrame(false);
    line->setFont(font);
    return line;
}

void KeyboardDialog::mapKey(TVXPushButton *key, int id)
{
    connect(key, &TVXPushButton::clicked, keyMapper, QOverload<>::of(&QSignalMapper::map));
    keyMapper->setMapping(key, id);
    keyButtons.append(key);
}

void KeyboardDialog::typeInto(QLineEdit *line, int key, const QString &text)
{
    line->setFocus();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text, false, 1);
    QApplication::sendEvent(line, &press);
}

void KeyboardDialog::saveFocusWidget(QWidget *oldFocus, QWidget *newFocus)
{
    Q_UNUSED(oldFocus)
    // The window system may hand the focus back to the tapped field only after
    // the tap that opened the keyboard (a window activated by that tap, right
    // after a message box closed): that is no move away from it.
    if (newFocus && newFocus != this && !isAncestorOf(newFocus) && newFocus != m_field)
        close();
}

void KeyboardDialog::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.drawPixmap(rect(), QPixmap(QStringLiteral(":/images/inputkey2.png")));
}
