/*
 * Drives the serial line to the 747 board from a single QThread, opened at 19200 baud. Writers on
 * any thread share m_mutex, and frames leave at least 50 ms apart whichever write method sends
 * them. The run loop wakes on incoming bytes and, under m_readMutex, rebuilds five-byte frames:
 * start byte, code, two data bytes and an 8-bit sum. A partial frame is carried over to the next
 * read. Each valid frame is emitted whole and then decoded into shared fields, console records and
 * signals. Download status replies become a word that command_back hands out once.
 */
#include "comdata.h"

#include "boardcommands.h"
#include "platform/clock.h"

#include <QDebug>

namespace {

// The same pause is also the reader's wait for bytes, so a closed line is looked at again every 50
// ms.
constexpr int kPauseMs = 50; // between frames, and the reader's poll period
constexpr int kBaudRate = 19200;
constexpr int kReadMax = 1024;

// Lists the codes that may follow a start byte in an incoming frame. Any other code, such as
// kMotorSlowDown, makes unpackLocked skip that start byte.
bool isAcceptedReply(uchar code)
{
    switch (code) {
    // Echoes of the commands the board answers with the same frame.
    case BoardCommand::kMotorHalt:
    case BoardCommand::kMotorClockwise:
    case BoardCommand::kMotorAnticlockwise:
    case BoardCommand::kMotorSetSpeed:
    case BoardCommand::kMotorSpeedDown:
    case BoardCommand::kMotorSpeedUp:
    case BoardCommand::kMotorStart:
    case BoardCommand::kSetTemp:
    // Answered with a value.
    case BoardCommand::kMotorParameter:
    // Reports.
    case BoardReport::kRotation:
    case BoardReport::kSpeed:
    case BoardReport::kAngleOffset:
    case BoardReport::kPassedOn25:
    case BoardReport::kTempStatus:
    case BoardReport::kTemperature1:
    case BoardReport::kTemperature2:
    case BoardReport::kTemperature3:
    case BoardReport::kTempAdjust:
    case BoardReport::kOpticalSensor:
    case BoardReport::kDrawer:
    case BoardReport::kPassedOn81:
    case BoardReport::kVersion:
    case BoardReport::kMotorDuty:
    case BoardReport::kDownloadHandshake:
    case BoardReport::kDownloadStatus:
        return true;
    default:
        return false;
    }
}

// Keeps the last three values: [1, 2, 3] plus 4 becomes [2, 3, 4]. The list is changed on a copy
// and stored back in one assignment.
template<typename T>
void pushWindow(Shared<QList<T>> &window, T value)
{
    QList<T> list = window;
    if (list.size() >= 3)
        list.removeFirst();
    list.append(value);
    window = list;
}

QByteArray payload(uchar a, uchar b, uchar c)
{
    QByteArray p;
    p.append(char(a)).append(char(b)).append(char(c));
    return p;
}

QByteArray motorRecord(uchar running)
{
    // The console record is two bytes: kMotorRunning, then 1 when the disc starts or 0 when it
    // stops.
    return QByteArray(1, char(ConsoleReport::kMotorRunning)).append(char(running));
}

} // namespace

Comdata *Comdata::Instance()
{
    // The instance is built on the first call and is not deleted here, so its destructor does not
    // run for it.
    static Comdata *instance = new Comdata;
    return instance;
}

Comdata::Comdata(const QString &devicePath, QObject *parent)
    : QThread(parent)
    , m_line(devicePath)
{
    // These values mark temperature entries and optical sensors as not yet reported.
    for (auto &s : tempStatus)
        s = kNoTempStatus;
    for (auto &s : opticalState)
        s = 255;
    // The reader thread's name, as the system lists it (15 bytes at most).
    setObjectName(QStringLiteral("747 reader"));
    // If the line fails to open, the reader thread is not started, and startCom can be called
    // again later.
    startCom();
}

Comdata::~Comdata()
{
    // The reader is stopped before the line closes, so no read runs on a closed line.
    requestInterruption();
    wait();
    close();
}

bool Comdata::startCom()
{
    if (isOpen()) {
        qDebug() << "is aready opened!";
        return false;
    }
    {
        std::lock_guard<std::mutex> lock(m_readMutex);
        // Clearing the carry stops a partial frame from an earlier session being joined to new
        // bytes. discardInput then drops whatever the line buffered before.
        m_carry.clear();
    }
    if (!m_line.open(kBaudRate)) {
        qDebug() << "serial port  open erro!";
        return false;
    }
    m_line.discardInput();
    start(QThread::InheritPriority);
    return true;
}

bool Comdata::close()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_line.close();
    return true;
}

uchar Comdata::GetCK(const QByteArray &bytes)
{
    // The sum is taken modulo 256: bytes 0x80 and 0x90 give 0x110, which is stored as 0x10.
    uchar sum = 0;
    for (char c : bytes)
        sum = uchar(sum + uchar(c));
    return sum;
}

QByteArray Comdata::makeFrame(uchar cmd, uchar d0, uchar d1)
{
    // The frame is the start byte, cmd, d0 and d1, followed by the sum of those four bytes.
    QByteArray frame = payload(kFrameStart, cmd, d0);
    frame.append(char(d1));
    frame.append(char(GetCK(frame)));
    return frame;
}

QByteArray Comdata::makeFrame(uchar cmd, quint16 value)
{
    // The value is sent high byte first: 37.00 degrees as 3700 (0x0E74) goes out as 0x0E, 0x74.
    return makeFrame(cmd, uchar(value >> 8), uchar(value & 0xFF));
}

void Comdata::writeLocked(const QByteArray &bytes)
{
    // Frames leave at least 50 ms apart, whichever write path sent the last one.
    // A sleep rounded to the real clock may end early: look again until they have.
    if (m_lastWriteMs >= 0) {
        // Example: if the last frame left 20 ms ago, this sleeps 30 ms and measures again. Before
        // the first write, m_lastWriteMs is negative and there is no wait.
        for (qint64 gone = Clock::monotonicMs() - m_lastWriteMs; gone < kPauseMs;
             gone = Clock::monotonicMs() - m_lastWriteMs)
            Clock::sleepMs(kPauseMs - gone);
    }
    if (!m_line.isOpen())
        return;
    // What does not fit now is not reported, as the board never acknowledges a lost frame either.
    const qint64 at = Clock::monotonicMs();
    m_line.write(bytes.constData(), bytes.size(), 0);
    // The time is taken before the write, so the 50 ms spacing is counted from the start of each
    // frame.
    m_lastWriteMs = at;
    emit frameWritten(bytes, at);
}

void Comdata::writeMyCom(QByteArray &payloadBytes)
{
    QByteArray frame(1, char(kFrameStart));
    frame.append(payloadBytes);
    frame.append(char(GetCK(frame)));
    std::lock_guard<std::mutex> lock(m_mutex);
    writeLocked(frame);
    // The pause runs while the lock is still held, so the caller returns only after the gap and
    // other writers wait behind it.
    Clock::sleepMs(kPauseMs);
}

void Comdata::writeCommand(uchar cmd, uchar d0, uchar d1)
{
    QByteArray p = payload(cmd, d0, d1);
    writeMyCom(p);
}

void Comdata::writeRawData(QByteArray &bytes)
{
    // The bytes go out exactly as given, with no start byte, no sum and no trailing pause.
    std::lock_guard<std::mutex> lock(m_mutex);
    writeLocked(bytes);
}

void Comdata::writeMyCom_updateHardware(QByteArray &bytes)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    writeLocked(bytes);
    Clock::sleepMs(kPauseMs);
}

QString Comdata::command_back()
{
    std::lock_guard<std::mutex> lock(m_wordMutex);
    const QString word = m_downloadWord;
    // Resetting the word to a single space means each download word is read only once. A caller
    // that sees " " knows nothing new has arrived.
    m_downloadWord = QStringLiteral(" ");
    return word;
}

void Comdata::setDownloadWord(const QString &word)
{
    std::lock_guard<std::mutex> lock(m_wordMutex);
    m_downloadWord = word;
}

void Comdata::run()
{
    // Woken by the bytes themselves: an echo is seen when it arrives, not at
    // the next turn of a poll.
    while (!isInterruptionRequested()) {
        const bool readable = m_line.waitForReadable(kPauseMs);
        // When bytes are readable, the loop turns again at once. When the line is open but silent,
        // the wait already took up to 50 ms.
        if (readable ? readPending() > 0 : m_line.isOpen())
            continue;
        Clock::sleepMs(kPauseMs); // closed, or hung up: readable with nothing to read
    }
}

int Comdata::readPending()
{
    // The read and the unpacking share one lock with detachReceiver, so once that call returns no
    // new frame is handed to the detached receiver.
    std::lock_guard<std::mutex> lock(m_readMutex);
    QByteArray bytes = readMyCom();
    unpackLocked(bytes);
    return bytes.size();
}

void Comdata::detachReceiver(QObject *receiver)
{
    // Frames are handed on only under the read lock.
    std::lock_guard<std::mutex> lock(m_readMutex);
    disconnect(this, nullptr, receiver, nullptr);
}

QByteArray Comdata::readMyCom()
{
    char buf[kReadMax];
    const qint64 n = m_line.read(buf, sizeof buf);
    return n > 0 ? QByteArray(buf, int(n)) : QByteArray();
}

void Comdata::unpack(QByteArray &bytes)
{
    std::lock_guard<std::mutex> lock(m_readMutex);
    unpackLocked(bytes);
}

void Comdata::unpackLocked(QByteArray &bytes)
{
    // The carried bytes go in front, so a frame split across two reads is joined again.
    const QByteArray data = m_carry + bytes;
    m_carry.clear();
    int i = 0;
    while (i < data.size()) {
        if (uchar(data.at(i)) != kFrameStart) {
            ++i;
            continue;
        }
        // A start byte followed by a code we do not know, or a frame whose sum
        // is wrong, costs only that start byte: the bytes after it are looked
        // at again, so a noisy byte never swallows the valid frame behind it.
        if (i + 1 < data.size() && !isAcceptedReply(uchar(data.at(i + 1)))) {
            ++i;
            continue;
        }
        // An incomplete tail is kept for the next read: a read ending with the start byte and a
        // code carries those two bytes forward. A lone start byte at the very end is carried too.
        if (data.size() - i < kFrameSize) {
            m_carry = data.mid(i);
            return;
        }
        const QByteArray frame = data.mid(i, kFrameSize);
        // The sum covers the first four bytes and must equal the fifth.
        if (GetCK(frame.left(4)) != uchar(frame.at(4))) {
            ++i;
            continue;
        }
        // receiveFrame is emitted for every valid frame, echoes included, before the frame is
        // decoded.
        emit receiveFrame(frame);
        dispatch(frame);
        i += kFrameSize;
    }
}

void Comdata::dispatch(const QByteArray &frame)
{
    const uchar cmd = uchar(frame.at(1));
    const uchar d0 = uchar(frame.at(2));
    const uchar d1 = uchar(frame.at(3));
    const quint16 value = quint16(d0 << 8 | d1);
    switch (cmd) {
    case BoardReport::kRotation:
        emit Signal_Get_Rotate(d1);
        break;
    case BoardReport::kSpeed: {
        // Only a change between zero and non-zero speed raises a signal. 0 to 1200 rpm emits
        // running true and the record 56,1; 1200 to 0 emits false and 56,0.
        const quint16 old = speed.load();
        if (value != 0 && old == 0) {
            emit Signal_MotorRotate(true);
            emit Signal_Qmqtt(motorRecord(1));
        } else if (value == 0 && old != 0) {
            emit Signal_MotorRotate(false);
            emit Signal_Qmqtt(motorRecord(0));
        }
        speed = value;
        speedAtMs = Clock::monotonicMs();
        pushWindow(speedWindow, int(value));
        break;
    }
    case BoardReport::kAngleOffset:
        emit Signal_Get_Angle(d1);
        break;
    case BoardReport::kTempStatus:
        // Entries outside 1 to 5 are ignored, as are optical sensors outside 1 to 4 below.
        if (d0 >= 1 && d0 <= 5)
            tempStatus[d0] = d1;
        break;
    case BoardReport::kTemperature1:
        temperature1 = value / 100.0;
        emit Signal_Qmqtt(payload(ConsoleReport::kTemperature1, d0, d1));
        pushWindow(tempWindow, value / 100.0);
        break;
    case BoardReport::kTemperature2:
        temperature2 = value / 100.0;
        emit Signal_Qmqtt(payload(ConsoleReport::kTemperature2, d0, d1));
        break;
    case BoardReport::kTemperature3:
        temperature3 = value / 100.0;
        emit Signal_Qmqtt(payload(ConsoleReport::kTemperature3, d0, d1));
        break;
    case BoardReport::kTempAdjust:
        tempAdjust = qint16(value);
        break;
    case BoardReport::kOpticalSensor:
        if (d0 >= 1 && d0 <= 4)
            opticalState[d0] = d1;
        break;
    case BoardReport::kDrawer:
        emit Signal_Get_ChamberState();
        // The drawer state is swapped in, and Signal_ChamberChanged fires only when it differs
        // from the last report. Signal_Get_ChamberState fires on every report.
        if (chamberState.exchange(d1) != d1)
            emit Signal_ChamberChanged(d1);
        emit Signal_Qmqtt(payload(ConsoleReport::kDrawer, d0, d1));
        break;
    case BoardReport::kVersion:
        versionBytes = frame.mid(2, 2);
        break;
    case BoardReport::kMotorDuty:
        motorDuty = value;
        break;
    case BoardCommand::kMotorParameter: // the torque the query asked for
        emit Signal_Get_BLDC(int(value));
        break;
    case BoardReport::kDownloadHandshake:
        // Only the expected handshake value sets "hand"; any other handshake reply leaves the word
        // unchanged.
        if (value == kHandshakeAnswer)
            setDownloadWord(QStringLiteral("hand"));
        break;
    case BoardReport::kDownloadStatus:
        // Reports with a non-zero d0 are ignored.
        if (d0 != 0)
            break;
        if (d1 == 1 || d1 == 2) {
            setDownloadWord(QStringLiteral("next"));
            m_verifyFailed = false;
        } else if (d1 == 3) {
            setDownloadWord(QStringLiteral("again"));
            m_verifyFailed = false;
        } else if (d1 == 4) {
            // Status 4 alternates. The first 4 answers "again" and sets m_verifyFailed, and a
            // second 4 in a row answers "failed" and clears it. A status of 1, 2 or 3 in between
            // starts the count over.
            setDownloadWord(m_verifyFailed ? QStringLiteral("failed") : QStringLiteral("again"));
            m_verifyFailed = !m_verifyFailed;
        } else if (d1 == 5) {
            setDownloadWord(QStringLiteral("finshed"));
        }
        break;
    default: // echoes and replies that carry nothing beyond receiveFrame
        break;
    }
}
