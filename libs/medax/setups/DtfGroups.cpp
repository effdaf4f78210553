#include "setups/DtfGroups.h"

#include "setups/NaGroups.h"

namespace Kdl::SA {

namespace {

constexpr double kHalfSpan = 1'180'432'803;

std::unique_ptr<CenterFrequencySetup> DtfCenter(const DtfSetupParameters& p) {
  const double middle = (p.maxFrequency - p.minFrequency) / 2;
  return std::make_unique<CenterFrequencySetup>(p.checkOnCommit, p.transactional, p.channelCount,
                                                p.minFrequency, p.maxFrequency, p.minSpan,
                                                middle - kHalfSpan, middle + kHalfSpan);
}

}  // namespace

DtfBandwidthSetup::DtfBandwidthSetup(const DtfSetupParameters& p)
    : ModeBandwidthGroup(FlagsOf(p), p.channelCount, {p.rbwMin, p.rbwMax, 1'000'000},
                         {p.vbwMin, p.vbwMax, 1'000'000}) {
  for (uint32_t c = 0; c < p.channelCount; ++c) getVbw()->getEnabled(c)->assign(0);
}

DtfSweepSetup::DtfSweepSetup(const DtfSetupParameters& p)
    : ModeSweepGroup(FlagsOf(p), p.channelCount, p.minSweepTime, p.maxSweepTime, p.minSweepTime,
                     p.initialSweepTime) {}

DtfFrequencySetup::DtfFrequencySetup(const DtfSetupParameters& p)
    : FrequencyGroup(FlagsOf(p), DtfCenter(p)) {
  PinFrequencyOffsetAndInputModes(*getCenterFrequencySetup());
}

}  // namespace Kdl::SA
