#include "data_samples.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>

#include "Serialization/File.h"
#include "data_fixtures.h"
#include "setups/CalibrationSetups.h"
#include "setups/DtfMeasurementSetup.h"
#include "setups/DtfSetup.h"
#include "setups/FrequencySetups.h"
#include "setups/ModeTraceMarkerSetups.h"
#include "setups/NaMeasurementSetup.h"
#include "setups/NaSetup.h"
#include "setups/SaAmplitudeSettings.h"
#include "setups/SaMeasurementSettings.h"
#include "setups/SaSemSettings.h"
#include "setups/SaSetup.h"
#include "setups/SaTraceMarkerSettings.h"
#include "tables/TableSettings.h"

namespace medax_samples {

namespace {

namespace SA = Sys::SA;
namespace Unit = Sys::Unit;
constexpr double kPi = std::numbers::pi;

// A small deterministic generator (the same samples on every platform).
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed) {}
  double uniform() {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return ((state_ >> 11) + 0.5) / 9007199254740992.0;
  }
  double gauss() { return std::sqrt(-2.0 * std::log(uniform())) * std::cos(2.0 * kPi * uniform()); }

 private:
  uint64_t state_;
};

// The trace's frame: points, x range and unit, shown.
void Frame(SA::Spectrum& trace, uint32_t points, double xStart, double xStop, Unit::Type xUnit) {
  trace.setNumberOfPoints(points);
  trace.setValidPointCount(points);
  trace.setRange(1, points - 1);
  trace.setXStart(xStart);
  trace.setXStop(xStop);
  trace.setXUnit(xUnit, 0);
  trace.setStateFlag(true);
}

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
  for (uint32_t m = 0; m < 6; ++m) {
    if (auto* marker = trace.getMarker(m)) marker->setEnabled(false);
  }
  uint32_t m = 0;
  for (uint32_t k : points) {
    auto& marker = *trace.getMarker(m);
    marker.setEnabled(true);
    marker.getPosition().setValue(trace.pointIndexToX(k));
    marker.getPosition().setValid(true);
    marker.getLevel().setValue(trace.getYSeries(0).getValues()[k]);
    marker.getLevel().setValid(true);
    marker.getMarkerType().setValue(MarkerType{0});
    marker.getOnOffValue().setValue(OffOnType::On);
    ++m;
  }
}

double Db(double power) {
  return 10.0 * std::log10(power);
}

}  // namespace

std::complex<double> ReflectionAt(double f) {
  constexpr double kR = 45.0, kQ = 6.0, kZ0 = 50.0;
  constexpr double kDelay = 2 * 0.5 / (0.66 * 299792458.0);  // there and back through the cable
  const std::complex<double> z(kR, kR * kQ * (f / kResonance - kResonance / f));
  const double cableLoss = std::pow(10.0, -0.15 / 20.0);
  return (z - kZ0) / (z + kZ0) * std::polar(cableLoss, -2 * kPi * f * kDelay);
}

void FillReflectionSample(Kdl::SA::NaDataset& dataset, uint32_t format) {
  medax_fixtures::FillNetworkAnalyzerDataset(dataset, {.points = kReflectionPoints});
  dataset.header.setWstring10(u"Sample");
  dataset.header.setWstring11(u"UHF antenna S11");
  auto& app = dataset.applicationData;
  const uint32_t n = kReflectionPoints;
  Noise noise(3);
  std::vector<std::complex<double>> gamma(n);
  for (uint32_t k = 0; k < n; ++k) {
    const double f = kReflectionStart + (kReflectionStop - kReflectionStart) * k / (n - 1);
    gamma[k] = ReflectionAt(f) + std::complex<double>(4e-4 * noise.gauss(), 4e-4 * noise.gauss());
  }
  auto& live = *app.trace[0];
  Frame(live, n, kReflectionStart, kReflectionStop, Unit::Hertz);
  live.setMeasurementMode(NaMeasurementMode::Type{1});
  live.setMeasurementFormat(MeasurementFormat::Type{format});
  live.setBridgeMode(BridgeMode{0});  // S11
  Series(live, 0, Unit::dB, [&](uint32_t k) { return 20.0 * std::log10(std::abs(gamma[k])); });
  Series(live, 1, Unit::Degree, [&](uint32_t k) { return std::arg(gamma[k]) * 180.0 / kPi; });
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
  for (uint32_t c = 0; c < centre.getChannelCount(); ++c) {
    centre.getStartFreq(c)->set(kReflectionStart);
    centre.getStopFreq(c)->set(kReflectionStop);
    centre.getCenterFreq(c)->set((kReflectionStart + kReflectionStop) / 2);
    centre.getSpan(c)->set(kReflectionStop - kReflectionStart);
  }
  Kdl::SA::NaMeasurementSetup& m = *setup.getMeasurementSetup();
  m.getMeasurementMode()->assign(1);
  m.getClientMeasurementFormat(0)->assign(format);
  m.getMeasurementFormat(0)->assign(format);
  m.getClientBridgeMode(0)->assign(0);
  setup.getTraceSetup()->getShowTrace(0)->assign(1);
  setup.getTraceSetup()->getShowTrace(1)->assign(0);
  // A full one-port calibration over the swept range, still valid.
  Kdl::SA::NaCalibrationSetup& cal = *setup.getCalibrationSetup();
  Kdl::SA::CalibrationSetup& common = *cal.getCalibrationSetup();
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
constexpr Segment kSegments[kSemSegments] = {{-10e6, -6e6, 100e3, -60.0, 3},
                                             {-6e6, -3.9e6, 30e3, -45.0, 3},
                                             {-3.9e6, 3.9e6, 30e3, 0.0, 1},
                                             {3.9e6, 6e6, 30e3, -45.0, 3},
                                             {6e6, 10e6, 100e3, -60.0, 3}};
constexpr double kChannelLevel = -22.0;  // dBm in the resolution bandwidth

// An OFDM channel 7.61 MHz wide: flat top, steep shoulders, the transmitter's noise beyond.
double TransmitterLevel(double offset, Noise& noise) {
  const double edge = 7.61e6 / 2;
  const double d = std::abs(offset);
  double power = std::pow(10.0, (kChannelLevel + 0.4 * noise.gauss()) / 10.0) /
                 (1.0 + std::pow(d / edge, 60.0));
  const double shoulder = -48.0 - 3.0 * std::max(0.0, d - edge) / 1e6;
  power += std::pow(10.0, (kChannelLevel + shoulder) / 10.0);
  power += std::pow(10.0, (-92.0 + 1.2 * noise.gauss()) / 10.0);
  return Db(power);
}

}  // namespace

void FillEmissionMaskSample(Kdl::SA::SaDataset& dataset) {
  medax_fixtures::FillSpectrumDataset(dataset);
  dataset.header.setWstring10(u"Sample");
  dataset.header.setWstring11(u"DVB-T transmitter mask");
  auto& app = dataset.applicationData;
  constexpr uint32_t n = 631;
  const double start = kSemCentre - kSemSpan / 2, stop = kSemCentre + kSemSpan / 2;
  auto offsetAt = [&](uint32_t k) { return -kSemSpan / 2 + kSemSpan * k / (n - 1); };
  Noise noise(7);
  std::vector<double> levels(n);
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
    for (const Segment& s : kSegments)
      if (offset >= s.start && offset <= s.stop)
        return kChannelLevel + s.limit + (s.mode == 1 ? 6.0 : 0.0);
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
    mx.getValues()[k] = kSemCentre + offsetAt(k);
    my.getValues()[k] = static_cast<float>(limitAt(offsetAt(k)));
  }

  // Per segment: the worst point's frequency, its absolute and relative power, the margin.
  auto& sem = app.semLimits;
  sem.reset();
  sem.setValid(true);
  sem.setCount(kSemSegments);
  auto numeric = [](Sys::Numeric<double>& v, double value, Unit::Type unit) {
    v.setValue(value);
    v.setUnit(unit);
    v.setValid(true);
  };
  for (uint32_t i = 0; i < kSemSegments; ++i) {
    const Segment& s = kSegments[i];
    uint32_t worst = 0;
    double margin = -1e9;
    for (uint32_t k = 0; k < n; ++k) {
      const double o = offsetAt(k);
      if (o < s.start || o > s.stop) continue;
      const double m = s.mode == 1 ? levels[k] : levels[k] - (kChannelLevel + s.limit);
      if (m > margin) margin = m, worst = k;
    }
    numeric(sem.getRangeValueA(i), kSemCentre + offsetAt(worst), Unit::Hertz);
    numeric(sem.getRangeValueB(i), levels[worst], Unit::dBm);
    numeric(sem.getRangeValueC(i), levels[worst] - kChannelLevel, Unit::dB);
    numeric(sem.getRangeValueD(i), s.mode == 1 ? 0.0 : margin, Unit::dB);
    sem.setPassFail(i, PassFailType::Type{s.mode == 1 ? 0u : 1u});
  }
  numeric(sem.getTotalValue(), kChannelLevel + Db(7.61e6 / 30e3), Unit::dBm);

  Kdl::SA::SaSetup& setup = *dataset.getSetup();
  setup.getMeasurementSettings()->getMeasurementMode()->assign(7);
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
    s.getLimitCheckModeStandard()->setItemNumber(g.mode, i);
    s.getRelLimitStartStandard()->set(g.limit, i);
    s.getRelLimitStopStandard()->set(g.limit, i);
    s.getAbsLimitStartStandard()->set(kChannelLevel + g.limit, i);
    s.getAbsLimitStopStandard()->set(kChannelLevel + g.limit, i);
  }
  s.getNrOfSegmentsInStandard()->set(kSemSegments);
  setup.getMeasurementSettings()->getSemStandardSetting()->getStandard().setName(u"DVB-T 8 MHz");
}

void WriteEmissionMaskSample(const std::filesystem::path& file) {
  auto dataset = std::make_unique<Kdl::SA::SaDataset>();
  FillEmissionMaskSample(*dataset);
  Sys::Serialization::SaveFile(*dataset, file, Sys::Serialization::kCreatorPlx4View);
}

void FillDistanceToFaultSample(Kdl::SA::DtfDataset& dataset) {
  medax_fixtures::FillDistanceToFaultDataset(dataset);
  dataset.header.setWstring10(u"Sample");
  dataset.header.setWstring11(u"Feeder to the mast top");
  auto& app = dataset.applicationData;
  constexpr uint32_t n = 631;
  constexpr double kResolution = 0.35;  // m, from the swept bandwidth
  Noise noise(13);
  auto level = [&](uint32_t k) {
    const double x = kDtfLength * k / (n - 1);
    double power = std::pow(10.0, (-58.0 + 2.0 * noise.gauss()) / 10.0);
    for (int f = 0; f < 3; ++f) {
      const double d = (x - kFaultDistance[f]) / kResolution;
      // The cable's loss there and back lowers the far reflections.
      const double loss = 2 * 0.045 * kFaultDistance[f];
      power += std::pow(10.0, (kFaultReturnLoss[f] - loss) / 10.0) * std::exp(-d * d);
    }
    return Db(power);
  };
  auto& trace = *app.trace;
  Frame(trace, n, 0.0, kDtfLength, Unit::Meter);
  trace.setDtfMeasurementMode(DtfMeasurementMode::Type{0});
  trace.setMeasurementFormat(MeasurementFormat::Type{0});
  std::vector<double> values(n);
  for (uint32_t k = 0; k < n; ++k) values[k] = level(k);
  for (uint32_t s : {0u, 2u}) Series(trace, s, Unit::dB, [&](uint32_t k) { return values[k]; });
  uint32_t antenna = 0;
  for (uint32_t k = 0; k < n; ++k)
    if (values[k] > values[antenna]) antenna = k;
  Markers(trace, {antenna});
  app.memoryTrace->setStateFlag(false);
  app.dirtyFlag->value = false;
  app.traceStatus->value = 0;
  app.cableLossNumericalResult->value = -2 * 0.045 * kDtfLength;

  Kdl::SA::DtfSetup& setup = *dataset.getSetup();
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
  void (SA::PmIdentifierBase::*setters[6])(const SA::PmText&) = {
      &SA::PmIdentifierBase::setText1, &SA::PmIdentifierBase::setText2,
      &SA::PmIdentifierBase::setText3, &SA::PmIdentifierBase::setText4,
      &SA::PmIdentifierBase::setText5, &SA::PmIdentifierBase::setText6};
  for (uint32_t k = 0; k < 6; ++k) {
    SA::PmText text{};
    std::snprintf(text, sizeof text, "%s", texts[k]);
    (app.identifier.*setters[k])(text);
  }
  app.status.getErrorCode().setValue(PmErrorCode::Type{0});
  Sys::Numeric<double>* values[6] = {&app.values.getValue1(), &app.values.getValue2(),
                                     &app.values.getValue3(), &app.values.getValue4(),
                                     &app.values.getValue5(), &app.values.getValue6()};
  // Forward average, peak envelope, crest factor, burst average, reflected, return loss.
  const Unit::Type units[6] = {Unit::dBm, Unit::dBm, Unit::dB, Unit::dBm, Unit::dBm, Unit::dB};
  for (uint32_t k = 0; k < 6; ++k) {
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
