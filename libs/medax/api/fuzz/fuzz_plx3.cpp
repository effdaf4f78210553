// Any bytes as older-generation records: staged through the exports (each record exactly its own
// size, so a read beyond it is caught), and as a trace resampled onto the 631-point grid.
#include <medax/medax.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "api/Plx3.h"

namespace Plx3 = Kdl::Api::Plx3;

namespace {

// The record filled from the bytes (the rest zero), on the heap so that ASan sees its end.
template <class R>
std::unique_ptr<R> From(const uint8_t* data, size_t size) {
  auto r = std::make_unique<R>();
  std::memset(r.get(), 0, sizeof(R));
  std::memcpy(r.get(), data, std::min(size, sizeof(R)));
  return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto table = From<Plx3TableRecord>(data, size);
  const auto trace = From<Plx3TraceRecord>(data, size);
  int16_t status = 0;
  DatasetConvertPLX3SaveDataSetInfoSA(&status, table.get());
  DatasetConvertPLX3SaveChannelTableSA(&status, table.get());
  DatasetConvertPLX3SaveCableModelSA(&status, table.get());
  DatasetConvertPLX3SaveStandardSA(&status, table.get());
  DatasetConvertPLX3SaveIsoAntennaSA(&status, table.get(), table.get());
  DatasetConvertPLX3SaveTraceDataSA(&status, trace.get());

  std::vector<double> grid(Plx3::kGridPoints);
  for (size_t i = 0; i < grid.size(); ++i)
    grid[i] = Plx3::GridX(i, table->x[0], table->x[1], table->y[0]);
  std::vector<float> y(300), out(Plx3::kGridPoints);
  for (size_t i = 0; i < y.size(); ++i) y[i] = static_cast<float>(trace->y1[i]);
  const size_t m = static_cast<uint16_t>(table->count) % 301;
  Plx3::Interpolate(grid, out, std::span<const double>(trace->x, m),
                    std::span<const float>(y.data(), m));
  return 0;
}
