#include "calibrationservice.h"
#include "cloudrecord.h"
#include "languagescope.h"
#include "modalanswers.h"
#include "modalscript.h"
#include "mosquittobroker.h"
#include "packagefiles.h"
#include "screenshot.h"
#include "simthread.h"
#include "temproot.h"
#include "testmain.h"
#include "timescalefloor.h"
#include "usbdiskmodel.h"
#include "windowtap.h"

#include "Client/cloudcommands.h"
#include "Client/cloudenvelope.h"
#include "Client/qmqttinstance.h"
#include "Update/autoupdateinstance.h"
#include "data/analyzeresult.h"
#include "data/bulkrecordreader.h"
#include "data/dbrecords.h"
#include "data/globalvariable.h"
#include "data/sqliteinterface.h"
#include "device/usbctl.h"
#include "platform/clock.h"
#include "platform/commandrunner.h"
#include "settings/devicesettingini.h"
#include "ui/update/deviceinfodialog.h"
#include "ui/update/updateinfodialog.h"

#include <QDir>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace PackageFiles;

namespace {

const QString kClientId = QStringLiteral("orbexa_mqtt_VantorialK7_004512");

QString wordOf(const QByteArray &payload)
{
    return CloudRecordReader(payload).word();
}

std::function<bool(const QByteArray &)> isWord(const QString &word)
{
    return [word](const QByteArray &m) { return wordOf(m) == word; };
}

QString sqlite(const QString &sql)
{
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {QDir::current().filePath("database.db3"), sql});
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// A program package of the new program with the list of digests inside.
QByteArray programWithList(const QString &archive, const QByteArray &program, const QString &key)
{
    QDir().mkpath(QFileInfo(archive).absolutePath());
    const QByteArray list
            = QStringLiteral(
                      "<Vantorial2><K7soft><item key=\"%1\" value=\"%2\"/></K7soft></Vantorial2>")
                      .arg(key, md5Upper(program))
                      .toUtf8();
    makePackage(archive, {{"VantorialK7", program}, {"version.xml", list}});
    return readAll(archive);
}

AnalyzeResult check(int index, int minute)
{
    AnalyzeResult r;
    r.setPanelID(QStringLiteral("5"));
    r.panelLot = QStringLiteral("L1");
    r.panelIndex = index;
    r.setDateTime(QDateTime(QDate(2026, 3, 1), QTime(8, minute)));
    r.patientName = QStringLiteral("P%1").arg(index);
    QVector<TestDB> items(1);
    items[0].name = QStringLiteral("ALT");
    items[0].value = 30;
    r.setTestDB(items);
    return r;
}

QWidget *overlay()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<PleaseWaitWidget *>(w) && w->isVisible())
            return w;
    return nullptr;
}

// The archive the server received, unpacked: member name -> contents.
QMap<QString, QByteArray> unpackUpload(const QByteArray &record, QString *name)
{
    CloudRecordReader reader(record);
    QString id;
    QByteArray contents;
    reader.stream() >> id >> *name >> contents;
    QTemporaryDir dir;
    const QString archive = dir.filePath(QStringLiteral("upload.7z"));
    writeAll(archive, contents);
    QProcess p;
    p.start(QStringLiteral("7za"), {"x", "-y", "-o" + dir.filePath("out"), archive});
    p.waitForFinished(60000);
    QMap<QString, QByteArray> members;
    for (const QString &m : QDir(dir.filePath("out")).entryList(QDir::Files))
        members.insert(m, readAll(dir.filePath("out/" + m)));
    return members;
}

QByteArray confirmation(const QString &word, const AnalyzeResult &r)
{
    return downward(word, qint32(QMqttInstance::cloudSeconds(r.getDateTime())),
                    qint32(r.panelID.toInt()), r.panelLot, qint32(r.panelIndex));
}

} // namespace

class tst_DeviceInfo : public QObject
{
    Q_OBJECT

    // A record of the upload waits 10 s for its confirmation, which the test
    // sends through mosquitto_pub and the broker: processes a crowded machine
    // holds back for seconds each. The walks run six times slower than the
    // instrument, a minute a record.
    static constexpr double kWalkScale = 6.0;
    // What the walk sends next, waited for in real time: it ends when seen.
    static constexpr int kPeerWaitMs = 120000;

    std::unique_ptr<TempRoot> m_root;
    MosquittoBroker m_broker;
    QMqttInstance *m_link = nullptr;
    std::unique_ptr<DeviceInfoDialog> m_dialog;
    QTimer m_keepAlive;

    void publish(const QByteArray &record) { QVERIFY(m_broker.publish(kClientId, record)); }

    DeviceInfoDialog &screen()
    {
        m_dialog = std::make_unique<DeviceInfoDialog>();
        m_dialog->show();
        if (!QTest::qWaitForWindowExposed(m_dialog.get()))
            QTest::qFail("the screen was not exposed", __FILE__, __LINE__);
        return *m_dialog;
    }
    void tap(const char *name) { windowTap(m_dialog->findChild<QWidget *>(QLatin1String(name))); }

    // Taps inside an event loop, so that the program's exit code can be read.
    int tapForExitCode(const char *name)
    {
        QEventLoop loop;
        QTimer::singleShot(0, [&] { tap(name); });
        QTimer::singleShot(30000, &loop, [&] { loop.exit(-1); });
        const int code = loop.exec();
        // The program's exit leaves every later event loop ending at once; the
        // application's own loop, run for a moment, clears that again.
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
        return code;
    }

    // The privacy question is asked once; a function that is not about it
    // starts with it answered, whatever ran before it.
    void agreePrivacy()
    {
        if (sqlite(QStringLiteral("select count(*) from Table_Setting where settingType=1"))
            == QLatin1String("0")) {
            Struct_Setting agreed;
            agreed.settingType = 1;
            agreed.settingValue = 1;
            agreed.createTime = Clock::currentDateTime();
            agreed.modifyTime = agreed.createTime;
            QVERIFY(SqliteInterface::Instance()->InsertSettingInfo(agreed));
        }
    }

    // Taps upload and answers its log archive as the server does.
    void uploadPastTheArchive()
    {
        m_broker.takeServerMessages();
        tap("pushButton_upload");
        QByteArray record;
        QVERIFY(m_broker.waitForServerMessage([&](const QByteArray &m) {
            record = m;
            return isWord(CMD_FILE_UPLOAD_TO_SERVER)(m);
        }));
        QString name;
        unpackUpload(record, &name);
        publish(downward(CMD_FILE_UPLOAD_TO_SERVER_SUCCESS, name));
    }

    // The class shares one database: an upload function starts from its own
    // records, whatever an earlier one left unsent.
    void ownRecordsOnly()
    {
        QVERIFY(SqliteInterface::Instance()->ensureSchema());
        sqlite(QStringLiteral("delete from PanelChkResult; delete from PanelChkErr; "
                              "delete from QualityControlResult"));
        QCOMPARE(sqlite(QStringLiteral("select (select count(*) from PanelChkResult) + (select "
                                       "count(*) from PanelChkErr) + (select count(*) from "
                                       "QualityControlResult)")),
                 QStringLiteral("0"));
    }

    void clearPackages()
    {
        for (const QString &f : QDir::current().entryList({"*.7z"}, QDir::Files))
            QFile::remove(f);
        DeviceSettingIni *s = DeviceSettingIni::Instance();
        s->setUpdate_soft(QString());
        s->setUpdate_h747(QString());
        s->setUpdate_FPGA(QString());
    }

private slots:
    void initTestCase()
    {
        // Slow enough that the session's silence watchdog (300 s) stays clear
        // of the steps; the server's keep-alive below restarts it.
        Clock::setTimeScale(0.1);
        m_root = std::make_unique<TempRoot>();
        QVERIFY(m_root->isValid());
        QVERIFY(m_broker.start());
        DeviceSettingIni::Instance()->setDeviceID(QStringLiteral("K7SIM004512"));
        GlobalVariable::gs_downloadserver = QStringLiteral("127.0.0.1:%1").arg(m_broker.port());
        GlobalVariable::gs_nettype = 0;
        QMqttInstance::startInOwnThread();
        m_link = QMqttInstance::Instance();
        m_link->setMachineVersionSource([] {
            return QMqttInstance::MachineVersions {QStringLiteral("150"), QStringLiteral("0301")};
        });
        QVERIFY(QTest::qWaitFor([this] { return m_link->clientId() == kClientId; }, 10000));
        QSignalSpy connected(m_link, &QMqttInstance::Signals_MQTT_Connected);
        m_link->Slots_MQTT_Connect();
        QTRY_COMPARE_WITH_TIMEOUT(connected.count(), 1, 20000);
        QTRY_VERIFY(m_link->isSessionUp());
        QObject::connect(&m_keepAlive, &QTimer::timeout, [this] {
            m_broker.publish(kClientId, downward(CMD_COMMUNICATION_SUCCESS));
        });
        m_keepAlive.start(3000);
    }

    void cleanup()
    {
        m_dialog.reset();
        clearPackages();
        GlobalVariable::gs_nettype = 0;
        // Keep the session: any record from the server restarts its watchdog.
        publish(downward(CMD_COMMUNICATION_SUCCESS));
    }

    // A fixed-name program package on the disk: the working directory's
    // packages and update list go, the digest comes from the package's own
    // list, and the success ends the run with the reboot code.
    void usbFixedNameProgram()
    {
        LanguageScope chinese(GlobalVariable::Chinese);
        SimThread sim;
        QVERIFY(sim.add(new UsbDiskModel, {{"present", true}, {"name", "sdb1"}}));
        QTRY_COMPARE(USBCtl::Instance()->USBname(), QStringLiteral("/media/sdb1/"));
        programWithList(m_root->path("/media/sdb1/updatesoft/VantorialK7_arm_zh.7z"), "new zh",
                        QStringLiteral("md5_zh"));
        QVERIFY(m_root->writeFile(QStringLiteral("VantorialK7"), "old"));
        QVERIFY(m_root->writeFile(QStringLiteral("leftover.7z"), "x"));
        QVERIFY(m_root->writeFile(QStringLiteral("version.xml"), "<Vantorial2/>"));
        DeviceSettingIni::Instance()->setUpdate_soft(QStringLiteral("1.2.0.8"));
        screen();
        ModalAnswers answers;
        QCOMPARE(tapForExitCode("pushButtonSoft"), 651);
        QCOMPARE(answers.texts, QStringList {"更新成功!"});
        QCOMPARE(m_root->readFile(QStringLiteral("VantorialK7")), QByteArray("new zh"));
        QVERIFY(!QFile::exists(QStringLiteral("leftover.7z")));
        QVERIFY(!QFile::exists(QStringLiteral("version.xml")));
        QCOMPARE(DeviceSettingIni::Instance()->getUpdate_soft(), QString());
        QVERIFY(!overlay());
    }

    // English: the cloud-named package of the interface language wins over
    // the fixed name, with the digest its name carries.
    void usbCloudNamedProgramEnglish()
    {
        LanguageScope english(2);
        SimThread sim;
        QVERIFY(sim.add(new UsbDiskModel, {{"present", true}, {"name", "sdb1"}}));
        QTRY_COMPARE(USBCtl::Instance()->USBname(), QStringLiteral("/media/sdb1/"));
        const QString dir = m_root->path("/media/sdb1/updatesoft") + QLatin1Char('/');
        QVERIFY(QDir().mkpath(dir));
        programWithList(dir + "VantorialK7_arm_en.7z", "fixed en", QStringLiteral("md5_en"));
        makePackage(dir + "ORBEXA_VK7_ZH_1.2.0.8_" + md5Upper("named zh") + ".7z",
                    {{"VantorialK7", "named zh"}});
        makePackage(dir + "ORBEXA_VK7_EN_1.2.0.8_" + md5Upper("named en") + ".7z",
                    {{"VantorialK7", "named en"}});
        screen();
        ModalAnswers answers;
        QCOMPARE(tapForExitCode("pushButtonSoft"), 651);
        QCOMPARE(answers.texts, QStringList {"Updated successfully!"});
        QCOMPARE(m_root->readFile(QStringLiteral("VantorialK7")), QByteArray("named en"));
    }

    // FPGA type 2 takes the "VFPGALA" package only; a digest that does not
    // match fails the install and clears the recorded download.
    void fpgaTypeTwoAndFailure()
    {
        LanguageScope chinese(GlobalVariable::Chinese);
        DeviceSettingIni::Instance()->setFPGA(2);
        SimThread sim;
        QVERIFY(sim.add(new UsbDiskModel, {{"present", true}, {"name", "sdb1"}}));
        QTRY_COMPARE(USBCtl::Instance()->USBname(), QStringLiteral("/media/sdb1/"));
        const QString dir = m_root->path("/media/sdb1/updatesoft") + QLatin1Char('/');
        QVERIFY(QDir().mkpath(dir));
        const QString plain = "ORBEXA_VFPGA_ZH_0302_" + md5Upper("plain") + ".7z";
        const QString la = "ORBEXA_VFPGALA_ZH_0302_" + md5Upper("other") + ".7z";
        makePackage(dir + plain, {{"Vantorial_FPGA.bit", "plain"}});
        makePackage(dir + la, {{"Vantorial_FPGA.bit", "la image"}});
        DeviceSettingIni::Instance()->setUpdate_FPGA(QStringLiteral("0302"));
        DeviceSettingIni::Instance()->setUpdate_FPGAsize(77);
        screen();
        {
            ModalAnswers answers;
            tap("pushButtonFPGA");
            QTRY_COMPARE(answers.texts, QStringList {"更新失败!"});
        }
        const QString journal = CommandRunner::journal().join('\n');
        QVERIFY2(journal.contains(la) && !journal.contains(plain), qPrintable(journal));
        QCOMPARE(DeviceSettingIni::Instance()->getUpdate_FPGA(), QString());
        QCOMPARE(DeviceSettingIni::Instance()->getUpdate_FPGAsize(), 0);
        QVERIFY(m_dialog->isVisible());
        QTRY_VERIFY(!overlay());
        DeviceSettingIni::Instance()->setFPGA(1);
    }

    // A recorded download newer than what runs (the whole version counts) is
    // offered with its notes and may be declined; an older one sends the
    // button on to the cloud, and without a network to the message.
    void recordedDownload()
    {
        LanguageScope chinese(GlobalVariable::Chinese);
        DeviceSettingIni::Instance()->setUpdate_soft(QStringLiteral("1.3.0.1"));
        const QString newer = "ORBEXA_VK7_ZH_1.3.0.1_" + md5Upper("new") + ".7z";
        makePackage(QDir::current().filePath(newer),
                    {{"VantorialK7", "new"},
                     {"changelog.json", R"({"ZH": {"version": "1.3.0.1", "changes": ["更快"]}})"}});
        QVERIFY(m_root->writeFile(QStringLiteral("VantorialK7"), "old"));
        screen();
        QStringList notes;
        {
            ModalAnswers decline(false, [&](QWidget *w) {
                auto *d = qobject_cast<UpdateInfoDialog *>(w);
                if (!d)
                    return false;
                notes << ModalAnswers::textsOf(d);
                windowTap(d->findChild<QWidget *>(QStringLiteral("pushButton_no")));
                return true;
            });
            tap("pushButtonSoft");
            QTRY_COMPARE(notes.size(), 1);
        }
        QVERIFY2(notes.first().startsWith(QStringLiteral("发现新版本,请更新|")),
                 qPrintable(notes.first()));
        QVERIFY(notes.first().contains(QStringLiteral("更快")));
        QTRY_VERIFY(!overlay());
        QCOMPARE(m_root->readFile(QStringLiteral("VantorialK7")), QByteArray("old"));
        QVERIFY(QFile::exists(newer));

        clearPackages();
        DeviceSettingIni::Instance()->setUpdate_soft(QStringLiteral("1.1.0.9"));
        makePackage(QDir::current().filePath("ORBEXA_VK7_ZH_1.1.0.9_" + md5Upper("x") + ".7z"),
                    {{"VantorialK7", "x"}});
        GlobalVariable::gs_nettype = 2;
        m_broker.takeServerMessages();
        ModalAnswers answers;
        tap("pushButtonSoft");
        QCOMPARE(answers.texts, QStringList {"请到通信界面配置网络连接"});
        QVERIFY(!m_broker.waitForServerMessage(isWord(CMD_MACHINEUPDATES), nullptr, 500));
    }

    // The cloud route: a newer package announced, the latest already, no
    // answer within 60 s, and two checks in a row where only the latest
    // check's limit counts.
    void cloudRoute()
    {
        LanguageScope chinese(GlobalVariable::Chinese);
        const QString newer = "updates/ORBEXA_VK7_ZH_1.2.0.8_" + md5Upper("n") + ".7z";
        const QString same = "updates/ORBEXA_VK7_ZH_1.2.0.7_" + md5Upper("n") + ".7z";
        const QString none;
        screen();
        ModalAnswers answers(false);
        const auto ask = [&](const char *button) -> bool {
            m_broker.takeServerMessages();
            tap(button);
            return QTest::qWaitFor([] { return overlay() != nullptr; }, 5000)
                    && m_broker.waitForServerMessage(isWord(CMD_MACHINEUPDATES));
        };
        // Announced while nothing is downloaded yet.
        QVERIFY(ask("pushButtonSoft"));
        publish(downward(CMD_MACHINEVERSIONS, newer, none, none));
        QTRY_COMPARE(answers.texts, QStringList {"升级文件未下载完，请稍后升级"});
        QTRY_VERIFY(!overlay());
        // Announced with the download recorded: the install is offered (a
        // box of one button without notes); its package gone, it fails.
        DeviceSettingIni::Instance()->setUpdate_soft(QStringLiteral("1.2.0.8"));
        QVERIFY(ask("pushButtonSoft"));
        publish(downward(CMD_MACHINEVERSIONS, newer, none, none));
        QTRY_COMPARE(answers.texts.size(), 3);
        QCOMPARE(answers.texts.mid(1), (QStringList {"发现新版本,请更新", "更新失败!"}));
        QCOMPARE(DeviceSettingIni::Instance()->getUpdate_soft(), QString());
        QTRY_VERIFY(!overlay());
        // Nothing newer.
        QVERIFY(ask("pushButtonH747"));
        publish(downward(CMD_MACHINEVERSIONS, same, none, none));
        QTRY_COMPARE(answers.texts.size(), 4);
        QCOMPARE(answers.texts.last(), QStringLiteral("已经是最新程序!"));
        // No answer.
        QVERIFY(ask("pushButtonSoft"));
        QTRY_COMPARE_WITH_TIMEOUT(answers.texts.size(), 5, Clock::scaled(90000) + 5000);
        QCOMPARE(answers.texts.last(), QStringLiteral("网络断开，请重新连接网络"));
        QVERIFY(!overlay());
        // Two checks in a row: the first, answered at once, leaves no limit
        // behind. The second starts 50 s after the first, so a limit left by
        // the first would fail it 10 s later; its own failure comes no earlier
        // than 60 s after it was asked (less the 5 % a coarse timer may come
        // early), however late the machine shows it.
        Clock::ElapsedTimer sinceFirst;
        sinceFirst.start();
        QVERIFY(ask("pushButtonSoft"));
        publish(downward(CMD_MACHINEVERSIONS, same, none, none));
        QTRY_COMPARE(answers.texts.size(), 6);
        answers.texts.clear();
        QVERIFY(QTest::qWaitFor([&] { return sinceFirst.hasExpired(50000); },
                                Clock::scaled(50000) + 30000));
        const qint64 secondAsked = sinceFirst.elapsed();
        QVERIFY(ask("pushButtonSoft"));
        QVERIFY(QTest::qWaitFor([&] { return !answers.texts.isEmpty(); },
                                Clock::scaled(60000) + 30000));
        const qint64 failedAt = sinceFirst.elapsed();
        QVERIFY2(failedAt >= secondAsked + 57000,
                 qPrintable(QStringLiteral("the second check, asked at %1 ms, failed at %2 ms")
                                    .arg(secondAsked)
                                    .arg(failedAt)));
        QCOMPARE(answers.texts, QStringList {"网络断开，请重新连接网络"});
        QTRY_VERIFY(!overlay());
    }

    void uploadWalk()
    {
        LanguageScope chinese(GlobalVariable::Chinese);
        const TimeScaleFloor slowWalk(kWalkScale);
        // A record from the server restarts the session's silence watch on
        // this clock, before the records below keep the loop from the keep-alive.
        publish(downward(CMD_COMMUNICATION_SUCCESS));
        ownRecordsOnly();
        // The privacy question is this function's to ask.
        sqlite(QStringLiteral("delete from Table_Setting where settingType=1"));
        SqliteInterface *db = SqliteInterface::Instance();
        const AnalyzeResult a = check(1, 10), b = check(2, 9), c = check(3, 8), d = check(4, 7),
                            e = check(5, 6), f = check(6, 5), g = check(7, 4);
        for (const auto &[r, valid] : {std::pair {a, 1}, {b, 1}, {c, 2}, {d, 3}, {e, 1}}) {
            AnalyzeResult copy = r;
            QVERIFY(db->insertChkResultData(&copy, valid));
        }
        for (AnalyzeResult r : {f, g})
            QVERIFY(db->insertChkErrData(&r));
        AnalyzeResult qc;
        QVector<QualityControlResult> rows(1);
        rows[0].name = QStringLiteral("ALT");
        rows[0].lot = QStringLiteral("Q1");
        rows[0].analyzeDate = QDate(2026, 3, 1);
        rows[0].analyzeTime = QTime(7, 0);
        rows[0].discType = QStringLiteral("004512-7-150-0301-5-Q1-1");
        qc.setQualityControlDB(rows);
        QVERIFY(db->createQualityControlData(&qc));
        sqlite(QStringLiteral("update PanelChkResult set netupdate=1 where panelindex=2"));
        sqlite(QStringLiteral("update PanelChkResult set netupdate=2 where panelindex=5"));
        sqlite(QStringLiteral("update PanelChkErr set netupdate=2 where panelindex=7"));
        QVERIFY(m_root->writeFile(QStringLiteral("Log/2026-03-01_log.html"), "first day log"));
        QVERIFY(m_root->writeFile(QStringLiteral("CfgSetting.ini"), "[optics]\ngain=3\n"));
        QVERIFY(m_root->writeFile(QStringLiteral("secrets.ini"), "[security]\nkey=hidden\n"));
        screen();

        {
            ModalAnswers decline(false);
            tap("pushButton_upload");
            QCOMPARE(decline.texts.size(), 1);
            QVERIFY(decline.texts.first().startsWith(QStringLiteral("未同意《隐私政策》")));
        }
        QCOMPARE(sqlite(QStringLiteral("select count(*) from Table_Setting where settingType=1 and "
                                       "settingValue=1")),
                 QStringLiteral("0"));
        m_broker.takeServerMessages();
        ModalAnswers answers(true);
        tap("pushButton_upload");
        QCOMPARE(answers.texts.size(), 1);
        QCOMPARE(sqlite(QStringLiteral(
                         "select settingValue from Table_Setting where settingType=1")),
                 QStringLiteral("1"));
        QByteArray record;
        QVERIFY(m_broker.waitForServerMessage(
                [&](const QByteArray &m) {
                    record = m;
                    return isWord(CMD_FILE_UPLOAD_TO_SERVER)(m);
                },
                nullptr, kPeerWaitMs));
        QString name;
        const QMap<QString, QByteArray> members = unpackUpload(record, &name);
        QVERIFY2(QRegularExpression("^\\d{12}\\.7z$").match(name).hasMatch(), qPrintable(name));
        QCOMPARE(members.keys(), (QStringList {"CfgSetting.ini", "msgbakup.log"}));
        QCOMPARE(members.value("msgbakup.log"), QByteArray("\r\nfirst day log"));
        QCOMPARE(members.value("CfgSetting.ini"), QByteArray("[optics]\ngain=3\n"));
        QVERIFY(QFile::exists(name));
        publish(downward(CMD_FILE_UPLOAD_TO_SERVER_SUCCESS, name));

        const auto expect = [&](const QString &word) {
            return m_broker.waitForServerMessage(isWord(word), nullptr, kPeerWaitMs);
        };
        QVERIFY(expect(CMD_CHKRESULT)); // a
        QTRY_VERIFY(!QFile::exists(name));
        // Another record's confirmation: the walk waits for its own (within
        // the record's limit). A walk that took it would send the next at once.
        publish(confirmation(CMD_CHKRESULT_SUCCESS, b));
        QVERIFY(!m_broker.waitForServerMessage(isWord(CMD_CHKERRDATA), nullptr, 2000));
        publish(confirmation(CMD_CHKRESULT_SUCCESS, a));
        QVERIFY(expect(CMD_CHKERRDATA)); // c, stored among the results
        publish(confirmation(CMD_CHKERRDATA_SUCCESS, c));
        QVERIFY(expect(CMD_CHKRESULT)); // e, marked to be sent again
        publish(confirmation(CMD_CHKRESULT_SUCCESS, e));
        QVERIFY(expect(CMD_CHKERRDATA)); // f
        publish(confirmation(CMD_CHKERRDATA_SUCCESS, f));
        QVERIFY(expect(CMD_QCRESULT));
        publish(downward(
                CMD_QCRESULT_SUCCESS,
                qint32(QMqttInstance::cloudSeconds(QDateTime(QDate(2026, 3, 1), QTime(7, 0)))),
                rows[0].discType));
        QTRY_COMPARE_WITH_TIMEOUT(answers.texts.size(), 2, kPeerWaitMs);
        QCOMPARE(answers.texts.last(), QStringLiteral("上传成功!"));
        QVERIFY(!overlay());
        QCOMPARE(sqlite(QStringLiteral(
                         "select panelindex, netupdate from PanelChkResult order by panelindex")),
                 QStringLiteral("1|1\n2|1\n3|1\n4|0\n5|1"));

        // The next upload asks no more, sends only the log added since, and
        // with every record acknowledged ends at once.
        QFile day(QStringLiteral("Log/2026-03-01_log.html"));
        QVERIFY(day.open(QIODevice::Append));
        day.write(" and more");
        day.close();
        m_broker.takeServerMessages();
        tap("pushButton_upload");
        QVERIFY(m_broker.waitForServerMessage(
                [&](const QByteArray &m) {
                    record = m;
                    return isWord(CMD_FILE_UPLOAD_TO_SERVER)(m);
                },
                nullptr, kPeerWaitMs));
        QCOMPARE(unpackUpload(record, &name).value("msgbakup.log"), QByteArray("\r\n and more"));
        publish(downward(CMD_FILE_UPLOAD_TO_SERVER_SUCCESS, name));
        QTRY_COMPARE_WITH_TIMEOUT(answers.texts.size(), 3, kPeerWaitMs);
        QCOMPARE(answers.texts.last(), QStringLiteral("上传成功!"));
        QVERIFY(!m_broker.waitForServerMessage(isWord(CMD_CHKRESULT), nullptr, 500));
        QVERIFY(readAll(QStringLiteral("msgbakup.log")).endsWith("\r\nfirst day log\r\n and more"));
    }

    // A record not confirmed in time ends the walk and the screen; a cancel
    // during the archive's wait deletes it and sends nothing more.
    void uploadTimeoutAndCancel()
    {
        LanguageScope chinese(GlobalVariable::Chinese);
        ownRecordsOnly();
        Struct_Setting agreed;
        agreed.settingType = 1;
        agreed.settingValue = 1;
        QVERIFY(SqliteInterface::Instance()->InsertSettingInfo(agreed));
        AnalyzeResult r = check(9, 30);
        QVERIFY(SqliteInterface::Instance()->insertChkResultData(&r, 1));
        screen();
        {
            ModalAnswers answers(true);
            uploadPastTheArchive();
            QVERIFY(m_broker.waitForServerMessage(isWord(CMD_CHKRESULT)));
            QTRY_COMPARE_WITH_TIMEOUT(answers.texts, QStringList {"上传超时!"},
                                      Clock::scaled(10000) + 10000);
            QTRY_VERIFY(!m_dialog->isVisible());
            QVERIFY(!overlay());
        }
        screen();
        {
            m_broker.takeServerMessages();
            ModalAnswers cancel(true, [](QWidget *w) {
                auto *wait = qobject_cast<PleaseWaitWidget *>(w);
                if (!wait || !wait->shownText().startsWith(QStringLiteral("正在上传")))
                    return false;
                auto *button = w->findChild<QAbstractButton *>();
                if (!button)
                    return false;
                windowTap(button);
                return true;
            });
            tap("pushButton_upload");
            QTRY_VERIFY(!overlay());
            // An archive that went out before the cancel is acknowledged late.
            for (const QByteArray &m : m_broker.takeServerMessages()) {
                if (wordOf(m) != CMD_FILE_UPLOAD_TO_SERVER)
                    continue;
                QString name;
                unpackUpload(m, &name);
                publish(downward(CMD_FILE_UPLOAD_TO_SERVER_SUCCESS, name));
            }
            QVERIFY(!m_broker.waitForServerMessage(isWord(CMD_CHKRESULT), nullptr, 1500));
            QVERIFY(QDir::current().entryList({"????????????.7z"}, QDir::Files).isEmpty());
            QVERIFY(cancel.texts.isEmpty());
        }
    }

    // Upload 1 times out; its acknowledgement arrives late, during upload 2:
    // that says nothing of archive 2, whose own acknowledgement still counts.
    void lateAcknowledgementOfAnEarlierArchive()
    {
        LanguageScope chinese(GlobalVariable::Chinese);
        ownRecordsOnly();
        agreePrivacy();
        const auto uploaded = [this] {
            QByteArray record;
            QString name;
            if (m_broker.waitForServerMessage([&](const QByteArray &m) {
                    record = m;
                    return isWord(CMD_FILE_UPLOAD_TO_SERVER)(m);
                }))
                unpackUpload(record, &name);
            return name;
        };
        screen();
        ModalAnswers answers(true);
        m_broker.takeServerMessages();
        tap("pushButton_upload");
        const QString first = uploaded();
        QVERIFY(!first.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(answers.texts, QStringList {"上传失败!"},
                                  Clock::scaled(120000) + 20000);
        QTest::qWait(1100); // archives are named by the second
        tap("pushButton_upload");
        const QString second = uploaded();
        QVERIFY(!second.isEmpty() && second != first);
        publish(downward(CMD_FILE_UPLOAD_TO_SERVER_SUCCESS, first));
        QTest::qWait(1500);
        QCOMPARE(answers.texts, QStringList {"上传失败!"});
        QVERIFY(overlay());
        publish(downward(CMD_FILE_UPLOAD_TO_SERVER_SUCCESS, second));
        QTRY_COMPARE(answers.texts, (QStringList {"上传失败!", "上传成功!"}));
        QVERIFY(!QFile::exists(second));
    }

    // The record walk goes on past a page of unsent checks: each is sent once,
    // newest first, after the confirmation of the one before.
    void uploadWalkCrossesPages()
    {
        LanguageScope chinese(GlobalVariable::Chinese);
        const TimeScaleFloor slowWalk(kWalkScale);
        publish(downward(CMD_COMMUNICATION_SUCCESS));
        agreePrivacy();
        ownRecordsOnly();
        const int count = BulkRecordReader::UnsentRecords::kPage + 1;
        QVector<AnalyzeResult> stored;
        for (int i = 0; i < count; ++i) {
            AnalyzeResult r = check(100 + i, 0);
            r.setDateTime(QDateTime(QDate(2026, 4, 1), QTime(0, 0)).addSecs(60 * i));
            QVERIFY(SqliteInterface::Instance()->insertChkResultData(&r, 1));
            stored.prepend(r);
        }
        screen();
        ModalAnswers answers(true);
        uploadPastTheArchive();
        QByteArray record;
        QList<int> sent;
        for (const AnalyzeResult &r : stored) {
            if (!m_broker.waitForServerMessage(
                        [&](const QByteArray &m) {
                            record = m;
                            return isWord(CMD_CHKRESULT)(m);
                        },
                        nullptr, kPeerWaitMs))
                break;
            CloudRecordReader reader(record);
            QString id;
            QByteArray body;
            reader.stream() >> id >> body;
            sent << QJsonDocument::fromJson(body).object().value("panelindex").toInt();
            publish(confirmation(CMD_CHKRESULT_SUCCESS, r));
        }
        QList<int> expected;
        for (const AnalyzeResult &r : stored)
            expected << r.panelIndex;
        QCOMPARE(sent, expected);
        QTRY_COMPARE(answers.texts, QStringList {"上传成功!"});
        QVERIFY(!m_broker.waitForServerMessage(isWord(CMD_CHKRESULT), nullptr, 500));
        QCOMPARE(sqlite(QStringLiteral("select count(*) from PanelChkResult where netupdate=0")),
                 QStringLiteral("0"));
    }

    void captions_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("zh") << int(GlobalVariable::Chinese)
                            << QStringList {"设备编号：",  "软件版本：",   "硬件版本1：",
                                            "硬件版本2：", "日志：",       "更新软件",
                                            "上传",        "《隐私政策》", "令牌：%1"};
        QTest::newRow("en") << 2 << QStringList {"Serial Number:", "Software version:",
                                                 "Hardware1:",     "Hardware2:",
                                                 "Log:",           "Update",
                                                 "Upload",         "Privacy Policy",
                                                 "Token: %1"};
    }
    void captions()
    {
        QFETCH(int, language);
        QFETCH(QStringList, texts);
        LanguageScope scope(language);
        DeviceInfoDialog &d = screen();
        VK7_LOOK(&d, QStringLiteral("deviceinfo_") + QTest::currentDataTag());
        const char *labels[] = {"label_devicenum", "label_soft", "label_hardware",
                                "label_hardware2", "label_log"};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(d.findChild<QLabel *>(QLatin1String(labels[i]))->text(), texts.at(i));
        QCOMPARE(d.findChild<TVXPushButton *>("pushButtonSoft")->text(), texts.at(5));
        QCOMPARE(d.findChild<TVXPushButton *>("pushButton_upload")->text(), texts.at(6));
        QVERIFY(d.findChild<TVXPushButton *>("pushButton_privacy")->text().contains(texts.at(7)));
        QCOMPARE(d.findChild<QLabel *>("label_devicenumber")->text(),
                 QStringLiteral("K7SIM004512"));
        QCOMPARE(d.findChild<QLabel *>("label_softversion")->text(), QStringLiteral("5.0.1.2.0.7"));
        // The cloud's log-in token beside the serial number says what it is.
        QVERIFY(!GlobalVariable::gs_loginpsd.value().isEmpty());
        QCOMPARE(d.findChild<QLabel *>("label_loginpsd")->text(),
                 texts.at(8).arg(GlobalVariable::gs_loginpsd.value()));
        QVERIFY(d.findChild<QLabel *>("label_syncTime")
                        ->text()
                        .startsWith(language == 2 ? QStringLiteral("Last")
                                                  : QStringLiteral("服务器上次同步时间:")));
        QCOMPARE(d.findChild<QWidget *>("pushButton_Back")->pos(), QPoint(89, 511));
        QCOMPARE(d.findChild<QWidget *>("pushButton_privacy")->pos(), QPoint(600, 511));
    }

    // The privacy button opens the privacy page over the screen.
    void privacyPage()
    {
        LanguageScope scope(GlobalVariable::Chinese);
        DeviceInfoDialog &d = screen();
        ModalScript script({[](QWidget *page) {
            QCOMPARE(QString::fromLatin1(page->metaObject()->className()),
                     QStringLiteral("PrivacyDialog"));
            static_cast<QDialog *>(page)->reject();
        }});
        windowTap(d.findChild<QWidget *>(QStringLiteral("pushButton_privacy")));
        QTRY_VERIFY(script.done());
        QTRY_VERIFY(!QApplication::activeModalWidget());
    }

    // An update server that answers the update list with an error (404) has
    // no update: the check ends at once with the text that says so, not with
    // the time-out's "network broken", and the cloud's later answer of
    // nothing newer does not say it twice.
    void updateServerWithoutList()
    {
        LanguageScope chinese(GlobalVariable::Chinese);
        SimThread sim;
        QVERIFY(sim.add(new CalibrationService, {{"port", 0}}));
        const QString portFile = m_root->path(QStringLiteral("/run/calibration.port"));
        QTRY_VERIFY(QFileInfo(portFile).size() > 0);
        QFile port(portFile);
        QVERIFY(port.open(QIODevice::ReadOnly));
        const QString before = GlobalVariable::gs_downloadserver;
        GlobalVariable::gs_downloadserver
                = "127.0.0.1:" + QString::fromLatin1(port.readAll()).trimmed();
        autoUpdateInstance::Instance();
        screen();
        ModalAnswers answers(false);
        m_broker.takeServerMessages();
        // The update server and the cloud are peers: the check's limit for
        // their answers runs in real time.
        const PeerTimeScale peers;
        tap("pushButtonSoft");
        QVERIFY(m_broker.waitForServerMessage(isWord(CMD_MACHINEUPDATES)));
        // The check ends in one text either way: the refused list's, or the
        // limit's "network broken" a minute on.
        QVERIFY(QTest::qWaitFor([&] { return !answers.texts.isEmpty(); }, 180000));
        QCOMPARE(answers.texts, QStringList {"已经是最新程序!"});
        QTRY_VERIFY(!overlay());
        // The cloud's answer reaches the screen after the refusal: a second
        // text would be up (and noted) by the time this hears it.
        bool heard = false;
        QObject ear;
        connect(
                QMqttInstance::Instance(), &QMqttInstance::Signals_AlreadyLatest, &ear,
                [&heard] { heard = true; }, Qt::QueuedConnection);
        publish(downward(CMD_MACHINEVERSIONS, QString(), QString(), QString()));
        QVERIFY(QTest::qWaitFor([&heard] { return heard; }, 60000));
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(answers.texts, QStringList {"已经是最新程序!"});
        GlobalVariable::gs_downloadserver = before;
    }
};

VK7_TEST(tst_DeviceInfo)
#include "tst_deviceinfo.moc"
