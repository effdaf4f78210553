// Safe saving: every save writes a temporary file in the target's folder and renames it over the
// target only on success. A failed save leaves the old file byte-identical.
#pragma once

#include <platform/export.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform::files {

// Writes into a temporary file beside `target`; commit() renames it over the target. Where the
// file system allows it the temporary file has no name until commit() links it just before the
// rename, so a process killed while writing leaves nothing behind; elsewhere it is a hidden
// sibling `.NAME.vdk-XXXXXX` (the mark `.vdk-` keeps a user's `.NAME.backup` apart). open()
// removes such siblings of the target older than a minute (left by a process killed earlier).
// Destroying an uncommitted writer removes the temporary file.
class VDK_EXPORT AtomicFileWriter {
 public:
  AtomicFileWriter() = default;
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  // Creates the temporary file. Returns 0 or an errno value.
  [[nodiscard]] int open(const std::string& target);
  // Appends bytes. Returns 0 or an errno value (ENOSPC for a full disk); the first error sticks.
  [[nodiscard]] int write(const void* data, size_t n);
  // Flushes, closes and renames over the target. Returns 0 or an errno value.
  [[nodiscard]] int commit();
  // Removes the temporary file; the target is untouched.
  void discard();

  int fd() const { return fd_; }
  // A path that opens the temporary file (while open), for writers that take a path: the
  // process's own descriptor link for an unnamed file, else the hidden sibling's name.
  std::string openPath() const;
  // True when the temporary file has no name in the folder.
  bool unnamed() const { return temp_.empty() && fd_ >= 0; }
  int error() const { return error_; }

 private:
  int fd_ = -1;
  int error_ = 0;
  std::string target_;
  std::string temp_;
};

// Removes the program's marked temporary files (`.NAME.vdk-XXXXXX`, and those of such a file) in
// `folder` older than `minAgeSeconds`: of the file named `leaf`, or of any file when `leaf` is
// empty; only this user's regular files. Returns how many were removed.
VDK_EXPORT int RemoveStaleTemporaries(const std::string& folder, const std::string& leaf,
                                      int minAgeSeconds = 60);

// Writes a whole file safely. Returns 0 or an errno value.
[[nodiscard]] VDK_EXPORT int WriteFileAtomically(const std::string& path, std::string_view bytes);

// Reads a whole file of at most `maxBytes` bytes. Returns 0 or an errno value: EFBIG for a
// larger file, which is refused by its size before anything is read (a file that has no size,
// a pipe, is read no further than the limit).
[[nodiscard]] VDK_EXPORT int ReadFile(const std::string& path, std::string& out, uint64_t maxBytes);
// Reads a whole file of any size: only for files whose size the caller knows (the project's own
// fixtures and baselines). Everything read from outside takes the limit above.
[[nodiscard]] VDK_EXPORT int ReadFile(const std::string& path, std::string& out);

// A marked temporary name `.NAME.vdk-XXXXXX` beside `target` (not created, random suffix).
VDK_EXPORT std::string TempNameBeside(const std::string& target);

}  // namespace platform::files
