// Reads arbitrary bytes as a spectrum dataset file, then uses what was read the way the exported
// functions do (points up to the end, maxima, last points, point indexes, markers, settings
// copies) and writes it back: a second read and write of that output must give the same bytes.
// Errors of the reader are fine; crashes, undefined behaviour and hangs are not.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "Common/Exception.h"
#include "Serialization/File.h"
#include "data/SaDataset.h"

namespace {

namespace ser = Sys::Serialization;

std::string Write(Kdl::SA::SaDataset& dataset) {
  std::ostringstream out;
  {
    ser::StreamDestination<ser::Binary, ser::Versioned> destination(out, 0);
    ser::SerializeFile(dataset, destination, ser::kCreatorPlx4View);
  }
  return out.str();
}

bool Read(Kdl::SA::SaDataset& dataset, const std::string& bytes) {
  std::istringstream in(bytes);
  try {
    ser::StreamSource<ser::Binary, ser::Versioned> source(in, 0);
    ser::LoadContainer(dataset, source);
    return true;
  } catch (const ser::SerializationError&) {
    return false;
  } catch (const Kdl::Common::Exception&) {
    // An embedded table or standard of the setup that fails its own check refuses the read.
    return false;
  }
}

volatile double sink;

template <class Trace>
void Use(Trace& trace) {
  double sum = 0;
  for (uint32_t s = 0; s < trace.getNumberOfTraces(); ++s) {
    const auto& y = trace.getYSeries(s);
    for (const float* p = y.getValues(); p != y.getEnd(); ++p) sum += *p;
    sum += *y.getMaximum() + *y.getMinimum();
    sum += trace.getLastY(s) + (y.getRangeEnd() - y.getRangeBegin());
  }
  sum += trace.getLastX(0);
  sink = sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Kdl::SA::SaDataset dataset;
  Read(dataset, std::string(reinterpret_cast<const char*>(data), size));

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
  Sys::SA::HvmSpectrumDOB copy("Copy");
  copy.copyUsedSeries(app.trace1);
  app.memoryTrace1.assignSpectrum(app.memoryTrace2);
  sink = dataset.getTraceState().stateFlag;

  const std::string first = Write(dataset);
  Kdl::SA::SaDataset again;
  if (!Read(again, first)) std::abort();
  if (Write(again) != first) std::abort();
  return 0;
}
