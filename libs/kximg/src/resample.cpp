#include <algorithm>

#include "bitmap.h"

namespace kximg {
namespace {

struct Cover {
  int32_t index;   // source pixel
  int32_t weight;  // covered 64ths
};

// For every destination cell, the source cells it covers and by how much. The edges of cell j
// lie at floor(j * s * 64 / d) and floor((j + 1) * s * 64 / d) in 64ths of a source pixel.
struct Footprints {
  std::vector<int32_t> first;  // first cover of cell j; cell j ends where cell j + 1 begins
  std::vector<Cover> covers;
  std::vector<int32_t> total;  // sum of the weights of cell j
};

Footprints MakeFootprints(int32_t s, int32_t d) {
  Footprints f;
  f.first.reserve(static_cast<size_t>(d) + 1);
  f.total.reserve(static_cast<size_t>(d));
  const int64_t span = int64_t{s} * 64;
  for (int32_t j = 0; j < d; ++j) {
    f.first.push_back(static_cast<int32_t>(f.covers.size()));
    const int64_t lo = j * span / d;
    const int64_t hi = (j + 1) * span / d;
    int32_t total = 0;
    if (hi <= lo) {
      // Enlarged more than 64 times: the cell lies inside one source pixel.
      f.covers.push_back({static_cast<int32_t>(std::min<int64_t>(lo / 64, s - 1)), 1});
      total = 1;
    } else {
      for (int64_t k = lo / 64; k * 64 < hi; ++k) {
        const int64_t a = std::max(lo, k * 64);
        const int64_t b = std::min(hi, (k + 1) * 64);
        f.covers.push_back({static_cast<int32_t>(k), static_cast<int32_t>(b - a)});
        total += static_cast<int32_t>(b - a);
      }
    }
    f.total.push_back(total);
  }
  f.first.push_back(static_cast<int32_t>(f.covers.size()));
  return f;
}

}  // namespace

void ResampleRgb(const uint8_t* src, int32_t sw, int32_t sh, Bitmap& dst, Color transparent) {
  if (!src || sw <= 0 || sh <= 0 || dst.width <= 0 || dst.height <= 0) return;
  const Footprints fx = MakeFootprints(sw, dst.width);
  const Footprints fy = MakeFootprints(sh, dst.height);
  const size_t stride = static_cast<size_t>(sw) * 3;
  const bool identity = sw == dst.width && sh == dst.height;
  for (int32_t i = 0; i < dst.height; ++i) {
    for (int32_t j = 0; j < dst.width; ++j) {
      uint32_t r, g, b;
      if (identity) {
        const uint8_t* p = src + static_cast<size_t>(i) * stride + static_cast<size_t>(j) * 3;
        r = p[0];
        g = p[1];
        b = p[2];
      } else {
        uint64_t sr = 0, sg = 0, sb = 0;
        for (int32_t cy = fy.first[i]; cy < fy.first[i + 1]; ++cy) {
          const Cover ry = fy.covers[cy];
          const uint8_t* row = src + static_cast<size_t>(ry.index) * stride;
          for (int32_t cx = fx.first[j]; cx < fx.first[j + 1]; ++cx) {
            const Cover rx = fx.covers[cx];
            const uint8_t* p = row + static_cast<size_t>(rx.index) * 3;
            const uint64_t w = uint64_t(rx.weight) * uint64_t(ry.weight);
            sr += p[0] * w;
            sg += p[1] * w;
            sb += p[2] * w;
          }
        }
        const uint64_t area = uint64_t(fx.total[j]) * uint64_t(fy.total[i]);
        r = static_cast<uint32_t>(sr / area);
        g = static_cast<uint32_t>(sg / area);
        b = static_cast<uint32_t>(sb / area);
      }
      const Color c =
          platform::Rgb(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b));
      if (c != transparent) dst.at(j, i) = c;
    }
  }
}

void CopyToDc(const Bitmap& bmp, platform::Dc& dc, int32_t x, int32_t y) {
  if (bmp.width <= 0 || bmp.height <= 0) return;
  dc.blit({x, y, x + bmp.width, y + bmp.height}, bmp.px.data(), bmp.width, bmp.height);
}

void DrawRgbStretched(const uint8_t* src, int32_t sw, int32_t sh, platform::Dc& dc, int32_t x,
                      int32_t y, int32_t dw, int32_t dh) {
  if (!src || sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
  Bitmap bmp(dw, dh, 0);
  ResampleRgb(src, sw, sh, bmp, 0);
  CopyToDc(bmp, dc, x, y);
}

}  // namespace kximg
