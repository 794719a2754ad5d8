#ifndef SIMINSTRUMENT_H
#define SIMINSTRUMENT_H

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;
class QTimer;
class SimModel;

// The whole simulated instrument: lays out the device root, starts every
// model with its scenario section, plays the scenario's timed faults and
// answers the control socket /run/k7sim.ctl, one line per command.
class SimInstrument : public QObject
{
    Q_OBJECT
public:
    // Takes ownership of the models. The root must already be set (Platform::setRootDir).
    explicit SimInstrument(const QList<SimModel *> &models, QObject *parent = nullptr);
    ~SimInstrument() override;

    static bool loadScenario(const QString &file, QJsonObject *scenario, QString *error);

    bool start(const QJsonObject &scenario, QString *error);
    // Stops the models, removes every link, the control socket and the ready file.
    void stop();
    bool isRunning() const { return m_running; }

    // One control line in, one answer line out. "ping", "stop",
    // "event <model> <json object>", "panel <kind> [ITEM=c ...]"; other
    // lines are offered to the models.
    virtual QString command(const QString &line);

    static QString readyFile(); // mapped /run/k7sim.ready
    static QString controlPath(); // mapped /run/k7sim.ctl

signals:
    // "stop" came in; emitted from the event loop once its answer is out.
    void stopRequested();

private:
    bool layOutRoot(QString *error);
    bool scheduleFaults(const QJsonValue &faults, QString *error);
    bool openControl(QString *error);
    void readControl(QLocalSocket *socket);
    SimModel *model(const QString &section) const;
    QString deliver(const QString &section, QJsonObject event);
    QString loadPanel(const QStringList &args); // panelcommand.cpp

    QList<SimModel *> m_models;
    QList<SimModel *> m_started;
    QList<QTimer *> m_faultTimers;
    QTimer *m_rtcTimer = nullptr;
    QLocalServer *m_control = nullptr;
    bool m_running = false;
};

#endif // SIMINSTRUMENT_H
