/*
 * Drives the temperature board through the shared Comdata link. Each command is one writeCommand
 * frame, and answers are read back from the link's fields (temperatures, version bytes,
 * tempStatus) rather than awaited. Only queryAdjust and getTempstate wait, and both wait by
 * polling. Construction asks the version at once. Init runs the self-check, sets 36 °C and asks
 * the adjustment. SelfChk reads the five status slots that getTempstate refreshed and turns them
 * into one error code.
 */
#include "tempctl.h"

#include "CmdComm/boardcommands.h"
#include "CmdComm/comdata.h"
#include "data/globalvariable.h"
#include "platform/clock.h"

#include <memory>

TempCtl *TempCtl::Instance()
{
    static TempCtl *instance = new TempCtl(Comdata::Instance());
    return instance;
}

TempCtl::TempCtl(Comdata *link, QObject *parent)
    : QObject(parent)
    , m_link(link)
{
    Get747VersionCMD();
}

uchar TempCtl::GetCK(const QByteArray &bytes)
{
    return Comdata::GetCK(bytes);
}

void TempCtl::Halt()
{
    m_link->writeCommand(BoardCommand::kTempOff, 0, 0);
}

int TempCtl::SetTemp(ushort celsius)
{
    // Sent in hundredths of a degree: 36 °C goes out as 3600.
    m_link->writeCommand(BoardCommand::kSetTemp, quint16(celsius * 100));
    return 1;
}

QByteArray TempCtl::syncSetTemp(ushort celsius) const
{
    // Builds the same frame as SetTemp but returns it to the caller instead of writing it.
    return Comdata::makeFrame(BoardCommand::kSetTemp, quint16(celsius * 100));
}

TempValues TempCtl::GetTemp()
{
    m_temp1 = m_link->temperature1.load();
    m_temp2 = m_link->temperature2.load();
    m_temp3 = m_link->temperature3.load();
    return TempValues {m_temp1, m_temp2, m_temp3};
}

QString TempCtl::displayText(double celsius)
{
    constexpr double kNotReported = 255.0; // the links' value before the first report
    // An exact comparison, matching the 255.0 that TempValues and the link start with.
    if (celsius == kNotReported)
        return QStringLiteral("--");
    return QString::number(celsius, 'f', 2);
}

void TempCtl::Get747VersionCMD()
{
    m_link->writeCommand(BoardCommand::kAskVersion, 0, 0);
}

QString TempCtl::versionText(const QByteArray &versionBytes)
{
    QString text;
    // Each byte is printed as at least two decimal digits, so bytes {1, 2, 10} give "010210"; a
    // byte above 99 gives three digits.
    for (char c : versionBytes)
        text += QStringLiteral("%1").arg(uchar(c), 2, 10, QLatin1Char('0'));
    return text;
}

QString TempCtl::Get747Version() const
{
    return versionText(m_link->versionBytes);
}

void TempCtl::TempQueryAdjust()
{
    m_link->writeCommand(BoardCommand::kAskTempAdjust, 0, 0);
}

bool TempCtl::queryAdjust(qint16 *value, int waitMs)
{
    struct Reply
    {
        std::atomic<bool> arrived {false};
        std::atomic<int> value {0};
    };
    // Shared with the lambda, so Reply lives as long as either the function or the connection
    // holds it.
    auto reply = std::make_shared<Reply>();
    const auto c = QObject::connect(m_link, &Comdata::receiveFrame, [reply](const QByteArray &f) {
        if (f.size() >= 4 && uchar(f.at(1)) == BoardReport::kTempAdjust) {
            // Bytes 2 and 3 are read big-endian and signed: 0xFF 0xF6 gives -10.
            reply->value = qint16(uchar(f.at(2)) << 8 | uchar(f.at(3)));
            reply->arrived = true;
        }
    });
    TempQueryAdjust();
    Clock::ElapsedTimer waited;
    waited.start();
    // Checks for the answer every min(20, waitMs) ms.
    Clock::waitForReply(
            waited, waitMs, [&reply] { return reply->arrived.load(); }, qMin(20, waitMs));
    if (!reply->arrived)
        m_link->readPending();
    QObject::disconnect(c);
    *value = qint16(reply->value.load());
    return reply->arrived;
}

void TempCtl::TempManualAdjust(int value)
{
    m_link->writeCommand(BoardCommand::kSetTempAdjust, quint16(value & 0xFFFF));
}

void TempCtl::TempAutoAdjust()
{
    m_link->writeCommand(BoardCommand::kTempAutoAdjust, Comdata::kAutoAdjustGuard);
}

void TempCtl::Fan_start()
{
    // With startup type 1 the fan is left untouched.
    if (GlobalVariable::gs_starupType == 1)
        return;
    m_link->writeCommand(BoardCommand::kFan, 0, 1);
}

void TempCtl::Fan_stop()
{
    if (GlobalVariable::gs_starupType == 1)
        return;
    m_link->writeCommand(BoardCommand::kFan, 0, 0);
}

bool TempCtl::getTempstate()
{
    // Each poll judges its own answers: what the board said to an earlier one
    // tells nothing of a board that has since gone silent.
    for (int k = 1; k <= 5; ++k)
        m_link->tempStatus[k] = Comdata::kNoTempStatus;
    Clock::ElapsedTimer asked;
    asked.start();
    m_link->writeCommand(BoardCommand::kAskTempStatus, 5, 0);
    Clock::sleepMs(100);
    for (uchar k = 1; k <= 4; ++k)
        m_link->writeCommand(BoardCommand::kAskTempStatus, k, 0);
    Clock::sleepMs(1000);
    // A sped-up clock gives a late answer the reply wait's floor.
    return Clock::waitForReply(asked, 1100, [this] {
        for (int k = 1; k <= 5; ++k) {
            if (m_link->tempStatus[k].load() == Comdata::kNoTempStatus)
                return false;
        }
        return true;
    });
}

bool TempCtl::SelfChk()
{
    m_errorCode = 0; // the code of this check, not of an earlier one
    bool answered = false;
    for (int i = 0; i < 3 && !answered; ++i)
        answered = getTempstate();
    if (!answered) {
        m_errorCode = 2;
        return false;
    }
    // Later entries of this order win when several report a fault.
    static const int order[][2] = {{5, 3}, {1, 6}, {2, 7}, {3, 4}, {4, 5}};
    for (const auto &entry : order) {
        if (m_link->tempStatus[entry[0]].load() != 0)
            m_errorCode = entry[1];
    }
    return true;
}

int TempCtl::Init()
{
    // The result is not used here; callers read errorCode(), where 2 means no full answer came in
    // three polls. Init always returns 1.
    SelfChk();
    SetTemp(36);
    TempQueryAdjust();
    return 1;
}
