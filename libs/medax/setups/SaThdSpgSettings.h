// The harmonic-distortion (THD) and spectrogram groups of the spectrum analyzer.
//
// Stored ids:
//   SaThdSettings   10 "ThdNrOfHarmonics", 11 "ThdFundamentalFreq"; the trigger and state
//                   settings are never stored
//   SaSpgSettings   0 "SpgRefLevel", 1 "SpgRefRange", 2 "SpgTimeLineSelected",
//                   4 "SpgScrollingOffset", 5 "SpgHold", 6 "SpgColorTable", 9 "SpgFullScreen",
//                   10 "CoupleSettingsToSpectrum", 100 + i time line i: an empty composite (its
//                   position "SpgTimeLinePos[i + 1]" is never stored; a read skips whatever it
//                   holds); "SpgClearSpectrogram" and "SpgInternalClear" are never stored
#pragma once

#include <cstdint>

#include "setups/SettingsGroup.h"
#include "setups/SetupParameters.h"

namespace Kdl::SA {

class SaThdSettings : public SettingsGroup {
 public:
  explicit SaThdSettings(const SaSetupParameters& p);

  Kdl::Common::UnsignedIntegerSetting* getNrOfHarmonics() const;
  Kdl::Common::EnumSetting<OffOnType>* getAutoProcessTrigger() const;
  Kdl::Common::EnumSetting<ThdState>* getState() const;
  Kdl::Common::EnumSetting<OffOnType>* getAdjustSettingsTrigger() const;
  Kdl::Common::EnumSetting<AdjustSettingsState>* getStartingSettingState() const;
  Kdl::Common::EnumSetting<AdjustSettingsState>* getAdjustSettingsState() const;
  Kdl::Common::DoubleSetting* getFundamentalFreq() const;
};

class SaSpgSettings : public SettingsGroup {
 public:
  struct TimeLine : SettingsGroup {
    TimeLine(SettingFlags flags, uint32_t index);
  };

  explicit SaSpgSettings(const SaSetupParameters& p);

  Kdl::Common::DoubleSetting* getRefLevel() const;
  Kdl::Common::DoubleSetting* getRefRange() const;
  // Time-line index 0 or 1: "SpgTimeLinePos[1]" or "SpgTimeLinePos[2]".
  Kdl::Common::IntegerSetting* getTimeLinePos(uint32_t line) const;
  Kdl::Common::UnsignedIntegerSetting* getTimeLineSelected() const;
  Kdl::Common::IntegerSetting* getScrollingOffset() const;
  Kdl::Common::EnumSetting<OffOnType>* getHold() const;
  Kdl::Common::EnumSetting<SpgColorTable>* getColorTable() const;
  Kdl::Common::BoolSetting* getClearSpectrogram() const;
  Kdl::Common::BoolSetting* getInternalClear() const;
  Kdl::Common::EnumSetting<OffOnType>* getFullScreen() const;
  Kdl::Common::EnumSetting<OffOnType>* getCoupleSettingsToSpectrum() const;

 private:
  Entries<TimeLine> timeLines_;
};

}  // namespace Kdl::SA
