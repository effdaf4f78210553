// The occupied-bandwidth standard ("SaObwStandard", ".OBWSTD"): the channel-power members 10 to
// 19 (CHPStandard.h) with their rules, without the power unit. Its read and write errors say
// "Invalid occupied bandwidth standard".
#pragma once

#include <filesystem>

#include "tables/CHPStandard.h"

namespace Kdl::SA {

class OBWStandard : public Standard {
 public:
  OBWStandard();

  KDL_CHP_SHARED_MEMBERS(KDL_STANDARD_ACCESSORS)

  // Span, resolution bandwidth, video bandwidth, sweep time, trace detector, channel bandwidth.
  bool hasValidValues() const override;
  void loadFile(const std::filesystem::path& file) override;

 protected:
  void registerOwn(Sys::Serialization::MemberMap& map) override;

 private:
  KDL_CHP_SHARED_MEMBERS(KDL_STANDARD_FIELD)
};

}  // namespace Kdl::SA
