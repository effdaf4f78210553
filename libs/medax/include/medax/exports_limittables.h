// libmedax, TV limit tables: one process-wide object holding a DVB-T/H, an ISDB-T and a DVB-T2
// table and a selection (LimitTableSetTvStandard: 0 DVB-T/H, 1 ISDB-T, 2 DVB-T2, 3 the fourth
// standard). The table-wide exports and the common and selected-standard limits act on the
// selected table (DVB-T/H for any selection but ISDB-T and DVB-T2); the other limits always on
// their own table. Load and save need a selection of 0 to 2 (status 1 otherwise); a save writes
// without a check, creator "PLX4View".
//
// Limits: each side (Low, High) has a value and an off flag (1: the side is not tested).
// Getters: (status, [layer,] value out, off out). Setters: (status, [layer,] value, flag); the
// flag counts as set when its low byte is 1. The value is rounded to the item's step and tested
// with the whole limit: a refused value (7, "Limit: Invalid low value"), or a side the item does
// not have (7, "Limit: Low not enabled"), leaves value and flag as they were. PowerLevel,
// CrestFactor and CarrierFrequencyOffset take the flag with the value (an off side is not range
// tested); the others are tested as on, then the flag is stored. Error rates cross as doubles.
// Layers 0, 1, 2 are A, B, C; another layer answers 7.
//
// Item table: L(X, stem, side, kind, table, shape): kind D double, E error rate, U uint32_t;
// table SELECTED, DVBTH, ISDBT, DVBT2; shape PLAIN or LAYER.
#pragma once

#include <medax/exports_tables.h>
#include <platform/export.h>
#include <stdint.h>
#ifndef __cplusplus
#include <uchar.h>
#endif

#define MEDAX_LIMIT_DOOR_D double
#define MEDAX_LIMIT_DOOR_E double
#define MEDAX_LIMIT_DOOR_U uint32_t
#define MEDAX_LIMIT_LAYER_ARG_PLAIN
#define MEDAX_LIMIT_LAYER_ARG_LAYER int16_t layer,

// clang-format off
#define MEDAX_LIMIT_BOTH(L, X, stem, kind, table) \
  L(X, stem, Low, kind, table, PLAIN)             \
  L(X, stem, High, kind, table, PLAIN)

#define MEDAX_LIMITTABLE_ITEMS(L, X)                             \
  MEDAX_LIMIT_BOTH(L, X, PowerLevel, D, SELECTED)                \
  MEDAX_LIMIT_BOTH(L, X, CrestFactor, D, SELECTED)               \
  MEDAX_LIMIT_BOTH(L, X, CarrierFrequencyOffset, D, SELECTED)    \
  MEDAX_LIMIT_BOTH(L, X, SymbolRateOffset, D, SELECTED)          \
  MEDAX_LIMIT_BOTH(L, X, MERrms, D, DVBTH)                       \
  MEDAX_LIMIT_BOTH(L, X, MERpeak, D, DVBTH)                      \
  MEDAX_LIMIT_BOTH(L, X, EVMrms, D, DVBTH)                       \
  MEDAX_LIMIT_BOTH(L, X, EVMpeak, D, DVBTH)                      \
  MEDAX_LIMIT_BOTH(L, X, BERbeforeViterbi, E, DVBTH)             \
  MEDAX_LIMIT_BOTH(L, X, BERbeforeReedSolomon, E, DVBTH)         \
  MEDAX_LIMIT_BOTH(L, X, PER, E, DVBTH)                          \
  MEDAX_LIMIT_BOTH(L, X, PE, U, DVBTH)                           \
  L(X, MERTotalrms, Low, D, ISDBT, PLAIN)                        \
  L(X, MERTotalpeak, Low, D, ISDBT, PLAIN)                       \
  L(X, MERTMCCrms, Low, D, ISDBT, PLAIN)                         \
  L(X, MERACrms, Low, D, ISDBT, PLAIN)                           \
  L(X, LayMERrms, Low, D, ISDBT, LAYER)                          \
  L(X, LayBERBefViterbi, High, E, ISDBT, LAYER)                  \
  L(X, LayBERBefRs, High, E, ISDBT, LAYER)                       \
  L(X, LayBERaftRs, High, E, ISDBT, LAYER)                       \
  L(X, LayPE, High, U, ISDBT, LAYER)                             \
  L(X, MERL1rms, Low, D, DVBT2, PLAIN)                           \
  L(X, MERL1peak, Low, D, DVBT2, PLAIN)                          \
  L(X, MERPLPrms, Low, D, DVBT2, PLAIN)                          \
  L(X, MERPLPpeak, Low, D, DVBT2, PLAIN)                         \
  L(X, EVMPLPrms, High, D, DVBT2, PLAIN)                         \
  L(X, EVMPLPpeak, High, D, DVBT2, PLAIN)                        \
  L(X, BERbfLDPC, High, E, DVBT2, PLAIN)                         \
  L(X, BERbfBCH, High, E, DVBT2, PLAIN)                          \
  L(X, BBFRAMEErrorRatio, High, E, DVBT2, PLAIN)                 \
  L(X, TSPacketErrorRatio, High, E, DVBT2, PLAIN)

#define MEDAX_LIMIT_DECLARE(X, stem, side, kind, table, shape)                                  \
  X(void, LimitTableGet##stem##side,                                                             \
    (int16_t* status, MEDAX_LIMIT_LAYER_ARG_##shape MEDAX_LIMIT_DOOR_##kind* value, uint8_t* off)) \
  X(void, LimitTableSet##stem##side,                                                             \
    (int16_t* status, MEDAX_LIMIT_LAYER_ARG_##shape MEDAX_LIMIT_DOOR_##kind value, int16_t flag))

#define MEDAX_LIMITTABLE_EXPORTS(X)                                                              \
  /* The selection as a TV-standard code (a selection without one gives 3). */                   \
  X(void, LimitTableGetTvStandard, (int16_t* status, uint8_t* code))                             \
  X(void, LimitTableSetTvStandard, (int16_t* status, int16_t code))                              \
  /* Resets the selected table (empty texts, flags clear, unit dBm, every side off at its        \
     default); the selection falls back to DVB-T/H unless DVB-T2 was selected. */                \
  X(void, LimitTableClear, (int16_t* status))                                                    \
  /* Names and descriptions keep their first 32 characters. */                                   \
  MEDAX_TEXT_DECLARE(X, LimitTableGetName, LimitTableSetName)                                    \
  MEDAX_TEXT_DECLARE(X, LimitTableGetDescription, LimitTableSetDescription)                      \
  X(void, LimitTableGetPowerLevelUnit, (int16_t* status, uint8_t* unit))                         \
  X(void, LimitTableSetPowerLevelUnit, (int16_t* status, int16_t unit))                          \
  X(void, LimitTableGetDemodulatorUnlocked, (int16_t* status, uint8_t* flag))                    \
  X(void, LimitTableSetDemodulatorUnlocked, (int16_t* status, int16_t flag))                     \
  X(void, LimitTableGetFECUnlocked, (int16_t* status, uint8_t* flag))                            \
  X(void, LimitTableSetFECUnlocked, (int16_t* status, int16_t flag))                             \
  /* A file of another standard's table answers 54 and changes nothing. */                       \
  MEDAX_FILE_DECLARE(X, LimitTableLoadFile, LimitTableSaveFile)                                  \
  MEDAX_LIMITTABLE_ITEMS(MEDAX_LIMIT_DECLARE, X)
// clang-format on
