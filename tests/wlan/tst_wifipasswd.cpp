#include "testmain.h"

#include "network/wifipasswd.h"
#include "temproot.h"

#include <QSettings>

#include <sys/stat.h>

namespace {

QStringList groups()
{
    QSettings s(QStringLiteral("wifipasswd.ini"), QSettings::IniFormat);
    return s.childGroups();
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
