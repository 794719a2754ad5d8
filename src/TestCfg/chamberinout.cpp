/*
 * Runs the drawer endurance loop on a QThread. Start() clears the stop flag and the count before
 * start(). run() moves the drawer out and then in on each cycle. Stop() or the destructor sets the
 * atomic flag that run() checks before each cycle.
 */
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
    // A stop ends the test at the start of a cycle: the moves are not cut short.
    while (!m_stop) {
        m_mcu->Chamber_Out();
        // Any wait result other than Reached ends the loop and records that direction's fault
        // code.
        if (m_mcu->waitChamberState(DrawerWatch::Out) != McuCtl::DrawerWait::Reached) {
            m_stop = true;
            m_errorCode = DrawerWatch::faultCode(DrawerWatch::Out);
            return;
        }
        m_mcu->Chamber_In();
        if (m_mcu->waitChamberState(DrawerWatch::In) != McuCtl::DrawerWait::Reached) {
            m_stop = true;
            m_errorCode = DrawerWatch::faultCode(DrawerWatch::In);
            return;
        }
        emit ChamberInOutCount(QString::number(++m_count));
    }
}
