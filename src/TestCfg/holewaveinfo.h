#ifndef HOLEWAVEINFO_H
#define HOLEWAVEINFO_H

#include <QtGlobal>

// One optical channel the FPGA measures: a hole at a main and a secondary
// wavelength index. Ordered by hole, then wl1, then wl2, so that it can key
// the maps of samples per channel.
struct HoleWaveInfo
{
    uchar hole = 0;
    uchar wl1 = 0;
    uchar wl2 = 0;

    bool operator==(const HoleWaveInfo &o) const
    {
        return hole == o.hole && wl1 == o.wl1 && wl2 == o.wl2;
    }
    bool operator!=(const HoleWaveInfo &o) const { return !(*this == o); }
    bool operator<(const HoleWaveInfo &o) const
    {
        if (hole != o.hole)
            return hole < o.hole;
        if (wl1 != o.wl1)
            return wl1 < o.wl1;
        return wl2 < o.wl2;
    }
};

#endif // HOLEWAVEINFO_H
