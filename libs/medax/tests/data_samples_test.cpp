// The sample datasets and tables (data_samples.h) read back through the library: each table passes
// its kind's checks, and each dataset holds the physics it was made with.
#include "data_samples.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <functional>
#include <numbers>
#include <set>

#include "Serialization/File.h"
#include "setups/CalibrationSetups.h"
#include "setups/NaSetup.h"
#include "tables/ACPStandard.h"
#include "tables/CHPStandard.h"
#include "tables/CableModel.h"
#include "tables/ChannelTable.h"
#include "tables/DVBStandard.h"
#include "tables/LimitLine.h"
#include "tables/OBWStandard.h"
#include "tables/SEMStandard.h"
#include "tables/TDMAStandard.h"
#include "tables/Transducer.h"
#include "test_util.h"

namespace {
namespace data_samples_test {

namespace {

namespace ser = Sys::Serialization;
namespace sm = medax_samples;

template <class Table>
std::function<void(const std::filesystem::path&)> Reads() {
  return [](const std::filesystem::path& file) {
    Table table;
    table.loadFile(file);
  };
}

TEST(Samples, EveryTableReadsBackThroughItsKindsChecks) {
  medax_test::TempDir dir;
  sm::WriteTableSamples(dir.path());
  const struct {
    const char* file;
    std::function<void(const std::filesystem::path&)> read;
  } tables[] = {
      {"Limit Lines/UHF overload.ABSLIM", Reads<Kdl::SA::LimitLine>()},
      {"Channel Tables/Europe UHF.CHNTAB", Reads<Kdl::SA::ChannelTable>()},
      {"Transducers/Log-periodic antenna.PRITRD", Reads<Sys::SA::Transducer>()},
      {"Cable Models/RG-213.CBLMOD", Reads<Kdl::SA::CableModel>()},
      // Read as the program reads it: the adjacent-channel standard of the same type.
      {"Standards/DVB-T 8 MHz.CHPSTD", Reads<Kdl::SA::ACPStandard>()},
      {"Standards/DVB-T 8 MHz.OBWSTD", Reads<Kdl::SA::OBWStandard>()},
      {"Standards/GSM burst.TDMSTD", Reads<Kdl::SA::TDMAStandard>()},
      {"Standards/DVB-T non-critical.SEMSTD", Reads<Kdl::SA::SEMStandard>()},
      {"Standards/DVB-T critical.TVSEM", Reads<Kdl::SA::SEMStandard>()},
      {"Standards/DVB-T 8 MHz.DVBSTD", Reads<Kdl::Ta::Dvb::DVBStandard>()},
      {"Standards/ISDB-T 6 MHz.ISDSTD", Reads<Kdl::Ta::Dvb::DVBStandard>()},
      {"Standards/DVB-T2 8 MHz.DVBT2STD", Reads<Kdl::Ta::Dvb::DVBStandard>()},
  };
  for (const auto& t : tables) EXPECT_NO_THROW(t.read(dir.path() / t.file)) << t.file;
}

// The cable model holds dB per metre, as the table's column says: RG-213 loses about 0.07 dB/m
// at 100 MHz and about 0.25 dB/m at 1 GHz.
TEST(Samples, TheCableModelsAttenuationIsPerMetre) {
  medax_test::TempDir dir;
  sm::WriteTableSamples(dir.path());
  Kdl::SA::CableModel cable;
  cable.loadFile(dir.path() / "Cable Models/RG-213.CBLMOD");
  const auto at = [&](double f) {
    for (size_t i = 0; i < cable.getNumberOfPoints(); ++i)
      if (cable.getPointFrequency(i) == f) return cable.getPointAttenuation(i);
    return -1.0;
  };
  EXPECT_NEAR(at(100e6), 0.07, 0.02);
  EXPECT_NEAR(at(1000e6), 0.25, 0.05);
}

// The level of point k of a series.
float At(const Sys::SA::Spectrum& trace, uint32_t series, uint32_t k) {
  return trace.getYSeries(series).getValues()[k];
}

TEST(Samples, TheReflectionIsTheAntennasCalibratedS11) {
  medax_test::TempDir dir;
  const auto file = dir.path() / "s11.set";
  sm::WriteReflectionSample(file, sm::kMagnitudePhase);
  Kdl::SA::NaDataset dataset;
  ser::LoadFile(dataset, file);
  const Sys::SA::NaSpectrum& trace = *dataset.getTraceDOB(0);
  ASSERT_EQ(trace.getNumberOfPoints(), sm::kReflectionPoints);
  for (uint32_t k = 0; k < sm::kReflectionPoints; k += 40) {
    const double f = trace.pointIndexToX(k);
    const std::complex<double> g = sm::ReflectionAt(f);
    EXPECT_NEAR(At(trace, 0, k), 20 * std::log10(std::abs(g)), 0.3) << f;
    const double phase =
        std::remainder(At(trace, 1, k) - std::arg(g) * 180 / std::numbers::pi, 360);
    EXPECT_NEAR(phase, 0.0, 2.0) << f;
  }
  // The match is best at the resonance.
  uint32_t best = 0;
  for (uint32_t k = 1; k < sm::kReflectionPoints; ++k)
    if (At(trace, 0, k) < At(trace, 0, best)) best = k;
  EXPECT_NEAR(trace.pointIndexToX(best), sm::kResonance, 5e6);
  const Kdl::SA::NaCalibrationSetup& cal = *dataset.getSetup()->getCalibrationSetup();
  EXPECT_EQ(cal.getCalibrationSetup()->getCalibrationDataValid()->getItem(), 1u);
  EXPECT_EQ(cal.getCalibrationActive(0)->getItem(), 1u);
  EXPECT_EQ(cal.getCalibrationSetup()->getSerialNumberDuringCalibration()->getValue(), u"100001");
}

TEST(Samples, TheMeasurementsStayWithinTheirLimits) {
  medax_test::TempDir dir;
  // The transmitter meets its emission mask at every point, and each segment says so.
  {
    const auto file = dir.path() / "sem.set";
    sm::WriteEmissionMaskSample(file, false);
    Kdl::SA::SaDataset dataset;
    ser::LoadFile(dataset, file);
    auto& app = dataset.applicationData;
    for (uint32_t k = 0; k < 631; ++k)
      EXPECT_LT(At(app.trace1, 0, k), app.semLimitLine.getYSeries(0).getValues()[k]) << k;
    EXPECT_EQ(app.semLimits.getCount(), sm::kSemSegments);
    for (uint32_t i = 0; i < sm::kSemSegments; ++i)
      EXPECT_NE(static_cast<uint32_t>(app.semLimits.getPassFail(i)), 2u) << i;  // none failed
  }
  // The UHF band stays under its overload line, and the positions differ.
  std::set<float> peaks;
  for (uint32_t position = 0; position < 4; ++position) {
    const auto file = dir.path() / "band.set";
    sm::WriteBandSample(file, position);
    Kdl::SA::SaDataset dataset;
    ser::LoadFile(dataset, file);
    float peak = -1e9f;
    for (uint32_t k = 0; k < 631; ++k)
      peak = std::max(peak, At(dataset.applicationData.trace1, 0, k));
    EXPECT_LT(peak, sm::kBandOverload) << position;
    EXPECT_GT(peak, sm::kBandOverload - 20) << position;
    peaks.insert(peak);
  }
  EXPECT_EQ(peaks.size(), 4u);
}

TEST(Samples, TheFeederAndThePowerSensorReadAsMeasured) {
  medax_test::TempDir dir;
  {
    const auto file = dir.path() / "dtf.set";
    sm::WriteDistanceToFaultSample(file);
    Kdl::SA::DtfDataset dataset;
    ser::LoadFile(dataset, file);
    const Sys::SA::DtfSpectrum& trace = *dataset.getTraceDOB();
    // The live trace in the series a reader takes (and in the one older readers take); its
    // strongest reflection is the antenna's.
    uint32_t strongest = 0;
    for (uint32_t k = 0; k < trace.getNumberOfPoints(); ++k) {
      ASSERT_EQ(At(trace, 0, k), At(trace, 2, k)) << k;
      if (At(trace, 0, k) > At(trace, 0, strongest)) strongest = k;
    }
    EXPECT_NEAR(trace.pointIndexToX(strongest), sm::kFaultDistance[2], 0.2);
  }
  {
    const auto file = dir.path() / "pm.set";
    sm::WritePowerMeterSample(file);
    Kdl::SA::PmDataset dataset;
    ser::LoadFile(dataset, file);
    auto& v = dataset.applicationData.values;
    const double read[6] = {v.getValue1().getValue(), v.getValue2().getValue(),
                            v.getValue3().getValue(), v.getValue4().getValue(),
                            v.getValue5().getValue(), v.getValue6().getValue()};
    EXPECT_EQ(std::set<double>(read, read + 6).size(), 6u);
    for (int k = 0; k < 6; ++k) EXPECT_DOUBLE_EQ(read[k], sm::kPmReadings[k]) << k;
    // Forward and reflected power agree with the return loss and the VSWR.
    const double rho = std::sqrt(read[4] / read[0]);
    EXPECT_NEAR(-20 * std::log10(rho), read[1], 0.05);
    EXPECT_NEAR((1 + rho) / (1 - rho), read[5], 0.01);
  }
}

}  // namespace

}  // namespace data_samples_test
}  // namespace
