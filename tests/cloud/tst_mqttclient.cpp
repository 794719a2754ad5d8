/*
 * Tests an MQTT client library by checking its encoded bytes and its behaviour on a live socket.
 * Frame tests cover the remaining-length encoding, empty bodies, the CONNECT layout and string
 * reading, while the id test counts the ids that publish and subscribe hand out. Session tests go
 * through FakeBroker: listen, then accept connects the client and waits for its CONNECT, which
 * most tests drain with readAll before the broker sends its own packets. Results are seen through
 * the received, connacked, pong and disconnected signals, and residentKiB measures memory growth
 * around an oversized packet.
 */
#include "testmain.h"

#include "Client/qmqtt_client.h"
#include "Client/qmqtt_frame.h"
#include "Client/qmqtt_message.h"
#include "Client/qmqtt_network.h"

#include <QCoreApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>

namespace {

// Lets test bytes be written as hex digits, so "8001" becomes the two bytes 0x80 and 0x01.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// A broker stand-in on loopback: accepts one client and hands over its socket.
struct FakeBroker
{
    QTcpServer server;
    QTcpSocket *peer = nullptr;

    // Port 0 lets the system choose a free port, which accept then reads back with serverPort.
    bool listen() { return server.listen(QHostAddress::LocalHost, 0); }
    // Succeeds only when the client reports itself connected, the server sees the connection
    // within 5 s, and bytes from the client have arrived. isConnected is checked straight after
    // Connect with no wait, so this relies on Connect having finished connecting before it
    // returns.
    bool accept(QMQTT::Client &client)
    {
        client.setHost(QStringLiteral("127.0.0.1"));
        client.setPort(server.serverPort());
        client.Connect();
        if (!client.isConnected() || !server.waitForNewConnection(5000))
            return false;
        peer = server.nextPendingConnection();
        // CONNECT is the first thing the client writes.
        return peer && QTest::qWaitFor([&] { return peer->bytesAvailable() > 0; }, 5000);
    }
    void send(const QByteArray &bytes)
    {
        // flush pushes the bytes onto the socket now, so they do not wait for the event loop.
        peer->write(bytes);
        peer->flush();
    }
};

// Resident memory of this process.
qint64 residentKiB()
{
    // Linux only: where the file cannot be opened the result is 0, both readings match and the
    // growth comes out as 0.
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

} // namespace

// Each private slot runs as one test, and a slot ending in _data supplies the rows for the test of
// the same name.
class tst_MqttClient : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before any test, before spies keep Message values in QVariant and
    // value<QMQTT::Message>() reads them back.
    void initTestCase() { QMQTT::registerMessageType(); }

    // Seven bits per byte, with the high bit meaning more follows: 128 is 0x80 then 0x01, 16383 is
    // 0xFF 0x7F, and 16384 needs the third byte 0x01.
    void remainingLength_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("127") << 127 << hex("7F");
        QTest::newRow("128") << 128 << hex("8001");
        QTest::newRow("16383") << 16383 << hex("FF7F");
        QTest::newRow("16384") << 16384 << hex("808001");
    }
    void remainingLength()
    {
        QFETCH(int, length);
        QFETCH(QByteArray, bytes);
        QByteArray out;
        QMQTT::Frame::encodeLength(out, length);
        QCOMPARE(out.toHex(), bytes.toHex());
        // The Frame must use the same encoding right after its header byte, with the size being
        // header plus length bytes plus body.
        QMQTT::Frame frame(0x30, QByteArray(length, 'x'));
        QCOMPARE(frame.encoded().mid(1, bytes.size()).toHex(), bytes.toHex());
        QCOMPARE(frame.encoded().size(), 1 + bytes.size() + length);
    }

    void emptyBodyIsFollowedByOneZeroByte()
    {
        // A zero remaining length still takes one byte, so a bare header encodes as two bytes.
        QCOMPARE(QMQTT::Frame(0xC0).encoded().toHex(), QByteArray("c000"));
    }

    void connectPacket_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("will");
        QTest::addColumn<bool>("clean");
        // Flag bits: 0x80 user, 0x40 password, 0x04 will, 0x02 clean session; so 0xC6 sets all
        // four, and the will QoS and retain bits stay zero.
        QTest::addColumn<int>("flags");
        QTest::newRow("example") << "u"
                                 << "p" << true << true << 0xC6;
        QTest::newRow("user without password") << "u"
                                               << "" << false << false << 0x80;
        QTest::newRow("bare") << ""
                              << "" << false << true << 0x02;
    }
    void connectPacket()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(bool, will);
        QFETCH(bool, clean);
        QFETCH(int, flags);
        QMQTT::Client client;
        QMQTT::Will last(QStringLiteral("t"), QStringLiteral("bye"));
        client.setClientId(QStringLiteral("abc"));
        client.setKeepAlive(1800);
        client.setCleansess(clean);
        client.setUsername(user);
        client.setPassword(password);
        if (will)
            client.setWill(&last);
        QScopedPointer<QMQTT::Frame> frame(client.connectFrame());
        const QByteArray wire = frame->encoded();
        QCOMPARE(quint8(wire.at(0)), quint8(0x12));
        // Bytes 2 to 11 hold the protocol name with its 16-bit length 6, level 3, and then the
        // flags byte for the row.
        QCOMPARE(wire.mid(2, 10).toHex(),
                 QByteArray("00064d514973647003").append(QByteArray(1, char(flags)).toHex()));
        // Keep-alive 1800 is sent big-endian as 0x0708.
        QCOMPARE(wire.mid(12, 2).toHex(), QByteArray("0708"));
        // Payload order is client id, will topic, will message, user, password, each with a 16-bit
        // length; an empty user or password is left out.
        QByteArray body = hex("0003") + "abc";
        if (will)
            body += hex("0001") + "t" + hex("0003") + "bye";
        if (!user.isEmpty())
            body += hex("0001") + user.toUtf8();
        if (!password.isEmpty())
            body += hex("0001") + password.toUtf8();
        QCOMPARE(wire.mid(14).toHex(), body.toHex());
        // Every row's body is under 128 bytes, so its remaining length fits in the single byte at
        // index 1.
        QCOMPARE(int(quint8(wire.at(1))), wire.size() - 2);
    }

    void stringEndsAtNulButConsumesItsLength()
    {
        // The declared length 4 covers "ab", the NUL and "c"; readInt then returning 7 shows that
        // the read moved past all four bytes.
        QMQTT::Frame frame(0x30, hex("0004") + QByteArray("ab\0c", 4) + hex("0007"));
        QCOMPARE(frame.readString(), QStringLiteral("ab"));
        QCOMPARE(frame.readInt(), quint16(7));
    }

    void publishIdsNeverWrapToZero()
    {
        QMQTT::Client client;
        QMQTT::Message plain(0, QStringLiteral("t"), "x");
        // With no id to assign, publish returns 0.
        QCOMPARE(client.publish(plain), 0);
        QMQTT::Message first(0, QStringLiteral("t"), "x", 1);
        QCOMPARE(client.publish(first), 1);
        QCOMPARE(first.id(), quint16(1));
        // Ids 2 .. 65535 go to subscriptions, the next one comes after the wrap.
        for (int i = 2; i <= 65535; ++i)
            client.subscribe(QStringLiteral("t"), 0);
        QMQTT::Message next(0, QStringLiteral("t"), "x", 1);
        // After 65535 the counter skips 0, so this publish gets 1 again.
        QCOMPARE(client.publish(next), 1);
    }

    void qos1PublishIsAcknowledgedBeforeItIsPassedOn()
    {
        FakeBroker broker;
        QVERIFY(broker.listen());
        QMQTT::Client client;
        QVERIFY(broker.accept(client));
        broker.peer->readAll();
        QByteArray ackSeenFirst;
        connect(&client, &QMQTT::Client::received, this, [&](const QMQTT::Message &m) {
            QCOMPARE(m.id(), quint16(0x1234));
            QCOMPARE(m.payload(), QByteArray("hi"));
            broker.peer->waitForReadyRead(5000);
            ackSeenFirst = broker.peer->readAll();
        });
        QSignalSpy received(&client, &QMQTT::Client::received);
        // Header 0x32 is a QoS 1 PUBLISH; length 7 is 2+1 for topic "t", 2 for id 0x1234 and 2 for
        // "hi".
        broker.send(hex("3207") + hex("0001") + "t" + hex("1234") + "hi");
        QVERIFY(received.wait(5000));
        // The PUBACK for id 0x1234 must already be on the wire while the received handler runs.
        QCOMPARE(ackSeenFirst.toHex(), QByteArray("40021234"));
    }

    void frameInThreePiecesIsDeliveredOnce()
    {
        FakeBroker broker;
        QVERIFY(broker.listen());
        QMQTT::Client client;
        QVERIFY(broker.accept(client));
        QSignalSpy received(&client, &QMQTT::Client::received);
        // Length 0x0a is 2+1 for the topic plus 7 for "payload", 12 bytes in all; the pieces are
        // 1, 5 and 6 bytes, so the split falls inside the header, then inside the payload.
        const QByteArray frame = hex("300a") + hex("0001") + "t" + "payload";
        broker.send(frame.left(1));
        QTest::qWait(50);
        broker.send(frame.mid(1, 5));
        QTest::qWait(50);
        QCOMPARE(received.count(), 0);
        // The last piece completes it, and a whole second frame follows in the same read.
        broker.send(frame.mid(6) + hex("3004") + hex("0001") + "t" + "z");
        QVERIFY(QTest::qWaitFor([&] { return received.count() == 2; }, 5000));
        QCOMPARE(received.at(0).at(0).value<QMQTT::Message>().payload(), QByteArray("payload"));
        QCOMPARE(received.at(1).at(0).value<QMQTT::Message>().payload(), QByteArray("z"));
    }

    // A packet over the bound is read past without being held and the
    // session goes on: the next message after it arrives, and memory stays flat.
    void oversizedPacketIsReadPastAndTheSessionKept_data()
    {
        QTest::addColumn<int>("length");
        // The smallest length over the bound, next to one far beyond it.
        QTest::newRow("one byte over the bound") << QMQTT::Network::kMaxPacketBytes + 1;
        QTest::newRow("64 MiB") << (64 << 20);
    }
    void oversizedPacketIsReadPastAndTheSessionKept()
    {
        QFETCH(int, length);
        FakeBroker broker;
        QVERIFY(broker.listen());
        QMQTT::Client client;
        QVERIFY(broker.accept(client));
        broker.peer->readAll();
        QSignalSpy disconnected(&client, &QMQTT::Client::disconnected);
        QSignalSpy received(&client, &QMQTT::Client::received);
        const qint64 before = residentKiB();
        QByteArray head = hex("30");
        QMQTT::Frame::encodeLength(head, length);
        // Header and topic go out first, so left starts at length less the 3 topic bytes already
        // counted.
        broker.send(head + hex("0001") + "t");
        const QByteArray chunk(1 << 20, 'x');
        qint64 left = length - 3;
        while (left > 0 && broker.peer->state() == QAbstractSocket::ConnectedState) {
            // Queues at most about one more MiB at a time, so the broker side never buffers the
            // whole body, which would inflate the memory reading; the loop also ends if the
            // connection drops.
            if (broker.peer->bytesToWrite() < chunk.size()) {
                broker.peer->write(chunk.left(int(qMin<qint64>(left, chunk.size()))));
                left -= qMin<qint64>(left, chunk.size());
            }
            // Client and broker share this thread, so the client reads only while events are
            // processed here.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        broker.send(hex("3008") + hex("0001") + "t" + "after");
        // Either signal ends the wait, so a dropped connection fails on the count below rather
        // than on the timeout.
        QVERIFY(QTest::qWaitFor([&] { return !received.isEmpty() || !disconnected.isEmpty(); },
                                20000));
        QCOMPARE(disconnected.count(), 0);
        QCOMPARE(received.count(), 1);
        QCOMPARE(received.at(0).at(0).value<QMQTT::Message>().payload(), QByteArray("after"));
        QVERIFY(client.isConnected());
        const qint64 grown = residentKiB() - before;
        // 24 MiB of growth is well under the 64 MiB row, so that packet cannot have been held
        // whole.
        QVERIFY2(grown < 24 * 1024, qPrintable(QStringLiteral("%1 KiB").arg(grown)));
    }

    // A connection has one answer to its log-in, a whole CONNACK first: one
    // without its return code accepts nothing, and a later one changes nothing.
    void onlyTheFirstWholeConnackAnswersTheLogIn_data()
    {
        QTest::addColumn<QByteArray>("packets");
        QTest::addColumn<QList<int>>("codes");
        // A CONNACK is 20 02, then a flags byte and a return code; 20 00 has no body, and 20 01 05
        // has one byte and so no return code. A malformed first one must give no answer even
        // though a whole one follows.
        QTest::newRow("accepted") << hex("20020000") << QList<int> {0};
        QTest::newRow("refused, then accepted") << hex("2002000520020000") << QList<int> {5};
        QTest::newRow("accepted, then refused") << hex("2002000020020005") << QList<int> {0};
        QTest::newRow("empty body") << hex("200020020000") << QList<int> {};
        QTest::newRow("no return code") << hex("20010520020000") << QList<int> {};
    }
    void onlyTheFirstWholeConnackAnswersTheLogIn()
    {
        QFETCH(QByteArray, packets);
        QFETCH(QList<int>, codes);
        FakeBroker broker;
        QVERIFY(broker.listen());
        QMQTT::Client client;
        QVERIFY(broker.accept(client));
        broker.peer->readAll();
        QList<int> answers;
        connect(&client, &QMQTT::Client::connacked, this,
                [&](quint8 code) { answers << int(code); });
        QSignalSpy pong(&client, &QMQTT::Client::pong);
        // The PINGRESP after them marks that the client has read them all.
        broker.send(packets + hex("d000"));
        QVERIFY(pong.wait(5000));
        QCOMPARE(answers, codes);
        // A new connection has its own answer.
        client.Disconnect();
        QVERIFY(broker.accept(client));
        broker.peer->readAll();
        answers.clear();
        broker.send(hex("20020000d000"));
        QVERIFY(pong.wait(5000));
        QCOMPARE(answers, QList<int> {0});
    }

    void pubrecIsAnsweredByPubrel()
    {
        FakeBroker broker;
        QVERIFY(broker.listen());
        QMQTT::Client client;
        QVERIFY(broker.accept(client));
        broker.peer->readAll();
        // PUBREC for id 9; the client must answer with PUBREL, header 0x62, carrying the same id.
        broker.send(hex("50020009"));
        QVERIFY(QTest::qWaitFor([&] { return broker.peer->bytesAvailable() >= 4; }, 5000));
        QCOMPARE(broker.peer->readAll().toHex(), QByteArray("62020009"));
    }
};

VK7_TEST(tst_MqttClient)
#include "tst_mqttclient.moc"
