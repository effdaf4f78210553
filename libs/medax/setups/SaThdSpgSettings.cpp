/*
 * Builds the harmonic-distortion group and the spectrogram group, and fetches their settings by
 * position. The harmonic-distortion group is a single table of rows. The spectrogram group is put
 * together in three steps: two reference rows, then two time-line subgroups, then the remaining
 * rows. Getters pass a slot number to get, so the slot enums have to follow the order in which the
 * rows are built.
 */
#include "setups/SaThdSpgSettings.h"

namespace Kdl::SA {

using namespace Kdl::Common;

namespace {

// Slots follow the rows, not the stored ids, because rows that are not stored take a slot too:
// kFundamentalFreq is slot 6 but has id 11.
enum ThdSlot : size_t {
  kNrOfHarmonics,
  kAutoProcessTrigger,
  kState,
  kAdjustSettingsTrigger,
  kStartingSettingState,
  kAdjustSettingsState,
  kFundamentalFreq,
};
// Only plain rows are numbered. The time lines are added between slots 1 and 2 without taking a
// number, so kTimeLineSelected is 2. From there on slot and id part: kScrollingOffset is slot 3
// with id 4, kFullScreen slot 8 with id 9.
enum SpgSlot : size_t {
  kRefLevel,
  kRefRange,
  kTimeLineSelected,  // built after the time lines
  kScrollingOffset,
  kHold,
  kColorTable,
  kClearSpectrogram,
  kInternalClear,
  kFullScreen,
  kCoupleSettingsToSpectrum,
};

// Indexed from 0 while the names count from 1, so index 1 gives "SpgTimeLinePos[2]". The lookup
// uses at, which throws std::out_of_range past the end, so more time lines in the constructor need
// more names here.
constexpr std::array<const char*, 2> kTimeLinePosNames = {"SpgTimeLinePos[1]", "SpgTimeLinePos[2]"};

}  // namespace

SaThdSettings::SaThdSettings(const SaSetupParameters& p)
    : SettingsGroup({p.checkOnCommit, p.transactional}) {
  build({
      UnsignedRow(Id(10), "ThdNrOfHarmonics", 2, 1, 6),
      EnumRow<OffOnType>(kNotStored, "ThdAutoProcessTrigger", 0, kNoWrap),
      EnumRow<ThdState>(kNotStored, "ThdState", 0, kNoWrap),
      EnumRow<OffOnType>(kNotStored, "ThdAdjustsettingsTrigger", 0, kNoWrap),
      EnumRow<AdjustSettingsState>(kNotStored, "ThdStartingSettingState", 0, kNoWrap),
      EnumRow<AdjustSettingsState>(kNotStored, "ThdAdjustSettingsState", 0, kNoWrap),
      DoubleRow(Id(11), "ThdFundamentalFreq", 0, -200'000'000'000.0, 200'000'000'000.0,
                Sys::Unit::Hertz),
  });
}

UnsignedIntegerSetting* SaThdSettings::getNrOfHarmonics() const {
  return get<UnsignedIntegerSetting>(kNrOfHarmonics);
}
EnumSetting<OffOnType>* SaThdSettings::getAutoProcessTrigger() const {
  return get<EnumSetting<OffOnType>>(kAutoProcessTrigger);
}
EnumSetting<ThdState>* SaThdSettings::getState() const {
  return get<EnumSetting<ThdState>>(kState);
}
EnumSetting<OffOnType>* SaThdSettings::getAdjustSettingsTrigger() const {
  return get<EnumSetting<OffOnType>>(kAdjustSettingsTrigger);
}
EnumSetting<AdjustSettingsState>* SaThdSettings::getStartingSettingState() const {
  return get<EnumSetting<AdjustSettingsState>>(kStartingSettingState);
}
EnumSetting<AdjustSettingsState>* SaThdSettings::getAdjustSettingsState() const {
  return get<EnumSetting<AdjustSettingsState>>(kAdjustSettingsState);
}
DoubleSetting* SaThdSettings::getFundamentalFreq() const {
  return get<DoubleSetting>(kFundamentalFreq);
}

SaSpgSettings::TimeLine::TimeLine(SettingFlags flags, uint32_t index)
    : SettingsGroup(flags, {IntegerRow(kNotStored, kTimeLinePosNames.at(index), 0, 0, 1023)}) {}

SaSpgSettings::SaSpgSettings(const SaSetupParameters& p)
    : SettingsGroup({p.checkOnCommit, p.transactional}) {
  // The reference level starts at a fixed -20 dBm, while its limits come from the mode's record.
  build({
      DoubleRow(Id(0), "SpgRefLevel", -20, p.minReferenceLevel, p.maxReferenceLevel,
                Sys::Unit::dBm),
      DoubleRow(Id(1), "SpgRefRange", 100, 1, 150, Sys::Unit::dB),
  });
  timeLines_ =
      addEntries<TimeLine>(100, 2, [&](uint32_t i) { return makeGroup<TimeLine>(flags(), i); });
  // The selection runs from 0 to 2, three values for two time lines, so it is not itself an index
  // for getTimeLinePos, which takes 0 or 1.
  build({
      UnsignedRow(Id(2), "SpgTimeLineSelected", 0, 0, 2),
      IntegerRow(Id(4), "SpgScrollingOffset", 0, 0, 1023),
      EnumRow<OffOnType>(Id(5), "SpgHold", 0, kWrap),
      EnumRow<SpgColorTable>(Id(6), "SpgColorTable", 0, kNoWrap),
      BoolRow(kNotStored, "SpgClearSpectrogram", false),
      BoolRow(kNotStored, "SpgInternalClear", false),
      EnumRow<OffOnType>(Id(9), "SpgFullScreen", 0, kWrap),
      EnumRow<OffOnType>(Id(10), "CoupleSettingsToSpectrum", 0, kWrap),
  });
}

DoubleSetting* SaSpgSettings::getRefLevel() const {
  return get<DoubleSetting>(kRefLevel);
}
DoubleSetting* SaSpgSettings::getRefRange() const {
  return get<DoubleSetting>(kRefRange);
}
// The line picks the subgroup, and slot 0 is the only row inside it.
IntegerSetting* SaSpgSettings::getTimeLinePos(uint32_t line) const {
  return timeLines_.at(line).get<IntegerSetting>(0);
}
UnsignedIntegerSetting* SaSpgSettings::getTimeLineSelected() const {
  return get<UnsignedIntegerSetting>(kTimeLineSelected);
}
IntegerSetting* SaSpgSettings::getScrollingOffset() const {
  return get<IntegerSetting>(kScrollingOffset);
}
EnumSetting<OffOnType>* SaSpgSettings::getHold() const {
  return get<EnumSetting<OffOnType>>(kHold);
}
EnumSetting<SpgColorTable>* SaSpgSettings::getColorTable() const {
  return get<EnumSetting<SpgColorTable>>(kColorTable);
}
BoolSetting* SaSpgSettings::getClearSpectrogram() const {
  return get<BoolSetting>(kClearSpectrogram);
}
BoolSetting* SaSpgSettings::getInternalClear() const {
  return get<BoolSetting>(kInternalClear);
}
EnumSetting<OffOnType>* SaSpgSettings::getFullScreen() const {
  return get<EnumSetting<OffOnType>>(kFullScreen);
}
EnumSetting<OffOnType>* SaSpgSettings::getCoupleSettingsToSpectrum() const {
  return get<EnumSetting<OffOnType>>(kCoupleSettingsToSpectrum);
}

}  // namespace Kdl::SA
