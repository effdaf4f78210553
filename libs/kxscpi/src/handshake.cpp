#include "handshake.h"

#include "reply_reader.h"

namespace kxscpi {
namespace {

// Reads lines until one equals "OK"; each line goes to `collect` when given.
bool ReadUntilOk(ReplyReader& reader, int32_t timeoutMs, std::string* collect) {
  std::string line;
  for (int i = 0; i < kMaxHandshakeLines; ++i) {
    const auto r = reader.line(line, Deadline::In(ReadWait(timeoutMs)), /*crEnds=*/true);
    if (r == ReplyReader::Read::Failed) return false;
    if (r == ReplyReader::Read::TooLong) line.clear();  // nothing of an overlong line is kept
    if (collect) *collect += " " + line;
    if (line == "OK") return true;
  }
  return false;
}

}  // namespace

HandshakeResult ServiceHandshake(Transport& transport, const std::string& address, uint16_t port,
                                 int32_t timeoutMs) {
  HandshakeResult out;
  if (!transport.open(address, port, timeoutMs)) return out;
  ReplyReader reader(transport);
  std::string text;
  std::string ignored;
  const bool ok =
      ReadUntilOk(reader, timeoutMs, nullptr) &&
      transport.send("scpi\n", 5, SendWait(timeoutMs)) == Io::Ok &&
      reader.line(ignored, Deadline::In(ReadWait(timeoutMs)), true) != ReplyReader::Read::Failed &&
      ReadUntilOk(reader, timeoutMs, &text);
  transport.close();
  if (ok) {
    out.status = kOk;
    out.text = std::move(text);
  }
  return out;
}

}  // namespace kxscpi
