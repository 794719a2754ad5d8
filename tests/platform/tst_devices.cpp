/*
 * Drives the platform's device classes against Unix sockets that a TempRoot places where the
 * device files would be. FakeDevice binds such a socket and serves it on its own thread, one
 * client at a time. It records each 4-byte word under a mutex and, if asked, answers with its
 * bitwise complement. The tests then check SpiBus byte order, failure and reconnection, GpioPort's
 * argument layout, UeventSource's parsing of datagrams and RfcommServer's client lifecycle. Each
 * test builds its TempRoot first, so the paths it hands out lie inside that root.
 */
#include "platform/gpioport.h"
#include "platform/rfcommserver.h"
#include "platform/spibus.h"
#include "temproot.h"
#include "testmain.h"
#include "platform/ueventsource.h"

#include <QFile>
#include <QSignalSpy>

#include <atomic>
#include <cstring>
#include <mutex>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {
sockaddr_un unixAddress(const QString &path)
{
    sockaddr_un addr;
    // Zeroing leaves sun_path NUL-terminated after the copied bytes, which carry no terminator of
    // their own.
    std::memset(&addr, 0, sizeof(addr));
    addr.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(path);
    std::memcpy(addr.sun_path, native.constData(), size_t(native.size()));
    return addr;
}

int connectTo(const QString &path)
{
    const sockaddr_un addr = unixAddress(path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // On failure the socket is closed and -1 is returned, so callers test for a negative result.
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&addr), sizeof(addr)) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The simulator's end of a device socket: records what arrives in 4-byte
// words and, when it answers, sends back each word's complement.
class FakeDevice
{
public:
    FakeDevice(const QString &path, bool answers, bool hangUpAfterFirst = false)
        : m_path(path)
        , m_answers(answers)
        , m_hangUp(hangUpAfterFirst)
    {
        const sockaddr_un addr = unixAddress(path);
        m_server = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ::unlink(addr.sun_path);
        ::bind(m_server, reinterpret_cast<const sockaddr *>(&addr), sizeof(addr));
        ::listen(m_server, 4);
        // The thread starts only after listen, so a client connecting right after construction is
        // queued rather than refused.
        m_thread = std::thread([this] { serve(); });
    }
    ~FakeDevice()
    {
        // serve polls in 10 ms slices and rechecks this flag between them, so join returns soon;
        // the listening socket is closed only after the thread has stopped using it.
        m_stop = true;
        m_thread.join();
        ::close(m_server);
        ::unlink(QFile::encodeName(m_path).constData());
    }
    QByteArray received()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_received;
    }

private:
    bool readable(int fd)
    {
        pollfd p = {fd, POLLIN, 0};
        return ::poll(&p, 1, 10) > 0;
    }
    void serve()
    {
        int client = -1;
        while (!m_stop) {
            if (client < 0) {
                if (readable(m_server))
                    client = ::accept(m_server, nullptr, nullptr);
                continue;
            }
            if (!readable(client))
                continue;
            unsigned char word[4];
            // A short read means the peer closed. In hang-up mode the first full word is dropped
            // unrecorded and unanswered, which is how the mute device makes a transfer fail.
            if (::recv(client, word, 4, MSG_WAITALL) != 4 || m_hangUp) {
                ::close(client);
                client = -1;
                continue;
            }
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_received.append(reinterpret_cast<char *>(word), 4);
            }
            if (m_answers) {
                // Complementing each byte makes the reply easy to predict: 0x80440000 comes back
                // as 0x7fbbffff. MSG_NOSIGNAL turns a send to a departed peer into an error return
                // instead of a SIGPIPE.
                for (unsigned char &b : word)
                    b = ~b;
                ::send(client, word, 4, MSG_NOSIGNAL);
            }
        }
        if (client >= 0)
            ::close(client);
    }

    const QString m_path;
    const bool m_answers;
    const bool m_hangUp;
    int m_server = -1;
    std::atomic<bool> m_stop {false};
    std::thread m_thread;
    std::mutex m_mutex; // std: visible to the thread sanitizer, unlike QMutex's slow path
    QByteArray m_received;
};
} // namespace

class tst_Devices : public QObject
{
    Q_OBJECT

private slots:
    void spiWordsGoMostSignificantFirst()
    {
        TempRoot root;
        FakeDevice fpga(root.path("/dev/spidev3.0"), true);
        quint32 reply = 0;
        QVERIFY(SpiBus::instance()->transfer(0x80440000, &reply));
        QCOMPARE(reply, 0x7fbbffffu);
        QVERIFY(SpiBus::instance()->transfer(0x00110003, &reply));
        QCOMPARE(reply, 0xffeefffcu);
        // Both words arrive most significant byte first, in the order they were sent.
        QCOMPARE(fpga.received(), QByteArray::fromHex("8044000000110003"));
    }

    void spiFailsWithoutSimulatorAndReconnects()
    {
        TempRoot root;
        const QString path = root.path("/dev/spidev3.0");
        quint32 reply = 0xdeadbeef;
        QVERIFY(!SpiBus::instance()->transfer(0x800e0000, &reply)); // nobody there
        {
            FakeDevice mute(path, false, true); // takes the word, hangs up unanswered
            QVERIFY(!SpiBus::instance()->transfer(0x800e0000, &reply));
        }
        // Neither failed transfer wrote to reply, so it still holds its starting value.
        QCOMPARE(reply, 0xdeadbeefu);
        {
            FakeDevice first(path, true);
            QVERIFY(SpiBus::instance()->transfer(0x800e0000, &reply));
        }
        FakeDevice restarted(path, true); // the old connection is dead now
        QVERIFY(SpiBus::instance()->transfer(0x800e0000, &reply));
        // 0x800e0000 complemented is 0x7ff1ffff, which shows that the answer came from the
        // restarted device.
        QCOMPARE(reply, 0x7ff1ffffu);
    }

    void gpioArgumentIsLittleEndianWithHighBit()
    {
        TempRoot root;
        QVERIFY(!GpioPort::instance()->setPin(1, true));
        FakeDevice gpio(root.path("/dev/gpio"), false);
        QVERIFY(GpioPort::instance()->setPin(1, true));
        QVERIFY(GpioPort::instance()->setPin(5, false));
        QVERIFY(GpioPort::instance()->setPin(0x102, true));
        // The pin number is little-endian, with 0x80 in the last byte for a high level: pin 0x102
        // set high becomes 02 01 00 80. QTRY_COMPARE waits because the words are recorded on the
        // device's thread.
        QTRY_COMPARE(gpio.received(),
                     QByteArray::fromHex("01000080"
                                         "05000000"
                                         "02010080"));
    }

    void ueventDatagramBecomesOneEvent()
    {
        TempRoot root;
        UeventSource source;
        QString error;
        QVERIFY2(source.start(&error), qPrintable(error));
        QSignalSpy spy(&source, &UeventSource::uevent);

        const sockaddr_un addr = unixAddress(root.path("/run/uevent"));
        const int fd = ::socket(AF_UNIX, SOCK_DGRAM, 0);
        auto sendEvent = [&](const QByteArray &datagram) {
            return ::sendto(fd, datagram.constData(), size_t(datagram.size()), 0,
                            reinterpret_cast<const sockaddr *>(&addr), sizeof(addr));
        };
        static const char raw[] = "add@/devices/platform/usb/1-1/1-1:1.0\0ACTION=add\0"
                                  "DEVPATH=/devices/platform/usb/1-1/1-1:1.0\0SUBSYSTEM=usb\0"
                                  "MODALIAS=usb:v1EABp1306d0100dc00dsc00dp00ic02isc02ip01in00\0"
                                  "SEQNUM=1042\0";
        // Dropping the literal's own trailing NUL keeps the one after SEQNUM=1042 as the last
        // byte.
        const QByteArray event(raw, sizeof(raw) - 1);
        QVERIFY(sendEvent(QByteArray("libudev\0garbage", 15)) > 0); // no "action@": dropped
        QVERIFY(sendEvent(event) > 0);
        ::close(fd);

        QTRY_COMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("add"));
        QCOMPARE(spy.at(0).at(1).toString(), QStringLiteral("/devices/platform/usb/1-1/1-1:1.0"));
        const auto properties = spy.at(0).at(2).value<UeventProperties>();
        QCOMPARE(properties.value("MODALIAS"),
                 QStringLiteral("usb:v1EABp1306d0100dc00dsc00dp00ic02isc02ip01in00"));
        QCOMPARE(properties.value("SUBSYSTEM"), QStringLiteral("usb"));
        QCOMPARE(properties.value("SEQNUM"), QStringLiteral("1042"));
        // The five are ACTION, DEVPATH, SUBSYSTEM, MODALIAS and SEQNUM; the leading add@ header is
        // not counted.
        QCOMPARE(properties.size(), 5);
        source.stop();
        // Stopping the source removes its socket file.
        QVERIFY(!QFile::exists(root.path("/run/uevent")));
    }

    void rfcommHostSocketEchoes()
    {
        TempRoot root;
        RfcommServer server;
        QCOMPARE(server.listen(1), RfcommServer::Listening);
        // Before any phone connects, a zero wait times out and a write is refused with -1.
        QCOMPARE(server.waitForClient(0), RfcommServer::Timeout);
        QCOMPARE(server.write("lost", 1000), qint64(-1)); // no phone: dropped

        const int phone = connectTo(root.path("/run/rfcomm1"));
        QVERIFY(phone >= 0);
        QCOMPARE(server.waitForClient(1000), RfcommServer::Ready);
        QVERIFY(server.hasClient());
        QCOMPARE(server.peerAddress(), QStringLiteral("00:00:00:00:00:00"));

        QCOMPARE(::send(phone, "MSG_CONNECT", 11, 0), ssize_t(11));
        QByteArray chunk;
        QCOMPARE(server.read(&chunk, 2048, 1000), RfcommServer::Ready);
        QCOMPARE(chunk, QByteArray("MSG_CONNECT"));
        QCOMPARE(server.write(chunk, 1000), qint64(11));
        char echo[11];
        QCOMPARE(::recv(phone, echo, sizeof(echo), MSG_WAITALL), ssize_t(11));
        QCOMPARE(QByteArray(echo, 11), chunk);

        ::close(phone);
        // Once the phone closes, a read fails, the client is dropped and the server listens again.
        QCOMPARE(server.read(&chunk, 2048, 1000), RfcommServer::Failed);
        QVERIFY(!server.hasClient());
        QCOMPARE(server.waitForClient(0), RfcommServer::Timeout); // listening again
    }
};

VK7_TEST(tst_Devices)
#include "tst_devices.moc"
