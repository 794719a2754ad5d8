#include "chamberinout.h"

#include "device/mcuctl.h"
#include "platform/clock.h"

namespace {
constexpr int kPolls = 120;
constexpr int kPollMs = 100;
} // namespace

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

bool ChamberInOut::waitFor(uchar want, uchar fault)
{
    // The polls' time is also the board's time to answer: on a fast clock it
    // keeps its real-time floor.
    Clock::ElapsedTimer waited;
    waited.start();
    const qint64 limitMs = Clock::replyTimeout(qint64(kPolls) * kPollMs);
    for (int poll = 1; m_mcu->GetChamberState() != want; ++poll) {
        if (m_mcu->GetChamberState() == fault || (poll >= kPolls && waited.hasExpired(limitMs)))
            return false;
        Clock::sleepMs(kPollMs);
    }
    return true;
}

void ChamberInOut::run()
{
    while (!m_stop) {
        m_mcu->Chamber_Out();
        if (!waitFor(1, 3)) {
            m_stop = true;
            m_errorCode = QStringLiteral("0202");
            return;
        }
        m_mcu->Chamber_In();
        if (!waitFor(0, 2)) {
            m_stop = true;
            m_errorCode = QStringLiteral("0203");
            return;
        }
        emit ChamberInOutCount(QString::number(++m_count));
    }
}
