/*
 * Computes window positions and sizes from counts and rectangles, keeping no state and touching no
 * window. ArrTileArea counts icon rows with the same arithmetic as ArrIcons, so the area it
 * returns for ArrTile ends where the minimised windows begin. A count of zero or less yields no
 * places.
 */
#include "modules/shell/arrange.h"

#include <algorithm>
#include <cmath>

namespace vdk::arrange {

namespace {

// Splits `length` into `parts` spans; the last one takes the remainder.
std::vector<std::pair<int, int>> Spans(int start, int length, int parts) {
  std::vector<std::pair<int, int>> out;
  // Needs at least one part. Length 10 in 3 parts gives step 3 and sizes 3, 3 and 4.
  const int step = length / parts;
  for (int i = 0; i < parts; ++i) {
    const int from = start + i * step;
    const int size = (i == parts - 1) ? length - i * step : step;
    out.emplace_back(from, size);
  }
  return out;
}

}  // namespace

std::vector<QRect> ArrTile(int n, const QRect& area, bool horizontal) {
  std::vector<QRect> cells;
  if (n <= 0 || area.isEmpty()) return cells;
  // Groups: columns for horizontal tiling, rows for vertical tiling; the last groups take one
  // window more when the windows do not divide evenly.
  const int groups = std::max(1, static_cast<int>(std::floor(std::sqrt(static_cast<double>(n)))));
  const int base = n / groups;
  const int extra = n % groups;
  const auto outer = horizontal ? Spans(area.left(), area.width(), groups)
                                : Spans(area.top(), area.height(), groups);
  for (int g = 0; g < groups; ++g) {
    // Seven windows make 2 groups holding 3 and 4. Since groups never exceeds n, base is at least
    // 1 and Spans never divides by zero.
    const int count = base + (g >= groups - extra ? 1 : 0);
    const auto inner = horizontal ? Spans(area.top(), area.height(), count)
                                  : Spans(area.left(), area.width(), count);
    for (const auto& [from, size] : inner) {
      const auto& [gFrom, gSize] = outer[static_cast<size_t>(g)];
      cells.push_back(horizontal ? QRect(gFrom, from, gSize, size)
                                 : QRect(from, gFrom, size, gSize));
    }
  }
  return cells;
}

std::vector<QPoint> ArrCascade(int n, const QRect& area, int step, int room) {
  std::vector<QPoint> places;
  if (n <= 0) return places;
  step = std::max(1, step);
  // Height 600, room 200 and step 20 give 21 places, the last 400 down. If room exceeds the
  // height, every window gets the same corner.
  const int rows = std::max(1, (area.height() - room) / step + 1);
  for (int i = 0; i < n; ++i) {
    const int k = i % rows;
    places.emplace_back(area.left() + k * step, area.top() + k * step);
  }
  return places;
}

std::vector<QPoint> ArrIcons(int n, const QRect& area, const QSize& icon) {
  std::vector<QPoint> places;
  if (n <= 0 || icon.isEmpty()) return places;
  const int perRow = std::max(1, area.width() / icon.width());
  for (int i = 0; i < n; ++i) {
    const int row = i / perRow;
    const int col = i % perRow;
    // Row 0 is the lowest. Top plus height is used because QRect::bottom() lies one pixel higher.
    places.emplace_back(area.left() + col * icon.width(),
                        area.top() + area.height() - (row + 1) * icon.height());
  }
  return places;
}

QRect ArrTileArea(const QRect& area, int iconCount, const QSize& icon) {
  if (iconCount <= 0 || icon.isEmpty()) return area;
  const int perRow = std::max(1, area.width() / icon.width());
  const int rows = (iconCount + perRow - 1) / perRow;
  QRect r = area;
  // Keeps one pixel of height, because ArrTile returns no cells for an empty area.
  r.setHeight(std::max(1, area.height() - rows * icon.height()));
  return r;
}

}  // namespace vdk::arrange
