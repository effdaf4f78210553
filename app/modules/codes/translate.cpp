/*
 * Turns the small numbers of register fields into user-interface texts and parses such texts back,
 * with Lang supplying the text for each text number. Units use an array indexed by the unit
 * number; the enumerations are constant SuPair tables that SuToString searches by value and
 * SuToNumber by text. Macros near the end stamp a named wrapper for each table and direction, and
 * three of the parsing wrappers also check that something matched. Bridge path with measurement
 * mode, and the calibration state, join several fields into one text and have code of their own.
 * Nothing is cached, so a text parses back only while Lang still delivers the texts it was made
 * from.
 */
#include "modules/codes/translate.h"

#include <array>

#include "modules/shell/debug.h"
#include "modules/shell/lang.h"

namespace vdk {
namespace {

// Text number of each unit number (0 has no text in the table: its text is empty).
constexpr std::array<int32_t, 44> kUnitTextIds = {
    12345, 12348, 12355, 12361, 12364, 12374, 12371, 12389, 12380, 12381, 12347,
    12356, 12357, 12358, 12366, 12366, 12366, 12350, 12390, 12351, 12375, 12376,
    12349, 12386, 12387, 12369, 12388, 12373, 12391, 12392, 12393, 12396, 12397,
    12399, 12400, 12401, 12402, 12403, 12407, 12398, 12408, 12409, 12410, 12411};

// Shared by the on/off pairs and by SuTraceMath, whose "Off" has the value 1 instead of 0.
constexpr int32_t kTextOff = 10988;  // "Off"
constexpr int32_t kTextOn = 10989;   // "On"

}  // namespace

// The size test comes before the index, so 43 is the last unit looked up in the array and 44
// (kUnitUnknown) already gives "Unknown".
QString SuUnitToString(const Lang& lang, uint8_t unit) {
  return lang.LangGetStr(unit < kUnitTextIds.size() ? kUnitTextIds[unit] : kTextUnknown);
}

// Searches by producing the text of each unit in turn, so it follows whatever SuUnitToString
// shows. Units 14, 15 and 16 share text 12366: all three read back as 14.
uint8_t SuUnitToNumber(const Lang& lang, const QString& text) {
  // Every unit is recognised, "ppm" and "/s" as well: a text the program shows reads back.
  for (uint8_t unit = 0; unit < kUnitTextIds.size(); ++unit)
    if (SuUnitToString(lang, unit) == text) return unit;
  return kUnitUnknown;
}

// Linear search by value; a pair without rows gives its default text for every value.
QString SuToString(const Lang& lang, const SuPair& pair, uint8_t value) {
  for (const SuRow& row : pair.rows)
    if (row.value == value) return lang.LangGetStr(row.textId);
  return lang.LangGetStr(pair.defaultText);
}

// Searches the candidates, not the rows, so a pair can accept texts it doesn't show. The order
// counts when a language has the same text for two candidates: the earlier one decides the value.
uint8_t SuToNumber(const Lang& lang, const SuPair& pair, const QString& text) {
  for (const SuRow& c : pair.candidates)
    if (lang.LangGetStr(c.textId) == text) return c.value;
  // Depending on the pair this is a number without a row or a real value such as 0; in the second
  // case the caller can't tell a failed parse from a good one.
  return pair.noMatch;
}

// ---- the tables ------------------------------------------------------------------------------
// Most pairs compare their rows in row order; the others list their candidates.

const SuPair kSuInstrMode{"SuInstrMode",
                          {{0, 10864},
                           {1, 10865},
                           {2, 10866},
                           {4, 10868},
                           {5, 10869},
                           {7, 10871},
                           {8, 10867},
                           {9, 10872},
                           {10, 10873}},
                          kTextUnknown,
                          {{0, 10864},
                           {1, 10865},
                           {2, 10866},
                           {4, 10868},
                           {5, 10869},
                           {6, 10870},  // "Receiver": read, never shown
                           {7, 10871},
                           {8, 10867},
                           {9, 10872},
                           {10, 10873}},
                          0};

namespace {
// Gives the braced list a vector type, so the pair owns copies of the rows and doesn't depend on
// the list's temporary array.
std::vector<SuRow> Rows(std::initializer_list<SuRow> rows) {
  return rows;
}
// A pair whose candidates are its rows in row order.
SuPair Plain(const char* name, std::initializer_list<SuRow> rows, uint8_t noMatch,
             int32_t defaultText = kTextUnknown) {
  // Rows and candidates are two separate vectors with equal content; the parse order is therefore
  // the order in which the rows are written.
  return SuPair{name, Rows(rows), defaultText, Rows(rows), noMatch};
}
}  // namespace

// The no-match value 12 is the first number after the rows. A value such as 40 shows as "Unknown",
// reads back as 12, and 12 shows as "Unknown" again. A new row 12 would need a new no-match value.
const SuPair kSuSpectrumMeasMode = Plain("SuSpectrumMeasMode",
                                         {{0, 10875},
                                          {1, 10876},
                                          {2, 10877},
                                          {3, 10878},
                                          {4, 10879},
                                          {5, 10880},
                                          {6, 11645},
                                          {7, 11776},
                                          {8, 11968},
                                          {9, 11985},
                                          {10, 11996},
                                          {11, 12031}},
                                         12);
const SuPair kSuNaMeasMode = Plain("SuNaMeasMode", {{0, 10882}, {1, 10883}, {2, 11446}}, 3);
const SuPair kSuDtfMeasMode = Plain("SuDtfMeasMode", {{0, 10894}, {1, 10895}, {2, 10896}}, 3);
const SuPair kSuAntennaCableMeasMode =
    Plain("SuAntennaCableMeasMode", {{0, 12000}, {1, 12001}, {2, 12002}, {3, 12003}}, 4);
const SuPair kSuTvMeasMode = Plain("SuTvMeasMode",
                                   {{0, 11069},
                                    {1, 11070},
                                    {2, 11071},
                                    {3, 11072},
                                    {4, 11073},
                                    {5, 11074},
                                    {6, 11075},
                                    {7, 11076}},
                                   8);
// With no rows every value takes the default text. The no-match 0 has no wrapper that returns it,
// as this pair and the next two get only a ToString.
const SuPair kSuMode3MeasMode{"SuMode3MeasMode", {}, kTextUnknown, {}, 0};
const SuPair kSuPmMeasMode{"SuPmMeasMode", {}, kTextUnknown, {}, 0};
const SuPair kSuReceiverMeasMode{"SuReceiverMeasMode", {}, kTextUnknown, {}, 0};

// Any value but 0 shows as "On", so 2 reads back as 1. The "On" candidate is needed because the
// single row covers only "Off".
const SuPair kSuBool{"SuBool", {{0, kTextOff}}, kTextOn, {{0, kTextOff}, {1, kTextOn}}, 0};
// Unlike SuBool, only 1 is "On" here: 2 shows as "Unknown" and reads back as 2.
const SuPair kSuGatedTrigger = Plain("SuGatedTrigger", {{0, kTextOff}, {1, kTextOn}}, 2);
// The text numbers don't rise with the values (1 has 10984, 2 has 10983), so they can't be
// computed from the value.
const SuPair kSuRfInput =
    Plain("SuRfInput", {{0, 10982}, {1, 10984}, {2, 10983}, {3, 10985}, {4, 10986}}, 5);
const SuPair kSuRfAttenuation = Plain("SuRfAttenuation", {{0, 10752}, {1, 10750}, {2, 10751}}, 3);
const SuPair kSuDynamicRange = Plain("SuDynamicRange", {{0, 10748}, {1, 10747}}, 2);
// Candidates put value 3 before 2, which changes the result only if both have the same text in a
// language.
const SuPair kSuTraceMode{"SuTraceMode",
                          {{0, 10769}, {1, 10770}, {2, 10772}, {3, 10771}},
                          kTextUnknown,
                          {{0, 10769}, {1, 10770}, {3, 10771}, {2, 10772}},
                          4};
// Two candidates give 2, so a text read through 10781 is shown afterwards with text 10777.
const SuPair kSuDetector{
    "SuDetector",
    {{0, 10775}, {1, 10778}, {2, 10777}, {3, 10774}, {4, 10780}, {5, 10776}, {6, 10779}},
    kTextUnknown,
    {{3, 10774},
     {0, 10775},
     {5, 10776},
     {2, 10777},
     {2, 10781},  // "Peak": read as "Max Peak", never shown
     {1, 10778},
     {6, 10779},
     {4, 10780}},
    7};
// There is no row for 0: it shows as "Off" through the default and reads back as 1. A text that
// matches nothing also becomes 1, so a failed parse means "Off".
const SuPair kSuTraceMath =
    Plain("SuTraceMath", {{1, kTextOff}, {2, 11100}, {3, 11101}}, 1, kTextOff);
const SuPair kSuTriggerMode =
    Plain("SuTriggerMode", {{0, 10757}, {1, 10758}, {2, 10759}, {3, 10760}, {4, 10761}}, 5);
// Values above 1 show as "- - -", which is no candidate and so reads as 2, again shown as "- - -".
const SuPair kSuGateMode = Plain("SuGateMode", {{0, 11992}, {1, 11993}}, 2, kTextNone);
// Here the no-match value is a real one: 5 shows as "- - -", reads back as 0 and then shows with
// text 10958.
const SuPair kSuBncMode = Plain("SuBncMode", {{0, 10958}, {1, 10960}}, 0, kTextNone);
// No match gives 255, not the next free number 3; both show as "Unknown".
const SuPair kSuReferencePower =
    Plain("SuReferencePower", {{0, 10939}, {1, 10940}, {2, 10941}}, 255);
// Texts 10973 and 10975 both read as 1, and 1 is shown with 10975.
const SuPair kSuFreqInputMode{"SuFreqInputMode",
                              {{0, 10974}, {1, 10975}, {2, 10976}, {3, 10977}, {4, 10978}},
                              kTextUnknown,
                              {{1, 10973},  // "Channel Center Freq.": read, never shown
                               {1, 10975},
                               {0, 10974},
                               {2, 10976},
                               {3, 10977},
                               {4, 10978}},
                              5};
// The default is the text of value 0, so 9 shows like 0 and reads back as 0. A text that matches
// nothing gives 6, which also shows like 0.
const SuPair kSuLimitCheckMode =
    Plain("SuLimitCheckMode",
          {{0, 12963}, {1, 12964}, {2, 12965}, {3, 12966}, {4, 12967}, {5, 12968}}, 6, 12963);
// Value 0 has no row and shows through the default, so "Unknown" must be a candidate for 0 to read
// back.
const SuPair kSuLimitResult{"SuLimitResult",
                            {{1, 11045}, {2, 11046}},
                            kTextUnknown,
                            {{0, kTextUnknown}, {0, kTextNone}, {1, 11045}, {2, 11046}},
                            3};
const SuPair kSuBridgeMode =
    Plain("SuBridgeMode", {{0, 11160}, {1, 11161}, {2, 11162}, {3, 11163}}, 4);
// The values have a gap: 1 and 2 show as "Unknown" and read back as 4.
const SuPair kSuMeasPort = Plain("SuMeasPort", {{0, 11998}, {3, 11999}}, 4);
const SuPair kSuMeasFormat = Plain("SuMeasFormat",
                                   {{0, 11144},
                                    {1, 11145},
                                    {2, 11146},
                                    {3, 11147},
                                    {4, 11148},
                                    {5, 11149},
                                    {6, 11150},
                                    {7, 11151},
                                    {8, 11449}},
                                   9);
const SuPair kSuSmithMarkerFormat = Plain("SuSmithMarkerFormat",
                                          {{0, 10965},
                                           {1, 10966},
                                           {2, 10967},
                                           {3, 10968},
                                           {4, 10969},
                                           {5, 10970},
                                           {6, 10971},
                                           {7, 10972}},
                                          8);

// The name is pasted into both the function and the table, so a list entry X needs a table called
// kSuX.
#define VDK_SU_DEFINE_TO_STRING(name)                           \
  QString Su##name##ToString(const Lang& lang, uint8_t value) { \
    return SuToString(lang, kSu##name, value);                  \
  }
#define VDK_SU_DEFINE_TO_NUMBER(name)                                 \
  uint8_t Su##name##ToNumber(const Lang& lang, const QString& text) { \
    return SuToNumber(lang, kSu##name, text);                         \
  }
// ToString wrappers follow from the lists, but each ToNumber is named singly below: a new entry in
// VDK_SU_PAIRS needs a line there too. The checked form compares the texts a second time because
// InstrMode and Bool give 0 for no match, which is also a real value.
VDK_SU_PAIRS(VDK_SU_DEFINE_TO_STRING)
VDK_SU_TO_STRING_ONLY(VDK_SU_DEFINE_TO_STRING)
// The three parses that report a text matching nothing.
#define VDK_SU_DEFINE_CHECKED_TO_NUMBER(name)                         \
  uint8_t Su##name##ToNumber(const Lang& lang, const QString& text) { \
    const uint8_t v = SuToNumber(lang, kSu##name, text);              \
    bool matched = false;                                             \
    for (const SuRow& c : kSu##name.candidates)                       \
      matched = matched || lang.LangGetStr(c.textId) == text;         \
    debug::DbgAssert(matched, QStringLiteral("Su" #name "ToNumber")); \
    return v;                                                         \
  }
VDK_SU_DEFINE_CHECKED_TO_NUMBER(InstrMode)
VDK_SU_DEFINE_CHECKED_TO_NUMBER(SpectrumMeasMode)
VDK_SU_DEFINE_CHECKED_TO_NUMBER(Bool)
#define VDK_SU_DEFINE_UNCHECKED(name) VDK_SU_DEFINE_TO_NUMBER(name)
VDK_SU_DEFINE_UNCHECKED(NaMeasMode)
VDK_SU_DEFINE_UNCHECKED(DtfMeasMode)
VDK_SU_DEFINE_UNCHECKED(AntennaCableMeasMode)
VDK_SU_DEFINE_UNCHECKED(TvMeasMode)
VDK_SU_DEFINE_UNCHECKED(GatedTrigger)
VDK_SU_DEFINE_UNCHECKED(RfInput)
VDK_SU_DEFINE_UNCHECKED(RfAttenuation)
VDK_SU_DEFINE_UNCHECKED(DynamicRange)
VDK_SU_DEFINE_UNCHECKED(TraceMode)
VDK_SU_DEFINE_UNCHECKED(Detector)
VDK_SU_DEFINE_UNCHECKED(TraceMath)
VDK_SU_DEFINE_UNCHECKED(TriggerMode)
VDK_SU_DEFINE_UNCHECKED(GateMode)
VDK_SU_DEFINE_UNCHECKED(BncMode)
VDK_SU_DEFINE_UNCHECKED(ReferencePower)
VDK_SU_DEFINE_UNCHECKED(FreqInputMode)
VDK_SU_DEFINE_UNCHECKED(LimitCheckMode)
VDK_SU_DEFINE_UNCHECKED(BridgeMode)
VDK_SU_DEFINE_UNCHECKED(MeasPort)
VDK_SU_DEFINE_UNCHECKED(MeasFormat)
VDK_SU_DEFINE_UNCHECKED(SmithMarkerFormat)

std::vector<const SuPair*> SuAllPairs() {
// Ends in a comma so that the five lists join into one initializer. The pointers refer to
// namespace-scope tables; the caller must not delete them.
#define VDK_SU_ADDRESS(name) &kSu##name,
  return {VDK_SU_PAIRS(VDK_SU_ADDRESS) VDK_SU_TO_STRING_ONLY(VDK_SU_ADDRESS)
              VDK_SU_TV_PAIRS(VDK_SU_ADDRESS) VDK_SU_MOBILE_PAIRS(VDK_SU_ADDRESS)
                  VDK_SU_MOBILE_TO_STRING_ONLY(VDK_SU_ADDRESS)};
#undef VDK_SU_ADDRESS
}

// The uint8_t is promoted to int, so the result is a decimal digit and not a character.
QString SuLimitResultToNumber(const Lang& lang, const QString& text) {
  return QString::number(SuToNumber(lang, kSuLimitResult, text));
}

QString SuBridgeAndMeasModeToString(const Lang& lang, uint8_t measMode, uint8_t bridgeMode) {
  static constexpr std::array<int32_t, 4> kPath = {10888, 10886, 10887, 10889};
  static constexpr std::array<int32_t, 3> kMode = {10890, 10891, 10892};
  // The measurement mode decides first: out of range, it hides even a valid bridge mode.
  if (measMode >= kMode.size()) return lang.LangGetStr(kTextUnknown);
  // An unknown bridge mode replaces only the first half. For example, bridge mode 9 with
  // measurement mode 0 gives "Unknown", a blank and text 10890.
  const QString path =
      lang.LangGetStr(bridgeMode < kPath.size() ? kPath[bridgeMode] : kTextUnknown);
  return path + ' ' + lang.LangGetStr(kMode[measMode]);
}

QString SuCalibrationStateToString(const Lang& lang, const CalFlags& f, int16_t projectType) {
  int32_t id = 11153;  // "Cal"
  // The order sets the precedence: the factory flag counts only without a user calibration, and
  // interpolated hides normalized. Flags 1, 1, 1 give "Interp" (or "Approx"), so the normalized
  // flag is lost when the text is read back.
  if (f.calibrated == 0)
    id = f.factory != 0 ? 11158 : 11154;  // "Factory Cal", "Uncal"
  else if (f.interpolated != 0)
    id = projectType == 3 ? 11155 : 11156;  // "Approx", "Interp"
  else if (f.normalized != 0)
    id = 11157;  // "Norm"
  QString text = lang.LangGetStr(id);
  // Bitwise, so it relies on flags of 0 or 1. "Uncal" gets no "?", because calibrated and factory
  // are both 0 there.
  if (((f.calibrated | f.factory) & f.uncertain) != 0) text += '?';
  return text;
}

void SuCalibrationStateToFlags(const Lang& lang, QString& text, CalFlags& flags) {
  // Clears what the caller passed in; "Uncal" and unrecognised texts have no branch below and rely
  // on this.
  flags = CalFlags{};
  // Must come before the comparisons, which know only the texts without the mark. One "?" is
  // removed, even if the rest matches nothing: "Uncal?" leaves only the uncertain flag set.
  if (text.endsWith('?')) {
    text.chop(1);
    flags.uncertain = 1;
  }
  if (text == lang.LangGetStr(11153)) {  // "Cal"
    flags.calibrated = 1;
  } else if (text == lang.LangGetStr(11155) ||
             text == lang.LangGetStr(11156)) {  // "Approx", "Interp"
    // Set together with interpolated, since the ToString side looks at interpolated only when
    // calibrated is set.
    flags.calibrated = 1;
    flags.interpolated = 1;
  } else if (text == lang.LangGetStr(11157)) {  // "Norm"
    flags.calibrated = 1;
    flags.normalized = 1;
  } else if (text == lang.LangGetStr(11158)) {  // "Factory Cal"
    // Calibrated stays 0; with it set, the state would show as "Cal".
    flags.factory = 1;
  }
}

}  // namespace vdk
