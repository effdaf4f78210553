/*
 * Builds the sweep time, sweep count and trigger settings of each channel and hands out pointers
 * to them. A group constructor passes its flags to the base, then adds one entry per channel; the
 * channel's own constructor gives its base the table of rows for that index. A getter picks the
 * channel's entry and then the setting by its slot, which is the row's position in that table.
 * Slots, tables and the types named in the getters therefore have to change together.
 */
#include "setups/SweepSetups.h"

namespace Kdl::SA {

using namespace Kdl::Common;

namespace {

// Slots count rows from 0 and are independent of stored ids: kSweepTimeCritical is slot 3 although
// its row has no stored id. Inserting a row in the middle of a table shifts the slots after it, so
// the enumerator must go in at the same place.
enum SweepTimeSlot : size_t { kSweepTime, kAutoSweepTime, kSweepTimeIndicator, kSweepTimeCritical };
enum SweepCountSlot : size_t { kSweepMode, kSweepCount };
enum TriggerSlot : size_t { kTriggerMode, kTriggerSource, kTriggerSlope, kTriggerDelay };

constexpr auto kSweepTimeNames = KDL_NAMES2("SweepTime");
constexpr auto kAutoSweepTimeNames = KDL_NAMES2("AutoSweepTime");
constexpr auto kSweepTimeIndicatorNames = KDL_NAMES2("SweepTimeIndicator");
constexpr auto kSweepTimeCriticalNames = KDL_NAMES2("SweepTimeCritical");
constexpr auto kSweepModeNames = KDL_NAMES2("SweepMode");
constexpr auto kSweepCountNames = KDL_NAMES2("SweepCount");
constexpr auto kTriggerModeNames = KDL_NAMES2("TriggerMode");
constexpr auto kTriggerSourceNames = KDL_NAMES2("TriggerSource");
constexpr auto kTriggerSlopeNames = KDL_NAMES2("TriggerSlope");
constexpr auto kTriggerDelayNames = KDL_NAMES2("TriggerDelay");

// The limits arrive as minimum, maximum, initial, but DoubleRow takes the initial value first. All
// three are doubles, so a swapped pair would still compile. With 0.005, 1000 and 0.1 the sweep
// time starts at 0.1 s and ranges from 0.005 to 1000 s.
auto SweepTimeRows(uint32_t i, double minimum, double maximum, double initial) {
  return std::array{
      DoubleRow(Id(0), kSweepTimeNames.at(i), initial, minimum, maximum, Sys::Unit::Second),
      EnumRow<OffOnType>(Id(1), kAutoSweepTimeNames.at(i), 1, kNoWrap),
      BoolRow(Id(2), kSweepTimeIndicatorNames.at(i), false),
      EnumRow<OffOnType>(kNotStored, kSweepTimeCriticalNames.at(i), 0, kNoWrap),
  };
}

// The count starts at 10 and ranges from 1 to 999, so a count of zero lies outside its limits.
auto SweepCountRows(uint32_t i) {
  return std::array{
      EnumRow<SweepMode>(Id(0), kSweepModeNames.at(i), 1, kNoWrap),
      UnsignedRow(Id(1), kSweepCountNames.at(i), 10, 1, 999),
  };
}

// Only the delay row takes the rounder; it starts at 0 and ranges up to 100 s. The pointer is
// borrowed, so the group that supplies it keeps ownership.
auto TriggerRows(uint32_t i, const DoubleRounder* microseconds) {
  return std::array{
      EnumRow<TriggerMode>(Id(0), kTriggerModeNames.at(i), 0, kNoWrap),
      EnumRow<TriggerSource>(Id(1), kTriggerSourceNames.at(i), 0, kNoWrap),
      EnumRow<TriggerSlope>(Id(2), kTriggerSlopeNames.at(i), 0, kNoWrap),
      DoubleRow(Id(3), kTriggerDelayNames.at(i), 0, 0, 100, Sys::Unit::Second, microseconds),
  };
}

}  // namespace

SweepTimeSetup::Channel::Channel(SettingFlags flags, uint32_t index, double minimum, double maximum,
                                 double initial)
    : SettingsGroup(flags, SweepTimeRows(index, minimum, maximum, initial)) {}

// The channels are added in the body because addEntries, makeGroup and flags() belong to the base,
// which has to be constructed first.
SweepTimeSetup::SweepTimeSetup(bool checkOnCommit, bool transactional, uint32_t channels,
                               double minimum, double maximum, double initial)
    : SettingsGroup({checkOnCommit, transactional}) {
  // The index i does two jobs: it places the entry at stored id 10 + i and selects the names of
  // the channel's settings. Channel 1 gets id 14 only if the base of 10 were 13, so the base must
  // stay 10 for ids 10 and 11 to keep meaning channels 0 and 1.
  channels_ = addEntries<Channel>(10, channels, [&](uint32_t i) {
    return makeGroup<Channel>(flags(), i, minimum, maximum, initial);
  });
}

// The type argument has to match the kind of row at that slot, here a DoubleRow. The getter is
// const, yet the setting it returns can be changed; it still belongs to the group.
DoubleSetting* SweepTimeSetup::getSweepTime(uint32_t channel) const {
  return channels_.at(channel).get<DoubleSetting>(kSweepTime);
}
EnumSetting<OffOnType>* SweepTimeSetup::getAutoSweepTime(uint32_t channel) const {
  return channels_.at(channel).get<EnumSetting<OffOnType>>(kAutoSweepTime);
}
BoolSetting* SweepTimeSetup::getSweepTimeIndicator(uint32_t channel) const {
  return channels_.at(channel).get<BoolSetting>(kSweepTimeIndicator);
}
EnumSetting<OffOnType>* SweepTimeSetup::getSweepTimeCritical(uint32_t channel) const {
  return channels_.at(channel).get<EnumSetting<OffOnType>>(kSweepTimeCritical);
}

SweepCountSetup::Channel::Channel(SettingFlags flags, uint32_t index)
    : SettingsGroup(flags, SweepCountRows(index)) {}

SweepCountSetup::SweepCountSetup(bool checkOnCommit, bool transactional, uint32_t channels)
    : SettingsGroup({checkOnCommit, transactional}) {
  channels_ =
      addEntries<Channel>(10, channels, [&](uint32_t i) { return makeGroup<Channel>(flags(), i); });
}

EnumSetting<SweepMode>* SweepCountSetup::getSweepMode(uint32_t channel) const {
  return channels_.at(channel).get<EnumSetting<SweepMode>>(kSweepMode);
}
UnsignedIntegerSetting* SweepCountSetup::getSweepCount(uint32_t channel) const {
  return channels_.at(channel).get<UnsignedIntegerSetting>(kSweepCount);
}

TriggerSetup::Channel::Channel(SettingFlags flags, uint32_t index,
                               const DoubleRounder* microseconds)
    : SettingsGroup(flags, TriggerRows(index, microseconds)) {}

// The rounder is made before the body runs because every channel's delay row receives its pointer;
// built later, the channels would be given an uninitialized pointer. A resolution of 1'000'000
// steps per second makes one step 1 microsecond. All channels share this one rounder.
TriggerSetup::TriggerSetup(bool checkOnCommit, bool transactional, uint32_t channels)
    : SettingsGroup({checkOnCommit, transactional}),
      rounder_(makeHelper<SingleRangeDoubleRounder>(uint64_t{1'000'000})) {
  channels_ = addEntries<Channel>(
      10, channels, [&](uint32_t i) { return makeGroup<Channel>(flags(), i, rounder_); });
}

EnumSetting<TriggerMode>* TriggerSetup::getTriggerMode(uint32_t channel) const {
  return channels_.at(channel).get<EnumSetting<TriggerMode>>(kTriggerMode);
}
EnumSetting<TriggerSource>* TriggerSetup::getTriggerSource(uint32_t channel) const {
  return channels_.at(channel).get<EnumSetting<TriggerSource>>(kTriggerSource);
}
EnumSetting<TriggerSlope>* TriggerSetup::getTriggerSlope(uint32_t channel) const {
  return channels_.at(channel).get<EnumSetting<TriggerSlope>>(kTriggerSlope);
}
DoubleSetting* TriggerSetup::getTriggerDelay(uint32_t channel) const {
  return channels_.at(channel).get<DoubleSetting>(kTriggerDelay);
}

}  // namespace Kdl::SA
