#include "data/tv/ChannelAnalysis.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>

#include "Serialization/Members.h"
#include "data/DvbTraceResults.h"

namespace Sys::Ta::Dvb {

namespace {

// Feeds the display-trace reduction from the record.
class ChannelAnalysisResamplingSource final : public ChannelAnalysisResamplingData {
 public:
  ChannelAnalysisResamplingSource(ChannelAnalysisRecord& record, uint32_t bins)
      : record_(record), bins_(bins) {}

  int32_t getOrientation() const override { return static_cast<int32_t>(record_.channelValue19); }
  uint32_t getBinCount() const override { return bins_; }
  uint32_t getBinCapacity() const override { return ChannelAnalysisTraceRecord::kValueCapacity; }
  int32_t getTraceMode(uint32_t t) const override {
    return static_cast<int32_t>(record_.traces[t].traceMode);
  }
  int32_t getDetector(uint32_t t) const override {
    return static_cast<int32_t>(record_.traces[t].detector);
  }
  const float* getBinValues(uint32_t t) const override { return record_.traces[t].values; }
  float* getFirstTrace(uint32_t t) override { return record_.traces[t].displayTrace1; }
  float* getSecondTrace(uint32_t t) override { return record_.traces[t].displayTrace2; }
  uint32_t getSweepsDone(uint32_t t) const override { return record_.traces[t].traceCounter; }
  void setSweepsDone(uint32_t t, uint32_t n) override { record_.traces[t].traceCounter = n; }
  uint32_t getAverageCount(uint32_t t) const override { return record_.traces[t].traceValue22; }
  void setComplete(uint32_t t, bool complete) override { record_.traces[t].traceFlag = complete; }

 private:
  ChannelAnalysisRecord& record_;
  uint32_t bins_;
};

static_assert(ChannelAnalysisResampling::kTraces == ChannelAnalysisRecord::kTraces);

}  // namespace

void ChannelAnalysisTraceData::registerMembers(Serialization::MemberMap& map) {
  using Serialization::Var;
  map.add(10, Var(storage_->values));
  map.add(15, Var(storage_->traceValue15));
  map.add(16, Var(storage_->traceMode));
  map.add(17, Var(storage_->detector));
  map.add(18, Var(storage_->unit));
  map.add(20, Var(storage_->displayTrace1));
  map.add(21, Var(storage_->displayTrace2));
  map.add(22, Var(storage_->traceValue22));
  map.add(23, Var(storage_->traceValue23));
}

ChannelAnalysisData::ChannelAnalysisData(Record* record) : storage_(record) {
  for (uint32_t t = 0; t < kTraces; ++t)
    traces_[t] = std::make_unique<ChannelAnalysisTraceData>(&record->traces[t]);
  for (uint32_t m = 0; m < kMarkers; ++m)
    markers_[m] = std::make_unique<ChannelAnalysisMarkerData>(&record->markers[m]);
}

ChannelAnalysisTraceData& ChannelAnalysisData::at(uint32_t trace) const {
  if (trace >= kTraces) throw std::out_of_range("Channel-analysis trace index out of range");
  return *traces_[trace];
}

uint32_t ChannelAnalysisData::getValueCount() const {
  return std::min(storage_->valueCount, kValueCapacity);
}

void ChannelAnalysisData::FillDisplayTraces(uint32_t pattern, uint32_t trace) {
  const float value = std::bit_cast<float>(pattern);
  std::fill_n(DisplayTrace1(trace), kTracePoints, value);
  std::fill_n(DisplayTrace2(trace), kTracePoints, value);
}

ChannelAnalysisMarker* ChannelAnalysisData::Marker(uint32_t index) {
  return index < kMarkers ? markers_[index].get() : nullptr;
}

const ChannelAnalysisMarker* ChannelAnalysisData::Marker(uint32_t index) const {
  return index < kMarkers ? markers_[index].get() : nullptr;
}

void ChannelAnalysisData::updateTraces() {
  ChannelAnalysisResamplingSource(*storage_, getValueCount()).updateTraces();
}

void ChannelAnalysisData::Clear() {
  std::memset(static_cast<void*>(storage_), 0, sizeof(Record));
}

void ChannelAnalysisData::Assign(const ChannelAnalysis& other) {
  if (&other == static_cast<const ChannelAnalysis*>(this)) return;
  setValid(other.getValid());
  setValueCount(other.getValueCount());
  for (uint32_t t = 0; t < kTraces; ++t) {
    std::copy_n(other.Values(t), kValueCapacity, Values(t));
    std::copy_n(other.DisplayTrace1(t), kTracePoints, DisplayTrace1(t));
    std::copy_n(other.DisplayTrace2(t), kTracePoints, DisplayTrace2(t));
    setTraceValue15(other.getTraceValue15(t), t);
    setTraceMode(other.getTraceMode(t), t);
    setDetector(other.getDetector(t), t);
    setUnit(other.getUnit(t), t);
  }
  for (uint32_t m = 0; m < kMarkers; ++m) markers_[m]->Assign(*other.Marker(m));
  setChannelValue19(other.getChannelValue19());
  setChannelValue20(other.getChannelValue20());
  setChannelValue21(other.getChannelValue21());
  setChannelValue22(other.getChannelValue22());
  setChannelFlag23(other.getChannelFlag23());
  setSampleCount(other.getSampleCount());
  setAdditionalSampleCount(other.getAdditionalSampleCount());
  setChannelFlag25(other.getChannelFlag25());
}

void ChannelAnalysisData::registerMembers(Serialization::MemberMap& map) {
  using Serialization::Fun;
  using Serialization::Var;
  map.add(5, Var(storage_->valid));
  map.add(10, Fun(*this, &ChannelAnalysisData::getValueCount, &ChannelAnalysisData::setValueCount));
  map.add(12, Var(storage_->channelAnalysisType));
  map.add(19, Var(storage_->channelValue19));
  map.add(20, Var(storage_->channelValue20));
  map.add(21, Var(storage_->channelValue21));
  map.add(22, Var(storage_->channelValue22));
  map.add(23, Var(storage_->channelFlag23));
  map.add(25, Var(storage_->channelFlag25));
  map.add(26, Var(storage_->fftMode));
  map.add(27, Var(storage_->sampleCount));
  map.add(28, Var(storage_->additionalSampleCount));
  map.add(29, Var(storage_->channelValue29));
  for (uint32_t m = 0; m < kMarkers; ++m) map.add(static_cast<uint8_t>(200 + m), Var(markers_[m]));
  for (uint32_t t = 0; t < kTraces; ++t) map.add(static_cast<uint8_t>(210 + t), Var(traces_[t]));
}

}  // namespace Sys::Ta::Dvb
