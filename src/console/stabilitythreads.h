#ifndef STABILITYTHREADS_H
#define STABILITYTHREADS_H

#include <QByteArray>
#include <QThread>

#include <atomic>
#include <functional>

class CollectCtl;
class McuCtl;
class XenonFlashCtl;

// The photometer the console's flash series use, and where their reply
// records go (the console link's reply, callable from any thread).
struct ConsolePhotometer
{
    McuCtl *mcu = nullptr;
    XenonFlashCtl *flash = nullptr;
    CollectCtl *collect = nullptr;
    std::function<void(const QByteArray &record)> reply;

    // One pass: the flash table (5, a, b, n), a forced flash, the count wait
    // tagged code, then (code; AD1 and AD2 maxima of each slot). False when
    // the samples did not come (the wait has replied (code; 0)).
    bool flashPass(uchar a, uchar b, uchar n, uchar code) const;
};

// A series of flash passes that the console runs beside the GUI thread. The
// request is a copy of the whole payload, code byte included.
class ConsoleSeriesThread : public QThread
{
    Q_OBJECT
public:
    ConsoleSeriesThread(const QByteArray &request, const ConsolePhotometer &photometer,
                        QObject *parent = nullptr);
    void Start();
    void Stop() { m_stop = true; }

protected:
    bool stopped() const { return m_stop; }
    // Scans each five-byte group: passes per group, a pause after each.
    void scanGroups(int passes);
    // One wavelength pair: passes of n flashes, with or without a pause.
    void repeatPair(bool pause);

    const QByteArray m_request;
    const ConsolePhotometer m_photometer;

private:
    std::atomic<bool> m_stop {false};
};

// Code 73: every group 60 passes of 10 flashes.
class StabwholeThread : public ConsoleSeriesThread
{
    Q_OBJECT
public:
    using ConsoleSeriesThread::ConsoleSeriesThread;

protected:
    void run() override { scanGroups(60); }
};

// Code 74: every group 6 passes of 10 flashes.
class StabonlyThread : public ConsoleSeriesThread
{
    Q_OBJECT
public:
    using ConsoleSeriesThread::ConsoleSeriesThread;

protected:
    void run() override { scanGroups(6); }
};

// Code 76: m passes of n flashes, 500 ms apart.
class StabThread : public ConsoleSeriesThread
{
    Q_OBJECT
public:
    using ConsoleSeriesThread::ConsoleSeriesThread;

protected:
    void run() override { repeatPair(true); }
};

// Code 77: m passes of n flashes back to back.
class RepeatThread : public ConsoleSeriesThread
{
    Q_OBJECT
public:
    using ConsoleSeriesThread::ConsoleSeriesThread;

protected:
    void run() override { repeatPair(false); }
};

#endif // STABILITYTHREADS_H
