#ifndef TAVRINPINYIN_H
#define TAVRINPINYIN_H

#include "keyboarddialog.h"

#include <QList>
#include <QMultiMap>
#include <QStringList>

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

// On-screen keyboard for Chinese text: pinyin typed into a small line is
// looked up in the dictionary and offered six candidates a page.
class TavrinPinyin : public KeyboardDialog, public Ui::TavrinPinyinDialog
{
    Q_OBJECT

public:
    TavrinPinyin();
    ~TavrinPinyin() override;

    void setEchoMode(QLineEdit::EchoMode mode) override;
    int inputMode() const { return hanziInput; }
    int caseMode() const { return upperCase; }
    int page() const { return pageIndex; }

    static const QStringList tavrin_lower_letter;
    static const QStringList tavrin_upper_letter;

protected:
    QLineEdit *mainLine() const override { return lineEdit_window; }
    void buttonClickResponse(int id) override;

private:
    void InitDialog();
    void matching(const QString &pinyin);
    void changePage(int page);
    void selectHanziNext();
    void selectHanziPre();
    void clearString();
    void changeInputMethod();
    void changeLowerUpper();
    void deleteString();
    void affirmString();
    void retranslate();

    QMultiMap<QString, QString> pinyinTable;
    QList<QString> hanziList;
    int hanziInput = 1;
    int upperCase = 0;
    int pageIndex = 0;
};

#endif // TAVRINPINYIN_H
