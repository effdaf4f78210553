// The emission-mask standard ("SaSEMStandard", ".SEMSTD" and ".TVSEM"): up to 20 frequency
// segments around the carrier, each with a range, a resolution bandwidth, a limit-check mode and
// absolute and relative start and stop limits, for the spectrum-analyzer mask (type 0) or the
// TV mask (type 1); any other type fails every segment's bandwidth rule.
//
// Stored members: those of every standard (Standard.h), then 9 Type (20), the eight segment
// vectors 10 to 17 (18, with their current element count) and 18 NrOfSegments (7). Segment i is
// element i of the vectors, for i below NrOfSegments.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "tables/Standard.h"
#include "values/Enumerations.h"

#define KDL_SEM_STANDARD_MEMBERS(X)  \
  X(9, SEMType::Type, Type, 0, true) \
  X(18, uint32_t, NrOfSegments, 0, true)

// V(id, Type, Name, elements, initial)
#define KDL_SEM_STANDARD_VECTORS(V)                         \
  V(10, double, RangeStart, kMaxSegments, -500000)          \
  V(11, double, RangeStop, kMaxSegments, 500000)            \
  V(12, double, RBW, kMaxSegments, 30000)                   \
  V(13, SemLimitCheckMode, LimitCheckMode, kMaxSegments, 1) \
  V(14, double, LimitStartAbs, kMaxSegments, 0)             \
  V(15, double, LimitStopAbs, kMaxSegments, 0)              \
  V(16, double, LimitStartRel, kMaxSegments, 0)             \
  V(17, double, LimitStopRel, kMaxSegments, 0)

namespace Kdl::SA {

class SEMStandard : public Standard {
 public:
  struct SEMType {
    enum Type : uint32_t { SpectrumAnalyzer = 0, Tv = 1, Other = 2 };
  };

  static constexpr size_t kMaxSegments = 20;
  // The narrowest segment whose limits are checked.
  static constexpr double kMinSegmentWidthTv = 30000;
  static constexpr double kMinSegmentWidthSa = 100000;
  // Each limit lies in [-400, 400].
  static constexpr double kMaxLimit = 400;
  // Last stop minus first start, at most (2e10 minus 1e8).
  static constexpr double kMaxMaskWidth = 1.99e10;
  static constexpr std::array<double, 4> kRbwSetSa = {30000, 100000, 300000, 1000000};
  static constexpr std::array<double, 5> kRbwSetTv = {10000, 30000, 100000, 300000, 1000000};

  SEMStandard();

  void setType(SEMType::Type type) {
    Type = type;
    touch();
  }
  uint32_t getNrOfSegments() const { return NrOfSegments; }
  void setNrOfSegments(uint32_t n) {
    NrOfSegments = n;
    touch();
  }
  KDL_SEM_STANDARD_VECTORS(KDL_STANDARD_VECTOR_ACCESSORS)

  // With n segments: every vector holds at least n elements and n is at most 20; no segment is
  // valid; otherwise the mask is symmetric (first start + last stop within 10 ulps of 0), the
  // segments do not overlap (touching is fine), a checked segment (mode other than 0) is at
  // least the type's minimum width wide, each RBW is one of the type's set, each limit lies in
  // [-400, 400], exactly one segment has mode 1 or 2, and the mask is at most 1.99e10 Hz wide.
  bool hasValidValues() const override;
  void loadFile(const std::filesystem::path& file) override;

 protected:
  void registerOwn(Sys::Serialization::MemberMap& map) override;

 private:
  KDL_SEM_STANDARD_MEMBERS(KDL_STANDARD_FIELD)
  KDL_SEM_STANDARD_VECTORS(KDL_STANDARD_VECTOR_FIELD)
};

}  // namespace Kdl::SA
