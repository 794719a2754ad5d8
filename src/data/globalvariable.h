#ifndef GLOBALVARIABLE_H
#define GLOBALVARIABLE_H

#include "analyzeresult.h"
#include "calibrateinfo.h"
#include "patientinfo.h"
#include "userinfo.h"
#include "shared.h"

#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QString>
#include <QVector>

#include <atomic>
#include <mutex>

class QDeviceWatcher;

// The panel and lot of a check, from its decoded panel code.
struct PanelLotIndex
{
    int panelid = 0;
    QString panellot;   // lot number as decimal text
    int panelindex = 0; // serial number within the lot
    QString panelmark;
    int mixtype = 0;    // mix-section selector of the panel code

    bool operator==(const PanelLotIndex &o) const
    {
        return panelid == o.panelid && panellot == o.panellot && panelindex == o.panelindex
               && panelmark == o.panelmark && mixtype == o.mixtype;
    }
};

// One worklist order received from a LIS, the PC link or a phone.
struct PatientGet
{
    QString name;       // DSP|3
    QString id;         // DSP|1, medical record number
    QString birthday;   // DSP|4
    QString sex;        // DSP|5: "M", "F" or "O"
    QString ward;       // DSP|15
    QString dsp26;      // DSP|26, returned in the result message of this patient
    QString department; // DSP|28

    bool operator==(const PatientGet &o) const
    {
        return name == o.name && id == o.id && birthday == o.birthday && sex == o.sex
               && ward == o.ward && dsp26 == o.dsp26 && department == o.department;
    }
    bool operator!=(const PatientGet &o) const { return !(*this == o); }
};

// The worklist: appended by the link threads, read and shortened by the GUI.
class PatientWorklist
{
public:
    // False when the same order is already waiting.
    bool append(const PatientGet &order);
    bool removeOne(const PatientGet &order);
    void removeAt(int index);
    void clear();
    int size() const;
    bool isEmpty() const { return size() == 0; }
    PatientGet at(int index) const;
    QVector<PatientGet> toVector() const;

private:
    mutable std::mutex m_mutex;
    QVector<PatientGet> m_orders;
};

// The state the application shares between its screens, threads and start-up.
class GlobalVariable
{
public:
    enum Language {
        Chinese = 1,
        English = 2,
        Russian = 3,
        Italian = 4,
        German = 5,
        Portuguese = 6,
        Spanish = 7,
        Korean = 8
    };
    enum analyzetype { PatientSample = 0, QualityControl = 1 };

    static int slanguage;
    static int gs_starupType;
    static bool gs_fastboot;
    static std::atomic<bool> gs_projecttest;
    static std::atomic<bool> gs_nomix;
    static std::atomic<int> sOutputMsgType;
    static std::atomic<int> gs_debugagingtype;
    static std::atomic<int> gs_nettype;
    static std::atomic<int> gs_netstate;
    static Shared<QString> gs_wificonnectname;
    static Shared<QString> gs_loginpsd;
    static QString gs_mqttserver;
    static QString gs_downloadserver;
    static std::atomic<int> gs_LisConnectState;
    static std::atomic<bool> gs_Datetime;
    static Shared<QString> gs_bootDavalue;
    static QHash<QString, float> sActualLinearHash;
    static AnalyzeResult sanalyzeresult;
    static PatientInfo spatient;
    static PanelLotIndex spanellotindex;
    static PatientGet spatientget;
    static PatientWorklist patientvec;
    static int ssampletype;
    static int scontroltype;
    static int scalibratesample;
    static std::atomic<bool> gs_bWhooleBlood; // written by the run's sample check
    static bool gs_bDarkCollect;
    static QMap<QString, int> g_mapCriticalItems;
    // Check time of the stored check that filled g_mapCriticalItems: the one
    // record a confirming retest marks as a result.
    static QDateTime g_criticalCheckTime;
    static QMap<QString, double> stargetC;
    static QMap<QString, double> sbackuptargetC;
    static QMap<QString, double> slasttargetC;
    static QVector<QMap<QString, CalibrateInfo::calibrateParameter>> scalibrateparameter;
    static Shared<QString> gs_mixErrInfo;
    static std::atomic<int> temp_state;
    static std::atomic<bool> mixok; // written by the run's after-test check
    static std::atomic<bool> biocheck;
    static bool serror;
    static std::atomic<bool> scancel;
    static bool sfinish;
    static int scannertype;
    static std::atomic<bool> isIDwidget;
    static Struct_UserInfo g_LoginUser;
    static bool gs_LastCalibrateResult;
    static int gs_A4printer;
    static bool da_needclean;
    static QDeviceWatcher *gs_watcher;
    static int g_LastPanelID;
    static std::atomic<int> gs_xstate;
    static std::atomic<int> gs_speed;
    static std::atomic<int> gs_cylinder;
    static std::atomic<int> gs_cycle;
    static int gs_temp;

    // The maker's update and calibration server, until start-up reads the settings.
    static const char *const kDefaultServer;
};

#endif // GLOBALVARIABLE_H
