#include "data/Spectrum.h"

#include <cstddef>

namespace Sys::SA {

// The record layouts, packed to 4 bytes (byte copies and shared blocks depend on them).
static_assert(sizeof(NumericField<double>) == 32 && sizeof(NumericField<float>) == 24);
static_assert(sizeof(NumericField<OffOnType>) == 24);
static_assert(sizeof(SeriesRecord<float, 631>) == 2548 && sizeof(SeriesRecord<double, 0>) == 32);
using SpectrumTraceRecord = TraceRecord<double, float, 0, 4, 631>;
static_assert(sizeof(SpectrumTraceRecord) == 10260);
static_assert(offsetof(SpectrumTraceRecord, stateFlag) == 10224);
static_assert(sizeof(MarkerRecord) == 108 && offsetof(MarkerRecord, position) == 4);
static_assert(sizeof(HvmMarkerRecord) == 364);

// The constructors and the table's work are compiled here once, not in every source that
// includes the header.
MarkerData::MarkerData(MarkerRecord* record) : markerFields_(record) {}
MarkerData::~MarkerData() = default;
void MarkerData::reset() {
  markerFields_.resetFields();
}
void MarkerData::registerMembers(Serialization::MemberMap& map) {
  markerFields_.registerFields(map);
}

HvmMarkerData::HvmMarkerData(HvmMarkerRecord* record) : ExtendedRecordData(record) {}
HvmMarkerData::~HvmMarkerData() = default;
void HvmMarkerData::reset() {
  ExtendedRecordData::reset();
}
void HvmMarkerData::registerMembers(Serialization::MemberMap& map) {
  ExtendedRecordData::registerMembers(map);
}

}  // namespace Sys::SA
