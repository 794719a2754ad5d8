/*
 * Tests the pinyin dictionary parser, the dictionary built at build time and the pinyin keyboard
 * typing into a line edit. Parser rows feed PhoneticCfg::parse() from a buffer. The keyboard tests
 * write a small dictionary through InputRoot, bind a TavrinIM to a field through Field, and drive
 * the board by tapping keys. Tests using the built dictionary skip when InputRoot reports none was
 * made. The helpers map characters to key indexes and read the candidate captions for comparison.
 */
#include "inputfixture.h"
#include "languagescope.h"
#include "testmain.h"

#include "input/inputcontext.h"
#include "input/phoneticcfg.h"
#include "input/tavrinim.h"
#include "input/tavrinpinyin.h"
#include "input/tavrinpinyin_p.h"
#include "widgets/tvxpushbutton.h"

#include <QBuffer>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTimer>

#include <algorithm>
#include <iterator>

namespace {

TVXPushButton *pinyinKey(TavrinPinyin *board, const QString &text)
{
    // Letter keys begin at index 9, so every character typed here, digits and blank included, must
    // appear in tavrin_lower_letter.
    return board->key(9 + TavrinPinyin::tavrin_lower_letter.indexOf(text));
}

void typePinyin(TavrinPinyin *board, const QString &keys)
{
    for (const QChar c : keys)
        tap(pinyinKey(board, QString(c)));
}

QStringList blanks(int n)
{
    // As many empty strings as there are blank candidate captions expected.
    QStringList list;
    for (int i = 0; i < n; ++i)
        list.append(QString());
    return list;
}

QStringList candidates(TavrinPinyin *board)
{
    QStringList captions;
    for (TVXPushButton *key : board->form().pushButton_hanzi)
        captions.append(key->text());
    return captions;
}

// Eight characters under "shi", in file order.
const QStringList kShi
        = {QStringLiteral("是"), QStringLiteral("时"), QStringLiteral("十"), QStringLiteral("事"),
           QStringLiteral("实"), QStringLiteral("使"), QStringLiteral("世"), QStringLiteral("师")};

QStringList testDictionary()
{
    // The tone digits on the ni and hao lines are ignored by the parser, so those keys read ni and
    // hao.
    QStringList lines
            = {QStringLiteral("你ni3"), QStringLiteral("泥ni2"), QStringLiteral("好hao3")};
    for (const QString &c : kShi)
        lines.append(c + QStringLiteral("shi"));
    return lines;
}

} // namespace

// The pinyin dictionary and the pinyin keyboard.
class tst_Pinyin : public QObject
{
    Q_OBJECT

    // A line edit served by a pinyin-keyboard input method, keyboard open.
    struct Field
    {
        QWidget form;
        // Members are built in declaration order: form before the edit it parents, and im before
        // board, which casts im's keyboard.
        QLineEdit *edit = new QLineEdit(&form);
        TavrinIM *im = new TavrinIM(true);
        TavrinPinyin *board = qobject_cast<TavrinPinyin *>(im->keyboard());
        Field()
        {
            form.resize(300, 100);
            // The field's context is released when the edit goes with the form, as the
            // shared-context test shows.
            InputContext::setInputContext(edit, im);
        }
    };

private slots:
    void dictionaryLines_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("values");
        QTest::newRow("newest first")
                << QByteArray("你ni\r\n泥ni\r\n") << "ni" << QStringList {"泥", "你"};
        QTest::newRow("tone digit ignored")
                << QByteArray("女nv3\r\n") << "nv" << QStringList {"女"};
        QTest::newRow("blank stays in value")
                << QByteArray("啊 a\r\n") << "a" << QStringList {"啊 "};
        // Lone LF and a last line without an end keep their whole pinyin.
        QTest::newRow("lone LF") << QByteArray("他ta\n") << "ta" << QStringList {"他"};
        QTest::newRow("no line end") << QByteArray("好hao\r\n他ta") << "ta" << QStringList {"他"};
        // A line without letters gets the empty key.
        QTest::newRow("no letters") << QByteArray("123\r\n") << "" << QStringList {"123"};
        QTest::newRow("NUL ends text")
                << QByteArray("中zhong\0junk\r\n", 14) << "zhong" << QStringList {"中"};
    }
    void dictionaryLines()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, key);
        QFETCH(QStringList, values);
        QBuffer buffer(&file);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        QMultiMap<QString, QString> table;
        PhoneticCfg::parse(buffer, table);
        QCOMPARE(table.values(key), values);
    }

    void missingDictionaryIsReportedAndEmpty()
    {
        // A root with no dictionary file under it.
        TempRoot root;
        QString shown;
        QTimer poll;
        connect(&poll, &QTimer::timeout, [&] {
            // The timer fires only while load() runs an event loop, so the box is read and closed
            // from inside that call.
            if (QWidget *box = QApplication::activeModalWidget()) {
                for (QLabel *label : box->findChildren<QLabel *>())
                    shown += label->text();
                box->close();
            }
        });
        poll.start(5);
        PhoneticCfg::Instance()->load();
        QVERIFY(shown.contains(QStringLiteral("请确定已经安装中文字库")));
        QMultiMap<QString, QString> table;
        PhoneticCfg::Instance()->Load(table);
        QVERIFY(table.isEmpty());
    }

    void builtDictionaryCoversCommonCharacters()
    {
        InputRoot root;
        if (!root.hasBuiltDictionary())
            QSKIP("no dictionary was made (package unicode-data missing)");
        QMultiMap<QString, QString> table;
        PhoneticCfg::Instance()->Load(table);
        // Over 6000 entries, and no line may end up under the empty key.
        QVERIFY(table.size() > 6000);
        QVERIFY(table.keys().count(QString()) == 0);
        // The keyboard shows the file order: the last value of a lookup first.
        const QList<QPair<QString, QString>> first
                = {{"de", "的"}, {"ni", "你"}, {"shi", "是"}, {"wo", "我"}, {"zhong", "中"}};
        for (const auto &expected : first)
            QCOMPARE(table.values(expected.first).last(), expected.second);
        for (const char *c : {"女", "绿"})
            QVERIFY2(table.values("nv").contains(QString::fromUtf8(c))
                             || table.values("lv").contains(QString::fromUtf8(c)),
                     qPrintable(c));
        // The same character must be found under both spellings.
        QVERIFY(table.values("nue").contains("虐") && table.values("nve").contains("虐"));
    }

    // Names are typed on the patient screen: the hundred commonest family
    // names each within four pages of their syllable, the ten commonest on the
    // first, in the order the keyboard offers them.
    void familyNamesAreNearTheFront()
    {
        InputRoot root;
        if (!root.hasBuiltDictionary())
            QSKIP("no dictionary was made (package unicode-data missing)");
        QMultiMap<QString, QString> table;
        PhoneticCfg::Instance()->Load(table);
        const char *const names[] = {
                "王wang", "李li",     "张zhang", "刘liu",  "陈chen",  "杨yang",  "黄huang",
                "赵zhao", "吴wu",     "周zhou",  "徐xu",   "孙sun",   "马ma",    "朱zhu",
                "胡hu",   "郭guo",    "何he",    "高gao",  "林lin",   "罗luo",   "郑zheng",
                "梁liang", "谢xie",   "宋song",  "唐tang", "许xu",    "韩han",   "冯feng",
                "邓deng", "曹cao",    "彭peng",  "曾zeng", "肖xiao",  "田tian",  "董dong",
                "袁yuan", "潘pan",    "于yu",    "蒋jiang", "蔡cai",  "余yu",    "杜du",
                "叶ye",   "程cheng",  "苏su",    "魏wei",  "吕lv",    "丁ding",  "任ren",
                "沈shen", "姚yao",    "卢lu",    "姜jiang", "崔cui",  "钟zhong", "谭tan",
                "陆lu",   "汪wang",   "范fan",   "金jin",  "石shi",   "廖liao",  "贾jia",
                "夏xia",  "韦wei",    "付fu",    "方fang", "白bai",   "邹zou",   "孟meng",
                "熊xiong", "秦qin",   "邱qiu",   "江jiang", "尹yin",  "薛xue",   "闫yan",
                "段duan", "雷lei",    "侯hou",   "龙long", "史shi",   "陶tao",   "黎li",
                "贺he",   "顾gu",     "毛mao",   "郝hao",  "龚gong",  "邵shao",  "万wan",
                "钱qian", "严yan",    "覃qin",   "武wu",   "戴dai",   "莫mo",    "孔kong",
                "向xiang", "汤tang"};
        // The loop below is bound to 100, so the array must hold exactly that many entries.
        QCOMPARE(int(std::size(names)), 100);
        QStringList far;
        for (int i = 0; i < 100; ++i) {
            const QString entry = QString::fromUtf8(names[i]);
            const QString name = entry.left(1);
            QStringList offered = table.values(entry.mid(1));
            // Reversed into file order, which is the order the keyboard offers.
            std::reverse(offered.begin(), offered.end());
            const int place = offered.indexOf(name);
            // Pages hold six, so the first ten names must sit before place 6 and the rest before
            // 24 (four pages). Place -1 means not found at all.
            if (place < 0 || place >= (i < 10 ? 6 : 24))
                far << QStringLiteral("%1 at %2").arg(entry).arg(place);
        }
        QVERIFY2(far.isEmpty(), qPrintable(far.join(QStringLiteral(", "))));
    }

    void typingChineseIntoField()
    {
        InputRoot root(testDictionary());
        LanguageScope scope(1);
        Field f;
        const Ui::TavrinPinyinDialog &ui = f.board->form();
        QVERIFY(showActive(&f.form));
        tap(f.edit);
        QVERIFY(f.board->isVisible());
        QCOMPARE(f.board->pos(), QPoint(10, 224));

        typePinyin(f.board, QStringLiteral("ni"));
        QCOMPARE(ui.lineEdit_pinyin->text(), QStringLiteral("ni"));
        // Two matches leave four blank buttons, and with one page both page keys are disabled.
        QCOMPARE(candidates(f.board), QStringList({"你", "泥", "", "", "", ""}));
        QVERIFY(!ui.pushButton_hanzi_left->isEnabled());
        QVERIFY(!ui.pushButton_hanzi_right->isEnabled());
        tap(ui.pushButton_hanzi[0]);
        // Choosing a candidate appends it to the main line and clears both the pinyin line and the
        // candidates.
        QCOMPARE(ui.lineEdit_window->text(), QStringLiteral("你"));
        QVERIFY(ui.lineEdit_pinyin->text().isEmpty());
        QCOMPARE(candidates(f.board), blanks(6));

        // Eight candidates: two pages.
        typePinyin(f.board, QStringLiteral("shi"));
        // Eight matches fill the first page of six and enable only the next-page key.
        QCOMPARE(candidates(f.board), kShi.mid(0, 6));
        QVERIFY(!ui.pushButton_hanzi_left->isEnabled());
        QVERIFY(ui.pushButton_hanzi_right->isEnabled());
        QCOMPARE(ui.pushButton_hanzi_right->getPicName(), QStringLiteral(":/images/rightok"));
        tap(ui.pushButton_hanzi_right);
        // The second page shows the last two, so the next-page key turns dark.
        QCOMPARE(candidates(f.board), kShi.mid(6) + blanks(4));
        QVERIFY(ui.pushButton_hanzi_left->isEnabled());
        QVERIFY(!ui.pushButton_hanzi_right->isEnabled());
        QCOMPARE(ui.pushButton_hanzi_right->getPicName(), QStringLiteral(":/images/RIGHT"));
        tap(ui.pushButton_hanzi[1]); // 师
        // Paging still works on the shown list after a choice has cleared the pinyin.
        tap(ui.pushButton_hanzi_left); // the old list still pages
        QCOMPARE(candidates(f.board), kShi.mid(0, 6));
        tap(ui.pushButton_hanzi[5]); // 使; an empty candidate would add nothing

        // Delete: pinyin first, then the main line.
        typePinyin(f.board, QStringLiteral("ni"));
        // Backspace trims the pinyin first. Once the pinyin is empty, the third tap removes 使 from
        // the main line "你师使", leaving "你师".
        tap(ui.pushButton_backspace);
        QCOMPARE(ui.lineEdit_pinyin->text(), QStringLiteral("n"));
        QCOMPARE(candidates(f.board), blanks(6));
        tap(ui.pushButton_backspace);
        tap(ui.pushButton_backspace);
        QCOMPARE(ui.lineEdit_window->text(), QStringLiteral("你师"));

        // English typing, then upper case (mode switch refused), back to lower:
        // typing stays English until the mode key.
        tap(ui.pushButton_is_hanzi);
        QCOMPARE(ui.pushButton_is_hanzi->text(), QStringLiteral("中文"));
        // In English mode typed characters go straight into the main line.
        typePinyin(f.board, QStringLiteral("a1"));
        tap(ui.pushButton_shift);
        QCOMPARE(ui.pushButton_shift->text(), QStringLiteral("小写"));
        QCOMPARE(pinyinKey(f.board, "b")->text(), QStringLiteral("B"));
        tap(ui.pushButton_is_hanzi);
        // A mode-key tap while in upper case is refused; inputMode stays 0.
        QCOMPARE(f.board->inputMode(), 0);
        typePinyin(f.board, QStringLiteral("b "));
        tap(ui.pushButton_shift);
        QCOMPARE(ui.pushButton_is_hanzi->text(), QStringLiteral("中文"));
        typePinyin(f.board, QStringLiteral("c"));
        tap(ui.pushButton_is_hanzi);
        QCOMPARE(ui.pushButton_is_hanzi->text(), QStringLiteral("英文"));
        typePinyin(f.board, QStringLiteral("hao"));
        tap(ui.pushButton_hanzi[0]);

        QSignalSpy commits(f.im, &TavrinIM::setCommitString);
        tap(ui.pushButton_ok);
        QVERIFY(!f.board->isVisible());
        // Traced from the taps above: 你 and 师 kept, a1 and B typed in English, the blank, c after
        // shift returns to lower case, then 好 chosen after the mode key.
        const QString expected = QStringLiteral("你师a1B c好");
        // OK commits the main line once through setCommitString, and the field takes that text.
        QCOMPARE(commits.count(), 1);
        QCOMPARE(commits.at(0).at(0).toString(), expected);
        QCOMPARE(f.edit->text(), expected);
    }

    void okCommitsPinyinOnlyWhenMainLineEmpty()
    {
        InputRoot root(testDictionary());
        LanguageScope scope(1);
        Field f;
        const Ui::TavrinPinyinDialog &ui = f.board->form();
        QVERIFY(showActive(&f.form));
        tap(f.edit);
        typePinyin(f.board, QStringLiteral("ni"));
        tap(ui.pushButton_ok);
        // With an empty main line, OK commits the pinyin itself.
        QCOMPARE(f.edit->text(), QStringLiteral("ni")); // main line was empty

        tap(f.edit); // opens with "ni" in the main line
        typePinyin(f.board, QStringLiteral("ni"));
        tap(ui.pushButton_ok);
        // Now the main line holds "ni" from the field, so OK commits it and drops the typed
        // pinyin.
        QCOMPARE(f.edit->text(), QStringLiteral("ni"));
        QVERIFY(ui.lineEdit_pinyin->text().isEmpty());

        // Digits and the blank go into the pinyin line in pinyin mode.
        f.edit->clear();
        tap(f.edit);
        typePinyin(f.board, QStringLiteral("2 "));
        QCOMPARE(ui.lineEdit_pinyin->text(), QStringLiteral("2 "));
        QVERIFY(ui.lineEdit_window->text().isEmpty());
        f.board->close();
    }

    void realDictionaryTypesWords()
    {
        InputRoot root;
        if (!root.hasBuiltDictionary())
            QSKIP("no dictionary was made (package unicode-data missing)");
        LanguageScope scope(1);
        Field f;
        const Ui::TavrinPinyinDialog &ui = f.board->form();
        QVERIFY(showActive(&f.form));
        tap(f.edit);
        // Each character on the first page of its syllable.
        for (const auto &[syllable, character] : {std::pair("zhong", "中"), std::pair("guo", "国")}) {
            typePinyin(f.board, QString::fromUtf8(syllable));
            // Only the first page's candidates are read, so a character further back fails here.
            const int place = candidates(f.board).indexOf(QString::fromUtf8(character));
            QVERIFY2(place >= 0, character);
            tap(ui.pushButton_hanzi[place]);
        }
        tap(ui.pushButton_ok);
        QCOMPARE(f.edit->text(), QStringLiteral("中国"));
    }
};

VK7_TEST(tst_Pinyin)
#include "tst_pinyin.moc"
