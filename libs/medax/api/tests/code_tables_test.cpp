// The code tables between the instrument's values and the program's codes: first row wins, all
// 32 bits compared forward, the low 8 bits reverse, the defaults where no row matches.

#include <gtest/gtest.h>

#include "api/CodeTables.h"

namespace {
namespace code_tables_test {

using namespace Kdl::Api;

namespace {

struct Lookup {
  const char* what;
  const CodeTable* table;
  bool forward;
  int64_t argument;
  uint32_t expected;
};

TEST(CodeTables, Lookups) {
  const Lookup cases[] = {
      {"unit 28 takes the first row that holds it", &Codes::kUnit, true, 28, 5},
      {"Siemens has no row", &Codes::kUnit, true, 20, 44},
      {"farad has no row", &Codes::kUnit, true, 24, 44},
      {"henry has no row", &Codes::kUnit, true, 25, 44},
      {"dB/m has no row", &Codes::kUnit, true, 27, 44},
      {"dBm", &Codes::kUnit, true, 1, 22},
      {"VSWR", &Codes::kUnit, true, 23, 26},
      {"upper bytes count forward", &Codes::kUnit, true, 0x101, 44},
      {"code 40 has no row", &Codes::kUnit, false, 40, 28},
      {"code 41 has no row", &Codes::kUnit, false, 41, 28},
      {"code 43 has no row", &Codes::kUnit, false, 43, 28},
      {"code 200 has no row", &Codes::kUnit, false, 200, 28},
      {"code 44 is a row", &Codes::kUnit, false, 44, 28},
      {"only the low byte of a code counts", &Codes::kUnit, false, 256 + 22, 1},
      {"milli-rho", &Codes::kUnit, false, 36, 22},
      {"channel adaption forward default", &Codes::kChannelAdaption, true, 9, 2},
      {"channel adaption reverse default", &Codes::kChannelAdaption, false, 9, 3},
      {"TV standard forward default", &Codes::kTvStandard, true, 0, 3},
      {"TV standard reverse of 3", &Codes::kTvStandard, false, 3, 4},
      {"spectrum measurement mode 10 has no row", &Codes::kSpectrumMeasMode, true, 10, 12},
      {"spectrum measurement mode 12", &Codes::kSpectrumMeasMode, true, 12, 10},
      {"frequency input mode 4", &Codes::kFreqInputMode, true, 4, 3},
      {"scale type swaps 0 and 1", &Codes::kScaleType, true, 0, 1},
      {"limit result swaps 1 and 2", &Codes::kLimitResult, true, 1, 2},
      {"trace math counts from 1", &Codes::kTraceMath, true, 3, 4},
      {"trigger source 3 has no row", &Codes::kTriggerSource, true, 3, 4},
      {"bitstream 6", &Codes::kBitstream, true, 6, 2},
      {"bitstream reverse default", &Codes::kBitstream, false, 5, 6},
      {"distance-to-fault format 9", &Codes::kDtfFormat, true, 9, 7},
      {"power sensor 23", &Codes::kPowerSensor, true, 23, 5},
      {"TV detector 0", &Codes::kTvDetector, true, 0, 3},
      {"TV measurement kind 16", &Codes::kTvMeasKind, true, 16, 8},
      {"marker kind reverse of 1", &Codes::kMarkerKind, false, 1, 2},
      {"marker kind reverse default", &Codes::kMarkerKind, false, 7, 3},
      {"layer reverse default", &Codes::kLayer, false, 4, 3},
      {"limit check mode reverse default", &Codes::kLimitCheckMode, false, 9, 6},
      {"guard interval 2", &Codes::kDvbGuardInterval, true, 2, 4},
      {"guard interval 9 has no row", &Codes::kDvbGuardInterval, true, 9, 8},
      {"code rate 10", &Codes::kDvbCodeRate, true, 10, 7},
      {"L1-pre item 08 counts from 2", &Codes::kDvbL1PreItem08, true, 9, 7},
      {"DVB-T2 code 521 of 4 equals its default", &Codes::kDvbT2Code521, true, 4, 3},
      {"parameter switching 15", &Codes::kDvbParameterSwitching, true, 15, 14},
  };
  for (const Lookup& c : cases) {
    const uint32_t got = c.forward ? c.table->forward(static_cast<uint32_t>(c.argument))
                                   : c.table->reverse(static_cast<int32_t>(c.argument));
    EXPECT_EQ(got, c.expected) << c.what;
  }
}

TEST(CodeTables, RulesOutsideTheTables) {
  EXPECT_EQ(OnOffCode(1), 1);
  EXPECT_EQ(OnOffCode(5), 2);
  EXPECT_EQ(OnOffCode(0x100), 2);
  EXPECT_EQ(OnOffValue(0), 0u);
  EXPECT_EQ(OnOffValue(7), 1u);
  EXPECT_EQ(OnOffValue(256), 0u);  // the low byte is 0
  EXPECT_EQ(ThreeWayValue(1), 1u);
  EXPECT_EQ(ThreeWayValue(9), 2u);
  EXPECT_EQ(SpectrumScaleCode(2), 2);
  EXPECT_EQ(SpectrumScaleCode(7), 3);
  EXPECT_EQ(LengthUnitCode(0), 27);
  EXPECT_EQ(LengthUnitCode(1), 30);
  EXPECT_EQ(LengthUnitCode(2), 5);  // the unit without meaning
}

}  // namespace

}  // namespace code_tables_test
}  // namespace
