#include "draw.h"

#include <kxgen/kxgen.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>
#include <vector>

#include "scale.h"

namespace kxswp {
namespace {

using platform::Color;
using platform::Dc;
using platform::Point;

__extension__ typedef __int128 Wide;
__extension__ typedef unsigned __int128 UWide;

// A pen or brush selected for the scope; the one it replaced is selected again on return.
template <class T>
class Selected {
 public:
  Selected(Dc& dc, const T& object) : dc_(dc), old_(Select(dc, object)) {}
  ~Selected() { Select(dc_, old_); }
  Selected(const Selected&) = delete;
  Selected& operator=(const Selected&) = delete;

 private:
  static T Select(Dc& dc, const T& object) {
    if constexpr (std::is_same_v<T, platform::Pen>)
      return dc.selectPen(object);
    else
      return dc.selectBrush(object);
  }
  Dc& dc_;
  T old_;
};

// The drawers' solid pen of width 1 and solid brush in the colour.
struct PenScope : Selected<platform::Pen> {
  PenScope(Dc& dc, Color colour) : Selected(dc, {platform::PenStyle::Solid, 1, colour}) {}
};
struct BrushScope : Selected<platform::Brush> {
  BrushScope(Dc& dc, Color colour) : Selected(dc, {platform::BrushStyle::Solid, colour}) {}
};

// A descriptor's sample block, locked for the scope. Nothing is locked for a null descriptor.
class LockedSamples {
 public:
  explicit LockedSamples(const SwpYserie* d) : block_(d ? d->samples : 0) {
    if (block_ != 0) data_ = static_cast<const double*>(GenElemsLock(&block_));
  }
  ~LockedSamples() {
    if (data_) GenElemsUnlock(&block_);
  }
  LockedSamples(const LockedSamples&) = delete;
  LockedSamples& operator=(const LockedSamples&) = delete;

  explicit operator bool() const { return data_ != nullptr; }
  double operator[](int64_t i) const { return data_[i]; }

 private:
  GenElems block_;
  const double* data_ = nullptr;
};

// The values a drawer places: one series of a kind, or with trace math its difference to the
// partner series of kind 1.
class TraceValues {
 public:
  TraceValues(const SwpYserie* series, const SwpYserie* partner, int mode)
      : own_(series), partner_(mode ? partner : nullptr), mode_(mode) {}
  bool locked() const { return own_ && (!mode_ || partner_); }
  double operator[](int64_t i) const {
    return mode_ ? TraceMath(mode_, own_[i], partner_[i]) : own_[i];
  }

 private:
  LockedSamples own_;
  LockedSamples partner_;
  int mode_;
};

// How many samples of the series can be drawn: each is read only up to its own count.
int64_t DrawableCount(const Sweep& sweep, std::initializer_list<const SwpYserie*> series) {
  int64_t n = sweep.samples();
  for (const SwpYserie* s : series)
    if (s) n = std::min<int64_t>(n, s->pointCount);
  return n;
}

// The visible samples: from xStart (at least 0) to xStop.
struct Visible {
  int64_t first;
  int64_t last;
};
Visible VisibleSamples(const Sweep& sweep, const SwpSwPlot& plot) {
  return {std::max<int64_t>(sweep.sample(plot.xStart), 0), sweep.sample(plot.xStop)};
}

// The x pixels of samples first to last of a register on a plot. They depend on the register's x
// span and the plot's x axis alone, and a window draws the same sweeps on the same axes again
// and again: the last few runs are kept per thread and found again by all they depend on.
class XPixels {
 public:
  XPixels(const SwpSwRg& rg, const SwpSwPlot& plot, const Sweep& sweep, const XAxis& axis,
          int64_t first, int64_t last)
      : sweep_(sweep), axis_(axis), first_(first) {
    if (first > last || last - first >= kMaxKept) return;
    const Key key{rg.trace1.pointCount,
                  rg.xFirst,
                  rg.xLast,
                  plot.xScale,
                  plot.pixelRect.left,
                  plot.pixelRect.right,
                  plot.xStart,
                  plot.xStop,
                  plot.xLogFloor,
                  first,
                  last};
    thread_local std::array<Kept, 8> kept;
    thread_local uint64_t clock = 0;
    Kept* slot = &kept[0];
    for (Kept& k : kept) {
      if (k.used != 0 && Same(k.key, key)) {
        k.used = ++clock;
        px_ = k.px.data();
        return;
      }
      if (k.used < slot->used) slot = &k;
    }
    slot->key = key;
    slot->used = ++clock;
    slot->px.resize(static_cast<size_t>(last - first + 1));
    for (int64_t i = first; i <= last; ++i)
      slot->px[static_cast<size_t>(i - first)] = axis.pixel(sweep.xValue(i));
    px_ = slot->px.data();
  }
  int32_t operator[](int64_t i) const {
    return px_ ? px_[i - first_] : axis_.pixel(sweep_.xValue(i));
  }

 private:
  static constexpr int64_t kMaxKept = 1 << 16;
  struct Key {
    int32_t samples;
    double xFirst, xLast;
    int16_t xScale;
    int32_t left, right;
    double xStart, xStop, xLogFloor;
    int64_t first, last;
  };
  // Doubles by their bits: a NaN span is found again, and -0 is not 0.
  static bool Same(const Key& a, const Key& b) {
    const auto bits = [](double v) { return std::bit_cast<uint64_t>(v); };
    return a.samples == b.samples && bits(a.xFirst) == bits(b.xFirst) &&
           bits(a.xLast) == bits(b.xLast) && a.xScale == b.xScale && a.left == b.left &&
           a.right == b.right && bits(a.xStart) == bits(b.xStart) &&
           bits(a.xStop) == bits(b.xStop) && bits(a.xLogFloor) == bits(b.xLogFloor) &&
           a.first == b.first && a.last == b.last;
  }
  struct Kept {
    Key key{};
    uint64_t used = 0;
    std::vector<int32_t> px;
  };
  const Sweep& sweep_;
  const XAxis& axis_;
  int64_t first_;
  const int32_t* px_ = nullptr;
};

// The y pixels of samples first to last of a series on an axis, and whether each value is valid.
// Where the axis shows stored values as they are, a pixel depends on the value and the axis's
// span alone, and a window draws the same values again and again: the last few runs are kept
// per thread with their values and found again by them (bit for bit) and the span.
class YPixels {
 public:
  YPixels(const TraceValues& values, const YAxis& axis, int64_t first, int64_t last)
      : first_(first) {
    const size_t n = first <= last ? static_cast<size_t>(last - first + 1) : 0;
    thread_local std::vector<double> scratch;
    std::vector<double>& read = scratch;  // the thread's own, looked up once
    read.resize(n);
    double* to = read.data();
    for (size_t k = 0; k < n; ++k) to[k] = values[first + static_cast<int64_t>(k)];
    const YAxis::Span span = axis.span();
    const bool keep = axis.showsStoredValues() && n <= kMaxKept;
    thread_local std::array<Kept, 4> kept;
    thread_local uint64_t clock = 0;
    Kept* slot = &kept[0];
    if (keep) {
      for (Kept& k : kept) {
        if (k.used != 0 && SameSpan(k.span, span) && k.values.size() == n &&
            std::memcmp(k.values.data(), read.data(), n * sizeof(double)) == 0) {
          k.used = ++clock;
          px_ = k.px.data();
          valid_ = k.valid.data();
          return;
        }
        if (k.used < slot->used) slot = &k;
      }
    } else {
      slot = &own_;
    }
    slot->span = span;
    slot->used = keep ? ++clock : 0;
    if (keep) slot->values.assign(read.begin(), read.end());  // found again by them
    slot->px.resize(n);
    slot->valid.resize(n);
    for (size_t k = 0; k < n; ++k) {
      slot->px[k] = axis.pixel(read[k]);
      slot->valid[k] = IsValid(read[k]);
    }
    px_ = slot->px.data();
    valid_ = slot->valid.data();
  }
  int32_t pixel(int64_t i) const { return px_[i - first_]; }
  bool valid(int64_t i) const { return valid_[i - first_] != 0; }

 private:
  static constexpr size_t kMaxKept = size_t{1} << 16;
  static bool SameSpan(const YAxis::Span& a, const YAxis::Span& b) {
    const auto bits = [](double v) { return std::bit_cast<uint64_t>(v); };
    return bits(a.min) == bits(b.min) && bits(a.max) == bits(b.max) && a.top == b.top &&
           a.bottom == b.bottom;
  }
  struct Kept {
    YAxis::Span span{};
    uint64_t used = 0;
    std::vector<double> values;
    std::vector<int32_t> px;
    std::vector<uint8_t> valid;
  };
  int64_t first_;
  Kept own_;  // when not kept
  const int32_t* px_ = nullptr;
  const uint8_t* valid_ = nullptr;
};

void DrawOneSeries(Dc& dc, const SwpSwRg& rg, const SwpSwPlot& plot, int16_t kind, Color colour) {
  const SwpYserie* d = DescriptorsOf(rg, kind).first;
  if (!d || d->pointCount <= 0) return;
  const int mode = TraceMathOf(rg, kind);
  const SwpYserie* partner = mode ? &rg.trace2 : nullptr;
  const Sweep sweep(rg);
  auto [first, last] = VisibleSamples(sweep, plot);
  // Fewer than three visible samples draw nothing, judged before the sweep's end is applied.
  if (last - first <= 1) return;
  last = std::min(last, DrawableCount(sweep, {d, partner}) - 1);
  if (first > last) return;

  PenScope pen(dc, colour);
  const TraceValues values(d, partner, mode);
  if (!values.locked()) return;
  const XAxis xAxis(plot);
  const XPixels xPixels(rg, plot, sweep, xAxis, first, last);
  const YAxis yAxis(plot, rg, kind);
  auto at = [&](int64_t i, double v) { return Point{xPixels[i], yAxis.pixel(v)}; };

  bool valid = IsValid(values[first]);
  Point p = at(first, values[first]);
  dc.moveTo(p.x, p.y);
  for (int64_t i = first + 1; i <= last; ++i) {
    const double v = values[i];
    const Point next = at(i, v);
    if (next == p) continue;  // the same pixel: nothing to draw
    const bool nextValid = IsValid(v);
    if (valid && nextValid) {
      dc.lineTo(next.x, next.y);
    } else if (valid) {
      dc.setPixel(p.x, p.y, colour);  // the end of a run, or a lone valid sample
    } else if (nextValid) {
      dc.moveTo(next.x, next.y);
    }
    p = next;
    valid = nextValid;
  }
  if (valid) dc.setPixel(p.x, p.y, colour);
}

// A band's polygons handed to the surface in runs of up to a fixed count (nothing is
// allocated), with its upright spans (columns where two samples meet). The band is one colour:
// copied, its pixels are the same in any order, and the spans wait for the end of the run;
// under another raster operation each is drawn in its place.
class QuadRun {
 public:
  QuadRun(Dc& dc, Color colour)
      : dc_(dc), colour_(colour), anyOrder_(dc.rop2() == platform::Rop2::CopyPen) {}
  QuadRun(const QuadRun&) = delete;
  QuadRun& operator=(const QuadRun&) = delete;
  void add(const platform::Quad& q) {
    if (quads_.n == quads_.items.size()) flush();
    quads_.items[quads_.n++] = q;
  }
  // The pixels from (x, from) to (x, to), both ends in; a single pixel when `line` is false.
  void addSpan(int32_t x, int32_t from, int32_t to, bool line) {
    if (!anyOrder_) flush();
    if (spans_.n == spans_.items.size()) flush();
    spans_.items[spans_.n++] = {x, from, to, line};
    if (!anyOrder_) flush();
  }
  void flush() {
    if (quads_.n > 0) dc_.polygons(std::span<const platform::Quad>(quads_.items.data(), quads_.n));
    quads_.n = 0;
    for (size_t k = 0; k < spans_.n; ++k) {
      const Span& sp = spans_.items[k];
      if (anyOrder_) {
        // Copied, the line and its end pixel are the column's pixels from one end to the other
        // (a pixel at the end of the coordinates is never on a surface).
        const auto after = [](int32_t v) {
          return static_cast<int32_t>(std::min<int64_t>(int64_t{v} + 1, INT32_MAX));
        };
        dc_.fillRect({sp.x, std::min(sp.from, sp.to), after(sp.x), after(std::max(sp.from, sp.to))},
                     colour_);
        continue;
      }
      if (sp.line) {
        dc_.moveTo(sp.x, sp.from);
        dc_.lineTo(sp.x, sp.to);
      }
      dc_.setPixel(sp.x, sp.to, colour_);
    }
    spans_.n = 0;
  }

 private:
  struct Span {
    int32_t x, from, to;
    bool line;
  };
  template <class T>
  struct Run {
    std::array<T, 256> items;
    size_t n = 0;
  };
  Dc& dc_;
  Color colour_;
  bool anyOrder_;
  Run<platform::Quad> quads_;
  Run<Span> spans_;
};

// A band between series A and B of a kind (for instance maximum and minimum).
void DrawBand(Dc& dc, const SwpSwRg& rg, const SwpSwPlot& plot, int16_t kind, Color colour) {
  const Descriptors ds = DescriptorsOf(rg, kind);
  if (!ds.first || !ds.second || ds.first->pointCount <= 0) return;
  const int mode = TraceMathOf(rg, kind);
  const SwpYserie* partnerA = mode ? &rg.trace2 : nullptr;
  const SwpYserie* partnerB = mode ? &rg.trace2Second : nullptr;
  const Sweep sweep(rg);
  auto [first, last] = VisibleSamples(sweep, plot);
  // Here the sweep's end is applied before the test for three visible samples.
  last = std::min(last, DrawableCount(sweep, {ds.first, ds.second, partnerA, partnerB}) - 1);
  if (last - first <= 1 || first > last) return;

  PenScope pen(dc, colour);
  BrushScope brush(dc, colour);
  const TraceValues a(ds.first, partnerA, mode);
  const TraceValues b(ds.second, partnerB, mode);
  if (!a.locked() || !b.locked()) return;
  const XAxis xAxis(plot);
  const XPixels xPixels(rg, plot, sweep, xAxis, first, last);
  const YAxis yAxis(plot, rg, kind);
  const YPixels pa(a, yAxis, first, last);
  const YPixels pb(b, yAxis, first, last);
  struct Column {
    int32_t x, a, b;
    bool valid;
  };
  auto at = [&](int64_t i) {
    return Column{xPixels[i], pa.pixel(i), pb.pixel(i), pa.valid(i) && pb.valid(i)};
  };

  QuadRun run(dc, colour);
  Column prev = at(first);
  if (prev.valid) {
    if (prev.a != prev.b) {
      dc.moveTo(prev.x, prev.a);
      dc.lineTo(prev.x, prev.b);
    }
    dc.setPixel(prev.x, prev.b, colour);
  }
  for (int64_t i = first + 1; i <= last; ++i) {
    const Column cur = at(i);
    if (!prev.valid) prev = cur;
    if (cur.valid) {
      if (cur.x == prev.x) {
        if (cur.a == cur.b && prev.a == prev.b)
          run.addSpan(cur.x, cur.a, cur.a, false);
        else
          run.addSpan(cur.x, std::max(cur.a, prev.a), std::min(cur.b, prev.b), true);
      } else {
        run.add({Point{prev.x, prev.a}, {prev.x, prev.b}, {cur.x, cur.b}, {cur.x, cur.a}});
      }
    }
    prev = cur;
  }
  run.flush();
}

// The samples of a Smith-chart trace: amplitude and phase, each read up to its own count.
class SmithSamples {
 public:
  SmithSamples(const SwpYserie* amplitude, const SwpYserie* phase, const SmithChart& chart)
      : amplitude_(amplitude), phase_(phase), chart_(chart) {
    if (amplitude && phase) count_ = std::min(amplitude->pointCount, phase->pointCount);
  }
  bool locked() const { return amplitude_ && phase_; }
  int32_t count() const { return count_; }
  struct Pair {
    Point at;
    bool valid;
  };
  // A pair with a missing value has no place on the chart.
  Pair operator[](int64_t i) const {
    const double a = amplitude_[i];
    const double p = phase_[i];
    if (!IsValid(a) || !IsValid(p)) return {{kInvalidPixel, kInvalidPixel}, false};
    return {chart_.position(a, p), true};
  }

 private:
  LockedSamples amplitude_;
  LockedSamples phase_;
  const SmithChart& chart_;
  int32_t count_ = 0;
};

// Within 3 pixels of the line through the segment, inside its box widened by as much.
bool NearSegment(Point p, Point start, Point end) {
  constexpr double kTolerance = 3.0;
  auto within = [](int64_t v, int64_t a, int64_t b) {
    return v >= std::min(a, b) - 3 && v <= std::max(a, b) + 3;
  };
  if (!within(p.x, start.x, end.x) || !within(p.y, start.y, end.y)) return false;
  const double dx = static_cast<double>(int64_t{start.x} - end.x);
  const double dy = static_cast<double>(int64_t{start.y} - end.y);
  const double ex = static_cast<double>(int64_t{p.x} - end.x);
  const double ey = static_cast<double>(int64_t{p.y} - end.y);
  const double t = (dx * ex + dy * ey) / (dx * dx + dy * dy);
  return std::hypot(ex - dx * t, ey - dy * t) < kTolerance;
}

int32_t Limited(UWide v) {
  constexpr auto kMax = std::numeric_limits<int32_t>::max();
  return v > static_cast<UWide>(kMax) ? kMax : static_cast<int32_t>(v);
}

}  // namespace

int32_t DrawTraces(Dc& dc, const SwpSwRg& rg, const SwpSwPlot& plot, int16_t kind, Color colour) {
  const int16_t count = SeriesCount(rg, kind);
  if (count == 1) DrawOneSeries(dc, rg, plot, kind, colour);
  if (count == 2) DrawBand(dc, rg, plot, kind, colour);
  return count;
}

SmithChart::SmithChart(const SwpSwPlot& plot, const SwpSuMeasurementSettings& settings) {
  const bool zoom = settings.zoomOn != 0;
  const double factor = settings.zoomCode == 0   ? 2.0
                        : settings.zoomCode == 1 ? 4.0
                        : settings.zoomCode == 2 ? 8.0
                                                 : 1.0;
  x_ = MakeAxis(plot.smithRect.left, plot.smithRect.right, zoom, factor, settings.zoomCentreX);
  y_ = MakeAxis(plot.smithRect.top, plot.smithRect.bottom, zoom, factor, settings.zoomCentreY);
}

SmithChart::Axis SmithChart::MakeAxis(int32_t low, int32_t high, bool zoom, double factor,
                                      double centrePercent) {
  const int64_t size = int64_t{high} - low;
  const int64_t zoomed = zoom ? static_cast<int64_t>(static_cast<double>(size) * factor) : size;
  Axis axis;
  axis.half = zoomed / 2;
  axis.centre = low + axis.half;
  if (zoom) {
    // The zoomed chart moves by its extra size times (centre + 50) %: 0 keeps it centred.
    const std::optional<int64_t> shift =
        Round((centrePercent + 50) / 100 * static_cast<double>(zoomed - size));
    axis.centre = shift ? std::optional<int64_t>(*axis.centre - *shift) : std::nullopt;
  }
  return axis;
}

Point SmithChart::position(double amplitude, double phase) const {
  const double phi = phase * 0.017453292519943295;
  const double g = std::pow(10.0, amplitude / 20);
  const double vswr = g >= 0 && g < 1 ? (1 + g) / (1 - g) : kMissingValue;
  const double r = (vswr - 1) / (vswr + 1);  // g inside the chart, 1 on and beyond the rim
  // The offset from the centre is rounded first; y grows downwards.
  auto coordinate = [](const Axis& axis, double offset, int sign) -> int32_t {
    const std::optional<int64_t> d = Round(static_cast<double>(axis.half) * offset);
    if (!axis.centre || !d) return kInvalidPixel;
    return Pixel(*axis.centre + sign * *d);
  };
  return {coordinate(x_, r * std::cos(phi), 1), coordinate(y_, r * std::sin(phi), -1)};
}

void DrawSmithChart(Dc& dc, const SwpSwRg& rg, const SwpSwRg& partner, int16_t kind,
                    const SwpSwPlot& plot, const SwpSuMeasurementSettings& settings, Color colour) {
  const SwpYserie* amplitude = DescriptorsOf(rg, kind).first;
  const SwpYserie* phase =
      kind == 1 ? DescriptorsOf(rg, 1).second : DescriptorsOf(partner, kind).first;
  if (!amplitude || !phase) return;
  PenScope pen(dc, colour);
  const SmithChart chart(plot, settings);
  const SmithSamples samples(amplitude, phase, chart);
  if (!samples.locked() || samples.count() <= 0) return;

  SmithSamples::Pair prev = samples[0];
  dc.moveTo(prev.at.x, prev.at.y);
  for (int64_t i = 1; i < samples.count(); ++i) {
    const SmithSamples::Pair cur = samples[i];
    if (cur.at == prev.at) continue;
    if (prev.valid && cur.valid) {
      dc.lineTo(cur.at.x, cur.at.y);
    } else if (prev.valid) {
      dc.setPixel(prev.at.x, prev.at.y, colour);
    } else if (cur.valid) {
      dc.moveTo(cur.at.x, cur.at.y);
    }
    prev = cur;
  }
  if (prev.valid) dc.setPixel(prev.at.x, prev.at.y, colour);
}

bool PointOnSmithChart(Point point, const SwpSwRg& rg, const SwpSwRg& partner, int16_t kind,
                       const SwpSwPlot& plot, const SwpSuMeasurementSettings& settings) {
  const SmithChart chart(plot, settings);
  const SmithSamples samples(DescriptorsOf(rg, kind).first, DescriptorsOf(partner, kind).first,
                             chart);
  if (!samples.locked() || samples.count() <= 0) return false;
  SmithSamples::Pair prev = samples[0];
  for (int64_t i = 1; i < samples.count(); ++i) {
    const SmithSamples::Pair cur = samples[i];
    if (cur.at == prev.at) continue;
    if (prev.valid && cur.valid && NearSegment(point, prev.at, cur.at)) return true;
    prev = cur;
  }
  return false;
}

int32_t Distance(Point p, Point start, Point end) {
  if (start.y == kInvalidPixel) {
    if (end.y == kInvalidPixel) return 1000;
    start = end;
  } else if (end.y == kInvalidPixel) {
    end = start;
  }
  const Wide vx = Wide{end.x} - start.x, vy = Wide{end.y} - start.y;
  const Wide wx = Wide{p.x} - start.x, wy = Wide{p.y} - start.y;
  const Wide toStart = wx * wx + wy * wy;
  const Wide length = vx * vx + vy * vy;
  const Wide along = wx * vx + wy * vy;
  // The nearest point is the start, the end, or the foot of the perpendicular.
  if (length == 0 || along <= 0) return Limited(static_cast<UWide>(toStart));
  if (along >= length) {
    const Wide ux = Wide{p.x} - end.x, uy = Wide{p.y} - end.y;
    return Limited(static_cast<UWide>(ux * ux + uy * uy));
  }
  const Wide cross = wx * vy - wy * vx;
  const UWide magnitude = static_cast<UWide>(cross < 0 ? -cross : cross);
  // Beyond 2^64 the square alone exceeds 2^31 times any length: the limit.
  if (magnitude >> 64) return std::numeric_limits<int32_t>::max();
  return Limited(magnitude * magnitude / static_cast<UWide>(length));
}

}  // namespace kxswp
