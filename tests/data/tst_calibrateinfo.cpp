/*
 * Tests CalibrateInfo, which keeps calibration factors as a map from name to item to lot to a list
 * of numbers, mirrored in calibration_curve.json. Loading renames and filters the file, then
 * writes the result back. A file holding a non-finite factor is refused whole and copied aside
 * before the next save. setCalibtrate merges maps lot by lot. requestCalibrateData posts a form to
 * a CalibrationService at the host and port held in GlobalVariable::gs_mqttserver, merges a valid
 * reply, updates the stored times in DeviceSettingIni and emits Signals_CalibrateReplyHandled,
 * while gs_LastCalibrateResult records whether the service answered.
 */
#include "calibrationservice.h"
#include "data/calibrateinfo.h"
#include "data/globalvariable.h"
#include "platform/clock.h"
#include "settings/devicesettingini.h"
#include "temproot.h"
#include "testmain.h"
#include "timescalefloor.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>

#include <sys/stat.h>

namespace {

QVariantMap json(const char *text)
{
    // Text that fails to parse yields an empty map.
    return QJsonDocument::fromJson(text).object().toVariantMap();
}

QString lot(const QDate &month, int nn)
{
    // A lot is the month as yyMM followed by two digits, so nn = 1 becomes "01".
    return month.toString("yyMM") + QString::number(nn).rightJustified(2, '0');
}

QString setting(const char *key)
{
    DeviceSettingIni *s = DeviceSettingIni::Instance();
    // Any key other than the success key reads the last calibration time.
    return QLatin1String(key) == QLatin1String("CalibrateSuccess/time")
            ? s->GetLastCalibrateSuccess()
            : s->getLastCalibratetime();
}

} // namespace

class tst_CalibrateInfo : public QObject
{
    Q_OBJECT

    // The service is a real peer over loopback: a 4 MiB reply on a busy
    // machine takes longer than the request's time-out on a fast clock.
    const PeerTimeScale m_realPeer;

private slots:
    void loadRenamesFiltersAndWritesBack()
    {
        TempRoot root;
        // Lots are judged by their yyMM part: the same month a year back lies exactly 100 below
        // this month, and one month earlier lies 101 below, beyond the limit.
        const QDate today = Clock::currentDateTime().date();
        const QString yearAgo = lot(today.addYears(-1), 1); // difference 100: stays
        const QString older = lot(today.addYears(-1).addMonths(-1), 2); // dropped
        const QString future = lot(today.addMonths(3), 3);
        // tCO2 is stored as CO2, while ALT and UREA hold only lots that are too old or not
        // numeric, so they vanish, and ShenGong goes with them once it is empty.
        const QString file
                = QStringLiteral(R"({"GanGong":{"tCO2":{"%1":[1.5,2,9]},"ALT":{"%2":[3,4]}},)"
                                 R"("ShenGong":{"UREA":{"%2":[1,1],"ab12":[1,1]}},)"
                                 R"("TongFeng":{"UA":{"%3":[5]}}})")
                          .arg(yearAgo, older, future);
        QVERIFY(root.writeFile("calibration_curve.json", file.toUtf8()));

        CalibrateInfo info;
        const QVariantMap expected = json(QStringLiteral(R"({"GanGong":{"CO2":{"%1":[1.5,2,9]}},)"
                                                         R"("TongFeng":{"UA":{"%2":[5]}}})")
                                                  .arg(yearAgo, future)
                                                  .toUtf8());
        QCOMPARE(info.cache(), expected);
        // The filtered map is written back, so the file now equals the cache.
        QCOMPARE(QJsonDocument::fromJson(root.readFile("calibration_curve.json"))
                         .object()
                         .toVariantMap(),
                 expected);

        double k = -1, b = -1;
        // Only the first two numbers are used: k = 1.5 and b = 2, and the third number, 9, is
        // ignored.
        QVERIFY(info.IsTestCalibrated("GanGong", "CO2", yearAgo, k, b));
        QCOMPARE(k, 1.5);
        QCOMPARE(b, 2.0);
        QVERIFY(!info.IsTestCalibrated("TongFeng", "UA", future, k, b)); // one number only
        // A failed lookup still resets both outputs to zero.
        QCOMPARE(k, 0.0);
        QCOMPARE(b, 0.0);
        QVERIFY(!info.IsTestCalibrated("GanGong", "ALT", older, k, b));
        QVERIFY(info.getCalibratename("GanGong"));
        // The name disappears entirely once all its items are dropped.
        QVERIFY(!info.getCalibratename("ShenGong"));
        QVERIFY(info.getCalibratelot("GanGong", yearAgo));
        QMap<QString, QVariant> items;
        info.getCalibrate("GanGong", yearAgo, items);
        // Only CO2 remains under that name for that lot.
        QCOMPARE(items.keys(), QStringList {"CO2"});
    }

    void brokenOrMissingFileGivesEmptyCache()
    {
        TempRoot root;
        {
            // No file exists here; the scope destroys this instance before the broken file is
            // written.
            CalibrateInfo info;
            QVERIFY(info.cache().isEmpty());
        }
        QVERIFY(root.writeFile("calibration_curve.json", "{not json"));
        CalibrateInfo info;
        QVERIFY(info.cache().isEmpty());
    }

    // A factor that reads as a number but no finite one is no calibration:
    // a file with one is not read (and stays as found), a put of it is
    // refused, and a map with one is not merged.
    void nonFiniteFactorsAreRefused_data()
    {
        QTest::addColumn<QByteArray>("factors");
        QTest::addColumn<bool>("taken");
        QTest::newRow("nan and inf") << QByteArray(R"(["nan", "inf"])") << false;
        QTest::newRow("-inf slope") << QByteArray(R"(["-inf", 0.5])") << false;
        QTest::newRow("NaN intercept") << QByteArray(R"([1.5, "NaN"])") << false;
        // Numbers given as text are accepted, while 1e400 overflows a double and reads as
        // infinite.
        QTest::newRow("texts of numbers") << QByteArray(R"(["1.5", "-0.5"])") << true;
        QTest::newRow("slope read as infinite") << QByteArray(R"(["1e400", 0.5])") << false;
        QTest::newRow("intercept read as minus infinite")
                << QByteArray(R"([1.5, "-1e400"])") << false;
        QTest::newRow("slope no number") << QByteArray(R"(["abc", 0.5])") << false;
    }
    void nonFiniteFactorsAreRefused()
    {
        QFETCH(QByteArray, factors);
        QFETCH(bool, taken);
        TempRoot root;
        const QByteArray lotOfThisMonth
                = Clock::currentDateTime().toString("yyMM").toLatin1() + "01";
        // B's lot falls in the current month, so its age cannot decide the outcome; only the
        // factors do.
        const QByteArray file = "{\"P\":{\"A\":{\"240101\":[1,2]},\"B\":{\"" + lotOfThisMonth
                + "\":" + factors + "}}}";
        // readsWhole returns an empty message for an acceptable file and a reason otherwise.
        QCOMPARE(CalibrateInfo::readsWhole(file).isEmpty(), taken);

        QVERIFY(root.writeFile("calibration_curve.json", file));
        {
            CalibrateInfo info;
            // One bad factor refuses the whole file, so even P, which also holds item A, is
            // unknown.
            QCOMPARE(info.getCalibratename("P"), taken);
            double k = -1, b = -1;
            QCOMPARE(info.IsTestCalibrated("P", "B", lotOfThisMonth, k, b), taken);
            // Even on refusal, k and b must come back as finite numbers, never the NaN or infinity
            // from the file.
            QVERIFY(qIsFinite(k) && qIsFinite(b));
            if (!taken)
                QCOMPARE(root.readFile("calibration_curve.json"), file);
        }

        QVERIFY(QFile::remove("calibration_curve.json"));
        CalibrateInfo info;
        const QVariantMap known = json(R"({"P":{"A":{"240101":[1,2]}}})");
        // The first put into an empty cache is taken whole.
        QVERIFY(info.setCalibtrate(known));
        const QVariantMap map
                = json(QByteArray("{\"P\":{\"B\":{\"250101\":" + factors + "}}}").constData());
        // A map that holds one bad factor is refused in full, leaving the cache as it was.
        QCOMPARE(info.setCalibtrate(map), taken);
        QCOMPARE(info.cache() == known, !taken);
        // Whatever the outcome, the file on disk must be one that a later load accepts.
        QCOMPARE(CalibrateInfo::readsWhole(root.readFile("calibration_curve.json")), QString());
    }

    // A refused file would be replaced by the next lot saved: its bytes are
    // kept beside in the file's own mode first, and the start says so.
    void refusedFileIsKeptBeforeTheNextSave()
    {
        TempRoot root;
        const QByteArray file = R"({"P":{"A":{"240101":["1e400",2]}}})";
        QVERIFY(root.writeFile("calibration_curve.json", file));
        // Mode 0600 lets the check below confirm that the copy gets the same mode.
        QVERIFY(::chmod("calibration_curve.json", 0600) == 0);
        CalibrateInfo info;
        QVERIFY(info.cache().isEmpty());
        // At start, the instance reports where the refused bytes will be kept.
        QVERIFY2(info.startNotice().contains("calibration_curve.json.damaged"),
                 qPrintable(info.startNotice()));
        const QVariantMap known
                = {{"P",
                    QVariantMap {{"B",
                                  QVariantMap {{lot(Clock::currentDateTime().date(), 1),
                                                QVariantList {1.0, 2.0}}}}}}};
        QVERIFY(info.setCalibtrate(known));
        QCOMPARE(info.cache(), known);
        // The save first copies the old bytes to the .damaged file, and only then replaces the
        // original.
        QCOMPARE(root.readFile("calibration_curve.json.damaged"), file);
        // Owner read and write only, matching the mode set above.
        QCOMPARE(QFileInfo("calibration_curve.json.damaged").permissions(),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
        CalibrateInfo next;
        // With a valid file now in place, the next start has nothing to report.
        QCOMPARE(next.startNotice(), QString());
        QCOMPARE(next.cache(), known);
    }

    void mergeAndLine()
    {
        TempRoot root;
        CalibrateInfo info;
        const QVariantMap first = json(R"({"P":{"A":{"240101":[1,2],"240102":[3,4]}}})");
        info.setCalibtrate(first); // empty cache: taken whole, no filter
        QCOMPARE(info.cache(), first);
        // Lots of an existing item are replaced or added one by one while 240101 stays; new items
        // and names are taken, even an empty one.
        info.setCalibtrate(
                json(R"({"P":{"A":{"240102":[5,6],"240103":[7,8]},"B":{"1":[0,0]}},"Q":{}})"));
        QCOMPARE(
                info.cache(),
                json(R"({"P":{"A":{"240101":[1,2],"240102":[5,6],"240103":[7,8]},"B":{"1":[0,0]}},"Q":{}})"));
        QCOMPARE(QJsonDocument::fromJson(root.readFile("calibration_curve.json"))
                         .object()
                         .toVariantMap(),
                 info.cache());

        CalibrateInfo::CalInfo entry {"P", "A", "250101", 9, 10};
        // Adding works only for an item already in the cache, so Z under P is refused.
        QVERIFY(info.addCalibrateInfo(entry));
        CalibrateInfo::CalInfo unknown {"P", "Z", "250101", 9, 10};
        QVERIFY(!info.addCalibrateInfo(unknown));

        CalibrateInfo::calibrateParameter p1 {10, 0.5}, p2 {2, 0.1}, p3 {4, 0.5};
        // Line through both points: k = (10 - 2) / (0.5 - 0.1) = 20, and b = 10 - 20 * 0.5 = 0.
        const QPair<double, double> line = CalibrateInfo::calc(p1, p2);
        QVERIFY(qAbs(line.first - 20) < 1e-9 && qAbs(line.second) < 1e-9);
        // p1 and p3 share 0.5 as their second member, so the slope would divide by zero; (0, 0)
        // comes back instead.
        QCOMPARE(CalibrateInfo::calc(p1, p3), qMakePair(0.0, 0.0));
    }

    void webRequestAgainstTheService()
    {
        TempRoot root;
        DeviceSettingIni *settings = DeviceSettingIni::Instance();
        settings->reloadIni(); // this root's Setting.ini
        // The space, ampersand and equals sign test the percent-encoding of the machine ID in the
        // request.
        settings->setDeviceID("VK7 A&B=1");
        // This stamp must come back as Lasttime in the request.
        settings->setLastCalibratetime("202401010800");

        CalibrationService service;
        QString error;
        // Port 0 lets the service pick a free port; its reply carries the stamp and data given
        // here.
        QVERIFY2(service.start(
                         QJsonObject {
                                 {"port", 0},
                                 {"lastUpdate", "202406011200"},
                                 {"data",
                                  QJsonDocument::fromJson(
                                          R"({"P":{"A":{"240601":[2.5,-1]},"B":{"240601":[1,0]}}})")
                                          .object()}},
                         &error),
                 qPrintable(error));
        // The service publishes its port in a file under the root.
        QCOMPARE(root.readFile("/run/calibration.port").trimmed().toInt(), int(service.port()));
        // The request goes to the host and port held in this value.
        GlobalVariable::gs_mqttserver = QStringLiteral("127.0.0.1:%1").arg(service.port());

        CalibrateInfo info;
        // An earlier lot that the reply must not remove.
        info.setCalibtrate(json(R"({"P":{"A":{"240501":[1,1]}}})"));
        QSignalSpy handled(&info, &CalibrateInfo::Signals_CalibrateReplyHandled);
        // Cleared so that the success path visibly sets it.
        GlobalVariable::gs_LastCalibrateResult = false;
        // The log says what happened; the cloud link sends the time on from the signal.
        QTest::ignoreMessage(
                QtDebugMsg,
                "calibration data merged and saved, last calibration time 202406011200");
        info.requestCalibrateData();
        QVERIFY(handled.wait(5000));
        // The signal's first argument says whether the reply was merged.
        QCOMPARE(handled.takeFirst().at(0).toBool(), true);

        // The password is read from Setting.ini, with a built-in fallback, and must appear
        // percent-encoded in the form.
        const QString password = QSettings("./Setting.ini", QSettings::IniFormat)
                                         .value("security/webpassword", "Orb3xa-K7#Cal!Web09")
                                         .toString();
        // Lasttime is the stamp stored before the request, and the machine ID is fully
        // percent-encoded.
        QCOMPARE(service.lastRequest(),
                 "username=orbexa&password=" + QUrl::toPercentEncoding(password)
                         + "&CMD=GetCalibrateData&Lasttime=202401010800&DeviceType=VantorialK7"
                           "&Checktype=Dual&Machineid=VK7%20A%26B%3D1");
        QVERIFY(GlobalVariable::gs_LastCalibrateResult);
        // The reply's lots merge with the lot already held.
        QCOMPARE(info.cache(),
                 json(R"({"P":{"A":{"240501":[1,1],"240601":[2.5,-1]},"B":{"240601":[1,0]}}})"));
        // The stored time is now the reply's lastUpdate, which is sent as Lasttime next time.
        QCOMPARE(setting("lastcalibrate/lastcalibratetime"), QStringLiteral("202406011200"));
        QVERIFY(QDateTime::fromString(setting("CalibrateSuccess/time"), "yyyy-MM-dd hh:mm:ss")
                        .isValid());

        // An HTTP error changes nothing but the result flag.
        settings->setLastCalibrateSuccess(QString());
        service.event(QJsonObject {
                {"event", "set"},
                {"status", 500},
                {"data", QJsonDocument::fromJson(R"({"X":{"Y":{"240601":[1,1]}}})").object()}});
        const QVariantMap before = info.cache();
        info.requestCalibrateData();
        QVERIFY(handled.wait(5000));
        QCOMPARE(handled.takeFirst().at(0).toBool(), false);
        QVERIFY(!GlobalVariable::gs_LastCalibrateResult);
        // The X data in the failed reply is not merged.
        QCOMPARE(info.cache(), before);
        QVERIFY(setting("CalibrateSuccess/time").isEmpty());
        QCOMPARE(setting("lastcalibrate/lastcalibratetime"), QStringLiteral("202406011200"));

        // Data without a stamp: merged, the empty stamp stored and sent next time.
        service.event(
                QJsonObject {{"event", "set"}, {"status", 200}, {"lastUpdate", QJsonValue()}});
        // The service still serves the X data from the previous event, now with status 200.
        info.requestCalibrateData();
        QVERIFY(handled.wait(5000));
        QVERIFY(info.getCalibratename("X"));
        QCOMPARE(setting("lastcalibrate/lastcalibratetime"), QString());
        info.requestCalibrateData();
        QVERIFY(handled.wait(5000));
        // The empty stamp stored above goes out as an empty Lasttime.
        QVERIFY(service.lastRequest().contains("&Lasttime=&DeviceType="));

        // Factors that are no finite numbers: refused whole, nothing stored.
        service.event(QJsonObject {
                {"event", "set"},
                {"data",
                 QJsonDocument::fromJson(R"({"P":{"A":{"240701":["nan","inf"]}}})").object()},
                {"lastUpdate", "209901010000"}});
        const QVariantMap known = info.cache();
        QTest::ignoreMessage(QtWarningMsg,
                             "calibrate reply refused: a factor of P A 240701 is no "
                             "finite number");
        info.requestCalibrateData();
        QVERIFY(handled.wait(5000));
        // takeLast is used because the two waits above left signals in the spy untaken; the newest
        // one belongs to this request.
        QCOMPARE(handled.takeLast().at(0).toBool(), false);
        QCOMPARE(info.cache(), known);
        // The refused reply's stamp is not stored.
        QCOMPARE(setting("lastcalibrate/lastcalibratetime"), QString());

        // An empty object: the service answered, but nothing is stored.
        service.event(QJsonObject {
                {"event", "set"}, {"data", QJsonObject()}, {"lastUpdate", "209901010000"}});
        info.requestCalibrateData();
        QVERIFY(handled.wait(5000));
        // A reply with nothing to store is reported as not handled.
        QCOMPARE(handled.takeLast().at(0).toBool(), false);
        // The result flag stays true, however, because the service did answer.
        QVERIFY(GlobalVariable::gs_LastCalibrateResult);
        QCOMPARE(setting("lastcalibrate/lastcalibratetime"), QString());
        service.stop();
    }

    // A reply larger than any table is cut off while it arrives: a failed
    // request that changes nothing.
    void oversizedReplyIsRefused()
    {
        TempRoot root;
        DeviceSettingIni::Instance()->reloadIni();
        DeviceSettingIni::Instance()->setLastCalibratetime("202401010800");
        // Padding 1024 characters over the limit makes the reply exceed kMaxReplyBytes without
        // counting anything else.
        const QString pad(int(CalibrateInfo::kMaxReplyBytes) + 1024, QLatin1Char('x'));
        CalibrationService service;
        QString error;
        QVERIFY2(
                service.start(QJsonObject {{"port", 0},
                                           {"lastUpdate", "202406011200"},
                                           {"data", QJsonObject {{"P", QJsonObject {{"A", pad}}}}}},
                              &error),
                qPrintable(error));
        GlobalVariable::gs_mqttserver = QStringLiteral("127.0.0.1:%1").arg(service.port());
        CalibrateInfo info;
        info.setCalibtrate(json(R"({"P":{"A":{"240501":[1,1]}}})"));
        const QVariantMap before = info.cache();
        QSignalSpy handled(&info, &CalibrateInfo::Signals_CalibrateReplyHandled);
        // Set beforehand so that the failure visibly clears it.
        GlobalVariable::gs_LastCalibrateResult = true;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("calibrate reply refused"));
        info.requestCalibrateData();
        // A longer wait, because the large reply takes time to arrive before it is cut off.
        QVERIFY(handled.wait(10000));
        QCOMPARE(handled.takeFirst().at(0).toBool(), false);
        QVERIFY(!GlobalVariable::gs_LastCalibrateResult);
        QCOMPARE(info.cache(), before);
        // The stored stamp stays as it was before the request.
        QCOMPARE(setting("lastcalibrate/lastcalibratetime"), QStringLiteral("202401010800"));
        service.stop();
    }

    void unreachableServiceFails()
    {
        TempRoot root;
        DeviceSettingIni::Instance()->reloadIni();
        CalibrationService service;
        QString error;
        // Started with an empty configuration only to obtain a free port.
        QVERIFY(service.start(QJsonObject(), &error));
        const quint16 port = service.port();
        service.stop(); // nothing listens there any more
        GlobalVariable::gs_mqttserver = QStringLiteral("127.0.0.1:%1").arg(port);
        CalibrateInfo info;
        QSignalSpy handled(&info, &CalibrateInfo::Signals_CalibrateReplyHandled);
        // Set to true so the test sees the failure clear it.
        GlobalVariable::gs_LastCalibrateResult = true;
        info.requestCalibrateData();
        // The signal still arrives when no connection can be made.
        QVERIFY(handled.wait(5000));
        QVERIFY(!GlobalVariable::gs_LastCalibrateResult);
    }
};

VK7_TEST(tst_CalibrateInfo)
#include "tst_calibrateinfo.moc"
