// The trace objects of a spectrum-mode dataset: the measured trace (HvmSpectrumDOB), the memory
// trace with its amplitude settings (HvmMemoryDOB) and the limit-line trace
// (LimitLineTraceDOBBase over double, float and 631 points).
//
// File form: a spectrum-mode trace holds the spectrum ids (Spectrum.h); a memory trace adds
// 140 to 146, each a pair (a collection of two); a limit-line trace holds the trace ids of a trace
// with an x series of 631 doubles and one y series (0, 1, 3 to 9, 70, 71) and 100 limitEnabled,
// 101 limitType, 102 traceId, 103 passFail.
#pragma once

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/FieldTable.h"
#include "data/Spectrum.h"
#include "values/LimitEnums.h"
#include "values/StoredDOB.h"

namespace Sys::SA {

inline constexpr uint32_t kSpectrumPoints = 631;

using HvmSpectrumRecord = SpectrumRecord<HvmMarkerRecord, 0, 4, kSpectrumPoints>;

class HvmSpectrum : public virtual Spectrum {
 public:
  // The field-wise settings copy of assignSpectrum (Spectrum.h).
  virtual void copySettings(const HvmSpectrum& other) = 0;
};

// Four float y series of 631 points over a one-value x series, six extended markers.
class HvmSpectrumData : public virtual HvmSpectrum,
                        public SpectrumData<HvmMarkerData, 0, 4, kSpectrumPoints> {
  using Base = SpectrumData<HvmMarkerData, 0, 4, kSpectrumPoints>;

 public:
  explicit HvmSpectrumData(HvmSpectrumRecord* record);
  ~HvmSpectrumData() override;
  void reset() override;
  void registerMembers(Serialization::MemberMap& map) override;

  void copySettings(const HvmSpectrum& other) override { copyFields(other); }
  // Appends 0; 1 when the detector gives two series; 2 when the third series is on.
  void getUsedTraceIndices(std::vector<uint32_t>& indices) const override;
  // std::invalid_argument unless the other object is a spectrum-mode trace.
  void assignSpectrum(const Spectrum& other) override;
};

#pragma pack(push, 4)
// The spectrum record, then seven pairs; the interface reads and writes the first entry of each.
struct HvmMemoryRecord {
  HvmSpectrumRecord spectrum;
  PackedDouble memoryDoubleA[2];
  ScaleType memoryScaleType[2];
  PackedDouble memoryDoubleB[2];
  PackedDouble memoryDoubleC[2];
  PackedDouble memoryDoubleD[2];
  RfInput memoryRfInput[2];
  AmptUnit memoryAmptUnit[2];
};
#pragma pack(pop)

class HvmMemory : public virtual HvmSpectrum {
 public:
  virtual double getMemoryDoubleA() const = 0;
  virtual ScaleType getMemoryScaleType() const = 0;
  virtual double getMemoryDoubleB() const = 0;
  virtual double getMemoryDoubleC() const = 0;
  virtual double getMemoryDoubleD() const = 0;
  virtual RfInput getMemoryRfInput() const = 0;
  virtual AmptUnit getMemoryAmptUnit() const = 0;
  virtual void setMemoryDoubleA(double v) = 0;
  virtual void setMemoryScaleType(ScaleType v) = 0;
  virtual void setMemoryDoubleB(double v) = 0;
  virtual void setMemoryDoubleC(double v) = 0;
  virtual void setMemoryDoubleD(double v) = 0;
  virtual void setMemoryRfInput(RfInput v) = 0;
  virtual void setMemoryAmptUnit(AmptUnit v) = 0;
  // copySettings, then the seven first entries; the second entries are not copied.
  virtual void assignMemory(const HvmMemory& other) = 0;
};

// The spectrum, then the pairs: 1.0, scale type 2, 0.0 three times, RF input 0, unit 9.
inline constexpr auto kHvmMemoryFields = MakeFieldTable<HvmMemoryRecord>(
    BaseRow(&HvmMemoryRecord::spectrum), ValueRow(145, &HvmMemoryRecord::memoryDoubleA, 1.0),
    ValueRow(146, &HvmMemoryRecord::memoryScaleType, 2),
    ValueRow(140, &HvmMemoryRecord::memoryDoubleB, 0.0),
    ValueRow(141, &HvmMemoryRecord::memoryDoubleC, 0.0),
    ValueRow(142, &HvmMemoryRecord::memoryDoubleD, 0.0),
    ValueRow(143, &HvmMemoryRecord::memoryRfInput, 0),
    ValueRow(144, &HvmMemoryRecord::memoryAmptUnit, 9));

class HvmMemoryData : public virtual HvmMemory,
                      public ExtendedRecordData<HvmSpectrumData, kHvmMemoryFields> {
 public:
  explicit HvmMemoryData(HvmMemoryRecord* record);
  ~HvmMemoryData() override;
  void reset() override;
  void registerMembers(Serialization::MemberMap& map) override;

  double getMemoryDoubleA() const override { return memory_->memoryDoubleA[0]; }
  ScaleType getMemoryScaleType() const override { return memory_->memoryScaleType[0]; }
  double getMemoryDoubleB() const override { return memory_->memoryDoubleB[0]; }
  double getMemoryDoubleC() const override { return memory_->memoryDoubleC[0]; }
  double getMemoryDoubleD() const override { return memory_->memoryDoubleD[0]; }
  RfInput getMemoryRfInput() const override { return memory_->memoryRfInput[0]; }
  AmptUnit getMemoryAmptUnit() const override { return memory_->memoryAmptUnit[0]; }
  void setMemoryDoubleA(double v) override { memory_->memoryDoubleA[0] = v; }
  void setMemoryScaleType(ScaleType v) override { memory_->memoryScaleType[0] = v; }
  void setMemoryDoubleB(double v) override { memory_->memoryDoubleB[0] = v; }
  void setMemoryDoubleC(double v) override { memory_->memoryDoubleC[0] = v; }
  void setMemoryDoubleD(double v) override { memory_->memoryDoubleD[0] = v; }
  void setMemoryRfInput(RfInput v) override { memory_->memoryRfInput[0] = v; }
  void setMemoryAmptUnit(AmptUnit v) override { memory_->memoryAmptUnit[0] = v; }
  void assignMemory(const HvmMemory& other) override;

  // A memory trace takes assignMemory, any other spectrum-mode trace copySettings.
  void assignSpectrum(const Spectrum& other) override;
  HvmMemoryRecord* memoryRecord() const { return memory_; }

 private:
  HvmMemoryRecord* memory_;
};

class HvmSpectrumDOB final : public StoredDOB<HvmSpectrumData, HvmSpectrumRecord> {
 public:
  using StoredDOB::StoredDOB;
  std::string typeName() const override { return "HVMSpectrumDOB"; }
  // Copies the other object's whole block; std::invalid_argument unless it is an HvmSpectrumDOB.
  void copyDataFrom(const Spectrum& other) override;
};

class HvmMemoryDOB final : public StoredDOB<HvmMemoryData, HvmMemoryRecord> {
 public:
  using StoredDOB::StoredDOB;
  std::string typeName() const override { return "HvmMemoryDOB"; }
  // Copies the other object's whole block, memory pairs included; std::invalid_argument unless
  // it is an HvmMemoryDOB.
  void copyDataFrom(const Spectrum& other) override;
};

template <class X, class Y>
class LimitLineTraceBase : public virtual Trace<X, Y> {
 public:
  virtual bool isLimitEnabled() const = 0;
  virtual LimitType::Type getLimitType() const = 0;
  virtual TraceId::Type getTraceId() const = 0;
  virtual PassFailType::Type getPassFail() const = 0;
  virtual void setLimitEnabled(bool v) = 0;
  virtual void setLimitType(LimitType::Type v) = 0;
  virtual void setTraceId(TraceId::Type v) = 0;
  virtual void setPassFail(PassFailType::Type v) = 0;
};

#pragma pack(push, 4)
template <class X, class Y, uint32_t N>
struct LimitLineTraceRecord {
  TraceRecord<X, Y, 1, 1, N> trace;
  bool limitEnabled;
  LimitType::Type limitType;
  TraceId::Type traceId;
  PassFailType::Type passFail;
};
#pragma pack(pop)

// The trace, then limit off, limit type and trace id 2, pass/fail 0 (LimitLineTraceData's
// resetLimitLine).
template <class X, class Y, uint32_t N>
inline constexpr auto kLimitLineFields = [] {
  using R = LimitLineTraceRecord<X, Y, N>;
  return MakeFieldTable<R>(BaseRow(&R::trace), ValueRow(100, &R::limitEnabled, false),
                           ValueRow(101, &R::limitType, 2), ValueRow(102, &R::traceId, 2),
                           ValueRow(103, &R::passFail, 0));
}();

// One x series of N values of X and one y series of N values of Y.
template <class X, class Y, uint32_t N>
class LimitLineTraceData : public LimitLineTraceBase<X, Y>, public TraceData<X, Y, 1, 1, N> {
  using Base = TraceData<X, Y, 1, 1, N>;

 public:
  using Record = LimitLineTraceRecord<X, Y, N>;
  static constexpr const auto& kTable = kLimitLineFields<X, Y, N>;

  explicit LimitLineTraceData(Record* record);

  bool isLimitEnabled() const override { return limit_->limitEnabled; }
  LimitType::Type getLimitType() const override { return limit_->limitType; }
  TraceId::Type getTraceId() const override { return limit_->traceId; }
  PassFailType::Type getPassFail() const override { return limit_->passFail; }
  void setLimitEnabled(bool v) override { limit_->limitEnabled = v; }
  void setLimitType(LimitType::Type v) override { limit_->limitType = v; }
  void setTraceId(TraceId::Type v) override { limit_->traceId = v; }
  void setPassFail(PassFailType::Type v) override { limit_->passFail = v; }

  // The trace reset (every point of both series invalid), then the limit-line fields.
  void resetLimitLine();
  // The trace's own reset does nothing for a limit line (see resetLimitLine).
  void reset() override {}

  void registerMembers(Serialization::MemberMap& map) override;

  Record* limitLineRecord() const { return limit_; }

 private:
  Record* limit_;
  RecordFields<kLimitLineFields<X, Y, N>> limitFields_;
};

template <class X, class Y, uint32_t N>
using LimitLineTraceDOBBase = NamedDOB<LimitLineTraceData<X, Y, N>, "SASpectrumDOB">;

}  // namespace Sys::SA

namespace Sys {

// The limit line and the data objects are compiled once, in SpectrumTraces.cpp.
extern template class TraceData<double, float, 1, 1, SA::kSpectrumPoints>;
extern template class SA::LimitLineTraceData<double, float, SA::kSpectrumPoints>;
extern template class StoredDOB<SA::LimitLineTraceData<double, float, SA::kSpectrumPoints>,
                                SA::LimitLineTraceRecord<double, float, SA::kSpectrumPoints>>;
extern template class NamedDOB<SA::LimitLineTraceData<double, float, SA::kSpectrumPoints>,
                               "SASpectrumDOB">;
extern template class StoredDOB<SA::HvmSpectrumData, SA::HvmSpectrumRecord>;
extern template class StoredDOB<SA::HvmMemoryData, SA::HvmMemoryRecord>;

}  // namespace Sys
