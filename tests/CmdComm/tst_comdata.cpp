/*
 * Tests Comdata's frame parser by passing hex bytes straight to unpack on a link whose port is not
 * open. The tests then check receiveFrame, the decoded fields and the signals that reports raise.
 * Frames are five bytes: FC, a command code, two data bytes and a last byte equal to the low byte
 * of the sum of the first four. A TempRoot is created before each Comdata.
 */
#include "CmdComm/comdata.h"
#include "temproot.h"
#include "testmain.h"

#include <QSignalSpy>

namespace {
QByteArray hex(const char *text)
{
    // Spaces are removed before decoding, so frames may be written in groups of bytes.
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}
} // namespace

// The frame parser fed directly, on a link whose port is absent.
class tst_Comdata : public QObject
{
    Q_OBJECT

private slots:
    void parser_data()
    {
        QTest::addColumn<QStringList>("reads");
        QTest::addColumn<QStringList>("frames"); // expected receiveFrame payloads, in order
        QTest::addColumn<double>("temperature1");
        QTest::addColumn<int>("speed");
        // Code 1A carries the speed big-endian: 04B0 is 1200, and CA is the low byte of FC + 1A +
        // 04 + B0 = 0x1CA.
        QTest::newRow("speed in one read")
                << QStringList {"FC1A04B0CA"} << QStringList {"FC1A04B0CA"} << 255.0 << 1200;
        // A frame split over two reads is delivered whole, so the parser keeps the partial bytes
        // between unpack calls. Code 34 with 0E74 (3700) sets temperature1 to 37.
        QTest::newRow("split frame")
                << QStringList {"FC340E", "74B2"} << QStringList {"FC340E74B2"} << 37.0 << 0;
        QTest::newRow("two frames in one read")
                << QStringList {"FC340E74B2FC1A04B0CA"} << QStringList {"FC340E74B2", "FC1A04B0CA"}
                << 37.0 << 1200;
        // A wrong last byte drops the frame, and temperature1 keeps its starting 255.
        QTest::newRow("bad sum") << QStringList {"FC340E7400"} << QStringList {} << 255.0 << 0;
        // The unknown code 99 yields no frame, and parsing picks up again at the next FC.
        QTest::newRow("unknown code then frame")
                << QStringList {"FC990102FC340E74B2"} << QStringList {"FC340E74B2"} << 37.0 << 0;
        // An FC among the data bytes is not taken as a new start, so the speed becomes 0xFC00.
        QTest::newRow("FC as data")
                << QStringList {"FC1AFC0012"} << QStringList {"FC1AFC0012"} << 255.0 << 0xFC00;
        QTest::newRow("noise start byte before frame")
                << QStringList {"FCFC340E74B2"} << QStringList {"FC340E74B2"} << 37.0 << 0;
        // A frame cut short and followed by a fresh FC is abandoned, not merged with it.
        QTest::newRow("cut frame then frame")
                << QStringList {"FC340E", "FC340E74B2"} << QStringList {"FC340E74B2"} << 37.0 << 0;
        QTest::newRow("noise and split") << QStringList {"0011FC", "34", "0E74B2FC1A"}
                                         << QStringList {"FC340E74B2"} << 37.0 << 0;
        QTest::newRow("frame after a bad sum") << QStringList {"FC340E7400FC1A04B0CA"}
                                               << QStringList {"FC1A04B0CA"} << 255.0 << 1200;
    }
    void parser()
    {
        QFETCH(QStringList, reads);
        QFETCH(QStringList, frames);
        QFETCH(double, temperature1);
        QFETCH(int, speed);
        TempRoot root;
        Comdata link;
        QVERIFY(!link.isOpen());
        QSignalSpy spy(&link, &Comdata::receiveFrame);
        for (const QString &r : reads) {
            QByteArray bytes = hex(r.toLatin1());
            link.unpack(bytes);
        }
        QStringList got;
        for (const auto &args : spy)
            got << args.at(0).toByteArray().toHex().toUpper();
        QCOMPARE(got, frames);
        QCOMPARE(link.temperature1.load(), temperature1);
        QCOMPARE(int(link.speed.load()), speed);
    }

    // Rotation and MQTT signals fire only when the motor moves from stopped to turning or back.
    // Two 1200 reports therefore raise them once, and the zero report raises them once more, with
    // payloads 3801 and 3800.
    void reportsRaiseTheirSignalsOnce()
    {
        TempRoot root;
        Comdata link;
        QSignalSpy rotate(&link, &Comdata::Signal_MotorRotate);
        QSignalSpy mqtt(&link, &Comdata::Signal_Qmqtt);
        QSignalSpy chamber(&link, &Comdata::Signal_ChamberChanged);
        for (const char *f : {"FC1A04B0CA", "FC1A04B0CA", "FC1A000016"}) {
            QByteArray b = hex(f);
            link.unpack(b);
        }
        QCOMPARE(rotate.size(), 2);
        QCOMPARE(rotate.at(0).at(0).toBool(), true);
        QCOMPARE(rotate.at(1).at(0).toBool(), false);
        QCOMPARE(mqtt.size(), 2);
        QCOMPARE(mqtt.at(0).at(0).toByteArray(), hex("3801"));
        QCOMPARE(mqtt.at(1).at(0).toByteArray(), hex("3800"));

        for (const char *f : {"FC1A000117", "FC1A000218", "FC1A000319", "FC1A00041A"}) {
            QByteArray b = hex(f);
            link.unpack(b);
        }
        // Only the three latest speed reports stay in speedWindow.
        QCOMPARE(QList<int>(link.speedWindow), (QList<int> {2, 3, 4}));

        QByteArray first = hex("FC45000041"); // drawer in, first report
        link.unpack(first);
        QCOMPARE(chamber.size(), 1);
        QByteArray again = hex("FC45000041");
        link.unpack(again);
        // The repeated drawer report leaves the state as it is, so Signal_ChamberChanged is not
        // raised again.
        QCOMPARE(chamber.size(), 1);
        QCOMPARE(int(link.chamberState.load()), 0);

        // The data bytes are read as a signed 16-bit value: FF9C is -100.
        QByteArray adjust = hex("FC3EFF9CD5"); // -100
        link.unpack(adjust);
        QCOMPARE(int(link.tempAdjust.load()), -100);
        QByteArray status = hex("FC33030133");
        link.unpack(status);
        // Code 33 stores the second data byte in tempStatus at the index given by the first.
        QCOMPARE(int(link.tempStatus[3].load()), 1);
    }

    void downloadWords_data()
    {
        QTest::addColumn<QStringList>("replies");
        QTest::addColumn<QStringList>("words"); // command_back after each reply
        QTest::newRow("two verify failures")
                << QStringList {"FCF20004F2", "FCF20004F2"} << QStringList {"again", "failed"};
        QTest::newRow("failure, next, failure")
                << QStringList {"FCF20004F2", "FCF20001EF", "FCF20004F2"}
                << QStringList {"again", "next", "again"};
        QTest::newRow("D0 not 0 ignored") << QStringList {"FCF20105F4"} << QStringList {" "};
        QTest::newRow("handshake") << QStringList {"FCF1AA55EC"} << QStringList {"hand"};
    }
    // command_back gives the word set by the latest boot-loader reply, and the final check shows
    // it reads a single space afterwards. F2 with 0004 is a verify failure: a second one in a row
    // gives failed, while a next in between starts the count again.
    void downloadWords()
    {
        QFETCH(QStringList, replies);
        QFETCH(QStringList, words);
        TempRoot root;
        Comdata link;
        QStringList got;
        for (const QString &r : replies) {
            QByteArray b = hex(r.toLatin1());
            link.unpack(b);
            got << link.command_back();
        }
        QCOMPARE(got, words);
        QCOMPARE(link.command_back(), QStringLiteral(" "));
    }
};

VK7_TEST(tst_Comdata)
#include "tst_comdata.moc"
