/*
 * Builds two limit lines with their common switches, and two display lines as nested groups whose
 * settings can be left out of the stored data. The getters return settings by slot, so the enums
 * must follow the row order.
 */
#include "setups/LineSettings.h"

namespace Kdl::SA {

using namespace Kdl::Common;

namespace {

enum LineGroupSlot : size_t { kLimitLine0, kLimitLine1, kLimitLineBeepState, kLimitLinesEnabled };
enum DisplayLineSlot : size_t { kDisplayLineState, kDisplayLinePosition };

constexpr auto kDisplayLineStateNames = KDL_NAMES2("DisplayLineState");
constexpr auto kDisplayLinePositionNames = KDL_NAMES2("DisplayLinePosition");

// Without storage both settings still exist with the same names and defaults; only their ids
// change to kNotStored.
auto DisplayLineRows(uint32_t i, bool stored) {
  return std::array{
      EnumRow<OffOnType>(stored ? Id(0) : kNotStored, kDisplayLineStateNames.at(i), 0, kNoWrap),
      DoubleRow(stored ? Id(1) : kNotStored, kDisplayLinePositionNames.at(i), -20.0, -200.0, 200.0,
                Sys::Unit::dBm),
  };
}

}  // namespace

LineSettingsGroup::DisplayLine::DisplayLine(SettingFlags flags, uint32_t index, bool stored)
    : SettingsGroup(flags, DisplayLineRows(index, stored)) {}

LineSettingsGroup::LineSettingsGroup(const SetupParameters& p, bool storedDisplayLines)
    : SettingsGroup({p.checkOnCommit, p.transactional}) {
  // Four rows and two display lines; the first number must follow the list below.
  reserveMembers(4 + 2);  // the rows, the display lines
  build({
      KindRow<LimitLineSetting>(Id(0), "LimitLine[0]"),
      KindRow<LimitLineSetting>(Id(1), "LimitLine[1]"),
      EnumRow<OffOnType>(Id(10), "LimitLineBeepState", 0, kWrap),
      EnumRow<OffOnType>(Id(11), "LimitLinesEnabled", 1, kWrap),
  });
  // The flag is applied twice, to the ids of the line groups and to the settings inside them, so
  // the two levels agree. Stored lines get ids 100 and 101.
  displayLines_ = addEntries<DisplayLine>(
      storedDisplayLines ? 100 : kEntriesNotStored, 2,
      [&](uint32_t i) { return makeGroup<DisplayLine>(flags(), i, storedDisplayLines); });
}

LimitLineSetting* LineSettingsGroup::getLimitLine(uint32_t index) const {
  // An index above 1 gives a null pointer rather than an exception, so callers with a variable
  // index must test the result.
  if (index > 1) return nullptr;
  return get<LimitLineSetting>(index == 0 ? kLimitLine0 : kLimitLine1);
}
EnumSetting<OffOnType>* LineSettingsGroup::getLimitLineBeepState() const {
  return get<EnumSetting<OffOnType>>(kLimitLineBeepState);
}
EnumSetting<OffOnType>* LineSettingsGroup::getLimitLinesEnabled() const {
  return get<EnumSetting<OffOnType>>(kLimitLinesEnabled);
}
EnumSetting<OffOnType>* LineSettingsGroup::getDisplayLineState(uint32_t line) const {
  return displayLines_.at(line).get<EnumSetting<OffOnType>>(kDisplayLineState);
}
DoubleSetting* LineSettingsGroup::getDisplayLinePosition(uint32_t line) const {
  return displayLines_.at(line).get<DoubleSetting>(kDisplayLinePosition);
}

}  // namespace Kdl::SA
