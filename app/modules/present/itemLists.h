// The item lists of a sweep: which setting items make up its measurement-setup list and which
// result items its results list, for the screen panes, the status text or the CSV export, and
// the texts the panes draw for them.
//
// A list is a value built for one sweep and one destination; the screen's lists are kept per
// sweep by the presentation, the other destinations' lists belong to their caller.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

namespace vdk {

class Lang;
class Swp;

// Destinations of an item list.
inline constexpr int16_t kTargetScreen = 0;
inline constexpr int16_t kTargetStatus = 1;
inline constexpr int16_t kTargetCsv = 2;

// One line of a list: the item id (the text number of its label), its label, and the texts the
// pane draws: the text column (prefix and any value that is not a number), the number (drawn
// decimal-aligned) and the unit.
struct ItemLine {
  int32_t id = 0;
  QString label;
  QString text;
  QString number;
  QString unit;
};
using ItemList = std::vector<ItemLine>;

// A list never grows beyond this many lines.
inline constexpr size_t kMaxItemLines = 400;
// The emission-mask range count of a register and the ACLR channel counts are clamped to these
// before they index anything.
inline constexpr int kMaxSemRanges = 20;
inline constexpr int kMaxAclrChannels = 12;

// The lists of a sweep for a destination; empty when the sweep has no register.
ItemList SwMeasSetupLabsInit(const Swp& swp, const Lang& lang, int16_t swId, int16_t target);
ItemList SwMeasResultsLabsInit(const Swp& swp, const Lang& lang, int16_t swId, int16_t target);

// The ids of a list, in order.
std::vector<int32_t> ItemIds(const ItemList& list);

// The register's trace is shown (the phase and group-delay halves of Smith-chart and
// vector-voltmeter pairs never are) and can be shown at all.
bool SwIsTraceShown(const Swp& swp, int16_t rgId);
bool SwIsTraceShowable(const Swp& swp, int16_t rgId);
// The shown sweeps among the first four of a window's chain.
int16_t SwGetNrOfShownSweeps(const Swp& swp, int16_t fmId);
// ": " for the first shown sweep of the window, else empty.
QString SwGetSetupTextPrefix(const Swp& swp, const Lang& lang, int16_t fmId, int16_t swId);

}  // namespace vdk
