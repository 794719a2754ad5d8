#ifndef ENGLISHTAVRINPINYIN_H
#define ENGLISHTAVRINPINYIN_H

#include "keyboarddialog.h"

#include <QStringList>

class QLineEdit;
class QStackedWidget;
class TVXPushButton;

// The form of the Latin keyboard: the edit line, OK and the two pages of
// keys. The character keys are reached through the keyboard's key ids.
class Ui_EnglishTavrinPinyinDialog
{
public:
    void setupUi(QDialog *dialog);

    QLineEdit *lineEdit_window = nullptr;
    TVXPushButton *pushButton_ok = nullptr;
    QStackedWidget *stackedWidget = nullptr;
    QWidget *page = nullptr; // letters
    QWidget *page_2 = nullptr; // symbols
    TVXPushButton *letterKeys[38] = {}; // ids 1 .. 38, ñ at 30, the blank last
    TVXPushButton *symbolKeys[32] = {}; // ids 43 .. 74
    TVXPushButton *pushButton_ns = nullptr;
    TVXPushButton *pushButton_whitespace = nullptr;
    TVXPushButton *pushButton_backspace = nullptr;
    TVXPushButton *pushButton_shift = nullptr;
    TVXPushButton *pushButton_dot = nullptr;
    TVXPushButton *pushButton_delete = nullptr;
    TVXPushButton *pushButton_back = nullptr;
    TVXPushButton *pushButton = nullptr; // disabled filler
};

namespace Ui {
class EnglishTavrinPinyinDialog : public Ui_EnglishTavrinPinyinDialog
{
};
} // namespace Ui

// On-screen keyboard for Latin text: a letters page (with ñ in the Spanish
// interface) and a symbols page above one edit line.
class EnglishTavrinPinyin : public KeyboardDialog, public Ui::EnglishTavrinPinyinDialog
{
    Q_OBJECT

public:
    EnglishTavrinPinyin();
    ~EnglishTavrinPinyin() override;

    int caseMode() const { return upperCase; }

    static const QStringList english_tavrin_lower_letter;
    static const QStringList english_tavrin_upper_letter;

protected:
    QLineEdit *mainLine() const override { return lineEdit_window; }
    void buttonClickResponse(int id) override;

private:
    void InitDialog();
    void changeLowerUpper();
    void deleteString();
    void affirmString();
    void retranslate();

    int upperCase = 0;
};

#endif // ENGLISHTAVRINPINYIN_H
