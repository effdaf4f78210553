/*
 * Turns the texts of the standard form into values the instrument limits allow, and back into
 * texts. StdSetDefaults fills a StdModel; the StdCheck functions then refuse a text that is no
 * number, but bring a number that is merely out of range within its limits and write it back into
 * the model. The couplings fit the span to the channel bandwidth and the burst length to the sweep
 * time, so the order of the checks matters. StdValidateAll runs the checks that a type code needs
 * and stops at the first failure. SEM segments are held as numbers and follow rules for the table
 * as a whole.
 */
#include "modules/editors/standardModel.h"

#include <cmath>

#include "modules/shell/general.h"
#include "modules/shell/numberText.h"
#include "modules/shell/strings.h"

namespace vdk {

namespace {

// Compares the limit check mode and each field of kSemFields exactly, without a tolerance, so the
// smallest change of an edge counts as a difference.
bool SameSegments(const Segments& a, const Segments& b) {
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].LimitCheckMode != b[i].LimitCheckMode) return false;
    for (SemField f : kSemFields)
      if (SemFieldValue(a[i], f) != SemFieldValue(b[i], f)) return false;
  }
  return true;
}

}  // namespace

// While the box still shows the text that was stored with the read number, that number is
// returned, so digits the text does not show are kept. As soon as the text differs, the text
// itself is converted, and one that is no number gives 0.
double StdBoxValue(const QString& text, const std::optional<StdModel::ReadNumber>& read) {
  return read && read->text == text ? read->value : StdTextToDouble(text);
}

// cbwRead and semTab take no part: changing the SEM tab or the remembered number alone leaves two
// models equal. A new field that belongs to the standard has to be added here, or a change to it
// goes unnoticed.
bool StdModel::operator==(const StdModel& o) const {
  return name == o.name && descr == o.descr && type == o.type && ext == o.ext &&
         autoRbw == o.autoRbw && autoVbw == o.autoVbw && autoSwt == o.autoSwt &&
         autoSpan == o.autoSpan && autoFft == o.autoFft && autoPlp == o.autoPlp && rbw == o.rbw &&
         vbw == o.vbw && swt == o.swt && span == o.span && cbw == o.cbw && burst == o.burst &&
         fft == o.fft && plp == o.plp && detector == o.detector && dvbDetector == o.dvbDetector &&
         powerUnit == o.powerUnit && bitstream == o.bitstream && symbolLoop == o.symbolLoop &&
         channelAdaption == o.channelAdaption && lockCondition == o.lockCondition &&
         sideband == o.sideband && channelBw == o.channelBw && t2Profile == o.t2Profile &&
         !EgAcpDiffers(adjacent, o.adjacent) && SameSegments(sem, o.sem);
}

// Goes from text to list position to code, the reverse of StdTypeText.
uint8_t StdTypeCode(const EditorGeneral& eg, const QString& typeText) {
  return EgListFindCode(eg.EgStandardTypes, EgListFindText(eg.EgStandardTypes, typeText));
}

QString StdTypeText(const EditorGeneral& eg, uint8_t code) {
  return EgListGetText(eg.EgStandardTypes, EgListFindValue(eg.EgStandardTypes, code));
}

// The result is the id of a language text, not the extension itself; 0 means the code has no
// extension.
int32_t StdExtensionTextId(uint8_t code) {
  switch (code) {
    case kStdChannelPower:
      return 12840;  // ".CHPSTD"
    case kStdOccupiedBandwidth:
      return 12839;  // ".OBWSTD"
    case kStdTdma:
      return 12841;  // ".TDMSTD"
    case kStdCarrierToNoise:
      return 12842;  // ".CTNSTD"
    case kStdDvbTh:
      return 12843;  // ".DVBSTD"
    case kStdSem:
      return 12844;  // ".SEMSTD"
    case kStdIsdbT:
      return 12845;  // ".ISDSTD"
    case kStdDvbT2:
      return 12846;  // ".DVBT2STD"
    default:
      return 0;
  }
}

// Expects the extension without its dot and ignores case and outer blanks: " dvbt2std " gives
// kStdDvbT2, while ".DVBT2STD" gives -1.
int StdTypeOfExtension(const QString& ext) {
  static const std::pair<const char*, int> kExt[] = {
      {"CHPSTD", kStdChannelPower}, {"OBWSTD", kStdOccupiedBandwidth},
      {"TDMSTD", kStdTdma},         {"CTNSTD", kStdCarrierToNoise},
      {"DVBSTD", kStdDvbTh},        {"SEMSTD", kStdSem},
      {"ISDSTD", kStdIsdbT},        {"DVBT2STD", kStdDvbT2}};
  const QString e = ext.trimmed().toUpper();
  for (const auto& [text, code] : kExt)
    if (e == QLatin1String(text)) return code;
  return -1;
}

// ---- layout -----------------------------------------------------------------------------------

namespace {

using R = StdRow;
// Built at the first call and never changed afterwards, so the references StdLayoutOf hands out
// stay valid. Channel power has to remain the first entry, because StdLayoutOf falls back on it.
const std::vector<StdTypeLayout>& Layouts() {
  static const std::vector<StdTypeLayout> k = {
      {kStdChannelPower,
       false,
       true,
       false,
       {R::Detector, R::ChannelBandwidth, R::PowerUnit, R::AdjacentSettings},
       StdCbwState::Untouched,
       false},
      {kStdOccupiedBandwidth,
       false,
       true,
       false,
       {R::Detector, R::ChannelBandwidth},
       StdCbwState::Untouched,
       false},
      {kStdTdma, false, false, true, {R::Detector, R::BurstLength}, StdCbwState::Untouched, false},
      {kStdDvbTh,
       false,
       true,
       false,
       {R::DvbDetector, R::ChannelBandwidth, R::PowerUnit, R::Bitstream, R::SymbolLoop,
        R::ChannelAdaption, R::LockCondition},
       StdCbwState::Enabled,
       false},
      {kStdIsdbT,
       false,
       true,
       false,
       {R::DvbDetector, R::ChannelBandwidth, R::PowerUnit, R::SymbolLoop, R::ChannelAdaption,
        R::LockCondition, R::FftWindowPos},
       StdCbwState::Fixed6MHz,
       false},
      {kStdDvbT2,
       false,
       true,
       false,
       {R::DvbDetector, R::ChannelBandwidthList, R::PowerUnit, R::SymbolLoop, R::ChannelAdaption,
        R::SidebandPosition, R::T2Profile, R::FftWindowPos, R::DecodedPLP},
       StdCbwState::Disabled,
       true},
      {kStdSem, true, false, false, {}, StdCbwState::Untouched, false},
  };
  return k;
}

}  // namespace

// A code without an entry, such as kStdCarrierToNoise, gets the channel-power layout, so the
// caller always has a layout to work with.
const StdTypeLayout& StdLayoutOf(uint8_t code) {
  for (const auto& l : Layouts())
    if (l.code == code) return l;
  return Layouts().front();
}

bool StdRowShown(const StdTypeLayout& l, StdRow row) {
  for (StdRow r : l.rows)
    if (r == row) return true;
  return false;
}

// ---- set-up -----------------------------------------------------------------------------------

namespace {

QString FirstText(const EgList& list) {
  return list.empty() ? QString() : list.front().Text;
}
QString TextOfCode(const EgList& list, uint8_t code) {
  return EgListGetText(list, EgListFindValue(list, code));
}

}  // namespace

// Model types 22 and 26 select ISDB-T and DVB-T2; every other one, 11 included, starts as channel
// power. The adjacent record is not touched here, so it keeps what the model held before.
void StdSetDefaults(StdModel& m, const EditorGeneral& eg, int16_t modelType,
                    const QString& decimalSep) {
  m.name.clear();
  m.descr.clear();
  // The profile kinds start with their own profile type.
  uint8_t type = kStdChannelPower;
  if (modelType == 22) type = kStdIsdbT;
  if (modelType == 26) type = kStdDvbT2;
  m.type = StdTypeText(eg, type);
  m.ext = 0;
  // The bandwidth, sweep time and span boxes may start empty because StdValidateAll checks each of
  // them only while its automatic flag is not ticked.
  m.autoRbw = m.autoVbw = m.autoSwt = m.autoSpan = m.autoFft = m.autoPlp = 1;
  m.rbw.clear();
  m.vbw.clear();
  const bool profile = modelType == 11 || modelType == 22;
  // Type 26 takes its bandwidth from a list, so it sets channelBw and leaves cbw alone. The others
  // get 8 MHz for type 11, 6 MHz for type 22 and 3.84 MHz otherwise.
  if (modelType != 26) {
    const double cbw = modelType == 11 ? 8E6 : modelType == 22 ? 6E6 : 3840000;
    m.cbw = EgFormatEngineering(cbw, 6, decimalSep);
    const uint8_t det = profile ? 3 : 0;  // "RMS" : "Auto Peak"
    m.detector = TextOfCode(eg.EgDetectors, det);
    m.dvbDetector = TextOfCode(eg.EgDvbDetectors, det);
  } else {
    m.channelBw = TextOfCode(eg.EgChannelBandwidths, 4);  // "8"
  }
  // Fills only what is still empty at this point, so a text chosen above, or already in the model,
  // stays. Only an empty list leaves the box without a text.
  if (m.detector.isEmpty()) m.detector = FirstText(eg.EgDetectors);
  if (m.dvbDetector.isEmpty()) m.dvbDetector = FirstText(eg.EgDvbDetectors);
  if (m.channelBw.isEmpty()) m.channelBw = FirstText(eg.EgChannelBandwidths);
  m.swt.clear();
  m.span.clear();
  m.powerUnit = TextOfCode(eg.EgPowerUnits, 22);  // "dBm"
  m.burst = EgFormatEngineering(0.00047, 6, decimalSep);
  m.fft.clear();
  m.plp = QStringLiteral("0");
  m.bitstream = FirstText(eg.EgBitstreams);
  m.symbolLoop = FirstText(eg.EgSymbolLoops);
  m.channelAdaption = FirstText(eg.EgChannelAdaptions);
  m.lockCondition = FirstText(eg.EgLockConditions);
  m.sideband = FirstText(eg.EgSidebandPositions);
  m.t2Profile = FirstText(eg.EgT2Profiles);
  ClearSegments(m.sem);
  m.semTab = 1;
}

// ---- field checks -----------------------------------------------------------------------------

double StdTextToDouble(const QString& text) {
  // Empty text and text that is no number both give 0. A caller that must tell them from a typed 0
  // has to ask IsNumber or EgTextToNumber first.
  if (text.isEmpty()) return 0;
  return strings::EgStrToDouble(text).value_or(0);
}

namespace {

// Moves a bandwidth onto the 1-3-10 series. The thresholds are exclusive: 250000 becomes 300000,
// but 200000 itself becomes 100000. Below the table the two kinds part: 50 gives 30 for video and
// 100 for resolution, and 15 gives 10 or 100. Text that is no number counts as 0 and would come
// out as a plausible bandwidth, so callers test it beforehand.
QString RoundBandwidth(const QString& text, bool video) {
  const double v = StdTextToDouble(text);
  // Must stay in descending order, since the first threshold exceeded decides.
  static const std::pair<double, double> kSteps[] = {
      {2000000, 3000000}, {650000, 1000000}, {200000, 300000}, {65000, 100000}, {20000, 30000},
      {6500, 10000},      {2000, 3000},      {650, 1000},      {200, 300},      {65, 100}};
  for (const auto& [above, step] : kSteps)
    if (v > above) return QString::number(step, 'f', 0);
  if (v > 20) return video ? QStringLiteral("30") : QStringLiteral("100");
  return video ? QStringLiteral("10") : QStringLiteral("100");
}

EgCheck Fail(int32_t id, StdField f) {
  return EgCheck::Fail(id, {}, static_cast<int>(f));
}

bool IsNumber(const QString& text) {
  return EgTextToNumber(text).has_value();
}

}  // namespace

QString StdRoundRBW(const QString& text) {
  return RoundBandwidth(text, false);
}
QString StdRoundVBW(const QString& text) {
  return RoundBandwidth(text, true);
}

// A number outside the range is no error: it is limited, and the text is rewritten with the
// result. On failure the text stays as typed. An empty text passes unless the field is required.
EgCheck StdCheckNumber(QString& text, double min, double max, const QString& mask, bool required,
                       const QString& decimalSep, StdField field) {
  if (text.isEmpty()) return required ? Fail(10454, field) : EgCheck{};
  const auto v = EgTextToNumber(text);
  if (!v) return Fail(10454, field);  // "Only numeric input allowed in this field"
  const double clamped = general::GnlLimitDouble(*v, min, max);
  QString t = mask.isEmpty() ? strings::StrPlainNumber(clamped, decimalSep)
                             : strings::FormatMask(clamped, mask, decimalSep);
  // A separator left at the end is dropped, so "5." becomes "5".
  if (t.endsWith(decimalSep)) t.chop(decimalSep.size());
  text = t;
  return {};
}

// The description is refused, not cleaned: the text stays as it is and the first forbidden
// character decides.
EgCheck StdCheckDescr(const StdModel& m) {
  for (QChar c : m.descr)
    if (c == QChar('"') || c == QChar(';') || c == QChar('\'') || c == QChar(','))
      return Fail(10453, StdField::Descr);
  return {};
}

// Rounding comes before the limits, so the limits have the last word even if they lie off the
// series: 250000 becomes 300000, and with an RbwMax of 200000 it ends as 200000. Text that is no
// number skips the rounding; otherwise it would turn into 100 and the error would be lost.
EgCheck StdCheckRBW(StdModel& m, const StdContext& c) {
  if (IsNumber(m.rbw)) m.rbw = StdRoundRBW(m.rbw);
  return StdCheckNumber(m.rbw, c.limits.RbwMin, c.limits.RbwMax, QStringLiteral("#0"), true,
                        c.decimalSep, StdField::RBW);
}

EgCheck StdCheckVBW(StdModel& m, const StdContext& c) {
  if (IsNumber(m.vbw)) m.vbw = StdRoundVBW(m.vbw);
  return StdCheckNumber(m.vbw, c.limits.VbwMin, c.limits.VbwMax, QStringLiteral("#0"), true,
                        c.decimalSep, StdField::VBW);
}

// No mask is given, so the sweep time keeps its decimals, unlike the two bandwidths.
EgCheck StdCheckSWT(StdModel& m, const StdContext& c) {
  return StdCheckNumber(m.swt, c.limits.SweepTimeMin, c.limits.SweepTimeMax, QString(), true,
                        c.decimalSep, StdField::SWT);
}

// An empty span counts as 0, which the coupling then raises to the lowest span allowed for the
// type.
EgCheck StdCheckSpan(StdModel& m, const StdContext& c) {
  if (m.span.isEmpty()) m.span = QStringLiteral("0");
  if (!IsNumber(m.span)) return Fail(10454, StdField::Span);
  StdCoupleSpan(m, c);
  return {};
}

// The adjacent record takes its transmit bandwidth after the coupling, so it gets the limited
// value and not the typed one; EgAcpLimit must follow, as it works on the updated record. An empty
// text that is not required leaves both span and record alone.
EgCheck StdCheckCBW(StdModel& m, const StdContext& c, bool required) {
  if (m.cbw.isEmpty()) return required ? Fail(10454, StdField::CBW) : EgCheck{};
  if (!IsNumber(m.cbw)) return Fail(10454, StdField::CBW);
  StdCoupleCBW(m, c);
  m.adjacent.TxChannelBandwidth = StdBoxValue(m.cbw, m.cbwRead);
  EgAcpLimit(m.adjacent);
  return {};
}

// An empty burst length passes, as does one that needs no limiting; only text that is no number
// fails.
EgCheck StdCheckBurstLength(StdModel& m, const StdContext& c) {
  if (m.burst.isEmpty()) return {};
  if (!IsNumber(m.burst)) return Fail(10454, StdField::BurstLength);
  StdLimitBurstLength(m, c);
  return {};
}

namespace {

// A whole number first (halves to even), then the number check.
EgCheck CheckWhole(QString& text, double min, double max, const QString& sep, StdField f) {
  // Rounding before limiting keeps the result whole and in range: for the PLP number 255.5 first
  // becomes 256 and then 255. Text that is no number goes on unchanged and fails in
  // StdCheckNumber.
  if (const auto v = EgTextToNumber(text)) text = strings::StrPlainNumber(std::nearbyint(*v), sep);
  return StdCheckNumber(text, min, max, QStringLiteral("#0"), false, sep, f);
}

}  // namespace

EgCheck StdCheckFftWindowPos(StdModel& m, const StdContext& c) {
  return CheckWhole(m.fft, -50, 50, c.decimalSep, StdField::FftWindowPos);
}

EgCheck StdCheckDecodedPLPID(StdModel& m, const StdContext& c) {
  return CheckWhole(m.plp, 0, 255, c.decimalSep, StdField::DecodedPLPID);
}

// ---- couplings --------------------------------------------------------------------------------

void StdCoupleCBW(StdModel& m, const StdContext& c) {
  // Without a usable channel bandwidth nothing is coupled, and the span keeps its text.
  if (m.cbw.isEmpty()) return;
  const auto v = EgTextToNumber(m.cbw);
  if (!v) return;
  if (c.code == kStdChannelPower || c.code == kStdOccupiedBandwidth) {
    // Dividing the span limits by the factor keeps the bandwidth times the factor within SpanMax.
    // With a factor of 2 and a SpanMax of 1E9, for example, the bandwidth ends at 5E8.
    const double f = c.limits.CbwFactor;
    m.cbw = EgFormatEngineering(general::GnlLimitDouble(*v, 1000 / f, c.limits.SpanMax / f), 6,
                                c.decimalSep);
  } else if (c.code == kStdDvbTh) {
    // Snaps to the nearest of 5, 6, 7 and 8 MHz, a midpoint going up: 6.5E6 gives 7E6. Anything
    // below 5 or above 8 MHz lands on the end value.
    const double snapped = *v < 5.5E6 ? 5E6 : *v < 6.5E6 ? 6E6 : *v < 7.5E6 ? 7E6 : 8E6;
    m.cbw = EgFormatEngineering(snapped, 6, c.decimalSep);
  }
  // Has to come last, because the span range is computed from the bandwidth text just rewritten.
  StdCoupleSpan(m, c);
}

void StdCoupleSpan(StdModel& m, const StdContext& c) {
  // Relies on the numeric order of the type codes: those above kStdDvbTh have no span coupling.
  if (m.span.isEmpty() || c.code > kStdDvbTh) return;
  const auto span = strings::EgStrToDouble(m.span);
  if (!span) return;
  const double lo = c.limits.SpanMin, hi = c.limits.SpanMax;
  // A channel bandwidth that is empty, no number or not positive does not narrow the span.
  const double cbw = StdTextToDouble(m.cbw);
  double low = lo, high = hi;
  // For occupied bandwidth a channel of 8E6 allows spans from 40E6 to 80E6, so 20E6 is raised to
  // 40E6 and 100E6 lowered to 80E6, provided the instrument limits are wider. Channel power uses
  // CbwFactor in place of 5, and DVB-T/H keeps the instrument limits alone.
  switch (c.code) {
    case kStdChannelPower:
      if (cbw > 0) {
        low = std::max(lo, c.limits.CbwFactor * cbw);
        high = std::min(hi, 10 * cbw);
      }
      break;
    case kStdOccupiedBandwidth:
      if (cbw > 0) {
        low = std::max(lo, 5 * cbw);
        high = std::min(hi, 10 * cbw);
      }
      break;
    case kStdDvbTh:
      break;
    default:
      return;  // TDMA has no span
  }
  // The upper bound wins when the two cross: a channel of 8E6 asks for at least 40E6, but with a
  // SpanMax of 30E6 the span becomes 30E6.
  if (low > high) low = high;
  m.span = strings::StrPlainNumber(general::GnlLimitDouble(*span, low, high), c.decimalSep);
}

// Does nothing for types other than TDMA or for a burst text that is no number.
// StdCheckBurstLength tests the text first and reports it.
void StdLimitBurstLength(StdModel& m, const StdContext& c) {
  if (c.code != kStdTdma || m.burst.isEmpty()) return;
  const auto burst = EgTextToNumber(m.burst);
  if (!burst) return;
  double low = c.limits.TdmaSweepTimeMin / 1000, high = 19.0 / 20.0 * c.limits.TdmaSweepTimeMax;
  const auto swt = EgTextToNumber(m.swt);
  // A manual sweep time replaces the instrument range: with 0.0003 the burst may run from 0.000001
  // to 0.000285, so the default of 0.00047 is cut to 0.000285. The sweep time therefore has to be
  // checked before the burst length.
  if (!StdTicked(m.autoSwt) && swt && *swt > 0) {
    low = *swt / 300;
    high = 19.0 / 20.0 * *swt;
  }
  m.burst = EgFormatEngineering(general::GnlLimitDouble(*burst, low, high), 6, c.decimalSep);
}

// ---- whole form -------------------------------------------------------------------------------

EgCheck StdValidateAll(StdModel& m, const StdContext& c,
                       const std::function<bool(const QString&)>& nameCheck) {
  // An empty callback skips the name check. Later checks rewrite the model as they go, so after a
  // failure the fields already checked keep their limited texts.
  if (nameCheck && !nameCheck(m.name)) return EgCheck::Fail(-1, {}, int(StdField::Name));
  if (auto r = StdCheckDescr(m); !r.ok()) return r;
  const uint8_t t = c.code;
  const bool sweepFields = t == kStdChannelPower || t == kStdOccupiedBandwidth || t == kStdTdma ||
                           t == kStdDvbTh || t == kStdIsdbT || t == kStdDvbT2;
  if (sweepFields) {
    if (!StdTicked(m.autoSwt))
      if (auto r = StdCheckSWT(m, c); !r.ok()) return r;
    if (!StdTicked(m.autoRbw))
      if (auto r = StdCheckRBW(m, c); !r.ok()) return r;
    if (!StdTicked(m.autoVbw))
      if (auto r = StdCheckVBW(m, c); !r.ok()) return r;
  }
  // The span goes first so that a text that is no number is reported. The bandwidth check then
  // ends in StdCoupleSpan, which fits the span to the final bandwidth.
  if (t == kStdChannelPower || t == kStdOccupiedBandwidth || t == kStdDvbTh) {
    if (!StdTicked(m.autoSpan))
      if (auto r = StdCheckSpan(m, c); !r.ok()) return r;
    if (auto r = StdCheckCBW(m, c, true); !r.ok()) return r;
  }
  if (t == kStdTdma)
    if (auto r = StdCheckBurstLength(m, c); !r.ok()) return r;
  // The profile fields are checked again too, so that no text that is no number is saved.
  if (t == kStdIsdbT || t == kStdDvbT2)
    if (auto r = StdCheckFftWindowPos(m, c); !r.ok()) return r;
  if (t == kStdDvbT2)
    if (auto r = StdCheckDecodedPLPID(m, c); !r.ok()) return r;
  if (t == kStdSem) {
    // The check sorts m.sem in place, so the segment number it returns refers to the sorted table.
    // The tab is switched to the one that holds this segment; a fault of the whole table has
    // segment 0 and keeps the tab.
    const SemCheckResult r = StdCheckSemTable(m.sem);
    if (!r.ok()) {
      if (r.segment > 0) m.semTab = SemPlaceOf(r.segment).tab;
      return EgCheck::Fail(r.textId, {}, r.segment > 0 ? StdSemFocus(r.segment, r.field) : 0);
    }
  }
  return {};
}

// ---- SEM segment table ------------------------------------------------------------------------

bool StdSemFocusOf(int focus, int& segment, SemField& f) {
  // Above the base, the focus number holds the segment times 16 plus the field: 50 means segment
  // 3, field 2. Values below 16 would mean segment 0 and are refused. On false the outputs are not
  // written.
  const int v = focus - kStdSemFocusBase;
  if (v < 16 || v / 16 > kSemSegments || v % 16 >= int(kSemFields.size())) return false;
  segment = v / 16;
  f = static_cast<SemField>(v % 16);
  return true;
}

namespace {

SemCheckResult SemFail(int32_t text, int segment, SemField field, QString arg = {}) {
  return SemCheckResult{text, std::move(arg), segment, field};
}

// A segment pushed at one edge keeps the minimum width by moving its other edge while it has a
// mode; without one it only never turns round.
void KeepWidth(SemSegment& k, bool stopMoved, double minWidth) {
  // With a minimum width of 1000, a segment from 0 to 5000 whose stop is pushed to 400 gets the
  // start -600 if it has a mode. Without a mode it stays 0 to 400, and a stop pushed to -200 pulls
  // the start to -200.
  if (!SemSet(k.RangeStart) || !SemSet(k.RangeStop) || k.RangeStop - k.RangeStart >= minWidth)
    return;
  if (stopMoved) {
    if (k.LimitCheckMode != kSemNone)
      k.RangeStart = k.RangeStop - minWidth;
    else if (k.RangeStop < k.RangeStart)
      k.RangeStart = k.RangeStop;
  } else {
    if (k.LimitCheckMode != kSemNone)
      k.RangeStop = k.RangeStart + minWidth;
    else if (k.RangeStop < k.RangeStart)
      k.RangeStop = k.RangeStart;
  }
}

}  // namespace

// Stores one edge and pushes the neighbours out of its way. `segment` counts from 1, and `field`
// must be one of the two edges, since anything but RangeStart is treated as the stop.
SemCheckResult StdSemRangeCheck(Segments& s, int segment, SemField field, const QString& text,
                                double minWidth, const QString& widthText, const EgLimits& limits) {
  if (segment < 1 || segment > kSemSegments) return {};
  const bool start = field == SemField::RangeStart;
  SemSegment& g = s[size_t(segment - 1)];
  // Clearing an edge is accepted at once, with no width check, push or sort.
  if (text.trimmed().isEmpty()) {
    SemFieldRef(g, field) = SemEmpty();
    return {};
  }
  const auto number = EgTextToNumber(text);
  // "Only numeric input allowed in this field"
  if (!number) return SemFail(10454, segment, field);
  const double v = general::GnlLimitDouble(*number, -limits.FreqMax, limits.FreqMax);
  const double other = start ? g.RangeStop : g.RangeStart;
  // Tested before anything is stored, so a refused edge leaves the table as it was. A start above
  // the stop gives a negative width and fails here too.
  if (SemSet(other) && g.LimitCheckMode != kSemNone) {
    const double width = start ? other - v : v - other;
    // "Minimum Frequency Range for the segment needs to be larger than %s"
    if (width < minWidth) return SemFail(10522, segment, field, widthText);
  }
  SemFieldRef(g, field) = v;
  if (start) {
    // Walks outwards because KeepWidth may move the far edge of a segment into the next one. With
    // a minimum width of 1000 and segments 0 to 2000 and 2000 to 4000, a third start set to 2500
    // makes the second 1500 to 2500, and the first then ends at 1500.
    for (int k = segment - 1; k >= 1; --k) {
      SemSegment& a = s[size_t(k - 1)];
      const SemSegment& b = s[size_t(k)];
      if (SemSet(a.RangeStop) && SemSet(b.RangeStart) && a.RangeStop > b.RangeStart) {
        a.RangeStop = b.RangeStart;
        KeepWidth(a, true, minWidth);
      }
    }
  } else {
    for (int k = segment + 1; k <= kSemSegments; ++k) {
      SemSegment& b = s[size_t(k - 1)];
      const SemSegment& a = s[size_t(k - 2)];
      if (SemSet(b.RangeStart) && SemSet(a.RangeStop) && b.RangeStart < a.RangeStop) {
        b.RangeStart = a.RangeStop;
        KeepWidth(b, false, minWidth);
      }
    }
  }
  // A segment with only one edge keeps its place until the other is entered. After sorting, the
  // edited segment may stand under another number.
  if (SemSet(other)) SortSegments(s, false);
  return {};
}

SemCheckResult StdSemRbwCheck(Segments& s, int segment, const QString& text,
                              const EgLimits& limits) {
  if (segment < 1 || segment > kSemSegments) return {};
  // Text that is no number is passed on as typed, since rounding would turn it into 100 and hide
  // the error.
  const QString rounded = IsNumber(text) ? StdRoundRBW(text) : text;
  if (!SemStoreField(s[size_t(segment - 1)], SemField::RBW, rounded, limits))
    return SemFail(10454, segment, SemField::RBW);
  return {};
}

// Sorting has to come first: the overlap test looks only at direct neighbours, and the symmetry
// test takes the first and last segments as the outer edges. Segments that just touch do not
// overlap.
SemCheckResult StdCheckSemTable(Segments& s) {
  SortSegments(s, false);
  for (int k = 1; k < kSemSegments; ++k) {
    const SemSegment& a = s[size_t(k - 1)];
    const SemSegment& b = s[size_t(k)];
    if (IsSegmentValid(a) && IsSegmentValid(b) && b.RangeStart < a.RangeStop)
      return SemFail(10524, k + 1, SemField::RangeStart);  // "Segments cannot overlap"
  }
  const int n = SemValidRun(s);
  // "A segmentation table needs to have at least 1 valid segment with start/stop range and RBW"
  if (n == 0) return SemFail(10525, 0, SemField::RangeStart);
  // A segment with some but not all of its edges and RBW would end the saved run and drop the
  // valid ones after it.
  for (int k = 1; k <= kSemSegments; ++k) {
    const SemSegment& g = s[size_t(k - 1)];
    // A wholly empty segment is allowed; in a partly filled one the first missing value, in the
    // order start, stop, RBW, is reported.
    const bool any = SemSet(g.RangeStart) || SemSet(g.RangeStop) || SemSet(g.RBW);
    if (!any || IsSegmentValid(g)) continue;
    const SemField empty = !SemSet(g.RangeStart)  ? SemField::RangeStart
                           : !SemSet(g.RangeStop) ? SemField::RangeStop
                                                  : SemField::RBW;
    return SemFail(10454, k, empty);  // "Only numeric input allowed in this field"
  }
  // Compares only the outermost edges, and exactly: -5000000 with 5000000 passes. The index is
  // valid because an empty run has already returned above.
  if (s[size_t(n - 1)].RangeStop + s[0].RangeStart != 0)
    return SemFail(10527, 0, SemField::RangeStart);  // "Segments cannot be asymmetrical"
  // Channel and peak references count alike, and only within the run, so one of each is already
  // too many.
  int refs = 0;
  for (int k = 0; k < n; ++k) {
    const uint8_t mode = s[size_t(k)].LimitCheckMode;
    if (mode == kSemRefChannel || mode == kSemRefPeak) ++refs;
  }
  // "A segmentation table needs to have 1 reference"
  if (refs != 1) return SemFail(10526, 0, SemField::RangeStart);
  return {};
}

// Puts 0 only where a limit is unset; entered limits and segments after the valid run stay as they
// are.
void StdSemZeroLimits(Segments& s) {
  const int n = SemValidRun(s);
  for (int k = 0; k < n; ++k)
    for (SemField f : {SemField::LimitStartAbs, SemField::LimitStopAbs, SemField::LimitStartRel,
                       SemField::LimitStopRel})
      if (!SemSet(SemFieldValue(s[size_t(k)], f))) SemFieldRef(s[size_t(k)], f) = 0;
}

}  // namespace vdk
