#include "data/DtfTraces.h"

#include <cstddef>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "Serialization/Obsolete.h"

namespace Sys::SA {

// The record layouts, packed to 4 bytes (byte copies depend on them).
static_assert(sizeof(DtfSpectrumRecordBase) == 8568);
static_assert(offsetof(DtfSpectrumRecord, dtfMeasurementMode) == 8576);
static_assert(sizeof(DtfSpectrumRecord) == 8588);
static_assert(offsetof(DtfMemoryRecord, memScaleRange) == 8588);
static_assert(sizeof(DtfMemoryRecord) == 8660);

namespace ser = Serialization;
namespace obsolete = Serialization::Obsolete;
using Serialization::Var;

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
  setBridgeMode(other.getBridgeMode());
}

void DtfSpectrumData::assignSpectrum(const Spectrum& other) {
  const auto* trace = dynamic_cast<const DtfSpectrum*>(&other);
  if (!trace) throw std::invalid_argument("Not a distance-to-fault trace");
  DtfSpectrumData::assign(*trace);
}

void DtfSpectrumData::reset() {
  Base::reset();
  dtf_->tgFlag2 = false;
  dtf_->tgFlag3 = true;
  dtf_->tgFlag1 = false;
  dtf_->tgFlag4 = false;
  dtf_->tgFlag5 = false;
  dtf_->dtfMeasurementMode = DtfMeasurementMode::Type{3};
  dtf_->measurementFormat = MeasurementFormat::Type{9};
  dtf_->bridgeMode = BridgeMode{4};
}

void DtfSpectrumData::registerMembers(Serialization::MemberMap& map) {
  Base::registerMembers(map);
  map.add(140, Var(dtf_->tgFlag2));
  map.add(141, Var(dtf_->tgFlag4));
  map.add(142, Var(dtf_->dtfMeasurementMode));
  map.add(148, Var(dtf_->tgFlag1));
  map.add(152, Var(dtf_->bridgeMode));
  map.add(153, Var(dtf_->tgFlag3));
  map.add(154, Var(dtf_->tgFlag5));
  map.add(158, Var(dtf_->measurementFormat));
}

// Member 143 of an older file: the format in the older coding, converted into the format field
// as it is read. A file that also holds 158 overwrites it with the stored current value.
void DtfSpectrumData::registerUnserializeMembers(Serialization::MemberMap& map) {
  using Old = ObsoleteDtfMeasurementFormat::Type;
  using Format = MeasurementFormat::Type;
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

void DtfMemoryData::assignSpectrum(const Spectrum& other) {
  if (const auto* memory = dynamic_cast<const DtfMemory*>(&other))
    assign(*memory);
  else
    DtfSpectrumData::assignSpectrum(other);
}

void DtfMemoryData::reset() {
  DtfSpectrumData::reset();
  memory_->memScaleRange = 1.0;
  memory_->memScaleType = ScaleType{2};
  memory_->memReferenceLevel = 0.0;
  memory_->memReferencePosition = 0.0;
  memory_->memReflectionCoefficientRange = 1.0;
  memory_->memReflectionCoefficientUnit = ReflectionCoefficientUnit{0};
  memory_->memVswrScaleRange = 21.0;
  memory_->memCableLossReferenceLevel = 0.0;
  memory_->memCableLossReferencePosition = 1.0;
  memory_->memCableLossScaleRange = 50.0;
}

void DtfMemoryData::registerMembers(Serialization::MemberMap& map) {
  DtfSpectrumData::registerMembers(map);
  map.add(144, Var(memory_->memReferenceLevel));
  map.add(145, Var(memory_->memReferencePosition));
  map.add(146, Var(memory_->memScaleRange));
  map.add(147, Var(memory_->memScaleType));
  map.add(149, Var(memory_->memReflectionCoefficientRange));
  map.add(150, Var(memory_->memReflectionCoefficientUnit));
  map.add(151, Var(memory_->memVswrScaleRange));
  map.add(155, Var(memory_->memCableLossReferenceLevel));
  map.add(156, Var(memory_->memCableLossReferencePosition));
  map.add(157, Var(memory_->memCableLossScaleRange));
}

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
