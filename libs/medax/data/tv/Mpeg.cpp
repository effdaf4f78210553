#include "data/tv/Mpeg.h"

#include <algorithm>
#include <stdexcept>

#include "Serialization/Members.h"

namespace Sys::Ta::Dvb {

using Serialization::Var;

MpegData::MpegData(MpegRecord* record) : MpegPart(record) {}
MpegData::~MpegData() = default;

MpegDOB::MpegDOB(const std::string& name) : StoredDOB(name) {}
MpegDOB::~MpegDOB() = default;

uint32_t MpegServiceInfoData::getInfoValue(uint32_t element) const {
  if (element >= MpegServiceInfoRecord::kInfoValues)
    throw std::out_of_range("MPEG info value index out of range");
  return storage_->infoValues[element];
}

void MpegServiceInfoData::setInfoValue(uint32_t element, uint32_t v) {
  if (element >= MpegServiceInfoRecord::kInfoValues)
    throw std::out_of_range("MPEG info value index out of range");
  storage_->infoValues[element] = v;
}

MpegServiceInfoData& MpegServiceInfoArrData::at(uint32_t entry) const {
  if (entry >= kEntries) throw std::out_of_range("MPEG service entry index out of range");
  return fields_.object<&Record::entries>(entry);
}

uint32_t MpegServiceInfoArrData::getServiceCount() const {
  return std::min(storage_->serviceCount, kEntries);
}

void MpegServiceInfoArrData::registerUnserializeMembers(Serialization::MemberMap& map) {
  for (uint32_t k = 0; k < kEntries; ++k)
    map.add(static_cast<uint8_t>(12 + k), Var(fields_.object<&Record::entries>(k)));
}

void MpegServiceInfoArrData::registerSerializeMembers(Serialization::MemberMap& map) {
  for (uint32_t k = 0; k < getServiceCount(); ++k)
    map.add(static_cast<uint8_t>(12 + k), Var(fields_.object<&Record::entries>(k)));
}

}  // namespace Sys::Ta::Dvb

namespace Sys {

template class StoredDOB<Ta::Dvb::MpegData, Ta::Dvb::MpegRecord>;

}  // namespace Sys
