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

#include "modules/shell/fonts.h"

namespace vdk {

struct QtDc::Metrics {
  explicit Metrics(const QFont& f) : font(f), fm(f) {}
  int advance(const QString& text) const;
  QStaticText laidOut(const QString& text) const;
  QFont font;
  QFontMetrics fm;
  mutable std::mutex guard;
  mutable QHash<QString, int> widths;
  mutable QHash<QString, QStaticText> texts;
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

int QtDc::Metrics::advance(const QString& text) const {
  std::lock_guard lock(guard);
  if (const auto it = widths.constFind(text); it != widths.cend()) return *it;
  // Labels repeat from drawing to drawing; a few thousand distinct ones are plenty.
  if (widths.size() >= 4096) widths.clear();
  const int w = fm.horizontalAdvance(text);
  widths.insert(text, w);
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
  const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  return {m.advance(text), m.fm.height()};
}

void QtDc::textOut(int32_t x, int32_t y, std::string_view utf8) {
  if (width() <= 0 || height() <= 0) return;
  const Metrics& m = metrics();
  const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  const QSize extent(m.advance(text), m.fm.height());

  // The text's box relative to (x, y), by the alignment.
  int32_t left = 0, top = 0;
  const uint32_t align = textAlign();
  if ((align & platform::kTaCenter) == platform::kTaCenter)
    left = -extent.width() / 2;
  else if (align & platform::kTaRight)
    left = -extent.width();
  if ((align & platform::kTaBaseline) == platform::kTaBaseline)
    top = -m.fm.ascent();
  else if (align & platform::kTaBottom)
    top = -extent.height();

  QTransform place;
  place.translate(x, y);
  place.rotate(-font().escapement / 10.0);
  const QRect box(left, top, extent.width(), extent.height());
  QRect touched = place.mapRect(box).adjusted(-1, -1, 1, 1);
  QRect visible(0, 0, width(), height());
  if (const auto& clip = clipRect())
    visible &= QRect(clip->left, clip->top, clip->width(), clip->height());
  touched &= visible;
  if (touched.isEmpty()) return;

  // Qt paints over the surface's own pixels; while it does, they are opaque.
  auto* px = pixels().data();
  const auto forTouched = [&](auto f) {
    for (int32_t row = touched.top(); row <= touched.bottom(); ++row)
      for (int32_t col = touched.left(); col <= touched.right(); ++col)
        f(px[static_cast<size_t>(row) * static_cast<size_t>(width()) + static_cast<size_t>(col)]);
  };
  forTouched([](platform::Color& c) { c |= 0xFF000000u; });
  {
    QPainter& p = painter();
    p.resetTransform();  // the clip is given in surface coordinates
    p.setClipRect(visible);
    p.setTransform(place);
    const auto qcolor = [](platform::Color c) {
      return QColor(platform::RedOf(c), platform::GreenOf(c), platform::BlueOf(c));
    };
    if (bkMode() == platform::BkMode::Opaque) p.fillRect(box, qcolor(bkColor()));
    p.setFont(m.font);
    p.setPen(qcolor(textColor()));
    p.drawStaticText(QPoint(left, top), m.laidOut(text));
  }
  forTouched([](platform::Color& c) { c &= 0x00FFFFFFu; });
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
