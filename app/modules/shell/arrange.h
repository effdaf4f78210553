// Arranging the document windows inside the main window's document area: cascading, tiling (one
// above another, or side by side) and lining up the minimised windows along the bottom.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

namespace vdk::arrange {

// Arrangements of Window > Cascade, Tile Horizontal, Tile Vertical and Arrange Icons.
enum Arrangement : int { kCascade = 0, kTileHorizontal = 1, kTileVertical = 2, kArrangeIcons = 3 };

// Places of `n` windows tiling `area`. Horizontal tiling stacks the windows one above another,
// in several columns once there are four or more; vertical tiling puts them side by side, in
// several rows once there are four or more. The cells cover the area without gaps or overlaps.
std::vector<QRect> ArrTile(int n, const QRect& area, bool horizontal);

// Places (top left corners) of `n` cascaded windows, each `step` right of and below the one
// before, the last one in front: every title bar stays visible. A place that would leave less
// than `room` of the area below it starts a new cascade at the top.
std::vector<QPoint> ArrCascade(int n, const QRect& area, int step, int room);

// Places (top left corners) of `n` minimised windows of size `icon`, left to right along the
// bottom of `area`, further rows above when a row is full.
std::vector<QPoint> ArrIcons(int n, const QRect& area, const QSize& icon);

// The area left for tiling when `iconCount` minimised windows line the bottom.
QRect ArrTileArea(const QRect& area, int iconCount, const QSize& icon);

}  // namespace vdk::arrange
