// The family tables walked as a whole: over pattern-filled registers every setter writes only its
// row's fields and a refused text writes nothing, getters repair only names; every item's CSV
// text reads back to the same text; and numbers follow the regional separator alone, whatever
// the C library's and Qt's locales.
#include <gtest/gtest.h>

#include <QProcess>
#include <functional>
#include <optional>

#include "locale_support.h"
#include "modules/instrument/datasetViewer.h"
#include "modules/items/tests/items_fixture.h"
#include "modules/shell/shell.h"
#include "tests/qt_support.h"

namespace vdk {
namespace {

using test::Texts;

// Fixture for the walks over the family tables. Setups fills registers with the states the items
// branch on, Allowed and Outside turn a row's declared fields into a check of the changed bytes,
// and RoundTrip compares texts with NotReadBack naming the exceptions. The masks and the snapshots
// from bytes() share one layout, records first and extras right behind them, so a change to that
// order must reach both.
struct ItemTables : test::ItemsFixture {
  // Works on the register the caller has set up, and puts it back after each compared item.
  int RoundTrip(const std::function<bool(int32_t)>& skipped);
  bool NotReadBack(int32_t id);

  // The byte offsets a row may change (the extras after the records).
  static std::vector<bool> Allowed(const std::vector<FieldRef>& fields) {
    // Both blocks share one mask. An extra field with offset 4 and size 2 marks
    // sizeof(RegisterRecords) + 4 and + 5; the same field in the records marks 4 and 5. An empty
    // field list allows no change.
    std::vector<bool> ok(sizeof(RegisterRecords) + sizeof(RegisterExtras), false);
    for (const FieldRef& f : fields) {
      const size_t base = f.extra ? sizeof(RegisterRecords) : 0;
      for (uint32_t i = 0; i < f.size; ++i) ok[base + f.offset + i] = true;
    }
    return ok;
  }
  // The first changed byte outside `allowed`; -1 when none.
  static long Outside(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b,
                      const std::vector<bool>& allowed) {
    // The length comes from `a` alone, so `b` and `allowed` must be at least as long. An answer of
    // sizeof(RegisterRecords) or more points into the extras.
    for (size_t i = 0; i < a.size(); ++i)
      if (a[i] != b[i] && !allowed[i]) return static_cast<long>(i);
    return -1;
  }

  // Registers of the instrument modes and trace kinds the items tell apart.
  std::vector<std::function<void(Register&)>> Setups() {
    std::vector<std::function<void(Register&)>> out;
    // The mode goes into both the settings and the trace, so that an item finds the same mode
    // whichever of the two it looks at.
    for (uint8_t mode : {1, 2, 4, 5, 7, 8, 10}) {
      out.push_back([mode](Register& r) {
        r.RgAdminSettings.instrumentMode = mode;
        r.SwRgTab.trace1.application = mode;
      });
    }
    // Trace formats are varied under instrument mode 2 only; the other setups leave the format at
    // the fill pattern.
    for (uint8_t format : {1, 3, 4, 6, 7}) {
      out.push_back([format](Register& r) {
        r.RgAdminSettings.instrumentMode = 2;
        r.SwRgTab.trace1.application = 2;
        r.SwRgTab.trace1.format = format;
      });
    }
    out.push_back([](Register& r) {  // emission mask
      r.RgAdminSettings.instrumentMode = 1;
      r.RgMeasurementSettings.measMode = 11;
    });
    // TV results of each standard; the decoded PLP's index inside and outside the PLP table.
    for (uint8_t standard : {0, 1, 2, 3}) {
      // Standards 0, 1, 2 and 3 get the indexes 0, 100, 200 and 255. Standard 3 is one more than
      // the three that the TV fixtures below use, so an unknown standard is walked too.
      out.push_back([standard](Register& r) {
        r.RgAdminSettings.instrumentMode = 7;
        r.RgDvbDob.standard = standard;
        r.RgDvbDob.decodedPlpIndex = standard == 3 ? 255 : standard * 100;
        r.RgDvbSettings.rfInput = 4;
      });
    }
    return out;
  }
};

TEST_F(ItemTables, SettersWriteTheirFieldsOrNothing) {
  // Each text is offered to each setter, whether or not it suits the item. The test does not say
  // which ones must be accepted, only what either answer permits, so a new text needs no expected
  // result.
  const std::pair<const char*, const char*> lines[] = {{"- - -", ""},
                                                       {"12.5", "Hz"},
                                                       {"-3,25", "MHz"},
                                                       {"abc", "dBm"},
                                                       {"", ""},
                                                       {"Linear", "ft"},
                                                       {"Zero Span", "m"},
                                                       {"Sweep 7 of 20", ""},
                                                       {"12° 05' 07.250'' W", ""},
                                                       {"48° 08.5000' N", ""},
                                                       {"GSM Ch: 5", ""},
                                                       {"3 / K3", ""},
                                                       {"Maker - 1", ""},
                                                       {"On", "dBuV"},
                                                       {"PASS", "mrho"},
                                                       {"1e300", "s"},
                                                       {"40000", "(VSWR)"},
                                                       {"2.3e-4 | - - - | 1.0e-0", ""},
                                                       {"x2.3e-4", ""},
                                                       {"QAM64 NH", ""},
                                                       {"0x1 0x0 0xF 0x3", ""},
                                                       {"0x1F", ""},
                                                       {"300", ""},
                                                       {"720 x 576", ""},
                                                       {"n/a (GSE)", ""},
                                                       {"1.0E-6", "fps"}};
  const auto setups = Setups();
  for (const ItemFamily* family : vlFamilies()) {
    for (const ItemRow& row : family->rows) {
      // A row without a setter is read-only and has nothing to check here.
      if (!row.set) continue;
      const std::vector<bool> allowed = Allowed(row.writes);
      // Alternate empty and pattern-filled registers over the setups.
      for (size_t k = 0; k < setups.size(); ++k) {
        for (const auto& [value, unit] : lines) {
          // The fill comes first because it covers the whole register, the setup's fields
          // included. It is repeated for each text so that a value stored by the last text cannot
          // hide a write by the next one. The pattern hangs on the setup's position: the first
          // setup gets 0x00, the second 0xA5, so an entry inserted in Setups swaps the pattern of
          // those behind it.
          Fill(k % 2 ? 0xA5 : 0x00);
          setups[k](reg());
          // Taken after the setup, so the setup's own writes do not count as changes.
          const std::vector<uint8_t> before = bytes();
          QString v = QString::fromUtf8(value), u = QString::fromUtf8(unit);
          const QString label = shell->lang.LangGetStr(row.ids.back());
          SetCall c{kRg, row.ids.back(), label, v, u};
          // Calls the row's function directly, so the function under test is surely the one whose
          // `writes` made the mask. The call uses the row's last id, while the failure messages
          // print its first.
          const bool stored = row.set(it, c);
          const std::vector<uint8_t> after = bytes();
          if (!stored) {
            // A refusal is held to the stricter rule: even the row's own fields must keep their
            // bytes, so a setter has to parse the whole text before it writes the first field.
            EXPECT_EQ(after, before) << family->name << " " << row.ids[0] << " " << value;
          } else {
            // Bytes inside the row's fields are not judged here; whether the stored value is right
            // is left to the round trip tests.
            EXPECT_EQ(Outside(before, after, allowed), -1)
                << family->name << " " << row.ids[0] << " " << value;
          }
        }
      }
    }
  }
}

TEST_F(ItemTables, GettersChangeOnlyTheNamesTheyRepair) {
  const auto setups = Setups();
  for (const ItemFamily* family : vlFamilies()) {
    for (const ItemRow& row : family->rows) {
      if (!row.get) continue;
      // For getters the mask comes from `cleans`, the fields a getter may rewrite while reading. A
      // row with an empty list must leave the register byte for byte as it was.
      const std::vector<bool> allowed = Allowed(row.cleans);
      // Unlike in the setter test, each setup meets each pattern. 0x01 and 0xA5 leave text fields
      // with no terminating zero of their own, which is the case where a name needs repair.
      for (uint8_t pattern : {0x00, 0x01, 0xA5}) {
        for (const auto& setup : setups) {
          // Reads once in mode 0 and once in mode 2; the flag before the mode is true for mode 0
          // only.
          for (uint8_t mode : {0, 2}) {
            Fill(pattern);
            setup(reg());
            const std::vector<uint8_t> before = bytes();
            QString value, unit;
            GetCall c{kRg, row.ids[0], value, unit, mode == 0, mode};
            row.get(it, c);
            EXPECT_EQ(Outside(before, bytes(), allowed), -1) << family->name << " " << row.ids[0];
          }
        }
      }
    }
  }
}

// Registers whose items all have values.
void Spectrum(Register& r) {
  r.RgAdminSettings.instrumentMode = 1;
  r.SwRgTab.trace1.application = 1;
  r.SwRgTab.trace1.displayUnit = 22;
  r.SwRgTab.trace1.valueUnit = 22;
  r.SwRgTab.trace1.levelReference = -20;
  r.SwRgTab.trace1.levelRange = 80;
  r.RgFrequencySettings.startFreq = 100e6;
  r.RgFrequencySettings.stopFreq = 300e6;
  r.RgFrequencySettings.freqInputMode = 2;
  // Copies eight bytes, the terminating zero included, so the text ends properly whatever the
  // field held before.
  std::strcpy(r.RgFrequencySettings.channelTableName, "GSM 900");
  r.RgFrequencySettings.channelNumberLong = 62;
  r.RgAmplitudeSettings.referenceOffset = 2.5;
  r.RgSweepSettings.triggerMode = 1;
  r.RgSweepSettings.triggerValue1 = 40;
  r.RgSweepSettings.triggerDelay = 0.0025;
  r.RgSweepSettings.sweepCount = 20;
  r.SwRgTab.trace1.countB = 7;
  r.RgTraceSettings.traceMode = 1;
  r.RgMeasurementSettings.measMode = 9;
  std::strcpy(r.RgAdminSettings.headerText1, "Model");
  std::strcpy(r.RgAdminSettings.headerText2, "12345");
  // The braces here and below assign by position and set members left out to zero. Reordering or
  // inserting a member in such a struct moves the values to other fields, often with no compile
  // error.
  r.RgChannelPowerDob = {1, -10.25, 22, 0};
  r.RgMeasurementSettings.channelPowerUnit = 22;
  r.RgOccupiedBwDob.valid = 1;
  r.RgOccupiedBwDob.bandwidth = 1234567.5;
  r.RgOccupiedBwDob.unit = 10;
  r.RgTdmaPowerDob = {1, -3.5, 22, 0};
  r.RgCarrierNoiseDob = {1, 42.25, 25, 0};
  r.RgHarmonicDistortionDob = {1, -40.5, 1.5};
  r.RgAMModulationDepthDob = {1, 35.5, -30, 1};
  r.RgShoulderAttenuationDob = {1, 1, 30.5, 31.5, 0.5, 1e6, 2e6, 3e6, 4e6};
  // The values 12, 5 and 7.25 are what item 11457 shows as 12° 05' 07.250'' W in the separator
  // test below; changing them here breaks that expectation.
  r.RgGPSSettings = {1, 1, 0, 12, 5, 7.25, 1, 48, 8, 30, 0, 0};
  r.RgLineSettings.limitLine1.enabled = 1;
  r.RgLimitLineDob.limitLines[0].result = 2;
  r.RgAmplitudeSettings.preAmplifierAvailable = 1;
  r.RgAmplitudeSettings.preAmplifierEnabled = 1;
  r.RgAmplitudeSettings.preselectorAvailable = 1;
  r.RgAmplitudeSettings.trackingGeneratorAttenuation = 20;
}

void CableTest(Register& r) {
  r.RgAdminSettings.instrumentMode = 10;
  r.RgAdminSettings.lengthUnit = 30;
  // The lengths here and in the zoom fields are multiples of 0.3048, the metres in a foot: 3.048
  // is 10 ft, 30.48 is 100 ft, 7.62 is 25 ft and 15.24 is 50 ft. Shown in feet they stay round
  // numbers, so the text loses no digits.
  r.RgMeasurementSettings.value24 = 3.048;
  r.RgMeasurementSettings.value25 = 30.48;
  r.RgMeasurementSettings.cableLength = 7.62;
  r.RgMeasurementSettings.velocityFactor = 0.66;
  r.RgMeasurementSettings.naFlag1 = 1;
  r.RgMeasurementSettings.naValue2 = 1.5e9;
  r.RgMeasurementSettings.naValue3 = 0.25;
  r.RgMeasurementSettings.measMode = 3;
  r.RgElectricalCableLengthDob.entries[0] = {1, 12.3, 27};
  r.RgMarkerSettings.zoomCenter = 15.24;
  r.RgMarkerSettings.zoomSpan = 3.048;
  r.RgCableLossDob = {1, 1.25, 25, 0};
  // Other angles than in Spectrum: three-digit degrees in 123, and a zero among the minutes.
  r.RgGPSSettings = {1, 1, 1, 123, 59, 30, 0, 8, 0, 15, 1, 0};
}

void NetworkAnalyzer(Register& r) {
  r.RgAdminSettings.instrumentMode = 2;
  r.SwRgTab.trace1.application = 2;
  r.SwRgTab.trace1.format = 4;
  r.SwRgTab.trace1.reflectionUnit = 36;
  r.RgAmplitudeSettings.reflectionCoefficientRange = 0.5;
  r.RgMeasurementSettings.measMode = 1;
  r.RgMeasurementSettings.measFormat = 7;
  r.RgMeasurementSettings.groupDelayApertureSteps = 12;
}

void PowerMeter(Register& r) {
  r.RgAdminSettings.instrumentMode = 5;
  r.RgPowerMeterSettings.sensorKind = 3;
  r.RgPowerMeterSettings.forwardDisplayUnit = 22;
  r.RgPowerMeterSettings.reflectedDisplayUnit = 26;
  r.RgPowerMeterDob.valid = 1;
  r.RgPowerMeterDob.power = 0.01;
  r.RgPowerMeterDob.reflectedPower = 1.25;
}

void Tv(Register& r) {
  // Serves as a setup of its own, with a channel but no results, and as the base of the three
  // standards through TvCommon.
  r.RgAdminSettings.instrumentMode = 7;
  r.RgDvbSettings.tvMeasKind = 4;
  r.RgDvbSettings.freqEntryMode = 1;
  r.RgDvbSettings.channelNumber = 21;
  std::strcpy(r.RgDvbSettings.channelName, "E21");
  std::strcpy(r.RgDvbSettings.channelTableName, "UHF");
}

// TV results of the three standards (2 present, 4 outside the limit), with the channel analysis
// and an MPEG service.
void TvCommon(Register& r, uint8_t standard) {
  Tv(r);
  SwpMtDvbDob& d = r.RgDvbDob;
  d.standard = standard;
  r.RgDvbSettings.amplitudeUnit = 24;
  r.RgDvbSettings.rfInput = 4;
  d.level = -45.678;
  d.levelState = 2;
  d.crestFactor = 9.5;
  d.carrierOffset = 12345.67;
  d.carrierOffsetState = 2;
  d.symbolRateOffset = -1.5;
  d.symbolRateOffsetState = 4;
  d.symbolsProcessed = 1000;
  d.symbolsProcessedState = 2;
  d.fftMode = 2;
  d.fftModeState = 2;
  d.guardInterval = 1;
  d.guardIntervalState = 2;
  d.demodulatorLock = 0;
  d.demodulatorLockState = 2;
  d.fecDecoderLock = 1;
  d.fecDecoderLockState = 4;
  d.evmRms = 1.234;
  d.evmRmsState = 2;
  d.evmPeak = 3.5;
  d.evmPeakState = 4;
  r.RgChannelAnalysisTraceSettings.trace1Mode = 2;
  r.RgChannelAnalysisTraceSettings.trace1SweepCount = 5;
  r.RgChannelAnalysisTraceSettings.trace2Mode = 2;
  r.RgChannelAnalysisTraceSettings.trace2SweepCount = 3;
  SwpMtMpegDob& m = r.RgMpegDob;
  m.valid = 1;
  // Above 32767 on purpose of range: read as a signed 16-bit number, 40000 would come out as
  // -25536.
  m.networkId = 40000;
  // Copies the letters without a terminating zero, here and for the service name and the language.
  // The bytes behind them keep what the register held, so the tests call Wipe before the setup.
  std::memcpy(m.networkProvider, "Provider", 8);
  m.serviceId = 12;
  std::memcpy(m.serviceName, "News", 4);
  m.videoPid = 256;
  m.videoDataRate = 4000000;
  m.videoFrameRate = 3;
  m.videoFormat = 5;
  m.videoWidth = 720;
  m.videoHeight = 576;
  m.audioPid = 257;
  m.audioDataRate = 192000;
  m.audioSampling = 48000;
  m.audioFormat = 11;
  std::memcpy(m.audioLanguage, "deu", 3);
}

void DvbT(Register& r) {
  // Must come first, as it sets the mode and the standard and the fields shared by all three. Only
  // element 0 of the per-layer arrays is filled below; Isdbt fills all three.
  TvCommon(r, 0);
  SwpMtDvbDob& d = r.RgDvbDob;
  d.tpsReserved = 0x1003;
  d.tpsReservedState = 2;
  d.sidebandPosition = 1;
  d.sidebandPositionState = 2;
  d.merRms[0] = 32.456;
  d.merRmsState[0] = 2;
  d.merPeak[0] = 25.5;
  d.merPeakState[0] = 4;
  d.berViterbi[0] = {23, 4};
  d.berViterbiState[0] = 2;
  d.berReedSolomon[0] = {10, 0};
  d.berReedSolomonState[0] = 4;
  d.per[0] = {5, 7};
  d.perState[0] = 2;
  d.packetErrors[0] = 12;
  d.packetErrorsState[0] = 2;
  d.tsBitrate[0] = 5000000;
  d.tsBitrateState[0] = 2;
  d.constellation[0] = 2;
  d.constellationState[0] = 2;
  // A value of 0 with state 2 is a present value. The state alone tells it from a missing one, so
  // an item must not take zero for empty.
  d.hierarchy = 0;
  d.hierarchyState = 2;
  d.cellId = 163;
  d.cellIdState = 2;
  d.mpeFecHp = 0;
  d.mpeFecHpState = 2;
  d.timeSlicingLp = 1;
  d.timeSlicingLpState = 2;
  d.lengthIndicator = 0x1B;
  d.lengthIndicatorState = 2;
  d.codeRateHp = 2;
  d.codeRateHpState = 2;
  d.codeRateLp = 7;
  d.codeRateLpState = 2;
  d.interleaver = 1;
  d.interleaverState = 2;
}

void Isdbt(Register& r) {
  TvCommon(r, 1);
  SwpMtDvbDob& d = r.RgDvbDob;
  // Gives each layer its own numbers, so that layers swapped in a text show up: merRms becomes 30,
  // 31.25 and 32.5, and tsBitrate 1e6, 2e6 and 3e6.
  for (int i = 0; i < 3; ++i) {
    d.merRms[i] = 30 + i * 1.25;
    // The middle layer alone is outside the limit, so a state has to be kept per layer.
    d.merRmsState[i] = i == 1 ? 4 : 2;
    d.berViterbi[i] = {10 + i, 3 + i};
    d.berViterbiState[i] = 2;
    d.berReedSolomon[i] = {20 + i, 5};
    // The last layer gets state 0, neither present nor outside the limit, so this row has a gap
    // next to two real values.
    d.berReedSolomonState[i] = i == 2 ? 0 : 2;
    d.berAfterReedSolomon[i] = {15, 8 + i};
    d.berAfterReedSolomonState[i] = 2;
    d.packetErrors[i] = i;
    d.packetErrorsState[i] = 2;
    d.tsBitrate[i] = 1e6 * (i + 1);
    d.tsBitrateState[i] = 2;
    d.constellation[i] = static_cast<uint8_t>(i + 1);
    d.constellationState[i] = 2;
    // The layers get 1, 6 and 6 segments, together the 13 of an ISDB-T channel.
    d.segments[i] = i == 0 ? 1 : 6;
    d.segmentsState[i] = 2;
    d.timeInterleaving[i] = static_cast<uint8_t>(i + 2);
    d.timeInterleavingState[i] = 2;
    d.layerCodeRate[i] = static_cast<uint8_t>(i);
    d.layerCodeRateState[i] = 2;
  }
  d.merTotalRms = 31.5;
  d.merTotalRmsState = 2;
  d.merTotalPeak = 24.25;
  d.merTotalPeakState = 2;
  d.merTmcc = 33.5;
  d.merTmccState = 2;
  d.merAc = 32.5;
  d.merAcState = 2;
  d.systemIdentification = 1;
  d.systemIdentificationState = 2;
  d.parameterSwitching = 15;
  d.parameterSwitchingState = 2;
  d.emergencyAlarm = 1;
  d.emergencyAlarmState = 2;
  d.partialReception = 0;
  d.partialReceptionState = 4;
  d.phaseShiftCorrection = 255;
  d.phaseShiftCorrectionState = 2;
  d.reservedBits = 0x1234;
  d.reservedBitsState = 2;
}

void Dvbt2(Register& r) {
  TvCommon(r, 2);
  SwpMtDvbDob& d = r.RgDvbDob;
  d.constellation[0] = 5;
  d.constellationState[0] = 2;
  d.merL1Rms = 28.25;
  d.merL1RmsState = 2;
  d.merL1Peak = 20.5;
  d.merL1PeakState = 4;
  d.merPlpRms = 31.26;
  d.merPlpRmsState = 2;
  d.evmPlpPeak = 1.234;
  d.evmPlpPeakState = 2;
  d.ldpcIterations = 12;
  d.ldpcIterationsState = 2;
  d.berLdpc = {23, 4};
  d.berLdpcState = 2;
  d.berBch = {10, 9};
  d.berBchState = 4;
  // Only a state is set, and it is neither 2 nor 4; no ratio goes with it.
  d.tsPacketErrorRatioState = 3;
  d.t2Code521 = 3;
  d.decodedPlpId = 7;
  d.decodedPlpIdState = 2;
  // Has to match the element filled in the next statement. The index 3 is the place in the table,
  // while the id 7 above is the PLP's own number.
  d.decodedPlpIndex = 3;
  // The numbers run in pairs of value and state, such as -2 with 2, and one 0 with 4 for a value
  // outside the limit. Leaving one number out would shift all that follow.
  d.plp[3] = SwpMtDvbt2PLP{1, 2, 7, 2, 1, 2, 5, 2, 0, 2, 1, 2, 2, 2, 3, 2,    0, 2, 3, 2, -2,
                           2, 1, 2, 0, 2, 1, 2, 0, 4, 9, 2, 1, 2, 0, 2, 0x1F, 2, 4, 2, 2, 2};
  d.pilotPattern = 6;
  d.pilotPatternState = 2;
  d.bandwidthExtension = 0;
  d.bandwidthExtensionState = 2;
  d.rotation = 1;
  d.rotationState = 2;
  d.esr5 = 17;
  d.esr5State = 2;
}

// Every item with a setter shows a CSV text that reads back into the register to the same text,
// from a fresh state of the row's fields; answers how many items were compared. `skipped` names
// the items not compared.
int ItemTables::RoundTrip(const std::function<bool(int32_t)>& skipped) {
  int compared = 0;
  for (const ItemFamily* family : vlFamilies()) {
    for (const ItemRow& row : family->rows) {
      if (!row.get || !row.set) continue;
      for (int32_t id : row.ids) {
        const Texts shown = Get(id, false, 2);
        // An item with an empty text is neither compared nor counted. The placeholder "- - -" is
        // not empty, so it has to survive the round trip as well.
        if (shown.first.isEmpty() || skipped(id)) continue;
        // Taken after the first Get, so a name repaired by that getter is already in the state
        // that is restored below.
        const std::vector<uint8_t> before = bytes();
        // The row's fields start empty, as in a fresh register.
        for (const FieldRef& f : row.writes) {
          uint8_t* base = f.extra ? reinterpret_cast<uint8_t*>(it.extras(kRg))
                                  : reinterpret_cast<uint8_t*>(&records());
          // Without this a setter that accepts the text but stores nothing would pass, because the
          // old value would still be there to show.
          std::memset(base + f.offset, 0, f.size);
        }
        // Value and unit go back together, since a number such as 1.5 means nothing without the
        // MHz it was shown in.
        EXPECT_TRUE(Set(id, shown.first, shown.second)) << id << " " << shown.first.toStdString();
        EXPECT_EQ(Get(id, false, 2), shown) << family->name << " " << id;
        ++compared;
        // Back to the register as it was for the next item.
        std::memcpy(&records(), before.data(), sizeof(RegisterRecords));
        // The second half of the snapshot holds the extras. Restoring both parts keeps the
        // rounding of one item's text from reaching another item that uses the same fields.
        std::memcpy(it.extras(kRg), before.data() + sizeof(RegisterRecords),
                    sizeof(RegisterExtras));
      }
    }
  }
  return compared;
}

// Not compared: the reference level shows the trace's reference, which the register's y scales
// take from the stored one; a power meter's measurement mode has a text but is not read back.
bool ItemTables::NotReadBack(int32_t id) {
  // Item 10735 is left out in each mode, the other four only in mode 5; in mode 1, for example,
  // 10874 is compared. The mode is read at the time of the call, so the register must be set up
  // before.
  return id == 10735 || (reg().RgAdminSettings.instrumentMode == 5 &&
                         (id == 10874 || id == 10881 || id == 10893 || id == 11068));
}

TEST_F(ItemTables, CsvTextsReadBackToTheSameText) {
  for (auto setup : {Spectrum, CableTest, NetworkAnalyzer, PowerMeter, Tv, DvbT, Isdbt, Dvbt2}) {
    // The setup functions write only their own fields, so values of the previous one would
    // otherwise remain.
    Wipe();
    setup(reg());
    // Item 12005 gets its text through its own setter instead of a setup function; a refusal ends
    // the test.
    ASSERT_TRUE(Set(12005, "Band 1"));
    // Guards against an empty pass: if no item had a text, no comparison would have run.
    EXPECT_GT(RoundTrip([this](int32_t id) { return NotReadBack(id); }), 0);
  }
}

// The registers the dataset library reads from its own fixture files.
TEST_F(ItemTables, CsvTextsOfTheLibraryFixturesReadBack) {
  test::TempDir dir{"vdkview-items-fixtures"};
  const QString folder = test::FolderOf(dir);
  // Waits for the program to end, so the files exist before the first read. A program that cannot
  // start or crashes gives a negative result and stops the test here as well.
  ASSERT_EQ(QProcess::execute(QStringLiteral(VDK_BIN_DIR "/medax_make_fixtures"), {folder}), 0);
  ASSERT_TRUE(shell->libs.LibCheckLibraries({kLibKxgen, kLibMedax}));
  MedaxDatasetLibrary medax(shell->libs);
  DatasetViewer viewer(shell->swp, shell->win, shell->msg, shell->prj, shell->lang, medax);
  // Each file is paired with the instrument mode its registers must carry.
  const std::pair<const char*, uint8_t> files[] = {{"spectrum.set", 1},
                                                   {"power-meter.set", 5},
                                                   {"network-analyzer.set", 2},
                                                   {"distance-to-fault.set", 4},
                                                   {"tv-analyzer.set", 7}};
  for (const auto& [file, mode] : files) {
    SCOPED_TRACE(file);
    ASSERT_TRUE(viewer.DvReadDataset(folder + "/" + file, -1));
    std::vector<RegisterRecords> read;
    for (int16_t swId : shell->swp.chainOfWindow(viewer.DvWinId)) {
      // Copies the whole record, since the window is closed before the comparisons start and they
      // work on these copies alone.
      read.push_back(*shell->swp.regOfSweep(swId));
      // The sample blocks stay with the window that read them.
      for (const SampleSeries& s : SampleSeriesOf(read.back())) s.series->samples = 0;
    }
    shell->win.WinClose(viewer.DvWinId);
    ASSERT_FALSE(read.empty());
    for (const RegisterRecords& records : read) {
      Wipe();
      // The loop variable hides the fixture's function of the same name, so `this->` is needed to
      // reach it.
      this->records() = records;
      EXPECT_EQ(reg().RgAdminSettings.instrumentMode, mode);
      // The TV results come with values.
      if (mode == 7) {
        int shown = 0;
        // Each row counts at most once, through its first id, and only if its text differs from
        // the placeholder.
        for (const ItemFamily* family : {&TvResultItems(), &TvParameterItems(), &Dvbt2Items()})
          for (const ItemRow& row : family->rows)
            shown += row.get && Get(row.ids[0], false, 2).first != "- - -";
        EXPECT_GT(shown, 10);
      }
      // The channel item reads its number as 16 bits; the fixture's TV channel is above that.
      const bool wideChannel = reg().RgDvbSettings.channelNumber > 32767;
      // Item 11052 is left out only where the channel number does not fit: 32767 is still
      // compared, 32768 is not. The lower bound of 50 compared items makes a fixture that was read
      // almost empty fail.
      EXPECT_GT(RoundTrip([this, wideChannel](int32_t id) {
                  return NotReadBack(id) || (wideChannel && id == 11052);
                }),
                50);
    }
  }
}

// Runs its tests under a German locale, whose decimal separator is a comma, so that any number
// formatted or parsed through the locale instead of the regional setting gives itself away.
class CommaLocale : public test::ItemsFixture {
 protected:
  void SetUp() override {
    // Created here and not in a constructor because ASSERT_TRUE can only be used in a function
    // returning void. If the locale is not active, the test body does not run, but TearDown still
    // does.
    german_.emplace();
    ASSERT_TRUE(german_->active) << "the de_DE.UTF-8 locale is generated by scripts/setup";
  }
  void TearDown() override { german_.reset(); }

 private:
  std::optional<test::GermanLocale> german_;
};

TEST_F(CommaLocale, TextsFollowTheRegionalSeparatorAlone) {
  Spectrum(reg());
  // Both ends are 1.5e6 so that item 10717 has a fraction to show the separator in; Spectrum's own
  // 100e6 and 300e6 are whole megahertz.
  reg().RgFrequencySettings.startFreq = 1.5e6;
  reg().RgFrequencySettings.stopFreq = 1.5e6;
  shell.regional.decimal = ",";
  EXPECT_EQ(Get(10717), Texts("1,5", "MHz"));
  EXPECT_EQ(Get(11457).first, "12° 05' 07,250'' W");
  // The telling half of the test: with a German locale active, a point can come only from the
  // regional setting.
  shell.regional.decimal = ".";
  EXPECT_EQ(Get(10717), Texts("1.5", "MHz"));
  EXPECT_EQ(Get(11457).first, "12° 05' 07.250'' W");
  // The separator is still a point here, yet the text with a comma must be accepted and give the
  // same number. No unit is passed, and the field then holds plain 12.5.
  EXPECT_TRUE(Set(10719, "12,5"));
  const double comma = reg().RgFrequencySettings.startFreq;
  EXPECT_TRUE(Set(10719, "12.5"));
  // The unary plus hands EXPECT_EQ a copy of the value, as the macro takes its arguments by
  // reference and would otherwise refer to the field inside the register.
  EXPECT_EQ(+reg().RgFrequencySettings.startFreq, comma);
  // 12.5 has an exact binary form, so comparing for equality needs no tolerance. It also rules out
  // that both texts were misread alike, for instance as 12 or 125.
  EXPECT_EQ(comma, 12.5);
}

TEST_F(CommaLocale, TextsWrittenUnderOneSeparatorReadUnderTheOther) {
  for (auto setup : {Spectrum, CableTest, NetworkAnalyzer, PowerMeter, DvbT, Isdbt, Dvbt2}) {
    Wipe();
    setup(reg());
    for (const ItemFamily* family : vlFamilies()) {
      for (const ItemRow& row : family->rows) {
        if (!row.get || !row.set) continue;
        const int32_t id = row.ids[0];
        const std::vector<uint8_t> original = bytes();
        shell.regional.decimal = ",";
        // Both texts come from the same untouched register, so they can differ only in the
        // separator.
        const Texts comma = Get(id, false, 2);
        shell.regional.decimal = ".";
        const Texts point = Get(id, false, 2);
        // Read under the other separator each, into the same register.
        shell.regional.decimal = ".";
        const bool a = Set(id, comma.first, comma.second);
        const std::vector<uint8_t> fromComma = bytes();
        // The second text has to start from the same records as the first, or bytes left by the
        // first could make the results look equal.
        std::memcpy(&records(), original.data(), sizeof(RegisterRecords));
        shell.regional.decimal = ",";
        const bool b = Set(id, point.first, point.second);
        // A text may be refused, but then under both separators.
        EXPECT_EQ(a, b) << id;
        // Compares the stored bytes instead of the shown texts, so a difference too small for the
        // text to show is found too.
        EXPECT_EQ(bytes(), fromComma)
            << family->name << " " << id << " " << comma.first.toStdString();
        std::memcpy(&records(), original.data(), sizeof(RegisterRecords));
      }
    }
  }
  shell.regional.decimal = ".";
}

}  // namespace
}  // namespace vdk
