/*
 * Converts y scale ranges between stored numbers and language texts, and brings a register's trace
 * blocks, axis limits and date into line with its settings. Both text directions use the same
 * constant tables, so a number written from a text finds that text again. SwRgSetYScales drives
 * the rest: it copies settings into the blocks, adjusts them for channel analysis, shares the
 * window's markers and only then derives the ranges, which depend on those earlier steps.
 * Registers live in Swp and are changed in place; the public functions that look one up by id
 * return without a change when it is not found.
 */
#include "modules/sweep/swpReg.h"

#include <platform/text.h>

#include <algorithm>
#include <cstring>
#include <span>

#include "modules/codes/unitCodes.h"
#include "modules/shell/debug.h"
#include "modules/shell/general.h"
#include "modules/shell/instrumentMode.h"
#include "modules/shell/lang.h"
#include "modules/sweep/rgTests.h"
#include "modules/sweep/swp.h"
#include "modules/sweep/window.h"

namespace vdk {
namespace {

// Pairs a text id with the number stored for it. The text is fetched at each conversion, so it
// follows the Lang object passed in.
struct RangeEntry {
  int32_t textId;
  double value;
};

// Each list from the largest range to the smallest.
constexpr RangeEntry kLevel[] = {{11613, 150}, {11612, 120}, {10789, 100}, {10790, 50}, {10791, 20},
                                 {10792, 10},  {10793, 5},   {10794, 2},   {10795, 1}};
// Kept out of kLevel because the linear scale is a scale type without selectable ranges; both
// conversions treat it separately.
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
// Entry for entry a thousand times kRho: 1000 here matches 1 there, and 1 matches 0.001.
constexpr RangeEntry kMilliRho[] = {{10831, 1000}, {10832, 500}, {10833, 200}, {10834, 100},
                                    {10835, 50},   {10836, 20},  {10837, 10},  {10838, 5},
                                    {10839, 2},    {10840, 1}};
constexpr RangeEntry kCableLoss[] = {{10842, 100}, {10843, 50}, {10844, 20}, {10845, 10},
                                     {10846, 5},   {10847, 2},  {10848, 1}};
// Stored in seconds: the first entry, 1e-4, is 100000 ns and the last, 1e-8, is 10 ns.
constexpr RangeEntry kGroupDelay[] = {{10850, 1e-4}, {10851, 5e-5}, {10852, 2e-5}, {10853, 1e-5},
                                      {10854, 5e-6}, {10855, 2e-6}, {10856, 1e-6}, {10857, 5e-7},
                                      {10858, 2e-7}, {10859, 1e-7}, {10860, 5e-8}, {10861, 2e-8},
                                      {10862, 1e-8}};

// Walks down the list and takes the first entry whose midpoint with the next smaller one lies
// below the value. This needs a descending list with at least one entry. In kLevel, 76 passes the
// midpoint 75 of 100 and 50 and gives 100, while 75 itself goes on and gives 50.
QString Nearest(const Lang& lang, std::span<const RangeEntry> list, double value) {
  for (size_t i = 0; i + 1 < list.size(); ++i)
    if ((list[i].value + list[i + 1].value) / 2 < value) return lang.LangGetStr(list[i].textId);
  // Reached when no midpoint lies below the value, which includes zero, negative numbers and NaN.
  return lang.LangGetStr(list.back().textId);
}

// Compares with the texts of the language in use, so a text saved under another language may not
// match. If two entries had the same text, the first and larger would win.
void FromText(const Lang& lang, std::span<const RangeEntry> list, const QString& text,
              double fallback, const char* procedure, double& range) {
  for (const RangeEntry& e : list)
    if (lang.LangGetStr(e.textId) == text) {
      range = e.value;
      return;
    }
  // The report carries the calling function's name, since all the lists share this helper.
  debug::DbgFail(QString::fromLatin1(procedure));
  range = fallback;
}

}  // namespace

QString SwScaleRangeValueToString(const Lang& lang, uint8_t scaleType, double range) {
  if (scaleType == kScaleLog) return Nearest(lang, kLevel, range);
  // The range is ignored: a linear scale has one text whatever number is stored.
  if (scaleType == kScaleLinear) return lang.LangGetStr(kLevelLinear);
  debug::DbgFail(QStringLiteral("SwScaleRangeValueToString"));
  return lang.LangGetStr(kLevel100);
}

QString SwPhaseRangeValueToString(const Lang& lang, double range) {
  return Nearest(lang, kPhase, range);
}
// For example 5 gives the entry 6, since it lies above the midpoint 4 of 6 and 2, while 4 gives
// the entry 2.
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
// The search stays in seconds: 3e-7 lies below the midpoint 3.5e-7 of 5e-7 and 2e-7, so it takes
// the 2e-7 entry.
QString SwGroupDelayRangeValueToString(const Lang& lang, double range) {
  return Nearest(lang, kGroupDelay, range);
}

void SwStringToScaleRange(const Lang& lang, const QString& text, uint8_t& scaleType,
                          double& range) {
  // Must be tested before the list: the linear text is not in kLevel and would otherwise end as a
  // logarithmic scale with the fallback range.
  if (text == lang.LangGetStr(kLevelLinear)) {
    scaleType = kScaleLinear;
    // Gives the range a defined number although the linear text does not depend on it.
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
// The fallback 1e-7 lies inside the list; it is neither its largest nor its smallest entry.
void SwStringToGroupDelayRange(const Lang& lang, const QString& text, double& range) {
  FromText(lang, kGroupDelay, text, 1e-7, "SwStringToGroupDelayRange", range);
}

}  // namespace vdk

namespace vdk {

// Works on the record handed in and looks nothing up, so the record need not belong to a register
// in Swp yet.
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
    // Cleared only once the conversion has succeeded, so a failed one leaves the old name whole. A
    // longer name is cut at the field size; one that fills the field has no closing zero, so
    // readers must stop at the field's end.
    std::memset(rec.operatorName, 0, sizeof rec.operatorName);
    std::memcpy(rec.operatorName, name->data(), std::min(name->size(), sizeof rec.operatorName));
  }
}

// Goes by the point count, whereas SwRgSetYScales decides on trace 2 by its seriesOn flag.
bool SwRgIsDualTrace(const SwpSwRg& rec) {
  return rec.trace2.pointCount != 0;
}

// Replaces only these twelve records. Marker and channel-analysis trace settings stay, and the
// trace blocks and ranges in SwRgTab keep their old values until SwRgSetYScales runs.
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

// ---- y scales ----------------------------------------------------------------------------------

namespace vdk {
namespace {

constexpr uint8_t kTvChannelAnalysis = 6;
// Points of a channel-analysis trace.
constexpr int32_t kChannelPoints = 631;
// A full x range spans this many x steps.
constexpr double kXSteps = 1200;

// One foot is 0.3048 m, so 3.048 m gives 10.
double MetreToFeet(double metres) {
  return metres / 0.3048;
}

// The window that shows the register's sweep.
int16_t WindowOfRegister(const Swp& swp, const Register& r) {
  // A sweep without a plot yields window 0, which the callers pass on as it is.
  const SwpSwPlot* p = swp.plot(r.SwRgTab.swId);
  return p ? p->winId : int16_t{0};
}

// Top, step and bottom of a trace's full y range (trace index 0 or 1); `factor` scales the top
// before rounding, `symmetric` makes the bottom the negative top.
void TraceRange(Swp& swp, const YScaleServices& s, int16_t rgId, int16_t trace, double factor,
                bool symmetric, double& resolution, double& low, double& high) {
  // Scaling before rounding puts the top in the unit of the resolution: with a factor of 1e9, 5e-8
  // s becomes 50 ns and is then rounded.
  double top = SwGetRdYvalueMax(swp, s.convert, rgId, trace) * factor;
  resolution = SwGetRdYvalueResolution(swp, s.lang, rgId, trace);
  top = general::GnlRoundValue(top, resolution);
  high = top;
  // Taken from the rounded top, so the span stays exact. The range is not multiplied by the
  // factor, so a factor other than 1 is only fit for symmetric traces.
  low = symmetric ? -top : top - SwGetRdYvalueRange(swp, rgId, trace);
}

// Finds start and stop from the x unit of the register's window, lets the TV measurements replace
// them, then stores both and the step. Marker settings must be up to date before the call, because
// a zoom is read from them.
void SetXRange(Swp& swp, const YScaleServices& s, Register& r, int16_t rgId) {
  SwpSwRg& rec = r.SwRgTab;
  double start = 0, stop = 0;
  // Works in stored distances and passes just the finished ends through the conversion, so metres
  // and feet share one set of rules.
  const auto distances = [&r, &start, &stop](auto convert) {
    if (InstrumentModeOf(r.RgAdminSettings.instrumentMode) == InstrumentMode::CableTest) {
      start = convert(r.RgMeasurementSettings.value24);
      stop = convert(r.RgMeasurementSettings.value25);
    } else if (r.RgMarkerSettings.zoomOn) {
      // A cable test never gets here, so its own distances win over a zoom. A centre of 50 with a
      // span of 20 gives 40 to 60.
      start = convert(r.RgMarkerSettings.zoomCenter - r.RgMarkerSettings.zoomSpan * 0.5);
      stop = convert(r.RgMarkerSettings.zoomCenter + r.RgMarkerSettings.zoomSpan * 0.5);
    } else {
      start = 0;
      stop = convert(r.RgMeasurementSettings.cableLength);
    }
  };
  switch (SwGetXUnit(swp, WindowOfRegister(swp, r))) {
    case unit::kSecond: {
      // Zero span: the time axis may start at the trigger delay.
      const uint8_t timeAxis = r.RgSweepSettings.triggerSource;
      // The stop is counted from the start, so a delay moves the axis without changing its length:
      // delay 2 and sweep time 10 give 2 to 12.
      start = timeAxis == 1 || timeAxis == 2 ? r.RgSweepSettings.triggerDelay : 0;
      stop = start + r.RgSweepSettings.sweepTime;
      break;
    }
    case unit::kMetre:
      distances([](double v) { return v; });
      break;
    case unit::kFeet:
      distances(MetreToFeet);
      break;
    default:
      start = r.RgFrequencySettings.startFreq;
      stop = r.RgFrequencySettings.stopFreq;
      break;
  }
  // Replaces whatever the unit chose with the band around the RF frequency: 500 with a bandwidth
  // of 8 gives 496 to 504.
  if (SwIsDvbMerK(swp, rgId) || SwIsDvbAmplPhaseGd(swp, rgId)) {
    start = r.RgDvbSettings.rfFrequency - r.RgDvbSettings.occupiedBandwidth / 2;
    stop = r.RgDvbSettings.rfFrequency + r.RgDvbSettings.occupiedBandwidth / 2;
  }
  if (SwIsDvbEchoPattern(swp, rgId)) {
    const double from = r.RgDvbSettings.echoCentreSeconds - r.RgDvbSettings.echoSpanSeconds / 2;
    const double to = r.RgDvbSettings.echoCentreSeconds + r.RgDvbSettings.echoSpanSeconds / 2;
    // The unit comes from trace 1's own block here, not from the window as in the switch above.
    const uint8_t unit = rec.trace1.xUnit;
    // An empty std::function throws when called, so it is tested first. Without a converter, or
    // with a unit not handled here, the range found earlier stays.
    if ((unit == unit::kMetre || unit == unit::kMiles) && s.dvbSecondsTo) {
      start = s.dvbSecondsTo(from, unit);
      stop = s.dvbSecondsTo(to, unit);
    } else if (unit == unit::kSecond) {
      start = from;
      stop = to;
    }
  }
  rec.xFirst = start;
  rec.xLast = stop;
  // A range from 0 to 600 gives a step of 0.5; equal ends give 0.
  rec.xStep = (stop - start) / kXSteps;
}

}  // namespace

// Copies from the register into any block passed in, including blocks of that same register. Point
// counts, seriesOn and the x unit are not touched, so they must be set elsewhere.
void SwRgFillTraceBlock(Swp& swp, SwpYserie& block, int16_t rgId) {
  const Register* r = swp.reg(rgId);
  if (!r) return;
  const SwpSuAmplitudeSettings& a = r->RgAmplitudeSettings;
  const SwpSuMeasurementSettings& m = r->RgMeasurementSettings;
  // This may be the very block being filled, as when SwRgSetYScales passes trace 1; its display
  // word and bytes are then written back unchanged.
  const SwpYserie& first = r->SwRgTab.trace1;
  const InstrumentMode mode = InstrumentModeOf(r->RgAdminSettings.instrumentMode);
  block.valueA = a.referenceOffset;
  block.impedance = a.rfInput;
  block.valueB = r->RgBandwidthSettings.rbw;
  block.traceMode = r->RgTraceSettings.traceMode;
  block.detector = r->RgTraceSettings.detector;
  block.traceMath = r->RgTraceSettings.traceMathMode;
  // The display word and bytes are trace 1a's.
  const int16_t word = first.countB;
  const uint8_t bytes[5] = {first.codeD, first.codeE, first.codeF, first.codeG, first.reserved46};
  block.countB = word;
  block.codeD = bytes[0];
  block.codeE = bytes[1];
  block.codeF = bytes[2];
  block.codeG = bytes[3];
  block.reserved46 = bytes[4];
  block.application = r->RgAdminSettings.instrumentMode;
  // In TV mode the number is a TV measurement kind, so readers of this field need the block's
  // application to tell which list it belongs to.
  block.measurementKind = mode == InstrumentMode::Tv ? r->RgDvbSettings.tvMeasKind : m.measMode;
  block.codeH = m.bridgeMode;
  block.format = m.measFormat;
  block.phaseUnwrapped = m.phaseUnwrap;
  block.countC = m.groupDelayApertureSteps;
  // A channel analysis's level scale is its own (SwRgSetChannelTraceScale).
  if (!(mode == InstrumentMode::Tv && r->RgDvbSettings.tvMeasKind == kTvChannelAnalysis)) {
    // For a channel analysis these five fields keep their earlier values here.
    // SwRgSetChannelTraceScale then sets four of them, but not scaleMode.
    block.levelReference = a.referenceLevel;
    block.displayUnit = a.amplitudeUnit;
    block.levelAux = a.referencePosition;
    block.levelRange = a.scaleRange;
    block.scaleMode = a.scaleType;
  }
  // The phase, VSWR, reflection, cable-loss and group-delay scales are copied whatever the
  // measurement format is.
  block.phaseReference = a.phaseReferenceLevel;
  block.phaseAux = a.phaseReferencePosition;
  block.phaseRange = a.phaseScaleRange;
  block.valueC = a.vswrScaleRange;
  block.reflectionRange = a.reflectionCoefficientRange;
  block.reflectionUnit = a.reflectionCoefficientUnit;
  block.cableLossReference = a.cableLossReferenceLevel;
  block.cableLossAux = a.cableLossReferencePosition;
  block.cableLossRange = a.cableLossScaleRange;
  block.groupDelayReference = a.groupDelayReferenceLevel;
  block.groupDelayAux = a.groupDelayReferencePosition;
  block.groupDelayRange = a.groupDelayScaleRange;
}

// Call it after SwRgFillTraceBlock, which would otherwise put the register's general trace mode
// and detector over the channel's own.
void SwRgSetChannelTraceScale(Swp& swp, int16_t which, int16_t rgId, int16_t t) {
  Register* r = swp.reg(rgId);
  if (!r) return;
  const SwpSuChannelAnalysisTraceSettings& c = r->RgChannelAnalysisTraceSettings;
  SwpSwRg& rec = r->SwRgTab;
  const bool amplitude = which == 0;
  SwpYserie& block = amplitude ? (t == 1 ? rec.trace1Second : rec.trace1)
                               : (t == 1 ? rec.trace2Second : rec.trace2);
  const double range = amplitude ? c.trace1Range : c.trace2Range;
  // The first trace is in dB; the second is in seconds when display is not 0, otherwise in
  // degrees.
  const uint8_t unit = amplitude ? unit::kDb : (c.display != 0 ? unit::kSecond : unit::kDegree);
  // Half the range as reference centres the trace on zero, in keeping with the symmetric limits
  // asked of TraceRange: a range of 20 gives a reference of 10.
  block.levelReference = range / 2;
  block.levelRange = range;
  block.levelAux = 1.0;
  block.valueUnit = unit;
  block.displayUnit = unit;
  block.traceMode = amplitude ? c.trace1Mode : c.trace2Mode;
  block.detector = amplitude ? c.trace1Detector : c.trace2Detector;
  block.xUnit = unit::kHz;
  block.seriesOn = 1;
  block.pointCount = kChannelPoints;
  block.pointsB = kChannelPoints;
  // Must come after the detector and counts are set, since it reads the one and undoes the other.
  // Block a stays on even with detector 0.
  if (t == 1 && block.detector == 0) {
    block.pointCount = 0;
    block.seriesOn = 0;
  }
}

// Any register of the window may start this; the source is still the first sweep of the chain, so
// settings held only by the given register are overwritten, apart from the kept bytes.
void SwRgShareMarkers(Swp& swp, int16_t rgId) {
  const Register* own = swp.reg(rgId);
  if (!own) return;
  const int16_t winId = WindowOfRegister(swp, *own);
  const std::vector<int16_t> chain = swp.chainOfWindow(winId);
  if (chain.empty()) return;
  const Register* first = swp.regOfSweep(chain.front());
  if (!first) return;
  // A copy, so that the source does not depend on a register written in the loop, the first one
  // included.
  const SwpSuMarkerSettings shared = first->RgMarkerSettings;
  for (const int16_t sw : chain) {
    Register* r = swp.regOfSweep(sw);
    // A sweep without a register is passed over and the rest of the chain still gets the markers.
    if (!r) continue;
    SwpSuMarkerSettings& m = r->RgMarkerSettings;
    // These pointers stay good across the assignment below, which overwrites the record in place.
    SwpSuMarker* own6[6] = {&m.marker1, &m.marker2, &m.marker3, &m.marker4, &m.marker5, &m.marker6};
    uint8_t kept[6];
    // Saved before the whole record is replaced and put back after it. If the first sweep has
    // countOn 1 for a marker and this one 0, this one ends with the shared marker but still 0.
    for (int i = 0; i < 6; ++i) kept[i] = own6[i]->countOn;
    m = shared;
    for (int i = 0; i < 6; ++i) own6[i]->countOn = kept[i];
  }
}

// The order is fixed: blocks first, then markers, then the y ranges and last the x range, each
// reading what came before. It is meant to be run again after settings change, and recomputes from
// the register each time.
void SwRgSetYScales(Swp& swp, const YScaleServices& s, int16_t rgId) {
  Register* r = swp.reg(rgId);
  if (!r) return;
  SwpSwRg& rec = r->SwRgTab;
  const bool wcdma = InstrumentModeOf(r->RgAdminSettings.instrumentMode) == InstrumentMode::Wcdma &&
                     r->RgMeasurementSettings.measMode == 0;
  if (SwIsVectorVoltmeter(swp, rgId) || SwIsMarkerSupported(swp, rgId) || wcdma) {
    const bool channel = SwIsDvbAmplPhaseGd(swp, rgId);
    SwRgFillTraceBlock(swp, rec.trace1, rgId);
    SwRgFillTraceBlock(swp, rec.trace1Second, rgId);
    // Only a channel analysis has its trace 2 blocks refilled; otherwise they keep the scales they
    // already hold.
    if (channel) {
      SwRgFillTraceBlock(swp, rec.trace2, rgId);
      SwRgFillTraceBlock(swp, rec.trace2Second, rgId);
      for (int16_t t = 0; t <= 1; ++t) {
        SwRgSetChannelTraceScale(swp, 0, rgId, t);
        SwRgSetChannelTraceScale(swp, 1, rgId, t);
      }
    }
    // The limit lines get the register's scale settings too, so they agree with the traces they
    // belong to.
    SwRgFillTraceBlock(swp, rec.limitLine1, rgId);
    SwRgFillTraceBlock(swp, rec.limitLine2, rgId);
    // Comes before SetXRange, which reads the marker zoom that this may replace.
    SwRgShareMarkers(swp, rgId);

    double res = 0, low = 0, high = 0;
    TraceRange(swp, s, rgId, 0, 1, channel, res, low, high);
    rec.trace1ValueA = res;
    rec.trace1ValueB = low;
    rec.trace1ValueC = high;
    // For a channel analysis the flag was just set above. When it is 0, the stored limits of trace
    // 2 are left as they were.
    if (rec.trace2.seriesOn != 0) {
      const uint8_t format2 = rec.trace2.format;
      if (InstrumentModeOf(r->RgAdminSettings.instrumentMode) == InstrumentMode::Network &&
          rec.trace1.format == 1 && (format2 == 2 || format2 == 5)) {
        // The scale of the second curve stands for trace 2.
        const SwpYserie saved = rec.trace2;
        // TraceRange finds trace 2 through the register id, so the second block is put in its
        // place for the call. The saved block must go back straight after, or trace 2 would lose
        // its own settings and counts.
        rec.trace2 = rec.trace2Second;
        TraceRange(swp, s, rgId, 1, 1, false, res, low, high);
        rec.trace2 = saved;
      } else if (channel) {
        // Decides on the factor alone; phase and group delay both take limits symmetric about
        // zero.
        const bool groupDelay = r->RgChannelAnalysisTraceSettings.display != 0;
        TraceRange(swp, s, rgId, 1, groupDelay ? 1e9 : 1, true, res, low, high);  // s to ns
      } else {
        TraceRange(swp, s, rgId, 1, 1, false, res, low, high);
      }
      rec.trace2ValueA = res;
      rec.trace2ValueB = low;
      rec.trace2ValueC = high;
    }
    SetXRange(swp, s, *r, rgId);
  }
  // Outside the condition above, so the date number is renewed for each register found, even one
  // whose scales were skipped.
  const SwpSuAdminSettings& a = r->RgAdminSettings;
  rec.valueA = win::WinDateNumber(a.year, a.month, a.day, a.hour, a.minute, a.second);
}

}  // namespace vdk
