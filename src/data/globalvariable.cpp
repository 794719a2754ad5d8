/*
 * Gives every static member of GlobalVariable its storage and start value, and implements
 * PatientWorklist. Each worklist method takes the one mutex, so link threads appending orders and
 * the screen reading them never see the vector half changed. No lock spans two calls, so each call
 * sees the list only as it is at that moment. kDefaultServer is a constant pointer to a literal,
 * so it is set before the two server strings below are built from it.
 */
#include "globalvariable.h"

const char *const GlobalVariable::kDefaultServer = "127.0.0.1";

int GlobalVariable::slanguage = 1;
int GlobalVariable::gs_starupType = 0;
bool GlobalVariable::gs_fastboot = false;
std::atomic<bool> GlobalVariable::gs_projecttest{false};
std::atomic<bool> GlobalVariable::gs_nomix{false};
std::atomic<int> GlobalVariable::sOutputMsgType{2};
std::atomic<int> GlobalVariable::gs_debugagingtype{6};
std::atomic<int> GlobalVariable::gs_nettype{2};
std::atomic<int> GlobalVariable::gs_netstate{5};
Shared<QString> GlobalVariable::gs_wificonnectname;
Shared<QString> GlobalVariable::gs_loginpsd;
QString GlobalVariable::gs_mqttserver = QString::fromLatin1(GlobalVariable::kDefaultServer);
QString GlobalVariable::gs_downloadserver = QString::fromLatin1(GlobalVariable::kDefaultServer);
std::atomic<int> GlobalVariable::gs_LisConnectState{1};
std::atomic<bool> GlobalVariable::gs_Datetime{false};
Shared<QString> GlobalVariable::gs_bootDavalue;
QHash<QString, float> GlobalVariable::sActualLinearHash;
AnalyzeResult GlobalVariable::sanalyzeresult;
PatientInfo GlobalVariable::spatient;
PanelLotIndex GlobalVariable::spanellotindex;
PatientGet GlobalVariable::spatientget;
PatientWorklist GlobalVariable::patientvec;
int GlobalVariable::ssampletype = 0;
int GlobalVariable::scontroltype = 0;
int GlobalVariable::scalibratesample = 0;
std::atomic<bool> GlobalVariable::gs_bWhooleBlood{false};
bool GlobalVariable::gs_bDarkCollect = false;
QMap<QString, int> GlobalVariable::g_mapCriticalItems;
QDateTime GlobalVariable::g_criticalCheckTime;
QMap<QString, double> GlobalVariable::stargetC;
QMap<QString, double> GlobalVariable::sbackuptargetC;
QMap<QString, double> GlobalVariable::slasttargetC;
QVector<QMap<QString, CalibrateInfo::calibrateParameter>> GlobalVariable::scalibrateparameter;
Shared<QString> GlobalVariable::gs_mixErrInfo;
std::atomic<int> GlobalVariable::temp_state{0};
std::atomic<bool> GlobalVariable::mixok{false};
std::atomic<bool> GlobalVariable::biocheck{false};
bool GlobalVariable::serror = false;
std::atomic<bool> GlobalVariable::scancel{false};
bool GlobalVariable::sfinish = false;
int GlobalVariable::scannertype = 0;
std::atomic<bool> GlobalVariable::isIDwidget{false};
Struct_UserInfo GlobalVariable::g_LoginUser;
bool GlobalVariable::gs_LastCalibrateResult = false;
int GlobalVariable::gs_A4printer = 0;
bool GlobalVariable::da_needclean = false;
QDeviceWatcher *GlobalVariable::gs_watcher = nullptr;
int GlobalVariable::g_LastPanelID = 0;
std::atomic<int> GlobalVariable::gs_xstate{0};
std::atomic<int> GlobalVariable::gs_speed{1200};
std::atomic<int> GlobalVariable::gs_cylinder{40};
std::atomic<int> GlobalVariable::gs_cycle{4};
int GlobalVariable::gs_temp = 37;

bool PatientWorklist::append(const PatientGet &order)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Check and append happen under one lock, so two threads sending the same order add it once.
    // Equality spans all seven fields, so an order that differs only in ward becomes a second
    // entry.
    if (m_orders.contains(order))
        return false;
    m_orders.append(order);
    return true;
}

bool PatientWorklist::removeOne(const PatientGet &order)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Removes only the first equal order; false when none matched.
    return m_orders.removeOne(order);
}

void PatientWorklist::removeAt(int index)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // An index outside the list is ignored, since another thread may have shortened the list after
    // the caller read size().
    if (index >= 0 && index < m_orders.size())
        m_orders.removeAt(index);
}

void PatientWorklist::clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_orders.clear();
}

int PatientWorklist::size() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_orders.size();
}

PatientGet PatientWorklist::at(int index) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // An index that is no longer valid gives a default order with every field empty rather than
    // failing.
    return (index >= 0 && index < m_orders.size()) ? m_orders.at(index) : PatientGet();
}

QVector<PatientGet> PatientWorklist::toVector() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Returns the vector by value, so the caller can walk it after the lock is released.
    return m_orders;
}
