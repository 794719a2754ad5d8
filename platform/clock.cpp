#include "clock.h"
#include "platformroot.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cmath>
#include <mutex>
#include <thread>

namespace {

std::atomic<double> g_scale {-1.0};
std::atomic<qint64> g_replyFloorRealMs {Clock::kReplyFloorRealMs};

// Instrument time stays continuous when a test changes the scale: it is the
// instrument time at the last change plus the real time since, scaled.
struct Timeline
{
    std::mutex mutex;
    qint64 realBaseNs = 0;
    double instrumentBaseMs = 0.0;
};

Timeline &timeline()
{
    static Timeline t;
    return t;
}

double readScaleFromEnv()
{
    bool ok = false;
    const double s = qEnvironmentVariable("VK7_TIME_SCALE").toDouble(&ok);
    return (ok && s > 0.0) ? s : 1.0;
}

const QElapsedTimer &monotonicOrigin()
{
    static const QElapsedTimer origin = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return origin;
}

// Wall clock: real wall time at the first use, then advanced by scaled monotonic
// time, plus the offset that setting the date leaves.
struct Wall
{
    std::mutex mutex;
    bool loaded = false;
    QString loadedRoot;
    qint64 baseEpochMs = 0;
    qint64 baseMonoMs = 0;
    qint64 offsetMs = 0;
};

Wall &wall()
{
    static Wall w;
    return w;
}

QString offsetFile()
{
    return Platform::path(QStringLiteral("/var/lib/vk7/clock_offset"));
}

// The simulated instrument's real-time clock: its wall time (without the
// offset) and the host's wall time when it was written, so that the clock of a
// root goes on from where it stopped, on the scale, as a battery clock would.
QString rtcFile()
{
    return Platform::path(QStringLiteral("/var/lib/vk7/clock_rtc"));
}

void loadRtcLocked(Wall &w)
{
    QFile f(rtcFile());
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QList<QByteArray> fields = f.readAll().simplified().split(' ');
    bool okWall = false;
    bool okHost = false;
    const qint64 wallMs = fields.value(0).toLongLong(&okWall);
    const qint64 hostMs = fields.value(1).toLongLong(&okHost);
    if (!okWall || !okHost || wallMs <= 0)
        return;
    const qint64 sinceMs = QDateTime::currentMSecsSinceEpoch() - hostMs;
    w.baseEpochMs = wallMs + (sinceMs > 0 ? Clock::unscaled(sinceMs) : 0);
    w.baseMonoMs = Clock::monotonicMs();
}

void loadOffsetLocked(Wall &w)
{
    const QString root = Platform::rootDir();
    if (w.loaded && w.loadedRoot == root)
        return;
    w.loaded = true;
    w.loadedRoot = root;
    w.offsetMs = 0;
    if (Platform::isDevice())
        return; // the device's own clock is set for real
    QFile f(offsetFile());
    if (f.open(QIODevice::ReadOnly))
        w.offsetMs = f.readAll().trimmed().toLongLong();
    loadRtcLocked(w);
}

} // namespace

namespace Clock {

double timeScale()
{
    double s = g_scale.load();
    if (s <= 0.0) {
        s = readScaleFromEnv();
        g_scale.store(s);
    }
    return s;
}

void setTimeScale(double scale)
{
    const double newScale = scale > 0.0 ? scale : 1.0;
    Timeline &t = timeline();
    std::lock_guard<std::mutex> lock(t.mutex);
    const qint64 now = monotonicOrigin().nsecsElapsed();
    t.instrumentBaseMs += double(now - t.realBaseNs) / 1e6 / timeScale();
    t.realBaseNs = now;
    g_scale.store(newScale);
}

qint64 scaled64(qint64 instrumentMs)
{
    if (instrumentMs <= 0)
        return 0;
    const qint64 real = qint64(std::llround(double(instrumentMs) * timeScale()));
    return real > 0 ? real : 1;
}

int scaled(int instrumentMs)
{
    return int(scaled64(instrumentMs));
}

qint64 unscaled(qint64 realMs)
{
    return qint64(std::llround(double(realMs) / timeScale()));
}

qint64 replyTimeout(qint64 instrumentMs)
{
    const double scale = timeScale();
    if (instrumentMs <= 0 || scale >= 1.0)
        return instrumentMs;
    const qint64 floorReal = qMin(instrumentMs, g_replyFloorRealMs.load());
    return qMax(instrumentMs, qint64(std::ceil(double(floorReal) / scale)));
}

int replyTimeoutReal(int instrumentMs)
{
    if (instrumentMs <= 0 || timeScale() >= 1.0)
        return scaled(instrumentMs);
    return qMax(scaled(instrumentMs), int(qMin<qint64>(instrumentMs, g_replyFloorRealMs.load())));
}

qint64 replyFloorRealMs()
{
    return g_replyFloorRealMs.load();
}

void setReplyFloorRealMs(qint64 realMs)
{
    g_replyFloorRealMs.store(qMax<qint64>(realMs, 0));
}

void sleepMs(qint64 instrumentMs)
{
    sleepUs(instrumentMs * 1000);
}

void sleepUs(qint64 instrumentUs)
{
    if (instrumentUs <= 0)
        return;
    // Rounded up, so that the instrument clock has always moved on by the whole pause.
    const double real = std::ceil(double(instrumentUs) * timeScale());
    std::this_thread::sleep_for(std::chrono::microseconds(qMax<qint64>(1, qint64(real))));
}

// Instrument time in fractional milliseconds. From nanoseconds: at a small
// scale one real millisecond is many instrument ones.
static double monotonicExactMs()
{
    Timeline &t = timeline();
    std::lock_guard<std::mutex> lock(t.mutex);
    const qint64 now = monotonicOrigin().nsecsElapsed();
    return t.instrumentBaseMs + double(now - t.realBaseNs) / 1e6 / timeScale();
}

qint64 monotonicMs()
{
    return qint64(monotonicExactMs());
}

void sleepUntil(qint64 deadlineMs)
{
    // Against the exact time: a difference in whole milliseconds would sleep up
    // to one past the deadline, and a schedule of holds would add that up.
    sleepUs(qint64(std::ceil((double(deadlineMs) - monotonicExactMs()) * 1000.0)));
}

void StopFlag::set()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_set = true;
    m_woken.notify_all();
}

void StopFlag::clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_set = false;
}

bool StopFlag::isSet() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_set;
}

bool StopFlag::sleepMs(qint64 instrumentMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (instrumentMs > 0 && !m_set) {
        const double real = std::ceil(double(instrumentMs) * 1000.0 * timeScale());
        m_woken.wait_for(lock, std::chrono::microseconds(qMax<qint64>(1, qint64(real))),
                         [this] { return m_set; });
    }
    return m_set;
}

bool waitForReply(const ElapsedTimer &asked, qint64 instrumentMs,
                  const std::function<bool()> &answered, qint64 pollMs, StopFlag *stop)
{
    const qint64 limitMs = replyTimeout(instrumentMs);
    while (!answered()) {
        if (asked.hasExpired(limitMs))
            return false;
        if (stop) {
            if (stop->sleepMs(pollMs))
                return false;
        } else {
            sleepMs(pollMs);
        }
    }
    return true;
}

void startTimer(QTimer *timer, int instrumentMs)
{
    timer->start(scaled(instrumentMs));
}

void setInterval(QTimer *timer, int instrumentMs)
{
    timer->setInterval(scaled(instrumentMs));
}

QDateTime currentDateTime()
{
    Wall &w = wall();
    std::lock_guard<std::mutex> lock(w.mutex);
    loadOffsetLocked(w);
    if (w.baseEpochMs == 0) {
        w.baseEpochMs = QDateTime::currentMSecsSinceEpoch();
        w.baseMonoMs = monotonicMs();
    }
    const qint64 now = w.baseEpochMs + (monotonicMs() - w.baseMonoMs) + w.offsetMs;
    return QDateTime::fromMSecsSinceEpoch(now);
}

void setCurrentDateTime(const QDateTime &dt)
{
    const qint64 target = dt.toMSecsSinceEpoch();
    const qint64 current = currentDateTime().toMSecsSinceEpoch();
    Wall &w = wall();
    std::lock_guard<std::mutex> lock(w.mutex);
    w.offsetMs += target - current;
    if (Platform::isDevice())
        return;
    QDir().mkpath(QFileInfo(offsetFile()).absolutePath());
    QSaveFile f(offsetFile());
    if (f.open(QIODevice::WriteOnly)) {
        f.write(QByteArray::number(w.offsetMs));
        f.commit();
    }
}

void saveRealTimeClock()
{
    if (Platform::isDevice())
        return;
    const qint64 now = currentDateTime().toMSecsSinceEpoch();
    Wall &w = wall();
    std::lock_guard<std::mutex> lock(w.mutex);
    QDir().mkpath(QFileInfo(rtcFile()).absolutePath());
    QSaveFile f(rtcFile());
    if (f.open(QIODevice::WriteOnly)) {
        f.write(QByteArray::number(now - w.offsetMs) + ' '
                + QByteArray::number(QDateTime::currentMSecsSinceEpoch()) + '\n');
        f.commit();
    }
}

qint64 wallOffsetMs()
{
    Wall &w = wall();
    std::lock_guard<std::mutex> lock(w.mutex);
    loadOffsetLocked(w);
    return w.offsetMs;
}

} // namespace Clock
