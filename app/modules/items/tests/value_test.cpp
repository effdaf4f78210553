// The item families over hand-made registers: what each getter shows and what each setter
// stores, with the English texts and the dataset library's conversions.
#include "modules/items/value.h"

#include <gtest/gtest.h>
#include <platform/missing.h>

#include <cstring>

#include "modules/items/tests/items_fixture.h"

namespace vdk {
namespace {

using test::Texts;

// Drives the item getters and setters over a register held in memory. A test writes register
// fields directly, calls Get for the value and unit texts of an item id or Set to store texts,
// then checks the fields or reads the item again. State builds up within a test, so later
// expectations often rest on fields set many lines earlier, while each test starts with a fresh
// fixture. A bytes() snapshot before a refused Set proves that the whole register stayed as it
// was.
struct Values : test::ItemsFixture {};

// A level trace of the first trace block.
void LevelTrace(Register& r, uint8_t mode, uint8_t unit) {
  // The mode goes into both the admin settings and the trace, so the two agree. The display unit
  // is only the unit shown; the unit a level is stored in is valueUnit, which tests set
  // separately.
  r.RgAdminSettings.instrumentMode = mode;
  r.SwRgTab.trace1.application = mode;
  r.SwRgTab.trace1.displayUnit = unit;
}
// A network-analyzer trace in a measurement format (1 phase, 3 VSWR, 4 reflection, 6 cable loss,
// 7 group delay).
void NetworkTrace(Register& r, uint8_t format, uint8_t reflectionUnit = 35) {
  // The reflection unit defaults to 35, rho; 36 gives mrho. It matters to the tests only with
  // format 4, the reflection coefficient.
  r.RgAdminSettings.instrumentMode = 2;
  r.SwRgTab.trace1.application = 2;
  r.SwRgTab.trace1.format = format;
  r.SwRgTab.trace1.reflectionUnit = reflectionUnit;
}

// The calibration state of a dataset comes from its first trace's status code; flags that a CSV
// file named win over it. Other modes have no status code.
TEST_F(Values, CalibrationStateOfADataset) {
  // A status outside the known codes, here 9, reads as uncalibrated. The row {1, 1, "Uncal"} uses
  // a status that means "Cal" elsewhere, to show that mode 1 ignores it.
  struct Case {
    uint8_t mode, status;
    const char* shown;  // interpolated reads "Approx" in this program type
  } cases[] = {
      {2, 0, "Uncal"},       {2, 1, "Cal"},   {2, 2, "Approx"}, {2, 3, "Norm"},
      {2, 4, "Factory Cal"}, {2, 9, "Uncal"}, {4, 1, "Cal"},    {1, 1, "Uncal"},
  };
  for (const Case& c : cases) {
    // Must come before the next line, because it sets instrumentMode to 2 and would undo the mode
    // of the case.
    NetworkTrace(reg(), 5);
    reg().RgAdminSettings.instrumentMode = c.mode;
    reg().SwRgTab.trace1.codeG = c.status;
    EXPECT_EQ(Get(11152).first, c.shown) << int(c.mode) << "/" << int(c.status);
    // The first flag is set for "Cal", "Approx" and "Norm" but not for "Factory Cal", so code that
    // tests only this flag treats a factory calibration as uncalibrated.
    EXPECT_EQ(RgCalibrationFlags(it, kRg)[0] != 0, QString(c.shown) == "Cal" ||
                                                       QString(c.shown) == "Approx" ||
                                                       QString(c.shown) == "Norm");
  }
  // The status is then set to 0, which by itself would read "Uncal", so "Norm" can only come from
  // these flags.
  it.extras(kRg)->calFlags = {1, 0, 1, 0, 0};  // "Norm" from a CSV file
  reg().SwRgTab.trace1.codeG = 0;
  EXPECT_EQ(Get(11152).first, "Norm");
}

// Walks the rows of every family with register id -1, so a newly added row is covered without a
// change here, provided that it has a getter.
TEST_F(Values, RegisterCheckLeavesTextsAndRegister) {
  // Placeholder texts: a getter that cleared or filled its outputs before checking the register
  // would change them.
  QString value = "v", unit = "u";
  for (const ItemFamily* f : vlFamilies()) {
    for (const ItemRow& row : f->rows) {
      if (!row.get) continue;
      GetCall c{-1, row.ids[0], value, unit, true, 0};
      row.get(it, c);
      EXPECT_EQ(Texts(value, unit), Texts("v", "u")) << row.ids[0];
      if (row.set) {
        const QString label = "Power";
        SetCall s{-1, row.ids[0], label, value, unit};
        EXPECT_FALSE(row.set(it, s)) << row.ids[0];
      }
    }
  }
  // These two return their result directly and so can't leave texts untouched; for a missing
  // register they give 0 and an empty text.
  EXPECT_EQ(SwGetCenterFreq(it, -1), 0);
  EXPECT_EQ(vlGetAverageCount(it, -1), "");
}

TEST_F(Values, FormatValueAndTextToValue) {
  QString value, unit;
  // The last argument allows a unit prefix. With it, 1500000 becomes "1.5" and "MHz"; without it,
  // number and base unit stay as they are.
  vlFormatValue(it, 1500000, 12347, value, unit, true);
  EXPECT_EQ(Texts(value, unit), Texts("1.5", "MHz"));
  vlFormatValue(it, 1500000, 12347, value, unit, false);
  EXPECT_EQ(Texts(value, unit), Texts("1500000", "Hz"));
  // Comma and dot are both decimal signs. A text that is no number gives an empty result, which is
  // how a setter can tell it from a real 0.
  EXPECT_EQ(vlTextToValue("12,5"), vlTextToValue("12.5"));
  EXPECT_FALSE(vlTextToValue("x").has_value());
}

TEST_F(Values, FrequencyAndTimeAxis) {
  SwpSuFrequencySettings& f = reg().RgFrequencySettings;
  f.startFreq = 300e6;  // start above stop: centre and span stay positive
  f.stopFreq = 100e6;
  // Centre is (300 + 100) / 2 = 200 MHz and span is the distance between the ends, also 200 MHz; a
  // plain stop minus start would show -200.
  EXPECT_EQ(Get(10717), Texts("200", "MHz"));
  EXPECT_EQ(Get(11051, false), Texts("200000000", "Hz"));
  EXPECT_EQ(Get(10731), Texts("200", "MHz"));
  EXPECT_EQ(Get(11098), Texts("200", "MHz"));
  // The time item reads the same start field and only labels it with "s", so the number is the
  // 300e6 stored above.
  EXPECT_EQ(Get(10721, false), Texts("300000000", "s"));

  f.startFreq = 100e6;
  f.stopFreq = 300e6;
  // Setting the span keeps the centre and moves both ends: 200 MHz plus and minus 25 MHz gives 175
  // and 225.
  EXPECT_TRUE(Set(10731, "50000000", "Hz"));
  EXPECT_EQ(+f.startFreq, 175e6);
  EXPECT_EQ(+f.stopFreq, 225e6);
  // A prefixed form of the item's unit is scaled; base units and other texts read as before.
  EXPECT_TRUE(Set(10731, "100", "MHz"));
  EXPECT_EQ(+f.startFreq, 150e6);
  // Setting the centre keeps the span instead: the 100 MHz from the line above, around 1 GHz,
  // gives 950 and 1050.
  EXPECT_TRUE(Set(10717, "1", "GHz"));
  EXPECT_EQ(+f.startFreq, 950e6);
  EXPECT_EQ(+f.stopFreq, 1050e6);
  EXPECT_TRUE(Set(10719, "5", "kHz"));
  EXPECT_EQ(+f.startFreq, 5000);
  EXPECT_TRUE(Set(10722, "20", "ms"));
  EXPECT_EQ(+f.stopFreq, 0.02);
  // dBm doesn't belong to this item, so no scaling applies and the bare number 7 is stored.
  EXPECT_TRUE(Set(10720, "7", "dBm"));
  EXPECT_EQ(+f.stopFreq, 7);

  const std::vector<uint8_t> before = bytes();
  EXPECT_FALSE(Set(10719, "abc"));
  // Comma and dot together are refused, not taken as a thousands separator.
  EXPECT_FALSE(Set(10731, "1,000.5"));
  EXPECT_EQ(bytes(), before);

  // Zero span both ways.
  f.startFreq = 0;
  f.stopFreq = 2;
  // This x unit turns the display to "Zero Span" although the two ends differ by 2.
  reg().SwRgTab.trace1.xUnit = 7;
  EXPECT_EQ(Get(10731), Texts("Zero Span", ""));
  f.startFreq = 100;
  f.stopFreq = 300;
  // Both ends move to the old centre, (100 + 300) / 2 = 200, so the measured frequency survives.
  EXPECT_TRUE(Set(10731, "Zero Span"));
  EXPECT_EQ(+f.startFreq, 200);
  EXPECT_EQ(+f.stopFreq, 200);
}

TEST_F(Values, Channel) {
  Register& r = reg();
  EXPECT_EQ(Get(11052), Texts("- - -", ""));
  r.RgFrequencySettings.freqInputMode = 2;
  // Ten bytes with a tab, an end mark and leftovers behind it. Reading the item turns the tab into
  // a blank and drops what follows the end mark.
  std::memcpy(r.RgFrequencySettings.channelTableName, "GSM\t900\0xx", 10);
  r.RgFrequencySettings.channelNumberLong = 62;
  EXPECT_EQ(Get(11052), Texts("GSM 900 Ch: 62", ""));
  // Getting the item also writes: the whole 33-byte field is cleaned, 7 characters of name and 26
  // blanks, so a getter call can change the register.
  EXPECT_EQ(QByteArray(r.RgFrequencySettings.channelTableName, 33),
            QByteArray("GSM 900") + QByteArray(26, ' '));  // cleaned in place

  // The fraction of the channel is dropped. The setter also marks channel entry in the TV
  // settings, not only in the frequency settings.
  EXPECT_TRUE(Set(11052, "DCS 1800 Ch: 512.5"));
  EXPECT_EQ(+r.RgFrequencySettings.channelNumberLong, 512);
  EXPECT_EQ(r.RgDvbSettings.freqEntryMode, 2);
  EXPECT_EQ(Get(11052).first, "DCS 1800 Ch: 512");
  // Two markers: only the mode; a channel that is no number: nothing.
  r.RgDvbSettings.freqEntryMode = 0;
  EXPECT_TRUE(Set(11052, "A Ch: 1 Ch: 2"));
  EXPECT_EQ(r.RgDvbSettings.freqEntryMode, 2);
  EXPECT_EQ(+r.RgFrequencySettings.channelNumberLong, 512);
  const std::vector<uint8_t> before = bytes();
  EXPECT_FALSE(Set(11052, "B Ch: x"));
  EXPECT_EQ(bytes(), before);

  // In this mode the item uses the TV settings and another form, number, slash, name, so the GSM
  // and DCS fields above no longer matter.
  r.RgAdminSettings.instrumentMode = 7;
  r.RgDvbSettings.freqEntryMode = 1;
  r.RgDvbSettings.channelNumber = 21;
  std::strcpy(r.RgDvbSettings.channelName, "E21");
  EXPECT_EQ(Get(11052).first, "21 / E21");
  EXPECT_TRUE(Set(11052, "34 / K34 "));
  EXPECT_EQ(Get(11052).first, "34 / K34");
  // Dashes only switch channel entry off; the number 34 stays stored.
  EXPECT_TRUE(Set(11052, "- - -"));
  EXPECT_EQ(r.RgDvbSettings.freqEntryMode, 0);
  EXPECT_EQ(+r.RgDvbSettings.channelNumber, 34);
  EXPECT_FALSE(Set(11052, "70000 / X"));  // not a 16-bit number
  EXPECT_EQ(r.RgDvbSettings.freqEntryMode, 0);
}

TEST_F(Values, DistanceAndCable) {
  Register& r = reg();
  r.RgAdminSettings.instrumentMode = 10;
  r.RgAdminSettings.lengthUnit = 30;
  // The distance is stored in metres whatever the unit: 3.048 m shows as 10 ft, and 20 ft is
  // stored as 20 * 0.3048 = 6.096.
  r.RgMeasurementSettings.value24 = 3.048;
  EXPECT_EQ(Get(10723), Texts("10.0000", "ft"));
  EXPECT_TRUE(Set(10723, "20", "ft"));
  EXPECT_DOUBLE_EQ(+r.RgMeasurementSettings.value24, 6.096);
  EXPECT_TRUE(Set(10724, "25", "km"));  // no distance unit: metres
  EXPECT_EQ(+r.RgMeasurementSettings.value25, 25);
  EXPECT_TRUE(Set(10724, "x", "m"));  // no number: 0
  EXPECT_EQ(+r.RgMeasurementSettings.value25, 0);

  r.RgAdminSettings.lengthUnit = 27;
  r.RgMeasurementSettings.value24 = 25;
  r.RgMeasurementSettings.cableLength = 25;
  EXPECT_EQ(Get(10723), Texts("25.000", "m"));
  EXPECT_EQ(Get(10901), Texts("25", "m"));
  // The cable length also changes the register's common length unit, so other distances will then
  // be shown in feet. 25 ft is stored as 7.62 m.
  EXPECT_TRUE(Set(10901, "25", "ft"));
  EXPECT_EQ(r.RgAdminSettings.lengthUnit, 30);
  EXPECT_DOUBLE_EQ(+r.RgMeasurementSettings.cableLength, 7.62);
  EXPECT_EQ(Get(10901), Texts("25.0000", "ft"));
  // Here an unknown unit falls back to the current one, feet: 10 * 0.3048 = 3.048. The distance
  // item above falls back to metres instead.
  EXPECT_TRUE(Set(10901, "10", "km"));  // no distance unit: feet, the unit stays
  EXPECT_EQ(r.RgAdminSettings.lengthUnit, 30);
  EXPECT_DOUBLE_EQ(+r.RgMeasurementSettings.cableLength, 3.048);

  // Distance to fault: the x range in metres.
  r.RgAdminSettings.instrumentMode = 4;
  r.RgFrequencySettings.startFreq = 12.5;
  EXPECT_EQ(Get(10723), Texts("12.500", "m"));
  // In this mode the unit text is not used for conversion; 7 is stored as given, even though "ft"
  // was passed.
  EXPECT_TRUE(Set(10723, "7", "ft"));
  EXPECT_EQ(+r.RgFrequencySettings.startFreq, 7);

  r.RgMeasurementSettings.velocityFactor = 0.66;
  EXPECT_EQ(Get(10914), Texts("0.660", ""));
  const std::vector<uint8_t> before = bytes();
  EXPECT_FALSE(Set(10914, "fast"));
  EXPECT_EQ(bytes(), before);

  // The user cable: both items share the on flag; the frequency honours the prefix choice.
  EXPECT_EQ(Get(12007), Texts("- - -", ""));
  // Storing a value also turns the shared flag on, which is why both items can be read right
  // after.
  EXPECT_TRUE(Set(12007, "1.5", "GHz"));
  EXPECT_TRUE(Set(12009, "0,25", "dB/m"));
  EXPECT_EQ(Get(12007), Texts("1.5", "GHz"));
  EXPECT_EQ(Get(12007, false), Texts("1500000000", "Hz"));
  EXPECT_EQ(Get(12009), Texts("0.250", "dB/m"));
  // Turning the loss off hides the frequency too, but its number stays in the register, as the
  // last check shows.
  EXPECT_TRUE(Set(12009, "- - -"));
  EXPECT_EQ(Get(12007).first, "- - -");
  EXPECT_EQ(+r.RgMeasurementSettings.naValue2, 1.5e9);
}

TEST_F(Values, AmplitudeScale) {
  Register& r = reg();
  // The level is stored in dBm (22) and displayed in dBuV (24). At 50 ohms the two differ by about
  // 106.99 dB, so -20 dBm shows as 87.0.
  LevelTrace(r, 1, 24);
  r.SwRgTab.trace1.levelReference = -20;
  r.SwRgTab.trace1.valueUnit = 22;
  EXPECT_EQ(Get(10735), Texts("87.0", "dBuV"));
  // Only the reference level is converted back to dBm. The phase and group delay reference levels
  // take the entered 87 unchanged.
  EXPECT_TRUE(Set(10735, "87", "dBuV"));
  EXPECT_EQ(r.SwRgTab.trace1.valueUnit, 22);
  EXPECT_EQ(r.RgAmplitudeSettings.amplitudeUnit, 24);
  EXPECT_NEAR(+r.RgAmplitudeSettings.referenceLevel, -19.99, 0.01);  // 87 dBuV
  EXPECT_EQ(+r.RgAmplitudeSettings.phaseReferenceLevel, 87);
  EXPECT_EQ(+r.RgAmplitudeSettings.groupDelayReferenceLevel, 87);
  // A field strength isn't converted to dBm, so the storage unit itself changes to 29 and the
  // number is kept.
  EXPECT_TRUE(Set(10735, "80", "dBuV/m"));
  EXPECT_EQ(r.SwRgTab.trace1.valueUnit, 29);
  EXPECT_EQ(+r.RgAmplitudeSettings.referenceLevel, 80);

  // Emission mask: relative units are read as absolute dBm.
  r.RgMeasurementSettings.measMode = 11;
  r.RgDvbSettings.spectrumScaleCode = 1;
  EXPECT_EQ(Get(10735).second, "dBc/10kHz");
  r.RgDvbSettings.spectrumScaleCode = 2;
  // The unit text picks scale code 1 and the storage unit returns to 22; -30 is stored without any
  // conversion.
  EXPECT_TRUE(Set(10735, "-30", "dBc/10kHz"));
  EXPECT_EQ(r.RgDvbSettings.spectrumScaleCode, 1);
  EXPECT_EQ(r.SwRgTab.trace1.valueUnit, 22);
  EXPECT_EQ(+r.RgAmplitudeSettings.referenceLevel, -30);
  // Leaves the emission mask again, so that the range checks below run in the plain spectrum mode.
  r.RgMeasurementSettings.measMode = 0;

  // Range: logarithmic, linear, rho and mrho.
  r.SwRgTab.trace1.levelRange = 80;
  EXPECT_EQ(Get(10788), Texts("80", "dB"));
  r.SwRgTab.trace1.scaleMode = 1;
  EXPECT_EQ(Get(10956), Texts("Linear", ""));
  // The word replaces the number: it selects linear scaling and sets the range to 100.
  EXPECT_TRUE(Set(10788, "Linear"));
  EXPECT_EQ(r.RgAmplitudeSettings.scaleType, 1);
  EXPECT_EQ(+r.RgAmplitudeSettings.scaleRange, 100);
  NetworkTrace(r, 4, 36);
  r.RgAmplitudeSettings.reflectionCoefficientRange = 0.5;
  EXPECT_EQ(Get(10788), Texts("500", "mrho"));
  // The coefficient is stored in rho, so 500 mrho is divided by 1000. The setter also takes the
  // scale back from linear to 0.
  EXPECT_TRUE(Set(10788, "500", "mrho"));
  EXPECT_EQ(+r.RgAmplitudeSettings.reflectionCoefficientRange, 0.5);
  EXPECT_EQ(r.RgAmplitudeSettings.reflectionCoefficientUnit, 36);
  EXPECT_EQ(r.RgAmplitudeSettings.scaleType, 0);
  NetworkTrace(r, 4, 35);
  EXPECT_EQ(Get(10788), Texts("0.5", "rho"));
  EXPECT_TRUE(Set(10788, "0.5", "rho"));
  EXPECT_EQ(+r.RgAmplitudeSettings.reflectionCoefficientRange, 0.5);
  NetworkTrace(r, 7);
  // With a prefix 1e-7 s reads "100 ns"; without one it is written with nine decimals and no
  // exponent.
  r.RgAmplitudeSettings.groupDelayScaleRange = 1e-7;
  EXPECT_EQ(Get(10788), Texts("100", "ns"));
  EXPECT_EQ(Get(10788, false), Texts("0.000000100", "s"));

  // Reference position: kept with its fraction, either decimal sign.
  LevelTrace(r, 1, 22);
  EXPECT_TRUE(Set(10738, "4.5"));
  EXPECT_EQ(+r.RgAmplitudeSettings.referencePosition, 4.5);
  EXPECT_TRUE(Set(10738, "0,5"));
  EXPECT_EQ(+r.RgAmplitudeSettings.referencePosition, 0.5);
  // 40000 is beyond a signed 16-bit number and is refused, although the field keeps fractions.
  EXPECT_FALSE(Set(10738, "40000"));
  // Display uses the trace's own value while Set writes the amplitude settings, so the 0.5 stored
  // above isn't what Get returns.
  r.SwRgTab.trace1.levelAux = 2.5;
  EXPECT_EQ(Get(10738), Texts("2.5", ""));

  // Offset, and nothing for a phase trace; the carrier/noise reference power shows nothing.
  r.RgAmplitudeSettings.referenceOffset = -1.25;
  // -1.25 is rounded away from zero to one decimal.
  EXPECT_EQ(Get(10737), Texts("-1.3", "dB"));
  // A text that is no number is accepted here and stores 0, unlike the setters that refuse it and
  // leave the field alone.
  EXPECT_TRUE(Set(10737, "abc"));
  EXPECT_EQ(+r.RgAmplitudeSettings.referenceOffset, 0);
  NetworkTrace(r, 1);
  EXPECT_EQ(Get(10737), Texts("- - -", ""));
  EXPECT_EQ(Get(10938), Texts("", ""));
}

TEST_F(Values, SweepTriggerAndModes) {
  Register& r = reg();
  r.RgSweepSettings.triggerValue1 = 40;
  r.RgSweepSettings.triggerDelay = 0.0015;
  // With trigger mode 0 neither level nor delay applies, although both fields are already filled.
  EXPECT_EQ(Get(10764), Texts("- - -", ""));
  EXPECT_EQ(Get(10765), Texts("- - -", ""));
  r.RgSweepSettings.triggerMode = 1;
  EXPECT_EQ(Get(10764), Texts("40", "%"));
  EXPECT_EQ(Get(10765), Texts("1.5", "ms"));
  // The external trigger has no level to show, so the stored 40 is hidden again. Setting a bad
  // text still stores 0.
  r.RgSweepSettings.triggerMode = 2;
  EXPECT_EQ(Get(10764), Texts("- - -", ""));
  EXPECT_TRUE(Set(10764, "oops"));
  EXPECT_EQ(+r.RgSweepSettings.triggerValue1, 0);

  r.RgAdminSettings.instrumentMode = 8;
  // In this mode the trace mode is kept in two places and both are written. Clearing traceMode
  // afterwards shows that the getter reads flag0.
  EXPECT_TRUE(Set(10768, "Max Hold"));
  EXPECT_EQ(r.RgTraceSettings.traceMode, 3);
  EXPECT_EQ(r.RgWCDMASettings.flag0, 3);
  r.RgTraceSettings.traceMode = 0;
  EXPECT_EQ(Get(10768).first, "Max Hold");
  // The item doesn't apply in this mode: it reads as empty, not as dashes, and refuses to be set.
  EXPECT_EQ(Get(10874).first, "");
  EXPECT_FALSE(Set(10874, "Spectrum"));
  r.RgAdminSettings.instrumentMode = 5;
  EXPECT_EQ(Get(10881).first, "Unknown");
  r.RgAdminSettings.instrumentMode = 7;
  EXPECT_TRUE(Set(11068, "Echo Pattern"));
  EXPECT_EQ(r.RgDvbSettings.tvMeasKind, 4);
  r.RgAdminSettings.instrumentMode = 1;
  // An unknown name isn't refused. It stores 12, the fallback for no match, which then shows as
  // "Unknown".
  EXPECT_TRUE(Set(10893, "nothing"));
  EXPECT_EQ(r.RgMeasurementSettings.measMode, 12);
  EXPECT_EQ(Get(10893).first, "Unknown");

  r.RgTraceSettings.traceMode = 1;
  r.RgSweepSettings.sweepCount = 1;
  EXPECT_EQ(Get(11067).first, "- - -");
  // The two numbers go to different places: 7 to the trace's counter and 20 to the sweep settings.
  // The short form "Sweep 3" changes only the counter.
  EXPECT_TRUE(Set(11067, "Sweep 7 of 20"));
  EXPECT_EQ(r.SwRgTab.trace1.countB, 7);
  EXPECT_EQ(r.RgSweepSettings.sweepCount, 20);
  EXPECT_EQ(Get(11067).first, "Sweep 7 of 20");
  EXPECT_TRUE(Set(11067, "Sweep 3"));
  EXPECT_EQ(r.SwRgTab.trace1.countB, 3);
  EXPECT_EQ(r.RgSweepSettings.sweepCount, 20);
  const std::vector<uint8_t> before = bytes();
  // A bad total refuses the whole text, so the valid 4 isn't stored either. Dashes are accepted
  // but change nothing, which is why one snapshot covers both lines.
  EXPECT_FALSE(Set(11067, "Sweep 4 of x"));
  EXPECT_TRUE(Set(11067, "- - -"));
  EXPECT_EQ(bytes(), before);
}

TEST_F(Values, SetupNames) {
  Register& r = reg();
  r.RgAmplitudeSettings.primaryTransducerOn = 1;
  EXPECT_EQ(Get(10916).first, "- - -");  // on, but no name
  // The control character becomes a blank in the register itself, and trailing blanks are dropped
  // from the shown text. The letter n after \x01 also ends the hex escape.
  std::strcpy(r.RgAmplitudeSettings.primaryTransducerName, "Ant\x01na  ");
  EXPECT_EQ(Get(10916).first, "Ant na");
  EXPECT_EQ(r.RgAmplitudeSettings.primaryTransducerName[3], ' ');
  r.RgAdminSettings.instrumentMode = 7;
  EXPECT_EQ(Get(10916).first, "- - -");  // the TV setup's own fields

  r.RgLineSettings.limitLine2.enabled = 1;
  r.RgLineSettings.limitLine2.limitType = 1;
  std::strcpy(r.RgLineSettings.limitLine2.name, "Mask   ");
  // Type 1 adds "(Lower)" to the name; a type without a known side, such as 5, shows the name
  // alone.
  EXPECT_EQ(Get(10998).first, "Mask (Lower)");
  r.RgLineSettings.limitLine2.limitType = 5;
  EXPECT_EQ(Get(10998).first, "Mask");
  EXPECT_EQ(Get(10997).first, "- - -");

  r.RgAdminSettings.instrumentMode = 1;
  // The leftovers behind the end mark are overwritten when the item is read: the 33-byte field
  // then holds 3 letters and 30 blanks.
  std::memcpy(r.RgMeasurementSettings.standardName, "GSM\0junk", 8);
  EXPECT_EQ(Get(10898).first, "GSM");
  EXPECT_EQ(QByteArray(r.RgMeasurementSettings.standardName, 33),
            QByteArray("GSM") + QByteArray(30, ' '));
  EXPECT_EQ(Get(10906).first, "- - -");

  EXPECT_EQ(Get(10936).first, " - ");
  // Two names are joined by " - ", so exactly one separator is accepted. With two of them the
  // split is ambiguous and nothing is stored.
  EXPECT_TRUE(Set(10936, "Analyzer - 123456"));
  EXPECT_EQ(Get(10936).first, "Analyzer - 123456");
  EXPECT_FALSE(Set(10936, "a - b - c"));
  EXPECT_EQ(Get(10936).first, "Analyzer - 123456");
  // The first part is cut to 16 characters, "A very long mode", and the text is still accepted.
  EXPECT_TRUE(Set(10936, "A very long model name - 1"));
  EXPECT_EQ(Get(10936).first, "A very long mode - 1");
}

TEST_F(Values, MeasurementResults) {
  Register& r = reg();
  LevelTrace(r, 1, 22);
  EXPECT_EQ(Get(11025), Texts("- - -", ""));
  // A valid result of -10 dBm with dBuV as the display unit: -10 + 106.99 rounds to 97.0.
  r.RgChannelPowerDob = {1, -10, 22, 0};
  r.RgMeasurementSettings.channelPowerUnit = 24;
  EXPECT_EQ(Get(11027), Texts("97.0", "dBuV"));

  // Which item is set decides the channel power mode, 1 here and 0 for 11025, so the order in
  // which lines are read settles the final mode.
  EXPECT_TRUE(Set(11026, "-10", "dBm"));
  EXPECT_EQ(r.RgMeasurementSettings.channelPowerMode, 1);
  EXPECT_EQ(r.RgMeasurementSettings.channelPowerUnit, 22);
  EXPECT_TRUE(Set(11025, "-10", "dBm"));
  EXPECT_EQ(r.RgMeasurementSettings.channelPowerMode, 0);
  // An unknown unit is stored as 44 and accepted, whereas a value that is no number is refused
  // below.
  EXPECT_TRUE(Set(11025, "5", "furlongs"));
  EXPECT_EQ(r.RgChannelPowerDob.unit, 44);
  const std::vector<uint8_t> before = bytes();
  EXPECT_FALSE(Set(11028, "lots", "dBm"));  // nothing, the valid flag neither
  EXPECT_EQ(bytes(), before);
  EXPECT_TRUE(Set(11025, "- - -"));
  EXPECT_EQ(r.RgChannelPowerDob.valid, 0);
  EXPECT_EQ(r.RgChannelPowerDob.unit, 0);

  r.RgOccupiedBwDob.valid = 1;
  r.RgOccupiedBwDob.bandwidth = 1234567;
  EXPECT_EQ(Get(11037), Texts("1.234567", "MHz"));
  EXPECT_EQ(Get(11037, false), Texts("1234567", "Hz"));

  // The -40 stays hidden until a distortion line is set. Setting the percentage marks the result
  // as present, and the stored dB value then appears with it.
  r.RgHarmonicDistortionDob = {2, -40, 1};
  EXPECT_EQ(Get(11970).first, "- - -");
  EXPECT_EQ(Get(11971).first, "- - -");
  EXPECT_TRUE(Set(11971, "12.34"));
  EXPECT_EQ(Get(11971), Texts("12.3", "%"));
  EXPECT_EQ(Get(11970), Texts("-40.00", "dB"));

  // A shared flag takes the state of the line read last.
  EXPECT_TRUE(Set(11030, "30.25"));
  EXPECT_EQ(Get(11030), Texts("30.3", "dB"));
  // One line with dashes hides the whole group, including the 30.25 stored just before.
  EXPECT_TRUE(Set(11035, "- - -"));
  EXPECT_EQ(Get(11030).first, "- - -");
  EXPECT_EQ(Get(11036).first, "- - -");

  QString value, unit;
  r.RgAMModulationDepthDob.valid = 1;
  // Too large for the display, so a placeholder with the decimal point replaces the digits while
  // the unit is still shown.
  r.RgAMModulationDepthDob.modulationDepth = 12345.6;
  vlGetAmModDepth(it, kRg, value, unit, true);
  EXPECT_EQ(Texts(value, unit), Texts("--.-", "%"));

  r.RgMeasurementSettings.channelBandwidth = 3840000;
  EXPECT_EQ(Get(11020), Texts("3.84", "MHz"));
  EXPECT_EQ(Get(11022), Texts("", ""));
}

TEST_F(Values, GpsPosition) {
  Register& r = reg();
  EXPECT_EQ(Get(11457).first, "- - -");
  SwpSuGPSSettings& g = r.RgGPSSettings;
  // Without this flag the position shows as dashes, whatever the coordinates are. Coordinate A is
  // the longitude and B the latitude; a hemisphere of 1 means west or south.
  g.gpsState = 1;
  g.coordA = 12;
  g.coordAMinutes = 5;
  g.coordASeconds = 7.25;
  g.coordAHemisphere = 1;
  g.coordB = 48;
  g.coordBMinutes = 8;
  g.coordBSeconds = 30;
  EXPECT_EQ(Get(11457), Texts("12° 05' 07.250'' W", ""));
  // Format 1 folds the seconds into the minutes: 8 + 30 / 60 gives 08.5000. The fields always hold
  // degrees, minutes and seconds.
  g.positionFormat = 1;
  EXPECT_EQ(Get(11458).first, "48° 08.5000' N");

  // `g` refers to the register, so this clears the stored position, and what follows must come
  // from the setters.
  g = SwpSuGPSSettings{};
  // The form of the text also selects the position format, and a valid position switches GPS on.
  EXPECT_TRUE(Set(11457, "12° 05' 07.250'' W"));
  EXPECT_EQ(g.coordA, 12);
  EXPECT_EQ(g.coordAMinutes, 5);
  EXPECT_EQ(+g.coordASeconds, 7.25);
  EXPECT_EQ(g.coordAHemisphere, 1);
  EXPECT_EQ(g.positionFormat, 0);
  EXPECT_EQ(g.gpsState, 1);
  EXPECT_EQ(g.gpsOn, 1);
  EXPECT_TRUE(Set(11458, "48° 08.5000' S"));
  EXPECT_EQ(+g.coordBSeconds, 30);
  EXPECT_EQ(g.coordBHemisphere, 1);
  EXPECT_EQ(g.positionFormat, 1);
  // Sign and letter cancel out: the degrees are stored as 12 and the hemisphere becomes 0.
  EXPECT_TRUE(Set(11457, "-12° 05' 07.250'' W"));  // a negative western longitude is eastern
  EXPECT_EQ(g.coordA, 12);
  EXPECT_EQ(g.coordAHemisphere, 0);

  g.positionFormat = 0;
  // Rounding to three decimals gives 60.000 with no carry into the minutes, so 05' stays.
  g.coordASeconds = 59.9996;
  EXPECT_EQ(Get(11457).first, "12° 05' 60.000'' E");
  g.coordA = 123;
  g.coordASeconds = 0;
  g.positionFormat = 1;
  EXPECT_EQ(Get(11457).first, "123° 05.0000' E");

  const std::vector<uint8_t> before = bytes();
  // In turn: no degree sign, letters in the degrees, in the minutes and in the seconds, and
  // minutes with two decimals where the displayed form has four.
  for (const char* bad : {"12 05' 07.250'' W", "x° 05' 07.250'' W", "12° 0x' 07.250'' W",
                          "12° 05' 07.2z0'' W", "12° 05.50' W"})
    EXPECT_FALSE(Set(11457, bad)) << bad;
  EXPECT_EQ(bytes(), before);

  // Set to 0 first to show that dashes also turn gpsOn to 1: GPS is on but has no position, and
  // the latitude is cleared.
  g.gpsOn = 0;
  EXPECT_TRUE(Set(11458, "- - -"));
  EXPECT_EQ(g.gpsState, 0);
  EXPECT_EQ(g.gpsOn, 1);
  EXPECT_EQ(g.coordB, 0);
  EXPECT_EQ(+g.coordBSeconds, 0);
}

TEST_F(Values, ElectricalLengthZoomAndCableLoss) {
  Register& r = reg();
  r.RgAdminSettings.lengthUnit = 27;
  EXPECT_EQ(Get(11110), Texts("- - -", ""));
  r.RgElectricalCableLengthDob.entries[0].valid = 1;
  r.RgElectricalCableLengthDob.entries[0].length = 12.3;
  EXPECT_EQ(Get(11110, false), Texts("12.3", "m"));
  // With a prefix allowed, metres get six decimals, while 0.0123 m moves to millimetres with
  // three. Without it, the number is written as it stands.
  EXPECT_EQ(Get(11110), Texts("12.300000", "m"));
  r.RgElectricalCableLengthDob.entries[0].length = 0.0123;
  EXPECT_EQ(Get(11110), Texts("12.300", "mm"));
  r.RgElectricalCableLengthDob.entries[0].length = 12.3;
  r.RgAdminSettings.lengthUnit = 30;
  // 12.3 / 0.3048 in full digits; the display form below cuts it to three decimals and uses no
  // prefix for feet.
  EXPECT_EQ(Get(11110, false), Texts("40.3543307086614", "ft"));
  EXPECT_EQ(Get(11110), Texts("40.354", "ft"));

  EXPECT_TRUE(Set(11110, "- - -"));
  EXPECT_EQ(r.RgElectricalCableLengthDob.entries[0].valid, 0);
  // The unit is noted in the entry and also becomes the common length unit, which had been feet
  // until here.
  EXPECT_TRUE(Set(11110, "5", "m"));
  EXPECT_EQ(r.RgElectricalCableLengthDob.entries[0].unit, 27);
  EXPECT_EQ(r.RgAdminSettings.lengthUnit, 27);
  EXPECT_TRUE(Set(10905, "10", "ft"));
  EXPECT_DOUBLE_EQ(+r.RgMarkerSettings.zoomSpan, 3.048);
  EXPECT_EQ(r.RgAdminSettings.lengthUnit, 30);
  EXPECT_TRUE(Set(10904, "1", "km"));  // no distance unit: feet, the unit stays
  EXPECT_DOUBLE_EQ(+r.RgMarkerSettings.zoomCenter, 0.3048);
  EXPECT_EQ(r.RgAdminSettings.lengthUnit, 30);

  EXPECT_EQ(Get(11038), Texts("- - -", ""));
  // Setting a loss also makes it visible; the display rounds 1.234 to two decimals.
  EXPECT_TRUE(Set(11038, "1.234", "dB"));
  EXPECT_EQ(Get(11038), Texts("1.23", "dB"));
  const std::vector<uint8_t> before = bytes();
  EXPECT_FALSE(Set(11038, "much", "dB"));
  EXPECT_EQ(bytes(), before);
}

TEST_F(Values, LimitLineResultsAreCheckedFirst) {
  Register& r = reg();
  r.RgLimitLineDob.limitLines[0].result = 2;
  // The stored 2 means PASS, but a limit line that isn't enabled has no verdict to show.
  EXPECT_EQ(Get(11023).first, "- - -");
  r.RgLineSettings.limitLine1.enabled = 1;
  EXPECT_EQ(Get(11023).first, "PASS");  // no check available: the stored verdict
  int checks = 0;
  // When the check is present it runs before the display. Its answer replaces the stored 2, and
  // the next lines show that it is also written to the register. The line index is zero-based.
  it.seams.updateLimitLineResult = [&](int16_t rgId, int16_t line) -> std::optional<uint8_t> {
    ++checks;
    EXPECT_EQ(rgId, kRg);
    EXPECT_EQ(line, 0);
    return uint8_t{1};
  };
  EXPECT_EQ(Get(11023).first, "FAIL");
  EXPECT_EQ(r.RgLimitLineDob.limitLines[0].result, 1);
  // An empty answer means no new verdict, so the 1 stored by the previous check stays. The count
  // remains 1 because this callback has replaced the counting one.
  it.seams.updateLimitLineResult = [](int16_t, int16_t) { return std::optional<uint8_t>(); };
  EXPECT_EQ(Get(11023).first, "FAIL");
  EXPECT_EQ(checks, 1);

  EXPECT_TRUE(Set(11024, "PASS"));
  EXPECT_EQ(r.RgLimitLineDob.limitLines[1].result, 2);
  // An unrecognised word is accepted and stored as 3, while dashes store 0.
  EXPECT_TRUE(Set(11024, "maybe"));
  EXPECT_EQ(r.RgLimitLineDob.limitLines[1].result, 3);
  EXPECT_TRUE(Set(11024, "- - -"));
  EXPECT_EQ(r.RgLimitLineDob.limitLines[1].result, 0);
}

TEST_F(Values, ChannelTable) {
  Register& r = reg();
  r.RgAdminSettings.instrumentMode = 1;
  EXPECT_EQ(Get(10944).first, "- - -");
  // Naming a table also switches the frequency entry to channels. Outer blanks are dropped and the
  // tab becomes a blank before storing.
  EXPECT_TRUE(Set(11066, " GSM\t900 "));
  EXPECT_EQ(r.RgFrequencySettings.freqInputMode, 2);
  EXPECT_EQ(Get(10944).first, "GSM 900");
  std::memcpy(r.RgFrequencySettings.channelTableName, "UMTS\0old", 8);
  EXPECT_EQ(Get(10944).first, "UMTS");
  EXPECT_EQ(QByteArray(r.RgFrequencySettings.channelTableName, 8), QByteArray("UMTS    "));
  // Dashes fill the name with 33 blanks and take the entry mode back to 0, so no old name remains
  // in the register.
  EXPECT_TRUE(Set(10944, "- - -"));
  EXPECT_EQ(r.RgFrequencySettings.freqInputMode, 0);
  EXPECT_EQ(QByteArray(r.RgFrequencySettings.channelTableName, 33), QByteArray(33, ' '));
  r.RgAdminSettings.instrumentMode = 7;
  // The TV mode has its own entry mode, where 1 is the value set for a channel table.
  EXPECT_TRUE(Set(10944, "UHF"));
  EXPECT_EQ(r.RgDvbSettings.freqEntryMode, 1);
  EXPECT_EQ(Get(10944).first, "UHF");
}

TEST_F(Values, PowerMeter) {
  Register& r = reg();
  SwpSuPowerMeterSettings& s = r.RgPowerMeterSettings;
  r.RgAdminSettings.instrumentMode = 5;
  s.displayUnit = 22;
  // Power is stored in watts: 0.001 W is 0 dBm. An offset of 10 dB makes it 10 dBm, which is 10 mW
  // in unit 4.
  r.RgPowerMeterDob.power = 0.001;
  EXPECT_EQ(Get(11440), Texts("- - -", "dBm"));  // the unit also without a result
  r.RgPowerMeterDob.valid = 1;
  EXPECT_EQ(Get(11440), Texts("0.00", "dBm"));
  s.referenceOffset = 10;
  EXPECT_EQ(Get(11440), Texts("10.00", "dBm"));
  s.displayUnit = 4;
  EXPECT_EQ(Get(11440), Texts("10", "mW"));
  // The reflected line needs a directional sensor; sensorKind 3 below makes it appear.
  EXPECT_EQ(Get(11443).first, "- - -");
  s.reference = -3.25;
  EXPECT_EQ(Get(11380), Texts("-3.3", "dBm"));
  EXPECT_EQ(Get(11381), Texts("10.0", "dB"));
  s.frequency = 2.4e9;
  EXPECT_EQ(Get(11379), Texts("2.4", "GHz"));

  // A directional sensor: "Power" is the forwarded power; the reflection as stored.
  s.sensorKind = 3;
  s.forwardDisplayUnit = 22;
  s.reflectedDisplayUnit = 26;
  s.referenceOffset = 0;
  r.RgPowerMeterDob.reflectedPower = 1.2346;
  EXPECT_EQ(Get(11440), Texts("0.00", "dBm"));
  EXPECT_EQ(Get(11444), Texts("1.235", "(VSWR)"));

  // Both forwarded power lines write the same power field and differ in the mode they leave, 0
  // here and 1 for 11441. The dBm text is converted back to watts, hence the small tolerance.
  EXPECT_TRUE(Set(11442, "0", "dBm", "Forwarded Power (AVG)"));
  EXPECT_EQ(s.forwardMeasMode, 0);
  EXPECT_NEAR(+r.RgPowerMeterDob.power, 0.001, 1e-12);
  EXPECT_TRUE(Set(11441, "10", "dBm"));
  EXPECT_EQ(s.forwardMeasMode, 1);
  EXPECT_NEAR(+r.RgPowerMeterDob.power, 0.01, 1e-12);
  // Clears the common valid flag, so the power is hidden too, but keeps the reflection value.
  EXPECT_TRUE(Set(11443, "- - -", "(VSWR)"));
  EXPECT_EQ(r.RgPowerMeterDob.valid, 0);
  EXPECT_EQ(+r.RgPowerMeterDob.reflectedPower, 1.2346);
  const std::vector<uint8_t> before = bytes();
  EXPECT_FALSE(Set(11440, "high", "W"));  // nothing, the unit neither
  EXPECT_EQ(bytes(), before);
}

TEST_F(Values, VectorVoltmeterSwitchesAndAperture) {
  Register& r = reg();
  // The leading 0 marks the result as not valid, which hides the first two lines only; the two
  // reference lines are shown regardless.
  r.RgVectorVoltMeterDob = {0, -3.456, 12.5, 1.25, -45, 0};
  EXPECT_EQ(Get(11450), Texts("- - -", ""));
  EXPECT_EQ(Get(11451), Texts("- - -", ""));
  EXPECT_EQ(Get(11452), Texts("1.25", "dB"));
  EXPECT_EQ(Get(11453), Texts("-45.00", "°"));
  r.RgVectorVoltMeterDob.valid = 1;
  EXPECT_EQ(Get(11450), Texts("-3.46", "dB"));

  // The switch has three states: dashes until it has been set, then "On" or "Off".
  EXPECT_EQ(Get(10928).first, "- - -");
  EXPECT_TRUE(Set(10928, "On"));
  EXPECT_EQ(Get(10928).first, "On");
  EXPECT_TRUE(Set(10928, "on"));  // no match: off
  EXPECT_EQ(Get(10928).first, "Off");
  EXPECT_TRUE(Set(10725, "On"));
  EXPECT_EQ(Get(10725).first, "On");
  r.RgAdminSettings.instrumentMode = 7;
  // In TV mode an unavailable preselector reads "Off", even though it was set to "On" just above.
  r.RgAmplitudeSettings.preselectorAvailable = 0;
  EXPECT_EQ(Get(10725).first, "Off");

  r.RgAdminSettings.instrumentMode = 2;
  r.RgMeasurementSettings.measFormat = 1;
  EXPECT_EQ(Get(10963).first, "- - -");
  // The aperture applies to group delay, format 7; with phase it showed dashes.
  r.RgMeasurementSettings.measFormat = 7;
  // A text that is no number is accepted and leads to 10, while a number out of range is refused
  // and leaves the earlier value, 12.
  EXPECT_TRUE(Set(10963, "abc"));
  EXPECT_EQ(Get(10963).first, "10");
  EXPECT_TRUE(Set(10963, "12,4"));
  EXPECT_EQ(Get(10963).first, "12");
  EXPECT_FALSE(Set(10963, "100000"));
  EXPECT_FALSE(Set(10963, "1e9"));
  EXPECT_EQ(Get(10963).first, "12");

  EXPECT_TRUE(vlSetMarkerRecValue(it, kRg, "1,5"));
  EXPECT_FALSE(vlSetMarkerRecValue(it, kRg, "wide"));
  EXPECT_EQ(+r.RgMarkerSettings.marker1.value48, 1.5);
}

TEST_F(Values, FurtherSettings) {
  Register& r = reg();
  r.RgAmplitudeSettings.rfAttenuation = 10;
  r.RgDvbSettings.attenuation = 25.4;
  EXPECT_EQ(Get(10782), Texts("10", "dB"));
  EXPECT_EQ(Get(11139), Texts("25", "dB"));

  // The attenuation is shown as an output level with the opposite sign. The unit decides on the
  // way back: "-20 dBm" stores 20, "-20 dB" stores -20 as given.
  r.RgAmplitudeSettings.trackingGeneratorAttenuation = 20;
  EXPECT_EQ(Get(12004), Texts("-20", "dBm"));
  EXPECT_TRUE(Set(12004, "-20", "dBm"));
  EXPECT_EQ(+r.RgAmplitudeSettings.trackingGeneratorAttenuation, 20);
  EXPECT_TRUE(Set(12004, "-20", "dB"));
  EXPECT_EQ(+r.RgAmplitudeSettings.trackingGeneratorAttenuation, -20);
  EXPECT_TRUE(Set(12004, "loud", "dBm"));  // never fails; the field stays
  EXPECT_EQ(+r.RgAmplitudeSettings.trackingGeneratorAttenuation, -20);

  EXPECT_EQ(Get(12005).first, "- - -");
  EXPECT_TRUE(Set(12005, "  Band\t1 "));
  EXPECT_EQ(Get(12005).first, "Band 1");
  EXPECT_TRUE(Set(12005, "- - -"));
  EXPECT_EQ(Get(12005).first, "- - -");
  // Switching off blanks the first character. These texts live in the extras, not in the register,
  // so ClearExtras removes them.
  EXPECT_EQ(it.extras(kRg)->uplinkText[0], ' ');
  EXPECT_TRUE(Set(12006, "Down"));
  it.ClearExtras(kRg);
  EXPECT_EQ(Get(12006).first, "- - -");

  // The threshold: dBm in the CSV form, the trace's unit on screen.
  LevelTrace(r, 1, 24);
  r.SwRgTab.trace1.valueUnit = 22;
  r.SwRgTab.trace1.levelReference = -20;
  EXPECT_EQ(Get(11988).first, "- - -");
  EXPECT_TRUE(Set(11988, "-30.0"));
  EXPECT_EQ(r.RgAMModulationDepthDob.thresholdCode, 1);
  // The third argument asks for the CSV form, which keeps -30.0 dBm. On screen the same threshold
  // is about -30 + 107 = 77.0 dBuV.
  EXPECT_EQ(Get(11988, false, 2), Texts("-30.0", "dBm"));
  EXPECT_EQ(Get(11988), Texts("77.0", "dBuV"));
  const std::vector<uint8_t> before = bytes();
  EXPECT_FALSE(Set(11988, "deep"));
  EXPECT_EQ(bytes(), before);
  // Only the code is cleared; the level of -30 remains stored.
  EXPECT_TRUE(Set(11988, "- - -"));
  EXPECT_EQ(r.RgAMModulationDepthDob.thresholdCode, 0);
  EXPECT_EQ(+r.RgAMModulationDepthDob.thresholdLevel, -30);
}

TEST_F(Values, MarkerLines) {
  Register& r = reg();
  r.RgAdminSettings.instrumentMode = 1;
  const std::vector<uint8_t> before = bytes();
  EXPECT_FALSE(Set(11981, "1500000", "Hz", "DeltaMarker 3"));  // plain spectrum: no markers
  r.RgMeasurementSettings.measMode = 8;
  // A second snapshot is needed because setting measMode already changed the register. The
  // comparison with the first one at the end shows that bytes() notices such a change.
  const std::vector<uint8_t> harmonic = bytes();
  EXPECT_FALSE(Set(11981, "1500000", "kHz", "DeltaMarker 3"));  // unknown unit: nothing
  EXPECT_FALSE(Set(11981, "x", "Hz", "DeltaMarker 3"));
  // The number in the label chooses the marker, so one that is too high or not a number has no
  // place to be stored.
  EXPECT_FALSE(Set(11981, "1", "Hz", "DeltaMarker 9"));
  EXPECT_FALSE(Set(11981, "1", "Hz", "DeltaMarker x"));
  EXPECT_EQ(bytes(), harmonic);
  EXPECT_NE(bytes(), before);

  // The label gives the type, 1 for a delta marker and 0 for a plain one, and the unit picks the
  // field: Hz the frequency, s the time and m the distance.
  EXPECT_TRUE(Set(11981, "1500000", "Hz", "DeltaMarker 3"));
  EXPECT_EQ(r.RgMarkerSettings.marker3.on, 1);
  EXPECT_EQ(r.RgMarkerSettings.marker3.type, 1);
  EXPECT_EQ(+r.RgMarkerSettings.marker3.frequencyPosition, 1500000);
  EXPECT_TRUE(Set(11972, "0,25", "s", "Marker 1"));
  EXPECT_EQ(r.RgMarkerSettings.marker1.type, 0);
  EXPECT_EQ(+r.RgMarkerSettings.marker1.timePosition, 0.25);
  r.RgAdminSettings.instrumentMode = 4;
  EXPECT_TRUE(Set(11977, "12", "m", "Marker 6"));
  EXPECT_EQ(+r.RgMarkerSettings.marker6.distance, 12);
}

TEST_F(Values, BridgeAndMeasurementModeOfASplitGraph) {
  Register& r = reg();
  r.RgMeasurementSettings.measMode = 1;
  r.RgMeasurementSettings.bridgeMode = 2;
  const int16_t sw = r.SwRgTab.swId;
  EXPECT_EQ(Get(10884).first, "Transm(P1->2) Vector");
  EXPECT_EQ(Get(10885).first, "");
  // These two bytes describe a split graph, but the second line stays empty until the memory trace
  // is on as well.
  model.swp.plot(sw)->plotByteA = 255;
  model.swp.plot(sw)->plotByteB = 2;
  EXPECT_EQ(Get(10885).first, "");  // memory trace off
  // With the memory trace on, the text moves from item 10884 to 10885, so exactly one of the two
  // shows it.
  it.seams.isMemTraceOn = [sw](int16_t s) { return s == sw; };
  EXPECT_EQ(Get(10885).first, "Transm(P1->2) Vector");
  EXPECT_EQ(Get(10884).first, "");
}

}  // namespace
}  // namespace vdk
