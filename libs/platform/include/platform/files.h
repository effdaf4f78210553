// Safe saving: every save writes a temporary file in the target's folder and renames it over the
// target only on success. A failed save leaves the old file byte-identical.
#pragma once

#include <platform/export.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform::files {

// Writes into a temporary file beside `target`; commit() renames it over the target. Destroying
// an uncommitted writer removes the temporary file.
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
  const std::string& tempPath() const { return temp_; }
  int error() const { return error_; }

 private:
  int fd_ = -1;
  int error_ = 0;
  std::string target_;
  std::string temp_;
};

// Writes a whole file safely. Returns 0 or an errno value.
[[nodiscard]] VDK_EXPORT int WriteFileAtomically(const std::string& path, std::string_view bytes);

// Reads a whole file. Returns 0 or an errno value.
[[nodiscard]] VDK_EXPORT int ReadFile(const std::string& path, std::string& out);

// A temporary file name in the folder of `target` (not created).
VDK_EXPORT std::string TempNameBeside(const std::string& target);

}  // namespace platform::files
