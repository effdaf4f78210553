// Settings records from setup groups: each fill writes its fields and nothing else.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "api/SettingsFills.h"
#include "data/PowerMeter.h"
#include "setups/DtfMeasurementSetup.h"
#include "setups/NaGroups.h"
#include "setups/NaMeasurementSetup.h"
#include "setups/PmSetup.h"
#include "setups/SaAcpSettings.h"
#include "setups/SaAmplitudeSettings.h"
#include "setups/SaMeasurementSettings.h"
#include "setups/SaSemSettings.h"
#include "setups/SaTraceMarkerSettings.h"

namespace {
namespace settings_fills_test {

using namespace Kdl::Api;
using namespace Kdl::SA;

namespace {

// Sets chosen values in settings groups, runs the Fill functions on them and compares the
// resulting records field by field. Pattern() supplies the starting record with its bytes set to
// 0x5A, so a skipped field still reads 0x5A (90), and a missing write cannot pass by landing on a
// zero. R must be trivially copyable for the memset to be valid. A test takes a new pattern where
// leftovers of an earlier fill would hide the result, and keeps the record where a second fill has
// to overwrite or extend the first.
template <class R>
R Pattern() {
  R r;
  std::memset(&r, 0x5A, sizeof r);
  return r;
}

// The last argument of FillBandwidthSettings decides whether vbwAuto and vbwIndicator are written:
// true for the spectrum group, false for the network group.
TEST(SettingsFills, BandwidthWithAndWithoutVideoCoupling) {
  const SaSetupParameters sa;
  SaBandwidthSettings spectrum(sa);
  spectrum.getRbwValue(0)->assign(30e3);
  spectrum.getRbwAuto(0)->assign(0);
  spectrum.getRbwIndicator(0)->setValue(true);
  spectrum.getVbwValue(0)->assign(10e3);
  spectrum.getVbwAuto(0)->assign(1);
  spectrum.getVbwIndicator(0)->setValue(true);
  auto r = Pattern<SwpSuBandwidthSettings>();
  FillBandwidthSettings(r, spectrum, true);
  EXPECT_EQ(+r.rbw, spectrum.getRbwValue(0)->getValue());
  EXPECT_EQ(+r.vbw, spectrum.getVbwValue(0)->getValue());
  // The unary plus hands the macro a promoted copy, so a one-byte field compares and prints as a
  // number, not as a character.
  EXPECT_EQ(+r.rbwAuto, 0);
  EXPECT_EQ(+r.rbwIndicator, 1);
  EXPECT_EQ(+r.vbwAuto, 1);
  EXPECT_EQ(+r.vbwIndicator, 1);

  // The network analyzer's record keeps vbwAuto and vbwIndicator as passed.
  const NaSetupParameters na;
  NaBandwidthSetup network(na);
  // A new pattern is needed here: the spectrum fill left 1 in vbwAuto and vbwIndicator, which
  // would hide whether the second fill touched them.
  r = Pattern<SwpSuBandwidthSettings>();
  FillBandwidthSettings(r, network, false);
  EXPECT_EQ(+r.rbw, network.getRbwValue(0)->getValue());
  EXPECT_EQ(+r.vbwAuto, 0x5A);
  EXPECT_EQ(+r.vbwIndicator, 0x5A);
}

TEST(SettingsFills, SweepAndGatedTrigger) {
  const SaSetupParameters sa;
  SaSweepSettings g(sa);
  g.getSweepCount(0)->set(70000);  // the field takes the low 16 bits
  g.getTriggerSource(0)->assign(4);
  g.getTriggerSlope(0)->assign(1);
  g.getGatedTriggerEnabled(0)->assign(1);
  auto r = Pattern<SwpSuSweepSettings>();
  FillSweepSettings(r, g);
  EXPECT_EQ(+r.sweepTime, g.getSweepTime(0)->getValue());
  // If the setting holds 70000 (0x11170), the field gets 0x1170, which is 4464. Reading the count
  // back from the group keeps the check valid even if the setting limits what it accepts.
  EXPECT_EQ(+r.sweepCount, static_cast<int16_t>(g.getSweepCount(0)->getValue() & 0xFFFF));
  // The expected source depends on whether the group really holds item 4 after the assign; with
  // another item the record must read 0.
  EXPECT_EQ(+r.triggerSource, g.getTriggerSource(0)->getItem() == 4 ? 4 : 0);
  EXPECT_EQ(+r.triggerDelay, g.getTriggerDelay(0)->getValue());
  // The gated-trigger fields are the spectrum's own fill.
  EXPECT_EQ(+r.gatedTriggerEnabled, 0x5A);
  // Works on the record FillSweepSettings has already filled; a caller that wants both parts has
  // to make both calls.
  FillGatedTrigger(r, g);
  EXPECT_EQ(+r.gatedTriggerEnabled, 1);
  // The two trigger values differ in unit: the first carries the level in percent, the second the
  // level in dBm.
  EXPECT_EQ(+r.triggerValue1, g.getTriggerLevelPercent(0)->getValue());
  EXPECT_EQ(+r.triggerValue2, g.getTriggerLeveldBm(0)->getValue());
  EXPECT_EQ(+r.gateLength, g.getGateLength(0)->getValue());
}

// In modes 1 and 2 the code depends on the trace. For the first trace, formats 1, 2 and 7 become
// 0, while 5 and 8 pass through. For the second trace, 7 passes through and 0, 1, 2 and 5 become
// 1. In mode 0 the format is passed on for either trace: 2 stays 2 and 7 stays 7.
TEST(SettingsFills, NetworkMeasurementFormatFollowsTheTraceInModesOneAndTwo) {
  struct Case {
    uint32_t mode;
    uint32_t format;
    bool secondTrace;
    uint8_t measFormat;
  };
  const Case cases[] = {
      {1, 2, false, 0}, {1, 2, true, 1},  {2, 1, false, 0}, {2, 1, true, 1},
      {1, 7, false, 0}, {1, 7, true, 7},  {1, 5, false, 5}, {1, 5, true, 1},
      {0, 2, true, 2},  {0, 7, false, 7}, {1, 8, false, 8}, {2, 0, true, 1},
  };
  const NaSetupParameters na;
  NaMeasurementSetup m(na);
  for (const Case& c : cases) {
    m.getMeasurementMode()->assign(c.mode);
    m.getClientMeasurementFormat(1)->assign(c.format);
    // A new record per case, so the code of the previous case cannot satisfy this one.
    auto r = Pattern<SwpSuMeasurementSettings>();
    FillMeasurementSettings(r, m, 1, c.secondTrace);
    EXPECT_EQ(+r.measFormat, c.measFormat) << c.mode << " " << c.format << " " << c.secondTrace;
    EXPECT_EQ(+r.measMode, c.mode);
  }
  // The per-channel settings come from the channel asked for; the spectrum's fields stay.
  m.getPhaseUnwrap(1)->assign(1);
  m.getGroupDelayApertureSteps(1)->set(70000);
  auto r = Pattern<SwpSuMeasurementSettings>();
  FillMeasurementSettings(r, m, 1, false);
  EXPECT_EQ(+r.phaseUnwrap, 1);
  EXPECT_EQ(+r.groupDelayApertureSteps, static_cast<int16_t>(70000 & 0xFFFF));
  // Same record, other channel: phaseUnwrap has to go from 1 back to 0, which shows that the
  // argument picks the channel and that a zero is written too.
  FillMeasurementSettings(r, m, 0, false);
  EXPECT_EQ(+r.phaseUnwrap, 0);
  EXPECT_EQ(+r.channelPowerUnit, 0x5A);
  // A wider field has no short literal for its untouched state, so it is compared with the same
  // field of a new pattern. Repeated 0x5A bytes form a finite floating-point number, not a NaN, so
  // the equality can hold.
  EXPECT_EQ(+r.cableLength, +Pattern<SwpSuMeasurementSettings>().cableLength);
}

TEST(SettingsFills, DistanceToFaultScaleAndCableModel) {
  const DtfSetupParameters p;
  DtfAmplitudeSetup a(p);
  // The two reference levels differ so that a fill taking the wrong scale is noticed.
  a.getReferenceLevel()->assign(-20);
  a.getSecondReferenceLevel()->assign(-30);
  a.getAmplitudeUnit()->assign(2);  // dBuV
  a.getReflectionCoefficientUnit()->assign(1);

  auto first = Pattern<SwpSuAmplitudeSettings>();
  FillAmplitudeSettings(first, a, false);
  EXPECT_EQ(+first.referenceLevel, -20.0);
  EXPECT_EQ(+first.amplitudeUnit, 25);  // the first scale's level is in dB
  EXPECT_EQ(+first.vswrScaleRange, a.getVswrScaleRange()->getValue());
  EXPECT_EQ(+first.reflectionCoefficientUnit, 36);  // mrho
  EXPECT_EQ(+first.cableLossScaleRange, a.getCableLossScaleRange()->getValue());

  // The second scale leaves the VSWR, reflection and cable-loss fields as passed.
  auto second = Pattern<SwpSuAmplitudeSettings>();
  // The flag changes two sources: the level comes from the second reference level, and the unit
  // follows the amplitude unit setting (item 2 gives code 24) where the first scale has the fixed
  // dB code 25.
  FillAmplitudeSettings(second, a, true);
  EXPECT_EQ(+second.referenceLevel, -30.0);
  EXPECT_EQ(+second.amplitudeUnit, 24);  // dBuV
  EXPECT_EQ(+second.vswrScaleRange, +Pattern<SwpSuAmplitudeSettings>().vswrScaleRange);
  EXPECT_EQ(+second.reflectionCoefficientUnit, 0x5A);
  EXPECT_EQ(+second.rfAttenuation, a.getRfAttenuation(0)->getValue());
  EXPECT_EQ(+second.phaseReferenceLevel, +Pattern<SwpSuAmplitudeSettings>().phaseReferenceLevel);

  DtfMeasurementSetup m(p);
  auto r = Pattern<SwpSuMeasurementSettings>();
  FillMeasurementSettings(r, m);
  EXPECT_EQ(+r.velocityFactor, 1.0);
  EXPECT_EQ(std::string(r.cableModelName), "<none>");
  CableModelSetting& cable = *m.getUserCableModel();
  cable.getCableModel().setName("RG-58 with a name longer than the field of thirty-two");
  cable.getCableModel().setPropagationVelocity(0.66 * CableModel::kSpeedOfLight);
  cable.markUsed();
  FillMeasurementSettings(r, m);
  // The factor is the propagation velocity divided by the speed of light. Multiplying and dividing
  // may round, hence the comparison with tolerance.
  EXPECT_DOUBLE_EQ(+r.velocityFactor, 0.66);
  // The length is given because a name of 32 or more characters leaves no terminator in the field;
  // code reading it must stop at 32 itself.
  EXPECT_EQ(std::string(r.cableModelName, 32), "RG-58 with a name longer than th");
  EXPECT_EQ(r.cableModelName[32], 0x5A);  // the field's last byte is never written
}

TEST(SettingsFills, PowerMeterTextsAndUnits) {
  Sys::SA::PmIdentifierRecord storage{};
  // The sensor works on storage through the pointer, so storage has to outlive it, and a later
  // write to storage shows up in the fill.
  Sys::SA::PmIdentifierData sensor(&storage);
  sensor.reset();
  Sys::SA::PmText full;
  std::memset(full, 'x', sizeof full);  // 50 characters, no terminator
  sensor.setText1(full);
  // Writing past the setter makes the 50 characters certain, however setText1 treats a text
  // without a terminator.
  std::memcpy(storage.text1, full, sizeof full);  // the record itself may hold all 50
  Sys::SA::PmText shortText = "abc";
  sensor.setText2(shortText);
  sensor.setModel(PmModel::Type{23});
  PmSetup setup(PmSetupParameters{{0, 0}});
  setup.getPowerUnit()->assign(1);       // W
  setup.getRflDispMode()->assign(2);     // VSWR
  setup.getExtFwdDispMode()->assign(2);  // dB

  auto r = Pattern<SwpSuPowerMeterSettings>();
  FillPowerMeterSettings(r, sensor, setup);
  // All 50 bytes are text here, so building the string without a length would read beyond the
  // field.
  EXPECT_EQ(std::string(r.text1, 50), std::string(50, 'x'));
  EXPECT_EQ(std::string(r.text2, 4), std::string("abc\0", 4));
  EXPECT_EQ(r.text2[49], 0);  // the rest of the field is cleared
  EXPECT_EQ(+r.sensorKind, 5);
  EXPECT_EQ(+r.displayUnit, 4);            // W
  // Item 2 was assigned to both display modes, yet the codes are 26 and 25: reflected and forward
  // modes have separate mappings.
  EXPECT_EQ(+r.reflectedDisplayUnit, 26);  // VSWR (no unit)
  EXPECT_EQ(+r.forwardDisplayUnit, 25);    // dB
  EXPECT_EQ(+r.frequency, setup.getFrequency()->getValue());
}

TEST(SettingsFills, SpectrumAmplitudeOfTheTraceAsked) {
  const SaSetupParameters sa;
  SaAmplitudeSettings a(sa);
  a.getReferenceLevel(0)->assign(-20);
  a.getAmplitudeUnit(1)->assign(1);  // dBmV
  a.getScaleType(1)->assign(0);
  a.getReferenceOffset()->assign(3);
  auto r = Pattern<SwpSuAmplitudeSettings>();
  // The argument selects unit and scale type, which were set at index 1. The reference level was
  // set at index 0 and still has to arrive, so it does not follow the trace.
  FillAmplitudeSettings(r, a, 1);
  EXPECT_EQ(+r.referenceLevel, -20.0);
  EXPECT_EQ(+r.amplitudeUnit, 23);
  EXPECT_EQ(+r.scaleType, 1);  // instrument 0 is code 1
  EXPECT_EQ(+r.referenceOffset, 3.0);
  EXPECT_EQ(+r.primaryTransducerOn, 0);
  EXPECT_EQ(+r.transducerActive, 0);
  EXPECT_EQ(+r.phaseReferenceLevel, +Pattern<SwpSuAmplitudeSettings>().phaseReferenceLevel);
  FillAmplitudeSettings(r, a, 0);
  EXPECT_EQ(+r.amplitudeUnit, 22);  // trace 0 in dBm
}

TEST(SettingsFills, SpectrumChannelNameOnlyWhenTheTableHoldsTheChannel) {
  const SaSetupParameters sa;
  SaFrequencySettings f(sa);
  ChannelTable& table = f.getChannelTable()->getChannelTable();
  table.setName("Terrestrial");
  table.insertBand(FrequencyBand());
  table.setBandName(0, "UHF");
  table.setBandFirstChannel(0, 21);
  // First channel 21 and a count of 49 cover channels 21 to 69. Channel 30 lies inside, and 70 is
  // the first one past the end.
  table.setBandNumberOfChannels(0, 49);
  for (const auto& [channel, named] : {std::pair{30u, true}, std::pair{70u, false}}) {
    f.getChannelNr(0)->set(channel);
    // Without a new pattern the "UHF" written for channel 30 would still be there when channel 70
    // is checked.
    auto r = Pattern<SwpSuFrequencySettings>();
    FillFrequencySettings(r, f);
    EXPECT_EQ(std::string(r.channelTableName), "Terrestrial");
    EXPECT_EQ(+r.channelNumber, static_cast<int16_t>(channel));
    EXPECT_EQ(+r.channelNumberLong, static_cast<int32_t>(channel));
    // For a channel outside the table the name is left as it was, not emptied, so a caller must
    // not take it for a valid text unless it prepared the field.
    if (named)
      EXPECT_EQ(std::string(r.channelName), "UHF");
    else
      EXPECT_EQ(r.channelName[0], 0x5A);
    EXPECT_EQ(r.channelTableName2[0], 0x5A);  // the network analyzer's
  }
}

TEST(SettingsFills, SpectrumTracesAndMarkers) {
  const SaSetupParameters sa;
  SaTraceSettings traces(sa);
  traces.getTraceMathMode(1)->assign(2);
  traces.getTraceMathState(1)->assign(1);
  traces.getShowMemoryTrace(1)->assign(1);
  auto t = Pattern<SwpSuTraceSettings>();
  FillTraceSettings(t, traces, 1);
  // Item 2 of the math mode becomes code 3, so the record does not carry the item number itself.
  EXPECT_EQ(+t.traceMathMode, 3);
  EXPECT_EQ(+t.traceMath, 1);
  EXPECT_EQ(+t.showTrace, 0);  // the trace's own switch, not the memory trace's
  traces.getShowTrace(1)->assign(1);
  traces.getShowMemoryTrace(1)->assign(0);
  FillTraceSettings(t, traces, 1);
  EXPECT_EQ(+t.showTrace, 1);
  EXPECT_EQ(+t.traceChanged, 0x5A);  // the dataset's, not the group's

  SaMarkerSettings markers(sa);
  markers.getFreqCountState(0)->assign(1);
  markers.getMarkerEnabled(0)->assign(0);
  markers.getNdbDownValue(0)->assign(-6);
  auto m = Pattern<SwpSuMarkerSettings>();
  FillMarkerSettings(m, markers);
  // The count state was switched on above, but the record reports 1 only when the marker is
  // enabled as well; the second fill below shows that case.
  EXPECT_EQ(+m.marker1.countOn, 0);  // counting needs the marker on
  EXPECT_EQ(+m.marker1.nDbDown, -6.0);
  markers.getMarkerEnabled(0)->assign(1);
  FillMarkerSettings(m, markers);
  EXPECT_EQ(+m.marker1.countOn, 1);
  EXPECT_EQ(+m.referenceImpedance, +Pattern<SwpSuMarkerSettings>().referenceImpedance);
}

TEST(SettingsFills, SpectrumEmissionMaskAndAdjacentChannels) {
  const SaSetupParameters sa;
  SaMeasurementSettings measurement(sa);
  SaSemSettings sem(sa);
  // These list setters take the value first and the index second: -5e6 goes to entry 19, and on
  // the next line item 2 goes to entry 3.
  sem.getRangeStartStandard()->set(-5e6, 19);
  sem.getLimitCheckModeStandard()->setItemNumber(2, 3);
  sem.getNrOfSegmentsInStandard()->set(4);
  auto s = Pattern<SwpSuSEMSettings>();
  FillSemSettings(s, sem, measurement);
  EXPECT_EQ(+s.rangeStart[19], -5e6);
  EXPECT_EQ(+s.segmentCheckMode[3], 2);
  EXPECT_EQ(+s.segmentCount, 4);
  EXPECT_EQ(s.standardName[32], 0x5A);

  SaFrequencySettings frequency(sa);
  frequency.getCenterFreq(0)->assign(1e9);
  SaAcpSettings acp(sa);
  acp.getAcpNumberOfAdjChannels()->set(1);
  acp.getAcpAdjChannelSpacings()->set(5e6, 0);
  acp.getAcpAdjChannelBandwidths()->set(3.84e6, 0);
  auto r = Pattern<SwpSuAcpAclrSettings>();
  // The centre frequency comes from another group and is passed in, since the channel edges are
  // computed around it.
  FillAcpAclrSettings(r, acp, frequency.getCenterFreq(0));
  // The start and stop lists follow the layout around the centre first.
  const double bw = acp.getAcpTxChannelBandwidth()->getValue();
  EXPECT_DOUBLE_EQ(+r.txChannelStartFreqs[0], 1e9 - bw / 2);
  // Centre plus spacing minus half the adjacent bandwidth: 1e9 + 5e6 - 1.92e6 = 1.00308e9 Hz.
  EXPECT_DOUBLE_EQ(+r.upperAdjChannelStartFreqs[0], 1e9 + 5e6 - 3.84e6 / 2);
  EXPECT_EQ(+r.adjChannelCount, 1.0);
  EXPECT_EQ(+r.bandwidthList[0], 3.84e6);
  // The spare field is written with 0, unlike reserved16, which keeps its pattern.
  EXPECT_EQ(+r.spare49, 0);
  EXPECT_EQ(+r.txChannelSpacings[10], acp.getAcpTxChannelSpacings()->getValue(10));
  // Entry 10 is the last transmit spacing checked as copied; entry 11 must stay as passed.
  EXPECT_EQ(+r.txChannelSpacings[11], +Pattern<SwpSuAcpAclrSettings>().txChannelSpacings[11]);
  EXPECT_EQ(r.reserved16[0], 0x5A);
}

}  // namespace

}  // namespace settings_fills_test
}  // namespace
