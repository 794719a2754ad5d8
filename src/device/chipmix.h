#ifndef CHIPMIX_H
#define CHIPMIX_H

#include "chipstep.h"

// The "GEAR" step: start the disc in one direction, then speed it up and down
// m_count times with a hold after each change.
class ChipMix : public ChipStep
{
    Q_OBJECT
public:
    ChipMix(bool wise, quint8 count, quint16 lowSpeed, quint16 highSpeed, quint16 upHold,
            quint16 downHold, const ChipDevices &devices = ChipDevices::instances());

protected:
    void run() override;

private:
    bool m_wise;
    quint8 m_count;
    quint16 m_lowSpeed;
    quint16 m_highSpeed;
    quint16 m_upHold;
    quint16 m_downHold;
};

#endif // CHIPMIX_H
