// libmedax, sweep-window document: the one document of the process (the window record, the
// sweep-window record and four sweeps, each with a plot record and two register sets), copied
// record by record, saved to and loaded from a sweep-window file, and moved as a drag-and-drop
// block.
//
// Calling pattern: SweepFileWindowInit before every save, load and drag; then every setter and
// SweepFileWindowSaveFile, or SweepFileWindowLoadFile and the getters; for a drag the setters,
// SweepFileWindowCreateDragDropData and SweepFileWindowGetDragDropData; for a drop
// SweepFileWindowInit, SweepFileWindowSetDragDropData and the getters. One thread only.
//
// Sweeps are 0 to 3 (another number touches nothing); copy 0 is a sweep's shown register set,
// any other copy value the second set.
//
// Ownership: a record is copied in or out byte for byte; the document keeps no pointer to the
// caller's record. Sample blocks (GenElems in a register's descriptors) are copied as handles:
// a load or a drop gives each stored series a new block that belongs to the caller once read out
// with a getter (GenElemsFree), also after a failed load or drop. SweepFileWindowInit clears the
// handles in the document without freeing them.
#pragma once

#include <medax/records.h>
#include <platform/export.h>
#include <stdint.h>

// The record exports, one row per record: R(X, shape, status, name, Record). Shapes: DOC the
// document's own records (status, record); PLOT per sweep (status, sweep, record); COPY per sweep
// and copy (status, sweep, copy, record); COPY_GET the same, getter only. Status: ZERO writes 0,
// KEEP leaves it as the caller set it.
// clang-format off
#define MEDAX_SWEEPWINDOW_RECORDS(R, X)                                                          \
  R(X, DOC, ZERO, Win, SwpWin)                                                                   \
  R(X, DOC, ZERO, SwWin, SwpSwWin)                                                               \
  R(X, PLOT, KEEP, SwPlot, SwpSwPlot)                                                            \
  R(X, COPY, KEEP, SwRg, SwpSwRg)                                                                \
  R(X, COPY, ZERO, SuAdminSettings, SwpSuAdminSettings)                                          \
  R(X, COPY, ZERO, SuFrequencySettings, SwpSuFrequencySettings)                                  \
  R(X, COPY, ZERO, SuAmplitudeSettings, SwpSuAmplitudeSettings)                                  \
  R(X, COPY, ZERO, SuBandwidthSettings, SwpSuBandwidthSettings)                                  \
  R(X, COPY, ZERO, SuSweepSettings, SwpSuSweepSettings)                                          \
  R(X, COPY, ZERO, SuTraceSettings, SwpSuTraceSettings)                                          \
  R(X, COPY, ZERO, SuChannelAnalysisTraceSettings, SwpSuChannelAnalysisTraceSettings)            \
  R(X, COPY, ZERO, SuLineSettings, SwpSuLineSettings)                                            \
  R(X, COPY, ZERO, SuMeasurementSettings, SwpSuMeasurementSettings)                              \
  R(X, COPY, ZERO, SuMarkerSettings, SwpSuMarkerSettings)                                        \
  R(X, COPY, ZERO, SuPowerMeterSettings, SwpSuPowerMeterSettings)                                \
  R(X, COPY, ZERO, SuDvbSettings, SwpSuDvbSettings)                                              \
  R(X, COPY, ZERO, SuGPSSettings, SwpSuGPSSettings)                                              \
  R(X, COPY, ZERO, SuWCDMASettings, SwpSuWCDMASettings)                                          \
  R(X, COPY, ZERO, SuACPACLRSettings, SwpSuAcpAclrSettings)                                      \
  R(X, COPY, ZERO, SuSEMSettings, SwpSuSEMSettings)                                              \
  /* Nothing sets it and files do not hold it: the record as the last reset left it. */         \
  R(X, COPY_GET, ZERO, SuDvbMpegDecoderSettings, SwpSuDvbMpegDecoderSettings)                    \
  R(X, COPY, ZERO, MtChannelPowerDob, SwpMtChannelPowerDob)                                      \
  R(X, COPY, ZERO, MtOccupiedBwDob, SwpMtOccupiedBwDob)                                          \
  R(X, COPY, ZERO, MtTdmaPowerDob, SwpMtTdmaPowerDob)                                            \
  /* Not stored in files or drag blocks. */                                                     \
  R(X, COPY, ZERO, MtACPACLRDob, SwpMtAcpAclrDob)                                                \
  R(X, COPY, ZERO, MtShoulderAttenuationDob, SwpMtShoulderAttenuationDob)                        \
  R(X, COPY, ZERO, MtCarrierNoiseDob, SwpMtCarrierNoiseDob)                                      \
  R(X, COPY, ZERO, MtCableLossDob, SwpMtCableLossDob)                                            \
  R(X, COPY, ZERO, MtMarkerDob, SwpMtMarkerDob)                                                  \
  R(X, COPY, ZERO, MtLimitLineDob, SwpMtLimitLineDob)                                            \
  R(X, COPY, ZERO, MtElectricalCableLengthDob, SwpMtElectricalCableLengthDob)                    \
  R(X, COPY, ZERO, MtPowerMeterDob, SwpMtPowerMeterDob)                                          \
  R(X, COPY, ZERO, MtVectorVoltMeterDob, SwpMtVectorVoltMeterDob)                                \
  R(X, COPY, ZERO, MtDvbDob, SwpMtDvbDob)                                                        \
  R(X, COPY, ZERO, MtDvbEchoPattern, SwpMtDvbEchoPattern)                                        \
  R(X, COPY, ZERO, MtWCDMADob, SwpMtWCDMADob)                                                    \
  R(X, COPY, ZERO, MtSEMDob, SwpMtSEMDob)                                                        \
  R(X, COPY, ZERO, MtHarmonicDistortionDob, SwpMtHarmonicDistortionDob)                          \
  R(X, COPY, ZERO, MtAMModulationDepthDob, SwpMtAMModulationDepthDob)                            \
  R(X, COPY, ZERO, MtMpegDob, SwpMtMpegDob)

// The declarations of one row: SweepFileWindowSet<name> and SweepFileWindowGet<name>.
#define MEDAX_SWEEPWINDOW_ROW(X, shape, status, name, Record) \
  MEDAX_SWEEPWINDOW_##shape(X, name, Record)
#define MEDAX_SWEEPWINDOW_DOC(X, name, Record)                                  \
  X(void, SweepFileWindowSet##name, (int16_t* status, const Record* record))    \
  X(void, SweepFileWindowGet##name, (int16_t* status, Record* record))
#define MEDAX_SWEEPWINDOW_PLOT(X, name, Record)                                               \
  X(void, SweepFileWindowSet##name, (int16_t* status, int16_t sweep, const Record* record))   \
  X(void, SweepFileWindowGet##name, (int16_t* status, int16_t sweep, Record* record))
#define MEDAX_SWEEPWINDOW_COPY_GET(X, name, Record)                                           \
  X(void, SweepFileWindowGet##name, (int16_t* status, int16_t sweep, int16_t copy, Record* record))
#define MEDAX_SWEEPWINDOW_COPY(X, name, Record)                                               \
  X(void, SweepFileWindowSet##name,                                                           \
    (int16_t* status, int16_t sweep, int16_t copy, const Record* record))                     \
  MEDAX_SWEEPWINDOW_COPY_GET(X, name, Record)

#define MEDAX_SWEEPWINDOW_EXPORTS(X)                                                             \
  /* Resets the whole document: every record to its reset values, every other byte 0, block     \
     handles cleared (not freed). */                                                             \
  X(void, SweepFileWindowInit, (void))                                                           \
  MEDAX_SWEEPWINDOW_RECORDS(MEDAX_SWEEPWINDOW_ROW, X)                                            \
  /* Writes the document as a sweep-window file at *path (UTF-8), replacing it only when         \
     the whole file is written. Status 0, 1 on any failure (no error text kept; errno is the     \
     system's reason, or 0). */                                                                  \
  X(void, SweepFileWindowSaveFile, (int16_t* status, const char* const* path))                   \
  /* Reads a sweep-window file into the document (call SweepFileWindowInit first). Status 0, 1   \
     on any failure; the document then keeps what was read up to the failure. */                 \
  X(void, SweepFileWindowLoadFile, (int16_t* status, const char* const* path))                   \
  /* Stages sweep 0 (mode 1) or sweeps 0 and 1 (mode 2) and writes the block length to *length:  \
     mode 1 the sweep's bytes + 1, mode 2 twice the longer sweep's bytes + 1. Another mode        \
     stages nothing and leaves *length. Status 0, 1 on failure. */                               \
  X(void, SweepFileWindowCreateDragDropData, (int16_t* status, int32_t* length, int16_t mode))   \
  /* Copies the staged block into block[0 .. length - 1] (byte 0 the mode, bytes past the staged \
     sweeps 0xFF). Another mode touches nothing. Status 0, 1 for a length below 1 or no block. */ \
  X(void, SweepFileWindowGetDragDropData,                                                        \
    (int16_t* status, uint8_t* block, int32_t length, int16_t mode))                             \
  /* Reads a dropped block of `length` bytes into sweep 0 (mode 1) or sweeps 0 and 1 (mode 2);   \
     *mode receives byte 0; another mode reads nothing. Status 0, 1 on failure or a length       \
     below 1. */                                                                                 \
  X(void, SweepFileWindowSetDragDropData,                                                        \
    (int16_t* status, const uint8_t* block, int32_t length, int16_t* mode))                      \
  /* Loads the limit-line file *path (UTF-8), sets its limit type (0 upper, 1 lower,             \
     else as stored), fills lineSettings->limitLine1 (kind 2) or limitLine2 (kind 3) with valid  \
     and enabled 1, and samples the line into rg's limitLine1 or limitLine2 over xFirst to xLast \
     (pointCount: the longer curve of trace 1). The descriptor's block is kept when big enough,   \
     else replaced; it belongs to the caller. Status 0; 1 when the file cannot be loaded or no    \
     block can be had (the descriptor then unsampled), or for another kind (nothing written). */ \
  X(void, SweepFileWindowSetLimitLine, (int16_t* status, SwpSwRg* rg, int16_t kind,              \
                                        const char* const* path, int16_t limitType,             \
                                        SwpSuLineSettings* lineSettings))                        \
  /* Tests trace1 of rg (test 0 upper: not above; test 1 lower: not below; test 1 takes          \
     trace1Second when trace1's detector is 0) against limit line kind 2 (limitLine1) or 3        \
     (limitLine2) over min(limit, trace) pointCount points. 2 within, 1 violated, 0 no result     \
     (a missing trace sample first, no block, another kind or test; status then untouched). */   \
  X(int16_t, SweepFileWindowGetLimitLineResult,                                                  \
    (int16_t* status, const SwpSwRg* rg, int16_t kind, int16_t test))
// clang-format on
