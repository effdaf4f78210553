// Reply lines, chunks, blocks and catalogs read from whatever an instrument might send, in
// arbitrary pieces.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>

#include "scpi_link.h"
#include "transport.h"

namespace {

using namespace kxscpi;

// Hands out the input in pieces whose sizes come from the input itself.
class BytesTransport final : public Transport {
 public:
  BytesTransport(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool open(const std::string&, uint16_t, int32_t) override { return open_ = true; }
  void close() override { open_ = false; }
  bool isOpen() const override { return open_; }
  bool peerGone() override { return false; }
  // Accepts and discards whatever is sent, so the replies depend on the input bytes alone.
  Io send(const char*, size_t, std::chrono::milliseconds) override { return Io::Ok; }
  Io receive(char* buf, size_t cap, size_t& got, Deadline) override {
    got = 0;
    // Once the input is used up, every further receive reports a closed peer with got at 0.
    if (pos_ >= size_) return Io::Closed;
    // The next unread byte gives a piece of 1 to 97 bytes, then capped by the buffer and by what
    // is left: 200 % 97 is 6, so up to 7 bytes are handed out.
    const size_t piece = 1 + data_[pos_] % 97;
    got = std::min({cap, piece, size_ - pos_});
    for (size_t i = 0; i < got; ++i) buf[i] = static_cast<char>(data_[pos_ + i]);
    pos_ += got;
    return Io::Ok;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
  bool open_ = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte picks the path and the remaining bytes are the instrument's stream. Its bit of
  // value 4 does not affect selector % 4, so it can switch the line reader's flag separately: 1
  // and 5 both reach case 1, with false and true.
  const uint8_t selector = data[0];
  auto owned = std::make_unique<BytesTransport>(data + 1, size - 1);
  // Taken before the move empties owned; the link keeps the transport alive, so t stays usable as
  // long as link exists.
  BytesTransport* t = owned.get();
  ScpiLink link(std::move(owned));
  std::ignore = link.connect("127.0.0.1", 5555, 1000);  // outcomes are the input's
  switch (selector % 4) {
    case 0:
      for (int i = 0; i < 8 && link.isConnected(); ++i) std::ignore = link.query("*IDN?", 1000);
      break;
    case 1: {
      ReplyReader reader(*t);
      std::string out;
      for (int i = 0; i < 8; ++i) {
        // The deadline has already passed when it is used, so no time is left for waiting. Chunk
        // and line reads alternate on one reader, so each starts where the other left the stream.
        std::ignore = reader.chunk(out, Deadline::Now());
        std::ignore = reader.line(out, Deadline::Now(), (selector & 4) != 0);
      }
      break;
    }
    case 2: {
      CatalogSummary s;
      std::ignore = link.startFindAllFiles(s);
      FileProps e;
      bool last = false;
      std::string name;
      while (link.getNextFile(e, last, name) == kOk && !last) {
      }
      break;
    }
    case 3:
      std::ignore = link.receiveInto(nullptr, 1000);
      break;
  }
  return 0;
}
