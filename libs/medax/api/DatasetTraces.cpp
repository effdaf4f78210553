// Copying the traces of the loaded dataset into a register: the live trace into kind 0
// (trace1, trace1Second), the memory trace into kind 1 (trace2, trace2Second).
#include <kxgen/kxgen.h>
#include <platform/missing.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include "Runtime/Compare.h"
#include "api/Calculations.h"
#include "api/CodeTables.h"
#include "api/DatasetTv.h"
#include "api/Datasets.h"
#include "api/SweepWindow.h"
#include "api/TraceSetupFields.h"
#include "setups/DtfSetup.h"
#include "setups/NaSetup.h"
#include "setups/SaSetup.h"

namespace Kdl::Api {

namespace {

// Tolerance handed to AlmostEqual when a live sample is compared with the float missing value. The
// memory trace compares exactly and does not use it.
constexpr int kUlps = 10;
// The marker written into the register, a double. The trace objects hold floats with their own
// marker, so the copy loops replace that marker instead of widening it.
constexpr double kMissing = platform::kMissingValue;
// Length of both blocks of a kind. Copy loops cap the point count here, and fillMissing writes up
// to this end, so a block must not be shorter.
constexpr int32_t kBlockSamples = 1201;

// The trace objects that fill a register, and what sets the codes they carry.
struct TraceSource {
  // Borrowed pointers into the loaded dataset, so a TraceSource must not outlive it.
  const Sys::SA::Spectrum* live = nullptr;
  const Sys::SA::Spectrum* memory = nullptr;
  // These point to the same objects as live and memory, with the type that has the format and
  // bridge getters. They stay null for a spectrum dataset.
  const Sys::SA::TgSpectrum* tgLive = nullptr;  // network analyzer and distance to fault
  const Sys::SA::TgSpectrum* tgMemory = nullptr;
  Application application = kSpectrumAnalyzer;
  // The setup of a network-analyzer or distance-to-fault dataset.
  const Kdl::SA::NaSetup* naSetup = nullptr;
  const Kdl::SA::DtfSetup* dtfSetup = nullptr;
  // ChooseSource sets just one of the three setups. FillDescriptor relies on that to find where
  // the scales come from.
  const Kdl::SA::SaSetup* saSetup = nullptr;
  // The entry of the trace's detector, mode and math pairs.
  uint32_t pair = 0;
  int16_t trace = 0;
};

// The dataset's traces for trace number `trace`; false for a number the dataset does not have.
bool ChooseSource(LoadedDatasets& d, int16_t trace, TraceSource& source) {
  source.trace = trace;
  // The order of these tests decides when several datasets are loaded: spectrum, then network,
  // then distance to fault.
  if (d.spectrum) {
    if (trace < 0 || trace > 1) return false;
    source.live = d.spectrum->getTraceDOB(static_cast<uint32_t>(trace));
    source.memory = d.spectrum->getMemoryTraceDOB(static_cast<uint32_t>(trace));
    source.application = kSpectrumAnalyzer;
    source.saSetup = d.spectrum->getSetup();
    source.pair = 0;
    return true;
  }
  if (d.network) {
    if (trace < 0 || trace > 3) return false;
    // One trace object serves all four numbers. The number only selects the pair here and the y
    // series later in SeriesIndex.
    auto* live = d.network->getTraceDOB(0);
    auto* memory = d.network->getMemoryTraceDOB(0);
    source.live = source.tgLive = live;
    source.memory = source.tgMemory = memory;
    source.application = kNetworkAnalyzer;
    source.naSetup = d.network->getSetup();
    // Numbers 0 and 1 share pair 0, numbers 2 and 3 share pair 1.
    source.pair = trace >= 2 ? 1 : 0;
    return true;
  }
  if (d.distanceToFault) {
    if (trace < 0 || trace > 1) return false;
    auto* live = d.distanceToFault->getTraceDOB();
    auto* memory = d.distanceToFault->getMemoryTraceDOB();
    source.live = source.tgLive = live;
    source.memory = source.tgMemory = memory;
    source.application = kDistanceToFault;
    source.dtfSetup = d.distanceToFault->getSetup();
    source.pair = static_cast<uint32_t>(trace);
    return true;
  }
  return false;
}

// Takes codes that already went through a format table, not raw measurement formats. SeriesIndex
// uses it for both format tables, and only a memory curve is affected.
bool IsFormat346(uint32_t code) {
  return code == 3 || code == 4 || code == 6;
}

// The y series of the trace object that fills curve s (0 first, 1 second) of a kind.
uint32_t SeriesIndex(const TraceSource& source, bool memory, int s) {
  // The result depends on the application, the kind, the format and the curve. It is used for the
  // values and for their unit, so both callers pass the same index to FillDescriptor and
  // getYSeries.
  switch (source.application) {
    case kDistanceToFault: {
      // The format is read from the memory object even for a live curve, so tgMemory must be set
      // in both cases. Curve s plays no part: both curves get the same series.
      const uint32_t format = Codes::kDtfFormat.forward(source.tgMemory->getMeasurementFormat());
      return memory && IsFormat346(format) ? 2 : 0;
    }
    case kNetworkAnalyzer: {
      const auto* trace = memory ? source.tgMemory : source.tgLive;
      const uint32_t liveFormat = Codes::kMeasFormat.forward(source.tgLive->getMeasurementFormat());
      uint32_t format = Codes::kMeasFormat.forward(trace->getMeasurementFormat());
      // A live format of 5 overrides the memory trace's own. A memory trace stored with format 3
      // is then treated as 5, so it no longer takes series 2 and its second curve gets t = 1.
      if (memory && liveFormat == 5) format = 5;
      const auto* na = dynamic_cast<const Sys::SA::NaSpectrum*>(trace);
      const uint32_t kind =
          Codes::kFourState.forward(na ? static_cast<uint32_t>(na->getMeasurementMode()) : 0u);
      int t = 0;
      // For a live curve t comes from the trace number, for a memory curve from the format and the
      // curve.
      if (!memory)
        t = source.trace == 1 || source.trace == 3 ? 1 : 0;
      else
        t = format == 1 || format == 7 || (s == 1 && format == 5) ? 1 : 0;
      const bool stored346 = memory && IsFormat346(format);
      if (kind != 0 && t == 1) {
        // With format 7 series 3 is preferred, and series 2 stands in when 3 is not valid.
        if (format == 7) return trace->getYSeries(3).isValid() ? 3 : 2;
        return 1;
      }
      if (kind != 0) return stored346 ? 2 : static_cast<uint32_t>(s);
      // With kind 0, live trace 0 gives series 0 and 1 for the two curves, while live trace 1 has
      // t = 1 and gives series 0 for both.
      if (t == 1 || s == 0) return stored346 ? 2 : 0;
      return 1;
    }
    default:
      return static_cast<uint32_t>(s);
  }
}

// The descriptor fields that the trace object itself carries.
void FillDescriptor(SwpYserie& d, const TraceSource& source, bool memory, uint32_t series) {
  // Overwrites pointsB and countB, so a caller that needs the values of the previous call must
  // save them first. The object chosen by memory must not be null.
  const Sys::SA::Spectrum& t = memory ? *source.memory : *source.live;
  d.seriesOn = t.getStateFlag() ? 1 : 0;
  d.pointsB = static_cast<int16_t>(t.getRangeStop());
  d.countB = static_cast<int16_t>(t.getCountField());
  d.valueUnit = Codes::kUnit.forward(t.getYSeries(series).getUnit());
  d.xUnit = Codes::kUnit.forward(t.getXUnit(0));
  d.valueB = t.getDoubleField();
  d.traceMode = Codes::kFiveState.forward(static_cast<uint32_t>(t.getTraceMode(source.pair)));
  d.detector = Codes::kDetector.forward(static_cast<uint32_t>(t.getTraceDetector(source.pair)));
  d.traceMath = Codes::kTraceMath.forward(static_cast<uint32_t>(t.getTraceMathMode(source.pair)));
  d.application = static_cast<uint8_t>(source.application);
  if (memory) d.displayUnit = d.valueUnit;
  if (source.application == kSpectrumAnalyzer) {
    // A memory object of another class than HvmMemory has no stored scales here, so it falls back
    // to those of the setup.
    const auto* stored = dynamic_cast<const Sys::SA::HvmMemory*>(&t);
    if (memory && stored)
      FillMemoryScales(d, *stored);
    else
      FillLiveScales(d, *source.saSetup->getAmplitudeSettings(),
                     static_cast<uint32_t>(source.trace));
    // Bridge codes, format and measurement kind below are not written for a spectrum dataset.
    return;
  }

  const Sys::SA::TgSpectrum& tg = memory ? *source.tgMemory : *source.tgLive;
  d.valueA = 0;
  d.impedance = 0;
  d.codeD = static_cast<uint8_t>(tg.getBridgeGroup());
  d.codeE = static_cast<uint8_t>(tg.getBridgeClass());
  d.codeG = static_cast<uint8_t>(tg.getStatus());
  if (const auto* na = dynamic_cast<const Sys::SA::NaSpectrum*>(&tg)) {
    d.codeF = static_cast<uint8_t>(tg.getSpectrumFieldGroup());
    d.measurementKind = Codes::kFourState.forward(na->getMeasurementMode());
    d.codeH = Codes::kFiveState.forward(static_cast<uint32_t>(tg.getBridgeMode()));
    // CopyLiveTrace tests this code afterwards to decide on the phase step. A memory curve gets
    // its own format here, without the override for live format 5 in SeriesIndex.
    d.format = Codes::kMeasFormat.forward(tg.getMeasurementFormat());
    d.countC = static_cast<int16_t>(na->getUnsignedValue());
  } else if (const auto* dtf = dynamic_cast<const Sys::SA::DtfSpectrum*>(&tg)) {
    d.measurementKind = Codes::kFourState.forward(dtf->getDtfMeasurementMode());
    d.format = Codes::kDtfFormat.forward(tg.getMeasurementFormat());
  }

  // The scales: a live trace's from the setup, a memory trace's from its stored copies.
  if (source.naSetup) {
    const auto* stored = dynamic_cast<const Sys::SA::NaMemory*>(&tg);
    if (memory && stored)
      FillMemoryScales(d, *stored);
    else
      FillLiveScales(d, *source.naSetup, source.pair);
    // Read from the setup for live and memory curves alike, with entry 0 whatever the pair.
    d.phaseUnwrapped =
        OnOffCode(source.naSetup->getMeasurementSetup()->getPhaseUnwrap(0)->getItem());
  } else if (source.dtfSetup) {
    const auto* stored = dynamic_cast<const Sys::SA::DtfMemory*>(&tg);
    if (memory && stored)
      FillMemoryScales(d, *stored);
    else
      FillLiveScales(d, *source.dtfSetup);
  }
}

// The two blocks of a kind, locked for 1201 samples each, and unlocked when this goes.
class KindBlocks {
 public:
  KindBlocks(SwpSwRg& rg, int16_t kind) : rg_(rg), kind_(kind) {
    SwpYserie* out[2] = {};
    GetPointerToYseries(&rg, out, kind);
    series_[0] = out[0];
    series_[1] = out[1];
  }
  // Runs on every exit from the copy functions, also after a failed lock, so a block locked before
  // the failure is released too.
  ~KindBlocks() { SwpSmpsUnlock(&rg_, kind_, &data_[0], &data_[1]); }
  // A copy would unlock the same blocks a second time.
  KindBlocks(const KindBlocks&) = delete;
  KindBlocks& operator=(const KindBlocks&) = delete;

  // New blocks (allocate), or the register's own blocks made big enough (refill).
  bool lock(bool allocate) {
    if (allocate) {
      // The count must be set before the call, which takes no length argument of its own.
      series_[0]->pointCount = series_[1]->pointCount = kBlockSamples;
      return SwpSmpsAllocAndLock(&rg_, kind_, &data_[0], &data_[1]) == 0;
    }
    for (int s = 0; s < 2; ++s) {
      // The allocation works on a local handle, which is stored back before locking so that the
      // descriptor holds what the call left in it.
      GenElems block = series_[s]->samples;
      if (GenElemsAlloc(&block, kBlockSamples, 8, 1) != 0) return false;
      series_[s]->samples = block;
      data_[s] = static_cast<double*>(GenElemsLock(&block));
      if (!data_[s]) return false;
    }
    return true;
  }

  SwpYserie& series(int s) { return *series_[s]; }
  double* data(int s) { return data_[s]; }
  // Fills from index from to the block end. With from = 1000 that is samples 1000 to 1200; with
  // from = 1201 nothing is written.
  void fillMissing(int s, int32_t from = 0) {
    std::fill(data_[s] + from, data_[s] + kBlockSamples, kMissing);
  }

 private:
  SwpSwRg& rg_;
  int16_t kind_;
  SwpYserie* series_[2] = {};
  double* data_[2] = {};
};

bool IsLiveMissing(float v) {
  return std::isnan(v) || Sys::AlmostEqual<float>(v, platform::kMissingFloat, kUlps);
}

// The phase of a network-analyzer trace, wrapped and unwrapped when every point holds a value.
void PostProcessPhase(double* samples, int32_t count, bool allocate, int16_t previousPointsB,
                      uint8_t mode, int16_t expected, int16_t countB) {
  std::vector<float> phase(static_cast<size_t>(count));
  bool anyMissing = false;
  for (int32_t i = 0; i < count; ++i) {
    // The register's double marker becomes the float marker, so that IsLiveMissing recognises it
    // here and in the write-back loop.
    phase[i] = samples[i] == kMissing ? platform::kMissingFloat : static_cast<float>(samples[i]);
    anyMissing = anyMissing || IsLiveMissing(phase[i]);
  }
  // One missing point skips both steps for the whole trace, as the marker would otherwise be
  // treated as a phase. Wrapping comes first, and both calls work in place.
  if (!anyMissing) {
    const auto n = static_cast<uint32_t>(count);
    IntWrapPhase(phase.data(), phase.data(), 0, n);
    IntUnwrapPhase(phase.data(), phase.data(), 0, n);
  }
  for (int32_t i = 0; i < count; ++i) {
    // The same rule as rewriteAll in CopyLiveTrace, negated: points kept by the copy were
    // processed by an earlier call and stay. With previousPointsB = 400 and mode 0, a refill
    // writes from point 400 on.
    if (!allocate && i < previousPointsB && (mode != 1 || expected == countB)) continue;
    samples[i] = IsLiveMissing(phase[i]) ? kMissing : phase[i];
  }
}

// Kind 0 from the live trace. False when a block could not be had.
bool CopyLiveTrace(const TraceSource& source, SwpSwRg& rg, bool allocate, int16_t* changed,
                   uint8_t mode, int16_t expected) {
  KindBlocks blocks(rg, 0);
  rg.trace1.seriesOn = source.live->getStateFlag() ? 1 : 0;
  if (!blocks.lock(allocate)) return false;
  // A trace that is off still gets blocks, filled with markers over their full length. The
  // remaining descriptor fields and *changed keep their values.
  if (rg.trace1.seriesOn == 0) {
    blocks.fillMissing(0);
    blocks.fillMissing(1);
    return true;
  }
  int16_t previousPointsB[2] = {};
  int16_t previousCountB[2] = {};
  int32_t walked = -1;
  for (int s = 0; s < 2; ++s) {
    SwpYserie& d = blocks.series(s);
    // Must come before FillDescriptor, which replaces both fields with the current values.
    previousPointsB[s] = d.pointsB;
    previousCountB[s] = d.countB;
    const uint32_t index = SeriesIndex(source, false, s);
    FillDescriptor(d, source, false, index);
    // Such a curve gets markers only and does not set walked, though its descriptor is already
    // filled.
    if (d.detector > 6) {
      blocks.fillMissing(s);
      continue;
    }
    const float* values = source.live->getYSeries(index).getValues();
    const auto n =
        static_cast<int32_t>(std::min<uint32_t>(source.live->getNumberOfPoints(), kBlockSamples));
    // Otherwise only new points are copied. If the last call left pointsB at 300, samples 0 to 299
    // stay and copying starts at 300.
    const bool rewriteAll = allocate || (mode == 1 && d.countB != expected);
    for (int32_t j = 0; j < n; ++j) {
      if (!rewriteAll && j < previousPointsB[s]) continue;
      blocks.data(s)[j] = IsLiveMissing(values[j]) ? kMissing : values[j];
    }
    walked = n;
  }
  // If neither curve was copied, walked is still -1 and the counts stay as they were.
  if (walked >= 0) rg.trace1.pointCount = rg.trace1Second.pointCount = walked;

  if (source.application == kNetworkAnalyzer && rg.trace1.format == 1)
    PostProcessPhase(blocks.data(0), rg.trace1.pointCount, allocate, previousPointsB[0], mode,
                     expected, rg.trace1.countB);

  SwpYserie& first = rg.trace1;
  // Here pointsB is the trace's current range stop, so the trace is complete when that reaches the
  // number of points copied.
  const bool complete = first.pointsB == first.pointCount;
  // A range stop lower than at the last call, as when a new sweep has begun.
  const bool shrunk = first.pointsB < previousPointsB[0];
  int16_t result = 0;
  if (mode != 1) {
    result = complete || shrunk ? 1 : 0;
    // With 900 points last time, 100 now and 1201 in the trace, the result is 1 and pointsB
    // becomes 1201.
    if (!complete && shrunk) first.pointsB = static_cast<int16_t>(first.pointCount);
  } else if (first.countB != expected) {
    result = 0;
  } else if (complete) {
    result = 1;
  } else if (first.countB == previousCountB[0] && shrunk) {
    result = 1;
    first.pointsB = static_cast<int16_t>(first.pointCount);
  }
  if (changed) *changed = result;
  return true;
}

// Kind 1 from the memory trace. False when a block could not be had.
bool CopyMemoryTrace(const TraceSource& source, SwpSwRg& rg, bool allocate) {
  rg.trace2.seriesOn = source.memory->getStateFlag() ? 1 : 0;
  // Returns before any block is touched, so the old samples of kind 1 remain; only seriesOn tells
  // that they do not count.
  if (rg.trace2.seriesOn == 0) return true;
  KindBlocks blocks(rg, 1);
  if (!blocks.lock(allocate)) return false;
  for (int s = 0; s < 2; ++s) {
    SwpYserie& d = blocks.series(s);
    const uint32_t index = SeriesIndex(source, true, s);
    FillDescriptor(d, source, true, index);
    const float* values = source.memory->getYSeries(index).getValues();
    const auto n =
        static_cast<int32_t>(std::min<uint32_t>(source.memory->getNumberOfPoints(), kBlockSamples));
    // Unlike the live trace, every point is rewritten on each call, so no earlier counts are
    // needed.
    for (int32_t j = 0; j < n; ++j) {
      const float v = values[j];
      blocks.data(s)[j] = std::isnan(v) || v == platform::kMissingFloat ? kMissing : v;
    }
    // Points the trace does not have hold no values.
    blocks.fillMissing(s, n);
  }
  return true;
}

// Limit lines 1 and 2 of a spectrum or network-analyzer setup into kinds 2 and 3; a
// distance-to-fault dataset has none and leaves both kinds as they were. False when a block
// could not be had.
bool SampleLimitLines(LoadedDatasets& d, SwpSwRg& rg) {
  const Kdl::SA::LineSettingsGroup* lines = nullptr;
  const Kdl::SA::FrequencyGroup* frequency = nullptr;
  const Kdl::SA::ModeSweepGroup* sweep = nullptr;
  if (d.spectrum) {
    const Kdl::SA::SaSetup& setup = *d.spectrum->getSetup();
    lines = setup.getLineSettings();
    frequency = setup.getFrequencySettings();
    sweep = setup.getSweepSettings();
  } else if (d.network) {
    const Kdl::SA::NaSetup& setup = *d.network->getSetup();
    lines = setup.getLineSetup();
    frequency = setup.getFrequencySetup();
    sweep = setup.getSweepSetup();
  }
  if (!lines) return true;
  // The range is worked out from the first limit line and used for both.
  const XRange range = LimitLineRange(*lines->getLimitLine(0), *frequency, *sweep);
  bool ok = SampleLimitLine(*lines->getLimitLine(0), rg, 2, range.start, range.stop) == 0;
  // The call stands left of && so that the second line is sampled even when the first failed.
  ok = SampleLimitLine(*lines->getLimitLine(1), rg, 3, range.start, range.stop) == 0 && ok;
  return ok;
}

}  // namespace

// Picks the trace objects, then fills kinds 0 to 3 from the live trace, the memory trace and the
// limit lines. Status becomes 0, or 1 when a block could not be had. A null register or an unknown
// trace number leaves both status and *changed alone.
void GetTraces(int16_t* status, int16_t allocate, int16_t* changed, uint8_t mode, int16_t expected,
               int16_t trace, SwpSwRg* rg) {
  LoadedDatasets& d = Loaded();
  if (!d.spectrum && !d.network && !d.distanceToFault) {
    // Without one of the three trace datasets the answer is always 1, even when no TV dataset is
    // loaded.
    if (changed) *changed = 1;
    if (d.tv && rg) {
      const bool ok = GetTvTraces(*d.tv, allocate == 1, *rg);
      if (status) *status = ok ? 0 : 1;
    }
    return;
  }
  TraceSource source;
  if (!rg || !ChooseSource(d, trace, source)) return;
  bool ok = CopyLiveTrace(source, *rg, allocate == 1, changed, mode, expected);
  // A failed step does not stop the next, since each call is evaluated before ok.
  ok = CopyMemoryTrace(source, *rg, allocate == 1) && ok;
  ok = SampleLimitLines(d, *rg) && ok;
  if (status) *status = ok ? 0 : 1;
}

}  // namespace Kdl::Api
