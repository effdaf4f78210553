// Test support for the settings groups of the setups: a text dump of a group from its walk, the
// golden texts it is compared with, and the checks every group goes through.
//
// One line per setting, in the order the group builds them:
//   <id path> <name> <kind> <fields>
//   10.0 Enabled[0] enum item=1 count=2 mask=0b11 wrap=0
//   10.1 Value[0] double value=3000000 min=100 max=3000000 unit=16
// The id path joins the member ids from the group down to the setting; "-" is a step that is
// never stored, a suffix r / w marks a member that is only read / only written, c one that is
// read always and written on a condition (written with stream parameter 0). Numbers are the
// shortest text that reads back to the same double, in plain decimals from 1e-5 to below 1e16
// (3000000, 0.00001) and as 1e-06, 1.7976931348623157e+308 outside; inf, -inf, nan. Enum masks
// are binary, one digit per item, item 0 rightmost; units are Sys::Unit::Type numbers. A channel
// table shows its name and band count (channeltable name="" bands=0).
#pragma once

#include <set>
#include <string>

#include "setups/SettingsGroup.h"

namespace setup_test {

std::string Number(double v);
std::string DumpSettings(const Kdl::SA::SettingsGroup& group);

// The text of libs/medax/tests/golden/setups/<name>.
std::string Golden(const std::string& name);
// The bytes of a file of the source tree (path from the repository root).
std::string SourceFile(const std::string& path);

// The id paths of the settings of a dump that a write with stream parameter 0 stores, and of the
// stored groups around never-stored settings (written, if only as empty composites).
std::set<std::string> WrittenPaths(const std::string& dump);
// The id paths of the settings that a group's stored form holds, as kxcdump reads them back:
// every composite whose path is in `expected` counts as one setting; composites on the way to
// them are descended into; anything else is reported as "?<path>".
std::set<std::string> StoredPaths(const std::string& containerBytes,
                                  const std::set<std::string>& expected);

// Moves every setting of the group off its current value (another item, the other flag, another
// value and unit, a channel table given a name and a band), through the settings' own mutators.
void MoveEverySetting(const Kdl::SA::SettingsGroup& group);

// The dump a fresh group shows after reading what a moved group wrote: the moved lines for
// settings that travel both ways, the fresh lines for every other setting; a setting read
// under an id that its twin is written under (paths <id>r and <id>w) shows, as its twin does,
// what the twin wrote.
std::string ExpectedAfterRead(const std::string& freshDump, const std::string& movedDump);

}  // namespace setup_test
