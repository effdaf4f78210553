// kxcdump: the JSON form of every value kind, byte-exact encoding back, and the command line.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <testsupport/files.h>
#include <testsupport/hex.h>
#include <testsupport/locale.h>
#include <unistd.h>

#include <bit>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <sstream>

#include "Dump.h"
#include "Encode.h"
#include "Json.h"
#include "Serialization/Errors.h"

namespace ser = Sys::Serialization;

namespace {

using vdk::test::FromHex;

const std::string kHeader = "0F 05 00 00 00 54 61 76 69 72 0F 03 00 00 00 4B 58 E9 11 ";

std::string Dump(const std::string& bytes) {
  return kxcdump::DumpBytes(bytes);
}

std::string Encode(const std::string& json) {
  return kxcdump::EncodeBytes(kxcdump::ParseJson(json));
}

// Every type code once, and the collection shapes.
const std::string kAllKinds = kHeader +
                              "00 00 01  01 01 FB  02 02 C8  03 03 AC 20  04 04 FE FF  05 05 FF FF"
                              " 06 06 FE FF FF FF  07 07 07 00 00 00  08 08 FF FF FF FF"
                              " 09 09 FF FF FF FF  0A 0A 00 00 00 00 00 00 00 80"
                              " 0B 0B FF FF FF FF FF FF FF FF  0C 0C CD CC CC 3D"
                              " 0D 0D 9A 99 99 99 99 99 B9 3F  0E 0E 00 00 00 00 00 00 F0 3F"
                              " 0F 0F 03 00 00 00 61 62 63  10 10 03 00 00 00 C3 A9 22"
                              " 11 11 00 07 01 00 00 00 FF"
                              " 12 12 02 00 00 00 0C 00 00 C0 3F FF FF 7F 7F"
                              " 13 13 06 01 00 00 00 10 01 00 00 00 78  14 14 03 00 00 00"
                              " 15 15 02 00 00 00 00 FF"
                              " 16 12 02 00 00 00 11 00 00 00 FF FF"
                              " 17 12 01 00 00 00 12 01 00 00 00 04 01 00"
                              " 18 12 00 00 00 00 0D"
                              " FF";

const char* kAllKindsJson = R"({
  "magic": "Tavir",
  "creator": "KXé",
  "root": [
    {"id": 0, "type": 0, "value": true},
    {"id": 1, "type": 1, "value": -5},
    {"id": 2, "type": 2, "value": 200},
    {"id": 3, "type": 3, "value": 8364},
    {"id": 4, "type": 4, "value": -2},
    {"id": 5, "type": 5, "value": 65535},
    {"id": 6, "type": 6, "value": -2},
    {"id": 7, "type": 7, "value": 7},
    {"id": 8, "type": 8, "value": -1},
    {"id": 9, "type": 9, "value": 4294967295},
    {"id": 10, "type": 10, "value": -9223372036854775808},
    {"id": 11, "type": 11, "value": 18446744073709551615},
    {"id": 12, "type": 12, "value": 0.1},
    {"id": 13, "type": 13, "value": 0.1},
    {"id": 14, "type": 14, "value": 1},
    {"id": 15, "type": 15, "value": "616263"},
    {"id": 16, "type": 16, "value": "é\""},
    {"id": 17, "type": 17, "value": [
      {"id": 0, "type": 7, "value": 1}
    ]},
    {"id": 18, "type": 18, "value": {"elem": 12, "items": [1.5, 3.4028235e+38]}},
    {"id": 19, "type": 19, "value": [[6, 1], [16, "x"]]},
    {"id": 20, "type": 20, "value": 3},
    {"id": 21, "type": 21, "value": "00ff"},
    {"id": 22, "type": 18, "value": {"elem": 17, "items": [
      [
        {"id": 0, "type": 0, "value": false}
      ],
      []
    ]}},
    {"id": 23, "type": 18, "value": {"elem": 18, "items": [
      {"elem": 4, "items": [1]}
    ]}},
    {"id": 24, "type": 18, "value": {"elem": 13, "items": []}}
  ]
}
)";

}  // namespace

TEST(Kxcdump, EveryValueKindHasItsJsonFormAndEncodesBackExactly) {
  // Numbers keep their "." form under a comma-decimal locale.
  vdk::test::CommaDecimalLocale locale;
  ASSERT_TRUE(locale.active());
  EXPECT_EQ(Dump(FromHex(kAllKinds)), kAllKindsJson);
  EXPECT_EQ(Encode(kAllKindsJson), FromHex(kAllKinds));
}

TEST(Kxcdump, FloatsAreTheShortestNumbersThatReadBackExactly) {
  vdk::test::CommaDecimalLocale locale;
  ASSERT_TRUE(locale.active());
  const std::pair<float, const char*> floats[] = {
      {0.1f, "0.1"},
      {-0.0f, "-0"},
      {std::numeric_limits<float>::max(), "3.4028235e+38"},
      {std::numeric_limits<float>::denorm_min(), "1e-45"},
      {16777217.0f, "16777216"},
      {std::numeric_limits<float>::infinity(), "\"Infinity\""},
      {std::bit_cast<float>(uint32_t{0x7FC00000}), "\"NaN\""},
      {std::bit_cast<float>(uint32_t{0xFFC00001}), "\"NaN:ffc00001\""},
  };
  for (const auto& [value, text] : floats) {
    EXPECT_EQ(kxcdump::FloatText(value), text);
    // Written as a float member and read back from the JSON: the same four bytes.
    const std::string json =
        std::string(R"({"root": [{"id": 0, "type": 12, "value": )") + text + "}]}";
    const std::string bytes = Encode(json);
    uint32_t bits = 0;
    std::memcpy(&bits, bytes.data() + bytes.size() - 5, 4);
    EXPECT_EQ(bits, std::bit_cast<uint32_t>(value)) << text;
  }
  const std::pair<double, const char*> doubles[] = {
      {0.1, "0.1"},
      {1.0 / 3.0, "0.3333333333333333"},
      {1.7976931348623e308, "1.7976931348623e+308"},
      {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
      {std::numeric_limits<double>::denorm_min(), "5e-324"},
      {-std::numeric_limits<double>::infinity(), "\"-Infinity\""},
      {std::bit_cast<double>(uint64_t{0x7FF0000000000001}), "\"NaN:7ff0000000000001\""},
  };
  for (const auto& [value, text] : doubles) {
    EXPECT_EQ(kxcdump::DoubleText(value), text);
    const std::string json =
        std::string(R"({"root": [{"id": 0, "type": 13, "value": )") + text + "}]}";
    const std::string bytes = Encode(json);
    uint64_t bits = 0;
    std::memcpy(&bits, bytes.data() + bytes.size() - 9, 8);
    EXPECT_EQ(bits, std::bit_cast<uint64_t>(value)) << text;
  }
}

TEST(Kxcdump, OddButReadableFilesRoundTripByteForByte) {
  const std::string cases[] = {
      kHeader + "05 00 02 FF",                 // a bool stored as 2
      kHeader + "01 10 02 00 00 00 FF 41 FF",  // a wide string that is not UTF-8
      kHeader + "05 07 01 00 00 00 05 07 02 00 00 00 01 00 00 FF",  // repeated and descending ids
      kHeader + "00 13 13 00 01 02 05 07 01 00 00 00 FF",           // pairs in pairs
      kHeader + "00 10 04 00 00 00 F0 9F 98 80 01 10 01 00 00 00 0A FF",  // emoji, control char
      kHeader + "FF",                                                     // an empty root
      kHeader + "00 12 00 00 00 00 C8 FF",  // an empty collection of an unknown element code
  };
  for (const std::string& hex : cases) {
    SCOPED_TRACE(hex);
    const std::string bytes = FromHex(hex);
    EXPECT_EQ(Encode(Dump(bytes)), bytes);
  }
}

TEST(Kxcdump, UnreadableFilesGiveTheLibrarysErrors) {
  const std::pair<std::string, const char*> cases[] = {
      {"", ser::kErrReading},
      {"0F 05 00 00 00 74 61 76 69 72 0F 00 00 00 00 11 FF", ser::kErrNotContainer},
      {"0F 05 00 00 00 54 61 76 69 72 0F 00 00 00 00 12", ser::kErrUnexpectedType},
      {kHeader + "00 16 00 FF", ser::kErrUnknownType},
      {kHeader + "00 12 FF FF FF FF 0D 00", ser::kErrReading},
      {kHeader + "00 0F FF FF FF 7F 00", ser::kErrReading},
      {kHeader + "00 07 01 00", ser::kErrReading},  // ends inside a value
  };
  for (const auto& [hex, text] : cases) {
    SCOPED_TRACE(hex);
    try {
      Dump(FromHex(hex));
      ADD_FAILURE() << "no error";
    } catch (const ser::SerializationError& e) {
      EXPECT_STREQ(e.what(), text);
    }
  }
  // Deep nesting is refused rather than recursed into.
  std::string deep = kHeader;
  for (int k = 0; k < 100000; ++k) deep += "00 11 ";
  try {
    Dump(FromHex(deep));
    ADD_FAILURE() << "no error";
  } catch (const ser::ReadError& e) {
    EXPECT_STREQ(e.what(), ser::kErrReading);
  }
}

TEST(Kxcdump, JsonThatDescribesNoContainerIsRefused) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"root": [{"id": 255, "type": 7, "value": 1}]})", "root[0].id"},
      {R"({"root": [{"id": 0, "type": 22, "value": 1}]})", "root[0].type"},
      {R"({"root": [{"id": 0, "type": 2, "value": 256}]})", "root[0].value"},
      {R"({"root": [{"id": 0, "type": 7, "value": 1.5}]})", "root[0].value"},
      {R"({"root": [{"id": 0, "type": 12, "value": 1e39}]})", "root[0].value"},
      {R"({"root": [{"id": 0, "type": 15, "value": "abc"}]})", "root[0].value"},
      {R"({"root": [{"id": 0, "type": 18, "value": {"elem": 7, "items": [1, "x"]}}]})",
       "root[0].value.items[1]"},
      {R"({"root": [{"id": 0, "type": 19, "value": [[7, 1]]}]})", "root[0].value"},
      {R"({"creator": "€ok ☃", "root": []})", "creator"},
      {R"({"magic": "Tavir"})", "root"},
  };
  for (const auto& [json, where] : cases) {
    SCOPED_TRACE(json);
    try {
      Encode(json);
      ADD_FAILURE() << "accepted";
    } catch (const kxcdump::EncodeError& e) {
      EXPECT_EQ(std::string(e.what()).rfind(std::string(where) + ":", 0), 0u) << e.what();
    }
  }
  for (const char* bad : {"", "{", "[1,]", "{\"a\" 1}", "\"\\ud800\"", "01"})
    EXPECT_THROW(kxcdump::ParseJson(bad), kxcdump::JsonError) << bad;
}

namespace {

struct ToolRun {
  int status;
  std::string out, err;
};

ToolRun Tool(const std::string& args, const std::filesystem::path& dir) {
  const std::string tool = std::string(VDK_BIN_DIR) + "/kxcdump";
  const auto out = dir / "stdout", err = dir / "stderr";
  const std::string cmd =
      "'" + tool + "' " + args + " >'" + out.string() + "' 2>'" + err.string() + "'";
  const int raw = std::system(cmd.c_str());
  ToolRun r{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, "", ""};
  r.out = vdk::test::ReadAll(out);
  r.err = vdk::test::ReadAll(err);
  return r;
}

}  // namespace

TEST(Kxcdump, CommandLine) {
  const vdk::test::TempDir temp("kxcdump");
  const std::filesystem::path& dir = temp.path();
  const auto file = dir / "all.set", json = dir / "all.json", copy = dir / "copy.set";
  vdk::test::WriteAll(file, FromHex(kAllKinds));

  ToolRun r = Tool("'" + file.string() + "'", dir);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, kAllKindsJson);
  EXPECT_EQ(r.err, "");

  vdk::test::WriteAll(json, r.out);
  r = Tool("--encode '" + json.string() + "' '" + copy.string() + "'", dir);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(vdk::test::ReadAll(copy), FromHex(kAllKinds));

  // A file it cannot read: one line, the library's text.
  vdk::test::WriteAll(file, FromHex(kHeader + "00 07 01"));
  r = Tool("'" + file.string() + "'", dir);
  EXPECT_NE(r.status, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, std::string(ser::kErrReading) + "\n");
  r = Tool("'" + (dir / "missing").string() + "'", dir);
  EXPECT_EQ(r.err, std::string(ser::kErrOpenRead) + "\n");

  // JSON that describes no container leaves the output file as it was.
  vdk::test::WriteAll(json, R"({"root": [{"id": 0}]})");
  r = Tool("--encode '" + json.string() + "' '" + copy.string() + "'", dir);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(vdk::test::ReadAll(copy), FromHex(kAllKinds));

  EXPECT_EQ(Tool("", dir).status, 2);
}
