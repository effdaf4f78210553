// A double-valued setting whose legal values are the entries of a fixed table: the scale ranges
// of the display (1, 2, 5 ... 150 dB; 90 ... 100,000 degrees). Any double can be stored, read
// and written; check moves the value onto a table entry, and the minimum and maximum are table
// entries.
//
//   EnumDoubleSetting<MagnitudeRange> range("ScaleRange", false, false, 7.0);
//   range.check(0);           // 10: the next entry at or above (snap mode 1)
//   range.setValue(33.0);     // stored as given; isValid() is false until a check
//
// Stored as a composite with one member, id 0: the value (code 13), read back through assign
// without a check. No unit is stored: it is fixed by the table.
//
// A NaN value (only a file can bring one) counts as below the range: check(0) moves it to the
// smallest entry, check(1) raises RangeError, and isValid() is false.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "Runtime/Unit.h"
#include "Serialization/Member.h"
#include "Settings/Settings.h"

// The range enumerations: item k is entry k of the kind's table.
enum class MagnitudeRange : uint32_t {};
enum class ReflectionCoefficientRange : uint32_t {};
enum class VswrRange : uint32_t {};
enum class CableLossRange : uint32_t {};
enum class PhaseRange : uint32_t {};
enum class GroupDelayRange : uint32_t {};

namespace Kdl::Common {

// A range table: the entries in item order and their unit.
struct RangeTable {
  const double* entries;
  uint32_t count;
  Sys::Unit::Type unit;
};

template <class R>
struct RangeTraits;

// kNamed: the owner names the setting; otherwise it is always "ScaleRange".
#define KDL_RANGE_TABLE(R, UNIT, NAMED, ...)                                  \
  template <>                                                                 \
  struct RangeTraits<R> {                                                     \
    static constexpr std::array kEntries{__VA_ARGS__};                        \
    static constexpr bool kNamed = NAMED;                                     \
    static constexpr RangeTable table() {                                     \
      return {kEntries.data(), static_cast<uint32_t>(kEntries.size()), UNIT}; \
    }                                                                         \
  }

KDL_RANGE_TABLE(MagnitudeRange, Sys::Unit::dB, true, 1.0, 2.0, 5.0, 10.0, 20.0, 50.0, 100.0, 120.0,
                150.0);
KDL_RANGE_TABLE(ReflectionCoefficientRange, Sys::Unit::Rho, true, 0.001, 0.002, 0.005, 0.01, 0.02,
                0.05, 0.1, 0.2, 0.5, 1.0);
KDL_RANGE_TABLE(VswrRange, Sys::Unit::None, true, 1.1, 1.5, 2.0, 6.0, 11.0, 21.0, 71.0);
KDL_RANGE_TABLE(CableLossRange, Sys::Unit::dB, false, 1.0, 2.0, 5.0, 10.0, 20.0, 50.0, 100.0);
KDL_RANGE_TABLE(PhaseRange, Sys::Unit::Degree, false, 90.0, 180.0, 360.0, 1000.0, 2000.0, 5000.0,
                10000.0, 20000.0, 50000.0, 100000.0);
KDL_RANGE_TABLE(GroupDelayRange, Sys::Unit::Second, false, 1e-8, 2e-8, 5e-8, 1e-7, 2e-7, 5e-7, 1e-6,
                1e-5, 1e-4);

#undef KDL_RANGE_TABLE

class EnumDoubleSettingBase : public DoubleSettingBase {
 public:
  // Every item enabled; snap mode 1.
  EnumDoubleSettingBase(const char* name, bool checkOnCommit, bool transactional, double initial,
                        const RangeTable& table);

  void registerMembers(Sys::Serialization::MemberMap& map) override;

  // Mode 0 moves the value (clamped into [getMinimum, getMaximum]) onto the table; mode 1
  // raises RangeError "<name> out of range." for a value outside and otherwise moves it; other
  // modes do nothing.
  void checkRange(int mode) override;
  // The value is exactly the entry that findItem gives for it in the snap mode.
  bool isValid() const override;

  double getValue() const override { return value; }
  double getMinimum() const override;
  double getMaximum() const override;
  Sys::Unit::Type getUnit() const override { return unit; }
  void set(double x) override { assign(x); }
  void setIfDifferent(double x) override;
  void assign(double x);

  // The enabled item whose entry is nearest to x (mode 0; of two equally near the later), the
  // smallest at or above x (mode 1), the largest at or below x (mode 2); none for another mode,
  // a NaN, or when no item qualifies.
  std::optional<uint32_t> findItem(double x, uint32_t mode) const;
  double entry(uint32_t item) const { return rangeValues[item]; }

  double value;
  const Sys::Unit::Type unit;
  const double* const rangeValues;
  const uint32_t itemCount;
  const uint32_t enabledMask;
  const uint32_t snapMode = 1;

 private:
  double entryOr(std::optional<uint32_t> item, double fallback) const;
};

template <class R>
class EnumDoubleSetting : public EnumDoubleSettingBase {
 public:
  EnumDoubleSetting(const char* name, bool checkOnCommit, bool transactional,
                    double initial) requires RangeTraits<R>::kNamed
      : EnumDoubleSettingBase(name, checkOnCommit, transactional, initial,
                              RangeTraits<R>::table()) {}
  EnumDoubleSetting(bool checkOnCommit, bool transactional,
                    double initial) requires(!RangeTraits<R>::kNamed)
      : EnumDoubleSettingBase("ScaleRange", checkOnCommit, transactional, initial,
                              RangeTraits<R>::table()) {}

 protected:
  bool recordsUnread() const override { return unreadAs<EnumDoubleSetting>(); }
};

}  // namespace Kdl::Common
