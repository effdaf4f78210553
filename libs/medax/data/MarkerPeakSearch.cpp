#include "data/MarkerPeakSearch.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Common/Exception.h"
#include "Runtime/Compare.h"
#include "data/Trace.h"

namespace Kdl::SA {

namespace {

constexpr float kMissing = Sys::InvalidPoint<float>::value;
constexpr int kUlps = 10;

bool IsOn(const MarkerPeakSearcher::OnOffSetting* setting) {
  return setting && static_cast<uint32_t>(setting->getValue()) == 1;
}

class ReadLock {
 public:
  explicit ReadLock(Sys::DOB& object) : object_(object) { object_.lockRead(); }
  ~ReadLock() { object_.unlockRead(); }
  ReadLock(const ReadLock&) = delete;
  ReadLock& operator=(const ReadLock&) = delete;

 private:
  Sys::DOB& object_;
};

}  // namespace

MarkerPeakSearcher::MarkerPeakSearcher(std::string name, OnOffSetting* const* markerStates,
                                       Kdl::Common::DoubleSetting* const* markerPositions,
                                       uint32_t markerCount, Sys::DOB* traceObject0,
                                       Sys::DOB* traceObject1, OnOffSetting* searchRangeOn,
                                       Kdl::Common::DoubleSetting* searchRangeStart,
                                       Kdl::Common::DoubleSetting* searchRangeStop,
                                       OnOffSetting* thresholdOn,
                                       Kdl::Common::DoubleSetting* threshold)
    : name_(std::move(name)),
      markerCount_(markerCount),
      spectra_{dynamic_cast<Sys::SA::Spectrum*>(traceObject0),
               dynamic_cast<Sys::SA::Spectrum*>(traceObject1)},
      traceObjects_{traceObject0, traceObject1},
      searchRangeOn_(searchRangeOn),
      searchRangeStart_(searchRangeStart),
      searchRangeStop_(searchRangeStop),
      thresholdOn_(thresholdOn),
      threshold_(threshold) {
  const uint32_t n = std::min(markerCount, kMarkers);
  for (uint32_t k = 0; k < n; ++k) {
    markerStates_[k] = markerStates ? markerStates[k] : nullptr;
    markerPositions_[k] = markerPositions ? markerPositions[k] : nullptr;
  }
}

MarkerPeakSearcher::~MarkerPeakSearcher() {
  std::fill(std::begin(markerStates_), std::end(markerStates_), nullptr);
  std::fill(std::begin(markerPositions_), std::end(markerPositions_), nullptr);
  spectra_[0] = spectra_[1] = nullptr;
  traceObjects_[0] = traceObjects_[1] = nullptr;
  searchRangeOn_ = thresholdOn_ = nullptr;
  searchRangeStart_ = searchRangeStop_ = threshold_ = nullptr;
}

bool MarkerPeakSearcher::searchPeak(uint32_t marker, uint32_t trace) {
  return search(marker, trace, Kind::Peak);
}

bool MarkerPeakSearcher::searchNextPeak(uint32_t marker, uint32_t trace) {
  return search(marker, trace, Kind::NextPeak);
}

bool MarkerPeakSearcher::searchMinimum(uint32_t marker, uint32_t trace) {
  return search(marker, trace, Kind::Minimum);
}

// The searcher holds six entries whatever count it was given: a marker beyond them is out of
// range as well.
void MarkerPeakSearcher::checkMarker(uint32_t marker) const {
  if (marker >= markerCount_ || marker >= kMarkers || !markerPositions_[marker])
    throw Kdl::Common::ExecutionError("Marker index out of range");
  if (!IsOn(markerStates_[marker]))
    throw Kdl::Common::ExecutionError("Marker with specified index not enabled");
}

bool MarkerPeakSearcher::search(uint32_t marker, uint32_t trace, Kind kind) {
  checkMarker(marker);
  if (trace > 1 || !traceObjects_[trace] || !spectra_[trace]) return false;
  Kdl::Common::DoubleSetting& position = *markerPositions_[marker];
  std::optional<double> x;
  {
    ReadLock lock(*traceObjects_[trace]);
    PeakSearchContext c;
    if (!prepare(trace, c)) return false;
    std::optional<uint32_t> found;
    if (kind == Kind::NextPeak) {
      const std::optional<uint32_t> reference =
          xToSearchIndex(*c.spectrum, c.count, position.getValue());
      found = Search(c, Kind::NextPeak, reference.value_or(c.count));
      if (!found) found = Search(c, Kind::Peak, c.count);
    } else {
      found = Search(c, kind, c.count);
    }
    if (found && *found < c.count) x = c.spectrum->pointIndexToX(*found);
  }
  if (!x) return false;
  position.set(*x);
  return true;
}

bool MarkerPeakSearcher::prepare(uint32_t trace, PeakSearchContext& c) const {
  const Sys::SA::Spectrum& spectrum = *spectra_[trace];
  if (!spectrum.getStateFlag() || spectrum.getValidPointCount() == 0) return false;
  // The list's storage is kept per thread: a search allocates nothing.
  static thread_local std::vector<uint32_t> used;
  used.clear();
  spectrum.getUsedTraceIndices(used);
  const uint32_t seriesCount = std::max<uint32_t>(1, spectrum.getNumberOfTraces());
  if (used.empty() || used.front() >= seriesCount) return false;
  const Sys::Series<float>& series = spectrum.getYSeries(used.front());

  c.spectrum = &spectrum;
  c.series = &series;
  c.values = series.getValues();
  c.count = spectrum.getEndIndex();
  if (c.count == 0) return false;
  c.first = 0;
  c.last = c.count - 1;
  if (IsOn(searchRangeOn_)) {
    const auto start = searchRangeStart_
                           ? xToSearchIndex(spectrum, c.count, searchRangeStart_->getValue())
                           : std::nullopt;
    const auto stop = searchRangeStop_
                          ? xToSearchIndex(spectrum, c.count, searchRangeStop_->getValue())
                          : std::nullopt;
    if (!start && !stop) return false;
    if (start) c.first = *start;
    if (stop) c.last = *stop;
  }
  if (IsOn(thresholdOn_) && threshold_) {
    c.threshold = static_cast<float>(threshold_->getValue());
    c.thresholdOn = true;
  }

  // The step is a tenth of the trace's range over first + 1 .. last; in dB it is at most 1. For
  // a dB trace the range is taken in the first search pass instead (see Search).
  const Sys::Unit::Type unit = series.getUnit();
  c.capped = unit == Sys::Unit::dBm || unit == Sys::Unit::dB;
  if (!c.capped) {
    float largest = -FLT_MAX;
    float smallest = FLT_MAX;
    for (uint32_t i = c.first + 1; i <= c.last; ++i) {
      largest = std::max(largest, c.values[i]);
      smallest = std::min(smallest, c.values[i]);
    }
    c.step = StepOf(largest, smallest);
  }
  return true;
}

float MarkerPeakSearcher::StepOf(float largest, float smallest) {
  return static_cast<float>((static_cast<double>(largest) - smallest) / 10.0);
}

[[gnu::always_inline]] inline std::optional<uint32_t> MarkerPeakSearcher::xToSearchIndex(
    const Sys::SA::Spectrum& spectrum, uint32_t count, double x) {
  if (count == 0) return std::nullopt;
  const double start = spectrum.getXStart();
  const double stop = spectrum.getXStop();
  if (!Sys::IsDefinitelyLess(x, start, kUlps) && !Sys::IsDefinitelyGreater(x, stop, kUlps) &&
      count != 1) {
    const double index = (x - start) / ((stop - start) / (count - 1)) + 0.5;
    // Truncated toward zero; an index outside the trace (or none, for a span of 0) is refused.
    if (std::isnan(index) || index <= -1.0 || index >= count) return std::nullopt;
    return static_cast<uint32_t>(std::max(0.0, std::trunc(index)));
  }
  if (Sys::UlpDistance(x, start) <= kUlps) return 0u;
  return std::nullopt;
}

std::optional<uint32_t> MarkerPeakSearcher::Search(PeakSearchContext& c, Kind kind,
                                                   uint32_t reference) {
  int n = 6;
  if (c.capped && !c.stepKnown) {
    // A dB trace's step is 1 whenever its range exceeds 10 dB, as most traces' do: the first pass
    // takes the range as it goes, at the excursion of a step of 1, and stands when the range
    // bears that out; else the range gives the step and the passes start over.
    Range range;
    const auto found = kind == Kind::Minimum ? FindMinimum(c, reference, 6.0f, &range)
                                             : FindPeak(c, reference, 6.0f, &range);
    c.step = std::min(1.0f, StepOf(range.largest, range.smallest));
    c.stepKnown = true;
    if (c.step == 1.0f) {
      if (found) return found;
      n = 5;
    }
  }
  for (; n >= 1; --n) {
    const float x = static_cast<float>(n) * c.step;
    const auto found =
        kind == Kind::Minimum ? FindMinimum(c, reference, x) : FindPeak(c, reference, x);
    if (found) return found;
  }
  return std::nullopt;
}

namespace {

// The smallest and largest of 8 values; false when one is not a number or a missing point. This
// and the rise mask are inlined: left as calls, one or two per run of eight points, they were a
// quarter of a search.
[[gnu::always_inline]] inline bool BlockRange(const float* p, float& smallest, float& largest) {
#if defined(__SSE2__)
  const __m128 a = _mm_loadu_ps(p), b = _mm_loadu_ps(p + 4);
  __m128 lo = _mm_min_ps(a, b), hi = _mm_max_ps(a, b);
  // A lane of either not a number, or a missing point (the largest float) among them.
  if (_mm_movemask_ps(_mm_or_ps(_mm_cmpunord_ps(a, b), _mm_cmpeq_ps(hi, _mm_set1_ps(kMissing)))))
    return false;
  lo = _mm_min_ps(lo, _mm_movehl_ps(lo, lo));
  hi = _mm_max_ps(hi, _mm_movehl_ps(hi, hi));
  lo = _mm_min_ss(lo, _mm_shuffle_ps(lo, lo, 1));
  hi = _mm_max_ss(hi, _mm_shuffle_ps(hi, hi, 1));
  smallest = _mm_cvtss_f32(lo);
  largest = _mm_cvtss_f32(hi);
  return true;
#else
  smallest = largest = p[0];
  for (int k = 0; k < 8; ++k) {
    if (std::isnan(p[k]) || p[k] == kMissing) return false;
    smallest = std::min(smallest, p[k]);
    largest = std::max(largest, p[k]);
  }
  return true;
#endif
}

// Bit k set where p[k + 1] rises strictly over p[k] (falls, `Down`), for k = 0 .. 6 of a run
// of 8; clear where one of the two is not a number.
template <bool Down>
[[gnu::always_inline]] inline unsigned RiseMask(const float* p) {
#if defined(__SSE2__)
  const __m128 a = _mm_loadu_ps(p), a1 = _mm_loadu_ps(p + 1);
  const __m128 b = _mm_loadu_ps(p + 3), b1 = _mm_loadu_ps(p + 4);
  const int front = _mm_movemask_ps(Down ? _mm_cmplt_ps(a1, a) : _mm_cmpgt_ps(a1, a));
  const int back = _mm_movemask_ps(Down ? _mm_cmplt_ps(b1, b) : _mm_cmpgt_ps(b1, b));
  return static_cast<unsigned>(front | back << 3);
#else
  unsigned mask = 0;
  for (int k = 0; k < 7; ++k)
    if (Down ? p[k + 1] < p[k] : p[k + 1] > p[k]) mask |= 1u << k;
  return mask;
#endif
}

// Of a run of 8 that are numbers, as searched (negated, `Down`), with its largest value `top`:
// the first point at `top`, the smallest value from it on and the largest after it (-FLT_MAX when
// none is).
template <bool Down>
[[gnu::always_inline]] inline unsigned TopAndAfter(const float* p, float top, float& lowFromTop,
                                                   float& highAfterTop) {
#if defined(__SSE2__)
  __m128 a = _mm_loadu_ps(p), b = _mm_loadu_ps(p + 4);
  if (Down) {
    const __m128 sign = _mm_set1_ps(-0.0f);
    a = _mm_xor_ps(a, sign);
    b = _mm_xor_ps(b, sign);
  }
  const __m128 t = _mm_set1_ps(top);
  const unsigned at = static_cast<unsigned>(_mm_movemask_ps(_mm_cmpeq_ps(a, t)) |
                                            _mm_movemask_ps(_mm_cmpeq_ps(b, t)) << 4);
  const unsigned j = at ? static_cast<unsigned>(__builtin_ctz(at)) : 7u;
  // Lanes after j, and lanes from j on (after j - 1).
  const __m128i laneA = _mm_setr_epi32(0, 1, 2, 3), laneB = _mm_setr_epi32(4, 5, 6, 7);
  const __m128i after = _mm_set1_epi32(static_cast<int>(j)),
                from = _mm_set1_epi32(static_cast<int>(j) - 1);
  const __m128 afterA = _mm_castsi128_ps(_mm_cmpgt_epi32(laneA, after));
  const __m128 afterB = _mm_castsi128_ps(_mm_cmpgt_epi32(laneB, after));
  const __m128 fromA = _mm_castsi128_ps(_mm_cmpgt_epi32(laneA, from));
  const __m128 fromB = _mm_castsi128_ps(_mm_cmpgt_epi32(laneB, from));
  const __m128 big = _mm_set1_ps(FLT_MAX), small = _mm_set1_ps(-FLT_MAX);
  __m128 lo = _mm_min_ps(_mm_or_ps(_mm_and_ps(fromA, a), _mm_andnot_ps(fromA, big)),
                         _mm_or_ps(_mm_and_ps(fromB, b), _mm_andnot_ps(fromB, big)));
  __m128 hi = _mm_max_ps(_mm_or_ps(_mm_and_ps(afterA, a), _mm_andnot_ps(afterA, small)),
                         _mm_or_ps(_mm_and_ps(afterB, b), _mm_andnot_ps(afterB, small)));
  lo = _mm_min_ps(lo, _mm_movehl_ps(lo, lo));
  hi = _mm_max_ps(hi, _mm_movehl_ps(hi, hi));
  lowFromTop = _mm_cvtss_f32(_mm_min_ss(lo, _mm_shuffle_ps(lo, lo, 1)));
  highAfterTop = _mm_cvtss_f32(_mm_max_ss(hi, _mm_shuffle_ps(hi, hi, 1)));
  return j;
#else
  unsigned j = 7;
  for (unsigned k = 0; k < 8; ++k) {
    if ((Down ? -p[k] : p[k]) == top) {
      j = k;
      break;
    }
  }
  lowFromTop = FLT_MAX;
  highAfterTop = -FLT_MAX;
  for (unsigned k = j; k < 8; ++k) {
    const float u = Down ? -p[k] : p[k];
    lowFromTop = std::min(lowFromTop, u);
    if (k > j) highAfterTop = std::max(highAfterTop, u);
  }
  return j;
#endif
}

// The smallest and largest of 4 values that are numbers.
[[gnu::always_inline]] inline void QuarterRange(const float* p, float& smallest, float& largest) {
  smallest = std::min(std::min(p[0], p[1]), std::min(p[2], p[3]));
  largest = std::max(std::max(p[0], p[1]), std::max(p[2], p[3]));
}

}  // namespace

// The peaks of the trace; the minima are the peaks of the trace upside down (negation is exact,
// so the search is the same to the last bit). Point by point: a rise (a value above the candidate,
// or more than x above the lowest point since) makes a new candidate; else the lowest point
// follows the trace, and an armed candidate (one that rose) is a peak once the trace falls more
// than x below it. The candidate and the lowest point are kept with x taken off and put on
// (rounding keeps order, so min(low, v) + x is min(low + x, v + x) exactly).
//
// Most runs of a trace change nothing but the lowest point: a run of 8 whose largest value
// neither passes the candidate nor rises x above the lowest point (with the run's smallest in
// it), and, with an armed candidate, whose smallest does not fall x below the candidate, is taken
// whole from its smallest and largest value. The range comes from the same values. A run that
// rises from each point to the next and is no such quiet run has a rise in it, and from there on
// each point is the candidate in turn; with an armed candidate whose peak its first point does not
// make, and x not negative, it makes no peak: it leaves its last point as the armed candidate and
// the lowest point.
//
// On x86-64 the scan is built twice, for the base instruction set and for AVX2 (three-operand
// forms, no register copies around each vector step: a tenth of a search), and the loader picks
// the one the processor runs (with GCC: clang's resolvers of template clones do not link into a
// shared library).
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define PEAK_SCAN_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define PEAK_SCAN_CLONES
#endif
template <bool TakeRange, bool Minimum>
PEAK_SCAN_CLONES std::optional<uint32_t> MarkerPeakSearcher::Find(const PeakSearchContext& c,
                                                                  uint32_t reference, float x,
                                                                  Range* range) {
  const float* v = c.values;
  const auto up = [](float f) { return Minimum ? -f : f; };  // a value as searched
  const float r = reference < c.count && v[reference] != kMissing ? up(v[reference]) : FLT_MAX;
  float best = -FLT_MAX;
  float candidate = up(v[c.first]);
  float candidateLessX = candidate - x;
  uint32_t candidateIndex = c.first;
  float lowPlusX = candidate + x;  // the lowest point since the candidate, x put on
  bool armed = false;
  std::optional<uint32_t> result;
  const uint32_t last = c.last;
  // The range over first + 1 .. last, missing points included, when asked for.
  float largest = -FLT_MAX;
  float smallest = FLT_MAX;

  // Points [from, to) one by one; `ranged`: their range is taken already.
  const auto pointByPoint = [&](uint32_t from, uint32_t to, bool ranged)
      __attribute__((always_inline)) {
    for (uint32_t i = from; i < to; ++i) {
      const float loaded = v[i];
      if constexpr (TakeRange) {
        if (!ranged) {
          largest = std::max(largest, loaded);
          smallest = std::min(smallest, loaded);
        }
      }
      if (loaded == kMissing) continue;
      const float value = up(loaded);
      const float valuePlusX = value + x;
      const bool rise = (value > candidate) | (value > lowPlusX);
      const bool check = rise | armed;
      // Selects, not branches: rises come and go with the ripple.
      const float lowered = valuePlusX <= lowPlusX ? valuePlusX : lowPlusX;
      candidate = rise ? value : candidate;
      candidateLessX = rise ? value - x : candidateLessX;
      candidateIndex = rise ? i : candidateIndex;
      lowPlusX = rise ? valuePlusX : lowered;
      armed = check;
      if (!(check & (value < candidateLessX))) continue;
      // The trace fell by more than x below the candidate: a peak.
      if (candidate < r && candidate > best) {
        result = candidateIndex;
        best = candidate;
      } else if (candidateIndex > reference && Sys::AlmostEqual<float>(candidate, r, kUlps)) {
        result = candidateIndex;
      }
      armed = false;
      candidate = value;
      candidateLessX = value - x;
      lowPlusX = valuePlusX;
    }
  };
  // The points before `to`, with their smallest and largest value, taken whole when they are
  // quiet or rise throughout (`rises`, asked only then).
  const auto whole = [&](uint32_t to, float lo, float hi, auto&& rises)
      __attribute__((always_inline)) {
    const float top = Minimum ? -lo : hi, bottom = Minimum ? -hi : lo;
    const float lowestPlusX = std::min(lowPlusX, bottom + x);
    const bool keeps = !armed || bottom >= candidateLessX;
    if (top <= candidate && top <= lowestPlusX && keeps) {
      lowPlusX = lowestPlusX;
      return true;
    }
    if (!keeps || !(x >= 0) || !rises()) return false;
    candidate = top;
    candidateLessX = top - x;
    lowPlusX = top + x;
    candidateIndex = to - 1;
    armed = true;
    return true;
  };

  // A run that rises to its top (the first point at its largest value, the ripple's crest), stays
  // within x of its lowest point after it and falls not x below the top, makes no peak: its top is
  // the armed candidate it leaves, with the lowest point from there on. The rise mask is asked
  // last.
  const auto turns = [&](uint32_t at, float lo, float hi, auto&& rises)
      __attribute__((always_inline)) {
    if (!(x >= 0)) return false;
    const float* const run = v + at;
    const float top = Minimum ? -lo : hi, first = up(run[0]);
    if (armed && first < candidateLessX) return false;  // a peak before the rise
    if (!(top > candidate || top > std::min(lowPlusX, first + x))) return false;  // no rise
    float lowFromTop, highAfterTop;
    const unsigned j = TopAndAfter<Minimum>(run, top, lowFromTop, highAfterTop);
    if (!(highAfterTop <= lowFromTop + x && lowFromTop >= top - x)) return false;
    if (!rises((1u << j) - 1)) return false;
    const float crest = up(run[j]);
    candidate = crest;
    candidateLessX = crest - x;
    candidateIndex = at + j;
    lowPlusX = lowFromTop + x;
    armed = true;
    return true;
  };

  constexpr uint32_t kRun = 8, kHalf = kRun / 2;
  uint32_t i = c.first + 1;
  for (; last - i + 1 >= kRun; i += kRun) {
    float runLow, runHigh;
    // A run with a point that is not a number or a missing point is taken point by point (such
    // points are left out there; a missing point is in the range).
    if (!BlockRange(v + i, runLow, runHigh)) {
      pointByPoint(i, i + kRun, false);
      continue;
    }
    if constexpr (TakeRange) {
      largest = std::max(largest, runHigh);
      smallest = std::min(smallest, runLow);
    }
    unsigned steps = 0;  // RiseMask once asked, with bit 7 set
    const float* const run = v + i;
    const auto rises = [&](unsigned bits) __attribute__((always_inline)) {
      if (!steps) steps = RiseMask<Minimum>(run) | 0x80u;
      return (steps & bits) == bits;
    };
    if (whole(i + kRun, runLow, runHigh, [&] { return rises(0x7fu); })) continue;
    if (turns(i, runLow, runHigh, rises)) continue;
    // Else each half, as the run's turn may lie in the other one.
    float lo, hi;
    QuarterRange(v + i, lo, hi);
    if (!whole(i + kHalf, lo, hi, [&] { return rises(0x07u); })) pointByPoint(i, i + kHalf, true);
    QuarterRange(v + i + kHalf, lo, hi);
    if (!whole(i + kRun, lo, hi, [&] { return rises(0x70u); }))
      pointByPoint(i + kHalf, i + kRun, true);
  }
  if (i <= last) pointByPoint(i, last + 1, false);

  if constexpr (TakeRange) *range = {largest, smallest};
  if (result && c.thresholdOn && !Minimum) {
    const float level = v[*result];
    if (!(level >= c.threshold || Sys::AlmostEqual<float>(level, c.threshold, kUlps)))
      return std::nullopt;
  }
  return result;
}

std::optional<uint32_t> MarkerPeakSearcher::FindPeak(const PeakSearchContext& c, uint32_t reference,
                                                     float x, Range* range) {
  return range ? Find<true, false>(c, reference, x, range)
               : Find<false, false>(c, reference, x, nullptr);
}

std::optional<uint32_t> MarkerPeakSearcher::FindMinimum(const PeakSearchContext& c,
                                                        uint32_t reference, float x, Range* range) {
  return range ? Find<true, true>(c, reference, x, range)
               : Find<false, true>(c, reference, x, nullptr);
}

}  // namespace Kdl::SA
