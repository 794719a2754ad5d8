#include "Client/pathconfine.h"
#include "CmdComm/fpgaregisters.h"
#include "MiQC/miqc.h"
#include "TestCfg/anprojectthread.h"
#include "console/consoleremote.h"
#include "data/globalvariable.h"
#include "device/cls_comcyclethread.h"
#include "device/cls_readspithread.h"
#include "instrumentrig.h"
#include "platform/clock.h"
#include "platform/spibus.h"
#include "remoteproject.h"
#include "rigdevices.h"
#include "settings/devicesettingini.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QTest>

#include <atomic>
#include <functional>
#include <mutex>

namespace {
using namespace RemoteProject;

// The replies, each with the instrument time it was handed over.
struct Replies
{
    ConsoleRemote::Sink sink()
    {
        return [this](const QByteArray &record) {
            std::lock_guard<std::mutex> lock(mutex);
            records << record;
            times << Clock::monotonicMs();
        };
    }
    QList<QByteArray> withCode(quint8 code) const
    {
        std::lock_guard<std::mutex> lock(mutex);
        QList<QByteArray> out;
        for (const QByteArray &r : records) {
            if (!r.isEmpty() && quint8(r.at(0)) == code)
                out << r;
        }
        return out;
    }
    int count() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        return records.size();
    }
    QByteArray last() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        return records.value(records.size() - 1);
    }
    mutable std::mutex mutex;
    QList<QByteArray> records;
    QList<qint64> times;
};

// Every SPI word the program sends, with its instrument time; a hook may
// hold the sending thread.
class SpiWatch : public SpiBus
{
public:
    SpiWatch()
        : m_real(SpiBus::instance())
    {
        SpiBus::setInstance(this);
    }
    ~SpiWatch() override { SpiBus::setInstance(nullptr); }
    bool transfer(quint32 word, quint32 *received) override
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_words << qMakePair(Clock::monotonicMs(), word);
        }
        if (hook)
            hook(word);
        return m_real->transfer(word, received);
    }
    // Times of the words whose top 16 bits are head, and their low 16 bits.
    QVector<QPair<qint64, int>> find(quint32 head) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        QVector<QPair<qint64, int>> out;
        for (const auto &w : m_words) {
            if (w.second >> 16 == head)
                out << qMakePair(w.first, int(w.second & 0xFFFF));
        }
        return out;
    }
    static quint32 readHead(uchar reg) { return 0x8000u | reg; }
    std::function<void(quint32)> hook;

private:
    SpiBus *m_real;
    mutable std::mutex m_mutex;
    QVector<QPair<qint64, quint32>> m_words;
};

// The instrument time at which the run logged that it began testing, on its
// own thread: the table's wait begins after that line.
class TestingMark
{
public:
    TestingMark()
    {
        at() = -1;
        previous() = qInstallMessageHandler(&TestingMark::take);
    }
    ~TestingMark() { qInstallMessageHandler(previous()); }
    qint64 time() const { return at(); }

private:
    static std::atomic<qint64> &at()
    {
        static std::atomic<qint64> stamp {-1};
        return stamp;
    }
    static QtMessageHandler &previous()
    {
        static QtMessageHandler handler = nullptr;
        return handler;
    }
    static void take(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (message == QLatin1String("project testing")) {
            qint64 none = -1;
            at().compare_exchange_strong(none, Clock::monotonicMs());
        }
        previous()(type, context, message);
    }
};

struct Rig
{
    Rig()
        : rig(QJsonObject {{"chamberTemp", 37.0}}, sample())
        , channel(rig.link.get(), rig.motor.get())
        , reader(rig.collect.get())
        , remote(replies.sink(), devices())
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
    ~Rig()
    {
        remote.stop();
        MiQC::setDevices({});
    }
    RunDevices devices()
    {
        RunDevices d = rigDevices(rig, &channel, &reader);
        d.device = rig.device.get();
        return d;
    }
    void send(const QByteArray &r) { QVERIFY(remote.handle(quint8(r.at(0)), r)); }
    // Uploads and starts a project with a short run.
    void start(const QByteArray &name, const QByteArray &content, int cycles)
    {
        send(parameters(0, 1200, cycles, 4));
        send(upload(name + ".pob", content));
        send(request(81, name));
    }
    bool finished(int ms = 120000)
    {
        return QTest::qWaitFor([this] { return remote.run() && remote.run()->isFinished(); }, ms);
    }
    quint32 fpgaReg(int reg)
    {
        return rig.fpga.onModel([this, reg] {
            QString answer;
            rig.fpga.model->command(QStringLiteral("fpga reg %1").arg(reg), &answer);
            return answer.toUInt();
        });
    }

    InstrumentRig rig;
    CLS_ComCycleThread channel;
    CLS_ReadSpiThread reader;
    Replies replies;
    ConsoleRemote remote;
};

// The first count read of each cycle (a short count is read again at once).
QVector<qint64> cycleStarts(const QVector<QPair<qint64, int>> &reads)
{
    QVector<qint64> starts;
    for (const auto &read : reads) {
        if (starts.isEmpty() || read.first - starts.last() >= 1000)
            starts << read.first;
    }
    return starts;
}

// Asks for the run's step and reads it from the step answer: the run's data
// frames are sent from its own thread and may land after it.
int askStep(Rig &r)
{
    r.send(request(86));
    const QList<QByteArray> answers = r.replies.withCode(86);
    return !answers.isEmpty() && answers.last().size() == 2 ? quint8(answers.last().at(1)) : -1;
}

} // namespace

class tst_ConsoleRemote : public QObject
{
    Q_OBJECT

private slots:
    // Forty frames, one per cycle after the first wait, each the cycle's
    // samples in table order, and the local file holds exactly what was sent.
    void remoteRunSendsFortyFrames()
    {
        Rig r;
        QVERIFY2(r.rig.ok(), qPrintable(r.rig.error()));
        QVERIFY(r.rig.root.writeFile(AnProjectThread::localFile(), "old frames"));
        SpiWatch spi;
        r.send(upload("remote.pob", kPlainProject));
        r.send(request(81, "remote"));
        QVERIFY(r.remote.run());
        QVector<int> steps;
        QVERIFY(QTest::qWaitFor(
                [&] {
                    const int step = askStep(r);
                    if (steps.isEmpty() || steps.last() != step)
                        steps << step;
                    return r.remote.run()->isFinished();
                },
                120000));
        const int finalStep = askStep(r);
        if (finalStep != steps.last())
            steps << finalStep;
        QString seen;
        for (int step : steps)
            seen += QString::number(step) + QLatin1Char(' ');
        QVERIFY2(seenInRunOrder(steps), qPrintable(seen));

        const QList<QByteArray> frames = r.replies.withCode(84);
        QCOMPARE(frames.size(), 40);
        const int n = (frames.first().size() - 1) / 4;
        QVERIFY(n >= 3);
        QByteArray sent;
        for (const QByteArray &f : frames) {
            QCOMPARE(f.size(), 1 + 4 * n);
            sent += f;
        }
        QCOMPARE(localFile(), sent);

        // AD1 addresses: the first frame reads 1..n, the second n+1..2n.
        const auto addresses = spi.find(Fpga::kAd1AddressReg);
        QVERIFY(addresses.size() >= 40 * n);
        for (int i = 0; i < 2 * n; ++i)
            QCOMPARE(addresses.at(i).second, i + 1);
        // Each cycle starts with its count read, a period after the last one;
        // the first a period after the flashes were started.
        const QVector<qint64> cycles
                = cycleStarts(spi.find(SpiWatch::readHead(Fpga::kSampleCountReg)));
        const auto starts = spi.find(Fpga::kFlashStartReg);
        QVERIFY(!starts.isEmpty());
        QCOMPARE(cycles.size(), 40);
        QVERIFY(cycles.first() - starts.last().first >= 4000);
        // A little less than a period: the cycle's clock starts just before its read.
        for (int i = 1; i < cycles.size(); ++i)
            QVERIFY2(cycles.at(i) - cycles.at(i - 1) >= 3500, qPrintable(QString::number(i)));

        // The lamp, the heater and the motor are off; the state is 1, and the
        // run's project file goes while another project stays.
        QVERIFY(QTest::qWaitFor([&] { return !r.rig.motor->IsRotating(); }, 10000));
        QVERIFY(r.rig.root.writeFile(QStringLiteral("VORIKA_Project/other.pob"), kHdlcProject));
        r.send(request(83));
        QCOMPARE(r.replies.last(), QByteArray("\x53\x01"));
        QVERIFY(!QFile::exists(QStringLiteral("VORIKA_Project/remote.pob")));
        QVERIFY(QFile::exists(QStringLiteral("VORIKA_Project/other.pob")));
        r.send(request(83));
        QCOMPARE(r.replies.last(), QByteArray("\x53\x01"));
    }

    // The HDL-C item with a second phase adds ten frames of its two entries.
    void hdlcPhaseAddsItsFrames()
    {
        Rig r;
        QVERIFY2(r.rig.ok(), qPrintable(r.rig.error()));
        r.start("remoteh", kHdlcProject, 3);
        QVERIFY(r.finished());
        QCOMPARE(r.remote.run()->GetProjectStep(), 9);
        QCOMPARE(r.replies.withCode(84).size(), 3);
        const QList<QByteArray> hdlc = r.replies.withCode(85);
        QCOMPARE(hdlc.size(), 10);
        for (const QByteArray &f : hdlc)
            QCOMPARE(f.size(), 1 + 2 * 4);
    }

    // State and step before, during and after a stop.
    void stateStepAndStop()
    {
        Rig r;
        QVERIFY2(r.rig.ok(), qPrintable(r.rig.error()));
        r.send(request(83));
        QCOMPARE(r.replies.last(), QByteArray("\x53\x00", 2));
        const int before = r.replies.count();
        r.send(request(82));
        r.send(request(86));
        QCOMPARE(r.replies.count(), before); // no run: nothing to stop or report

        r.start("remote", kPlainProject, 40);
        QVERIFY(QTest::qWaitFor([&] { return !r.replies.withCode(84).isEmpty(); }, 120000));
        r.send(request(83));
        QCOMPARE(r.replies.last(), QByteArray("\x53\x02"));
        r.send(request(82));
        QVERIFY(r.finished());
        r.send(request(86));
        QCOMPARE(r.replies.last(), QByteArray("\x56\x0A"));
        QVERIFY(QTest::qWaitFor([&] { return !r.rig.motor->IsRotating(); }, 10000));
        QVERIFY(r.replies.withCode(84).size() < 40);
    }

    // The table wait: 10 s in lamp modes 1 and 2, else 25 s.
    void tableWaitFollowsTheMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("shortWait");
        for (int mode = 0; mode <= 4; ++mode)
            QTest::newRow(qPrintable(QString::number(mode))) << mode << (mode == 1 || mode == 2);
    }
    void tableWaitFollowsTheMode()
    {
        QFETCH(int, mode);
        QFETCH(bool, shortWait);
        Rig r;
        QVERIFY2(r.rig.ok(), qPrintable(r.rig.error()));
        SpiWatch spi;
        TestingMark testing;
        r.send(parameters(mode, 1200, 1, 4));
        r.send(upload("remote.pob", kPlainProject));
        r.send(request(81, "remote"));
        QVERIFY(r.finished());
        // The table's words (kind 0x01) go out on the sender's own thread
        // once the wait has begun; the flashes start when it ends.
        const auto table = spi.find(0x0100 | 0);
        const auto starts = spi.find(Fpga::kFlashStartReg);
        QVERIFY(!table.isEmpty() && !starts.isEmpty());
        QVERIFY(testing.time() >= 0 && testing.time() <= table.first().first);
        const qint64 wait = starts.last().first - testing.time();
        QVERIFY2(wait >= (shortWait ? 10000 : 25000), qPrintable(QString::number(wait)));
        if (shortWait)
            QVERIFY2(wait < 20000, qPrintable(QString::number(wait)));
    }

    // A cycle that ran over its period is followed by a whole period.
    void slowCycleIsFollowedByAFullPeriod()
    {
        Rig r;
        QVERIFY2(r.rig.ok(), qPrintable(r.rig.error()));
        SpiWatch spi;
        std::atomic<bool> slowed {false};
        spi.hook = [&](quint32 word) {
            if (word >> 16 == SpiWatch::readHead(Fpga::kSampleCountReg)
                && r.replies.withCode(84).size() == 1 && !slowed.exchange(true))
                Clock::sleepMs(5000);
        };
        r.start("remote", kPlainProject, 3);
        QVERIFY(r.finished());
        spi.hook = nullptr;
        const QVector<qint64> cycles
                = cycleStarts(spi.find(SpiWatch::readHead(Fpga::kSampleCountReg)));
        QCOMPARE(cycles.size(), 3);
        QVERIFY2(cycles.at(2) - cycles.at(1) >= 8500,
                 qPrintable(QString::number(cycles.at(2) - cycles.at(1))));
        QCOMPARE(r.replies.withCode(84).size(), 3);
    }

    // A second start stops the first run and begins afresh; one whose old run
    // does not end within 10 s is refused.
    void secondStartDuringARun()
    {
        Rig r;
        QVERIFY2(r.rig.ok(), qPrintable(r.rig.error()));
        r.start("remote", kPlainProject, 40);
        QVERIFY(QTest::qWaitFor([&] { return r.replies.withCode(84).size() >= 2; }, 120000));
        r.send(parameters(0, 1200, 2, 4));
        r.send(upload("remote.pob", kPlainProject));
        r.send(request(81, "remote"));
        QVERIFY(r.finished());
        QCOMPARE(r.remote.run()->GetProjectStep(), 9);
        // The local file was emptied for the new run: its two frames only.
        const QList<QByteArray> frames = r.replies.withCode(84);
        QVERIFY(frames.size() >= 4);
        QCOMPARE(localFile(), frames.at(frames.size() - 2) + frames.last());

        // An old run held in a sample read for 20 s keeps its place.
        SpiWatch spi;
        std::atomic<bool> hold {false};
        std::atomic<bool> held {false};
        spi.hook = [&](quint32 word) {
            if (hold && word >> 16 == SpiWatch::readHead(Fpga::kSampleCountReg)
                && !held.exchange(true))
                Clock::sleepMs(20000);
        };
        r.start("remote", kPlainProject, 40);
        QVERIFY(QTest::qWaitFor([&] { return !r.replies.withCode(84).isEmpty(); }, 120000));
        hold = true;
        QVERIFY(QTest::qWaitFor([&] { return held.load(); }, 60000));
        AnProjectThread *stuck = r.remote.run();
        r.send(upload("remote.pob", kPlainProject));
        r.send(request(81, "remote"));
        QCOMPARE(r.remote.run(), stuck);
        // It ended on the refused start's stop request, as a stop or a short count.
        QVERIFY(r.finished());
        QVERIFY(stuck->GetProjectStep() == 8 || stuck->GetProjectStep() == 10);
        spi.hook = nullptr;
    }

    // A cycle of 20 minutes: a stop wakes the run at once, so that a new
    // start replaces it at once, and the console's end does not wait for the cycle.
    void longCycleStoppedAtOnce()
    {
        Rig r;
        QVERIFY2(r.rig.ok(), qPrintable(r.rig.error()));
        SpiWatch spi;
        const auto waiting = [&] { return !spi.find(Fpga::kFlashStartReg).isEmpty(); };
        r.send(parameters(0, 1200, 3, 1200));
        r.send(upload("remote.pob", kPlainProject));
        r.send(request(81, "remote"));
        QVERIFY(QTest::qWaitFor(waiting, 120000)); // in the wait before the first cycle
        QVERIFY(r.rig.root.writeFile(AnProjectThread::localFile(), "first run"));
        r.send(request(82));
        r.send(request(81, "remote"));
        // Replaced, not refused: the new run began its own local record.
        QCOMPARE(localFile(), QByteArray());
        QVERIFY(r.remote.run()->isRunning());

        // The new run in its long wait too: the console's end stops it there.
        const int starts = spi.find(Fpga::kFlashStartReg).size();
        QVERIFY(QTest::qWaitFor([&] { return spi.find(Fpga::kFlashStartReg).size() > starts; },
                                120000));
        r.remote.stop();
        QVERIFY(!r.remote.run()->isRunning());
        QCOMPARE(r.remote.run()->GetProjectStep(), 10);
        QVERIFY(r.replies.withCode(84).isEmpty());
    }

    // Runs the table cannot address end at their start.
    void refusedRuns()
    {
        Rig r;
        QVERIFY2(r.rig.ok(), qPrintable(r.rig.error()));
        r.start("remote", kPlainProject, 40000);
        QVERIFY(r.finished());
        QCOMPARE(r.remote.run()->GetProjectStep(), 8);
        QVERIFY(r.replies.withCode(84).isEmpty());
        // A project that cannot be loaded starts nothing and keeps the old run.
        AnProjectThread *old = r.remote.run();
        r.send(request(81, "missing"));
        r.send(request(81, "../remote"));
        QCOMPARE(r.remote.run(), old);
    }

    // Past its limit the local file grows no more; the frames still go out.
    void localFileStopsAtItsLimit()
    {
        Rig r;
        QVERIFY2(r.rig.ok(), qPrintable(r.rig.error()));
        ProjectInfo project;
        project.name = QStringLiteral("remote");
        AnProjectThread run(&project, r.devices());
        QFile file(AnProjectThread::localFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(AnProjectThread::kLocalFileLimit - 5));
        file.close();
        QVERIFY(run.savetoTmpData(QByteArray("T1234")));
        QVERIFY(!run.savetoTmpData(QByteArray("T")));
        QCOMPARE(QFileInfo(file).size(), AnProjectThread::kLocalFileLimit);
    }

    // Code 125: lamp registers and run parameters, short and zero forms refused.
    void runParameters()
    {
        Rig r;
        QVERIFY2(r.rig.ok(), qPrintable(r.rig.error()));
        McuCfg cfg = r.rig.optics->getMcucfg();
        cfg.xdelay = 111;
        cfg.xdelay_600 = 222;
        cfg.zero_150 = 15;
        cfg.zero_600 = 60;
        cfg.zero_1200 = 120;
        r.rig.optics->setMcucfg(cfg, r.rig.optics->getMcucfg());

        r.send(parameters(1, 600, 30, 5, 7));
        QCOMPARE(GlobalVariable::gs_xstate.load(), 1);
        QCOMPARE(GlobalVariable::gs_speed.load(), 600);
        QCOMPARE(GlobalVariable::gs_cylinder.load(), 30);
        QCOMPARE(GlobalVariable::gs_cycle.load(), 5);
        QCOMPARE(r.fpgaReg(Fpga::kCylinderReg), 30u);
        QCOMPARE(r.fpgaReg(Fpga::kFlashTimeReg), 50u);
        QCOMPARE(r.fpgaReg(Fpga::kFlashDelayReg), 222u);
        QCOMPARE(r.fpgaReg(Fpga::kLampZeroReg), 60u);
        QCOMPARE(r.fpgaReg(Fpga::kFlashIntervalReg), 7u);
        QCOMPARE(GlobalVariable::gs_temp, 37); // 9 bytes: no temperature

        // Speed 900 keeps the zero register, mode 4 the cycle registers; 10 bytes set the
        // temperature.
        r.send(parameters(4, 900, 12, 3, 9) + char(40));
        QCOMPARE(r.fpgaReg(Fpga::kLampZeroReg), 60u);
        QCOMPARE(r.fpgaReg(Fpga::kCylinderReg), 30u);
        QCOMPARE(r.fpgaReg(Fpga::kFlashTimeReg), 50u);
        QCOMPARE(r.fpgaReg(Fpga::kFlashDelayReg), 222u);
        QCOMPARE(GlobalVariable::gs_cylinder.load(), 12);
        QCOMPARE(GlobalVariable::gs_temp, 40);

        // Too short, or zero cycles or cycle length: nothing changes.
        r.send(parameters(0, 1200, 40, 4).left(8));
        r.send(parameters(0, 1200, 0, 4));
        r.send(parameters(0, 1200, 40, 0));
        QCOMPARE(GlobalVariable::gs_xstate.load(), 4);
        QCOMPARE(GlobalVariable::gs_cylinder.load(), 12);
        QCOMPARE(r.fpgaReg(Fpga::kLampZeroReg), 60u);
        QVERIFY(r.replies.records.isEmpty());
    }

    void fileNames_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("stored"); // where it lands, empty when refused
        QTest::newRow("relative") << QByteArray("TmpData/notes.txt")
                                  << QStringLiteral("TmpData/notes.txt");
        QTest::newRow("absolute inside") << QByteArray("/usr/local/VantorialK7/TmpData/run.dat")
                                         << QStringLiteral("TmpData/run.dat");
        QTest::newRow("climbing") << QByteArray("../x") << QString();
        QTest::newRow("climbing back in") << QByteArray("sub/../y.txt") << QString();
        QTest::newRow("outside") << QByteArray("/etc/passwd") << QString();
        QTest::newRow("link out") << QByteArray("out/z.txt") << QString();
        QTest::newRow("300 bytes") << QByteArray(300, 'a') << QString();
        QTest::newRow("empty") << QByteArray() << QString();
    }
    // Writing (66) then reading back (65) a binary file under each name.
    void fileNames()
    {
        QFETCH(QByteArray, name);
        QFETCH(QString, stored);
        Rig r;
        QVERIFY2(r.rig.ok(), qPrintable(r.rig.error()));
        QVERIFY(QDir().mkpath(QStringLiteral("sub")));
        QVERIFY(QDir().mkpath(QStringLiteral("TmpData")));
        QVERIFY(QFile::link(r.rig.root.root(), QStringLiteral("out")));
        const QString passwd = r.rig.root.path(QStringLiteral("/etc/passwd"));
        const QByteArray content("\x00\x01\r\n\xff\xfe text\r\n", 14);
        // A length byte cannot say 300: that name is only read.
        if (name.size() <= 255)
            r.send(request(66, QByteArray(1, char(name.size())) + name + content));
        r.send(request(65, name));
        if (stored.isEmpty()) {
            QVERIFY(r.replies.records.isEmpty());
            QVERIFY(!QFile::exists(r.rig.root.root() + QStringLiteral("/z.txt")));
            QVERIFY(!QFile::exists(QStringLiteral("../x")));
            QVERIFY(!QFile::exists(QStringLiteral("y.txt")));
            QFile f(passwd);
            QVERIFY(!f.open(QIODevice::ReadOnly) || !f.readAll().contains("text"));
            return;
        }
        QFile f(stored);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), content);
        QCOMPARE(r.replies.records.size(), 1);
        QCOMPARE(r.replies.last(), QByteArray(1, char(65)) + char(name.size()) + name + content);
    }

    // An uploaded Setting.ini is read at once; a project upload replaces
    // only its own file; reads are read-only and bounded.
    void uploadsTakeEffect()
    {
        Rig r;
        QVERIFY2(r.rig.ok(), qPrintable(r.rig.error()));
        QVERIFY(r.rig.root.writeFile(QStringLiteral("VORIKA_Project/keep.pob"), kHdlcProject));
        r.rig.device->setHosptialinfo({QStringLiteral("Ward 1"), QString(), QString()});
        QByteArray setting = r.rig.root.readFile(QStringLiteral("Setting.ini"));
        setting.replace("Ward 1", "Ward 7");
        r.send(upload("Setting.ini", setting));
        QCOMPARE(r.rig.device->getHosptialinfo().reporttitle, QStringLiteral("Ward 7"));

        r.send(upload("remote.pob", kPlainProject));
        QCOMPARE(r.rig.root.readFile(QStringLiteral("VORIKA_Project/remote.pob")), kPlainProject);
        QCOMPARE(r.rig.root.readFile(QStringLiteral("VORIKA_Project/keep.pob")), kHdlcProject);

        // Reading a missing file creates nothing; a file past 8 MiB is not sent.
        r.send(request(65, "absent.txt"));
        QVERIFY(!QFile::exists(QStringLiteral("absent.txt")));
        QFile big(QStringLiteral("big.bin"));
        QVERIFY(big.open(QIODevice::WriteOnly));
        QVERIFY(big.resize(PathConfine::kMaxReadBytes + 1));
        big.close();
        r.send(request(65, "big.bin"));
        QVERIFY(r.replies.records.isEmpty());
    }
};

VK7_TEST(tst_ConsoleRemote)
#include "tst_consoleremote.moc"
