/*
 * Builds an IPv4 entry from four part edits and three dot labels. Each part takes up to three
 * digits within 0 to 255 and selects its text on focus. It passes focus to the next part on "." or
 * once no further digit fits. The container chains the parts, lays them out in a row, splits and
 * joins dotted text, and re-emits any part's change or edit as the whole address.
 */
#include "myipaddredit.h"

#include "platform/netinterface.h"

#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>

MyIpPartLineEdit::MyIpPartLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setFont(QFont(QStringLiteral("Roboto"), 15));
    setMaxLength(3);
    setFrame(false);
    setAlignment(Qt::AlignCenter);
    // The validator rejects values above 255 while typing; the maximum length caps the part at
    // three digits.
    setValidator(new QIntValidator(0, 255, this));
    connect(this, &QLineEdit::textEdited, this, &MyIpPartLineEdit::text_edited);
}

void MyIpPartLineEdit::focusNext()
{
    // The fourth part has no next, so "." or a full value there keeps the focus.
    if (!m_next)
        return;
    m_next->setFocus();
    m_next->selectAll();
}

void MyIpPartLineEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // Selecting everything on focus makes the next digit replace the old value instead of
    // appending to it.
    selectAll();
}

void MyIpPartLineEdit::keyPressEvent(QKeyEvent *event)
{
    // Focus moves first, and the key is still handed to this part's base handler afterwards.
    if (event->key() == Qt::Key_Period)
        focusNext();
    QLineEdit::keyPressEvent(event);
}

void MyIpPartLineEdit::text_edited(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    // No further digit could follow: three of them, or two making 26 or more.
    if (ok && value >= 0 && value <= 255 && (text.size() == 3 || (text.size() == 2 && value >= 26)))
        focusNext();
}

MyIpAddrEdit::MyIpAddrEdit(QWidget *parent)
    : QWidget(parent)
{
    for (int i = 0; i < 4; ++i) {
        m_parts[i] = new MyIpPartLineEdit(this);
        m_parts[i]->setObjectName(QStringLiteral("ip_part%1").arg(i + 1));
        connect(m_parts[i], &QLineEdit::textChanged, this, &MyIpAddrEdit::textchangedslot);
        connect(m_parts[i], &QLineEdit::textEdited, this, &MyIpAddrEdit::texteditedslot);
    }
    for (int i = 0; i < 3; ++i) {
        m_parts[i]->setNextTabEdit(m_parts[i + 1]);
        setTabOrder(m_parts[i], m_parts[i + 1]);
        m_dots[i] = new QLabel(QStringLiteral("."), this);
        m_dots[i]->setAlignment(Qt::AlignCenter);
        m_dots[i]->setFont(QFont(QStringLiteral("Roboto"), 14));
    }
    // Places the parts at the widget's origin until an owner calls setGeometry(x, y) again.
    setGeometry(0, 0);
}

void MyIpAddrEdit::setGeometry(int x, int y)
{
    for (int i = 0; i < 4; ++i)
        m_parts[i]->setGeometry(x + 52 * i, y, 52, 40);
    // Each dot centred on the joint of two parts, wide enough for its glyph.
    for (int i = 0; i < 3; ++i)
        m_dots[i]->setGeometry(x + 47 + 52 * i, y + 1, 6, 38);
}

void MyIpAddrEdit::settext(const QString &text)
{
    // Only a full valid address is split; any partial text clears all four parts.
    const bool whole = NetInterface::isIpv4(text);
    const QStringList parts = text.split(QLatin1Char('.'));
    for (int i = 0; i < 4; ++i)
        m_parts[i]->setText(whole ? parts.at(i) : QString());
}

QString MyIpAddrEdit::text() const
{
    // There are always three dots, so empty parts give "...".
    return QStringLiteral("%1.%2.%3.%4")
            .arg(m_parts[0]->text(), m_parts[1]->text(), m_parts[2]->text(), m_parts[3]->text());
}

void MyIpAddrEdit::setStyleSheet(const QString &style)
{
    for (MyIpPartLineEdit *part : m_parts)
        part->setStyleSheet(style);
}

void MyIpAddrEdit::textchangedslot(const QString &)
{
    // A settext changes up to four parts, so it can emit up to four times.
    emit textchanged(text());
}

void MyIpAddrEdit::texteditedslot(const QString &)
{
    emit textedited(text());
}
