// Reads arbitrary bytes as a spectrum dataset file, then uses what was read the way the exported
// functions do (points up to the end, maxima, last points, point indexes, markers, settings
// copies) and, for a sample of the inputs, writes it back: a second read and write of that output
// must give the same bytes. A read that stops half-way writes its setup alone (the library
// discards such a dataset).
// Errors of the reader are fine; crashes, undefined behaviour and hangs are not.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "datasets/SaDataset.h"
#include "fuzz/ContainerIo.h"

namespace {

volatile double sink;

template <class Trace>
void Use(Trace& trace) {
  double sum = 0;
  for (uint32_t s = 0; s < trace.getNumberOfTraces(); ++s) {
    const auto& y = trace.getYSeries(s);
    for (const float *p = y.getValues(), *end = y.getEnd(); p != end; ++p) sum += *p;
    sum += *y.getMaximum() + *y.getMinimum();
    sum += trace.getLastY(s) + (y.getRangeEnd() - y.getRangeBegin());
  }
  sum += trace.getLastX(0);
  sink = sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Kdl::SA::SaDataset dataset;
  const bool read =
      medax_fuzz::Read(dataset, std::string(reinterpret_cast<const char*>(data), size));

  auto& app = dataset.applicationData;
  for (auto* trace : {&app.trace1, &app.trace2}) {
    Use(*trace);
    uint32_t index = 0;
    int32_t side = 0;
    trace->xToPointIndex((trace->getXStart() + trace->getXStop()) / 2, index, side);
    sink = trace->pointIndexToX(trace->getEndIndex() - 1);
    for (uint32_t k = 0; k < trace->getPointListCount(); ++k) sink = trace->getPointListEntry(k);
    for (uint32_t m = 0; m < 6; ++m) sink = trace->getMarker(m)->getPosition().getValue();
  }
  for (auto* memory : {&app.memoryTrace1, &app.memoryTrace2}) Use(*memory);
  for (auto* line : {&app.limitLine1, &app.limitLine2, &app.semLimitLine}) Use(*line);
  // The copy's target, made once: a copy of the used series sets every field it reads first.
  static Sys::SA::HvmSpectrumDOB copy("Copy");
  copy.copyUsedSeries(app.trace1);
  app.memoryTrace1.assignSpectrum(app.memoryTrace2);
  sink = dataset.getTraceState().stateFlag;

  // A round trip costs some three inputs' time: one input in 32 makes it.
  if (!medax_fuzz::Sampled(data, size, 32)) return 0;
  if (!read) {
    // A dataset whose read stopped half-way is discarded by the library; its setup, where an
    // embedded table or standard may have been left invalid, must still write or be refused
    // clearly. The setup alone is written: the rest of a discarded dataset is defaults or what a
    // whole read also writes.
    try {
      medax_fuzz::Write(*dataset.getSetup());
    } catch (const std::exception& e) {
      if (!medax_fuzz::RefusedWrite(e)) throw;
    }
    return 0;
  }
  // Some groups widen a stored mask on every read (their read hooks), so the first rewrite may
  // differ from the first write; from then on a read and write must keep every byte. Reads and
  // writes are deterministic: a first rewrite equal to the first write is stable already.
  const std::string first = medax_fuzz::Write(dataset);
  Kdl::SA::SaDataset again;
  if (!medax_fuzz::Read(again, first)) std::abort();
  const std::string second = medax_fuzz::WriteStreamed(again);
  if (second == first) return 0;
  Kdl::SA::SaDataset third;
  if (!medax_fuzz::Read(third, second)) std::abort();
  if (medax_fuzz::Write(third) != second) std::abort();
  return 0;
}
