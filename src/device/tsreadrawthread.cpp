#include "tsreadrawthread.h"

#include "logger.h"
#include "platform/clock.h"
#include "platform/platformroot.h"
#include "settings/durablefile.h"

#include <QFile>
#include <QTimer>

#include <tslib.h>

#include <algorithm>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

struct Target
{
    int screenX, screenY;
    int xLow, xHigh, yLow, yHigh; // raw windows, bounds included
};

// Raw x follows the screen's vertical axis and raw y its horizontal one.
constexpr Target kTargets[TsReadRawThread::kTargets] = {
        {50, 50, 10, 90, 10, 90},    {750, 50, 10, 90, 710, 790},    {750, 550, 510, 590, 710, 790},
        {50, 550, 510, 590, 10, 90}, {400, 300, 250, 350, 350, 450},
};

std::atomic<qint64 (*)()> g_timeSource {nullptr};

qint64 nowMs()
{
    qint64 (*source)() = g_timeSource.load();
    return source ? source() : Clock::monotonicMs();
}

QString devicePath()
{
    const QString env = qEnvironmentVariable("TSLIB_TSDEVICE");
    return Platform::path(env.isEmpty() ? QStringLiteral("/dev/input/event0") : env);
}

} // namespace

TsReadRawThread *TsReadRawThread::Instance()
{
    // Lives as long as the process: its read may still be blocked at the exit.
    static TsReadRawThread *const instance = new TsReadRawThread;
    return instance;
}

TsReadRawThread::TsReadRawThread(QObject *parent)
    : QThread(parent)
    , m_noTouch(new QTimer(this))
{
    for (int i = 0; i < kTargets; ++i) {
        targetMap.insert(CalibrationPosition(i),
                         qMakePair(::kTargets[i].screenX, ::kTargets[i].screenY));
        m_cal.xfb[i] = ::kTargets[i].screenX;
        m_cal.yfb[i] = ::kTargets[i].screenY;
        m_buffers[i].resize(kSlots);
    }
    m_noTouch->setSingleShot(true);
    connect(m_noTouch, &QTimer::timeout, this, &TsReadRawThread::Slots_timerOut);
    if (::pipe2(m_wake, O_NONBLOCK | O_CLOEXEC) != 0)
        m_wake[0] = m_wake[1] = -1;
    openDevice();
}

TsReadRawThread::~TsReadRawThread()
{
    Stop();
    wait();
    closeDevice();
    for (int fd : m_wake) {
        if (fd >= 0)
            ::close(fd);
    }
}

void TsReadRawThread::setTimeSource(qint64 (*source)())
{
    g_timeSource = source;
}

bool TsReadRawThread::openDevice()
{
    closeDevice();
    // A host reads the root's configuration, never the host's own.
    if (!Platform::isDevice())
        qputenv("TSLIB_CONFFILE",
                QFile::encodeName(Platform::path(QStringLiteral("/etc/ts.conf"))));
    const QByteArray path = QFile::encodeName(devicePath());
    m_ts = ts_open(path.constData(), 0);
    if (!m_ts)
        return false;
    if (ts_config(m_ts) != 0) {
        closeDevice();
        return false;
    }
    return true;
}

void TsReadRawThread::closeDevice()
{
    if (m_ts)
        ts_close(m_ts);
    m_ts = nullptr;
}

bool TsReadRawThread::hasDevice() const
{
    return m_ts != nullptr;
}

bool TsReadRawThread::Start(bool startup)
{
    // A run asked to stop ends at once (its wake is pending): let it end, so
    // that it cannot end after this start believed it running.
    if (m_stop && isRunning())
        wait();
    m_startup = startup;
    m_stop = false;
    calibrationRequest = false;
    if (!isRunning()) {
        // A new run opens the panel afresh: it may have come or gone meanwhile.
        if (!openDevice()) {
            qCWarning(lcReaders) << "no touch device at" << devicePath()
                                 << ": the raw touch reader does not start";
            return false;
        }
        start();
    }
    Clock::startTimer(m_noTouch, kNoTouchMs);
    return true;
}

void TsReadRawThread::Stop()
{
    m_noTouch->stop();
    m_stop = true;
    if (m_wake[1] >= 0) {
        const char one = 1;
        [[maybe_unused]] const ssize_t n = ::write(m_wake[1], &one, 1);
    }
}

void TsReadRawThread::Slots_timerOut()
{
    m_noTouch->stop();
    emit Signals_touchScreenLongNoPressed();
}

// Waits for a sample or a stop; true when the panel has something to read.
bool TsReadRawThread::waitReadable()
{
    pollfd fds[2] = {{ts_fd(m_ts), POLLIN, 0}, {m_wake[0], POLLIN, 0}};
    const int n = ::poll(fds, m_wake[0] >= 0 ? 2 : 1, -1);
    if (n > 0 && (fds[1].revents & POLLIN)) {
        // Taken whether or not the stop still holds: a Start() may have
        // cancelled it, and a wake left behind would keep the poll spinning.
        char drop[16];
        while (::read(m_wake[0], drop, sizeof drop) > 0) { }
    }
    if (n <= 0 || m_stop)
        return false;
    if (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) {
        // A panel gone away: do not spin on it.
        Clock::sleepMs(10);
        return false;
    }
    return fds[0].revents & POLLIN;
}

void TsReadRawThread::clearbuf()
{
    ts_sample sample;
    for (;;) {
        pollfd fd = {ts_fd(m_ts), POLLIN, 0};
        if (::poll(&fd, 1, 0) <= 0 || !(fd.revents & POLLIN))
            return;
        if (ts_read_raw(m_ts, &sample, 1) < 0)
            return;
    }
}

void TsReadRawThread::run()
{
    clearbuf();
    RawSample previous;
    calibrationRequest = false;
    m_pressed = false;
    {
        std::lock_guard<std::mutex> lock(m_bufferLock);
        m_index = 0;
    }
    while (!m_stop) {
        if (!waitReadable())
            continue;
        ts_sample raw;
        if (ts_read_raw(m_ts, &raw, 1) != 1)
            continue;
        const RawSample current {raw.x, raw.y, raw.pressure};
        if (current.pressure != 0 && previous.pressure == 0) {
            // The hold is timed from the edge, before anyone hears of the
            // press: a screen answering at once must not move its start.
            m_pressMs = nowMs();
            emit Signals_touchScreenPressed();
            {
                // A press fills the buffer of the target shown when it began.
                std::lock_guard<std::mutex> lock(m_bufferLock);
                m_index = 0;
                m_pressPoint = currentPoint.load();
                if (m_pressPoint >= 0 && m_pressPoint < kTargets)
                    m_filled[m_pressPoint] = 0;
            }
            m_pressed = true;
            QMetaObject::invokeMethod(m_noTouch, "stop", Qt::QueuedConnection);
        } else if (current.pressure == 0 && previous.pressure != 0) {
            m_pressed = false;
            const qint64 held = nowMs() - m_pressMs;
            if (m_startup && held > kRequestPressMs)
                calibrationRequest = true;
            if (held <= kLongPressMs)
                emit Signals_touchScreenReleased();
            else
                emit Signals_touchScreenClicked();
            QMetaObject::invokeMethod(
                    this, [this] { Clock::startTimer(m_noTouch, kNoTouchMs); },
                    Qt::QueuedConnection);
        }
        previous = current;
        if (m_pressed) {
            store(current);
            if (m_stop)
                return;
        }
    }
}

void TsReadRawThread::store(const RawSample &sample)
{
    std::lock_guard<std::mutex> lock(m_bufferLock);
    const int point = m_pressPoint;
    if (point < 0 || point >= kTargets)
        return;
    m_buffers[point][m_index] = sample;
    m_filled[point] = qMax(m_filled[point], m_index + 1);
    if (m_index < kSlots - 1)
        ++m_index;
}

QVector<TsReadRawThread::RawSample> TsReadRawThread::samples(int index) const
{
    std::lock_guard<std::mutex> lock(m_bufferLock);
    if (index < 0 || index >= kTargets)
        return {};
    return m_buffers[index].mid(0, m_filled[index]);
}

bool TsReadRawThread::median(QVector<int> values, int *result)
{
    const int n = values.size();
    if (n == 0)
        return false;
    std::sort(values.begin(), values.end());
    // In 64 bits: two raw values near the int limits must not overflow.
    *result = n % 2 ? values[n / 2] : int((qint64(values[n / 2 - 1]) + values[n / 2]) / 2);
    return true;
}

bool TsReadRawThread::inWindow(int index, int x, int y)
{
    if (index < 0 || index >= kTargets)
        return false;
    const Target &t = ::kTargets[index];
    return x >= t.xLow && x <= t.xHigh && y >= t.yLow && y <= t.yHigh;
}

// Over the samples of the target's last press only: slots an earlier press
// left behind would pull the median toward where the finger no longer is.
bool TsReadRawThread::medianPoint(int index, int *x, int *y) const
{
    const QVector<RawSample> press = samples(index);
    QVector<int> xs, ys;
    for (const RawSample &s : press) {
        xs << s.x;
        ys << s.y;
    }
    return median(xs, x) && median(ys, y);
}

bool TsReadRawThread::getpost(CalibrationPosition index)
{
    int x = 0, y = 0;
    return medianPoint(index, &x, &y) && inWindow(index, x, y);
}

bool TsReadRawThread::fit(Calibration *cal)
{
    // Single precision, left to right, as the panel's calibration has always
    // been computed: the coefficients must come out the same to the unit.
    float n = kTargets, x = 0, y = 0, x2 = 0, y2 = 0, xy = 0;
    for (int j = 0; j < kTargets; ++j) {
        x += cal->x[j];
        y += cal->y[j];
        x2 += float(cal->x[j] * cal->x[j]);
        y2 += float(cal->y[j] * cal->y[j]);
        xy += float(cal->x[j] * cal->y[j]);
    }
    const float det = n * (x2 * y2 - xy * xy) + x * (xy * y - x * y2) + y * (x * xy - y * x2);
    if (double(det) < 0.1 && double(det) > -0.1)
        return false;
    const float a = (x2 * y2 - xy * xy) / det;
    const float b = (xy * y - x * y2) / det;
    const float c = (x * xy - y * x2) / det;
    const float e = (n * y2 - y * y) / det;
    const float f = (x * y - n * xy) / det;
    const float i = (n * x2 - x * x) / det;
    const int *screens[2] = {cal->xfb, cal->yfb};
    for (int axis = 0; axis < 2; ++axis) {
        float z = 0, zx = 0, zy = 0;
        for (int j = 0; j < kTargets; ++j) {
            z += float(screens[axis][j]);
            zx += float(screens[axis][j] * cal->x[j]);
            zy += float(screens[axis][j] * cal->y[j]);
        }
        cal->a[axis * 3 + 0] = int((a * z + b * zx + c * zy) * 65536);
        cal->a[axis * 3 + 1] = int((b * z + e * zx + f * zy) * 65536);
        cal->a[axis * 3 + 2] = int((c * z + f * zx + i * zy) * 65536);
    }
    cal->a[6] = 65536;
    return true;
}

QByteArray TsReadRawThread::pointercalText(const Calibration &cal)
{
    const int *a = cal.a;
    return QByteArray::number(a[1]) + ' ' + QByteArray::number(a[2]) + ' '
            + QByteArray::number(a[0]) + ' ' + QByteArray::number(a[4]) + ' '
            + QByteArray::number(a[5]) + ' ' + QByteArray::number(a[3]) + ' '
            + QByteArray::number(a[6]);
}

bool TsReadRawThread::performCalibration()
{
    Calibration cal = m_cal;
    for (int j = 0; j < kTargets; ++j) {
        if (!medianPoint(j, &cal.x[j], &cal.y[j])) {
            qCWarning(lcReaders) << "touch calibration: target" << j << "has no samples";
            return false;
        }
    }
    QStringList medians;
    for (int j = 0; j < kTargets; ++j)
        medians << QStringLiteral("(%1, %2)").arg(cal.x[j]).arg(cal.y[j]);
    qCInfo(lcReaders) << "touch calibration: raw medians" << medians.join(QLatin1Char(' '));
    if (!fit(&cal)) {
        qCWarning(lcReaders)
                << "touch calibration: the targets are degenerate; old calibration kept";
        return false;
    }
    // Written whole or not at all, through the durable write: a half file,
    // or an empty one on a full disk, would leave the panel unusable.
    const QString path = Platform::path(QStringLiteral("/etc/pointercal"));
    QString why;
    if (!DurableFile::replace(path, pointercalText(cal), DurableFile::Reader(), &why)) {
        qCWarning(lcReaders) << "touch calibration not written:" << why << "; old calibration kept";
        return false;
    }
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    m_cal = cal;
    return true;
}
