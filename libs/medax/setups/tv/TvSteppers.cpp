/*
 * Moves a number or a PLP id by whole steps and stops at the end of its list. The double stepper
 * first turns a negative count or number into the plain case and then searches its values upwards
 * or downwards. The PLP stepper sends both directions through one routine that reads the ids
 * afresh from the attached measurement on a call. The MER(k) lookup at the end shares no state
 * with the steppers.
 */
#include "setups/tv/TvSteppers.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "Runtime/Compare.h"
#include "Runtime/DOB.h"
#include "data/tv/Measurement.h"

namespace Kdl::Ta::Dvb {

namespace {
constexpr int kUlps = 10;
constexpr uint32_t kValidState = 2;

// Widens to 64 bits before negating, because the smallest int has no positive counterpart:
// -2147483648 gives 2147483648.
uint32_t Magnitude(int n) {
  return n < 0 ? static_cast<uint32_t>(-static_cast<int64_t>(n)) : static_cast<uint32_t>(n);
}
}  // namespace

FixedRangeDoubleStepper::FixedRangeDoubleStepper(const std::array<double, 6>& values)
    : values(values) {}

double FixedRangeDoubleStepper::up(double x, int n) const {
  // The cap keeps the count positive as an int, so down() does not hand the call back.
  if (n < 0) return down(x, static_cast<int>(std::min<uint32_t>(Magnitude(n), 0x7FFFFFFF)));
  // With the values 1, 2, 5, 10, 20, 50, one step up from -5 is the negated step down from 5, so
  // -2.
  if (Sys::IsDefinitelyLess(x, 0.0, kUlps)) return -downFrom(-x, Magnitude(n));
  return upFrom(x, Magnitude(n));
}

double FixedRangeDoubleStepper::down(double x, int n) const {
  if (n < 0) return up(x, static_cast<int>(std::min<uint32_t>(Magnitude(n), 0x7FFFFFFF)));
  if (Sys::IsDefinitelyLess(x, 0.0, kUlps)) return -upFrom(-x, Magnitude(n));
  return downFrom(x, Magnitude(n));
}

// Finds the first value above x and goes n - 1 places further, held at the last. With 1, 2, 5, 10,
// 20, 50, two steps up from 2 find 5 and give 10. A count of 0 acts like 1.
double FixedRangeDoubleStepper::upFrom(double x, uint32_t n) const {
  const uint32_t last = std::min<uint32_t>(count, 6) - 1;
  for (uint32_t i = 0; i <= last; ++i) {
    if (!Sys::IsDefinitelyGreater(values[i], x, kUlps)) continue;
    if (n <= 1) return values[i];
    const uint64_t target = uint64_t{i} + n - 1;
    return values[target > last ? last : target];
  }
  return values[last];
}

double FixedRangeDoubleStepper::downFrom(double x, uint32_t n) const {
  const uint32_t last = std::min<uint32_t>(count, 6) - 1;
  for (int64_t i = last; i >= 0; --i) {
    if (!Sys::IsDefinitelyLess(values[i], x, kUlps)) continue;
    if (n <= 1) return values[i];
    const int64_t target = i - int64_t{n} + 1;
    return values[target < 0 ? 0 : target];
  }
  return values[0];
}

PLPIdStepper::PLPIdStepper(uint32_t /*value*/, SetupHost* host) : host(host) {}

uint32_t PLPIdStepper::up(uint32_t x, int n) const {
  return step(x, n);
}

uint32_t PLPIdStepper::down(uint32_t x, int n) const {
  return step(x, n == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -n);
}

// n > 0 steps up, n < 0 down, one PLP at a time, under the measurement's read lock.
uint32_t PLPIdStepper::step(uint32_t x, int n) const {
  if (!measurement) return x;
  Sys::DOB::ScopedReadLock lock(*measurement);
  lock.lock();
  const auto* countParameter = measurement->PlpCount();
  if (!countParameter || static_cast<uint32_t>(countParameter->getStatus()) != kValidState)
    return x;
  // The cap keeps the indexes below within the PLPs that a record can hold.
  const uint32_t count =
      std::min<uint32_t>(countParameter->getValue(), Sys::Ta::Dvb::MeasurementRecord::kPlps);
  if (count == 0) return x;
  // The id of PLP k, or nothing when its parameter is not valid.
  auto idOf = [&](uint32_t k, uint32_t& id) {
    const auto* p = measurement->PlpId(static_cast<uint16_t>(k));
    if (!p || static_cast<uint32_t>(p->getStatus()) != kValidState) return false;
    id = p->getValue();
    return true;
  };
  if (count == 1) {
    uint32_t id = 0;
    return idOf(0, id) ? id : x;
  }
  const bool upwards = n > 0;
  uint32_t current = x;
  for (uint32_t remaining = Magnitude(n); remaining > 0; --remaining) {
    uint32_t next = current;
    // The last PLP has no successor and the first no predecessor, so they are left out and k + 1
    // or k - 1 stays in the list.
    const uint32_t first = upwards ? 0 : 1;
    const uint32_t end = upwards ? count - 1 : count;
    bool found = false;
    for (uint32_t k = first; k < end && !found; ++k) {
      uint32_t id = 0;
      // An invalid entry drops the steps already taken: the answer is x, not current.
      if (!idOf(k, id)) return x;
      if (id != current) continue;
      if (!idOf(upwards ? k + 1 : k - 1, next)) return x;
      found = true;
    }
    // The last (first) PLP, an id not in the list, or a list that repeats the id.
    if (!found || next == current) break;
    current = next;
  }
  // With the ids 4, 7, 9, five steps up from 4 reach 9 and stop there.
  return current;
}

}  // namespace Kdl::Ta::Dvb

namespace Sys::Ta::Dvb {

const MERkGridOptions& MERkGridOptionsOf(uint32_t tvStandard) {
  static const MERkGridOptions_DVB_TH dvbTH(10, 7308, 0, false, u"MER (rms)");
  static const MERkGridOptions_ISDB_T isdbT(13, 7315, 1, true, u"MER (rms)");
  static const MERkGridOptions_DVB_T2 dvbT2(10, 7308, 0, false, u"MER (rms)");
  if (tvStandard == 3) return dvbT2;
  if (tvStandard == 2) return isdbT;
  return dvbTH;
}

}  // namespace Sys::Ta::Dvb
