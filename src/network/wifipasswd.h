#ifndef WIFIPASSWD_H
#define WIFIPASSWD_H

#include <QString>
#include <QVector>

// The WLANs the instrument has joined, with the password that worked, in
// "wifipasswd.ini" of the working directory. The recovery launcher reads and
// writes the same file, so it stays plain QSettings INI: "Global/wifiCount"
// and one group "Wifi-<k>" (k from 1, never reused) per network with "ssid"
// and "passwd". No cache: every call reads the file, changes it and writes it
// whole through the durable write; a save answers false, with the file as it
// was, when it could not be written (a full disk).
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
bool saveString(const QString &file, const QString &group, const QString &key,
                const QString &value);
bool saveInt(const QString &file, const QString &group, const QString &key, const int &value);
bool RemoveString(const QString &file, const QString &key);
bool saveWifiCount(int count);
bool saveWifiPasswd(const QString &ssid, const QString &passwd);
bool RemoveWifi(QString ssid);
void getAllConnectedWiFiInfo(QVector<WiFiConnectedInfo> &list);

// The launcher's entries also carry the access point's "bssid": these find a
// group by name and BSSID both (a missing key reads as empty), so an entry of
// the application is not taken for an access point of the same name.
QString getWifiGroup(const QString &ssid, const QString &bssid);
QString getWifiPasswd(const QString &ssid, const QString &bssid);
bool isWifiPasswdExist(const QString &ssid, const QString &bssid);
bool saveWifiPasswd(const QString &ssid, const QString &bssid, const QString &passwd);

#endif // WIFIPASSWD_H
