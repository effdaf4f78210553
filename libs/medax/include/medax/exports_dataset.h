// libmedax, datasets: load a dataset file, copy its traces and results into the program's
// records (medax/records.h), unload it. Status codes are those of medax/medax.h; a getter marked
// "no status" writes *status only when an error escapes it (7). A getter that finds no dataset of
// its kind leaves the record and the status as they were.
//
// Ownership: sample blocks (GenElems in a record's descriptors) that a getter allocates belong to
// the record's holder from then on, who frees them with GenElemsFree, also after a failure.
#pragma once

#include <medax/records.h>
#include <platform/export.h>
#include <stdint.h>

// clang-format off
#define MEDAX_DATASET_EXPORTS(X)                                                                 \
  /* Reads a dataset file; *path is a UTF-8 path (null: status 4, then 54). Status 0             \
     (also for a "Receiver" dataset, which loads nothing), 1 application not supported, 52, 54,  \
     55 container errors (error text unchanged), 7 other errors (text kept). A load first        \
     unloads; after a failure nothing is loaded. */                                              \
  X(void, DatasetLoadFile, (int16_t* status, const char* const* path))                           \
  /* Drops the loaded dataset; harmless when nothing is loaded. */                               \
  X(void, DatasetUnloadFile, (void))                                                             \
  /* The live trace into kind 0 (trace1, trace1Second), the memory trace into kind 1. allocate   \
     1: new blocks of 1201 samples; 0: refill the register's own blocks (made big enough), only   \
     points from the previous pointsB on unless mode is 1 and countB differs from expected.       \
     trace: spectrum 0 or 1, network analyzer 0 to 3, distance to fault 0 or 1; another number    \
     changes nothing. Status 1 when a block cannot be had. Without a trace dataset only *changed  \
     is written (1). */                                                                          \
  X(void, DatasetGetTraces, (int16_t* status, int16_t allocate, int16_t* changed, uint8_t mode,  \
                             int16_t expected, int16_t trace, SwpSwRg* rg))                      \
  /* enabled := 1 when trace (0 to 3) of the loaded dataset is shown, else 0; status 0. */      \
  X(void, DatasetIsTraceEnabled, (int16_t* status, int16_t* enabled, int16_t trace))             \
  /* *flag := 1 for a network-analyzer dataset that shows two traces, else 0; the second         \
     argument is ignored. No status. */                                                          \
  X(void, DatasetIsDualTraceEnabled, (int16_t* flag, int16_t ignored))                           \
  /* Settings getters. Admin and GPS: the first loaded dataset of any kind, none gives status 1.  \
     Only the fields of the dataset's kind are written. */                                       \
  X(void, DatasetGetAdminSettings, (int16_t* status, SwpSuAdminSettings* r))                     \
  X(void, DatasetGetGPSSettings, (int16_t* status, SwpSuGPSSettings* r))                         \
  /* The other settings getters serve the first loaded dataset of their kinds; status 0, also   \
     when none is loaded (the record unchanged). index: channel 2 for 2 or 3, else channel 1.    \
     Each writes only the fields of the served kind; every other byte keeps what was passed. */  \
  X(void, DatasetGetFrequencySettings, (int16_t* status, SwpSuFrequencySettings* r))             \
  X(void, DatasetGetAmplitudeSettings,                                                           \
    (int16_t* status, int16_t index, SwpSuAmplitudeSettings* r))                                 \
  X(void, DatasetGetBandwidthSettings, (int16_t* status, SwpSuBandwidthSettings* r))             \
  X(void, DatasetGetSweepSettings, (int16_t* status, SwpSuSweepSettings* r))                     \
  X(void, DatasetGetTraceSettings, (int16_t* status, int16_t index, SwpSuTraceSettings* r))      \
  X(void, DatasetGetLineSettings, (int16_t* status, int16_t index, SwpSuLineSettings* r))        \
  X(void, DatasetGetMeasurementSettings,                                                         \
    (int16_t* status, int16_t index, SwpSuMeasurementSettings* r))                               \
  X(void, DatasetGetMarkerSettings, (int16_t* status, SwpSuMarkerSettings* r))                   \
  X(void, DatasetGetPowerMeterSettings, (int16_t* status, SwpSuPowerMeterSettings* r))           \
  /* Spectrum only. */                                                                           \
  X(void, DatasetGetDvbSpectrumSettings, (int16_t* status, SwpSuDvbSettings* r))                 \
  X(void, DatasetGetSEMSettings, (int16_t* status, SwpSuSEMSettings* r))                         \
  X(void, DatasetGetACPACLRSettings, (int16_t* status, SwpSuAcpAclrSettings* r))                 \
  /* TV analyzer only (status 0; the record unchanged without a TV dataset); the channel-       \
     analysis trace settings only in the channel-analysis measurement mode. */                   \
  X(void, DatasetGetDvbSettings, (int16_t* status, SwpSuDvbSettings* r))                         \
  X(void, DatasetGetDvbMpegDecoderSettings, (int16_t* status, SwpSuDvbMpegDecoderSettings* r))   \
  X(void, DatasetGetChannelAnalysisTraceSettings,                                                \
    (int16_t* status, SwpSuChannelAnalysisTraceSettings* r))                                     \
  /* Result getters; index is ignored unless named. */                                          \
  /* Spectrum; no status. */                                                                     \
  X(void, DatasetGetChannelPowerDob, (int16_t* status, int16_t index, SwpMtChannelPowerDob* r))  \
  X(void, DatasetGetOccupiedBwDob, (int16_t* status, int16_t index, SwpMtOccupiedBwDob* r))      \
  X(void, DatasetGetTdmaPowerDob, (int16_t* status, int16_t index, SwpMtTdmaPowerDob* r))        \
  X(void, DatasetGetShoulderAttenuationDob,                                                      \
    (int16_t* status, int16_t index, SwpMtShoulderAttenuationDob* r))                            \
  X(void, DatasetGetCarrierNoiseDob, (int16_t* status, int16_t index, SwpMtCarrierNoiseDob* r))  \
  /* Spectrum. */                                                                                \
  X(void, DatasetGetACPACLRDob, (int16_t* status, int16_t index, SwpMtAcpAclrDob* r))            \
  X(void, DatasetGetMarkerDob, (int16_t* status, int16_t index, SwpMtMarkerDob* r))              \
  X(void, DatasetGetHarmonicDistortionDob, (int16_t* status, SwpMtHarmonicDistortionDob* r))     \
  X(void, DatasetGetAMModulationDepthDob, (int16_t* status, SwpMtAMModulationDepthDob* r))       \
  /* Spectrum; r->trace receives a new block of 1201 samples (status 1 when it cannot). */       \
  X(void, DatasetGetSEMDob, (int16_t* status, SwpMtSEMDob* r))                                   \
  /* Network analyzer (index 0, 1 channel 1; 2, 3 channel 2), else distance to fault; no status. \
   */                                                                                            \
  X(void, DatasetGetCableLossDob, (int16_t* status, int16_t index, SwpMtCableLossDob* r))        \
  /* Spectrum, else network analyzer. */                                                         \
  X(void, DatasetGetLimitLineDob, (int16_t* status, int16_t index, SwpMtLimitLineDob* r))        \
  /* Network analyzer, channel by index as for the cable loss. */                                \
  X(void, DatasetGetElectricalCableLengthDob,                                                    \
    (int16_t* status, int16_t index, SwpMtElectricalCableLengthDob* r))                          \
  X(void, DatasetGetVectorVoltMeterDob, (int16_t* status, int16_t index, SwpMtVectorVoltMeterDob* r)) \
  /* Power meter. */                                                                             \
  X(void, DatasetGetPowerMeterDob, (int16_t* status, int16_t index, SwpMtPowerMeterDob* r))      \
  /* TV analyzer: the measurement result (status 0; without a TV dataset the record and the    \
     status stay) and the MPEG decoder results (status 1 without a TV dataset). */               \
  X(void, DatasetGetDvbDob, (int16_t* status, int16_t index, SwpMtDvbDob* r))                    \
  X(void, DatasetGetDvbMpegDecoderDob, (int16_t* status, int16_t index, SwpMtMpegDob* r))        \
  /* TV analyzer: the phase or group-delay traces into kinds 0 and 1 (new blocks of 631        \
     samples); status 1 without a TV dataset or when a block cannot be had. */                   \
  X(void, DatasetGetPhaseGD, (int16_t* status, SwpSwRg* rg))                                     \
  /* Peak-to-peak of trace 1 and trace 2 of the register (0 unless both are on); the first      \
     argument is ignored. */                                                                     \
  X(void, DatasetGetPhaseGDPeakToPeak,                                                           \
    (int16_t* ignored, const SwpSwRg* rg, double* peakToPeak1, double* peakToPeak2))             \
  /* The echo pattern and the reference echo pattern; status 1 without a TV dataset. */         \
  X(void, DatasetGetDvbEchoPattern,                                                              \
    (int16_t* status, SwpMtDvbEchoPattern* echoPattern, SwpMtDvbEchoPattern* reference))         \
  /* The record's echo pattern resampled to 1201 points into trace1 (kind 0) or trace2 (kind    \
     1), a new block; status 1 without a TV dataset, for another kind or without a block. */     \
  X(void, DatasetUpdateDvbEchoPattern,                                                           \
    (int16_t* status, const SwpMtDvbEchoPattern* echoPattern, const SwpSuDvbSettings* settings,  \
     SwpSwRg* rg, int16_t kind))                                                                 \
  /* Not supported: status 1 always, the record untouched. */                                    \
  X(void, DatasetGetCDMA2000Dob, (int16_t* status, SwpMtCDMA2000Dob* r))                         \
  X(void, DatasetGetCDMA2000Settings, (int16_t* status, SwpSuCDMA2000Settings* r))               \
  X(void, DatasetGetWCDMADob, (int16_t* status, SwpMtWCDMADob* r))                               \
  X(void, DatasetGetWCDMASettings, (int16_t* status, SwpSuWCDMASettings* r))
// clang-format on
