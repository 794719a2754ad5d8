#ifndef PCCONNECT_H
#define PCCONNECT_H

#include "resultlinkprotocol.h"

#include "platform/serialline.h"

#include <QThread>

#include <condition_variable>
#include <memory>
#include <mutex>

// The result link on the serial cable to a PC (/dev/ttymxc0): sends each
// finished check and QC run as framed HL7, answers the PC's commands and
// takes its worklist orders. Its thread reads the port every 2000 ms and runs
// one protocol pass; the screens send from their own thread.
class pcconnect : public QThread
{
    Q_OBJECT
public:
    static pcconnect *Instance();

    // Opens the port. The program uses Instance(); tests build their own.
    pcconnect();
    ~pcconnect() override;

    // Opens the port at the stored rate; false when it is open already or
    // cannot be opened.
    bool startCom();
    void stopCom();
    bool isOpen() const { return m_line.isOpen(); }

    void Start();
    void Stop();
    void Pause();

    // What the port holds now (up to 1 KiB).
    QByteArray readMyCom();
    // All the bytes, continued over short writes; false when they did not
    // all leave (port closed, error, or the line stayed full).
    bool writeMyCom(const QByteArray &bytes);
    // One check (with the worklist order it was made for, if any) or one QC
    // run; each is followed by the link's 300 ms pause. False when the
    // message did not leave whole.
    bool sendMyCom(AnalyzeResult *result, const PatientGet &order = PatientGet());
    bool sendQCMyCom(const QVector<QualityControlResult> &group);
    // Every stored result and QC run; false when a message did not leave.
    bool Sendwhole();

    ResultLinkProtocol &protocol();

    // The baud rate of a stored rate index (0 to 4); 115200 for any other.
    static int baudForRate(int index);

signals:
    void getpatient();

protected:
    void run() override;

private:
    class Protocol;
    friend class Protocol;

    SerialLine m_line;
    std::mutex m_portMutex; // whole writes, reads and the open state
    std::mutex m_flagMutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    bool m_pause = false;
    std::unique_ptr<Protocol> m_protocol;
};

#endif // PCCONNECT_H
