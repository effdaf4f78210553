// The settings getters, the setup-derived fields of the trace descriptors and the limit lines of
// the trace getter, over datasets written with changed setups and loaded again.

#include <gtest/gtest.h>
#include <kxgen/kxgen.h>
#include <platform/missing.h>
#include <testsupport/status.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Serialization/File.h"
#include "api/DatasetTv.h"
#include "api/Datasets.h"
#include "data_fixtures.h"
#include "setups/SaSetup.h"
#include "test_util.h"

namespace {
namespace dataset_settings_test {

namespace ser = Sys::Serialization;
using namespace Kdl::Api;

namespace {

[[maybe_unused]] constexpr double kMissing = platform::kMissingValue;

template <class R>
R Pattern() {
  R r;
  std::memset(&r, 0x5A, sizeof r);
  return r;
}

template <class R>
bool Untouched(const R& r) {
  const R before = Pattern<R>();
  return std::memcmp(&r, &before, sizeof r) == 0;
}

class DatasetSettings : public ::testing::Test {
 protected:
  ~DatasetSettings() override {
    UnloadDatasets();
    for (GenElems& block : blocks_) GenElemsFree(&block);
  }

  template <class D>
  void load(D& dataset) {
    const std::string file = dir_ / "dataset.set";
    ser::SaveFile(dataset, file, ser::kCreatorPlx4View);
    ASSERT_EQ(LoadDataset(file), 0);
  }
  void loadNetwork(const std::function<void(Kdl::SA::NaSetup&)>& change) {
    Kdl::SA::NaDataset network;
    medax_fixtures::FillNetworkAnalyzerDataset(network);
    change(*network.getSetup());
    load(network);
  }
  void loadSpectrum(const std::function<void(Kdl::SA::SaDataset&)>& change) {
    Kdl::SA::SaDataset spectrum;
    medax_fixtures::FillSpectrumDataset(spectrum);
    change(spectrum);
    load(spectrum);
  }
  void loadDistanceToFault(const std::function<void(Kdl::SA::DtfSetup&)>& change) {
    Kdl::SA::DtfDataset dtf;
    medax_fixtures::FillDistanceToFaultDataset(dtf);
    change(*dtf.getSetup());
    load(dtf);
  }

  SwpSwRg traces(int16_t trace, int16_t* status = nullptr) {
    SwpSwRg rg{};
    int16_t st = 77, changed = 9;
    GetTraces(&st, 1, &changed, 0, 0, trace, &rg);
    if (status) *status = st;
    for (SwpYserie* s : {&rg.trace1, &rg.trace1Second, &rg.trace2, &rg.trace2Second, &rg.limitLine1,
                         &rg.limitLine2})
      if (s->samples) blocks_.push_back(s->samples);
    return rg;
  }
  static std::vector<double> samples(const SwpYserie& series) {
    GenElems block = series.samples;
    const auto* p = static_cast<const double*>(GenElemsLock(&block));
    std::vector<double> v(p, p + series.pointCount);
    GenElemsUnlock(&block);
    return v;
  }

  medax_test::TempDir dir_;
  std::vector<GenElems> blocks_;
};

// A limit line of two points, valid and named.
void SetLine(Kdl::SA::LimitLineSetting& s, Sys::Unit::Type xUnit, double x0, double x1, double y0,
             double y1) {
  auto& line = s.getLimitLine();
  line.setName("L");
  line.setXUnit(xUnit);
  line.setYUnit(Sys::Unit::dBm);
  for (const auto& [x, y] : {std::pair{x0, y0}, std::pair{x1, y1}}) {
    const size_t row = line.insertPoint();
    line.setPointX(row, x);
    line.setPointY(row, y);
  }
  s.setEnabled(true);
}

TEST_F(DatasetSettings, WithoutTheirKindStatusZeroAndNothingWritten) {
  Kdl::SA::PmDataset meter;
  medax_fixtures::FillPowerMeterDataset(meter);
  for (const bool loaded : {false, true}) {
    if (loaded) load(meter);
    auto check = [&](const char* name, auto getter, auto record) {
      record = Pattern<decltype(record)>();
      int16_t status = 77;
      getter(&status, &record);
      EXPECT_EQ(MedaxStatus(status), MEDAX_OK) << name;
      EXPECT_TRUE(Untouched(record)) << name << (loaded ? " (power meter)" : "");
    };
    auto indexed = [](auto f) { return [f](int16_t* s, auto* r) { f(s, 2, r); }; };
    check("frequency", GetFrequencySettings, SwpSuFrequencySettings{});
    check("amplitude", indexed(GetAmplitudeSettings), SwpSuAmplitudeSettings{});
    check("bandwidth", GetBandwidthSettings, SwpSuBandwidthSettings{});
    check("sweep", GetSweepSettings, SwpSuSweepSettings{});
    check("line", indexed(GetLineSettings), SwpSuLineSettings{});
    check("measurement", indexed(GetMeasurementSettings), SwpSuMeasurementSettings{});
    check("marker", GetMarkerSettings, SwpSuMarkerSettings{});
    if (!loaded) {
      check("trace", indexed(GetTraceSettings), SwpSuTraceSettings{});
      check("power meter", GetPowerMeterSettings, SwpSuPowerMeterSettings{});
    }
  }
  // A power meter has one trace setting: it is shown.
  auto trace = Pattern<SwpSuTraceSettings>();
  int16_t status = 77;
  GetTraceSettings(&status, 0, &trace);
  EXPECT_EQ(MedaxStatus(status), MEDAX_OK);
  EXPECT_EQ(trace.showTrace, 1);
  trace.showTrace = 0x5A;
  EXPECT_TRUE(Untouched(trace));

  auto pm = Pattern<SwpSuPowerMeterSettings>();
  GetPowerMeterSettings(&status, &pm);
  EXPECT_EQ(std::string(pm.text3), "Model 2 text 3");
  EXPECT_EQ(pm.sensorKind, 2);
  EXPECT_EQ(+pm.frequency, meter.getSetup()->getFrequency()->getValue());
}

TEST_F(DatasetSettings, NetworkAnalyzerChannelsByIndex) {
  loadNetwork([](Kdl::SA::NaSetup& s) {
    auto& center = *s.getFrequencySetup()->getCenterFrequencySetup();
    center.getStartFreq(0)->assign(1.5e9);
    center.getStopFreq(0)->assign(2.5e9);
    center.getAutoSpan(0)->assign(1);
    auto& a = *s.getAmplitudeSetup();
    a.getMagnitudeReferenceLevel(0)->assign(-10);
    a.getMagnitudeReferenceLevel(1)->assign(-30);
    a.getReflectionCoefficientUnit(0)->assign(0);
    a.getReflectionCoefficientUnit(1)->assign(1);
    a.getTrackingGeneratorEnabled()->assign(1);
    a.getVectorVoltmeterReferenceMagnitude()->assign(-3.5);
    a.getVectorVoltmeterReferencePhase()->assign(30);
    a.getVectorVoltmeterReferenceEnabled()->assign(1);
    auto& m = *s.getMeasurementSetup();
    m.getClientMeasurementFormat(0)->assign(3);
    m.getClientMeasurementFormat(1)->assign(4);
    m.getPhaseUnwrap(1)->assign(1);
    s.getBandwidthSetup()->getRbwValue(0)->assign(3000);
    s.getTraceSetup()->getShowTrace(1)->assign(1);
    s.getMarkerSetup()->getMarkerNdbDownValue(4)->assign(-6);
    auto& table = s.getFrequencySetup()->getChannelTable(1)->getChannelTable();
    table.setName("Second");
    table.insertBand(Kdl::SA::FrequencyBand());
  });

  int16_t status = 77;
  auto f = Pattern<SwpSuFrequencySettings>();
  GetFrequencySettings(&status, &f);
  EXPECT_EQ(MedaxStatus(status), MEDAX_OK);
  EXPECT_EQ(+f.startFreq, 1.5e9);
  EXPECT_EQ(+f.stopFreq, 2.5e9);
  EXPECT_EQ(f.autoSpan, 1);
  EXPECT_EQ(f.channelTableName[0], 0);  // channel 1 has no table
  EXPECT_EQ(std::string(f.channelTableName2), "Second");
  EXPECT_EQ(+f.visionCarrier, +Pattern<SwpSuFrequencySettings>().visionCarrier);
  EXPECT_EQ(+f.channelNumberLong, +Pattern<SwpSuFrequencySettings>().channelNumberLong);

  // Index 2 and 3 read channel 2, every other index channel 1.
  for (const auto& [index, level, unit] :
       {std::tuple{0, -10.0, 35}, std::tuple{1, -10.0, 35}, std::tuple{2, -30.0, 36},
        std::tuple{3, -30.0, 36}, std::tuple{-4, -10.0, 35}}) {
    auto a = Pattern<SwpSuAmplitudeSettings>();
    GetAmplitudeSettings(&status, static_cast<int16_t>(index), &a);
    EXPECT_EQ(+a.referenceLevel, level) << index;
    EXPECT_EQ(a.reflectionCoefficientUnit, unit) << index;
    EXPECT_EQ(a.trackingGeneratorOn, 1);
    EXPECT_EQ(a.primaryTransducerOn, 0x5A);  // spectrum only
  }

  auto m = Pattern<SwpSuMeasurementSettings>();
  GetMeasurementSettings(&status, 3, &m);
  EXPECT_EQ(m.measMode, 1);
  EXPECT_EQ(m.measFormat, 1);  // mode 1, a channel's second trace
  EXPECT_EQ(m.phaseUnwrap, 1);
  GetMeasurementSettings(&status, 0, &m);
  EXPECT_EQ(m.measFormat, 3);
  EXPECT_EQ(m.phaseUnwrap, 0);

  auto b = Pattern<SwpSuBandwidthSettings>();
  GetBandwidthSettings(&status, &b);
  EXPECT_EQ(+b.rbw, 3000.0);
  EXPECT_EQ(b.vbwAuto, 0x5A);
  EXPECT_EQ(b.vbwIndicator, 0x5A);

  auto k = Pattern<SwpSuMarkerSettings>();
  GetMarkerSettings(&status, &k);
  EXPECT_EQ(+k.marker5.nDbDown, -6.0);
  EXPECT_EQ(k.marker5.noiseOn, 0x5A);
  EXPECT_EQ(+k.zoomCenter, +Pattern<SwpSuMarkerSettings>().zoomCenter);

  // Format 3 on channel 1 shows the first trace of each channel.
  for (const auto& [index, shown] : {std::pair{0, 1}, std::pair{1, 0}, std::pair{2, 1}}) {
    auto t = Pattern<SwpSuTraceSettings>();
    GetTraceSettings(&status, static_cast<int16_t>(index), &t);
    EXPECT_EQ(t.showTrace, shown) << index;
    EXPECT_EQ(t.traceMath, 0) << index;
    EXPECT_EQ(t.traceMathMode, 1);
    EXPECT_EQ(t.traceStatusBit9, 0x5A);
  }
  EXPECT_EQ(IsDualTraceEnabled(), 1);

  // The vector voltmeter's reference is the amplitude setup's.
  SwpMtVectorVoltMeterDob vvm{};
  GetVectorVoltMeterDob(&status, 0, &vvm);
  EXPECT_EQ(vvm.refEnabled, 1);
  EXPECT_EQ(+vvm.refMagnitude, -3.5);
  EXPECT_EQ(+vvm.refPhase, 30.0);
}

TEST_F(DatasetSettings, NetworkAnalyzerLinesOnlyForTheSelectedTrace) {
  loadNetwork([](Kdl::SA::NaSetup& s) {
    SetLine(*s.getLineSetup()->getLimitLine(1), Sys::Unit::Hertz, 1e9, 2e9, -10, -20);
    s.getTraceSetup()->getTraceGroup()->getSelectedTrace()->set(1);
  });
  for (const auto& [index, filled] :
       {std::pair{0, false}, std::pair{1, true}, std::pair{2, true}, std::pair{5, false}}) {
    auto r = Pattern<SwpSuLineSettings>();
    int16_t status = 77;
    GetLineSettings(&status, static_cast<int16_t>(index), &r);
    EXPECT_EQ(MedaxStatus(status), MEDAX_OK);
    if (!filled) {
      EXPECT_TRUE(Untouched(r)) << index;
      continue;
    }
    EXPECT_EQ(r.limitLine2.valid, 1) << index;
    EXPECT_EQ(r.limitLine2.enabled, 1);
    EXPECT_EQ(std::string(r.limitLine2.name), "L");
    EXPECT_EQ(r.limitLine1.enabled, 0);
    EXPECT_EQ(r.displayLine.on, 0x5A);  // not the network analyzer's
  }
}

TEST_F(DatasetSettings, NetworkAnalyzerTraceScalesAndLimitLines) {
  loadNetwork([](Kdl::SA::NaSetup& s) {
    auto& a = *s.getAmplitudeSetup();
    a.getMagnitudeReferenceLevel(0)->assign(-10);
    a.getMagnitudeReferenceLevel(1)->assign(-30);
    a.getGroupDelayReferenceLevel(1)->assign(2e-8);
    s.getMeasurementSetup()->getPhaseUnwrap(0)->assign(1);
    auto& center = *s.getFrequencySetup()->getCenterFrequencySetup();
    center.getStartFreq(0)->assign(1e9);
    center.getStopFreq(0)->assign(2e9);
    SetLine(*s.getLineSetup()->getLimitLine(0), Sys::Unit::Hertz, 1e9, 2e9, -10, -20);
  });
  int16_t status = 77;
  SwpSwRg rg = traces(0, &status);
  EXPECT_EQ(MedaxStatus(status), MEDAX_OK);
  EXPECT_EQ(+rg.trace1.levelReference, -10.0);
  EXPECT_EQ(rg.trace1.displayUnit, 25);  // the magnitude's dB
  EXPECT_EQ(rg.trace1.phaseUnwrapped, 1);
  EXPECT_EQ(+rg.trace1Second.levelReference, -10.0);
  // The memory trace keeps its own scales, and shows its values' unit.
  const auto v = [](uint32_t k) { return medax_fixtures::FixtureNaMemoryValue(0, k); };
  EXPECT_EQ(+rg.trace2.levelRange, v(0));
  EXPECT_EQ(+rg.trace2.levelReference, v(2));
  EXPECT_EQ(+rg.trace2.phaseRange, v(4));
  EXPECT_EQ(+rg.trace2.valueC, v(9));
  EXPECT_EQ(+rg.trace2.groupDelayRange, v(15));
  EXPECT_EQ(rg.trace2.reflectionUnit, 36);  // stored unit 1: mrho
  EXPECT_EQ(rg.trace2.displayUnit, rg.trace2.valueUnit);
  EXPECT_EQ(rg.trace2.phaseUnwrapped, 1);

  // Limit line 1 over the frequency range; limit line 2 is empty and stays off.
  EXPECT_EQ(rg.limitLine1.seriesOn, 1);
  EXPECT_EQ(rg.limitLine1.pointCount, 631);
  const std::vector<double> line = samples(rg.limitLine1);
  for (int i : {0, 300, 630}) EXPECT_NEAR(line[i], -10 - 10.0 * i / 631, 1e-9) << i;
  EXPECT_EQ(rg.limitLine2.seriesOn, 0);
  EXPECT_EQ(rg.limitLine2.samples, 0u);

  // Traces 2 and 3 are the second display channel's.
  rg = traces(2);
  EXPECT_EQ(+rg.trace1.levelReference, -30.0);
  EXPECT_EQ(+rg.trace1.groupDelayReference, 2e-8);
}

TEST_F(DatasetSettings, LimitLinesOverTheSweepTime) {
  for (const auto& [source, start] : {std::pair{1u, 0.001}, std::pair{0u, 0.0}}) {
    loadNetwork([source = source](Kdl::SA::NaSetup& s) {
      auto& sweep = *s.getSweepSetup();
      sweep.getTriggerSource(0)->assign(source);
      sweep.getTriggerDelay(0)->assign(0.001);
      sweep.getSweepTime(0)->assign(0.01);
      SetLine(*s.getLineSetup()->getLimitLine(0), Sys::Unit::Second, 0, 0.02, 0, 20);
      SetLine(*s.getLineSetup()->getLimitLine(1), Sys::Unit::Hertz, 0, 0.02, 0, 40);
    });
    const SwpSwRg rg = traces(0);
    // Both lines take the range of line 1's unit: the sweep from the trigger delay.
    const std::vector<double> one = samples(rg.limitLine1), two = samples(rg.limitLine2);
    for (int i : {0, 630}) {
      const double x = start + i * 0.01 / 631;
      EXPECT_NEAR(one[i], x * 1000, 1e-9) << source << " " << i;
      EXPECT_NEAR(two[i], x * 2000, 1e-9) << source << " " << i;
    }
  }
}

TEST_F(DatasetSettings, DistanceToFault) {
  for (const uint32_t mode : {2u, 0u}) {
    loadDistanceToFault([mode](Kdl::SA::DtfSetup& s) {
      auto& a = *s.getAmplitudeSetup();
      a.getReferenceLevel()->assign(-20);
      a.getSecondReferenceLevel()->assign(-40);
      a.getAmplitudeUnit()->assign(1);  // dBmV
      s.getMeasurementSetup()->getMeasurementMode()->assign(mode);
      s.getMeasurementSetup()->getMeasurementPort()->assign(1);
      s.getTraceSetup()->getShowMemoryTrace(0)->assign(1);
      s.getTraceSetup()->getShowTrace(0)->assign(1);
    });
    // Modes above 1 read the second magnitude scale.
    const bool second = mode > 1;
    SwpSwRg rg{};
    rg.limitLine1.pointCount = 7;
    int16_t status = 77, changed = 9;
    GetTraces(&status, 1, &changed, 0, 0, 0, &rg);
    for (SwpYserie* s : {&rg.trace1, &rg.trace1Second, &rg.trace2, &rg.trace2Second})
      if (s->samples) blocks_.push_back(s->samples);
    EXPECT_EQ(MedaxStatus(status), MEDAX_OK);
    EXPECT_EQ(+rg.trace1.levelReference, second ? -40.0 : -20.0);
    EXPECT_EQ(rg.trace1.displayUnit, second ? 23 : 25);
    EXPECT_EQ(+rg.trace2.levelReference, medax_fixtures::FixtureDtfMemoryValue(2));
    EXPECT_EQ(+rg.trace2.cableLossRange, medax_fixtures::FixtureDtfMemoryValue(9));
    EXPECT_EQ(rg.limitLine1.pointCount, 7);  // no limit lines here
    EXPECT_EQ(rg.limitLine1.samples, 0u);

    auto a = Pattern<SwpSuAmplitudeSettings>();
    GetAmplitudeSettings(&status, 0, &a);
    EXPECT_EQ(+a.referenceLevel, second ? -40.0 : -20.0);
    EXPECT_EQ(a.amplitudeUnit, second ? 23 : 25);
    EXPECT_EQ(a.reflectionCoefficientUnit == 0x5A, second);
    auto m = Pattern<SwpSuMeasurementSettings>();
    GetMeasurementSettings(&status, 0, &m);
    EXPECT_EQ(m.bridgeMode, 1);
    EXPECT_EQ(+m.velocityFactor, 1.0);
    auto t = Pattern<SwpSuTraceSettings>();
    GetTraceSettings(&status, 0, &t);
    EXPECT_EQ(t.showTrace, 1);
    EXPECT_EQ(t.traceMathMode, 1);
    EXPECT_EQ(t.traceMath, 0x5A);  // the mode has no trace mathematics
    auto b = Pattern<SwpSuBandwidthSettings>();
    GetBandwidthSettings(&status, &b);
    EXPECT_NE(b.vbwAuto, 0x5A);
  }
  EXPECT_EQ(IsDualTraceEnabled(), 0);
}

TEST_F(DatasetSettings, SpectrumTracesScalesAndLimitLines) {
  loadSpectrum([](Kdl::SA::SaDataset& d) {
    d.applicationData.trace2.setStateFlag(true);
    d.applicationData.memoryTrace2.setStateFlag(true);
    Kdl::SA::SaSetup& s = *d.getSetup();
    auto& a = *s.getAmplitudeSettings();
    a.getReferenceLevel(0)->assign(-20);
    a.getReferenceOffset()->assign(3);
    a.getRfInput()->assign(2);
    a.getScaleRange(1)->assign(50);
    a.getAmplitudeUnit(1)->assign(2);  // dBuV
    auto& center = *s.getFrequencySettings()->getCenterFrequencySetup();
    center.getStartFreq(0)->assign(1e9);
    center.getStopFreq(0)->assign(2e9);
    // Line 1, empty, decides the range by its x unit.
    s.getLineSettings()->getLimitLine(0)->getLimitLine().setXUnit(Sys::Unit::Hertz);
    SetLine(*s.getLineSettings()->getLimitLine(1), Sys::Unit::Hertz, 1e9, 2e9, -10, -20);
    s.getTraceSettings()->getShowTrace(1)->assign(1);
  });
  int16_t status = 77;
  SwpSwRg rg = traces(1, &status);
  EXPECT_EQ(MedaxStatus(status), MEDAX_OK);
  EXPECT_EQ(+rg.trace1.levelReference, -20.0);
  EXPECT_EQ(+rg.trace1.levelRange, 50.0);
  EXPECT_EQ(+rg.trace1.valueA, 3.0);
  EXPECT_EQ(rg.trace1.impedance, 2);
  EXPECT_EQ(rg.trace1.displayUnit, 24);  // dBuV
  // The memory trace of trace 2 keeps the scales it was taken with.
  EXPECT_EQ(+rg.trace2.levelRange, 11.0);
  EXPECT_EQ(+rg.trace2.levelReference, -21.0);
  EXPECT_EQ(+rg.trace2.levelAux, 5.0);
  EXPECT_EQ(+rg.trace2.valueA, 2e6);
  EXPECT_EQ(rg.trace2.impedance, 2);
  EXPECT_EQ(rg.trace2.scaleMode, 0);  // stored type 1
  EXPECT_EQ(rg.trace2.displayUnit, rg.trace2.valueUnit);
  // Only limit line 2 has points: over the frequency range.
  EXPECT_EQ(rg.limitLine1.samples, 0u);
  const std::vector<double> line = samples(rg.limitLine2);
  ASSERT_EQ(line.size(), 631u);
  EXPECT_NEAR(line[631 / 2], -10 - 10.0 * (631 / 2) / 631, 1e-9);

  int16_t enabled[2] = {};
  IsTraceEnabled(&status, &enabled[0], 0);
  IsTraceEnabled(&status, &enabled[1], 1);
  EXPECT_EQ(enabled[0], 1);
  EXPECT_EQ(enabled[1], 1);
}

TEST_F(DatasetSettings, SpectrumSettingsAndResults) {
  loadSpectrum([](Kdl::SA::SaDataset& d) {
    Kdl::SA::SaSetup& s = *d.getSetup();
    s.getFrequencySettings()->getVisionCarrier(0)->assign(55.25e6);
    s.getAmplitudeSettings()->getAmplitudeUnit(1)->assign(4);  // W
    s.getTraceSettings()->getTraceMathMode(1)->assign(1);
    s.getLineSettings()->getDisplayLineState(0)->assign(1);
    s.getLineSettings()->getDisplayLinePosition(0)->assign(-30);
    s.getMeasurementSettings()->getChannelPowerPerHertzMode()->assign(1);
    s.getMeasurementSettings()->getCarrierNoiseBandwidth()->assign(4e6);
    s.getMarkerSettings()->getNdbDownValue(0)->assign(-3);
    s.getSemSettings()->getNrOfSegmentsInStandard()->set(5);
    s.getAcpSettings()->getAcpDisplayMode()->assign(0);
    s.getAMModDepthSettings()->getAMModDepthThreshold()->assign(-50);
    s.getAMModDepthSettings()->getAMModDepthThresholdEnabled()->assign(1);
    s.getSweepSettings()->getGateLength(0)->assign(1e-3);
    s.getMeasurementSettings()->getTvStandard()->assign(3);  // DVB-T2
  });
  int16_t status = 77;
  auto f = Pattern<SwpSuFrequencySettings>();
  GetFrequencySettings(&status, &f);
  EXPECT_EQ(MedaxStatus(status), MEDAX_OK);
  EXPECT_EQ(+f.visionCarrier, 55.25e6);
  EXPECT_EQ(f.channelTableName2[0], 0x5A);

  // Amplitude index 2 and trace index 1 read the second trace.
  auto a = Pattern<SwpSuAmplitudeSettings>();
  GetAmplitudeSettings(&status, 2, &a);
  EXPECT_EQ(a.amplitudeUnit, 4);
  EXPECT_EQ(+a.phaseScaleRange, +Pattern<SwpSuAmplitudeSettings>().phaseScaleRange);
  auto t = Pattern<SwpSuTraceSettings>();
  GetTraceSettings(&status, 1, &t);
  EXPECT_EQ(t.traceMathMode, 2);
  EXPECT_EQ(t.traceChanged, 1);     // the fixture's dirty flag
  EXPECT_EQ(t.traceStatusBit9, 1);  // its trace status 0x4200

  auto l = Pattern<SwpSuLineSettings>();
  GetLineSettings(&status, 3, &l);
  EXPECT_EQ(l.displayLine.on, 1);
  EXPECT_EQ(+l.displayLine.level, -30.0);
  EXPECT_EQ(l.limitLine1.valid, 1);  // a line without points is valid

  auto sweep = Pattern<SwpSuSweepSettings>();
  GetSweepSettings(&status, &sweep);
  EXPECT_EQ(+sweep.gateLength, 1e-3);

  auto dvb = Pattern<SwpSuDvbSettings>();
  GetDvbSpectrumSettings(&status, &dvb);
  EXPECT_EQ(+dvb.carrierNoiseBandwidth, 4e6);
  EXPECT_EQ(+dvb.rfFrequency, +Pattern<SwpSuDvbSettings>().rfFrequency);  // the TV's field

  auto sem = Pattern<SwpSuSEMSettings>();
  GetSEMSettings(&status, &sem);
  EXPECT_EQ(sem.segmentCount, 5);
  auto acp = Pattern<SwpSuAcpAclrSettings>();
  GetACPACLRSettings(&status, &acp);
  EXPECT_EQ(acp.displayMode, 0);
  EXPECT_EQ(+acp.txChannelSpacings[11], +Pattern<SwpSuAcpAclrSettings>().txChannelSpacings[11]);

  // Results that read the setup.
  SwpMtChannelPowerDob power{};
  GetChannelPowerDob(&status, 0, &power);
  EXPECT_EQ(power.settingCode, 1);
  SwpMtAcpAclrDob adjacent{};
  GetAcpAclrDob(&status, 0, &adjacent);
  EXPECT_EQ(+adjacent.lowerAdjPower[2], -42.0);  // display mode 0: the first set
  EXPECT_EQ(+adjacent.upperAdjPower[2], -142.0);
  SwpMtAMModulationDepthDob depth{};
  GetAMModulationDepthDob(&status, &depth);
  EXPECT_EQ(+depth.thresholdLevel, -50.0);
  EXPECT_EQ(depth.thresholdCode, 1);
  // Without a TV dataset the TV result gets only the spectrum's TV standard, and no status.
  auto dvbResult = std::make_unique<SwpMtDvbDob>(Pattern<SwpMtDvbDob>());
  status = 77;
  GetDvbDob(&status, 0, dvbResult.get());
  EXPECT_EQ(status, 77);
  EXPECT_EQ(dvbResult->standard, 2);
  dvbResult->standard = 0x5A;
  EXPECT_TRUE(Untouched(*dvbResult));
  SwpMtSEMDob mask{};
  GetSEMDob(&status, &mask);
  blocks_.push_back(mask.trace.samples);
  const auto& amplitude = *Loaded().spectrum->getSetup()->getAmplitudeSettings();
  EXPECT_EQ(+mask.trace.levelReference, amplitude.getReferenceLevel(0)->getValue());
  EXPECT_EQ(+mask.trace.levelRange, amplitude.getScaleRange(0)->getValue());
  EXPECT_EQ(mask.trace.displayUnit, 22);  // trace 0 in dBm
}

}  // namespace

}  // namespace dataset_settings_test
}  // namespace
