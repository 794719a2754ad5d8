#include "platform/fdio.h"
#include "platform/platformroot.h"
#include "platform/serialline.h"
#include "temproot.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

const QString kDevice = QStringLiteral("/dev/ttymxc5");

// The far end of a line: a pseudo-terminal left in the kernel's cooked
// defaults (echo, CR/LF mapping, XON/XOFF, line editing), its slave linked
// at the device path under the root. Only the line itself can make it raw.
class FarEnd
{
public:
    explicit FarEnd(const QString &devicePath)
    {
        m_master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        char name[128];
        if (m_master < 0 || grantpt(m_master) != 0 || unlockpt(m_master) != 0
            || ptsname_r(m_master, name, sizeof(name)) != 0)
            return;
        const QString link = Platform::path(devicePath);
        QDir().mkpath(QFileInfo(link).absolutePath());
        m_linked = QFile::link(QString::fromLocal8Bit(name), link);
    }
    ~FarEnd()
    {
        if (m_master >= 0)
            ::close(m_master);
    }
    bool isValid() const { return m_master >= 0 && m_linked; }
    int fd() const { return m_master; }

    void send(const QByteArray &bytes)
    {
        QCOMPARE(FdIo::writeAll(m_master, bytes.constData(), bytes.size(), 0),
                 qint64(bytes.size()));
    }
    // Everything that arrives until size bytes are in or nothing more comes.
    QByteArray receive(int size)
    {
        QByteArray got;
        char buffer[4096];
        while (got.size() < size && FdIo::waitFor(m_master, POLLIN, 100000) > 0) {
            const ssize_t n = FdIo::readRetrying(m_master, buffer, sizeof(buffer));
            if (n <= 0)
                break;
            got.append(buffer, int(n));
        }
        return got;
    }

private:
    int m_master = -1;
    bool m_linked = false;
};

// Bytes a cooked terminal would change, swallow or act on.
const QByteArray kTouchy = QByteArray::fromHex("00 11 13 0D 0A 7F 03 04 0D 0A 41 1B 0A");

// A line on a fresh far end in a fresh root.
struct LineRig
{
    bool open(int baudRate) { return far.isValid() && line.open(baudRate); }

    TempRoot root;
    FarEnd far {kDevice};
    SerialLine line {kDevice};
};

QByteArray pattern(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i * 7 + i / 251);
    return bytes;
}

} // namespace

class tst_SerialLine : public QObject
{
    Q_OBJECT

private slots:
    void rawBytesPassUnchangedBothWays()
    {
        LineRig rig;
        QVERIFY(rig.open(19200));
        QVERIFY(rig.line.isOpen());

        QCOMPARE(rig.line.write(kTouchy.constData(), kTouchy.size(), 1000), qint64(kTouchy.size()));
        QCOMPARE(rig.far.receive(kTouchy.size()), kTouchy);

        rig.far.send(kTouchy);
        QByteArray got;
        char buffer[64];
        while (got.size() < kTouchy.size() && rig.line.waitForReadable(100000)) {
            const qint64 n = rig.line.read(buffer, sizeof(buffer));
            QVERIFY(n > 0);
            got.append(buffer, int(n));
        }
        QCOMPARE(got, kTouchy);
        QCOMPARE(FdIo::waitFor(rig.far.fd(), POLLIN, 1000), 0); // nothing echoed
    }

    void readsWhatIsThereWithoutWaiting()
    {
        LineRig rig;
        QVERIFY(rig.open(9600));
        SerialLine &line = rig.line;
        char buffer[16];
        QVERIFY(!line.waitForReadable(50));
        QCOMPARE(line.read(buffer, sizeof(buffer)), qint64(0));

        rig.far.send("status");
        QVERIFY(line.waitForReadable(100000));
        QCOMPARE(line.read(buffer, 4), qint64(4)); // no more than asked
        QCOMPARE(QByteArray(buffer, 4), QByteArray("stat"));
        QCOMPARE(line.read(buffer, sizeof(buffer)), qint64(2));
        QCOMPARE(QByteArray(buffer, 2), QByteArray("us"));
        QCOMPARE(line.read(buffer, sizeof(buffer)), qint64(0));

        rig.far.send("stale");
        QVERIFY(line.waitForReadable(100000));
        line.discardInput();
        QCOMPARE(line.read(buffer, sizeof(buffer)), qint64(0));
    }

    void writesAllWhileTheFarEndTakesThem()
    {
        LineRig rig;
        QVERIFY(rig.open(115200));
        // Far more than a pseudo-terminal holds: the line must wait for room.
        const QByteArray data = pattern(512 * 1024);
        QByteArray received;
        std::thread reader([&] { received = rig.far.receive(data.size()); });
        const qint64 written = rig.line.write(data.constData(), data.size(), 600000);
        reader.join();
        QCOMPARE(written, qint64(data.size()));
        QCOMPARE(received.size(), data.size());
        QVERIFY(received == data);
    }

    void fullLineStopsAtTheTimeOut()
    {
        LineRig rig; // its far end reads only at the end
        QVERIFY(rig.open(115200));
        const QByteArray data = pattern(4 * 1024 * 1024);
        const qint64 written = rig.line.write(data.constData(), data.size(), 100);
        QVERIFY2(written > 0 && written < data.size(), qPrintable(QString::number(written)));
        QCOMPARE(rig.far.receive(int(written)), data.left(int(written)));
    }

    void openFailsAsValue_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<int>("baudRate");
        QTest::newRow("missing device") << "/dev/ttymxc0" << 9600;
        QTest::newRow("not a terminal") << "/dev/ttymxc3" << 9600;
        QTest::newRow("unknown rate") << kDevice << 12345;
    }
    void openFailsAsValue()
    {
        QFETCH(QString, device);
        QFETCH(int, baudRate);
        LineRig rig; // its line stays closed
        QVERIFY(rig.far.isValid());
        QVERIFY(rig.root.writeFile("/dev/ttymxc3", "plain file"));
        SerialLine line(device);
        QVERIFY(!line.open(baudRate));
        QVERIFY(!line.isOpen());
        char buffer[4];
        QCOMPARE(line.read(buffer, sizeof(buffer)), qint64(-1));
        QCOMPARE(line.write("x", 1, 0), qint64(-1));
        QVERIFY(!line.waitForReadable(0));
    }

    void writeToALeftSocketFailsWithoutSignal()
    {
        // A peer that has gone must be an error value, not a SIGPIPE that ends the program.
        int pair[2];
        QCOMPARE(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair), 0);
        ::close(pair[1]);
        bool failed = false;
        QCOMPARE(FdIo::writeAll(pair[0], "lost", 4, 0, &failed), qint64(0));
        QVERIFY(failed);
        ::close(pair[0]);
    }
};

VK7_TEST(tst_SerialLine)
#include "tst_serialline.moc"
