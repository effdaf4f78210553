// The limit line (validation, cached check, the limit at an x) and its setting (stored form,
// which operations notify).

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "Runtime/Compare.h"
#include "Runtime/Subject.h"
#include "Settings/Transaction.h"
#include "tables/LimitLineSetting.h"
#include "tables_test_util.h"

namespace {
namespace limit_line_test {

namespace {

namespace ser = Sys::Serialization;
using namespace tables_test;
using Kdl::SA::LimitLine;
using Kdl::SA::LimitLineSetting;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Adds n to the bit pattern, which moves a positive finite x up or down by n neighbouring doubles:
// Ulps(100, -10) is the tenth double below 100. For a negative x the direction turns round, and
// stepping down from 0.0 gives a NaN pattern, so the tests pass positive values.
double Ulps(double x, int64_t n) {
  return std::bit_cast<double>(std::bit_cast<int64_t>(x) + n);
}

// Each row changes one property of a valid two-point line and states whether the result still
// passes. The rows around equal x show the order rule: x may repeat, or fall by 10 ulps, but a
// fall from 100 to 99 is refused.
TEST(LimitLine, Validation) {
  struct Case {
    const char* what;
    std::function<void(LimitLine&)> change;
    bool valid;
  };
  const auto unit = [](uint32_t u) { return static_cast<Sys::Unit::Type>(u); };
  std::vector<Case> cases = {
      {"two ascending points", [](LimitLine&) {}, true},
      {"cleared", [](LimitLine& l) { l.clear(); }, true},
      {"one point",
       [](LimitLine& l) {
         // clear() drops the name as well, and a cleared line counts as valid. Naming the line
         // again leaves the lone point as the reason for the refusal.
         l.clear();
         l.setName("L");
         l.insertPoint();
       },
       false},
      {"empty name", [](LimitLine& l) { l.setName(""); }, false},
      {"33-byte name", [](LimitLine& l) { l.setName(std::string(33, 'n')); }, false},
      {"33-byte description", [](LimitLine& l) { l.setDescription(std::string(33, 'd')); }, false},
      {"x unit m", [&](LimitLine& l) { l.setXUnit(unit(12)); }, true},
      {"x unit s", [&](LimitLine& l) { l.setXUnit(unit(13)); }, true},
      {"x unit dBm", [&](LimitLine& l) { l.setXUnit(unit(1)); }, false},
      {"y unit A", [&](LimitLine& l) { l.setYUnit(unit(6)); }, false},
      {"y unit ?", [&](LimitLine& l) { l.setYUnit(unit(28)); }, false},
      {"y unit Hz", [&](LimitLine& l) { l.setYUnit(unit(16)); }, false},
      {"relative x", [](LimitLine& l) { l.setXScale(XScaling::Relative); }, true},
      {"x scaling 2", [](LimitLine& l) { l.setXScale(XScaling::Type(2)); }, false},
      {"lower line", [](LimitLine& l) { l.setLimitType(LimitType::Lower); }, true},
      {"limit type 2", [](LimitLine& l) { l.setLimitType(LimitType::Type(2)); }, false},
      {"trace 1", [](LimitLine& l) { l.setTraceId(TraceId::Type(1)); }, true},
      {"trace 2", [](LimitLine& l) { l.setTraceId(TraceId::Type(2)); }, false},
      // Compared as signed 32-bit values.
      {"trace 0xFFFFFFFF", [](LimitLine& l) { l.setTraceId(TraceId::Type(0xFFFFFFFF)); }, true},
      {"equal x", [](LimitLine& l) { l.setPointX(1, 100); }, true},
      {"falling x", [](LimitLine& l) { l.setPointX(1, 99); }, false},
      {"x 10 ulps lower", [](LimitLine& l) { l.setPointX(1, Ulps(100, -10)); }, true},
      {"infinite x", [](LimitLine& l) { l.setPointX(1, kInf); }, false},
      {"NaN x", [](LimitLine& l) { l.setPointX(0, kNaN); }, false},
      {"infinite y", [](LimitLine& l) { l.setPointY(0, -kInf); }, false},
      {"NaN y", [](LimitLine& l) { l.setPointY(1, kNaN); }, false},
  };
  // The closure runs after this loop has ended, so u has to be captured by value; unit outlives
  // the table and can stay a reference.
  for (uint32_t u : {1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 15})
    cases.push_back({"a y unit", [&, u](LimitLine& l) { l.setYUnit(unit(u)); }, true});
  for (const Case& c : cases) {
    LimitLine l = Line({100, 300}, {0, 20});
    // Besides proving the starting point, this call makes the line hold the result of its check. A
    // setter that left that result in place would make the invalid rows below report true.
    ASSERT_TRUE(l.isValid());
    c.change(l);
    // The unit is printed because the rows added by the loop share one description.
    EXPECT_EQ(l.isValid(), c.valid) << c.what << " " << l.getYUnit();
  }
}

TEST(LimitLine, ClearGivesTheDefaults) {
  // The setters move each property away from its default before clear(), so a property that
  // clear() skipped would show up below.
  LimitLine l = Line({100, 300}, {0, 20}, LimitType::Lower);
  l.setXUnit(Sys::Unit::Second);
  l.setYUnit(Sys::Unit::Volt);
  l.setXScale(XScaling::Relative);
  l.setTraceId(TraceId::Type(1));
  l.setDescription("D");
  l.clear();
  EXPECT_EQ(l.getName(), "");
  EXPECT_EQ(l.getDescription(), "");
  EXPECT_EQ(l.getXUnit(), Sys::Unit::Hertz);
  EXPECT_EQ(l.getYUnit(), Sys::Unit::dBm);
  EXPECT_EQ(l.getXScale(), XScaling::Absolute);
  EXPECT_EQ(l.getLimitType(), LimitType::Upper);
  EXPECT_EQ(l.getTraceId(), TraceId::Type(0));
  EXPECT_EQ(l.getNumberOfPoints(), 0u);
}

// Each row gives the points, the x asked for, and the answer for an upper and for a lower line.
// Where no limit applies the answers are +infinity and -infinity, values that no finite level can
// exceed or fall below. A line whose points are out of order or not finite gives the same answers.
TEST(LimitLine, LimitValues) {
  struct Case {
    std::vector<double> xs, ys;
    double x;
    double upper, lower;
  };
  // On the step curve two points share x = 200 with y 10 and 20, so the answer there depends on
  // the limit type. On the ramp, x = 200 lies halfway: 0 + (200 - 100) / (300 - 100) * 20 = 10.
  const std::vector<double> stepX = {100, 200, 200, 300}, stepY = {10, 10, 20, 20};
  const std::vector<double> rampX = {100, 300}, rampY = {0, 20};
  const Case cases[] = {
      {stepX, stepY, 200, 10, 20},  // the vertical step: smaller for upper, larger for lower
      {stepX, stepY, 150, 10, 10},
      {stepX, stepY, 250, 20, 20},
      {stepX, stepY, 300, 20, 20},
      {rampX, rampY, 200, 10, 10},
      {rampX, rampY, 100, 0, 0},
      {rampX, rampY, 300, 20, 20},
      {rampX, rampY, Ulps(100, -5), 0, 0},  // within the tolerance of the first point
      {rampX, rampY, Ulps(300, 5), 20, 20},
      {rampX, rampY, 99, kInf, -kInf},  // outside the line: no limit
      {rampX, rampY, 301, kInf, -kInf},
      {rampX, rampY, Ulps(100, -11), kInf, -kInf},
      {rampX, rampY, kNaN, kInf, -kInf},
      {rampX, rampY, -kInf, kInf, -kInf},
      {{}, {}, 100, kInf, -kInf},                        // no points
      {{200, 100}, {0, 20}, 150, kInf, -kInf},           // out of order
      {{100, kNaN, 300}, {0, 5, 20}, 200, kInf, -kInf},  // a NaN x
      {{100, 200, kInf}, {0, 5, 20}, 150, kInf, -kInf},  // an infinite x
      {{100, 100}, {5, 7}, 100, 5, 7},                   // one vertical step only
      {{100}, {5}, 100, 5, 5},                           // a single point
      // A drop within the tolerance: the scan from both ends.
      {{100, 200, Ulps(200, -5), 300}, stepY, 200, 10, 20},
      {{100, 200, Ulps(200, -5), 300}, stepY, 250, 20, 20},
  };
  for (const Case& c : cases) {
    // The points are the same for both lines, so a difference between the two answers can come
    // only from the limit type.
    const LimitLine upper = Line(c.xs, c.ys, LimitType::Upper);
    const LimitLine lower = Line(c.xs, c.ys, LimitType::Lower);
    EXPECT_EQ(upper.getLimitValue(c.x), c.upper) << c.x << " upper, " << c.xs.size() << " points";
    EXPECT_EQ(lower.getLimitValue(c.x), c.lower) << c.x << " lower, " << c.xs.size() << " points";
  }
}

// The limit at x by the scans from both ends, step for step: the oracle of the search.
double ScannedLimit(const std::vector<double>& xs, const std::vector<double>& ys, double x) {
  // Two values up to 10 ulps apart count as the same x. The range test below uses the same
  // tolerance, and the two must agree or the scans could run past an end of the line.
  const auto near = [](double a, double b) { return Sys::UlpDistance(a, b) <= 10; };
  // Beyond the tolerance at either end there is no limit. This gives the upper line's answer, as
  // does the minimum at the end, so the function can be compared with upper lines only. The points
  // must not be empty, since front() and back() are read here.
  if (Sys::IsDefinitelyLess(x, xs.front(), 10) || Sys::IsDefinitelyGreater(x, xs.back(), 10))
    return kInf;
  // lo is the first point at x, or the last one before it. i - 1 cannot wrap at i = 0: a first
  // point clearly above x has already led to the return above.
  size_t lo = 0, hi = 0;
  for (size_t i = 0; i < xs.size(); ++i)
    if (xs[i] > x || near(xs[i], x)) {
      lo = near(xs[i], x) ? i : i - 1;
      break;
    }
  // The mirror scan: hi is the last point at x, or the first one after it. The decrement sits in
  // the condition, so the body sees size - 1 down to 0 although i is unsigned.
  for (size_t i = xs.size(); i-- > 0;)
    if (xs[i] < x || near(xs[i], x)) {
      hi = near(xs[i], x) ? i : i + 1;
      break;
    }
  // Both scans ended on one point, so x lies on it and its y is taken without interpolation.
  if (lo == hi) return ys[lo];
  // Between two distinct x the limit is linear. When x lies on a step, lo and hi have nearly the
  // same x and the division would be by about zero, which is why this case is kept apart.
  if (!Sys::AlmostEqual<double>(xs[lo], xs[hi], 10))
    return ys[lo] + (x - xs[lo]) / (xs[hi] - xs[lo]) * (ys[hi] - ys[lo]);
  // Only the first and last point of a step count. With y values -10, -50, -20 at one x the result
  // is min(-10, -20) = -20, and the -50 in the middle has no effect.
  return std::min(ys[lo], ys[hi]);
}

TEST(LimitLine, SearchAgreesWithScanningOnALongLineWithSteps) {
  // The fixed seed repeats the same line and probes on each run with the same standard library, so
  // a mismatch can be reproduced.
  std::mt19937 random(7);
  std::vector<double> xs, ys;
  double x = 1e6;
  for (int k = 0; k < 1000; ++k) {
    xs.push_back(x);
    ys.push_back(std::uniform_real_distribution<double>(-80, 0)(random));
    // On average one draw in five leaves x unchanged. Several such draws in a row stack three or
    // more points at one x, which tests the choice of the outer points.
    if (random() % 5) x += std::uniform_real_distribution<double>(1e3, 1e6)(random);  // else a step
  }
  const LimitLine line = Line(xs, ys);
  std::vector<double> probes;
  for (double px : xs)
    for (int64_t u : {-11, -10, -1, 0, 1, 10, 11}) probes.push_back(Ulps(px, u));
  for (int k = 0; k < 2000; ++k)
    probes.push_back(
        std::uniform_real_distribution<double>(xs.front() - 1e6, xs.back() + 1e6)(random));
  // The comparison is exact, without a tolerance, so the interpolation in ScannedLimit has to keep
  // the same order of operations as the line's own. The first mismatch ends the test.
  for (double p : probes) ASSERT_EQ(line.getLimitValue(p), ScannedLimit(xs, ys, p)) << p;
}

TEST(LimitLine, EveryChangeForgetsTheCachedCheckAndRowsAreGuarded) {
  LimitLine l = Line({100, 300}, {0, 20});
  const std::vector<std::function<void(LimitLine&)>> breakers = {
      [](LimitLine& x) { x.setName(""); },
      [](LimitLine& x) { x.setDescription(std::string(33, 'd')); },
      [](LimitLine& x) { x.setXUnit(Sys::Unit::dBm); },
      [](LimitLine& x) { x.setYUnit(Sys::Unit::Ampere); },
      [](LimitLine& x) { x.setXScale(XScaling::Type(5)); },
      [](LimitLine& x) { x.setLimitType(LimitType::Type(5)); },
      [](LimitLine& x) { x.setTraceId(TraceId::Type(5)); },
      [](LimitLine& x) { x.setPointX(0, 400); },
      [](LimitLine& x) { x.setPointY(0, kNaN); },
      [](LimitLine& x) { x.insertPoint(); },
  };
  for (size_t k = 0; k < breakers.size(); ++k) {
    LimitLine x = l;
    // The check must have run on this copy before the change; otherwise a stale result could not
    // be told from a fresh one.
    ASSERT_TRUE(x.isValid());
    breakers[k](x);
    EXPECT_FALSE(x.isValid()) << k;
  }
  // Index 2 equals the number of points and is the first one refused. The two calls below show
  // that the refused write neither added a point nor spoiled the line.
  EXPECT_THROW(l.getPointX(2), std::out_of_range);
  EXPECT_THROW(l.setPointY(2, 1), std::out_of_range);
  EXPECT_EQ(l.getNumberOfPoints(), 2u);
  EXPECT_TRUE(l.isValid());
}

TEST(LimitLine, NamedLineWithoutPointsSavesAndReadsBack) {
  TempDir dir;
  LimitLine l;
  l.setName("Only a name");
  l.saveFile(dir.path() / "n.ABSLIM");
  // The target starts with two points, so a load that merely added to or kept the old ones would
  // be noticed in the count.
  LimitLine back = Line({1, 2}, {3, 4});
  back.loadFile(dir.path() / "n.ABSLIM");
  EXPECT_EQ(back.getName(), "Only a name");
  EXPECT_EQ(back.getNumberOfPoints(), 0u);

  LimitLine full = Line({100, 200, 200, 300}, {10, 10, 20, 20}, LimitType::Lower);
  full.setDescription("D");
  full.setXUnit(Sys::Unit::Meter);
  full.setYUnit(Sys::Unit::dBuV_m);
  full.setXScale(XScaling::Relative);
  full.setTraceId(TraceId::Type(1));
  full.saveFile(dir.path() / "f.RELLIM");
  back.loadFile(dir.path() / "f.RELLIM");
  // Writing the loaded line again and comparing bytes covers the stored properties that are not
  // read back one by one. The step at x = 200 then gives 20, the larger y, because the lower type
  // came through the file.
  EXPECT_EQ(ToHex(SavedBytes(back, dir)), ToHex(ReadAll(dir.path() / "f.RELLIM")));
  EXPECT_EQ(back.getLimitType(), LimitType::Lower);
  EXPECT_EQ(back.getLimitValue(200), 20);
}

// ---- LimitLineSetting ---------------------------------------------------------------------

// The composite of the setting holding an empty line, switched off.
const std::string kFreshSetting =
    "11 00 11 "
    "   00 0F 0B 00 00 00 53 61 4C 69 6D 69 74 4C 69 6E 65  01 0F 00 00 00 00  FF "
    "01 00 00 FF";

TEST(LimitLineSetting, StoredForm) {
  LimitLineSetting setting("LimitLine[0]", false, false);
  // The expected text passes through FromHex and ToHex, so its spacing does not matter and a
  // mismatch is printed as readable hex.
  EXPECT_EQ(ToHex(medax_test::WriteObject(setting)), ToHex(FromHex(kFreshSetting)));

  LimitLineSetting filled("LimitLine[1]", false, false);
  // getLimitLine() gives access to the line inside the setting, so the assignment replaces that
  // line and not a copy of it.
  filled.getLimitLine() = Line({100, 300}, {0, 20}, LimitType::Lower);
  filled.setEnabled(true);
  LimitLineSetting back("LimitLine[1]", false, false);
  medax_test::ReadObject(back, medax_test::WriteObject(filled));
  EXPECT_TRUE(back.isEnabled());
  EXPECT_FALSE(back.isEmpty());
  EXPECT_TRUE(back.isLimitLineValid());
  EXPECT_EQ(back.getLimitLineName(), "L");
  EXPECT_EQ(back.getLimitType(), LimitType::Lower);
  EXPECT_EQ(back.getXUnit(), Sys::Unit::Hertz);
  EXPECT_EQ(back.getYUnit(), Sys::Unit::dBm);
  EXPECT_EQ(back.getXScale(), XScaling::Absolute);
  EXPECT_EQ(back.getLimitValue(200), 10);
  // 50 lies left of the first point at 100, and -infinity is the "no limit" answer of a lower
  // line.
  EXPECT_EQ(back.getLimitValue(50), -kInf);

  // A line of one point inside the setting fails the read.
  const std::string onePoint =
      "11 00 11 "
      "   00 0F 0B 00 00 00 53 61 4C 69 6D 69 74 4C 69 6E 65  01 0F 01 00 00 00 4C "
      "   08 12 01 00 00 00 11  00 0D 00 00 00 00 00 00 00 00  01 0D 00 00 00 00 00 00 00 00 FF"
      "   FF "
      "01 00 01 FF";
  EXPECT_TRUE(Raises<ser::ReadError>([&] { medax_test::ReadObject(back, FromHex(onePoint)); },
                                     "Invalid limit line"));
  // A composite is required for member 0.
  EXPECT_TRUE(Raises<ser::TypeMismatch>(
      [&] { medax_test::ReadObject(back, FromHex("11 00 0F 00 00 00 00 FF")); },
      ser::kErrUnexpectedType));
}

TEST(LimitLineSetting, ResetClearsTheLineAndSwitchesOff) {
  // Both the line and the switch are moved away from the fresh state first, so reset() has
  // something to undo in each.
  LimitLineSetting s("LimitLine[0]", false, false);
  s.getLimitLine() = Line({100, 300}, {0, 20});
  s.setEnabled(true);
  s.reset();
  EXPECT_FALSE(s.isEnabled());
  EXPECT_TRUE(s.isEmpty());
  EXPECT_EQ(s.getLimitLineName(), "");
  // The type name stayed: a fresh line's bytes.
  EXPECT_EQ(ToHex(medax_test::WriteObject(s)), ToHex(FromHex(kFreshSetting)));
}

// Counts calls and ignores which subject made them; each run below attaches a new one to a single
// setting.
struct Counter : Sys::Observer {
  int updates = 0;
  void update(Sys::Subject&) override { ++updates; }
};

// Each operation runs inside a transaction, and the count is read after the commit. Setting the
// value already held still notifies once, whereas changes made through the contained line notify
// nobody.
TEST(LimitLineSetting, OnlyEnableResetAndReadingNotify) {
  TempDir dir;
  Line({100, 300}, {0, 20}).saveFile(dir.path() / "l.ABSLIM");
  LimitLineSetting source("LimitLine[0]", false, false);
  // Taken from a fresh setting, so the "reading" row reads back the values its target already has
  // and still expects one notification.
  const std::string stored = medax_test::WriteObject(source);
  struct Case {
    const char* what;
    std::function<void(LimitLineSetting&)> op;
    int updates;
  };
  const std::vector<Case> cases = {
      {"setEnabled", [](LimitLineSetting& s) { s.setEnabled(true); }, 1},
      {"setEnabled, same value", [](LimitLineSetting& s) { s.setEnabled(false); }, 1},
      {"reset", [](LimitLineSetting& s) { s.reset(); }, 1},
      {"reading", [&](LimitLineSetting& s) { medax_test::ReadObject(s, stored); }, 1},
      {"setLimitType", [](LimitLineSetting& s) { s.setLimitType(LimitType::Lower); }, 0},
      {"loadLimitLine", [&](LimitLineSetting& s) { s.loadLimitLine(dir.path() / "l.ABSLIM"); }, 0},
      {"editing the line", [](LimitLineSetting& s) { s.getLimitLine().setName("E"); }, 0},
  };
  for (const Case& c : cases) {
    for (bool transactional : {true, false}) {
      // The third argument decides whether the setting takes part in transactions. With false, the
      // same operations are expected to give no notification at all.
      LimitLineSetting s("LimitLine[0]", false, transactional);
      Counter counter;
      s.attach(&counter, 0);
      {
        Kdl::Common::Transaction t;
        c.op(s);
        t.commit(0);
      }
      EXPECT_EQ(counter.updates, transactional ? c.updates : 0) << c.what;
      // counter is declared after s and is destroyed first, so it has to be detached before the
      // setting could be left with a pointer to it.
      s.detach(&counter);
    }
  }
  // With the name alone, both flags default to true, unlike the settings above that pass false.
  // The empty line it holds counts as valid.
  LimitLineSetting named("LimitLine[1]");
  EXPECT_TRUE(named.checkOnCommit);
  EXPECT_TRUE(named.transactional);
  EXPECT_TRUE(named.isValid());
}

TEST(LimitLineSetting, LoadLimitLineReplacesTheLineOnlyOnSuccess) {
  TempDir dir;
  Line({100, 300}, {0, 20}, LimitType::Lower).saveFile(dir.path() / "good.ABSLIM");
  // This file exists but cannot be parsed, while the other failing path does not exist at all.
  // They cover two points at which a load can fail.
  WriteAll(dir.path() / "bad.ABSLIM", "not a table");
  LimitLineSetting s("LimitLine[0]", false, false);
  s.setLimitType(LimitType::Lower);
  s.loadLimitLine(dir.path() / "good.ABSLIM");
  EXPECT_EQ(s.getLimitLineName(), "L");
  EXPECT_EQ(s.getLimitValue(200), 10);
  EXPECT_THROW(s.loadLimitLine(dir.path() / "bad.ABSLIM"), ser::SerializationError);
  EXPECT_THROW(s.loadLimitLine(dir.path() / "missing.ABSLIM"), ser::ReadError);
  // After two failed loads the name and both points of the good file are still there, so a failure
  // does not leave a half-read line behind.
  EXPECT_EQ(s.getLimitLineName(), "L");
  EXPECT_EQ(s.getLimitLine().getNumberOfPoints(), 2u);
}

}  // namespace

}  // namespace limit_line_test
}  // namespace
