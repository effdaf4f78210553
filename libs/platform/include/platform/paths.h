// Names that arrive from outside (the instrument, settings, older files) may use '\' or '/'.
// Such a name never leaves its intended folder.
#pragma once

#include <platform/export.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::paths {

// The components of a path split on both separators; empty components are dropped.
VDK_EXPORT std::vector<std::string> SplitPath(std::string_view path);

// The last component of a path split on both separators ("" for "dir/").
VDK_EXPORT std::string LeafName(std::string_view path);

// True for a single, harmless file name: not empty, not "." or "..", no separator, no drive
// colon, no control character.
VDK_EXPORT bool IsSafeLeafName(std::string_view name);

// True for a relative path whose every component is a safe leaf name.
VDK_EXPORT bool IsSafeRelativePath(std::string_view path);

// folder + "/" + name when name is a safe leaf name; nothing otherwise.
VDK_EXPORT std::optional<std::string> JoinInside(std::string_view folder, std::string_view name);

// The lower-cased extension without the dot ("" when there is none).
VDK_EXPORT std::string LowerExtension(std::string_view path);

}  // namespace platform::paths
