// What the monitors, the collector and the mixing script report to a run:
// marks on the run (fault bits, summaries, device-record lines, error kind),
// never its end.
#include "projectthread.h"

#include "globalvariable.h"

#include <QDebug>

namespace {
QString g6(double v)
{
    return QString::number(v, 'g', 6);
}
} // namespace

bool ProjectThread::motormonitor()
{
    qDebug() << "run: motor monitor not fitted yet";
    return true;
}

bool ProjectThread::tempmonitor37()
{
    qDebug() << "run: temperature monitor not fitted yet";
    return true;
}

void ProjectThread::motorerror(ushort speed)
{
    qDebug() << QStringLiteral("motor fault 0206 speed is %1").arg(speed);
    AddiQCSummary(QStringLiteral("0206"), int(speed));
}

void ProjectThread::temperror(double temp)
{
    struct Band
    {
        const char *code;
        quint32 bit;
        int state; // 0: temp_state unchanged
    };
    Band band {nullptr, 0, 0};
    if (temp < 34.0)
        band = {"02133", BitTempBelow34, 1};
    else if (temp < 36.0)
        band = {"02131", BitTempBelow36, 0};
    else if (temp > 40.0)
        band = {"02134", BitTempAbove40, 2};
    else if (temp > 38.0)
        band = {"02132", BitTempAbove38, 0};
    else
        return;
    m_errType = ErrTemperature;
    qDebug() << "temp fault" << band.code;
    addMask(band.bit);
    AddiQCSummary(QLatin1String(band.code), temp);
    if (band.state)
        GlobalVariable::temp_state = band.state;
}

void ProjectThread::temperror02135(double temp)
{
    m_errType = ErrTemperature;
    qDebug() << "temp fault 02135";
    addMask(BitTempStuck);
    AddiQCSummary(QStringLiteral("02135"), temp);
    GlobalVariable::temp_state = 3;
}

void ProjectThread::temperror02135B(double temp, double temp_last, int iIndex)
{
    const QString text = QStringLiteral("TempUnstable temp:%1 templast:%2, n = %3")
                                 .arg(g6(temp), g6(temp_last))
                                 .arg(iIndex);
    saveDevData({QStringLiteral("[ERR]") + text});
    AddiQCSummary1(QStringLiteral("02135b"), text);
}

void ProjectThread::unnormalend(QString name)
{
    saveDevData({QStringLiteral("[ERR]endpointthreshold Name:%1").arg(name)});
}

void ProjectThread::unnormalR2(QString name, double R2)
{
    saveDevData({QStringLiteral("[ERR]ratethresholdERR Name:%1, R2:%2").arg(name, g6(R2))});
}

// The lamp readings during mixing come with the lamp start checks.
void ProjectThread::GetStart()
{
    qDebug() << Q_FUNC_INFO << QThread::currentThreadId();
    qDebug() << "run: early lamp readings not fitted yet";
}

void ProjectThread::XENONStart()
{
    qDebug() << "run: early lamp readings not fitted yet";
}

void ProjectThread::StabChk()
{
    qDebug() << "run: lamp stability check not fitted yet";
}

void ProjectThread::XENONFlash_ChkStable()
{
    qDebug() << "run: lamp stability check not fitted yet";
}
