#include "inputfixture.h"
#include "languagescope.h"
#include "screenshot.h"
#include "testmain.h"

#include "input/englishtavrinpinyin.h"
#include "input/englishtavrinpinyin_p.h"
#include "input/numberinputpanel.h"
#include "input/numberinputpanelcontext.h"
#include "input/tavrinpinyin.h"
#include "widgets/tvxpushbutton.h"

#include <QLineEdit>
#include <QStackedWidget>

// Pictures of every keyboard, for looking at.
class tst_InputGrabs : public QObject
{
    Q_OBJECT

    static void grab(QWidget *widget, const char *name)
    {
        QVERIFY2(!grabToPng(widget, QLatin1String(name)).isEmpty(), name);
        widget->close();
    }

private slots:
    void numberPanel()
    {
        InputRoot root;
        LanguageScope scope(1);
        NumberInputPanel zh;
        grab(&zh, "input_number_zh");
        LanguageScope english(2);
        NumberInputPanel en;
        grab(&en, "input_number_en");
    }

    void pinyinKeyboard()
    {
        InputRoot root({QStringLiteral("你ni"), QStringLiteral("泥ni"), QStringLiteral("尼ni"),
                        QStringLiteral("拟ni"), QStringLiteral("呢ni"), QStringLiteral("妮ni"),
                        QStringLiteral("逆ni")});
        LanguageScope scope(1);
        TavrinPinyin board;
        board.show();
        board.setLineText(QStringLiteral("患者张"));
        for (const char *key : {"n", "i"})
            tap(board.key(9 + TavrinPinyin::tavrin_lower_letter.indexOf(QLatin1String(key))));
        grab(&board, "input_pinyin_zh");
    }

    void latinKeyboard()
    {
        InputRoot root;
        LanguageScope scope(2);
        EnglishTavrinPinyin letters;
        letters.setLineText(QStringLiteral("Ward 3"));
        letters.showModal();
        grab(&letters, "input_latin_en");
        EnglishTavrinPinyin symbols;
        symbols.show();
        tap(symbols.form().pushButton_dot);
        grab(&symbols, "input_latin_symbols_en");
        LanguageScope spanish(7);
        EnglishTavrinPinyin es;
        es.show();
        tap(es.form().pushButton_shift);
        grab(&es, "input_latin_es");
    }
};

VK7_TEST(tst_InputGrabs)
#include "tst_inputgrabs.moc"
