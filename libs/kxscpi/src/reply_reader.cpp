#include "reply_reader.h"

#include <cstring>

namespace kxscpi {
namespace {
constexpr size_t kFirstBuffer = 16 * 1024;
constexpr size_t kBulkBuffer = 256 * 1024;
}  // namespace

ReplyReader::ReplyReader(Transport& transport)
    : transport_(transport),
      buf_(std::make_unique_for_overwrite<char[]>(kFirstBuffer)),
      capacity_(kFirstBuffer) {}

void ReplyReader::reset() {
  begin_ = end_ = 0;
  skipLf_ = false;
  dropToLineEnd_ = false;
}

void ReplyReader::discardUnread() {
  std::optional<char> last;
  if (begin_ < end_) last = buf_[end_ - 1];
  begin_ = end_ = 0;
  if (const auto pending = transport_.dropPending()) last = pending;
  if (!last) return;
  skipLf_ = false;
  dropToLineEnd_ = *last != '\n';
}

void ReplyReader::consume(size_t n) {
  begin_ += n;
  if (begin_ >= end_) begin_ = end_ = 0;
}

Io ReplyReader::fill(Deadline deadline) {
  for (;;) {
    if (begin_ == end_) {
      const Io io = receiveMore(deadline);
      if (io != Io::Ok) return io;
    }
    if (!dropToLineEnd_) return Io::Ok;
    const std::string_view b = buffered();
    const void* lf = std::memchr(b.data(), '\n', b.size());
    if (!lf) {
      consume(b.size());
      continue;
    }
    consume(static_cast<size_t>(static_cast<const char*>(lf) - b.data()) + 1);
    dropToLineEnd_ = false;
  }
}

Io ReplyReader::receiveMore(Deadline deadline) {
  begin_ = end_ = 0;
  if (grow_) {
    buf_ = std::make_unique_for_overwrite<char[]>(kBulkBuffer);
    capacity_ = kBulkBuffer;
    grow_ = false;
  }
  size_t got = 0;
  const Io io = transport_.receive(buf_.get(), capacity_, got, deadline);
  if (io == Io::Ok) {
    end_ = got;
    grow_ = got == capacity_ && capacity_ < kBulkBuffer;
  }
  return io;
}

ReplyReader::Read ReplyReader::line(std::string& out, Deadline deadline, bool crEnds) {
  out.clear();
  size_t count = 0;
  for (;;) {
    if (fill(deadline) != Io::Ok) {
      // The part taken answers nothing; its rest must not start the next line.
      if (count > 0) dropToLineEnd_ = true;
      return Read::Failed;
    }
    const std::string_view b = buffered();
    size_t i = 0;
    if (skipLf_) {
      skipLf_ = false;
      if (b[0] == '\n') {
        consume(1);
        continue;
      }
    }
    for (; i < b.size(); ++i) {
      const char c = b[i];
      if (c == '\n') {
        consume(i + 1);
        return Read::Ok;
      }
      if (c == '\r' && crEnds) {
        consume(i + 1);
        skipLf_ = true;
        return Read::Ok;
      }
      if (c != '\r') out.push_back(c);
      if (++count == kLineLimit) {
        consume(i + 1);
        out.clear();
        return skipLine(deadline) ? Read::TooLong : Read::Failed;
      }
    }
    consume(i);
  }
}

ReplyReader::Chunk ReplyReader::chunk(std::string& out, Deadline deadline) {
  out.clear();
  for (;;) {
    if (fill(deadline) != Io::Ok) return {Read::Failed, false};
    const std::string_view b = buffered();
    const size_t room = kLineLimit - out.size();
    const size_t n = std::min(room, b.size());
    const void* lf = std::memchr(b.data(), '\n', n);
    const size_t take = lf ? static_cast<size_t>(static_cast<const char*>(lf) - b.data()) + 1 : n;
    out.append(b.data(), take);
    consume(take);
    const bool endsLine = lf != nullptr;
    if (out.size() == kLineLimit) return {Read::TooLong, endsLine};
    if (endsLine) return {Read::Ok, true};
  }
}

bool ReplyReader::skipLine(Deadline deadline) {
  for (;;) {
    if (fill(deadline) != Io::Ok) {
      dropToLineEnd_ = true;
      return false;
    }
    const std::string_view b = buffered();
    const void* lf = std::memchr(b.data(), '\n', b.size());
    if (lf) {
      consume(static_cast<size_t>(static_cast<const char*>(lf) - b.data()) + 1);
      return true;
    }
    consume(b.size());
  }
}

}  // namespace kxscpi
