#ifndef CLOUDMODEL_H
#define CLOUDMODEL_H

#include "simmodel.h"

#include <QHash>
#include <QStringList>

#include <functional>

class SimMqttClient;
class QDataStream;

// The maker's cloud behind the MQTT broker: it listens on "orbexa_mqtt_server"
// to what instruments (and the launcher) publish there and answers each on the
// topic of its client id, in the cloud dialect (Qt 4.8 data stream: command
// word, client id, fields):
//   CMD_COMMUNICATION (heartbeat)  -> CMD_COMMUNICATION_SUCCESS
//   CMD_MACHINEUPDATES             -> CMD_MACHINEVERSIONS with the newest package
//                                     of each kind in the package folder
//   CMD_CHKRESULT / CMD_CHKERRDATA -> CMD_CHKRESULT_SUCCESS / CMD_CHKERRDATA_SUCCESS
//   CMD_QCRESULT                   -> CMD_QCRESULT_SUCCESS (time, disc type)
//   CMD_COMPENSATE                 -> CMD_COMPENSATE_SUCCESS
//   CMD_PATIENTINFO, CMD_MACHINEERRDATA -> the same word with the record's time
//   CMD_FILE_UPLOAD_TO_SERVER      -> kept, CMD_FILE_UPLOAD_TO_SERVER_SUCCESS
//   CMD_TMPDATA_FILES              -> kept, no answer
// Files it receives go to ROOT/var/lib/k7sim/cloud/<client id>/.
//
// Scenario section "cloud" (absent or empty: no cloud, the broker stays silent):
//   port      broker port on 127.0.0.1 (default: VK7_MQTT_PORT)
//   user, password  the cloud's log-in at the broker (default: none)
//   packages  folder of cloud-named packages MAKER_KIND_LANGUAGE_VERSION_MD5.7z
//             (absolute, or inside the root); the answer names file names in it
//   offerAtSessionStart  false: the request an instrument sends when its session
//             starts gets empty paths, a screen's later request the packages
//             (default true)
//   silent    true: receives and answers nothing (the event "set" changes it)
// Control lines:
//   cloud received   the command words received since the last such line, joined by " "
//   cloud connected  "yes" or "no": the cloud's own session with the broker
class CloudModel : public SimModel
{
    Q_OBJECT
public:
    using SimModel::SimModel;

    QString section() const override { return QStringLiteral("cloud"); }
    bool start(const QJsonObject &section, QString *error) override;
    void stop() override;
    void event(const QJsonObject &event) override;
    bool command(const QString &line, QString *answer) override;

private:
    void configure(const QJsonObject &fields);
    void onMessage(const QByteArray &payload);
    void answer(const QString &clientId, const QString &word,
                const std::function<void(QDataStream &)> &fields);
    QStringList packagePaths(const QString &product, const QString &mcuKind,
                             const QString &fpgaKind) const;
    void keep(const QString &clientId, const QString &name, const QByteArray &bytes) const;

    SimMqttClient *m_client = nullptr;
    QString m_packages;
    bool m_offerAtSessionStart = true;
    bool m_silent = false;
    QStringList m_received;
    // Client ids whose session just began: their next update request is the automatic one.
    QHash<QString, bool> m_sessionStarting;
};

#endif // CLOUDMODEL_H
