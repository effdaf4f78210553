// The digital-TV item families over hand-made registers: the error-ratio value, the state and
// verdict bytes, layers and joined layers, transmission parameters, DVB-T2, ISDB-T TMCC, MPEG and
// channel-analysis items.
#include <gtest/gtest.h>

#include <cstring>

#include "modules/items/tests/items_fixture.h"
#include "modules/items/valueTv.h"

namespace vdk {
namespace {

using test::Texts;

// Checks that item texts and register bytes convert into each other both ways. A test fills
// registers directly and compares what Get shows, or writes a text with Set and inspects the
// registers afterwards. Most values have a state byte beside them: 2 and 4 let the value show,
// while 3 is what a written "- - -" stores. Some items also clear a verdict byte when written.
// gtest builds a new fixture for each test, so the constructor's settings hold at the start of
// each one, but changes add up within a test and its statements depend on their order.
struct TvValues : test::ItemsFixture {
  TvValues() {
    // Mode 7 makes the transformer loss item use the DVB settings; the last test switches to 1 to
    // reach the amplitude settings instead.
    reg().RgAdminSettings.instrumentMode = 7;
    // Unit 22 shows levels in dBm, 24 in dBuV.
    reg().RgDvbSettings.amplitudeUnit = 22;
  }
  // This is a reference to the live register, so a write through it is seen by the next Get. Copy
  // the struct where a snapshot is wanted.
  SwpMtDvbDob& dvb() { return reg().RgDvbDob; }
  // Turns the register's pair into the type the parser returns, so that one comparison covers
  // mantissa and exponent.
  static ErrorRatio Ratio(SwpMtDvbErrorRate e) { return {e.mantissa, e.exponent}; }
};

TEST_F(TvValues, ErrorRatioTextAndParse) {
  const std::pair<ErrorRatio, const char*> shown[] = {
      {{23, 4}, "2.3e-4"}, {{10, 0}, "1.0e-0"}, {{0, 0}, "0.0e-0"}, {{5, 7}, "0.5e-7"}};
  // The mantissa counts tenths and the exponent is shown negated: {23, 4} gives 2.3e-4, and {5, 7}
  // stays 0.5e-7 without being normalised.
  for (const auto& [ratio, text] : shown) EXPECT_EQ(ErrorRatioText(it, ratio), text) << text;

  // The old ratio fills in whichever half of a text does not convert. 77 and 9 occur in no input,
  // so a kept half stands out: "x2.3e-4" keeps 77 and "2.3e" keeps 9.
  const ErrorRatio old{77, 9};
  const std::pair<const char*, std::optional<ErrorRatio>> read[] = {
      {"2.3e-4", ErrorRatio{23, 4}},  {"2.25e-6", ErrorRatio{22, 6}},  // halves to even
      {"2.35e-6", ErrorRatio{24, 6}}, {"3E-5", ErrorRatio{30, 5}},
      {"1E-7", ErrorRatio{10, 7}},    {"0.5", ErrorRatio{5, 0}},
      {"2,3e-4", ErrorRatio{23, 4}},  {"x2.3e-4", ErrorRatio{77, 4}},  // the mantissa is kept
      {"2.3e", ErrorRatio{23, 9}},    {"abc", std::nullopt},
      {"1.2.3e-4", std::nullopt},     {"1e-99999999999", std::nullopt}};
  // In tenths, 2.25 is 22.5 and becomes 22, while 2.35 is 23.5 and becomes 24. A text without an
  // exponent gets 0, so "0.5" is {5, 0}. An empty result means the whole text is refused, as for
  // an exponent too large for 32 bits.
  for (const auto& [text, ratio] : read) EXPECT_EQ(ErrorRatioParse(text, old), ratio) << text;

  // Every error-ratio item reads a plain number as a positive mantissa and exponent 0 (but the
  // TS packet error ratio, which takes a text without "e" as its status).
  for (int32_t id : {11289, 11290, 11302, 11303, 12045, 11318, 12069, 12071, 12073}) {
    EXPECT_TRUE(Set(id, "0.5")) << id;
    // Only the first six characters are compared because some of these items, such as 11303, go on
    // with further layers after " | ".
    EXPECT_EQ(Get(id).first.left(6), "0.5e-0") << id;
  }
}

TEST_F(TvValues, StatesVerdictsAndStarredLabels) {
  dvb().berViterbi[0] = {23, 4};
  for (const auto& [state, text] : std::vector<std::pair<uint8_t, const char*>>{
           {2, "2.3e-4"}, {4, "2.3e-4"}, {3, "- - -"}, {0, "- - -"}, {1, "- - -"}}) {
    // The ratio stays the same while the state changes, so the state alone decides whether it is
    // shown.
    dvb().berViterbiState[0] = state;
    EXPECT_EQ(Get(11289).first, text) << int(state);
  }
  // The label decides between 2 and 4, compared exactly; the verdict is reset.
  const std::pair<int32_t, uint8_t> labels[] = {{11321, 4}, {11318, 2}, {11327, 4}};
  for (const auto& [label, state] : labels) {
    // A verdict other than 0 is set first; otherwise the reset could not be told from a byte that
    // was never touched.
    dvb().perLimit[0] = 3;
    EXPECT_TRUE(Set(11318, "1.0e-3", {}, shell->lang.LangGetStr(label)));
    // The unary plus passes a promoted temporary, so a byte prints as a number in a failure
    // message, not as a character.
    EXPECT_EQ(+dvb().perState[0], state) << label;
    EXPECT_EQ(+dvb().perLimit[0], 0);
  }
  EXPECT_TRUE(Set(11318, "1.0e-3", {}, "PER *"));  // no leading blanks: not starred
  EXPECT_EQ(+dvb().perState[0], 2);
  // "- - -" keeps the numbers.
  EXPECT_TRUE(Set(11318, "- - -"));
  EXPECT_EQ(+dvb().perState[0], 3);
  EXPECT_EQ(Ratio(dvb().per[0]), (ErrorRatio{10, 3}));
}

TEST_F(TvValues, LayersByLabelAndJoined) {
  // The result is a zero-based layer index, with 0 also standing for a label that names no layer.
  // An earlier "Layer" inside the label, as in "(Layer rms)", does not hide the one at the end.
  EXPECT_EQ(vlGetLabelLayer(it, "BER before Viterbi Layer B"), 1);
  EXPECT_EQ(vlGetLabelLayer(it, "MER (Layer rms) Layer C"), 2);
  EXPECT_EQ(vlGetLabelLayer(it, "Layer A"), 0);
  EXPECT_EQ(vlGetLabelLayer(it, "Layer B"), 0);  // the blank is part of the test
  EXPECT_EQ(vlGetLabelLayer(it, "BER Vit"), 0);
  EXPECT_EQ(vlGetItemLayer(it, 12053), 2);

  // Verdicts are preset in all three layers to show that a joined line clears them even where its
  // part is "- - -".
  for (int i = 0; i < 3; ++i) dvb().berViterbiLimit[i] = 4;
  EXPECT_TRUE(Set(11290, "2.3e-4 | - - - | 1.0e-0"));
  // A copy taken after the write, so the checks below look at one fixed result.
  const SwpMtDvbDob d = dvb();
  EXPECT_EQ(Ratio(d.berViterbi[0]), (ErrorRatio{23, 4}));
  EXPECT_EQ(Ratio(d.berViterbi[2]), (ErrorRatio{10, 0}));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(+d.berViterbiState[i], i == 1 ? 3 : 2);
    EXPECT_EQ(+d.berViterbiLimit[i], 0);
  }
  EXPECT_EQ(Get(11290).first, "2.3e-4 | - - - | 1.0e-0");
  // This item shows the third layer alone, from the same registers as the joined line.
  EXPECT_EQ(Get(12041).first, "1.0e-0");
  EXPECT_TRUE(Set(12040, "5.0e-6"));  // the layer of the label
  EXPECT_EQ(Get(12040).first, "5.0e-6");

  // Fewer than three parts: the missing layers have no value; a refused part writes nothing.
  EXPECT_TRUE(Set(11303, "1.0e-2"));
  EXPECT_EQ(Get(11303).first, "1.0e-2 | - - - | - - -");
  const std::vector<uint8_t> before = bytes();
  // The first part would convert, yet it must not be stored: one bad part refuses the line as a
  // whole.
  EXPECT_FALSE(Set(11303, "1.0e-2 | abc | 2.0e-3"));
  EXPECT_EQ(bytes(), before);

  // The MER layers keep their verdicts.
  dvb().merRmsLimit[1] = 3;
  // A decimal comma is accepted, 28.25 is shown as 28.3, and the fourth part is ignored. The
  // verdict of layer 1 survives, unlike those of the error ratios.
  EXPECT_TRUE(Set(11277, "30.5 | - - - | 28,25 | 99"));
  EXPECT_EQ(+dvb().merRmsState[1], 3);
  EXPECT_EQ(+dvb().merRmsLimit[1], 3);
  EXPECT_EQ(Get(11277), Texts("30.5 | - - - | 28.3", "dB"));
  EXPECT_TRUE(Set(11277, "- - -"));
  EXPECT_EQ(Get(11277).first, "- - - | - - - | - - -");
}

TEST_F(TvValues, QuantitiesAndTheirUnits) {
  SwpMtDvbDob& d = dvb();
  d.packetErrors[0] = 12;
  d.packetErrorsState[0] = 2;
  // A count that is not negative gets a blank where the minus sign would stand: 12 gives " 12" and
  // -3 gives "-3".
  EXPECT_EQ(Get(11330), Texts(" 12", "/s"));
  d.packetErrors[0] = -3;
  EXPECT_EQ(Get(11330), Texts("-3", "/s"));
  d.tsBitrate[0] = 5000000;
  d.tsBitrateState[0] = 2;
  EXPECT_EQ(Get(11343), Texts("5", "Mbit/s"));
  // Passing false asks for the number unscaled, in the base unit.
  EXPECT_EQ(Get(11343, false), Texts("5000000", "bit/s"));
  EXPECT_TRUE(Set(11343, "5", "Mbit/s"));  // taken in bit/s
  EXPECT_EQ(+dvb().tsBitrate[0], 5);

  d.merRms[0] = 32.456;
  d.merRmsState[0] = 2;
  d.evmRms = 1.234;
  d.evmRmsState = 4;
  d.carrierOffset = 12345.67;
  d.carrierOffsetState = 2;
  d.crestFactor = 9.876;
  EXPECT_EQ(Get(11268), Texts("32.5", "dB"));
  EXPECT_EQ(Get(11281), Texts("1.23", "%"));
  EXPECT_EQ(Get(11264), Texts("12345.7", "Hz"));
  EXPECT_EQ(Get(12916), Texts("9.88", "dB"));  // whatever the states
  // The label picks the state for this item too: the starred one stores 4, the plain one 2.
  EXPECT_TRUE(Set(11268, "28.0", {}, "  MER rms *"));
  EXPECT_EQ(+dvb().merRmsState[0], 4);
  EXPECT_TRUE(Set(11268, "28.0", {}, "  Modulation Error Ratio (rms)"));
  EXPECT_EQ(+dvb().merRmsState[0], 2);

  d.level = -45.678;
  d.levelState = 2;
  EXPECT_EQ(Get(11356), Texts("-45.68", "dBm"));
  reg().RgDvbSettings.amplitudeUnit = 24;
  const Texts dbuv = Get(11357);
  EXPECT_EQ(dbuv.second, "dBuV");
  // The expected value is about 61.32. The tolerance covers the rounding to two decimals and an
  // offset that is not exactly 107.
  EXPECT_NEAR(dbuv.first.toDouble(), -45.678 + 107, 0.02);
  EXPECT_EQ(dbuv.first.size() - dbuv.first.indexOf('.'), 3);  // two decimals
  // Read back in the line's unit; "- - -" keeps the unit.
  EXPECT_TRUE(Set(11356, "-20", "dBm"));
  EXPECT_EQ(+dvb().level, -20);
  // Writing a level also switches the shared amplitude unit, here from 24 back to 22, which
  // changes how later levels are shown.
  EXPECT_EQ(reg().RgDvbSettings.amplitudeUnit, 22);
  EXPECT_TRUE(Set(11356, "- - -", "dBuV"));
  EXPECT_EQ(+dvb().levelState, 3);
  EXPECT_EQ(reg().RgDvbSettings.amplitudeUnit, 22);

  // Nothing is written for a text that does not convert; the level, crest factor and symbols
  // processed never fail.
  for (int32_t id : {11356, 12916, 11241, 11330, 11268}) {
    const std::vector<uint8_t> before = bytes();
    // Success and storing are checked apart: these three items report success for "abc" although
    // no byte changes.
    const bool neverFails = id == 11356 || id == 12916 || id == 11241;
    EXPECT_EQ(Set(id, "abc", "dBm"), neverFails) << id;
    EXPECT_EQ(bytes(), before) << id;
  }
}

TEST_F(TvValues, TransmissionParameters) {
  SwpMtDvbDob& d = dvb();
  d.fftMode = 2;
  d.fftModeState = 2;
  d.guardInterval = 0;
  d.guardIntervalState = 2;
  d.constellation[0] = 2;
  d.constellationState[0] = 2;
  d.hierarchy = 0;
  d.hierarchyState = 2;
  d.mpeFecHp = 0;
  d.mpeFecHpState = 2;
  EXPECT_EQ(Get(11168).first, "8K");
  // Two items show the same register with different wording.
  EXPECT_EQ(Get(11164).first, "Mode 3 (8K)");
  // Code 0 means "On" here, so the register must not be read as a truth value.
  EXPECT_EQ(Get(11236).first, "On");
  EXPECT_EQ(Get(11078).first, "QAM64 NH");
  EXPECT_EQ(Get(11262).first, "8K  1/4  QAM64 NH");
  d.standard = 2;
  EXPECT_EQ(Get(12087).first, "QAM64");
  d.standard = 0;
  // Without a valid hierarchy, item 11078 drops the suffix, whereas the summary item keeps its
  // place with "- - -".
  d.hierarchyState = 3;
  EXPECT_EQ(Get(11078).first, "QAM64");
  EXPECT_EQ(Get(11262).first, "8K  1/4  QAM64 - - -");

  EXPECT_TRUE(Set(11078, "QAM16 H2"));
  EXPECT_EQ(+dvb().constellation[0], 1);
  EXPECT_EQ(+dvb().hierarchy, 2);
  EXPECT_EQ(+dvb().hierarchyState, 2);
  EXPECT_TRUE(Set(11078, "QAM64"));  // the constellation alone
  EXPECT_EQ(+dvb().constellation[0], 2);
  EXPECT_EQ(+dvb().constellationState[0], 2);
  EXPECT_EQ(+dvb().hierarchyState, 3);
  EXPECT_EQ(Get(11078).first, "QAM64");
  EXPECT_TRUE(Set(11078, "- - -"));
  EXPECT_EQ(+dvb().constellationState[0], 3);

  d.cellId = 163;
  d.cellIdState = 2;
  EXPECT_EQ(Get(11229).first, "0x00A3");
  d.cellId = 0;
  EXPECT_TRUE(Set(11229, "0x00A3"));
  EXPECT_EQ(+dvb().cellId, 163);
  d.tpsReserved = 4099;
  d.tpsReservedState = 2;
  // The 16-bit value is shown as four hex digits, highest first: 4099 is 0x1003, hence 1, 0, 0, 3.
  // Reading back needs all four, and three give state 3.
  EXPECT_EQ(Get(11230).first, "0x1 0x0 0x0 0x3");
  EXPECT_TRUE(Set(11230, "0x1 0x0 0xF 0x3"));
  EXPECT_EQ(+dvb().tpsReserved, 0x10F3);
  EXPECT_TRUE(Set(11230, "0x1 0x0 0x0"));
  EXPECT_EQ(+dvb().tpsReservedState, 3);
  d.lengthIndicator = 0x1B;
  d.lengthIndicatorState = 2;
  EXPECT_EQ(Get(11240).first, "0x1B");

  for (int i = 0; i < 3; ++i) {
    d.segments[i] = i == 0 ? 13 : 0;
    d.segmentsState[i] = 2;
  }
  EXPECT_EQ(Get(11373).first, " 13 |  0 |  0");
  EXPECT_EQ(Get(12022).first, "13 | 0 | 0");
  EXPECT_TRUE(Set(11373, " 1 | 2,4 | 3"));
  EXPECT_EQ(Get(12022).first, "1 | 2 | 3");
  EXPECT_TRUE(Set(12020, "- - -"));
  // One "- - -" reaches all three layers, so three states of 3 add up to 9.
  EXPECT_EQ(
      +dvb().layerCodeRateState[0] + dvb().layerCodeRateState[1] + dvb().layerCodeRateState[2], 9);
  // The text is mapped to a code, not stored as a number: "4" becomes 3, and "3" becomes 6, which
  // then shows as "- - -".
  EXPECT_TRUE(Set(12021, "4 | 3 | 16"));
  EXPECT_EQ(+dvb().timeInterleaving[0], 3);
  EXPECT_EQ(+dvb().timeInterleaving[1], 6);
  EXPECT_EQ(Get(12021).first, "4 | - - - | 16");
  // A word no pair knows is stored as the pair's no-match value.
  EXPECT_TRUE(Set(12019, "QAM1024 | QPSK | DQPSK"));
  EXPECT_EQ(Get(12019).first, "Unknown | QPSK | DQPSK");
  EXPECT_TRUE(Set(11198, "QAM16 NH | - - - | - - -"));  // as "Modulation" shows it
  EXPECT_EQ(+dvb().constellation[0], 1);
}

TEST_F(TvValues, Dvbt2Results) {
  SwpMtDvbDob& d = dvb();
  d.standard = 2;
  d.merPlpRms = 31.26;
  d.merPlpRmsState = 4;  // shown as with state 2
  d.ldpcIterations = 12;
  d.ldpcIterationsState = 2;
  EXPECT_EQ(Get(12058), Texts("31.3", "dB"));
  EXPECT_EQ(Get(12067), Texts("12.0", ""));
  d.berBch = {23, 4};
  d.berBchState = 2;
  EXPECT_EQ(Get(12071).first, "2.3e-4");

  // While the ratio has no value, t2Code521 supplies the text: 3 gives "n/a (GSE)" and 5 gives
  // "Unknown".
  d.tsPacketErrorRatioState = 3;
  d.t2Code521 = 3;
  EXPECT_EQ(Get(12075).first, "n/a (GSE)");
  d.t2Code521 = 0;
  EXPECT_TRUE(Set(12075, "n/a (GSE)"));
  EXPECT_EQ(+dvb().t2Code521, 3);
  EXPECT_EQ(+dvb().tsPacketErrorRatioState, 3);
  EXPECT_TRUE(Set(12075, "- - -"));
  EXPECT_EQ(+dvb().t2Code521, 5);
  EXPECT_EQ(Get(12075).first, "Unknown");
  EXPECT_TRUE(Set(12075, "1.0E-6"));  // no lower-case "e": a status text
  EXPECT_EQ(+dvb().t2Code521, 5);
  EXPECT_EQ(+dvb().tsPacketErrorRatioState, 3);
  // A lower-case "e" marks a ratio, so the status code returns to 0 and the number is shown again.
  EXPECT_TRUE(Set(12074, "3.5e-7"));
  EXPECT_EQ(+dvb().t2Code521, 0);
  EXPECT_EQ(Get(12074).first, "3.5e-7");
  EXPECT_TRUE(Set(12069, "1.0E-6"));
  EXPECT_EQ(Ratio(dvb().berLdpc), (ErrorRatio{10, 6}));

  EXPECT_TRUE(Set(12077, "7"));
  EXPECT_EQ(+dvb().decodedPlpId, 7);
  EXPECT_FALSE(Set(12077, "300"));
}

TEST_F(TvValues, Dvbt2Signalling) {
  SwpMtDvbDob& d = dvb();
  // The index picks the table entry that the PLP items read and write. Entry 0 gets the opposite
  // flag, so that reading the wrong entry would be noticed.
  d.decodedPlpIndex = 4;
  d.plp[4].staticFlag = 0;
  d.plp[4].staticFlagState = 2;
  d.plp[4].reserved1 = 0;
  d.plp[4].reserved1State = 2;
  d.plp[0].staticFlag = 1;
  d.plp[0].staticFlagState = 2;
  EXPECT_EQ(Get(12098).first, "On");  // the decoded PLP's entry
  EXPECT_EQ(Get(12104).first, "0x0");
  for (uint8_t state : {0, 3, 4}) {
    d.plp[4].staticFlagState = state;
    EXPECT_EQ(Get(12098).first, state == 4 ? "On" : "- - -") << int(state);
  }
  EXPECT_TRUE(Set(12104, "0x1F"));
  EXPECT_EQ(+dvb().plp[4].reserved1, 31);
  // Without the 0x prefix the digits are not taken as hex: the write still succeeds but stores 0.
  EXPECT_TRUE(Set(12104, "1F"));
  EXPECT_EQ(+dvb().plp[4].reserved1, 0);
  EXPECT_TRUE(Set(12095, "44"));
  EXPECT_FALSE(Set(12095, "300"));  // not an 8-bit number
  EXPECT_EQ(+dvb().plp[4].timeInterleavingLength, 44);
  EXPECT_TRUE(Set(12096, "-300"));
  EXPECT_EQ(+dvb().plp[4].numBlocksMax, -300);
  EXPECT_EQ(Get(12096).first, "-300");
  // The writes above went to entry 4 only.
  EXPECT_EQ(+dvb().plp[0].numBlocksMax, 0);

  // An index outside the table: nothing shown, nothing stored.
  d.decodedPlpIndex = 255;
  EXPECT_EQ(Get(12098).first, "- - -");
  const std::vector<uint8_t> before = bytes();
  EXPECT_FALSE(Set(12098, "Off"));
  EXPECT_EQ(bytes(), before);

  EXPECT_EQ(Get(12086), Texts("- - -", "%"));
  // Fractions are rounded down, not towards zero: 12.9 becomes 12 and -0.5 becomes -1.
  EXPECT_TRUE(Set(12086, "12.9"));
  EXPECT_EQ(+dvb().esr5, 12);
  EXPECT_EQ(Get(12085), Texts("12", "%"));
  EXPECT_TRUE(Set(12086, "-0.5"));
  EXPECT_EQ(+dvb().esr5, -1);
}

TEST_F(TvValues, IsdbtTmcc) {
  SwpMtDvbDob& d = dvb();
  d.systemIdentification = 1;
  d.systemIdentificationState = 4;
  // The register holds one less than the number shown: 15 appears as 16 and "16" is stored as 15.
  // A register value of 16 is out of range and shows no value.
  d.parameterSwitching = 15;
  d.parameterSwitchingState = 2;
  d.emergencyAlarm = 7;
  d.emergencyAlarmState = 2;
  d.phaseShiftCorrection = 255;
  d.phaseShiftCorrectionState = 2;
  EXPECT_EQ(Get(12011).first, "ISDB_SB");
  EXPECT_EQ(Get(12014).first, "16");
  EXPECT_EQ(Get(12015).first, "Unknown");
  EXPECT_EQ(Get(12017).first, "0xFF");
  d.parameterSwitching = 16;
  EXPECT_EQ(Get(12014).first, "- - -");
  EXPECT_TRUE(Set(12014, "16"));
  EXPECT_EQ(+dvb().parameterSwitching, 15);
  EXPECT_FALSE(Set(12014, "abc"));
  d.phaseShiftCorrection = 0;
  EXPECT_TRUE(Set(12017, "0xFF"));
  EXPECT_EQ(+dvb().phaseShiftCorrection, 255);
  d.partialReception = 1;
  d.partialReceptionState = 2;
  EXPECT_TRUE(Set(12016, "- - -"));
  EXPECT_EQ(+dvb().partialReceptionState, 3);
  EXPECT_EQ(+dvb().partialReception, 1);
}

TEST_F(TvValues, MpegService) {
  SwpMtMpegDob& m = reg().RgMpegDob;
  m.videoWidth = 720;
  m.videoHeight = 576;
  // 40000 exceeds the signed 16-bit range, so writing the item's own text back would reveal a sign
  // error.
  m.networkId = 40000;
  // The explicit length of 20 is needed because the literal contains a zero byte. The shown name
  // ends at that byte, so the remaining characters must not appear.
  std::memcpy(m.serviceName, "News\0  \x01xxxxxxxxxxxx", 20);
  EXPECT_EQ(Get(12173).first, "- - -");  // not valid
  m.valid = 1;
  EXPECT_EQ(Get(12173).first, "720 x 576");
  EXPECT_EQ(Get(12170).first, "News");
  EXPECT_EQ(Get(12174), Texts("- - -", "fps"));  // frame rate 0
  EXPECT_TRUE(Set(12167, Get(12167).first));
  EXPECT_EQ(+m.networkId, 40000);

  for (const char* text : {"640 x 480", "640x480"}) {
    // Both sizes are cleared on each pass, so the second spelling cannot pass on the values left
    // by the first.
    m.videoWidth = m.videoHeight = 0;
    EXPECT_TRUE(Set(12173, text)) << text;
    EXPECT_EQ(+m.videoWidth, 640);
    EXPECT_EQ(+m.videoHeight, 480);
  }
  // The separator must be a lower-case x with a number on both sides. The width is 640 at this
  // point, so a half-stored "720 x abc" would change the bytes.
  for (const char* text : {"720X576", "720 x abc", "x576"}) {
    const std::vector<uint8_t> before = bytes();
    EXPECT_FALSE(Set(12173, text)) << text;
    EXPECT_EQ(bytes(), before) << text;
  }
  EXPECT_TRUE(Set(12168, "A provider of 25 chars.."));
  // A long text is cut to 20 characters, leaving no room for a terminator, so the comparison
  // passes the length. Short texts are filled up with blanks, as "de" is below.
  EXPECT_EQ(QByteArray(m.networkProvider, 20), "A provider of 25 cha");
  EXPECT_TRUE(Set(12178, "de"));
  EXPECT_EQ(QByteArray(m.audioLanguage, 4), "de  ");
  EXPECT_TRUE(Set(12179, "48000,4", "Hz"));
  EXPECT_EQ(Get(12179), Texts("48000", "Hz"));
  EXPECT_TRUE(Set(12177, "n/a"));
  EXPECT_EQ(+m.audioFormat, 19);

  EXPECT_TRUE(Set(12171, "- - -"));  // one line invalidates the record
  EXPECT_EQ(+m.valid, 0);
  EXPECT_EQ(Get(12167).first, "- - -");
  // Only the valid flag is cleared. The data stays and shows again once a later write sets the
  // flag.
  EXPECT_EQ(+m.networkId, 40000);
  EXPECT_TRUE(Set(12172, "H264"));
  EXPECT_EQ(+m.valid, 1);
}

TEST_F(TvValues, ChannelAnalysisCountsAndTransformerLoss) {
  SwpSuChannelAnalysisTraceSettings& s = reg().RgChannelAnalysisTraceSettings;
  // The count appears only with mode 2 and a count above 1; mode 1 hides even a count of 10.
  s.trace1Mode = 2;
  s.trace1SweepCount = 1;
  EXPECT_EQ(Get(12160).first, "- - -");
  s.trace1SweepCount = 2;
  EXPECT_EQ(Get(12160).first, "2");
  s.trace1Mode = 1;
  s.trace1SweepCount = 10;
  EXPECT_EQ(Get(12160).first, "- - -");
  s.trace2Mode = 2;
  EXPECT_TRUE(Set(12162, "8"));
  // Items 12161 and 12162 share the count of trace 2.
  EXPECT_EQ(Get(12161).first, "8");
  EXPECT_EQ(Get(12162).first, "8");
  EXPECT_TRUE(Set(12161, "- - -"));
  EXPECT_EQ(+s.trace2SweepCount, 0);
  EXPECT_EQ(+s.trace2Mode, 2);
  EXPECT_FALSE(Set(12161, "40000"));

  reg().RgDvbSettings.rfInput = 0;
  // The two inputs differ on purpose: in mode 7 the DVB input decides, so the 4 here must not make
  // the loss visible.
  reg().RgAmplitudeSettings.rfInput = 4;
  EXPECT_EQ(Get(10987), Texts("- - -", "dB"));
  // The loss is stored even while the input hides it, and appears as soon as the DVB input becomes
  // 4.
  EXPECT_TRUE(Set(10987, "1.5"));
  reg().RgDvbSettings.rfInput = 4;
  EXPECT_EQ(Get(10987), Texts("1.5", "dB"));
  // A text that does not convert succeeds here and sets the loss to 0.
  EXPECT_TRUE(Set(10987, "abc"));
  EXPECT_EQ(it.extras(kRg)->tvTransformerLoss, 0);
  EXPECT_EQ(Get(10987), Texts("0.0", "dB"));
  reg().RgAdminSettings.instrumentMode = 1;  // the amplitude settings' loss
  EXPECT_TRUE(Set(10987, "0.75"));
  EXPECT_EQ(it.extras(kRg)->transformerLoss, 0.75);
  EXPECT_EQ(Get(10987), Texts("0.8", "dB"));
  // Each mode has its own loss, so the write in mode 1 leaves the TV value alone.
  EXPECT_EQ(it.extras(kRg)->tvTransformerLoss, 0);
}

}  // namespace
}  // namespace vdk
