/*
 * Fixes the byte layout of the three power-meter records, forwards the data classes' reset and
 * member registration to RecordData, and instantiates the data objects that the header declares
 * extern.
 */
#include "data/PowerMeter.h"

#include <cstddef>
#include <cstring>

namespace Sys::SA {

// Flag and texts take 1 + 6 * 50 = 301 bytes; padding to 304 aligns model.
static_assert(sizeof(PmIdentifierRecord) == 308 && offsetof(PmIdentifierRecord, model) == 304);
static_assert(sizeof(PmStatusRecord) == 52);
// The flag padded to 4 bytes, then 6 * 32.
static_assert(sizeof(PmValueRecord) == 196);

// The constructors and the tables' work are compiled here once, not in every source that
// includes the header.
PmIdentifierData::PmIdentifierData(Record* record) : RecordData(record) {}
PmIdentifierData::~PmIdentifierData() = default;
void PmIdentifierData::reset() {
  // The qualifier matters: an unqualified reset() would call itself without end.
  RecordData::reset();
}
void PmIdentifierData::registerMembers(Serialization::MemberMap& map) {
  RecordData::registerMembers(map);
}

PmStatusData::PmStatusData(Record* record) : RecordData(record) {}
PmStatusData::~PmStatusData() = default;
void PmStatusData::reset() {
  RecordData::reset();
}
void PmStatusData::registerMembers(Serialization::MemberMap& map) {
  RecordData::registerMembers(map);
}

PmValueData::PmValueData(Record* record) : RecordData(record) {}
PmValueData::~PmValueData() = default;
void PmValueData::reset() {
  RecordData::reset();
}
void PmValueData::registerMembers(Serialization::MemberMap& map) {
  RecordData::registerMembers(map);
}

void PmIdentifierData::store(PmText& target, const PmText& text) {
  // Reads all 50 bytes, even past a NUL; memmove allows text to be target itself.
  std::memmove(target, text, kPmTextLength);
  target[kPmTextLength - 1] = '\0';
}

}  // namespace Sys::SA

namespace Sys {

template class StoredDOB<SA::PmIdentifierData, SA::PmIdentifierData::Record>;
template class NamedDOB<SA::PmIdentifierData, "PmIdentifierDOB">;
template class StoredDOB<SA::PmStatusData, SA::PmStatusData::Record>;
template class NamedDOB<SA::PmStatusData, "PmStatusDOB">;
// The name is part of the type, so its spelling must match the header's.
template class StoredDOB<SA::PmValueData, SA::PmValueData::Record>;
template class NamedDOB<SA::PmValueData, "PMValueDOB">;

}  // namespace Sys
