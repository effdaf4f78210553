#include "setups/NaGroups.h"

#include <array>
#include <stdexcept>

namespace Kdl::SA {

using namespace Kdl::Common;

namespace {

enum NaChannelSlot : size_t { kStartFreqRestore, kStopFreqRestore };

constexpr auto kStartFreqRestoreNames = KDL_NAMES2("StartFreqRestore");
constexpr auto kStopFreqRestoreNames = KDL_NAMES2("StopFreqRestore");

auto NaChannelRows(uint32_t i, const NaSetupParameters& p) {
  const double fmin = p.minFrequency, fmax = p.maxFrequency, smin = p.minSpan;
  return std::array{
      DoubleRow(Id(0), kStartFreqRestoreNames.at(i), fmin, fmin, fmax - smin, Sys::Unit::Hertz),
      DoubleRow(Id(1), kStopFreqRestoreNames.at(i), fmax, fmin + smin, fmax, Sys::Unit::Hertz),
  };
}

}  // namespace

void PinFrequencyOffsetAndInputModes(CenterFrequencySetup& center) {
  center.getFreqInputMode()->disableItem(2);
  center.getFreqInputMode()->disableItem(3);
  center.getFreqInputMode()->disableItem(4);
  center.getFreqOffset()->setMinimum(0.0);
  center.getFreqOffset()->setMaximum(0.0);
}

NaBandwidthSetup::NaBandwidthSetup(const NaSetupParameters& p)
    : ModeBandwidthGroup(FlagsOf(p), p.channelCount, {p.rbwMin, p.rbwMax, 10'000},
                         {p.vbwMin, p.vbwMax, 1'000}) {
  for (uint32_t c = 0; c < p.channelCount; ++c) {
    getVbw()->getEnabled(c)->assign(0);
    getVbw()->getEnabled(c)->setEnabledMask(0b01);
  }
}

NaSweepSetup::NaSweepSetup(const NaSetupParameters& p)
    : ModeSweepGroup(FlagsOf(p), p.channelCount, p.minSweepTime, p.maxSweepTime, p.initialSweepTime,
                     p.initialSweepTime) {}

NaFrequencySetup::Channel::Channel(SettingFlags flags, uint32_t index, const NaSetupParameters& p)
    : SettingsGroup(flags, NaChannelRows(index, p)) {}

NaFrequencySetup::NaFrequencySetup(const NaSetupParameters& p)
    : FrequencyGroup(FlagsOf(p), std::make_unique<CenterFrequencySetup>(
                                     p.checkOnCommit, p.transactional, p.channelCount,
                                     p.minFrequency, p.maxFrequency, p.minSpan)) {
  for (size_t k = 0; k < channelTableSetups_.size(); ++k)
    channelTableSetups_[k] =
        addGroup(Id(1 + static_cast<int>(k)),
                 makeGroup<ChannelTableSetup>(p.checkOnCommit, p.transactional, p.channelCount));
  channels_ = addEntries<Channel>(10, p.channelCount,
                                  [&](uint32_t i) { return makeGroup<Channel>(flags(), i, p); });
  PinFrequencyOffsetAndInputModes(*getCenterFrequencySetup());
}

ChannelTableSetting* NaFrequencySetup::getChannelTable(uint32_t k) const {
  if (k >= channelTableSetups_.size()) throw std::out_of_range("Channel table index out of range");
  return channelTableSetups_[k]->getChannelTable();
}
DoubleSetting* NaFrequencySetup::getStartFreqRestore(uint32_t c) const {
  return channels_.at(c).get<DoubleSetting>(kStartFreqRestore);
}
DoubleSetting* NaFrequencySetup::getStopFreqRestore(uint32_t c) const {
  return channels_.at(c).get<DoubleSetting>(kStopFreqRestore);
}

}  // namespace Kdl::SA
