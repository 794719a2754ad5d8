#ifndef TAVRINPINYIN_P_H
#define TAVRINPINYIN_P_H

// Not part of the keyboard's interface: seen by tavrinpinyin.cpp and the tests.

class QDialog;
class QLineEdit;
class TVXPushButton;

// The form of the pinyin keyboard: two edit lines and its keys. The digit
// and letter keys are reached through the keyboard's key ids.
class Ui_TavrinPinyinDialog
{
public:
    void setupUi(QDialog *dialog);

    QLineEdit *lineEdit_window = nullptr;
    QLineEdit *lineEdit_pinyin = nullptr;
    TVXPushButton *pushButton_hanzi_left = nullptr;
    TVXPushButton *pushButton_hanzi[6] = {}; // pushButton_hanzi_1 .. _6
    TVXPushButton *pushButton_hanzi_right = nullptr;
    TVXPushButton *characterKeys[37] = {}; // ids 9 .. 45, the blank last
    TVXPushButton *pushButton_whitespace = nullptr;
    TVXPushButton *pushButton_is_hanzi = nullptr;
    TVXPushButton *pushButton_backspace = nullptr;
    TVXPushButton *pushButton_shift = nullptr;
    TVXPushButton *pushButton_ok = nullptr;
    TVXPushButton *pushButton = nullptr; // disabled filler
};

namespace Ui {
class TavrinPinyinDialog : public Ui_TavrinPinyinDialog
{
};
} // namespace Ui

#endif // TAVRINPINYIN_P_H
