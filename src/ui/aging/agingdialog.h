#ifndef AGINGDIALOG_H
#define AGINGDIALOG_H

#include "TestCfg/rundevices.h"
#include "agingscreen.h"
#include "data/projectinfo.h"

#include <QSharedPointer>

#include <atomic>

class AgingProjectThread;
class DebugAgingProjectThread;
class MotorCtl;
class QRCtrl;
class TempCtl;

// The burn-in screen: once started, one drawer aging run, then cycles of the
// code reader, the cellular link with the cloud connection, the WLAN link and
// a whole run of the built-in aging panel, until stopped, left, or a drawer
// or optics fault of the panel run.
class AgingDialog : public AgingScreen
{
    Q_OBJECT
public:
    enum Stage { Drawer = 0, Reader = 1, Cellular = 2, Wlan = 3, PanelRun = 4, Idle = 5 };

    // devices: the instrument both runs drive, the process-wide controllers
    // where a field is null.
    explicit AgingDialog(QWidget *parent = nullptr, const RunDevices &devices = RunDevices());
    ~AgingDialog() override;

    int stage() const { return m_stage; }
    bool running() const { return m_running; }

signals:
    void exitagingdialog();

public slots:
    void updatetime();
    void startAging();
    void Exit();
    void AgingError(QString code);
    void AgingError();
    void DecodeQRCodeSuccess();
    void Slots_scanTimeout();
    void Slots_3gTimeout();
    void Slots_MQTT_Connected();
    void cellularSessionEnded();
    void Slots_net3GNotConnected();
    void WiFiTimeout();
    void WiFiConnected();
    void Finshed();
    void getwrongcode();

private:
    void AgingProject();
    void cleanUpStage();
    void Chamer_test();
    void Test_Scan();
    void resetScan();
    void disconnectReader();
    void Test_3G();
    void endCellular();
    void Test_WiFi();
    void endWlan();
    void startNewProject();
    // Stops a running thread and waits for it.
    static void stopAndWait(QThread *thread);
    // A debug message, then the same text as a warning.
    static void say(const QString &text);

    TempCtl *temp() const;
    MotorCtl *motor() const;

    const RunDevices m_devices;
    bool m_running = false;
    ProjectInfo m_project;
    QSharedPointer<AgingProjectThread> m_panelRun;
    QSharedPointer<DebugAgingProjectThread> m_drawerRun;
    QRCtrl *m_camera = nullptr;
    QTimer *m_readerTimeout;
    QTimer *m_cellularTimeout;
    QTimer *m_cellularDown;
    bool m_awaitCellularDown = false;
    int m_stage = Idle;
    int m_readerKind = 0;
};

// The open burn-in screen, for the warnings; null when none is open.
extern std::atomic<AgingDialog *> gs_dlg_aging;

#endif // AGINGDIALOG_H
