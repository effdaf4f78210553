// A metafile as other programs write it, for the tests of the metafile reader and of File > Open.
#pragma once

#include <QByteArray>
#include <cstdint>
#include <vector>

#include "modules/files/pictureFile.h"

namespace vdk::test {

// A metafile as other programs write it: vector records only, a red square (10,10)-(40,40) and
// a blue one (60,10)-(90,40), each with the default black pen, in a 100 by 50 window; with the
// placeable header when asked, its box `width` by `height` units (at 96 to the inch: pixels).
inline QByteArray ForeignMetafile(bool placeable, uint16_t width = 100, uint16_t height = 50) {
  std::vector<uint16_t> words;
  const auto record = [&words](uint16_t function, std::vector<uint16_t> params) {
    const uint32_t size = 3 + uint32_t(params.size());
    words.insert(words.end(), {uint16_t(size & 0xFFFF), uint16_t(size >> 16), function});
    words.insert(words.end(), params.begin(), params.end());
  };
  record(0x020B, {0, 0});                  // SetWindowOrg y, x
  record(0x020C, {50, 100});               // SetWindowExt y, x
  record(0x02FC, {0, 0x00FF, 0x0000, 0});  // CreateBrushIndirect: solid, 0x000000FF (red)
  record(0x012D, {0});                     // SelectObject 0
  record(0x041B, {40, 40, 10, 10});        // Rectangle bottom, right, top, left
  record(0x02FC, {0, 0x0000, 0x00FF, 0});  // CreateBrushIndirect: solid, 0x00FF0000 (blue)
  record(0x012D, {1});                     // SelectObject 1
  record(0x041B, {40, 90, 10, 60});        // Rectangle
  record(0x0000, {});                      // end of the records
  const uint32_t total = 9 + uint32_t(words.size());
  std::vector<uint16_t> head = {1, 9, 0x0300, uint16_t(total & 0xFFFF), uint16_t(total >> 16), 2,
                                7, 0, 0};  // two objects, the largest record 7 words
  QByteArray out;
  const auto put = [&out](uint16_t w) {
    out.append(char(w & 0xFF));
    out.append(char(w >> 8));
  };
  if (placeable) {
    const auto h = ImWmfPlaceableHeader(width, height);
    out.append(reinterpret_cast<const char*>(h.data()), qsizetype(h.size()));
  }
  for (uint16_t w : head) put(w);
  for (uint16_t w : words) put(w);
  return out;
}

}  // namespace vdk::test
