// Measured parameters of a digital-TV result: a typed view onto one record inside the result's
// block (value, second value, unit, status, limit result), and four variants whose extended
// records keep statistics: average with minimum and maximum, the peak of the last ten values, a
// running average over at most N values, and change tracking.
//
// File form (a composite): 10 value (code by type), 11 secondValue (13), 12 unit (20),
// 13 status (20), 14 limitResult (20); then the variant's own members:
//   average and maximum  20 count (7), 21 average, 22 minimum, 23 maximum (13)
//   queue                50 writeIndex, 51 peakIndex, 52 count (7), 53 queue (ten doubles)
//   averaged (GPS)       50 count (7), 51 average (13)
//   change tracking      20 changed (0), 21 previousValue (type of the value)
//
// The object never allocates, frees or initialises its record: construction stores the address.
// Counts and indexes read from a file are kept as read and limited wherever they are used.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "Runtime/Compare.h"
#include "Runtime/Unit.h"
#include "Serialization/Members.h"
#include "Serialization/Serializeable.h"
#include "data/FieldTable.h"
#include "data/PackedDouble.h"
#include "data/tv/TvEnums.h"
#include "values/ErrorRate.h"

namespace Sys::Ta::Dvb {

// Scope of the state and the limit result that every measured parameter carries.
class ParameterEnums {
 public:
  struct Status {
    // 2: a value that the averaged GPS-corrected parameters keep averaging over.
    enum Type : uint32_t {};
  };
  struct LimitResult {
    enum Type : uint32_t {};
  };
  virtual ~ParameterEnums() = default;
};

// What every parameter offers whatever its value type.
class ParameterBase : public ParameterEnums, public virtual Serialization::Serializeable {
 public:
  virtual double getSecondValue() const = 0;
  virtual Unit::Type getUnit() const = 0;
  virtual Status::Type getStatus() const = 0;
  virtual LimitResult::Type getLimitResult() const = 0;
  virtual void setSecondValue(double v) = 0;
  virtual void setUnit(Unit::Type unit) = 0;
  virtual void setStatus(Status::Type status) = 0;
  virtual void setLimitResult(LimitResult::Type result) = 0;
  // Zeroes the record (the variants: see there).
  virtual void reset() = 0;
  // "Value: <value>, Unit: <unit>", each padded to 9 characters; the stream's format state is
  // left as it was.
  virtual void printText(std::ostream& os) const = 0;
  virtual void* getStorage() = 0;
  virtual const void* getStorage() const = 0;
  // The record's size in bytes (the extended record's for the variants).
  virtual uint32_t getStorageSize() const = 0;
};

template <class T>
class Parameter : public ParameterBase {
 public:
  virtual T getValue() const = 0;
  virtual void setValue(T value) = 0;
};

#pragma pack(push, 4)
template <class T>
struct ParameterRecord {
  Stored<T> value;
  PackedDouble secondValue;
  Unit::Type unit;
  ParameterEnums::Status::Type status;
  ParameterEnums::LimitResult::Type limitResult;
};

struct AverageAndMaximumRecord {
  ParameterRecord<double> base;
  uint32_t count;
  PackedDouble average;
  PackedDouble minimum;
  PackedDouble maximum;
};

template <uint32_t N>
struct QueuedRecord {
  ParameterRecord<double> base;
  uint32_t writeIndex;
  uint32_t peakIndex;
  uint32_t count;
  PackedDouble queue[N];
};

struct AveragedRecord {
  ParameterRecord<double> base;
  uint32_t count;
  PackedDouble average;
};

template <class T>
struct ChangeTrackingRecord {
  ParameterRecord<T> base;
  bool changed;
  Stored<T> previousValue;
};
#pragma pack(pop)

// The value of a zeroed record.
template <class T>
constexpr auto ZeroValueOf() {
  if constexpr (std::is_same_v<T, ErrorRateType>)
    return ErrorRateType(0, 0);
  else if constexpr (std::is_same_v<T, double>)
    return 0.0;
  else
    return T{};
}

template <class T>
inline constexpr auto kParameterFields =
    MakeFieldTable<ParameterRecord<T>>(ValueRow(10, &ParameterRecord<T>::value, ZeroValueOf<T>()),
                                       ValueRow(11, &ParameterRecord<T>::secondValue, 0.0),
                                       ValueRow(12, &ParameterRecord<T>::unit, Unit::None),
                                       ValueRow(13, &ParameterRecord<T>::status, 0),
                                       ValueRow(14, &ParameterRecord<T>::limitResult, 0));

inline constexpr auto kAverageAndMaximumFields = MakeFieldTable<AverageAndMaximumRecord>(
    BaseRow(&AverageAndMaximumRecord::base), ValueRow(20, &AverageAndMaximumRecord::count, 0),
    ValueRow(21, &AverageAndMaximumRecord::average, 0.0),
    ValueRow(22, &AverageAndMaximumRecord::minimum, 0.0),
    ValueRow(23, &AverageAndMaximumRecord::maximum, 0.0));

// The queue's indexes and count are kept as read and written no larger than the queue.
template <uint32_t N>
inline constexpr auto kQueuedFields = MakeFieldTable<QueuedRecord<N>>(
    BaseRow(&QueuedRecord<N>::base), CountRow(50, &QueuedRecord<N>::writeIndex, N - 1),
    CountRow(51, &QueuedRecord<N>::peakIndex, N - 1), CountRow(52, &QueuedRecord<N>::count, N),
    ValueRow(53, &QueuedRecord<N>::queue, 0.0));

inline constexpr auto kAveragedFields = MakeFieldTable<AveragedRecord>(
    BaseRow(&AveragedRecord::base), ValueRow(50, &AveragedRecord::count, 0),
    ValueRow(51, &AveragedRecord::average, 0.0));

// A reset keeps the change mark and the previous value.
template <class T>
inline constexpr auto kChangeTrackingFields = MakeFieldTable<ChangeTrackingRecord<T>>(
    BaseRow(&ChangeTrackingRecord<T>::base), KeptRow(20, &ChangeTrackingRecord<T>::changed),
    KeptRow(21, &ChangeTrackingRecord<T>::previousValue));

// The text of one labelled field: "<label>: " (when the label is not empty), then the value
// padded on the left to `width`. Enumerations print as their number, bool as 1 or 0, a byte as
// a backslash padded to the width followed by the byte in hexadecimal ("\0xc8"), an error rate
// as its own text (which sets its own width).
template <class V>
std::ostream& printField(std::ostream& os, const std::string& label, const V& value, int width) {
  if (!label.empty()) os << label << ": ";
  os.width(width);
  if constexpr (std::is_enum_v<V>) {
    os << static_cast<int>(value);
  } else if constexpr (std::is_same_v<V, unsigned char>) {
    os << '\\' << std::showbase << std::hex << static_cast<unsigned>(value);
  } else if constexpr (std::is_same_v<V, Serialization::ULongInt>) {
    os << static_cast<uint32_t>(value);
  } else {
    os << value;
  }
  return os;
}

// The unit field's text: "none" for unit 0, else the unit's display text.
std::string ParameterUnitText(Unit::Type unit);

// While it lives, the stream writes fields right-aligned and padded with blanks, integers in
// decimal and bool as 1 or 0 (the floating-point format stays the caller's); its destructor puts
// back the format state it found.
class ParameterTextFormat {
 public:
  explicit ParameterTextFormat(std::ostream& os);
  ~ParameterTextFormat();
  ParameterTextFormat(const ParameterTextFormat&) = delete;
  ParameterTextFormat& operator=(const ParameterTextFormat&) = delete;

 private:
  std::ostream& os_;
  std::ios_base::fmtflags flags_;
  std::streamsize precision_;
  char fill_;
};

// "Value: <value>, Unit: <unit>".
template <class T>
void PrintParameterText(std::ostream& os, const T& value, Unit::Type unit) {
  const ParameterTextFormat format(os);
  printField(os, "Value", value, 9);
  os << ", ";
  printField(os, "Unit", ParameterUnitText(unit), 9);
}

template <class T>
class ParameterData : public virtual Parameter<T> {
 public:
  using Record = ParameterRecord<T>;
  using Interface = Parameter<T>;
  using Status = ParameterEnums::Status;
  using LimitResult = ParameterEnums::LimitResult;

  explicit ParameterData(Record* record) : fields_(record), storage_(record) {}
  ParameterData(const ParameterData&) = delete;
  ParameterData& operator=(const ParameterData&) = delete;

  T getValue() const override { return storage_->value; }
  double getSecondValue() const override { return storage_->secondValue; }
  Unit::Type getUnit() const override { return storage_->unit; }
  typename Status::Type getStatus() const override { return storage_->status; }
  typename LimitResult::Type getLimitResult() const override { return storage_->limitResult; }
  void setValue(T value) override { storage_->value = value; }
  void setSecondValue(double v) override { storage_->secondValue = v; }
  void setUnit(Unit::Type unit) override { storage_->unit = unit; }
  void setStatus(typename Status::Type status) override { storage_->status = status; }
  void setLimitResult(typename LimitResult::Type result) override {
    storage_->limitResult = result;
  }
  void reset() override { fields_.resetFields(); }
  void printText(std::ostream& os) const override {
    PrintParameterText(os, this->getValue(), this->getUnit());
  }
  void* getStorage() override { return storage_; }
  const void* getStorage() const override { return storage_; }
  uint32_t getStorageSize() const override { return sizeof(Record); }
  Record* record() const { return storage_; }

  void registerMembers(Serialization::MemberMap& map) override { fields_.registerFields(map); }
  // Straight from the table, for this class itself (a derived class registers its members).
  bool readMembersDirect(Serialization::Source& source) override {
    if (typeid(*this) != typeid(ParameterData)) return false;
    fields_.readFields(source);
    return true;
  }
  bool writeMembersDirect(Serialization::Destination& destination) override {
    if (typeid(*this) != typeid(ParameterData)) return false;
    fields_.writeFields(destination);
    return true;
  }

 protected:
  RecordFields<kParameterFields<T>> fields_;
  Record* storage_;
};

}  // namespace Sys::Ta::Dvb

namespace Sys {

// A parameter of exactly this class reads as its table (a derived class registers members).
template <class T>
struct PlainObjectTable<Ta::Dvb::ParameterData<T>> {
  static constexpr const auto& table = Ta::Dvb::kParameterFields<T>;
};

}  // namespace Sys

namespace Sys::Ta::Dvb {

// A count among the parameters (the number of valid PLP records): kept as set or read, but
// reported, and written, no larger than Max.
template <class T, T Max>
class CountParameterData : public ParameterData<T> {
 public:
  using ParameterData<T>::ParameterData;

  T getValue() const override { return std::min(this->storage_->value, Max); }
  void registerMembers(Serialization::MemberMap& map) override {
    // Registered before the plain value member, which it replaces.
    map.add(10, Serialization::Fun(*this, &CountParameterData::getValue,
                                   &CountParameterData::setValue));
    ParameterData<T>::registerMembers(map);
  }
};

// Cumulative average since the last reset or restartAverage, with minimum and maximum.
template <class T, class U>
class ParameterWithAverageAndMaximum : public virtual Parameter<T> {
 public:
  virtual U getCount() const = 0;
  virtual T getAverage() const = 0;
  virtual T getMinimum() const = 0;
  virtual T getMaximum() const = 0;
  virtual void setCount(U count) = 0;
  virtual void setAverage(T v) = 0;
  virtual void setMinimum(T v) = 0;
  virtual void setMaximum(T v) = 0;
  // Count 0 and the average from the current value.
  virtual void restartAverage() {
    setCount(0);
    setAverage(this->getValue());
  }
  virtual void restartMinimum() { setMinimum(this->getValue()); }
  virtual void restartMaximum() { setMaximum(this->getValue()); }
};

// The peak of the last values, up to the capacity.
template <class T>
class QueuedParameter : public virtual Parameter<T> {
 public:
  virtual uint32_t getCount() const = 0;
  virtual bool isFull() const = 0;
  virtual uint32_t getCapacity() const = 0;
};

// setValue feeds a running average and leaves the value; setValueOnly sets the value.
template <class T>
class AveragedGPSCorrectedParameter : public virtual Parameter<T> {
 public:
  virtual T getAverage() const = 0;
  virtual void setValueOnly(T value) = 0;
};

// Remembers the value before the first change since the last acceptChange.
template <class T>
class ParameterWithChangeTracking : public virtual Parameter<T> {
 public:
  virtual T getPreviousValue() const = 0;
  virtual void setPreviousValue(T value) = 0;
  virtual bool isChanged() const = 0;
  virtual void setChanged(bool changed) = 0;
  virtual void acceptChange() = 0;
};

// A variant's parameter: the base record's parameter and the variant's further fields, by the
// variant's table over its extended record; reset, size and members cover both.
template <class T, const auto& Table>
class ExtendedParameterData : public ParameterData<T> {
 public:
  using Record = typename RecordFields<Table>::Record;

  explicit ExtendedParameterData(Record* record)
      : ParameterData<T>(&record->base), extended_(record), ext_(record) {}

  void reset() override {
    ParameterData<T>::reset();
    extended_.resetFields();
  }
  uint32_t getStorageSize() const override { return sizeof(Record); }
  // Final: the direct read and write stand for exactly these members.
  void registerMembers(Serialization::MemberMap& map) final {
    ParameterData<T>::registerMembers(map);
    extended_.registerFields(map);
  }
  void registerUnserializeMembers(Serialization::MemberMap&) final {}
  void registerSerializeMembers(Serialization::MemberMap&) final {}
  bool readMembersDirect(Serialization::Source& source) override {
    void* const parts[] = {&this->fields_, &extended_};
    Serialization::ReadDirectComposite(source, kDirect, parts);
    return true;
  }
  bool writeMembersDirect(Serialization::Destination& destination) override {
    void* const parts[] = {&this->fields_, &extended_};
    Serialization::WriteDirectComposite(destination, kDirect, parts);
    return true;
  }

 protected:
  RecordFields<Table> extended_;
  Record* ext_;

 private:
  static constexpr auto kDirect = Sys::detail::Joined(
      RecordFields<kParameterFields<T>>::DirectList(0), RecordFields<Table>::DirectList(1));
};

template <class T, class U>
class ParameterWithAverageAndMaximumData
    : public virtual ParameterWithAverageAndMaximum<T, U>,
      public ExtendedParameterData<T, kAverageAndMaximumFields> {
  static_assert(std::is_same_v<T, double> && std::is_same_v<U, uint32_t>);
  // The count stops here instead of starting again at 0.
  static constexpr U kMaxCount = UINT32_MAX;

 public:
  using Record = AverageAndMaximumRecord;
  using Interface = ParameterWithAverageAndMaximum<T, U>;

  using ExtendedParameterData<T, kAverageAndMaximumFields>::ExtendedParameterData;

  U getCount() const override { return this->ext_->count; }
  T getAverage() const override { return this->ext_->average; }
  T getMinimum() const override { return this->ext_->minimum; }
  T getMaximum() const override { return this->ext_->maximum; }
  void setCount(U count) override { this->ext_->count = count; }
  void setAverage(T v) override { this->ext_->average = v; }
  void setMinimum(T v) override { this->ext_->minimum = v; }
  void setMaximum(T v) override { this->ext_->maximum = v; }

  // The value enters the average; it replaces the maximum (minimum) only when it lies above
  // (below) it by more than 10 ulps.
  void setValue(T x) override {
    const U n = getCount() == kMaxCount ? kMaxCount : getCount() + 1;
    setCount(n);
    setAverage((x + getAverage() * static_cast<double>(n - 1)) / static_cast<double>(n));
    if (IsDefinitelyGreater(x, getMaximum(), 10)) setMaximum(x);
    if (IsDefinitelyLess(x, getMinimum(), 10)) setMinimum(x);
    this->storage_->value = x;
  }
};

template <class T, uint32_t N>
class QueuedParameterData : public virtual QueuedParameter<T>,
                            public ExtendedParameterData<T, kQueuedFields<N>> {
  static_assert(std::is_same_v<T, double> && N > 0);

 public:
  using Record = QueuedRecord<N>;
  using Interface = QueuedParameter<T>;

  using ExtendedParameterData<T, kQueuedFields<N>>::ExtendedParameterData;

  uint32_t getCount() const override { return std::min(this->ext_->count, N); }
  bool isFull() const override { return getCount() == N; }
  uint32_t getCapacity() const override { return N; }

  // Enters the value at the write place and shows the largest of the last N values (the older
  // one of two equal peaks).
  void setValue(T x) override {
    const uint32_t write = index(this->ext_->writeIndex);
    uint32_t peak = index(this->ext_->peakIndex);
    this->ext_->queue[write] = x;
    const uint32_t count = std::min(getCount() + 1, N);
    this->ext_->count = count;
    if (write == peak) {
      peak = 0;
      for (uint32_t k = 1; k < count; ++k)
        if (double(this->ext_->queue[k]) > double(this->ext_->queue[peak])) peak = k;
    } else if (double(this->ext_->queue[peak]) < double(this->ext_->queue[write])) {
      peak = write;
    }
    this->ext_->peakIndex = peak;
    this->ext_->writeIndex = (write + 1) % N;
    this->storage_->value = this->ext_->queue[peak];
  }

 private:
  // An index from a file may lie beyond the queue.
  static uint32_t index(uint32_t i) { return std::min(i, N - 1); }
};

template <class T, uint32_t N>
class AveragedGPSCorrectedParameterData : public virtual AveragedGPSCorrectedParameter<T>,
                                          public ExtendedParameterData<T, kAveragedFields> {
  static_assert(std::is_same_v<T, double> && N > 0);

 public:
  using Record = AveragedRecord;
  using Interface = AveragedGPSCorrectedParameter<T>;
  using Status = ParameterEnums::Status;

  using ExtendedParameterData<T, kAveragedFields>::ExtendedParameterData;

  T getAverage() const override { return this->ext_->average; }
  void setValueOnly(T value) override { this->storage_->value = value; }

  // The plain mean of the first N values; then each new value weighs 1/N.
  void setValue(T x) override {
    const uint32_t n = std::min(this->ext_->count, N - 1) + 1;
    this->ext_->count = n;
    this->ext_->average =
        (static_cast<double>(n - 1) * this->ext_->average + x) / static_cast<double>(n);
  }
  // Status 2 keeps the average running; any other restarts it.
  void setStatus(typename Status::Type status) override {
    if (status != kKeepAveraging) {
      this->ext_->count = 0;
      this->ext_->average = 0.0;
    }
    this->storage_->status = status;
  }

 private:
  static constexpr uint32_t kKeepAveraging = 2;
};

template <class T>
class ParameterWithChangeTrackingData : public virtual ParameterWithChangeTracking<T>,
                                        public ExtendedParameterData<T, kChangeTrackingFields<T>> {
 public:
  using Record = ChangeTrackingRecord<T>;
  using Interface = ParameterWithChangeTracking<T>;

  // Clears the changed mark; the rest of the record stays. A reset keeps the mark and the
  // previous value.
  explicit ParameterWithChangeTrackingData(Record* record)
      : ExtendedParameterData<T, kChangeTrackingFields<T>>(record) {
    this->ext_->changed = false;
  }

  T getPreviousValue() const override { return this->ext_->previousValue; }
  void setPreviousValue(T value) override { this->ext_->previousValue = value; }
  bool isChanged() const override { return this->ext_->changed; }
  void setChanged(bool changed) override { this->ext_->changed = changed; }
  void acceptChange() override {
    setChanged(false);
    setPreviousValue(this->getValue());
  }
  // The first change since acceptChange keeps the value it replaced.
  void setValue(T v) override {
    const T current = this->getValue();
    if (v != current) {
      if (!isChanged()) setPreviousValue(current);
      setChanged(true);
    }
    this->storage_->value = v;
  }
};

// The kinds that the measurement result holds.
using AverageAndMaximumParameterData = ParameterWithAverageAndMaximumData<double, uint32_t>;
using QueuedParameterData10 = QueuedParameterData<double, 10>;
using AveragedParameterData10 = AveragedGPSCorrectedParameterData<double, 10>;
using AveragedParameterData1 = AveragedGPSCorrectedParameterData<double, 1>;
using PlpCountParameterData = CountParameterData<uint16_t, 256>;

static_assert(sizeof(ParameterRecord<bool>) == 24);
static_assert(sizeof(ParameterRecord<unsigned char>) == 24);
static_assert(sizeof(ParameterRecord<uint16_t>) == 24);
static_assert(sizeof(ParameterRecord<uint32_t>) == 24);
static_assert(sizeof(ParameterRecord<MeasurementEnum::QAMOrder::Type>) == 24);
static_assert(sizeof(ParameterRecord<double>) == 28);
static_assert(sizeof(ParameterRecord<ErrorRateType>) == 28);
static_assert(sizeof(ChangeTrackingRecord<bool>) == 28);
static_assert(sizeof(ChangeTrackingRecord<MeasurementEnum::LockedUnlocked::Type>) == 32);
static_assert(sizeof(AveragedRecord) == 40);
static_assert(sizeof(AverageAndMaximumRecord) == 56);
static_assert(sizeof(QueuedRecord<10>) == 120);

}  // namespace Sys::Ta::Dvb
