#include "data/analyzeresult.h"
#include "data/calibrateinfo.h"
#include "data/sqliteinterface.h"
#include "platform/clock.h"
#include "platform/platformroot.h"
#include "refrange/referencerangeinterface.h"
#include "settings/devicesettingini.h"
#include "temproot.h"
#include "testmain.h"

#include <QDir>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <cstdio>

// What a power cut may do to stored results, seen through SIGKILL: a child
// stores checks and rewrites the settings, the reference ranges and the
// calibration cache in a loop and is killed at random moments. Whatever a
// store call had confirmed must be there and whole; files are old or new,
// never half written.
namespace {

const QDateTime kAt(QDate(2026, 3, 1), QTime(8, 0, 0));

// A lot of this month: older ones are dropped from the cache when it loads.
QString recentLot()
{
    return Clock::currentDateTime().toString(QStringLiteral("yyMM")) + QStringLiteral("01");
}

QVector<TestDB> itemsOf(qint64 i)
{
    QVector<TestDB> items;
    const char *const names[] = {"ALT", "K+", "GLU"};
    for (int n = 0; n < 3; ++n) {
        TestDB t;
        t.name = QLatin1String(names[n]);
        t.unit = QStringLiteral("U/L");
        t.refLow = n;
        t.refHigh = 100 + n;
        t.rangeHigh = 1000;
        t.value = double(i) + n / 4.0;
        items.append(t);
    }
    return items;
}

void ack(const char *what, qint64 i)
{
    std::printf("%s %lld\n", what, static_cast<long long>(i));
    std::fflush(stdout);
}

// The child: stores without end from the index it is given.
int storeForever(const QStringList &args)
{
    QString error;
    if (args.isEmpty() || !Platform::initRoot(&error) || !QDir::setCurrent(Platform::appDir()))
        return 3;
    DeviceSettingIni settings;
    ReferenceRangeInterface ranges(&settings);
    SqliteInterface *db = SqliteInterface::Instance();
    CalibrateInfo *cal = CalibrateInfo::Instance();
    ack("ready", 0);
    for (qint64 i = args.at(0).toLongLong();; ++i) {
        AnalyzeResult r;
        r.setPanelID(QStringLiteral("20"));
        r.panelLot = QStringLiteral("230651");
        r.panelIndex = int(i);
        r.setDateTime(kAt.addSecs(i));
        r.testDB = itemsOf(i);
        if (db->insertChkResultData(&r, 1))
            ack("row", i);
        settings.setLastuploaddate(QString::number(i));
        ack("ini", i);
        QMap<QString, QVariant> table;
        table.insert(QStringLiteral("K+"), QVariantList {QStringLiteral("mmol/L"), 3.5, double(i)});
        if (ranges.setReferenceRange(QStringLiteral("male"), QStringLiteral("adult"), table))
            ack("ranges", i);
        QVariantMap lots {{recentLot(), QVariantList {double(i), 0.5}}};
        cal->setCalibtrate(
                {{QStringLiteral("GanGong"), QVariantMap {{QStringLiteral("ALT"), lots}}}});
        ack("cal", i);
    }
}

const int kChildRegistered = TestRegistry::addChild("storeForever", storeForever);

struct Acks
{
    QList<qint64> rows;
    qint64 ini = -1, ranges = -1, cal = -1;
};

void readAcks(const QByteArray &out, Acks *acks)
{
    const QList<QByteArray> lines = out.split('\n');
    // What follows the last newline is a line cut by the kill (or nothing): never confirmed.
    for (int n = 0; n + 1 < lines.size(); ++n) {
        const QList<QByteArray> parts = lines.at(n).split(' ');
        if (parts.size() != 2)
            continue;
        const qint64 i = parts.at(1).toLongLong();
        if (parts.at(0) == "row")
            acks->rows << i;
        else if (parts.at(0) == "ini")
            acks->ini = i;
        else if (parts.at(0) == "ranges")
            acks->ranges = i;
        else if (parts.at(0) == "cal")
            acks->cal = i;
    }
}

// The value a whole JSON file holds at a path of keys; NaN when it does not parse.
double jsonNumber(const QString &file, const QStringList &keys, int index)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return qQNaN();
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &err);
    if (err.error != QJsonParseError::NoError)
        return qQNaN();
    QJsonValue v = doc.object();
    for (const QString &k : keys)
        v = v.toObject().value(k);
    return v.toArray().at(index).toDouble(qQNaN());
}

// QtTest ends a function that runs past its limit (QTEST_FUNCTION_TIMEOUT,
// five minutes unless set) whatever the machine's speed.
qint64 functionLimitMs()
{
    bool ok = false;
    const int set = qEnvironmentVariableIntValue("QTEST_FUNCTION_TIMEOUT", &ok);
    return ok && set > 0 ? set : 5 * 60 * 1000;
}

} // namespace

class tst_PowerCut : public QObject
{
    Q_OBJECT

private slots:
    void killedWritersLoseNothingConfirmed()
    {
        Q_UNUSED(kChildRegistered);
        TempRoot root;
        QVERIFY(root.isValid());
        const QString app = root.appDir() + QLatin1Char('/');
        // The stores still call sync, but a kill is no power cut: flushing the
        // host's disks a thousand times would only slow a shared machine.
        const QString bin = root.path(QStringLiteral("/tmp/powercut-bin"));
        QVERIFY(root.writeFile(QStringLiteral("/tmp/powercut-bin/sync"), "#!/bin/sh\nexit 0\n"));
        QVERIFY(QFile::setPermissions(bin + QStringLiteral("/sync"),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PATH"),
                   bin + QLatin1Char(':') + env.value(QStringLiteral("PATH")));
        Acks acks;
        QSet<qint64> confirmed;
        // As many kills as half the function's limit holds, up to 200: a
        // crowded machine starts the children slowly. Fewer than the floor
        // would show too little.
        const int kKills = 200, kFloor = 10;
        QElapsedTimer spent;
        spent.start();
        int kills = 0;
        for (int run = 0; kills < kKills && !spent.hasExpired(functionLimitMs() / 2); ++run) {
            QVERIFY2(run < 2 * kKills, "the child keeps ending on its own");
            QProcess child;
            child.setProcessChannelMode(QProcess::SeparateChannels);
            child.setProcessEnvironment(env);
            child.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--child"), QStringLiteral("storeForever"),
                         QString::number(qint64(run) * 100000)});
            QVERIFY(child.waitForStarted(60000));
            // The kill lands after a random number of confirmed writes (so it
            // falls anywhere in the sequence however fast the machine is), then a
            // random few milliseconds into the next one.
            const int acksFirst = QRandomGenerator::global()->bounded(4);
            QByteArray out;
            while (out.count('\n') < 1 + acksFirst && child.state() == QProcess::Running) {
                child.waitForReadyRead(1000);
                out += child.readAllStandardOutput();
            }
            QThread::msleep(QRandomGenerator::global()->bounded(4));
            if (child.state() == QProcess::Running) {
                child.kill(); // SIGKILL
                ++kills;
            }
            QVERIFY(child.waitForFinished(60000));
            out += child.readAllStandardOutput();
            Acks now;
            readAcks(out, &now);
            for (qint64 i : qAsConst(now.rows))
                confirmed.insert(i);
            acks.ini = qMax(acks.ini, now.ini);
            acks.ranges = qMax(acks.ranges, now.ranges);
            acks.cal = qMax(acks.cal, now.cal);
            verifyStore(app, confirmed);
            if (QTest::currentTestFailed())
                return;
            verifyFiles(app, acks);
            if (QTest::currentTestFailed())
                return;
        }
        qInfo("%d kills in %lld s", kills, spent.elapsed() / 1000);
        QVERIFY2(kills >= kFloor,
                 qPrintable(QStringLiteral("only %1 kills in %2 s, fewer than %3")
                                    .arg(kills)
                                    .arg(spent.elapsed() / 1000)
                                    .arg(kFloor)));
        QVERIFY(!confirmed.isEmpty()); // the children did store, or nothing was shown
        QVERIFY(acks.ini >= 0 && acks.ranges >= 0 && acks.cal >= 0);
    }

private:
    void verifyStore(const QString &app, const QSet<qint64> &confirmed)
    {
        const QString name = QStringLiteral("powercut-check");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(app + QStringLiteral("database.db3"));
            QVERIFY2(db.open(), qPrintable(db.lastError().text()));
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("PRAGMA integrity_check")) && q.next());
            QCOMPARE(q.value(0).toString(), QStringLiteral("ok"));
            QSet<qint64> found;
            if (!confirmed.isEmpty()) {
                QVERIFY2(q.exec(QStringLiteral("select panelindex, result from PanelChkResult")),
                         qPrintable(q.lastError().text()));
                while (q.next()) {
                    const qint64 i = q.value(0).toLongLong();
                    QVector<TestDB> items;
                    QVERIFY2(TestDB::fromBlob(q.value(1).toByteArray(), items),
                             qPrintable(QString::number(i)));
                    const QVector<TestDB> expected = itemsOf(i);
                    QCOMPARE(items.size(), expected.size());
                    for (int n = 0; n < items.size(); ++n)
                        QCOMPARE(items.at(n).value, expected.at(n).value);
                    found.insert(i);
                }
            }
            for (qint64 i : confirmed)
                QVERIFY2(found.contains(i), qPrintable(QStringLiteral("check %1 lost").arg(i)));
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }

    void verifyFiles(const QString &app, const Acks &acks)
    {
        if (acks.ini >= 0) {
            QSettings ini(app + QStringLiteral("Setting.ini"), QSettings::IniFormat);
            QCOMPARE(ini.status(), QSettings::NoError);
            bool ok = false;
            const qint64 v = ini.value(QStringLiteral("lastupload/lastuploaddate")).toLongLong(&ok);
            QVERIFY2(ok && v >= acks.ini, qPrintable(QString::number(v)));
            QVERIFY(ini.contains(QStringLiteral("Language/languagetype"))); // the rest is there
        }
        if (acks.ranges >= 0) {
            const double v = jsonNumber(
                    app + QStringLiteral("referencerange.json"),
                    {QStringLiteral("male"), QStringLiteral("adult"), QStringLiteral("K+")}, 2);
            QVERIFY2(v >= acks.ranges, qPrintable(QString::number(v)));
        }
        if (acks.cal >= 0) {
            const double v = jsonNumber(
                    app + QStringLiteral("calibration_curve.json"),
                    {QStringLiteral("GanGong"), QStringLiteral("ALT"), recentLot()}, 0);
            QVERIFY2(v >= acks.cal, qPrintable(QString::number(v)));
        }
    }
};

VK7_TEST(tst_PowerCut)
#include "tst_powercut.moc"
