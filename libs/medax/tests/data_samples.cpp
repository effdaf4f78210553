/*
 * Builds synthetic measurement datasets and table files with plausible, calculated contents and
 * saves them. Each dataset filler starts from a fixture, then overwrites the header, the results
 * and the setup with values drawn from the same constants, so that what was measured and what was
 * configured agree. Traces go through three helpers in a fixed order: Frame sets the point count
 * and x range, Series fills the values over those points, and Markers reads both back. Noise comes
 * from generators with fixed seeds, local to each filler. The writers of datasets only allocate,
 * fill and save; the table files are built and saved directly, one object per file.
 */
#include "data_samples.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>

#include "Serialization/File.h"
#include "data_fixtures.h"
#include "setups/CalibrationSetups.h"
#include "setups/DtfGroups.h"
#include "setups/DtfMeasurementSetup.h"
#include "setups/DtfSetup.h"
#include "setups/FrequencySetups.h"
#include "setups/LineSettings.h"
#include "setups/ModeTraceMarkerSetups.h"
#include "setups/NaMeasurementSetup.h"
#include "setups/NaSetup.h"
#include "setups/SaAmplitudeSettings.h"
#include "setups/SaMeasurementSettings.h"
#include "setups/SaSemSettings.h"
#include "setups/SaSetup.h"
#include "setups/SaTraceMarkerSettings.h"
#include "tables/ACPStandard.h"
#include "tables/CHPStandard.h"
#include "tables/CableModel.h"
#include "tables/ChannelTable.h"
#include "tables/DVBStandard.h"
#include "tables/LimitLine.h"
#include "tables/LimitLineSetting.h"
#include "tables/OBWStandard.h"
#include "tables/SEMStandard.h"
#include "tables/TDMAStandard.h"
#include "tables/TableSettings.h"
#include "tables/Transducer.h"

namespace medax_samples {

namespace {

namespace SA = Sys::SA;
namespace Unit = Sys::Unit;
constexpr double kPi = std::numbers::pi;

// A small deterministic generator (the same samples on every platform).
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed) {}
  // The product and sum wrap modulo 2^64, which the unsigned type makes well defined. The top 53
  // bits are kept because that is what a double holds exactly, and the added half keeps the result
  // above zero, so the logarithm in gauss() stays finite.
  double uniform() {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return ((state_ >> 11) + 0.5) / 9007199254740992.0;
  }
  // Box-Muller transform giving mean 0 and standard deviation 1. It takes two uniform draws and
  // keeps nothing for the next call, so adding or removing a call shifts all later noise of the
  // same generator.
  double gauss() { return std::sqrt(-2.0 * std::log(uniform())) * std::cos(2.0 * kPi * uniform()); }

 private:
  uint64_t state_;
};

// The trace's frame: points, x range and unit, shown.
void Frame(SA::Spectrum& trace, uint32_t points, double xStart, double xStop, Unit::Type xUnit) {
  // The point count has to be set before Series runs, because Series loops up to the count the
  // trace reports. Markers also depends on the x range when it turns an index into an x value.
  trace.setNumberOfPoints(points);
  trace.setValidPointCount(points);
  trace.setRange(0, points);  // a finished sweep: every point measured
  trace.setXStart(xStart);
  trace.setXStop(xStop);
  trace.setXUnit(xUnit, 0);
  trace.setStateFlag(true);
}

// Fills series s by calling value(k) once per point in ascending order. Callers pass lambdas that
// read precomputed vectors, so two series of a trace can show the same noisy data. Values are
// narrowed to float here.
template <class F>
void Series(SA::Spectrum& trace, uint32_t s, Unit::Type unit, F value) {
  auto& y = trace.getYSeries(s);
  y.setValid(true);
  y.setUnit(unit);
  for (uint32_t k = 0; k < trace.getNumberOfPoints(); ++k)
    y.getValues()[k] = static_cast<float>(value(k));
}

// Marker m at point k of the trace's first series; the others off.
void Markers(SA::Spectrum& trace, std::initializer_list<uint32_t> points) {
  // Switching off all six slots first clears markers the fixture may have left, since the list
  // passed in usually covers only one or two. A slot may be null here, but the loop below
  // dereferences without a check, so the list must not be longer than the markers that exist.
  for (uint32_t m = 0; m < 6; ++m) {
    if (auto* marker = trace.getMarker(m)) marker->setEnabled(false);
  }
  uint32_t m = 0;
  for (uint32_t k : points) {
    auto& marker = *trace.getMarker(m);
    marker.setEnabled(true);
    marker.getPosition().setValue(trace.pointIndexToX(k));
    marker.getPosition().setValid(true);
    // The level is copied from series 0, not calculated, so that series must be filled before this
    // call; otherwise the marker would show stale values.
    marker.getLevel().setValue(trace.getYSeries(0).getValues()[k]);
    marker.getLevel().setValid(true);
    marker.getMarkerType().setValue(MarkerType{0});
    marker.getOnOffValue().setValue(OffOnType::On);
    ++m;
  }
}

// Converts linear power to decibels. The argument must be above zero; the callers ensure that by
// adding a noise floor to the sum before converting.
double Db(double power) {
  return 10.0 * std::log10(power);
}

}  // namespace

// Models a series resonant circuit seen through a short cable and returns its complex reflection
// factor. At f = kResonance the reactance cancels and z is 45 ohms, so the factor is -5/95, about
// -25.6 dB, and the cable loss makes it -25.7 dB. The frequency must not be zero, because it is a
// divisor.
std::complex<double> ReflectionAt(double f) {
  constexpr double kR = 45.0, kQ = 6.0, kZ0 = 50.0;
  // Half a metre each way at 0.66 of the speed of light gives about 5.05 ns, so the phase makes
  // one full turn about every 198 MHz.
  constexpr double kDelay = 2 * 0.5 / (0.66 * 299792458.0);  // there and back through the cable
  const std::complex<double> z(kR, kR * kQ * (f / kResonance - kResonance / f));
  // The loss of 0.15 dB applies to an amplitude, hence the division by 20 rather than 10.
  const double cableLoss = std::pow(10.0, -0.15 / 20.0);
  return (z - kZ0) / (z + kZ0) * std::polar(cableLoss, -2 * kPi * f * kDelay);
}

// The format argument only sets the format numbers stored in the trace and the setup. Magnitude
// and phase are calculated the same way for any format.
void FillReflectionSample(Kdl::SA::NaDataset& dataset, uint32_t format) {
  medax_fixtures::FillNetworkAnalyzerDataset(dataset, {.points = kReflectionPoints});
  dataset.header.setWstring10(u"Sample");
  dataset.header.setWstring11(u"UHF antenna S11");
  auto& app = dataset.applicationData;
  const uint32_t n = kReflectionPoints;
  Noise noise(3);
  std::vector<std::complex<double>> gamma(n);
  for (uint32_t k = 0; k < n; ++k) {
    // Dividing by n - 1 puts the first point exactly on the start and the last on the stop
    // frequency. The other samples use the same spacing rule.
    const double f = kReflectionStart + (kReflectionStop - kReflectionStart) * k / (n - 1);
    // Noise is added to the complex value before magnitude and phase are taken, so both series
    // describe the same disturbed measurement. A deviation of 4e-4 lies near -68 dB, well below
    // the dip at resonance.
    gamma[k] = ReflectionAt(f) + std::complex<double>(4e-4 * noise.gauss(), 4e-4 * noise.gauss());
  }
  auto& live = *app.trace[0];
  Frame(live, n, kReflectionStart, kReflectionStop, Unit::Hertz);
  live.setMeasurementMode(NaMeasurementMode::Type{1});
  live.setMeasurementFormat(MeasurementFormat::Type{format});
  live.setBridgeMode(BridgeMode{0});  // S11
  Series(live, 0, Unit::dB, [&](uint32_t k) { return 20.0 * std::log10(std::abs(gamma[k])); });
  Series(live, 1, Unit::Degree, [&](uint32_t k) { return std::arg(gamma[k]) * 180.0 / kPi; });
  // Finds the best match, the point with the smallest magnitude. The comparison is strict, so the
  // lowest index wins a tie.
  uint32_t best = 0;
  for (uint32_t k = 1; k < n; ++k)
    if (std::abs(gamma[k]) < std::abs(gamma[best])) best = k;
  Markers(live, {best});
  // Only channel 1 measures; no memory traces.
  app.trace[1]->setStateFlag(false);
  for (auto& memory : app.memTrace) memory->setStateFlag(false);
  for (auto& flag : app.sweepIncompleteFlag) flag->value = false;
  for (auto& status : app.traceStatus) status->value = 0;
  app.limitLine1->setLimitEnabled(false);
  app.limitLine2->setLimitEnabled(false);

  Kdl::SA::NaSetup& setup = *dataset.getSetup();
  auto& centre = *setup.getFrequencySetup()->getCenterFrequencySetup();
  // Every channel gets the swept range, although only the first trace is shown, so no channel
  // keeps a range from the fixture that contradicts the trace.
  for (uint32_t c = 0; c < centre.getChannelCount(); ++c) {
    centre.getStartFreq(c)->set(kReflectionStart);
    centre.getStopFreq(c)->set(kReflectionStop);
    centre.getCenterFreq(c)->set((kReflectionStart + kReflectionStop) / 2);
    centre.getSpan(c)->set(kReflectionStop - kReflectionStart);
  }
  Kdl::SA::NaMeasurementSetup& m = *setup.getMeasurementSetup();
  // These numbers repeat what was written to the trace above: measurement mode 1, the caller's
  // format and bridge mode 0. Change them in both places together.
  m.getMeasurementMode()->assign(1);
  m.getClientMeasurementFormat(0)->assign(format);
  m.getMeasurementFormat(0)->assign(format);
  m.getClientBridgeMode(0)->assign(0);
  setup.getTraceSetup()->getShowTrace(0)->assign(1);
  setup.getTraceSetup()->getShowTrace(1)->assign(0);
  // A full one-port calibration over the swept range, still valid.
  Kdl::SA::NaCalibrationSetup& cal = *setup.getCalibrationSetup();
  Kdl::SA::CalibrationSetup& common = *cal.getCalibrationSetup();
  // The serial number is the same in both fields, and the range, bridge mode and measurement mode
  // recorded for the calibration repeat those of the sweep. Moving the sweep means moving these
  // values too.
  common.getSerialNumber()->assign(u"100001");
  common.getSerialNumberDuringCalibration()->assign(u"100001");
  common.getCalibrationDataValid()->assign(1);
  common.getStartFreqDuringCalibration()->set(kReflectionStart);
  common.getStopFreqDuringCalibration()->set(kReflectionStop);
  cal.getCalibrationBridgeMode()->assign(0);
  cal.getBridgeModeDuringCalibration()->assign(0);
  cal.getClientMeasurementModeDuringCalibration()->assign(1);
  cal.getRequestedCalibrationType()->assign(1);
  cal.getCompletedCalibrationType()->assign(1);
  cal.getActiveCalibrationType()->assign(1);
  cal.getCalibrationActive(0)->assign(1);
}

// The dataset lives on the heap, which keeps a large object off the stack, and it is released on
// return even if saving throws.
void WriteReflectionSample(const std::filesystem::path& file, uint32_t format) {
  auto dataset = std::make_unique<Kdl::SA::NaDataset>();
  FillReflectionSample(*dataset, format);
  Sys::Serialization::SaveFile(*dataset, file, Sys::Serialization::kCreatorPlx4View);
}

namespace {

// The mask's segments as offsets from the centre: the channel, the shoulders, the far range.
struct Segment {
  double start, stop, rbw, limit;  // Hz, Hz, Hz, dB below the channel level
  uint32_t mode;                   // 1 the reference channel, 3 checked against the limit
};
// The segments touch and their end points are inclusive, so a shared edge fits two of them. Their
// order therefore matters to code that takes the first match.
constexpr Segment kSegments[kSemSegments] = {{-10e6, -6e6, 100e3, -60.0, 3},
                                             {-6e6, -3.9e6, 30e3, -45.0, 3},
                                             {-3.9e6, 3.9e6, 30e3, 0.0, 1},
                                             {3.9e6, 6e6, 30e3, -45.0, 3},
                                             {6e6, 10e6, 100e3, -60.0, 3}};
// Common base of the transmitter model, the mask and the readings; moving it shifts all three
// together, so the margins stay nearly the same apart from the fixed noise floor.
constexpr double kChannelLevel = -22.0;  // dBm in the resolution bandwidth

// An OFDM channel 7.61 MHz wide: flat top, steep shoulders, the transmitter's noise beyond.
double TransmitterLevel(double offset, Noise& noise) {
  // Half the occupied width. With the exponent of 600 below, the power is halved exactly at this
  // offset, is about 26 dB down only 1 % further out, and is practically flat inside.
  const double edge = 7.61e6 / 2;
  const double d = std::abs(offset);
  double power = std::pow(10.0, (kChannelLevel + 0.4 * noise.gauss()) / 10.0) /
                 (1.0 + std::pow(d / edge, 600.0));
  // The shoulder starts 50 dB below the channel and falls by 6 dB for each MHz past the edge. At 6
  // MHz offset that is -22 - 50 - 6 * 2.195, about -85.2 dBm. Inside the channel the max() holds
  // it at -50 dB, where it adds next to nothing.
  const double shoulder = -50.0 - 6.0 * std::max(0.0, d - edge) / 1e6;
  power += std::pow(10.0, (kChannelLevel + shoulder) / 10.0);
  // The contributions are added as linear power, not in dB. This noise floor near -92 dBm
  // dominates far from the channel and keeps the sum above zero for Db().
  power += std::pow(10.0, (-92.0 + 1.2 * noise.gauss()) / 10.0);
  return Db(power);
}

}  // namespace

// The tv flag changes the measurement mode number and the type and name of the standard. The
// trace, mask and segment results are identical for both variants.
void FillEmissionMaskSample(Kdl::SA::SaDataset& dataset, bool tv) {
  medax_fixtures::FillSpectrumDataset(dataset);
  dataset.header.setWstring10(u"Sample");
  dataset.header.setWstring11(u"DVB-T transmitter mask");
  auto& app = dataset.applicationData;
  // An odd count puts a point exactly on the centre: index n / 2 = 315 is half of the 630
  // intervals, so the marker placed there sits at offset zero.
  constexpr uint32_t n = 631;
  const double start = kSemCentre - kSemSpan / 2, stop = kSemCentre + kSemSpan / 2;
  auto offsetAt = [&](uint32_t k) { return -kSemSpan / 2 + kSemSpan * k / (n - 1); };
  Noise noise(7);
  std::vector<double> levels(n);
  // The levels are calculated once and kept, because each call draws fresh noise. The trace and
  // the segment results below must use the same numbers, or the reported worst point would not be
  // found on the curve.
  for (uint32_t k = 0; k < n; ++k) levels[k] = TransmitterLevel(offsetAt(k), noise);
  auto& trace = app.trace1;
  Frame(trace, n, start, stop, Unit::Hertz);
  Series(trace, 0, Unit::dBm, [&](uint32_t k) { return levels[k]; });
  Series(trace, 1, Unit::dBm, [&](uint32_t k) { return levels[k] - 1.5; });
  Markers(trace, {n / 2});
  for (SA::Spectrum* other :
       std::initializer_list<SA::Spectrum*>{&app.trace2, &app.memoryTrace1, &app.memoryTrace2})
    other->setStateFlag(false);
  app.limitLine1.setLimitEnabled(false);
  app.limitLine2.setLimitEnabled(false);

  // The mask as a limit line over the trace's points.
  auto limitAt = [](double offset) {
    // The first matching segment decides on a shared edge: at -6 MHz the limit is -22 - 60 = -82
    // dBm, not -67. Over the reference channel the line is drawn 6 dB above the nominal level, at
    // -16 dBm, so that the signal stays beneath it.
    for (const Segment& s : kSegments)
      if (offset >= s.start && offset <= s.stop)
        return kChannelLevel + s.limit + (s.mode == 1 ? 6.0 : 0.0);
    // Offsets outside all segments get the limit of the outermost ones, so the line has a value at
    // every trace point.
    return kChannelLevel - 60.0;
  };
  auto& mask = app.semLimitLine;
  mask.resetLimitLine();
  mask.setNumberOfPoints(n);
  mask.setValidPointCount(n);
  mask.setLimitEnabled(true);
  mask.setStateFlag(true);
  auto& mx = mask.getXSeries(0);
  auto& my = mask.getYSeries(0);
  mx.setValid(true);
  mx.setUnit(Unit::Hertz);
  my.setValid(true);
  my.setUnit(Unit::dBm);
  for (uint32_t k = 0; k < n; ++k) {
    // The line holds absolute frequencies, while the segments are defined as offsets; hence the
    // centre is added here.
    mx.getValues()[k] = kSemCentre + offsetAt(k);
    my.getValues()[k] = static_cast<float>(limitAt(offsetAt(k)));
  }

  // Per segment: the worst point's frequency, its absolute and relative power, the margin.
  auto& sem = app.semLimits;
  sem.reset();
  sem.setValid(true);
  sem.setCount(kSemSegments);
  // A reading needs its value, unit and valid flag together, so they are set in one place.
  auto numeric = [](Sys::Numeric<double>& v, double value, Unit::Type unit) {
    v.setValue(value);
    v.setUnit(unit);
    v.setValid(true);
  };
  for (uint32_t i = 0; i < kSemSegments; ++i) {
    const Segment& s = kSegments[i];
    // Starting far below any real margin lets the first point inside the segment win. Each segment
    // has to contain at least one trace point for its result to mean anything. Points on a shared
    // edge are examined for both neighbours.
    uint32_t worst = 0;
    double margin = -1e9;
    for (uint32_t k = 0; k < n; ++k) {
      const double o = offsetAt(k);
      if (o < s.start || o > s.stop) continue;
      // A positive margin means the level is above the limit. In a -45 dB segment the limit is -67
      // dBm, so a level of -70 gives -3 and counts as passed; exactly zero also passes. In the
      // reference channel this value is the level itself and serves only to find the peak.
      const double m = s.mode == 1 ? levels[k] : levels[k] - (kChannelLevel + s.limit);
      if (m > margin) margin = m, worst = k;
    }
    numeric(sem.getRangeValueA(i), kSemCentre + offsetAt(worst), Unit::Hertz);
    numeric(sem.getRangeValueB(i), levels[worst], Unit::dBm);
    numeric(sem.getRangeValueC(i), levels[worst] - kChannelLevel, Unit::dB);
    numeric(sem.getRangeValueD(i), s.mode == 1 ? 0.0 : margin, Unit::dB);
    // Stored 1 passed, 2 failed; the reference channel is not judged.
    sem.setPassFail(i, PassFailType::Type{s.mode == 1 ? 0u : margin > 0 ? 2u : 1u});
  }
  // Scales the level from 30 kHz to the whole occupied width: 7.61 MHz / 30 kHz is about 254, or
  // 24 dB, giving about 2 dBm.
  numeric(sem.getTotalValue(), kChannelLevel + Db(7.61e6 / 30e3), Unit::dBm);

  Kdl::SA::SaSetup& setup = *dataset.getSetup();
  setup.getMeasurementSettings()->getMeasurementMode()->assign(tv ? 13 : 7);
  // The DVB-T channel the mask is for: 8 MHz wide, 7.61 MHz of it occupied.
  setup.getMeasurementSettings()->getChannelBandwidth(0)->set(8e6);
  setup.getMeasurementSettings()->getOccupiedBandwidth(0)->set(7.61e6);
  auto& centre = *setup.getFrequencySettings()->getCenterFrequencySetup();
  centre.getStartFreq(0)->set(start);
  centre.getStopFreq(0)->set(stop);
  centre.getCenterFreq(0)->set(kSemCentre);
  centre.getSpan(0)->set(kSemSpan);
  setup.getAmplitudeSettings()->getReferenceLevel(0)->set(0.0);
  setup.getTraceSettings()->getShowTrace(0)->assign(1);
  setup.getTraceSettings()->getShowTrace(1)->assign(0);
  Kdl::SA::SaSemSettings& s = *setup.getSemSettings();
  for (uint32_t i = 0; i < kSemSegments; ++i) {
    const Segment& g = kSegments[i];
    s.getRangeStartStandard()->set(g.start, i);
    s.getRangeStopStandard()->set(g.stop, i);
    s.getRbwStandard()->set(g.rbw, i);
    // The mode number from the segment table, 1 or 3, is stored as it is. The table must therefore
    // keep using the numbers the setup expects.
    s.getLimitCheckModeStandard()->setItemNumber(g.mode, i);
    // Start and stop get the same limit, which makes each segment flat. The absolute limits below
    // are the same figures on the channel level, such as -22 - 45 = -67 dBm; the 6 dB added to the
    // drawn line is not included.
    s.getRelLimitStartStandard()->set(g.limit, i);
    s.getRelLimitStopStandard()->set(g.limit, i);
    s.getAbsLimitStartStandard()->set(kChannelLevel + g.limit, i);
    s.getAbsLimitStopStandard()->set(kChannelLevel + g.limit, i);
  }
  s.getNrOfSegmentsInStandard()->set(kSemSegments);
  Kdl::SA::SEMStandard& standard =
      setup.getMeasurementSettings()->getSemStandardSetting()->getStandard();
  standard.setType(tv ? Kdl::SA::SEMStandard::SEMType::Tv
                      : Kdl::SA::SEMStandard::SEMType::SpectrumAnalyzer);
  standard.setName(tv ? u"DVB-T 8 MHz critical" : u"DVB-T 8 MHz");
}

void WriteEmissionMaskSample(const std::filesystem::path& file, bool tv) {
  auto dataset = std::make_unique<Kdl::SA::SaDataset>();
  FillEmissionMaskSample(*dataset, tv);
  Sys::Serialization::SaveFile(*dataset, file, Sys::Serialization::kCreatorPlx4View);
}

// Draws reflections along a cable as peaks over a noise floor, then makes the setup agree with the
// trace in length, mode and format.
void FillDistanceToFaultSample(Kdl::SA::DtfDataset& dataset) {
  medax_fixtures::FillDistanceToFaultDataset(dataset);
  dataset.header.setWstring10(u"Sample");
  dataset.header.setWstring11(u"Feeder to the mast top");
  auto& app = dataset.applicationData;
  constexpr uint32_t n = 631;
  // This is a fixed number, not calculated from the frequency range stored in the setup below.
  // Changing that range leaves the width of the peaks as it is.
  constexpr double kResolution = 0.35;  // m, from the swept bandwidth
  Noise noise(13);
  auto level = [&](uint32_t k) {
    const double x = kDtfLength * k / (n - 1);
    double power = std::pow(10.0, (-58.0 + 2.0 * noise.gauss()) / 10.0);
    for (int f = 0; f < 3; ++f) {
      // Distance from the fault in units of the resolution. One unit away the peak has dropped to
      // exp(-1), about 4.3 dB down.
      const double d = (x - kFaultDistance[f]) / kResolution;
      // The cable's loss there and back lowers the far reflections.
      const double loss = 2 * 0.045 * kFaultDistance[f];
      // Contributions are added as power, so close peaks merge instead of replacing each other.
      // The loss counts the way twice: a fault at 20 m is lowered by 2 * 0.045 * 20 = 1.8 dB.
      power += std::pow(10.0, (kFaultReturnLoss[f] - loss) / 10.0) * std::exp(-d * d);
    }
    return Db(power);
  };
  auto& trace = *app.trace;
  Frame(trace, n, 0.0, kDtfLength, Unit::Meter);
  trace.setDtfMeasurementMode(DtfMeasurementMode::Type{0});
  trace.setMeasurementFormat(MeasurementFormat::Type{0});
  std::vector<double> values(n);
  // Stored before use because level() advances the noise generator. Series 0 and 2 below receive
  // identical values this way.
  for (uint32_t k = 0; k < n; ++k) values[k] = level(k);
  for (uint32_t s : {0u, 2u}) Series(trace, s, Unit::dB, [&](uint32_t k) { return values[k]; });
  // The marker goes to the highest point of the trace, whichever peak that is; the first one wins
  // a tie.
  uint32_t antenna = 0;
  for (uint32_t k = 0; k < n; ++k)
    if (values[k] > values[antenna]) antenna = k;
  Markers(trace, {antenna});
  app.memoryTrace->setStateFlag(false);
  app.dirtyFlag->value = false;
  app.traceStatus->value = 0;
  // Two-way loss of the whole cable, stored as a negative number; a 30 m cable would give -2.7 dB.
  // It uses the same 0.045 dB per metre as the peaks, so change both together.
  app.cableLossNumericalResult->value = -2 * 0.045 * kDtfLength;

  dataset.getSystemApplicationData().lengthUnit.assign(0);  // metres
  Kdl::SA::DtfSetup& setup = *dataset.getSetup();
  auto& centre = *setup.getFrequencySetup()->getCenterFrequencySetup();
  centre.getStartFreq(0)->set(kReflectionStart);
  centre.getStopFreq(0)->set(kReflectionStop);
  centre.getCenterFreq(0)->set((kReflectionStart + kReflectionStop) / 2);
  centre.getSpan(0)->set(kReflectionStop - kReflectionStart);
  Kdl::SA::DtfMeasurementSetup& m = *setup.getMeasurementSetup();
  m.getMeasurementMode()->assign(0);
  m.getMeasurementFormat()->assign(0);
  m.getCableLength()->set(kDtfLength);
  setup.getTraceSetup()->getShowTrace(0)->assign(1);
}

void WriteDistanceToFaultSample(const std::filesystem::path& file) {
  auto dataset = std::make_unique<Kdl::SA::DtfDataset>();
  FillDistanceToFaultSample(*dataset);
  Sys::Serialization::SaveFile(*dataset, file, Sys::Serialization::kCreatorPlx4View);
}

void FillPowerMeterSample(Kdl::SA::PmDataset& dataset) {
  medax_fixtures::FillPowerMeterDataset(dataset);
  dataset.header.setWstring10(u"Sample");
  dataset.header.setWstring11(u"Transmitter output");
  auto& app = dataset.applicationData;
  const char* texts[6] = {"Directional power sensor", "Serial 104233",  "Firmware 2.10",
                          "25 MHz to 1 GHz",          "0.1 W to 120 W", "Calibrated 2025-11-04"};
  // The setters are held as pointers to members so that one loop can fill six separately named
  // fields. Their order must match the order of the texts.
  void (SA::PmIdentifierBase::*setters[6])(const SA::PmText&) = {
      &SA::PmIdentifierBase::setText1, &SA::PmIdentifierBase::setText2,
      &SA::PmIdentifierBase::setText3, &SA::PmIdentifierBase::setText4,
      &SA::PmIdentifierBase::setText5, &SA::PmIdentifierBase::setText6};
  for (uint32_t k = 0; k < 6; ++k) {
    SA::PmText text{};
    // Formatting with the buffer size cuts a text that is too long and still terminates it. The
    // buffer starts zeroed, so the bytes after a short text are zero.
    std::snprintf(text, sizeof text, "%s", texts[k]);
    (app.identifier.*setters[k])(text);
  }
  app.status.getErrorCode().setValue(PmErrorCode::Type{0});
  Sys::Numeric<double>* values[6] = {&app.values.getValue1(), &app.values.getValue2(),
                                     &app.values.getValue3(), &app.values.getValue4(),
                                     &app.values.getValue5(), &app.values.getValue6()};
  // Forward power, return loss, peak envelope power, crest factor, reflected power, VSWR.
  const Unit::Type units[6] = {Unit::Watt, Unit::dB, Unit::Watt, Unit::dB, Unit::Watt, Unit::None};
  for (uint32_t k = 0; k < 6; ++k) {
    // The same reading goes into all three value slots. Readings, targets and units are parallel
    // arrays, so a change of order in one has to be made in the others.
    values[k]->setValue(kPmReadings[k]);
    values[k]->setSecondValue(kPmReadings[k]);
    values[k]->setThirdValue(kPmReadings[k]);
    values[k]->setUnit(units[k]);
    values[k]->setValid(true);
  }
}

void WritePowerMeterSample(const std::filesystem::path& file) {
  auto dataset = std::make_unique<Kdl::SA::PmDataset>();
  FillPowerMeterSample(*dataset);
  Sys::Serialization::SaveFile(*dataset, file, Sys::Serialization::kCreatorPlx4View);
}

}  // namespace medax_samples

namespace medax_samples {

// Channel 21 lies at 474 MHz and channel 40 at 474 + 19 * 8 = 626 MHz. The constant 21.0 makes the
// subtraction floating point; with an unsigned 21, a lower channel number would wrap around.
double BandChannelCentre(uint32_t channel) {
  return 474e6 + 8e6 * (channel - 21.0);
}

namespace {

// The level of a multiplex at a position: each site sees the transmitters a little differently.
double BandChannelLevel(uint32_t m, uint32_t position) {
  // One base level per multiplex, so m must be below 7. The sine varies the levels between
  // positions by up to 2.5 dB either way, and each further position costs 1.5 dB. No noise is
  // involved, so repeated calls agree and can be used for ranking.
  constexpr double kBase[7] = {-38.5, -41.0, -47.5, -52.0, -44.0, -58.5, -49.0};
  return kBase[m] + 2.5 * std::sin(1.7 * m + 2.1 * position) - 1.5 * position;
}

}  // namespace

void FillBandSample(Kdl::SA::SaDataset& dataset, uint32_t position) {
  medax_fixtures::FillSpectrumDataset(dataset);
  dataset.header.setWstring10(u"Sample");
  // The instrument keeps 16 characters of the name.
  std::u16string title = u"UHF band pos. ";
  // Adds a single digit, so positions 0 to 8 give the characters 1 to 9. The title is then 15
  // characters long and fits the limit.
  title += static_cast<char16_t>(u'1' + position);
  dataset.header.setWstring11(title);
  dataset.header.setUnsigned24(static_cast<uint8_t>(20 + 7 * position));
  auto& app = dataset.applicationData;
  constexpr uint32_t n = 631;
  auto frequencyAt = [](uint32_t k) { return kBandStart + (kBandStop - kBandStart) * k / (n - 1); };
  // The seed depends on the position, so the files differ in their noise as well as in their
  // levels.
  Noise noise(100 + position);
  std::vector<double> levels(n);
  for (uint32_t k = 0; k < n; ++k) {
    const double f = frequencyAt(k);
    double power = std::pow(10.0, (-96.0 + 1.5 * noise.gauss()) / 10.0);
    for (uint32_t m = 0; m < 7; ++m) {
      // Distance from the channel centre in half widths, so 1 is the edge, where the power is
      // halved. The exponent of 40 gives softer flanks than the mask sample, yet at the centre of
      // the next channel, d = 2.1, the remainder is about 129 dB down.
      const double d = std::abs(f - BandChannelCentre(kBandChannels[m])) / (7.61e6 / 2);
      power += std::pow(10.0, BandChannelLevel(m, position) / 10.0) / (1.0 + std::pow(d, 40.0));
    }
    levels[k] = Db(power) + 0.3 * noise.gauss();
  }
  auto& trace = app.trace1;
  Frame(trace, n, kBandStart, kBandStop, Unit::Hertz);
  Series(trace, 0, Unit::dBm, [&](uint32_t k) { return levels[k]; });
  Series(trace, 1, Unit::dBm, [&](uint32_t k) { return levels[k] - 2.0; });
  for (SA::Spectrum* other :
       std::initializer_list<SA::Spectrum*>{&app.trace2, &app.memoryTrace1, &app.memoryTrace2})
    other->setStateFlag(false);
  // Ranked by the nominal levels rather than the noisy trace, so noise cannot change which
  // multiplexes are marked.
  uint32_t strongest = 0, weakest = 0;
  for (uint32_t m = 1; m < 7; ++m) {
    if (BandChannelLevel(m, position) > BandChannelLevel(strongest, position)) strongest = m;
    if (BandChannelLevel(m, position) < BandChannelLevel(weakest, position)) weakest = m;
  }
  // Rounds to the nearest trace point: a centre a quarter of the way up the band gives 0.25 * 630
  // = 157.5, hence 158. The channel must lie inside the band, since a negative index would wrap in
  // the unsigned result.
  auto pointOf = [&](uint32_t m) {
    const double f = BandChannelCentre(kBandChannels[m]);
    return static_cast<uint32_t>(
        std::lround((f - kBandStart) / (kBandStop - kBandStart) * (n - 1)));
  };
  // The order matters: the strongest takes marker 0 and the weakest marker 1, as in the marker
  // settings below, where the second is a delta marker.
  Markers(trace, {pointOf(strongest), pointOf(weakest)});

  // The upper limit line, stored with the trace and in the setup that the views read.
  auto& stored = app.limitLine1;
  // Two points are enough for a flat line. The pass result below is a constant and is not worked
  // out from the trace, so the levels have to stay under kBandOverload.
  stored.resetLimitLine();
  stored.setNumberOfPoints(2);
  stored.setValidPointCount(2);
  stored.setLimitEnabled(true);
  stored.setLimitType(LimitType::Upper);
  stored.setPassFail(PassFailType::Type{1});
  stored.getXSeries(0).setValid(true);
  stored.getXSeries(0).setUnit(Unit::Hertz);
  stored.getYSeries(0).setValid(true);
  stored.getYSeries(0).setUnit(Unit::dBm);
  stored.getXSeries(0).getValues()[0] = kBandStart;
  stored.getXSeries(0).getValues()[1] = kBandStop;
  stored.getYSeries(0).getValues()[0] = static_cast<float>(kBandOverload);
  stored.getYSeries(0).getValues()[1] = static_cast<float>(kBandOverload);
  app.limitLine2.setLimitEnabled(false);
  app.semLimitLine.setLimitEnabled(false);

  Kdl::SA::SaSetup& setup = *dataset.getSetup();
  setup.getMeasurementSettings()->getMeasurementMode()->assign(0);
  auto& centre = *setup.getFrequencySettings()->getCenterFrequencySetup();
  centre.getStartFreq(0)->set(kBandStart);
  centre.getStopFreq(0)->set(kBandStop);
  centre.getCenterFreq(0)->set((kBandStart + kBandStop) / 2);
  centre.getSpan(0)->set(kBandStop - kBandStart);
  setup.getAmplitudeSettings()->getReferenceLevel(0)->set(-20.0);
  setup.getTraceSettings()->getShowTrace(0)->assign(1);
  setup.getTraceSettings()->getShowTrace(1)->assign(0);
  Kdl::SA::SaMarkerSettings& markers = *setup.getMarkerSettings();
  markers.getMarkerEnabled(0)->assign(1);
  markers.getMarkerTypeSetting(0)->assign(0);
  // The position is taken from the trace point, not from the channel centre, so the setting
  // matches the marker stored in the trace despite the rounding.
  markers.getMarkerFrequencyAbsPosition(0)->set(frequencyAt(pointOf(strongest)));
  markers.getMarkerEnabled(1)->assign(1);
  markers.getMarkerTypeSetting(1)->assign(1);  // delta to marker 1
  markers.getMarkerFrequencyAbsPosition(1)->set(frequencyAt(pointOf(weakest)));
  Kdl::SA::LimitLineSetting& line = *setup.getLineSettings()->getLimitLine(0);
  Kdl::SA::LimitLine& limit = line.getLimitLine();
  // Removes any points already in the setup's line before the same two are entered; both copies of
  // the line use the same constants.
  limit.clear();
  limit.setName("UHF overload");
  limit.setDescription("Receiver input limit");
  limit.setLimitType(LimitType::Upper);
  for (double x : {kBandStart, kBandStop}) {
    const size_t row = limit.insertPoint();
    limit.setPointX(row, x);
    limit.setPointY(row, kBandOverload);
  }
  line.setEnabled(true);
  setup.getLineSettings()->getLimitLinesEnabled()->assign(1);
}

void WriteBandSample(const std::filesystem::path& file, uint32_t position) {
  auto dataset = std::make_unique<Kdl::SA::SaDataset>();
  FillBandSample(*dataset, position);
  Sys::Serialization::SaveFile(*dataset, file, Sys::Serialization::kCreatorPlx4View);
}

namespace {

void Standards(const std::filesystem::path& folder) {
  // A channel-power file is read as the adjacent-channel standard it shares its type with, whose
  // check takes every adjacent channel: the sample holds them all.
  Kdl::SA::ACPStandard chp;
  chp.setName(u"DVB-T 8 MHz");
  chp.setDescription(u"Channel power of a multiplex");
  chp.setSpan(20e6);
  chp.setResolutionBandwidth(30000);
  chp.setVideoBandwidth(300000);
  chp.setSweepTime(0.1);
  chp.setTraceDetector(TraceDetector{1});
  chp.setChannelBandwidth(7.61e6);
  chp.setPowerUnit(AmptUnit::dBm);
  // The neighbouring multiplexes of an 8 MHz raster, one of them in use.
  for (size_t i = 0; i < Kdl::SA::ACPStandard::kTxChannels; ++i) chp.setTxChannelSpacing(i, 8e6);
  // Every row is filled, although only one adjacent channel is declared in use further down. The
  // spacing grows with the index: 8 MHz for the first, 16 MHz for the second.
  for (size_t i = 0; i < Kdl::SA::ACPStandard::kAdjChannels; ++i) {
    chp.setAdjChannelBandwidth(i, 7.61e6);
    chp.setAdjChannelSpacing(i, 8e6 * static_cast<double>(i + 1));
    chp.setAdjChannelAbsLimit(i, -20);
    chp.setAdjChannelRelLimit(i, -40);
    chp.setAdjChannelRelLimitEnabled(i, OffOnType::On);
  }
  chp.setNofAdjChannels(1);
  chp.saveFile(folder / "DVB-T 8 MHz.CHPSTD");

  Kdl::SA::OBWStandard obw;
  obw.setName(u"DVB-T 8 MHz");
  obw.setDescription(u"99 % occupied bandwidth");
  obw.setSpan(40e6);  // five channels: the least span the 99 % bandwidth is measured in
  obw.setResolutionBandwidth(30000);
  obw.setVideoBandwidth(300000);
  obw.setSweepTime(0.1);
  obw.setTraceDetector(TraceDetector{1});
  obw.setChannelBandwidth(8e6);
  obw.saveFile(folder / "DVB-T 8 MHz.OBWSTD");

  Kdl::SA::TDMAStandard tdma;
  tdma.setName(u"GSM burst");
  tdma.setDescription(u"One time slot of 577 us");
  tdma.setResolutionBandwidth(1000000);
  tdma.setVideoBandwidth(3000000);
  // A sweep of 1 ms is longer than the 577 us burst, so a whole burst fits into one sweep.
  tdma.setSweepTime(0.001);
  tdma.setTraceDetector(TraceDetector{1});
  tdma.setBurstLength(577e-6);
  tdma.saveFile(folder / "GSM burst.TDMSTD");

  // The emission masks: the channel and two segments either side, limits relative to it.
  const struct {
    // Offsets from the channel centre and resolution bandwidth in Hz, limit in dB. The outer
    // segments reach 12 MHz here, not 10 MHz as in the table used for the mask dataset.
    double start, stop, rbw, limit;
    SemLimitCheckMode mode;
  } segments[5] = {{-12e6, -6e6, 100000, -60, SemLimitCheckMode::Relative},
                   {-6e6, -3.9e6, 30000, -45, SemLimitCheckMode::Relative},
                   {-3.9e6, 3.9e6, 30000, 0, SemLimitCheckMode::ReferenceChannel},
                   {3.9e6, 6e6, 30000, -45, SemLimitCheckMode::Relative},
                   {6e6, 12e6, 100000, -60, SemLimitCheckMode::Relative}};
  for (const bool tv : {false, true}) {
    Kdl::SA::SEMStandard sem;
    sem.setType(tv ? Kdl::SA::SEMStandard::SEMType::Tv
                   : Kdl::SA::SEMStandard::SEMType::SpectrumAnalyzer);
    sem.setName(tv ? u"DVB-T critical" : u"DVB-T non-critical");
    sem.setDescription(u"8 MHz channel");
    sem.setNrOfSegments(5);
    for (size_t i = 0; i < 5; ++i) {
      const auto& g = segments[i];
      sem.setRangeStart(i, g.start);
      sem.setRangeStop(i, g.stop);
      // The TV mask is measured with the 10 kHz its editor holds for every segment.
      sem.setRBW(i, tv ? 10000 : g.rbw);
      sem.setLimitCheckMode(i, g.mode);
      // The TV variant is 7 dB stricter, so -45 becomes -52. The absolute limits start from -30
      // dBm and are the same for both variants, for example -75 dBm.
      sem.setLimitStartRel(i, g.limit - (tv ? 7.0 : 0.0));
      sem.setLimitStopRel(i, g.limit - (tv ? 7.0 : 0.0));
      sem.setLimitStartAbs(i, -30 + g.limit);
      sem.setLimitStopAbs(i, -30 + g.limit);
    }
    // The extension follows the type set above, so the two must be chosen by the same flag.
    sem.saveFile(folder / (tv ? "DVB-T critical.TVSEM" : "DVB-T non-critical.SEMSTD"));
  }

  const struct {
    // Holds what differs between the three broadcast standards, including the file extension; the
    // loop below gives them all the same remaining settings.
    Sys::Ta::Enum::TvStandard::Type standard;
    const char16_t* name;
    double bandwidth;
    const char* file;
  } profiles[3] = {
      {Sys::Ta::Enum::TvStandard::DvbTH, u"DVB-T 8 MHz", 8e6, "DVB-T 8 MHz.DVBSTD"},
      {Sys::Ta::Enum::TvStandard::IsdbT, u"ISDB-T 6 MHz", 6e6, "ISDB-T 6 MHz.ISDSTD"},
      {Sys::Ta::Enum::TvStandard::DvbT2, u"DVB-T2 8 MHz", 8e6, "DVB-T2 8 MHz.DVBT2STD"}};
  for (const auto& p : profiles) {
    Kdl::Ta::Dvb::DVBStandard dvb;
    dvb.setTvStandard(p.standard);
    dvb.setName(p.name);
    dvb.setDescription(u"Received multiplex");
    dvb.setResolutionBandwidth(30000);
    dvb.setVideoBandwidth(300000);
    dvb.setSweepTime(0.1);
    dvb.setTraceDetector(TraceDetector{1});
    dvb.setChannelBandwidth(p.bandwidth);
    dvb.setPowerUnit(Unit::dBuV);
    dvb.setSpan(20e6);
    dvb.saveFile(folder / p.file);
  }
}

}  // namespace

void WriteTableSamples(const std::filesystem::path& folder) {
  // The folders must exist before anything is saved into them. Folders already present are
  // accepted, so the function can run again on the same target.
  for (const char* kind :
       {"Limit Lines", "Channel Tables", "Transducers", "Cable Models", "Standards"})
    std::filesystem::create_directories(folder / kind);

  Kdl::SA::LimitLine line;
  line.setName("UHF overload");
  line.setDescription("Receiver input limit");
  line.setLimitType(LimitType::Upper);
  // Flat in the band, a step down over the LTE downlink above 790 MHz.
  const double points[4][2] = {{470e6, -30}, {790e6, -30}, {790e6, -40}, {862e6, -40}};
  // The two entries at 790 MHz form the vertical step from -30 to -40. Each row index comes from
  // insertPoint, so both coordinates land in the row just made.
  for (const auto& p : points) {
    const size_t row = line.insertPoint();
    line.setPointX(row, p[0]);
    line.setPointY(row, p[1]);
  }
  line.saveFile(folder / "Limit Lines" / "UHF overload.ABSLIM");

  Kdl::SA::ChannelTable channels;
  channels.setName("Europe UHF");
  channels.setDescription("Bands III to V");
  Kdl::SA::FrequencyBand band3;
  band3.setName("Band III");
  // Eight channels from 5 reach channel 12 at 177.5 + 7 * 7 = 226.5 MHz. The UHF band below runs
  // from 21 to 60, ending at 474 + 39 * 8 = 786 MHz, on the same raster as BandChannelCentre().
  band3.setFirstChannel(5);
  band3.setNumberOfChannels(8);
  band3.setFirstCenterFrequency(177.5e6);
  band3.setSpacing(7e6);
  channels.insertBand(band3);
  Kdl::SA::FrequencyBand uhf;
  uhf.setName("Band IV/V");
  uhf.setFirstChannel(21);
  uhf.setNumberOfChannels(40);
  uhf.setFirstCenterFrequency(474e6);
  uhf.setSpacing(8e6);
  channels.insertBand(uhf);
  channels.saveFile(folder / "Channel Tables" / "Europe UHF.CHNTAB");

  // A log-periodic antenna: its antenna factor rises with frequency.
  Sys::SA::Transducer antenna(1);
  antenna.setName(u"Log-periodic antenna");
  antenna.setDescription(u"Antenna factor");
  antenna.setUnit(Unit::dBuV_m);
  // Seven points from 400 to 1000 MHz; the extra 1 Hz keeps the last one even if the summed steps
  // were rounded. The factor rises from about 22.3 to 30.6 dB, with the sine adding a small
  // ripple.
  for (double f = 400e6; f <= 1000e6 + 1; f += 100e6)
    antenna.insertPoint({f, 20.0 * std::log10(f / 1e6) - 29.8 + 0.4 * std::sin(f / 1.3e8)}, 0);
  antenna.saveFile(folder / "Transducers" / "Log-periodic antenna.PRITRD");

  // RG-213: 0.66 c, attenuation in dB/m (as the table keeps it) rising with the root of the
  // frequency: 0.066 dB/m at 100 MHz, 0.24 dB/m at 1 GHz.
  Kdl::SA::CableModel cable;
  cable.setName("RG-213");
  cable.setDescription("50 ohm solid PE");
  cable.setPropagationVelocity(0.66 * Kdl::SA::CableModel::kSpeedOfLight);
  // The attenuation has a part growing with the root of the frequency and a smaller linear part:
  // at 100 MHz, 0.062 + 0.004 = 0.066. Rounding to four decimals turns 0.020006 at 10 MHz into
  // 0.0200.
  for (double f : {10e6, 50e6, 100e6, 200e6, 400e6, 700e6, 1000e6, 2000e6, 3000e6}) {
    const size_t row = cable.insertPoint();
    cable.setPointFrequency(row, f);
    // To 0.1 mdB per metre: the editor's cells hold that much of a value.
    cable.setPointAttenuation(
        row, std::round((0.0062 * std::sqrt(f / 1e6) + 0.00004 * f / 1e6) * 1e4) / 1e4);
  }
  cable.saveFile(folder / "Cable Models" / "RG-213.CBLMOD");

  Standards(folder / "Standards");
}

}  // namespace medax_samples
