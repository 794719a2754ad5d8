#ifndef DEBUGDIALOG_H
#define DEBUGDIALOG_H

#include "TestCfg/rundevices.h"
#include "device/absbchk.h"
#include "settings/cfgsettingini.h"

#include <QDialog>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QVector>

#include <atomic>
#include <functional>
#include <memory>

class BlueTooth;
class ChipCtl;
class QLabel;
class QTimer;
class WaveImage;
class pcconnect;

namespace Ui {
class Debug;
}

// The links the engineering screen pauses around its own use of their ports.
struct DebugLinks
{
    BlueTooth *bluetooth = nullptr; // null: the program's one
    pcconnect *pc = nullptr;
};

// The service engineer's screen: disc motor, drawer, heaters, lamp and
// photometer driven directly, the device identity, the board type and the
// communication, mixing, sound and photometer tests. Opened (not modal) by the
// main window in the engineering start; deletes itself when closed.
class DebugDialog : public QDialog
{
    Q_OBJECT

public:
    // devices: null fields are the process-wide controllers.
    explicit DebugDialog(QWidget *parent = nullptr, const RunDevices &devices = RunDevices(),
                         const DebugLinks &links = DebugLinks());
    ~DebugDialog() override;

    Ui::Debug *form() const { return ui; }
    int boardType() const { return m_boardType; }
    bool stopRequested() const { return m_stopRequested; }
    AbsbChk *currentCheck() const { return m_chk.get(); }
    // The fitted line through points 1 to 4 (index as abscissa): slope and
    // intercept; ok is false, after its message, when one of them is missing.
    QPair<double, double> getKB(QMap<int, double> points, bool *ok = nullptr);
    QTimer *recordTimer() const { return m_recordTimer; }
    QTimer *settleTimer() const { return m_settleTimer; }
    QVector<double> readings() const { return m_temps; }
    QString defaultMixScript() const { return m_mixScript; }
    bool testThreadRunning() const;

    void setChecking(bool idle);
    QString wl2DA(int wavelength) const;

    // The flash waves of the last read-out, per AD channel and flash index.
    const QMap<int, QVector<unsigned short>> &waves(int adChannel) const
    {
        return adChannel == 0 ? m_wave1 : m_wave2;
    }
    WaveImage *waveView() const { return m_wave; }
    bool autoRunning() const { return m_auto.running; }

signals:
    void exitdebugdialog();

public slots:
    void exit();
    void stopchk();

    // Identity and connectivity.
    void insertPlainText(QString id);
    void setMachineID();
    void SetBluename();
    void Reset();
    void Get_MAC();
    void Set_MAC();
    bool Loadeth0();
    void net_test();
    void comm_test();
    void Set_NewNOB();
    void Set_OldNOB();

    // Mixing and sound.
    bool CheckPanel();
    void startMix();
    void FinshMix();
    void SoundTest();
    void Finshsound();

    // Motor, drawer, heater and the temperature test.
    void BLDC_SetSpeed();
    void BLDC_SetSpeed1K2();
    void BLDC_SetSpeed5K();
    void BLDC_SetSpeed5K5();
    void BLDC_SetSpeed6K();
    void BLDC_Run();
    void BLDC_Halt();
    void BLDC_Rotate_Clockwise();
    void BLDC_Rotate_Unclockwise();
    void Set_BLDC();
    void Set_value(int moment);
    void Chamber_In();
    void Chamber_Out();
    void Chamber_Change();
    void SetTemp();
    void SetTempPowerOff();
    void TempAdjust_auto();
    void TempAdjust_hand();
    void recordtemp();
    void updatetemp();

    // Photometer levels, parameters and factory data.
    void Load_Parameter();
    void Save_Parameter();
    void Load_FacInf();
    void Save_FacInf();
    void CopyToFACDA();
    void IR_12V_FacSet();
    void setDefaultWidget(int tab);
    void ChangeMuxChannel1(int index);
    void ChangeMuxChannel2(int index);
    void DA_340_SetValue();
    void DA_405_SetValue();
    void DA_450_SetValue();
    void DA_505_SetValue();
    void DA_546_SetValue();
    void DA_600_SetValue();
    void DA_630_SetValue();
    void DA_700_SetValue();
    void DA_800_SetValue();
    void DA_WHT_SetValue();
    void DA_IR_SetValue();
    void DA_CUV_T_SetValue();
    void DA_P12V_SetValue();
    void DA_N12V_SetValue();
    void DA_AGND_SetValue();
    int getGain(int ad);
    void setGain(int ad, int gain);

    // Flash, collection, dark current, wave, positioning.
    void ForceCollect();
    void displayWave();
    void Read_AD();
    void XENONFlash_Start();
    void XENONFlash_Force();
    void Read_Correction();
    void AutoDebug();
    void setdark();
    void Load_DarkCurrent();
    int OptmodelAdj();
    void SetDebug();

    // Photometer performance tests.
    void StrayLightTest();
    void LinearTest();
    void linearCnt_Sure();
    void AccrTest();
    void calc_accrA();
    void StabTest();
    void Stabwhole_Test();
    void Stabonly_Test();
    void RepeatTest();
    void colorimetry_slight_set();
    void colorimetry_linear_set();
    void colorimetry_accr_set();
    void colorimetry_stab_set();
    void colorimetry_repeat_set();
    void setslightdata();
    void setend();
    void setlineardata();
    void setaccrdata();
    void setstabdata();
    void setstabmaxmin();
    void setrepeatdata();
    void setrepeatcv();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void wire();
    void load();
    // The dangerous-command confirmation: 1 accepted with "062", 0 accepted
    // with another text, -1 refused.
    int confirmDangerous();
    int ask(QDialog &box);
    void setSpeedPreset(int rpm);
    void sendDa(int channel);
    void colorimetrySet(int test);
    // The cuvette measurement at position 5: preparation, then shots.
    void cuvettePrepare(int test);
    double cuvetteShot(int test);
    double cuvetteAbsorbance(double ad1, double ad2, int wl1, int wl2) const;
    // Starts a chamber check; false when the chamber is not in.
    bool startChamber(int test, int count, int interval, AbsbChk::E_CHKTYPE type,
                      void (DebugDialog::*data)(), void (DebugDialog::*end)());
    void slightResult(double deltaA);
    void linearPoint(int p, double value);
    void linearDeviation(int p);
    void showDeviation(int q, double d);
    void showMaxMin();
    void showCv(const QVector<double> &series);
    void pairSeries(bool tenShots);
    // The panel check of the mixing and sound tests; false when the test ends
    // after its "no panel" box.
    bool panelOrEnd();
    ChipCtl *scriptThread() const;
    void releaseThread(QPointer<ChipCtl> &thread);
    void stopThread(QPointer<ChipCtl> &thread);
    // Sends out and reads the answer after waitMs; one that whole() does not
    // yet accept is read on until the reply wait's floor.
    bool exchangeOnPort(const QString &device, const QByteArray &out, int waitMs, QByteArray *in,
                        const std::function<bool(const QByteArray &)> &whole = {});
    void clearVerdict(QLabel *label);
    static void showVerdict(QLabel *label, const QString &text, bool pass);
    QList<quint8> darkList(int adChannel, const QList<quint8> &stored) const;
    // The records as the screen shows them, on top of what is stored.
    McuCfg parameterOnScreen();
    FacInf facInfOnScreen();
    void showMessage(const QString &text);

    // The automatic flash-delay search, one stage at a time.
    enum class AutoStage { Idle, Preparation, IrAdjustment, DelaySearch, Finishing };
    struct AutoState
    {
        bool running = false;
        AutoStage stage = AutoStage::Idle;
        int irLevel = 120;
        int irSteps = 0;
        int zeroCount = 0;
        int trialDelay = 350;
        bool windowFound = false;
        int windowStart = 0;
        int windowEnd = 0;
        int confirmDelay = 0;
        int confirmCount = 0;
    };
    void lockForAuto(bool locked);
    void endAuto(const QString &message);
    bool waitForSpeed();
    void adjustIr(const QVector<int> &values);
    void searchStep();
    void nextMeasurement();
    void finishSearch();
    bool waitForSamples(int flashes, int polls, int pauseMs);

    Ui::Debug *ui;
    RunDevices m_dev;
    DebugLinks m_links;
    int m_savedOutputType;
    int m_boardType = 0;
    QString m_machineId;
    QString m_eth0Mac;
    QString m_wlan0Mac;
    QString m_eth0Line;
    QString m_mixScript;
    QPointer<ChipCtl> m_mixThread;
    QPointer<ChipCtl> m_soundThread;
    QTimer *m_recordTimer;
    QTimer *m_settleTimer; // the pause between the mixing and the first reading
    std::atomic<bool> m_stopRequested {false};
    bool m_seriesRunning = false;
    std::shared_ptr<AbsbChk> m_chk;
    ADCInf m_inf[5];
    QString m_reagent;
    int m_slightCount = 0;
    double m_slightFirst = 0.0;
    double m_slightSecond = 0.0;
    double m_slightResult = 0.0;
    QMap<int, double> m_linearA;
    QMap<int, double> m_linearDev;
    int m_linearCount = 0;
    int m_linearTarget = 0;
    QVector<double> m_stab;
    QVector<double> m_repeat;
    McuCfg m_cfg;
    bool m_cuvette[5] = {true, true, true, true, true};
    WaveImage *m_wave = nullptr;
    QMap<int, QVector<unsigned short>> m_wave1;
    QMap<int, QVector<unsigned short>> m_wave2;
    AutoState m_auto;
    int m_readingCount = 0;
    QVector<double> m_temps;
};

#endif // DEBUGDIALOG_H
