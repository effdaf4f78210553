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

// The trace getter's part for a TV dataset (no spectrum, network-analyzer or distance-to-fault
// dataset loaded): the constellation raster, and the MER(k) traces in measurement mode 7. False
// when a block could not be had (the other steps still run).
bool GetTvTraces(Kdl::Ta::Dvb::Dataset& dataset, bool allocate, SwpSwRg& rg);
// The phase or group-delay view into kinds 0 and 1; status 1 without a TV dataset or a block.
void GetPhaseGD(int16_t* status, SwpSwRg* rg);
// Peak-to-peak of trace 1 and of trace 2 (their second curves too for detector 1) over each
// trace's own point count (at most 1201), missing samples left out; 0 when a trace is off or
// holds no value.
void GetPhaseGDPeakToPeak(const SwpSwRg* rg, double* first, double* second);
// The echo pattern (result 2 while the peak list is frozen, else result 0) and the reference
// pattern (result 1); status 1 without a TV dataset.
void GetDvbEchoPattern(int16_t* status, SwpMtDvbEchoPattern* pattern,
                       SwpMtDvbEchoPattern* reference);
// The echo pattern of a record resampled to 1201 points into trace1 (kind 0, window from the DVB
// settings) or trace2 (kind 1, window from the record); status 1 without a TV dataset.
void UpdateDvbEchoPattern(int16_t* status, const SwpMtDvbEchoPattern* pattern,
                          const SwpSuDvbSettings* settings, SwpSwRg* rg, int16_t kind);

// The echo-pattern marker: the main peak (mode 0) or the next peak after x (mode 1) of the
// record's echo pattern over the settings' window, in microseconds; 0 when none is found.
double MarkerGetDvbPosition(double x, const SwpMtDvbEchoPattern& pattern,
                            const SwpSuDvbSettings& settings, int16_t mode);

// Settings getters that serve only TV datasets; status 0, the record unchanged without one.
void GetDvbSettings(int16_t* status, SwpSuDvbSettings* record);
void GetDvbMpegDecoderSettings(int16_t* status, SwpSuDvbMpegDecoderSettings* record);
// Only in the channel-analysis measurement mode.
void GetChannelAnalysisTraceSettings(int16_t* status, SwpSuChannelAnalysisTraceSettings* record);

// The TV parts of the settings getters that serve every kind (TV comes after distance to fault
// in their slot order): only the fields a TV dataset has.
void FillTvAmplitudeSettings(const Kdl::Ta::Dvb::Dataset& dataset, SwpSuAmplitudeSettings& r);
void FillTvSweepSettings(const Kdl::Ta::Dvb::Dataset& dataset, SwpSuSweepSettings& r);
void FillTvTraceSettings(const Kdl::Ta::Dvb::Dataset& dataset, SwpSuTraceSettings& r);
void FillTvMarkerSettings(const Kdl::Ta::Dvb::Dataset& dataset, SwpSuMarkerSettings& r);

}  // namespace Kdl::Api
