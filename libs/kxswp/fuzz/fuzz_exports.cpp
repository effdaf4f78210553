// Arbitrary register, plot and measurement-settings bytes through every export into a small
// raster surface. The input: the register (1508 bytes), the plot (164), the settings (212), the
// arguments (64), then the samples (two bytes each, reused in turn). Each descriptor's block holds
// as many samples as its pointCount says, capped to 1300; a descriptor without samples has no
// block, as the program hands them over.
#include <kxgen/kxgen.h>
#include <kxswp/kxswp.h>
#include <platform/missing.h>
#include <platform/raster_dc.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

class Input {
 public:
  // The bytes are borrowed, not copied, so they must outlive this object.
  Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  // Copies n bytes into out; zeros where the input has ended.
  void take(void* out, size_t n) {
    std::memset(out, 0, n);
    const size_t k = pos_ < size_ ? std::min(n, size_ - pos_) : 0;
    if (k) std::memcpy(out, data_ + pos_, k);
    // Advances by the full n even past the end, so each field keeps its fixed offset. With 10
    // bytes and pos_ 8, taking 4 copies two, leaves two zero and moves to 12, after which rest()
    // is null.
    pos_ += n;
  }
  template <class T>
  T get() {
    T v;
    take(&v, sizeof v);
    return v;
  }
  const uint8_t* rest() const { return pos_ < size_ ? data_ + pos_ : nullptr; }
  size_t restSize() const { return pos_ < size_ ? size_ - pos_ : 0; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

// A sample from two bytes: the markers and edge values, or a value in steps of 1/64.
double Sample(uint8_t a, uint8_t b) {
  static const double kSpecial[] = {
      platform::kMissingValue,
      -platform::kMissingValue,
      std::numeric_limits<double>::quiet_NaN(),
      INFINITY,
      -INFINITY,
      DBL_MAX,
      -DBL_MAX,
      FLT_MAX,
      1e300,
      190,
      -190,
      0,
  };
  // The table has 12 entries, so each is chosen by two values of a: 9 and 21 both give 190.
  if (a < 24) return kSpecial[a % (sizeof kSpecial / sizeof kSpecial[0])];
  // The two bytes form a signed big-endian number: 0x19, 0x40 is 6464 and gives 101.0; 0xFF, 0xC0
  // is -64 and gives -1.0.
  return static_cast<int16_t>(uint16_t{a} << 8 | b) / 64.0;
}

// Frees the blocks on every way out, including the early return after a failed allocation; entries
// that were skipped are still zero.
struct Blocks {
  ~Blocks() {
    for (GenElems& b : blocks) GenElemsFree(&b);
  }
  GenElems blocks[7] = {};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in(data, size);
  SwpSwRg rg;
  SwpSwPlot plot;
  SwpSuMeasurementSettings settings;
  in.take(&rg, sizeof rg);
  in.take(&plot, sizeof plot);
  in.take(&settings, sizeof settings);
  const int16_t kind = static_cast<int16_t>(in.get<uint8_t>() % 6) - 1;  // -1 .. 4
  // Gives -1 to 2, so that one series number below and one above the valid 0 and 1 are tried.
  const int16_t series = static_cast<int16_t>(in.get<uint8_t>() % 4) - 1;
  const int32_t index = in.get<int32_t>();
  const double x = in.get<double>();
  const double y = in.get<double>();
  // Braces fix the order of evaluation, so x takes the earlier four bytes.
  const SwpPoint point{in.get<int32_t>(), in.get<int32_t>()};
  int32_t segment[6];
  in.take(segment, sizeof segment);

  const uint8_t* pool = in.rest();
  const size_t poolSize = in.restSize();
  Blocks blocks;
  SwpYserie* descriptors[] = {&rg.trace1, &rg.trace1Second, &rg.limitLine1,   &rg.limitLine2,
                              &rg.trace2, &rg.trace2Second, &rg.constellation};
  size_t next = 0;
  for (int k = 0; k < 7; ++k) {
    SwpYserie& d = *descriptors[k];
    // The handle read from the input is arbitrary and must not reach the exports; it stays 0
    // unless a block is made below.
    d.samples = 0;
    // The cap is written into the record itself, so the count the exports see matches the block.
    // Zero and negative counts pass through unchanged, without a block.
    if (d.pointCount > 1300) d.pointCount = 1300;
    // Index 6, the constellation, keeps its count but gets no samples.
    if (d.pointCount <= 0 || k == 6) continue;
    if (GenElemsAllocDbl(&blocks.blocks[k], d.pointCount, 0) != 0) return 0;
    auto* p = static_cast<double*>(GenElemsLock(&blocks.blocks[k]));
    // The position in the pool runs on from one descriptor to the next, so their samples differ
    // while the pool lasts. At least two bytes are needed, since with one the first modulus would
    // be zero.
    for (int32_t i = 0; i < d.pointCount; ++i, next += 2)
      p[i] = poolSize >= 2 ? Sample(pool[next % (poolSize - 1)], pool[(next + 1) % poolSize]) : 0;
    GenElemsUnlock(&blocks.blocks[k]);
    d.samples = blocks.blocks[k];
  }

  platform::RasterDc dc(64, 48);
  VdkDc* vdc = platform::AsVdkDc(&dc);
  // Volatile reads and writes cannot be dropped, so each result has to be produced.
  volatile double sink = 0;
  sink = sink + SwpXsampleToXvalue(index, &rg);
  sink = sink + SwpXvalueToXsample(x, &rg);
  sink = sink + SwpXvalueToXpixel(x, &plot);
  sink = sink + SwpXpixelToXvalue(index, &plot);
  sink = sink + SwpXsampleToXpixel(index, &plot, &rg);
  sink = sink + SwpYvalueToYpixel(y, &plot, &rg, kind);
  sink = sink + SwpYpixelToYvalue(index, &plot, &rg, kind);
  sink = sink + SwpXsampleToYvalue(index, series, &rg, kind);
  sink = sink + SwpXsampleToYpixel(index, series, &plot, &rg, kind);
  sink = sink + SwpXvalueToYvalue(x, series, &rg, kind);
  sink = sink + SwpGetNofYseries(&rg, kind);
  sink = sink + SwpYvalueIsValid(y);
  sink = sink + SwpConvertYvalueToVSWR(y) + SwpConvertVSWRtoYvalue(y);
  sink = sink + SwpConvertYvalueToReflCoefRho(y) + SwpConvertReflCoefRhoToYvalue(y);
  sink = sink + SwpConvertYvalueToReflCoefMilliRho(y) + SwpConvertReflCoefMilliRhoToYvalue(y);
  sink = sink + SwpConvertYvalueToCableLoss(y) + SwpConvertCableLossToYvalue(y);
  // Kinds 0 to 3 are drawn for every input; the call after the loop adds the input's own kind,
  // which may be -1 or 4.
  for (int16_t k = 0; k < 4; ++k) sink = sink + SwpDrawTraces(vdc, &rg, &plot, k, 0x0000FF);
  sink = sink + SwpDrawTraces(vdc, &rg, &plot, kind, 0x00FF00);
  // Kinds 0 and 1 find their phase differently: 0 in the partner's first series, here the same
  // register, and 1 in trace2Second.
  for (int16_t k : {int16_t{0}, int16_t{1}, kind})
    sink = sink + SwpDrawSmithChart(vdc, &rg, &rg, k, &plot, &settings, 0xFF0000);
  sink = sink + SwpPointOnSmithChart(&point, &rg, &rg, kind, &plot, &settings);
  sink = sink + static_cast<double>(SwpAmplValuePhaseValueToXpixelYpixel(x, y, &plot, &settings));
  sink = sink + SwpDistance(segment[0], segment[1], segment[2], segment[3], segment[4], segment[5]);
  sink = sink + SwpDrawVswrLimit(vdc, &rg, 0);
  return 0;
}
