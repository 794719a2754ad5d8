#ifndef CHIPSTIR_H
#define CHIPSTIR_H

#include "chipstep.h"

// The "UC" step: turn the disc at one speed and reverse it every m_interval
// ms, m_count full cycles of two half-cycles.
class ChipStir : public ChipStep
{
    Q_OBJECT
public:
    ChipStir(quint8 count, quint16 speed, quint16 interval,
             const ChipDevices &devices = ChipDevices::instances());

protected:
    void run() override;

private:
    quint8 m_count;
    quint16 m_speed;
    quint16 m_interval;
};

#endif // CHIPSTIR_H
