#include "cloudmodel.h"
#include "mosquittobroker.h"
#include "simmqttclient.h"
#include "simthread.h"
#include "temproot.h"
#include "testmain.h"

#include <QDataStream>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

// k7sim's cloud on a real broker, talked to as an instrument talks to it:
// records in the cloud dialect on the server topic, answers on the
// instrument's own topic.
class tst_CloudModel : public QObject
{
    Q_OBJECT

    const QString m_id = QStringLiteral("orbexa_mqtt_VantorialK7_004512");
    std::unique_ptr<TempRoot> m_root;
    MosquittoBroker m_broker;
    std::unique_ptr<SimThread> m_sim;
    CloudModel *m_cloud = nullptr;
    std::unique_ptr<SimMqttClient> m_instrument;
    QList<QByteArray> m_answers;

    template<typename... Fields>
    static QByteArray record(const QString &word, const QString &id, const Fields &...fields)
    {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_4_8);
        out << word << id;
        ((out << fields), ...);
        return bytes;
    }
    static QByteArray json(const QJsonObject &o)
    {
        return QJsonDocument(o).toJson(QJsonDocument::Compact);
    }

    // Publishes an upward record and returns the cloud's answer as a stream
    // positioned after its word, which *word receives; empty when none came.
    QByteArray ask(const QByteArray &upward, QString *word, int waitMs = 5000)
    {
        m_answers.clear();
        m_instrument->publish(QStringLiteral("orbexa_mqtt_server"), upward);
        if (!QTest::qWaitFor([this] { return !m_answers.isEmpty(); }, waitMs))
            return QByteArray();
        QDataStream in(m_answers.first());
        in.setVersion(QDataStream::Qt_4_8);
        in >> *word;
        return m_answers.first();
    }
    QString cloudCommand(const QString &line)
    {
        return SimThread::onModel(m_cloud, [this, line] {
            QString answer;
            m_cloud->command(line, &answer);
            return answer;
        });
    }

private slots:
    void initTestCase()
    {
        m_root = std::make_unique<TempRoot>();
        QVERIFY(m_root->isValid());
        QVERIFY(m_broker.start());
        const QString packages = m_root->path(QStringLiteral("/var/lib/k7sim/updates"));
        QVERIFY(QDir().mkpath(packages));
        for (const char *name :
             {"ORBEXA_VK7_EN_1.2.0.8_AB.7z", "ORBEXA_VK7_EN_1.2.0.10_CD.7z",
              "ORBEXA_VK7_ZH_1.2.0.11_EF.7z", "ORBEXA_VMCU_X_151_AA.7z", "VantorialK7_arm.7z"})
            QVERIFY(m_root->writeFile(
                    QStringLiteral("/var/lib/k7sim/updates/") + QLatin1String(name), "x"));
        m_sim = std::make_unique<SimThread>();
        m_cloud = new CloudModel;
        QVERIFY(m_sim->add(m_cloud,
                           {{"port", m_broker.port()},
                            {"user", "tester"},
                            {"password", "tester-pw"},
                            {"packages", "var/lib/k7sim/updates"},
                            {"offerAtSessionStart", false}}));
        QTRY_COMPARE_WITH_TIMEOUT(cloudCommand("cloud connected"), QStringLiteral("yes"), 20000);
        m_instrument = std::make_unique<SimMqttClient>();
        m_instrument->setCredentials(QString::fromLatin1(MosquittoBroker::kUser),
                                     QString::fromLatin1(MosquittoBroker::kPassword));
        connect(m_instrument.get(), &SimMqttClient::received, this,
                [this](const QString &, const QByteArray &payload) { m_answers << payload; });
        QSignalSpy up(m_instrument.get(), &SimMqttClient::sessionStarted);
        m_instrument->start(QStringLiteral("127.0.0.1"), m_broker.port(), m_id, {m_id});
        QTRY_COMPARE_WITH_TIMEOUT(up.count(), 1, 20000);
        // The subscription is in once a note to the instrument's own topic
        // comes back; until then a note is lost, so it is sent again.
        const QByteArray note("subscribed?");
        QVERIFY(QTest::qWaitFor(
                [&] {
                    m_instrument->publish(m_id, note);
                    return QTest::qWaitFor([&] { return m_answers.contains(note); }, 500);
                },
                20000));
        m_answers.clear();
    }

    void cleanupTestCase()
    {
        m_instrument.reset();
        m_sim.reset();
    }

    // The heartbeat, the log archive and the result records: each answered
    // with its confirmation and the fields the instrument marks its row by.
    void confirmations()
    {
        QString word;
        QByteArray a = ask(record("CMD_COMMUNICATION", m_id), &word);
        QCOMPARE(word, QStringLiteral("CMD_COMMUNICATION_SUCCESS"));

        a = ask(record("CMD_FILE_UPLOAD_TO_SERVER", m_id, QStringLiteral("260301080000.7z"),
                       QByteArray("archive")),
                &word);
        QCOMPARE(word, QStringLiteral("CMD_FILE_UPLOAD_TO_SERVER_SUCCESS"));
        {
            QDataStream in(a);
            in.setVersion(QDataStream::Qt_4_8);
            QString w, name;
            in >> w >> name;
            QCOMPARE(name, QStringLiteral("260301080000.7z"));
        }
        QCOMPARE(m_root->readFile("/var/lib/k7sim/cloud/" + m_id + "/260301080000.7z"),
                 QByteArray("archive"));

        const QJsonObject result {{"chkdatetime", 1772323200}, {"panelid", 5},
                                  {"panellot", "L1"},          {"panelindex", 3},
                                  {"machineid", "004512"},     {"softversion", "7"},
                                  {"hardware1version", "150"}, {"hardware2version", "0301"}};
        for (const char *w : {"CMD_CHKRESULT", "CMD_CHKERRDATA"}) {
            a = ask(record(QString::fromLatin1(w), m_id, json(result)), &word);
            QCOMPARE(word, QString::fromLatin1(w) + QStringLiteral("_SUCCESS"));
            QDataStream in(a);
            in.setVersion(QDataStream::Qt_4_8);
            QString skip, lot;
            qint32 time = 0, panel = 0, index = 0;
            in >> skip >> time >> panel >> lot >> index;
            QCOMPARE(time, 1772323200);
            QCOMPARE(panel, 5);
            QCOMPARE(lot, QStringLiteral("L1"));
            QCOMPARE(index, 3);
        }

        a = ask(record("CMD_QCRESULT", m_id, json(result)), &word);
        QCOMPARE(word, QStringLiteral("CMD_QCRESULT_SUCCESS"));
        {
            QDataStream in(a);
            in.setVersion(QDataStream::Qt_4_8);
            QString skip, disc;
            qint32 time = 0;
            in >> skip >> time >> disc;
            QCOMPARE(time, 1772323200);
            QCOMPARE(disc, QStringLiteral("004512-7-150-0301-05-L1-3"));
        }

        a = ask(record("CMD_PATIENTINFO", m_id, json({{"chkdatetime", 1772323260}})), &word);
        QCOMPARE(word, QStringLiteral("CMD_PATIENTINFO"));
        {
            QDataStream in(a);
            in.setVersion(QDataStream::Qt_4_8);
            QString skip;
            qint32 time = 0;
            in >> skip >> time;
            QCOMPARE(time, 1772323260);
        }
        QVERIFY(cloudCommand("cloud received").contains("CMD_COMMUNICATION"));
    }

    // The update request: empty paths for the one that opens a session, the
    // newest package of each kind for a later one.
    void updateAnswers()
    {
        const auto paths = [this](const QByteArray &upward) {
            QString word;
            const QByteArray a = ask(upward, &word);
            QDataStream in(a);
            in.setVersion(QDataStream::Qt_4_8);
            QString skip, program, mcu, fpga;
            in >> skip >> program >> mcu >> fpga;
            return QStringList {word, program, mcu, fpga};
        };
        const QByteArray request
                = record("CMD_MACHINEUPDATES", m_id, QStringLiteral("ORBEXA_VK7_EN"),
                         QStringLiteral("VMCU"), QStringLiteral("VFPGA"));
        m_instrument->publish(QStringLiteral("orbexa_mqtt_server"),
                              record("CMD_LOGINPSD", m_id, QStringLiteral("1A2B")));
        QCOMPARE(paths(request),
                 (QStringList {"CMD_MACHINEVERSIONS", QString(), QString(), QString()}));
        QCOMPARE(paths(request),
                 (QStringList {"CMD_MACHINEVERSIONS", "ORBEXA_VK7_EN_1.2.0.10_CD.7z",
                               "ORBEXA_VMCU_X_151_AA.7z", QString()}));
    }

    // Silent, the cloud answers nothing: the instrument's watchdog then has
    // its silence. Alive before, so the silence is the setting's; a heartbeat
    // received while silent is dropped, not answered once it speaks again.
    void silent()
    {
        const auto setSilent = [this](bool on) {
            SimThread::onModel(m_cloud, [this, on] {
                m_cloud->event(QJsonObject {{"event", "set"}, {"silent", on}});
                return true;
            });
        };
        QString word;
        ask(record("CMD_COMMUNICATION", m_id), &word);
        QCOMPARE(word, QStringLiteral("CMD_COMMUNICATION_SUCCESS"));
        cloudCommand("cloud received"); // what came before

        setSilent(true);
        QVERIFY(ask(record("CMD_COMMUNICATION", m_id), &word, 2000).isEmpty());
        QCOMPARE(cloudCommand("cloud received"), QString());
        setSilent(false);

        // Answers come in the order of their records: one answer, the patient
        // record's, means the heartbeat before it was not answered.
        ask(record("CMD_PATIENTINFO", m_id, json({{"chkdatetime", 1772323260}})), &word);
        QCOMPARE(word, QStringLiteral("CMD_PATIENTINFO"));
        QCOMPARE(m_answers.size(), 1);
    }
};

VK7_TEST(tst_CloudModel)
#include "tst_cloudmodel.moc"
