// Reads arbitrary bytes as a power-meter, a network-analyzer or a distance-to-fault dataset file
// (one kind per target: kFuzzDatasetKind 0, 1 or 2, from fuzz_dataset_kind.cpp), uses what was
// read the way the exported functions do (texts up to 50 characters, series in use, codes, copies
// between traces, scans and one kind of marker search on every trace) and, for a sample of the
// inputs, writes it back: a second read and write of that output must give the same bytes. Errors
// of the reader are fine; crashes, undefined behaviour and hangs are not.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "data/MarkerPeakSearch.h"
#include "data/TraceScans.h"
#include "datasets/DtfDataset.h"
#include "datasets/NaDataset.h"
#include "datasets/PmDataset.h"
#include "fuzz/ContainerIo.h"

// The kind this target reads, set at link time: the targets share one compiled copy of this source.
extern const int kFuzzDatasetKind;

namespace {

volatile double sink;

// The marker search of an input: a peak, the next peak or a minimum, chosen by its size and last
// byte so that a finding reproduces (all three for every input were a tenth of its time).
int searchKind = 0;

// Scans and one search of every marker, as the marker export runs them. The trace is taken as its
// own data-object class, so that it reaches the searcher without a cross cast.
template <class TraceDOB>
void Use(TraceDOB& trace) {
  std::vector<uint32_t> used;
  trace.getUsedTraceIndices(used);
  sink = trace.getStatus() + trace.getBridgeClass() + trace.getSpectrumFieldGroup();
  const auto& series = trace.formatYSeries();
  const uint32_t count = static_cast<uint32_t>(series.getEnd() - series.getValues());
  sink = Kdl::SA::FindTraceMinMax(series.getValues(), count).maximum.value;
  sink = Kdl::SA::FindNextHigherMinimum(-50.0f, series.getValues(), count).value;

  // The searcher's settings, made once: every value it reads is stored here before each search
  // (straight into the settings, which only carry the numbers to the searcher; its own changes
  // go through their mutators).
  using OnOff = Kdl::SA::MarkerPeakSearcher::OnOffSetting;
  static OnOff on("<unknown>", false, false, OffOnType::On, false);
  static Kdl::Common::DoubleSetting positions[6], start, stop, threshold;
  OnOff* states[6] = {&on, &on, &on, &on, &on, &on};
  Kdl::Common::DoubleSetting* positionPointers[6];
  for (uint32_t m = 0; m < 6; ++m) {
    positions[m].value = trace.getMarker(m)->getPosition().getValue();
    positionPointers[m] = &positions[m];
  }
  start.value = trace.getXStart();
  stop.value = (trace.getXStart() + trace.getXStop()) / 2;
  threshold.value = trace.getMarker(0)->getLevel().getValue();
  Sys::DOB* object = &trace;
  Kdl::SA::MarkerPeakSearcher searcher("Peak Searcher", states, positionPointers, 6, object, object,
                                       &on, &start, &stop, &on, &threshold);
  for (uint32_t m = 0; m < 6; ++m) {
    sink = searchKind == 0   ? searcher.searchPeak(m, 0)
           : searchKind == 1 ? searcher.searchNextPeak(m, 1)
                             : searcher.searchMinimum(m, 0);
  }
}

void UsePowerMeter(Kdl::SA::PmDataset& d) {
  const auto& id = *d.getIdentifier();
  sink = strnlen(id.getText1(), Sys::SA::kPmTextLength) + strnlen(id.getText6(), 50);
  sink = d.getValues()->getValue6().getValue() + static_cast<uint32_t>(id.getModel());
}

void UseNetworkAnalyzer(Kdl::SA::NaDataset& d) {
  for (uint32_t c = 0; c < 2; ++c) {
    Use(*d.getTraceDOB(c));
    Use(*d.getMemoryTraceDOB(c));
    d.getMemoryTraceDOB(c)->assignSpectrum(*d.getTraceDOB(c));
    sink = d.getCableLossDOB(c)->value;
  }
  // The copy's target, made once: a copy of the used series sets every field it reads first.
  static Sys::SA::NaSpectrumDOB copy("Copy", 0, false);
  copy.copyUsedSeries(*d.getTraceDOB(0));
}

void UseDistanceToFault(Kdl::SA::DtfDataset& d) {
  Use(*d.getTraceDOB());
  Use(*d.getMemoryTraceDOB());
  static Sys::SA::DtfSpectrumDOB copy("Copy");
  copy.copyUsedSeries(*d.getMemoryTraceDOB());
  d.getMemoryTraceDOB()->assignSpectrum(*d.getTraceDOB());
}

template <class Dataset, class UseFn>
void Check(const std::string& bytes, UseFn use) {
  Dataset dataset;
  const bool read = medax_fuzz::Read(dataset, bytes);
  use(dataset);
  // A round trip (a write, a second dataset read from it and written again) costs some three
  // inputs' time: one input in 32 makes it.
  if (!medax_fuzz::Sampled(bytes, 32)) return;
  std::string first;
  try {
    first = medax_fuzz::Write(dataset);
  } catch (const std::exception& e) {
    // A read that stopped half-way can leave an embedded table or standard of the setup
    // invalid, and the write refuses it (the library discards such a dataset). What was read
    // whole writes.
    if (read || !medax_fuzz::RefusedWrite(e)) throw;
    return;
  }
  Dataset again;
  if (!medax_fuzz::Read(again, first)) std::abort();
  if (medax_fuzz::WriteStreamed(again) != first) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  searchKind = static_cast<int>((size + (size ? data[size - 1] : 0)) % 3);
  switch (kFuzzDatasetKind) {
    case 0:
      Check<Kdl::SA::PmDataset>(bytes, UsePowerMeter);
      break;
    case 1:
      Check<Kdl::SA::NaDataset>(bytes, UseNetworkAnalyzer);
      break;
    default:
      Check<Kdl::SA::DtfDataset>(bytes, UseDistanceToFault);
  }
  return 0;
}
