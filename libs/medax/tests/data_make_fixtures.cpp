// medax_make_fixtures <folder>: writes the standard dataset fixtures into the folder:
//   spectrum.set             every trace with 631 points
//   spectrum-401.set         every trace with 401 points
//   spectrum-31.set          every trace with 31 points (a small file)
//   spectrum-setup-only.set  written with stream parameter 10 (setup only)
//   power-meter.set          a power-meter dataset
//   spectrum-channel-power.set  the spectrum dataset measuring channel power
//   spectrum-markers.set     the spectrum dataset with marker 1, delta marker 2 and the display
//                            line on
//   spectrum-aclr.set        the spectrum dataset measuring ACLR, shown as results (3 transmit
//                            and 2 adjacent channels)
//   network-analyzer.set     a network-analyzer dataset with both channels, 631 points
//   network-analyzer-31.set  the same with 31 points (a small file)
//   distance-to-fault.set    a distance-to-fault dataset, 631 points
//   distance-to-fault-31.set the same with 31 points
//   distance-to-fault-trace.set  the distance-to-fault dataset whose live trace also holds the
//                            first y series, the one a live trace is read from (the standard
//                            fixture fills only the third)
//   tv-analyzer.set          a TV-analyzer dataset (settings and results from formulas)
//   tv-isdbt-list.set        the TV-analyzer dataset as an ISDB-T measurement list
//   limits.DVBLIM, limits.ISDLIM, limits.DVBT2LIM   the three TV limit tables
//
// medax_make_fixtures --samples <folder>: writes instead the datasets with plausible physics of
// the demo instrument and the view tests (data_samples.h, tv_samples.h), laid out as the
// instrument keeps them (vdkview_make_samples adds the sweep-window file and the screen):
//   s11-antenna.set          a calibrated S11 reflection, magnitude and phase (Smith chart offered)
//   s11-antenna-smith.set    the same measurement shown as a Smith chart
//   emission-mask.set        a DVB-T transmitter against a five-segment emission mask (passes)
//   tv-emission-mask.set     the same against the TV analyzer's mask, drawn as a line
//   feeder-dtf.set           distance to fault along a 60 m feeder, three reflections
//   power-sensor.set         a power sensor's six readings
//   uhf-band-1.set .. uhf-band-4.set  the UHF band at four antenna positions, two markers and
//                            an upper limit line
//   Limit Lines/, Channel Tables/, Transducers/, Cable Models/, Standards/  one table of each
//                            kind, in the folders the instrument keeps them in
//   dvbt-*.set, dvbt2-*.set  a received DVB-T / DVB-T2 channel as measurement list, constellation,
//                            echo pattern and MER(k) (the DVB-T2 list with its PLP table)
//   isdbt-list.set, isdbt-constellation.set  an ISDB-T channel with its three layers

#include <platform/cli.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "Serialization/File.h"
#include "data_fixtures.h"
#include "data_samples.h"
// The TV-analyzer fixtures come with the TV setup (setups/tv/CMakeLists.txt links them).
#if __has_include("tv_setup_fixtures.h")
#include "tv_samples.h"
#include "tv_setup_fixtures.h"
#define VDK_TV_SETUP_FIXTURES 1
#endif

namespace {

// The spectrum fixture in another measurement mode; `more` adjusts the setup further.
template <class F>
void WriteSpectrumMode(const std::filesystem::path& file, uint32_t mode, F more) {
  auto dataset = std::make_unique<Kdl::SA::SaDataset>();
  medax_fixtures::FillSpectrumDataset(*dataset);
  Kdl::SA::SaSetup& setup = *dataset->getSetup();
  setup.getMeasurementSettings()->getMeasurementMode()->assign(mode);
  more(setup);
  Sys::Serialization::SaveFile(*dataset, file, Sys::Serialization::kCreatorPlx4View, 0);
}

// The distance-to-fault fixture with the live trace's levels in its first y series as well.
void WriteDtfTraceFixture(const std::filesystem::path& file) {
  auto dataset = std::make_unique<Kdl::SA::DtfDataset>();
  medax_fixtures::FillDistanceToFaultDataset(*dataset);
  auto& trace = *dataset->applicationData.trace;
  const uint32_t points = trace.getNumberOfPoints();
  auto& from = trace.getYSeries(2);
  auto& to = trace.getYSeries(0);
  to.setValid(true);
  to.setUnit(from.getUnit());
  for (uint32_t k = 0; k < points; ++k) to.getValues()[k] = from.getValues()[k];
  Sys::Serialization::SaveFile(*dataset, file, Sys::Serialization::kCreatorPlx4View);
}

#ifdef VDK_TV_SETUP_FIXTURES
// The TV fixture as an ISDB-T measurement list.
void WriteIsdbtListFixture(const std::filesystem::path& file) {
  using Row = Kdl::Ta::Dvb::Setup::Row;
  auto dataset = std::make_unique<Kdl::Ta::Dvb::Dataset>();
  tv_setup_fixtures::FillDataset(*dataset);
  Kdl::Ta::Dvb::Setup& setup = dataset->getSetup();
  setup.get<Kdl::Common::EnumSettingBase>(Row::MpegDecoderActivate).setValue(0);
  setup.get<Kdl::Common::EnumSettingBase>(Row::MeasurementMode).setValue(2);
  setup.get<Kdl::Common::EnumSettingBase>(Row::TvStandard)
      .setValue(Sys::Ta::Enum::TvStandard::IsdbT);
  dataset->getMeasurement().TvStandard()->setValue(Sys::Ta::Enum::TvStandard::IsdbT);
  Sys::Serialization::SaveFile(*dataset, file, Sys::Serialization::kCreatorPlx4View);
}
#endif

// The sample datasets (see the head of this file).
void WriteSamples(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  medax_samples::WriteReflectionSample(folder / "s11-antenna.set", medax_samples::kMagnitudePhase);
  medax_samples::WriteReflectionSample(folder / "s11-antenna-smith.set", medax_samples::kSmith);
  medax_samples::WriteEmissionMaskSample(folder / "emission-mask.set", false);
  medax_samples::WriteEmissionMaskSample(folder / "tv-emission-mask.set", true);
  medax_samples::WriteDistanceToFaultSample(folder / "feeder-dtf.set");
  medax_samples::WritePowerMeterSample(folder / "power-sensor.set");
  for (uint32_t position = 0; position < 4; ++position)
    medax_samples::WriteBandSample(folder / ("uhf-band-" + std::to_string(position + 1) + ".set"),
                                   position);
  medax_samples::WriteTableSamples(folder);
#ifdef VDK_TV_SETUP_FIXTURES
  using tv_samples::Mode;
  using tv_samples::Standard;
  const struct {
    const char* name;
    Standard standard;
  } standards[] = {{"dvbt", Standard::DvbT}, {"dvbt2", Standard::DvbT2}};
  const struct {
    const char* name;
    Mode mode;
  } modes[] = {{"list", Mode::List},
               {"constellation", Mode::Constellation},
               {"echo-pattern", Mode::EchoPattern},
               {"merk", Mode::MerK}};
  for (const auto& s : standards)
    for (const auto& m : modes)
      tv_samples::WriteTvSample(folder / (std::string(s.name) + "-" + m.name + ".set"), s.standard,
                                m.mode);
  tv_samples::WriteTvSample(folder / "isdbt-list.set", Standard::IsdbT, Mode::List);
  tv_samples::WriteTvSample(folder / "isdbt-constellation.set", Standard::IsdbT,
                            Mode::Constellation);
#endif
}

}  // namespace

int main(int argc, char** argv) {
  const platform::cli::CommandLine line = platform::cli::Parse(argc, argv, {{"samples"}});
  if (line.help)
    return platform::cli::Help(
        "usage: medax_make_fixtures [--samples] FOLDER\n"
        "Writes the dataset fixtures of the tests into FOLDER.\n"
        "  --samples   the sample datasets of the demo instead\n"
        "  -h, --help  print this help and end\n");
  if (!line.error.empty()) return platform::cli::Refuse("medax_make_fixtures", line.error);
  if (line.arguments.size() != 1)
    return platform::cli::Refuse("medax_make_fixtures", "one output folder expected");
  const bool samples = line.has("samples");
  try {
    const std::filesystem::path folder = line.arguments[0];
    if (samples) {
      WriteSamples(folder);
      return 0;
    }
    std::filesystem::create_directories(folder);
    medax_fixtures::WriteSpectrumFixture(folder / "spectrum.set");
    medax_fixtures::WriteSpectrumFixture(folder / "spectrum-401.set", {.points = 401});
    medax_fixtures::WriteSpectrumFixture(folder / "spectrum-31.set", {.points = 31});
    medax_fixtures::WriteSpectrumFixture(folder / "spectrum-setup-only.set", {.param = 10});
    medax_fixtures::WritePowerMeterFixture(folder / "power-meter.set");
    WriteSpectrumMode(folder / "spectrum-channel-power.set", 1, [](Kdl::SA::SaSetup&) {});
    WriteSpectrumMode(folder / "spectrum-markers.set", 0, [](Kdl::SA::SaSetup& setup) {
      Kdl::SA::SaMarkerSettings& markers = *setup.getMarkerSettings();
      markers.getMarkerEnabled(0)->assign(1);
      markers.getMarkerTypeSetting(0)->assign(0);
      markers.getMarkerFrequencyAbsPosition(0)->assign(5e9);
      markers.getMarkerEnabled(1)->assign(1);
      markers.getMarkerTypeSetting(1)->assign(1);  // delta
      markers.getMarkerFrequencyAbsPosition(1)->assign(12e9);
      setup.getLineSettings()->getDisplayLineState(0)->assign(1);
      setup.getLineSettings()->getDisplayLinePosition(0)->assign(-40);
    });
    WriteSpectrumMode(folder / "spectrum-aclr.set", 6, [](Kdl::SA::SaSetup& setup) {
      Kdl::SA::SaAcpSettings& acp = *setup.getAcpSettings();
      acp.getAcpDisplayMode()->assign(1);
      acp.getAcpNumberOfTxChannels()->set(3);
      acp.getAcpNumberOfAdjChannels()->set(2);
    });
    medax_fixtures::WriteNetworkAnalyzerFixture(folder / "network-analyzer.set");
    medax_fixtures::WriteNetworkAnalyzerFixture(folder / "network-analyzer-31.set", {.points = 31});
    medax_fixtures::WriteDistanceToFaultFixture(folder / "distance-to-fault.set");
    medax_fixtures::WriteDistanceToFaultFixture(folder / "distance-to-fault-31.set",
                                                {.points = 31});
    WriteDtfTraceFixture(folder / "distance-to-fault-trace.set");
#ifdef VDK_TV_SETUP_FIXTURES
    tv_setup_fixtures::WriteDatasetFixture(folder / "tv-analyzer.set");
    WriteIsdbtListFixture(folder / "tv-isdbt-list.set");
    tv_setup_fixtures::WriteLimitTableFixtures(folder);
#endif
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
