// Container file → JSON text.
//
//   {"magic": "Tavir", "creator": "...", "root": [ {"id": 0, "type": 7, "value": 7}, ... ]}
//
// A composite's value is the list of its members; a collection's value is
// {"elem": <code>, "items": [...]} (an item of a composite collection is a member list); a pair
// is [[code, value], [code, value]]; strings (15) and blobs (21) are lower-case hex; wide strings
// (16) are text, or {"hex": "..."} when their bytes are not UTF-8; booleans are true/false (a
// stored byte other than 0 or 1 is its number); integers are numbers; floats are the shortest
// numbers that read back to the same bits, and "Infinity", "-Infinity", "NaN" or "NaN:<hex bits>"
// where JSON has no number.
#pragma once

#include <filesystem>
#include <string>

#include "Serialization/Stream.h"

namespace kxcdump {

// Reads a whole container; raises the library's errors for what it cannot read. Bytes after the
// root's end are ignored, as every reader does.
std::string DumpContainer(Sys::Serialization::Source& source);
std::string DumpFile(const std::filesystem::path& file);
// The same for a container held in memory.
std::string DumpBytes(const std::string& bytes);

// The JSON number (or string) of a float or double, as the dump writes it.
std::string FloatText(float v);
std::string DoubleText(double v);

}  // namespace kxcdump
