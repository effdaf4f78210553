/*
 * Answers questions about a register by its id: which kind of measurement it holds, what its
 * display supports, which register it pairs with, and the unit, reference and range of its y axis.
 * The basic tests fetch the register from the Swp and compare its instrument mode with one or two
 * setting bytes; the composite tests and y-axis getters are built on those. Pairing walks the
 * sweeps of the register's window, so the Smith chart and vector voltmeter tests depend on what
 * else that window shows. An id without a register gives false, 0, null or -1 instead of an error.
 */
#include "modules/sweep/rgTests.h"

#include <platform/missing.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>

#include "modules/codes/unitCodes.h"
#include "modules/shell/instrumentMode.h"
#include "modules/shell/services.h"
#include "modules/sweep/swp.h"

namespace vdk {

namespace {

InstrumentMode ModeOf(const Register& r) {
  return InstrumentModeOf(r.RgAdminSettings.instrumentMode);
}

bool In(uint8_t v, std::initializer_list<uint8_t> set) {
  for (uint8_t s : set)
    if (v == s) return true;
  return false;
}

// A register test: false for a register that does not exist.
template <class F>
bool Test(const Swp& swp, int16_t rgId, F f) {
  const Register* r = swp.reg(rgId);
  // The condition runs only on an existing register, so the lambdas passed in need no null check
  // of their own.
  return r && f(*r);
}

bool TvKind(const Swp& swp, int16_t rgId, uint8_t kind) {
  return Test(swp, rgId, [kind](const Register& r) {
    return ModeOf(r) == InstrumentMode::Tv && r.RgDvbSettings.tvMeasKind == kind;
  });
}

bool MeasMode(const Swp& swp, int16_t rgId, InstrumentMode mode, uint8_t measMode) {
  return Test(swp, rgId, [=](const Register& r) {
    return ModeOf(r) == mode && r.RgMeasurementSettings.measMode == measMode;
  });
}

uint8_t FormatOf(const Register& r) {
  return r.RgMeasurementSettings.measFormat;
}

// The texts of the dataset identification compared up to their first NUL.
bool SameText(const char (&a)[16], const char (&b)[16]) {
  // The bound matters for a text that fills all 16 bytes: it has no NUL, and the comparison must
  // stop at the end of the field.
  return std::strncmp(a, b, sizeof a) == 0;
}

// Two registers count as one dataset when the four header texts, the time down to the second and
// the stored instrument mode all agree. A register equals itself here, so a caller that wants
// others must leave its own sweep out, as SearchWindow does.
bool SameDataset(const Register& a, const Register& b) {
  const SwpSuAdminSettings& x = a.RgAdminSettings;
  const SwpSuAdminSettings& y = b.RgAdminSettings;
  return SameText(x.headerText1, y.headerText1) && SameText(x.headerText2, y.headerText2) &&
         SameText(x.headerText3, y.headerText3) && SameText(x.headerText4, y.headerText4) &&
         x.year == y.year && x.month == y.month && x.day == y.day && x.hour == y.hour &&
         x.minute == y.minute && x.second == y.second && x.instrumentMode == y.instrumentMode;
}

// The last register of the register's window (other than its own sweep) that `match` accepts.
template <class F>
int16_t SearchWindow(const Swp& swp, int16_t rgId, F match) {
  const Register* own = swp.reg(rgId);
  if (!own) return -1;
  // The way to the neighbours runs from the register to its sweep, from there to the plot, and
  // from the plot to the window whose chain lists the sweeps. A missing link ends the search with
  // -1.
  const int16_t ownSweep = own->SwRgTab.swId;
  const SwpSwPlot* ownPlot = swp.plot(ownSweep);
  const SwpSwWin* w = ownPlot ? swp.swWin(ownPlot->fmId) : nullptr;
  if (!w) return -1;
  int16_t found = -1;
  for (int16_t s : swp.chain(*w)) {
    if (s == ownSweep) continue;
    const SwpSwPlot& p = *swp.plot(s);
    const Register* other = swp.regOfSweep(s);
    if (!other) continue;
    // There is no early exit: a later match replaces an earlier one, and `match` sees every
    // candidate. The counting pass in SwGetPartnerRgId depends on that.
    if (match(*own, *ownPlot, *other, p)) found = p.rgId;
  }
  return found;
}

// The order of the arguments matters: the first must be the phase format 1, the second a format
// that can go with it. (1, 3) holds and (3, 1) does not, so a caller that does not know which side
// is the phase asks both ways. Two phases never pair.
bool PartnerFormats(uint8_t a, uint8_t b) {
  return a == 1 && In(b, {0, 3, 4, 5, 6, 8});
}

bool HasPartnerFormat(const Swp& swp, int16_t rgId, uint8_t format) {
  // Without a partner the id is -1, and the test relies on reg() finding no register for it.
  const Register* partner = swp.reg(SwGetPartnerRgId(swp, rgId));
  return partner && FormatOf(*partner) == format;
}

// A trace test: the selected trace block's instrument mode and condition.
template <class F>
bool TraceTest(const Swp& swp, int16_t rgId, int16_t trace,
               std::initializer_list<InstrumentMode> modes, F f) {
  const SwpYserie* b = SwTraceBlock(swp, rgId, trace);
  if (!b) return false;
  // The mode comes from the trace block itself, not from the register's admin settings that ModeOf
  // reads, so the two traces of one register can answer differently.
  const InstrumentMode mode = InstrumentModeOf(b->application);
  return std::find(modes.begin(), modes.end(), mode) != modes.end() && f(*b);
}

}  // namespace

// Only the value 1 selects the second trace; every other number falls back to the first. The
// result points into the register and is null only when the register does not exist.
const SwpYserie* SwTraceBlock(const Swp& swp, int16_t rgId, int16_t trace) {
  const Register* r = swp.reg(rgId);
  if (!r) return nullptr;
  return trace == 1 ? &r->SwRgTab.trace2 : &r->SwRgTab.trace1;
}

// ---- by instrument mode and measurement settings ----------------------------------------------

bool SwIsTvAnalyzer(const Swp& swp, int16_t rgId) {
  return Test(swp, rgId, [](const Register& r) { return ModeOf(r) == InstrumentMode::Tv; });
}
// Turns each entry of the list into one function definition. The mode column is not used in the
// expansion, because TvKind itself requires the Tv mode.
#define VDK_TV_KIND_TEST(name, mode, kind)  \
  bool name(const Swp& swp, int16_t rgId) { \
    return TvKind(swp, rgId, kind);         \
  }
VDK_TV_KIND_TESTS(VDK_TV_KIND_TEST)
#undef VDK_TV_KIND_TEST

#define VDK_MEAS_MODE_TEST(name, mode, measMode)                \
  bool name(const Swp& swp, int16_t rgId) {                     \
    return MeasMode(swp, rgId, InstrumentMode::mode, measMode); \
  }
VDK_MEAS_MODE_TESTS(VDK_MEAS_MODE_TEST)
#undef VDK_MEAS_MODE_TEST

bool SwIsDvbEchoPatternGraph(const Swp& swp, int16_t rgId) {
  // The left test has to come first: the register is dereferenced without a check, which relies on
  // that test being false for an id without one. The WCDMA and ACLR tests below use the same
  // pattern.
  return SwIsDvbEchoPattern(swp, rgId) && swp.reg(rgId)->RgDvbSettings.echoDisplay == 0;
}
bool SwIsDvbMpegDecoderSet(const Swp& swp, int16_t rgId) {
  return Test(swp, rgId, [](const Register& r) {
    return ModeOf(r) == InstrumentMode::Tv && r.RgDvbMpegDecoderSettings.decoderOn == 1;
  });
}
bool SwIsWcdmaScCpichPower(const Swp& swp, int16_t rgId) {
  return SwIsWcdma(swp, rgId) && swp.reg(rgId)->RgWCDMASettings.flag0 == 1;
}
bool SwIsAclrResultDisplay(const Swp& swp, int16_t rgId) {
  return SwIsAclr(swp, rgId) && swp.reg(rgId)->RgAcpAclrSettings.displayMode == 1;
}
bool SwIsSmithChart(const Swp& swp, int16_t rgId) {
  // Both halves of a pair answer true: a phase register of format 1 whose partner has format 5
  // belongs to the Smith chart as much as the partner does. The window is searched only when the
  // register's own format does not settle it.
  return Test(swp, rgId, [&](const Register& r) {
    return ModeOf(r) == InstrumentMode::Network &&
           (FormatOf(r) == 5 || HasPartnerFormat(swp, rgId, 5));
  });
}
bool SwIsVectorVoltmeter(const Swp& swp, int16_t rgId) {
  return Test(swp, rgId, [&](const Register& r) {
    return ModeOf(r) == InstrumentMode::Network &&
           (FormatOf(r) == 8 || HasPartnerFormat(swp, rgId, 8));
  });
}
bool SwIsMemTraceOn(const Swp& swp, int16_t rgId) {
  const Register* r = swp.reg(rgId);
  if (!r || r->RgTraceSettings.showTrace != 1) return false;
  // The trace's measurement format (1 phase, 7 group delay), not its measurement mode.
  const uint8_t kind = r->SwRgTab.trace1.format;
  // A phase or group delay trace inside a Smith chart or vector voltmeter counts as off although
  // showTrace is 1. With trace format 1 and a partner of format 5 the result is false.
  return !((kind == 1 || kind == 7) &&
           (SwIsSmithChart(swp, rgId) || SwIsVectorVoltmeter(swp, rgId)));
}
bool SwIsZeroSpan(const Swp& swp, int16_t rgId) {
  return Test(swp, rgId, [](const Register& r) {
    return r.RgFrequencySettings.startFreq == r.RgFrequencySettings.stopFreq;
  });
}
bool SwIsDirectionalPowerSensor(const Swp& swp, int16_t rgId) {
  return Test(swp, rgId, [](const Register& r) {
    return In(r.RgPowerMeterSettings.sensorKind, {3, 4});
  });
}

// ---- composite ---------------------------------------------------------------------------------

bool SwIsSemOrTvEmissionMask(const Swp& swp, int16_t rgId) {
  return SwIsSem(swp, rgId) || SwIsTvEmissionMask(swp, rgId);
}
bool SwIsEmissionMask(const Swp& swp, int16_t rgId) {
  return SwIsTvEmissionMask(swp, rgId) || SwIsDvbSpectrum(swp, rgId);
}
bool SwIsElectricalLength(const Swp& swp, int16_t rgId) {
  // The phase half of a Smith chart is excluded here although its format is 1. For an id without a
  // register both negated tests hold, and it is the last test that makes the answer false.
  return !SwIsSmithChart(swp, rgId) && !SwIsZeroSpan(swp, rgId) &&
         Test(swp, rgId, [](const Register& r) {
           return FormatOf(r) == 1 && r.RgMeasurementSettings.electricalCableLengthOn != 0;
         });
}
bool SwHasTraceDiagram(const Swp& swp, int16_t rgId) {
  return Test(swp, rgId, [&](const Register& r) {
    return ModeOf(r) != InstrumentMode::Spectrum || !SwIsAclrResultDisplay(swp, rgId);
  });
}
bool SwIsMarkerSupported(const Swp& swp, int16_t rgId) {
  return Test(swp, rgId, [&](const Register& r) {
    switch (ModeOf(r)) {
      case InstrumentMode::Spectrum:
      case InstrumentMode::Distance:
      case InstrumentMode::CableTest:
        return true;
      case InstrumentMode::Network:
        return FormatOf(r) != 8;
      case InstrumentMode::Tv:
        // The echo pattern counts only while shown as a graph; the listed kinds are accepted
        // whatever their display setting.
        return SwIsDvbEchoPatternGraph(swp, rgId) || In(r.RgDvbSettings.tvMeasKind, {6, 5, 1});
      default:
        return false;
    }
  });
}
bool SwIsDeltaMarkerSupported(const Swp& swp, int16_t rgId) {
  return Test(swp, rgId, [&](const Register& r) {
    switch (ModeOf(r)) {
      case InstrumentMode::Spectrum:
      case InstrumentMode::Distance:
      case InstrumentMode::CableTest:
        // Stricter than the plain marker test: a spectrum register showing the ACLR result display
        // supports markers but no delta markers. For the other two modes SwHasTraceDiagram is true
        // anyway.
        return SwHasTraceDiagram(swp, rgId);
      case InstrumentMode::Network:
        return FormatOf(r) != 8;
      case InstrumentMode::Tv:
        return SwIsDvbEchoPatternGraph(swp, rgId) || SwIsDvbMerK(swp, rgId);
      default:
        return false;
    }
  });
}
bool SwHasYScale(const Swp& swp, int16_t rgId) {
  // Checked before the mode, since both are Network registers and would otherwise reach the
  // default case and be given a scale.
  if (SwIsVectorVoltmeter(swp, rgId) || SwIsSmithChart(swp, rgId)) return false;
  return Test(swp, rgId, [&](const Register& r) {
    switch (ModeOf(r)) {
      case InstrumentMode::PowerMeter:
      case InstrumentMode::Cdma2000:
        return false;
      case InstrumentMode::Wcdma:
        return SwIsWcdmaScCpichPower(swp, rgId);
      case InstrumentMode::Tv:
        return SwIsDvbEchoPatternGraph(swp, rgId) || SwIsDvbMerK(swp, rgId) ||
               SwIsDvbAmplPhaseGd(swp, rgId);
      default:
        return true;
    }
  });
}

// ---- traces ------------------------------------------------------------------------------------

bool SwIsPhase(const Swp& swp, int16_t rgId, int16_t trace) {
  const Register* r = swp.reg(rgId);
  return TraceTest(swp, rgId, trace, {InstrumentMode::Network}, [r](const SwpYserie& b) {
    // The second condition ignores which trace was asked for: with trace1 in format 1 and trace2
    // in format 2 or 5, both traces count as phase. `r` may be null when captured, but this runs
    // only after the trace block was found, which needs the register.
    return b.format == 1 || (In(r->SwRgTab.trace2.format, {2, 5}) && r->SwRgTab.trace1.format == 1);
  });
}
bool SwIsVswr(const Swp& swp, int16_t rgId, int16_t trace) {
  return TraceTest(swp, rgId, trace,
                   {InstrumentMode::Network, InstrumentMode::Distance, InstrumentMode::CableTest},
                   [](const SwpYserie& b) { return b.format == 3; });
}
bool SwIsReflCoefRho(const Swp& swp, int16_t rgId, int16_t trace) {
  return TraceTest(
      swp, rgId, trace, {InstrumentMode::Network, InstrumentMode::Distance},
      [](const SwpYserie& b) { return b.format == 4 && b.reflectionUnit == unit::kRho; });
}
// Complements SwIsReflCoefRho: for format 4 in these modes exactly one of the two holds, and any
// unit other than kRho lands here.
bool SwIsReflCoefMilliRho(const Swp& swp, int16_t rgId, int16_t trace) {
  return TraceTest(
      swp, rgId, trace, {InstrumentMode::Network, InstrumentMode::Distance},
      [](const SwpYserie& b) { return b.format == 4 && b.reflectionUnit != unit::kRho; });
}
bool SwIsCableLoss(const Swp& swp, int16_t rgId, int16_t trace) {
  return TraceTest(swp, rgId, trace,
                   {InstrumentMode::Network, InstrumentMode::Distance, InstrumentMode::CableTest},
                   [](const SwpYserie& b) { return b.format == 6; });
}
bool SwIsGroupDelay(const Swp& swp, int16_t rgId, int16_t trace) {
  return TraceTest(swp, rgId, trace, {InstrumentMode::Network},
                   [](const SwpYserie& b) { return b.format == 7; });
}

// ---- windows -----------------------------------------------------------------------------------

bool SwWindowHasSmithChart(const Swp& swp, int16_t fmId) {
  const SwpSwWin* w = swp.swWin(fmId);
  if (!w) return false;
  for (int16_t s : swp.chain(*w))
    if (SwIsSmithChart(swp, swp.SwGetRgId(s))) return true;
  return false;
}

bool SwWindowHasElectricalLength(const Swp& swp, int16_t fmId) {
  const SwpSwWin* w = swp.swWin(fmId);
  if (!w) return false;
  for (int16_t s : swp.chain(*w))
    if (SwIsElectricalLength(swp, swp.SwGetRgId(s))) return true;
  return false;
}

namespace {

template <class F>
bool ActiveFirstSweep(const Swp& swp, F test) {
  // Only the first sweep of the active window is tested. The kind is checked before the id is used
  // to look up a sweep, so a window of another kind gives false.
  const int16_t winId = CallOr<int16_t>(swp.ports().window.WinGetActiveId, int16_t{0});
  if (CallOr<int16_t>(swp.ports().window.WinGetKind, int16_t{0}, winId) != swp::kKindSweep)
    return false;
  return test(swp, swp.SwGetRgId(swp.SwGetFirstSweep(winId)));
}

}  // namespace

bool SwIsActiveDvbMerK(const Swp& swp) {
  return ActiveFirstSweep(swp, SwIsDvbMerK);
}
bool SwIsActiveDvbEchoPattern(const Swp& swp) {
  return ActiveFirstSweep(swp, SwIsDvbEchoPattern);
}
bool SwIsActiveDvbSpectrum(const Swp& swp) {
  return ActiveFirstSweep(swp, SwIsDvbSpectrum);
}

// ---- register searches -------------------------------------------------------------------------

int16_t SwGetSameDatasetRgId(const Swp& swp, int16_t rgId) {
  return SearchWindow(swp, rgId,
                      [](const Register& own, const SwpSwPlot&, const Register& other,
                         const SwpSwPlot&) { return SameDataset(own, other); });
}

int16_t SwGetPartnerRgId(const Swp& swp, int16_t rgId) {
  // Builds the match for the search. The formats are tried both ways round, so the partner is
  // found from the phase side and from the other side alike; the measMode condition applies to the
  // candidate only.
  const auto pair = [](bool samePosition) {
    return [samePosition](const Register& own, const SwpSwPlot& ownPlot, const Register& other,
                          const SwpSwPlot& otherPlot) {
      const uint8_t a = FormatOf(own), b = FormatOf(other);
      return SameDataset(own, other) &&
             own.RgMeasurementSettings.bridgeMode == other.RgMeasurementSettings.bridgeMode &&
             (!samePosition || ownPlot.plotByteB == otherPlot.plotByteB) &&
             In(other.RgMeasurementSettings.measMode, {1, 2}) &&
             (PartnerFormats(a, b) || PartnerFormats(b, a));
    };
  };
  // A dual-trace dataset holds a magnitude and phase pair in each plot position. A single-trace
  // one opens into two sweeps at most, the phase in its own position (the lower half of a split
  // graph): when the dataset has no other sweep in the window, the pair is the two of them.
  const int16_t partner = SearchWindow(swp, rgId, pair(true));
  if (partner >= 0) return partner;
  int others = 0;
  // A search used for counting: the match always refuses, so the whole chain is visited, and the
  // returned -1 is dropped.
  SearchWindow(
      swp, rgId,
      [&others](const Register& own, const SwpSwPlot&, const Register& other, const SwpSwPlot&) {
        others += SameDataset(own, other);
        return false;
      });
  // The position is ignored only when the choice is unambiguous. With one other sweep of the
  // dataset the formats still have to pair; with three others and no match in the same position
  // the result is -1.
  return others == 1 ? SearchWindow(swp, rgId, pair(false)) : int16_t{-1};
}

// ---- y-axis quantities -------------------------------------------------------------------------

uint8_t SwGetYUnit(const Swp& swp, int16_t rgId, int16_t trace) {
  const Register* r = swp.reg(rgId);
  if (!r) return 0;
  if (SwIsPhase(swp, rgId, trace)) return unit::kDegree;
  if (SwIsCableLoss(swp, rgId, trace)) return unit::kDb;
  if (SwIsGroupDelay(swp, rgId, trace)) return unit::kSecond;
  // The specific quantities above take precedence over this. Scale code 2 takes the unit of the
  // first trace whichever trace was asked for.
  if (SwIsEmissionMask(swp, rgId))
    return r->RgDvbSettings.spectrumScaleCode == 2 ? r->SwRgTab.trace1.displayUnit : unit::kDbm;
  return SwTraceBlock(swp, rgId, trace)->displayUnit;
}

double SwGetRefLevel(const Swp& swp, int16_t rgId, int16_t trace) {
  const SwpYserie* b = SwTraceBlock(swp, rgId, trace);
  if (!b) return 0;
  // The order of these cases is shared with SwGetRefPosition and SwGetRange, so that reference,
  // position and range of a trace describe the same quantity. Keep the three in step.
  if (SwIsPhase(swp, rgId, trace)) return b->phaseReference;
  if (SwIsCableLoss(swp, rgId, trace)) return b->cableLossReference;
  if (SwIsGroupDelay(swp, rgId, trace)) return b->groupDelayReference;
  return b->levelReference;
}

double SwGetRefPosition(const Swp& swp, int16_t rgId, int16_t trace) {
  const SwpYserie* b = SwTraceBlock(swp, rgId, trace);
  if (!b) return 0;
  if (SwIsPhase(swp, rgId, trace)) return b->phaseAux;
  if (SwIsCableLoss(swp, rgId, trace)) return b->cableLossAux;
  if (SwIsGroupDelay(swp, rgId, trace)) return b->groupDelayAux;
  return b->levelAux;
}

double SwGetRange(const Swp& swp, int16_t rgId, int16_t trace) {
  const SwpYserie* b = SwTraceBlock(swp, rgId, trace);
  if (!b) return 0;
  if (SwIsPhase(swp, rgId, trace)) return b->phaseRange;
  if (SwIsVswr(swp, rgId, trace)) return b->valueC;
  if (SwIsReflCoefRho(swp, rgId, trace)) return b->reflectionRange;
  // The stored range is in rho, so 0.5 becomes 500 milli-rho.
  if (SwIsReflCoefMilliRho(swp, rgId, trace)) return b->reflectionRange * 1000;
  if (SwIsCableLoss(swp, rgId, trace)) return b->cableLossRange;
  if (SwIsGroupDelay(swp, rgId, trace)) return b->groupDelayRange;
  // Reached only by quantities without a range of their own. A vector voltmeter gets scale mode 0
  // and so the level range; mode 1 has a fixed range of 100.
  switch (SwGetScaleMode(swp, rgId, trace)) {
    case 0:
      return b->levelRange;
    case 1:
      return 100;
    default:
      return 0;
  }
}

uint8_t SwGetScaleMode(const Swp& swp, int16_t rgId, int16_t trace) {
  const SwpYserie* b = SwTraceBlock(swp, rgId, trace);
  if (!b) return 0;
  // These quantities report 0 whatever scale mode the block stores, so a setting left in the block
  // does not affect them.
  if (SwIsPhase(swp, rgId, trace) || SwIsVswr(swp, rgId, trace) ||
      SwIsReflCoefRho(swp, rgId, trace) || SwIsReflCoefMilliRho(swp, rgId, trace) ||
      SwIsCableLoss(swp, rgId, trace) || SwIsGroupDelay(swp, rgId, trace) ||
      SwIsVectorVoltmeter(swp, rgId))
    return 0;
  return b->scaleMode;
}

uint8_t SwGetYvalueBaseUnit(uint8_t unit, uint8_t scaleMode) {
  // The parameter does not hide the namespace of the same name, because only namespaces and types
  // are considered before `::`. A power per area also maps to plain kW, and in any scale mode but
  // 1 the result is kDbm.
  return scaleMode == 1 && (unit == unit::kW || unit == unit::kWPerM2) ? unit::kW : unit::kDbm;
}

double SwGetRfImpedance(uint8_t code) {
  if (code == 0) return 50;
  if (code >= 1 && code <= 4) return 75;
  // 0 marks an unknown code; check for it before dividing by the result.
  return 0;
}

// ---- other small operations --------------------------------------------------------------------

bool SwIsDisplayLineOn(const Swp& swp, int16_t swId) {
  const Register* r = swId >= 1 ? swp.regOfSweep(swId) : nullptr;
  return r && r->RgLineSettings.displayLine.on != 0;
}

void SwSetDisplayLine(Swp& swp, bool on, int16_t swId) {
  // Sweep ids start at 1. A smaller id or a sweep without a register leaves everything unchanged,
  // without a report to the caller.
  if (Register* r = swId >= 1 ? swp.regOfSweep(swId) : nullptr)
    r->RgLineSettings.displayLine.on = on ? 1 : 0;
}

namespace {

const SwpMtWCDMAScramblingCodeDob* WcdmaEntry(const Swp& swp, int16_t swId, int16_t channel) {
  const Register* r = swId >= 1 ? swp.regOfSweep(swId) : nullptr;
  // The count is taken from the array's type at compile time, so the bounds check follows a change
  // of the structure.
  constexpr auto kEntries = static_cast<int16_t>(std::size(SwpMtWCDMADob{}.scramblingCode));
  if (!r || channel < 0 || channel >= kEntries) return nullptr;
  return &r->RgWCDMADob.scramblingCode[channel];
}

}  // namespace

bool SwIsWcdmaChannelValid(const Swp& swp, int16_t swId, int16_t channel) {
  const SwpMtWCDMAScramblingCodeDob* e = WcdmaEntry(swp, swId, channel);
  return e && e->valid != 0;
}

void SwGetWcdmaChannelCode(const Swp& swp, int16_t swId, int16_t channel, int16_t& group,
                           int16_t& rest, double& power) {
  // Cleared first, so that an invalid channel leaves zeros and not the caller's old values.
  group = 0;
  rest = 0;
  power = 0;
  const SwpMtWCDMAScramblingCodeDob* e = WcdmaEntry(swp, swId, channel);
  if (!e || e->valid == 0) return;
  // Splits the code into a group of 16 and the place within it: 35 gives group 2 and rest 3.
  group = static_cast<int16_t>(e->code / 16);
  rest = static_cast<int16_t>(e->code - 16 * group);
  power = e->power;
}

double SwReactanceToCapacitance(double frequency, double reactance) {
  // A capacitive reactance is negative, so the minus sign makes its capacitance positive: -50 at
  // 1e6 gives about 3.18e-9. A zero frequency or reactance has no finite result and yields the
  // missing value.
  const double c = -1.0 / (6.28318530717958 * frequency * reactance);
  return std::isfinite(c) ? c : platform::kMissingValue;
}

double SwReactanceToInductance(double frequency, double reactance) {
  // 50 at 1e6 gives about 7.96e-6. Unlike the capacitance, a reactance of 0 is a valid input with
  // the result 0; a frequency of 0 yields the missing value.
  const double l = reactance / (6.28318530717958 * frequency);
  return std::isfinite(l) ? l : platform::kMissingValue;
}

}  // namespace vdk
