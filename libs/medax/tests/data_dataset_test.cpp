// The system and spectrum datasets: GPS data and its older sign form, the system data's settings,
// a spectrum dataset file made by the library's own writer and read back field by field, what a
// stream with parameter 10 keeps, files that hold only some members, and the trace flags.

#include <gtest/gtest.h>
#include <platform/files.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <string>
#include <vector>

#include "Serialization/File.h"
#include "data_fixtures.h"
#include "data_test_util.h"
#include "datasets/SaDataset.h"
#include "test_util.h"

namespace {
namespace data_dataset_test {

using namespace Sys;
using namespace Sys::SA;
using data_test::Ids;
using data_test::Join;
using data_test::StoredIds;
using Kdl::SA::SaDataset;
using Kdl::SA::SystemDataSet;
namespace ser = Sys::Serialization;
namespace fx = medax_fixtures;

namespace {

// Runs fn on another thread; if it has not ended within 10 s (a lock left held), the test
// program ends with a failure instead of hanging.
void WithinSeconds(std::function<void()> fn) {
  // The async policy forces a real thread. A deferred task would not run during wait_for, which
  // would then report deferred at once and end the program with a false failure.
  auto run = std::async(std::launch::async, std::move(fn));
  if (run.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    // The message goes out through stderr by hand, because the process ends before the test
    // framework can report anything.
    std::fprintf(stderr, "FAILED: still waiting after 10 s (a data-object lock left held?)\n");
    // _Exit skips destructors on purpose. Returning or throwing from here would destroy `run`, and
    // the destructor of a future from std::async waits for its thread, so the stuck lock would
    // hang the program after all.
    std::_Exit(1);
  }
  // get() rethrows whatever fn threw on the other thread, so an exception there fails the calling
  // test instead of being lost.
  run.get();
}

// A GPS composite with the given coordinate degrees and, when signFormat >= 0, member 21.
std::string GpsFile(int32_t longitude, int32_t latitude, bool longitudeNegative,
                    int64_t signFormat) {
  // The lambda below refers to the parameters and to `format`, so the bytes have to be produced
  // before this function returns, as the last line does.
  medax_test::Probe gps;
  // For signFormat -1 this wraps to the largest uint32_t, but that value is not stored, because
  // the condition below leaves member 21 out.
  uint32_t format = static_cast<uint32_t>(signFormat);
  gps.both = [&](ser::MemberMap& m) {
    m.add(0, ser::Var(longitude));
    m.add(3, ser::Var(latitude));
    m.add(19, ser::Var(longitudeNegative));
    if (signFormat >= 0) m.add(21, ser::Var(format));
  };
  return data_test::ContainerBytes(gps);
}

void ExpectNumeric(const Numeric<double>& n, double value, Unit::Type unit) {
  EXPECT_EQ(n.getValue(), value);
  EXPECT_EQ(n.getSecondValue(), value / 2);
  EXPECT_EQ(n.getThirdValue(), value * 2);
  EXPECT_EQ(n.getUnit(), unit);
  EXPECT_TRUE(n.isValid());
}

// `t` is the trace's number in the fixture, 1 and 2 for the plain traces and 3 and 4 for the
// memory traces. Nearly all expected values are computed from it, so a trace read into the wrong
// object fails. The formulas here must stay in step with the ones that fill the fixture.
void ExpectTrace(const HvmSpectrumData& trace, uint32_t t, uint32_t detector, uint32_t points) {
  SCOPED_TRACE("trace " + std::to_string(t));
  EXPECT_EQ(trace.getNumberOfPoints(), points);
  EXPECT_EQ(trace.getValidPointCount(), points);
  EXPECT_EQ(trace.getRangeStart(), 1u);
  EXPECT_EQ(trace.getRangeStop(), points - 1);
  EXPECT_EQ(trace.getXStart(), fx::kXStart);
  EXPECT_EQ(trace.getXStop(), fx::kXStop);
  EXPECT_EQ(trace.getXUnit(0), Unit::Hertz);
  EXPECT_EQ(trace.getCountField(), 10 + t);
  EXPECT_TRUE(trace.isCountReached());
  EXPECT_EQ(trace.getLongField(), 1000 + t);
  // Two bits eight places apart move up with the trace number: 0x0202 for trace 1, 0x1010 for
  // trace 4.
  EXPECT_EQ(trace.getFlags(), 0x0101u << t);
  EXPECT_EQ(trace.getStateFlag(), t == 1);
  EXPECT_EQ(trace.getPackedLow(), 0x40 + t);
  EXPECT_EQ(trace.getPackedHigh(), 0x1200u * t);
  EXPECT_EQ(trace.getDoubleField(), 0.5 * t);
  // The cast comes before the multiplication. With an unsigned t, -10 * t would wrap to a huge
  // positive number instead of giving -10 to -40.
  EXPECT_EQ(trace.getIntMinimum(), -10 * static_cast<int32_t>(t));
  // Traces 1 to 4 give 1, 2, 0 and 1, which keeps the value among the first three items.
  EXPECT_EQ(trace.getIsotropicAntennaDirection(), IsotropicAntennaDirection{t % 3});
  EXPECT_EQ(trace.getTraceDetector(1), TraceDetector{detector});
  EXPECT_EQ(trace.getTraceMode(1), TraceMode{2});
  EXPECT_EQ(trace.getTraceMathMode(0), TraceMathMode{t % 3});
  EXPECT_EQ(trace.getPointListCount(), 5u);
  EXPECT_EQ(trace.getPointListEntry(1), static_cast<int32_t>(points / 2));
  EXPECT_EQ(trace.getPointListEntry(4), 7);
  // A trace with detector 0 carries two Y series, one with another detector a single one. The
  // remaining slots up to index 3 must read back as not valid.
  const uint32_t series = detector == 0 ? 2 : 1;
  for (uint32_t s = 0; s < 4; ++s) {
    const auto& y = trace.getYSeries(s);
    EXPECT_EQ(y.isValid(), s < series) << s;
    // An unused series has no expected unit, parameters or values, so its validity is all that is
    // checked.
    if (s >= series) continue;
    EXPECT_EQ(y.getUnit(), Unit::dBm);
    EXPECT_EQ(y.getParameterA(), s + 0.5);
    EXPECT_EQ(y.getParameterB(), 2.0 + s);
    // ASSERT inside the loop stops at the first wrong point instead of printing hundreds. It
    // returns from this helper alone, so the marker checks below are skipped for this trace while
    // the caller goes on with the next one.
    for (uint32_t k = 0; k < points; ++k)
      ASSERT_EQ(y.getValues()[k], fx::FixtureLevel(t, s, k, points)) << s << " " << k;
  }
  for (uint32_t m = 0; m < 6; ++m) {
    // Casting to a reference throws std::bad_cast if the marker has another type, which fails the
    // test with a clear cause.
    const auto& marker = dynamic_cast<const HvmMarker&>(*trace.getMarker(m));
    EXPECT_EQ(marker.isEnabled(), m < 2) << m;
    // Markers 2 to 5 are disabled in the fixture, and their other fields are not checked.
    if (m >= 2) continue;
    // Spreads the markers over the trace and wraps them into its range. Marker 1 of trace 4 gives
    // 388 + 31 = 419: that is point 419 of 631, but point 18 of 401.
    const uint32_t point = (t * 97 + m * 31) % points;
    // The marker has to agree with its own trace: its position is the X of that point on the
    // trace's axis, and its level below is the first series' value at the same point.
    ExpectNumeric(marker.getPosition(), trace.pointIndexToX(point), Unit::Hertz);
    EXPECT_EQ(marker.getLevel().getValue(), fx::FixtureLevel(t, 0, point, points));
    EXPECT_EQ(marker.getMarkerType().getValue(), MarkerType{m});
    EXPECT_EQ(marker.getOnOffValue().getValue(), OffOnType::On);
    ExpectNumeric(marker.getDoubleValueA(1), 3.5 + m, Unit::dB);
    EXPECT_EQ(marker.getFloatValue(0).getValue(), 1.25f * (m + 1));
    EXPECT_EQ(marker.getOnOffValue2().getValue(), OffOnType::On);
  }
}

// `l` is 0 and 1 for the two limit lines and 2 for the SEM line. It picks the type (0, 1, 0) and
// the trace id (0, 1, 2), and seeds the curve. The ASSERTs in the loop leave this helper at the
// first wrong point.
void ExpectLimitLine(const Kdl::SA::SaLimitLineDOB& line, uint32_t l, uint32_t points) {
  SCOPED_TRACE("limit line " + std::to_string(l));
  EXPECT_TRUE(line.isLimitEnabled());
  EXPECT_EQ(line.getLimitType(), LimitType::Type{l % 2});
  EXPECT_EQ(line.getTraceId(), TraceId::Type{l});
  EXPECT_EQ(line.getPassFail(), PassFailType::Type{1});
  EXPECT_EQ(line.getNumberOfPoints(), points);
  for (uint32_t k = 0; k < points; ++k) {
    ASSERT_EQ(static_cast<double>(line.getXValues(0)[k]), fx::FixtureLimitX(l, k, points)) << k;
    ASSERT_EQ(line.getYValues(0)[k], fx::FixtureLimitY(l, k)) << k;
  }
}

// Everything FillSpectrumDataset put in, read back through the interfaces.
void ExpectSpectrumFixture(SaDataset& d, uint32_t points) {
  EXPECT_EQ(d.header.getApplicationName(), fx::kApplicationName);
  EXPECT_EQ(d.header.text11, u"Spectrum \u00b5");
  EXPECT_EQ(d.header.year, 2024u);
  EXPECT_EQ(d.header.second, 30u);

  const auto& system = d.getSystemApplicationData();
  EXPECT_EQ(system.lengthUnit.getValue(), LengthUnitType::Foot);
  EXPECT_EQ(system.firstOnOff.getValue(), OffOnType::On);
  EXPECT_EQ(system.gpsOnOff.getValue(), OffOnType::On);
  EXPECT_EQ(system.gpsPositionFormat.getValue(), GpsPositionFormatType::DegreesDecimalMinutes);
  EXPECT_EQ(system.bnc1Mode.getValue(), Bnc1Mode{2});
  const Gps& gps = system.gpsData;
  EXPECT_TRUE(gps.isPositionValid());
  // Degrees are expected without a sign, the hemisphere being in `negative`: 8 with the flag set
  // for the longitude, 47 with it clear for the latitude.
  EXPECT_EQ(gps.getLongitude().degrees, 8);
  EXPECT_EQ(gps.getLongitude().minutes, 32u);
  EXPECT_EQ(gps.getLongitude().seconds, 15.25);
  EXPECT_TRUE(gps.getLongitude().negative);
  EXPECT_EQ(gps.getLatitude().degrees, 47);
  EXPECT_EQ(gps.getLatitude().seconds, 40.5);
  EXPECT_FALSE(gps.getLatitude().negative);
  EXPECT_EQ(gps.getSignalStrength(), Gps::SignalStrength::Type{3});
  EXPECT_EQ(gps.getCount(), 7u);
  EXPECT_EQ(gps.getState(), Gps::State::Type{2});
  EXPECT_EQ(gps.getFactor(), 1.5);
  EXPECT_EQ(gps.getByteValue(), 9);
  EXPECT_EQ(gps.getValueA(), 412.5f);
  EXPECT_EQ(gps.getTime().hour, 12);
  EXPECT_EQ(gps.getTime().minute, 34);
  EXPECT_EQ(gps.getTime().second, 56);
  EXPECT_TRUE(gps.getFlag());
  EXPECT_EQ(gps.getValueB(), 0.75f);
  EXPECT_EQ(gps.getValueC(), -3.0f);

  auto& app = d.applicationData;
  // The third argument is the detector. Traces 1 and 4 have detector 0 and so two series, traces 2
  // and 3 have detector 1 and one series, which covers both layouts for plain and for memory
  // traces.
  ExpectTrace(app.trace1, 1, 0, points);
  ExpectTrace(app.trace2, 2, 1, points);
  ExpectTrace(app.memoryTrace1, 3, 1, points);
  ExpectTrace(app.memoryTrace2, 4, 0, points);
  // Each of these fields is checked on one of the two memory traces, not on both.
  EXPECT_EQ(app.memoryTrace1.getMemoryDoubleA(), 10.0);
  EXPECT_EQ(app.memoryTrace2.getMemoryScaleType(), ScaleType{1});
  EXPECT_EQ(app.memoryTrace2.getMemoryDoubleB(), -21.0);
  EXPECT_EQ(app.memoryTrace1.getMemoryDoubleC(), 5.0);
  EXPECT_EQ(app.memoryTrace2.getMemoryDoubleD(), 2e6);
  EXPECT_EQ(app.memoryTrace1.getMemoryRfInput(), RfInput{1});
  EXPECT_EQ(app.memoryTrace2.getMemoryAmptUnit(), AmptUnit{3});
  ExpectLimitLine(app.limitLine1, 0, points);
  ExpectLimitLine(app.limitLine2, 1, points);
  ExpectLimitLine(app.semLimitLine, 2, points);

  EXPECT_TRUE(app.dirtyFlag.value);
  // Bits 0x4000 and 0x0200 together; the cases in TraceStateFlags show the first raising stateFlag
  // and the second raising secondFlag.
  EXPECT_EQ(app.traceStatus.value, 0x4200u);
  EXPECT_TRUE(app.channelPower.isValid());
  EXPECT_EQ(app.channelPower.getUnit(), Unit::dBm);
  EXPECT_EQ(app.channelPower.value, -23.5);
  EXPECT_EQ(app.tdmaPower.value, -31.25);
  EXPECT_EQ(app.carrierNoise.value, 41.0);
  EXPECT_TRUE(app.freqCount.isValid());
  ExpectNumeric(app.freqCount.getNumeric2(), 1.25e8, Unit::Hertz);
  ExpectNumeric(app.occupiedBandwidth.getNumeric3(), 4.5e6, Unit::Hertz);
  ExpectNumeric(app.occupiedBandwidth.getNumeric1(), 99.0, Unit::Percent);

  const auto& acp = app.adjacentChannelPower;
  EXPECT_TRUE(acp.isValid());
  EXPECT_EQ(acp.getCountA(), 3u);
  // The two entries differ and do not equal their own index in both cases, so swapped entries
  // would be noticed.
  EXPECT_EQ(acp.getReferenceTxChannel(1), 1u);
  EXPECT_EQ(acp.getReferenceTxChannel(0), 2u);
  ExpectNumeric(acp.getTotalPower(), -5.5, Unit::dBm);
  // The floating-point literals make these sums doubles. With integer literals the unsigned i
  // would wrap below zero. The powers run from -10 at index 0 to -21 at index 11.
  for (uint32_t i = 0; i < 12; ++i) {
    ExpectNumeric(acp.getTxPower(i), -10.0 - i, Unit::dBm);
    ExpectNumeric(acp.getAdjacentValueC(0, i), -40.0 - i, Unit::dB);
    ExpectNumeric(acp.getAdjacentValueD(1, i), -150.0 - i, Unit::dBm);
    // The added 1 keeps index 0 away from zero, so an entry that was not read cannot pass as 0;
    // the values run from 1 to 78.
    ExpectNumeric(acp.getAdjacentValueA(1, i), 7.0 * i + 1, Unit::Hertz);
    ExpectNumeric(acp.getTxValueC(i), 200.0 + i, Unit::dB);
  }
  const auto& limits = app.adjacentChannelPowerLimits;
  EXPECT_EQ(limits.getCount(), 4u);
  // The flags alternate 0, 1 and the pass/fail values cycle 1, 2, 0, so a shift by one entry
  // changes what is read.
  for (uint32_t i = 0; i < 12; ++i) {
    ExpectNumeric(limits.getLimitB(i), -60.0 - i, Unit::dBm);
    EXPECT_EQ(limits.getEnabledA(i), OffOnType{i % 2});
    EXPECT_EQ(limits.getPassFail(0, i), PassFailType::Type{(i + 1) % 3});
  }
  ExpectNumeric(app.thdResult.getNumeric2(), -32.0, Unit::dB);
  ExpectNumeric(app.amModDepth.getNumeric1(), 80.0, Unit::Percent);
  const auto& sem = app.semLimits;
  EXPECT_EQ(sem.getCount(), 6u);
  // The ranges are sampled at index 19 rather than compared one by one; the byte comparison in
  // EveryStoredObjectRoundTripsByteForByte covers the whole object.
  ExpectNumeric(sem.getRangeValueD(19), 9.5, Unit::dB);
  ExpectNumeric(sem.getTotalValue(), -1.0, Unit::dBm);
  EXPECT_EQ(sem.getPassFail(19), PassFailType::Type{1});
  const auto& shoulder = app.shoulderAttenuation;
  // The two validity flags are given opposite values so that exchanging them would fail.
  EXPECT_TRUE(shoulder.getValid());
  EXPECT_FALSE(shoulder.getValid2());
  EXPECT_EQ(shoulder.getUpperShoulder(), -39.75);
  EXPECT_EQ(shoulder.getWord4(), 4u);
  EXPECT_EQ(shoulder.getLowerStartFreq(), 466.5e6);
  EXPECT_EQ(shoulder.getExtra3(), 0.3);
}

}  // namespace

// Member 21 decides how the degrees are read. When it is absent, the sign of the degrees gives the
// hemisphere: -8 becomes 8 with `negative` set, and a stored flag is overruled, as in the south
// case, where a true flag reads back false beside a longitude of 8. When it is 1, degrees and flag
// are taken as stored, so -8 stays -8 with the flag clear. INT_MIN has no positive counterpart in
// int32_t, so it keeps its value and just sets the flag.
TEST(Gps, OlderFilesCarryTheHemisphereInTheSignOfTheDegrees) {
  struct Case {
    const char* name;
    int32_t longitude, latitude;
    bool storedNegative;
    int64_t signFormat;  // -1: member 21 absent
    int32_t longitudeRead, latitudeRead;
    bool longitudeNegative, latitudeNegative;
  };
  for (const Case& c : {
           Case{"older", -8, 47, false, -1, 8, 47, true, false},
           Case{"older, south", 8, -47, true, -1, 8, 47, false, true},
           Case{"current", -8, 47, false, 1, -8, 47, false, true},
           Case{"current, flag", 8, 47, true, 1, 8, 47, true, true},
           Case{"older, most negative", INT_MIN, 0, false, -1, INT_MIN, 0, true, false},
       }) {
    GpsDOB gps("Gps Data");
    // Presetting the latitude flag to true separates the two forms. The older form has to clear it
    // for a latitude of 47, while the current form has to leave it alone, since nothing in the
    // file speaks for it.
    gps.setLatitude({0, 0, 0.0, true});  // member 20 is not in these files
    data_test::LoadBytes(gps, GpsFile(c.longitude, c.latitude, c.storedNegative, c.signFormat));
    EXPECT_EQ(gps.getLongitude().degrees, c.longitudeRead) << c.name;
    EXPECT_EQ(gps.getLatitude().degrees, c.latitudeRead) << c.name;
    EXPECT_EQ(gps.getLongitude().negative, c.longitudeNegative) << c.name;
    EXPECT_EQ(gps.getLatitude().negative, c.latitudeNegative) << c.name;
  }
}

TEST(Gps, StoredFormResetAndFreshState) {
  GpsDOB gps("Gps Data");
  EXPECT_EQ(gps.typeName(), "GpsDOB");
  EXPECT_EQ(gps.getFactor(), 1.0);
  EXPECT_EQ(StoredIds(gps), Ids(0, 21));
  // Written with the hemisphere in the flag: member 21 is 1 whatever the object held.
  const auto dump = data_test::DumpJson(data_test::ContainerBytes(gps));
  // items is indexed by position, not by id. The ids run from 0 to 21 without a gap, as checked
  // above, so position and id agree here.
  EXPECT_EQ(data_test::Members(dump, {})->items[21].find("value")->text, "1");
  EXPECT_EQ(data_test::Members(dump, {})->items[13].find("type")->text, "5");

  gps.setPositionValid(true);
  // The fourth number is the day, 17, and the last four are hour, minute, second and milliseconds.
  gps.setTime({2024, 5, 3, 17, 12, 34, 56, 789});
  gps.setFactor(3.0);
  gps.setCount(4);
  // Puts the older form into the record directly, so that the 1 found after reset() can only come
  // from reset() itself.
  gps.gpsRecord()->signFormat = 0;
  gps.reset();
  // reset() is partial. The position's validity and the year, day and milliseconds of the time
  // survive, while the factor returns to 1, the count and the hour to 0, and the sign form to 1.
  EXPECT_TRUE(gps.isPositionValid());
  EXPECT_EQ(gps.getFactor(), 1.0);
  EXPECT_EQ(gps.getCount(), 0u);
  EXPECT_EQ(gps.gpsRecord()->signFormat, 1u);
  const GpsTime time = gps.getTime();
  EXPECT_EQ(time.year, 2024);
  EXPECT_EQ(time.day, 17);
  EXPECT_EQ(time.hour, 0);
  EXPECT_EQ(time.milliseconds, 789);
}

// A stored number outside a setting's items reads back as item 0, while one inside is kept:
// setting 85 keeps 2 but turns 3 into 0, and setting 130 turns 5 into 0.
TEST(SystemData, SettingsReadWithinTheirItems) {
  struct Case {
    uint8_t id;
    uint32_t stored;
    uint32_t read;
  };
  for (const Case& c : {Case{130, 5, 0}, Case{130, 1, 1}, Case{85, 2, 2}, Case{85, 3, 0},
                        Case{92, 1, 1}, Case{128, 7, 0}}) {
    // OffOnType is just the carrier of the number here. It stands in for the settings' own types
    // as well, and it can hold values that are not among its items.
    OffOnType item{c.stored};
    // Two nested composites imitate the file layout: the setting holds its value as member 0, and
    // the system data holds the setting under its id.
    medax_test::Probe setting, system;
    setting.both = [&](ser::MemberMap& m) { m.add(0, ser::Var(item)); };
    system.both = [&](ser::MemberMap& m) { m.add(c.id, ser::Var(setting)); };
    SystemDataSet::SystemApplicationData data;
    data_test::RoundTrip(system, data);
    // The last branch stands for id 128, so a case with a new id needs a branch of its own.
    const uint32_t read = c.id == 130  ? static_cast<uint32_t>(data.gpsPositionFormat.getValue())
                          : c.id == 85 ? static_cast<uint32_t>(data.bnc1Mode.getValue())
                          : c.id == 92 ? static_cast<uint32_t>(data.lengthUnit.getValue())
                                       : static_cast<uint32_t>(data.firstOnOff.getValue());
    // The id is a uint8_t, which a stream would print as a character, hence the int.
    EXPECT_EQ(read, c.read) << int(c.id) << " " << c.stored;
  }
  SystemDataSet::SystemApplicationData data;
  EXPECT_EQ(StoredIds(data), (std::vector<int>{85, 92, 128, 129, 130, 132}));
  EXPECT_EQ(StoredIds(data, {85}), (std::vector<int>{0}));
  // With stream parameter 10 the system data stores no members at all;
  // StreamParameter10KeepsOnlyTheSetup sees the same as an empty member 15 in a whole file.
  EXPECT_EQ(StoredIds(data, {}, 10), std::vector<int>{});
  EXPECT_EQ(data.gpsData.name(), "Gps Data");
}

TEST(SystemData, AFailedReadReleasesTheGpsLock) {
  SystemDataSet dataset;
  float wrong = 1.0f;  // member 0 is an int
  medax_test::Probe gps, system, root;
  gps.both = [&](ser::MemberMap& m) { m.add(0, ser::Var(wrong)); };
  system.both = [&](ser::MemberMap& m) { m.add(132, ser::Var(gps)); };
  root.both = [&](ser::MemberMap& m) { m.add(15, ser::Var(system)); };
  // Writing the probes succeeds; the exception comes from reading them into the dataset, in the
  // middle of the GPS object.
  EXPECT_TRUE(medax_test::Raises<ser::TypeMismatch>([&] { data_test::RoundTrip(root, dataset); },
                                                    ser::kErrUnexpectedType));
  // The second read runs on another thread because a recursive lock would let the thread that
  // failed straight back in and hide that it was still held.
  WithinSeconds([&] {
    SystemDataSet other;
    other.getSystemApplicationData().gpsData.setCount(5);
    data_test::RoundTrip(other, dataset);
  });
  // The count of 5 shows that the second read went through to the GPS data and that the dataset is
  // still usable after the failure.
  EXPECT_EQ(dataset.getSystemApplicationData().gpsData.getCount(), 5u);
}

TEST(SpectrumDataset, AFixtureFileReadsBackFieldByField) {
  medax_test::TempDir dir;
  // 631 is the size a trace has when constructed, 401 is not, so the second pass also shows that
  // the point count is taken from the file.
  for (uint32_t points : {631u, 401u}) {
    SCOPED_TRACE(points);
    const auto file = dir.path() / ("spectrum-" + std::to_string(points) + ".set");
    fx::WriteSpectrumFixture(file, {.points = points});
    SaDataset dataset;
    ser::LoadFile(dataset, file);
    ExpectSpectrumFixture(dataset, points);

    // The same bytes as the writer in memory; kxcdump finds the ids of the file layout.
    std::string bytes;
    ASSERT_EQ(platform::files::ReadFile(file.string(), bytes), 0);
    EXPECT_EQ(bytes, fx::SpectrumFixtureBytes({.points = points}));
    const auto dump = data_test::DumpJson(bytes);
    EXPECT_EQ(dump.find("magic")->text, "Tavir");
    EXPECT_EQ(dump.find("creator")->text, "PLX4View");
    EXPECT_EQ(data_test::IdsOf(data_test::Members(dump, {})), (std::vector<int>{10, 15, 20}));
    EXPECT_EQ(data_test::IdsOf(data_test::Members(dump, {20})),
              Join({Ids(0, 4, {6, 7, 20}), Ids(30, 38, {40, 41, 100, 101})}));
    EXPECT_EQ(data_test::IdsOf(data_test::Members(dump, {15, 132})), Ids(0, 21));
    // The path leads through member 20 and its member 40 to member 0, an array with one number for
    // each point.
    const auto* values = data_test::Members(dump, {20, 40, 0})->items[0].find("value");
    EXPECT_EQ(values->find("items")->items.size(), points);
    EXPECT_EQ(values->find("elem")->text, "13");
  }
}

TEST(SpectrumDataset, EveryStoredObjectRoundTripsByteForByte) {
  SaDataset from, to;
  fx::FillSpectrumDataset(from);
  auto& a = from.applicationData;
  auto& b = to.applicationData;
  // Points that a file does not carry stay as they were: start both sides alike.
  for (auto* t : {&b.trace1, &b.trace2}) t->reset();
  // The limit lines and memory traces need the same start as the plain traces, because the
  // comparison below covers whole records and not just the stored points.
  for (auto* t : {&b.memoryTrace1, &b.memoryTrace2}) t->reset();
  for (auto* l : {&b.limitLine1, &b.limitLine2, &b.semLimitLine}) l->resetLimitLine();
  data_test::RoundTrip(from, to);
  const std::vector<std::pair<const LargeDOB*, const LargeDOB*>> objects = {
      {&a.trace1, &b.trace1},
      {&a.trace2, &b.trace2},
      {&a.memoryTrace1, &b.memoryTrace1},
      {&a.memoryTrace2, &b.memoryTrace2},
      {&a.freqCount, &b.freqCount},
      {&a.occupiedBandwidth, &b.occupiedBandwidth},
      {&a.adjacentChannelPower, &b.adjacentChannelPower},
      {&a.adjacentChannelPowerLimits, &b.adjacentChannelPowerLimits},
      {&a.thdResult, &b.thdResult},
      {&a.amModDepth, &b.amModDepth},
      {&a.semLimitLine, &b.semLimitLine},
      {&a.semLimits, &b.semLimits},
      {&a.limitLine1, &b.limitLine1},
      {&a.limitLine2, &b.limitLine2},
      {&a.shoulderAttenuation, &b.shoulderAttenuation},
      {&from.getSystemApplicationData().gpsData, &to.getSystemApplicationData().gpsData}};
  // memcmp covers the complete record, including points past the stored count, so a field that is
  // missing on either the writing or the reading side shows up without being listed here.
  for (const auto& [x, y] : objects)
    EXPECT_EQ(std::memcmp(x->data(), y->data(), x->dataSize()), 0) << x->name();
  // These two are not in the list of records above and are compared by value instead.
  EXPECT_EQ(b.carrierNoise.value, 41.0);
  EXPECT_TRUE(b.dirtyFlag.value);
}

TEST(SpectrumDataset, StreamParameter10KeepsOnlyTheSetup) {
  const std::string bytes = fx::SpectrumFixtureBytes({.param = 10});
  const auto dump = data_test::DumpJson(bytes);
  EXPECT_EQ(data_test::IdsOf(data_test::Members(dump, {})), (std::vector<int>{10, 15, 20}));
  // The root still has its three members, but the system data is an empty composite and the
  // application data holds just member 0, the setup.
  EXPECT_EQ(data_test::IdsOf(data_test::Members(dump, {15})), std::vector<int>{});
  EXPECT_EQ(data_test::IdsOf(data_test::Members(dump, {20})), std::vector<int>{0});

  // Read into a dataset with results, it changes none of them.
  SaDataset dataset;
  // The dataset is filled before the load, so a result cleared or reset by reading the setup-only
  // file would fail the full check that follows; 631 is the point count the fixture uses when none
  // is given.
  fx::FillSpectrumDataset(dataset);
  data_test::LoadBytes(dataset, bytes);
  ExpectSpectrumFixture(dataset, 631);
}

TEST(SpectrumDataset, MembersAFileLacksKeepTheirValues) {
  // An application data composite with only the setup and the first trace.
  SaDataset source;
  // 101 points differ from the 631 of a new trace, so the counts below tell a trace that was
  // loaded from one that was left alone.
  fx::FillSpectrumDataset(source, {.points = 101});
  medax_test::Probe app, root;
  app.both = [&](ser::MemberMap& m) {
    m.add(0, ser::Var(source.applicationData.setup));
    m.add(1, ser::Var(source.applicationData.trace1));
  };
  root.both = [&](ser::MemberMap& m) { m.add(20, ser::Var(app)); };
  const std::string partial = data_test::ContainerBytes(root);

  SaDataset fresh;
  data_test::LoadBytes(fresh, partial);
  EXPECT_EQ(fresh.getTraceDOB(0)->getNumberOfPoints(), 101u);
  EXPECT_EQ(fresh.getTraceDOB(1)->getNumberOfPoints(), 631u);  // as constructed
  // A new second trace has two detector series, whereas the fixture's second trace has one, so
  // this too shows that the trace was not touched.
  EXPECT_EQ(fresh.getTraceDOB(1)->getDetectorSeriesCount(), 2u);
  EXPECT_FALSE(fresh.getChannelPowerDOB()->isValid());
  EXPECT_EQ(fresh.getSystemApplicationData().gpsData.getFactor(), 1.0);
  EXPECT_EQ(fresh.getSystemApplicationData().bnc1Mode.getValue(), Bnc1Mode{0});

  // The partial file replaces the first trace, 631 points becoming 101, and everything checked
  // after that still has the value from the first load, not the one from construction.
  SaDataset reused;  // a second load without an unload
  data_test::LoadBytes(reused, fx::SpectrumFixtureBytes());
  data_test::LoadBytes(reused, partial);
  EXPECT_EQ(reused.getTraceDOB(0)->getNumberOfPoints(), 101u);
  EXPECT_EQ(reused.getTraceDOB(1)->getNumberOfPoints(), 631u);
  EXPECT_EQ(reused.getTraceDOB(1)->getTraceDetector(0), TraceDetector{1});
  EXPECT_EQ(reused.getChannelPowerDOB()->value, -23.5);
  EXPECT_EQ(reused.getSystemApplicationData().bnc1Mode.getValue(), Bnc1Mode{2});
}

TEST(SpectrumDataset, GettersAndInstanceNames) {
  SaDataset d;
  auto& app = d.applicationData;
  // An index outside the range is treated differently by each getter: the trace getter falls back
  // to the first trace for 7, while the limit line getter gives null for 2 and the marker getter
  // null for 6.
  EXPECT_EQ(d.getTraceDOB(7), &app.trace1);
  EXPECT_EQ(d.getTraceDOB(1), &app.trace2);
  EXPECT_EQ(d.getMemoryTraceDOB(1), &app.memoryTrace2);
  EXPECT_EQ(d.getMemoryTraceDOB(0), &app.memoryTrace1);
  EXPECT_EQ(d.getLimitLineDOB(0), &app.limitLine1);
  EXPECT_EQ(d.getLimitLineDOB(1), &app.limitLine2);
  EXPECT_EQ(d.getLimitLineDOB(2), nullptr);
  EXPECT_EQ(d.getHvmMarker(2), app.trace1.getMarker(2));
  EXPECT_EQ(d.getHvmMarker(6), nullptr);
  EXPECT_EQ(d.getSetup(), &app.setup);
  // The names are compared letter by letter as they stand, including the second capital in
  // "CHannelPower" and the missing number in "MemoryTrace".
  const std::vector<std::pair<const DOB*, std::string>> names = {
      {&app.trace1, "Trace1"},
      {&app.memoryTrace2, "MemoryTrace"},
      {d.getChannelPowerDOB(), "CHannelPower"},
      {d.getThdResultDOB(), "ThdResultDOB"},
      {d.getShoulderAttenuationDOB(), "ShoulderAttenuationData"},
      {d.getSemLimitLineDOB(), "SemLimitLine"},
      {d.getLimitLineDOB(1), "LimitLine[1]"},
      {d.getCarrierNoiseDOB(), "CarrierNoise"}};
  for (const auto& [object, name] : names) EXPECT_EQ(object->name(), name);
}

// stateFlag is raised by the dirty flag or by one of the status bits 0x0100, 0x4000 and 0x8000,
// and secondFlag by 0x0200 alone. 0x0400 raises neither, and 0xC300 combines bits of both groups
// and raises both.
TEST(SpectrumDataset, TraceStateFlags) {
  struct Case {
    bool dirty;
    uint32_t status;
    bool state, second;
  };
  for (const Case& c : {Case{false, 0, false, false}, Case{false, 0x4000, true, false},
                        Case{false, 0x0200, false, true}, Case{false, 0x0100, true, false},
                        Case{false, 0x8000, true, false}, Case{true, 0, true, false},
                        Case{false, 0x0400, false, false}, Case{false, 0xC300, true, true}}) {
    // A new dataset for each case keeps the flags of one case out of the next.
    SaDataset d;
    d.getDirtyFlagDOB()->value = c.dirty;
    d.getTraceStatusDOB()->value = c.status;
    EXPECT_EQ(d.getTraceState().stateFlag, c.state) << c.status;
    EXPECT_EQ(d.getTraceState().secondFlag, c.second) << c.status;
  }
}

TEST(SpectrumDataset, AWrongTypeFailsAndReleasesTheTraceLock) {
  SaDataset d;
  uint32_t wrong = 1;  // member 110 is a double
  // The probes nest the wrong value as root member 20, its member 6, and in that member 110, so
  // the read fails while it is inside a trace.
  medax_test::Probe trace, app, root;
  trace.both = [&](ser::MemberMap& m) { m.add(110, ser::Var(wrong)); };
  app.both = [&](ser::MemberMap& m) { m.add(6, ser::Var(trace)); };
  root.both = [&](ser::MemberMap& m) { m.add(20, ser::Var(app)); };
  EXPECT_TRUE(medax_test::Raises<ser::TypeMismatch>([&] { data_test::RoundTrip(root, d); },
                                                    ser::kErrUnexpectedType));
  // A complete load on a second thread has to get through the traces again, so a lock left behind
  // by the failed read would stop it and trip the time limit.
  WithinSeconds([&] { data_test::LoadBytes(d, fx::SpectrumFixtureBytes()); });
  EXPECT_EQ(d.getTraceDOB(1)->getXStop(), fx::kXStop);
}

}  // namespace data_dataset_test
}  // namespace
