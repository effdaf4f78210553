/*
 * Maps instrument paths onto one host folder. The constructor fixes the root as a canonical path;
 * resolve then joins the session folder and the request into one list of components and walks it
 * from the root, checking each name and its entry on disk before going deeper. Nothing is cached,
 * so an answer describes the disk at the time of the call.
 */
#include "instrument_fs.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <cstdlib>
#include <stdexcept>

namespace sim {

std::vector<std::string> SplitInstrumentPath(std::string_view path) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : path) {
    if (c == '\\' || c == '/') {
      if (!cur.empty()) out.push_back(std::move(cur));
      // A moved-from string has an unspecified value, so it is cleared before reuse.
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) out.push_back(std::move(cur));
  return out;
}

bool InstrumentFs::IsServableName(std::string_view name) {
  if (name.empty() || name.front() == '.') return false;
  for (char c : name) {
    // Where char is signed, bytes from 0x80 up would be negative and fail the 0x20 test; unsigned
    // lets UTF-8 names through.
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F || c == '/' || c == '\\' || c == ':' || c == '"') return false;
  }
  return true;
}

InstrumentFs::InstrumentFs(const std::string& root) {
  char* real = ::realpath(root.c_str(), nullptr);
  if (!real) throw std::runtime_error("cannot open the root folder " + root);
  root_ = real;
  std::free(real);
  struct stat st {};
  if (::stat(root_.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    throw std::runtime_error(root + " is not a folder");
  }
}

std::optional<ResolvedPath> InstrumentFs::resolve(std::string_view cwd,
                                                  std::string_view path) const {
  std::vector<std::string> parts;
  const bool absolute = !path.empty() && (path.front() == '\\' || path.front() == '/');
  // With cwd "\A", "b/c" gives A, b, c but "\b" gives only b.
  if (!absolute) parts = SplitInstrumentPath(cwd);
  for (auto& p : SplitInstrumentPath(path)) parts.push_back(std::move(p));

  ResolvedPath out;
  out.host = root_;
  out.exists = true;
  out.isDirectory = true;
  for (size_t i = 0; i < parts.size(); ++i) {
    std::string name = parts[i];
    if (!IsServableName(name)) return std::nullopt;
    if (!out.exists || !out.isDirectory) return std::nullopt;  // a missing folder on the way
    std::string candidate = out.host + "/" + name;
    struct stat st {};
    // lstat reports a link itself, not its target; an exact spelling wins over the scan below.
    bool found = ::lstat(candidate.c_str(), &st) == 0;
    if (!found) {
      // The instrument does not tell names apart by case.
      if (DIR* d = ::opendir(out.host.c_str())) {
        while (dirent* e = ::readdir(d)) {
          if (::strcasecmp(e->d_name, name.c_str()) == 0 && IsServableName(e->d_name)) {
            name = e->d_name;
            candidate = out.host + "/" + name;
            found = ::lstat(candidate.c_str(), &st) == 0;
            break;
          }
        }
        ::closedir(d);
      }
    }
    if (found && S_ISLNK(st.st_mode)) return std::nullopt;  // never leave through a link
    // A missing entry keeps the requested spelling; any further component is then refused by the
    // exists check above.
    out.host = candidate;
    out.instrument += "\\" + name;
    out.exists = found;
    out.isDirectory = found && S_ISDIR(st.st_mode);
  }
  if (out.instrument.empty()) out.instrument = "\\";
  return out;
}

}  // namespace sim
