#ifndef WLANMODEL_H
#define WLANMODEL_H

#include "simmodel.h"

#include <QHash>
#include <QJsonArray>
#include <QList>
#include <QPair>
#include <QStringList>

class QSocketNotifier;

// The WLAN daemon's control interface: a datagram socket at
// /var/run/wpa_supplicant/wlan0 answering as wpa_supplicant does (PING, ATTACH,
// DETACH, SCAN, BSS n, ADD_NETWORK, SET_NETWORK, ENABLE_NETWORK,
// REMOVE_NETWORK, SAVE_CONFIG) and sending the CTRL-EVENT lines to attached
// clients. After an association it writes the DHCP client's scripted answer
// (answers/udhcpc: exit code and lease time).
//
// Scenario section "wlan" (every key optional):
//   networks     [{ssid, flags, level, frequency, password, lease}], one per BSS;
//                ssidHex in place of ssid: a name's bytes in hexadecimal (a
//                name in a code other than UTF-8);
//                password: the one that works (absent/empty: open);
//                lease: true (default) an address after leaseMs, false none
//                (the client never ends), or a number: the client's exit code
//   scanAnswers  false: SCAN is accepted but no scan-results event follows
//   scanMs, associateMs, leaseMs   instrument times (1000, 1000, 2000)
// Events: "out-of-range" {ssid}: the BSSs of that name leave the air (a
// connection to it is lost); "association-lost": the connection drops;
// "scan-results": a scan's results are announced now (with scanAnswers false:
// an answer held back until the test lets it go).
// Control line "wlan set-network": the SET_NETWORK lines received, a JSON array.
class WlanModel : public SimModel
{
    Q_OBJECT
public:
    explicit WlanModel(QObject *parent = nullptr);
    ~WlanModel() override;

    QString section() const override { return QStringLiteral("wlan"); }
    bool start(const QJsonObject &section, QString *error) override;
    void stop() override;
    void event(const QJsonObject &event) override;
    bool command(const QString &line, QString *answer) override;

    // For tests running the model in their process.
    QStringList setNetworkLines() const { return m_setLines; }
    QStringList removeNetworkLines() const { return m_removeLines; }
    int scanRequests() const { return m_scanRequests; }
    // (instrument time, SSID) of every ENABLE_NETWORK.
    QList<QPair<qint64, QString>> enables() const { return m_enables; }
    void clearRecords();

private:
    struct Bss
    {
        QByteArray ssid; // bytes, as on the air
        QString flags;
        int level = 0;
        int frequency = 2437;
        QString password;
        QJsonValue lease;
    };
    struct Network
    {
        QHash<QString, QByteArray> fields; // values as received
    };

    void readRequest();
    QByteArray answer(const QByteArray &request, const QByteArray &sender);
    void sendEvent(const QByteArray &text);
    void associate(int id);
    void dropAssociation(const QByteArray &reason);
    static QByteArray ssidOf(const QByteArray &value);
    static QByteArray escaped(const QByteArray &ssid);
    static QByteArray ssidFrom(const QJsonObject &o);

    int m_fd = -1;
    QSocketNotifier *m_notifier = nullptr;
    QString m_path;
    QList<Bss> m_bss;
    QList<QByteArray> m_attached;
    QHash<int, Network> m_networks;
    int m_nextId = 0;
    bool m_scanAnswers = true;
    int m_scanMs = 1000;
    int m_associateMs = 1000;
    int m_leaseMs = 2000;
    QByteArray m_associated;
    int m_attempt = 0; // ends delayed associations of a superseded network
    QStringList m_setLines;
    QStringList m_removeLines;
    int m_scanRequests = 0;
    QList<QPair<qint64, QString>> m_enables;
};

#endif // WLANMODEL_H
