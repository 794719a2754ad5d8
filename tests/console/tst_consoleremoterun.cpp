#include "CmdComm/fpgaregisters.h"
#include "MiQC/miqc.h"
#include "TestCfg/anprojectthread.h"
#include "console/consoledispatcher.h"
#include "consolepeer.h"
#include "data/globalvariable.h"
#include "device/cls_comcyclethread.h"
#include "device/cls_readspithread.h"
#include "instrumentrig.h"
#include "mosquittobroker.h"
#include "remoteproject.h"
#include "rigdevices.h"
#include "settings/devicesettingini.h"
#include "testmain.h"
#include "timescalefloor.h"
#include "ui/console/netsetdialog.h"
#include "ui/console/netsetdialog_p.h"
#include "widgets/tvxpushbutton.h"
#include "windowtap.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <memory>

using namespace RemoteProject;

namespace {

// A service PC on a loopback broker, connected to the console screen of a
// simulated instrument that holds a panel.
class RemoteBench
{
public:
    RemoteBench()
        : rig(QJsonObject {{"chamberTemp", 37.0}}, sample())
        , channel(rig.link.get(), rig.motor.get())
        , reader(rig.collect.get())
    {
        programOptics(rig);
        MiQC::setDevices({rig.temp.get(), rig.motor.get(), rig.mcu.get(), rig.flash.get(),
                          rig.collect.get(), rig.optics.get()});
        GlobalVariable::gs_xstate = 0;
        GlobalVariable::gs_speed = 1200;
        GlobalVariable::gs_cylinder = 40;
        GlobalVariable::gs_cycle = 4;
        GlobalVariable::gs_temp = 37;
    }
    ~RemoteBench()
    {
        // The link is process-wide: the next test connects afresh.
        if (screen && screen->linkState() == 1) {
            windowTap(screen->form()->pushButton_disconnect);
            if (!QTest::qWaitFor([this] { return screen->linkState() == 2; }, 10000))
                qWarning("the console did not disconnect");
        }
        screen.reset(); // ends the run and every series
        MiQC::setDevices({});
    }

    // The broker, the PC and the console, up to the greeting; the reason when not.
    QString open()
    {
        if (!rig.ok())
            return rig.error();
        if (!broker.start())
            return QStringLiteral("no broker");
        DeviceSettingIni::Instance()->reloadIni();
        DeviceSettingIni::Instance()->setConsoleBroker(QStringLiteral("127.0.0.1"), broker.port());
        if (!pc.connectTo(broker.port(), QStringLiteral("service-pc"),
                          QString::fromLatin1(MosquittoBroker::kUser),
                          QString::fromLatin1(MosquittoBroker::kPassword))
            || !pc.subscribe(QString::fromLatin1(ConsolePeer::kServerTopic)))
            return pc.failure();
        RunDevices d = rigDevices(rig, &channel, &reader);
        d.device = rig.device.get();
        screen = std::make_unique<netsetDialog>(nullptr, d);
        screen->show();
        if (!QTest::qWaitForWindowExposed(screen.get()))
            return QStringLiteral("console not shown");
        windowTap(screen->form()->pushButton_connect);
        if (!pc.waitForGreeting())
            return QStringLiteral("no greeting: ") + pc.failure();
        return QString();
    }

    // Sends a request and waits for the next reply with that code.
    ConsolePeer::Envelope ask(const QByteArray &request, quint8 code)
    {
        const int before = pc.replies(code).size();
        if (!pc.request(request) || !pc.waitForReplies(code, before + 1))
            return ConsolePeer::Envelope();
        return pc.replies(code).value(before);
    }
    // The run state of code 83: 0, 1, 2; -1 for none or an empty state.
    int state()
    {
        const QByteArray r = ask(request(83), 83).record;
        return r.size() == 2 ? quint8(r.at(1)) : -1;
    }
    int step()
    {
        const QByteArray r = ask(request(86), 86).record;
        return r.size() == 2 ? quint8(r.at(1)) : -1;
    }
    // Uploads the plain project and starts it with a run of `cycles` cycles.
    bool start(int cycles)
    {
        return pc.request(parameters(0, 1200, cycles, 4))
                && pc.request(upload("remote.pob", kPlainProject))
                && pc.request(request(81, "remote"));
    }
    // Polls state and step until the run has finished; the steps seen, in order.
    QVector<int> stepsUntilFinished(bool *sawRunning)
    {
        QVector<int> steps;
        *sawRunning = false;
        const bool finished = QTest::qWaitFor(
                [&] {
                    const int s = step();
                    if (s >= 0 && (steps.isEmpty() || steps.last() != s))
                        steps << s;
                    const int st = state();
                    *sawRunning = *sawRunning || st == 2;
                    return st == 1;
                },
                120000);
        // The run may have ended between a step and a state poll.
        const int last = finished ? step() : -1;
        if (steps.isEmpty() || steps.last() != last)
            steps << last;
        return steps;
    }

    // The heater's last command at the board is "off", and the disc stands.
    bool heaterAndMotorOff()
    {
        return rig.board.onModel([this] {
            int heater = -1;
            for (const auto &r : rig.board.model->received()) {
                const uchar cmd = r.frame.size() > 1 ? uchar(r.frame.at(1)) : 0;
                if (cmd == 0x30 || cmd == 0x31)
                    heater = cmd;
            }
            return heater == 0x30 && !rig.board.model->running();
        });
    }
    // The low halves of the words written to an FPGA register, in order.
    QVector<int> written(uchar reg)
    {
        QVector<int> out;
        for (quint32 w : rig.fpga.model->writes()) {
            if (((w >> 16) & 0xFF) == reg)
                out << int(w & 0xFFFF);
        }
        return out;
    }

    // The board's echo waits stay long against a busy machine, as in a whole run.
    TimeScaleFloor floor {0.1};
    MosquittoBroker broker;
    InstrumentRig rig;
    CLS_ComCycleThread channel;
    CLS_ReadSpiThread reader;
    ConsolePeer pc;
    std::unique_ptr<netsetDialog> screen;
};

} // namespace

// The remote test run and the file transfer as the service PC sees them
// through the broker: the frames in their envelopes, state, step and stop,
// and the photometer shared with the flash series.
class tst_ConsoleRemoteRun : public QObject
{
    Q_OBJECT

private slots:
    void runOverTheBroker()
    {
        RemoteBench b;
        const QString why = b.open();
        QVERIFY2(why.isEmpty(), qPrintable(why));
        QVERIFY(b.rig.root.writeFile(AnProjectThread::localFile(), "old frames"));
        QCOMPARE(b.state(), 0);

        QVERIFY(b.start(3));
        bool sawRunning = false;
        const QVector<int> steps = b.stepsUntilFinished(&sawRunning);
        QString seen;
        for (int s : steps)
            seen += QString::number(s) + QLatin1Char(' ');
        QVERIFY2(seenInRunOrder(steps), qPrintable(seen));
        QVERIFY(sawRunning);
        QCOMPARE(b.step(), 9);
        QCOMPARE(b.state(), 1); // and again once finished

        // Three frames, each whole in its envelope, the file holding exactly them.
        const QList<ConsolePeer::Envelope> frames = b.pc.replies(84);
        QCOMPARE(frames.size(), 3);
        const int n = (frames.first().record.size() - 1) / 4;
        QVERIFY(n >= 3);
        QByteArray sent;
        for (const ConsolePeer::Envelope &e : frames) {
            QCOMPARE(e.record.size(), 1 + 4 * n);
            QCOMPARE(e.strings, QStringList({b.pc.instrumentId()}));
            sent += e.record;
        }
        QCOMPARE(localFile(), sent);
        // The first frame addresses samples 1..n, the second n+1..2n, and so on.
        QVector<int> expected;
        for (int i = 1; i <= 3 * n; ++i)
            expected << i;
        QCOMPARE(b.written(Fpga::kAd1AddressReg), expected);
        QCOMPARE(b.written(Fpga::kAd2AddressReg), expected);
        QVERIFY(QTest::qWaitFor([&] { return b.heaterAndMotorOff(); }, 10000));
        QVERIFY(!QFile::exists(QStringLiteral("VORIKA_Project/remote.pob")));
    }

    // Code 82 ends a running run at step 10; the console's stop (57) answers
    // and leaves the run to the PC.
    void stopsEndTheRun_data()
    {
        QTest::addColumn<int>("code");
        QTest::newRow("82") << 82;
        QTest::newRow("57") << 57;
    }
    void stopsEndTheRun()
    {
        QFETCH(int, code);
        RemoteBench b;
        const QString why = b.open();
        QVERIFY2(why.isEmpty(), qPrintable(why));
        QVERIFY(b.start(200));
        QVERIFY(b.pc.waitForReplies(84, 1, 120000));
        QCOMPARE(b.state(), 2);
        QVERIFY(b.pc.request(request(quint8(code))));
        if (code == 57) {
            QVERIFY(b.pc.waitForReplies(64, 1));
            const int before = b.pc.replies(84).size();
            QVERIFY(b.pc.waitForReplies(84, before + 1, 120000));
            QCOMPARE(b.state(), 2);
            QVERIFY(b.pc.request(request(82)));
        }
        QVERIFY(QTest::qWaitFor([&] { return b.state() == 1; }, 60000));
        QCOMPARE(b.step(), 10);
        QVERIFY(QTest::qWaitFor([&] { return b.heaterAndMotorOff(); }, 10000));
        const int frames = b.pc.replies(84).size();
        QVERIFY(frames < 200);
        QCOMPARE(localFile().size(), frames * b.pc.replies(84).first().record.size());
    }

    // One photometer user at a time: a start during a flash series is
    // refused and starts nothing, while the series goes on.
    void photometerSharedWithTheSeries_data()
    {
        QTest::addColumn<QByteArray>("series");
        // Forty groups of sixty passes, and 255 passes of ten flashes.
        QByteArray whole(1, char(73));
        for (int i = 0; i < 40; ++i)
            whole += QByteArray::fromHex("1400800090");
        QTest::newRow("73") << whole;
        QTest::newRow("76") << request(76, QByteArray::fromHex("0100800400900aff"));
    }
    void photometerSharedWithTheSeries()
    {
        QFETCH(QByteArray, series);
        RemoteBench b;
        const QString why = b.open();
        QVERIFY2(why.isEmpty(), qPrintable(why));
        const quint8 code = quint8(series.at(0));
        QVERIFY(b.pc.request(series));
        QVERIFY(b.pc.waitForReplies(code, 1, 60000));
        QVERIFY(b.start(3));
        QCOMPARE(b.state(), 0); // answered after the start: no run exists
        QVERIFY(b.screen->dispatcher()->photometerBusy());
        QVERIFY(b.pc.replies(84).isEmpty());
    }

    // During a run a forced collection, a stray-light series and a stability
    // series get their refusal, and the run goes on.
    void opticalCommandsDuringARun()
    {
        RemoteBench b;
        const QString why = b.open();
        QVERIFY2(why.isEmpty(), qPrintable(why));
        QVERIFY(b.start(200));
        QVERIFY(b.pc.waitForReplies(84, 1, 120000));
        const struct
        {
            QByteArray request;
            quint8 tag;
        } cases[] = {{request(35, QByteArray::fromHex("0104")), 36},
                     {request(70, QByteArray::fromHex("0100800400900a")), 70},
                     {request(76, QByteArray::fromHex("0100800400900a05")), 76}};
        for (const auto &c : cases) {
            const ConsolePeer::Envelope e = b.ask(c.request, c.tag);
            QCOMPARE(e.record, QByteArray(1, char(c.tag)) + '\0');
        }
        QCOMPARE(b.state(), 2); // the run went on
        QVERIFY(b.pc.request(request(82)));
        QVERIFY(QTest::qWaitFor([&] { return b.state() == 1; }, 60000));
    }

    // A file written with 66 reads back whole with 65, binary bytes included.
    void fileRoundTrip()
    {
        RemoteBench b;
        const QString why = b.open();
        QVERIFY2(why.isEmpty(), qPrintable(why));
        QByteArray content;
        for (int i = 0; i < 70000; ++i)
            content.append(char((i * 7) & 0xFF));
        content += QByteArray("\r\n\xC3\x28\0end", 8);
        QVERIFY(QDir().mkpath(b.rig.root.appDir() + QStringLiteral("/TmpData")));
        QVERIFY(b.pc.request(upload("TmpData/remote.bin", content)));
        const ConsolePeer::Envelope e = b.ask(request(65, "TmpData/remote.bin"), 65);
        QCOMPARE(e.record, QByteArray(1, char(65)) + char(18) + "TmpData/remote.bin" + content);
        QCOMPARE(b.rig.root.readFile(QStringLiteral("TmpData/remote.bin")), content);
    }
};

VK7_TEST(tst_ConsoleRemoteRun)
#include "tst_consoleremoterun.moc"
