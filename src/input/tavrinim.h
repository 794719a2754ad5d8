#ifndef TAVRINIM_H
#define TAVRINIM_H

#include "inputcontext.h"

class EnglishTavrinPinyin;
class KeyboardDialog;
class TavrinPinyin;

// The text input method: a tap on a served field opens its keyboard (pinyin
// or Latin, chosen once) preloaded with the field's text; OK writes it back.
class TavrinIM : public InputContext
{
    Q_OBJECT

public:
    explicit TavrinIM(bool chineseAllowed);
    ~TavrinIM() override;

    QString identifierName() override { return QStringLiteral("TavrinIM input"); }
    QString language() override { return QStringLiteral("TavrinPinyinDialog"); }
    void reset() override { }
    bool isComposing() const override { return true; }
    bool filterEvent(const QEvent *event) override;

    KeyboardDialog *keyboard() const;

    static constexpr int kPinyinX = 10;
    static constexpr int kPinyinY = 224;
    static constexpr int kLatinX = 10;
    static constexpr int kLatinY = 276;

signals:
    void setCommitString(QString text);
    void gettextIm();
    void Imlinetext(QString text);

private slots:
    void confirmString(QString text);

private:
    TavrinPinyin *pinyinKeyboard = nullptr;
    EnglishTavrinPinyin *latinKeyboard = nullptr;
    bool chineseAllowed;
};

#endif // TAVRINIM_H
