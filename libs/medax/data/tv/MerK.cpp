#include "data/tv/MerK.h"

#include <algorithm>
#include <bit>

#include "data/DvbTraceResults.h"

namespace Sys::Ta::Dvb {

namespace {

// Feeds the display-trace reduction from the record.
class MerKResamplingSource final : public MerKResamplingData {
 public:
  MerKResamplingSource(MerKRecord& record, uint32_t carriers)
      : record_(record), carriers_(carriers) {}

  const float* getCarrierValues() const override { return record_.merValues; }
  uint32_t getCarrierCount() const override { return carriers_; }
  uint32_t getCarrierCapacity() const override { return MerKRecord::kCarrierCapacity; }
  float* getFirstTrace() override { return record_.displayTrace1; }
  float* getSecondTrace() override { return record_.displayTrace2; }
  int32_t getTraceMode() const override { return static_cast<int32_t>(record_.traceMode); }
  int32_t getDetector() const override { return static_cast<int32_t>(record_.detector); }
  int32_t getOrientation() const override { return static_cast<int32_t>(record_.merKCount19); }

 private:
  MerKRecord& record_;
  uint32_t carriers_;
};

struct CarrierCounts {
  uint32_t carriers;
  uint32_t extended;
};

// By FFT mode 0 to 6.
constexpr CarrierCounts kCarrierCounts[] = {
    {0, 0}, {1705, 0}, {3409, 0}, {6817, 96}, {853, 0}, {13633, 288}, {27265, 576},
};

}  // namespace

void MerKData::setMerKFlag39(bool v) {
  storage_->merKFlag39 = v;
  UpdateCarrierCounts();
}

void MerKData::UpdateCarrierCounts() {
  const uint32_t mode = storage_->fftMode;
  const CarrierCounts counts =
      mode < std::size(kCarrierCounts) ? kCarrierCounts[mode] : kCarrierCounts[0];
  storage_->carrierCount = counts.carriers;
  storage_->extendedCarrierCount = counts.extended;
}

uint32_t MerKData::getSampleCount() const {
  return std::min(storage_->sampleCount, kCarrierCapacity);
}

void MerKData::FillDisplayTraces(uint32_t pattern) {
  const float value = std::bit_cast<float>(pattern);
  std::fill_n(storage_->displayTrace1, kTracePoints, value);
  std::fill_n(storage_->displayTrace2, kTracePoints, value);
}

Dvb::Marker* MerKData::Marker(uint32_t index) {
  return index < kMarkers ? &fields_.object<&Record::markers>(index) : nullptr;
}

const Dvb::Marker* MerKData::Marker(uint32_t index) const {
  return index < kMarkers ? &fields_.object<&Record::markers>(index) : nullptr;
}

void MerKData::updateTraces() {
  MerKResamplingSource(*storage_, getSampleCount()).updateTraces();
}

float MerKData::getAverageMer() const {
  return MerKResamplingSource(*storage_, getSampleCount()).getAverageMer();
}

void MerKData::Assign(const MerK& other) {
  if (&other == static_cast<const MerK*>(this)) return;
  setValid(other.getValid());
  setSampleCount(other.getSampleCount());
  std::copy_n(other.MerValues(), kCarrierCapacity, MerValues());
  std::copy_n(other.DisplayTrace1(), kTracePoints, DisplayTrace1());
  std::copy_n(other.DisplayTrace2(), kTracePoints, DisplayTrace2());
  for (uint32_t m = 0; m < kMarkers; ++m) Marker(m)->Assign(*other.Marker(m));
  setMerKValue15(other.getMerKValue15());
  setMerKValue16(other.getMerKValue16());
  setTraceMode(other.getTraceMode());
  setDetector(other.getDetector());
  setMerKCount19(other.getMerKCount19());
  setMerRms(other.getMerRms());
  setMerKFlag33(other.getMerKFlag33());
  setMerKValue34(other.getMerKValue34());
  setMerKValue35(other.getMerKValue35());
  setMerKValue36(other.getMerKValue36());
  setMerKFlag37(other.getMerKFlag37());
  setAcquisition(other.getAcquisition());
  setCarrierCount(other.getCarrierCount());
  setExtendedCarrierCount(other.getExtendedCarrierCount());
}

MerKData::MerKData(Record* record) : fields_(record), storage_(record) {}
MerKData::~MerKData() = default;
void MerKData::Clear() {
  fields_.resetFields();
}
void MerKData::registerMembers(Serialization::MemberMap& map) {
  fields_.registerFields(map);
}
bool MerKData::readMembersDirect(Serialization::Source& source) {
  if (typeid(*this) != typeid(MerKData)) return false;
  fields_.readFields(source);
  return true;
}

}  // namespace Sys::Ta::Dvb
