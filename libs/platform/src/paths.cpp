/*
 * Works on path text alone, without touching the file system, and takes slash and backslash as
 * separators. The single-name check is the base rule: the relative path check applies it part by
 * part, and joining refuses names that fail it.
 */
#include <platform/paths.h>

#include <cctype>

namespace platform::paths {

// Empty parts are dropped: "/a//b/" gives "a" and "b".
std::vector<std::string> SplitPath(std::string_view path) {
  std::vector<std::string> parts;
  std::string cur;
  for (char c : path) {
    if (c == '/' || c == '\\') {
      if (!cur.empty()) parts.push_back(std::move(cur));
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) parts.push_back(std::move(cur));
  return parts;
}

std::string LeafName(std::string_view path) {
  const auto pos = path.find_last_of("/\\");
  return std::string(pos == std::string_view::npos ? path : path.substr(pos + 1));
}

bool IsSafeLeafName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    // Where char is signed, UTF-8 bytes from 0x80 up would be negative and fail the first test.
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F || c == '/' || c == '\\' || c == ':') return false;
  }
  return true;
}

bool IsSafeRelativePath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
  std::string_view rest = path;
  while (!rest.empty()) {
    const auto pos = rest.find_first_of("/\\");
    const auto part = rest.substr(0, pos);
    // An empty part fails here, so "a//b" is refused while "a/b/" passes.
    if (!IsSafeLeafName(part)) return false;
    if (pos == std::string_view::npos) break;
    rest = rest.substr(pos + 1);
    if (rest.empty()) break;  // a trailing separator names the folder itself
  }
  return true;
}

std::optional<std::string> JoinInside(std::string_view folder, std::string_view name) {
  if (!IsSafeLeafName(name)) return std::nullopt;
  std::string out(folder);
  // An empty folder gets no slash, which would make the result absolute.
  if (!out.empty() && out.back() != '/') out += '/';
  out += name;
  return out;
}

std::string LowerExtension(std::string_view path) {
  const std::string leaf = LeafName(path);
  // Searching the leaf alone ignores dots in folders: "a.b/c" has no extension.
  const auto dot = leaf.find_last_of('.');
  if (dot == std::string::npos) return {};
  std::string ext = leaf.substr(dot + 1);
  for (auto& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext;
}

}  // namespace platform::paths
