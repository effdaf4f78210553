// The dataset getters over the program's records (<medax/records.h>) alone: what the exports
// call. The loaded datasets behind them are in Datasets.h and DatasetTv.h, which include this;
// a caller of the getters alone need not parse the dataset classes.
//
// The getters take the arguments of their exports. A getter that finds no dataset of its kind
// leaves the record and the status as they were unless said otherwise, so that the program's
// chain of getters goes on. Sample blocks a getter allocates belong to the record's holder from
// then on.
#pragma once

#include <medax/records.h>

#include <cstdint>
#include <string>

namespace Kdl::Api {

// ---- Every kind's (DatasetTraces.cpp, DatasetResults.cpp, DatasetSettings.cpp) ----

// Reads a dataset file (path in UTF-8). Returns 0 when a dataset was loaded or the application
// is "Receiver" (nothing loaded), 1 when the application cannot be loaded. The framework's read
// errors pass to the caller, with nothing loaded.
[[nodiscard]] int16_t LoadDataset(const std::string& path);
// Empties every slot.
void UnloadDatasets();

// Traces and y series.
void GetTraces(int16_t* status, int16_t allocate, int16_t* changed, uint8_t mode, int16_t expected,
               int16_t trace, SwpSwRg* rg);

// Results; `index` as the exports take it.
void GetChannelPowerDob(int16_t* status, int16_t index, SwpMtChannelPowerDob* record);
void GetOccupiedBwDob(int16_t* status, int16_t index, SwpMtOccupiedBwDob* record);
void GetTdmaPowerDob(int16_t* status, int16_t index, SwpMtTdmaPowerDob* record);
void GetAcpAclrDob(int16_t* status, int16_t index, SwpMtAcpAclrDob* record);
void GetShoulderAttenuationDob(int16_t* status, int16_t index, SwpMtShoulderAttenuationDob* record);
void GetCarrierNoiseDob(int16_t* status, int16_t index, SwpMtCarrierNoiseDob* record);
void GetCableLossDob(int16_t* status, int16_t index, SwpMtCableLossDob* record);
void GetMarkerDob(int16_t* status, int16_t index, SwpMtMarkerDob* record);
void GetLimitLineDob(int16_t* status, int16_t index, SwpMtLimitLineDob* record);
void GetElectricalCableLengthDob(int16_t* status, int16_t index,
                                 SwpMtElectricalCableLengthDob* record);
void GetPowerMeterDob(int16_t* status, int16_t index, SwpMtPowerMeterDob* record);
void GetVectorVoltMeterDob(int16_t* status, int16_t index, SwpMtVectorVoltMeterDob* record);
void GetHarmonicDistortionDob(int16_t* status, SwpMtHarmonicDistortionDob* record);
void GetAMModulationDepthDob(int16_t* status, SwpMtAMModulationDepthDob* record);
void GetSEMDob(int16_t* status, SwpMtSEMDob* record);

// Which traces are shown (DatasetSettings.cpp). `trace` 0 to 3; another number gives 0. Status 0.
void IsTraceEnabled(int16_t* status, int16_t* enabled, int16_t trace);
// 1 for a network-analyzer dataset that shows two traces of its first channel, else 0.
[[nodiscard]] int16_t IsDualTraceEnabled();

// Settings getters. Admin and GPS serve the first loaded dataset of any kind (status 0), none
// gives status 1; each writes only the fields its kind has.
void GetAdminSettings(int16_t* status, SwpSuAdminSettings* record);
void GetGPSSettings(int16_t* status, SwpSuGPSSettings* record);
// The others serve the first loaded dataset of their kinds and write status 0, also when none is
// loaded (the record then keeps every byte). `index` chooses the channel: 1 for 2 or 3, else 0.
void GetFrequencySettings(int16_t* status, SwpSuFrequencySettings* record);
void GetAmplitudeSettings(int16_t* status, int16_t index, SwpSuAmplitudeSettings* record);
void GetBandwidthSettings(int16_t* status, SwpSuBandwidthSettings* record);
void GetSweepSettings(int16_t* status, SwpSuSweepSettings* record);
void GetTraceSettings(int16_t* status, int16_t index, SwpSuTraceSettings* record);
void GetLineSettings(int16_t* status, int16_t index, SwpSuLineSettings* record);
void GetMeasurementSettings(int16_t* status, int16_t index, SwpSuMeasurementSettings* record);
void GetMarkerSettings(int16_t* status, SwpSuMarkerSettings* record);
void GetPowerMeterSettings(int16_t* status, SwpSuPowerMeterSettings* record);
// Spectrum only: the DVB sub-measurements (nine fields of the record), the emission mask and the
// adjacent channels (whose start and stop lists are first brought in line with their layout).
void GetDvbSpectrumSettings(int16_t* status, SwpSuDvbSettings* record);
void GetSEMSettings(int16_t* status, SwpSuSEMSettings* record);
void GetACPACLRSettings(int16_t* status, SwpSuAcpAclrSettings* record);

// ---- The TV analyzer's (DatasetTvResults.cpp, DatasetTvTraces.cpp, DatasetTvSettings.cpp) ----

// The measurement result: without a TV dataset but with a spectrum dataset only `standard`
// (from the spectrum measurement settings), status untouched.
void GetDvbDob(int16_t* status, int16_t index, SwpMtDvbDob* record);
// The MPEG information: status 1 first, 0 when a TV dataset filled the record.
void GetDvbMpegDecoderDob(int16_t* status, int16_t index, SwpMtMpegDob* record);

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

}  // namespace Kdl::Api
