#include "Client/cloudfiles.h"
#include "Client/pathconfine.h"
#include "console/consoleremote.h"
#include "device/cls_comcyclethread.h"
#include "device/cls_readspithread.h"
#include "instrumentrig.h"
#include "remoteproject.h"
#include "rigdevices.h"
#include "settings/devicesettingini.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>

#include <memory>

// What the remote file commands may reach, over both links: the console's
// codes 65 and 66 and the cloud's fetch, put and delete. They serve the data
// files and never a secret, a program, a script, a staging folder or the
// open database.
namespace {
using namespace RemoteProject;

const QByteArray kOld("old contents\n");
const QByteArray kNew("new contents\n");

struct Rig
{
    Rig()
        : rig(QJsonObject {{"chamberTemp", 37.0}}, sample())
        , channel(rig.link.get(), rig.motor.get())
        , reader(rig.collect.get())
        , remote([this](const QByteArray &r) { replies << r; }, rigDevices(rig, &channel, &reader))
    { }
    ~Rig() { remote.stop(); }
    void send(const QByteArray &r) { QVERIFY(remote.handle(quint8(r.at(0)), r)); }
    QString file(const QString &name) const { return rig.root.appDir() + QLatin1Char('/') + name; }
    bool executable(const QString &name, const QByteArray &content)
    {
        return rig.root.writeFile(name, content)
                && QFile::setPermissions(file(name),
                                         QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    InstrumentRig rig;
    CLS_ComCycleThread channel;
    CLS_ReadSpiThread reader;
    QList<QByteArray> replies;
    ConsoleRemote remote;
};

} // namespace

class tst_FileReach : public QObject
{
    Q_OBJECT

private slots:
    void refusedAndServed_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<bool>("writable"); // written and deleted alike
        QTest::newRow("secret store") << "secrets.ini" << false << false;
        QTest::newRow("program") << "VantorialK7" << true << false;
        QTest::newRow("kept program") << "VantorialK7_old" << true << false;
        QTest::newRow("launcher") << "Tollwick" << true << false;
        QTest::newRow("program by another case") << "vantorialk7" << true << false;
        QTest::newRow("power-off script") << "Vantorial_kill.sh" << true << false;
        QTest::newRow("executable file") << "tool.bin" << true << false;
        QTest::newRow("link to the program") << "prog" << true << false;
        QTest::newRow("staging folder") << ".update-staging/notes.txt" << true << false;
        QTest::newRow("open database") << "database.db3" << true << false;
        QTest::newRow("database journal") << "database.db3-journal" << true << false;
        QTest::newRow("saved networks") << "wifipasswd.ini" << false << false;
        // What the next start, an update or the launcher acts on.
        QTest::newRow("cloud-named package")
                << "ORBEXA_VK7_EN_9.9.9.9_0123456789ABCDEF0123456789ABCDEF.7z" << true << false;
        QTest::newRow("fixed-name package") << "VantorialK7_arm_en.7z" << true << false;
        QTest::newRow("launcher's package") << "VantorialK7_arm.7z" << true << false;
        QTest::newRow("firmware package by another case") << "Vantorial_747.7Z" << true << false;
        QTest::newRow("update list") << "version.xml" << true << false;
        QTest::newRow("release notes") << "changelog.json" << true << false;
        QTest::newRow("update's staging list")
                << ".update-staging-list/version.xml" << true << false;
        QTest::newRow("restore's staging") << ".restore-staging/VantorialK7.txt" << true << false;
        QTest::newRow("factory restore mark") << "factoryrestore.mark" << true << false;
        QTest::newRow("log upload mark") << "msgbakup.mark" << true << false;
        QTest::newRow("service marker") << "fastboot.user" << true << false;
        QTest::newRow("settings' last-good copy") << "Setting.ini.bak" << true << false;
        QTest::newRow("kept identity") << "machineid.json" << true << false;
        QTest::newRow("plug-in the program loads")
                << "plugins/imageformats/libqsvg.so" << true << false;
        QTest::newRow("font the start installs") << "NotoSans-Regular.ttf" << true << false;
        // Accepted neighbours: the data files service tools need.
        QTest::newRow("notes") << "notes.txt" << true << true;
        QTest::newRow("optical settings") << "CfgSetting.ini" << true << true;
        QTest::newRow("a program's namesake") << "VantorialK7.txt" << true << true;
        QTest::newRow("secret store's namesake") << "secrets.ini.txt" << true << true;
        QTest::newRow("project file") << "VORIKA_Project/p.pob" << true << true;
        QTest::newRow("run data") << "TmpData/run.dat" << true << true;
        QTest::newRow("day log") << "Log/2026-12-01_log.html" << true << true;
        QTest::newRow("database export") << "dataexport.db3" << true << true;
        QTest::newRow("run archive") << "TmpData/7z/P1773450000.7z" << true << true;
        QTest::newRow("a package's namesake") << "notes.7z.txt" << true << true;
        QTest::newRow("a marker's namesake") << "fastboot.user.txt" << true << true;
        QTest::newRow("networks' namesake") << "wifipasswd.ini.txt" << true << true;
        QTest::newRow("update list's namesake in a data folder")
                << "TmpData/version.xml" << true << true;
    }
    void refusedAndServed()
    {
        QFETCH(QString, name);
        QFETCH(bool, readable);
        QFETCH(bool, writable);
        Rig r;
        QVERIFY2(r.rig.ok(), qPrintable(r.rig.error()));
        const QString cloudPath = QStringLiteral("/usr/local/VantorialK7/") + name;
        const auto prepare = [&] {
            QVERIFY(QDir().mkpath(QStringLiteral(".update-staging")));
            for (const char *program : {"VantorialK7", "VantorialK7_old", "Tollwick", "tool.bin"})
                QVERIFY(r.executable(QLatin1String(program), "#!/bin/sh\nexit 0\n"));
            QFile::remove(r.file(QStringLiteral("prog")));
            QVERIFY(QFile::link(r.file(QStringLiteral("VantorialK7")),
                                r.file(QStringLiteral("prog"))));
            if (!QFileInfo(r.file(name)).isExecutable())
                QVERIFY(r.rig.root.writeFile(name, kOld));
        };
        const auto unchanged = [&] {
            QFile f(r.file(name));
            return f.open(QIODevice::ReadOnly) && f.readAll() != kNew;
        };

        // Reading: console, then cloud.
        prepare();
        r.send(request(65, name.toUtf8()));
        QCOMPARE(r.replies.size(), readable ? 1 : 0);
        QString fetchedName;
        QByteArray fetched;
        QCOMPARE(CloudFiles::fetch(cloudPath, &fetchedName, &fetched), readable);

        // Writing: the console's upload, then the cloud's put.
        if (!name.endsWith(QLatin1String(".pob"))) { // the console files projects itself
            r.send(upload(name.toUtf8(), kNew));
            QCOMPARE(!unchanged(), writable);
        }
        prepare();
        CloudFiles::put(cloudPath, kNew);
        QCOMPARE(!unchanged(), writable);
        QVERIFY(QFileInfo(r.file(QStringLiteral("VantorialK7"))).isExecutable());

        // Deleting: the cloud's.
        prepare();
        CloudFiles::remove(cloudPath);
        QCOMPARE(!QFileInfo::exists(r.file(name)), writable);
    }

    // A program or script is refused by its contents too, and a new script
    // is not made under any name.
    void programsRefusedByContents()
    {
        Rig r;
        QVERIFY2(r.rig.ok(), qPrintable(r.rig.error()));
        QVERIFY(r.rig.root.writeFile(QStringLiteral("notes.txt"), kOld));
        for (const QByteArray &content :
             {QByteArray("#!/bin/sh\nreboot\n"), QByteArray("\177ELF\2\1\1", 7)}) {
            r.send(upload("notes.txt", content));
            CloudFiles::put(QStringLiteral("/usr/local/VantorialK7/notes.txt"), content);
            QCOMPARE(r.rig.root.readFile(QStringLiteral("notes.txt")), kOld);
        }
        r.send(upload("run.sh", "echo"));
        CloudFiles::put(QStringLiteral("/usr/local/VantorialK7/also.sh"), "echo");
        QVERIFY(!QFileInfo::exists(r.file(QStringLiteral("run.sh"))));
        QVERIFY(!QFileInfo::exists(r.file(QStringLiteral("also.sh"))));
    }

    // A Setting.ini received whole is the settings from then on: the next
    // start keeps it (no ".damaged"); the device id and the keys it left out
    // keep the instrument's values.
    void receivedSettingsStay_data()
    {
        QTest::addColumn<bool>("console");
        QTest::newRow("console") << true;
        QTest::newRow("cloud") << false;
    }
    void receivedSettingsStay()
    {
        QFETCH(bool, console);
        Rig r;
        QVERIFY2(r.rig.ok(), qPrintable(r.rig.error()));
        {
            DeviceSettingIni before; // a start and a save: the copy knows every key
            before.setDeviceID(QStringLiteral("K7-000123"));
            before.setTimeState(0);
        }
        DeviceSettingIni::Instance()->reloadIni(); // the cloud's store, in this root
        QVERIFY(QFile::exists(QStringLiteral("Setting.ini.bak")));
        const QByteArray sent("[device]\ndeviceID=K7-000777\n[sound]\nvolume=3\n");
        if (console)
            r.send(upload("Setting.ini", sent));
        else
            CloudFiles::put(QStringLiteral("/usr/local/VantorialK7/Setting.ini"), sent);
        QCOMPARE(DeviceSettingIni::Instance()->getVolume().volume, 3);
        QCOMPARE(r.rig.root.readFile(QStringLiteral("Setting.ini.bak")),
                 r.rig.root.readFile(QStringLiteral("Setting.ini")));

        DeviceSettingIni next; // the next start
        QVERIFY(!QFile::exists(QStringLiteral("Setting.ini.damaged")));
        QVERIFY(!next.startNotice().restored);
        QCOMPARE(next.getVolume().volume, 3);
        QCOMPARE(next.getDeviceID(), QStringLiteral("K7-000123"));
        QCOMPARE(next.getTimeState(), 0); // left out: the instrument's value
    }

    // A received Setting.ini is taken with the instrument's own values kept
    // for what is installed, from where, and how the launcher starts.
    void receivedSettingsKeepWhatDecidesInstalls_data()
    {
        QTest::addColumn<bool>("console");
        QTest::newRow("console") << true;
        QTest::newRow("cloud") << false;
    }
    void receivedSettingsKeepWhatDecidesInstalls()
    {
        QFETCH(bool, console);
        Rig r;
        QVERIFY2(r.rig.ok(), qPrintable(r.rig.error()));
        {
            DeviceSettingIni before;
            before.setDeviceID(QStringLiteral("K7-000123"));
            before.setFPGA(1);
        }
        {
            QSettings own(QStringLiteral("Setting.ini"), QSettings::IniFormat);
            own.setValue(QStringLiteral("server/main"), QStringLiteral("update.orbexa.test"));
            own.setValue(QStringLiteral("launcher/watch"), 90);
        }
        DeviceSettingIni::Instance()->reloadIni();
        const QByteArray sent("[sound]\nvolume=3\n"
                              "[Update]\nsoft=9.9.9.9\nsoftsize=1\n"
                              "[launcher]\nstartwindow=1\n"
                              "[server]\nmain=203.0.113.9:80\nsecond=203.0.113.9\n"
                              "[Hardware]\nFPGA=2\n");
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("own values kept for.*Hardware/FPGA.*Update/soft.*"
                                                "launcher/startwindow.*server/main"));
        if (console)
            r.send(upload("Setting.ini", sent));
        else
            CloudFiles::put(QStringLiteral("/usr/local/VantorialK7/Setting.ini"), sent);

        DeviceSettingIni *now = DeviceSettingIni::Instance();
        QCOMPARE(now->getVolume().volume, 3); // the data keys are taken
        QCOMPARE(now->getUpdate_soft(), QString());
        QCOMPARE(now->getUpdate_softsize(), 0);
        QCOMPARE(now->getMainServer(), QStringLiteral("update.orbexa.test"));
        QCOMPARE(now->getFPGA(), 1);
        for (const QString &file :
             {QStringLiteral("Setting.ini"), QStringLiteral("Setting.ini.bak")}) {
            const QSettings stored(file, QSettings::IniFormat);
            QCOMPARE(stored.value(QStringLiteral("Update/soft")).toString(), QString());
            QCOMPARE(stored.value(QStringLiteral("launcher/watch")).toInt(), 90);
            QVERIFY(!stored.contains(QStringLiteral("launcher/startwindow")));
            QCOMPARE(stored.value(QStringLiteral("server/main")).toString(),
                     QStringLiteral("update.orbexa.test"));
            QVERIFY(!stored.contains(QStringLiteral("server/second")));
            QCOMPARE(stored.value(QStringLiteral("Hardware/FPGA")).toInt(), 1);
            QCOMPARE(stored.value(QStringLiteral("sound/volume")).toInt(), 3);
        }
        QVERIFY(!QFile::exists(QStringLiteral("Setting.ini.received")));
    }

    // A remote read sends a file up to the bound and refuses one past it,
    // over both links.
    void readsAreBounded_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("sent");
        QTest::newRow("at the bound") << PathConfine::kMaxReadBytes << true;
        QTest::newRow("one byte past it") << PathConfine::kMaxReadBytes + 1 << false;
    }
    void readsAreBounded()
    {
        QFETCH(qint64, size);
        QFETCH(bool, sent);
        Rig r;
        QVERIFY2(r.rig.ok(), qPrintable(r.rig.error()));
        QFile big(r.file(QStringLiteral("big.bin")));
        QVERIFY(big.open(QIODevice::WriteOnly));
        QVERIFY(big.resize(size));
        big.close();
        r.send(request(65, "big.bin"));
        QCOMPARE(r.replies.size(), sent ? 1 : 0);
        if (sent)
            QCOMPARE(r.replies.first().size(), 2 + 7 + size);
        QString name;
        QByteArray contents;
        QCOMPARE(CloudFiles::fetch(QStringLiteral("/usr/local/VantorialK7/big.bin"), &name,
                                   &contents),
                 sent);
        QCOMPARE(contents.size(), sent ? size : 0);
    }
};

VK7_TEST(tst_FileReach)
#include "tst_filereach.moc"
