// Series and traces: point counts kept as a complement, which values a series stores, the point
// count of traces of the older layout, maximum and minimum, and counts from a file that point
// past the series.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "data/Trace.h"
#include "data_test_util.h"
#include "test_util.h"

namespace {
namespace data_trace_test {

using namespace Sys;
namespace ser = Sys::Serialization;

namespace {

// Marks a point that holds no value: reset() leaves it in the y series, and the maximum and
// minimum searches pass over it.
constexpr float kInvalid = InvalidPoint<float>::value;

// The trace shape of the spectra (four float series over one x value) and of the limit line
// (one double and one float series of 631 points).
using SpectrumTrace = TraceData<double, float, 0, 4, 631>;
using LineTrace = TraceData<double, float, 1, 1, 631>;

// Keeps a trace together with the heap record it works on. The trace is built from record.get(),
// so `record` must stay declared first; swapping the two members would hand the trace a pointer
// from a unique_ptr not yet constructed. make_unique value-initializes the record, which is why
// tests that skip reset() start from zeros.
template <class T>
struct Owned {
  std::unique_ptr<typename T::Record> record = std::make_unique<typename T::Record>();
  T trace{record.get()};
};

// A stored series composite: `values` (none when empty) and the valid flag.
std::unique_ptr<medax_test::Probe> SeriesProbe(std::vector<float>& values, bool& valid) {
  auto p = std::make_unique<medax_test::Probe>();
  // The lambda holds references to the caller's `values` and `valid`, so both must outlive the
  // probe. They are looked at when the probe is serialized, not when it is built.
  p->both = [&](ser::MemberMap& m) {
    if (!values.empty()) m.add(0, ser::Var(values));
    m.add(3, ser::Var(valid));
  };
  return p;
}

}  // namespace

// The record stores how many points are missing from the capacity, so an all-zero record reads as
// a full trace of 631 points.
TEST(Trace, PointCountIsKeptAsItsComplement) {
  Owned<SpectrumTrace> t;
  EXPECT_EQ(t.trace.getNumberOfPoints(), 631u);  // zero-filled record
  EXPECT_EQ(t.trace.getValidPointCount(), 0u);
  EXPECT_EQ(t.trace.getRangeLength(), 0u);
  // A range other than zero, so that the checks below show setNumberOfPoints dropping it.
  t.trace.setRange(5, 9);
  t.trace.setNumberOfPoints(601);
  EXPECT_EQ(t.trace.getNumberOfPoints(), 601u);
  EXPECT_EQ(t.trace.getEndIndex(), 601u);
  // 631 - 601 = 30.
  EXPECT_EQ(t.record->missingPointCount, 30u);
  EXPECT_EQ(t.trace.getRangeStart(), 0u);
  EXPECT_EQ(t.trace.getRangeStop(), 0u);
  EXPECT_EQ(t.trace.getYEnd(2) - t.trace.getYValues(2), 601);
  EXPECT_EQ(t.trace.getMaxNumberOfPoints(), 631u);
}

TEST(Trace, ResetAndClear) {
  Owned<SpectrumTrace> t;
  t.trace.setNumberOfPoints(10);
  t.trace.setFlags(0x11);
  t.trace.setStateFlag(true);
  t.trace.getYSeries(3).setValid(true);
  t.trace.getYSeries(3).setUnit(Unit::dBm);
  // Set by hand to tell the two calls apart: reset() leaves the mark at 1, while clear() brings it
  // back to 0. They differ in the values too, with invalid points after reset() and plain zeros
  // after clear().
  t.record->writtenMark = 1;
  t.trace.reset();
  EXPECT_EQ(t.trace.getNumberOfPoints(), 631u);
  EXPECT_EQ(t.trace.getFlags(), 0u);
  EXPECT_FALSE(t.trace.getStateFlag());
  EXPECT_EQ(t.record->writtenMark, 1u);
  for (uint32_t s = 0; s < 4; ++s) {
    const auto& y = t.trace.getYSeries(s);
    EXPECT_FALSE(y.isValid());
    EXPECT_EQ(y.getUnit(), Unit::None);
    EXPECT_EQ(y.getParameterA(), 0.0);
    EXPECT_EQ(y.getParameterB(), 1.0);
    EXPECT_EQ(y.getValues()[0], kInvalid);
    EXPECT_EQ(y.getValues()[630], kInvalid);
  }
  t.trace.clear();
  EXPECT_EQ(t.record->writtenMark, 0u);
  EXPECT_EQ(t.trace.getYSeries(0).getValues()[0], 0.0f);
  // The four y series have indexes 0 to 3, so 4 is the first index out of range.
  EXPECT_THROW(t.trace.getYSeries(4), std::out_of_range);
}

TEST(Trace, OnlyValidSeriesStoreTheirPointsInUse) {
  Owned<SpectrumTrace> source;
  source.trace.reset();
  source.trace.setNumberOfPoints(301);
  auto& y0 = source.trace.getYSeries(0);
  y0.setValid(true);
  // Fills the whole capacity, past the 301 points in use, so that anything stored beyond index 300
  // would show up in the copy.
  for (uint32_t k = 0; k < 631; ++k) y0.getValues()[k] = static_cast<float>(k);
  source.trace.getYSeries(1).getValues()[0] = 5.0f;  // not valid: not stored

  const auto dump = data_test::DumpJson(data_test::ContainerBytes(source.trace));
  // Four y series: the trace fields start at id 6.
  EXPECT_EQ(data_test::IdsOf(data_test::Members(dump, {})),
            data_test::Join({data_test::Ids(0, 4), data_test::Ids(6, 12, {70, 71})}));
  // Id 0 inside a series composite is its values. Only y series 0, stored at id 1, is valid; y
  // series 1 (id 2) and the x series (id 0) are written without that member.
  EXPECT_EQ(data_test::IdsOf(data_test::Members(dump, {1})), (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(data_test::IdsOf(data_test::Members(dump, {2})), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(data_test::IdsOf(data_test::Members(dump, {0})), (std::vector<int>{1, 2, 3, 4}));
  const auto* values = data_test::Members(dump, {1})->items[0].find("value")->find("items");
  EXPECT_EQ(values->items.size(), 301u);

  Owned<SpectrumTrace> copy;
  // A value the file does not contain: it must survive the read, because a series stored without
  // values leaves the target's points alone.
  copy.trace.getYSeries(1).getValues()[0] = -1.0f;
  data_test::RoundTrip(source.trace, copy.trace);
  EXPECT_EQ(copy.trace.getNumberOfPoints(), 301u);
  EXPECT_EQ(copy.trace.getYSeries(0).getStoredCount(), 301u);
  EXPECT_EQ(copy.trace.getYSeries(0).getValues()[300], 300.0f);
  // Still the zero of the fresh record, although the source held 301.0 here.
  EXPECT_EQ(copy.trace.getYSeries(0).getValues()[301], 0.0f);
  EXPECT_EQ(copy.trace.getYSeries(1).getStoredCount(), 0u);
  EXPECT_EQ(copy.trace.getYSeries(1).getValues()[0], -1.0f);
  // The test never sets the mark on either trace, so the 1 comes from writing and reading.
  EXPECT_EQ(copy.record->writtenMark, 1u);
}

// Writing 301 points must not cap what a later read into the same object takes.
TEST(Trace, AWriteDoesNotLimitALaterRead) {
  Owned<SpectrumTrace> full;
  full.trace.setNumberOfPoints(631);
  full.trace.getYSeries(0).setValid(true);
  // The last element serves as the probe: a read cut off at 301 points would leave it at 0.
  full.trace.getYSeries(0).getValues()[630] = 42.0f;
  const std::string fullFile = data_test::ContainerBytes(full.trace);

  Owned<SpectrumTrace> t;
  t.trace.setNumberOfPoints(301);
  t.trace.getYSeries(0).setValid(true);
  // The bytes are dropped; the write is done only for what it may leave behind in `t`.
  data_test::ContainerBytes(t.trace);
  data_test::LoadBytes(t.trace, fullFile);
  EXPECT_EQ(t.trace.getNumberOfPoints(), 631u);
  EXPECT_EQ(t.trace.getYSeries(0).getStoredCount(), 631u);
  EXPECT_EQ(t.trace.getYSeries(0).getValues()[630], 42.0f);
}

TEST(Trace, OlderLayoutTakesThePointCountFromTheFirstFilledValidSeries) {
  struct Case {
    const char* name;
    bool withMark;  // ids 70 = 1 and 71 present
    size_t y0, y1;  // values stored in y series 0 and 1
    bool y0Valid;
    uint32_t expected;  // points after the read (the trace held 500 before)
  };
  // Without ids 70 and 71, the first series that is valid and has values gives the count: 401, or
  // 200 once series 0 is not valid. With nothing stored, the earlier 500 stays. With the mark, the
  // missing count of 0 decides, 631 - 0 = 631, and the series lengths are ignored.
  for (const Case& c : {Case{"first series", false, 401, 200, true, 401},
                        Case{"first series not valid", false, 401, 200, false, 200},
                        Case{"no values stored", false, 0, 0, true, 500},
                        Case{"written mark", true, 401, 200, true, 631}}) {
    std::vector<float> v0(c.y0, 1.0f), v1(c.y1, 2.0f);
    bool valid0 = c.y0Valid, valid1 = true;
    auto s0 = SeriesProbe(v0, valid0);
    auto s1 = SeriesProbe(v1, valid1);
    uint32_t mark = 1, missing = 0;
    medax_test::Probe root;
    root.both = [&](ser::MemberMap& m) {
      m.add(1, ser::Var(*s0));
      m.add(2, ser::Var(*s1));
      if (c.withMark) {
        m.add(70, ser::Var(mark));
        m.add(71, ser::Var(missing));
      }
    };
    Owned<SpectrumTrace> t;
    t.trace.setNumberOfPoints(500);
    data_test::RoundTrip(root, t.trace);
    EXPECT_EQ(t.trace.getNumberOfPoints(), c.expected) << c.name;
  }

  // A trace with an x series of N points asks the x series first.
  std::vector<float> y(50, 1.0f);
  // 77 x values against 50 y values, so the result tells which series was asked.
  std::vector<double> x(77);
  for (size_t k = 0; k < x.size(); ++k) x[k] = 10.0 * k;
  bool valid = true;
  medax_test::Probe xs, ys, line;
  xs.both = [&](ser::MemberMap& m) {
    m.add(0, ser::Var(x));
    m.add(3, ser::Var(valid));
  };
  ys.both = [&](ser::MemberMap& m) {
    m.add(0, ser::Var(y));
    m.add(3, ser::Var(valid));
  };
  line.both = [&](ser::MemberMap& m) {
    m.add(0, ser::Var(xs));
    m.add(1, ser::Var(ys));
  };
  Owned<LineTrace> l;
  data_test::RoundTrip(line, l.trace);
  EXPECT_EQ(l.trace.getNumberOfPoints(), 77u);
  // The last x goes by the valid point count, so it is set first: index 76 holds 10 * 76 = 760.
  l.trace.setValidPointCount(77);
  EXPECT_EQ(l.trace.getLastX(0), 760.0);
}

TEST(Series, MaximumAndMinimumSkipInvalidPoints) {
  struct Case {
    std::vector<float> points;
    uint32_t valid;
    long maximum, minimum;  // indexes of the results
  };
  // In order: of two equal maxima the first wins (index 2, not 3); a leading invalid point is
  // skipped; with only invalid points, or a valid count of 0, both results are the first element;
  // points past the valid count are ignored, so 9.0 at index 1 does not count when one point is
  // valid.
  for (const Case& c : {Case{{3.0f, kInvalid, 7.0f, 7.0f}, 4, 2, 0},
                        Case{{kInvalid, 1.0f, 2.0f}, 3, 2, 1}, Case{{kInvalid, kInvalid}, 2, 0, 0},
                        Case{{9.0f, 1.0f}, 0, 0, 0}, Case{{5.0f, 9.0f, 1.0f}, 1, 0, 0}}) {
    Owned<SpectrumTrace> t;
    auto& y = t.trace.getYSeries(1);
    std::copy(c.points.begin(), c.points.end(), y.getValues());
    t.trace.setValidPointCount(c.valid);
    EXPECT_EQ(y.getMaximum() - y.getValues(), c.maximum) << c.valid;
    EXPECT_EQ(y.getMinimum() - y.getValues(), c.minimum) << c.valid;
  }
  // Double series: the limit line's x values.
  Owned<LineTrace> l;
  // Needed for index 1, which is never assigned: left at the zero of a fresh record, it would be
  // the minimum instead of 1e6.
  l.trace.reset();
  auto& x = l.trace.getXSeries(0);
  x.getValues()[0] = 2e6;
  x.getValues()[2] = 1e6;
  x.getValues()[3] = 5e6;
  l.trace.setValidPointCount(4);
  EXPECT_EQ(x.getMaximum() - x.getValues(), 3);
  EXPECT_EQ(x.getMinimum() - x.getValues(), 2);
}

TEST(Trace, FirstAndLastPoints) {
  Owned<SpectrumTrace> t;
  float* v = t.trace.getYValues(0);
  v[0] = 1.0f;
  v[4] = 5.0f;
  EXPECT_EQ(t.trace.getLastY(0), 1.0f);  // no valid points: the first
  t.trace.setValidPointCount(5);
  EXPECT_EQ(t.trace.getLastY(0), 5.0f);
  t.trace.setLastY(6.0f, 0);
  EXPECT_EQ(v[4], 6.0f);
  t.trace.setFirstX(1e6, 0);
  EXPECT_EQ(t.trace.getFirstX(0), 1e6);
  // Five points are valid by now, yet the last x stays on the single element there is.
  EXPECT_EQ(t.trace.getLastX(0), 1e6);  // a one-value x series
}

TEST(Trace, CountsFromAFileNeverPointPastTheSeries) {
  Owned<SpectrumTrace> t;
  t.trace.reset();
  // Written straight into the record, as a file read could leave it, bypassing the setters.
  t.record->validPointCount = 0xFFFFFFF0u;
  t.record->missingPointCount = 700;  // more missing than the trace holds: no points
  t.trace.setRange(3, 0x7FFFFFFF);
  auto& y = t.trace.getYSeries(0);
  // 631 - 700 would wrap around in unsigned arithmetic; the count stops at 0 instead.
  EXPECT_EQ(t.trace.getNumberOfPoints(), 0u);
  EXPECT_EQ(y.getEnd(), y.getValues());
  EXPECT_EQ(y.getValidEnd(), y.getValues() + 631);
  EXPECT_EQ(y.getRangeEnd(), y.getValues() + 631);
  EXPECT_EQ(y.getRangeBegin(), y.getValues() + 3);
  y.getValues()[630] = 4.0f;
  // The only point that is not invalid sits in the last slot, so the search has to cover all 631
  // values despite the huge count.
  EXPECT_EQ(y.getMaximum(), y.getValues() + 630);
  EXPECT_EQ(t.trace.getLastY(0), 4.0f);
  EXPECT_EQ(t.trace.getXValidEnd(0), t.trace.getXValues(0) + 1);
  // Written out, such a trace stores no values beyond what it holds.
  y.setValid(true);
  // Id 0 is present because the valid flag decides it, even with no points in use.
  EXPECT_EQ(data_test::IdsOf(
                data_test::Members(data_test::DumpJson(data_test::ContainerBytes(t.trace)), {1})),
            (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(Series, AssignCopiesTheWholeRecordOfTheSameKind) {
  Owned<SpectrumTrace> a, b;
  auto& from = a.trace.getYSeries(2);
  from.setUnit(Unit::dBuV);
  from.setParameterB(3.0);
  // Beyond any count in use: the assignment copies the full capacity, and between series of
  // different index.
  from.getValues()[630] = 8.0f;
  b.trace.getYSeries(1).assign(from);
  EXPECT_EQ(b.trace.getYSeries(1).getUnit(), Unit::dBuV);
  EXPECT_EQ(b.trace.getYSeries(1).getParameterB(), 3.0);
  EXPECT_EQ(b.trace.getYSeries(1).getValues()[630], 8.0f);

  Owned<LineTrace> line;
  // Both x series hold doubles, but one has 631 values and the other a single one, so the records
  // differ in size and the copy is refused.
  EXPECT_THROW(line.trace.getXSeries(0).assign(b.trace.getXSeries(0)), std::invalid_argument);
}

}  // namespace data_trace_test
}  // namespace
