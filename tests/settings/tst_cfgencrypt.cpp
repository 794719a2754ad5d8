/*
 * Exercises the CfgEncrypt line scrambler and the CfgFile line-list store. CfgEncrypt is driven
 * only through static calls, so its on/off switch and its key are shared by every test here, and
 * each test that changes them must leave them as found. The scrambler tests check hand-worked
 * lines, the length and character-range rules of locked text, and the cases where the round trip
 * loses information. The file tests check Save and Load with scrambling off and on, and their
 * status codes for a missing file, a bad path and an overlong file.
 */
#include "settings/cfgencrypt.h"
#include "settings/cfgfile.h"
#include "temproot.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

class tst_CfgEncrypt : public QObject
{
    Q_OBJECT

private slots:
    void columnOrderOfTheKey()
    {
        QCOMPARE(CfgEncrypt::getNum("2806153"), QString("3517642"));
        // getNum applied to its own result does not give back the key, so the two expectations pin
        // down different orders.
        QCOMPARE(CfgEncrypt::getNum("3517642"), QString("3716254")); // the inverse permutation
    }

    // Worked by hand from the shift and transposition rules.
    void exampleLines_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("scrambled");
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("three characters: shift only") << "abc"
                                                      << "cjc000";
        QTest::newRow("wrap around") << "~~~~~~~"
                                     << "~ !\"$%'0111111";
        QTest::newRow("sentence") << "Hello, World!"
                                  << "lpJ#1rmreY0&rw000000000000";
        QTest::newRow("trace line") << "12:30:05 speed 1200"
                                    << ":133?9:sf7gjv(21\"006900000000000000000";
    }
    void exampleLines()
    {
        QFETCH(QString, plain);
        QFETCH(QString, scrambled);
        // Each row checks both directions, so the hand-worked text fixes the exact output of
        // lockLine and its reversal.
        QCOMPARE(CfgEncrypt::lockLine(plain), scrambled);
        QCOMPARE(CfgEncrypt::unlockLine(scrambled), plain);
    }

    void printableAsciiSurvivesAndDoublesInLength()
    {
        QString all;
        for (int c = 32; c <= 126; ++c)
            all += QChar(c);
        // Takes prefixes of length 0, 4, 8 up to 92, so the empty line is covered as well as lines
        // mixing many characters.
        for (int n = 0; n <= all.size(); n += 4) {
            const QString line = all.left(n);
            const QString locked = CfgEncrypt::lockLine(line);
            QCOMPARE(locked.size(), 2 * n);
            // The chars after the first n in Aph_Lock's output are its per-character flags, which
            // may only be 0 or 1.
            const QString flags = CfgEncrypt::Aph_Lock(line, CfgEncrypt::key()).mid(n);
            QVERIFY(QRegularExpression("^[01]*$").match(flags).hasMatch());
            for (QChar c : locked)
                QVERIFY(c.unicode() >= 32 && c.unicode() <= 126);
            QCOMPARE(CfgEncrypt::unlockLine(locked), line);
        }
    }

    void nonAsciiKeepsOnlyItsFirstUtf8Byte()
    {
        const QString locked = CfgEncrypt::Aph_Lock(QString::fromUtf8("中"), "2806153");
        // U+4E2D is E4 B8 AD in UTF-8: 0xE4 + 2 - 95.
        QCOMPARE(locked, QString(QChar(0xE4 + 2 - 95)) + "1");
    }

    void controlCharactersNeverBecomeLineBreaks()
    {
        // Tab and the control bytes must come back as spaces, not as anything that could split a
        // saved line.
        const QString locked = CfgEncrypt::lockLine(QString("a\tb\x01\x03\x05x"));
        QVERIFY(!locked.contains('\n') && !locked.contains('\r'));
        QCOMPARE(CfgEncrypt::unlockLine(locked), QString("a b   x"));
    }

    void switchedOffReturnsTheTextUnchanged()
    {
        CfgEncrypt::setEncryptState(false);
        const QString locked = CfgEncrypt::lockLine("Hello, World!");
        // The switch is turned back on before the compare, so a failure cannot leave later tests
        // running unscrambled.
        CfgEncrypt::setEncryptState(true);
        QCOMPARE(locked, QString("Hello, World!"));
    }

    void onlySevenDistinctDigitsAreAKey()
    {
        for (const char *bad : {"", "123456", "1234567x", "1123456", "12345678"}) {
            // Each refusal logs one warning, so the expected message is registered again for every
            // bad key.
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("key refused"));
            QVERIFY(!CfgEncrypt::setKey(bad));
        }
        // After all the refusals, the key in use must still be the one the hand-worked rows were
        // computed with.
        QCOMPARE(CfgEncrypt::key(), QString("2806153"));
    }

    void fileRoundTrip()
    {
        TempRoot root;
        QStringList lines = {"1200,37.0,36.9", "", "abc", QString::fromUtf8("项目 HDL-C 0.93")};
        // Save and Load return 1 on success; the file tests below also show 0 for a missing file
        // and 2 for a refused file.
        QCOMPARE(CfgFile::Save(lines, "plain.txt", false), 1);
        QCOMPARE(root.readFile("plain.txt"), lines.join('\n').toUtf8() + '\n');
        // The list starts non-empty to show that Load replaces its contents instead of appending.
        QStringList back = {"old"};
        QCOMPARE(CfgFile::Load(back, "plain.txt", false), 1);
        QCOMPARE(back, lines);

        lines.removeLast(); // Chinese cannot be restored once scrambled
        QCOMPARE(CfgFile::Save(lines, "scrambled.txt", true), 1);
        QVERIFY(!root.readFile("scrambled.txt").contains("1200"));
        QCOMPARE(CfgFile::Load(back, "scrambled.txt", true), 1);
        QCOMPARE(back, lines);
        // No temporary or backup copies may remain beside the two saved files.
        QCOMPARE(QDir(".").entryList({"*.txt*"}, QDir::Files),
                 QStringList({"plain.txt", "scrambled.txt"}));
    }

    void fileEdges()
    {
        TempRoot root;
        QStringList list = {"keep"};
        QCOMPARE(CfgFile::Load(list, "missing.txt", false), 0);
        QCOMPARE(list, QStringList({"keep"}));
        // A path in a missing directory is reported as 2, not as a crash or a silent 0.
        QCOMPARE(CfgFile::Save(list, "no/such/dir/file.txt", false), 2);

        QVERIFY(root.writeFile("empty.txt", ""));
        QCOMPARE(CfgFile::Load(list, "empty.txt", false), 1);
        QVERIFY(list.isEmpty());

        QVERIFY(root.writeFile("crlf.txt", "one\r\ntwo\nthree"));
        // Both CRLF and LF endings split lines, and a last line without a newline is still read.
        QCOMPARE(CfgFile::Load(list, "crlf.txt", false), 1);
        QCOMPARE(list, QStringList({"one", "two", "three"}));

        // A line file longer than any list the system keeps is refused whole.
        QVERIFY(root.writeFile("long.txt", QByteArray("x\n").repeated(CfgFile::kMaxLines)));
        QCOMPARE(CfgFile::Load(list, "long.txt", false), 1);
        QCOMPARE(list.size(), CfgFile::kMaxLines);
        QVERIFY(root.writeFile("long.txt", QByteArray("x\n").repeated(CfgFile::kMaxLines + 1)));
        list = QStringList({"keep"});
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("more than 1000 lines"));
        // Over the limit, the whole file is refused and the caller's list is left as it was.
        QCOMPARE(CfgFile::Load(list, "long.txt", false), 2);
        QCOMPARE(list, QStringList({"keep"}));
    }
};

VK7_TEST(tst_CfgEncrypt)
#include "tst_cfgencrypt.moc"
