#ifndef CHAMBERINOUT_H
#define CHAMBERINOUT_H

#include <QString>
#include <QThread>

#include <atomic>

class McuCtl;

// The drawer endurance test: out and in without pause, counting complete
// cycles, until a stop (seen at the start of a cycle) or a failed move.
class ChamberInOut : public QThread
{
    Q_OBJECT
public:
    // mcu: the process-wide controller when null.
    explicit ChamberInOut(QObject *parent = nullptr, McuCtl *mcu = nullptr);
    ~ChamberInOut() override;

    void Start();
    // Asks for the end after the cycle under way; whether the test runs.
    bool Stop();
    int count() const { return m_count; }

    // "0202" (did not open) or "0203" (did not close); read after finished().
    QString m_errorCode;

signals:
    void ChamberInOutCount(QString count);

protected:
    void run() override;

private:
    McuCtl *m_mcu;
    std::atomic<bool> m_stop {false};
    std::atomic<int> m_count {0};
};

#endif // CHAMBERINOUT_H
