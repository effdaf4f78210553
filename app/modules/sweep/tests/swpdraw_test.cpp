// Drawing a sweep graph on a recording surface: the order of the steps, the grid, the traces
// through the drawing library, the Smith chart and the constellation, drawing into another box.
#include "modules/sweep/swpDraw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "draw_fakes.h"
#include "modules/shell/services.h"
#include "modules/sweep/rgTests.h"
#include "modules/sweep/swpScale.h"

namespace vdk {
// Named, not anonymous: this file's helpers stay apart from those of the other sources
// compiled in its unity batch.
namespace swpdraw_test {

using test::DrawWindow;
using Hook = std::function<void(PictureBox&, int16_t)> DrawStepsPort::*;

// The presentation steps, each writing its name into the surface.
const std::vector<std::pair<std::string, Hook>> kSteps = {
    {"SwHdInit", &DrawStepsPort::SwHdInit},
    {"SwFtInit", &DrawStepsPort::SwFtInit},
    {"SwDrawEchoMerScaleTexts", &DrawStepsPort::SwDrawEchoMerScaleTexts},
    {"SwDrawChannelMarks", &DrawStepsPort::SwDrawChannelMarks},
    {"SwFtDraw", &DrawStepsPort::SwFtDraw},
    {"SwHdDraw", &DrawStepsPort::SwHdDraw},
    {"SwMeasSetupDraw", &DrawStepsPort::SwMeasSetupDraw},
    {"SwMeasResultsDraw", &DrawStepsPort::SwMeasResultsDraw},
    {"SwMarkerTableDraw", &DrawStepsPort::SwMarkerTableDraw},
    {"SwDrawSearchRangeLines", &DrawStepsPort::SwDrawSearchRangeLines},
    {"SwDrawResultLists", &DrawStepsPort::SwDrawResultLists},
    {"SwMarkersDraw", &DrawStepsPort::SwMarkersDraw},
    {"SwDrawDisplayLine", &DrawStepsPort::SwDrawDisplayLine},
    {"SwDrawModDepthThreshold", &DrawStepsPort::SwDrawModDepthThreshold},
    {"SwDrawPeakListThreshold", &DrawStepsPort::SwDrawPeakListThreshold},
    {"SwDrawEchoThreshold", &DrawStepsPort::SwDrawEchoThreshold},
};

// Replaces the sixteen presentation hooks with stubs that write their own names to the surface, so
// their order can be read from the same recording as the real drawing calls. A test that wants a
// different stub for one step must set it after this call.
void HookSteps(DrawStepsPort& nb) {
  for (const auto& step : kSteps)
    nb.*step.second = [name = step.first](PictureBox& box, int16_t) {
      // The "#" sets a step's name apart from ordinary label texts; StepsOf searches for it. The
      // name must hold no space, since StepsOf ends the tag there.
      box.dc().textOut(0, 0, "#" + name);
    };
}

// The surface's calls as steps: marker texts by name, other calls by kind, repeats merged.
std::vector<std::string> StepsOf(const platform::RecordingDc& dc) {
  // Turns the recorded calls into a short list of tags. State changes are left out, so pens, fonts
  // and clips can change without disturbing the order being tested.
  std::vector<std::string> out;
  for (const std::string& c : dc.calls()) {
    std::string tag;
    // "text 0,0 #SwHdDraw" gives the tag "SwHdDraw". When no space follows the name, the length
    // computed from npos is huge and substr simply stops at the end of the string.
    const size_t hash = c.find(" #");
    if (hash != std::string::npos)
      tag = c.substr(hash + 2, c.find(' ', hash + 2) - hash - 2);
    else if (c.rfind("state", 0) == 0)
      continue;
    else
      tag = c.substr(0, c.find(' '));
    // Merges neighbours only: nine grid lines in a row become one "line", while fill, text, fill,
    // text stays four entries because the tags alternate.
    if (out.empty() || out.back() != tag) out.push_back(tag);
  }
  return out;
}

// Compares the full sequence, so an extra, missing or moved step fails. The order matters on a
// shared surface because later steps paint over earlier ones: the traces lie over the grid, and
// the markers over the traces.
TEST(DrawPipeline, StepsRunInTheirFixedOrder) {
  DrawWindow win;
  HookSteps(win.m.nb);
  win.Reg(win.Sweeps()[0]).SwRgTab.trace1.pointsB = 500;
  // An empty result means that no step reported an error; a failing step would return its message
  // here.
  EXPECT_TRUE(SwDrawGraph(*win.box, win.d, win.fmId, false).isEmpty());
  const std::vector<std::string> expected = {"SwHdInit",
                                             "SwFtInit",
                                             "fill",  // the picture, then the plot
                                             "rectangle",
                                             "polyline",
                                             "line",    // frame, mark, grid
                                             "traces",  // the library's trace
                                             "fill",
                                             "text",  // the y labels
                                             "fill",
                                             "text",  // the unit caption
                                             "SwDrawEchoMerScaleTexts",
                                             "SwDrawChannelMarks",
                                             "SwFtDraw",
                                             "SwHdDraw",
                                             "line",  // the sample-position mark
                                             "SwMeasSetupDraw",
                                             "SwMeasResultsDraw",
                                             "SwMarkerTableDraw",
                                             "SwDrawSearchRangeLines",
                                             "SwDrawResultLists",
                                             "SwMarkersDraw",
                                             "SwDrawDisplayLine",
                                             "SwDrawModDepthThreshold",
                                             "SwDrawPeakListThreshold",
                                             "SwDrawEchoThreshold"};
  EXPECT_EQ(StepsOf(win.Dc()), expected);
}

// With instrument mode 0 the drawing ends after the background. The exact comparison shows that no
// later hook ran, and the library's empty call list that no trace was asked for.
TEST(DrawPipeline, ModeZeroDrawsBackgroundGridAndMarkOnly) {
  DrawWindow win;
  HookSteps(win.m.nb);
  win.Reg(win.Sweeps()[0]).RgAdminSettings.instrumentMode = 0;
  SwDrawGraph(*win.box, win.d, win.fmId, false);
  EXPECT_EQ(StepsOf(win.Dc()),
            (std::vector<std::string>{"SwHdInit", "SwFtInit", "fill", "rectangle", "polyline"}));
  EXPECT_TRUE(win.lib.calls.empty());
}

// An exception in one step must not cost the user the rest of the graph. The footer's message
// becomes the result, while the header, which comes right after it, and the last step still run.
TEST(DrawPipeline, AFailingStepLeavesTheOthersAndReportsItsError) {
  DrawWindow win;
  HookSteps(win.m.nb);
  win.m.nb.SwFtDraw = [](PictureBox&, int16_t) { throw std::runtime_error("footer failed"); };
  EXPECT_EQ(SwDrawGraph(*win.box, win.d, win.fmId, false), QStringLiteral("footer failed"));
  const std::vector<std::string> steps = StepsOf(win.Dc());
  EXPECT_EQ(steps.back(), "SwDrawEchoThreshold");
  EXPECT_EQ(std::count(steps.begin(), steps.end(), "SwHdDraw"), 1);
}

// Drawing into another box swaps in black-and-white colours and a different size on the window's
// own records for a time, so the test compares those records before and after, with and without a
// sweep in the grid's colour.
TEST(DrawPipeline, GraphToAnotherBoxInBlackAndWhiteLeavesTheWindowAsItWas) {
  for (const bool gridIsSweepColour : {false, true}) {
    DrawWindow win(2);
    // Without this flag WvGraphToPb draws nothing and returns false, as the next test shows.
    win.m.swp.win(win.winId)->drawingEnabled = 1;
    // Slot 3 is the grid colour. Giving the second sweep that same colour selects the case in
    // which the grid must turn black along with the traces.
    if (gridIsSweepColour) win.Plot(win.Sweeps()[1]).colour = SwColorSlot(win.W(), 3);
    const SwpSwWin before = win.W();
    const SwpSwPlot plotBefore = win.Plot(win.Sweeps()[0]);
    PictureBox target(test::RecordingSurfaces(), 300, 200, [](const QString&) { return true; });
    win.lib.calls.clear();
    EXPECT_TRUE(WvGraphToPb(target, win.d, win.winId, {0, 0, 299, 199}, true));
    // Drawn in black on white, with the grid black only when a sweep had its colour.
    const auto fills =
        std::count_if(static_cast<platform::RecordingDc&>(target.dc()).calls().begin(),
                      static_cast<platform::RecordingDc&>(target.dc()).calls().end(),
                      [](const std::string& c) { return c == "fill 0,0 300,200 FFFFFF"; });
    // The single white fill covers the whole 300 x 200 target, not just the rectangle of the
    // graph.
    EXPECT_EQ(fills, 1);
    for (const std::string& c : win.lib.calls)
      if (c.rfind("traces", 0) == 0) {
        // The spaces around the zeros make this match the colour as a word of its own, so zeros
        // inside another number cannot satisfy it.
        EXPECT_NE(c.find(" 000000 "), std::string::npos) << c;
      }
    // A recorded pen reads style/width/colour. A solid one-pixel pen in 808080 is the usual grey
    // grid; 000000 is expected when the grid shared a sweep's colour.
    bool gridPen = false;
    for (const std::string& c : static_cast<platform::RecordingDc&>(target.dc()).calls())
      gridPen = gridPen || c.find(gridIsSweepColour ? "pen=0/1/000000" : "pen=0/1/808080") !=
                               std::string::npos;
    EXPECT_TRUE(gridPen);
    // The window keeps its colours and layout.
    EXPECT_EQ(std::memcmp(&before, &win.W(), sizeof before), 0);
    EXPECT_EQ(std::memcmp(&plotBefore, &win.Plot(win.Sweeps()[0]), sizeof plotBefore), 0);
  }
}

TEST(DrawPipeline, GraphToAnotherBoxDrawsNothingWhileDrawingIsDisabled) {
  DrawWindow win;
  PictureBox target(test::RecordingSurfaces(), 300, 200, [](const QString&) { return true; });
  // Counted before the call, so anything recorded while the box was being built does not matter.
  const size_t before = static_cast<platform::RecordingDc&>(target.dc()).calls().size();
  EXPECT_FALSE(WvGraphToPb(target, win.d, win.winId, {0, 0, 299, 199}, false));
  EXPECT_EQ(static_cast<platform::RecordingDc&>(target.dc()).calls().size(), before);
}

// ---- grid ------------------------------------------------------------------------------------

std::vector<std::string> Lines(DrawWindow& win) {
  // Clears the recording first, so the result belongs to this one grid. The other calls stay on
  // the surface, and callers can go on to check the frame and the mark after it returns.
  win.Dc().clearCalls();
  SwDrawGrid(*win.box, win.m.swp, win.W());
  return win.Calls("line");
}

// The plot is 400 x 400 pixels from (100, 50), so a division is 40 pixels. Horizontal lines run
// from 50 + 40 = 90 to 410 and vertical ones from 140 to 460; the outer positions 0 and 10 belong
// to the frame.
TEST(Grid, SinglePlotHasTenDivisionsAndNeverLineZero) {
  DrawWindow win;
  const std::vector<std::string> lines = Lines(win);
  ASSERT_EQ(lines.size(), 18u);  // 9 horizontal, 9 vertical
  EXPECT_EQ(lines.front(), "line 100,90 500,90");
  EXPECT_EQ(lines[8], "line 100,410 500,410");
  EXPECT_EQ(lines[9], "line 140,50 140,450");
  EXPECT_EQ(lines.back(), "line 460,50 460,450");
  // Grid switches off: frame and mark only.
  win.W().paneFlagA = win.W().paneFlagB = 0;
  // With both grid flags at 0 no line may remain, while the frame and the four strokes of the mark
  // do not depend on them.
  EXPECT_TRUE(Lines(win).empty());
  EXPECT_EQ(win.Calls("rectangle").size(), 1u);
  EXPECT_EQ(win.Calls("polyline").size(), 4u);
}

TEST(Grid, SplitPlotsHaveFiveDivisionsEach) {
  DrawWindow win(2);
  const std::vector<int16_t> s = win.Sweeps();
  // Both plots carry the split flag and get their own rectangles by hand, 190 pixels high with a
  // gap of 20 between them, since SwDrawGrid works from the rectangles it finds.
  win.Plot(s[0]).plotByteA = win.Plot(s[1]).plotByteA = swp::kSplitPlot;
  win.Plot(s[0]).pixelRect = {100, 50, 500, 240};
  win.Plot(s[1]).pixelRect = {100, 260, 500, 450};
  std::vector<std::string> lines = Lines(win);
  // Each plot has four inner horizontal lines, 190 / 5 = 38 pixels apart, and nine vertical ones:
  // 2 x 13 = 26.
  ASSERT_EQ(lines.size(), 2u * (4 + 9));
  EXPECT_EQ(lines[0], "line 100,88 500,88");  // 145 + (-1.5 x 190) / 5
  EXPECT_EQ(win.Calls("rectangle").size(), 2u);
}

TEST(Grid, LogarithmicXAxisAndSpecialMeasurements) {
  DrawWindow win;
  const int16_t s = win.Sweeps()[0];
  win.Plot(s).xScale = 1;
  std::vector<std::string> lines = Lines(win);
  ASSERT_EQ(lines.size(), 18u);
  // log10(1) .. log10(9) of the width, the first on the left frame.
  EXPECT_EQ(lines[9], "line 100,50 100,450");
  // One decade spans the 400 pixels: log10(2) x 400 = 120.4 gives 220, and log10(9) x 400 = 381.7
  // gives 482. Positions are rounded to the nearest pixel.
  EXPECT_EQ(lines[10], "line 220,50 220,450");
  EXPECT_EQ(lines.back(), "line 482,50 482,450");

  // ISDB-T MER(k): 13 dotted green vertical lines.
  win.Plot(s).xScale = 0;
  Register& r = win.Reg(s);
  r.RgAdminSettings.instrumentMode = 7;
  r.RgDvbSettings.tvMeasKind = 5;
  r.RgDvbDob.standard = 1;
  lines = Lines(win);
  EXPECT_EQ(lines.size(), 9u + 12u);
  // Lines() returns the coordinates alone, so the pen is looked up in the full recording: style 2
  // is dotted.
  bool greenDotted = false;
  for (const std::string& c : win.Dc().calls())
    greenDotted = greenDotted || c.find("pen=2/1/00FF00") != std::string::npos;
  EXPECT_TRUE(greenDotted);

  // CDMA2000 code-domain power: horizontal lines from 70 pixels in, no vertical ones.
  r.RgAdminSettings.instrumentMode = 9;
  // The TV settings from the case above stay in the register; the instrument mode decides that
  // they no longer count.
  r.RgMeasurementSettings.measMode = 1;
  lines = Lines(win);
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[0], "line 170,90 500,90");
}

// A register id of -1 means that the sweep has no register. The grid must not read a measurement
// type from it, yet the window still gets its frame.
TEST(Grid, NoRegisterGivesFrameAndMarkWithoutLines) {
  DrawWindow win;
  win.m.swp.plot(win.Sweeps()[0])->rgId = -1;
  EXPECT_TRUE(Lines(win).empty());
  EXPECT_EQ(win.Calls("rectangle").size(), 1u);
}

// ---- traces ------------------------------------------------------------------------------------

TEST(Traces, MemoryUnderLiveAndTheActiveSweepOnTop) {
  // Three sweeps with the middle one active make the drawing order, first, third, second, differ
  // from the chain order. All memory traces come before all live ones, and within both passes the
  // active sweep is last and so ends up on top.
  DrawWindow win(3);
  const std::vector<int16_t> s = win.Sweeps();
  win.W().activeSwId = s[1];
  for (int16_t sw : s) win.Reg(sw).RgTraceSettings.traceMath = 1;  // memory shown
  SwDrawLibraryTraces(*win.box, win.d, win.W());
  std::vector<std::string> order;
  for (const std::string& c : win.lib.calls)
    order.push_back(c.substr(0, c.find(" clip")).substr(7));
  // Memory colours follow the place in the chain, slots 20 to 22, and not the drawing order: the
  // third sweep is drawn second but keeps slot 22.
  const std::string mem1 = test::Hex(static_cast<uint32_t>(SwColorSlot(win.W(), 20)));
  const std::string mem2 = test::Hex(static_cast<uint32_t>(SwColorSlot(win.W(), 21)));
  const std::string mem3 = test::Hex(static_cast<uint32_t>(SwColorSlot(win.W(), 22)));
  EXPECT_EQ(order, (std::vector<std::string>{
                       "sw" + std::to_string(s[0]) + " kind1 " + mem1,
                       "sw" + std::to_string(s[2]) + " kind1 " + mem3,
                       "sw" + std::to_string(s[1]) + " kind1 " + mem2,
                       "sw" + std::to_string(s[0]) + " kind0 000010",
                       "sw" + std::to_string(s[2]) + " kind0 000012",
                       "sw" + std::to_string(s[1]) + " kind0 000011",
                   }));
  // Each under its plot's clip, and no clip afterwards.
  EXPECT_NE(win.lib.calls[0].find("clip 100,50,501,451"), std::string::npos);
  // A clip left behind would cut off whatever is drawn next outside the plot, such as the axis
  // labels.
  EXPECT_FALSE(win.box->dc().clipRect());
}

// showTrace governs the whole sweep: with it at 0 the memory trace stays away too, even though its
// own flag is set. The second sweep covers the reverse case.
TEST(Traces, HiddenTraceAndMemoryFlags) {
  DrawWindow win(2);
  const std::vector<int16_t> s = win.Sweeps();
  win.Reg(s[0]).RgTraceSettings.showTrace = 0;
  win.Reg(s[0]).RgTraceSettings.traceMath = 1;  // memory shown, trace hidden: nothing
  win.Reg(s[1]).RgTraceSettings.traceMath = 0;  // trace shown, memory hidden: live only
  SwDrawLibraryTraces(*win.box, win.d, win.W());
  ASSERT_EQ(win.lib.calls.size(), 1u);
  // rfind with start position 0 matches only at the beginning, so this is a prefix test.
  EXPECT_EQ(win.lib.calls[0].rfind("traces sw" + std::to_string(s[1]) + " kind0", 0), 0u);
}

TEST(Traces, LimitLinesEmissionMaskAndTheirVerdicts) {
  DrawWindow win;
  const int16_t s = win.Sweeps()[0];
  Register& r = win.Reg(s);
  r.RgLineSettings.limitLine1.enabled = 1;
  r.RgLineSettings.limitLine2.enabled = 1;
  r.RgMeasurementSettings.measMode = 11;  // TV emission mask
  r.RgSEMDob.trace.pointCount = 77;
  SwDrawLibraryTraces(*win.box, win.d, win.W());
  ASSERT_EQ(win.lib.calls.size(), 4u);
  EXPECT_NE(win.lib.calls[1].find("kind2 " + test::Hex(SwWinColor(win.W(), kColLL1))),
            std::string::npos);
  EXPECT_NE(win.lib.calls[2].find("kind3 " + test::Hex(SwWinColor(win.W(), kColLL2))),
            std::string::npos);
  EXPECT_NE(win.lib.calls[3].find("kind2 0080FF"), std::string::npos);
  EXPECT_NE(win.lib.calls[3].find("ll1 77"), std::string::npos);
  EXPECT_EQ(+r.SwRgTab.limitLine1.pointCount, 0);  // the register itself is unchanged
  // The verdicts are stored per limit line in the sweep's register. The mask, drawn last and also
  // as kind 2, does not disturb them.
  EXPECT_EQ(+r.RgLimitLineDob.limitLines[0].result, 2);
  EXPECT_EQ(+r.RgLimitLineDob.limitLines[1].result, 1);
}

// The library draws trace2, so for the memory trace the series trace2Second takes its place during
// the call: the fake reports 9 points, not 5. Afterwards trace2 must be back, or the register
// would describe the wrong samples.
TEST(Traces, PhaseMemoryBlockDrawsItsSecondSeriesAndIsPutBack) {
  DrawWindow win;
  const int16_t s = win.Sweeps()[0];
  Register& r = win.Reg(s);
  r.RgAdminSettings.instrumentMode = 2;
  r.RgTraceSettings.traceMath = 1;
  r.SwRgTab.trace1.format = 1;
  r.SwRgTab.trace2.format = 2;
  r.SwRgTab.trace2.pointCount = 5;
  r.SwRgTab.trace2Second.pointCount = 9;
  SwDrawLibraryTraces(*win.box, win.d, win.W());
  // Memory traces are drawn first, so call 0 is the one that has to show the swapped series.
  ASSERT_FALSE(win.lib.calls.empty());
  EXPECT_NE(win.lib.calls[0].find("kind1"), std::string::npos);
  EXPECT_NE(win.lib.calls[0].find("mem9"), std::string::npos);
  EXPECT_EQ(+r.SwRgTab.trace2.pointCount, 5);
}

// The symbol has to be on the surface before the trace, so the search stops at the first "#traces"
// entry; red drawn after it would not count. Colours are recorded as blue, green, red, which makes
// 0000FF red.
TEST(Traces, StatusSymbolOfTheActiveSweepIsClippedToTheGraph) {
  DrawWindow win;
  win.Reg(win.Sweeps()[0]).RgTraceSettings.traceChanged = 1;
  SwDrawLibraryTraces(*win.box, win.d, win.W());
  // The red star drawn before the trace.
  bool red = false;
  for (const std::string& c : win.Dc().calls()) {
    if (c.find("#traces") != std::string::npos) break;
    red = red || c.find("/0000FF") != std::string::npos;
  }
  EXPECT_TRUE(red);
}

// Two sweeps of a network analyzer window with different formats are put into separate plots. Once
// set, the split flag stays, even after both formats are made equal again.
TEST(PlotScales, SplitGoesOnNeverOff) {
  DrawWindow win(2);
  const std::vector<int16_t> s = win.Sweeps();
  for (int i = 0; i < 2; ++i) {
    Register& r = win.Reg(s[static_cast<size_t>(i)]);
    r.RgAdminSettings.instrumentMode = 2;
    r.RgMeasurementSettings.measFormat = i == 0 ? 0 : 1;
    win.Plot(s[static_cast<size_t>(i)]).plotByteB = static_cast<uint8_t>(i + 1);
  }
  // The limits are set on different sweeps to show that both plots share one x range: the stop of
  // 2000 comes from the second sweep and reaches the first, and the start is 0 rather than the
  // first sweep's 10.
  win.Reg(s[0]).SwRgTab.xFirst = 10;
  win.Reg(s[1]).SwRgTab.xLast = 2000;
  SwInitPlotScales(win.m.swp, win.winId);
  for (int16_t sw : s) {
    // The unary plus passes a value instead of a reference to the field, and turns a byte into an
    // int, so a failure prints a number and not a character.
    EXPECT_EQ(+win.Plot(sw).plotByteA, swp::kSplitPlot);
    EXPECT_EQ(+win.Plot(sw).xStart, 0.0);
    EXPECT_EQ(+win.Plot(sw).xStop, 2000.0);
    EXPECT_EQ(+win.Plot(sw).yMin, -100.0);
  }
  win.Reg(s[1]).RgMeasurementSettings.measFormat = 0;
  SwInitPlotScales(win.m.swp, win.winId);
  EXPECT_EQ(+win.Plot(s[0]).plotByteA, swp::kSplitPlot);

  // A first sweep without a register keeps every record.
  DrawWindow other(1);
  const int16_t o = other.Sweeps()[0];
  other.Plot(o).rgId = -1;
  const SwpSwPlot before = other.Plot(o);
  SwInitPlotScales(other.m.swp, other.winId);
  EXPECT_EQ(std::memcmp(&before, &other.Plot(o), sizeof before), 0);
}

// Starting a sweep afresh clears its plot record but must keep the chain link, here 7, or the
// sweeps after it would be lost to the window.
TEST(PlotScales, InitSweepKeepsIdsAndTakesTheDefaultColour) {
  DrawWindow win;
  win.m.swp.SwSweepColors = {0, 11, 22, 33, 44};
  SwpSwPlot p{};
  p.nextSwId = 7;
  p.yMax = 5;
  SwInitSweep(win.m.swp, p, win.winId, 6, false);
  EXPECT_EQ(+p.swId, 6);
  EXPECT_EQ(+p.nextSwId, 7);
  EXPECT_EQ(+p.rgId, -1);
  EXPECT_EQ(+p.yMax, 0.0);
  // Sweep 6 is the second of its window's four: (6 - 1) % 4 + 1 = 2, and element 2 of the colours
  // is 22.
  EXPECT_EQ(+p.colour, 22);
  p.yMax = 5;
  // With the last argument true the scale values survive; this yMax of 5 stays, whereas the call
  // before it reset the same value to 0.
  SwInitSweep(win.m.swp, p, win.winId, 6, true);
  EXPECT_EQ(+p.yMax, 5.0);
  win.m.swp.SwColorMode = false;
  SwInitSweep(win.m.swp, p, win.winId, 6, false);
  // Without colour mode the trace is black, whatever the default colours say.
  EXPECT_EQ(+p.colour, 0);
}

// ---- Smith chart and constellation -------------------------------------------------------------

void MakeSmith(DrawWindow& win, int16_t s) {
  // Mode and format together make a sweep a Smith chart. Changing the format back to 0 is enough
  // to end it, which the label test relies on.
  Register& r = win.Reg(s);
  r.RgAdminSettings.instrumentMode = 2;
  r.RgMeasurementSettings.measFormat = 5;
}

TEST(Smith, SquaresAreCentredAndSplitUsesFiveOfTenAndAHalf) {
  DrawWindow win(2);
  const std::vector<int16_t> s = win.Sweeps();
  SwSetSmithRects(win.m.swp, win.W());
  // 400 x 400 graph: the square is the graph itself; a wide graph is centred horizontally.
  SwGraphRect(win.W()) = {100, 50, 700, 450};
  SwSetSmithRects(win.m.swp, win.W());
  // The graph is 600 wide and 400 high, so the side is 400 and the spare 200 pixels are halved:
  // 100 + 100 = 200 on the left, 600 on the right.
  EXPECT_EQ(test::Box(win.Plot(s[0]).smithRect), (std::vector<int32_t>{200, 50, 600, 450}));
  EXPECT_EQ(test::Box(SwSmithSquare(win.m.swp, win.W())),
            (std::vector<int32_t>{200, 50, 600, 450}));
  win.Plot(s[0]).plotByteA = swp::kSplitPlot;
  win.Plot(s[0]).plotByteB = 1;
  win.Plot(s[1]).plotByteB = 2;
  SwSetSmithRects(win.m.swp, win.W());
  // 400 x 5 / 10.5 = 190.48 -> 190 high, made square around its centre.
  EXPECT_EQ(test::Box(win.Plot(s[0]).smithRect), (std::vector<int32_t>{305, 50, 495, 240}));
  // The second square has the same size and centre column but stands on the lower edge of the
  // graph: 450 - 190 = 260.
  EXPECT_EQ(test::Box(win.Plot(s[1]).smithRect), (std::vector<int32_t>{305, 260, 495, 450}));
}

TEST(Smith, GridArcsAndTheRealAxis) {
  DrawWindow win;
  // The grid is built from the model's resistance and reactance lists, so they have to be filled
  // before drawing.
  win.m.swp.SwInitSmithCircleValues();
  const int16_t s = win.Sweeps()[0];
  MakeSmith(win, s);
  SwDrawSmithGrid(*win.box, win.m.swp, win.W());
  const std::vector<std::string> arcs = win.Calls("arc");
  // Six resistance values give one full circle each. Reactances come as an upper and a lower arc
  // for the five values above 0; x = 0 is the real axis, drawn as a straight line.
  ASSERT_EQ(arcs.size(), 6u + 2u * 5u);
  // r = 0: the unit circle; r = 1: the circle from the centre to the right edge.
  EXPECT_EQ(arcs[0], "arc 100,50 500,450 from 500,250 to 500,250");
  EXPECT_EQ(arcs[3], "arc 300,150 500,350 from 500,250 to 500,250");
  // x = 1: upper arc from the top of the chart to (1, 0); lower arc back to the bottom.
  EXPECT_EQ(arcs[10], "arc 300,-150 700,250 from 300,50 to 500,250");
  // The circle for x = -1 has its centre at (500, 450) and a radius of 200. Arcs run
  // counter-clockwise, so the end points change places between the upper and the lower arc;
  // swapped, the part outside the chart would be drawn.
  EXPECT_EQ(arcs[11], "arc 300,250 700,650 from 500,250 to 300,450");
  EXPECT_EQ(win.Calls("line"), std::vector<std::string>{"line 100,250 500,250"});
  // Unzoomed: no frame. Zoomed: framed.
  EXPECT_TRUE(win.Calls("rectangle").empty());
  win.Reg(s).RgMeasurementSettings.zoomOn = 1;
  win.Dc().clearCalls();
  SwDrawSmithGrid(*win.box, win.m.swp, win.W());
  EXPECT_EQ(win.Calls("rectangle").size(), 1u);
}

// The background step picks the Smith grid in place of the usual frame, which would not fit the
// round chart.
TEST(Smith, SmithSweepGetsNoRectangularFrame) {
  DrawWindow win;
  win.m.swp.SwInitSmithCircleValues();
  MakeSmith(win, win.Sweeps()[0]);
  SwDrawGraphBackground(*win.box, win.d, win.W());
  EXPECT_TRUE(win.Calls("rectangle").empty());
  EXPECT_FALSE(win.Calls("arc").empty());
}

TEST(Smith, LabelsOnTheAxisAndTheRim) {
  DrawWindow win;
  win.m.swp.SwInitSmithCircleValues();
  const int16_t s = win.Sweeps()[0];
  MakeSmith(win, s);
  SwSetSmithRects(win.m.swp, win.W());
  // On the axis a resistance r lies at r / (1 + r) of the width: 0.2 / 1.2 x 400 = 66.7, so x =
  // 167, and half of the 18-pixel text to the left gives 158.
  SwDrawSmithLabels(*win.box, win.d, win.W(), win.Plot(s));
  const std::vector<std::string> texts = win.Calls("text");
  // Font 12 pixels high, 6 per character. "0.0" left-aligned at the left end of the axis.
  EXPECT_EQ(texts[0], "text 100,250 0.0");
  EXPECT_EQ(texts[1], "text 158,250 0.2");  // centred on 167
  // 1.0 centred on the top of the chart, -1.0 centred above the bottom.
  const auto has = [&](const std::string& t) {
    return std::find(texts.begin(), texts.end(), t) != texts.end();
  };
  EXPECT_TRUE(has("text 291,50 1.0"));
  // Four characters are 24 pixels wide, so the text starts at 300 - 12 = 288, and its top is one
  // text height above the bottom: 450 - 12 = 438.
  EXPECT_TRUE(has("text 288,438 -1.0"));
  // Magnified 8 times about the centre: labels outside the graph are skipped.
  win.Reg(s).RgMeasurementSettings.zoomOn = 1;
  win.Reg(s).RgMeasurementSettings.zoomCode = 2;
  win.Reg(s).RgMeasurementSettings.zoomCentreX = 0;
  win.Reg(s).RgMeasurementSettings.zoomCentreY = 0;
  win.Dc().clearCalls();
  SwDrawSmithLabels(*win.box, win.d, win.W(), win.Plot(s));
  const std::vector<std::string> zoomed = win.Calls("text");
  // r = 1 lies at the centre of magnification and stays put. Its neighbour 0.5 is 66.7 pixels from
  // the centre, which becomes 533 and leaves the graph.
  EXPECT_EQ(zoomed, std::vector<std::string>{"text 291,250 1.0"});
  // Not a Smith chart: nothing.
  win.Reg(s).RgMeasurementSettings.measFormat = 0;
  win.Dc().clearCalls();
  SwDrawSmithLabels(*win.box, win.d, win.W(), win.Plot(s));
  EXPECT_TRUE(win.Calls("text").empty());
}

// Sets up a TV constellation of 64 x 32 cells with three layers. The point count equals the 2048
// bytes of the block, one byte a cell, so the raster passes the size check before drawing.
void MakeConstellation(DrawWindow& win, int16_t s, uint8_t standard) {
  Register& r = win.Reg(s);
  r.RgAdminSettings.instrumentMode = 7;
  r.RgDvbSettings.tvMeasKind = 1;
  r.RgDvbDob.standard = standard;
  r.RgDvbDob.constellationColumns = 64;
  r.RgDvbDob.constellationRows = 32;
  r.RgDvbDob.constellation[0] = 2;
  r.RgDvbDob.constellationState[0] = 2;
  r.RgDvbDob.constellation[1] = 3;
  r.RgDvbDob.constellationState[1] = 3;
  r.RgDvbDob.constellation[2] = 1;
  r.RgDvbDob.constellationState[2] = 4;
  r.RgDvbDob.hierarchy = 2;
  r.SwRgTab.constellation.pointCount = 64 * 32;
  r.SwRgTab.constellation.samples = win.m.blocks.Make(std::vector<uint8_t>(64 * 32));
}

TEST(Constellation, ArgumentsFrameAndLegend) {
  DrawWindow win;
  const int16_t s = win.Sweeps()[0];
  MakeConstellation(win, s, 1);
  SwDrawGraphBackground(*win.box, win.d, win.W());
  EXPECT_EQ(win.Calls("rectangle"), std::vector<std::string>{"rectangle 100,50 501,451"});
  EXPECT_TRUE(win.Calls("polyline").empty());  // no mark
  const QString font = win.box->FontName();
  SwDrawLibraryTraces(*win.box, win.d, win.W());
  const ConstellationCall& c = win.lib.constellation;
  // The library gets the register's own handle, not a copy.
  EXPECT_EQ(c.raster, win.Reg(s).SwRgTab.constellation.samples);
  // The image fills the inside of the frame: it starts one pixel in, at (101, 51), and 399 pixels
  // reach to 499, so the frame line stays visible.
  EXPECT_EQ(std::vector<int32_t>({c.columns, c.rows, c.width, c.height, c.left, c.top}),
            std::vector<int32_t>({64, 32, 399, 399, 101, 51}));
  EXPECT_EQ(std::vector<int32_t>({c.layers[0], c.layers[1], c.layers[2], c.hierarchy, c.standard}),
            std::vector<int32_t>({2, 7, 1, 2, 1}));
  EXPECT_EQ(c.colour, 0x10u);
  const std::vector<std::string> texts = win.Calls("text");
  ASSERT_GE(texts.size(), 5u);
  // A recorded text reads "text x,y words". Searching for a space from position 5 skips the first
  // word and the coordinates, and what follows keeps the two leading blanks of the legend. The
  // legend's four entries are the last texts drawn.
  EXPECT_EQ(texts[texts.size() - 4].substr(texts[texts.size() - 4].find(' ', 5) + 1), "  A");
  EXPECT_EQ(texts.back().substr(texts.back().find(' ', 5) + 1), "  A + B + C");
  EXPECT_EQ(win.box->FontName(), font);

  // DVB-T: no legend. A raster bigger than its block is not handed on.
  win.lib.calls.clear();
  win.Dc().clearCalls();
  win.Reg(s).RgDvbDob.standard = 0;
  // 2047 cells are one short of 64 x 32 = 2048. Handing the raster on would let the library read
  // beyond the samples.
  win.Reg(s).SwRgTab.constellation.pointCount = 64 * 32 - 1;
  SwDrawLibraryTraces(*win.box, win.d, win.W());
  EXPECT_TRUE(win.lib.calls.empty());
  EXPECT_TRUE(win.Calls("text").empty());
}

// Both steps have to agree on the missing library: a frame drawn by the background step alone
// would stand around nothing.
TEST(Constellation, MissingImageLibraryDrawsNeitherStep) {
  DrawWindow win;
  MakeConstellation(win, win.Sweeps()[0], 0);
  win.lib.imagePresent = false;
  SwDrawGraphBackground(*win.box, win.d, win.W());
  SwDrawLibraryTraces(*win.box, win.d, win.W());
  EXPECT_TRUE(win.Calls("rectangle").empty());
  EXPECT_TRUE(win.lib.calls.empty());
}

// ---- annotations, verdicts, lengths ------------------------------------------------------------

TEST(Annotations, MetresAndFeet) {
  // A foot is 0.3048 metres, and 100 / 0.3048 = 328.0839895. The way back is tested with a much
  // smaller tolerance, so the two factors must be exact inverses.
  EXPECT_NEAR(SwMetreToFeet(100), 328.0839895, 1e-7);
  EXPECT_NEAR(SwFeetToMetre(SwMetreToFeet(100)), 100, 1e-12);
}

TEST(Annotations, AFailingSecondSweepKeepsTheFirstVerdicts) {
  DrawWindow win(2);
  const std::vector<int16_t> s = win.Sweeps();
  // Makes the library fake fail for the second sweep's register alone. Later -2 switches this off,
  // since it matches no register id, while -1 already stands for none.
  win.lib.failingRg = win.m.swp.SwGetRgId(s[1]);
  // An old verdict is planted so that the 0 expected below proves a failing evaluation clears it
  // instead of leaving a stale result on show.
  win.Reg(s[1]).RgLimitLineDob.limitLines[0].result = 9;
  // One failing sweep makes the whole call return false, yet the verdicts already found for the
  // first sweep remain.
  EXPECT_FALSE(SwGetLimitLineResult(win.d, win.fmId));
  EXPECT_EQ(+win.Reg(s[0]).RgLimitLineDob.limitLines[0].result, 2);
  EXPECT_EQ(+win.Reg(s[0]).RgLimitLineDob.limitLines[1].result, 1);
  EXPECT_EQ(+win.Reg(s[1]).RgLimitLineDob.limitLines[0].result, 0);
  win.lib.failingRg = -2;
  EXPECT_TRUE(SwGetLimitLineResult(win.d, win.fmId));
}

TEST(Annotations, MemoryColourByPlaceInTheChain) {
  DrawWindow win(3);
  const std::vector<int16_t> s = win.Sweeps();
  // The third place in the chain gives slot 20 + 2 = 22. A sweep that is not in use, such as 400,
  // has no place and gives 0.
  EXPECT_EQ(SwGetMemColor(win.m.swp, s[2]), SwColorSlot(win.W(), 22));
  EXPECT_EQ(SwGetMemColor(win.m.swp, 400), 0);
}

TEST(Annotations, RefLockOnlyWithAnExternalReference) {
  DrawWindow win;
  const int16_t s = win.Sweeps()[0];
  SwDrawRefLock(*win.box, win.d, s);
  EXPECT_TRUE(win.Calls("text").empty());
  win.Reg(s).RgAdminSettings.bnc1Mode = 1;
  const QString font = win.box->FontName();
  SwDrawRefLock(*win.box, win.d, s);
  ASSERT_EQ(win.Calls("text").size(), 1u);
  EXPECT_NE(win.Calls("text")[0].find("Ref Lock"), std::string::npos);
  // The box is shared with the other drawing steps, so a font changed for this text has to be put
  // back.
  EXPECT_EQ(win.box->FontName(), font);
}

TEST(Annotations, BwExtMarksOfAMerKDiagram) {
  DrawWindow win;
  win.W().paneRectG = {100, 455, 500, 475};
  SwDrawMerKBwExt(*win.box, win.d, win.W(), 20, 100);
  // The marks lie at carriers 50 and 69: half of the 100, then the last of 20 carriers counted
  // from there, 50 + 20 - 1. The fake records the x values it was asked to convert.
  EXPECT_EQ(win.lib.xValues, (std::vector<double>{50, 69}));
  // The axis is put back.
  EXPECT_EQ(+win.Plot(win.Sweeps()[0]).xStop, 1000.0);
  // Carrier 50 of 0..119 at 268; "BwExt" (30 pixels) centred on it.
  const std::vector<std::string> texts = win.Calls("text");
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], "text 253,474 BwExt");
  // Near the edges the text stays one pixel inside the area.
  win.Dc().clearCalls();
  SwDrawMerKBwExt(*win.box, win.d, win.W(), 300, 20);
  // The 30-pixel text would stick out on both sides here. It is moved to 100 + 1 = 101 on the left
  // and 500 - 1 - 30 = 469 on the right.
  EXPECT_EQ(win.Calls("text"),
            (std::vector<std::string>{"text 101,474 BwExt", "text 469,474 BwExt"}));
}

// ---- small operations
// ----------------------------------------------------------------------------

TEST(SweepOperations, GraphTitleIsTrimmedAndUnchangedTitlesDoNothing) {
  DrawWindow win;
  const int16_t s = win.Sweeps()[0];
  std::vector<int16_t> redraws;
  // The subscription is kept in a variable so that it lasts as long as the test listens.
  const auto heard = win.m.swp.changes().subscribe([&](const SweepChange& c) {
    if (c.kind == SweepChange::Kind::WindowChanged) redraws.push_back(c.id);
  });
  EXPECT_TRUE(SwSetGraphTitle(win.m.swp, QStringLiteral("Trace  "), s, true));
  // The title is a fixed field of 61 characters padded with blanks, 5 + 56 here. It is read by its
  // size because no terminating zero can be relied on.
  const std::string stored(win.Reg(s).SwRgTab.title, sizeof win.Reg(s).SwRgTab.title);
  EXPECT_EQ(stored, "Trace" + std::string(56, ' '));
  // Compared after trimming, the title equals the stored one, so the call reports no change. The
  // single redraw checked below belongs to the first call.
  EXPECT_FALSE(SwSetGraphTitle(win.m.swp, QStringLiteral("Trace"), s, true));
  EXPECT_FALSE(SwSetGraphTitle(win.m.swp, QString(), s, true));
  EXPECT_EQ(redraws, std::vector<int16_t>{win.winId});
  EXPECT_TRUE(SwSetGraphTitle(win.m.swp, QString(70, 'x'), s, false));
  // 70 characters are cut to the 61 that fit, and index 60 is the last of them.
  EXPECT_EQ(win.Reg(s).SwRgTab.title[60], 'x');
}

TEST(SweepOperations, DeletingTheLastSweepClearsModifiedAndRedraws) {
  DrawWindow win;
  std::vector<int16_t> redraws;
  const auto heard = win.m.swp.changes().subscribe([&](const SweepChange& c) {
    if (c.kind == SweepChange::Kind::WindowChanged) redraws.push_back(c.id);
  });
  // Set beforehand so that the 0 expected after the delete shows that it was cleared: a window
  // without sweeps has nothing left to save.
  win.m.swp.win(win.winId)->modified = 1;
  SwDeleteSweep(win.m.swp, win.Sweeps()[0], true);
  EXPECT_TRUE(win.Sweeps().empty());
  EXPECT_EQ(+win.m.swp.win(win.winId)->modified, 0);
  EXPECT_EQ(redraws, std::vector<int16_t>{win.winId});
}

}  // namespace swpdraw_test
}  // namespace vdk
