// The channel-power standard ("SaChpStandard", ".CHPSTD"): the parameters of a channel-power
// measurement. The adjacent-channel standard (ACPStandard.h) extends it and shares its type
// name; the occupied-bandwidth standard (OBWStandard.h) has its members without the power unit.
//
// Stored members: those of every standard (Standard.h), then the member table below (written
// only for a named, valid standard). All zero at construction; OffOnType 0 is off, 1 on.
#pragma once

#include <filesystem>

#include "tables/Standard.h"
#include "values/Enumerations.h"

// The members 10 to 19 of the channel-power and the occupied-bandwidth standard:
// X(id, Type, Name, initial, rule).
#define KDL_CHP_SHARED_MEMBERS(X)                                                    \
  X(10, OffOnType, AutoSpan, 0, true)                                                \
  X(11, OffOnType, AutoResolutionBandwidth, 0, true)                                 \
  X(12, OffOnType, AutoVideoBandwidth, 0, true)                                      \
  X(13, OffOnType, AutoSweepTime, 0, true)                                           \
  X(14, double, Span, 0, On(AutoSpan) || InRange(Span, 100, 2e10))                   \
  X(15, double, ResolutionBandwidth, 0,                                              \
    On(AutoResolutionBandwidth) || OneOf(kStandardRbwSet, ResolutionBandwidth))      \
  X(16, double, VideoBandwidth, 0,                                                   \
    On(AutoVideoBandwidth) || OneOf(kStandardVbwSet, VideoBandwidth))                \
  X(17, double, SweepTime, 0, On(AutoSweepTime) || InRange(SweepTime, 0.0001, 1000)) \
  X(18, ::TraceDetector, TraceDetector, 0, IsDetector(TraceDetector))                \
  X(19, double, ChannelBandwidth, 0, InRange(ChannelBandwidth, 100, 2e10))

#define KDL_CHP_STANDARD_MEMBERS(X) \
  KDL_CHP_SHARED_MEMBERS(X)         \
  X(20, AmptUnit, PowerUnit, 0, true)

namespace Kdl::SA {

class CHPStandard : public Standard {
 public:
  CHPStandard();

  KDL_CHP_STANDARD_MEMBERS(KDL_STANDARD_ACCESSORS)

  // The rules of the member table, in table order.
  bool hasValidValues() const override;
  void loadFile(const std::filesystem::path& file) override;

 protected:
  void registerOwn(Sys::Serialization::MemberMap& map) override;

 private:
  KDL_CHP_STANDARD_MEMBERS(KDL_STANDARD_FIELD)
};

}  // namespace Kdl::SA
