#include "platformroot.h"
#include "simserialport.h"
#include "simuevent.h"
#include "simwordsocket.h"
#include "temproot.h"
#include "testmain.h"

#include <QFile>
#include <QLocalSocket>
#include <QtEndian>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

// The reusable endpoints models stand behind, seen from the program's side.
class tst_SimEndpoints : public QObject
{
    Q_OBJECT

private slots:
    void spiAnswersEveryWordMsbFirst()
    {
        TempRoot root;
        QVERIFY(root.isValid());
        SimWordSocket spi("/dev/spidev3.0", QSysInfo::BigEndian);
        QList<quint32> seen;
        spi.setHandler([&seen](quint32 word) -> std::optional<quint32> {
            seen << word;
            return word ^ 0xffffffffu;
        });
        QString error;
        QVERIFY2(spi.open(&error), qPrintable(error));

        QLocalSocket program;
        program.connectToServer(root.path("/dev/spidev3.0"));
        QVERIFY(program.waitForConnected(1000));
        // Two words, the second split across writes: framing is by 4 bytes, not by packet.
        program.write(QByteArray::fromHex("12345678ab"));
        program.flush();
        QTRY_COMPARE(seen.size(), 1);
        program.write(QByteArray::fromHex("cdef01"));
        program.flush();
        QTRY_COMPARE(program.bytesAvailable(), qint64(8));
        QCOMPARE(seen, (QList<quint32> {0x12345678u, 0xabcdef01u}));
        QCOMPARE(program.readAll(), QByteArray::fromHex("edcba987543210fe"));
    }

    void gpioTakesLittleEndianWithoutAnswer()
    {
        TempRoot root;
        QVERIFY(root.isValid());
        SimWordSocket gpio("/dev/gpio", QSysInfo::LittleEndian);
        QList<quint32> seen;
        gpio.setHandler([&seen](quint32 word) -> std::optional<quint32> {
            seen << word;
            return std::nullopt;
        });
        QVERIFY(gpio.open());
        QLocalSocket program;
        program.connectToServer(root.path("/dev/gpio"));
        QVERIFY(program.waitForConnected(1000));
        program.write(QByteArray::fromHex("0500008005000000")); // pin 5 high, then low
        program.flush();
        QTRY_COMPARE(seen.size(), 2);
        QCOMPARE(seen, (QList<quint32> {0x80000005u, 5u}));
        QTest::qWait(20);
        QCOMPARE(program.bytesAvailable(), qint64(0));
        gpio.close();
        QVERIFY(!QFile::exists(root.path("/dev/gpio")));
    }

    void ueventReachesListenerInKernelFormat()
    {
        TempRoot root;
        QVERIFY(root.isValid());
        SimUevent uevent;
        const SimUevent::Fields fields {{"SUBSYSTEM", "block"}, {"DEVNAME", "sda1"}};
        QVERIFY(!uevent.send("add", "/devices/usb1/1-1/block/sda/sda1", fields)); // no one listens

        const QByteArray path = root.path("/run/uevent").toLocal8Bit();
        const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        QVERIFY(fd >= 0);
        sockaddr_un addr = {};
        addr.sun_family = AF_UNIX;
        memcpy(addr.sun_path, path.constData(), size_t(path.size()));
        QCOMPARE(::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr), 0);

        QVERIFY(uevent.send("add", "/devices/usb1/1-1/block/sda/sda1", fields));
        char buf[1024];
        const ssize_t n = ::recv(fd, buf, sizeof buf, MSG_DONTWAIT);
        ::close(fd);
        static const char expected[] = "add@/devices/usb1/1-1/block/sda/sda1\0"
                                       "ACTION=add\0DEVPATH=/devices/usb1/1-1/block/sda/sda1\0"
                                       "SUBSYSTEM=block\0DEVNAME=sda1\0SEQNUM=2\0";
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
        QCOMPARE(port.write(data), qint64(data.size()));
        QVERIFY(port.pendingBytes() > 0);

        const int fd = ::open(root.path("/dev/ttymxc4").toLocal8Bit().constData(),
                              O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        QVERIFY(fd >= 0);
        qint64 got = 0;
        QElapsedTimer t;
        t.start();
        char buf[8192];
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
        QVERIFY(!QFileInfo(root.path("/dev/ttymxc4")).isSymLink());
    }
};

VK7_TEST(tst_SimEndpoints)
#include "tst_simendpoints.moc"
