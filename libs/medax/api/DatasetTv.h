// The TV-analyzer side of the dataset getters: the loaded TV dataset's measurement result, MPEG
// information, traces and settings copied into the program's records (DatasetTvResults.cpp,
// DatasetTvTraces.cpp, DatasetTvSettings.cpp). Like every getter, one that finds no TV dataset
// leaves the record and the status as they were unless said otherwise. The getters themselves
// are declared in DatasetGetters.h; here what the getters' sources share over the TV dataset.
#pragma once

#include <medax/records.h>

#include <cstdint>

#include "api/DatasetGetters.h"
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

// The trace getter's part for a TV dataset (no spectrum, network-analyzer or distance-to-fault
// dataset loaded): the constellation raster, and the MER(k) traces in measurement mode 7. False
// when a block could not be had (the other steps still run).
bool GetTvTraces(Kdl::Ta::Dvb::Dataset& dataset, bool allocate, SwpSwRg& rg);

// The TV parts of the settings getters that serve every kind (TV comes after distance to fault
// in their slot order): only the fields a TV dataset has.
void FillTvAmplitudeSettings(const Kdl::Ta::Dvb::Dataset& dataset, SwpSuAmplitudeSettings& r);
void FillTvSweepSettings(const Kdl::Ta::Dvb::Dataset& dataset, SwpSuSweepSettings& r);
void FillTvTraceSettings(const Kdl::Ta::Dvb::Dataset& dataset, SwpSuTraceSettings& r);
void FillTvMarkerSettings(const Kdl::Ta::Dvb::Dataset& dataset, SwpSuMarkerSettings& r);

}  // namespace Kdl::Api
