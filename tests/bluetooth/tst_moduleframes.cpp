/*
 * Checks the Bluetooth link's CRC16 and its frame reader. GetCRC16 is compared with fixed check
 * values and with crcmod's "modbus" function run in a python3 child process. frames() feeds each
 * row's reads through a BtModuleModel in a SimThread, with one Clock pause between reads. It
 * records the panel serial on every getcode signal, and every row ends with a sentinel frame. The
 * remaining tests call takeFrames directly, run the link with no module, and stop and restart it.
 */
#include "testmain.h"

#include "btmodulemodel.h"
#include "data/vorikacode.h"
#include "links/bluetooth.h"
#include "links/bluetoothframe.h"
#include "panelcodes.h"
#include "platform/clock.h"
#include "simthread.h"
#include "temproot.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRandomGenerator>

#include <mutex>

using Reads = QList<QJsonObject>;
using Serials = QList<int>;

namespace {

// The serial of the good frame sent after every row; once it arrives, every earlier read has been
// handled, and it is appended to the expected list.
constexpr int kSentinel = 999;

// A send event whose frame the module model builds from the QR request, with crc telling it to
// write a good, swapped or wrong CRC.
QJsonObject qr(const QByteArray &code, const char *crc = "good")
{
    return {{"event", "send"},
            {"frame", QJsonObject {{"RequestName", "QR"}, {"cCode", QString::fromLatin1(code)}}},
            {"crc", crc}};
}

// Exact bytes for the module to send, hex-encoded, so rows can split, join or break frames.
QJsonObject raw(const QByteArray &bytes)
{
    return {{"event", "send"}, {"hex", QString::fromLatin1(bytes.toHex())}};
}

// A whole framed QR request, for splicing into raw reads.
QByteArray frameBytes(const QByteArray &code)
{
    const QByteArray payload = QJsonDocument(QJsonObject {{"RequestName", "QR"},
                                                          {"cCode", QString::fromLatin1(code)}})
                                       .toJson(QJsonDocument::Compact);
    return BluetoothFrame::make(payload);
}

// The uchar cast keeps bytes above 0x7F from turning negative.
QVector<unsigned char> bytesOf(const QByteArray &text)
{
    QVector<unsigned char> v;
    for (char c : text)
        v << uchar(c);
    return v;
}

// A few polls of the link, so the next bytes arrive in a later read.
void nextRead()
{
    // Sleeps 6000 ms on the Clock, so the next event lands in a later read.
    Clock::sleepMs(3 * 2000);
}

} // namespace

class tst_ModuleFrames : public QObject
{
    Q_OBJECT

private slots:
    void crcCheckValue()
    {
        // The CRC-16/MODBUS check value for "123456789" is 0x4B37, returned low byte first; with
        // zero bytes the result is the initial 0xFFFF.
        QCOMPARE(BlueTooth::GetCRC16(bytesOf("123456789"), 9),
                 (QVector<unsigned char> {0x37, 0x4B}));
        QCOMPARE(BlueTooth::GetCRC16(bytesOf("123456789"), 0),
                 (QVector<unsigned char> {0xFF, 0xFF}));
        // Only the first count bytes are taken.
        QCOMPARE(BlueTooth::GetCRC16(bytesOf("123456789xyz"), 9),
                 (QVector<unsigned char> {0x37, 0x4B}));
    }

    // Frames of every length class, against the "modbus" function of crcmod.
    void crcAgainstCrcmod()
    {
        QList<QByteArray> inputs {QByteArray(1, '\0'), QByteArray(1, char(0xFF)),
                                  QByteArray(2, char(0xFC)), frameBytes(Codes::oldFrame()),
                                  frameBytes(Codes::newFrame())};
        // Seed 7 makes the random inputs the same on every run.
        QRandomGenerator random(7);
        for (int size : {3, 17, 255, 256, 995}) {
            QByteArray b(size, '\0');
            for (char &c : b)
                c = char(random.bounded(256));
            inputs << b;
        }
        QStringList lines;
        for (const QByteArray &b : inputs)
            lines << QString::fromLatin1(b.toHex());
        QProcess python;
        // The system's interpreter: python3-crcmod is a Debian package.
        python.start("/usr/bin/python3",
                     {"-c",
                      "import sys, crcmod.predefined\n"
                      "f = crcmod.predefined.mkPredefinedCrcFun('modbus')\n"
                      "for line in sys.stdin.read().split():\n"
                      "    print('%04x' % f(bytes.fromhex(line)))\n"});
        // One hex line per input goes in on stdin, and the script prints one four-digit hex CRC
        // per line in the same order.
        python.write(lines.join('\n').toLatin1());
        python.closeWriteChannel();
        QVERIFY2(python.waitForFinished(60000) && python.exitCode() == 0,
                 python.readAllStandardError().constData());
        const QList<QByteArray> expected = python.readAllStandardOutput().split('\n');
        for (int i = 0; i < inputs.size(); ++i) {
            const quint16 want = quint16(expected.at(i).toUShort(nullptr, 16));
            const QVector<unsigned char> crc
                    = BlueTooth::GetCRC16(bytesOf(inputs.at(i)), inputs.at(i).size());
            // The CRC comes back low byte first, so a want of 0x4B37 must equal {0x37, 0x4B}.
            QCOMPARE(crc, (QVector<unsigned char> {uchar(want & 0xFF), uchar(want >> 8)}));
        }
    }

    // Reads from the module, each a poll of its own; then a good frame
    // (serial 999) shows the reads block nothing that comes after them.
    void frames_data()
    {
        QTest::addColumn<Reads>("reads");
        // The sentinel is not listed; frames() adds it.
        QTest::addColumn<Serials>("decoded"); // panel serials, in order

        const QByteArray old = Codes::oldFrame(20, 11);
        const QByteArray enciphered = Codes::newFrame(21, 12);
        const QByteArray whole = frameBytes(Codes::oldFrame(20, 13));
        // Dropping five characters and adding the four of "HEAD" turns a 174-character code into
        // 173.
        const QByteArray short173 = "HEAD" + Codes::oldFrame(20, 14).mid(5);

        QTest::newRow("HEAD/END code, 174 characters") << Reads {qr(old)} << Serials {11};
        QTest::newRow("START/LAST enciphered code") << Reads {qr(enciphered)} << Serials {12};
        QTest::newRow("frame split over two reads")
                << Reads {raw(whole.left(40)), raw(whole.mid(40))} << Serials {13};
        QTest::newRow("two frames in one read")
                << Reads {raw(frameBytes(Codes::oldFrame(20, 15)) + frameBytes(old))}
                << Serials {15, 11};
        // The first 23 bytes of a frame followed by "xx" form a frame that fails its check, and
        // the whole frame after it must still decode.
        QTest::newRow("bad CRC, then a good frame") << Reads {raw(
                BluetoothFrame::make("{\"RequestName\":\"QR\"}").left(23) + "xx" + whole)}
                                                    << Serials {13};
        QTest::newRow("stray 0xFC before a frame")
                << Reads {raw(QByteArray("ab\xfc", 3) + whole)} << Serials {13};
        QTest::newRow("length 0, then a frame")
                << Reads {raw(QByteArray::fromHex("fc0000ffff") + whole)} << Serials {13};
        QTest::newRow("CRC high byte first") << Reads {qr(old, "swapped")} << Serials {};
        QTest::newRow("wrong CRC") << Reads {qr(old, "wrong")} << Serials {};
        QTest::newRow("173 characters, no START tried")
                << Reads {qr(short173 + enciphered)} << Serials {};
        QTest::newRow("cipher text that does not decipher")
                << Reads {qr("STARTAAAAAAAAAAAAAAAALAST")} << Serials {};
        QTest::newRow("another request") << Reads {raw(
                BluetoothFrame::make("{\"RequestName\":\"XX\",\"cCode\":\"" + old + "\"}"))}
                                         << Serials {};
        QTest::newRow("MSG_M_UPDATE not handled, the frame after it read")
                << Reads {raw("MSG_M_UPDATEHEAD{\"name\":\"x\"}END" + whole)} << Serials {13};
        // A frame whose length byte is 0x0B (267 bytes of payload), then an
        // acknowledgement: each is taken where it starts, by its own rule.
        QJsonObject padded {{"RequestName", "QR"}, {"cCode", QString::fromLatin1(old)}};
        const int bare = QJsonDocument(padded).toJson(QJsonDocument::Compact).size();
        // The pad brings the compact payload to exactly 267 bytes: with a bare size of 200 it
        // holds 58 p's, and 200 + 9 + 58 = 267.
        padded.insert("pad", QString(267 - bare - 9, QLatin1Char('p'))); // ,"pad":"" is 9
        const QByteArray lengthHolds0b
                = BluetoothFrame::make(QJsonDocument(padded).toJson(QJsonDocument::Compact));
        // An HL7 acknowledgement between 0x0B and 0x1C 0x0D, read by the HL7 rule rather than as a
        // frame.
        const QByteArray ack = "\x0bMSH|^~\\&|PHONE||||20260315||ACK^R01|X1|P|2.3.1\rMSA|AA|1|\r"
                               "\x1c\r";
        QTest::newRow("length byte 0x0B, then HL7 in one read")
                << Reads {raw(lengthHolds0b + ack)} << Serials {11};
        // 995 filler bytes plus ten bytes of a frame pass 1000, so the half frame is lost along
        // with the buffer and only the sentinel decodes.
        QTest::newRow("over 1000 bytes: the buffer with half a frame cleared")
                << Reads {raw(QByteArray(995, 'x') + whole.left(10)), raw(whole.mid(10))}
                << Serials {};
    }

    void frames()
    {
        QFETCH(Reads, reads);
        QFETCH(Serials, decoded);
        TempRoot root;
        // Cleared so that each row's serials come only from its own frames.
        VorikaCode::Instance()->clearInfo();
        SimThread sim;
        auto *module = new BtModuleModel;
        QVERIFY(sim.add(module));

        BlueTooth link;
        std::mutex mutex;
        Serials seen;
        // The direct connection runs the lambda in the link's thread, hence the mutex around seen;
        // the serial is read from the snapshot at signal time.
        connect(
                &link, &BlueTooth::getcode, this,
                [&] {
                    std::lock_guard<std::mutex> lock(mutex);
                    seen << VorikaCode::Instance()->snapshot().panelSerial;
                },
                Qt::DirectConnection);
        link.Start();
        for (const QJsonObject &read : reads) {
            SimThread::event(module, read);
            nextRead();
        }
        SimThread::event(module, qr(Codes::oldFrame(20, kSentinel)));
        const auto count = [&] {
            std::lock_guard<std::mutex> lock(mutex);
            return seen.size();
        };
        // The expected count plus one for the sentinel.
        QTRY_COMPARE(count(), decoded.size() + 1);
        // The link is stopped and joined before the comparison, so no late signal can change seen.
        link.Stop();
        link.wait();
        decoded << kSentinel;
        QCOMPARE(seen, decoded);
        // The instrument answers no frame.
        QCOMPARE(module->received(), QByteArray());
    }

    // The frame reader takes out what it reads: bad frames too, never the
    // protocol's bytes around them.
    void badFramesAreRemoved()
    {
        // The bad-CRC frame has no 0xFC inside, so it goes whole.
        QByteArray bad = BluetoothFrame::make("{}");
        // Flipping the lowest bit of the last byte breaks the CRC.
        bad[bad.size() - 1] = char(bad.at(bad.size() - 1) ^ 1);
        // With no 0xFC after the first byte, the reader cannot start a new frame inside the bad
        // one.
        QVERIFY(!bad.mid(1).contains(char(0xFC)));
        QByteArray buffer = "MSG_CONNECT" + bad + QByteArray::fromHex("fc0000") + "ab"
                + frameBytes(Codes::oldFrame(20, 3)) + "MSG_ERG";
        const QList<QByteArray> payloads = BluetoothFrame::takeFrames(&buffer);
        QCOMPARE(payloads.size(), 1);
        // 11 bytes of "MSG_CONNECT", the two zero bytes left from fc0000, "ab" and the 7 of
        // "MSG_ERG" make 22; the length is given because the literal holds NULs.
        QCOMPARE(buffer,
                 QByteArray("MSG_CONNECT\x00\x00"
                            "abMSG_ERG",
                            22));
    }

    // No module on the board: the link runs on, reads nothing, drops writes.
    void noModule()
    {
        TempRoot root;
        BlueTooth link;
        // With no module, startCom fails, yet Start still runs the thread.
        QVERIFY(!link.startCom());
        link.Start();
        // The write must be dropped without ending the thread.
        link.writeMyCom("MSG_CONNECTunsetEND");
        Clock::sleepMs(3 * 2000);
        QVERIFY(link.isRunning());
        link.Stop();
        QVERIFY(link.wait(10000));
    }

    // Stop() then Start() at once: the old thread ends first, one runs after.
    void restartAfterStop()
    {
        TempRoot root;
        SimThread sim;
        auto *module = new BtModuleModel;
        QVERIFY(sim.add(module));
        BlueTooth link;
        // Counts the old thread's end, to show that Start waited for it.
        QSignalSpy finished(&link, &QThread::finished);
        link.Start();
        QVERIFY(link.isRunning());
        link.Stop();
        link.Start();
        // One finished signal right after the second Start shows that the first thread had ended
        // before the new one began.
        QCOMPARE(finished.count(), 1);
        QVERIFY(link.isRunning());
        // The new thread reads.
        QSignalSpy codes(&link, &BlueTooth::getcode);
        SimThread::event(module, qr(Codes::oldFrame(20, 5)));
        QTRY_COMPARE(codes.count(), 1);
    }
};

VK7_TEST(tst_ModuleFrames)
#include "tst_moduleframes.moc"
