// The digital-TV measurement result of a TV-analyzer dataset: every measured parameter of DVB-T/H,
// ISDB-T and DVB-T2 reception, the constellation diagram, three echo patterns, three MER(k)
// results, two channel analyses and the DVB-T2 PLP, auxiliary-stream and auxiliary-RF tables,
// laid over one block of 754276 bytes (MeasurementRecord). MeasurementDOB owns the block;
// everybody else reads and writes the result through Measurement.
//
// The result is the constellation trace (members 0 to 8, 70, 71 of its file form), a trace of
// 9216 unsigned words: ConstellationRows x ConstellationColumns cells of ConstellationCellDepth
// bits (384 x 384 x 2 after construction and reset), 16 cells to a word, the first cell in the
// two most significant bits, cell (r, c) at index r * columns + c.
//
// File form (a composite): the constellation's members; the parameters of
// data/tv/MeasurementMembers.h under their ids; 42 to 44 the geometry words (7); 50 to 52 the
// echo patterns, 60 to 62 the MER(k) results, 63 and 64 the channel analyses; 192 the 256 PLP
// records, 200 the 16 auxiliary-stream records, 201 the 8 auxiliary-RF records (collections of
// composites). The result values and flags are never stored.
//
// An index outside its range (layer 0 to 2, echo pattern and MER(k) 0 to 2, channel analysis 0
// and 1, PLP 0 to 255, auxiliary stream 0 to 15, auxiliary RF 0 to 7) raises std::out_of_range.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "Runtime/DataBlock.h"
#include "data/Trace.h"
#include "data/tv/ChannelAnalysis.h"
#include "data/tv/EchoPattern.h"
#include "data/tv/MeasurementMembers.h"
#include "data/tv/MerK.h"
#include "data/tv/Parameter.h"
#include "data/tv/T2Tables.h"
#include "values/StoredDOB.h"

namespace Sys::Ta::Dvb {

inline constexpr uint32_t kConstellationWords = 9216;
using ConstellationRecord = TraceRecord<uint32_t, uint32_t, 1, 0, kConstellationWords>;
static_assert(sizeof(ConstellationRecord) == 36952);
static_assert(sizeof(ConstellationRecord::x) == 36888 && sizeof(ConstellationRecord::y) == 28);

// The constellation diagram: a trace of unsigned words with one series of 9216 points.
class Constellation : public virtual Trace<uint32_t, uint32_t> {};

class ConstellationData : public TraceData<uint32_t, uint32_t, 1, 0, kConstellationWords>,
                          public virtual Constellation {
 public:
  explicit ConstellationData(ConstellationRecord* record);
  ~ConstellationData() override;
};

#define TV_RECORD_FIELD(name, Data, id, limit) Data::Record name;
#define TV_LAYER_RECORD_FIELD(name, Data, idA, idB, idC, limit) Data::Record name;

#pragma pack(push, 4)
struct MeasurementLayerRecord {
  TV_MEASUREMENT_LAYER(TV_LAYER_RECORD_FIELD)
};

struct MeasurementRecord {
  static constexpr uint32_t kEchoPatterns = 3;
  static constexpr uint32_t kMerK = 3;
  static constexpr uint32_t kChannelAnalyses = 2;
  static constexpr uint32_t kLayers = 3;
  static constexpr uint32_t kPlps = 256;
  static constexpr uint32_t kAuxStreams = 16;
  static constexpr uint32_t kAuxRf = 8;

  ConstellationRecord constellation;
  TV_MEASUREMENT_FIRST_REGION(TV_RECORD_FIELD)
  EchoPatternRecord echoPatterns[kEchoPatterns];
  MerKRecord merK[kMerK];
  ChannelAnalysisRecord channelAnalyses[kChannelAnalyses];
  MeasurementLayerRecord layers[kLayers];
  TV_MEASUREMENT_FURTHER_REGION(TV_RECORD_FIELD)
  PlpRecord plps[kPlps];
  TV_MEASUREMENT_T2_TAIL(TV_RECORD_FIELD)
  AuxStreamRecord auxStreams[kAuxStreams];
  AuxRfRecord auxRf[kAuxRf];
  uint32_t constellationCellDepth;
  uint32_t constellationRows;
  uint32_t constellationColumns;
  PackedDouble resultValues[4];  // ResultValue1 to ResultValue4
  uint8_t resultFlags[5];        // ResultFlag0 to ResultFlag4
  PackedDouble resultValue5;
};
#pragma pack(pop)

#undef TV_RECORD_FIELD
#undef TV_LAYER_RECORD_FIELD

static_assert(sizeof(MeasurementLayerRecord) == 328);
static_assert(sizeof(MeasurementRecord) == 754276);
static_assert(offsetof(MeasurementRecord, TvStandard) == 36952);
static_assert(offsetof(MeasurementRecord, echoPatterns) == 37548);
static_assert(offsetof(MeasurementRecord, merK) == 141420);
static_assert(offsetof(MeasurementRecord, channelAnalyses) == 491292);
static_assert(offsetof(MeasurementRecord, layers) == 621164);
static_assert(offsetof(MeasurementRecord, EVMrms) == 622148);
static_assert(offsetof(MeasurementRecord, plps) == 623872);
static_assert(offsetof(MeasurementRecord, T2Value13) == 752896);
static_assert(offsetof(MeasurementRecord, auxStreams) == 753064);
static_assert(offsetof(MeasurementRecord, auxRf) == 753832);
static_assert(offsetof(MeasurementRecord, constellationCellDepth) == 754216);
static_assert(offsetof(MeasurementRecord, resultValues) == 754228);
static_assert(offsetof(MeasurementRecord, resultFlags) == 754260);
static_assert(offsetof(MeasurementRecord, resultValue5) == 754268);

#define TV_INTERFACE_ACCESSOR(name, Data, id, limit) \
  virtual Data::Interface* name() = 0;               \
  virtual const Data::Interface* name() const = 0;
#define TV_INTERFACE_LAYER_ACCESSOR(name, Data, idA, idB, idC, limit) \
  virtual Data::Interface* name() = 0;                                \
  virtual const Data::Interface* name() const = 0;                    \
  virtual Data::Interface* name(uint32_t layer) = 0;                  \
  virtual const Data::Interface* name(uint32_t layer) const = 0;
#define TV_INTERFACE_TABLE_FORWARD(id, name, T)   \
  virtual Parameter<T>* name(uint16_t index) = 0; \
  virtual const Parameter<T>* name(uint16_t index) const = 0;

class Measurement : public virtual Constellation {
 public:
  using Enum = MeasurementEnum;

  // The measured parameters (layer A for the layered ones).
  TV_MEASUREMENT_FIRST_REGION(TV_INTERFACE_ACCESSOR)
  virtual Dvb::EchoPattern* EchoPattern(uint32_t index) = 0;
  virtual const Dvb::EchoPattern* EchoPattern(uint32_t index) const = 0;
  virtual Dvb::MerK* MerK(uint32_t index) = 0;
  virtual const Dvb::MerK* MerK(uint32_t index) const = 0;
  TV_MEASUREMENT_LAYER(TV_INTERFACE_LAYER_ACCESSOR)
  TV_MEASUREMENT_FURTHER_REGION(TV_INTERFACE_ACCESSOR)
  // The parameters of PLP record `index`.
  TV_PLP_PARAMETERS(TV_INTERFACE_TABLE_FORWARD)
  TV_MEASUREMENT_T2_TAIL(TV_INTERFACE_ACCESSOR)
  TV_AUX_STREAM_PARAMETERS(TV_INTERFACE_TABLE_FORWARD)
  TV_AUX_RF_PARAMETERS(TV_INTERFACE_TABLE_FORWARD)

  virtual uint32_t getConstellationCellDepth() const = 0;
  virtual uint32_t getConstellationRows() const = 0;
  virtual uint32_t getConstellationColumns() const = 0;
  virtual void setConstellationCellDepth(uint32_t bits) = 0;
  virtual void setConstellationRows(uint32_t rows) = 0;
  virtual void setConstellationColumns(uint32_t columns) = 0;

  // Values and flags of the block that files never carry.
  virtual double getResultValue1() const = 0;
  virtual double getResultValue2() const = 0;
  virtual double getResultValue3() const = 0;
  virtual double getResultValue4() const = 0;
  virtual void setResultValue1(double v) = 0;
  virtual void setResultValue2(double v) = 0;
  virtual void setResultValue3(double v) = 0;
  virtual void setResultValue4(double v) = 0;
  virtual uint8_t getResultFlag0() const = 0;
  virtual void setResultFlag0(uint8_t v) = 0;
  virtual uint8_t getResultFlag1() const = 0;
  virtual void setResultFlag1(uint8_t v) = 0;
  virtual void clearResultFlag1() = 0;
  virtual uint8_t getResultFlag2() const = 0;
  virtual void setResultFlag2(uint8_t v) = 0;
  virtual void clearResultFlag2() = 0;
  virtual void setResultFlag3(uint8_t v) = 0;
  virtual uint8_t getResultFlag3() const = 0;
  virtual void clearResultFlag3() = 0;
  virtual void setResultFlag4(uint8_t v) = 0;
  virtual uint8_t getResultFlag4() const = 0;
  virtual void clearResultFlag4() = 0;

  // Sets the limit result of every limit-checked parameter to 0.
  virtual void ClearLimitResults() = 0;
};

#undef TV_INTERFACE_ACCESSOR
#undef TV_INTERFACE_LAYER_ACCESSOR
#undef TV_INTERFACE_TABLE_FORWARD

// Record `index` of a DVB-T2 table; std::out_of_range beyond it.
template <class Table>
auto& T2TableAt(Table& table, uint16_t index) {
  if (index >= table.size()) throw std::out_of_range("DVB-T2 table index out of range");
  return table[index];
}

#define TV_DATA_ACCESSOR(name, Data, id, limit)  \
  Data::Interface* name() override {             \
    return name##_.get();                        \
  }                                              \
  const Data::Interface* name() const override { \
    return name##_.get();                        \
  }
#define TV_DATA_LAYER_ACCESSOR(name, Data, idA, idB, idC, limit) \
  Data::Interface* name() override {                             \
    return layers_[0].name.get();                                \
  }                                                              \
  const Data::Interface* name() const override {                 \
    return layers_[0].name.get();                                \
  }                                                              \
  Data::Interface* name(uint32_t layer) override {               \
    return layerAt(layer).name.get();                            \
  }                                                              \
  const Data::Interface* name(uint32_t layer) const override {   \
    return layerAt(layer).name.get();                            \
  }
#define TV_DATA_PLP_FORWARD(id, name, T)                    \
  Parameter<T>* name(uint16_t index) override {             \
    return T2TableAt(plps_, index).name();                  \
  }                                                         \
  const Parameter<T>* name(uint16_t index) const override { \
    return T2TableAt(plps_, index).name();                  \
  }
#define TV_DATA_AUX_STREAM_FORWARD(id, name, T)             \
  Parameter<T>* name(uint16_t index) override {             \
    return T2TableAt(auxStreams_, index).name();            \
  }                                                         \
  const Parameter<T>* name(uint16_t index) const override { \
    return T2TableAt(auxStreams_, index).name();            \
  }
#define TV_DATA_AUX_RF_FORWARD(id, name, T)                 \
  Parameter<T>* name(uint16_t index) override {             \
    return T2TableAt(auxRf_, index).name();                 \
  }                                                         \
  const Parameter<T>* name(uint16_t index) const override { \
    return T2TableAt(auxRf_, index).name();                 \
  }
#define TV_DATA_OWNER(name, Data, id, limit) InPlace<Data> name##_;
#define TV_DATA_LAYER_OWNER(name, Data, idA, idB, idC, limit) InPlace<Data> name;

// An object held in place (built over its record with the result), used like the owning
// pointer that it stands for; stored as its object.
template <class T>
class InPlace {
 public:
  template <class Record>
  explicit InPlace(Record* record) : object_(record) {}
  // Constness does not reach the object, as with the owning pointer.
  T* get() const { return &object_; }
  T* operator->() const { return &object_; }
  T& operator*() const { return object_; }
  explicit operator bool() const { return true; }

 private:
  mutable T object_;
};

}  // namespace Sys::Ta::Dvb

namespace Sys::Serialization {
template <class T>
struct Codec<Ta::Dvb::InPlace<T>> : PointerCodec<Ta::Dvb::InPlace<T>, T> {};
}  // namespace Sys::Serialization

namespace Sys::Ta::Dvb {

// The result over a block that its creator owns (normally the data object below).
class MeasurementData : public virtual Measurement, public ConstellationData {
 public:
  using Record = MeasurementRecord;
  static constexpr uint32_t kCellDepth = 2;
  static constexpr uint32_t kRows = 384;
  static constexpr uint32_t kColumns = 384;

  // Creates the parameter and part objects over their records and sets the geometry to 2, 384,
  // 384; the rest of the block stays as it is.
  explicit MeasurementData(Record* block);
  ~MeasurementData() override;
  MeasurementData(const MeasurementData&) = delete;
  MeasurementData& operator=(const MeasurementData&) = delete;

  TV_MEASUREMENT_SINGLE(TV_DATA_ACCESSOR)
  TV_MEASUREMENT_LAYER(TV_DATA_LAYER_ACCESSOR)
  TV_PLP_PARAMETERS(TV_DATA_PLP_FORWARD)
  TV_AUX_STREAM_PARAMETERS(TV_DATA_AUX_STREAM_FORWARD)
  TV_AUX_RF_PARAMETERS(TV_DATA_AUX_RF_FORWARD)

  Dvb::EchoPattern* EchoPattern(uint32_t index) override { return &EchoPatternData(index); }
  const Dvb::EchoPattern* EchoPattern(uint32_t index) const override {
    return &EchoPatternData(index);
  }
  Dvb::MerK* MerK(uint32_t index) override { return &MerKData(index); }
  const Dvb::MerK* MerK(uint32_t index) const override { return &MerKData(index); }
  Dvb::EchoPatternData& EchoPatternData(uint32_t index);
  const Dvb::EchoPatternData& EchoPatternData(uint32_t index) const;
  Dvb::MerKData& MerKData(uint32_t index);
  const Dvb::MerKData& MerKData(uint32_t index) const;
  Dvb::ChannelAnalysisData& ChannelAnalysisData(uint32_t index);
  const Dvb::ChannelAnalysisData& ChannelAnalysisData(uint32_t index) const;

  uint32_t getConstellationCellDepth() const override { return block_->constellationCellDepth; }
  uint32_t getConstellationRows() const override { return block_->constellationRows; }
  uint32_t getConstellationColumns() const override { return block_->constellationColumns; }
  void setConstellationCellDepth(uint32_t bits) override { block_->constellationCellDepth = bits; }
  void setConstellationRows(uint32_t rows) override { block_->constellationRows = rows; }
  void setConstellationColumns(uint32_t columns) override {
    block_->constellationColumns = columns;
  }

  double getResultValue1() const override { return block_->resultValues[0]; }
  double getResultValue2() const override { return block_->resultValues[1]; }
  double getResultValue3() const override { return block_->resultValues[2]; }
  double getResultValue4() const override { return block_->resultValues[3]; }
  void setResultValue1(double v) override { block_->resultValues[0] = v; }
  void setResultValue2(double v) override { block_->resultValues[1] = v; }
  void setResultValue3(double v) override { block_->resultValues[2] = v; }
  void setResultValue4(double v) override { block_->resultValues[3] = v; }
  double getResultValue5() const { return block_->resultValue5; }
  void setResultValue5(double v) { block_->resultValue5 = v; }
  uint8_t getResultFlag0() const override { return block_->resultFlags[0]; }
  void setResultFlag0(uint8_t v) override { block_->resultFlags[0] = v; }
  uint8_t getResultFlag1() const override { return block_->resultFlags[1]; }
  void setResultFlag1(uint8_t v) override { block_->resultFlags[1] = v; }
  void clearResultFlag1() override { block_->resultFlags[1] = 0; }
  uint8_t getResultFlag2() const override { return block_->resultFlags[2]; }
  void setResultFlag2(uint8_t v) override { block_->resultFlags[2] = v; }
  void clearResultFlag2() override { block_->resultFlags[2] = 0; }
  void setResultFlag3(uint8_t v) override { block_->resultFlags[3] = v; }
  uint8_t getResultFlag3() const override { return block_->resultFlags[3]; }
  void clearResultFlag3() override { block_->resultFlags[3] = 0; }
  void setResultFlag4(uint8_t v) override { block_->resultFlags[4] = v; }
  uint8_t getResultFlag4() const override { return block_->resultFlags[4]; }
  void clearResultFlag4() override { block_->resultFlags[4] = 0; }

  void ClearLimitResults() override;

  // The index of the first of the PlpCount PLP records whose PLP id is DecodedPlpId;
  // 0xFFFFFFFF when none is.
  uint32_t FindDecodedPlpIndex() const;

  // Zeroes the constellation, echo pattern 0, MER(k) result 0, channel analysis 0, the result
  // values and flags; resets every parameter and table record; geometry 2, 384, 384. Echo
  // patterns 1 and 2, MER(k) results 1 and 2 and channel analysis 1 keep their content.
  void reset() override;

  void registerMembers(Serialization::MemberMap& map) override;
  // The members of registerMembers from a constant list (for this class and its data object;
  // a class derived otherwise registers them).
  bool readMembersDirect(Serialization::Source& source) override;

  Record* block() const { return block_; }

 private:
  struct Direct;  // the constant member list and its read functions
  friend struct Direct;

  struct Layer {
    explicit Layer(MeasurementLayerRecord* layerRecord);
    MeasurementLayerRecord* record;
    TV_MEASUREMENT_LAYER(TV_DATA_LAYER_OWNER)
  };

  const Layer& layerAt(uint32_t layer) const;
  Layer& layerAt(uint32_t layer);
  void setGeometry();

  Record* block_;
  TV_MEASUREMENT_SINGLE(TV_DATA_OWNER)
  std::array<Layer, Record::kLayers> layers_;
  std::array<std::unique_ptr<Dvb::EchoPatternData>, Record::kEchoPatterns> echoPatterns_;
  std::array<std::unique_ptr<Dvb::MerKData>, Record::kMerK> merK_;
  std::array<std::unique_ptr<Dvb::ChannelAnalysisData>, Record::kChannelAnalyses> channelAnalyses_;
  std::array<MeasurementData_DVBT2_PLP, Record::kPlps> plps_;
  std::array<MeasurementData_DVBT2_AuxStream, Record::kAuxStreams> auxStreams_;
  std::array<MeasurementData_DVBT2_AuxRF, Record::kAuxRf> auxRf_;
};

#undef TV_DATA_ACCESSOR
#undef TV_DATA_LAYER_ACCESSOR
#undef TV_DATA_PLP_FORWARD
#undef TV_DATA_AUX_STREAM_FORWARD
#undef TV_DATA_AUX_RF_FORWARD
#undef TV_DATA_OWNER
#undef TV_DATA_LAYER_OWNER

// The data object of the result: a private block of its own (data-object id 0), read from a
// file under its write lock and written under its read lock.
// The object itself is large (some 270 kB, most of it the PLP records' parameters) and is made and
// dropped with every dataset: its memory is kept for the next (Runtime/DataBlock.h).
class MeasurementDOB : public StoredDOB<MeasurementData, MeasurementRecord> {
 public:
  explicit MeasurementDOB(const std::string& name);
  ~MeasurementDOB() override;
  std::string typeName() const override { return "TaDvbMeasurmentDOB"; }

  static void* operator new(size_t size) { return AllocateLargeObject(size); }
  static void operator delete(void* memory, size_t size) noexcept { FreeLargeObject(memory, size); }
};

}  // namespace Sys::Ta::Dvb

namespace Sys {

// Compiled once, in Measurement.cpp.
extern template class TraceData<uint32_t, uint32_t, 1, 0, Ta::Dvb::kConstellationWords>;
extern template class StoredDOB<Ta::Dvb::MeasurementData, Ta::Dvb::MeasurementRecord>;

}  // namespace Sys
