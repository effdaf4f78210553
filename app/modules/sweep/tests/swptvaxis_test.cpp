// The TV analyzer's own axis labels: MER(k) segment numbers, echo-pattern delays and the two y
// columns of a channel analysis.
#include <gtest/gtest.h>

#include <cmath>

#include "draw_fakes.h"
#include "modules/sweep/swpScale.h"

namespace vdk {
// Named, not anonymous: this file's helpers stay apart from those of the other sources
// compiled in its unity batch.
namespace swptvaxis_test {

using test::DrawWindow;

std::vector<std::string> Texts(DrawWindow& win) {
  std::vector<std::string> out;
  for (const std::string& c : win.Calls("text")) out.push_back(c.substr(c.find(' ', 5) + 1));
  return out;
}

std::string Joined(const std::vector<std::string>& texts) {
  std::string s;
  for (const std::string& t : texts) s += (s.empty() ? "" : " ") + t;
  return s;
}

Register& Tv(DrawWindow& win, uint8_t kind) {
  Register& r = win.Reg(win.Sweeps()[0]);
  r.RgAdminSettings.instrumentMode = 7;
  r.RgDvbSettings.tvMeasKind = kind;
  return r;
}

TEST(TvAxis, MerKSegmentsInFrequencyOrderForIsdbTOnly) {
  const struct {
    uint8_t standard, sideband;
    std::string labels;
  } cases[] = {
      {1, 0, "11 9 7 5 3 1 0 2 4 6 8 10 12"},
      {1, 1, "12 10 8 6 4 2 0 1 3 5 7 9 11"},
      {1, 3, "0 0 0 0 0 0 0 0 0 0 0 0 0"},
      {0, 0, ""},  // DVB-T/H
      {2, 0, ""},  // DVB-T2
  };
  for (const auto& c : cases) {
    DrawWindow win;
    Register& r = Tv(win, 5);
    r.RgDvbDob.standard = c.standard;
    r.RgDvbDob.sidebandPosition = c.sideband;
    win.box->SetForeColor(0x123456);
    const float size = win.box->FontSize();
    SwDrawDvbXScale(*win.box, win.d, win.W());
    EXPECT_EQ(Joined(Texts(win)), c.labels) << int(c.standard) << " " << int(c.sideband);
    // Written in green, the box's colour and font kept.
    if (!c.labels.empty()) {
      EXPECT_NE(Joined(win.Calls("state")).find("00FF00"), std::string::npos);
      // Centred in the first of 13 columns, one text height under the graph.
      const std::string first = win.Calls("text")[0];
      const QString label = QString::fromStdString(c.labels.substr(0, c.labels.find(' ')));
      const double x = 100 + 400 / 13.0 / 2 - win.box->TextWidth(label) / 2;
      EXPECT_EQ(first.substr(0, first.find(',')), "text " + std::to_string(std::lround(x)));
    }
    EXPECT_EQ(win.box->ForeColor(), 0x123456u);
    EXPECT_EQ(win.box->FontSize(), size);
  }
}

TEST(TvAxis, EchoPatternDelaysAtTwentyToEightyPercent) {
  DrawWindow win;
  Register& r = Tv(win, 4);
  r.RgDvbSettings.echoSpanUnit = 7;  // seconds
  r.RgDvbSettings.echoCentreSeconds = 25e-6;
  SwpSwPlot& p = win.Plot(win.Sweeps()[0]);
  p.xStart = 0;
  p.xStop = 50e-6;
  SwDrawDvbXScale(*win.box, win.d, win.W());
  const std::vector<std::string> texts = Texts(win);
  ASSERT_EQ(texts.size(), 5u);
  EXPECT_EQ(texts[0].rfind("10", 0), 0u) << texts[0];
  EXPECT_EQ(texts[3].rfind("40", 0), 0u) << texts[3];
  EXPECT_EQ(texts[4], "us");
  // A unit the axis formatter does not know gives empty labels.
  DrawWindow other;
  Tv(other, 4).RgDvbSettings.echoSpanUnit = 22;
  SwDrawDvbXScale(*other.box, other.d, other.W());
  EXPECT_EQ(Joined(Texts(other)), "");
}

TEST(TvAxis, ChannelAnalysisColumnsLeaveTheEdgesOut) {
  DrawWindow win;
  Register& r = Tv(win, 6);
  r.RgChannelAnalysisTraceSettings.trace1ModeNotThree = 1;
  r.RgChannelAnalysisTraceSettings.trace2ModeNotThree = 1;
  r.SwRgTab.trace2.displayUnit = 7;
  SwpSwPlot& p = win.Plot(win.Sweeps()[0]);
  p.plotRect = {40, 40, 95, 460};
  SwDrawChannelAnalysisYScales(*win.box, win.d, win.W(), p, -100, 0, -200, 200);
  const std::vector<std::string> texts = Texts(win);
  ASSERT_EQ(texts.size(), 18u);
  EXPECT_EQ(Joined({texts.begin(), texts.begin() + 9}),
            "-10.0 -20.0 -30.0 -40.0 -50.0 -60.0 -70.0 -80.0 -90.0");
  EXPECT_EQ(Joined({texts.begin() + 9, texts.end()}),
            "160.0 120.0 80.0 40.0 0.0 -40.0 -80.0 -120.0 -160.0");
  // The right column starts at the frame's right edge.
  EXPECT_EQ(win.Calls("text")[9].rfind("text 500,", 0), 0u);

  // Phase trace off: the left column alone; the captions regardless, "ns" for a group delay.
  r.RgChannelAnalysisTraceSettings.trace2ModeNotThree = 0;
  win.Dc().clearCalls();
  SwDrawChannelAnalysisYScales(*win.box, win.d, win.W(), p, -100, 0, -200, 200);
  SwDrawChannelAnalysisUnits(*win.box, win.d, win.W(), p);
  const std::vector<std::string> alone = Texts(win);
  ASSERT_EQ(alone.size(), 11u);
  EXPECT_EQ(alone[9], "dBm");
  EXPECT_EQ(alone[10], "ns");

  // A resolution of 0 gives whole numbers.
  r.SwRgTab.trace1ValueA = 0;
  win.Dc().clearCalls();
  SwDrawChannelAnalysisYScales(*win.box, win.d, win.W(), p, -100, 0, -200, 200);
  EXPECT_EQ(Texts(win)[0], "-10");
}

}  // namespace swptvaxis_test
}  // namespace vdk
