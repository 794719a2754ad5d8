#ifndef TSREADRAWTHREAD_H
#define TSREADRAWTHREAD_H

#include <QMap>
#include <QPair>
#include <QThread>
#include <QVector>

#include <atomic>
#include <mutex>

class QTimer;
struct tsdev;

// The program's own raw access to the touch panel, beside the GUI's calibrated
// touch input: press and release edges as signals, the samples of the last
// press on each calibration target, and the five-point calibration written to
// "/etc/pointercal" for the GUI's next start.
class TsReadRawThread : public QThread
{
    Q_OBJECT
public:
    // The target indices 0 to 4; only the values are used.
    enum CalibrationPosition : int {};

    static constexpr int kTargets = 5;
    static constexpr int kSlots = 128;
    static constexpr int kLongPressMs = 1500;
    static constexpr int kRequestPressMs = 10000;
    static constexpr int kNoTouchMs = 10000;

    struct RawSample
    {
        int x = 0;
        int y = 0;
        unsigned int pressure = 0;
    };

    // Inputs and result of the fit, in the order tslib's calibration keeps them.
    struct Calibration
    {
        int x[kTargets] = {};
        int xfb[kTargets] = {};
        int y[kTargets] = {};
        int yfb[kTargets] = {};
        int a[7] = {};
    };

    static TsReadRawThread *Instance();
    explicit TsReadRawThread(QObject *parent = nullptr);
    ~TsReadRawThread() override;

    // False (logged) when there is no touch device: nothing runs then.
    bool Start(bool startup);
    void Stop();
    bool hasDevice() const;

    bool getpost(CalibrationPosition index);
    // False when the targets are degenerate or the file could not be written;
    // the old file is then kept.
    bool performCalibration();

    std::atomic<bool> calibrationRequest {false};
    std::atomic<int> currentPoint {0};
    QMap<CalibrationPosition, QPair<int, int>> targetMap;

    // The samples the last press on a target left, oldest first.
    QVector<RawSample> samples(int index) const;
    Calibration calibration() const { return m_cal; }

    // Median of a press's values: the middle value, or the truncated mean of
    // the two middle ones. False for no values.
    static bool median(QVector<int> values, int *result);
    static bool inWindow(int index, int x, int y);
    // The least-squares affine fit in single precision; false when degenerate.
    static bool fit(Calibration *cal);
    static QByteArray pointercalText(const Calibration &cal);

    // Tests: the clock the press times are read from (nullptr: the scaled
    // monotonic clock).
    static void setTimeSource(qint64 (*source)());

signals:
    void Signals_touchScreenPressed();
    void Signals_touchScreenReleased();
    void Signals_touchScreenClicked();
    void Signals_touchScreenLongNoPressed();

private slots:
    void Slots_timerOut();

protected:
    void run() override;

private:
    bool openDevice();
    void closeDevice();
    void clearbuf();
    bool waitReadable();
    void store(const RawSample &sample);
    bool medianPoint(int index, int *x, int *y) const;

    std::atomic<bool> m_stop {false};
    std::atomic<bool> m_startup {false};
    bool m_pressed = false;
    qint64 m_pressMs = 0;
    QTimer *m_noTouch;
    tsdev *m_ts = nullptr;
    int m_wake[2] = {-1, -1}; // wakes the read when a stop is asked
    Calibration m_cal;

    mutable std::mutex m_bufferLock; // std::mutex: visible to ThreadSanitizer
    QVector<RawSample> m_buffers[kTargets];
    int m_filled[kTargets] = {};
    int m_index = 0;
    int m_pressPoint = 0; // the target the press in progress fills
};

#endif // TSREADRAWTHREAD_H
