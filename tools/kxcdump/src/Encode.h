// JSON (in the form the dump writes) → container file, byte for byte, members in the given order.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include "Json.h"
#include "Serialization/Stream.h"

namespace kxcdump {

// The JSON does not describe a container; the text names the place ("root[2].value: ...").
class EncodeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "magic" defaults to "Tavir" and "creator" to the empty text; "root" is required.
void EncodeContainer(const Json& document, Sys::Serialization::Destination& destination);

// Writes the file through a temporary file that replaces it only when everything was written.
void EncodeFile(const Json& document, const std::filesystem::path& file);

// The container's bytes, in memory.
std::string EncodeBytes(const Json& document);

}  // namespace kxcdump
