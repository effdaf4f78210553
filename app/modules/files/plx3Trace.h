// The sub-header of an older-generation dataset's first trace block, decoded by position into the
// dataset library's trace information record (the result values of the measurement, the trace's
// unit and scaling, and for the TV analyzer's raw mode a large raw area held in a memory block).
#pragma once

#include <medax/exports_plx3.h>

#include <cstdint>
#include <functional>

#include "modules/files/plx3Dataset.h"
#include "modules/files/plx3Settings.h"

namespace vdk::plx3 {

// The trace information record as a byte image: values at byte positions, little-endian.
class Plx3TraceInfo {
 public:
  Plx3AuxRecord rec{};

  void clear() { rec = Plx3AuxRecord{}; }
  uint8_t b(size_t pos) const;
  int16_t i(size_t pos) const;
  int32_t l(size_t pos) const;
  double d(size_t pos) const;
  uint32_t handle() const { return static_cast<uint32_t>(l(kBlockPos)); }
  void setB(size_t pos, uint8_t v);
  void setI(size_t pos, int16_t v);
  void setL(size_t pos, int32_t v);
  void setD(size_t pos, double v);

  // Where the raw-area block's handle goes.
  static constexpr size_t kBlockPos = 504;
  static constexpr size_t kRawAreaSize = 8192;

 private:
  uint8_t* bytes() { return reinterpret_cast<uint8_t*>(&rec); }
  const uint8_t* bytes() const { return reinterpret_cast<const uint8_t*>(&rec); }
};

// Whether the conversion decodes the trace header: Mode 1; Mode 2 when N87a is 0, 1, 2 or 5;
// Modes 3, 4, 5, 7, 8, 10, 11, 12, 247 to 252, 254 and 255.
bool Plx3HasTraceInfo(const Plx3Settings& s);

// Copies raw bytes into a new memory block and answers its handle (0 when none could be made).
using Plx3BlockAllocator = std::function<uint32_t(ByteView bytes)>;

// Decodes the first trace block's sub-header into `info` (type 13 may set the settings' N29e
// to 0). A type, Mode or sub-version the decoding does not know leaves `info` as it was.
void Plx3DecodeTraceInfo(Plx3TraceInfo& info, Plx3Settings& s, ByteView traces,
                         const Plx3BlockAllocator& allocate);

}  // namespace vdk::plx3
