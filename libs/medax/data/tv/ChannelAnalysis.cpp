/*
 * Implements the channel analysis as a view over a record that it does not own: accessors work on
 * the record's memory, while reset, registration and direct reading go through the field table.
 * Calls that name a trace pass through at, which checks the index, and the trace object then works
 * on its part of the same record. updateTraces wraps the record in a small adapter, from which the
 * shared reduction takes bins and settings and into which it writes display traces, sweep counter
 * and complete mark.
 */
#include "data/tv/ChannelAnalysis.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

#include "data/DvbTraceResults.h"

namespace Sys::Ta::Dvb {

namespace {

// Feeds the display-trace reduction from the record.
class ChannelAnalysisResamplingSource final : public ChannelAnalysisResamplingData {
 public:
  // bins is the limited count from getValueCount, not the raw field, so the reduction is never
  // told of more bins than a trace's array holds.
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
  // These accessors index traces without a check of their own; they rely on the reduction staying
  // below its own kTraces, which the assertion below ties to the record's.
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

// Const, yet it hands out a mutable part, so that the const and the mutable accessors share this
// one range check.
ChannelAnalysisTraceData& ChannelAnalysisData::at(uint32_t trace) const {
  if (trace >= kTraces) throw std::out_of_range("Channel-analysis trace index out of range");
  return fields_.object<&Record::traces>(trace);
}

// The stored count may be larger, as setValueCount does not limit it: a stored 7000 is reported as
// 6817.
uint32_t ChannelAnalysisData::getValueCount() const {
  return std::min(storage_->valueCount, kValueCapacity);
}

// The pattern is reinterpreted, not converted: 0x3F800000 fills the traces with 1.0. A bad trace
// index throws in the first DisplayTrace1 call, before anything is written.
void ChannelAnalysisData::FillDisplayTraces(uint32_t pattern, uint32_t trace) {
  const float value = std::bit_cast<float>(pattern);
  std::fill_n(DisplayTrace1(trace), kTracePoints, value);
  std::fill_n(DisplayTrace2(trace), kTracePoints, value);
}

ChannelAnalysisMarker* ChannelAnalysisData::Marker(uint32_t index) {
  return index < kMarkers ? &fields_.object<&Record::markers>(index) : nullptr;
}

const ChannelAnalysisMarker* ChannelAnalysisData::Marker(uint32_t index) const {
  return index < kMarkers ? &fields_.object<&Record::markers>(index) : nullptr;
}

void ChannelAnalysisData::updateTraces() {
  ChannelAnalysisResamplingSource(*storage_, getValueCount()).updateTraces();
}

// Takes everything through the interface of the source, so any implementation of ChannelAnalysis
// can be copied. Self-assignment returns at once; it would otherwise replace the stored value
// count by its limited form.
void ChannelAnalysisData::Assign(const ChannelAnalysis& other) {
  if (&other == static_cast<const ChannelAnalysis*>(this)) return;
  setValid(other.getValid());
  setValueCount(other.getValueCount());
  for (uint32_t t = 0; t < kTraces; ++t) {
    // Copies the full capacity rather than the values in use, so no bins of the previous content
    // remain behind a smaller count.
    std::copy_n(other.Values(t), kValueCapacity, Values(t));
    std::copy_n(other.DisplayTrace1(t), kTracePoints, DisplayTrace1(t));
    std::copy_n(other.DisplayTrace2(t), kTracePoints, DisplayTrace2(t));
    setTraceValue15(other.getTraceValue15(t), t);
    setTraceMode(other.getTraceMode(t), t);
    setDetector(other.getDetector(t), t);
    setUnit(other.getUnit(t), t);
  }
  // m stays below kMarkers, the range in which Marker gives a non-null pointer.
  for (uint32_t m = 0; m < kMarkers; ++m) Marker(m)->Assign(*other.Marker(m));
  setChannelValue19(other.getChannelValue19());
  setChannelValue20(other.getChannelValue20());
  setChannelValue21(other.getChannelValue21());
  setChannelValue22(other.getChannelValue22());
  setChannelFlag23(other.getChannelFlag23());
  setSampleCount(other.getSampleCount());
  setAdditionalSampleCount(other.getAdditionalSampleCount());
  setChannelFlag25(other.getChannelFlag25());
}

ChannelAnalysisTraceData::ChannelAnalysisTraceData(Record* record)
    : fields_(record), storage_(record) {}
ChannelAnalysisTraceData::~ChannelAnalysisTraceData() = default;
void ChannelAnalysisTraceData::reset() {
  fields_.resetFields();
}
void ChannelAnalysisTraceData::registerMembers(Serialization::MemberMap& map) {
  fields_.registerFields(map);
}
bool ChannelAnalysisTraceData::readMembersDirect(Serialization::Source& source) {
  // The table knows the fields of this class alone. For a derived type the source is left unread
  // and false is returned.
  if (typeid(*this) != typeid(ChannelAnalysisTraceData)) return false;
  fields_.readFields(source);
  return true;
}

// The field table and the accessors get the same record, so a value read through one is seen by
// the other. The record must outlive this object.
ChannelAnalysisData::ChannelAnalysisData(Record* record) : fields_(record), storage_(record) {}
ChannelAnalysisData::~ChannelAnalysisData() = default;
void ChannelAnalysisData::Clear() {
  fields_.resetFields();
}
void ChannelAnalysisData::registerMembers(Serialization::MemberMap& map) {
  fields_.registerFields(map);
}
bool ChannelAnalysisData::readMembersDirect(Serialization::Source& source) {
  if (typeid(*this) != typeid(ChannelAnalysisData)) return false;
  fields_.readFields(source);
  return true;
}

}  // namespace Sys::Ta::Dvb
