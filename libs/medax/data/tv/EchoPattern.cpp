#include "data/tv/EchoPattern.h"

#include <algorithm>
#include <cstring>

#include "Serialization/Members.h"

namespace Sys::Ta::Dvb {

EchoPatternData::EchoPatternData(Record* record) : storage_(record) {
  for (uint32_t m = 0; m < kMarkers; ++m)
    markers_[m] = std::make_unique<MarkerData>(&record->markers[m]);
}

uint32_t EchoPatternData::getLevelDataLength() const {
  return std::min(storage_->levelDataLength, kLevelCapacity);
}

uint32_t EchoPatternData::getPeakCount() const {
  return std::min(storage_->peakCount, kPeakCapacity);
}

Dvb::Marker* EchoPatternData::Marker(uint32_t index) {
  return index < kMarkers ? markers_[index].get() : nullptr;
}

const Dvb::Marker* EchoPatternData::Marker(uint32_t index) const {
  return index < kMarkers ? markers_[index].get() : nullptr;
}

void EchoPatternData::Clear() {
  std::memset(static_cast<void*>(storage_), 0, sizeof(Record));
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
  for (uint32_t m = 0; m < kMarkers; ++m) markers_[m]->Assign(*other.Marker(m));
}

void EchoPatternData::registerMembers(Serialization::MemberMap& map) {
  using Serialization::Fun;
  using Serialization::Var;
  map.add(5, Var(storage_->valid));
  map.add(10, Var(storage_->firstSampleTime));
  map.add(11, Var(storage_->sampleStepSize));
  map.add(12, Var(storage_->guardStart));
  map.add(13, Var(storage_->guardStop));
  map.add(14,
          Fun(*this, &EchoPatternData::getLevelDataLength, &EchoPatternData::setLevelDataLength));
  map.add(15, Var(storage_->levelData));
  map.add(16, Var(storage_->levelOffset));
  map.add(17, Var(storage_->echoDetectionThreshold));
  map.add(18, Fun(*this, &EchoPatternData::getPeakCount, &EchoPatternData::setPeakCount));
  map.add(19, Var(storage_->peakTimes));
  map.add(20, Var(storage_->peakLevels));
  map.add(21, Var(storage_->centerPositionInSeconds));
  map.add(22, Var(storage_->spanInSeconds));
  map.add(23, Var(storage_->referenceLevel));
  for (uint32_t m = 0; m < kMarkers; ++m) map.add(static_cast<uint8_t>(220 + m), Var(markers_[m]));
}

}  // namespace Sys::Ta::Dvb
