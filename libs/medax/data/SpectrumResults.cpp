#include "data/SpectrumResults.h"

#include <cstddef>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "Serialization/Obsolete.h"

namespace Sys::SA {

static_assert(sizeof(FreqCountRecord) == 68 && sizeof(AdjacentChannelPowerRecord) == 4692);
static_assert(sizeof(AdjacentChannelPowerLimitsRecord) == 968 && sizeof(SemLimitsRecord) == 2680);
static_assert(sizeof(Ta::Dvb::ShoulderAttenuationRecord) == 108);

using Serialization::Var;

namespace {

template <size_t K>
void Make(NumericArray<K>& objects, NumericField<double> (&fields)[K]) {
  for (size_t k = 0; k < K; ++k) objects[k] = std::make_unique<NumericData<double>>(&fields[k]);
}

NumericPtr<double> Make(NumericField<double>& field) {
  return std::make_unique<NumericData<double>>(&field);
}

template <size_t K>
void Reset(NumericArray<K>& objects) {
  for (auto& numeric : objects) numeric->reset();
}

uint8_t Id(size_t base, size_t i) {
  return static_cast<uint8_t>(base + i);
}

}  // namespace

CFreqCountData::CFreqCountData(FreqCountRecord* record)
    : storage_(record), numeric1_(Make(record->numeric1)), numeric2_(Make(record->numeric2)) {}

void CFreqCountData::reset() {
  numeric1_->reset();
  numeric2_->reset();
}

void CFreqCountData::registerMembers(Serialization::MemberMap& map) {
  map.add(0, Var(storage_->valid));
  map.add(1, Var(numeric1_));
  map.add(2, Var(numeric2_));
}

COccupiedBandwidthData::COccupiedBandwidthData(OccupiedBandwidthRecord* record)
    : storage_(record),
      numeric1_(Make(record->numeric1)),
      numeric2_(Make(record->numeric2)),
      numeric3_(Make(record->numeric3)) {}

void COccupiedBandwidthData::reset() {
  storage_->valid = false;
  numeric1_->reset();
  numeric2_->reset();
  numeric3_->reset();
}

void COccupiedBandwidthData::registerMembers(Serialization::MemberMap& map) {
  map.add(0, Var(storage_->valid));
  map.add(1, Var(numeric1_));
  map.add(2, Var(numeric2_));
  map.add(3, Var(numeric3_));
}

CAdjacentChannelPowerData::CAdjacentChannelPowerData(AdjacentChannelPowerRecord* record)
    : storage_(record) {
  Make(txValueA_, record->txValueA);
  Make(txValueB_, record->txValueB);
  totalValueA_ = Make(record->totalValueA);
  Make(adjacentValueA1_, record->adjacentValueA1);
  Make(adjacentValueB1_, record->adjacentValueB1);
  Make(adjacentValueA0_, record->adjacentValueA0);
  Make(adjacentValueB0_, record->adjacentValueB0);
  Make(txValueC_, record->txValueC);
  Make(txPower_, record->txPower);
  totalPower_ = Make(record->totalPower);
  Make(adjacentValueC1_, record->adjacentValueC1);
  Make(adjacentValueD1_, record->adjacentValueD1);
  Make(adjacentValueC0_, record->adjacentValueC0);
  Make(adjacentValueD0_, record->adjacentValueD0);
}

void CAdjacentChannelPowerData::reset() {
  storage_->valid = false;
  storage_->countA = 1;
  storage_->countB = 0;
  storage_->referenceTxChannel1 = 0;
  storage_->referenceTxChannel0 = 0;
  Reset(txValueA_);
  Reset(txValueB_);
  totalValueA_->reset();
  Reset(adjacentValueA1_);
  Reset(adjacentValueB1_);
  Reset(adjacentValueA0_);
  Reset(adjacentValueB0_);
  Reset(txValueC_);
  Reset(txPower_);
  totalPower_->reset();
  Reset(adjacentValueC1_);
  Reset(adjacentValueD1_);
  Reset(adjacentValueC0_);
  Reset(adjacentValueD0_);
}

void CAdjacentChannelPowerData::registerMembers(Serialization::MemberMap& map) {
  map.add(0, Var(storage_->valid));
  map.add(1, Var(storage_->countA));
  map.add(2, Var(storage_->countB));
  map.add(3, Var(storage_->referenceTxChannel1));
  map.add(4, Var(storage_->referenceTxChannel0));
  map.add(5, Var(totalPower_));
  map.add(6, Var(totalValueA_));
  for (size_t i = 0; i < 12; ++i) map.add(Id(10, i), Var(txPower_[i]));
  for (size_t i = 0; i < 12; ++i) {
    map.add(Id(22, i), Var(adjacentValueC1_[i]));
    map.add(Id(34, i), Var(adjacentValueD1_[i]));
    map.add(Id(46, i), Var(adjacentValueC0_[i]));
    map.add(Id(58, i), Var(adjacentValueD0_[i]));
  }
  for (size_t i = 0; i < 12; ++i) {
    map.add(Id(70, i), Var(txValueA_[i]));
    map.add(Id(82, i), Var(txValueB_[i]));
  }
  for (size_t i = 0; i < 12; ++i) {
    map.add(Id(94, i), Var(adjacentValueA1_[i]));
    map.add(Id(106, i), Var(adjacentValueB1_[i]));
    map.add(Id(118, i), Var(adjacentValueA0_[i]));
    map.add(Id(130, i), Var(adjacentValueB0_[i]));
    map.add(Id(152, i), Var(txValueC_[i]));
  }
}

CAdjacentChannelPowerLimitsData::CAdjacentChannelPowerLimitsData(
    AdjacentChannelPowerLimitsRecord* record)
    : storage_(record) {
  Make(limitA_, record->limitA);
  Make(limitB_, record->limitB);
}

uint32_t CAdjacentChannelPowerLimitsData::at(uint32_t index) {
  if (index >= 12) throw std::out_of_range("Channel index out of range");
  return index;
}

void CAdjacentChannelPowerLimitsData::reset() {
  storage_->valid = false;
  storage_->count = 0;
  Reset(limitA_);
  Reset(limitB_);
  std::memset(static_cast<void*>(storage_->enabledA), 0, sizeof storage_->enabledA);
  std::memset(static_cast<void*>(storage_->enabledB), 0, sizeof storage_->enabledB);
  std::memset(static_cast<void*>(storage_->passFail1), 0, sizeof storage_->passFail1);
  std::memset(static_cast<void*>(storage_->passFail0), 0, sizeof storage_->passFail0);
}

void CAdjacentChannelPowerLimitsData::registerMembers(Serialization::MemberMap& map) {
  map.add(0, Var(storage_->valid));
  map.add(1, Var(storage_->count));
  map.add(3, Var(storage_->enabledA));
  map.add(4, Var(storage_->enabledB));
  map.add(5, Var(storage_->passFail1));
  map.add(6, Var(storage_->passFail0));
  for (size_t i = 0; i < 12; ++i) {
    map.add(Id(10, i), Var(limitA_[i]));
    map.add(Id(22, i), Var(limitB_[i]));
  }
}

ThdResultData::ThdResultData(ThdResultRecord* record)
    : storage_(record), numeric1_(Make(record->numeric1)), numeric2_(Make(record->numeric2)) {}

void ThdResultData::reset() {
  numeric1_->reset();
  numeric2_->reset();
}

void ThdResultData::registerMembers(Serialization::MemberMap& map) {
  map.add(0, Var(storage_->valid));
  map.add(1, Var(numeric1_));
  map.add(2, Var(numeric2_));
}

AmModDepthData::AmModDepthData(AmModDepthRecord* record)
    : storage_(record), numeric1_(Make(record->numeric1)) {}

void AmModDepthData::registerMembers(Serialization::MemberMap& map) {
  map.add(0, Var(storage_->valid));
  map.add(2, Var(numeric1_));
}

CSemLimitsData::CSemLimitsData(SemLimitsRecord* record) : storage_(record) {
  Make(rangeA_, record->rangeValueA);
  Make(rangeB_, record->rangeValueB);
  Make(rangeC_, record->rangeValueC);
  Make(rangeD_, record->rangeValueD);
  totalValue_ = Make(record->totalValue);
}

void CSemLimitsData::reset() {
  storage_->valid = false;
  storage_->count = 0;
  Reset(rangeA_);
  Reset(rangeB_);
  Reset(rangeC_);
  Reset(rangeD_);
  totalValue_->reset();
  std::memset(static_cast<void*>(storage_->passFail), 0, sizeof storage_->passFail);
}

PassFailType::Type CSemLimitsData::getPassFail(uint32_t index) const {
  if (index >= 20) throw std::out_of_range("Range index out of range");
  return storage_->passFail[index];
}

void CSemLimitsData::setPassFail(uint32_t index, PassFailType::Type value) {
  if (index >= 20) throw std::out_of_range("Range index out of range");
  storage_->passFail[index] = value;
}

void CSemLimitsData::registerMembers(Serialization::MemberMap& map) {
  map.add(0, Var(storage_->valid));
  map.add(1, Var(storage_->count));
  map.add(2, Var(totalValue_));
  map.add(3, Var(storage_->passFail));
  for (size_t i = 0; i < 20; ++i) {
    map.add(Id(10, i), Var(rangeA_[i]));
    map.add(Id(40, i), Var(rangeB_[i]));
    map.add(Id(70, i), Var(rangeC_[i]));
    map.add(Id(100, i), Var(rangeD_[i]));
  }
}

}  // namespace Sys::SA

namespace Sys::Ta::Dvb {

using Serialization::Var;

void ShoulderAttenuationData::reset() {
  std::memset(static_cast<void*>(storage_), 0, sizeof(ShoulderAttenuationRecord));
}

void ShoulderAttenuationData::readObsoleteValid(bool valid) {
  storage_->valid = valid;
  storage_->valid2 = valid;
}

void ShoulderAttenuationData::registerMembers(Serialization::MemberMap& map) {
  namespace obs = Serialization::Obsolete;
  map.add(8, Var(storage_->valid));
  map.add(9, Var(storage_->valid2));
  map.add(10, std::make_unique<obs::ObsoleteMemberVar<bool>>(
                  obs::ObsoleteMemberInfo{10, "Valid"},
                  std::make_unique<obs::HandlerAction<bool, bool, ShoulderAttenuationData>>(
                      std::make_unique<obs::PrimitiveGetter<bool>>(), this,
                      &ShoulderAttenuationData::readObsoleteValid)));
  map.add(11, Var(storage_->lowerShoulder));
  map.add(12, Var(storage_->upperShoulder));
  map.add(13, Var(storage_->shoulderValue3));
  map.add(14, Var(storage_->word1));
  map.add(15, Var(storage_->word2));
  map.add(16, Var(storage_->word3));
  map.add(17, Var(storage_->word4));
  map.add(18, Var(storage_->upperStartFreq));
  map.add(19, Var(storage_->upperStopFreq));
  map.add(20, Var(storage_->lowerStartFreq));
  map.add(21, Var(storage_->lowerStopFreq));
  map.add(22, Var(storage_->extra1));
  map.add(23, Var(storage_->extra2));
  map.add(24, Var(storage_->extra3));
  map.add(25, Var(storage_->extra4));
}

}  // namespace Sys::Ta::Dvb
