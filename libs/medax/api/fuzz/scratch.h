// A folder for one fuzz run's files, in memory where there is a memory file system (a file
// rewritten for every input on a disk keeps the target waiting on the disk), removed with its
// contents at exit: nothing of the run stays behind.
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace fuzz {

inline std::string& ScratchFolderPath() {
  static std::string folder;
  return folder;
}

inline void RemoveScratchFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(ScratchFolderPath(), ignored);
}

// The folder of this run, made at the first call ("/tmp" itself where none can be made).
inline const std::string& ScratchFolder(const char* target) {
  std::string& folder = ScratchFolderPath();
  if (!folder.empty()) return folder;
  for (const char* base : {"/dev/shm/", "/tmp/"}) {
    std::string pattern = std::string(base) + target + ".XXXXXX";
    if (::mkdtemp(pattern.data())) {
      folder = pattern;
      std::atexit(RemoveScratchFolder);
      return folder;
    }
  }
  folder = "/tmp";
  return folder;
}

}  // namespace fuzz
