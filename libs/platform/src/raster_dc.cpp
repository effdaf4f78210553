#include <platform/raster_dc.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace platform {
namespace {

// Dash patterns of width-1 pens: alternating on and off runs in pixels.
std::span<const int> patternOf(PenStyle s) {
  static constexpr std::array<int, 2> dash{18, 6};
  static constexpr std::array<int, 2> dot{3, 3};
  static constexpr std::array<int, 4> dashDot{9, 6, 3, 6};
  static constexpr std::array<int, 6> dashDotDot{9, 3, 3, 3, 3, 3};
  switch (s) {
    case PenStyle::Dash:
      return dash;
    case PenStyle::Dot:
      return dot;
    case PenStyle::DashDot:
      return dashDot;
    case PenStyle::DashDotDot:
      return dashDotDot;
    default:
      return {};
  }
}

bool patternOn(std::span<const int> pat, uint32_t pos) {
  if (pat.empty()) return true;
  int period = 0;
  for (int v : pat) period += v;
  int p = static_cast<int>(pos % static_cast<uint32_t>(period));
  for (size_t i = 0; i < pat.size(); ++i) {
    if (p < pat[i]) return i % 2 == 0;
    p -= pat[i];
  }
  return true;
}

Rect normalized(const Rect& r) {
  return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
          std::max(r.top, r.bottom)};
}

}  // namespace

RasterDc::RasterDc(int32_t width, int32_t height, Color background)
    : w_(std::max(0, width)),
      h_(std::max(0, height)),
      px_(static_cast<size_t>(w_) * static_cast<size_t>(h_), background) {}

void RasterDc::clear(Color c) {
  std::fill(px_.begin(), px_.end(), c);
}

bool RasterDc::inside(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return false;
  return !clip_ || clip_->contains(x, y);
}

void RasterDc::plot(int32_t x, int32_t y, Color c) {
  if (!inside(x, y)) return;
  Color& d = px_[static_cast<size_t>(y) * w_ + x];
  switch (rop2_) {
    case Rop2::CopyPen:
      d = c & 0x00FFFFFF;
      break;
    case Rop2::XorPen:
      d = (d ^ c) & 0x00FFFFFF;
      break;
    case Rop2::Not:
      d = ~d & 0x00FFFFFF;
      break;
    case Rop2::NotCopyPen:
      d = ~c & 0x00FFFFFF;
      break;
  }
}

void RasterDc::penDot(int32_t x, int32_t y) {
  const int32_t w = pen_.width;
  if (w <= 1) {
    plot(x, y, pen_.color);
    return;
  }
  // A round pen: every pixel whose centre lies within half the width.
  const double r = w / 2.0;
  const int32_t lo = -(w / 2), hi = (w - 1) / 2;
  for (int32_t dy = lo; dy <= hi; ++dy)
    for (int32_t dx = lo; dx <= hi; ++dx) {
      const double ex = dx + (w % 2 ? 0.0 : 0.5), ey = dy + (w % 2 ? 0.0 : 0.5);
      if (ex * ex + ey * ey <= r * r) plot(x + dx, y + dy, pen_.color);
    }
}

void RasterDc::fillSpan(int32_t y, int32_t x0, int32_t x1, Color c) {
  if (y < 0 || y >= h_) return;
  for (int32_t x = std::max(0, x0); x < std::min(w_, x1); ++x)
    if (inside(x, y)) px_[static_cast<size_t>(y) * w_ + x] = c & 0x00FFFFFF;
}

void RasterDc::drawLine(Point a, Point b, bool includeEnd) {
  if (pen_.style == PenStyle::Null) return;
  const auto pat = pen_.width > 1 ? std::span<const int>{} : patternOf(pen_.style);
  int32_t x = a.x, y = a.y;
  const int32_t dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
  const int32_t sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
  int64_t err = int64_t{dx} + dy;
  for (;;) {
    const bool atEnd = x == b.x && y == b.y;
    if (atEnd && !includeEnd) break;
    if (patternOn(pat, patternPos_)) penDot(x, y);
    ++patternPos_;
    if (atEnd) break;
    const int64_t e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

void RasterDc::lineSegment(Point from, Point to) {
  if (!(from == pos_)) patternPos_ = 0;
  // A wide pen is round at both ends; a thin one leaves out the end point.
  drawLine(from, to, pen_.width > 1);
}

void RasterDc::polyline(std::span<const Point> pts) {
  patternPos_ = 0;
  for (size_t i = 1; i < pts.size(); ++i) drawLine(pts[i - 1], pts[i], pen_.width > 1);
}

void RasterDc::fillPolygon(std::span<const Point> pts, Color c) {
  if (pts.size() < 3) return;
  int32_t ymin = pts[0].y, ymax = pts[0].y;
  for (const auto& p : pts) {
    ymin = std::min(ymin, p.y);
    ymax = std::max(ymax, p.y);
  }
  std::vector<double> xs;
  for (int32_t y = std::max(ymin, 0); y < std::min(ymax, h_); ++y) {
    const double cy = y + 0.5;
    xs.clear();
    for (size_t i = 0; i < pts.size(); ++i) {
      const Point& p = pts[i];
      const Point& q = pts[(i + 1) % pts.size()];
      if ((p.y <= cy) != (q.y <= cy)) {
        xs.push_back(p.x + (cy - p.y) * (q.x - p.x) / static_cast<double>(q.y - p.y));
      }
    }
    std::sort(xs.begin(), xs.end());
    for (size_t k = 0; k + 1 < xs.size(); k += 2) {
      // Pixels whose centres lie in [xa, xb).
      const auto x0 = static_cast<int32_t>(std::ceil(xs[k] - 0.5));
      const auto x1 = static_cast<int32_t>(std::ceil(xs[k + 1] - 0.5));
      fillSpan(y, x0, x1, c);
    }
  }
}

void RasterDc::polygon(std::span<const Point> pts) {
  if (pts.empty()) return;
  if (brush_.style != BrushStyle::Null) fillPolygon(pts, brush_.color);
  patternPos_ = 0;
  for (size_t i = 0; i < pts.size(); ++i) drawLine(pts[i], pts[(i + 1) % pts.size()], false);
}

void RasterDc::rectangle(const Rect& in) {
  const Rect r = normalized(in);
  if (r.empty()) return;
  const bool pen = pen_.style != PenStyle::Null;
  if (brush_.style != BrushStyle::Null) {
    // Without a pen the filled area is one pixel smaller at the right and bottom, as on Windows.
    const Rect f = pen ? r : Rect{r.left, r.top, r.right - 1, r.bottom - 1};
    for (int32_t y = f.top; y < f.bottom; ++y) fillSpan(y, f.left, f.right, brush_.color);
  }
  if (pen) {
    const Point pts[5] = {{r.left, r.top},
                          {r.right - 1, r.top},
                          {r.right - 1, r.bottom - 1},
                          {r.left, r.bottom - 1},
                          {r.left, r.top}};
    patternPos_ = 0;
    for (int i = 0; i < 4; ++i) drawLine(pts[i], pts[i + 1], false);
    if (r.width() == 1 || r.height() == 1) penDot(r.right - 1, r.bottom - 1);
  }
}

void RasterDc::ellipse(const Rect& in) {
  const Rect r = normalized(in);
  if (r.empty()) return;
  const double rx = r.width() / 2.0, ry = r.height() / 2.0;
  const double cx = r.left + rx, cy = r.top + ry;
  auto insideEllipse = [&](int32_t x, int32_t y) {
    if (x < r.left || x >= r.right || y < r.top || y >= r.bottom) return false;
    const double ex = (x + 0.5 - cx) / rx, ey = (y + 0.5 - cy) / ry;
    return ex * ex + ey * ey <= 1.0 + 1e-9;
  };
  const bool pen = pen_.style != PenStyle::Null;
  for (int32_t y = r.top; y < r.bottom; ++y)
    for (int32_t x = r.left; x < r.right; ++x) {
      if (!insideEllipse(x, y)) continue;
      const bool edge = !insideEllipse(x - 1, y) || !insideEllipse(x + 1, y) ||
                        !insideEllipse(x, y - 1) || !insideEllipse(x, y + 1);
      if (edge && pen)
        penDot(x, y);
      else if (brush_.style != BrushStyle::Null)
        plot(x, y, brush_.color);
    }
}

void RasterDc::arc(const Rect& in, Point start, Point end) {
  const Rect r = normalized(in);
  if (r.empty() || pen_.style == PenStyle::Null) return;
  const double rx = (r.width() - 1) / 2.0, ry = (r.height() - 1) / 2.0;
  const double cx = r.left + rx, cy = r.top + ry;
  constexpr double kTwoPi = 2 * std::numbers::pi;
  double a0 = std::atan2(-(start.y - cy), start.x - cx);
  double a1 = std::atan2(-(end.y - cy), end.x - cx);
  double sweep = a1 - a0;
  while (sweep <= 0) sweep += kTwoPi;
  const int steps = std::max(8, static_cast<int>(std::ceil(sweep * std::max(rx, ry) * 2)));
  auto at = [&](double a) {
    return Point{static_cast<int32_t>(std::lround(cx + rx * std::cos(a))),
                 static_cast<int32_t>(std::lround(cy - ry * std::sin(a)))};
  };
  patternPos_ = 0;
  Point prev = at(a0);
  for (int i = 1; i <= steps; ++i) {
    const Point p = at(a0 + sweep * i / steps);
    if (!(p == prev)) drawLine(prev, p, false);
    prev = p;
  }
}

void RasterDc::fillRect(const Rect& in, Color c) {
  const Rect r = normalized(in);
  for (int32_t y = r.top; y < r.bottom; ++y) fillSpan(y, r.left, r.right, c);
}

Size RasterDc::textExtent(std::string_view utf8) {
  const int32_t h = font_.height == 0 ? 16 : std::abs(font_.height);
  int32_t chars = 0;
  for (char c : utf8)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++chars;
  return {chars * std::max(1, h / 2), h};
}

void RasterDc::textOut(int32_t x, int32_t y, std::string_view utf8) {
  if (bkMode_ != BkMode::Opaque) return;
  const Size s = textExtent(utf8);
  int32_t left = x, top = y;
  if ((textAlign_ & kTaCenter) == kTaCenter)
    left -= s.cx / 2;
  else if (textAlign_ & kTaRight)
    left -= s.cx;
  if ((textAlign_ & kTaBaseline) == kTaBaseline)
    top -= s.cy * 4 / 5;
  else if (textAlign_ & kTaBottom)
    top -= s.cy;
  fillRect({left, top, left + s.cx, top + s.cy}, bkColor_);
}

Color RasterDc::getPixel(int32_t x, int32_t y) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return kInvalidColor;
  if (clip_ && !clip_->contains(x, y)) return kInvalidColor;
  return px_[static_cast<size_t>(y) * w_ + x];
}

void RasterDc::setPixel(int32_t x, int32_t y, Color c) {
  if (inside(x, y)) px_[static_cast<size_t>(y) * w_ + x] = c & 0x00FFFFFF;
}

void RasterDc::blit(const Rect& dest, const Color* pixels, int32_t width, int32_t height) {
  if (!pixels || width <= 0 || height <= 0) return;
  const Rect d = normalized(dest);
  if (d.empty()) return;
  for (int32_t y = d.top; y < d.bottom; ++y) {
    const int64_t sy = int64_t{y - d.top} * height / d.height();
    for (int32_t x = d.left; x < d.right; ++x) {
      const int64_t sx = int64_t{x - d.left} * width / d.width();
      if (inside(x, y)) px_[static_cast<size_t>(y) * w_ + x] = pixels[sy * width + sx] & 0x00FFFFFF;
    }
  }
}

}  // namespace platform
