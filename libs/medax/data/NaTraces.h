// The trace objects of the network-analyzer mode: the tracking-generator spectrum (TgSpectrum,
// the interface that network-analyzer and distance-to-fault traces share), the
// network-analyzer trace with its extended markers (NaSpectrumDOB), the memory trace with its
// sixteen stored scaling values (NaMemoryDOB) and the vector-voltmeter result
// (CVectorVoltmeterDOBBase).
//
// File form: a network-analyzer trace holds the spectrum ids (Spectrum.h) for four y series, its
// markers add 40, 42, 44 to 49 (positions 2 and 5 of the marker, ids 41 and 43, are not stored),
// then 140 flag140, 141 flag141, 142 measurementMode, 143 measurementFormat, 145 unsignedValue,
// 153 bridgeMode, 154 flag154, 164 flag164, 165 flag165, 166 flag166. A memory trace adds 146 to
// 163 without 153 and 154. The vector voltmeter holds 0 valid, 1 and 2 its two values.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/FieldTable.h"
#include "data/Numeric.h"
#include "data/Spectrum.h"
#include "values/Enumerations.h"
#include "values/StoredDOB.h"

namespace Sys::SA {

// What network-analyzer and distance-to-fault traces have in common. The series getters return
// y series of the trace; the flags are stored as they come and read only by getStatus.
class TgSpectrum : public virtual Spectrum {
 public:
  virtual const Series<float>& firstYSeries() const = 0;
  virtual Series<float>& firstYSeries() = 0;
  virtual const Series<float>& secondYSeries() const = 0;
  virtual Series<float>& secondYSeries() = 0;
  // The series the measurement format shows.
  virtual const Series<float>& formatYSeries() const = 0;
  virtual Series<float>& formatYSeries() = 0;
  virtual const Series<float>& thirdYSeries() const = 0;
  virtual Series<float>& thirdYSeries() = 0;
  virtual bool getFlag154() const = 0;
  virtual bool getFlag140() const = 0;
  virtual bool getFlag165() const = 0;
  virtual bool getFlag141() const = 0;
  virtual bool getFlag166() const = 0;
  virtual bool isMeasurementModeZero() const = 0;
  // Bridge mode 0 or 3.
  virtual bool isBridgeModeZeroOrThree() const = 0;
  // Bridge mode 1 or 2.
  virtual bool isBridgeModeOneOrTwo() const = 0;
  virtual bool isAvailable() const = 0;
  // Bridge mode 0 and 1 give 0, 2 and 3 give 1, any other 2.
  virtual uint32_t getBridgeGroup() const = 0;
  // The spectrum's spare integer: 2 gives 1, 3 gives 2, any other 0.
  virtual uint32_t getSpectrumFieldGroup() const = 0;
  virtual MeasurementFormat::Type getMeasurementFormat() const = 0;
  // 1 for bridge mode 0 or 3, else 0 for 1 or 2, else 2.
  virtual uint32_t getBridgeClass() const = 0;
  virtual BridgeMode getBridgeMode() const = 0;
  // Flag 140 and flag 141: 3; flag 140 alone: 2 with flag 154, else 1; without flag 140: 4
  // with flag 165, else 0.
  virtual uint32_t getStatus() const = 0;
  virtual void setFlag154(bool v) = 0;
  virtual void setFlag165(bool v) = 0;
  virtual void setFlag140(bool v) = 0;
  virtual void setFlag141(bool v) = 0;
  virtual void setFlag166(bool v) = 0;
  virtual void setMeasurementFormat(MeasurementFormat::Type v) = 0;
  virtual void setBridgeMode(BridgeMode v) = 0;
};

// The codes that every tracking-generator trace derives from its other operations. Its list of
// used series stays empty (the spectrum's).
template <class M, uint32_t P1, uint32_t P2, uint32_t N>
class TgSpectrumData : public virtual TgSpectrum, public SpectrumData<M, P1, P2, N> {
 public:
  using SpectrumData<M, P1, P2, N>::SpectrumData;

  bool isBridgeModeZeroOrThree() const override {
    const auto mode = static_cast<uint32_t>(getBridgeMode());
    return mode == 0 || mode == 3;
  }
  bool isBridgeModeOneOrTwo() const override {
    const auto mode = static_cast<uint32_t>(getBridgeMode());
    return mode == 1 || mode == 2;
  }
  uint32_t getBridgeGroup() const override {
    switch (static_cast<uint32_t>(getBridgeMode())) {
      case 0:
      case 1:
        return 0;
      case 2:
      case 3:
        return 1;
      default:
        return 2;
    }
  }
  uint32_t getSpectrumFieldGroup() const override {
    switch (this->getSpareInt()) {
      case 2:
        return 1;
      case 3:
        return 2;
      default:
        return 0;
    }
  }
  uint32_t getBridgeClass() const override {
    if (isBridgeModeZeroOrThree()) return 1;
    return isBridgeModeOneOrTwo() ? 0 : 2;
  }
  uint32_t getStatus() const override {
    if (getFlag140()) {
      if (getFlag141()) return 3;
      return getFlag154() ? 2 : 1;
    }
    return getFlag165() ? 4 : 0;
  }
};

#pragma pack(push, 4)
// The marker record followed by the ten values of a network-analyzer marker, in accessor order.
struct NaMarkerRecord {
  MarkerRecord marker;
  NumericField<float> value40;
  NumericField<float> value41;  // not stored in files
  NumericField<double> value49;
  NumericField<NaMarkerMode::Type> mode42;
  NumericField<float> value43;  // not stored in files
  NumericField<float> value44;
  NumericField<double> value45;
  NumericField<double> value46;
  NumericField<double> value47;
  NumericField<OffOnType> onOff48;
};
#pragma pack(pop)

// The extended marker of network-analyzer traces. Accessors are named after the member id the
// value is stored under (41 and 43 are never stored).
class NaMarker : public virtual Marker {
 public:
  virtual const Numeric<float>& getValue40() const = 0;
  virtual Numeric<float>& getValue40() = 0;
  virtual const Numeric<float>& getValue41() const = 0;
  virtual Numeric<float>& getValue41() = 0;
  virtual const Numeric<double>& getValue49() const = 0;
  virtual Numeric<double>& getValue49() = 0;
  virtual const Numeric<NaMarkerMode::Type>& getMode42() const = 0;
  virtual Numeric<NaMarkerMode::Type>& getMode42() = 0;
  virtual const Numeric<float>& getValue43() const = 0;
  virtual Numeric<float>& getValue43() = 0;
  virtual const Numeric<float>& getValue44() const = 0;
  virtual Numeric<float>& getValue44() = 0;
  virtual const Numeric<double>& getValue45() const = 0;
  virtual Numeric<double>& getValue45() = 0;
  virtual const Numeric<double>& getValue46() const = 0;
  virtual Numeric<double>& getValue46() = 0;
  virtual const Numeric<double>& getValue47() const = 0;
  virtual Numeric<double>& getValue47() = 0;
  virtual const Numeric<OffOnType>& getOnOff48() const = 0;
  virtual Numeric<OffOnType>& getOnOff48() = 0;
};

// Values 41 and 43 are reset but not stored.
inline constexpr auto kNaMarkerFields = MakeFieldTable<NaMarkerRecord>(
    BaseRow(&NaMarkerRecord::marker), NumericRows(40, &NaMarkerRecord::value40),
    NumericRows(kNotStored, &NaMarkerRecord::value41), NumericRows(49, &NaMarkerRecord::value49),
    NumericRows(42, &NaMarkerRecord::mode42), NumericRows(kNotStored, &NaMarkerRecord::value43),
    NumericRows(44, &NaMarkerRecord::value44), NumericRows(45, &NaMarkerRecord::value45),
    NumericRows(46, &NaMarkerRecord::value46), NumericRows(47, &NaMarkerRecord::value47),
    NumericRows(48, &NaMarkerRecord::onOff48));

class NaMarkerData : public virtual NaMarker,
                     public ExtendedRecordData<MarkerData, kNaMarkerFields> {
  using R = NaMarkerRecord;

 public:
  explicit NaMarkerData(NaMarkerRecord* record);
  ~NaMarkerData() override;
  void reset() override;
  void registerMembers(Serialization::MemberMap& map) override;

  const Numeric<float>& getValue40() const override { return object<&R::value40>(); }
  Numeric<float>& getValue40() override { return object<&R::value40>(); }
  const Numeric<float>& getValue41() const override { return object<&R::value41>(); }
  Numeric<float>& getValue41() override { return object<&R::value41>(); }
  const Numeric<double>& getValue49() const override { return object<&R::value49>(); }
  Numeric<double>& getValue49() override { return object<&R::value49>(); }
  const Numeric<NaMarkerMode::Type>& getMode42() const override { return object<&R::mode42>(); }
  Numeric<NaMarkerMode::Type>& getMode42() override { return object<&R::mode42>(); }
  const Numeric<float>& getValue43() const override { return object<&R::value43>(); }
  Numeric<float>& getValue43() override { return object<&R::value43>(); }
  const Numeric<float>& getValue44() const override { return object<&R::value44>(); }
  Numeric<float>& getValue44() override { return object<&R::value44>(); }
  const Numeric<double>& getValue45() const override { return object<&R::value45>(); }
  Numeric<double>& getValue45() override { return object<&R::value45>(); }
  const Numeric<double>& getValue46() const override { return object<&R::value46>(); }
  Numeric<double>& getValue46() override { return object<&R::value46>(); }
  const Numeric<double>& getValue47() const override { return object<&R::value47>(); }
  Numeric<double>& getValue47() override { return object<&R::value47>(); }
  const Numeric<OffOnType>& getOnOff48() const override { return object<&R::onOff48>(); }
  Numeric<OffOnType>& getOnOff48() override { return object<&R::onOff48>(); }
};

inline constexpr uint32_t kNaPoints = 631;
using NaSpectrumRecordBase = SpectrumRecord<NaMarkerRecord, 0, 4, kNaPoints>;

#pragma pack(push, 4)
struct NaSpectrumRecord {
  NaSpectrumRecordBase spectrum;
  bool flag164;
  bool flag140;
  bool flag165;
  bool flag154;
  bool flag141;
  bool flag166;
  NaMeasurementMode::Type measurementMode;
  MeasurementFormat::Type measurementFormat;
  uint32_t unsignedValue;
  BridgeMode bridgeMode;
};
#pragma pack(pop)

class NaSpectrum : public virtual TgSpectrum {
 public:
  virtual NaMeasurementMode::Type getMeasurementMode() const = 0;
  virtual uint32_t getUnsignedValue() const = 0;
  virtual bool getFlag164() const = 0;
  virtual void setMeasurementMode(NaMeasurementMode::Type v) = 0;
  virtual void setUnsignedValue(uint32_t v) = 0;
  virtual void setFlag164(bool v) = 0;
  // The trace fields of the other trace (mode, flags 165, 140, 154, 141, 166, bridge mode, flag
  // 164, format, unsigned value), then the spectrum's field-wise settings copy.
  virtual void assign(const NaSpectrum& other) = 0;
};

// The spectrum, then flags off, mode 3, format 9, unsigned value 0, bridge mode 4.
inline constexpr auto kNaSpectrumFields = MakeFieldTable<NaSpectrumRecord>(
    BaseRow(&NaSpectrumRecord::spectrum), ValueRow(164, &NaSpectrumRecord::flag164, false),
    ValueRow(140, &NaSpectrumRecord::flag140, false),
    ValueRow(165, &NaSpectrumRecord::flag165, false),
    ValueRow(154, &NaSpectrumRecord::flag154, false),
    ValueRow(141, &NaSpectrumRecord::flag141, false),
    ValueRow(166, &NaSpectrumRecord::flag166, false),
    ValueRow(142, &NaSpectrumRecord::measurementMode, 3),
    ValueRow(143, &NaSpectrumRecord::measurementFormat, 9),
    ValueRow(145, &NaSpectrumRecord::unsignedValue, 0),
    ValueRow(153, &NaSpectrumRecord::bridgeMode, 4));

// Four float y series of 631 points over a one-value x series, six network-analyzer markers.
class NaSpectrumData
    : public virtual NaSpectrum,
      public ExtendedRecordData<TgSpectrumData<NaMarkerData, 0, 4, kNaPoints>, kNaSpectrumFields> {
 public:
  explicit NaSpectrumData(NaSpectrumRecord* record);
  ~NaSpectrumData() override;
  void reset() override;
  void registerMembers(Serialization::MemberMap& map) override;

  // TgSpectrum
  const Series<float>& firstYSeries() const override { return this->getYSeries(0); }
  Series<float>& firstYSeries() override { return this->getYSeries(0); }
  const Series<float>& secondYSeries() const override { return this->getYSeries(1); }
  Series<float>& secondYSeries() override { return this->getYSeries(1); }
  // Format 1 shows series 1; 3, 4 and 6 series 2; 7 series 3; every other format series 0.
  const Series<float>& formatYSeries() const override { return this->getYSeries(formatSeries()); }
  Series<float>& formatYSeries() override { return this->getYSeries(formatSeries()); }
  const Series<float>& thirdYSeries() const override { return this->getYSeries(2); }
  Series<float>& thirdYSeries() override { return this->getYSeries(2); }
  bool getFlag154() const override { return na_->flag154; }
  bool getFlag140() const override { return na_->flag140; }
  bool getFlag165() const override { return na_->flag165; }
  bool getFlag141() const override { return na_->flag141; }
  bool getFlag166() const override { return na_->flag166; }
  bool isMeasurementModeZero() const override { return na_->measurementMode == 0; }
  bool isAvailable() const override { return true; }
  MeasurementFormat::Type getMeasurementFormat() const override { return na_->measurementFormat; }
  BridgeMode getBridgeMode() const override { return na_->bridgeMode; }
  void setFlag154(bool v) override { na_->flag154 = v; }
  void setFlag165(bool v) override { na_->flag165 = v; }
  void setFlag140(bool v) override { na_->flag140 = v; }
  void setFlag141(bool v) override { na_->flag141 = v; }
  void setFlag166(bool v) override { na_->flag166 = v; }
  void setMeasurementFormat(MeasurementFormat::Type v) override { na_->measurementFormat = v; }
  void setBridgeMode(BridgeMode v) override { na_->bridgeMode = v; }

  // NaSpectrum
  NaMeasurementMode::Type getMeasurementMode() const override { return na_->measurementMode; }
  uint32_t getUnsignedValue() const override { return na_->unsignedValue; }
  bool getFlag164() const override { return na_->flag164; }
  void setMeasurementMode(NaMeasurementMode::Type v) override { na_->measurementMode = v; }
  void setUnsignedValue(uint32_t v) override { na_->unsignedValue = v; }
  void setFlag164(bool v) override { na_->flag164 = v; }
  void assign(const NaSpectrum& other) override;

  virtual bool isMeasurementModeOne() const { return na_->measurementMode == 1; }
  virtual bool isMeasurementModeTwo() const { return na_->measurementMode == 2; }

  // Spectrum: the series in use follow the measurement format, mode and bridge mode.
  void getUsedTraceIndices(std::vector<uint32_t>& indices) const override;
  // std::invalid_argument unless the other trace is a network-analyzer trace.
  void assignSpectrum(const Spectrum& other) override;
  NaSpectrumRecord* naRecord() const { return na_; }

 private:
  uint32_t formatSeries() const;

  NaSpectrumRecord* na_;
};

#pragma pack(push, 4)
// The trace record followed by the sixteen memory values, in accessor order.
struct NaMemoryRecord {
  NaSpectrumRecord trace;
  PackedDouble value148;
  ScaleType scaleType149;
  PackedDouble value146;
  PackedDouble value147;
  PackedDouble value150;
  PackedDouble value151;
  PackedDouble value152;
  PackedDouble value155;
  ReflectionCoefficientUnit reflectionCoefficientUnit156;
  PackedDouble value157;
  PackedDouble value158;
  PackedDouble value159;
  PackedDouble value160;
  PackedDouble value161;
  PackedDouble value162;
  PackedDouble value163;
};
#pragma pack(pop)

// The memory trace's scaling values, named after the member id they are stored under.
class NaMemory : public virtual NaSpectrum {
 public:
  virtual double getValue148() const = 0;
  virtual ScaleType getScaleType149() const = 0;
  virtual double getValue146() const = 0;
  virtual double getValue147() const = 0;
  virtual double getValue150() const = 0;
  virtual double getValue151() const = 0;
  virtual double getValue152() const = 0;
  virtual double getValue155() const = 0;
  virtual ReflectionCoefficientUnit getReflectionCoefficientUnit156() const = 0;
  virtual double getValue157() const = 0;
  virtual double getValue158() const = 0;
  virtual double getValue159() const = 0;
  virtual double getValue160() const = 0;
  virtual double getValue161() const = 0;
  virtual double getValue162() const = 0;
  virtual double getValue163() const = 0;
  virtual void setValue148(double v) = 0;
  virtual void setScaleType149(ScaleType v) = 0;
  virtual void setValue146(double v) = 0;
  virtual void setValue147(double v) = 0;
  virtual void setValue150(double v) = 0;
  virtual void setValue151(double v) = 0;
  virtual void setValue152(double v) = 0;
  virtual void setValue155(double v) = 0;
  virtual void setReflectionCoefficientUnit156(ReflectionCoefficientUnit v) = 0;
  virtual void setValue157(double v) = 0;
  virtual void setValue158(double v) = 0;
  virtual void setValue159(double v) = 0;
  virtual void setValue160(double v) = 0;
  virtual void setValue161(double v) = 0;
  virtual void setValue162(double v) = 0;
  virtual void setValue163(double v) = 0;
  // The sixteen values, the format and the unsigned value, then NaSpectrum::assign.
  virtual void assign(const NaMemory& other) = 0;
  using NaSpectrum::assign;
};

// The trace, then the memory values: 1.0, scale type 2, 0.0, 0.0, 360.0, 0.0, 0.0, 1.0, unit 0,
// 21.0, 0.0, 1.0, 50.0, 0.0, 0.5, 1e-7.
inline constexpr auto kNaMemoryFields = MakeFieldTable<NaMemoryRecord>(
    BaseRow(&NaMemoryRecord::trace), ValueRow(148, &NaMemoryRecord::value148, 1.0),
    ValueRow(149, &NaMemoryRecord::scaleType149, 2), ValueRow(146, &NaMemoryRecord::value146, 0.0),
    ValueRow(147, &NaMemoryRecord::value147, 0.0), ValueRow(150, &NaMemoryRecord::value150, 360.0),
    ValueRow(151, &NaMemoryRecord::value151, 0.0), ValueRow(152, &NaMemoryRecord::value152, 0.0),
    ValueRow(155, &NaMemoryRecord::value155, 1.0),
    ValueRow(156, &NaMemoryRecord::reflectionCoefficientUnit156, 0),
    ValueRow(157, &NaMemoryRecord::value157, 21.0), ValueRow(158, &NaMemoryRecord::value158, 0.0),
    ValueRow(159, &NaMemoryRecord::value159, 1.0), ValueRow(160, &NaMemoryRecord::value160, 50.0),
    ValueRow(161, &NaMemoryRecord::value161, 0.0), ValueRow(162, &NaMemoryRecord::value162, 0.5),
    ValueRow(163, &NaMemoryRecord::value163, 1e-7));

class NaMemoryData : public virtual NaMemory,
                     public ExtendedRecordData<NaSpectrumData, kNaMemoryFields> {
 public:
  explicit NaMemoryData(NaMemoryRecord* record);
  ~NaMemoryData() override;
  void reset() override;
  void registerMembers(Serialization::MemberMap& map) override;

  double getValue148() const override { return memory_->value148; }
  ScaleType getScaleType149() const override { return memory_->scaleType149; }
  double getValue146() const override { return memory_->value146; }
  double getValue147() const override { return memory_->value147; }
  double getValue150() const override { return memory_->value150; }
  double getValue151() const override { return memory_->value151; }
  double getValue152() const override { return memory_->value152; }
  double getValue155() const override { return memory_->value155; }
  ReflectionCoefficientUnit getReflectionCoefficientUnit156() const override {
    return memory_->reflectionCoefficientUnit156;
  }
  double getValue157() const override { return memory_->value157; }
  double getValue158() const override { return memory_->value158; }
  double getValue159() const override { return memory_->value159; }
  double getValue160() const override { return memory_->value160; }
  double getValue161() const override { return memory_->value161; }
  double getValue162() const override { return memory_->value162; }
  double getValue163() const override { return memory_->value163; }
  void setValue148(double v) override { memory_->value148 = v; }
  void setScaleType149(ScaleType v) override { memory_->scaleType149 = v; }
  void setValue146(double v) override { memory_->value146 = v; }
  void setValue147(double v) override { memory_->value147 = v; }
  void setValue150(double v) override { memory_->value150 = v; }
  void setValue151(double v) override { memory_->value151 = v; }
  void setValue152(double v) override { memory_->value152 = v; }
  void setValue155(double v) override { memory_->value155 = v; }
  void setReflectionCoefficientUnit156(ReflectionCoefficientUnit v) override {
    memory_->reflectionCoefficientUnit156 = v;
  }
  void setValue157(double v) override { memory_->value157 = v; }
  void setValue158(double v) override { memory_->value158 = v; }
  void setValue159(double v) override { memory_->value159 = v; }
  void setValue160(double v) override { memory_->value160 = v; }
  void setValue161(double v) override { memory_->value161 = v; }
  void setValue162(double v) override { memory_->value162 = v; }
  void setValue163(double v) override { memory_->value163 = v; }
  void assign(const NaMemory& other) override;
  void assign(const NaSpectrum& other) override { NaSpectrumData::assign(other); }

  // A memory trace takes NaMemory::assign, any other network-analyzer trace NaSpectrum::assign.
  void assignSpectrum(const Spectrum& other) override;
  NaMemoryRecord* memoryRecord() const { return memory_; }

 private:
  NaMemoryRecord* memory_;
};

class NaSpectrumDOB final : public StoredDOB<NaSpectrumData, NaSpectrumRecord> {
 public:
  using StoredDOB::StoredDOB;
  std::string typeName() const override { return "NASpectrumDOB"; }
  // Copies the other object's whole block; std::invalid_argument unless it is an NaSpectrumDOB.
  void copyDataFrom(const Spectrum& other) override;
};

class NaMemoryDOB final : public StoredDOB<NaMemoryData, NaMemoryRecord> {
 public:
  using StoredDOB::StoredDOB;
  std::string typeName() const override { return "NaMemoryDOB"; }
  // Copies the other object's whole block; std::invalid_argument unless it is an NaMemoryDOB.
  void copyDataFrom(const Spectrum& other) override;
};

#pragma pack(push, 4)
struct VectorVoltmeterRecord {
  bool valid;
  NumericField<double> firstValue;
  NumericField<double> secondValue;
};
#pragma pack(pop)

class CVectorVoltmeter {
 public:
  virtual ~CVectorVoltmeter() = default;
  virtual const Numeric<double>& firstValue() const = 0;
  virtual Numeric<double>& firstValue() = 0;
  virtual const Numeric<double>& secondValue() const = 0;
  virtual Numeric<double>& secondValue() = 0;
  virtual void setValid(bool v) = 0;
  virtual bool isValid() const = 0;
  // Both values reset; the valid flag stays.
  virtual void reset() = 0;
};

// A reset keeps the valid flag.
inline constexpr auto kVectorVoltmeterFields = MakeFieldTable<VectorVoltmeterRecord>(
    KeptRow(0, &VectorVoltmeterRecord::valid), NumericRows(1, &VectorVoltmeterRecord::firstValue),
    NumericRows(2, &VectorVoltmeterRecord::secondValue));

class CVectorVoltmeterData : public RecordData<CVectorVoltmeter, kVectorVoltmeterFields> {
 public:
  explicit CVectorVoltmeterData(VectorVoltmeterRecord* record);
  ~CVectorVoltmeterData() override;
  void reset() override;
  void registerMembers(Serialization::MemberMap& map) override;

  const Numeric<double>& firstValue() const override { return first(); }
  Numeric<double>& firstValue() override { return first(); }
  const Numeric<double>& secondValue() const override { return second(); }
  Numeric<double>& secondValue() override { return second(); }
  void setValid(bool v) override { storage()->valid = v; }
  bool isValid() const override { return storage()->valid; }

 private:
  Numeric<double>& first() const { return object<&VectorVoltmeterRecord::firstValue>(); }
  Numeric<double>& second() const { return object<&VectorVoltmeterRecord::secondValue>(); }
};

using CVectorVoltmeterDOBBase = NamedDOB<CVectorVoltmeterData, "VectorVoltmeterDOB">;

}  // namespace Sys::SA

namespace Sys {

// The data objects are compiled once, in NaTraces.cpp.
extern template class StoredDOB<SA::NaSpectrumData, SA::NaSpectrumRecord>;
extern template class StoredDOB<SA::NaMemoryData, SA::NaMemoryRecord>;
extern template class StoredDOB<SA::CVectorVoltmeterData, SA::CVectorVoltmeterData::Record>;
extern template class NamedDOB<SA::CVectorVoltmeterData, "VectorVoltmeterDOB">;

}  // namespace Sys
