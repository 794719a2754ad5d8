#ifndef CONSOLEREMOTE_H
#define CONSOLEREMOTE_H

#include "TestCfg/rundevices.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class AnProjectThread;
class MotorSpeedRecord;
class ProjectInfo;

// The engineering console's file transfer and remote test run: reading and
// writing files of the installation directory, starting, watching and
// stopping a run on an uploaded panel project, and the lamp timing of such a
// run. Lives in the GUI thread; its replies go to the sink, which is called
// from the GUI thread and from the run thread alike.
class ConsoleRemote : public QObject
{
    Q_OBJECT
public:
    // One reply record: the reply code, then its data.
    using Sink = std::function<void(const QByteArray &record)>;

    // devices: the process-wide controllers where a field is null.
    explicit ConsoleRemote(Sink sink, const RunDevices &devices = RunDevices(),
                           QObject *parent = nullptr);
    ~ConsoleRemote() override;

    // Runs the request whose first byte is code; false when the code is not
    // one of this class's.
    bool handle(quint8 code, const QByteArray &request);
    // Ends the remote run and the speed record when the console closes;
    // waits for the run to end.
    void stop();

    AnProjectThread *run() const { return m_run.get(); }

    static constexpr int kMaxNameBytes = 255;
    // How long a new start waits for the old run to end (instrument ms).
    static constexpr int kOldRunWaitMs = 10000;
    static QString projectFolder() { return QStringLiteral("./VORIKA_Project/"); }

private:
    void loadFile(const QByteArray &request);
    void saveFile(const QByteArray &request);
    void startRun(const QByteArray &request);
    void stopRun();
    void runState();
    void runStep();
    void runParameters(const QByteArray &request);
    // Waits for the old run to end; true when none runs any more.
    bool oldRunEnded();
    void stopSpeedRecord();

    Sink m_sink;
    const RunDevices m_dev;
    std::unique_ptr<MotorSpeedRecord> m_speedRecord;
    std::unique_ptr<ProjectInfo> m_project; // the current run's
    std::unique_ptr<AnProjectThread> m_run;
    QString m_projectFile; // the file the current run was loaded from
};

#endif // CONSOLEREMOTE_H
