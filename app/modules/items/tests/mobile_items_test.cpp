// The WCDMA, cdma2000, emission-mask and ACLR items over hand-made registers with the shipped
// English texts and the dataset library's level conversions.
#include <gtest/gtest.h>
#include <platform/missing.h>

#include "modules/codes/translate.h"
#include "modules/items/tests/items_fixture.h"
#include "modules/sweep/rgTests.h"
#include "modules/sweep/swpCodeDomain.h"

namespace vdk {
namespace {

using test::Texts;

// Starts each test in the state where the signal items show values; a test then breaks one
// condition to see its placeholder.
struct Cdma2000 : test::ItemsFixture {
  Cdma2000() {
    reg().RgAdminSettings.instrumentMode = 9;
    reg().RgCDMA2000Dob.inSync = 1;
    reg().RgSweepSettings.triggerMode = 4;  // GPS sync
  }
};

// Tau is held in seconds and the unit is picked by signed size. A value right at a unit's size
// stays in the next smaller one: 0.001 shows as 1000.00 us and 1.0 as 1000.00 ms. Zero and
// negatives pass no threshold and end up in ns, so -0.5 s shows as -500000000.00 ns.
TEST_F(Cdma2000, TauIsShownInTheUnitOfItsSize) {
  const std::pair<float, Texts> cases[] = {
      {0.0000025f, {"2.50", "us"}},    {0.002f, {"2.00", "ms"}}, {0.001f, {"1000.00", "us"}},
      {1.0f, {"1000.00", "ms"}},       {2.0f, {"2.00", "s"}},    {0.0f, {"0.00", "ns"}},
      {-0.5f, {"-500000000.00", "ns"}}};
  for (const auto& [tau, shown] : cases) {
    reg().RgCDMA2000Dob.tau = tau;
    EXPECT_EQ(Get(11519), shown) << tau;
  }
  // The two placeholders have different causes: "N/A" for a trigger other than 4 even while in
  // sync, "--.-" for lost sync under trigger 4. The trigger is restored in between so that only
  // one condition fails at a time.
  reg().RgSweepSettings.triggerMode = 0;
  EXPECT_EQ(Get(11519), Texts("N/A", ""));
  reg().RgSweepSettings.triggerMode = 4;
  reg().RgCDMA2000Dob.inSync = 0;
  EXPECT_EQ(Get(11519), Texts("--.-", ""));
}

TEST_F(Cdma2000, TauReadBack) {
  EXPECT_TRUE(Set(11519, "5", "us"));
  // The unary plus hands the macro a plain value instead of a reference to the record field, and
  // it widens small integers to int so that a failure prints a number.
  EXPECT_FLOAT_EQ(+reg().RgCDMA2000Dob.tau, 5e-6f);
  EXPECT_TRUE(Set(11519, "2.5", "ms"));
  EXPECT_FLOAT_EQ(+reg().RgCDMA2000Dob.tau, 2.5e-3f);
  // A missing tau stays missing: it no longer becomes 100 s.
  for (const char* none : {"N/A", "--.-"}) {
    // The register is still in sync with trigger 4 here, so the "--.-" comes from the stored tau
    // itself. "N/A" is not kept as such and also reads back as "--.-".
    EXPECT_TRUE(Set(11519, none));
    EXPECT_EQ(Get(11519), Texts("--.-", "")) << none;
  }
  // This is the missing value left by the loop. The exact comparison below relies on it not being
  // a NaN, which would differ even from itself.
  const float before = reg().RgCDMA2000Dob.tau;
  EXPECT_FALSE(Set(11519, "abc", "s"));
  EXPECT_FALSE(Set(11519, "1e300", "s"));  // no float
  EXPECT_EQ(+reg().RgCDMA2000Dob.tau, before);
}

TEST_F(Cdma2000, WithoutSyncOnlyTotalPowerAndPeakToAverageShow) {
  reg().RgCDMA2000Dob.totalPower = -10;
  reg().RgCDMA2000Dob.peakToAverage = 7.5;
  reg().RgCDMA2000Dob.inSync = 0;
  for (int32_t id : {11518, 11521, 11522, 11523, 11546, 11547, 11548, 11549, 11550, 11551, 11552,
                     11553, 11554, 11555, 11556, 11557})
    EXPECT_EQ(Get(id), Texts("--.-", "")) << id;
  // A unit never set shows dBm.
  EXPECT_EQ(Get(11517), Texts("-10.00", "dBm"));
  EXPECT_EQ(Get(11524), Texts("7.50", "dB"));
  // The pilot and sync powers were never set, so 0.00 dB shows that the placeholders above came
  // from the sync flag and not from the values.
  reg().RgCDMA2000Dob.inSync = 1;
  EXPECT_EQ(Get(11548), Texts("0.00", "dB"));
}

TEST_F(Cdma2000, AbsolutePowersInTheirUnitWithPrefix) {
  reg().RgCDMA2000Settings.flag80 = 4;  // W
  reg().RgCDMA2000Dob.pilotPower = -3;
  // -3 dBm is 501.2 uW: the four digits of the prefixed form, padded to two decimals.
  EXPECT_EQ(Get(11546), Texts("501.20", "uW"));
  // A prefixed unit is read in its base unit; the texts read back the same.
  EXPECT_TRUE(Set(11546, "12", "mW"));
  // Powers are held in dBm: 12 mW is 10 * log10(12) = 10.79.
  EXPECT_NEAR(reg().RgCDMA2000Dob.pilotPower, 10.79, 0.005);
  EXPECT_TRUE(Set(11549, "501.20", "uW"));
  // Needs a tolerance because the text is rounded: 0.5012 mW gives about -2.9999 dBm, not exactly
  // -3.
  EXPECT_NEAR(reg().RgCDMA2000Dob.syncPower, -3, 0.001);
  EXPECT_FALSE(Set(11546, "12", "furlong"));
  // A placeholder is stored as 0 here, while tau keeps a missing mark.
  EXPECT_TRUE(Set(11546, "--.-"));
  EXPECT_EQ(+reg().RgCDMA2000Dob.pilotPower, 0.0f);
  // The total power keeps the unit it was read in.
  EXPECT_TRUE(Set(11517, "20", "dBuV"));
  // The total power's setter writes two fields, the power and the unit code, 24 for dBuV. A
  // placeholder resets the code to 0, which the getter shows as dBm.
  EXPECT_EQ(+reg().RgCDMA2000Settings.flag80, 24);
  EXPECT_TRUE(Set(11517, "- - -"));
  EXPECT_EQ(+reg().RgCDMA2000Settings.flag80, 0);
}

TEST_F(Cdma2000, CarrierFrequencyErrorInHertzOrPpmOfOneReference) {
  reg().RgCDMA2000Dob.carrierFreqError = 37.26f;
  EXPECT_EQ(Get(11521), Texts("37.3", "Hz"));
  reg().RgCDMA2000Dob.carrierFreqError = 12345.6f;
  EXPECT_EQ(Get(11521), Texts("12345.6", "Hz"));
  // ppm against the sweep centre when the settings carry no carrier frequency.
  reg().RgCDMA2000Settings.value16 = 1;
  // The sweep centre is (1000 + 1002) / 2 = 1001 MHz, so 0.5 ppm is 500.5 Hz. A ppm text goes to
  // value28 in hertz, a text in a frequency unit to carrierFreqError.
  reg().RgFrequencySettings.startFreq = 1000e6;
  reg().RgFrequencySettings.stopFreq = 1002e6;
  EXPECT_TRUE(Set(11521, "0.5", "ppm"));
  EXPECT_FLOAT_EQ(+reg().RgCDMA2000Dob.value28, 500.5f);
  EXPECT_EQ(Get(11521), Texts("0.50", "ppm"));
  // The stored 500.5 Hz does not change, only its reference: against 500.5 MHz it is 1.00 ppm
  // instead of 0.50.
  reg().RgCDMA2000Settings.double24 = 500.5e6;
  EXPECT_EQ(Get(11521), Texts("1.00", "ppm"));
  reg().RgCDMA2000Settings.double24 = 0;
  // With neither a carrier frequency nor a sweep centre there is nothing to divide by, so the
  // getter gives the placeholder.
  reg().RgFrequencySettings.startFreq = reg().RgFrequencySettings.stopFreq = 0;
  EXPECT_EQ(Get(11521), Texts("--.-", ""));
  // Any other unit stores hertz.
  EXPECT_TRUE(Set(11521, "1.5", "kHz"));
  EXPECT_FLOAT_EQ(+reg().RgCDMA2000Dob.carrierFreqError, 1500.0f);
}

TEST_F(Cdma2000, SyncStatusAndSettingsTexts) {
  EXPECT_TRUE(Set(11527, "SYNC OK"));
  EXPECT_EQ(+reg().RgCDMA2000Dob.inSync, 1);
  EXPECT_EQ(Get(11527).first, "SYNC OK");
  // The match is case-sensitive, yet a text that differs is not refused: the setter returns true
  // and clears the flag.
  EXPECT_TRUE(Set(11527, "sync ok"));
  EXPECT_EQ(Get(11527).first, "SYNC NOT FOUND");
  EXPECT_EQ(Get(11601).first, "63");
  // The item shows the spreading factor less one, so 127 goes with the factor 128 below. Without a
  // register the factor falls back to 64.
  reg().RgCDMA2000Settings.value4 = 2;
  EXPECT_EQ(Get(11601).first, "127");
  EXPECT_EQ(SuGetCdmaSpreadingFactor(model.swp, kRg), 128);
  EXPECT_EQ(SuGetCdmaSpreadingFactor(model.swp, 7), 64);  // no register
  reg().RgCDMA2000Settings.value4 = 1;
  EXPECT_EQ(Get(11540).first, "128");
  EXPECT_EQ(Get(11530).first, "Relative to Pilot");
}

TEST_F(Cdma2000, PlaceholdersAndRefusedTexts) {
  reg().RgCDMA2000Dob.rho = 0.5f;
  EXPECT_EQ(Get(11518), Texts("0.500", ""));
  EXPECT_TRUE(Set(11518, "N/A"));
  EXPECT_EQ(+reg().RgCDMA2000Dob.rho, 0.0f);
  EXPECT_TRUE(Set(11522, "--.-"));
  // 40000 is over 32767 and would wrap to -25536, so it is refused.
  EXPECT_FALSE(Set(11522, "40000"));  // no 16-bit number
  EXPECT_FALSE(Set(11523, "- - -"));  // only "--.-" is a placeholder there
}

struct Wcdma : test::ItemsFixture {
  Wcdma() { reg().RgAdminSettings.instrumentMode = 8; }
};

// Unlike cdma2000, a missing sync does not hide the WCDMA results: the zeros show while the sync
// item says it was not found.
TEST_F(Wcdma, AnEmptyRecordShowsZeros) {
  EXPECT_EQ(Get(11477), Texts("0.00", "dBm"));
  EXPECT_EQ(Get(11491), Texts("0.00", "dB"));
  EXPECT_EQ(Get(11492), Texts("0.00", "%"));
  EXPECT_EQ(Get(11478), Texts("0", "Hz"));
  EXPECT_EQ(Get(11487).first, "0");
  EXPECT_EQ(Get(11481).first, "SYNC NOT FOUND");
  EXPECT_EQ(Get(11505).first, "- - -");
}

TEST_F(Wcdma, CarrierErrorKeepsItsSizeThroughTheCsvForm) {
  reg().RgWCDMADob.carrierFreqError = 1234;
  EXPECT_EQ(Get(11478), Texts("1.234", "kHz"));
  // No prefix and output form 2 give the plain base unit, where the default form gives 1.234 kHz.
  const Texts csv = Get(11478, false, 2);
  EXPECT_EQ(csv, Texts("1234", "Hz"));
  for (const Texts& line : {csv, Get(11478)}) {
    // Cleared before each pass so that a setter that stores nothing cannot pass on the old value.
    // Both texts were fetched before the loop began.
    reg().RgWCDMADob.carrierFreqError = 0;
    EXPECT_TRUE(Set(11478, line.first, line.second));
    EXPECT_FLOAT_EQ(+reg().RgWCDMADob.carrierFreqError, 1234.0f) << line.second.toStdString();
  }
}

TEST_F(Wcdma, ScramblingCodes) {
  // The entry holds the valid flag, the code and its level, shown as "code;level". Index 2 is item
  // 11507; its neighbour 11506 reads index 1, whose flag is 0.
  reg().RgWCDMADob.scramblingCode[2] = {1, 17, -20.25f};
  EXPECT_EQ(Get(11507).first, "17;-20.25");
  EXPECT_EQ(Get(11506).first, "- - -");
  EXPECT_TRUE(Set(11507, "- - -"));
  // Only the valid flag is cleared; the old code stays in the record. This is a copy, so it must
  // be taken again after each Set.
  SwpMtWCDMAScramblingCodeDob e = reg().RgWCDMADob.scramblingCode[2];
  EXPECT_EQ(+e.valid, 0);
  EXPECT_EQ(+e.code, 17);
  EXPECT_TRUE(Set(11507, "18;-3.5"));
  e = reg().RgWCDMADob.scramblingCode[2];
  EXPECT_EQ(+e.valid, 1);
  EXPECT_EQ(+e.code, 18);
  EXPECT_TRUE(Set(11507, "17;-20.25;3"));  // three parts clear Valid
  e = reg().RgWCDMADob.scramblingCode[2];
  EXPECT_EQ(+e.valid, 0);
  EXPECT_EQ(+e.code, 18);
  EXPECT_FALSE(Set(11507, "x;-3"));
  // A label that does not end in 1 to 8 stores nothing.
  const auto before = bytes();
  for (const char* label : {"Scrambling code 9", "Scrambling code 0", "Scrambling code"})
    EXPECT_FALSE(Set(11507, "1;2", {}, label)) << label;
  EXPECT_EQ(bytes(), before);
}

TEST_F(Wcdma, SyncAndRefusedNumbers) {
  EXPECT_TRUE(Set(11481, "SYNC OK"));
  // WCDMA stores 255 for sync where cdma2000 stores 1.
  EXPECT_EQ(+reg().RgWCDMADob.inSync, 255);
  EXPECT_EQ(Get(11481).first, "SYNC OK");
  EXPECT_TRUE(Set(11481, "SYNC NOT FOUND"));
  EXPECT_EQ(+reg().RgWCDMADob.inSync, 0);
  reg().RgWCDMADob.totalPower = -7;
  // This row takes no placeholder, and 1e39 is beyond the largest float, about 3.4e38. A refusal
  // must leave the -7 as it was.
  for (const char* bad : {"- - -", "abc", "1e39"}) EXPECT_FALSE(Set(11477, bad)) << bad;
  EXPECT_EQ(+reg().RgWCDMADob.totalPower, -7.0f);
}

// A zero counts as a real result, so the fixture marks the results as missing to get "- - -" from
// rows that were never measured.
struct EmissionMask : test::ItemsFixture {
  EmissionMask() {
    reg().RgAdminSettings.instrumentMode = 1;
    reg().RgMeasurementSettings.measMode = 7;
    for (int i = 0; i < 20; ++i) {
      reg().RgSEMDob.rangeFrequency[i] = platform::kMissingValue;
      reg().RgSEMDob.rangePowerAbs[i] = platform::kMissingValue;
    }
    reg().RgSEMDob.txPower = platform::kMissingValue;
  }
  QString Overall() { return Get(11967).first; }
};

TEST_F(EmissionMask, OverallLimitResult) {
  SwpSuSEMSettings& s = reg().RgSEMSettings;
  EXPECT_EQ(Overall(), "- - -");  // no segments
  // Check modes 1 and 2 carry no limit, so their results are ignored; modes 3 and 4 are judged. A
  // limit result of 1 is a fail, 2 a pass and 0 not judged, which fails an ordinary mask but not a
  // TV mask.
  s.segmentCount = 2;
  s.segmentCheckMode[0] = 1;
  s.segmentCheckMode[1] = 2;
  EXPECT_EQ(Overall(), "FAIL");  // no segment with a limit
  s.segmentCheckMode[1] = 3;     // not judged
  EXPECT_EQ(Overall(), "FAIL");
  reg().RgMeasurementSettings.measMode = 11;  // a TV mask fails only on FAIL
  EXPECT_EQ(Overall(), "PASS");
  reg().RgSEMDob.rangeLimitResult[1] = 1;
  EXPECT_EQ(Overall(), "FAIL");
  reg().RgMeasurementSettings.measMode = 7;
  reg().RgSEMDob.rangeLimitResult[1] = 2;
  reg().RgSEMDob.rangeLimitResult[2] = 1;  // segments past the count are not tested
  s.segmentCheckMode[2] = 3;
  EXPECT_EQ(Overall(), "PASS");
  s.segmentCount = 3;
  EXPECT_EQ(Overall(), "FAIL");
  // A count over 20 counts as 20.
  for (int i = 0; i < 20; ++i) {
    s.segmentCheckMode[i] = 4;
    reg().RgSEMDob.rangeLimitResult[i] = 2;
  }
  // The arrays hold 20 segments, so the count must be capped before it is used as a loop bound.
  s.segmentCount = 300;
  EXPECT_EQ(Overall(), "PASS");
}

TEST_F(EmissionMask, RowsAndTheirSegmentNumbers) {
  reg().RgSEMSettings.rangeStart[2] = 935e6;
  // Each segment takes nine ids: 11784 + 9 * 2 is the range start of segment 3, held at index 2.
  EXPECT_EQ(Get(11784 + 18), Texts("935000000", "Hz"));  // "Range Low 3"
  EXPECT_EQ(Get(11788 + 18), Texts("- - -", ""));        // "Frequency 3", missing
  reg().RgSEMDob.rangePowerAbs[19] = -45.25;
  EXPECT_EQ(Get(11789 + 9 * 19), Texts("-45.25", "dBm"));  // "Power Abs 20"
  // "- - -" is a missing result, but no range.
  EXPECT_TRUE(Set(11789 + 27, "- - -"));
  EXPECT_TRUE(platform::IsMissingValue(reg().RgSEMDob.rangePowerAbs[3]));
  EXPECT_FALSE(Set(11784 + 27, "- - -"));
  // A power limit line makes its segment the last one in use.
  EXPECT_TRUE(Set(11791 + 9 * 11, "-30"));
  EXPECT_EQ(+reg().RgSEMSettings.segmentCount, 12);
  // Even a missing limit sets the count, and it can lower it, here from 12 to 5. The limit line
  // read last decides.
  EXPECT_TRUE(Set(11791 + 9 * 4, "- - -"));
  EXPECT_EQ(+reg().RgSEMSettings.segmentCount, 5);
  EXPECT_TRUE(Set(11787, "Abs"));
  EXPECT_EQ(+reg().RgSEMSettings.segmentCheckMode[0], 3);
  EXPECT_TRUE(Set(11792, "PASS"));
  EXPECT_EQ(+reg().RgSEMDob.rangeLimitResult[0], 2);
  // A label whose number is outside 1 to 20 stores nothing.
  const auto before = bytes();
  for (const char* label : {"Power Limit 21", "Power Limit 0", "Power Limit", "Power Limit -1"})
    EXPECT_FALSE(Set(11791, "1", {}, label)) << label;
  EXPECT_EQ(bytes(), before);
}

TEST_F(EmissionMask, TransmitterPowerAndBandwidth) {
  EXPECT_EQ(Get(11966), Texts("- - -", "Hz"));
  // The bandwidth comes from the segment with check mode 2: 940 - 935 = 5 MHz. Without such a
  // segment the item shows "- - -" but keeps its Hz.
  reg().RgSEMSettings.segmentCheckMode[1] = 2;
  reg().RgSEMSettings.rangeStart[1] = 935e6;
  reg().RgSEMSettings.rangeStop[1] = 940e6;
  EXPECT_EQ(Get(11966), Texts("5", "MHz"));
  EXPECT_EQ(Get(11964), Texts("- - -", ""));
  reg().RgSEMDob.txPower = -12.34;
  EXPECT_EQ(Get(11964, false, 2), Texts("-12.3", "dBm"));
  // On screen in the register's level unit, labelled with it.
  reg().SwRgTab.trace1.valueUnit = 22;
  reg().SwRgTab.trace1.displayUnit = 24;
  reg().RgAmplitudeSettings.amplitudeUnit = 22;
  const Texts screen = Get(11964, true, 0);
  // Compared with the unit the sweep module reports, so the label must follow the register's unit
  // settings and not a fixed dBm.
  EXPECT_EQ(screen.second, it.unitText(SwGetYUnit(model.swp, kRg, 0)));
  EXPECT_TRUE(Set(11964, "-12.3", "dBm"));
  EXPECT_DOUBLE_EQ(reg().RgSEMDob.txPower, -12.3);
}

struct Aclr : test::ItemsFixture {
  Aclr() {
    reg().RgAdminSettings.instrumentMode = 1;
    reg().RgMeasurementSettings.measMode = 6;
  }
};

TEST_F(Aclr, ChannelsByTheNumberOfTheirLabel) {
  SwpSuAcpAclrSettings& s = reg().RgAcpAclrSettings;
  s.txChannelStartFreqs[0] = 2.1125e9;
  s.lowerAdjChannelStartFreqs[0] = 1;
  reg().RgAcpAclrDob.txPower[11] = -45.25;
  reg().RgAcpAclrDob.upperAdjPower[11] = 3;
  // Transmit labels count from 1 and adjacent-channel labels from 0: "Tx Power 12" and "Adj Upper
  // Power 11" both read index 11.
  EXPECT_EQ(Get(11704), Texts("2112500000", ""));  // Tx StartFreq 1
  EXPECT_EQ(Get(11728).first, "1");                // Adj Lower StartFreq 0
  EXPECT_EQ(Get(11679).first, "-45.25");           // Tx Power 12
  EXPECT_EQ(Get(11703).first, "3");                // Adj Upper Power 11
  EXPECT_TRUE(Set(11759, "2.5e9"));                // Adj Upper StopFreq 3
  EXPECT_EQ(+s.upperAdjChannelStopFreqs[3], 2.5e9);
  const auto before = bytes();
  EXPECT_FALSE(Set(11759, "x"));
  // The twelve transmit channels make 13 and 0 out of range, and "3 ACLR" does not have its number
  // at the end.
  for (const char* label : {"ACLR Tx StopFreq 13", "3 ACLR", "ACLR Tx StopFreq 0"})
    EXPECT_FALSE(Set(11716, "1", {}, label)) << label;
  EXPECT_EQ(bytes(), before);
}

}  // namespace
}  // namespace vdk
