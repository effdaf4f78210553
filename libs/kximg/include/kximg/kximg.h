// The public door of libkximg: picture files (PCX, PNG), the instrument's screenshots (run-length
// and PNG) and the constellation raster, listed once.
//
// Device contexts: every `VdkDc*` is a `platform::Dc*` passed through the flat interface as an
// opaque pointer (platform/vdk_dc.h); C++ callers convert with platform::AsVdkDc. Colours are
// 0x00BBGGRR. A pixel that cannot be read is platform::kInvalidColor.
//
// Memory: the screenshot decoders allocate elements blocks (kxgen) into the caller's handle
// variables; the caller owns them and frees them with GenElemsFree. Nothing else is returned for
// the caller to free. No export throws. The results of the picture and screenshot exports are
// named in kximg/status.h.
#pragma once

#include <kxgen/kxgen.h>
#include <kximg/status.h>
#include <platform/export.h>
#include <platform/vdk_dc.h>
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#pragma pack(push, 4)
// Kind and size of a picture file (ImgGetFileInfo).
typedef struct ImgFileInfo {
  int16_t kind;  // 1 Windows bitmap, 2 PCX, 3 PNG, 4 placeable metafile
  int16_t padding;
  int32_t width;
  int32_t height;
} ImgFileInfo;

// The two palettes of a screenshot: 256 colours each, entries 0 to 63 used, the rest 0.
typedef struct ImgFvPalettes {
  GenElems palette0;
  GenElems palette1;
} ImgFvPalettes;

// What ImgFvToDC and ImgGetPalette draw from. The reserved bytes belong to the program. The
// address fields point to the program's handle variables (native pointers).
typedef struct ImgFvScreen {
  uint8_t reserved1[20];
  uint32_t colour1;  // colour of index 1 in three-colour mode
  uint32_t colour2;  // colour of index 2 in three-colour mode
  uint8_t reserved2[44];
  int16_t width;  // of the image, in pixels
  int16_t height;
  uint8_t reserved3[12];
  GenElems* pixels;         // width x height palette indexes, top row first
  int16_t mode;             // 1 palette, anything else three colours
  int16_t paletteSelector;  // 0 palette 0, 1 palette 1
  GenElems* palette0;
  GenElems* palette1;
} ImgFvScreen;
#pragma pack(pop)

#ifdef __cplusplus
}
static_assert(sizeof(ImgFileInfo) == 12, "file info layout");
static_assert(offsetof(ImgFileInfo, width) == 4, "file info layout");
static_assert(sizeof(ImgFvPalettes) == 8, "palette pair layout");
static_assert(offsetof(ImgFvScreen, colour1) == 20, "screen layout");
static_assert(offsetof(ImgFvScreen, width) == 72, "screen layout");
static_assert(offsetof(ImgFvScreen, pixels) == 88, "screen layout");
static_assert(offsetof(ImgFvScreen, mode) == 88 + sizeof(void*), "screen layout");
static_assert(offsetof(ImgFvScreen, palette0) == 92 + sizeof(void*), "screen layout");
static_assert(sizeof(ImgFvScreen) == 92 + 3 * sizeof(void*), "screen layout");
#endif

// clang-format off
#define KXIMG_EXPORTS(X)                                                                          \
  /* Does nothing: the program calls it to test that the library loads. */                       \
  X(void, VbLoad, (void))                                                                         \
  /* The library's version "a.b.c.d": a static text, not freed. */                               \
  X(const char*, VbVersion, (void))                                                               \
                                                                                                  \
  /* Picture files. Nothing to free. */                                                           \
  /* 0 kind and size stored; 1 none of the four kinds; -2 read error; -1 cannot be opened. */     \
  X(int16_t, ImgGetFileInfo, (const char* path, ImgFileInfo* info))                               \
  /* Writes (0, 0, width, height) as 24-bit PCX: 0 written; 1 no memory; 2 not written (the */    \
  /* old file is kept; errno is the system's reason, or 0). After each row: *progress += step */  \
  /* and one event, when step != 0. */                                                            \
  X(int16_t, ImgDcToPcx, (const char* path, VdkDc* dc, int16_t width, int16_t height,             \
                          int16_t progressStep, int32_t* progress))                               \
  /* Loads a PCX into the library's one in-memory image (replacing one loaded before): 0 */       \
  /* loaded; 1 no memory; 3 cannot be opened or not a valid PCX; 4 unsupported or incomplete. */  \
  X(int16_t, ImgPcxToMem, (const char* path, int16_t* width, int16_t* height))                    \
  /* Draws the in-memory image at the origin and releases it. */                                  \
  X(void, ImgMemToDc, (VdkDc* dc, int16_t progressStep, int32_t* progress))                       \
  /* 0 drawn; -2 cannot be opened or decoded; -3 unsupported layout. */                           \
  X(int16_t, ImgPngToDc, (const char* path, VdkDc* dc))                                           \
  /* Writes (0, 0, width, height) as 8-bit RGB PNG: 0 written; 2 not written (old file kept; */   \
  /* errno is the system's reason, or 0). */                                                      \
  X(int16_t, ImgDcToPng, (const char* path, VdkDc* dc, int16_t height, int16_t width))            \
  /* Distinct colours of the region, 0 to 3, or 4 for more; colours[3] receives them. */         \
  X(int16_t, ImgGetColors, (VdkDc* dc, int32_t width, int32_t height, uint32_t* colours))         \
  X(void, ImgChangeColor, (VdkDc* source, VdkDc* target, int32_t width, int32_t height,           \
                           uint32_t oldColour, uint32_t newColour))                               \
                                                                                                  \
  /* Screenshots. The caller frees *pixels and both palettes (GenElemsFree), also after an */     \
  /* error that leaves them allocated. */                                                         \
  /* Run-length screenshot of `length` bytes: bytes consumed, or -1 no memory for pixels, -2 */    \
  /* size not 320 x 240, -3 invalid code, -4 run or copy past a row's end, -5 wrong magic, */      \
  /* -6 no memory for palettes, -7 data ends early. On -1 to -4 and -7 the palettes are freed. */ \
  X(int32_t, ImgKxRleToFv, (const uint8_t* data, int32_t length, GenElems* pixels,                \
                            ImgFvPalettes* palettes, double* time))                               \
  /* PNG screenshot: bytes consumed, or 0 on any failure (then all three blocks are freed). */    \
  X(int32_t, ImgPngToFv, (const uint8_t* data, int32_t length, GenElems* pixels,                  \
                          ImgFvPalettes* palettes, double* time))                                 \
  X(void, ImgFvToDC, (VdkDc* dc, int32_t x, int32_t y, int16_t width, int16_t height,             \
                      const ImgFvScreen* screen))                                                 \
  /* Colour of entry index (0 to 63) of the selected palette; -1 outside it or not mode 1. */     \
  X(int32_t, ImgGetPalette, (const ImgFvScreen* screen, int16_t index))                           \
  /* Draws the raster (rasterWidth x rasterHeight byte cells in *raster) over its grid. */       \
  X(void, ImgConstellationDivToDC, (GenElems* raster, VdkDc* dc, int32_t rasterWidth,             \
                                    int32_t rasterHeight, int32_t unused5, int32_t unused6,       \
                                    int32_t unused7, int32_t unused8, int32_t pictureWidth,       \
                                    int32_t pictureHeight, int32_t pictureX, int32_t pictureY,    \
                                    uint32_t background, int32_t unused14, uint32_t gridColour,   \
                                    int32_t gridType, int32_t gridTypeTopRight,                   \
                                    int32_t gridTypeBottomLeft, int32_t spacing, int32_t layout,  \
                                    int32_t noRotation))
// clang-format on

VDK_DECLARE_EXPORTS(KXIMG_EXPORTS)
