// The header (4 columns x 4 lines above the graph) and the footer (3 x 2 below it) of a sweep
// window: cells of the active sweep's items, laid out in columns aligned at the decimal
// separator. The grids are built per window at each redraw.
#include <platform/missing.h>

#include <algorithm>
#include <cmath>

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

namespace vdk {
namespace {

constexpr int32_t kItemLine = 11047;   // "Line"
constexpr int32_t kItemBlank = 10715;  // an item without text
// The text includes its blank, so the layout measures colon and blank as one width.
constexpr int32_t kTextColon = 11001;  // ": "
// Colour numbers that reach SwWinColor unchanged through the cell; GridCell::kTextCol is the value
// that gridDraw replaces by the text colour.
constexpr int16_t kC21 = 21, kC14 = 14;

// Decides whether items 11052 or 10717 is shown in the middle of the footer, and whether some
// header cells appear.
bool ChannelEntry(const Register& r) {
  return r.RgFrequencySettings.freqInputMode == 1;
}

// The dataset preview shows a dataset in its compact form.
bool PreviewCompact(const InstrumentPort& nb) {
  // Both questions have a fallback, false and 0, and either of them makes the answer no, so the
  // normal header and footer are built.
  return CallOr<bool>(nb.DvPreviewActive, false) &&
         CallOr<int16_t>(nb.DvPreviewMode, int16_t{0}) == 1;
}

bool DirectionalSensor(const Swp& swp, int16_t rgId) {
  return SwIsDirectionalPowerSensor(swp, rgId);
}

}  // namespace

const HeaderGrid& Present::Header(int16_t fmId) const {
  // The array needs kSweepWindows + 1 places, as windows count from 1. An id that is too large
  // gives the last window's grid. Zero or a negative id gives place 0, which SwHdTxtInit does not
  // fill because it refuses such ids.
  return headers_[static_cast<size_t>(std::clamp<int16_t>(fmId, 0, swp::kSweepWindows))];
}
const FooterGrid& Present::Footer(int16_t fmId) const {
  return footers_[static_cast<size_t>(std::clamp<int16_t>(fmId, 0, swp::kSweepWindows))];
}

bool Present::SwIsItemFlagged(int16_t rgId, int32_t itemId) const {
  const Register* r = swp_.reg(rgId);
  if (!r) return false;
  switch (itemId) {
    case 10741:
      return r->RgBandwidthSettings.rbwIndicator != 0;
    case 10742:
      return r->RgBandwidthSettings.vbwIndicator != 0;
    case 10743:
      return r->RgSweepSettings.sweepTimeIndicator != 0;
    // Several items can stand for the same setting; they share one indicator and so are marked
    // together. The four frequency items below work the same way.
    case 10735:
    case 11380:
      return r->RgAmplitudeSettings.refLevelIndicator != 0;
    case 10782:
      return r->RgAmplitudeSettings.rfAttenuationIndicator != 0;
    case 11116:
      return r->RgTraceSettings.detectorIndicator != 0;
    case 10898:
      // TV results keep this flag in their own record, so the register's instrument mode decides
      // which of the two is read.
      return InstrumentModeOf(r->RgAdminSettings.instrumentMode) == InstrumentMode::Tv
                 ? r->RgDvbSettings.standardNonCompliant != 0
                 : r->RgMeasurementSettings.standardNonCompliant != 0;
    case 10717:
    case 10719:
    case 11051:
    case 11052:
      return r->RgFrequencySettings.freqIndicator != 0;
    // An item without an indicator is never marked. A new item that should carry the mark needs a
    // case here.
    default:
      return false;
  }
}

// The display line of the sweep in its trace's unit; "--.-" while the sweep's own line is off.
QString Present::lineItem(int16_t swId) const {
  // Doubles as the answer for each early return: no register, the line switched off, or no unit to
  // show it in.
  QString value = lang_.LangGetStr(strings::kTextNoValue);
  const int16_t rgId = swp_.SwGetRgId(swId);
  const Register* r = swp_.reg(rgId);
  if (!r || !SwIsDisplayLineOn(swp_, swId)) return value;
  const SwpYserie& t = r->SwRgTab.trace1;
  const uint8_t u = SwGetYUnit(swp_, rgId, 0);
  if (t.valueUnit == 0 || u == 0) return value;
  const double level = r->RgLineSettings.displayLine.level;
  double v = level;
  // Chooses one of three ways. The four listed units go through ConvertDb. Phase in unit 11 and
  // group delay in unit 7 are taken as stored. Anything else is converted with the scale mode,
  // reference level and input of the register.
  if (u == 26 || u == 35 || u == 36 || u == 25)
    v = lib_.ConvertDb(level, u);
  else if (!((SwIsPhase(swp_, rgId, 0) && u == 11) || (SwIsGroupDelay(swp_, rgId, 0) && u == 7)))
    v = lib_.ConvertYvalueToUnit(level, SwGetYvalueBaseUnit(u, SwGetScaleMode(swp_, rgId, 0)),
                                 SwGetYvalueBaseUnit(u, SwGetScaleMode(swp_, rgId, 0)),
                                 SwGetRefLevel(swp_, rgId, 0), r->RgAmplitudeSettings.rfInput, u);
  QString unit =
      CallOr<QString>(swp_.ports().items.SuUnitToString, QString(), static_cast<int16_t>(u));
  const QString text = str_.StrFormatValueUnit(v, unit, 0, false, true);
  // The blank is added only with a unit, so a level without one ends at its number.
  return text + (unit.isEmpty() ? QString() : QStringLiteral(" ") + unit);
}

void Present::gridItem(GridCell* cell, int16_t rgId, int16_t swId, int32_t itemId, int32_t labelId,
                       int16_t color, bool header, Kept kept) {
  // Lets the callers pass the result of at() on without testing it.
  if (!cell) return;
  QString label, value, unit;
  if (header && itemId == kItemLine) {
    // The unit is already part of this text, so the cell's unit stays empty and the item takes no
    // room in the unit column. This is also the one item that needs the sweep id, not just the
    // register.
    value = lineItem(swId);
  } else {
    itemText(rgId, itemId, kept, label, value, unit);
  }
  // A header label comes from the language texts, under labelId if given and otherwise under the
  // item id. In the footer the item's own label wins unless labelId is given: item 10903 with
  // label 10908 shows text 10908, while item 11003 without one shows the label that itemText
  // returned, if there is any.
  cell->label = header || labelId != 0 || label.isEmpty()
                    ? lang_.LangGetStr(labelId ? labelId : itemId)
                    : label;
  cell->value = value;
  cell->unit = unit;
  cell->color = color;
  // Looked up by the item and not by its label, so a replaced label keeps the mark.
  cell->mark = SwIsItemFlagged(rgId, itemId);
}

void Present::SwHdTxtInit(int16_t fmId, int16_t rgId, int16_t swId) {
  if (fmId <= 0 || fmId > swp::kSweepWindows) return;
  HeaderGrid& g = headers_[static_cast<size_t>(fmId)];
  // Emptied before the window and register are tested: if either is missing the header goes blank.
  // The footer tests first and keeps its old cells.
  g = HeaderGrid{};
  const SwpSwWin* w = swp_.swWin(fmId);
  const Register* r = swp_.reg(rgId);
  if (!w || !r) return;
  if (PreviewCompact(preview_)) return;
  // Fetched once and passed to each cell of this grid.
  const Kept kept = keptItems(rgId);
  const auto add = [&](int c, int l, int32_t id, int16_t color = GridCell::kTextCol) {
    gridItem(g.at(c, l), rgId, swId, id, 0, color, true, kept);
  };
  // The mode is asked from the window here, whereas SwIsItemFlagged reads it from the register.
  const InstrumentMode mode =
      InstrumentModeOfWindow(swp_.ports().windowState.WinGetInstrumentMode, w->winId);
  const uint8_t meas = r->RgMeasurementSettings.measMode;
  const bool directional = DirectionalSensor(swp_, rgId);
  switch (mode) {
    case InstrumentMode::Spectrum:
      add(1, 1, 10874, kC21);
      // Modes 0, 8, 9 and 10 leave the second title cell empty.
      if ((meas >= 1 && meas <= 7) || meas == 11) add(2, 1, 10898, kC21);
      add(3, 1, 10918, kC21);  // empty unless taken with an isotropic antenna
      break;
    case InstrumentMode::Network:
      add(1, 1, 10884, kC21);
      add(2, 1, 10885, kC21);
      add(3, 1, 10733, kC21);
      break;
    case InstrumentMode::Distance:
      add(1, 1, 10893, kC21);
      add(2, 1, 11152, kC21);
      add(3, 1, 10906, kC21);
      break;
    case InstrumentMode::PowerMeter:
      add(1, 1, directional ? 11382 : 10863, kC21);
      add(2, 1, 11387, kC21);
      if (directional) add(3, 1, 11410, kC21);
      break;
    case InstrumentMode::Tv:
      add(1, 1, 10863, kC21);
      add(2, 1, 11068, kC21);
      add(3, 1, 10898, kC21);
      break;
    default:
      break;
  }
  if (mode == InstrumentMode::Spectrum || mode == InstrumentMode::Network ||
      mode == InstrumentMode::Distance || mode == InstrumentMode::CableTest) {
    add(1, 2, 10735);
    add(1, 3, 10782);
  }
  if (mode == InstrumentMode::PowerMeter) {
    const SwpSuPowerMeterSettings& pm = r->RgPowerMeterSettings;
    const uint8_t unit = directional ? pm.forwardDisplayUnit : pm.displayUnit;
    add(1, 2, unit == 25 ? 11380 : kItemBlank);
    add(2, 2, 11381);
    if (directional)
      add(3, 2, pm.userVbw == 9 ? 11421 : kItemBlank);
    else
      add(3, 2, 11383);
  }
  if (mode == InstrumentMode::Wcdma && meas == 0) {
    if (r->RgWCDMASettings.flag0 != 0) {
      add(1, 2, 11514, kC21);
      add(2, 2, 10928);
      add(3, 2, 10782);
    } else {
      add(1, 1, 11469, kC21);
      add(1, 2, 10717);
      add(2, 2, 11467);
    }
  }
  if (mode == InstrumentMode::Cdma2000 && meas >= 1 && meas <= 3) {
    add(1, 1, 11471, kC21);
    add(1, 2, 10717);
    if (meas == 1 && r->RgCDMA2000Dob.inSync == 0) add(2, 2, 11527, kC14);
    if (ChannelEntry(*r)) add(3, 2, 11052);
  }
  bool anyLine = false;
  // One sweep of the window with its line on is enough to show the cell. The value still comes
  // from swId alone, so it reads as "no value" when the line belongs to another sweep.
  for (int16_t s : swp_.chain(*w)) anyLine = anyLine || SwIsDisplayLineOn(swp_, s);
  if (anyLine) add(1, 4, kItemLine);
  if (mode == InstrumentMode::Receiver) {
    add(3, 2, 11116);
    add(3, 3, 10756);
    add(4, 2, 10741);
  }
  if (mode == InstrumentMode::Tv) {
    const uint8_t kind = r->RgDvbSettings.tvMeasKind;
    const bool t2 = r->RgDvbDob.standard == 2;
    add(1, 2, kind == 1 ? 11243 : kItemBlank);
    // With kind 1 and another trace mode, none of the branches applies: the test for kind != 1 at
    // the end keeps the blank items out, and the two cells stay unset. Kind 5 with another
    // standard does the same.
    if (kind == 1 && r->RgDvbSettings.constellationTraceMode == 0) {
      add(2, 2, t2 ? 12132 : 11241);
      add(3, 2, t2 ? 12133 : 11242);
    } else if (kind == 5) {
      if (t2) {
        add(2, 2, 11367);
        add(3, 2, kItemBlank);
      }
    } else if (kind == 6) {
      add(2, 2, 12139);
      add(3, 2, kItemBlank);
    } else if (kind == 7) {
      add(2, 2, 12167);
      add(3, 2, 12168);
    } else if (kind != 1) {
      add(2, 2, kItemBlank);
      add(3, 2, kItemBlank);
    }
  }
  if (mode == InstrumentMode::CableTest) {
    add(2, 2, 10741);
    add(2, 3, 12004);
    add(3, 2, 10756);
  }
  if (mode == InstrumentMode::None || mode == InstrumentMode::Spectrum ||
      mode == InstrumentMode::Network || mode == InstrumentMode::Distance) {
    if (!SwIsSem(swp_, rgId)) add(2, 2, 10741);
    if (mode == InstrumentMode::Spectrum || (mode == InstrumentMode::Distance && meas == 2))
      add(2, 3, 10742);
    add(3, 2, 10743);
    add(3, 3, 10756);
    add(4, 2, 10768);
    add(4, 3, 11116);
  }
  // In these four cells the value starts right after the colon and not at the column's decimal
  // position. gridItem does not touch the alignment, so it holds whatever the cell was filled
  // with. The positions are inside the grid, hence no null test.
  for (auto [c, l] : {std::pair{3, 2}, {3, 3}, {4, 2}, {4, 3}}) g.at(c, l)->align = 1;
  for (int c = 1; c <= 3; ++c) {
    GridCell& cell = *g.at(c, 1);
    cell.label = cell.value;
    cell.value.clear();
  }
}

void Present::SwFtTxtInit(int16_t fmId, int16_t rgId) {
  if (fmId <= 0 || fmId > swp::kSweepWindows) return;
  const Register* r = swp_.reg(rgId);
  const SwpSwWin* w = swp_.swWin(fmId);
  if (!r || !w) return;  // the footer stays as it was
  FooterGrid& g = footers_[static_cast<size_t>(fmId)];
  g = FooterGrid{};
  const Kept kept = keptItems(rgId);
  // The sweep id is 0 because the footer does not use the display line item, the only one that
  // needs it.
  const auto add = [&](int c, int l, int32_t id, int32_t label = 0) {
    gridItem(g.at(c, l), rgId, 0, id, label, GridCell::kTextCol, false, kept);
  };
  if (PreviewCompact(preview_)) {
    // The x unit of the first trace decides which pair of items is shown. An unlisted unit leaves
    // the footer empty, and the return below also skips item 11003, which the normal footer ends
    // with.
    switch (r->SwRgTab.trace1.xUnit) {
      case 10:
        add(2, 1, 10719);
        add(3, 1, 10720);
        break;
      case 7:
        add(2, 1, 10721);
        add(3, 1, 10722);
        break;
      case 27:
      case 30:
        add(2, 1, 10723);
        add(3, 1, 10724);
        break;
      default:
        break;
    }
    return;
  }
  const bool channel = ChannelEntry(*r);
  const int32_t middle = channel ? 11052 : 10717;
  const auto addMiddle = [&] {
    add(2, 2, middle);
    // Alignment 1 starts the channel text right after its colon, as it should not be lined up at a
    // decimal separator.
    if (channel) g.at(2, 2)->align = 1;
  };
  const uint8_t meas = r->RgMeasurementSettings.measMode;
  switch (InstrumentModeOfWindow(swp_.ports().windowState.WinGetInstrumentMode, w->winId)) {
    case InstrumentMode::Spectrum:
      switch (meas) {
        case 0:
        case 7:
        case 8:
        case 9:
        case 10:
          add(2, 1, 10719);
          add(3, 1, 10720);
          addMiddle();
          add(3, 2, 10731);
          break;
        case 1:
        case 2:
        case 5:
          add(3, 1, 11020);
          addMiddle();
          add(3, 2, 10731);
          break;
        case 3:
          add(3, 1, 11019);
          addMiddle();
          add(3, 2, 10731);
          break;
        case 11:
          addMiddle();
          add(3, 2, 10731);
          break;
        default:
          break;
      }
      break;
    case InstrumentMode::Network:
      add(2, 1, 10719);
      add(3, 1, 10720);
      addMiddle();
      add(3, 2, 10731);
      break;
    case InstrumentMode::Distance:
      // The zoomed view replaces the labels of its three items with other texts, so the label
      // arguments matter here. Its second line then holds nothing but item 11003.
      if (r->RgMarkerSettings.zoomOn != 0) {
        add(2, 1, 10903, 10908);
        add(3, 1, 10905, 11043);
        add(1, 1, 10904, 11042);
      } else {
        addMiddle();
        add(3, 2, 10901);
      }
      break;
    case InstrumentMode::PowerMeter:
      add(2, 2, 11379);
      break;
    case InstrumentMode::Cdma2000:
      if (meas == 1) {
        add(3, 1, 11601);
        add(1, 1, 11600);
      }
      break;
    case InstrumentMode::CableTest:
      if (meas >= 1 && meas <= 3) {
        add(2, 1, 10719);
        add(3, 1, 10720);
        add(3, 2, 10731);
      } else if (meas == 0) {
        add(2, 1, 10723);
        add(3, 1, 10724);
        add(2, 2, 10717);
      }
      break;
    default:
      break;
  }
  // Comes after the switch, so it is set even for modes and measurements that add nothing else.
  add(1, 2, 11003);
}

namespace {

// Tells whether a stored layout may be used again. Colour and mark do not change any width, so a
// difference there costs a new measurement but no wrong position. Both grids have the same type
// and therefore the same number of cells.
template <class G>
bool SameCells(const G& a, const G& b) {
  for (size_t c = 0; c < a.cells.size(); ++c)
    for (size_t l = 0; l < a.cells[c].size(); ++l) {
      const GridCell& x = a.cells[c][l];
      const GridCell& y = b.cells[c][l];
      if (x.label != y.label || x.value != y.value || x.unit != y.unit || x.mark != y.mark ||
          x.align != y.align || x.color != y.color)
        return false;
    }
  return true;
}

}  // namespace

template <class G>
int16_t Present::gridColumns(PictureBox& box, int16_t fmId, G& grid, bool header,
                             GridMemo<G>& memo) {
  const SwpSwWin* w = swp_.swWin(fmId);
  if (!w) return 0;
  // Widths depend on the font, so the caller has to set it in the box before calling; otherwise
  // the layout is measured for another font than the one drawn with.
  const MeasureKey key = measureKey(box);
  const QString colonText = lang_.LangGetStr(kTextColon);
  const SwpSwRect& graph = SwGraphRect(*const_cast<SwpSwWin*>(w));
  // Same measuring key, colon text, graph edges and cells give the same layout, so the text widths
  // need not be measured at each redraw. The results are copied into the grid because building the
  // texts has emptied it.
  if (memo.key.same(key) && memo.colon == colonText && memo.left == graph.left &&
      memo.right == graph.right && SameCells(memo.grid, grid)) {
    grid.columns = memo.grid.columns;
    grid.places = memo.grid.places;
    return memo.need;
  }
  const auto width = [&box](const QString& s) { return general::RoundToInt(box.TextWidth(s)); };
  const QString& sep = key.decimalSep;
  const int32_t space = width(QStringLiteral(" "));
  const int32_t colon = width(colonText);
  const int32_t quarter = general::RoundToInt(general::RoundToInt(box.TextHeight({})) / 4.0);
  const int lines = static_cast<int>(grid.cells[0].size());
  int32_t sum = 0;
  int counted = 0;
  for (size_t c = 0; c < grid.columns.size(); ++c) {
    GridColumn& col = grid.columns[c];
    col = GridColumn{};
    int32_t lone = 0;
    for (int l = 0; l < lines; ++l) {
      const GridCell& cell = grid.cells[c][static_cast<size_t>(l)];
      // A cell with nothing but a label, such as a title, may run across the whole column. Its
      // width is kept in lone, so that a long title does not push the colons and numbers of the
      // lines below to the right.
      if (cell.value.isEmpty() && cell.unit.isEmpty()) {
        lone = std::max(lone, width(cell.label));
        continue;
      }
      // The fourth header line does not widen the label column. Its value still counts in the
      // number widths below.
      if (!header || l < 3) col.labelWidth = std::max(col.labelWidth, width(cell.label));
      col.intWidth = std::max(col.intWidth, width(str_.StrGetIntPart(cell.value, sep)));
      col.decWidth = std::max(col.decWidth, width(str_.StrGetDecPart(cell.value, sep)));
      col.unitWidth = std::max(col.unitWidth, width(cell.unit));
    }
    const int32_t content = col.labelWidth + col.intWidth + col.decWidth + col.unitWidth;
    if (header) {
      col.total = std::max(content, lone);
      // An empty header column gets neither width nor gap. A footer column counts even when empty,
      // which keeps the three footer places apart.
      if (col.total > 0) {
        col.total += 12;
        ++counted;
      }
    } else {
      // Adds up to what the positions below use. With label 40, number parts 20 and 15, unit 25,
      // blank 4, colon 6 and quarter 3, the total is 100 + 12 + 6 + 6 = 124, and the unit starts
      // at 99 and ends at 124.
      col.total = content + 3 * space + colon + 2 * quarter;
      ++counted;
    }
    sum += col.total;
  }
  const int32_t areaLeft = graph.left, areaRight = graph.right;
  // Spreads the free width evenly between the counted columns: 600 wide with a sum of 480 and four
  // columns gives 120 / 3 = 40. If the columns are too wide the gap stays at 10 and they run past
  // the right edge. The test for fewer than two avoids a division by zero.
  const int32_t gap =
      counted < 2 ? 10 : std::max<int32_t>(10, (areaRight - areaLeft - sum) / (counted - 1));
  int32_t x = areaLeft;
  for (GridColumn& col : grid.columns) {
    col.x = x;
    // Leaves two quarters and a blank before the label, the room in which gridDraw puts the mark.
    col.labelX = x + 2 * quarter + space;
    col.colonX = col.labelX + col.labelWidth + space;
    // The place of the decimal separator, common to the column's aligned cells.
    col.numberX = col.colonX + col.intWidth + colon;
    col.unitX = col.numberX + col.decWidth + space;
    x += col.total + (col.total > 0 ? gap : 0);
  }
  // Where each cell's value and unit go: decimal-aligned at the number column, or right after
  // ": ".
  for (size_t c = 0; c < grid.columns.size(); ++c) {
    const GridColumn& col = grid.columns[c];
    for (size_t l = 0; l < grid.cells[c].size(); ++l) {
      const GridCell& cell = grid.cells[c][l];
      GridPlace& place = grid.places[c][l];
      if (cell.align == 0) {
        // Steps back by the width of this cell's own integer part. With the number column at 80,
        // an integer part 14 wide starts at 66 and one 20 wide at 60, so both separators meet at
        // 80.
        place.valueX = col.numberX - width(str_.StrGetIntPart(cell.value, sep));
        place.unitX = col.unitX;
      } else {
        place.valueX = col.colonX + colon;
        place.unitX = place.valueX + width(cell.value + QStringLiteral(" "));
      }
    }
  }
  // The least width, with the narrowest gap of 10 between columns. It does not contain the gap
  // worked out above, so it says what the texts need and not what the graph offers.
  const int64_t need = sum + 10 * std::max(0, counted - 1);
  memo.key = key;
  memo.colon = colonText;
  memo.left = graph.left;
  memo.right = graph.right;
  // Stored last, when the columns and places are filled, since a later hit copies them from here.
  memo.grid = grid;
  // Capped because the result is a 16-bit number; a larger need would otherwise turn into a wrong
  // one.
  memo.need = static_cast<int16_t>(std::min<int64_t>(need, INT16_MAX));
  return memo.need;
}

int16_t Present::SwHdColumns(PictureBox& box, int16_t fmId) {
  if (fmId <= 0 || fmId > swp::kSweepWindows) return 0;
  // Header and footer keep a memo per window, so drawing one does not push out the layout of the
  // other.
  return gridColumns(box, fmId, headers_[static_cast<size_t>(fmId)], true,
                     headerMemos_[static_cast<size_t>(fmId)]);
}
int16_t Present::SwFtColumns(PictureBox& box, int16_t fmId) {
  if (fmId <= 0 || fmId > swp::kSweepWindows) return 0;
  return gridColumns(box, fmId, footers_[static_cast<size_t>(fmId)], false,
                     footerMemos_[static_cast<size_t>(fmId)]);
}

template <class G>
void Present::gridDraw(PictureBox& box, int16_t fmId, const G& grid, int32_t top) {
  // Relies on the caller for a valid window and for columns and places worked out with the current
  // font.
  SwpSwWin& w = *swp_.swWin(fmId);
  const int32_t h = general::RoundToInt(box.TextHeight({}));
  // Has to match the quarter in gridColumns, where the room for the mark was reserved.
  const int32_t quarter = general::RoundToInt(h / 4.0);
  const QString colon = lang_.LangGetStr(kTextColon);
  for (size_t c = 0; c < grid.columns.size(); ++c) {
    const GridColumn& col = grid.columns[c];
    for (size_t l = 0; l < grid.cells[c].size(); ++l) {
      const GridCell& cell = grid.cells[c][l];
      const GridPlace& place = grid.places[c][l];
      if (cell.label.isEmpty() && cell.value.isEmpty() && cell.unit.isEmpty()) continue;
      const int32_t y = static_cast<int32_t>(l) * h + top;
      const platform::Color color =
          cell.color == GridCell::kTextCol ? SwWinColor(w, kColText) : SwWinColor(w, cell.color);
      box.SetForeColor(color);
      if (cell.mark) PbDrawMarkSymbol(box, quarter, quarter, col.x + quarter, y + h / 2, color);
      PbTextOutColor(box, col.labelX, y, cell.label, color, 1);
      // A colon needs something on both sides, so titles and cells without a name are drawn
      // without it.
      if (!cell.label.isEmpty() && !cell.value.isEmpty())
        PbTextOutColor(box, col.colonX, y, colon, color, 1);
      PbTextOutColor(box, place.valueX, y, cell.value, color, 1);
      PbTextOutColor(box, place.unitX, y, cell.unit, color, 1);
    }
  }
}

namespace {

// Where header or footer texts from `top` to `bottom` may go: the picture's width, up to the
// pane column where the panes reach that high or low. A text that does not fit is cut there.
SwpSwRect GridBounds(SwpSwWin& w, int32_t top, int32_t bottom) {
  const SwpSwRect& pic = SwPictureRect(w);
  SwpSwRect r{pic.left, std::max(top, pic.top), pic.right, std::min(bottom, pic.bottom)};
  // A pane matters only if it has a height and overlaps the text lines. The text then ends one
  // pixel before the leftmost such pane: one starting at 500 gives a right edge of 499.
  if (w.layoutJ != 0)
    for (const SwpSwRect* pane : {&w.paneRectC, &w.paneRectD, &w.paneRectE})
      if (pane->bottom > pane->top && pane->top <= r.bottom && pane->bottom >= r.top)
        r.right = std::min(r.right, pane->left - 1);
  return r;
}

}  // namespace

void Present::SwHdDraw(PictureBox& box, int16_t fmId) {
  SwpSwWin* w = swp_.swWin(fmId);
  if (!w || w->activeSwId <= 0 || SwGetNrOfShownSweeps(swp_, fmId) < 1) return;
  // The font comes first, because the columns, the line height and the drawing are all based on
  // it.
  PbSetFontRec(box, SwGraphFont(*w));
  // Called for the positions it leaves in the grid; the returned width is not needed here.
  SwHdColumns(box, fmId);
  const int32_t top = SwPictureRect(*w).top + SwScaleX(swp_, fmId, 4);
  // A named object, so that it lives until gridDraw has finished. The header may reach down to the
  // line just above the graph.
  const PbTextBounds bounds(box, GridBounds(*w, top, SwGraphRect(*w).top - 1));
  gridDraw(box, fmId, headers_[static_cast<size_t>(fmId)], top);
}

void Present::SwFtDraw(PictureBox& box, int16_t fmId) {
  SwpSwWin* w = swp_.swWin(fmId);
  if (!w || w->activeSwId <= 0 || SwGetNrOfShownSweeps(swp_, fmId) < 1) return;
  PbSetFontRec(box, SwGraphFont(*w));
  SwFtColumns(box, fmId);
  const int32_t h = general::RoundToInt(box.TextHeight({}));
  // Counts up from the picture's bottom: the scaled margin, then two lines of text. With the
  // bottom at 700, a margin of 7 and a height of 15 the lines start at 663 and 678.
  const int32_t top = SwPictureRect(*w).bottom - SwScaleX(swp_, fmId, 7) - 2 * h;
  const PbTextBounds bounds(box, GridBounds(*w, top, SwPictureRect(*w).bottom));
  gridDraw(box, fmId, footers_[static_cast<size_t>(fmId)], top);
}

}  // namespace vdk
