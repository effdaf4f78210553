// Numeric routines on display traces (arrays of floats): minimum and maximum scans, searches for
// the next higher or lower value, ranked point lists, conversions between marker values and
// point indexes for the three marker x types (0 bin number, 1 frequency relative to the centre,
// 2 absolute frequency), the resampling of per-bin results onto the 631 display points, the
// average MER and the echo-delay conversions. They keep no state and allocate nothing but the
// result lists.
//
// Scans resolve ties to the lowest index and compare strictly, so NaN values never win. Routines
// that read a value at a given index refuse an index outside the trace (an empty result).
//
// Orientation code: 1 normal, 2 reversed (point i shows bin group 630 - i); the resampling does
// nothing for any other code, the marker conversions keep the order for it.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace Kdl::SA {

inline constexpr uint32_t kTracePoints = 631;

struct TracePoint {
  float value;
  uint32_t index;
};

struct TraceExtremes {
  TracePoint minimum;
  TracePoint maximum;
};

// Traces chosen by number (for example the display traces of a result).
class TraceSource {
 public:
  virtual ~TraceSource() = default;
  // The trace's 631 values; null when there is no such trace.
  virtual const float* getTrace(uint32_t number) const = 0;
};

// Half away from zero, saturated to the 32-bit range.
int32_t RoundToInt(double x);

// -10 log10(v) through a table of 16384 mantissa steps; 750.0 for a value whose bits are all 0.
float FastDecibels(float v);

// Smallest and largest value over indexes 1 .. count - 1: index 0 is never looked at. With
// count <= 1 the start values (largest float at index 0, lowest float at index 0).
TraceExtremes FindTraceMinMax(const float* values, uint32_t count);
TraceExtremes FindTraceMinMax631(const float* values);

// The smallest value strictly greater than x over 0 .. count - 1; when there is none, the
// overall minimum (the search wraps to the lowest point).
TracePoint FindNextHigherMinimum(float x, const float* values, uint32_t count);
// From the trace's value at index; empty for an index beyond the 631 points.
std::optional<TracePoint> FindNextHigherMinimum631(const float* trace, uint32_t index);
// The largest value strictly smaller than x over 0 .. 630; the overall maximum when none is.
TracePoint FindNextLowerMaximum631(float x, const float* values);
// From the value at index of trace `number`; empty when there is no such trace or the index is
// beyond the 631 points.
std::optional<TracePoint> FindNextLowerMaximumAt(const TraceSource& source, uint32_t number,
                                                 uint32_t index);

// n indexes: the minimum (over 1 .. 630), then n - 1 steps of FindNextHigherMinimum.
void ListLowestPoints631(const float* trace, uint32_t n, std::vector<uint32_t>& list);
// n indexes: the maximum (over 1 .. 630), then n - 1 steps of FindNextLowerMaximum631. False
// (and an empty list) when there is no such trace.
bool ListHighestPoints631(const TraceSource& source, uint32_t number, uint32_t n,
                          std::vector<uint32_t>& list);

struct BinRange {
  int32_t first;
  int32_t last;  // below first when the point covers no bin
};

// The bins that display point `index` covers, with ratio = bins / points.
BinRange PointToBinRange(float ratio, int32_t index);
// The same for 631 points, clamped: a range below 0 becomes 0 .. 0, and first never exceeds
// last.
BinRange PointToBinRange631(float ratio, int32_t index);

int32_t BinToPointIndex(uint32_t bins, uint32_t points, int32_t bin, int32_t orientation);
int32_t BinToPointIndex631(uint32_t bins, int32_t bin, int32_t orientation);
int32_t RelativeFrequencyToPointIndex(uint32_t points, double span, double relative);
int32_t RelativeFrequencyToPointIndex631(double span, double relative);
double PointIndexToAbsoluteFrequency(double span, uint32_t points, int32_t index, double centre,
                                     double offset);
int32_t AbsoluteFrequencyToPointIndex(double span, uint32_t points, double frequency, double centre,
                                      double offset);

// Point index of a marker value of x type `type`; 0 for an unknown type. The caller clamps the
// index into the trace.
int32_t MarkerValueToPointIndex(int32_t type, double value, uint32_t bins, uint32_t points,
                                int32_t orientation, double span, double centre, double offset);
// Marker value of a point index: the middle bin of the point (type 0), the frequency relative
// to the centre (1) or absolute (2); 0 for an unknown type.
double PointIndexToMarkerValue(int32_t type, int32_t index, uint32_t bins, uint32_t points,
                               int32_t orientation, double span, double centre, double offset);
int32_t MarkerValueToPointIndex631(int32_t type, uint32_t bins, int32_t orientation, double value,
                                   double span, double centre, double offset);
double PointIndexToMarkerValue631(int32_t index, int32_t orientation, double span, double centre,
                                  double offset, int32_t type, uint32_t bins);

// Per-carrier MER values (linear; values <= 0 and NaN are no values) onto the 631 points of
// `trace` in dB. detector: 0 mean, 2 maximum, 3 minimum. traceMode: 0 write, 1 keep the smaller,
// 2 keep the larger. A point whose bins hold no value is left as it was.
void ResampleBinsToTraceDb(uint32_t bins, const float* values, float* trace, int32_t orientation,
                           int32_t traceMode, int32_t detector);
// Channel-analysis bin values (the largest float is no value) onto the 631 points of `trace`,
// linear. detector: 0 mean, 2 maximum, 3 minimum. traceMode: 0 and 1 write, 2 average over
// sweepsDone earlier sweeps up to averageCount.
void ResampleBinsToTrace(uint32_t bins, const float* values, float* trace, int32_t orientation,
                         int32_t traceMode, int32_t detector, uint32_t sweepsDone,
                         uint32_t averageCount);
// The mean of the values >= 0 in dB (FastDecibels); 0.0 when every value is negative.
float MeanPowerToDb(uint32_t count, const float* values);

// Echo delay in seconds to a distance in metres (unit 12) or miles (unit 26), and back; any
// other unit leaves the value as it is.
double SecondsToDistance(double seconds, uint32_t unit);
double DistanceToSeconds(double distance, uint32_t unit);

}  // namespace Kdl::SA
