/*
 * Tests XXTEA's decryption, its base64 decoder and its unpacking of words into bytes, making
 * ciphertext for its own plaintexts with the helper xxteaEncipher. xxtea_decrypt takes base64 text
 * and a key and returns the plaintext. It returns the text false_false in each failure case shown:
 * a wrong key, or text that is empty, malformed, too short or too long. Most vectors use the key
 * from SettingDefaults::panelCodeKey.
 */
#include "settings/settingdefaults.h"
#include "settings/xxtea.h"
#include "testmain.h"
#include "xxteaencipher.h"

namespace {
// Enciphers with the test helper and reads its output as Latin-1 text, the form that xxtea_decrypt
// takes.
QString wrap(const QByteArray &plain, const QByteArray &key)
{
    return QString::fromLatin1(xxteaEncipher(plain, key));
}

const QString kKey = SettingDefaults::panelCodeKey();
} // namespace

class tst_XXTEA : public QObject
{
    Q_OBJECT

private slots:
    // Vectors worked outside this program, under the panel-code key.
    void workedMessages_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("plain");
        QTest::newRow("abc") << "XlLKlFLnPQs=" << kKey << "abc";
        QTest::newRow("abc without padding") << "XlLKlFLnPQs" << kKey << "abc";
        QTest::newRow("two full words") << "48uISoVQvBrhk+oX" << kKey << "ABCDEFGH";
        QTest::newRow("UTF-8 text")
                << "1GqSAnpMg0v5b9EDMD77fg==" << kKey << QString::fromUtf8("START面板");
        // A 19-character key and its first 16 characters give the same ciphertext, so the
        // characters past the 16th make no difference here.
        QTest::newRow("key longer than 16") << "pWjvkyg5xno="
                                            << "0123456789abcdefXYZ"
                                            << "abc";
        QTest::newRow("same key cut to 16") << "pWjvkyg5xno="
                                            << "0123456789abcdef"
                                            << "abc";
        // A wrong key yields the failure text, which is why false_false is in the plain column.
        QTest::newRow("wrong key") << "XlLKlFLnPQs="
                                   << "kq582Vw6Tm"
                                   << "false_false";
    }
    void workedMessages()
    {
        QFETCH(QString, message);
        QFETCH(QString, key);
        QFETCH(QString, plain);
        QCOMPARE(XXTEA::xxtea_decrypt(message, key), plain);
    }

    void helperMatchesTheWorkedVectors()
    {
        QCOMPARE(wrap("abc", kKey.toUtf8()), QString("XlLKlFLnPQs="));
        QCOMPARE(wrap("ABCDEFGH", kKey.toUtf8()), QString("48uISoVQvBrhk+oX"));
    }

    void base64DecodingStopsAtTheFirstForeignCharacter_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("full group") << QByteArray("TWFu") << QByteArray("Man");
        // Three leftover characters give two bytes, two give one, and a single one gives nothing.
        // An '=' or a blank ends decoding, and the groups after it are ignored.
        QTest::newRow("two left") << QByteArray("TWE") << QByteArray("Ma");
        QTest::newRow("one left") << QByteArray("TQ") << QByteArray("M");
        QTest::newRow("single char gives nothing") << QByteArray("TWFuT") << QByteArray("Man");
        QTest::newRow("stops at =") << QByteArray("TQ==TWFu") << QByteArray("M");
        QTest::newRow("stops at a blank") << QByteArray("TWFu TWFu") << QByteArray("Man");
        QTest::newRow("empty") << QByteArray() << QByteArray();
    }
    void base64DecodingStopsAtTheFirstForeignCharacter()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(XXTEA::base64_decode(text), bytes);
    }

    void zeroByteEndsThePlaintext()
    {
        // A plaintext with a zero byte at index 2 decrypts to "ab", and the bytes after the zero
        // are dropped.
        QCOMPARE(XXTEA::xxtea_decrypt(wrap(QByteArray("ab\0cd", 5), "k"), "k"), QString("ab"));
    }

    void shortOrMalformedTextFails_data()
    {
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << "";
        QTest::newRow("starts outside the alphabet") << "*XlLKlFLnPQs=";
        // AAAAAA== decodes to four bytes, one word, and the ten characters of the cut-short row
        // decode to seven bytes.
        QTest::newRow("one word") << "AAAAAA==";
        QTest::newRow("cut short") << "XlLKlFLnPQ";
        QTest::newRow("garbage") << "Zm9vYmFyYmF6cXV4";
        QTest::newRow("decipher failure text") << "false_false";
        // 1100 bytes of plaintext enciphered under the right key are still refused for their
        // length.
        QTest::newRow("too long") << QString(wrap(QByteArray(1100, 'x'), kKey.toUtf8()));
    }
    void shortOrMalformedTextFails()
    {
        QFETCH(QString, message);
        QCOMPARE(XXTEA::xxtea_decrypt(message, kKey), QString("false_false"));
    }

    void lengthWordOutsideItsRangeFails()
    {
        // Three words whose length word claims more bytes than two words hold.
        QVector<quint32> words = {0x61626364, 0x65666768, 9};
        bool ok = true;
        // With three words, two hold data, at most 8 bytes, so a length word of 9 is refused and
        // gives an empty array; ok starts true, so the false can only come from the call.
        QVERIFY(XXTEA::xxtea_to_byte_array(words, true, &ok).isEmpty());
        QVERIFY(!ok);
        words.last() = 5; // 4n-7 = 5: the shortest accepted
        // The accepted case sets ok back to true and returns exactly the 5 bytes that were
        // claimed.
        QCOMPARE(XXTEA::xxtea_to_byte_array(words, true, &ok).size(), 5);
        QVERIFY(ok);
    }

    void allLengthsRoundTrip()
    {
        // Lengths 1 to 40 cover every remainder modulo 4 and plaintexts of up to ten words, and
        // the letters keep the QString comparison byte for byte.
        for (int m = 1; m <= 40; ++m) {
            QByteArray plain;
            for (int i = 0; i < m; ++i)
                plain.append(char('A' + i % 26));
            QCOMPARE(XXTEA::xxtea_decrypt(wrap(plain, kKey.toUtf8()), kKey), QString(plain));
        }
    }
};

VK7_TEST(tst_XXTEA)
#include "tst_xxtea.moc"
