#ifndef ENGLISHTAVRINPINYIN_H
#define ENGLISHTAVRINPINYIN_H

#include "keyboarddialog.h"

#include <QStringList>

#include <memory>

namespace Ui {
class EnglishTavrinPinyinDialog;
}

// On-screen keyboard for Latin text: a letters page (with ñ in the Spanish
// interface) and a symbols page above one edit line.
class EnglishTavrinPinyin : public KeyboardDialog
{
    Q_OBJECT

public:
    EnglishTavrinPinyin();
    ~EnglishTavrinPinyin() override;

    int caseMode() const { return upperCase; }
    // The widgets, declared in englishtavrinpinyin_p.h, for the tests.
    const Ui::EnglishTavrinPinyinDialog &form() const;

    static const QStringList english_tavrin_lower_letter;
    static const QStringList english_tavrin_upper_letter;

protected:
    QLineEdit *mainLine() const override;
    void buttonClickResponse(int id) override;

private:
    void InitDialog();
    void changeLowerUpper();
    void deleteString();
    void affirmString();
    void retranslate();

    std::unique_ptr<Ui::EnglishTavrinPinyinDialog> ui;
    int upperCase = 0;
};

#endif // ENGLISHTAVRINPINYIN_H
