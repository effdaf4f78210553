#include "setups/EnumDoubleSetting.h"

#include <cmath>
#include <limits>

#include "Common/Exception.h"
#include "Runtime/Format.h"
#include "Serialization/Members.h"

namespace Kdl::Common {

namespace ser = Sys::Serialization;

EnumDoubleSettingBase::EnumDoubleSettingBase(const char* name, bool checkOnCommit,
                                             bool transactional, double initial,
                                             const RangeTable& table)
    : DoubleSettingBase(name, checkOnCommit, transactional),
      value(initial),
      unit(table.unit),
      rangeValues(table.entries),
      itemCount(table.count),
      enabledMask(table.count >= 32 ? ~0u : (1u << table.count) - 1u) {}

void EnumDoubleSettingBase::registerMembers(ser::MemberMap& map) {
  map.add(0, ser::Fun(*this, &EnumDoubleSettingBase::getValue, &EnumDoubleSettingBase::assign));
}

std::optional<uint32_t> EnumDoubleSettingBase::findItem(double x, uint32_t mode) const {
  std::optional<uint32_t> best;
  double bestDistance = std::numeric_limits<double>::max();
  if (std::isnan(x)) return best;
  for (uint32_t item = 0; item < itemCount && item < 32; ++item) {
    if ((enabledMask & (1u << item)) == 0) continue;
    const double t = rangeValues[item];
    if (mode == 0) {
      const double distance = std::fabs(t - x);
      if (distance <= bestDistance) best = item, bestDistance = distance;
    } else if (mode == 1) {
      const double distance = t - x;
      if (distance >= 0 && distance < bestDistance) best = item, bestDistance = distance;
    } else if (mode == 2) {
      const double distance = std::fabs(t - x);
      if (t - x <= 0 && distance <= bestDistance) best = item, bestDistance = distance;
    }
  }
  return best;
}

double EnumDoubleSettingBase::entryOr(std::optional<uint32_t> item, double fallback) const {
  return item ? rangeValues[*item] : fallback;
}

double EnumDoubleSettingBase::getMinimum() const {
  double smallest = rangeValues[0];
  for (uint32_t k = 1; k < itemCount; ++k) smallest = std::fmin(smallest, rangeValues[k]);
  return entryOr(findItem(smallest, 0), smallest);
}

double EnumDoubleSettingBase::getMaximum() const {
  double largest = rangeValues[0];
  for (uint32_t k = 1; k < itemCount; ++k) largest = std::fmax(largest, rangeValues[k]);
  return entryOr(findItem(largest, 0), largest);
}

void EnumDoubleSettingBase::checkRange(int mode) {
  if (mode != 0 && mode != 1) return;
  const double v = getValue();
  const double lo = getMinimum();
  const double hi = getMaximum();
  const bool below = std::isnan(v) || v < lo;
  double target = v;
  if (mode == 0) {
    target = below ? lo : v > hi ? hi : v;
  } else if (below || v > hi) {
    throw RangeError(Sys::FormatString("%s out of range.", name), id);
  }
  const std::optional<uint32_t> item = findItem(target, snapMode);
  if (item && !(rangeValues[*item] == value)) assign(rangeValues[*item]);
}

bool EnumDoubleSettingBase::isValid() const {
  const std::optional<uint32_t> item = findItem(value, snapMode);
  return item && rangeValues[*item] == value;
}

void EnumDoubleSettingBase::setIfDifferent(double x) {
  if (!(x == value)) set(x);
}

void EnumDoubleSettingBase::assign(double x) {
  change(value, x);
}

}  // namespace Kdl::Common
