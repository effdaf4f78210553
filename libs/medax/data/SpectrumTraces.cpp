/*
 * Resets, registers and copies the spectrum-mode, memory and limit-line traces, whose data classes
 * work on a record handed to them by pointer. The assign functions copy field by field and accept
 * related trace types, while copyDataFrom takes the whole block and demands the same object type.
 * Each of them checks the type before it writes, so a refused source leaves the target unchanged.
 */
#include "data/SpectrumTraces.h"

#include <cstddef>

namespace Sys::SA {

static_assert(sizeof(HvmSpectrumRecord) == 12652);
static_assert(offsetof(HvmSpectrumRecord, doubleField) == 10276);
static_assert(offsetof(HvmSpectrumRecord, xStart) == 10308);
static_assert(offsetof(HvmSpectrumRecord, markers) == 10460);
static_assert(offsetof(HvmSpectrumRecord, thirdSeriesOn) == 12648);
// The seven pairs add 88 bytes to the spectrum: four of doubles at 16 and three of enumerations at
// 8.
static_assert(sizeof(HvmMemoryRecord) == 12740);
using SaLimitLineRecord = LimitLineTraceRecord<double, float, 631>;
// 5072 bytes of x series, 2548 of y series, 36 of trace fields and 16 of limit fields; each bool
// takes four bytes with its padding.
static_assert(sizeof(SaLimitLineRecord) == 7672);

HvmSpectrumData::HvmSpectrumData(HvmSpectrumRecord* record) : Base(record) {}
HvmSpectrumData::~HvmSpectrumData() = default;
void HvmSpectrumData::reset() {
  Base::reset();
}
void HvmSpectrumData::registerMembers(Serialization::MemberMap& map) {
  Base::registerMembers(map);
}

HvmMemoryData::HvmMemoryData(HvmMemoryRecord* record)
    : ExtendedRecordData(record), memory_(record) {}
HvmMemoryData::~HvmMemoryData() = default;
void HvmMemoryData::reset() {
  ExtendedRecordData::reset();
}
void HvmMemoryData::registerMembers(Serialization::MemberMap& map) {
  ExtendedRecordData::registerMembers(map);
}

template <class X, class Y, uint32_t N>
LimitLineTraceData<X, Y, N>::LimitLineTraceData(Record* record)
    : Base(&record->trace), limit_(record), limitFields_(record) {}

template <class X, class Y, uint32_t N>
void LimitLineTraceData<X, Y, N>::resetLimitLine() {
  // reset() is empty in this class, so calling it here would leave points and counters as they
  // were.
  this->resetTrace();
  limitFields_.resetFields();
}

template <class X, class Y, uint32_t N>
void LimitLineTraceData<X, Y, N>::registerMembers(Serialization::MemberMap& map) {
  Base::registerMembers(map);
  limitFields_.registerFields(map);
}

void HvmSpectrumData::getUsedTraceIndices(std::vector<uint32_t>& indices) const {
  indices.push_back(0);
  if (getDetectorSeriesCount() > 1) indices.push_back(1);
  // The indices can have a gap: one detector series with the third series on appends 0 and 2.
  if (getThirdSeriesOn()) indices.push_back(2);
}

void HvmSpectrumData::assignSpectrum(const Spectrum& other) {
  const auto* spectrum = dynamic_cast<const HvmSpectrum*>(&other);
  if (!spectrum) throw std::invalid_argument("Not a spectrum-mode trace");
  copySettings(*spectrum);
}

void HvmMemoryData::assignMemory(const HvmMemory& other) {
  copySettings(other);
  setMemoryDoubleA(other.getMemoryDoubleA());
  setMemoryScaleType(other.getMemoryScaleType());
  setMemoryDoubleB(other.getMemoryDoubleB());
  setMemoryDoubleC(other.getMemoryDoubleC());
  setMemoryDoubleD(other.getMemoryDoubleD());
  setMemoryRfInput(other.getMemoryRfInput());
  setMemoryAmptUnit(other.getMemoryAmptUnit());
}

void HvmMemoryData::assignSpectrum(const Spectrum& other) {
  // Tested first, since a memory trace also passes the spectrum check and would lose its seven
  // settings there.
  if (const auto* memory = dynamic_cast<const HvmMemory*>(&other))
    assignMemory(*memory);
  else
    HvmSpectrumData::assignSpectrum(other);
}

void HvmSpectrumDOB::copyDataFrom(const Spectrum& other) {
  const auto* same = dynamic_cast<const HvmSpectrumDOB*>(&other);
  if (!same) throw std::invalid_argument("Not a spectrum-mode trace object");
  // memcpy must not get overlapping ranges, so copying an object onto itself is skipped.
  if (same != this) std::memcpy(data(), same->data(), dataSize());
}

void HvmMemoryDOB::copyDataFrom(const Spectrum& other) {
  const auto* same = dynamic_cast<const HvmMemoryDOB*>(&other);
  if (!same) throw std::invalid_argument("Not a memory trace object");
  if (same != this) std::memcpy(data(), same->data(), dataSize());
}

}  // namespace Sys::SA

namespace Sys {

template class TraceData<double, float, 1, 1, SA::kSpectrumPoints>;
// The constructor, resetLimitLine and registerMembers have their bodies in this source file, so
// another type or point count needs its own instantiation here.
template class SA::LimitLineTraceData<double, float, SA::kSpectrumPoints>;
template class StoredDOB<SA::LimitLineTraceData<double, float, SA::kSpectrumPoints>,
                         SA::LimitLineTraceRecord<double, float, SA::kSpectrumPoints>>;
template class NamedDOB<SA::LimitLineTraceData<double, float, SA::kSpectrumPoints>,
                        "SASpectrumDOB">;
template class StoredDOB<SA::HvmSpectrumData, SA::HvmSpectrumRecord>;
template class StoredDOB<SA::HvmMemoryData, SA::HvmMemoryRecord>;

}  // namespace Sys
