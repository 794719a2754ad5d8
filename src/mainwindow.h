#ifndef MAINWINDOW_H
#define MAINWINDOW_H

#include "settings/devicesettingini.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QPointer>
#include <QSharedPointer>

class DebugDialog;
class MotorSpeedRecord;
struct LinkedList;
class PleaseWaitWidget;
class QDialog;
class QLabel;
class QPushButton;
class QTimer;
class QTranslator;
class TVXPushButton;

namespace Ui {
class Main;
}

// The home screen: the tiles that start checks and open the other screens,
// the status row, and the housekeeping of the idle instrument (clock, daily
// reboot, calibration requests, dust-filter reminder, camera hot-plug).
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    void setTranslator(QTranslator *translator);
    void setLanguage(int language);
    void translateLanguage();
    // The engineering screen while it is open.
    DebugDialog *debugScreen() const;

    // Seconds in the cloud's scale: local time less 8 hours.
    static qint64 cloudSeconds(const QDateTime &local);
    // The daily maintenance reboot: between 02:00 and 05:59, no check running,
    // a day since the last reboot and since the start.
    static bool rebootDue(const QDateTime &now, int lastReboot, qint64 startTime, bool checking);
    // Whether a check keeps the daily reboot waiting: from a check tile until
    // its result screen has finished, or with the records, an upload or the
    // device information screen open.
    bool checkRunning() const;
    // The monthly dust-filter reminder; updates the stored month as it goes.
    static bool spongeReminderDue(Sponge &stored, const QDate &today);

    // What the start-up looks at for an update offer.
    struct UpdateState
    {
        QString dir; // where the packages lie
        QString soft, h747, fpga; // the recorded downloads ("Update/...")
        int language = 1; // 1 Chinese
        QString running747; // the board firmware running
        QString runningFpga; // the FPGA image running
        int fpgaType = 1; // DeviceSettingIni::getFPGA()
        QString runningProgram; // the program file that runs
        QString listedDigest; // the program digest version.xml lists for the language
    };
    // The start-up offer: type 0 when none is due (clearPackages: the
    // leftover packages may go); file and check text for the update service.
    // installed: the waiting program package is the program that runs (a cut
    // came after its install put it in place): its record goes with it.
    struct UpdateOffer
    {
        int type = 0;
        QString file;
        QString check;
        bool clearPackages = false;
        bool installed = false;
    };
    static UpdateOffer startupUpdateOffer(const UpdateState &state);
    // From a check start on, download reports no longer raise an offer.
    void stopDownloadOffers() { m_downloadOffers = false; }
    static QString updateOfferText(int type);

    bool ChkCameraExist();
    int CheckPanel();
    void Startspeedrecord();
    void patientCheck();

signals:
    void Signal_AgingButtonLongPressed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private slots:
    void showtime();
    void showtemp();
    void MWNewCheck();
    void MWQCChk();
    void MWHelp();
    void MWNet();
    void MWDebug();
    void MWProject();
    void MWReport();
    void MWSet();
    void MWExit();
    void MWAging();
    void MWFM();
    void MWSwitchUser();
    void MWErrInfo();
    void setstatehide();
    void showmotorsta(bool running);
    void showchambersta(uchar state);
    void showhaspansta(bool present);
    void MWChamberInOutAging();
    void MWDebugAging();
    void Slots_Added_QRmachine();
    void Slots_Removed_QRmachine();
    void Stopspeedrecord();
    void Slots_MQTT_state();
    void Slots_SwitchUser();
    void Slots_requestCalibrateData();
    void Slots_findNewVersion(int type);
    void Slots_Uptate();
    void Slots_updateSuccessed(int type);
    void Slots_updateFailed(int type);

private:
    // Held by a check tile's slot for as long as its flow runs.
    class CheckFlow
    {
    public:
        explicit CheckFlow(MainWindow *window);
        ~CheckFlow();

    private:
        MainWindow *m_window;
    };

    void InitDialog();
    void MWinit();
    void shutdown();
    void setDateTime();
    void remindSponge();
    void openConsole();
    void showTile(QDialog *dialog);
    void Update();
    // The offer with the package's release notes (else the list's); true when accepted.
    bool askUpdate(int type, const QString &heading);
    void confirmUpdate(int type, const QString &file, const QString &check, bool startup);
    void updateEnded(int type, bool success);
    bool serviceCodeAccepted();
    void setTilesEnabled(bool enabled);
    void InsertLinkedList(QDialog *dialog);
    // The run's raw-data folder, for the speed recorder.
    QString m_runFolder;
    LinkedList *m_head = nullptr; // the walk of the patient driver

    Ui::Main *ui;
    QTimer *m_clockTimer;
    QTimer *m_calibrateTimer;
    QLabel *m_tempLabels[3] = {};
    QPushButton *m_lamps[3] = {};
    bool m_overlay = false;
    double m_lastTemps[3] = {};
    QElapsedTimer m_pressTimer;
    QTranslator *m_translator = nullptr;
    QSharedPointer<QDialog> m_tileScreen;
    QSharedPointer<QDialog> m_fileManager; // shown without a modal loop until the next press
    QSharedPointer<QDialog> m_switchUser; // the log-in, kept until the next switch
    QPointer<DebugDialog> m_debugDialog; // the engineering screen deletes itself
    MotorSpeedRecord *m_speedRecord = nullptr;
    QPixmap *m_icons[6] = {};
    qint64 m_startTime = 0;
    bool m_engineering = false;
    int m_updateType = 0; // the pending update type
    bool m_downloadOffers = true; // at most one download offer per run
    int m_checkFlows = 0; // check tiles whose flow has not returned yet
    PleaseWaitWidget *m_updateWait = nullptr; // the waiting overlay of an update
};

// The one main window, for the screens that need it.
extern MainWindow *g_mainwindow;

#endif // MAINWINDOW_H
