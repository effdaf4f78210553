// libmedax, standards: channel power with adjacent channels, occupied bandwidth, TDMA, emission
// mask and digital TV, each one current object of the process. There is no clear: the editor
// writes every member before saving, and a load fills the standard from the file (members the
// file lacks keep their values; the digital-TV standard starts from its defaults instead).
//
// Setters store without a range test (the save's check judges the values: 53 without a text and
// no file touched when it fails; the digital-TV standard is saved without a check). An index
// outside an array answers 7 with a text and touches nothing. Names and descriptions are wide:
// the 8-bit text is widened byte for byte and cut to 32 characters; a name holding a character
// above U+00FF reads back empty. Loads and saves as the table families (medax/exports_tables.h),
// creator "PLX4View". Item tables as there; flags are 0 off, 1 on, detector and unit codes the
// program's.
#pragma once

#include <medax/exports_tables.h>
#include <platform/export.h>
#include <stdint.h>

// clang-format off
#define MEDAX_CPSTANDARD_ITEMS(I, X)                                                             \
  I(X, CPStandardGetSpan, CPStandardSetSpan, VALUE, D, Span, Plain)                              \
  I(X, CPStandardGetAutoSpan, CPStandardSetAutoSpan, VALUE, B, AutoSpan, Plain)                  \
  I(X, CPStandardGetResolutionBandwidth, CPStandardSetResolutionBandwidth, VALUE, D,             \
    ResolutionBandwidth, Plain)                                                                  \
  I(X, CPStandardGetAutoResolutionBandwidth, CPStandardSetAutoResolutionBandwidth, VALUE, B,     \
    AutoResolutionBandwidth, Plain)                                                              \
  I(X, CPStandardGetVideoBandwidth, CPStandardSetVideoBandwidth, VALUE, D, VideoBandwidth,       \
    Plain)                                                                                       \
  I(X, CPStandardGetAutoVideoBandwidth, CPStandardSetAutoVideoBandwidth, VALUE, B,               \
    AutoVideoBandwidth, Plain)                                                                   \
  I(X, CPStandardGetSweepTime, CPStandardSetSweepTime, VALUE, D, SweepTime, Plain)               \
  I(X, CPStandardGetAutoSweepTime, CPStandardSetAutoSweepTime, VALUE, B, AutoSweepTime, Plain)   \
  I(X, CPStandardGetTraceDetector, CPStandardSetTraceDetector, VALUE, B, TraceDetector,          \
    Detector)                                                                                    \
  I(X, CPStandardGetChannelBandwidth, CPStandardSetChannelBandwidth, VALUE, D, ChannelBandwidth,  \
    Plain)                                                                                       \
  /* The same member under a second name. */                                                     \
  I(X, CPStandardGetTxChannelBandwidth, CPStandardSetTxChannelBandwidth, VALUE, D,               \
    ChannelBandwidth, Plain)                                                                     \
  I(X, CPStandardGetPowerUnit, CPStandardSetPowerUnit, VALUE, B, PowerUnit, AmptUnit)            \
  /* How many of the twelve adjacent channels count; the arrays keep their sizes. */             \
  I(X, CPStandardGetNofAdjChannels, CPStandardSetNofAdjChannels, VALUE, S, NofAdjChannels,       \
    Plain)                                                                                       \
  /* Index 0 to 10. */                                                                           \
  I(X, CPStandardGetTxChannelSpacing, CPStandardSetTxChannelSpacing, INDEX, D, TxChannelSpacing, \
    Plain)                                                                                       \
  /* Index 0 to 11. */                                                                           \
  I(X, CPStandardGetAdjChannelBandwidth, CPStandardSetAdjChannelBandwidth, INDEX, D,             \
    AdjChannelBandwidth, Plain)                                                                  \
  I(X, CPStandardGetAdjChannelSpacing, CPStandardSetAdjChannelSpacing, INDEX, D,                 \
    AdjChannelSpacing, Plain)                                                                    \
  I(X, CPStandardGetAdjChannelAbsLimitEnabled, CPStandardSetAdjChannelAbsLimitEnabled, INDEX, B, \
    AdjChannelAbsLimitEnabled, Plain)                                                            \
  I(X, CPStandardGetAdjChannelAbsLimit, CPStandardSetAdjChannelAbsLimit, INDEX, D,               \
    AdjChannelAbsLimit, Plain)                                                                   \
  I(X, CPStandardGetAdjChannelRelLimitEnabled, CPStandardSetAdjChannelRelLimitEnabled, INDEX, B, \
    AdjChannelRelLimitEnabled, Plain)                                                            \
  I(X, CPStandardGetAdjChannelRelLimit, CPStandardSetAdjChannelRelLimit, INDEX, D,               \
    AdjChannelRelLimit, Plain)

// Each row becomes two exports once the caller passes MEDAX_ITEM_DECLARE as I: the shape word is
// pasted onto that name and picks the parameter list, and the kind letter picks the C type. The
// Span row, VALUE with D, gives OBWStandardGetSpan(int16_t* status, double* value) and
// OBWStandardSetSpan(int16_t* status, double value). The kind is therefore part of the call
// interface: turning a B into a D makes the getter write eight bytes through a pointer for which
// existing callers reserved one. A setting and its Auto flag are separate rows with separate
// exports, so writing one through its setter's signature carries nothing about the other.
#define MEDAX_OBWSTANDARD_ITEMS(I, X)                                                            \
  I(X, OBWStandardGetSpan, OBWStandardSetSpan, VALUE, D, Span, Plain)                            \
  I(X, OBWStandardGetAutoSpan, OBWStandardSetAutoSpan, VALUE, B, AutoSpan, Plain)                \
  I(X, OBWStandardGetResolutionBandwidth, OBWStandardSetResolutionBandwidth, VALUE, D,           \
    ResolutionBandwidth, Plain)                                                                  \
  I(X, OBWStandardGetAutoResolutionBandwidth, OBWStandardSetAutoResolutionBandwidth, VALUE, B,   \
    AutoResolutionBandwidth, Plain)                                                              \
  I(X, OBWStandardGetVideoBandwidth, OBWStandardSetVideoBandwidth, VALUE, D, VideoBandwidth,     \
    Plain)                                                                                       \
  I(X, OBWStandardGetAutoVideoBandwidth, OBWStandardSetAutoVideoBandwidth, VALUE, B,             \
    AutoVideoBandwidth, Plain)                                                                   \
  I(X, OBWStandardGetSweepTime, OBWStandardSetSweepTime, VALUE, D, SweepTime, Plain)             \
  I(X, OBWStandardGetAutoSweepTime, OBWStandardSetAutoSweepTime, VALUE, B, AutoSweepTime, Plain) \
  I(X, OBWStandardGetTraceDetector, OBWStandardSetTraceDetector, VALUE, B, TraceDetector,        \
    Detector)                                                                                    \
  I(X, OBWStandardGetChannelBandwidth, OBWStandardSetChannelBandwidth, VALUE, D,                 \
    ChannelBandwidth, Plain)

// All rows here are VALUE, so no TDMA item takes an index. Unlike the occupied bandwidth list
// there is no span and no channel bandwidth, and BurstLength appears instead; code that treats the
// standards alike cannot count on a span accessor existing for this one. The last two columns,
// member and codec, are dropped by MEDAX_ITEM_DECLARE, so they do not alter a prototype:
// TraceDetector is declared as a plain uint8_t just like AutoSweepTime, although its codec is
// Detector. A wrong member or codec therefore goes unnoticed in the declarations and matters only
// to an expansion that reads those columns.
#define MEDAX_TDMASTANDARD_ITEMS(I, X)                                                           \
  I(X, TDMAStandardGetResolutionBandwidth, TDMAStandardSetResolutionBandwidth, VALUE, D,         \
    ResolutionBandwidth, Plain)                                                                  \
  I(X, TDMAStandardGetAutoResolutionBandwidth, TDMAStandardSetAutoResolutionBandwidth, VALUE, B, \
    AutoResolutionBandwidth, Plain)                                                              \
  I(X, TDMAStandardGetVideoBandwidth, TDMAStandardSetVideoBandwidth, VALUE, D, VideoBandwidth,   \
    Plain)                                                                                       \
  I(X, TDMAStandardGetAutoVideoBandwidth, TDMAStandardSetAutoVideoBandwidth, VALUE, B,           \
    AutoVideoBandwidth, Plain)                                                                   \
  I(X, TDMAStandardGetSweepTime, TDMAStandardSetSweepTime, VALUE, D, SweepTime, Plain)           \
  I(X, TDMAStandardGetAutoSweepTime, TDMAStandardSetAutoSweepTime, VALUE, B, AutoSweepTime,      \
    Plain)                                                                                       \
  I(X, TDMAStandardGetTraceDetector, TDMAStandardSetTraceDetector, VALUE, B, TraceDetector,      \
    Detector)                                                                                    \
  I(X, TDMAStandardGetBurstLength, TDMAStandardSetBurstLength, VALUE, D, BurstLength, Plain)

// Emission mask: twenty segments (index 0 to 19). The segment getters have no status: they
// return the value, 0 for an index outside the segments.
#define MEDAX_SEMSTANDARD_ITEMS(I, X)                                                            \
  I(X, SEMStandardGetRangeStart, SEMStandardSetRangeStart, SEGMENT, D, RangeStart, Plain)        \
  I(X, SEMStandardGetRangeStop, SEMStandardSetRangeStop, SEGMENT, D, RangeStop, Plain)           \
  I(X, SEMStandardGetRBW, SEMStandardSetRBW, SEGMENT, D, RBW, Plain)                             \
  I(X, SEMStandardGetLimitStartAbs, SEMStandardSetLimitStartAbs, SEGMENT, D, LimitStartAbs,      \
    Plain)                                                                                       \
  I(X, SEMStandardGetLimitStopAbs, SEMStandardSetLimitStopAbs, SEGMENT, D, LimitStopAbs, Plain)  \
  I(X, SEMStandardGetLimitStartRel, SEMStandardSetLimitStartRel, SEGMENT, D, LimitStartRel,      \
    Plain)                                                                                       \
  I(X, SEMStandardGetLimitStopRel, SEMStandardSetLimitStopRel, SEGMENT, D, LimitStopRel, Plain)

// The sixth column is the member and the seventh the codec, even where both are the same word, as
// in the TvStandard row, so they must not be merged or swapped. Equal member names do not imply
// equal translation: PowerUnit goes through Unit here but through AmptUnit in the channel power
// list, so a row cannot simply be copied between the two. Kinds also differ within a pair:
// FFTWindowPosition is a double and its Auto flag a byte, while DecodedPLPID is a byte too and can
// carry only 0 to 255. Notes between rows need the block form, since a line comment would swallow
// the spliced rows after it.
#define MEDAX_DVBSTANDARD_ITEMS(I, X)                                                            \
  I(X, DvbStandardGetResolutionBandwidth, DvbStandardSetResolutionBandwidth, VALUE, D,           \
    ResolutionBandwidth, Plain)                                                                  \
  I(X, DvbStandardGetAutoResolutionBandwidth, DvbStandardSetAutoResolutionBandwidth, VALUE, B,   \
    AutoResolutionBandwidth, Plain)                                                              \
  I(X, DvbStandardGetVideoBandwidth, DvbStandardSetVideoBandwidth, VALUE, D, VideoBandwidth,     \
    Plain)                                                                                       \
  I(X, DvbStandardGetAutoVideoBandwidth, DvbStandardSetAutoVideoBandwidth, VALUE, B,             \
    AutoVideoBandwidth, Plain)                                                                   \
  I(X, DvbStandardGetSweepTime, DvbStandardSetSweepTime, VALUE, D, SweepTime, Plain)             \
  I(X, DvbStandardGetAutoSweepTime, DvbStandardSetAutoSweepTime, VALUE, B, AutoSweepTime, Plain) \
  I(X, DvbStandardGetSpan, DvbStandardSetSpan, VALUE, D, Span, Plain)                            \
  I(X, DvbStandardGetAutoSpan, DvbStandardSetAutoSpan, VALUE, B, AutoSpan, Plain)                \
  I(X, DvbStandardGetTraceDetector, DvbStandardSetTraceDetector, VALUE, B, TraceDetector,        \
    Detector)                                                                                    \
  I(X, DvbStandardGetChannelBandwidth, DvbStandardSetChannelBandwidth, VALUE, D,                 \
    ChannelBandwidth, Plain)                                                                     \
  I(X, DvbStandardGetPowerUnit, DvbStandardSetPowerUnit, VALUE, B, PowerUnit, Unit)              \
  /* Codes 0 to 3: DVB-T/H, ISDB-T, DVB-T2, and the fourth standard. */                          \
  I(X, DvbStandardGetTvStandard, DvbStandardSetTvStandard, VALUE, B, TvStandard, TvStandard)     \
  I(X, DvbStandardGetBitstream, DvbStandardSetBitstream, VALUE, B, Bitstream, Bitstream)         \
  I(X, DvbStandardGetSymbolLoop, DvbStandardSetSymbolLoop, VALUE, B, SymbolLoop, SymbolLoop)     \
  I(X, DvbStandardGetChannelAdaption, DvbStandardSetChannelAdaption, VALUE, B, ChannelAdaption,  \
    ChannelAdaption)                                                                             \
  I(X, DvbStandardGetLockCondition, DvbStandardSetLockCondition, VALUE, B, LockCondition,        \
    LockCondition)                                                                               \
  I(X, DvbStandardGetFFTWindowPosition, DvbStandardSetFFTWindowPosition, VALUE, D,               \
    FFTWindowPosition, Plain)                                                                    \
  I(X, DvbStandardGetFFTWindowPositionAuto, DvbStandardSetFFTWindowPositionAuto, VALUE, B,       \
    FFTWindowPositionAuto, Plain)                                                                \
  I(X, DvbStandardGetDecodedPLPID, DvbStandardSetDecodedPLPID, VALUE, B, DecodedPLPID, Plain)    \
  I(X, DvbStandardGetDecodedPLPIDAuto, DvbStandardSetDecodedPLPIDAuto, VALUE, B,                 \
    DecodedPLPIDAuto, Plain)                                                                     \
  I(X, DvbStandardGetSidebandPosition, DvbStandardSetSidebandPosition, VALUE, B,                 \
    SidebandPosition, SidebandPosition)                                                          \
  I(X, DvbStandardGetDVBT2Profile, DvbStandardSetDVBT2Profile, VALUE, B, DVBT2Profile,           \
    Dvbt2Profile)

// The SEGMENT shape: a getter without status that returns the value, and an indexed setter.
#define MEDAX_ITEM_DECLARE_SEGMENT(X, get, set, kind)                     \
  X(MEDAX_OUT_##kind, get, (int16_t segment))                             \
  X(void, set, (int16_t* status, int16_t segment, MEDAX_IN_##kind value))

// Adds the six exports that each standard has besides its items: getter and setter for name and
// description, then load and save. Family is pasted in front of each suffix, so it must be the
// bare prefix of the export names; CPStandard yields CPStandardGetName, CPStandardSetName and so
// on to CPStandardSaveFile. An operand of ## is not macro-expanded first, so a macro standing for
// the prefix would be pasted under its own name. The text getters return a new string at each
// call, which the caller has to release with AutoStrFree, while the setters and the file exports
// take a pointer to a char pointer, not the char pointer itself.
#define MEDAX_STANDARD_FAMILY_DECLARE(X, Family)                                      \
  MEDAX_TEXT_DECLARE(X, Family##GetName, Family##SetName)                             \
  MEDAX_TEXT_DECLARE(X, Family##GetDescription, Family##SetDescription)               \
  MEDAX_FILE_DECLARE(X, Family##LoadFile, Family##SaveFile)

// The caller supplies X(result, name, parameters), and every export of the five standards passes
// through it once, so one list can yield declarations or any other per-export text. The parameter
// list is parenthesised to keep its commas inside one macro argument, and no separators are
// written between entries, so X must bring its own semicolon. The item lists mix shapes: VALUE and
// INDEX resolve to macros from exports_tables.h, SEGMENT to the one above, and a row with a new
// shape needs a matching MEDAX_ITEM_DECLARE_ macro. Entries written out by hand are those whose
// signatures fit no shape, such as SEMStandardGetNrOfSegments, which returns its count without a
// status.
#define MEDAX_STANDARDS_EXPORTS(X)                                                               \
  MEDAX_CPSTANDARD_ITEMS(MEDAX_ITEM_DECLARE, X)                                                  \
  MEDAX_STANDARD_FAMILY_DECLARE(X, CPStandard)                                                   \
  MEDAX_OBWSTANDARD_ITEMS(MEDAX_ITEM_DECLARE, X)                                                 \
  MEDAX_STANDARD_FAMILY_DECLARE(X, OBWStandard)                                                  \
  MEDAX_TDMASTANDARD_ITEMS(MEDAX_ITEM_DECLARE, X)                                                \
  MEDAX_STANDARD_FAMILY_DECLARE(X, TDMAStandard)                                                 \
  MEDAX_SEMSTANDARD_ITEMS(MEDAX_ITEM_DECLARE, X)                                                 \
  /* The limit check mode of a segment (the index's low byte counts) as the program's code;     \
     the setter stores codes 0 to 6 as they are, any other as 6. */                              \
  X(int16_t, SEMStandardGetLimitCheckMode, (int16_t segment))                                    \
  X(void, SEMStandardSetLimitCheckMode, (int16_t* status, int16_t segment, int16_t code))        \
  X(int16_t, SEMStandardGetNrOfSegments, (void))                                                 \
  X(void, SEMStandardSetNrOfSegments, (int16_t* status, int16_t count))                          \
  /* 0 analyzer mask, 1 TV mask, any other code stores 2 (an analyzer mask). */                  \
  X(void, SEMStandardSetType, (int16_t* status, int16_t type))                                   \
  /* Fixed editing limits. */                                                                    \
  X(double, SEMStandardGetMinSegmentFreqRangeTVSem, (void))                                      \
  X(double, SEMStandardGetMinSegmentFreqRangeSASem, (void))                                      \
  X(int16_t, SEMStandardGetMinNrOfSegment, (void))                                               \
  X(int16_t, SEMStandardGetMaxNrOfSegment, (void))                                               \
  X(double, SEMStandardGetMinRelLimit, (void))                                                   \
  X(double, SEMStandardGetMaxRelLimit, (void))                                                   \
  X(double, SEMStandardGetMinAbsLimit, (void))                                                   \
  X(double, SEMStandardGetMaxAbsLimit, (void))                                                   \
  MEDAX_STANDARD_FAMILY_DECLARE(X, SEMStandard)                                                  \
  MEDAX_DVBSTANDARD_ITEMS(MEDAX_ITEM_DECLARE, X)                                                 \
  MEDAX_STANDARD_FAMILY_DECLARE(X, DvbStandard)
// clang-format on
