// The result-list engine: a list is an array of columns (a header and up to 41 cells of value,
// unit and colour each) drawn into a parallel array of rectangles at one Arial font size at which
// every column fits. Numbers line up by the column's format mode. The engine keeps no state; the
// picture box's font and text colour are as before when it returns.
#pragma once

#include <medax/records.h>
#include <platform/dc.h>

#include <QString>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace vdk {

class PictureBox;
namespace strings {
class Strings;
}

inline constexpr int kListCells = 41;
// The default text colour of sweep windows (the cells' starting colour).
inline constexpr platform::Color kListTextColor = 0x00F7F3F7;
inline constexpr platform::Color kListRed = 0x000000FF;
inline constexpr platform::Color kListGreen = 0x0000FF00;
// A unit may hold this character and one filler after it: a root sign over the rest.
inline constexpr char16_t kRootMark = u'\u00FB';

// Value alignment and unit placement of a column: 1 right-aligned at the decimal column's end,
// 2 and 3 left (2 keeps the free width out), 4 left with units right-aligned in their column,
// 5 left with the unit after the value, 6 to 8 right-aligned likewise, 9 to 11 at the decimal
// separator (11: unit after the decimal digits). Other values draw the value at the left edge.
struct SwListColumn {
  int16_t CellCount = 0;
  int32_t IntPartWidth = 0;  // written by the engine
  int32_t DecPartWidth = 0;  // written by the engine
  int32_t UnitWidth = 0;     // written by the engine
  QString Header;
  std::array<QString, kListCells> Cells{};
  std::array<QString, kListCells> Units{};
  std::array<platform::Color, kListCells> Colours{};
  int16_t FormatMode = 0;
  // Colours of cells 0 to `last` (clamped to the array).
  void SetColours(int last, platform::Color c);
};

// The x positions of a laid-out column, relative to its rectangle's left edge.
struct SwListAnchors {
  int32_t value = 0;  // X1: decimal separator, right end or left edge by the mode
  int32_t unit = 0;   // X2
};

// Draws the list; returns the text height (rounded) at the list font. A requested size of 0
// derives the start size from the rectangle heights. Columns beyond the rectangles are skipped.
int16_t SwListDraw(PictureBox& box, const strings::Strings& str, std::span<const SwpSwRect> rects,
                   std::span<SwListColumn> columns, float requested);
// The common font size (the box's font is left at some size of the search).
float SwListGetFontSize(PictureBox& box, const strings::Strings& str,
                        std::span<const SwpSwRect> rects, std::span<SwListColumn> columns,
                        float requested);
SwListAnchors SwListLayoutColumn(PictureBox& box, const strings::Strings& str,
                                 const SwpSwRect& rect, SwListColumn& column, float size);
void SwListDrawHeader(PictureBox& box, const SwpSwRect& rect, const QString& header);
void SwListDrawCell(PictureBox& box, const strings::Strings& str, const SwpSwRect& rect,
                    const SwListAnchors& at, int16_t row, const SwListColumn& column);
// A unit text at (x, y); a root mark draws as "v" and "/" overlapping.
void SwListDrawUnit(PictureBox& box, int32_t x, int32_t y, const QString& unit);

// The y of text line n (from 1) below a top: whole text heights plus half a line.
int32_t SwGetPaneLineY(PictureBox& box, int32_t line);
// The rows of a column up to its last one with a text, and how many rows fit below a header
// line in a rectangle at the box's font.
int SwListLines(const SwListColumn& c);
int SwListRowsThatFit(PictureBox& box, const SwpSwRect& rect);

// Splits a rectangle into columns: the first starts one pixel right of its left edge, each ends
// at its left plus the width times its fraction and the next begins there.
std::vector<SwpSwRect> SwListFractionRects(const SwpSwRect& area,
                                           std::span<const double> fractions);
// Splits a rectangle's width into n equal columns that touch without gaps.
std::vector<SwpSwRect> SwListEqualRects(const SwpSwRect& area, int n);

}  // namespace vdk
