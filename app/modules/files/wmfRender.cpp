#include "modules/files/wmfRender.h"

extern "C" {
#include <libwmf/api.h>
#include <libwmf/gd.h>
#include <libwmf/gd/gd.h>
}
#include <dlfcn.h>

#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <type_traits>

namespace vdk {

namespace {

// libwmf's functions, bound from the library when the first metafile is drawn: start-up then maps
// neither libwmf nor the libraries that only it needs. Only its headers are used at build time.
struct Wmf {
  decltype(&wmf_api_create) api_create;
  decltype(&wmf_api_destroy) api_destroy;
  decltype(&wmf_mem_open) mem_open;
  decltype(&wmf_mem_close) mem_close;
  decltype(&wmf_scan) scan;
  decltype(&wmf_display_size) display_size;
  decltype(&wmf_play) play;
  decltype(&wmf_gd_function) gd_function;
  decltype(&wmf_gd_image_pixels) gd_image_pixels;
};

// Loaded once for the process and kept; null when the library or one of its functions is missing.
const Wmf* LoadWmf() {
  static const std::optional<Wmf> wmf = []() -> std::optional<Wmf> {
    void* h = dlopen("libwmf-0.2.so.7", RTLD_NOW | RTLD_LOCAL);
    if (!h) return std::nullopt;
    Wmf w{};
    bool complete = true;
    const auto bind = [&](auto& fn, const char* name) {
      fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(h, name));
      complete = complete && fn != nullptr;
    };
    bind(w.api_create, "wmf_api_create");
    bind(w.api_destroy, "wmf_api_destroy");
    bind(w.mem_open, "wmf_mem_open");
    bind(w.mem_close, "wmf_mem_close");
    bind(w.scan, "wmf_scan");
    bind(w.display_size, "wmf_display_size");
    bind(w.play, "wmf_play");
    bind(w.gd_function, "wmf_gd_function");
    bind(w.gd_image_pixels, "wmf_gd_image_pixels");
    if (!complete) {
      dlclose(h);
      return std::nullopt;
    }
    return w;
  }();
  return wmf ? &*wmf : nullptr;
}

struct ApiCloser {
  const Wmf* wmf;
  void operator()(wmfAPI* api) const {
    wmf->mem_close(api);
    wmf->api_destroy(api);
  }
};
using Api = std::unique_ptr<wmfAPI, ApiCloser>;

// The drawing that libwmf's gd device leaves to its caller: libwmf does not export gd's own
// destroy, so the image is freed here as gd allocates it (plain malloc; true-colour rows in one
// block when the contiguous array is set).
void FreeGdImage(void* image) {
  auto* im = static_cast<gdImagePtr>(image);
  if (!im) return;
  const auto freeRows = [&im](auto** rows, void* block) {
    if (!rows) return;
    if (block) {
      std::free(block);
    } else {
      for (int y = 0; y < im->sy; ++y) std::free(rows[y]);
    }
    std::free(rows);
  };
  freeRows(im->pixels, nullptr);
  freeRows(im->tpixels, im->_tpixels);
  std::free(im->polyInts);
  std::free(im->style);
  if (im->clip) {
    std::free(im->clip->list);
    std::free(im->clip);
  }
  std::free(im);
}

// Frees the gd image that a play left, played to the end or not, before the API closes.
struct GdImageFreer {
  wmf_gd_t* gd;
  ~GdImageFreer() {
    FreeGdImage(gd->gd_image);
    gd->gd_image = nullptr;
  }
};

// Whether the metafile header's largest record (in 16-bit words, after the placeable header when
// there is one) fits the bytes: libwmf takes room for that record before reading any, so a
// header claiming gigabytes would cost gigabytes whatever the file holds.
bool LargestRecordFits(const QByteArray& bytes) {
  const auto u32 = [&bytes](qsizetype at) {
    uint32_t v = 0;
    for (int k = 3; k >= 0; --k) v = (v << 8) | static_cast<uint8_t>(bytes[at + k]);
    return v;
  };
  constexpr qsizetype kPlaceable = 22, kHeader = 18;
  const qsizetype start = bytes.size() >= 4 && u32(0) == 0x9AC6CDD7 ? kPlaceable : 0;
  if (bytes.size() < start + kHeader) return false;
  return uint64_t{u32(start + 12)} * 2 <= static_cast<uint64_t>(bytes.size() - start);
}

}  // namespace

std::optional<QImage> ImWmfRender(const QByteArray& bytes, int largestSide) {
  if (bytes.isEmpty() || largestSide < 1 || !LargestRecordFits(bytes)) return std::nullopt;
  const Wmf* wmf = LoadWmf();
  if (!wmf) return std::nullopt;
  wmfAPI_Options options{};
  options.function = wmf->gd_function;
  wmfAPI* raw = nullptr;
  // The library's own messages stay off standard error: a file it cannot read gets the
  // program's message.
  const unsigned long flags =
      WMF_OPT_IGNORE_NONFATAL | WMF_OPT_FUNCTION | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
  if (wmf->api_create(&raw, flags, &options) != wmf_E_None) {
    if (raw) wmf->api_destroy(raw);
    return std::nullopt;
  }
  const Api api(raw, ApiCloser{wmf});
  wmf_gd_t* gd = WMF_GD_GetData(api.get());
  gd->type = wmf_gd_image;
  // libwmf only reads the bytes; its signature takes them unconst.
  auto* data = reinterpret_cast<unsigned char*>(const_cast<char*>(bytes.constData()));
  wmfD_Rect box{};
  unsigned int width = 0, height = 0;
  if (wmf->mem_open(api.get(), data, static_cast<long>(bytes.size())) != wmf_E_None ||
      wmf->scan(api.get(), 0, &box) != wmf_E_None ||
      wmf->display_size(api.get(), &width, &height, 96, 96) != wmf_E_None || width == 0 ||
      height == 0)
    return std::nullopt;
  const double scale = std::min(1.0, double(largestSide) / double(std::max(width, height)));
  gd->bbox = box;
  gd->width = std::max(1u, static_cast<unsigned int>(width * scale));
  gd->height = std::max(1u, static_cast<unsigned int>(height * scale));
  const GdImageFreer freer{gd};
  if (wmf->play(api.get(), 0, &box) != wmf_E_None || !gd->gd_image) return std::nullopt;
  const int* pixels = wmf->gd_image_pixels(gd->gd_image);
  if (!pixels) return std::nullopt;
  // The drawing's true-colour pixels: 7 bits of transparency (0 opaque) over RGB.
  const int w = static_cast<int>(gd->width), h = static_cast<int>(gd->height);
  QImage drawn(w, h, QImage::Format_ARGB32);
  for (int y = 0; y < h; ++y) {
    auto* line = reinterpret_cast<QRgb*>(drawn.scanLine(y));
    for (int x = 0; x < w; ++x) {
      const auto p = static_cast<uint32_t>(pixels[size_t(y) * size_t(w) + size_t(x)]);
      const int alpha = 255 - int((p >> 24) & 0x7F) * 255 / 127;
      line[x] = qRgba(int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF), alpha);
    }
  }
  QImage out(w, h, QImage::Format_RGB32);
  out.fill(Qt::white);
  QPainter(&out).drawImage(0, 0, drawn);
  return out;
}

}  // namespace vdk
