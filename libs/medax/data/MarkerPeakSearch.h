// Moves a marker of a trace to the highest peak, to the next peak below the marker's level or to
// the lowest minimum. A peak counts only when the trace falls by more than an excursion on its
// right; the excursion starts at six steps of a tenth of the trace's value range (at most 1 dB
// per step for dBm and dB traces) and is reduced step by step until a peak qualifies. An optional
// x range and an optional threshold restrict the result.
//
//   MarkerPeakSearcher searcher("Peak Searcher", states, positions, 6, &trace, &trace,
//                               &rangeOn, &rangeStart, &rangeStop, &thresholdOn, &threshold);
//   if (searcher.searchPeak(0, 0)) ...  // positions[0] now holds the peak's x
//
// The searcher holds the settings and traces it is given, owns none of them and keeps no state
// between searches. A search reads the trace's first used series (Spectrum::getUsedTraceIndices)
// under the trace object's read lock and writes the marker position after releasing it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Runtime/DOB.h"
#include "Settings/Settings.h"
#include "data/Spectrum.h"
#include "values/EnumSetting.h"
#include "values/Enumerations.h"

namespace Kdl::SA {

class MarkerPeakSearcher {
 public:
  using OnOffSetting = Kdl::Common::EnumSetting<OffOnType>;
  static constexpr uint32_t kMarkers = 6;

  // markerStates and markerPositions point at markerCount settings (only the first six are
  // used). Null range or threshold switches count as off.
  MarkerPeakSearcher(std::string name, OnOffSetting* const* markerStates,
                     Kdl::Common::DoubleSetting* const* markerPositions, uint32_t markerCount,
                     Sys::DOB* traceObject0, Sys::DOB* traceObject1, OnOffSetting* searchRangeOn,
                     Kdl::Common::DoubleSetting* searchRangeStart,
                     Kdl::Common::DoubleSetting* searchRangeStop, OnOffSetting* thresholdOn,
                     Kdl::Common::DoubleSetting* threshold);
  virtual ~MarkerPeakSearcher();
  MarkerPeakSearcher(const MarkerPeakSearcher&) = delete;
  MarkerPeakSearcher& operator=(const MarkerPeakSearcher&) = delete;

  // Each returns true when a position was found and set into the marker's position setting.
  // A marker not below the marker count (or beyond the six) raises ExecutionError "Marker index
  // out of range", a marker that is not on "Marker with specified index not enabled". Every
  // other failure (trace not 0 or 1, no data, no series in use, a range outside the trace, no
  // peak, a peak below the threshold) returns false and leaves the position as it was.
  bool searchPeak(uint32_t marker, uint32_t trace);
  // The next peak below the marker's level (a peak at its level only to its right); the highest
  // peak when there is none.
  bool searchNextPeak(uint32_t marker, uint32_t trace);
  bool searchMinimum(uint32_t marker, uint32_t trace);

  const std::string& name() const { return name_; }

 private:
  enum class Kind { Peak, NextPeak, Minimum };

  // One search over a series: the values, the point count and the index range searched.
  struct PeakSearchContext {
    const Sys::SA::Spectrum* spectrum = nullptr;
    const Sys::Series<float>* series = nullptr;
    const float* values = nullptr;
    uint32_t count = 0;
    uint32_t first = 0;
    uint32_t last = 0;
    float threshold = 0;
    bool thresholdOn = false;
    // The excursion step: a tenth of the value range over first + 1 .. last, at most 1 for a dB
    // trace (`capped`), whose step is known only after the first search pass.
    float step = 0;
    bool capped = false;
    bool stepKnown = false;
  };
  // The largest and smallest value over first + 1 .. last, missing points included.
  struct Range {
    float largest, smallest;
  };
  static float StepOf(float largest, float smallest);

  // The searches on a prepared context, from the reference index (count for none) with
  // excursion x: the point index found; with `range`, the range is taken in the same pass.
  static std::optional<uint32_t> FindPeak(const PeakSearchContext& c, uint32_t reference, float x,
                                          Range* range = nullptr);
  static std::optional<uint32_t> FindMinimum(const PeakSearchContext& c, uint32_t reference,
                                             float x, Range* range = nullptr);
  template <bool TakeRange, bool Minimum>
  static std::optional<uint32_t> Find(const PeakSearchContext& c, uint32_t reference, float x,
                                      Range* range);

  bool search(uint32_t marker, uint32_t trace, Kind kind);
  void checkMarker(uint32_t marker) const;
  // Fills the context from the trace; false when it cannot be searched.
  bool prepare(uint32_t trace, PeakSearchContext& c) const;
  // The point index of x in the spectrum's x range. Inline (defined with the searches): called,
  // its answer was put together on the stack and read back whole, a stall in every next-peak
  // search.
  static inline std::optional<uint32_t> xToSearchIndex(const Sys::SA::Spectrum& spectrum,
                                                       uint32_t count, double x);
  static std::optional<uint32_t> Search(PeakSearchContext& c, Kind kind, uint32_t reference);

  std::string name_;
  OnOffSetting* markerStates_[kMarkers] = {};
  Kdl::Common::DoubleSetting* markerPositions_[kMarkers] = {};
  uint32_t markerCount_;
  Sys::SA::Spectrum* spectra_[2];
  Sys::DOB* traceObjects_[2];
  OnOffSetting* searchRangeOn_;
  Kdl::Common::DoubleSetting* searchRangeStart_;
  Kdl::Common::DoubleSetting* searchRangeStop_;
  OnOffSetting* thresholdOn_;
  Kdl::Common::DoubleSetting* threshold_;
};

}  // namespace Kdl::SA
