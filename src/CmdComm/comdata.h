#ifndef COMDATA_H
#define COMDATA_H

#include "platform/serialline.h"
#include "shared.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QThread>

#include <atomic>
#include <mutex>

// The serial link to the 747 board. Owns the port alone; its reader thread
// cuts the byte stream into 5-byte frames and keeps the latest reported
// values. The values are written only by the reader and read by any thread,
// so each one is an atomic or a locked copy.
class Comdata : public QThread
{
    Q_OBJECT
public:
    // Fixed two-byte values shared with the board's firmware and boot loader.
    static constexpr quint16 kAutoAdjustGuard = 0xF333;
    static constexpr quint16 kBurnInGuard = 0x1BB1;
    static constexpr quint16 kDownloadGuard = 0xA55A;
    static constexpr quint16 kHandshakeValue = 0x55AA;
    static constexpr quint16 kHandshakeAnswer = 0xAA55;
    static constexpr uchar kFrameStart = 0xFC;
    static constexpr int kFrameSize = 5;
    static constexpr uchar kNoTempStatus = 2; // a status entry the board has not answered

    static Comdata *Instance();

    // Opens devicePath (mapped under the root) at once; tests make their own links.
    explicit Comdata(const QString &devicePath = QStringLiteral("/dev/ttymxc1"),
                     QObject *parent = nullptr);
    ~Comdata() override;

    bool startCom();
    bool close();
    bool isOpen() const { return m_line.isOpen(); }

    void writeMyCom(QByteArray &payload);
    // writeMyCom with the payload cmd d0 d1.
    void writeCommand(uchar cmd, uchar d0, uchar d1);
    void writeCommand(uchar cmd, quint16 value)
    {
        writeCommand(cmd, uchar(value >> 8), uchar(value & 0xFF));
    }
    void writeRawData(QByteArray &bytes);
    void writeMyCom_updateHardware(QByteArray &bytes);
    QString command_back();

    static uchar GetCK(const QByteArray &bytes);
    // FC cmd d0 d1 sum
    static QByteArray makeFrame(uchar cmd, uchar d0, uchar d1);
    static QByteArray makeFrame(uchar cmd, quint16 value);

    QByteArray readMyCom();
    // Hands on the whole frames in bytes (with what an earlier call left over).
    void unpack(QByteArray &bytes);
    // Reads and unpacks what the line holds now, in the caller's thread: a
    // waiter whose time is up looks here before it calls a reply missing, so
    // a late reader thread never turns an answer in time into a time-out.
    // Returns the count of bytes read.
    int readPending();
    // Removes receiver's connections to this link once no frame is being
    // handed on: a receiver connected directly can then be destroyed while
    // the reader thread runs.
    void detachReceiver(QObject *receiver);
    // Connects slot directly to receiveFrame between two frames, under the
    // lock detachReceiver takes: the reader thread then sees the receiver whole.
    template<typename Receiver>
    void attachReceiver(Receiver *receiver, void (Receiver::*slot)(const QByteArray &))
    {
        std::lock_guard<std::mutex> lock(m_readMutex);
        connect(this, &Comdata::receiveFrame, receiver, slot,
                Qt::ConnectionType(Qt::DirectConnection | Qt::UniqueConnection));
    }

    // Latest reported values.
    std::atomic<quint16> speed {0};
    std::atomic<qint64> speedAtMs {-1}; // instrument time of the last speed report
    Shared<QList<int>> speedWindow;
    std::atomic<uchar> tempStatus[6]; // entries 1 to 5
    std::atomic<double> temperature1 {255.0};
    std::atomic<double> temperature2 {255.0};
    std::atomic<double> temperature3 {255.0};
    Shared<QList<double>> tempWindow;
    std::atomic<qint16> tempAdjust {0};
    std::atomic<uchar> opticalState[5]; // sensors 1 to 4
    std::atomic<uchar> chamberState {255};
    Shared<QByteArray> versionBytes;
    std::atomic<quint16> motorDuty {0};

signals:
    // Emitted in the thread that read the frame (the reader's, or a waiter's).
    void receiveFrame(const QByteArray &frame);
    // Each write as it leaves, with the instrument time taken at the write.
    void frameWritten(const QByteArray &bytes, qint64 atMs);
    void Signal_MotorRotate(bool running);
    void Signal_Get_ChamberState();
    void Signal_ChamberChanged(uchar state);
    void Signal_Qmqtt(const QByteArray &payload);
    void Signal_Get_Rotate(uchar value);
    void Signal_Get_Angle(int value);
    void Signal_Get_BLDC(int value);

protected:
    void run() override;

private:
    void writeLocked(const QByteArray &bytes);
    void unpackLocked(QByteArray &bytes);
    void dispatch(const QByteArray &frame);
    void setDownloadWord(const QString &word);

    SerialLine m_line;
    std::mutex m_mutex; // port writes and the spacing between frames
    qint64 m_lastWriteMs = -1; // instrument time the last frame left (under m_mutex)

    std::mutex m_readMutex; // reads, unpacking and the two members below
    QByteArray m_carry; // partial frame for the next pass
    bool m_verifyFailed = false;
    std::mutex m_wordMutex;
    QString m_downloadWord = QStringLiteral(" ");
};

#endif // COMDATA_H
