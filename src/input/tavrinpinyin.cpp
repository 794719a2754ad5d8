/*
 * Builds and runs the pinyin keyboard. setupUi lays out two edit lines, six candidate keys between
 * two arrows, the character keys and the mode keys; InitDialog gives each key an id, and
 * buttonClickResponse dispatches on that id. In Chinese mode letters go to the pinyin line, and
 * each change looks the whole pinyin up in this keyboard's copy of the dictionary and shows the
 * matches six to a page; a candidate key inserts its text into the main line. In English mode
 * letters go straight to the main line. OK emits the result through sendPinyin and closes the
 * dialog.
 */
#include "tavrinpinyin.h"
#include "tavrinpinyin_p.h"

#include "defaultinputcontext.h"
#include "phoneticcfg.h"
#include "widgets/tvxpushbutton.h"

#include <QLineEdit>

namespace {

// Indexed by row number; entry 0 is unused.
constexpr int kRowY[8] = {0, 6, 60, 112, 164, 216, 268, 320}; // rows 1..7
// Horizontal distance between the left edges of neighbouring keys.
constexpr int kStep = 76;
constexpr int kCandidates = 6;
// Character key id minus this gives the index into the letter tables; for example id 9 gives index
// 0, the "1" key.
constexpr int kFirstCharacterId = 9;
// Ids 9 to 44 are the ten digits and the 26 letters, which get new captions on a case change.
constexpr int kLastCaseId = 44; // the blank (45) keeps its caption

} // namespace

// Built from a 37-character string: ten digits, the letters in keyboard-row order, then a blank,
// matching ids 9 to 45.
const QStringList TavrinPinyin::tavrin_lower_letter
        = KeyboardForm::characters(QStringLiteral("1234567890qwertyuiopasdfghjklzxcvbnm "), false);
const QStringList TavrinPinyin::tavrin_upper_letter
        = KeyboardForm::characters(QStringLiteral("1234567890qwertyuiopasdfghjklzxcvbnm "), true);

void Ui_TavrinPinyinDialog::setupUi(QDialog *dialog)
{
    using KeyboardForm::key;
    dialog->setObjectName(QStringLiteral("TavrinPinyinDialog"));
    dialog->resize(780, 374);
    const QFont chinese(QStringLiteral("方正兰亭,Roboto"), 16);
    const QFont roboto(QStringLiteral("Roboto"), 16);
    lineEdit_window = KeyboardForm::line(dialog, "lineEdit_window", {12, 6, 454, 48}, chinese);
    lineEdit_pinyin = KeyboardForm::line(dialog, "lineEdit_pinyin", {466, 6, 187, 48}, chinese);

    // The candidate keys sit at x = 164, 240, ... 544, between the arrows at x = 12 and x = 620.
    pushButton_hanzi_left = key(dialog, "pushButton_hanzi_left", 12, kRowY[2], "leftok", chinese);
    for (int k = 0; k < kCandidates; ++k) {
        const QByteArray name = "pushButton_hanzi_" + QByteArray::number(k + 1);
        pushButton_hanzi[k]
                = key(dialog, name.constData(), 164 + kStep * k, kRowY[2], "smallbutton", chinese);
    }
    pushButton_hanzi_right
            = key(dialog, "pushButton_hanzi_right", 620, kRowY[2], "rightok", chinese);

    // Digits, q row, a row, z row: first index, count, row, first x.
    const struct
    {
        int first, count, row, x;
    } rows[] = {{0, 10, 3, 12}, {10, 10, 4, 12}, {20, 9, 5, 50}, {29, 7, 6, 126}};
    const QByteArray keyNames = "n1n2n3n4n5n6n7n8n9n0";
    for (const auto &r : rows) {
        for (int k = 0; k < r.count; ++k) {
            const int index = r.first + k;
            // Digit keys take two bytes of keyNames each, so index 3 becomes "pushButton_n4";
            // letter keys use the letter itself, as in "pushButton_q".
            const QByteArray suffix = index < 10
                    ? keyNames.mid(2 * index, 2)
                    : TavrinPinyin::tavrin_lower_letter.at(index).toLatin1();
            characterKeys[index] = key(dialog, ("pushButton_" + suffix).constData(),
                                       r.x + kStep * k, kRowY[r.row], "smallbutton", roboto,
                                       TavrinPinyin::tavrin_lower_letter.at(index));
        }
    }
    // Five keys, looked up by their lower-case caption, get setDelay(50).
    for (const char c : QByteArray("qtpfx"))
        characterKeys[TavrinPinyin::tavrin_lower_letter.indexOf(QString(QLatin1Char(c)))]->setDelay(
                50);
    pushButton_whitespace = key(dialog, "pushButton_whitespace", 126, kRowY[7], "space", chinese);
    // The loops above fill indices 0 to 35 only; this fills index 36 (id 45), so the array is
    // complete before InitDialog maps it.
    characterKeys[36] = pushButton_whitespace;
    pushButton_is_hanzi
            = key(dialog, "pushButton_is_hanzi", 658, kRowY[7], "smallbutton_button", chinese);
    pushButton_backspace
            = key(dialog, "pushButton_backspace", 658, kRowY[6], "smallbutton_button", chinese);
    pushButton_shift = key(dialog, "pushButton_shift", 12, kRowY[6], "smallbutton_button", chinese);
    pushButton_ok = key(dialog, "pushButton_ok", 658, kRowY[1], "smallbutton_okbutton", chinese);
    pushButton = key(dialog, "pushButton", 12, kRowY[7], "smallbutton_disable", chinese);
    pushButton->setEnabled(false);
}

TavrinPinyin::TavrinPinyin()
    : KeyboardDialog(Qt::Tool | Qt::X11BypassWindowManagerHint | Qt::FramelessWindowHint
                     | Qt::WindowStaysOnTopHint)
    , ui(new Ui::TavrinPinyinDialog)
{
    ui->setupUi(this);
    setStyleSheet(QStringLiteral(
            "QDialog#TavrinPinyinDialog{background-image: url(:/images/inputkey.png);}"));
    InitDialog();
    // A copy of the dictionary: a later PhoneticCfg::load() does not reach this keyboard.
    PhoneticCfg::Instance()->Load(pinyinTable);
    // Both edit lines get a context of their own, so neither falls to the application-wide one.
    auto *plain = new DefaultInputContext;
    InputContext::setInputContext(ui->lineEdit_window, plain);
    InputContext::setInputContext(ui->lineEdit_pinyin, plain);
    ui->lineEdit_window->setFocus();
}

TavrinPinyin::~TavrinPinyin() = default;

const Ui::TavrinPinyinDialog &TavrinPinyin::form() const
{
    return *ui;
}

QLineEdit *TavrinPinyin::mainLine() const
{
    return ui->lineEdit_window;
}

void TavrinPinyin::InitDialog()
{
    mapKey(ui->pushButton_hanzi_left, 1);
    for (int k = 0; k < kCandidates; ++k)
        mapKey(ui->pushButton_hanzi[k], 2 + k);
    mapKey(ui->pushButton_hanzi_right, 8);
    // Each id is one more than the number of keys mapped so far, so the order of the mapKey calls
    // fixes every id that buttonClickResponse tests.
    for (TVXPushButton *key : ui->characterKeys) // ids 9 .. 45
        mapKey(key, keyButtons.size() + 1);
    mapKey(ui->pushButton_is_hanzi, 46);
    mapKey(ui->pushButton_backspace, 47);
    mapKey(ui->pushButton_shift, 48);
    mapKey(ui->pushButton_ok, 49);
    retranslate();
}

void TavrinPinyin::retranslate()
{
    ui->pushButton_whitespace->setText(tr("空格"));
    // The mode and shift captions are set from the current state, so they must be refreshed after
    // every mode change.
    ui->pushButton_is_hanzi->setText(hanziInput == 1 ? tr("英文") : tr("中文"));
    ui->pushButton_backspace->setText(tr("删除"));
    ui->pushButton_shift->setText(upperCase == 1 ? tr("小写") : tr("大写"));
    ui->pushButton_ok->setText(tr("确定"));
}

void TavrinPinyin::setEchoMode(QLineEdit::EchoMode mode)
{
    KeyboardDialog::setEchoMode(mode);
    ui->lineEdit_pinyin->setEchoMode(mode);
}

void TavrinPinyin::buttonClickResponse(int id)
{
    if (id == 1) {
        selectHanziPre();
    } else if (id == 8) {
        selectHanziNext();
    } else if (id >= 2 && id <= 7) {
        // The candidate goes in at the main line's cursor. The pinyin line is cleared and the
        // candidate captions are blanked.
        ui->lineEdit_window->insert(key(id)->text());
        ui->lineEdit_pinyin->clear();
        clearString();
    } else if (id == 47) {
        deleteString();
    } else if (id == 48) {
        changeLowerUpper();
    } else if (id == 46) {
        changeInputMethod();
    } else if (id == 49) {
        affirmString();
    } else if (id >= 9 && id <= 45) {
        // Upper case always comes with English mode, so pinyin only ever receives lower-case
        // letters.
        const QStringList &table = upperCase == 1 ? tavrin_upper_letter : tavrin_lower_letter;
        const QString text = table.at(id - kFirstCharacterId);
        if (hanziInput == 1) {
            typeInto(ui->lineEdit_pinyin, 0, text);
            // The whole pinyin is looked up again after every letter, so typing "n" and then "ni"
            // gives two separate searches.
            matching(ui->lineEdit_pinyin->text());
        } else {
            typeInto(ui->lineEdit_window, 0, text);
        }
    }
}

void TavrinPinyin::matching(const QString &pinyin)
{
    // QMultiMap::values returns the most recently inserted value first; changePage reads the list
    // from its end, so candidates appear in file order.
    hanziList = pinyinTable.values(pinyin);
    changePage(0);
    pageIndex = 0;
}

void TavrinPinyin::changePage(int page)
{
    const int n = hanziList.size();
    for (int k = 1; k <= kCandidates; ++k) {
        // Example with 8 values: page 0 shows indices 7 down to 2, the first six in file order;
        // page 1 shows indices 1 and 0, and its other four keys are blank.
        const int index = n - 1 - kCandidates * page - (k - 1);
        ui->pushButton_hanzi[k - 1]->setText(index >= 0 && index < n ? hanziList.at(index)
                                                                     : QString());
    }
    ui->pushButton_hanzi_left->setPicName(page != 0 ? QStringLiteral(":/images/leftok")
                                                    : QStringLiteral(":/images/LEFT"));
    // The left arrow is disabled on page 0, so the arrows cannot take pageIndex below 0.
    ui->pushButton_hanzi_left->setEnabled(page != 0);
    // With 8 values, 8 > 6 enables the right arrow on page 0, and 8 > 12 disables it on page 1.
    const bool more = n > kCandidates * (page + 1);
    ui->pushButton_hanzi_right->setPicName(more ? QStringLiteral(":/images/rightok")
                                                : QStringLiteral(":/images/RIGHT"));
    ui->pushButton_hanzi_right->setEnabled(more);
}

void TavrinPinyin::selectHanziNext()
{
    changePage(++pageIndex);
}

void TavrinPinyin::selectHanziPre()
{
    changePage(--pageIndex);
}

void TavrinPinyin::clearString()
{
    for (TVXPushButton *candidate : ui->pushButton_hanzi)
        candidate->setText(QString());
}

void TavrinPinyin::changeInputMethod()
{
    // The mode key does nothing while upper case is on.
    if (upperCase == 1)
        return;
    // Switching mode clears the pinyin line but leaves the candidate captions as they are.
    ui->lineEdit_pinyin->clear();
    hanziInput = hanziInput == 0 ? 1 : 0;
    retranslate();
}

void TavrinPinyin::changeLowerUpper()
{
    upperCase = upperCase == 0 ? 1 : 0;
    // Turning upper case on forces English mode; turning it off again keeps English mode.
    if (upperCase == 1)
        hanziInput = 0;
    const QStringList &table = upperCase == 1 ? tavrin_upper_letter : tavrin_lower_letter;
    // The blank key (id 45) is left out and keeps its caption.
    for (int id = kFirstCharacterId; id <= kLastCaseId; ++id)
        key(id)->setText(table.at(id - kFirstCharacterId));
    retranslate();
}

void TavrinPinyin::deleteString()
{
    if (hanziInput == 1) {
        // In Chinese mode a backspace takes pinyin letters first and reaches the main line only
        // once the pinyin is empty; the candidates are then searched again.
        QLineEdit *target
                = ui->lineEdit_pinyin->text().isEmpty() ? ui->lineEdit_window : ui->lineEdit_pinyin;
        typeInto(target, Qt::Key_Backspace, QString());
        matching(ui->lineEdit_pinyin->text());
    } else {
        typeInto(ui->lineEdit_window, Qt::Key_Backspace, QString());
    }
}

void TavrinPinyin::affirmString()
{
    // With an empty main line the raw pinyin letters are sent. Otherwise the main line is sent and
    // cleared, and the pinyin is cleared either way.
    if (ui->lineEdit_window->text().isEmpty()) {
        emit sendPinyin(ui->lineEdit_pinyin->text());
    } else {
        emit sendPinyin(ui->lineEdit_window->text());
        ui->lineEdit_window->clear();
    }
    ui->lineEdit_pinyin->clear();
    clearString();
    ui->lineEdit_window->setFocus();
    close();
}
