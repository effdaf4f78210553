#include "modules/items/translate.h"

#include <array>

#include "modules/shell/lang.h"

namespace vdk {
namespace {

// Text number of each unit number (0 has no text in the table: its text is empty).
constexpr std::array<int32_t, 44> kUnitTextIds = {
    12345, 12348, 12355, 12361, 12364, 12374, 12371, 12389, 12380, 12381, 12347,
    12356, 12357, 12358, 12366, 12366, 12366, 12350, 12390, 12351, 12375, 12376,
    12349, 12386, 12387, 12369, 12388, 12373, 12391, 12392, 12393, 12396, 12397,
    12399, 12400, 12401, 12402, 12403, 12407, 12398, 12408, 12409, 12410, 12411};

constexpr int32_t kTextUnknown = 10713;  // "Unknown"

}  // namespace

QString SuUnitToString(const Lang& lang, uint8_t unit) {
  return lang.LangGetStr(unit < kUnitTextIds.size() ? kUnitTextIds[unit] : kTextUnknown);
}

uint8_t SuUnitToNumber(const Lang& lang, const QString& text) {
  // Every unit is recognised, "ppm" and "/s" as well: a text the program shows reads back.
  for (uint8_t unit = 0; unit < kUnitTextIds.size(); ++unit)
    if (SuUnitToString(lang, unit) == text) return unit;
  return kUnitUnknown;
}

}  // namespace vdk
