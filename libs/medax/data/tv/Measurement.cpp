#include "data/tv/Measurement.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "Serialization/Members.h"

namespace Sys::Ta::Dvb {

namespace {

template <class Parts>
auto& PartAt(Parts& parts, uint32_t index, const char* what) {
  if (index >= parts.size()) throw std::out_of_range(what);
  return *parts[index];
}

template <class Record>
void Zero(Record& record) {
  std::memset(static_cast<void*>(&record), 0, sizeof(Record));
}

constexpr uint32_t kNoPlp = 0xFFFFFFFF;

}  // namespace

MeasurementData::MeasurementData(Record* block)
    : ConstellationData(&block->constellation), block_(block) {
  setGeometry();
#define TV_CREATE(name, Data, id, limit) name##_ = std::make_unique<Data>(&block->name);
  TV_MEASUREMENT_FIRST_REGION(TV_CREATE)
  for (uint32_t k = 0; k < Record::kEchoPatterns; ++k)
    echoPatterns_[k] = std::make_unique<Dvb::EchoPatternData>(&block->echoPatterns[k]);
  for (uint32_t k = 0; k < Record::kMerK; ++k)
    merK_[k] = std::make_unique<Dvb::MerKData>(&block->merK[k]);
  for (uint32_t k = 0; k < Record::kChannelAnalyses; ++k)
    channelAnalyses_[k] = std::make_unique<Dvb::ChannelAnalysisData>(&block->channelAnalyses[k]);
  for (uint32_t l = 0; l < Record::kLayers; ++l) {
#define TV_CREATE_LAYER(name, Data, idA, idB, idC, limit) \
  layers_[l].name = std::make_unique<Data>(&block->layers[l].name);
    TV_MEASUREMENT_LAYER(TV_CREATE_LAYER)
#undef TV_CREATE_LAYER
  }
  TV_MEASUREMENT_FURTHER_REGION(TV_CREATE)
  for (uint32_t k = 0; k < Record::kPlps; ++k) plps_[k].bind(&block->plps[k]);
  TV_MEASUREMENT_T2_TAIL(TV_CREATE)
  for (uint32_t k = 0; k < Record::kAuxStreams; ++k) auxStreams_[k].bind(&block->auxStreams[k]);
  for (uint32_t k = 0; k < Record::kAuxRf; ++k) auxRf_[k].bind(&block->auxRf[k]);
#undef TV_CREATE
}

MeasurementData::~MeasurementData() = default;

void MeasurementData::setGeometry() {
  setConstellationCellDepth(kCellDepth);
  setConstellationRows(kRows);
  setConstellationColumns(kColumns);
}

const MeasurementData::Layer& MeasurementData::layerAt(uint32_t layer) const {
  if (layer >= layers_.size()) throw std::out_of_range("Layer index out of range");
  return layers_[layer];
}

MeasurementData::Layer& MeasurementData::layerAt(uint32_t layer) {
  if (layer >= layers_.size()) throw std::out_of_range("Layer index out of range");
  return layers_[layer];
}

Dvb::EchoPatternData& MeasurementData::EchoPatternData(uint32_t index) {
  return PartAt(echoPatterns_, index, "Echo-pattern index out of range");
}

const Dvb::EchoPatternData& MeasurementData::EchoPatternData(uint32_t index) const {
  return PartAt(echoPatterns_, index, "Echo-pattern index out of range");
}

Dvb::MerKData& MeasurementData::MerKData(uint32_t index) {
  return PartAt(merK_, index, "MER(k) index out of range");
}

const Dvb::MerKData& MeasurementData::MerKData(uint32_t index) const {
  return PartAt(merK_, index, "MER(k) index out of range");
}

Dvb::ChannelAnalysisData& MeasurementData::ChannelAnalysisData(uint32_t index) {
  return PartAt(channelAnalyses_, index, "Channel-analysis index out of range");
}

const Dvb::ChannelAnalysisData& MeasurementData::ChannelAnalysisData(uint32_t index) const {
  return PartAt(channelAnalyses_, index, "Channel-analysis index out of range");
}

void MeasurementData::ClearLimitResults() {
  const ParameterEnums::LimitResult::Type none{};
#define TV_CLEAR_LIMIT(name, Data, id, limit) \
  if (limit) name##_->setLimitResult(none);
  TV_MEASUREMENT_SINGLE(TV_CLEAR_LIMIT)
#undef TV_CLEAR_LIMIT
  for (Layer& layer : layers_) {
#define TV_CLEAR_LAYER_LIMIT(name, Data, idA, idB, idC, limit) \
  if (limit) layer.name->setLimitResult(none);
    TV_MEASUREMENT_LAYER(TV_CLEAR_LAYER_LIMIT)
#undef TV_CLEAR_LAYER_LIMIT
  }
}

uint32_t MeasurementData::FindDecodedPlpIndex() const {
  const uint16_t decoded = DecodedPlpId_->getValue();
  const uint32_t count = std::min<uint32_t>(PlpCount_->getValue(), Record::kPlps);
  for (uint32_t k = 0; k < count; ++k)
    if (plps_[k].PlpId()->getValue() == decoded) return k;
  return kNoPlp;
}

void MeasurementData::reset() {
  ConstellationData::clear();
#define TV_RESET(name, Data, id, limit) name##_->reset();
  TV_MEASUREMENT_SINGLE(TV_RESET)
#undef TV_RESET
  echoPatterns_[0]->Clear();
  merK_[0]->Clear();
  channelAnalyses_[0]->Clear();
  for (Layer& layer : layers_) {
#define TV_RESET_LAYER(name, Data, idA, idB, idC, limit) layer.name->reset();
    TV_MEASUREMENT_LAYER(TV_RESET_LAYER)
#undef TV_RESET_LAYER
  }
  for (auto& plp : plps_) plp.Reset();
  for (auto& stream : auxStreams_) stream.Reset();
  for (auto& rf : auxRf_) rf.Reset();
  block_->constellationCellDepth = 0;
  block_->constellationRows = 0;
  block_->constellationColumns = 0;
  Zero(block_->resultValues);
  Zero(block_->resultFlags);
  block_->resultValue5 = 0.0;
  setGeometry();
}

void MeasurementData::registerMembers(Serialization::MemberMap& map) {
  using Serialization::Var;
  ConstellationData::registerMembers(map);
#define TV_REGISTER(name, Data, id, limit) map.add(id, Var(name##_));
  TV_MEASUREMENT_SINGLE(TV_REGISTER)
#undef TV_REGISTER
#define TV_REGISTER_LAYER(name, Data, idA, idB, idC, limit) \
  map.add(idA, Var(layers_[0].name));                       \
  map.add(idB, Var(layers_[1].name));                       \
  map.add(idC, Var(layers_[2].name));
  TV_MEASUREMENT_LAYER(TV_REGISTER_LAYER)
#undef TV_REGISTER_LAYER
  map.add(42, Var(block_->constellationCellDepth));
  map.add(43, Var(block_->constellationRows));
  map.add(44, Var(block_->constellationColumns));
  for (uint32_t k = 0; k < Record::kEchoPatterns; ++k)
    map.add(static_cast<uint8_t>(50 + k), Var(echoPatterns_[k]));
  for (uint32_t k = 0; k < Record::kMerK; ++k) map.add(static_cast<uint8_t>(60 + k), Var(merK_[k]));
  for (uint32_t k = 0; k < Record::kChannelAnalyses; ++k)
    map.add(static_cast<uint8_t>(63 + k), Var(channelAnalyses_[k]));
  map.add(192, Var(plps_));
  map.add(200, Var(auxStreams_));
  map.add(201, Var(auxRf_));
}

}  // namespace Sys::Ta::Dvb
