// Small helpers shared by the link library's tests.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <utility>

#include <platform/autostr.h>
#include <platform/text.h>

namespace kxscpi::testing {

// Text out of an export, or "<null>".
inline std::string Text(char16_t* s) {
  if (!s) return "<null>";
  platform::AutoStr holder(s);
  return platform::text::Utf16ToUtf8(holder.utf16());
}

// A text argument passed by reference: `&ref` yields the address of a variable that holds the
// text's address, as the program passes it.
struct Ref {
  explicit Ref(std::string s) : text(std::move(s)), ptr(text.c_str()) {}
  std::string text;
  const char* ptr;
  const char* const* operator&() const { return &ptr; }
};

// A fresh folder under the system's temporary folder, removed with its contents at the end.
class TempDir {
 public:
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "kxscpi-test.XXXXXX").string();
    path_ = ::mkdtemp(tmpl.data());
  }
  ~TempDir() {
    if (!keep_) {
      std::error_code ec;
      std::filesystem::remove_all(path_, ec);
    }
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string operator/(const std::string& leaf) const { return path_ + "/" + leaf; }
  void keep() { keep_ = true; }

 private:
  std::string path_;
  bool keep_ = false;
};

inline std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Reproducible bytes of every value.
inline std::string PatternBytes(size_t n, uint32_t seed = 1) {
  std::string out(n, '\0');
  std::mt19937 gen(seed);
  for (size_t i = 0; i < n; i += 4) {
    const uint32_t v = gen();
    for (size_t k = 0; k < 4 && i + k < n; ++k) out[i + k] = static_cast<char>(v >> (8 * k));
  }
  return out;
}

// Entries of a folder (names only), for checks that nothing was left behind.
inline size_t CountEntries(const std::string& dir) {
  size_t n = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++n;
  return n;
}

}  // namespace kxscpi::testing
