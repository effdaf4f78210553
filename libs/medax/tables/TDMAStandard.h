// The TDMA burst-power standard ("SaTdmaStandard", ".TDMSTD"). Its ids are numbered from 10
// without gaps, so an id means another member than in the occupied-bandwidth standard (13 is a
// double here, an enumeration there: a named file of one read as the other is a TypeMismatch).
// The sweep time may go down to 1 microsecond here.
#pragma once

#include <filesystem>

#include "tables/Standard.h"
#include "values/Enumerations.h"

// X(id, Type, Name, initial, rule)
#define KDL_TDMA_STANDARD_MEMBERS(X)                                                   \
  X(10, OffOnType, AutoResolutionBandwidth, 0, true)                                   \
  X(11, OffOnType, AutoVideoBandwidth, 0, true)                                        \
  X(12, OffOnType, AutoSweepTime, 0, true)                                             \
  X(13, double, ResolutionBandwidth, 0,                                                \
    On(AutoResolutionBandwidth) || OneOf(kStandardRbwSet, ResolutionBandwidth))        \
  X(14, double, VideoBandwidth, 0,                                                     \
    On(AutoVideoBandwidth) || OneOf(kStandardVbwSet, VideoBandwidth))                  \
  X(15, double, SweepTime, 0, On(AutoSweepTime) || InRange(SweepTime, 0.000001, 1000)) \
  X(16, ::TraceDetector, TraceDetector, 0, IsDetector(TraceDetector))                  \
  X(17, double, BurstLength, 0, InRange(BurstLength, 0.000001, 1000))

namespace Kdl::SA {

class TDMAStandard : public Standard {
 public:
  TDMAStandard();

  KDL_TDMA_STANDARD_MEMBERS(KDL_STANDARD_ACCESSORS)

  // Resolution bandwidth, video bandwidth, sweep time, trace detector, burst length.
  bool hasValidValues() const override;
  void loadFile(const std::filesystem::path& file) override;

 protected:
  void registerOwn(Sys::Serialization::MemberMap& map) override;

 private:
  KDL_TDMA_STANDARD_MEMBERS(KDL_STANDARD_FIELD)
};

}  // namespace Kdl::SA
