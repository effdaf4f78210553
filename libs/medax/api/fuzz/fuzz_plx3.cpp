// Any bytes as older-generation records: staged through the exports (each record exactly its own
// size, so a read beyond it is caught), as a trace resampled onto the 631-point grid, and
// converted by one old mode per input into a dataset, written to a file for a sample of them.
#include <medax/medax.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "api/Plx3.h"
#include "fuzz/Sampled.h"
#include "scratch.h"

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

// Converts the bytes as the settings of old mode `mode`, the tables as the limit lines and
// transducers (their counts mostly within the records).
void ConvertAs(uint8_t mode, const uint8_t* data, size_t size, const Plx3TableRecord& table) {
  auto s = From<Plx3SettingsRecord>(data, size);
  auto aux = From<Plx3AuxRecord>(data, size);
  s->measurementMode = mode;
  auto tables = std::make_unique<Plx3TableRecord[]>(4);
  for (int k = 0; k < 4; ++k) {
    tables[k] = table;
    tables[k].count = static_cast<int16_t>(static_cast<uint16_t>(table.count) % 302);
  }
  // Staged tables with counts that mostly fit: the channel table up to 16 bands.
  auto staged = std::make_unique<Plx3TableRecord>(table);
  staged->count = static_cast<int16_t>(static_cast<uint16_t>(table.count) % 17);
  DatasetConvertPLX3SaveChannelTableSA(nullptr, staged.get());
  staged->count = tables[0].count;
  DatasetConvertPLX3SaveCableModelSA(nullptr, staged.get());
  DatasetConvertPLX3SaveStandardSA(nullptr, staged.get());
  DatasetConvertPLX3SaveIsoAntennaSA(nullptr, staged.get(), staged.get());
  const std::string& folder = fuzz::ScratchFolder("fuzz_plx3");
  // The write of a whole dataset costs more than the rest of an input, and what it writes is
  // laid out by the old mode far more than by the bytes: one input in sixteen is written, the
  // others are converted in full and their write is refused at the open (the path is the
  // folder), which the converter reports as for any unwritable path.
  const bool write = medax_fuzz::Sampled(data, size, 16);
  const std::string path = write ? folder + "/converted.set" : folder;
  const char* text = path.c_str();
  int16_t status = 0;
  DatasetConvertPLX3dataset(&status, &text, s.get(), aux.get(), &tables[0], &tables[1], &tables[2],
                            &tables[3]);
  if (write) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  }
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

  // One old mode per input (the last byte picks it), an unsupported one too.
  static constexpr uint8_t kModes[] = {1, 2, 3, 4, 5, 6, 7, 11, 8};
  const uint8_t pick = size ? data[size - 1] : 0;
  ConvertAs(kModes[pick % sizeof kModes], data, size, *table);
  return 0;
}
