#ifndef HOLEWAVEINFO_H
#define HOLEWAVEINFO_H

// One optical channel the FPGA measures (hole, main and secondary wavelength
// index), shared with the quality checks; the table compares whole entries.
#include "MiQC/iqcrecords.h"

inline bool operator==(const HoleWaveInfo &a, const HoleWaveInfo &b)
{
    return a.hole == b.hole && a.wl1 == b.wl1 && a.wl2 == b.wl2;
}

inline bool operator!=(const HoleWaveInfo &a, const HoleWaveInfo &b)
{
    return !(a == b);
}

#endif // HOLEWAVEINFO_H
