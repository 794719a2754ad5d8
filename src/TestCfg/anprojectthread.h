#ifndef ANPROJECTTHREAD_H
#define ANPROJECTTHREAD_H

#include "agingrun.h"

#include <QByteArray>
#include <QString>

// The test run the remote engineering console starts: it mixes and measures
// the panel as a check does, but hands the raw AD values of every measuring
// cycle out as a frame (first byte 84, or 85 in the HDL-C phase, then AD1 and
// AD2 of each table entry, high byte first) and appends them to
// "./localtmpdata.dat" instead of computing results. Speed, cycle count and
// cycle length come from the console's parameters in GlobalVariable.
class AnProjectThread : public AgingRun
{
    Q_OBJECT
public:
    enum ErrType { ErrTemperature = 2, ErrGeneral = 3 };

    explicit AnProjectThread(ProjectInfo *project, const RunDevices &devices = RunDevices());
    ~AnProjectThread() override;

    // Stop(), Start() and the step are the shared run's.
    int GetProjectStep() const { return step(); }
    int GetProjectErrType() const { return m_run.errType; }
    quint32 GetiQCErrType() const { return m_run.qc.errType(); }
    QString StepString() const;
    bool isMixing() const { return step() == StepMixing; }
    bool isTesting() const { return step() == StepTesting; }
    bool isHDL_CMixing() const { return step() == StepHdlcMixing; }
    bool isHDL_CTesting() const { return step() == StepHdlcTesting; }
    int GetIntendTime() const;

    // Appends a frame to the local file; false when it cannot be written or
    // the file has reached its limit.
    bool savetoTmpData(const QByteArray &frame);

    static QString localFile() { return QStringLiteral("./localtmpdata.dat"); }
    // The local file stops growing here; frames still go out.
    static constexpr qint64 kLocalFileLimit = 16 * 1024 * 1024;

signals:
    // One cycle's frame, emitted from the run thread.
    void frame(const QByteArray &frame);

protected:
    void run() override;
    void motorerror(ushort speed) override;
    void temperror(double temperature) override;

private:
    bool mix();
    bool anaInit();
    bool test();
    bool HDL_C_mix();
    bool HDL_C_anaInit();
    bool HDL_C_test();
    void fail();
    // Reads count samples from address first + 1 on into a frame with code.
    QByteArray readFrame(char code, int first, int count);
    void publish(const QByteArray &frame);
    void beep(int ms);

    TestInfo m_hdlcItem;
    bool m_localFull = false;
};

#endif // ANPROJECTTHREAD_H
