// The line groups: two limit lines, the limit-line beeper and switch, and two display lines.
// The spectrum analyzer's SaLineSettings and the network analyzer's NaLineSetup hold the same
// settings; the network analyzer does not store its display lines.
//
// Stored ids (in the spectrum and network-analyzer setups: 5): 0 "LimitLine[0]", 1
// "LimitLine[1]", 10 "LimitLineBeepState", 11 "LimitLinesEnabled", 100 + i display line i
// (spectrum analyzer only); in a display line 0 "DisplayLineState[i]", 1
// "DisplayLinePosition[i]".
#pragma once

#include <cstdint>

#include "setups/SettingsGroup.h"
#include "setups/SetupParameters.h"
#include "tables/LimitLineSetting.h"

namespace Kdl::SA {

class LineSettingsGroup : public SettingsGroup {
 public:
  struct DisplayLine : SettingsGroup {
    DisplayLine(SettingFlags flags, uint32_t index, bool stored);
  };

  // "LimitLine[0]" for 0, "LimitLine[1]" for 1, null for any other index.
  LimitLineSetting* getLimitLine(uint32_t index) const;
  Kdl::Common::EnumSetting<OffOnType>* getLimitLineBeepState() const;
  Kdl::Common::EnumSetting<OffOnType>* getLimitLinesEnabled() const;
  Kdl::Common::EnumSetting<OffOnType>* getDisplayLineState(uint32_t line) const;
  Kdl::Common::DoubleSetting* getDisplayLinePosition(uint32_t line) const;

 protected:
  // storedDisplayLines: the display lines are entries 100 and 101, else never stored.
  LineSettingsGroup(const SetupParameters& p, bool storedDisplayLines);

 private:
  Entries<DisplayLine> displayLines_;
};

class SaLineSettings : public LineSettingsGroup {
 public:
  explicit SaLineSettings(const SaSetupParameters& p) : LineSettingsGroup(p, true) {}
};

class NaLineSetup : public LineSettingsGroup {
 public:
  explicit NaLineSetup(const NaSetupParameters& p) : LineSettingsGroup(p, false) {}
};

}  // namespace Kdl::SA
