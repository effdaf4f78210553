#include "data/TraceScans.h"

#include <array>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>

#include "Runtime/Compare.h"

namespace Kdl::SA {

namespace {

constexpr float kLargest = FLT_MAX;
constexpr uint32_t kLastPoint = kTracePoints - 1;

// log2(1 + k / 16384) for the 14 leading mantissa bits.
const std::array<float, 16384>& Log2Table() {
  static const std::array<float, 16384> table = [] {
    std::array<float, 16384> t{};
    for (size_t k = 0; k < t.size(); ++k)
      t[k] = static_cast<float>(std::log2(1.0 + static_cast<double>(k) / 16384.0));
    return t;
  }();
  return table;
}

// floor(x) as a 32-bit integer, saturated; 0 for NaN.
int32_t FloorToInt(double x) {
  if (std::isnan(x)) return 0;
  const double f = std::floor(x);
  if (f < -2147483648.0) return std::numeric_limits<int32_t>::min();
  if (f > 2147483647.0) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(f);
}

int32_t Saturate(int64_t x) {
  if (x < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  if (x > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(x);
}

bool SpanIsZero(double span) {
  return Sys::UlpDistance(span, 0.0) <= 10;
}

double RelativeValue(double span, double index, double points) {
  return span * ((index + 0.5) / points - 0.5);
}

// One aggregate of a bin group first .. last (both inside the values).
struct Aggregate {
  float value = 0;
  bool found = false;
};

template <class Take>
Aggregate Mean(const float* values, int32_t first, int32_t last, Take take) {
  float sum = 0;
  uint32_t n = 0;
  for (int32_t k = first; k <= last; ++k)
    if (take(values[k])) {
      sum += values[k];
      ++n;
    }
  if (n == 0) return {};
  return {sum / static_cast<float>(n), true};
}

template <class Take>
Aggregate Extreme(const float* values, int32_t first, int32_t last, bool largest, Take take) {
  Aggregate a;
  for (int32_t k = first; k <= last; ++k) {
    const float v = values[k];
    if (!take(v)) continue;
    if (!a.found || (largest ? v > a.value : v < a.value)) a = {v, true};
  }
  return a;
}

bool IsMerValue(float v) {
  return v > 0;
}
bool IsChannelValue(float v) {
  return v != kLargest;
}

}  // namespace

int32_t RoundToInt(double x) {
  if (std::isnan(x)) return 0;
  const double r = x < 0 ? std::trunc(x - 0.5) : std::trunc(x + 0.5);
  if (r < -2147483648.0) return std::numeric_limits<int32_t>::min();
  if (r > 2147483647.0) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(r);
}

float FastDecibels(float v) {
  uint32_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  if (bits == 0) return 750.0f;
  const int32_t exponent = static_cast<int32_t>((bits >> 23) & 0xFFu) - 127;
  const uint32_t mantissa = (bits >> 9) & 0x3FFFu;
  const float log2 = static_cast<float>(exponent) + Log2Table()[mantissa];
  const float level = static_cast<float>(log2 * static_cast<double>(0.30102998f));
  return level * -10.0f;
}

TraceExtremes FindTraceMinMax(const float* values, uint32_t count) {
  TraceExtremes r{{kLargest, 0}, {-kLargest, 0}};
  for (uint32_t i = 1; i < count; ++i) {
    const float v = values[i];
    if (v < r.minimum.value) r.minimum = {v, i};
    if (v > r.maximum.value) r.maximum = {v, i};
  }
  return r;
}

TraceExtremes FindTraceMinMax631(const float* values) {
  return FindTraceMinMax(values, kTracePoints);
}

TracePoint FindNextHigherMinimum(float x, const float* values, uint32_t count) {
  TracePoint best{kLargest, 0};
  TracePoint lowest{kLargest, 0};
  bool found = false;
  for (uint32_t i = 0; i < count; ++i) {
    const float v = values[i];
    if (v < lowest.value) lowest = {v, i};
    if (v > x && v < best.value) {
      best = {v, i};
      found = true;
    }
  }
  return found ? best : lowest;
}

std::optional<TracePoint> FindNextHigherMinimum631(const float* trace, uint32_t index) {
  if (!trace || index >= kTracePoints) return std::nullopt;
  return FindNextHigherMinimum(trace[index], trace, kTracePoints);
}

TracePoint FindNextLowerMaximum631(float x, const float* values) {
  TracePoint best{-kLargest, 0};
  TracePoint highest{-kLargest, 0};
  bool found = false;
  for (uint32_t i = 0; i < kTracePoints; ++i) {
    const float v = values[i];
    if (v > highest.value) highest = {v, i};
    if (v < x && v > best.value) {
      best = {v, i};
      found = true;
    }
  }
  return found ? best : highest;
}

std::optional<TracePoint> FindNextLowerMaximumAt(const TraceSource& source, uint32_t number,
                                                 uint32_t index) {
  const float* trace = source.getTrace(number);
  if (!trace || index >= kTracePoints) return std::nullopt;
  return FindNextLowerMaximum631(trace[index], trace);
}

void ListLowestPoints631(const float* trace, uint32_t n, std::vector<uint32_t>& list) {
  list.clear();
  if (n == 0 || !trace) return;
  TracePoint point = FindTraceMinMax631(trace).minimum;
  list.push_back(point.index);
  while (list.size() < n) {
    point = FindNextHigherMinimum(point.value, trace, kTracePoints);
    list.push_back(point.index);
  }
}

bool ListHighestPoints631(const TraceSource& source, uint32_t number, uint32_t n,
                          std::vector<uint32_t>& list) {
  list.clear();
  const float* trace = source.getTrace(number);
  if (!trace) return false;
  if (n == 0) return true;
  TracePoint point = FindTraceMinMax631(trace).maximum;
  list.push_back(point.index);
  while (list.size() < n) {
    point = FindNextLowerMaximum631(point.value, trace);
    list.push_back(point.index);
  }
  return true;
}

BinRange PointToBinRange(float ratio, int32_t index) {
  const float start = static_cast<float>(index) * ratio;
  const float end = static_cast<float>(index + int64_t{1}) * ratio;
  return {FloorToInt(start + 0.5), Saturate(int64_t{FloorToInt(end + 0.5)} - 1)};
}

BinRange PointToBinRange631(float ratio, int32_t index) {
  BinRange r = PointToBinRange(ratio, index);
  if (r.last < 0) r.first = r.last = 0;
  if (r.first > r.last) r.first = r.last;
  return r;
}

int32_t BinToPointIndex(uint32_t bins, uint32_t points, int32_t bin, int32_t orientation) {
  int64_t index = 0;
  if (bins == 0) {
    index = points / 2;
  } else {
    const double x = (static_cast<double>(points) / bins) * (bin + 0.5) - 0.5;
    index = RoundToInt(x);
  }
  if (orientation == 2) index = int64_t{points} - index - 1;
  return Saturate(index);
}

int32_t BinToPointIndex631(uint32_t bins, int32_t bin, int32_t orientation) {
  return BinToPointIndex(bins, kTracePoints, bin, orientation);
}

int32_t RelativeFrequencyToPointIndex(uint32_t points, double span, double relative) {
  if (SpanIsZero(span)) return Saturate((points - 1u) / 2u);
  return RoundToInt(relative * points / span + (static_cast<double>(points) - 1.0) * 0.5);
}

int32_t RelativeFrequencyToPointIndex631(double span, double relative) {
  if (SpanIsZero(span)) return 315;
  return RoundToInt(relative * 631.0 / span + 315.0);
}

double PointIndexToAbsoluteFrequency(double span, uint32_t points, int32_t index, double centre,
                                     double offset) {
  return RelativeValue(span, index, points) + centre + offset;
}

int32_t AbsoluteFrequencyToPointIndex(double span, uint32_t points, double frequency, double centre,
                                      double offset) {
  return RelativeFrequencyToPointIndex(points, span, frequency - centre - offset);
}

int32_t MarkerValueToPointIndex(int32_t type, double value, uint32_t bins, uint32_t points,
                                int32_t orientation, double span, double centre, double offset) {
  switch (type) {
    case 0:
      return BinToPointIndex(bins, points, RoundToInt(value), orientation);
    case 1:
      return RelativeFrequencyToPointIndex(points, span, value);
    case 2:
      return RelativeFrequencyToPointIndex(points, span, value - centre - offset);
    default:
      return 0;
  }
}

double PointIndexToMarkerValue(int32_t type, int32_t index, uint32_t bins, uint32_t points,
                               int32_t orientation, double span, double centre, double offset) {
  switch (type) {
    case 0: {
      if (bins == 0) return 0.0;
      const int64_t j = orientation == 2 ? int64_t{points} - index - 1 : index;
      const float ratio = static_cast<float>(static_cast<double>(bins) / points);
      const BinRange r = PointToBinRange(ratio, Saturate(j));
      return RoundToInt((static_cast<double>(r.first) + r.last) * 0.5);
    }
    case 1:
      return RelativeValue(span, index, points);
    case 2:
      return RelativeValue(span, index, points) + centre + offset;
    default:
      return 0.0;
  }
}

int32_t MarkerValueToPointIndex631(int32_t type, uint32_t bins, int32_t orientation, double value,
                                   double span, double centre, double offset) {
  switch (type) {
    case 0:
      return BinToPointIndex631(bins, RoundToInt(value), orientation);
    case 1:
      return RelativeFrequencyToPointIndex631(span, value);
    case 2:
      return RelativeFrequencyToPointIndex631(span, value - centre - offset);
    default:
      return 0;
  }
}

double PointIndexToMarkerValue631(int32_t index, int32_t orientation, double span, double centre,
                                  double offset, int32_t type, uint32_t bins) {
  switch (type) {
    case 0: {
      if (bins == 0) return 0.0;
      const int64_t j = orientation == 2 ? int64_t{kLastPoint} - index : index;
      const float ratio = static_cast<float>(static_cast<double>(bins) / kTracePoints);
      const BinRange r = PointToBinRange631(ratio, Saturate(j));
      return RoundToInt((static_cast<double>(r.first) + r.last) * 0.5);
    }
    case 1:
      return RelativeValue(span, index, kTracePoints);
    case 2:
      return RelativeValue(span, index, kTracePoints) + centre + offset;
    default:
      return 0.0;
  }
}

void ResampleBinsToTraceDb(uint32_t bins, const float* values, float* trace, int32_t orientation,
                           int32_t traceMode, int32_t detector) {
  if (bins == 0 || !values || !trace || (orientation != 1 && orientation != 2)) return;
  if (detector != 0 && detector != 2 && detector != 3) return;
  const float ratio = static_cast<float>(static_cast<double>(bins) / kTracePoints);
  const int32_t lastBin = Saturate(int64_t{bins} - 1);
  for (uint32_t i = 0; i < kTracePoints; ++i) {
    const uint32_t j = orientation == 2 ? kLastPoint - i : i;
    BinRange r = PointToBinRange(ratio, static_cast<int32_t>(j));
    if (r.last > lastBin) r.last = lastBin;  // never beyond the values
    const Aggregate a = detector == 0 ? Mean(values, r.first, r.last, IsMerValue)
                                      : Extreme(values, r.first, r.last, detector == 2, IsMerValue);
    if (!a.found) continue;
    const float level = FastDecibels(a.value);
    if (traceMode == 0 || (traceMode == 1 && level < trace[i]) ||
        (traceMode == 2 && level > trace[i]))
      trace[i] = level;
  }
}

void ResampleBinsToTrace(uint32_t bins, const float* values, float* trace, int32_t orientation,
                         int32_t traceMode, int32_t detector, uint32_t sweepsDone,
                         uint32_t averageCount) {
  if (bins == 0 || !values || !trace || (orientation != 1 && orientation != 2)) return;
  if (detector != 0 && detector != 2 && detector != 3) return;
  if (traceMode < 0 || traceMode > 2) return;
  const float ratio = static_cast<float>(static_cast<double>(bins) / kTracePoints);
  const int32_t lastBin = Saturate(int64_t{bins} - 1);
  const float done = static_cast<float>(sweepsDone);
  // An average over no sweeps would divide by zero: it counts as an average over one.
  const float count = static_cast<float>(averageCount == 0 ? 1 : averageCount);
  for (uint32_t i = 0; i < kTracePoints; ++i) {
    const uint32_t j = orientation == 2 ? kLastPoint - i : i;
    BinRange r = PointToBinRange631(ratio, static_cast<int32_t>(j));
    if (r.last > lastBin) r.last = lastBin;  // never beyond the values
    if (r.first > r.last) r.first = r.last;
    const Aggregate a = detector == 0
                            ? Mean(values, r.first, r.last, IsChannelValue)
                            : Extreme(values, r.first, r.last, detector == 2, IsChannelValue);
    if (!a.found) continue;
    if (traceMode != 2)
      trace[i] = a.value;
    else if (done < count)
      trace[i] = (done * trace[i] + a.value) / (done + 1.0f);
    else
      trace[i] = ((count - 1.0f) * trace[i] + a.value) / count;
  }
}

float MeanPowerToDb(uint32_t count, const float* values) {
  if (!values) return 0.0f;
  float sum = 0;
  uint32_t taken = 0;
  for (uint32_t k = 0; k < count; ++k) {
    if (values[k] < 0) continue;
    sum += values[k];
    ++taken;
  }
  if (taken == 0) return 0.0f;
  return FastDecibels(sum / static_cast<float>(taken));
}

namespace {
constexpr double kMetresPerSecond = 300000000.0;
constexpr double kMilesPerSecond = 186411.35767120018;
}  // namespace

double SecondsToDistance(double seconds, uint32_t unit) {
  if (unit == 12) return seconds * kMetresPerSecond;
  if (unit == 26) return seconds * kMilesPerSecond;
  return seconds;
}

double DistanceToSeconds(double distance, uint32_t unit) {
  if (unit == 12) return distance / kMetresPerSecond;
  if (unit == 26) return distance / kMilesPerSecond;
  return distance;
}

}  // namespace Kdl::SA
