/*
 * Turns stored trace samples, unit codes and marker settings into the results of the flat
 * interface, keeping no state between calls. Unit codes go through UnitOf, and the marker
 * functions work on a copy of a register's samples that ReadSamples takes under a brief lock. A
 * missing sample has three forms: kMissing in registers and double results, kLargestDouble inside
 * ReadMarkedSamples' copies, and kMissingFloat in float arrays. The sample block functions share
 * DescriptorsOf to find their descriptors and run in a fixed order: SwpSmpsAllocAndLock, use of
 * the pointers, SwpSmpsUnlock, then SwpSmpsFree.
 */
#include "api/Calculations.h"

#include <kxgen/kxgen.h>
#include <platform/missing.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "Runtime/Compare.h"
#include "Settings/Settings.h"
#include "api/CodeTables.h"
#include "data/MarkerPeakSearch.h"
#include "data/NaTraces.h"
#include "data/TraceScans.h"
#include "data/UnitConverter.h"
#include "values/EnumSetting.h"

namespace Kdl::Api {

namespace {

// Tolerance, in units in the last place, for the float and double comparisons below, so that
// rounding at a limit such as 180 or 1.0 does not change the branch taken.
constexpr int kUlps = 10;
constexpr double kMissing = platform::kMissingValue;
constexpr float kMissingFloat = platform::kMissingFloat;
constexpr double kLargestDouble = std::numeric_limits<double>::max();
constexpr double kNoLog = Kdl::SA::UnitConverter::kNoValue;

// Program unit codes of the units the calculations tell apart.
constexpr uint8_t kCodeDegree = 11;

Sys::Unit::Type UnitOf(int16_t code) {
  return static_cast<Sys::Unit::Type>(Codes::kUnit.reverse(code));
}

// Invalid in a float array: within 10 ulps of the largest float (+infinity included).
bool IsInvalid(float v) {
  return Sys::AlmostEqual<float>(v, kMissingFloat, kUlps);
}

// Brought into -180 .. 180 by steps of 360 (180 and -180 kept, within 10 ulps).
float WrapOne(float v) {
  // A remainder first, so that a huge angle does not take billions of steps.
  if (std::fabs(v) > 1.0e6f) v = static_cast<float>(std::remainder(static_cast<double>(v), 360.0));
  while (v > 180.0f && !Sys::AlmostEqual<float>(v, 180.0f, kUlps)) v -= 360.0f;
  while (v < -180.0f && !Sys::AlmostEqual<float>(v, -180.0f, kUlps)) v += 360.0f;
  // The two ends are not folded together: 540 becomes 180 and -540 becomes -180, while 190 becomes
  // -170. A NaN fails both loop conditions and comes back unchanged.
  return v;
}

// The first min(pointCount, 1201) samples of a descriptor's block (none without a block).
std::vector<double> ReadSamples(const SwpYserie& series) {
  // A negative pointCount counts as 0 and gives an empty result, which callers must handle.
  const int32_t n = std::clamp<int32_t>(series.pointCount, 0, kMaxTracePoints);
  // Lock and unlock take the address of a handle, so they work on a local copy and the const
  // descriptor stays untouched.
  GenElems block = series.samples;
  std::vector<double> samples;
  if (n == 0 || block == 0) return samples;
  const auto* data = static_cast<const double*>(GenElemsLock(&block));
  if (!data) return samples;
  // The values are copied out so that the block can be unlocked before returning; callers never
  // hold a pointer into it.
  samples.assign(data, data + n);
  GenElemsUnlock(&block);
  return samples;
}

// The samples with every missing value as the largest double.
std::vector<double> ReadMarkedSamples(const SwpYserie& series) {
  std::vector<double> samples = ReadSamples(series);
  for (double& v : samples)
    if (v == kMissing) v = kLargestDouble;
  return samples;
}

// The test x > 0 is false for zero, negative numbers and NaN alike, so each of them gives kNoLog
// rather than an infinity or NaN.
double Log10OrNothing(double x, double factor) {
  return x > 0 ? factor * std::log10(x) : kNoLog;
}

// The y-series pair of a kind; the second is null for kinds 2 and 3.
bool DescriptorsOf(SwpSwRg& rg, int16_t kind, SwpYserie*& first, SwpYserie*& second) {
  switch (kind) {
    case 0:
      first = &rg.trace1;
      second = &rg.trace1Second;
      return true;
    case 1:
      first = &rg.trace2;
      second = &rg.trace2Second;
      return true;
    case 2:
      first = &rg.limitLine1;
      second = nullptr;
      return true;
    case 3:
      first = &rg.limitLine2;
      second = nullptr;
      return true;
    default:
      // On false neither pointer has been assigned, so callers initialise both to null and stop at
      // the false result.
      return false;
  }
}

}  // namespace

int32_t ImpedanceIndex(int16_t code) {
  return code >= 1 && code <= 4 ? 1 : 0;
}

double ConvertSaYvalueToUnit(double value, int16_t sourceUnit, int16_t referenceUnit,
                             double reference, int16_t impedance, int16_t targetUnit) {
  const Sys::Unit::Type source = UnitOf(sourceUnit);
  const Sys::Unit::Type target = UnitOf(targetUnit);
  // Equal units return before the missing check, so a missing value, or one whose two units are
  // both None, passes through unchanged.
  if (source == target) return value;
  if (value == kMissing || source == Sys::Unit::None || target == Sys::Unit::None) return kMissing;
  Kdl::SA::UnitConverter converter;
  converter.setFromUnit(source);
  converter.setToUnit(target);
  converter.setImpedanceIndex(ImpedanceIndex(impedance));
  converter.setReference(reference);
  converter.setReferenceUnit(UnitOf(referenceUnit));
  return converter.convert(value);
}

// The second parameter is unnamed because the reading is taken as watts whatever unit code comes
// with it.
void ConvertPower(double watts, int16_t, double referenceDbm, double offsetDb, double* out,
                  int16_t targetUnit) {
  if (!out) return;
  // The magnitude is held at 1e-15 W or more, so the logarithm never sees zero: 0 W reads as -150
  // + 30 = -120 dBm, and 0.001 W as 0 dBm.
  const double dbm = 10.0 * std::log10(std::max(std::fabs(watts), 1e-15)) + 30.0;
  switch (UnitOf(targetUnit)) {
    // In watts the offset is a power ratio (10 dB multiplies by 10) and the sign of the reading
    // survives; the dBm and dB results use the magnitude.
    case Sys::Unit::Watt:
      *out = watts * std::pow(10.0, offsetDb / 10.0);
      break;
    case Sys::Unit::dBm:
      *out = dbm + offsetDb;
      break;
    case Sys::Unit::dB:
      *out = dbm - referenceDbm + offsetDb;
      break;
    default:
      // Another target leaves *out as the caller set it.
      break;
  }
}

void ConvertFdwRflPower(double forwardWatts, int16_t forwardUnit, double reflected,
                        int16_t reflectedUnit, double referenceDbm, double offsetDb,
                        double* forwardOut, int16_t forwardTarget, double* reflectedOut,
                        int16_t reflectedTarget) {
  // The forward reading is written even when no reflected result is wanted. The reference and
  // offset apply to it alone; the reflected branch uses neither.
  ConvertPower(forwardWatts, forwardUnit, referenceDbm, offsetDb, forwardOut, forwardTarget);
  if (!reflectedOut) return;
  const Sys::Unit::Type unit = UnitOf(reflectedUnit);
  const Sys::Unit::Type target = UnitOf(reflectedTarget);
  // The unit NoText stands for VSWR here. VSWR and the other units are not converted into each
  // other: a mismatch yields the largest double, not kMissing.
  const bool valueIsVswr = unit == Sys::Unit::NoText;
  const bool targetIsVswr = target == Sys::Unit::NoText;
  if (valueIsVswr != targetIsVswr) {
    *reflectedOut = kLargestDouble;
    return;
  }
  // A return loss in dB or a VSWR that stays in its own kind is passed on without change.
  if (target == Sys::Unit::dB || targetIsVswr) {
    *reflectedOut = reflected;
    return;
  }
  if (target != Sys::Unit::Watt && target != Sys::Unit::dBm) return;
  // The reflected value is a return loss in dB; the power is kept off zero.
  double r = forwardWatts * std::pow(10.0, -reflected / 10.0);
  // With 2 W forward and 10 dB return loss r is 0.2 W. A result closer to zero than 1e-15 is moved
  // out to 1e-15 with its sign kept, and an exact zero becomes +1e-15, so the dBm result bottoms
  // out at -120.
  if (Sys::IsDefinitelyLess(r, 0.0, kUlps)) {
    if (Sys::IsDefinitelyGreater(r, -1e-15, kUlps)) r = -1e-15;
  } else if (Sys::IsDefinitelyLess(r, 1e-15, kUlps)) {
    r = 1e-15;
  }
  *reflectedOut = target == Sys::Unit::Watt ? r : 10.0 * std::log10(std::fabs(r)) + 30.0;
}

void ConvertDvbSecondsTo(double seconds, int16_t unit, double* out) {
  if (out) *out = Kdl::SA::SecondsToDistance(seconds, UnitOf(unit));
}

void ConvertDvbToSeconds(double value, int16_t unit, double* out) {
  if (out) *out = Kdl::SA::DistanceToSeconds(value, UnitOf(unit));
}

// Rebuilds the register's first trace and the marker settings as temporary objects, lets
// MarkerPeakSearcher move the chosen marker, and reads the new position back from that marker's
// setting.
double MarkerGetPosition(const SwpSwRg& rg, int16_t marker, const SwpSuMarkerSettings& settings,
                         int16_t mode, double threshold) {
  if (marker < 0 || marker > 5) return kMissing;
  const SwpYserie& series = rg.trace1;
  const std::vector<double> samples = ReadSamples(series);

  // The temporary trace holds at most its 631 points; a longer trace is searched over its first
  // 631, with the x of the last of them.
  const auto n = static_cast<uint32_t>(samples.size());
  const uint32_t points = std::min(n, Sys::SA::kNaPoints);
  std::vector<float> values(points);
  // Applies to a degree trace stored without unwrapping. Its samples go through IntWrapPhase,
  // which marks the whole trace missing as soon as one point is invalid.
  const bool wrappedPhase = series.valueUnit == kCodeDegree && series.phaseUnwrapped == 0;
  for (uint32_t k = 0; k < points; ++k) {
    const double v = samples[k];
    values[k] = !wrappedPhase && v == kMissing ? kMissingFloat : static_cast<float>(v);
  }
  if (wrappedPhase) IntWrapPhase(values.data(), values.data(), 0, points);
  const double xFirst = rg.xFirst;
  double xLast = rg.xLast;
  // Keeps the x spacing when the trace is cut: with 1201 points from 0 to 1200, the 631st point
  // lies at 1200 * 630 / 1200 = 630. The branch needs n > points, so n - 1 is not zero.
  if (points < n) xLast = xFirst + (xLast - xFirst) * (points - 1) / (n - 1);

  Sys::SA::NaSpectrumDOB trace("SpectrumDOB", 0, false);
  trace.reset();
  trace.setStateFlag(true);
  trace.setNumberOfPoints(points);
  trace.setValidPointCount(points);
  trace.setXStart(xFirst);
  trace.setXStop(xLast);
  auto& y = trace.getYSeries(0);
  y.setUnit(UnitOf(series.valueUnit));
  y.setValid(true);
  std::copy(values.begin(), values.end(), y.getValues());

  using OnOff = Kdl::SA::MarkerPeakSearcher::OnOffSetting;
  auto onOff = [](uint8_t code) {
    return std::make_unique<OnOff>("<unknown>", false, false,
                                   static_cast<OffOnType>(OnOffValue(code)), false);
  };
  const uint8_t xUnit = series.xUnit;
  const bool limitOn = OnOffValue(settings.markerListOn) == 1;
  // The range starts as the register's full x extent and keeps it when the limit is off or the x
  // unit matches none of the branches below.
  double start = xFirst;
  double stop = rg.xLast;
  if (limitOn && xUnit == 10) {
    start = settings.searchFrequencyStart;
    stop = settings.searchFrequencyStop;
  } else if (limitOn && xUnit == 7) {
    start = settings.searchTimeStart;
    stop = settings.searchTimeStop;
  } else if (limitOn && (xUnit == 27 || xUnit == 42)) {
    start = settings.distanceSearchStart;
    stop = settings.distanceSearchStop;
  }
  auto rangeOn = onOff(settings.markerListOn);
  Kdl::Common::DoubleSetting rangeStart, rangeStop, thresholdValue;
  rangeStart.set(start);
  rangeStop.set(stop);
  // The missing value as threshold switches the threshold off; the 0.0 stored then is just a
  // filler.
  const bool thresholdOn = threshold != kMissing;
  auto thresholdSwitch = onOff(thresholdOn ? 1 : 0);
  thresholdValue.set(thresholdOn ? threshold : 0.0);

  const SwpSuMarker* markers[6] = {&settings.marker1, &settings.marker2, &settings.marker3,
                                   &settings.marker4, &settings.marker5, &settings.marker6};
  // The settings are owned here and the searcher gets raw pointers to them. It is declared after
  // them, so it is destroyed first and they outlive it.
  std::array<std::unique_ptr<OnOff>, 6> states;
  std::array<Kdl::Common::DoubleSetting, 6> positions;
  std::array<OnOff*, 6> statePointers{};
  std::array<Kdl::Common::DoubleSetting*, 6> positionPointers{};
  for (size_t k = 0; k < 6; ++k) {
    const SwpSuMarker& m = *markers[k];
    states[k] = onOff(m.on);
    // The x unit selects which of the marker's stored positions is loaded, so the result is in the
    // same x unit as the trace.
    positions[k].set(xUnit == 7    ? m.timePosition
                     : xUnit == 27 ? m.distance
                     : xUnit == 42 ? m.distanceMiles
                                   : m.frequencyPosition);
    statePointers[k] = states[k].get();
    positionPointers[k] = &positions[k];
  }

  Kdl::SA::MarkerPeakSearcher searcher(
      "Peak Searcher", statePointers.data(), positionPointers.data(), 6, &trace, &trace,
      rangeOn.get(), &rangeStart, &rangeStop, thresholdSwitch.get(), &thresholdValue);
  const auto index = static_cast<uint32_t>(marker);
  // A marker that is off, or a mode other than 0 to 2, runs no search, and the position loaded
  // above is returned as it was.
  if (static_cast<uint32_t>(states[index]->getValue()) == 1) {
    if (mode == 0)
      searcher.searchPeak(index, 0);
    else if (mode == 1)
      searcher.searchNextPeak(index, 0);
    else if (mode == 2)
      searcher.searchMinimum(index, 0);
  }
  return positions[index].getValue();
}

double MarkerGetNoiseMarker(int16_t index, const SwpSwRg& rg, double bandwidth) {
  const std::vector<double> samples = ReadMarkedSamples(rg.trace1);
  const size_t n = samples.size();
  // As an unsigned value a negative index becomes large (-1 is 65535) and fails the range check
  // below, since there are at most 1201 samples.
  const auto at = static_cast<uint16_t>(index);
  // Written as a negated comparison so that a NaN bandwidth is refused too.
  if (at >= n || n < 3 || !(bandwidth > 0)) return kMissing;
  double sum = 0;
  int used = 0;
  // Averages up to five points around the marker. At the ends the window shrinks: index 0 uses
  // points 0, 1 and 2. One missing sample in the window makes the whole result missing.
  for (int k = at - 2; k <= at + 2; ++k) {
    if (k < 0 || static_cast<size_t>(k) >= n) continue;
    if (samples[k] == kLargestDouble) return kMissing;
    sum += samples[k];
    ++used;
  }
  const double average = sum / used;
  // Refers the average to a bandwidth of 1 with a correction that depends on the detector code.
  // For an average of -60 and a bandwidth of 1000, code 3 gives -60 - 30.25 = -90.25 and code 5
  // gives -60 - 27.75 = -87.75.
  switch (rg.trace1.detector) {
    case 3:
      return average - (10.0 * std::log10(bandwidth) + 0.25);
    case 5:
      return average - (10.0 * std::log10(bandwidth) - 2.25);
    default:
      return kMissing;
  }
}

void MarkerGetNdbDownMarker(const SwpSwRg& rg, int16_t index, int16_t n, int16_t* left,
                            int16_t* leftFound, int16_t* right, int16_t* rightFound) {
  const std::vector<double> samples = ReadMarkedSamples(rg.trace1);
  const int32_t count = static_cast<int32_t>(samples.size());
  // Both sides start at the marker itself with the found flag 0, which is what the caller gets for
  // an index outside the trace, a missing marker sample or a level that is not crossed.
  int16_t l = index, r = index, lFound = 0, rFound = 0;
  const auto at = static_cast<uint16_t>(index);
  if (at < count && samples[at] != kLargestDouble) {
    // A positive n looks for a fall: at -20 with n = 3 the first sample below -23 ends the walk. A
    // negative n looks for a rise: n = -3 ends it at the first sample above -17. Missing samples
    // are stepped over and never count as a crossing.
    const double level = samples[at] - n;
    auto crosses = [&](double v) {
      return v != kLargestDouble && ((n > 0 && v < level) || (n <= 0 && v > level));
    };
    for (int32_t k = at - 1; k >= 0; --k) {
      if (crosses(samples[k])) {
        // The result is the neighbour on the marker's side of the crossing, not the crossing
        // point.
        l = static_cast<int16_t>(k + 1);
        lFound = 1;
        break;
      }
    }
    for (int32_t k = at + 1; k < count; ++k) {
      if (crosses(samples[k])) {
        r = static_cast<int16_t>(k - 1);
        rFound = 1;
        break;
      }
    }
  }
  // Each output is optional; a null pointer is skipped.
  if (left) *left = l;
  if (leftFound) *leftFound = lFound;
  if (right) *right = r;
  if (rightFound) *rightFound = rFound;
}

double MarkerGetDvbMerKPosition(double x, const SwpSwRg& rg, int16_t mode) {
  const std::vector<double> samples = ReadSamples(rg.trace1);
  const auto n = static_cast<uint32_t>(samples.size());
  if (n == 0) return kMissing;
  std::vector<float> values(n);
  for (uint32_t k = 0; k < n; ++k)
    values[k] = samples[k] == kMissing ? kMissingFloat : static_cast<float>(samples[k]);
  // The step is 0 for a single point, which avoids a division by n - 1 = 0, and for a trace
  // without x span.
  const double step = n > 1 ? (rg.xLast - rg.xFirst) / (n - 1) : 0.0;
  uint32_t index = 0;
  if (mode == 0) {
    index = Kdl::SA::FindTraceMinMax(values.data(), n).minimum.index;
  } else if (mode == 1) {
    double current = 0;
    if (step != 0) {
      // Rounds to the nearest point: an x 2.6 steps after xFirst belongs to point 3. Without a
      // step, just xFirst itself is accepted, as point 0.
      current = std::floor((x - rg.xFirst) / step + 0.5);
    } else if (x != rg.xFirst) {
      return kMissing;
    }
    // The range is checked while the value is still a double, because converting a negative or
    // huge one to unsigned would be undefined; the negated form refuses NaN as well.
    if (!(current >= 0 && current < n)) return kMissing;
    const auto c = static_cast<uint32_t>(current);
    index = Kdl::SA::FindNextHigherMinimum(values[c], values.data(), n).index;
  }
  // A mode other than 0 and 1 leaves the index at 0 and so returns xFirst.
  return rg.xFirst + step * index;
}

double ConvertAbsoluteFreqToMarkerType(int16_t type, double frequency, int16_t bins, int16_t points,
                                       int16_t direction, double span, double centre,
                                       double offset) {
  const int32_t p = std::max<int32_t>(points, 1);
  // Without a span the frequency cannot select a point, so the middle one is used.
  int32_t index = (p - 1) / 2;
  if (!Sys::AlmostEqual<double>(span, 0.0, kUlps)) {
    // Inverse of the formula at the end of ConvertMarkerTypeToAbsoluteFreq, where each point sits
    // in the middle of its share of the span. With 4 points, span 400, centre 1000 and offset 0,
    // frequency 850 gives -150 * 4 / 400 + 1.5 = 0.
    const double position = (frequency - centre - offset) * p / span + (p - 1) / 2.0;
    index = Kdl::SA::RoundToInt(position);
  }
  // A frequency outside the span lands on the first or last point instead of failing.
  index = std::clamp(index, 0, p - 1);
  return Kdl::SA::PointIndexToMarkerValue(
      type, index, static_cast<uint32_t>(std::max<int16_t>(bins, 0)), static_cast<uint32_t>(p),
      static_cast<int32_t>(Codes::kMarkerKind.reverse(direction)), span, centre, offset);
}

double ConvertMarkerTypeToAbsoluteFreq(int16_t type, double value, int16_t bins, int16_t points,
                                       int16_t direction, double span, double centre,
                                       double offset) {
  const int32_t p = std::max<int32_t>(points, 1);
  int32_t index = Kdl::SA::MarkerValueToPointIndex(
      type, value, static_cast<uint32_t>(std::max<int16_t>(bins, 0)), static_cast<uint32_t>(p),
      static_cast<int32_t>(Codes::kMarkerKind.reverse(direction)), span, centre, offset);
  index = std::clamp(index, 0, p - 1);
  // With 4 points, span 400 and centre 1000, index 0 gives 1000 + 400 * (0.125 - 0.5) = 850 and
  // index 3 gives 1150; the outer points lie half a step inside the span.
  return offset + centre + span * ((index + 0.5) / p - 0.5);
}

void IntConvertYvalueToCableLoss(double* out, const double* in, uint32_t first, uint32_t end) {
  // Each output depends on the input of the same index alone, which is what allows out and in to
  // be one array.
  for (uint32_t k = first; k < end; ++k) out[k] = in[k] * 0.5;
}

void IntConvertCableLossToYvalue(double* out, const double* in, uint32_t first, uint32_t end) {
  for (uint32_t k = first; k < end; ++k) out[k] = in[k] * 2.0;
}

void IntConvertReflectionCoefficientToYvalue(double* out, const double* in, uint32_t first,
                                             uint32_t end, int16_t unit) {
  // In MilliRho the stored number is a thousand times the coefficient, so 100 stands for 0.1 and
  // converts to -20 dB.
  const double divisor = UnitOf(unit) == Sys::Unit::MilliRho ? 1000.0 : 1.0;
  for (uint32_t k = first; k < end; ++k) out[k] = 20.0 * std::log10(in[k] / divisor);
}

void IntConvertYvalueToReflectionCoefficient(double* out, const double* in, uint32_t first,
                                             uint32_t end, int16_t unit) {
  const double factor = UnitOf(unit) == Sys::Unit::MilliRho ? 1000.0 : 1.0;
  for (uint32_t k = first; k < end; ++k) {
    double rho = std::pow(10.0, in[k] / 20.0);
    // A positive dB value would give a coefficient above 1; it is capped, so 6 dB yields 1, or
    // 1000 in MilliRho.
    if (Sys::IsDefinitelyGreater(rho, 1.0, kUlps)) rho = 1.0;
    out[k] = rho * factor;
  }
}

double IntConvertVswrToYvalue(double vswr) {
  // The negated test also sends NaN to the missing value.
  if (!(vswr >= 1.0)) return kMissing;
  // A VSWR of 3 gives 2 / 4 = 0.5, about -6.02 dB. At exactly 1 the quotient is 0 and
  // Log10OrNothing supplies its substitute.
  return Log10OrNothing((vswr - 1.0) / (vswr + 1.0), 20.0);
}

double IntConvertYvalueToVswr(double y) {
  double rho = std::pow(10.0, y / 20.0);
  if (Sys::IsDefinitelyGreater(rho, 1.0, kUlps)) rho = 1.0;
  // Full reflection would divide by zero, so a coefficient within the tolerance of 1 returns a
  // large fixed number. For comparison, -20 dB gives 1.1 / 0.9, about 1.22.
  if (Sys::AlmostEqual<double>(rho, 1.0, kUlps)) return 1e33;
  return (1.0 + rho) / (1.0 - rho);
}

// Delay is the negative phase slope over a window of aperture steps. The points written are not
// first to end - 1 but those whose window the new phase values affect.
void IntConvertYvalueToGroupDelay(float* out, const double* xRange, const float* phase,
                                  int32_t aperture, uint32_t first, uint32_t end, int32_t count) {
  if (count <= 0 || !xRange) return;
  // The window runs from k - b to k + a, and a + b equals the aperture; an odd one puts the extra
  // step on the left, so 3 gives a = 1 and b = 2.
  const int64_t a = aperture / 2;
  const int64_t b = (aperture + 1) / 2;
  // With aperture 3, first 10, end 20 and count 100, points 8 to 18 are computed: the window of 18
  // ends at 19, the last new value, and later points wait for the next call. Once end reaches
  // count, the rest is finished with windows cut at the last point.
  const int64_t from = std::max<int64_t>(int64_t{first} - a - 1, 0);
  const int64_t to =
      end < static_cast<uint32_t>(count) ? std::max<int64_t>(int64_t{end} - a, 0) : int64_t{count};
  const double step = count > 1 ? (xRange[1] - xRange[0]) / (count - 1) : 0.0;
  for (int64_t k = from; k < to && k < count; ++k) {
    int64_t u = std::min<int64_t>(k + a, count - 1);
    int64_t l = k - b;
    if (l <= 0) {
      l = 0;
      // At the left edge the window is cut to start at 0; if it would then span nothing, point 1
      // is used as its upper end.
      if (u == 0) u = 1;
    }
    // The factor 360 turns degrees into cycles: a fall of 36 degrees over one step of 1e6 gives 36
    // / 3.6e8 = 1e-7.
    const float divisor = static_cast<float>(360.0 * step * static_cast<double>(u - l));
    if (count < 2 || u >= count || u == l || divisor == 0.0f || !std::isfinite(divisor)) {
      out[k] = kMissingFloat;
      continue;
    }
    out[k] = -(phase[u] - phase[l]) / divisor;
  }
}

void IntWrapPhase(float* out, const float* in, uint32_t first, uint32_t end) {
  // The whole run is examined before anything is written: one invalid or infinite point makes the
  // complete output missing, and in-place use still reads unmodified input.
  bool invalid = false;
  for (uint32_t k = first; k < end && !invalid; ++k)
    invalid = IsInvalid(in[k]) || std::isinf(in[k]);
  for (uint32_t k = first; k < end; ++k) out[k] = invalid ? kMissingFloat : WrapOne(in[k]);
}

// Adds up wrapped differences between neighbours: 170, -170, -150 becomes 170, 190, 210. In the
// state, c is the next output and d the latest valid step.
void IntUnwrapPhase(float* out, const float* in, uint32_t first, uint32_t end) {
  if (end <= first) return;
  auto valid = [](float v) { return !IsInvalid(v); };
  float c = 0;
  float d = 0;
  const uint32_t f = first;
  if (f == 0) {
    c = valid(in[0]) ? in[0] : 0.0f;
  } else if (valid(in[f])) {
    d = WrapOne(in[f] - in[f - 1]);
    // A run that does not start at 0 continues from the previous output, so out[f - 1] must
    // already hold the result of the earlier run.
    c = out[f - 1] + d;
  } else {
    // Continue the run before f: the last point where both input and output are valid.
    uint32_t j = f - 1;
    while (j >= 1 && !(valid(in[j]) && valid(out[j]))) --j;
    // The search stops at 0 even if nothing qualifies; an invalid input there makes the run
    // restart from 0. The step d is taken from the outputs before the gap and carries the points
    // after f.
    c = valid(in[j]) ? out[j] : 0.0f;
    d = j > 0 && valid(in[j - 1]) ? out[j] - out[j - 1] : 0.0f;
  }
  for (uint32_t k = f; k + 1 < end; ++k) {
    // Read both inputs before the output is written: out may be in.
    const float here = in[k];
    const float next = in[k + 1];
    out[k] = c;
    // Next to an invalid point d keeps its last value, so the output goes on with the same slope:
    // 170, -170, invalid, -130 gives 170, 190, 210, 230.
    if (valid(here) && valid(next)) d = WrapOne(next - here);
    c += d;
  }
  // The last point has no successor to form a difference with, so it is written outside the loop;
  // a run of one point consists of this line alone.
  out[end - 1] = c;
}

int16_t GetPointerToYseries(SwpSwRg* rg, SwpYserie** out, int16_t kind) {
  SwpYserie* first = nullptr;
  SwpYserie* second = nullptr;
  if (!rg || !out || !DescriptorsOf(*rg, kind, first, second)) return 0;
  // Both entries are written, the second as null for the limit lines, so out needs room for two
  // pointers for every valid kind. On failure neither is touched.
  out[0] = first;
  out[1] = second;
  return second ? 2 : 1;
}

int16_t SwpSmpsAllocAndLock(SwpSwRg* rg, int16_t kind, double** first, double** second) {
  SwpYserie* a = nullptr;
  SwpYserie* b = nullptr;
  if (!rg || !first || !DescriptorsOf(*rg, kind, a, b)) return -1;
  // A block for pointCount doubles, locked; a block that cannot be locked is freed again.
  auto allocate = [](SwpYserie& s) -> double* {
    GenElems block = s.samples;
    if (GenElemsAlloc(&block, s.pointCount, 8, 0) != 0) return nullptr;
    // The descriptor takes the new handle after the allocation has succeeded, so a failed
    // allocation leaves it as it was.
    s.samples = block;
    auto* data = static_cast<double*>(GenElemsLock(&block));
    // This also sets pointCount to 0, so the caller must fill it in again before another attempt.
    if (!data) SwpYserieFree(&s);
    return data;
  };
  *first = allocate(*a);
  if (!*first) return -1;
  if (second && b) {
    *second = allocate(*b);
    if (!*second) {
      // The first block is still locked at this point and is unlocked before it is freed.
      GenElems block = a->samples;
      GenElemsUnlock(&block);
      *first = nullptr;
      SwpYserieFree(a);
      return -1;
    }
  } else if (b) {
    // The kind has a second descriptor but the caller asked for no pointer to it, so its block is
    // released and its point count becomes 0.
    SwpYserieFree(b);
  }
  return 0;
}

void SwpSmpsUnlock(SwpSwRg* rg, int16_t kind, double** first, double** second) {
  SwpYserie* a = nullptr;
  SwpYserie* b = nullptr;
  if (!rg || !DescriptorsOf(*rg, kind, a, b)) return;
  // A non-null pointer is the sign that its block is locked; the unlocking itself goes by the
  // descriptor's handle. The pointers are not cleared here, so a second call with them would
  // unlock again.
  if (first && *first) {
    GenElems block = a->samples;
    GenElemsUnlock(&block);
  }
  if (second && *second && b) {
    GenElems block = b->samples;
    GenElemsUnlock(&block);
  }
}

// Releases the blocks without unlocking them, so SwpSmpsUnlock comes first. For a two-descriptor
// kind both are emptied.
void SwpSmpsFree(SwpSwRg* rg, int16_t kind) {
  SwpYserie* a = nullptr;
  SwpYserie* b = nullptr;
  if (!rg || !DescriptorsOf(*rg, kind, a, b)) return;
  SwpYserieFree(a);
  if (b) SwpYserieFree(b);
}

void SwpYserieFree(SwpYserie* series) {
  if (!series) return;
  GenElems block = series->samples;
  if (block != 0) GenElemsFree(&block);
  // Handle 0 means no block, so freeing the same descriptor twice does nothing more, and
  // ReadSamples sees it as an empty trace.
  series->samples = 0;
  series->pointCount = 0;
}

}  // namespace Kdl::Api
