// The result-list fillers and their draw routines.
#include "modules/present/resultLists.h"

#include <platform/missing.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "modules/codes/unitCodes.h"
#include "modules/present/present.h"
#include "modules/shell/general.h"
#include "modules/shell/lang.h"
#include "modules/shell/services.h"
#include "modules/shell/strings.h"
#include "modules/sweep/layout.h"
#include "modules/sweep/pictBox.h"
#include "modules/sweep/rgTests.h"
#include "modules/sweep/swp.h"
#include "modules/sweep/swpDraw.h"

namespace vdk {
namespace {

// A count from a file as a whole number within 0..max (not a number: 0).
int Clamp(double v, int max) {
  if (!std::isfinite(v) || v <= 0) return 0;
  // Rounded first, then capped: with a maximum of 12, 3.6 gives 4 and 40 gives 12. Callers use the
  // result as a loop bound over fixed arrays.
  return static_cast<int>(std::min<double>(general::RoundToInt(v), max));
}

constexpr int kAclrChannels = 12;
constexpr int kSemRanges = 20;
constexpr int kEchoes = 200;
constexpr int32_t kTextNoValueDash = 10734;  // "- - -"
// Colour slots of a passed and a failed verdict, and of the text.
constexpr int kSlotPass = 10, kSlotFail = 11;

QString UnitText(const ListContext& c, uint8_t unit) {
  return CallOr<QString>(c.swp.ports().items.SuUnitToString, QString(), static_cast<int16_t>(unit));
}

// A level from dBm in a unit, formatted with an automatic prefix; the unit text gets the prefix.
QString FormatLevel(const ListContext& c, double dBm, uint8_t unit, uint8_t scaleMode,
                    double reference, int16_t impedance, QString& unitText) {
  const double v = c.lib.ConvertYvalueToUnit(dBm, unit::kDbm, SwGetYvalueBaseUnit(unit, scaleMode),
                                             reference, impedance, unit);
  // StrValueFormat reads the plain unit from this string and puts the prefixed one back, so it has
  // to be filled before the call.
  unitText = UnitText(c, unit);
  return c.str.StrValueFormat(v, unitText, true);
}

void Put(SwListColumn& col, int cell, const QString& value, const QString& unit = {}) {
  // A cell number outside the column is dropped without effect. Leaving out `unit` clears the unit
  // cell, so a reused cell does not keep an old one.
  if (cell < 0 || cell >= kListCells) return;
  col.Cells[static_cast<size_t>(cell)] = value;
  col.Units[static_cast<size_t>(cell)] = unit;
}

template <size_t N>
void Prepare(std::array<SwListColumn, N>& cols, int cellCount, platform::Color colour) {
  // Each column is reset completely, so headers, format modes and units must be set after this
  // call. The count includes cell 0, which several lists leave empty or use for titles.
  for (SwListColumn& col : cols) {
    col = SwListColumn{};
    col.CellCount = static_cast<int16_t>(cellCount);
    col.SetColours(cellCount, colour);
  }
}

const SwpSwWin* WindowOf(const ListContext& c, int16_t fmId, int16_t& rgId) {
  const SwpSwWin* w = c.swp.swWin(fmId);
  // The register becomes -1 when there is no window or no active sweep. Callers therefore test
  // both the returned window and the register before they draw.
  rgId = w && w->activeSwId > 0 ? c.swp.SwGetRgId(w->activeSwId) : int16_t(-1);
  return w;
}

// ---- ACLR -------------------------------------------------------------------------------------

bool IsPowerUnit(uint8_t unit) {
  return unit == unit::kDbm || unit == unit::kW;
}

QString DensityUnit(const ListContext& c, const QString& unitText, uint8_t unit) {
  const QString hz = c.str.unitText(strings::kTextHz);
  // A voltage goes with the root of the power, so its density is per root hertz; the other units
  // are divided by plain hertz.
  if (unit == unit::kV) return unitText + u'/' + QChar(kRootMark) + u' ' + hz;
  return unitText + u'/' + hz;
}

// A power (dBm) in the ACLR power unit, per hertz of `bandwidth` when `density`.
void AclrPower(const ListContext& c, const Register& r, double dBm, bool density, double bandwidth,
               QString& value, QString& unit) {
  const SwpSuAcpAclrSettings& s = r.RgAcpAclrSettings;
  // Written as a negation so that a bandwidth that is not a number is caught along with zero and
  // negative ones. The cell then shows the fixed no-density text, still with the density unit.
  if (density && !(bandwidth > 0)) {
    value = QString::fromLatin1(kNoDensity);
    unit = DensityUnit(c, UnitText(c, s.powerUnit), s.powerUnit);
    return;
  }
  // Spreading the power over the bandwidth is a subtraction in dB, done before the unit conversion
  // so that it holds for any target unit: -20 dBm over 1 MHz is -80 dBm per hertz.
  if (density) dBm -= 10 * general::GnlLogBase(bandwidth);
  value = FormatLevel(c, dBm, s.powerUnit, 0, 0, r.RgAmplitudeSettings.rfInput, unit);
  // Appended after formatting, because FormatLevel first has to put its prefix on the plain unit.
  if (density) unit = DensityUnit(c, unit, s.powerUnit);
}

}  // namespace

QString SwListGetAcpTxLabel(const ListContext& c, int16_t rgId) {
  const Register* r = c.swp.reg(rgId);
  if (!r) return {};
  const SwpSuAcpAclrSettings& s = r->RgAcpAclrSettings;
  // Power units take texts 11652 and 11653, other units 11654 and 11655; the setting tested next
  // picks the second of the pair.
  const bool power = IsPowerUnit(s.powerUnit);
  if (s.reserved16[0] == 1) return c.lang.LangGetStr(power ? 11653 : 11655);
  return c.lang.LangGetStr(power ? 11652 : 11654);
}

QString SwListGetAcpRefMark(const ListContext& c, int16_t rgId, int channel) {
  const Register* r = c.swp.reg(rgId);
  if (!r) return {};
  const SwpSuAcpAclrSettings& s = r->RgAcpAclrSettings;
  // With one carrier, or none, the cases differ: exactly one carrier needs no mark, since there is
  // no other to tell it from.
  if (Clamp(s.txChannelCount, kAclrChannels) == 1) return {};
  bool mark = false;
  if (s.referenceMode >= 1 && s.referenceMode <= 3) {
    const SwpMtAcpAclrDob& d = r->RgAcpAclrDob;
    // `channel` counts from 1 but the measured reference channels count from 0, hence the + 1: a
    // stored 0 marks channel 1. Lower and upper side may have different references, so two
    // channels can carry the mark. The fixed reference in the other branch already counts from 1.
    mark = channel == d.lowerRefChannel + 1 || channel == d.upperRefChannel + 1;
  } else {
    mark = channel == s.referenceTxChannel;
  }
  return mark ? c.lang.LangGetStr(11651) : QString();
}

platform::Color SwListGetAcpLimitColor(const ListContext& c, int16_t rgId, double value,
                                       int index) {
  const Register* r = c.swp.reg(rgId);
  if (!r || index < 0 || index >= kAclrChannels) return kListTextColor;
  const SwpSuAcpAclrSettings& s = r->RgAcpAclrSettings;
  if (s.limitsCheckingEnabled != 1) return kListTextColor;
  const auto j = static_cast<size_t>(index);
  // `index` counts from 0. A value has to exceed an enabled limit to turn red; one equal to the
  // limit keeps the text colour. Either limit alone is enough.
  if (s.adjChannelRelLimitsEnabled[j] != 0 && value > s.adjChannelRelLimits[j]) return kListRed;
  if (s.adjChannelAbsLimitsEnabled[j] != 0 && value > s.adjChannelAbsLimits[j]) return kListRed;
  return kListTextColor;
}

void SwListGetAcpTxItems(const ListContext& c, int16_t rgId, std::array<SwListColumn, 4>& cols) {
  const Register* r = c.swp.reg(rgId);
  if (!r) return;
  const SwpSuAcpAclrSettings& s = r->RgAcpAclrSettings;
  const SwpMtAcpAclrDob& d = r->RgAcpAclrDob;
  const int n = Clamp(s.txChannelCount, kAclrChannels);
  // Two channels share a row and cell 0 stays empty, so this is half of n rounded up, plus one: n
  // = 3 gives 2.6, thus 3, and n = 4 gives 3.1, also 3. The extra 0.1 keeps odd counts away from a
  // tie at .5.
  const int rows = general::RoundToInt(n / 2.0 + 1.1);
  Prepare(cols, rows, kListTextColor);
  const QString label = SwListGetAcpTxLabel(c, rgId);
  const bool density = s.perHertzMode == 1;
  // Fills one name and power pair. `ch` counts from 1 as displayed, the measured arrays from 0.
  // The channel's own start and stop frequencies give the bandwidth for the density.
  auto channel = [&](int k, int ch, SwListColumn& name, SwListColumn& power) {
    const auto i = static_cast<size_t>(ch - 1);
    Put(name, k, label + u' ' + QString::number(ch) + u' ' + SwListGetAcpRefMark(c, rgId, ch));
    QString value, unit;
    AclrPower(c, *r, d.txPower[i], density, s.txChannelStopFreqs[i] - s.txChannelStartFreqs[i],
              value, unit);
    Put(power, k, value, unit);
  };
  for (int k = 1; k < rows; ++k) {
    channel(k, 2 * k - 1, cols[0], cols[1]);
    // Odd channels go left and even ones right; with an odd count the last right-hand pair stays
    // empty.
    if (2 * k <= n) channel(k, 2 * k, cols[2], cols[3]);
  }
  // A single carrier is its own total, so the sum row is left out for it.
  if (n != 1) {
    Put(cols[2], rows, c.lang.LangGetStr(11656));
    QString unit;
    // The total is formatted as a plain power even when the channels are shown per hertz.
    const QString value =
        FormatLevel(c, d.totalPower, s.powerUnit, 0, 0, r->RgAmplitudeSettings.rfInput, unit);
    Put(cols[3], rows, value, unit);
    // The sum sits one cell below the channel rows and only in the right pair. Those two columns
    // need a larger count and colours for the added cell, as Prepare covered only `rows` cells.
    cols[2].CellCount = cols[3].CellCount = static_cast<int16_t>(rows + 1);
    cols[2].SetColours(rows + 1, kListTextColor);
    cols[3].SetColours(rows + 1, kListTextColor);
  }
  cols[0].FormatMode = cols[2].FormatMode = 4;
  cols[1].FormatMode = cols[3].FormatMode = 10;
}

void SwListGetAcpAdjItems(const ListContext& c, int16_t rgId, std::array<SwListColumn, 3>& cols) {
  const Register* r = c.swp.reg(rgId);
  if (!r) return;
  const SwpSuAcpAclrSettings& s = r->RgAcpAclrSettings;
  const SwpMtAcpAclrDob& d = r->RgAcpAclrDob;
  const int n = Clamp(s.adjChannelCount, kAclrChannels);
  const int rows = n + 1;
  Prepare(cols, rows, kListTextColor);
  const bool relative = s.powerMode == 1;
  // The density setting matters only for absolute powers.
  const bool density = !relative && s.perHertzMode == 1;
  auto value = [&](int k, double stored, SwListColumn& col) {
    const auto j = static_cast<size_t>(k - 1);
    QString text, unit;
    double shown = stored;
    if (relative) {
      // Relative values are dB already; they are never per hertz.
      unit = UnitText(c, unit::kDb);
      text = c.str.StrValueFormat(stored, unit, false);
    } else {
      AclrPower(c, *r, stored, density, s.adjChannelBandwidths[j], text, unit);
    }
    Put(col, k, text, unit);
    // The limit check uses the stored value, not the formatted one. Switching the unit or the
    // per-hertz display therefore does not change the colour.
    col.Colours[static_cast<size_t>(k)] =
        SwListGetAcpLimitColor(c, rgId, shown, static_cast<int>(j));
  };
  for (int k = 1; k < rows; ++k) {
    // The first adjacent channel has a text of its own. The following ones share a text with a
    // number counting from 1, so row 2 gets number 1 and row 3 number 2.
    Put(cols[0], k,
        k == 1 ? c.lang.LangGetStr(11646)
               : c.lang.LangGetStr(11647) + u' ' + QString::number(k - 1));
    value(k, d.lowerAdjPower[static_cast<size_t>(k - 1)], cols[1]);
    value(k, d.upperAdjPower[static_cast<size_t>(k - 1)], cols[2]);
  }
  // Titles in the unit place of cell 0: drawn on the first row, never measured.
  cols[0].Units[0] = c.lang.LangGetStr(11648);
  cols[1].Units[0] = c.lang.LangGetStr(11649);
  cols[2].Units[0] = c.lang.LangGetStr(11650);
  cols[0].FormatMode = 4;
  cols[1].FormatMode = cols[2].FormatMode = 10;
}

void SwAcpListDraw(PictureBox& box, const ListContext& c, int16_t fmId) {
  int16_t rgId = -1;
  const SwpSwWin* wp = WindowOf(c, fmId, rgId);
  if (!wp || !c.swp.reg(rgId)) return;
  // SwGraphRect gets a local copy, which leaves the sweep's own window untouched.
  SwpSwWin w = *wp;
  const SwpSwRect frame = SwGraphRect(w);
  // Both halves use this one rounded edge, so the carrier list above and the adjacent list below
  // meet without a gap, and the dividing line falls exactly between them.
  const int32_t middle = general::RoundToInt((frame.top + frame.bottom) / 2.0);
  std::array<SwListColumn, 4> tx{};
  std::array<SwListColumn, 3> adj{};
  SwListGetAcpTxItems(c, rgId, tx);
  SwListGetAcpAdjItems(c, rgId, adj);
  const auto upper = SwListEqualRects({frame.left, frame.top, frame.right, middle}, 4);
  const auto lower = SwListEqualRects({frame.left, middle, frame.right, frame.bottom}, 3);
  // The requested size is a 26th of the half's height, so a half 260 high asks for 10. Each half
  // gets its own request, as rounding can make them differ by a pixel.
  SwListDraw(box, c.str, upper, tx, static_cast<float>((middle - frame.top) / 26.0));
  SwListDraw(box, c.str, lower, adj, static_cast<float>((frame.bottom - middle) / 26.0));
  PbDrawHLine(box, frame, middle);
}

// ---- emission masks ---------------------------------------------------------------------------

namespace {

// Width shares of the columns from left to right. They add up to 1, so widening one column means
// narrowing another. SwListSemPrepare and the draw routine use the same array, which keeps the
// measured size true to the drawn list.
constexpr std::array<double, 7> kSemFractions{0.16, 0.16, 0.11, 0.17, 0.15, 0.12, 0.13};
constexpr std::array<double, 6> kTvSemFractions{0.18, 0.18, 0.19, 0.17, 0.13, 0.14};

// Ranges with mode 0, 1 or 2 are left out of both emission mask lists.
bool Checked(uint8_t mode) {
  return mode != 0 && mode != 1 && mode != 2;
}

QString Hz(const ListContext& c, double v, QString& unit) {
  unit = c.str.unitText(strings::kTextHz);
  return c.str.StrValueFormat(v, unit, true);
}

// The absolute power of a range in the register's y unit.
QString SemAbs(const ListContext& c, int16_t rgId, const Register& r, double dBm, bool tv,
               QString& unit) {
  const uint8_t yUnit = SwGetYUnit(c.swp, rgId, 0);
  const double v = c.lib.ConvertYvalueToUnit(
      dBm, unit::kDbm, SwGetYvalueBaseUnit(yUnit, SwGetScaleMode(c.swp, rgId, 0)),
      SwGetRefLevel(c.swp, rgId, 0), r.RgAmplitudeSettings.rfInput, yUnit);
  // A conversion that failed shows as a missing value, not as the largest double.
  if (platform::IsMissingValue(v) || !std::isfinite(v)) {
    // The dashes stand alone, so a unit left over from an earlier cell must not be returned with
    // them.
    unit.clear();
    return c.lang.LangGetStr(kTextNoValueDash);
  }
  unit = UnitText(c, yUnit);
  // Only the formatter differs for TV masks; the conversion and the missing-value test are shared.
  return tv ? c.str.StrFormatSemValue(v, unit, true) : c.str.StrValueFormat(v, unit, true);
}

int SemRanges(const Register& r) {
  // The count bounds loops over the per-range arrays, so a stored number outside 0 to 20 is pulled
  // to the nearer end.
  return std::clamp<int>(r.RgSEMSettings.segmentCount, 0, kSemRanges);
}

}  // namespace

void SwListGetSEMItems(const ListContext& c, int16_t rgId, std::array<SwListColumn, 7>& cols) {
  const Register* r = c.swp.reg(rgId);
  if (!r) return;
  const SwpSuSEMSettings& s = r->RgSEMSettings;
  const SwpMtSEMDob& d = r->RgSEMDob;
  const int ranges = SemRanges(*r);
  // Cell 0 stays empty and the ranges start at cell 1. The count allows for every range, so
  // skipped ranges show up as empty cells at the bottom.
  Prepare(cols, ranges + 1, kListTextColor);
  const QString none = c.lang.LangGetStr(kTextNoValueDash);
  const QString dB = UnitText(c, unit::kDb);
  // The output row runs separately from the range index so that skipped ranges leave no gap: with
  // ranges 0 and 2 checked, they land in rows 1 and 2.
  int n = 1;
  for (int i = 0; i < ranges; ++i) {
    const auto k = static_cast<size_t>(i);
    if (!Checked(s.segmentCheckMode[k])) continue;
    QString u;
    QString v = Hz(c, s.rangeStart[k], u);
    Put(cols[0], n, v, u);
    v = Hz(c, s.rangeStop[k], u);
    Put(cols[1], n, v, u);
    v = Hz(c, s.segmentRbw[k], u);
    Put(cols[2], n, v, u);
    if (platform::IsMissingValue(d.rangeFrequency[k])) {
      Put(cols[3], n, none);
    } else {
      v = c.str.StrFormatValueAuto(d.rangeFrequency[k], 6, c.str.unitText(strings::kTextHz), u,
                                   true);
      Put(cols[3], n, v, u);
    }
    if (platform::IsMissingValue(d.rangePowerAbs[k])) {
      Put(cols[4], n, none);
    } else {
      v = SemAbs(c, rgId, *r, d.rangePowerAbs[k], false, u);
      Put(cols[4], n, v, u);
    }
    for (auto [col, value] :
         {std::pair{5, d.rangePowerRel[k]}, std::pair{6, d.rangePowerLimit[k]}}) {
      if (platform::IsMissingValue(value)) {
        Put(cols[static_cast<size_t>(col)], n, none);
      } else {
        // The formatter takes the unit in and may change it, so the plain dB text is put back
        // before each of the two columns.
        u = dB;
        v = c.str.StrValueFormat(value, u, false);
        Put(cols[static_cast<size_t>(col)], n, v, u);
      }
    }
    const uint8_t verdict = d.rangeLimitResult[k];
    // Only the limit column carries the verdict: 1 is red, 2 is green, and any other value keeps
    // the text colour.
    cols[6].Colours[static_cast<size_t>(n)] = verdict == 1   ? kListRed
                                              : verdict == 2 ? kListGreen
                                                             : kListTextColor;
    ++n;
  }
  for (int i = 0; i < 7; ++i) {
    // The seven heading texts have consecutive numbers, so the order of the columns must follow
    // the order of the texts.
    cols[static_cast<size_t>(i)].Header = c.lang.LangGetStr(11777 + i);
    cols[static_cast<size_t>(i)].FormatMode = 10;
  }
}

void SwListGetDvbSEMItems(const ListContext& c, int16_t fmId, int16_t rgId,
                          std::array<SwListColumn, 6>& cols) {
  const Register* r = c.swp.reg(rgId);
  const SwpSwWin* w = c.swp.swWin(fmId);
  if (!r || !w) return;
  const SwpSuSEMSettings& s = r->RgSEMSettings;
  const SwpMtSEMDob& d = r->RgSEMDob;
  // This list uses the window's own text, pass and fail colours, where the general mask list has
  // fixed ones.
  const auto text = static_cast<platform::Color>(SwWinColor(*w, kColText));
  const auto pass = static_cast<platform::Color>(SwColorSlot(*w, kSlotPass));
  const auto fail = static_cast<platform::Color>(SwColorSlot(*w, kSlotFail));
  const int ranges = SemRanges(*r);
  Prepare(cols, ranges + 1, text);
  const QString none = c.lang.LangGetStr(kTextNoValueDash);
  // The frequency column is relative to this centre. With the fallback of 0 it shows the
  // frequencies themselves.
  const double centre = CallOr<double>(c.swp.ports().items.SwGetCenterFreq, 0.0, rgId);
  int n = 1;
  for (int i = 0; i < ranges; ++i) {
    const auto k = static_cast<size_t>(i);
    if (!Checked(s.segmentCheckMode[k])) continue;
    QString u;
    QString v = Hz(c, s.rangeStart[k], u);
    Put(cols[0], n, v, u);
    v = Hz(c, s.rangeStop[k], u);
    Put(cols[1], n, v, u);
    if (platform::IsMissingValue(d.rangeFrequency[k])) {
      Put(cols[2], n, none);
    } else {
      // The offset keeps its sign: a peak at 498 MHz around a centre of 500 MHz reads -2 MHz.
      v = c.str.StrFormatValueAuto(d.rangeFrequency[k] - centre, 8,
                                   c.str.unitText(strings::kTextHz), u, true);
      Put(cols[2], n, v, u);
    }
    if (platform::IsMissingValue(d.rangePowerAbs[k])) {
      Put(cols[3], n, none);
    } else {
      v = SemAbs(c, rgId, *r, d.rangePowerAbs[k], true, u);
      Put(cols[3], n, v, u);
    }
    for (auto [col, value] :
         {std::pair{4, d.rangePowerRel[k]}, std::pair{5, d.rangePowerLimit[k]}}) {
      if (platform::IsMissingValue(value)) {
        Put(cols[static_cast<size_t>(col)], n, none);
      } else {
        u = UnitText(c, unit::kDb);
        v = c.str.StrFormatSemValue(value, u, false);
        Put(cols[static_cast<size_t>(col)], n, v, u);
      }
    }
    // A failed range is a failure whatever its margin.
    const uint8_t verdict = d.rangeLimitResult[k];
    cols[5].Colours[static_cast<size_t>(n)] = verdict == 1 ? fail : verdict == 2 ? pass : text;
    ++n;
  }
  // Listed one by one because they are not consecutive: this list has no bandwidth column, so its
  // heading 11779 is skipped, and the last three have texts of their own.
  constexpr std::array<int32_t, 6> kHeaders{11777, 11778, 11780, 12032, 12033, 12034};
  for (size_t i = 0; i < cols.size(); ++i) {
    cols[i].Header = c.lang.LangGetStr(kHeaders[i]);
    cols[i].FormatMode = 10;
  }
}

void SwListSEMDraw(PictureBox& box, const ListContext& c, int16_t fmId) {
  int16_t rgId = -1;
  const SwpSwWin* wp = WindowOf(c, fmId, rgId);
  if (!wp || !c.swp.reg(rgId)) return;
  SwpSwWin w = *wp;
  std::array<SwListColumn, 7> cols{};
  SwListGetSEMItems(c, rgId, cols);
  SwListDraw(box, c.str, SwListFractionRects(SwGraphRect(w), kSemFractions), cols, 0);
}

void SwListDvbSEMDraw(PictureBox& box, const ListContext& c, int16_t fmId) {
  int16_t rgId = -1;
  const SwpSwWin* wp = WindowOf(c, fmId, rgId);
  const Register* r = c.swp.reg(rgId);
  // A mask without ranges draws nothing at all, not even the headings.
  if (!wp || !r || SemRanges(*r) == 0) return;
  SwpSwWin w = *wp;
  std::array<SwListColumn, 6> cols{};
  SwListGetDvbSEMItems(c, fmId, rgId, cols);
  SwListDraw(box, c.str, SwListFractionRects(SwGraphRect(w), kTvSemFractions), cols, 0);
}

// Leaves the box with the font the emission mask list needs, without drawing it. The columns are
// filled only to be measured, with the same fillers and width shares as the two draw routines, so
// a change to either side has to be made in both.
void SwListSemPrepare(PictureBox& box, const ListContext& c, int16_t fmId, int16_t rgId) {
  SwpSwWin* w = c.swp.swWin(fmId);
  if (!w || !c.swp.reg(rgId)) return;
  float size = 0;
  if (SwIsTvEmissionMask(c.swp, rgId)) {
    std::array<SwListColumn, 6> cols{};
    SwListGetDvbSEMItems(c, fmId, rgId, cols);
    size = SwListGetFontSize(box, c.str, SwListFractionRects(SwGraphRect(*w), kTvSemFractions),
                             cols, 0);
  } else {
    std::array<SwListColumn, 7> cols{};
    SwListGetSEMItems(c, rgId, cols);
    size =
        SwListGetFontSize(box, c.str, SwListFractionRects(SwGraphRect(*w), kSemFractions), cols, 0);
  }
  box.SetFontName(QStringLiteral("Arial"));
  box.SetFontSize(size);
}

// ---- TV analyzer ------------------------------------------------------------------------------

namespace {

// The power of ten of a unit's prefix ("k" of "kbit/s" is 3), or nullopt when `unit` is not
// `base` with a prefix.
std::optional<int> PrefixPower(const QString& unit, const QString& base) {
  if (unit == base) return 0;
  // Exactly one character may stand in front of the base, so "kbit/s" fits "bit/s" but a longer or
  // unrelated unit does not.
  if (base.isEmpty() || !unit.endsWith(base) || unit.size() != base.size() + 1) return std::nullopt;
  // The position in this string gives the power in steps of three. The blank holds the place of
  // power 0 at index 4, so "m" at 3 gives -3 and "M" at 6 gives 6. A blank as the first letter is
  // refused below, since it is no prefix.
  static const QString kLetters = QStringLiteral("pnum kMG");
  const qsizetype at = kLetters.indexOf(unit.front());
  if (at < 0 || unit.front() == u' ') return std::nullopt;
  return static_cast<int>(at - 4) * 3;
}

// The layers of one row share one unit cell: each layer's value comes with its own prefix, so the
// row takes the largest prefix and the other layers' values are scaled to it, every digit kept.
// Units of different kinds (not one unit with prefixes) stay as the layers gave them.
QString ShareOneUnit(const ListContext& c, std::array<QString, 3>& values,
                     const std::array<QString, 3>& units) {
  const QString sep = c.str.decimalSep();
  const QString base = [&] {
    // The shortest unit present is the best candidate for the bare one. If all layers have a
    // prefix it still carries one, so "kbit/s" is cut to "bit/s", while "dB" stays whole because
    // "d" is not among the prefixes.
    QString shortest = units[0];
    for (const QString& u : units)
      if (!u.isEmpty() && (shortest.isEmpty() || u.size() < shortest.size())) shortest = u;
    return shortest.size() > 1 && PrefixPower(shortest, shortest.mid(1)) ? shortest.mid(1)
                                                                         : shortest;
  }();
  int top = std::numeric_limits<int>::min();
  size_t named = 0;
  for (size_t i = 0; i < units.size(); ++i) {
    // A layer without a value has no say in the row's unit and cannot make the units count as
    // different kinds.
    if (values[i].trimmed().isEmpty()) continue;
    const auto p = PrefixPower(units[i], base);
    if (!p) return units.back();  // units of different kinds: as the layers gave them
    if (*p > top) top = *p, named = i;
  }
  // No layer had a value, so there is nothing to scale.
  if (top == std::numeric_limits<int>::min()) return units.back();
  for (size_t i = 0; i < units.size(); ++i) {
    const auto p = PrefixPower(units[i], base);
    if (!p || *p == top) continue;
    QString text = values[i].trimmed();
    const qsizetype dot = text.indexOf(sep);
    // Counts the digits behind the separator, to which the prefix steps are added below. For
    // example "850.5" in kbit/s in a Mbit/s row has one decimal; the step of 3 makes it four,
    // giving "0.8505".
    const int decimals = dot < 0 ? 0 : static_cast<int>(text.size() - dot - sep.size());
    text.replace(sep, QStringLiteral("."));
    bool number = false;
    const double v = text.toDouble(&number);
    // Dashes and other texts in place of a number stay as they are.
    if (!number) continue;
    // Every digit kept: the decimals grow by the prefix steps.
    values[i] = QString::number(v * std::pow(10.0, *p - top), 'f', decimals + (top - *p))
                    .replace(QStringLiteral("."), sep);
  }
  return units[named];
}

}  // namespace

void SwListGetMeasListItems(const ListContext& c, int16_t rgId, std::array<SwListColumn, 5>& cols) {
  if (!c.swp.reg(rgId)) return;
  Prepare(cols, 7, kListTextColor);
  Put(cols[4], 0, UnitText(c, unit::kDb));
  Put(cols[4], 4, UnitText(c, 43));
  Put(cols[4], 5, UnitText(c, 32));
  // Asks for one item and returns its value. The label is dropped, as the row labels come from the
  // language texts, and the unit is handed over only where the caller wants it. An item that is
  // not answered leaves an empty value.
  const auto item = [&](int32_t id, QString* unit) {
    QString label, value, u;
    CallIf(c.swp.ports().items.vlGetItem, rgId, id, label, value, u, true, uint8_t{0});
    if (unit) *unit = u;
    return value;
  };
  // Layers are columns 1 to 3, and the items of a row have consecutive numbers, one per layer.
  // Rows count from 0 in this list.
  for (int layer = 0; layer < 3; ++layer) {
    SwListColumn& col = cols[static_cast<size_t>(layer + 1)];
    Put(col, 1, item(12039 + layer, nullptr));
    Put(col, 2, item(12042 + layer, nullptr));
    Put(col, 3, item(12045 + layer, nullptr));
  }
  // MER, packet errors and the TS bit rate: one unit cell per row for the three layers.
  for (const auto& [cell, first] : {std::pair{0, 12036}, {4, 12048}, {5, 12051}}) {
    std::array<QString, 3> values, units;
    for (int layer = 0; layer < 3; ++layer)
      values[static_cast<size_t>(layer)] = item(first + layer, &units[static_cast<size_t>(layer)]);
    // ShareOneUnit also rescales the values in place, so it has to run before they are put into
    // the layer columns.
    cols[4].Cells[static_cast<size_t>(cell)] = ShareOneUnit(c, values, units);
    for (int layer = 0; layer < 3; ++layer)
      Put(cols[static_cast<size_t>(layer + 1)], cell, values[static_cast<size_t>(layer)]);
  }
  // One label for each of rows 0 to 5, in the order in which the rows were filled above.
  constexpr std::array<int32_t, 6> kLabels{11366, 11315, 11316, 11317, 11337, 11350};
  for (size_t i = 0; i < kLabels.size(); ++i)
    Put(cols[0], static_cast<int>(i), c.lang.LangGetStr(kLabels[i]));
  cols[0].Header = c.lang.LangGetStr(10714);
  cols[4].Header = c.lang.LangGetStr(10714);
  for (int i = 0; i < 3; ++i)
    cols[static_cast<size_t>(i + 1)].Header = c.lang.LangGetStr(11370 + i);
  cols[0].FormatMode = 2;
  for (size_t i = 1; i < cols.size(); ++i) cols[i].FormatMode = 10;
}

void SwListMeasListDraw(PictureBox& box, const ListContext& c, int16_t rgId, const SwpSwRect& area,
                        float requested) {
  // Register, area and requested size come from the caller, so this list is not tied to a window's
  // graph like the others here.
  if (!c.swp.reg(rgId)) return;
  constexpr std::array<double, 5> kFractions{0.34, 0.18, 0.18, 0.18, 0.12};
  std::array<SwListColumn, 5> cols{};
  SwListGetMeasListItems(c, rgId, cols);
  SwListDraw(box, c.str, SwListFractionRects(area, kFractions), cols, requested);
}

void SwListGetEchoPatternItems(const ListContext& c, int16_t rgId,
                               std::array<SwListColumn, 4>& cols) {
  const Register* r = c.swp.reg(rgId);
  if (!r) return;
  const SwpMtDvbEchoPattern& e = r->RgDvbEchoPattern;
  const SwpSuDvbSettings& s = r->RgDvbSettings;
  // The stored count is first pulled into the array's range of 0 to 200, then at most 13 echoes
  // are listed, starting with the first.
  const int n = std::min(std::clamp<int32_t>(e.count32800, 0, kEchoes), 13);
  Prepare(cols, n, kListTextColor);
  const uint8_t xUnit = s.echoSpanUnit;
  for (int row = 0; row < n; ++row) {
    const auto i = static_cast<size_t>(row);
    // Delays are stored in microseconds, while the formatter and the distance conversion work from
    // seconds.
    const double seconds = e.listA[i] / 1000000.0;
    QString u;
    // Unit 7 shows the delay itself, in microseconds down to whole nanoseconds: 1.2345 stored
    // becomes 1.2345e-6 s and is shown to three decimals. Units 27 and 42 show it as a distance,
    // and any other unit leaves the cell empty.
    if (xUnit == 7) {
      const QString v = c.str.StrFormatValueExp(seconds, -9, -6, UnitText(c, 7), u);
      Put(cols[3], row, v, u);
    } else if (xUnit == 27 || xUnit == 42) {
      const double distance = c.lib.DvbSecondsTo(seconds, xUnit);
      const QString v = xUnit == 27 ? c.str.StrFormatValueExp(distance, 0, 3, UnitText(c, 27), u)
                                    : c.str.StrFormatValueExp(distance, -3, 0, UnitText(c, 42), u);
      Put(cols[3], row, v, u);
    }
    // The relative level is shifted by two values of the record to give dBm: -30 with a relative
    // -12 and a subtracted 2 gives -44. The next column shows the relative level unshifted.
    const double absolute = e.setupValueA + e.listB[i] - e.value32792;
    QString v = FormatLevel(c, absolute, s.amplitudeUnit, 0, 0, s.rfInput, u);
    Put(cols[2], row, v, u);
    v = c.str.StrFormatValueExp(e.listB[i], -1, 0, UnitText(c, unit::kDb), u);
    Put(cols[1], row, v, u);
    Put(cols[0], row, QString::number(row + 1));
  }
  cols[0].Header = c.lang.LangGetStr(11625);
  cols[1].Header = c.lang.LangGetStr(11626);
  cols[2].Header = c.lang.LangGetStr(11627);
  // The heading must agree with the branches above: unit 7 has its own text, and all other units
  // share the second one.
  cols[3].Header = c.lang.LangGetStr(xUnit == 7 ? 11629 : 11628);
  for (SwListColumn& col : cols) col.FormatMode = 10;
}

void SwEchoPatternListDraw(PictureBox& box, const ListContext& c, int16_t fmId) {
  int16_t rgId = -1;
  const SwpSwWin* wp = WindowOf(c, fmId, rgId);
  if (!wp || !c.swp.reg(rgId)) return;
  SwpSwWin w = *wp;
  const SwpSwRect frame = SwGraphRect(w);
  // The width is split into tenths: one for the row number and three for each of the other
  // columns. A graph 600 wide from 0 gives edges at 60, 240, 420 and 600.
  const double q = (frame.right - frame.left) / 10.0;
  std::array<SwpSwRect, 4> rects{};
  int32_t left = frame.left;
  int32_t right = general::RoundToInt(frame.left + q);
  for (size_t i = 0; i < rects.size(); ++i) {
    rects[i] = {left, frame.top + 40, right, frame.bottom};
    // Each column starts where the one before it ended, so rounding leaves neither gaps nor
    // overlaps.
    left = right;
    right = general::RoundToInt(right + 3 * q);
  }
  std::array<SwListColumn, 4> cols{};
  SwListGetEchoPatternItems(c, rgId, cols);
  SwListDraw(box, c.str, rects, cols, 0);
}

// ---- WCDMA and cdma2000 summaries -------------------------------------------------------------

std::array<SwpSwRect, 6> SwSummaryColumns(const SwpSwRect& area) {
  const double q = (area.right - area.left) / 4.0;
  // Edges in quarters of the width, with the two halves meeting at 2.0. Each half has a wide label
  // column, a value column and a narrow one for a mark: an area 400 wide from 0 gives edges at 0,
  // 110, 170, 200, 310, 370 and 400.
  constexpr std::array<double, 7> kBounds{0, 1.1, 1.7, 2.0, 3.1, 3.7, 4.0};
  std::array<SwpSwRect, 6> out{};
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = {general::RoundToInt(area.left + kBounds[i] * q), area.top,
              general::RoundToInt(area.left + kBounds[i + 1] * q), area.bottom};
  return out;
}

namespace {

// The last row number used by the fillers below. A filler that needs more rows must raise this.
constexpr int kSummaryRows = 17;

// Row r (from 1) of a summary column.
struct Summary {
  const ListContext& c;
  int16_t rgId;
  std::array<SwListColumn, 6>& cols;
  // Rows count from 1 here and cells from 0, so the methods subtract one. Setting a label or value
  // also resets the cell to the text colour, so a special colour has to be set afterwards.
  void label(size_t col, int row, int32_t text) {
    Put(cols[col], row - 1, c.lang.LangGetStr(text), QString());
    colour(col, row, kListTextColor);
  }
  void value(size_t col, int row, int32_t item) {
    QString label, v, unit;
    CallIf(c.swp.ports().items.vlGetItem, rgId, item, label, v, unit, true, uint8_t{0});
    Put(cols[col], row - 1, v, unit);
    colour(col, row, kListTextColor);
  }
  void colour(size_t col, int row, platform::Color k) {
    cols[col].Colours[static_cast<size_t>(row - 1)] = k;
  }
};

void SummaryShape(std::array<SwListColumn, 6>& cols, int16_t thirdMode) {
  constexpr std::array<int16_t, 6> kModes{3, 6, 0, 4, 6, 3};
  for (size_t i = 0; i < cols.size(); ++i) {
    cols[i] = SwListColumn{};
    cols[i].CellCount = kSummaryRows;
    // The third column's mode comes from the caller, so the 0 in the table is only a place holder.
    // No cell colours are set here; they come with each label, value or colour call.
    cols[i].FormatMode = i == 2 ? thirdMode : kModes[i];
  }
}

void SummaryDraw(PictureBox& box, const ListContext& c, int16_t fmId, bool wcdma) {
  int16_t rgId = -1;
  const SwpSwWin* wp = WindowOf(c, fmId, rgId);
  if (!wp || !c.swp.reg(rgId)) return;
  SwpSwWin w = *wp;
  const SwpSwRect frame = SwGraphRect(w);
  const double height = frame.bottom - frame.top;
  SwpSwRect area = frame;
  // The top tenth of the graph is left free and the list gets the rest.
  area.top = general::RoundToInt(frame.top + 0.1 * height);
  const std::array<SwpSwRect, 6> rects = SwSummaryColumns(area);
  std::array<SwListColumn, 6> cols{};
  if (wcdma)
    SwWcdmaSummaryItems(c, rgId, cols);
  else
    SwCdma2000SummaryItems(c, rgId, cols);
  // The height returned by the list decides where the lines below go, so the list has to be drawn
  // first.
  const int16_t h = SwListDraw(box, c.str, rects, cols,
                               static_cast<float>((rects[0].bottom - rects[0].top) / 26.0));
  for (int lines : {3, 12}) {
    const int32_t y = general::RoundToInt(frame.top + 0.1 * height + lines * h);
    PbDrawHLine(box, frame, y);
  }
}

}  // namespace

void SwWcdmaSummaryItems(const ListContext& c, int16_t rgId, std::array<SwListColumn, 6>& cols) {
  const Register* r = c.swp.reg(rgId);
  if (!r) return;
  SummaryShape(cols, 3);
  Summary s{c, rgId, cols};
  // Changes only the items read for the right value of row 13 and both values of row 17. Their
  // labels stay the same.
  const bool rel = r->RgWCDMASettings.flag0 != 0;
  const bool max = r->RgWCDMASettings.flag13 == 3;
  // Puts the mark text into the narrow column beside a value, and only when the setting is 3;
  // otherwise that cell stays empty.
  auto maxMark = [&](size_t col, int row) {
    if (max) s.label(col, row, 11515);
  };
  s.label(0, 1, 11476);
  const bool sync = r->RgWCDMADob.inSync != 0;
  s.label(3, 1, sync ? 11482 : 11483);
  // Has to follow the label, which has just set the text colour.
  s.colour(3, 1, sync ? kListGreen : kListRed);
  s.label(0, 3, 11477);
  // Where label and value have the same number, one is a language text and the other an item; the
  // two are looked up in different places.
  s.value(1, 3, 11477);
  maxMark(2, 3);
  s.label(3, 3, 11487);
  s.value(4, 3, 11487);
  cols[4].Units[2].clear();  // a count has no unit
  s.label(0, 4, 11478);
  s.value(1, 4, 11478);
  s.label(0, 10, 11488);
  s.label(0, 12, 11489);
  s.label(3, 12, 11495);
  // Rows 13 to 15 repeat the same labels in both halves, but each half reads items of its own.
  s.label(0, 13, 11502);
  s.value(1, 13, 11490);
  maxMark(2, 13);
  s.label(3, 13, 11502);
  s.value(4, 13, rel ? 11497 : 11496);
  maxMark(5, 13);
  s.label(0, 14, 11503);
  s.value(1, 14, 11491);
  maxMark(2, 14);
  s.label(3, 14, 11503);
  s.value(4, 14, 11498);
  maxMark(5, 14);
  s.label(0, 15, 11504);
  s.value(1, 15, 11492);
  s.label(3, 15, 11504);
  s.value(4, 15, 11499);
  s.label(0, 17, 11493);
  s.value(1, 17, rel ? 11494 : 11493);
  maxMark(2, 17);
  s.label(3, 17, 11500);
  s.value(4, 17, rel ? 11501 : 11500);
  maxMark(5, 17);
}

void SwCdma2000SummaryItems(const ListContext& c, int16_t rgId, std::array<SwListColumn, 6>& cols) {
  const Register* r = c.swp.reg(rgId);
  if (!r) return;
  SummaryShape(cols, 6);
  Summary s{c, rgId, cols};
  // Decides row 14 in both halves. Label and item must switch together, or the value would stand
  // under the wrong name.
  const bool total = r->RgCDMA2000Settings.value12 == 1;
  s.label(0, 1, 11516);
  const bool sync = r->RgCDMA2000Dob.inSync != 0;
  s.label(3, 1, sync ? 11528 : 11529);
  s.colour(3, 1, sync ? kListGreen : kListRed);
  // Each entry holds left label, left item, right label and right item, for rows 3 to 5.
  const std::array<std::array<int32_t, 4>, 3> rows{
      {{11517, 11517, 11522, 11522}, {11518, 11518, 11523, 11523}, {11519, 11519, 11524, 11524}}};
  for (size_t i = 0; i < rows.size(); ++i) {
    const int row = 3 + static_cast<int>(i);
    s.label(0, row, rows[i][0]);
    s.value(1, row, rows[i][1]);
    s.label(3, row, rows[i][2]);
    s.value(4, row, rows[i][3]);
  }
  s.label(0, 6, 11521);
  s.value(1, 6, 11521);
  // These cells hold no text, so no label or value call gives them a colour and it is set
  // directly.
  s.colour(3, 6, kListTextColor);
  s.colour(4, 6, kListTextColor);
  s.colour(3, 7, kListTextColor);
  s.colour(4, 7, kListTextColor);
  s.label(0, 10, 11488);
  s.label(0, 12, 11531);
  s.label(3, 12, 11534);
  s.label(0, 13, 11546);
  s.value(1, 13, 11546);
  s.label(3, 13, 11546);
  s.value(4, 13, 11549);
  s.label(0, 14, total ? 11547 : 11548);
  s.value(1, 14, total ? 11552 : 11553);
  s.label(3, 14, total ? 11547 : 11548);
  s.value(4, 14, total ? 11554 : 11555);
}

void SwWcdmaSummaryDraw(PictureBox& box, const ListContext& c, int16_t fmId) {
  SummaryDraw(box, c, fmId, true);
}

void SwCdma2000SummaryDraw(PictureBox& box, const ListContext& c, int16_t fmId) {
  SummaryDraw(box, c, fmId, false);
}

}  // namespace vdk
