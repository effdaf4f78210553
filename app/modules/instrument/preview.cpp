#include "modules/instrument/preview.h"

#include <platform/missing.h>

#include <algorithm>
#include <cmath>

namespace vdk {

namespace {

int Nearest(double v) {
  return static_cast<int>(std::nearbyint(v));  // halves to even in the default rounding mode
}

bool Resample(double xFirst, double xLast, std::span<const DvPoint> points, std::span<double> row,
              int n, bool gapped) {
  if (n < 0 || n >= static_cast<int>(row.size()) || n >= kDvRowSize) return false;
  if (points.size() > static_cast<size_t>(kDvMaxPoints)) return false;
  for (size_t i = 1; i < points.size(); ++i)
    if (!(points[i].x >= points[i - 1].x)) return false;  // also a NaN
  if (gapped) std::fill(row.begin(), row.begin() + n + 1, platform::kMissingDouble);
  const double span = xLast - xFirst;
  if (span == 0 || !std::isfinite(span)) return false;
  const auto index = [&](double x) {
    const double k = n * (x - xFirst) / span;
    if (!(k > 0)) return 0;
    return k >= n ? n : std::clamp(Nearest(k), 0, n);
  };
  double slope = 0;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const int k1 = index(points[i].x);
    const int k2 = index(points[i + 1].x);
    if (gapped &&
        (points[i].y == platform::kMissingDouble || points[i + 1].y == platform::kMissingDouble)) {
      // Up to a missing point and after it the row stays missing; the points themselves keep
      // their values.
      if (points[i].y != platform::kMissingDouble) row[static_cast<size_t>(k1)] = points[i].y;
      row[static_cast<size_t>(k2)] = points[i + 1].y;
      continue;
    }
    if (k2 > k1) slope = (points[i + 1].y - points[i].y) / (k2 - k1);
    for (int k = k1; k <= k2; ++k) row[static_cast<size_t>(k)] = points[i].y + (k - k1) * slope;
  }
  return true;
}

}  // namespace

bool DvInterpolateLinear(double xFirst, double xLast, std::span<const DvPoint> points,
                         std::span<double> row, int n) {
  return Resample(xFirst, xLast, points, row, n, false);
}

bool DvInterpolateGapped(double xFirst, double xLast, std::span<const DvPoint> points,
                         std::span<double> row, int n) {
  return Resample(xFirst, xLast, points, row, n, true);
}

int DvStepIndex(const FileList& list, int index, int key) {
  const int count = static_cast<int>(list.rows.size());
  const auto dataset = [&](int i) { return !TrIsFolderItem(list.rows[static_cast<size_t>(i)]); };
  int found = index;
  switch (key) {
    case kDvKeyDown:
      for (int i = index + 1; i < count; ++i)
        if (dataset(i)) found = i;
      break;
    case kDvKeyUp:
      for (int i = index - 1; i >= 0 && i < count; --i)
        if (dataset(i)) found = i;
      break;
    case kDvKeyRight:
      for (int i = index + 1; i < count; ++i)
        if (dataset(i)) return i;
      break;
    case kDvKeyLeft:
      for (int i = std::min(index, count) - 1; i >= 0; --i)
        if (dataset(i)) return i;
      break;
    default:
      break;
  }
  return found;
}

}  // namespace vdk
