// Whether a file exists, for paths that resolve below one of a set of root folders.
#pragma once

#include <set>
#include <stdexcept>
#include <string>

namespace Sys {

// "File system error (code N)": N is 5 for a path outside every root, otherwise the errno value.
class FileException : public std::runtime_error {
 public:
  explicit FileException(int code);
  int code() const { return code_; }

 private:
  int code_;
};

// Paths use '/' or '\' as separators (both are accepted); relative paths are taken from the
// current folder, which is the root "/".
class FileSys {
 public:
  // The code of a path outside every root.
  static constexpr int kAccessDenied = 5;

  FileSys();
  virtual ~FileSys() = default;

  // True when the file exists. FileException for a path outside the roots or a system error.
  bool exists(const std::string& path) const;

  // The first call replaces the default root "/"; every call adds the path as a root.
  void addRoot(const std::string& path);
  // A root that the next rescan() removes again.
  void addTemporaryRoot(const std::string& path);
  void rescan();

  // Drops empty and "." components and resolves ".." where it has a component before it.
  static std::string normalize(const std::string& path);
  // The absolute normalized path, or "" when it lies outside every root.
  std::string resolve(const std::string& path) const;

  const std::set<std::string>& roots() const { return roots_; }

 private:
  bool ownRoots_ = false;
  std::set<std::string> roots_;
  std::set<std::string> removal_;
  std::string current_ = "/";
  std::string top_ = "/";
};

}  // namespace Sys
