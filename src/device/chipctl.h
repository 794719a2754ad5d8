#ifndef CHIPCTL_H
#define CHIPCTL_H

#include "chipstep.h"

#include <QString>
#include <QStringList>
#include <QThread>
#include <QVector>

#include <atomic>

// Runs a panel's mixing script ("{SETTEMP:37}{WISE:1}{SPEED:5500}{START:}...")
// against the 747 board in a thread of its own, each motor and heater command
// confirmed through the synchronous channel. After the thread has ended,
// success() and, on failure, GlobalVariable::gs_mixErrInfo hold the outcome.
class ChipCtl : public QThread
{
    Q_OBJECT
public:
    explicit ChipCtl(const QString &script, QObject *parent = nullptr);
    ChipCtl(const QString &script, const ChipDevices &devices, QObject *parent = nullptr);

    bool Start();
    bool Stop();
    bool success() const { return m_success; }
    QVector<QString> commands() const { return m_cmds; }

    static QVector<QString> anaCMDs(const QString &script);
    static QString combCMDs(const QVector<QString> &cmds);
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
    quint16 m_speed = 0;
    ChipDevices m_dev;
    int m_mixSelector; // taken from the panel code when the run is built
};

#endif // CHIPCTL_H
