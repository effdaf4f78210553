/*
 * Appends one line per message to a log file that may be absent. With an empty path, or when the
 * open fails, file_ stays null and line() returns at once.
 */
#include "wire_log.h"

namespace sim {

WireLog::WireLog(const std::string& path) {
  if (!path.empty()) file_ = std::fopen(path.c_str(), "a");
}

WireLog::~WireLog() {
  if (file_) std::fclose(file_);
}

void WireLog::line(int session, std::string_view direction, std::string_view text) {
  if (!file_) return;
  std::scoped_lock lock(mutex_);
  std::fprintf(file_, "[%d] %.*s %.*s\n", session, static_cast<int>(direction.size()),
               direction.data(), static_cast<int>(text.size()), text.data());
  std::fflush(file_);
}

void WireLog::AppendEscaped(std::string& out, std::string_view bytes) {
  static const char* const kHex = "0123456789ABCDEF";
  for (char c : bytes) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\\') {
      // Doubling the backslash keeps escapes unambiguous: a received backslash followed by n logs
      // as \\n, a line feed as \n.
      out += "\\\\";
    } else if (u < 0x20 || u >= 0x7F) {
      out += "\\x";
      out += kHex[u >> 4];
      out += kHex[u & 15];
    } else {
      out += c;
    }
  }
}

}  // namespace sim
