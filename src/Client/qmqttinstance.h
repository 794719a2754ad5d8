#ifndef QMQTTINSTANCE_H
#define QMQTTINSTANCE_H

#include "Client/qmqtt_client.h"
#include "Update/updatetype.h"

#include <QAbstractSocket>
#include <QMetaType>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <atomic>
#include <functional>
#include <mutex>

class AnalyzeResult;
class QDataStream;

// What the server confirmed: the word and the keys of the record it marked.
struct CloudConfirmation
{
    QString word; // CMD_CHKRESULT_SUCCESS, CMD_CHKERRDATA_SUCCESS or CMD_QCRESULT_SUCCESS
    int chkTime = 0; // cloud seconds
    int panelId = 0;
    QString panelLot;
    int panelIndex = 0;
    QString discType; // QC results only
};
Q_DECLARE_METATYPE(CloudConfirmation)

// The instrument's one session with the cloud broker. It lives in a thread of
// its own; every operation may be called from any thread and is carried out
// there, in the order each caller issued it.
class QMqttInstance : public QObject
{
    Q_OBJECT
public:
    static QMqttInstance *Instance();
    // Moves the link into a thread of its own and queues Init(); once only.
    static void startInOwnThread();
    // Whether startInOwnThread() ran: the program's link is up.
    static bool isStarted();

    // The program's end, from any thread: from now on a received command not
    // yet begun is dropped, nothing more is sent and no session starts; the
    // session ends. True when the link let go within waitMs (real time: the
    // broker is a peer); a command running at the stop finishes on its own.
    bool stop(int waitMs);

    struct MachineVersions
    {
        QString h747;
        QString fpga;
    };
    // The board and FPGA versions, given by the start-up once the boards are up.
    void setMachineVersionSource(std::function<MachineVersions()> source);

    // The client, for a look at isConnected(); it lives in the link's thread.
    QMQTT::Client *client() const { return m_client; }
    // Thread-safe views for screens.
    QString clientId() const;
    bool isSessionUp() const { return m_sessionUp; }

    // Publishes on the cloud topic; from another thread the message is copied
    // and sent from the link's thread (the id is then 0).
    int Publish(QMQTT::Message &message);
    void Subscribe(const QString &topic);
    void Unsubscribe(const QString &topic);

    // withArchive false: the record alone (its archive already went up).
    void UploadChkResult(const AnalyzeResult &result, bool withArchive = true);
    void UploadChkerrResult(const AnalyzeResult &result);
    void UploadQCResult(const AnalyzeResult &result);
    void CalibrationTimeUpload();
    // The check screen's replacement-panel request after a failed check.
    void UploadCompensate(const AnalyzeResult &result);

    // "./TmpData/7z/<pp><seconds>.7z" and the name it is sent under.
    static QString archivePath(const QString &panelId, const QDateTime &checkTime);
    static QString archiveName(const QString &panelId, const QDateTime &checkTime);
    static qint64 cloudSeconds(const QDateTime &local);

    // The device information screen's log upload; false when the file is missing.
    bool Slots_MQTT_logSendToServer(const QString &filepath);
    // Whether a package the cloud named is newer than what runs and not the installed file.
    bool IsNewDifferentUpdate(const QString &updatepath);

public slots:
    void Init();
    void Slots_MQTT_Connect();
    void Slots_MQTT_Disconnect();
    void Autoconnect();
    void Slots_checkUpdate(int kind);
    void Slots_MQTT_Received(const QMQTT::Message &message);

signals:
    void Signals_MQTT_Connected();
    void Signals_MQTT_error(QAbstractSocket::SocketError error);
    void Signals_MQTT_wifiDisconnected();
    void Signals_MQTT_3gDisconnected();
    void Signals_MQTT_logSendCompleted(QString name);
    void Signals_MQTT_ResultSuccess();
    // Beside ResultSuccess: which record the server confirmed.
    void Signals_MQTT_ResultConfirmed(CloudConfirmation confirmation);
    void Signals_MQTT_CompensateSuccess();
    // The silence watchdog drops the network the session rides on.
    void Signals_MQTT_dropWlan();
    void Signals_MQTT_dropCellular();
    // A newer package announced by the cloud: the kind first, then its path.
    void Signals_findNewVersion(updateType kind);
    void Signals_findNewVersion(QString path);
    void Signals_AlreadyLatest();

private slots:
    void Slots_MQTT_Connected();
    void Slots_MQTT_Disconnected();
    void Slots_MQTT_Connacked(quint8 ack);
    void sendxin();
    void Timer1out();

private:
    QMqttInstance();

    void inLinkThread(std::function<void()> work);
    // Builds the record in the link's thread and publishes it.
    void sendRecord(const QString &word, std::function<void(QDataStream &)> fields);
    void publishPayload(const QByteArray &payload);
    void restartTimers();
    void connackMissing();
    void sendArchive(const QString &panelId, const QDateTime &checkTime);

    bool ParseChkResultUpdate(QDataStream &in, const QString &word);
    bool ParseQCdataUpdate(QDataStream &in);
    void ParsePatientUpdate(QDataStream &in);
    void ParseMachineUpdate(QDataStream &in);
    void sendNextPatient(bool firstOfSession);
    void sendNextMachineErr();

    // Remote file management, maintenance and update announcements.
    bool dispatchRemote(const QString &word, QDataStream &in);
    void ParseRootPath();
    void ParsePathFile(QDataStream &in);
    void ParseFileDownload(QDataStream &in);
    void ParseFileUpload(QDataStream &in);
    void ParseFileDelete(QDataStream &in);
    void ParseFileUploadSuccess(QDataStream &in);
    void ParseTimeCalibration(QDataStream &in);
    void ParseRestoreToFac(QDataStream &in);
    void ParseAdjustTempGet();
    void ParseAdjustTempSet(QDataStream &in);
    void ParsePing();
    void ParseMachineVersions(QDataStream &in);
    static void GetDiskDriverInfo(QString &out);
    static void GetPathFile(const QString &path, QString &out);

    QMQTT::Client *m_client = nullptr;
    QMQTT::Message *m_message = nullptr;
    QMQTT::Will *m_will = nullptr;
    QStringList m_topics;
    QTimer m_heartbeatTimer;
    QTimer m_watchdogTimer;
    QTimer m_connackTimer; // the broker's answer to the log-in, in real time
    int m_connectFailures = 0;
    int m_requestedUpdate = 0;
    std::atomic<bool> m_sessionUp {false};
    std::atomic<bool> m_stopped {false};
    int m_dropped = 0; // commands dropped since the stop; link thread only
    mutable std::mutex m_mutex; // guards the two below
    QString m_clientId;
    std::function<MachineVersions()> m_versions;
};

#endif // QMQTTINSTANCE_H
