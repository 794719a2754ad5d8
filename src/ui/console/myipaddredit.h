#ifndef MYIPADDREDIT_H
#define MYIPADDREDIT_H

#include <QLineEdit>
#include <QWidget>

class QLabel;

// One part of a dotted IPv4 address: up to three digits of 0 to 255. It
// hands the focus on by itself once no further digit could follow, and on ".".
class MyIpPartLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit MyIpPartLineEdit(QWidget *parent = nullptr);
    void setNextTabEdit(QLineEdit *next) { m_next = next; }

protected:
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private slots:
    void text_edited(const QString &text);

private:
    void focusNext();

    QLineEdit *m_next = nullptr;
};

// A dotted IPv4 address in four parts.
class MyIpAddrEdit : public QWidget
{
    Q_OBJECT
public:
    explicit MyIpAddrEdit(QWidget *parent = nullptr);

    using QWidget::setGeometry;
    // Places the four parts and their dots from (x, y).
    void setGeometry(int x, int y);
    // Fills the parts from a dotted address; anything else empties them all.
    void settext(const QString &text);
    QString text() const;
    // The style of the four parts.
    void setStyleSheet(const QString &style);
    MyIpPartLineEdit *part(int i) const { return m_parts[i]; }

signals:
    void textchanged(const QString &text);
    void textedited(const QString &text);

private slots:
    void textchangedslot(const QString &part);
    void texteditedslot(const QString &part);

private:
    MyIpPartLineEdit *m_parts[4];
    QLabel *m_dots[3];
};

#endif // MYIPADDREDIT_H
