#ifndef SIMMODEL_H
#define SIMMODEL_H

#include <QJsonObject>
#include <QObject>
#include <QString>

// One part of the simulated instrument (the 747 board, the FPGA, a reader...).
// Each model reads its own section of the scenario, opens its endpoints at the
// device paths under the root and answers as the real part does.
class SimModel : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~SimModel() override = default;

    // The scenario key of this model's section, e.g. "board".
    virtual QString section() const = 0;
    // Opens the endpoints; section is this model's part of the scenario (may be empty).
    virtual bool start(const QJsonObject &section, QString *error) = 0;
    virtual void stop() { }

    // A scenario event for this model: a timed fault or one sent over the
    // control socket. Holds at least "model" and "event".
    virtual void event(const QJsonObject &event) { Q_UNUSED(event) }
    // Qt's event handler stays reachable beside it.
    using QObject::event;

    // A control line no one else understood. Return true and set answer
    // (one line) when the line is this model's.
    virtual bool command(const QString &line, QString *answer)
    {
        Q_UNUSED(line)
        Q_UNUSED(answer)
        return false;
    }
};

#endif // SIMMODEL_H
