/*
 * Fills datasets of four kinds with values computed from fixed formulas and writes them as
 * container files or in-memory byte strings. Data takes one path: a public Write or Bytes function
 * builds a new dataset, a Fill function sets the header, system data and results, and the
 * serializer stores it with the caller's stream parameter. Fill functions share the small helpers
 * here, which take a trace or line number, so that each curve can be recomputed from that number
 * alone. Helpers that reset an object do so before setting its fields, and this order has to stay.
 * Nothing is kept between calls.
 */
#include "data_fixtures.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <sstream>

#include "Serialization/File.h"

namespace medax_fixtures {

using Sys::Unit::Type;
namespace SA = Sys::SA;

// A bell-shaped curve: -30 at the peak, -60 at 25 points to either side, falling towards -90, plus
// 0.25 per series. Trace 1, series 0 with 631 points peaks at point 97 with -30 and has -60 at
// point 122. `points` must be at least 1, because the modulo divides by it.
float FixtureLevel(uint32_t trace, uint32_t series, uint32_t point, uint32_t points) {
  const double peak = (trace * 97 + series * 31) % points;
  // `peak` is a double so that this difference can go negative; with two unsigned operands, points
  // left of the peak would wrap to huge numbers.
  const double d = (point - peak) / 25.0;
  return static_cast<float>(-90.0 + 60.0 / (1.0 + d * d) + 0.25 * series);
}

double FixtureLimitX(uint32_t line, uint32_t point, uint32_t points) {
  return kXStart + (kXStop - kXStart) * point / (points > 1 ? points - 1 : 1) + line * 1e3;
}

float FixtureLimitY(uint32_t line, uint32_t point) {
  return static_cast<float>(-40.0 - 5.0 * line - 0.01 * point);
}

namespace {

// Derives the second and third value from the first, so that a reader which mixes them up is
// noticed: 80 is stored as 80, 40 and 160. For a value of 0 all three are the same and show no
// such mix-up.
void FillNumeric(Sys::Numeric<double>& n, double value, Type unit) {
  n.setValue(value);
  n.setSecondValue(value / 2);
  n.setThirdValue(value * 2);
  n.setUnit(unit);
  n.setValid(true);
}

// Trace t: `detector` 0 gives two series, any other one series.
void FillTrace(SA::HvmSpectrumData& trace, uint32_t t, uint32_t detector, uint32_t points) {
  // The reset has to come before the setters, and it also decides what the points after `points`
  // hold, since the loops below write only the first `points` values.
  trace.reset();
  trace.setNumberOfPoints(points);
  trace.setValidPointCount(points);
  trace.setRange(1, points - 1);
  trace.setXStart(kXStart);
  trace.setXStop(kXStop);
  trace.setXUnit(Sys::Unit::Hertz, 0);
  trace.setCountField(10 + t);
  trace.setReferenceCount(10 + t);
  trace.setLongField(1000 + t);
  // The shift moves both bits with the trace number: trace 1 gets 0x0202, trace 4 gets 0x1010.
  trace.setFlags(0x0101u << t);
  trace.setStateFlag(t == 1);
  trace.setPackedLow(0x40 + t);
  trace.setPackedHigh(0x1200u * t);
  trace.setDoubleField(0.5 * t);
  trace.setIntMinimum(-10 * static_cast<int32_t>(t));
  trace.setIntMaximum(10 * static_cast<int32_t>(t));
  trace.setIsotropicAntennaDirection(IsotropicAntennaDirection{t % 3});
  // Both slots get a detector and modes even when only one y series is filled below.
  for (uint32_t i = 0; i < 2; ++i) {
    trace.setTraceDetector(TraceDetector{detector}, i);
    trace.setTraceMode(TraceMode{i + 1}, i);
    trace.setTraceMathMode(TraceMathMode{t % 3}, i);
  }
  trace.setPointListEntry(0, static_cast<int32_t>(points / 3));
  trace.setPointListEntry(1, static_cast<int32_t>(points / 2));
  // Entries 2 and 3 are skipped and keep what the reset left there, so a reader has to respect the
  // index and not just the order of the entries.
  trace.setPointListEntry(4, 7);
  const uint32_t series = detector == 0 ? 2 : 1;
  for (uint32_t s = 0; s < series; ++s) {
    auto& y = trace.getYSeries(s);
    y.setValid(true);
    y.setUnit(Sys::Unit::dBm);
    y.setParameterA(s + 0.5);
    y.setParameterB(2.0 + s);
    float* values = y.getValues();
    // Writes through a raw pointer without a bounds check, so `points` must not exceed the 631
    // that the options allow.
    for (uint32_t k = 0; k < points; ++k) values[k] = FixtureLevel(t, s, k, points);
  }
  for (uint32_t m = 0; m < 2; ++m) {
    // The cast to a reference throws std::bad_cast if the trace holds another marker type, so a
    // wrong type stops the fixture at this line.
    auto& marker = dynamic_cast<SA::HvmMarkerData&>(*trace.getMarker(m));
    marker.setEnabled(true);
    // Same formula as the peak in FixtureLevel: marker 0 sits on the peak of series 0 and reads
    // -30. Marker 1 sits 31 points further on, where series 1 has its peak, but its level is still
    // taken from series 0, about -66.4 there. The modulo wraps a marker past the end: trace 4,
    // marker 1 with 401 points lands on 419 - 401 = 18.
    const uint32_t point = (t * 97 + m * 31) % points;
    // The trace itself converts the index to x, so its x range and point count must already be
    // set.
    FillNumeric(marker.getPosition(), trace.pointIndexToX(point), Sys::Unit::Hertz);
    marker.getLevel().setValue(FixtureLevel(t, 0, point, points));
    marker.getLevel().setUnit(Sys::Unit::dBm);
    marker.getLevel().setValid(true);
    marker.getMarkerType().setValue(MarkerType{m});
    marker.getOnOffValue().setValue(OffOnType::On);
    FillNumeric(marker.getDoubleValueA(1), 3.5 + m, Sys::Unit::dB);
    marker.getFloatValue(0).setValue(1.25f * (m + 1));
    marker.getOnOffValue2().setValue(OffOnType::On);
  }
}

void FillLimitLine(Kdl::SA::SaLimitLineDOB& line, uint32_t l, uint32_t points) {
  line.resetLimitLine();
  line.setNumberOfPoints(points);
  line.setValidPointCount(points);
  line.setLimitEnabled(true);
  line.setLimitType(LimitType::Type{l % 2});
  line.setTraceId(TraceId::Type{l});
  line.setPassFail(PassFailType::Type{1});
  auto& x = line.getXSeries(0);
  auto& y = line.getYSeries(0);
  x.setValid(true);
  x.setUnit(Sys::Unit::Hertz);
  y.setValid(true);
  y.setUnit(Sys::Unit::dBm);
  for (uint32_t k = 0; k < points; ++k) {
    x.getValues()[k] = FixtureLimitX(l, k, points);
    y.getValues()[k] = FixtureLimitY(l, k);
  }
}

// The header and system data that every fixture carries, with the application name.
void FillHeaderAndSystem(Kdl::SA::SystemDataSet& dataset, const char* application) {
  // Only constants go in here, no clock or random value. The locale test compares the bytes of two
  // separate builds, and a value that changes between calls would break it.
  auto& header = dataset.header;
  header.setApplicationName(application);
  header.setWstring10(u"Fixture");
  // The last character lies outside ASCII, so a reader that narrows the text to 7 bits is noticed.
  header.setWstring11(u"Spectrum \u00b5");
  header.setUnsigned20(2024);
  header.setUnsigned21(5);
  header.setUnsigned22(17);
  header.setUnsigned23(10);
  header.setUnsigned24(20);
  header.setUnsigned25(30);

  auto& system = dataset.getSystemApplicationData();
  system.lengthUnit.assign(1);
  system.firstOnOff.assign(1);
  system.gpsOnOff.assign(1);
  system.gpsPositionFormat.assign(1);
  system.bnc1Mode.assign(2);
  auto& gps = system.gpsData;
  gps.setPositionValid(true);
  // The fractional values of the GPS block (15.25, 40.5, 412.5, 0.75) are exact in binary, so a
  // test can compare them with == even after a pass through float.
  gps.setLongitude({8, 32, 15.25, true});
  gps.setLatitude({47, 21, 40.5, false});
  gps.setSignalStrength(SA::Gps::SignalStrength::Type{3});
  gps.setCount(7);
  gps.setState(SA::Gps::State::Type{2});
  gps.setFactor(1.5);
  gps.setByteValue(9);
  gps.setValueA(412.5f);
  gps.setTime({0, 0, 0, 0, 12, 34, 56, 0});
  gps.setFlag(true);
  gps.setValueB(0.75f);
  gps.setValueC(-3.0f);
}

// Takes the base class, so one function serves all four dataset types. It passes the same creator
// as the SaveFile calls below.
std::string ContainerBytes(Sys::Serialization::Serializeable& dataset, int32_t param) {
  std::ostringstream out;
  {
    // The inner block destroys the destination before `out` is read, so whatever it writes up to
    // and including its destruction is part of the returned string.
    Sys::Serialization::StreamDestination<Sys::Serialization::Binary, Sys::Serialization::Versioned>
        destination(out, param);
    Sys::Serialization::SerializeFile(dataset, destination, Sys::Serialization::kCreatorPlx4View);
  }
  return out.str();
}

}  // namespace

void FillSpectrumDataset(Kdl::SA::SaDataset& dataset, const SpectrumFixtureOptions& options) {
  const uint32_t points = options.points;
  FillHeaderAndSystem(dataset, kApplicationName);

  auto& app = dataset.applicationData;
  FillTrace(app.trace1, 1, 0, points);
  FillTrace(app.trace2, 2, 1, points);
  FillTrace(app.memoryTrace1, 3, 1, points);
  FillTrace(app.memoryTrace2, 4, 0, points);
  for (auto* memory : {&app.memoryTrace1, &app.memoryTrace2}) {
    // The address tells which memory trace this is. The index then separates the two: double A is
    // 10 and 11, double B -20 and -21, double D 1e6 and 2e6. Double C is 5 in both.
    const uint32_t m = memory == &app.memoryTrace1 ? 0 : 1;
    memory->setMemoryDoubleA(10.0 + m);
    memory->setMemoryScaleType(ScaleType{m});
    memory->setMemoryDoubleB(-20.0 - m);
    memory->setMemoryDoubleC(5.0);
    memory->setMemoryDoubleD(1e6 * (m + 1));
    memory->setMemoryRfInput(RfInput{m + 1});
    memory->setMemoryAmptUnit(AmptUnit{m + 2});
  }
  FillLimitLine(app.limitLine1, 0, points);
  FillLimitLine(app.limitLine2, 1, points);
  FillLimitLine(app.semLimitLine, 2, points);

  app.dirtyFlag.value = true;
  app.dirtyFlag.valid = true;
  app.traceStatus.value = 0x4200u;
  app.traceStatus.valid = true;
  for (auto* value : {&app.channelPower, &app.tdmaPower, &app.carrierNoise}) {
    value->valid = true;
    value->unit = Sys::Unit::dBm;
  }
  app.channelPower.value = -23.5;
  app.tdmaPower.value = -31.25;
  app.carrierNoise.value = 41.0;

  app.freqCount.setValid(true);
  FillNumeric(app.freqCount.getNumeric1(), 1.5e8, Sys::Unit::Hertz);
  FillNumeric(app.freqCount.getNumeric2(), 1.25e8, Sys::Unit::Hertz);

  app.occupiedBandwidth.setValid(true);
  FillNumeric(app.occupiedBandwidth.getNumeric1(), 99.0, Sys::Unit::Percent);
  FillNumeric(app.occupiedBandwidth.getNumeric2(), -12.0, Sys::Unit::dBm);
  FillNumeric(app.occupiedBandwidth.getNumeric3(), 4.5e6, Sys::Unit::Hertz);

  auto& acp = app.adjacentChannelPower;
  acp.reset();
  acp.setValid(true);
  acp.setCountA(3);
  acp.setCountB(2);
  acp.setReferenceTxChannel(1, 1);
  acp.setReferenceTxChannel(0, 2);
  // Fills twelve channels although the counts above are 3 and 2, so the entries beyond the counts
  // hold known values too.
  for (uint32_t i = 0; i < 12; ++i) {
    // The double literal comes first, so `i` is converted before the subtraction and the result
    // goes negative instead of wrapping as unsigned.
    FillNumeric(acp.getTxPower(i), -10.0 - i, Sys::Unit::dBm);
    FillNumeric(acp.getTxValueA(i), 100.0 + i, Sys::Unit::Hertz);
    FillNumeric(acp.getTxValueC(i), 200.0 + i, Sys::Unit::dB);
    for (uint32_t side = 0; side < 2; ++side) {
      // The two sides lie 100 apart: for channel 2 this value is -42 on side 0 and -142 on side 1,
      // so swapped sides show up.
      FillNumeric(acp.getAdjacentValueC(side, i), -40.0 - i - 100 * side, Sys::Unit::dB);
      FillNumeric(acp.getAdjacentValueD(side, i), -50.0 - i - 100 * side, Sys::Unit::dBm);
      FillNumeric(acp.getAdjacentValueA(side, i), 7.0 * i + side, Sys::Unit::Hertz);
    }
  }
  FillNumeric(acp.getTotalPower(), -5.5, Sys::Unit::dBm);
  FillNumeric(acp.getTotalValueA(), 8.25, Sys::Unit::dB);

  auto& limits = app.adjacentChannelPowerLimits;
  limits.reset();
  limits.setValid(true);
  limits.setCount(4);
  for (uint32_t i = 0; i < 12; ++i) {
    FillNumeric(limits.getLimitA(i), -30.0 - i, Sys::Unit::dB);
    FillNumeric(limits.getLimitB(i), -60.0 - i, Sys::Unit::dBm);
    // The A and B switches are opposite at every index, and the two pass/fail rows differ at every
    // index as well: for i = 2 row 1 holds 2 and row 0 holds 0.
    limits.setEnabledA(i, OffOnType{i % 2});
    limits.setEnabledB(i, OffOnType{(i + 1) % 2});
    limits.setPassFail(1, i, PassFailType::Type{i % 3});
    limits.setPassFail(0, i, PassFailType::Type{(i + 1) % 3});
  }

  app.thdResult.setValid(true);
  FillNumeric(app.thdResult.getNumeric1(), 2.5, Sys::Unit::Percent);
  FillNumeric(app.thdResult.getNumeric2(), -32.0, Sys::Unit::dB);
  app.amModDepth.setValid(true);
  FillNumeric(app.amModDepth.getNumeric1(), 80.0, Sys::Unit::Percent);

  auto& sem = app.semLimits;
  sem.reset();
  sem.setValid(true);
  sem.setCount(6);
  for (uint32_t i = 0; i < 20; ++i) {
    FillNumeric(sem.getRangeValueA(i), 1e6 * i, Sys::Unit::Hertz);
    FillNumeric(sem.getRangeValueB(i), -70.0 + i, Sys::Unit::dBm);
    // For i = 0 this gives negative zero. A text form of the dataset has to keep that sign, or
    // encoding it again does not return the same bytes.
    FillNumeric(sem.getRangeValueC(i), -3.0 * i, Sys::Unit::dB);
    FillNumeric(sem.getRangeValueD(i), 0.5 * i, Sys::Unit::dB);
    sem.setPassFail(i, PassFailType::Type{i % 2});
  }
  FillNumeric(sem.getTotalValue(), -1.0, Sys::Unit::dBm);

  auto& shoulder = app.shoulderAttenuation;
  shoulder.setValid(true);
  // Unlike the first flag, so a reader that takes one for the other is noticed.
  shoulder.setValid2(false);
  shoulder.setLowerShoulder(-38.5);
  shoulder.setUpperShoulder(-39.75);
  shoulder.setShoulderValue3(1.25);
  shoulder.setWord1(1);
  shoulder.setWord2(2);
  shoulder.setWord3(3);
  shoulder.setWord4(4);
  shoulder.setUpperStartFreq(474.5e6);
  shoulder.setUpperStopFreq(475.5e6);
  shoulder.setLowerStartFreq(466.5e6);
  shoulder.setLowerStopFreq(467.5e6);
  // 0.1 to 0.4 have no exact binary form, so number text needs enough digits to read back to the
  // same value.
  shoulder.setExtra1(0.1);
  shoulder.setExtra2(0.2);
  shoulder.setExtra3(0.3);
  shoulder.setExtra4(0.4);
}

// Uses the same fill, creator and parameter as SpectrumFixtureBytes; a change to one belongs in
// the other too.
void WriteSpectrumFixture(const std::filesystem::path& file,
                          const SpectrumFixtureOptions& options) {
  Kdl::SA::SaDataset dataset;
  FillSpectrumDataset(dataset, options);
  Sys::Serialization::SaveFile(dataset, file, Sys::Serialization::kCreatorPlx4View, options.param);
}

// DatasetFixtureOptions is an alias of this options type, so this function has the same signature
// as the other three Bytes functions and fits with them in one table of function pointers, as the
// locale test needs.
std::string SpectrumFixtureBytes(const SpectrumFixtureOptions& options) {
  Kdl::SA::SaDataset dataset;
  FillSpectrumDataset(dataset, options);
  return ContainerBytes(dataset, options.param);
}

// The power meter uses k = 1 to 6, which gives -7.5 to 5 in steps of 2.5; k = 4 is exactly 0.
double FixturePmValue(uint32_t k) {
  return -10.0 + 2.5 * k;
}

// Channels stay apart for the k in use: channel 0 covers 100 to 107.5 and channel 1 covers 200 to
// 207.5. Channel 1, k = 3 gives 201.5.
double FixtureNaMemoryValue(uint32_t channel, uint32_t k) {
  return 100.0 * (channel + 1) + 0.5 * k;
}

// Runs from 3.0 at k = 0 to 14.25 at k = 9.
double FixtureDtfMemoryValue(uint32_t k) {
  return 3.0 + 1.25 * k;
}

namespace {

// The parts every tracking-generator trace of the fixtures shares: counters, x range, the
// listed y series at FixtureLevel(t, s, k, points), two markers.
void FillTgTrace(SA::TgSpectrum& trace, uint32_t t, std::initializer_list<uint32_t> series,
                 uint32_t points, double xStart, double xStop, Type xUnit) {
  // Callers set their own modes, flags and extra marker fields after this function, as the reset
  // would come too late for them otherwise.
  trace.reset();
  trace.setNumberOfPoints(points);
  trace.setValidPointCount(points);
  trace.setRange(1, points - 1);
  trace.setXStart(xStart);
  trace.setXStop(xStop);
  trace.setXUnit(xUnit, 0);
  trace.setCountField(3 + t);
  trace.setReferenceCount(4 + t);
  trace.setLongField(500 + t);
  trace.setStateFlag(true);
  // The modulo keeps the bit inside the word for the large trace numbers used here: t = 31 gives
  // 0x10 << 7 = 0x800, while a shift by 31 would push the bit out and leave 0.
  trace.setFlags(0x10u << (t % 8));
  trace.setTraceDetector(TraceDetector{1}, 0);
  trace.setTraceMode(TraceMode{t % 4}, 0);
  trace.setPointListEntry(0, static_cast<int32_t>(points / 4));
  for (uint32_t s : series) {
    auto& y = trace.getYSeries(s);
    y.setValid(true);
    y.setUnit(Sys::Unit::dB);
    y.setParameterA(0.5 * s);
    float* values = y.getValues();
    for (uint32_t k = 0; k < points; ++k) values[k] = FixtureLevel(t, s, k, points);
  }
  for (uint32_t m = 0; m < 2; ++m) {
    auto& marker = *trace.getMarker(m);
    marker.setEnabled(true);
    // Other factors than in FixtureLevel, so these markers are not tied to the peak: for t = 10
    // and 631 points they stand at 530 and 547, the peak of series 0 at 339.
    const uint32_t point = (t * 53 + m * 17) % points;
    FillNumeric(marker.getPosition(), trace.pointIndexToX(point), xUnit);
    // The level comes from the first listed series, so the list must not be empty. For distance to
    // fault that is series 2, not 0.
    marker.getLevel().setValue(FixtureLevel(t, *series.begin(), point, points));
    marker.getLevel().setValid(true);
    marker.getMarkerType().setValue(MarkerType{m});
    marker.getOnOffValue().setValue(OffOnType::On);
  }
}

void FillNaTrace(SA::NaSpectrumData& trace, uint32_t channel, uint32_t points) {
  FillTgTrace(trace, 10 + channel, {0, 1}, points, kXStart, kXStop, Sys::Unit::Hertz);
  trace.setMeasurementMode(NaMeasurementMode::Type{1});
  trace.setMeasurementFormat(MeasurementFormat::Type{2});
  trace.setBridgeMode(BridgeMode{3});
  trace.setUnsignedValue(40 + channel);
  trace.setFlag140(true);
  trace.setFlag154(true);
  trace.setFlag164(true);
  trace.setFlag166(channel == 1);
  for (uint32_t m = 0; m < 2; ++m) {
    // The shared function has already set position, level and type through the base marker type;
    // this adds the fields that need the derived type, and the cast throws if the marker is
    // another one.
    auto& marker = dynamic_cast<SA::NaMarker&>(*trace.getMarker(m));
    marker.getValue40().setValue(1.5f + m);
    marker.getMode42().setValue(NaMarkerMode::Type{m + 1});
    marker.getMode42().setValid(true);
    FillNumeric(marker.getValue45(), 45.0 + m, Sys::Unit::dB);
    FillNumeric(marker.getValue49(), 49.0 + m, Sys::Unit::Ohm);
    marker.getOnOff48().setValue(OffOnType::On);
  }
}

void FillNaMemory(SA::NaMemoryData& memory, uint32_t channel, uint32_t points) {
  FillTgTrace(memory, 20 + channel, {0, 1}, points, kXStart, kXStop, Sys::Unit::Hertz);
  memory.setMeasurementMode(NaMeasurementMode::Type{0});
  memory.setMeasurementFormat(MeasurementFormat::Type{9});
  memory.setBridgeMode(BridgeMode{channel});
  // Here k counts the settings in the order of the calls below, not by the number in their names:
  // setValue146 takes k = 2. Places 1 and 8 belong to the scale type and the unit, so v(1) and
  // v(8) are not used.
  auto v = [&](uint32_t k) { return FixtureNaMemoryValue(channel, k); };
  memory.setValue148(v(0));
  memory.setScaleType149(ScaleType{channel});
  memory.setValue146(v(2));
  memory.setValue147(v(3));
  memory.setValue150(v(4));
  memory.setValue151(v(5));
  memory.setValue152(v(6));
  memory.setValue155(v(7));
  memory.setReflectionCoefficientUnit156(ReflectionCoefficientUnit{channel + 1});
  memory.setValue157(v(9));
  memory.setValue158(v(10));
  memory.setValue159(v(11));
  memory.setValue160(v(12));
  memory.setValue161(v(13));
  memory.setValue162(v(14));
  memory.setValue163(v(15));
}

void FillValue(Sys::ValueDOB<double>& value, double v, Type unit) {
  value.valid = true;
  value.unit = unit;
  value.value = v;
}

}  // namespace

// The options are unnamed because this dataset has no traces to size. The parameter stays so that
// the function can be passed as `fill` to the templates below, which apply `param` themselves.
void FillPowerMeterDataset(Kdl::SA::PmDataset& dataset, const DatasetFixtureOptions&) {
  FillHeaderAndSystem(dataset, kPmApplicationName);
  auto& app = dataset.applicationData;
  auto& id = app.identifier;
  id.reset();
  id.setValid(true);
  id.setModel(PmModel::Type{2});
  void (SA::PmIdentifierBase::*setters[6])(const SA::PmText&) = {
      &SA::PmIdentifierBase::setText1, &SA::PmIdentifierBase::setText2,
      &SA::PmIdentifierBase::setText3, &SA::PmIdentifierBase::setText4,
      &SA::PmIdentifierBase::setText5, &SA::PmIdentifierBase::setText6};
  for (uint32_t k = 0; k < 6; ++k) {
    // The braces zero the whole array, so the bytes after the terminator are the same on each run.
    // snprintf cuts a longer text to the array size and still terminates it.
    SA::PmText text{};
    std::snprintf(text, sizeof text, "Model 2 text %u", k + 1);
    (id.*setters[k])(text);
  }
  auto& status = app.status;
  status.reset();
  status.setValid(true);
  status.getStatus().setValue(PmStatus::Type{1});
  status.getStatus().setValid(true);
  status.getErrorCode().setValue(PmErrorCode::Type{7});
  status.getErrorCode().setValid(true);
  auto& values = app.values;
  values.reset();
  values.setValid(true);
  Sys::Numeric<double>* numerics[6] = {&values.getValue1(), &values.getValue2(),
                                       &values.getValue3(), &values.getValue4(),
                                       &values.getValue5(), &values.getValue6()};
  for (uint32_t k = 0; k < 6; ++k) FillNumeric(*numerics[k], FixturePmValue(k + 1), Type::dBm);
}

void FillNetworkAnalyzerDataset(Kdl::SA::NaDataset& dataset, const DatasetFixtureOptions& options) {
  const uint32_t points = options.points;
  FillHeaderAndSystem(dataset, kNaApplicationName);
  auto& app = dataset.applicationData;
  for (uint32_t c = 0; c < Kdl::SA::NaDataset::kChannels; ++c) {
    // Traces are numbered 10 + c and memory traces 20 + c inside these helpers, so curves of the
    // two kinds and of both channels peak at different points.
    FillNaTrace(*app.trace[c], c, points);
    FillNaMemory(*app.memTrace[c], c, points);
    // True for channel 0 only, so that swapped channels are noticed.
    app.sweepIncompleteFlag[c]->value = c == 0;
    app.sweepIncompleteFlag[c]->valid = true;
    app.traceStatus[c]->value = 0x0100u << c;
    app.traceStatus[c]->valid = true;
    FillValue(*app.electricalCableLength[c], 12.5 + c, Sys::Unit::Meter);
    FillValue(*app.cableLoss[c], -1.5 - c, Sys::Unit::dB);
  }
  FillLimitLine(*app.limitLine1, 0, points);
  FillLimitLine(*app.limitLine2, 1, points);
  auto& voltmeter = *app.vectorVoltmeter;
  voltmeter.setValid(true);
  FillNumeric(voltmeter.firstValue(), -3.25, Sys::Unit::dB);
  FillNumeric(voltmeter.secondValue(), 45.0, Sys::Unit::Degree);
}

void FillDistanceToFaultDataset(Kdl::SA::DtfDataset& dataset,
                                const DatasetFixtureOptions& options) {
  const uint32_t points = options.points;
  FillHeaderAndSystem(dataset, kDtfApplicationName);
  auto& app = dataset.applicationData;
  auto& trace = *app.trace;
  FillTgTrace(trace, 30, {2}, points, kDtfXStart, kDtfXStop, Sys::Unit::Meter);
  trace.setDtfMeasurementMode(DtfMeasurementMode::Type{0});
  trace.setMeasurementFormat(MeasurementFormat::Type{3});
  trace.setFlag140(true);
  trace.setFlag154(true);
  trace.setFlag166(true);
  trace.setBridgeMode(BridgeMode{2});
  auto& memory = *app.memoryTrace;
  FillTgTrace(memory, 31, {2}, points, kDtfXStart, kDtfXStop, Sys::Unit::Meter);
  memory.setDtfMeasurementMode(DtfMeasurementMode::Type{1});
  memory.setMeasurementFormat(MeasurementFormat::Type{4});
  memory.setFlag165(false);
  // As with the network analyzer memory, k follows the order of the calls: the scale type takes
  // place 1 and the unit place 5, so those two k are skipped. The last call, k = 9, stores 14.25.
  memory.setScaleRange(FixtureDtfMemoryValue(0));
  memory.setScaleType(ScaleType{1});
  memory.setReferenceLevel(FixtureDtfMemoryValue(2));
  memory.setReferencePosition(FixtureDtfMemoryValue(3));
  memory.setReflectionCoefficientRange(FixtureDtfMemoryValue(4));
  memory.setReflectionCoefficientUnit(ReflectionCoefficientUnit{1});
  memory.setVswrScaleRange(FixtureDtfMemoryValue(6));
  memory.setCableLossReferenceLevel(FixtureDtfMemoryValue(7));
  memory.setCableLossReferencePosition(FixtureDtfMemoryValue(8));
  memory.setCableLossScaleRange(FixtureDtfMemoryValue(9));
  app.dirtyFlag->value = true;
  app.dirtyFlag->valid = true;
  app.traceStatus->value = 0x0200u;
  app.traceStatus->valid = true;
  FillValue(*app.cableLossNumericalResult, -2.75, Sys::Unit::dB);
}

namespace {

// The caller names Dataset, and Fill is deduced from the function passed in. Both arguments are
// handed to `fill` explicitly, because default arguments are lost when a function is called
// through a pointer.
template <class Dataset, class Fill>
std::string MakeBytes(Fill fill, const DatasetFixtureOptions& options) {
  Dataset dataset;
  fill(dataset, options);
  return ContainerBytes(dataset, options.param);
}

// The file counterpart of MakeBytes: it differs only in the last step, so both must keep passing
// the same creator and `options.param`.
template <class Dataset, class Fill>
void WriteFixture(Fill fill, const std::filesystem::path& file,
                  const DatasetFixtureOptions& options) {
  Dataset dataset;
  fill(dataset, options);
  Sys::Serialization::SaveFile(dataset, file, Sys::Serialization::kCreatorPlx4View, options.param);
}

}  // namespace

void WritePowerMeterFixture(const std::filesystem::path& file,
                            const DatasetFixtureOptions& options) {
  WriteFixture<Kdl::SA::PmDataset>(FillPowerMeterDataset, file, options);
}

std::string PowerMeterFixtureBytes(const DatasetFixtureOptions& options) {
  return MakeBytes<Kdl::SA::PmDataset>(FillPowerMeterDataset, options);
}

void WriteNetworkAnalyzerFixture(const std::filesystem::path& file,
                                 const DatasetFixtureOptions& options) {
  WriteFixture<Kdl::SA::NaDataset>(FillNetworkAnalyzerDataset, file, options);
}

std::string NetworkAnalyzerFixtureBytes(const DatasetFixtureOptions& options) {
  return MakeBytes<Kdl::SA::NaDataset>(FillNetworkAnalyzerDataset, options);
}

void WriteDistanceToFaultFixture(const std::filesystem::path& file,
                                 const DatasetFixtureOptions& options) {
  WriteFixture<Kdl::SA::DtfDataset>(FillDistanceToFaultDataset, file, options);
}

std::string DistanceToFaultFixtureBytes(const DatasetFixtureOptions& options) {
  return MakeBytes<Kdl::SA::DtfDataset>(FillDistanceToFaultDataset, options);
}

}  // namespace medax_fixtures
