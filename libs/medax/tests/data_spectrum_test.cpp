// Spectra, markers and the spectrum-mode trace objects: reset values, the point index and x
// conversions, the settings copy and the byte copies, memory and limit-line traces, and the
// member ids they are stored under.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "data/SpectrumTraces.h"
#include "data_test_util.h"
#include "test_util.h"

namespace {
namespace data_spectrum_test {

using namespace Sys;
using namespace Sys::SA;
using data_test::Ids;
using data_test::Join;
using data_test::StoredIds;
namespace ser = Sys::Serialization;

namespace {

using LimitLine = LimitLineTraceDOBBase<double, float, 631>;

// Every numeric value of a marker, in field order.
std::vector<const Numeric<double>*> Doubles(const HvmMarker& m) {
  // The pointers refer into the marker, so the list is usable only while the marker lives. The
  // float and on/off values have other types and are missing here; a test that covers the whole
  // marker has to check them separately.
  return {&m.getPosition(),      &m.getDoubleValueA(0), &m.getDoubleValueA(1),
          &m.getDoubleValueB(0), &m.getDoubleValueB(1), &m.getDoubleValueC()};
}

// The spectrum ids of a four-series trace.
std::vector<int> SpectrumIds() {
  // The expected list of the memory trace is built on this one, with ids 140 to 146 added, so a
  // change here moves both expectations.
  return Join({Ids(0, 4), Ids(6, 12, {70, 71}), Ids(100, 120, {122})});
}

}  // namespace

// Construction and reset() leave different states. A new object is zero-filled, so its detector 0
// counts as two series and its point-list entries read 0, a valid index. Only reset() gives a
// detector without series and entries of -1, which is why the tests below call it before they rely
// on an empty list.
TEST(Spectrum, FreshAndResetStates) {
  HvmSpectrumDOB t("Trace1");
  EXPECT_EQ(t.getDetectorSeriesCount(), 2u);  // zero-filled: detector 0
  EXPECT_EQ(t.getNumberOfPoints(), 631u);
  EXPECT_EQ(t.getPointListEntry(31), 0);

  // The pointer is taken before reset() and read again after it, so the test also requires that
  // reset() clears the markers in place and does not replace them.
  auto* marker = dynamic_cast<HvmMarker*>(t.getMarker(3));
  ASSERT_NE(marker, nullptr);
  marker->setEnabled(true);
  marker->getLevel().setThirdValue(9.0);
  t.reset();
  EXPECT_EQ(t.getDetectorSeriesCount(), 0u);
  EXPECT_EQ(t.getTraceMode(1), TraceMode{4});
  EXPECT_EQ(t.getTraceMathMode(0), TraceMathMode{3});
  EXPECT_EQ(t.getIntMinimum(), 2147483647);
  // The two extremes start crossed, the minimum at the largest int32_t and the maximum at the
  // smallest. The smallest is written as a difference because 2147483648 does not fit an int.
  EXPECT_EQ(t.getIntMaximum(), -2147483647 - 1);
  EXPECT_EQ(t.getPointListEntry(0), -1);
  EXPECT_EQ(t.getPointListEntry(31), -1);
  EXPECT_EQ(t.getPointListCount(), 0u);
  EXPECT_FALSE(marker->isEnabled());
  EXPECT_EQ(marker->getLevel().getThirdValue(), 1.0);
  for (const auto* n : Doubles(*marker)) EXPECT_EQ(n->getThirdValue(), 1.0);
  EXPECT_EQ(marker->getFloatValue(1).getThirdValue(), 1.0);
  EXPECT_EQ(marker->getOnOffValue2().getThirdValue(), 1.0);
  // Markers run from 0 to 5. An index beyond them yields null, while the detector and point-list
  // setters throw for theirs, so callers must test the pointer.
  EXPECT_EQ(t.getMarker(6), nullptr);

  struct Detector {
    uint32_t value, series;
  };
  // Detector 0 takes two series and 7 none; the other values tried take one.
  for (auto d : {Detector{0, 2}, Detector{7, 0}, Detector{1, 1}, Detector{6, 1}}) {
    t.setTraceDetector(TraceDetector{d.value}, 0);
    EXPECT_EQ(t.getDetectorSeriesCount(), d.series) << d.value;
  }
  EXPECT_THROW(t.setTraceDetector(TraceDetector{0}, 2), std::out_of_range);
}

TEST(Spectrum, PointListAndPackedField) {
  HvmSpectrumDOB t("Trace1");
  t.reset();
  // Writing entry 5 of an empty list raises the count to 6, the highest written index plus one,
  // and the skipped entries 0 to 4 stay -1. The later write to entry 2 lies inside the list and
  // leaves the count alone.
  t.setPointListEntry(5, 17);
  EXPECT_EQ(t.getPointListCount(), 6u);
  for (uint32_t k = 0; k < 5; ++k) EXPECT_EQ(t.getPointListEntry(k), -1);
  EXPECT_EQ(t.getPointListEntry(5), 17);
  t.setPointListEntry(2, 3);
  EXPECT_EQ(t.getPointListCount(), 6u);
  EXPECT_THROW(t.setPointListEntry(32, 1), std::out_of_range);

  // Both parts behave as one 32-bit word, with the low part in bits 0 to 7 and the high part in
  // the rest. Of 0x1234 only 0x34 is kept, and the 0xFF at the bottom of the first high value
  // never shows. Setting one part must leave the other as it was, so the low part is still 0x34
  // after the second high value.
  t.setPackedHigh(0xABCD00FFu);
  t.setPackedLow(0x1234);
  EXPECT_EQ(t.getPackedLow(), 0x34u);
  EXPECT_EQ(t.getPackedHigh(), 0xABCD0000u);
  t.setPackedHigh(0x100);
  EXPECT_EQ(t.getPackedLow(), 0x34u);
  EXPECT_EQ(t.getPackedHigh(), 0x100u);

  t.setCountField(3);
  t.setReferenceCount(3);
  EXPECT_TRUE(t.isCountReached());
  t.setReferenceCount(4);
  EXPECT_FALSE(t.isCountReached());
}

TEST(Spectrum, XToPointIndex) {
  struct Case {
    double start, stop;
    uint32_t points;
    double x;
    bool inside;
    uint32_t index;
    int32_t side;
  };
  // The index is the rounded value of (x - start) / (stop - start) * (points - 1): 1.5 MHz on 631
  // points gives 0.5 * 630 = 315, and 0.49 of a step rounds to 0 where 0.51 rounds to 1. Both ends
  // belong to the range. Outside it the result is false with index 0, and side tells below (-1)
  // from above (1). False with side 0 means that no index can be formed, for want of points or
  // span.
  for (const Case& c : {
           Case{1e6, 2e6, 631, 1.5e6, true, 315, 0}, Case{1e6, 2e6, 631, 0.5e6, false, 0, -1},
           Case{1e6, 2e6, 631, 2.5e6, false, 0, 1}, Case{1e6, 2e6, 631, 1e6, true, 0, 0},
           Case{1e6, 2e6, 631, 2e6, true, 630, 0},
           Case{1e6, 2e6, 631, 1e6 + 1e6 / 630 * 0.49, true, 0, 0},
           Case{1e6, 2e6, 631, 1e6 + 1e6 / 630 * 0.51, true, 1, 0},
           Case{1e6, 2e6, 401, 1.5e6, true, 200, 0},
           Case{1e6, 2e6, 0, 1.5e6, false, 0, 0},     // no points
           Case{1e6, 1e6, 631, 1e6, false, 0, 0},     // no span, x inside it
           Case{2e6, 1e6, 631, 0.5e6, false, 0, -1},  // reversed span
       }) {
    HvmSpectrumDOB t("Trace1");
    t.setXStart(c.start);
    t.setXStop(c.stop);
    t.setNumberOfPoints(c.points);
    // Starting at 99 shows that both outputs are written even when the call returns false.
    uint32_t index = 99;
    int32_t side = 99;
    EXPECT_EQ(t.xToPointIndex(c.x, index, side), c.inside) << c.x << " " << c.points;
    EXPECT_EQ(index, c.index) << c.x << " " << c.points;
    EXPECT_EQ(side, c.side) << c.x << " " << c.points;
  }
}

TEST(Spectrum, PointIndexToX) {
  HvmSpectrumDOB t("Trace1");
  t.setXStart(0.1);
  t.setXStop(0.7);
  // The last point is compared without tolerance, since adding up steps from the start could miss
  // the stop by a rounding error. Inner points need only agree to within a few units in the last
  // place.
  EXPECT_EQ(t.pointIndexToX(630), 0.7);  // exactly the stop
  EXPECT_EQ(t.pointIndexToX(0), 0.1);
  EXPECT_DOUBLE_EQ(t.pointIndexToX(315), 0.4);
  // The step follows the point count, not the fixed 631: index 100 of 401 points is a quarter of
  // the span, 0.1 + 0.6 / 4 = 0.25.
  t.setNumberOfPoints(401);
  EXPECT_EQ(t.pointIndexToX(400), 0.7);
  EXPECT_DOUBLE_EQ(t.pointIndexToX(100), 0.25);
  EXPECT_TRUE(t.isPointIndexInside(400));
  EXPECT_FALSE(t.isPointIndexInside(401));
}

TEST(Spectrum, SettingsCopyLeavesValuesAndMarkers) {
  HvmSpectrumDOB from("Trace2"), to("Trace1");
  from.reset();
  to.reset();
  from.setNumberOfPoints(301);
  from.setValidPointCount(301);
  from.setRange(10, 20);
  from.setFlags(0x3);
  from.setXStart(5e6);
  from.setXStop(6e6);
  from.setTraceDetector(TraceDetector{0}, 0);
  from.setTraceMode(TraceMode{1}, 1);
  from.setThirdSeriesOn(true);
  from.setPointListEntry(2, 42);
  from.setPackedLow(7);
  from.setSpareInt(-4);
  from.setStateFlag(true);
  from.getYSeries(1).setValid(true);
  from.getYSeries(1).setUnit(Unit::dBuV);
  from.getYSeries(1).setParameterA(9.0);
  from.getYValues(1)[0] = 3.0f;
  from.getMarker(0)->setEnabled(true);
  from.getMarker(1)->setEnabled(true);
  // The target gets a flag and a marker of its own, so that merging can be told from overwriting:
  // 0x8 joined with 0x3 gives 0xB, and marker 5 must stay on.
  to.setFlags(0x8);
  to.getMarker(5)->setEnabled(true);

  to.assignSpectrum(from);
  EXPECT_EQ(to.getNumberOfPoints(), 301u);
  EXPECT_EQ(to.getValidPointCount(), 301u);
  EXPECT_EQ(to.getRangeStart(), 10u);
  EXPECT_EQ(to.getFlags(), 0xBu);  // union
  EXPECT_EQ(to.getXStop(), 6e6);
  EXPECT_EQ(to.getDetectorSeriesCount(), 2u);
  EXPECT_EQ(to.getTraceMode(1), TraceMode{1});
  EXPECT_TRUE(to.getThirdSeriesOn());
  EXPECT_EQ(to.getPointListCount(), 3u);
  EXPECT_EQ(to.getPointListEntry(2), 42);
  EXPECT_EQ(to.getPackedLow(), 7u);
  EXPECT_EQ(to.getSpareInt(), -4);
  EXPECT_TRUE(to.getYSeries(1).isValid());
  EXPECT_EQ(to.getYUnit(1), Unit::dBuV);
  // Not copied: values, series parameters, the state flag, the markers.
  EXPECT_EQ(to.getYValues(1)[0], InvalidPoint<float>::value);
  EXPECT_EQ(to.getYParameterA(1), 0.0);
  EXPECT_FALSE(to.getStateFlag());
  EXPECT_FALSE(to.getMarker(0)->isEnabled());
  EXPECT_TRUE(to.getMarker(5)->isEnabled());
}

// Series 0 is in each expected list, even for detector 7, whose series count is 0. Detector 0 adds
// series 1 and the third-series switch adds series 2. Series 3 is filled as well but appears in no
// list, so it must not be copied.
TEST(Spectrum, UsedSeriesAreCopiedWithTheirValues) {
  struct Case {
    uint32_t detector;
    bool third;
    std::vector<uint32_t> used;
  };
  for (const Case& c : {Case{0, true, {0, 1, 2}}, Case{1, false, {0}}, Case{7, true, {0, 2}}}) {
    HvmSpectrumDOB from("Trace2"), to("Trace1");
    from.reset();
    to.reset();
    from.setTraceDetector(TraceDetector{c.detector}, 0);
    from.setThirdSeriesOn(c.third);
    // Each series gets a different value, so a copy into the wrong series would show.
    for (uint32_t s = 0; s < 4; ++s) from.getYValues(s)[7] = 10.0f + s;

    // The 9 must survive in front. A caller that reuses a vector has to clear it first, or old
    // indices stay in the list.
    std::vector<uint32_t> used{9};
    from.getUsedTraceIndices(used);  // appends
    std::vector<uint32_t> expected{9};
    expected.insert(expected.end(), c.used.begin(), c.used.end());
    EXPECT_EQ(used, expected);

    to.copyUsedSeries(from);
    for (uint32_t s = 0; s < 4; ++s) {
      const bool copied = std::find(c.used.begin(), c.used.end(), s) != c.used.end();
      EXPECT_EQ(to.getYValues(s)[7], copied ? 10.0f + s : InvalidPoint<float>::value)
          << c.detector << " series " << s;
    }
  }
}

TEST(Spectrum, ByteCopiesAcceptOnlyTheSameClass) {
  HvmSpectrumDOB a("Trace1"), b("Trace2");
  HvmMemoryDOB m1("MemoryTrace"), m2("MemoryTrace");
  a.reset();
  a.getYValues(3)[630] = 1.5f;
  a.getMarker(4)->getPosition().setValue(7e6);
  a.setSpareInt(12);
  b.copyDataFrom(a);
  // The comparison spans the whole record, so a field that the copy left out would show up here
  // without a check of its own.
  EXPECT_EQ(std::memcmp(a.data(), b.data(), a.dataSize()), 0);
  EXPECT_EQ(b.getMarker(4)->getPosition().getValue(), 7e6);
  EXPECT_THROW(b.copyDataFrom(m1), std::invalid_argument);
  EXPECT_THROW(m1.copyDataFrom(a), std::invalid_argument);

  m1.reset();
  m1.setMemoryDoubleD(3.0);
  // The setters reach only the first entry of each pair, so the second is written through the
  // record. A byte copy carries it, unlike assignSpectrum.
  m1.memoryRecord()->memoryDoubleD[1] = 4.0;
  m1.getYValues(0)[0] = 2.0f;
  m2.copyDataFrom(m1);
  EXPECT_EQ(std::memcmp(m1.data(), m2.data(), m1.dataSize()), 0);
  EXPECT_EQ(static_cast<double>(m2.memoryRecord()->memoryDoubleD[1]), 4.0);

  // Through the data class, a memory trace takes the spectrum part only.
  HvmMemoryData& data = m2;
  m2.setMemoryDoubleD(-1.0);
  // The qualified name selects the spectrum version of the copy, which accepts this source,
  // whereas the same call on a memory trace object throws above. The -1.0 set before shows that
  // the memory fields are not touched.
  data.HvmSpectrumData::copyDataFrom(a);
  EXPECT_EQ(m2.getYValues(3)[630], 1.5f);
  EXPECT_EQ(m2.getMemoryDoubleD(), -1.0);
}

TEST(MemoryTrace, ResetAndAssignCoverTheFirstEntriesOfThePairs) {
  HvmMemoryDOB from("MemoryTrace"), to("MemoryTrace");
  from.reset();
  EXPECT_EQ(from.getMemoryDoubleA(), 1.0);
  EXPECT_EQ(from.getMemoryScaleType(), ScaleType{2});
  EXPECT_EQ(from.getMemoryAmptUnit(), AmptUnit{9});
  // Unlike the setters and assignSpectrum, reset() covers both entries of a pair.
  EXPECT_EQ(static_cast<double>(from.memoryRecord()->memoryDoubleA[1]), 1.0);
  EXPECT_EQ(from.memoryRecord()->memoryAmptUnit[1], AmptUnit{9});

  from.setMemoryDoubleA(2.0);
  from.setMemoryScaleType(ScaleType{1});
  from.setMemoryDoubleB(-3.0);
  from.setMemoryDoubleC(4.0);
  from.setMemoryDoubleD(5.0);
  from.setMemoryRfInput(RfInput{3});
  from.setMemoryAmptUnit(AmptUnit{1});
  // The second entries differ, 77 in the source and 11 in the target, so the 11 found afterwards
  // proves that assignSpectrum left that entry alone.
  from.memoryRecord()->memoryDoubleB[1] = 77.0;
  from.setNumberOfPoints(101);
  to.memoryRecord()->memoryDoubleB[1] = 11.0;

  to.assignSpectrum(from);  // a memory source: the pairs too
  EXPECT_EQ(to.getNumberOfPoints(), 101u);
  EXPECT_EQ(to.getMemoryDoubleA(), 2.0);
  EXPECT_EQ(to.getMemoryScaleType(), ScaleType{1});
  EXPECT_EQ(to.getMemoryDoubleB(), -3.0);
  EXPECT_EQ(to.getMemoryDoubleC(), 4.0);
  EXPECT_EQ(to.getMemoryDoubleD(), 5.0);
  EXPECT_EQ(to.getMemoryRfInput(), RfInput{3});
  EXPECT_EQ(to.getMemoryAmptUnit(), AmptUnit{1});
  EXPECT_EQ(static_cast<double>(to.memoryRecord()->memoryDoubleB[1]), 11.0);

  HvmSpectrumDOB plain("Trace1");
  plain.setNumberOfPoints(55);
  to.assignSpectrum(plain);  // a spectrum source: settings only
  EXPECT_EQ(to.getNumberOfPoints(), 55u);
  EXPECT_EQ(to.getMemoryDoubleA(), 2.0);
}

TEST(LimitLine, ResetLimitLineAndTheTraceReset) {
  LimitLine line("LimitLine[0]");
  line.setLimitEnabled(true);
  line.getYValues(0)[3] = 1.0f;
  // A limit line thus survives a reset meant for measured traces; clearing it takes
  // resetLimitLine(), which also restores the 631 points and invalidates the x and y values.
  line.reset();  // does nothing for a limit line
  EXPECT_TRUE(line.isLimitEnabled());
  EXPECT_EQ(line.getYValues(0)[3], 1.0f);

  line.setPassFail(PassFailType::Type{1});
  line.setNumberOfPoints(3);
  line.resetLimitLine();
  EXPECT_FALSE(line.isLimitEnabled());
  EXPECT_EQ(line.getLimitType(), LimitType::Type{2});
  EXPECT_EQ(line.getTraceId(), TraceId::Type{2});
  EXPECT_EQ(line.getPassFail(), PassFailType::Type{0});
  EXPECT_EQ(line.getNumberOfPoints(), 631u);
  for (uint32_t k = 0; k < 631; ++k) {
    ASSERT_EQ(line.getYValues(0)[k], InvalidPoint<float>::value);
    ASSERT_EQ(static_cast<double>(line.getXValues(0)[k]), InvalidPoint<double>::value);
  }
}

TEST(TraceObjects, TypeNamesAndStoredIds) {
  HvmSpectrumDOB spectrum("Trace1");
  HvmMemoryDOB memory("MemoryTrace");
  LimitLine line("LimitLine[1]");
  // The type names are matched letter for letter and do not all follow the class names: HVM is in
  // capitals for the spectrum only, and a limit line reports SASpectrumDOB.
  EXPECT_EQ(spectrum.typeName(), "HVMSpectrumDOB");
  EXPECT_EQ(memory.typeName(), "HvmMemoryDOB");
  EXPECT_EQ(line.typeName(), "SASpectrumDOB");
  EXPECT_EQ(line.name(), "LimitLine[1]");

  EXPECT_EQ(StoredIds(spectrum), SpectrumIds());
  EXPECT_EQ(StoredIds(memory), Join({SpectrumIds(), Ids(140, 146)}));
  EXPECT_EQ(StoredIds(line), Join({Ids(0, 1), Ids(3, 9, {70, 71}), Ids(100, 103)}));
  EXPECT_EQ(StoredIds(spectrum, {118}), Join({Ids(0, 2, {6, 7}), Ids(40, 48)}));
  EXPECT_EQ(StoredIds(spectrum, {116, 1}), Ids(0, 4));
  // The memory pairs are collections of two.
  const auto dump = data_test::DumpJson(data_test::ContainerBytes(memory));
  for (const auto& member : data_test::Members(dump, {})->items) {
    // Ids are text in the dump and need converting. The spectrum's own ids end at 122, so 140 and
    // above selects the memory members only.
    if (std::stoi(member.find("id")->text) >= 140) {
      EXPECT_EQ(member.find("value")->find("items")->items.size(), 2u);
    }
  }
}

TEST(TraceObjects, RoundTripKeepsEveryStoredField) {
  HvmMemoryDOB from("MemoryTrace"), to("MemoryTrace");
  from.reset();
  to.reset();
  from.setNumberOfPoints(631);
  from.setValidPointCount(600);
  from.setXStart(1e9);
  from.setXStop(2e9);
  from.setLongField(0xFFFFFFFFu);
  from.setIntMinimum(-5);
  from.setPointListEntry(31, 8);
  from.setIsotropicAntennaDirection(IsotropicAntennaDirection{2});
  for (uint32_t s = 0; s < 4; ++s) {
    from.getYSeries(s).setValid(true);
    from.getYSeries(s).setParameterB(s);
    // Multiples of one half in this range are exact in a float, so the values can be compared
    // bytewise, and the offset by s keeps the series apart.
    for (uint32_t k = 0; k < 631; ++k) from.getYValues(s)[k] = 0.5f * k - s;
  }
  for (uint32_t m = 0; m < 6; ++m) {
    auto* marker = dynamic_cast<HvmMarker*>(from.getMarker(m));
    marker->setEnabled(m % 2 == 0);
    marker->getDoubleValueB(1).setValue(m * 1.5);
    marker->getOnOffValue1().setSecondValue(OffOnType::On);
  }
  from.setMemoryDoubleC(-8.0);
  // Setting a second entry directly checks that storing a pair keeps both halves.
  from.memoryRecord()->memoryRfInput[1] = RfInput{4};
  from.setThirdSeriesOn(true);
  data_test::RoundTrip(from, to);
  // Everything but the unstored spare field arrives; both records were reset alike.
  EXPECT_EQ(std::memcmp(from.data(), to.data(), from.dataSize()), 0);

  // A file with only the ids 108 and 109 fills the first two point-list entries.
  int32_t e0 = 4, e1 = 5;
  // The member map refers to e0 and e1, so both must outlive the round trip.
  medax_test::Probe old;
  old.both = [&](ser::MemberMap& m) {
    m.add(108, ser::Var(e0));
    m.add(109, ser::Var(e1));
  };
  data_test::RoundTrip(old, to);
  EXPECT_EQ(to.getPointListEntry(0), 4);
  EXPECT_EQ(to.getPointListEntry(1), 5);
  // Entry 31 still holds the 8 from the first round trip: a member absent from the file leaves the
  // target's value as it is. This check therefore depends on running after that trip.
  EXPECT_EQ(to.getPointListEntry(31), 8);
}

}  // namespace data_spectrum_test
}  // namespace
