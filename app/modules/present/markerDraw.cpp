// The markers over the graph (a line with triangle and label on cartesian graphs, a cross on a
// Smith chart), the n-dB-down edges around marker 1, the marker table pane and the readout
// lines written into it.
#include <platform/missing.h>

#include <algorithm>
#include <cmath>

#include "modules/present/markerSearch.h"
#include "modules/present/present.h"
#include "modules/present/readouts.h"
#include "modules/shell/debug.h"
#include "modules/shell/general.h"
#include "modules/shell/instrumentMode.h"
#include "modules/shell/lang.h"
#include "modules/shell/regional.h"
#include "modules/shell/services.h"
#include "modules/shell/strings.h"
#include "modules/sweep/layout.h"
#include "modules/sweep/pictBox.h"
#include "modules/sweep/rgTests.h"
#include "modules/sweep/swp.h"
#include "modules/sweep/swpDraw.h"
#include "modules/sweep/swpScale.h"
#include "modules/sweep/windowCommands.h"

namespace vdk {
namespace {

// The text ids in this block go to LangGetStr, while the three unit ids below go to unitText.
constexpr int32_t kTextColon = 11001;
constexpr int32_t kTitleMarkers = 11008;  // " Markers "
constexpr int32_t kTextNoResult = 10734;  // "- - -"
constexpr int32_t kUnitHzText = 12347, kUnitDbText = 12369, kUnitDbcText = 12400;
// Fixed colour of the two edge lines in n-dB-down mode; unlike the marker line it follows neither
// the window nor the marker colour.
constexpr platform::Color kNdbEdgeColour = 16249600;
constexpr int32_t kTextCarrier = 11360;  // "Carrier"
// Value of a marker's index field for which merKXText shows a carrier number instead of a
// frequency.
constexpr uint8_t kTvMarkerCarrier = 0;
// The root mark of a unit text: a square root over the rest.
constexpr char16_t kRootMark = 0x00FB;  // code 251 of the 8-bit texts

// NaN compares unequal to everything, itself included, so it needs its own test. The sentinel is
// matched exactly in either sign, so callers test each operand before subtracting, not only the
// difference.
bool Missing(double v) {
  return v == platform::kMissingValue || v == -platform::kMissingValue || std::isnan(v);
}

// Works on a copy because QString::replace changes its string in place. Each dot is swapped, so a
// mask may hold a dot only as its decimal point: "-0.000" with a comma as separator gives
// "-0,000".
QString Mask(const QString& mask, const QString& sep) {
  QString t = mask;
  return t.replace(QChar('.'), sep);
}

}  // namespace

// ---- the marker table -----------------------------------------------------------------------

void Present::SwGetMarkerValueTemplate(int16_t fmId, int16_t rgId, QString& text,
                                       QString& unit) const {
  // The texts built here are not shown; markerNeeds measures them to size the columns. text and
  // unit stay as the caller passed them when the register is absent or its mode has no case below,
  // so callers start from empty strings.
  const Register* r = swp_.reg(rgId);
  if (!r) return;
  const QString sep = regional_.decimalSep();
  const auto unitOf = [this](uint8_t u) {
    return CallOr<QString>(swp_.ports().items.SuUnitToString, QString(), static_cast<int16_t>(u));
  };
  const QString f = Mask(QStringLiteral("-00000.000"), sep);
  const SwpSwWin* w = swp_.swWin(fmId);
  const SwpSuMarkerSettings* ms = w ? SwWindowMarkers(swp_, w->winId) : nullptr;
  // Without marker settings the mode counts as 0, which takes the last alternative in the choices
  // below.
  const int mode = ms ? ms->naMarkerMode : 0;
  switch (InstrumentModeOf(r->RgAdminSettings.instrumentMode)) {
    case InstrumentMode::Spectrum:
    case InstrumentMode::Network:
    case InstrumentMode::Distance:
    case InstrumentMode::CableTest: {
      const bool complex = SwIsNaComplexMarker(swp_, rgId);
      if (complex) {
        const bool smith = SwIsSmithChart(swp_, rgId);
        if (smith) {
          unit = mode == 2                ? str_.unitText(12356)
                 : mode >= 3 && mode <= 7 ? str_.unitText(12361)
                                          : str_.unitText(12369);
          // Modes 3 to 7 reserve room for a real and an imaginary number; with a dot as separator
          // mode 3 gives "-00000.000 + j-00000.000". Other modes put a blank between the two
          // numbers.
          text = f + (mode >= 3 && mode <= 7 ? QStringLiteral(" + j") : QStringLiteral(" ")) + f;
        } else {
          unit = str_.unitText(12369);
          text = f + QStringLiteral(" ") + str_.unitText(12369);
        }
        return;
      }
      const uint8_t u = SwGetYUnit(swp_, rgId, 0);
      switch (u) {
        case 26:
          unit = str_.unitText(12388);
          text = Mask(QStringLiteral("-0.0000"), sep);
          return;
        case 35:
          unit = str_.unitText(12401);
          text = Mask(QStringLiteral("-0.000"), sep);
          return;
        case 14:
          unit = str_.unitText(12366);
          text = Mask(QStringLiteral("-0000.0"), sep);
          return;
        case 11:
          unit = str_.unitText(12356);
          text = Mask(QStringLiteral("-00000.00"), sep);
          return;
        case 7:
          unit = str_.unitText(12336) + str_.unitText(12346);
          text = Mask(QStringLiteral("-000.0"), sep);
          return;
        case 3:
          unit = str_.unitText(12361);
          text = Mask(QStringLiteral("-000.00"), sep) + QStringLiteral(" + j") +
                 Mask(QStringLiteral("0.00"), sep);
          return;
        default: {
          // A unit code of 0 is looked up as 23. The formatted text is thrown away, so the call
          // below counts only for what it does to unit, which has to match the unit formatValue
          // ends up with when a real value is drawn.
          unit = unitOf(u == 0 ? 23 : u);
          std::ignore = str_.StrFormatValueUnit(0.001, unit, 0, false, true);
          text = Mask(QStringLiteral("-00.00"), sep);
          return;
        }
      }
    }
    case InstrumentMode::Tv:
      unit = unitOf(r->RgDvbSettings.amplitudeUnit);
      text = Mask(QStringLiteral("-000.00"), sep);
      return;
    case InstrumentMode::DigitalStandard:
    case InstrumentMode::Wcdma:
      unit = str_.unitText(12369);
      text = Mask(QStringLiteral("0000/0000 : -000.0"), sep);
      return;
    default:
      return;
  }
}

// Returns the offset of a marker's text from the top of its block. Disabled markers take no row,
// so the rows close up. In counter mode with markers 1 and 3 on, marker 1 has row 0 for the count
// and row 1 (lower) for its value, and marker 3 has row 2.
int32_t Present::SwGetMarkerLineY(PictureBox& box, int16_t fmId, int16_t marker, bool lower) const {
  const SwpSwWin* w = swp_.swWin(fmId);
  if (!w) return 0;
  int32_t row = 0;
  for (int16_t k = 1; k < marker; ++k)
    if (SwGetMarkerEnabled(swp_, w->winId, k)) ++row;
  const bool extra = SwIsCounterMarkerMode(swp_, fmId) || SwIsNdbDownMode(swp_, fmId);
  // The additional row belongs to marker 1, so later markers move down by one, while marker 1
  // itself reaches its second row only through lower.
  if (extra && marker > 1) ++row;
  if (lower) ++row;
  return static_cast<int32_t>(box.TextHeight({})) * row + PbGetHalfTextHeight(box);
}

// Returns the width each column needs, indexed by place among the shown sweeps and not by sweep
// id. It also fills markerColumns_, which the drawing methods read for their offsets, so it has to
// run before them. Widths are measured in the font box holds at the call, which must be the one
// the pane is drawn in.
Present::Needs Present::markerNeeds(PictureBox& box, int16_t fmId) {
  Needs needs{};
  const SwpSwWin* w = swp_.swWin(fmId);
  if (!w) return needs;
  const auto width = [&box](const QString& s) { return general::RoundToInt(box.TextWidth(s)); };
  const QString sep = regional_.decimalSep();
  const bool extra = SwIsCounterMarkerMode(swp_, fmId) || SwIsNdbDownMode(swp_, fmId);
  const QString xUnit = CallOr<QString>(swp_.ports().items.SuUnitToString, QString(),
                                        static_cast<int16_t>(SwGetXUnit(swp_, w->winId)));
  QString prefixed;
  const QString xTemplate = SwGetXValueTemplate(swp_, lang_, w->winId, xUnit, prefixed);
  // The widest of these three texts sets the same minimum text width for each column.
  int32_t textWidth = 0;
  for (int32_t id : {11009, 11010, 11011})
    textWidth = std::max(textWidth, width(lang_.LangGetStr(id)));
  const std::vector<int16_t> sweeps = shownSweeps(fmId);
  // Shown sweeps beyond the size of needs get no column width here.
  for (size_t k = 0; k < sweeps.size() && k < needs.size(); ++k) {
    QString value, unit;
    SwGetMarkerValueTemplate(fmId, swp_.SwGetRgId(sweeps[k]), value, unit);
    // In counter and n-dB-down mode the value column also shows a frequency on marker 1's first
    // row, so it has to fit the x template as well.
    const QString xt = extra ? xTemplate : QString();
    const QString xu = extra ? prefixed : QString();
    Need& n = needs[k];
    // Only the first column carries the marker label, its colon and the x value, since the x
    // position is shared by the sweeps beside it.
    if (k == 0)
      n.label = width(SwGetMarkerLabelTemplate()) + width(xTemplate) + width(prefixed) +
                width(lang_.LangGetStr(kTextColon));
    // Integer and fractional parts are compared separately, so the cell holds the longest integer
    // part of one text together with the longest fraction of the other.
    n.intPart = std::max(width(str_.StrGetIntPart(value, sep)), width(str_.StrGetIntPart(xt, sep)));
    n.decPart = std::max(width(str_.StrGetDecPart(value, sep)), width(str_.StrGetDecPart(xt, sep)));
    n.unit = std::max(width(unit), width(xu));
    n.text = textWidth;
  }
  MarkerColumn& mc = markerColumns_[static_cast<size_t>(fmId)];
  mc.templateWidth = width(SwGetMarkerLabelTemplate());
  // Offset from the label's left edge to the place where the x value's cell begins.
  mc.templateColon = mc.templateWidth + width(lang_.LangGetStr(kTextColon));
  mc.unitWidth = width(prefixed);
  return needs;
}

// Reserves the pane's rectangle at the running position in run and works out the columns. Nothing
// is painted here; SwMarkerTableDraw and drawMarkerText later rely on the rectangle and columns
// left behind.
void Present::SwMarkerTableLayout(PictureBox& box, int16_t fmId, SwPaneRun& run) {
  SwpSwWin* w = swp_.swWin(fmId);
  if (!w) return;
  SwpSwRect& rect = w->paneRectE;
  // Emptied before the first exit, so a pane that is switched off keeps no old rectangle.
  // SwMarkerTableDraw takes bottom <= top as nothing to draw.
  rect.top = rect.bottom = 0;
  if (!SwIsMarkerPaneOn(fmId)) return;
  const int16_t count = SwGetMarkerTableLines(fmId);
  const bool setupOn = SwIsSetupPaneOn(fmId), resultsOn = SwIsResultsPaneOn(fmId);
  const bool sideBySide = setupOn || resultsOn;
  Needs needs = markerNeeds(box, fmId);
  // Taken before the setup and results widths are merged in, so it remains the width of the marker
  // table's own x column.
  const int32_t xColumn = needs[0].label;
  for (size_t k = 0; k < needs.size(); ++k) {
    // Panes that are on together share one set of columns, so each column takes the largest need.
    // setupNeeds_ and resultNeeds_ are read as they stand and must be current by now.
    if (setupOn) needs[k].widen(setupNeeds_[static_cast<size_t>(fmId)][k]);
    if (resultsOn) needs[k].widen(resultNeeds_[static_cast<size_t>(fmId)][k]);
  }
  // A reference into the window: the pane width is only ever raised here, so a wider value set
  // before this call is kept.
  int32_t& paneWidth = w->layoutJ;
  paneWidth = std::max(paneWidth, placeColumns(box, fmId, needs, sideBySide, xColumn));
  paneWidth =
      std::max(paneWidth, general::RoundToInt(box.TextWidth(lang_.LangGetStr(kTitleMarkers))));
  const std::vector<int16_t> sweeps = shownSweeps(fmId);
  if (!sweeps.empty())
    markerColumns_[static_cast<size_t>(fmId)].labelX =
        columns_[static_cast<size_t>(sweeps.front())].labelX;

  // The gap of one text line is added only when run.y has moved away from run.x, so it is left out
  // when the two are still equal.
  if (run.y != run.x) run.y += SwGetTextLineHeight(box, swp_, fmId);
  rect.top = run.y;
  int32_t height = SwDrawTextLineY(box, swp_, fmId, count);
  const int16_t first = swp_.SwGetFirstSweep(w->winId);
  // With three or more sweeps and no neighbouring pane, the columns wrap two to a block and a
  // second block goes underneath. For a block of 100 pixels and a scaled 2 of 3 pixels the pane
  // becomes 197 high. A Smith chart keeps a single block.
  if (!SwIsSmithChart(swp_, swp_.SwGetRgId(first)) && swp_.SwGetNrOfSweeps(w->winId) >= 3 &&
      !sideBySide)
    height = 2 * height - SwScaleX(swp_, fmId, 2);
  rect.bottom = rect.top + height;
  run.y = rect.bottom;
  run.height = run.y;
}

// Paints the fixed part of the table: frame, rules, labels and colons. The numbers come from
// drawMarkerText, which computes the same positions on its own, so a change to the geometry here
// has to be made there too.
void Present::SwMarkerTableDraw(PictureBox& box, int16_t fmId) {
  SwpSwWin* w = swp_.swWin(fmId);
  if (!w || InstrumentModeOfWindow(swp_.ports().windowState.WinGetInstrumentMode, w->winId) ==
                InstrumentMode::None)
    return;
  const SwpSwRect& rect = w->paneRectE;
  if (rect.bottom <= rect.top) return;
  PbSetFontRec(box, SwPaneFont(*w));
  const std::vector<int16_t> sweeps = shownSweeps(fmId);
  // With no sweep shown the pane is just cleared to the background, which removes the old table
  // and its frame.
  if (sweeps.empty()) {
    PbFillRect(box, rect, SwWinColor(*w, kColBg));
    return;
  }
  const int16_t count = SwGetMarkerTableLines(fmId);
  if (!WinGetMarkersVisible(swp_, w->winId) || count == 0) return;
  const platform::Color text = SwWinColor(*w, kColText);
  SwDrawPaneFrame(box, *w, rect, text, swp_.SwGetTextColor(fmId), lang_.LangGetStr(kTitleMarkers));
  // Entries wider than the pane are cut, lines below the picture left out.
  const PbTextBounds bounds(box, SwPaneTextBounds(*w, rect));
  const bool sideBySide = SwIsSetupPaneOn(fmId) || SwIsResultsPaneOn(fmId);
  const QString colon = lang_.LangGetStr(kTextColon);
  const int32_t h = static_cast<int32_t>(box.TextHeight({}));
  const MarkerColumn& mc = markerColumns_[static_cast<size_t>(fmId)];
  for (size_t k = 0; k < sweeps.size(); ++k) {
    const Columns& c = columns_[static_cast<size_t>(sweeps[k])];
    const int32_t xL = rect.left + c.labelX;
    int32_t rowTop = rect.top;
    // The third and fourth columns form the second block, below a rule at the end of the first
    // one.
    if (!sideBySide && k >= 2) {
      const int32_t ruleY = rect.top + SwDrawTextLineY(box, swp_, fmId, count);
      if (k == 2) {
        box.SetForeColor(text);
        box.dc().moveTo(xL, ruleY);
        // The rule keeps the same margin on both sides: with the pane from 0 to 200 and xL at 5 it
        // runs from 5 to 195.
        box.dc().lineTo(rect.right - (xL - rect.left), ruleY);
      }
      // SwGetMarkerLineY adds half a text height, so it is taken off here. The first row then
      // lands a scaled 2 below the rule, as it does in drawMarkerText.
      rowTop = ruleY + SwScaleX(swp_, fmId, 2) - PbGetHalfTextHeight(box);
    }
    // Side by side, only column 0 has labels. Otherwise columns 0 and 2 have them, each starting a
    // block, and columns 1 and 3 get just the vertical rule on their left.
    const bool rowFirst = sideBySide ? k == 0 : k % 2 == 0;
    if (!rowFirst) {
      const int32_t x = xL - SwScaleY(swp_, fmId, 4);
      box.SetForeColor(text);
      box.dc().moveTo(x, rect.top + PbGetHalfTextHeight(box));
      box.dc().lineTo(x, rowTop + (count - 1) * h + PbGetHalfTextHeight(box) + h);
      continue;
    }
    const SwpSuMarkerSettings* ms = SwWindowMarkers(swp_, w->winId);
    // Marker 1's upper row names the bandwidth with the level drop rounded to a whole number, so
    // 3.0 reads "3 dB - BandWidth". It has no x value, so one colon before the result is enough.
    if (SwIsNdbDownMode(swp_, fmId) && ms) {
      const QString t =
          QString::number(std::lround(ms->marker1.nDbDown)) + QStringLiteral(" dB - BandWidth");
      const int32_t y = rowTop + SwGetMarkerLineY(box, fmId, 1, false);
      PbTextOutColor(box, xL, y, t, text, 1);
      PbTextOutColor(box, rect.left + c.textX, y, colon, text, 1);
    } else if (SwIsCounterMarkerMode(swp_, fmId)) {
      const int32_t y = rowTop + SwGetMarkerLineY(box, fmId, 1, false);
      const platform::Color mcol =
          static_cast<platform::Color>(SwGetMarkerColor(swp_, fmId, 1).value_or(text));
      // The count's row is labelled in marker 1's colour, or in the text colour when the marker
      // has none.
      PbTextOutColor(box, xL, y, QStringLiteral("C"), mcol, 1);
      PbTextOutColor(box, xL + mc.templateWidth, y, colon, text, 1);
    }
    const bool extra = SwIsCounterMarkerMode(swp_, fmId) || SwIsNdbDownMode(swp_, fmId);
    for (int16_t m = 1; m <= kMarkers; ++m) {
      if (!SwGetMarkerEnabled(swp_, w->winId, m)) continue;
      // When the row above is taken by the count or bandwidth, marker 1's own label moves to the
      // second row, matching the lower flag in SwDrawMarkerLine.
      const int32_t y = rowTop + SwGetMarkerLineY(box, fmId, m, m == 1 && extra);
      const platform::Color mcol =
          static_cast<platform::Color>(SwGetMarkerColor(swp_, fmId, m).value_or(text));
      PbTextOutColor(box, xL, y, SwGetMarkerLabel(swp_, m, w->winId), mcol, 1);
      PbTextOutColor(box, xL + mc.templateWidth, y, colon, text, 1);
      PbTextOutColor(box, rect.left + c.textX, y, colon, text, 1);
    }
  }
}

// ---- readouts
// ------------------------------------------------------------------------------------

QString Present::formatValue(double value, uint8_t unit, QString& unitText) const {
  // unitText is passed on to the formatter after the lookup, so the returned number and the unit
  // left in unitText belong together and must be shown as a pair.
  unitText =
      CallOr<QString>(swp_.ports().items.SuUnitToString, QString(), static_cast<int16_t>(unit));
  return str_.StrFormatValueUnit(value, unitText, 0, false, true);
}

// Clears and rewrites one cell of the table, so a readout can be renewed without repainting the
// pane. line is the sweep's 1-based place among the shown sweeps and picks the block; swId picks
// the column; xColumn chooses the marker's position cell instead of the sweep's value cell.
void Present::drawMarkerText(PictureBox& box, int16_t fmId, const QString& text,
                             const QString& unit, int16_t marker, bool xColumn, int16_t swId,
                             int16_t line, bool lower) {
  SwpSwWin* w = swp_.swWin(fmId);
  if (!w) return;
  const SwpSwRect& rect = w->paneRectE;
  const PbTextBounds bounds(box, SwPaneTextBounds(*w, rect));
  PbSetFontRec(box, SwPaneFont(*w));
  int32_t y = rect.top + SwGetMarkerLineY(box, fmId, marker, lower);
  const bool twoBlocks = !SwIsSetupPaneOn(fmId) && !SwIsResultsPaneOn(fmId);
  if (line >= 3 && twoBlocks)
    y += SwDrawTextLineY(box, swp_, fmId, SwGetMarkerTableLines(fmId)) - PbGetHalfTextHeight(box) +
         SwScaleX(swp_, fmId, 2);
  const std::vector<int16_t> sweeps = shownSweeps(fmId);
  if (sweeps.empty()) return;
  const MarkerColumn& mc = markerColumns_[static_cast<size_t>(fmId)];
  const Columns& c = columns_[static_cast<size_t>(swId)];
  const int32_t space = general::RoundToInt(box.TextWidth(QStringLiteral(" ")));
  int32_t left = 0, unitX = 0, right = 0;
  if (xColumn) {
    // The x value is written once per block, by the block's first sweep. Other sweeps leave
    // without touching the cell, so it is not overwritten with the same position again.
    if (!(line == 1 || (line == 3 && twoBlocks))) return;
    const Columns& first = columns_[static_cast<size_t>(line == 3 ? swId : sweeps.front())];
    left = rect.left + first.labelX + mc.templateColon;
    // The x unit ends one blank before the value column's colon, and the cleared area stops one
    // pixel short of that colon, so the colon painted by SwMarkerTableDraw survives.
    unitX = rect.left + first.textX - space - mc.unitWidth;
    right = rect.left + first.textX - 1;
  } else {
    left = rect.left + c.textX + general::RoundToInt(box.TextWidth(lang_.LangGetStr(kTextColon)));
    unitX = rect.left + c.unitX;
    right = rect.left + c.unitX + c.unitWidth;
  }
  const int32_t h = static_cast<int32_t>(box.TextHeight({}));
  // In a very narrow column right can fall below left; the maximum keeps the rectangle from
  // turning inside out.
  PbFillRect(box, {left, y, std::max(left, right), y + h - 1}, SwWinColor(*w, kColBg));
  const platform::Color color = SwWinColor(*w, kColText);
  // The value ends a blank before its unit; one too long for its cell starts at the cell's left
  // and is cut before the unit, never drawn over the label or the cell before.
  const int32_t textW = general::RoundToInt(box.TextWidth(text));
  // With left 10, unitX 100 and a blank of 4, a text 50 wide starts at 46. One 120 wide would
  // start at -24 and is moved to 10.
  const int32_t textX = std::max(left, unitX - space - textW);
  {
    std::optional<PbRect> cell = box.TextBounds;
    // This holds only when the text was moved to the cell's left edge. The limit is tightened on a
    // copy and only ever to the left, so the pane's own bounds still apply. The braces end it
    // before the unit is drawn, which would otherwise be cut away.
    if (cell && textX + textW > unitX - space) cell->right = std::min(cell->right, unitX - 1);
    const PbTextBounds inside(box, cell);
    PbTextOutColor(box, textX, y, text, color, 1);
  }
  const qsizetype root = unit.indexOf(kRootMark);
  if (root < 0) {
    PbTextOutColor(box, unitX, y, unit, color, 1);
    return;
  }
  // "dBm/", then a square root drawn from "v" and "/", then the rest.
  const QString before = unit.left(root);
  PbTextOutColor(box, unitX, y, before, color, 1);
  const int32_t vx = unitX + general::RoundToInt(box.TextWidth(before));
  PbTextOutColor(box, vx, y, QStringLiteral("v"), color, 1);
  PbTextOutColor(box, vx + 2, y, QStringLiteral("/"), color, 1);
  // Skips two characters, the root mark and the blank that SwDrawMarkerLine puts after it: of
  // "V/", mark, blank, "Hz" the part before is "V/" and the rest "Hz".
  PbTextOutColor(box, vx + general::RoundToInt(box.TextWidth(QStringLiteral("v"))) + 2, y,
                 unit.mid(root + 2), color, 1);
}

// Reads one sweep at x and returns the value in its display unit, whose code goes out through
// unit. Marker settings and scale mode come from first, the trace, reference level and input
// settings from r. A missing reading comes back as the missing value, which callers must test for.
double Present::readValue(const Register& r, int16_t rgId, double x, bool noise, uint8_t& unit,
                          int16_t marker, const Register& first) {
  double value = platform::kMissingValue;
  if (noise) {
    const int32_t s = lib_.XvalueToXsample(x, r.SwRgTab);
    // An x outside the trace gives no valid sample, so the value stays missing instead of indexing
    // past the points.
    if (s >= 0 && s < r.SwRgTab.trace1.pointCount)
      value = lib_.NoiseMarker(static_cast<int16_t>(s), r.SwRgTab, r.RgBandwidthSettings.rbw);
  } else {
    value = lib_.XvalueToYvalue(x, 0, r.SwRgTab);
  }
  unit = SwGetYUnit(swp_, rgId, 0);
  const SwpSuMarker* m = SwMarkerOf(first.RgMarkerSettings, marker);
  // For a marker index other than 0 the echo value is shifted by the measured level less
  // setupValueA: -20 with a level of -30 and a setupValueA of 5 reads -55. The unit changes to the
  // TV amplitude unit along with it.
  if (SwIsDvbEchoPattern(swp_, rgId) && m && m->index != 0) {
    unit = r.RgDvbSettings.amplitudeUnit;
    value = value + r.RgDvbDob.level - r.RgDvbEchoPattern.setupValueA;
  }
  const uint8_t stored = r.SwRgTab.trace1.valueUnit;
  // Without a known unit on both sides there is nothing to convert between, and a missing value
  // must not be run through the conversion.
  if (stored == 0 || unit == 0 || Missing(value)) return value;
  // These formats are shown as the trace delivers them, so they skip the unit conversion.
  if (SwIsVswr(swp_, rgId, 0) || SwIsReflCoefRho(swp_, rgId, 0) ||
      SwIsReflCoefMilliRho(swp_, rgId, 0) || SwIsCableLoss(swp_, rgId, 0) ||
      SwIsGroupDelay(swp_, rgId, 0))
    return value;
  const int16_t firstRg = first.SwRgTab.rgId;
  return lib_.ConvertYvalueToUnit(
      value, stored, SwGetYvalueBaseUnit(unit, SwGetScaleMode(swp_, firstRg, 0)),
      SwGetRefLevel(swp_, rgId, 0), r.RgAmplitudeSettings.rfInput, unit);
}

// Returns an empty text, with unit empty too, when there is no active sweep or marker or when the
// conversion finds nothing.
QString Present::merKXText(int16_t winId, int16_t k, double x, QString& unit) const {
  // The active sweep's marker mode and TV figures turn the frequency into a carrier number or a
  // relative or absolute frequency.
  unit.clear();
  const Register* active = swp_.regOfSweep(swp_.SwGetActiveSweep(winId));
  const SwpSuMarker* m = active ? SwMarkerOf(active->RgMarkerSettings, k) : nullptr;
  if (!m) return {};
  const MerKFigures f = SwMerKFigures(*active);
  const double v = lib_.AbsoluteFreqToMarkerType(m->index, x, f.bins, f.points, f.fftMode, f.span,
                                                 f.centre, f.offset);
  if (Missing(v)) return {};
  switch (m->index) {
    // A carrier number has no unit, so unit stays cleared; the two frequency cases fill it through
    // formatValue.
    case kTvMarkerCarrier:
      return lang_.LangGetStr(kTextCarrier) + QStringLiteral(" ") + str_.StrPlain(v);
    case 1:
    case 2:
      return formatValue(v, SwGetXUnit(swp_, winId), unit);
    default:
      debug::DbgFail(QStringLiteral("Unknown MER_k markermode"));
      return {};
  }
}

// Writes the readout of marker k for one sweep: first the shared x cell, then the sweep's value
// cell. The early exits leave both cells as they are. A value that can't be read after that is
// shown as the no-value text, so an old number does not remain.
void Present::SwDrawMarkerLine(PictureBox& box, int16_t fmId, int16_t k, int16_t swId,
                               int16_t line) {
  SwpSwWin* w = swp_.swWin(fmId);
  const Register* r = swp_.regOfSweep(swId);
  if (!w || !r) return;
  const int16_t winId = w->winId;
  // Marker type, reference impedance and display mode are taken from the window's first sweep, so
  // they are the same for each sweep read here.
  const Register* first = swp_.regOfSweep(swp_.SwGetFirstSweep(winId));
  if (!first || !SwGetMarkerEnabled(swp_, winId, k) || !WinGetMarkersVisible(swp_, winId)) return;
  const int16_t rgId = swp_.SwGetRgId(swId);
  const double x = SwGetMarkerPosition(swp_, winId, k);
  if (Missing(x)) return;
  // A delta marker shows its distance from marker 1: with marker 1 at 100 and this one at 130 the
  // x cell reads 30. If marker 1 has no position there is nothing to refer to and the line is left
  // alone.
  const bool delta = SwGetMarkerType(swp_, winId, k) == kMarkerDelta;
  const double x1 = delta ? SwGetMarkerPosition(swp_, winId, 1) : 0;
  if (delta && Missing(x1)) return;
  double shownX = delta ? x - x1 : x;
  // Subtracting nearly equal positions can leave a tiny remainder or a negative zero; both are
  // shown as plain 0.
  if (std::abs(shownX) < 1e-15) shownX = 0;

  // The x column.
  QString xUnit;
  QString xText;
  if (SwIsDvbEchoPattern(swp_, rgId)) {
    xUnit = CallOr<QString>(swp_.ports().items.SuUnitToString, QString(),
                            static_cast<int16_t>(r->RgDvbSettings.echoSpanUnit));
    xText = str_.StrFormatMarkerValue(shownX, xUnit);
  } else if (SwIsDvbMerK(swp_, rgId)) {
    xText = merKXText(winId, k, shownX, xUnit);
  } else {
    xText = formatValue(shownX, SwGetXUnit(swp_, winId), xUnit);
  }
  const bool counter = SwIsCounterMarkerMode(swp_, fmId);
  const bool ndb = SwIsNdbDownMode(swp_, fmId);
  const bool lower = k == 1 && (counter || ndb);
  drawMarkerText(box, fmId, xText, xUnit, k, true, swId, line, lower);

  QString yText = lang_.LangGetStr(strings::kTextNoValue);
  QString yUnit = QStringLiteral(" ");
  const SwpSuMarkerSettings& ms = first->RgMarkerSettings;
  if (SwIsNaComplexMarker(swp_, rgId)) {
    const uint8_t format = r->RgMeasurementSettings.measFormat;
    const int16_t partner = SwGetPartnerRgId(swp_, rgId);
    // The partner sweep holds the other half of the complex value. Swapping by format makes a the
    // magnitude and p the phase whichever of the two this line belongs to.
    const bool isPhase = format == 1 || format == 7;
    const Register* a = swp_.reg(isPhase ? partner : rgId);
    const Register* p = swp_.reg(isPhase ? rgId : partner);
    if (a && p) {
      const auto at = [&](double pos) {
        return std::pair{lib_.XvalueToYvalue(pos, 0, a->SwRgTab),
                         lib_.XvalueToYvalue(pos, 0, p->SwRgTab)};
      };
      const auto [av, pv] = at(x);
      if (!Missing(av) && !Missing(pv)) {
        const SmithValues v =
            SwCalcSmithMarkerValues(av, pv, ms.referenceImpedance, ms.naMarkerMode);
        const ValueText t =
            SwComplexReadout(str_, lang_, v, ms.naMarkerMode, SwIsSmithChart(swp_, rgId), isPhase);
        yText = t.value;
        yUnit = t.unit;
      }
    }
  } else {
    const uint8_t noiseK = SwGetMarkerNoiseState(swp_, winId, k);
    const bool m2Delta = ms.marker2.on != 0 && ms.marker2.type == kMarkerDelta;
    // The noise reading applies to one marker only: marker 2 if it is on as a delta marker,
    // otherwise marker 1. Any other marker reads its plain value even with a noise state set.
    const bool useNoise = noiseK != 0 && ((k == 1 && !m2Delta) || (k == 2 && m2Delta));
    uint8_t u = 0;
    const double value = readValue(*r, rgId, x, useNoise, u, k, *first);
    const QString hz = str_.unitText(kUnitHzText);
    const QString root = QString(kRootMark) + QStringLiteral(" ");
    if (!Missing(value)) {
      QString unitText;
      if (!delta) {
        yText = formatValue(value, u, unitText);
        yUnit = unitText;
        // Unit 1 is given per root Hz and the others per Hz. The blank inside root is skipped
        // again by drawMarkerText.
        if (useNoise) yUnit = u == 1 ? unitText + "/" + root + hz : unitText + "/" + hz;
      } else {
        // For these units the reference at marker 1 is read as noise too. For the rest it is the
        // plain value there, so a level unit gives noise relative to the level at marker 1,
        // labelled dBc/Hz below.
        const bool noiseAt1 = useNoise && (u == 1 || u == 4 || u == 31 || u == 37);
        uint8_t u1 = 0;
        const double ref = readValue(*r, rgId, x1, noiseAt1, u1, 1, *first);
        if (!Missing(ref)) {
          yText = formatValue(value - ref, u, unitText);
          // The difference of two logarithmic levels no longer has an absolute unit: -20 less -50
          // is 30 and is labelled with the dB text.
          const bool level = u == 22 || u == 23 || u == 24 || u == 28 || u == 29;
          if (!useNoise)
            yUnit = level ? str_.unitText(kUnitDbText) : unitText;
          else if (level)
            yUnit = str_.unitText(kUnitDbcText) + "/" + hz;
          else if (u == 1)
            yUnit = unitText + "c/" + root + hz;
          else if (u == 4)
            yUnit = unitText + "c/" + hz;
          else
            yUnit = unitText + "/" + hz;
        }
      }
    }
  }
  // Where no value came out, the unit is blanked so that none stands beside the no-value text.
  if (yText == lang_.LangGetStr(strings::kTextNoValue)) yUnit = QStringLiteral(" ");
  // Marker 1 fills two rows in these modes: its normal value on the lower one, the count or
  // bandwidth on the upper one.
  if (k == 1 && (counter || ndb)) {
    drawMarkerText(box, fmId, yText, yUnit, k, false, swId, line, true);
    const SwpSuMarker& m1 = r->RgMarkerSettings.marker1;
    QString extra = lang_.LangGetStr(kTextNoResult), extraUnit;
    // The placeholder with an empty unit stays unless the sweep's own marker 1 is on and has the
    // function enabled.
    if (counter ? (m1.on != 0 && m1.countOn != 0) : (m1.on != 0 && m1.nDbDownOn != 0)) {
      extraUnit = str_.unitText(kUnitHzText);
      // value48 is the bandwidth SwDrawMarker stored while drawing this marker, so the marker has
      // to be drawn before its readout.
      const double v = counter ? r->RgMarkerDob.markers[0].attachedValue : m1.value48;
      extra = str_.StrFormatValueUnit(v, extraUnit, 0, false, true);
    }
    drawMarkerText(box, fmId, extra, extraUnit, k, false, swId, line, false);
    return;
  }
  drawMarkerText(box, fmId, yText, yUnit, k, false, swId, line, false);
}

// ---- drawing
// -------------------------------------------------------------------------------------

void Present::SwDrawMarker(PictureBox& box, int16_t fmId, int16_t k) {
  // Draws marker k on each shown sweep of the window. In n-dB-down mode it also changes the
  // registers, as it stores the bandwidth that the readout shows later.
  SwpSwWin* w = swp_.swWin(fmId);
  if (!w) return;
  const int16_t winId = w->winId;
  PbPenKeeper pen(box);
  if (!SwGetMarkerEnabled(swp_, winId, k)) return;
  const uint8_t type = SwGetMarkerType(swp_, winId, k);
  const auto color = SwGetMarkerColor(swp_, fmId, k);
  const int32_t t = SwScaleX(swp_, fmId, 3);
  const SwpSwRect& graph = SwGraphRect(*w);
  const int32_t gw = graph.right - graph.left, gh = graph.bottom - graph.top;
  // Sizes follow the graph but never drop below one pixel. A graph of 600 by 400 gives c = min(12,
  // 8) = 8 and h = min(10, 10) = 10.
  const int32_t c = std::max(1, std::min(gw / 50, gh / 50));
  const int32_t h = std::max(1, std::min(gw / 60, gh / 40));
  const SwpSwRect& trace = SwTraceRect(*w);
  for (int16_t s : swp_.chain(*w)) {
    const int16_t rgId = swp_.SwGetRgId(s);
    Register* r = swp_.reg(rgId);
    if (!r) break;
    if (!SwIsTraceShown(swp_, rgId)) continue;
    const bool smith = SwIsSmithChart(swp_, rgId);
    // On cartesian graphs the dotted line tells a delta marker from a normal one.
    box.SetDrawStyle(smith || type == kMarkerNormal ? DrawStyle::Solid : DrawStyle::Dot);
    if (color) box.SetForeColor(static_cast<platform::Color>(*color));
    const SwpSwPlot& plot = *swp_.plot(s);
    const double pos = SwGetMarkerPosition(swp_, winId, k);
    if (smith) {
      const int16_t partner = SwGetPartnerRgId(swp_, rgId);
      const Register* other = swp_.reg(partner);
      if (!other) break;
      const bool phase = SwIsPhase(swp_, rgId, 0);
      const Register& mag = phase ? *other : *r;
      const Register& ph = phase ? *r : *other;
      // One sample index, found on the magnitude trace, reads both traces, so the two must have
      // matching points.
      const int32_t sample = lib_.XvalueToXsample(pos, mag.SwRgTab);
      const double a = lib_.XsampleToYvalue(sample, 0, mag.SwRgTab);
      const double p = lib_.XsampleToYvalue(sample, 0, ph.SwRgTab);
      int32_t px = 0, py = 0;
      if (lib_.SmithPixel(a, p, plot, r->RgMeasurementSettings, px, py))
        PbDrawPointMarker(box, px, py, c, k, type);
      continue;
    }
    // A position outside the window's range is pinned to the nearer edge, so the marker stays in
    // view.
    const double x = general::GnlLimitDouble(pos, swp_.SwGetXMin(winId), swp_.SwGetXMax(winId));
    const int32_t px = lib_.XvalueToXpixel(x, plot);
    if (SwIsNdbDownMode(swp_, fmId)) {
      const SwpSuMarkerSettings& ms = r->RgMarkerSettings;
      const double x1 = SwGetMarkerPosition(swp_, winId, 1);
      const int32_t count = r->SwRgTab.trace1.pointCount;
      // The inner maximum keeps the upper limit at 1 or more, since std::clamp requires low <=
      // high; with 0 or 1 points the result is 1.
      const int32_t s1 =
          std::clamp(lib_.XvalueToXsample(x1, r->SwRgTab), 1, std::max(1, count - 1));
      int16_t left = 0, right = 0;
      bool leftFound = false, rightFound = false;
      lib_.NdbDown(r->SwRgTab, static_cast<int16_t>(s1),
                   static_cast<int16_t>(std::lround(ms.marker1.nDbDown)), left, leftFound, right,
                   rightFound);
      // Clears the old bandwidth of this sweep and those linked after it before a new one is
      // stored, so a search that finds no edges reads 0 and not the previous result.
      for (int16_t o = s; o > 0; o = swp_.plot(o)->nextSwId)
        if (Register* ro = swp_.regOfSweep(o);
            ro && ro->RgMarkerSettings.marker1.on != 0 && ro->RgMarkerSettings.marker1.nDbDownOn)
          ro->RgMarkerSettings.marker1.value48 = 0;
      const InstrumentMode mode = InstrumentModeOf(r->RgAdminSettings.instrumentMode);
      const bool drawn =
          mode == InstrumentMode::Spectrum ||
          (mode == InstrumentMode::Network && r->RgMeasurementSettings.measFormat == 0);
      // A bandwidth needs both edges, and count > 1 also keeps the division by count - 1 below
      // from dividing by zero.
      if (leftFound && rightFound && drawn && count > 1) {
        const double xl = lib_.XsampleToXvalue(left, r->SwRgTab);
        const double xr = lib_.XsampleToXvalue(right, r->SwRgTab);
        // The edge lines use their own colour and a solid style; both are put back so the marker
        // line drawn next keeps its own.
        const platform::Color fore = box.ForeColor();
        const DrawStyle style = box.GetDrawStyle();
        box.SetForeColor(kNdbEdgeColour);
        box.SetDrawStyle(DrawStyle::Solid);
        for (double e : {xl, xr}) PbDrawVLine(box, plot.pixelRect, lib_.XvalueToXpixel(e, plot));
        box.SetForeColor(fore);
        box.SetDrawStyle(style);
        const SwpSuFrequencySettings& f = r->RgFrequencySettings;
        // The width in samples is scaled to the span: edges at 200 and 300 of 501 points over 100
        // MHz give 100 * 100 / 500 = 20 MHz.
        r->RgMarkerSettings.marker1.value48 =
            (f.stopFreq - f.startFreq) * (right - left) / (count - 1);
      }
    }
    PbDrawLineMarker(box, plot.pixelRect, px, static_cast<int16_t>(t), k, type, 0);
    const int16_t series = lib_.NofYseries(r->SwRgTab);
    // A copy, so the format can be changed for the pixel calculation while the register keeps its
    // own.
    SwpSwRg rg = r->SwRgTab;
    const InstrumentMode mode = InstrumentModeOf(r->RgAdminSettings.instrumentMode);
    const uint8_t format = r->RgMeasurementSettings.measFormat;
    // For these formats the y pixel is computed as if the format were 0; the value itself is still
    // read from the unchanged trace.
    if ((mode == InstrumentMode::Network || mode == InstrumentMode::Distance ||
         mode == InstrumentMode::CableTest) &&
        (format == 6 || format == 4 || format == 3))
      rg.trace1.format = 0;
    for (int16_t j = 0; j < series; ++j) {
      const double y = lib_.XvalueToYvalue(x, j, r->SwRgTab);
      const int32_t py = lib_.YvalueToYpixel(y, plot, rg);
      const SwpSwRect& pr = plot.pixelRect;
      if (py < pr.top || py > pr.bottom || px < pr.left || px > pr.right) continue;
      box.SetDrawStyle(DrawStyle::Solid);
      // Only the first series gets the short crossbar at the trace.
      if (j != 0) continue;
      // The bar reaches h pixels to each side of the marker line and is cut at the trace
      // rectangle, so it does not run into the scale.
      box.dc().moveTo(std::max(px - h, trace.left), py);
      box.dc().lineTo(std::min(px + h + 1, trace.right), py);
    }
  }
}

// Draws nothing unless the window has an active sweep whose measurement supports both markers and
// delta markers.
void Present::SwDrawMarkers(PictureBox& box, int16_t fmId) {
  SwpSwWin* w = swp_.swWin(fmId);
  if (!w || w->activeSwId <= 0) return;
  const int16_t rgId = swp_.SwGetRgId(w->activeSwId);
  if (!swp_.reg(rgId) || !SwIsMarkerSupported(swp_, rgId) || !SwIsDeltaMarkerSupported(swp_, rgId))
    return;
  const int16_t winId = w->winId;
  // Normal markers come first and delta markers second, so a delta marker ends up on top where
  // they overlap.
  for (uint8_t pass : {kMarkerNormal, kMarkerDelta}) {
    for (int16_t k = 1; k <= kMarkers; ++k) {
      if (!SwGetMarkerEnabled(swp_, winId, k) || SwGetMarkerType(swp_, winId, k) != pass) continue;
      if (SwGetNrOfMarkers(swp_, winId) < 1 || !WinGetMarkersVisible(swp_, winId) ||
          SwGetNrOfShownSweeps(swp_, fmId) < 1 || !SwIsTraceShown(swp_, rgId))
        continue;
      // Must come before the readouts, as SwDrawMarkerLine prints the bandwidth that this call
      // stores.
      SwDrawMarker(box, fmId, k);
      int16_t line = 0;
      for (int16_t s : swp_.chain(*w)) {
        if (!swp_.regOfSweep(s)) break;
        if (!SwIsTraceShown(swp_, swp_.SwGetRgId(s))) continue;
        // Hidden sweeps are skipped before the count goes up, so line matches the column order of
        // the table and the third shown sweep opens the second block.
        SwDrawMarkerLine(box, fmId, k, s, ++line);
      }
    }
  }
}

}  // namespace vdk
