/*
 * Compiles the non-inline parts of the result classes: constructors, resets, member registration,
 * the range-checked enumeration accessors and the template instantiations that the header declares
 * extern. A data class gets a pointer to a record; its reset and registerMembers hand over to
 * RecordData, which is given the class's field table. ShoulderAttenuationData departs from this by
 * clearing its record as raw bytes and registering one extra member. Five record sizes are pinned
 * at compile time, so a change of those sizes stops the build.
 */
#include "data/SpectrumResults.h"

#include <cstring>
#include <memory>
#include <stdexcept>

#include "Serialization/Obsolete.h"

namespace Sys::SA {

// With 32 bytes for a numeric and the flag padded to 4, the sums are 4 + 2 * 32 = 68 and 4 + 4 * 4
// + 146 * 32 = 4692. Swapping two fields of equal size keeps the sum, so field order has to be
// kept by hand.
static_assert(sizeof(FreqCountRecord) == 68 && sizeof(AdjacentChannelPowerRecord) == 4692);
// Enumeration elements count 4 bytes: 8 + 24 * 32 + 48 * 4 = 968 and 8 + 81 * 32 + 20 * 4 = 2680.
static_assert(sizeof(AdjacentChannelPowerLimitsRecord) == 968 && sizeof(SemLimitsRecord) == 2680);
static_assert(sizeof(Ta::Dvb::ShoulderAttenuationRecord) == 108);

// The constructors and the tables' work are compiled here once, not in every source that
// includes the header.
template <class Interface>
TwoNumericData<Interface>::TwoNumericData(FreqCountRecord* record)
    : RecordData<Interface, kFreqCountFields>(record) {}
template <class Interface>
TwoNumericData<Interface>::~TwoNumericData() = default;
template <class Interface>
void TwoNumericData<Interface>::reset() {
  // The qualified name calls the base's version directly; a plain reset() would dispatch back to
  // this override and recurse.
  RecordData<Interface, kFreqCountFields>::reset();
}
template <class Interface>
void TwoNumericData<Interface>::registerMembers(Serialization::MemberMap& map) {
  RecordData<Interface, kFreqCountFields>::registerMembers(map);
}
// A further interface needs a line here and an extern line in the header, or its constructor and
// reset are missing at link time.
template class TwoNumericData<CFreqCount>;
template class TwoNumericData<ThdResult>;

COccupiedBandwidthData::COccupiedBandwidthData(Record* record) : RecordData(record) {}
COccupiedBandwidthData::~COccupiedBandwidthData() = default;
void COccupiedBandwidthData::reset() {
  RecordData::reset();
}
void COccupiedBandwidthData::registerMembers(Serialization::MemberMap& map) {
  RecordData::registerMembers(map);
}

CAdjacentChannelPowerData::CAdjacentChannelPowerData(Record* record) : RecordData(record) {}
CAdjacentChannelPowerData::~CAdjacentChannelPowerData() = default;
void CAdjacentChannelPowerData::reset() {
  RecordData::reset();
}
void CAdjacentChannelPowerData::registerMembers(Serialization::MemberMap& map) {
  RecordData::registerMembers(map);
}

CAdjacentChannelPowerLimitsData::CAdjacentChannelPowerLimitsData(Record* record)
    : RecordData(record) {}
CAdjacentChannelPowerLimitsData::~CAdjacentChannelPowerLimitsData() = default;
void CAdjacentChannelPowerLimitsData::reset() {
  RecordData::reset();
}
void CAdjacentChannelPowerLimitsData::registerMembers(Serialization::MemberMap& map) {
  RecordData::registerMembers(map);
}

AmModDepthData::AmModDepthData(Record* record) : RecordData(record) {}
AmModDepthData::~AmModDepthData() = default;
void AmModDepthData::reset() {
  RecordData::reset();
}
void AmModDepthData::registerMembers(Serialization::MemberMap& map) {
  RecordData::registerMembers(map);
}

CSemLimitsData::CSemLimitsData(Record* record) : RecordData(record) {}
CSemLimitsData::~CSemLimitsData() = default;
void CSemLimitsData::reset() {
  RecordData::reset();
}
void CSemLimitsData::registerMembers(Serialization::MemberMap& map) {
  RecordData::registerMembers(map);
}

// Returns the index unchanged so that the check can sit inside a subscript: 11 passes through, 12
// throws before the array is touched.
uint32_t CAdjacentChannelPowerLimitsData::at(uint32_t index) {
  if (index >= 12) throw std::out_of_range("Channel index out of range");
  return index;
}

PassFailType::Type CSemLimitsData::getPassFail(uint32_t index) const {
  // The bound is the length of passFail, not the stored count: with a count of 3, index 19 is
  // still readable.
  if (index >= 20) throw std::out_of_range("Range index out of range");
  return storage()->passFail[index];
}

void CSemLimitsData::setPassFail(uint32_t index, PassFailType::Type value) {
  // Checked before the write, so a rejected index leaves the record as it was.
  if (index >= 20) throw std::out_of_range("Range index out of range");
  storage()->passFail[index] = value;
}

}  // namespace Sys::SA

namespace Sys::Ta::Dvb {

ShoulderAttenuationData::ShoulderAttenuationData(Record* record) : RecordData(record) {}
ShoulderAttenuationData::~ShoulderAttenuationData() = default;

void ShoulderAttenuationData::reset() {
  // Matches the table because its defaults are false or zero. The base's reset is not called, so a
  // row with another default would need its own assignment after this line.
  std::memset(static_cast<void*>(storage()), 0, sizeof(ShoulderAttenuationRecord));
}

void ShoulderAttenuationData::readObsoleteValid(bool valid) {
  storage()->valid = valid;
  storage()->valid2 = valid;
}

void ShoulderAttenuationData::registerMembers(Serialization::MemberMap& map) {
  namespace obs = Serialization::Obsolete;
  // Registers the table's ids, 8, 9 and 11 to 25; 10 is the gap that the next call fills.
  RecordData::registerMembers(map);
  // The getter reads a bool and the handler passes it to readObsoleteValid. The object goes in as
  // a plain pointer, so the entry must not be used after the object is gone. The id stands twice,
  // as key and in the member info, and the two have to agree.
  map.add(10, std::make_unique<obs::ObsoleteMemberVar<bool>>(
                  obs::ObsoleteMemberInfo{10, "Valid"},
                  std::make_unique<obs::HandlerAction<bool, bool, ShoulderAttenuationData>>(
                      std::make_unique<obs::PrimitiveGetter<bool>>(), this,
                      &ShoulderAttenuationData::readObsoleteValid)));
}

}  // namespace Sys::Ta::Dvb

namespace Sys {

// Instantiating one of these templates does not cover the members of the other, hence a pair per
// data class. The name is part of the type, so it must equal the header's string.
template class StoredDOB<SA::CFreqCountData, SA::CFreqCountData::Record>;
template class NamedDOB<SA::CFreqCountData, "SAFreqCountDOB">;
template class StoredDOB<SA::ThdResultData, SA::ThdResultData::Record>;
template class NamedDOB<SA::ThdResultData, "ThdResultDOB">;
template class StoredDOB<SA::COccupiedBandwidthData, SA::COccupiedBandwidthData::Record>;
template class NamedDOB<SA::COccupiedBandwidthData, "SAOccupiedBandwidthDOB">;
template class StoredDOB<SA::CAdjacentChannelPowerData, SA::CAdjacentChannelPowerData::Record>;
template class NamedDOB<SA::CAdjacentChannelPowerData, "AdjacentChannelPowerDOB">;
template class StoredDOB<SA::CAdjacentChannelPowerLimitsData,
                         SA::CAdjacentChannelPowerLimitsData::Record>;
template class NamedDOB<SA::CAdjacentChannelPowerLimitsData, "AdjacentChannelPowerLimitsDOB">;
template class StoredDOB<SA::AmModDepthData, SA::AmModDepthData::Record>;
template class NamedDOB<SA::AmModDepthData, "AmModDepthDOB">;
template class StoredDOB<SA::CSemLimitsData, SA::CSemLimitsData::Record>;
template class NamedDOB<SA::CSemLimitsData, "SemLimitsDOB">;
template class StoredDOB<Ta::Dvb::ShoulderAttenuationData,
                         Ta::Dvb::ShoulderAttenuationData::Record>;
template class NamedDOB<Ta::Dvb::ShoulderAttenuationData, "TaDvbShoulderAttenuationDOB">;

}  // namespace Sys
