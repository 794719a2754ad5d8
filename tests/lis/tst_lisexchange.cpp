#include "dbfixture.h"
#include "hl7peer.h"
#include "lisrig.h"
#include "mllppeer.h"
#include "testmain.h"
#include "timescalefloor.h"

#include "data/globalvariable.h"
#include "data/sqliteinterface.h"
#include "platform/clock.h"
#include "settings/devicesettingini.h"
#include "ui/records/uploadselectdialog.h"

#include <QJsonArray>
#include <QSet>

#include <mutex>

namespace {

const int kWaitMs = 60000;

QByteArray framed(const QByteArray &m)
{
    return '\x0b' + m + "\x1c\x0d";
}

void setLink(const QString &ip, const QString &port, int way)
{
    NetLIS net;
    net.ip = ip;
    net.port = port;
    net.type = 0; // loopback: no interface to prepare, no route
    net.way = way;
    DeviceSettingIni::Instance()->setNet(net, DeviceSettingIni::Instance()->getNet());
}

// PID-3 of a result message as the peer parsed it; "QC" for a QC run.
QString patientOf(const QByteArray &raw)
{
    QString error;
    const QJsonArray parsed = Hl7Peer::parse({raw}, &error);
    const QJsonArray message = parsed.at(0).toArray();
    if (Hl7Peer::segmentIds(message).value(1) != QLatin1String("PID"))
        return QStringLiteral("?");
    const QString id = Hl7Peer::field(message, QStringLiteral("PID"), 3);
    return raw.split('\r').value(0).split('|').value(15) == "2" ? QStringLiteral("QC") : id;
}

QStringList patients(const QList<MllpPeer::Message> &messages)
{
    QStringList out;
    for (const MllpPeer::Message &m : messages)
        out << patientOf(m.raw);
    return out;
}

void storeCheck(const QString &patient, int index, const QDateTime &at)
{
    AnalyzeResult r = DbFixture::check(5, QStringLiteral("1"), index, at);
    r.patientId = patient;
    QVERIFY(SqliteInterface::Instance()->insertChkResultData(&r, 1));
}

void storeQcRun(const QDateTime &at)
{
    AnalyzeResult run;
    QVector<QualityControlResult> rows(2);
    for (QualityControlResult &r : rows) {
        r.name = QStringLiteral("ALT");
        r.lot = QStringLiteral("L1");
        r.analyzeType = QStringLiteral("3");
        r.analyzeDate = at.date();
        r.analyzeTime = at.time();
        r.discType = QStringLiteral("M00001-7-V1-V2-06-L1-1");
    }
    run.setQualityControlDB(rows);
    QVERIFY(SqliteInterface::Instance()->createQualityControlData(&run));
}

QByteArray ack(const char *kind, const QByteArray &id)
{
    return framed("MSH|^~\\&|LIS||K7||20260315||ACK^R01|X1|P|2.3.1\rMSA|" + QByteArray(kind) + "|"
                  + id + "|x|||0|\r");
}

// A worklist order whose segments end in `end` (CR, or CR LF as many a LIS writes).
QByteArray order(const QByteArray &id, bool withWard, const QByteArray &end = "\r")
{
    QByteArray m = "MSH|^~\\&|LIS||||20260315||DSR^Q03|" + id
            + "|P|2.3.1\rDSP|1||P9|||\rDSP|3||Li Si|||\rDSP|4||19800101|||\rDSP|5||F|||\r"
              "DSP|15||outpatient|||\rDSP|26||serum|||\r";
    if (withWard)
        m += "DSP|28||ICU|||\r";
    return framed(m.replace('\r', end));
}

// The link connected to the peer over TCP (or its HTTP form binding), with
// its signals counted.
struct Exchange
{
    explicit Exchange(bool http = false)
        : http(http)
        , peer(http)
    {
        if (!rig.ok() || !peer.started())
            return;
        if (http)
            setLink(QStringLiteral("http://127.0.0.1:%1/lis").arg(peer.port()), QString(), 2);
        else
            setLink(QStringLiteral("127.0.0.1"), QString::number(peer.port()), 1);
        QMetaObject::invokeMethod(rig.link(), &SocketThread::slot_startConnect,
                                  Qt::QueuedConnection);
    }
    ~Exchange() { GlobalVariable::patientvec.clear(); }
    // The link is up and the peer has taken the connection: what it pushes arrives.
    bool waitConnected()
    {
        return QTest::qWaitFor(
                [this] { return up.count() >= 1 && (http || peer.connections() == 1); }, kWaitMs);
    }
    // The HTTP posts whose body starts with prefix.
    QList<MllpPeer::Post> posts(const QByteArray &prefix) const
    {
        QList<MllpPeer::Post> out;
        for (const MllpPeer::Post &p : peer.posts()) {
            if (p.body.startsWith(prefix))
                out << p;
        }
        return out;
    }

    const bool http;
    LisRig rig;
    MllpPeer peer;
    SignalCount up {rig.link(), &SocketThread::connectsuccuss};
    SignalCount right {rig.link(), &SocketThread::receiveright};
    SignalCount wrong {rig.link(), &SocketThread::receiveerror};
    SignalCount end {rig.link(), &SocketThread::sendend};
    SignalCount timeout {rig.link(), &SocketThread::sendtimeout};
    SignalCount orders {rig.link(), &SocketThread::getpatient};
};

// The log lines written while it lives, from whichever thread writes them,
// passed on to the handler before it.
class LinkLog
{
public:
    LinkLog()
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        s_lines.clear();
        s_previous = qInstallMessageHandler(&LinkLog::handle);
    }
    ~LinkLog()
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        qInstallMessageHandler(s_previous);
    }
    int count(const QString &line) const
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        return s_lines.count(line);
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        QtMessageHandler previous = nullptr;
        {
            std::lock_guard<std::mutex> lock(s_mutex);
            s_lines << text;
            previous = s_previous;
        }
        if (previous)
            previous(type, context, text);
    }
    static inline std::mutex s_mutex;
    static inline QStringList s_lines;
    static inline QtMessageHandler s_previous = nullptr;
};

} // namespace

class TestLisExchange : public QObject
{
    Q_OBJECT

private slots:
    // The acknowledgement window is 10 s of instrument time; the peer is a
    // real process, so the clock runs slow enough for it to answer in time.
    void initTestCase()
    {
        m_scale = Clock::timeScale();
        Clock::setTimeScale(0.5);
    }
    void cleanupTestCase() { Clock::setTimeScale(m_scale); }

    // Three results and two QC runs: five messages, each after the previous
    // one's AA, results newest first, then sendend(). Started from the GUI
    // thread; an earlier upload's leftovers are not sent again.
    void wholeListOneByOne()
    {
        Exchange x;
        QVERIFY2(x.peer.started(), qPrintable(x.peer.error()));
        const QDateTime day(QDate(2026, 3, 15), QTime(9, 0));
        storeCheck(QStringLiteral("PA"), 1, day);
        storeCheck(QStringLiteral("PB"), 2, day.addSecs(600));
        storeCheck(QStringLiteral("PC"), 3, day.addSecs(1200));
        storeQcRun(day.addSecs(-3600));
        storeQcRun(day.addSecs(-1800));
        QVERIFY(x.waitConnected());

        x.rig.link()->Sendwhole();
        QTRY_COMPARE_WITH_TIMEOUT(x.end.count(), 1, kWaitMs);
        const QList<MllpPeer::Message> sent = x.peer.ofType(QStringLiteral("ORU^R01"));
        QCOMPARE(patients(sent), QStringList({"PC", "PB", "PA", "QC", "QC"}));
        QCOMPARE(x.right.count(), 5);
        QStringList ids;
        for (const MllpPeer::Message &m : sent)
            ids << QString::fromLatin1(m.id);
        ids.removeDuplicates();
        QCOMPARE(ids.size(), 5);

        // Again: the same five, not ten.
        x.rig.link()->Sendwhole();
        QTRY_COMPARE_WITH_TIMEOUT(x.end.count(), 2, kWaitMs);
        QCOMPARE(x.peer.ofType(QStringLiteral("ORU^R01")).size(), 10);
        QCOMPARE(x.timeout.count(), 0);
    }

    // AE: the same item again, a pause later; the next only after AA. A
    // fourth AE in a row ends the upload as a time-out.
    void refusedItemResent()
    {
        Exchange x;
        QVERIFY2(x.peer.started(), qPrintable(x.peer.error()));
        const QDateTime day(QDate(2026, 3, 15), QTime(9, 0));
        storeCheck(QStringLiteral("PA"), 1, day);
        storeCheck(QStringLiteral("PB"), 2, day.addSecs(600));
        QVERIFY(x.waitConnected());

        x.peer.once("AA");
        x.peer.once("AE");
        x.rig.link()->Sendwhole();
        QTRY_COMPARE_WITH_TIMEOUT(x.end.count(), 1, kWaitMs);
        QCOMPARE(patients(x.peer.ofType(QStringLiteral("ORU^R01"))),
                 QStringList({"PB", "PA", "PA"}));
        QCOMPARE(x.wrong.count(), 1);
        QCOMPARE(x.right.count(), 2);

        x.peer.answer("AE");
        x.rig.link()->Sendwhole();
        QTRY_COMPARE_WITH_TIMEOUT(x.timeout.count(), 1, kWaitMs);
        QCOMPARE(patients(x.peer.ofType(QStringLiteral("ORU^R01")).mid(3)),
                 QStringList({"PB", "PB", "PB", "PB"}));
        QCOMPARE(x.end.count(), 1);
    }

    // Silence: sendtimeout() 10 s after the send; an answer to a direct send
    // during the wait, and a late AA, send nothing.
    void silenceEndsInTimeout()
    {
        Exchange x;
        QVERIFY2(x.peer.started(), qPrintable(x.peer.error()));
        storeCheck(QStringLiteral("PA"), 1, QDateTime(QDate(2026, 3, 15), QTime(9, 0)));
        storeCheck(QStringLiteral("PB"), 2, QDateTime(QDate(2026, 3, 15), QTime(9, 5)));
        QVERIFY(x.waitConnected());

        x.peer.answer("none");
        const qint64 start = Clock::monotonicMs();
        x.rig.link()->Sendwhole();
        QTRY_COMPARE_WITH_TIMEOUT(x.peer.messages().size(), 1, kWaitMs);
        AnalyzeResult direct = DbFixture::check(5, QStringLiteral("1"), 9,
                                                QDateTime(QDate(2026, 3, 16), QTime(8, 0)));
        direct.patientId = QStringLiteral("PD");
        x.rig.link()->sendMyTcp(&direct);
        QTRY_COMPARE_WITH_TIMEOUT(x.peer.messages().size(), 2, kWaitMs);
        QCOMPARE(patientOf(x.peer.messages().at(1).raw), QStringLiteral("PD"));
        x.peer.push(ack("AA", x.peer.messages().at(1).id));
        QTRY_COMPARE_WITH_TIMEOUT(x.right.count(), 1, kWaitMs);

        QTRY_COMPARE_WITH_TIMEOUT(x.timeout.count(), 1, kWaitMs);
        // Coarse timers may fire a little early; a shorter window is far below this.
        const qint64 waited = Clock::monotonicMs() - start;
        QVERIFY2(waited >= SocketThread::kAckTimeoutMs * 9 / 10,
                 qPrintable(QString::number(waited)));
        QCOMPARE(x.peer.messages().size(), 2); // the direct answer moved nothing

        x.peer.push(ack("AA", x.peer.messages().at(0).id));
        QTRY_COMPARE_WITH_TIMEOUT(x.right.count(), 2, kWaitMs);
        // An order pushed after it is answered after it: nothing else came between.
        x.peer.push(order("Q1", true));
        QTRY_COMPARE_WITH_TIMEOUT(x.peer.messages().size(), 3, kWaitMs);
        QCOMPARE(x.peer.messages().at(2).type, QStringLiteral("ACK^Q03"));
        QCOMPARE(x.end.count(), 0);
    }

    // Worklist orders pushed by the LIS: AA naming the order, the order on
    // the worklist once; a duplicate is accepted but not added; without the
    // ward line AE. MSG_ERGODIC with nothing stored sends nothing. Segments
    // ending in CR or in CR LF read alike.
    void worklistOrders_data()
    {
        QTest::addColumn<QByteArray>("end");
        QTest::newRow("CR") << QByteArray("\r");
        QTest::newRow("CR LF") << QByteArray("\r\n");
    }
    void worklistOrders()
    {
        QFETCH(QByteArray, end);
        Exchange x;
        QVERIFY2(x.peer.started(), qPrintable(x.peer.error()));
        QVERIFY(x.waitConnected());

        x.peer.push("MSG_ERGODIC");
        x.peer.push(order("Q1", true, end));
        QTRY_COMPARE_WITH_TIMEOUT(x.peer.messages().size(), 1, kWaitMs);
        MllpPeer::Message answer = x.peer.messages().at(0);
        QCOMPARE(answer.type, QStringLiteral("ACK^Q03"));
        QCOMPARE(answer.msa1, QStringLiteral("AA"));
        QCOMPARE(answer.msa2, QByteArray("Q1"));
        QTRY_COMPARE_WITH_TIMEOUT(x.orders.count(), 1, kWaitMs);
        QCOMPARE(GlobalVariable::patientvec.size(), 1);
        QCOMPARE(GlobalVariable::patientvec.at(0).name, QStringLiteral("Li Si"));
        QCOMPARE(GlobalVariable::patientvec.at(0).department, QStringLiteral("ICU"));

        x.peer.push(order("Q2", true, end));
        x.peer.push(order("Q3", false, end));
        QTRY_COMPARE_WITH_TIMEOUT(x.peer.messages().size(), 3, kWaitMs);
        QCOMPARE(x.peer.messages().at(1).msa1, QStringLiteral("AA"));
        QCOMPARE(x.peer.messages().at(2).msa1, QStringLiteral("AE"));
        QCOMPARE(x.peer.messages().at(2).msa2, QByteArray("Q3"));
        QCOMPARE(GlobalVariable::patientvec.size(), 1);
        QCOMPARE(x.orders.count(), 1);
        QCOMPARE(x.end.count() + x.timeout.count(), 0);
    }

    // Bytes that never form a frame are dropped once they pass the bound;
    // an order after them is still read.
    void receiveBufferBounded()
    {
        Exchange x;
        QVERIFY2(x.peer.started(), qPrintable(x.peer.error()));
        QVERIFY(x.waitConnected());

        x.peer.push(QByteArray(SocketThread::kReceiveLimit + 4096, 'j'));
        x.peer.push(order("Q1", true));
        QTRY_COMPARE_WITH_TIMEOUT(x.peer.messages().size(), 1, kWaitMs);
        QCOMPARE(x.peer.messages().at(0).msa1, QStringLiteral("AA"));
        int held = -1;
        x.rig.inLink([&] { held = x.rig.link()->pendingSize(); });
        QVERIFY2(held < SocketThread::kReceiveLimit, qPrintable(QString::number(held)));
    }

    // A LIS that answers every message with its own fixed id ("1", as the
    // messages it was written for all carry) moves a bulk send on just as
    // one that echoes the control id: results, then QC runs, to the end; an
    // AE sends the refused item again. Over TCP and HTTP; MSG_ERGODIC too;
    // answers whose segments end in CR, CR LF or LF.
    void fixedIdAcknowledgements_data()
    {
        QTest::addColumn<bool>("http");
        QTest::addColumn<QByteArray>("ackId");
        QTest::addColumn<QByteArray>("segments");
        QTest::newRow("tcp fixed") << false << QByteArray("fixed") << QByteArray("cr");
        QTest::newRow("tcp echo") << false << QByteArray("echo") << QByteArray("cr");
        QTest::newRow("http fixed") << true << QByteArray("fixed") << QByteArray("cr");
        QTest::newRow("http echo") << true << QByteArray("echo") << QByteArray("cr");
        QTest::newRow("tcp fixed, CR LF") << false << QByteArray("fixed") << QByteArray("crlf");
        QTest::newRow("tcp echo, CR LF") << false << QByteArray("echo") << QByteArray("crlf");
        QTest::newRow("http echo, CR LF") << true << QByteArray("echo") << QByteArray("crlf");
        QTest::newRow("tcp echo, LF") << false << QByteArray("echo") << QByteArray("lf");
    }
    void fixedIdAcknowledgements()
    {
        QFETCH(bool, http);
        QFETCH(QByteArray, ackId);
        QFETCH(QByteArray, segments);
        Exchange x(http);
        QVERIFY2(x.peer.started(), qPrintable(x.peer.error()));
        const QDateTime day(QDate(2026, 3, 15), QTime(9, 0));
        storeCheck(QStringLiteral("PA"), 1, day);
        storeCheck(QStringLiteral("PB"), 2, day.addSecs(600));
        storeQcRun(day.addSecs(-3600));
        storeQcRun(day.addSecs(-1800));
        QVERIFY(x.waitConnected());
        x.peer.ackId(ackId.constData());
        x.peer.command("segments " + segments);

        x.peer.once("AA");
        x.peer.once("AE");
        x.rig.link()->Sendwhole();
        QTRY_COMPARE_WITH_TIMEOUT(x.end.count() + x.timeout.count(), 1, kWaitMs);
        QCOMPARE(x.end.count(), 1);
        QCOMPARE(patients(x.peer.ofType(QStringLiteral("ORU^R01"))),
                 QStringList({"PB", "PA", "PA", "QC", "QC"}));
        QCOMPARE(x.wrong.count(), 1);
        QCOMPARE(x.right.count(), 4);
        if (http)
            return; // an HTTP LIS asks for nothing
        x.peer.push("MSG_ERGODIC");
        QTRY_COMPARE_WITH_TIMEOUT(x.end.count() + x.timeout.count(), 2, kWaitMs);
        QCOMPARE(x.end.count(), 2);
        QCOMPARE(patients(x.peer.ofType(QStringLiteral("ORU^R01")).mid(5)),
                 QStringList({"PB", "PA", "QC", "QC"}));
    }

    // The answer is MSA-1 of the MSA segment: an AR refuses even when a
    // later segment holds the text "MSA|AA"; the refused item goes again.
    void answerReadFromMsa()
    {
        Exchange x;
        QVERIFY2(x.peer.started(), qPrintable(x.peer.error()));
        storeCheck(QStringLiteral("PA"), 1, QDateTime(QDate(2026, 3, 15), QTime(9, 0)));
        QVERIFY(x.waitConnected());
        x.peer.answer("none");
        x.rig.link()->Sendwhole();
        QTRY_COMPARE_WITH_TIMEOUT(x.peer.messages().size(), 1, kWaitMs);
        const QByteArray id = x.peer.messages().at(0).id;
        x.peer.push(framed("MSH|^~\\&|LIS||K7||20260315||ACK^R01|X2|P|2.3.1\rMSA|AR|" + id
                           + "|rejected|||0|\rNTE|1||MSA|AA expected\r"));
        QTRY_COMPARE_WITH_TIMEOUT(x.peer.messages().size(), 2, kWaitMs);
        QCOMPARE(x.wrong.count(), 1);
        QCOMPARE(x.right.count(), 0);
        QCOMPARE(patientOf(x.peer.messages().at(1).raw), QStringLiteral("PA"));
        x.peer.push(ack("AA", x.peer.messages().at(1).id));
        QTRY_COMPARE_WITH_TIMEOUT(x.end.count(), 1, kWaitMs);
    }

    // The upload chooser's link counts only the answer to the record it
    // sent: not one to a result the result screen sent meanwhile.
    void uploadCountsItsOwnAnswer()
    {
        Exchange x;
        QVERIFY2(x.peer.started(), qPrintable(x.peer.error()));
        QVERIFY(x.waitConnected());
        x.peer.answer("none");
        UploadLinks links;
        links.setLisLink(x.rig.link());
        int rights = 0;
        QObject::connect(&links, &UploadLinks::lisRight, [&rights] { ++rights; });
        AnalyzeResult screen = DbFixture::check(5, QStringLiteral("1"), 1,
                                                QDateTime(QDate(2026, 3, 15), QTime(9, 0)));
        screen.patientId = QStringLiteral("PS");
        AnalyzeResult chosen = screen;
        chosen.patientId = QStringLiteral("PU");
        x.rig.link()->sendMyTcp(&screen);
        QTRY_COMPARE_WITH_TIMEOUT(x.peer.messages().size(), 1, kWaitMs);
        links.sendLis(chosen);
        QTRY_COMPARE_WITH_TIMEOUT(x.peer.messages().size(), 2, kWaitMs);
        QCOMPARE(patientOf(x.peer.messages().at(1).raw), QStringLiteral("PU"));

        x.peer.push(ack("AA", x.peer.messages().at(0).id));
        QTRY_COMPARE_WITH_TIMEOUT(x.right.count(), 1, kWaitMs);
        QCoreApplication::processEvents();
        QCOMPARE(rights, 0);
        x.peer.push(ack("AA", x.peer.messages().at(1).id));
        QTRY_COMPARE_WITH_TIMEOUT(rights, 1, kWaitMs);
    }

    // A list the LIS asks for while the screen's upload is in flight, or the
    // screen's while the LIS's is, waits for the other to end: each goes
    // whole, each message once under an id of its own, and the screen hears
    // the end of its own upload only. The LIS answers late, so that the word
    // comes while a message is in flight; over HTTP the word comes in the
    // reply to the first post.
    void overlappingUploads_data()
    {
        QTest::addColumn<bool>("http");
        QTest::addColumn<bool>("screenFirst");
        QTest::addColumn<bool>("timestamp");
        QTest::newRow("tcp, screen first, MSG_ERGODIC") << false << true << false;
        QTest::newRow("tcp, screen first, MSG_M_TIMESTAMP_") << false << true << true;
        QTest::newRow("tcp, LIS first, MSG_ERGODIC") << false << false << false;
        QTest::newRow("http, screen first, MSG_ERGODIC") << true << true << false;
        QTest::newRow("http, screen first, MSG_M_TIMESTAMP_") << true << true << true;
    }
    void overlappingUploads()
    {
        QFETCH(bool, http);
        QFETCH(bool, screenFirst);
        QFETCH(bool, timestamp);
        Exchange x(http);
        QVERIFY2(x.peer.started(), qPrintable(x.peer.error()));
        const QDate today = Clock::currentDateTime().date();
        const QStringList checks {"P1", "P2", "P3", "P4", "P5"};
        for (int i = 0; i < checks.size(); ++i)
            storeCheck(checks.at(i), i + 1, QDateTime(today, QTime(8, 10 * i)));
        storeQcRun(QDateTime(today, QTime(7, 0)));
        storeQcRun(QDateTime(today, QTime(7, 30)));
        QVERIFY(x.waitConnected());
        const QByteArray word = timestamp ? "MSG_M_TIMESTAMP_"
                        + QByteArray::number(QDateTime(today, QTime(0, 0)).toSecsSinceEpoch()) + "_"
                        + QByteArray::number(QDateTime(today, QTime(23, 59)).toSecsSinceEpoch())
                                          : QByteArray("MSG_ERGODIC");
        x.peer.command("delay 300"); // the peer's real time

        UploadLinks links;
        links.setLisLink(x.rig.link());
        int ends = 0, timeouts = 0, answeredAtEnd = -1;
        QObject::connect(&links, &UploadLinks::lisEnd, [&] {
            ++ends;
            answeredAtEnd = x.right.count(); // queued before the end: counted by now
        });
        QObject::connect(&links, &UploadLinks::lisTimeout, [&] { ++timeouts; });
        if (screenFirst) {
            x.peer.command("extra " + word.toHex());
            links.sendLisWhole();
        } else {
            x.peer.push(word);
            QTRY_VERIFY_WITH_TIMEOUT(!x.peer.ofType(QStringLiteral("ORU^R01")).isEmpty(), kWaitMs);
            links.sendLisWhole();
        }

        QTest::qWaitFor(
                [&] {
                    return x.end.count() + x.timeout.count() == 2 && ends + timeouts == 1
                            && x.peer.ofType(QStringLiteral("ORU^R01")).size() == 14;
                },
                kWaitMs);
        const QList<MllpPeer::Message> sent = x.peer.ofType(QStringLiteral("ORU^R01"));
        const QStringList one {"P5", "P4", "P3", "P2", "P1", "QC", "QC"};
        QCOMPARE(patients(sent), one + one);
        QSet<QByteArray> ids;
        for (const MllpPeer::Message &m : sent)
            ids.insert(m.id);
        QCOMPARE(ids.size(), 14);
        QCOMPARE(x.right.count(), 14);
        QCOMPARE(x.end.count(), 2);
        QCOMPARE(x.timeout.count() + timeouts, 0);
        QCOMPARE(ends, 1);
        QCOMPARE(answeredAtEnd, screenFirst ? 7 : 14);
    }

    // At most four lists the LIS asks for wait behind the upload in flight; a
    // fifth is refused with a warning line (the protocol has no answer for
    // it) and never sent. The screen's upload is never refused: it waits
    // behind the four and goes last. One stored check: one message a list.
    void fifthWaitingListRefused()
    {
        Exchange x;
        QVERIFY2(x.peer.started(), qPrintable(x.peer.error()));
        storeCheck(QStringLiteral("P1"), 1,
                   QDateTime(Clock::currentDateTime().date(), QTime(8, 0)));
        QVERIFY(x.waitConnected());
        // The screen's message stays unanswered until every word is in: its
        // acknowledgement window outlasts them however busy the machine.
        const TimeScaleFloor window(30.0);
        x.peer.answer("none");
        QList<int> ended;
        QObject ear;
        QObject::connect(
                x.rig.link(), &SocketThread::uploadEnded, &ear,
                [&ended](int ticket, bool) { ended << ticket; }, Qt::QueuedConnection);
        const LinkLog log;
        const QString waits = QStringLiteral(
                "LIS upload: list the LIS asked for waits until the upload in flight has ended");
        const QString refused = QStringLiteral("LIS upload: list the LIS asked for refused, 4 "
                                               "already wait behind the upload in flight");
        const QString screenWaits = QStringLiteral(
                "LIS upload: upload from the screen waits until the upload in flight has ended");

        const int first = x.rig.link()->Sendwhole();
        QTRY_COMPARE_WITH_TIMEOUT(x.peer.ofType(QStringLiteral("ORU^R01")).size(), 1, kWaitMs);
        for (int words = 1; words <= 4; ++words) {
            x.peer.push("MSG_ERGODIC");
            QVERIFY2(QTest::qWaitFor([&] { return log.count(waits) == words; }, kWaitMs),
                     qPrintable(QStringLiteral("list %1 of the LIS").arg(words)));
        }
        x.peer.push("MSG_ERGODIC");
        QVERIFY2(QTest::qWaitFor([&] { return log.count(refused) == 1; }, kWaitMs),
                 "the fifth list was not refused");
        const int second = x.rig.link()->Sendwhole();
        QVERIFY2(QTest::qWaitFor([&] { return log.count(screenWaits) == 1; }, kWaitMs),
                 "the screen's upload did not wait");

        x.peer.answer("AA");
        x.peer.push(ack("AA", x.peer.ofType(QStringLiteral("ORU^R01")).at(0).id));
        QVERIFY(QTest::qWaitFor([&] { return ended.contains(second); }, kWaitMs));
        // An order as a barrier: the peer has told of every message before its answer.
        x.peer.push(order("Q1", true));
        QTRY_COMPARE_WITH_TIMEOUT(x.peer.ofType(QStringLiteral("ACK^Q03")).size(), 1, kWaitMs);
        QCOMPARE(ended, QList<int>({first, second}));
        QCOMPARE(patients(x.peer.ofType(QStringLiteral("ORU^R01"))),
                 QStringList({"P1", "P1", "P1", "P1", "P1", "P1"}));
        QCOMPARE(x.end.count(), 6);
        QCOMPARE(x.timeout.count(), 0);
        QCOMPARE(log.count(refused), 1);
    }

    // HTTP: the answers to two orders in one reply go out one at a time, in
    // order; the second leaves only once the first is answered.
    void httpPostsInOrder()
    {
        Exchange x(true);
        QVERIFY2(x.peer.started(), qPrintable(x.peer.error()));
        storeCheck(QStringLiteral("PA"), 1, QDateTime(QDate(2026, 3, 15), QTime(9, 0)));
        QVERIFY(x.waitConnected());
        x.peer.command("patientdelay 1500"); // peer's real time
        x.peer.command("orders " + (order("Q1", true) + order("Q2", true)).toHex());
        x.rig.link()->Sendwhole();
        QTRY_COMPARE_WITH_TIMEOUT(x.end.count(), 1, kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(x.posts("ReturnPatient=").size(), 2, kWaitMs);
        const QList<MllpPeer::Post> answers = x.posts("ReturnPatient=");
        QVERIFY(answers.at(0).body.contains("MSA|AA|Q1|"));
        QVERIFY(answers.at(1).body.contains("MSA|AA|Q2|"));
        QVERIFY2(answers.at(0).repliedAt > 0 && answers.at(1).at >= answers.at(0).repliedAt,
                 qPrintable(QStringLiteral("%1 %2")
                                    .arg(answers.at(0).repliedAt, 0, 'f', 3)
                                    .arg(answers.at(1).at, 0, 'f', 3)));
    }

    // HTTP: a reply longer than the receive bound is aborted and carries
    // nothing; a post the LIS never answers is aborted at its time-out, and
    // the posts after it go out.
    void httpReplyBoundAndSilence()
    {
        Exchange x(true);
        QVERIFY2(x.peer.started(), qPrintable(x.peer.error()));
        storeCheck(QStringLiteral("PA"), 1, QDateTime(QDate(2026, 3, 15), QTime(9, 0)));
        QVERIFY(x.waitConnected());
        const QByteArray upload("RequestName=UploadPanelResult");

        x.peer.command("pad " + QByteArray::number(SocketThread::kReceiveLimit + 65536));
        x.rig.link()->Sendwhole();
        QTRY_COMPARE_WITH_TIMEOUT(x.timeout.count(), 1, kWaitMs);
        QCOMPARE(x.right.count(), 0);
        QCOMPARE(x.end.count(), 0);

        x.peer.command("pad 0");
        x.peer.command("silent on");
        x.rig.link()->Sendwhole();
        QTRY_COMPARE_WITH_TIMEOUT(x.posts(upload).size(), 2, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(x.posts(upload).at(1).abortedAt > 0, kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(x.timeout.count(), 2, kWaitMs);

        x.peer.command("silent off");
        x.rig.link()->Sendwhole();
        QTRY_COMPARE_WITH_TIMEOUT(x.end.count(), 1, kWaitMs);
    }

    // HTTP: a LIS that takes a result and closes the connection without a
    // reply is sent it once; the upload ends unanswered. A result the LIS
    // refuses (AE) goes again as the same message, under the same control id.
    void httpPostClosedUnansweredGoesOnce()
    {
        Exchange x(true);
        QVERIFY2(x.peer.started(), qPrintable(x.peer.error()));
        storeCheck(QStringLiteral("PA"), 1, QDateTime(QDate(2026, 3, 15), QTime(9, 0)));
        QVERIFY(x.waitConnected());
        const QByteArray upload("RequestName=UploadPanelResult");
        const QString result = QStringLiteral("ORU^R01");

        x.peer.command("close on");
        x.rig.link()->Sendwhole();
        QTRY_COMPARE_WITH_TIMEOUT(x.timeout.count(), 1, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!x.posts(upload).isEmpty() && x.posts(upload).at(0).closedAt > 0,
                                 kWaitMs);

        // The next upload's posts leave only once the first post has ended,
        // so they come after anything that post could still bring.
        x.peer.command("close off");
        x.peer.once("AE");
        x.rig.link()->Sendwhole();
        QTRY_COMPARE_WITH_TIMEOUT(x.end.count(), 1, kWaitMs);
        const QList<MllpPeer::Message> results = x.peer.ofType(result);
        QStringList ids;
        for (const MllpPeer::Message &m : results)
            ids << QString::fromLatin1(m.id);
        QCOMPARE(x.posts(upload).size(), 3);
        QCOMPARE(results.size(), 3);
        QCOMPARE(x.posts(upload).at(0).closedAt > 0, true);
        QVERIFY2(ids.at(1) != ids.at(0), qPrintable(ids.join(QLatin1Char(' '))));
        QVERIFY2(ids.at(2) == ids.at(1), qPrintable(ids.join(QLatin1Char(' '))));
        QCOMPARE(x.wrong.count(), 1);
        QCOMPARE(x.right.count(), 1);
    }

    // A start byte that never gets its end is dropped after a while, so the
    // command word behind it is still answered.
    void strayStartByte()
    {
        Exchange x;
        QVERIFY2(x.peer.started(), qPrintable(x.peer.error()));
        storeCheck(QStringLiteral("PA"), 1, QDateTime(QDate(2026, 3, 15), QTime(9, 0)));
        QVERIFY(x.waitConnected());
        x.peer.push("\x0bnoise MSG_ERGODIC");
        QTRY_COMPARE_WITH_TIMEOUT(x.end.count(), 1, kWaitMs);
        QCOMPARE(patients(x.peer.ofType(QStringLiteral("ORU^R01"))), QStringList({"PA"}));
    }

    // MSG_M_TIMESTAMP_ takes the local dates of the two times as they are:
    // a minute before and after midnight lists both days, not the day before.
    void timeRangeOverTwoDays()
    {
        Exchange x;
        QVERIFY2(x.peer.started(), qPrintable(x.peer.error()));
        const QDate day(2026, 3, 15);
        storeCheck(QStringLiteral("BEFORE"), 1, QDateTime(day.addDays(-1), QTime(12, 0)));
        storeCheck(QStringLiteral("EVENING"), 2, QDateTime(day, QTime(23, 30)));
        storeCheck(QStringLiteral("MORNING"), 3, QDateTime(day.addDays(1), QTime(0, 30)));
        storeCheck(QStringLiteral("AFTER"), 4, QDateTime(day.addDays(2), QTime(12, 0)));
        QVERIFY(x.waitConnected());

        const qint64 from = QDateTime(day, QTime(23, 59)).toSecsSinceEpoch();
        const qint64 to = QDateTime(day.addDays(1), QTime(0, 1)).toSecsSinceEpoch();
        x.peer.push("MSG_M_TIMESTAMP_" + QByteArray::number(from) + "_" + QByteArray::number(to));
        QTRY_COMPARE_WITH_TIMEOUT(x.right.count(), 2, kWaitMs);
        // Then an order, as a barrier: anything queued would have gone before its answer.
        x.peer.push(order("Q1", true));
        QTRY_COMPARE_WITH_TIMEOUT(x.peer.ofType(QStringLiteral("ACK^Q03")).size(), 1, kWaitMs);
        QCOMPARE(patients(x.peer.ofType(QStringLiteral("ORU^R01"))),
                 QStringList({"MORNING", "EVENING"}));
        QCOMPARE(x.end.count(), 1);
    }

    // HTTP: results posted raw after the upload prefix, acknowledged in the
    // reply; a worklist order in a reply answered by a "ReturnPatient=" post;
    // a reply that also confirms the connection carries no acknowledgement.
    void httpBodies()
    {
        LisRig rig;
        QVERIFY(rig.ok());
        FormServer server;
        const QByteArray prefix("RequestName=UploadPanelResult&PanelResult=");
        int results = 0;
        server.answer = [&](const QByteArray &body) -> QByteArray {
            if (body == "RequestName=Connect")
                return "ReturnConnect";
            if (!body.startsWith(prefix))
                return "ok";
            const QByteArray id
                    = body.mid(prefix.size() + 1).split('\r').value(0).split('|').value(9);
            ++results;
            if (results == 1)
                return "ReturnResult" + ack("AA", id) + "PatientInformation" + order("Q5", true);
            if (results == 2)
                return "ReturnConnect ReturnResult" + ack("AA", id);
            return "ReturnResult" + ack("AA", id);
        };
        const QDateTime day(QDate(2026, 3, 15), QTime(9, 0));
        storeCheck(QStringLiteral("PA"), 1, day);
        storeCheck(QStringLiteral("PB"), 2, day.addSecs(600));
        setLink(QStringLiteral("http://127.0.0.1:%1/lis").arg(server.port()), QString(), 2);
        SocketThread *link = rig.link();
        SignalCount up(link, &SocketThread::connectsuccuss);
        SignalCount end(link, &SocketThread::sendend);
        SignalCount timeout(link, &SocketThread::sendtimeout);
        SignalCount orders(link, &SocketThread::getpatient);
        QMetaObject::invokeMethod(link, &SocketThread::slot_startConnect, Qt::QueuedConnection);
        QTRY_COMPARE_WITH_TIMEOUT(up.count(), 1, kWaitMs);

        link->Sendwhole();
        QTRY_COMPARE_WITH_TIMEOUT(timeout.count(), 1, kWaitMs);
        // Posts may travel on parallel connections: sorted by kind, not by arrival.
        QList<QByteArray> sent, answers;
        for (const FormServer::Post &p : server.posts) {
            if (p.body.startsWith(prefix))
                sent << p.body;
            else if (p.body != "RequestName=Connect")
                answers << p.body;
        }
        QCOMPARE(sent.size(), 2);
        for (const QByteArray &body : sent) {
            QVERIFY(body.startsWith(prefix + "\x0bMSH|^~\\&|")); // raw, not percent-encoded
            QVERIFY(body.endsWith("\x1c\x0d"));
        }
        QCOMPARE(patientOf(sent.at(0).mid(prefix.size() + 1).chopped(2)), QStringLiteral("PB"));
        QCOMPARE(patientOf(sent.at(1).mid(prefix.size() + 1).chopped(2)), QStringLiteral("PA"));
        QCOMPARE(answers.size(), 1);
        QVERIFY(answers.at(0).startsWith("ReturnPatient=\x0bMSH|"));
        QVERIFY(answers.at(0).contains("ACK^Q03"));
        QVERIFY(answers.at(0).contains("MSA|AA|Q5|"));
        QCOMPARE(orders.count(), 1);
        QCOMPARE(end.count(), 0); // the second acknowledgement came with ReturnConnect
    }

private:
    double m_scale = 1;
};

VK7_TEST(TestLisExchange)
#include "tst_lisexchange.moc"
