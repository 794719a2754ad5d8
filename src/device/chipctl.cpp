/*
 * Splits a panel script of brace-enclosed "KEY:arg:arg" commands into a list, checks every
 * argument against the range the board takes, and runs the commands in order on its own thread.
 * Plain motor and heater commands are sent as confirmed frames, while GEAR and UC are handed to
 * ChipMix and ChipStir steps that run in this thread on the same schedule. Stop only raises a
 * flag, which is read before each command and between the seconds of a delay. The first failure
 * writes its text to m_failure and the global error info and ends the run. Static helpers estimate
 * the script's time before and after its PAUSE from the DELAY, GEAR and UC arguments.
 */
#include "chipctl.h"

#include "chipmix.h"
#include "chipstir.h"
#include "cls_comcyclethread.h"
#include "data/globalvariable.h"
#include "motorctl.h"
#include "platform/clock.h"
#include "tempctl.h"

#include <QDebug>

#include <climits>

namespace {

const QString CMD_START = QStringLiteral("START");
const QString CMD_STOP = QStringLiteral("STOP");
const QString CMD_SPEED = QStringLiteral("SPEED");
const QString CMD_WISE = QStringLiteral("WISE");
const QString CMD_DELAY = QStringLiteral("DELAY");
const QString CMD_GEAR = QStringLiteral("GEAR");
const QString CMD_UC = QStringLiteral("UC");
const QString CMD_SETTEMP = QStringLiteral("SETTEMP");
const QString CMD_SPEEDUP = QStringLiteral("SPEEDUP");
const QString CMD_SPEEDDOWN = QStringLiteral("SPEEDDOWN");
const QString CMD_SLOWDOWN = QStringLiteral("SLOWDOWN");
const QString kPause = QStringLiteral("PAUSE");

constexpr int kSyncTries = 3;
constexpr int kLampCheckSpeed = 1200;
constexpr int kLampStartSpeed = 1201;
constexpr int kMaxHalfCycleMs = 3000;
constexpr int kDefaultHalfCycleMs = 500;
constexpr int kSlowdownWaits = 15;

// Empty parts are kept, so field 0 is always the keyword and argument positions never shift:
// "GEAR:3:1:500:3000:1000:1000" gives seven fields, and "START:" gives "START" and "".
QStringList fieldsOf(const QString &command)
{
    return command.split(QLatin1Char(':'), Qt::KeepEmptyParts);
}

// Argument i (1-based); a text that is no decimal integer counts as 0.
int arg(const QStringList &fields, int i)
{
    // An index past the last field also reads as 0, because value() returns an empty text.
    return fields.value(i).toInt(nullptr, 10);
}

// Arguments a keyword needs before it may run; a command without them is
// refused rather than read past its end.
int argumentsNeeded(const QString &keyword)
{
    // START, STOP, SLOWDOWN, PAUSE and any unknown keyword need nothing, so they always pass this
    // check.
    if (keyword == CMD_GEAR)
        return 6;
    if (keyword == CMD_UC)
        return 3;
    if (keyword == CMD_SPEED || keyword == CMD_WISE || keyword == CMD_DELAY
        || keyword == CMD_SETTEMP || keyword == CMD_SPEEDUP || keyword == CMD_SPEEDDOWN)
        return 1;
    return 0;
}

bool hasArguments(const QStringList &fields)
{
    // The keyword is not counted as an argument. "UC:5:3000" has two of the three it needs and is
    // refused, while "UC:5:3000:" has three, and its last one reads as 0.
    return fields.size() - 1 >= argumentsNeeded(fields.first());
}

// Both bounds are inclusive.
struct Range
{
    int low;
    int high;
};

// The run command carries the speed divided by 25 in one byte, so the board
// takes no speed above 6375 rpm; a heater target stays below the temperature
// monitor's overheat limit of 50 degrees; counts and times are as wide as
// the fields that carry them.
constexpr Range kRpm {0, 6375};
constexpr Range kCelsius {0, 49};
constexpr Range kByte {0, 255};
constexpr Range kWord {0, 65535};

// The ranges of a keyword's arguments, in order; empty for keywords without any.
QVector<Range> argumentRanges(const QString &keyword)
{
    if (keyword == CMD_SPEED || keyword == CMD_SPEEDUP || keyword == CMD_SPEEDDOWN)
        return {kRpm};
    if (keyword == CMD_SETTEMP)
        return {kCelsius};
    if (keyword == CMD_WISE)
        return {kByte};
    if (keyword == CMD_DELAY)
        return {kWord};
    // The order is GEAR:count:direction:low:high:upHold:downHold and UC:count:speed:halfCycle, the
    // same positions execute() passes on to ChipMix and ChipStir.
    if (keyword == CMD_GEAR)
        return {kByte, kByte, kRpm, kRpm, kWord, kWord};
    if (keyword == CMD_UC)
        return {kByte, kRpm, kWord};
    return {};
}

// The first command the runner would act on with an argument outside its
// range, or an empty text. A text that is no integer counts as 0, as it runs.
QString outOfRange(const QVector<QString> &cmds)
{
    // Only the arguments that have ranges are checked, and extra fields are ignored. "SETTEMP:55"
    // is returned because 55 > 49, while "SETTEMP:abc" reads as 0 and passes.
    for (const QString &cmd : cmds) {
        const QStringList f = fieldsOf(cmd);
        if (!hasArguments(f))
            continue; // skipped when run
        const QVector<Range> ranges = argumentRanges(f.first());
        for (int i = 0; i < ranges.size(); ++i) {
            const int v = arg(f, i + 1);
            if (v < ranges.at(i).low || v > ranges.at(i).high)
                return cmd;
        }
    }
    return QString();
}

// A half-cycle above 3000 ms falls back to 500 ms, so "UC:5:3000:4000" runs with 500. Zero stays
// 0.
quint16 halfCycleMs(const QStringList &fields)
{
    const quint16 t = quint16(arg(fields, 3));
    return t > kMaxHalfCycleMs ? quint16(kDefaultHalfCycleMs) : t;
}

// Saturates the 64-bit sum at INT_MAX instead of letting the int conversion wrap.
int clampMs(qint64 ms)
{
    return int(qMin<qint64>(ms, INT_MAX));
}

} // namespace

ChipCtl::ChipCtl(const QString &script, QObject *parent)
    : ChipCtl(script, ChipDevices::instances(), parent)
{ }

ChipCtl::ChipCtl(const QString &script, const ChipDevices &devices, QObject *parent)
    : ChipCtl(script, devices, GlobalVariable::spanellotindex.mixtype, parent)
{ }

// The script is parsed once, here, and only its command list is kept.
ChipCtl::ChipCtl(const QString &script, const ChipDevices &devices, int mixSelector,
                 QObject *parent)
    : QThread(parent)
    , m_cmds(anaCMDs(script))
    , m_dev(devices)
    , m_mixSelector(mixSelector)
{ }

// The stop flag is cleared first, so an object that was stopped before can be started again.
bool ChipCtl::Start()
{
    m_stop = false;
    start(QThread::InheritPriority);
    return true;
}

// Sends nothing to the board; the thread returns at its next check of the flag.
bool ChipCtl::Stop()
{
    m_stop = true;
    return true;
}

// Takes the text between each '{' and the next '}'. Text outside braces is dropped, and an
// unclosed '{' ends parsing. For example, "{A}x{B:1}{C" gives "A" and "B:1".
QVector<QString> ChipCtl::anaCMDs(const QString &script)
{
    // Positions are ints: a script may be longer than 65,535 characters.
    QVector<QString> cmds;
    int pos = 0;
    while (pos < script.size()) {
        const int open = script.indexOf(QLatin1Char('{'), pos);
        if (open < 0)
            break;
        const int close = script.indexOf(QLatin1Char('}'), open);
        if (close < 0)
            break;
        cmds.append(script.mid(open + 1, close - open - 1));
        pos = close;
    }
    return cmds;
}

QString ChipCtl::refusedCommand(const QString &script)
{
    return outOfRange(anaCMDs(script));
}

// For commands that contain no '}', anaCMDs() of the result gives the same list back.
QString ChipCtl::combCMDs(const QVector<QString> &cmds)
{
    QString script;
    for (const QString &cmd : cmds)
        script += QLatin1Char('{') + cmd + QLatin1Char('}');
    return script;
}

// Sums the commands before the first PAUSE. DELAY counts seconds × 1000, GEAR count × (upHold +
// downHold) and UC count × halfCycle × 2, with the same truncations execute() applies.
// "{DELAY:5}{GEAR:3:1:500:3000:1000:1000}{UC:4:3000:250}{PAUSE}{DELAY:9}" gives 5000 + 6000 + 2000
// = 13000. Echo waits are not counted.
int ChipCtl::getCMDsTime_Except_HDL_C(const QString &script)
{
    qint64 ms = 0;
    for (const QString &cmd : anaCMDs(script)) {
        const QStringList f = fieldsOf(cmd);
        const QString &key = f.first();
        if (key == kPause)
            break;
        if (!hasArguments(f))
            continue;
        if (key == CMD_DELAY)
            ms += qint64(quint16(arg(f, 1))) * 1000;
        else if (key == CMD_GEAR)
            ms += qint64(quint8(arg(f, 1))) * (quint16(arg(f, 5)) + quint16(arg(f, 6)));
        else if (key == CMD_UC)
            ms += qint64(quint8(arg(f, 1))) * halfCycleMs(f) * 2;
    }
    return clampMs(ms);
}

// Only commands equal to the whole text "PAUSE" are found here. After it, only DELAYs are counted,
// so the example above gives 9000, and a script without a PAUSE gives 0.
int ChipCtl::getCMDsTime_HDL_C(const QString &script)
{
    const QVector<QString> cmds = anaCMDs(script);
    const int pause = cmds.indexOf(kPause);
    if (pause < 0)
        return 0;
    qint64 ms = 0;
    for (int i = pause + 1; i < cmds.size(); ++i) {
        const QStringList f = fieldsOf(cmds.at(i));
        if (f.first() == CMD_DELAY && hasArguments(f))
            ms += qint64(quint16(arg(f, 1))) * 1000;
    }
    return clampMs(ms);
}

// PAUSE has no branch in execute(), so the run sends nothing for it and carries on past it.
void ChipCtl::run()
{
    // A script with a value the board must not get fails before anything is sent.
    const QString refused = outOfRange(m_cmds);
    if (!refused.isEmpty()) {
        qWarning() << "panel script refused, argument out of range:" << refused;
        const QString failure
                = QStringLiteral("%1:argument out of range").arg(fieldsOf(refused).first());
        m_failure = failure;
        GlobalVariable::gs_mixErrInfo = failure;
        m_success = false;
        return;
    }
    // The outer Run starts the schedule and notes the frames this thread writes for the whole
    // script. The GEAR and UC steps get the same schedule already following, so their own Run
    // changes nothing and their holds continue these deadlines.
    const ScriptSchedule::Run scheduled(m_schedule,
                                        m_dev.channel ? m_dev.channel->link() : nullptr);
    for (const QString &cmd : qAsConst(m_cmds)) {
        if (m_stop)
            return;
        const QStringList fields = fieldsOf(cmd);
        const Outcome outcome = execute(fields.first(), fields);
        if (outcome == Stopped)
            return;
        if (outcome == Failed) {
            // The reason is the channel's last failure text, for example "SPEED:reply time out",
            // and this also holds when a GEAR or UC step failed.
            const QString failure
                    = QStringLiteral("%1:%2").arg(fields.first(), m_dev.channel->failureText());
            m_failure = failure;
            GlobalVariable::gs_mixErrInfo = failure;
            m_success = false;
            return;
        }
    }
}

bool ChipCtl::sync(const QByteArray &frame)
{
    return m_dev.channel->syncSendCommand(frame, kSyncTries);
}

// Returns Failed when a confirmed frame gets no echo and Stopped only from a delay. Every other
// case gives Next, including commands that lack arguments and unknown keywords. SPEEDUP, SPEEDDOWN
// and SLOWDOWN go out through the unconfirmed helpers, so they never fail.
ChipCtl::Outcome ChipCtl::execute(const QString &keyword, const QStringList &f)
{
    if (!hasArguments(f)) {
        qDebug() << "panel script: command without its arguments refused:"
                 << f.join(QLatin1Char(':'));
        return Next;
    }
    MotorCtl *motor = m_dev.motor;
    if (keyword == CMD_START) {
        if (!sync(motor->syncBLDC_Run(true)))
            return Failed;
        emit SpeedStart();
    } else if (keyword == CMD_STOP) {
        if (!sync(motor->syncBLDC_Halt()))
            return Failed;
    } else if (keyword == CMD_SPEED) {
        m_speed = quint16(arg(f, 1));
        if (!sync(motor->syncBLDC_SetSpeed(m_speed)))
            return Failed;
        // getstart1 fires only for selector 1 or 2 and a speed of exactly 1200.
        if (lampSelector() && m_speed == kLampCheckSpeed)
            emit getstart1();
    } else if (keyword == CMD_WISE) {
        // Any value other than 1 sends direction 0, so WISE:2 sends 0.
        if (!sync(motor->syncBLDC_Rotate_Clockwise(quint8(arg(f, 1)) == 1 ? 1 : 0)))
            return Failed;
    } else if (keyword == CMD_DELAY) {
        return delay(quint16(arg(f, 1)));
    } else if (keyword == CMD_GEAR) {
        // Proc() runs the step in this thread, and the call returns only when all its cycles are
        // done or a frame fails.
        ChipMix step(quint8(arg(f, 2)) != 0, quint8(arg(f, 1)), quint16(arg(f, 3)),
                     quint16(arg(f, 4)), quint16(arg(f, 5)), quint16(arg(f, 6)), m_dev);
        step.setSchedule(&m_schedule);
        step.Proc();
        if (step.hasError())
            return Failed;
    } else if (keyword == CMD_UC) {
        ChipStir step(quint8(arg(f, 1)), quint16(arg(f, 2)), halfCycleMs(f), m_dev);
        step.setSchedule(&m_schedule);
        step.Proc();
        if (step.hasError())
            return Failed;
    } else if (keyword == CMD_SETTEMP) {
        if (!sync(m_dev.temp->syncSetTemp(quint16(arg(f, 1)))))
            return Failed;
    } else if (keyword == CMD_SPEEDUP) {
        const quint16 v = quint16(arg(f, 1));
        // The run frame goes out first, with repeat off, then the speed-up frame; neither is
        // waited for.
        startMotor(false, motor);
        speedup(v, motor);
        if (lampSelector() && v == kLampStartSpeed)
            emit getstart();
    } else if (keyword == CMD_SPEEDDOWN) {
        speeddown(quint16(arg(f, 1)), motor);
    } else if (keyword == CMD_SLOWDOWN) {
        slowdown(motor);
        // Polls up to 15 times about a second apart until the disc stops; the result is not used.
        waitMotorStop(kSlowdownWaits, motor);
    }
    return Next;
}

// A zero delay returns at once without looking at the flag. Otherwise the flag is read before the
// first second and after every second except the last. DELAY:3 holds three times and checks after
// the first and the second; a stop during the last second is caught by the loop in run().
ChipCtl::Outcome ChipCtl::delay(quint16 seconds)
{
    if (seconds == 0)
        return Next;
    if (m_stop)
        return Stopped;
    for (int i = 0; i < seconds; ++i) {
        m_schedule.hold(1000);
        if (i + 1 < seconds && m_stop)
            return Stopped;
    }
    return Next;
}
