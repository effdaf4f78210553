// Reads arbitrary bytes as a container file of a digital-TV measurement result or of the MPEG
// information (one per input), uses what was read the way the exported readers and the marker
// functions do (every parameter as text, the tables, the constellation, one of each kind of
// display-trace reduction, copies between parts, an echo-pattern peak search, the texts) and
// writes back a sample of what read completely: a second read and write of that output must give
// the same bytes.
// Errors of the reader are fine; crashes, undefined behaviour and hangs are not.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "Serialization/File.h"
#include "data/tv/EchoPatternPeakSearcher.h"
#include "data/tv/Measurement.h"
#include "data/tv/Mpeg.h"
#include "fuzz/ContainerIo.h"

namespace {

namespace ser = Sys::Serialization;
using namespace Sys::Ta::Dvb;

using medax_fuzz::Read;
using medax_fuzz::Write;

volatile double sink;

// What an input reduces and searches: one of the three MER(k) parts, one of the two channel
// analyses, one of the two searched echo patterns, the maximum or the minimum of the x series.
// Chosen by the input's size and last byte, so that a finding reproduces: all of them for every
// input were a third of its time, and each repeats the others' code on another part.
size_t pick = 0;

void UseMeasurement(MeasurementDOB& m) {
  std::ostringstream text;
#define TV_USE(name, Data, id, limit) m.name()->printText(text);
  TV_MEASUREMENT_SINGLE(TV_USE)
#undef TV_USE
  for (uint32_t l = 0; l < 3; ++l) {
#define TV_USE_LAYER(name, Data, idA, idB, idC, limit) m.name(l)->printText(text);
    TV_MEASUREMENT_LAYER(TV_USE_LAYER)
#undef TV_USE_LAYER
  }
  sink = m.FindDecodedPlpIndex() + m.PlpConstellation(255)->getValue() +
         m.AuxStreamValue(15)->getValue() + text.str().size();
  sink = (pick / 12 % 2 ? *m.getXSeries(0).getMaximum() : *m.getXSeries(0).getMinimum()) +
         m.getLastX(0);

  MerK& merk = *m.MerK(static_cast<uint32_t>(pick % 3));
  merk.updateTraces();
  sink = merk.getAverageMer() + merk.DisplayTrace2()[630];
  m.MerKData(1).Assign(m.MerKData(0));
  m.ChannelAnalysisData(static_cast<uint32_t>(pick / 3 % 2)).updateTraces();
  m.ChannelAnalysisData(0).Assign(m.ChannelAnalysisData(1));

  // The marker export's search over echo pattern 0 or the marker setup's over pattern 2.
  {
    const uint32_t e = pick / 6 % 2 ? 2u : 0u;
    Kdl::Ta::Dvb::EchoPatternPeakSearcher searcher(0, 0, 1201, 500, 0.0f, 50.0f);
    const EchoPattern& echo = *m.EchoPattern(e);
    searcher.span = static_cast<float>(echo.getSpanInSeconds() * 1e6);
    searcher.center = static_cast<float>(echo.getCenterPositionInSeconds() * 1e6);
    searcher.update(m, e);
    searcher.fillGaps();
    float time = 0, level = 0;
    if (searcher.getFirstPeak(time, level)) sink = searcher.findNextPeak(time, time, level);
    sink = searcher.findNextPeak(*echo.FirstSampleTime(), time, level);
    std::vector<float> times;
    sink = searcher.collectPeakTimes(times, 6);
  }
  m.EchoPatternData(1).Assign(m.EchoPatternData(2));
}

void UseMpeg(MpegDOB& mpeg) {
  const MpegDecodedServiceInfo& decoded = *mpeg.DecodedServiceInfo();
  sink = mpeg.NetworkInfo()->getName().size() + decoded.Service()->getName().size() +
         decoded.Audio()->getLanguage().size() + decoded.Video()->getFormat() +
         mpeg.ServiceInfoArr()->getServiceCount();
  for (uint32_t k = 0; k < mpeg.ServiceInfoArr()->getServiceCount(); ++k)
    sink = mpeg.ServiceInfoArr()->Service(k)->getName().size();
}

// A result as built over a new block: the objects over the block hold nothing but its address,
// so zeroing the block and setting the geometry gives a fresh result without the cost of
// building one per input.
MeasurementDOB& Fresh(MeasurementDOB& m) {
  std::memset(static_cast<void*>(m.record()), 0, sizeof(MeasurementRecord));
  m.setConstellationCellDepth(MeasurementData::kCellDepth);
  m.setConstellationRows(MeasurementData::kRows);
  m.setConstellationColumns(MeasurementData::kColumns);
  return m;
}

MpegDOB& Fresh(MpegDOB& mpeg) {
  mpeg.clear();
  return mpeg;
}

template <class Root, class UseFn>
void Check(const std::string& bytes, UseFn use) {
  static Root root("root"), again("again");
  const bool read = Read(Fresh(root), bytes);
  use(root);
  // A measurement result is written whole (nearly 800 kB whatever it holds): the round trip is
  // checked for a sample of the inputs that read completely, so that most inputs stay cheap.
  if (!read || !medax_fuzz::Sampled(bytes)) return;
  const std::string first = Write(root);
  if (!Read(Fresh(again), first)) std::abort();
  if (medax_fuzz::WriteStreamed(again) != first) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  // One of the two per input, chosen by its size and last byte (the sample is chosen apart from
  // it): the mutations that keep an input's size keep its kind.
  pick = bytes.size() + (bytes.empty() ? 0 : static_cast<unsigned char>(bytes.back()));
  if (pick / 16 % 2 == 0)
    Check<MeasurementDOB>(bytes, UseMeasurement);
  else
    Check<MpegDOB>(bytes, UseMpeg);
  return 0;
}
