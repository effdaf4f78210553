// Settings records filled from the setup groups of a loaded dataset: what the settings getters
// write for one group, apart from choosing the dataset and its group. Each writes only the fields
// it names; every other byte keeps what the caller passed.
#pragma once

#include <medax/records.h>

#include "setups/ModeGroups.h"
#include "setups/SaGroups.h"

namespace Kdl::Api {

// Channel 0 of a bandwidth group: rbw, rbwAuto, rbwIndicator, vbw; with `videoCoupling` (spectrum
// and distance to fault) also vbwAuto and vbwIndicator.
void FillBandwidthSettings(SwpSuBandwidthSettings& r, const Kdl::SA::ModeBandwidthGroup& group,
                           bool videoCoupling);

// Channel 0 of a sweep group's sweep-time, sweep-count and trigger setups.
void FillSweepSettings(SwpSuSweepSettings& r, const Kdl::SA::ModeSweepGroup& group);
// The spectrum's gated-trigger entry of channel 0: triggerValue1 and 2 (trigger level in percent
// and in dBm), gatedTriggerEnabled, gateMode, gateDelay, gateLength.
void FillGatedTrigger(SwpSuSweepSettings& r, const Kdl::SA::SaSweepSettings& group);

}  // namespace Kdl::Api
