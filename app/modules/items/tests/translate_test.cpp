// Unit texts both ways, over the shipped English texts.
#include "modules/items/translate.h"

#include <gtest/gtest.h>

#include "modules/shell/lang.h"
#include "modules/shell/project.h"
#include "tests/fakes.h"

namespace vdk {
namespace {

struct UnitTexts : ::testing::Test {
  test::TableTexts table;
  Lang lang{table, kProgramType, [] { return int16_t{0}; }};
};

TEST_F(UnitTexts, NumberToText) {
  const std::pair<int, const char*> cases[] = {
      {0, ""},    {1, "V"},      {6, "°K"},   {11, "°"},       {14, "%"},
      {15, "%"},  {16, "%"},     {22, "dBm"}, {26, "(VSWR)"},  {27, "m"},
      {30, "ft"}, {42, "miles"}, {43, "/s"},  {44, "Unknown"}, {255, "Unknown"}};
  for (const auto& [unit, text] : cases)
    EXPECT_EQ(SuUnitToString(lang, static_cast<uint8_t>(unit)), QString::fromUtf8(text)) << unit;
}

TEST_F(UnitTexts, TextToNumberIsExactAndTakesTheSmallest) {
  const std::pair<const char*, int> cases[] = {
      {"", 0},     {"%", 14},  {"dBm", 22}, {"m", 27},    {"ft", 30},  {"miles", 42},
      {"ppm", 41}, {"/s", 43}, {"dbm", 44}, {" dBm", 44}, {"MHz", 44}, {"Unknown", 44}};
  for (const auto& [text, unit] : cases)
    EXPECT_EQ(SuUnitToNumber(lang, QString::fromUtf8(text)), unit) << text;
}

TEST(UnitTextsLanguage, FollowTheCurrentTexts) {
  test::FakeTexts texts;
  texts.texts[12349] = "dBmW";
  const Lang lang{texts, kProgramType, [] { return int16_t{0}; }};
  EXPECT_EQ(SuUnitToString(lang, 22), "dBmW");
  EXPECT_EQ(SuUnitToNumber(lang, "dBmW"), 22);
  EXPECT_EQ(SuUnitToNumber(lang, "dBm"), kUnitUnknown);
}

}  // namespace
}  // namespace vdk
