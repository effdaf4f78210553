// Text tables: filling from the items, font fitting, column layout and drawing.
#include "modules/present/textTable.h"

#include <algorithm>
#include <cmath>

#include "modules/present/present.h"
#include "modules/shell/general.h"
#include "modules/shell/lang.h"
#include "modules/shell/regional.h"
#include "modules/shell/services.h"
#include "modules/shell/strings.h"
#include "modules/sweep/layout.h"
#include "modules/sweep/pictBox.h"
#include "modules/sweep/swp.h"

namespace vdk {
namespace {

constexpr int32_t kTextNoValueDash = 10734;  // "- - -"

bool IsNumber(const Regional& regional, const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return false;
  QString s = t;
  const QString sep = regional.decimalSep();
  if (!sep.isEmpty() && sep != QStringLiteral(".")) {
    // After the replacement below a point could no longer be told from the separator, so with a
    // comma set "1.234" is refused here.
    if (s.contains(u'.')) return false;
    s.replace(sep, QStringLiteral("."));
  }
  bool ok = false;
  s.toDouble(&ok);
  return ok;
}

// Answers -1 when the window is absent or has no active sweep. The layout and the drawing then
// stop on the null register; the fill passes -1 on to the item port.
int16_t ActiveRg(const Swp& swp, int16_t fmId) {
  const SwpSwWin* w = swp.swWin(fmId);
  return w && w->activeSwId > 0 ? swp.SwGetRgId(w->activeSwId) : int16_t(-1);
}

// The widths of step 4 of the layout at the box's current font.
struct Widths {
  // g is a gap of four blanks. wL, wU and wA are the widest label, unit and integer part of a text
  // value, each with one gap added; wI and wD are the widest integer and decimal parts of the
  // numbers. wV is the width of everything after the labels, and numberX is where integer parts
  // end.
  int32_t g = 0, wL = 0, x0 = 0, wI = 0, wD = 0, wU = 0, wA = 0, m = 0, wV = 0, numberX = 0;
};

// Expects the layout to have moved text values to valueText already, otherwise they would widen
// the number columns.
Widths Measure(PictureBox& box, const strings::Strings& str, const SwpSwRect& frame,
               const GtTable& t, int16_t style) {
  Widths w;
  const int n = std::min<int>(t.cellCount, kGtCells);
  auto width = [&](const QString& s) { return general::RoundToInt(box.TextWidth(s)); };
  w.g = general::RoundToInt(4 * box.TextWidth(QStringLiteral(" ")));
  int32_t label = 0, unit = 0, textInt = 0;
  for (int i = 0; i < n; ++i) {
    const GtCell& c = t.cells[static_cast<size_t>(i)];
    label = std::max(label, width(c.label));
    if (!c.value.isEmpty()) {
      w.wI = std::max(w.wI, width(str.StrGetIntPart(c.value, {})));
      w.wD = std::max(w.wD, width(str.StrGetDecPart(c.value, {})));
    }
    unit = std::max(unit, width(c.unit));
    if (!c.valueText.isEmpty())
      textInt = std::max(textInt, width(str.StrGetIntPart(c.valueText, {})));
  }
  w.wL = label + w.g;
  w.x0 = frame.left + w.wL + w.g;
  w.wU = unit + w.g;
  w.wA = textInt + w.g;
  const int32_t wN = w.wI + w.wD;
  // With g 10, wI 30, wD 20, wU 25 and wA 40, style 8 gives m = 60, as units stay outside it, and
  // wV = 95. The other branch counts the unit into m, which becomes 85, and wV is 95 again.
  if (style == 8) {
    w.m = std::max(w.wA, w.g + wN);
    w.wV = w.m + w.wU + w.g;
    w.numberX = w.wA > w.g + wN ? w.x0 + w.wA : w.x0 + w.wI;
  } else {
    w.m = std::max(w.wA, w.wU + w.g + wN);
    w.wV = w.m + w.g;
    w.numberX = w.wA > w.g + wN ? w.x0 + w.wI : w.x0 + w.g + w.wI;
  }
  return w;
}

}  // namespace

// Comes before the GtAddCell calls, which append at cellCount. Old texts stay in the cells until
// GtFillTable overwrites them.
void GtInitTable(PictureBox& box, GtTable& table, int16_t splitRows) {
  table.splitRows = splitRows;
  table.cellCount = 0;
  for (GtCell& c : table.cells) c.colour = box.ForeColor();
}

void GtAddCell(GtTable& table, int32_t itemId) {
  if (table.cellCount >= kGtCells) return;
  table.cells[static_cast<size_t>(table.cellCount)].itemId = itemId;
  ++table.cellCount;
}

// Puts each value, number or not, into value and empties valueText; GtLayoutTable sorts them
// afterwards.
void GtFillTable(const TableContext& c, int16_t fmId, GtTable& table) {
  const int16_t rgId = ActiveRg(c.list.swp, fmId);
  const int n = std::min<int>(table.cellCount, kGtCells);
  for (int i = 0; i < n; ++i) {
    GtCell& cell = table.cells[static_cast<size_t>(i)];
    QString label, value, unit;
    // The three strings are new for each row, so an empty port yields blank rows instead of
    // repeating the previous one.
    CallIf(c.list.swp.ports().items.vlGetItem, rgId, cell.itemId, label, value, unit, true,
           uint8_t{0});
    cell.label = label;
    cell.value = value;
    cell.valueText.clear();
    cell.unit = unit + u' ';
    cell.colour = static_cast<platform::Color>(c.present.SwGetResultLimitColor(
        fmId, rgId, cell.itemId, value, static_cast<int32_t>(cell.colour)));
  }
}

// Leaves the box at the fitted font, which GtDrawRow relies on and GtDrawTable later undoes.
// Without a window or register it returns zero columns and changes nothing.
GtColumns GtLayoutTable(PictureBox& box, const TableContext& c, int16_t fmId, GtTable& table,
                        int16_t style) {
  SwpSwWin* w = c.list.swp.swWin(fmId);
  if (!w || !c.list.swp.reg(ActiveRg(c.list.swp, fmId))) return {};
  const SwpSwRect frame = SwGraphRect(*w);
  const int n = std::min<int>(table.cellCount, kGtCells);
  box.SetFontName(QStringLiteral("Arial"));
  box.SetFontSize(static_cast<float>((frame.bottom - frame.top) / 40.0));
  for (int i = 0; i < n; ++i) {
    GtCell& cell = table.cells[static_cast<size_t>(i)];
    // Each layout needs a fresh fill: a second pass would find value empty and overwrite valueText
    // with it.
    if (!IsNumber(c.regional, cell.value)) {
      cell.valueText = cell.value;
      cell.value.clear();
    }
  }
  // n rows and the separator line between the frame's top and bottom; an ISDB-T result also
  // holds the second line and the per-layer list (its header and seven lines) below them.
  const bool layers = c.list.swp.reg(ActiveRg(c.list.swp, fmId))->RgDvbDob.standard == 1;
  // Ten rows need 11 lines, or 20 with the layers.
  const int lines = n + 1 + (layers ? 1 + 8 : 0);
  // Shrinks by a tenth per step, such as 20, 18, 16.2, but not below the legible size. A box that
  // keeps its size despite the request ends the loop early.
  for (int guard = 0; guard < 200; ++guard) {
    const double h = std::floor(box.TextHeight({}));
    if (lines * h + PbGetHalfTextHeight(box) + frame.top <= frame.bottom) break;
    const float size = box.FontSize();
    if (size <= kPbLegibleFontSize) break;  // rows that still do not fit are left out
    box.SetFontSize(std::max(size * 0.9f, kPbLegibleFontSize));
    if (box.FontSize() == size) break;
  }
  // A low graph can start below the legible size, where the loop stops without having changed
  // anything.
  if (box.FontSize() < kPbLegibleFontSize) box.SetFontSize(kPbLegibleFontSize);
  const int32_t frameWidth = frame.right - frame.left;
  Widths m = Measure(box, c.list.str, frame, table, style);
  // Widths depend on the font, so they are measured again after each step.
  for (int guard = 0; guard < 200 && m.wL + m.wV >= frameWidth; ++guard) {
    const float size = box.FontSize();
    if (size <= kPbLegibleFontSize) break;
    box.SetFontSize(std::max(size * 0.9f, kPbLegibleFontSize));
    if (box.FontSize() == size) break;
    m = Measure(box, c.list.str, frame, table, style);
  }
  table.intWidth = m.wI;
  table.decWidth = m.wD;
  table.unitWidth = m.wU;
  int32_t numberX = m.numberX;
  // Four fifths of the spare width go in front of the numbers: a frame of 400 with wL 100 and wV
  // 200 moves them right by 80. The cap below keeps m - wI - g free to the right of numberX.
  const int32_t spare = frameWidth - m.wL - m.wV;
  if (spare > 0) numberX = general::RoundToInt(numberX + 4.0 * spare / 5.0);
  numberX = std::min(numberX, frame.right - m.m + m.wI + m.g);
  return {numberX, numberX + table.decWidth + m.g};
}

// Needs the columns and the font of the layout just made; an index outside the cell array draws
// nothing.
void GtDrawRow(PictureBox& box, const TableContext& c, int16_t fmId, const GtColumns& at,
               int32_t line, int index, const GtTable& table, int16_t style) {
  SwpSwWin* w = c.list.swp.swWin(fmId);
  if (!w || index < 0 || index >= kGtCells) return;
  const SwpSwRect frame = SwGraphRect(*w);
  const GtCell& cell = table.cells[static_cast<size_t>(index)];
  const int32_t y = frame.top + SwGetPaneLineY(box, line);
  const int32_t g = general::RoundToInt(4 * box.TextWidth(QStringLiteral(" ")));
  const platform::Color text = box.ForeColor();
  const bool number = !cell.value.isEmpty();
  const QString v = number ? cell.value : cell.valueText;
  int32_t x = 0;
  if (style == 8) {
    // Values end at numberX + decWidth: with 200 and 20, a value 50 wide starts at 170.
    x = general::RoundToInt(at.numberX + table.decWidth - box.TextWidth(v));
  } else if (number) {
    // Only the integer part is measured, so the separators of "12.5" and "3.75" stand below each
    // other.
    x = general::RoundToInt(at.numberX - box.TextWidth(c.list.str.StrGetIntPart(v, {})));
  } else if (v.trimmed().compare(c.list.lang.LangGetStr(kTextNoValueDash).trimmed(),
                                 Qt::CaseInsensitive) == 0) {
    // The no-value dashes end where integer parts end, while other texts start at the left edge of
    // the widest integer part.
    x = general::RoundToInt(at.numberX - box.TextWidth(v));
  } else {
    x = at.numberX - table.intWidth;
  }
  {
    // A label too long for a narrow graph is cut a blank before its row's value.
    constexpr int32_t kFar = 1 << 28;
    // Without bounds set, the room is wide enough not to cut anything, and only its right edge is
    // narrowed.
    PbRect room = box.TextBounds.value_or(PbRect{-kFar, -kFar, kFar, kFar});
    if (!v.trimmed().isEmpty())
      room.right =
          std::min(room.right, x - general::RoundToInt(box.TextWidth(QStringLiteral(" "))));
    // Lives until the block closes, so it is gone when value and unit are drawn.
    const PbTextBounds label(box, room);
    PbTextOut(box, frame.left + g, y, cell.label);
  }
  PbTextOutColor(box, x, y, v, cell.colour, 1);
  // Outside style 8 units end flush, two blanks before the edge of the widest one. With unitX 300,
  // unitWidth 50, g 10 and a blank of 2.5, a unit 30 wide starts at 305.
  const int32_t unitX =
      style == 8 ? general::RoundToInt(x + box.TextWidth(v + QStringLiteral("  ")))
                 : general::RoundToInt(at.unitX + table.unitWidth - g - box.TextWidth(cell.unit) -
                                       box.TextWidth(QStringLiteral("  ")));
  PbTextOut(box, unitX, y, cell.unit);
  box.SetForeColor(text);
}

void GtDrawTable(PictureBox& box, const TableContext& c, int16_t fmId, GtTable& table,
                 int16_t style) {
  SwpSwWin* w = c.list.swp.swWin(fmId);
  const int16_t rgId = ActiveRg(c.list.swp, fmId);
  const Register* r = c.list.swp.reg(rgId);
  if (!w || !r) return;
  const SwpSwRect graph = SwGraphRect(*w);
  const QString face = box.FontName().left(20);
  const float size = box.FontSize();
  const platform::Color colour = box.ForeColor();
  // Must precede the line measurements below, which use the fitted font.
  const GtColumns at = GtLayoutTable(box, c, fmId, table, style);
  // The table stays inside the graph frame: rows below it are left out, long entries cut.
  const PbTextBounds bounds(box, graph);
  const int n = std::min<int>(table.cellCount, kGtCells);
  // Keeps both row loops within the filled cells; a split of 12 with 8 rows puts the separator
  // last.
  const int split = std::clamp<int>(table.splitRows, 0, n);
  auto separator = [&](int32_t line) {
    const int32_t y =
        general::RoundToInt(graph.top + SwGetPaneLineY(box, line) + box.TextHeight({}) / 2);
    box.SetForeColor(colour);
    PbDrawHLine(box, graph, y);
    return y;
  };
  // Rows the graph cannot hold even at the smallest size: the last line that fits shows an
  // ellipsis instead, so the cut is seen.
  const int32_t h = general::RoundToInt(box.TextHeight({}));
  int32_t fit = 0;
  while (fit <= n && graph.top + SwGetPaneLineY(box, fit + 1) + h - 1 <= graph.bottom) ++fit;
  bool cut = fit < n + 1;
  // ISDB-T's measurement list below the table needs room for its first line (its headers, or the
  // mark of its own cut); without it the table's last line marks the cut.
  const bool list = r->RgDvbDob.standard == 1;
  if (list && !cut) {
    const int32_t top =
        general::RoundToInt(graph.top + SwGetPaneLineY(box, n + 2) + box.TextHeight({}) / 2);
    if (top + SwGetPaneLineY(box, 1) + h - 1 > graph.bottom) cut = true;
  }
  int32_t line = 0;
  // Draws line `line` (a row, or the separator for -1) or the mark of the cut in its place.
  const auto next = [&](int i) {
    ++line;
    if (cut && line == fit)
      PbTextOut(box, graph.left + general::RoundToInt(4 * box.TextWidth(QStringLiteral(" "))),
                graph.top + SwGetPaneLineY(box, line), QString(QChar(0x2026)));
    else if (cut && line > fit)
      return;
    else if (i < 0)
      separator(line);
    else
      GtDrawRow(box, c, fmId, at, line, i, table, style);
  };
  for (int i = 0; i < split; ++i) next(i);
  next(-1);
  for (int i = split; i < n; ++i) next(i);
  if (list && !cut) {
    // line is n + 1 after the loops, so this is line n + 2, the position tested for room above.
    const int32_t y = separator(++line);
    SwListMeasListDraw(box, c.list, rgId, {graph.left, y, graph.right, graph.bottom},
                       box.FontSize());
  }
  box.SetFontSize(size);
  box.SetFontName(face.trimmed());
  box.SetForeColor(colour);
}

}  // namespace vdk
