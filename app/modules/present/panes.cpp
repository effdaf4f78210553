// The framed text panes beside the graph: measurement setup, measurement results and the marker
// table, stacked from the top. Each pane has one column group per shown sweep; numbers line up
// at their decimal separator. Side by side when another pane is on, else a grid of two rows
// (groups 1 and 3, 2 and 4 sharing their widths).
#include <algorithm>
#include <limits>

#include "modules/present/present.h"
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

// Text numbers passed to LangGetStr. The colon text has a second use: paneDraw compares it with
// the start of a line's text to draw the colon apart from the value.
constexpr int32_t kTextColon = 11001;     // ": "
constexpr int32_t kTitleSetup = 11017;    // " Measurement Setup "
constexpr int32_t kTitleResults = 11000;  // " Measurement Results "
constexpr int32_t kTitleMarkers = 11008;  // " Markers "
// Colour slots of a passed and a failed verdict.
constexpr int kSlotPass = 10, kSlotFail = 11;

// Pulls one field out of a list in line order, because the width functions of str_ take plain
// string lists.
QStringList Column(const ItemList& list, QString ItemLine::*field) {
  QStringList out;
  for (const ItemLine& l : list) out.push_back(l.*field);
  return out;
}

// An empty search text counts as not found. QString::contains answers true for an empty string, so
// without this test a missing verdict word would colour any value.
bool Contains(const QString& value, const QString& text) {
  return !text.isEmpty() && value.contains(text);
}

}  // namespace

// Answers nullopt while the picture or the pane has no width yet. paneDraw takes missing bounds as
// room for all its lines instead of cutting everything away.
std::optional<PbRect> SwPaneTextBounds(SwpSwWin& w, const PbRect& pane) {
  const SwpSwRect& pic = SwPictureRect(w);
  if (pic.right <= pic.left || pane.right <= pane.left) return std::nullopt;
  return PbIntersect(pane, pic);
}

void SwDrawPaneFrame(PictureBox& box, SwpSwWin& w, const PbRect& pane, platform::Color frame,
                     platform::Color title, const QString& text) {
  std::optional<PbRect> bounds = SwPaneTextBounds(w, pane);
  // The title needs room above the pane's top edge, so the bounds are raised by one text height,
  // but not above the picture's top.
  if (bounds)
    bounds->top =
        std::max(SwPictureRect(w).top, pane.top - general::RoundToInt(box.TextHeight({})));
  const PbTextBounds room(box, bounds);
  PbDrawCenteredText(box, pane, SwWinColor(w, kColBg), frame, title, text);
}

// The position of a sweep in this list is its group number: listNeeds, placeColumnsOnce and
// paneDraw use the same index k, so the chain's order decides who stands where. An unknown window
// gives an empty list.
std::vector<int16_t> Present::shownSweeps(int16_t fmId) const {
  std::vector<int16_t> out;
  const SwpSwWin* w = swp_.swWin(fmId);
  if (!w) return out;
  for (int16_t s : swp_.chain(*w))
    if (SwIsTraceShown(swp_, swp_.SwGetRgId(s))) out.push_back(s);
  return out;
}

// Needs a shown sweep, an instrument mode other than None and the window's own flag. Layout and
// drawing both ask this, so they agree on which panes exist.
bool Present::SwIsSetupPaneOn(int16_t fmId) const {
  const SwpSwWin* w = swp_.swWin(fmId);
  const SwpWin* rec = w ? swp_.win(w->winId) : nullptr;
  return rec && SwGetNrOfShownSweeps(swp_, fmId) > 0 &&
         InstrumentModeOfWindow(swp_.ports().windowState.WinGetInstrumentMode, w->winId) !=
             InstrumentMode::None &&
         rec->showStatusPane != 0;
}

bool Present::SwIsResultsPaneOn(int16_t fmId) const {
  const SwpSwWin* w = swp_.swWin(fmId);
  const SwpWin* rec = w ? swp_.win(w->winId) : nullptr;
  return rec && SwGetNrOfShownSweeps(swp_, fmId) > 0 &&
         InstrumentModeOfWindow(swp_.ports().windowState.WinGetInstrumentMode, w->winId) !=
             InstrumentMode::None &&
         rec->showResultsPane != 0;
}

int16_t Present::SwGetMarkerTableLines(int16_t fmId) const {
  const SwpSwWin* w = swp_.swWin(fmId);
  if (!w) return 0;
  const InstrumentMode mode =
      InstrumentModeOfWindow(swp_.ports().windowState.WinGetInstrumentMode, w->winId);
  // In this mode the table is as high as the sweep with the largest count of extra lines, taken
  // over the whole chain, shown or not. Markers are not counted here.
  if (mode == InstrumentMode::Wcdma) {
    int16_t n = 0;
    for (int16_t s : swp_.chain(*w)) n = std::max(n, SwGetMarkerExtraLines(s));
    return n;
  }
  int16_t n = SwGetNrOfMarkers(swp_, w->winId);
  // The extra line comes only on top of existing markers: 3 markers in counter mode give 4 lines,
  // while 0 markers stay 0, which keeps the marker pane off.
  if (n > 0 && (SwIsCounterMarkerMode(swp_, fmId) || SwIsNdbDownMode(swp_, fmId))) ++n;
  return n;
}

bool Present::SwIsMarkerPaneOn(int16_t fmId) const {
  const SwpSwWin* w = swp_.swWin(fmId);
  return w && SwGetNrOfShownSweeps(swp_, fmId) > 0 &&
         InstrumentModeOfWindow(swp_.ports().windowState.WinGetInstrumentMode, w->winId) !=
             InstrumentMode::None &&
         WinGetMarkersVisible(swp_, w->winId) && SwGetMarkerTableLines(fmId) > 0;
}

// Shrinks the pane font until a sample label leaves at least 33 percent of the graph width free.
// With a graph 600 wide, two sweeps and a scale of 1, the fixed part is 6 + 15 + 16 = 37 and the
// group margins are 16, so the sample may be at most 349 wide.
void Present::SwFitTextFont(PictureBox& box, int16_t fmId) {
  SwpSwWin* w = swp_.swWin(fmId);
  if (!w) return;
  const int32_t n = std::min<int32_t>(swp_.SwGetNrOfSweeps(w->winId), 2);
  if (n == 0) return;
  const auto sy = [&](int32_t v) { return SwScaleY(swp_, fmId, v); };
  const int32_t fixed = 2 * sy(3) + 3 * sy(5) + sy(16);
  const SwpSwRect& graph = SwGraphRect(*w);
  const double avail = graph.right - graph.left;
  PbSetFontRec(box, SwPaneFont(*w));
  // The width is measured again on each pass because the font has changed. The loop ends when the
  // text fits, when the font can't shrink further, or after 200 passes.
  for (int guard = 0; guard < 200; ++guard) {
    const double width =
        box.TextWidth(lang_.LangGetStr(11007) + " " + lang_.LangGetStr(kTextColon));
    if (avail - fixed - width - n * 2 * sy(4) >= 0.33 * avail) break;
    if (!PbShrinkFontRec(box, SwPaneFont(*w))) break;
  }
}

// Takes the larger value field by field, so that one set of positions holds both operands.
void Present::Need::widen(const Need& o) {
  label = std::max(label, o.label);
  intPart = std::max(intPart, o.intPart);
  decPart = std::max(decPart, o.decPart);
  unit = std::max(unit, o.unit);
  text = std::max(text, o.text);
}

// A key without a surface matches nothing, not even another empty key, so a group that was never
// measured is not taken for a known one. The surfaces are compared as type_info values, since the
// language does not promise one address per type.
bool Present::MeasureKey::same(const MeasureKey& o) const {
  return surface && o.surface && *surface == *o.surface && font == o.font &&
         decimalSep == o.decimalSep && timeSep == o.timeSep;
}

// Reads the font now selected in the box, so the pane font must be set before measuring. The
// type_info pointer may be kept: such objects live until the program ends.
Present::MeasureKey Present::measureKey(PictureBox& box) const {
  const platform::Dc& dc = box.dc();
  return {&typeid(dc), dc.font(), regional_.decimalSep(), regional_.timeSep()};
}

namespace {

// The four-iterator form of std::equal also compares the lengths, so a list that gained or lost a
// line differs.
bool SameLines(const ItemList& a, const ItemList& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const ItemLine& x, const ItemLine& y) {
                      return x.id == y.id && x.label == y.label && x.text == y.text &&
                             x.number == y.number && x.unit == y.unit;
                    });
}

}  // namespace

// Refills the values of up to needs.size() shown sweeps and answers the widths their columns need;
// groups without a sweep stay at zero. fmId is used as an index unchecked, so the caller must have
// found the window first.
Present::Needs Present::listNeeds(PictureBox& box, int16_t fmId, bool setup) {
  Needs needs{};
  const std::vector<int16_t> sweeps = shownSweeps(fmId);
  const auto measure = [&box](const QString& s) { return box.TextWidth(s); };
  const MeasureKey key = measureKey(box);
  const QString& sep = key.decimalSep;
  MeasuredPane& measured = (setup ? setupMeasured_ : resultMeasured_)[static_cast<size_t>(fmId)];
  for (size_t k = 0; k < sweeps.size() && k < needs.size(); ++k) {
    const int16_t s = sweeps[k];
    // The texts are refilled even when the widths turn out to be known, because paneDraw later
    // reads the same lists. The kept widths save only the measuring.
    const int16_t rgId = swp_.SwGetRgId(s);
    if (setup)
      SwMeasSetupTxtInit(fmId, rgId, s);
    else
      SwMeasResultsTxtInit(fmId, rgId, s);
    const ItemList& list = setup ? SetupLines(s) : ResultLines(s);
    MeasuredGroup& last = measured[k];
    // Only the first group measures its labels. In the grid, the left group of the lower row gets
    // its label width from the first one through widen in placeColumns.
    const bool withLabel = k == 0;
    if (last.key.same(key) && last.withLabel == withLabel && SameLines(last.lines, list)) {
      needs[k] = last.need;
      continue;
    }
    const int n = static_cast<int>(list.size());
    const QStringList numbers = Column(list, &ItemLine::number);
    Need& need = needs[k];
    if (withLabel) need.label = str_.StrGetMaxTextWidth(measure, Column(list, &ItemLine::label), n);
    need.intPart = str_.StrGetMaxIntPartWidth(measure, numbers, n, sep);
    need.decPart = str_.StrGetMaxDecPartWidth(measure, numbers, n, sep);
    need.unit = str_.StrGetMaxTextWidth(measure, Column(list, &ItemLine::unit), n);
    need.text = str_.StrGetMaxTextWidth(measure, Column(list, &ItemLine::text), n);
    // Keeps a copy of the lines together with their widths, so the next layout compares contents
    // and a changed value is measured again.
    last = MeasuredGroup{key, withLabel, list, need};
  }
  return needs;
}

// The positions of the column groups from what they need; answers the width they take.
int32_t Present::placeColumns(PictureBox& box, int16_t fmId, const Needs& in, bool sideBySide,
                              int32_t labelFloor) {
  const std::vector<int16_t> sweeps = shownSweeps(fmId);
  const int32_t gap = general::RoundToInt(box.TextWidth(QStringLiteral(" ")));
  const int32_t colon = general::RoundToInt(box.TextWidth(lang_.LangGetStr(kTextColon)));
  Needs needs = in;
  if (!sideBySide)
    for (size_t k = 0; k < 2; ++k) {
      // Groups 1 and 3, and 2 and 4, end up with equal needs. If their integer parts take 30 and
      // 42, both get 42, and the separators stand below each other in the two rows.
      needs[k].widen(needs[k + 2]);
      needs[k + 2] = needs[k];
    }
  // Columns wider than the pane give up the width of long text entries first (names and
  // titles, cut where their group ends), then label width (the labels are cut), so that the
  // numbers stay in view; an entry keeps at least a third of its width, and the marker table's
  // label column keeps room for the x positions.
  SwpSwWin* w = swp_.swWin(fmId);
  // A picture without width sets no limit, so the first pass returns the natural width.
  const int32_t most = w && SwPictureRect(*w).right > SwPictureRect(*w).left
                           ? SwMaxPaneWidth(*w)
                           : std::numeric_limits<int32_t>::max();
  const auto groups = static_cast<int32_t>(std::min(sweeps.size(), needs.size()));
  // Pass 0 tries the natural widths and then cuts the text, pass 1 tries that and then cuts the
  // labels, and pass 2 is accepted as it comes. The result may therefore still be wider than the
  // limit. Each pass overwrites the positions stored by the one before.
  for (int pass = 0; pass < 3; ++pass) {
    const int32_t width = placeColumnsOnce(fmId, needs, sideBySide, sweeps, gap, colon);
    if (pass == 2 || width <= most) return width;
    // With a limit of 300, a width of 360 and two groups side by side, the excess is 60 and each
    // share 30. A text of 120 whose numbers take 50 then becomes max(50, 40, 90) = 90.
    const int32_t excess = width - most;
    if (pass == 0) {
      // Side by side every group gives up a share; in the grid two groups share a column.
      const int32_t share = sideBySide ? (excess + groups - 1) / std::max(groups, 1) : excess;
      for (Need& n : needs) {
        // The text starts at the same x as the number columns, so cutting it below their width
        // would not narrow the group. The outer min keeps a text that is already shorter from
        // growing up to that width.
        const int32_t numbers = n.intPart + colon + n.decPart + gap + n.unit;
        n.text = std::min(n.text, std::max({numbers, n.text / 3, n.text - share}));
      }
    } else {
      // Groups without a label stay at 0, so that no gap is added for them. A label of 90 with an
      // excess of 40 becomes max(30, 50) = 50, or 60 if labelFloor is 60; a floor above the
      // label's own width does not widen it.
      for (Need& n : needs)
        if (n.label > 0)
          n.label = std::max({std::min(labelFloor, n.label), n.label / 3, n.label - excess});
    }
  }
  return 0;
}

// Positions count from the pane's left edge and are stored by sweep id, not by group number, which
// is how paneDraw and SwGetTextColumn look them up. Groups without a sweep are stepped over
// without being stored or adding to the width.
int32_t Present::placeColumnsOnce(int16_t fmId, const Needs& needs, bool sideBySide,
                                  const std::vector<int16_t>& sweeps, int32_t gap, int32_t colon) {
  const auto sy = [&](int32_t v) { return SwScaleY(swp_, fmId, v); };
  int32_t width = 0;
  int32_t x = 0;
  for (size_t k = 0; k < needs.size(); ++k) {
    const Need& n = needs[k];
    // In the grid the third group starts again at the left, below the first.
    if (!sideBySide && k % 2 == 0) x = 0;
    Columns c;
    // With a scale of 1, x 0, label 50, gap 3, integer part 20, colon 5, decimals 12, unit 15 and
    // text 40: labelX is 4, textX 57, numberX 82, unitX 97 and the end max(112, 97) + 4 = 116.
    // numberX is where the integer part ends, so numbers of different length line up there.
    c.labelX = x + sy(4);
    c.textX = c.labelX + n.label + (n.label != 0 ? gap : 0);
    const bool first = sideBySide ? k == 0 : k % 2 == 0;
    c.numberX = c.textX + n.intPart + (first ? colon : 0);
    c.unitX = c.numberX + n.decPart + gap;
    c.textWidth = n.text;
    c.unitWidth = n.unit;
    x = std::max(c.unitX + n.unit, c.textX + n.text) + sy(4);
    c.end = x;
    if (k < sweeps.size()) {
      columns_[static_cast<size_t>(sweeps[k])] = c;
      width = std::max(width, x);
    }
  }
  return width;
}

// Measures one pane, places its columns and stacks it below what is already in run. The setup pane
// must go first: the results read its entry in setupNeeds_ and start at the run.y it leaves.
void Present::paneLayout(PictureBox& box, int16_t fmId, SwPaneRun& run, Pane pane) {
  SwpSwWin* w = swp_.swWin(fmId);
  if (!w) return;
  SwpSwRect& rect = pane == Pane::Setup ? w->paneRectC : w->paneRectD;
  // Cleared before the test below, so a pane that is switched off keeps no height from an earlier
  // layout.
  rect.top = rect.bottom = 0;
  const bool setupOn = SwIsSetupPaneOn(fmId), resultsOn = SwIsResultsPaneOn(fmId);
  const bool on = pane == Pane::Setup ? setupOn : resultsOn;
  if (!on) return;
  const bool others = SwIsMarkerPaneOn(fmId) || (pane == Pane::Setup ? resultsOn : setupOn);
  Needs& stored = (pane == Pane::Setup ? setupNeeds_ : resultNeeds_)[static_cast<size_t>(fmId)];
  stored = listNeeds(box, fmId, pane == Pane::Setup);
  // Works on a copy, so the stored needs remain the pane's own. The widening below matters to both
  // panes: columns_ holds one set of positions per sweep, and what the results store replaces what
  // the setup pane stored.
  Needs needs = stored;
  // The results keep the setup pane's positions and only move right where they need room.
  if (pane == Pane::Results && setupOn)
    for (size_t k = 0; k < needs.size(); ++k)
      needs[k].widen(setupNeeds_[static_cast<size_t>(fmId)][k]);
  const int32_t gap = general::RoundToInt(box.TextWidth(QStringLiteral(" ")));
  // A reference to the width the panes share in the window record. It only grows here, first to
  // hold the columns and then the title with a space on both sides.
  int32_t& paneWidth = w->layoutJ;
  paneWidth = std::max(paneWidth, placeColumns(box, fmId, needs, others));
  const QString title = lang_.LangGetStr(pane == Pane::Setup ? kTitleSetup : kTitleResults);
  paneWidth = std::max(paneWidth, general::RoundToInt(box.TextWidth(title)) + 2 * gap);

  // Leaves one text line above the pane, except while run.y still equals run.x.
  if (run.y != run.x) run.y += SwGetTextLineHeight(box, swp_, fmId);
  rect.top = run.y;
  // The window's first sweep sets the number of lines, and paneDraw takes its count from the same
  // list, so the frame and the text agree.
  const int16_t first = swp_.SwGetFirstSweep(w->winId);
  const auto n =
      static_cast<int16_t>((pane == Pane::Setup ? SetupLines(first) : ResultLines(first)).size());
  int32_t height = SwDrawTextLineY(box, swp_, fmId, n);
  // A second row of groups doubles the height, less a small overlap: 100 with a scaled overlap of
  // 2 gives 198. The count covers the window's sweeps, shown or not.
  if (swp_.SwGetNrOfSweeps(w->winId) > 2 && !others) height = 2 * height - SwScaleX(swp_, fmId, 2);
  rect.bottom = rect.top + height;
  run.y = rect.bottom;
  run.height = run.y;
}

void Present::SwMeasSetupLayout(PictureBox& box, int16_t fmId, SwPaneRun& run) {
  paneLayout(box, fmId, run, Pane::Setup);
}
void Present::SwMeasResultsLayout(PictureBox& box, int16_t fmId, SwPaneRun& run) {
  paneLayout(box, fmId, run, Pane::Results);
}

// Answers the given colour for an item without a verdict, an unknown window or a missing register,
// so callers can pass their normal text colour.
int32_t Present::SwGetResultLimitColor(int16_t fmId, int16_t rgId, int32_t itemId,
                                       const QString& value, int32_t color) const {
  const SwpSwWin* w = swp_.swWin(fmId);
  const Register* r = swp_.reg(rgId);
  if (!w || !r) return color;
  const int32_t fail = SwColorSlot(*w, kSlotFail), pass = SwColorSlot(*w, kSlotPass);
  // These items carry their verdict as a word in the value, matched in the current language. The
  // fail word is tested first and wins if both occur.
  if (itemId == 11023 || itemId == 11024 || itemId == 11967) {
    if (Contains(value, lang_.LangGetStr(11045))) return fail;  // "FAIL"
    if (Contains(value, lang_.LangGetStr(11046))) return pass;  // "PASS"
    return color;
  }
  if (itemId >= 11247 && itemId <= 11249)
    return Contains(value, lang_.LangGetStr(11250)) ? fail : color;  // "Unlocked"
  if (itemId == 11481) return r->RgWCDMADob.inSync != 0 ? pass : fail;
  // TV results with a verdict: fail in limit state 3 or 4.
  const SwpMtDvbDob& d = r->RgDvbDob;
  // Items not listed below keep state 0 and so the normal colour. For example, item 11265 reads
  // carrierOffsetLimit: 4 gives the fail colour, 2 leaves the colour as it was.
  uint8_t state = 0;
  if (itemId == 11356 || itemId == 11357)
    state = d.levelLimit;
  else if ((itemId >= 11264 && itemId <= 11266) || itemId == 12078)
    state = d.carrierOffsetLimit;
  else if (itemId == 11267)
    state = d.symbolRateOffsetLimit;
  else if (itemId == 11268 || itemId == 11269)
    state = d.merRmsLimit[0];
  else if (itemId == 11270 || itemId == 11271)
    state = d.merPeakLimit[0];
  else if (itemId == 11281 || itemId == 11282)
    state = d.evmRmsLimit;
  else if (itemId == 11283 || itemId == 11284)
    state = d.evmPeakLimit;
  else if (itemId >= 11289 && itemId <= 11295)
    state = d.berViterbiLimit[0];
  else if (itemId >= 11302 && itemId <= 11308)
    state = d.berReedSolomonLimit[0];
  else if (itemId >= 11318 && itemId <= 11323)
    state = d.perLimit[0];
  else if (itemId >= 11330 && itemId <= 11335)
    state = d.packetErrorsLimit[0];
  return state == 3 || state == 4 ? fail : color;
}

// Draws with the rectangle and columns stored by paneLayout and the lists filled by listNeeds; it
// places nothing itself, so the layout must have run for the present contents.
void Present::paneDraw(PictureBox& box, int16_t fmId, Pane pane) {
  SwpSwWin* w = swp_.swWin(fmId);
  if (!w) return;
  const bool setup = pane == Pane::Setup;
  if (setup ? !SwIsSetupPaneOn(fmId) : !SwIsResultsPaneOn(fmId)) return;
  const int16_t first = swp_.SwGetFirstSweep(w->winId);
  const ItemList& firstList = setup ? SetupLines(first) : ResultLines(first);
  // Results without lines draw nothing at all, while an empty setup pane still gets its frame and
  // title.
  if (!setup && firstList.empty()) return;
  const SwpSwRect& rect = setup ? w->paneRectC : w->paneRectD;
  // Set before the heights and widths below are taken, since they depend on it.
  PbSetFontRec(box, SwPaneFont(*w));
  const platform::Color text = SwWinColor(*w, kColText);
  SwDrawPaneFrame(box, *w, rect, text, swp_.SwGetTextColor(fmId),
                  lang_.LangGetStr(setup ? kTitleSetup : kTitleResults));
  // Entries wider than the pane are cut, lines below the picture left out.
  const PbTextBounds bounds(box, SwPaneTextBounds(*w, rect));
  const auto n = static_cast<int16_t>(firstList.size());
  const int32_t h = static_cast<int32_t>(box.TextHeight({}));
  // The y of line i (from 1) from the pane's top.
  const int32_t halfH = PbGetHalfTextHeight(box);
  const auto lineY = [h, halfH](int16_t i) { return h * (i - 1) + halfH; };
  // The lines of a row of groups starting at `top` that the picture holds; when that is fewer
  // than the pane's lines, the last one that fits shows an ellipsis instead, so the cut is seen.
  const QString ellipsis(QChar(0x2026));
  const int32_t markHeight = general::RoundToInt(box.TextHeight(ellipsis));
  // With top 100, bottom 150, a line height and mark height of 16 and a half height of 8, the
  // lines end at 123, 139 and 155, so two fit. Without bounds all n count as fitting.
  const auto linesThatFit = [&](int32_t top) {
    if (!box.TextBounds) return n;
    int16_t fit = 0;
    while (fit < n &&
           top + lineY(static_cast<int16_t>(fit + 1)) + markHeight - 1 <= box.TextBounds->bottom)
      ++fit;
    return fit;
  };
  // The next pane down is left out whole when the picture has no room for its first line: this
  // pane's last line then says that the panes are cut.
  const auto roomless = [&](const SwpSwRect& next) {
    return next.top + lineY(1) + markHeight - 1 > SwPictureRect(*w).bottom;
  };
  // Only the pane directly below is tested. When results follow the setup pane, it is the drawing
  // of the results that looks at the marker pane.
  bool nextLeftOut = false;
  if (setup && SwIsResultsPaneOn(fmId) && !ResultLines(first).empty())
    nextLeftOut = roomless(w->paneRectD);
  else if (SwIsMarkerPaneOn(fmId))
    nextLeftOut = roomless(w->paneRectE);
  const QString colon = lang_.LangGetStr(kTextColon);
  const int32_t colonW = general::RoundToInt(box.TextWidth(colon));
  const bool others =
      SwIsMarkerPaneOn(fmId) || (setup ? SwIsResultsPaneOn(fmId) : SwIsSetupPaneOn(fmId));
  const std::vector<int16_t> sweeps = shownSweeps(fmId);
  const bool several = swp_.SwGetNrOfSweeps(w->winId) > 1;

  // Without a shown sweep there are no column groups: the labels and their colons are drawn, with
  // no values.
  if (sweeps.empty()) {
    const int32_t x0 = rect.left + SwScaleY(swp_, fmId, 4);
    const int32_t labelW =
        str_.StrGetMaxTextWidth([&box](const QString& s) { return box.TextWidth(s); },
                                Column(firstList, &ItemLine::label), n);
    const int16_t fit = linesThatFit(rect.top);
    const bool cut = fit < n || nextLeftOut;
    for (int16_t i = 1; i <= n; ++i) {
      const int32_t y = rect.top + lineY(i);
      // When something is cut, line number fit holds the ellipsis and the loop stops there. With
      // fit 0 not even the ellipsis has room, and nothing is drawn.
      if (cut && i >= fit) {
        if (i == fit) PbTextOutColor(box, x0, y, ellipsis, text, 1);
        break;
      }
      PbTextOutColor(box, x0, y, firstList[static_cast<size_t>(i - 1)].label, text, 1);
      PbTextOutColor(box, x0 + general::RoundToInt(box.TextWidth(" ")) + labelW, y, colon, text, 1);
    }
    return;
  }

  for (size_t k = 0; k < sweeps.size(); ++k) {
    const int16_t s = sweeps[k];
    const Columns& c = columns_[static_cast<size_t>(s)];
    const int32_t xL = rect.left + c.labelX;
    int32_t rowTop = rect.top;
    const bool lowerRow = !others && k >= 2;
    if (lowerRow) {
      const int32_t ruleY = rect.top + SwDrawTextLineY(box, swp_, fmId, n);
      // The rule between the rows is drawn once, by the third group, and keeps the same distance
      // from both pane edges.
      if (k == 2) {
        box.SetForeColor(text);
        box.dc().moveTo(xL, ruleY);
        box.dc().lineTo(rect.right - (xL - rect.left), ruleY);
      }
      // lineY adds half a text height again, so taking it off here puts the lower row's first line
      // just the small scaled gap below the rule.
      rowTop = ruleY + SwScaleX(swp_, fmId, 2) - PbGetHalfTextHeight(box);
    }
    const bool rowFirst = others ? k == 0 : k % 2 == 0;
    const ItemList& list = setup ? SetupLines(s) : ResultLines(s);
    const int16_t fit = linesThatFit(rowTop);
    // A pane left out below is marked on every group's last line (the groups stand side by
    // side whenever another pane is on).
    const bool cutOff = fit < n || nextLeftOut;
    // Line i of this row of groups is drawn (false: left out, or the ellipsis in its place).
    const auto drawn = [fit, cutOff](int16_t i) { return !cutOff || i < fit; };
    // A group's entries end where the next group begins (long names are cut there).
    std::optional<PbRect> groupRoom = box.TextBounds;
    // Ends two units before the next group so neighbouring entries don't touch. The label bounds
    // below start from these, so labels obey both limits.
    if (groupRoom) groupRoom->right = std::min(groupRoom->right, rect.left + c.end - 2);
    const PbTextBounds group(box, groupRoom);
    if (rowFirst) {
      // Labels are cut where their column ends (a narrow pane gives up label width first).
      std::optional<PbRect> labels = box.TextBounds;
      if (labels) labels->right = std::min(labels->right, rect.left + c.textX - 2);
      const PbTextBounds cut(box, labels);
      // Stops at the shorter of the pane's line count and this group's own list, which may have
      // fewer lines.
      for (int16_t i = 1; i <= n && i <= static_cast<int16_t>(list.size()) && drawn(i); ++i)
        PbTextOutColor(box, xL, rowTop + lineY(i), list[static_cast<size_t>(i - 1)].label, text, 1);
      if (cutOff && fit >= 1) PbTextOutColor(box, xL, rowTop + lineY(fit), ellipsis, text, 1);
    } else {
      // Groups further right get a dividing line at their left edge instead of labels. In the
      // lower row it starts at the pane's first line and so runs through both rows.
      const int32_t x = xL - SwScaleY(swp_, fmId, 4);
      box.SetForeColor(text);
      box.dc().moveTo(x, rect.top + lineY(1));
      box.dc().lineTo(x, rowTop + lineY(n) + h);
    }
    const int16_t rgId = swp_.SwGetRgId(s);
    for (int16_t i = 1; i <= static_cast<int16_t>(list.size()) && drawn(i); ++i) {
      const ItemLine& line = list[static_cast<size_t>(i - 1)];
      const int32_t y = rowTop + lineY(i);
      platform::Color color = text;
      // With several sweeps, the first setup line takes the sweep's own colour. For results, text
      // and number are joined before the verdict is looked up, because fillTexts puts a value in
      // either one.
      if (setup && i == 1 && several) color = static_cast<platform::Color>(swp_.plot(s)->colour);
      if (!setup)
        color = static_cast<platform::Color>(SwGetResultLimitColor(
            fmId, rgId, line.id, line.text + line.number, static_cast<int32_t>(text)));
      // The active sweep's name is underlined (only when the window has several sweeps).
      const bool underline = setup && i == 1 && several && s == w->activeSwId;
      const bool prefixed = rowFirst && line.text.startsWith(colon);
      // The leading colon is drawn separately in the plain text colour, so that neither a sweep or
      // verdict colour nor the underline reaches it. A result in the normal colour needs no split.
      if (prefixed && (setup ? i == 1 : color != text)) {
        PbTextOutColor(box, rect.left + c.textX, y, colon, text, 1);
        if (underline) box.SetFontUnderline(true);
        PbTextOutColor(box, rect.left + c.textX + colonW, y, line.text.mid(colon.size()), color, 1);
      } else {
        if (underline) box.SetFontUnderline(true);
        PbTextOutColor(box, rect.left + c.textX, y, line.text, color, 1);
      }
      // Switched off before the number and unit, which share the box's font.
      if (underline) box.SetFontUnderline(false);
      PbTextOutNumberColor(box, rect.left + c.numberX, y, line.number, setup ? text : color, str_);
      PbTextOutColor(box, rect.left + c.unitX, y, line.unit, setup ? text : color, 1);
    }
  }
}

void Present::SwMeasSetupDraw(PictureBox& box, int16_t fmId) {
  paneDraw(box, fmId, Pane::Setup);
}
void Present::SwMeasResultsDraw(PictureBox& box, int16_t fmId) {
  paneDraw(box, fmId, Pane::Results);
}

}  // namespace vdk
