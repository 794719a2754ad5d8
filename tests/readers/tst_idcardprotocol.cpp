#include "device/idcardctl.h"
#include "device/readerserialport.h"
#include "idcardmodel.h"
#include "platform/clock.h"
#include "platform/serialline.h"
#include "readerrig.h"
#include "simserialport.h"
#include "temproot.h"
#include "testmain.h"
#include "timescalefloor.h"

#include <QElapsedTimer>
#include <QThread>

namespace {
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// A reply as the module frames it, with its checksum, or a wrong one.
QByteArray reply(const char *body, bool corrupt = false)
{
    return IdCardModel::frame(hex(body), corrupt);
}

// The module with a card on it, opened by the reader and then silenced, so
// that every reply the reader parses is one the test hands it.
struct CardRig
{
    CardRig()
    {
        module = rig.add(new IdCardModel,
                         {{"present", true},
                          {"card",
                           QJsonObject {{"name", "Li"},
                                        {"sex", "2"},
                                        {"birth", "19800101"},
                                        {"id", "110101198001010022"}}}});
        reader = IDCardCtl::Instance();
        {
            TimeScaleFloor floor(0.2); // the open's answer, against scheduling pauses
            opened = module && reader->StartComm();
        }
        if (module)
            SimRig::event(module, {{"silent", true}});
    }
    ~CardRig() { reader->CloseComm(); }

    QStringList commands() const
    {
        IdCardModel *m = module;
        return SimRig::onModel(m, [m] { return m->commands(); });
    }
    // Writes a marker frame and waits until the module has it: every frame
    // written before has arrived. The count of frames received, the marker's included.
    int settle()
    {
        reader->WriteMyCom(hex("5A5A"));
        QElapsedTimer waited;
        waited.start();
        QStringList sent = commands();
        while (sent.count(QStringLiteral("5a5a")) <= m_markers && !waited.hasExpired(10000)) {
            QThread::msleep(5);
            sent = commands();
        }
        ++m_markers;
        return sent.size();
    }
    // What the reader sent between two settles.
    QStringList sentBetween(int from, int to) const { return commands().mid(from, to - from - 1); }

    SimRig rig;
    IdCardModel *module = nullptr;
    IDCardCtl *reader = nullptr;
    bool opened = false;

private:
    int m_markers = 0;
};
} // namespace

// The identity-card module's framed protocol: the frames the reader sends and
// what it does with each reply.
class tst_IdCardProtocol : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Clock::setTimeScale(0.01); }

    void commandFramesByteByByte()
    {
        CardRig rig;
        QVERIFY(rig.opened);
        rig.reader->Find_card();
        rig.reader->Choose_card();
        rig.reader->Read_card();
        const QByteArray expected = hex("AAAAAA9669000311FFED") + hex("AAAAAA96690003200122")
                + hex("AAAAAA96690003200221") + hex("AAAAAA96690003300132");
        IdCardModel *m = rig.module;
        QTRY_COMPARE(SimRig::onModel(m, [m] { return m->rawReceived(); }), expected);
        QCOMPARE(IDCardCtl::GetPCC({}), uchar(0));
        QCOMPARE(IDCardCtl::GetPCC({0x5A}), uchar(0x5A));
        QCOMPARE(IDCardCtl::GetPCC({0x00, 0x03, 0x11, 0xFF}), uchar(0xED));
    }

    void replyParser_data()
    {
        QTest::addColumn<QString>("asked"); // the command awaiting its reply
        QTest::addColumn<QList<QByteArray>>("polls"); // bytes of each poll
        QTest::addColumn<QStringList>("sent"); // what the reader sends next
        using Polls = QList<QByteArray>;
        const QByteArray ok = reply("000090");
        const QByteArray found = reply("00009f00000000");
        QTest::newRow("initialised: find card") << "init" << Polls {ok} << QStringList {"2001"};
        QTest::newRow("initialise failed: again")
                << "init" << Polls {reply("000091")} << QStringList {"11ff"};
        QTest::newRow("no card yet: find again")
                << "find" << Polls {reply("000080")} << QStringList {"2001"};
        QTest::newRow("card found: select") << "find" << Polls {found} << QStringList {"2002"};
        QTest::newRow("select failed: initialise")
                << "select" << Polls {reply("000081")} << QStringList {"11ff"};
        QTest::newRow("selected: read") << "select" << Polls {ok} << QStringList {"3001"};
        QTest::newRow("wrong checksum: nothing sent")
                << "init" << Polls {reply("000090", true)} << QStringList {};
        QTest::newRow("split over two polls: acted on once")
                << "init" << Polls {ok.left(6), ok.mid(6)} << QStringList {"2001"};
        QTest::newRow("two replies in one poll: both, in order")
                << "init" << Polls {ok + found} << QStringList {"2001", "2002"};
        QTest::newRow("a burst of replies: the first four acted on")
                << "init" << Polls {ok.repeated(1000)}
                << QStringList {"2001", "2001", "2001", "2001"};
        QTest::newRow("noise before the reply")
                << "init" << Polls {hex("0102AA55") + ok} << QStringList {"2001"};
        QTest::newRow("length below the status bytes: skipped, next reply read")
                << "init" << Polls {hex("AAAAAA966900020000") + ok} << QStringList {"2001"};
    }
    void replyParser()
    {
        QFETCH(QString, asked);
        QFETCH(QList<QByteArray>, polls);
        QFETCH(QStringList, sent);
        CardRig rig;
        QVERIFY(rig.opened);
        if (asked == QLatin1String("init"))
            rig.reader->Send_Init();
        else if (asked == QLatin1String("find"))
            rig.reader->Find_card();
        else
            rig.reader->Choose_card();
        const int before = rig.settle();
        for (QByteArray bytes : polls)
            rig.reader->unpack(bytes);
        QCOMPARE(rig.sentBetween(before, rig.settle()), sent);
    }

    void readCardHandsOverTheRecord()
    {
        CardRig rig;
        QVERIFY(rig.opened);
        Caught patient(rig.reader, &IDCardCtl::GetPatient);
        rig.reader->Read_card();
        const QByteArray record = IdCardModel::record({{"name", "Li"},
                                                       {"sex", "2"},
                                                       {"birth", "19800101"},
                                                       {"id", "110101198001010022"}});
        QByteArray bytes
                = IdCardModel::frame(hex("00009001000400") + record + QByteArray(1024, 'Z'));
        const int before = rig.settle();
        rig.reader->unpack(bytes);
        QTRY_COMPARE(patient.count(), 1);
        QCOMPARE(patient.at(0).at(0).toByteArray(), record);
        QCOMPARE(rig.sentBetween(before, rig.settle()), QStringList()); // silent after a read

        // A reply that stops before the end of the text block hands over nothing.
        rig.reader->Read_card();
        const int asked = rig.settle();
        QByteArray shortRead = IdCardModel::frame(hex("00009001000400") + record.left(100));
        rig.reader->unpack(shortRead);
        QCOMPARE(rig.sentBetween(asked, rig.settle()), QStringList {"11ff"});
        QCOMPARE(patient.count(), 1);
    }

    // A frame begun on a line that was closed does not take its end from the
    // line opened next (another module, or the same one re-plugged): the
    // restarted sequence waits for an answer from the new line.
    void reopenForgetsAFrameBegunBefore()
    {
        CardRig rig;
        QVERIFY(rig.opened);
        const QByteArray ok = reply("000090");
        rig.reader->Send_Init();
        rig.settle();
        QByteArray begun = ok.left(8);
        rig.reader->unpack(begun);
        rig.reader->CloseComm();
        SimRig::event(rig.module, {{"silent", false}});
        {
            TimeScaleFloor floor(0.2);
            QVERIFY(rig.reader->StartComm());
        }
        SimRig::event(rig.module, {{"silent", true}});
        rig.reader->Send_Init(); // as the check driver's Start does
        const int asked = rig.settle();
        QByteArray rest = ok.mid(8);
        rig.reader->unpack(rest);
        QCOMPARE(rig.sentBetween(asked, rig.settle()), QStringList());
    }

    // A line that keeps bringing bytes: every read of a reader's port ends
    // after a bounded amount, and nothing is lost on the way.
    void portReadsAreBounded()
    {
        TempRoot root;
        QThread thread;
        thread.start();
        auto *line = new SimSerialPort(QStringLiteral("/dev/ttyUSB5"));
        line->moveToThread(&thread);
        bool opened = false;
        QMetaObject::invokeMethod(
                line, [&] { opened = line->open(); }, Qt::BlockingQueuedConnection);
        QVERIFY(opened);
        ReaderSerialPort port(QStringLiteral("/dev/ttyUSB5"));
        QVERIFY(port.open(115200));
        const int total = 1 << 20;
        QMetaObject::invokeMethod(
                line, [line] { line->write(QByteArray(total, 'A')); },
                Qt::BlockingQueuedConnection);
        int got = 0;
        int largest = 0;
        QElapsedTimer waited;
        waited.start();
        while (got < total && !waited.hasExpired(60000)) {
            const QByteArray bytes = port.readAll();
            largest = qMax(largest, bytes.size());
            got += bytes.size();
            if (bytes.isEmpty())
                QThread::msleep(1);
        }
        port.close();
        QMetaObject::invokeMethod(
                line, [line] { delete line; }, Qt::BlockingQueuedConnection);
        thread.quit();
        thread.wait();
        QVERIFY(largest <= ReaderSerialPort::kMaxRead);
        QCOMPARE(got, total);
    }

    void moduleIgnoresAFrameThatDoesNotAddUp()
    {
        SimRig rig;
        IdCardModel *module = rig.add(new IdCardModel, {{"present", true}});
        QVERIFY(module);
        SerialLine line(QStringLiteral("/dev/ttyUSB0"));
        QVERIFY(line.open(115200));
        const QByteArray bad = hex("AAAAAA9669000311FFEE");
        const QByteArray good = hex("AAAAAA9669000311FFED");
        QCOMPARE(line.write(bad.constData(), bad.size(), 1000), qint64(bad.size()));
        QCOMPARE(line.write(good.constData(), good.size(), 1000), qint64(good.size()));
        QByteArray answer;
        const QByteArray initialised = hex("AAAAAA9669000400009094");
        QElapsedTimer waited;
        waited.start();
        while (answer.size() < initialised.size() && !waited.hasExpired(10000)) {
            char buffer[64];
            if (line.waitForReadable(100)) {
                const qint64 n = line.read(buffer, sizeof buffer);
                if (n > 0)
                    answer.append(buffer, int(n));
            }
        }
        QCOMPARE(answer, initialised); // one answer: to the good frame only
        QCOMPARE(SimRig::onModel(module, [module] { return module->rejected(); }), 1);
        QCOMPARE(SimRig::onModel(module, [module] { return module->commands(); }),
                 QStringList {"11ff"});
    }
};

VK7_TEST(tst_IdCardProtocol)
#include "tst_idcardprotocol.moc"
