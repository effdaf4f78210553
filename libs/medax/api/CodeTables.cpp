/*
 * Turns instrument values into one-byte program codes and back by scanning short constant row
 * lists from the top. The lists, written out or generated at compile time, are viewed by the
 * public tables through spans, and each table adds its own two defaults, so one list can serve
 * several tables that differ just in their fallback. A span does not own its rows, so a list has
 * to live as long as the tables over it; here both have static storage. Lookups change nothing, so
 * calls need no order. The functions at the end hold rules kept out of the public tables.
 */
#include "api/CodeTables.h"

#include <array>
#include <cstddef>

namespace Kdl::Api {

// The scan is linear, so row order decides between duplicates: unit type 28 stands in many unit
// rows and gives code 5, the first of them. Unit type 20 has no row and gives the default 44.
uint8_t CodeTable::forward(uint32_t value) const {
  for (const CodeRow& row : rows)
    if (row.value == value) return row.code;
  return forwardDefault;
}

uint32_t CodeTable::reverse(int32_t code) const {
  // Bits above the low byte are dropped before the scan: 0x101 is looked up as code 1, and -1 as
  // code 255.
  const auto low = static_cast<uint8_t>(code & 0xFF);
  for (const CodeRow& row : rows)
    if (row.code == low) return row.value;
  // Codes 40, 41 and 43 have no unit row, so kUnit turns them into type 28 here.
  return reverseDefault;
}

namespace {

// Value k gives code k for k = 0 to last.
template <size_t Last>
constexpr std::array<CodeRow, Last + 1> Identity() {
  // Both ends are included, hence Last + 1 rows: Identity<2>() holds 0, 1 and 2. Last must stay
  // within 255, or the cast to the code byte would wrap and give duplicate codes.
  std::array<CodeRow, Last + 1> rows{};
  for (size_t k = 0; k <= Last; ++k) rows[k] = {static_cast<uint32_t>(k), static_cast<uint8_t>(k)};
  return rows;
}

// Value k gives code k - shift for k = first to last.
template <size_t First, size_t Last, size_t Shift>
constexpr std::array<CodeRow, Last - First + 1> Shifted() {
  std::array<CodeRow, Last - First + 1> rows{};
  // The row index starts at 0 while k starts at First: Shifted<2, 9, 2>() puts {2, 0} in row 0 and
  // {9, 7} in row 7. A Shift above First would wrap below zero in the unsigned subtraction.
  for (size_t k = First; k <= Last; ++k)
    rows[k - First] = {static_cast<uint32_t>(k), static_cast<uint8_t>(k - Shift)};
  return rows;
}

// Rows as {instrument value, program code}.
constexpr CodeRow kUnitRows[] = {
    {0, 0},   {5, 1},   {6, 2},   {7, 4},   {13, 7},  {16, 10}, {15, 11}, {17, 14}, {1, 22},
    {2, 23},  {3, 24},  {4, 25},  {12, 27}, {9, 28},  {8, 29},  {14, 30}, {10, 31}, {11, 37},
    {18, 39}, {23, 26}, {28, 5},  {28, 6},  {28, 8},  {28, 9},  {28, 12}, {28, 13}, {28, 32},
    {28, 33}, {28, 34}, {21, 35}, {22, 36}, {19, 3},  {28, 38}, {28, 44}, {28, 15}, {28, 16},
    {28, 17}, {28, 18}, {28, 19}, {28, 20}, {28, 21}, {26, 42}};
// A row added or removed stops the build until this count is changed too; the values and codes
// themselves are not checked.
static_assert(std::size(kUnitRows) == 42);

constexpr auto kIdentity2 = Identity<2>();
constexpr auto kIdentity3 = Identity<3>();
constexpr auto kIdentity4 = Identity<4>();
constexpr auto kIdentity5 = Identity<5>();
constexpr auto kIdentity6 = Identity<6>();
constexpr auto kIdentity7 = Identity<7>();
constexpr auto kIdentity8 = Identity<8>();
constexpr auto kIdentity9 = Identity<9>();
constexpr auto kIdentity10 = Identity<10>();

// Values 3 and 4 change places: value 3 gives code 4, and code 3 gives back value 4.
constexpr CodeRow kFreqInputModeRows[] = {{0, 0}, {1, 1}, {2, 2}, {4, 3}, {3, 4}, {5, 5}};
constexpr CodeRow kOnOffRows[] = {{0, 0}, {1, 1}};
constexpr CodeRow kSidebandRows[] = {{0, 0}, {1, 1}, {2, 3}};
constexpr CodeRow kTraceMathRows[] = {{0, 1}, {1, 2}, {2, 3}, {3, 4}};
constexpr CodeRow kTriggerSourceRows[] = {{0, 0}, {1, 1}, {2, 2}, {4, 4}};
// Values 11 and 12 share code 10, so the way back is not exact: code 10 gives 11, the earlier row.
// Value 10 has no row and takes the table's default 12, which is also the code of value 14.
constexpr CodeRow kSpectrumMeasModeRows[] = {{0, 0},   {1, 1},   {2, 2},   {3, 3},  {4, 4},
                                             {5, 5},   {6, 6},   {7, 7},   {8, 8},  {9, 9},
                                             {11, 10}, {12, 10}, {13, 11}, {14, 12}};
constexpr CodeRow kTvMeasKindRows[] = {{2, 0}, {3, 1},  {4, 2},  {5, 3}, {6, 4},
                                       {7, 5}, {12, 6}, {15, 7}, {16, 8}};
constexpr CodeRow kDtfFormatRows[] = {{0, 0}, {3, 3}, {4, 4}, {6, 6}, {9, 7}};
constexpr CodeRow kScaleTypeRows[] = {{0, 1}, {1, 0}, {2, 2}};
constexpr CodeRow kLimitResultRows[] = {{0, 0}, {1, 2}, {2, 1}, {3, 3}};
constexpr CodeRow kBitstreamRows[] = {{0, 0}, {1, 1}, {6, 2}};
constexpr CodeRow kTvStandardRows[] = {{1, 0}, {2, 1}, {3, 2}, {4, 3}};
constexpr CodeRow kMarkerKindRows[] = {{1, 0}, {2, 1}, {3, 2}};
constexpr CodeRow kPowerSensorRows[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {23, 5}};
constexpr CodeRow kTvDetectorRows[] = {{0, 3}, {1, 0}, {2, 1}, {3, 2}, {4, 7}};
constexpr CodeRow kTvTraceModeRows[] = {{0, 0}, {1, 2}, {2, 3}, {3, 4}};
constexpr CodeRow kChannelAnalysisScaleRows[] = {{0, 0}, {1, 1}, {4, 2}};

constexpr CodeRow kDvbConstellationRows[] = {{1, 4}, {2, 0}, {3, 1}, {4, 2}, {5, 5}, {6, 3}};
constexpr auto kValues1To4 = Shifted<1, 4, 1>();
constexpr auto kValues1To6 = Shifted<1, 6, 1>();
constexpr CodeRow kDvbGuardIntervalRows[] = {{1, 0}, {2, 4}, {3, 1}, {4, 5},
                                             {5, 2}, {6, 3}, {7, 6}, {8, 7}};
constexpr CodeRow kDvbCodeRateRows[] = {{1, 0}, {2, 5}, {3, 1}, {4, 2},
                                        {5, 6}, {6, 3}, {7, 4}, {10, 7}};
constexpr auto kValues1To15 = Shifted<1, 15, 1>();
constexpr CodeRow kDvbFlagRows[] = {{1, 0}, {2, 1}};
constexpr auto kValues1To9 = Shifted<1, 9, 1>();
constexpr CodeRow kDvbFecTypeRows[] = {{1, 0}, {2, 1}, {3, 2}};
constexpr auto kValues2To9 = Shifted<2, 9, 2>();
constexpr auto kValues1To5 = Shifted<1, 5, 1>();
constexpr CodeRow kDvbAuxStreamTypeRows[] = {{1, 0}};
constexpr CodeRow kDvbL1PreItem01Rows[] = {{1, 0}, {2, 1}, {4, 2}};

}  // namespace

namespace Codes {

// Tables used forward only carry reverse default 0.
const CodeTable kUnit{kUnitRows, 44, 28};
const CodeTable kDetector{kIdentity7, 7, 7};
const CodeTable kFreqInputMode{kFreqInputModeRows, 5, 0};
const CodeTable kSideband{kSidebandRows, 3, 0};
const CodeTable kRfInput{kIdentity5, 5, 5};
const CodeTable kFourState{kIdentity3, 3, 0};
const CodeTable kTraceMath{kTraceMathRows, 4, 0};
const CodeTable kSixState{kIdentity5, 5, 0};
const CodeTable kTriggerSource{kTriggerSourceRows, 4, 0};
const CodeTable kSpectrumMeasMode{kSpectrumMeasModeRows, 12, 0};
const CodeTable kTvMeasKind{kTvMeasKindRows, 8, 0};
const CodeTable kMeasFormat{kIdentity9, 9, 0};
const CodeTable kDtfFormat{kDtfFormatRows, 7, 0};
const CodeTable kNaMarkerMode{kIdentity8, 8, 0};
const CodeTable kScaleType{kScaleTypeRows, 2, 0};
const CodeTable kThreeState{kIdentity2, 2, 0};
const CodeTable kLimitResult{kLimitResultRows, 3, 0};
const CodeTable kBitstream{kBitstreamRows, 2, 6};
// The defaults differ by direction: value 7 goes out as code 2, while code 7 comes back as value
// 3.
const CodeTable kChannelAdaption{kIdentity3, 2, 3};
const CodeTable kSymbolLoop{kIdentity3, 3, 3};
const CodeTable kLockCondition{kIdentity2, 2, 2};
const CodeTable kTvStandard{kTvStandardRows, 3, 4};
const CodeTable kLayer{kIdentity3, 3, 3};
const CodeTable kSidebandPosition{kIdentity2, 2, 2};
const CodeTable kDvbt2Profile{kIdentity2, 2, 2};
const CodeTable kMarkerKind{kMarkerKindRows, 3, 3};
const CodeTable kPowerSensor{kPowerSensorRows, 5, 0};
const CodeTable kElevenState{kIdentity10, 10, 0};
const CodeTable kFiveState{kIdentity4, 4, 0};
const CodeTable kTvDetector{kTvDetectorRows, 7, 0};
const CodeTable kTvTraceMode{kTvTraceModeRows, 4, 0};
const CodeTable kBncMode{kIdentity3, 3, 0};
const CodeTable kLimitCheckMode{kIdentity6, 6, 6};
const CodeTable kChannelAnalysisScale{kChannelAnalysisScaleRows, 2, 0};

// The lists from here on start at value 1 or 2, so value 0 has no row and gives the forward
// default, for example 7 for the constellation.
const CodeTable kDvbConstellation{kDvbConstellationRows, 7, 0};
const CodeTable kDvbHierarchy{kValues1To4, 4, 0};
const CodeTable kDvbFftMode{kValues1To6, 6, 0};
const CodeTable kDvbGuardInterval{kDvbGuardIntervalRows, 8, 0};
const CodeTable kDvbCodeRate{kDvbCodeRateRows, 8, 0};
const CodeTable kDvbTimeInterleaving{kValues1To6, 6, 0};
const CodeTable kDvbParameterSwitching{kValues1To15, 15, 0};
const CodeTable kDvbFlag{kDvbFlagRows, 2, 0};
const CodeTable kDvbPilotPattern{kValues1To9, 9, 0};
const CodeTable kDvbFecType{kDvbFecTypeRows, 3, 0};
const CodeTable kDvbL1PreItem08{kValues2To9, 8, 0};
const CodeTable kDvbPlpType{kValues1To4, 4, 0};
const CodeTable kDvbPayloadType{kValues1To5, 5, 0};
const CodeTable kDvbAuxStreamType{kDvbAuxStreamTypeRows, 1, 0};
const CodeTable kDvbL1PreItem01{kDvbL1PreItem01Rows, 3, 0};
// The default 3 is also the code of value 4 in this list, so code 3 does not tell a listed value
// from an unlisted one.
const CodeTable kDvbT2Code521{kValues1To6, 3, 0};

}  // namespace Codes

uint8_t OnOffCode(uint32_t value) {
  // The temporary table just views kOnOffRows, so building it on each call copies no rows.
  return CodeTable{kOnOffRows, 2, 0}.forward(value);
}

uint32_t OnOffValue(int32_t code) {
  // The test looks at the low byte alone, so code 256 gives 0. A value that went out as code 2
  // comes back as 1.
  return (code & 0xFF) == 0 ? 0 : 1;
}

uint32_t ThreeWayValue(int32_t code) {
  // After the mask the number lies in 0 to 255, so a negative code cannot pass the test below: -1
  // becomes 255 and gives 2.
  const int32_t low = code & 0xFF;
  return low <= 1 ? static_cast<uint32_t>(low) : 2;
}

uint8_t SpectrumScaleCode(uint32_t value) {
  return value <= 2 ? static_cast<uint8_t>(value) : 3;
}

uint8_t LengthUnitCode(uint32_t lengthUnit) {
  // Going through a unit type keeps the result in step with the unit table: setting 0 becomes type
  // 12 and code 27, setting 1 type 14 and code 30, and another setting type 28, whose first row
  // gives code 5.
  const uint32_t type = lengthUnit == 0 ? 12 : lengthUnit == 1 ? 14 : 28;
  return Codes::kUnit.forward(type);
}

}  // namespace Kdl::Api
