// The drawing digest (lineage()) lets a caller skip a redraw that would paint the same pixels.
// Two equal digests promise the same pixels: since a whole fill in the same colour, the same
// operations were drawn with the same arguments, each in the same drawing state (pen, brush,
// raster operation, clip, text colours, mode and alignment, font); a kind of surface that paints
// itself through paint() names all its painting depends on. A fill that changes no pixel is left
// out of it. The digest starts over at each fill of the whole surface (construction, clear(), a
// fillRect() covering every pixel) and forgets all drawn before. It is unknown (lineage() answers
// nothing) from the moment pixels are written other than by drawing (pixels() for writing,
// blit()) until the next whole fill. A change of state alone leaves it as it is: the state goes
// in with the next drawing, and only the parts that changed.

#include <platform/raster_dc.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <functional>
#include <limits>
#include <numbers>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {
namespace {

// Products of two coordinate differences (up to 2^32 each) need more than 64 bits.
__extension__ typedef __int128 Int128;

// Quotients rounded down and up; the divisor is positive. In 64 bits when both fit (the
// 128-bit division is a slow library call).
bool Fits64(Int128 v) {
  return v == static_cast<int64_t>(v);
}
Int128 FloorDiv(Int128 a, Int128 b) {
  if (Fits64(a) && Fits64(b)) {
    const auto x = static_cast<int64_t>(a), y = static_cast<int64_t>(b);
    return x / y - (x % y != 0 && x < 0 ? 1 : 0);
  }
  return a / b - (a % b != 0 && a < 0 ? 1 : 0);
}
Int128 CeilDiv(Int128 a, Int128 b) {
  if (Fits64(a) && Fits64(b)) {
    const auto x = static_cast<int64_t>(a), y = static_cast<int64_t>(b);
    return x / y + (x % y != 0 && x > 0 ? 1 : 0);
  }
  return a / b + (a % b != 0 && a > 0 ? 1 : 0);
}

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

// A dash pattern walked one pixel at a time from a position along it.
class PatternWalk {
 public:
  PatternWalk(std::span<const int> pat, uint64_t pos) : pat_(pat) {
    if (pat_.empty()) return;
    int period = 0;
    for (int v : pat_) period += v;
    int p = static_cast<int>(pos % static_cast<uint64_t>(period));
    while (p >= pat_[i_]) p -= pat_[i_++];
    left_ = pat_[i_] - p;
  }
  bool on() const { return pat_.empty() || i_ % 2 == 0; }
  void next() {
    if (pat_.empty() || --left_ > 0) return;
    i_ = i_ + 1 == pat_.size() ? 0 : i_ + 1;
    left_ = pat_[i_];
  }
  // Pixels left in the current run (of a pattern).
  int left() const { return left_; }
  // As many next() as 1 <= n <= left() (of a pattern).
  void skip(int n) {
    left_ -= n;
    if (left_ > 0) return;
    i_ = i_ + 1 == pat_.size() ? 0 : i_ + 1;
    left_ = pat_[i_];
  }

 private:
  std::span<const int> pat_;
  size_t i_ = 0;
  int left_ = 0;
};

// Fills n pixels with one colour, four at a time where the processor can (std::fill stays one
// store per pixel at the optimisation level the libraries are built with).
void FillPixels(Color* p, size_t n, Color c) {
  static_assert(sizeof(wchar_t) == sizeof(Color));
  if (n >= 64) {
    // Long runs through the C library's fill of 32-bit units (the widest stores the processor
    // has).
    std::wmemset(reinterpret_cast<wchar_t*>(p), static_cast<wchar_t>(c), n);
    return;
  }
  size_t i = 0;
#if defined(__SSE2__)
  const __m128i four = _mm_set1_epi32(static_cast<int>(c));
  for (; i + 4 <= n; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), four);
#endif
  for (; i < n; ++i) p[i] = c;
}

// The surface's digest: rounds of a 64-bit hash in which every input bit reaches every output
// bit, arguments packed two coordinates to a word.
constexpr uint64_t kPrime1 = 0x9E3779B185EBCA87ull, kPrime2 = 0xC2B2AE3D27D4EB4Full;
uint64_t Round(uint64_t acc, uint64_t v) {
  return std::rotl(acc + v * kPrime2, 31) * kPrime1;
}
uint64_t Pack(int32_t a, int32_t b) {
  return uint64_t{static_cast<uint32_t>(a)} << 32 | static_cast<uint32_t>(b);
}
uint64_t Pack(Point p) {
  return Pack(p.x, p.y);
}
// What is drawn, for the digest.
enum Op : uint64_t {
  kOpFill = 1,
  kOpLine,
  kOpPolyline,
  kOpPolygon,
  kOpQuads,
  kOpRectangle,
  kOpEllipse,
  kOpArc,
  kOpPixel,
  kOpPaint,
  kOpState,  // and the parts of the state after it
};

Rect normalized(const Rect& r) {
  return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
          std::max(r.top, r.bottom)};
}

}  // namespace

namespace {

// The pixel buffers of surfaces gone, for the next surfaces of about their size: a window's
// picture is made anew each time it opens or changes size, and a new buffer is first zeroed,
// then filled. A few are kept per thread, at most kSparePixels in all.
constexpr size_t kSpares = 2;
constexpr size_t kSparePixels = size_t{1} << 22;
thread_local bool sparesGone = false;  // surfaces outliving the thread's list keep nothing
struct SpareBuffers {
  ~SpareBuffers() { sparesGone = true; }
  std::vector<std::vector<Color>> list;
  size_t pixels = 0;
};
thread_local SpareBuffers spares;

std::vector<Color> NewBuffer(size_t n, Color c) {
  std::vector<Color> px(n);
  if (c != 0) FillPixels(px.data(), px.size(), c);
  return px;
}

// A buffer of n pixels in the colour: a spare one that holds n without being more than twice
// as large, else a new one.
std::vector<Color> BufferOf(size_t n, Color c) {
  if (sparesGone) return NewBuffer(n, c);
  auto& list = spares.list;
  const auto fit = std::find_if(list.begin(), list.end(), [n](const std::vector<Color>& b) {
    return b.capacity() >= n && b.capacity() / 2 <= n;
  });
  if (fit == list.end()) return NewBuffer(n, c);
  std::vector<Color> px = std::move(*fit);
  spares.pixels -= px.capacity();
  list.erase(fit);
  px.resize(std::min(px.size(), n));
  FillPixels(px.data(), px.size(), c);
  px.resize(n, c);
  return px;
}

}  // namespace

RasterDc::RasterDc(int32_t width, int32_t height, Color background)
    : w_(std::max(0, width)),
      h_(std::max(0, height)),
      px_(BufferOf(static_cast<size_t>(w_) * static_cast<size_t>(h_), background)) {
  filledWhole(background);
}

RasterDc::~RasterDc() {
  const size_t n = px_.capacity();
  if (n < 4096 || n > kSparePixels || sparesGone) return;
  auto& list = spares.list;
  while (!list.empty() && (list.size() >= kSpares || spares.pixels + n > kSparePixels)) {
    spares.pixels -= list.front().capacity();
    list.erase(list.begin());
  }
  spares.pixels += n;
  list.push_back(std::move(px_));
}

void RasterDc::clear(Color c) {
  FillPixels(px_.data(), px_.size(), c);
  solid_.reset();
  if ((c & 0xFF000000u) == 0 && w_ > 0 && h_ > 0) solid_ = Solid{{0, 0, w_, h_}, c};
  filledWhole(c);
}

void RasterDc::filledWhole(Color c) {
  lineage_ = Round(kPrime1, c);
  wholeColour_ = c;
  drawnSince_ = {};
  lineageKnown_ = true;
  stateInLineage_ = false;
  mixed_.all = true;
}

void RasterDc::drew(uint64_t op, std::span<const uint64_t> args) {
  solid_.reset();
  mix(op, args);
}

void RasterDc::mix(uint64_t op, std::span<const uint64_t> args) {
  if (!lineageKnown_) return;
  if (!stateInLineage_) {
    // The parts of the state that drawing reads and that changed since the digest took them
    // in; a part selected again as it was changes nothing.
    Mixed& m = mixed_;
    const auto take = [&](uint64_t part, std::initializer_list<uint64_t> words) {
      lineage_ = Round(lineage_, kOpState + part);
      for (uint64_t v : words) lineage_ = Round(lineage_, v);
    };
    if (m.all || !(m.pen == pen_)) {
      take(0, {Pack(static_cast<int32_t>(pen_.style), pen_.width), pen_.color});
      m.pen = pen_;
    }
    if (m.all || !(m.brush == brush_)) {
      take(1, {Pack(static_cast<int32_t>(brush_.style), static_cast<int32_t>(brush_.color))});
      m.brush = brush_;
    }
    if (m.all || m.rop2 != rop2_) {
      take(2, {static_cast<uint64_t>(rop2_)});
      m.rop2 = rop2_;
    }
    if (m.all || m.clip != clip_) {
      const Rect c = clip_.value_or(Rect{});
      take(3, {clip_ ? 1u : 0u, Pack(c.left, c.top), Pack(c.right, c.bottom)});
      m.clip = clip_;
    }
    if (m.all || m.textColor != textColor_ || m.bkColor != bkColor_ || m.bkMode != bkMode_ ||
        m.textAlign != textAlign_) {
      take(4, {Pack(static_cast<int32_t>(textColor_), static_cast<int32_t>(bkColor_)),
               Pack(static_cast<int32_t>(bkMode_), static_cast<int32_t>(textAlign_))});
      m.textColor = textColor_;
      m.bkColor = bkColor_;
      m.bkMode = bkMode_;
      m.textAlign = textAlign_;
    }
    if (m.all || !(m.font == font_)) {
      take(5, {std::hash<std::string>{}(font_.face), Pack(font_.height, font_.weight),
               Pack(font_.escapement, (font_.italic ? 1 : 0) | (font_.underline ? 2 : 0))});
      m.font = font_;
    }
    m.all = false;
    stateInLineage_ = true;
  }
  lineage_ = Round(lineage_, op);
  for (uint64_t v : args) lineage_ = Round(lineage_, v);
}

void RasterDc::reached(int64_t left, int64_t top, int64_t right, int64_t bottom) {
  left = std::max<int64_t>(left, 0);
  top = std::max<int64_t>(top, 0);
  right = std::min<int64_t>(right, w_);
  bottom = std::min<int64_t>(bottom, h_);
  if (left >= right || top >= bottom) return;
  Rect& d = drawnSince_;
  if (d.empty()) {
    d = {static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right),
         static_cast<int32_t>(bottom)};
    return;
  }
  d = {std::min(d.left, static_cast<int32_t>(left)), std::min(d.top, static_cast<int32_t>(top)),
       std::max(d.right, static_cast<int32_t>(right)),
       std::max(d.bottom, static_cast<int32_t>(bottom))};
}

void RasterDc::reachedAround(int64_t left, int64_t top, int64_t right, int64_t bottom) {
  // A wide pen's dot reaches half its width around each point; a thin one the point itself.
  const int64_t r = std::max<int64_t>(pen_.width, 1);
  reached(left - r, top - r, right + r, bottom + r);
}

void RasterDc::drewPoints(uint64_t op, const void* points, size_t count) {
  static_assert(sizeof(Point) == sizeof(uint64_t));
  const auto* pts = static_cast<const Point*>(points);
  // The box of the points, and their digest in four lanes side by side folded into one word.
  int32_t left = INT32_MAX, top = INT32_MAX, right = INT32_MIN, bottom = INT32_MIN;
  uint64_t l0 = kPrime1, l1 = kPrime2, l2 = ~kPrime1, l3 = ~kPrime2;
  const auto take = [&](uint64_t& lane, const Point& p) {
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
    lane = Round(lane, Pack(p));
  };
  size_t i = 0;
  for (; i + 4 <= count; i += 4) {
    take(l0, pts[i]);
    take(l1, pts[i + 1]);
    take(l2, pts[i + 2]);
    take(l3, pts[i + 3]);
  }
  for (; i < count; ++i) take(l0, pts[i]);
  if (count > 0) reachedAround(left, top, int64_t{right} + 1, int64_t{bottom} + 1);
  const uint64_t args[] = {count, l0, l1, l2, l3};
  drew(op, args);
}

std::vector<Color>& RasterDc::paint(std::span<const uint64_t> what, const Rect& reach) {
  drew(kOpPaint, what);
  reached(reach.left, reach.top, reach.right, reach.bottom);
  return px_;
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
  // A round pen: every pixel whose centre lies within half the width, row by row; the rows'
  // runs are worked out once per width.
  if (dot_.width != w) {
    dot_.width = w;
    dot_.rows.clear();
    const double r = w / 2.0;
    const int32_t lo = -(w / 2), hi = (w - 1) / 2;
    for (int32_t dy = lo; dy <= hi; ++dy) {
      int32_t from = hi + 1, to = lo - 1;
      for (int32_t dx = lo; dx <= hi; ++dx) {
        const double ex = dx + (w % 2 ? 0.0 : 0.5), ey = dy + (w % 2 ? 0.0 : 0.5);
        if (ex * ex + ey * ey <= r * r) {
          from = std::min(from, dx);
          to = std::max(to, dx);
        }
      }
      if (from <= to) dot_.rows.push_back({dy, from, to});
    }
  }
  if (rop2_ != Rop2::CopyPen) {
    for (const DotRow& row : dot_.rows)
      for (int32_t dx = row.from; dx <= row.to; ++dx) plot(x + dx, y + row.dy, pen_.color);
    return;
  }
  // Copied: each row's run cut to the visible columns once.
  int64_t left = 0, top = 0, right = w_, bottom = h_;  // right and bottom left out
  if (clip_) {
    left = std::max<int64_t>(left, clip_->left);
    top = std::max<int64_t>(top, clip_->top);
    right = std::min<int64_t>(right, clip_->right);
    bottom = std::min<int64_t>(bottom, clip_->bottom);
  }
  const Color c = pen_.color & 0x00FFFFFF;
  for (const DotRow& row : dot_.rows) {
    const int64_t py = int64_t{y} + row.dy;
    if (py < top || py >= bottom) continue;
    const int64_t from = std::max<int64_t>(int64_t{x} + row.from, left);
    const int64_t to = std::min<int64_t>(int64_t{x} + row.to + 1, right);
    Color* p = px_.data() + py * int64_t{w_};
    for (int64_t px = from; px < to; ++px) p[px] = c;
  }
}

void RasterDc::fillSpan(int32_t y, int32_t x0, int32_t x1, Color c) {
  if (y < 0 || y >= h_) return;
  // The span cut to the surface and the clip once, then filled in one go.
  int32_t from = std::max(0, x0), to = std::min(w_, x1);
  if (clip_) {
    if (y < clip_->top || y >= clip_->bottom) return;
    from = std::max(from, clip_->left);
    to = std::min(to, clip_->right);
  }
  if (from >= to) return;
  FillPixels(
      px_.data() + static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(from),
      static_cast<size_t>(to - from), c & 0x00FFFFFF);
}

// The points of the integer line walk from a to b: one step along the major axis at a time, the
// minor coordinate following the exact line rounded to the nearest pixel, halves away from a. At
// step k the minor offset is floor((2 k rise + len) / (2 len)), so the walk can start at any
// step: only the steps whose pen dot can reach a visible pixel are walked, and the dash pattern
// runs on as if every step had been.
void RasterDc::drawLine(Point a, Point b, bool includeEnd) {
  if (pen_.style == PenStyle::Null) return;
  const auto pat = pen_.width > 1 ? std::span<const int>{} : patternOf(pen_.style);
  const int64_t dx = int64_t{b.x} - a.x, dy = int64_t{b.y} - a.y;
  const bool xMajor = std::abs(dx) >= std::abs(dy);
  const int64_t len = std::max(std::abs(dx), std::abs(dy));
  const int64_t rise = std::min(std::abs(dx), std::abs(dy));
  const int64_t count = includeEnd ? len + 1 : len;  // points walked
  const uint64_t phase = patternPos_;
  patternPos_ += static_cast<uint64_t>(count);

  // The visible pixels, widened by the reach of the pen's dot around its centre.
  int64_t left = 0, top = 0, right = int64_t{w_} - 1, bottom = int64_t{h_} - 1;
  if (clip_) {
    left = std::max<int64_t>(left, clip_->left);
    top = std::max<int64_t>(top, clip_->top);
    right = std::min<int64_t>(right, int64_t{clip_->right} - 1);
    bottom = std::min<int64_t>(bottom, int64_t{clip_->bottom} - 1);
  }
  if (pen_.width > 1) {
    const int64_t before = pen_.width / 2, after = (pen_.width - 1) / 2;
    left -= after;
    top -= after;
    right += before;
    bottom += before;
  }
  if (left > right || top > bottom) return;

  const int32_t sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
  const int64_t major0 = xMajor ? a.x : a.y, minor0 = xMajor ? a.y : a.x;
  const int32_t majorStep = xMajor ? sx : sy, minorStep = xMajor ? sy : sx;
  const int64_t den = 2 * std::max<int64_t>(len, 1);

  // A thin pen paints the walked points themselves, from step kFirst (at x0, y0, minor error
  // `rest`) to kLast, all of them visible.
  const auto paintThin = [&](int64_t kFirst, int64_t kLast, int64_t x0, int64_t y0, int64_t rest) {
    PatternWalk pattern(pat, phase + static_cast<uint64_t>(kFirst));
    const int64_t stride = w_;
    const int64_t majorMove = xMajor ? majorStep : majorStep * stride;
    const int64_t minorMove = xMajor ? minorStep * stride : minorStep;
    const Color c = pen_.color;
    Color* const base = px_.data();
    if (pat.empty() && rise == 0 && xMajor && rop2_ == Rop2::CopyPen) {
      // A solid row: one run.
      const int64_t n = kLast - kFirst + 1;
      FillPixels(base + y0 * stride + (majorStep > 0 ? x0 : x0 - (n - 1)), static_cast<size_t>(n),
                 c & 0x00FFFFFF);
      return;
    }
    const auto walk = [&](auto paint) {
      int64_t index = y0 * stride + x0;
      if (pat.empty() && rise == 0) {
        for (int64_t k = kFirst; k <= kLast; ++k, index += majorMove) paint(base[index]);
        return;
      }
      if (rise == 0) {
        // Straight and patterned: a run of the pattern at a time.
        for (int64_t k = kFirst; k <= kLast;) {
          const int run = static_cast<int>(std::min<int64_t>(pattern.left(), kLast - k + 1));
          if (pattern.on())
            for (int i = 0; i < run; ++i) paint(base[index + i * majorMove]);
          index += run * majorMove;
          k += run;
          pattern.skip(run);
        }
        return;
      }
      if (pat.empty()) {
        for (int64_t k = kFirst; k <= kLast; ++k) {
          paint(base[index]);
          index += majorMove;
          rest += 2 * rise;
          if (rest >= den) {
            rest -= den;
            index += minorMove;
          }
        }
        return;
      }
      for (int64_t k = kFirst; k <= kLast; ++k) {
        if (pattern.on()) paint(base[index]);
        pattern.next();
        index += majorMove;
        rest += 2 * rise;
        if (rest >= den) {
          rest -= den;
          index += minorMove;
        }
      }
    };
    switch (rop2_) {
      case Rop2::CopyPen:
        walk([c](Color& d) { d = c & 0x00FFFFFF; });
        break;
      case Rop2::XorPen:
        walk([c](Color& d) { d = (d ^ c) & 0x00FFFFFF; });
        break;
      case Rop2::Not:
        walk([](Color& d) { d = ~d & 0x00FFFFFF; });
        break;
      case Rop2::NotCopyPen:
        walk([c](Color& d) { d = ~c & 0x00FFFFFF; });
        break;
    }
  };
  // Both ends visible: the whole walk is, from its start (minor offset 0, error len).
  if (pen_.width <= 1 && a.x >= left && a.x <= right && a.y >= top && a.y <= bottom &&
      b.x >= left && b.x <= right && b.y >= top && b.y <= bottom) {
    if (count > 0) paintThin(0, count - 1, a.x, a.y, len);
    return;
  }

  // Offsets from `start` in the direction of `step` that stay within [lo, hi].
  auto offsets = [](int64_t start, int32_t step, int64_t lo, int64_t hi) {
    return step > 0 ? std::pair{lo - start, hi - start} : std::pair{start - hi, start - lo};
  };
  // Steps k along the major axis, offsets j along the minor one.
  const auto [kLo, kHi] =
      xMajor ? offsets(major0, majorStep, left, right) : offsets(major0, majorStep, top, bottom);
  const auto [jLo, jHi] =
      xMajor ? offsets(minor0, minorStep, top, bottom) : offsets(minor0, minorStep, left, right);
  Int128 first = std::max<int64_t>(0, kLo), last = std::min(count - 1, kHi);
  if (rise == 0) {
    if (jLo > 0 || jHi < 0) return;
  } else {
    // The minor offset reaches jLo from this step on and passes jHi after that one.
    first = std::max(first, CeilDiv(Int128{2 * jLo - 1} * len, 2 * rise));
    last = std::min(last, CeilDiv(Int128{2 * jHi + 1} * len, 2 * rise) - 1);
  }
  if (first > last) return;

  // Straight along an axis the minor offset stays 0 (and nothing needs dividing).
  const Int128 num = 2 * first * rise + len;
  auto j = rise == 0 ? int64_t{0} : static_cast<int64_t>(FloorDiv(num, den));
  auto rest = static_cast<int64_t>(num - Int128{j} * den);
  const auto kFirst = static_cast<int64_t>(first), kLast = static_cast<int64_t>(last);
  const auto at = [&](int64_t k, int64_t jj) {
    const int64_t major = major0 + majorStep * k, minor = minor0 + minorStep * jj;
    return xMajor ? std::pair{major, minor} : std::pair{minor, major};
  };

  if (pen_.width <= 1) {
    // The walk is straight, so its first and last points inside the visible box hold every one
    // between.
    const auto jLast =
        rise == 0 ? int64_t{0} : static_cast<int64_t>(FloorDiv(2 * last * rise + len, den));
    const auto [x0, y0] = at(kFirst, j);
    const auto [x1, y1] = at(kLast, jLast);
    if (std::min(x0, x1) >= left && std::max(x0, x1) <= right && std::min(y0, y1) >= top &&
        std::max(y0, y1) <= bottom) {
      paintThin(kFirst, kLast, x0, y0, rest);
      return;
    }
  }

  PatternWalk pattern(pat, phase + static_cast<uint64_t>(kFirst));
  for (int64_t k = kFirst; k <= kLast; ++k) {
    if (pattern.on()) {
      const auto major = static_cast<int32_t>(major0 + majorStep * k);
      const auto minor = static_cast<int32_t>(minor0 + minorStep * j);
      if (xMajor)
        penDot(major, minor);
      else
        penDot(minor, major);
    }
    pattern.next();
    rest += 2 * rise;
    if (rest >= den) {
      rest -= den;
      ++j;
    }
  }
}

void RasterDc::lineSegment(Point from, Point to) {
  if (!(from == pos_)) patternPos_ = 0;
  reachedAround(std::min(from.x, to.x), std::min(from.y, to.y), int64_t{std::max(from.x, to.x)} + 1,
                int64_t{std::max(from.y, to.y)} + 1);
  // A dash pattern runs on from the line before, wherever that was drawn.
  if (pen_.width <= 1 && !patternOf(pen_.style).empty()) {
    const uint64_t args[] = {Pack(from), Pack(to), patternPos_};
    drew(kOpLine, args);
  } else {
    const uint64_t args[] = {Pack(from), Pack(to)};
    drew(kOpLine, args);
  }
  // A wide pen is round at both ends; a thin one leaves out the end point.
  drawLine(from, to, pen_.width > 1);
}

void RasterDc::polyline(std::span<const Point> pts) {
  drewPoints(kOpPolyline, pts.data(), pts.size());
  patternPos_ = 0;
  for (size_t i = 1; i < pts.size(); ++i) drawLine(pts[i - 1], pts[i], pen_.width > 1);
}

// Pixels are the integer points, as on the outline: on each row a span runs from one crossing of
// the edges, rounded up, to the next one, rounded up (alternate rule; left and top edges are in,
// right and bottom edges out). Each span thus meets the outline's pixels on its row.
void RasterDc::fillPolygon(std::span<const Point> pts, Color c) {
  if (pts.size() < 3) return;
  // The edges by the first row they cross; a row crosses an edge when it lies in [lo, hi). The
  // lists are kept by the surface: a trace draws many small polygons.
  std::vector<Edge>& edges = scratch_.edges;
  std::vector<const Edge*>& active = scratch_.active;
  std::vector<int64_t>& xs = scratch_.xs;
  edges.clear();
  active.clear();
  for (size_t i = 0; i < pts.size(); ++i) {
    const Point& p = pts[i];
    const Point& q = pts[(i + 1) % pts.size()];
    if (p.y == q.y) continue;
    // Rows of the edge are within its height of p: the product of the crossing is below the
    // product of its width and height.
    const uint64_t w = static_cast<uint64_t>(std::abs(int64_t{q.x} - p.x));
    const uint64_t h = static_cast<uint64_t>(std::abs(int64_t{q.y} - p.y));
    uint64_t product = 0;
    const bool narrow = !__builtin_mul_overflow(w, h, &product) && product < (uint64_t{1} << 62);
    edges.push_back({std::min(p.y, q.y), std::max(p.y, q.y), p, q, narrow});
  }
  if (edges.empty()) return;
  std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.lo < b.lo; });
  int64_t ymin = edges.front().lo, ymax = ymin;
  for (const Edge& e : edges) ymax = std::max(ymax, e.hi);
  size_t next = 0;
  const int64_t firstRow = std::max<int64_t>(ymin, 0);
  while (next < edges.size() && edges[next].lo < firstRow) {
    if (edges[next].hi > firstRow) active.push_back(&edges[next]);
    ++next;
  }
  const auto crossing = [](const Edge& e, int64_t y) -> int64_t {
    const Point& p = e.p;
    const Point& q = e.q;
    const int64_t dx = int64_t{q.x} - p.x, den = int64_t{q.y} - p.y;
    if (dx == 0) return p.x;
    if (e.narrow) {
      const int64_t num = (y - p.y) * dx;
      const int64_t n = den > 0 ? num : -num, d = den > 0 ? den : -den;
      return p.x + (n / d + (n % d != 0 && n > 0 ? 1 : 0));
    }
    const Int128 num = Int128{y - p.y} * dx;
    return p.x + static_cast<int64_t>(den > 0 ? CeilDiv(num, den) : CeilDiv(-num, -den));
  };
  // An edge's crossing walked from row to row: x = p.x + ceil(n / d) with n growing by `step`
  // each row; rest = ceil(n / d) d - n stays in [0, d).
  struct Walk {
    int64_t x, rest, d, whole, part;  // step = whole d + part, 0 <= part < d
    void next() {
      x += whole;
      rest -= part;
      if (rest < 0) {
        ++x;
        rest += d;
      }
    }
  };
  const auto walkFrom = [&crossing](const Edge& e, int64_t y) {
    const int64_t den = int64_t{e.q.y} - e.p.y;
    const int64_t d = std::abs(den),
                  step = den > 0 ? int64_t{e.q.x} - e.p.x : int64_t{e.p.x} - e.q.x;
    const int64_t x = crossing(e, y);
    const int64_t n = (y - e.p.y) * (den > 0 ? int64_t{e.q.x} - e.p.x : int64_t{e.p.x} - e.q.x);
    const int64_t whole = step / d - (step % d != 0 && step < 0 ? 1 : 0);
    return Walk{x, (x - e.p.x) * d - n, d, whole, step - whole * d};
  };
  // The rows and columns that can be painted.
  int64_t rowsFrom = 0, rowsTo = h_;
  int32_t colsFrom = 0, colsTo = w_;
  if (clip_) {
    rowsFrom = std::max<int64_t>(rowsFrom, clip_->top);
    rowsTo = std::min<int64_t>(rowsTo, clip_->bottom);
    colsFrom = std::max(colsFrom, clip_->left);
    colsTo = std::min(colsTo, clip_->right);
  }
  const Color fill = c & 0x00FFFFFF;
  const int64_t lastRow = std::min<int64_t>(ymax, h_);
  for (int64_t y = firstRow; y < lastRow;) {
    while (next < edges.size() && edges[next].lo <= y) active.push_back(&edges[next++]);
    std::erase_if(active, [y](const Edge* e) { return e->hi <= y; });
    // The rows until the set of edges crossed changes.
    int64_t until = lastRow;
    if (next < edges.size()) until = std::min(until, edges[next].lo);
    for (const Edge* e : active) until = std::min(until, e->hi);
    if (active.size() == 2 && active[0]->narrow && active[1]->narrow) {
      Walk a = walkFrom(*active[0], y), b = walkFrom(*active[1], y);
      if (a.whole == 0 && a.part == 0 && b.whole == 0 && b.part == 0) {
        // Two upright edges: the same span on every row.
        const int64_t from = std::max<int64_t>(std::min(a.x, b.x), colsFrom);
        const int64_t to = std::min<int64_t>(std::max(a.x, b.x), colsTo);
        const int64_t rowFrom = std::max(y, rowsFrom), rowTo = std::min(until, rowsTo);
        if (from < to)
          for (int64_t row = rowFrom; row < rowTo; ++row)
            FillPixels(px_.data() + static_cast<size_t>(row) * static_cast<size_t>(w_) +
                           static_cast<size_t>(from),
                       static_cast<size_t>(to - from), fill);
        y = until;
        continue;
      }
      for (; y < until; ++y, a.next(), b.next()) {
        if (y < rowsFrom || y >= rowsTo) continue;
        const int64_t from = std::max<int64_t>(std::min(a.x, b.x), colsFrom);
        const int64_t to = std::min<int64_t>(std::max(a.x, b.x), colsTo);
        if (from < to)
          FillPixels(px_.data() + static_cast<size_t>(y) * static_cast<size_t>(w_) +
                         static_cast<size_t>(from),
                     static_cast<size_t>(to - from), fill);
      }
      continue;
    }
    for (; y < until; ++y) {
      xs.clear();
      for (const Edge* e : active) xs.push_back(crossing(*e, y));
      std::sort(xs.begin(), xs.end());
      const auto clamp = [this](int64_t x) {
        return static_cast<int32_t>(std::clamp<int64_t>(x, 0, w_));
      };
      for (size_t k = 0; k + 1 < xs.size(); k += 2)
        fillSpan(static_cast<int32_t>(y), clamp(xs[k]), clamp(xs[k + 1]), c);
    }
  }
}

void RasterDc::polygon(std::span<const Point> pts) {
  drewPoints(kOpPolygon, pts.data(), pts.size());
  if (pts.empty()) return;
  if (brush_.style != BrushStyle::Null) fillPolygon(pts, brush_.color);
  patternPos_ = 0;
  if (pen_.style != PenStyle::Solid || pen_.width > 1 || rop2_ != Rop2::CopyPen) {
    for (size_t i = 0; i < pts.size(); ++i) drawLine(pts[i], pts[(i + 1) % pts.size()], false);
    return;
  }
  // A thin solid outline (a trace band draws many small ones): each edge whose ends are both
  // visible is walked here as drawLine walks it, without its set-up; the others go through it.
  int32_t left = 0, top = 0, right = w_ - 1, bottom = h_ - 1;
  if (clip_) {
    left = std::max(left, clip_->left);
    top = std::max(top, clip_->top);
    right = std::min(right, clip_->right - 1);
    bottom = std::min(bottom, clip_->bottom - 1);
  }
  const auto visible = [&](const Point& p) {
    return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
  };
  const Color c = pen_.color & 0x00FFFFFF;
  const int64_t stride = w_;
  Color* const base = px_.data();
  for (size_t i = 0; i < pts.size(); ++i) {
    const Point a = pts[i], b = pts[(i + 1) % pts.size()];
    if (!visible(a) || !visible(b)) {
      drawLine(a, b, false);
      continue;
    }
    const int64_t dx = int64_t{b.x} - a.x, dy = int64_t{b.y} - a.y;
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const int64_t len = std::max(std::abs(dx), std::abs(dy));
    const int64_t rise = std::min(std::abs(dx), std::abs(dy));
    patternPos_ += static_cast<uint64_t>(len);
    const int64_t sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
    const int64_t majorMove = xMajor ? sx : sy * stride, minorMove = xMajor ? sy * stride : sx;
    int64_t index = int64_t{a.y} * stride + a.x;
    if (rise == 0) {
      for (int64_t k = 0; k < len; ++k, index += majorMove) base[index] = c;
      continue;
    }
    const int64_t den = 2 * len;
    int64_t rest = len;
    for (int64_t k = 0; k < len; ++k) {
      base[index] = c;
      index += majorMove;
      rest += 2 * rise;
      if (rest >= den) {
        rest -= den;
        index += minorMove;
      }
    }
  }
}

namespace {

// Rows [lo, hi] of one column (inclusive).
struct Rows {
  int64_t lo, hi;
};

// The rows a band column covers, gathered before they are written.
// Quads wider than this go through polygon() (their columns are worked out one by one).
constexpr int64_t kWidestQuad = 4096;

struct ColumnRows {
  static constexpr size_t kMax = 16;
  // Only the first n are ever read; the rest start at zero so that no read is of an unset value.
  std::array<Rows, kMax> rows{};
  size_t n = 0;
  // Rows that meet or touch the first run join it: a band column's rows mostly do, and a
  // column of one run is written without sorting.
  void add(int64_t lo, int64_t hi) {
    if (lo > hi) return;
    if (n > 0 && lo <= rows[0].hi + 1 && hi + 1 >= rows[0].lo) {
      rows[0].lo = std::min(rows[0].lo, lo);
      rows[0].hi = std::max(rows[0].hi, hi);
      return;
    }
    if (n < kMax) rows[n++] = {lo, hi};
  }
  // The rows in use alone are copied.
  void assign(const ColumnRows& other) {
    n = other.n;
    for (size_t k = 0; k < n; ++k) rows[k] = other.rows[k];
  }
};

// Sorts a few values in place. Each value is read whole once and moved up into its place:
// values just written are read back the way they were written (a wider read of two of them
// stalls until the writes are done).
template <class T, class Less>
void SortFew(T* v, size_t n, Less less) {
  for (size_t i = 1; i < n; ++i) {
    const T x = v[i];
    size_t k = i;
    for (; k > 0 && less(x, v[k - 1]); --k) v[k] = v[k - 1];
    v[k] = x;
  }
}

// Quotient rounded up of a non-negative numerator by a positive divisor.
// Quotient rounded down of a non-negative numerator by a positive divisor; in 32 bits when both
// fit (a 64-bit division is several times slower), none at all for a divisor of 1.
int64_t FloorPositive(int64_t n, int64_t d) {
  if (d == 1) return n;
  if (n <= INT32_MAX && d <= INT32_MAX) return static_cast<uint32_t>(n) / static_cast<uint32_t>(d);
  return n / d;
}
int64_t CeilPositive(int64_t n, int64_t d) {
  const int64_t q = FloorPositive(n, d);
  return q * d == n ? q : q + 1;
}

// The rows at column offset j (0 to width) of a thin pen's walk from row `from` at offset 0 to
// row `to` at offset `width` (> 0), its end left out: walk step k lies at minor offset
// floor((2 k rise + length) / (2 length)), as drawLine walks it.
void WalkColumn(int64_t from, int64_t to, int64_t width, int64_t j, ColumnRows& out) {
  const int64_t rise = to > from ? to - from : from - to;
  const int64_t sign = to >= from ? 1 : -1;
  if (width >= rise) {
    // One step per column, the end column left out.
    if (j >= width) return;
    const int64_t row = from + sign * FloorPositive(2 * j * rise + width, 2 * width);
    out.add(row, row);
    return;
  }
  // Steps k with (2 j - 1) length <= 2 k width < (2 j + 1) length.
  const int64_t length = rise;
  const int64_t kFrom = j == 0 ? 0 : CeilPositive((2 * j - 1) * length, 2 * width);
  const int64_t kTo = std::min(length - 1, CeilPositive((2 * j + 1) * length, 2 * width) - 1);
  if (kFrom > kTo) return;
  if (sign > 0)
    out.add(from + kFrom, from + kTo);
  else
    out.add(from - kTo, from - kFrom);
}

// The rows of column c that polygon() paints, with one colour for pen and brush, for a quad
// (x0, a0)-(x0, b0)-(x1, b1)-(x1, a1) with x0 < x1:
// - the outline: the walk of each edge without its end;
// - the fill of columns x0 to x1 - 1: a row is in where an odd number of edges cross it at or
//   left of c. The left side crosses every row of [min(a0, b0), max(a0, b0)); a slanted edge
//   crosses row y at x = start + ceil((y - start row) dx / dy), so the rows where it lies at or
//   left of c run from one of its ends to a bound worked out once per column.
void BandColumn(const Quad& q, int64_t c, ColumnRows& out) {
  const int64_t x0 = q[0].x, x1 = q[2].x, d = x1 - x0;
  const int64_t a0 = q[0].y, b0 = q[1].y, b1 = q[2].y, a1 = q[3].y;
  if (c == x0) {
    if (a0 < b0) out.add(a0, b0 - 1);
    if (a0 > b0) out.add(b0 + 1, a0);
  }
  if (c == x1) {
    if (b1 < a1) out.add(b1, a1 - 1);
    if (b1 > a1) out.add(a1 + 1, b1);
  }
  WalkColumn(b0, b1, d, c - x0, out);
  WalkColumn(a1, a0, d, x1 - c, out);
  if (c >= x1) return;
  const int64_t m = c - x0;
  std::array<int64_t, 6> ends{};
  size_t n = 0;
  const auto rows = [&](int64_t lo, int64_t hi) {  // [lo, hi)
    if (lo >= hi) return;
    ends[n++] = lo;
    ends[n++] = hi;
  };
  rows(std::min(a0, b0), std::max(a0, b0));
  if (b1 > b0) rows(b0, std::min(b1, b0 + FloorPositive(m * (b1 - b0), d) + 1));
  if (b1 < b0) rows(std::max(b1, b0 - FloorPositive(m * (b0 - b1), d)), b0);
  if (a0 > a1) rows(a1 + CeilPositive((d - m) * (a0 - a1), d), a0);
  if (a0 < a1) rows(a0, a1 - CeilPositive((d - m) * (a1 - a0), d) + 1);
  // Covered an odd number of times: the pairs of the sorted ends.
  SortFew(ends.data(), n, std::less<int64_t>());
  for (size_t k = 0; k + 1 < n; k += 2) out.add(ends[k], ends[k + 1] - 1);
}

// BandColumn for both columns of a quad one column wide (x1 = x0 + 1), without divisions: each
// slanted edge's walk steps over at its middle, and the fill meets column x0 alone.
void UnitBandColumns(const Quad& q, ColumnRows& left, ColumnRows& right) {
  const int64_t a0 = q[0].y, b0 = q[1].y, b1 = q[2].y, a1 = q[3].y;
  // The walk from `from` toward `to` without its end: steps with 2 k < length in `near`.
  const auto slanted = [](int64_t from, int64_t to, ColumnRows& near, ColumnRows& far) {
    const int64_t length = to > from ? to - from : from - to;
    if (length <= 1) {
      near.add(from, from);
      return;
    }
    const int64_t half = (length + 1) / 2;
    if (to > from) {
      near.add(from, from + half - 1);
      far.add(from + half, to - 1);
    } else {
      near.add(from - half + 1, from);
      far.add(to + 1, from - half);
    }
  };
  const auto upright = [](int64_t from, int64_t to, ColumnRows& column) {
    if (from < to) column.add(from, to - 1);
    if (from > to) column.add(to + 1, from);
  };
  upright(a0, b0, left);
  slanted(b0, b1, left, right);
  upright(b1, a1, right);
  slanted(a1, a0, right, left);
  // At column x0 a slanted edge crosses only its first row, and only running down.
  std::array<int64_t, 6> ends{};
  size_t n = 0;
  if (a0 != b0) {
    ends[n++] = std::min(a0, b0);
    ends[n++] = std::max(a0, b0);
  }
  if (b0 < b1) {
    ends[n++] = b0;
    ends[n++] = b0 + 1;
  }
  if (a0 < a1) {
    ends[n++] = a0;
    ends[n++] = a0 + 1;
  }
  SortFew(ends.data(), n, std::less<int64_t>());
  for (size_t k = 0; k + 1 < n; k += 2) left.add(ends[k], ends[k + 1] - 1);
}

}  // namespace

// With one colour for pen and brush, copied, a run of polygons paints the union of their pixels
// in any order: each column of a band is gathered from the quads that meet it and written once.
// Other polygons of the run, and other pens, go through polygon().
void RasterDc::polygons(std::span<const Quad> quads) {
  const bool oneColour = brush_.style == BrushStyle::Solid && pen_.style == PenStyle::Solid &&
                         pen_.width <= 1 && rop2_ == Rop2::CopyPen &&
                         ((pen_.color ^ brush_.color) & 0x00FFFFFF) == 0;
  if (!oneColour) {
    Dc::polygons(quads);  // each polygon goes into the digest on its own
    return;
  }
  static_assert(sizeof(Quad) == 4 * sizeof(Point));
  drewPoints(kOpQuads, quads.data(), quads.size() * 4);
  int64_t left = 0, top = 0, right = int64_t{w_} - 1, bottom = int64_t{h_} - 1;
  if (clip_) {
    left = std::max<int64_t>(left, clip_->left);
    top = std::max<int64_t>(top, clip_->top);
    right = std::min<int64_t>(right, int64_t{clip_->right} - 1);
    bottom = std::min<int64_t>(bottom, int64_t{clip_->bottom} - 1);
  }
  const Color c = pen_.color & 0x00FFFFFF;
  const int64_t stride = w_;
  Color* const base = px_.data();
  const auto write = [&](int64_t x, ColumnRows& column) {
    if (column.n == 0 || x < left || x > right) return;
    Rows* const rows = column.rows.data();
    SortFew(rows, column.n, [](const Rows& a, const Rows& b) { return a.lo < b.lo; });
    int64_t done = std::numeric_limits<int64_t>::min();  // rows up to here are written
    for (size_t k = 0; k < column.n; ++k) {
      const int64_t from = std::max({rows[k].lo, top, done + 1});
      const int64_t to = std::min(rows[k].hi, bottom);
      if (from > to) continue;
      Color* p = base + from * stride + x;
      int64_t n = to - from + 1;
      for (; n >= 4; n -= 4, p += 4 * stride) {  // four rows a step
        p[0] = c;
        p[stride] = c;
        p[2 * stride] = c;
        p[3 * stride] = c;
      }
      for (; n > 0; --n, p += stride) *p = c;
      done = to;
    }
  };
  // The column the last quad's right side reached, still open for the next quad's left side;
  // a run of unit quads gathers into the two columns in turn.
  ColumnRows columns[2];
  ColumnRows* open = &columns[0];
  ColumnRows rows;  // the column being worked out, emptied for each
  int64_t openX = 0;
  bool lastGathered = false;
  for (const Quad& q : quads) {
    const int64_t x0 = q[0].x, x1 = q[2].x;
    lastGathered = q[0].x == q[1].x && q[2].x == q[3].x && x1 > x0 && x1 - x0 <= kWidestQuad;
    if (!lastGathered) {
      polygon(q);
      continue;
    }
    if (open->n > 0 && openX != x0) {
      write(openX, *open);
      open->n = 0;
    }
    if (x1 - x0 == 1) {
      // Both columns at once; the open rows are those of column x0.
      ColumnRows* const next = open == &columns[0] ? &columns[1] : &columns[0];
      next->n = 0;
      UnitBandColumns(q, *open, *next);
      if (x0 >= left && x0 <= right) write(x0, *open);
      open->n = 0;
      if (x1 >= left && x1 <= right) {
        open = next;
        openX = x1;
      }
      continue;
    }
    for (int64_t c = std::max(x0, left), to = std::min(x1, right); c <= to; ++c) {
      rows.n = 0;
      BandColumn(q, c, rows);
      if (c == x0)
        for (size_t k = 0; k < open->n; ++k) rows.add(open->rows[k].lo, open->rows[k].hi);
      if (c == x1) {
        open->assign(rows);
        openX = x1;
      } else {
        write(c, rows);
      }
    }
    if (x1 > right) open->n = 0;
  }
  write(openX, *open);
  if (lastGathered) {
    // The dash position as the last polygon's outline leaves it.
    const Quad& q = quads.back();
    uint64_t walked = 0;
    for (size_t i = 0; i < 4; ++i) {
      const Point a = q[i], b = q[(i + 1) % 4];
      walked += static_cast<uint64_t>(
          std::max(std::abs(int64_t{b.x} - a.x), std::abs(int64_t{b.y} - a.y)));
    }
    patternPos_ = walked;
  }
}

void RasterDc::rectangle(const Rect& in) {
  const uint64_t args[] = {Pack(in.left, in.top), Pack(in.right, in.bottom)};
  drew(kOpRectangle, args);
  const Rect r = normalized(in);
  reachedAround(r.left, r.top, r.right, r.bottom);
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
  const uint64_t args[] = {Pack(in.left, in.top), Pack(in.right, in.bottom)};
  drew(kOpEllipse, args);
  const Rect r = normalized(in);
  reachedAround(r.left, r.top, r.right, r.bottom);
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
  const uint64_t args[] = {Pack(in.left, in.top), Pack(in.right, in.bottom), Pack(start),
                           Pack(end)};
  drew(kOpArc, args);
  const Rect r = normalized(in);
  reachedAround(r.left, r.top, r.right, r.bottom);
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
  // The pixels it paints: the rectangle within the surface and the clip.
  Rect v{std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, w_), std::min(r.bottom, h_)};
  if (clip_)
    v = {std::max(v.left, clip_->left), std::max(v.top, clip_->top),
         std::min(v.right, clip_->right), std::min(v.bottom, clip_->bottom)};
  if (v.empty()) return;
  const Color colour = c & 0x00FFFFFF;
  if (solid_ && solid_->colour == colour && solid_->rect.left <= v.left &&
      solid_->rect.top <= v.top && v.right <= solid_->rect.right &&
      v.bottom <= solid_->rect.bottom) {
    // Every pixel already holds the colour.
    if (v == Rect{0, 0, w_, h_}) filledWhole(colour);
    return;
  }
  const Rect& d = drawnSince_;
  if (lineageKnown_ && colour == wholeColour_ &&
      (d.empty() || v.right <= d.left || d.right <= v.left || v.bottom <= d.top ||
       d.bottom <= v.top))
    return;  // nothing was drawn there since the whole surface was filled in the colour
  // v lies within the surface and the clip: its rows are written as they are, whole rows as
  // one run.
  Color* p = px_.data() + static_cast<size_t>(v.top) * static_cast<size_t>(w_) +
             static_cast<size_t>(v.left);
  if (v.left == 0 && v.right == w_) {
    FillPixels(p, static_cast<size_t>(w_) * static_cast<size_t>(v.height()), colour);
  } else if (v.width() == 1) {
    for (int32_t y = v.top; y < v.bottom; ++y, p += w_) *p = colour;  // a column
  } else {
    for (int32_t y = v.top; y < v.bottom; ++y, p += w_)
      FillPixels(p, static_cast<size_t>(v.width()), colour);
  }
  // A larger rectangle of the same colour stays whole; any other is painted over in part.
  const auto area = [](const Rect& a) { return int64_t{a.width()} * a.height(); };
  if (!(solid_ && solid_->colour == colour && area(solid_->rect) >= area(v)))
    solid_ = Solid{v, colour};
  if (v == Rect{0, 0, w_, h_}) {
    filledWhole(colour);
  } else {
    const uint64_t args[] = {Pack(v.left, v.top), Pack(v.right, v.bottom), colour};
    mix(kOpFill, args);
    reached(v.left, v.top, v.right, v.bottom);
  }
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
  const uint64_t args[] = {Pack(x, y), c};
  drew(kOpPixel, args);
  reached(x, y, int64_t{x} + 1, int64_t{y} + 1);
  if (inside(x, y)) px_[static_cast<size_t>(y) * w_ + x] = c & 0x00FFFFFF;
}

void RasterDc::blit(const Rect& dest, const Color* pixels, int32_t width, int32_t height) {
  // A picture's pixels are not taken into the digest: it is unknown from here on.
  solid_.reset();
  lineageKnown_ = false;
  if (!pixels || width <= 0 || height <= 0) return;
  const Rect d = normalized(dest);
  if (d.empty()) return;
  // Nearest source pixel, each destination pixel inside the surface and the clip; the source
  // column of each destination column is worked out once.
  int32_t left = std::max(d.left, 0), top = std::max(d.top, 0);
  int32_t right = std::min(d.right, w_), bottom = std::min(d.bottom, h_);
  if (clip_) {
    left = std::max(left, clip_->left);
    top = std::max(top, clip_->top);
    right = std::min(right, clip_->right);
    bottom = std::min(bottom, clip_->bottom);
  }
  if (left >= right || top >= bottom) return;
  std::vector<int64_t> columns(static_cast<size_t>(right - left));
  for (int32_t x = left; x < right; ++x)
    columns[static_cast<size_t>(x - left)] = int64_t{x - d.left} * width / d.width();
  for (int32_t y = top; y < bottom; ++y) {
    const Color* from = pixels + int64_t{y - d.top} * height / d.height() * width;
    Color* to = px_.data() + static_cast<size_t>(y) * static_cast<size_t>(w_);
    for (int32_t x = left; x < right; ++x)
      to[x] = from[columns[static_cast<size_t>(x - left)]] & 0x00FFFFFF;
  }
}

}  // namespace platform
