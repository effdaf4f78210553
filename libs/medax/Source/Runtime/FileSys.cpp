#include "Runtime/FileSys.h"

#include <sys/stat.h>

#include <cerrno>
#include <vector>

#include "Runtime/Format.h"

namespace Sys {

FileException::FileException(int code)
    : std::runtime_error(FormatString("File system error (code %d)", code)), code_(code) {}

FileSys::FileSys() {
  roots_.insert(current_);
  rescan();
}

std::string FileSys::normalize(const std::string& path) {
  const bool absolute = !path.empty() && (path[0] == '/' || path[0] == '\\');
  std::vector<std::string> parts;
  std::string part;
  auto flush = [&] {
    if (part.empty() || part == ".") {
      part.clear();
      return;
    }
    if (part == ".." && !parts.empty() && parts.back() != "..")
      parts.pop_back();
    else
      parts.push_back(part);
    part.clear();
  };
  for (char c : path) {
    if (c == '/' || c == '\\')
      flush();
    else
      part += c;
  }
  flush();
  std::string out = absolute ? "/" : "";
  for (size_t k = 0; k < parts.size(); ++k) {
    if (k) out += '/';
    out += parts[k];
  }
  return out;
}

namespace {

std::string withTrailingSlash(std::string s) {
  if (s.empty() || s.back() != '/') s += '/';
  return s;
}

}  // namespace

std::string FileSys::resolve(const std::string& path) const {
  std::string full = path;
  const bool absolute = !full.empty() && (full[0] == '/' || full[0] == '\\');
  if (!absolute) {
    if (!current_.empty() && !full.empty() && current_.back() != '/')
      full = current_ + "/" + full;
    else
      full = current_ + full;
  }
  full = normalize(full);
  if (full.empty() || full[0] != '/') return std::string();
  // Accepted only when equal to a root or below one ("/a/b" is not accepted for a root "/a/b/c").
  const std::string candidate = withTrailingSlash(full);
  for (const auto& root : roots_) {
    const std::string prefix = withTrailingSlash(root);
    if (candidate.compare(0, prefix.size(), prefix) == 0) return full;
  }
  return std::string();
}

bool FileSys::exists(const std::string& path) const {
  const std::string resolved = resolve(path);
  if (resolved.empty()) throw FileException(kAccessDenied);
  struct stat st {};
  if (::stat(resolved.c_str(), &st) == 0) return true;
  switch (errno) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
    case ENXIO:
    case ENODEV:
    case EINVAL:
      return false;
    default:
      throw FileException(errno);
  }
}

void FileSys::addRoot(const std::string& path) {
  if (!ownRoots_ && !roots_.empty()) {
    ownRoots_ = true;
    roots_.clear();
    rescan();
  }
  roots_.insert(normalize(path));
}

void FileSys::addTemporaryRoot(const std::string& path) {
  addRoot(path);
  removal_.insert(normalize(path));
}

void FileSys::rescan() {
  for (const auto& r : removal_) roots_.erase(r);
  removal_.clear();
}

}  // namespace Sys
