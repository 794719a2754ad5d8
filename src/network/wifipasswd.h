#ifndef WIFIPASSWD_H
#define WIFIPASSWD_H

#include <QString>
#include <QVector>

// The WLANs the instrument has joined, with the password that worked, in
// "wifipasswd.ini" of the working directory. The recovery launcher reads and
// writes the same file, so it stays plain QSettings INI: "Global/wifiCount"
// and one group "Wifi-<k>" (k from 1, never reused) per network with "ssid"
// and "passwd". No cache: every call opens, changes and writes the file.
struct WiFiConnectedInfo
{
    QString ssid;
    QString passwd;
};

int getWifiCount();
int getWifiNumber();
QString getWifiGroup(const QString &ssid);
QString getWifiPasswd(const QString &ssid);
bool isWifiPasswdExist(const QString &ssid);
void saveString(const QString &file, const QString &group, const QString &key,
                const QString &value);
void saveInt(const QString &file, const QString &group, const QString &key, const int &value);
void RemoveString(const QString &file, const QString &key);
void saveWifiCount(int count);
void saveWifiPasswd(const QString &ssid, const QString &passwd);
void RemoveWifi(QString ssid);
void getAllConnectedWiFiInfo(QVector<WiFiConnectedInfo> &list);

// The launcher's entries also carry the access point's "bssid": these find a
// group by name and BSSID both (a missing key reads as empty), so an entry of
// the application is not taken for an access point of the same name.
QString getWifiGroup(const QString &ssid, const QString &bssid);
QString getWifiPasswd(const QString &ssid, const QString &bssid);
bool isWifiPasswdExist(const QString &ssid, const QString &bssid);
void saveWifiPasswd(const QString &ssid, const QString &bssid, const QString &passwd);

#endif // WIFIPASSWD_H
