// Limits of the TV limit tables: a low and a high threshold for one measured quantity. The table
// that creates a limit fixes which sides exist (enabled); an enabled side can be switched off by
// the user (no value entered: it checks nothing). Values stay on the limit's grid (resolution)
// and inside [minimum, maximum].
//
// A limit keeps its whole state in a record inside its table's block (LimitTables.h); the limit
// object holds only the record's address.
//
// File form (a composite): 10 high, 11 low (code 13 double, 7 unsigned, 17 error rate),
// 20 highOff, 21 lowOff (code 0). Reading stores what it reads, unrounded and unchecked; writing
// and reading clear `changed`.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

#include "Serialization/Member.h"
#include "Serialization/Serializeable.h"
#include "values/ErrorRate.h"

namespace Sys::Ta::Dvb {

#pragma pack(push, 4)
// 48 bytes for double and error rates, 28 for unsigned.
template <class T>
struct LimitRecord {
  bool changed;  // a value moved since the last read or write
  bool lowEnabled;
  bool highEnabled;
  uint8_t padding1;
  T high;
  T low;
  T maximum;
  T minimum;
  T resolution;
  bool lowOff;
  bool highOff;
  uint8_t padding2[2];
};
#pragma pack(pop)
static_assert(sizeof(LimitRecord<double>) == 48 && offsetof(LimitRecord<double>, lowOff) == 44);
static_assert(sizeof(LimitRecord<ErrorRateType>) == 48);
static_assert(sizeof(LimitRecord<uint32_t>) == 28 && offsetof(LimitRecord<uint32_t>, lowOff) == 24);

// What a table asks of each of its limits, whatever the value type.
class LimitBase : public virtual Sys::Serialization::Serializeable {
 public:
  virtual bool isValid() const = 0;
  virtual bool isChanged() const = 0;
  virtual void clear() = 0;
};

// The abstract limit. The value and off flag of one side travel together.
template <class T>
class Limit : public LimitBase {
 public:
  using Value = std::pair<T, bool>;  // (value, off)

  virtual Value getHigh() const = 0;
  virtual Value getLow() const = 0;
  virtual T getMinimum() const = 0;
  virtual T getMaximum() const = 0;
  virtual T getResolution() const = 0;
  virtual bool isLowEnabled() const = 0;
  virtual bool isHighEnabled() const = 0;
  // Both sides enabled: low <= high (unless a side is off) and each on side in range; one side
  // enabled: that side in range (or off); none: false.
  virtual bool isValid() const = 0;
  // False for a side that is not enabled or off.
  virtual bool isAboveHigh(T x) const = 0;
  virtual bool isBelowLow(T x) const = 0;
  virtual bool isOutside(T x) const = 0;
  virtual bool isInside(T x) const = 0;
  virtual bool isChanged() const = 0;
  // std::runtime_error "Limit: High not enabled" for a side that does not exist;
  // std::range_error "Limit: Invalid high value" (value and off flag as before) when the rounded
  // value would make the limit invalid. `changed` is set when the value moved.
  virtual void setHigh(T x, bool off) = 0;
  virtual void setLow(T x, bool off) = 0;
  virtual bool isHighOff() const = 0;
  virtual bool isLowOff() const = 0;
  virtual void setHighOff(bool off) = 0;
  virtual void setLowOff(bool off) = 0;
  virtual bool isHighOn() const { return !isHighOff(); }
  virtual bool isLowOn() const { return !isLowOff(); }
  virtual void setHighOn(bool on) { setHighOff(!on); }
  virtual void setLowOn(bool on) { setLowOff(!on); }
  // Every enabled side off at the end of its range.
  virtual void clear() = 0;
};

template <class T>
class LimitData final : public Limit<T> {
 public:
  using Record = LimitRecord<T>;
  using typename Limit<T>::Value;

  // Writes every field of the record: both sides off, high = maximum, low = minimum.
  LimitData(Record* record, T minimum, T maximum, T resolution, bool lowEnabled, bool highEnabled);
  ~LimitData() override { record_ = nullptr; }
  LimitData(const LimitData&) = delete;
  LimitData& operator=(const LimitData&) = delete;

  Value getHigh() const override { return {T{record_->high}, bool{record_->highOff}}; }
  Value getLow() const override { return {T{record_->low}, bool{record_->lowOff}}; }
  T getMinimum() const override { return record_->minimum; }
  T getMaximum() const override { return record_->maximum; }
  T getResolution() const override { return record_->resolution; }
  bool isLowEnabled() const override { return record_->lowEnabled; }
  bool isHighEnabled() const override { return record_->highEnabled; }
  bool isValid() const override;
  bool isAboveHigh(T x) const override;
  bool isBelowLow(T x) const override;
  bool isOutside(T x) const override { return isBelowLow(x) || isAboveHigh(x); }
  bool isInside(T x) const override { return !isOutside(x); }
  bool isChanged() const override { return record_->changed; }
  void setHigh(T x, bool off) override;
  void setLow(T x, bool off) override;
  bool isHighOff() const override { return record_->highOff; }
  bool isLowOff() const override { return record_->lowOff; }
  void setHighOff(bool off) override { record_->highOff = off; }
  void setLowOff(bool off) override { record_->lowOff = off; }
  void clear() override;

  void registerMembers(Sys::Serialization::MemberMap& map) override;
  // The four stored fields straight from a constant list (what registerMembers gives).
  bool readMembersDirect(Sys::Serialization::Source& source) override;
  bool writeMembersDirect(Sys::Serialization::Destination& destination) override;
  // All four fields in order (Serializeable::readTaggedFixed).
  bool readTaggedFixed(Sys::Serialization::Source& source) override;
  void afterSerialize() override { record_->changed = false; }
  void afterUnserialize() override { record_->changed = false; }

 private:
  void setSide(bool high, T x, bool off);

  Record* record_;
};

extern template class LimitData<double>;
extern template class LimitData<uint32_t>;
extern template class LimitData<Sys::Ta::ErrorRateType>;

}  // namespace Sys::Ta::Dvb
