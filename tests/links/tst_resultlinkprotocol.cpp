/*
 * Tests the result-link protocol through a recording subclass: each test feeds byte chunks to
 * receive() and then checks what writeToPeer got, the orders in GlobalVariable::patientvec, the
 * PanelChkResult rows and the bytes still pending. Helpers build MLLP-framed HL7 DSR orders and
 * the peer's text messages. brief() reduces each written item to a short tag, so whole reply
 * sequences compare as string lists. Most tests start from a fresh TempRoot, and
 * storeChecksAndQc() fills its database with two valid checks, a failed one and QC runs on two
 * days. The order list and the protocol's current record are process-wide, so cleanup() clears
 * them after every test.
 */
#include "dbfixture.h"

#include "data/globalvariable.h"
#include "data/sqliteinterface.h"
#include "links/resultlinkprotocol.h"
#include "platform/clock.h"
#include "settings/devicesettingini.h"
#include "temproot.h"
#include "testmain.h"

#include <mutex>
#include <thread>

namespace {

// A transport that keeps what the protocol writes.
class Recorder : public ResultLinkProtocol
{
public:
    Recorder()
        : ResultLinkProtocol(Options())
    { }
    // Every item writeToPeer received, in order; brief() turns each into the tags the tests
    // compare.
    QList<QByteArray> written;
    QList<qint64> writtenAt; // instrument ms
    // Guards written and writtenAt, since oneBulkSendAtATime has the protocol write from a second
    // thread while the test thread writes too.
    std::mutex mutex;
    // Counts orderAdded() calls; the data table compares it with the orders kept, so a repeated
    // order can be told from a new one.
    int ordersAdded = 0;

protected:
    // Always reports success, so every write counts as delivered; the time stamp lets
    // bulkSendPausesAfterEachMessage measure the gaps.
    bool writeToPeer(const QByteArray &bytes) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        written << bytes;
        writtenAt << Clock::monotonicMs();
        return true;
    }
    void orderAdded() override { ++ordersAdded; }
};

// A written item in short: "AA"/"AE" for an acknowledgement, "ORU:<PID-3>" for a
// result, "QC:<items>" for a QC run, the text of a plain reply.
QString brief(const QByteArray &bytes)
{
    // An item not opening with the MLLP start byte 0x0B is a plain text reply, such as
    // MSG_CONNECTM00001END, and is returned as it stands.
    if (!bytes.startsWith('\x0b'))
        return QString::fromLatin1(bytes);
    // A start byte without the closing 0x1C 0x0D pair is tagged unframed, so a comparison fails
    // instead of misreading the content.
    if (!bytes.endsWith("\x1c\x0d"))
        return QStringLiteral("unframed");
    // Drops the one start byte and the two closing bytes, leaving the HL7 segments separated by
    // CR.
    const QByteArray m = bytes.mid(1, bytes.size() - 3);
    if (m.contains("MSA|AA"))
        return QStringLiteral("AA");
    if (m.contains("MSA|AE"))
        return QStringLiteral("AE");
    const QList<QByteArray> segments = m.split('\r');
    // A QC run is recognised when MSH field 15, counting MSH itself as 0, is "2"; the tag then
    // counts OBX segments after the first segment, so a run of two rows gives QC:2.
    if (segments.value(0).split('|').value(15) == "2")
        return QStringLiteral("QC:%1").arg(m.count("\rOBX|"));
    // Otherwise the third field of the first PID segment names the result: PID|1||PA gives ORU:PA.
    for (const QByteArray &s : segments) {
        if (s.startsWith("PID|"))
            return QStringLiteral("ORU:") + QString::fromUtf8(s.split('|').value(3));
    }
    return QStringLiteral("?");
}

// Wraps a message in MLLP framing: 0x0B before it, then 0x1C and CR after it.
QByteArray framed(const QByteArray &m)
{
    return '\x0b' + m + "\x1c\x0d";
}

QByteArray dsr(const QByteArray &name, bool withDsp1 = true, bool withDsp28 = true,
               const QByteArray &birth = "19800101", const QByteArray &sex = "F")
{
    // A DSR^Q03 reply from the LIS carrying one order; orderFieldsFromTheirLines shows which DSP
    // line fills which PatientGet field.
    QByteArray m = "MSH|^~\\&|LIS||||20260315||DSR^Q03|CTL1|P|2.3.1\rMSA|AA|1\r";
    if (withDsp1)
        m += "DSP|1||ID-" + name + "|||\r";
    // DSP|3 holds the name, DSP|4 the birth date and DSP|5 the sex; rows of the data table vary
    // these to find what the protocol refuses.
    m += "DSP|3||" + name + "|||\rDSP|4||" + birth + "|||\rDSP|5||" + sex
            + "|||\r"
              "DSP|15||inpatient|||\rDSP|26||serum|||\r";
    // DSP|28 comes last and has no trailing separators; the CR that closes it is added in the
    // return below.
    if (withDsp28)
        m += "DSP|28||ICU";
    return framed(m + "\r");
}

// The same frame with its segments ending in `end` (many a LIS writes CR LF).
QByteArray segmentsEnding(const QByteArray &frame, const QByteArray &end)
{
    // Strips the frame bytes, swaps every CR for end and frames again; QByteArray::replace edits m
    // in place.
    QByteArray m = frame.mid(1, frame.size() - 3);
    return framed(m.replace('\r', end));
}

const QDateTime kCheckA(QDate(2026, 3, 14), QTime(9, 0));
const QDateTime kCheckB(QDate(2026, 3, 15), QTime(10, 0));
const QDateTime kFailed(QDate(2026, 3, 15), QTime(11, 0));

// The peer's time of a stored check: local time less 8 hours.
qint64 peerTime(const QDateTime &local)
{
    return local.toSecsSinceEpoch() - 28800;
}

QByteArray update(const QByteArray &machine, const QDateTime &at, const QByteArray &name,
                  const QByteArray &sex, const QByteArray &age)
{
    // The peer's patient update as it follows MSG_M_UPDATE: a JSON object between HEAD and END,
    // with the check time in the peer's seconds; name, sex and age are pasted raw, so callers
    // write JSON escapes themselves.
    return "HEAD{\"name\":\"" + name + "\",\"sex\":\"" + sex + "\",\"age\":\"" + age
            + "\",\"machineid\":\"" + machine
            + "\",\"chkdatetime\":" + QByteArray::number(peerTime(at)) + "}END";
}

// An update of check A with one more field, or with its time moved by `shift`.
QByteArray updateA(const QByteArray &name, const QByteArray &sex, const QByteArray &age,
                   const QByteArray &extra = QByteArray(), qint64 shift = 0)
{
    // Unlike update(), the result already starts with MSG_M_UPDATE and names machine M00001; extra
    // goes right after machineid and must begin with a comma.
    return "MSG_M_UPDATEHEAD{\"name\":\"" + name + "\",\"sex\":\"" + sex + "\",\"age\":\"" + age
            + "\",\"machineid\":\"M00001\"" + extra
            + ",\"chkdatetime\":" + QByteArray::number(peerTime(kCheckA) + shift) + "}END";
}

QString row(const QDateTime &at)
{
    // Looks up a check by chkdatetime in yyyy-MM-ddTHH:mm:ss form and joins its name, sex and age
    // as name/sex/age.
    const QList<QVariantList> rows
            = DbFixture::rows(QStringLiteral("select name, sex, age from PanelChkResult where "
                                             "chkdatetime = ?"),
                              {at.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"))});
    // none means no row had that time; only the first row found is reported.
    if (rows.isEmpty())
        return QStringLiteral("none");
    QStringList parts;
    for (const QVariant &v : rows.first())
        parts << v.toString();
    return parts.join(QLatin1Char('/'));
}

} // namespace

class tst_ResultLinkProtocol : public QObject
{
    Q_OBJECT

private slots:
    // patientvec and the current record are process-wide, so an order or check left by one test
    // would change the next test's replies.
    void cleanup()
    {
        GlobalVariable::patientvec.clear();
        ResultLinkProtocol::clearCurrentRecord();
    }

    void buffersToRepliesAndRows_data()
    {
        // reads are passed to receive() one by one; replies are brief() tags of everything
        // written, in order.
        QTest::addColumn<QByteArrayList>("reads");
        QTest::addColumn<QString>("deviceId");
        QTest::addColumn<QStringList>("replies");
        // orders is the size of patientvec afterwards, added the number of orderAdded() calls.
        QTest::addColumn<int>("orders");
        QTest::addColumn<int>("added");
        QTest::addColumn<QStringList>("rows"); // checks A and B afterwards
        // left is how many received bytes stay pending once all reads are handled.
        QTest::addColumn<int>("left");

        const QString id = QStringLiteral("K7SIM00001");
        const QStringList stored {"Zhang San/M/40", "Zhang San/M/40"};
        QTest::newRow("order, new")
                << QByteArrayList {dsr("Li")} << id << QStringList {"AA"} << 1 << 1 << stored << 0;
        // Each copy of the same order is acknowledged, but it is kept and announced only once.
        QTest::newRow("order, again") << QByteArrayList {dsr("Li"), dsr("Li")} << id
                                      << QStringList {"AA", "AA"} << 1 << 1 << stored << 0;
        QTest::newRow("order without DSP|28") << QByteArrayList {dsr("Li", true, false)} << id
                                              << QStringList {"AE"} << 0 << 0 << stored << 0;
        // Without DSP|1 the order is refused, even though the DSP|15 segment starts with the same
        // five characters DSP|1.
        QTest::newRow("DSP|15 is no DSP|1") << QByteArrayList {dsr("Li", false)} << id
                                            << QStringList {"AE"} << 0 << 0 << stored << 0;
        QTest::newRow("two frames in one read")
                << QByteArrayList {dsr("Li") + dsr("Wang")} << id << QStringList {"AA", "AA"} << 2
                << 2 << stored << 0;
        // The trailing start of a frame, 0x0B plus MSH|^~, is 7 bytes kept pending for the next
        // read.
        QTest::newRow("a frame and the start of the next")
                << QByteArrayList {dsr("Li") + "\x0bMSH|^~"} << id << QStringList {"AA"} << 1 << 1
                << stored << 7;
        // A command word inside an unfinished frame is left alone: all 16 bytes (0x0B, MSH| and
        // the 11 of MSG_CONNECT) stay pending and nothing is answered.
        QTest::newRow("a word inside a frame still arriving")
                << QByteArrayList {"\x0bMSH|MSG_CONNECT"} << id << QStringList() << 0 << 0 << stored
                << 16;

        // from and to are two minutes apart across midnight, yet both checks (09:00 on the 14th,
        // 10:00 on the 15th) and both QC days come back, so the range covers whole days, with
        // results newest first and QC after them.
        const QByteArray from
                = QByteArray::number(peerTime(QDateTime(QDate(2026, 3, 14), QTime(23, 59))));
        const QByteArray to
                = QByteArray::number(peerTime(QDateTime(QDate(2026, 3, 15), QTime(0, 1))));
        const QByteArray range = "MSG_M_TIMESTAMP_" + from + "_" + to;
        const QStringList everything {"ORU:PB", "ORU:PA", "QC:2", "QC:1"};
        // The split at 30 falls three digits into the end time (16 for the prefix, 10 for the
        // start, 1 for the underscore), so the protocol must wait for the rest.
        QTest::newRow("time range split over two reads")
                << QByteArrayList {range.left(30), range.mid(30)} << id << everything << 0 << 0
                << stored << 0;
        // A range of one instant on the 15th gives only that day's check and its one-row QC run.
        QTest::newRow("time range of one day")
                << QByteArrayList {"MSG_M_TIMESTAMP_" + to + "_" + to} << id
                << QStringList {"ORU:PB", "QC:1"} << 0 << 0 << stored << 0;
        // The failed check PF is left out of every listing.
        QTest::newRow("everything, each once")
                << QByteArrayList {"MSG_ERGODIC"} << id << everything << 0 << 0 << stored << 0;

        // The expected replies show K7SIM00001 answered as M00001, while an empty or unset device
        // id is echoed as it stands.
        QTest::newRow("connect") << QByteArrayList {"MSG_CONNECT"} << id
                                 << QStringList {"MSG_CONNECTM00001END"} << 0 << 0 << stored << 0;
        QTest::newRow("connect, no device id")
                << QByteArrayList {"MSG_CONNECT"} << QString() << QStringList {"MSG_CONNECTEND"}
                << 0 << 0 << stored << 0;
        QTest::newRow("connect, device unset")
                << QByteArrayList {"MSG_CONNECT"} << QStringLiteral("unset")
                << QStringList {"MSG_CONNECTunsetEND"} << 0 << 0 << stored << 0;
        // Two commands in one read get one answer per receive(); the empty second read brings the
        // second answer and leaves nothing pending.
        QTest::newRow("two connects, one per pass")
                << QByteArrayList {"MSG_CONNECTMSG_CONNECT", ""} << id
                << QStringList {"MSG_CONNECTM00001END", "MSG_CONNECTM00001END"} << 0 << 0 << stored
                << 0;

        // The update acknowledgement echoes the machine id and the check's peer time.
        const QString replyA = QStringLiteral("MSG_M_UPDATE_M00001_%1_END").arg(peerTime(kCheckA));
        const QString replyB = QStringLiteral("MSG_M_UPDATE_M00001_%1_END").arg(peerTime(kCheckB));
        // Both updates in one read are stored and acknowledged in order; the expected rows show 女
        // stored as female, Male as male and an empty age as -1.
        QTest::newRow("two patient updates")
                << QByteArrayList {"MSG_M_UPDATE" + update("M00001", kCheckA, "Li Si", "女", "")
                                   + update("M00001", kCheckB, "Wang", "Male", "33")}
                << id << QStringList {replyA, replyB} << 0 << 0
                << QStringList {"Li Si/female/-1", "Wang/male/33"} << 0;
        // The first read ends after Li inside the name, and mid(15) skips exactly HEAD{"name":"Li,
        // so the two reads join into one update of check A.
        QTest::newRow("patient update split over two reads")
                << QByteArrayList {"MSG_M_UPDATEHEAD{\"name\":\"Li",
                                   update("M00001", kCheckA, "Li Si", "F", "5").mid(15)}
                << id << QStringList {replyA} << 0 << 0 << QStringList {"Li Si/F/5", stored.at(1)}
                << 0;
        // An update naming another machine id is ignored without a reply.
        QTest::newRow("patient update for another instrument")
                << QByteArrayList {"MSG_M_UPDATE" + update("OTHER1", kCheckA, "Li Si", "F", "5")}
                << id << QStringList() << 0 << 0 << stored << 0;
        // An empty machine id is ignored even when the configured device id is empty too.
        QTest::newRow("patient update without a machine id, device id empty")
                << QByteArrayList {"MSG_M_UPDATE" + update("", kCheckA, "Li Si", "F", "5")}
                << QString() << QStringList() << 0 << 0 << stored << 0;
        // Refused whole, each beside an accepted neighbour: nothing stored, no reply.
        const QStringList none;
        // Expected rows when only check A changed: A's new values, B as stored.
        const auto keptA = [&](const QString &a) { return QStringList {a, stored.at(1)}; };
        // The rows from here test the update's bounds: age 150 taken but -5 and 99999 refused, a
        // 20-character name taken and 21 refused, a 41-character office refused, fields of the
        // wrong JSON type, line-breaking characters and times past 32 bits.
        QTest::newRow("update age 150 taken")
                << QByteArrayList {updateA("Li", "F", "150")} << id << QStringList {replyA} << 0
                << 0 << keptA("Li/F/150") << 0;
        QTest::newRow("update age -5 refused")
                << QByteArrayList {updateA("Li", "F", "-5")} << id << none << 0 << 0 << stored << 0;
        QTest::newRow("update age 99999 refused") << QByteArrayList {updateA("Li", "F", "99999")}
                                                  << id << none << 0 << 0 << stored << 0;
        QTest::newRow("update sex O taken")
                << QByteArrayList {updateA("Li", "O", "7")} << id << QStringList {replyA} << 0 << 0
                << keptA("Li/O/7") << 0;
        QTest::newRow("update sex robot refused") << QByteArrayList {updateA("Li", "robot", "7")}
                                                  << id << none << 0 << 0 << stored << 0;
        // The name holds JSON escapes, so parsing yields real CR and LF characters.
        QTest::newRow("update name with CR LF refused")
                << QByteArrayList {updateA("Li\\r\\nSi", "F", "7")} << id << none << 0 << 0
                << stored << 0;
        QTest::newRow("update name with NEL refused")
                << QByteArrayList {updateA("Li\\u0085Si", "F", "7")} << id << none << 0 << 0
                << stored << 0;
        QTest::newRow("update name as an object refused")
                << QByteArrayList {"MSG_M_UPDATEHEAD{\"name\":{\"first\":\"Li\"},\"sex\":\"F\","
                                   "\"age\":\"7\",\"machineid\":\"M00001\",\"chkdatetime\":"
                                   + QByteArray::number(peerTime(kCheckA)) + "}END"}
                << id << none << 0 << 0 << stored << 0;
        QTest::newRow("update age as a list refused")
                << QByteArrayList {"MSG_M_UPDATEHEAD{\"name\":\"Li\",\"sex\":\"F\",\"age\":[7],"
                                   "\"machineid\":\"M00001\",\"chkdatetime\":"
                                   + QByteArray::number(peerTime(kCheckA)) + "}END"}
                << id << none << 0 << 0 << stored << 0;
        QTest::newRow("update name as a boolean refused")
                << QByteArrayList {"MSG_M_UPDATEHEAD{\"name\":true,\"sex\":\"F\",\"age\":\"7\","
                                   "\"machineid\":\"M00001\",\"chkdatetime\":"
                                   + QByteArray::number(peerTime(kCheckA)) + "}END"}
                << id << none << 0 << 0 << stored << 0;
        QTest::newRow("update office as a boolean refused")
                << QByteArrayList {updateA("Li", "F", "7", ",\"office\":false")} << id << none << 0
                << 0 << stored << 0;
        QTest::newRow("update name with a line separator refused")
                << QByteArrayList {updateA("Li\\u2028Si", "F", "7")} << id << none << 0 << 0
                << stored << 0;
        // Unlike the escaped line separator above, this character arrives as raw UTF-8 bytes.
        QTest::newRow("update name with a paragraph separator refused")
                << QByteArrayList {updateA("Li\xe2\x80\xa9Si", "F", "7")} << id << none << 0 << 0
                << stored << 0;
        QTest::newRow("update name of 20 taken")
                << QByteArrayList {updateA(QByteArray(20, 'n'), "F", "7")} << id
                << QStringList {replyA} << 0 << 0 << keptA(QString(20, 'n') + "/F/7") << 0;
        QTest::newRow("update name of 21 refused")
                << QByteArrayList {updateA(QByteArray(21, 'n'), "F", "7")} << id << none << 0 << 0
                << stored << 0;
        QTest::newRow("update office of 41 refused") << QByteArrayList {updateA(
                "Li", "F", "7", ",\"office\":\"" + QByteArray(41, 'o') + "\"")}
                                                     << id << none << 0 << 0 << stored << 0;
        // Check A's peer time plus 2^32 no longer fits in 32 bits.
        QTest::newRow("update time beyond 32 bits refused")
                << QByteArrayList {updateA("Li", "F", "7", QByteArray(), qint64(1) << 32)} << id
                << none << 0 << 0 << stored << 0;
        // A number past the 64-bit range is expected to be refused, not wrapped or clamped into
        // some other time.
        QTest::newRow("update time beyond 64 bits refused")
                << QByteArrayList {"MSG_M_UPDATEHEAD{\"name\":\"Li\",\"sex\":\"F\",\"age\":\"7\","
                                   "\"machineid\":\"M00001\",\"chkdatetime\":18000000000000000000}"
                                   "END"}
                << id << none << 0 << 0 << stored << 0;
        QTest::newRow("order sex O taken")
                << QByteArrayList {dsr("Li", true, true, "19800101", "O")} << id
                << QStringList {"AA"} << 1 << 1 << stored << 0;
        // Segments ending in CR LF or in LF alone are taken like CR.
        QTest::newRow("order with CR LF taken")
                << QByteArrayList {segmentsEnding(dsr("Li"), "\r\n")} << id << QStringList {"AA"}
                << 1 << 1 << stored << 0;
        QTest::newRow("order with LF taken") << QByteArrayList {segmentsEnding(dsr("Li"), "\n")}
                                             << id << QStringList {"AA"} << 1 << 1 << stored << 0;
        QTest::newRow("order name with NEL refused") << QByteArrayList {dsr("Li\xc2\x85Si")} << id
                                                     << QStringList {"AE"} << 0 << 0 << stored << 0;
        QTest::newRow("order sex X refused")
                << QByteArrayList {dsr("Li", true, true, "19800101", "X")} << id
                << QStringList {"AE"} << 0 << 0 << stored << 0;
        // A birth date followed by a time is taken, while month 13 or text that is no date is
        // refused.
        QTest::newRow("order birth date with a time taken")
                << QByteArrayList {dsr("Li", true, true, "19800101120000")} << id
                << QStringList {"AA"} << 1 << 1 << stored << 0;
        QTest::newRow("order birth date 19801301 refused")
                << QByteArrayList {dsr("Li", true, true, "19801301")} << id << QStringList {"AE"}
                << 0 << 0 << stored << 0;
        QTest::newRow("order birth date no date refused")
                << QByteArrayList {dsr("Li", true, true, "soon")} << id << QStringList {"AE"} << 0
                << 0 << stored << 0;
        QTest::newRow("order name with a control character refused")
                << QByteArrayList {dsr("Li\x01Si")} << id << QStringList {"AE"} << 0 << 0 << stored
                << 0;
        // 2001 bytes with no frame or command are dropped whole, while the 2000 of the next row
        // stay pending, so 2000 bytes is the most the buffer keeps.
        QTest::newRow("noise over the limit") << QByteArrayList {QByteArray(2001, 'x')} << id
                                              << QStringList() << 0 << 0 << stored << 0;
        QTest::newRow("noise at the limit") << QByteArrayList {QByteArray(2000, 'x')} << id
                                            << QStringList() << 0 << 0 << stored << 2000;
    }
    void buffersToRepliesAndRows()
    {
        QFETCH(QByteArrayList, reads);
        QFETCH(QString, deviceId);
        QFETCH(QStringList, replies);
        QFETCH(int, orders);
        QFETCH(int, added);
        QFETCH(QStringList, rows);
        QFETCH(int, left);

        // Each row gets a fresh root whose Setting.ini holds only the device id, and the settings
        // singleton reloads it so the protocol sees this row's id.
        TempRoot root;
        QVERIFY(root.writeFile(QStringLiteral("Setting.ini"),
                               "[device]\ndeviceID=" + deviceId.toUtf8() + "\n"));
        DeviceSettingIni::Instance()->reloadIni();
        storeChecksAndQc();

        Recorder link;
        // Each read is one receive() call, so a message split across reads reaches the protocol as
        // it would from a socket.
        for (const QByteArray &read : reads)
            link.receive(read);
        QStringList got;
        for (const QByteArray &w : link.written)
            got << brief(w);
        QCOMPARE(got, replies);
        QCOMPARE(GlobalVariable::patientvec.size(), orders);
        QCOMPARE(link.ordersAdded, added);
        QCOMPARE(QStringList({row(kCheckA), row(kCheckB)}), rows);
        // pendingBytes() is what receive() kept for the next read.
        QCOMPARE(link.pendingBytes().size(), left);
    }

    // A bulk send leaves the peer 300 ms after each message.
    void bulkSendPausesAfterEachMessage()
    {
        TempRoot root;
        storeChecksAndQc();
        Recorder link;
        // Sendwhole() sends the two valid checks and the two QC runs, four messages.
        QVERIFY(link.Sendwhole());
        QCOMPARE(link.written.size(), 4);
        // Gaps are measured between write times; 290 ms leaves 10 ms below the stated 300.
        for (int i = 1; i < link.writtenAt.size(); ++i)
            QVERIFY2(link.writtenAt.at(i) - link.writtenAt.at(i - 1) >= 290,
                     qPrintable(QString::number(link.writtenAt.at(i) - link.writtenAt.at(i - 1))));
    }

    // A bulk send from the screen and one the peer asked for follow each other whole.
    void oneBulkSendAtATime()
    {
        TempRoot root;
        storeChecksAndQc();
        Recorder link;
        // Sendwhole() runs in a second thread while this thread answers MSG_ERGODIC; Recorder's
        // mutex keeps their writes from corrupting its lists.
        std::thread screen([&link] { link.Sendwhole(); });
        link.receive("MSG_ERGODIC");
        screen.join();
        QStringList got;
        for (const QByteArray &w : link.written)
            got << brief(w);
        const QStringList once {"ORU:PB", "ORU:PA", "QC:2", "QC:1"};
        // Two full sequences back to back show that neither send interleaved its messages with the
        // other's.
        QCOMPARE(got, once + once);
    }

    // Records read back for a resend keep their sample-quality grades.
    void resentRecordsCarryTheirGrade()
    {
        TempRoot root;
        AnalyzeResult r = DbFixture::check(5, QStringLiteral("1234"), 1, kCheckA);
        r.panelErrcode = 3;
        // The record carries an error code and two grade bits, which the resent message must
        // render as the text checked below.
        r.panelGrade = 0x04 | 0x10;
        QVERIFY(SqliteInterface::Instance()->insertChkResultData(&r, 1));
        // The grade text follows the global language, so it is set to English for the send and
        // restored before any check can return early.
        const int language = GlobalVariable::slanguage;
        GlobalVariable::slanguage = GlobalVariable::English;
        Recorder link;
        link.receive("MSG_ERGODIC");
        GlobalVariable::slanguage = language;
        QCOMPARE(link.written.size(), 1);
        QVERIFY(link.written.at(0).contains("|icterus 3+ hemolysis 2+|"));
    }

    void orderFieldsFromTheirLines()
    {
        TempRoot root;
        Recorder link;
        link.receive(dsr("Li"));
        QCOMPARE(GlobalVariable::patientvec.size(), 1);
        const PatientGet o = GlobalVariable::patientvec.at(0);
        // Each PatientGet field comes from its DSP line: 3 name, 1 id, 4 birthday, 5 sex, 15 ward,
        // 26 dsp26, 28 department.
        QCOMPARE(QStringList({o.name, o.id, o.birthday, o.sex, o.ward, o.dsp26, o.department}),
                 QStringList({"Li", "ID-Li", "19800101", "F", "inpatient", "serum", "ICU"}));
    }

    // A negative acknowledgement asks again for the latest check as it was sent.
    void negativeAcknowledgementResendsTheCurrentCheck()
    {
        TempRoot root;
        const QByteArray ack = framed("MSH|^~\\&|PC||||20260315||ACK^R01|9|P|2.3.1\rMSA|AE|1\r");
        Recorder link;
        link.receive(ack);
        QVERIFY(link.written.isEmpty()); // no check yet

        AnalyzeResult current = DbFixture::check(5, QStringLiteral("1234"), 1, kCheckB);
        current.patientId = QStringLiteral("PCUR");
        PatientGet order;
        order.birthday = QStringLiteral("19700101");
        // The current record pairs a check with its order, whose birth date must appear in the
        // resent message.
        ResultLinkProtocol::setCurrentRecord(current, order);
        link.receive(ack);
        // A positive acknowledgement triggers no send, so only the one resend is written.
        link.receive(framed("MSH|^~\\&|PC||||20260315||ACK^R01|9|P|2.3.1\rMSA|AA|1\r"));
        QCOMPARE(link.written.size(), 1);
        QCOMPARE(brief(link.written.at(0)), QStringLiteral("ORU:PCUR"));
        QVERIFY(link.written.at(0).contains("|19700101|"));

        // Refused again: the same message, control id included, so that the
        // peer can tell a resend from a new result.
        link.receive(ack);
        QCOMPARE(link.written.size(), 2);
        QCOMPARE(link.written.at(1), link.written.at(0));
        // The check as the result screen sent it is the one sent again.
        link.written.clear();
        // sendResult() writes the check itself, and the AE after it must resend exactly those
        // bytes.
        QVERIFY(link.sendResult(current, order));
        link.receive(ack);
        QCOMPARE(link.written.size(), 2);
        QCOMPARE(link.written.at(1), link.written.at(0));
        // A new check is a new message.
        AnalyzeResult next = DbFixture::check(5, QStringLiteral("1234"), 2, kCheckA);
        next.patientId = QStringLiteral("PNEXT");
        ResultLinkProtocol::setCurrentRecord(next, order);
        link.receive(ack);
        QCOMPARE(link.written.size(), 3);
        QCOMPARE(brief(link.written.at(2)), QStringLiteral("ORU:PNEXT"));
        QVERIFY(ResultLinkProtocol::controlIdOf(link.written.at(2))
                != ResultLinkProtocol::controlIdOf(link.written.at(0)));
    }

private:
    // Checks A and B valid, a failed one, and two QC runs of one type and lot
    // at the same time of day on two days.
    static void storeChecksAndQc()
    {
        // Uses the database of the root the caller created; the second argument of
        // insertChkResultData is 1 for A and B and 2 for the failed check.
        SqliteInterface *db = SqliteInterface::Instance();
        AnalyzeResult a = DbFixture::check(5, QStringLiteral("1234"), 1, kCheckA);
        a.patientId = QStringLiteral("PA");
        AnalyzeResult b = DbFixture::check(5, QStringLiteral("1234"), 2, kCheckB);
        b.patientId = QStringLiteral("PB");
        AnalyzeResult failed = DbFixture::check(5, QStringLiteral("1234"), 3, kFailed);
        failed.patientId = QStringLiteral("PF");
        QVERIFY(db->insertChkResultData(&a, 1));
        QVERIFY(db->insertChkResultData(&b, 1));
        QVERIFY(db->insertChkResultData(&failed, 2));
        for (const QDate &day : {kCheckA.date(), kCheckB.date()}) {
            AnalyzeResult run;
            // Two QC rows on check A's day and one on check B's, which brief() reports as QC:2 and
            // QC:1.
            QVector<QualityControlResult> rows(day == kCheckA.date() ? 2 : 1);
            for (int i = 0; i < rows.size(); ++i) {
                rows[i].name = QStringLiteral("Q%1").arg(i);
                rows[i].lot = QStringLiteral("L1");
                rows[i].analyzeType = QStringLiteral("3");
                rows[i].result = 1 + i;
                rows[i].analyzeDate = day;
                rows[i].analyzeTime = QTime(8, 0);
                rows[i].discType = QStringLiteral("M00001-7-V1-V2-06-L1-1");
            }
            run.setQualityControlDB(rows);
            QVERIFY(db->createQualityControlData(&run));
        }
    }
};

VK7_TEST(tst_ResultLinkProtocol)
#include "tst_resultlinkprotocol.moc"
