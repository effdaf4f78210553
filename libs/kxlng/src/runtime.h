// The language library's logic over any string table, so that tests and fuzzers can bring their
// own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "string_table.h"

namespace kxlng {

// A text buffer holds 2048 bytes with the terminating NUL: no text, joined text or formatted
// result is longer than this.
inline constexpr size_t kMaxTextBytes = 2047;

// Text `id` as it is loaded into a text buffer; empty when the table lacks it.
std::string_view LoadText(const TableView& table, uint32_t id);

// Text `id` with its continuations joined: while the text (of two or more bytes) ends in "_",
// the next number's text replaces the "_" (a one-byte continuation is dropped; a missing one ends
// the chain and the "_" stays). Nothing when the table lacks `id`. The join never grows beyond
// kMaxTextBytes.
std::optional<std::string> FetchText(const TableView& table, uint32_t id);

// Formats `format` with 8-bit string arguments: "%s" takes the next argument (NULL or one beyond
// `args` gives nothing), "%%" gives "%", any other "%" is copied as it stands. Arguments are
// copied verbatim. The result is cut at kMaxTextBytes.
std::string FormatText(std::string_view format, std::span<const char* const> args);

// Reads up to four integers separated by commas (blanks allowed around them, an optional sign
// before the digits) into `out` in order; returns how many were read. Digits accumulate modulo
// 2^32, as 32-bit arithmetic would, without undefined behaviour. NULL outputs are skipped.
int16_t ParseCtrlSize(std::string_view text, int32_t* const out[4]);

}  // namespace kxlng
