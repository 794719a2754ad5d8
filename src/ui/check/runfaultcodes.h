#ifndef RUNFAULTCODES_H
#define RUNFAULTCODES_H

#include <QString>
#include <QVector>

class DeviceSettingIni;

// One entry of the run fault table: a fault bit and the code shown for it.
struct RunFaultEntry
{
    quint32 bit;
    const char *code;
};

// The table in priority order. Every screen that shows the code of a run
// or a stored check takes it from here.
const QVector<RunFaultEntry> &runFaultTable();

// The code of the first table entry whose bit is set; empty when none is.
QString GetRunFaultCode(int mask);

// Counts one faulted run for the service lock (Chinese interface only):
// a second 0215, 0216, 0214 or 0207 in a row, or any 0206, sets the lock.
void CountRunFault(int mask);
void CountRunFault(int mask, int language, DeviceSettingIni &settings);

#endif // RUNFAULTCODES_H
