#include "data/tv/EchoPatternPeakSearcher.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "Runtime/Compare.h"
#include "Runtime/DOB.h"

namespace Kdl::Ta::Dvb {

namespace {

constexpr int kMaxUlps = 10;

bool Near(float a, float b) {
  return Sys::AlmostEqual<float>(a, b, kMaxUlps);
}

int32_t ToIndex(double v) {
  if (std::isnan(v)) return 0;
  return static_cast<int32_t>(std::clamp<double>(v, std::numeric_limits<int32_t>::min(),
                                                 std::numeric_limits<int32_t>::max()));
}

// floor(float(q) + 0.5): the quotient as a float, the half added in double precision.
int32_t Round(double q) {
  return ToIndex(std::floor(static_cast<double>(static_cast<float>(q)) + 0.5));
}

// a / b, or 0 when b is 0 (a window of no width).
double Ratio(double a, double b) {
  return b != 0 ? a / b : 0.0;
}

}  // namespace

EchoPatternPeakSearcher::EchoPatternPeakSearcher()
    : EchoPatternPeakSearcher(0, 0, 631, 0, 0.0f, 1.0f) {}

EchoPatternPeakSearcher::EchoPatternPeakSearcher(int32_t xOffset, int32_t /*yOffset*/,
                                                 int32_t binCount, int32_t /*rowCount*/,
                                                 float /*topLevel*/, float /*bottomLevel*/)
    : binCount_(binCount),
      xOffset_(xOffset),
      bins_(static_cast<size_t>(std::max(binCount, 0)), kEmptyBin) {}

void EchoPatternPeakSearcher::update(Sys::Ta::Dvb::MeasurementDOB& measurement, uint32_t number) {
  Sys::DOB::ScopedReadLock lock(measurement);
  lock.lock();
  run(*measurement.EchoPattern(number));
}

void EchoPatternPeakSearcher::run(const Sys::Ta::Dvb::EchoPattern& pattern) {
  source_ = &pattern;
  if (!initialized) {
    initialized = true;
    windowStart_ = static_cast<float>(center - span * 0.5);
    windowEnd_ = windowStart_ + span;
  }
  valid_ = pattern.getValid();
  if (valid_) {
    sampleStep_ = *pattern.SampleStepSize();
    firstSampleTime_ = *pattern.FirstSampleTime();
    sampleCount_ = pattern.getLevelDataLength();
  }
  valid_ = valid_ && sampleCount_ > 0 &&
           sampleCount_ <= Sys::Ta::Dvb::EchoPattern::kLevelCapacity &&
           std::isfinite(sampleStep_) && sampleStep_ > 0;
  if (!valid_) return;

  lastSampleTime_ = firstSampleTime_ + sampleStep_ * static_cast<float>(sampleCount_ - 1);
  rangeStart_ = windowStart_ > firstSampleTime_ ? windowStart_ : firstSampleTime_;
  rangeEnd_ = lastSampleTime_ < windowEnd_ ? lastSampleTime_ : windowEnd_;
  sampleBegin_ = Round((rangeStart_ - firstSampleTime_) / sampleStep_);
  sampleEnd_ = Round((rangeEnd_ - firstSampleTime_) / sampleStep_);
  binWidth_ = binCount_ > 1 ? span / static_cast<float>(binCount_ - 1) : span;
  binBegin_ = Round(Ratio(rangeStart_ - windowStart_, binWidth_));
  binEnd_ = Round(Ratio(rangeEnd_ - windowStart_, binWidth_));
  binSpan_ = ToIndex(double(binEnd_) - binBegin_);
  sampleSpan_ = ToIndex(double(sampleEnd_) - sampleBegin_);
  if (!(rangeEnd_ > rangeStart_ || Near(rangeEnd_, rangeStart_))) return;

  std::fill(bins_.begin(), bins_.end(), kEmptyBin);
  if (sampleSpan_ != 0) {
    const float* samples = pattern.LevelData();
    // Only samples that the pattern holds, and bins that the trace has.
    const int64_t first = std::max<int64_t>(sampleBegin_, 0);
    const int64_t last = std::min<int64_t>(sampleEnd_, int64_t{sampleCount_} - 1);
    for (int64_t i = first; i <= last; ++i) {
      const auto t = static_cast<float>(double(i - sampleBegin_) / sampleSpan_ * binSpan_);
      const int64_t k = int64_t{binBegin_} + ToIndex(std::floor(t + 0.5));
      if (k < 0 || k >= static_cast<int64_t>(bins_.size())) continue;
      if (samples[i] > bins_[k]) bins_[k] = samples[i];
    }
  }
  binsDone_ = true;
}

void EchoPatternPeakSearcher::fillGaps() {
  const auto empty = [](float v) { return Near(v, kEmptyBin); };
  const size_t n = bins_.size();
  size_t c = 0;
  while (c < n && empty(bins_[c])) ++c;
  while (c < n) {
    size_t j = c + 1;
    while (j < n && empty(bins_[j])) ++j;
    if (j == n) return;
    if (j - c > 1) {
      const float from = bins_[c];
      const float slope = (bins_[j] - from) / static_cast<float>(j - c);
      for (size_t i = c + 1; i < j; ++i) bins_[i] = from + slope * static_cast<float>(i - c);
    }
    c = j;
  }
}

uint32_t EchoPatternPeakSearcher::peakCount() const {
  return valid_ && source_ ? source_->getPeakCount() : 0;
}

bool EchoPatternPeakSearcher::getFirstPeak(float& time, float& level) const {
  if (peakCount() == 0) return false;
  time = source_->PeakTimes()[0];
  level = source_->PeakLevels()[0];
  return true;
}

bool EchoPatternPeakSearcher::findNextPeak(float position, float& time, float& level) const {
  const uint32_t count = peakCount();
  if (count == 0) return false;
  float here = 0.0f;
  if (!levelAt(position, here)) return getFirstPeak(time, level);
  const int32_t column = columnOf(position);
  const float* times = source_->PeakTimes();
  const float* levels = source_->PeakLevels();
  uint32_t i = 0;
  while (i < count && !(levels[i] < here && !Near(levels[i], here))) ++i;
  for (; i < count; ++i) {
    if (columnOf(times[i]) != column) {
      time = times[i];
      level = levels[i];
      return true;
    }
  }
  return getFirstPeak(time, level);
}

bool EchoPatternPeakSearcher::collectPeakTimes(std::vector<float>& times, uint32_t n) const {
  times.clear();
  const uint32_t count = peakCount();
  if (count == 0) return false;
  times.reserve(n);
  for (uint32_t k = 0; k < n; ++k) times.push_back(source_->PeakTimes()[k % count]);
  return true;
}

int32_t EchoPatternPeakSearcher::columnOf(float position) const {
  return ToIndex(double(Round(Ratio(position - rangeStart_, binWidth_))) + binBegin_ + xOffset_);
}

bool EchoPatternPeakSearcher::levelAt(float position, float& level) const {
  if (!valid_ || !source_) return false;
  if (!(position > firstSampleTime_ || Near(position, firstSampleTime_))) return false;
  if (!(position < lastSampleTime_ || Near(position, lastSampleTime_))) return false;
  const double d = (double(position) - firstSampleTime_) / sampleStep_;
  const double whole = std::floor(d);
  const auto sample = [&](double index) {
    const int64_t k = std::clamp<int64_t>(ToIndex(index), 0, int64_t{sampleCount_} - 1);
    return source_->LevelData()[k];
  };
  const float a = sample(whole);
  const float b = sample(std::ceil(d));
  level = a + (b - a) * static_cast<float>(d - whole);
  return true;
}

}  // namespace Kdl::Ta::Dvb
