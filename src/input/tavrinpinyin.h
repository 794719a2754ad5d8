#ifndef TAVRINPINYIN_H
#define TAVRINPINYIN_H

#include "keyboarddialog.h"

#include <QList>
#include <QMultiMap>
#include <QStringList>

#include <memory>

namespace Ui {
class TavrinPinyinDialog;
}

// On-screen keyboard for Chinese text: pinyin typed into a small line is
// looked up in the dictionary and offered six candidates a page.
class TavrinPinyin : public KeyboardDialog
{
    Q_OBJECT

public:
    TavrinPinyin();
    ~TavrinPinyin() override;

    void setEchoMode(QLineEdit::EchoMode mode) override;
    int inputMode() const { return hanziInput; }
    int caseMode() const { return upperCase; }
    int page() const { return pageIndex; }
    // The widgets, declared in tavrinpinyin_p.h, for the tests.
    const Ui::TavrinPinyinDialog &form() const;

    static const QStringList tavrin_lower_letter;
    static const QStringList tavrin_upper_letter;

protected:
    QLineEdit *mainLine() const override;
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

    std::unique_ptr<Ui::TavrinPinyinDialog> ui;
    QMultiMap<QString, QString> pinyinTable;
    QList<QString> hanziList;
    int hanziInput = 1;
    int upperCase = 0;
    int pageIndex = 0;
};

#endif // TAVRINPINYIN_H
