/*
 * Checks and registers the members that an adjacent-channel standard adds to a channel-power
 * standard. Checking and registration both run the base class first and then the additions, so a
 * file read here still has to meet the channel-power rules. Which limits are tested depends on
 * their switches.
 */
#include "tables/ACPStandard.h"

#include "Serialization/Members.h"

namespace Kdl::SA {

using namespace StandardRules;

namespace {

constexpr double kMinBandwidth = 100;
constexpr double kMaxBandwidth = 2e10;
constexpr double kMaxLimit = 500;

// A switched-off limit passes with whatever number it holds: 900 is refused only while enabled.
bool LimitHolds(OffOnType enabled, double limit) {
  return !On(enabled) || InRange(limit, -kMaxLimit, kMaxLimit);
}

}  // namespace

bool ACPStandard::hasValidTypeName() const {
  return isVersionAtLeast(1) && CHPStandard::hasValidTypeName();
}

bool ACPStandard::hasValidValues() const {
  if (!CHPStandard::hasValidValues()) return false;
  // The element counts come first because the loops below index all the vectors up to 12, and a
  // vector read from a file may be shorter.
  if (TxChannelSpacing.size() != kTxChannels) return false;
  for (const size_t n : {AdjChannelBandwidth.size(), AdjChannelSpacing.size(),
                         AdjChannelAbsLimit.size(), AdjChannelAbsLimitEnabled.size(),
                         AdjChannelRelLimit.size(), AdjChannelRelLimitEnabled.size()})
    if (n != kAdjChannels) return false;
  if (NofAdjChannels > kAdjChannels) return false;
  // With a channel bandwidth of 4e6, a spacing of 5e6 passes and 3e6 fails.
  for (const double spacing : TxChannelSpacing)
    if (!InRange(spacing, kMinBandwidth, kMaxBandwidth) || !AtLeast(spacing, getChannelBandwidth()))
      return false;
  for (size_t i = 0; i < kAdjChannels; ++i) {
    if (!InRange(AdjChannelBandwidth[i], kMinBandwidth, kMaxBandwidth)) return false;
    if (!InRange(AdjChannelSpacing[i], kMinBandwidth, kMaxBandwidth) ||
        !AtLeast(AdjChannelSpacing[i], AdjChannelBandwidth[i]))
      return false;
    if (!LimitHolds(AdjChannelAbsLimitEnabled[i], AdjChannelAbsLimit[i]) ||
        !LimitHolds(AdjChannelRelLimitEnabled[i], AdjChannelRelLimit[i]))
      return false;
  }
  return true;
}

void ACPStandard::loadFile(const std::filesystem::path& file) {
  LoadStandardFile(*this, file);
}

void ACPStandard::registerOwn(Sys::Serialization::MemberMap& map) {
  CHPStandard::registerOwn(map);
  KDL_ACP_STANDARD_MEMBERS(KDL_STANDARD_REGISTER)
  KDL_ACP_STANDARD_VECTORS(KDL_STANDARD_VECTOR_REGISTER)
}

}  // namespace Kdl::SA
