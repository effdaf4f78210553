#include "data/MarkerPeakSearch.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <utility>
#include <vector>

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
  std::vector<uint32_t> used;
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

  // The step is a tenth of the trace's range; in dB it is at most 1, which a range of more than
  // 10 dB settles: the scan for the range stops there, in runs of points between the checks.
  const Sys::Unit::Type unit = series.getUnit();
  const bool capped = unit == Sys::Unit::dBm || unit == Sys::Unit::dB;
  const auto stepOf = [](float largest, float smallest) {
    return static_cast<float>((static_cast<double>(largest) - smallest) / 10.0);
  };
  constexpr uint32_t kRun = 64;
  float largest = -FLT_MAX;
  float smallest = FLT_MAX;
  for (uint32_t i = c.first + 1; i <= c.last;) {
    const uint32_t end = c.last - i < kRun ? c.last + 1 : i + kRun;
    for (; i < end; ++i) {
      largest = std::max(largest, c.values[i]);
      smallest = std::min(smallest, c.values[i]);
    }
    if (capped && stepOf(largest, smallest) > 1.0f) break;
  }
  c.step = stepOf(largest, smallest);
  if (capped && c.step > 1.0f) c.step = 1.0f;
  return true;
}

std::optional<uint32_t> MarkerPeakSearcher::xToSearchIndex(const Sys::SA::Spectrum& spectrum,
                                                           uint32_t count, double x) {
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

std::optional<uint32_t> MarkerPeakSearcher::Search(const PeakSearchContext& c, Kind kind,
                                                   uint32_t reference) {
  for (int n = 6; n >= 1; --n) {
    const float x = static_cast<float>(n) * c.step;
    const auto found =
        kind == Kind::Minimum ? FindMinimum(c, reference, x) : FindPeak(c, reference, x);
    if (found) return found;
  }
  return std::nullopt;
}

std::optional<uint32_t> MarkerPeakSearcher::FindPeak(const PeakSearchContext& c, uint32_t reference,
                                                     float x) {
  const float* v = c.values;
  const float r = reference < c.count && v[reference] != kMissing ? v[reference] : FLT_MAX;
  float best = -FLT_MAX;
  float candidate = v[c.first];
  uint32_t candidateIndex = c.first;
  float low = v[c.first];
  bool armed = false;
  std::optional<uint32_t> result;
  const uint32_t last = c.last;
  for (uint32_t i = c.first + 1; i <= last; ++i) {
    const float value = v[i];
    if (value == kMissing) continue;
    // A rise (a new candidate) or not: chosen without a branch, as the trace's ups and downs
    // cannot be foretold. Without a rise the lowest point since the candidate follows the trace,
    // and only an armed candidate can become a peak.
    const bool rise = (value > candidate) | (value > low + x);
    const bool check = rise | armed;
    candidate = rise ? value : candidate;
    candidateIndex = rise ? i : candidateIndex;
    low = (rise | (value <= low)) ? value : low;
    armed = check;
    if (!(check & (value < candidate - x))) continue;
    // The trace fell by more than x below the candidate: a peak.
    if (candidate < r && candidate > best) {
      result = candidateIndex;
      best = candidate;
    } else if (Sys::AlmostEqual<float>(candidate, r, kUlps) && candidateIndex > reference) {
      result = candidateIndex;
    }
    armed = false;
    candidate = value;
    low = value;
  }
  if (result && c.thresholdOn) {
    const float level = v[*result];
    if (!(level >= c.threshold || Sys::AlmostEqual<float>(level, c.threshold, kUlps)))
      return std::nullopt;
  }
  return result;
}

std::optional<uint32_t> MarkerPeakSearcher::FindMinimum(const PeakSearchContext& c,
                                                        uint32_t reference, float x) {
  const float* v = c.values;
  const float r = reference < c.count && v[reference] != kMissing ? v[reference] : -FLT_MAX;
  float best = FLT_MAX;
  float candidate = v[c.first];
  uint32_t candidateIndex = c.first;
  float high = v[c.first];
  bool armed = false;
  std::optional<uint32_t> result;
  const uint32_t last = c.last;
  for (uint32_t i = c.first + 1; i <= last; ++i) {
    const float value = v[i];
    if (value == kMissing) continue;
    // A fall (a new candidate) or not, chosen without a branch as in FindPeak.
    const bool fall = (value < candidate) | (value < high - x);
    const bool check = fall | armed;
    candidate = fall ? value : candidate;
    candidateIndex = fall ? i : candidateIndex;
    high = (fall | (value >= high)) ? value : high;
    armed = check;
    if (!(check & (value > candidate + x))) continue;
    // The trace rose by more than x above the candidate: a minimum.
    if (candidate > r && candidate < best) {
      result = candidateIndex;
      best = candidate;
    } else if (Sys::AlmostEqual<float>(candidate, r, kUlps) && candidateIndex > reference) {
      result = candidateIndex;
    }
    armed = false;
    candidate = value;
    high = value;
  }
  return result;
}

}  // namespace Kdl::SA
