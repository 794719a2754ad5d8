/*
 * Serves the console's file transfer and remote test run: handle maps the codes 65, 66, 81 to 83,
 * 86 and 125 to their handlers and returns false for any other. A file name from a request passes
 * nameOf, then confined, then served before anything is read or stored, and a read file goes back
 * whole through the sink. startRun loads a project from the project folder, stops the previous run
 * and waits for it, then starts a run thread whose frames go straight to the sink, together with a
 * speed record. runState and runStep report on that run; stop and the destructor end it.
 */
#include "consoleremote.h"

#include "Client/pathconfine.h"
#include "TestCfg/anprojectthread.h"
#include "data/globalvariable.h"
#include "data/projectinfo.h"
#include "data/testres.h"
#include "data/vorikacode.h"
#include "device/motorspeedrecord.h"
#include "device/xenonflashctl.h"
#include "logger.h"
#include "platform/clock.h"
#include "platform/platformroot.h"
#include "settings/cfgsettingini.h"
#include "settings/devicesettingini.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
enum Code : quint8 {
    CodeLoadFile = 65,
    CodeSaveFile = 66,
    CodeStartRun = 81,
    CodeStopRun = 82,
    CodeRunState = 83,
    CodeRunStep = 86,
    CodeRunParameters = 125,
};
// Poll step of oldRunEnded: with kOldRunWaitMs at 10000 a stuck run is checked about 200 times
// before the wait gives up.
constexpr int kPollMs = 50;

// Precondition: at + 1 is inside bytes; runParameters checks for at least 9 bytes before reading
// the words at 2, 4 and 6.
quint16 word(const QByteArray &bytes, int at)
{
    return quint16(quint8(bytes.at(at)) << 8 | quint8(bytes.at(at + 1)));
}

// A name sent by the PC: UTF-8 up to the first zero byte, never longer than
// one length byte can say; empty when refused.
QString nameOf(const QByteArray &bytes)
{
    // Without a zero byte the whole array is the name; "abc" then a zero then "xyz" gives "abc",
    // and a name of 256 bytes is refused.
    const int end = bytes.indexOf('\0');
    const QByteArray raw = end < 0 ? bytes : bytes.left(end);
    if (raw.isEmpty() || raw.size() > ConsoleRemote::kMaxNameBytes) {
        qCDebug(lcConsole) << "file name of" << raw.size() << "bytes refused";
        return QString();
    }
    return QString::fromUtf8(raw);
}

// The path of a name inside the installation directory; empty when it would
// leave it, climbs with "..", or (reading) names nothing.
QString confined(const QString &name, bool forWriting)
{
    QString path;
    // The ".." test runs on the name's parts before insideInstallDir, so "a/../b" is refused even
    // though it would resolve inside the directory.
    if (name.split(QLatin1Char('/')).contains(QStringLiteral(".."))
        || !PathConfine::insideInstallDir(name, &path, forWriting)) {
        qCDebug(lcConsole) << "file refused, missing or outside the installation directory:"
                           << name;
        return QString();
    }
    return path;
}

// Programs, scripts, secrets and the open database are not the console's to
// move: refused as a file that cannot be opened is.
bool served(const QString &path, PathConfine::Access access, const QString &name,
            const QByteArray &content = QByteArray())
{
    // An empty reason from refusal means the access is allowed.
    const QString why = PathConfine::refusal(path, access, content);
    if (why.isEmpty())
        return true;
    qCWarning(lcConsole) << "file refused," << why << ":" << name;
    return false;
}

bool isPlainFileName(const QString &name)
{
    // startRun accepts only such a name, so a run's project always comes from the project folder
    // and never from a path the PC chooses.
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && name != QLatin1String(".")
            && name != QLatin1String("..");
}

} // namespace

// resolved() fills null device fields with the process-wide controllers; the speed record is built
// from the resolved motor and temperature controllers.
ConsoleRemote::ConsoleRemote(Sink sink, const RunDevices &devices, QObject *parent)
    : QObject(parent)
    , m_sink(std::move(sink))
    , m_dev(devices.resolved())
    , m_speedRecord(std::make_unique<MotorSpeedRecord>(m_dev.motor, m_dev.temp))
{ }

ConsoleRemote::~ConsoleRemote()
{
    // stop asks the run to end and waits up to kOldRunWaitMs before the thread object is
    // destroyed.
    stop();
    m_run.reset(); // waits for a run that would not end
}

bool ConsoleRemote::handle(quint8 code, const QByteArray &request)
{
    switch (code) {
    case CodeLoadFile:
        loadFile(request);
        return true;
    case CodeSaveFile:
        saveFile(request);
        return true;
    case CodeStartRun:
        startRun(request);
        return true;
    case CodeStopRun:
        stopRun();
        return true;
    case CodeRunState:
        runState();
        return true;
    case CodeRunStep:
        runStep();
        return true;
    case CodeRunParameters:
        runParameters(request);
        return true;
    default:
        return false;
    }
}

void ConsoleRemote::stop()
{
    stopRun();
    oldRunEnded();
}

// Reply: 65, the name's length, the name as received, the file's bytes.
void ConsoleRemote::loadFile(const QByteArray &request)
{
    // The name follows the code byte; nameOf stops at its first zero byte, so any bytes after it
    // are ignored.
    const QByteArray sent = request.mid(1);
    const QString name = nameOf(sent);
    if (name.isEmpty())
        return;
    const QString path = confined(name, false);
    if (path.isEmpty() || !served(path, PathConfine::Access::Read, name))
        return;
    QByteArray contents;
    QString why;
    if (!PathConfine::readBounded(path, &contents, &why)) {
        qCDebug(lcConsole) << "file not sent," << why << ":" << name;
        return;
    }
    const QByteArray nameBytes = name.toUtf8();
    QByteArray record;
    record.reserve(2 + nameBytes.size() + contents.size());
    // The length fits one byte because nameOf refuses names over 255 bytes; "a.txt" is sent as 65,
    // 5, the five name bytes, then the file.
    record.append(char(CodeLoadFile)).append(char(nameBytes.size())).append(nameBytes);
    record.append(contents);
    contents.clear(); // one copy at a time beside the reply
    m_sink(record);
}

// Request: 66, name length N, N name bytes, the content. No reply.
void ConsoleRemote::saveFile(const QByteArray &request)
{
    // The code byte, the length byte and all N name bytes must be present; the content may be
    // empty. Example: N = 4 in a 5-byte request needs 6 bytes and is refused.
    if (request.size() < 2 || request.size() < 2 + quint8(request.at(1))) {
        qCDebug(lcConsole) << "file upload shorter than its name, refused";
        return;
    }
    const int n = quint8(request.at(1));
    QString name = nameOf(request.mid(2, n));
    if (name.isEmpty())
        return;
    // A panel project goes among the editor's projects, replacing only itself.
    if (name.contains(QLatin1String(".pob"))) {
        QDir().mkpath(projectFolder());
        name = projectFolder() + name;
    }
    const QString path = confined(name, true);
    const QByteArray content = request.mid(2 + n);
    if (path.isEmpty() || !served(path, PathConfine::Access::Write, name, content))
        return;
    QString why;
    if (!PathConfine::store(path, content, m_dev.device, m_dev.optics, &why)) {
        // The reason says whether the file stayed as it was.
        qCWarning(lcConsole) << "file upload refused:" << name << ":" << why;
        return;
    }
}

bool ConsoleRemote::oldRunEnded()
{
    if (!m_run)
        return true;
    Clock::ElapsedTimer waited;
    waited.start();
    // Polls every kPollMs until the run stops or kOldRunWaitMs has passed; the calling thread
    // waits the whole time.
    while (m_run->isRunning() && waited.elapsed() < kOldRunWaitMs)
        Clock::sleepMs(kPollMs);
    return !m_run->isRunning();
}

void ConsoleRemote::startRun(const QByteArray &request)
{
    const QString name = nameOf(request.mid(1));
    if (!isPlainFileName(name)) {
        qCDebug(lcConsole) << "remote run refused: no plain project name";
        return;
    }
    // A name "x" becomes the project folder followed by "x.pob".
    QString path = projectFolder() + name + QStringLiteral(".pob");
    auto project = std::make_unique<ProjectInfo>();
    // The project is loaded before the old run is touched, so a missing project leaves a running
    // run alone.
    if (!project->loadFile(path)) {
        qCDebug(lcConsole) << "remote run: project not loaded" << path;
        return;
    }
    if (m_run) {
        m_run->Stop();
        if (!oldRunEnded()) {
            qCDebug(lcConsole) << "remote run refused: the previous run has not ended";
            return;
        }
    }
    // The old thread is destroyed before m_project is replaced, because the thread is built on a
    // raw pointer to that project.
    m_run.reset();
    m_project = std::move(project);
    m_projectFile = path;
    // A new run starts a new local record.
    QFile::resize(AnProjectThread::localFile(), 0);
    TestRes::setCorrectInfo({});
    m_run = std::make_unique<AnProjectThread>(m_project.get(), m_dev);
    // The sink is copied into the lambda; with a direct connection it is called in the run thread
    // each time a frame is emitted.
    const Sink sink = m_sink;
    connect(
            m_run.get(), &AnProjectThread::frame, this,
            [sink](const QByteArray &frame) { sink(frame); }, Qt::DirectConnection);
    m_run->Start();
    // A speed record already running is left as it is; otherwise a new one writes under ./TmpData/
    // in a directory named by the current time.
    if (!m_speedRecord->isRunning()) {
        m_speedRecord->Start(QStringLiteral("./TmpData/")
                             + Clock::currentDateTime().toString(QStringLiteral("#yyyyMMddHHmmss"))
                             + QLatin1Char('/'));
    }
}

void ConsoleRemote::stopSpeedRecord()
{
    if (m_speedRecord->isRunning()) {
        m_speedRecord->Stop();
        m_speedRecord->wait();
    }
}

void ConsoleRemote::stopRun()
{
    if (!m_run)
        return;
    m_run->Stop();
    stopSpeedRecord();
}

void ConsoleRemote::runState()
{
    // Reply byte: 0 with no run, 1 once finished, 2 while running; a run neither finished nor
    // running gets the code byte alone.
    QByteArray record(1, char(CodeRunState));
    if (!m_run) {
        record.append(char(0));
    } else if (m_run->isFinished()) {
        // On a finished run the speed record is stopped and the run's project file is removed, so
        // each later state query repeats both.
        stopSpeedRecord();
        record.append(char(1));
        // Only the project this run used goes; the editor's others stay.
        if (!m_projectFile.isEmpty())
            QFile::remove(m_projectFile);
    } else if (m_run->isRunning()) {
        record.append(char(2));
    }
    m_sink(record);
}

void ConsoleRemote::runStep()
{
    // Without a run no reply is sent.
    if (m_run)
        m_sink(QByteArray(1, char(CodeRunStep)).append(char(m_run->GetProjectStep())));
}

// Request: 125, mode, speed (2), cycle count (2), cycle length (2), flash
// interval, and optionally the temperature.
void ConsoleRemote::runParameters(const QByteArray &request)
{
    // Nine bytes: code, mode, speed word, cycle count word, cycle length word, flash interval; a
    // tenth byte carries the temperature.
    if (request.size() < 9) {
        qCDebug(lcConsole) << "run parameters of" << request.size() << "bytes refused";
        return;
    }
    const int mode = quint8(request.at(1));
    const int speed = word(request, 2);
    const int cycles = word(request, 4);
    const int cycleSeconds = word(request, 6);
    // A zero count or length is refused before any global value or flash setting changes.
    if (cycles == 0 || cycleSeconds == 0) {
        qCDebug(lcConsole) << "run parameters refused: cycles" << cycles << "of" << cycleSeconds
                           << "s";
        return;
    }
    const McuCfg cfg = m_dev.optics->getMcucfg();
    // The globals are set for every mode, mode 4 included.
    GlobalVariable::gs_xstate = mode;
    GlobalVariable::gs_speed = speed;
    GlobalVariable::gs_cylinder = cycles;
    GlobalVariable::gs_cycle = cycleSeconds;
    XenonFlashCtl *flash = m_dev.flash;
    // Mode 4 leaves the cycle count and cycle time as they were; otherwise the time is sent in
    // tenths, 30 s becoming 300.
    if (mode != 4) {
        flash->XENONFlash_Cylinder(cycles);
        flash->XENONFlash_Time(cycleSeconds * 10);
    }
    // Modes other than 0, 1 and 2 keep whatever delay was set before.
    if (mode == 0 || mode == 2)
        flash->XENONFlash_Delay(cfg.xdelay);
    else if (mode == 1)
        flash->XENONFlash_Delay(cfg.xdelay_600);
    // Only 150, 600 and 1200 rpm have a zero setting; any other speed keeps the previous one.
    if (speed == 150)
        flash->XENONFlash_Zero(cfg.zero_150);
    else if (speed == 600)
        flash->XENONFlash_Zero(cfg.zero_600);
    else if (speed == 1200)
        flash->XENONFlash_Zero(cfg.zero_1200);
    flash->XENONFlash_Interval(quint8(request.at(8)));
    // The temperature is taken only from a request of exactly 10 bytes.
    if (request.size() == 10)
        GlobalVariable::gs_temp = quint8(request.at(9));
}
