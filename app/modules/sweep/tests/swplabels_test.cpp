// The y-axis labels of a sweep graph, their columns and captions, and the All Y-scales view.
#include <gtest/gtest.h>

#include <algorithm>

#include "draw_fakes.h"
#include "modules/sweep/swpScale.h"

namespace vdk {
namespace {

using test::DrawWindow;

// The texts written, without their positions.
std::vector<std::string> Texts(DrawWindow& win) {
  std::vector<std::string> out;
  // A recorded call reads "text 32,82 -5.0". The search starts at index 5, just after "text ", so
  // it finds the space behind the position, and what follows is kept whole even if it contains
  // spaces itself.
  for (const std::string& c : win.Calls("text")) out.push_back(c.substr(c.find(' ', 5) + 1));
  return out;
}

// Columns are laid out first because the drawing reads the rectangles set here. The recorded calls
// are then dropped, so a test sees just what it draws afterwards.
void Layout(DrawWindow& win) {
  SwLayoutYScaleColumns(*win.box, win.m.swp, win.lang, win.fmId);
  win.Dc().clearCalls();
}

// Powers of ten give their own exponent. Other values go to the next integer away from zero: 2 has
// a logarithm of about 0.30 and gives 1, while 0.5 has about -0.30 and gives -1, not 0.
TEST(YLabels, DecadeExponents) {
  const std::vector<std::pair<double, int>> cases = {{0.001, -3}, {0.1, -1}, {1, 0},     {10, 1},
                                                     {100, 2},    {0.5, -1}, {0.05, -2}, {2, 1},
                                                     {5, 1},      {20, 2}};
  for (const auto& [v, e] : cases) EXPECT_EQ(SwGetDecadeExponent(v), e) << v;
}

TEST(YLabels, TenDivisionsFromTopToBottom) {
  DrawWindow win;
  Layout(win);
  SwDrawYScales(*win.box, win.d, win.W());
  const std::vector<std::string> texts = Texts(win);
  // Ten divisions have eleven boundaries, so there are eleven labels; the twelfth text is the unit
  // caption, written last.
  ASSERT_EQ(texts.size(), 12u);
  EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 11),
            (std::vector<std::string>{"0.0", "-10.0", "-20.0", "-30.0", "-40.0", "-50.0", "-60.0",
                                      "-70.0", "-80.0", "-90.0", "-100.0"}));
  EXPECT_EQ(texts.back(), "dBm");
  // Right-aligned to the column, centred on the grid lines; a label wider than the room left of
  // the column starts at the picture's edge.
  const SwpSwRect& col = win.Plot(win.Sweeps()[0]).plotRect;
  // This is the precondition of the last check: "-100.0" is 36 pixels wide here (6 characters of 6
  // pixels) and must not fit, or its x would not be 0. "0.0" takes 18 pixels and fits. The y
  // positions 44 and 444 are ten divisions of 40 pixels apart.
  ASSERT_LT(col.right - 36, 0);
  EXPECT_EQ(win.Calls("text")[0], "text " + std::to_string(col.right - 18) + ",44 0.0");
  EXPECT_EQ(win.Calls("text")[10], "text 0,444 -100.0");
}

TEST(YLabels, SplitHalvesGetSixLabelsEach) {
  DrawWindow win;
  SwpSwPlot& p = win.Plot(win.Sweeps()[0]);
  // A split plot has five divisions instead of ten, so the span of 100 gives steps of 20 and six
  // labels. SwDrawYScale draws one plot's labels without the caption, unlike SwDrawYScales.
  p.plotByteA = swp::kSplitPlot;
  Layout(win);
  SwDrawYScale(*win.box, win.d, win.W(), p, p.yMin, p.yMax);
  EXPECT_EQ(Texts(win),
            (std::vector<std::string>{"0.0", "-20.0", "-40.0", "-60.0", "-80.0", "-100.0"}));
}

// The labels are kept from one drawing to the next; a redraw after one input changed writes the
// new texts.
TEST(YLabels, ARedrawFollowsEachChangedInput) {
  struct Case {
    const char* name;
    void (*change)(DrawWindow& win);
    std::vector<std::string> first3;
    std::string last;
  };
  // Each row changes a single input of the label texts. With the top at 10 and the bottom still at
  // -100, the span is 110 and a tenth of it 11, hence 10, -1, -12. With the bottom at -50 the step
  // is 5. A resolution of 0.01 asks for two decimals.
  const Case cases[] = {
      {"decimal separator",
       [](DrawWindow& win) { win.regional.decimal = ","; },
       {"0,0", "-10,0", "-20,0"},
       "-100,0"},
      {"top of the scale",
       [](DrawWindow& win) { win.Plot(win.Sweeps()[0]).yMax = 10; },
       {"10.0", "-1.0", "-12.0"},
       "-100.0"},
      {"bottom of the scale",
       [](DrawWindow& win) { win.Plot(win.Sweeps()[0]).yMin = -50; },
       {"0.0", "-5.0", "-10.0"},
       "-50.0"},
      {"resolution",
       [](DrawWindow& win) { win.Reg(win.Sweeps()[0]).SwRgTab.trace1ValueA = 0.01; },
       {"0.00", "-10.00", "-20.00"},
       "-100.00"},
      {"divisions (split)",
       [](DrawWindow& win) { win.Plot(win.Sweeps()[0]).plotByteA = swp::kSplitPlot; },
       {"0.0", "-20.0", "-40.0"},
       "-100.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DrawWindow win;
    Layout(win);
    SwpSwPlot& p = win.Plot(win.Sweeps()[0]);
    SwDrawYScale(*win.box, win.d, win.W(), p, p.yMin, p.yMax);
    // Makes sure the first drawing produced the old labels, so that there is something kept which
    // could wrongly show up again after the change.
    ASSERT_EQ(Texts(win)[1], "-10.0");
    c.change(win);
    win.Dc().clearCalls();
    // The limits are read from the plot again here, so a change to yMin or yMax arrives through
    // the arguments, while the separator, the resolution and the split reach the drawing through
    // the records.
    SwDrawYScale(*win.box, win.d, win.W(), p, p.yMin, p.yMax);
    const std::vector<std::string> texts = Texts(win);
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 3), c.first3);
    EXPECT_EQ(texts.back(), c.last);
  }
}

TEST(YLabels, GroupDelayInNanoseconds) {
  DrawWindow win;
  const int16_t s = win.Sweeps()[0];
  Register& r = win.Reg(s);
  r.RgAdminSettings.instrumentMode = 2;
  r.SwRgTab.trace1.application = 2;
  r.SwRgTab.trace1.format = 7;
  // Limits and resolution are in seconds, the labels in nanoseconds. A resolution of 1e-9 is
  // therefore 1 ns and needs no decimals, and 100e-9 is written as "100".
  r.SwRgTab.trace1ValueA = 1e-9;
  SwpSwPlot& p = win.Plot(s);
  Layout(win);
  SwDrawYScale(*win.box, win.d, win.W(), p, 0, 100e-9);
  EXPECT_EQ(Texts(win), (std::vector<std::string>{"100", "90", "80", "70", "60", "50", "40", "30",
                                                  "20", "10", "0"}));
}

TEST(YLabels, Cdma2000CodeDomainPowerHasAFixedScaleAndLeavesTheRecords) {
  DrawWindow win;
  const int16_t s = win.Sweeps()[0];
  Register& r = win.Reg(s);
  r.RgAdminSettings.instrumentMode = 9;
  r.RgMeasurementSettings.measMode = 1;
  r.SwRgTab.trace1ValueA = 0.5;
  SwpSwPlot& p = win.Plot(s);
  // These limits differ from the fixed scale on purpose: labels worked out from -80 to 20 would
  // start at 20, not at -5.
  p.yMin = -80;
  p.yMax = 20;
  Layout(win);
  // The copies are taken after Layout, which itself writes to the plot and window records, so a
  // difference found below can come just from the drawing.
  const SwpSwPlot before = p;
  const SwpSwWin winBefore = win.W();
  SwDrawYScale(*win.box, win.d, win.W(), p, p.yMin, p.yMax);
  EXPECT_EQ(Texts(win), (std::vector<std::string>{"-5.0", "-10.0", "-15.0", "-20.0", "-25.0",
                                                  "-30.0", "-35.0", "-40.0", "-45.0"}));
  // Right-aligned at 60, in the 11-point font (15 pixels high, 7 wide).
  EXPECT_EQ(win.Calls("text")[0], "text 32,82 -5.0");  // 50 + 40 - 7.5, halves to even
  EXPECT_EQ(std::memcmp(&before, &p, sizeof p), 0);
  EXPECT_EQ(std::memcmp(&winBefore, &win.W(), sizeof winBefore), 0);
  EXPECT_EQ(+r.SwRgTab.trace1ValueA, 0.5);
}

// Zero has no decade exponent to take the number of decimals from, so it needs its own case. The
// labels come out as whole numbers.
TEST(YLabels, ZeroResolutionGivesNoDecimals) {
  DrawWindow win;
  const int16_t s = win.Sweeps()[0];
  win.Reg(s).SwRgTab.trace1ValueA = 0;
  Layout(win);
  SwDrawYScale(*win.box, win.d, win.W(), win.Plot(s), -100, 0);
  EXPECT_EQ(Texts(win).front(), "0");
  EXPECT_EQ(Texts(win).back(), "-100");
}

TEST(YLabels, LogarithmicWattsGetTheirCaptionButNoNumbers) {
  DrawWindow win;
  const int16_t s = win.Sweeps()[0];
  win.Reg(s).SwRgTab.trace1.displayUnit = 4;
  Layout(win);
  SwDrawYScales(*win.box, win.d, win.W());
  EXPECT_EQ(Texts(win), std::vector<std::string>{"W"});
  EXPECT_GE(win.Calls("fill").size(), 2u);  // the column is cleared
}

TEST(YLabels, AllYscalesGivesAColumnPerShownSweepInChainOrderAndColour) {
  DrawWindow win(3);
  const std::vector<int16_t> s = win.Sweeps();
  win.W().activeSwId = s[1];
  win.Reg(s[2]).RgTraceSettings.showTrace = 0;
  // The expected gaps come from SwScaleY for this window's fmId, not from fixed pixels. A column
  // starts 3 scaled pixels in, and the next one begins 5 scaled pixels and one more after its
  // right edge.
  const int32_t s3 = SwScaleY(win.m.swp, win.fmId, 3), s5 = SwScaleY(win.m.swp, win.fmId, 5);
  // Off: only the active sweep's column and labels.
  Layout(win);
  EXPECT_EQ(win.Plot(s[1]).plotRect.left, s3);
  EXPECT_EQ(win.W().layoutI, win.Plot(s[1]).plotRect.right + s5 + 1);
  SwDrawYScales(*win.box, win.d, win.W());
  EXPECT_EQ(Texts(win).size(), 12u);

  // On: the shown sweeps side by side in chain order, each in its colour.
  win.W().layoutWord = 1;
  Layout(win);
  const SwpSwRect& a = win.Plot(s[0]).plotRect;
  const SwpSwRect& b = win.Plot(s[1]).plotRect;
  EXPECT_EQ(a.left, s3);
  EXPECT_EQ(b.left, a.right + s5 + 1);
  EXPECT_EQ(win.W().layoutI, b.right + s5 + 1);
  SwDrawYScales(*win.box, win.d, win.W());
  // Two shown sweeps with eleven labels and a caption each give 24 texts. The third sweep is
  // hidden by showTrace and gets no column.
  EXPECT_EQ(Texts(win).size(), 24u);
  bool first = false, second = false;
  for (const std::string& c : win.Dc().calls()) {
    first = first || c.find("/000010 ") != std::string::npos;
    second = second || c.find("/000011 ") != std::string::npos;
  }
  EXPECT_TRUE(first && second);
}

TEST(YLabels, TheSwitchFollowsTheLastChangeAndRedraws) {
  DrawWindow win;
  std::vector<int16_t> redraws;
  const auto heard = win.m.swp.changes().subscribe([&](const SweepChange& c) {
    // Just full redraws of a window are counted, so other changes sent by the toggle do not
    // disturb the expected count of two, one for each toggle.
    if (c.kind == SweepChange::Kind::WindowChanged && c.full) redraws.push_back(c.id);
  });
  EXPECT_EQ(SwGetAllYscales(win.m.swp, win.winId), 0);
  SwToggleAllYscales(win.m.swp, win.winId);
  EXPECT_EQ(SwGetAllYscales(win.m.swp, win.winId), 1);
  // The toggle also writes the model's default window record, not just the window it was called
  // for.
  EXPECT_EQ(+win.m.swp.defaultSwWin.layoutWord, 1);
  SwToggleAllYscales(win.m.swp, win.winId);
  EXPECT_EQ(SwGetAllYscales(win.m.swp, win.winId), 0);
  EXPECT_EQ(redraws.size(), 2u);
  // No window with this id is created here; the query answers 0 instead of failing.
  EXPECT_EQ(SwGetAllYscales(win.m.swp, 150), 0);
}

TEST(YLabels, UnitCaptions) {
  DrawWindow win;
  const int16_t s = win.Sweeps()[0];
  // The caption is looked up by register id, not by sweep id, so the sweep's register has to be
  // found first.
  const int16_t rg = win.m.swp.SwGetRgId(s);
  Register& r = win.Reg(s);
  EXPECT_EQ(SwGetYUnitCaption(win.m.swp, win.lang, rg), QStringLiteral("dBm"));
  r.RgAdminSettings.instrumentMode = 2;
  r.SwRgTab.trace1.application = 2;
  const std::vector<std::pair<uint8_t, QString>> formats = {
      {3, QStringLiteral("(VSWR)")}, {6, QStringLiteral("dB")}, {7, QStringLiteral("ns")}};
  for (const auto& [format, caption] : formats) {
    r.SwRgTab.trace1.format = format;
    // The cast makes a failure print the format as a number; a uint8_t would be streamed as a
    // character.
    EXPECT_EQ(SwGetYUnitCaption(win.m.swp, win.lang, rg), caption) << int{format};
  }
}

}  // namespace
}  // namespace vdk
