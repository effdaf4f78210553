#include "modules/present/sweepSettings.h"

#include <platform/missing.h>

#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <type_traits>

#include "modules/codes/translate.h"
#include "modules/present/itemLists.h"
#include "modules/shell/instrumentMode.h"
#include "modules/shell/lang.h"
#include "modules/shell/lib.h"
#include "modules/shell/numberText.h"
#include "modules/shell/services.h"
#include "modules/shell/strings.h"
#include "modules/sweep/libs.h"
#include "modules/sweep/rgTests.h"
#include "modules/sweep/swpDraw.h"
#include "modules/sweep/swpReg.h"

namespace vdk {
namespace {

using R = TraceRow;

constexpr int32_t kTextCannotConvert = 10430;  // "Cannot convert to smith chart, ..."
constexpr int32_t kTextLinear = 10796;
constexpr int32_t kTextCannotRead = 10398;      // "Error reading from file %s"
constexpr int32_t kTextLimitXUnit = 10530;      // "The X unit of the limit line doesn't match ..."
constexpr int32_t kTextLimitYUnit = 10531;      // "The Y unit of the limit line doesn't match ..."
constexpr int32_t kTextLimitExtension = 12816;  // ".ABSLIM"

QStringList Texts(const Lang& lang, std::initializer_list<int32_t> ids) {
  QStringList out;
  for (int32_t id : ids) out << lang.LangGetStr(id);
  return out;
}
QStringList TextRange(const Lang& lang, int32_t first, int32_t last) {
  QStringList out;
  for (int32_t id = first; id <= last; ++id) out << lang.LangGetStr(id);
  return out;
}

bool In(uint8_t v, std::initializer_list<uint8_t> set) {
  return std::find(set.begin(), set.end(), v) != set.end();
}

// Reference and range of the two display descriptors of a trace (the trace and its memory).
void SetDescriptors(SwpYserie& a, SwpYserie& b, double range) {
  for (SwpYserie* s : {&a, &b}) {
    s->levelRange = range;
    s->levelReference = range / 2;
  }
}

}  // namespace

// ---- the dataset library ------------------------------------------------------------------------

double MedaxSweepSettingsLibrary::DvbSecondsTo(double seconds, int16_t unit) {
  return ConvertDvbSecondsTo(libs_, seconds, unit);
}

double MedaxSweepSettingsLibrary::DvbToSeconds(double value, int16_t unit) {
  return Bound(platform::kMissingValue, [&] {
    double out = platform::kMissingValue;
    libs_.medax().api().ConvertDvbToSeconds(value, unit, &out);
    return out;
  });
}

void MedaxSweepSettingsLibrary::UpdateEchoPattern(Register& r) {
  Bound(0, [&] {
    int16_t status = 0;  // not examined: a failed recompute keeps the old trace
    const SwpMtDvbEchoPattern echo = r.RgDvbEchoPattern;
    const SwpSuDvbSettings settings = r.RgDvbSettings;
    SwpSwRg rg = r.SwRgTab;
    libs_.medax().api().DatasetUpdateDvbEchoPattern(&status, &echo, &settings, &rg, 0);
    if (status == 0) r.SwRgTab = rg;
    return 0;
  });
}

bool MedaxSweepSettingsLibrary::LimitLineUnits(const QString& path, uint8_t& xUnit,
                                               uint8_t& yUnit) {
  const auto bytes = LibraryPathBytes(path);
  if (!bytes) return false;
  return Bound(false, [&] {
    const MedaxApi& api = libs_.medax().api();
    const char* text = bytes->c_str();
    int16_t status = 0;
    api.LimitLineLoadFile(&status, &text);
    if (status != 0) return false;
    api.LimitlineGetXUnit(&status, &xUnit);
    if (status != 0) return false;
    int16_t y = 0;
    api.LimitlineGetYUnit(&status, &y);
    yUnit = static_cast<uint8_t>(y);
    return status == 0;
  });
}

int16_t MedaxSweepSettingsLibrary::SetLimitLine(SwpSwRg& rg, int16_t kind, const QString& path,
                                                int16_t type, SwpSuLineSettings& line) {
  const auto bytes = LibraryPathBytes(path);
  if (!bytes) return 1;
  return Bound(int16_t{7}, [&] {
    const char* text = bytes->c_str();
    int16_t status = 0;
    libs_.medax().api().SweepFileWindowSetLimitLine(&status, &rg, kind, &text, type, &line);
    return status;
  });
}

void MedaxSweepSettingsLibrary::FreeSamples(GenElems& block) {
  KxgenSampleBlocks(libs_).Free(block);
}

// ---- register rules -------------------------------------------------------------------------

uint8_t SwGetSettingsUnit(const Swp& swp, int16_t rgId) {
  const Register* r = swp.reg(rgId);
  if (!r) return 0;
  switch (InstrumentModeOf(r->RgAdminSettings.instrumentMode)) {
    case InstrumentMode::Tv:
      return r->RgDvbSettings.amplitudeUnit;
    case InstrumentMode::Network:
    case InstrumentMode::Distance:
      return r->RgMeasurementSettings.measFormat == 4
                 ? r->RgAmplitudeSettings.reflectionCoefficientUnit
                 : SwGetYUnit(swp, rgId, 0);
    case InstrumentMode::PowerMeter:
      return SwIsDirectionalPowerSensor(swp, rgId) ? r->RgPowerMeterSettings.forwardDisplayUnit
                                                   : r->RgPowerMeterSettings.displayUnit;
    default:
      return SwGetYUnit(swp, rgId, 0);
  }
}

std::vector<TraceRow> SwTraceRows(const Swp& swp, int16_t rgId) {
  const Register* r = swp.reg(rgId);
  if (!r) return {};
  const uint8_t format = r->RgMeasurementSettings.measFormat;
  const uint8_t measMode = r->RgMeasurementSettings.measMode;
  const bool rho = r->RgAmplitudeSettings.reflectionCoefficientUnit == 35;
  std::vector<R> rows;
  switch (InstrumentModeOf(r->RgAdminSettings.instrumentMode)) {
    case InstrumentMode::Spectrum:
      rows = {R::Unit, R::Range, R::MemTrace, R::LimitLine1, R::LimitLine2, R::TraceMath};
      if (measMode == 6) rows.push_back(R::Display);
      break;
    case InstrumentMode::Network:
      rows = {R::MemTrace, R::Format};
      switch (format) {
        case 1:
          rows.insert(rows.end(), {R::Unit, R::PhaseRange, R::PhaseUnwrap});
          break;
        case 5:
          rows.push_back(R::Unit);
          break;
        case 8:
          rows = {R::Format, R::Unit};
          break;
        case 3:
          rows.insert(rows.end(), {R::Unit, R::VswrRange});
          break;
        case 4:
          rows.insert(rows.end(), {R::Unit, rho ? R::RhoRange : R::MilliRhoRange});
          break;
        case 6:
          rows.insert(rows.end(), {R::Unit, R::CableLossRange});
          break;
        case 7:
          rows.insert(rows.end(), {R::Unit, R::GroupDelayRange});
          break;
        default:
          rows.insert(rows.end(), {R::Unit, R::Range, R::LimitLine1, R::LimitLine2});
          break;
      }
      break;
    case InstrumentMode::Distance:
      rows = {R::MemTrace, R::Unit};
      if (measMode != 0 && measMode != 1)
        rows.push_back(R::Range);
      else if (format == 3)
        rows.push_back(R::VswrRange);
      else if (format == 4)
        rows.push_back(rho ? R::RhoRange : R::MilliRhoRange);
      else if (format == 6)
        rows.push_back(R::CableLossRange);
      else
        rows.push_back(R::Range);
      break;
    case InstrumentMode::PowerMeter:
      rows = {R::Unit};
      break;
    case InstrumentMode::Tv:
      if (SwIsDvbMerK(swp, rgId))
        rows = {R::Range, R::MemTrace};
      else if (!SwIsDvbAmplPhaseGd(swp, rgId))
        rows = {R::Unit};
      break;
    case InstrumentMode::Wcdma:
      rows = {R::Range, R::WcdmaDisplay, R::WcdmaPower};
      break;
    case InstrumentMode::CableTest:
      rows = {R::MemTrace, format == 3 ? R::VswrRange : format == 6 ? R::CableLossRange : R::Range};
      break;
    default:
      break;
  }
  std::sort(rows.begin(), rows.end());
  return rows;
}

bool SwIsLimitUnitCompatible(uint8_t limit, uint8_t measured) {
  if (In(limit, {1, 4, 22, 23, 24, 25})) return In(measured, {1, 4, 22, 23, 24, 25});
  if (In(limit, {28, 29, 31, 37})) return In(measured, {28, 29, 31, 37});
  if (In(limit, {26, 35, 7, 11})) return limit == measured;
  return false;
}

// ---- the dialog -------------------------------------------------------------------------------

SweepSettings::SweepSettings(Swp& swp, const CommandTable& commands, const Lang& lang,
                             const QString& decimalSep, SweepSettingsLibrary& lib,
                             std::function<void(int32_t)> message)
    : swp_(swp),
      commands_(commands),
      lang_(lang),
      decimalSep_(decimalSep),
      lib_(lib),
      message_(std::move(message)) {}

SweepSettings::~SweepSettings() {
  if (!finished_) Close();
}

int16_t SweepSettings::fmId() const {
  const SwpWin* w = swp_.win(winId_);
  return w ? w->formId : int16_t{0};
}

std::vector<int16_t> SweepSettings::chain() const {
  return swp_.chainOfWindow(winId_);
}

int16_t SweepSettings::activeRgId() const {
  return swp_.SwGetRgId(swp_.SwGetActiveSweep(winId_));
}

Register* SweepSettings::active() {
  return swp_.regOfSweep(swp_.SwGetActiveSweep(winId_));
}

void SweepSettings::redraw(bool full) {
  swp_.changes().WindowRedrawNow(winId_, full);
}

QString SweepSettings::number(double v) const {
  return strings::StrPlainNumber(v, decimalSep_);
}

template <class F>
void SweepSettings::eachRegister(F f) {
  for (int16_t s : chain())
    if (Register* r = swp_.regOfSweep(s)) f(*r, swp_.SwGetRgId(s));
}

static_assert(std::is_trivially_copyable_v<RegisterRecords>);

SweepSettings::Snapshot SweepSettings::takeSnapshot() const {
  Snapshot snapshot;
  snapshot.activeSweep = swp_.SwGetActiveSweep(winId_);
  for (int16_t s : chain()) {
    SweepCopy& c = snapshot.sweeps.emplace_back();
    c.swId = s;
    c.plot = *swp_.plot(s);
    if (const Register* r = swp_.regOfSweep(s)) {
      c.hasRegister = true;
      // Byte for byte, padding included.
      std::memcpy(&c.records, static_cast<const RegisterRecords*>(r), sizeof(RegisterRecords));
    }
  }
  return snapshot;
}

void SweepSettings::restoreSnapshot(const Snapshot& snapshot) {
  swp_.SwSetActiveSweep(fmId(), snapshot.activeSweep);
  for (const SweepCopy& c : snapshot.sweeps) {
    if (SwpSwPlot* p = swp_.plot(c.swId)) *p = c.plot;
    Register* r = swp_.regOfSweep(c.swId);
    if (r && c.hasRegister)
      std::memcpy(static_cast<RegisterRecords*>(r), &c.records, sizeof(RegisterRecords));
  }
}

void SweepSettings::Begin() {
  loading_ = true;
  winId_ = CallOr(swp_.ports().window.WinGetActiveId, int16_t{0});
  opening_ = takeSnapshot();
  finished_ = false;
  Refresh();
  loading_ = false;
}

void SweepSettings::Refresh() {
  const int16_t rgId = activeRgId();
  fillTraceList();
  v_.traceParams = swp_.SwGetActiveSweep(winId_) > 0;
  v_.rows = SwTraceRows(swp_, rgId);
  refreshLists(rgId);
}

void SweepSettings::refreshLists(int16_t rgId) {
  const Register* r = swp_.reg(rgId);
  v_.echoFrame = v_.caFrame = false;
  if (!r) return;
  fillUnit(*r, rgId);
  fillRange(*r);
  const SwpSuAmplitudeSettings& a = r->RgAmplitudeSettings;
  v_.phaseRange = {TextRange(lang_, 10798, 10807),
                   SwPhaseRangeValueToString(lang_, a.phaseScaleRange)};
  v_.vswrRange = {TextRange(lang_, 10812, 10818),
                  SwVswrRangeValueToString(lang_, a.vswrScaleRange)};
  v_.rhoRange = {TextRange(lang_, 10820, 10829),
                 SwReflCoefRhoRangeValueToString(lang_, a.reflectionCoefficientRange)};
  v_.milliRhoRange = {
      TextRange(lang_, 10831, 10840),
      SwReflCoefMilliRhoRangeValueToString(lang_, a.reflectionCoefficientRange * 1000)};
  v_.cableLossRange = {TextRange(lang_, 10842, 10848),
                       SwCableLossRangeValueToString(lang_, a.cableLossScaleRange)};
  v_.groupDelayRange = {TextRange(lang_, 10856, 10862),
                        SwGroupDelayRangeValueToString(lang_, a.groupDelayScaleRange)};
  v_.traceMath = {Texts(lang_, {10988, 11100, 11101}),
                  SuToString(lang_, kSuTraceMath, r->RgTraceSettings.traceMathMode)};
  fillFormat(*r, rgId);
  v_.wcdmaDisplay = {Texts(lang_, {11470, 11514}),
                     r->RgWCDMASettings.flag0 <= 1
                         ? lang_.LangGetStr(r->RgWCDMASettings.flag0 ? 11514 : 11470)
                         : lang_.LangGetStr(kTextNone)};
  v_.wcdmaPower = {Texts(lang_, {13039, 13040}),
                   lang_.LangGetStr(r->RgWCDMASettings.flag1 ? 13040 : 13039)};
  v_.display = {};
  if (SwIsAclr(swp_, rgId)) {
    const uint8_t d = r->RgAcpAclrSettings.displayMode;
    v_.display = {Texts(lang_, {11658, 11659}), lang_.LangGetStr(d == 0   ? 11658
                                                                 : d == 1 ? 11659
                                                                          : kTextNone)};
  }
  // Memory trace: only a register that holds one.
  const bool dual = SwRgIsDualTrace(r->SwRgTab);
  v_.memEnabled = dual;
  v_.memChecked = dual && r->RgTraceSettings.traceMath != 0;
  v_.phaseUnwrap = r->RgMeasurementSettings.phaseUnwrap != 0;
  // Trace math: a logarithmic level trace with a memory.
  int position = 0;
  const std::vector<int16_t> c = chain();
  for (size_t k = 0; k < c.size() && k < 4; ++k)
    if (c[k] == swp_.SwGetActiveSweep(winId_)) position = static_cast<int>(k) + 1;
  const uint8_t unit = SwGetSettingsUnit(swp_, rgId);
  // The scale type of the opening.
  const auto k = static_cast<size_t>(position - 1);
  const uint8_t openingScale = position > 0 && k < opening_.sweeps.size()
                                   ? opening_.sweeps[k].records.RgAmplitudeSettings.scaleType
                                   : uint8_t{0};
  v_.traceMathEnabled = position > 0 && !In(unit, {1, 2, 4}) && openingScale != 1 && dual;
  // Limit lines.
  const std::array<const SwpSuLimitLine*, 2> lines = {&r->RgLineSettings.limitLine1,
                                                      &r->RgLineSettings.limitLine2};
  for (size_t i = 0; i < 2; ++i) {
    Limit& l = v_.limits[i];
    l.checked = lines[i]->enabled != 0;
    l.optionsEnabled = l.checked;
    l.type = lines[i]->limitType != 0 ? 1 : 0;
    l.enabled = lines[i]->valid != 0 && r->RgTraceSettings.traceMathMode <= 1;
  }
  fillEcho(*r);
  fillChannelAnalysis(*r);
}

void SweepSettings::fillUnit(const Register& r, int16_t rgId) {
  List& l = v_.unit;
  l = {};
  const uint8_t unit = SwGetSettingsUnit(swp_, rgId);
  const QString current = SuUnitToString(lang_, unit);
  const uint8_t format = r.RgMeasurementSettings.measFormat;
  const QStringList spectrum = Texts(lang_, {12349, 12386, 12387, 12348, 12364});
  switch (InstrumentModeOf(r.RgAdminSettings.instrumentMode)) {
    case InstrumentMode::Spectrum:
    case InstrumentMode::Receiver:
    case InstrumentMode::Tv:
      l.items = In(unit, {28, 29, 31, 37}) ? Texts(lang_, {12392, 12391, 12396, 12403}) : spectrum;
      l.text = current;
      break;
    case InstrumentMode::Network:
      if (format == 4) {
        l.items = Texts(lang_, {12401, 12402});
        l.text = current;
      } else {
        l.items = Texts(lang_, {format == 1 ? 12356 : format == 7 ? 12346 : 12369});
        l.text = l.items[0];
        l.enabled = false;
      }
      break;
    case InstrumentMode::PowerMeter:
      l.items = Texts(lang_, {12349, 12364, 12369});
      l.text = current;
      break;
    case InstrumentMode::Distance:
      if (r.RgMeasurementSettings.measMode <= 1) {
        l.items = format == 4 ? Texts(lang_, {12401, 12402}) : Texts(lang_, {12369});
        l.enabled = format == 4;
        l.text = current;
      } else if (r.RgMeasurementSettings.measMode == 2) {
        l.items = spectrum;
        l.text = current;
      }
      break;
    case InstrumentMode::Wcdma:
      l.enabled = false;
      break;
    default:
      break;
  }
}

void SweepSettings::fillRange(const Register& r) {
  List& l = v_.range;
  l = {};
  const QStringList ten =
      Texts(lang_, {11613, 11612, 10789, 10790, 10791, 10792, 10793, 10794, 10795, kTextLinear});
  const uint8_t measMode = r.RgMeasurementSettings.measMode;
  switch (InstrumentModeOf(r.RgAdminSettings.instrumentMode)) {
    case InstrumentMode::Spectrum:
    case InstrumentMode::CableTest:
      l.items = ten;
      break;
    case InstrumentMode::Network:
      if (r.RgMeasurementSettings.measFormat == 0) l.items = ten;
      break;
    case InstrumentMode::Distance:
      if (measMode <= 2) l.items = ten.mid(0, 9);
      break;
    case InstrumentMode::Tv:
      if (SwIsDvbMerK(swp_, r.SwRgTab.rgId)) l.items = Texts(lang_, {10790, 10791, 10792});
      break;
    case InstrumentMode::Wcdma:
      l.items = ten.mid(2, 7);
      break;
    default:
      break;
  }
  if (!l.items.isEmpty())
    l.text = SwScaleRangeValueToString(lang_, r.RgAmplitudeSettings.scaleType,
                                       r.RgAmplitudeSettings.scaleRange);
}

void SweepSettings::fillFormat(const Register& r, int16_t rgId) {
  List& l = v_.format;
  l = {};
  if (InstrumentModeOf(r.RgAdminSettings.instrumentMode) != InstrumentMode::Network) return;
  const uint8_t format = r.RgMeasurementSettings.measFormat;
  const bool reflection = In(r.SwRgTab.trace1.codeH, {0, 3});
  const bool partner = SwGetPartnerRgId(swp_, rgId) >= 0;
  const bool mode2 = r.RgMeasurementSettings.measMode == 2;
  std::vector<int32_t> ids;
  if (In(format, {0, 3, 4})) {
    ids = {11144};
    if (reflection) ids.insert(ids.end(), {11147, 11148});
    if (reflection && partner) ids.push_back(11149);
    if (partner && mode2) ids.push_back(11449);
  } else if (format == 5) {
    ids = {11144, 11147, 11148, 11149};
    if (mode2) ids.push_back(11449);
  } else if (format == 8) {
    ids = {11144};
    if (reflection) ids.insert(ids.end(), {11147, 11148, 11149});
    ids.push_back(11449);
  } else if (format == 1 || format == 7 || format == 6) {
    ids = {format == 1 ? 11145 : format == 7 ? 11151 : 11150};
    l.enabled = false;
  }
  for (int32_t id : ids) l.items << lang_.LangGetStr(id);
  if (!l.items.isEmpty()) l.text = SuToString(lang_, kSuMeasFormat, format);
}

void SweepSettings::fillTraceList() {
  const std::vector<int16_t> c = chain();
  v_.rowShown.fill(false);
  v_.visible.fill(false);
  v_.activeRow = 0;
  int counted = 0;
  for (size_t k = 0; k < c.size() && k < 4; ++k) {
    const int16_t rgId = swp_.SwGetRgId(c[k]);
    const Register* r = swp_.reg(rgId);
    v_.visible[k + 1] = r && r->RgTraceSettings.showTrace != 0;
    if (SwIsTraceShowable(swp_, rgId)) {
      v_.rowShown[k + 1] = true;
      ++counted;
    }
    if (c[k] == swp_.SwGetActiveSweep(winId_)) v_.activeRow = static_cast<int>(k) + 1;
  }
  const int16_t firstRg = swp_.SwGetRgId(swp_.SwGetFirstSweep(winId_));
  v_.traceList = counted > 1 || SwIsSmithChart(swp_, firstRg) || SwIsVectorVoltmeter(swp_, firstRg);
}

void SweepSettings::fillEcho(const Register& r) {
  const int16_t rgId = r.SwRgTab.rgId;
  v_.echoFrame = SwIsDvbEchoPattern(swp_, rgId);
  v_.echoDiagram = SwIsDvbEchoPatternGraph(swp_, rgId);
  if (!v_.echoFrame) return;
  const SwpSuDvbSettings& d = r.RgDvbSettings;
  v_.spanText = number(lib_.DvbSecondsTo(d.echoSpanSeconds, d.echoSpanUnit));
  v_.centreText = number(lib_.DvbSecondsTo(d.echoCentreSeconds, d.echoSpanUnit));
  v_.spanUnit = {Texts(lang_, {12346, 12373, 12410}), SuUnitToString(lang_, d.echoSpanUnit)};
  v_.echoDisplay = {Texts(lang_, {11632, 11633}),
                    lang_.LangGetStr(d.echoDisplay == 0   ? 11632
                                     : d.echoDisplay == 1 ? 11633
                                                          : kTextNone)};
}

void SweepSettings::fillChannelAnalysis(const Register& r) {
  const int16_t rgId = r.SwRgTab.rgId;
  v_.caFrame = SwIsDvbAmplPhaseGd(swp_, rgId);
  if (!v_.caFrame) return;
  const SwpSuChannelAnalysisTraceSettings& ca = r.RgChannelAnalysisTraceSettings;
  v_.caGroupDelay = ca.display != 0;
  v_.caAmp = {Texts(lang_, {10789, 10790, 10791, 10792}),
              SwScaleRangeValueToString(lang_, 0, ca.trace1Range)};
  v_.caPhase = {Texts(lang_, {10810, 10809, 10808, 10807, 10806, 10805}),
                SwPhaseRangeValueToString(lang_, ca.trace2Range), !v_.caGroupDelay};
  v_.caGd = {TextRange(lang_, 10850, 10862), SwGroupDelayRangeValueToString(lang_, ca.trace2Range),
             v_.caGroupDelay};
}

void SweepSettings::apply() {
  if (loading_) return;
  CallIf(swp_.ports().sweepView.SwRgSetYScales, activeRgId());
  SwInitPlotScales(swp_, winId_);
  CallIf(swp_.ports().present.InitDatasetWindowTexts, winId_, int16_t{0});
  Refresh();
  std::ignore = commands_.run(Cmd::WinCmdZoomReset, 0);  // no zoom: nothing to reset
  redraw();
}

// ---- closing ------------------------------------------------------------------------------------

void SweepSettings::Cancel() {
  releaseLimitBlocks(true);
  finished_ = true;
  restoreSnapshot(opening_);
  redraw();
}

void SweepSettings::Close() {
  releaseLimitBlocks(false);
  finished_ = true;
}

void SweepSettings::Default() {
  eachRegister([this](Register& r, int16_t rgId) {
    SwRgCopyForSettings(
        swp_, rgId,
        RegisterSettings{r.mem.RgAdminSettings, r.mem.RgFrequencySettings,
                         r.mem.RgAmplitudeSettings, r.mem.RgBandwidthSettings,
                         r.mem.RgSweepSettings, r.mem.RgTraceSettings, r.mem.RgLineSettings,
                         r.mem.RgMeasurementSettings, r.mem.RgPowerMeterSettings,
                         r.mem.RgDvbSettings, r.mem.RgWCDMASettings, r.mem.RgCDMA2000Settings});
    CallIf(swp_.ports().sweepView.SwRgSetYScales, rgId);
    if (SwIsDvbEchoPatternGraph(swp_, rgId)) lib_.UpdateEchoPattern(r);
  });
  SwInitPlotScales(swp_, winId_);
  swp_.SwSetActiveSweep(fmId(), opening_.activeSweep);
  Refresh();
  redraw();
}

// ---- lists
// ----------------------------------------------------------------------------------------

void SweepSettings::Unit(const QString& text) {
  const uint8_t unit = SuUnitToNumber(lang_, text);
  Register* r = active();
  const int16_t rgId = activeRgId();
  if (unit == kUnitUnknown || !r || unit == SwGetSettingsUnit(swp_, rgId)) return;
  switch (InstrumentModeOf(r->RgAdminSettings.instrumentMode)) {
    case InstrumentMode::Tv:
      r->RgDvbSettings.amplitudeUnit = unit;
      break;
    case InstrumentMode::Network:
    case InstrumentMode::Distance:
      if (r->RgMeasurementSettings.measFormat == 4)
        r->RgAmplitudeSettings.reflectionCoefficientUnit = unit;
      else if (r->RgMeasurementSettings.measFormat == 3)
        return;
      else
        r->RgAmplitudeSettings.amplitudeUnit = unit;
      break;
    case InstrumentMode::PowerMeter:
      if (SwIsDirectionalPowerSensor(swp_, rgId))
        r->RgPowerMeterSettings.forwardDisplayUnit = unit;
      else
        r->RgPowerMeterSettings.displayUnit = unit;
      break;
    default:
      r->RgAmplitudeSettings.amplitudeUnit = unit;
      break;
  }
  apply();
}

void SweepSettings::Range(const QString& text) {
  uint8_t mode = 0;
  double range = 0;
  SwStringToScaleRange(lang_, text, mode, range);
  Register* r = active();
  if (!r) return;
  SwpSuAmplitudeSettings& a = r->RgAmplitudeSettings;
  if (a.scaleType == mode && a.scaleRange == range) return;
  a.scaleType = mode;
  a.scaleRange = range;
  apply();
}

#define VDK_RANGE_HANDLER(Name, convert, field, scale)   \
  void SweepSettings::Name(const QString& text) {        \
    double v = 0;                                        \
    convert(lang_, text, v);                             \
    v = v scale;                                         \
    Register* r = active();                              \
    if (!r || r->RgAmplitudeSettings.field == v) return; \
    r->RgAmplitudeSettings.field = v;                    \
    apply();                                             \
  }
VDK_RANGE_HANDLER(PhaseRange, SwStringToPhaseRange, phaseScaleRange, *1)
VDK_RANGE_HANDLER(VswrRange, SwStringToVswrRange, vswrScaleRange, *1)
VDK_RANGE_HANDLER(RhoRange, SwStringToReflCoefRhoRange, reflectionCoefficientRange, *1)
VDK_RANGE_HANDLER(MilliRhoRange, SwStringToReflCoefMilliRhoRange, reflectionCoefficientRange,
                  / 1000)
VDK_RANGE_HANDLER(CableLossRange, SwStringToCableLossRange, cableLossScaleRange, *1)
VDK_RANGE_HANDLER(GroupDelayRange, SwStringToGroupDelayRange, groupDelayScaleRange, *1)
#undef VDK_RANGE_HANDLER

void SweepSettings::changeEveryFormat(uint8_t f) {
  eachRegister([this, f](Register& r, int16_t rgId) {
    if (In(r.RgMeasurementSettings.measFormat, {1, 7})) return;  // the phase and delay halves
    r.RgMeasurementSettings.measFormat = f;
    r.SwRgTab.trace1.format = f;
    r.SwRgTab.trace1Second.format = f;
    if (!loading_) CallIf(swp_.ports().sweepView.SwRgSetYScales, rgId);
  });
}

void SweepSettings::Format(const QString& text) {
  const uint8_t f = SuToNumber(lang_, kSuMeasFormat, text);
  Register* r = active();
  if (f == 9 || !r || f == r->RgMeasurementSettings.measFormat) return;
  if (f == 8) {
    bool allPaired = true;
    for (int16_t s : chain())
      if (swp_.regOfSweep(s) && SwGetPartnerRgId(swp_, swp_.SwGetRgId(s)) < 0) allPaired = false;
    if (!allPaired) {
      if (message_) message_(kTextCannotConvert);
      if (!loading_) redraw();
      return;
    }
    changeEveryFormat(8);
  } else if (r->RgMeasurementSettings.measFormat == 8) {
    changeEveryFormat(f);
  } else {
    r->RgMeasurementSettings.measFormat = f;
    r->SwRgTab.trace1.format = f;
    r->SwRgTab.trace1Second.format = f;
    if (!loading_) CallIf(swp_.ports().sweepView.SwRgSetYScales, activeRgId());
  }
  if (loading_) return;
  SwInitPlotScales(swp_, winId_);
  CallIf(swp_.ports().present.InitDatasetWindowTexts, winId_, int16_t{0});
  Refresh();
  std::ignore = commands_.run(Cmd::WinCmdZoomReset, 0);  // no zoom: nothing to reset
  redraw();
}

// ---- traces
// ---------------------------------------------------------------------------------------

bool SweepSettings::SelectRow(int position) {
  const std::vector<int16_t> c = chain();
  int16_t swId = 0;
  if (position > 0) {
    if (static_cast<size_t>(position) > c.size()) return false;
    swId = c[static_cast<size_t>(position - 1)];
    const int16_t rgId = swp_.SwGetRgId(swId);
    const Register* r = swp_.reg(rgId);
    if (r && (SwIsSmithChart(swp_, rgId) || SwIsVectorVoltmeter(swp_, rgId)) &&
        In(r->RgMeasurementSettings.measFormat, {1, 7}))
      return false;  // the phase or delay half of a pair is never the active sweep
    if (Register* reg = swp_.regOfSweep(swId)) reg->RgTraceSettings.showTrace = 1;
  }
  swp_.SwSetActiveSweep(fmId(), swId);
  if (!loading_) Refresh();
  return true;
}

void SweepSettings::Visible(int position, bool on) {
  const std::vector<int16_t> c = chain();
  if (c.empty() || !swp_.regOfSweep(c[0]) || position < 1 ||
      static_cast<size_t>(position) > c.size())
    return;
  const int16_t swId = c[static_cast<size_t>(position - 1)];
  Register* r = swp_.regOfSweep(swId);
  if (!r) return;
  if (on) {
    if (SwGetNrOfShownSweeps(swp_, fmId()) == 0) SelectRow(position);
    r->RgTraceSettings.showTrace = 1;
  } else {
    r->RgTraceSettings.showTrace = 0;
    if (swId == swp_.SwGetActiveSweep(winId_)) {
      // The next shown sweep after this one becomes active, wrapping round; else none.
      const int n = static_cast<int>(std::min<size_t>(c.size(), 4));
      bool done = false;
      for (int step = 0; step < n && !done; ++step) {
        const int p = (position - 1 + step) % n + 1;
        const Register* other = swp_.regOfSweep(c[static_cast<size_t>(p - 1)]);
        if (other && other->RgTraceSettings.showTrace != 0) done = SelectRow(p);
      }
      if (!done) SelectRow(0);
    }
  }
  if (loading_) return;
  Refresh();
  SwInitPlotScales(swp_, winId_);
  redraw();
}

void SweepSettings::MemTrace(bool on) {
  Register* r = active();
  if (!r || (r->RgTraceSettings.traceMath != 0) == on) return;
  r->RgTraceSettings.traceMath = on ? 1 : 0;
  v_.memChecked = on;
  redraw(false);
}

void SweepSettings::TraceMath(const QString& text) {
  const uint8_t tm = SuToNumber(lang_, kSuTraceMath, text);
  Register* r = active();
  if (!r || tm == r->RgTraceSettings.traceMathMode) return;
  r->RgTraceSettings.traceMathMode = tm;
  if (tm != 1) {
    // The Show boxes are cleared and disabled: the limit lines hide.
    for (SwpSuLimitLine* l : limits(*r))
      if (l->enabled != 0) LimitShow(l == &r->RgLineSettings.limitLine1 ? 0 : 1, false);
  }
  Refresh();
  CallIf(swp_.ports().sweepView.SwRgSetYScales, activeRgId());
  redraw();
}

void SweepSettings::PhaseUnwrap(bool on) {
  Register* r = active();
  if (!r || (r->RgMeasurementSettings.phaseUnwrap != 0) == on) return;
  r->RgMeasurementSettings.phaseUnwrap = on ? 1 : 0;
  CallIf(swp_.ports().sweepView.SwRgSetYScales, activeRgId());
  SwInitPlotScales(swp_, winId_);
  CallIf(swp_.ports().present.InitDatasetWindowTexts, winId_, int16_t{0});
  redraw(false);
  Refresh();
}

std::array<SwpSuLimitLine*, 2> SweepSettings::limits(Register& r) {
  return {&r.RgLineSettings.limitLine1, &r.RgLineSettings.limitLine2};
}

void SweepSettings::LimitShow(int index, bool on) {
  Register* r = active();
  if (!r || index < 0 || index > 1) return;
  SwpSuLimitLine* l = limits(*r)[static_cast<size_t>(index)];
  if ((l->enabled != 0) == on) return;
  l->enabled = on ? 1 : 0;
  CallIf(swp_.ports().present.InitDatasetWindowTexts, winId_, int16_t{0});
  Refresh();
  redraw();
}

void SweepSettings::LimitType(int index, int type) {
  Register* r = active();
  if (!r || index < 0 || index > 1) return;
  limits(*r)[static_cast<size_t>(index)]->limitType = type == 0 ? 0 : 1;
  Refresh();
  redraw();  // drawing the window recomputes its limit-line verdict
}

const SweepSettings::SweepCopy* SweepSettings::copyOf(int16_t swId) const {
  for (const SweepCopy& c : opening_.sweeps)
    if (c.swId == swId && c.hasRegister) return &c;
  return nullptr;
}

void SweepSettings::releaseLimitBlocks(bool keepOpening) {
  for (SweepCopy& c : opening_.sweeps) {
    Register* r = swp_.regOfSweep(c.swId);
    if (!r || !c.hasRegister) continue;
    for (int line = 0; line < 2; ++line) {
      SwpYserie* now = line == 0 ? &r->SwRgTab.limitLine1 : &r->SwRgTab.limitLine2;
      SwpYserie* then = line == 0 ? &c.records.SwRgTab.limitLine1 : &c.records.SwRgTab.limitLine2;
      if (now->samples == then->samples) continue;
      GenElems gone = keepOpening ? now->samples : then->samples;
      lib_.FreeSamples(gone);
      (keepOpening ? now : then)->samples = 0;
    }
  }
}

void SweepSettings::LoadLimitLine(int index) {
  Register* r = active();
  if (!r || index < 0 || index > 1) return;
  SwpSuLimitLine* block = limits(*r)[static_cast<size_t>(index)];
  // The name of a shown line is offered, made printable.
  QString name;
  if (block->enabled != 0) {
    const size_t n = strnlen(block->name, sizeof block->name);
    for (size_t i = 0; i < n; ++i) {
      const auto c = static_cast<unsigned char>(block->name[i]);
      if (c < 32 || c >= 127) block->name[i] = ' ';
    }
    name = QString::fromLatin1(block->name, static_cast<qsizetype>(n)).trimmed();
    name += lang_.LangGetStr(kTextLimitExtension);
  }
  QString folder = limitLineFolder ? *limitLineFolder : QString();
  const QString path = askLimitLineFile ? askLimitLineFile(name, folder) : QString();
  if (path.isEmpty()) return;
  // The folder keeps its case: paths are case-sensitive here.
  if (limitLineFolder) *limitLineFolder = QFileInfo(path).path().trimmed();

  uint8_t xUnit = 0, yUnit = 0;
  if (!lib_.LimitLineUnits(path, xUnit, yUnit)) {
    if (messageArg) messageArg(kTextCannotRead, path);
    return;
  }
  const int16_t rgId = activeRgId();
  if (xUnit != r->SwRgTab.trace1.xUnit) {
    if (message_) message_(kTextLimitXUnit);
    return;
  }
  if (!SwIsLimitUnitCompatible(yUnit, SwGetYUnit(swp_, rgId, 0))) {
    if (message_) message_(kTextLimitYUnit);
    return;
  }
  // The library samples into a block of its own: the block the register holds now stays as it
  // is, so Cancel can give it back.
  SwpSwRg rg = r->SwRgTab;
  SwpSuLineSettings line = r->RgLineSettings;
  SwpYserie* series = index == 0 ? &rg.limitLine1 : &rg.limitLine2;
  series->samples = 0;
  const int16_t kind = static_cast<int16_t>(2 + index);
  const int16_t status = lib_.SetLimitLine(rg, kind, path, block->limitType, line);
  if (status == 0) {
    // The block replaced goes unless the opening copy still holds it.
    SwpYserie* held = index == 0 ? &r->SwRgTab.limitLine1 : &r->SwRgTab.limitLine2;
    const SweepCopy* c = copyOf(swp_.SwGetActiveSweep(winId_));
    const GenElems opening = c ? (index == 0 ? c->records.SwRgTab.limitLine1.samples
                                             : c->records.SwRgTab.limitLine2.samples)
                               : GenElems{0};
    if (held->samples != opening) {
      GenElems gone = held->samples;
      lib_.FreeSamples(gone);
    }
    r->SwRgTab = rg;
    r->RgLineSettings = line;
    limits(*r)[static_cast<size_t>(index)]->enabled = 1;
  } else {
    // Refused: the register stays as it was; a block the library made goes.
    GenElems made = series->samples;
    if (made != 0) lib_.FreeSamples(made);
  }
  Refresh();
  redraw();  // drawing the window recomputes its limit-line verdict
}

// ---- TV analyzer, WCDMA, ACLR -----------------------------------------------------------------

void SweepSettings::updateEchoPatterns() {
  if (loading_) return;
  eachRegister([this](Register& r, int16_t rgId) {
    if (!SwIsDvbEchoPatternGraph(swp_, rgId)) return;
    lib_.UpdateEchoPattern(r);
    CallIf(swp_.ports().sweepView.SwRgSetYScales, rgId);
  });
  SwInitPlotScales(swp_, winId_);
  redraw();
}

void SweepSettings::EchoDisplay(const QString& text) {
  const uint8_t d = text == lang_.LangGetStr(11633) ? 1 : 0;
  Register* r = active();
  if (!r || d == r->RgDvbSettings.echoDisplay) return;
  eachRegister([d](Register& reg, int16_t) { reg.RgDvbSettings.echoDisplay = d; });
  redraw();
  Refresh();
}

void SweepSettings::SpanUnit(const QString& text) {
  const uint8_t u = SuUnitToNumber(lang_, text);
  eachRegister([this, u](Register& r, int16_t rgId) {
    if (SwIsDvbEchoPattern(swp_, rgId)) r.RgDvbSettings.echoSpanUnit = u;
  });
  Refresh();  // both boxes in the new unit
  updateEchoPatterns();
}

bool SweepSettings::Centre(const QString& text) {
  const std::optional<double> v = strings::EgStrToDouble(text);
  if (!v) return false;
  Register* r = active();
  if (r && SwIsDvbEchoPatternGraph(swp_, activeRgId())) {
    r->RgDvbSettings.echoCentreSeconds = lib_.DvbToSeconds(*v, r->RgDvbSettings.echoSpanUnit);
    updateEchoPatterns();
  }
  return true;
}

bool SweepSettings::Span(const QString& text) {
  const std::optional<double> v = strings::EgStrToDouble(text);
  if (!v) return false;
  Register* r = active();
  if (r && SwIsDvbEchoPatternGraph(swp_, activeRgId())) {
    r->RgDvbSettings.echoSpanSeconds = lib_.DvbToSeconds(*v, r->RgDvbSettings.echoSpanUnit);
    updateEchoPatterns();
  }
  return true;
}

namespace {
void ChannelApply(Swp& swp, const CommandTable& commands, int16_t winId, int16_t rgId) {
  CallIf(swp.ports().sweepView.SwRgSetYScales, rgId);
  SwInitPlotScales(swp, winId);
  CallIf(swp.ports().present.InitDatasetWindowTexts, winId, int16_t{0});
  std::ignore = commands.run(Cmd::WinCmdZoomReset, 0);  // no zoom: nothing to reset
  swp.changes().WindowRedrawNow(winId, true);
}
}  // namespace

void SweepSettings::CaAmpRange(const QString& text) {
  uint8_t mode = 0;
  double range = 0;
  SwStringToScaleRange(lang_, text, mode, range);
  Register* r = active();
  if (!r || r->RgChannelAnalysisTraceSettings.trace1Range == range) return;
  r->RgChannelAnalysisTraceSettings.trace1Range = range;
  SetDescriptors(r->SwRgTab.trace1, r->SwRgTab.trace1Second, range);
  if (!loading_) ChannelApply(swp_, commands_, winId_, activeRgId());
  Refresh();
}

void SweepSettings::CaPhaseRange(const QString& text) {
  double range = 0;
  SwStringToPhaseRange(lang_, text, range);
  Register* r = active();
  if (!r || r->RgChannelAnalysisTraceSettings.trace2Range == range) return;
  r->RgChannelAnalysisTraceSettings.trace2Range = range;
  SetDescriptors(r->SwRgTab.trace2, r->SwRgTab.trace2Second, range);
  if (!loading_) ChannelApply(swp_, commands_, winId_, activeRgId());
  Refresh();
}

void SweepSettings::CaGdRange(const QString& text) {
  double range = 0;
  SwStringToGroupDelayRange(lang_, text, range);
  Register* r = active();
  if (!r || r->RgChannelAnalysisTraceSettings.trace2Range == range) return;
  r->RgChannelAnalysisTraceSettings.trace2Range = range;
  SetDescriptors(r->SwRgTab.trace2, r->SwRgTab.trace2Second, range * 1e9);
  if (!loading_) ChannelApply(swp_, commands_, winId_, activeRgId());
  Refresh();
}

void SweepSettings::WcdmaPower(const QString& text) {
  const uint8_t p = text == lang_.LangGetStr(13039) ? 0 : 1;
  Register* r = active();
  if (!r || p == r->RgWCDMASettings.flag1) return;
  r->RgWCDMASettings.flag1 = p;
  redraw();
}

void SweepSettings::WcdmaDisplay(const QString& text) {
  const uint8_t d = text == lang_.LangGetStr(11514) ? 1 : 0;
  Register* r = active();
  if (!r || d == r->RgWCDMASettings.flag0) return;
  eachRegister([d](Register& reg, int16_t) { reg.RgWCDMASettings.flag0 = d; });
  redraw();
}

void SweepSettings::AclrDisplay(const QString& text) {
  Register* r = active();
  if (!r || !SwIsAclr(swp_, activeRgId())) return;
  const uint8_t d = text == lang_.LangGetStr(11659) ? 1 : 0;
  if (d == r->RgAcpAclrSettings.displayMode) return;
  eachRegister([d](Register& reg, int16_t) { reg.RgAcpAclrSettings.displayMode = d; });
  redraw();
}

}  // namespace vdk
