#ifndef KEYBOARDDIALOG_H
#define KEYBOARDDIALOG_H

#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>
#include <QVector>

class QSignalMapper;
class TVXPushButton;

// Building blocks of the keyboard forms.
namespace KeyboardForm {
// A key showing ":/images/<picture>" at (x, y); its size is the picture's.
TVXPushButton *key(QWidget *parent, const char *name, int x, int y, const char *picture,
                   const QFont &font, const QString &caption = QString());
// One single-character entry per character of keys, upper-cased on request.
QStringList characters(const QString &keys, bool upper);
// A frameless edit line.
QLineEdit *line(QWidget *parent, const char *name, const QRect &geometry, const QFont &font);
} // namespace KeyboardForm

// What the pinyin and Latin keyboards share: the mapped keys, the main line
// that OK commits, closing when the focus leaves, the background.
class KeyboardDialog : public QDialog
{
    Q_OBJECT

public:
    ~KeyboardDialog() override;

    bool setLineText(const QString &text);
    // Shows the keyboard application-modal with the cursor after the text,
    // for field (the widget its text goes to).
    void showModal(QWidget *field);
    // Follows the edited field: a password never shows in clear here.
    virtual void setEchoMode(QLineEdit::EchoMode mode);
    const QVector<TVXPushButton *> &keys() const { return keyButtons; }
    TVXPushButton *key(int id) const { return keyButtons.value(id - 1); }

signals:
    void sendPinyin(QString text);

public slots:
    void setlinetext(QString text);

protected:
    explicit KeyboardDialog(Qt::WindowFlags flags);

    virtual QLineEdit *mainLine() const = 0;
    virtual void buttonClickResponse(int id) = 0;

    // Maps key's click to id; keys must be mapped in id order.
    void mapKey(TVXPushButton *key, int id);
    // Focus to line, then one key press delivered to it.
    static void typeInto(QLineEdit *line, int key, const QString &text);

    void paintEvent(QPaintEvent *event) override;

    QVector<TVXPushButton *> keyButtons;
    QSignalMapper *keyMapper;

private slots:
    void saveFocusWidget(QWidget *oldFocus, QWidget *newFocus);

private:
    QPointer<QWidget> m_field;
};

#endif // KEYBOARDDIALOG_H
