/*
 * Gives the trace classes their out-of-line bodies. A data object works on a record it is handed
 * by pointer: resetting and member registration go through the field tables, while the getters and
 * setters reach the same bytes directly. Traces are copied in two ways: the assign functions go
 * field by field through the interfaces, and copyDataFrom copies the whole block between objects
 * of the same concrete class. The measurement format, measurement mode and bridge mode in the
 * record decide which y series count as used.
 */
#include "data/NaTraces.h"

#include <cstddef>
#include <cstring>
#include <stdexcept>

namespace Sys::SA {

// The record layouts, packed to 4 bytes (byte copies depend on them).
static_assert(sizeof(NaMarkerRecord) == 108 + 4 * 24 + 4 * 32 + 2 * 24);
static_assert(offsetof(NaSpectrumRecord, flag164) == sizeof(NaSpectrumRecordBase));
// Six one-byte flags and two bytes of padding put the mode at offset 8; the four 4-byte fields
// from there on bring the tail to 24 bytes.
static_assert(offsetof(NaSpectrumRecord, measurementMode) == sizeof(NaSpectrumRecordBase) + 8);
static_assert(sizeof(NaSpectrumRecord) == sizeof(NaSpectrumRecordBase) + 24);
static_assert(offsetof(NaMemoryRecord, value148) == sizeof(NaSpectrumRecord));
static_assert(sizeof(NaMemoryRecord) == sizeof(NaSpectrumRecord) + 14 * 8 + 2 * 4);
// The one-byte valid flag is padded to 4 bytes, then two 32-byte numeric fields follow: 4 + 64 =
// 68.
static_assert(sizeof(VectorVoltmeterRecord) == 68);

// The constructors and the tables' work are compiled here once, not in every source that
// includes the header.
NaMarkerData::NaMarkerData(NaMarkerRecord* record) : ExtendedRecordData(record) {}
NaMarkerData::~NaMarkerData() = default;
void NaMarkerData::reset() {
  ExtendedRecordData::reset();
}
void NaMarkerData::registerMembers(Serialization::MemberMap& map) {
  ExtendedRecordData::registerMembers(map);
}

NaSpectrumData::NaSpectrumData(NaSpectrumRecord* record)
    : ExtendedRecordData(record), na_(record) {}
NaSpectrumData::~NaSpectrumData() = default;
void NaSpectrumData::reset() {
  ExtendedRecordData::reset();
}
void NaSpectrumData::registerMembers(Serialization::MemberMap& map) {
  ExtendedRecordData::registerMembers(map);
}

NaMemoryData::NaMemoryData(NaMemoryRecord* record) : ExtendedRecordData(record), memory_(record) {}
NaMemoryData::~NaMemoryData() = default;
void NaMemoryData::reset() {
  ExtendedRecordData::reset();
}
void NaMemoryData::registerMembers(Serialization::MemberMap& map) {
  ExtendedRecordData::registerMembers(map);
}

CVectorVoltmeterData::CVectorVoltmeterData(VectorVoltmeterRecord* record) : RecordData(record) {}
CVectorVoltmeterData::~CVectorVoltmeterData() = default;
void CVectorVoltmeterData::reset() {
  RecordData::reset();
}
void CVectorVoltmeterData::registerMembers(Serialization::MemberMap& map) {
  RecordData::registerMembers(map);
}

// Looks at the format alone, so it can name a series that getUsedTraceIndices leaves out: format 1
// in mode 0 gives series 1 here but an empty list there.
uint32_t NaSpectrumData::formatSeries() const {
  switch (static_cast<uint32_t>(na_->measurementFormat)) {
    case 1:
      return 1;
    case 3:
    case 4:
    case 6:
      return 2;
    case 7:
      return 3;
    default:
      return 0;
  }
}

void NaSpectrumData::getUsedTraceIndices(std::vector<uint32_t>& indices) const {
  // The caller's old entries are dropped first, and the list may stay empty when the modes do not
  // suit the format.
  indices.clear();
  const bool modeZero = isMeasurementModeZero();
  const bool bridge = isBridgeModeZeroOrThree();
  switch (static_cast<uint32_t>(na_->measurementFormat)) {
    case 0:
      indices.push_back(0);
      break;
    case 1:
      if (!modeZero) indices.push_back(1);
      break;
    case 2:
    case 8:
      indices.push_back(0);
      if (!modeZero) indices.push_back(1);
      break;
    case 3:
    case 4:
      if (bridge) indices.push_back(2);
      break;
    case 5:
      // Needs both conditions: mode 1 with bridge mode 3 gives {0, 1}, while bridge mode 4, the
      // reset value, gives nothing.
      if (!modeZero && bridge) indices.insert(indices.end(), {0, 1});
      break;
    case 6:
      if (isMeasurementModeOne() && bridge) indices.push_back(2);
      break;
    case 7:
      if (isMeasurementModeOne()) indices.push_back(3);
      break;
    default:
      // A freshly reset trace has format 9 and lands here, so it reports series 0 and 1 whatever
      // its modes are.
      indices.insert(indices.end(), {0, 1});
      break;
  }
}

void NaSpectrumData::assign(const NaSpectrum& other) {
  setMeasurementMode(other.getMeasurementMode());
  setFlag165(other.getFlag165());
  setFlag140(other.getFlag140());
  setFlag154(other.getFlag154());
  setFlag141(other.getFlag141());
  setFlag166(other.getFlag166());
  setBridgeMode(other.getBridgeMode());
  setFlag164(other.getFlag164());
  setMeasurementFormat(other.getMeasurementFormat());
  setUnsignedValue(other.getUnsignedValue());
  copyFields(other);
}

void NaSpectrumData::assignSpectrum(const Spectrum& other) {
  // A memory trace passes this cast too, since NaMemory derives from NaSpectrum; its sixteen
  // scaling values are then not taken over.
  const auto* trace = dynamic_cast<const NaSpectrum*>(&other);
  if (!trace) throw std::invalid_argument("Not a network-analyzer trace");
  assign(*trace);
}

void NaMemoryData::assign(const NaMemory& other) {
  setValue148(other.getValue148());
  setScaleType149(other.getScaleType149());
  setValue146(other.getValue146());
  setValue147(other.getValue147());
  setValue150(other.getValue150());
  setValue151(other.getValue151());
  setValue152(other.getValue152());
  setValue155(other.getValue155());
  setReflectionCoefficientUnit156(other.getReflectionCoefficientUnit156());
  setValue157(other.getValue157());
  setValue158(other.getValue158());
  setValue159(other.getValue159());
  setValue160(other.getValue160());
  setValue161(other.getValue161());
  setValue162(other.getValue162());
  setValue163(other.getValue163());
  setMeasurementFormat(other.getMeasurementFormat());
  setUnsignedValue(other.getUnsignedValue());
  // The qualified name calls the base version directly, which copies the trace fields and the
  // spectrum settings.
  NaSpectrumData::assign(static_cast<const NaSpectrum&>(other));
}

void NaMemoryData::assignSpectrum(const Spectrum& other) {
  if (const auto* memory = dynamic_cast<const NaMemory*>(&other))
    assign(*memory);
  else
    NaSpectrumData::assignSpectrum(other);
}

void NaSpectrumDOB::copyDataFrom(const Spectrum& other) {
  // The cast asks for the concrete class because the bytes are copied raw: an NaMemoryDOB is
  // refused, although assignSpectrum would accept it.
  const auto* same = dynamic_cast<const NaSpectrumDOB*>(&other);
  if (!same) throw std::invalid_argument("Not a network-analyzer trace object");
  // Copying onto itself is skipped, as memcpy must not be given overlapping ranges.
  if (same != this) std::memcpy(data(), same->data(), dataSize());
}

void NaMemoryDOB::copyDataFrom(const Spectrum& other) {
  const auto* same = dynamic_cast<const NaMemoryDOB*>(&other);
  if (!same) throw std::invalid_argument("Not a network-analyzer memory trace object");
  if (same != this) std::memcpy(data(), same->data(), dataSize());
}

}  // namespace Sys::SA

namespace Sys {

// The header declares these instantiations extern, so sources including it rely on the definitions
// here; dropping one can leave unresolved symbols at link time.
template class StoredDOB<SA::NaSpectrumData, SA::NaSpectrumRecord>;
template class StoredDOB<SA::NaMemoryData, SA::NaMemoryRecord>;
template class StoredDOB<SA::CVectorVoltmeterData, SA::CVectorVoltmeterData::Record>;
template class NamedDOB<SA::CVectorVoltmeterData, "VectorVoltmeterDOB">;

}  // namespace Sys
