#ifndef ENGLISHTAVRINPINYIN_P_H
#define ENGLISHTAVRINPINYIN_P_H

// Not part of the keyboard's interface: seen by englishtavrinpinyin.cpp and the tests.

class QDialog;
class QLineEdit;
class QStackedWidget;
class QWidget;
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

#endif // ENGLISHTAVRINPINYIN_P_H
