// The distance-to-fault bandwidth, sweep and frequency groups, built from its record.
//
// Stored ids (in the distance-to-fault setup: bandwidth 2, sweep 3, frequency 0):
//   DtfBandwidthSetup    0 resolution bandwidth, 1 video bandwidth (ModeGroups.h)
//   DtfSweepSetup        10 sweep time, 20 sweep count, 30 trigger
//   DtfFrequencySetup    0 center-frequency block (FrequencySetups.h)
#pragma once

#include "setups/FrequencySetups.h"
#include "setups/ModeGroups.h"
#include "setups/SetupParameters.h"

namespace Kdl::SA {

// Both bandwidths 1 MHz; the video bandwidth starts off.
class DtfBandwidthSetup : public ModeBandwidthGroup {
 public:
  explicit DtfBandwidthSetup(const DtfSetupParameters& p);
};

class DtfSweepSetup : public ModeSweepGroup {
 public:
  explicit DtfSweepSetup(const DtfSetupParameters& p);
};

// Start and stop 1,180,432,803 Hz either side of the middle of the frequency range; the offset
// pinned to 0 and only center/span and start/stop entry offered, as in the network analyzer.
class DtfFrequencySetup : public FrequencyGroup {
 public:
  explicit DtfFrequencySetup(const DtfSetupParameters& p);
};

}  // namespace Kdl::SA
