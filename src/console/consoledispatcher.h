#ifndef CONSOLEDISPATCHER_H
#define CONSOLEDISPATCHER_H

#include "TestCfg/rundevices.h"
#include "stabilitythreads.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>

class ChipCtl;
class ConsoleRemote;
class QTimer;
namespace QMQTT {
class Message;
}

// Takes each request of the engineering console and runs its command at
// once, in the GUI thread, one request after the other: the devices, the
// photometer measurements and the flash series threads. Replies go to one
// sink (the console link's reply unless a test gives another).
class ConsoleDispatcher : public QObject
{
    Q_OBJECT
public:
    using ReplySink = std::function<void(const QByteArray &record)>;

    explicit ConsoleDispatcher(const RunDevices &devices = RunDevices(),
                               ReplySink reply = ReplySink(), QObject *parent = nullptr);
    // Stops what the console started (stopStarted) and waits for it.
    ~ConsoleDispatcher() override;

    void dispatch(const QByteArray &request);
    // The greeting's strings after the client id: the console version, the
    // MCU board's firmware (null while it has not answered), the FPGA's.
    QStringList greetingVersions() const;
    // A series thread or a remote run is working the photometer.
    bool photometerBusy() const;

    // The temperature record (75; t high, t low), t the hundredths of a degree.
    static QByteArray temperatureRecord(double celsius);

    quint16 setSpeed() const { return m_setSpeed; }
    bool isMixing() const { return m_mix != nullptr; }
    bool isRecordingTemperature() const;

public slots:
    void Slots_MQTT_Received(const QMQTT::Message &message);
    void Senddata(const QByteArray &record);
    // The board reports stop going to the console.
    void stopForwarding();
    void stopAll();
    // The console goes or its link dropped: the mixing script, the
    // temperature record, the flash series and the remote run end, the disc
    // is halted and the heater switched off.
    void stopStarted();

signals:
    // The PC's exit command: the console runs its disconnect procedure.
    void exitRequested();

private:
    // Device commands.
    void setSpeedAndSend(quint16 rpm);
    void BLDC_Run();
    void Chamber_Out();
    void TempAdjust_hand(quint16 value);
    void TempQueryAdjust();
    void startMix();
    void FinshMix();
    void recordtemp();
    void updatetemp();
    void stopchk();
    void blankScreenAndReboot();
    void forwardBoardReports();
    void WiFitest();

    // Optical commands.
    void XENONFlash_Start(const QByteArray &request);
    void XENONFlash_Force(const QByteArray &request);
    void Read_Correction();
    void ForceCollect(const QByteArray &request);
    void Read_AD(const QByteArray &request);
    void setdark(const QByteArray &request);
    void IR_12V_FacSet();
    void collectSeries(const QByteArray &request);
    void DATest(const QByteArray &request);
    void ForceCollectdark();
    void flashTable(uchar a, uchar b, uchar n);

    // Flash series threads.
    void startSeries(const QByteArray &request);
    QPointer<ConsoleSeriesThread> &seriesSlot(uchar code);

    // Calls into the remote run and file transfer.
    void routeToRemote(uchar code, const QByteArray &request);
    bool remoteRunFlashes() const;
    bool seriesRunning() const;

    void refuse(uchar code, const char *why);
    void send(const QByteArray &record);

    RunDevices m_dev;
    ReplySink m_reply;
    ConsoleRemote *m_remote;
    ConsolePhotometer m_photometer;
    quint16 m_setSpeed = 0;
    ChipCtl *m_mix = nullptr;
    QString m_mixScript;
    QTimer *m_tempTimer;
    int m_tempTicks = 0;
    QPointer<ConsoleSeriesThread> m_whole; // 73
    QPointer<ConsoleSeriesThread> m_only; // 74
    QPointer<ConsoleSeriesThread> m_stab; // 76
    QPointer<ConsoleSeriesThread> m_repeat; // 77
};

#endif // CONSOLEDISPATCHER_H
