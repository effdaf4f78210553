// Spectra and markers. A spectrum is a trace of float y series over a one-value x series, with
// the settings that produced it (detectors, trace modes and math modes of the first two series,
// x start and stop) and six markers.
//
// File form of a marker (a composite): 0 enabled, 1 position, 2 level, 6 markerType,
// 7 onOffValue (each numeric a composite of Numeric.h); an extended marker adds 40 to 48.
// File form of a spectrum: the trace ids (Trace.h), then 100 referenceCount, 101 packedField,
// 102 traceDetector[2], 103 doubleField, 104 traceMode[2], 105 traceMathMode[2], 106 intMinimum,
// 107 intMaximum, 108 and 109 pointList[0] and [1], 110 xStart, 111 xStop, 112 pointList[32],
// 113 pointListCount, 114 isotropicAntennaDirection, 115 to 120 the markers, 122 thirdSeriesOn.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

#include "data/FieldTable.h"
#include "data/Numeric.h"
#include "data/Trace.h"
#include "values/Enumerations.h"

namespace Sys::SA {

#pragma pack(push, 4)
struct MarkerRecord {
  bool enabled;
  NumericField<double> position;  // x value and unit
  NumericField<float> level;      // level and unit
  NumericField<MarkerType> markerType;
  NumericField<OffOnType> onOffValue;
};

struct HvmMarkerRecord {
  MarkerRecord marker;
  NumericField<float> floatValue[2];
  NumericField<OffOnType> onOffValue1;
  NumericField<double> doubleValueA[2];
  NumericField<double> doubleValueB[2];
  NumericField<double> doubleValueC;
  NumericField<OffOnType> onOffValue2;
};
#pragma pack(pop)

class Marker {
 public:
  virtual ~Marker() = default;
  virtual const Numeric<double>& getPosition() const = 0;
  virtual Numeric<double>& getPosition() = 0;
  virtual const Numeric<float>& getLevel() const = 0;
  virtual Numeric<float>& getLevel() = 0;
  virtual const Numeric<MarkerType>& getMarkerType() const = 0;
  virtual Numeric<MarkerType>& getMarkerType() = 0;
  virtual const Numeric<OffOnType>& getOnOffValue() const = 0;
  virtual Numeric<OffOnType>& getOnOffValue() = 0;
  virtual void setEnabled(bool v) = 0;
  virtual bool isEnabled() const = 0;
  // Not enabled, then every numeric value reset.
  virtual void reset() = 0;
};

inline constexpr auto kMarkerFields = MakeFieldTable<MarkerRecord>(
    ValueRow(0, &MarkerRecord::enabled, false), NumericRows(1, &MarkerRecord::position),
    NumericRows(2, &MarkerRecord::level), NumericRows(6, &MarkerRecord::markerType),
    NumericRows(7, &MarkerRecord::onOffValue));

class MarkerData : public virtual Marker, public Serialization::Serializeable {
  using R = MarkerRecord;

 public:
  using Record = MarkerRecord;
  static constexpr const auto& kTable = kMarkerFields;

  explicit MarkerData(MarkerRecord* record);
  ~MarkerData() override;
  MarkerData(const MarkerData&) = delete;
  MarkerData& operator=(const MarkerData&) = delete;

  const Numeric<double>& getPosition() const override {
    return markerFields_.object<&R::position>();
  }
  Numeric<double>& getPosition() override { return markerFields_.object<&R::position>(); }
  const Numeric<float>& getLevel() const override { return markerFields_.object<&R::level>(); }
  Numeric<float>& getLevel() override { return markerFields_.object<&R::level>(); }
  const Numeric<MarkerType>& getMarkerType() const override {
    return markerFields_.object<&R::markerType>();
  }
  Numeric<MarkerType>& getMarkerType() override { return markerFields_.object<&R::markerType>(); }
  const Numeric<OffOnType>& getOnOffValue() const override {
    return markerFields_.object<&R::onOffValue>();
  }
  Numeric<OffOnType>& getOnOffValue() override { return markerFields_.object<&R::onOffValue>(); }
  void setEnabled(bool v) override { markerFields_.storage()->enabled = v; }
  bool isEnabled() const override { return markerFields_.storage()->enabled; }
  void reset() override;
  void registerMembers(Serialization::MemberMap& map) override;

 private:
  RecordFields<kMarkerFields> markerFields_;
};

// The extended marker of the spectrum-mode traces; i is 0 or 1.
class HvmMarker : public virtual Marker {
 public:
  virtual const Numeric<float>& getFloatValue(uint32_t i) const = 0;
  virtual Numeric<float>& getFloatValue(uint32_t i) = 0;
  virtual const Numeric<OffOnType>& getOnOffValue1() const = 0;
  virtual Numeric<OffOnType>& getOnOffValue1() = 0;
  virtual const Numeric<double>& getDoubleValueA(uint32_t i) const = 0;
  virtual Numeric<double>& getDoubleValueA(uint32_t i) = 0;
  virtual const Numeric<double>& getDoubleValueB(uint32_t i) const = 0;
  virtual Numeric<double>& getDoubleValueB(uint32_t i) = 0;
  virtual const Numeric<double>& getDoubleValueC() const = 0;
  virtual Numeric<double>& getDoubleValueC() = 0;
  virtual const Numeric<OffOnType>& getOnOffValue2() const = 0;
  virtual Numeric<OffOnType>& getOnOffValue2() = 0;
};

inline constexpr auto kHvmMarkerFields = MakeFieldTable<HvmMarkerRecord>(
    BaseRow(&HvmMarkerRecord::marker), NumericRows(40, &HvmMarkerRecord::floatValue),
    NumericRows(42, &HvmMarkerRecord::onOffValue1), NumericRows(43, &HvmMarkerRecord::doubleValueA),
    NumericRows(45, &HvmMarkerRecord::doubleValueB),
    NumericRows(47, &HvmMarkerRecord::doubleValueC),
    NumericRows(48, &HvmMarkerRecord::onOffValue2));

class HvmMarkerData : public virtual HvmMarker,
                      public ExtendedRecordData<MarkerData, kHvmMarkerFields> {
  using R = HvmMarkerRecord;

 public:
  explicit HvmMarkerData(HvmMarkerRecord* record);
  ~HvmMarkerData() override;
  void reset() override;
  void registerMembers(Serialization::MemberMap& map) override;

  const Numeric<float>& getFloatValue(uint32_t i) const override {
    return object<&R::floatValue>(i);
  }
  Numeric<float>& getFloatValue(uint32_t i) override { return object<&R::floatValue>(i); }
  const Numeric<OffOnType>& getOnOffValue1() const override { return object<&R::onOffValue1>(); }
  Numeric<OffOnType>& getOnOffValue1() override { return object<&R::onOffValue1>(); }
  const Numeric<double>& getDoubleValueA(uint32_t i) const override {
    return object<&R::doubleValueA>(i);
  }
  Numeric<double>& getDoubleValueA(uint32_t i) override { return object<&R::doubleValueA>(i); }
  const Numeric<double>& getDoubleValueB(uint32_t i) const override {
    return object<&R::doubleValueB>(i);
  }
  Numeric<double>& getDoubleValueB(uint32_t i) override { return object<&R::doubleValueB>(i); }
  const Numeric<double>& getDoubleValueC() const override { return object<&R::doubleValueC>(); }
  Numeric<double>& getDoubleValueC() override { return object<&R::doubleValueC>(); }
  const Numeric<OffOnType>& getOnOffValue2() const override { return object<&R::onOffValue2>(); }
  Numeric<OffOnType>& getOnOffValue2() override { return object<&R::onOffValue2>(); }
};

// A spectrum: the 46 trace operations of its virtual base and these. i is a marker index (0 to
// 5) or a series index (0 or 1 for the detector, mode and math-mode pairs).
class Spectrum : public virtual Trace<double, float> {
 public:
  static constexpr uint32_t kMarkerCount = 6;
  static constexpr uint32_t kPointListCapacity = 32;

  // Null for an index beyond the six markers.
  virtual const Marker* getMarker(uint32_t i) const = 0;
  virtual Marker* getMarker(uint32_t i) = 0;
  virtual int32_t getPointListEntry(uint32_t i) const = 0;
  virtual uint32_t getPointListCapacity() const = 0;
  virtual uint32_t getPointListCount() const = 0;
  // The count grows to i + 1 when it is smaller.
  virtual void setPointListEntry(uint32_t i, int32_t value) = 0;
  // From the first detector: 0 gives 2, 7 gives 0, any other value 1.
  virtual uint32_t getDetectorSeriesCount() const = 0;
  // The indexes of the y series in use.
  virtual void getUsedTraceIndices(std::vector<uint32_t>& indices) const = 0;
  virtual uint32_t getPackedLow() const = 0;
  virtual uint32_t getReferenceCount() const = 0;
  virtual uint32_t getPackedHigh() const = 0;
  virtual TraceDetector getTraceDetector(uint32_t i) const = 0;
  virtual double getDoubleField() const = 0;
  virtual TraceMode getTraceMode(uint32_t i) const = 0;
  virtual TraceMathMode getTraceMathMode(uint32_t i) const = 0;
  virtual int32_t getIntMinimum() const = 0;
  virtual int32_t getIntMaximum() const = 0;
  virtual double getXStart() const = 0;
  virtual double getXStop() const = 0;
  virtual bool getThirdSeriesOn() const = 0;
  // The trace's count field equals the reference count.
  virtual bool isCountReached() const = 0;
  virtual IsotropicAntennaDirection getIsotropicAntennaDirection() const = 0;
  // The point nearest to x when xStart <= x <= xStop and the span is positive (true); otherwise
  // index 0, false, and side -1 below xStart, +1 above xStop, 0 else.
  virtual bool xToPointIndex(double x, uint32_t& index, int32_t& side) const = 0;
  // xStop exactly for the last point.
  virtual double pointIndexToX(uint32_t index) const = 0;
  virtual bool isPointIndexInside(uint32_t index) const = 0;
  virtual int32_t getSpareInt() const = 0;
  virtual void setPackedLow(uint32_t value) = 0;
  virtual void setReferenceCount(uint32_t value) = 0;
  // The field becomes value OR-ed with its current low 8 bits.
  virtual void setPackedHigh(uint32_t value) = 0;
  virtual void setTraceDetector(TraceDetector value, uint32_t i) = 0;
  virtual void setDoubleField(double value) = 0;
  virtual void setTraceMode(TraceMode value, uint32_t i) = 0;
  virtual void setTraceMathMode(TraceMathMode value, uint32_t i) = 0;
  virtual void setIntMinimum(int32_t value) = 0;
  virtual void setIntMaximum(int32_t value) = 0;
  virtual void setXStart(double value) = 0;
  virtual void setXStop(double value) = 0;
  virtual void setIsotropicAntennaDirection(IsotropicAntennaDirection value) = 0;
  virtual void setSpareInt(int32_t value) = 0;
  virtual void setThirdSeriesOn(bool value) = 0;
  // Byte copy of another spectrum of the same class (std::invalid_argument otherwise).
  virtual void copyDataFrom(const Spectrum& other) = 0;
  // The field-wise copy of the settings: counts, range, flags, settings, point list, series
  // units and valid flags; not the point values, series parameters, state flag or markers.
  virtual void assignSpectrum(const Spectrum& other) = 0;
  // assignSpectrum, then the values of the other spectrum's y series in use.
  virtual void copyUsedSeries(const Spectrum& other) = 0;
};

#pragma pack(push, 4)
template <class MarkerRecordType, uint32_t P1, uint32_t P2, uint32_t N>
struct SpectrumRecord {
  TraceRecord<double, float, P1, P2, N> trace;
  uint32_t referenceCount;
  uint32_t packedField;  // low 8 bits and the rest, set apart
  TraceDetector traceDetector[2];
  PackedDouble doubleField;
  TraceMode traceMode[2];
  TraceMathMode traceMathMode[2];
  int32_t intMinimum;
  int32_t intMaximum;
  PackedDouble xStart;
  PackedDouble xStop;
  int32_t pointList[32];
  uint32_t pointListCount;
  IsotropicAntennaDirection isotropicAntennaDirection;
  MarkerRecordType markers[6];
  int32_t spareInt;  // not stored in files
  bool thirdSeriesOn;
};
#pragma pack(pop)

// The spectrum fields of the record of marker data class M. Members 108 and 109 repeat the first
// two point-list entries for older readers (SpectrumData::registerMembers).
template <class M, uint32_t P1, uint32_t P2, uint32_t N>
inline constexpr auto kSpectrumFields = [] {
  using R = SpectrumRecord<typename M::Record, P1, P2, N>;
  return MakeFieldTable<R>(
      BaseRow(&R::trace), ValueRow(100, &R::referenceCount, 0), ValueRow(101, &R::packedField, 0),
      ValueRow(102, &R::traceDetector, 7), ValueRow(103, &R::doubleField, 0.0),
      ValueRow(104, &R::traceMode, 4), ValueRow(105, &R::traceMathMode, 3),
      ValueRow(106, &R::intMinimum, 2147483647), ValueRow(107, &R::intMaximum, -2147483647 - 1),
      ValueRow(110, &R::xStart, 0.0), ValueRow(111, &R::xStop, 0.0),
      ValueRow(112, &R::pointList, -1), ValueRow(113, &R::pointListCount, 0),
      ValueRow(114, &R::isotropicAntennaDirection, 0), ObjectRows<M>(115, &R::markers),
      KeptRow(kNotStored, &R::spareInt), ValueRow(122, &R::thirdSeriesOn, false));
}();

// M: the marker data class (MarkerData, HvmMarkerData, ...).
template <class M, uint32_t P1, uint32_t P2, uint32_t N>
class SpectrumData : public virtual Spectrum, public TraceData<double, float, P1, P2, N> {
  using Base = TraceData<double, float, P1, P2, N>;

 public:
  using MarkerRecordType = typename M::Record;
  using SpectrumRecordType = SpectrumRecord<MarkerRecordType, P1, P2, N>;
  using Record = SpectrumRecordType;
  static constexpr const auto& kTable = kSpectrumFields<M, P1, P2, N>;

  explicit SpectrumData(SpectrumRecordType* record)
      : Base(&record->trace), spectrum_(record), spectrumFields_(record) {}

  const Marker* getMarker(uint32_t i) const override { return marker(i); }
  Marker* getMarker(uint32_t i) override { return marker(i); }
  int32_t getPointListEntry(uint32_t i) const override { return spectrum_->pointList[entry(i)]; }
  uint32_t getPointListCapacity() const override { return kPointListCapacity; }
  // A stored count beyond the list reads as the list's capacity.
  uint32_t getPointListCount() const override {
    return std::min(spectrum_->pointListCount, kPointListCapacity);
  }
  void setPointListEntry(uint32_t i, int32_t value) override {
    spectrum_->pointList[entry(i)] = value;
    if (spectrum_->pointListCount < i + 1) spectrum_->pointListCount = i + 1;
  }
  uint32_t getDetectorSeriesCount() const override {
    switch (static_cast<uint32_t>(spectrum_->traceDetector[0])) {
      case 0:
        return 2;
      case 7:
        return 0;
      default:
        return 1;
    }
  }
  void getUsedTraceIndices(std::vector<uint32_t>& indices) const override { indices.clear(); }
  uint32_t getPackedLow() const override { return spectrum_->packedField & 0xFFu; }
  uint32_t getReferenceCount() const override { return spectrum_->referenceCount; }
  uint32_t getPackedHigh() const override { return spectrum_->packedField & ~0xFFu; }
  TraceDetector getTraceDetector(uint32_t i) const override {
    return spectrum_->traceDetector[pair(i)];
  }
  double getDoubleField() const override { return spectrum_->doubleField; }
  TraceMode getTraceMode(uint32_t i) const override { return spectrum_->traceMode[pair(i)]; }
  TraceMathMode getTraceMathMode(uint32_t i) const override {
    return spectrum_->traceMathMode[pair(i)];
  }
  int32_t getIntMinimum() const override { return spectrum_->intMinimum; }
  int32_t getIntMaximum() const override { return spectrum_->intMaximum; }
  double getXStart() const override { return spectrum_->xStart; }
  double getXStop() const override { return spectrum_->xStop; }
  bool getThirdSeriesOn() const override { return spectrum_->thirdSeriesOn; }
  bool isCountReached() const override {
    return this->getCountField() == spectrum_->referenceCount;
  }
  IsotropicAntennaDirection getIsotropicAntennaDirection() const override {
    return spectrum_->isotropicAntennaDirection;
  }
  bool xToPointIndex(double x, uint32_t& index, int32_t& side) const override {
    const uint32_t n = this->getEndIndex();
    const double start = spectrum_->xStart;
    const double stop = spectrum_->xStop;
    side = 0;
    index = 0;
    if (n == 0) return false;
    if (start <= x && x <= stop && stop - start > 0) {
      index = static_cast<uint32_t>((n - 1) / (stop - start) * (x - start) + 0.5);
      return true;
    }
    if (x < start)
      side = -1;
    else if (x > stop)
      side = 1;
    return false;
  }
  double pointIndexToX(uint32_t index) const override {
    const uint32_t n = this->getEndIndex();
    const double start = spectrum_->xStart;
    const double stop = spectrum_->xStop;
    if (index == n - 1u) return stop;
    return start + (stop - start) / static_cast<double>(n - 1u) * index;
  }
  bool isPointIndexInside(uint32_t index) const override { return index < this->getEndIndex(); }
  int32_t getSpareInt() const override { return spectrum_->spareInt; }
  void setPackedLow(uint32_t value) override {
    spectrum_->packedField = (spectrum_->packedField & ~0xFFu) | (value & 0xFFu);
  }
  void setReferenceCount(uint32_t value) override { spectrum_->referenceCount = value; }
  void setPackedHigh(uint32_t value) override {
    spectrum_->packedField = value | (spectrum_->packedField & 0xFFu);
  }
  void setTraceDetector(TraceDetector value, uint32_t i) override {
    spectrum_->traceDetector[pair(i)] = value;
  }
  void setDoubleField(double value) override { spectrum_->doubleField = value; }
  void setTraceMode(TraceMode value, uint32_t i) override { spectrum_->traceMode[pair(i)] = value; }
  void setTraceMathMode(TraceMathMode value, uint32_t i) override {
    spectrum_->traceMathMode[pair(i)] = value;
  }
  void setIntMinimum(int32_t value) override { spectrum_->intMinimum = value; }
  void setIntMaximum(int32_t value) override { spectrum_->intMaximum = value; }
  void setXStart(double value) override { spectrum_->xStart = value; }
  void setXStop(double value) override { spectrum_->xStop = value; }
  void setIsotropicAntennaDirection(IsotropicAntennaDirection value) override {
    spectrum_->isotropicAntennaDirection = value;
  }
  void setSpareInt(int32_t value) override { spectrum_->spareInt = value; }
  void setThirdSeriesOn(bool value) override { spectrum_->thirdSeriesOn = value; }

  void copyDataFrom(const Spectrum& other) override {
    const auto* same = dynamic_cast<const SpectrumData*>(&other);
    if (!same) throw std::invalid_argument("Spectrum of another kind cannot be copied");
    if (same != this) std::memcpy(spectrum_, same->spectrum_, sizeof(SpectrumRecordType));
  }
  void assignSpectrum(const Spectrum& other) override { copyFields(other); }
  void copyUsedSeries(const Spectrum& other) override {
    assignSpectrum(other);
    std::vector<uint32_t> used;
    other.getUsedTraceIndices(used);
    for (uint32_t i : used)
      if (i < this->getNumberOfTraces() && i < other.getNumberOfTraces())
        this->getYSeries(i).assign(other.getYSeries(i));
  }

  // The trace reset, then the spectrum fields and the six markers.
  void reset() override {
    Base::reset();
    spectrumFields_.resetFields();
  }

  void registerMembers(Serialization::MemberMap& map) override {
    using Serialization::Var;
    Base::registerMembers(map);
    spectrumFields_.registerFields(map);
    map.add(108, Var(spectrum_->pointList[0]));
    map.add(109, Var(spectrum_->pointList[1]));
  }

  SpectrumRecordType* spectrumRecord() const { return spectrum_; }

 protected:
  // The field-wise copy, in the order the settings are taken over.
  void copyFields(const Spectrum& other) {
    this->setLongField(other.getLongField());
    this->setNumberOfPoints(other.getNumberOfPoints());
    this->setValidPointCount(other.getValidPointCount());
    this->setRange(other.getRangeStart(), other.getRangeStop());
    this->setCountField(other.getCountField());
    setReferenceCount(other.getReferenceCount());
    this->setFlags(other.getFlags());
    setPackedLow(other.getPackedLow());
    setPackedHigh(other.getPackedHigh());
    setDoubleField(other.getDoubleField());
    setIntMinimum(other.getIntMinimum());
    setIntMaximum(other.getIntMaximum());
    setXStart(other.getXStart());
    setXStop(other.getXStop());
    setIsotropicAntennaDirection(other.getIsotropicAntennaDirection());
    setSpareInt(other.getSpareInt());
    const uint32_t entries = other.getPointListCount();
    for (uint32_t k = 0; k < entries; ++k) setPointListEntry(k, other.getPointListEntry(k));
    if (this->getXSeriesCount() != 0) {
      for (uint32_t k = 0; k < this->getXSeriesCount(); ++k) {
        this->getXSeries(k).setUnit(other.getXSeries(k).getUnit());
        this->getXSeries(k).setValid(other.getXSeries(k).isValid());
      }
    } else {
      this->setXUnit(other.getXUnit(0), 0);
    }
    for (uint32_t k = 0; k < 2; ++k) {
      setTraceDetector(other.getTraceDetector(k), k);
      setTraceMode(other.getTraceMode(k), k);
      setTraceMathMode(other.getTraceMathMode(k), k);
    }
    setThirdSeriesOn(other.getThirdSeriesOn());
    const uint32_t traces = std::min(this->getNumberOfTraces(), other.getNumberOfTraces());
    for (uint32_t k = 0; k < traces; ++k) {
      this->getYSeries(k).setUnit(other.getYSeries(k).getUnit());
      this->getYSeries(k).setValid(other.getYSeries(k).isValid());
    }
  }

  SpectrumRecordType* spectrum_;

 private:
  M* marker(uint32_t i) const {
    return i < kMarkerCount ? &spectrumFields_.template object<&SpectrumRecordType::markers>(i)
                            : nullptr;
  }
  // Indexes of the point list and of the detector, mode and math-mode pairs; std::out_of_range
  // beyond them.
  static uint32_t entry(uint32_t i) {
    if (i >= kPointListCapacity) throw std::out_of_range("Point list index out of range");
    return i;
  }
  static uint32_t pair(uint32_t i) {
    if (i > 1) throw std::out_of_range("Series setting index out of range");
    return i;
  }

  RecordFields<kSpectrumFields<M, P1, P2, N>> spectrumFields_;
};

}  // namespace Sys::SA
