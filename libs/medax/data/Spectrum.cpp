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

using Serialization::Var;

MarkerData::MarkerData(MarkerRecord* record)
    : storage_(record),
      position_(std::make_unique<NumericData<double>>(&record->position)),
      level_(std::make_unique<NumericData<float>>(&record->level)),
      markerType_(std::make_unique<NumericData<MarkerType>>(&record->markerType)),
      onOffValue_(std::make_unique<NumericData<OffOnType>>(&record->onOffValue)) {}

void MarkerData::reset() {
  storage_->enabled = false;
  position_->reset();
  level_->reset();
  markerType_->reset();
  onOffValue_->reset();
}

void MarkerData::registerMembers(Serialization::MemberMap& map) {
  map.add(0, Var(storage_->enabled));
  map.add(1, Var(position_));
  map.add(2, Var(level_));
  map.add(6, Var(markerType_));
  map.add(7, Var(onOffValue_));
}

HvmMarkerData::HvmMarkerData(HvmMarkerRecord* record)
    : MarkerData(&record->marker),
      onOffValue1_(std::make_unique<NumericData<OffOnType>>(&record->onOffValue1)),
      doubleValueC_(std::make_unique<NumericData<double>>(&record->doubleValueC)),
      onOffValue2_(std::make_unique<NumericData<OffOnType>>(&record->onOffValue2)) {
  for (size_t k = 0; k < 2; ++k) {
    floatValue_[k] = std::make_unique<NumericData<float>>(&record->floatValue[k]);
    doubleValueA_[k] = std::make_unique<NumericData<double>>(&record->doubleValueA[k]);
    doubleValueB_[k] = std::make_unique<NumericData<double>>(&record->doubleValueB[k]);
  }
}

void HvmMarkerData::reset() {
  MarkerData::reset();
  floatValue_[0]->reset();
  floatValue_[1]->reset();
  onOffValue1_->reset();
  doubleValueA_[0]->reset();
  doubleValueA_[1]->reset();
  doubleValueB_[0]->reset();
  doubleValueB_[1]->reset();
  doubleValueC_->reset();
  onOffValue2_->reset();
}

void HvmMarkerData::registerMembers(Serialization::MemberMap& map) {
  MarkerData::registerMembers(map);
  map.add(40, Var(floatValue_[0]));
  map.add(41, Var(floatValue_[1]));
  map.add(42, Var(onOffValue1_));
  map.add(43, Var(doubleValueA_[0]));
  map.add(44, Var(doubleValueA_[1]));
  map.add(45, Var(doubleValueB_[0]));
  map.add(46, Var(doubleValueB_[1]));
  map.add(47, Var(doubleValueC_));
  map.add(48, Var(onOffValue2_));
}

}  // namespace Sys::SA
