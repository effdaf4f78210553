// Series and traces. A trace is the result of one sweep: an x series and one or more y series,
// each a fixed array of up to N points with a unit, two parameters and a valid flag, plus the
// trace-wide counters (number of points, valid points, a point range, flags). Everything lies in
// one storage record, so a trace is created, reset and copied as one block and allocates nothing
// per point.
//
// A missing point holds the invalid marker of its type (InvalidPoint<T>).
//
// File form of a series (a composite): 0 values (only for N > 0, and written only when the series
// is valid: the first getNumberOfPoints() values), 1 unit, 2 parameterA, 3 valid, 4 parameterB.
// File form of a trace: 0 x series, 1 .. P2 the y series (for P2 = 0, 1 is a placeholder series of
// one value that carries its unit and parameters but never the value), then with k = P2:
// k+2 stateFlag, k+3 longField (code 9), k+4 validPointCount, k+5 rangeStart, k+6 rangeStop,
// k+7 countField, k+8 flags, 70 writtenMark, 71 missingPointCount.
//
// Counts read from a file are not trusted: the pointer operations never point past a series
// (they stop at its last place), and a stored point count larger than N reads as 0 points. Both
// counts are written no larger than N.
#pragma once

#include <platform/missing.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <utility>

#include "Runtime/Unit.h"
#include "Serialization/Codec.h"
#include "Serialization/Members.h"
#include "Serialization/Serializeable.h"
#include "data/PackedDouble.h"

namespace Sys {

// The marker of a point without a measured value.
template <class T>
struct InvalidPoint;
template <>
struct InvalidPoint<float> {
  static constexpr float value = platform::kMissingFloat;
};
template <>
struct InvalidPoint<double> {
  static constexpr double value = platform::kMissingDouble;
};
template <>
struct InvalidPoint<uint32_t> {
  static constexpr uint32_t value = platform::kMissingUInt32;
};

// The trace-wide counters.
class TraceBase {
 public:
  virtual uint32_t getValidPointCount() const = 0;
  virtual uint32_t getNumberOfPoints() const = 0;
  virtual uint32_t getRangeStart() const = 0;
  virtual uint32_t getRangeStop() const = 0;
  // The same value as getNumberOfPoints.
  virtual uint32_t getEndIndex() const = 0;
  virtual uint32_t getMaxNumberOfPoints() const = 0;
  virtual uint32_t getRangeLength() const = 0;
  virtual uint32_t getCountField() const = 0;
  virtual uint32_t getLongField() const = 0;
  virtual void setLongField(uint32_t v) = 0;
  virtual void setCountField(uint32_t v) = 0;
  // Both also clear the range (0 .. 0).
  virtual void setValidPointCount(uint32_t n) = 0;
  virtual void setNumberOfPoints(uint32_t n) = 0;
  virtual void setRange(uint32_t start, uint32_t stop) = 0;
  virtual void setStateFlag(bool v) = 0;
  virtual bool getStateFlag() const = 0;
  // True when any bit of the mask is set.
  virtual bool testFlags(uint32_t mask) const = 0;
  virtual void setFlags(uint32_t mask) = 0;
  virtual void clearFlags(uint32_t mask) = 0;
  virtual uint32_t getFlags() const = 0;
  virtual void reset() = 0;
  // Fills the whole trace record (series and trace fields) with zero bytes.
  virtual void clear() = 0;
  virtual ~TraceBase() = default;
};

// One series of values of type T; Value is how a value lies in the record (PackedDouble for
// double). The pointer operations return places inside the series' values.
template <class T>
class Series : public virtual Serialization::Serializeable {
 public:
  using Value = Stored<T>;

  virtual const Value* getValues() const = 0;
  virtual Value* getValues() = 0;
  virtual const Value* getValidEnd() const = 0;
  virtual Value* getValidEnd() = 0;
  virtual const Value* getRangeBegin() const = 0;
  virtual Value* getRangeBegin() = 0;
  virtual const Value* getRangeEnd() const = 0;
  virtual Value* getRangeEnd() = 0;
  virtual const Value* getEnd() const = 0;
  virtual Value* getEnd() = 0;
  virtual Unit::Type getUnit() const = 0;
  virtual void setUnit(Unit::Type unit) = 0;
  virtual double getParameterA() const = 0;
  virtual void setParameterA(double v) = 0;
  virtual double getParameterB() const = 0;
  virtual void setParameterB(double v) = 0;
  // The number of values the last read took from a stream (0 before any read).
  virtual uint32_t getStoredCount() const = 0;
  virtual void reset() = 0;
  // Copies the whole record of another series of the same kind; std::invalid_argument otherwise.
  virtual void assign(const Series& other) = 0;
  // The first point with the largest (smallest) value before getValidEnd, skipping invalid
  // points; the first value when there is none.
  virtual const Value* getMaximum() const = 0;
  virtual Value* getMaximum() = 0;
  virtual const Value* getMinimum() const = 0;
  virtual Value* getMinimum() = 0;
  virtual void setValid(bool v) = 0;
  virtual bool isValid() const = 0;
};

#pragma pack(push, 4)
// A series of N values (one value, never stored in a file, when N is 0).
template <class T, uint32_t N>
struct SeriesRecord {
  static constexpr uint32_t kCapacity = N ? N : 1;
  Stored<T> values[kCapacity];
  Unit::Type unit;
  PackedDouble parameterA;
  PackedDouble parameterB;
  bool valid;
};
#pragma pack(pop)

template <class T, uint32_t N>
class SeriesData : public virtual Series<T> {
 public:
  using Value = Stored<T>;
  using Record = SeriesRecord<T, N>;
  static constexpr uint32_t kCapacity = Record::kCapacity;

  SeriesData(const TraceBase* owner, Record* record)
      : owner_(owner), storage_(record), collection_(record->values, kCapacity, kCapacity) {}
  SeriesData(const SeriesData&) = delete;
  SeriesData& operator=(const SeriesData&) = delete;

  const Value* getValues() const override { return storage_->values; }
  Value* getValues() override { return storage_->values; }
  const Value* getValidEnd() const override { return at(owner_->getValidPointCount()); }
  Value* getValidEnd() override { return at(owner_->getValidPointCount()); }
  const Value* getRangeBegin() const override { return at(owner_->getRangeStart()); }
  Value* getRangeBegin() override { return at(owner_->getRangeStart()); }
  const Value* getRangeEnd() const override { return at(owner_->getRangeStop()); }
  Value* getRangeEnd() override { return at(owner_->getRangeStop()); }
  const Value* getEnd() const override { return at(owner_->getEndIndex()); }
  Value* getEnd() override { return at(owner_->getEndIndex()); }
  Unit::Type getUnit() const override { return storage_->unit; }
  void setUnit(Unit::Type unit) override { storage_->unit = unit; }
  double getParameterA() const override { return storage_->parameterA; }
  void setParameterA(double v) override { storage_->parameterA = v; }
  double getParameterB() const override { return storage_->parameterB; }
  void setParameterB(double v) override { storage_->parameterB = v; }
  uint32_t getStoredCount() const override { return collection_.count; }

  void reset() override {
    if constexpr (N > 0) std::fill_n(storage_->values, N, Value(InvalidPoint<T>::value));
    storage_->unit = Unit::None;
    storage_->parameterA = 0.0;
    storage_->parameterB = 1.0;
    storage_->valid = false;
  }

  void assign(const Series<T>& other) override {
    const auto* same = dynamic_cast<const SeriesData*>(&other);
    if (!same) throw std::invalid_argument("Series of another kind cannot be assigned");
    if (same != this) std::memcpy(storage_, same->storage_, sizeof(Record));
  }

  const Value* getMaximum() const override { return extreme(true); }
  Value* getMaximum() override { return extreme(true); }
  const Value* getMinimum() const override { return extreme(false); }
  Value* getMinimum() override { return extreme(false); }
  void setValid(bool v) override { storage_->valid = v; }
  bool isValid() const override { return storage_->valid; }

  void registerMembers(Serialization::MemberMap& map) override {
    using Serialization::Var;
    map.add(1, Var(storage_->unit));
    map.add(2, Var(storage_->parameterA));
    map.add(3, Var(storage_->valid));
    map.add(4, Var(storage_->parameterB));
  }
  // A read takes up to N values and records how many it took.
  void registerUnserializeMembers(Serialization::MemberMap& map) override {
    if constexpr (N > 0) {
      collection_.count = 0;
      collection_.limit = N;
      map.add(0, Serialization::Var(collection_));
    }
  }
  // Only a valid series writes its values: the first getNumberOfPoints() of them.
  void registerSerializeMembers(Serialization::MemberMap& map) override {
    if constexpr (N > 0) {
      if (storage_->valid) {
        collection_.limit = owner_->getNumberOfPoints();
        map.add(0, Serialization::Var(collection_));
      }
    }
  }

  Record* record() const { return storage_; }
  const Serialization::TruncatedCollection<Value>& collection() const { return collection_; }

 private:
  Value* at(uint32_t offset) const { return storage_->values + std::min(offset, kCapacity); }

  Value* extreme(bool largest) const {
    Value* best = nullptr;
    for (Value *p = storage_->values, *end = at(owner_->getValidPointCount()); p != end; ++p) {
      const T v = *p;
      if (v == InvalidPoint<T>::value) continue;
      if (!best || (largest ? v > T(*best) : v < T(*best))) best = p;
    }
    return best ? best : storage_->values;
  }

  const TraceBase* owner_;
  Record* storage_;
  // In the series itself: a trace's series cost no heap block of their own.
  Serialization::TruncatedCollection<Value> collection_;
};

// A trace over x values of type X and y values of type Y. i names a series; where a trace has a
// single series of a kind, the index is ignored. An index beyond the series raises
// std::out_of_range.
template <class X, class Y>
class Trace : public virtual TraceBase, public virtual Serialization::Serializeable {
 public:
  using XValue = Stored<X>;
  using YValue = Stored<Y>;

  virtual uint32_t getXSeriesCount() const = 0;
  virtual uint32_t getNumberOfTraces() const = 0;
  virtual const Series<X>& getXSeries(uint32_t i) const = 0;
  virtual Series<X>& getXSeries(uint32_t i) = 0;
  virtual const Series<Y>& getYSeries(uint32_t i) const = 0;
  virtual Series<Y>& getYSeries(uint32_t i) = 0;
  virtual Unit::Type getXUnit(uint32_t i) const = 0;
  virtual Unit::Type getYUnit(uint32_t i) const = 0;
  virtual void setXUnit(Unit::Type unit, uint32_t i) = 0;
  virtual void setYUnit(Unit::Type unit, uint32_t i) = 0;
  virtual double getXParameterA(uint32_t i) const = 0;
  virtual double getYParameterA(uint32_t i) const = 0;
  virtual void setXParameterA(double v, uint32_t i) = 0;
  virtual void setYParameterA(double v, uint32_t i) = 0;
  virtual double getXParameterB(uint32_t i) const = 0;
  virtual double getYParameterB(uint32_t i) const = 0;
  virtual void setXParameterB(double v, uint32_t i) = 0;
  virtual void setYParameterB(double v, uint32_t i) = 0;
  // The first value, and the value before getValidEnd (the first value when no point is valid).
  virtual X getFirstX(uint32_t i) const = 0;
  virtual X getLastX(uint32_t i) const = 0;
  virtual Y getFirstY(uint32_t i) const = 0;
  virtual Y getLastY(uint32_t i) const = 0;
  // Each writes the element that the matching getter reads.
  virtual void setFirstX(X v, uint32_t i) = 0;
  virtual void setLastX(X v, uint32_t i) = 0;
  virtual void setFirstY(Y v, uint32_t i) = 0;
  virtual void setLastY(Y v, uint32_t i) = 0;
  virtual const XValue* getXValues(uint32_t i) const = 0;
  virtual XValue* getXValues(uint32_t i) = 0;
  virtual const XValue* getXValidEnd(uint32_t i) const = 0;
  virtual XValue* getXValidEnd(uint32_t i) = 0;
  virtual const XValue* getXRangeBegin(uint32_t i) const = 0;
  virtual XValue* getXRangeBegin(uint32_t i) = 0;
  virtual const XValue* getXRangeEnd(uint32_t i) const = 0;
  virtual XValue* getXRangeEnd(uint32_t i) = 0;
  virtual const XValue* getXEnd(uint32_t i) const = 0;
  virtual XValue* getXEnd(uint32_t i) = 0;
  virtual const YValue* getYValues(uint32_t i) const = 0;
  virtual YValue* getYValues(uint32_t i) = 0;
  virtual const YValue* getYValidEnd(uint32_t i) const = 0;
  virtual YValue* getYValidEnd(uint32_t i) = 0;
  virtual const YValue* getYRangeBegin(uint32_t i) const = 0;
  virtual YValue* getYRangeBegin(uint32_t i) = 0;
  virtual const YValue* getYRangeEnd(uint32_t i) const = 0;
  virtual YValue* getYRangeEnd(uint32_t i) = 0;
  virtual const YValue* getYEnd(uint32_t i) const = 0;
  virtual YValue* getYEnd(uint32_t i) = 0;
};

#pragma pack(push, 4)
// The storage record of a trace: x series, y series, then the trace fields. The number of points
// is kept as N minus the number, so that a zero-filled record reads as N points.
template <class X, class Y, uint32_t P1, uint32_t P2, uint32_t N>
struct TraceRecord {
  SeriesRecord<X, P1 ? N : 0> x;
  SeriesRecord<Y, P2 ? N : 0> y[P2 ? P2 : 1];
  bool stateFlag;
  uint32_t longField;
  uint32_t validPointCount;
  uint32_t missingPointCount;
  uint32_t rangeStart;
  uint32_t rangeStop;
  uint32_t flags;
  uint32_t countField;
  uint32_t writtenMark;  // 1 in every trace this library writes; absent from older files
};
#pragma pack(pop)

// P1: x series of N points (1) or of one stored value (0). P2: number of indexed y series of
// N points (0: no y series; a placeholder series of one value stands in for it). N: points per
// series.
template <class X, class Y, uint32_t P1, uint32_t P2, uint32_t N>
class TraceData : public virtual Trace<X, Y> {
 public:
  static constexpr uint32_t kYSeries = P2 ? P2 : 1;
  using Record = TraceRecord<X, Y, P1, P2, N>;
  using XSeriesData = SeriesData<X, P1 ? N : 0>;
  using YSeriesData = SeriesData<Y, P2 ? N : 0>;
  using XValue = Stored<X>;
  using YValue = Stored<Y>;

  explicit TraceData(Record* record)
      : storage(record),
        xSeries(this, &record->x),
        ySeries(MakeYSeries(this, record, std::make_index_sequence<kYSeries>())) {}
  TraceData(const TraceData&) = delete;
  TraceData& operator=(const TraceData&) = delete;

  // TraceBase
  uint32_t getValidPointCount() const override { return storage->validPointCount; }
  uint32_t getNumberOfPoints() const override {
    return storage->missingPointCount > N ? 0 : N - storage->missingPointCount;
  }
  uint32_t getRangeStart() const override { return storage->rangeStart; }
  uint32_t getRangeStop() const override { return storage->rangeStop; }
  uint32_t getEndIndex() const override { return getNumberOfPoints(); }
  uint32_t getMaxNumberOfPoints() const override { return N; }
  uint32_t getRangeLength() const override { return storage->rangeStop - storage->rangeStart; }
  uint32_t getCountField() const override { return storage->countField; }
  uint32_t getLongField() const override { return storage->longField; }
  void setLongField(uint32_t v) override { storage->longField = v; }
  void setCountField(uint32_t v) override { storage->countField = v; }
  void setValidPointCount(uint32_t n) override {
    storage->validPointCount = n;
    storage->rangeStart = storage->rangeStop = 0;
  }
  void setNumberOfPoints(uint32_t n) override {
    storage->missingPointCount = N - n;
    storage->rangeStart = storage->rangeStop = 0;
  }
  void setRange(uint32_t start, uint32_t stop) override {
    storage->rangeStart = start;
    storage->rangeStop = stop;
  }
  void setStateFlag(bool v) override { storage->stateFlag = v; }
  bool getStateFlag() const override { return storage->stateFlag; }
  bool testFlags(uint32_t mask) const override { return (storage->flags & mask) != 0; }
  void setFlags(uint32_t mask) override { storage->flags |= mask; }
  void clearFlags(uint32_t mask) override { storage->flags &= ~mask; }
  uint32_t getFlags() const override { return storage->flags; }
  // Every trace field but writtenMark to 0 (N points), then every series reset.
  void reset() override { resetTrace(); }
  void clear() override { std::memset(static_cast<void*>(storage), 0, sizeof(Record)); }

  // Trace
  uint32_t getXSeriesCount() const override { return P1; }
  uint32_t getNumberOfTraces() const override { return P2; }
  const Series<X>& getXSeries(uint32_t i) const override { return xAt(i); }
  Series<X>& getXSeries(uint32_t i) override { return xAt(i); }
  const Series<Y>& getYSeries(uint32_t i) const override { return yAt(i); }
  Series<Y>& getYSeries(uint32_t i) override { return yAt(i); }
  Unit::Type getXUnit(uint32_t i) const override { return xAt(i).getUnit(); }
  Unit::Type getYUnit(uint32_t i) const override { return yAt(i).getUnit(); }
  void setXUnit(Unit::Type unit, uint32_t i) override { xAt(i).setUnit(unit); }
  void setYUnit(Unit::Type unit, uint32_t i) override { yAt(i).setUnit(unit); }
  double getXParameterA(uint32_t i) const override { return xAt(i).getParameterA(); }
  double getYParameterA(uint32_t i) const override { return yAt(i).getParameterA(); }
  void setXParameterA(double v, uint32_t i) override { xAt(i).setParameterA(v); }
  void setYParameterA(double v, uint32_t i) override { yAt(i).setParameterA(v); }
  double getXParameterB(uint32_t i) const override { return xAt(i).getParameterB(); }
  double getYParameterB(uint32_t i) const override { return yAt(i).getParameterB(); }
  void setXParameterB(double v, uint32_t i) override { xAt(i).setParameterB(v); }
  void setYParameterB(double v, uint32_t i) override { yAt(i).setParameterB(v); }
  X getFirstX(uint32_t i) const override { return *xAt(i).getValues(); }
  X getLastX(uint32_t i) const override { return *last(xAt(i)); }
  Y getFirstY(uint32_t i) const override { return *yAt(i).getValues(); }
  Y getLastY(uint32_t i) const override { return *last(yAt(i)); }
  void setFirstX(X v, uint32_t i) override { *xAt(i).getValues() = v; }
  void setLastX(X v, uint32_t i) override { *last(xAt(i)) = v; }
  void setFirstY(Y v, uint32_t i) override { *yAt(i).getValues() = v; }
  void setLastY(Y v, uint32_t i) override { *last(yAt(i)) = v; }
  const XValue* getXValues(uint32_t i) const override { return xAt(i).getValues(); }
  XValue* getXValues(uint32_t i) override { return xAt(i).getValues(); }
  const XValue* getXValidEnd(uint32_t i) const override { return xAt(i).getValidEnd(); }
  XValue* getXValidEnd(uint32_t i) override { return xAt(i).getValidEnd(); }
  const XValue* getXRangeBegin(uint32_t i) const override { return xAt(i).getRangeBegin(); }
  XValue* getXRangeBegin(uint32_t i) override { return xAt(i).getRangeBegin(); }
  const XValue* getXRangeEnd(uint32_t i) const override { return xAt(i).getRangeEnd(); }
  XValue* getXRangeEnd(uint32_t i) override { return xAt(i).getRangeEnd(); }
  const XValue* getXEnd(uint32_t i) const override { return xAt(i).getEnd(); }
  XValue* getXEnd(uint32_t i) override { return xAt(i).getEnd(); }
  const YValue* getYValues(uint32_t i) const override { return yAt(i).getValues(); }
  YValue* getYValues(uint32_t i) override { return yAt(i).getValues(); }
  const YValue* getYValidEnd(uint32_t i) const override { return yAt(i).getValidEnd(); }
  YValue* getYValidEnd(uint32_t i) override { return yAt(i).getValidEnd(); }
  const YValue* getYRangeBegin(uint32_t i) const override { return yAt(i).getRangeBegin(); }
  YValue* getYRangeBegin(uint32_t i) override { return yAt(i).getRangeBegin(); }
  const YValue* getYRangeEnd(uint32_t i) const override { return yAt(i).getRangeEnd(); }
  YValue* getYRangeEnd(uint32_t i) override { return yAt(i).getRangeEnd(); }
  const YValue* getYEnd(uint32_t i) const override { return yAt(i).getEnd(); }
  YValue* getYEnd(uint32_t i) override { return yAt(i).getEnd(); }

  // Serializeable
  void registerMembers(Serialization::MemberMap& map) override {
    using Serialization::Var;
    map.add(0, Var(xSeries));
    for (uint32_t k = 0; k < kYSeries; ++k) map.add(static_cast<uint8_t>(1 + k), Var(ySeries[k]));
    constexpr uint8_t k = static_cast<uint8_t>(P2);
    map.add(k + 2, Var(storage->stateFlag));
    map.add(k + 3, Serialization::VarAs<Serialization::ULongInt>(storage->longField));
    map.add(k + 4, Serialization::CountVar(storage->validPointCount, N));
    map.add(k + 5, Var(storage->rangeStart));
    map.add(k + 6, Var(storage->rangeStop));
    map.add(k + 7, Var(storage->countField));
    map.add(k + 8, Var(storage->flags));
    map.add(70, Var(storage->writtenMark));
    map.add(71, Serialization::CountVar(storage->missingPointCount, N));
  }
  void beforeSerialize() override { storage->writtenMark = 1; }
  void beforeUnserialize() override { storage->writtenMark = 0; }
  // A trace of an older layout (without ids 70 and 71) takes its number of points from the first
  // valid series that a read filled: the x series first when they hold N points, then the y
  // series in index order.
  void afterUnserialize() override {
    if (storage->writtenMark != 0) return;
    if constexpr (P1 != 0) {
      if (xSeries.isValid() && xSeries.getStoredCount() != 0) {
        setNumberOfPoints(xSeries.getStoredCount());
        return;
      }
    }
    for (const auto& series : ySeries) {
      if (series.isValid() && series.getStoredCount() != 0) {
        setNumberOfPoints(series.getStoredCount());
        return;
      }
    }
  }

  Record* traceRecord() const { return storage; }

 protected:
  void resetTrace() {
    storage->stateFlag = false;
    storage->longField = 0;
    storage->validPointCount = 0;
    storage->missingPointCount = 0;
    storage->rangeStart = 0;
    storage->rangeStop = 0;
    storage->flags = 0;
    storage->countField = 0;
    xSeries.reset();
    for (auto& series : ySeries) series.reset();
  }

  Record* storage;
  // In the trace itself, as its record is in its block: no heap block per series.
  XSeriesData xSeries;
  std::array<YSeriesData, kYSeries> ySeries;

 private:
  // The series of a const trace are still its own to hand out (their values are in the record).
  XSeriesData& xAt(uint32_t) const { return const_cast<XSeriesData&>(xSeries); }
  YSeriesData& yAt(uint32_t i) const { return const_cast<YSeriesData&>(ySeries.at(P2 ? i : 0)); }
  template <size_t... K>
  static std::array<YSeriesData, kYSeries> MakeYSeries(TraceData* self, Record* record,
                                                       std::index_sequence<K...>) {
    return {YSeriesData(self, &record->y[K])...};
  }
  template <class S>
  static auto* last(S& series) {
    auto* end = series.getValidEnd();
    return end == series.getValues() ? end : end - 1;
  }
};

}  // namespace Sys
