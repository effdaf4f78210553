// Unit texts both ways, over the shipped English texts.
#include "modules/codes/translate.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>

#include "modules/shell/lang.h"
#include "modules/shell/project.h"
#include "tests/fakes.h"

namespace vdk {
namespace {

// Converts codes to display texts and back, comparing the results with tables of expected pairs.
// The fixture supplies `lang`, built over the table texts, with a language callback that returns
// 0; `table` is declared first because members are initialised in declaration order and `lang` is
// constructed from it. Tests that need two entries with the same text, or a changed text, build a
// second Lang over FakeTexts filled by text id. The two directions are checked separately because
// they are not exact inverses: several codes can share a text, and some texts can be read but are
// not shown.
struct UnitTexts : ::testing::Test {
  test::TableTexts table;
  Lang lang{table, kProgramType, [] { return int16_t{0}; }};
};

// Codes with no text of their own fall back to "Unknown", while code 0 gives an empty text, so a
// missing unit and an unrecognised one look different on screen.
TEST_F(UnitTexts, NumberToText) {
  // Codes 14, 15 and 16 all show "%", so the text alone can't tell them apart; the reading test
  // below pins which one comes back. 44 and 255 both give "Unknown".
  const std::pair<int, const char*> cases[] = {
      {0, ""},    {1, "V"},      {6, "°K"},   {11, "°"},       {14, "%"},
      {15, "%"},  {16, "%"},     {22, "dBm"}, {26, "(VSWR)"},  {27, "m"},
      {30, "ft"}, {42, "miles"}, {43, "/s"},  {44, "Unknown"}, {255, "Unknown"}};
  // The codes are kept as int and narrowed only for the call, because a uint8_t streamed into a
  // failure message would print as a character. fromUtf8 is needed for the degree sign, which
  // takes two bytes in the source text.
  for (const auto& [unit, text] : cases)
    EXPECT_EQ(SuUnitToString(lang, static_cast<uint8_t>(unit)), QString::fromUtf8(text)) << unit;
}

// Reading compares whole texts, including case and blanks: "dBm" is 22, but "dbm" and " dBm" both
// fall to 44. Where codes share a text the smallest wins, so 15 is shown as "%" and reads back as
// 14.
TEST_F(UnitTexts, TextToNumberIsExactAndTakesTheSmallest) {
  // The empty text is a match for 0, not a failure. "MHz" is no unit of this list and gives 44, so
  // a prefixed unit has to be handled before the text gets here.
  const std::pair<const char*, int> cases[] = {
      {"", 0},     {"%", 14},  {"dBm", 22}, {"m", 27},    {"ft", 30},  {"miles", 42},
      {"ppm", 41}, {"/s", 43}, {"dbm", 44}, {" dBm", 44}, {"MHz", 44}, {"Unknown", 44}};
  for (const auto& [text, unit] : cases)
    EXPECT_EQ(SuUnitToNumber(lang, QString::fromUtf8(text)), unit) << text;
}

// Each pair against the shipped English texts: every value with a text, the default text of a
// value without one, and what a text matching nothing reads as.
struct PairCase {
  // Points at the shared pair object, so the table tests the very definition the conversions use
  // and also takes the pair's name from it for messages.
  const SuPair* pair;
  // May be empty, which means that all 256 values must show the default text. Values left out are
  // expected to show the default too, so a gap in the numbering is itself a checked statement.
  std::vector<std::pair<int, const char*>> texts;  // value, text (shown and read back)
  // Can equal one of the listed texts: for kSuBool it is "On", so 1 and 2 to 255 look the same.
  const char* defaultText;
  // Can be a listed value or one outside the list. kSuTraceMath falls back to 1, the value of
  // "Off", while kSuReferencePower falls back to 255, which itself shows as "Unknown".
  int noMatch;  // -1: the pair has no ToNumber
};

// Runs three passes per pair: listed values must show their text and read back to themselves, the
// remaining byte values must show the default, and texts that match nothing must give the fallback
// number.
TEST_F(UnitTexts, EnumerationPairsAgainstTheEnglishTexts) {
  // A new pair needs a row here, with its texts, default and fallback. The texts within a row that
  // has a fallback must differ from one another, since each is expected to read back as its own
  // value. kSuPmStandard has texts but -1, so only its display direction is checked.
  const PairCase cases[] = {
      {&kSuInstrMode,
       {{0, "None"},
        {1, "Spectrum"},
        {2, "Network Analyzer"},
        {4, "Distance to Fault"},
        {5, "Power Meter"},
        {7, "TV Analyzer"},
        {8, "3GPP WCDMA BTS"},
        {9, "CDMA2000 BTS"},
        {10, "Antenna & Cable Test"}},
       "Unknown",
       0},
      {&kSuSpectrumMeasMode,
       {{0, "Spectrum"},
        {1, "Channel Power"},
        {2, "Occupied Bandwidth"},
        {3, "TDMA Power"},
        {4, "Carrier/Noise"},
        {5, "DVB Spectrum"},
        {6, "ACLR"},
        {7, "Spectrum Emission Mask"},
        {8, "Harmonic Distortion"},
        {9, "AM Modulation Depth"},
        {10, "Spectrogram"},
        {11, "Emission Mask"}},
       "Unknown",
       12},
      {&kSuNaMeasMode, {{0, "Scalar"}, {1, "Vector"}, {2, "Vector Voltmeter"}}, "Unknown", 3},
      {&kSuDtfMeasMode, {{0, "DTF"}, {1, "Reflection"}, {2, "Spectrum"}}, "Unknown", 3},
      {&kSuAntennaCableMeasMode,
       {{0, "Distance to Fault"},
        {1, "Reflection S11"},
        {2, "Transmission S21"},
        {3, "Cable Loss"}},
       "Unknown",
       4},
      {&kSuTvMeasMode,
       {{0, "Measurement List"},
        {1, "Constellation Diagram"},
        {2, "DVB T/H Receiver"},
        {3, "Carrier/Noise"},
        {4, "Echo Pattern"},
        {5, "MER (k)"},
        {6, "Amplitude/Phase/Group Delay"},
        {7, "Mpeg Decoder"}},
       "Unknown",
       8},
      {&kSuMode3MeasMode, {}, "Unknown", -1},
      {&kSuPmMeasMode, {}, "Unknown", -1},
      {&kSuReceiverMeasMode, {}, "Unknown", -1},
      {&kSuBool, {{0, "Off"}, {1, "On"}}, "On", 0},
      {&kSuGatedTrigger, {{0, "Off"}, {1, "On"}}, "Unknown", 2},
      {&kSuRfInput,
       {{0, "50 Ohm"},
        {1, "75 Ohm TPA"},
        {2, "75 Ohm TPB"},
        {3, "75 Ohm PLX A38"},
        {4, "75 Ohm Transfer"}},
       "Unknown",
       5},
      {&kSuRfAttenuation,
       {{0, "Manual"}, {1, "Auto Low Distortion"}, {2, "Auto Low Noise"}},
       "Unknown",
       3},
      {&kSuDynamicRange, {{0, "Low Distortion"}, {1, "Low Noise"}}, "Unknown", 2},
      {&kSuTraceMode,
       {{0, "Clear / Write"}, {1, "Average"}, {2, "Min Hold"}, {3, "Max Hold"}},
       "Unknown",
       4},
      {&kSuDetector,
       {{0, "Auto Peak"},
        {1, "Min Peak"},
        {2, "Max Peak"},
        {3, "RMS"},
        {4, "Average"},
        {5, "Sample"},
        {6, "Quasi Peak"}},
       "Unknown",
       7},
      {&kSuTraceMath, {{1, "Off"}, {2, "Trace - Mem"}, {3, "Mem - Trace"}}, "Off", 1},
      {&kSuTriggerMode,
       {{0, "Free Run"},
        {1, "Video Trigger"},
        {2, "External Rise"},
        {3, "External Fall"},
        {4, "GPS Sync"}},
       "Unknown",
       5},
      {&kSuGateMode, {{0, "Level"}, {1, "Edge"}}, "- - -", 2},
      {&kSuBncMode, {{0, "External Trigger"}, {1, "External Reference"}}, "- - -", 0},
      {&kSuReferencePower,
       {{0, "Peak Power Measurement"}, {1, "Channel Power Measurement"}, {2, "Manual Reference"}},
       "Unknown",
       255},
      {&kSuFreqInputMode,
       {{0, "Center Freq. Span"},
        {1, "Start Freq. Stop Freq."},
        {2, "Channel"},
        {3, "8 VSB Pilot Carrier Freq."},
        {4, "Vision Carrier Freq."}},
       "Unknown",
       5},
      {&kSuLimitCheckMode,
       {{0, "None"},
        {1, "Ref (Channel)"},
        {2, "Ref (Peak)"},
        {3, "Abs"},
        {4, "Rel"},
        {5, "Abs and Rel"}},
       "None",
       6},
      {&kSuLimitResult, {{1, "FAIL"}, {2, "PASS"}}, "Unknown", 3},
      {&kSuBridgeMode, {{0, "S11"}, {1, "S12"}, {2, "S21"}, {3, "S22"}}, "Unknown", 4},
      {&kSuMeasPort, {{0, "Port 1"}, {3, "Port 2"}}, "Unknown", 4},
      {&kSuMeasFormat,
       {{0, "Magnitude"},
        {1, "Phase"},
        {2, "Magnitude + Phase"},
        {3, "VSWR"},
        {4, "Reflection Coef."},
        {5, "Smith Chart"},
        {6, "Cable Loss"},
        {7, "Group Delay"},
        {8, "Vector Voltmeter"}},
       "Unknown",
       9},
      {&kSuSmithMarkerFormat,
       {{0, "Normal"},
        {1, "dB Magn + Phase (Rho)"},
        {2, "Lin Magn + Phase (Rho)"},
        {3, "Real + Imag (Rho)"},
        {4, "R + jX"},
        {5, "G + jB"},
        {6, "(R + jX)/Z0"},
        {7, "(G + jB)/Y0"}},
       "Unknown",
       8},
      {&kSuPmMeasTime, {{0, "Short"}, {1, "Normal"}, {2, "Long"}}, "- - -", 3},
      {&kSuPmVbw, {{0, "4 kHz"}, {1, "200 kHz"}, {2, "600 kHz"}, {3, "4 MHz"}}, "- - -", 4},
      {&kSuPmModel,
       {{0, "Unknown"}, {1, "PLX-A1"}, {2, "PLX-A18"}, {3, "PLX-A14"}, {4, "PLX-A44"}},
       "- - -",
       5},
      {&kSuWcdmaPowerSettings,
       {{0, "Absolute Code Power"}, {1, "Code Power Relative to CPICH"}},
       "- - -",
       2},
      {&kSuWcdmaAntenna,
       {{0, "Antenna Diversity None"}, {1, "Antenna Diversity 1"}, {2, "Antenna Diversity 2"}},
       "- - -",
       3},
      {&kSuResultDisplay, {{0, "Result Summary"}}, "- - -", 4},
      {&kSuWcdmaResultDisplay, {{0, "Result Summary"}, {1, "SC / CPICH Power"}}, "- - -", 0},
      {&kSuC2kResultDisplay,
       {{0, "Spectrum Overview"},
        {1, "Code Domain Power"},
        {2, "Code Domain Channel Table"},
        {3, "Result Summary"}},
       "- - -",
       0},
      {&kSuSpreadingFactor, {{0, "64"}, {1, "128"}}, "- - -", 0},
      {&kSuPmStandard,
       {{0, "None"},
        {1, "GSM"},
        {2, "EDGE"},
        {3, "Tetra"},
        {4, "SCDMA"},
        {5, "CDMA ONE"},
        {6, "CDMA 2000"},
        {7, "DVB-T"},
        {8, "DAB"},
        {9, "User"}},
       "- - -",
       -1},
      // Digital TV.
      {&kSuChAnTraceMode,
       {{0, "View"}, {1, "Clear / Write"}, {2, "Average"}, {3, "Blank"}},
       "Unknown",
       4},
      {&kSuChAnDetector, {{0, "RMS"}, {1, "AutoPeak"}}, "Unknown", 2},
      {&kSuPhaseGdFormat, {{0, "Phase"}, {1, "GroupDelay"}}, "Unknown", 2},
      {&kSuGainControl,
       {{0, "Auto Low Noise"}, {1, "Auto Low Distortion"}, {2, "Manual RF Attenuator"}},
       "Unknown",
       3},
      {&kSuConstellationTraceMode,
       {{0, "Clear / Write"}, {1, "Infinite"}, {2, "Frozen"}},
       "Unknown",
       3},
      {&kSuTvStandard, {{0, "DVB-T/H"}, {1, "ISDB-T"}, {2, "DVB-T2"}}, "DVB-T/H", 0},
      {&kSuSidebandPosition, {{0, "Normal"}, {1, "Inverse"}}, "Unknown", 2},
      {&kSuBitstream, {{0, "High Priority"}, {1, "Low Priority"}}, "Unknown", 2},
      {&kSuSymbolLoop, {{0, "Slow"}, {1, "Medium"}, {2, "Fast"}}, "Unknown", 3},
      {&kSuChannelAdaption, {{0, "Slow"}, {1, "Medium"}, {2, "Fast"}}, "Unknown", 3},
      {&kSuLockCondition, {{0, "FEC Lock Required"}, {1, "FEC Lock Not Required"}}, "Unknown", 2},
      {&kSuT2Profile, {{0, "DVB-T2 Base"}, {1, "DVB-T2 Lite"}}, "Unknown", 2},
      {&kSuEchoPatternDisplay, {{0, "Diagram"}, {1, "Peak List"}}, "- - -", 0},
      {&kSuDisplay, {{0, "Show Sweep"}, {1, "Show Result"}}, "- - -", 0},
      {&kSuDvbMarkerMode, {{0, "Relative"}, {1, "Absolute"}}, "- - -", 0},
      {&kSuDvbMarkerModeEx, {{0, "Carrier"}, {1, "Relative"}, {2, "Absolute"}}, "- - -", 0},
      {&kSuFftMode,
       {{0, "2K"}, {1, "4K"}, {2, "8K"}, {3, "1K"}, {4, "16K"}, {5, "32K"}},
       "Unknown",
       6},
      {&kSuIsdbtMode, {{0, "Mode 1 (2K)"}, {1, "Mode 2 (4K)"}, {2, "Mode 3 (8K)"}}, "Unknown", 6},
      {&kSuGuardInterval,
       {{0, "1/4"},
        {1, "1/8"},
        {2, "1/16"},
        {3, "1/32"},
        {4, "19/128"},
        {5, "19/256"},
        {6, "1/128"},
        {7, "Reserved"}},
       "Unknown",
       8},
      {&kSuConstellation,
       {{0, "QPSK"},
        {1, "QAM16"},
        {2, "QAM64"},
        {3, "DQPSK"},
        {4, "BPSK"},
        {5, "QAM256"},
        {6, "Reserved"}},
       "Unknown",
       7},
      {&kSuHierarchy, {{0, "NH"}, {1, "H1"}, {2, "H2"}, {3, "H4"}}, "Unknown", 8},
      {&kSuCodeRate,
       {{0, "1/2"},
        {1, "2/3"},
        {2, "3/4"},
        {3, "5/6"},
        {4, "7/8"},
        {5, "3/5"},
        {6, "4/5"},
        {7, "Reserved"}},
       "Unknown",
       8},
      {&kSuInterleaver, {{0, "Native"}, {1, "In Depth"}}, "Unknown", 2},
      {&kSuDvbOnOff, {{0, "On"}, {1, "Off"}}, "Unknown", 2},
      {&kSuLockState, {{0, "Locked"}, {1, "Unlocked"}}, "Unknown", 2},
      {&kSuIsdbSystemId, {{0, "ISDB"}, {1, "ISDB_SB"}}, "- - -", 2},
      {&kSuTsPerStatus,
       {{0, "Valid"}, {1, "Invalid"}, {2, "n/a (GCS)"}, {3, "n/a (GSE)"}, {4, "n/a (HEM)"}},
       "Unknown",
       5},
      {&kSuFecType, {{0, "Short"}, {1, "Normal"}, {2, "Reserved"}}, "Unknown", 3},
      {&kSuPayloadType,
       {{0, "GFPS"}, {1, "GCS"}, {2, "GSE"}, {3, "TS"}, {4, "Reserved"}},
       "Unknown",
       5},
      {&kSuTimeIntlvType, {{0, "Single"}, {1, "Multi"}, {2, "None"}}, "Unknown", 3},
      {&kSuPlpMode, {{0, "Not spec"}, {1, "NM"}, {2, "HEM"}, {3, "Reserved"}}, "Unknown", 4},
      {&kSuPilotPattern,
       {{0, "PP1"},
        {1, "PP2"},
        {2, "PP3"},
        {3, "PP4"},
        {4, "PP5"},
        {5, "PP6"},
        {6, "PP7"},
        {7, "PP8"},
        {8, "Reserved"}},
       "Unknown",
       9},
      {&kSuFrameRate,
       {{1, "23.976"},
        {2, "24.000"},
        {3, "25.000"},
        {4, "29.970"},
        {5, "30.000"},
        {6, "50.000"},
        {7, "59.940"},
        {8, "60.000"},
        {9, "n/a"}},
       "- - -",
       10},
      {&kSuVideoFormat,
       {{1, "H263"},
        {2, "H261"},
        {3, "MPEG1"},
        {4, "MPEG2"},
        {5, "H264"},
        {6, "MPEG4P2"},
        {7, "VC1"},
        {8, "AVS"},
        {9, "n/a"}},
       "- - -",
       10},
      {&kSuAudioFormat,
       {{1, "H263"},
        {2, "H261"},
        {3, "MPEG1"},
        {4, "MPEG2"},
        {5, "WMA"},
        {6, "AAC_ADTS"},
        {7, "AAC_LATM"},
        {8, "AAC_RAW1"},
        {9, "AAC_RAW2"},
        {10, "LPCM"},
        {11, "AC3"},
        {12, "DTS"},
        {13, "MLP"},
        {14, "DDPLUS"},
        {15, "DTSHD"},
        {16, "MP3"},
        {17, "MPEG_AAC"},
        {18, "HEAAC"},
        {19, "n/a"}},
       "- - -",
       20},
  };
  // A pair added to SuAllPairs without a row here stops the test at this point. ASSERT is used so
  // that the loop doesn't run over a table that is known to be incomplete.
  ASSERT_EQ(std::size(cases), SuAllPairs().size());
  for (const PairCase& c : cases) {
    // Puts the pair's name into any failure message inside the loop; without it a bare value such
    // as 3 wouldn't tell which of the many rows failed.
    SCOPED_TRACE(c.pair->name);
    // Collects the values with a listed text so that the sweep below can leave them out. For
    // kSuMeasPort it ends as {0, 3}, and the sweep then checks 1, 2 and 4 to 255.
    std::set<int> shown;
    for (const auto& [value, text] : c.texts) {
      EXPECT_EQ(SuToString(lang, *c.pair, static_cast<uint8_t>(value)), QString::fromUtf8(text))
          << value;
      // Pairs without a ToNumber are marked -1 and must not be read; the same guard comes again
      // before the no-match texts.
      if (c.noMatch >= 0) {
        EXPECT_EQ(SuToNumber(lang, *c.pair, QString::fromUtf8(text)), value) << text;
      }
      shown.insert(value);
    }
    // The counter is an int because a uint8_t would wrap from 255 to 0 and the condition v < 256
    // would hold forever.
    for (int v = 0; v < 256; ++v) {
      if (!shown.count(v)) {
        EXPECT_EQ(SuToString(lang, *c.pair, static_cast<uint8_t>(v)), c.defaultText) << v;
      }
    }
    if (c.noMatch >= 0) {
      // Near misses rather than only nonsense: wrong case, a trailing blank and the empty text.
      // They show that reading neither trims nor ignores case. "Unknown " carries its blank on
      // purpose, as plain "Unknown" is a real text of kSuPmModel and would read as 0 there.
      for (const char* other : {"", "off", "Off ", "xyz", "Unknown "}) {
        EXPECT_EQ(SuToNumber(lang, *c.pair, other), c.noMatch) << other;
      }
    }
  }
}

// Covers what the table above can't express: texts that are accepted on reading but not shown for
// that value, and values that change on a round trip.
TEST_F(UnitTexts, ReadOnlyTextsAndComparisonOrder) {
  // One-way text: "Receiver" reads as 6, yet 6 is shown as "Unknown", so writing the value out and
  // reading it again doesn't bring back 6.
  EXPECT_EQ(SuInstrModeToNumber(lang, "Receiver"), 6);
  EXPECT_EQ(SuInstrModeToString(lang, 6), "Unknown");
  EXPECT_EQ(SuInstrModeToString(lang, 3), "Unknown");
  // A second spelling of an existing value: 2 is shown as "Max Peak" but "Peak" is read as 2 as
  // well.
  EXPECT_EQ(SuDetectorToNumber(lang, "Peak"), 2);
  // The text reads as 1, although 1 is displayed as "Start Freq. Stop Freq.", so the wording
  // changes on a round trip.
  EXPECT_EQ(SuFreqInputModeToNumber(lang, "Channel Center Freq."), 1);
  // 0 has no text of its own and shows the default "Off", which reads back as 1. A stored 0
  // therefore turns into 1 after one round trip.
  EXPECT_EQ(SuTraceMathToString(lang, 0), "Off");
  EXPECT_EQ(SuTraceMathToNumber(lang, "Off"), 1);
  // Bool treats any value other than 0 as on, while the gated trigger accepts only 0 and 1; 255
  // separates the two pairs, whose listed texts are identical.
  EXPECT_EQ(SuBoolToString(lang, 255), "On");
  EXPECT_EQ(SuGatedTriggerToString(lang, 255), "Unknown");
  // The 0 comes from the no-match fallback, not from a case-blind comparison. The gated trigger
  // shows this: the same "off" gives its own fallback, 2.
  EXPECT_EQ(SuBoolToNumber(lang, "off"), 0);
  EXPECT_EQ(SuGatedTriggerToNumber(lang, "off"), 2);
  // This conversion returns the number as text, hence the quoted expectations. Dashes and
  // "Unknown" give "0", while any other unmatched text, here the lower-case "pass", gives "3".
  EXPECT_EQ(SuLimitResultToNumber(lang, "PASS"), "2");
  EXPECT_EQ(SuLimitResultToNumber(lang, "- - -"), "0");
  EXPECT_EQ(SuLimitResultToNumber(lang, "Unknown"), "0");
  EXPECT_EQ(SuLimitResultToNumber(lang, "pass"), "3");
  EXPECT_EQ(SuLimitResultToString(lang, 0), "Unknown");

  // Where a translation gives two candidates one text, the comparison order decides.
  test::FakeTexts same;
  // Both texts are made equal so that only the order of comparison can choose between value 3 (Max
  // Hold) and 2 (Min Hold).
  same.texts[10771] = "Hold";  // "Max Hold"
  same.texts[10772] = "Hold";  // "Min Hold"
  same.texts[10777] = "Peak";  // "Max Peak"
  same.texts[10781] = "Peak";
  same.texts[10778] = "Peak";  // "Min Peak"
  same.texts[10973] = "Freq";  // "Channel Center Freq."
  same.texts[10974] = "Freq";  // "Center Freq. Span"
  // A separate Lang over the altered texts; the fixture's `lang` keeps the table texts for the
  // other expectations.
  const Lang other{same, kProgramType, [] { return int16_t{0}; }};
  // "Hold" gives 3, not 2, so the rule here isn't the smallest value as it is for units. "Peak"
  // gives 2 rather than 1, and "Freq" gives 1 rather than 0. Reordering the comparisons would
  // change what such a translation reads as.
  EXPECT_EQ(SuTraceModeToNumber(other, "Hold"), 3);
  EXPECT_EQ(SuDetectorToNumber(other, "Peak"), 2);
  EXPECT_EQ(SuFreqInputModeToNumber(other, "Freq"), 1);
}

TEST_F(UnitTexts, MobileRadioTextsAndChannelTypes) {
  // A stray result-display text reads as 4 or 0 by pair; a spreading factor of 32 as 64.
  EXPECT_EQ(SuResultDisplayToNumber(lang, "SC / CPICH Power"), 4);
  // The text belongs to another pair, kSuC2kResultDisplay, where it is 1. Here it matches nothing
  // and falls back to 0, "Result Summary".
  EXPECT_EQ(SuWcdmaResultDisplayToNumber(lang, "Code Domain Power"), 0);
  // 0 stands for "64" in this pair, so the fallback is a real spreading factor and not an error
  // value.
  EXPECT_EQ(SuSpreadingFactorToNumber(lang, "32"), 0);
  // "Unknown" is the listed text of 0 for this pair, so it counts as a match; an unlisted text
  // would give 5.
  EXPECT_EQ(SuPmModelToNumber(lang, "Unknown"), 0);
  // `active` is -1 in the rows that are read by type. The rows with 0 or 1 show "----" for the
  // types tried, even for 16, which gives "CHAN" once `active` is -1. Types 0, 16 and -1 all end
  // at "CHAN".
  const struct {
    int16_t type, active;
    const char* text;
  } channels[] = {{3, 0, "----"},  {3, 1, "----"},   {16, 0, "----"},  {0, -1, "CHAN"},
                  {1, -1, "PICH"}, {15, -1, "BCCH"}, {16, -1, "CHAN"}, {-1, -1, "CHAN"}};
  for (const auto& c : channels)
    EXPECT_EQ(SuCdmaChannelTypeToString(lang, c.type, c.active), c.text) << c.type << c.active;
}

TEST_F(UnitTexts, TvComparisonOrderAndNumberPairs) {
  // Texts two pairs share read by their own pair; "DQPSK" is compared before "QPSK".
  EXPECT_EQ(SuDvbMarkerModeToNumber(lang, "Relative"), 0);
  // The extended pair puts "Carrier" at 0 and so moves "Relative" to 1. Using the wrong one of the
  // two pairs would shift the stored mode by one.
  EXPECT_EQ(SuDvbMarkerModeExToNumber(lang, "Relative"), 1);
  // Wrong case matches nothing and falls to 0, which is "Diagram", although "Peak List" itself is
  // 1.
  EXPECT_EQ(SuEchoPatternDisplayToNumber(lang, "peak list"), 0);
  EXPECT_EQ(SuTvStandardToNumber(lang, "DVB-T"), 0);
  test::FakeTexts same;
  // Equal texts force the choice between value 0 and value 3; the answer 3 below shows that the
  // higher value is tried first.
  same.texts[11199] = "PSK";  // "QPSK"
  same.texts[11200] = "PSK";  // "DQPSK"
  const Lang other{same, kProgramType, [] { return int16_t{0}; }};
  EXPECT_EQ(SuConstellationToNumber(other, "PSK"), 3);

  // The bandwidth in hertz is compared exactly, with no tolerance: 1700000 shows "1.7", but
  // 1700000.0001 and 7999999 are "Unknown".
  const std::pair<double, const char*> bandwidths[] = {{1700000, "1.7"}, {5000000, "5"},
                                                       {6000000, "6"},   {7000000, "7"},
                                                       {8000000, "8"},   {1700000.0001, "Unknown"},
                                                       {0, "Unknown"},   {7999999, "Unknown"}};
  for (const auto& [hz, text] : bandwidths)
    EXPECT_EQ(SuChannelBandwidthToString(lang, hz), text) << hz;
  // Anything not recognised reads as 8 MHz, including the empty text. A bandwidth shown as
  // "Unknown" thus comes back as 8000000, not as the value it had.
  const std::pair<const char*, double> read[] = {
      {"1.7", 1700000}, {"5", 5000000},   {"6", 6000000}, {"7", 7000000},
      {"8", 8000000},   {"8.0", 8000000}, {"", 8000000},  {"Unknown", 8000000}};
  for (const auto& [text, hz] : read) EXPECT_EQ(SuChannelBandwidthToNumber(lang, text), hz) << text;

  // From 1 upwards the text is 2 to the power of value minus one, so 5 shows "16". 0 shows "0",
  // and 6 is the first value outside the scale.
  const std::pair<int, const char*> interleavings[] = {{0, "0"}, {1, "1"},  {2, "2"},    {3, "4"},
                                                       {4, "8"}, {5, "16"}, {6, "- - -"}};
  for (const auto& [value, text] : interleavings) {
    EXPECT_EQ(SuTimeInterleavingToString(lang, static_cast<uint8_t>(value)), text);
    // 6 is left out here because its dashes are read in the loop below, together with the other
    // texts that give 6.
    if (value < 6) {
      EXPECT_EQ(SuTimeInterleavingToNumber(lang, text), value);
    }
  }
  // Shows that the comparison is by text, not by number: " 4" and "04" would both parse as 4, yet
  // they give 6. "3" lies between two steps and has no value.
  for (const char* text : {"3", "- - -", " 4", "04", ""})
    EXPECT_EQ(SuTimeInterleavingToNumber(lang, text), 6) << text;

  // The stored value is one less than the number shown, so 0 to 15 covers 1 to 16 and 16 has no
  // text.
  const std::pair<int, const char*> switching[] = {{0, "1"}, {15, "16"}, {16, "- - -"}};
  for (const auto& [value, text] : switching)
    EXPECT_EQ(SuParamSwitchIndicatorToString(lang, static_cast<uint8_t>(value)), text);
  // Unlike the interleaving above, this reads numbers. "0" stays at 0 instead of going below it,
  // and dashes give 15. "2,5" takes the comma as a decimal sign and gives 2; cutting the fraction
  // before subtracting one would give 1.
  const std::pair<const char*, int> switched[] = {{"16", 15}, {"- - -", 15}, {"1", 0},
                                                  {"0", 0},   {"abc", 0},    {"2,5", 2}};
  for (const auto& [text, value] : switched)
    EXPECT_EQ(SuParamSwitchIndicatorToNumber(lang, text), value) << text;
}

// The first number picks the measurement mode and the second the bridge; swapping them in a call
// would still compile.
TEST_F(UnitTexts, BridgeAndMeasurementMode) {
  EXPECT_EQ(SuBridgeAndMeasModeToString(lang, 0, 0), "Refl(P1) Scalar");
  EXPECT_EQ(SuBridgeAndMeasModeToString(lang, 1, 1), "Transm(P2->1) Vector");
  EXPECT_EQ(SuBridgeAndMeasModeToString(lang, 2, 2), "Transm(P1->2) VectorVolt");
  EXPECT_EQ(SuBridgeAndMeasModeToString(lang, 0, 3), "Refl(P2) Scalar");
  // An unknown bridge replaces only the first half of the text, while an unknown measurement mode,
  // as in the next line, replaces the whole of it.
  EXPECT_EQ(SuBridgeAndMeasModeToString(lang, 0, 7), "Unknown Scalar");
  EXPECT_EQ(SuBridgeAndMeasModeToString(lang, 3, 0), "Unknown");
}

// The five flags combine into one word plus an optional "?". The first flag has to be set for the
// second and third to count: {0, 1, 1, 0, 0} is still "Uncal".
TEST_F(UnitTexts, CalibrationFlagsBothWays) {
  struct Case {
    CalFlags flags;
    // Changes only the wording of interpolated calibration: the same flags {1, 1, 1, 0, 0} read
    // "Approx" with 3 and "Interp" with 1. They also show that the second flag wins over the
    // third.
    int16_t project;
    const char* text;
  } shown[] = {
      {{1, 0, 0, 0, 0}, 1, "Cal"},          {{1, 0, 0, 0, 1}, 1, "Cal?"},
      {{0, 0, 0, 1, 1}, 1, "Factory Cal?"}, {{0, 0, 0, 0, 1}, 1, "Uncal"},
      {{1, 1, 1, 0, 0}, 3, "Approx"},       {{1, 1, 1, 0, 0}, 1, "Interp"},
      {{1, 0, 1, 0, 0}, 1, "Norm"},         {{0, 1, 1, 0, 0}, 1, "Uncal"},
  };
  for (const Case& c : shown)
    EXPECT_EQ(SuCalibrationStateToString(lang, c.flags, c.project), c.text) << c.text;

  // `left` is what remains in the text after the call, because the conversion takes the question
  // mark off the caller's string.
  struct Back {
    const char* text;
    CalFlags flags;
    const char* left;
  } read[] = {
      {"Cal", {1, 0, 0, 0, 0}, "Cal"},
      {"Norm?", {1, 0, 1, 0, 1}, "Norm"},
      {"Uncal?", {0, 0, 0, 0, 1}, "Uncal"},
      {"?", {0, 0, 0, 0, 1}, ""},
      {"Interp", {1, 1, 0, 0, 0}, "Interp"},
      {"Approx", {1, 1, 0, 0, 0}, "Approx"},
      {"Factory Cal", {0, 0, 0, 1, 0}, "Factory Cal"},
      {"cal", {0, 0, 0, 0, 0}, "cal"},
  };
  // "Interp" and "Approx" both read as {1, 1, 0, 0, 0}, so the program type that chose the word
  // isn't recovered. A lone "?" still sets the last flag and leaves an empty text, and "cal" in
  // lower case sets nothing.
  for (const Back& b : read) {
    QString text = b.text;
    // All flags start at 1 so that a flag the conversion failed to clear would show up in the
    // comparison.
    CalFlags flags{1, 1, 1, 1, 1};
    SuCalibrationStateToFlags(lang, text, flags);
    EXPECT_EQ(flags, b.flags) << b.text;
    EXPECT_EQ(text, b.left) << b.text;
  }
}

// Only one text is supplied, so a match can't come from anywhere but the current texts: once 22 is
// called "dBmW", the usual "dBm" is no longer recognised.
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
