// The adjacent-channel standard: a channel-power standard (CHPStandard.h, same type name
// "SaChpStandard", so one file serves both) with eleven transmit-channel spacings and twelve
// adjacent channels, each with a bandwidth, a spacing and an absolute and a relative limit that
// can be switched on and off.
//
// Stored members: those of the channel-power standard, then 95 NofAdjChannels (7) and the seven
// vectors 96 to 102 (18, with their current element count); reading a vector replaces it, so a
// file can change an element count, which the check then refuses. A channel-power file holds
// none of them: loadFile of a named one fails (the fresh adjacent channels are zero), a read in
// place keeps the adjacent-channel values the standard had.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "tables/CHPStandard.h"

#define KDL_ACP_STANDARD_MEMBERS(X) X(95, uint32_t, NofAdjChannels, 0, true)

// V(id, Type, Name, elements, initial)
#define KDL_ACP_STANDARD_VECTORS(V)                   \
  V(96, double, TxChannelSpacing, 11, 0)              \
  V(97, double, AdjChannelBandwidth, 12, 0)           \
  V(98, double, AdjChannelSpacing, 12, 0)             \
  V(99, double, AdjChannelAbsLimit, 12, 0)            \
  V(100, OffOnType, AdjChannelAbsLimitEnabled, 12, 0) \
  V(101, double, AdjChannelRelLimit, 12, 0)           \
  V(102, OffOnType, AdjChannelRelLimitEnabled, 12, 0)

namespace Kdl::SA {

class ACPStandard : public CHPStandard {
 public:
  static constexpr size_t kTxChannels = 11;
  static constexpr size_t kAdjChannels = 12;

  ACPStandard() = default;

  KDL_ACP_STANDARD_MEMBERS(KDL_STANDARD_ACCESSORS)
  KDL_ACP_STANDARD_VECTORS(KDL_STANDARD_VECTOR_ACCESSORS)

  // Version 1 or later and the type name "SaChpStandard".
  bool hasValidTypeName() const override;
  // The channel-power rules; then 11 transmit spacings, 12 elements in each adjacent-channel
  // vector and at most 12 channels in use; each transmit spacing in [100, 2e10] Hz and at least
  // the channel bandwidth; each adjacent channel's bandwidth in [100, 2e10] Hz, its spacing in
  // [100, 2e10] Hz and at least its bandwidth, and each enabled limit in [-500, 500]. All 12
  // adjacent channels are checked whatever the number in use.
  bool hasValidValues() const override;
  void loadFile(const std::filesystem::path& file) override;

 protected:
  void registerOwn(Sys::Serialization::MemberMap& map) override;

 private:
  KDL_ACP_STANDARD_MEMBERS(KDL_STANDARD_FIELD)
  KDL_ACP_STANDARD_VECTORS(KDL_STANDARD_VECTOR_FIELD)
};

}  // namespace Kdl::SA
