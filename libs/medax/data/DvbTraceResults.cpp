/*
 * Turns per-bin values into display traces by handing them to the resampling helpers, with all
 * data reached through the getters of the derived result. The channel analysis also advances its
 * sweep counters, so each updateTraces call counts as one sweep for an averaging trace.
 */
#include "data/DvbTraceResults.h"

#include <algorithm>

#include "data/TraceScans.h"

namespace Sys::Ta::Dvb {

void MerKResamplingData::updateTraces() {
  // Only the values the block holds, whatever count the result carries.
  const uint32_t carriers = std::min(getCarrierCount(), getCarrierCapacity());
  const float* values = getCarrierValues();
  const int32_t orientation = getOrientation();
  const int32_t mode = getTraceMode();
  const int32_t detector = getDetector();
  // Detector 1 needs two passes, maximum (2) and then minimum (3). Other detectors leave the
  // second trace untouched.
  if (detector == 1) {
    Kdl::SA::ResampleBinsToTraceDb(carriers, values, getFirstTrace(), orientation, mode, 2);
    Kdl::SA::ResampleBinsToTraceDb(carriers, values, getSecondTrace(), orientation, mode, 3);
  } else {
    Kdl::SA::ResampleBinsToTraceDb(carriers, values, getFirstTrace(), orientation, mode, detector);
  }
}

float MerKResamplingData::getAverageMer() const {
  return Kdl::SA::MeanPowerToDb(std::min(getCarrierCount(), getCarrierCapacity()),
                                getCarrierValues());
}

void ChannelAnalysisResamplingData::updateTraces() {
  const int32_t orientation = getOrientation();
  const uint32_t bins = std::min(getBinCount(), getBinCapacity());
  for (uint32_t t = 0; t < kTraces; ++t) {
    const float* values = getBinValues(t);
    const int32_t mode = getTraceMode(t);
    // Read before the counter advances below, so the helper gets the number of sweeps before this
    // one.
    const uint32_t done = getSweepsDone(t);
    const uint32_t count = getAverageCount(t);
    switch (getDetector(t)) {
      case 1:
        Kdl::SA::ResampleBinsToTrace(bins, values, getFirstTrace(t), orientation, mode, 2, done,
                                     count);
        Kdl::SA::ResampleBinsToTrace(bins, values, getSecondTrace(t), orientation, mode, 3, done,
                                     count);
        break;
      case 0:
        Kdl::SA::ResampleBinsToTrace(bins, values, getFirstTrace(t), orientation, mode, 0, done,
                                     count);
        break;
      // Another detector writes no trace, but the sweep is still counted below.
      default:
        break;
    }
    if (mode == 2) {
      // Widened to 64 bits so that the largest count cannot wrap to 0. With a count of 3, calls
      // store 1, 2 and 3, the third sets complete, and later calls leave 3. A count of 0 is
      // complete at once.
      const uint64_t n = uint64_t{done} + 1;
      if (n <= count) {
        setSweepsDone(t, static_cast<uint32_t>(n));
        setComplete(t, n >= count);
      } else {
        setComplete(t, true);
      }
    } else {
      setComplete(t, true);
    }
  }
}

}  // namespace Sys::Ta::Dvb
