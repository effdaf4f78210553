// medax_make_fixtures <folder>: writes the standard dataset fixtures into the folder:
//   spectrum.set             every trace with 631 points
//   spectrum-401.set         every trace with 401 points
//   spectrum-31.set          every trace with 31 points (a small file)
//   spectrum-setup-only.set  written with stream parameter 10 (setup only)
//   power-meter.set          a power-meter dataset
//   network-analyzer.set     a network-analyzer dataset with both channels, 631 points
//   network-analyzer-31.set  the same with 31 points (a small file)
//   distance-to-fault.set    a distance-to-fault dataset, 631 points
//   distance-to-fault-31.set the same with 31 points
//   tv-analyzer.set          a TV-analyzer dataset (settings and results from formulas)
//   limits.DVBLIM, limits.ISDLIM, limits.DVBT2LIM   the three TV limit tables

#include <cstdio>
#include <exception>
#include <filesystem>

#include "data_fixtures.h"
// The TV-analyzer fixtures come with the TV setup (setups/tv/CMakeLists.txt links them).
#if __has_include("tv_setup_fixtures.h")
#include "tv_setup_fixtures.h"
#define VDK_TV_SETUP_FIXTURES 1
#endif

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  try {
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    medax_fixtures::WriteSpectrumFixture(folder / "spectrum.set");
    medax_fixtures::WriteSpectrumFixture(folder / "spectrum-401.set", {.points = 401});
    medax_fixtures::WriteSpectrumFixture(folder / "spectrum-31.set", {.points = 31});
    medax_fixtures::WriteSpectrumFixture(folder / "spectrum-setup-only.set", {.param = 10});
    medax_fixtures::WritePowerMeterFixture(folder / "power-meter.set");
    medax_fixtures::WriteNetworkAnalyzerFixture(folder / "network-analyzer.set");
    medax_fixtures::WriteNetworkAnalyzerFixture(folder / "network-analyzer-31.set", {.points = 31});
    medax_fixtures::WriteDistanceToFaultFixture(folder / "distance-to-fault.set");
    medax_fixtures::WriteDistanceToFaultFixture(folder / "distance-to-fault-31.set",
                                                {.points = 31});
#ifdef VDK_TV_SETUP_FIXTURES
    tv_setup_fixtures::WriteDatasetFixture(folder / "tv-analyzer.set");
    tv_setup_fixtures::WriteLimitTableFixtures(folder);
#endif
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
