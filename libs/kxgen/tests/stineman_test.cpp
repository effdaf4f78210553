/*
 * Checks the Stineman interpolation, which resamples a table of points onto 1201 evenly spaced
 * positions from start to stop. Table builds the input, Resample runs a call that must succeed,
 * and Position gives the x of an output index. The cases cover exact values, straight lines, level
 * limiting and refused tables. Results are added to what the output array already holds, so the
 * array's starting values matter.
 */
#include <gtest/gtest.h>
#include <kxgen/kxgen.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace {
namespace stineman_test {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A point table whose unused entries are poison: any use of them shows in the output.
std::unique_ptr<GenStinemanTable> Table(const std::vector<GenPoint>& points) {
  auto t = std::make_unique<GenStinemanTable>();
  t->reserved = 0;
  t->count = static_cast<uint16_t>(points.size());
  // Poison goes in before the copy; the other order would wipe out the real points.
  for (auto& p : t->points) p = {kNaN, kNaN};
  std::copy(points.begin(), points.end(), t->points);
  return t;
}

std::vector<double> Resample(double start, double stop, const GenStinemanTable& t,
                             double fill = 0) {
  // 1201 values make 1200 steps with both ends included. A fill other than 0 shows which entries
  // were added to and which were left alone.
  std::vector<double> out(1201, fill);
  EXPECT_EQ(GenStinemanInterpolation(start, stop, &t, out.data()), 0);
  return out;
}

double Position(double start, double stop, int i) {
  return start + i / 1200.0 * (stop - start);
}

TEST(Stineman, WorkedExample) {
  const auto t = Table({{0, 0}, {5, 5}, {10, 10}});
  const GenStinemanTable before = *t;
  const auto out = Resample(0, 10, *t);
  EXPECT_EQ(out[600], 5.0);
  // The expected value is rounded to single precision: 10 / 1200 in double would not compare
  // equal.
  EXPECT_EQ(out[1], static_cast<double>(0.008333334f));
  EXPECT_EQ(out[0], 0.0);
  EXPECT_EQ(out[1200], 10.0);  // the last table point receives its own value
  // Compares bytes, not values, because the unused entries are NaN and a NaN never equals itself.
  EXPECT_EQ(std::memcmp(&before, t.get(), sizeof before), 0);  // the caller's table is untouched
}

TEST(Stineman, LinesStayLines) {
  struct Case {
    const char* what;
    std::vector<GenPoint> points;
    double start, stop;
  } cases[] = {
      {"two points", {{1, -30}, {7, 42}}, 0, 8},
      {"many points", {{0, -20}, {1, -17}, {2.5, -12.5}, {3, -11}, {6, -2}, {9, 7}}, -1, 10},
      {"falling", {{100, 50}, {200, 0}, {300, -50}, {400, -100}}, 100, 400},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto& p = c.points;
    // The points of each case lie on one line, so its ends give the slope: (42 - -30) / (7 - 1) =
    // 12 for the first.
    const double slope = (p.back().y - p.front().y) / (p.back().x - p.front().x);
    const auto out = Resample(c.start, c.stop, *Table(p), 1.0);
    for (int i = 0; i < 1201; ++i) {
      const double x = Position(c.start, c.stop, i);
      if (x < p.front().x || x > p.back().x) {
        EXPECT_EQ(out[size_t(i)], 1.0) << i;  // outside: left as it was
      } else {
        const double line = p.front().y + slope * (x - p.front().x);
        // Subtracts the fill of 1 that the result was added to. The tolerance is relative, but
        // never tighter than 1e-5, so values near zero do not fail on rounding.
        EXPECT_NEAR(out[size_t(i)] - 1.0, line, 1e-5 * std::max(1.0, std::fabs(line))) << i;
      }
    }
  }
}

TEST(Stineman, CurvesThroughPointsAndLimitsLevels) {
  // x = 1, 2, 3 fall exactly on positions 300, 600 and 900 of the range 0 to 4.
  const auto up = Resample(0, 4, *Table({{0, 0}, {1, 250}, {2, 250}, {3, 250}, {4, 0}}));
  EXPECT_EQ(up[300], 250.0);  // a table point itself is not limited
  EXPECT_EQ(up[600], 250.0);
  // Position 450 is x = 1.5, between two points at 250, where the curve is cut to 200. Negative
  // levels are cut at -200 in the same way.
  EXPECT_EQ(up[450], 200.0);
  EXPECT_EQ(up[750], 200.0);
  const auto down = Resample(0, 4, *Table({{0, 0}, {1, -250}, {2, -250}, {3, -250}, {4, 0}}));
  EXPECT_EQ(down[450], -200.0);
  for (double v : up) EXPECT_TRUE(v <= 200.0 || v == 250.0) << v;

  // A smooth curve: monotone data gives monotone output without overshoot.
  const auto out =
      Resample(0, 6, *Table({{0, 0}, {1, 1}, {2, 4}, {3, 9}, {4, 16}, {5, 25}, {6, 36}}));
  for (int i = 1; i < 1201; ++i) EXPECT_GE(out[size_t(i)], out[size_t(i) - 1]) << i;
  EXPECT_EQ(out[200], 1.0);
  // Position 300 is x = 1.5, and the points follow x squared, so about 2.25 is expected.
  EXPECT_NEAR(out[300], 2.25, 0.05);
}

TEST(Stineman, BadTablesLeaveTheOutputAlone) {
  struct Case {
    const char* what;
    std::vector<GenPoint> points;
  } cases[] = {
      {"one point", {{0, 1}}},
      {"equal x", {{0, 1}, {1, 2}, {1, 3}}},
      {"falling x", {{0, 1}, {2, 2}, {1, 3}}},
      {"last x zero", {{-2, 1}, {-1, 2}, {0, 3}}},
      {"all negative x", {{-3, 1}, {-2, 2}, {-1, 3}}},
      {"all levels zero", {{0, 0}, {1, 0}, {2, 0}}},
      {"not a number", {{0, 1}, {1, kNaN}, {2, 3}}},
      {"infinite", {{0, 1}, {1, 2}, {INFINITY, 3}}},
  };
  std::vector<double> out(1201, 7.0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NE(GenStinemanInterpolation(-10, 10, Table(c.points).get(), out.data()), 0);
  }
  auto many = Table({{0, 1}, {1, 2}});
  // One more than the 1000 points a table may hold.
  many->count = 1001;
  EXPECT_NE(GenStinemanInterpolation(0, 1, many.get(), out.data()), 0);
  many->count = 0;
  EXPECT_NE(GenStinemanInterpolation(0, 1, many.get(), out.data()), 0);
  EXPECT_NE(GenStinemanInterpolation(0, 1, nullptr, out.data()), 0);
  EXPECT_NE(GenStinemanInterpolation(0, 1, Table({{0, 1}, {1, 2}}).get(), nullptr), 0);
  // The same array went through every refused call, so a single write by any of them shows here.
  for (double v : out) ASSERT_EQ(v, 7.0);

  // The full table of 1000 points is accepted.
  std::vector<GenPoint> full;
  // The remainder keeps the levels from being all zero, which would be refused.
  for (int i = 0; i < 1000; ++i) full.push_back({double(i), double(i % 7)});
  EXPECT_EQ(GenStinemanInterpolation(0, 999, Table(full).get(), out.data()), 0);
}

}  // namespace

}  // namespace stineman_test
}  // namespace
