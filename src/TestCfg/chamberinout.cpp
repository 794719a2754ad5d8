#include "chamberinout.h"

#include "device/mcuctl.h"

ChamberInOut::ChamberInOut(QObject *parent, McuCtl *mcu)
    : QThread(parent)
    , m_mcu(mcu ? mcu : McuCtl::Instance())
{ }

ChamberInOut::~ChamberInOut()
{
    m_stop = true;
    wait();
}

void ChamberInOut::Start()
{
    m_stop = false;
    m_count = 0;
    start();
}

bool ChamberInOut::Stop()
{
    const bool running = isRunning();
    if (running)
        m_stop = true;
    return running;
}

void ChamberInOut::run()
{
    while (!m_stop) {
        m_mcu->Chamber_Out();
        if (m_mcu->waitChamberState(1, 3) != McuCtl::DrawerWait::Reached) {
            m_stop = true;
            m_errorCode = QStringLiteral("0202");
            return;
        }
        m_mcu->Chamber_In();
        if (m_mcu->waitChamberState(0, 2) != McuCtl::DrawerWait::Reached) {
            m_stop = true;
            m_errorCode = QStringLiteral("0203");
            return;
        }
        emit ChamberInOutCount(QString::number(++m_count));
    }
}
