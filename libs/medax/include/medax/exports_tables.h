// libmedax, table files: cable models, channel tables, limit lines and transducers. Each family
// works on one current object of the process (no handles): the editor clears it, fills it value
// by value or loads a file, reads it back, and saves it.
//
// Every export writes its status first (0) and answers 7 with the error text for a refused value
// or an index outside the rows, bands or directions (nothing is touched then). Loads: 52 a wrong
// type code, 54 a file that cannot be opened, lacks the magic ("File not recognized as an Tavir
// file") or fails its check, 55, 7; the text is kept in each case. A load reads into a copy of
// the current object and takes it only when the whole file was read. Saves: the family's check
// runs first (53 without a text, or 7 with one for the channel table), then the file is written
// through a temporary file, so a refused or failed save leaves an existing file as it was.
//
// Item tables: each family lists its value getter/setter pairs once,
//   I(X, getter, setter, shape, kind, member, codec)
// shape VALUE (status, value) or INDEX (status, 16-bit row/band/direction, value); kind the value
// at the door: D double, B uint8_t, S int16_t, L int32_t; member and codec name what the library
// stores and how the value is translated (unit and detector codes through the code tables).
#pragma once

#include <platform/export.h>
#include <stdint.h>
#ifndef __cplusplus
#include <uchar.h>
#endif

#define MEDAX_OUT_D double
#define MEDAX_IN_D double
#define MEDAX_OUT_B uint8_t
#define MEDAX_IN_B uint8_t
#define MEDAX_OUT_S int16_t
#define MEDAX_IN_S int16_t
#define MEDAX_OUT_L int32_t
#define MEDAX_IN_L int32_t

// clang-format off
#define MEDAX_ITEM_DECLARE(X, get, set, shape, kind, member, codec) \
  MEDAX_ITEM_DECLARE_##shape(X, get, set, kind)
#define MEDAX_ITEM_DECLARE_VALUE(X, get, set, kind)                      \
  X(void, get, (int16_t* status, MEDAX_OUT_##kind* value))               \
  X(void, set, (int16_t* status, MEDAX_IN_##kind value))
#define MEDAX_ITEM_DECLARE_INDEX(X, get, set, kind)                      \
  X(void, get, (int16_t* status, int16_t index, MEDAX_OUT_##kind* value)) \
  X(void, set, (int16_t* status, int16_t index, MEDAX_IN_##kind value))
// A text getter (a new automation string, AutoStrFree) and setter (*text Windows-1252).
#define MEDAX_TEXT_DECLARE(X, get, set)      \
  X(char16_t*, get, (int16_t* status))       \
  X(void, set, (int16_t* status, const char* const* text))
// Load and save of the current object; *path the file system's (UTF-8) path.
#define MEDAX_FILE_DECLARE(X, load, save)                    \
  X(void, load, (int16_t* status, const char* const* path))  \
  X(void, save, (int16_t* status, const char* const* path))

// Cable model: velocity clamped to 29979245.8 .. 299792458 m/s, frequency to 0 .. 2e11 Hz,
// attenuation to 0 .. 100 dB (silently, status 0).
#define MEDAX_CABLEMODEL_ITEMS(I, X)                                                             \
  I(X, CableModelGetPropagationVelocity, CableModelSetPropagationVelocity, VALUE, D,             \
    PropagationVelocity, Plain)                                                                  \
  I(X, CableModelRowGetFrequency, CableModelRowSetFrequency, INDEX, D, PointFrequency, Plain)    \
  I(X, CableModelRowGetAttenuation, CableModelRowSetAttenuation, INDEX, D, PointAttenuation,     \
    Plain)

#define MEDAX_CABLEMODEL_EXPORTS(X)                                                              \
  /* Empty texts, velocity 0, no points. */                                                      \
  X(void, CableModelClear, (int16_t* status))                                                    \
  /* Name: no length limit here (the save's check asks 1 to 32 characters); null: empty, 4. */   \
  MEDAX_TEXT_DECLARE(X, CableModelGetName, CableModelSetName)                                    \
  MEDAX_TEXT_DECLARE(X, CableModelGetDescription, CableModelSetDescription)                      \
  MEDAX_CABLEMODEL_ITEMS(MEDAX_ITEM_DECLARE, X)                                                  \
  X(void, CableModelGetSpeedOfLight, (int16_t* status, double* value))                           \
  X(void, CableModelGetNumberOfPoints, (int16_t* status, int16_t* count))                        \
  /* Appends the point (0 Hz, 0 dB). */                                                          \
  X(void, CableModelInsertPoint, (int16_t* status))                                              \
  MEDAX_FILE_DECLARE(X, CableModelLoadFile, CableModelSaveFile)

// Channel table: up to 15 bands; a band's setters refuse a bad value with 7 and a text (first
// channel above 100000 or negative, fewer than 1 channel, frequency outside 0 .. 2e11, spacing
// outside -2e11 .. 2e11).
#define MEDAX_CHANNELTABLE_ITEMS(I, X)                                                           \
  I(X, ChannelBandGetFirstChannel, ChannelBandSetFirstChannel, INDEX, L, BandFirstChannel,       \
    Plain)                                                                                       \
  I(X, ChannelBandGetNumberOfChannels, ChannelBandSetNumberOfChannels, INDEX, L,                 \
    BandNumberOfChannels, Plain)                                                                 \
  I(X, ChannelBandGetFirstChannelFrequency, ChannelBandSetFirstChannelFrequency, INDEX, D,       \
    BandFirstChannelFrequency, Plain)                                                            \
  I(X, ChannelBandGetSpacing, ChannelBandSetSpacing, INDEX, D, BandSpacing, Plain)

#define MEDAX_CHANNELTABLE_EXPORTS(X)                                                            \
  X(void, ChannelTableClear, (int16_t* status))                                                  \
  /* More than 32 characters: 56 (name) or 57 (description) with a text, nothing stored. */      \
  MEDAX_TEXT_DECLARE(X, ChannelTableGetName, ChannelTableSetName)                                \
  MEDAX_TEXT_DECLARE(X, ChannelTableGetDescription, ChannelTableSetDescription)                  \
  X(void, ChannelTableGetNumberOfBands, (int16_t* status, int16_t* count))                       \
  /* Appends the default band (no name, first channel 0, 1 channel, 0 Hz, spacing 1 Hz); a      \
     16th band is refused with 7 and a text. */                                                  \
  X(void, ChannelTableInsertBand, (int16_t* status))                                             \
  X(char16_t*, ChannelBandGetName, (int16_t* status, int16_t band))                              \
  /* More than 15 characters: 7 with a text. */                                                  \
  X(void, ChannelBandSetName, (int16_t* status, int16_t band, const char* const* text))          \
  MEDAX_CHANNELTABLE_ITEMS(MEDAX_ITEM_DECLARE, X)                                                \
  /* The save's check (7 with a text): a named table needs a band, no channel at or above        \
     100000 and none twice; a table with bands needs a name. */                                  \
  MEDAX_FILE_DECLARE(X, ChannelTableLoadFile, ChannelTableSaveFile)

// Limit line: units as the program's unit codes (a code without a unit stores "?", which the
// save's check refuses); nothing is clamped. The names mix "Limitline" and "LimitLine".
#define MEDAX_LIMITLINE_ITEMS(I, X)                                                              \
  I(X, LimitlineGetXScale, LimitlineSetXScale, VALUE, B, XScale, Plain)                          \
  I(X, LimitlineGetXUnit, LimitlineSetXUnit, VALUE, B, XUnit, Unit)                              \
  I(X, LimitLineRowGetXValue, LimitLineRowSetXValue, INDEX, D, PointX, Plain)                    \
  I(X, LimitLineRowGetYValue, LimitLineRowSetYValue, INDEX, D, PointY, Plain)

#define MEDAX_LIMITLINE_EXPORTS(X)                                                               \
  /* Empty texts, x unit Hz, y unit dBm, x scale 0, no points. */                                \
  X(void, LimitLineClear, (int16_t* status))                                                     \
  MEDAX_TEXT_DECLARE(X, LimitLineGetName, LimitLineSetName)                                      \
  MEDAX_TEXT_DECLARE(X, LimitLineGetDescription, LimitLineSetDescription)                        \
  MEDAX_LIMITLINE_ITEMS(MEDAX_ITEM_DECLARE, X)                                                   \
  X(void, LimitlineGetYUnit, (int16_t* status, int16_t* unit))                                   \
  X(void, LimitLineSetYUnit, (int16_t* status, uint8_t unit))                                    \
  X(void, LimitLineGetNumberOfPoints, (int16_t* status, int16_t* count))                         \
  /* Appends the point (0, 0). */                                                                \
  X(void, LimitLineInsertPoint, (int16_t* status))                                               \
  MEDAX_FILE_DECLARE(X, LimitLineLoadFile, LimitLineSaveFile)

// Transducer: one direction (x) or three (x, y, z); a row is entered through three scratch
// points (frequency and one factor per direction) and appended to every direction at once.
// Names are widened byte for byte and cut to 32 characters.
#define MEDAX_TRANSDUCER_ITEMS(I, X)                                                             \
  I(X, TransducerTableGetUnit, TransducerTableSetUnit, VALUE, B, Unit, Unit)                     \
  /* 0 to 3 directions; another count answers 7. */                                              \
  I(X, TransducerTableGetNrOfDirections, TransducerTableSetNrOfDirections, VALUE, S,             \
    NrOfDirections, Directions)

#define MEDAX_TRANSDUCER_EXPORTS(X)                                                              \
  /* Removes every point (the directions stay), empties the texts, unit 0. */                    \
  X(void, TransducerTableClear, (int16_t* status))                                               \
  MEDAX_TRANSDUCER_ITEMS(MEDAX_ITEM_DECLARE, X)                                                  \
  /* Points of the first direction (0 without directions). */                                    \
  X(void, TransducerTableGetNumberOfPoints, (int16_t* status, int16_t* count))                   \
  /* The frequency of the scratch point of each existing direction (at most three). */           \
  X(void, TransducerPointSetFrequency, (int16_t* status, double frequency))                      \
  X(void, TransducerPointSetxTRD, (int16_t* status, double factor))                              \
  X(void, TransducerPointSetyTRD, (int16_t* status, double factor))                              \
  X(void, TransducerPointSetzTRD, (int16_t* status, double factor))                              \
  /* Appends scratch point i to direction i, for every direction (at most three). */             \
  X(void, TransducerTableInsertPoint, (int16_t* status))                                         \
  /* Sorts every direction by frequency; equal frequencies keep their order. */                  \
  X(void, TransducerTableSort, (int16_t* status))                                                \
  X(void, TransducerPointGetFrequency, (int16_t* status, int16_t row, double* value))            \
  X(void, TransducerPointGetxTRD, (int16_t* status, int16_t row, double* value))                 \
  /* Status 1 and *value untouched without a second (third) direction. */                        \
  X(void, TransducerPointGetyTRD, (int16_t* status, int16_t row, double* value))                 \
  X(void, TransducerPointGetzTRD, (int16_t* status, int16_t row, double* value))                 \
  MEDAX_TEXT_DECLARE(X, TransducerTableGetName, TransducerTableSetName)                          \
  MEDAX_TEXT_DECLARE(X, TransducerTableGetDescription, TransducerTableSetDescription)            \
  /* Why a save would refuse the table: 0 it would not, 72 unit not allowed, 73 neither 1 nor    \
     3 directions, 74 wrong number of factors, 75 frequencies not ascending. */                  \
  X(void, TransducerVerify, (int16_t* status))                                                   \
  MEDAX_FILE_DECLARE(X, TransducerTableLoadFile, TransducerTableSaveFile)

#define MEDAX_TABLES_EXPORTS(X) \
  MEDAX_CABLEMODEL_EXPORTS(X)   \
  MEDAX_CHANNELTABLE_EXPORTS(X) \
  MEDAX_LIMITLINE_EXPORTS(X)    \
  MEDAX_TRANSDUCER_EXPORTS(X)
// clang-format on
