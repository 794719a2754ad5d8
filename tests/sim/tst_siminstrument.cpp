/*
 * Drives SimInstrument with FakeModel, a SimModel that records the scenario section it is started
 * with, every event it gets, and how often it is stopped. FakeModel also opens one serial link and
 * one word socket, so the setup and teardown of device paths can be seen in the root. The tests
 * cover delivery of sections, timed faults and commands, and undoing a start when a later model
 * fails. They also cover refusing a malformed fault list.
 */
#include "platform/clock.h"
#include "platform/platformroot.h"
#include "siminstrument.h"
#include "simmodel.h"
#include "simserialport.h"
#include "simwordsocket.h"
#include "temproot.h"
#include "testmain.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QPointer>

namespace {
// A model with one serial link and one word socket, recording what reaches it.
class FakeModel : public SimModel
{
public:
    // The serial link and the word socket reach their device paths only when start() opens them,
    // and stop() closes both.
    explicit FakeModel(const QString &section, bool startOk = true)
        : m_section(section)
        , m_startOk(startOk)
        , serial(QStringLiteral("/dev/ttymxc1"), this)
        , spi(QStringLiteral("/dev/spidev3.0"), QSysInfo::BigEndian)
    { }
    QString section() const override { return m_section; }
    bool start(const QJsonObject &s, QString *error) override
    {
        // The section is recorded before the failure check, so a model that refuses to start still
        // shows what it was given.
        started = s;
        if (!m_startOk) {
            *error = QStringLiteral("no good");
            return false;
        }
        return serial.open(error) && spi.open(error);
    }
    void stop() override
    {
        ++stops;
        serial.close();
        spi.close();
    }
    void event(const QJsonObject &e) override { events << e; }
    bool command(const QString &line, QString *answer) override
    {
        // Only the exact line "door open" is claimed; any other line returns false and leaves the
        // answer untouched.
        if (line != QLatin1String("door open"))
            return false;
        *answer = QStringLiteral("opened");
        return true;
    }

    QString m_section;
    bool m_startOk;
    SimSerialPort serial;
    SimWordSocket spi;
    QJsonObject started;
    QList<QJsonObject> events;
    int stops = 0;
};
} // namespace

class tst_SimInstrument : public QObject
{
    Q_OBJECT

private slots:
    void modelsGetSectionsEventsAndCommands()
    {
        TempRoot root;
        QVERIFY(root.isValid());
        auto *board = new FakeModel("board");
        SimInstrument sim({board});
        // The faults are listed with the later one first, and delivery is expected in at_ms order,
        // not list order.
        const QJsonObject scenario {
                {"board", QJsonObject {{"firmware", "V1.2"}}},
                {"faults",
                 QJsonArray {QJsonObject {{"at_ms", 2000}, {"model", "board"}, {"event", "late"}},
                             QJsonObject {{"at_ms", 500},
                                          {"model", "board"},
                                          {"event", "early"},
                                          {"code", 7}}}}};
        QString error;
        QVERIFY2(sim.start(scenario, &error), qPrintable(error));
        QCOMPARE(board->started.value("firmware").toString(), QString("V1.2"));
        // A successful start writes the ready file and places the board's serial link at its
        // device path as a symbolic link.
        QVERIFY(QFileInfo::exists(SimInstrument::readyFile()));
        QVERIFY(QFileInfo(root.path("/dev/ttymxc1")).isSymLink());

        // Faults arrive in time order, without their timing field.
        QTRY_COMPARE(board->events.size(), 2);
        // The 500 ms fault comes first, with its extra code field kept and its at_ms removed.
        QCOMPARE(board->events.at(0).value("event").toString(), QString("early"));
        QCOMPARE(board->events.at(0).value("code").toInt(), 7);
        QVERIFY(!board->events.at(0).contains("at_ms"));
        QCOMPARE(board->events.at(1).value("event").toString(), QString("late"));

        QCOMPARE(sim.command("event board {\"event\":\"jam\"}"), QString("ok"));
        // The delivered event carries a model field naming its target, although the command's JSON
        // had none.
        QCOMPARE(board->events.last().value("model").toString(), QString("board"));
        QVERIFY(sim.command("event board not-json").startsWith("error"));
        // The instrument does not know this line itself; it reaches the board, and the board's
        // answer comes back unchanged.
        QCOMPARE(sim.command("door open"), QString("opened"));

        sim.stop();
        // Each model is stopped once. Afterwards none of the endpoint paths or the ready and
        // control files remain, not even as dangling links.
        QCOMPARE(board->stops, 1);
        for (const char *gone :
             {"/dev/ttymxc1", "/dev/spidev3.0", "/run/k7sim.ready", "/run/k7sim.ctl"})
            QVERIFY2(!QFileInfo(root.path(gone)).exists()
                             && !QFileInfo(root.path(gone)).isSymLink(),
                     gone);
    }

    void failedStartUndoesWhatStarted()
    {
        TempRoot root;
        QVERIFY(root.isValid());
        auto *first = new FakeModel("board");
        auto *second = new FakeModel("fpga", false);
        SimInstrument sim({first, second});
        QString error;
        // The fpga model refuses to start, and the error names its section.
        QVERIFY(!sim.start(QJsonObject(), &error));
        QVERIFY(error.contains("fpga"));
        // Only the model that had started is stopped, and only once. The refused one is never
        // stopped, and the board's serial link is gone again.
        QCOMPARE(first->stops, 1);
        QCOMPARE(second->stops, 0);
        QVERIFY(!QFileInfo(root.path("/dev/ttymxc1")).isSymLink());
        QVERIFY(!QFileInfo::exists(SimInstrument::readyFile()));
    }

    void refusesMalformedFaults_data()
    {
        QTest::addColumn<QJsonValue>("faults");
        QTest::newRow("not an array") << QJsonValue("soon");
        // Each row breaks the list in one way: it is not an array, it names a model that does not
        // exist, an entry has no at_ms, or an entry has no event.
        QTest::newRow("unknown model") << QJsonValue(QJsonArray {
                QJsonObject {{"at_ms", 1}, {"model", "printer"}, {"event", "paper out"}}});
        QTest::newRow("no time") << QJsonValue(
                QJsonArray {QJsonObject {{"model", "board"}, {"event", "jam"}}});
        QTest::newRow("no event") << QJsonValue(
                QJsonArray {QJsonObject {{"at_ms", 1}, {"model", "board"}}});
    }
    void refusesMalformedFaults()
    {
        QFETCH(QJsonValue, faults);
        TempRoot root;
        QVERIFY(root.isValid());
        auto *board = new FakeModel("board");
        SimInstrument sim({board});
        QString error;
        QVERIFY(!sim.start(QJsonObject {{"faults", faults}}, &error));
        QVERIFY(error.contains("faults"));
        // A stop count of 1 means the board had been started before the fault list was refused,
        // and that start was then undone.
        QCOMPARE(board->stops, 1);
        QVERIFY(!QFileInfo::exists(SimInstrument::readyFile()));
    }
};

VK7_TEST(tst_SimInstrument)
#include "tst_siminstrument.moc"
