// Identification helpers of the instrument's system information. There is no registry here and
// no identification is set: both texts are empty.
#pragma once

#include <string>

namespace Sys::Common {

class SystemInfo {
 public:
  virtual ~SystemInfo() = default;
  std::u16string identification;
};

// One text for the process, empty.
inline const std::u16string& CurrentIdentification() {
  static const std::u16string text;
  return text;
}

// The registry value of that name: there is no registry, so always the empty text.
inline std::u16string ReadRegistryString(const std::u16string& /*valueName*/) {
  return {};
}

}  // namespace Sys::Common
