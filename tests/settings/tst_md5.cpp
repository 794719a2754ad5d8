/*
 * Checks MD5 digests of known messages through both constructors, the QString one and the
 * pointer-and-length one, and checks that the two agree. The stream tests write files of 0, 1024,
 * 1025 and 3000 bytes through TempRoot. They require update on an ifstream to match the buffer
 * digest of the same bytes and to close the stream, and a stream that never opened to give the
 * digest of no input. The last tests show that toString can be read mid-stream and that text
 * outside Latin-1 is hashed as question marks.
 */
#include "settings/md5.h"
#include "temproot.h"
#include "testmain.h"

#include <QFile>

#include <fstream>

class tst_MD5 : public QObject
{
    Q_OBJECT

private slots:
    void rfc1321TestSuite_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("digest");
        QTest::newRow("empty") << ""
                               << "d41d8cd98f00b204e9800998ecf8427e";
        QTest::newRow("a") << "a"
                           << "0cc175b9c0f1b6a831c399e269772661";
        QTest::newRow("abc") << "abc"
                             << "900150983cd24fb0d6963f7d28e17f72";
        QTest::newRow("message digest") << "message digest"
                                        << "f96b697d7cb7938d525a2f31aaf161d0";
        QTest::newRow("alphabet") << "abcdefghijklmnopqrstuvwxyz"
                                  << "c3fcd3d76192e4007dfb496cca67e13b";
        QTest::newRow("alphanumeric")
                << "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
                << "d174ab98d277d9f5a5611c2c9f419d9f";
        QTest::newRow("digits") << QString("1234567890").repeated(8)
                                << "57edf4a22be3c955ac49da2e2107b67a";
    }
    void rfc1321TestSuite()
    {
        QFETCH(QString, message);
        QFETCH(QString, digest);
        QCOMPARE(MD5(message).toString(), digest);
        // The ASCII rows have the same bytes in Latin-1, so the pointer form must give the same
        // digest as the QString form.
        const QByteArray bytes = message.toLatin1();
        QCOMPARE(MD5(bytes.constData(), unsigned(bytes.size())).toString(), digest);
    }

    void filesAcrossTheReadBlock_data()
    {
        QTest::addColumn<int>("size");
        for (int size : {0, 1024, 1025, 3000})
            QTest::newRow(qPrintable(QString::number(size))) << size;
    }
    void filesAcrossTheReadBlock()
    {
        QFETCH(int, size);
        TempRoot root;
        QByteArray bytes(size, '\0');
        // The pattern wraps in char, so the bytes vary across the file. At i = 219 the value 1536
        // wraps to zero, so the larger sizes also carry a zero byte.
        for (int i = 0; i < size; ++i)
            bytes[i] = char(i * 7 + 3);
        QVERIFY(root.writeFile("blob.bin", bytes));
        MD5 md5;
        md5.reset();
        std::ifstream in("blob.bin", std::ios::binary);
        md5.update(in);
        QVERIFY(!in.is_open());
        QCOMPARE(md5.toString(), MD5(bytes.constData(), unsigned(bytes.size())).toString());
    }

    void missingFileGivesTheEmptyDigest()
    {
        TempRoot root;
        std::ifstream in("no-such.user", std::ios::binary);
        MD5 md5;
        md5.update(in);
        QCOMPARE(md5.toString(), QString("d41d8cd98f00b204e9800998ecf8427e"));
    }

    void digestCanBeTakenMidStream()
    {
        MD5 md5;
        md5.update(QString("a"));
        const QString first = md5.toString();
        // Reading the digest twice gives the same text, and after "bc" the digest is that of
        // "abc", so toString does not end the running state.
        QCOMPARE(md5.toString(), first);
        md5.update(QString("bc"));
        QCOMPARE(md5.toString(), QString("900150983cd24fb0d6963f7d28e17f72"));
    }

    void textOutsideLatin1BecomesQuestionMarks()
    {
        QCOMPARE(MD5(QString::fromUtf8("中")).toString(), MD5(QString("?")).toString());
    }
};

VK7_TEST(tst_MD5)
#include "tst_md5.moc"
