/*
 * Guards the settings behind a password prompt and offers a screen that changes the password. Both
 * screens consult SettingsPassword::limiter() before checking anything. While it is locked, every
 * attempt is refused with its locked text; a wrong entry is counted with wrong(), and a verified
 * one resets it with right(). Text comes from a TavrinIM keyboard, which commits text into a field
 * and asks for the current text through gettextIm. That request is answered by a linetext signal
 * carrying the focused field's text.
 */
#include "inputpassworddialog.h"

#include "settingspassword.h"
#include "settingsstyle.h"
#include "wrongentrylimiter.h"

#include "data/globalvariable.h"
#include "input/inputcontext.h"
#include "input/tavrinim.h"
#include "widgets/mymessagebox.h"
#include "widgets/tvxpushbutton.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>

namespace {

const char kFieldStyle[] = "border-radius: 6px;  border: 1px solid gray;";

QFont captionFont()
{
    return SettingsStyle::font(14);
}

// A modal box with no parent; the caller waits until it is dismissed.
void tell(const QString &text)
{
    myMessageBox box(text, 1, QString(), nullptr);
    box.exec();
}

// Shown only as dots: the prompt stands in front of people.
QLineEdit *passwordField(QWidget *parent, const char *name, const QRect &geometry, int size)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setGeometry(geometry);
    field->setStyleSheet(QLatin1String(kFieldStyle));
    field->setEchoMode(QLineEdit::Password);
    field->setFont(QFont(QStringLiteral("Roboto"), size));
    return field;
}

// The held prompt's message, or false when the limiter lets the entry through.
bool refusedWhileHeld()
{
    // Checked before the password itself, so even the right one is refused while the hold lasts.
    const WrongEntryLimiter &tries = SettingsPassword::limiter();
    if (!tries.locked())
        return false;
    tell(tries.lockedText());
    return true;
}

// Counts a wrong entry and tells it, or the hold it started.
void tellWrong(const QString &text)
{
    WrongEntryLimiter &tries = SettingsPassword::limiter();
    // Counted before the test, so the entry that starts the hold shows the locked text rather than
    // the given one.
    tries.wrong();
    tell(tries.locked() ? tries.lockedText() : text);
}

} // namespace

InputPasswordDialog::InputPasswordDialog(QWidget *parent)
    : BaseStyleDialog(parent)
    , m_edit(passwordField(this, "lineEdit", QRect(160, 288, 480, 42), 16))
    , m_keyboard(new TavrinIM(false))
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("InputPasswordDialog"));
    const QFont font = captionFont();
    const QString picture = QStringLiteral(":/images/bubutton");
    m_next = TVXPushButton::create(this, "pushButton_Next", picture, tr("确    定"), font,
                                   QPoint(573, 511));
    m_back = TVXPushButton::create(this, "pushButton_Back", picture, tr("返    回"), font,
                                   QPoint(89, 511));
    m_change = TVXPushButton::create(this, "pushButton_Change", picture, tr("修改密码"), font,
                                     QPoint(415, 511));
    connect(m_next, &TVXPushButton::clicked, this, &InputPasswordDialog::Setpassword);
    connect(m_change, &TVXPushButton::clicked, this, &InputPasswordDialog::Changepassword);
    connect(m_back, &TVXPushButton::clicked, this, &QDialog::close);

    // The keyboard's committed text replaces the field's whole content; its gettextIm request is
    // answered by sendtext, which emits linetext back to Imlinetext with the current text.
    InputContext::setInputContext(m_edit, m_keyboard);
    connect(m_keyboard, &TavrinIM::setCommitString, m_edit, &QLineEdit::setText);
    connect(m_keyboard, &TavrinIM::gettextIm, this, &InputPasswordDialog::sendtext);
    connect(this, &InputPasswordDialog::linetext, m_keyboard, &TavrinIM::Imlinetext);
    setFocusProxy(m_edit);
}

InputPasswordDialog::~InputPasswordDialog() = default;

void InputPasswordDialog::paintEvent(QPaintEvent *event)
{
    BaseStyleDialog::paintEvent(event);
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.setFont(captionFont());
    painter.drawText(QRect(0, 238, 800, 30), Qt::AlignCenter, tr("请输入密码:"));
}

void InputPasswordDialog::Setpassword()
{
    if (refusedWhileHeld())
        return;
    // A right entry clears the count of wrong ones before accept() closes the prompt with an
    // accepted result.
    if (SettingsPassword::accepts(m_edit->text())) {
        SettingsPassword::limiter().right();
        accept();
        return;
    }
    tellWrong(tr("密码错误"));
}

void InputPasswordDialog::Changepassword()
{
    // Opens the change screen over this prompt, which is not closed here.
    SettingsStyle::runScreen(new PassWordSettDialog(this));
}

void InputPasswordDialog::sendtext()
{
    emit linetext(m_edit->text());
}

PassWordSettDialog::PassWordSettDialog(QWidget *parent)
    : BaseStyleDialog(parent)
    , m_keyboard(new TavrinIM(false))
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("PassWordSettDialog"));
    const QFont font = captionFont();
    const QString picture = QStringLiteral(":/images/bubutton");
    m_back = TVXPushButton::create(this, "pushButton_Back", picture, tr("返    回"), font,
                                   QPoint(89, 511));
    m_save = TVXPushButton::create(this, "pushButton_Save", picture, tr("保    存"), font,
                                   QPoint(573, 511));
    connect(m_back, &TVXPushButton::clicked, this, &QDialog::close);
    connect(m_save, &TVXPushButton::clicked, this, &PassWordSettDialog::Save);

    // The longer labels of Russian, Italian and Spanish need a wider column.
    const int language = GlobalVariable::slanguage;
    const bool wide = language == GlobalVariable::Russian || language == GlobalVariable::Italian
            || language == GlobalVariable::Spanish;
    // Wide labels span x 5 to 315 and the others 24 to 296; in both cases the field starts where
    // its label ends.
    const int labelX = wide ? 5 : 24;
    const int labelWidth = wide ? 310 : 272;
    const int fieldX = wide ? 315 : 296;
    const int fieldSize = GlobalVariable::slanguage == GlobalVariable::Chinese ? 16 : 14;
    // One row per entry, 72 pixels apart: current password, new password, its confirmation.
    const struct
    {
        const char *label;
        QString text;
        const char *field;
        int y;
    } rows[] = {{"label_old", tr("现用密码："), "lineEdit_old", 191},
                {"label_new", tr("新密码："), "lineEdit_new", 263},
                {"label_new1", tr("确认新密码："), "lineEdit_new1", 335}};
    QLineEdit *fields[3];
    for (int i = 0; i < 3; ++i) {
        auto *label = new QLabel(rows[i].text, this);
        label->setObjectName(QLatin1String(rows[i].label));
        label->setGeometry(labelX, rows[i].y, labelWidth, 42);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setFont(font);
        fields[i]
                = passwordField(this, rows[i].field, QRect(fieldX, rows[i].y, 480, 42), fieldSize);
        // All three fields share one keyboard; setCommitString and sendtext pick the field by
        // focus.
        InputContext::setInputContext(fields[i], m_keyboard);
    }
    m_old = fields[0];
    m_new = fields[1];
    m_new1 = fields[2];
    setFocusProxy(m_old);
    connect(m_keyboard, &TavrinIM::setCommitString, this, &PassWordSettDialog::setCommitString);
    connect(m_keyboard, &TavrinIM::gettextIm, this, &PassWordSettDialog::sendtext);
    connect(this, &PassWordSettDialog::linetext, m_keyboard, &TavrinIM::Imlinetext);
}

PassWordSettDialog::~PassWordSettDialog() = default;

void PassWordSettDialog::Save()
{
    // The checks run in a fixed order and stop at the first failure: hold, current password,
    // matching confirmation, a change from the old one, non-empty, then the write.
    if (refusedWhileHeld())
        return;
    // The master password opens the prompt but is no current password here.
    if (!SettingsPassword::isCurrent(m_old->text())) {
        tellWrong(tr("旧密码验证失败"));
        return;
    }
    // Only the current-password check counts toward the hold; once it passes the count is reset,
    // so mistakes in the new fields cost no tries.
    SettingsPassword::limiter().right();
    if (m_new->text() != m_new1->text()) {
        tell(tr("两次输入的新密码不一致，请确认"));
        return;
    }
    if (m_old->text() == m_new->text()) {
        tell(tr("新旧密码不能相同"));
        return;
    }
    // An empty password would open the guarded tiles to anyone.
    if (m_new->text().isEmpty()) {
        // With old "a" and both new fields empty, the texts match and differ from the old one, so
        // this is the check that refuses them.
        tell(tr("新密码不能为空"));
        return;
    }
    // A failed write keeps the screen open with the typed texts.
    if (!SettingsPassword::set(m_new->text())) {
        tell(tr("保存失败"));
        return;
    }
    tell(tr("保存成功"));
    close();
}

void PassWordSettDialog::setCommitString(QString text)
{
    QWidget *focused = focusWidget();
    // A commit in the current or new field moves on to the next one, so the three entries are
    // typed in a row; setFocus pins the target whatever the tab order does. A commit in the
    // confirmation field only sets its text.
    if (focused == m_old) {
        m_old->setText(text);
        focusNextPrevChild(true);
        m_new->setFocus();
    } else if (focused == m_new) {
        m_new->setText(text);
        focusNextPrevChild(true);
        m_new1->setFocus();
    } else if (focused == m_new1) {
        m_new1->setText(text);
    }
}

void PassWordSettDialog::sendtext()
{
    QWidget *focused = focusWidget();
    // Nothing is sent when none of the three fields has focus.
    for (QLineEdit *field : {m_old, m_new, m_new1}) {
        if (focused == field)
            emit linetext(field->text());
    }
}
