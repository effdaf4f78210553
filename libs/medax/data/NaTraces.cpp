#include "data/NaTraces.h"

#include <cstddef>
#include <cstring>
#include <stdexcept>

namespace Sys::SA {

// The record layouts, packed to 4 bytes (byte copies depend on them).
static_assert(sizeof(NaMarkerRecord) == 108 + 4 * 24 + 4 * 32 + 2 * 24);
static_assert(offsetof(NaSpectrumRecord, flag164) == sizeof(NaSpectrumRecordBase));
static_assert(offsetof(NaSpectrumRecord, measurementMode) == sizeof(NaSpectrumRecordBase) + 8);
static_assert(sizeof(NaSpectrumRecord) == sizeof(NaSpectrumRecordBase) + 24);
static_assert(offsetof(NaMemoryRecord, value148) == sizeof(NaSpectrumRecord));
static_assert(sizeof(NaMemoryRecord) == sizeof(NaSpectrumRecord) + 14 * 8 + 2 * 4);
static_assert(sizeof(VectorVoltmeterRecord) == 68);

using Serialization::Var;

NaMarkerData::NaMarkerData(NaMarkerRecord* record)
    : MarkerData(&record->marker),
      value40_(std::make_unique<NumericData<float>>(&record->value40)),
      value41_(std::make_unique<NumericData<float>>(&record->value41)),
      value49_(std::make_unique<NumericData<double>>(&record->value49)),
      mode42_(std::make_unique<NumericData<NaMarkerMode::Type>>(&record->mode42)),
      value43_(std::make_unique<NumericData<float>>(&record->value43)),
      value44_(std::make_unique<NumericData<float>>(&record->value44)),
      value45_(std::make_unique<NumericData<double>>(&record->value45)),
      value46_(std::make_unique<NumericData<double>>(&record->value46)),
      value47_(std::make_unique<NumericData<double>>(&record->value47)),
      onOff48_(std::make_unique<NumericData<OffOnType>>(&record->onOff48)) {}

void NaMarkerData::reset() {
  MarkerData::reset();
  value40_->reset();
  value41_->reset();
  value49_->reset();
  mode42_->reset();
  value43_->reset();
  value44_->reset();
  value45_->reset();
  value46_->reset();
  value47_->reset();
  onOff48_->reset();
}

void NaMarkerData::registerMembers(Serialization::MemberMap& map) {
  MarkerData::registerMembers(map);
  map.add(40, Var(value40_));
  map.add(42, Var(mode42_));
  map.add(44, Var(value44_));
  map.add(45, Var(value45_));
  map.add(46, Var(value46_));
  map.add(47, Var(value47_));
  map.add(48, Var(onOff48_));
  map.add(49, Var(value49_));
}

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
      if (!modeZero && bridge) indices.insert(indices.end(), {0, 1});
      break;
    case 6:
      if (isMeasurementModeOne() && bridge) indices.push_back(2);
      break;
    case 7:
      if (isMeasurementModeOne()) indices.push_back(3);
      break;
    default:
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
  const auto* trace = dynamic_cast<const NaSpectrum*>(&other);
  if (!trace) throw std::invalid_argument("Not a network-analyzer trace");
  assign(*trace);
}

void NaSpectrumData::reset() {
  Base::reset();
  na_->flag164 = false;
  na_->flag140 = false;
  na_->flag165 = false;
  na_->flag154 = false;
  na_->flag141 = false;
  na_->flag166 = false;
  na_->measurementMode = NaMeasurementMode::Type{3};
  na_->measurementFormat = MeasurementFormat::Type{9};
  na_->unsignedValue = 0;
  na_->bridgeMode = BridgeMode{4};
}

void NaSpectrumData::registerMembers(Serialization::MemberMap& map) {
  Base::registerMembers(map);
  map.add(140, Var(na_->flag140));
  map.add(141, Var(na_->flag141));
  map.add(142, Var(na_->measurementMode));
  map.add(143, Var(na_->measurementFormat));
  map.add(145, Var(na_->unsignedValue));
  map.add(153, Var(na_->bridgeMode));
  map.add(154, Var(na_->flag154));
  map.add(164, Var(na_->flag164));
  map.add(165, Var(na_->flag165));
  map.add(166, Var(na_->flag166));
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
  NaSpectrumData::assign(static_cast<const NaSpectrum&>(other));
}

void NaMemoryData::assignSpectrum(const Spectrum& other) {
  if (const auto* memory = dynamic_cast<const NaMemory*>(&other))
    assign(*memory);
  else
    NaSpectrumData::assignSpectrum(other);
}

void NaMemoryData::reset() {
  NaSpectrumData::reset();
  memory_->value148 = 1.0;
  memory_->scaleType149 = ScaleType{2};
  memory_->value146 = 0.0;
  memory_->value147 = 0.0;
  memory_->value150 = 360.0;
  memory_->value151 = 0.0;
  memory_->value152 = 0.0;
  memory_->value155 = 1.0;
  memory_->reflectionCoefficientUnit156 = ReflectionCoefficientUnit{0};
  memory_->value157 = 21.0;
  memory_->value158 = 0.0;
  memory_->value159 = 1.0;
  memory_->value160 = 50.0;
  memory_->value161 = 0.0;
  memory_->value162 = 0.5;
  memory_->value163 = 1e-7;
}

void NaMemoryData::registerMembers(Serialization::MemberMap& map) {
  NaSpectrumData::registerMembers(map);
  map.add(146, Var(memory_->value146));
  map.add(147, Var(memory_->value147));
  map.add(148, Var(memory_->value148));
  map.add(149, Var(memory_->scaleType149));
  map.add(150, Var(memory_->value150));
  map.add(151, Var(memory_->value151));
  map.add(152, Var(memory_->value152));
  map.add(155, Var(memory_->value155));
  map.add(156, Var(memory_->reflectionCoefficientUnit156));
  map.add(157, Var(memory_->value157));
  map.add(158, Var(memory_->value158));
  map.add(159, Var(memory_->value159));
  map.add(160, Var(memory_->value160));
  map.add(161, Var(memory_->value161));
  map.add(162, Var(memory_->value162));
  map.add(163, Var(memory_->value163));
}

void NaSpectrumDOB::copyDataFrom(const Spectrum& other) {
  const auto* same = dynamic_cast<const NaSpectrumDOB*>(&other);
  if (!same) throw std::invalid_argument("Not a network-analyzer trace object");
  if (same != this) std::memcpy(data(), same->data(), dataSize());
}

void NaMemoryDOB::copyDataFrom(const Spectrum& other) {
  const auto* same = dynamic_cast<const NaMemoryDOB*>(&other);
  if (!same) throw std::invalid_argument("Not a network-analyzer memory trace object");
  if (same != this) std::memcpy(data(), same->data(), dataSize());
}

}  // namespace Sys::SA
