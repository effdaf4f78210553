#include "modules/sweep/qtDc.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QStaticText>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <mutex>
#include <unordered_map>
#include <vector>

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
struct QtDc::DrawnKey : DrawnKeyOf<std::string> {};
using DrawnKeyView = DrawnKeyOf<std::string_view>;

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
  // Texts as drawn: the pixels of the box they touch before and after. Labels are drawn at the
  // same places over the same pixels on every drawing, and Qt's drawing of them is the slow part.
  struct Drawn {
    int32_t left = 0, top = 0, width = 0, height = 0;
    std::vector<platform::Color> before, after;
  };
  mutable std::unordered_map<DrawnKey, Drawn, DrawnKeyHash, DrawnKeyEqual> drawn;
  mutable size_t drawnPixels = 0;
};

QtDc::QtDc(int32_t width, int32_t height, platform::Color background)
    : RasterDc(width, height, background) {}

QtDc::~QtDc() = default;

QPainter& QtDc::painter() {
  if (!painter_) {
    // One painter over the surface's own pixels for its whole life: the buffer never moves.
    view_ = std::make_unique<QImage>(reinterpret_cast<uchar*>(pixels().data()), width(), height(),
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

void QtDc::textOut(int32_t x, int32_t y, std::string_view utf8) {
  // No text paints nothing, in either background mode.
  if (width() <= 0 || height() <= 0 || utf8.empty()) return;
  const Metrics& m = metrics();
  const QSize extent(m.advance(utf8), m.height);

  // The text's box relative to (x, y), by the alignment.
  int32_t left = 0, top = 0;
  const uint32_t align = textAlign();
  if ((align & platform::kTaCenter) == platform::kTaCenter)
    left = -extent.width() / 2;
  else if (align & platform::kTaRight)
    left = -extent.width();
  if ((align & platform::kTaBaseline) == platform::kTaBaseline)
    top = -m.ascent;
  else if (align & platform::kTaBottom)
    top = -extent.height();

  QTransform place;
  place.translate(x, y);
  place.rotate(-font().escapement / 10.0);
  const QRect box(left, top, extent.width(), extent.height());
  const QRect reach = place.mapRect(box).adjusted(-1, -1, 1, 1);
  QRect visible(0, 0, width(), height());
  if (const auto& clip = clipRect())
    visible &= QRect(clip->left, clip->top, clip->width(), clip->height());
  const QRect touched = reach & visible;
  if (touched.isEmpty()) return;

  auto* px = pixels().data();
  const auto stride = static_cast<size_t>(width());
  const auto rowOf = [&](int32_t row) {
    return px + static_cast<size_t>(row) * stride + static_cast<size_t>(touched.left());
  };
  const auto cols = static_cast<size_t>(touched.width());

  // A whole text over the same pixels is drawn as it was the last time.
  const bool opaque = bkMode() == platform::BkMode::Opaque;
  const DrawnKeyView view{utf8,  x,           y,      font().escapement,
                          align, textColor(), opaque, opaque ? bkColor() : 0u};
  // No underlined texts are kept (Qt draws their line apart from the text). A text cut by the
  // picture's edge or the clip is kept with the part it touches.
  const bool keep = !font().underline;
  if (keep) {
    std::lock_guard lock(m.guard);
    if (const auto it = m.drawn.find(view);
        it != m.drawn.end() && it->second.left == touched.left() &&
        it->second.top == touched.top() && it->second.width == touched.width() &&
        it->second.height == touched.height()) {
      const platform::Color* was = it->second.before.data();
      bool same = true;
      for (int32_t row = touched.top(); row <= touched.bottom() && same; ++row, was += cols)
        same = std::equal(was, was + cols, rowOf(row));
      if (same) {
        const platform::Color* from = it->second.after.data();
        for (int32_t row = touched.top(); row <= touched.bottom(); ++row, from += cols)
          std::copy(from, from + cols, rowOf(row));
        return;
      }
    }
  }
  std::vector<platform::Color> beneath;
  if (keep) {
    beneath.reserve(cols * static_cast<size_t>(touched.height()));
    for (int32_t row = touched.top(); row <= touched.bottom(); ++row)
      beneath.insert(beneath.end(), rowOf(row), rowOf(row) + cols);
  }

  // What lies around the box, to tell whether Qt painted only inside it.
  constexpr int32_t kRing = 4;
  const QRect around = keep ? touched.adjusted(-kRing, -kRing, kRing, kRing) & visible : QRect();
  std::vector<platform::Color> before;
  const auto copyAround = [&](std::vector<platform::Color>& to) {
    to.clear();
    for (int32_t row = around.top(); row <= around.bottom(); ++row) {
      const platform::Color* line = px + static_cast<size_t>(row) * stride;
      to.insert(to.end(), line + around.left(), line + around.right() + 1);
    }
  };
  if (keep) copyAround(before);

  // Qt paints over the surface's own pixels; while it does, they are opaque.
  const auto forTouched = [&](auto f) {
    for (int32_t row = touched.top(); row <= touched.bottom(); ++row) {
      platform::Color* line = rowOf(row);
      for (size_t col = 0; col < cols; ++col) f(line[col]);
    }
  };
  forTouched([](platform::Color& c) { c |= 0xFF000000u; });
  {
    QPainter& p = painter();
    p.resetTransform();  // the clip is given in surface coordinates
    p.setClipRect(visible);
    // An upright text is placed by its point: Qt draws a laid-out text's underline without the
    // painter's translation (at the surface's left edge instead of under the text).
    const bool upright = font().escapement == 0;
    if (!upright) p.setTransform(place);
    const QPoint at = upright ? QPoint(x + left, y + top) : QPoint(left, top);
    const auto qcolor = [](platform::Color c) {
      return QColor(platform::RedOf(c), platform::GreenOf(c), platform::BlueOf(c));
    };
    if (bkMode() == platform::BkMode::Opaque) p.fillRect(QRect(at, box.size()), qcolor(bkColor()));
    p.setFont(m.font);
    p.setPen(qcolor(textColor()));
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    p.drawStaticText(at, m.laidOut(text));
  }
  forTouched([](platform::Color& c) { c &= 0x00FFFFFFu; });
  if (!keep) return;

  // Kept only when nothing around the box changed: then the box alone holds the drawing.
  std::vector<platform::Color> after;
  copyAround(after);
  const auto aroundCols = static_cast<size_t>(around.width());
  for (int32_t row = around.top(); row <= around.bottom(); ++row) {
    const size_t at = static_cast<size_t>(row - around.top()) * aroundCols;
    for (size_t col = 0; col < aroundCols; ++col) {
      const int32_t x0 = around.left() + static_cast<int32_t>(col);
      if (!touched.contains(x0, row) && before[at + col] != after[at + col]) return;
    }
  }
  Metrics::Drawn drawn{touched.left(),   touched.top(),      touched.width(),
                       touched.height(), std::move(beneath), {}};
  drawn.after.reserve(drawn.before.size());
  for (int32_t row = touched.top(); row <= touched.bottom(); ++row)
    drawn.after.insert(drawn.after.end(), rowOf(row), rowOf(row) + cols);
  std::lock_guard lock(m.guard);
  // A few megabytes of drawn texts for each font at most.
  constexpr size_t kMaxPixels = size_t{1} << 19;
  if (m.drawnPixels + 2 * drawn.after.size() > kMaxPixels) {
    m.drawn.clear();
    m.drawnPixels = 0;
  }
  m.drawnPixels += 2 * drawn.after.size();
  DrawnKey key{{std::string(utf8), view.x, view.y, view.escapement, view.align, view.textColor,
                view.opaque, view.bkColor}};
  auto& slot = m.drawn[std::move(key)];
  m.drawnPixels -= 2 * slot.after.size();
  slot = std::move(drawn);
}

QImage QtDc::image() const {
  QImage out(width(), height(), QImage::Format_RGB32);
  const platform::Color* px = pixels().data();
  for (int32_t row = 0; row < height(); ++row) {
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(row));
    for (int32_t col = 0; col < width(); ++col) {
      const platform::Color c =
          px[static_cast<size_t>(row) * static_cast<size_t>(width()) + static_cast<size_t>(col)];
      line[col] = qRgb(platform::RedOf(c), platform::GreenOf(c), platform::BlueOf(c));
    }
  }
  return out;
}

}  // namespace vdk
