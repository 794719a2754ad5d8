/*
 * Builds the launcher's two on-screen keyboards and the input context that opens them.
 * KeyboardBase places picture keys by id through one QSignalMapper, so every click arrives in
 * buttonClickResponse as that key's id. It also closes when focus moves to a widget outside it and
 * clips its window to a rounded outline. TavrinPinyin types a syllable into a pinyin line, looks
 * it up in a table read from ./pinyin/ziku, and offers six candidates per page;
 * EnglishTavrinPinyin types straight into one line. TavrinIM picks a keyboard by
 * GlobalVariable::slanguage, runs it modally when an edit requests the input panel, and re-emits
 * the confirmed text as setCommitString.
 */
#include "keyboards.h"

#include "launcherglobals.h"
#include "launcherwidgets.h"

#include "input/defaultinputcontext.h"
#include "input/phoneticcfg.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainterPath>
#include <QSignalMapper>

namespace Launcher {

namespace {

// Returns 37 entries in key order: ten digits, 26 letters and a space. toUpper leaves the digits
// and the space unchanged.
QStringList characters(bool upper)
{
    QStringList table;
    for (const QChar c : QStringLiteral("1234567890qwertyuiopasdfghjklzxcvbnm "))
        table << QString(upper ? c.toUpper() : c);
    return table;
}

constexpr int kKeyW = 58;
constexpr int kKeyH = 44;
// A step of 62 with 58-pixel keys leaves a 4-pixel gap; the fourth key in a row starting at x 6
// sits at 6 + 3 * 62 = 192.
constexpr int kStep = 62;
constexpr int kCandidates = 6;

// Digits, q row, a row, z row of the 36 character keys: first index, count, x, y.
struct KeyRow
{
    int first, count, x, y;
};

void sendText(QLineEdit *line, int key, const QString &text)
{
    // Focus moves to a line inside the keyboard, so saveFocusWidget does not close it.
    line->setFocus();
    // A key code of 0 with text inserts that text; Qt::Key_Backspace with empty text deletes one
    // character.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(line, &press);
}

} // namespace

KeyboardBase::KeyboardBase(const QSize &size, const QString &name, Qt::WindowFlags extra)
    : QDialog(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | extra)
    , m_mapper(new QSignalMapper(this))
{
    ensureResources();
    setObjectName(name);
    setWindowTitle(tr("Dialog"));
    setFixedSize(size);
    setStyleSheet(
            QStringLiteral("QDialog#%1{background-image: url(:/images/inputkey.png);}").arg(name));
    connect(m_mapper, &QSignalMapper::mappedInt, this, &KeyboardBase::buttonClickResponse);
    // Every focus change in the application is checked against this keyboard.
    connect(qApp, &QApplication::focusChanged, this, &KeyboardBase::saveFocusWidget);
}

TVXPushButton *KeyboardBase::addKey(int id, const QRect &geometry, const QString &picture,
                                    const QFont &font, const QString &caption)
{
    auto *key = new TVXPushButton(this);
    key->setPicName(QStringLiteral(":/images/") + picture);
    key->setFixedSize(geometry.size());
    key->move(geometry.topLeft());
    key->setFont(font);
    key->setText(caption);
    connect(key, &TVXPushButton::clicked, m_mapper, qOverload<>(&QSignalMapper::map));
    m_mapper->setMapping(key, id);
    // Ids are 1-based, and the vector grows to the highest id added. Unfilled slots stay null, and
    // key() returns null for unknown ids.
    if (m_keys.size() < id)
        m_keys.resize(id);
    m_keys[id - 1] = key;
    return key;
}

QLineEdit *KeyboardBase::addLine(const QRect &geometry, const QFont &font)
{
    auto *line = new QLineEdit(this);
    line->setGeometry(geometry);
    line->setFont(font);
    // A tap on the keyboard's own line opens no second keyboard.
    InputContext::setInputContext(line, new DefaultInputContext);
    return line;
}

void KeyboardBase::saveFocusWidget(QWidget *, QWidget *newFocus)
{
    // Focus moving to null or into the keyboard itself does not close it.
    if (isVisible() && newFocus && newFocus != this && !isAncestorOf(newFocus))
        close();
}

void KeyboardBase::paintEvent(QPaintEvent *event)
{
    QPainterPath outline;
    outline.addRoundedRect(QRectF(rect()), 3, 3);
    // The mask is rebuilt on each paint, so it follows the current size with 3-pixel rounded
    // corners.
    setMask(QRegion(outline.toFillPolygon().toPolygon()));
    QDialog::paintEvent(event);
}

// ---------------------------------------------------------------------------

const QStringList TavrinPinyin::tavrin_lower_letter = characters(false);
const QStringList TavrinPinyin::tavrin_upper_letter = characters(true);

TavrinPinyin::TavrinPinyin()
    : KeyboardBase(QSize(630, 388), QStringLiteral("TavrinPinyinDialog"),
                   Qt::X11BypassWindowManagerHint)
{
    const QFont latin = lightFont(16);
    const QFont chinese = chineseFont(13);
    // The window line collects the accepted text; the pinyin line holds the syllable being typed.
    lineEdit_window = addLine(QRect(6, 6, 400, kKeyH), chineseFont(16));
    lineEdit_window->setObjectName(QStringLiteral("lineEdit_window"));
    lineEdit_pinyin = addLine(QRect(410, 6, 214, kKeyH), chineseFont(16));
    lineEdit_pinyin->setObjectName(QStringLiteral("lineEdit_pinyin"));
    // Ids: 1 previous page, 2–7 candidates, 8 next page, 9–44 the 36 characters, 45 space, 46
    // mode, 47 delete, 48 case, 49 enter. buttonClickResponse relies on this numbering.
    addKey(1, QRect(6, 56, 80, kKeyH), QStringLiteral("leftok"), chinese);
    for (int k = 0; k < kCandidates; ++k)
        addKey(2 + k, QRect(92 + 72 * k, 56, 66, kKeyH), QStringLiteral("smallbutton"), chinese);
    addKey(8, QRect(524, 56, 100, kKeyH), QStringLiteral("rightok"), chinese);
    // Each row's first index is also its offset into the character table; for example, 'q' at
    // index 10 gets id 19.
    const KeyRow rows[] = {{0, 10, 6, 106}, {10, 10, 6, 156}, {20, 9, 37, 206}, {29, 7, 99, 256}};
    for (const KeyRow &r : rows)
        for (int k = 0; k < r.count; ++k)
            addKey(9 + r.first + k, QRect(r.x + kStep * k, r.y, kKeyW, kKeyH),
                   QStringLiteral("smallbutton"), latin, tavrin_lower_letter.at(r.first + k));
    // Id 45 maps to table index 36, the space, so it types the same way a letter does.
    addKey(45, QRect(99, 306, 396, kKeyH), QStringLiteral("space"), chinese, tr("空格"));
    addKey(46, QRect(6, 306, 88, kKeyH), QStringLiteral("keybutton_dark"), chinese, tr("中文"));
    addKey(47, QRect(533, 256, 91, kKeyH), QStringLiteral("keybutton_dark"), latin, tr("删除"));
    addKey(48, QRect(6, 256, 88, kKeyH), QStringLiteral("keybutton_dark"), latin, tr("小写"));
    addKey(49, QRect(501, 306, 123, kKeyH), QStringLiteral("enter"), chinese, tr("确定"));
    // Page 0 with no candidates blanks all six slots and disables both page keys.
    showPage(0);

    QFile dictionary(QStringLiteral("./pinyin/ziku"));
    // Without the dictionary, m_table stays empty, so Chinese mode still types syllables but never
    // offers candidates.
    if (dictionary.open(QIODevice::ReadOnly)) {
        PhoneticCfg::parse(dictionary, m_table);
    } else {
        myMessageBox box(tr("请确定已经安装中文字库"), 1);
        box.exec();
    }
}

void TavrinPinyin::buttonClickResponse(int id)
{
    if (id == 1) {
        showPage(m_page - 1);
    } else if (id == 8) {
        showPage(m_page + 1);
    } else if (id >= 2 && id <= 7) {
        // The blank slots on a last, partly filled page do nothing.
        if (key(id)->text().isEmpty())
            return;
        lineEdit_window->insert(key(id)->text());
        lineEdit_pinyin->clear();
        // The candidate row is recomputed for the now empty syllable.
        matching();
    } else if (id >= 9 && id <= 45) {
        // Ids 9–45 map to index id - 9; id 19 types 'q', or 'Q' in upper case.
        const QString text = (m_upper ? tavrin_upper_letter : tavrin_lower_letter).at(id - 9);
        if (m_chinese) {
            sendText(lineEdit_pinyin, 0, text);
            matching();
        } else {
            sendText(lineEdit_window, 0, text);
        }
    } else if (id == 46) {
        changeInputMethod();
    } else if (id == 47) {
        // In Chinese mode, Delete removes from the syllable first and reaches the window line only
        // once the syllable is empty.
        QLineEdit *target = m_chinese && !lineEdit_pinyin->text().isEmpty() ? lineEdit_pinyin
                                                                            : lineEdit_window;
        sendText(target, Qt::Key_Backspace, QString());
        if (target == lineEdit_pinyin)
            matching();
    } else if (id == 48) {
        changeLowerUpper();
    } else if (id == 49) {
        affirmString();
    }
}

void TavrinPinyin::matching()
{
    // Collects every value stored under exactly this syllable.
    m_candidates = m_table.values(lineEdit_pinyin->text());
    showPage(0);
}

void TavrinPinyin::showPage(int page)
{
    // 13 candidates give (13 + 5) / 6 = 3 pages, so showPage(5) is clamped to page 2. Positions
    // past the end get empty captions.
    const int pages = qMax(1, (m_candidates.size() + kCandidates - 1) / kCandidates);
    m_page = qBound(0, page, pages - 1);
    for (int k = 0; k < kCandidates; ++k)
        key(2 + k)->setText(m_candidates.value(m_page * kCandidates + k));
    key(1)->setEnabled(m_page > 0);
    key(8)->setEnabled(m_page < pages - 1);
}

void TavrinPinyin::changeInputMethod()
{
    // Chinese mode is off in upper case, and the mode key stays inert until lower case returns.
    if (m_upper)
        return; // upper case types Latin letters only
    lineEdit_pinyin->clear();
    m_candidates.clear();
    showPage(0);
    m_chinese = !m_chinese;
    key(46)->setText(m_chinese ? tr("中文") : tr("英文"));
}

void TavrinPinyin::changeLowerUpper()
{
    m_upper = !m_upper;
    if (m_upper) {
        // Returning to lower case does not bring Chinese mode back; the mode key keeps showing 英文
        // until it is pressed.
        m_chinese = false;
        key(48)->setText(tr("大写"));
        key(46)->setText(tr("英文"));
    } else {
        key(48)->setText(QStringLiteral("小写"));
    }
    const QStringList &table = m_upper ? tavrin_upper_letter : tavrin_lower_letter;
    // Only the 36 character keys are relabelled; the space key keeps its caption.
    for (int id = 9; id <= 44; ++id)
        key(id)->setText(table.at(id - 9));
}

void TavrinPinyin::affirmString()
{
    // Without accepted window text, the raw syllable is sent instead.
    emit sendPinyin(lineEdit_window->text().isEmpty() ? lineEdit_pinyin->text()
                                                      : lineEdit_window->text());
    close();
}

// ---------------------------------------------------------------------------

const QStringList EnglishTavrinPinyin::english_tavrin_lower_letter = characters(false);
const QStringList EnglishTavrinPinyin::english_tavrin_upper_letter = characters(true);

EnglishTavrinPinyin::EnglishTavrinPinyin()
    : KeyboardBase(QSize(630, 334), QStringLiteral("EnglishTavrinPinyinDialog"), Qt::Widget)
{
    const QFont font = lightFont(16);
    lineEdit_window = addLine(QRect(6, 6, 618, kKeyH), lightFont(18));
    lineEdit_window->setObjectName(QStringLiteral("lineEdit_window"));
    const KeyRow rows[] = {{0, 10, 6, 56}, {10, 10, 6, 106}, {20, 9, 37, 156}, {29, 7, 99, 206}};
    for (const KeyRow &r : rows)
        for (int k = 0; k < r.count; ++k)
            addKey(1 + r.first + k, QRect(r.x + kStep * k, r.y, kKeyW, kKeyH),
                   QStringLiteral("smallbutton"), font,
                   english_tavrin_lower_letter.at(r.first + k));
    // Ids: 1–36 characters, 37 space, 38 delete, 39 case, 40 enter.
    addKey(37, QRect(99, 256, 396, kKeyH), QStringLiteral("space"), font, tr("空格"));
    addKey(38, QRect(533, 206, 91, kKeyH), QStringLiteral("keybutton_dark"), font, tr("删除"));
    addKey(39, QRect(6, 206, 88, kKeyH), QStringLiteral("keybutton_dark"), font, tr("小写"));
    addKey(40, QRect(501, 256, 123, kKeyH), QStringLiteral("enter"), font, tr("确定"));
    setBlankCursor(this);
}

void EnglishTavrinPinyin::buttonClickResponse(int id)
{
    // Id 37 maps to index 36, the space.
    if (id >= 1 && id <= 37) {
        const QStringList &table
                = m_upper ? english_tavrin_upper_letter : english_tavrin_lower_letter;
        sendText(lineEdit_window, 0, table.at(id - 1));
    } else if (id == 38) {
        sendText(lineEdit_window, Qt::Key_Backspace, QString());
    } else if (id == 39) {
        changeLowerUpper();
    } else if (id == 40) {
        affirmString();
    }
}

void EnglishTavrinPinyin::changeLowerUpper()
{
    m_upper = !m_upper;
    key(39)->setText(m_upper ? tr("大写") : tr("小写"));
    const QStringList &table = m_upper ? english_tavrin_upper_letter : english_tavrin_lower_letter;
    for (int id = 1; id <= 36; ++id)
        key(id)->setText(table.at(id - 1));
}

void EnglishTavrinPinyin::affirmString()
{
    emit sendPinyin(lineEdit_window->text());
    close();
}

// ---------------------------------------------------------------------------

TavrinIM::TavrinIM()
{
    // Taps on edits reach their context through the application's filter.
    if (!InputContext::applicationInputContext())
        InputContext::setApplicationInputContext(nullptr);
    KeyboardBase *board = nullptr;
    // Language 0 gets the Pinyin keyboard and 1 or 2 the Latin one. Any other value gets no
    // keyboard, and filterEvent then passes every event through.
    if (GlobalVariable::slanguage == 0)
        board = m_pinyin = new TavrinPinyin;
    else if (GlobalVariable::slanguage == 1 || GlobalVariable::slanguage == 2)
        board = m_latin = new EnglishTavrinPinyin;
    if (!board)
        return;
    board->move(85, 106);
    connect(board, &KeyboardBase::sendPinyin, this, &TavrinIM::confirmString);
}

TavrinIM::~TavrinIM()
{
    // The keyboard has no parent, so the context deletes it here.
    if (KeyboardBase *board = keyboard())
        board->deleteLater();
}

KeyboardBase *TavrinIM::keyboard() const
{
    if (m_pinyin)
        return m_pinyin;
    return m_latin;
}

bool TavrinIM::filterEvent(const QEvent *event)
{
    // Only a request for the input panel opens the keyboard.
    if (event->type() != QEvent::RequestSoftwareInputPanel || !keyboard())
        return false;
    // Blocks until the keyboard closes through its enter key or a focus change. confirmString
    // fires during this call.
    keyboard()->exec();
    return true;
}

void TavrinIM::changeInputMethod()
{
    // Only the Pinyin keyboard has a Chinese/Latin mode to switch.
    if (m_pinyin)
        m_pinyin->changeInputMethod();
}

void TavrinIM::confirmString(QString text)
{
    emit setCommitString(text);
}

} // namespace Launcher
