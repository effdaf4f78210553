/*
 * Turns tables of rows into the settings of a frequency block, a channel table and the group that
 * wraps the block. A row function gives the id, name and default of each setting, with limits or
 * permitted items where they apply; the constructors pass the rows to build(), and the getters
 * fetch a setting by its position in that table. The slot enums are those positions, so an enum
 * and its row function must keep the same order. In the frequency block the per-channel settings
 * sit in nested groups, reached first by channel and then by slot.
 */
#include "setups/FrequencySetups.h"

#include <array>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

#include "Runtime/Compare.h"

// The headers of the other sources of its unity batch (setups_modes in ../CMakeLists.txt): read
// before the using-directive of any of them.
#include "Serialization/Obsolete.h"
#include "setups/BandwidthSetup.h"
#include "setups/DtfMeasurementSetup.h"
#include "setups/ModeAmplitudeSetups.h"
#include "setups/NaGroups.h"
#include "setups/PmSetup.h"
#include "setups/SaTraceMarkerSettings.h"

namespace Kdl::SA {

using namespace Kdl::Common;

namespace {

// Positions of the rows in GroupRows(). They equal the stored ids here, but the getters use the
// position, so a row inserted in the middle needs its enumerator at the same place.
enum GroupSlot : size_t {
  kFreqInputMode,
  kCenterFreqStepSizeMode,
  kCenterFreqStepSizeManual,
  kFreqOffset
};
// Follows the row order of FrequencyChannelRows(), not the stored ids: kInternalStartFreq is slot
// 4 with id 100, while kLastSpan is slot 6 with id 4.
enum FrequencyChannelSlot : size_t {
  kCenterFreq,
  kSpan,
  kStartFreq,
  kStopFreq,
  kInternalStartFreq,
  kInternalStopFreq,
  kLastSpan,
  kZeroSpan,
  kFullSpan,
  kAutoSpan,
  kFreqIndicator,
};

// Each name table holds two entries, for channels 0 and 1; at(i) raises std::out_of_range for a
// third channel, which ends the construction.
constexpr auto kCenterFreqNames = KDL_NAMES2("CenterFreq");
constexpr auto kSpanNames = KDL_NAMES2("Span");
constexpr auto kStartFreqNames = KDL_NAMES2("StartFreq");
constexpr auto kStopFreqNames = KDL_NAMES2("StopFreq");
constexpr auto kInternalStartFreqNames = KDL_NAMES2("InternalStartFreq");
constexpr auto kInternalStopFreqNames = KDL_NAMES2("InternalStopFreq");
constexpr auto kLastSpanNames = KDL_NAMES2("LastSpan");
constexpr auto kZeroSpanNames = KDL_NAMES2("ZeroSpan");
constexpr auto kFullSpanNames = KDL_NAMES2("FullSpan");
constexpr auto kAutoSpanNames = KDL_NAMES2("AutoSpan");
constexpr auto kFreqIndicatorNames = KDL_NAMES2("FreqIndicator");
constexpr auto kChannelNrNames = KDL_NAMES2("ChannelNr");

// As lower and upper bound it leaves the internal frequencies and the last span without a finite
// limit.
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Equal to 10 units in the last place.
bool Same(double a, double b) {
  // Near 1 GHz one unit is about 1.2e-7 Hz, so ten absorb rounding of about a microhertz, while
  // frequencies 1 Hz apart still count as different.
  return Sys::AlmostEqual<double>(a, b, 10);
}

auto GroupRows() {
  return std::array{
      // Pilot and vision carrier entry are not offered.
      EnumRow<FreqInputMode>(Id(0), "FreqInputMode", 0, kNoWrap, 0b00111),
      EnumRow<CenterFreqStepSizeMode>(Id(1), "CenterFreqStepSizeMode", 0, kNoWrap),
      DoubleRow(Id(2), "CenterFreqStepSizeManual", 1'000'000, 1, 200'000'000'000, Sys::Unit::Hertz),
      DoubleRow(Id(3), "FreqOffset", 0, -100'000'000'000, 100'000'000'000, Sys::Unit::Hertz),
  };
}

// Derives a channel's defaults and limits from the range fmin to fmax, the smallest span smin and
// the start f1 and stop f2. With fmin 0, fmax 3 GHz, smin 10 Hz, f1 1 GHz and f2 2 GHz, the center
// is 1.5 GHz, limited to 5 Hz above 0 and 5 Hz below 3 GHz, and the span is 1 GHz. The last span
// starts at the whole range, 3 GHz, whatever f1 and f2 are.
auto FrequencyChannelRows(uint32_t i, double fmin, double fmax, double smin, double f1, double f2) {
  const auto hz = Sys::Unit::Hertz;
  const uint32_t zeroSpan = Same(f1, f2) ? 1 : 0;
  // Both ends must match: a start at fmin with a stop below fmax leaves the flag at 0.
  const uint32_t fullSpan = Same(f1, fmin) && Same(f2, fmax) ? 1 : 0;
  return std::array{
      DoubleRow(Id(0), kCenterFreqNames.at(i), (f1 + f2) / 2, fmin + smin / 2, fmax - smin / 2, hz),
      DoubleRow(Id(1), kSpanNames.at(i), f2 - f1, 0, fmax - fmin, hz),
      DoubleRow(Id(2), kStartFreqNames.at(i), f1, fmin, fmax - smin, hz),
      DoubleRow(Id(3), kStopFreqNames.at(i), f2, fmin + smin, fmax, hz),
      DoubleRow(Id(100), kInternalStartFreqNames.at(i), f1, -kInfinity, kInfinity, hz),
      DoubleRow(Id(101), kInternalStopFreqNames.at(i), f2, -kInfinity, kInfinity, hz),
      DoubleRow(Id(4), kLastSpanNames.at(i), fmax - fmin, -kInfinity, kInfinity, hz),
      EnumRow<OffOnType>(Id(5), kZeroSpanNames.at(i), zeroSpan, kNoWrap),
      EnumRow<OffOnType>(Id(6), kFullSpanNames.at(i), fullSpan, kNoWrap),
      EnumRow<OffOnType>(Id(7), kAutoSpanNames.at(i), 0, kNoWrap, 0b01),
      BoolRow(Id(8), kFreqIndicatorNames.at(i), false),
  };
}

// Slot 0 the table, slot 1 + i the channel number of channel i.
std::vector<SettingRow> ChannelTableRows(uint32_t channels) {
  // A vector, because the number of rows depends on the channel count. The channel numbers are
  // rows of the group itself, not nested groups; channel 1 is slot 2 with id 11.
  std::vector<SettingRow> rows;
  rows.reserve(1 + channels);
  rows.push_back(KindRow<ChannelTableSetting>(Id(0), "ChannelTable"));
  for (uint32_t i = 0; i < channels; ++i)
    rows.push_back(UnsignedRow(Id(10 + static_cast<int>(i)), kChannelNrNames.at(i), 0, 0, 100'000));
  return rows;
}

}  // namespace

CenterFrequencySetup::Channel::Channel(SettingFlags flags, uint32_t index, double minFrequency,
                                       double maxFrequency, double minSpan, double start,
                                       double stop)
    : SettingsGroup(
          flags, FrequencyChannelRows(index, minFrequency, maxFrequency, minSpan, start, stop)) {}

// Start and stop become the limits themselves, so each channel begins with its full-span flag at
// 1.
CenterFrequencySetup::CenterFrequencySetup(bool checkOnCommit, bool transactional,
                                           uint32_t channels, double minFrequency,
                                           double maxFrequency, double minSpan)
    : CenterFrequencySetup(checkOnCommit, transactional, channels, minFrequency, maxFrequency,
                           minSpan, minFrequency, maxFrequency) {}

CenterFrequencySetup::CenterFrequencySetup(bool checkOnCommit, bool transactional,
                                           uint32_t channels, double minFrequency,
                                           double maxFrequency, double minSpan, double start,
                                           double stop)
    : SettingsGroup({checkOnCommit, transactional}) {
  // Kept in a variable because its size is needed for the reservation before the rows are built.
  const auto rows = GroupRows();
  reserveMembers(rows.size() + channels);
  build(rows);
  // The channels follow the group's own rows, so slots 0 to 3 stay those of GroupSlot. Each
  // channel takes over the flags of this group and starts with the same frequencies.
  channels_ = addEntries<Channel>(10, channels, [&](uint32_t i) {
    return makeGroup<Channel>(flags(), i, minFrequency, maxFrequency, minSpan, start, stop);
  });
}

DoubleSetting* CenterFrequencySetup::getCenterFreqStepSizeManual() const {
  return get<DoubleSetting>(kCenterFreqStepSizeManual);
}
EnumSetting<FreqInputMode>* CenterFrequencySetup::getFreqInputMode() const {
  return get<EnumSetting<FreqInputMode>>(kFreqInputMode);
}
EnumSetting<CenterFreqStepSizeMode>* CenterFrequencySetup::getCenterFreqStepSizeMode() const {
  return get<EnumSetting<CenterFreqStepSizeMode>>(kCenterFreqStepSizeMode);
}
DoubleSetting* CenterFrequencySetup::getFreqOffset() const {
  return get<DoubleSetting>(kFreqOffset);
}
// The slot counts within the channel's own group, so it must come from FrequencyChannelSlot; slot
// 0 of the outer group is the input mode instead.
DoubleSetting* CenterFrequencySetup::getCenterFreq(uint32_t c) const {
  return channels_.at(c).get<DoubleSetting>(kCenterFreq);
}
DoubleSetting* CenterFrequencySetup::getSpan(uint32_t c) const {
  return channels_.at(c).get<DoubleSetting>(kSpan);
}
DoubleSetting* CenterFrequencySetup::getStartFreq(uint32_t c) const {
  return channels_.at(c).get<DoubleSetting>(kStartFreq);
}
DoubleSetting* CenterFrequencySetup::getStopFreq(uint32_t c) const {
  return channels_.at(c).get<DoubleSetting>(kStopFreq);
}
DoubleSetting* CenterFrequencySetup::getInternalStartFreq(uint32_t c) const {
  return channels_.at(c).get<DoubleSetting>(kInternalStartFreq);
}
DoubleSetting* CenterFrequencySetup::getInternalStopFreq(uint32_t c) const {
  return channels_.at(c).get<DoubleSetting>(kInternalStopFreq);
}
DoubleSetting* CenterFrequencySetup::getLastSpan(uint32_t c) const {
  return channels_.at(c).get<DoubleSetting>(kLastSpan);
}
EnumSetting<OffOnType>* CenterFrequencySetup::getZeroSpan(uint32_t c) const {
  return channels_.at(c).get<EnumSetting<OffOnType>>(kZeroSpan);
}
EnumSetting<OffOnType>* CenterFrequencySetup::getFullSpan(uint32_t c) const {
  return channels_.at(c).get<EnumSetting<OffOnType>>(kFullSpan);
}
EnumSetting<OffOnType>* CenterFrequencySetup::getAutoSpan(uint32_t c) const {
  return channels_.at(c).get<EnumSetting<OffOnType>>(kAutoSpan);
}
BoolSetting* CenterFrequencySetup::getFreqIndicator(uint32_t c) const {
  return channels_.at(c).get<BoolSetting>(kFreqIndicator);
}

ChannelTableSetup::ChannelTableSetup(bool checkOnCommit, bool transactional, uint32_t channels)
    : SettingsGroup({checkOnCommit, transactional}), channelCount_(channels) {
  build(ChannelTableRows(channels));
}

ChannelTableSetting* ChannelTableSetup::getChannelTable() const {
  return get<ChannelTableSetting>(0);
}
UnsignedIntegerSetting* ChannelTableSetup::getChannelNr(uint32_t c) const {
  // The rows are flat, so the channel is checked here before it becomes a slot. With two channels
  // the slots end at 2; channel 2 would ask for slot 3, which has no row.
  if (c >= channelCount_) throw std::out_of_range("Entry index out of range");
  return get<UnsignedIntegerSetting>(1 + c);
}

// The block is moved into the base group, and center_ keeps the plain pointer that addGroup
// returns. It must not be null, since the accessors below use it unchecked.
FrequencyGroup::FrequencyGroup(SettingFlags flags, std::unique_ptr<CenterFrequencySetup> center)
    : SettingsGroup(flags), center_(addGroup(Id(0), std::move(center))) {}

// Span, start frequency and last span have no accessor in this class; they are reached through
// getCenterFrequencySetup().
DoubleSetting* FrequencyGroup::getCenterFreqStepSizeManual() const {
  return center_->getCenterFreqStepSizeManual();
}
EnumSetting<FreqInputMode>* FrequencyGroup::getFreqInputMode() const {
  return center_->getFreqInputMode();
}
EnumSetting<CenterFreqStepSizeMode>* FrequencyGroup::getCenterFreqStepSizeMode() const {
  return center_->getCenterFreqStepSizeMode();
}
DoubleSetting* FrequencyGroup::getFreqOffset() const {
  return center_->getFreqOffset();
}
DoubleSetting* FrequencyGroup::getCenterFreq(uint32_t c) const {
  return center_->getCenterFreq(c);
}
DoubleSetting* FrequencyGroup::getStopFreq(uint32_t c) const {
  return center_->getStopFreq(c);
}
DoubleSetting* FrequencyGroup::getInternalStartFreq(uint32_t c) const {
  return center_->getInternalStartFreq(c);
}
DoubleSetting* FrequencyGroup::getInternalStopFreq(uint32_t c) const {
  return center_->getInternalStopFreq(c);
}
EnumSetting<OffOnType>* FrequencyGroup::getZeroSpan(uint32_t c) const {
  return center_->getZeroSpan(c);
}
EnumSetting<OffOnType>* FrequencyGroup::getFullSpan(uint32_t c) const {
  return center_->getFullSpan(c);
}
EnumSetting<OffOnType>* FrequencyGroup::getAutoSpan(uint32_t c) const {
  return center_->getAutoSpan(c);
}
BoolSetting* FrequencyGroup::getFreqIndicator(uint32_t c) const {
  return center_->getFreqIndicator(c);
}

}  // namespace Kdl::SA
