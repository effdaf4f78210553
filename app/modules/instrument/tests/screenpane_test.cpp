// The status pane of screen windows: font size by width, height by lines, and its drawing.
#include "modules/instrument/screenPane.h"

#include <gtest/gtest.h>
#include <platform/recording_dc.h>

#include <cmath>

#include "modules/sweep/pictBox.h"

namespace vdk {
namespace {

TEST(StatusPane, FontAndHeight) {
  // The size grows in proportion to the width, 7 points for each 642 units, so 1284 gives 14. A
  // width of 30 comes to 0.33 points, and the lower bound of 1 holds there and at width 0.
  EXPECT_EQ(StsFontPoints(642), 7);
  EXPECT_EQ(StsFontPoints(1284), 14);
  EXPECT_EQ(StsFontPoints(30), 1);
  EXPECT_EQ(StsFontPoints(0), 1);
  EXPECT_EQ(StsGetLineCount(""), -1);
  // The count is of line breaks and not of lines: three breaks give 3, a single line without one
  // gives 0, and empty text gives -1.
  EXPECT_EQ(StsGetLineCount("a\r\nb\r\nc\r\n"), 3);
  EXPECT_EQ(StsGetLineCount("one line"), 0);
  // The expected heights fit one line more than the count plus 4 units: (3 + 1) × 14 + 4 = 60. An
  // empty text, counted as -1, leaves just the 4.
  EXPECT_EQ(StsPaneHeight(3, 14), 60);
  EXPECT_EQ(StsPaneHeight(-1, 14), 4);
}

TEST(StatusPane, DrawnFieldsAndSkippedLines) {
  PictureBox box(
      [](int32_t w, int32_t h, platform::Color) {
        return std::make_unique<platform::RecordingDc>(platform::Size{w, h});
      },
      642, 600, [](const QString&) { return true; });
  auto& dc = static_cast<platform::RecordingDc&>(box.dc());
  const int32_t line = static_cast<int32_t>(std::lround(box.TextHeight(QString())));
  const int16_t height =
      StsDrawPane(box, 642, 480, {"17/12/26", "Measurement Setup", "10:00:00"},
                  "Center\t100 MHz\tRBW 1 kHz\r\nno tab here\r\nSpan\t10 MHz", 0x000000FF);
  EXPECT_EQ(height, line);
  // Other drawing calls are recorded too, so only texts and lines are kept before the order is
  // compared.
  std::vector<std::string> texts;
  for (const std::string& c : dc.calls())
    if (c.rfind("text ", 0) == 0 || c.rfind("line ", 0) == 0) texts.push_back(c);
  // The body starts one unit under the separating line. The text line without a tab takes no room:
  // Span follows Center at y + line.
  const int32_t y = 480 + line + 1;
  const std::vector<std::string> expected = {
      "text 6,480 17/12/26",
      texts[1],  // the centred caption, placed by its width
      texts[2],
      "line 0," + std::to_string(480 + line) + " 642," + std::to_string(480 + line),
      "text 6," + std::to_string(y) + " Center",
      "text 128," + std::to_string(y) + " 100 MHz",
      "text 243," + std::to_string(y) + " RBW 1 kHz",
      "text 6," + std::to_string(y + line) + " Span",
      "text 128," + std::to_string(y + line) + " 10 MHz"};
  EXPECT_EQ(texts, expected);
  EXPECT_NE(texts[1].find("Measurement Setup"), std::string::npos);

  // At twice the width the third field moves to 243 / 642 of it.
  dc.clearCalls();
  // 243 × 1284 / 642 = 486.
  StsDrawPane(box, 1284, 480, {}, "a\tb\tc", 0);
  bool third = false;
  for (const std::string& c : dc.calls()) third = third || c.rfind("text 486,", 0) == 0;
  EXPECT_TRUE(third);
}

TEST(StatusPane, GreyPictureByLuminance) {
  // This test reads pixels back, so it needs a real raster surface and not the recorder.
  PictureBox box(PbRasterSurfaces(), 3, 1, [](const QString&) { return true; });
  box.dc().setPixel(0, 0, platform::Rgb(255, 0, 0));
  box.dc().setPixel(1, 0, platform::Rgb(0, 255, 0));
  box.dc().setPixel(2, 0, platform::Rgb(10, 20, 200));
  ScRemapGrey(box);
  // 0.299 × 255 = 76.2; 0.587 × 255 = 149.7; 2.99 + 11.74 + 22.8 = 37.53.
  EXPECT_EQ(box.dc().getPixel(0, 0), platform::Rgb(76, 76, 76));
  EXPECT_EQ(box.dc().getPixel(1, 0), platform::Rgb(150, 150, 150));
  EXPECT_EQ(box.dc().getPixel(2, 0), platform::Rgb(38, 38, 38));
}

}  // namespace
}  // namespace vdk
