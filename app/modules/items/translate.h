// Unit texts: the unit numbers of the register records (0 to 43) and their texts in the current
// user-interface language, both ways.
#pragma once

#include <QString>
#include <cstdint>

namespace vdk {

class Lang;

// The unit number that no unit text matches (the first number outside the table).
inline constexpr uint8_t kUnitUnknown = 44;

// The text of a unit number; "Unknown" for a number outside 0 to 43.
QString SuUnitToString(const Lang& lang, uint8_t unit);
// The smallest unit number whose text equals `text` exactly (case-sensitive, nothing trimmed);
// kUnitUnknown when none does. The empty text is unit 0.
uint8_t SuUnitToNumber(const Lang& lang, const QString& text);

}  // namespace vdk
