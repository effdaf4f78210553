#include "ftp_listing.h"

#include <platform/paths.h>

#include <array>
#include <cctype>

namespace kxscpi {
namespace {

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> out;
  while (!text.empty()) {
    const size_t lf = text.find('\n');
    std::string_view line = text.substr(0, lf);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty()) out.push_back(line);
    if (lf == std::string_view::npos) break;
    text.remove_prefix(lf + 1);
  }
  return out;
}

bool Number(std::string_view s, int& out) {
  if (s.empty() || s.size() > 9) return false;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  out = v;
  return true;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Splits off the next blank-separated word.
std::string_view Word(std::string_view& s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  const size_t end = s.find(' ');
  const std::string_view w = s.substr(0, end);
  s.remove_prefix(end == std::string_view::npos ? s.size() : end);
  return w;
}

int MonthOf(std::string_view m) {
  static constexpr std::array<const char*, 12> kMonths{"jan", "feb", "mar", "apr", "may", "jun",
                                                       "jul", "aug", "sep", "oct", "nov", "dec"};
  const std::string l = Lower(m);
  for (size_t i = 0; i < kMonths.size(); ++i) {
    if (l == kMonths[i]) return static_cast<int>(i) + 1;
  }
  return 0;
}

bool Keep(const FtpEntry& e) {
  return platform::paths::IsSafeLeafName(e.name);
}

bool ParseUnixLine(std::string_view line, int currentYear, FtpEntry& e) {
  std::string_view rest = line;
  const std::string_view perms = Word(rest);
  if (perms.size() < 10) return false;
  Word(rest);  // links
  Word(rest);  // owner
  Word(rest);  // group
  Word(rest);  // size
  const std::string_view mon = Word(rest);
  const std::string_view day = Word(rest);
  const std::string_view yearOrTime = Word(rest);
  if (rest.empty() || rest.front() != ' ') return false;
  rest.remove_prefix(1);
  e.name.assign(rest);
  if (perms[0] == 'l') {
    const size_t arrow = e.name.find(" -> ");
    if (arrow != std::string::npos) e.name.resize(arrow);
  }
  e.isDirectory = perms[0] == 'd';
  e.month = MonthOf(mon);
  if (e.month == 0 || !Number(day, e.day)) return false;
  if (yearOrTime.size() == 5 && yearOrTime[2] == ':') {
    e.year = currentYear;
    if (!Number(yearOrTime.substr(0, 2), e.hour) || !Number(yearOrTime.substr(3, 2), e.minute)) {
      return false;
    }
  } else if (!Number(yearOrTime, e.year)) {
    return false;
  }
  e.hasTime = true;
  return true;
}

// "02-01-13  10:20AM       <DIR>          name"
bool ParseDosLine(std::string_view line, FtpEntry& e) {
  std::string_view rest = line;
  const std::string_view date = Word(rest);
  const std::string_view time = Word(rest);
  const std::string_view sizeOrDir = Word(rest);
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  if (date.size() != 8 || time.size() != 7 || rest.empty()) return false;
  int yy = 0;
  if (!Number(date.substr(0, 2), e.month) || !Number(date.substr(3, 2), e.day) ||
      !Number(date.substr(6, 2), yy) || !Number(time.substr(0, 2), e.hour) ||
      !Number(time.substr(3, 2), e.minute)) {
    return false;
  }
  e.year = yy < 70 ? 2000 + yy : 1900 + yy;
  const std::string ampm = Lower(time.substr(5, 2));
  if (ampm == "pm" && e.hour < 12) e.hour += 12;
  if (ampm == "am" && e.hour == 12) e.hour = 0;
  e.isDirectory = sizeOrDir == "<DIR>";
  e.name.assign(rest);
  e.hasTime = true;
  return true;
}

}  // namespace

std::vector<FtpEntry> ParseMlsd(std::string_view text) {
  std::vector<FtpEntry> out;
  for (std::string_view line : Lines(text)) {
    const size_t sp = line.find(' ');
    if (sp == std::string_view::npos) continue;
    std::string_view facts = line.substr(0, sp);
    FtpEntry e;
    e.name.assign(line.substr(sp + 1));
    std::string type;
    while (!facts.empty()) {
      const size_t semi = facts.find(';');
      const std::string_view fact = facts.substr(0, semi);
      facts.remove_prefix(semi == std::string_view::npos ? facts.size() : semi + 1);
      const size_t eq = fact.find('=');
      if (eq == std::string_view::npos) continue;
      const std::string key = Lower(fact.substr(0, eq));
      const std::string_view value = fact.substr(eq + 1);
      if (key == "type") {
        type = Lower(value);
      } else if (key == "modify" && value.size() >= 14) {
        e.hasTime = Number(value.substr(0, 4), e.year) && Number(value.substr(4, 2), e.month) &&
                    Number(value.substr(6, 2), e.day) && Number(value.substr(8, 2), e.hour) &&
                    Number(value.substr(10, 2), e.minute) && Number(value.substr(12, 2), e.second);
      }
    }
    if (type == "cdir" || type == "pdir") continue;
    e.isDirectory = type == "dir";
    if (Keep(e)) out.push_back(std::move(e));
  }
  return out;
}

std::vector<FtpEntry> ParseList(std::string_view text, int currentYear) {
  std::vector<FtpEntry> out;
  for (std::string_view line : Lines(text)) {
    FtpEntry e;
    const bool ok = !line.empty() && std::isdigit(static_cast<unsigned char>(line[0]))
                        ? ParseDosLine(line, e)
                        : ParseUnixLine(line, currentYear, e);
    if (ok && Keep(e)) out.push_back(std::move(e));
  }
  return out;
}

}  // namespace kxscpi
