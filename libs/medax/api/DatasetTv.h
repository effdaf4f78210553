// The TV-analyzer side of the dataset getters: the loaded TV dataset's measurement result, MPEG
// information, traces and settings copied into the program's records (DatasetTvResults.cpp,
// DatasetTvTraces.cpp, DatasetTvSettings.cpp). Like every getter, one that finds no TV dataset
// leaves the record and the status as they were unless said otherwise.
#pragma once

#include <medax/records.h>

#include <cstdint>

#include "setups/tv/Dataset.h"

namespace Kdl::Api {

// The loaded TV dataset; null when none is loaded.
Kdl::Ta::Dvb::Dataset* TvDataset();

// The TV analyzer's measurement modes that the getters tell apart.
inline constexpr uint32_t kTvEchoPattern = 6;
inline constexpr uint32_t kTvMerK = 7;
inline constexpr uint32_t kTvChannelAnalysis = 12;

// A setting of the TV setup as a number: an enumerated item, a flag (0, 1) or an integer.
uint32_t TvCode(const Kdl::Ta::Dvb::Setup& setup, Kdl::Ta::Dvb::Setup::Row row);
double TvValue(const Kdl::Ta::Dvb::Setup& setup, Kdl::Ta::Dvb::Setup::Row row);

// The measurement result: without a TV dataset but with a spectrum dataset only `standard`
// (from the spectrum measurement settings), status untouched.
void GetDvbDob(int16_t* status, int16_t index, SwpMtDvbDob* record);
// The MPEG information: status 1 first, 0 when a TV dataset filled the record.
void GetDvbMpegDecoderDob(int16_t* status, int16_t index, SwpMtMpegDob* record);

}  // namespace Kdl::Api
