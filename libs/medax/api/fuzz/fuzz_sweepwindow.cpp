// Any bytes as a sweep-window file and as a dropped drag-and-drop block, through the exports:
// SweepFileWindowLoadFile, SweepFileWindowSetDragDropData with the bytes as they are or with mode
// byte 1 or 2 in front (one of the three, chosen by the input), each followed (for a sample of
// the inputs) by a drag of what was read and every block handed over freed, on a window reset
// once per input. Load and drop errors are fine; crashes, undefined behaviour, leaks, hangs and
// allocations far beyond the input's size are not.

#include <kxgen/kxgen.h>
#include <medax/medax.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "scratch.h"

namespace {

// Frees every block that the document's registers and emission-mask traces hold.
void FreeDocumentBlocks() {
  int16_t status = 0;
  for (int16_t s = 0; s < 4; ++s)
    for (int16_t c = 0; c < 2; ++c) {
      SwpSwRg rg{};
      SweepFileWindowGetSwRg(&status, s, c, &rg);
      for (SwpYserie* y : {&rg.trace1, &rg.trace1Second, &rg.trace2, &rg.trace2Second,
                           &rg.limitLine1, &rg.limitLine2, &rg.constellation})
        GenElemsFree(&y->samples);
      SweepFileWindowSetSwRg(&status, s, c, &rg);
      SwpMtSEMDob sem{};
      SweepFileWindowGetMtSEMDob(&status, s, c, &sem);
      GenElemsFree(&sem.trace.samples);
      SweepFileWindowSetMtSEMDob(&status, s, c, &sem);
    }
}

// Whether the steps of an input end in drags: one input in four, chosen by its size and last
// byte, so that a finding reproduces. A drag writes whole sweeps, a quarter of an input's time,
// and what it writes varies little with what was read.
bool drags = false;

// A drag as they were read: mode 1 sweep 0, mode 2 sweeps 0 and 1 (other modes drag nothing).
void Drag(int16_t mode) {
  if (!drags || (mode != 1 && mode != 2)) return;
  int16_t status = 0;
  int32_t length = 0;
  SweepFileWindowCreateDragDropData(&status, &length, mode);
  if (status != 0 || length < 1) return;
  std::vector<uint8_t> block(static_cast<size_t>(length));
  SweepFileWindowGetDragDropData(&status, block.data(), length, mode);
}

// A drop onto the window as the steps before left it (the program drops onto whatever window is
// open): the window is reset once per input, which keeps a finding reproducible from its input,
// as a reset costs more than the rest of a step.
void Drop(const std::vector<uint8_t>& block) {
  int16_t status = 0;
  int16_t mode = 0;
  SweepFileWindowSetDragDropData(&status, block.data(), static_cast<int32_t>(block.size()), &mode);
  // A drag in the mode of the drop: the sweeps a drop leaves alone were dragged before.
  if (status == 0) Drag(mode);
  FreeDocumentBlocks();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = fuzz::ScratchFolder("fuzz_sweepwindow") + "/input.swp";
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  drags = (size + (size ? data[size - 1] : 0)) % 4 == 0;
  SweepFileWindowInit();
  int16_t status = 0;
  const char* text = path.c_str();
  SweepFileWindowLoadFile(&status, &text);
  if (status == 0) Drag(2);
  FreeDocumentBlocks();

  // One drop per input, chosen apart from the drags: the bytes as they are, or behind mode byte
  // 1 or 2 (the three for every input were a fifth of its time).
  std::vector<uint8_t> block;
  const size_t drop = (size + (size ? data[size - 1] : 0)) / 4 % 3;
  if (drop != 0) block.push_back(static_cast<uint8_t>(drop));
  block.insert(block.end(), data, data + size);
  if (!block.empty()) Drop(block);
  return 0;
}
