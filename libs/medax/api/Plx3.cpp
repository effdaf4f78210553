#include "api/Plx3.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <utility>

#include "Runtime/Compare.h"

namespace Kdl::Api::Plx3 {

namespace {

template <class V>
V Lookup(uint8_t code, std::initializer_list<std::pair<uint8_t, V>> rows, V fallback) {
  for (const auto& [from, to] : rows)
    if (from == code) return to;
  return fallback;
}

// Every code from `first` to `last` gives its own value.
uint32_t Identity(uint8_t code, uint8_t last, uint32_t fallback) {
  return code <= last ? code : fallback;
}

constexpr int kUlps = 10;

bool AlmostEqual(double a, double b) {
  return Sys::AlmostEqual<double>(a, b, kUlps);
}

// a above b by clearly more than kUlps ulps, by floating-point arithmetic alone: a ulp of any
// number up to m in size is at most m * 2^-52 (2^-1074 below the normal numbers), so a difference
// beyond twice (kUlps + 1) such ulps spans more than kUlps of them, whatever the rounding of the
// difference. False for NaN and infinite operands; the exact test decides those and near values.
bool FarAbove(double a, double b) {
  const double ulp = std::max(std::max(std::fabs(a), std::fabs(b)) * 0x1p-52, 0x1p-1074);
  return a - b > 2 * (kUlps + 1) * ulp;
}

// a > b by more than kUlps ulps. The far case, nearly every step of a resampling, needs no
// distance in ulps.
bool Above(double a, double b) {
  return FarAbove(a, b) || (a > b && !AlmostEqual(a, b));
}

// a < b, or a within kUlps ulps of b.
bool UpTo(double a, double b) {
  return a < b || (!FarAbove(a, b) && AlmostEqual(a, b));
}

}  // namespace

uint32_t MapUnit(uint8_t code) {
  return Lookup<uint32_t>(code,
                          {{0, 0},   {1, 5},   {2, 6},  {3, 19},  {4, 7},   {7, 13},  {10, 16},
                           {11, 15}, {14, 17}, {22, 1}, {23, 2},  {24, 3},  {25, 4},  {26, 23},
                           {27, 12}, {28, 9},  {29, 8}, {30, 14}, {31, 10}, {35, 21}, {36, 11}},
                          28);
}

uint32_t MapOffOn(uint8_t code) {
  return code == 0 ? 0 : 1;
}

uint32_t MapThreeWay(uint8_t code) {
  return Identity(code, 1, 2);
}

uint32_t MapThreeLevels(uint8_t code) {
  return Identity(code, 2, 3);
}

uint32_t MapSweepMode(uint8_t code) {
  return Lookup<uint32_t>(code, {{0, 0}, {1, 0}, {2, 1}}, 2);
}

double MapRbw(uint8_t code) {
  return Lookup<double>(code,
                        {{0, 1000},
                         {1, 3000},
                         {2, 10000},
                         {3, 30000},
                         {4, 100000},
                         {5, 300000},
                         {6, 1000000},
                         {7, 100},
                         {8, 300},
                         {9, 200000},
                         {10, 200},
                         {11, 9000},
                         {12, 120000},
                         {13, 1000000},
                         {14, 600000},
                         {15, 3000000},
                         {16, 7000000}},
                        0);
}

double MapVbw(uint8_t code) {
  return Lookup<double>(code,
                        {{0, 10},
                         {1, 30},
                         {2, 100},
                         {3, 300},
                         {4, 1000},
                         {5, 3000},
                         {6, 10000},
                         {7, 30000},
                         {8, 100000},
                         {9, 300000},
                         {10, 1000000},
                         {11, 3000000}},
                        0);
}

double MapScaleRange(uint8_t code) {
  if (code > 40) return 0;
  return Lookup<double>(code,
                        {{1, 50},     {2, 20},    {5, 6},     {6, 2},     {7, 10},     {8, 1.5},
                         {9, 1.1},    {11, 200},  {12, 200},  {13, 20},   {14, 0.001}, {15, 0.01},
                         {16, 0.1},   {17, 1},    {18, 1},    {19, 10},   {21, 1000},  {22, 1},
                         {23, 20},    {24, 10},   {25, 180},  {26, 1e-9}, {27, 2e-9},  {28, 5e-9},
                         {29, 1e-8},  {30, 2e-8}, {31, 5e-8}, {32, 1e-7}, {33, 2},     {34, 5},
                         {35, 0.003}, {36, 0.03}, {37, 0.3},  {38, 3},    {39, 30},    {40, 300}},
                        100);  // 0, 3, 4, 10 and 20
}

uint32_t MapMarkerType(uint8_t code) {
  return Lookup<uint32_t>(
      code, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {7, 0}, {8, 0}, {4, 1}, {5, 1}, {6, 1}}, 2);
}

uint32_t MapAudioDemodMode(uint8_t code) {
  return Lookup<uint32_t>(code, {{0, 2}, {1, 1}, {2, 0}}, 3);
}

uint32_t MapAudioDemodSelect(uint8_t code) {
  return Lookup<uint32_t>(code, {{0, 1}, {1, 0}}, 2);
}

uint32_t MapPmStandardExt(uint8_t code) {
  return Lookup<uint32_t>(
      code, {{0, 0}, {1, 1}, {2, 2}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 8}, {8, 9}, {9, 3}}, 10);
}

uint32_t MapPmUserVbw(uint8_t code) {
  return Identity(code, 3, 4);
}

uint32_t MapPowerSensor(std::string_view text) {
  for (const auto& [model, value] :
       {std::pair<std::string_view, uint32_t>{"A44", 4}, {"A18", 2}, {"A14", 3}, {"A1", 1}})
    if (text.find(model) != std::string_view::npos) return value;
  return 0;
}

uint32_t MapTriggerMode(uint8_t code) {
  return Identity(code, 3, 5);
}

uint32_t MapTriggerSource(uint8_t code) {
  if (code >= 4 && code <= 7) return 0;
  return Lookup<uint32_t>(code, {{0, 0}, {1, 2}, {2, 1}, {3, 1}}, 4);
}

uint32_t MapTriggerSlope(uint8_t code) {
  if (code == 3) return 1;
  return code <= 7 ? 0 : 2;
}

uint32_t MapRfInput(uint8_t code) {
  return Identity(code, 2, 5);
}

uint32_t MapTraceMode(uint8_t code) {
  return Lookup<uint32_t>(code, {{0, 0}, {1, 1}, {2, 3}, {3, 2}}, 4);
}

uint32_t MapDetector(uint8_t code) {
  return Lookup<uint32_t>(
      code, {{1, 3}, {2, 0}, {3, 5}, {4, 2}, {5, 1}, {6, 5}, {7, 6}, {8, 3}, {9, 4}}, 7);
}

uint32_t MapSaMeasurementMode(uint8_t code) {
  return Lookup<uint32_t>(code, {{1, 0}, {4, 1}, {5, 3}, {7, 2}, {10, 4}}, 14);
}

uint32_t MapChannelPowerMode(uint8_t code) {
  return Lookup<uint32_t>(code, {{0, 0}, {2, 1}}, 2);
}

uint32_t MapDynamicRange(uint8_t code) {
  return Lookup<uint32_t>(code, {{0, 1}, {1, 0}}, 2);
}

uint32_t MapFreqInputMode(uint8_t code) {
  return Lookup<uint32_t>(code, {{0, 0}, {1, 2}, {2, 4}, {3, 3}}, 5);
}

uint32_t MapNaFormat(uint8_t code) {
  return Lookup<uint32_t>(code, {{0, 0}, {1, 6}, {2, 1}, {3, 5}, {4, 7}, {5, 8}}, 9);
}

uint32_t MapMagnitudeRange(uint8_t code) {
  return Lookup<uint32_t>(code, {{22, 0}, {33, 1}, {34, 2}, {7, 3}, {2, 4}, {1, 5}, {0, 6}}, 9);
}

uint32_t MapVswrRange(uint8_t code) {
  return Lookup<uint32_t>(code, {{9, 0}, {8, 1}, {6, 2}, {5, 3}, {24, 4}, {23, 5}}, 7);
}

uint32_t MapReflectionRange(uint8_t code) {
  return Lookup<uint32_t>(code,
                          {{14, 0},
                           {18, 0},
                           {35, 2},
                           {38, 2},
                           {15, 3},
                           {19, 3},
                           {36, 5},
                           {39, 5},
                           {16, 6},
                           {20, 6},
                           {37, 8},
                           {40, 8},
                           {17, 9},
                           {21, 9}},
                          10);
}

double MapCableLossRange(uint8_t code) {
  return Lookup<double>(code, {{22, 1}, {33, 2}, {34, 5}, {7, 10}, {2, 20}, {1, 50}, {0, 100}},
                        100);
}

uint32_t MapGroupDelayRange(uint8_t code) {
  return code >= 26 && code <= 31 ? code - 26u : 6u;
}

uint32_t MapPhaseRange(double degrees) {
  constexpr double kBounds[] = {90, 180, 360, 1000, 2000, 5000, 10000, 20000, 50000};
  for (uint32_t k = 0; k < std::size(kBounds); ++k)
    if (degrees <= kBounds[k]) return k;
  return 9;
}

uint32_t MapReflectionUnit(uint8_t code) {
  if ((code >= 14 && code <= 17) || (code >= 35 && code <= 37)) return 0;
  if ((code >= 18 && code <= 21) || (code >= 38 && code <= 40)) return 1;
  return 2;
}

namespace {

// The results and table values of N series.
template <size_t N>
struct InterpolatedSeries {
  float* out[N];
  const float* ys[N];
};

// Point i of every series, on the table segment lo..hi (dx wide, the point `offset` past lo).
template <size_t N, size_t... K>
void SetInterpolatedPoint(const InterpolatedSeries<N>& s, size_t i, size_t lo, size_t hi, double dx,
                          double offset, std::index_sequence<K...>) {
  ((s.out[K][i] =
        dx == 0 ? s.ys[K][lo]
                : s.ys[K][lo] + static_cast<float>((s.ys[K][hi] - s.ys[K][lo]) / dx * offset)),
   ...);
}

// The series of `tableYs` (each at least m points) through the first m points of tableX, at the
// first n targets, into `results`.
template <size_t N>
void InterpolateSeries(std::span<const double> targets,
                       const std::array<std::span<float>, N>& results,
                       std::span<const double> tableX,
                       const std::array<std::span<const float>, N>& tableYs, size_t n, size_t m) {
  if (m == 0) {
    for (const std::span<float>& result : results) std::fill_n(result.begin(), n, 0.0f);
    return;
  }
  if (m == 1) {
    for (size_t k = 0; k < N; ++k) std::fill_n(results[k].begin(), n, tableYs[k][0]);
    return;
  }
  // The series as plain pointers, each point's values written by one expression per series
  // (SetInterpolatedPoint): under the fuzz build a loop over the one or two series at every point
  // cost a comparison hook per series and point, some half of the interpolation's time.
  const double* const xs = tableX.data();
  InterpolatedSeries<N> series;
  for (size_t k = 0; k < N; ++k) {
    series.out[k] = results[k].data();
    series.ys[k] = tableYs[k].data();
  }
  size_t lo = 0;
  size_t hi = 1;
  for (size_t i = 0; i < n; ++i) {
    const double v = targets[i];
    if (Above(xs[hi], v)) {
      // the current segment holds v
    } else if (Above(xs[0], v)) {
      lo = 0;
      hi = 1;
    } else if (UpTo(xs[m - 1], v)) {
      lo = m - 2;
      hi = m - 1;
    } else {
      // A table whose x falls somewhere still ends at its last segment.
      while (hi < m - 1 && UpTo(xs[hi], v)) {
        ++lo;
        ++hi;
      }
    }
    SetInterpolatedPoint(series, i, lo, hi, xs[hi] - xs[lo], v - xs[lo],
                         std::make_index_sequence<N>());
  }
}

}  // namespace

void Interpolate(std::span<const double> targets, std::span<float> result,
                 std::span<const double> tableX, std::span<const float> tableY) {
  InterpolateSeries<1>(targets, {result}, tableX, {tableY}, std::min(targets.size(), result.size()),
                       std::min(tableX.size(), tableY.size()));
}

void Interpolate(std::span<const double> targets, std::span<float> result0,
                 std::span<float> result1, std::span<const double> tableX,
                 std::span<const float> tableY0, std::span<const float> tableY1) {
  const size_t n = std::min(targets.size(), result0.size());
  const size_t m = std::min(tableX.size(), tableY0.size());
  if (n != std::min(targets.size(), result1.size()) ||
      m != std::min(tableX.size(), tableY1.size())) {
    Interpolate(targets, result0, tableX, tableY0);
    Interpolate(targets, result1, tableX, tableY1);
    return;
  }
  InterpolateSeries<2>(targets, {result0, result1}, tableX, {tableY0, tableY1}, n, m);
}

double GridX(size_t i, double start, double stop, double sweepTime) {
  const double span = stop - start;
  if (span == 0) return static_cast<double>(i) * sweepTime / kGridPoints;
  return start + static_cast<double>(i) * span / kGridPoints;
}

Staged& StagedRecords() {
  static Staged staged{};
  return staged;
}

void Stage(Plx3TableRecord& target, const Plx3TableRecord& source) {
  std::memcpy(&target, &source, sizeof target);
  target.name[kPlx3NameSize - 1] = '\0';
  target.description[kPlx3NameSize - 1] = '\0';
  for (auto& band : target.bandNames) band[kPlx3BandNameSize - 1] = '\0';
}

void ResetStaged() {
  Staged& s = StagedRecords();
  for (Plx3TableRecord* r : {&s.info, &s.channelTable, &s.cableModel, &s.standard})
    std::memset(r, 0, sizeof *r);
}

std::string_view FieldText(const char* field, size_t size) {
  const void* end = std::memchr(field, '\0', size);
  return {field, end ? static_cast<size_t>(static_cast<const char*>(end) - field) : size};
}

}  // namespace Kdl::Api::Plx3
