/*
 * Checks the memory layout and ownership of AutoStr strings, then the conversions between
 * Windows-1252, UTF-8 and UTF-16. The conversion tests cover round trips, chosen table entries,
 * refused input with its reported position, and the replacement of ill-formed sequences.
 */
#include <gtest/gtest.h>
#include <platform/autostr.h>
#include <platform/text.h>

#include <cstring>

namespace {
namespace autostr_text_test {

using platform::AutoStr;
namespace text = platform::text;

TEST(AutoStr, LayoutOfBytes) {
  for (const std::string& s :
       {std::string(), std::string("A"), std::string("ab\0cd", 5), std::string(100000, 'x')}) {
    // The length is passed explicitly because one sample has a zero byte in the middle.
    char* p = AutoStrAllocBytes(s.data(), static_cast<uint32_t>(s.size()));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(AutoStrByteLen(p), s.size());
    uint32_t prefix;
    // The byte length sits in the four bytes just before the pointer, terminator not included.
    std::memcpy(&prefix, p - 4, 4);  // little-endian on this platform
    EXPECT_EQ(prefix, s.size());
    EXPECT_EQ(std::memcmp(p, s.data(), s.size()), 0);
    // Two zero bytes follow the data, enough to end a string of 16-bit units as well as one of
    // bytes.
    EXPECT_EQ(p[s.size()], 0);
    EXPECT_EQ(p[s.size() + 1], 0);
    AutoStrFree(p);
  }
}

TEST(AutoStr, Utf16CountsUnits) {
  for (const std::u16string& s :
       {std::u16string(), std::u16string(u"Z"), std::u16string(u"\u20ACx\U0001F600")}) {
    // The last sample has three characters but four units, as U+1F600 needs a surrogate pair, so
    // its byte length is 8.
    AutoStr a = AutoStr::FromUtf16(s);
    EXPECT_EQ(AutoStrLen(a.get()), s.size());
    EXPECT_EQ(AutoStrByteLen(a.get()), 2 * s.size());
    EXPECT_EQ(a.utf16(), s);
  }
}

TEST(AutoStr, NullIsEmpty) {
  EXPECT_EQ(AutoStrByteLen(nullptr), 0u);
  EXPECT_EQ(AutoStrLen(nullptr), 0u);
  AutoStrFree(nullptr);
  AutoStr a;
  EXPECT_EQ(a.bytes(), "");
  EXPECT_EQ(a.utf16(), u"");
}

TEST(AutoStr, HolderFreesAndMoves) {
  AutoStr a = AutoStr::FromBytes("hello");
  AutoStr b = std::move(a);
  // The moved-from holder must give up its pointer, or both would free the same string.
  EXPECT_EQ(a.get(), nullptr);
  EXPECT_EQ(b.bytes(), "hello");
  *b.out() = AutoStrAllocBytes("x", 1);
  EXPECT_EQ(b.bytes(), "x");
}

TEST(Cp1252, EveryByteRoundTrips) {
  // All 256 values, zero included, must survive the trip through either Unicode form.
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  const std::u16string u = text::Cp1252ToUtf16(all);
  ASSERT_EQ(u.size(), 256u);
  EXPECT_EQ(text::Utf16ToCp1252(u), all);
  EXPECT_EQ(text::Utf8ToCp1252(text::Cp1252ToUtf8(all)), all);
  EXPECT_EQ(text::Utf8ToCp1252(text::Utf16ToUtf8(u)), all);
}

TEST(Cp1252, HighBlockMapping) {
  struct Case {
    unsigned char byte;
    char16_t unit;
  };
  for (const Case c : {Case{0x80, 0x20AC},
                       {0x81, 0x0081},
                       {0x8A, 0x0160},
                       {0x99, 0x2122},
                       {0x9F, 0x0178},
                       {0xA0, 0x00A0},
                       {0xE9, 0x00E9},
                       {0x41, 0x0041}}) {
    // The cast makes a failure print the byte as a number rather than a character.
    EXPECT_EQ(text::Cp1252ToUnit(c.byte), c.unit) << int(c.byte);
    EXPECT_EQ(text::UnitToCp1252(c.unit), c.byte) << int(c.byte);
  }
}

TEST(Cp1252, UnrepresentableIsRefused) {
  // Starts at a value no case expects, so a match proves the position was written.
  size_t bad = 99;
  EXPECT_FALSE(text::Utf16ToCp1252(u"ab\u0394c", &bad));  // Greek Delta
  EXPECT_EQ(bad, 2u);
  // The position is where the character starts: byte 1, just after the "x".
  EXPECT_FALSE(text::Utf8ToCp1252("x\xE4\xB8\xAD", &bad));  // a CJK character
  EXPECT_EQ(bad, 1u);
  EXPECT_FALSE(text::Utf16ToCp1252(std::u16string(1, char16_t(0xD800))));  // lone surrogate
  EXPECT_FALSE(text::Utf8ToCp1252("\xFF"));                                // not UTF-8
  EXPECT_EQ(text::Utf8ToCp1252("\xE2\x82\xAC"), std::string("\x80"));      // Euro sign
}

TEST(Unicode, IllFormedBecomesReplacement) {
  // The lead byte C3 promises a second byte that never comes.
  EXPECT_EQ(text::Utf8ToUtf16("a\xC3"), u"a\uFFFD");
  EXPECT_EQ(text::Utf8ToUtf16("\xF0\x9F\x98\x80"), u"\U0001F600");
  EXPECT_EQ(text::Utf16ToUtf8(std::u16string{u'a', char16_t(0xDC00)}), "a\xEF\xBF\xBD");
  EXPECT_FALSE(text::IsValidUtf8("\xC0\x80"));  // overlong
  EXPECT_TRUE(text::IsValidUtf8("plain \xC3\xA9"));
}

}  // namespace autostr_text_test
}  // namespace
