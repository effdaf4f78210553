// The DVB-T2 signalling tables of a digital-TV result: one record per PLP (256), per auxiliary
// stream (16) and per auxiliary RF channel (8), each a row of measured parameters of 24 bytes
// inside the result's block.
//
// Each table record is built unbound (every accessor null) and bound to its block record once;
// binding creates its parameter objects. File form (a composite): each parameter under its id,
// in the order of the lists below. Reading or writing an unbound record raises PointerError.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

#include "Serialization/Serializeable.h"
#include "data/tv/Parameter.h"
#include "data/tv/TvEnums.h"

// X(id, name, value type): the parameters of a PLP record, in id order.
#define TV_PLP_PARAMETERS(X)                                              \
  X(10, PlpValue10, uint16_t)                                             \
  X(11, PlpId, uint16_t)                                                  \
  X(12, PlpType, MeasurementEnum::PLPType::Type)                          \
  X(13, PlpConstellation, MeasurementEnum::QAMOrder::Type)                \
  X(14, PlpRotation, MeasurementEnum::OnOff::Type)                        \
  X(15, PlpFecType, MeasurementEnum::FEC::Type)                           \
  X(16, PlpCodeRate, MeasurementEnum::CodeRate::Type)                     \
  X(17, PlpPayloadType, MeasurementEnum::PLPPayloadType::Type)            \
  X(18, PlpTimeInterleavingType, MeasurementEnum::TimeIntervalType::Type) \
  X(19, PlpTimeInterleavingLength, uint16_t)                              \
  X(20, PlpNumBlocksMax, uint16_t)                                        \
  X(21, PlpMode, MeasurementEnum::PLPMode::Type)                          \
  X(22, PlpStaticFlag, MeasurementEnum::OnOff::Type)                      \
  X(23, PlpStaticPaddingFlag, MeasurementEnum::OnOff::Type)               \
  X(24, PlpFixedFrequencyFlag, MeasurementEnum::OnOff::Type)              \
  X(25, PlpFirstRfIndex, uint16_t)                                        \
  X(26, PlpInBandSignallingA, MeasurementEnum::OnOff::Type)               \
  X(27, PlpInBandSignallingB, MeasurementEnum::OnOff::Type)               \
  X(28, PlpReserved1, uint16_t)                                           \
  X(29, PlpFirstFrameIndex, uint16_t)                                     \
  X(30, PlpFrameInterval, uint16_t)

#define TV_AUX_STREAM_PARAMETERS(X)                          \
  X(10, AuxStreamType, MeasurementEnum::AuxStreamType::Type) \
  X(11, AuxStreamValue, Serialization::ULongInt)

#define TV_AUX_RF_PARAMETERS(X) \
  X(10, AuxRfValue1, uint16_t)  \
  X(11, AuxRfValue2, Serialization::ULongInt)

#define TV_T2_RECORD_FIELD(id, name, T) ParameterRecord<T> name;
#define TV_T2_INTERFACE_ACCESSOR(id, name, T) \
  virtual Parameter<T>* name() = 0;           \
  virtual const Parameter<T>* name() const = 0;
#define TV_T2_DATA_ACCESSOR(id, name, T)                               \
  Parameter<T>* name() override {                                      \
    return record_ ? &boundFields().object<&Record::name>() : nullptr; \
  }                                                                    \
  const Parameter<T>* name() const override {                          \
    return record_ ? &boundFields().object<&Record::name>() : nullptr; \
  }
// The table rows of each record (each row begins with a comma: see T2Table).
#define TV_PLP_ROW(id, name, T) , ObjectRows<ParameterData<T>>(id, &PlpRecord::name)
#define TV_AUX_STREAM_ROW(id, name, T) , ObjectRows<ParameterData<T>>(id, &AuxStreamRecord::name)
#define TV_AUX_RF_ROW(id, name, T) , ObjectRows<ParameterData<T>>(id, &AuxRfRecord::name)

// The record, its table, the interface and the data class of one table.
#define TV_T2_TABLE(RecordName, InterfaceName, DataName, LIST, ROW)                        \
  struct RecordName {                                                                      \
    LIST(TV_T2_RECORD_FIELD)                                                               \
  };                                                                                       \
                                                                                           \
  inline constexpr auto k##RecordName##Fields =                                            \
      T2Table([](auto... rows) { return MakeFieldTable<RecordName>(rows...); } LIST(ROW)); \
                                                                                           \
  class InterfaceName : public virtual Serialization::Serializeable {                      \
   public:                                                                                 \
    LIST(TV_T2_INTERFACE_ACCESSOR)                                                         \
  };                                                                                       \
                                                                                           \
  class DataName : public virtual InterfaceName {                                          \
   public:                                                                                 \
    using Record = RecordName;                                                             \
    using Fields = RecordFields<k##RecordName##Fields>;                                    \
                                                                                           \
    DataName() = default;                                                                  \
    DataName(const DataName&) = delete;                                                    \
    DataName& operator=(const DataName&) = delete;                                         \
    ~DataName() override;                                                                  \
                                                                                           \
    /* Binds the record (once); its parameter objects are built inside this object when */ \
    /* first asked for. */                                                                 \
    void bind(Record* record) {                                                            \
      if (!record_) record_ = record;                                                      \
    }                                                                                      \
    bool isBound() const { return record_ != nullptr; }                                    \
    LIST(TV_T2_DATA_ACCESSOR)                                                              \
    /* Resets each parameter in id order. */                                               \
    void Reset();                                                                          \
    /* Final: the direct read and write stand for exactly these members. */                \
    void registerMembers(Serialization::MemberMap& map) final;                             \
    void registerUnserializeMembers(Serialization::MemberMap&) final {}                    \
    void registerSerializeMembers(Serialization::MemberMap&) final {}                      \
    /* The written layout straight into the record, without the objects. */                \
    bool readMembersDirect(Serialization::Source& source) override;                        \
    bool writeMembersDirect(Serialization::Destination& destination) override;             \
    /* The leading elements of a stored array whose written layouts lie whole in the */    \
    /* read-ahead block, each as its read takes it (no hooks here); the number taken. */   \
    static size_t ReadFixedRun(Serialization::Source& source, DataName* at, size_t n);     \
                                                                                           \
   private:                                                                                \
    /* The objects over the bound record, built once (also from constant accessors on */   \
    /* several threads). */                                                                \
    Fields& boundFields() const;                                                           \
    Record* record_ = nullptr;                                                             \
    mutable std::once_flag built_;                                                         \
    mutable std::optional<Fields> fields_;                                                 \
  };

// The member functions of one table's data class, compiled once (in Measurement.cpp): they build
// every parameter object of the table.
#define TV_T2_TABLE_MEMBERS(DataName)                                                    \
  DataName::~DataName() = default;                                                       \
  void DataName::Reset() {                                                               \
    if (record_) boundFields().resetFields();                                            \
  }                                                                                      \
  void DataName::registerMembers(Serialization::MemberMap& map) {                        \
    boundFields().registerFields(map);                                                   \
  }                                                                                      \
  bool DataName::readMembersDirect(Serialization::Source& source) {                      \
    if (!record_) throw Serialization::PointerError(Serialization::kErrNullPointer);     \
    if (!Fields::ReadFixed(source, record_)) boundFields().readFields(source);           \
    return true;                                                                         \
  }                                                                                      \
  bool DataName::writeMembersDirect(Serialization::Destination& destination) {           \
    boundFields().writeFields(destination);                                              \
    return true;                                                                         \
  }                                                                                      \
  size_t DataName::ReadFixedRun(Serialization::Source& source, DataName* at, size_t n) { \
    return Fields::ReadFixedRun(source, n, [at](size_t k) { return at[k].record_; });    \
  }                                                                                      \
  DataName::Fields& DataName::boundFields() const {                                      \
    if (!record_) throw Serialization::PointerError(Serialization::kErrNullPointer);     \
    std::call_once(built_, [this] { fields_.emplace(record_); });                        \
    return *fields_;                                                                     \
  }

namespace Sys::Ta::Dvb {

// make(rows...): a table from rows that each begin with a comma after `make`.
template <class Make, class... Rows>
constexpr auto T2Table(Make make, Rows... rows) {
  return make(rows...);
}

TV_T2_TABLE(PlpRecord, Measurement_DVBT2_PLP, MeasurementData_DVBT2_PLP, TV_PLP_PARAMETERS,
            TV_PLP_ROW)
TV_T2_TABLE(AuxStreamRecord, Measurement_DVBT2_AuxStream, MeasurementData_DVBT2_AuxStream,
            TV_AUX_STREAM_PARAMETERS, TV_AUX_STREAM_ROW)
TV_T2_TABLE(AuxRfRecord, Measurement_DVBT2_AuxRF, MeasurementData_DVBT2_AuxRF, TV_AUX_RF_PARAMETERS,
            TV_AUX_RF_ROW)

static_assert(sizeof(PlpRecord) == 504);
static_assert(sizeof(AuxStreamRecord) == 48 && sizeof(AuxRfRecord) == 48);

}  // namespace Sys::Ta::Dvb
