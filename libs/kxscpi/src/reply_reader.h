// Buffered reading of reply lines, chunks and raw bytes from the transport.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "transport.h"

namespace kxscpi {

class ReplyReader {
 public:
  // Every reply line and chunk is cut at this many bytes (carriage returns counted).
  static constexpr size_t kLineLimit = 1024;

  explicit ReplyReader(Transport& transport);

  enum class Read { Ok, Failed, TooLong };

  // One reply line without its carriage returns and line feed. A line that reaches the limit
  // before its line feed is read to its end, dropped, and reported as TooLong, so it cannot
  // become the next reply. The deadline bounds the whole line. With `crEnds` a carriage return
  // also ends the line (a line feed right after it belongs to the same end).
  [[nodiscard]] Read line(std::string& out, Deadline deadline, bool crEnds = false);

  // Up to kLineLimit raw bytes, ending after a line feed.
  struct Chunk {
    Read result = Read::Failed;  // TooLong when the chunk holds kLineLimit bytes
    bool endsLine = false;       // the chunk's last byte is a line feed
  };
  [[nodiscard]] Chunk chunk(std::string& out, Deadline deadline);

  // Reads and drops bytes through the next line feed.
  [[nodiscard]] bool skipLine(Deadline deadline);

  // Makes at least one byte available. Ok, or why nothing came.
  [[nodiscard]] Io fill(Deadline deadline);
  std::string_view buffered() const { return {buf_.get() + begin_, end_ - begin_}; }
  void consume(size_t n);
  // Forgets buffered bytes (after a reconnect).
  void reset();
  // Drops every byte received and not yet read, buffered or waiting on the connection. When the
  // drop ends inside a line, the rest of that line is dropped too as it arrives: a line cut in
  // two answers nothing, and its tail alone could pass for a reply.
  void discardUnread();

 private:
  Transport& transport_;
  // Left uninitialised: only received bytes are ever read. It starts small and grows once a
  // receive fills it (bulk data is flowing).
  std::unique_ptr<char[]> buf_;
  size_t capacity_ = 0;
  bool grow_ = false;
  size_t begin_ = 0;
  size_t end_ = 0;
  bool skipLf_ = false;
  bool dropToLineEnd_ = false;  // the bytes up to the next line feed are the rest of a cut line

  [[nodiscard]] Io receiveMore(Deadline deadline);
};

}  // namespace kxscpi
