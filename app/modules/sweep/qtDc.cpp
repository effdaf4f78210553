#include "modules/sweep/qtDc.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QStaticText>
#include <QTransform>
#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <list>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "modules/shell/fonts.h"

namespace vdk {

// A text as drawn: what its pixels depend on besides the pixels beneath it. Looked up by a view
// of the text, kept with a copy of it.
template <class Text>
struct DrawnKeyOf {
  Text text;
  int32_t x, y, escapement;
  uint32_t align;
  platform::Color textColor;
  bool opaque;
  platform::Color bkColor;  // 0 when transparent
};
using DrawnKeyView = DrawnKeyOf<std::string_view>;
// The kept copy of a looked-up key.
struct QtDc::DrawnKey : DrawnKeyOf<std::string> {
  explicit DrawnKey(const DrawnKeyView& v)
      : DrawnKeyOf<std::string>{std::string(v.text), v.x,      v.y,      v.escapement, v.align,
                                v.textColor,         v.opaque, v.bkColor} {}
};

struct QtDc::DrawnKeyHash {
  using is_transparent = void;
  template <class Text>
  size_t operator()(const DrawnKeyOf<Text>& k) const {
    size_t h = std::hash<std::string_view>{}(k.text);
    for (uint64_t v : {uint64_t(uint32_t(k.x)) << 32 | uint32_t(k.y),
                       uint64_t(uint32_t(k.escapement)) << 32 | k.align,
                       uint64_t(k.textColor) << 32 | k.bkColor, uint64_t(k.opaque ? 1u : 0u)})
      h = (h ^ std::hash<uint64_t>{}(v)) * 0x9E3779B97F4A7C15ull;
    return h;
  }
};

namespace {

struct DrawnKeyEqual {
  using is_transparent = void;
  template <class A, class B>
  bool operator()(const DrawnKeyOf<A>& a, const DrawnKeyOf<B>& b) const {
    return std::string_view(a.text) == std::string_view(b.text) && a.x == b.x && a.y == b.y &&
           a.escapement == b.escapement && a.align == b.align && a.textColor == b.textColor &&
           a.opaque == b.opaque && a.bkColor == b.bkColor;
  }
};

struct TextHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

}  // namespace

struct QtDc::KeptText {
  QRect reach;  // the box the whole text reaches (the kept box is its visible part)
  int32_t left = 0, top = 0, width = 0, height = 0;
  bool plain = false;  // the box was all `under` before
  platform::Color under = 0;
  std::vector<platform::Color> before, after;  // a plain box keeps no `before`
  // The rows and columns of the box, [first, last), where the drawing changed any pixel.
  int32_t inkLeft = 0, inkTop = 0, inkRight = 0, inkBottom = 0;
  size_t pixels() const { return before.size() + after.size(); }
};

struct QtDc::Metrics {
  explicit Metrics(const QFont& f) : font(f), fm(f), height(fm.height()), ascent(fm.ascent()) {}
  int advance(std::string_view utf8) const;
  QStaticText laidOut(const QString& text) const;
  QFont font;
  QFontMetrics fm;
  int height;
  int ascent;
  mutable std::mutex guard;
  mutable std::unordered_map<std::string, int, TextHash, std::equal_to<>> widths;
  mutable QHash<QString, QStaticText> texts;
  // Texts as drawn: the box they touch and its pixels before and after (before as one colour
  // when it was one, as under most labels). Labels are drawn at the same places over the same
  // pixels on every drawing, and Qt's drawing of them is the slow part.
  using Drawn = KeptText;
  mutable std::unordered_map<DrawnKey, std::shared_ptr<const Drawn>, DrawnKeyHash, DrawnKeyEqual>
      drawn;
  mutable size_t drawnPixels = 0;
};

struct QtDc::Replayed {
  DrawnKey key;
  std::shared_ptr<const Metrics> metrics;
  std::shared_ptr<const Metrics::Drawn> drawn;
  // The surface's digest when the text was drawn this way: with the same digest the pixels
  // beneath are the same again.
  std::optional<uint64_t> lineage;
  size_t textHash;
};

namespace {

// The screen pictures of the surfaces painted last, the latest first, as many as fit in a
// budget of pixels (an entry's picture stays where it is while others change).
struct KeptPicture {
  uint64_t serial = 0;
  std::optional<uint64_t> lineage;
  QImage image;
  size_t pixels() const { return static_cast<size_t>(image.width()) * image.height(); }
};
struct KeptPictures {
  std::mutex guard;
  std::list<KeptPicture> latestFirst;
  size_t pixels = 0;
  // The picture of the surface that went last, for the next one of its size (a window closed
  // and another opened, a window drawn anew at its size).
  QImage spare;
  uint64_t conversions = 0;
};
KeptPictures& Kept() {
  static KeptPictures kept;
  return kept;
}

uint64_t NextSerial() {
  static std::atomic<uint64_t> next{1};
  return next++;
}

}  // namespace

QtDc::QtDc(int32_t width, int32_t height, platform::Color background)
    : RasterDc(width, height, background), serial_(NextSerial()) {}

QtDc::~QtDc() {
  // The kept picture goes with its surface.
  KeptPictures& kept = Kept();
  std::lock_guard lock(kept.guard);
  for (auto it = kept.latestFirst.begin(); it != kept.latestFirst.end(); ++it)
    if (it->serial == serial_) {
      kept.pixels -= it->pixels();
      kept.spare = std::move(it->image);
      kept.latestFirst.erase(it);
      break;
    }
}

QPainter& QtDc::painter(platform::Color* pixels) {
  if (!painter_) {
    // One painter over the surface's own pixels for its whole life: the buffer never moves. The
    // pixels come from paint(), which keeps the digest (reaching them for writing would mark it
    // unknown, and every later screen picture would be converted again).
    view_ = std::make_unique<QImage>(reinterpret_cast<uchar*>(pixels), width(), height(),
                                     width() * 4, QImage::Format_RGBX8888);
    painter_ = std::make_unique<QPainter>(view_.get());
  }
  return *painter_;
}

QFont QtDc::qfont() const {
  const platform::Font& f = font();
  QFont q(fonts::FontFamilyFor(QString::fromUtf8(f.face)));
  q.setPixelSize(std::max(1, f.height == 0 ? 16 : std::abs(f.height)));
  q.setWeight(f.weight >= 600 ? QFont::Bold : QFont::Normal);
  q.setItalic(f.italic);
  q.setUnderline(f.underline);
  return q;
}

namespace {

// Fonts and text widths are the same for every surface: they are kept for the process (surfaces
// are made anew whenever a picture changes size) and dropped when the installed fonts change.
struct FontCache {
  std::mutex guard;
  uint64_t generation = 0;
  std::map<std::pair<std::string, int32_t>, std::shared_ptr<const QtDc::Metrics>> metrics;
};

FontCache& Cache() {
  static FontCache cache;
  return cache;
}

}  // namespace

const QtDc::Metrics& QtDc::metrics() {
  const platform::Font& f = font();
  const uint64_t generation = fonts::FontGeneration();
  if (current_ && current_->generation == generation && current_->face == f.face &&
      current_->weight == f.weight && current_->italic == f.italic &&
      current_->underline == f.underline && current_->height == f.height)
    return *current_->metrics;
  auto key = std::make_pair(
      f.face + '|' + std::to_string(f.weight) + (f.italic ? "i" : "") + (f.underline ? "u" : ""),
      f.height);
  std::shared_ptr<const Metrics> found;
  {
    FontCache& cache = Cache();
    std::lock_guard lock(cache.guard);
    if (cache.generation != generation) {
      cache.metrics.clear();
      cache.generation = generation;
    }
    auto& slot = cache.metrics[key];
    if (!slot) slot = std::make_shared<Metrics>(qfont());
    found = slot;
  }
  current_ = Current{f.face, f.weight, f.italic, f.underline, f.height, generation, found};
  return *found;
}

int QtDc::Metrics::advance(std::string_view utf8) const {
  std::lock_guard lock(guard);
  if (const auto it = widths.find(utf8); it != widths.end()) return it->second;
  // Labels repeat from drawing to drawing; a few thousand distinct ones are plenty.
  if (widths.size() >= 4096) widths.clear();
  const int w =
      fm.horizontalAdvance(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
  widths.emplace(std::string(utf8), w);
  return w;
}

QStaticText QtDc::Metrics::laidOut(const QString& text) const {
  std::lock_guard lock(guard);
  if (const auto it = texts.constFind(text); it != texts.cend()) return *it;
  if (texts.size() >= 4096) texts.clear();
  QStaticText laid(text);
  laid.setTextFormat(Qt::PlainText);
  laid.setPerformanceHint(QStaticText::AggressiveCaching);
  laid.prepare(QTransform(), font);
  texts.insert(text, laid);
  return laid;
}

platform::Size QtDc::textExtent(std::string_view utf8) {
  const Metrics& m = metrics();
  return {m.advance(utf8), m.height};
}

namespace {

// Whether the box of a kept text holds what it held before the text was drawn.
bool SameBeneath(const QtDc::Metrics::Drawn& d, const platform::Color* px, size_t stride) {
  const auto cols = static_cast<size_t>(d.width);
  const platform::Color* line =
      px + static_cast<size_t>(d.top) * stride + static_cast<size_t>(d.left);
  if (d.plain) {
    // Compared row by row with one row of its colour.
    thread_local std::vector<platform::Color> plainRow;
    if (plainRow.size() < cols || plainRow.front() != d.under)
      plainRow.assign(std::max(cols, plainRow.size()), d.under);
    for (int32_t row = 0; row < d.height; ++row, line += stride)
      if (!std::equal(plainRow.data(), plainRow.data() + cols, line)) return false;
    return true;
  }
  const platform::Color* was = d.before.data();
  for (int32_t row = 0; row < d.height; ++row, line += stride, was += cols)
    if (!std::equal(was, was + cols, line)) return false;
  return true;
}

}  // namespace

// One text on its way to the surface: what it is drawn with, where it may show, and where it
// stands in the order of the surface's last drawing.
struct QtDc::TextRun {
  int32_t x, y;
  std::string_view utf8;
  const Metrics& m;
  // The visible part: the surface within the clip.
  platform::Rect shown;
  QRect visible;
  DrawnKeyView view;
  // The surface's digest before the text.
  std::optional<uint64_t> lineage;
  size_t textHash = 0;
  // Its place in the last drawing's order; the order's size when it is not in it.
  size_t found = 0;
};

namespace {

// A text's box relative to its point (by the alignment), the way from there onto the surface,
// and the box on the surface the text may reach.
struct TextPlace {
  QRect box;
  QTransform place;
  QRect reach;
};

TextPlace PlaceText(int32_t x, int32_t y, QSize extent, int ascent, uint32_t align,
                    int32_t escapement) {
  int32_t left = 0, top = 0;
  if ((align & platform::kTaCenter) == platform::kTaCenter)
    left = -extent.width() / 2;
  else if (align & platform::kTaRight)
    left = -extent.width();
  if ((align & platform::kTaBaseline) == platform::kTaBaseline)
    top = -ascent;
  else if (align & platform::kTaBottom)
    top = -extent.height();
  QTransform place;
  place.translate(x, y);
  place.rotate(-escapement / 10.0);
  const QRect box(left, top, extent.width(), extent.height());
  return {box, place, place.mapRect(box).adjusted(-1, -1, 1, 1)};
}

// Whether a kept drawing is cut by the picture's edge and the clip as when it was kept.
bool CutAsKept(const QtDc::Metrics::Drawn& d, const platform::Rect& shown) {
  const QRect& r = d.reach;
  return std::max(r.left(), shown.left) == d.left && std::max(r.top(), shown.top) == d.top &&
         std::min<int64_t>(int64_t{r.right()} + 1, shown.right) == int64_t{d.left} + d.width &&
         std::min<int64_t>(int64_t{r.bottom()} + 1, shown.bottom) == int64_t{d.top} + d.height;
}

// The pixels of a box of a surface whose rows are `stride` pixels long, row after row.
std::vector<platform::Color> RowsOf(const platform::Color* px, size_t stride, const QRect& r) {
  std::vector<platform::Color> out;
  out.reserve(static_cast<size_t>(r.width()) * static_cast<size_t>(r.height()));
  for (int32_t row = r.top(); row <= r.bottom(); ++row) {
    const platform::Color* line =
        px + static_cast<size_t>(row) * stride + static_cast<size_t>(r.left());
    out.insert(out.end(), line, line + r.width());
  }
  return out;
}

// Whether the pixels of `around` changed only inside `inside`.
bool ChangedOnlyInside(const std::vector<platform::Color>& before,
                       const std::vector<platform::Color>& after, const QRect& around,
                       const QRect& inside) {
  const auto cols = static_cast<size_t>(around.width());
  for (int32_t row = around.top(); row <= around.bottom(); ++row) {
    const size_t at = static_cast<size_t>(row - around.top()) * cols;
    for (size_t col = 0; col < cols; ++col) {
      const int32_t x = around.left() + static_cast<int32_t>(col);
      if (!inside.contains(x, row) && before[at + col] != after[at + col]) return false;
    }
  }
  return true;
}

// A text's drawing as kept: the pixels of the box it touched before and after it, the rows and
// columns where it changed any, and a box that was one colour before as that colour.
QtDc::Metrics::Drawn KeptDrawing(const QRect& reach, const QRect& touched,
                                 std::vector<platform::Color> before,
                                 std::vector<platform::Color> after) {
  QtDc::Metrics::Drawn d{
      reach, touched.left(),    touched.top(),   touched.width(), touched.height(), false,
      0,     std::move(before), std::move(after)};
  const auto cols = static_cast<size_t>(d.width);
  d.inkLeft = d.width;
  d.inkTop = d.height;
  for (int32_t row = 0; row < d.height; ++row)
    for (int32_t col = 0; col < d.width; ++col) {
      const size_t i = static_cast<size_t>(row) * cols + static_cast<size_t>(col);
      if (d.before[i] == d.after[i]) continue;
      d.inkLeft = std::min(d.inkLeft, col);
      d.inkTop = std::min(d.inkTop, row);
      d.inkRight = std::max(d.inkRight, col + 1);
      d.inkBottom = std::max(d.inkBottom, row + 1);
    }
  if (d.inkRight == 0) d.inkLeft = d.inkTop = 0;  // it changed nothing
  const platform::Color first = d.before.front();
  if (std::all_of(d.before.begin(), d.before.end(),
                  [first](platform::Color c) { return c == first; })) {
    d.plain = true;
    d.under = first;
    d.before = {};
  }
  return d;
}

QColor QColorOf(platform::Color c) {
  return QColor(platform::RedOf(c), platform::GreenOf(c), platform::BlueOf(c));
}

}  // namespace

QtDc::TextRun QtDc::startText(int32_t x, int32_t y, std::string_view utf8) {
  const Metrics& m = metrics();
  platform::Rect shown{0, 0, width(), height()};
  if (const auto& clip = clipRect())
    shown = {std::max(shown.left, clip->left), std::max(shown.top, clip->top),
             std::min(shown.right, clip->right), std::min(shown.bottom, clip->bottom)};
  const QRect visible =
      shown.empty() ? QRect() : QRect(shown.left, shown.top, shown.width(), shown.height());
  const bool opaque = bkMode() == platform::BkMode::Opaque;
  return TextRun{x,
                 y,
                 utf8,
                 m,
                 shown,
                 visible,
                 DrawnKeyView{utf8, x, y, font().escapement, textAlign(), textColor(), opaque,
                              opaque ? bkColor() : 0u},
                 lineage(),
                 0,
                 replay_.size()};
}

platform::Color* QtDc::textPixels(const TextRun& t, const QRect& reach) {
  // The digest takes in what the text's pixels depend on besides the drawing state and the
  // pixels beneath.
  const uint64_t what[] = {t.textHash,
                           uint64_t{static_cast<uint32_t>(t.x)} << 32 | static_cast<uint32_t>(t.y),
                           current_->generation};
  return paint(what, {reach.left(), reach.top(), reach.right() + 1, reach.bottom() + 1}).data();
}

size_t QtDc::findInOrder(const TextRun& t) const {
  // At the cursor, a few texts after it (some were left out), or among the first few (a drawing
  // starts over).
  const std::shared_ptr<const Metrics>& face = current_->metrics;
  const auto matches = [&](const Replayed& r) {
    return r.metrics == face && DrawnKeyEqual{}(r.key, t.view);
  };
  constexpr size_t kNear = 8;
  for (size_t j = cursor_; j < replay_.size() && j < cursor_ + kNear; ++j)
    if (matches(replay_[j])) return j;
  for (size_t j = 0; j < replay_.size() && j < kNear; ++j)
    if (matches(replay_[j])) return j;
  return replay_.size();
}

void QtDc::rememberInOrder(const TextRun& t, const std::shared_ptr<const Metrics::Drawn>& d) {
  // A text found in the order moves the cursor after it; another one takes the cursor's place.
  if (t.found < replay_.size()) {
    replay_[t.found].drawn = d;
    replay_[t.found].lineage = t.lineage;
    cursor_ = t.found + 1;
    return;
  }
  Replayed r{DrawnKey(t.view), current_->metrics, d, t.lineage, t.textHash};
  constexpr size_t kMaxTexts = 4096;
  if (cursor_ >= kMaxTexts) cursor_ = 0;
  if (cursor_ < replay_.size())
    replay_[cursor_] = std::move(r);
  else
    replay_.push_back(std::move(r));
  ++cursor_;
}

bool QtDc::replayKept(TextRun& t) {
  // Found in the drawing order, the drawing is used from there (no count of its owners changes);
  // else it is looked up.
  const Metrics::Drawn* known = nullptr;
  std::shared_ptr<const Metrics::Drawn> looked;
  t.found = findInOrder(t);
  bool sameAsThen = false;
  if (t.found < replay_.size()) {
    known = replay_[t.found].drawn.get();
    t.textHash = replay_[t.found].textHash;
    sameAsThen = t.lineage && replay_[t.found].lineage == t.lineage;
  } else {
    t.textHash = std::hash<std::string_view>{}(t.utf8);
    std::lock_guard lock(t.m.guard);
    if (const auto it = t.m.drawn.find(t.view); it != t.m.drawn.end()) looked = it->second;
    known = looked.get();
  }
  const auto stride = static_cast<size_t>(width());
  if (!known || !CutAsKept(*known, t.shown) ||
      (!sameAsThen && !SameBeneath(*known, std::as_const(*this).pixels().data(), stride)))
    return false;
  // Beneath as it was then, the drawing changes only its ink's box.
  const Metrics::Drawn& d = *known;
  const auto cols = static_cast<size_t>(d.width);
  const auto inkCols = static_cast<size_t>(d.inkRight - d.inkLeft);
  platform::Color* at = textPixels(t, QRect(d.left + d.inkLeft, d.top + d.inkTop,
                                            d.inkRight - d.inkLeft, d.inkBottom - d.inkTop)) +
                        static_cast<size_t>(d.top + d.inkTop) * stride +
                        static_cast<size_t>(d.left + d.inkLeft);
  const platform::Color* from =
      d.after.data() + static_cast<size_t>(d.inkTop) * cols + static_cast<size_t>(d.inkLeft);
  for (int32_t row = d.inkTop; row < d.inkBottom; ++row, from += cols, at += stride)
    std::copy(from, from + inkCols, at);
  if (t.found < replay_.size()) {
    replay_[t.found].lineage = t.lineage;
    cursor_ = t.found + 1;
  } else {
    rememberInOrder(t, looked);
  }
  return true;
}

void QtDc::drawWithQt(const TextRun& t, const QRect& box, const QTransform& place,
                      platform::Color* px, const QRect& touched) {
  const auto stride = static_cast<size_t>(width());
  const auto cols = static_cast<size_t>(touched.width());
  // Qt paints over the surface's own pixels; while it does, they are opaque.
  const auto forTouched = [&](auto f) {
    for (int32_t row = touched.top(); row <= touched.bottom(); ++row) {
      platform::Color* line =
          px + static_cast<size_t>(row) * stride + static_cast<size_t>(touched.left());
      for (size_t col = 0; col < cols; ++col) f(line[col]);
    }
  };
  forTouched([](platform::Color& c) { c |= 0xFF000000u; });
  {
    QPainter& p = painter(px);
    p.resetTransform();  // the clip is given in surface coordinates
    p.setClipRect(t.visible);
    // An upright text is placed by its point: Qt draws a laid-out text's underline without the
    // painter's translation (at the surface's left edge instead of under the text).
    const bool upright = font().escapement == 0;
    if (!upright) p.setTransform(place);
    const QPoint from = upright ? QPoint(t.x + box.left(), t.y + box.top()) : box.topLeft();
    if (t.view.opaque) p.fillRect(QRect(from, box.size()), QColorOf(bkColor()));
    p.setFont(t.m.font);
    p.setPen(QColorOf(textColor()));
    const QString text = QString::fromUtf8(t.utf8.data(), static_cast<qsizetype>(t.utf8.size()));
    p.drawStaticText(from, t.m.laidOut(text));
  }
  forTouched([](platform::Color& c) { c &= 0x00FFFFFFu; });
}

void QtDc::keepText(const TextRun& t, const std::shared_ptr<const Metrics::Drawn>& kept) {
  rememberInOrder(t, kept);
  std::lock_guard lock(t.m.guard);
  // A few megabytes of drawn texts for each font at most.
  constexpr size_t kMaxPixels = size_t{1} << 19;
  if (t.m.drawnPixels + kept->pixels() > kMaxPixels) {
    t.m.drawn.clear();
    t.m.drawnPixels = 0;
  }
  t.m.drawnPixels += kept->pixels();
  auto& slot = t.m.drawn[DrawnKey(t.view)];
  if (slot) t.m.drawnPixels -= slot->pixels();
  slot = kept;
}

void QtDc::textOut(int32_t x, int32_t y, std::string_view utf8) {
  // No text paints nothing, in either background mode.
  if (width() <= 0 || height() <= 0 || utf8.empty()) return;
  TextRun t = startText(x, y, utf8);
  // A text over the same pixels is drawn as it was the last time, where it is cut the same way
  // by the picture's edge and the clip: its box comes with it. No underlined texts are kept (Qt
  // draws their line apart from the text).
  const bool keep = !font().underline;
  if (keep && replayKept(t)) return;
  if (!keep) t.textHash = std::hash<std::string_view>{}(utf8);

  const TextPlace at = PlaceText(x, y, QSize(t.m.advance(utf8), t.m.height), t.m.ascent,
                                 t.view.align, font().escapement);
  const QRect touched = at.reach & t.visible;
  if (touched.isEmpty()) return;
  // Qt paints within the clip.
  platform::Color* px = textPixels(t, t.visible);
  if (!keep) {
    drawWithQt(t, at.box, at.place, px, touched);
    return;
  }
  // What lies beneath the text, and around its box to tell whether Qt painted only inside it.
  const auto stride = static_cast<size_t>(width());
  constexpr int32_t kRing = 4;
  const QRect around = touched.adjusted(-kRing, -kRing, kRing, kRing) & t.visible;
  std::vector<platform::Color> beneath = RowsOf(px, stride, touched);
  const std::vector<platform::Color> before = RowsOf(px, stride, around);
  drawWithQt(t, at.box, at.place, px, touched);
  // Kept only when nothing around the box changed: then the box alone holds the drawing.
  if (!ChangedOnlyInside(before, RowsOf(px, stride, around), around, touched)) return;
  keepText(t, std::make_shared<const Metrics::Drawn>(
                  KeptDrawing(at.reach, touched, std::move(beneath), RowsOf(px, stride, touched))));
}

std::unique_ptr<platform::RasterDc> RasterOf(const QImage& image) {
  auto dc = std::make_unique<platform::RasterDc>(image.width(), image.height());
  RasterOf(image, *dc);
  return dc;
}

void RasterOf(const QImage& image, platform::RasterDc& into) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  const int32_t w = std::min<int32_t>(rgb.width(), into.width());
  const int32_t h = std::min<int32_t>(rgb.height(), into.height());
  auto& px = into.pixels();
  for (int32_t y = 0; y < h; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    platform::Color* to = px.data() + static_cast<size_t>(y) * static_cast<size_t>(into.width());
    for (int32_t x = 0; x < w; ++x)
      to[x] = platform::Rgb(qRed(line[x]), qGreen(line[x]), qBlue(line[x]));
  }
}

QImage ImageOf(const platform::RasterDc& dc) {
  QImage out(dc.width(), dc.height(), QImage::Format_RGB32);
  ImageOf(dc, out);
  return out;
}

namespace {

// 0x00BBGGRR to 0xFFRRGGBB along a row, into `to` and, with kAlso, the same into `also` (the
// kept picture and the screen from one read). The loop is the whole cost of a conversion; GCC
// vectorises it only when asked.
template <bool kAlso>
#if defined(__GNUC__) && !defined(__clang__)
__attribute__((optimize("tree-vectorize")))
#endif
void RowToRgb32Plain(QRgb* __restrict to, QRgb* __restrict also,
                     const platform::Color* __restrict from, int32_t n) {
  for (int32_t x = 0; x < n; ++x) {
    const platform::Color c = from[x];
    to[x] = 0xFF000000u | (c & 0xFFu) << 16 | (c & 0xFF00u) | (c >> 16 & 0xFFu);
    if constexpr (kAlso) also[x] = to[x];
  }
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// The same eight pixels at a time where the processor has AVX2: one byte shuffle swaps red and
// blue and clears the top byte, which then is set.
template <bool kAlso>
__attribute__((target("avx2"))) void RowToRgb32Avx2(QRgb* __restrict to, QRgb* __restrict also,
                                                    const platform::Color* __restrict from,
                                                    int32_t n) {
  const __m256i order =
      _mm256_setr_epi8(2, 1, 0, -128, 6, 5, 4, -128, 10, 9, 8, -128, 14, 13, 12, -128, 2, 1, 0,
                       -128, 6, 5, 4, -128, 10, 9, 8, -128, 14, 13, 12, -128);
  const __m256i opaque = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  int32_t x = 0;
  for (; x + 8 <= n; x += 8) {
    const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + x));
    const __m256i rgb = _mm256_or_si256(_mm256_shuffle_epi8(c, order), opaque);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + x), rgb);
    if constexpr (kAlso) _mm256_storeu_si256(reinterpret_cast<__m256i*>(also + x), rgb);
  }
  RowToRgb32Plain<kAlso>(to + x, kAlso ? also + x : nullptr, from + x, n - x);
}

template <bool kAlso>
void RowToRgb32(QRgb* __restrict to, QRgb* __restrict also, const platform::Color* __restrict from,
                int32_t n) {
  static const bool avx2 = __builtin_cpu_supports("avx2");
  if (avx2)
    RowToRgb32Avx2<kAlso>(to, also, from, n);
  else
    RowToRgb32Plain<kAlso>(to, also, from, n);
}
#else
template <bool kAlso>
void RowToRgb32(QRgb* __restrict to, QRgb* __restrict also, const platform::Color* __restrict from,
                int32_t n) {
  RowToRgb32Plain<kAlso>(to, also, from, n);
}
#endif

void RowToRgb32(QRgb* __restrict to, const platform::Color* __restrict from, int32_t n) {
  RowToRgb32<false>(to, nullptr, from, n);
}

}  // namespace

void ImageOf(const platform::RasterDc& dc, QImage& into, QPoint at) {
  const int32_t x0 = std::max(0, at.x()), x1 = std::min(into.width(), at.x() + dc.width());
  const int32_t y0 = std::max(0, at.y()), y1 = std::min(into.height(), at.y() + dc.height());
  if (x0 >= x1 || y0 >= y1) return;
  const platform::Color* px = dc.pixels().data();
  // The image's rows once for all (each scanLine() would ask whether to detach).
  uchar* bits = into.bits();
  const auto stride = static_cast<size_t>(into.bytesPerLine());
  for (int32_t y = y0; y < y1; ++y) {
    auto* line = reinterpret_cast<QRgb*>(bits + static_cast<size_t>(y) * stride) + x0;
    const platform::Color* from =
        px + static_cast<size_t>(y - at.y()) * static_cast<size_t>(dc.width()) + (x0 - at.x());
    RowToRgb32(line, from, x1 - x0);
  }
}

QImage QtDc::image() const {
  return ImageOf(*this);
}

namespace {

// The pixels the kept pictures may hold: the windows shown at once lie on the screens, so as many
// as all screens hold keep every shown window's picture however they are tiled; a floor for a
// small or no screen.
size_t KeptPixelBudget() {
  constexpr size_t kFloor = size_t{1} << 21;
  size_t screens = 0;
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QSize size = screen->size();
    screens += static_cast<size_t>(size.width()) * static_cast<size_t>(size.height());
  }
  return std::max(kFloor, screens);
}

// The kept picture of surface `serial`, first in the list, at `size` (its pixels as they were
// left); the pictures painted longest ago make room for it.
KeptPicture& KeptAtSize(KeptPictures& kept, uint64_t serial, QSize size) {
  auto& list = kept.latestFirst;
  auto slot = std::find_if(list.begin(), list.end(),
                           [&](const KeptPicture& k) { return k.serial == serial; });
  if (slot == list.end())
    list.push_front(KeptPicture{serial, std::nullopt, {}});
  else
    list.splice(list.begin(), list, slot);
  KeptPicture& picture = list.front();
  if (picture.image.size() == size) return picture;
  kept.pixels -= picture.pixels();
  picture.image = QImage();
  picture.lineage.reset();
  // A picture of this size that goes anyway serves again (a new window where another went).
  QImage reused = kept.spare.size() == size ? std::exchange(kept.spare, QImage()) : QImage();
  const size_t budget = KeptPixelBudget();
  const size_t wanted = static_cast<size_t>(size.width()) * static_cast<size_t>(size.height());
  while (kept.pixels + wanted > budget && list.size() > 1) {
    KeptPicture& oldest = list.back();
    kept.pixels -= oldest.pixels();
    if (reused.isNull() && oldest.image.size() == size) reused = std::move(oldest.image);
    list.pop_back();
  }
  picture.image = reused.isNull() ? QImage(size, QImage::Format_RGB32) : std::move(reused);
  kept.pixels += picture.pixels();
  return picture;
}

// Where a painter maps a picture pixel for pixel onto an opaque 32-bit image: the image (which
// the painter writes into), the picture's place on it and the part the paint may touch.
struct Straight {
  QImage* image;
  QPoint at;
  QRegion reach;
};

std::optional<Straight> StraightOnto(QPainter& p, QSize size) {
  QPaintEngine* engine = p.paintEngine();
  QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
  if (!device || device->devType() != QInternal::Image) return std::nullopt;
  // The painter writes into the image's own pixels (begin() detached them); a shared image
  // would be detached anew by bits(), away from the painter.
  auto* image = static_cast<QImage*>(device);
  if ((image->format() != QImage::Format_RGB32 &&
       image->format() != QImage::Format_ARGB32_Premultiplied) ||
      !image->isDetached())
    return std::nullopt;
  const QTransform t = p.deviceTransform();
  if (image->devicePixelRatio() != 1.0 || t.type() > QTransform::TxTranslate || p.hasClipping() ||
      p.opacity() != 1.0 || p.compositionMode() != QPainter::CompositionMode_SourceOver)
    return std::nullopt;
  const QPoint at(static_cast<int>(t.dx()), static_cast<int>(t.dy()));
  if (at.x() != t.dx() || at.y() != t.dy()) return std::nullopt;
  QRegion reach = QRegion(QRect(at, size)) & image->rect();
  if (const QRegion clip = engine->systemClip(); !clip.isEmpty()) reach &= clip;
  return Straight{image, at, std::move(reach)};
}

}  // namespace

const QImage& QtDc::screenImage() const {
  KeptPictures& kept = Kept();
  std::lock_guard lock(kept.guard);
  const std::optional<uint64_t> now = lineage();
  KeptPicture& picture = KeptAtSize(kept, serial_, QSize(width(), height()));
  if (now && picture.lineage == now) return picture.image;
  ImageOf(*this, picture.image);
  ++kept.conversions;
  picture.lineage = now;
  return picture.image;
}

void QtDc::paintOn(QPainter& p) const {
  KeptPictures& kept = Kept();
  std::lock_guard lock(kept.guard);
  const std::optional<uint64_t> now = lineage();
  KeptPicture& picture = KeptAtSize(kept, serial_, QSize(width(), height()));
  if (now && picture.lineage == now) {
    p.drawImage(0, 0, picture.image);
    return;
  }
  ++kept.conversions;
  picture.lineage = now;
  const std::optional<Straight> straight = StraightOnto(p, picture.image.size());
  if (!straight) {
    ImageOf(*this, picture.image);
    p.drawImage(0, 0, picture.image);
    return;
  }
  const platform::Color* px = pixels().data();
  uchar* keptBits = picture.image.bits();
  const auto keptStride = static_cast<size_t>(picture.image.bytesPerLine());
  uchar* bits = straight->image->bits();
  const auto stride = static_cast<size_t>(straight->image->bytesPerLine());
  const QPoint at = straight->at;
  const auto keptRow = [&](int32_t y) {
    return reinterpret_cast<QRgb*>(keptBits + static_cast<size_t>(y) * keptStride);
  };
  const auto surfaceRow = [&](int32_t y) {
    return px + static_cast<size_t>(y) * static_cast<size_t>(width());
  };
  // Mostly the paint reaches whole rows of the picture (one rectangle across it): each of those
  // rows is converted into both from one read.
  const QRect across = straight->reach.boundingRect();
  if (straight->reach.rectCount() == 1 && across.left() == at.x() && across.width() == width()) {
    for (int32_t y = 0; y < height(); ++y) {
      if (y + at.y() < across.top() || y + at.y() > across.bottom()) {
        RowToRgb32(keptRow(y), surfaceRow(y), width());
        continue;
      }
      RowToRgb32<true>(
          keptRow(y),
          reinterpret_cast<QRgb*>(bits + static_cast<size_t>(y + at.y()) * stride) + at.x(),
          surfaceRow(y), width());
    }
    return;
  }
  ImageOf(*this, picture.image);
  for (const QRect& r : straight->reach)
    for (int32_t y = r.top(); y <= r.bottom(); ++y)
      std::memcpy(reinterpret_cast<QRgb*>(bits + static_cast<size_t>(y) * stride) + r.left(),
                  keptRow(y - at.y()) + (r.left() - at.x()),
                  static_cast<size_t>(r.width()) * sizeof(QRgb));
}

uint64_t QtDc::screenConversions() {
  KeptPictures& kept = Kept();
  std::lock_guard lock(kept.guard);
  return kept.conversions;
}

}  // namespace vdk
