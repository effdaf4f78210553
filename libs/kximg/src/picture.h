// Recognising picture files and the colour helpers of the picture export.
#pragma once

#include <platform/dc.h>

#include <cstdint>
#include <string>

namespace kximg {

enum PictureKind : int16_t { kKindBitmap = 1, kKindPcx = 2, kKindPng = 3, kKindMetafile = 4 };

// Results of ProbePictureFile.
enum ProbeStatus : int16_t {
  kProbeKnown = 0,
  kProbeUnknownKind = 1,
  kProbeReadError = -2,
  kProbeCannotOpen = -1,
};

// The largest picture file that is read. Pictures are windows and instrument screens, a few MB;
// this holds a picture of 40 million pixels (the largest the PNG reader decodes) stored raw at
// three bytes a pixel, twice over for PCX's run-length code. A larger file is not read.
inline constexpr uint64_t kMaxPictureFileBytes = 256u << 20;

struct PictureFileInfo {
  int16_t kind = 0;  // set as soon as the kind is known, even when its size then fails
  int32_t width = 0;
  int32_t height = 0;
};

// Tells the kind and size of a Windows bitmap, PCX, PNG or placeable metafile from the first
// 128 bytes of the file (a shorter file is a read error); a PNG's size comes from its header.
ProbeStatus ProbePictureFile(const std::string& path, PictureFileInfo& info);

// Counts the distinct colours of the region (0, 0, width, height), up to four (4 means more than
// three), in order of discovery; the most frequent of the first two is put first. Pixels that
// cannot be read are skipped.
int16_t CountColours(platform::Dc& dc, int32_t width, int32_t height, uint32_t colours[3]);

// Sets every pixel of `target` whose pixel in `source` has colour `from` to colour `to`. Pixels
// of `source` that cannot be read are left alone.
void ChangeColour(platform::Dc& source, platform::Dc& target, int32_t width, int32_t height,
                  uint32_t from, uint32_t to);

}  // namespace kximg
