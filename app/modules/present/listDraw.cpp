// The result-list engine: font search, column layout and cell drawing.
#include "modules/present/listDraw.h"

#include <algorithm>
#include <cmath>

#include "modules/shell/general.h"
#include "modules/shell/strings.h"
#include "modules/sweep/pictBox.h"

namespace vdk {
namespace {

const QString kArial = QStringLiteral("Arial");
const QString kTwoBlanks = QStringLiteral("  ");

enum class ValueAlign { Right, Left, Decimal, Edge };
// Chosen independently of the value alignment, although both come from the same format mode;
// UnitOf and AlignOf must be kept in step when a mode is added.
enum class UnitPlace { Standard, RightAligned, AfterValue, AfterDigits };

// Modes 6 to 8 share the alignment of mode 1 and differ from it only in unit placement. An unknown
// mode, including the default 0, falls to Edge.
ValueAlign AlignOf(int16_t mode) {
  switch (mode) {
    case 1:
    case 6:
    case 7:
    case 8:
      return ValueAlign::Right;
    case 2:
    case 3:
    case 4:
    case 5:
      return ValueAlign::Left;
    case 9:
    case 10:
    case 11:
      return ValueAlign::Decimal;
    default:
      return ValueAlign::Edge;
  }
}

// Modes 4, 7 and 10 are the right-aligned-unit variants of the left, right and decimal alignments.
// Modes not listed, such as 1, 2 and 9, use the standard unit column.
UnitPlace UnitOf(int16_t mode) {
  switch (mode) {
    case 4:
    case 7:
    case 10:
      return UnitPlace::RightAligned;
    case 5:
    case 8:
      return UnitPlace::AfterValue;
    case 11:
      return UnitPlace::AfterDigits;
    default:
      return UnitPlace::Standard;
  }
}

// The measured widths of a column at the box's current font.
struct Widths {
  int32_t intW = 0, decW = 0, unit = 0, w4 = 0;
  // The width a column needs: w4 counts once here as the gap after the decimals and, when there
  // are units, a second time inside unit.
  int32_t content() const { return intW + decW + w4 + unit; }
};

// Cells 1 .. CellCount are measured (cell 0 is drawn but not measured; the entry at CellCount is
// measured but not drawn), as the fillers rely on.
Widths Measure(PictureBox& box, const strings::Strings& str, const SwListColumn& c) {
  Widths w;
  w.w4 = general::RoundToInt(box.TextWidth(QStringLiteral("    ")));
  int32_t u = 0;
  // The upper bound is inclusive, so it is clamped to the last array index; a CellCount of 41
  // stops at index 40.
  const int last = std::min<int>(c.CellCount, kListCells - 1);
  for (int i = 1; i <= last; ++i) {
    const QString& cell = c.Cells[static_cast<size_t>(i)];
    if (!cell.isEmpty()) {
      // The two parts are maximised separately, so one cell may set the integer width and another
      // the decimal width. This reserves enough room for all measured cells once their separators
      // are lined up.
      w.intW = std::max(w.intW, general::RoundToInt(box.TextWidth(str.StrGetIntPart(cell, {}))));
      w.decW = std::max(w.decW, general::RoundToInt(box.TextWidth(str.StrGetDecPart(cell, {}))));
    }
    const QString& unit = c.Units[static_cast<size_t>(i)];
    if (!unit.isEmpty()) u = std::max(u, general::RoundToInt(box.TextWidth(unit)));
  }
  // A column without units takes no unit space at all, not even the four-blank gap.
  w.unit = u != 0 ? u + w.w4 : 0;
  return w;
}

// Hands the measured widths to SwListDrawCell, which reads them from the column; they are valid
// only for the font they were measured at.
void Store(SwListColumn& c, const Widths& w) {
  c.IntPartWidth = w.intW;
  c.DecPartWidth = w.decW;
  c.UnitWidth = w.unit;
}

}  // namespace

void SwListColumn::SetColours(int last, platform::Color c) {
  for (int i = 0; i <= std::min(last, kListCells - 1); ++i) Colours[static_cast<size_t>(i)] = c;
}

// Returns a count, not an index. Blank rows in between are included: the cells "a", "", "b" give
// 3. A row with only a unit counts as well.
int SwListLines(const SwListColumn& c) {
  int last = 0;
  for (int i = 0; i < std::min<int>(c.CellCount, kListCells); ++i)
    if (!c.Cells[static_cast<size_t>(i)].trimmed().isEmpty() ||
        !c.Units[static_cast<size_t>(i)].trimmed().isEmpty())
      last = i + 1;
  return last;
}

int SwListRowsThatFit(PictureBox& box, const SwpSwRect& rect) {
  const int32_t h = general::RoundToInt(box.TextHeight({}));
  int rows = 0;
  while (rows < kListCells && rect.top + SwGetPaneLineY(box, rows + 2) + h - 1 <= rect.bottom)
    ++rows;
  return rows;
}

int32_t SwGetPaneLineY(PictureBox& box, int32_t line) {
  const double h = box.TextHeight({});
  return static_cast<int32_t>(std::floor(h)) * (line - 1) + general::RoundToInt(h + 1) / 2;
}

// Searches each column on its own from its own start size and returns the smallest size found, so
// that one size can serve the whole list.
float SwListGetFontSize(PictureBox& box, const strings::Strings& str,
                        std::span<const SwpSwRect> rects, std::span<SwListColumn> columns,
                        float requested) {
  box.SetFontName(kArial);
  // Lies above the start limit of 20, so the first column replaces it; with no columns at all, 50
  // is what comes back.
  float smallest = 50;
  const size_t n = std::min(rects.size(), columns.size());
  for (size_t i = 0; i < n; ++i) {
    const SwpSwRect& r = rects[i];
    // A rectangle 600 pixels high starts at 15. The result is held between 1 and 20, and a
    // requested size is also capped at 20; the next line then raises either to the legible
    // minimum.
    const float start = requested == 0 ? std::max(1.0f, std::min(20.0f, (r.bottom - r.top) / 40.0f))
                                       : std::min(requested, 20.0f);
    box.SetFontSize(std::max(start, kPbLegibleFontSize));
    const int32_t avail = r.right - r.left;
    float current = box.FontSize();
    // Each pass either shrinks the size or stops; the guard only bounds a surface that misreports.
    for (int guard = 0; guard < 200; ++guard) {
      const Widths w = Measure(box, str, columns[i]);
      const int32_t header = general::RoundToInt(box.TextWidth(columns[i].Header));
      // The header can be the widest text of a column, so it takes part in the width test beside
      // the cells.
      const int32_t needed = std::max(w.content(), header);
      current = box.FontSize();
      // The header line and every row fit the height too.
      const bool tall = SwListRowsThatFit(box, r) < SwListLines(columns[i]);
      // The width test is strict: a column exactly as wide as its rectangle is still shrunk by a
      // tenth, for example from 10 to 9.
      if ((needed < avail && !tall) || current <= kPbLegibleFontSize) break;
      // Never below a legible size: what still does not fit is cut where it is drawn.
      box.SetFontSize(std::max(current * 0.9f, kPbLegibleFontSize));
      // The size read back did not change, so further passes would measure the same widths again.
      if (box.FontSize() == current) break;
    }
    smallest = std::min(smallest, current);
  }
  return smallest;
}

// Leaves the box at the font size it settled on, and the cells must be drawn at that size for the
// anchors and stored widths to match.
SwListAnchors SwListLayoutColumn(PictureBox& box, const strings::Strings& str,
                                 const SwpSwRect& rect, SwListColumn& column, float size) {
  box.SetFontName(kArial);
  box.SetFontSize(std::max(size, kPbLegibleFontSize));
  const int32_t avail = rect.right - rect.left;
  const bool right = AlignOf(column.FormatMode) == ValueAlign::Right;
  Widths w;
  int32_t x1 = 0, total = 0;
  for (int guard = 0; guard < 200; ++guard) {
    w = Measure(box, str, column);
    // Stored on each pass, so the column ends up with the widths of the last measured size.
    Store(column, w);
    // Right-aligned columns start at the rectangle's edge; the others keep four blanks on the
    // left.
    x1 = right ? w.intW : w.w4 + w.intW;
    total = w.unit + w.w4 + w.intW + w.decW;
    if (total < avail) break;
    const float current = box.FontSize();
    if (current <= kPbLegibleFontSize) break;  // what still does not fit is cut where drawn
    box.SetFontSize(std::max(current * 0.9f, kPbLegibleFontSize));
    if (box.FontSize() == current) break;
  }
  const int32_t free = avail - total;
  // Four fifths of the spare width go to the left of the value anchor. With 150 available, 100
  // needed and an anchor of 30, the value moves to 70. The unit anchor is derived from it and
  // moves along.
  if (free > 0 && column.FormatMode != 2) x1 = general::RoundToInt(x1 + free * 4.0 / 5.0);
  return {x1, x1 + w.decW + w.w4};
}

void SwListDrawHeader(PictureBox& box, const SwpSwRect& rect, const QString& header) {
  if (header.isEmpty()) return;
  // Centres the text on the rectangle; a header wider than that gets a start left of the
  // rectangle's edge.
  const int32_t x =
      general::RoundToInt((rect.left + rect.right) / 2.0 - box.TextWidth(header) / 2.0);
  PbTextOut(box, x, rect.top + SwGetPaneLineY(box, 1), header);
}

void SwListDrawUnit(PictureBox& box, int32_t x, int32_t y, const QString& unit) {
  const qsizetype mark = unit.indexOf(kRootMark);
  if (mark < 0) {
    PbTextOut(box, x, y, unit);
    return;
  }
  const QString before = unit.left(mark);
  const int32_t vx = x + general::RoundToInt(box.TextWidth(before));
  PbTextOut(box, x, y, before);
  PbTextOut(box, vx, y, QStringLiteral("v"));
  PbTextOut(box, vx + 2, y, QStringLiteral("/"));
  // The rest starts after the "v" plus the two pixels by which the slash is shifted. mid(mark + 2)
  // skips both the mark and its filler, so neither is drawn as text.
  PbTextOut(box, x + general::RoundToInt(box.TextWidth(before + QStringLiteral("v"))) + 2, y,
            unit.mid(mark + 2));
}

void SwListDrawCell(PictureBox& box, const strings::Strings& str, const SwpSwRect& rect,
                    const SwListAnchors& at, int16_t row, const SwListColumn& column) {
  if (row < 1 || row > kListCells) return;
  const auto i = static_cast<size_t>(row - 1);
  const QString& cell = column.Cells[i];
  const QString& unit = column.Units[i];
  const int32_t y = rect.top + SwGetPaneLineY(box, row + 1);
  int32_t vx = 0;
  switch (AlignOf(column.FormatMode)) {
    case ValueAlign::Right:
      // The common right end is the value anchor plus the decimal width: with 70 and 20, a text 35
      // wide starts at 55.
      vx = general::RoundToInt(at.value + column.DecPartWidth - box.TextWidth(cell));
      break;
    case ValueAlign::Left:
      // Steps back by the widest integer part, so all cells share one left edge.
      vx = at.value - column.IntPartWidth;
      break;
    case ValueAlign::Decimal:
      // Only the integer part lies left of the anchor, which puts the separators of all rows below
      // each other.
      vx = general::RoundToInt(at.value - box.TextWidth(str.StrGetIntPart(cell, {})));
      break;
    case ValueAlign::Edge:
      break;
  }
  PbTextOutColor(box, rect.left + vx, y, cell, column.Colours[i], 1);
  int32_t ux = 0;
  switch (UnitOf(column.FormatMode)) {
    case UnitPlace::Standard:
      // The layout left four blanks between decimals and unit anchor; stepping back two leaves a
      // gap of two.
      ux = general::RoundToInt(at.unit - box.TextWidth(kTwoBlanks));
      break;
    case UnitPlace::RightAligned: {
      const int32_t w4 = general::RoundToInt(box.TextWidth(QStringLiteral("    ")));
      // UnitWidth includes the four-blank gap, so subtracting w4 leaves the widest unit, and
      // shorter units end at the same right edge.
      ux = general::RoundToInt(at.unit + column.UnitWidth - w4 - box.TextWidth(unit) -
                               box.TextWidth(kTwoBlanks));
      break;
    }
    case UnitPlace::AfterValue:
      ux = general::RoundToInt(vx + box.TextWidth(cell + kTwoBlanks));
      break;
    case UnitPlace::AfterDigits:
      // Measured from the separator anchor and not from the cell's start, which is why this
      // placement belongs to the decimal alignment.
      ux =
          general::RoundToInt(at.value + box.TextWidth(str.StrGetDecDigits(cell, {}) + kTwoBlanks));
      break;
  }
  if (!unit.isEmpty()) SwListDrawUnit(box, rect.left + ux, y, unit);
}

int16_t SwListDraw(PictureBox& box, const strings::Strings& str, std::span<const SwpSwRect> rects,
                   std::span<SwListColumn> columns, float requested) {
  const QString name = box.FontName();
  const float size = box.FontSize();
  const platform::Color colour = box.ForeColor();
  const float s = SwListGetFontSize(box, str, rects, columns, requested);
  const size_t n = std::min(rects.size(), columns.size());
  // Rows that the rectangles cannot hold even at the smallest size: the last line that fits
  // shows an ellipsis in the first column instead, so the cut is seen.
  int lines = 0;
  for (size_t i = 0; i < n; ++i) lines = std::max(lines, SwListLines(columns[i]));
  // Starting at the line count means fit drops below it only when some rectangle is too low; the
  // lowest one then limits all columns, which keeps the rows level.
  int fit = lines;
  for (size_t i = 0; i < n; ++i) fit = std::min(fit, SwListRowsThatFit(box, rects[i]));
  const bool cut = fit < lines;
  for (size_t i = 0; i < n; ++i) {
    const PbTextBounds bounds(box, rects[i]);
    const SwListAnchors at = SwListLayoutColumn(box, str, rects[i], columns[i], s);
    // No row fits below the headers: the header line shows the ellipsis instead.
    if (cut && fit < 1) {
      if (i == 0)
        PbTextOutColor(box, rects[i].left, rects[i].top + SwGetPaneLineY(box, 1),
                       QString(QChar(0x2026)), columns[i].Colours[0], 1);
      continue;
    }
    SwListDrawHeader(box, rects[i], columns[i].Header);
    const int last = std::min<int>(columns[i].CellCount, kListCells);
    for (int r = 1; r <= last; ++r) {
      // With 10 lines and room for 6, rows 1 to 5 are drawn, row 6 holds the ellipsis in the first
      // column, and the other columns leave it blank.
      if (cut && r >= fit) {
        if (r == fit && i == 0 && fit >= 1)
          PbTextOutColor(box, rects[i].left, rects[i].top + SwGetPaneLineY(box, r + 1),
                         QString(QChar(0x2026)), columns[i].Colours[static_cast<size_t>(r - 1)], 1);
        continue;
      }
      SwListDrawCell(box, str, rects[i], at, static_cast<int16_t>(r), columns[i]);
    }
  }
  // Must be read before the caller's font is put back, or it would return that font's height.
  const auto h = static_cast<int16_t>(general::RoundToInt(box.TextHeight({})));
  box.SetFontSize(size);
  box.SetFontName(name);
  box.SetForeColor(colour);
  return h;
}

std::vector<SwpSwRect> SwListFractionRects(const SwpSwRect& area,
                                           std::span<const double> fractions) {
  std::vector<SwpSwRect> out;
  const double width = area.right - area.left;
  int32_t left = area.left + 1;
  for (double f : fractions) {
    // The fraction applies to the full width, not to what is left. An area from 0 to 200 with 0.25
    // and 0.5 gives 1 to 51 and 51 to 151.
    const int32_t right = general::RoundToInt(left + width * f);
    out.push_back({left, area.top, right, area.bottom});
    left = right;
  }
  return out;
}

std::vector<SwpSwRect> SwListEqualRects(const SwpSwRect& area, int n) {
  std::vector<SwpSwRect> out;
  // Also keeps the division below from running with zero columns.
  if (n <= 0) return out;
  const double step = (area.right - area.left) / static_cast<double>(n);
  SwpSwRect r{area.left, area.top, general::RoundToInt(area.left + step), area.bottom};
  out.push_back(r);
  for (int i = 1; i < n; ++i) {
    // Both edges take the same step and rounding, so each left equals the previous right. Rounding
    // carries on from column to column: a width of 100 in three gives 0 to 33, 33 to 66 and 66 to
    // 99.
    r.left = general::RoundToInt(r.left + step);
    r.right = general::RoundToInt(r.right + step);
    out.push_back(r);
  }
  return out;
}

}  // namespace vdk
