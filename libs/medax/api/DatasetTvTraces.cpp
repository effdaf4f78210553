// The traces of a TV dataset in a register: the constellation raster, the MER(k) traces, the
// phase and group-delay view with its peak-to-peak values, and the echo pattern both ways.
#include <kxgen/kxgen.h>
#include <platform/missing.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "Runtime/Compare.h"
#include "api/Calculations.h"
#include "api/CodeTables.h"
#include "api/DatasetTv.h"
#include "api/Datasets.h"
#include "api/Frame.h"
#include "data/tv/EchoPatternPeakSearcher.h"
#include "setups/tv/ChannelAnalysisSetup.h"

namespace Kdl::Api {

namespace {

using Row = Kdl::Ta::Dvb::Setup::Row;

constexpr double kMissing = platform::kMissingValue;
constexpr int32_t kTvPoints = 631;
constexpr int32_t kEchoPoints = 1201;
constexpr uint8_t kUnitDb = 25;
constexpr uint8_t kUnitPhase = 11;
constexpr uint8_t kUnitTime = 7;
constexpr uint8_t kUnitFrequency = 10;

// A float sample as a double; the markers of a missing sample (largest float, NaN, infinity)
// become the missing value.
double Sample(float v) {
  if (!std::isfinite(v) || Sys::AlmostEqual<float>(v, platform::kMissingFloat, 10)) return kMissing;
  return v;
}

// The two blocks of a kind, newly allocated for their descriptors' point counts and locked;
// unlocked when this goes.
class NewBlocks {
 public:
  NewBlocks(SwpSwRg& rg, int16_t kind) : rg_(rg), kind_(kind) {
    ok_ = SwpSmpsAllocAndLock(&rg_, kind_, &data_[0], &data_[1]) == 0;
  }
  ~NewBlocks() {
    if (ok_) SwpSmpsUnlock(&rg_, kind_, &data_[0], &data_[1]);
  }
  NewBlocks(const NewBlocks&) = delete;
  NewBlocks& operator=(const NewBlocks&) = delete;

  bool ok() const { return ok_; }
  // n samples of curve s from `values`, or missing ones when there are none or they are not
  // valid.
  void fill(int s, const float* values, int32_t n, bool valid) {
    for (int32_t i = 0; i < n; ++i) data_[s][i] = valid && values ? Sample(values[i]) : kMissing;
  }

 private:
  SwpSwRg& rg_;
  int16_t kind_;
  double* data_[2] = {};
  bool ok_ = false;
};

// The scale fields that every TV trace descriptor of a kind gets.
void TvDescriptor(SwpYserie& d, double reference, double range, uint8_t unit) {
  d.levelReference = reference;
  d.displayUnit = unit;
  d.levelAux = 1.0;
  d.levelRange = range;
  d.pointCount = kTvPoints;
  d.pointsB = kTvPoints;
  d.valueUnit = unit;
  d.xUnit = kUnitFrequency;
}

// The constellation raster: two-bit cells, 16 to a 32-bit word, the most significant pair first.
// The cell count is the raster's rows times columns, at most what the stored words hold.
bool FillRaster(const Sys::Ta::Dvb::MeasurementData& m, bool allocate, SwpYserie& raster) {
  raster.seriesOn = 1;
  const uint64_t capacity = uint64_t{Sys::Ta::Dvb::kConstellationWords} * 16;
  const uint64_t cells = std::min<uint64_t>(
      uint64_t{m.getConstellationRows()} * m.getConstellationColumns(), capacity);
  GenElems block = raster.samples;
  if (allocate) {
    raster.pointCount = static_cast<int32_t>(cells);
    if (GenElemsAlloc(&block, static_cast<uint32_t>(cells), 1, 0) != 0) return false;
    raster.samples = block;
  } else {
    // A refill makes the register's block big enough first.
    if (GenElemsAlloc(&block, static_cast<uint32_t>(cells), 1, 1) != 0) return false;
    raster.samples = block;
  }
  auto* out = static_cast<uint8_t*>(GenElemsLock(&block));
  if (!out) return false;
  const uint32_t* words = m.getXValues(0);
  // Whole words first, then the cells of the last word the count reaches. A whole word's 16
  // cells are spread into two 8-byte numbers by shifts and masks and stored as such: stored one
  // byte at a time, the sanitizer build's check of every store was most of the unpacking's time.
  // Eight cells, the first in the highest two bits, as eight bytes in memory order:
  const auto spread = [](uint64_t x) {
    if constexpr (std::endian::native == std::endian::little) {
      // The first cell to the lowest two bits: the order of the two-bit pairs reversed.
      x = ((x & 0x3333) << 2) | ((x >> 2) & 0x3333);
      x = ((x & 0x0F0F) << 4) | ((x >> 4) & 0x0F0F);
      x = ((x << 8) | (x >> 8)) & 0xFFFF;
    }
    // Pair k to byte k: bytes to 32-bit halves, nibbles to 16-bit quarters, pairs to bytes.
    x = (x | (x << 24)) & 0x000000FF000000FFu;
    x = (x | (x << 12)) & 0x000F000F000F000Fu;
    x = (x | (x << 6)) & 0x0303030303030303u;
    return x;
  };
  const uint64_t whole = cells / 16;
  for (uint64_t w = 0; w < whole; ++w) {
    const uint32_t word = words[w];
    const uint64_t first = spread(word >> 16), second = spread(word & 0xFFFFu);
    std::memcpy(out + 16 * w, &first, 8);
    std::memcpy(out + 16 * w + 8, &second, 8);
  }
  for (uint64_t k = 16 * whole; k < cells; ++k)
    out[k] = static_cast<uint8_t>((words[k / 16] >> (30 - 2 * (k % 16))) & 3u);
  GenElemsUnlock(&block);
  return true;
}

// The MER(k) traces: kind 0 from result 0 (result 2 while the stored result is viewed) on the
// setup's scale, kind 1 from result 1 on its own scale.
bool FillMerK(const Kdl::Ta::Dvb::Dataset& d, SwpSwRg& rg) {
  const Kdl::Ta::Dvb::Setup& setup = d.getSetup();
  const auto& m = d.getMeasurement();
  bool ok = true;
  for (int16_t kind = 0; kind < 2; ++kind) {
    const uint32_t index = kind == 1 ? 1 : (TvCode(setup, Row::MerKTraceView) == 1 ? 2 : 0);
    const Sys::Ta::Dvb::MerK& merK = *m.MerK(index);
    const double reference =
        kind == 0 ? TvValue(setup, Row::MerKMerReference) : merK.getMerKValue15();
    const double range = kind == 0 ? TvValue(setup, Row::MerKMerRange) : merK.getMerKValue16();
    SwpYserie* series[2] = {};
    GetPointerToYseries(&rg, series, kind);
    for (SwpYserie* s : series) {
      TvDescriptor(*s, reference, range, kUnitDb);
      s->seriesOn = 1;
      s->detector = Codes::kTvDetector.forward(merK.getDetector());
      s->traceMode = Codes::kTvTraceMode.forward(merK.getTraceMode());
    }
    NewBlocks blocks(rg, kind);
    if (!blocks.ok()) {
      ok = false;
      continue;
    }
    const bool valid = merK.getValid();
    blocks.fill(0, merK.DisplayTrace1(), kTvPoints, valid);
    // Detector 1 draws two curves; otherwise the second block holds no values.
    const bool second = static_cast<uint32_t>(merK.getDetector()) == 1;
    blocks.fill(1, second ? merK.DisplayTrace2() : nullptr, kTvPoints, valid);
  }
  return ok;
}

// The channel-analysis setup of the phase (type 0) or group-delay (type 1) view.
const Kdl::Ta::Dvb::ChannelAnalysis::CommonChannelAnalysisSetup& ChannelAnalysisSetup(
    const Kdl::Ta::Dvb::Setup& setup) {
  const Row row =
      TvCode(setup, Row::ChannelAnalysisType) == 1 ? Row::ChannelAnalysis1 : Row::ChannelAnalysis0;
  return setup.get<Kdl::Ta::Dvb::ChannelAnalysis::CommonChannelAnalysisSetup>(row);
}

// Minimum and maximum of the first n samples of a block (the second curve too when `both`),
// missing samples left out; 0 when no sample holds a value.
double PeakToPeak(const SwpYserie& first, const SwpYserie& second, bool both, int32_t n) {
  float low = std::numeric_limits<float>::max();
  float high = std::numeric_limits<float>::lowest();
  bool any = false;
  auto scan = [&](const SwpYserie& s) {
    GenElems block = s.samples;
    if (!block || n <= 0) return;
    const auto* data = static_cast<const double*>(GenElemsLock(&block));
    if (!data) return;
    for (int32_t i = 0; i < n; ++i) {
      if (data[i] == kMissing || !std::isfinite(data[i])) continue;
      const auto v = static_cast<float>(data[i]);
      low = std::min(low, v);
      high = std::max(high, v);
      any = true;
    }
    GenElemsUnlock(&block);
  };
  scan(first);
  if (both) scan(second);
  return any ? static_cast<double>(high) - static_cast<double>(low) : 0.0;
}

// An echo-pattern result object from the program's record, with the display window.
void RebuildEchoPattern(const SwpMtDvbEchoPattern& p, double span, double centre,
                        Sys::Ta::Dvb::EchoPatternData& echo) {
  echo.setValid(p.valid == 1);
  echo.setFirstSampleTime(p.firstSampleTime);
  echo.setSampleStepSize(p.sampleStepSize);
  echo.setGuardStart(p.guardStart);
  echo.setGuardStop(p.guardStop);
  echo.setLevelOffset(p.value32792);
  echo.setEchoDetectionThreshold(p.echoDetectionThreshold);
  echo.setLevelDataLength(static_cast<uint32_t>(std::max(p.levelDataLength, 0)));
  echo.setPeakCount(static_cast<uint32_t>(std::max(p.count32800, 0)));
  echo.setReferenceLevel(p.setupValueA);
  echo.setSpanInSeconds(span);
  echo.setCenterPositionInSeconds(centre);
  std::copy_n(p.pattern, 8192, echo.LevelData());
  std::copy_n(p.listA, 200, echo.PeakTimes());
  std::copy_n(p.listB, 200, echo.PeakLevels());
}

}  // namespace

double MarkerGetDvbPosition(double x, const SwpMtDvbEchoPattern& pattern,
                            const SwpSuDvbSettings& settings, int16_t mode) {
  auto record = std::make_unique<Sys::Ta::Dvb::EchoPatternRecord>();
  Sys::Ta::Dvb::EchoPatternData echo(record.get());
  RebuildEchoPattern(pattern, settings.echoSpanSeconds, settings.echoCentreSeconds, echo);
  Kdl::Ta::Dvb::EchoPatternPeakSearcher searcher(0, 0, kEchoPoints, 500, 0.0f, 50.0f);
  const auto span = static_cast<float>(settings.echoSpanSeconds * 1e6);
  const auto centre = static_cast<float>(settings.echoCentreSeconds * 1e6);
  if (!Sys::AlmostEqual<float>(span, searcher.span, 10)) searcher.span = span;
  if (!Sys::AlmostEqual<float>(centre, searcher.center, 10)) searcher.center = centre;
  searcher.initialized = false;
  searcher.run(echo);
  float time = 0.0f;
  float level = 0.0f;
  bool found = false;
  if (mode == 0)
    found = searcher.getFirstPeak(time, level);
  else if (mode == 1)
    found = searcher.findNextPeak(static_cast<float>(x), time, level);
  return found ? time : 0.0;
}

bool GetTvTraces(Kdl::Ta::Dvb::Dataset& d, bool allocate, SwpSwRg& rg) {
  bool ok = FillRaster(d.getMeasurement(), allocate, rg.constellation);
  if (TvCode(d.getSetup(), Row::MeasurementMode) == kTvMerK) ok = FillMerK(d, rg) && ok;
  return ok;
}

void GetPhaseGD(int16_t* status, SwpSwRg* rg) {
  Kdl::Ta::Dvb::Dataset* d = TvDataset();
  if (!d || !rg) {
    if (status) *status = kFailed;
    return;
  }
  const Kdl::Ta::Dvb::Setup& setup = d->getSetup();
  const auto& m = d->getMeasurement();
  const bool groupDelay = TvCode(setup, Row::ChannelAnalysisType) == 1;
  const auto& analysis = ChannelAnalysisSetup(setup);
  const uint8_t measurementKind = Codes::kTvMeasKind.forward(TvCode(setup, Row::MeasurementMode));
  bool ok = true;
  for (int16_t kind = 0; kind < 2; ++kind) {
    const auto& trace = analysis.getTrace(static_cast<uint32_t>(kind));
    const uint32_t traceMode = trace.getTraceMode().getItem();
    const uint32_t display = trace.getDetector().getItem();
    double range = trace.getRange().getValue();
    uint8_t unit = kUnitDb;
    if (kind == 1) {
      if (groupDelay) range *= 1e9;
      unit = groupDelay ? kUnitTime : kUnitPhase;
    }
    // Trace mode 0 (view) shows the second data set, any other the first.
    const auto& set = m.ChannelAnalysisData(traceMode == 0 ? 1 : 0);
    SwpYserie* series[2] = {};
    GetPointerToYseries(rg, series, kind);
    for (SwpYserie* s : series) {
      TvDescriptor(*s, range / 2, range, unit);
      s->application = kTvAnalyzer;
      s->measurementKind = measurementKind;
      s->seriesOn = m.getStateFlag() ? 1 : 0;
      s->detector = Codes::kChannelAnalysisScale.forward(display);
      s->traceMode = Codes::kFiveState.forward(traceMode);
    }
    NewBlocks blocks(*rg, kind);
    if (!blocks.ok()) {
      ok = false;
      continue;
    }
    const auto index = static_cast<uint32_t>(kind);
    const bool valid = set.getValid();
    blocks.fill(0, set.DisplayTrace1(index), kTvPoints, valid);
    blocks.fill(1, display == 1 ? set.DisplayTrace2(index) : nullptr, kTvPoints, valid);
  }
  if (status) *status = ok ? 0 : kFailed;
}

void GetPhaseGDPeakToPeak(const SwpSwRg* rg, double* first, double* second) {
  if (first) *first = 0;
  if (second) *second = 0;
  if (!rg || !rg->trace1.seriesOn || !rg->trace2.seriesOn) return;
  // Each trace over its own point count; missing samples are left out.
  if (first)
    *first = PeakToPeak(rg->trace1, rg->trace1Second, rg->trace1.detector == 1,
                        std::min(rg->trace1.pointCount, kEchoPoints));
  if (second)
    *second = PeakToPeak(rg->trace2, rg->trace2Second, rg->trace2.detector == 1,
                         std::min(rg->trace2.pointCount, kEchoPoints));
}

void GetDvbEchoPattern(int16_t* status, SwpMtDvbEchoPattern* pattern,
                       SwpMtDvbEchoPattern* reference) {
  Kdl::Ta::Dvb::Dataset* d = TvDataset();
  if (!d || !pattern || !reference) {
    if (status) *status = kFailed;
    return;
  }
  const Kdl::Ta::Dvb::Setup& setup = d->getSetup();
  const auto& m = d->getMeasurement();
  const bool frozen = TvCode(setup, Row::EchoPatternFreezePeakList) == 1;
  const auto& e = m.EchoPatternData(frozen ? 2 : 0);
  const auto& r = *e.record();
  SwpMtDvbEchoPattern& p = *pattern;
  p.valid = r.valid ? 1 : 0;
  p.firstSampleTime = r.firstSampleTime;
  p.sampleStepSize = r.sampleStepSize;
  p.guardStart = r.guardStart;
  p.guardStop = r.guardStop;
  p.value32792 = r.levelOffset;
  p.echoDetectionThreshold = r.echoDetectionThreshold;
  p.levelDataLength = static_cast<int32_t>(e.getLevelDataLength());
  p.count32800 = static_cast<int32_t>(e.getPeakCount());
  std::copy_n(r.levelData, 8192, p.pattern);
  std::copy_n(r.peakTimes, 200, p.listA);
  std::copy_n(r.peakLevels, 200, p.listB);
  p.setupValueA = frozen ? e.getReferenceLevel() : m.PowerLevel()->getValue();
  p.peakListThreshold = TvValue(setup, Row::EchoPatternPeakListThreshold);

  const auto& ref = m.EchoPatternData(1);
  const auto& rr = *ref.record();
  SwpMtDvbEchoPattern& q = *reference;
  q.valid = rr.valid ? 1 : 0;
  q.firstSampleTime = rr.firstSampleTime;
  q.sampleStepSize = rr.sampleStepSize;
  q.levelDataLength = static_cast<int32_t>(ref.getLevelDataLength());
  std::copy_n(rr.levelData, 8192, q.pattern);
  q.extraA = ref.getSpanInSeconds();
  q.extraB = ref.getCenterPositionInSeconds();
  if (status) *status = 0;
}

void UpdateDvbEchoPattern(int16_t* status, const SwpMtDvbEchoPattern* pattern,
                          const SwpSuDvbSettings* settings, SwpSwRg* rg, int16_t kind) {
  if (!TvDataset() || !pattern || !settings || !rg || (kind != 0 && kind != 1)) {
    if (status) *status = kFailed;
    return;
  }
  const SwpMtDvbEchoPattern& p = *pattern;
  // The result object rebuilt from the record; the window (span, centre) in seconds.
  const double span = kind == 0 ? settings->echoSpanSeconds : p.extraA;
  const double centre = kind == 0 ? settings->echoCentreSeconds : p.extraB;
  auto record = std::make_unique<Sys::Ta::Dvb::EchoPatternRecord>();
  Sys::Ta::Dvb::EchoPatternData echo(record.get());
  RebuildEchoPattern(p, span, centre, echo);

  std::vector<float> bins(kEchoPoints, platform::kEmptyEchoBin);
  if (kind == 0 || p.valid == 1) {
    Kdl::Ta::Dvb::EchoPatternPeakSearcher searcher(0, 0, kEchoPoints, 500, 0.0f, 50.0f);
    searcher.span = static_cast<float>(span * 1e6);
    searcher.center = static_cast<float>(centre * 1e6);
    searcher.initialized = false;
    searcher.run(echo);
    const std::vector<float>& out = searcher.getBins();
    std::copy_n(out.begin(), std::min<size_t>(out.size(), bins.size()), bins.begin());
  }

  SwpYserie& d = kind == 0 ? rg->trace1 : rg->trace2;
  d.levelReference = 0;
  d.displayUnit = kUnitDb;
  d.valueUnit = kUnitDb;
  d.levelAux = 1.0;
  d.levelRange = 50;
  d.xUnit = settings->echoSpanUnit;
  d.seriesOn = p.valid;
  d.pointCount = kEchoPoints;
  d.pointsB = kEchoPoints;
  d.detector = 5;
  // Only the target curve's block: the kind's second curve keeps its own.
  GenElems block = d.samples;
  if (GenElemsAlloc(&block, kEchoPoints, 8, 0) != 0) {
    if (status) *status = kFailed;
    return;
  }
  d.samples = block;
  auto* data = static_cast<double*>(GenElemsLock(&block));
  if (!data) {
    if (status) *status = kFailed;
    return;
  }
  for (int32_t i = 0; i < kEchoPoints; ++i)
    data[i] =
        Sys::AlmostEqual<float>(bins[i], platform::kEmptyEchoBin, 10) ? kMissing : Sample(bins[i]);
  GenElemsUnlock(&block);
  if (status) *status = 0;
}

}  // namespace Kdl::Api
