// Definite-length block headers and the block state machine.
#include "block.h"

#include <gtest/gtest.h>

namespace kxscpi::testing {
namespace {

// The first digit counts the length digits that follow: 2048 has four, hence "#42048". One digit
// can count to nine at most, so 999,999,999 is the largest length and 1,000,000,000 gives no
// header.
TEST(BlockLength, HeaderHoldsTheDigitCountAndTheDigits) {
  EXPECT_EQ(FormatBlockLength(0).value_or("?"), "#10");
  EXPECT_EQ(FormatBlockLength(5).value_or("?"), "#15");
  EXPECT_EQ(FormatBlockLength(2048).value_or("?"), "#42048");
  EXPECT_EQ(FormatBlockLength(999'999'999).value_or("?"), "#9999999999");
  EXPECT_FALSE(FormatBlockLength(1'000'000'000));
  EXPECT_FALSE(FormatBlockLength(5'000'000'000));
}

struct Decoded {
  BlockDecoder::State state;
  std::string data;
  size_t taken = 0;
};

// Feeds the bytes in chunks of `piece`, which must be above zero or the loop would not advance. It
// stops once the decoder is done or has failed, so `taken` shows how much of the input the block
// used.
Decoded Decode(const std::string& bytes, size_t piece) {
  BlockDecoder d;
  Decoded out;
  const BlockDecoder::Sink sink = [&](const char* p, size_t n) {
    out.data.append(p, n);
    return true;
  };
  for (size_t i = 0; i < bytes.size() && !d.done() && !d.failed(); i += piece) {
    const std::string part = bytes.substr(i, piece);
    out.taken += d.feed(part.data(), part.size(), sink);
  }
  out.state = d.state();
  return out;
}

TEST(BlockDecoder, AcceptsDefiniteBlocksInAnySplit) {
  struct Case {
    std::string bytes;
    std::string data;
  };
  const Case cases[] = {
      {"#15hello\n", "hello"},     {"#15hello\r\n", "hello"}, {"#10\n", ""},
      {"#15a\nb\rc\n", "a\nb\rc"},  // line ends inside the data are data
      {"#9000000003xyz\n", "xyz"},
  };
  for (const auto& c : cases) {
    // Every chunk size from one byte to the whole text puts the splits inside the header, the data
    // and the line end in turn.
    for (size_t piece = 1; piece <= c.bytes.size(); ++piece) {
      const Decoded d = Decode(c.bytes, piece);
      EXPECT_EQ(d.state, BlockDecoder::State::Done) << c.bytes << " in pieces of " << piece;
      EXPECT_EQ(d.data, c.data) << c.bytes << " in pieces of " << piece;
    }
  }
}

// Covers the indefinite form "#0", plain error text, a letter among the length digits, and data
// not followed by a line end.
TEST(BlockDecoder, RefusesWhatIsNotADefiniteBlock) {
  for (const std::string bad : {"#0hello\n", "-256,\"File name not found\"\n", "#2a1x\n",
                                "#15helloX", "#15hello\rX", "#\n"}) {
    EXPECT_EQ(Decode(bad, 3).state, BlockDecoder::State::Error) << bad;
  }
}

TEST(BlockDecoder, StopsAtTheEndOfTheBlock) {
  const Decoded d = Decode("#12ab\nNEXT;0\n", 100);
  EXPECT_EQ(d.state, BlockDecoder::State::Done);
  // "#12ab" and its line feed make six bytes.
  EXPECT_EQ(d.taken, 6u);  // the next reply is left for the reader
}

// A sink returning false, as a failed local write would, must end in the error state.
TEST(BlockDecoder, SinkFailureStopsTheBlock) {
  BlockDecoder d;
  const std::string bytes = "#15hello\n";
  d.feed(bytes.data(), bytes.size(), [](const char*, size_t) { return false; });
  EXPECT_TRUE(d.failed());
}

}  // namespace
}  // namespace kxscpi::testing
