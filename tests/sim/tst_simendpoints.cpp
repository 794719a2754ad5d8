/*
 * Exercises the simulator's endpoints from the side of the instrument program. A SimWordSocket
 * served by a SimWordServer is spoken to over a QLocalSocket at the device path. A SimUevent sends
 * kernel-format datagrams to a socket the test binds at /run/uevent in the root. A SimSerialPort
 * must take large writes without blocking. Each test works in its own TempRoot, and the word
 * socket and serial port tests also check that closing removes what opening placed at the device
 * path.
 */
#include "platform/platformroot.h"
#include "simserialport.h"
#include "simuevent.h"
#include "simwordsocket.h"
#include "temproot.h"
#include "testmain.h"

#include <QFile>
#include <QLocalSocket>
#include <QtEndian>

#include <fcntl.h>
#include <mutex>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

// The reusable endpoints models stand behind, seen from the program's side.
class tst_SimEndpoints : public QObject
{
    Q_OBJECT

private slots:
    void wordSocketFramesAndAnswers_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<bool>("msbFirst");
        QTest::addColumn<bool>("answers");
        QTest::addColumn<QByteArray>("first"); // sent, then the rest once one word is in
        QTest::addColumn<QByteArray>("rest");
        QTest::addColumn<QList<quint32>>("words");
        QTest::addColumn<QByteArray>("reply");
        // A word split across writes: framing is by 4 bytes, not by packet.
        QTest::newRow("spi answers each word")
                << "/dev/spidev3.0" << true << true << QByteArray::fromHex("12345678ab")
                << QByteArray::fromHex("cdef01") << QList<quint32> {0x12345678u, 0xabcdef01u}
                << QByteArray::fromHex("edcba987543210fe");
        // This row is little-endian: bytes 05 00 00 80 read as 0x80000005, and 05 00 00 00 read as
        // 5. The handler returns nullopt for each word, so the program receives no bytes.
        QTest::newRow("gpio pin 5 high then low, no answer")
                << "/dev/gpio" << false << false << QByteArray::fromHex("05000080")
                << QByteArray::fromHex("05000000") << QList<quint32> {0x80000005u, 5u}
                << QByteArray();
    }
    void wordSocketFramesAndAnswers()
    {
        QFETCH(QString, device);
        QFETCH(bool, msbFirst);
        QFETCH(bool, answers);
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, rest);
        QFETCH(QList<quint32>, words);
        QFETCH(QByteArray, reply);
        TempRoot root;
        QVERIFY(root.isValid());
        SimWordSocket socket(device, msbFirst ? QSysInfo::BigEndian : QSysInfo::LittleEndian);
        std::mutex lock; // the handler runs in the server's thread, under it
        QList<quint32> seen;
        // The test thread reads seen under the same lock and takes a copy, so the comparisons
        // below never look at the list while the handler appends to it.
        const auto seenNow = [&] {
            std::lock_guard<std::mutex> guard(lock);
            return seen;
        };
        // With answers on, each word is answered by its complement in the socket's byte order. In
        // the spi row, 0x12345678 gives ed cb a9 87 and 0xabcdef01 gives 54 32 10 fe, which
        // together make the expected reply.
        socket.setHandler([&seen, answers](quint32 word) -> std::optional<quint32> {
            seen << word;
            return answers ? std::optional<quint32>(~word) : std::nullopt;
        });
        QString error;
        QVERIFY2(socket.open(&error), qPrintable(error));
        SimWordServer server(lock);
        QVERIFY2(server.start({&socket}, &error), qPrintable(error));

        QLocalSocket program;
        program.connectToServer(root.path(device));
        QVERIFY(program.waitForConnected(1000));
        program.write(first);
        program.flush();
        // Five bytes are in at this point: exactly one full word must reach the handler, while the
        // fifth byte waits for the three that follow.
        QTRY_COMPARE(seenNow().size(), 1);
        program.write(rest);
        program.flush();
        QTRY_COMPARE(seenNow(), words);
        QTRY_COMPARE(program.bytesAvailable(), qint64(reply.size()));
        // The reply has reached its expected size; the short wait gives any further bytes time to
        // arrive, so the exact comparison would catch them.
        QTest::qWait(20); // and nothing more
        QCOMPARE(program.readAll(), reply);
        server.stop();
        socket.close();
        // With the server stopped and the socket closed, the file at the device path is gone.
        QVERIFY(!QFile::exists(root.path(device)));
    }

    void ueventReachesListenerInKernelFormat()
    {
        TempRoot root;
        QVERIFY(root.isValid());
        SimUevent uevent;
        const SimUevent::Fields fields {{"SUBSYSTEM", "block"}, {"DEVNAME", "sda1"}};
        // With nothing bound at the uevent path, send() reports failure.
        QVERIFY(!uevent.send("add", "/devices/usb1/1-1/block/sda/sda1", fields)); // no one listens

        const QByteArray path = root.path("/run/uevent").toLocal8Bit();
        const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        QVERIFY(fd >= 0);
        sockaddr_un addr = {};
        addr.sun_family = AF_UNIX;
        memcpy(addr.sun_path, path.constData(), size_t(path.size()));
        // The listener is a datagram socket bound at /run/uevent inside the root, and the next
        // send must reach it.
        QCOMPARE(::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr), 0);

        QVERIFY(uevent.send("add", "/devices/usb1/1-1/block/sda/sda1", fields));
        char buf[1024];
        // MSG_DONTWAIT: the datagram must already be queued by the time send() has returned true;
        // the test does not wait for it.
        const ssize_t n = ::recv(fd, buf, sizeof buf, MSG_DONTWAIT);
        ::close(fd);
        // Kernel format: action@devpath, then ACTION, DEVPATH, the given fields in their order,
        // and SEQNUM, each ended by a NUL. SEQNUM is 2 here, after the earlier send that no one
        // heard.
        static const char expected[] = "add@/devices/usb1/1-1/block/sda/sda1\0"
                                       "ACTION=add\0DEVPATH=/devices/usb1/1-1/block/sda/sda1\0"
                                       "SUBSYSTEM=block\0DEVNAME=sda1\0SEQNUM=2\0";
        // Subtracting one drops only the literal's own final NUL, so the embedded separators stay
        // part of the comparison.
        QCOMPARE(QByteArray(buf, int(n)), QByteArray(expected, sizeof expected - 1));
    }

    void serialWriteNeverStallsOnAnIdleProgram()
    {
        TempRoot root;
        QVERIFY(root.isValid());
        SimSerialPort port("/dev/ttymxc4");
        QString error;
        QVERIFY2(port.open(&error), qPrintable(error));
        // Far more than a pty buffers, with no one reading: must return at once.
        const QByteArray data(256 * 1024, 'x');
        // All 256 KiB are accepted at once, and a nonzero pendingBytes shows the port still holds
        // the part not yet passed on.
        QCOMPARE(port.write(data), qint64(data.size()));
        QVERIFY(port.pendingBytes() > 0);

        // The test plays the program: it opens the device path in the root read-only and
        // non-blocking.
        const int fd = ::open(root.path("/dev/ttymxc4").toLocal8Bit().constData(),
                              O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        QVERIFY(fd >= 0);
        qint64 got = 0;
        QElapsedTimer t;
        t.start();
        char buf[8192];
        // The loop reads until every byte has arrived or 5 s have passed. When nothing is
        // readable, QTest::qWait(1) keeps this thread's event loop running instead of sleeping.
        while (got < data.size() && !t.hasExpired(5000)) {
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n > 0)
                got += n;
            else
                QTest::qWait(1);
        }
        ::close(fd);
        QCOMPARE(got, qint64(data.size()));
        port.close();
        // After close, the device path is no longer a symbolic link.
        QVERIFY(!QFileInfo(root.path("/dev/ttymxc4")).isSymLink());
    }
};

VK7_TEST(tst_SimEndpoints)
#include "tst_simendpoints.moc"
