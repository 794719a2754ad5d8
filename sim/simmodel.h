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
    virtual void stop() {}
};

#endif // SIMMODEL_H
