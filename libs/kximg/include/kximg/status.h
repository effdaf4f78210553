// The results of libkximg's picture and screenshot exports (see kximg/kximg.h). Each family has
// its own numbers, so each has its own list and name function.
#pragma once

#include <platform/status_names.h>

// clang-format off
/* ImgGetFileInfo. */
#define KXIMG_INFO_STATUSES(X)                                                                   \
  X(KXIMG_INFO_OK, 0)                                                                            \
  X(KXIMG_INFO_UNKNOWN_KIND, 1)  /* none of the four kinds */                                    \
  X(KXIMG_INFO_CANNOT_OPEN, -1)                                                                  \
  X(KXIMG_INFO_READ_ERROR, -2)
/* ImgDcToPcx and ImgPcxToMem. */
#define KXIMG_PCX_STATUSES(X)                                                                    \
  X(KXIMG_PCX_OK, 0)                                                                             \
  X(KXIMG_PCX_NO_MEMORY, 1)                                                                      \
  X(KXIMG_PCX_CANNOT_WRITE, 2)   /* the old file is kept */                                      \
  X(KXIMG_PCX_NOT_READABLE, 3)   /* cannot be opened, or not a valid PCX */                      \
  X(KXIMG_PCX_UNSUPPORTED, 4)    /* another layout, or data that ends early */
/* ImgPngToDc and ImgDcToPng. */
#define KXIMG_PNG_STATUSES(X)                                                                    \
  X(KXIMG_PNG_OK, 0)                                                                             \
  X(KXIMG_PNG_CANNOT_WRITE, 2)   /* the old file is kept */                                      \
  X(KXIMG_PNG_UNREADABLE, -2)    /* cannot be opened or decoded */                               \
  X(KXIMG_PNG_UNSUPPORTED, -3)   /* a layout other than 8-bit RGB or palette, non-interlaced */
/* ImgKxRleToFv: the negative results (a positive one is the count of bytes consumed). */
#define KXIMG_RLE_STATUSES(X)                                                                    \
  X(KXIMG_RLE_NO_PIXEL_MEMORY, -1)                                                               \
  X(KXIMG_RLE_WRONG_SIZE, -2)    /* not 320 x 240 */                                             \
  X(KXIMG_RLE_INVALID_CODE, -3)                                                                  \
  X(KXIMG_RLE_PAST_ROW_END, -4)  /* a run or copy past a row's end */                            \
  X(KXIMG_RLE_WRONG_MAGIC, -5)                                                                   \
  X(KXIMG_RLE_NO_PALETTE_MEMORY, -6)                                                             \
  X(KXIMG_RLE_TRUNCATED, -7)     /* the data ends before the header or the image is complete */
// clang-format on

VDK_DECLARE_STATUSES(KximgInfoStatus, kximg_info_status_name, KXIMG_INFO_STATUSES)
VDK_DECLARE_STATUSES(KximgPcxStatus, kximg_pcx_status_name, KXIMG_PCX_STATUSES)
VDK_DECLARE_STATUSES(KximgPngStatus, kximg_png_status_name, KXIMG_PNG_STATUSES)
VDK_DECLARE_STATUSES(KximgRleStatus, kximg_rle_status_name, KXIMG_RLE_STATUSES)
