#ifndef RUNCONSTANTS_P_H
#define RUNCONSTANTS_P_H

// What the pieces of a test run agree on. Private to the run engine.
#include "device/collectctl.h"

#include <QString>

// The lamp checks' holes: the bare reference hole, and the holes whose first
// readings are kept (reagent or spare).
constexpr int kReferenceHole = 29;
constexpr int kFirstHole = 5;
constexpr int kLastHole = 28;
// FPGA samples stored per flashed slot.
constexpr int kSamples = CollectCtl::kSamplesPerSlot;
// Two readings of a hole closer than this are the same level.
constexpr int kConsistent = 600;
// The disc turns at measuring speed (1200) within this band.
constexpr int kSpeedBandLow = 1150;
constexpr int kSpeedBandHigh = 1250;
// The mix script's mark before the second (HDL-C) phase, and that phase's item.
const QString kPause = QStringLiteral("PAUSE");
const QString kHdlc = QStringLiteral("HDL-C");

#endif // RUNCONSTANTS_P_H
