// Older-generation dataset files from any bytes: the reader, the node lookups, the settings
// mapping (for one format version per input), the trace header decoding and the table staging.
// Nothing may read outside the data.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

#include "modules/files/plx3Dataset.h"
#include "modules/files/plx3Settings.h"
#include "modules/files/plx3Stage.h"
#include "modules/files/plx3Trace.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vdk::plx3;
  // An exact copy, so that a read one past the end is caught.
  const std::vector<uint8_t> bytes(data, data + size);
  const ByteView view(bytes);
  Plx3MapServices services;
  services.convertY = [](double v, int16_t, int16_t, double, int16_t, int16_t) { return v; };

  Plx3File file;
  std::string name;
  const bool parsed = Plx3ParseDataset(view, file, name);
  // The bytes as a node array and as a trace block, whatever the reader said.
  Plx3File raw;
  raw.Plx3SettingsNodes = bytes;
  raw.Plx3TraceBlocks = bytes;
  raw.header.Ident1 = size > 0 && data[0] & 1 ? "63" : "03";
  // One format version per input, chosen by its size and last byte, so that a finding
  // reproduces: the mutations that keep an input's size keep its version, the others soon try
  // every version (all nine for every input were most of its time).
  static constexpr double kVersions[] = {1.0, 3.0, 4.0, 7.0, 8.0, 9.0, 10.0, 12.0, 13.0};
  const double version = kVersions[(size + (size ? data[size - 1] : 0)) % std::size(kVersions)];
  for (Plx3File* f : {&file, &raw}) {
    if (f == &file && !parsed) continue;
    Plx3Settings settings;
    Plx3MapSettingsNodes(f->Plx3SettingsNodes, settings, version, f->header.Ident1, services);
    Plx3TraceInfo info;
    for (uint8_t mode : {uint8_t{1}, uint8_t{2}, uint8_t{3}, uint8_t{8}, uint8_t{10}, uint8_t{11},
                         uint8_t{12}, uint8_t{254}, uint8_t{255}}) {
      settings.set(F::Mode, mode);
      Plx3DecodeTraceInfo(info, settings, f->Plx3TraceBlocks,
                          [](ByteView b) { return b.empty() ? 0u : uint32_t{b.back()}; });
    }
    auto staging = std::make_unique<Plx3Staging>();
    settings.set(F::N32c, 1);
    settings.set(F::N33a, 1);
    settings.set(F::N71b, 1);
    (void)Plx3StageAll(*f, settings, *staging, services);
  }
  for (int code = 0; code < 128; ++code) (void)Plx3GetNode(view, code);
  return 0;
}
