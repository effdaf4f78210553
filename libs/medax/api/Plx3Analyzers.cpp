// The conversions of older-generation distance-to-fault, network-analyzer and spectrum datasets:
// each old setting assigned, in order, to the current setting of the same meaning.
#include <cmath>
#include <cstring>
#include <string>

#include "api/Plx3.h"
#include "api/Plx3Convert.h"
#include "data/UnitConverter.h"
#include "datasets/DtfDataset.h"
#include "datasets/NaDataset.h"
#include "datasets/SaDataset.h"
#include "setups/UnitMappings.h"
#include "tables/LimitLineSetting.h"
#include "tables/TableSettings.h"

namespace Kdl::Api::Plx3 {

namespace {

using Group = Kdl::SA::SettingsGroup;

// Items of the on/off settings. Results of MapOffOn are compared with kOff to derive the
// indicators, so these two must agree with that mapper.
constexpr uint32_t kOff = 0;
constexpr uint32_t kOn = 1;
// Numbers of Sys::Unit::Type, held as uint32_t because MapUnit returns that type. They are cast to
// the enum where a trace or the unit converter needs it.
constexpr uint32_t kUnitDbm = 1;
constexpr uint32_t kUnitDb = 4;
constexpr uint32_t kUnitMeter = 12;
constexpr uint32_t kUnitSecond = 13;
constexpr uint32_t kUnitHertz = 16;

// A signed 16-bit count as the unsigned number of the same 32-bit pattern.
uint32_t Unsigned(int16_t v) {
  // The step through int32_t extends the sign first: -1 becomes 4294967295, and 5 stays 5.
  return static_cast<uint32_t>(static_cast<int32_t>(v));
}

// The six old markers: enabled, type and the three positions.
struct Marker {
  // One shape for marker 1, which has its own record fields, and markers 2 to 6, which sit in an
  // array.
  uint8_t enabled;
  uint8_t type;
  double frequency;
  double time;
  double distance;
};

// `n` must be 1 to 6; nothing checks it. Marker 2 is markers[0] and marker 6 is markers[4]. The
// result is a copy, so changes made to the record afterwards do not show in it.
Marker MarkerOf(const Plx3SettingsRecord& s, int n) {
  if (n == 1)
    return {s.marker1Enabled, s.marker1Type, s.marker1Frequency, s.marker1Time, s.marker1Distance};
  const Plx3Marker& m = s.markers[n - 2];
  return {m.enabled, m.type, m.frequencyPosition, m.timePosition, m.distancePosition};
}

// "Name[n]" of a marker setting.
std::string At(const char* name, int n) {
  // At("MarkerType", 3) gives "MarkerType[3]". The numbers are the marker numbers, counted from 1.
  return std::string(name) + "[" + std::to_string(n) + "]";
}

// The frequency block of the three analyzers, up to the offset.
void FrequencyRange(const Group& f, const Plx3SettingsRecord& s, bool withSpan) {
  // Start, stop and center are shifted by the offset, but the span is not, because the offset
  // cancels out. With 100 MHz to 200 MHz and an offset of 10 MHz, the settings become 110, 210 and
  // 160 MHz with a span of 100 MHz. The spectrum conversion passes false and writes the span
  // itself, since its time-division mode uses the zero-span item instead.
  const double a = s.startFrequency;
  const double b = s.stopFrequency;
  const double offset = s.frequencyOffset;
  SetValue(f, "StartFreq[0]", a + offset);
  SetValue(f, "StopFreq[0]", b + offset);
  SetValue(f, "CenterFreq[0]", (a + b) * 0.5 + offset);
  if (withSpan) SetValue(f, "Span[0]", b - a);
}

// The internal pair gets the same shifted frequencies as StartFreq and StopFreq. Full and
// automatic span are switched off, so the explicit start and stop describe the range.
void FrequencyTail(const Group& f, const Plx3SettingsRecord& s) {
  const double a = s.startFrequency;
  const double b = s.stopFrequency;
  const double offset = s.frequencyOffset;
  SetValue(f, "InternalStartFreq[0]", a + offset);
  SetValue(f, "InternalStopFreq[0]", b + offset);
  SetItem(f, "FullSpan[0]", kOff);
  SetItem(f, "AutoSpan[0]", kOff);
}

void StepSize(const Group& f, const Plx3SettingsRecord& s) {
  SetItem(f, "CenterFreqStepSizeMode", MapThreeWay(s.centerStepMode));
  SetValue(f, "CenterFreqStepSizeManual", s.centerStepSize);
}

// The indicator is only ever switched on here. With an offset of 0 it keeps the value it had in
// the setup.
void Offset(const Group& f, const Plx3SettingsRecord& s) {
  const double offset = s.frequencyOffset;
  SetValue(f, "FreqOffset", offset);
  if (offset != 0) SetBool(f, "FreqIndicator[0]", true);  // NaN too
}

// The indicator marks a manually chosen time, so it is the inverse of the automatic mode. The time
// itself is stored in both cases.
void SweepTime(const Group& g, const Plx3SettingsRecord& s) {
  const uint32_t autoTime = MapOffOn(s.autoSweepTime);
  SetItem(g, "AutoSweepTime[0]", autoTime);
  SetBool(g, "SweepTimeIndicator[0]", autoTime == kOff);
  SetValue(g, "SweepTime[0]", s.sweepTime);
}

// The old record packs mode, source and slope into one code. Each of the three mappers reads the
// same byte and falls back to its own default for an unknown one.
void Trigger(const Group& g, const Plx3SettingsRecord& s) {
  SetItem(g, "TriggerMode[0]", MapTriggerMode(s.trigger));
  SetItem(g, "TriggerSource[0]", MapTriggerSource(s.trigger));
  SetItem(g, "TriggerSlope[0]", MapTriggerSlope(s.trigger));
}

// The sweep block of distance to fault and the network analyzer.
void SweepBlock(const Group& g, const Plx3SettingsRecord& s) {
  // The spectrum conversion does not use this block: it writes the same settings itself and adds a
  // trigger level.
  SetItem(g, "SweepMode[0]", MapSweepMode(s.sweepMode));
  SetUnsigned(g, "SweepCount[0]", Unsigned(s.sweepCount));
  SweepTime(g, s);
  Trigger(g, s);
  SetValue(g, "TriggerDelay[0]", s.triggerDelay);
}

// Resolution bandwidth (group 0) and video bandwidth (group 1) of a bandwidth group.
const std::initializer_list<int> kRbw = {0};
// Both bandwidths use the names "Auto[0]", "Value[0]" and "Indicator[0]", so only the group list
// tells them apart. Leaving it out or swapping it would address the wrong bandwidth.
const std::initializer_list<int> kVbw = {1};

// Used by distance to fault and spectrum. The network analyzer writes only the video bandwidth
// value and leaves the automatic mode and the indicator alone.
void VideoBandwidth(const Group& bw, const Plx3SettingsRecord& s) {
  const uint32_t autoVbw = MapOffOn(s.autoVbw);
  SetItem(bw, "Auto[0]", autoVbw, kVbw);
  SetValue(bw, "Value[0]", MapVbw(s.vbwCode), kVbw);
  SetBool(bw, "Indicator[0]", autoVbw == kOff, kVbw);
}

// The hardware block of the amplitude groups.
void Hardware(const Group& amplitude, const Plx3SettingsRecord& s) {
  // The old attenuation is taken over as a fixed value: automatic attenuation goes off whatever
  // the record says, and the indicator stays off as well.
  SetItem(amplitude, "DynamicRange[0]", MapDynamicRange(s.dynamicRange));
  SetValue(amplitude, "RfAttenuation[0]", static_cast<double>(s.rfAttenuation));
  SetBool(amplitude, "RfAttenuationIndicator[0]", false);
  SetItem(amplitude, "AutoRfAttenuation[0]", kOff);
  const uint32_t preamplifier = MapOffOn(s.preamplifier);
  SetItem(amplitude, "PreAmplifierEnabled[0]", preamplifier);
  SetItem(amplitude, "PreAmplifierRequested[0]", preamplifier);
  SetItem(amplitude, "PreAmplifierEnabled[0]", preamplifier);
  // The record flag is inverted: 0 means that a preselector is present. One that is present is
  // also enabled.
  const bool preselector = s.preselectorMissing == 0;
  SetBool(amplitude, "PreselectorAvailable", preselector);
  SetItem(amplitude, "PreselectorEnabled[0]", preselector ? kOn : kOff);
}

// The trace block; the detector is the caller's.
void TraceBlock(const Group& trace, const Plx3SettingsRecord& s, uint32_t detector) {
  // `detector` is an already mapped item, not the old code, because the network analyzer restricts
  // the choice before it calls this.
  SetItem(trace, "TraceMode[0]", MapTraceMode(s.traceMode));
  SetItem(trace, "ShowTrace[0]", kOn);
  const uint32_t autoDetector = MapOffOn(s.autoDetector);
  SetItem(trace, "AutoTraceDetector[0]", autoDetector);
  SetBool(trace, "TraceDetectorIndicator[0]", autoDetector == kOff);
  SetItem(trace, "TraceDetector[0]", detector);
}

// The markers of the network analyzer and the spectrum (`from` 1 or 2) in the marker part.
void Markers(const Group& part, const Plx3SettingsRecord& s, int from) {
  // The network analyzer starts at 1. The spectrum starts at 2, because it writes marker 1 itself
  // along with the noise, n-dB-down and frequency count states.
  for (int n = from; n <= 6; ++n) {
    const Marker m = MarkerOf(s, n);
    SetItem(part, At("MarkerEnabled", n), MapOffOn(m.enabled));
    SetItem(part, At("MarkerType", n), MapMarkerType(m.type));
    SetValue(part, At("MarkerFrequencyAbsPosition", n), m.frequency);
    SetValue(part, At("MarkerTimeAbsPosition", n), m.time);
  }
}

// The setting names are put together from the parts: "DtfSearchRange" and "Distance" give
// "DtfSearchRangeDistanceStart". The record holds one pair of limits, which goes to both the
// frequency axis and the second axis.
void SearchRange(const Group& part, const Plx3SettingsRecord& s, const char* prefix,
                 const char* second) {
  const std::string p(prefix);
  SetItem(part, p + "Enabled", MapOffOn(s.searchRangeOn));
  SetValue(part, p + "FrequencyStart", s.searchRangeStart);
  SetValue(part, p + "FrequencyStop", s.searchRangeStop);
  SetValue(part, p + second + "Start", s.searchRangeStart);
  SetValue(part, p + second + "Stop", s.searchRangeStop);
}

// Marker 1's n-dB-down under the setting names of the mode.
void NdbDown(const Group& g, const Plx3SettingsRecord& s, const char* state, const char* value) {
  // Old marker type 8 is the n-dB-down marker. For other types the value setting is left untouched
  // and only the state is switched off.
  if (s.marker1Type == 8) {
    SetItem(g, state, kOn);
    SetValue(g, value, s.marker1NdbDown);
  } else {
    SetItem(g, state, kOff);
  }
}

// Reads the settings back, so the frequency group must be filled first. Both tests are needed: the
// time-division mode sets the ZeroSpan item and never writes Span[0].
bool ZeroSpan(const Group& f) {
  return ValueOf(f, "Span[0]") == 0 || ItemOf(f, "ZeroSpan[0]") == kOn;
}

// A width below 0.1 Hz counts as zero span, where the x axis is time. So 0.05 Hz gives seconds and
// 1000 Hz gives hertz. A stop below the start gives seconds too, and a NaN gives hertz, since the
// comparison is then false.
uint32_t XUnit(const Plx3SettingsRecord& s) {
  return s.stopFrequency - s.startFrequency < 0.1 ? kUnitSecond : kUnitHertz;
}

void SetYUnits(Sys::SA::Spectrum& trace, uint32_t unit) {
  for (uint32_t channel = 0; channel < 2; ++channel)
    trace.setYUnit(static_cast<Sys::Unit::Type>(unit), channel);
}

// The distance-to-fault marker block: negative frequency and distance positions are first set
// to 0 in the record itself.
void DtfMarkers(const Group& g, Plx3SettingsRecord& s) {
  // A NaN position passes through unchanged, because NaN < 0 is false.
  auto clamp = [](double position) { return position < 0 ? 0.0 : position; };
  s.marker1Frequency = clamp(s.marker1Frequency);
  s.marker1Distance = clamp(s.marker1Distance);
  for (Plx3Marker& m : s.markers) {
    m.frequencyPosition = clamp(m.frequencyPosition);
    m.distancePosition = clamp(m.distancePosition);
  }
  // Slot 0 stays unused so that the index equals the marker number. The copies are taken after the
  // clamping above and therefore hold no negative frequency or distance.
  Marker m[7];
  for (int n = 1; n <= 6; ++n) m[n] = MarkerOf(s, n);
  // This table is never permuted: each marker keeps its own frequency. Only distances and enabled
  // states may come from another old marker.
  int first[7] = {0, 1, 2, 3, 4, 5, 6};   // old marker of each first position
  int second[7] = {0, 1, 2, 3, 4, 5, 6};  // old marker of each second position
  int enabled[7] = {0, 1, 2, 3, 4, 5, 6};
  // Type 6 on marker 6 puts the whole marker set into delta mode, which overrides the types of all
  // the others.
  const bool delta = m[6].type == 6;
  // With rotation, each new marker takes the distance and enabled state of the old marker before
  // it, and marker 1 those of old marker 6. New marker 4, for example, gets the distance of old
  // marker 3 but keeps frequency 4.
  if (delta && s.dtfMarkerRotation != 0) {
    const int rotated[7] = {0, 6, 1, 2, 3, 4, 5};
    std::memcpy(second, rotated, sizeof second);
    std::memcpy(enabled, rotated, sizeof enabled);
  } else if (delta && m[2].enabled != 0) {
    second[1] = 2;
    second[2] = 1;
  }
  for (int n = 1; n <= 6; ++n) {
    // In delta mode marker 1 becomes type 0 and markers 2 to 6 become type 1. Otherwise each
    // marker's own type is mapped.
    const uint32_t type = delta ? (n == 1 ? 0 : 1) : MapMarkerType(m[n].type);
    SetItem(g, At("DtfMarkerType", n), type);
    SetValue(g, At("DtfMarkerDistancePosition", n), m[second[n]].distance);
    SetValue(g, At("DtfMarkerFrequencyPosition", n), m[first[n]].frequency);
    SetItem(g, At("DtfMarkerEnabled", n), MapOffOn(m[enabled[n]].enabled));
  }
}

}  // namespace

// Fills the setup group by group, then the trace, and writes the dataset last. Some steps read
// settings back, such as the RF input for the impedance, so their order matters. The marker step
// changes the record as well.
void ConvertDistanceToFault(const std::string& path, Plx3SettingsRecord& s) {
  Kdl::SA::DtfDataset dataset;
  FillHeader(dataset.header, "DistanceToFault");
  Kdl::SA::DtfSetup& setup = *dataset.getSetup();

  const Group& f = *setup.getFrequencySetup();
  StepSize(f, s);
  FrequencyRange(f, s, true);
  FrequencyTail(f, s);
  Offset(f, s);

  SweepBlock(*setup.getSweepSetup(), s);

  const Group& bw = *setup.getBandwidthSetup();
  const uint32_t autoRbw = MapOffOn(s.autoRbw);
  SetItem(bw, "Auto[0]", autoRbw, kRbw);
  SetValue(bw, "Value[0]", MapRbw(s.rbwCode), kRbw);
  SetBool(bw, "Indicator[0]", autoRbw == kOff, kRbw);
  VideoBandwidth(bw, s);

  // Amplitude: 30 the first magnitude scale, 40 the second.
  const Group& amplitude = *setup.getAmplitudeSetup();
  const uint32_t unit = MapUnit(s.amplitudeUnit);
  const uint8_t code = s.scaleRange;
  // Scale codes 3 and 4 select scale type 0 and all others type 1. The other two conversions apply
  // the same rule.
  const uint32_t scaleType = code == 3 || code == 4 ? 0 : 1;
  SetItem(amplitude, "DtfAmplitudeUnit", Kdl::SA::UnitTypeToAmptUnit(unit));
  SetValue(amplitude, "ScaleRange", MapScaleRange(code), {40});
  SetItem(amplitude, "ScaleType", scaleType, {40});
  SetItem(amplitude, "ScaleType", scaleType, {30});
  SetItem(amplitude, "RfInput", MapRfInput(s.rfInput));
  SetValue(amplitude, "RfImpedance", 50);
  int32_t impedance = 0;
  // Any input item other than 0 means 75 ohm. `impedance` carries that choice as 1 to the
  // converter below, since converting between voltage and power units depends on the impedance.
  if (ItemOf(amplitude, "RfInput") != 0) {
    SetValue(amplitude, "RfImpedance", 75);
    impedance = 1;
  }
  // The level is converted to dBm, except when the old unit is dB: that is a ratio with no
  // absolute level to convert. The one result is then used for both magnitude scales and the
  // internal level.
  double level = s.referenceLevel;
  if (unit != kUnitDb) {
    Kdl::SA::UnitConverter converter;
    converter.init(static_cast<Sys::Unit::Type>(unit), static_cast<Sys::Unit::Type>(kUnitDbm),
                   impedance, level);
    level = converter.convert(level);
  }
  SetValue(amplitude, "ReferenceLevel", level, {40});
  SetValue(amplitude, "ReferenceLevel", level, {30});
  SetValue(amplitude, "DtfInternalReferenceLevel", level);
  SetValue(amplitude, "ReferencePosition", 1, {30});
  SetValue(amplitude, "ScaleRange", MapScaleRange(code), {30});
  SetValueIn(amplitude, "ReferenceOffset", unit, s.referenceOffset);
  SetValue(amplitude, "ReferencePosition", 1, {40});
  Hardware(amplitude, s);

  TraceBlock(*setup.getTraceSetup(), s, MapDetector(s.detector));

  Kdl::SA::DtfMeasurementSetup& measurement = *setup.getMeasurementSetup();
  const Group& m = measurement;
  SetItem(m, "MeasurementMode", MapThreeWay(s.dtfMeasurementMode));
  SetItem(m, "MeasurementFormat", 0);
  // A scale code with a reflection range overrides the mode just set. 10 is the mapper result that
  // leaves it alone. This must follow the mode assignment above, which would otherwise undo it.
  if (MapReflectionRange(code) != 10) SetItem(m, "MeasurementMode", 1);
  SetValue(m, "CableLength", s.cableLength);
  // The name field and the byte after it, against "<none>", ten spaces and a zero byte.
  static constexpr char kNone[17] = "<none>          ";
  char name[17];
  std::memcpy(name, s.cableModelName, 16);
  name[16] = static_cast<char>(s.dtfMeasurementMode);
  // The reference cast throws std::bad_cast if the named setting is of another type.
  if (std::memcmp(name, kNone, sizeof name) != 0)
    BuildCableModel(dynamic_cast<Kdl::SA::CableModelSetting&>(Named(m, "CableModel")),
                    StagedRecords().cableModel);

  const Group& markers = *setup.getMarkerSetup();
  SetItem(markers, "DtfMarkerListEnabled", kOn);
  DtfMarkers(markers, s);
  SearchRange(markers, s, "DtfSearchRange", "Distance");

  Sys::SA::Spectrum& trace = *dataset.getTraceDOB();
  // The unit follows the mode in the record, not the setting, which the reflection test above may
  // have changed to 1. Mode 0 plots over distance; other modes plot over frequency or, at zero
  // span, time.
  trace.setXUnit(
      static_cast<Sys::Unit::Type>(MapThreeWay(s.dtfMeasurementMode) == 0 ? kUnitMeter : XUnit(s)),
      0);
  SetYUnits(trace, ItemOf(m, "MeasurementFormat") == 0 ? kUnitDb : kUnitDbm);
  FillTrace(trace, s, true);
  Write(dataset, path);
}

// The start limit has to be applied first because the frequency settings, the x unit and the trace
// all read the record. With a start of 9 kHz and a stop of 1 MHz, the span becomes 900 kHz instead
// of 991 kHz.
void ConvertNetworkAnalyzer(const std::string& path, Plx3SettingsRecord& s,
                            const Plx3AuxRecord& r2) {
  // A start frequency of at least 100 kHz, also in the record.
  if (s.startFrequency <= 100000) s.startFrequency = 100000;
  Kdl::SA::NaDataset dataset;
  FillHeader(dataset.header, "NetworkAnalyzer");
  Kdl::SA::NaSetup& setup = *dataset.getSetup();

  const Group& f = *setup.getFrequencySetup();
  FrequencyRange(f, s, true);
  FrequencyTail(f, s);
  StepSize(f, s);
  Offset(f, s);

  SweepBlock(*setup.getSweepSetup(), s);

  const Group& bw = *setup.getBandwidthSetup();
  const uint32_t autoRbw = MapOffOn(s.autoRbw);
  SetValue(bw, "Value[0]", MapRbw(s.rbwCode), kRbw);
  SetItem(bw, "Auto[0]", autoRbw, kRbw);
  // At zero span the indicator stays off even for a manual bandwidth. The span is read back, so
  // the frequency block must come before this.
  SetBool(bw, "Indicator[0]", ValueOf(f, "Span[0]") == 0 ? false : autoRbw == kOff, kRbw);
  SetValue(bw, "Value[0]", MapVbw(s.vbwCode), kVbw);

  // Amplitude of display channel 0: 30 magnitude, 50 phase, 90 cable loss, 100 group delay.
  const Group& amplitude = *setup.getAmplitudeSetup();
  // One scale byte feeds the magnitude, reflection, VSWR and cable loss mappers alike. Further
  // down it also decides the measurement format when the old format leaves that open.
  const uint8_t code = s.scaleRange;
  const double level = r2.referenceLevelOffset + s.referenceLevel;
  SetRangeItem(amplitude, "ScaleRange", MapMagnitudeRange(code), {30});
  SetValue(amplitude, "ReferencePosition", 1, {30});
  SetValue(amplitude, "ReferenceLevel", level, {30});
  SetItem(amplitude, "ScaleType", code == 3 || code == 4 ? 0 : 1, {30});
  SetRangeItem(amplitude, "NaReflectionCoefficientRange[0]", MapReflectionRange(code));
  SetItem(amplitude, "NaReflectionCoefficientUnit[0]", MapReflectionUnit(code));
  SetRangeItem(amplitude, "NaVswrScaleRange[0]", MapVswrRange(code));
  SetValue(amplitude, "ScaleRange", MapCableLossRange(code), {90});
  SetValue(amplitude, "ReferencePosition", 1, {90});
  // The sum with the auxiliary offset only decides whether a level is written; the value is the
  // record's own level. A level of 10 with an offset of 5 gives 10, while an offset of -20 makes
  // the sum -10 and gives 0.
  SetValue(amplitude, "ReferenceLevel", level > 0 ? s.referenceLevel : 0, {90});
  SetRangeItem(amplitude, "ScaleRange", MapGroupDelayRange(s.groupDelayScale), {100});
  SetValue(amplitude, "ReferencePosition", 1, {100});
  SetValue(amplitude, "ReferenceLevel", s.groupDelayReference, {100});
  SetValue(amplitude, "ReferenceLevel", s.phaseReference, {50});
  SetValue(amplitude, "ReferencePosition", 1, {50});
  // The factor of 10 turns the stored scale into the full range that the mapper expects: 9 gives
  // 90 degrees and item 0, 18 gives 180 degrees and item 1.
  SetRangeItem(amplitude, "ScaleRange", MapPhaseRange(s.phaseScaleRange * 10), {50});
  SetItem(amplitude, "RfInput", MapRfInput(s.rfInput));
  SetValue(amplitude, "ReferenceOffset", s.referenceOffset);
  SetValue(amplitude, "NaReferenceLevel(not used)", level);
  Hardware(amplitude, s);
  SetItem(amplitude, "TrackingGeneratorEnabled", kOn);
  SetValue(amplitude, "TrackingGeneratorAttenuation", static_cast<double>(s.tgAttenuation));

  const uint32_t detector = MapDetector(s.detector);
  // Only detector items 3 and 5 are kept here; any other becomes 5.
  TraceBlock(*setup.getTraceSetup(), s, detector == 5 || detector == 3 ? detector : 5);

  const Group& m = *setup.getMeasurementSetup();
  const uint8_t format = s.naFormat;
  // The client format and the measurement format must stay equal, so both are always written
  // together. The trace later takes its format from the client one.
  auto formats = [&](uint32_t item) {
    SetItem(m, "ClientMeasurementFormat[0]", item);
    SetItem(m, "MeasurementFormat[0]", item);
  };
  auto reflection = [&] {
    SetItem(m, "MeasurementType[0]", 1);
    SetItem(m, "ClientBridgeMode[0]", 0);
  };
  SetItem(m, "MeasurementMode", MapThreeLevels(s.naMeasurementMode));
  formats(MapNaFormat(format));
  SetUnsigned(m, "GroupDelayApertureSteps[0]", Unsigned(s.groupDelayAperture));
  // The old flag is inverted: 1 means no unwrapping, and any other value switches it on.
  SetItem(m, "PhaseUnwrap[0]", s.phaseUnwrap == 1 ? kOff : kOn);
  // The ports choose the measurement type: a first port other than 2 gives type 0, and 2 with a
  // different second port gives reflection. If both are 2, the type is not written here.
  if (s.naPort1 != 2)
    SetItem(m, "MeasurementType[0]", 0);
  else if (s.naPort2 != 2)
    reflection();
  // Old formats 2, 3 and 4 stand as mapped. For the rest the scale code decides: a reflection unit
  // other than 2 gives format 4, else a VSWR range other than 7 gives format 3. Both also force
  // reflection, so this must come after the format and port steps it overrides.
  if (format != 2 && format != 3 && format != 4) {
    if (MapReflectionUnit(code) != 2) {
      formats(4);
      reflection();
    } else if (MapVswrRange(code) != 7) {
      formats(3);
      reflection();
    }
  }

  const Group& markers = *setup.getMarkerSetup();
  const std::initializer_list<int> kPart = {10};
  SetItem(markers, "MarkerList", kOn, kPart);
  Markers(markers, s, 1);
  SearchRange(markers, s, "SearchRange", "Time");
  NdbDown(markers, s, "MarkerNdbDownState[1]", "MarkerNdbDownValue[1]");

  Sys::SA::NaSpectrum& trace = *dataset.getTraceDOB(0);
  trace.setXUnit(static_cast<Sys::Unit::Type>(XUnit(s)), 0);
  SetYUnits(trace, kUnitDb);
  // Format and mode are read back from the setup, so the trace follows the overrides made above
  // rather than the old codes.
  trace.setMeasurementFormat(
      static_cast<MeasurementFormat::Type>(ItemOf(m, "ClientMeasurementFormat[0]")));
  trace.setMeasurementMode(static_cast<NaMeasurementMode::Type>(ItemOf(m, "MeasurementMode")));
  FillTrace(trace, s, true);
  Write(dataset, path);
}

// The limit line tables arrive with the second line first. Besides filling and writing the
// dataset, this can change the measurement mode and antenna flags in `s`, the two transducer
// tables and the staged first antenna record.
void ConvertSpectrum(const std::string& path, Plx3SettingsRecord& s, const Plx3AuxRecord& r2,
                     Plx3TableRecord& l2, Plx3TableRecord& l1, Plx3TableRecord& t1,
                     Plx3TableRecord& t2) {
  Kdl::SA::SaDataset dataset;
  FillHeader(dataset.header, "SpectrumAnalyzer");
  Kdl::SA::SaSetup& setup = *dataset.getSetup();
  // Not constant: the forced mode further down maps it again. The span and the standard use this
  // first value, and the measurement settings use the later one.
  uint32_t kind = MapSaMeasurementMode(s.measurementMode);
  constexpr uint32_t kChannelPower = 1;
  constexpr uint32_t kOccupiedBandwidth = 2;
  constexpr uint32_t kTimeDivision = 3;

  const Group& f = *setup.getFrequencySettings();
  const Group& sweep = *setup.getSweepSettings();
  FrequencyRange(f, s, false);
  // Time division measures at a fixed frequency, so zero span is set instead of a span width. The
  // trigger delay is stored here under its TDMA name and again below under the general one.
  if (kind == kTimeDivision) {
    SetItem(f, "ZeroSpan[0]", kOn);
    SetValue(sweep, "TdmaTriggerDelay[0]", s.triggerDelay);
  } else {
    SetValue(f, "Span[0]", s.stopFrequency - s.startFrequency);
  }
  FrequencyTail(f, s);
  StepSize(f, s);
  SetItem(f, "FreqInputMode", MapFreqInputMode(s.freqInputMode));
  Offset(f, s);

  SetItem(sweep, "SweepMode[0]", MapSweepMode(s.sweepMode));
  SweepTime(sweep, s);
  Trigger(sweep, s);
  SetValue(sweep, "TriggerLevelPercent[0]", static_cast<double>(s.triggerLevel));
  SetValue(sweep, "TriggerDelay[0]", s.triggerDelay);
  SetUnsigned(sweep, "SweepCount[0]", Unsigned(s.sweepCount));

  const Group& bw = *setup.getBandwidthSettings();
  const uint32_t autoRbw = MapOffOn(s.autoRbw);
  SetItem(bw, "Auto[0]", autoRbw, kRbw);
  SetValue(bw, "Value[0]", MapRbw(s.rbwCode), kRbw);
  SetBool(bw, "Indicator[0]", ZeroSpan(f) ? false : autoRbw == kOff, kRbw);
  VideoBandwidth(bw, s);

  const Group& amplitude = *setup.getAmplitudeSettings();
  const uint32_t unit = MapUnit(s.amplitudeUnit);
  const uint8_t code = s.scaleRange;
  const double offset = s.referenceOffset;
  SetValue(amplitude, "HvmScaleRange[0]", MapScaleRange(code));
  SetItem(amplitude, "HvmScaleType[0]", code == 3 || code == 4 ? 0 : 1);
  SetItem(amplitude, "RfInput", MapRfInput(s.rfInput));
  SetItem(amplitude, "HvmAmplitudeUnit[0]", Kdl::SA::UnitTypeToAmptUnit(unit));
  SetValue(amplitude, "HvmReferenceLevel[0]", s.referenceLevel);
  SetValue(amplitude, "HvmReferenceOffset", offset);
  if (offset != 0) SetBool(amplitude, "HvmRefLevelIndicator[0]", true);
  SetValueIn(amplitude, "HvmInternalReferenceLevel[0]", unit, s.referenceLevel);
  SetValue(amplitude, "HvmReferencePosition[0]", 1);
  Hardware(amplitude, s);

  const Group& traces = *setup.getTraceSettings();
  TraceBlock(traces, s, MapDetector(s.detector));

  Kdl::SA::SaLineSettings& lines = *setup.getLineSettings();
  SetItem(lines, "DisplayLineState[0]", MapOffOn(s.displayLineOn));
  // The position is the sum of three record fields: a level of -50 with a term of 2 and a
  // reference offset of 10 gives -38.
  SetValueIn(lines, "DisplayLinePosition[0]", unit,
             s.displayLineLevel + s.displayLineTerm + s.referenceOffset);
  SetItem(lines, "LimitLineBeepState", MapOffOn(s.limitLineBeep));
  // Each line fills both its setting and the dataset's limit line object of the same index. A flag
  // of 0 leaves both as they were created.
  if (s.limitLine1 != 0) BuildLimitLine(0, *lines.getLimitLine(0), *dataset.getLimitLineDOB(0), l1);
  if (s.limitLine2 != 0) BuildLimitLine(1, *lines.getLimitLine(1), *dataset.getLimitLineDOB(1), l2);

  // Transducers: X and Y the caller's, Z the first staged antenna axis.
  Plx3TableRecord& z = StagedRecords().isoAntenna1;
  // Mode 11 without any antenna axis gets neutral tables: two points, (0, 0) and (1, 0), so the
  // correction is 0 throughout, and empty names. This overwrites the caller's tables. Setting the
  // first axis flag afterwards keeps the block from running again on the same record.
  if (s.measurementMode == 11 && s.isoAntenna[0] == 0 && s.isoAntenna[1] == 0 &&
      s.isoAntenna[2] == 0) {
    for (Plx3TableRecord* flat : {&t1, &t2, &z}) {
      flat->name[0] = 0;
      flat->description[0] = 0;
      flat->x[0] = 0;
      flat->y[0] = 0;
      flat->x[1] = 1;
      flat->y[1] = 0;
      flat->count = 2;
    }
    s.isoAntenna[0] = '1';
  }
  // The reference cast throws std::bad_cast if the named setting is not a transducer.
  auto transducer = [&](const char* name) -> Kdl::SA::TransducerSetting& {
    return dynamic_cast<Kdl::SA::TransducerSetting&>(Named(amplitude, name));
  };
  // A flag on the second or third axis selects the combined antenna. The primary transducer is
  // then built from all three axis tables, whatever the primary flag says.
  const bool isotropic = s.isoAntenna[1] != 0 || s.isoAntenna[2] != 0;
  if (isotropic)
    BuildIsoTransducer(transducer("HvmPrimaryTransducer"), t1, t2, z);
  else if (s.primaryTransducer != 0)
    BuildTransducer(transducer("HvmPrimaryTransducer"), t1);
  // With a combined antenna, t2 already serves as its Y axis, so the secondary transducer comes
  // from the second staged antenna record instead.
  if (s.secondaryTransducer != 0)
    BuildTransducer(transducer("HvmSecondaryTransducer"),
                    isotropic ? StagedRecords().isoAntenna2 : t2);

  Kdl::SA::SaMeasurementSettings& measurement = *setup.getMeasurementSettings();
  const Plx3TableRecord& standard = StagedRecords().standard;
  // An empty name means that no standard was staged.
  if (standard.name[0] != 0) BuildStandard(kind, measurement, standard);
  if (s.freqInputMode == 1)
    BuildChannelTable(dynamic_cast<Kdl::SA::ChannelTableSetting&>(Named(f, "ChannelTable")),
                      StagedRecords().channelTable);
  // This comes after the standard is built and before the mode and channel bandwidth are written,
  // so only those later settings follow the forced mode. The record is changed too.
  if (s.forceMode4 != 0) {
    s.measurementMode = 4;
    kind = MapSaMeasurementMode(s.measurementMode);
  }

  const Group& m = measurement;
  SetItem(m, "MeasurementMode", kind);
  SetValue(m, "BurstLength", s.burstLength);
  // Channel power and occupied bandwidth share one setting but have separate record fields. For
  // other kinds it is not written.
  if (kind == kChannelPower) SetValue(m, "ChannelBandwidth[0]", s.channelBandwidth);
  if (kind == kOccupiedBandwidth) SetValue(m, "ChannelBandwidth[0]", s.obwChannelBandwidth);
  SetValue(m, "%PowerBandwidth", s.powerBandwidthPercent);
  SetItem(m, "ChannelPowerMode", MapChannelPowerMode(s.channelPowerMode));
  SetItem(m, "ChannelPowerUnit", Kdl::SA::UnitTypeToAmptUnit(MapUnit(r2.channelPowerUnit)));

  const Group& markers = *setup.getMarkerSettings();
  const Marker first = MarkerOf(s, 1);
  SetItem(markers, "MarkerList", kOn);
  SetItem(markers, "SaDisplayMode", 0);
  SetItem(markers, "SaAudioDemodulationMode", MapAudioDemodMode(s.audioCode));
  SetItem(markers, "SaAudioDemodulationSelect", MapAudioDemodSelect(s.audioCode));
  SetValue(markers, "SaAudioDemodulationTime", s.audioTime);
  SetValue(markers, "SaAudioDemodulationFrequency", first.frequency);
  SetItem(markers, "SaAudioDemodulationEnabled", MapOffOn(s.audioOn));
  // Audio demodulation limits the resolution bandwidth to 300 kHz: 1 MHz becomes 300 kHz and 100
  // kHz stays. It reads back settings, so the bandwidth group and the enabled item must already be
  // set.
  if (ItemOf(markers, "SaAudioDemodulationEnabled") == kOn &&
      ValueOf(bw, "Value[0]", kRbw) >= 300000)
    SetValue(bw, "Value[0]", 300000, kRbw);

  SetItem(markers, "MarkerEnabled[1]", MapOffOn(first.enabled));
  SetItem(markers, "MarkerType[1]", MapMarkerType(first.type));
  const uint8_t secondType = s.markers[0].type;
  auto noise = [](uint8_t type) { return type == 1 || type == 5; };
  // Types 1 and 5 are the noise markers. Either of the first two markers is enough to switch the
  // noise state on for both, even if that marker is disabled. Noise needs detector 3 or 5, so any
  // other becomes 5; this must come after the trace block, which would overwrite it.
  if (noise(first.type) || noise(secondType)) {
    const uint32_t set = ItemOf(traces, "TraceDetector[0]");
    if (set != 3 && set != 5) SetItem(traces, "TraceDetector[0]", 5);
    SetItem(markers, "SaMarkerNoiseState[1]", kOn);
    SetItem(markers, "SaMarkerNoiseState[2]", kOn);
  } else {
    SetItem(markers, "SaMarkerNoiseState[1]", kOff);
    SetItem(markers, "SaMarkerNoiseState[2]", kOff);
  }
  NdbDown(markers, s, "SaMarkerNdbDownState[1]", "SaMarkerNdbDownValue[1]");
  // Marker type 2 switches the frequency counter on. The count frequency below is stored for every
  // type.
  SetItem(markers, "SaMarkerFreqCountState[1]", first.type == 2 ? kOn : kOff);
  SetValue(markers, "SaFrequencyCountFrequency", first.frequency);
  SetValue(markers, "MarkerFrequencyAbsPosition[1]", first.frequency);
  SetValue(markers, "MarkerTimeAbsPosition[1]", first.time);
  Markers(markers, s, 2);
  SearchRange(markers, s, "SearchRange", "Time");

  Sys::SA::Spectrum& trace = *dataset.getTraceDOB(0);
  trace.setXUnit(static_cast<Sys::Unit::Type>(XUnit(s)), 0);
  // The trace keeps the unit of the old record, whereas the network analyzer trace is always
  // labeled in dB.
  SetYUnits(trace, unit);
  FillTrace(trace, s, false);
  Write(dataset, path);
}

}  // namespace Kdl::Api::Plx3
