#include "fuzztarget.h"

#include "Client/cloudcommands.h"
#include "Client/cloudenvelope.h"
#include "Client/qmqtt_frame.h"
#include "Client/qmqtt_message.h"
#include "Client/qmqtt_network.h"
#include "Client/qmqttinstance.h"
#include "data/globalvariable.h"
#include "links/bluetoothframe.h"
#include "links/bluetoothprotocol.h"
#include "links/resultlinkprotocol.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>

#include <cstdio>
#include <cstdlib>

// The result links, the Bluetooth frames and the cloud link: what their peers send.
namespace {

void fail(const char *what)
{
    std::fprintf(stderr, "fuzz oracle: %s\n", what);
    std::abort();
}

class PcPeer : public ResultLinkProtocol
{
public:
    explicit PcPeer(const Options &o)
        : ResultLinkProtocol(o)
    { }

protected:
    bool writeToPeer(const QByteArray &) override { return true; }
    void orderAdded() override { }
};

class BtPeer : public BluetoothProtocol
{
public:
    BtPeer()
        : BluetoothProtocol(0, true)
    { }

protected:
    bool writeToPeer(const QByteArray &) override { return true; }
    void orderAdded() override { }
    void codeTaken() override { }
};

ResultLinkProtocol::Options lisOptions()
{
    ResultLinkProtocol::Options o;
    o.bufferLimit = 256 * 1024;
    o.messagePauseMs = 0;
    o.timestampOffsetS = 0;
    o.answersConnect = false;
    o.takesPatientUpdates = false;
    return o;
}

ResultLinkProtocol::Options pcOptions()
{
    ResultLinkProtocol::Options o;
    o.messagePauseMs = 0;
    return o;
}

// A worklist order never holds what the intake refuses.
void checkOrders()
{
    for (const PatientGet &o : GlobalVariable::patientvec.toVector()) {
        if (!o.sex.isEmpty() && o.sex != QLatin1String("M") && o.sex != QLatin1String("F")
            && o.sex != QLatin1String("O"))
            fail("worklist order with a sex outside M, F, O taken");
        for (const QString &t : {o.name, o.id, o.birthday, o.ward, o.dsp26, o.department}) {
            for (QChar c : t) {
                if (c.unicode() < 0x20)
                    fail("worklist order with a control character taken");
            }
        }
    }
    GlobalVariable::patientvec.clear();
}

} // namespace

// The result-link protocol of the PC, Bluetooth and LIS links: frames, command
// words, DSP lines and MSG_M_UPDATE blocks, whole and in chunks. The first byte
// picks the link (PC, Bluetooth, LIS socket) and the chunk size.
VK7_FUZZ_TARGET(resultlink)
{
    if (data.isEmpty())
        return;
    static PcPeer *pc = new PcPeer(pcOptions());
    static BtPeer *bt = new BtPeer;
    static PcPeer *lis = new PcPeer(lisOptions());
    const uchar pick = uchar(data.at(0));
    const QByteArray rest = data.mid(1);
    ResultLinkProtocol *link = pick % 3 == 0 ? static_cast<ResultLinkProtocol *>(pc)
            : pick % 3 == 1                  ? static_cast<ResultLinkProtocol *>(bt)
                                             : static_cast<ResultLinkProtocol *>(lis);
    const int chunk = (pick >> 2) == 0 ? rest.size() + 1 : int(pick >> 2);
    for (int at = 0; at < rest.size(); at += chunk)
        link->receive(rest.mid(at, chunk));
    checkOrders();
    link->clearPending();
}

// The LIS's HTTP reply body, taken as the link takes it: a reply that carries
// results or worklist patients stands alone.
VK7_FUZZ_TARGET(lisreply)
{
    static PcPeer *lis = new PcPeer(lisOptions());
    if (!data.contains("ReturnResult") && !data.contains("PatientInformation"))
        return;
    lis->clearPending();
    lis->receive(data);
    checkOrders();
}

// The Bluetooth frame scanner and the payloads it hands on.
VK7_FUZZ_TARGET(btframe)
{
    QByteArray buffer = data;
    for (const QByteArray &payload : BluetoothFrame::takeFrames(&buffer)) {
        if (payload.isEmpty() || payload.size() > BluetoothFrame::kMaxPayload)
            fail("frame payload outside its bounds");
        BluetoothFrame::decodePayload(payload);
    }
    if (buffer.size() > data.size())
        fail("scanner grew the buffer");
}

// The MQTT packet reader, fed over a loopback socket as the broker would.
VK7_FUZZ_TARGET(mqttpackets)
{
    static QTcpServer *server = [] {
        auto *s = new QTcpServer;
        if (!s->listen(QHostAddress::LocalHost, 0))
            fail("no loopback listener");
        return s;
    }();
    QMQTT::Network network;
    int frames = 0;
    QObject::connect(&network, &QMQTT::Network::received, [&frames](QMQTT::Frame &frame) {
        ++frames;
        // What the client reads of a packet: a word, strings and the payload.
        frame.readInt();
        frame.readString();
        frame.readChar();
    });
    network.connectTo(QStringLiteral("127.0.0.1"), server->serverPort());
    if (!server->waitForNewConnection(5000))
        fail("no loopback connection");
    QTcpSocket *peer = server->nextPendingConnection();
    peer->write(data);
    peer->flush();
    peer->disconnectFromHost();
    QElapsedTimer waited;
    waited.start();
    while (network.state() != QAbstractSocket::UnconnectedState && !waited.hasExpired(2000)) {
        peer->waitForBytesWritten(10);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    network.Disconnect();
    delete peer;
}

// The cloud envelope reader and the dispatch of what the server sends. A
// confirmation that is not whole must confirm nothing.
VK7_FUZZ_TARGET(cloudrecord)
{
    static QMqttInstance *link = QMqttInstance::Instance();
    static const QStringList words {CMD_CHKRESULT_SUCCESS, CMD_CHKERRDATA_SUCCESS,
                                    CMD_QCRESULT_SUCCESS,  CMD_PATIENTINFO,
                                    CMD_MACHINEERRDATA,    CMD_COMPENSATE_SUCCESS};
    QByteArray payload = data;
    // Half the inputs start with a real word, so the field readers are reached.
    if (!data.isEmpty() && (uchar(data.at(0)) & 1)) {
        QByteArray head;
        QDataStream out(&head, QIODevice::WriteOnly);
        out.setVersion(kCloudStreamVersion);
        out << words.at((uchar(data.at(0)) >> 1) % words.size());
        payload = head + data.mid(1);
    }
    bool confirmed = false;
    const QMetaObject::Connection c = QObject::connect(
            link, &QMqttInstance::Signals_MQTT_ResultConfirmed, [&confirmed] { confirmed = true; });
    link->Slots_MQTT_Received(QMQTT::Message(0, QStringLiteral("fuzz"), payload));
    QObject::disconnect(c);
    if (!confirmed)
        return;
    CloudRecordReader record(payload);
    QDataStream &in = record.stream();
    qint32 time = 0, panel = 0, index = 0;
    QString text;
    if (record.word() == CMD_QCRESULT_SUCCESS)
        in >> time >> text;
    else
        in >> time >> panel >> text >> index;
    if (in.status() != QDataStream::Ok || !in.atEnd())
        fail("a confirmation that is not whole confirmed a record");
}
