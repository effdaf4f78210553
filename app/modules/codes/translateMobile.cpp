// The power-meter, WCDMA and cdma2000 pairs, the spreading factor of a cdma2000 register and the
// channel-type texts of the cdma2000 code-domain channel table.
#include <array>

#include "modules/codes/translate.h"
#include "modules/shell/lang.h"

namespace vdk {
namespace {

// A pair whose candidates are its rows in row order and whose default text is "- - -".
SuPair Rows(const char* name, std::initializer_list<SuRow> rows, uint8_t noMatch) {
  // Each use of the list fills its own vector, so the pair keeps copies after the list is gone.
  return SuPair{name, rows, kTextNone, rows, noMatch};
}

constexpr int32_t kTextResultSummary = 11470;

}  // namespace

// 3 is the first number without a row: it shows as "- - -", which matches no candidate and reads
// as 3 again.
const SuPair kSuPmMeasTime = Rows("SuPmMeasTime", {{0, 11384}, {1, 11385}, {2, 11386}}, 3);
const SuPair kSuPmVbw = Rows("SuPmVbw", {{0, 11422}, {1, 11423}, {2, 11424}, {3, 11425}}, 4);
const SuPair kSuPmModel =
    Rows("SuPmModel", {{0, 11388}, {1, 11389}, {2, 11390}, {3, 11391}, {4, 11392}}, 5);
// No candidates, as this pair gets no ToNumber; SuToNumber called on it directly would give 0 for
// every text.
const SuPair kSuPmStandard{"SuPmStandard",
                           {{0, 11411},
                            {1, 11412},
                            {2, 11413},
                            {3, 11414},
                            {4, 11415},
                            {5, 11416},
                            {6, 11417},
                            {7, 11418},
                            {8, 11419},
                            {9, 11420}},
                           kTextNone,
                           {},
                           0};
const SuPair kSuWcdmaPowerSettings = Rows("SuWcdmaPowerSettings", {{0, 11460}, {1, 11461}}, 2);
// Value 0 is compared last, so if its text equalled that of 1 or 2 in a language, the other value
// would win.
const SuPair kSuWcdmaAntenna{"SuWcdmaAntenna",
                             {{0, 11464}, {1, 11465}, {2, 11466}},
                             kTextNone,
                             {{1, 11465}, {2, 11466}, {0, 11464}},
                             3};
// A text that doesn't match gives 4, not the next free number 1; both show as "- - -".
const SuPair kSuResultDisplay{
    "SuResultDisplay", {{0, kTextResultSummary}}, kTextNone, {{0, kTextResultSummary}}, 4};
// No match gives 0, a real value: 7 shows as "- - -", reads back as 0 and then shows as the result
// summary.
const SuPair kSuWcdmaResultDisplay =
    Rows("SuWcdmaResultDisplay", {{0, kTextResultSummary}, {1, 11514}}, 0);
// The text numbers don't follow the values, so keep each value with its own text when editing.
const SuPair kSuC2kResultDisplay =
    Rows("SuC2kResultDisplay", {{0, 11475}, {1, 11473}, {2, 11474}, {3, 11472}}, 0);
const SuPair kSuSpreadingFactor = Rows("SuSpreadingFactor", {{0, 11558}, {1, 11559}}, 0);

#define VDK_SU_DEFINE_TO_STRING(name)                           \
  QString Su##name##ToString(const Lang& lang, uint8_t value) { \
    return SuToString(lang, kSu##name, value);                  \
  }
#define VDK_SU_DEFINE_TO_NUMBER(name)                                 \
  uint8_t Su##name##ToNumber(const Lang& lang, const QString& text) { \
    return SuToNumber(lang, kSu##name, text);                         \
  }
// The both-direction list is expanded twice, the text-only list once, to match the declarations in
// the header.
VDK_SU_MOBILE_PAIRS(VDK_SU_DEFINE_TO_STRING)
VDK_SU_MOBILE_PAIRS(VDK_SU_DEFINE_TO_NUMBER)
VDK_SU_MOBILE_TO_STRING_ONLY(VDK_SU_DEFINE_TO_STRING)
#undef VDK_SU_DEFINE_TO_STRING
#undef VDK_SU_DEFINE_TO_NUMBER

QString SuCdmaChannelTypeToString(const Lang& lang, int16_t type, int16_t active) {
  // Indexed by type; entry 0 is also the text for types out of range.
  static constexpr std::array<int32_t, 16> kTypes = {11596, 11581, 11582, 11583, 11584, 11585,
                                                     11586, 11587, 11588, 11589, 11590, 11591,
                                                     11592, 11593, 11594, 11595};
  // Tested before the type, so an inactive channel shows "----" whatever its type.
  if (active != -1) return lang.LangGetStr(11597);  // "----"
  // The range test must precede the cast: -1 would become a huge index. Types -1 and 16 both give
  // text 11596, type 15 gives 11595.
  return lang.LangGetStr(type >= 0 && type < 16 ? kTypes[static_cast<size_t>(type)] : kTypes[0]);
}

}  // namespace vdk
