// TV-analyzer sample datasets with plausible reception physics, for the demo instrument and for
// the program's view tests: a received DVB-T, DVB-T2 or ISDB-T channel with its measured
// parameters, a noisy constellation, an echo pattern with a main path and two echoes, MER(k)
// over the carriers and (DVB-T2) the PLP table. The measurement mode picks the view.
//
//   tv_samples::WriteTvSample(dir / "dvbt-constellation.set",
//                             tv_samples::Standard::DvbT, tv_samples::Mode::Constellation);
#pragma once

#include <cstdint>
#include <filesystem>

#include "setups/tv/Dataset.h"

namespace tv_samples {

enum class Standard { DvbT, DvbT2, IsdbT };

// The stored measurement modes of the views.
enum class Mode : uint32_t {
  List = 2,
  Constellation = 3,
  EchoPattern = 6,
  MerK = 7,
};

// The echo pattern: the main path at 0 us and 0 dB, echoes at kEchoDelayUs (dB below it).
inline constexpr float kEchoDelayUs[2] = {4.5f, 21.0f};
inline constexpr float kEchoLevelDb[2] = {-12.0f, -24.0f};
inline constexpr double kChannelFrequency = 498e6;  // Hz, UHF channel 24
inline constexpr double kMerDb = 31.5;              // rms MER of the received channel

// Fills a freshly built dataset as the instrument would have stored it in that mode.
void FillTvSample(Kdl::Ta::Dvb::Dataset& dataset, Standard standard, Mode mode);
void WriteTvSample(const std::filesystem::path& file, Standard standard, Mode mode);

}  // namespace tv_samples
