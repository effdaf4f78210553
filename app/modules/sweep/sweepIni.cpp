/*
 * Maps the named settings of one ini section onto the default window records held by Swp, in both
 * directions. A single table pairs each key with a kind, a default and two small functions that
 * get and set the model value, so reading and writing walk the same list and cannot drift apart.
 * The kind decides how a number is stored in the file. Reading changes the defaults that
 * SwInitSweepWindow later copies into a new window; windows already open are not touched. The
 * black-and-white colours at the end are computed from the slot number and use neither the table
 * nor the file.
 */
#include "modules/sweep/sweepIni.h"

#include <platform/dc.h>

#include <array>
#include <functional>

#include "modules/shell/ini.h"
#include "modules/sweep/swp.h"

namespace vdk {

namespace {

const QString kSection = QStringLiteral("sweep");

// The cast gives the colour the signed type that Key::def and the colour slots use.
constexpr int32_t Rgb(uint8_t r, uint8_t g, uint8_t b) {
  return static_cast<int32_t>(platform::Rgb(r, g, b));
}

enum class Kind { Flag, Markers, Color };

// One key: how its default value is read from and written to the model's defaults.
struct Key {
  // A Latin-1 literal; it is both the key in the file and the text SwIniKeys returns.
  const char* name;
  Kind kind;
  // Used when the key is missing. For Flag and Markers it is narrowed to 16 bits on reading, so it
  // must fit there.
  int32_t def;
  std::function<int32_t(const Swp&)> get;
  std::function<void(Swp&, int32_t)> set;
};

// Only the low byte of the file's number reaches the field: 255 stays 255, but 256 becomes 0.
// decltype lets one macro serve fields of different integer types.
#define VDK_SWEEP_FLAG(name, def, field)                                              \
  Key {                                                                               \
    name, Kind::Flag, def, [](const Swp& s) -> int32_t { return s.field; },           \
        [](Swp& s, int32_t v) { s.field = static_cast<decltype(s.field)>(v & 0xFF); } \
  }

// The slot is captured by value, since the functions outlive this call inside the static table.
Key SlotKey(const char* name, int slot, int32_t def) {
  return {name, Kind::Color, def,
          [slot](const Swp& s) { return SwColorSlot(s.defaultSwWin, slot); },
          [slot](Swp& s, int32_t v) { SwSetColorSlot(s.defaultSwWin, slot, v); }};
}

// The index is that of SwSweepColors, where 1 to 4 are used, not a slot of the window record.
Key SweepKey(const char* name, size_t sweep) {
  return {name, Kind::Color, Rgb(247, 243, 16),
          [sweep](const Swp& s) { return s.SwSweepColors[sweep]; },
          [sweep](Swp& s, int32_t v) { s.SwSweepColors[sweep] = v; }};
}

// Built on the first call and kept for the life of the program, so callers may hold the reference.
const std::vector<Key>& Keys() {
  static const std::vector<Key> keys = {
      VDK_SWEEP_FLAG("ViewMeasSetup", 1, defaultWin.showStatusPane),
      VDK_SWEEP_FLAG("ViewMeasResults", 1, defaultWin.showResultsPane),
      VDK_SWEEP_FLAG("ViewDescr", 0, defaultWin.showDescription),
      {"ViewMarkers", Kind::Markers, 1,
       [](const Swp& s) -> int32_t { return s.defaultWin.showMarkers; },
       [](Swp& s, int32_t v) { s.defaultWin.showMarkers = v != 0 ? 2 : 0; }},
      VDK_SWEEP_FLAG("ViewAllYscales", 0, defaultSwWin.layoutWord),
      VDK_SWEEP_FLAG("ShowXGrid", 1, defaultSwWin.paneFlagA),
      VDK_SWEEP_FLAG("ShowYGrid", 1, defaultSwWin.paneFlagB),
      SlotKey("ColBg", 1, Rgb(0, 0, 24)),
      SlotKey("ColIn", 4, Rgb(255, 0, 0)),
      SweepKey("ColSw1", 1),
      SweepKey("ColSw2", 2),
      SweepKey("ColSw3", 3),
      SweepKey("ColSw4", 4),
      SlotKey("ColMem1", 20, Rgb(247, 243, 247)),
      SlotKey("ColMem2", 21, Rgb(247, 243, 247)),
      SlotKey("ColMem3", 22, Rgb(247, 243, 247)),
      SlotKey("ColMem4", 23, Rgb(247, 243, 247)),
      SlotKey("ColText", 2, Rgb(247, 243, 247)),
      SlotKey("ColGrid", 3, Rgb(206, 203, 206)),
      SlotKey("ColLL1", 5, Rgb(255, 0, 0)),
      SlotKey("ColLL2", 6, Rgb(255, 0, 0)),
      SlotKey("ColC1", 7, Rgb(0, 240, 240)),
      SlotKey("ColC2", 8, Rgb(0, 240, 240)),
      SlotKey("Ex1", 16, Rgb(0, 0, 255)),
      SlotKey("Ex2", 17, Rgb(0, 255, 0)),
      SlotKey("Ex3", 18, Rgb(0, 243, 247)),
      SlotKey("Ex4", 19, Rgb(255, 0, 0)),
  };
  return keys;
}

#undef VDK_SWEEP_FLAG

// The colours no key sets.
constexpr std::array<std::pair<int, int32_t>, 8> kFixedColors = {{
    {9, Rgb(247, 243, 247)},
    {10, Rgb(0, 255, 0)},
    {11, Rgb(255, 0, 0)},
    {12, Rgb(0, 243, 247)},
    {13, Rgb(255, 0, 0)},
    {14, Rgb(255, 227, 115)},
    {15, Rgb(0, 243, 247)},
    {24, Rgb(255, 128, 0)},
}};

}  // namespace

std::vector<QString> SwIniKeys() {
  std::vector<QString> out;
  for (const Key& k : Keys()) out.emplace_back(QString::fromLatin1(k.name));
  return out;
}

void SwIniReadSettings(Swp& swp, const Ini& ini, const QString& file) {
  for (const Key& k : Keys()) {
    // Colours go through IniReadColor because they need more than the 16 bits of the integer path.
    if (k.kind == Kind::Color)
      k.set(swp, ini.IniReadColor(file, kSection, k.name, k.def));
    else
      k.set(swp, ini.IniReadInt(file, kSection, k.name, static_cast<int16_t>(k.def)));
  }
  // These do not depend on the file. Together with the 16 slots that have keys they fill slots 1
  // to 24.
  for (const auto& [slot, color] : kFixedColors) SwSetColorSlot(swp.defaultSwWin, slot, color);
}

bool SwIniWriteSettings(const Swp& swp, const Ini& ini, const QString& file) {
  bool ok = true;
  for (const Key& k : Keys()) {
    const int32_t v = k.get(swp);
    switch (k.kind) {
      case Kind::Flag:
        // The write stands left of && so that it still runs after an earlier key has failed;
        // swapping the operands would skip the remaining keys.
        ok = ini.IniWriteInt(file, kSection, k.name, static_cast<int16_t>(v & 0xFF)) && ok;
        break;
      case Kind::Markers:
        // The model's 2 is written as 255, and the setter turns any nonzero number back into 2, so
        // the setting survives a round trip.
        ok = ini.IniWriteInt(file, kSection, k.name, static_cast<int16_t>(v ? 255 : 0)) && ok;
        break;
      case Kind::Color:
        ok = ini.IniWriteLong(file, kSection, k.name, v) && ok;
        break;
    }
  }
  return ok;
}

// Slots 3 to 6 and 15 to 24 end up grey, as does any number outside the slot range.
int32_t SwBlackWhiteColor(int slot) {
  constexpr int32_t kWhite = Rgb(255, 255, 255), kBlack = 0, kGrey = Rgb(128, 128, 128);
  if (slot == 1) return kWhite;
  if (slot == 2 || (slot >= 7 && slot <= 14)) return kBlack;
  return kGrey;
}

}  // namespace vdk
