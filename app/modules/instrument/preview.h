// The preview's arithmetic: a table's point list resampled onto the 1201 indices of a row, and
// the arrow keys' steps from one dataset of the manager's PC list to another.
#pragma once

#include <cstdint>
#include <span>

#include "modules/instrument/transfer.h"

namespace vdk {

inline constexpr int kDvRowSize = 1201;  // indices 0 to 1200; 0 to 1199 reach the register
inline constexpr int kDvMaxPoints = 1000;

struct DvPoint {
  double x = 0;
  double y = 0;
};

// Resamples the points onto row[0..n] (n at most 1200) by straight lines between neighbours.
// False, and the row as it was, when the x range is empty, an x value goes back, there are more
// than 1000 points or the row is too short.
bool DvInterpolateLinear(double xFirst, double xLast, std::span<const DvPoint> points,
                         std::span<double> row, int n);
// As DvInterpolateLinear, but the row starts all missing, and a point whose y is missing leaves
// the indices up to the next point missing.
bool DvInterpolateGapped(double xFirst, double xLast, std::span<const DvPoint> points,
                         std::span<double> row, int n);

// Arrow keys of the preview (the key codes the form passes).
enum DvKey : int { kDvKeyLeft = 37, kDvKeyUp = 38, kDvKeyRight = 39, kDvKeyDown = 40 };
// The row index (0-based) the key steps to from `index`; folders are skipped; Down and Up go to
// the last and first dataset, Right and Left to the next and previous one. The same index when
// there is none or the key is another.
int DvStepIndex(const FileList& list, int index, int key);

}  // namespace vdk
