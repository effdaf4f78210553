/*
 * Implements the two trace classes over their packed records: copying from another trace, listing
 * the y series in use, and converting the format to and from its older coding. assignSpectrum and
 * assign copy setting by setting through getters and setters, while copyDataFrom copies the raw
 * block between objects of one class. The memory trace reuses the spectrum code, whose record is
 * the first part of its own.
 */
#include "data/DtfTraces.h"

#include <cstddef>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "Serialization/Obsolete.h"

namespace Sys::SA {

// The record layouts, packed to 4 bytes (byte copies depend on them).
static_assert(sizeof(DtfSpectrumRecordBase) == 8568);
// The five one-byte flags end at 8568 + 5 = 8573, and padding moves the mode to 8576. Three 4-byte
// values then end the record at 8588.
static_assert(offsetof(DtfSpectrumRecord, dtfMeasurementMode) == 8576);
static_assert(sizeof(DtfSpectrumRecord) == 8588);
// 8588 is not a multiple of 8, so without the packing this double would move to 8592.
static_assert(offsetof(DtfMemoryRecord, memScaleRange) == 8588);
static_assert(sizeof(DtfMemoryRecord) == 8660);

namespace ser = Serialization;
namespace obsolete = Serialization::Obsolete;

// The constructors are compiled here once, not in every source that includes the header.
DtfSpectrumData::DtfSpectrumData(DtfSpectrumRecord* record)
    : ExtendedRecordData(record), dtf_(record) {}
DtfSpectrumData::~DtfSpectrumData() = default;
void DtfSpectrumData::reset() {
  ExtendedRecordData::reset();
}
void DtfSpectrumData::registerMembers(Serialization::MemberMap& map) {
  ExtendedRecordData::registerMembers(map);
}

// The base is built over record->trace, so dtf_ and memory_ point into the same block.
DtfMemoryData::DtfMemoryData(DtfMemoryRecord* record)
    : ExtendedRecordData(record), memory_(record) {}
DtfMemoryData::~DtfMemoryData() = default;
void DtfMemoryData::reset() {
  ExtendedRecordData::reset();
}
void DtfMemoryData::registerMembers(Serialization::MemberMap& map) {
  ExtendedRecordData::registerMembers(map);
}

// Format 6 shows the difference between the modes: [0, 1] in mode 0, [2] in mode 1. After a reset
// the mode is 3, so the list stays empty until a mode is set.
void DtfSpectrumData::getUsedTraceIndices(std::vector<uint32_t>& indices) const {
  indices.clear();
  const uint32_t format = dtf_->measurementFormat;
  switch (static_cast<uint32_t>(dtf_->dtfMeasurementMode)) {
    case 0:
      if (format == 0)
        indices.push_back(0);
      else if (format == 3 || format == 4)
        indices.push_back(2);
      else
        indices.insert(indices.end(), {0, 1});
      break;
    case 1:
      if (format == 0)
        indices.push_back(0);
      else if (format == 3 || format == 4 || format == 6)
        indices.push_back(2);
      else
        indices.insert(indices.end(), {0, 1});
      break;
    case 2:
      indices.push_back(0);
      break;
    default:
      break;
  }
}

void DtfSpectrumData::assign(const DtfSpectrum& other) {
  copyFields(other);
  assignDtfSettings(other);
  setMeasurementFormat(other.getMeasurementFormat());
}

void DtfSpectrumData::assignDtfSettings(const DtfSpectrum& other) {
  setFlag165(other.getFlag165());
  setFlag140(other.getFlag140());
  setFlag141(other.getFlag141());
  setFlag166(other.getFlag166());
  setDtfMeasurementMode(other.getDtfMeasurementMode());
  // A source built on DtfSpectrumData reports 0 here even when its record holds 4, so the copy
  // stores 0. copyDataFrom carries the stored value over.
  setBridgeMode(other.getBridgeMode());
}

void DtfSpectrumData::assignSpectrum(const Spectrum& other) {
  const auto* trace = dynamic_cast<const DtfSpectrum*>(&other);
  if (!trace) throw std::invalid_argument("Not a distance-to-fault trace");
  DtfSpectrumData::assign(*trace);
}

// Member 143 of an older file: the format in the older coding, converted into the format field
// as it is read. A file that also holds 158 overwrites it with the stored current value.
void DtfSpectrumData::registerUnserializeMembers(Serialization::MemberMap& map) {
  using Old = ObsoleteDtfMeasurementFormat::Type;
  using Format = MeasurementFormat::Type;
  // The getter reads the old value, the lambda converts it, and the setter writes through a
  // pointer into the record, which must therefore outlive the map.
  auto action =
      std::make_unique<obsolete::FuncConvertAction<Old, Old, Format, Format, DtfSpectrumData>>(
          std::make_unique<obsolete::PrimitiveGetter<Old>>(),
          std::make_unique<obsolete::PrimitiveSetter<Format>>(&dtf_->measurementFormat), this,
          [](DtfSpectrumData&, Old old) { return convertObsoleteDtfMeasurementFormat(old); });
  map.add(143,
          std::make_unique<obsolete::ObsoleteMemberVar<Old>>(
              obsolete::ObsoleteMemberInfo{3, "ObsoleteDtfMeasurementFormat"}, std::move(action)));
}

// Older readers find the format under 143 for the formats their coding can express.
void DtfSpectrumData::registerSerializeMembers(Serialization::MemberMap& map) {
  // The value is converted at registration, so a later format change does not reach member 143.
  // Other formats, such as 9 after a reset, are stored under 158 alone.
  const uint32_t format = dtf_->measurementFormat;
  if (format == 0 || format == 3 || format == 4)
    map.add(143, std::make_unique<ser::LocalVar<ObsoleteDtfMeasurementFormat::Type>>(
                     convertToObsoleteDtfMeasurementFormat(dtf_->measurementFormat)));
}

void DtfMemoryData::assign(const DtfMemory& other) {
  DtfSpectrumData::assign(static_cast<const DtfSpectrum&>(other));
  setScaleRange(other.getScaleRange());
  setScaleType(other.getScaleType());
  setReferenceLevel(other.getReferenceLevel());
  setReferencePosition(other.getReferencePosition());
  setMeasurementFormat(other.getMeasurementFormat());
  setReflectionCoefficientRange(other.getReflectionCoefficientRange());
  setReflectionCoefficientUnit(other.getReflectionCoefficientUnit());
  setVswrScaleRange(other.getVswrScaleRange());
  setCableLossReferenceLevel(other.getCableLossReferenceLevel());
  setCableLossReferencePosition(other.getCableLossReferencePosition());
  setCableLossScaleRange(other.getCableLossScaleRange());
}

// The memory test comes first because a DtfMemory is also a DtfSpectrum: the spectrum path would
// accept it and leave the ten scaling values uncopied.
void DtfMemoryData::assignSpectrum(const Spectrum& other) {
  if (const auto* memory = dynamic_cast<const DtfMemory*>(&other))
    assign(*memory);
  else
    DtfSpectrumData::assignSpectrum(other);
}

// Needs the same class, not just the same interface, because raw bytes are copied: a memory trace
// is refused here although assignSpectrum takes it. A self-copy is skipped, as memcpy must not
// overlap.
void DtfSpectrumDOB::copyDataFrom(const Spectrum& other) {
  const auto* same = dynamic_cast<const DtfSpectrumDOB*>(&other);
  if (!same) throw std::invalid_argument("Not a distance-to-fault trace object");
  if (same != this) std::memcpy(data(), same->data(), dataSize());
}

void DtfMemoryDOB::copyDataFrom(const Spectrum& other) {
  const auto* same = dynamic_cast<const DtfMemoryDOB*>(&other);
  if (!same) throw std::invalid_argument("Not a distance-to-fault memory trace object");
  if (same != this) std::memcpy(data(), same->data(), dataSize());
}

}  // namespace Sys::SA

namespace Sys {

// These match the extern template declarations in the header; without them, sources that use the
// data objects would not link.
template class StoredDOB<SA::DtfSpectrumData, SA::DtfSpectrumRecord>;
template class StoredDOB<SA::DtfMemoryData, SA::DtfMemoryRecord>;

}  // namespace Sys
