/*
 * Builds the text lists behind the panes and connects the presentation code to the callbacks
 * through which other modules call it. InitWindowTexts creates a sweep's labelled lines, and
 * fillTexts then puts the register's values into them, so the lines must exist before values can
 * be refreshed. Item texts are kept per register and checked against a key of their inputs, which
 * spares fetching them again on a redraw. The callbacks set by Wire capture this object, so it
 * must live as long as they can be called.
 */
#include "modules/present/present.h"

#include <QLocale>

#include "modules/present/resultLists.h"
#include "modules/present/resultTables.h"
#include "modules/present/textTable.h"
#include "modules/shell/general.h"
#include "modules/shell/instrumentMode.h"
#include "modules/shell/lang.h"
#include "modules/shell/regional.h"
#include "modules/shell/services.h"
#include "modules/sweep/layout.h"
#include "modules/sweep/pictBox.h"
#include "modules/sweep/swp.h"

namespace vdk {
namespace {

// SetupLines and ResultLines return references, so an id out of range needs a list that outlives
// the call.
const ItemList kNoLines;
// Labels whose texts stand for the language of the item texts.
constexpr int32_t kItemLanguageSampleA = 10717;
constexpr int32_t kItemLanguageSampleB = 10735;

// A value the panes align at its decimal separator: a plain number in the regional form.
bool IsNumber(const QString& value, const QString& decimalSep) {
  // With a comma as separator, "-12,5" becomes "-12.5" and parses, while "Auto" does not. Blank
  // text is not a number either. Parsing in the C locale keeps the result independent of the
  // system's settings.
  QString t = value.trimmed();
  if (t.isEmpty()) return false;
  if (!decimalSep.isEmpty() && decimalSep != QStringLiteral("."))
    t.replace(decimalSep, QStringLiteral("."));
  bool ok = false;
  QLocale::c().toDouble(t, &ok);
  return ok;
}

}  // namespace

// Sweeps and sweep windows count from 1, so their vectors have one extra slot and can be indexed
// by id directly. keptItems_ is indexed by register, counted from 0, and has no extra slot.
Present::Present(Swp& swp, const InstrumentPort& preview, const Lang& lang,
                 const strings::Strings& str, const Regional& regional, PresentLibrary& lib)
    : swp_(swp),
      preview_(preview),
      lang_(lang),
      str_(str),
      regional_(regional),
      lib_(lib),
      texts_(swp::kSweeps + 1),
      columns_(swp::kSweeps + 1),
      setupNeeds_(swp::kSweepWindows + 1),
      resultNeeds_(swp::kSweepWindows + 1),
      setupMeasured_(swp::kSweepWindows + 1),
      resultMeasured_(swp::kSweepWindows + 1),
      headers_(swp::kSweepWindows + 1),
      footers_(swp::kSweepWindows + 1),
      headerMemos_(swp::kSweepWindows + 1),
      footerMemos_(swp::kSweepWindows + 1),
      markerColumns_(swp::kSweepWindows + 1),
      keptItems_(swp::kSweeps) {}

const ItemList& Present::SetupLines(int16_t swId) const {
  return swId > 0 && swId <= swp::kSweeps ? texts_[static_cast<size_t>(swId)].setup : kNoLines;
}
const ItemList& Present::ResultLines(int16_t swId) const {
  return swId > 0 && swId <= swp::kSweeps ? texts_[static_cast<size_t>(swId)].results : kNoLines;
}

// Prepares the kept item texts of a register. None means nothing may be kept, Valid that the
// stored texts still hold, and Fresh that the store was emptied and itemText will fill it again.
Present::Kept Present::keptItems(int16_t rgId) {
  const SwpPorts& ports = swp_.ports();
  if (rgId < 0 || rgId >= swp::kSweeps || !ports.items.vlGetItemInputs || !ports.items.vlGetItem)
    return Kept::None;
  KeptItems& kept = keptItems_[static_cast<size_t>(rgId)];
  // Clears the slot and its place in the order together, so that keptOrder_ lists just the
  // registers that hold something.
  const auto forget = [this](int16_t id) {
    KeptItems& k = keptItems_[static_cast<size_t>(id)];
    k.key.clear();
    k.items = {};
    std::erase(keptOrder_, id);
  };
  if (!swp_.reg(rgId)) {  // a freed register keeps nothing
    forget(rgId);
    return Kept::None;
  }
  // The texts of the registers drawn last are kept: a key is the size of the register's records.
  constexpr size_t kKeptRegisters = 16;
  // Moves the register to the newest end. When a 17th comes in, the one at the front, unused the
  // longest, is forgotten; it can't be the current one, which was just put at the back.
  std::erase(keptOrder_, rgId);
  keptOrder_.push_back(rgId);
  if (keptOrder_.size() > kKeptRegisters) forget(keptOrder_.front());
  // The key is written anew between begin and end, and end tells whether it equals the one before.
  // Anything that changes an item's text must be added in between, or old texts would be shown.
  kept.key.begin();
  ports.items.vlGetItemInputs(rgId, kept.key);
  // Another language changes the labels of the items themselves.
  kept.key.addText(lang_.LangGetStr(kItemLanguageSampleA));
  kept.key.addText(lang_.LangGetStr(kItemLanguageSampleB));
  if (kept.key.end()) return Kept::Valid;
  kept.items.clear();
  return Kept::Fresh;
}

void Present::itemText(int16_t rgId, int32_t itemId, Kept kept, QString& label, QString& value,
                       QString& unit) {
  // A valid store may still lack an item, for example one that was not asked for earlier. It is
  // then fetched below and added, and setup and results lines of the same register share the
  // entry.
  if (kept == Kept::Valid) {
    const QHash<int32_t, KeptItem>& items = keptItems_[static_cast<size_t>(rgId)].items;
    if (const auto it = items.constFind(itemId); it != items.cend()) {
      label = it->label;
      value = it->value;
      unit = it->unit;
      return;
    }
  }
  CallIf(swp_.ports().items.vlGetItem, rgId, itemId, label, value, unit, true, uint8_t{0});
  if (kept != Kept::None)
    keptItems_[static_cast<size_t>(rgId)].items.insert(itemId, KeptItem{label, value, unit});
}

// Rewrites text, number and unit of existing lines; ids and labels stay as InitWindowTexts made
// them.
void Present::fillTexts(ItemList& list, int16_t fmId, int16_t rgId, int16_t swId, bool setup) {
  const QString prefix = SwGetSetupTextPrefix(swp_, lang_, fmId, swId);
  const QString sep = regional_.decimalSep();
  const Kept kept = keptItems(rgId);
  for (ItemLine& line : list) {
    line.text = prefix;
    line.number.clear();
    line.unit.clear();
    // Lines with id 0 show just the prefix, and so do results lines with a negative id. In the
    // setup list, negative ids are looked up like others.
    if (line.id == 0 || (!setup && line.id < 0)) continue;
    QString label, value, unit;
    itemText(rgId, line.id, kept, label, value, unit);
    // A value goes either to number, for alignment, or behind the prefix in text. With the prefix
    // ": ", a value "12.5" gives text ": " and number "12.5", while "PASS" gives text ": PASS" and
    // an empty number.
    if (!isNumber(value, sep)) {
      line.text += value;
      value.clear();
    }
    line.number = value;
    line.unit = unit;
  }
}

// Remembers the answer per value. The answers depend on the separator, so a new separator drops
// them all, and at 4096 entries the store starts over instead of growing without end.
bool Present::isNumber(const QString& value, const QString& decimalSep) const {
  if (decimalSep != numbersSep_) {
    numbers_.clear();
    numbersSep_ = decimalSep;
  }
  if (const auto it = numbers_.constFind(value); it != numbers_.cend()) return *it;
  if (numbers_.size() >= 4096) numbers_.clear();
  const bool number = IsNumber(value, decimalSep);
  numbers_.insert(value, number);
  return number;
}

// Refreshes values only. A sweep whose lines were not built yet has an empty list, and it stays
// empty.
void Present::SwMeasSetupTxtInit(int16_t fmId, int16_t rgId, int16_t swId) {
  if (swId <= 0 || swId > swp::kSweeps) return;
  fillTexts(texts_[static_cast<size_t>(swId)].setup, fmId, rgId, swId, true);
}

void Present::SwMeasResultsTxtInit(int16_t fmId, int16_t rgId, int16_t swId) {
  if (swId <= 0 || swId > swp::kSweeps) return;
  fillTexts(texts_[static_cast<size_t>(swId)].results, fmId, rgId, swId, false);
}

// Rebuilds both lists from the register's present state and fills them. A sweep without a register
// keeps its former texts. The header is built last, and just for a window with an instrument mode.
void Present::InitWindowTexts(int16_t fmId, int16_t rgId, int16_t swId) {
  if (swId <= 0 || swId > swp::kSweeps || !swp_.regOfSweep(swId)) return;
  SweepTexts& t = texts_[static_cast<size_t>(swId)];
  t.results = SwMeasResultsLabsInit(swp_, lang_, swId, kTargetScreen);
  t.setup = SwMeasSetupLabsInit(swp_, lang_, swId, kTargetScreen);
  if (!t.setup.empty()) SwMeasSetupTxtInit(fmId, rgId, swId);
  if (!t.results.empty()) SwMeasResultsTxtInit(fmId, rgId, swId);
  const SwpSwWin* w = swp_.swWin(fmId);
  if (w && InstrumentModeOfWindow(swp_.ports().windowState.WinGetInstrumentMode, w->winId) !=
               InstrumentMode::None)
    SwHdTxtInit(fmId, rgId, swId);
}

void Present::InitDatasetWindowTexts(int16_t winId) {
  // A missing port or a window without a form gives 0, and nothing is built.
  const int16_t fmId = CallOr<int16_t>(swp_.ports().window.WinGetFmId, int16_t{0}, winId);
  if (fmId <= 0) return;
  for (int16_t s : swp_.chainOfWindow(winId))
    if (swp_.regOfSweep(s)) InitWindowTexts(fmId, swp_.SwGetRgId(s), s);
}

// Collects the item ids for a given target without touching the stored screen lists. Either
// pointer may be null; without a register the outputs are left as they were.
void Present::GetStatusItemLists(int16_t swId, int16_t target, std::vector<int32_t>* setup,
                                 std::vector<int32_t>* results) const {
  if (!swp_.regOfSweep(swId)) return;
  if (setup) *setup = ItemIds(SwMeasSetupLabsInit(swp_, lang_, swId, target));
  if (results) *results = ItemIds(SwMeasResultsLabsInit(swp_, lang_, swId, target));
}

void Present::Wire(Neighbours& nb) {
  nb.InitDatasetWindowTexts = [this](int16_t winId, int16_t) { InitDatasetWindowTexts(winId); };
  // The position is the one stored by the latest column placement, counted from the pane's left
  // edge; an id out of range answers 0.
  nb.SwGetTextColumn = [this](int16_t swId) -> int32_t {
    const auto k = static_cast<size_t>(swId);
    return swId > 0 && k < columns_.size() ? columns_[k].labelX : 0;
  };
  nb.InitWindowTexts = [this](int16_t fmId, int16_t rgId, int16_t swId) {
    InitWindowTexts(fmId, rgId, swId);
  };
  nb.SwGetStatusItemLists = [this](int16_t swId, int16_t target, std::vector<int32_t>* setup,
                                   std::vector<int32_t>* results) {
    GetStatusItemLists(swId, target, setup, results);
  };
  nb.SwGetMarkerType = [this](int16_t winId, int16_t marker) {
    return vdk::SwGetMarkerType(swp_, winId, marker);
  };
  nb.SwGetMarkerEnabled = [this](int16_t winId, int16_t marker) {
    return vdk::SwGetMarkerEnabled(swp_, winId, marker);
  };
  nb.SwIsNoiseMarkerMode = [this](int16_t winId) { return vdk::SwIsNoiseMarkerMode(swp_, winId); };
  // Callers give a window id, but the function called takes the sweep window's number, so it is
  // translated first. An unknown window answers false.
  nb.SwIsNdbDownMode = [this](int16_t winId) {
    const SwpSwWin* w = swp_.swWinOfWindow(winId);
    return w && vdk::SwIsNdbDownMode(swp_, w->swWinWord);
  };
  nb.WinMoveMarker = [this](int16_t winId, int16_t marker, int16_t step) {
    SwStepMarker(swp_, lib_, winId, marker, step);
  };

  // Header and footer: built for the active sweep at each redraw, measured by the layout.
  nb.SwHdInit = [this](PictureBox&, int16_t fmId) {
    // Without an active sweep the earlier header texts stay in place.
    const SwpSwWin* w = swp_.swWin(fmId);
    if (w && w->activeSwId > 0) SwHdTxtInit(fmId, swp_.SwGetRgId(w->activeSwId), w->activeSwId);
  };
  nb.SwFtInit = [this](PictureBox& box, int16_t fmId) {
    SwpSwWin* w = swp_.swWin(fmId);
    if (!w || w->activeSwId <= 0) return;
    PbSetFontRec(box, SwGraphFont(*w));
    SwFtTxtInit(fmId, swp_.SwGetRgId(w->activeSwId));
  };
  // Four lines and a fixed 11 units. A text height of 15.5 rounds to 16 and gives 75; 16.5 also
  // rounds to 16, as halves go to the even number.
  nb.SwHdGetHeight = [](PictureBox& box) {
    return static_cast<int32_t>(general::RoundHalfEven(box.TextHeight({}))) * 4 + 11;
  };
  nb.SwFtGetHeight = [](PictureBox& box) {
    return static_cast<int32_t>(general::RoundHalfEven(box.TextHeight({}))) * 2;
  };
  nb.SwHdGetWidthNeed = [this](PictureBox& box, int16_t fmId) { return SwHdColumns(box, fmId); };
  nb.SwFtGetWidthNeed = [this](PictureBox& box, int16_t fmId) { return SwFtColumns(box, fmId); };
  nb.SwHdDraw = [this](PictureBox& box, int16_t fmId) { SwHdDraw(box, fmId); };

  // Panes and markers.
  nb.SwNeedsMeasSetupPane = [this](int16_t fmId) { return SwIsSetupPaneOn(fmId); };
  // Must run before the pane layouts: it sets and shrinks the font in which they measure.
  nb.SwMeasSetupPrepare = [this](PictureBox& box, int16_t fmId) { SwFitTextFont(box, fmId); };
  nb.SwMeasSetupLayout = [this](PictureBox& box, int16_t fmId, SwPaneRun& run) {
    SwMeasSetupLayout(box, fmId, run);
  };
  nb.SwMeasResultsLayout = [this](PictureBox& box, int16_t fmId, SwPaneRun& run) {
    SwMeasResultsLayout(box, fmId, run);
  };
  nb.SwMarkerTableLayout = [this](PictureBox& box, int16_t fmId, SwPaneRun& run) {
    SwMarkerTableLayout(box, fmId, run);
  };
  nb.SwMeasSetupDraw = [this](PictureBox& box, int16_t fmId) { SwMeasSetupDraw(box, fmId); };
  nb.SwMeasResultsDraw = [this](PictureBox& box, int16_t fmId) { SwMeasResultsDraw(box, fmId); };
  nb.SwMarkerTableDraw = [this](PictureBox& box, int16_t fmId) { SwMarkerTableDraw(box, fmId); };
  nb.SwMarkersDraw = [this](PictureBox& box, int16_t fmId) { SwDrawMarkers(box, fmId); };

  // Lines over the traces.
  nb.SwDrawDisplayLine = [this](PictureBox& box, int16_t fmId) {
    LineDraw d{swp_, lib_, lang_, str_};
    vdk::SwDrawDisplayLine(box, d, fmId);
  };
  nb.SwDrawSearchRangeLines = [this](PictureBox& box, int16_t fmId) {
    const SwpSwWin* w = swp_.swWin(fmId);
    // The range positions are looked up by window id but drawn by sweep window number, so the
    // window record is needed first; without it nothing is drawn.
    if (!w) return;
    LineDraw d{swp_, lib_, lang_, str_};
    vdk::SwDrawSearchRangeLines(box, d, fmId, SwGetSearchRangeStartPosition(swp_, w->winId),
                                SwGetSearchRangeStopPosition(swp_, w->winId));
  };
  nb.SwDrawModDepthThreshold = [this](PictureBox& box, int16_t fmId) {
    LineDraw d{swp_, lib_, lang_, str_};
    vdk::SwDrawModDepthThreshold(box, d, fmId);
  };
  nb.SwDrawPeakListThreshold = [this](PictureBox& box, int16_t fmId) {
    LineDraw d{swp_, lib_, lang_, str_};
    vdk::SwDrawPeakListThreshold(box, d, fmId);
  };
  nb.SwDrawEchoThreshold = [this](PictureBox& box, int16_t fmId) {
    LineDraw d{swp_, lib_, lang_, str_};
    vdk::SwDrawEchoThreshold(box, d, fmId);
  };
  nb.SwDrawChannelMarks = [this](PictureBox& box, int16_t fmId) {
    LineDraw d{swp_, lib_, lang_, str_};
    vdk::SwDrawChannelMarks(box, d, fmId);
  };
  nb.SwFtDraw = [this](PictureBox& box, int16_t fmId) { SwFtDraw(box, fmId); };

  // Results in the graph: tables, lists and the emission-mask list's room above the plot.
  nb.SwDrawResultLists = [this](PictureBox& box, int16_t fmId) {
    // The context holds references and is made for the one call, so it must not be kept
    // afterwards.
    const TableContext c{{swp_, lib_, lang_, str_}, regional_, *this};
    vdk::SwDrawResultLists(box, c, fmId);
  };
  nb.SwListSemPrepare = [this](PictureBox& box, int16_t fmId, int16_t rgId) {
    vdk::SwListSemPrepare(box, ListContext{swp_, lib_, lang_, str_}, fmId, rgId);
  };
}

}  // namespace vdk
