// Small text helpers shared inside the library.
#pragma once

#include <platform/autostr.h>

#include <string>
#include <string_view>

namespace kxgen {

// A path split the way the C run time's path splitter does: drive with its colon, folder with
// its trailing separator (either '/' or '\'), name, extension with its dot (after the last dot).
struct PathParts {
  std::string drive;
  std::string folder;
  std::string name;
  std::string ext;
};
PathParts SplitPathParts(std::string_view path);

// ASCII lower case, as the 8-bit run time does in the C locale.
std::string Lower(std::string_view s);

// A new automation string of the bytes of s (caller frees).
inline char* NewBytes(std::string_view s) {
  return AutoStrAllocBytes(s.data(), static_cast<uint32_t>(s.size()));
}

}  // namespace kxgen
