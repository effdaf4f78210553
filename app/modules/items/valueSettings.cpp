// Further setting items: RF attenuator, tracking-generator power, uplink and downlink names, the
// modulation-depth threshold, the bridge-and-measurement-mode text of a network-analyzer trace,
// and the marker lines of a settings file.
#include <cstring>

#include "modules/codes/unitCodes.h"
#include "modules/items/itemsCommon.h"
#include "modules/shell/instrumentMode.h"
#include "modules/sweep/rgTests.h"

namespace vdk {
namespace {

using items::Check;

constexpr int32_t kTextDelta = 11978;  // "Delta"

// Shared by the getter, the setter and the row's write list, so all three refer to the same bytes.
constexpr FieldRef kThreshold = VDK_FIELD(RgAMModulationDepthDob, thresholdLevel);

// Tv selects both the source field and the name handed to Check; the value is shown in dB either
// way. Both rows have no setter, so this value is not read back.
template <bool Tv>
void GetRfAttenuator(Items& it, GetCall& c) {
  const Register* r = Check(it, c.rgId, Tv ? "vlGetTvRfAttenuator" : "vlGetRfAttenuator");
  if (!r) return;
  c.unit = it.unitText(unit::kDb);
  c.value = items::FormatExp(
      it, Tv ? r->RgDvbSettings.attenuation : r->RgAmplitudeSettings.rfAttenuation, 0, 0, c.unit);
}

// The register holds an attenuation, and the power shown is its negative: a stored 10 appears as
// -10 dBm.
void vlGetTgPower(Items& it, GetCall& c) {
  const Register* r = Check(it, c.rgId, "vlGetTgPower");
  if (!r) return;
  c.value = it.str.StrPlain(-r->RgAmplitudeSettings.trackingGeneratorAttenuation);
  c.unit = it.unitText(unit::kDbm);
}

// Never fails: a text that is no number leaves the field.
bool vlSetTgPower(Items& it, SetCall& c) {
  Register* r = Check(it, c.rgId, "vlSetTgPower");
  if (!r) return false;
  // Undoes the getter's sign change only when the unit is dBm: "-10" with dBm stores 10, while
  // "10" with another unit text also stores 10 because it is taken as the attenuation itself.
  if (const auto n = items::Number(c.value))
    r->RgAmplitudeSettings.trackingGeneratorAttenuation =
        c.unit == it.unitText(unit::kDbm) ? -*n : *n;
  return true;
}

template <bool Down>
void GetLink(Items& it, GetCall& c) {
  RegisterExtras* x = it.extras(c.rgId);
  if (!x) return;
  const auto& field = Down ? x->downlinkText : x->uplinkText;
  const QString name = strings::StrTrimNull(FieldText(field.data(), field.size())).trimmed();
  c.value = name.isEmpty() ? it.noValue() : name;
}

template <bool Down>
bool SetLink(Items& it, SetCall& c) {
  RegisterExtras* x = it.extras(c.rgId);
  if (!x) return false;
  auto& field = Down ? x->downlinkText : x->uplinkText;
  // The no-value text is turned into an empty name, which GetLink shows as the no-value text
  // again, so a missing name survives writing and reading back. Other texts are made printable and
  // trimmed first.
  const QString text =
      items::IsNone(it, c.value) ? QString() : strings::StrToPrintable(c.value).trimmed();
  return StoreFieldText(field.data(), field.size(), text);
}

// Works in two stages: thresholdCode decides whether there is a level at all, then outputMode
// decides whether the stored level or a converted one is shown.
void vlGetModDepthThreshold(Items& it, GetCall& c) {
  const Register* r = Check(it, c.rgId, "vlGetModDepthThreshold");
  if (!r) return;
  const SwpMtAMModulationDepthDob& d = r->RgAMModulationDepthDob;
  // Only code 1 marks a level as present. The number in thresholdLevel may be left over from
  // earlier, since the setter clears the code without touching it.
  if (d.thresholdCode != 1) {
    c.value = it.noValue();
    return;
  }
  const double level = items::GetDouble(*r, kThreshold);
  if (c.outputMode == 2) {
    c.unit = it.unitText(unit::kDbm);
    c.value = items::FormatExp(it, level, -1, 0, c.unit);
    return;
  }
  // The conversion goes from the trace's own value unit to the unit of the Y axis. It also needs
  // the base unit, which depends on the scale mode, and the reference level and RF input of this
  // register.
  const uint8_t y = SwGetYUnit(it.swp, c.rgId, 0);
  const uint8_t base = SwGetYvalueBaseUnit(y, SwGetScaleMode(it.swp, c.rgId, 0));
  const double p = it.seams.convert ? it.seams.convert(level, r->SwRgTab.trace1.valueUnit, base,
                                                       SwGetRefLevel(it.swp, c.rgId, 0),
                                                       r->RgAmplitudeSettings.rfInput, y)
                                    : level;
  // Labelled with the unit it was converted to.
  c.unit = it.unitText(y);
  c.value = items::ValueFormat(it, p, c.unit, true);
}

// Counterpart of vlGetModDepthThreshold. The number is stored as given; c.unit is not consulted.
bool vlSetModDepthThreshold(Items& it, SetCall& c) {
  Register* r = Check(it, c.rgId, "vlSetModDepthThreshold");
  if (!r) return false;
  SwpMtAMModulationDepthDob& d = r->RgAMModulationDepthDob;
  if (items::IsNone(it, c.value)) {
    d.thresholdCode = 0;
    return true;
  }
  const auto n = items::Number(c.value);
  if (!n) return false;
  // Stored only after the text has parsed, and together with code 1: without the code the getter
  // would go on showing no value.
  items::PutDouble(*r, kThreshold, *n);
  d.thresholdCode = 1;
  return true;
}

}  // namespace

// Finds the register that supplies a trace's text, either the plot's own or one from the window's
// chain, and gives an empty string when there is none.
QString vlGetBridgeAndMeasMode(Items& it, int16_t swId, int16_t trace) {
  const Swp& swp = it.swp;
  const SwpSwPlot* plot = swp.plot(swId);
  if (!plot) return {};
  const auto textOf = [&it](const Register& r) {
    return SuBridgeAndMeasModeToString(it.lang, r.RgMeasurementSettings.measMode,
                                       r.RgMeasurementSettings.bridgeMode);
  };
  // With plotByteA at 0 the plot stands alone and has just trace 1, so asking for trace 2 gives an
  // empty string. Otherwise the plots chained in its window are searched.
  if (plot->plotByteA == 0) {
    const Register* own = plot->rgId >= 0 ? swp.reg(plot->rgId) : nullptr;
    return trace == 1 && own ? textOf(*own) : QString();
  }
  const SwpSwWin* w = swp.swWin(plot->fmId);
  if (!w) return {};
  for (int16_t s : swp.chain(*w)) {
    const SwpSwPlot* p = swp.plot(s);
    const Register* r = p && p->rgId >= 0 ? swp.reg(p->rgId) : nullptr;
    // A negative rgId means the plot has no register; it is skipped before its trace number is
    // compared.
    if (!r || p->plotByteB != trace) continue;
    // The first matching plot whose memory trace is on wins; one that is off is passed over and
    // the search goes on. If isMemTraceOn is not set, nothing matches and the result is empty.
    if (it.seams.isMemTraceOn && it.seams.isMemTraceOn(s)) return textOf(*r);
  }
  return {};
}

namespace {

template <int Trace>
void GetBridgeAndMeasMode(Items& it, GetCall& c) {
  // The register only leads to its plot; the text may come from another register in the same
  // window. Without a register c.value is left alone.
  const Register* r = it.reg(c.rgId);
  if (r) c.value = vlGetBridgeAndMeasMode(it, r->SwRgTab.swId, Trace);
}

// Places of one marker's fields within any register, not values. The last four are alternative
// positions, and vlSetMarker picks one by unit. The members are filled by position, so their order
// must match VDK_MARKER.
struct MarkerFields {
  FieldRef on, type, freq, time, dist, miles;
};
#define VDK_MARKER(n)                                                                       \
  MarkerFields {                                                                            \
    VDK_FIELD(RgMarkerSettings, marker##n.on), VDK_FIELD(RgMarkerSettings, marker##n.type), \
        VDK_FIELD(RgMarkerSettings, marker##n.frequencyPosition),                           \
        VDK_FIELD(RgMarkerSettings, marker##n.timePosition),                                \
        VDK_FIELD(RgMarkerSettings, marker##n.distance),                                    \
        VDK_FIELD(RgMarkerSettings, marker##n.distanceMiles)                                \
  }
// Index 0 is marker 1, hence the "- 1" at the lookup in vlSetMarker.
const MarkerFields kMarkers[6] = {VDK_MARKER(1), VDK_MARKER(2), VDK_MARKER(3),
                                  VDK_MARKER(4), VDK_MARKER(5), VDK_MARKER(6)};
#undef VDK_MARKER

// A marker line: label "Marker n" or "DeltaMarker n", the x position and its unit. Everything is
// checked first: a line that is refused (a spectrum register in a mode without markers, a value
// or marker number that is no number, a marker outside 1 to 6, an unknown unit) changes nothing.
bool vlSetMarker(Items& it, SetCall& c) {
  Register* r = it.reg(c.rgId);
  if (!r) return false;
  const uint8_t mode = r->RgMeasurementSettings.measMode;
  if (InstrumentModeOf(r->RgAdminSettings.instrumentMode) == InstrumentMode::Spectrum &&
      mode != 8 && mode != 9) {
    debug::DbgFail(QStringLiteral("Markers not supported in this Mode"));
    return false;
  }
  const auto x = items::Number(c.value);
  if (!x) {
    debug::DbgFail(QStringLiteral("marker value NaN"));
    return false;
  }
  // The last two characters cover the blank and one digit: "Marker 3" gives " 3" and so
  // kMarkers[2]. "Marker 12" gives "12", which the range check refuses before it can index past
  // the table.
  const auto m = strings::EgStrToInt16(c.label.right(2));
  if (!m || *m < 1 || *m > 6) {
    debug::DbgFail(QStringLiteral("left of marker NaN"));
    return false;
  }
  const MarkerFields& f = kMarkers[*m - 1];
  // The unit alone decides which position field receives the number. A null pointer after the
  // chain means that no unit matched.
  const FieldRef* position = nullptr;
  if (c.unit == it.unitText(unit::kHz))
    position = &f.freq;
  else if (c.unit == it.unitText(unit::kSecond))
    position = &f.time;
  else if (c.unit == it.unitText(unit::kMetre))
    position = &f.dist;
  else if (c.unit == it.unitText(unit::kMiles))
    position = &f.miles;
  if (!position) {
    debug::DbgFail(QStringLiteral("unknown unit"));
    return false;
  }
  // First write of the function. Keep new checks above this line, or a refused line would leave a
  // half-changed marker.
  items::PutByte(*r, f.on, 1);
  items::PutDouble(*r, *position, *x);
  // The label's first five characters tell the kinds apart: "DeltaMarker 2" starts with the
  // "Delta" text and gives type 1, "Marker 2" gives 0.
  items::PutByte(*r, f.type, c.label.left(5) == it.text(kTextDelta) ? 1 : 0);
  return true;
}

// Lists all 36 fields, six for each of six markers, although one line writes three of them: which
// three depends on the label and unit, unknown when the table is built.
std::vector<FieldRef> MarkerWrites() {
  std::vector<FieldRef> out;
  for (const MarkerFields& f : kMarkers)
    out.insert(out.end(), {f.on, f.type, f.freq, f.time, f.dist, f.miles});
  return out;
}

}  // namespace

// The table is built once, on the first call, and then shared. A row's last entry names the fields
// its setter may write, so a setter that gains a field needs that list extended; rows without a
// setter have an empty list.
const ItemFamily& SettingItems() {
  static const ItemFamily family{
      "further settings and markers",
      {
          {{10782}, ItemShape::B, GetRfAttenuator<false>, nullptr, 0, {}},
          {{11139}, ItemShape::B, GetRfAttenuator<true>, nullptr, 0, {}},
          {{12004},
           ItemShape::B,
           vlGetTgPower,
           vlSetTgPower,
           0,
           {VDK_FIELD(RgAmplitudeSettings, trackingGeneratorAttenuation)}},
          {{12005}, ItemShape::C, GetLink<false>, SetLink<false>, 0, {VDK_EXTRA(uplinkText)}},
          {{12006}, ItemShape::C, GetLink<true>, SetLink<true>, 0, {VDK_EXTRA(downlinkText)}},
          {{11988},
           ItemShape::B,
           vlGetModDepthThreshold,
           vlSetModDepthThreshold,
           0,
           {kThreshold, VDK_FIELD(RgAMModulationDepthDob, thresholdCode)}},
          {{10884}, ItemShape::T, GetBridgeAndMeasMode<1>, nullptr, 0, {}},
          {{10885}, ItemShape::T, GetBridgeAndMeasMode<2>, nullptr, 0, {}},
          // Marker lines are read back only; the dispatcher does not show them.
          {{11972, 11973, 11974, 11975, 11976, 11977, 11979, 11980, 11981, 11982, 11983, 11984},
           ItemShape::F,
           nullptr,
           vlSetMarker,
           0,
           MarkerWrites()},
      }};
  return family;
}

}  // namespace vdk
