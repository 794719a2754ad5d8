/*
 * Tests UpdateHardWare's firmware download. The loader reads an Intel HEX image into fixed rows
 * and refuses a damaged image before anything is sent; the tests also check the layout of each row
 * frame and the exchange with the board model's boot loader. Each test writes the image into the
 * TempRoot under the name readfile opens, then runs Update747 and polls getfinsh through
 * runDownload. bootFrames lists what the model received in its boot loader, in order: the F0
 * request, three F1 handshakes, one frame for each non-empty row and a closing frame.
 */
#include "CmdComm/updatehardware.h"
#include "boardrig.h"
#include "intelhex.h"
#include "platform/clock.h"
#include "testmain.h"

namespace {

using IntelHex::record;

// The end-of-file record; the tests below refuse an image whose one end record is missing,
// repeated or followed by data.
const QByteArray kEnd = ":00000001FF\r\n";

// A firmware file with data in two rows only: bytes 01 02 03 04 at address 0
// (program row 0) and AA BB at 0x1F00000 (row 104, the configuration row).
QByteArray twoRowImage()
{
    // Type 04 records set the upper 16 address bits: the first sets 0, the second 0x01F0, so the
    // AABB record that follows lies at 0x1F00000.
    return ":020000040000FA\r\n:0400000001020304F2\r\n:0200000401F009\r\n"
            + record(0, 0, QByteArray::fromHex("AABB")) + kEnd;
}

struct Download
{
    QString status;
    int polls = 0;
};

// getfinsh is polled until it no longer says reset, with 100 ms between polls and at most 1000
// polls. Every call counts, so a download refused at once gives polls = 1.
Download runDownload(UpdateHardWare &loader)
{
    Download d;
    loader.Update747();
    do {
        d.status = loader.getfinsh();
        ++d.polls;
        if (d.status == QLatin1String("reset"))
            Clock::sleepMs(100);
    } while (d.status == QLatin1String("reset") && d.polls < 1000);
    return d;
}

QList<QByteArray> bootFrames(BoardRig &rig)
{
    // The model's list is read in the model's own thread through BoardRig::onModel.
    return rig.onModel([&] { return rig.model->bootFrames(); });
}

QByteArray commandFrame(uchar cmd, quint16 value)
{
    return Comdata::makeFrame(cmd, value);
}

} // namespace

// The firmware image parser, the row frames and the download exchange with
// the board's boot loader.
class tst_FirmwareDownload : public QObject
{
    Q_OBJECT

private slots:
    void hexLinesFillTheirRows()
    {
        TempRoot root;
        QVERIFY(root.writeFile(QStringLiteral("Vantorial_747.hex"), twoRowImage()));
        UpdateHardWare loader(nullptr);
        QVERIFY(loader.readfile());
        const auto &rows = loader.rows();
        QCOMPARE(rows.size(), UpdateHardWare::kRows);
        QVERIFY(!rows.at(0).isEmpty());
        for (int i = 0; i < 4; ++i)
            QCOMPARE(int(rows.at(0).getData(i)), i + 1);
        QCOMPARE(int(rows.at(0).getData(4)), 0xFFFF); // empty, told apart from a byte FF
        QVERIFY(rows.at(1).isEmpty());
        QCOMPARE(rows.at(96).getAddress(), 0xFFE000u);
        QCOMPARE(rows.at(104).type(), mem_cMemRow::Config);
        QCOMPARE(rows.at(104).getAddress(), 0x1F00000u);
        QCOMPARE(int(rows.at(104).getData(0)), 0xAA);
        QCOMPARE(int(rows.at(104).getData(1)), 0xBB);
    }

    void damagedImageIsRefused_data()
    {
        QTest::addColumn<QByteArray>("image");
        const QByteArray good = record(0, 0, "\x01\x02");
        // 04 + 00 + 00 + 00 + 01 + 02 + 03 + 04 = 0x0E, whose two's complement F2 is the right
        // checksum, so F3 fails.
        QTest::newRow("record checksum") << QByteArray(":0400000001020304F3\r\n") + kEnd;
        QTest::newRow("not a hex digit") << QByteArray(":0400000001020G04F2\r\n") + kEnd;
        // The count says 05 but four data bytes follow. The checksum F1 matches the count, so only
        // the length check catches this record.
        QTest::newRow("count and length differ") << QByteArray(":0500000001020304F1\r\n") + kEnd;
        QTest::newRow("no colon") << QByteArray("0400000001020304F2\r\n") + kEnd;
        QTest::newRow("cut short, no end record") << good;
        QTest::newRow("damage after good rows") << good + good.left(10) + "\r\n" + kEnd;
        QTest::newRow("only an end record") << kEnd;
        // A type 04 record alone sets an address but puts no data in any row.
        QTest::newRow("no data records") << record(4, 0, QByteArray::fromHex("0000")) + kEnd;
        // Upper address 0003 puts the data at 0x030000, outside every row, so nothing is left to
        // send.
        QTest::newRow("data only outside the rows")
                << record(4, 0, QByteArray::fromHex("0003")) + good + kEnd;
        QTest::newRow("data after the end record") << good + kEnd + good;
        QTest::newRow("a second end record") << good + kEnd + kEnd;
    }
    void damagedImageIsRefused()
    {
        QFETCH(QByteArray, image);
        BoardRig rig;
        QVERIFY2(rig.ok(), qPrintable(rig.error));
        QVERIFY(rig.root.writeFile(QStringLiteral("Vantorial_747.hex"), image));
        UpdateHardWare loader(rig.link.get());
        QVERIFY(!loader.readfile());
        QVERIFY(loader.rows().isEmpty());
        // Refused before the first frame: the first poll fails and the board
        // never left its firmware.
        const Download d = runDownload(loader);
        QCOMPARE(d.status, QStringLiteral("failed"));
        QCOMPARE(d.polls, 1);
        // The pause gives any stray request time to reach the model. Firmware 140 afterwards shows
        // the board never entered its boot loader.
        Clock::sleepMs(500);
        QVERIFY(bootFrames(rig).isEmpty());
        QCOMPARE(rig.received(0xF0), 0);
        QCOMPARE(rig.onModel([&] { return rig.model->firmware(); }), 140);
    }

    void bytesOutsideTheRowsAreSkipped()
    {
        // 0x030000 lies between the program and EEPROM rows: logged, skipped,
        // and the rest of the image still goes to the board.
        BoardRig rig;
        QVERIFY2(rig.ok(), qPrintable(rig.error));
        QVERIFY(rig.root.writeFile(QStringLiteral("Vantorial_747.hex"),
                                   record(4, 0, QByteArray::fromHex("0003")) + record(0, 0, "\x55")
                                           + record(4, 0, QByteArray::fromHex("0000"))
                                           + record(0, 0, "\x12\x34") + kEnd));
        UpdateHardWare loader(rig.link.get());
        // The skipped byte is reported through qDebug. ignoreMessage swallows exactly this text
        // and fails the test if it never appears.
        QTest::ignoreMessage(QtDebugMsg, "Bad Hex file: 0x30000Address out of range\n");
        QCOMPARE(runDownload(loader).status, QStringLiteral("success"));
        const QList<QByteArray> frames = bootFrames(rig);
        QCOMPARE(frames.size(), 6); // request, three handshakes, row 0, closing
        // Bytes 3 to 9 are 01, then the row address halved and big-endian (0 here), then the data.
        QCOMPARE(frames.at(4).mid(3, 7), QByteArray::fromHex("01000000001234"));
    }

    void rowFrameLayoutAndSum()
    {
        // Row 1 holding only 12 34: FC 08 07 01 00 00 04 00 12 34, 2046 x FF, F6 4D.
        BoardRig rig;
        QVERIFY2(rig.ok(), qPrintable(rig.error));
        QVERIFY(rig.root.writeFile(QStringLiteral("Vantorial_747.hex"),
                                   record(0, 0x0800, "\x12\x34") + kEnd));
        UpdateHardWare loader(rig.link.get());
        QCOMPARE(runDownload(loader).status, QStringLiteral("success"));
        const QList<QByteArray> frames = bootFrames(rig);
        QCOMPARE(frames.size(), 6);
        // The frame has 8 header bytes, 2048 data bytes and 2 trailing bytes: 8 + 2048 + 2 = 2058.
        // Unset bytes go out as FF, and row 1's 0x0800 appears halved as 00000400.
        const QByteArray expected = QByteArray::fromHex("FC080701000004001234")
                + QByteArray(2046, char(0xFF)) + QByteArray::fromHex("F64D");
        QCOMPARE(frames.at(4).size(), 2058);
        QCOMPARE(frames.at(4), expected);
        QCOMPARE(frames.at(5), QByteArray::fromHex("FC00070100F8000000F9"));
    }

    void fullDownloadRestartsIntoNewFirmware()
    {
        BoardRig rig(QJsonObject {{"newFirmware", 150}});
        QVERIFY2(rig.ok(), qPrintable(rig.error));
        QVERIFY(rig.root.writeFile(QStringLiteral("Vantorial_747.hex"), twoRowImage()));
        UpdateHardWare loader(rig.link.get());
        QCOMPARE(runDownload(loader).status, QStringLiteral("success"));
        QVERIFY(loader.rows().isEmpty()); // released

        const QList<QByteArray> frames = bootFrames(rig);
        QCOMPARE(frames.size(), 7);
        QCOMPARE(frames.at(0), commandFrame(0xF0, Comdata::kDownloadGuard));
        for (int i = 1; i <= 3; ++i)
            QCOMPARE(frames.at(i), commandFrame(0xF1, Comdata::kHandshakeValue));
        QCOMPARE(frames.at(4).mid(3, 9), QByteArray::fromHex("010000000001020304"));
        // Row 104's address 0x1F00000 is sent halved, as 00F80000.
        QCOMPARE(frames.at(5).mid(3, 7), QByteArray::fromHex("0100F80000AABB"));
        QCOMPARE(frames.at(6), UpdateHardWare::closingFrame());

        const auto image = rig.onModel([&] { return rig.model->bootImage(); });
        // The model's row 0 holds FF after the four written bytes.
        QCOMPARE(image.value(0).left(5), QByteArray::fromHex("01020304FF"));
        QVERIFY(!rig.onModel([&] { return rig.model->inBootLoader(); }));
        rig.temp->Get747VersionCMD();
        // Version 150 is reported as the four-character string 0150.
        QTRY_COMPARE_WITH_TIMEOUT(rig.temp->Get747Version(), QStringLiteral("0150"), 5000);
    }

    void verifyFailures_data()
    {
        QTest::addColumn<int>("failures");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("rowFrames");
        // bootVerifyFail is how many times in a row the model fails verification. One failure
        // resends row 0, and the download succeeds with three row frames (row 0 twice, then row
        // 104). Two failures end it after the second row-0 frame.
        QTest::newRow("once: the row goes again") << 1 << "success" << 3;
        QTest::newRow("twice in a row: failed") << 2 << "failed" << 2;
    }
    void verifyFailures()
    {
        QFETCH(int, failures);
        QFETCH(QString, status);
        QFETCH(int, rowFrames);
        BoardRig rig(QJsonObject {{"bootVerifyFail", failures}});
        QVERIFY2(rig.ok(), qPrintable(rig.error));
        QVERIFY(rig.root.writeFile(QStringLiteral("Vantorial_747.hex"), twoRowImage()));
        UpdateHardWare loader(rig.link.get());
        QCOMPARE(runDownload(loader).status, status);
        const QList<QByteArray> frames = bootFrames(rig);
        // The request, the three handshakes and, on success, the closing frame are taken off to
        // leave only the row frames.
        QCOMPARE(frames.size() - 4 - (status == "success" ? 1 : 0), rowFrames);
        QCOMPARE(frames.at(4), frames.at(5)); // row 0 sent again after the first failure
    }

    void silentLoaderFailsAfterItsPolls()
    {
        BoardRig rig(QJsonObject {{"bootSilent", true}});
        QVERIFY2(rig.ok(), qPrintable(rig.error));
        QVERIFY(rig.root.writeFile(QStringLiteral("Vantorial_747.hex"), twoRowImage()));
        UpdateHardWare loader(rig.link.get());
        const Download d = runDownload(loader);
        QCOMPARE(d.status, QStringLiteral("failed"));
        // The download gives up after kSilentPolls unanswered polls, and the model saw only the F0
        // request.
        QCOMPARE(d.polls, UpdateHardWare::kSilentPolls);
        QCOMPARE(bootFrames(rig).size(), 1); // the request only
    }
};

VK7_TEST(tst_FirmwareDownload)
#include "tst_firmwaredownload.moc"
