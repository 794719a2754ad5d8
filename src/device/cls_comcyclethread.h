#ifndef CLS_COMCYCLETHREAD_H
#define CLS_COMCYCLETHREAD_H

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QThread>

#include <condition_variable>
#include <mutex>

class Comdata;
class MotorCtl;

// Blocking 747-board commands for the panel scripts: send one prebuilt frame,
// wait for the board to echo it, resend on silence, and after a motor start
// wait until the disc really turns. The object lives in a thread of its own
// so that the echo arrives while a caller blocks.
class CLS_ComCycleThread : public QObject
{
    Q_OBJECT
public:
    static CLS_ComCycleThread *Instance();
    CLS_ComCycleThread(Comdata *link, MotorCtl *motor);
    ~CLS_ComCycleThread() override;

    bool syncSendCommand(QByteArray frame, int tries);
    QString failureText() const;
    Comdata *link() const { return m_link; }
    int timeouts() const;

public slots:
    void Slots_CheckPackFrame(const QByteArray &frame);

private:
    bool waitForEcho(const QByteArray &frame, int tries);
    bool waitForSpeed();

    Comdata *m_link;
    MotorCtl *m_motor;
    QThread m_thread;
    std::mutex m_callMutex;
    mutable std::mutex m_waitMutex; // guards everything below
    std::condition_variable m_echoed;
    QByteArray m_expected;
    bool m_echoSeen = false;
    int m_timeouts = 0;
    QString m_failureText;
};

#endif // CLS_COMCYCLETHREAD_H
