/*
 * Validates, loads and registers an emission mask whose segments are spread over eight parallel
 * vectors. hasValidValues first proves that the first NrOfSegments elements exist in each vector,
 * then checks the mask's symmetry, each segment in turn, and last the reference count and total
 * width.
 */
#include "tables/SEMStandard.h"

#include "Runtime/Compare.h"
#include "Serialization/Members.h"

namespace Kdl::SA {

using namespace StandardRules;

SEMStandard::SEMStandard() : Standard("SaSEMStandard", "Invalid standard") {}

bool SEMStandard::hasValidValues() const {
  const size_t n = NrOfSegments;
  if (n > kMaxSegments) return false;
  for (const size_t size :
       {RangeStart.size(), RangeStop.size(), RBW.size(), LimitCheckMode.size(),
        LimitStartAbs.size(), LimitStopAbs.size(), LimitStartRel.size(), LimitStopRel.size()})
    if (size < n) return false;
  // Must precede the symmetry test, where n - 1 would wrap for an empty mask.
  if (n == 0) return true;

  if (Sys::UlpDistance(RangeStart[0] + RangeStop[n - 1], 0.0) > kTableUlps) return false;
  const bool tv = Type == SEMType::Tv;
  const double minWidth = tv ? kMinSegmentWidthTv : kMinSegmentWidthSa;
  size_t counted = 0;
  for (size_t i = 0; i < n; ++i) {
    // Written as a negated <= so that a NaN edge fails too. Two segments from -500000 to 500000
    // also fail, since 500000 lies above the second start.
    if (i > 0 && !(RangeStop[i - 1] <= RangeStart[i])) return false;
    const SemLimitCheckMode mode = LimitCheckMode[i];
    // Unchecked segments may be narrower, but their bandwidth and limits are still tested below.
    if (mode != SemLimitCheckMode::None && !AtLeast(RangeStop[i] - RangeStart[i], minWidth))
      return false;
    const bool rbwAllowed = Type == SEMType::SpectrumAnalyzer ? OneOf(kRbwSetSa, RBW[i])
                            : tv                              ? OneOf(kRbwSetTv, RBW[i])
                                                              : false;
    if (!rbwAllowed) return false;
    for (const double limit :
         {LimitStartAbs[i], LimitStopAbs[i], LimitStartRel[i], LimitStopRel[i]})
      if (!InRange(limit, -kMaxLimit, kMaxLimit)) return false;
    if (mode == SemLimitCheckMode::ReferenceChannel || mode == SemLimitCheckMode::ReferencePeak)
      ++counted;
  }
  if (counted != 1) return false;
  return RangeStop[n - 1] - RangeStart[0] <= kMaxMaskWidth;
}

void SEMStandard::loadFile(const std::filesystem::path& file) {
  LoadStandardFile(*this, file);
}

void SEMStandard::registerOwn(Sys::Serialization::MemberMap& map) {
  KDL_SEM_STANDARD_MEMBERS(KDL_STANDARD_REGISTER)
  KDL_SEM_STANDARD_VECTORS(KDL_STANDARD_VECTOR_REGISTER)
}

}  // namespace Kdl::SA
