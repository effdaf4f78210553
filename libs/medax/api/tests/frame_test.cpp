// The frame of the exports: the kept exception text and the text adapters.

#include "api/Frame.h"

#include <gtest/gtest.h>
#include <platform/autostr.h>
#include <platform/text.h>
#include <testsupport/status.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "Serialization/Errors.h"
#include "api/Boundary.h"

namespace {
namespace frame_test {

using namespace Kdl::Api;

namespace {

// Checks how the frame of the exports turns exceptions into a status and a kept text, and how
// texts cross between 8-bit and 16-bit form. The kept error text is shared state: KeepErrorText
// and a failing RunExport write it, ErrorText reads it, and it lasts until the next write, so the
// tests set it to a known value first. Take receives the strings that the out-text adapters hand
// over, copies them and lets the holder free them.
std::u16string Take(char16_t* s) {
  platform::AutoStr holder(s);
  return holder.utf16();
}

TEST(Frame, ErrorTextKeepsNinetyNineCharactersAsTheyAre) {
  // 8 + 120 = 128 characters, of which the first 8 and 91 of the x's remain. The percent sign
  // would not survive if the text were used as a format.
  const std::string text = "100% of " + std::string(120, 'x');
  KeepErrorText(text.c_str());
  EXPECT_EQ(ErrorText(), text.substr(0, 99));
  KeepErrorText("short");
  EXPECT_EQ(ErrorText(), "short");
}

TEST(Frame, InTexts) {
  int16_t status = 77;
  const char* text = "ab\xE4";
  EXPECT_EQ(InText(&status, &text), "ab\xE4");
  EXPECT_EQ(MedaxStatus(status), MEDAX_OK);
  const char* none = nullptr;
  EXPECT_EQ(InText(&status, &none), "");
  EXPECT_EQ(MedaxStatus(status), MEDAX_NULL_TEXT);
  EXPECT_EQ(InText(&status, nullptr), "");
  EXPECT_EQ(MedaxStatus(status), MEDAX_NULL_TEXT);
  EXPECT_EQ(InWideString(&status, &text), u"ab\u00E4");  // byte to the same character
  EXPECT_EQ(MedaxStatus(status), MEDAX_OK);
  const std::string longText(150, 'w');
  // The adapters take a pointer to the text pointer, so the pointer needs a variable of its own,
  // and longText must stay alive while it is used.
  const char* longPointer = longText.c_str();
  EXPECT_EQ(InWideStringNoStatus(&longPointer).size(), 100u);
  EXPECT_EQ(PathFromText("/tmp/\xC3\xA4.set"), "/tmp/\xC3\xA4.set");  // the UTF-8 name as it is
}

TEST(Frame, OutTexts) {
  int16_t status = 77;
  // Outgoing bytes are read as code page 1252, so 0x80 becomes the euro sign U+20AC; 0xE4 has the
  // same number in both.
  EXPECT_EQ(Take(OutText(&status, "ab\xE4\x80")), u"ab\u00E4\u20AC");
  EXPECT_EQ(MedaxStatus(status), MEDAX_OK);
  EXPECT_EQ(Take(OutText(&status, std::string(250, 'n'))), std::u16string(199, u'n'));
  // A wide text goes out through 8 bits: back to the same three characters.
  EXPECT_EQ(Take(OutWideText(&status, u"ab\u00E4")), u"ab\u00E4");
  // U+0101 has no character in code page 1252, and then the whole text comes back empty, not just
  // that one character.
  EXPECT_EQ(Take(OutWideText(&status, u"ab\u0101")), u"");
}

TEST(Frame, WidenAndNarrowFixedFields) {
  char16_t wide[6];
  std::fill(std::begin(wide), std::end(wide), u'#');
  WidenChars(wide, "ab", 6);
  EXPECT_EQ(std::u16string(wide, 4), std::u16string(u"ab\0#", 4));  // stops after the NUL

  char field[8] = "LONGSER";
  NarrowChars(field, u"ABC", 8);
  EXPECT_EQ(std::string(field, 8), std::string("ABC\0SER\0", 8));  // the rest keeps its bytes
  char full[3] = {'x', 'y', 'z'};
  // Three characters fill the field and leave no room for a terminator, which is why the
  // comparison gives the length.
  NarrowChars(full, u"\u0141bcd", 3);
  EXPECT_EQ(std::string(full, 3), "Abc");  // the low byte of U+0141
}

}  // namespace

namespace {

using Kdl::Api::RunExport;
namespace ser = Sys::Serialization;

TEST(Boundary, CatchOrderAndKeptTexts) {
  struct Case {
    const char* what;
    std::function<void()> body;
    const Kdl::Api::ErrorCodes* codes;
    int16_t status;
    const char* text;  // nullptr: the text stays as it was
  };
  // The codes decide as much as the exception does: a ReadError under kLoadErrors gives 54 and
  // keeps the old text, while under kPlainErrors it gives 7 and its message replaces the text.
  const Case cases[] = {
      {"a type mismatch is not a read error", [] { throw ser::TypeMismatch("t"); },
       &Kdl::Api::kLoadErrors, 52, nullptr},
      {"read error", [] { throw ser::ReadError("r"); }, &Kdl::Api::kLoadErrors, 54, nullptr},
      {"pointer error", [] { throw ser::PointerError("p"); }, &Kdl::Api::kLoadErrors, 55, nullptr},
      {"a write error while loading", [] { throw ser::WriteError("w"); }, &Kdl::Api::kLoadErrors, 7,
       "w"},
      {"any std::exception", [] { throw std::out_of_range("range"); }, &Kdl::Api::kLoadErrors, 7,
       "range"},
      {"typed errors of a family without them", [] { throw ser::ReadError("r2"); },
       &Kdl::Api::kPlainErrors, 7, "r2"},
      {"anything else", [] { throw 42; }, &Kdl::Api::kPlainErrors, 7, "unknown error"},
      {"no error", [] {}, &Kdl::Api::kPlainErrors, 77, nullptr},
  };
  for (const Case& c : cases) {
    KeepErrorText("before");
    // The case without an error expects 77 back: on success RunExport leaves the status to the
    // body.
    int16_t status = 77;
    RunExport(&status, *c.codes, c.body);
    EXPECT_EQ(MedaxStatus(status), MedaxStatus(c.status)) << c.what;
    EXPECT_EQ(ErrorText(), c.text ? c.text : "before") << c.what;
  }

  // A long text with '%' signs comes back as its first 99 characters, unchanged.
  const std::string text = "%s %d 100% " + std::string(120, 'z');
  int16_t status = 77;
  RunExport(&status, Kdl::Api::kPlainErrors, [&] { throw std::runtime_error(text); });
  EXPECT_EQ(MedaxStatus(status), MEDAX_EXCEPTION);
  EXPECT_EQ(Take(OutText(&status, ErrorText())), platform::text::Cp1252ToUtf16(text.substr(0, 99)));
}

}  // namespace

}  // namespace frame_test
}  // namespace
