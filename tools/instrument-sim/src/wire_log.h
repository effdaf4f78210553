// The wire log: what each connection received ("C:") and sent ("S:"), one message a line, bytes
// outside printable ASCII escaped (\n, \r, \xNN) and block data shown as <N bytes>.
#pragma once

#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>

namespace sim {

class WireLog {
 public:
  explicit WireLog(const std::string& path);
  ~WireLog();
  WireLog(const WireLog&) = delete;
  WireLog& operator=(const WireLog&) = delete;

  bool enabled() const { return file_ != nullptr; }
  void line(int session, std::string_view direction, std::string_view text);

  static void AppendEscaped(std::string& out, std::string_view bytes);

 private:
  std::FILE* file_ = nullptr;
  std::mutex mutex_;
};

}  // namespace sim
