#include "testmain.h"

#include "network/wifipasswd.h"
#include "settings/durablefile.h"
#include "temproot.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSemaphore>
#include <QSettings>
#include <QThread>

#include <atomic>
#include <sys/stat.h>
#include <vector>

namespace {

QStringList groups()
{
    QSettings s(QStringLiteral("wifipasswd.ini"), QSettings::IniFormat);
    return s.childGroups();
}

// Lays the saved networks' file down as it stands on disk.
bool writeNetworks(const QByteArray &bytes)
{
    QFile f(QStringLiteral("wifipasswd.ini"));
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QStringList listed()
{
    QVector<WiFiConnectedInfo> list;
    getAllConnectedWiFiInfo(list);
    QStringList out;
    for (const auto &w : list)
        out << w.ssid + QLatin1Char('=') + w.passwd;
    return out;
}

constexpr int kSavesEach = 15;

// Saves kSavesEach networks named after `writer`; the number refused.
int saveNetworks(const QString &writer)
{
    int refused = 0;
    for (int i = 0; i < kSavesEach; ++i) {
        const QString ssid = QStringLiteral("%1-%2").arg(writer).arg(i);
        if (!saveWifiPasswd(ssid, QStringLiteral("bssid"), QStringLiteral("pass-") + ssid))
            ++refused;
    }
    return refused;
}

// The other program beside the instrument's: the launcher saves in the same
// folder (given as the argument) at the same time.
int launcherSaves(const QStringList &args)
{
    if (args.isEmpty() || !QDir::setCurrent(args.first()))
        return 3;
    return saveNetworks(QStringLiteral("launcher")) == 0 ? 0 : 1;
}
const int kLauncherChild = TestRegistry::addChild("launcherSaves", launcherSaves);

} // namespace

class tst_WifiPasswd : public QObject
{
    Q_OBJECT
private slots:
    void emptyFileReadsAsNothingSaved()
    {
        TempRoot root;
        QCOMPARE(getWifiCount(), 0);
        QCOMPARE(getWifiNumber(), 1);
        QVERIFY(getWifiPasswd(QStringLiteral("Lab")).isEmpty());
        QVERIFY(!isWifiPasswdExist(QStringLiteral("Lab")));
    }

    void removingLeavesAGapAndNumbersAreNotReused()
    {
        TempRoot root;
        saveWifiPasswd(QStringLiteral("A"), QStringLiteral("pa"));
        saveWifiPasswd(QStringLiteral("B"), QStringLiteral("pb"));
        saveWifiPasswd(QStringLiteral("C"), QStringLiteral("pc"));
        QCOMPARE(getWifiCount(), 3);
        RemoveWifi(QStringLiteral("B"));
        QCOMPARE(getWifiCount(), 2);
        QCOMPARE(groups(), QStringList({"Global", "Wifi-1", "Wifi-3"}));
        saveWifiPasswd(QStringLiteral("D"), QStringLiteral("pd"));
        QCOMPARE(getWifiGroup(QStringLiteral("D")), QStringLiteral("Wifi-4"));
        QCOMPARE(listed(), QStringList({"A=pa", "C=pc", "D=pd"}));

        // Removing a name that is not saved touches nothing (an empty key would clear the file).
        RemoveWifi(QStringLiteral("nope"));
        QCOMPARE(getWifiCount(), 3);
        QCOMPARE(listed().size(), 3);
    }

    void savingAgainChangesOnlyThePassword()
    {
        TempRoot root;
        saveWifiPasswd(QStringLiteral("Lab"), QStringLiteral("old"));
        saveWifiPasswd(QStringLiteral("lab"), QStringLiteral("lower")); // names are case-sensitive
        saveWifiPasswd(QStringLiteral("Lab"), QStringLiteral("new"));
        QCOMPARE(getWifiCount(), 2);
        QCOMPARE(getWifiGroup(QStringLiteral("Lab")), QStringLiteral("Wifi-1"));
        QCOMPARE(getWifiPasswd(QStringLiteral("Lab")), QStringLiteral("new"));
        QCOMPARE(getWifiPasswd(QStringLiteral("lab")), QStringLiteral("lower"));
        // An open network saved with no password counts as having none.
        saveWifiPasswd(QStringLiteral("Open"), QString());
        QVERIFY(!isWifiPasswdExist(QStringLiteral("Open")));
        QCOMPARE(getWifiCount(), 3);
    }

    void tenOrMoreGroupsAreListedInTextOrder()
    {
        TempRoot root;
        for (int i = 1; i <= 11; ++i)
            saveWifiPasswd(QStringLiteral("N%1").arg(i), QStringLiteral("p%1").arg(i));
        QCOMPARE(getWifiNumber(), 12);
        const QStringList l = listed();
        QCOMPARE(l.mid(0, 4), QStringList({"N1=p1", "N10=p10", "N11=p11", "N2=p2"}));
        QCOMPARE(l.size(), 11);
    }

    void countOfZeroWithGroupsLeftFindsNothing()
    {
        TempRoot root;
        saveString(QStringLiteral("wifipasswd.ini"), QStringLiteral("Wifi-2"),
                   QStringLiteral("ssid"), QStringLiteral("Lab"));
        saveString(QStringLiteral("wifipasswd.ini"), QStringLiteral("Wifi-2"),
                   QStringLiteral("passwd"), QStringLiteral("old"));
        saveString(QStringLiteral("wifipasswd.ini"), QStringLiteral("Wifi-2"),
                   QStringLiteral("bssid"), QStringLiteral("02:00:00:00:00:10"));
        QVERIFY(getWifiPasswd(QStringLiteral("Lab")).isEmpty());
        saveWifiPasswd(QStringLiteral("Lab"), QStringLiteral("new"));
        QCOMPARE(getWifiCount(), 1);
        QCOMPARE(getWifiGroup(QStringLiteral("Lab")), QStringLiteral("Wifi-2"));
        QCOMPARE(listed(), QStringList({"Lab=old", "Lab=new"}));
        // The launcher's extra key leaves with its group.
        RemoveWifi(QStringLiteral("Lab"));
        QSettings s(QStringLiteral("wifipasswd.ini"), QSettings::IniFormat);
        QVERIFY(!s.contains(QStringLiteral("Wifi-2/bssid")));
        QCOMPARE(s.value(QStringLiteral("Wifi-3/passwd")).toString(), QStringLiteral("new"));
    }

    // A damaged count or group number is bounded: the next save neither
    // overflows nor hides the saved networks. Each refused row has a neighbour
    // that is taken as it stands.
    void damagedCountsAndNumbersAreBounded_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("fresh");
        const QByteArray lab = "[Wifi-3]\nssid=Lab\npasswd=labpass1\n";
        QTest::newRow("count 1 taken") << "[Global]\nwifiCount=1\n" + lab << 1 << "Wifi-4";
        QTest::newRow("count -1 read as the groups")
                << "[Global]\nwifiCount=-1\n" + lab << 1 << "Wifi-4";
        QTest::newRow("count at int's end read as the groups")
                << "[Global]\nwifiCount=2147483647\n" + lab << 1 << "Wifi-4";
        QTest::newRow("number 999999 taken")
                << QByteArray("[Global]\nwifiCount=1\n[Wifi-999999]\nssid=Lab\npasswd=labpass1\n")
                << 1 << "Wifi-1000000";
        QTest::newRow("number at int's end ignored") << "[Global]\nwifiCount=2\n" + lab
                        + "[Wifi-2147483647]\nssid=Far\npasswd=farpass1\n"
                                                     << 2 << "Wifi-4";
    }

    void damagedCountsAndNumbersAreBounded()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, count);
        QFETCH(QString, fresh);
        TempRoot root;
        QVERIFY(writeNetworks(file));
        QCOMPARE(getWifiCount(), count);
        QCOMPARE(getWifiPasswd(QStringLiteral("Lab")), QStringLiteral("labpass1"));
        saveWifiPasswd(QStringLiteral("New"), QStringLiteral("newpass1"));
        QCOMPARE(getWifiGroup(QStringLiteral("New")), fresh);
        QCOMPARE(getWifiCount(), count + 1);
    }

    // A file that does not parse still takes a new password: the networks it
    // still reads stay, and the damaged bytes are kept aside, closed to others.
    void damagedFileTakesANewPassword()
    {
        TempRoot root;
        const QByteArray damaged
                = QByteArray("[Global]\nwifiCount=1\n[Wifi-1]\nssid=Lab\npasswd=labpass1\n"
                             "[Wifi-2ssid=Far\n=\0x\n",
                             75);
        QVERIFY(writeNetworks(damaged));
        QVERIFY(QSettings(QStringLiteral("wifipasswd.ini"), QSettings::IniFormat).status()
                != QSettings::NoError);
        QVERIFY(saveWifiPasswd(QStringLiteral("New"), QStringLiteral("newpass1")));
        QCOMPARE(getWifiPasswd(QStringLiteral("New")), QStringLiteral("newpass1"));
        QCOMPARE(getWifiPasswd(QStringLiteral("Lab")), QStringLiteral("labpass1"));
        QCOMPARE(getWifiCount(), 2);
        QCOMPARE(QSettings(QStringLiteral("wifipasswd.ini"), QSettings::IniFormat).status(),
                 QSettings::NoError);
        QFile kept(QStringLiteral("wifipasswd.ini.damaged"));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), damaged);
        struct stat st
        {
        };
        QCOMPARE(::stat("wifipasswd.ini.damaged", &st), 0);
        QCOMPARE(int(st.st_mode & 0777), 0600);
    }

    // Damaged files the fuzzer found: each still takes a new password.
    void damagedFilesTakeANewPassword_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("found"); // false: a count of 0 hides an older group
        QTest::newRow("garbled count key")
                << QByteArray("[Global]\nw)fiCo\xff\xff\0\xa2y\x15\0\xa7L1\n[Wifi-=x\n", 35)
                << true;
        QTest::newRow("garbled groups")
                << QByteArray("[Gol]bal\nwifiCount=1!\n[Wifi-1olssid=Lab\npasswd=labp[ass1\n")
                << true;
        QTest::newRow("group without a number")
                << QByteArray("[Global]\nwifiCount=1\n[Wifi-\n1]\nssid=Fuzz\npasswd=old\n") << true;
        QTest::newRow("count key in a garbled group")
                << QByteArray("[G\x0eobal]\nwifiCount=1\n[Wifi-1]\nssid=Fuzz\n!passwd=old\n")
                << false;
    }
    void damagedFilesTakeANewPassword()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, found);
        TempRoot root;
        QVERIFY(writeNetworks(file));
        QVERIFY(saveWifiPasswd(QStringLiteral("Fuzz"), QStringLiteral("fuzzpass")));
        QVERIFY(listed().contains(QStringLiteral("Fuzz=fuzzpass")));
        if (found)
            QCOMPARE(getWifiPasswd(QStringLiteral("Fuzz")), QStringLiteral("fuzzpass"));
    }

    // The WLAN link's thread after a join, the WLAN screen and the launcher
    // save at once: every save said done is found afterwards, none is
    // refused for the others, and no temporary is left.
    void concurrentSavesLoseNone()
    {
        Q_UNUSED(kLauncherChild);
        TempRoot root;
        QProcess launcher;
        launcher.start(
                QCoreApplication::applicationFilePath(),
                {QStringLiteral("--child"), QStringLiteral("launcherSaves"), QDir::currentPath()});
        QVERIFY(launcher.waitForStarted(60000));
        std::atomic<int> refused {0};
        std::vector<QThread *> threads;
        for (int t = 0; t < 3; ++t) {
            threads.push_back(QThread::create(
                    [t, &refused] { refused += saveNetworks(QStringLiteral("thread%1").arg(t)); }));
        }
        for (QThread *t : threads)
            t->start();
        for (QThread *t : threads) {
            QVERIFY(t->wait(120000));
            delete t;
        }
        QVERIFY(launcher.waitForFinished(120000));
        QCOMPARE(launcher.exitCode(), 0);
        QCOMPARE(refused.load(), 0);
        QStringList missing;
        for (const QString &writer : {"thread0", "thread1", "thread2", "launcher"}) {
            for (int i = 0; i < kSavesEach; ++i) {
                const QString ssid = QStringLiteral("%1-%2").arg(writer).arg(i);
                if (getWifiPasswd(ssid, QStringLiteral("bssid")) != QStringLiteral("pass-") + ssid)
                    missing << ssid;
            }
        }
        QCOMPARE(missing, QStringList());
        QCOMPARE(getWifiCount(), 4 * kSavesEach);
        QCOMPARE(QDir().entryList({QStringLiteral(".wifipasswd*")}, QDir::Files | QDir::Hidden),
                 QStringList());
    }

    // A file damaged again and again: every save keeps its bytes aside and
    // lands, the 101st copy and after taking the newest name while the
    // oldest makes room, whatever dates the copies carry (a clock set back
    // leaves them dated ahead of it).
    void damagedFilesPastTheKeptCopiesStillTakeASave()
    {
        TempRoot root;
        const auto copyName = [](int n) {
            return n == 1 ? QStringLiteral("wifipasswd.ini.damaged")
                          : QStringLiteral("wifipasswd.ini.damaged.%1").arg(n);
        };
        const QDateTime ahead = QDateTime::currentDateTime().addYears(1);
        for (int n = 1; n <= 100; ++n) {
            QFile copy(copyName(n));
            QVERIFY(copy.open(QIODevice::WriteOnly));
            QVERIFY(copy.write(QByteArray::number(n)) > 0 && copy.flush());
            // Dated ahead of the clock, copy 37 the earliest of them.
            QVERIFY(copy.setFileTime(ahead.addSecs(n == 37 ? -100 : n),
                                     QFileDevice::FileModificationTime));
        }
        QStringList networks;
        for (const char *ssid : {"Lab", "Ward"}) {
            const QByteArray damaged = QByteArray("[Global]\nwifiCount=1\n[Wifi-1]\nssid=") + ssid
                    + "\npasswd=labpass1\n[Wifi-2";
            QVERIFY(writeNetworks(damaged));
            QVERIFY(saveWifiPasswd(QStringLiteral("New"), QStringLiteral("newpass1")));
            QCOMPARE(getWifiPasswd(QStringLiteral("New")), QStringLiteral("newpass1"));
            QCOMPARE(getWifiPasswd(QString::fromLatin1(ssid)), QStringLiteral("labpass1"));
            networks << QString::fromLatin1(damaged);
        }
        // The two oldest made room; each damaged file is kept, in the order made.
        QStringList held;
        for (int n = 1; n <= 100; ++n) {
            QFile copy(copyName(n));
            QVERIFY(copy.open(QIODevice::ReadOnly));
            held << QString::fromLatin1(copy.readAll());
        }
        QStringList expected;
        for (int n = 3; n <= 100; ++n)
            expected << QString::number(n);
        expected << networks;
        QCOMPARE(held, expected);
        QCOMPARE(QDir().entryList({QStringLiteral("wifipasswd.ini.damaged*")}, QDir::Files).size(),
                 100);
    }

    // The look-up and the write of a save or a removal are one hold of the
    // folder's lock: when it cannot be had, nothing is written, even if the
    // lock comes free the moment after.
    void noChangeWithoutTheLock_data()
    {
        QTest::addColumn<bool>("removal");
        QTest::newRow("save") << false;
        QTest::newRow("removal") << true;
    }
    void noChangeWithoutTheLock()
    {
        QFETCH(bool, removal);
        TempRoot root;
        QVERIFY(saveWifiPasswd(QStringLiteral("Lab"), QStringLiteral("labpass1")));
        const QByteArray before = root.readFile(QStringLiteral("wifipasswd.ini"));
        QSemaphore held;
        QSemaphore gaveUp;
        // Another writer holds the folder until a wait for it gives up.
        QThread *other = QThread::create([&] {
            const DurableFile::Lock lock(QStringLiteral("wifipasswd.ini"));
            held.release();
            gaveUp.acquire();
        });
        DurableFile::setLockWait(std::chrono::milliseconds(2000),
                                 [&gaveUp](const QString &) { gaveUp.release(); });
        other->start();
        held.acquire();
        const bool changed = removal
                ? RemoveWifi(QStringLiteral("Lab"))
                : saveWifiPasswd(QStringLiteral("Far"), QStringLiteral("farpass1"));
        DurableFile::setLockWait(std::chrono::milliseconds(0));
        gaveUp.release(); // the other writer ends whatever came of the wait
        QVERIFY(other->wait(60000));
        delete other;
        QVERIFY(!changed);
        QCOMPARE(root.readFile(QStringLiteral("wifipasswd.ini")), before);
    }

    void fileIsReadableByTheProgramOnly()
    {
        TempRoot root;
        saveWifiPasswd(QStringLiteral("Lab"), QStringLiteral("secret12"));
        struct stat st
        {
        };
        QCOMPARE(::stat("wifipasswd.ini", &st), 0);
        QCOMPARE(int(st.st_mode & 0777), 0600);
        RemoveWifi(QStringLiteral("Lab"));
        QCOMPARE(::stat("wifipasswd.ini", &st), 0);
        QCOMPARE(int(st.st_mode & 0777), 0600);
        // The format the launcher reads stays plain INI.
        QSettings s(QStringLiteral("wifipasswd.ini"), QSettings::IniFormat);
        QCOMPARE(s.value(QStringLiteral("Global/wifiCount")).toInt(), 0);
    }
};

VK7_TEST(tst_WifiPasswd)
#include "tst_wifipasswd.moc"
