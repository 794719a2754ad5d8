/*
 * Holds the quality record of one panel run and runs the pre-test and after-test checks against a
 * snapshot of the run's settings. fromCheck copies panel, sample, unit and dark-level settings
 * from globals into an IqcRunInfo, which the constructor or setRunInfo stores under m_mutex; each
 * check copies it back out through runInfo before calling its Test_ routine. Each check then goes
 * through finish, which merges the routine's details into m_summary, appends its lines to
 * deviceinfo.txt and turns a pass into a failure once the disc-speed bit is set. The motor and
 * temperature monitors add codes to m_summary and bits to m_errType between checks.
 */
#include "qualitycheck.h"

#include "data/vorikacode.h"
#include "data/globalvariable.h"
#include "iqcaftertest.h"
#include "iqcpretest.h"
#include "iqcsample.h"
#include "refrange/syscfg.h"
#include "settings/cfgencrypt.h"
#include "settings/cfgsettingini.h"
#include "settings/devicesettingini.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QTextStream>

namespace {

// Number of wavelength indexes a dark-level list must cover; shorter lists are reloaded by
// ensureDarkLevels and, if still short, reported.
constexpr int kWavelengths = 9;

// Copies the settings' byte list element by element, in order, into the vector type IqcRunInfo
// keeps.
QVector<uchar> toVector(const QList<quint8> &list)
{
    return QVector<uchar>(list.begin(), list.end());
}

// A single file-wide lock, not one per QualityCheck, so two instances writing into the same folder
// still take turns.
std::mutex deviceFileMutex; // the run and the loading screen append to one file

} // namespace

// Reads the globals and singletons at the moment of the call, so later changes to them do not
// reach a stored IqcRunInfo; dataFolder stays empty, and savetoDevData writes nothing until a
// folder is set.
IqcRunInfo IqcRunInfo::fromCheck()
{
    IqcRunInfo info;
    info.panelId = GlobalVariable::spanellotindex.panelid;
    info.mixSelector = GlobalVariable::spanellotindex.mixtype;
    info.optionFlag = VorikaCode::Instance()->snapshot().diluentFlag;
    // True for a calibrator or for any nonzero control type; Test_0208 later receives it as 1 or
    // 0.
    info.calibratorOrControl
            = GlobalVariable::scalibratesample != 0 || GlobalVariable::scontroltype != 0;
    // Only control type 1 counts here, while every nonzero type still sets calibratorOrControl
    // above.
    info.otherControl = GlobalVariable::scontroltype == 1;
    info.unitType = DeviceSettingIni::Instance()->getUnittype();
    const McuCfg cfg = CfgSettingIni::Instance()->getMcucfg();
    info.wl1id = toVector(cfg.wl1id);
    info.wl2id = toVector(cfg.wl2id);
    info.patient = GlobalVariable::spatient;
    info.wholeBlood = GlobalVariable::gs_bWhooleBlood;
    info.plainText = GlobalVariable::gs_projecttest;
    return info;
}

QualityCheck::QualityCheck(const IqcRunInfo &info)
    : m_info(info)
{ }

IqcRunInfo QualityCheck::runInfo() const
{
    // Returns a copy, so a caller keeps a consistent snapshot even if setRunInfo replaces m_info
    // afterwards.
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_info;
}

void QualityCheck::setRunInfo(const IqcRunInfo &info)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_info = info;
}

void QualityCheck::AddiQCErrType(quint32 bits)
{
    m_errType.set(bits);
}

void QualityCheck::addEntry(QMap<QString, QVariant> &map, const QString &key, const QVariant &value)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // An empty key is the reset request: it clears the whole map instead of storing an entry under
    // an empty key.
    if (key.isEmpty())
        map.clear();
    else
        map[key] = value;
}

void QualityCheck::AddiQCSummary(const QString &key, const QVariant &value)
{
    addEntry(m_summary, key, value);
}

void QualityCheck::AddiQCSummary1(const QString &key, const QVariant &value)
{
    addEntry(m_summary1, key, value);
}

void QualityCheck::SaveSummary_backup(const QMap<QString, QVariant> &entries)
{
    // Merges rather than replaces: keys in entries overwrite equal keys, while others already in
    // m_summary, such as the monitors' fault codes, stay.
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto it = entries.constBegin(); it != entries.constEnd(); ++it)
        m_summary[it.key()] = it.value();
}

QMap<QString, QVariant> QualityCheck::summary() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_summary;
}

QMap<QString, QVariant> QualityCheck::summary1() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_summary1;
}

bool QualityCheck::savetoDevData(const QStringList &lines)
{
    // The folder comes from whatever setRunInfo last stored; a snapshot made by fromCheck alone
    // has none, so the method returns false here.
    const QString folder = runInfo().dataFolder;
    if (folder.isEmpty()) {
        qDebug() << "deviceinfo.txt: no raw-data folder for this run";
        return false;
    }
    // Held for the whole write; runInfo below takes m_mutex inside it, so the order here is this
    // file lock first, then m_mutex.
    std::lock_guard<std::mutex> lock(deviceFileMutex);
    QDir().mkpath(folder);
    QFile file(folder + QStringLiteral("/deviceinfo.txt"));
    // Append keeps the lines of earlier checks and of the loading screen; a failed open returns
    // false without a log line.
    if (!file.open(QIODevice::ReadWrite | QIODevice::Append | QIODevice::Text))
        return false;
    const bool plain = runInfo().plainText;
    QTextStream out(&file);
    out.setCodec("UTF-8");
    for (const QString &line : lines)
        out << (plain ? line : CfgEncrypt::lockLine(line)) << '\n';
    out.flush();
    // An empty lines list still opens the file and returns true when the QFile reports no error.
    return file.error() == QFile::NoError;
}

// Holds m_mutex for the whole method, so it writes m_summary1 directly; going through
// AddiQCSummary1 would lock the non-recursive mutex a second time.
void QualityCheck::ensureDarkLevels(QStringList &lines)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // With at least 9 entries in both lists the settings are not read at all.
    if (m_info.wl1id.size() >= kWavelengths && m_info.wl2id.size() >= kWavelengths)
        return;
    const McuCfg cfg = CfgSettingIni::Instance()->getMcucfg();
    // Only a short list is replaced; a list that was long enough keeps its stored values even if
    // the settings now differ.
    if (m_info.wl1id.size() < kWavelengths)
        m_info.wl1id = toVector(cfg.wl1id);
    if (m_info.wl2id.size() < kWavelengths)
        m_info.wl2id = toVector(cfg.wl2id);
    // Example: the settings give wl1id 9 entries and wl2id 7; wl1id is now complete, and the
    // appended line reads wl1id:9 wl2id:7.
    if (m_info.wl1id.size() >= kWavelengths && m_info.wl2id.size() >= kWavelengths)
        return;
    // Readings without a dark level are judged as unusable by the checks.
    lines.append(QStringLiteral("[ERR]DarkLevels missing wl1id:%1 wl2id:%2")
                         .arg(m_info.wl1id.size())
                         .arg(m_info.wl2id.size()));
    // Overwrites any earlier entry under this key in the second map, which summary1 returns.
    m_summary1[QStringLiteral("0111")] = QStringLiteral("DarkCurrent");
}

// Details are merged and lines written before the disc-speed test, so a run with that fault still
// leaves its record; the write's result does not affect the returned value.
bool QualityCheck::finish(bool passed, const QStringList &lines,
                          const QMap<QString, QVariant> &details)
{
    SaveSummary_backup(details);
    savetoDevData(lines);
    if (m_errType.any(IqcBit::DiscSpeed0206)) {
        qDebug() << "iQC: disc speed fault, the run's readings are not used";
        return false;
    }
    return passed;
}

// Lamp energy check: per-wavelength reference readings against the wavelengths the panel uses,
// judged by Test_0215.
bool QualityCheck::PreTestChk(const QMap<int, QVector<int>> &reference,
                              const QVector<int> &panelWavelengths)
{
    QStringList lines;
    QMap<QString, QVariant> details;
    const bool passed = Test_0215(reference, panelWavelengths, lines, details, m_errType);
    return finish(passed, lines, details);
}

bool QualityCheck::PreTestChk(const QMap<int, QVector<int>> &reference,
                              const QMap<HoleWaveInfo, ads_hole> &holes)
{
    // One copy of the snapshot, so the mix selector and panel id passed below come from the same
    // run info.
    const IqcRunInfo info = runInfo();
    QStringList lines;
    QMap<QString, QVariant> details;
    const bool passed = Test_0234(reference, holes, info.mixSelector, info.panelId, lines, details,
                                  m_errType);
    return finish(passed, lines, details);
}

bool QualityCheck::PreTestChk(const QVector<QPair<adgain, adgain>> &holeStatus,
                              const QMap<QString, double> &values,
                              const QMap<uchar, QPair<adgain, adgain>> &holeReadings)
{
    // Dark-level findings are written ahead of the check's own lines, through darkLines + lines
    // below.
    QStringList darkLines;
    // Runs before runInfo so the snapshot taken next already carries any reloaded dark levels.
    ensureDarkLevels(darkLines);
    const IqcRunInfo info = runInfo();
    QStringList lines;
    QMap<QString, QVariant> details;
    QMap<QString, QVariant> found;
    int grade = 0;
    // A local copy passed by reference: Test_0208 may change it, and only a change is written back
    // to the global.
    bool wholeBlood = info.wholeBlood;
    const bool passed = Test_0208(holeStatus, values, holeReadings, info.panelId, info.optionFlag,
                                  info.calibratorOrControl ? 1 : 0, info.wl1id, info.wl2id, lines,
                                  details, found, grade, m_errType, wholeBlood);
    // The result screens read the flag of the check.
    if (wholeBlood != info.wholeBlood)
        GlobalVariable::gs_bWhooleBlood = wholeBlood;
    // Stored atomically so grade() may be polled from other threads while the run goes on.
    m_grade = grade;
    // Each found entry goes through AddiQCSummary1 with its own lock; an entry with an empty key
    // would clear m_summary1.
    for (auto it = found.constBegin(); it != found.constEnd(); ++it)
        AddiQCSummary1(it.key(), it.value());
    return finish(passed, darkLines + lines, details);
}

bool QualityCheck::AfterTestChk(const QMap<QString, TestRes> &results,
                                const QVector<QPair<adgain, adgain>> &holePairs)
{
    // Limits from SysCfg for the snapshot patient's sex and age; the three-argument overload does
    // the rest.
    QMap<QString, QVariant> limits;
    const PatientInfo patient = runInfo().patient;
    SysCfg::Instance()->getLimitMap(patient.Sex(), patient.Age(), limits);
    return AfterTestChk(results, holePairs, limits);
}

bool QualityCheck::AfterTestChk(const QMap<QString, TestRes> &results,
                                const QVector<QPair<adgain, adgain>> &holePairs,
                                const QMap<QString, QVariant> &limits)
{
    QStringList darkLines;
    ensureDarkLevels(darkLines);
    const IqcRunInfo info = runInfo();
    // Only the C field of each TestRes is carried into a fresh TestResult; its other fields keep
    // their defaults.
    QMap<QString, TestResult> values;
    for (auto it = results.constBegin(); it != results.constEnd(); ++it)
        values[it.key()].C = it.value().C;
    QStringList lines;
    QMap<QString, QVariant> details;
    // Filled by Test_0210; only a true value reaches GlobalVariable::mixok.
    bool mixFlag = false;
    const bool passed = Test_0210(values, holePairs, info.panelId, info.mixSelector, limits,
                                  info.wl1id, info.wl2id, info.unitType, info.otherControl, mixFlag,
                                  lines, details, m_errType);
    // Only ever set here: the screens clear it when a check starts.
    if (mixFlag)
        GlobalVariable::mixok = true;
    return finish(passed, darkLines + lines, details);
}

// Records the speed under code 0206 and sets the bit that makes each later finish return false,
// whatever the check found.
void QualityCheck::AddMotorFault(quint16 speed)
{
    qDebug() << QStringLiteral("motor fault 0206 speed is %1").arg(speed);
    AddiQCSummary(QStringLiteral("0206"), speed);
    m_errType.set(IqcBit::DiscSpeed0206);
}

void QualityCheck::AddTempFault(double celsius)
{
    QString code;
    quint32 bit = 0;
    // The low bands are tested first: 33.5 gives 02133, 35 gives 02131, 41 gives 02134, 39 gives
    // 02132, and 36 to 38 inclusive returns with nothing recorded.
    if (celsius < 34) {
        code = QStringLiteral("02133");
        bit = IqcBit::TempBelow34;
    } else if (celsius < 36) {
        code = QStringLiteral("02131");
        bit = IqcBit::TempBelow36;
    } else if (celsius > 40) {
        code = QStringLiteral("02134");
        bit = IqcBit::TempAbove40;
    } else if (celsius > 38) {
        code = QStringLiteral("02132");
        bit = IqcBit::TempAbove38;
    } else {
        return;
    }
    qDebug() << QStringLiteral("temp fault %1").arg(code);
    AddiQCSummary(code, celsius);
    m_errType.set(bit);
}

// Records the reading whatever its value; the caller decides when a reading counts as this fault.
void QualityCheck::AddTempFault02135(double celsius)
{
    qDebug() << "temp fault 02135";
    AddiQCSummary(QStringLiteral("02135"), celsius);
    m_errType.set(IqcBit::TempMonitor02135);
}
