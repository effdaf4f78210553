// The setting kinds. Every mutator records a change (Change.h) and submits it, except where the
// record would be dropped unread (an object of exactly its kind outside transactions: it stores
// the value alone); none checks the range: that is checkRange's job at commit. The
// ...UnlessLocked and stepping operations do nothing while `locked` is set.
//
// Stored members (member 0, and 1 where given), read back through the mutators:
//   BoolSetting            0 bool (code 0)                      via setValue
//   UnsignedIntegerSetting 0 uint32_t (code 7)                  via set
//   IntegerSetting         0 int32_t (code 6)                   via assign
//   DoubleSetting          0 double (code 13), 1 unit (code 20) via assign, setUnit
//   DoubleSettingWithChangeTracking adds 10 trackedValue, 11 changed (fields)
//   DoubleVectorSetting    0 vector<double> (code 18), 1 unit  (fields)
//   WstringSetting         0 wide text (code 16)                via assign
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Unit.h"
#include "Settings/Rounder.h"
#include "Settings/Setting.h"
#include "Settings/Stepper.h"

namespace Kdl::Common {

class BoolSetting : public Setting {
 public:
  // Exactly this class reads and writes its members without member objects (a derived class
  // registers them).
  bool readMembersDirect(Sys::Serialization::Source& source) override;
  bool writeMembersDirect(Sys::Serialization::Destination& destination) override;
  BoolSetting(const char* name, bool rangeChecked, bool transactional, bool value);
  void registerMembers(Sys::Serialization::MemberMap& map) override;
  // Exactly this class in its written form (Serializeable::readTaggedFixed). The form's size, its
  // test and its read (through the mutators, as the member read does), for a setting of exactly
  // this class held in a composite that is read in one pass.
  bool readTaggedFixed(Sys::Serialization::Source& source) override;
  // 17, 0 bool (code 0), the end byte.
  static constexpr size_t kFixedBytes = 5;
  static bool isFixedForm(const unsigned char* at) {
    using namespace Sys::Serialization;
    return at[0] == kCodeComposite && at[1] == 0 && at[2] == kCodeBool && at[4] == kEndOfComposite;
  }
  void takeFixedForm(const unsigned char* at) { setValue(at[3] != 0); }

  bool getValue() const { return value; }
  void setValue(bool b) { set(b); }
  // A different value: a ToggleChange; the same value: an empty submission, so that the setting
  // still counts as changed.
  void set(bool b);
  void toggleUnlessLocked();
  void switchOnUnlessLocked();
  void switchOffUnlessLocked();

  bool value;

 protected:
  bool recordsUnread() const override { return unreadAs<BoolSetting>(); }

 private:
  void toggle();
};

class UnsignedIntegerSetting : public Setting {
 public:
  // Exactly this class reads and writes its members without member objects (a derived class
  // registers them).
  bool readMembersDirect(Sys::Serialization::Source& source) override;
  bool writeMembersDirect(Sys::Serialization::Destination& destination) override;
  UnsignedIntegerSetting(const char* name, bool rangeChecked, bool transactional, uint32_t value,
                         uint32_t minimum, uint32_t maximum,
                         const UnsignedIntegerStepper* stepper = nullptr,
                         const UnsignedIntegerStepper* alternateStepper = nullptr);
  void registerMembers(Sys::Serialization::MemberMap& map) override;
  // As BoolSetting's (Serializeable::readTaggedFixed).
  bool readTaggedFixed(Sys::Serialization::Source& source) override;
  // 17, 0 uint32_t (code 7), the end byte.
  static constexpr size_t kFixedBytes = 8;
  static bool isFixedForm(const unsigned char* at) {
    return Sys::Serialization::fixed::IsOneWordForm<Sys::Serialization::kCodeUInt>(at);
  }
  void takeFixedForm(const unsigned char* at) {
    set(Sys::Serialization::fixed::Load<uint32_t>(at + 3));
  }
  void checkRange(int mode) override;
  bool isValid() const override;

  uint32_t getValue() const { return value; }
  uint32_t getMinimum() const { return minimum; }
  uint32_t getMaximum() const { return maximum; }
  void set(uint32_t v);
  void setMinimum(uint32_t v);
  void setMaximum(uint32_t v);
  void setUnlessLocked(uint32_t v);
  // Without a stepper: increase(n) / increase(-n).
  void stepUp(int n);
  void stepDown(int n);
  void alternateStepUp(int n);
  void alternateStepDown(int n);
  void increaseUnlessLocked(int n);
  void decreaseUnlessLocked(int n);
  // value + d, modulo 2^32 upwards; 0 when d is negative and larger than the value.
  void increase(int d);

  uint32_t value;
  uint32_t minimum;
  uint32_t maximum;
  const UnsignedIntegerStepper* stepper;
  const UnsignedIntegerStepper* alternateStepper;

 protected:
  bool recordsUnread() const override { return unreadAs<UnsignedIntegerSetting>(); }

 private:
  void add(int64_t d);
  void stepWith(const UnsignedIntegerStepper* s, int n, bool upwards);
};

class IntegerSetting : public Setting {
 public:
  IntegerSetting(const char* name, bool rangeChecked, bool transactional, int32_t value,
                 int32_t minimum, int32_t maximum);
  void registerMembers(Sys::Serialization::MemberMap& map) override;
  // As BoolSetting's (Serializeable::readTaggedFixed).
  bool readTaggedFixed(Sys::Serialization::Source& source) override;
  // 17, 0 int32_t (code 6), the end byte.
  static constexpr size_t kFixedBytes = 8;
  static bool isFixedForm(const unsigned char* at) {
    return Sys::Serialization::fixed::IsOneWordForm<Sys::Serialization::kCodeInt>(at);
  }
  void takeFixedForm(const unsigned char* at) {
    assign(Sys::Serialization::fixed::Load<int32_t>(at + 3));
  }
  void checkRange(int mode) override;
  bool isValid() const override;

  int32_t getValue() const { return value; }
  int32_t getMinimum() const { return minimum; }
  int32_t getMaximum() const { return maximum; }
  void assign(int32_t v);
  void setUnlessLocked(int32_t v);
  // value ± n without clamp, wrapping around 32 bits.
  void increaseUnlessLocked(int32_t n);
  void decreaseUnlessLocked(int32_t n);

  int32_t value;
  int32_t minimum;
  int32_t maximum;

 protected:
  bool recordsUnread() const override { return unreadAs<IntegerSetting>(); }
};

// The double-valued settings: DoubleSetting and siblings that keep their value elsewhere.
class DoubleSettingBase : public Setting {
 public:
  using Setting::Setting;

  virtual double getValue() const = 0;
  virtual double getMinimum() const = 0;
  virtual double getMaximum() const = 0;
  virtual Sys::Unit::Type getUnit() const = 0;
  virtual void set(double x) = 0;
  // set(x) unless x equals the value exactly (a NaN on either side counts as different).
  virtual void setIfDifferent(double x) = 0;
  // Other names of set and setIfDifferent; override those.
  virtual void setValue(double x) final { set(x); }
  virtual void setValueIfDifferent(double x) final { setIfDifferent(x); }
};

class DoubleSetting : public DoubleSettingBase {
 public:
  // Exactly this class reads and writes its members without member objects (a derived class
  // registers them).
  bool readMembersDirect(Sys::Serialization::Source& source) override;
  bool writeMembersDirect(Sys::Serialization::Destination& destination) override;
  DoubleSetting();  // "<unknown>", all numbers 0, no stepper or rounder
  DoubleSetting(const char* name, bool rangeChecked, bool transactional, double value,
                double minimum, double maximum, Sys::Unit::Type unit,
                const DoubleStepper* stepper = nullptr,
                const DoubleStepper* alternateStepper = nullptr,
                const DoubleRounder* rounder = nullptr);
  void registerMembers(Sys::Serialization::MemberMap& map) override;
  // As BoolSetting's (Serializeable::readTaggedFixed).
  bool readTaggedFixed(Sys::Serialization::Source& source) override;
  // 17, 0 double (code 13), 1 unit (code 20), the end byte.
  static constexpr size_t kFixedBytes = 18;
  static bool isFixedForm(const unsigned char* at) {
    using namespace Sys::Serialization;
    return at[0] == kCodeComposite && at[1] == 0 && at[2] == kCodeDouble && at[11] == 1 &&
           at[12] == kCodeEnum && at[17] == kEndOfComposite;
  }
  void takeFixedForm(const unsigned char* at) {
    assign(Sys::Serialization::fixed::Load<double>(at + 3));
    setUnit(Sys::Serialization::fixed::Load<Sys::Unit::Type>(at + 13));
  }

  // The rounder's answer is not used.
  void checkRounding() override;
  // Mode 0 clamps into [getMinimum, getMaximum] and rounds (in roundingMode), moving a rounded
  // value that left the range to the rounded-down maximum or rounded-up minimum; mode 1 raises
  // RangeError "<name> out of range." when the value or its rounded value lies outside.
  void checkRange(int mode) override;
  bool isValid() const override;

  double getValue() const override { return value; }
  double getMinimum() const override { return minimum; }
  double getMaximum() const override { return maximum; }
  Sys::Unit::Type getUnit() const override { return unit; }
  void set(double x) override { assign(x); }
  void setIfDifferent(double x) override;
  // True without a rounder.
  virtual bool accepts(double x) const;
  // mode 0 nearest, 1 up, 2 down; x unchanged without a rounder or for another mode.
  virtual double round(double x, int mode) const;
  virtual void assign(double x);

  void setUnit(Sys::Unit::Type u);
  void setUnitUnlessLocked(Sys::Unit::Type u);
  void setValueAndUnit(double x, Sys::Unit::Type u);
  void assignValueAndUnit(double x, Sys::Unit::Type u);
  void setValueAndUnitUnlessLocked(double x, Sys::Unit::Type u);
  void setUnlessLocked(double x);
  void increaseUnlessLocked(double d);
  void decreaseUnlessLocked(double d);
  // Without a stepper: value ± n.
  void stepUp(int n);
  void stepDown(int n);
  void alternateStepUp(int n);
  void alternateStepDown(int n);
  void setMinimum(double x);
  void setMaximum(double x);
  // Each bound only when it differs.
  void setRange(double lo, double hi);
  void assignRange(double lo, double hi);

  double value;
  double minimum;
  double maximum;
  Sys::Unit::Type unit;
  const DoubleStepper* stepper;
  const DoubleStepper* alternateStepper;
  const DoubleRounder* rounder;
  int roundingMode = 0;

 protected:
  bool recordsUnread() const override { return unreadAs<DoubleSetting>(); }

 private:
  void stepWith(const DoubleStepper* s, int n, bool upwards);
};

// Remembers the first value that differed by more than 10 ulps since the last reset.
class DoubleSettingWithChangeTracking : public DoubleSetting {
 public:
  using DoubleSetting::DoubleSetting;
  void registerMembers(Sys::Serialization::MemberMap& map) override;
  void assign(double x) override;

  bool isChanged() const { return changed; }
  double getTrackedValue() const { return trackedValue; }
  // No change record, no notification.
  void resetChangeTracking();

  double trackedValue = 0;
  bool changed = false;
};

class DoubleVectorSetting : public Setting {
 public:
  DoubleVectorSetting(uint32_t count, const char* name, bool rangeChecked, bool transactional,
                      double value, double minimum, double maximum, Sys::Unit::Type unit);
  void registerMembers(Sys::Serialization::MemberMap& map) override;
  // Brings the three vectors back to `count` elements, then marks the setting changed.
  void afterUnserialize() override;
  // Element by element; mode 1 stops at the first element outside its bounds with RangeError
  // "<name>[<i>] out of range." after the elements before it were corrected.
  void checkRange(int mode) override;
  bool isValid() const override;

  // i must be below count (std::out_of_range otherwise).
  double getValue(uint32_t i) const { return values.at(i); }
  void set(double x, uint32_t i);
  void setIfDifferent(double x, uint32_t i);
  void setValue(double x, uint32_t i) { set(x, i); }
  void setValueIfDifferent(double x, uint32_t i) { setIfDifferent(x, i); }

  const uint32_t count;
  std::vector<double> values;
  double defaultValue;
  std::vector<double> minimums;
  double defaultMinimum;
  std::vector<double> maximums;
  double defaultMaximum;
  Sys::Unit::Type unit;
  const DoubleRounder* rounder = nullptr;
  int roundingMode = 0;
};

class WstringSetting : public Setting {
 public:
  WstringSetting(const char* name, bool rangeChecked, bool transactional,
                 const std::u16string& value);
  void registerMembers(Sys::Serialization::MemberMap& map) override;

  const std::u16string& getValue() const { return value; }
  // No equality test.
  void assign(const std::u16string& text);

  std::u16string value;
};

// The rounder's operation for the mode (0 nearest, 1 up, 2 down); x unchanged without a rounder
// or for another mode.
double RoundWith(const DoubleRounder* rounder, double x, int mode);

}  // namespace Kdl::Common
