/*
 * Turns one settings line of a sweep CSV into changes of a register. CsvReadItem takes label,
 * value and unit from the sweep's columns, finds the row the label belongs to and runs that row's
 * entry in Actions(), or an item setter when there is no entry. The conversion helpers either
 * throw CsvLineError or answer nothing, and an action's choice between them decides whether a bad
 * value ends the import or leaves the field alone. Some rows build on earlier ones: the time is
 * added to the stored date, and row 37 looks at the stored instrument mode. The row number ties
 * the label rows, the actions and RescalesY together.
 */
#include "modules/files/csvItems.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QStringList>
#include <QTime>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>

#include "modules/codes/translate.h"
#include "modules/items/itemDispatch.h"
#include "modules/items/itemsCommon.h"
#include "modules/shell/debug.h"
#include "modules/shell/instrumentMode.h"
#include "modules/shell/lang.h"
#include "modules/shell/regional.h"
#include "modules/shell/serialDate.h"
#include "modules/shell/strings.h"

namespace vdk {

const std::vector<CsvItemRow>& CsvItemRows() {
  // The order and the numbers both matter: BuildLabels gives a shared text to the first row that
  // has it, and CsvReadItem indexes this vector with row - 1. Row n must therefore stand at
  // position n - 1, and row 0 must stay unused because Find answers it for an unknown label.
  static const std::vector<CsvItemRow> rows = {
#include "modules/files/csvItemRows.inc"
  };
  return rows;
}

namespace {

constexpr int32_t kTextNoValue = 10734;  // "- - -"
// The BNC mode that has no text (the dataset library's code for a mode it does not know).
constexpr uint8_t kBncModeNone = 3;
constexpr int32_t kTextNoResult = 11009;  // "--.-"

// What an action gets to work with. The label is held by reference, so a Line must not outlive the
// string it was made from. The value is a copy, which lets an action replace it before it hands
// the line to a setter, or copy the whole Line to convert a part of the text.
struct Line {
  Items& it;
  Register& r;
  int16_t rgId;
  int32_t id;
  const QString& label;
  QString value;
  QString unit;
};

// Being noreturn, it lets the helpers below dereference their optional right after the check. The
// message quotes l.value as it stands at that moment, so for a line copied with a shortened value
// it shows only that part.
[[noreturn]] void Refuse(const Line& l) {
  throw CsvLineError("the value \"" + l.value.toStdString() + "\" of \"" + l.label.toStdString() +
                     "\" cannot be read");
}

// E: either decimal separator.
double E(const Line& l) {
  const auto n = strings::EgStrToDouble(l.value);
  if (!n) Refuse(l);
  return *n;
}

// D: the regional number form, its group mark allowed before the decimal separator.
std::optional<double> Regional(const Items& it, const QString& text) {
  // Without a regional decimal separator a point is assumed. The group mark is then whichever of
  // point and comma is not the decimal separator: with a decimal comma "1.234,5" reads as 1234.5,
  // with a decimal point "1,234.5" does.
  const QString dec = it.regional.decimalSep();
  const QChar sep = dec.isEmpty() ? QChar('.') : dec[0];
  const QChar group = sep == ',' ? QChar('.') : QChar(',');
  QString t = text.trimmed();
  const qsizetype at = t.indexOf(sep);
  QString whole = at < 0 ? t : t.left(at);
  const QString fraction = at < 0 ? QString() : t.mid(at + 1);
  // Group marks are dropped wherever they stand before the decimal separator, with no check for
  // groups of three. With a decimal comma "1.234" is thus 1234, not a fraction.
  if (whole.contains(group)) whole.remove(group);
  // No group mark or second separator after the decimal separator.
  if (fraction.contains(group) || fraction.contains(sep)) return std::nullopt;
  t = at < 0 ? whole : whole + '.' + fraction;
  if (t.isEmpty() || t.contains(',')) return std::nullopt;
  bool ok = false;
  const double v = t.toDouble(&ok);
  if (!ok || !std::isfinite(v)) return std::nullopt;
  return v;
}

double D(const Line& l) {
  const auto n = Regional(l.it, l.value);
  if (!n) Refuse(l);
  return *n;
}

// The range is checked before the cast because converting a double beyond the float range is
// undefined. A value such as 1e39 is refused instead of stored.
float S(const Line& l) {
  const double v = D(l);
  if (std::abs(v) > double(std::numeric_limits<float>::max())) Refuse(l);
  return float(v);
}

// Answers nothing instead of throwing, so a caller can choose between refusing the line (I) and
// keeping the old value (rows 114, 115 and 162).
std::optional<int32_t> RegionalInt(const Items& it, const QString& text) {
  const auto n = Regional(it, text);
  if (!n) return std::nullopt;
  // In the default rounding mode 2.5 gives 2 and 3.5 gives 4. Rounding comes before the range
  // check, so the check sees the very number that is cast.
  const double v = std::nearbyint(*n);  // halves to even
  if (v < double(INT32_MIN) || v > double(INT32_MAX)) return std::nullopt;
  return int32_t(v);
}

int32_t I(const Line& l) {
  const auto n = RegionalInt(l.it, l.value);
  if (!n) Refuse(l);
  return *n;
}

// The bounds apply to the rounded number: "255.4" is stored as 255, while "255.5" rounds to 256
// and is refused.
uint8_t U(const Line& l) {
  const int32_t v = I(l);
  if (v < 0 || v > 255) Refuse(l);
  return uint8_t(v);
}

// Taking the field as a reference to its array keeps the length N in the type; a plain pointer
// parameter would lose it.
template <size_t N>
void Text(char (&field)[N], const QString& value) {
  StoreFieldText(field, value);
}

// Compares with the placeholder in the language of these items, exactly and without trimming. Text
// with extra blanks around it counts as a real value.
bool IsNone(const Line& l) {
  return l.value == l.it.text(kTextNoValue);
}
bool IsNoResult(const Line& l) {
  return l.value == l.it.text(kTextNoResult);
}

// A name row: "- - -" empties the field, any other text is the name.
template <size_t N>
void Name(const Line& l, char (&field)[N]) {
  Text(field, IsNone(l) ? QString() : l.value);
}

// A limit line as the settings line shows it: "- - -" when off, else its name, followed by
// " (Upper)" or " (Lower)" for those limit types. A named line is on again, of the type it names.
void LimitLine(const Line& l, SwpSuLimitLine& line) {
  if (IsNone(l)) {
    Text(line.name, QString());
    return;
  }
  QString name = l.value;
  // Only one suffix is taken off, the one at the very end: "Mask (Lower)" becomes "Mask" with type
  // 1. A name without either suffix leaves limitType as it was. The suffix texts come from the
  // language table, so they match only a file written in the same language.
  for (const uint8_t type : {uint8_t{0}, uint8_t{1}}) {
    const QString suffix = " (" + l.it.text(type == 0 ? 10949 : 10950) + ")";  // Upper, Lower
    if (name.endsWith(suffix)) {
      name.chop(suffix.size());
      line.limitType = type;
      break;
    }
  }
  line.enabled = 1;
  Text(line.name, name);
}

template <typename T>
void Put(T& field, T v) {
  field = v;
}

// Calls the item setter of an id with this line's texts; a setter's refusal stores nothing and
// is not an error (the setters catch their own conversion failures).
void Setter(Line& l, int32_t id) {
  // The id is passed separately from l.id because a row may use another label's setter. An id
  // without a row or without a setter is passed over silently, and CsvReadItem still reports the
  // line as handled.
  const ItemRow* row = vlItemTable().row(id);
  if (!row || !row->set) return;
  SetCall call{l.rgId, id, l.label, l.value, l.unit};
  row->set(l.it, call);
}

// The date texts the export writes ("17 / 12 / 2026": day, month, year) and the ISO form.
std::optional<QDate> ParseDate(const QString& text) {
  const QString t = text.trimmed();
  // ISO goes first because the split below reads day, month, year: "2026-12-17" would come out as
  // day 2026 and fail.
  const QDate iso = QDate::fromString(t, Qt::ISODate);
  if (iso.isValid()) return iso;
  const QStringList parts = t.split(QRegularExpression("\\s*[/.-]\\s*"));
  if (parts.size() != 3) return std::nullopt;
  bool a = false, b = false, c = false;
  // The year is taken as written, with no century added: "17.12.26" is the year 26. A part that is
  // no number gives 0 and clears its flag, which is tested below together with the date.
  const int day = parts[0].toInt(&a), month = parts[1].toInt(&b), year = parts[2].toInt(&c);
  const QDate d(year, month, day);
  if (!a || !b || !c || !d.isValid()) return std::nullopt;
  return d;
}

std::optional<QTime> ParseTime(const Items& it, const QString& text) {
  QString t = text.trimmed();
  const QString sep = it.regional.timeSep();
  // A regional separator is turned into a colon so that one set of formats is enough: with a point
  // as separator "13.45.10" becomes "13:45:10".
  if (!sep.isEmpty() && sep != ":") t.replace(sep, ":");
  // A format has to match the whole text, so "7:05 PM" falls through both 24-hour forms and is
  // read by the last one as 19:05. Without seconds in the text they are 0.
  for (const char* f : {"H:mm:ss", "H:mm", "h:mm:ss AP", "h:mm AP"}) {
    const QTime time = QTime::fromString(t, QString::fromLatin1(f));
    if (time.isValid()) return time;
  }
  return std::nullopt;
}

void SetDate(Line& l) {
  const auto d = ParseDate(l.value);
  if (!d) {
    // A day or month 0 (an instrument that knows only the year) is kept as it was written; any
    // other text that is no calendar date stores nothing.
    const QStringList parts = l.value.trimmed().split(QRegularExpression("\\s*/\\s*"));
    // The flags start false and the loop runs only for exactly three parts, so any other count
    // ends in the return below.
    bool ok[3] = {false, false, false};
    int v[3] = {0, 0, 0};
    for (int k = 0; k < 3 && parts.size() == 3; ++k) v[k] = parts[k].toInt(&ok[k]);
    if (!ok[0] || !ok[1] || !ok[2] || v[0] < 0 || v[0] > 31 || v[1] < 0 || v[1] > 12 || v[2] < 0 ||
        v[2] > 32767 || (v[0] != 0 && v[1] != 0))
      return;
    // For "0 / 0 / 2026" only these three fields change. The serial value stays as it was, since
    // there is no calendar day to compute it from.
    l.r.RgAdminSettings.day = int16_t(v[0]);
    l.r.RgAdminSettings.month = int16_t(v[1]);
    l.r.RgAdminSettings.year = int16_t(v[2]);
    return;
  }
  // The date is kept twice, as a serial day number and as separate fields, and both are set here.
  // This is an assignment at midnight, so it drops any time of day already in valueA; the date
  // line has to come before the time line.
  l.r.SwRgTab.valueA = SerialDayOf(QDateTime(*d, QTime(0, 0)));
  l.r.RgAdminSettings.year = int16_t(d->year());
  l.r.RgAdminSettings.month = int16_t(d->month());
  l.r.RgAdminSettings.day = int16_t(d->day());
}

void SetTime(Line& l) {
  double add = 0;
  // The time becomes a fraction of a day: 18:00 is 64,800,000 ms of 86,400,000, hence 0.75.
  if (const auto t = ParseTime(l.it, l.value))
    add = t->msecsSinceStartOfDay() / 86400000.0;
  else if (const auto d = ParseDate(l.value))
    add = SerialDayOf(QDateTime(*d, QTime(0, 0)));
  else
    return;
  l.r.SwRgTab.valueA += add;
  // The clock fields are read back from the sum and not from the parsed text, so they agree with
  // the serial value that was just stored.
  const QTime t = DateTimeOfSerialDay(l.r.SwRgTab.valueA, 1000).time();
  l.r.RgAdminSettings.hour = int16_t(t.hour());
  l.r.RgAdminSettings.minute = int16_t(t.minute());
  l.r.RgAdminSettings.second = int16_t(t.second());
}

// The name and the on-flag are held in both the amplitude and the DVB settings, and the two are
// written together to keep them equal.
void Transducer(Line& l, bool primary) {
  SwpSuAmplitudeSettings& a = l.r.RgAmplitudeSettings;
  SwpSuDvbSettings& d = l.r.RgDvbSettings;
  const QString name = IsNone(l) ? QString() : l.value;
  Text(primary ? a.primaryTransducerName : a.secondaryTransducerName, name);
  Text(primary ? d.primaryTransducerName : d.secondaryTransducerName, name);
  if (IsNone(l)) return;  // the on-flags stay as they are
  (primary ? a.primaryTransducerOn : a.secondaryTransducerOn) = 1;
  (primary ? d.primaryTransducerOn : d.secondaryTransducerOn) = 1;
}

// A channel-analysis trace mode and the two flags that follow it.
void ChAnTraceMode(Line& l, uint8_t& mode, uint8_t& isZero, uint8_t& notThree) {
  // The two flags are derived from the mode and must be set with it: mode 0 gives 1 and 1, mode 3
  // gives 0 and 0, any other mode 0 and 1.
  mode = SuChAnTraceModeToNumber(l.it.lang, l.value);
  isZero = mode == 0 ? 1 : 0;
  notThree = mode == 3 ? 0 : 1;
}

using Action = void (*)(Line&);

// The rows whose action is more than the item setter of their label.
const std::map<int16_t, Action>& Actions() {
  // Keyed by the row number of CsvItemRows. An entry here replaces the setter lookup in
  // CsvReadItem, so an action that also needs a setter calls it itself. An empty action accepts a
  // label and stores nothing, which keeps the line from being reported as unknown.
  static const std::map<int16_t, Action> actions = {
      {1, [](Line& l) { Text(l.r.SwRgTab.title, l.value); }},
      {2, SetDate},
      {3, SetTime},
      {4,
       [](Line& l) {
         // Row 37 depends on this field, so the mode line has to precede that one in the file.
         l.r.RgAdminSettings.instrumentMode = SuInstrModeToNumber(l.it.lang, l.value);
       }},
      {5, [](Line& l) { l.r.RgDvbDob.standard = SuTvStandardToNumber(l.it.lang, l.value); }},
      {7, [](Line&) {}},
      {12, [](Line& l) { Text(l.r.SwRgTab.labelA, l.value); }},
      {13, [](Line& l) { Text(l.r.SwRgTab.labelB, l.value); }},
      {14, [](Line& l) { Text(l.r.RgAdminSettings.headerText4, l.value); }},
      {16,
       [](Line& l) {
         l.r.RgMeasurementSettings.measFormat = SuMeasFormatToNumber(l.it.lang, l.value);
       }},
      {17,
       [](Line& l) {
         CalFlags f;
         QString text = l.value;
         SuCalibrationStateToFlags(l.it.lang, text, f);
         // These flags live in the extras found by register id, not in the Register. Without
         // extras the line is dropped but still counts as handled.
         if (RegisterExtras* e = l.it.extras(l.rgId))
           e->calFlags = {f.calibrated, f.interpolated, f.normalized, f.factory, f.uncertain};
       }},
      {18, [](Line& l) { Text(l.r.SwRgTab.operatorName, l.value); }},
      {29,
       [](Line& l) {
         // Converted once before either store, so a refused value leaves both records untouched.
         // Row 93 writes the DVB copy alone; if both rows occur, the later line decides that copy.
         const double v = E(l);
         l.r.RgMeasurementSettings.channelBandwidth = v;
         l.r.RgDvbSettings.channelBandwidth = v;
       }},
      {34,
       [](Line& l) {
         const uint8_t v = SuRfInputToNumber(l.it.lang, l.value);
         l.r.RgAmplitudeSettings.rfInput = v;
         l.r.RgDvbSettings.rfInput = v;
       }},
      {36, [](Line& l) { l.r.RgBandwidthSettings.rbw = E(l); }},
      {37,
       [](Line& l) {
         // The same label means two different fields. For a power meter the text is translated to
         // a code, otherwise it is read as a number that may be refused.
         if (InstrumentModeOf(l.r.RgAdminSettings.instrumentMode) == InstrumentMode::PowerMeter)
           l.r.RgPowerMeterSettings.userVbw = SuPmVbwToNumber(l.it.lang, l.value);
         else
           l.r.RgBandwidthSettings.vbw = E(l);
       }},
      {38, [](Line& l) { l.r.RgSweepSettings.sweepTime = E(l); }},
      {39,
       [](Line& l) {
         l.r.RgSweepSettings.triggerMode = SuTriggerModeToNumber(l.it.lang, l.value);
       }},
      {42, [](Line& l) { l.r.RgSweepSettings.gateDelay = E(l); }},
      {43,
       [](Line& l) {
         l.r.RgSweepSettings.gatedTriggerEnabled = SuGatedTriggerToNumber(l.it.lang, l.value);
       }},
      {44, [](Line& l) { l.r.RgSweepSettings.gateLength = E(l); }},
      {45, [](Line& l) { l.r.RgSweepSettings.gateMode = SuGateModeToNumber(l.it.lang, l.value); }},
      {47, [](Line& l) { l.r.RgTraceSettings.detector = SuDetectorToNumber(l.it.lang, l.value); }},
      {48, [](Line& l) { l.r.RgMeasurementSettings.burstLength = E(l); }},
      {49,
       [](Line& l) {
         const double v = E(l);
         l.r.RgAmplitudeSettings.rfAttenuation = v;
         l.r.RgDvbSettings.attenuation = v;
       }},
      {50, [](Line& l) { Transducer(l, true); }},
      {51, [](Line& l) { Transducer(l, false); }},
      {52, [](Line& l) { LimitLine(l, l.r.RgLineSettings.limitLine1); }},
      {53, [](Line& l) { LimitLine(l, l.r.RgLineSettings.limitLine2); }},
      {54, [](Line& l) { Name(l, l.r.RgMeasurementSettings.cableModelName); }},
      {55, [](Line& l) { Name(l, l.r.RgSEMSettings.standardName); }},
      {56, [](Line& l) { l.r.RgFrequencySettings.freqOffset = E(l); }},
      {59,
       [](Line& l) {
         l.r.RgAmplitudeSettings.autoRfAttenuationMode = SuRfAttenuationToNumber(l.it.lang, l.value);
       }},
      {60,
       [](Line& l) {
         l.r.RgAmplitudeSettings.dynamicRange = SuDynamicRangeToNumber(l.it.lang, l.value);
       }},
      {63,
       [](Line& l) {
         l.r.RgTraceSettings.traceMathMode = SuTraceMathToNumber(l.it.lang, l.value);
       }},
      {76,
       [](Line& l) {
         // The setter does not throw on a bad text, but E does, and by then the setter has already
         // run.
         Setter(l, l.id);
         l.r.RgDvbSettings.occupiedBandwidth = E(l);
       }},
      {77,
       [](Line& l) {
         Setter(l, 11037);  // the occupied bandwidth's own setter
         l.r.RgDvbSettings.occupiedBandwidth = E(l);
       }},
      {78, [](Line& l) { l.r.RgDvbSettings.occupiedBandwidthExt = E(l); }},
      {83,
       [](Line& l) {
         Name(l, l.r.RgMeasurementSettings.standardName);
         Name(l, l.r.RgDvbSettings.standardSettingName);
       }},
      {84, [](Line& l) { Name(l, l.r.RgDvbSettings.standardName); }},
      {85, [](Line& l) { l.r.RgMeasurementSettings.powerBandwidthPercent = D(l); }},
      {86,
       [](Line& l) {
         l.r.RgMeasurementSettings.bridgeMode = SuBridgeModeToNumber(l.it.lang, l.value);
       }},
      {87,
       [](Line& l) {
         l.r.RgMeasurementSettings.bridgeMode = SuMeasPortToNumber(l.it.lang, l.value);
       }},
      {92, [](Line& l) { l.r.RgDvbSettings.rfFrequency = E(l); }},
      {93, [](Line& l) { l.r.RgDvbSettings.channelBandwidth = E(l); }},
      // "- - -" is a BNC mode the instrument names no text for: no mode, not the first one.
      {94,
       [](Line& l) {
         l.r.RgAdminSettings.bnc1Mode =
             IsNone(l) ? kBncModeNone : SuBncModeToNumber(l.it.lang, l.value);
       }},
      {95, [](Line& l) { l.r.RgDvbSettings.attenuation = E(l); }},
      {96,
       [](Line& l) {
         l.r.RgDvbSettings.gainControlStatus = SuGainControlToNumber(l.it.lang, l.value);
       }},
      {101, [](Line& l) { l.r.RgDvbDob.bitstream = SuBitstreamToNumber(l.it.lang, l.value); }},
      {112,
       [](Line& l) {
         l.r.RgDvbSettings.constellationTraceMode =
             SuConstellationTraceModeToNumber(l.it.lang, l.value);
       }},
      // A count that does not read keeps the old one.
      {114,
       [](Line& l) {
         if (const auto n = RegionalInt(l.it, l.value))
           l.r.RgDvbSettings.constellationSymbolCount = *n;
       }},
      {115,
       [](Line& l) {
         if (const auto n = RegionalInt(l.it, l.value))
           l.r.RgDvbSettings.constellationCellCount = *n;
       }},
      {141, [](Line& l) { l.r.RgDvbSettings.echoCentreSeconds = D(l); }},
      {142, [](Line& l) { l.r.RgDvbSettings.echoSpanSeconds = D(l); }},
      {143, [](Line& l) { l.r.RgDvbSettings.echoSpanUnit = U(l); }},
      {144, [](Line& l) { l.r.RgDvbEchoPattern.levelDataLength = I(l); }},
      {145, [](Line& l) { l.r.RgDvbEchoPattern.firstSampleTime = S(l); }},
      {146, [](Line& l) { l.r.RgDvbEchoPattern.sampleStepSize = S(l); }},
      {147, [](Line& l) { l.r.RgDvbEchoPattern.guardStart = S(l); }},
      {148, [](Line& l) { l.r.RgDvbEchoPattern.guardStop = S(l); }},
      {149, [](Line& l) { l.r.RgDvbEchoPattern.echoDetectionThreshold = S(l); }},
      {150, [](Line& l) { l.r.RgDvbEchoPattern.peakListThreshold = D(l); }},
      {151, [](Line& l) { l.r.RgTraceSettings.traceChanged = U(l); }},
      {152, [](Line& l) { l.r.RgDvbSettings.referenceOffset = E(l); }},
      {153, [](Line& l) { l.r.RgDvbEchoPattern.valid = U(l); }},
      {154, [](Line& l) { l.r.RgDvbSettings.shoulderAttenuationOn = U(l); }},
      {155, [](Line& l) { l.r.RgDvbSettings.frequencyResponseOn = U(l); }},
      {156, [](Line& l) { l.r.RgDvbSettings.occupiedBandwidthOn = U(l); }},
      {157, [](Line& l) { l.r.RgDvbSettings.carrierNoiseOn = U(l); }},
      {158, [](Line& l) { l.r.RgDvbSettings.carrierNoiseBandwidth = E(l); }},
      {159, [](Line& l) { l.r.RgDvbSettings.carrierNoiseOffset = E(l); }},
      {160,
       [](Line& l) {
         // The placeholder has to be caught first, because D would refuse it and end the import.
         // The old value stays.
         if (!IsNone(l)) l.r.RgDvbDob.merKRms = D(l);
       }},
      {161, [](Line& l) { l.r.RgDvbDob.merKSamples = D(l); }},
      {162,
       [](Line& l) {
         if (const auto n = RegionalInt(l.it, l.value))
           l.r.RgDvbDob.acquisition = uint8_t(uint32_t(*n) & 0xFF);
       }},
      {163, [](Line& l) { l.r.RgDvbDob.merKValid = U(l); }},
      {175,
       [](Line& l) { l.r.RgPowerMeterSettings.sensorKind = SuPmModelToNumber(l.it.lang, l.value); }},
      {176, [](Line& l) { l.r.RgPowerMeterSettings.frequency = E(l); }},
      {177, [](Line& l) { l.r.RgPowerMeterSettings.reference = E(l); }},
      {178, [](Line& l) { l.r.RgPowerMeterSettings.referenceOffset = E(l); }},
      {179,
       [](Line& l) {
         l.r.RgPowerMeterSettings.measTime = SuPmMeasTimeToNumber(l.it.lang, l.value);
       }},
      {182, [](Line& l) { l.r.RgVectorVoltMeterDob.refEnabled = U(l); }},
      {183, [](Line& l) { l.r.RgVectorVoltMeterDob.refMagnitude = D(l); }},
      {184, [](Line& l) { l.r.RgVectorVoltMeterDob.refPhase = D(l); }},
      {185,
       [](Line& l) {
         // The magnitude line is also what marks the result as valid. The conversion comes first,
         // so a refused magnitude leaves the valid mark as it was.
         l.r.RgVectorVoltMeterDob.magnitude = D(l);
         l.r.RgVectorVoltMeterDob.valid = 255;
       }},
      {186, [](Line& l) { l.r.RgVectorVoltMeterDob.phase = D(l); }},
      {187,
       [](Line& l) {
         if (RegisterExtras* e = l.it.extras(l.rgId))
           e->isotropicAntenna = l.value == l.it.text(10918) ? 1 : 0;
       }},
      {191,
       [](Line& l) {
         l.r.RgMeasurementSettings.measMode = SuResultDisplayToNumber(l.it.lang, l.value);
       }},
      {192,
       [](Line& l) {
         l.r.RgWCDMASettings.flag0 = SuWcdmaPowerSettingsToNumber(l.it.lang, l.value);
       }},
      {193,
       [](Line& l) { l.r.RgWCDMASettings.flag1 = SuWcdmaAntennaToNumber(l.it.lang, l.value); }},
      // "a/b": the two scrambling codes; without "/" the second is missing, an error after the
      // first was stored.
      {194,
       [](Line& l) {
         // "12/34" stores 12 and 34, and anything after a second slash is ignored. Splitting gives
         // at least one part even for an empty text, so parts[0] exists.
         const QStringList parts = l.value.split('/');
         Line first = l;
         first.value = parts[0];
         l.r.RgWCDMASettings.value4 = I(first);
         if (parts.size() < 2) Refuse(l);
         Line second = l;
         second.value = parts[1];
         l.r.RgWCDMASettings.value8 = I(second);
       }},
      {230, [](Line& l) { l.r.RgAcpAclrSettings.txChannelCount = D(l); }},
      {231, [](Line& l) { l.r.RgAcpAclrSettings.adjChannelCount = D(l); }},
      {232, [](Line& l) { l.r.RgAcpAclrSettings.powerUnit = U(l); }},
      {233, [](Line& l) { l.r.RgAcpAclrSettings.displayMode = U(l); }},
      {234, [](Line& l) { l.r.RgAcpAclrSettings.referenceTxChannel = D(l); }},
      {235, [](Line& l) { l.r.RgAcpAclrDob.lowerRefChannel = D(l); }},
      {236, [](Line& l) { l.r.RgAcpAclrDob.upperRefChannel = D(l); }},
      {237, [](Line& l) { l.r.RgAcpAclrDob.totalPower = D(l); }},
      {238, [](Line& l) { l.r.RgWCDMASettings.flag12 = U(l); }},
      {239, [](Line& l) { l.r.RgMarkerSettings.zoomOn = SuBoolToNumber(l.it.lang, l.value); }},
      {240, [](Line& l) { l.r.RgMarkerSettings.zoomFactor = U(l); }},
      {246,
       [](Line& l) {
         const uint8_t v = SuC2kResultDisplayToNumber(l.it.lang, l.value);
         l.r.RgMeasurementSettings.measMode = v;
         // The format follows the display number up to 3 and stays at 3 above it: 2 gives 2, 7
         // gives 3.
         l.r.RgMeasurementSettings.measFormat = v <= 3 ? v : uint8_t{3};
       }},
      {249,
       [](Line& l) {
         // The placeholder is no number, so a numeric text takes its place before the setter sees
         // the line. Row 250 does the same; row 252 puts in 100 instead of 0.
         if (IsNoResult(l)) l.value = QStringLiteral("0");
         Setter(l, l.id);
       }},
      {250,
       [](Line& l) {
         if (IsNoResult(l)) l.value = QStringLiteral("0");
         Setter(l, l.id);
       }},
      {252,
       [](Line& l) {
         if (IsNoResult(l)) l.value = QStringLiteral("100");
         Setter(l, l.id);
       }},
      {256, [](Line&) {}},
      {260, [](Line& l) { l.r.RgCDMA2000Settings.value0 = I(l); }},
      {261, [](Line& l) { l.r.RgCDMA2000Settings.value4 = 0; }},
      {262, [](Line& l) { l.r.RgCDMA2000Settings.value4 = 1; }},
      {263, [](Line& l) { l.r.RgCDMA2000Dob.inSync = 255; }},
      {264, [](Line& l) { l.r.RgCDMA2000Dob.inSync = 0; }},
      {265,
       [](Line& l) { l.r.RgCDMA2000Settings.value12 = l.value == l.it.text(11532) ? 1 : 0; }},
      {266, [](Line& l) { l.r.RgCDMA2000Settings.value8 = l.value == l.it.text(11607) ? 1 : 0; }},
      {267,
       [](Line& l) {
         // Rows 261 and 262 store 0 and 1 in this same field from their label alone, whatever the
         // value says, so the last of these lines in the file decides.
         l.r.RgCDMA2000Settings.value4 = SuSpreadingFactorToNumber(l.it.lang, l.value);
       }},
      {268, [](Line&) {}},
      {269, [](Line&) {}},
      {270,
       [](Line& l) { l.r.RgCDMA2000Dob.pilotRelTotal = IsNoResult(l) ? 0.0f : S(l); }},
      {271, [](Line&) {}},
      {272, [](Line& l) { l.r.RgCDMA2000Dob.syncRelTotal = IsNoResult(l) ? 0.0f : S(l); }},
      {273, [](Line& l) { l.r.RgCDMA2000Dob.syncRelPilot = IsNoResult(l) ? 0.0f : S(l); }},
      {274, [](Line& l) { l.r.RgCDMA2000Dob.pageRelTotal = IsNoResult(l) ? 0.0f : S(l); }},
      {275, [](Line& l) { l.r.RgCDMA2000Dob.pageRelPilot = IsNoResult(l) ? 0.0f : S(l); }},
      {310,
       [](Line& l) {
         SwpSuChannelAnalysisTraceSettings& c = l.r.RgChannelAnalysisTraceSettings;
         ChAnTraceMode(l, c.trace1Mode, c.trace1ModeIsZero, c.trace1ModeNotThree);
       }},
      {311,
       [](Line& l) {
         SwpSuChannelAnalysisTraceSettings& c = l.r.RgChannelAnalysisTraceSettings;
         ChAnTraceMode(l, c.trace2Mode, c.trace2ModeIsZero, c.trace2ModeNotThree);
       }},
      {312,
       [](Line& l) {
         l.r.RgChannelAnalysisTraceSettings.trace1Detector =
             SuChAnDetectorToNumber(l.it.lang, l.value);
       }},
      {313,
       [](Line& l) {
         l.r.RgChannelAnalysisTraceSettings.trace2Detector =
             SuChAnDetectorToNumber(l.it.lang, l.value);
       }},
      {314,
       [](Line& l) {
         l.r.RgChannelAnalysisTraceSettings.display = SuPhaseGdFormatToNumber(l.it.lang, l.value);
       }},
      {315, [](Line& l) { l.r.RgChannelAnalysisTraceSettings.trace1Range = E(l); }},
      {316, [](Line& l) { l.r.RgChannelAnalysisTraceSettings.trace2Range = E(l); }},
      {317, [](Line& l) { l.r.RgDvbDob.phaseGdSamples = E(l); }},
      {318, [](Line& l) { l.r.RgDvbDob.amplitudePeakToPeak = E(l); }},
      {319, [](Line& l) { l.r.RgDvbDob.phaseGdPeakToPeak = E(l); }},
      {320, [](Line& l) { l.r.RgDvbDob.phaseGdPeakToPeak = E(l); }},
  };
  return actions;
}

// Rows whose store changes what the register's y scales are computed from.
bool RescalesY(int16_t row) {
  return row == 4 || row == 15 || row == 16;
}

}  // namespace

namespace {

std::shared_ptr<const CsvItemLabelTable> BuildLabels(const Items& items) {
  auto table = std::make_shared<CsvItemLabelTable>();
  for (const CsvItemRow& row : CsvItemRows())
    for (int32_t id : row.ids) {
      const QString text = items.text(id);
      // QHash::insert would overwrite an existing key, so this test is what makes the earlier row
      // win, and within a row the earlier id.
      if (!table->contains(text)) table->insert(text, {row.row, id});
    }
  return table;
}

}  // namespace

std::shared_ptr<const CsvItemLabelTable> CsvItemLabels::For(const Items& items) {
  const QString familyName = items.lang.LangReplaceVars(QStringLiteral("@3"));
  // The lock covers both the comparison and the rebuild, so two imports starting together do not
  // build the table twice or see a name that does not fit its table.
  const std::lock_guard lock(mutex_);
  if (!table_ || familyName != familyName_) {
    table_ = BuildLabels(items);
    familyName_ = familyName;
  }
  // Callers share ownership: a later rebuild swaps in a new table while a reader that still holds
  // the old one goes on using it undisturbed.
  return table_;
}

// Builds a table of its own and takes no lock. With either constructor labels_ is set from the
// start, which Find relies on.
CsvItemReader::CsvItemReader(Items& items) : it_(items), labels_(BuildLabels(items)) {}

CsvItemReader::CsvItemReader(Items& items, CsvItemLabels& labels)
    : it_(items), labels_(labels.For(items)) {}

std::pair<int16_t, int32_t> CsvItemReader::Find(const QString& label) const {
  // The lookup is exact: case and blanks count. An absent label gives row 0, which no real row may
  // use.
  return labels_->value(label, {int16_t{0}, 0});
}

int CsvItemReader::CsvReadItem(qsizetype line, int16_t rgId, const CsvSweepColumns& columns) {
  const QString label = columns.at(0, line);
  // A line with too few fields also yields an empty label, so a blank line or one that is short
  // for this sweep ends the reading as well.
  if (label.isEmpty()) return kCsvItemEnd;
  const auto [row, id] = Find(label);
  Register* r = it_.reg(rgId);
  // A missing register is answered like an unknown label, and both are logged. Past this point row
  // is at least 1, which the row - 1 index below needs.
  if (row == 0 || !r) {
    debug::DbgFail("CsvReadItem: " + label);
    return kCsvItemUnknown;
  }
  // The columns are relative to the sweep: for the second sweep 0, 1 and 2 are fields 4, 5 and 6
  // of the line. The local label outlives l, which refers to it.
  Line l{it_, *r, rgId, id, label, columns.at(1, line), columns.at(2, line)};
  const auto& actions = Actions();
  if (const auto a = actions.find(row); a != actions.end()) {
    a->second(l);
  } else {
    // The item setter of the label, or of the first id of its row that has one.
    const ItemRow* own = vlItemTable().row(id);
    // The label's own setter is preferred, since the ids of one row may have different ones. Id 0
    // stands for none found.
    int32_t setterId = own && own->set ? id : 0;
    if (!setterId)
      for (int32_t other : CsvItemRows()[size_t(row - 1)].ids)
        if (const ItemRow* x = vlItemTable().row(other); x && x->set) {
          setterId = other;
          break;
        }
    if (setterId) Setter(l, setterId);
  }
  // Runs after the store so that the scales are computed from the new value; when the action
  // throws, this is not reached. The callback is optional, and calling an empty std::function
  // would throw.
  if (RescalesY(row) && setYScales) setYScales(rgId);
  return kCsvItemHandled;
}

}  // namespace vdk
