// Stand-ins for drawing a sweep graph: a drawing library that logs its calls (into its own list
// and as marker texts into the surface, so that they keep their place among the drawing), and a
// window of sweeps with registers laid out by hand.
#pragma once

#include <platform/recording_dc.h>

#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "modules/shell/lang.h"
#include "modules/shell/strings.h"
#include "modules/sweep/layout.h"
#include "modules/sweep/pictBox.h"
#include "modules/sweep/swpDraw.h"
#include "sweep_fakes.h"
#include "tests/fakes.h"

namespace vdk::test {

// Pads to six upper-case digits, so 0x100 gives "000100". A value above 0xFFFFFF prints up to
// eight digits, which still fit the buffer.
inline std::string Hex(uint32_t c) {
  char b[16];
  std::snprintf(b, sizeof b, "%06X", c);
  return b;
}

// Gives "none" without a clip, else "left,top,right,bottom", so that a log line shows the clip in
// force at the moment of the call.
inline std::string ClipOf(const platform::Dc& dc) {
  if (!dc.clipRect()) return "none";
  const platform::Rect& r = *dc.clipRect();
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
         "," + std::to_string(r.bottom);
}

class FakeDrawLibrary : public SweepDrawLibrary {
 public:
  bool ImageLibraryPresent() override { return imagePresent; }
  void DrawTraces(platform::Dc& dc, const SwpSwRg& rg, const SwpSwPlot& plot, int16_t kind,
                  uint32_t colour) override {
    Log(dc, "traces sw" + std::to_string(plot.swId) + " kind" + std::to_string(kind) + " " +
                Hex(colour) + " clip " + ClipOf(dc) + " mem" +
                std::to_string(rg.trace2.pointCount) + " ll1 " +
                std::to_string(rg.limitLine1.pointCount));
  }
  void DrawSmithChart(platform::Dc& dc, const SwpSwRg&, const SwpSwRg& partner, int16_t kind,
                      const SwpSwPlot& plot, const SwpSuMeasurementSettings&,
                      uint32_t colour) override {
    Log(dc, "smith sw" + std::to_string(plot.swId) + " partner" + std::to_string(partner.rgId) +
                " kind" + std::to_string(kind) + " " + Hex(colour));
  }
  // Maps x linearly onto the plot's pixels, rounding by the added 0.5 before the left edge is
  // added: x 500 of 0..1000 on 100..500 gives 200.5, cut to 200, and so pixel 300. An empty x
  // range returns the left edge instead of dividing by zero. The asked x is logged in both cases.
  int32_t XvalueToXpixel(double x, const SwpSwPlot& plot) override {
    xValues.push_back(x);
    if (plot.xStop == plot.xStart) return plot.pixelRect.left;
    return static_cast<int32_t>((plot.pixelRect.right - plot.pixelRect.left) * (x - plot.xStart) /
                                    (plot.xStop - plot.xStart) +
                                0.5) +
           plot.pixelRect.left;
  }
  // A sample's number is its own x value, which agrees with the registers of DrawWindow: they
  // start at 0 and step by 1.
  double XsampleToXvalue(int32_t sample, const SwpSwRg&) override { return sample; }
  // Keeps the arguments of the latest call only; the log line carries none of them.
  void DrawConstellation(platform::Dc& dc, const ConstellationCall& c) override {
    constellation = c;
    Log(dc, "constellation");
  }
  // For the register named by failingRg it sets status to 1 and returns 0. Otherwise status stays
  // as the caller left it, and the verdict is 2 for kind 2 and 1 for other kinds. Failing calls
  // are counted too.
  uint8_t LimitLineResult(int16_t& status, const SwpSwRg& rg, int16_t kind, int16_t) override {
    ++verdictCalls;
    if (rg.rgId == failingRg) {
      status = 1;
      return 0;
    }
    return kind == 2 ? 2 : 1;
  }

  void Log(platform::Dc& dc, const std::string& s) {
    calls.push_back(s);
    dc.textOut(0, 0, "#" + s);
  }
  std::vector<std::string> calls;
  std::vector<double> xValues;
  ConstellationCall constellation;
  bool imagePresent = true;
  int16_t failingRg = -2;
  int verdictCalls = 0;
};

// A vector in the order left, top, right, bottom can be compared and printed by the test macros.
inline std::vector<int32_t> Box(const SwpSwRect& r) {
  return {r.left, r.top, r.right, r.bottom};
}

// The asked background colour is ignored. Each surface made here is a RecordingDc, which the cast
// in DrawWindow::Dc() relies on.
inline SurfaceFactory RecordingSurfaces() {
  return [](int32_t w, int32_t h, platform::Color) {
    return std::make_unique<platform::RecordingDc>(platform::Size{w, h});
  };
}

// A sweep window of `sweeps` spectrum sweeps in a 640 x 480 picture, the graph at 100..500 x
// 50..450, each sweep's register shown, y range -100..0 dB at 0.1, x range 0..1000.
struct DrawWindow {
  explicit DrawWindow(int sweeps = 1) {
    winId = m.Window(sweeps);
    fmId = m.swp.win(winId)->formId;
    SwpSwWin& w = W();
    w.activeSwId = w.firstSwId;
    // Gives each slot a colour of its own, slot 4 for example 0x000400, before the first three are
    // replaced by the fixed ones below.
    for (int slot = 1; slot <= swp::kColors; ++slot) SwSetColorSlot(w, slot, 0x000100 * slot);
    SwSetColorSlot(w, 1, 0x00FFFFFF);  // background
    SwSetColorSlot(w, 2, 0x00000000);  // text
    SwSetColorSlot(w, 3, 0x00808000);  // grid
    w.paneFlagA = w.paneFlagB = 1;
    // Right and bottom are the last pixels inside the picture, hence 639 and 479 for 640 x 480.
    SwPictureRect(w) = {0, 0, 639, 479};
    SwGraphRect(w) = {100, 50, 500, 450};
    int i = 0;
    for (int16_t s : m.swp.chain(w)) {
      SwpSwPlot& p = *m.swp.plot(s);
      p.winId = winId;
      p.fmId = fmId;
      // Counts up along the chain: the first sweep gets 0x10, the second 0x11.
      p.colour = 0x10 + i++;
      p.pixelRect = SwGraphRect(w);
      p.xStart = 0;
      p.xStop = 1000;
      p.yMin = -100;
      p.yMax = 0;
      Register& r = m.Reg(s);
      r.RgAdminSettings.instrumentMode = 1;
      r.RgTraceSettings.showTrace = 1;
      r.SwRgTab.trace1ValueA = 0.1;
      r.SwRgTab.trace1ValueB = -100;
      r.SwRgTab.trace1ValueC = 0;
      r.SwRgTab.trace1.displayUnit = 22;
      r.SwRgTab.xFirst = 0;
      r.SwRgTab.xLast = 1000;
      r.SwRgTab.xStep = 1;
    }
    // The font must be set first, as the two calls after it take the box's current font into the
    // window's records.
    PbSetFont(*box, QStringLiteral("Arial"), 9);
    PbGetFontRec(*box, SwScaleFont(w));
    PbGetFontRec(*box, SwGraphFont(w));
  }
  SwpSwWin& W() { return *m.swp.swWin(fmId); }
  std::vector<int16_t> Sweeps() { return m.swp.chain(W()); }
  Register& Reg(int16_t s) { return m.Reg(s); }
  SwpSwPlot& Plot(int16_t s) { return *m.swp.plot(s); }
  platform::RecordingDc& Dc() { return static_cast<platform::RecordingDc&>(box->dc()); }
  // The surface's calls that start with `prefix`.
  std::vector<std::string> Calls(const std::string& prefix) {
    std::vector<std::string> out;
    // With position 0, rfind matches at the start of the text only.
    for (const std::string& c : Dc().calls())
      if (c.rfind(prefix, 0) == 0) out.push_back(c);
    return out;
  }

  // Members are built in this order and hold references to earlier ones: table comes before lang,
  // lang, regional and support before str, and m, lib, lang and str before d. The constructor's
  // body runs after all of them, so it can already use the box.
  SweepModel m;
  TableTexts table;
  Lang lang{table, kProgramType, [] { return int16_t{0}; }};
  FakeRegional regional;
  FakeSupport support;
  strings::Strings str{lang, regional, support};
  FakeDrawLibrary lib;
  SweepDraw d{m.swp, lib, lang, str};
  std::unique_ptr<PictureBox> box = std::make_unique<PictureBox>(
      RecordingSurfaces(), 640, 480, [](const QString&) { return true; });
  int16_t winId = 0;
  int16_t fmId = 0;
};

}  // namespace vdk::test
