/*
 * Runs the whole simulated instrument. start() lays out the root directories, starts each model
 * with its scenario section, opens the control socket and arms the fault timers. Only then does it
 * write the ready file holding the process id. stop() reverses this, removing the ready file first
 * and stopping models in reverse start order. Control clients send one command per line and get
 * one answer line back. Commands and fault events reach the models through command() and
 * deliver(), which accept only models that have started.
 */
#include "siminstrument.h"

#include "platform/clock.h"
#include "platform/platformroot.h"
#include "simmodel.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSaveFile>
#include <QTimer>

#include <limits>

namespace {
// Created under the platform root on every start; any failure stops start().
const char *const kDirectories[] = {"/usr/local/VantorialK7",
                                    "/dev",
                                    "/sys/bus/usb/devices",
                                    "/proc/tty/driver",
                                    "/media",
                                    "/etc",
                                    "/sdcard",
                                    "/run",
                                    "/tmp",
                                    "/var/log",
                                    "/var/lib"};
// A fresh instrument has no USB serial adapter and nothing mounted.
const char *const kEmptyFiles[] = {"/proc/tty/driver/usbserial", "/proc/mounts"};
// The number of bytes a control client may send without a newline before it is cut off.
const int kMaxControlLine = 64 * 1024;
} // namespace

SimInstrument::SimInstrument(const QList<SimModel *> &models, QObject *parent)
    : QObject(parent)
    , m_models(models)
{
    // Parenting ties each model's lifetime to the instrument.
    for (SimModel *m : m_models)
        m->setParent(this);
}

SimInstrument::~SimInstrument()
{
    stop();
}

QString SimInstrument::readyFile()
{
    return Platform::path(QStringLiteral("/run/k7sim.ready"));
}

QString SimInstrument::controlPath()
{
    return Platform::path(QStringLiteral("/run/k7sim.ctl"));
}

bool SimInstrument::loadScenario(const QString &file, QJsonObject *scenario, QString *error)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: %2").arg(file, f.errorString());
        return false;
    }
    QJsonParseError parse;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &parse);
    // A valid JSON array fails here too, since only an object can hold sections.
    if (!doc.isObject()) {
        *error = QStringLiteral("%1: not a JSON object (%2)").arg(file, parse.errorString());
        return false;
    }
    *scenario = doc.object();
    return true;
}

bool SimInstrument::start(const QJsonObject &scenario, QString *error)
{
    // A second start() keeps the first scenario and ignores this one.
    if (m_running)
        return true;
    if (Platform::rootDir().isEmpty()) {
        *error = QStringLiteral("no root directory");
        return false;
    }
    // A ready file left from an earlier run must not announce this run before it is ready.
    QFile::remove(readyFile());
    if (!layOutRoot(error))
        return false;
    for (auto it = scenario.begin(); it != scenario.end(); ++it) {
        // Unknown sections only warn; the instrument handles "faults" itself.
        if (it.key() != QLatin1String("faults") && !model(it.key()))
            qWarning() << "k7sim: scenario section" << it.key() << "has no model";
    }
    m_running = true; // from here on stop() undoes what was done
    // The instrument's battery clock: kept under the root while k7sim runs.
    Clock::saveRealTimeClock();
    m_rtcTimer = new QTimer(this);
    connect(m_rtcTimer, &QTimer::timeout, this, [] { Clock::saveRealTimeClock(); });
    // A real-time 1000 ms timer, so the clock file is refreshed every second.
    m_rtcTimer->start(1000);
    for (SimModel *m : qAsConst(m_models)) {
        QString why;
        // A model with no section in the scenario gets an empty object.
        if (!m->start(scenario.value(m->section()).toObject(), &why)) {
            *error = QStringLiteral("%1: %2").arg(m->section(), why);
            // The failed model is not in m_started, so stop() stops only the models started before
            // it.
            stop();
            return false;
        }
        m_started << m;
    }
    if (!openControl(error) || !scheduleFaults(scenario.value(QStringLiteral("faults")), error)) {
        stop();
        return false;
    }
    // QSaveFile writes to a temporary file and renames it on commit, so a reader sees either no
    // ready file or the whole pid line.
    QSaveFile ready(readyFile());
    if (!ready.open(QIODevice::WriteOnly)
        || ready.write(QByteArray::number(QCoreApplication::applicationPid()) + '\n') < 0
        || !ready.commit()) {
        *error = QStringLiteral("%1: %2").arg(readyFile(), ready.errorString());
        stop();
        return false;
    }
    return true;
}

void SimInstrument::stop()
{
    if (!m_running)
        return;
    m_running = false;
    QFile::remove(readyFile()); // first: nobody may take a stopping instrument for a ready one
    delete m_rtcTimer;
    m_rtcTimer = nullptr;
    // One last save after the periodic timer is gone.
    Clock::saveRealTimeClock();
    // Deleting the timers drops any fault not yet delivered.
    qDeleteAll(m_faultTimers);
    m_faultTimers.clear();
    if (m_control) {
        m_control->close();
        delete m_control;
        m_control = nullptr;
        QFile::remove(controlPath());
    }
    // Stops models in the reverse of their start order.
    while (!m_started.isEmpty())
        m_started.takeLast()->stop();
}

bool SimInstrument::layOutRoot(QString *error)
{
    for (const char *dir : kDirectories) {
        if (!QDir().mkpath(Platform::path(QLatin1String(dir)))) {
            *error = QStringLiteral("cannot create %1").arg(Platform::path(QLatin1String(dir)));
            return false;
        }
    }
    for (const char *file : kEmptyFiles) {
        QFile f(Platform::path(QLatin1String(file)));
        // Truncated on each start, so the file is empty whatever a previous run left in it.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            *error = QStringLiteral("%1: %2").arg(f.fileName(), f.errorString());
            return false;
        }
    }
    return true;
}

bool SimInstrument::scheduleFaults(const QJsonValue &faults, QString *error)
{
    if (faults.isUndefined())
        return true;
    if (!faults.isArray()) {
        *error = QStringLiteral("faults: not an array");
        return false;
    }
    const QJsonArray list = faults.toArray();
    // A non-object entry reads as an empty object and fails the at_ms check.
    for (int i = 0; i < list.size(); ++i) {
        const QJsonObject fault = list.at(i).toObject();
        const QString section = fault.value(QStringLiteral("model")).toString();
        const double at = fault.value(QStringLiteral("at_ms")).toDouble(-1);
        // at_ms must fit an int for the timer. With "model" "pc", "at_ms" 250 and "event" "send",
        // one timer fires once, 250 ms in.
        if (at < 0 || at > std::numeric_limits<int>::max()
            || fault.value(QStringLiteral("event")).toString().isEmpty()) {
            *error = QStringLiteral("faults[%1]: needs at_ms >= 0 and an event").arg(i);
            return false;
        }
        // Checked against all models; deliver() later also requires the model to have started.
        if (!model(section)) {
            *error = QStringLiteral("faults[%1]: no model \"%2\"").arg(i).arg(section);
            return false;
        }
        auto *timer = new QTimer(this);
        timer->setSingleShot(true);
        // The whole fault object is captured and handed to deliver() as the event.
        connect(timer, &QTimer::timeout, this, [this, section, fault] { deliver(section, fault); });
        Clock::startTimer(timer, int(at));
        m_faultTimers << timer;
    }
    return true;
}

bool SimInstrument::openControl(QString *error)
{
    const QString path = controlPath();
    // Clears a socket file left by an earlier run so that listen() can bind.
    QLocalServer::removeServer(path);
    m_control = new QLocalServer(this);
    if (!m_control->listen(path)) {
        *error = QStringLiteral("%1: %2").arg(path, m_control->errorString());
        return false;
    }
    connect(m_control, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_control->nextPendingConnection()) {
            connect(socket, &QLocalSocket::readyRead, this,
                    [this, socket] { readControl(socket); });
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
    return true;
}

void SimInstrument::readControl(QLocalSocket *socket)
{
    // Once stop() clears m_running, lines still buffered get no answer.
    while (m_running && socket->canReadLine()) {
        const QString line = QString::fromUtf8(socket->readLine()).trimmed();
        if (line.isEmpty())
            continue;
        const QString answer = command(line);
        socket->write(answer.toUtf8() + '\n');
        socket->flush();
    }
    // What remains holds no newline; past 64 KiB it is treated as a runaway line.
    if (socket->bytesAvailable() > kMaxControlLine) {
        socket->write("error line too long\n");
        socket->disconnectFromServer();
    }
}

QString SimInstrument::command(const QString &line)
{
    const QString verb = line.section(QLatin1Char(' '), 0, 0);
    if (verb == QLatin1String("ping"))
        return QStringLiteral("pong");
    if (verb == QLatin1String("stop")) {
        // Later, so the answer goes out before the instrument does.
        QTimer::singleShot(0, this, &SimInstrument::stopRequested);
        return QStringLiteral("ok");
    }
    if (verb == QLatin1String("event")) {
        const QString section = line.section(QLatin1Char(' '), 1, 1);
        // Everything after the section word is the JSON, spaces included, as in: event pc
        // {"event":"send","text":"A B"}.
        const QString json = line.section(QLatin1Char(' '), 2);
        const QJsonDocument doc = QJsonDocument::fromJson(json.toUtf8());
        if (!doc.isObject() || doc.object().value(QStringLiteral("event")).toString().isEmpty())
            return QStringLiteral("error event needs a JSON object with an \"event\"");
        return deliver(section, doc.object());
    }
    if (verb == QLatin1String("panel"))
        return loadPanel(line.split(QLatin1Char(' '), Qt::SkipEmptyParts).mid(1));
    // Models are asked in start order, and the first to claim the line answers.
    for (SimModel *m : qAsConst(m_started)) {
        QString answer;
        if (m->command(line, &answer))
            return answer;
    }
    return QStringLiteral("error unknown command: %1").arg(verb);
}

SimModel *SimInstrument::model(const QString &section) const
{
    // The first model with that section wins.
    for (SimModel *m : m_models) {
        if (m->section() == section)
            return m;
    }
    return nullptr;
}

QString SimInstrument::deliver(const QString &section, QJsonObject event)
{
    SimModel *m = model(section);
    if (!m || !m_started.contains(m))
        return QStringLiteral("error no model \"%1\"").arg(section);
    // "model" is added and "at_ms" removed, so a scheduled fault reaches the model like an event
    // sent through the control socket.
    event.insert(QStringLiteral("model"), section);
    event.remove(QStringLiteral("at_ms"));
    m->event(event);
    return QStringLiteral("ok");
}
