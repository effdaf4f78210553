// The trace objects of the distance-to-fault mode: the measured trace (DtfSpectrumDOB) and the
// memory trace with its own amplitude scaling (DtfMemoryDOB). Both are tracking-generator traces
// (NaTraces.h) of three float y series of 631 points with six plain markers.
//
// File form: the spectrum ids (Spectrum.h) for three y series (0 to 3, 5 to 11, 70, 71, 100 to
// 120, 122), then 140 tgFlag2, 141 tgFlag4, 142 dtfMeasurementMode, 148 tgFlag1, 152 bridgeMode,
// 153 tgFlag3, 154 tgFlag5, 158 measurementFormat. Older files stored the format under 143 in
// the older coding (ObsoleteDtfMeasurementFormat): a read converts it, and a write still adds it
// for the formats that coding can express (0, 3 and 4). A memory trace adds 144, 145, 146, 147,
// 149, 150, 151, 155, 156, 157.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/FieldTable.h"
#include "data/NaTraces.h"
#include "data/Spectrum.h"
#include "values/Enumerations.h"
#include "values/StoredDOB.h"

namespace Sys::SA {

class DtfSpectrum : public virtual TgSpectrum {
 public:
  virtual DtfMeasurementMode::Type getDtfMeasurementMode() const = 0;
  virtual void setDtfMeasurementMode(DtfMeasurementMode::Type v) = 0;
  // The spectrum's field-wise settings copy, assignDtfSettings, then the measurement format.
  virtual void assign(const DtfSpectrum& other) = 0;
  // Flags 165, 140, 141, 166, the measurement mode and the bridge mode (as the other trace
  // reports it: 0 for a distance-to-fault trace); not flag 154 and not the format.
  virtual void assignDtfSettings(const DtfSpectrum& other) = 0;
};

class DtfMemory : public virtual DtfSpectrum {
 public:
  virtual double getScaleRange() const = 0;
  virtual ScaleType getScaleType() const = 0;
  virtual double getReferenceLevel() const = 0;
  virtual double getReferencePosition() const = 0;
  virtual double getReflectionCoefficientRange() const = 0;
  virtual ReflectionCoefficientUnit getReflectionCoefficientUnit() const = 0;
  virtual double getVswrScaleRange() const = 0;
  virtual double getCableLossReferenceLevel() const = 0;
  virtual double getCableLossReferencePosition() const = 0;
  virtual double getCableLossScaleRange() const = 0;
  virtual void setScaleRange(double v) = 0;
  virtual void setScaleType(ScaleType v) = 0;
  virtual void setReferenceLevel(double v) = 0;
  virtual void setReferencePosition(double v) = 0;
  virtual void setReflectionCoefficientRange(double v) = 0;
  virtual void setReflectionCoefficientUnit(ReflectionCoefficientUnit v) = 0;
  virtual void setVswrScaleRange(double v) = 0;
  virtual void setCableLossReferenceLevel(double v) = 0;
  virtual void setCableLossReferencePosition(double v) = 0;
  virtual void setCableLossScaleRange(double v) = 0;
  // DtfSpectrum::assign, the first four scaling values, the format once more, the other six.
  virtual void assign(const DtfMemory& other) = 0;
  using DtfSpectrum::assign;
};

inline constexpr uint32_t kDtfPoints = 631;
using DtfSpectrumRecordBase = SpectrumRecord<MarkerRecord, 0, 3, kDtfPoints>;

#pragma pack(push, 4)
struct DtfSpectrumRecord {
  DtfSpectrumRecordBase spectrum;
  bool tgFlag2;  // flag 140
  bool tgFlag3;  // flag 165
  bool tgFlag1;  // flag 154
  bool tgFlag4;  // flag 141
  bool tgFlag5;  // flag 166
  DtfMeasurementMode::Type dtfMeasurementMode;
  MeasurementFormat::Type measurementFormat;
  BridgeMode bridgeMode;
};

struct DtfMemoryRecord {
  DtfSpectrumRecord trace;
  PackedDouble memScaleRange;
  ScaleType memScaleType;
  PackedDouble memReferenceLevel;
  PackedDouble memReferencePosition;
  PackedDouble memReflectionCoefficientRange;
  ReflectionCoefficientUnit memReflectionCoefficientUnit;
  PackedDouble memVswrScaleRange;
  PackedDouble memCableLossReferenceLevel;
  PackedDouble memCableLossReferencePosition;
  PackedDouble memCableLossScaleRange;
};
#pragma pack(pop)

// The spectrum, then flags off but flag 165 on, mode 3, format 9, bridge mode 4.
inline constexpr auto kDtfSpectrumFields = MakeFieldTable<DtfSpectrumRecord>(
    BaseRow(&DtfSpectrumRecord::spectrum), ValueRow(140, &DtfSpectrumRecord::tgFlag2, false),
    ValueRow(153, &DtfSpectrumRecord::tgFlag3, true),
    ValueRow(148, &DtfSpectrumRecord::tgFlag1, false),
    ValueRow(141, &DtfSpectrumRecord::tgFlag4, false),
    ValueRow(154, &DtfSpectrumRecord::tgFlag5, false),
    ValueRow(142, &DtfSpectrumRecord::dtfMeasurementMode, 3),
    ValueRow(158, &DtfSpectrumRecord::measurementFormat, 9),
    ValueRow(152, &DtfSpectrumRecord::bridgeMode, 4));

// The trace, then 1.0, scale type 2, 0.0, 0.0, 1.0, unit 0, 21.0, 0.0, 1.0, 50.0.
inline constexpr auto kDtfMemoryFields = MakeFieldTable<DtfMemoryRecord>(
    BaseRow(&DtfMemoryRecord::trace), ValueRow(146, &DtfMemoryRecord::memScaleRange, 1.0),
    ValueRow(147, &DtfMemoryRecord::memScaleType, 2),
    ValueRow(144, &DtfMemoryRecord::memReferenceLevel, 0.0),
    ValueRow(145, &DtfMemoryRecord::memReferencePosition, 0.0),
    ValueRow(149, &DtfMemoryRecord::memReflectionCoefficientRange, 1.0),
    ValueRow(150, &DtfMemoryRecord::memReflectionCoefficientUnit, 0),
    ValueRow(151, &DtfMemoryRecord::memVswrScaleRange, 21.0),
    ValueRow(155, &DtfMemoryRecord::memCableLossReferenceLevel, 0.0),
    ValueRow(156, &DtfMemoryRecord::memCableLossReferencePosition, 1.0),
    ValueRow(157, &DtfMemoryRecord::memCableLossScaleRange, 50.0));

class DtfSpectrumData
    : public virtual DtfSpectrum,
      public ExtendedRecordData<TgSpectrumData<MarkerData, 0, 3, kDtfPoints>, kDtfSpectrumFields> {
 public:
  explicit DtfSpectrumData(DtfSpectrumRecord* record);
  ~DtfSpectrumData() override;
  void reset() override;
  void registerMembers(Serialization::MemberMap& map) override;

  // TgSpectrum
  const Series<float>& firstYSeries() const override { return this->getYSeries(0); }
  Series<float>& firstYSeries() override { return this->getYSeries(0); }
  const Series<float>& secondYSeries() const override { return this->getYSeries(1); }
  Series<float>& secondYSeries() override { return this->getYSeries(1); }
  // Series 2, whatever the format.
  const Series<float>& formatYSeries() const override { return this->getYSeries(2); }
  Series<float>& formatYSeries() override { return this->getYSeries(2); }
  const Series<float>& thirdYSeries() const override { return this->getYSeries(2); }
  Series<float>& thirdYSeries() override { return this->getYSeries(2); }
  bool getFlag154() const override { return dtf_->tgFlag1; }
  bool getFlag140() const override { return dtf_->tgFlag2; }
  bool getFlag165() const override { return dtf_->tgFlag3; }
  bool getFlag141() const override { return dtf_->tgFlag4; }
  bool getFlag166() const override { return dtf_->tgFlag5; }
  bool isMeasurementModeZero() const override { return false; }
  bool isAvailable() const override { return false; }
  MeasurementFormat::Type getMeasurementFormat() const override { return dtf_->measurementFormat; }
  // Always 0: the stored bridge mode travels only with files and setBridgeMode.
  BridgeMode getBridgeMode() const override { return BridgeMode{0}; }
  void setFlag154(bool v) override { dtf_->tgFlag1 = v; }
  void setFlag165(bool v) override { dtf_->tgFlag3 = v; }
  void setFlag140(bool v) override { dtf_->tgFlag2 = v; }
  void setFlag141(bool v) override { dtf_->tgFlag4 = v; }
  void setFlag166(bool v) override { dtf_->tgFlag5 = v; }
  void setMeasurementFormat(MeasurementFormat::Type v) override { dtf_->measurementFormat = v; }
  void setBridgeMode(BridgeMode v) override { dtf_->bridgeMode = v; }

  // DtfSpectrum
  DtfMeasurementMode::Type getDtfMeasurementMode() const override {
    return dtf_->dtfMeasurementMode;
  }
  void setDtfMeasurementMode(DtfMeasurementMode::Type v) override { dtf_->dtfMeasurementMode = v; }
  void assign(const DtfSpectrum& other) override;
  void assignDtfSettings(const DtfSpectrum& other) override;

  // The data's own access to its series.
  virtual const Series<float>& dtfTraceSeries1() const { return firstYSeries(); }
  virtual Series<float>& dtfTraceSeries1() { return firstYSeries(); }
  virtual const Series<float>& dtfTraceSeries2() const { return secondYSeries(); }
  virtual Series<float>& dtfTraceSeries2() { return secondYSeries(); }
  virtual const Series<float>& dtfTraceSeries3() const { return formatYSeries(); }
  virtual Series<float>& dtfTraceSeries3() { return formatYSeries(); }
  virtual const Series<float>& dtfTraceSeries4() const { return formatYSeries(); }
  virtual Series<float>& dtfTraceSeries4() { return formatYSeries(); }

  // Spectrum
  uint32_t getDetectorSeriesCount() const override { return 1; }
  // By measurement mode: 0 and 1 list [0] for format 0, [2] for 3 and 4 (and 6 in mode 1),
  // [0, 1] otherwise; mode 2 lists [0]; any other mode nothing.
  void getUsedTraceIndices(std::vector<uint32_t>& indices) const override;
  // std::invalid_argument unless the other trace is a distance-to-fault trace.
  void assignSpectrum(const Spectrum& other) override;
  void registerUnserializeMembers(Serialization::MemberMap& map) override;
  void registerSerializeMembers(Serialization::MemberMap& map) override;

  DtfSpectrumRecord* dtfRecord() const { return dtf_; }

 private:
  DtfSpectrumRecord* dtf_;
};

class DtfMemoryData : public virtual DtfMemory,
                      public ExtendedRecordData<DtfSpectrumData, kDtfMemoryFields> {
 public:
  explicit DtfMemoryData(DtfMemoryRecord* record);
  ~DtfMemoryData() override;
  void reset() override;
  void registerMembers(Serialization::MemberMap& map) override;

  double getScaleRange() const override { return memory_->memScaleRange; }
  ScaleType getScaleType() const override { return memory_->memScaleType; }
  double getReferenceLevel() const override { return memory_->memReferenceLevel; }
  double getReferencePosition() const override { return memory_->memReferencePosition; }
  double getReflectionCoefficientRange() const override {
    return memory_->memReflectionCoefficientRange;
  }
  ReflectionCoefficientUnit getReflectionCoefficientUnit() const override {
    return memory_->memReflectionCoefficientUnit;
  }
  double getVswrScaleRange() const override { return memory_->memVswrScaleRange; }
  double getCableLossReferenceLevel() const override { return memory_->memCableLossReferenceLevel; }
  double getCableLossReferencePosition() const override {
    return memory_->memCableLossReferencePosition;
  }
  double getCableLossScaleRange() const override { return memory_->memCableLossScaleRange; }
  void setScaleRange(double v) override { memory_->memScaleRange = v; }
  void setScaleType(ScaleType v) override { memory_->memScaleType = v; }
  void setReferenceLevel(double v) override { memory_->memReferenceLevel = v; }
  void setReferencePosition(double v) override { memory_->memReferencePosition = v; }
  void setReflectionCoefficientRange(double v) override {
    memory_->memReflectionCoefficientRange = v;
  }
  void setReflectionCoefficientUnit(ReflectionCoefficientUnit v) override {
    memory_->memReflectionCoefficientUnit = v;
  }
  void setVswrScaleRange(double v) override { memory_->memVswrScaleRange = v; }
  void setCableLossReferenceLevel(double v) override { memory_->memCableLossReferenceLevel = v; }
  void setCableLossReferencePosition(double v) override {
    memory_->memCableLossReferencePosition = v;
  }
  void setCableLossScaleRange(double v) override { memory_->memCableLossScaleRange = v; }
  void assign(const DtfMemory& other) override;
  void assign(const DtfSpectrum& other) override { DtfSpectrumData::assign(other); }

  // A memory trace takes DtfMemory::assign, any other distance-to-fault trace
  // DtfSpectrum::assign (the scaling values stay).
  void assignSpectrum(const Spectrum& other) override;
  DtfMemoryRecord* memoryRecord() const { return memory_; }

 private:
  DtfMemoryRecord* memory_;
};

class DtfSpectrumDOB final : public StoredDOB<DtfSpectrumData, DtfSpectrumRecord> {
 public:
  using StoredDOB::StoredDOB;
  std::string typeName() const override { return "DTFSpectrumDOB"; }
  // Copies the other object's whole block; std::invalid_argument unless it is a DtfSpectrumDOB.
  void copyDataFrom(const Spectrum& other) override;
};

class DtfMemoryDOB final : public StoredDOB<DtfMemoryData, DtfMemoryRecord> {
 public:
  using StoredDOB::StoredDOB;
  std::string typeName() const override { return "DTFMemoryDOB"; }
  // Copies the other object's whole block; std::invalid_argument unless it is a DtfMemoryDOB.
  void copyDataFrom(const Spectrum& other) override;
};

}  // namespace Sys::SA

namespace Sys {

// The data objects are compiled once, in DtfTraces.cpp.
extern template class StoredDOB<SA::DtfSpectrumData, SA::DtfSpectrumRecord>;
extern template class StoredDOB<SA::DtfMemoryData, SA::DtfMemoryRecord>;

}  // namespace Sys
