#ifndef CHIPCTL_H
#define CHIPCTL_H

#include "chipstep.h"
#include "shared.h"

#include <QString>
#include <QStringList>
#include <QThread>
#include <QVector>

#include <atomic>

// Runs a panel's mixing script ("{SETTEMP:37}{WISE:1}{SPEED:5500}{START:}...")
// against the 747 board in a thread of its own, each motor and heater command
// confirmed through the synchronous channel. After the thread has ended,
// success() and, on failure, failure() and GlobalVariable::gs_mixErrInfo hold
// the outcome.
class ChipCtl : public QThread
{
    Q_OBJECT
public:
    // The mix selector of the check in progress, read here on the caller's thread.
    explicit ChipCtl(const QString &script, QObject *parent = nullptr);
    ChipCtl(const QString &script, const ChipDevices &devices, QObject *parent = nullptr);
    // A run hands in the mix selector of the check it started with.
    ChipCtl(const QString &script, const ChipDevices &devices, int mixSelector,
            QObject *parent = nullptr);

    bool Start();
    bool Stop();
    bool success() const { return m_success; }
    // The failed command and why, e.g. "SPEED:reply time out" or
    // "SETTEMP:argument out of range"; empty while none failed.
    QString failure() const { return m_failure; }
    QVector<QString> commands() const { return m_cmds; }

    static QVector<QString> anaCMDs(const QString &script);
    static QString combCMDs(const QVector<QString> &cmds);
    // The first command of a script that a run would refuse for an argument
    // out of its range; empty when there is none.
    static QString refusedCommand(const QString &script);
    static int getCMDsTime_Except_HDL_C(const QString &script);
    static int getCMDsTime_HDL_C(const QString &script);

signals:
    void SpeedStart();
    void getstart();
    void getstart1();

protected:
    void run() override;

private:
    enum Outcome { Next, Stopped, Failed };
    Outcome execute(const QString &keyword, const QStringList &fields);
    Outcome delay(quint16 seconds);
    bool sync(const QByteArray &frame);
    bool lampSelector() const { return m_mixSelector == 1 || m_mixSelector == 2; }

    std::atomic<bool> m_stop {false};
    QVector<QString> m_cmds;
    std::atomic<bool> m_success {true};
    Shared<QString> m_failure;
    quint16 m_speed = 0;
    ScriptSchedule m_schedule; // the script's thread only
    ChipDevices m_dev;
    int m_mixSelector; // of the panel code, taken before the script runs
};

#endif // CHIPCTL_H
