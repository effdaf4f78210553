#include "data/tv/EchoPattern.h"

#include <algorithm>

namespace Sys::Ta::Dvb {

uint32_t EchoPatternData::getLevelDataLength() const {
  return std::min(storage_->levelDataLength, kLevelCapacity);
}

uint32_t EchoPatternData::getPeakCount() const {
  return std::min(storage_->peakCount, kPeakCapacity);
}

Dvb::Marker* EchoPatternData::Marker(uint32_t index) {
  return index < kMarkers ? &fields_.object<&Record::markers>(index) : nullptr;
}

const Dvb::Marker* EchoPatternData::Marker(uint32_t index) const {
  return index < kMarkers ? &fields_.object<&Record::markers>(index) : nullptr;
}

void EchoPatternData::Assign(const EchoPattern& other) {
  if (&other == static_cast<const EchoPattern*>(this)) return;
  setValid(other.getValid());
  setFirstSampleTime(*other.FirstSampleTime());
  setSampleStepSize(*other.SampleStepSize());
  setGuardStart(*other.GuardStart());
  setGuardStop(*other.GuardStop());
  setLevelOffset(*other.LevelOffset());
  setEchoDetectionThreshold(*other.EchoDetectionThreshold());
  setLevelDataLength(other.getLevelDataLength());
  setPeakCount(other.getPeakCount());
  std::copy_n(other.LevelData(), kLevelCapacity, LevelData());
  std::copy_n(other.PeakTimes(), kPeakCapacity, PeakTimes());
  std::copy_n(other.PeakLevels(), kPeakCapacity, PeakLevels());
  std::copy_n(other.ExtraData(), kExtraBytes, ExtraData());
  setCenterPositionInSeconds(other.getCenterPositionInSeconds());
  setSpanInSeconds(other.getSpanInSeconds());
  for (uint32_t m = 0; m < kMarkers; ++m) Marker(m)->Assign(*other.Marker(m));
}

EchoPatternData::EchoPatternData(Record* record) : fields_(record), storage_(record) {}
EchoPatternData::~EchoPatternData() = default;
void EchoPatternData::Clear() {
  fields_.resetFields();
}
void EchoPatternData::registerMembers(Serialization::MemberMap& map) {
  fields_.registerFields(map);
}
bool EchoPatternData::readMembersDirect(Serialization::Source& source) {
  if (typeid(*this) != typeid(EchoPatternData)) return false;
  fields_.readFields(source);
  return true;
}

}  // namespace Sys::Ta::Dvb
