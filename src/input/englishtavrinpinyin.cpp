/*
 * Builds and drives the Latin on-screen keyboard. setupUi lays out a letters page and a symbols
 * page in a stacked widget and stores the character keys in arrays whose order matches the shared
 * character tables. InitDialog then maps each key to an id in that same order, so an id indexes
 * the tables directly. buttonClickResponse turns an id into a key press on the edit line, a page
 * switch, a case change or a commit, and OK emits the line's text through sendPinyin, clears the
 * line and closes the dialog.
 */
#include "englishtavrinpinyin.h"
#include "englishtavrinpinyin_p.h"

#include "data/globalvariable.h"
#include "defaultinputcontext.h"
#include "widgets/tvxpushbutton.h"

#include <QLineEdit>
#include <QStackedWidget>

namespace {

// Horizontal pitch of the key grid in pixels.
constexpr int kStep = 76;
// Shift recaptions ids 1 to 37 only: id 38 keeps the caption that retranslate gives it, and the
// symbols have no upper form.
constexpr int kLastCaseId = 37; // the blank (38) and the symbols keep their captions

// Letters (ñ after l), the blank, then the 32 symbols alike in both cases.
QStringList letterTable(bool upper)
{
    // Gives 38 key characters (10 digits, 10 + 9 letters, ñ at index 29, 7 letters, the blank at
    // 37) and then 32 symbols at 38 to 69, 70 entries in all; only the first part is upper-cased,
    // so digits, blank and symbols match in both tables.
    return KeyboardForm::characters(QStringLiteral("1234567890qwertyuiopasdfghjklñzxcvbnm "), upper)
            + KeyboardForm::characters(QStringLiteral("~`!@#$%^&*()-_+=,.?\\/:;\"|'[]<>{}"), false);
}

// Digits row and q row: x 10, 88, then a key every 76 pixels.
int digitColumn(int k)
{
    // k = 0 gives 10 and k = 9 gives 88 + 76 * 8 = 696; the first gap is wider than the pitch.
    return k == 0 ? 10 : 88 + kStep * (k - 1);
}

} // namespace

// Both tables have the same length and order, so one index serves either case.
const QStringList EnglishTavrinPinyin::english_tavrin_lower_letter = letterTable(false);
const QStringList EnglishTavrinPinyin::english_tavrin_upper_letter = letterTable(true);

void Ui_EnglishTavrinPinyinDialog::setupUi(QDialog *dialog)
{
    using KeyboardForm::key;
    dialog->setObjectName(QStringLiteral("EnglishTavrinPinyinDialog"));
    dialog->resize(780, 322);
    const QFont big(QStringLiteral("Roboto"), 16);
    const QFont small(QStringLiteral("Roboto"), 14);
    const QStringList &lower = EnglishTavrinPinyin::english_tavrin_lower_letter;

    lineEdit_window = KeyboardForm::line(dialog, "lineEdit_window", {12, 6, 641, 48}, big);
    pushButton_ok = key(dialog, "pushButton_ok", 658, 6, "smallbutton_okbutton", small);
    stackedWidget = new QStackedWidget(dialog);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    // Sits below the edit line and OK (y 6, height 48); index 0 is the letters page and 1 the
    // symbols page.
    stackedWidget->setGeometry(0, 60, 780, 262);
    page = new QWidget;
    page->setObjectName(QStringLiteral("page"));
    page_2 = new QWidget;
    page_2->setObjectName(QStringLiteral("page_2"));
    stackedWidget->addWidget(page);
    stackedWidget->addWidget(page_2);

    const QByteArray digitNames = "n1n2n3n4n5n6n7n8n9n0";
    // The loop index is both the table index and the id minus one; index 37, the blank, is built
    // apart because it uses a wider picture and a caption of its own.
    for (int index = 0; index < 37; ++index) {
        int x = 0;
        int y = 0;
        // Rows: digits 0 to 9 at y 0, q row 10 to 19 at y 52, a row 20 to 28 at y 104 from x 50, ñ
        // at 29, z row 30 to 36 at y 156 from x 126; e.g. index 24 lands at 50 + 76 * 4 = 354.
        if (index < 20) {
            x = digitColumn(index % 10);
            y = index < 10 ? 0 : 52;
        } else if (index < 29) {
            x = 50 + kStep * (index - 20);
            y = 104;
        } else if (index == 29) {
            // ñ is placed at the end of the a row, where l also sits; InitDialog hides it unless
            // the interface is Spanish.
            x = 658;
            y = 104;
        } else {
            x = 126 + kStep * (index - 30);
            y = 156;
        }
        // Object names use n1 to n0 for the digits, ns for ñ and the letter itself otherwise, e.g.
        // pushButton_q.
        const QByteArray suffix = index < 10 ? digitNames.mid(2 * index, 2)
                : index == 29                ? QByteArray("ns")
                                             : lower.at(index).toLatin1();
        letterKeys[index] = key(page, ("pushButton_" + suffix).constData(), x, y, "smallbutton",
                                big, lower.at(index));
    }
    pushButton_ns = letterKeys[29];
    pushButton_whitespace = key(page, "pushButton_whitespace", 126, 208, "space", small);
    // Stored as the last letter key so that mapKey gives it id 38, the blank entry of the tables.
    letterKeys[37] = pushButton_whitespace;
    pushButton_backspace = key(page, "pushButton_backspace", 658, 156, "smallbutton_button", small);
    pushButton_shift = key(page, "pushButton_shift", 12, 156, "smallbutton_button", small);
    pushButton_dot = key(page, "pushButton_dot", 658, 208, "smallbutton_button", small);
    pushButton = key(page, "pushButton", 12, 208, "smallbutton_disable", small);

    // Symbol s shows table entry 38 + s: twenty in the digit columns at y 29 and 81, eight from x
    // 88 at y 133, and four at a pitch of 78 from x 238 at y 185, e.g. s = 31 at 238 + 78 * 3 =
    // 472.
    for (int s = 0; s < 32; ++s) {
        int x = 0;
        int y = 0;
        if (s < 20) {
            x = digitColumn(s % 10);
            y = s < 10 ? 29 : 81;
        } else if (s < 28) {
            x = 88 + kStep * (s - 20);
            y = 133;
        } else {
            x = 238 + 78 * (s - 28);
            y = 185;
        }
        const QByteArray name = "pushButton_s" + QByteArray::number(s + 1);
        symbolKeys[s] = key(page_2, name.constData(), x, y, "smallbutton", big, lower.at(38 + s));
    }
    pushButton_delete = key(page_2, "pushButton_delete", 122, 185, "smallbutton_button", small);
    pushButton_back = key(page_2, "pushButton_back", 550, 185, "smallbutton_button", small,
                          QStringLiteral("ABC"));
    stackedWidget->setCurrentIndex(0);
}

EnglishTavrinPinyin::EnglishTavrinPinyin()
    : KeyboardDialog(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , ui(new Ui::EnglishTavrinPinyinDialog)
{
    // setupUi must run before InitDialog, which maps the widgets it creates.
    ui->setupUi(this);
    setStyleSheet(QStringLiteral(
            "QDialog#EnglishTavrinPinyinDialog{background-image: url(:/images/inputkey2.png);}"));
    InitDialog();
    // Taps on the keyboard's own line go to this context, which consumes the panel request, so no
    // second keyboard opens over this one; the registry deletes the context with the line.
    InputContext::setInputContext(ui->lineEdit_window, new DefaultInputContext);
    ui->lineEdit_window->setFocusPolicy(Qt::StrongFocus);
    ui->lineEdit_window->setFocus();
}

EnglishTavrinPinyin::~EnglishTavrinPinyin() = default;

const Ui::EnglishTavrinPinyinDialog &EnglishTavrinPinyin::form() const
{
    return *ui;
}

QLineEdit *EnglishTavrinPinyin::mainLine() const
{
    return ui->lineEdit_window;
}

void EnglishTavrinPinyin::InitDialog()
{
    // mapKey appends to keyButtons, so while it starts empty, size() + 1 numbers the keys 1 to 38
    // in array order; the fixed ids below must continue that count, since key(id) looks up entry
    // id - 1.
    for (TVXPushButton *key : ui->letterKeys) // ids 1 .. 38
        mapKey(key, keyButtons.size() + 1);
    mapKey(ui->pushButton_backspace, 39);
    mapKey(ui->pushButton_shift, 40);
    mapKey(ui->pushButton_ok, 41);
    mapKey(ui->pushButton_dot, 42);
    // keyButtons holds 42 keys here, so the symbols get 43 to 74.
    for (TVXPushButton *key : ui->symbolKeys) // ids 43 .. 74
        mapKey(key, keyButtons.size() + 1);
    mapKey(ui->pushButton_delete, 75);
    mapKey(ui->pushButton_back, 76);
    // Captions the fixed keys after mapping.
    retranslate();

    // Outside the Spanish interface ñ stays hidden and the a row keeps its default spacing.
    ui->pushButton_ns->hide();
    if (GlobalVariable::slanguage == GlobalVariable::Spanish) {
        // Ten keys in the a row, aligned with the digits.
        const int columns[9] = {10, 88, 164, 240, 316, 392, 468, 544, 620};
        // The a row moves onto digit columns 0 to 8 (10, then 88 + 76 per key), and ñ onto column
        // 9 at 696.
        for (int k = 0; k < 9; ++k)
            ui->letterKeys[20 + k]->move(columns[k], 104);
        ui->pushButton_ns->move(696, 104);
        ui->pushButton_ns->show();
    }
    ui->pushButton->setEnabled(false);
}

void EnglishTavrinPinyin::retranslate()
{
    ui->pushButton_whitespace->setText(tr("空格"));
    ui->pushButton_backspace->setText(tr("删除"));
    // The shift caption follows upperCase, so this is rerun after each toggle.
    ui->pushButton_shift->setText(upperCase == 1 ? tr("小写") : tr("大写"));
    ui->pushButton_ok->setText(tr("确定"));
    ui->pushButton_dot->setText(tr("符号"));
    ui->pushButton_delete->setText(tr("删除"));
}

void EnglishTavrinPinyin::buttonClickResponse(int id)
{
    // Both delete keys, one per page, send a backspace.
    if (id == 39 || id == 75) {
        deleteString();
    } else if (id == 40) {
        changeLowerUpper();
    } else if (id == 41) {
        affirmString();
    } else if (id == 42) {
        ui->stackedWidget->setCurrentIndex(1);
    } else if (id == 76) {
        ui->stackedWidget->setCurrentIndex(0);
    } else if ((id >= 1 && id <= 38) || (id >= 43 && id <= 74)) {
        const QStringList &table
                = upperCase == 1 ? english_tavrin_upper_letter : english_tavrin_lower_letter;
        typeInto(ui->lineEdit_window, 0, table.at(id <= 38 ? id - 1 : id - 5));
    }
}

void EnglishTavrinPinyin::changeLowerUpper()
{
    upperCase = upperCase == 0 ? 1 : 0;
    const QStringList &table
            = upperCase == 1 ? english_tavrin_upper_letter : english_tavrin_lower_letter;
    // Recaptions digits and letters from the new table; the blank keeps its label and the symbols
    // need none.
    for (int id = 1; id <= kLastCaseId; ++id)
        key(id)->setText(table.at(id - 1));
    retranslate();
}

void EnglishTavrinPinyin::deleteString()
{
    // A key event with no text, so the line deletes as for a real Backspace.
    typeInto(ui->lineEdit_window, Qt::Key_Backspace, QString());
}

void EnglishTavrinPinyin::affirmString()
{
    // The text is emitted before the line is cleared, so the next opening starts empty.
    emit sendPinyin(ui->lineEdit_window->text());
    ui->lineEdit_window->clear();
    close();
}
