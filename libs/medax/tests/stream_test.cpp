// Values and streams: the stored bytes of every value kind on both stream families, the reading
// checks, skipping, and the limits that keep hostile data from allocating or recursing.

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

#include "test_util.h"

namespace {
namespace stream_test {

using namespace medax_test;
using namespace Sys::Serialization;

namespace {

// The gap between 0 and 3 shows that the numeric value is stored, not the enumerator's position.
// The underlying type gives the four bytes after code 14.
enum class Colour : uint32_t { Red = 0, Blue = 3 };

// One table row for values of different types, which the two std::function members hide from the
// loops. The versioned bytes begin with the type code; the unversioned ones hold the value alone.
struct Row {
  std::string name;
  std::function<void(Destination&)> write;  // type code and value
  std::function<void(Source&)> readBack;    // reads and checks the value
  std::string versioned;
  std::string unversioned;
};

// Builds a row for a type that can be default-constructed and compared with ==. The lambdas hold
// copies of the value because they run long after this call has returned.
template <class T>
Row Value(std::string name, T value, std::string versioned, std::string unversioned) {
  return Row{std::move(name), [value](Destination& d) { Codec<T>::writeTagged(d, value); },
             [value](Source& s) {
               T got{};
               Codec<T>::readTagged(s, got);
               // Not reached when readTagged throws, so the test with cut streams can use the same
               // function without recording a false mismatch.
               EXPECT_TRUE(got == value);
             },
             FromHex(versioned), FromHex(unversioned)};
}

// A composite with a single member, numbered 5. That number appears in the versioned bytes and is
// absent from the unversioned ones.
struct OneMember : Serializeable {
  uint32_t v = 0;
  void registerMembers(MemberMap& m) override { m.add(5, Var(v)); }
};

std::vector<Row> Rows() {
  // The double 1.0 is 3FF0000000000000 in hexadecimal, stored with its lowest byte first.
  const std::string one = "00 00 00 00 00 00 F0 3F";
  return {
      Value("bool true", true, "00 01", "01"),
      Value("char", 'A', "01 41", "41"),
      Value("unsigned char", static_cast<unsigned char>(0xFE), "02 FE", "FE"),
      Value("wide character", u'\u20AC', "03 AC 20", "AC 20"),
      Value("int16", int16_t{-2}, "04 FE FF", "FE FF"),
      Value("uint16", uint16_t{0x1234}, "05 34 12", "34 12"),
      Value("int -2", int32_t{-2}, "06 FE FF FF FF", "FE FF FF FF"),
      Value("unsigned int", uint32_t{7}, "07 07 00 00 00", "07 00 00 00"),
      Value("long -2", LongInt{-2}, "08 FE FF FF FF", "FE FF FF FF"),
      Value("unsigned long", ULongInt{9}, "09 09 00 00 00", "09 00 00 00"),
      Value("int64", int64_t{-2}, "0A FE FF FF FF FF FF FF FF", "FE FF FF FF FF FF FF FF"),
      Value("uint64", uint64_t{1}, "0B 01 00 00 00 00 00 00 00", "01 00 00 00 00 00 00 00"),
      Value("float 0.5", 0.5f, "0C 00 00 00 3F", "00 00 00 3F"),
      Value("double 1.0", 1.0, "0D " + one, one),
      Value("long double 1.0 in 8 bytes", 1.0L, "0E " + one, one),
      Value("enumeration 3", Colour::Blue, "14 03 00 00 00", "03 00 00 00"),
      Value("string abc", std::string("abc"), "0F 03 00 00 00 61 62 63", "03 00 00 00 61 62 63"),
      Value("empty string", std::string(), "0F 00 00 00 00", "00 00 00 00"),
      Value("wide string U+00E9", std::u16string(u"\u00E9"), "10 02 00 00 00 C3 A9",
            "02 00 00 00 C3 A9"),
      Value("wide string counts UTF-8 bytes", std::u16string(u"\u00E9\u00E8\u00E0"),
            "10 06 00 00 00 C3 A9 C3 A8 C3 A0", "06 00 00 00 C3 A9 C3 A8 C3 A0"),
      Value("wide string outside the BMP", std::u16string(u"\U0001F600"),
            "10 04 00 00 00 F0 9F 98 80", "04 00 00 00 F0 9F 98 80"),
      Value("empty wide string", std::u16string(), "10 00 00 00 00", "00 00 00 00"),
      Value("collection of two doubles", std::vector<double>{1.0, 1.0},
            "12 02 00 00 00 0D " + one + one, "02 00 00 00 " + one + one),
      Value("collection of chars", std::vector<char>{'x'}, "12 01 00 00 00 01 78",
            "01 00 00 00 78"),
      Value("collection of enumerations", std::vector<Colour>{Colour::Blue},
            "12 01 00 00 00 14 03 00 00 00", "01 00 00 00 03 00 00 00"),
      Value("collection of collections", std::vector<std::vector<uint16_t>>{{1}, {}},
            "12 02 00 00 00 12 01 00 00 00 05 01 00 00 00 00 00 05",
            "02 00 00 00 01 00 00 00 01 00 00 00 00 00"),
      Row{"object with member 5 = 7",
          [](Destination& d) {
            // Written out by hand because OneMember has no ==, which Value needs. The versioned
            // bytes read: 11 composite, 05 member number, 07 type code, 07 00 00 00 the value, FF
            // end of the composite.
            OneMember o;
            o.v = 7;
            Codec<OneMember>::writeTagged(d, o);
          },
          [](Source& s) {
            // A fresh object starts with v = 0, so the 7 can only come from the stream.
            OneMember o;
            Codec<OneMember>::readTagged(s, o);
            EXPECT_EQ(o.v, 7u);
          },
          FromHex("11 05 07 07 00 00 00 FF"), FromHex("07 00 00 00")},
  };
}

}  // namespace

TEST(Streams, WorkedValuesHaveTheirExactBytesAndReadBack) {
  for (const Row& row : Rows()) {
    SCOPED_TRACE(row.name);
    // Compared as hexadecimal text, so that a failure prints readable bytes.
    EXPECT_EQ(ToHex(Write<VDest>(row.write)), ToHex(row.versioned));
    EXPECT_EQ(ToHex(Write<UDest>(row.write)), ToHex(row.unversioned));
    {
      std::istringstream is(row.versioned);
      VSrc s(is, 0);
      row.readBack(s);
      // Reading too far would already have raised an error; this catches the opposite, bytes of
      // the value left unread. Dereferencing needs a known end, which a string stream gives.
      EXPECT_EQ(*s.remaining(), 0u);  // ends exactly after the value: no error
    }
    {
      std::istringstream is(row.unversioned);
      USrc s(is, 0);
      row.readBack(s);
      EXPECT_EQ(*s.remaining(), 0u);
    }
  }
}

TEST(Streams, AStreamEndingInsideAValueFailsWithAReadError) {
  for (const Row& row : Rows()) {
    // Runs from an empty stream, where even the type code is missing, to one byte short of the
    // value. The full size is left out because that read succeeds.
    for (size_t cut = 0; cut < row.versioned.size(); ++cut) {
      SCOPED_TRACE(row.name + " cut at " + std::to_string(cut));
      std::istringstream is(row.versioned.substr(0, cut));
      VSrc s(is, 0);
      EXPECT_TRUE(Raises<ReadError>([&] { row.readBack(s); }, kErrReading));
    }
  }
}

TEST(Streams, ReadingTakesAnyNonZeroByteAsTrueAndReplacesIllFormedText) {
  // 00 is the type code of bool and 02 the value. Writing true stores 01, so only foreign data
  // holds such a byte.
  std::istringstream is(FromHex("00 02"));
  VSrc s(is, 0);
  bool b = false;
  Codec<bool>::readTagged(s, b);
  EXPECT_TRUE(b);

  // An unpaired surrogate is stored as U+FFFD and reads back as U+FFFD.
  const std::u16string lone = {u'a', char16_t(0xD800), u'b'};
  // The length is that of the UTF-8 text after the replacement: one byte for a, three for U+FFFD
  // and one for b make 5. The surrogate itself cannot be recovered.
  const std::string stored = Write([&](Destination& d) { d.write(lone); });
  EXPECT_EQ(ToHex(stored), "05 00 00 00 61 EF BF BD 62");
  std::u16string back;
  std::istringstream is2(stored);
  VSrc s2(is2, 0);
  s2.read(back);
  EXPECT_EQ(back, (std::u16string{u'a', char16_t(0xFFFD), u'b'}));

  // Bytes that are not UTF-8 become U+FFFD as well.
  std::istringstream is3(FromHex("02 00 00 00 FF 41"));
  VSrc s3(is3, 0);
  // FF cannot occur in UTF-8, so it alone is replaced and the A after it survives. The three units
  // left in back from the previous read must disappear.
  s3.read(back);
  EXPECT_EQ(back, (std::u16string{char16_t(0xFFFD), u'A'}));
}

TEST(Streams, TypeChecksCompareCodesOnlyOnVersionedStreams) {
  // Code 8 (long) and code 6 (int) have the same four bytes, but a reader of 6 refuses 8.
  const std::string longValue = FromHex("08 FE FF FF FF");
  std::istringstream is(longValue);
  VSrc s(is, 0);
  int32_t v = 0;
  // Equal size is not enough: the bytes would give -2 here too, but the codes differ, and the code
  // decides.
  EXPECT_TRUE(Raises<TypeMismatch>([&] { Codec<int32_t>::readTagged(s, v); }, kErrUnexpectedType));

  // On an unversioned stream no code is read, whatever the bytes are.
  std::istringstream is2(FromHex("FE FF FF FF"));
  USrc u(is2, 0);
  // Two checks for different types pass in a row and consume nothing. If either took a byte, the
  // read below would not find all four bytes of -2.
  EXPECT_NO_THROW(CheckType<double>(u));
  EXPECT_NO_THROW(CheckType<Serializeable>(u));
  Codec<int32_t>::readTagged(u, v);
  EXPECT_EQ(v, -2);
}

// Large copies are made in steps where the target lies a few bytes past the source within a page:
// every byte arrives, at every such gap and at sizes around the large size and its steps, and
// nothing next to the target is touched.
TEST(Streams, CopiesGiveEveryByteAtEveryGapWithinAPage) {
  std::vector<unsigned char> from(4096 + 6000);
  // 131 is odd, so 256 consecutive bytes are all different and a copy shifted by a few bytes is
  // noticed.
  for (size_t k = 0; k < from.size(); ++k) from[k] = static_cast<unsigned char>(k * 131 + 7);
  const unsigned char* source = from.data() + 100;
  const size_t gaps[] = {0, 1, 16, 31, 63, 64, 2048, 4095};
  const size_t sizes[] = {0, 2047, 2048, 2048 + 63, 5000};
  for (const size_t gap : gaps) {
    for (const size_t n : sizes) {
      // The target starts at most 4096 bytes into the buffer, so n bytes and a guard byte on
      // either side always fit.
      std::vector<unsigned char> to(2 * 4096 + n + 2, 0xEE);
      // Starting one byte in keeps target[-1] inside the buffer even when start is 0.
      const auto base = reinterpret_cast<uintptr_t>(to.data()) + 1;
      // Picks the start that puts the target exactly gap bytes past the source modulo 4096. With
      // page offsets 0x74 for source and 0x10 for base, a gap of 16 gives start 0x74, and the
      // target lies at 0x84. The subtraction may wrap, which does no harm because 4096 divides the
      // range of uintptr_t.
      const auto start = (reinterpret_cast<uintptr_t>(source) + gap - base) & 4095;
      unsigned char* target = to.data() + 1 + start;
      CopyBytes(target, source, n);
      EXPECT_EQ(std::memcmp(target, source, n), 0) << "gap " << gap << ", " << n << " bytes";
      // The guard bytes are checked for n = 0 as well, where a copy must write nothing at all.
      EXPECT_EQ(target[-1], 0xEE) << "gap " << gap << ", " << n << " bytes";
      EXPECT_EQ(target[n], 0xEE) << "gap " << gap << ", " << n << " bytes";
    }
  }
}

TEST(Streams, BlobsRoundTripAcrossChunks) {
  std::string content(1300, '\0');
  // The pattern contains a zero byte at every 256th position, so code that took the content for a
  // C string would cut it short.
  for (size_t k = 0; k < content.size(); ++k) content[k] = static_cast<char>(k * 7);
  std::stringstream blob(content);
  const std::string stored = Write([&](Destination& d) {
    d.writeTypeCode(kCodeBlob);
    d.write(blob);
  });
  // One byte of type code, four of length, then the content. ASSERT stops here because the reads
  // below build on this layout.
  ASSERT_EQ(stored.size(), 1 + 4 + 1300u);

  std::istringstream is(stored);
  VSrc s(is, 0);
  // The target has contents beforehand to show that reading replaces them instead of appending.
  std::stringstream target("old contents");
  CheckCode(s, kCodeBlob);
  s.read(target);
  EXPECT_EQ(target.str(), content);

  // 1000 bytes hold the code, the length and 995 bytes of content, while the length still says
  // 1300.
  std::istringstream cut(stored.substr(0, 1000));
  VSrc s2(cut, 0);
  CheckCode(s2, kCodeBlob);
  EXPECT_TRUE(Raises<ReadError>([&] { s2.read(target); }, kErrReading));
}

namespace {

// A stream buffer without seeking: the source cannot know where the data ends.
class PipeBuf : public std::streambuf {
 public:
  explicit PipeBuf(std::string data) : data_(std::move(data)) {
    // The get area is the whole string, and underflow is not overridden, so the data simply ends
    // there. The inherited seek functions report failure, which hides the end from the source. The
    // pointers lead into data_, so it must not change afterwards.
    setg(data_.data(), data_.data(), data_.data() + data_.size());
  }

 private:
  std::string data_;
};

}  // namespace

TEST(Streams, LengthsAndCountsBeyondTheDataFailBeforeAllocating) {
  // Each claims ~4 GB (or 4 G elements) and holds a few bytes.
  const std::vector<std::pair<std::string, std::function<void(Source&)>>> cases = {
      {"0F F0 FF FF FF 61 62",
       [](Source& s) {
         std::string v;
         Codec<std::string>::readTagged(s, v);
       }},
      {"10 F0 FF FF FF 61 62",
       [](Source& s) {
         std::u16string v;
         Codec<std::u16string>::readTagged(s, v);
       }},
      {"15 F0 FF FF FF 61 62",
       [](Source& s) {
         std::stringstream v;
         CheckCode(s, kCodeBlob);
         s.read(v);
       }},
      {"12 F0 FF FF FF 0D 00 00",
       [](Source& s) {
         std::vector<double> v;
         Codec<std::vector<double>>::readTagged(s, v);
       }},
      {"12 F0 FF FF FF 0F 00 00 00 00",
       [](Source& s) {
         std::vector<std::string> v;
         Codec<std::vector<std::string>>::readTagged(s, v);
       }},
      {"12 FF FF FF FF 00 01",  // a collection of bools to skip
       [](Source& s) {
         // The bytes F0 FF FF FF and FF FF FF FF are the counts 4294967280 and 4294967295.
         // Skipping has to resist them as reading does, although it stores nothing: it must not
         // trust the count and report success.
         int code = 0;
         s.readTypeCode(code);
         SkipValue(s, code);
       }},
      {"12 FF FF FF FF 11 FF FF",  // a collection of empty composites to skip
       [](Source& s) {
         // Each FF is one empty composite, the end mark alone, so even the smallest element takes
         // a byte and two bytes cannot hold the claimed count.
         int code = 0;
         s.readTypeCode(code);
         SkipValue(s, code);
       }},
  };
  for (const auto& c : cases) {
    const std::string& hex = c.first;
    const auto& read = c.second;
    SCOPED_TRACE(hex);
    std::istringstream seekable(FromHex(hex));
    VSrc s(seekable, 0);
    // If the end were unknown, this half would repeat the piped case below and the check against
    // the remaining bytes would go untested.
    ASSERT_TRUE(s.remaining().has_value());
    EXPECT_TRUE(Raises<ReadError>([&] { read(s); }, kErrReading));

    // Without a known end, the data runs out first.
    PipeBuf pipe(FromHex(hex));
    std::istream piped(&pipe);
    VSrc p(piped, 0);
    // Here the claimed length cannot be compared with anything beforehand, so the error has to
    // come from the read that meets the end of the data.
    EXPECT_TRUE(Raises<ReadError>([&] { read(p); }, kErrReading));
  }
}

TEST(Streams, SkippingConsumesExactlyOneValue) {
  // A composite holding a string, a collection of composites (one with a nested collection and
  // a pair), and a blob; then a marker value that must be read next.
  const std::string value = FromHex(
      "11"
      " 01 0F 02 00 00 00 68 69"
      " 02 12 02 00 00 00 11"
      "    00 07 01 00 00 00  03 12 01 00 00 00 0C 00 00 80 3F  FF"
      "    04 13 06 FE FF FF FF 10 01 00 00 00 7A  FF"
      " 03 15 03 00 00 00 01 02 03"
      " FF");
  // The marker is code 06 and the int 42. A skip that ends a byte early or late makes the next
  // read start on a wrong code.
  std::istringstream is(value + FromHex("06 2A 00 00 00"));
  VSrc s(is, 0);
  int code = 0;
  s.readTypeCode(code);
  // The caller has already consumed the type code and passes it in. Skipping has to follow the
  // types: the FF bytes inside the int -2 of the pair are data, and an inner composite's FF closes
  // only that composite, so a search for the end mark would stop too soon.
  SkipValue(s, code);
  int32_t marker = 0;
  Codec<int32_t>::readTagged(s, marker);
  EXPECT_EQ(marker, 42);
  EXPECT_EQ(*s.remaining(), 0u);
}

TEST(Streams, SkippingAnUnknownTypeCodeFails) {
  // FF ends a composite but is no type code, so it is refused where a value should start. In the
  // last case the unknown code is the element type of a collection.
  for (const char* hex : {"16", "FF", "12 01 00 00 00 16 00"}) {
    SCOPED_TRACE(hex);
    // The zero bytes give the skip something to read, so the error comes from the code and not
    // from the end of the data.
    std::istringstream is(FromHex(hex) + std::string(8, '\0'));
    VSrc s(is, 0);
    int code = 0;
    s.readTypeCode(code);
    EXPECT_TRUE(Raises<TypeMismatch>([&] { SkipValue(s, code); }, kErrUnknownType));
  }
}

TEST(Streams, NestingIsBoundedWhereTheDataDecides) {
  // Repeats the opening bytes depth times, ends the innermost composite, then closes the others.
  // With an added leading 11, depth 1 gives 11, 00 11, FF, FF: two composites, one inside the
  // other.
  auto nested = [](int depth, const std::string& open, const std::string& close) {
    std::string bytes;
    for (int k = 0; k < depth; ++k) bytes += FromHex(open);
    bytes += FromHex("FF");  // the innermost composite ends
    for (int k = 0; k < depth; ++k) bytes += FromHex(close);
    return bytes;
  };
  auto skip = [](const std::string& bytes) {
    std::istringstream is(bytes);
    VSrc s(is, 0);
    int code = 0;
    s.readTypeCode(code);
    SkipValue(s, code);
  };
  // Composites in composites: "11" opens a value, "00 11" is member 0 holding a composite.
  const std::string shallow = FromHex("11") + nested(kMaxNesting - 1, "00 11", "FF");
  EXPECT_NO_THROW(skip(shallow));
  // Every level is well formed and closed, so only the bound can refuse this data. Recursing as
  // deep as the bytes ask could exhaust the stack.
  const std::string deep = FromHex("11") + nested(100000, "00 11", "FF");
  EXPECT_TRUE(Raises<ReadError>([&] { skip(deep); }, kErrReading));
  // Pairs in pairs and collections in collections.
  std::string pairs;
  // A pair is 13 followed by two tagged values, so in a row of 13s each pair is the first value of
  // the one before.
  for (int k = 0; k < 100000; ++k) pairs += FromHex("13");
  EXPECT_TRUE(Raises<ReadError>([&] { skip(pairs); }, kErrReading));
  std::string collections;
  // Each group is a collection with one element, and the 12 of the next group is that element's
  // type code.
  for (int k = 0; k < 100000; ++k) collections += FromHex("12 01 00 00 00");
  EXPECT_TRUE(Raises<ReadError>([&] { skip(collections); }, kErrReading));
}

namespace {

// Accepts `room` bytes, then fails every write.
class FullBuf : public std::streambuf {
 public:
  explicit FullBuf(size_t room) : room_(room) {}
  bool failSync = false;

 protected:
  int_type overflow(int_type ch) override {
    // No put area is set, so each character arrives here one at a time and room_ counts bytes
    // exactly.
    if (room_ == 0) return traits_type::eof();
    --room_;
    // The result must differ from eof to signal success, and not_eof ensures that for any ch.
    return traits_type::not_eof(ch);
  }
  // Called by a flush; -1 makes the stream set badbit.
  int sync() override { return failSync ? -1 : 0; }

 private:
  size_t room_;
};

}  // namespace

TEST(Streams, AFailedWriteRaisesAndEveryLaterWriteFailsToo) {
  // Three bytes of room are one short of a uint32_t, so the failure comes in the middle of a
  // value.
  FullBuf buf(3);
  std::ostream os(&buf);
  VDest d(os, 0);
  EXPECT_TRUE(Raises<WriteError>([&] { d.write(uint32_t{1}); }, kErrWriting));
  // The stream stays in its failed state, so even a single byte written later must raise again and
  // not vanish silently.
  EXPECT_TRUE(Raises<WriteError>([&] { d.writeTypeCode(0); }, kErrWriting));
}

TEST(Streams, ADestinationWhoseFinalFlushFailsReportsNothing) {
  FullBuf buf(100);
  // There is room for the value, so the write succeeds and only the flush can fail.
  buf.failSync = true;
  std::ostream os(&buf);
  // With this mask the failing flush throws from inside the stream. An exception leaving a
  // destructor, which is noexcept by default, would end the program, so the destination has to
  // stop it there.
  os.exceptions(std::ios::badbit);
  // The destination lives in the inner block, so its destructor runs within the checked statement.
  EXPECT_NO_THROW({
    VDest d(os, 0);
    d.write(uint32_t{1});
  });
}

}  // namespace stream_test
}  // namespace
