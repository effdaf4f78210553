/*
 * Draws the code-domain results held in a sweep's register as bars and fills the cells of the
 * channel table. SwDrawCodeDomainView chooses the bar view from the active sweep's register; both
 * bar views turn a level into a pixel row through SwCodeDomainLevelY and fill from there down to
 * the bottom of the area. The cdma2000 bars and the table rows read their channels as CdmaChannel
 * copies from CdmaChannelOf. The table functions draw nothing: they write into a CdctTable passed
 * by the caller, and the heading and the rows must agree on the unit of the absolute power.
 */
#include "modules/sweep/swpCodeDomain.h"

#include <platform/missing.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "modules/codes/translate.h"
#include "modules/codes/unitCodes.h"
#include "modules/shell/general.h"
#include "modules/shell/lang.h"
#include "modules/shell/strings.h"
#include "modules/sweep/pictBox.h"
#include "modules/sweep/rgTests.h"
#include "modules/sweep/swp.h"
#include "modules/sweep/swpDraw.h"
#include "modules/sweep/swpScroll.h"

namespace vdk {
namespace {

// The code-domain power view has a level range of its own; the register's is left alone.
constexpr double kCdpRange = 50.0;
constexpr platform::Color kCdpActiveColour = 0x10F3F7, kCdpOtherColour = 0xF7F300;

constexpr uint32_t kSyncOkColour = 0x00FF00, kNoSyncColour = 0x0000FF;
constexpr int32_t kTextNoResult = 11009;

// The unit string lives only inside this call, so a prefix the formatter puts there is lost. A
// caller that needs a fixed prefix has to scale the value beforehand.
QString Exp(const strings::Strings& str, double value, int r) {
  QString unit;
  return str.StrFormatValueExp(value, r, 0, QString(), unit);
}

}  // namespace

// Returns a copy, so a caller may keep it after the register changes. The index fields come
// straight from the results and are not range-checked here; check them before using one as an
// index.
CdmaChannel CdmaChannelOf(const Register& r, int index) {
  CdmaChannel c;
  if (index < 0 || index >= kCdmaChannels) return c;
  const SwpMtCDMA2000OutCDPDob e = r.RgCDMA2000Dob.codeChannel[index];
  c.absPower = e.value0;
  c.cdpRelTotal = e.value8;
  c.cdpRelPilot = e.value16;
  c.relTotal = e.value24;
  c.relPilot = e.value32;
  c.symbolRate = e.value72;
  c.walshCode = static_cast<int32_t>(e.count48);
  c.radioConfig = static_cast<int32_t>(e.count52);
  c.channelState = static_cast<int32_t>(e.count56);
  c.channelSf = static_cast<int32_t>(e.count60);
  c.bitReverseIndex = e.code84;
  c.channelType = e.code88;
  c.active = e.flag80 > 0;
  return c;
}

// A missing register and a stored 0 take the same branch, since && binds tighter than the
// conditional.
int32_t SuGetCdmaSpreadingFactor(const Swp& swp, int16_t rgId) {
  const Register* r = swp.reg(rgId);
  // The settings keep the spreading factor as the second 32-bit number.
  return r && r->RgCDMA2000Settings.value4 != 0 ? 128 : 64;
}

// Any negative stored number is folded into -1, so callers need to test only for a negative
// result. There is no upper check here: the table compares the index with the spreading factor
// itself.
int32_t CdmaOrderAt(const Register& r, int position) {
  if (position < 0 || position >= kCdmaChannels) return -1;
  const int32_t index = r.RgCDMA2000Dob.codeIndex[position];
  return index < 0 ? -1 : index;
}

// Results that carry some other number, such as 0, fall back to the settings, so the bar view
// always divides its width by 64 or 128.
int32_t CdmaResultSpreadingFactor(const Swp& swp, int16_t rgId) {
  const Register* r = swp.reg(rgId);
  if (!r) return SuGetCdmaSpreadingFactor(swp, rgId);
  const int32_t own = r->RgCDMA2000Dob.value76;
  return own == 64 || own == 128 ? own : SuGetCdmaSpreadingFactor(swp, rgId);
}

// Linear scale with yMax at the top and yMax - range at the bottom. With top 100, bottom 300, yMax
// 0 and range 50, a level of -20 gives 100 + 20 * 200 / 50 = 180. The caller must pass a range
// other than 0.
int32_t SwCodeDomainLevelY(const SwpSwRect& area, double yMax, double range, double level) {
  const double h = area.bottom - area.top;
  const double y = area.top + (yMax - level) * h / range;
  // std::clamp would hand a NaN through to the rounding; the bottom row gives a bar of no height
  // instead.
  if (std::isnan(y)) return area.bottom;
  return general::RoundToInt(
      std::clamp(y, static_cast<double>(area.top), static_cast<double>(area.bottom)));
}

void SwWcdmaCodeDomainDraw(PictureBox& box, SweepDraw& d, const SwpSwWin& w) {
  Swp& swp = d.swp;
  const SwpSwRect area = SwXTextRect(w);
  const double width = area.right - area.left;
  // Ten slots across the width with a bar over half of each. At width 400 a slot is 40 and code i
  // = 2 runs from left + 81 to left + 100. Eight codes are drawn, which leaves the last two slots
  // free.
  const double slot = width / 10, barWidth = width / 20;
  // Dereferences the register unchecked, so both calls below test regOfSweep first.
  const auto bars = [&](int16_t s, bool numbered) {
    const Register* r = swp.regOfSweep(s);
    const SwpSwPlot& p = *swp.plot(s);
    const double range = r->RgAmplitudeSettings.scaleRange;
    // A sweep without a level range has no scale to draw its bars on.
    if (!(range > 0)) return;
    const double yMax = p.yMax;
    for (int i = 0; i < 8; ++i) {
      const SwpMtWCDMAScramblingCodeDob code = r->RgWCDMADob.scramblingCode[i];
      if (code.valid != 1) continue;
      const int32_t x1 = general::RoundToInt(area.left + i * slot + 1);
      const int32_t x2 = general::RoundToInt(area.left + i * slot + barWidth);
      const int32_t y = SwCodeDomainLevelY(area, yMax, range, code.power);
      PbFillRect(box, {x1, y, x2, area.bottom}, static_cast<uint32_t>(p.colour) & 0x00FFFFFFu);
      if (numbered) {
        const QString one = QStringLiteral("1");
        // width / 40 is half a bar, so the number starts one digit's width left of the bar's
        // middle, just below the area.
        PbTextOut(box, general::RoundToInt(x1 + width / 40 - box.TextWidth(one)), area.bottom,
                  QString::number(i + 1));
      }
    }
  };
  for (int16_t s : swp.chain(w)) {
    if (!swp.regOfSweep(s)) break;
    if (s != w.activeSwId) bars(s, false);
  }
  // Drawn after the others so that its bars cover theirs where they overlap.
  if (w.activeSwId > 0 && swp.regOfSweep(w.activeSwId)) bars(w.activeSwId, true);
}

void SwCDMA2000CDPViewDraw(PictureBox& box, SweepDraw& d, const SwpSwWin& w) {
  Swp& swp = d.swp;
  const SwpSwRect area = SwXTextRect(w);
  const double usable = area.right - area.left - 10;
  if (usable < 0 || w.activeSwId <= 0) return;
  const Register* r = swp.regOfSweep(w.activeSwId);
  if (!r || r->RgCDMA2000Dob.inSync == 0) return;
  const int32_t sf = CdmaResultSpreadingFactor(swp, swp.SwGetRgId(w.activeSwId));
  // A usable width of 1000 at 64 codes gives 13.6, rounded to 14 and cut to 13; with the gap of 2
  // a slot is 15 and all slots take 960. A usable width of 400 at 128 codes gives 1.1, so bar and
  // gap are 1 each.
  int32_t barWidth = general::RoundToInt(usable / sf - 2.0), gap = 2;
  if (barWidth < 2) {
    barWidth = 1;
    gap = 1;
  } else {
    barWidth -= 1;
  }
  const int32_t slot = barWidth + gap;
  // The slots are laid out back from the right edge, so the last bar ends exactly at area.right
  // and the rounding remainder stays on the left.
  const int32_t x0 = area.right - slot * sf;
  // Either size gives eight groups of codes. The group lines are drawn before the bars, which may
  // paint over them.
  const int32_t group = sf == 128 ? 16 : 8;
  const platform::Color fore = box.ForeColor();
  box.SetForeColor(SwWinColor(w, kColGrid));
  for (int k = 0; k < 8; ++k) {
    const int32_t x = x0 + 1 + slot * k * group;
    box.dc().moveTo(x, area.top);
    box.dc().lineTo(x, area.bottom);
  }
  box.SetForeColor(fore);
  const SwpSuCDMA2000Settings& settings = r->RgCDMA2000Settings;
  const bool bitReverse = settings.value8 != 0;
  const bool toTotal = settings.value12 != 0;
  const double yMax = swp.plot(w.activeSwId)->yMax;
  int32_t x = x0;
  for (int c = 0; c < sf; ++c) {
    const int32_t x1 = x + gap, x2 = x1 + barWidth;
    x = x2;
    // Two lookups: the entry at position c only names which entry to show there, by its
    // bit-reverse index or its Walsh code. Level and colour then come from the entry named.
    const CdmaChannel entry = CdmaChannelOf(*r, c);
    const int32_t shownIndex = bitReverse ? entry.bitReverseIndex : entry.walshCode;
    // An index outside the entries has no bar.
    if (shownIndex < 0 || shownIndex >= kCdmaChannels) continue;
    const CdmaChannel shown = CdmaChannelOf(*r, shownIndex);
    const double level = bitReverse ? (toTotal ? shown.relTotal : shown.relPilot)
                                    : (toTotal ? shown.cdpRelTotal : shown.cdpRelPilot);
    const int32_t y = SwCodeDomainLevelY(area, yMax, kCdpRange, level);
    PbFillRect(box, {x1, y, x2, area.bottom},
               shown.channelState == 1 ? kCdpActiveColour : kCdpOtherColour);
  }
}

// Each column starts at the rounded right edge of the one before, so neighbours share an edge
// without gaps. For a width of 4000 from 0 the base is 3800 and the first columns end at 570, 950
// and 1520; the last takes what remains up to 3800.
std::array<SwpSwRect, CdctTable::kColumns> SwCdctColumns(const SwpSwRect& area) {
  std::array<SwpSwRect, CdctTable::kColumns> columns{};
  const double w = 0.95 * (area.right - area.left);
  static constexpr std::array<double, CdctTable::kColumns - 1> kShares = {0.15,  0.1,  0.15,
                                                                          0.075, 0.15, 0.15};
  int32_t start = area.left;
  for (size_t i = 0; i < columns.size(); ++i) {
    const int32_t right = i < kShares.size() ? general::RoundToInt(start + kShares[i] * w)
                                             : general::RoundToInt(area.left + w);
    columns[i] = {start, area.top, right, area.bottom};
    start = right;
  }
  return columns;
}

void SwCdctHeaderItems(const Swp& swp, const Lang& lang, int16_t rgId, CdctTable& table) {
  // Set before the register test, so a table without a register still gets its alignment.
  table.align = {3, 6, 6, 6, 3, 6, 6};
  const Register* r = swp.reg(rgId);
  if (!r) return;
  const auto text = [&lang](int32_t id) { return lang.LangGetStr(id); };
  QString absUnit;
  switch (r->RgCDMA2000Settings.flag80) {
    case 0:  // never set: dBm
    case unit::kDbm:
      absUnit = text(11569);
      break;
    case unit::kDbmV:
      absUnit = text(11570);
      break;
    case unit::kDbuV:
      absUnit = text(11571);
      break;
    case unit::kV:
      // The prefixes here and for watts must match the factors 1e6 and 1e12 applied to the rows in
      // SwListGetCDMA2000CDCTDataItems; change them together. A unit not listed leaves the
      // heading's second line empty.
      absUnit = QStringLiteral("u") + text(11572);
      break;
    case unit::kW:
      absUnit = QStringLiteral("p") + text(11573);
      break;
    default:
      break;
  }
  const std::array<std::pair<QString, QString>, CdctTable::kColumns> header = {{
      {text(11560), text(11561)},
      {text(11562), text(11563)},
      {text(11564), text(11565)},
      {text(11566), QString()},
      {text(11567), QString()},
      {text(11568), absUnit},
      {text(11577), text(r->RgCDMA2000Settings.value12 == 1 ? 11578 : 11579)},
  }};
  for (size_t c = 0; c < header.size(); ++c) {
    table.cells[c][4] = {header[c].first, QString(), kCdctTextColour};
    table.cells[c][5] = {header[c].second, QString(), kCdctTextColour};
  }
}

void SwListGetCDMA2000CDCTDataItems(const Swp& swp, const Lang& lang, const strings::Strings& str,
                                    const CdctConvert& convert, int16_t rgId, int16_t firstEntry,
                                    CdctTable& table) {
  const Register* r = swp.reg(rgId);
  if (!r) return;
  const int32_t sf = SuGetCdmaSpreadingFactor(swp, rgId);
  // Positions count in display order: with a first entry of 10, row 7 shows position 10 and row 32
  // position 35.
  const int32_t first = std::clamp<int32_t>(firstEntry, 0, sf);
  const bool sync = r->RgCDMA2000Dob.inSync != 0;
  table.cells[4][1] = {lang.LangGetStr(sync ? 11528 : 11529), QString(),
                       sync ? kSyncOkColour : kNoSyncColour};
  const uint8_t storedUnit = r->RgCDMA2000Settings.flag80;
  const uint8_t unit = storedUnit == 0 ? unit::kDbm : storedUnit;
  const bool toTotal = r->RgCDMA2000Settings.value12 == 1;
  const double reference = SwGetRefLevel(swp, rgId, 0);
  const uint8_t input = r->RgAmplitudeSettings.rfInput;
  for (int k = 0; k < CdctTable::kChannelRows; ++k) {
    const size_t row = static_cast<size_t>(k + CdctTable::kFirstChannelRow);
    // Cleared before the index is tested, so a row without a channel does not keep the text of an
    // earlier fill.
    for (auto& column : table.cells) column[row] = {QString(), QString(), kCdctTextColour};
    const int32_t index = CdmaOrderAt(*r, k + first);
    if (index < 0 || index > sf - 1) continue;
    const CdmaChannel e = CdmaChannelOf(*r, index);
    const auto set = [&](size_t column, const QString& text) {
      table.cells[column][row].text = text;
    };
    // An active channel asks for its type with -1; anything else shows "----".
    set(0, SuCdmaChannelTypeToString(lang, static_cast<int16_t>(e.channelType), e.active ? -1 : 0));
    set(1, Exp(str, e.walshCode, 0) + QStringLiteral(".") + Exp(str, e.channelSf, 0));
    set(2, Exp(str, e.symbolRate, -1));
    set(3, lang.LangGetStr(e.radioConfig == 1 ? 11609 : e.radioConfig == 2 ? 11610 : 11611));
    set(4, lang.LangGetStr(e.active ? 11598 : 11599));
    // The stored power is in dBm, so that unit needs no converter and works even when convert is
    // empty.
    double power = e.absPower;
    if (unit != unit::kDbm)
      power = convert ? convert(power, unit::kDbm, unit::kDbm, reference, input, unit)
                      : platform::kMissingValue;
    // The headings say uV and pW: the number is scaled to them, whatever prefix would suit it.
    if (unit == unit::kV) power *= 1e6;
    if (unit == unit::kW) power *= 1e12;
    set(5, platform::IsMissingValue(power) || !std::isfinite(power) ? lang.LangGetStr(kTextNoResult)
                                                                    : Exp(str, power, -2));
    set(6, Exp(str, toTotal ? e.relTotal : e.relPilot, -2));
  }
}

// The cdma2000 test comes first; a WCDMA register gets its bars only when its settings ask for
// them. For anything else nothing is drawn.
void SwDrawCodeDomainView(PictureBox& box, SweepDraw& d, int16_t fmId) {
  Swp& swp = d.swp;
  const SwpSwWin* w = swp.swWin(fmId);
  if (!w || w->activeSwId <= 0) return;
  const int16_t rg = swp.SwGetRgId(w->activeSwId);
  const Register* r = swp.reg(rg);
  if (!r) return;
  if (SwIsCdma2000CodeDomainPower(swp, rg))
    SwCDMA2000CDPViewDraw(box, d, *w);
  else if (SwIsWcdma(swp, rg) && r->RgWCDMASettings.flag12 == 1)
    SwWcdmaCodeDomainDraw(box, d, *w);
}

}  // namespace vdk
