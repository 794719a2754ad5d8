#ifndef IQCRECORDS_H
#define IQCRECORDS_H

#include "data/testres.h"

#include <QtGlobal>

// The run's photometer records the quality checks read. ads_hole comes with TestRes.

// One hole at one wavelength: the averaged AD value and the gain it was read with.
struct adgain
{
    double ad = 0;
    int gain = 1;
    int spare = 0; // carried by the run, not read by the checks
};

// A measured hole and its two wavelength indexes, ordered hole first.
struct HoleWaveInfo
{
    uchar hole = 0;
    uchar wl1 = 0;
    uchar wl2 = 0;

    bool operator<(const HoleWaveInfo &o) const
    {
        if (hole != o.hole)
            return hole < o.hole;
        if (wl1 != o.wl1)
            return wl1 < o.wl1;
        return wl2 < o.wl2;
    }
};

// One item's computed concentration as the after-test checks see it.
struct TestResult
{
    double C = TestRes::kNoResult;
};

#endif // IQCRECORDS_H
