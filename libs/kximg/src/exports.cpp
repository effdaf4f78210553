// The flat exports: argument checks, elements blocks and the library-wide PCX image around the
// decoders and writers. Every export that can throw runs under the library guard.
#include <kximg/kximg.h>
#include <platform/files.h>
#include <platform/guard.h>

#include <cerrno>
#include <mutex>
#include <new>

#include "constellation.h"
#include "pcx.h"
#include "picture.h"
#include "png_io.h"
#include "screen.h"

// The codes the internal functions return are the ones the public header names.
#define VDK_SAME_STATUS(internal, named) \
  static_assert(static_cast<int>(kximg::internal) == named, #named);
// Because the numbers are tied here, the exports can return internal codes untranslated; changing
// a value on one side only stops the build.
VDK_SAME_STATUS(kProbeKnown, KXIMG_INFO_OK)
VDK_SAME_STATUS(kProbeUnknownKind, KXIMG_INFO_UNKNOWN_KIND)
VDK_SAME_STATUS(kProbeCannotOpen, KXIMG_INFO_CANNOT_OPEN)
VDK_SAME_STATUS(kProbeReadError, KXIMG_INFO_READ_ERROR)
VDK_SAME_STATUS(kPcxOk, KXIMG_PCX_OK)
VDK_SAME_STATUS(kPcxNoMemory, KXIMG_PCX_NO_MEMORY)
VDK_SAME_STATUS(kPcxCannotWrite, KXIMG_PCX_CANNOT_WRITE)
VDK_SAME_STATUS(kPcxNotReadable, KXIMG_PCX_NOT_READABLE)
VDK_SAME_STATUS(kPcxUnsupported, KXIMG_PCX_UNSUPPORTED)
VDK_SAME_STATUS(kPngOk, KXIMG_PNG_OK)
VDK_SAME_STATUS(kPngUnreadable, KXIMG_PNG_UNREADABLE)
VDK_SAME_STATUS(kPngUnsupported, KXIMG_PNG_UNSUPPORTED)
VDK_SAME_STATUS(kRleNoPixelMemory, KXIMG_RLE_NO_PIXEL_MEMORY)
VDK_SAME_STATUS(kRleWrongSize, KXIMG_RLE_WRONG_SIZE)
VDK_SAME_STATUS(kRleInvalidCode, KXIMG_RLE_INVALID_CODE)
VDK_SAME_STATUS(kRlePastRowEnd, KXIMG_RLE_PAST_ROW_END)
VDK_SAME_STATUS(kRleWrongMagic, KXIMG_RLE_WRONG_MAGIC)
VDK_SAME_STATUS(kRleNoPaletteMemory, KXIMG_RLE_NO_PALETTE_MEMORY)
VDK_SAME_STATUS(kRleTruncated, KXIMG_RLE_TRUNCATED)
#undef VDK_SAME_STATUS

namespace {

using kximg::kPaletteEntries;
using kximg::kScreenPixels;
using platform::DcOf;

// The view borrows the string's memory, so the string must outlive it and stay unchanged.
std::span<const uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// After each row of a long loop: advance the program's progress counter and let one event through.
kximg::RowHook Progress(int16_t step, int32_t* counter) {
  // A step of 0 gives an empty hook, so the loop neither counts nor lets events through. With
  // another step and a null counter, events still run.
  if (step == 0) return {};
  return [step, counter] {
    if (counter) *counter += step;
    GenDoEvents();
  };
}

// A locked elements block, unlocked when it goes.
class Locked {
 public:
  // Both the handle pointer and the handle itself must be non-null before locking. Otherwise, or
  // when the lock yields nothing, get() returns null and the destructor does not unlock.
  explicit Locked(GenElems* handle)
      : handle_(handle), p_(handle && *handle ? GenElemsLock(handle) : nullptr) {}
  ~Locked() {
    if (p_) GenElemsUnlock(handle_);
  }
  // A copy would unlock the same block a second time.
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;
  template <typename T>
  T* get() const {
    // The element type is the caller's claim; nothing here checks it against the block.
    return static_cast<T*>(p_);
  }

 private:
  GenElems* handle_;
  void* p_;
};

// Decoded screenshots go into the caller's elements blocks, locked while they are filled.
class ElemsScreenSink final : public kximg::ScreenSink {
 public:
  // The palette members point into the caller's record, so handles allocated later end up there.
  // Without a record or a time pointer the members stay null: palette allocation then returns null
  // and the time is dropped.
  ElemsScreenSink(GenElems* pixels, ImgFvPalettes* palettes, double* time)
      : pixels_(pixels),
        pal0_(palettes ? &palettes->palette0 : nullptr),
        pal1_(palettes ? &palettes->palette1 : nullptr),
        time_(time) {}
  // Only unlocks. Blocks that were filled and not released stay allocated for the caller.
  ~ElemsScreenSink() override {
    Unlock(pixels_, pixelsLocked_);
    Unlock(pal0_, pal0Locked_);
    Unlock(pal1_, pal1Locked_);
  }

  uint8_t* allocPixels() override {
    return static_cast<uint8_t*>(
        Alloc(pixels_, static_cast<int32_t>(kScreenPixels), 1, pixelsLocked_));
  }
  // Any value of which other than 0 selects the second palette; the handle and its lock flag must
  // be chosen by the same test.
  uint32_t* allocPalette(int which) override {
    return static_cast<uint32_t*>(Alloc(which == 0 ? pal0_ : pal1_,
                                        static_cast<int32_t>(kPaletteEntries), 4,
                                        which == 0 ? pal0Locked_ : pal1Locked_));
  }
  void releasePixels() override { Free(pixels_, pixelsLocked_); }
  void releasePalettes() override {
    Free(pal0_, pal0Locked_);
    Free(pal1_, pal1Locked_);
  }
  void setTime(const char* text) override {
    if (time_) *time_ = GenPngStrToDateC(text);
  }

 private:
  // Gives the block's address, or null when there is no handle, the allocation reports non-zero or
  // the lock fails. The flag records only a lock that succeeded, so that each is undone once.
  static void* Alloc(GenElems* h, int32_t count, int16_t size, bool& locked) {
    if (!h) return nullptr;
    // A repeated allocation must not replace a block that is still locked.
    Unlock(h, locked);
    if (GenElemsAlloc(h, count, size, 0) != 0) return nullptr;
    void* p = GenElemsLock(h);
    locked = p != nullptr;
    return p;
  }
  static void Unlock(GenElems* h, bool& locked) {
    if (locked) GenElemsUnlock(h);
    // Clearing the flag makes a second call harmless, so the destructor can run after Free without
    // unlocking twice.
    locked = false;
  }
  static void Free(GenElems* h, bool& locked) {
    if (!h) return;
    Unlock(h, locked);
    GenElemsFree(h);
  }

  GenElems* pixels_;
  GenElems* pal0_;
  GenElems* pal1_;
  double* time_;
  bool pixelsLocked_ = false;
  bool pal0Locked_ = false;
  bool pal1Locked_ = false;
};

std::span<const uint8_t> DataOf(const uint8_t* data, int32_t length) {
  // A negative length must be stopped before the cast to size_t, where -1 would become a huge
  // size.
  if (!data || length <= 0) return {};
  return {data, static_cast<size_t>(length)};
}

// The one in-memory PCX image between ImgPcxToMem and ImgMemToDc.
std::mutex g_pcxMutex;
// Touched only with g_pcxMutex held. ImgPcxToMem fills it and ImgMemToDc moves it out, so one load
// can be drawn once.
kximg::PcxImage g_pcx;

}  // namespace

extern "C" {

int16_t ImgGetFileInfo(const char* path, ImgFileInfo* info) noexcept {
  return platform::Guard(kximg::kProbeReadError, [&]() -> int16_t {
    if (!path || !info) return kximg::kProbeCannotOpen;
    kximg::PictureFileInfo found;
    const kximg::ProbeStatus status = kximg::ProbePictureFile(path, found);
    // The kind is passed on whenever it was recognised, even if the probe then failed. Width and
    // height are written only for a known picture; otherwise the caller's values stay.
    if (found.kind != 0) info->kind = found.kind;
    if (status == kximg::kProbeKnown) {
      info->width = found.width;
      info->height = found.height;
    }
    return status;
  });
}

int16_t ImgDcToPcx(const char* path, VdkDc* dc, int16_t width, int16_t height, int16_t progressStep,
                   int32_t* progress) noexcept {
  // Lives outside the guard so that the error code is still there once the guarded body has ended.
  int why = 0;
  const int16_t status = platform::Guard(
      [] { return platform::OutOfMemory() ? kximg::kPcxNoMemory : kximg::kPcxCannotWrite; },
      [&]() -> int16_t {
        if (!path || !dc) return kximg::kPcxCannotWrite;
        return kximg::WritePcxFromDc(path, *DcOf(dc), width, height,
                                     Progress(progressStep, progress), &why);
      });
  // Set last, after the body's destructors have run, so that their own calls cannot overwrite it.
  // It is 0 when an argument was refused.
  if (status == kximg::kPcxCannotWrite) errno = why;
  return status;
}

int16_t ImgPcxToMem(const char* path, int16_t* width, int16_t* height) noexcept {
  // Declared outside the guard so the failure handler still holds the lock when it clears the
  // image. Locking waits until inside the guard because lock() can throw and this function is
  // noexcept; the handler therefore asks whether the lock is owned.
  std::unique_lock lock(g_pcxMutex, std::defer_lock);
  return platform::Guard(
      [&] {
        // A half-decoded image is not kept.
        if (lock.owns_lock()) g_pcx = kximg::PcxImage{};
        return platform::OutOfMemory() ? kximg::kPcxNoMemory : kximg::kPcxNotReadable;
      },
      [&]() -> int16_t {
        lock.lock();
        g_pcx = kximg::PcxImage{};  // an image loaded before is released, not abandoned
        // Tested after the reset, so a null path also drops the picture loaded before.
        if (!path) return kximg::kPcxNotReadable;
        std::string bytes;
        if (platform::files::ReadFile(path, bytes, kximg::kMaxPictureFileBytes) != 0)
          return kximg::kPcxNotReadable;
        const kximg::PcxStatus status = kximg::DecodePcx(Bytes(bytes), g_pcx);
        // The sizes are written on success only. They fit 16 bits because DecodePcx refuses sides
        // above 32767.
        if (status == kximg::kPcxOk) {
          if (width) *width = static_cast<int16_t>(g_pcx.width);
          if (height) *height = static_cast<int16_t>(g_pcx.height);
        }
        return status;
      });
}

void ImgMemToDc(VdkDc* dc, int16_t progressStep, int32_t* progress) noexcept {
  platform::Guard([&] {
    std::scoped_lock lock(g_pcxMutex);
    // The image leaves the global even when dc is null. A second call without a new load finds an
    // empty image and DrawPcx returns at once.
    kximg::PcxImage img = std::move(g_pcx);
    // Moving empties the pixel vector but only copies the header and sizes, so the global is reset
    // explicitly.
    g_pcx = kximg::PcxImage{};
    if (dc) kximg::DrawPcx(img, *DcOf(dc), Progress(progressStep, progress));
  });
}

int16_t ImgPngToDc(const char* path, VdkDc* dc) noexcept {
  return platform::Guard(kximg::kPngUnreadable, [&]() -> int16_t {
    if (!path || !dc) return kximg::kPngUnreadable;
    std::string bytes;
    if (platform::files::ReadFile(path, bytes, kximg::kMaxPictureFileBytes) != 0)
      return kximg::kPngUnreadable;
    kximg::RgbImage img;
    const kximg::PngPictureStatus status = kximg::DecodePngPicture(Bytes(bytes), img);
    if (status != kximg::kPngOk) return status;
    // Target and source sizes are equal, so the picture is drawn at its own size at the origin.
    kximg::DrawRgbStretched(img.rgb.data(), img.width, img.height, *DcOf(dc), 0, 0, img.width,
                            img.height);
    return kximg::kPngOk;
  });
}

// Height comes before width here, the reverse of ImgDcToPcx; swapped arguments would compile
// silently.
int16_t ImgDcToPng(const char* path, VdkDc* dc, int16_t height, int16_t width) noexcept {
  int why = 0;
  // 2 is the failure code in three places that must agree: the guard's fallback, the argument
  // check and the errno test after the guard.
  const int16_t status = platform::Guard(2, [&]() -> int16_t {
    if (!path || !dc || width <= 0 || height <= 0) return 2;
    return kximg::WritePngFile(path, kximg::RgbFromDc(*DcOf(dc), width, height), &why);
  });
  if (status == 2) errno = why;
  return status;
}

int16_t ImgGetColors(VdkDc* dc, int32_t width, int32_t height, uint32_t* colours) noexcept {
  // 0 stands for a missing argument as well as for an exception.
  return platform::Guard(0, [&]() -> int16_t {
    if (!dc || !colours) return 0;
    return kximg::CountColours(*DcOf(dc), width, height, colours);
  });
}

void ImgChangeColor(VdkDc* source, VdkDc* target, int32_t width, int32_t height, uint32_t oldColour,
                    uint32_t newColour) noexcept {
  platform::Guard([&] {
    if (source && target)
      kximg::ChangeColour(*DcOf(source), *DcOf(target), width, height, oldColour, newColour);
  });
}

int32_t ImgKxRleToFv(const uint8_t* data, int32_t length, GenElems* pixels, ImgFvPalettes* palettes,
                     double* time) noexcept {
  // An exception of any kind is reported as missing pixel memory.
  return platform::Guard(kximg::kRleNoPixelMemory, [&]() -> int32_t {
    // The sink lives inside the guarded body, so its destructor unlocks the blocks on every way
    // out, exceptions included.
    ElemsScreenSink sink(pixels, palettes, time);
    return kximg::DecodeKxRle(DataOf(data, length), sink);
  });
}

int32_t ImgPngToFv(const uint8_t* data, int32_t length, GenElems* pixels, ImgFvPalettes* palettes,
                   double* time) noexcept {
  // The fallback is 0 here, unlike the RLE import above.
  return platform::Guard(0, [&]() -> int32_t {
    ElemsScreenSink sink(pixels, palettes, time);
    return kximg::DecodePngScreen(DataOf(data, length), sink);
  });
}

void ImgFvToDC(VdkDc* dc, int32_t x, int32_t y, int16_t width, int16_t height,
               const ImgFvScreen* screen) noexcept {
  platform::Guard([&] {
    if (!dc || !screen) return;
    // The pixel block holds one screen; a record that claims more is not drawn.
    const int32_t count = int32_t{screen->width} * screen->height;
    // Each side is tested by itself because two negative sides multiply to a positive count: -2 by
    // -3 gives 6.
    if (screen->width <= 0 || screen->height <= 0 || count > static_cast<int32_t>(kScreenPixels))
      return;
    // This lock and the palette's last until the body ends, which keeps the pointers in the view
    // valid throughout DrawScreen.
    const Locked pixels(screen->pixels);
    if (!pixels.get<uint8_t>()) return;
    kximg::ScreenView view;
    view.pixels = pixels.get<uint8_t>();
    view.width = screen->width;
    view.height = screen->height;
    view.colour1 = screen->colour1;
    view.colour2 = screen->colour2;
    view.paletteMode = screen->mode == 1;
    GenElems* paletteHandle = nullptr;
    if (view.paletteMode) {
      // A selector other than 0 or 1 draws nothing instead of falling back to one of the palettes.
      if (screen->paletteSelector != 0 && screen->paletteSelector != 1) return;
      paletteHandle = screen->paletteSelector == 0 ? screen->palette0 : screen->palette1;
    }
    // Outside palette mode the handle is null, so nothing is locked and the view's palette pointer
    // stays null.
    const Locked palette(paletteHandle);
    if (view.paletteMode && !palette.get<uint32_t>()) return;
    view.palette = palette.get<uint32_t>();
    kximg::DrawScreen(view, *DcOf(dc), x, y, width, height);
  });
}

int32_t ImgGetPalette(const ImgFvScreen* screen, int16_t index) noexcept {
  return platform::Guard(-1, [&]() -> int32_t {
    // Only mode 1 has a palette to read. The index is checked before the block is locked, and each
    // refusal gives -1.
    if (!screen || screen->mode != 1 || index < 0 ||
        index >= static_cast<int16_t>(kximg::kPaletteColours))
      return -1;
    if (screen->paletteSelector != 0 && screen->paletteSelector != 1) return -1;
    const Locked palette(screen->paletteSelector == 0 ? screen->palette0 : screen->palette1);
    const uint32_t* colours = palette.get<uint32_t>();
    return colours ? static_cast<int32_t>(colours[index]) : -1;
  });
}

// The unnamed parameters are accepted and ignored; they keep the later arguments in their
// positions, so they cannot be removed without changing every caller.
void ImgConstellationDivToDC(GenElems* raster, VdkDc* dc, int32_t rasterWidth, int32_t rasterHeight,
                             int32_t, int32_t, int32_t, int32_t, int32_t pictureWidth,
                             int32_t pictureHeight, int32_t pictureX, int32_t pictureY,
                             uint32_t background, int32_t, uint32_t gridColour, int32_t gridType,
                             int32_t gridTypeTopRight, int32_t gridTypeBottomLeft, int32_t spacing,
                             int32_t layout, int32_t noRotation) noexcept {
  platform::Guard([&] {
    if (!dc) return;
    const Locked cells(raster);
    if (!cells.get<uint8_t>()) return;
    kximg::ConstellationParams p;
    p.rasterWidth = rasterWidth;
    p.rasterHeight = rasterHeight;
    p.width = pictureWidth;
    p.height = pictureHeight;
    p.x = pictureX;
    p.y = pictureY;
    // Drops the top byte, so 0x02FF0000 becomes 0x00FF0000 and only the three colour channels go
    // on.
    p.background = background & 0x00FFFFFF;
    p.grid = gridColour & 0x00FFFFFF;
    // These casts keep the low byte only: 256 would arrive as 0 and a layout of 257 as 1, so
    // values should stay within 0 to 255.
    p.gridType = static_cast<uint8_t>(gridType);
    p.gridTypeTopRight = static_cast<uint8_t>(gridTypeTopRight);
    p.gridTypeBottomLeft = static_cast<uint8_t>(gridTypeBottomLeft);
    p.spacing = static_cast<uint8_t>(spacing);
    p.layout = static_cast<uint8_t>(layout);
    p.noRotation = static_cast<uint8_t>(noRotation);
    kximg::DrawConstellation(cells.get<uint8_t>(), p, *DcOf(dc));
  });
}

}  // extern "C"

// Called by the program's start-up check to prove the library loads.
extern "C" void VbLoad() noexcept {}

extern "C" const char* VbVersion() noexcept {
  return VDK_LIBRARY_VERSION;
}
