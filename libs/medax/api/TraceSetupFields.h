// The descriptor fields of a trace that come from the dataset's setup (the scales of a live
// trace) or from the copies a memory trace keeps of them, and the x range over which a trace
// getter samples the setup's limit lines.
#pragma once

#include <medax/records.h>

#include <cstdint>

namespace Kdl::SA {
class DtfSetup;
class SaAmplitudeSettings;
class FrequencyGroup;
class LimitLineSetting;
class ModeSweepGroup;
class NaSetup;
}  // namespace Kdl::SA

namespace Sys::SA {
class DtfMemory;
class HvmMemory;
class NaMemory;
}  // namespace Sys::SA

namespace Kdl::Api {

// Spectrum, trace `trace` (0, 1): the reference offset (valueA), the RF input (impedance), the
// reference level of channel 0, the trace's position, range and scale type, and its amplitude
// unit as the display unit (0 for the unit without a code, 9).
void FillLiveScales(SwpYserie& d, const Kdl::SA::SaAmplitudeSettings& amplitude, uint32_t trace);

// Network analyzer, display channel `channel` (0, 1): the magnitude, phase, VSWR, reflection,
// cable-loss and group-delay scales and the display unit (the magnitude reference level's unit).
void FillLiveScales(SwpYserie& d, const Kdl::SA::NaSetup& setup, uint32_t channel);
// Distance to fault: the magnitude scale (the second one in measurement modes above 1) with its
// display unit, and the VSWR, reflection and cable-loss scales.
void FillLiveScales(SwpYserie& d, const Kdl::SA::DtfSetup& setup);

// The scales a memory trace stored when it was taken (the display unit is the caller's: the
// values' own unit).
void FillMemoryScales(SwpYserie& d, const Sys::SA::HvmMemory& memory);
void FillMemoryScales(SwpYserie& d, const Sys::SA::NaMemory& memory);
void FillMemoryScales(SwpYserie& d, const Sys::SA::DtfMemory& memory);

// The x range of the limit lines, decided by the x unit of limit line 1: time (unit code 7) runs
// from the trigger delay (trigger source 1 or 2, else 0) over the sweep time of channel 0,
// frequency (unit code 10) from channel 0's start to its stop frequency, any other unit 0 to 0.
struct XRange {
  double start = 0;
  double stop = 0;
};
XRange LimitLineRange(const Kdl::SA::LimitLineSetting& line1,
                      const Kdl::SA::FrequencyGroup& frequency,
                      const Kdl::SA::ModeSweepGroup& sweep);

}  // namespace Kdl::Api
