// The drawing pipeline of a sweep graph: the fixed order of its steps, drawing a window into
// another picture box, and the small operations on sweeps that end in a redraw.
#include "modules/sweep/swpDraw.h"

#include <platform/text.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <exception>
#include <string>

#include "modules/shell/instrumentMode.h"
#include "modules/shell/services.h"
#include "modules/sweep/layout.h"
#include "modules/sweep/pictBox.h"
#include "modules/sweep/rgTests.h"
#include "modules/sweep/swp.h"
#include "modules/sweep/swpScale.h"

namespace vdk {
namespace {

// Runs the steps of a graph one after the other: a step that fails does not stop the next ones;
// the first failure is kept for the caller to report.
class Steps {
 public:
  // Catches std::exception and what derives from it; anything else thrown leaves the drawing and
  // reaches the caller.
  template <class F>
  void operator()(F&& step) {
    try {
      step();
    } catch (const std::exception& e) {
      if (error.isEmpty()) error = QString::fromUtf8(e.what());
    }
  }
  QString error;
};

// The field may fill its whole length without a terminating zero, hence the bounded length.
// Trailing spaces are the padding SwSetGraphTitle writes and do not count as text.
QString Trimmed1252(const char* field, size_t n) {
  const size_t len = strnlen(field, n);
  QString s =
      QString::fromStdU16String(platform::text::Cp1252ToUtf16(std::string_view(field, len)));
  while (!s.isEmpty() && s.back() == u' ') s.chop(1);
  return s;
}

}  // namespace

// A Smith chart window gets its own grid and then still passes through SwDrawGrid. A constellation
// leaves before that grid, even when the image library is absent and no frame is drawn.
void SwDrawGraphBackground(PictureBox& box, SweepDraw& d, SwpSwWin& w) {
  if (w.activeSwId <= 0) return;
  Swp& swp = d.swp;
  if (SwWindowHasSmithChart(swp, w.swWinWord)) SwDrawSmithGrid(box, swp, w);
  if (SwIsDvbConstellation(swp, swp.SwGetRgId(w.activeSwId))) {
    if (d.lib.ImageLibraryPresent()) SwDrawConstellationFrame(box, swp, w);
    return;
  }
  SwDrawGrid(box, swp, w);
}

// Returns the first failure's text, or an empty string; an unknown window also gives an empty
// string. Later steps paint over earlier ones, so moving a step changes what ends up on top.
QString SwDrawGraph(PictureBox& box, SweepDraw& d, int16_t fmId, bool relayout) {
  Swp& swp = d.swp;
  SwpSwWin* wp = swp.swWin(fmId);
  if (!wp) return {};
  SwpSwWin& w = *wp;
  const SwpPorts& ports = swp.ports();
  Steps step;
  box.SetBackColor(SwWinColor(w, kColBg));
  if (relayout) step([&] { SwLayoutGraph(box, swp, fmId); });
  step([&] { CallIf(ports.drawSteps.SwHdInit, box, fmId); });
  step([&] { CallIf(ports.drawSteps.SwFtInit, box, fmId); });
  // Has to follow the layout and come before every drawing step, because it covers the whole
  // picture rectangle.
  PbFillRect(box, SwPictureRect(w), SwWinColor(w, kColBg));
  step([&] { SwDrawGraphBackground(box, d, w); });
  // Without an instrument mode the graph ends with its background; no traces, scales or markers
  // follow.
  if (InstrumentModeOfWindow(ports.windowState.WinGetInstrumentMode, w.winId) ==
      InstrumentMode::None)
    return step.error;
  step([&] { SwDrawLibraryTraces(box, d, w); });
  step([&] { SwDrawYScales(box, d, w); });
  step([&] { CallIf(ports.drawSteps.SwDrawEchoMerScaleTexts, box, fmId); });
  step([&] { CallIf(ports.drawSteps.SwDrawChannelMarks, box, fmId); });
  step([&] { CallIf(ports.drawSteps.SwFtDraw, box, fmId); });
  step([&] { CallIf(ports.drawSteps.SwHdDraw, box, fmId); });
  step([&] { SwDrawSamplePositionMarks(box, d, w); });
  step([&] { CallIf(ports.drawSteps.SwMeasSetupDraw, box, fmId); });
  step([&] { CallIf(ports.drawSteps.SwMeasResultsDraw, box, fmId); });
  step([&] { CallIf(ports.drawSteps.SwMarkerTableDraw, box, fmId); });
  step([&] { CallIf(ports.drawSteps.SwDrawSearchRangeLines, box, fmId); });
  step([&] { CallIf(ports.drawSteps.SwDrawResultLists, box, fmId); });
  step([&] { CallIf(ports.drawSteps.SwMarkersDraw, box, fmId); });
  step([&] { CallIf(ports.drawSteps.SwDrawDisplayLine, box, fmId); });
  step([&] { SwDrawGuideLines(box, swp, fmId); });
  return step.error;
}

// Borrows the window's own records: it puts the target rectangle and colours into them, draws with
// a fresh layout and puts them back. False means either that the window could not be drawn, with
// error left untouched, or that a step failed, with its text in error.
bool WvGraphToPb(PictureBox& target, SweepDraw& d, int16_t winId, const SwpSwRect& rect,
                 bool blackWhite, QString* error) {
  Swp& swp = d.swp;
  const SwpWin* rec = swp.win(winId);
  SwpSwWin* w = swp.swWinOfWindow(winId);
  if (!rec || !w || rec->drawingEnabled == 0) return false;
  // The window's records as they were, put back on every path.
  const SwpSwWin savedWin = *w;
  const std::vector<int16_t> sweeps = swp.chain(*w);
  std::array<SwpSwPlot, swp::kSweepsPerWindow> savedPlots{};
  // Sweep ids map to slots by remainder, so sweeps 5 to 8 use slots 0 to 3. This relies on no two
  // sweeps of one window sharing a remainder; Restore must use the same formula.
  for (int16_t s : sweeps) savedPlots[static_cast<size_t>((s - 1) % 4)] = *swp.plot(s);
  // The destructor does the restoring, so it also runs when drawing throws. It holds references,
  // so the object must stay declared after the saved copies in order to be destroyed before them.
  struct Restore {
    Swp& swp;
    SwpSwWin& w;
    const SwpSwWin& savedWin;
    const std::vector<int16_t>& sweeps;
    const std::array<SwpSwPlot, swp::kSweepsPerWindow>& savedPlots;
    ~Restore() {
      w = savedWin;
      for (int16_t s : sweeps) *swp.plot(s) = savedPlots[static_cast<size_t>((s - 1) % 4)];
    }
  } restore{swp, *w, savedWin, sweeps, savedPlots};

  SwPictureRect(*w) = rect;
  if (blackWhite) {
    constexpr int32_t white = 0x00FFFFFF, black = 0, grey = 0x00808080;
    // Read before the slot is overwritten, and compared before the sweeps turn black. A grid that
    // shared a sweep's colour becomes black like the sweeps; otherwise it turns grey.
    const int32_t grid = SwColorSlot(*w, 3);
    bool gridIsSweepColour = false;
    for (int16_t s : sweeps) gridIsSweepColour = gridIsSweepColour || swp.plot(s)->colour == grid;
    SwSetColorSlot(*w, 1, white);
    SwSetColorSlot(*w, 2, black);
    SwSetColorSlot(*w, 3, gridIsSweepColour ? black : grey);
    for (int slot : {4, 5, 6}) SwSetColorSlot(*w, slot, grey);
    for (int slot = 7; slot <= 14; ++slot) SwSetColorSlot(*w, slot, black);
    for (int slot = 15; slot <= swp::kColors; ++slot) SwSetColorSlot(*w, slot, grey);
    for (int16_t s : sweeps) swp.plot(s)->colour = black;
  }
  const QString e = SwDrawGraph(target, d, w->swWinWord, true);
  if (error) *error = e;
  return e.isEmpty();
}

// Returns true only when the stored title changed. A title of nothing but spaces is not empty
// here, so it blanks a title already stored.
bool SwSetGraphTitle(Swp& swp, const QString& title, int16_t swId, bool redraw) {
  if (title.isEmpty() || swId == 0) return false;
  Register* r = swp.regOfSweep(swId);
  if (!r) return false;
  // A reference to the array, not a pointer, so that sizeof gives the field's 61 bytes below.
  char(&field)[61] = r->SwRgTab.title;
  const QString stored = Trimmed1252(field, sizeof field);
  QString wanted = title;
  while (!wanted.isEmpty() && wanted.back() == u' ') wanted.chop(1);
  if (wanted == stored) return false;
  // Converted before the field is touched, so text that does not fit the code page leaves the old
  // title in place.
  const auto bytes = platform::text::Utf16ToCp1252(wanted.toStdU16String());
  if (!bytes) return false;
  // The padding replaces the whole old title, and no terminating zero is written. Text beyond 61
  // bytes is cut.
  std::memset(field, ' ', sizeof field);
  std::memcpy(field, bytes->data(), std::min(bytes->size(), sizeof field));
  const SwpSwPlot& p = *swp.plot(swId);
  CallIf(swp.ports().drawSteps.InitWindowTexts, p.fmId, p.rgId, swId);
  if (redraw) swp.changes().WindowChanged(p.winId, true);
  return true;
}

void SwDeleteSweep(Swp& swp, int16_t swId, bool redraw) {
  if (!swp.SwIsValidSweep(swId) || !swp.regOfSweep(swId)) return;
  // Window and register ids are taken while the sweep still exists, since the steps after its
  // release need them.
  const int16_t winId = swp.plot(swId)->winId;
  const int16_t rg = swp.SwGetRgId(swId);
  // These displays work on a pair of registers, so the partner goes too. SwPdFree takes a sweep
  // id, which is why the partner's register id is raised by one.
  if (SwIsSmithChart(swp, rg) || SwIsVectorVoltmeter(swp, rg)) {
    const int16_t partner = SwGetPartnerRgId(swp, rg);
    if (swp.reg(partner)) swp.SwPdFree(static_cast<int16_t>(partner + 1));
  }
  swp.SwPdFree(swId);
  swp.SwResetModifiedIfEmpty(winId);
  for (int16_t s : swp.chainOfWindow(winId)) {
    if (!swp.regOfSweep(s)) return;
    SwInitPlotScales(swp, winId);
  }
  if (redraw) swp.changes().WindowChanged(winId, true);
}

}  // namespace vdk
