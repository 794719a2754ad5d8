/*
 * Builds three settings screens for the report header and remark texts, each laid out by hand on
 * an 800 by 600 dialog through the small label, field, button and hint helpers. Each screen
 * records the texts it opened with. OrganizationCustomDialog and RemarksSetDialog write their
 * texts back on close; SetCompensateDialog writes only when Set finds all three fields filled. The
 * header screens share one keyboard between the hospital and dealer fields, so its commits and
 * text requests go through servedField to reach the right field. The keyboard asks for text by
 * gettextIm and gets it back through linetext into Imlinetext.
 */
#include "reporttextdialogs.h"

#include "settingsstyle.h"

#include "input/inputcontext.h"
#include "input/tavrinim.h"
#include "settings/devicesettingini.h"
#include "widgets/mymessagebox.h"
#include "widgets/tvxpushbutton.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTextBrowser>

namespace {

// One style sheet for every line edit, so all fields of the three screens draw alike.
const char kFieldStyle[] = "border-radius: 6px;  border: 1px solid gray;";

// Every label, field and button uses the defaults of 16 and 14; only the compensation hint asks
// for 12 and 12. The two sizes are handed on in the reverse order, the other-language size first.
QFont formFont(int chineseSize = 16, int otherSize = 14)
{
    return SettingsStyle::font(otherSize, chineseSize);
}

// Captions are right-aligned so each one ends where its field begins, since every field starts
// where its caption's rectangle stops (x 240, or 190 for the remark).
QLabel *label(QDialog *d, const char *name, const QRect &r, const QString &text)
{
    auto *l = new QLabel(text, d);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(r);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFont(formFont());
    return l;
}

QLineEdit *field(QDialog *d, const char *name, const QRect &r, const QString &text)
{
    auto *e = new QLineEdit(text, d);
    e->setObjectName(QLatin1String(name));
    e->setGeometry(r);
    e->setStyleSheet(QLatin1String(kFieldStyle));
    e->setFont(formFont());
    return e;
}

TVXPushButton *button(QDialog *d, const char *name, const QPoint &at, const QString &caption)
{
    return TVXPushButton::create(d, name, QStringLiteral(":/images/bubutton"), caption, formFont(),
                                 at);
}

// A display-only notice pane with no frame, no scroll bar and no text interaction, so anything
// that does not fit its rectangle is cut off.
QTextBrowser *hintPane(QDialog *d, const QRect &r, const QString &text, const QFont &font)
{
    auto *t = new QTextBrowser(d);
    t->setObjectName(QStringLiteral("textBrowser"));
    t->setGeometry(r);
    t->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 255); border: 0px;"));
    t->setFrameShape(QFrame::NoFrame);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setTextInteractionFlags(Qt::NoTextInteraction);
    t->setFont(font);
    // The text is escaped before newlines become <br>. A translation holding < or & therefore
    // shows literally, and a '\n', as in the two-line compensation hint, starts a new line.
    QString html = text.toHtmlEscaped();
    html.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    t->insertHtml(QStringLiteral("<html><body><p align=left style=\"color:red\">") + html
                  + QStringLiteral("</body></html>"));
    return t;
}

// The field the keyboard serves: the one last tapped, else the focused one.
QLineEdit *servedField(InputContext *keyboard, std::initializer_list<QLineEdit *> fields)
{
    // The keyboard's own focus widget is tried before Qt focus, so the field tapped last still
    // gets the text after focus moves to a button. When neither pass matches, the result is null
    // and callers drop the text.
    for (QLineEdit *f : fields) {
        if (keyboard && keyboard->focusWidget() == f)
            return f;
    }
    for (QLineEdit *f : fields) {
        if (f->hasFocus())
            return f;
    }
    return nullptr;
}

QStringList headerTexts(const HosptialInfo &info)
{
    // The order is title, phone, dealer; saveHeader reads indices 0 to 2, so both lists must keep
    // this order.
    return {info.reporttitle, info.phone, info.dealer};
}

QStringList headerTexts(std::initializer_list<QLineEdit *> fields)
{
    QStringList texts;
    for (QLineEdit *f : fields)
        texts << f->text();
    return texts;
}

// The header texts the operator changed since the screen opened, over what
// the store holds now; nothing changed, nothing written.
bool saveHeader(const QStringList &opened, const QStringList &shown)
{
    // value() yields an empty string for a missing index, so a short list saves blanks rather than
    // failing.
    const auto info = [](const QStringList &texts) {
        return HosptialInfo {texts.value(0), texts.value(1), texts.value(2)};
    };
    // The shown texts go first and the opening texts second; false means the store was not
    // written.
    return DeviceSettingIni::Instance()->setHosptialinfo(info(shown), info(opened));
}

} // namespace

OrganizationCustomDialog::OrganizationCustomDialog(QWidget *parent)
    : BaseStyleDialog(parent)
{
    setObjectName(QStringLiteral("OrganizationCustomDialog"));
    setWindowTitle(tr("Dialog"));
    resize(800, 600);
    InitDialog();
}

OrganizationCustomDialog::~OrganizationCustomDialog() = default;

void OrganizationCustomDialog::InitDialog()
{
    const HosptialInfo info = DeviceSettingIni::Instance()->getHosptialinfo();
    // Taken from the same read that fills the fields, so the texts compared on close start out
    // equal to what is shown.
    m_opened = headerTexts(info);
    label(this, "label_hospital", QRect(0, 190, 240, 42), tr("医院名称："));
    m_hospital = field(this, "lineEdit_hospital", QRect(240, 190, 480, 42), info.reporttitle);
    label(this, "label_phone", QRect(0, 250, 240, 42), tr("手机号："));
    m_phone = field(this, "lineEdit_phone", QRect(240, 250, 480, 42), info.phone);
    label(this, "label_dealer", QRect(0, 310, 240, 42), tr("经销商公司名："));
    m_dealer = field(this, "lineEdit_dealer", QRect(240, 310, 480, 42), info.dealer);
    m_back = button(this, "pushButton_Back", QPoint(89, 511), tr("返    回"));
    connect(m_back, &TVXPushButton::clicked, this, &QDialog::close);

    // The phone number is typed on the application's numeric keypad.
    m_keyboard = new TavrinIM(true);
    InputContext::setInputContext(m_hospital, m_keyboard);
    InputContext::setInputContext(m_dealer, m_keyboard);
    // One keyboard serves both text fields, so its commits go through setCommitString rather than
    // straight into one field.
    connect(m_keyboard, &TavrinIM::setCommitString, this,
            &OrganizationCustomDialog::setCommitString);
    connect(m_keyboard, &TavrinIM::gettextIm, this, &OrganizationCustomDialog::sendsystext);
    // gettextIm asks for the current text; sendsystext answers with linetext, which this
    // connection hands back to the keyboard's Imlinetext.
    connect(this, &OrganizationCustomDialog::linetext, m_keyboard, &TavrinIM::Imlinetext);
    // The hospital field takes the focus when the screen opens.
    setFocusProxy(m_hospital);
    setFocus(Qt::OtherFocusReason);
}

void OrganizationCustomDialog::setCommitString(QString str)
{
    // The phone field is listed too, although only hospital and dealer are given this keyboard.
    if (QLineEdit *f = servedField(m_keyboard, {m_hospital, m_phone, m_dealer}))
        f->setText(str);
}

void OrganizationCustomDialog::sendsystext()
{
    if (QLineEdit *f = servedField(m_keyboard, {m_hospital, m_phone, m_dealer}))
        emit linetext(f->text());
}

// A header not saved shows again what the file holds, and says so.
void OrganizationCustomDialog::closeEvent(QCloseEvent *event)
{
    // Runs on every close. The event is accepted whether or not the save went through, so a failed
    // save is reported but never blocks leaving.
    if (!saveHeader(m_opened, headerTexts({m_hospital, m_phone, m_dealer}))) {
        const HosptialInfo stored = DeviceSettingIni::Instance()->getHosptialinfo();
        m_hospital->setText(stored.reporttitle);
        m_phone->setText(stored.phone);
        m_dealer->setText(stored.dealer);
        SettingsStyle::tellNotSaved(this);
    }
    event->accept();
}

RemarksSetDialog::RemarksSetDialog(QWidget *parent)
    : BaseStyleDialog(parent)
{
    setObjectName(QStringLiteral("RemarksSetDialog"));
    setWindowTitle(tr("Dialog"));
    resize(800, 600);
    InitDialog();
}

RemarksSetDialog::~RemarksSetDialog() = default;

void RemarksSetDialog::InitDialog()
{
    // The caption is the same in every language: the remark is a Chinese-only setting.
    label(this, "label", QRect(0, 240, 190, 42), QStringLiteral("备注："));
    // Kept so that closing without a change writes nothing.
    m_opened = DeviceSettingIni::Instance()->getRemarks();
    m_remark = field(this, "lineEdit", QRect(190, 240, 480, 42), m_opened);
    m_hint = hintPane(this, QRect(40, 350, 720, 131),
                      tr("*该内容将显示在直连打印机A4/A5报告单右上角"), formFont());
    m_back = button(this, "pushButton_Back", QPoint(89, 511), tr("返    回"));
    connect(m_back, &TVXPushButton::clicked, this, &QDialog::close);

    auto *keyboard = new TavrinIM(true);
    InputContext::setInputContext(m_remark, keyboard);
    // With a single field, the keyboard's commit goes straight into it and needs no routing
    // helper.
    connect(keyboard, &TavrinIM::setCommitString, m_remark, &QLineEdit::setText);
    connect(keyboard, &TavrinIM::gettextIm, this, &RemarksSetDialog::sendtext);
    connect(this, &RemarksSetDialog::linetext, keyboard, &TavrinIM::Imlinetext);
    setFocusProxy(m_remark);
    setFocus(Qt::OtherFocusReason);
}

void RemarksSetDialog::sendtext()
{
    emit linetext(m_remark->text());
}

void RemarksSetDialog::closeEvent(QCloseEvent *event)
{
    DeviceSettingIni *settings = DeviceSettingIni::Instance();
    // Because of the &&, setRemarks is not called at all when the text equals the one the screen
    // opened with.
    if (m_remark->text() != m_opened && !settings->setRemarks(m_remark->text())) {
        m_remark->setText(settings->getRemarks());
        SettingsStyle::tellNotSaved(this);
    }
    event->accept();
}

SetCompensateDialog::SetCompensateDialog(QWidget *parent)
    : BaseStyleDialog(parent)
{
    setObjectName(QStringLiteral("SetCompensateDialog"));
    setWindowTitle(tr("Dialog"));
    resize(800, 600);
    InitDialog();
}

SetCompensateDialog::~SetCompensateDialog() = default;

void SetCompensateDialog::InitDialog()
{
    const HosptialInfo info = DeviceSettingIni::Instance()->getHosptialinfo();
    m_opened = headerTexts(info);
    // The asterisks mark the three fields that Set requires.
    label(this, "label_hospital", QRect(0, 160, 240, 42), tr("*医院名称："));
    m_hospital = field(this, "lineEdit_hospital", QRect(240, 160, 480, 42), info.reporttitle);
    label(this, "label_phone", QRect(0, 220, 240, 42), tr("*手机号："));
    m_phone = field(this, "lineEdit_phone", QRect(240, 220, 480, 42), info.phone);
    label(this, "label_dealer", QRect(0, 280, 240, 42), tr("*经销商公司名："));
    m_dealer = field(this, "lineEdit_dealer", QRect(240, 280, 480, 42), info.dealer);
    m_hint = hintPane(this, QRect(40, 370, 720, 131),
                      tr("请准确填写经销商公司名称，无经销商请填写“无”") + QLatin1Char('\n')
                              + tr("请确认信息无误，以便货物正确送达"),
                      formFont(12, 12));
    // Submit sits on the left and Back on the right here, the reverse of the other two screens.
    m_set = button(this, "pushButton_set", QPoint(89, 511), tr("提    交"));
    // Leaving without submitting withdraws the request.
    m_back = button(this, "pushButton_Back", QPoint(573, 511), tr("返    回"));
    connect(m_set, &TVXPushButton::clicked, this, &SetCompensateDialog::Set);
    // Back rejects, and this class overrides no closeEvent, so leaving this way stores nothing.
    connect(m_back, &TVXPushButton::clicked, this, &QDialog::reject);

    m_keyboard = new TavrinIM(true);
    InputContext::setInputContext(m_hospital, m_keyboard);
    InputContext::setInputContext(m_dealer, m_keyboard);
    connect(m_keyboard, &TavrinIM::setCommitString, this, &SetCompensateDialog::setCommitString);
    connect(m_keyboard, &TavrinIM::gettextIm, this, &SetCompensateDialog::sendsystext);
    connect(this, &SetCompensateDialog::linetext, m_keyboard, &TavrinIM::Imlinetext);
    // The phone field gets its own keyboard, built with false rather than true, and its own signal
    // linetext1. Its text requests therefore never reach the keyboard of the two text fields.
    m_phoneKeyboard = new TavrinIM(false);
    InputContext::setInputContext(m_phone, m_phoneKeyboard);
    connect(m_phoneKeyboard, &TavrinIM::setCommitString, m_phone, &QLineEdit::setText);
    connect(m_phoneKeyboard, &TavrinIM::gettextIm, this,
            [this] { emit linetext1(m_phone->text()); });
    connect(this, &SetCompensateDialog::linetext1, m_phoneKeyboard, &TavrinIM::Imlinetext);
    setFocusProxy(m_hospital);
    setFocus(Qt::OtherFocusReason);
}

void SetCompensateDialog::setCommitString(QString str)
{
    // Only hospital and dealer are searched, because the phone keyboard writes into m_phone
    // directly.
    if (QLineEdit *f = servedField(m_keyboard, {m_hospital, m_dealer}))
        f->setText(str);
}

void SetCompensateDialog::sendsystext()
{
    if (QLineEdit *f = servedField(m_keyboard, {m_hospital, m_dealer}))
        emit linetext(f->text());
}

void SetCompensateDialog::Set()
{
    // Emptiness is tested without trimming, so a field holding only spaces counts as filled.
    if (m_hospital->text().isEmpty() || m_phone->text().isEmpty() || m_dealer->text().isEmpty()) {
        myMessageBox box(tr("请输入信息！"), 1, QString(), this);
        box.exec();
        return;
    }
    // Not saved: said, and the form stays for another try or Back.
    if (!saveHeader(m_opened, headerTexts({m_hospital, m_phone, m_dealer}))) {
        SettingsStyle::tellNotSaved(this);
        return;
    }
    // Reached only after saveHeader returned true, so an accepted dialog always follows a
    // successful save.
    accept();
}
