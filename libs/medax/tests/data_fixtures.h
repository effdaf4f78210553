// Dataset files made by the library's own writer, for tests of this library and of the libraries
// and tools above it. Every value follows from the options and the formulas below, so a reader
// can check what it read without a stored copy.
//
//   medax_fixtures::WriteSpectrumFixture(dir / "spectrum.set");          // 631 points
//   medax_fixtures::WriteSpectrumFixture(dir / "spectrum-401.set", {.points = 401});
//   medax_fixtures::WriteNetworkAnalyzerFixture(dir / "network-analyzer.set");
//
// Also as a program: medax_make_fixtures <folder> writes the standard set (see its source).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "datasets/DtfDataset.h"
#include "datasets/NaDataset.h"
#include "datasets/PmDataset.h"
#include "datasets/SaDataset.h"

namespace medax_fixtures {

struct SpectrumFixtureOptions {
  uint32_t points = 631;  // points of every trace and limit line (1 to 631)
  int32_t param = 0;      // stream parameter of the write (10: setup only)
};
// The same options for the datasets of the other modes.
using DatasetFixtureOptions = SpectrumFixtureOptions;

// The header and system data of every fixture.
inline constexpr const char* kApplicationName = "SpectrumAnalyzer";
inline constexpr double kXStart = 100e6;  // Hz, first point of every trace
inline constexpr double kXStop = 200e6;   // Hz, last point

// Level of point k of y series s of the fixture's trace t (1 or 2; 3 and 4 are the memory
// traces): a smooth curve with a peak at point (t * 97 + s * 31) mod points.
float FixtureLevel(uint32_t trace, uint32_t series, uint32_t point, uint32_t points);
// The limit line's x and y at point k (limit line 0 and 1, 2 for the emission mask).
double FixtureLimitX(uint32_t line, uint32_t point, uint32_t points);
float FixtureLimitY(uint32_t line, uint32_t point);

// Fills a freshly built dataset: header, system data with GPS, two traces with markers, two
// memory traces, three limit lines and every result. Traces are reset first, so points beyond
// `points` hold the invalid marker.
void FillSpectrumDataset(Kdl::SA::SaDataset& dataset, const SpectrumFixtureOptions& options = {});

// Builds, fills and writes a spectrum dataset file (creator "PLX4View").
void WriteSpectrumFixture(const std::filesystem::path& file,
                          const SpectrumFixtureOptions& options = {});

// The file's bytes, written through a container stream in memory.
std::string SpectrumFixtureBytes(const SpectrumFixtureOptions& options = {});

// Power meter: the identification texts read "<model> text <k>" (k = 1 to 6), model 2, status 1
// with error code 7, and value k (1 to 6) is FixturePmValue(k) in dBm.
inline constexpr const char* kPmApplicationName = "PowerMeter";
double FixturePmValue(uint32_t k);
void FillPowerMeterDataset(Kdl::SA::PmDataset& dataset, const DatasetFixtureOptions& options = {});
void WritePowerMeterFixture(const std::filesystem::path& file,
                            const DatasetFixtureOptions& options = {});
std::string PowerMeterFixtureBytes(const DatasetFixtureOptions& options = {});

// Network analyzer: channel c (0, 1) has its trace with the series of format 2 and mode 1 (0 and
// 1) at FixtureLevel(10 + c, s, k, points), its memory trace (format 9, series 0 and 1) at
// FixtureLevel(20 + c, ...), and memory value k (0 to 15) FixtureNaMemoryValue(c, k); the cable
// results of channel c are 12.5 + c m and -1.5 - c dB; the limit lines are those of the
// spectrum fixture (lines 0 and 1); the vector voltmeter holds -3.25 dB and 45.0 degrees.
inline constexpr const char* kNaApplicationName = "NetworkAnalyzer";
double FixtureNaMemoryValue(uint32_t channel, uint32_t k);
void FillNetworkAnalyzerDataset(Kdl::SA::NaDataset& dataset,
                                const DatasetFixtureOptions& options = {});
void WriteNetworkAnalyzerFixture(const std::filesystem::path& file,
                                 const DatasetFixtureOptions& options = {});
std::string NetworkAnalyzerFixtureBytes(const DatasetFixtureOptions& options = {});

// Distance to fault: the trace in mode 0 and format 3 (stored as 158 = 3 and, for older
// readers, 143 = 1) with series 2 at FixtureLevel(30, 2, k, points); the memory trace in mode 1
// and format 4 (143 = 2) with series 2 at FixtureLevel(31, 2, ...) and its scaling values
// FixtureDtfMemoryValue(k) (k = 0 to 9); the dirty flag set, trace status 0x0200, cable loss
// -2.75 dB.
inline constexpr const char* kDtfApplicationName = "DistanceToFault";
inline constexpr double kDtfXStart = 0.0;   // m, first point of both traces
inline constexpr double kDtfXStop = 150.0;  // m, last point
double FixtureDtfMemoryValue(uint32_t k);
void FillDistanceToFaultDataset(Kdl::SA::DtfDataset& dataset,
                                const DatasetFixtureOptions& options = {});
void WriteDistanceToFaultFixture(const std::filesystem::path& file,
                                 const DatasetFixtureOptions& options = {});
std::string DistanceToFaultFixtureBytes(const DatasetFixtureOptions& options = {});

}  // namespace medax_fixtures
