// What the monitors, the collector and the mixing script report to a run:
// marks on the run (fault bits, summaries, device-record lines, error kind),
// never its end; and the lamp checks the mixing script asks for.
#include "projectthread.h"

#include "MiQC/motormonitor.h"
#include "MiQC/tempmonitor.h"
#include "data/globalvariable.h"
#include "platform/clock.h"

#include <QDebug>

namespace {
QString g6(double v)
{
    return QString::number(v, 'g', 6);
}
} // namespace

// Connected before the monitor starts: its first report may come at once.
bool ProjectThread::motormonitor()
{
    if (!m_motorMonitor->isRunning()) {
        connect(m_motorMonitor.data(), &MotorMonitor::motorabnormal, this,
                &ProjectThread::motorerror, Qt::UniqueConnection);
        m_motorMonitor->Start();
    }
    return true;
}

bool ProjectThread::tempmonitor37()
{
    if (!m_tempMonitor->isRunning()) {
        TempMonitor *monitor = m_tempMonitor.data();
        connect(monitor, &TempMonitor::tempabnormal, this, &ProjectThread::temperror,
                Qt::UniqueConnection);
        connect(monitor, &TempMonitor::temp02135, this, &ProjectThread::temperror02135,
                Qt::UniqueConnection);
        connect(monitor, &TempMonitor::temp02135B, this, &ProjectThread::temperror02135B,
                Qt::UniqueConnection);
        m_tempMonitor->Start();
    }
    return true;
}

// A disc off its speed marks the run as faulty (bit and summary): results
// measured at the wrong speed must not be reported.
void ProjectThread::motorerror(ushort speed)
{
    m_run.qc.AddMotorFault(speed);
}

// The quality record marks the band (bit and summary); the run keeps the
// error kind and the hint for the result screen.
void ProjectThread::temperror(double temp)
{
    if (temp >= 36.0 && temp <= 38.0)
        return;
    m_run.errType = ErrTemperature;
    m_run.qc.AddTempFault(temp);
    if (temp < 34.0)
        GlobalVariable::temp_state = 1;
    else if (temp > 40.0)
        GlobalVariable::temp_state = 2;
}

void ProjectThread::temperror02135(double temp)
{
    m_run.errType = ErrTemperature;
    m_run.qc.AddTempFault02135(temp);
    GlobalVariable::temp_state = 3;
}

void ProjectThread::temperror02135B(double temp, double temp_last, int iIndex)
{
    const QString text = QStringLiteral("TempUnstable temp:%1 templast:%2, n = %3")
                                 .arg(g6(temp), g6(temp_last))
                                 .arg(iIndex);
    m_run.qc.savetoDevData({QStringLiteral("[ERR]") + text});
    AddiQCSummary1(QStringLiteral("02135b"), text);
}

void ProjectThread::unnormalend(QString name)
{
    m_run.qc.savetoDevData({QStringLiteral("[ERR]endpointthreshold Name:%1").arg(name)});
}

void ProjectThread::unnormalR2(QString name, double R2)
{
    m_run.qc.savetoDevData(
            {QStringLiteral("[ERR]ratethresholdERR Name:%1, R2:%2").arg(name, g6(R2))});
}

void ProjectThread::GetStart()
{
    qDebug() << Q_FUNC_INFO << QThread::currentThreadId();
    Clock::singleShot(5000, this, [this] { XENONStart(); });
}

void ProjectThread::StabChk()
{
    qDebug() << Q_FUNC_INFO << QThread::currentThreadId();
    Clock::singleShot(10000, this, [this] { XENONFlash_ChkStable(); });
}

void ProjectThread::XENONStart()
{
    m_lamp.XENONStart();
}

void ProjectThread::XENONFlash_ChkStable()
{
    m_lamp.XENONFlash_ChkStable();
}

void ProjectThread::HoleStatusInfo(QVector<QPair<adgain, adgain>> res, int i_340Ad, int i_800Ad)
{
    Q_UNUSED(i_340Ad)
    Q_UNUSED(i_800Ad)
    m_lamp.HoleStatusInfo(res);
}
