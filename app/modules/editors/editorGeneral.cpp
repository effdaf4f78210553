/*
 * Gives the table editors their common number handling and choice lists. Number texts pass a
 * numeric test, are converted and then clamped to a range instead of being refused for lying
 * outside it. Choice lists pair a position in the list with a stored code, and the find functions
 * translate between position, code and text. EgInitLists builds the lists of one model type from
 * the current limits, so EgInitLimits must run before it. Lists that a type does not use keep
 * their former contents.
 */
#include "modules/editors/editorGeneral.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "modules/codes/translate.h"
#include "modules/shell/general.h"
#include "modules/shell/lang.h"
#include "modules/shell/message.h"
#include "modules/shell/regional.h"
#include "modules/shell/strings.h"

namespace vdk {

// ---- adjacent channels ------------------------------------------------------------------------

bool EgAcpDiffers(const EgAdjacentRecord& a, const EgAdjacentRecord& b) {
  // Values are compared exactly and arrays as a whole, so a difference in a channel beyond
  // NofAdjChannels also counts.
  return a.TxChannelBandwidth != b.TxChannelBandwidth || a.TxChannelSpacing != b.TxChannelSpacing ||
         a.NofAdjChannels != b.NofAdjChannels || a.AdjChannelBandwidth != b.AdjChannelBandwidth ||
         a.AdjChannelSpacing != b.AdjChannelSpacing ||
         a.AdjChannelAbsLimitEnabled != b.AdjChannelAbsLimitEnabled ||
         a.AdjChannelAbsLimit != b.AdjChannelAbsLimit ||
         a.AdjChannelRelLimitEnabled != b.AdjChannelRelLimitEnabled ||
         a.AdjChannelRelLimit != b.AdjChannelRelLimit;
}

double EgAcpMinSpacing(const EgAdjacentRecord& s, int i) {
  // Half of each neighbour's width is the distance at which the two channels just touch. For i = 0
  // the neighbour is the transmit channel: widths of 5 MHz and 3 MHz give 4 MHz. The index must be
  // 0 to 11.
  const double before = i == 0 ? s.TxChannelBandwidth : s.AdjChannelBandwidth[size_t(i - 1)];
  return 0.5 * before + 0.5 * s.AdjChannelBandwidth[size_t(i)];
}

void EgAcpLimit(EgAdjacentRecord& s) {
  using general::GnlLimitDouble;
  // The order matters: the bandwidths are limited first because the smallest allowed spacings are
  // computed from them. With both widths at 2E9 the smallest spacing is 2E9 too, so the lower
  // limit never exceeds the upper one. All 12 channels are limited, not only those in use.
  s.NofAdjChannels = general::GnlLimitInt(s.NofAdjChannels, 0, 12);
  s.TxChannelBandwidth = GnlLimitDouble(s.TxChannelBandwidth, 100, 2E9);
  for (double& b : s.AdjChannelBandwidth) b = GnlLimitDouble(b, 100, 2E9);
  for (double& sp : s.TxChannelSpacing) sp = GnlLimitDouble(sp, s.TxChannelBandwidth, 2E9);
  for (int i = 0; i < 12; ++i)
    s.AdjChannelSpacing[size_t(i)] =
        GnlLimitDouble(s.AdjChannelSpacing[size_t(i)], EgAcpMinSpacing(s, i), 2E9);
  for (double& l : s.AdjChannelAbsLimit) l = GnlLimitDouble(l, -500, 500);
  for (double& l : s.AdjChannelRelLimit) l = GnlLimitDouble(l, -500, 500);
}

// ---- number texts -----------------------------------------------------------------------------

QString EgFormatEngineering(double value, int digits, const QString& decimalSep) {
  // Builds the text from decimal digits instead of dividing by a power of ten, which could add
  // rounding errors. Example: 12345 has exponent 4, so the engineering exponent is 3 and the
  // result is "12.345E+3". Infinity and NaN have no such digits and leave early, as does zero.
  if (!std::isfinite(value)) return QString::number(value);
  if (value == 0) return QStringLiteral("0");
  digits = std::clamp(digits, 0, 15);
  // 15 significant digits: "d.dddddddddddddde+xx".
  char buf[64];
  // Works on the absolute value; the sign is put back at the end.
  const auto sci =
      std::to_chars(buf, buf + sizeof buf, std::abs(value), std::chars_format::scientific, 14);
  const std::string s(buf, sci.ptr);
  const size_t e = s.find('e');
  int exponent = 0;
  // from_chars accepts a minus but no plus, so a plus is skipped.
  std::from_chars(s.data() + e + (s[e + 1] == '+' ? 2 : 1), s.data() + s.size(), exponent);
  const std::string digitsText = s.substr(0, 1) + s.substr(2, e - 2);
  // Rounds down to a multiple of 3, also below zero: 0.05 has exponent -2, which gives -3, a shift
  // of 1 and the mantissa 50. Plain integer division would give 0 here.
  const int engExp = static_cast<int>(std::floor(exponent / 3.0)) * 3;
  const size_t shift = static_cast<size_t>(exponent - engExp);  // 0 to 2
  const std::string mantissaText =
      digitsText.substr(0, shift + 1) + "." + digitsText.substr(shift + 1);
  double mantissa = 0;
  std::from_chars(mantissaText.data(), mantissaText.data() + mantissaText.size(), mantissa);
  const auto fixed =
      std::to_chars(buf, buf + sizeof buf, mantissa, std::chars_format::fixed, digits);
  std::string m(buf, fixed.ptr);
  // Zeros may go only after a decimal point; without this test "100" would shrink to "1".
  if (m.find('.') != std::string::npos) {
    while (m.back() == '0') m.pop_back();
    if (m.back() == '.') m.pop_back();
  }
  QString out = value < 0 ? QStringLiteral("-") : QString();
  out += QString::fromLatin1(m).replace(QChar('.'), decimalSep);
  if (engExp != 0)
    out += QStringLiteral("E") + (engExp > 0 ? '+' : '-') + QString::number(std::abs(engExp));
  return out;
}

std::optional<double> EgTextToNumber(const QString& text) {
  // The numeric test comes first and decides; the conversion alone may still fail, so the result
  // is optional in both cases.
  if (!general::GnlIsNumeric(text)) return std::nullopt;
  return strings::EgStrToDouble(text);
}

std::optional<double> EgTextToLimitedNumber(const QString& text, double min, double max) {
  const auto v = EgTextToNumber(text);
  if (!v) return std::nullopt;
  return general::GnlLimitDouble(*v, min, max);
}

QString EgFormatPresetText(const QString& valueText, const QString& label,
                           const QString& decimalSep) {
  // Only the part before the exponent is reformatted: "2.50E6" becomes "2.5E6". The padding counts
  // the mantissa as it came, here 4 characters, so 2 spaces are added before the one that precedes
  // the label.
  const qsizetype e = valueText.indexOf(QChar('E'), 0, Qt::CaseInsensitive);
  const QString mantissa = e < 0 ? valueText : valueText.left(e);
  QString out = mantissa;
  // A mantissa that is no number is shown as it came.
  if (const auto v = strings::EgStrToDouble(mantissa))
    out = QString::number(*v, 'g', 15).replace(QChar('.'), decimalSep);
  if (e >= 0) out += valueText.mid(e);
  out += QString(std::max<qsizetype>(0, 6 - mantissa.size()), QChar(' '));
  return out + QChar(' ') + label;
}

bool EgValidateNumber(Messages& msg, const Regional& regional, QString& text, double& value,
                      double min, double max, const QString& mask, bool required, bool report) {
  if (text.isEmpty()) {
    // An empty optional field passes and leaves the value as it was. An empty required field
    // brings the message even when report is false.
    if (!required) return true;
    msg.MsgShow(10454);  // "Only numeric input allowed in this field"
    return false;
  }
  const auto v = EgTextToNumber(text);
  if (!v) {
    if (report) msg.MsgShow(10454);
    return false;
  }
  // Text and value are changed only on success. The value keeps the full precision of the clamped
  // number, while the text shows what the mask leaves of it.
  const double clamped = general::GnlLimitDouble(*v, min, max);
  QString t = strings::FormatMask(clamped, mask, regional.decimalSep());
  // A mask can leave a separator with no digits after it, so "5." becomes "5".
  if (t.endsWith(regional.decimalSep())) t.chop(regional.decimalSep().size());
  text = t;
  value = clamped;
  return true;
}

// ---- choice lists -----------------------------------------------------------------------------

int16_t EgListFindValue(const EgList& list, uint8_t code) {
  // The first match wins where codes repeat. Without a match the first entry is returned, so the
  // result does not prove that the code was found; an empty list gives 0.
  for (const auto& e : list)
    if (e.Code == code) return e.Value;
  return list.empty() ? 0 : list.front().Value;
}

int16_t EgListFindText(const EgList& list, const QString& text) {
  for (const auto& e : list)
    if (e.Text == text) return e.Value;
  return list.empty() ? 0 : list.front().Value;
}

// Several values may share a code, so going from value to code and back can end at another entry,
// while code to value to code returns a code that is in the list.
uint8_t EgListFindCode(const EgList& list, int16_t value) {
  for (const auto& e : list)
    if (e.Value == value) return e.Code;
  return list.empty() ? 0 : list.front().Code;
}

QString EgListGetText(const EgList& list, int16_t value) {
  for (const auto& e : list)
    if (e.Value == value) return e.Text;
  return list.empty() ? QString() : list.front().Text;
}

void EgInterpolate(const EgList& list, int index, double& value) {
  // An index outside the list leaves the value unlimited. The index is a position, which equals
  // Value in lists made by Build.
  if (index < 0 || index >= static_cast<int>(list.size())) return;
  value = general::GnlLimitDouble(value, list[size_t(index)].Min, list[size_t(index)].Max);
}

void EditorGeneral::EgInitLimits(const EgSemConstants& sem) {
  // Everything returns to its default first, so no limit from an earlier editor survives.
  limits = EgLimits{};
  limits.sem = sem;
}

namespace {

struct Row {
  QString text;
  uint8_t code;
  double min = -1E15;
  double max = 1E15;
  QString symbol = {};
};

EgList Build(const std::vector<Row>& rows) {
  EgList list;
  for (const Row& r : rows) {
    EgListEntry e;
    // The position becomes the value, so moving a row in the lists below changes the values of the
    // rows after it.
    e.Value = static_cast<int16_t>(list.size());
    e.Text = r.text;
    e.Symbol = r.symbol;
    e.Code = r.code;
    e.Min = r.min;
    e.Max = r.max;
    list.push_back(e);
  }
  return list;
}

// Entries whose text is a language text.
EgList Texts(const Lang& lang, std::initializer_list<std::pair<int32_t, uint8_t>> rows) {
  std::vector<Row> r;
  for (const auto& [id, code] : rows) r.push_back({lang.LangGetStr(id), code});
  return Build(r);
}

}  // namespace

void EditorGeneral::EgInitLists(const Lang& lang, int16_t modelType) {
  const auto unit = [&lang](uint8_t n) { return SuUnitToString(lang, n); };
  const auto det = [&lang](uint8_t n) { return SuDetectorToString(lang, n); };
  switch (modelType) {
    case 0:
      // Takes the current limits at the time of the call; a later change of them does not reach
      // the list.
      EgXUnits = Build({{QStringLiteral("MHz"), 10, limits.FreqMin, limits.FreqMax, "f"}});
      EgYUnits = Build({{QStringLiteral("dB/m"), 25, 0, 100, "a"}});
      return;
    case 1:
    case 2:  // both limit-line kinds take the same unit lists
      EgXUnits = Build({{unit(10), 10, -1E15, 1E15, "f"},
                        {unit(7), 7, -1E15, 1E15, "t"},
                        {unit(27), 27, -1E15, 1E15, "l"}});
      // The entries with a lower limit of 1E-12 or 1E-24 accept only positive values; the others
      // keep Build's wide default range.
      EgYUnits = Build({{unit(25), 25},
                        {unit(22), 22},
                        {unit(24), 24},
                        {unit(23), 23},
                        {unit(29), 29},
                        {unit(28), 28},
                        {unit(1), 1, 1E-12},
                        {unit(31), 31, 1E-12},
                        {unit(4), 4, 1E-24},
                        {unit(37), 37, 1E-24}});
      return;
    case 3:
    case 5:
      EgYUnits = Build({{unit(29), 29, -200, 200}, {unit(28), 28, -200, 200}});
      // Types 3 to 5 set only the Y units, so the X units stay as the previous type left them.
      return;
    case 4:
      EgYUnits = Build({{unit(25), 25, -200, 200}});
      return;
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 22:
    case 26: {
      // The profile kinds (DVB-T/H, ISDB-T, DVB-T2) offer the profile types.
      if (modelType == 11 || modelType == 22 || modelType == 26)
        EgStandardTypes = Texts(lang, {{12853, 4}, {12866, 6}, {12867, 7}});
      else
        EgStandardTypes = Texts(lang, {{12850, 0}, {12849, 1}, {12851, 2}, {12852, 3}, {12854, 5}});
      // Code 5 stands before code 3, so here code 3 has value 4, while in the next list it has
      // value 3. Values of the two lists must not be mixed.
      EgDetectors = Build({{det(0), 0}, {det(1), 1}, {det(2), 2}, {det(5), 5}, {det(3), 3}});
      EgDvbDetectors = Build({{det(0), 0}, {det(1), 1}, {det(2), 2}, {det(3), 3}});
      // Nine units share three codes. Looking up code 22 finds the first entry, value 0, never the
      // later ones with values 3 and 7.
      EgPowerUnits = Build({{unit(22), 22},
                            {unit(23), 23},
                            {unit(24), 24},
                            {unit(1), 22},
                            {unit(4), 23},
                            {unit(29), 24},
                            {unit(28), 24},
                            {unit(31), 22},
                            {unit(37), 23}});
      EgBitstreams = Texts(lang, {{11209, 0}, {11210, 1}});
      EgSymbolLoops = Texts(lang, {{11216, 0}, {11217, 1}, {11218, 2}});
      EgChannelAdaptions = Texts(lang, {{11216, 0}, {11217, 1}, {11218, 2}});
      EgLockConditions = Texts(lang, {{11224, 0}, {11225, 1}});
      EgSemLimitModes =
          Texts(lang, {{12963, 0}, {12964, 1}, {12965, 2}, {12966, 3}, {12967, 4}, {12968, 5}});
      EgSidebandPositions = Texts(lang, {{11254, 0}, {11255, 1}});
      EgChannelBandwidths =
          Texts(lang, {{11257, 0}, {11258, 1}, {11259, 2}, {11260, 3}, {11261, 4}});
      EgT2Profiles = Texts(lang, {{12165, 0}, {12166, 1}});
      return;
    }
    case 13:
    case 23:
    case 27:
      // The same three texts have codes 4, 6 and 7 in the standard types, so a code from one list
      // must not be looked up in the other.
      EgTvStandards = Texts(lang, {{12853, 1}, {12866, 2}, {12867, 3}});
      EgYUnits = Build({{unit(22), 22},
                        {unit(23), 23},
                        {unit(24), 24},
                        {unit(1), 1, 1E-12},
                        {unit(4), 4, 1E-24},
                        {unit(29), 29},
                        {unit(28), 28},
                        {unit(31), 31, 1E-12},
                        {unit(37), 37, 1E-24}});
      return;
    case 20:
      // The single entry has code 6 and value 0, whereas the same text has value 1 in the profile
      // list above.
      EgStandardTypes = Texts(lang, {{12866, 6}});
      EgSemLimitModes =
          Texts(lang, {{12963, 0}, {12964, 1}, {12965, 2}, {12966, 3}, {12967, 4}, {12968, 5}});
      return;
    default:
      return;  // no lists for the other kinds
  }
}

}  // namespace vdk
