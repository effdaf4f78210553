// Checks on text that goes into a command line, so that it cannot end a string or a command.
#pragma once

#include <string_view>

namespace kxscpi {

// True when no byte is a control character (below 0x20, or 0x7F).
bool HasNoControlBytes(std::string_view text);

// A name that goes between double quotes: no double quote and no control byte.
bool IsSafeQuotedName(std::string_view name);

// A whole command line from a caller: no control byte (so no line end), and every string it
// opens (double- or single-quoted) is closed again, so text appended after it stays a command.
bool IsSafeCommandText(std::string_view text);

}  // namespace kxscpi
