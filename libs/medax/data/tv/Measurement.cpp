/*
 * Builds the objects of a measurement result over one block and moves them between memory and the
 * stored form. The constructor gives each parameter, part and table record object its own record
 * in the block, so resetting through the objects changes the block itself. The stored form is
 * described twice, by registerMembers as a member map filled at run time and by Direct as a list
 * sorted at compile time, which readMembersDirect uses. Both expand the same parameter macros, but
 * their other entries are written out by hand and have to agree in id and type.
 */
#include "data/tv/Measurement.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>
#include <typeinfo>

#include "Serialization/DirectMembers.h"
#include "Serialization/Members.h"

namespace Sys::Ta::Dvb {

namespace {

// The elements are owning pointers, whose constness does not reach the object, so this yields a
// mutable reference even from a const array; the const accessors add const through their return
// type.
template <class Parts>
auto& PartAt(Parts& parts, uint32_t index, const char* what) {
  if (index >= parts.size()) throw std::out_of_range(what);
  return *parts[index];
}

// Given an array, Record is the array type and sizeof covers all its elements: for resultValues
// that is 4 x 8 = 32 bytes. Padding after the array is not touched.
template <class Record>
void Zero(Record& record) {
  std::memset(static_cast<void*>(&record), 0, sizeof(Record));
}

// Cannot be mistaken for a found index, since those stay below 256.
constexpr uint32_t kNoPlp = 0xFFFFFFFF;

}  // namespace

ConstellationData::ConstellationData(ConstellationRecord* record) : TraceData(record) {}
ConstellationData::~ConstellationData() = default;

// Each expansion starts with its own comma, so the list carries on from the record initializer and
// needs no separator between entries.
#define TV_DATA_LAYER_INIT(name, Data, idA, idB, idC, limit) , name(&layerRecord->name)
MeasurementData::Layer::Layer(MeasurementLayerRecord* layerRecord)
    : record(layerRecord) TV_MEASUREMENT_LAYER(TV_DATA_LAYER_INIT) {}
#undef TV_DATA_LAYER_INIT

MeasurementDOB::MeasurementDOB(const std::string& name) : StoredDOB(name) {}
MeasurementDOB::~MeasurementDOB() = default;

TV_T2_TABLE_MEMBERS(MeasurementData_DVBT2_PLP)
TV_T2_TABLE_MEMBERS(MeasurementData_DVBT2_AuxStream)
TV_T2_TABLE_MEMBERS(MeasurementData_DVBT2_AuxRF)

#define TV_INIT(name, Data, id, limit) , name##_(&block->name)
MeasurementData::MeasurementData(Record* block)
    : ConstellationData(&block->constellation),
      block_(block) TV_MEASUREMENT_SINGLE(TV_INIT),
      layers_{{Layer(&block->layers[0]), Layer(&block->layers[1]), Layer(&block->layers[2])}} {
  // The initializer above names layers 0 to 2 one by one, so another layer count needs that list
  // changed as well.
  static_assert(Record::kLayers == 3);
  setGeometry();
  for (uint32_t k = 0; k < Record::kEchoPatterns; ++k)
    echoPatterns_[k] = std::make_unique<Dvb::EchoPatternData>(&block->echoPatterns[k]);
  for (uint32_t k = 0; k < Record::kMerK; ++k)
    merK_[k] = std::make_unique<Dvb::MerKData>(&block->merK[k]);
  for (uint32_t k = 0; k < Record::kChannelAnalyses; ++k)
    channelAnalyses_[k] = std::make_unique<Dvb::ChannelAnalysisData>(&block->channelAnalyses[k]);
  // The table arrays are default-constructed, so their elements receive their records here instead
  // of through a constructor argument.
  for (uint32_t k = 0; k < Record::kPlps; ++k) plps_[k].bind(&block->plps[k]);
  for (uint32_t k = 0; k < Record::kAuxStreams; ++k) auxStreams_[k].bind(&block->auxStreams[k]);
  for (uint32_t k = 0; k < Record::kAuxRf; ++k) auxRf_[k].bind(&block->auxRf[k]);
}
#undef TV_INIT

// Releases the part objects but not the block, which block_ merely points to.
MeasurementData::~MeasurementData() = default;

// Uses the virtual setters, which during construction resolve to those of this class; they write
// through block_, so it must be set first.
void MeasurementData::setGeometry() {
  setConstellationCellDepth(kCellDepth);
  setConstellationRows(kRows);
  setConstellationColumns(kColumns);
}

// std::array's operator[] does not check its index, so this test is what turns a bad layer number
// into an exception for the per-layer accessors.
const MeasurementData::Layer& MeasurementData::layerAt(uint32_t layer) const {
  if (layer >= layers_.size()) throw std::out_of_range("Layer index out of range");
  return layers_[layer];
}

MeasurementData::Layer& MeasurementData::layerAt(uint32_t layer) {
  if (layer >= layers_.size()) throw std::out_of_range("Layer index out of range");
  return layers_[layer];
}

// Inside the class this method's name hides the type of the same name, hence the Dvb:: in front of
// the type here and in the similar accessors below.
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

// Reachable through MeasurementData alone: the Measurement interface has accessors for echo
// patterns and MER(k) results but none for channel analyses.
Dvb::ChannelAnalysisData& MeasurementData::ChannelAnalysisData(uint32_t index) {
  return PartAt(channelAnalyses_, index, "Channel-analysis index out of range");
}

const Dvb::ChannelAnalysisData& MeasurementData::ChannelAnalysisData(uint32_t index) const {
  return PartAt(channelAnalyses_, index, "Channel-analysis index out of range");
}

// Visits the single parameters and those of all three layers, not just layer A; the PLP and
// auxiliary tables are not visited.
void MeasurementData::ClearLimitResults() {
  const ParameterEnums::LimitResult::Type none{};
// A plain if, not if constexpr: setLimitResult has to compile for each listed parameter, including
// those whose limit column is false.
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

// Records past PlpCount are not looked at, so an old id left there cannot match. With a count of
// 3, ids 4, 7, 7 and decoded id 7 the result is 1; with a count of 0 it is kNoPlp.
uint32_t MeasurementData::FindDecodedPlpIndex() const {
  const uint16_t decoded = DecodedPlpId_->getValue();
  // Keeps the loop inside plps_ when the count, which may come from a file, is larger than the
  // table.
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
  // Has to follow the zeroing of the three geometry words above, or the result would be left with
  // a 0 x 0 constellation.
  setGeometry();
}

// A member added, removed or given another id here needs the same change in Direct::Registered, or
// the result reads differently depending on which path is taken.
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
  // The id ranges touch: three results take 60 to 62 and the channel analyses start at 63, so a
  // fourth result would collide with them.
  for (uint32_t k = 0; k < Record::kMerK; ++k) map.add(static_cast<uint8_t>(60 + k), Var(merK_[k]));
  for (uint32_t k = 0; k < Record::kChannelAnalyses; ++k)
    map.add(static_cast<uint8_t>(63 + k), Var(channelAnalyses_[k]));
  map.add(192, Var(plps_));
  map.add(200, Var(auxStreams_));
  map.add(201, Var(auxRf_));
}

// The members of registerMembers as a constant list: each entry reads its field as the member
// registered for it would (Var, VarAs<ULongInt>, CountVar).
struct MeasurementData::Direct {
  using Source = Serialization::Source;
  using Destination = Serialization::Destination;
  using Member = Serialization::DirectMember;
  using Trace = ConstellationData;
  using TraceRecord = Trace::Record;

  // A static_cast from void* adjusts nothing, so the pointer must have been a MeasurementData*
  // when it was converted. A pointer to one of the base classes could give a wrong address.
  static MeasurementData& self(void* object) { return *static_cast<MeasurementData*>(object); }

  // A field of the object (owned parts, tables) by its codec.
  template <auto Field>
  static void readField(void* object, uint32_t, Source& source) {
    auto& field = self(object).*Field;
    Serialization::Codec<std::remove_reference_t<decltype(field)>>::readTagged(source, field);
  }
  // The field is a template argument, so each one gets a function of its own with the common
  // signature; the unnamed number is the index that the element and layer functions use.
  template <auto Field>
  static void writeField(void* object, uint32_t, Destination& destination) {
    auto& field = self(object).*Field;
    Serialization::Codec<std::remove_reference_t<decltype(field)>>::writeTagged(destination, field);
  }
  // Element `k` of an array field.
  template <auto Array>
  static void readElement(void* object, uint32_t k, Source& source) {
    auto& element = (self(object).*Array).at(k);
    Serialization::Codec<std::remove_reference_t<decltype(element)>>::readTagged(source, element);
  }
  template <auto Array>
  static void writeElement(void* object, uint32_t k, Destination& destination) {
    auto& element = (self(object).*Array).at(k);
    Serialization::Codec<std::remove_reference_t<decltype(element)>>::writeTagged(destination,
                                                                                  element);
  }
  // A parameter of layer `k`.
  template <auto Field>
  static void writeLayer(void* object, uint32_t k, Destination& destination) {
    auto& field = self(object).layers_.at(k).*Field;
    Serialization::Codec<std::remove_reference_t<decltype(field)>>::writeTagged(destination, field);
  }
  // A parameter, held in place and so of exactly its class: one that reads as its table (no
  // hooks of its own) is taken from the read-ahead block in its fixed layout when it lies there
  // whole; any other bytes are read by its codec.
  template <class Data>
  static void readParameterOf(Source& source, InPlace<Data>& parameter) {
    if constexpr (HasPlainObjectTable<Data>) {
      // Fills the parameter's record in the block directly. The fallback below relies on a false
      // result leaving the source at the tag, as the codec reads the same member from its start.
      if (RecordFields<PlainObjectTable<Data>::table>::ReadTaggedFixed(source, parameter->record()))
        return;
    }
    Serialization::Codec<InPlace<Data>>::readTagged(source, parameter);
  }
  template <auto Field>
  static void readParameter(void* object, uint32_t, Source& source) {
    readParameterOf(source, self(object).*Field);
  }
  template <auto Field>
  static void readLayerParameter(void* object, uint32_t k, Source& source) {
    readParameterOf(source, self(object).layers_.at(k).*Field);
  }

  // A field of a packed record (the trace's or the block's), by value, stored as W.
  static TraceRecord& trace(MeasurementData& m) { return *m.storage; }
  static Record& block(MeasurementData& m) { return *m.block_; }
  // Whole is the function, trace or block, that picks the record holding the field. The value goes
  // through a local because a field of a packed record may be misaligned and its type may differ
  // from the stored type W.
  template <class W, auto Whole, auto Field>
  static void readPacked(void* object, uint32_t, Source& source) {
    W value{};
    Serialization::Codec<W>::readTagged(source, value);
    auto& record = Whole(self(object));
    // Assigned after the read, so an exception from the codec leaves the field as it was.
    record.*Field = static_cast<std::remove_cvref_t<decltype(record.*Field)>>(value);
  }
  template <class W, auto Whole, auto Field>
  static void writePacked(void* object, uint32_t, Destination& destination) {
    auto& record = Whole(self(object));
    Serialization::Codec<W>::writeTagged(destination, static_cast<W>(record.*Field));
  }
  // A count of places: read as stored, written no larger than the trace's points.
  template <auto Field>
  static void writeCount(void* object, uint32_t, Destination& destination) {
    // For example, a count of 500 is written as 500 and one of 10000 as 9216.
    const uint32_t count = trace(self(object)).*Field;
    Serialization::Codec<uint32_t>::writeTagged(destination, std::min(count, kConstellationWords));
  }

  template <class W, auto Field>
  static constexpr Member traceField(uint8_t id) {
    return {id, 0, 0, &readPacked<W, &trace, Field>, &writePacked<W, &trace, Field>};
  }
  // Reading and writing differ on purpose: the plain packed read keeps the stored number, while
  // writeCount applies the cap.
  template <auto Field>
  static constexpr Member traceCount(uint8_t id) {
    return {id, 0, 0, &readPacked<uint32_t, &trace, Field>, &writeCount<Field>};
  }
  template <auto Field>
  static constexpr Member blockField(uint8_t id) {
    return {id, 0, 0, &readPacked<uint32_t, &block, Field>, &writePacked<uint32_t, &block, Field>};
  }

  // In registration order.
  static constexpr auto Registered() {
    // Ids are eight bits wide, so 256 places are enough for any set of distinct ids; n counts
    // those in use.
    std::array<Member, 256> list{};
    size_t n = 0;
    auto add = [&](Member m) { list[n++] = m; };
    // The constellation trace.
    add({0, 0, 0, &readField<&MeasurementData::xSeries>, &writeField<&MeasurementData::xSeries>});
    // The single series takes id 1. A second would get id 2, which the state flag holds, and the
    // check in Sorted would stop the build.
    for (uint32_t k = 0; k < Trace::kYSeries; ++k)
      add({static_cast<uint8_t>(1 + k), 0, k, &readElement<&MeasurementData::ySeries>,
           &writeElement<&MeasurementData::ySeries>});
    add(traceField<bool, &TraceRecord::stateFlag>(2));
    add(traceField<Serialization::ULongInt, &TraceRecord::longField>(3));
    add(traceCount<&TraceRecord::validPointCount>(4));
    add(traceField<uint32_t, &TraceRecord::rangeStart>(5));
    add(traceField<uint32_t, &TraceRecord::rangeStop>(6));
    add(traceField<uint32_t, &TraceRecord::countField>(7));
    add(traceField<uint32_t, &TraceRecord::flags>(8));
    add(traceField<uint32_t, &TraceRecord::writtenMark>(70));
    add(traceCount<&TraceRecord::missingPointCount>(71));
// Reading tries the fixed layout first through readParameter, while writing goes through the
// general codec.
#define TV_DIRECT(name, Data, id, limit)                    \
  add({id, 0, 0, &readParameter<&MeasurementData::name##_>, \
       &writeField<&MeasurementData::name##_>});
    TV_MEASUREMENT_SINGLE(TV_DIRECT)
#undef TV_DIRECT
#define TV_DIRECT_LAYER(name, Data, idA, idB, idC, limit)                         \
  add({idA, 0, 0, &readLayerParameter<&Layer::name>, &writeLayer<&Layer::name>}); \
  add({idB, 0, 1, &readLayerParameter<&Layer::name>, &writeLayer<&Layer::name>}); \
  add({idC, 0, 2, &readLayerParameter<&Layer::name>, &writeLayer<&Layer::name>});
    TV_MEASUREMENT_LAYER(TV_DIRECT_LAYER)
#undef TV_DIRECT_LAYER
    add(blockField<&Record::constellationCellDepth>(42));
    add(blockField<&Record::constellationRows>(43));
    add(blockField<&Record::constellationColumns>(44));
    for (uint32_t k = 0; k < Record::kEchoPatterns; ++k)
      add({static_cast<uint8_t>(50 + k), 0, k, &readElement<&MeasurementData::echoPatterns_>,
           &writeElement<&MeasurementData::echoPatterns_>});
    for (uint32_t k = 0; k < Record::kMerK; ++k)
      add({static_cast<uint8_t>(60 + k), 0, k, &readElement<&MeasurementData::merK_>,
           &writeElement<&MeasurementData::merK_>});
    for (uint32_t k = 0; k < Record::kChannelAnalyses; ++k)
      add({static_cast<uint8_t>(63 + k), 0, k, &readElement<&MeasurementData::channelAnalyses_>,
           &writeElement<&MeasurementData::channelAnalyses_>});
    add({192, 0, 0, &readField<&MeasurementData::plps_>, &writeField<&MeasurementData::plps_>});
    add({200, 0, 0, &readField<&MeasurementData::auxStreams_>,
         &writeField<&MeasurementData::auxStreams_>});
    add({201, 0, 0, &readField<&MeasurementData::auxRf_>, &writeField<&MeasurementData::auxRf_>});
    // The count goes along with the list so that Sorted can cut its array to the exact size.
    return std::pair{list, n};
  }

  // As a member map holds them: ascending ids, the first registration of an id.
  static constexpr auto Sorted() {
    // Must be constexpr, because registered.second is the size of the array below.
    constexpr auto registered = Registered();
    std::array<Member, registered.second> list{};
    size_t n = 0;
    for (size_t k = 0; k < registered.second; ++k) {
      const Member& m = registered.first[k];
      // Finds the insertion place. With ids 0 to 8, 70 and 71 held, id 42 stops at index 9; 70 and
      // 71 then move up to 10 and 11.
      size_t at = 0;
      while (at < n && list[at].id < m.id) ++at;
      if (at < n && list[at].id == m.id) continue;
      for (size_t j = n; j > at; --j) list[j] = list[j - 1];
      list[at] = m;
      ++n;
    }
    // This runs in constant evaluation, where reaching a throw is a compile error. A skipped
    // duplicate leaves n short, so two members with one id break the build instead of leaving
    // blank entries at the end of the list.
    if (n != registered.second) throw "every member has an id of its own";
    return list;
  }

  static const auto& members() {
    static constexpr auto kList = Sorted();
    return kList;
  }
};

// Tests the exact dynamic type, because a further derived class may register members that the
// constant list lacks. The false is returned before anything is read, so the caller can still use
// the registered members.
bool MeasurementData::readMembersDirect(Serialization::Source& source) {
  if (typeid(*this) != typeid(MeasurementData) && typeid(*this) != typeid(MeasurementDOB))
    return false;
  // Here this is a MeasurementData*, even when the object is a MeasurementDOB, which is the
  // pointer type that Direct::self casts back to.
  void* const parts[] = {this};
  Serialization::ReadDirectComposite(source, Direct::members(), parts);
  return true;
}

}  // namespace Sys::Ta::Dvb

namespace Sys {

// The header declares these two instantiations extern, so files including it rely on the
// definitions emitted here; without them the program may fail to link.
template class TraceData<uint32_t, uint32_t, 1, 0, Ta::Dvb::kConstellationWords>;
template class StoredDOB<Ta::Dvb::MeasurementData, Ta::Dvb::MeasurementRecord>;

}  // namespace Sys
