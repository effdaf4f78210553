// Translations of the register records' numbers into texts of the current user-interface
// language and back: the unit texts, and the enumerated values (instrument and measurement
// modes, general settings, network-analyzer, calibration and marker-format texts).
//
// Every enumeration is one table (`SuPair`): the text of each value with the default text of the
// others, and the candidates that a text is compared with, in their comparison order, with the
// value given for a text that matches none. Texts are fetched at the moment of the call, compared
// exactly (case-sensitive, nothing trimmed), and the first matching candidate wins.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace vdk {

class Lang;

// The unit number that no unit text matches (the first number outside the table).
inline constexpr uint8_t kUnitUnknown = 44;

// The text of a unit number; "Unknown" for a number outside 0 to 43.
QString SuUnitToString(const Lang& lang, uint8_t unit);
// The smallest unit number whose text equals `text` exactly (case-sensitive, nothing trimmed);
// kUnitUnknown when none does. The empty text is unit 0.
uint8_t SuUnitToNumber(const Lang& lang, const QString& text);

// Text numbers the translations and the items share.
inline constexpr int32_t kTextUnknown = 10713;  // "Unknown"
inline constexpr int32_t kTextNone = 10734;     // "- - -"

struct SuRow {
  uint8_t value;
  int32_t textId;
};

struct SuPair {
  const char* name;               // the pair's name without "ToString" / "ToNumber"
  std::vector<SuRow> rows;        // value -> text
  int32_t defaultText;            // the text of every other value
  std::vector<SuRow> candidates;  // text -> value, in comparison order (empty: no ToNumber)
  uint8_t noMatch;                // the value of a text that matches no candidate
};

QString SuToString(const Lang& lang, const SuPair& pair, uint8_t value);
uint8_t SuToNumber(const Lang& lang, const SuPair& pair, const QString& text);

// The pairs with both directions: X(name).
#define VDK_SU_PAIRS(X)   \
  X(InstrMode)            \
  X(SpectrumMeasMode)     \
  X(NaMeasMode)           \
  X(DtfMeasMode)          \
  X(AntennaCableMeasMode) \
  X(TvMeasMode)           \
  X(Bool)                 \
  X(GatedTrigger)         \
  X(RfInput)              \
  X(RfAttenuation)        \
  X(DynamicRange)         \
  X(TraceMode)            \
  X(Detector)             \
  X(TraceMath)            \
  X(TriggerMode)          \
  X(GateMode)             \
  X(BncMode)              \
  X(ReferencePower)       \
  X(FreqInputMode)        \
  X(LimitCheckMode)       \
  X(BridgeMode)           \
  X(MeasPort)             \
  X(MeasFormat)           \
  X(SmithMarkerFormat)
// The measurement modes of instrument modes 3, 5 and 6 have only a text ("Unknown" always); the
// limit result reads back as a one-digit text (SuLimitResultToNumber below).
#define VDK_SU_TO_STRING_ONLY(X) \
  X(Mode3MeasMode)               \
  X(PmMeasMode)                  \
  X(ReceiverMeasMode)            \
  X(LimitResult)

// Digital TV: the analyzer's settings and display choices, and the transmission parameters,
// DVB-T2 signalling and MPEG formats its results hold.
#define VDK_SU_TV_PAIRS(X)  \
  X(ChAnTraceMode)          \
  X(ChAnDetector)           \
  X(PhaseGdFormat)          \
  X(GainControl)            \
  X(ConstellationTraceMode) \
  X(TvStandard)             \
  X(SidebandPosition)       \
  X(Bitstream)              \
  X(SymbolLoop)             \
  X(ChannelAdaption)        \
  X(LockCondition)          \
  X(T2Profile)              \
  X(EchoPatternDisplay)     \
  X(Display)                \
  X(DvbMarkerMode)          \
  X(DvbMarkerModeEx)        \
  X(FftMode)                \
  X(IsdbtMode)              \
  X(GuardInterval)          \
  X(Constellation)          \
  X(Hierarchy)              \
  X(CodeRate)               \
  X(Interleaver)            \
  X(DvbOnOff)               \
  X(LockState)              \
  X(IsdbSystemId)           \
  X(TsPerStatus)            \
  X(FecType)                \
  X(PayloadType)            \
  X(TimeIntlvType)          \
  X(PlpMode)                \
  X(PilotPattern)           \
  X(FrameRate)              \
  X(VideoFormat)            \
  X(AudioFormat)

#define VDK_SU_DECLARE_TABLE(name) extern const SuPair kSu##name;
#define VDK_SU_DECLARE_TO_STRING(name) QString Su##name##ToString(const Lang& lang, uint8_t value);
#define VDK_SU_DECLARE_TO_NUMBER(name) \
  uint8_t Su##name##ToNumber(const Lang& lang, const QString& text);
VDK_SU_PAIRS(VDK_SU_DECLARE_TABLE)
VDK_SU_PAIRS(VDK_SU_DECLARE_TO_STRING)
VDK_SU_PAIRS(VDK_SU_DECLARE_TO_NUMBER)
VDK_SU_TO_STRING_ONLY(VDK_SU_DECLARE_TABLE)
VDK_SU_TO_STRING_ONLY(VDK_SU_DECLARE_TO_STRING)
// The power-meter, WCDMA and cdma2000 pairs (their default text is "- - -"); the power-meter
// standard has only a text.
#define VDK_SU_MOBILE_PAIRS(X) \
  X(PmMeasTime)                \
  X(PmVbw)                     \
  X(PmModel)                   \
  X(WcdmaPowerSettings)        \
  X(WcdmaAntenna)              \
  X(ResultDisplay)             \
  X(WcdmaResultDisplay)        \
  X(C2kResultDisplay)          \
  X(SpreadingFactor)
#define VDK_SU_MOBILE_TO_STRING_ONLY(X) X(PmStandard)
VDK_SU_MOBILE_PAIRS(VDK_SU_DECLARE_TABLE)
VDK_SU_MOBILE_PAIRS(VDK_SU_DECLARE_TO_STRING)
VDK_SU_MOBILE_PAIRS(VDK_SU_DECLARE_TO_NUMBER)
VDK_SU_MOBILE_TO_STRING_ONLY(VDK_SU_DECLARE_TABLE)
VDK_SU_MOBILE_TO_STRING_ONLY(VDK_SU_DECLARE_TO_STRING)

// The text of a code-domain channel's type: "----" unless `active` is -1; "CHAN" for a type
// outside 1 to 15.
QString SuCdmaChannelTypeToString(const Lang& lang, int16_t type, int16_t active);

VDK_SU_TV_PAIRS(VDK_SU_DECLARE_TABLE)
VDK_SU_TV_PAIRS(VDK_SU_DECLARE_TO_STRING)
VDK_SU_TV_PAIRS(VDK_SU_DECLARE_TO_NUMBER)
#undef VDK_SU_DECLARE_TABLE
#undef VDK_SU_DECLARE_TO_STRING
#undef VDK_SU_DECLARE_TO_NUMBER

// Every pair, in list order (all three lists), for tests and the settings import.
std::vector<const SuPair*> SuAllPairs();

// "0" for "Unknown" and "- - -", "1" for "FAIL", "2" for "PASS", "3" for any other text.
QString SuLimitResultToNumber(const Lang& lang, const QString& text);

// The bridge path and the network analyzer's measurement mode of one register ("Refl(P1)
// Scalar"); "Unknown" alone for a measurement mode other than 0 to 2.
QString SuBridgeAndMeasModeToString(const Lang& lang, uint8_t measMode, uint8_t bridgeMode);

// The five calibration flags (calibrated, interpolated, normalized, factory-calibrated,
// uncertain; each 0 or 1) as one text, and back. `projectType` 3 shows an interpolated
// calibration as "Approx". ToFlags removes a trailing "?" from the caller's text.
struct CalFlags {
  uint8_t calibrated = 0, interpolated = 0, normalized = 0, factory = 0, uncertain = 0;
  bool operator==(const CalFlags&) const = default;
};
QString SuCalibrationStateToString(const Lang& lang, const CalFlags& flags, int16_t projectType);
void SuCalibrationStateToFlags(const Lang& lang, QString& text, CalFlags& flags);

// ---- digital TV: the pairs that are not one table ------------------------------------------

// The channel bandwidth in Hz: the quotient by 100000 compared exactly with 17, 50, 60, 70, 80
// ("Unknown" for any other); a text other than "1.7", "5", "6" and "7" reads as 8 MHz.
QString SuChannelBandwidthToString(const Lang& lang, double hz);
double SuChannelBandwidthToNumber(const Lang& lang, const QString& text);
// ISDB-T time interleaving: 0..5 as "0", "1", "2", "4", "8", "16" (fixed texts; "- - -" for any
// other value); a text that is none of them reads as 6.
QString SuTimeInterleavingToString(const Lang& lang, uint8_t value);
uint8_t SuTimeInterleavingToNumber(const Lang& lang, const QString& text);
// ISDB-T parameter switching indicator: 0..15 as "1".."16", above "- - -"; "- - -" reads as 15,
// a number as its value less one (halves to even), anything else (or outside 0..255) as 0.
QString SuParamSwitchIndicatorToString(const Lang& lang, uint8_t value);
uint8_t SuParamSwitchIndicatorToNumber(const Lang& lang, const QString& text);
// The number a parameter switching text reads as; empty for a text the pair swallows as 0.
std::optional<uint8_t> SuParamSwitchIndicatorNumber(const Lang& lang, const QString& text);

}  // namespace vdk
