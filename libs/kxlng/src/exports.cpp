// The flat exports over the built-in English table.
#include <kxgen/kxgen.h>
#include <kxlng/kxlng.h>
#include <platform/guard.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "runtime.h"

namespace {

using kxlng::BuiltinTable;

// A new automation string of the 8-bit bytes (texts never hold a NUL).
char* NewResult(const std::string& bytes) {
  return GenCtoBstr(bytes.c_str(), nullptr, 0);
}

// The text of `id`, formatted when `args` is given; the default as it stands when it is missing.
char* Fetch(uint32_t id, const char* def, const char* const* args, size_t count) noexcept {
  // Fetch is noexcept, so an exception leaving it would end the process; loading, joining and
  // formatting, which allocate, therefore all run inside the guard.
  return platform::Guard(nullptr, [&] {
    std::optional<std::string> text = kxlng::FetchText(BuiltinTable(), id);
    if (!text) return GenCtoBstr(def ? def : "", nullptr, 0);
    // The null pointer, not a count of zero, selects the unformatted path: a stored "100%%" stays
    // so through LngGetStr but becomes "100%" through the exports that take arguments.
    if (args) return NewResult(kxlng::FormatText(*text, {args, count}));
    return NewResult(*text);
  });
}

}  // namespace

extern "C" {

void VbLoad(void) noexcept {}

const char* VbVersion(void) noexcept {
  return VDK_LIBRARY_VERSION;
}

char* LngGetStr(uint32_t id, const char* def) noexcept {
  return Fetch(id, def, nullptr, 0);
}

char* LngGetStr1Arg(uint32_t id, const char* def, const char* a1) noexcept {
  // The array's data() is non-null even when a1 is null, so the text is still formatted and its
  // "%s" gives nothing.
  const std::array args{a1};
  return Fetch(id, def, args.data(), args.size());
}

char* LngGetStr2Arg(uint32_t id, const char* def, const char* a1, const char* a2) noexcept {
  const std::array args{a1, a2};
  return Fetch(id, def, args.data(), args.size());
}

char* LngGetStr3Arg(uint32_t id, const char* def, const char* a1, const char* a2,
                    const char* a3) noexcept {
  const std::array args{a1, a2, a3};
  return Fetch(id, def, args.data(), args.size());
}

char* LngGetStrArgs(uint32_t id, const char* def, const char* a1, const char* a2, const char* a3,
                    const char* a4, const char* a5, const char* a6, const char* a7, const char* a8,
                    const char* a9, const char* a10) noexcept {
  // All ten pointers are passed whether used or not; a text with two "%s" reads the first two and
  // ignores the rest.
  const std::array args{a1, a2, a3, a4, a5, a6, a7, a8, a9, a10};
  return Fetch(id, def, args.data(), args.size());
}

int16_t LngGetCtrlSize(uint32_t id, int32_t* first, int32_t* second, int32_t* third,
                       int32_t* fourth) noexcept {
  return platform::Guard(0, [&]() -> int16_t {
    // Null pointers keep their place, so the second number still goes to `second` when `first` is
    // null. LoadText is used rather than FetchText, so a final "_" joins nothing here, and a
    // missing id parses as an empty text: the result is 0 and the outputs stay untouched.
    int32_t* const out[4] = {first, second, third, fourth};
    return kxlng::ParseCtrlSize(kxlng::LoadText(BuiltinTable(), id), out);
  });
}

}  // extern "C"
