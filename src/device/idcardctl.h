#ifndef IDCARDCTL_H
#define IDCARDCTL_H

#include "readerloop.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QThread>
#include <QVector>

#include <atomic>

class ReaderSerialPort;

// The identity-card reader module on a PL2303 adapter (ttyUSB). StartComm
// checks that the module answers; Start runs initialise, find card, select
// card and read card in its own thread (50 ms polls) and hands the card's
// 256-byte text block on with GetPatient.
class IDCardCtl : public QThread
{
    Q_OBJECT
public:
    // The fields of a card record (UCS-2 little-endian text block).
    struct CardRecord
    {
        QString name;
        int sex = 0; // 1 male, 2 female, 0 other
        QDate birthDate; // invalid when the card's date is not one
        QString birthText;
        QString idNumber;
    };

    static IDCardCtl *Instance();

    QString getcomm();
    bool StartComm();
    void Start();
    void Stop();
    void StopThread();
    bool CloseComm();
    void Send_Init();
    void Find_card();
    void Choose_card();
    void Read_card();
    void WriteMyCom(QByteArray body);
    static unsigned char GetPCC(QVector<unsigned char> bytes);
    QByteArray readMyCom();
    void unpack(QByteArray &bytes);

    bool isOpen() const;

    static CardRecord parseRecord(const QByteArray &record);
    // Whole years from the birth date to today; -1 (no age, logged) for an
    // invalid date, one after today or an age above kMaxAgeYears.
    static int ageYears(const QDate &birthDate, const QDate &today);
    static const int kMaxAgeYears = 150;

    static const int kRecordSize = 256;
    // A sent command whose answer has not come in this long is taken as lost.
    static const int kReplyTimeoutMs = 3000;

signals:
    void GetPatient(QByteArray record);
    void init_fail();
    void read_fail();

protected:
    void run() override;

private:
    IDCardCtl() = default;
    ~IDCardCtl() override;
    void send(int command, const QByteArray &body);
    void actOnFrame(const QVector<unsigned char> &frame);

    std::atomic<ReaderSerialPort *> m_port {nullptr};
    ReaderLoop m_loop {this};
    std::atomic<bool> m_busy {false};
    // The parser's bytes belong to the reader thread.
    QVector<unsigned char> m_work;
    QVector<unsigned char> m_carry; // start of a frame still incomplete
    QByteArray m_record;
    std::atomic<int> m_lastCommand {0};
    // Instrument time of the last command while its answer is awaited; -1 when none is.
    std::atomic<qint64> m_awaitingSince {-1};
};

#endif // IDCARDCTL_H
