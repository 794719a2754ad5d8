/*
 * Runs the SPI command layer and the device controllers built on it against an in-process bus. The
 * checks cover the exact words put on the bus, how validated register reads retry and what they
 * accept, and how failures surface. ScriptedBus registers itself as the global SpiBus for its
 * lifetime, records every word it transfers and answers reads from a queue. A test scripts the
 * replies, calls SPIdataThread or a controller given SPIdataThread::Instance(), then compares the
 * recorded bytes. Each test builds its bus on the stack, so the next test starts with no replies
 * and no recorded words.
 */
#include "CmdComm/spidatathread.h"
#include "device/collectctl.h"
#include "device/fpgaload.h"
#include "device/mcuctl.h"
#include "device/xenonflashctl.h"
#include "platform/spibus.h"
#include "temproot.h"
#include "testmain.h"

#include <QDataStream>

#include <deque>
#include <mutex>

namespace {
// A bus that records every word and answers reads from a script: each read
// takes the next scripted reply (the last one repeats); a reply of -1 is a
// failed transfer.
class ScriptedBus : public SpiBus
{
public:
    // The constructor registers the bus and the destructor clears the registration, so only one
    // ScriptedBus should be alive at a time; a second one would take over the instance and lose it
    // again when the first is destroyed.
    ScriptedBus() { SpiBus::setInstance(this); }
    ~ScriptedBus() override { SpiBus::setInstance(nullptr); }

    // Replaces any replies left over from an earlier script rather than appending to them.
    void script(std::deque<qint64> replies)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_replies = std::move(replies);
    }
    QByteArray words()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_words;
    }
    void clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_words.clear();
    }

    // Only words whose top byte equals SPIdataThread::kRead take a scripted reply; writes, and
    // reads with an empty script, are answered with 0. A negative reply returns false before
    // *received is written, so the caller's buffer keeps its old value.
    bool transfer(quint32 word, quint32 *received) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Each shift keeps one byte once cast to char, so the most significant byte is stored
        // first, the same order ulong2array produces.
        const char bytes[4] = {char(word >> 24), char(word >> 16), char(word >> 8), char(word)};
        m_words.append(bytes, 4);
        qint64 reply = 0;
        if (word >> 24 == SPIdataThread::kRead && !m_replies.empty()) {
            reply = m_replies.front();
            if (m_replies.size() > 1)
                m_replies.pop_front();
        }
        if (reply < 0)
            return false;
        *received = quint32(reply);
        return true;
    }

private:
    std::mutex m_mutex;
    std::deque<qint64> m_replies;
    QByteArray m_words;
};

// Each transfer records exactly four bytes, so the byte count divided by four is the number of
// transfers.
int transfers(const QByteArray &words)
{
    return words.size() / 4;
}

// Warnings about the SPI bus while it lives.
class SpiWarnings
{
public:
    // The handler and the collected lines are static, so warnings are caught from any thread. The
    // previous handler comes back when the collector is destroyed, which makes one live collector
    // at a time the workable case.
    SpiWarnings() { s_previous = qInstallMessageHandler(&SpiWarnings::handle); }
    ~SpiWarnings() { qInstallMessageHandler(s_previous); }
    QStringList lines() const
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        return s_lines;
    }

private:
    // Collects only warnings that mention spi in any letter case. Every message is still passed on
    // to the handler installed before, so normal test logging keeps working.
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        if (type == QtWarningMsg && text.contains(QLatin1String("spi"), Qt::CaseInsensitive)) {
            std::lock_guard<std::mutex> lock(s_mutex);
            s_lines << text;
        }
        s_previous(type, context, text);
    }
    static inline QtMessageHandler s_previous = nullptr;
    static inline std::mutex s_mutex;
    static inline QStringList s_lines;
};
} // namespace

class tst_FpgaLink : public QObject
{
    Q_OBJECT

private slots:
    // No SPI device: the start says so, and a bus that keeps failing is
    // reported once, not at every transfer.
    void missingBusFailsTheStartAndIsReportedOnce()
    {
        TempRoot root; // no simulator, so no SPI device under this root
        QVERIFY(root.isValid());
        SpiWarnings warnings;
        SPIdataThread *spi = SPIdataThread::Instance();
        // With no SPI device under the temporary root, startspi fails, and every read and write
        // below runs against that missing bus.
        QVERIFY(!spi->startspi());
        quint16 value = 0;
        // Five rounds of a failed read and a failed write (writeRegister gives 0 on failure) must
        // still leave a single spi warning.
        for (int i = 0; i < 5; ++i) {
            QVERIFY(!spi->readRegister(Fpga::kVersionReg, &value));
            QCOMPARE(spi->writeRegister(0x11, 3), 0);
        }
        QCOMPARE(warnings.lines().size(), 1);
    }

    void wordsGoMostSignificantFirst()
    {
        unsigned char out[4];
        // ulong2array returns 1 here and lays the word out most significant byte first, the same
        // layout ScriptedBus records.
        QCOMPARE(SPIdataThread::ulong2array(SPIdataThread::readWord(0x44), out), 1);
        QCOMPARE(QByteArray(reinterpret_cast<char *>(out), 4), QByteArray::fromHex("80440000"));
        SPIdataThread::ulong2array(SPIdataThread::writeWord(0x11, 3), out);
        QCOMPARE(QByteArray(reinterpret_cast<char *>(out), 4), QByteArray::fromHex("00110003"));

        // The controller writes through SPIdataThread::Instance(), and the words land in this bus
        // because it is the registered SpiBus.
        ScriptedBus bus;
        XenonFlashCtl flash(SPIdataThread::Instance());
        // A last argument of 1 yields two words and 4 yields five: one word per step, each
        // differing only in its second byte, then one closing word.
        flash.XENONFlash_Core(5, 10, 11, 1);
        QCOMPARE(bus.words(),
                 QByteArray::fromHex("010005ba"
                                     "00120001"));
        bus.clear();
        flash.XENONFlash_Core(5, 3, 3, 4);
        QCOMPARE(bus.words(),
                 QByteArray::fromHex("01000533"
                                     "01010533"
                                     "01020533"
                                     "01030533"
                                     "00120004"));
        // The bus is cleared before Reset, so the expected bytes cover the words from both Reset
        // and XENONFlash_Zero.
        bus.clear();
        flash.Reset();
        flash.XENONFlash_Zero(0x1234);
        QCOMPARE(bus.words(),
                 QByteArray::fromHex("00130001"
                                     "00130000"
                                     "00331234"));
    }

    // Each row gives the register, the threshold passed to readMySPI, the scripted replies, the
    // expected number of transfers and the outcome. A read is tried at most three times. If no
    // reply passes the register's check by then, the last one is still returned with ok true, as
    // when the version register answers 0xFFFF three times.
    void validatedRead_data()
    {
        QTest::addColumn<int>("reg");
        QTest::addColumn<int>("threshold");
        QTest::addColumn<QList<qint64>>("replies");
        QTest::addColumn<int>("expectedTransfers");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("value");

        QTest::newRow("version after two FF FF")
                << 0x0E << 0 << QList<qint64> {0xFFFF, 0xFFFF, 0x0301} << 3 << true << 0x0301;
        QTest::newRow("version FF FF stands")
                << 0x0E << 0 << QList<qint64> {0xFFFF} << 3 << true << 0xFFFF;
        QTest::newRow("sample 00 00 refused")
                << 0x26 << 0 << QList<qint64> {0x0000, 0x1234} << 2 << true << 0x1234;
        // 0x0064 is 100, which is not above the threshold of 100, so it is read again; 0x0065
        // (101) is accepted on the second transfer.
        QTest::newRow("count above threshold")
                << 0x25 << 100 << QList<qint64> {0x0064, 0x0065} << 2 << true << 0x65;
        // The low byte of 0x0500 is 0, and no low byte can exceed 1000. All three tries therefore
        // fail the check, and 0x0500 is returned anyway.
        QTest::newRow("count compares low byte only")
                << 0x25 << 1000 << QList<qint64> {0x0500} << 3 << true << 0x0500;
        QTest::newRow("panel bit") << 0x44 << 0 << QList<qint64> {0x0002, 0x0003} << 2 << true << 3;
        QTest::newRow("test register always three")
                << 0x0D << 0 << QList<qint64> {0xFE0C} << 3 << true << 0xFE0C;
        // Failed transfers count toward the three tries. readMySPI returns false only when every
        // try fails, so a failure is never reported as a value of 0.
        QTest::newRow("failed transfers then an answer")
                << 0x0E << 0 << QList<qint64> {-1, -1, 0x0301} << 3 << true << 0x0301;
        QTest::newRow("a failure is not 00 00")
                << 0x0E << 0 << QList<qint64> {-1} << 3 << false << -1;
    }

    void validatedRead()
    {
        QFETCH(int, reg);
        QFETCH(int, threshold);
        QFETCH(QList<qint64>, replies);
        QFETCH(int, expectedTransfers);
        QFETCH(bool, ok);
        QFETCH(int, value);

        ScriptedBus bus;
        bus.script(std::deque<qint64>(replies.cbegin(), replies.cend()));
        unsigned char word[4];
        SPIdataThread::ulong2array(SPIdataThread::readWord(uchar(reg)), word);
        // Starting from {9, 9} shows that readMySPI overwrites the reply on success and empties it
        // on failure.
        QVector<unsigned char> reply {9, 9};
        QCOMPARE(SPIdataThread::Instance()->readMySPI(word, reply, threshold), ok);
        QCOMPARE(transfers(bus.words()), expectedTransfers);
        if (ok)
            QCOMPARE(reply, QVector<unsigned char>({uchar(value >> 8), uchar(value)}));
        else
            QVERIFY(reply.isEmpty());
    }

    void fpgaTestWantsTheComplement_data()
    {
        QTest::addColumn<qint64>("reply");
        QTest::addColumn<bool>("alive");
        QTest::newRow("complement") << qint64(0xFE0C) << true;
        QTest::newRow("echo") << qint64(0x01F3) << false;
        QTest::newRow("no FPGA") << qint64(-1) << false;
    }

    // FPGA_test first writes 0x01F3 to register 0x0D. It counts the FPGA alive only when the read
    // returns the 16-bit complement: 0x01F3 XOR 0xFFFF is 0xFE0C. An echo fails, and so does a
    // failed read.
    void fpgaTestWantsTheComplement()
    {
        QFETCH(qint64, reply);
        QFETCH(bool, alive);
        ScriptedBus bus;
        bus.script({reply});
        QCOMPARE(FPGA_test(), alive);
        QCOMPARE(bus.words().left(4), QByteArray::fromHex("000d01f3"));
    }

    // The reads see 0x0100, then 0x0900, then 0x0500 repeated. The result is 0x0900, the largest
    // reply rather than the first. ReadADMax_FPGA then reports it in slot 0 even though 2 was
    // passed, and slots 1 and 2 stay at 0.
    void sampleAddressesAndMaximum()
    {
        ScriptedBus bus;
        bus.script({0x0100, 0x0900, 0x0500});
        CollectCtl collector(SPIdataThread::Instance());
        QCOMPARE(collector.ReadADMax_FPGA(0), quint16(0)); // nothing read yet
        bool ok = false;
        QCOMPARE(collector.ReadAD1Max_FPGA(2, &ok), quint16(0x0900));
        QVERIFY(ok);
        // A write comes before the first read of register 0x26.
        QCOMPARE(bus.words().left(8),
                 QByteArray::fromHex("002b00c9"
                                     "80260000"));
        QCOMPARE(collector.ReadADMax_FPGA(0), quint16(0x0900));
        QCOMPARE(collector.ReadADMax_FPGA(1), quint16(0));
        QCOMPARE(collector.ReadADMax_FPGA(2), quint16(0));

        bus.script({-1}); // the FPGA stops answering: a fault, not a sample of 0
        QCOMPARE(collector.ReadAD2Max_FPGA(0, &ok), quint16(0));
        QVERIFY(!ok);
    }

    void countErrorAfterOneSecond()
    {
        ScriptedBus bus;
        // 999 repeats for every read, so no poll ever succeeds. Read_count ends with a count error
        // warning after 300 transfers, which is 100 polls of three tries each.
        bus.script({999});
        CollectCtl collector(SPIdataThread::Instance());
        QTest::ignoreMessage(QtWarningMsg, "count error");
        QVERIFY(!collector.Read_count(10, 0x24));
        QCOMPARE(transfers(bus.words()), 300); // 100 polls, three tries each

        // The record for register 0x24 is the register byte followed by a zero byte.
        QCOMPARE(CollectCtl::countErrorRecord(0x24).toHex(), QByteArray("2400"));
    }

    // Within a row both raw values use one divisor: dividing by 12.5 turns 3000 (0x0BB8) into 240
    // and 100 into 8, and dividing by 50 gives 60 and 2. The lower version of each type divides by
    // 50 and the higher by 12.5; type 1 switches between 226 and 227, type 2 between 301 and 302.
    void correctionScaling_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("version");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::newRow("type 1, 0227") << 1 << 227 << 240 << 8;
        QTest::newRow("type 1, 0226") << 1 << 226 << 60 << 2;
        QTest::newRow("type 2, 0301") << 2 << 301 << 60 << 2;
        QTest::newRow("type 2, 0302") << 2 << 302 << 240 << 8;
    }

    void correctionScaling()
    {
        QFETCH(int, type);
        QFETCH(int, version);
        QFETCH(int, first);
        QFETCH(int, second);
        QCOMPARE(McuCtl::correctionValue(0x0BB8, type, version), first);
        QCOMPARE(McuCtl::correctionValue(0x0064, type, version), second);
    }
};

VK7_TEST(tst_FpgaLink)
#include "tst_fpgalink.moc"
