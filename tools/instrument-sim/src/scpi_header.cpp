/*
 * Compares a received command header with a pattern whose capitals spell the short form.
 * HeaderMatches settles the query mark first and then walks both texts colon by colon, leaving
 * each pair of parts to PartMatches.
 */
#include "scpi_header.h"

#include <cctype>
#include <string>

namespace sim {
namespace {

std::string Upper(std::string_view s) {
  std::string out(s);
  for (auto& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// Dropping the small letters of "CDIRectory" leaves CDIR. A part must equal that or the whole
// word, so CDIRE matches neither.
bool PartMatches(std::string_view pattern, std::string_view part) {
  std::string shortForm;
  for (char c : pattern) {
    if (!std::islower(static_cast<unsigned char>(c))) shortForm += c;
  }
  const std::string p = Upper(part);
  return p == shortForm || p == Upper(pattern);
}

}  // namespace

bool HeaderMatches(std::string_view pattern, std::string_view header) {
  if (!header.empty() && header.front() == ':') header.remove_prefix(1);
  const bool patternQuery = !pattern.empty() && pattern.back() == '?';
  const bool headerQuery = !header.empty() && header.back() == '?';
  if (patternQuery != headerQuery) return false;
  if (patternQuery) {
    pattern.remove_suffix(1);
    header.remove_suffix(1);
  }
  for (;;) {
    const size_t pc = pattern.find(':');
    const size_t hc = header.find(':');
    if (!PartMatches(pattern.substr(0, pc), header.substr(0, hc))) return false;
    // Both texts must run out of parts together, so MMEM alone does not match
    // "MMEMory:CDIRectory".
    if (pc == std::string_view::npos || hc == std::string_view::npos) {
      return pc == std::string_view::npos && hc == std::string_view::npos;
    }
    pattern.remove_prefix(pc + 1);
    header.remove_prefix(hc + 1);
  }
}

}  // namespace sim
