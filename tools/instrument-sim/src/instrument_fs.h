// The instrument's file system: a host folder served as "\". Instrument paths use "\" (or
// "/"), start at "\" when absolute and are otherwise relative to the session's folder. Every
// resolved path stays inside the root: "." and ".." components, names starting with ".",
// control characters and symbolic links are refused.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

struct ResolvedPath {
  std::string host;        // the host path inside the root
  std::string instrument;  // "\" + components joined by "\", in their case on disk
  bool exists = false;
  bool isDirectory = false;
};

class InstrumentFs {
 public:
  // `root` must be an existing folder.
  explicit InstrumentFs(const std::string& root);

  const std::string& root() const { return root_; }

  // Resolves `path` against the instrument folder `cwd`. Components match names on disk
  // without regard to case, as the instrument does; a missing last component is allowed (for
  // creating it), a missing folder on the way is not.
  std::optional<ResolvedPath> resolve(std::string_view cwd, std::string_view path) const;

  // A single safe name (no separator, no "." start, no control character, no quote or colon).
  static bool IsServableName(std::string_view name);

 private:
  std::string root_;
};

// The components of an instrument path, split on "\" and "/", empty ones dropped.
std::vector<std::string> SplitInstrumentPath(std::string_view path);

}  // namespace sim
