// Digital-TV transmission parameter items: FFT and ISDB-T mode, guard interval, code rates,
// interleaver, the DVB-H signalling flags, lock states, sideband position, cell id, length
// indicator and reserved TPS bits, symbols processed, the constellation with its hierarchy, the
// TPS summary and the ISDB-T layer parameters (three layers joined by " | ").
#include "modules/items/valueTv.h"

namespace vdk {
namespace {

using namespace items::tv;

// Each of these constants names the register fields of one value, its state included, as template
// arguments for the getters and setters in the table below. This one serves two rows: items 11168
// and 11169 read and write it with the kSuFftMode names, item 11164 with the kSuIsdbtMode names.
// Both rows share the one stored number, so setting an item of one row also changes what the other
// shows.
constexpr TvValue kFftMode = VDK_TV(fftMode);
constexpr TvValue kGuardInterval = VDK_TV(guardInterval);
constexpr TvValue kCodeRateHp = VDK_TV(codeRateHp);
constexpr TvValue kCodeRateLp = VDK_TV(codeRateLp);
constexpr TvValue kInterleaver = VDK_TV(interleaver);
constexpr TvValue kMpeFecHp = VDK_TV(mpeFecHp);
constexpr TvValue kMpeFecLp = VDK_TV(mpeFecLp);
constexpr TvValue kTimeSlicingHp = VDK_TV(timeSlicingHp);
constexpr TvValue kTimeSlicingLp = VDK_TV(timeSlicingLp);
constexpr TvValue kDemodulator = VDK_TV(demodulatorLock);
constexpr TvValue kFecDecoder = VDK_TV(fecDecoderLock);
constexpr TvValue kSideband = VDK_TV(sidebandPosition);
constexpr TvValue kCellId = VDK_TV(cellId);
constexpr TvValue kLengthIndicator = VDK_TV(lengthIndicator);
constexpr TvValue kTpsReserved = VDK_TV(tpsReserved);
constexpr TvValue kSymbols = VDK_TV(symbolsProcessed);
// The empty pair fills the place where the result items pass their limit field, so that the layer
// count 3 can follow. The hierarchy below has no such count: one hierarchy value belongs to the
// whole register and not to a layer.
constexpr TvValue kConstellation = VDK_TV(constellation, {0, 0}, 3);
constexpr TvValue kHierarchy = VDK_TV(hierarchy);
constexpr TvValue kSegments = VDK_TV(segments, {0, 0}, 3);
constexpr TvValue kTimeInterleaving = VDK_TV(timeInterleaving, {0, 0}, 3);
constexpr TvValue kLayerCodeRate = VDK_TV(layerCodeRate, {0, 0}, 3);

// Compared with the stored standard. For this standard the constellation item neither shows nor
// writes a hierarchy.
constexpr uint8_t kDvbT2 = 2;

QString ShowCellId(Items&, int32_t v, QString&, bool) {
  return general::GnlToHexText(v, 4);
}
// The optional returned here holds a value for any text, so Set receives whatever GnlHexTextToLong
// makes of it.
std::optional<int32_t> ToHex(Items&, const Register&, FieldRef, const QString& text) {
  return general::GnlHexTextToLong(text);
}
QString ShowLengthIndicator(Items&, uint8_t v, QString&, bool) {
  return general::GnlToHexText(v, 2);
}
// The names depend on the language, so the text made here has to be read back by
// ToTimeInterleaving under the same it.lang.
QString ShowTimeInterleaving(Items& it, uint8_t v, QString&, bool) {
  return SuTimeInterleavingToString(it.lang, v);
}
std::optional<uint8_t> ToTimeInterleaving(Items& it, const Register&, FieldRef,
                                          const QString& text) {
  return SuTimeInterleavingToNumber(it.lang, text);
}

// A layer of the "Modulation" text as it shows it: the constellation before a hierarchy.
std::optional<uint8_t> ToModulation(Items& it, const Register&, FieldRef, const QString& text) {
  // Drops the hierarchy that GetModulations<true> adds to a layer. "QAM64 NH" has its last blank
  // at 5, so the first five characters, "QAM64", are looked up. The dropped part is not stored,
  // which agrees with the row of item 11198: it lists the constellation fields as written and no
  // hierarchy.
  const qsizetype blank = text.trimmed().lastIndexOf(' ');
  return SuConstellationToNumber(it.lang, blank < 0 ? text : text.trimmed().left(blank).trimmed());
}

// "0x1 0x0 0xF 0x3": frames 1 to 4, frame 1 from bit 12 up.
void vlGetTpsReserved(Items& it, GetCall& c) {
  const Register* r = items::Check(it, c.rgId, "vlGetTpsReserved");
  if (!r) return;
  // The state decides, not the number: tpsReserved may still hold an old value after the state has
  // been cleared.
  if (!Shown(r->RgDvbDob.tpsReservedState)) {
    c.value = it.noValue();
    return;
  }
  // Four bits per frame in one number. For 4339 (0x10F3) the parts are 4339 / 4096 = 1, then 0, 15
  // and 3. The first part is a plain division without a mask, so a stored number above 65535 would
  // make it larger than one hex digit.
  const int32_t v = r->RgDvbDob.tpsReserved;
  c.value = QStringList{general::GnlToHexText(v / 4096, 1), general::GnlToHexText((v >> 8) & 15, 1),
                        general::GnlToHexText((v >> 4) & 15, 1), general::GnlToHexText(v & 15, 1)}
                .join(' ');
}
// A text of fewer than four parts gives no value.
bool vlSetTpsReserved(Items& it, SetCall& c) {
  Register* r = items::Check(it, c.rgId, "vlSetTpsReserved");
  if (!r) return false;
  // Splits at the same single blank that the getter joins with. Parts after the fourth are
  // ignored.
  const QStringList parts = c.value.split(' ');
  if (items::IsNone(it, c.value) || parts.size() < 4) {
    // Clears the state alone; the number stays in the register but is no longer shown. The call
    // still counts as a success.
    r->RgDvbDob.tpsReservedState = kStateNone;
    return true;
  }
  r->RgDvbDob.tpsReservedState = kStatePresent;
  // Puts the four parts back in the getter's order: 1 * 4096 + 0 * 256 + 15 * 16 + 3 = 4339. The
  // sum is unsigned because a part can be larger than one hex digit: unsigned arithmetic wraps,
  // while an overflow of signed numbers is undefined in C++.
  r->RgDvbDob.tpsReserved =
      static_cast<int32_t>(static_cast<uint32_t>(general::GnlHexTextToLong(parts[0])) * 4096u +
                           static_cast<uint32_t>(general::GnlHexTextToLong(parts[1])) * 256u +
                           static_cast<uint32_t>(general::GnlHexTextToLong(parts[2])) * 16u +
                           static_cast<uint32_t>(general::GnlHexTextToLong(parts[3])));
  return true;
}

// The constellation of a layer, with the hierarchy (DVB-T/H and ISDB-T) when it has one.
QString ConstellationText(Items& it, const Register& r, int layer, bool hierarchy) {
  const SwpMtDvbDob& d = r.RgDvbDob;
  // Layer indexes the state and value arrays and has to be 0 to 2; the callers here pass 0 or a
  // loop counter below 3.
  if (!Shown(d.constellationState[layer])) return it.noValue();
  QString text = SuConstellationToString(it.lang, d.constellation[layer]);
  // The hierarchy is stored once per register, so with the flag set every shown layer gets the
  // same hierarchy text. A hierarchy without a value is left out together with its blank, which is
  // why the setters accept a text without one.
  if (hierarchy && d.standard != kDvbT2 && Shown(d.hierarchyState))
    text += ' ' + SuHierarchyToString(it.lang, d.hierarchy);
  return text;
}

void vlGetConstellation(Items& it, GetCall& c) {
  if (const Register* r = items::Check(it, c.rgId, "vlGetConstellation"))
    c.value = ConstellationText(it, *r, 0, true);
}
// The flag separates item 11198, whose layers carry the hierarchy, from item 12019, whose layers
// are the bare constellation.
template <bool Hierarchy>
void GetModulations(Items& it, GetCall& c) {
  const Register* r = items::Check(it, c.rgId, "vlGetModulations");
  if (!r) return;
  QStringList parts;
  // A layer without a value still adds the no-value text, so the joined text has three parts and a
  // part's position tells its layer.
  for (int layer = 0; layer < 3; ++layer) parts << ConstellationText(it, *r, layer, Hierarchy);
  c.value = parts.join(QLatin1String(kLayerSeparator));
}

// "QAM64 NH": the constellation before the last blank, the hierarchy after it; a text without
// a blank is the constellation alone (the hierarchy has no value then).
bool vlSetConstellation(Items& it, SetCall& c) {
  Register* r = items::Check(it, c.rgId, "vlSetConstellation");
  if (!r) return false;
  SwpMtDvbDob& d = r->RgDvbDob;
  if (items::IsNone(it, c.value)) {
    d.constellationState[0] = kStateNone;
    // With kDvbT2 the hierarchy is not part of this item, so its state is left as it is.
    if (d.standard != kDvbT2) d.hierarchyState = kStateNone;
    return true;
  }
  // "QAM64 NH" has the blank at 5: left(5) gives "QAM64" for the constellation and mid(6) gives
  // "NH" for the hierarchy.
  const qsizetype blank = c.value.lastIndexOf(' ');
  // With kDvbT2 the whole text is the constellation, even if it contains a blank.
  if (d.standard == kDvbT2 || blank < 0) {
    d.constellationState[0] = kStatePresent;
    d.constellation[0] = SuConstellationToNumber(it.lang, c.value);
    if (d.standard != kDvbT2) d.hierarchyState = kStateNone;
    return true;
  }
  d.constellationState[0] = kStatePresent;
  d.constellation[0] = SuConstellationToNumber(it.lang, c.value.left(blank).trimmed());
  d.hierarchyState = kStatePresent;
  d.hierarchy = SuHierarchyToNumber(it.lang, c.value.mid(blank + 1).trimmed());
  return true;
}

// "8K  1/4  QAM64 NH".
void vlGetTps(Items& it, GetCall& c) {
  const Register* r = items::Check(it, c.rgId, "vlGetTps");
  if (!r) return;
  const SwpMtDvbDob& d = r->RgDvbDob;
  // The texts are arguments, so they are made before the state is tested. The number-to-text
  // functions therefore also run for numbers whose state has no value.
  const auto part = [&it](uint8_t state, const QString& text) {
    return Shown(state) ? text : it.noValue();
  };
  // The hierarchy keeps its place here and shows the no-value text when it is missing, unlike in
  // ConstellationText, which leaves it out.
  c.value = part(d.fftModeState, SuFftModeToString(it.lang, d.fftMode)) + "  " +
            part(d.guardIntervalState, SuGuardIntervalToString(it.lang, d.guardInterval)) + "  " +
            part(d.constellationState[0], SuConstellationToString(it.lang, d.constellation[0])) +
            ' ' + part(d.hierarchyState, SuHierarchyToString(it.lang, d.hierarchy));
}

// Never fails: a text that is no 32-bit number changes nothing.
bool vlSetSymbolsProcessed(Items& it, SetCall& c) {
  // The result of Set is dropped on purpose of the rule above: the return value depends on nothing
  // but whether the register exists.
  Set<int32_t, kSymbols, ToInt32>(it, c);
  return it.reg(c.rgId) != nullptr;
}

}  // namespace

const ItemFamily& TvParameterItems() {
  // Built at the first call and shared by later ones, so callers may keep the reference. A row
  // gives the item ids, the shape, the getter, the setter and the register fields the setter
  // writes. That last list has to follow the setter: the row of vlSetConstellation names the
  // hierarchy fields too, because that setter changes both. The row of vlGetTps has no setter and
  // an empty list, so its text is for display alone.
  static const ItemFamily family{
      "TV transmission parameters",
      {
          PairRow<kFftMode, kSuFftMode>({11168, 11169}),
          PairRow<kFftMode, kSuIsdbtMode>({11164}),
          PairRow<kGuardInterval, kSuGuardInterval>({11176, 11177}),
          PairRow<kCodeRateHp, kSuCodeRate>({11185}),
          PairRow<kCodeRateLp, kSuCodeRate>({11186}),
          PairRow<kInterleaver, kSuInterleaver>({11231}),
          PairRow<kMpeFecHp, kSuDvbOnOff>({11236}),
          PairRow<kMpeFecLp, kSuDvbOnOff>({11237}),
          PairRow<kTimeSlicingHp, kSuDvbOnOff>({11238}),
          PairRow<kTimeSlicingLp, kSuDvbOnOff>({11239}),
          PairRow<kDemodulator, kSuLockState>({11247, 11249}),
          PairRow<kFecDecoder, kSuLockState>({11248}),
          PairRow<kSideband, kSuSidebandPosition>({11252, 11253}),
          {{11229},
           ItemShape::C,
           Get<int32_t, kCellId, ShowCellId>,
           Set<int32_t, kCellId, ToHex>,
           0,
           Writes(kCellId)},
          {{11240},
           ItemShape::C,
           Get<uint8_t, kLengthIndicator, ShowLengthIndicator>,
           Set<uint8_t, kLengthIndicator, HexToByte>,
           0,
           Writes(kLengthIndicator)},
          {{11230}, ItemShape::C, vlGetTpsReserved, vlSetTpsReserved, 0, Writes(kTpsReserved)},
          {{11241, 12132},
           ItemShape::C,
           Get<int32_t, kSymbols, ShowBlankLed<int32_t>>,
           vlSetSymbolsProcessed,
           0,
           Writes(kSymbols)},
          {{11078, 12087, 12088},
           ItemShape::C,
           vlGetConstellation,
           vlSetConstellation,
           0,
           {kConstellation.value, kConstellation.state, kHierarchy.value, kHierarchy.state}},
          {{11262, 11263}, ItemShape::C, vlGetTps, nullptr, 0, {}},
          {{11198},
           ItemShape::C,
           GetModulations<true>,
           SetLayers<uint8_t, kConstellation, ToModulation>,
           0,
           Writes(kConstellation)},
          {{12019},
           ItemShape::C,
           GetModulations<false>,
           SetLayers<uint8_t, kConstellation, ToPair<kSuConstellation>>,
           0,
           Writes(kConstellation)},
          {{12020},
           ItemShape::C,
           GetLayers<uint8_t, kLayerCodeRate, ShowPair<kSuCodeRate>>,
           SetLayers<uint8_t, kLayerCodeRate, ToPair<kSuCodeRate>>,
           0,
           Writes(kLayerCodeRate)},
          {{12021},
           ItemShape::C,
           GetLayers<uint8_t, kTimeInterleaving, ShowTimeInterleaving>,
           SetLayers<uint8_t, kTimeInterleaving, ToTimeInterleaving>,
           0,
           Writes(kTimeInterleaving)},
          {{12022},
           ItemShape::C,
           GetLayers<int32_t, kSegments, ShowDecimal<int32_t>>,
           SetLayers<int32_t, kSegments, ToInt32>,
           0,
           Writes(kSegments)},
          {{11373},
           ItemShape::C,
           GetLayers<int32_t, kSegments, ShowBlankLed<int32_t>>,
           SetLayers<int32_t, kSegments, ToInt32>,
           0,
           Writes(kSegments)},
      }};
  return family;
}

}  // namespace vdk
