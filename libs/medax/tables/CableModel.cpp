/*
 * Keeps a cable's velocity and attenuation points within range while they are edited, and checks
 * the whole model when its content is validated. The setters clamp a value and then drop the
 * remembered check result, so the next check looks at the new data.
 */
#include "tables/CableModel.h"

#include <algorithm>

#include "Runtime/Compare.h"
#include "Serialization/Members.h"

namespace Kdl::SA {

namespace ser = Sys::Serialization;

namespace {

constexpr const char* kInvalidCableModel = "Invalid cable model";

bool InRange(double v, double lo, double hi) {
  return Sys::IsGreaterOrAlmostEqual(v, lo, kTableUlps) &&
         Sys::IsLessOrAlmostEqual(v, hi, kTableUlps);
}

}  // namespace

CableModel::CableModel() : PointTable("SaCableModel", kInvalidCableModel) {
  clear();
}

void CableModel::clear() {
  clearShape();
  // Zero lies below the minimum velocity, so contentValid refuses a cleared model until a velocity
  // is set.
  propagationVelocity = 0;
}

void CableModel::setPropagationVelocity(double v) {
  propagationVelocity = std::clamp(v, kMinPropagationVelocity, kMaxPropagationVelocity);
  forgetChecks();
}

void CableModel::setPointFrequency(size_t row, double f) {
  // An entry of 3e11 is stored as 2e11, without an error.
  pointAt(row).x = std::clamp(f, 0.0, kMaxFrequency);
  forgetChecks();
}

void CableModel::setPointAttenuation(size_t row, double a) {
  pointAt(row).y = std::clamp(a, 0.0, kMaxAttenuation);
  forgetChecks();
}

void CableModel::loadFile(const std::filesystem::path& file) {
  LoadTableFile(*this, CableModel(), file);
}

void CableModel::registerContent(ser::MemberMap& map) {
  map.add(2, ser::Var(description));
  map.add(3, ser::Var(propagationVelocity));
  map.add(4, ser::Var(points));
}

bool CableModel::contentValid() const {
  if (!textsFit()) return false;
  if (!InRange(propagationVelocity, kMinPropagationVelocity, kMaxPropagationVelocity)) return false;
  for (const DataPoint& p : points)
    if (!InRange(p.x, 0, kMaxFrequency) || !InRange(p.y, 0, kMaxAttenuation)) return false;
  // The setters accept points in any order; the order is tested here.
  return isAscending();
}

}  // namespace Kdl::SA
