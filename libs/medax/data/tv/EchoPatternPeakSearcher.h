// The echo-pattern peak search: turns an echo pattern's level samples into a display trace of a
// fixed number of bins over a time window (centre and span), keeping the largest sample of each
// bin, and walks the pattern's peak list (strongest first) to place markers.
//
// A searcher is built, given its window, run once over a pattern and read, all within one call
// of its user; it keeps the address of the pattern it last ran over. Times are in the pattern's
// time unit (callers pass seconds times 1e6).
//
//   Kdl::Ta::Dvb::EchoPatternPeakSearcher searcher(0, 0, 1201, 500, 0.0f, 50.0f);
//   searcher.span = span;  searcher.center = center;  searcher.initialized = false;
//   searcher.update(measurement, 0);   // under the data object's read lock
//   searcher.fillGaps();
//   float time, level;
//   if (searcher.getFirstPeak(time, level)) ...
#pragma once

#include <platform/missing.h>

#include <cstdint>
#include <vector>

#include "data/tv/EchoPattern.h"
#include "data/tv/Measurement.h"

namespace Kdl::Ta::Dvb {

class EchoPatternPeakSearcher {
 public:
  // The value of a bin that no sample reached.
  static constexpr float kEmptyBin = platform::kEmptyEchoBin;

  // 631 bins, column offset 0.
  EchoPatternPeakSearcher();
  // xOffset is added to bin numbers where they are compared as display columns. The caller's
  // raster (yOffset, rowCount, topLevel, bottomLevel) takes no part in the search.
  EchoPatternPeakSearcher(int32_t xOffset, int32_t yOffset, int32_t binCount, int32_t rowCount,
                          float topLevel, float bottomLevel);

  // Echo pattern `number` (0 to 2) of the result, read under the data object's read lock.
  void update(Sys::Ta::Dvb::MeasurementDOB& measurement, uint32_t number);
  // Reads the pattern and computes the bins. The window is derived from center and span on the
  // first run after `initialized` was cleared. A pattern that is not valid, or has no samples, or
  // whose sample step is not a finite number above 0, leaves the bins as they were.
  void run(const Sys::Ta::Dvb::EchoPattern& pattern);
  // Fills the empty bins between two filled ones by linear interpolation.
  void fillGaps();
  // The pattern's strongest peak; false when the pattern is not usable or has no peaks.
  bool getFirstPeak(float& time, float& level) const;
  // The first peak after the strongest ones that is weaker than the level at `position` by more
  // than 10 ulps and lies in another display column; the strongest peak when there is none (or
  // when the position lies outside the samples).
  bool findNextPeak(float position, float& time, float& level) const;
  // n peak times, taking the peaks in order and starting again after the last.
  bool collectPeakTimes(std::vector<float>& times, uint32_t n) const;
  // The display column of a position.
  int32_t columnOf(float position) const;
  // The level at a position, interpolated between samples; false outside the samples.
  bool levelAt(float position, float& level) const;

  const std::vector<float>& getBins() const { return bins_; }
  bool isValid() const { return valid_; }
  bool binsDone() const { return binsDone_; }
  int32_t getBinCount() const { return binCount_; }

  // Set by the caller; `initialized` is cleared whenever center or span change.
  bool initialized = false;
  float center = 0.0f;
  float span = 10000.0f;

 private:
  uint32_t peakCount() const;

  const Sys::Ta::Dvb::EchoPattern* source_ = nullptr;
  int32_t binCount_;
  int32_t xOffset_;
  float sampleStep_ = 0.0f;
  float firstSampleTime_ = 0.0f;
  uint32_t sampleCount_ = 0;
  bool valid_ = false;
  float windowStart_ = 0.0f;
  float windowEnd_ = 0.0f;
  float lastSampleTime_ = 0.0f;
  float rangeStart_ = 0.0f;
  float rangeEnd_ = 0.0f;
  int32_t sampleBegin_ = 0;
  int32_t sampleEnd_ = 0;
  int32_t binBegin_ = 0;
  int32_t binEnd_ = 0;
  float binWidth_ = 0.0f;
  int32_t binSpan_ = 0;
  int32_t sampleSpan_ = 0;
  std::vector<float> bins_;
  bool binsDone_ = false;
};

}  // namespace Kdl::Ta::Dvb
