/*
 * Turns paper measures in inches into preview pixels and back, spreads windows over pages as
 * pictures, arranges them in a grid and works out hits and steps for mouse editing. A picture
 * carries two rectangles: `rect` in inches and `preview` in pixels, and placing and arranging
 * derive the second from the first. PvBuildPages drives the filling: windows are placed page by
 * page, pages with covered new pictures are laid out again, and the last page reached gets its
 * selection. In editing, the hit zone found by GetHitZone is the number that ClampStep and
 * ResizeByZone expect, and the resize changes the pixel rectangle alone.
 */
#include "modules/files/previewPages.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vdk {

namespace {

constexpr double kTwipsPerInch = 1440.0;

}  // namespace

// ---- conversions -------------------------------------------------------------------------------

int16_t PreviewPages::PvInchToPixel(float value, bool horizontal) const {
  const int32_t tpp = horizontal ? tppX : tppY;
  if (tpp <= 0) return 0;
  // At 15 twips per pixel and a scale of 0.5, one inch gives 1440 / 15 * 0.5 = 48 pixels.
  const int32_t v = PrnRound(static_cast<double>(value) * kTwipsPerInch / tpp * PvScale);
  // Limiting before the cast keeps the sign: 40000 becomes 32767 instead of wrapping to a negative
  // number.
  return static_cast<int16_t>(std::clamp<int32_t>(v, INT16_MIN, INT16_MAX));
}

float PreviewPages::PvPixelToInch(int32_t pixels, bool horizontal) const {
  const int32_t tpp = horizontal ? tppX : tppY;
  // Here the scale is the divisor, so it is the value checked; a zero tpp merely gives 0 inches.
  if (PvScale <= 0) return 0;
  return static_cast<float>(static_cast<double>(pixels) * tpp / (PvScale * kTwipsPerInch));
}

PrnPixelRect PreviewPages::PvGetPageArea(int g) const {
  const PrnPage& pg = pages_.page(g);
  PrnPixelRect a;
  a.left = PvInchToPixel(pg.marginLeft, true);
  a.top = PvInchToPixel(pg.marginTop, false);
  // The two margins are added before the conversion, so their sum is rounded once and not margin
  // by margin.
  a.width = clientWidth - PvInchToPixel(pg.marginLeft + pg.marginRight, true);
  a.height = clientHeight - PvInchToPixel(pg.marginTop + pg.marginBottom, false);
  return a;
}

// A rectangle too far left or up is moved in with its size kept; one reaching too far right or
// down is then cut. With an area from 10 to 110, left 0 and width 50 become left 10 and width 50,
// while left 80 and width 50 become width 30. The position must be settled first, because the cut
// is measured from it.
void PreviewPages::PvClampToPageArea(PrnPixelRect& r, int g) const {
  const PrnPixelRect a = PvGetPageArea(g);
  if (r.left < a.left) r.left = a.left;
  if (r.left + r.width > a.left + a.width) r.width = a.left + a.width - r.left;
  if (r.top < a.top) r.top = a.top;
  if (r.top + r.height > a.top + a.height) r.height = a.top + a.height - r.top;
}

PrnPixelRect PreviewPages::PvInchRectToPixels(const PrnRect& r, int g) const {
  PrnPixelRect p{PvInchToPixel(r.x, true), PvInchToPixel(r.y, false), PvInchToPixel(r.width, true),
                 PvInchToPixel(r.height, false)};
  PvClampToPageArea(p, g);
  return p;
}

// The caller's `r` is clamped in place as well, so after the call it holds the pixels that the
// inches were computed from, before PrnFitRect was given them.
PrnRect PreviewPages::PvPixelRectToInches(PrnPixelRect& r, int g) const {
  PvClampToPageArea(r, g);
  PrnRect inch{PvPixelToInch(r.left, true), PvPixelToInch(r.top, false),
               PvPixelToInch(r.width, true), PvPixelToInch(r.height, false)};
  pages_.PrnFitRect(inch, false, 1.0, g);
  return inch;
}

bool PreviewPages::PvRectsIntersect(const PrnPixelRect& a, const PrnPixelRect& b) {
  // As system rectangles whose right and bottom edges lie outside.
  const int32_t l = std::max(a.left, b.left);
  const int32_t r = std::min(a.left + a.width - 1, b.left + b.width - 1);
  const int32_t t = std::max(a.top, b.top);
  const int32_t bo = std::min(a.top + a.height - 1, b.top + b.height - 1);
  // With a spanning 0 to 9, a rectangle starting at 8 intersects (8 < 9) but one starting at 9
  // does not: a single shared column or row does not count.
  return l < r && t < bo;
}

bool PreviewPages::PvHitRect(int32_t x, int32_t y, const PrnPixelRect& r) {
  // The hit area reaches two pixels beyond the picture on its four sides: left 10 and width 20
  // cover pixels 10 to 29 and are hit from 8 to 31.
  return x >= r.left - 2 && x <= r.left + r.width + 1 && y >= r.top - 2 &&
         y <= r.top + r.height + 1;
}

// ---- building pages ----------------------------------------------------------------------------

namespace {

// The two rectangles on paper share an area (edges that touch share none).
bool PvRectsOverlap(const PrnRect& a, const PrnRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// A picture that no saved entry placed lies over another one of the page.
bool PvCascadedOver(const PrnPage& pg) {
  for (int i = 0; i < pg.pictureCount; ++i) {
    // Only a picture with an order of kPrnNewOrder or above can trigger a new layout, though it is
    // compared with saved ones too. Two saved pictures lying over each other are left alone.
    if (pg.pictures[i].order < kPrnNewOrder) continue;
    for (int k = 0; k < pg.pictureCount; ++k)
      if (k != i && PvRectsOverlap(pg.pictures[i].rect, pg.pictures[k].rect)) return true;
  }
  return false;
}

}  // namespace

int16_t PreviewPages::PvBuildPages() {
  PvAddWindowsOfKind(kPrnKindScreen);
  PvAddWindowsOfKind(kPrnKindSweep);
  // Windows that no saved layout places are put under each other, and over each other once the
  // paper is full: a page where that hides a picture is arranged automatically. A layout that
  // was saved stays as it was.
  for (int g = 0; g <= pages_.PrnCurPage; ++g)
    if (PvCascadedOver(pages_.page(g))) PvDefaultLayout(g);
  // Placing leaves PrnCurPage on the last page it reached, so the sorting and the choice of the
  // selected picture below concern that page alone.
  const int g = pages_.PrnCurPage;
  pages_.PrnSortPictures(g);
  pages_.page(g).selectedPicture = pages_.PrnGetTopPicture(g);
  return pages_.PrnCurPage;
}

void PreviewPages::PvAddWindowsOfKind(int16_t mask) {
  // An unset printList counts as no windows; calling an empty std::function would throw.
  const std::vector<int16_t> ids = printList ? printList(mask) : std::vector<int16_t>{};
  std::ignore = PvPlaceWindows(ids, windowsPerPage);
}

// Puts each window on the current page if it has room, otherwise moves on and tries the same
// window again. With perPage 2 and empty pages, five windows fill the pages as 2, 2 and 1. perPage
// must not exceed the slots of a page, since the new picture is written at index pictureCount.
bool PreviewPages::PvPlaceWindows(const std::vector<int16_t>& ids, int perPage) {
  for (const int16_t id : ids) {
    for (;;) {
      const int g = pages_.PrnCurPage;
      PrnPage& pg = pages_.page(g);
      if (perPage > pg.pictureCount) {
        // The first picture on a page after page 0 lengthens the scroll range by one; later
        // pictures on that page leave it alone.
        if (pg.pictureCount == 0 && g != 0) {
          ++scrollMax;
          scrollEnabled = true;
        }
        scrollValue = static_cast<int16_t>(g);
        // Margins come first: PvAddPicture converts to pixels through the page area, which is
        // computed from them.
        pages_.PrnClampMargins(g);
        // The slot is reset so that nothing of a former picture remains, and gets its window
        // before PvAddPicture, which is handed only indices.
        pg.pictures[pg.pictureCount] = PrnPicture{};
        pg.pictures[pg.pictureCount].windowId = id;
        PvAddPicture(pg.pictureCount, g);
        break;
      }
      if (g + 1 >= kPrnPageCount) {
        // On the last page the remaining windows are dropped, while those already placed stay.
        pages_.PrnCurPage = kPrnPageCount - 1;
        if (tooManyPages) tooManyPages();  // 10366 "Maximum number of pages (%s) reached."
        return false;
      }
      pages_.PrnCurPage = static_cast<int16_t>(g + 1);
    }
  }
  return true;
}

// `p` must be the first free slot, equal to pictureCount, because the count is raised by one only
// after the picture has been placed and converted. The newest picture becomes the selected one.
void PreviewPages::PvAddPicture(int p, int g) {
  pages_.PrnPlacePicture(p, g);
  PrnPage& pg = pages_.page(g);
  pg.pictures[p].preview = PvInchRectToPixels(pg.pictures[p].rect, g);
  pg.selectedPicture = static_cast<int16_t>(p);
  ++pg.pictureCount;
  pg.pictures[p].redraw = true;
}

// ---- arrangement -------------------------------------------------------------------------------

float PreviewPages::PvGetPictureGap(int columns, int rows) const {
  const float w = pages_.PrnGetPaperSize(true);
  const float h = pages_.PrnGetPaperSize(false);
  // Four percent of the paper is shared among the gaps of a direction, and the smaller result
  // serves both. For 3 columns and 2 rows on 8 x 10 inches that is min(0.32 / 2, 0.4 / 1) = 0.16.
  // The lower limit of 1 avoids dividing by zero for a single column or row.
  return std::min(0.04f * w / static_cast<float>(std::max(columns - 1, 1)),
                  0.04f * h / static_cast<float>(std::max(rows - 1, 1)));
}

void PreviewPages::PvArrange(int rows, int g) {
  PrnPage& pg = pages_.page(g);
  const int count = pg.pictureCount;
  if (rows < 1 || count < 1) return;
  const float w = pages_.PrnGetPaperSize(true);
  const float h = pages_.PrnGetPaperSize(false);
  const float m = pages_.PrnGetDefaultMargin();
  // Rounded up so that the last column may be partly filled: 5 pictures in 2 rows need (5 + 1) / 2
  // = 3 columns.
  const int columns = (count + rows - 1) / rows;
  const float gap = PvGetPictureGap(columns, rows);
  const float cw =
      (w - 2 * m - static_cast<float>(columns - 1) * gap) / static_cast<float>(columns);
  const float ch = (h - 2 * m - static_cast<float>(rows - 1) * gap) / static_cast<float>(rows);
  for (int i = 0; i < count; ++i) {
    PrnPicture& pic = pg.pictures[i];
    // Slots run down a column before going right: with 2 rows, picture 3 lands in column 1, row 1.
    // PvSortPictures relies on the same numbering.
    const int column = i / rows;
    const int row = i % rows;
    pic.rect.x = (cw + gap) * static_cast<float>(column) + m;
    pic.rect.y = (ch + gap) * static_cast<float>(row) + m;
    pic.rect.width = cw;
    const double a = pages_.PrnGetPictureAspect(i, g);
    pic.rect.height = static_cast<float>(cw / a);
    // The cell's width is tried first, and the height takes over if the picture is too tall. A 3 x
    // 2 cell with aspect 1.2 first gives 3 x 2.5, then 2.4 x 2.
    if (pic.rect.height > ch) {
      pic.rect.height = ch;
      pic.rect.width = static_cast<float>(a * ch);
    }
    pic.preview = PvInchRectToPixels(pic.rect, g);
  }
}

int PreviewPages::PvDefaultLayout(int g) {
  PrnPage& pg = pages_.page(g);
  const int count = pg.pictureCount;
  if (count < 1) return 0;
  PrnPixelRect saved[kPrnPicturesPerPage];
  // The trial arrangements overwrite the pixel rectangles, yet sorting needs the positions from
  // before the trials.
  for (int i = 0; i < count; ++i) saved[i] = pg.pictures[i].preview;
  int best = 1;
  double bestArea = -1;
  for (int r = 1; r <= count; ++r) {
    PvArrange(r, g);
    double area = 0;
    for (int i = 0; i < count; ++i)
      area += static_cast<double>(pg.pictures[i].rect.width) * pg.pictures[i].rect.height;
    // The strict comparison keeps the smaller number of rows when two arrangements cover equal
    // areas.
    if (area > bestArea) {
      bestArea = area;
      best = r;
    }
  }
  for (int i = 0; i < count; ++i) pg.pictures[i].preview = saved[i];
  PvSortPictures(best, g);
  // Sorting moves pictures between slots, so the chosen grid has to be applied again.
  PvArrange(best, g);
  return best;
}

void PreviewPages::PvSortPictures(int rows, int g) {
  PrnPage& pg = pages_.page(g);
  const int count = pg.pictureCount;
  if (rows < 1) return;
  // Bounded: a layout that the rules cannot settle stops instead of swapping forever.
  for (int swaps = 0; swaps < 1000;) {
    bool swapped = false;
    for (int i = 0; i + 1 < count && !swapped; ++i) {
      const PrnPixelRect& a = pg.pictures[i].preview;
      const PrnPixelRect& b = pg.pictures[i + 1].preview;
      // The last slot of a column is followed by the top of the next one, so that pair is compared
      // by left edge; other neighbours are compared by top edge. With 2 rows, slots 0 and 1
      // compare tops, slots 1 and 2 compare lefts.
      if (i % rows == rows - 1) {
        if (a.left > b.left) {
          pages_.PvSwapPictures(i, i + 1, g);
          swapped = true;
        }
      } else if (a.top > b.top) {
        pages_.PvSwapPictures(i, i + 1, g);
        swapped = true;
      }
      // Slot i + rows is the neighbour to the right. Skipped after a swap, since `a` names the
      // slot and would now show another picture; the scan starts over instead.
      if (!swapped && i + rows < count && a.left > pg.pictures[i + rows].preview.left) {
        pages_.PvSwapPictures(i, i + rows, g);
        swapped = true;
      }
    }
    if (!swapped) break;
    ++swaps;
  }
  // Orders are renumbered from 0 without gaps, the selected picture last and so on top: three
  // pictures with slot 1 selected get 0, 2, 1. HitTestPicture looks for exactly these numbers.
  int16_t next = 0;
  for (int i = 0; i < count; ++i)
    if (i != pg.selectedPicture) pg.pictures[i].order = next++;
  if (pg.selectedPicture >= 0 && pg.selectedPicture < count)
    pg.pictures[pg.selectedPicture].order = next;
}

// ---- redraw bookkeeping ------------------------------------------------------------------------

void PreviewPages::PvMarkAllDirty(int g) {
  PrnPage& pg = pages_.page(g);
  for (int i = 0; i < pg.pictureCount; ++i) pg.pictures[i].redraw = true;
}

void PreviewPages::PvMarkOverlapping(const PrnPixelRect& r, int g) {
  PrnPage& pg = pages_.page(g);
  for (int i = 0; i < pg.pictureCount; ++i) {
    PrnPicture& pic = pg.pictures[i];
    if (pic.redraw || !PvRectsIntersect(pic.preview, r)) continue;
    // Marked before recursing, which ends the recursion when two pictures overlap each other. The
    // spread is indirect: if r touches A and A touches B, B is redrawn too.
    pic.redraw = true;
    PvMarkOverlapping(pic.preview, g);
  }
}

// ---- editing arithmetic ------------------------------------------------------------------------

int PreviewPages::HitTestPicture(int32_t x, int32_t y, int g) const {
  const PrnPage& pg = pages_.page(g);
  const int count = pg.pictureCount;
  const int sel = pg.selectedPicture;
  if (count < 1 || sel < 0 || sel >= count) return -1;
  // The selected picture wins even where another one covers it; the others are then tried from the
  // highest order down.
  if (PvHitRect(x, y, pg.pictures[sel].preview)) return sel;
  for (int z = count - 1; z >= 0; --z)
    for (int i = 0; i < count; ++i)
      if (i != sel && pg.pictures[i].order == z && PvHitRect(x, y, pg.pictures[i].preview))
        return i;
  return -1;
}

// Zones run clockwise from the top edge: 1 top, 2 top right, 3 right, 4 bottom right, 5 bottom, 6
// bottom left, 7 left, 8 top left, and 9 for the inside. Edge bands are five pixels wide: left 10
// and width 20 give 8 to 12 and 27 to 31. On a tiny picture where bands overlap, top and left win.
int16_t PreviewPages::GetHitZone(int p, int32_t x, int32_t y, int g) const {
  const PrnPage& pg = pages_.page(g);
  if (p < 0 || p >= pg.pictureCount) return kZoneNone;
  const PrnPixelRect& r = pg.pictures[p].preview;
  if (!PvHitRect(x, y, r)) return kZoneNone;
  const bool nearLeft = x <= r.left + 2;
  const bool nearRight = x >= r.left + r.width - 3;
  const bool nearTop = y <= r.top + 2;
  const bool nearBottom = y >= r.top + r.height - 3;
  if (nearTop) return nearLeft ? 8 : !nearRight ? 1 : 2;
  if (!nearBottom) return nearLeft ? 7 : nearRight ? 3 : 9;
  return nearLeft ? 6 : !nearRight ? 5 : 4;
}

bool PreviewPages::ClampStep(int16_t zone, int32_t& dx, int32_t& dy, int g) const {
  const PrnPage& pg = pages_.page(g);
  if (pg.selectedPicture < 0 || pg.selectedPicture >= pg.pictureCount) return false;
  const PrnPixelRect a = PvGetPageArea(g);
  const PrnPixelRect& r = pg.pictures[pg.selectedPicture].preview;
  const auto in = [zone](std::initializer_list<int16_t> zones) {
    return std::find(zones.begin(), zones.end(), zone) != zones.end();
  };
  bool clamped = false;
  // Only zones that move the right edge, or the whole picture (9), are limited here; the three
  // tests below do the same for the other edges. With the edge at 95 and the area ending at 100, a
  // step of 8 becomes 5.
  if (dx > 0 && in({2, 3, 4, 9}) && r.left + r.width + dx > a.left + a.width) {
    dx = a.left + a.width - (r.left + r.width);
    clamped = true;
  }
  if (dx < 0 && in({6, 7, 8, 9}) && r.left + dx < a.left) {
    dx = a.left - r.left;
    clamped = true;
  }
  if (dy > 0 && in({4, 5, 6, 9}) && r.top + r.height + dy > a.top + a.height) {
    dy = a.top + a.height - (r.top + r.height);
    clamped = true;
  }
  if (dy < 0 && in({1, 2, 8, 9}) && r.top + dy < a.top) {
    dy = a.top - r.top;
    clamped = true;
  }
  return clamped;
}

void PreviewPages::ResizeByZone(int16_t zone, int32_t dx, int32_t dy, int g) {
  PrnPage& pg = pages_.page(g);
  const int p = pg.selectedPicture;
  if (p < 0 || p >= pg.pictureCount) return;
  // Works on a copy, so a rejected size leaves the picture as it was.
  PrnPixelRect r = pg.pictures[p].preview;
  const bool keep = pages_.PvIsScreenPicture(p, g);
  const double a = keep ? pages_.PrnGetPictureAspect(p, g) : 1.0;
  // The aspect is width over height: `mul` turns a height step into a width step and `div` does
  // the reverse. At 1.5, a height step of 10 matches a width step of 15.
  const auto mul = [a](int32_t v) { return PrnRound(v * a); };
  const auto div = [a](int32_t v) { return PrnRound(v / a); };
  // When the aspect is kept, a corner follows the larger of the two steps, and the vertical one on
  // a tie.
  const bool verticalLeads = std::abs(dx) <= std::abs(dy);
  switch (zone) {
    case 1:
      r.top += dy;
      r.height -= dy;
      if (keep) r.width -= mul(dy);
      break;
    case 3:
      r.width += dx;
      if (keep) r.height += div(dx);
      break;
    case 5:
      r.height += dy;
      if (keep) r.width += mul(dy);
      break;
    case 7:
      r.left += dx;
      r.width -= dx;
      if (keep) r.height -= div(dx);
      break;
    case 2:
      if (!keep) {
        r.top += dy;
        r.height -= dy;
        r.width += dx;
      } else if (verticalLeads) {
        r.top += dy;
        r.height -= dy;
        r.width -= mul(dy);
      } else {
        // The top moves by as much as the height grows, which holds the bottom edge still: dx 15
        // at aspect 1.5 raises the top by 10 and adds 10 to the height.
        r.top -= div(dx);
        r.width += dx;
        r.height += div(dx);
      }
      break;
    case 4:
      if (!keep) {
        r.height += dy;
        r.width += dx;
      } else if (verticalLeads) {
        r.height += dy;
        r.width += mul(dy);
      } else {
        r.width += dx;
        r.height += div(dx);
      }
      break;
    case 6:
      if (!keep) {
        r.left += dx;
        r.width -= dx;
        r.height += dy;
      } else if (verticalLeads) {
        r.left -= mul(dy);
        r.height += dy;
        r.width += mul(dy);
      } else {
        r.left += dx;
        r.width -= dx;
        r.height -= div(dx);
      }
      break;
    case 8:
      if (!keep) {
        r.left += dx;
        r.width -= dx;
        r.top += dy;
        r.height -= dy;
      } else if (verticalLeads) {
        r.top += dy;
        r.height -= dy;
        r.width -= mul(dy);
        // Left and width change by opposite amounts to hold the right edge: dy -10 at aspect 1.5
        // widens by 15 and moves left by 15.
        r.left += mul(dy);
      } else {
        r.left += dx;
        r.width -= dx;
        r.height -= div(dx);
        r.top += div(dx);
      }
      break;
    default:
      // Zone 9, a move, and kZoneNone do not resize.
      return;
  }
  r.width = std::max<int32_t>(r.width, kPvMinPictureSize);
  r.height = std::max<int32_t>(r.height, kPvMinPictureSize);
  // The minimum size is already applied, so what is tested is what gets stored. A result outside
  // the area is refused whole, not cut, because cutting one side would break the kept aspect;
  // ClampStep does not look at the side derived from it.
  const PrnPixelRect area = PvGetPageArea(g);
  if (r.left >= area.left && r.top >= area.top && r.left + r.width <= area.left + area.width &&
      r.top + r.height <= area.top + area.height)
    pg.pictures[p].preview = r;
}

}  // namespace vdk
