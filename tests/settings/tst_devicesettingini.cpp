#include "settings/devicesettingini.h"
#include "settings/durablefile.h"
#include "settings/settingsfile.h"
#include "temproot.h"
#include "testmain.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QThread>

#include <atomic>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>

namespace {
// What a first start writes, as the launcher and the remote console read it.
const char kFirstStart[] = "[Baudrate]\n"
                           "rate=0\n"
                           "\n"
                           "[Hardware]\n"
                           "FPGA=0\n"
                           "\n"
                           "[Language]\n"
                           "languagetype=0\n"
                           "\n"
                           "[Paneltypehelp]\n"
                           "bluefilm=0\n"
                           "paneltypehelp=0\n"
                           "\n"
                           "[Sponge]\n"
                           "month=0\n"
                           "year=0\n"
                           "\n"
                           "[Update]\n"
                           "FPGA=\n"
                           "FPGAsize=0\n"
                           "h747=\n"
                           "h747size=0\n"
                           "soft=\n"
                           "softsize=0\n"
                           "\n"
                           "[Version]\n"
                           "version=0\n"
                           "\n"
                           "[check]\n"
                           "0207error=0\n"
                           "0214error=0\n"
                           "0215error=0\n"
                           "0216error=0\n"
                           "error=0\n"
                           "irerr=0\n"
                           "\n"
                           "[debug]\n"
                           "touch=0\n"
                           "\n"
                           "[device]\n"
                           "deviceID=unset\n"
                           "\n"
                           "[eth0]\n"
                           "autoip=0\n"
                           "dhcp=0\n"
                           "ip=\n"
                           "\n"
                           "[lastcalibrate]\n"
                           "lastcalibratetime=\n"
                           "\n"
                           "[lastreboot]\n"
                           "lasttime=0\n"
                           "\n"
                           "[lastrestore]\n"
                           "lastrestoretime=0\n"
                           "\n"
                           "[lasttemp]\n"
                           "lasttime=0\n"
                           "\n"
                           "[lastupload]\n"
                           "lastuploaddate=\n"
                           "\n"
                           "[net]\n"
                           "ip=\n"
                           "port=\n"
                           "type=0\n"
                           "way=0\n"
                           "\n"
                           "[position]\n"
                           "ci=0\n"
                           "lac=0\n"
                           "mcc=0\n"
                           "mnc=0\n"
                           "time=0\n"
                           "\n"
                           "[print]\n"
                           "printmodel=0\n"
                           "printtips=0\n"
                           "printtype=1\n"
                           "\n"
                           "[report]\n"
                           "age=1\n"
                           "dealer=\n"
                           "id=1\n"
                           "identity=0\n"
                           "name=1\n"
                           "office=1\n"
                           "patienttype=1\n"
                           "phone=\n"
                           "remarks=\n"
                           "reporttitle=\n"
                           "\n"
                           "[sampletype]\n"
                           "Plasma=0\n"
                           "Serum=0\n"
                           "WholeBlood=1\n"
                           "\n"
                           "[sound]\n"
                           "button=0\n"
                           "volume=1\n"
                           "\n"
                           "[testmode]\n"
                           "testmode=0\n"
                           "\n"
                           "[time]\n"
                           "auto=1\n"
                           "\n"
                           "[unit]\n"
                           "unittype=1\n";

// A second program's save of Setting.ini, through a store of its own.
bool peerSaves(const QVariantMap &keys, const QStringList &removed)
{
    SettingsFile peer(QStringLiteral("Setting.ini"));
    std::lock_guard<std::mutex> locker(peer.mutex());
    peer.reload();
    return peer.change(keys, removed);
}

bool fileHolds(const QString &file, const QString &key)
{
    QVariantMap keys;
    return DurableFile::readIni(file, &keys) && keys.contains(key);
}

} // namespace

class tst_DeviceSettingIni : public QObject
{
    Q_OBJECT

private slots:
    void firstStartWritesEveryKeyInQSettingsFormat()
    {
        TempRoot root;
        DeviceSettingIni s;
        QCOMPARE(root.readFile("Setting.ini"), QByteArray(kFirstStart));
        QVERIFY(!QFile::exists("database.db3")); // looking up the ID created no database
    }

    void firstStartValuesReadBack()
    {
        TempRoot root;
        DeviceSettingIni s;
        QCOMPARE(s.getLanguage(), 0);
        QCOMPARE(s.getPrinttype(), 1);
        QCOMPARE(s.getUnittype(), 1);
        QCOMPARE(s.getVolume().volume, 1);
        QCOMPARE(s.getVolume().button, 0);
        const SampleTypeSelect st = s.getSampleTypeSelect();
        QCOMPARE(QVector<int>({st.WholeBlood, st.Serum, st.Plasma}), QVector<int>({1, 0, 0}));
        QCOMPARE(s.getTimeState(), 1);
        QCOMPARE(s.getcalibratepassword(), QString("480917"));
        int dhcp = -1, autoip = -1;
        QString ip = "x";
        s.getEth0Setting(dhcp, autoip, ip);
        QCOMPARE(QVector<int>({dhcp, autoip}), QVector<int>({0, 0}));
        QCOMPARE(ip, QString(""));
        QCOMPARE(s.getDeviceID(), QString("unset"));
    }

    void existingFileIsNotCompleted()
    {
        TempRoot root;
        const QByteArray old = "[Language]\nlanguagetype=3\n\n[unit]\nunittype=abc\n";
        QVERIFY(root.writeFile("Setting.ini", old));
        DeviceSettingIni s;
        int dhcp = 0, autoip = 0;
        QString ip;
        s.getEth0Setting(dhcp, autoip, ip);
        QCOMPARE(QVector<int>({dhcp, autoip}), QVector<int>({1, 1}));
        QCOMPARE(s.getLanguage(), 3);
        QCOMPARE(s.getUnittype(), 1); // no number reads as the default, not as 0
        QCOMPARE(s.getDeviceID(), QString());
        QCOMPARE(root.readFile("Setting.ini"), old);
    }

    // A writer killed mid-save leaves its lock behind; left there, the next
    // write waits 30 s for it to turn stale (a boot after a power cut).
    void leftoverLockOfAKilledWriterIsCleared()
    {
        TempRoot root;
        QVERIFY(root.writeFile("Setting.ini", "[Language]\nlanguagetype=3\n"));
        QVERIFY(root.writeFile("Setting.ini.lock", QByteArray()));
        QVERIFY(root.writeFile("Setting.ini.lock.rmlock", QByteArray()));
        DeviceSettingIni s;
        QCOMPARE(s.getLanguage(), 3);
        QVERIFY(!QFile::exists(root.path("Setting.ini.lock")));
        QVERIFY(!QFile::exists(root.path("Setting.ini.lock.rmlock")));
        s.setLanguage(4);
        QCOMPARE(s.getLanguage(), 4);
    }

    void settersRoundTrip()
    {
        TempRoot root;
        DeviceSettingIni s;
        HosptialInfo h;
        h.reporttitle = QString::fromUtf8("第一人民医院");
        h.phone = "13800000000";
        h.dealer = "Dealer Ltd";
        s.setHosptialinfo(h);
        Position p;
        p.mcc = 460;
        p.mnc = 1;
        p.lac = 4000000000u;
        p.ci = 123456;
        p.time = 1700000000u;
        p.iccid = "8986";
        s.setPosition(p);
        NetLIS n;
        n.ip = "192.168.1.9";
        n.port = "5000";
        n.type = 2;
        n.way = 1;
        s.setNet(n, s.getNet());
        s.setPrinttype(0);
        s.setLastrestoretime(4000000000u);

        DeviceSettingIni fresh; // reads the file written above
        QCOMPARE(fresh.getHosptialinfo().reporttitle, h.reporttitle);
        QCOMPARE(fresh.getHosptialinfo().dealer, h.dealer);
        const Position q = fresh.getPosition();
        QCOMPARE(q.lac, p.lac);
        QCOMPARE(q.time, p.time);
        QCOMPARE(q.iccid, p.iccid);
        QCOMPARE(fresh.getNet().port, n.port);
        QCOMPARE(fresh.getNet().type, 2);
        QCOMPARE(fresh.getPrinttype(), 0);
        QCOMPARE(fresh.getLastrestoretime(), 4000000000u);
        // Text outside ASCII is escaped the way QSettings escapes it.
        QVERIFY(root.readFile("Setting.ini").contains("reporttitle=\\x7b2c\\x4e00"));
    }

    void testmodeAlwaysReadsOne()
    {
        TempRoot root;
        DeviceSettingIni s;
        s.setTestmode(0);
        QCOMPARE(s.getTestmode(), 1);
        QVERIFY(root.readFile("Setting.ini").contains("[testmode]\ntestmode=0\n"));
    }

    void restoreKeepsIdentityLanguageAndUnwrittenKeys()
    {
        TempRoot root;
        DeviceSettingIni s;
        s.setDeviceID("VK7-1");
        s.setLanguage(2);
        s.setFPGA(2);
        Position p;
        p.iccid = "898600";
        s.setPosition(p);
        s.setLoginUserName("admin");
        s.setLastCalibrateSuccess("2026-01-02 03:04:05");
        s.setcalibratepassword("111111");
        NetLIS n;
        n.ip = "10.0.0.1";
        n.type = 1;
        s.setNet(n, s.getNet());
        s.setCheckirerr(3);

        s.RestoreFac();
        QCOMPARE(s.getDeviceID(), QString("VK7-1"));
        QCOMPARE(s.getLanguage(), 2);
        QCOMPARE(s.getFPGA(), 2);
        QCOMPARE(s.getPosition().iccid, QString("898600"));
        QCOMPARE(s.getLoginUserName(), QString("admin"));
        QCOMPARE(s.GetLastCalibrateSuccess(), QString("2026-01-02 03:04:05"));
        QCOMPARE(s.getcalibratepassword(), QString("480917"));
        QCOMPARE(s.getNet().type, 0);
        QCOMPARE(s.getNet().ip, QString(""));
        QCOMPARE(s.getCheckirerr(), 0);
        // Reached the disk.
        DeviceSettingIni fresh;
        QCOMPARE(fresh.getcalibratepassword(), QString("480917"));
        QCOMPARE(fresh.getLanguage(), 2);
    }

    // The sponge reminder is saved as every other setting: at once.
    void spongeReminderReachesTheDiskAtOnce()
    {
        TempRoot root;
        DeviceSettingIni s;
        Sponge sp;
        sp.year = 2026;
        sp.month = 5;
        QVERIFY(s.setSpongetips(sp));
        QCOMPARE(s.getSpongetips().year, 2026);
        QVERIFY(root.readFile("Setting.ini").contains("[Sponge]\nmonth=5\nyear=2026\n"));
    }

    void reloadReadsAReplacedFile()
    {
        TempRoot root;
        DeviceSettingIni s;
        s.setLanguage(4);
        // A file that lacks keys the program holds: read before the reload, it
        // would be taken for a cut and mended.
        const QByteArray replacement = "[Language]\nlanguagetype=6\n";
        QVERIFY(root.writeFile("Setting.ini", replacement));
        s.reloadIni();
        QCOMPARE(s.getLanguage(), 6);
        QCOMPARE(s.getUnittype(), 1);
        QCOMPARE(s.getcalibratepassword(), QString("480917"));
        QCOMPARE(root.readFile("Setting.ini"), replacement); // not completed
    }

    // The calibration password is a built-in secret: kept out of Setting.ini,
    // which restores, backups and peers exchange; an old file's value moves.
    void calibrationPasswordLivesInTheSecretStore()
    {
        TempRoot root;
        {
            DeviceSettingIni s;
            QCOMPARE(s.getcalibratepassword(), QString("480917"));
            QVERIFY(!root.readFile("Setting.ini").contains("480917"));
            QVERIFY(!root.readFile("Setting.ini").contains("password"));
            s.setcalibratepassword("111111");
            QCOMPARE(s.getcalibratepassword(), QString("111111"));
            QVERIFY(!root.readFile("Setting.ini").contains("111111"));
            QCOMPARE(int(QFile::permissions("secrets.ini") & (QFile::ReadGroup | QFile::ReadOther)),
                     0);
        }
        QVERIFY(QFile::remove("secrets.ini"));
        QVERIFY(QFile::remove("Setting.ini.bak")); // an older version kept no copy
        QVERIFY(root.writeFile("Setting.ini",
                               "[device]\ndeviceID=K7\n\n[calibrate]\npassword=222222\n"));
        DeviceSettingIni old;
        QCOMPARE(old.getcalibratepassword(), QString("222222"));
        QVERIFY(!root.readFile("Setting.ini").contains("222222"));
        QVERIFY(root.readFile("Setting.ini").contains("deviceID=K7"));
    }

    // A start whose move of the password failed leaves it in the file, in
    // force; a factory restore then puts the built-in one in force there too.
    void restoreAfterAFailedMoveTakesTheBuiltInPassword()
    {
        TempRoot root;
        QVERIFY(root.writeFile("Setting.ini",
                               "[device]\ndeviceID=K7\n\n[calibrate]\npassword=246813\n"));
        QVERIFY(QDir().mkdir("secrets.ini")); // no store can be written
        DeviceSettingIni s;
        QCOMPARE(s.getcalibratepassword(), QString("246813"));
        s.RestoreFac();
        QCOMPARE(s.getcalibratepassword(), QString("480917"));
        QVERIFY(!root.readFile("Setting.ini").contains("246813"));
        QVERIFY(!root.readFile("Setting.ini.bak").contains("246813"));
        QCOMPARE(DeviceSettingIni().getcalibratepassword(), QString("480917"));
    }

    // Once the secret store exists, a password found in the file came from
    // elsewhere (a received or restored file): it leaves the file, and the
    // store stays the operator's.
    void passwordBesideTheStoreIsNotTaken()
    {
        TempRoot root;
        {
            DeviceSettingIni s;
            s.setcalibratepassword("111111");
            QVERIFY(s.adoptReceived("[calibrate]\npassword=123456\n"));
            QVERIFY(!root.readFile("Setting.ini").contains("123456"));
        }
        const QByteArray store = root.readFile("secrets.ini");
        QSettings(QStringLiteral("Setting.ini"), QSettings::IniFormat)
                .setValue("calibrate/password", "654321");
        DeviceSettingIni next; // the next start
        QCOMPARE(next.getcalibratepassword(), QString("111111"));
        QCOMPARE(root.readFile("secrets.ini"), store);
        QVERIFY(!root.readFile("Setting.ini").contains("654321"));
    }

    // A file cut short, emptied or overwritten is replaced at start by the
    // copy of the last save; without a copy the sections read as built-in
    // values are named. A whole file and a short hand-written one stay.
    void damagedFileIsRestoredFromTheLastSave_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<bool>("withCopy");
        QTest::addColumn<bool>("restored");
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("reset");
        const QStringList all {
                "device",        "print",       "report",        "lastupload", "sound",
                "lastcalibrate", "sampletype",  "Language",      "unit",       "debug",
                "lasttemp",      "lastrestore", "time",          "Baudrate",   "Update",
                "position",      "testmode",    "Paneltypehelp", "check",      "Sponge",
                "Version",       "Hardware",    "net",           "eth0",       "lastreboot"};
        QTest::newRow("whole") << "none" << true << false << 4 << QStringList();
        QTest::newRow("halved") << "half" << true << true << 4 << QStringList();
        QTest::newRow("empty") << "empty" << true << true << 4 << QStringList();
        QTest::newRow("random") << "random" << true << true << 4 << QStringList();
        QTest::newRow("hand-written, no copy") << "short" << false << false << 6 << QStringList();
        QTest::newRow("empty, no copy") << "empty" << false << false << 0 << all;
        QTest::newRow("random, no copy") << "random" << false << false << 0 << all;
        QTest::newRow("removed") << "removed" << true << true << 4 << QStringList();
        QTest::newRow("removed, no copy: a first start")
                << "removed" << false << false << 0 << QStringList();
    }
    void damagedFileIsRestoredFromTheLastSave()
    {
        QFETCH(QString, damage);
        QFETCH(bool, withCopy);
        QFETCH(bool, restored);
        QFETCH(int, language);
        QFETCH(QStringList, reset);
        TempRoot root;
        {
            DeviceSettingIni s;
            s.setLanguage(4);
            s.setHosptialinfo({"Ward 9", "1234", "Dealer"});
        }
        const QByteArray saved = root.readFile("Setting.ini");
        QCOMPARE(root.readFile("Setting.ini.bak"), saved);
        if (!withCopy)
            QVERIFY(QFile::remove("Setting.ini.bak"));
        QByteArray damaged = saved;
        if (damage == "half")
            damaged = saved.left(saved.size() / 2);
        else if (damage == "empty")
            damaged.clear();
        else if (damage == "short")
            damaged = "[Language]\nlanguagetype=6\n";
        else if (damage == "random")
            damaged = QByteArray(4096, '\xa5') + "\x00[x\n=\x01";
        if (damage == "removed")
            QVERIFY(QFile::remove("Setting.ini"));
        else
            QVERIFY(root.writeFile("Setting.ini", damaged));

        DeviceSettingIni s;
        QCOMPARE(s.startNotice().restored, restored);
        QCOMPARE(s.startNotice().reset, reset);
        QCOMPARE(s.getLanguage(), language);
        if (restored) {
            QCOMPARE(root.readFile("Setting.ini"), saved);
            QCOMPARE(s.getHosptialinfo().reporttitle, QString("Ward 9"));
        }
    }

    // Another writer empties, cuts (within a line, or at a line end so that
    // what is left parses, with the copy of the last save or without it) or
    // garbles the file while the program runs: judged against what the
    // program holds, none of it is taken, and the first look at it (a
    // getter, a setter or a received key naming a value the program holds,
    // a setter changing one) keeps the damaged bytes beside and writes every
    // value the program holds, with its copy. A stop right after leaves
    // every value for the next start, without the copy too. A getter never
    // writes a whole file.
    void fileDamagedBehindTheProgramIsMendedAtOnce_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("touch");
        for (const char *damage : {"emptied", "cut at half", "garbled", "cut at a line end",
                                   "cut at a line end, no copy"}) {
            for (const char *touch :
                 {"getter", "setter of a held value", "received held value", "setter"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(damage, touch)))
                        << QString::fromLatin1(damage) << QString::fromLatin1(touch);
        }
    }
    void fileDamagedBehindTheProgramIsMendedAtOnce()
    {
        QFETCH(QString, damage);
        QFETCH(QString, touch);
        TempRoot root;
        DeviceSettingIni s;
        QVERIFY(s.setDeviceID("K7-0042"));
        QVERIFY(s.setLanguage(2));
        QVERIFY(s.setHosptialinfo({"Ward 9", "1234", "Dealer"}));
        QVERIFY(s.setNet({"127.0.0.1", "5100", 1, 1}, s.getNet()));
        QVERIFY(s.setConsoleBroker("127.0.0.2", 18830));
        QVERIFY(s.setKplusUpgraded(true));
        struct stat whole;
        QCOMPARE(::stat("Setting.ini", &whole), 0);
        QCOMPARE(s.getHosptialinfo().phone, QStringLiteral("1234"));
        struct stat read;
        QCOMPARE(::stat("Setting.ini", &read), 0);
        QCOMPARE(read.st_ino, whole.st_ino); // a getter wrote nothing over a whole file

        const QByteArray saved = root.readFile("Setting.ini");
        QByteArray damaged;
        if (damage == "cut at half")
            damaged = saved.left(saved.size() / 2);
        else if (damage.startsWith("cut at a line end")) // reads as a file of fewer sections
            damaged = saved.left(saved.lastIndexOf('\n', saved.size() / 2) + 1);
        if (damage.endsWith("no copy"))
            QVERIFY(QFile::remove("Setting.ini.bak"));
        else if (damage == "garbled")
            damaged = saved.left(saved.size() / 2) + "\n[report\x01\n=\n" + saved.mid(40, 30);
        QVERIFY(root.writeFile("Setting.ini", damaged));

        int volume = 1;
        if (touch == "getter") {
            QCOMPARE(s.getNet().ip, QStringLiteral("127.0.0.1"));
        } else if (touch == "setter of a held value") {
            QVERIFY(s.setLanguage(2));
        } else if (touch == "received held value") {
            QString why;
            QVERIFY2(s.adoptReceived("[Language]\nlanguagetype=2\n", &why), qPrintable(why));
        } else {
            QVERIFY(s.setVolume({0, 1}, s.getVolume()));
            volume = 0;
        }
        QCOMPARE(root.readFile("Setting.ini.damaged"), damaged);
        QCOMPARE(root.readFile("Setting.ini.bak"), root.readFile("Setting.ini"));
        // A stop now, and a start that has no copy to turn to.
        QVERIFY(QFile::remove("Setting.ini.bak"));
        DeviceSettingIni next;
        QVERIFY(!next.startNotice().restored);
        QCOMPARE(next.startNotice().reset, QStringList());
        QCOMPARE(next.getDeviceID(), QStringLiteral("K7-0042"));
        QCOMPARE(next.getLanguage(), 2);
        QCOMPARE(next.getConsolePort(), 18830);
        QCOMPARE(next.getNet().ip, QStringLiteral("127.0.0.1"));
        QCOMPARE(next.getHosptialinfo().reporttitle, QStringLiteral("Ward 9"));
        QVERIFY(next.getKplusUpgraded());
        QCOMPARE(next.getVolume().volume, volume);
    }

    // A second program removes a key of its own that the program never reads,
    // then saves another: the program takes both, keeps them through its own
    // next save or a stop with none, and the next start, and writes no such
    // key back. A key the program reads that goes missing is a cut, not taken.
    void anotherWritersOwnKeyIsTheirsToRemove_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<bool>("stops"); // the program stops with no save after the second's
        for (const bool stops : {false, true}) {
            const char *then = stops ? ", a stop" : ", a save";
            QTest::newRow(qPrintable(QStringLiteral("a section of its own") + then))
                    << "peer2/own" << true << stops;
            QTest::newRow(qPrintable(QStringLiteral("a key of its own") + then))
                    << "extra/flag" << true << stops;
            QTest::newRow(qPrintable(QStringLiteral("a secret of its own") + then))
                    << "Wifi/passwd" << true << stops;
            QTest::newRow(qPrintable(QStringLiteral("a key the program reads") + then))
                    << "report/dealer" << false << stops;
        }
    }
    void anotherWritersOwnKeyIsTheirsToRemove()
    {
        QFETCH(QString, key);
        QFETCH(bool, taken);
        QFETCH(bool, stops);
        TempRoot root;
        DeviceSettingIni s;
        QVERIFY(s.setHosptialinfo({"Ward 9", "555", "Dealer"}));
        QVERIFY(peerSaves({{key, "1"}}, {}));
        QCOMPARE(s.getHosptialinfo().phone, QStringLiteral("555")); // takes its key in
        QVERIFY(s.setLanguage(2)); // and the copy holds it
        QVERIFY(fileHolds("Setting.ini.bak", key));
        QVERIFY(peerSaves({}, {key}));
        QVERIFY(peerSaves({{"report/phone", "666"}}, {}));

        const QString phone = taken ? QStringLiteral("666") : QStringLiteral("555");
        const int language = stops ? 2 : 3;
        if (!stops) {
            QVERIFY(s.setLanguage(3));
            QCOMPARE(s.getHosptialinfo().phone, phone);
            for (const QString &file :
                 {QStringLiteral("Setting.ini"), QStringLiteral("Setting.ini.bak")}) {
                const QSettings ini(file, QSettings::IniFormat);
                QCOMPARE(ini.contains(key), !taken);
                QCOMPARE(ini.value("report/phone").toString(), phone);
                QCOMPARE(ini.value("Language/languagetype").toInt(), language);
            }
        }
        DeviceSettingIni next;
        // A cut the program never saw is the start's to restore from the copy.
        QCOMPARE(next.startNotice().restored, stops && !taken);
        QCOMPARE(QFile::exists("Setting.ini.damaged"), !taken);
        QCOMPARE(next.getHosptialinfo().phone, phone);
        QCOMPARE(next.getLanguage(), language);
        QCOMPARE(fileHolds("Setting.ini", key), !taken);
        QCOMPARE(root.readFile("Setting.ini.bak"), root.readFile("Setting.ini"));
    }

    // Every key the store reads or writes is the program's own, whatever
    // list it is kept on: a second program's removal of it is a cut, not
    // taken and mended at once. The keys are those the store's source names.
    void everyKeyTheStoreNamesIsItsOwn_data()
    {
        QTest::addColumn<QString>("key");
        QSet<QString> keys;
        const QRegularExpression literal(QStringLiteral("\"([A-Za-z0-9_]+/[A-Za-z0-9_]+)\""));
        for (const char *file : {"devicesettingini.cpp", "devicesettingini.h"}) {
            QFile source(QStringLiteral(VK7_SOURCE_DIR "/src/settings/") + QLatin1String(file));
            QVERIFY2(source.open(QIODevice::ReadOnly), qPrintable(source.fileName()));
            for (auto m = literal.globalMatch(QString::fromUtf8(source.readAll())); m.hasNext();)
                keys.insert(m.next().captured(1));
        }
        // Moved into the secret store: the saves remove it.
        QVERIFY(keys.remove(QStringLiteral("calibrate/password")));
        QVERIFY2(keys.size() > 60, qPrintable(QString::number(keys.size())));
        QStringList sorted = keys.values();
        sorted.sort();
        for (const QString &key : qAsConst(sorted))
            QTest::newRow(qPrintable(key)) << key;
    }
    void everyKeyTheStoreNamesIsItsOwn()
    {
        QFETCH(QString, key);
        TempRoot root;
        DeviceSettingIni s;
        if (!fileHolds("Setting.ini", key))
            QVERIFY(peerSaves({{key, "1"}}, {}));
        s.getLanguage(); // takes the file in
        QVERIFY(peerSaves({}, {key}));
        s.getLanguage();
        QVERIFY2(fileHolds("Setting.ini", key), "the second program's removal was taken");
        QVERIFY(QFile::exists("Setting.ini.damaged"));
    }

    // Another writer's change is what the file holds: an edit in place of
    // the same size whose time is put back (as a copy that keeps times
    // makes it) is seen by the getters and kept by the next save.
    void sameSizeEditWithItsTimePutBackIsSeen()
    {
        TempRoot root;
        DeviceSettingIni s;
        QVERIFY(s.setHosptialinfo({"Ward 9", "111", "Dealer"}));
        struct stat before;
        QCOMPARE(::stat("Setting.ini", &before), 0);
        QByteArray edited = root.readFile("Setting.ini");
        QVERIFY(edited.contains("phone=111\n"));
        edited.replace("phone=111\n", "phone=333\n");
        {
            QFile file("Setting.ini");
            QVERIFY(file.open(QIODevice::ReadWrite));
            QCOMPARE(file.write(edited), qint64(edited.size()));
        }
        const struct timespec times[2] = {before.st_atim, before.st_mtim};
        QCOMPARE(::utimensat(AT_FDCWD, "Setting.ini", times, 0), 0);
        struct stat after;
        QCOMPARE(::stat("Setting.ini", &after), 0);
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_size, before.st_size);
        QCOMPARE(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
        QCOMPARE(s.getHosptialinfo().phone, QStringLiteral("333"));
        QVERIFY(s.setVolume({0, 1}, s.getVolume()));
        QCOMPARE(QSettings("Setting.ini", QSettings::IniFormat).value("report/phone").toString(),
                 QStringLiteral("333"));
    }

    // A file the store reads whole is never called damaged at the start:
    // one an editor saved with a byte-order mark, one whose section name
    // holds a zero byte, and one a save put in place without the password
    // it moved, cut before its copy followed. The copy holds older values.
    void newerFileIsNotCalledDamaged_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("byte-order mark") << "mark";
        QTest::newRow("zero byte in a section name") << "zero";
        QTest::newRow("a key the save removed, its copy cut") << "removed";
    }
    void newerFileIsNotCalledDamaged()
    {
        QFETCH(QString, kind);
        TempRoot root;
        {
            DeviceSettingIni s;
            s.setLanguage(1);
            s.setHosptialinfo({"Old title", "", ""});
        }
        QByteArray copy = root.readFile("Setting.ini");
        {
            DeviceSettingIni s;
            s.setLanguage(2);
            s.setHosptialinfo({"Ward 9", "", ""});
        }
        QByteArray file = root.readFile("Setting.ini");
        if (kind == "mark") {
            file.prepend("\xef\xbb\xbf");
        } else if (kind == "zero") {
            file.append(QByteArray("\n[general") + '\0' + "x]\nnote=1\n");
        } else {
            // The copy of before the save, which still held the password.
            copy.replace("[device]", "[calibrate]\npassword=246813\n\n[device]");
        }
        QVERIFY(root.writeFile("Setting.ini", file));
        QVERIFY(root.writeFile("Setting.ini.bak", copy));

        DeviceSettingIni s;
        QVERIFY(!s.startNotice().restored);
        QCOMPARE(s.startNotice().reset, QStringList());
        QCOMPARE(s.getLanguage(), 2);
        QCOMPARE(s.getHosptialinfo().reporttitle, QString("Ward 9"));
        QVERIFY(!QFile::exists("Setting.ini.damaged"));
    }

    // A received Setting.ini changes what the sender sent, except what names
    // the instrument or a server it takes programs, settings or commands
    // from; what it leaves out keeps the instrument's value. Both hold as
    // well when the file was removed (and a setter wrote since) before the put.
    // A file replaced at the same size within one clock tick of the last
    // write would be taken by QSettings (which goes by size and time) for
    // unchanged: the new file is always younger than the one it replaces,
    // here one dated ahead as a write in the same tick is.
    void replacedFileIsYoungerThanTheOld()
    {
        TempRoot root;
        {
            QSettings own("Setting.ini", QSettings::IniFormat);
            own.setValue("print/printtips", 0);
        }
        QFile file("Setting.ini");
        QVERIFY(file.open(QIODevice::ReadWrite));
        const QDateTime ahead = QDateTime::currentDateTime().addSecs(10);
        QVERIFY(file.setFileTime(ahead, QFileDevice::FileModificationTime));
        file.close();
        QCOMPARE(QSettings("Setting.ini", QSettings::IniFormat).value("print/printtips").toInt(),
                 0);
        QVERIFY(DurableFile::replace("Setting.ini", "[print]\nprinttips=1\n"));
        QVERIFY(QFileInfo("Setting.ini").lastModified() > ahead);
        QCOMPARE(QSettings("Setting.ini", QSettings::IniFormat).value("print/printtips").toInt(),
                 1);
    }

    void receivedSettingsKeepTheInstrumentsOwn_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("sent"); // empty: left out
        QTest::addColumn<QString>("after");
        QTest::newRow("a data key is taken") << "sound/volume"
                                             << "0"
                                             << "0";
        QTest::newRow("device id") << "device/deviceID"
                                   << "K7-000777"
                                   << "K7-000123";
        QTest::newRow("console broker") << "Engineering/consolebroker"
                                        << "203.0.113.9"
                                        << "192.168.7.2";
        QTest::newRow("console port") << "Engineering/consoleport"
                                      << "1"
                                      << "1884";
        QTest::newRow("update server") << "server/main"
                                       << "203.0.113.9"
                                       << "update.k7.test";
        QTest::newRow("cloud broker port") << "launcher/brokerport"
                                           << "1"
                                           << "8883";
        QTest::newRow("board type") << "Hardware/FPGA"
                                    << "2"
                                    << "1";
        QTest::newRow("language left out") << "Language/languagetype"
                                           << ""
                                           << "2";
        QTest::newRow("LIS port left out") << "net/port"
                                           << ""
                                           << "5100";
        // Values the instrument cannot use keep its own.
        QTest::newRow("language not chosen") << "Language/languagetype"
                                             << "0"
                                             << "2";
        QTest::newRow("no such language") << "Language/languagetype"
                                          << "9"
                                          << "2";
        QTest::newRow("LIS address no address") << "net/ip"
                                                << "+1.-0. 2.3"
                                                << "192.168.7.9";
        // A secret never comes from afar.
        QTest::newRow("settings password") << "calibrate/password"
                                           << "123456"
                                           << "";
        QTest::newRow("secret store section") << "security/calibratepassword"
                                              << "123456"
                                              << "";
        // A name QSettings reads unnormalised is judged by the name it is read by.
        QTest::newRow("update behind a slash") << "Update//soft"
                                               << "9.9.9.9"
                                               << "";
        QTest::newRow("server behind a slash") << "server//main"
                                               << "203.0.113.7"
                                               << "update.k7.test";
        QTest::newRow("device id behind a slash") << "device//deviceID"
                                                  << "K7-000777"
                                                  << "K7-000123";
        QTest::newRow("console broker behind a slash") << "Engineering//consolebroker"
                                                       << "203.0.113.8"
                                                       << "192.168.7.2";
        QTest::newRow("a key beside the board type") << "Hardware/FPGAnote"
                                                     << "2"
                                                     << "2";
    }
    void receivedSettingsKeepTheInstrumentsOwn()
    {
        QFETCH(QString, key);
        QFETCH(QString, sent);
        QFETCH(QString, after);
        for (const bool removedFirst : {false, true}) {
            TempRoot root;
            DeviceSettingIni s;
            s.setDeviceID("K7-000123");
            s.setVolume({2, 0}, s.getVolume());
            s.setConsoleBroker("192.168.7.2", 1884);
            s.setLanguage(2);
            s.setFPGA(1);
            s.setNet({"192.168.7.9", "5100", 0, 0}, s.getNet());
            {
                QSettings own("Setting.ini", QSettings::IniFormat);
                own.setValue("server/main", "update.k7.test");
                own.setValue("launcher/brokerport", 8883);
            }
            s.reloadIni();
            if (removedFirst) {
                QVERIFY(QFile::remove("Setting.ini"));
                s.setLastTemptime(5);
            }
            QByteArray received = "[print]\nprinttips=1\n";
            if (!sent.isEmpty())
                received += QString("[%1]\n%2=%3\n")
                                    .arg(key.section('/', 0, 0), key.section('/', 1), sent)
                                    .toUtf8();
            QVERIFY(s.adoptReceived(received));
            for (const char *file : {"Setting.ini", "Setting.ini.bak"}) {
                const QSettings stored(file, QSettings::IniFormat);
                const QString where
                        = QString("%1 in %2%3")
                                  .arg(key, file, removedFirst ? ", removed first" : "");
                QVERIFY2(stored.value(key).toString() == after, qPrintable(where));
                // Not even under another name in the file.
                if (sent.size() > 3 && after != sent)
                    QVERIFY2(!root.readFile(file).contains(sent.toUtf8()), qPrintable(where));
                QVERIFY2(stored.value("print/printtips").toInt() == 1, qPrintable(where));
                QVERIFY2(stored.value("lasttemp/lasttime").toInt() == (removedFirst ? 5 : 0),
                         qPrintable(where));
            }
        }
    }

    // The LIS keys work only together: a received address is judged by the
    // way the link will reach the LIS (TCP: an IPv4 address or a host name
    // with a port; HTTP: a URL), and the group is taken or kept whole.
    void receivedLisSettingsAreTakenTogether_data()
    {
        QTest::addColumn<QByteArray>("net"); // the received [net] section
        QTest::addColumn<QString>("ip");
        QTest::addColumn<QString>("port");
        QTest::addColumn<int>("way");
        const QString ownIp = "192.168.7.9", ownPort = "5100";
        QTest::newRow("another address") << QByteArray("ip=10.0.0.5\nport=6000\n") << "10.0.0.5"
                                         << "6000" << 1;
        QTest::newRow("host name for TCP")
                << QByteArray("ip=lis.example.org\nport=6000\nway=1\n") << "lis.example.org"
                << "6000" << 1;
        QTest::newRow("URL for HTTP, no port")
                << QByteArray("ip=http://10.0.0.5:8080/lis\nport=\nway=2\n")
                << "http://10.0.0.5:8080/lis"
                << "" << 2;
        QTest::newRow("https URL for HTTP") << QByteArray("ip=https://lis.example.org/k7\nway=2\n")
                                            << "https://lis.example.org/k7" << ownPort << 2;
        QTest::newRow("URL kept while disconnected")
                << QByteArray("ip=http://lis.example.org/post\nway=0\n")
                << "http://lis.example.org/post" << ownPort << 0;
        QTest::newRow("URL for TCP")
                << QByteArray("ip=http://10.0.0.5/lis\nway=1\n") << ownIp << ownPort << 1;
        QTest::newRow("address for HTTP")
                << QByteArray("ip=10.0.0.5\nport=\nway=2\n") << ownIp << ownPort << 1;
        QTest::newRow("HTTP beside the instrument's address")
                << QByteArray("way=2\n") << ownIp << ownPort << 1;
        QTest::newRow("address with signs and a space")
                << QByteArray("ip=+1.-0. 2.3\n") << ownIp << ownPort << 1;
        QTest::newRow("address past 255") << QByteArray("ip=1.2.3.256\n") << ownIp << ownPort << 1;
        QTest::newRow("no such link kind")
                << QByteArray("ip=10.0.0.5\nway=3\n") << ownIp << ownPort << 1;
        QTest::newRow("TCP without a port")
                << QByteArray("ip=10.0.0.5\nport=\n") << ownIp << ownPort << 1;
    }
    void receivedLisSettingsAreTakenTogether()
    {
        QFETCH(QByteArray, net);
        QFETCH(QString, ip);
        QFETCH(QString, port);
        QFETCH(int, way);
        TempRoot root;
        DeviceSettingIni s;
        s.setNet({"192.168.7.9", "5100", 1, 1}, s.getNet());
        QVERIFY(s.adoptReceived("[print]\nprinttips=1\n\n[net]\n" + net));
        const NetLIS stored = s.getNet();
        QCOMPARE(stored.ip, ip);
        QCOMPARE(stored.port, port);
        QCOMPARE(stored.way, way);
        QCOMPARE(stored.type, 1);
        QCOMPARE(s.getPrinttips().printtips, 1); // the rest of the file is taken either way
    }

    void builtInSecretsOnlyFollowThePrivateStore_data()
    {
        QTest::addColumn<QByteArray>("settingIni");
        QTest::addColumn<QByteArray>("secretsIni");
        QTest::addColumn<int>("secretsMode");
        QTest::addColumn<QString>("key");
        const QByteArray override = "[security]\npanelcodekey=abcdefgh\n";
        QTest::newRow("built in") << QByteArray() << QByteArray() << 0 << "kq582Vw6Tn";
        QTest::newRow("Setting.ini [security] ignored")
                << override << QByteArray() << 0 << "kq582Vw6Tn";
        QTest::newRow("private store") << QByteArray() << override << 0600 << "abcdefgh";
        // A copy or restore widened its mode: still the store, closed again.
        QTest::newRow("store readable by others") << QByteArray() << override << 0644 << "abcdefgh";
    }
    void builtInSecretsOnlyFollowThePrivateStore()
    {
        QFETCH(QByteArray, settingIni);
        QFETCH(QByteArray, secretsIni);
        QFETCH(int, secretsMode);
        QFETCH(QString, key);
        TempRoot root;
        QVERIFY(root.writeFile("Setting.ini", "[device]\ndeviceID=K7\n\n" + settingIni));
        if (!secretsIni.isEmpty()) {
            QVERIFY(root.writeFile("secrets.ini", secretsIni));
            QVERIFY(::chmod("secrets.ini", mode_t(secretsMode)) == 0);
        }
        DeviceSettingIni s;
        QCOMPARE(s.getPanelCodeKey(), key);
        QCOMPARE(s.getScramblerKey(), QString("2806153"));
        QVERIFY(!root.readFile("Setting.ini").contains("kq582Vw6Tn")); // never copied into the file
        if (!secretsIni.isEmpty())
            QCOMPARE(
                    int(QFile::permissions("secrets.ini")),
                    int(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser));
    }

    // Two writers store records whose fields agree; every record read must be
    // one of them whole, never a mix of both.
    void concurrentCallersSeeWholeRecords()
    {
        TempRoot root;
        DeviceSettingIni s;
        std::atomic<bool> stop {false};
        std::atomic<int> torn {0};
        const auto writeAll = [&s](int v) {
            const QString text = QString::number(v);
            s.setNet({text, text, v, v}, s.getNet());
            s.setHosptialinfo({text, text, text});
            Position p;
            p.mcc = p.mnc = v;
            p.lac = p.ci = p.time = uint(v);
            p.iccid = text;
            s.setPosition(p);
            s.setEth0Param(v, v, text);
            s.setVolume({v, v}, s.getVolume());
        };
        // The sponge reminder, the smallest record, written most often: the
        // most chances to meet a reader half-way.
        const auto writer = [&s, &writeAll, &stop](int v) {
            for (int i = 0; !stop; ++i) {
                s.setSpongetips({v, v});
                if (i % 50 == 0)
                    writeAll(v);
            }
        };
        QThread *one = QThread::create(writer, 1);
        QThread *two = QThread::create(writer, 2);
        QThread *reader = QThread::create([&s, &stop, &torn] {
            for (int i = 0; i < 20000; ++i) {
                const Sponge sponge = s.getSpongetips();
                if (sponge.year != sponge.month)
                    ++torn;
                if (i % 50 != 0)
                    continue;
                const NetLIS n = s.getNet();
                const HosptialInfo h = s.getHosptialinfo();
                const Position p = s.getPosition();
                int dhcp = 0, autoip = 0;
                QString ip;
                s.getEth0Setting(dhcp, autoip, ip);
                const Sound v = s.getVolume();
                const bool whole = n.ip == n.port && n.type == n.way && h.reporttitle == h.phone
                        && h.phone == h.dealer && p.mcc == p.mnc && uint(p.mcc) == p.lac
                        && p.lac == p.ci && p.ci == p.time && dhcp == autoip
                        && v.volume == v.button;
                if (!whole)
                    ++torn;
            }
            stop = true;
        });
        writeAll(0); // every record whole before the reader starts
        s.setSpongetips({0, 0});
        for (QThread *t : {one, two, reader})
            t->start();
        for (QThread *t : {reader, one, two}) {
            QVERIFY(t->wait(120000));
            delete t;
        }
        QCOMPARE(torn.load(), 0);
    }
};

VK7_TEST(tst_DeviceSettingIni)
#include "tst_devicesettingini.moc"
