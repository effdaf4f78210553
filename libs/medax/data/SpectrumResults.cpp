#include "data/SpectrumResults.h"

#include <cstring>
#include <memory>
#include <stdexcept>

#include "Serialization/Obsolete.h"

namespace Sys::SA {

static_assert(sizeof(FreqCountRecord) == 68 && sizeof(AdjacentChannelPowerRecord) == 4692);
static_assert(sizeof(AdjacentChannelPowerLimitsRecord) == 968 && sizeof(SemLimitsRecord) == 2680);
static_assert(sizeof(Ta::Dvb::ShoulderAttenuationRecord) == 108);

uint32_t CAdjacentChannelPowerLimitsData::at(uint32_t index) {
  if (index >= 12) throw std::out_of_range("Channel index out of range");
  return index;
}

PassFailType::Type CSemLimitsData::getPassFail(uint32_t index) const {
  if (index >= 20) throw std::out_of_range("Range index out of range");
  return storage()->passFail[index];
}

void CSemLimitsData::setPassFail(uint32_t index, PassFailType::Type value) {
  if (index >= 20) throw std::out_of_range("Range index out of range");
  storage()->passFail[index] = value;
}

}  // namespace Sys::SA

namespace Sys::Ta::Dvb {

void ShoulderAttenuationData::reset() {
  std::memset(static_cast<void*>(storage()), 0, sizeof(ShoulderAttenuationRecord));
}

void ShoulderAttenuationData::readObsoleteValid(bool valid) {
  storage()->valid = valid;
  storage()->valid2 = valid;
}

void ShoulderAttenuationData::registerMembers(Serialization::MemberMap& map) {
  namespace obs = Serialization::Obsolete;
  RecordData::registerMembers(map);
  map.add(10, std::make_unique<obs::ObsoleteMemberVar<bool>>(
                  obs::ObsoleteMemberInfo{10, "Valid"},
                  std::make_unique<obs::HandlerAction<bool, bool, ShoulderAttenuationData>>(
                      std::make_unique<obs::PrimitiveGetter<bool>>(), this,
                      &ShoulderAttenuationData::readObsoleteValid)));
}

}  // namespace Sys::Ta::Dvb
