// The digital-TV translations: the analyzer's settings and display choices, the DVB-T/H and
// ISDB-T transmission parameters, the DVB-T2 signalling and the MPEG formats.
#include <array>
#include <cmath>

#include "modules/codes/translate.h"
#include "modules/shell/general.h"
#include "modules/shell/lang.h"
#include "modules/shell/strings.h"

namespace vdk {
namespace {

// Shared by every table that has a reserved row. Each of those tables uses it once, as the last
// row, so within one table the text still stands for a single number.
constexpr int32_t kTextReserved = 12084;

// Copies the braced list into a vector. An initializer_list only refers to a temporary array that
// is gone after the full expression, while the tables are read long after that.
std::vector<SuRow> Rows(std::initializer_list<SuRow> rows) {
  return rows;
}
// A pair whose candidates are its rows in row order.
SuPair Plain(const char* name, std::initializer_list<SuRow> rows, uint8_t noMatch,
             int32_t defaultText = kTextUnknown) {
  // The list goes in twice because a pair keeps the rows for number to text apart from the
  // candidates for text to number. Only kSuConstellation is built without this helper, since its
  // two orders differ.
  return SuPair{name, Rows(rows), defaultText, Rows(rows), noMatch};
}

}  // namespace

// ---- settings and display choices ------------------------------------------------------------

const SuPair kSuChAnTraceMode =
    Plain("SuChAnTraceMode", {{0, 12142}, {1, 12143}, {2, 12144}, {3, 12145}}, 4);
const SuPair kSuChAnDetector = Plain("SuChAnDetector", {{0, 12146}, {1, 12147}}, 2);
const SuPair kSuPhaseGdFormat = Plain("SuPhaseGdFormat", {{0, 12140}, {1, 12141}}, 2);
const SuPair kSuGainControl = Plain("SuGainControl", {{0, 11141}, {1, 11142}, {2, 11143}}, 3);
const SuPair kSuConstellationTraceMode =
    Plain("SuConstellationTraceMode", {{0, 11244}, {1, 11245}, {2, 11246}}, 3);
// Row 0 serves as the fallback in both directions: the default text is its own 11212 and the
// no-match number is its own 0. The two have to be changed together if another standard becomes
// the fallback.
const SuPair kSuTvStandard = Plain("SuTvStandard", {{0, 11212}, {1, 11213}, {2, 11214}}, 0, 11212);
const SuPair kSuSidebandPosition = Plain("SuSidebandPosition", {{0, 11254}, {1, 11255}}, 2);
const SuPair kSuBitstream = Plain("SuBitstream", {{0, 11209}, {1, 11210}}, 2);
const SuPair kSuSymbolLoop = Plain("SuSymbolLoop", {{0, 11216}, {1, 11217}, {2, 11218}}, 3);
const SuPair kSuChannelAdaption =
    Plain("SuChannelAdaption", {{0, 11220}, {1, 11221}, {2, 11222}}, 3);
const SuPair kSuLockCondition = Plain("SuLockCondition", {{0, 11224}, {1, 11225}}, 2);
const SuPair kSuT2Profile = Plain("SuT2Profile", {{0, 12165}, {1, 12166}}, 2);
// The no-match number 0 is also the first row here, so the number alone can't tell an unmatched
// text from the first choice. The same holds for the display and marker tables below.
const SuPair kSuEchoPatternDisplay =
    Plain("SuEchoPatternDisplay", {{0, 11632}, {1, 11633}}, 0, kTextNone);
const SuPair kSuDisplay = Plain("SuDisplay", {{0, 11658}, {1, 11659}}, 0, kTextNone);
const SuPair kSuDvbMarkerMode = Plain("SuDvbMarkerMode", {{0, 11638}, {1, 11639}}, 0, kTextNone);
// One more choice stands in front, which shifts the others by one: text 11638 is 0 in
// kSuDvbMarkerMode but 1 here. Numbers of the two tables must not be exchanged.
const SuPair kSuDvbMarkerModeEx =
    Plain("SuDvbMarkerModeEx", {{0, 11360}, {1, 11638}, {2, 11639}}, 0, kTextNone);

// ---- transmission parameters -----------------------------------------------------------------

const SuPair kSuFftMode =
    Plain("SuFftMode", {{0, 11170}, {1, 11171}, {2, 11172}, {3, 11173}, {4, 11174}, {5, 11175}}, 6);
// The no-match number is 6, as in kSuFftMode, although the rows end at 2. Code that looks for a
// failed match has to compare with 6, not with 3.
const SuPair kSuIsdbtMode = Plain("SuIsdbtMode", {{0, 11165}, {1, 11166}, {2, 11167}}, 6);
// Value 7 is a real row with the reserved text, and only 8 means no match, so a reserved value is
// kept apart from an unknown text.
const SuPair kSuGuardInterval = Plain("SuGuardInterval",
                                      {{0, 11178},
                                       {1, 11179},
                                       {2, 11180},
                                       {3, 11181},
                                       {4, 11182},
                                       {5, 11183},
                                       {6, 11184},
                                       {7, kTextReserved}},
                                      8);
// "DQPSK" is compared before "QPSK".
const SuPair kSuConstellation{
    "SuConstellation",
    {{0, 11199}, {1, 11196}, {2, 11197}, {3, 11200}, {4, 11201}, {5, 11202}, {6, kTextReserved}},
    kTextUnknown,
    {{3, 11200}, {0, 11199}, {1, 11196}, {2, 11197}, {5, 11202}, {4, 11201}, {6, kTextReserved}},
    7};
// The rows end at 3 but the no-match number is 8, so 4 to 7 are neither a row nor the sign of a
// failed match.
const SuPair kSuHierarchy =
    Plain("SuHierarchy", {{0, 11204}, {1, 11205}, {2, 11206}, {3, 11207}}, 8);
const SuPair kSuCodeRate = Plain("SuCodeRate",
                                 {{0, 11187},
                                  {1, 11188},
                                  {2, 11189},
                                  {3, 11190},
                                  {4, 11191},
                                  {5, 11192},
                                  {6, 11193},
                                  {7, kTextReserved}},
                                 8);
const SuPair kSuInterleaver = Plain("SuInterleaver", {{0, 11232}, {1, 11233}}, 2);
// 0 is on.
const SuPair kSuDvbOnOff = Plain("SuDvbOnOff", {{0, 11234}, {1, 11235}}, 2);
// The text ids run against the values: 0 has 11251 and 1 has 11250. Working out the id as a base
// plus the value would swap the two states.
const SuPair kSuLockState = Plain("SuLockState", {{0, 11251}, {1, 11250}}, 2);
const SuPair kSuIsdbSystemId = Plain("SuIsdbSystemId", {{0, 12012}, {1, 12013}}, 2, kTextNone);

// ---- DVB-T2 signalling and the transport stream ----------------------------------------------

const SuPair kSuTsPerStatus =
    Plain("SuTsPerStatus", {{0, 12107}, {1, 12108}, {2, 12109}, {3, 12110}, {4, 12111}}, 5);
const SuPair kSuFecType = Plain("SuFecType", {{0, 12112}, {1, 12113}, {2, kTextReserved}}, 3);
const SuPair kSuPayloadType =
    Plain("SuPayloadType", {{0, 12114}, {1, 12115}, {2, 12116}, {3, 12117}, {4, kTextReserved}}, 5);
// Unlike the FEC, payload and PLP tables around it, this one has no reserved row, so 3 is already
// the no-match number.
const SuPair kSuTimeIntlvType = Plain("SuTimeIntlvType", {{0, 12118}, {1, 12119}, {2, 12120}}, 3);
const SuPair kSuPlpMode =
    Plain("SuPlpMode", {{0, 12121}, {1, 12122}, {2, 12123}, {3, kTextReserved}}, 4);
const SuPair kSuPilotPattern = Plain("SuPilotPattern",
                                     {{0, 12124},
                                      {1, 12125},
                                      {2, 12126},
                                      {3, 12127},
                                      {4, 12128},
                                      {5, 12129},
                                      {6, 12130},
                                      {7, 12131},
                                      {8, kTextReserved}},
                                     9);

// ---- MPEG formats (from 1; 0 has no text) ----------------------------------------------------

const SuPair kSuFrameRate = Plain("SuFrameRate",
                                  {{1, 12210},
                                   {2, 12211},
                                   {3, 12212},
                                   {4, 12213},
                                   {5, 12214},
                                   {6, 12215},
                                   {7, 12216},
                                   {8, 12217},
                                   {9, 12218}},
                                  10, kTextNone);
// Row 9 uses text 12190, which the audio table uses again for its row 19. A change to that text
// shows in both lists.
const SuPair kSuVideoFormat = Plain("SuVideoFormat",
                                    {{1, 12182},
                                     {2, 12183},
                                     {3, 12184},
                                     {4, 12185},
                                     {5, 12186},
                                     {6, 12187},
                                     {7, 12188},
                                     {8, 12189},
                                     {9, 12190}},
                                    10, kTextNone);
// The first four formats have texts of their own; "n/a" is the video table's.
const SuPair kSuAudioFormat = Plain("SuAudioFormat",
                                    {{1, 12191},
                                     {2, 12192},
                                     {3, 12193},
                                     {4, 12194},
                                     {5, 12195},
                                     {6, 12196},
                                     {7, 12197},
                                     {8, 12198},
                                     {9, 12199},
                                     {10, 12200},
                                     {11, 12201},
                                     {12, 12202},
                                     {13, 12203},
                                     {14, 12204},
                                     {15, 12205},
                                     {16, 12206},
                                     {17, 12207},
                                     {18, 12208},
                                     {19, 12190}},
                                    20, kTextNone);

// Writes both directions for one table by pasting the name: FftMode gives SuFftModeToString and
// SuFftModeToNumber, both over kSuFftMode. A listed name without a table called kSu plus that name
// does not compile.
#define VDK_SU_DEFINE_TV(name)                                        \
  QString Su##name##ToString(const Lang& lang, uint8_t value) {       \
    return SuToString(lang, kSu##name, value);                        \
  }                                                                   \
  uint8_t Su##name##ToNumber(const Lang& lang, const QString& text) { \
    return SuToNumber(lang, kSu##name, text);                         \
  }
// The list macro is handed the definition macro and applies it to its names. It has to stand below
// the tables, because the generated functions refer to them.
VDK_SU_TV_PAIRS(VDK_SU_DEFINE_TV)
#undef VDK_SU_DEFINE_TV

// ---- the pairs that are not one table ----------------------------------------------------------

namespace {
// A channel bandwidth in steps of 100 kHz with the id of its text; a quotient of 17 is 1.7 MHz.
struct Bandwidth {
  double quotient;
  int32_t textId;
};
// The quotients are whole numbers, which a double holds exactly, so they can be compared with ==.
// The 80 must stay last, because SuChannelBandwidthToNumber falls back to the last row.
constexpr std::array<Bandwidth, 5> kBandwidths = {
    {{17, 11257}, {50, 11258}, {60, 11259}, {70, 11260}, {80, 11261}}};
// The index is the stored code and the entry is the text shown for it: code 3 shows "4" and code 5
// shows "16".
constexpr std::array<const char*, 6> kInterleavings = {"0", "1", "2", "4", "8", "16"};
}  // namespace

QString SuChannelBandwidthToString(const Lang& lang, double hz) {
  // Dividing exact multiples gives exact quotients: 8000000 / 100000 is 80 and finds its row.
  // There is no tolerance, so 7999999 Hz gives 79.99999 and gets the unknown text.
  const double quotient = hz / 100000;
  for (const Bandwidth& b : kBandwidths)
    if (quotient == b.quotient) return lang.LangGetStr(b.textId);
  return lang.LangGetStr(kTextUnknown);
}

// Compares with the texts of the given language, so the text has to come from that same language.
// The result is in hertz, 17 giving 1700000. The unknown text that SuChannelBandwidthToString
// returns for other widths reads back as 8000000.
double SuChannelBandwidthToNumber(const Lang& lang, const QString& text) {
  // The last row (8 MHz) is what every other text reads as.
  for (size_t i = 0; i + 1 < kBandwidths.size(); ++i)
    if (lang.LangGetStr(kBandwidths[i].textId) == text) return kBandwidths[i].quotient * 100000;
  return kBandwidths.back().quotient * 100000;
}

QString SuTimeInterleavingToString(const Lang& lang, uint8_t value) {
  return value < kInterleavings.size() ? QString::fromLatin1(kInterleavings[value])
                                       : lang.LangGetStr(kTextNone);
}

// The language is not needed because the candidates are plain digits. A text that is none of them
// gives 6, a code that SuTimeInterleavingToString shows as kTextNone.
uint8_t SuTimeInterleavingToNumber(const Lang&, const QString& text) {
  for (uint8_t v = 0; v < kInterleavings.size(); ++v)
    if (text == QLatin1String(kInterleavings[v])) return v;
  return static_cast<uint8_t>(kInterleavings.size());
}

// The text is one above the stored value: 0 shows "1" and 15 shows "16". Larger values show
// kTextNone.
QString SuParamSwitchIndicatorToString(const Lang& lang, uint8_t value) {
  return value <= 15 ? QString::number(value + 1) : lang.LangGetStr(kTextNone);
}

// Undoes the offset of one and leaves the result empty when the text gives no usable number. Both
// kTextNone and "16" read as 15.
std::optional<uint8_t> SuParamSwitchIndicatorNumber(const Lang& lang, const QString& text) {
  if (text == lang.LangGetStr(kTextNone)) return 15;
  const auto n = strings::EgStrToDouble(text);
  if (!n) return std::nullopt;
  // Rounding comes before the range check, so "0.5" becomes -0.5, rounds to zero and is accepted,
  // while "0" becomes -1 and is refused. The check has to precede the cast, since converting a
  // double outside the range of uint8_t is undefined.
  const double v = general::RoundHalfEven(*n - 1);
  if (v < 0 || v > 255) return std::nullopt;
  return static_cast<uint8_t>(v);
}

// A refused text gives 0, the same as "1" does. Callers that must tell them apart need the
// optional form above.
uint8_t SuParamSwitchIndicatorToNumber(const Lang& lang, const QString& text) {
  return SuParamSwitchIndicatorNumber(lang, text).value_or(0);
}

}  // namespace vdk
