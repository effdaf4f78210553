// The channel analysis's average counts (amplitude; phase and group delay share one) and the
// loss of the 75-ohm transfer input's transformer.
#include "modules/items/valueTv.h"
#include "modules/shell/instrumentMode.h"
#include "modules/shell/strings.h"

namespace vdk {
namespace {

// The first is compared with the trace modes, the second with the RF input of both the amplitude
// and the DVB settings.
constexpr uint8_t kTraceAverage = 2, kInputTransfer = 4;

// Trace 1 carries the amplitude, trace 2 both phase and group delay, which is why the last two
// have one count between them.
constexpr FieldRef kAmpCount = VDK_FIELD(RgChannelAnalysisTraceSettings, trace1SweepCount),
                   kPhaseGdCount = VDK_FIELD(RgChannelAnalysisTraceSettings, trace2SweepCount);

// A count shows while its trace averages over at least two sweeps.
template <bool PhaseGd>
void vlGetChannelAnalysisAvgCount(Items& it, GetCall& c) {
  const Register* r = items::Check(it, c.rgId, "vlGetChannelAnalysisAvgCount");
  if (!r) return;
  const SwpSuChannelAnalysisTraceSettings& s = r->RgChannelAnalysisTraceSettings;
  // Mode and count must come from the same trace, so both follow PhaseGd.
  const uint8_t mode = PhaseGd ? s.trace2Mode : s.trace1Mode;
  const int16_t count = PhaseGd ? s.trace2SweepCount : s.trace1SweepCount;
  // In average mode a count of 1 shows no value and a count of 2 shows "2". In another mode even a
  // count of 10 stays hidden.
  c.value = mode == kTraceAverage && count >= 2 ? QString::number(count) : it.noValue();
}
// "- - -" is 0; the trace mode stays.
template <bool PhaseGd>
bool vlSetChannelAnalysisAvgCount(Items& it, SetCall& c) {
  Register* r = items::Check(it, c.rgId, "vlSetChannelAnalysisAvgCount");
  if (!r) return false;
  // The cleared state needs no flag of its own: 0 is below the getter's minimum of 2, so it reads
  // back as no value.
  const std::optional<int16_t> count =
      items::IsNone(it, c.value) ? int16_t{0} : strings::EgStrToInt16(c.value);
  // A text that does not fit a 16-bit integer is refused and the old count is kept.
  if (!count) return false;
  // A count set while the trace is not averaging is kept, and appears once the mode changes to
  // average.
  items::tv::Save(*r, PhaseGd ? kPhaseGdCount : kAmpCount, *count);
  return true;
}

// Shown when the register's input (the TV analyzer's own in TV mode) is the transfer input.
void vlGetTransformerLoss(Items& it, GetCall& c) {
  const Register* r = items::Check(it, c.rgId, "vlGetTransformerLoss");
  if (!r) return;
  // The losses live in the extras, outside the register's own settings. The pointer is used
  // untested, so extras must exist for each register id that Check accepts.
  const RegisterExtras& x = *it.extras(c.rgId);
  // The unit is set before the input is looked at, so it accompanies the no-value text as well.
  c.unit = it.text(strings::kTextDb);
  const bool tv = InstrumentModeOf(r->RgAdminSettings.instrumentMode) == InstrumentMode::Tv;
  // Input and loss are chosen by the same flag. In TV mode the amplitude settings' input plays no
  // part: a DVB input of 4 shows tvTransformerLoss whatever the other one holds.
  const uint8_t input = tv ? r->RgDvbSettings.rfInput : r->RgAmplitudeSettings.rfInput;
  c.value =
      input == kInputTransfer
          ? items::ValueFormat(it, tv ? x.tvTransformerLoss : x.transformerLoss, c.unit, false)
          : it.noValue();
}
// A text that is no number stores 0.
bool vlSetTransformerLoss(Items& it, SetCall& c) {
  Register* r = items::Check(it, c.rgId, "vlSetTransformerLoss");
  if (!r) return false;
  // Only the instrument mode picks the target, not the selected input, so a loss can be stored
  // ahead of time and shows once the transfer input is chosen.
  RegisterExtras& x = *it.extras(c.rgId);
  (InstrumentModeOf(r->RgAdminSettings.instrumentMode) == InstrumentMode::Tv ? x.tvTransformerLoss
                                                                             : x.transformerLoss) =
      items::Number(c.value).value_or(0);
  return true;
}

}  // namespace

// The table is built on the first call and shared by later ones. The transformer row lists both
// losses because the mode at the time of the call decides which one is written.
const ItemFamily& ChannelAnalysisItems() {
  static const ItemFamily family{"channel analysis",
                                 {
                                     {{12160},
                                      ItemShape::C,
                                      vlGetChannelAnalysisAvgCount<false>,
                                      vlSetChannelAnalysisAvgCount<false>,
                                      0,
                                      {kAmpCount}},
                                     {{12161, 12162},
                                      ItemShape::C,
                                      vlGetChannelAnalysisAvgCount<true>,
                                      vlSetChannelAnalysisAvgCount<true>,
                                      0,
                                      {kPhaseGdCount}},
                                     {{10987},
                                      ItemShape::B,
                                      vlGetTransformerLoss,
                                      vlSetTransformerLoss,
                                      0,
                                      {VDK_EXTRA(tvTransformerLoss), VDK_EXTRA(transformerLoss)}},
                                 }};
  return family;
}

}  // namespace vdk
