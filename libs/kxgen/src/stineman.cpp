// Stineman's interpolation of a point table onto 1201 equally spaced positions.
#include <kxgen/kxgen.h>
#include <platform/guard.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

constexpr int kPositions = 1201;
constexpr int kMaxPoints = 1000;
constexpr double kEpsilon = std::numeric_limits<double>::epsilon();
constexpr double kLimit = 200.0;

struct Table {
  int n = 0;
  std::array<double, kMaxPoints> x{};
  std::array<double, kMaxPoints> y{};
  std::array<double, kMaxPoints> s{};  // slopes
};

// The end slope from the end interval's slope m and the slope next to the end.
double EndSlope(double m, double inner) {
  if (std::fabs(m) <= kEpsilon) return 0.0;
  if ((m > 0 && inner < m) || (m < 0 && inner > m)) return 2 * m - inner;
  return m + std::fabs(m) * (m - inner) / (std::fabs(m) + std::fabs(m - inner));
}

double IntervalSlope(const Table& t, int k) {
  const double dx = t.x[k + 1] - t.x[k];
  return dx == 0 ? 0.0 : (t.y[k + 1] - t.y[k]) / dx;
}

void ComputeSlopes(Table& t) {
  const int n = t.n;
  if (n < 3) return;  // two points: a straight line, no slopes needed
  for (int i = 1; i <= n - 2; ++i) {
    const double dx1 = t.x[i] - t.x[i - 1], dy1 = t.y[i] - t.y[i - 1];
    const double dx2 = t.x[i + 1] - t.x[i], dy2 = t.y[i + 1] - t.y[i];
    const double l1 = dx1 * dx1 + dy1 * dy1, l2 = dx2 * dx2 + dy2 * dy2;
    const double den = dx1 * l2 + dx2 * l1;
    t.s[i] = den == 0 ? 0.0 : (dy1 * l2 + dy2 * l1) / den;
  }
  t.s[0] = EndSlope(IntervalSlope(t, 0), t.s[1]);
  t.s[n - 1] = EndSlope(IntervalSlope(t, n - 2), t.s[n - 2]);
}

double IntervalValue(const Table& t, int k, double x) {
  double value;
  const double m = (t.y[k + 1] - t.y[k]) / (t.x[k + 1] - t.x[k]);
  const double y0 = t.y[k] + m * (x - t.x[k]);
  if (t.n == 2) {
    value = y0;
  } else {
    const double d1 = (t.s[k] - m) * (x - t.x[k]);
    const double d2 = t.y[k + 1] - y0 + (x - t.x[k + 1]) * t.s[k + 1];
    const double p = d1 * d2;
    if (p > 0) {
      value = y0 + p / (d1 + d2);
    } else if (p < 0) {
      value = y0 + p * ((x - t.x[k]) + (x - t.x[k + 1])) / ((d1 - d2) * (t.x[k + 1] - t.x[k]));
    } else {
      value = y0;
    }
  }
  return static_cast<float>(std::clamp(value, -kLimit, kLimit));
}

int32_t Interpolate(double start, double stop, const GenStinemanTable& in, double* out) {
  // Copy and check the table first: a bad table leaves the output untouched.
  Table t;
  t.n = in.count;
  if (t.n < 2 || t.n > kMaxPoints) return 1;
  double largest = 0;
  for (int i = 0; i < t.n; ++i) {
    t.x[i] = in.points[i].x;
    t.y[i] = in.points[i].y;
    if (!std::isfinite(t.x[i]) || !std::isfinite(t.y[i])) return 1;
    if (i > 0 && !(t.x[i] > t.x[i - 1])) return 1;
    largest = std::max(largest, std::fabs(t.y[i]));
  }
  const double firstX = t.x[0], lastX = t.x[t.n - 1];
  // Scale so that the x span from 0 to the last x equals 50 times the largest level; positions
  // are compared after scaling, so the scale must keep their order.
  const double g = 50 * largest / lastX;
  if (!(g > 0) || !std::isfinite(g)) return 1;
  for (int i = 0; i < t.n; ++i) t.x[i] *= g;
  ComputeSlopes(t);

  int p = 0;
  for (int i = 0; i < kPositions; ++i) {
    double x = start + double(i) / 1200 * (stop - start);
    if (x < firstX || x > lastX) continue;
    x *= g;
    while (p < t.n && x > t.x[p]) ++p;
    if (p >= t.n) break;
    if (std::fabs(t.x[p] - x) <= kEpsilon && p < t.n - 1) {
      out[i] += static_cast<float>(t.y[p]);
    } else if (p > 0) {
      out[i] += IntervalValue(t, p - 1, x);
    }
  }
  return 0;
}

}  // namespace

extern "C" int32_t GenStinemanInterpolation(double start, double stop,
                                            const GenStinemanTable* table,
                                            double* output) noexcept {
  if (!table || !output) return 1;
  return platform::Guard(1, [&] { return Interpolate(start, stop, *table, output); });
}
