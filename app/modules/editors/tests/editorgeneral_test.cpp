// The editors' value helpers and choice lists: numbers typed under either decimal separator,
// engineering texts, the numeric field check, the adjacent-channel ranges and the lists of each
// table kind.
#include "modules/editors/editorGeneral.h"

#include <gtest/gtest.h>

#include "modules/codes/translate.h"
#include "modules/shell/shell.h"
#include "tests/fakes.h"

namespace vdk {
namespace {

// Checks the editors' value helpers on tables of inputs and expected results, then the limits on
// adjacent-channel records and the choice lists. The number helpers are plain functions and need
// no state; tests that report messages or load list texts use this fixture, whose shell supplies
// language, messages and regional settings and records the ids shown. EgInitLists fills the lists
// of one shared EditorGeneral, so in the last test the order of the calls matters: what one kind
// loaded is still there when a kind without lists follows.
struct EditorFixture : ::testing::Test {
  // Declared before the shell, which receives its address: members are constructed in this order
  // and destroyed in reverse, so the texts outlive their user.
  test::TableTexts table;
  test::TestShell t{kProgramType, {}, &table};
  EditorGeneral eg;
  std::vector<int32_t> shownIds() const { return t.presenter->shownIds(); }
};

TEST(EditorNumbers, TypedNumbersUnderEitherSeparator) {
  struct Case {
    const char* text;
    std::optional<double> value;
  };
  // A lone comma or point is the decimal separator. With both, points group the thousands and the
  // comma is the decimal one, so 1.234,5 reads as 1234.5, while 1,000.25 gives no number.
  const Case cases[] = {
      {"1,5", 1.5},  {"1.5", 1.5}, {"1.234,5", 1234.5}, {"1.000,25", 1000.25}, {"1,000.25", {}},
      {"12abc", {}}, {"", {}},     {" -3E-2 ", -0.03},  {"1234,5", 1234.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(EgTextToNumber(c.text), c.value);
  }
}

TEST(EditorNumbers, EngineeringTexts) {
  struct Case {
    double value;
    int digits;
    const char* point;
    const char* comma;
  };
  // Exponents are multiples of three, so 0.47 becomes 470E-3, and 12.5 needs none. The digits are
  // an upper limit on decimals: 1234567 with 2 gives 1.23E+6, but 3840000 with 6 stays 3.84E+6
  // without trailing zeros.
  const Case cases[] = {{3840000, 6, "3.84E+6", "3,84E+6"},
                        {1234567, 2, "1.23E+6", "1,23E+6"},
                        {1234567, 6, "1.234567E+6", "1,234567E+6"},
                        {0.47, 6, "470E-3", "470E-3"},
                        {0.0015, 6, "1.5E-3", "1,5E-3"},
                        {0.00047, 6, "470E-6", "470E-6"},
                        {8000000, 6, "8E+6", "8E+6"},
                        {-2500, 3, "-2.5E+3", "-2,5E+3"},
                        {12.5, 2, "12.5", "12,5"},
                        {0, 6, "0", "0"}};
  // Reading back allows 1 % because digits may be cut: 1.23E+6 is 4567 away from 1234567, within
  // the 12345 allowed. For 0 the tolerance is 0 as well, so that case must match exactly.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.point);
    EXPECT_EQ(EgFormatEngineering(c.value, c.digits, "."), c.point);
    EXPECT_EQ(EgFormatEngineering(c.value, c.digits, ","), c.comma);
    // The text reads back as the value (at the digits given).
    EXPECT_NEAR(*EgTextToNumber(EgFormatEngineering(c.value, c.digits, ",")), c.value,
                std::abs(c.value) * 1E-2);
  }
}

TEST(EditorNumbers, PresetText) {
  EXPECT_EQ(EgFormatPresetText("1.977E08", "(Solid Polyethelene)", "."),
            "1.977E08  (Solid Polyethelene)");
  // The number is padded to ten characters, so the names line up: four spaces after "2,3E08", two
  // after "1.977E08".
  EXPECT_EQ(EgFormatPresetText("2.3E08", "x", ","), "2,3E08    x");
}

TEST_F(EditorFixture, FieldCheckClampsRefusesAndAcceptsEmpty) {
  double value = 7;
  QString text;
  // The text is still empty here. An optional field accepts that and leaves the value at 7 instead
  // of setting it to 0.
  EXPECT_TRUE(EgValidateNumber(t->msg, t.regional, text, value, 0, 10, "#0.0", false, true));
  EXPECT_TRUE(shownIds().empty());
  EXPECT_EQ(value, 7);
  // Required: 10454 even without report.
  EXPECT_FALSE(EgValidateNumber(t->msg, t.regional, text, value, 0, 10, "#0.0", true, false));
  EXPECT_EQ(shownIds(), std::vector<int32_t>{10454});

  text = "12abc";
  EXPECT_FALSE(EgValidateNumber(t->msg, t.regional, text, value, 0, 10, "#0.0", false, false));
  EXPECT_EQ(shownIds().size(), 1u);  // not reported
  EXPECT_EQ(text, "12abc");

  // 25,25 lies above the maximum of 10, so it is lowered, not refused, and the text is rewritten
  // with the format's one decimal and the regional comma.
  text = "25,25";
  t.regional.decimal = ",";
  EXPECT_TRUE(EgValidateNumber(t->msg, t.regional, text, value, 0, 10, "#0.0", false, true));
  EXPECT_EQ(value, 10);
  EXPECT_EQ(text, "10,0");
  text = "3";
  EXPECT_TRUE(EgValidateNumber(t->msg, t.regional, text, value, 0, 10, "#0", false, true));
  EXPECT_EQ(text, "3");
}

TEST(EditorAdjacent, RangesAndMinimumSpacing) {
  // Nearly all fields start outside their range, so a single EgAcpLimit call has to correct the
  // count, the spacings and the limits.
  EgAdjacentRecord s;
  s.NofAdjChannels = 20;
  s.TxChannelBandwidth = 3.84E6;
  s.AdjChannelBandwidth.fill(4E6);
  s.AdjChannelSpacing.fill(1);
  s.TxChannelSpacing.fill(1);
  s.AdjChannelAbsLimit.fill(-900);
  s.AdjChannelRelLimit.fill(900);
  s.AdjChannelAbsLimitEnabled[3] = 9;
  // Copied before the limits are applied, so that the comparison below has an unlimited record to
  // differ from.
  const EgAdjacentRecord before = s;
  EgAcpLimit(s);
  EXPECT_EQ(s.NofAdjChannels, 12);
  EXPECT_EQ(s.AdjChannelSpacing[0], 3.92E6);  // half of 3.84 MHz and half of 4 MHz
  // Between two adjacent channels the least spacing is half of 4 MHz twice, which makes 4 MHz.
  EXPECT_EQ(s.AdjChannelSpacing[5], 4E6);
  EXPECT_EQ(s.TxChannelSpacing[10], 3.84E6);
  EXPECT_EQ(s.AdjChannelAbsLimit[0], -500);
  EXPECT_EQ(s.AdjChannelRelLimit[11], 500);
  // The enabled flags are not ranged: even 9 comes through unchanged.
  EXPECT_EQ(s.AdjChannelAbsLimitEnabled[3], 9);
  EXPECT_TRUE(EgAcpDiffers(before, s));
  EXPECT_FALSE(EgAcpDiffers(s, s));
  EgAdjacentRecord other = s;
  // Changes just the last of the twelve entries, so a comparison that stopped short of the end
  // would miss it.
  other.AdjChannelRelLimitEnabled[11] = 1;
  EXPECT_TRUE(EgAcpDiffers(s, other));
}

TEST_F(EditorFixture, ListsPerTableKind) {
  const Lang& lang = t->lang;
  eg.EgInitLists(lang, 11);
  ASSERT_EQ(eg.EgStandardTypes.size(), 3u);
  EXPECT_EQ(eg.EgStandardTypes[2].Code, 7);
  for (int16_t type : {22, 26}) {  // the other profile kinds offer the profile types too
    eg.EgInitLists(lang, type);
    EXPECT_EQ(eg.EgStandardTypes.size(), 3u) << type;
    EXPECT_EQ(eg.EgStandardTypes[1].Text, "ISDB-T");
  }
  eg.EgInitLists(lang, 7);
  ASSERT_EQ(eg.EgStandardTypes.size(), 5u);
  for (const auto& e : eg.EgStandardTypes) EXPECT_NE(e.Code, 4);
  EXPECT_EQ(EgListFindValue(eg.EgPowerUnits, 22), 0);
  // The text lookup returns a position in the list, which the code lookup turns into the unit's
  // code.
  EXPECT_EQ(EgListFindCode(eg.EgPowerUnits, EgListFindText(eg.EgPowerUnits, "V")), 22);
  // An unknown text also yields 0, so the result alone does not tell a missing entry from the
  // first one.
  EXPECT_EQ(EgListFindText(eg.EgPowerUnits, "dbm"), 0);  // case counts: entry 0

  // Both limit-line kinds have the limit-line units; a kind without lists keeps them.
  for (int16_t type : {1, 2, 6}) {
    // Kind 6 comes last on purpose of the check: it has no units of its own and must still show
    // those loaded for kind 2.
    eg.EgInitLists(lang, type);
    ASSERT_EQ(eg.EgXUnits.size(), 3u) << type;
    ASSERT_EQ(eg.EgYUnits.size(), 10u) << type;
    EXPECT_EQ(eg.EgXUnits[1].Symbol, "t");
    EXPECT_EQ(eg.EgYUnits[0].Text, "dB");
    EXPECT_EQ(eg.EgYUnits[6].Min, 1E-12);
    EXPECT_EQ(eg.EgYUnits[9].Code, 37);
  }
  double y = 1E-13;
  EgInterpolate(eg.EgYUnits, 6, y);
  // The value is pulled to the nearer end of the chosen unit's range: 1E-13 rises to the minimum
  // 1E-12, and below 2E15 drops to the maximum 1E15.
  EXPECT_EQ(y, 1E-12);
  double x = 2E15;
  EgInterpolate(eg.EgXUnits, 0, x);
  EXPECT_EQ(x, 1E15);

  eg.EgInitLists(lang, 13);
  ASSERT_EQ(eg.EgYUnits.size(), 9u);  // no dB among the limit-table units
  EXPECT_EQ(eg.EgYUnits[3].Code, 1);
  EXPECT_EQ(eg.EgTvStandards[0].Code, 1);

  eg.EgInitLists(lang, 5);
  ASSERT_EQ(eg.EgYUnits.size(), 2u);
  EXPECT_EQ(eg.EgYUnits[1].Max, 200);
  eg.EgInitLists(lang, 0);
  EXPECT_EQ(eg.EgXUnits[0].Max, 2E11);
  EXPECT_EQ(eg.EgYUnits[0].Text, "dB/m");
}

}  // namespace
}  // namespace vdk
