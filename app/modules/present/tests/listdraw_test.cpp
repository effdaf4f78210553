// The result-list engine on a recording surface: the font search, the column layout by format
// mode, the root-sign units and what the box keeps.
#include "modules/present/listDraw.h"

#include <gtest/gtest.h>

#include "modules/sweep/tests/draw_fakes.h"

namespace vdk::test {
namespace {

// The recording surface measures every character half the font's pixel height wide.
struct ListDraw : DrawWindow {
  // The size the box draws when asked for `points`.
  float Effective(float points) {
    const float kept = box->FontSize();
    box->SetFontSize(points);
    const float e = box->FontSize();
    box->SetFontSize(kept);
    return e;
  }
  SwListColumn Numbers(std::initializer_list<const char*> cells, int16_t mode) {
    SwListColumn c;
    c.FormatMode = mode;
    int i = 0;
    for (const char* t : cells) c.Cells[static_cast<size_t>(i++)] = t;
    // The engine measures cells 1 .. CellCount; the last entry repeats the longest for that.
    c.CellCount = static_cast<int16_t>(i);
    c.Cells[static_cast<size_t>(i)] = c.Cells[0];
    c.SetColours(i, kListTextColor);
    return c;
  }
  std::vector<std::string> Texts() { return Calls("text "); }
};

TEST(ListEngine, StartSizeComesFromTheRectangleOrTheRequestCappedAt20) {
  ListDraw t;
  struct Case {
    int32_t height;
    float requested;
    float start;
  };
  // A start below the smallest legible size starts there.
  for (const Case& c : {Case{100, 0, kPbLegibleFontSize}, Case{1000, 0, 20},
                        Case{30, 0, kPbLegibleFontSize}, Case{100, 30, 20}, Case{100, 7, 7}}) {
    std::array<SwListColumn, 1> cols{};
    const std::array<SwpSwRect, 1> rects{{{0, 0, 500, c.height}}};
    EXPECT_EQ(SwListGetFontSize(*t.box, t.str, rects, cols, c.requested), t.Effective(c.start))
        << c.height << " " << c.requested;
  }
}

TEST(ListEngine, TheNarrowestFitDecidesForEveryColumnAndStuckSizesStopAtTheLegibleSize) {
  ListDraw t;
  std::array<SwListColumn, 2> cols{t.Numbers({"1.5", "123456.5"}, 10),
                                   t.Numbers({"1.5", "123456.5"}, 10)};
  // Both 1000 px high (start 20); the second is narrow.
  std::array<SwpSwRect, 2> rects{{{0, 0, 600, 1000}, {600, 0, 700, 1000}}};
  const float size = SwListGetFontSize(*t.box, t.str, rects, cols, 0);
  EXPECT_LT(size, t.Effective(20));
  SwListColumn alone = cols[1];
  EXPECT_EQ(SwListGetFontSize(*t.box, t.str, std::span(rects).subspan(1), std::span(&alone, 1), 0),
            size);

  // A column that never fits: 10 % steps down to the smallest legible size, then stop.
  std::array<SwpSwRect, 1> tiny{{{0, 0, 2, 1000}}};
  std::array<SwListColumn, 1> wide{t.Numbers({"x", "123456789"}, 10)};
  EXPECT_EQ(SwListGetFontSize(*t.box, t.str, tiny, wide, 12.0f), t.Effective(kPbLegibleFontSize));
}

TEST(ListEngine, FormatModesPlaceValuesAndUnits) {
  // 12 points = 16 px high, 8 px per character: four blanks are 32 px; integer parts up to 24,
  // decimal parts up to 24, no units: 80 px of content in a 400 px column leaves 320 free.
  ListDraw t;
  const std::array<SwpSwRect, 1> rects{{{0, 0, 400, 1000}}};
  auto draw = [&](SwListColumn c) {
    t.Dc().clearCalls();
    std::array<SwListColumn, 1> cols{std::move(c)};
    SwListDraw(*t.box, t.str, rects, cols, 12);
    return t.Texts();
  };
  // Rows 1..3 sit on lines 2..4: 16 px apart, half a line (8) down.
  // Decimal-aligned with the free width four fifths to the left: separators at 32 + 24 + 256.
  EXPECT_EQ(draw(t.Numbers({"12.5", "3.25", "100"}, 10)),
            (std::vector<std::string>{"text 296,24 12.5", "text 304,40 3.25", "text 288,56 100"}));
  // Mode 2 keeps the free width out: left-aligned four blanks from the edge.
  EXPECT_EQ(draw(t.Numbers({"12.5", "3.25", "100"}, 2)),
            (std::vector<std::string>{"text 32,24 12.5", "text 32,40 3.25", "text 32,56 100"}));
  // Right-aligned: every value ends at the decimal column's end (24 + 256 + 24).
  EXPECT_EQ(draw(t.Numbers({"12.5", "3.25", "100"}, 6)),
            (std::vector<std::string>{"text 272,24 12.5", "text 272,40 3.25", "text 280,56 100"}));

  // Units right-aligned in their column (mode 10) end at the same x; a root mark draws "v" and
  // "/" overlapping, then the rest after its filler.
  SwListColumn u = t.Numbers({"1.5", "2.5"}, 10);
  u.Units[0] = QStringLiteral("dBm/") + QChar(kRootMark) + QStringLiteral(" Hz");
  u.Units[1] = QStringLiteral("dB");
  u.Units[2] = u.Units[0];
  // IntW 8, DecW 16; the widest unit is 9 bytes of UTF-8 (72 px) + 32 = 104; total 160, free
  // 240: X1 = 40 + 192, X2 = 232 + 16 + 32; units end at X2 + 104 - 32 - 16.
  const auto texts = draw(u);
  EXPECT_EQ(texts, (std::vector<std::string>{"text 224,24 1.5", "text 264,24 dBm/", "text 296,24 v",
                                             "text 298,24 /", "text 306,24 Hz", "text 224,40 2.5",
                                             "text 320,40 dB"}));
}

TEST(ListEngine, TheBoxKeepsItsFontAndTextColourAndTheLineHeightIsReturned) {
  ListDraw t;
  PbSetFont(*t.box, QStringLiteral("Courier New"), 9);
  t.box->SetForeColor(0x00123456);
  std::array<SwListColumn, 2> cols{t.Numbers({"1", "2"}, 3), t.Numbers({"3"}, 4)};
  cols[0].Colours[1] = kListRed;
  cols[1].CellCount = 0;  // only its header
  cols[1].Header = QStringLiteral("Head");
  const std::array<SwpSwRect, 2> rects{{{0, 0, 300, 400}, {300, 0, 600, 400}}};
  EXPECT_EQ(SwListDraw(*t.box, t.str, rects, cols, 12), 16);
  EXPECT_EQ(t.box->FontName(), QStringLiteral("Courier New"));
  EXPECT_EQ(t.box->FontSize(), t.Effective(9));
  EXPECT_EQ(t.box->ForeColor(), 0x00123456u);
  // The header is centred on line 1; the empty column draws nothing else.
  EXPECT_EQ(t.Texts().back(), "text 434,8 Head");
}

TEST(ListEngine, ColumnRectanglesTouchWithoutGaps) {
  const SwpSwRect area{10, 5, 110, 50};
  const std::array<double, 3> f{0.25, 0.5, 0.25};
  std::vector<std::vector<int32_t>> got;
  for (const SwpSwRect& r : SwListFractionRects(area, f)) got.push_back(Box(r));
  EXPECT_EQ(
      got, (std::vector<std::vector<int32_t>>{{11, 5, 36, 50}, {36, 5, 86, 50}, {86, 5, 111, 50}}));
  got.clear();
  for (const SwpSwRect& r : SwListEqualRects({0, 0, 10, 9}, 4)) got.push_back(Box(r));
  // 2.5 wide: halves round to even.
  EXPECT_EQ(got, (std::vector<std::vector<int32_t>>{
                     {0, 0, 2, 9}, {2, 0, 4, 9}, {4, 0, 6, 9}, {6, 0, 8, 9}}));
}

}  // namespace
}  // namespace vdk::test
