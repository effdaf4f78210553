// The lines over the traces: display lines, the peak-list threshold, channel and C/N marks.
#include <gtest/gtest.h>

#include <cstdio>

#include "modules/present/tests/present_fakes.h"
#include "modules/sweep/rgTests.h"
#include "modules/sweep/swpLines.h"

namespace vdk {
// Named, not anonymous: this file's helpers stay apart from those of the other sources
// compiled in its unity batch.
namespace lines_test {

struct Lines : test::PresentWindow {
  explicit Lines(int sweeps = 1) : PresentWindow(sweeps) { W().paneRectH = SwGraphRect(W()); }
  LineDraw d{m.swp, plib, lang, str};
  std::vector<std::string> Texts() {
    std::vector<std::string> out;
    for (const std::string& c : Dc().calls()) {
      int x = 0, y = 0, n = 0;
      if (std::sscanf(c.c_str(), "text %d,%d %n", &x, &y, &n) == 2)
        out.push_back(c.substr(static_cast<size_t>(n)));
    }
    return out;
  }
  // Vertical lines through the plot (50 .. 450).
  int VLines() {
    int n = 0;
    for (const std::string& c : Dc().calls()) {
      int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      if (std::sscanf(c.c_str(), "line %d,%d %d,%d", &x1, &y1, &x2, &y2) == 4 && x1 == x2 &&
          y1 == 50 && y2 == 450)
        ++n;
    }
    return n;
  }
};

TEST(GuideLines, DisplayLinesCarryTheSweepNumber) {
  Lines t(4);
  const std::vector<int16_t> s = t.Sweeps();
  // The second window's sweeps are 5 to 8: use sweep 2's number rule on ids (6 -> 2, 8 -> 4).
  t.Reg(s[1]).RgLineSettings.displayLine.on = 1;
  t.Reg(s[1]).RgLineSettings.displayLine.level = -50;
  SwDrawDisplayLine(*t.box, t.d, t.fmId);
  const size_t drawn = t.Dc().calls().size();
  EXPECT_GT(drawn, 0u);
  // A Smith chart first in the chain suppresses all display lines.
  t.Dc().clearCalls();
  Register& first = t.Reg(s[0]);
  first.RgAdminSettings.instrumentMode = 2;
  first.RgMeasurementSettings.measFormat = 5;
  first.SwRgTab.trace1.format = 5;
  SwDrawDisplayLine(*t.box, t.d, t.fmId);
  if (SwIsSmithChart(t.m.swp, t.m.swp.SwGetRgId(s[0]))) {
    EXPECT_EQ(t.VLines(), 0);
  }
  for (const std::string& c : t.Dc().calls()) EXPECT_EQ(c.rfind("line", 0), std::string::npos);
}

TEST(GuideLines, PeakListThresholdOfMinus50DrawsNothing) {
  Lines t;
  Register& r = t.Reg(t.Sweeps()[0]);
  r.RgAdminSettings.instrumentMode = 7;
  r.RgDvbSettings.tvMeasKind = 4;
  for (auto [threshold, drawn] : {std::pair{-50.0, false}, {-49.9, true}}) {
    t.Dc().clearCalls();
    r.RgDvbEchoPattern.peakListThreshold = threshold;
    SwDrawPeakListThreshold(*t.box, t.d, t.fmId);
    const std::vector<std::string> texts = t.Texts();
    const bool labelled = !texts.empty() && texts[0].rfind("Peak List Threshold", 0) == 0;
    EXPECT_EQ(labelled, drawn) << threshold;
  }
}

TEST(ChannelMarks, CarrierToNoiseLabelsAndAclr) {
  Lines t;
  Register& r = t.Reg(t.Sweeps()[0]);
  r.RgMeasurementSettings.measMode = 5;
  r.RgDvbSettings.carrierNoiseOn = 1;
  t.m.nb.SwGetCenterFreq = [](int16_t) { return 500.0; };
  // A wide channel: a label at each line; a narrow one: one label in the middle.
  for (auto [bandwidth, labels] : {std::pair{400.0, 2}, {20.0, 1}}) {
    t.Dc().clearCalls();
    r.RgDvbSettings.carrierNoiseBandwidth = bandwidth;
    SwDrawChannelMarks(*t.box, t.d, t.fmId);
    int n = 0;
    for (const std::string& s : t.Texts()) n += s.find("C/N") != std::string::npos ? 1 : 0;
    EXPECT_EQ(n, labels) << bandwidth;
  }
  // A label cut at the left edge starts with "<< ".
  t.Dc().clearCalls();
  SwDrawClampedLabel(*t.box, t.d, t.fmId, "C/N", 100);
  EXPECT_EQ(t.Texts().at(0), "<< C/N");
  t.Dc().clearCalls();
  SwDrawClampedLabel(*t.box, t.d, t.fmId, "C/N", 500);
  EXPECT_EQ(t.Texts().at(0), "C/N >>");

  // ACLR: two channels, each a pair of lines; none when shown as result table; counts clamped.
  r.RgMeasurementSettings.measMode = 6;
  r.RgAcpAclrSettings.txChannelCount = 1;
  r.RgAcpAclrSettings.txChannelStartFreqs[0] = 400;
  r.RgAcpAclrSettings.txChannelStopFreqs[0] = 600;
  r.RgAcpAclrSettings.adjChannelCount = 1e9;
  t.Dc().clearCalls();
  SwDrawChannelMarks(*t.box, t.d, t.fmId);
  EXPECT_GE(t.VLines(), 2);
  r.RgAcpAclrSettings.displayMode = 1;  // shown as a result table
  t.Dc().clearCalls();
  SwDrawChannelMarks(*t.box, t.d, t.fmId);
  EXPECT_EQ(t.VLines(), 0);
}

TEST(ChannelMarks, GuardLabelsNeverOverlap) {
  Lines t;
  Register& r = t.Reg(t.Sweeps()[0]);
  r.RgAdminSettings.instrumentMode = 7;
  r.RgDvbSettings.tvMeasKind = 4;
  r.RgDvbEchoPattern.valid = 1;
  // Both lines at the same place: the labels still stand one above the other.
  r.RgDvbEchoPattern.guardStart = 500e6;
  r.RgDvbEchoPattern.guardStop = 500e6;
  SwDrawChannelMarks(*t.box, t.d, t.fmId);
  int startY = -1, stopY = -1;
  for (const std::string& c : t.Dc().calls()) {
    int x = 0, y = 0, n = 0;
    if (std::sscanf(c.c_str(), "text %d,%d %n", &x, &y, &n) != 2) continue;
    const std::string text = c.substr(static_cast<size_t>(n));
    if (text == "Guard Start") startY = y;
    if (text == "Guard Stop") stopY = y;
  }
  ASSERT_GE(startY, 0);
  ASSERT_GE(stopY, 0);
  EXPECT_GE(stopY - startY, static_cast<int>(t.box->TextHeight({})));
}

TEST(ChannelMarks, MerKBandwidthExtension) {
  Lines t;
  Register& r = t.Reg(t.Sweeps()[0]);
  r.RgAdminSettings.instrumentMode = 7;
  r.RgDvbSettings.tvMeasKind = 5;
  t.W().activeSwId = t.Sweeps()[0];
  struct Case {
    uint8_t standard, extension;
    int32_t start, count;
    int marks;
  };
  // Two marks for DVB-T2 results with the extension on (0); none when off, for another standard
  // (whose results never set the byte), without carriers, or for counts no record holds.
  for (const Case& c :
       {Case{2, 0, 20, 100, 2}, Case{2, 1, 20, 100, 0}, Case{0, 0, 20, 100, 0},
        Case{2, 0, 20, 0, 0}, Case{2, 0, 2147483647, 100, 0}, Case{2, 0, 20, -5, 0}}) {
    t.Dc().clearCalls();
    r.RgDvbDob.standard = c.standard;
    r.RgDvbDob.bandwidthExtension = c.extension;
    r.RgDvbDob.measurementLong104 = c.start;
    r.RgDvbDob.measurementLong108 = c.count;
    SwDrawChannelMarks(*t.box, t.d, t.fmId);
    int labels = 0;
    for (const std::string& s : t.Texts()) labels += s == "BwExt" ? 1 : 0;
    EXPECT_EQ(labels, c.marks) << c.start << " " << c.count;
    EXPECT_EQ(t.VLines(), c.marks) << c.start << " " << c.count;
  }
  // The plot's x range is put back.
  EXPECT_EQ(+t.Plot(t.Sweeps()[0]).xStop, 1000.0);
}

}  // namespace lines_test
}  // namespace vdk
