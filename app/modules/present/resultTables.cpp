// Result tables and the choice of a window's results by measurement.
#include "modules/present/resultTables.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "modules/codes/unitCodes.h"
#include "modules/present/listDraw.h"
#include "modules/present/present.h"
#include "modules/present/resultLists.h"
#include "modules/shell/general.h"
#include "modules/shell/instrumentMode.h"
#include "modules/shell/lang.h"
#include "modules/shell/services.h"
#include "modules/shell/strings.h"
#include "modules/sweep/layout.h"
#include "modules/sweep/markers.h"
#include "modules/sweep/pictBox.h"
#include "modules/sweep/rgTests.h"
#include "modules/sweep/swp.h"
#include "modules/sweep/swpDraw.h"

namespace vdk {
namespace {

Swp& SwpOf(const TableContext& c) {
  return c.list.swp;
}
const SwpPorts& Ports(const TableContext& c) {
  return c.list.swp.ports();
}

// The window, its active sweep's plot and register; null parts when there are none.
struct Active {
  SwpSwWin* w = nullptr;
  SwpSwPlot* plot = nullptr;
  Register* r = nullptr;
  int16_t rgId = -1;
};
// An unknown window leaves w null. A window without an active sweep sets w but leaves the other
// fields at their defaults. So a non-null r implies a non-null w and a positive activeSwId, and
// callers that have tested r use w without a further test.
Active ActiveOf(const TableContext& c, int16_t fmId) {
  Active a;
  a.w = SwpOf(c).swWin(fmId);
  if (!a.w || a.w->activeSwId <= 0) return a;
  a.plot = SwpOf(c).plot(a.w->activeSwId);
  a.rgId = SwpOf(c).SwGetRgId(a.w->activeSwId);
  a.r = SwpOf(c).reg(a.rgId);
  return a;
}

// Falls back to false, so without an answer from the window-state port the tables that ask here
// stay undrawn.
bool ResultTableOn(const TableContext& c, const SwpSwWin& w) {
  return CallOr<bool>(Ports(c).windowState.WinGetResultTableVisible, false, w.winId);
}

struct Item {
  QString label, value, unit;
};
// The port writes label, value and unit through references. They start empty, so if it writes
// nothing, LineOf gives just the colon and spaces.
Item GetItem(const TableContext& c, int16_t rgId, int32_t id) {
  Item i;
  CallIf(Ports(c).items.vlGetItem, rgId, id, i.label, i.value, i.unit, true, uint8_t{0});
  return i;
}
QString LineOf(const Item& i) {
  return i.label + QStringLiteral(": ") + i.value + u' ' + i.unit;
}

// Keeps the box's font name (20 characters) and size and puts them back on every way out.
class FontKeeper {
 public:
  // Construct it before SetTableFont or Shrink; created later, it would keep the table's font
  // instead of the caller's. It holds a reference, so the box must outlive it.
  explicit FontKeeper(PictureBox& box)
      : box_(box), name_(box.FontName().left(20)), size_(box.FontSize()) {}
  ~FontKeeper() {
    box_.SetFontSize(size_);
    box_.SetFontName(name_.trimmed());
  }
  // A copy would put the font back a second time, at the end of its own scope.
  FontKeeper(const FontKeeper&) = delete;
  FontKeeper& operator=(const FontKeeper&) = delete;

 private:
  PictureBox& box_;
  QString name_;
  float size_;
};

// Shrinks the font so that the line fits the limit: a line as wide as the limit keeps its size.
void Shrink(PictureBox& box, const QString& line, double limit) {
  // The width is measured in the box's current font, so the table font must be set before this is
  // called.
  const int32_t width = general::RoundToInt(box.TextWidth(line));
  if (width > limit && width >= 1)
    box.SetFontSize(
        std::max(kPbLegibleFontSize, static_cast<float>(static_cast<int16_t>(
                                         general::RoundToInt(limit / width * box.FontSize())))));
}

// A centred line across [left, left + width].
int32_t Centre(PictureBox& box, const QString& line, int32_t left, int32_t width) {
  // Uses the current font, so call it after Shrink. With left 100, width 200 and a text 50 wide, x
  // is (200 - 50) / 2 + 100 = 175. A text wider than the area starts to the left of it.
  return general::RoundToInt((width - general::RoundToInt(box.TextWidth(line))) / 2.0 + left);
}

// The size is a fraction of the area's height, with the legible minimum as floor: a height of 300
// and a divisor of 15 give 20.
void SetTableFont(PictureBox& box, double height, double divisor) {
  box.SetFontName(QStringLiteral("Arial"));
  box.SetFontSize(std::max(kPbLegibleFontSize, static_cast<float>(height / divisor)));
}

// The one-line tables of the spectrum measurements: across the trace rectangle, at the graph's
// top, a fifteenth of the graph's height.
void SpectrumLine(PictureBox& box, const TableContext& c, int16_t fmId, const QString& line) {
  const Active a = ActiveOf(c, fmId);
  if (!a.r || !ResultTableOn(c, *a.w)) return;
  FontKeeper keep(box);
  const SwpSwRect trace = SwTraceRect(*a.w), graph = SwGraphRect(*a.w);
  SetTableFont(box, graph.bottom - graph.top, 15);
  const int32_t width = trace.right - trace.left;
  // Shrinking comes before centring because Centre measures the text again in the font left here.
  Shrink(box, line, width);
  PbTextOut(box, Centre(box, line, trace.left, width), graph.top, line);
}

// Looks up the active sweep itself because the item needs its register id. The test for a visible
// result table is left to SpectrumLine, so the item is fetched even when the table is off.
void SpectrumItemLine(PictureBox& box, const TableContext& c, int16_t fmId, int32_t item) {
  const Active a = ActiveOf(c, fmId);
  if (!a.r) return;
  SpectrumLine(box, c, fmId, LineOf(GetItem(c, a.rgId, item)));
}

// A line of an item across a sweep's plot rectangle at its top.
void PlotLine(PictureBox& box, const TableContext& c, int16_t swId, int32_t item) {
  const SwpSwPlot* p = SwpOf(c).plot(swId);
  const int16_t rgId = SwpOf(c).SwGetRgId(swId);
  if (!p || !SwpOf(c).reg(rgId)) return;
  FontKeeper keep(box);
  const SwpSwRect r = p->pixelRect;
  SetTableFont(box, r.bottom - r.top, 15);
  const QString line = LineOf(GetItem(c, rgId, item));
  const int32_t width = r.right - r.left;
  Shrink(box, line, width);
  PbTextOut(box, Centre(box, line, r.left, width), r.top, line);
}

void StatusSymbol(PictureBox& box, const SwpSwRect& g, platform::Color colour) {
  const double w = g.right - g.left, h = g.bottom - g.top;
  // The symbol's position is a twentieth of the graph's width and height in from the top right
  // corner: in a graph 400 by 200 at the origin that is x 380, y 10.
  PbDrawMarkSymbol(box, static_cast<int32_t>(w), static_cast<int32_t>(h),
                   general::RoundToInt(g.right - w / 20), general::RoundToInt(g.top + h / 20),
                   colour);
}

}  // namespace

// ---- power meter --------------------------------------------------------------------------------

void SwDrawPowerTable(PictureBox& box, const TableContext& c, int16_t fmId) {
  // Unlike the spectrum lines, this does not depend on the result table being switched on.
  const Active a = ActiveOf(c, fmId);
  if (!a.r) return;
  FontKeeper keep(box);
  const SwpSwRect t = SwTraceRect(*a.w);
  SetTableFont(box, t.bottom - t.top, 5);
  const QString line = LineOf(GetItem(c, a.rgId, 11440));
  const int32_t width = t.right - t.left;
  // Dividing by 1.2 leaves a sixth of the width free, a twelfth on either side: a width of 240
  // allows a text of 200.
  Shrink(box, line, width / 1.2);
  // The whole text height is taken off the middle, not half of it, so the line sits just above the
  // centre. The height is measured after Shrink because it changes with the font.
  const int32_t y = general::RoundToInt((t.top + t.bottom) / 2.0 - box.TextHeight(line));
  PbTextOut(box, Centre(box, line, t.left, width), y, line);
}

void SwDrawDirectionalPowerTable(PictureBox& box, const TableContext& c, int16_t fmId) {
  const Active a = ActiveOf(c, fmId);
  if (!a.r) return;
  FontKeeper keep(box);
  const SwpSwRect t = SwTraceRect(*a.w);
  const double h = t.bottom - t.top;
  const int32_t width = t.right - t.left;
  SetTableFont(box, h, 17);
  const SwpSuPowerMeterSettings& s = a.r->RgPowerMeterSettings;
  const QString first = LineOf(GetItem(c, a.rgId, s.forwardMeasMode == 1 ? 11441 : 11442));
  // A reflected unit other than VSWR or dB takes item 11443.
  const int32_t reflected = s.reflectedDisplayUnit == unit::kVswr ? 11444
                            : s.reflectedDisplayUnit == unit::kDb ? 11445
                                                                  : 11443;
  const QString second = LineOf(GetItem(c, a.rgId, reflected));
  Shrink(box, first, width / 1.2);
  // The lower edges of the two lines lie at one and two thirds of the height: with h = 300 the
  // first ends 200 above the bottom and the second 100 above it.
  PbTextOut(box, Centre(box, first, t.left, width),
            general::RoundToInt(t.bottom - h / 1.5 - box.TextHeight(first)), first);
  // The font is not reset between the lines, so the second starts from the size the first was
  // shrunk to.
  Shrink(box, second, width / 1.2);
  PbTextOut(box, Centre(box, second, t.left, width),
            general::RoundToInt(t.bottom - h / 3 - box.TextHeight(second)), second);
}

// ---- spectrum -----------------------------------------------------------------------------------

void SwDrawChannelPowerTable(PictureBox& box, const TableContext& c, int16_t fmId) {
  const Active a = ActiveOf(c, fmId);
  if (!a.r || !ResultTableOn(c, *a.w)) return;
  const SwpSuMeasurementSettings& m = a.r->RgMeasurementSettings;
  const SwpMtChannelPowerDob& d = a.r->RgChannelPowerDob;
  const uint8_t levelUnit = m.channelPowerUnit;
  const bool maxMode = m.channelPowerMode == 1;
  // The item depends on two choices, dBm or another unit and maximum mode or not. In density mode
  // its label is kept, while value and unit are replaced below.
  const int32_t item =
      levelUnit == unit::kDbm ? (maxMode ? 11026 : 11025) : (maxMode ? 11028 : 11027);
  Item i = GetItem(c, a.rgId, item);
  // Power density is per Hz, but a voltage goes with the square root of power, so V and V/m are
  // shown per root Hz.
  const bool root = levelUnit == unit::kV || levelUnit == unit::kVm;
  if (d.settingCode == 1) {
    const QString hz = c.list.str.unitText(strings::kTextHz);
    QString unit = CallOr<QString>(Ports(c).items.SuUnitToString, QString(), int16_t{levelUnit});
    const QString plain = unit;
    // The logarithm needs a positive bandwidth; otherwise the placeholder stands in for the value
    // and the density unit is still shown.
    if (m.channelBandwidth > 0) {
      // Dividing a power by the bandwidth is a subtraction in dB, so it must come before the
      // conversion, which may turn the level into volts. With a base-ten logarithm, -20 over 1 MHz
      // gives -20 - 60 = -80.
      const double density = d.value - 10 * general::GnlLogBase(m.channelBandwidth);
      const double v = c.list.lib.ConvertYvalueToUnit(density, d.unit, d.unit,
                                                      SwGetRefLevel(SwpOf(c), a.rgId, 0),
                                                      a.r->RgAmplitudeSettings.rfInput, levelUnit);
      i.value = c.list.str.StrFormatValueUnit(v, unit, 0, false, true);
    } else {
      i.value = QString::fromLatin1(kNoDensity);
      unit = plain;
    }
    i.unit = root ? unit + QStringLiteral("/v ") + hz : unit + u'/' + hz;
  }
  const QString line = LineOf(i);
  SpectrumLine(box, c, fmId, line);
  if (d.settingCode == 1 && root) {
    // A "/" over the "v" of "/v " makes the root sign.
    FontKeeper keep(box);
    const SwpSwRect trace = SwTraceRect(*a.w), graph = SwGraphRect(*a.w);
    SetTableFont(box, graph.bottom - graph.top, 15);
    const int32_t width = trace.right - trace.left;
    Shrink(box, line, width);
    const double lineWidth = general::RoundToInt(box.TextWidth(line));
    // From the line's right end, go back by the width of "v Hz" to reach the "v", then forward by
    // half a "v". With left 0, width 400, a line of 200, "v Hz" 40 and "v" 10, x is 200 + 100 - 40
    // + 5 = 265. This relies on the line ending in exactly that text.
    const int32_t x = general::RoundToInt(
        width / 2.0 + trace.left + lineWidth / 2 -
        box.TextWidth(QStringLiteral("v ") + c.list.str.unitText(strings::kTextHz)) +
        box.TextWidth(QStringLiteral("v")) / 2);
    PbTextOut(box, x, graph.top, QStringLiteral("/"));
  }
}

void SwDrawOccupiedBwTable(PictureBox& box, const TableContext& c, int16_t fmId) {
  SpectrumItemLine(box, c, fmId, 11037);
}
void SwDrawTdmaPowerTable(PictureBox& box, const TableContext& c, int16_t fmId) {
  SpectrumItemLine(box, c, fmId, 11029);
}
void SwDrawCarrierNoiseTable(PictureBox& box, const TableContext& c, int16_t fmId) {
  SpectrumItemLine(box, c, fmId, 11039);
}

// Moves a result between states 1 and 2. If the marker comparison holds, 2 goes back to 1 and the
// header is not looked at. If it fails, 1 becomes 2 provided that headerText1 equals its copy in
// mem. Other values, such as 0, pass through unchanged.
void SwUpdateResultState(const TableContext& c, int16_t rgId, uint8_t& state) {
  const Register* r = SwpOf(c).reg(rgId);
  if (!r) return;
  if (SwMarkersEqualMemory(SwpOf(c), rgId)) {
    if (state == 2) state = 1;
    return;
  }
  const bool same = std::equal(std::begin(r->RgAdminSettings.headerText1),
                               std::end(r->RgAdminSettings.headerText1),
                               std::begin(r->mem.RgAdminSettings.headerText1));
  if (same && state == 1) state = 2;
}

void SwDrawHarmonicDistortionTable(PictureBox& box, const TableContext& c, int16_t fmId) {
  const Active a = ActiveOf(c, fmId);
  if (!a.r) return;
  uint8_t state = a.r->RgHarmonicDistortionDob.valid;
  SwUpdateResultState(c, a.rgId, state);
  // Drawing changes the register here, even with the result table off, since SpectrumLine tests
  // that later. The state is stored before the items are fetched, so whatever reads it while
  // fetching them sees the new one.
  a.r->RgHarmonicDistortionDob.valid = state;
  const Item percent = GetItem(c, a.rgId, 11971), power = GetItem(c, a.rgId, 11970);
  SpectrumLine(box, c, fmId,
               c.list.lang.LangGetStr(11969) + QStringLiteral(": ") + percent.value + u' ' +
                   percent.unit + QStringLiteral("    ") + power.value + u' ' + power.unit);
}

void SwDrawAmModDepthTable(PictureBox& box, const TableContext& c, int16_t fmId) {
  const Active a = ActiveOf(c, fmId);
  if (!a.r) return;
  // Same order as for harmonic distortion: the state is updated and stored first, then the value
  // is fetched and drawn.
  uint8_t state = a.r->RgAMModulationDepthDob.valid;
  SwUpdateResultState(c, a.rgId, state);
  a.r->RgAMModulationDepthDob.valid = state;
  QString value, unit;
  CallIf(Ports(c).items.vlGetAmModDepth, a.rgId, value, unit, true);
  SpectrumLine(box, c, fmId,
               c.list.lang.LangGetStr(11987) + QStringLiteral(": ") + value + u' ' + unit);
}

// ---- network analyzer ---------------------------------------------------------------------------

void SwDrawVectorVoltmeterTable(PictureBox& box, const TableContext& c, int16_t fmId) {
  const Active a = ActiveOf(c, fmId);
  if (!a.r || !ResultTableOn(c, *a.w)) return;
  FontKeeper keep(box);
  const SwpSwRect trace = SwTraceRect(*a.w), graph = SwGraphRect(*a.w);
  const double w = trace.right - trace.left, h = graph.bottom - graph.top;
  SetTableFont(box, h, 15);
  // A column is 0.4 of the width, and the two start at 0.05 and 0.55, which leaves a gap of a
  // tenth. With w = 400 they are 160 wide and start 20 and 220 from the trace's left edge.
  const double col = w / 2.5;
  const std::array<double, 2> starts{trace.left + w / 20, trace.left + w / 20 + w / 2};
  // The lower edge of the text goes fromBottom of the graph's height above its bottom, so 0.7, 0.5
  // and 0.3 make three rows from the top down. A shrink carries over to the cells written after
  // it, so the order of the calls affects their size.
  auto write = [&](size_t column, const QString& text, double fromBottom) {
    Shrink(box, text, col);
    const int32_t x =
        general::RoundToInt(starts[column] + (col - general::RoundToInt(box.TextWidth(text))) / 2);
    PbTextOut(box, x, general::RoundToInt(graph.bottom - fromBottom * h - box.TextHeight(text)),
              text);
  };
  write(0, c.list.lang.LangGetStr(11144), 0.7);
  write(1, c.list.lang.LangGetStr(11145), 0.7);
  for (size_t k = 0; k < 2; ++k) {
    const Item i = GetItem(c, a.rgId, k == 0 ? 11450 : 11451);
    write(k, i.value + u' ' + i.unit, 0.5);
  }
  // Without a reference the third row stays blank and the two rows above keep their places.
  if (a.r->RgVectorVoltMeterDob.refEnabled != 0) {
    for (size_t k = 0; k < 2; ++k) {
      const Item i = GetItem(c, a.rgId, k == 0 ? 11452 : 11453);
      write(k, QStringLiteral("(Ref : ") + i.value + u' ' + i.unit + u')', 0.3);
    }
  }
  if (SwStatusFlag(*a.r)) StatusSymbol(box, graph, kStatusRed);
}

void SwDrawCableLossTable(PictureBox& box, const TableContext& c, int16_t fmId) {
  const Active a = ActiveOf(c, fmId);
  if (!a.r || !ResultTableOn(c, *a.w)) return;
  PlotLine(box, c, a.w->activeSwId, 11038);
}

void SwDrawElectricalLengthLine(PictureBox& box, const TableContext& c, int16_t fmId,
                                int16_t swId) {
  const SwpSwWin* w = SwpOf(c).swWin(fmId);
  if (!w || !ResultTableOn(c, *w)) return;
  PlotLine(box, c, swId, 11110);
}

void SwDrawElectricalLengthTables(PictureBox& box, const TableContext& c, int16_t fmId) {
  const Active a = ActiveOf(c, fmId);
  // Tests the window and not the register: with no active sweep, the other sweeps in the chain can
  // still supply a line.
  if (!a.w) return;
  std::vector<int16_t> order;
  // The active sweep goes first so that it wins its part of the window; the loop below leaves it
  // out of the chain to avoid listing it twice.
  if (a.w->activeSwId > 0) order.push_back(a.w->activeSwId);
  for (int16_t s : SwpOf(c).chain(*a.w))
    if (s != a.w->activeSwId) order.push_back(s);
  // Indexed directly by part number, 1 or 2; one line per part, since a second would land on the
  // first at the plot's top. With active sweep 5 in part 1 and a chain of 3 (part 1), 5 and 7
  // (part 2), all of electrical length, 5 and 7 are drawn.
  std::array<bool, 3> done{};
  for (int16_t s : order) {
    const SwpSwPlot* p = SwpOf(c).plot(s);
    const int16_t rgId = SwpOf(c).SwGetRgId(s);
    if (!p || !SwpOf(c).reg(rgId) || !SwIsElectricalLength(SwpOf(c), rgId)) continue;
    // A window that is not split is one part; a part outside 1 and 2 is not drawn.
    const int part = SwIsSplit(*p) ? p->plotByteB : 1;
    if (part < 1 || part > 2 || done[static_cast<size_t>(part)]) continue;
    // Marked after the tests above, so a sweep of another kind does not use up its part.
    done[static_cast<size_t>(part)] = true;
    SwDrawElectricalLengthLine(box, c, fmId, s);
  }
}

// ---- TV analyzer ------------------------------------------------------------------------------

namespace {

// The six labels of a DVB-T/H result: plain, low and high priority, each without and with " *".
struct Variants {
  std::array<int32_t, 6> ids;
};
int32_t Pick(const Variants& v, const SwpMtDvbDob& d, uint8_t state) {
  // Plain for a non-hierarchical signal, else the decoded stream: high priority (bitstream 0) or
  // low.
  const size_t priority = d.hierarchy == 0 ? 0 : d.bitstream == 0 ? 2 : 1;
  // State 4 selects the second half, the labels with " *". With a hierarchy, bitstream 0 and state
  // 4 the index is 2 + 3 = 5, the last id; the order of the ids in a Variants list must therefore
  // stay as it is.
  return v.ids[priority + (state == 4 ? 3 : 0)];
}

// The order of the ids is the order in which the cells are added to the table. Standards 2 and 1
// have fixed lists; any other value takes the last branch, where states in the result pick between
// label variants.
std::vector<int32_t> MeasurementListCells(const Register& r) {
  const SwpMtDvbDob& d = r.RgDvbDob;
  const uint8_t unit = r.RgDvbSettings.amplitudeUnit;
  std::vector<int32_t> cells{kGtEmptyRow, kGtEmptyRow, kGtEmptyRow};
  cells.push_back(unit == 4 || unit == unit::kDbm || unit == 37 ? 11356 : 11357);
  cells.push_back(12916);
  if (d.standard == 2) {
    for (int32_t id : {11247, 11252, 11169, 12081, 11177, 12079, 11266, 11267, 12054, 12056, 11248,
                       12076, 12058, 12060, 12062, 12064, 12066, 12068, 12070, 12072, 12074, 12085})
      cells.push_back(id);
  } else if (d.standard == 1) {
    for (int32_t id : {11249, 11164, 11176, 11252, 11266, 11267, 11248, 11276, 11278, 11279, 11280})
      cells.push_back(id);
  } else {
    for (int32_t id : {11247, 11252, 11263, 11265, 11267}) cells.push_back(id);
    cells.push_back(d.merRmsState[0] == 4 ? 11273 : 11272);
    cells.push_back(d.merPeakState[0] == 4 ? 11275 : 11274);
    cells.push_back(d.evmRmsState == 4 ? 11286 : 11285);
    cells.push_back(d.evmPeakState == 4 ? 11288 : 11287);
    cells.push_back(11248);
    cells.push_back(Pick({{11296, 11297, 11298, 11299, 11300, 11301}}, d, d.berViterbiState[0]));
    cells.push_back(
        Pick({{11309, 11310, 11311, 11312, 11313, 11314}}, d, d.berReedSolomonState[0]));
    cells.push_back(Pick({{11324, 11325, 11326, 11327, 11328, 11329}}, d, d.perState[0]));
    cells.push_back(Pick({{11336, 11338, 11339, 11340, 11341, 11342}}, d, d.packetErrorsState[0]));
    cells.push_back(Pick({{11349, 11351, 11352, 11353, 11354, 11355}}, d, d.tsBitrateState[0]));
  }
  return cells;
}

void TvTable(PictureBox& box, const TableContext& c, int16_t fmId,
             const std::vector<int32_t>& cells, int16_t style) {
  const Active a = ActiveOf(c, fmId);
  if (!a.r) return;
  // Drawn before the table, in the box's current text colour, so the caller has to set that colour
  // first.
  if (SwStatusFlag(*a.r)) StatusSymbol(box, SwGraphRect(*a.w), box.ForeColor());
  GtTable t;
  GtInitTable(box, t, 5);
  for (int32_t id : cells) GtAddCell(t, id);
  // Filling comes after all the cells are added and before drawing, because it works on the ids
  // collected in the table.
  GtFillTable(c, fmId, t);
  GtDrawTable(box, c, fmId, t, style);
}

// Two numbers at the top of the trace rectangle: "0" at the left and the count at the right,
// swapped for an inverted sideband.
void CarrierNumbers(PictureBox& box, const TableContext& c, const Active& a, int64_t count) {
  PbPenKeeper keep(box);
  const SwpSwRect t = SwTraceRect(*a.w);
  box.SetForeColor(static_cast<platform::Color>(SwColorSlot(*a.w, 12)));
  box.SetDrawStyle(DrawStyle::Solid);
  box.SetDrawMode(kDrawModeCopyPen);
  QString left = QStringLiteral("0"), right = QString::number(count);
  // Swapped before the right text is measured, so the right alignment holds either way: a count of
  // 1704 then gives "1704" at the left and "0" at the right.
  if (a.r->RgDvbDob.sidebandPosition == 1) std::swap(left, right);
  (void)c;
  PbTextOut(box, t.left, t.top, left);
  PbTextOut(box, general::RoundToInt(t.right - box.TextWidth(right)), t.top, right);
}

}  // namespace

void SwDrawTvMeasurementList(PictureBox& box, const TableContext& c, int16_t fmId) {
  const Active a = ActiveOf(c, fmId);
  if (!a.r) return;
  TvTable(box, c, fmId, MeasurementListCells(*a.r), 10);
}

void SwDrawMpegDecoderTable(PictureBox& box, const TableContext& c, int16_t fmId) {
  TvTable(box, c, fmId,
          {kGtEmptyRow, kGtEmptyRow, kGtEmptyRow, 12181, kGtEmptyRow, 12169, 12170, kGtEmptyRow,
           12171, 12172, 12173, 12174, 12175, kGtEmptyRow, 12176, 12177, 12178, 12179, 12180},
          8);
}

void SwDrawMerRmsLine(PictureBox& box, const TableContext& c, int16_t fmId) {
  const SwpSwWin* w = SwpOf(c).swWin(fmId);
  if (!w) return;
  PbPenKeeper keep(box);
  for (int16_t s : SwpOf(c).chain(*w)) {
    const SwpSwPlot* p = SwpOf(c).plot(s);
    const int16_t rgId = SwpOf(c).SwGetRgId(s);
    const Register* r = SwpOf(c).reg(rgId);
    // A sweep lacking a plot or register is passed over, but the first one of another kind or
    // without a valid result ends the loop, so sweeps after it get no line.
    if (!p || !r) continue;
    if (!SwIsDvbMerK(SwpOf(c), rgId) || r->RgDvbDob.merKValid == 0) break;
    const SwpSwRect pr = p->pixelRect;
    // The value goes through this sweep's own plot and trace settings, so the line matches the
    // scale of the curve it belongs to.
    const int32_t y = c.list.lib.YvalueToYpixel(r->RgDvbDob.merKRms, *p, r->SwRgTab);
    box.SetForeColor(SwWinColor(*w, kColEx3));
    box.SetDrawStyle(DrawStyle::Solid);
    box.SetDrawMode(kDrawModeCopyPen);
    PbDrawHLine(box, pr, y);
    QString unit;
    const QString text =
        QStringLiteral("RMS ") +
        c.list.str.StrFormatValueExp(r->RgDvbDob.merKRms, -3, 0, {}, unit) + u' ' +
        CallOr<QString>(Ports(c).items.SuUnitToString, QString(), int16_t{unit::kDb});
    const double pw = pr.right - pr.left, ph = pr.bottom - pr.top;
    // The text starts a quarter of the way across and a tenth of the plot's height above the line:
    // in a plot 400 by 200 that is 100 from the left and 20 up.
    PbTextOut(box, general::RoundToInt(pr.left + pw / 4), y - general::RoundToInt(ph / 10), text);
  }
}

void SwDrawCarrierNumbers(PictureBox& box, const TableContext& c, int16_t fmId) {
  const Active a = ActiveOf(c, fmId);
  if (!a.r) return;
  // Carriers are numbered from 0, so 1705 points end at 1704. The cast comes first to make the
  // subtraction signed.
  CarrierNumbers(box, c, a, static_cast<int64_t>(a.r->SwRgTab.trace1.pointCount) - 1);
}

void SwDrawMerCarrierNumbers(PictureBox& box, const TableContext& c, int16_t fmId) {
  const Active a = ActiveOf(c, fmId);
  if (!a.r || a.r->RgDvbDob.merKValid == 0) return;
  const double n = a.r->RgDvbDob.merKSamples;
  // The sample count is floating point, and converting a NaN or an out-of-range value to an
  // integer is undefined, so the range is checked first. 1705.0 gives 1704; a value that fails the
  // check gives 0.
  const int64_t count = std::isfinite(n) && n >= 1 && n < 1e9 ? static_cast<int64_t>(n) - 1 : 0;
  CarrierNumbers(box, c, a, count);
}

// ---- the choice -----------------------------------------------------------------------------

void SwDrawResultLists(PictureBox& box, const TableContext& c, int16_t fmId) {
  const Active a = ActiveOf(c, fmId);
  if (!a.r) return;
  Swp& swp = SwpOf(c);
  // Set before the choice because the tables draw in the box's current colour; the TV status
  // symbol takes it from there too.
  box.SetForeColor(SwWinColor(*a.w, kColText));
  const SwpSuMeasurementSettings& m = a.r->RgMeasurementSettings;
  // Asks about the active window, which need not be fmId. It is a lambda so that the ports are
  // called just for the emission-mask cases that need the answer.
  const auto resultsPane = [&] {
    return CallOr<bool>(Ports(c).windowState.WinGetMeasResultsVisible, false,
                        CallOr<int16_t>(Ports(c).window.WinGetActiveId, int16_t{0}));
  };
  switch (InstrumentModeOf(a.r->RgAdminSettings.instrumentMode)) {
    case InstrumentMode::Spectrum:
      switch (m.measMode) {
        case 1:
          SwDrawChannelPowerTable(box, c, fmId);
          break;
        case 2:
          SwDrawOccupiedBwTable(box, c, fmId);
          break;
        case 3:
          SwDrawTdmaPowerTable(box, c, fmId);
          break;
        case 4:
          SwDrawCarrierNoiseTable(box, c, fmId);
          break;
        case 6:
          if (SwIsAclrResultDisplay(swp, a.rgId)) SwAcpListDraw(box, c.list, fmId);
          break;
        case 7:
          if (resultsPane()) SwListSEMDraw(box, c.list, fmId);
          break;
        case 8:
          SwDrawHarmonicDistortionTable(box, c, fmId);
          break;
        case 9:
          SwDrawAmModDepthTable(box, c, fmId);
          break;
        case 11:
          if (resultsPane()) SwListDvbSEMDraw(box, c.list, fmId);
          break;
        default:
          break;
      }
      break;
    case InstrumentMode::Network:
      // These tests are independent, not alternatives: the electrical-length check covers the
      // window as a whole, so its lines can appear along with a table chosen by the active sweep's
      // format.
      if (m.measFormat == 6) SwDrawCableLossTable(box, c, fmId);
      if (m.measFormat == 8) SwDrawVectorVoltmeterTable(box, c, fmId);
      if (SwWindowHasElectricalLength(swp, fmId)) SwDrawElectricalLengthTables(box, c, fmId);
      break;
    case InstrumentMode::Distance:
    case InstrumentMode::CableTest:
      if (m.measFormat == 6) SwDrawCableLossTable(box, c, fmId);
      break;
    case InstrumentMode::PowerMeter:
      if (SwIsDirectionalPowerSensor(swp, a.rgId))
        SwDrawDirectionalPowerTable(box, c, fmId);
      else
        SwDrawPowerTable(box, c, fmId);
      break;
    case InstrumentMode::Tv:
      switch (a.r->RgDvbSettings.tvMeasKind) {
        case 0:
          SwDrawTvMeasurementList(box, c, fmId);
          break;
        case 4:
          // The list gives way when the echo pattern is shown as a graph.
          if (!SwIsDvbEchoPatternGraph(swp, a.rgId)) SwEchoPatternListDraw(box, c.list, fmId);
          break;
        case 5:
          SwDrawMerRmsLine(box, c, fmId);
          SwDrawMerCarrierNumbers(box, c, fmId);
          break;
        case 6:
          SwDrawCarrierNumbers(box, c, fmId);
          break;
        case 7:
          SwDrawMpegDecoderTable(box, c, fmId);
          break;
        default:
          break;
      }
      break;
    case InstrumentMode::Wcdma:
      if (m.measMode == 0 && !SwIsWcdmaScCpichPower(swp, a.rgId))
        SwWcdmaSummaryDraw(box, c.list, fmId);
      break;
    case InstrumentMode::Cdma2000:
      if (m.measMode == 3) SwCdma2000SummaryDraw(box, c.list, fmId);
      break;
    default:
      break;
  }
}

void SwCdma2000CdctDraw(PictureBox& box, SweepDraw& d, const SwpSwWin& w,
                        const CdctConvert& convert) {
  Swp& swp = d.swp;
  if (w.activeSwId <= 0) return;
  const int16_t rg = swp.SwGetRgId(w.activeSwId);
  if (!swp.reg(rg)) return;
  SwpSwRect area = w.paneRectB;
  // Leaves the top 8 % of the pane free: a pane from 100 to 600 starts its table at 140. This must
  // precede SwCdctColumns, which splits the reduced area.
  area.top = general::RoundToInt(area.top + 0.08 * (area.bottom - area.top));
  CdctTable table;
  table.columns = SwCdctColumns(area);
  // Header and data go into the same table, the data beginning at the window's first entry, so
  // that value decides which part of the list is seen.
  SwCdctHeaderItems(swp, d.lang, rg, table);
  SwListGetCDMA2000CDCTDataItems(swp, d.lang, d.str, convert, rg,
                                 swp.SwGetCdctFirstEntry(w.swWinWord), table);
  std::array<SwListColumn, CdctTable::kColumns> columns{};
  for (size_t c = 0; c < columns.size(); ++c) {
    SwListColumn& col = columns[c];
    // The count is fixed at kRows, whether or not the fillers wrote a cell, so the columns keep
    // equal length and the rows line up.
    col.CellCount = CdctTable::kRows;
    col.FormatMode = table.align[c];
    for (size_t row = 0; row < static_cast<size_t>(CdctTable::kRows); ++row) {
      const CdctCell& cell = table.cells[c][row];
      col.Cells[row] = cell.text;
      col.Units[row] = cell.unit;
      col.Colours[row] = cell.colour;
    }
  }
  const SwpSwRect first = table.columns[0];
  // The last argument is one channel row's share of the column height; dividing as double keeps
  // the fraction that integer division would drop.
  SwListDraw(box, d.str, table.columns, columns,
             static_cast<float>((first.bottom - first.top) / double(CdctTable::kChannelRows)));
}

}  // namespace vdk
