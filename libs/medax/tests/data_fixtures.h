// Dataset files made by the library's own writer, for tests of this library and of the libraries
// and tools above it. Every value follows from the options and the formulas below, so a reader
// can check what it read without a stored copy.
//
//   medax_fixtures::WriteSpectrumFixture(dir / "spectrum.set");          // 631 points
//   medax_fixtures::WriteSpectrumFixture(dir / "spectrum-401.set", {.points = 401});
//
// Also as a program: medax_make_fixtures <folder> writes the standard set (see its source).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "data/SaDataset.h"

namespace medax_fixtures {

struct SpectrumFixtureOptions {
  uint32_t points = 631;  // points of every trace and limit line (1 to 631)
  int32_t param = 0;      // stream parameter of the write (10: setup only)
};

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

}  // namespace medax_fixtures
