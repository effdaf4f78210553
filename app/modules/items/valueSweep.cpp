// Sweep, trigger and mode items: trigger level and delay, trace mode, measurement mode and the
// progress of averaging.
#include <QStringList>

#include "modules/items/itemsCommon.h"
#include "modules/shell/instrumentMode.h"

namespace vdk {
namespace {

using items::Check;

constexpr int32_t kTextPercent = 12366;  // "%"
constexpr int32_t kTextSecond = 12389;   // "s"

// The level counts only in trigger mode 1. In other modes the unit is cleared along with the
// value, so that no "%" stands beside the no-value text.
void vlGetTriggerLevel(Items& it, GetCall& c) {
  const Register* r = Check(it, c.rgId, "vlGetTriggerLevel");
  if (!r) return;
  if (r->RgSweepSettings.triggerMode != 1) {
    c.unit.clear();
    c.value = it.noValue();
    return;
  }
  c.unit = it.text(kTextPercent);
  // The last argument is fixed to false, where the delay passes c.autoPrefix, so the caller's
  // prefix choice has no effect on a percentage.
  c.value = items::ValueFormat(it, r->RgSweepSettings.triggerValue1, c.unit, false);
}

// Unlike the level, the delay is shown in every trigger mode except 0.
void vlGetTriggerDelay(Items& it, GetCall& c) {
  const Register* r = Check(it, c.rgId, "vlGetTriggerDelay");
  if (!r) return;
  if (r->RgSweepSettings.triggerMode == 0) {
    c.unit.clear();
    c.value = it.noValue();
    return;
  }
  c.unit = it.text(kTextSecond);
  c.value = items::ValueFormat(it, r->RgSweepSettings.triggerDelay, c.unit, c.autoPrefix);
}

// A text that is no number stores 0.
template <bool Delay>
bool SetTrigger(Items& it, SetCall& c) {
  // Neither form looks at or changes triggerMode, so a number can be stored that the getters do
  // not show until the mode allows it.
  Register* r = Check(it, c.rgId, Delay ? "vlSetTriggerDelay" : "vlSetTriggerLevel");
  if (!r) return false;
  const double n = items::Number(c.value).value_or(0);
  if (Delay)
    r->RgSweepSettings.triggerDelay = n;
  else
    r->RgSweepSettings.triggerValue1 = n;
  return true;
}

// The mode sits in a different field for a WCDMA register, but both fields use the same code
// table.
void vlGetTraceMode(Items& it, GetCall& c) {
  const Register* r = Check(it, c.rgId, "vlGetTraceMode");
  if (!r) return;
  c.value = SuTraceModeToString(
      it.lang, InstrumentModeOf(r->RgAdminSettings.instrumentMode) == InstrumentMode::Wcdma
                   ? r->RgWCDMASettings.flag0
                   : r->RgTraceSettings.traceMode);
}

bool vlSetTraceMode(Items& it, SetCall& c) {
  Register* r = Check(it, c.rgId, "vlSetTraceMode");
  if (!r) return false;
  const uint8_t mode = SuTraceModeToNumber(it.lang, c.value);
  // Both fields get the code, so the setter need not know the instrument mode and vlGetTraceMode
  // finds the new value whichever field it reads.
  r->RgWCDMASettings.flag0 = mode;
  r->RgTraceSettings.traceMode = mode;
  return true;
}

// A code has meaning only together with the instrument mode, which selects the text table. A new
// instrument mode needs a case here, and one in vlSetMeasMode if it is to be read back.
void vlGetMeasMode(Items& it, GetCall& c) {
  const Register* r = Check(it, c.rgId, "vlGetMeasMode");
  if (!r) return;
  const uint8_t m = r->RgMeasurementSettings.measMode;
  switch (InstrumentModeOf(r->RgAdminSettings.instrumentMode)) {
    case InstrumentMode::Spectrum:
      c.value = SuSpectrumMeasModeToString(it.lang, m);
      break;
    case InstrumentMode::Network:
      c.value = SuNaMeasModeToString(it.lang, m);
      break;
    case InstrumentMode::DigitalStandard:
      c.value = SuMode3MeasModeToString(it.lang, m);
      break;
    case InstrumentMode::Distance:
      c.value = SuDtfMeasModeToString(it.lang, m);
      break;
    case InstrumentMode::PowerMeter:
      c.value = SuPmMeasModeToString(it.lang, m);
      break;
    case InstrumentMode::Receiver:
      c.value = SuReceiverMeasModeToString(it.lang, m);
      break;
    // TV registers keep their kind in the DVB settings, not in measMode.
    case InstrumentMode::Tv:
      c.value = SuTvMeasModeToString(it.lang, r->RgDvbSettings.tvMeasKind);
      break;
    case InstrumentMode::CableTest:
      c.value = SuAntennaCableMeasModeToString(it.lang, m);
      break;
    // For other instrument modes c.value stays as the caller passed it.
    default:
      break;
  }
}

// The text is looked up in the table of the register's current instrument mode, so that mode must
// be in place before this call. Five of the eight modes the getter shows are accepted; the rest
// reach the assertion and are refused with nothing written.
bool vlSetMeasMode(Items& it, SetCall& c) {
  Register* r = Check(it, c.rgId, "vlSetMeasMode");
  if (!r) return false;
  uint8_t& m = r->RgMeasurementSettings.measMode;
  switch (InstrumentModeOf(r->RgAdminSettings.instrumentMode)) {
    case InstrumentMode::Spectrum:
      m = SuSpectrumMeasModeToNumber(it.lang, c.value);
      return true;
    case InstrumentMode::Network:
      m = SuNaMeasModeToNumber(it.lang, c.value);
      return true;
    case InstrumentMode::Distance:
      m = SuDtfMeasModeToNumber(it.lang, c.value);
      return true;
    case InstrumentMode::Tv:
      r->RgDvbSettings.tvMeasKind = SuTvMeasModeToNumber(it.lang, c.value);
      return true;
    case InstrumentMode::CableTest:
      m = SuAntennaCableMeasModeToNumber(it.lang, c.value);
      return true;
    default:
      debug::DbgAssert(false, QStringLiteral("vlSetMeasMode"));
      return false;
  }
}

}  // namespace

// Gives an empty string when there is no register, but the no-value text when averaging does not
// apply.
QString vlGetAverageCount(Items& it, int16_t rgId) {
  const Register* r = Check(it, rgId, "vlGetAverageCount");
  if (!r) return {};
  const int16_t count = r->RgSweepSettings.sweepCount;
  // Progress is shown only in trace mode 1 with more than one sweep to average. With countB 3 and
  // sweepCount 10 the text is "Sweep 3 of 10".
  if (r->RgTraceSettings.traceMode != 1 || count <= 1) return it.noValue();
  return QStringLiteral("Sweep ") + QString::number(r->SwRgTab.trace1.countB) +
         QStringLiteral(" of ") + QString::number(count);
}

namespace {

// Tests the register first so that c.value keeps its content when there is none, instead of being
// overwritten by the empty string.
void GetAverageCount(Items& it, GetCall& c) {
  if (it.reg(c.rgId)) c.value = vlGetAverageCount(it, c.rgId);
}

// "Sweep n of m": every number is read before anything is stored.
bool vlSetAverageCount(Items& it, SetCall& c) {
  Register* r = Check(it, c.rgId, "vlSetAverageCount");
  if (!r) return false;
  // "Sweep 3 of 10" splits into four pieces, with the numbers at 1 and 3; the word between them is
  // not checked. A doubled blank would add an empty piece and shift the positions.
  const QStringList pieces = c.value.split(' ');
  // A text of another form is accepted only if it is the no-value text, and then nothing is
  // stored.
  if (pieces.size() < 2 || pieces[0] != QStringLiteral("Sweep")) return items::IsNone(it, c.value);
  const auto sweeps = strings::EgStrToInt16(pieces[1]);
  std::optional<int16_t> count;
  // The total is optional: "Sweep 3" sets countB and leaves sweepCount as it was.
  if (pieces.size() > 3) count = strings::EgStrToInt16(pieces[3]);
  // A fourth piece that is present but no number refuses the whole text, so countB is not changed
  // on its own.
  if (!sweeps || (pieces.size() > 3 && !count)) return false;
  r->SwRgTab.trace1.countB = *sweeps;
  if (count) r->RgSweepSettings.sweepCount = *count;
  return true;
}

}  // namespace

// The last list of each row must cover whatever its setter can write. That is why trace mode and
// measurement mode each name two fields: one setter writes both, the other picks one by instrument
// mode.
const ItemFamily& SweepItems() {
  static const ItemFamily family{
      "sweep, trigger and mode",
      {
          {{10764},
           ItemShape::B,
           vlGetTriggerLevel,
           SetTrigger<false>,
           0,
           {VDK_FIELD(RgSweepSettings, triggerValue1)}},
          {{10765},
           ItemShape::A,
           vlGetTriggerDelay,
           SetTrigger<true>,
           0,
           {VDK_FIELD(RgSweepSettings, triggerDelay)}},
          {{10768},
           ItemShape::C,
           vlGetTraceMode,
           vlSetTraceMode,
           0,
           {VDK_FIELD(RgWCDMASettings, flag0), VDK_FIELD(RgTraceSettings, traceMode)}},
          {{10874, 10881, 10893, 11068},
           ItemShape::C,
           vlGetMeasMode,
           vlSetMeasMode,
           0,
           {VDK_FIELD(RgMeasurementSettings, measMode), VDK_FIELD(RgDvbSettings, tvMeasKind)}},
          {{11067},
           ItemShape::T,
           GetAverageCount,
           vlSetAverageCount,
           0,
           {VDK_FIELD(SwRgTab, trace1.countB), VDK_FIELD(RgSweepSettings, sweepCount)}},
      }};
  return family;
}

}  // namespace vdk
