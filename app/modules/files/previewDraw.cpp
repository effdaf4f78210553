#include "modules/files/previewDraw.h"

#include <platform/raster_dc.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <typeinfo>
#include <vector>

#include "modules/files/printing.h"
#include "modules/shell/fonts.h"

namespace vdk {

namespace {

// The source span [first, first + count) that each destination pixel of a stretch from `source`
// to `dest` pixels averages: the spans follow each other, so every source pixel counts in exactly
// one destination pixel (a thin line is never dropped by a shrink); a stretch that enlarges
// repeats a source pixel.
struct Spans {
  std::vector<int32_t> first;
  std::vector<int32_t> count;
};

Spans SpansOf(int32_t dest, int32_t source, int32_t from, int32_t to) {
  Spans s;
  s.first.reserve(static_cast<size_t>(to - from));
  s.count.reserve(static_cast<size_t>(to - from));
  for (int32_t i = from; i < to; ++i) {
    const auto a = static_cast<int32_t>(int64_t{i} * source / dest);
    const auto b = static_cast<int32_t>(int64_t{i + 1} * source / dest);
    s.first.push_back(std::min(a, source - 1));
    s.count.push_back(std::max(b - a, 1));
  }
  return s;
}

// What a stretch of a sw x sh picture into dest pixels works out before it sums: the column spans
// of destination columns [c0, c1), the row spans of rows [r0, r1), and the reciprocals of each
// column's pixel count per count of source rows (a stretch has at most two such counts but at
// its last row). A page's pictures are stretched alike at each drawing: kept for the last few.
struct StretchGeometry {
  int32_t destWidth, destHeight, sw, sh, c0, c1, r0, r1;
  Spans cols, rows;
  std::vector<std::pair<uint32_t, std::vector<uint64_t>>> reciprocals;
};

StretchGeometry& GeometryOf(int32_t destWidth, int32_t destHeight, int32_t sw, int32_t sh,
                            int32_t c0, int32_t c1, int32_t r0, int32_t r1) {
  thread_local std::vector<std::unique_ptr<StretchGeometry>> kept;  // the last used first
  const auto found = std::find_if(kept.begin(), kept.end(), [&](const auto& k) {
    return k->destWidth == destWidth && k->destHeight == destHeight && k->sw == sw && k->sh == sh &&
           k->c0 == c0 && k->c1 == c1 && k->r0 == r0 && k->r1 == r1;
  });
  if (found != kept.end()) {
    std::rotate(kept.begin(), found, found + 1);
    return *kept.front();
  }
  constexpr size_t kKept = 24;  // more than the pictures of a page
  if (kept.size() >= kKept) kept.pop_back();
  kept.insert(kept.begin(),
              std::make_unique<StretchGeometry>(StretchGeometry{destWidth,
                                                                destHeight,
                                                                sw,
                                                                sh,
                                                                c0,
                                                                c1,
                                                                r0,
                                                                r1,
                                                                SpansOf(destWidth, sw, c0, c1),
                                                                SpansOf(destHeight, sh, r0, r1),
                                                                {}}));
  return *kept.front();
}

// Adds a row of pixels to the column sums: red and blue into `rb`, green into `g`. The loop is
// the whole cost of a stretch; GCC vectorises it only when asked.
#if defined(__GNUC__) && !defined(__clang__)
__attribute__((optimize("tree-vectorize")))
#endif
void AddColumns(uint32_t* __restrict rb, uint32_t* __restrict g, const platform::Color* __restrict p,
                int32_t n, bool first) {
  if (first) {
    for (int32_t x = 0; x < n; ++x) {
      rb[x] = p[x] & 0x00FF00FFu;
      g[x] = p[x] & 0x0000FF00u;
    }
    return;
  }
  for (int32_t x = 0; x < n; ++x) {
    rb[x] += p[x] & 0x00FF00FFu;
    g[x] += p[x] & 0x0000FF00u;
  }
}

// Stretches a sw x sh picture into `to` of a raster surface, each destination pixel the average of
// the source pixels it covers, inside the surface and its clip. `row(y)` gives the source row y
// with `at` (a graph's rectangle, or empty) read from `graphRow(y - at.top)` instead.
// The rows of a destination row are summed per source column first, red and blue in the two
// 16-bit halves of one word (a span of at most 256 rows fits), then the columns of each pixel.
// With `keep`, the rows that show the graph alone are taken from it where it has them, and
// whole rows worked out are put into it; with `texts`, so are the rows that show none of the
// graph, taken again while the source rows they come from are what `texts` holds of them.
template <class Row, class GraphRow>
void AverageInto(platform::RasterDc& t, const PrnPixelRect& to, int32_t sw, int32_t sh, Row row,
                 const platform::Rect& at, GraphRow graphRow,
                 PreviewDrawing::StretchedGraph* keep = nullptr,
                 PreviewDrawing::StretchedTexts* texts = nullptr) {
  if (sw <= 0 || sh <= 0 || to.width <= 0 || to.height <= 0) return;
  int32_t left = std::max(to.left, 0), top = std::max(to.top, 0);
  int32_t right = std::min(to.left + to.width, t.width());
  int32_t bottom = std::min(to.top + to.height, t.height());
  if (const std::optional<platform::Rect>& clip = t.clipRect()) {
    left = std::max(left, clip->left);
    top = std::max(top, clip->top);
    right = std::min(right, clip->right);
    bottom = std::min(bottom, clip->bottom);
  }
  if (left >= right || top >= bottom) return;
  StretchGeometry& geometry = GeometryOf(to.width, to.height, sw, sh, left - to.left,
                                         right - to.left, top - to.top, bottom - to.top);
  const Spans& cols = geometry.cols;
  const Spans& rows = geometry.rows;
  const size_t n = cols.first.size();
  const int32_t c0 = cols.first.front();
  const int32_t c1 = std::min(cols.first.back() + cols.count.back(), sw);
  std::vector<uint32_t> rb(static_cast<size_t>(sw)), g(static_cast<size_t>(sw));
  uint32_t* rbs = rb.data();
  uint32_t* gs = g.data();
  auto& reciprocals = geometry.reciprocals;
  bool first = true;  // the first source row of a destination row starts the sums
  const auto add = [rbs, gs, &first](const platform::Color* p, int32_t from, int32_t to) {
    if (from < to) AddColumns(rbs + from, gs + from, p + from, to - from, first);
  };
  const bool wholeRows = left == to.left && right == to.left + to.width;
  const bool graphAcross = at.left <= 0 && at.right >= sw;
  // Only a shrink's: its rows each come from source rows of their own, so that a kept row's
  // source rows are compared with what they were when it was worked out, never with what another
  // row of this drawing put there.
  if (!wholeRows || !graphAcross || to.height > sh) texts = nullptr;
  const bool graphShown = at.left < at.right && at.top < at.bottom;
  const int32_t graphRows = graphShown ? at.bottom - at.top : 0;
  const auto rowBytes = static_cast<size_t>(sw) * sizeof(platform::Color);
  // Source row sy outside the graph, as `texts` holds it.
  const auto textRow = [&](int32_t sy) {
    return texts->rows.data() +
           static_cast<size_t>(sy < at.top ? sy : sy - graphRows) * static_cast<size_t>(sw);
  };
  for (int32_t y = top; y < bottom; ++y) {
    const size_t ry = static_cast<size_t>(y - top);
    const int32_t sy0 = rows.first[ry];
    const int32_t sy1 = std::min({sy0 + rows.count[ry], sh, sy0 + 256});
    platform::Color* out = t.pixels().data() +
                           static_cast<size_t>(y) * static_cast<size_t>(t.width()) +
                           static_cast<size_t>(left);
    const bool graphOnly = keep && graphAcross && sy0 >= at.top && sy1 <= at.bottom;
    const auto keptRow = static_cast<size_t>(y - to.top);
    if (graphOnly && keep->done[keptRow]) {
      const platform::Color* from =
          keep->pixels.data() + keptRow * static_cast<size_t>(to.width) + (left - to.left);
      std::copy(from, from + n, out);
      continue;
    }
    const bool textOnly = texts && (!graphShown || sy1 <= at.top || sy0 >= at.bottom) && sy0 < sy1;
    if (textOnly && texts->slot[keptRow] >= 0) {
      bool same = true;
      for (int32_t sy = sy0; same && sy < sy1; ++sy)
        same = std::memcmp(row(sy), textRow(sy), rowBytes) == 0;
      if (same) {
        const platform::Color* from =
            texts->pixels.data() +
            static_cast<size_t>(texts->slot[keptRow]) * static_cast<size_t>(to.width);
        std::copy(from, from + n, out);
        continue;
      }
    }
    first = true;
    for (int32_t sy = sy0; sy < sy1; ++sy, first = false) {
      const platform::Color* src = row(sy);
      if (sy >= at.top && sy < at.bottom && at.left < at.right) {
        const platform::Color* graph = graphRow(sy - at.top) - at.left;
        add(src, c0, std::min(c1, at.left));
        add(graph, std::max(c0, at.left), std::min(c1, at.right));
        add(src, std::max(c0, at.right), c1);
      } else {
        add(src, c0, c1);
      }
    }
    const auto rowsUsed = static_cast<uint32_t>(std::max(sy1 - sy0, 1));
    // The rounded mean through a 32-bit reciprocal of each pixel's count: exact for sums below
    // 2^24 and counts below 2^12.
    auto recip = std::find_if(reciprocals.begin(), reciprocals.end(),
                              [rowsUsed](const auto& r) { return r.first == rowsUsed; });
    if (recip == reciprocals.end()) {
      std::vector<uint64_t> r(n);
      for (size_t i = 0; i < n; ++i) {
        const int32_t used = std::min(cols.first[i] + cols.count[i], sw) - cols.first[i];
        const uint64_t k = rowsUsed * static_cast<uint32_t>(std::max(used, 1));
        r[i] = ((uint64_t{1} << 32) + k - 1) / k;
      }
      reciprocals.emplace_back(rowsUsed, std::move(r));
      recip = reciprocals.end() - 1;
    }
    const uint64_t* invs = recip->second.data();
    for (size_t i = 0; i < n; ++i) {
      const int32_t sx0 = cols.first[i], sx1 = std::min(sx0 + cols.count[i], sw);
      uint32_t r = 0, gr = 0, b = 0;  // at most 256 rows of 2^16 columns of 255
      for (int32_t x = sx0; x < sx1; ++x) {
        r += rbs[x] & 0xFFFFu;
        b += rbs[x] >> 16;
        gr += gs[x] >> 8;
      }
      const uint64_t k = rowsUsed * static_cast<uint32_t>(std::max(sx1 - sx0, 1));
      const uint64_t inv = invs[i];
      const auto mean = [inv, k](uint32_t v) {
        return static_cast<uint32_t>(((v + k / 2) * inv) >> 32);
      };
      out[i] = mean(r) | (mean(gr) << 8) | (mean(b) << 16);
    }
    if (graphOnly && wholeRows) {
      std::copy(out, out + n, keep->pixels.data() + keptRow * static_cast<size_t>(to.width));
      keep->done[keptRow] = true;
    } else if (textOnly) {
      for (int32_t sy = sy0; sy < sy1; ++sy) std::memcpy(textRow(sy), row(sy), rowBytes);
      int32_t& slot = texts->slot[keptRow];
      if (slot < 0) {
        slot = static_cast<int32_t>(texts->pixels.size() / static_cast<size_t>(to.width));
        texts->pixels.resize(texts->pixels.size() + static_cast<size_t>(to.width));
      }
      std::copy(out, out + n,
                texts->pixels.data() + static_cast<size_t>(slot) * static_cast<size_t>(to.width));
    }
  }
}

// Copies a whole picture box stretched into a rectangle (left, top, width, height) of a surface.
void StretchInto(platform::Dc& target, const PrnPixelRect& to, PictureBox& source) {
  const int32_t w = source.ScaleWidth();
  const int32_t h = source.ScaleHeight();
  if (w <= 0 || h <= 0 || to.width <= 0 || to.height <= 0) return;
  auto* t = dynamic_cast<platform::RasterDc*>(&target);
  auto* r = dynamic_cast<platform::RasterDc*>(&source.dc());
  if (t && r && r->width() == w && r->height() == h) {
    const platform::Color* p = r->pixels().data();
    AverageInto(
        *t, to, w, h,
        [p, w](int32_t y) { return p + static_cast<size_t>(y) * static_cast<size_t>(w); },
        platform::Rect{}, [](int32_t) { return static_cast<const platform::Color*>(nullptr); });
    return;
  }
  if (r) {
    target.blit({to.left, to.top, to.left + to.width, to.top + to.height}, r->pixels().data(), w,
                h);
    return;
  }
  PbStretchDib(target, {to.left, to.top, to.width, to.height}, source.dc(), {0, 0, w, h});
}

// Copies a window's picture stretched into `to` of a raster surface, averaged as above, with the
// pixels of the graph rectangle `at` read from the graph's own surface: the graph is not first
// copied into the window's picture at full size. False (nothing drawn) when a surface is not a
// raster one or the graph does not fit its rectangle.
bool StretchWindowInto(platform::Dc& target, const PrnPixelRect& to, PictureBox& window,
                       PictureBox& graph, const platform::Rect& at,
                       std::vector<PreviewDrawing::StretchedGraph>& kept,
                       std::vector<PreviewDrawing::StretchedTexts>& keptTexts) {
  auto* t = dynamic_cast<platform::RasterDc*>(&target);
  const auto* w = dynamic_cast<const platform::RasterDc*>(&window.dc());
  const auto* gr = dynamic_cast<const platform::RasterDc*>(&graph.dc());
  if (!t || !w || !gr) return false;
  const int32_t sw = w->width(), sh = w->height();
  if (at.left < 0 || at.top < 0 || at.right > sw || at.bottom > sh ||
      gr->width() != at.right - at.left || gr->height() != at.bottom - at.top)
    return false;
  PreviewDrawing::StretchedGraph* keep = nullptr;
  if (const std::optional<uint64_t> lineage = gr->lineage();
      lineage && to.width > 0 && to.height > 0) {
    const auto same = [&](const PreviewDrawing::StretchedGraph& k) {
      return k.lineage == *lineage && k.sourceWidth == sw && k.sourceHeight == sh &&
             k.width == to.width && k.height == to.height && k.at.left == at.left &&
             k.at.top == at.top && k.at.right == at.right && k.at.bottom == at.bottom;
    };
    auto found = std::find_if(kept.begin(), kept.end(), same);
    if (found == kept.end()) {
      constexpr size_t kKept = 24;  // more than the pictures of a page
      if (kept.size() >= kKept) kept.pop_back();
      PreviewDrawing::StretchedGraph k{*lineage, sw, sh, to.width, to.height, at, {}, {}};
      k.pixels.resize(static_cast<size_t>(to.width) * static_cast<size_t>(to.height));
      k.done.assign(static_cast<size_t>(to.height), false);
      kept.insert(kept.begin(), std::move(k));
    } else if (found != kept.begin()) {
      std::rotate(kept.begin(), found, found + 1);
    }
    keep = &kept.front();
  }
  PreviewDrawing::StretchedTexts* texts = nullptr;
  if (to.width > 0 && to.height > 0) {
    const auto same = [&](const PreviewDrawing::StretchedTexts& k) {
      return k.place.left == to.left && k.place.top == to.top && k.place.width == to.width &&
             k.place.height == to.height && k.sourceWidth == sw && k.sourceHeight == sh &&
             k.at.left == at.left && k.at.top == at.top && k.at.right == at.right &&
             k.at.bottom == at.bottom;
    };
    auto found = std::find_if(keptTexts.begin(), keptTexts.end(), same);
    if (found == keptTexts.end()) {
      constexpr size_t kKept = 24;  // more than the pictures of a page
      if (keptTexts.size() >= kKept) keptTexts.pop_back();
      PreviewDrawing::StretchedTexts k{to, sw, sh, at, {}, {}, {}};
      const int32_t graphRows = at.left < at.right && at.top < at.bottom ? at.bottom - at.top : 0;
      k.rows.resize(static_cast<size_t>(sh - graphRows) * static_cast<size_t>(sw));
      k.slot.assign(static_cast<size_t>(to.height), -1);
      keptTexts.insert(keptTexts.begin(), std::move(k));
    } else if (found != keptTexts.begin()) {
      std::rotate(keptTexts.begin(), found, found + 1);
    }
    texts = &keptTexts.front();
  }
  const platform::Color* wp = w->pixels().data();
  const platform::Color* gp = gr->pixels().data();
  const auto gw = static_cast<size_t>(gr->width());
  AverageInto(
      *t, to, sw, sh,
      [wp, sw](int32_t y) { return wp + static_cast<size_t>(y) * static_cast<size_t>(sw); }, at,
      [gp, gw](int32_t y) { return gp + static_cast<size_t>(y) * gw; }, keep, texts);
  return true;
}

// The not-xor pen with colour c is the xor pen with the inverse colour.
constexpr platform::Color NotXor(platform::Color c) {
  return ~c & 0x00FFFFFF;
}

}  // namespace

float PvPixelsToPoints(int32_t pixels, int32_t tppY) {
  return static_cast<float>(pixels * tppY * 0.05);
}

// ---- text blocks -------------------------------------------------------------------------------

void PvFitTitleFont(PictureBox& box, const QString& title, int32_t band, int32_t width,
                    int32_t tppY) {
  PbSetFont(box, QStringLiteral("Arial"), PvPixelsToPoints(band - 2, tppY));
  while (box.TextWidth(title) >= width)
    if (!PbStepFontSize(box, -0.1f)) break;
}

namespace {

// A description font fitted before: the fit depends on nothing but the kind of surface that
// measures, the fonts' state, the face and size it starts from, the underline and the width and
// line length to fill. The pictures of a page, and every drawing of the page, fit the same few.
struct FittedFont {
  const std::type_info* surface;
  uint64_t generation;
  QString face;
  float start;
  bool underline;
  int32_t width;
  int32_t chars;
  float size;
  bool same(const FittedFont& o) const {
    return *surface == *o.surface && generation == o.generation && face == o.face &&
           start == o.start && underline == o.underline && width == o.width && chars == o.chars;
  }
};

}  // namespace

void PvFitDescriptionFont(PictureBox& box, const QString& font, int32_t width, int32_t chars,
                          int32_t band, int32_t lines, int32_t tppY) {
  const int32_t p = lines > 0 ? band / lines : 0;
  PbSetFont(box, font, PvPixelsToPoints(p, tppY));
  // The most recently fitted first.
  thread_local std::vector<FittedFont> fitted;
  const auto& surface = box.dc();
  FittedFont now{&typeid(surface),
                 fonts::FontGeneration(),
                 box.FontName(),
                 box.FontSize(),
                 box.FontUnderline(),
                 width,
                 chars,
                 0};
  const auto known = std::find_if(fitted.begin(), fitted.end(),
                                  [&now](const FittedFont& f) { return f.same(now); });
  if (known != fitted.end()) {
    box.SetFontSize(known->size);
    std::rotate(fitted.begin(), known, known + 1);
    return;
  }
  const QString blanks(std::max(chars, 0), QLatin1Char(' '));
  while (box.TextWidth(blanks) < width - 2)
    if (!PbStepFontSize(box, 0.1f)) break;
  while (box.TextWidth(blanks) > width - 2)
    if (!PbStepFontSize(box, -0.1f)) break;
  now.size = box.FontSize();
  constexpr size_t kFitted = 32;  // more than the pictures of a page
  if (fitted.size() >= kFitted) fitted.pop_back();
  fitted.insert(fitted.begin(), std::move(now));
}

void PvSetStatusFont(PictureBox& box, const QString& font, int32_t width) {
  const int32_t size = std::max(1, PrnRound((width - 2) * 7.0 / 642));
  PbSetFont(box, font, static_cast<float>(size));
}

void PvDrawWindowTexts(PictureBox& box, int32_t width, int32_t height, const PrnPicture& pic,
                       PrnWindowView& windows, int32_t tppY, int32_t rect[4]) {
  // A new surface comes in the back colour. A box of that size keeps its surface and has each
  // text block's rows cleared: the rows between the blocks are the graph's.
  box.SetBackColor(0x00FFFFFF);
  const bool kept = box.ScaleWidth() == width && box.ScaleHeight() == height;
  if (!kept) PbSetPixelSize(box, static_cast<int16_t>(width), static_cast<int16_t>(height));
  const auto clearRows = [&box, kept](int32_t from, int32_t to) {
    from = std::max(from, 0);
    to = std::min(to, box.ScaleHeight());
    if (kept && from < to) box.dc().fillRect({0, from, box.ScaleWidth(), to}, box.BackColor());
  };
  box.SetForeColor(0);
  int32_t& left = rect[0];
  int32_t& top = rect[1];
  int32_t& right = rect[2];
  int32_t& bottom = rect[3];
  left = 0;
  top = 0;
  right = box.ScaleWidth();
  bottom = box.ScaleHeight();
  const int32_t w = right - left;
  const int32_t h = box.ScaleHeight();
  const int16_t id = pic.windowId;
  const auto separator = [&box, &left, &right](int32_t y) {
    box.dc().selectPen({platform::PenStyle::Solid, 1, 0});
    box.dc().moveTo(left, y);
    box.dc().lineTo(right - left, y);
  };
  const auto text = [&box](int32_t x, int32_t y, const QString& s) {
    box.dc().setTextColor(0);
    box.dc().setBkMode(platform::BkMode::Transparent);
    box.CurrentX = x;
    box.CurrentY = y;
    box.Print(s);
  };
  if (pic.title) {
    const QString caption = windows.caption(id);
    const int32_t b = PrnRound(h * static_cast<double>(pic.titleShare));
    clearRows(top, top + b);
    PvFitTitleFont(box, caption, b, w, tppY);
    const int32_t x = std::max(PrnRound((w - box.TextWidth(caption)) / 2 + left), left);
    text(x, top + 1, caption);
    top += b;
    separator(top - 1);
  }
  if (windows.descriptionVisible(id)) {
    const int32_t b = PrnRound(h * static_cast<double>(pic.descriptionShare));
    const QStringList lines = windows.descriptionLines(id);
    const int32_t n = static_cast<int32_t>(lines.size());
    QString font = windows.descriptionFont(id);
    if (font.isEmpty()) font = QStringLiteral("Arial");
    PvFitDescriptionFont(box, font, w, windows.charsPerLine(id), b, n, tppY);
    const int32_t lh = static_cast<int32_t>(box.TextHeight(QString()));
    clearRows(std::max(bottom - 2 - n * lh, top), bottom);
    bottom = bottom - 2 - n * lh;
    separator(bottom + 1);
    int32_t y = bottom + 2;
    for (const QString& line : lines) {
      text(left + 1, y, line);
      y += lh;
    }
  }
  if (windows.kind(id) == kPrnKindScreen && windows.statusVisible(id)) {
    const QStringList rows = windows.statusText(id).split(QStringLiteral("\r\n"));
    const int32_t n = static_cast<int32_t>(rows.size());
    PvSetStatusFont(box, QStringLiteral("Arial"), w);
    const int32_t lh = static_cast<int32_t>(box.TextHeight(QString()));
    clearRows(std::max(bottom - 2 - (n + 1) * lh, top), bottom);
    bottom = bottom - 2 - (n + 1) * lh;
    const QStringList heads = windows.statusHeads(id);
    const int32_t hy = bottom + 1;
    if (heads.size() > 0) text(left + 5, hy, heads[0]);
    if (heads.size() > 1)
      text(std::max(PrnRound((w - box.TextWidth(heads[1])) / 2 + left), left), hy, heads[1]);
    if (heads.size() > 2)
      text(std::max(PrnRound((right - 5) - box.TextWidth(heads[2])), left), hy, heads[2]);
    separator(bottom + lh + 1);
    int32_t y = bottom + lh + 2;
    for (int32_t i = 0; i < n - 1; ++i) {
      const QStringList fields = rows[i].split(QLatin1Char('\t'));
      if (fields.size() < 2) continue;
      text(left + 5, y, fields[0]);
      if (fields.size() >= 3) {
        text(left + w / 4, y, fields[1]);
        text(left + 3 * w / 4, y, fields[2]);
      } else {
        text(left + w / 4, y, fields[1]);
      }
      y += lh;
    }
  }
  if (bottom <= top) bottom = top + 2;
}

// ---- the page ----------------------------------------------------------------------------------

namespace {

// Fills `all` but the rectangles `covered` (inside it) with the colour, band by band.
void FillAround(platform::Dc& dc, const platform::Rect& all, std::vector<platform::Rect> covered,
                platform::Color colour) {
  std::vector<int32_t> ys{all.top, all.bottom};
  for (const platform::Rect& r : covered) {
    ys.push_back(r.top);
    ys.push_back(r.bottom);
  }
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  std::sort(covered.begin(), covered.end(),
            [](const platform::Rect& a, const platform::Rect& b) { return a.left < b.left; });
  for (size_t i = 0; i + 1 < ys.size(); ++i) {
    const int32_t y0 = ys[i], y1 = ys[i + 1];
    int32_t x = all.left;
    for (const platform::Rect& r : covered) {
      if (r.top > y0 || r.bottom < y1) continue;
      if (r.left > x) dc.fillRect({x, y0, r.left, y1}, colour);
      x = std::max(x, r.right);
    }
    if (x < all.right) dc.fillRect({x, y0, all.right, y1}, colour);
  }
}

}  // namespace

void PreviewDrawing::PvRedrawPage(int g) {
  pv_.PvMarkAllDirty(g);
  if (preview) {
    // On raster surfaces a picture writes each pixel of its rectangle (its window's canvas is
    // never empty): the page is cleared around the pictures drawn next.
    const platform::Size s = preview->surfaceSize();
    std::vector<platform::Rect> covered;
    const PrnPage& pg = pv_.pages().page(g);
    if (dynamic_cast<platform::RasterDc*>(preview) && scratch_ &&
        dynamic_cast<platform::RasterDc*>(&scratch_->dc()))
      for (int z = 0; z < pg.pictureCount; ++z)
        for (int k = 0; k < pg.pictureCount; ++k) {
          if (pg.pictures[k].order != z) continue;
          const PrnPixelRect& r = pg.pictures[k].preview;
          const platform::Rect in{std::max(r.left, 0), std::max(r.top, 0),
                                  std::min(r.left + r.width, s.cx),
                                  std::min(r.top + r.height, s.cy)};
          if (!in.empty()) covered.push_back(in);
          break;
        }
    FillAround(*preview, {0, 0, s.cx, s.cy}, std::move(covered), backColor);
    PvDrawMarginFrame(g);
  }
  PvDrawPictures(g);
}

void PreviewDrawing::PvClearPage(int g) {
  if (!preview) return;
  const platform::Size s = preview->surfaceSize();
  preview->fillRect({0, 0, s.cx, s.cy}, backColor);
  PvDrawMarginFrame(g);
}

void PreviewDrawing::PvDrawMarginFrame(int g) {
  if (!preview) return;
  platform::Dc& dc = *preview;
  dc.setRop2(platform::Rop2::CopyPen);
  dc.selectPen({platform::PenStyle::Dash, 1, kPvLightGrey});
  const PrnPixelRect a = pv_.PvGetPageArea(g);
  const int32_t x1 = a.left - 1, x2 = a.left + a.width;
  const int32_t y1 = a.top - 1, y2 = a.top + a.height;
  // Each side a figure of its own: its dashes start at its first end, not where the last line
  // drawn on the picture (of this page or another) left the pattern.
  const platform::Point sides[4][2] = {
      {{x1, y1}, {x2, y1}}, {{x1, y2}, {x2, y2}}, {{x1, y1}, {x1, y2}}, {{x2, y1}, {x2, y2}}};
  for (const auto& side : sides) dc.polyline(side);
  dc.selectPen({platform::PenStyle::Solid, 1, 0});
}

void PreviewDrawing::PvDrawPictures(int g) {
  PrnPage& pg = pv_.pages().page(g);
  if (pg.pictureCount < 1) return;
  if (busy) busy(true);  // 10019 "Drawing picture."
  for (int z = 0; z < pg.pictureCount; ++z) {
    for (int k = 0; k < pg.pictureCount; ++k) {
      if (pg.pictures[k].order != z) continue;
      if (pg.pictures[k].redraw) {
        PvDrawPicture(k, g);
        pg.pictures[k].redraw = false;
      }
      break;
    }
  }
  if (pg.selectedPicture >= 0 && pg.selectedPicture < pg.pictureCount)
    PvDrawSelection(true, pg.pictures[pg.selectedPicture].preview, g);
  if (busy) busy(false);
}

std::unique_ptr<PictureBox> PreviewDrawing::PvDrawWindow(int p, int g, PictureBox& scratch,
                                                         platform::Rect& at) {
  const PrnPicture& pic = pv_.pages().page(g).pictures[p];
  // The canvas the print job draws on: the page shows what is printed.
  int32_t width = 0, height = 0;
  pv_.pages().PrnGetCanvasSize(p, g, width, height);
  int32_t rect[4];
  PvDrawWindowTexts(scratch, width, height, pic, windows_, pv_.tppY, rect);
  const int32_t gw = rect[2] - rect[0];
  const int32_t gh = std::min(rect[3], scratch.ScaleHeight()) - rect[1];
  if (gw <= 0 || gh <= 0) return nullptr;
  std::unique_ptr<PictureBox> graph = scratch.MakeScratch(gw, gh, spareGraph_);
  windows_.paintGraph(pic.windowId, *graph, pv_.pages().page(g).blackWhite);
  at = {rect[0], rect[1], rect[0] + gw, rect[1] + gh};
  return graph;
}

void PreviewDrawing::PvDrawPicture(int p, int g) {
  if (!preview) return;
  if (!scratch_) scratch_ = std::make_unique<PictureBox>(surfaces, 1, 1);
  PictureBox& scratch = *scratch_;
  platform::Rect at{};
  const std::unique_ptr<PictureBox> graph = PvDrawWindow(p, g, scratch, at);
  preview->setRop2(platform::Rop2::CopyPen);
  const PrnPixelRect& to = pv_.pages().page(g).pictures[p].preview;
  if (!graph || !StretchWindowInto(*preview, to, scratch, *graph, at, stretched_, texts_)) {
    if (graph)
      StretchInto(scratch.dc(), {at.left, at.top, at.right - at.left, at.bottom - at.top}, *graph);
    StretchInto(*preview, to, scratch);
  }
  if (graph) spareGraph_ = graph->TakeSurface();
  PvDrawOutline(p, g);
}

void PreviewDrawing::PvDrawOutline(int p, int g) {
  if (!preview) return;
  const PrnPicture& pic = pv_.pages().page(g).pictures[p];
  const PrnPixelRect& r = pic.preview;
  int32_t right = r.left + r.width - 1;
  int32_t bottom = r.top + r.height - 1;
  platform::Color c = 0;
  if (!pic.border) {
    c = kPvLightGrey;
    if (r.width >= pv_.clientWidth) --right;
    if (r.height >= pv_.clientHeight) --bottom;
  }
  platform::Dc& dc = *preview;
  dc.setRop2(platform::Rop2::CopyPen);
  dc.selectPen({platform::PenStyle::Solid, 1, c});
  dc.selectBrush({platform::BrushStyle::Null, 0});
  dc.rectangle({r.left, r.top, right + 1, bottom + 1});
}

void PreviewDrawing::PvDrawHandle(int32_t x, int32_t y) {
  // A filled 7 x 7 square in the current pen's colour and raster operation.
  platform::Dc& dc = *preview;
  for (int32_t i = -3; i <= 3; ++i) {
    dc.moveTo(x - 3, y + i);
    dc.lineTo(x + 4, y + i);
  }
}

void PreviewDrawing::PvDrawSelection(bool show, const PrnPixelRect& r, int g) {
  if (!preview) return;
  platform::Dc& dc = *preview;
  const int32_t right = r.left + r.width - 1;
  const int32_t bottom = r.top + r.height - 1;
  if (show) {
    dc.setRop2(platform::Rop2::XorPen);
    dc.selectPen({platform::PenStyle::Solid, 1, NotXor(kPvLightGrey)});
    const int32_t cx = r.left + PrnRound(r.width / 2.0);
    const int32_t cy = r.top + PrnRound(r.height / 2.0);
    PvDrawHandle(r.left, r.top);
    PvDrawHandle(cx, r.top);
    PvDrawHandle(right, r.top);
    PvDrawHandle(right, cy);
    PvDrawHandle(right, bottom);
    PvDrawHandle(cx, bottom);
    PvDrawHandle(r.left, bottom);
    PvDrawHandle(r.left, cy);
    dc.setRop2(platform::Rop2::CopyPen);
  }
  const PrnPage& pg = pv_.pages().page(g);
  if (pg.selectedPicture >= 0 && pg.selectedPicture < pg.pictureCount &&
      !pg.pictures[pg.selectedPicture].border) {
    dc.selectPen({platform::PenStyle::Solid, 1, kPvLightGrey});
    dc.selectBrush({platform::BrushStyle::Null, 0});
    dc.rectangle({r.left, r.top, right + 1, bottom + 1});
  }
  dc.selectPen({platform::PenStyle::Solid, 1, 0});
}

void PreviewDrawing::PvErasePicture(int p, const PrnRect& previous, int g) {
  if (!preview) return;
  const PrnPixelRect r = pv_.PvInchRectToPixels(previous, g);
  PvDrawSelection(true, r, g);
  preview->setRop2(platform::Rop2::CopyPen);
  preview->fillRect({r.left, r.top, r.left + r.width, r.top + r.height}, backColor);
  pv_.pages().page(g).pictures[p].redraw = true;
  pv_.PvMarkOverlapping(r, g);
}

void PreviewDrawing::DrawDragFrame(const PrnPixelRect& r) {
  if (!preview) return;
  platform::Dc& dc = *preview;
  dc.setRop2(platform::Rop2::Not);
  dc.selectPen({platform::PenStyle::Dot, 1, 0});
  const int32_t right = r.left + r.width - 1;
  const int32_t bottom = r.top + r.height - 1;
  const platform::Point pts[] = {
      {r.left, r.top}, {right, r.top}, {right, bottom}, {r.left, bottom}, {r.left, r.top}};
  dc.polyline(pts);
  dc.setRop2(platform::Rop2::CopyPen);
  dc.selectPen({platform::PenStyle::Solid, 1, 0});
}

}  // namespace vdk
