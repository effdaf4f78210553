#include "modules/sweep/swpReg.h"

#include <platform/text.h>

#include <algorithm>
#include <cstring>
#include <span>

#include "modules/shell/debug.h"
#include "modules/shell/lang.h"
#include "modules/sweep/swp.h"

namespace vdk {
namespace {

struct RangeEntry {
  int32_t textId;
  double value;
};

// Each list from the largest range to the smallest.
constexpr RangeEntry kLevel[] = {{11613, 150}, {11612, 120}, {10789, 100}, {10790, 50}, {10791, 20},
                                 {10792, 10},  {10793, 5},   {10794, 2},   {10795, 1}};
constexpr int32_t kLevelLinear = 10796;  // "Linear"
constexpr int32_t kLevel100 = 10789;     // "100 dB"
constexpr RangeEntry kPhase[] = {{10798, 100000}, {10799, 50000}, {10800, 20000}, {10801, 10000},
                                 {10802, 5000},   {10803, 2000},  {10804, 1000},  {10805, 360},
                                 {10806, 180},    {10807, 90},    {10808, 45},    {10809, 20},
                                 {10810, 10}};
constexpr RangeEntry kVswr[] = {{10812, 71}, {10813, 21},  {10814, 11}, {10815, 6},
                                {10816, 2},  {10817, 1.5}, {10818, 1.1}};
constexpr RangeEntry kRho[] = {{10820, 1},     {10821, 0.5},  {10822, 0.2},  {10823, 0.1},
                               {10824, 0.05},  {10825, 0.02}, {10826, 0.01}, {10827, 0.005},
                               {10828, 0.002}, {10829, 0.001}};
constexpr RangeEntry kMilliRho[] = {{10831, 1000}, {10832, 500}, {10833, 200}, {10834, 100},
                                    {10835, 50},   {10836, 20},  {10837, 10},  {10838, 5},
                                    {10839, 2},    {10840, 1}};
constexpr RangeEntry kCableLoss[] = {{10842, 100}, {10843, 50}, {10844, 20}, {10845, 10},
                                     {10846, 5},   {10847, 2},  {10848, 1}};
constexpr RangeEntry kGroupDelay[] = {{10850, 1e-4}, {10851, 5e-5}, {10852, 2e-5}, {10853, 1e-5},
                                      {10854, 5e-6}, {10855, 2e-6}, {10856, 1e-6}, {10857, 5e-7},
                                      {10858, 2e-7}, {10859, 1e-7}, {10860, 5e-8}, {10861, 2e-8},
                                      {10862, 1e-8}};

QString Nearest(const Lang& lang, std::span<const RangeEntry> list, double value) {
  for (size_t i = 0; i + 1 < list.size(); ++i)
    if ((list[i].value + list[i + 1].value) / 2 < value) return lang.LangGetStr(list[i].textId);
  return lang.LangGetStr(list.back().textId);
}

void FromText(const Lang& lang, std::span<const RangeEntry> list, const QString& text,
              double fallback, const char* procedure, double& range) {
  for (const RangeEntry& e : list)
    if (lang.LangGetStr(e.textId) == text) {
      range = e.value;
      return;
    }
  debug::DbgFail(QString::fromLatin1(procedure));
  range = fallback;
}

}  // namespace

QString SwScaleRangeValueToString(const Lang& lang, uint8_t scaleType, double range) {
  if (scaleType == kScaleLog) return Nearest(lang, kLevel, range);
  if (scaleType == kScaleLinear) return lang.LangGetStr(kLevelLinear);
  debug::DbgFail(QStringLiteral("SwScaleRangeValueToString"));
  return lang.LangGetStr(kLevel100);
}

QString SwPhaseRangeValueToString(const Lang& lang, double range) {
  return Nearest(lang, kPhase, range);
}
QString SwVswrRangeValueToString(const Lang& lang, double range) {
  return Nearest(lang, kVswr, range);
}
QString SwReflCoefRhoRangeValueToString(const Lang& lang, double range) {
  return Nearest(lang, kRho, range);
}
QString SwReflCoefMilliRhoRangeValueToString(const Lang& lang, double range) {
  return Nearest(lang, kMilliRho, range);
}
QString SwCableLossRangeValueToString(const Lang& lang, double range) {
  return Nearest(lang, kCableLoss, range);
}
QString SwGroupDelayRangeValueToString(const Lang& lang, double range) {
  return Nearest(lang, kGroupDelay, range);
}

void SwStringToScaleRange(const Lang& lang, const QString& text, uint8_t& scaleType,
                          double& range) {
  if (text == lang.LangGetStr(kLevelLinear)) {
    scaleType = kScaleLinear;
    range = 100;
    return;
  }
  scaleType = kScaleLog;
  FromText(lang, kLevel, text, 100, "SwStringToScaleRange", range);
}
void SwStringToPhaseRange(const Lang& lang, const QString& text, double& range) {
  FromText(lang, kPhase, text, 360, "SwStringToPhaseRange", range);
}
void SwStringToVswrRange(const Lang& lang, const QString& text, double& range) {
  FromText(lang, kVswr, text, 21, "SwStringToVswrRange", range);
}
void SwStringToReflCoefRhoRange(const Lang& lang, const QString& text, double& range) {
  FromText(lang, kRho, text, 1, "SwStringToReflCoefRhoRange", range);
}
void SwStringToReflCoefMilliRhoRange(const Lang& lang, const QString& text, double& range) {
  FromText(lang, kMilliRho, text, 1000, "SwStringToReflCoefMilliRhoRange", range);
}
void SwStringToCableLossRange(const Lang& lang, const QString& text, double& range) {
  FromText(lang, kCableLoss, text, 100, "SwStringToCableLossRange", range);
}
void SwStringToGroupDelayRange(const Lang& lang, const QString& text, double& range) {
  FromText(lang, kGroupDelay, text, 1e-7, "SwStringToGroupDelayRange", range);
}

}  // namespace vdk

namespace vdk {

void SwRgInitAdmin(SwpSwRg& rec, int16_t swId, int16_t rgId, int16_t source,
                   const QString& person) {
  rec.trace1ValueA = rec.trace1ValueB = rec.trace1ValueC = 0;
  rec.trace2ValueA = rec.trace2ValueB = rec.trace2ValueC = 0;
  rec.xStep = rec.xFirst = rec.xLast = 0;
  rec.kindA = 0;
  rec.swId = swId;
  rec.rgId = rgId;
  rec.kindB = source;
  std::memset(rec.title, 0, sizeof rec.title);
  std::memset(rec.labelA, 0, sizeof rec.labelA);
  std::memset(rec.labelB, 0, sizeof rec.labelB);
  if (const auto name = platform::text::Utf16ToCp1252(person.toStdU16String())) {
    std::memset(rec.operatorName, 0, sizeof rec.operatorName);
    std::memcpy(rec.operatorName, name->data(), std::min(name->size(), sizeof rec.operatorName));
  }
}

bool SwRgIsDualTrace(const SwpSwRg& rec) {
  return rec.trace2.pointCount != 0;
}

void SwRgCopyForSettings(Swp& swp, int16_t rgId, const RegisterSettings& s) {
  Register* r = swp.reg(rgId);
  if (!r) return;
  r->RgAdminSettings = s.admin;
  r->RgFrequencySettings = s.frequency;
  r->RgAmplitudeSettings = s.amplitude;
  r->RgBandwidthSettings = s.bandwidth;
  r->RgSweepSettings = s.sweep;
  r->RgTraceSettings = s.trace;
  r->RgLineSettings = s.line;
  r->RgMeasurementSettings = s.measurement;
  r->RgPowerMeterSettings = s.powerMeter;
  r->RgDvbSettings = s.dvb;
  r->RgWCDMASettings = s.wcdma;
  r->RgCDMA2000Settings = s.cdma2000;
}

}  // namespace vdk
