// The preview's drawing on raster and recording surfaces: text blocks of a window's picture, the
// margin frame, outlines, handles that a second drawing removes, erasing that redraws what lay
// above, and the rubber band.
#include "modules/files/previewDraw.h"

#include <gtest/gtest.h>
#include <platform/raster_dc.h>
#include <platform/recording_dc.h>

#include <algorithm>
#include <optional>
#include <thread>

#include "modules/files/printing.h"
#include "modules/files/tests/print_fakes.h"

namespace vdk {
namespace {

constexpr platform::Color NotXorGrey(platform::Color under) {
  return ~(kPvLightGrey ^ under) & 0x00FFFFFF;
}

SurfaceFactory RecordingSurfaces(platform::RecordingDc** last) {
  return [last](int32_t w, int32_t h, platform::Color) -> std::unique_ptr<platform::Dc> {
    auto dc = std::make_unique<platform::RecordingDc>(platform::Size{w, h});
    *last = dc.get();
    return dc;
  };
}

std::vector<std::string> TextsOf(const platform::RecordingDc& dc) {
  std::vector<std::string> out;
  for (const std::string& c : dc.calls())
    if (c.rfind("text ", 0) == 0) out.push_back(c);
  return out;
}

TEST(PreviewTexts, BlocksTakeTheirBandsAndLeaveTheGraphRect) {
  test::FakeWindowView view;
  view.windows[1] = {kPrnKindSweep, 400, 200};
  view.windows[2] = {kPrnKindScreen, 400, 200};
  platform::RecordingDc* dc = nullptr;
  PictureBox box(RecordingSurfaces(&dc), 1, 1);
  PrnPicture pic;
  pic.windowId = 1;
  int32_t rect[4];

  // Nothing to show: the whole picture is graph, nothing is written.
  PvDrawWindowTexts(box, 400, 300, pic, view, 15, rect);
  EXPECT_EQ((std::array{rect[0], rect[1], rect[2], rect[3]}), (std::array{0, 0, 400, 300}));
  EXPECT_TRUE(TextsOf(*dc).empty());

  // Three lines of 40 characters: 40 blanks fit the width less 2 (half a font height each).
  view.descriptions[1] = {"one", "two", "three"};
  pic.descriptionShare = 0.2f;
  PvDrawWindowTexts(box, 400, 300, pic, view, 15, rect);
  const double blank = box.TextWidth(" ");
  EXPECT_LE(40 * blank, 398);
  EXPECT_GT(41 * blank, 398 - 40);
  const int32_t lh = static_cast<int32_t>(box.TextHeight(QString()));
  EXPECT_EQ(rect[3], 300 - 2 - 3 * lh);
  const auto texts = TextsOf(*dc);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0], "text 1," + std::to_string(rect[3] + 2) + " one");
  EXPECT_EQ(texts[2], "text 1," + std::to_string(rect[3] + 2 + 2 * lh) + " three");

  // A screen window's status: heads left, centred, right; rows at 5, w/4 and 3w/4; a row without
  // a TAB takes no line.
  pic.windowId = 2;
  view.status = true;
  view.statusRows = "a\tb\tc\r\nnot a row\r\nd\te\r\nlast";
  PvDrawWindowTexts(box, 400, 300, pic, view, 15, rect);
  const auto status = TextsOf(*dc);
  const int32_t sh = static_cast<int32_t>(box.TextHeight(QString()));
  const int32_t rowY = rect[3] + sh + 2;
  EXPECT_NE(
      std::find(status.begin(), status.end(), "text 5," + std::to_string(rect[3] + 1) + " Left"),
      status.end());
  const std::vector<std::string> rows(status.end() - 5, status.end());
  EXPECT_EQ(rows, (std::vector<std::string>{"text 5," + std::to_string(rowY) + " a",
                                            "text 100," + std::to_string(rowY) + " b",
                                            "text 300," + std::to_string(rowY) + " c",
                                            "text 5," + std::to_string(rowY + sh) + " d",
                                            "text 100," + std::to_string(rowY + sh) + " e"}));

  // Blocks taller than the picture leave 2 pixels for the graph.
  pic.windowId = 1;
  pic.title = true;
  pic.titleShare = 0.5f;
  view.descriptions[1] = QStringList(30, "x");
  PvDrawWindowTexts(box, 400, 60, pic, view, 15, rect);
  EXPECT_EQ(rect[3], rect[1] + 2);
}

// A description's font fits as a fit from scratch does, whatever was fitted before it: for each
// kind of surface, width, line length and band, first and again.
TEST(PreviewTexts, DescriptionFontsFitAsFromScratchWhateverCameBefore) {
  const struct {
    SurfaceFactory surfaces;
    int32_t width, chars, band;
  } cases[] = {
      {PbRasterSurfaces(), 400, 40, 60}, {PbRasterSurfaces(), 300, 40, 60},
      {PbRasterSurfaces(), 400, 30, 60}, {PbRasterSurfaces(), 400, 40, 6},
      {PbScreenSurfaces(), 400, 40, 60}, {PbScreenSurfaces(), 300, 40, 60},
  };
  const auto fit = [](const auto& c) {
    PictureBox box(c.surfaces, 1, 1);
    PvFitDescriptionFont(box, QStringLiteral("Arial"), c.width, c.chars, c.band, 3, 15);
    return box.FontSize();
  };
  for (int round = 0; round < 2; ++round)
    for (const auto& c : cases) {
      // From scratch: in a thread of its own, which has fitted nothing.
      float fresh = 0;
      std::thread([&] { fresh = fit(c); }).join();
      EXPECT_EQ(fit(c), fresh) << round << ": " << c.width << " " << c.chars << " " << c.band;
    }
}

struct DrawFixture : ::testing::Test {
  DrawFixture() {
    pv.PvScale = 40.0f / 96.0f;  // 40 pixels per inch
    pv.clientWidth = 330;
    pv.clientHeight = 468;
    pages.PrnClampMargins(0);  // page area (40, 40, 250, 388)
    draw.preview = &raster;
    draw.surfaces = PbRasterSurfaces();
  }
  test::FakeWindowView view;
  std::optional<PrinterCaps> caps;
  PrintPages pages{[this] { return caps; }, view};
  PreviewPages pv{pages};
  PreviewDrawing draw{pv, view};
  platform::RasterDc raster{330, 468};

  platform::Color at(int32_t x, int32_t y) { return raster.getPixel(x, y); }
  void place(int k, int16_t id, PrnPixelRect r, int16_t order, bool border = true) {
    PrnPicture& pic = pages.page(0).pictures[k];
    pic = PrnPicture{};
    pic.windowId = id;
    pic.preview = r;
    pic.order = order;
    pic.border = border;
    pic.redraw = true;
    view.windows[id] = {kPrnKindSweep, 100, 100};
    PrnPixelRect copy = r;
    pic.rect = pv.PvPixelRectToInches(copy, 0);
  }
  // Picture 0 drawn into the preview, and the same picture drawn by a new preview over the given
  // surfaces: true when the two pictures are the same.
  bool drawnAsANewPreviewDrawsIt(SurfaceFactory surfaces) {
    raster.clear(0x00FFFFFF);
    draw.PvDrawPicture(0, 0);
    PreviewDrawing fresh{pv, view};
    fresh.surfaces = std::move(surfaces);
    platform::RasterDc expected{330, 468};
    fresh.preview = &expected;
    fresh.PvDrawPicture(0, 0);
    return raster.pixels() == expected.pixels();
  }
};

TEST_F(DrawFixture, AnEmptyPageShowsTheDashedFrameOutsideTheArea) {
  int busy = 0;
  draw.busy = [&busy](bool) { ++busy; };
  draw.PvRedrawPage(0);
  EXPECT_EQ(busy, 0);
  EXPECT_EQ(at(40, 40), 0x00FFFFFFu);  // inside: white
  // The frame runs on x = 39 and y = 39, dashed: grey somewhere, white somewhere.
  int grey = 0;
  int white = 0;
  for (int32_t x = 39; x < 290; ++x) (at(x, 39) == kPvLightGrey ? grey : white)++;
  EXPECT_GT(grey, 50);
  EXPECT_GT(white, 10);
  EXPECT_EQ(at(100, 38), 0x00FFFFFFu);
  int rightEdge = 0;
  for (int32_t y = 39; y < 428; ++y) rightEdge += at(290, y) == kPvLightGrey;
  EXPECT_GT(rightEdge, 100);
}

TEST_F(DrawFixture, PicturesOutlinesAndToggledHandles) {
  place(0, 1, {60, 60, 100, 80}, 0);
  place(1, 2, {100, 100, 100, 80}, 1, false);
  view.colors[2] = 0x0000FF00;
  pages.page(0).pictureCount = 2;
  pages.page(0).selectedPicture = 0;
  pages.page(0).blackWhite = true;
  draw.PvRedrawPage(0);
  EXPECT_EQ(view.painted, (std::vector<int16_t>{1, 2}));
  EXPECT_EQ(view.paintedBlackWhite, (std::vector<bool>{true, true}));
  EXPECT_EQ(at(80, 80), 0x000000FFu);     // the lower picture
  EXPECT_EQ(at(150, 150), 0x0000FF00u);   // the upper one covers the overlap
  EXPECT_EQ(at(100, 100), kPvLightGrey);  // its outline: grey without a border
  EXPECT_EQ(at(120, 60), 0u);             // the lower one's black outline

  // Handles 7 x 7 at the eight points, toggled: the redraw drew them, a second drawing removes
  // them, a third brings them back.
  const std::vector<platform::Color> before = raster.pixels();
  EXPECT_EQ(at(110, 60), NotXorGrey(0));  // top middle, on the black outline
  EXPECT_EQ(at(107, 57), NotXorGrey(0x00FFFFFF));
  EXPECT_EQ(at(106, 57), 0x00FFFFFFu);
  EXPECT_EQ(at(114, 60), 0u);
  draw.PvDrawSelection(true, pages.page(0).pictures[0].preview, 0);
  EXPECT_EQ(at(110, 60), 0u);
  EXPECT_EQ(at(107, 57), 0x00FFFFFFu);
  draw.PvDrawSelection(true, pages.page(0).pictures[0].preview, 0);
  EXPECT_EQ(raster.pixels(), before);

  // The rubber band likewise.
  draw.DrawDragFrame({70, 70, 50, 50});
  EXPECT_NE(raster.pixels(), before);
  draw.DrawDragFrame({70, 70, 50, 50});
  EXPECT_EQ(raster.pixels(), before);
}

TEST_F(DrawFixture, ErasingTheLowerPictureRedrawsTheUpperOnTop) {
  place(0, 1, {60, 60, 100, 80}, 0);
  place(1, 2, {100, 100, 100, 80}, 1);
  view.colors[2] = 0x0000FF00;
  pages.page(0).pictureCount = 2;
  pages.page(0).selectedPicture = 0;
  draw.PvRedrawPage(0);
  view.painted.clear();

  // Picture 0 moves away to the bottom; its old place is cleared, what it touched redrawn.
  const PrnRect old = pages.page(0).pictures[0].rect;
  pages.page(0).pictures[0].preview = {60, 300, 100, 80};
  pages.page(0).pictures[0].rect = pv.PvPixelRectToInches(pages.page(0).pictures[0].preview, 0);
  draw.PvErasePicture(0, old, 0);
  draw.PvDrawPictures(0);
  EXPECT_EQ(view.painted, (std::vector<int16_t>{1, 2}));
  EXPECT_EQ(at(80, 80), 0x00FFFFFFu);    // the old place is empty
  EXPECT_EQ(at(150, 150), 0x0000FF00u);  // the upper picture is whole
  EXPECT_EQ(at(80, 320), 0x000000FFu);   // the moved one at its new place
}

// A page drawn anew shows the same whatever the surface held before: around and under pictures
// that overlap, reach past the surface's edge or come from a window that cannot say its size.
TEST_F(DrawFixture, ARedrawnPageLeavesNothingOfWhatTheSurfaceHeld) {
  place(0, 1, {60, 60, 100, 80}, 0);
  place(1, 2, {100, 100, 100, 80}, 1);
  place(2, 3, {280, 400, 100, 100}, 2);
  place(3, 4, {45, 300, 60, 40}, 3);
  view.windows[4] = {kPrnKindSweep, 0, 0};
  view.colors[2] = 0x0000FF00;
  pages.page(0).pictureCount = 4;
  draw.PvRedrawPage(0);  // the window pictures' box is made
  draw.PvRedrawPage(0);
  const std::vector<platform::Color> fresh = raster.pixels();
  raster.fillRect({0, 0, raster.width(), raster.height()}, 0x00123456);
  draw.PvRedrawPage(0);
  EXPECT_EQ(raster.pixels(), fresh);
}

// The stretch of a w x h picture into `to` of a surface, inside its clip: destination pixel i of
// n covers the source pixels from i * w / n up to (i + 1) * w / n (at least one).
void AverageStretch(platform::RasterDc& t, const PrnPixelRect& to,
                    const std::vector<platform::Color>& src, int32_t w, int32_t h) {
  const auto span = [](int32_t i, int32_t n, int32_t size) {
    const auto a = static_cast<int32_t>(int64_t{i} * size / n);
    const auto b = static_cast<int32_t>(int64_t{i + 1} * size / n);
    return std::pair{std::min(a, size - 1), std::max(b, std::min(a, size - 1) + 1)};
  };
  for (int32_t y = 0; y < to.height; ++y)
    for (int32_t x = 0; x < to.width; ++x) {
      const int32_t px = to.left + x, py = to.top + y;
      if (px < 0 || py < 0 || px >= t.width() || py >= t.height()) continue;
      if (const auto& clip = t.clipRect();
          clip && (px < clip->left || px >= clip->right || py < clip->top || py >= clip->bottom))
        continue;
      const auto [x0, x1] = span(x, to.width, w);
      const auto [y0, y1] = span(y, to.height, h);
      uint32_t sum[3] = {0, 0, 0};
      for (int32_t sy = y0; sy < y1; ++sy)
        for (int32_t sx = x0; sx < x1; ++sx)
          for (int ch = 0; ch < 3; ++ch)
            sum[ch] += (src[static_cast<size_t>(sy * w + sx)] >> (8 * ch)) & 0xFF;
      const uint32_t k = static_cast<uint32_t>((x1 - x0) * (y1 - y0));
      platform::Color c = 0;
      for (int ch = 0; ch < 3; ++ch) c |= ((sum[ch] + k / 2) / k) << (8 * ch);
      t.pixels()[static_cast<size_t>(py * t.width() + px)] = c;
    }
}

TEST_F(DrawFixture, APictureIsItsWindowWithTextsAndGraphStretchedIntoPlace) {
  // Graphs of distinct pixels (their unused top byte set too), a new pattern each time, under
  // title and description bands that come and go; each place shows the window picture as one
  // stretch of the whole, each pixel the rounded mean of the window pixels it covers (a shrink
  // drops no line), nothing left of the picture drawn before.
  uint32_t seed = 1;
  view.drawGraph = [&seed](int16_t, PictureBox& box) {
    auto& px = dynamic_cast<platform::RasterDc&>(box.dc()).pixels();
    for (size_t i = 0; i < px.size(); ++i)
      px[i] = static_cast<platform::Color>((i + seed) * 2654435761u);
  };
  struct Case {
    PrnPixelRect to;
    std::optional<platform::Rect> clip;
    float title;  // its share, 0 for none
    float description;
    QStringList lines;
  };
  const Case cases[] = {
      {{20, 30, 90, 50}, {}, 0.1f, 0.15f, {"one", "two"}},         // shrunk
      {{10, 10, 300, 420}, {}, 0.25f, 0.4f, {"one"}},              // enlarged, wider bands
      {{-15, -7, 120, 90}, {}, 0, 0.2f, {}},                       // off the top left, no bands
      {{280, 430, 100, 80}, {}, 0.1f, 0.2f, {"one", "two", "3"}},  // off the bottom right
      {{40, 40, 200, 150}, {{60, 55, 170, 120}}, 0.3f, 0.45f, {"one", "two"}},  // clipped
      // The first one again, off the top and off the left.
      {{20, -12, 90, 50}, {}, 0.1f, 0.15f, {"one", "two"}},
      {{-10, 30, 90, 50}, {}, 0.1f, 0.15f, {"one", "two"}},
  };
  for (const Case& c : cases) {
    ++seed;
    place(0, 1, c.to, 0);
    PrnPicture& pic = pages.page(0).pictures[0];
    pic.preview = c.to;
    pic.title = c.title > 0;
    pic.titleShare = c.title;
    pic.descriptionShare = c.description;
    view.descriptions.erase(1);
    if (!c.lines.isEmpty()) view.descriptions[1] = c.lines;
    pages.page(0).pictureCount = 1;
    raster.clear(0x00FFFFFF);
    raster.setClipRect(c.clip);
    draw.PvDrawPicture(0, 0);

    // The window picture on a surface of its own: texts, then the graph copied into its place.
    platform::RasterDc expected{330, 468};
    expected.setClipRect(c.clip);
    PictureBox window(PbRasterSurfaces(), 1, 1);
    // On the canvas the print job draws too.
    int32_t width = 0, height = 0;
    pages.PrnGetCanvasSize(0, 0, width, height);
    int32_t rect[4];
    PvDrawWindowTexts(window, width, height, pic, view, pv.tppY, rect);
    ASSERT_LE(rect[3], height);
    PictureBox graph(PbRasterSurfaces(), rect[2] - rect[0], rect[3] - rect[1]);
    view.drawGraph(1, graph);
    window.dc().blit({rect[0], rect[1], rect[2], rect[3]},
                     dynamic_cast<platform::RasterDc&>(graph.dc()).pixels().data(),
                     graph.ScaleWidth(), graph.ScaleHeight());
    AverageStretch(expected, c.to, dynamic_cast<platform::RasterDc&>(window.dc()).pixels(), width,
                   height);
    draw.preview = &expected;
    draw.PvDrawOutline(0, 0);
    draw.preview = &raster;
    EXPECT_TRUE(raster.pixels() == expected.pixels()) << c.to.left << "," << c.to.top;
  }
}

TEST_F(DrawFixture, AGraphDrawnAgainShowsWhatItDrawsNowWhateverWasDrawnBefore) {
  // Graphs drawn through the surface (so that an unchanged one is known again), in the order
  // A, B, A, A at one place and then A at a place of another size: each picture is the one a
  // new preview draws.
  int variant = 0;
  view.drawGraph = [&variant](int16_t, PictureBox& box) {
    platform::Dc& dc = box.dc();
    dc.fillRect({0, 0, box.ScaleWidth(), box.ScaleHeight()}, 0x00200000);
    dc.selectPen({platform::PenStyle::Solid, 1, variant == 0 ? 0x0000FFFFu : 0x00FF00FFu});
    for (int32_t x = 3 + variant; x < box.ScaleWidth(); x += 7) {
      dc.moveTo(x, 0);
      dc.lineTo(x, box.ScaleHeight());
    }
  };
  struct Step {
    int variant;
    PrnPixelRect to;
  };
  const Step steps[] = {{0, {20, 30, 45, 40}},
                        {1, {20, 30, 45, 40}},
                        {0, {20, 30, 45, 40}},
                        {0, {20, 30, 45, 40}},
                        {0, {20, 30, 60, 55}}};
  for (const Step& st : steps) {
    variant = st.variant;
    place(0, 1, st.to, 0);
    pages.page(0).pictureCount = 1;
    EXPECT_TRUE(drawnAsANewPreviewDrawsIt(PbRasterSurfaces()))
        << "variant " << st.variant << " at " << st.to.width << "x" << st.to.height;
  }
}

// On screen surfaces (which draw text) an unchanged graph under texts that change: each picture
// shows the texts drawn now, as a new preview draws it, however often the same graph came before.
TEST_F(DrawFixture, AnUnchangedGraphUnderNewTextsShowsTheTextsDrawnNow) {
  view.drawGraph = [](int16_t, PictureBox& box) {
    platform::Dc& dc = box.dc();
    dc.fillRect({0, 0, box.ScaleWidth(), box.ScaleHeight()}, 0x00200000);
    dc.selectPen({platform::PenStyle::Solid, 1, 0x0000FFFFu});
    for (int32_t x = 3; x < box.ScaleWidth(); x += 7) {
      dc.moveTo(x, 0);
      dc.lineTo(x, box.ScaleHeight());
    }
  };
  draw.surfaces = PbScreenSurfaces();
  // A shrink of the 100 x 100 window and an enlargement.
  for (const PrnPixelRect to : {PrnPixelRect{20, 30, 90, 80}, PrnPixelRect{20, 30, 150, 160}})
    for (const char* line : {"one", "one", "MMMM WWWW", "MMMM WWWW", "one"}) {
      place(0, 1, to, 0);
      PrnPicture& pic = pages.page(0).pictures[0];
      pic.title = true;
      pic.titleShare = 0.2f;
      pic.descriptionShare = 0.3f;
      view.descriptions[1] = {QString::fromLatin1(line)};
      pages.page(0).pictureCount = 1;
      EXPECT_TRUE(drawnAsANewPreviewDrawsIt(PbScreenSurfaces())) << to.width << " under " << line;
    }
}

// The graphs of a page's pictures of one size follow each other on one surface: each graph finds
// it as a new surface of its size would be, in pixels, digest and drawing state, whatever the
// graph before it left there; the page is the one a new preview draws.
TEST_F(DrawFixture, EachGraphFindsItsSurfaceNewWhateverTheGraphBeforeLeft) {
  int graphs = 0;
  view.drawGraph = [&graphs](int16_t id, PictureBox& box) {
    SCOPED_TRACE(graphs);
    ++graphs;
    PictureBox made(PbRasterSurfaces(), box.ScaleWidth(), box.ScaleHeight());
    auto& d = dynamic_cast<platform::RasterDc&>(box.dc());
    auto& n = dynamic_cast<platform::RasterDc&>(made.dc());
    EXPECT_TRUE(d.pixels() == n.pixels());
    EXPECT_EQ(d.lineage(), n.lineage());
    EXPECT_TRUE(d.pen() == n.pen());
    EXPECT_TRUE(d.brush() == n.brush());
    EXPECT_TRUE(d.font() == n.font());
    EXPECT_EQ(d.textColor(), n.textColor());
    EXPECT_EQ(d.bkColor(), n.bkColor());
    EXPECT_EQ(d.bkMode(), n.bkMode());
    EXPECT_EQ(d.textAlign(), n.textAlign());
    EXPECT_EQ(d.rop2(), n.rop2());
    EXPECT_EQ(d.clipRect(), n.clipRect());
    EXPECT_TRUE(d.currentPosition() == n.currentPosition());
    // All a new surface does not have.
    d.fillRect({0, 0, box.ScaleWidth(), box.ScaleHeight()},
               0x00200000u * static_cast<uint32_t>(id));
    d.selectPen({platform::PenStyle::Dash, 3, 0x00123456});
    d.selectBrush({platform::BrushStyle::Null, 0x00654321});
    d.selectFont({"Courier", -30, 700, true, true, 900});
    d.setTextColor(0x0000FF00);
    d.setBkColor(0);
    d.setBkMode(platform::BkMode::Transparent);
    d.setTextAlign(platform::kTaRight | platform::kTaBottom);
    d.setRop2(platform::Rop2::XorPen);
    d.setClipRect(platform::Rect{2, 2, 9, 9});
    d.moveTo(5, 6);
    d.lineTo(8, 1);
  };
  for (int k = 0; k < 3; ++k) place(k, static_cast<int16_t>(k + 1), {20 + 60 * k, 30, 50, 40}, k);
  pages.page(0).pictureCount = 3;
  draw.PvRedrawPage(0);
  draw.PvRedrawPage(0);
  EXPECT_EQ(graphs, 6);

  PreviewDrawing fresh{pv, view};
  fresh.surfaces = PbRasterSurfaces();
  platform::RasterDc expected{330, 468};
  fresh.preview = &expected;
  fresh.PvRedrawPage(0);
  // The pictures are those a new preview draws (the dashed frame's dashes go on from the last).
  int differing = 0;
  for (int k = 0; k < 3; ++k)
    for (int32_t y = 30; y < 70; ++y)
      for (int32_t x = 20 + 60 * k; x < 70 + 60 * k; ++x)
        differing += raster.getPixel(x, y) != expected.getPixel(x, y);
  EXPECT_EQ(differing, 0);
}

TEST_F(DrawFixture, AGreyOutlineStaysInsideThePreviewsEdge) {
  place(0, 1, {0, 10, 330, 50}, 0, false);
  pages.page(0).pictures[0].preview = {0, 10, 330, 50};
  pages.page(0).pictureCount = 1;
  draw.PvDrawOutline(0, 0);
  EXPECT_EQ(at(328, 30), kPvLightGrey);  // one pixel inside the right edge
  EXPECT_EQ(at(329, 30), 0x00FFFFFFu);
}

}  // namespace
}  // namespace vdk
