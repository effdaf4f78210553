// Frequency and time axis items: start, stop, centre, span, channel centre and channel.
#include <QStringList>
#include <cmath>
#include <cstring>

#include "modules/codes/unitCodes.h"
#include "modules/items/itemsCommon.h"
#include "modules/shell/general.h"
#include "modules/shell/instrumentMode.h"

namespace vdk {
namespace {

using items::Check;

constexpr int32_t kTextTimeS = 12346;     // "s"
constexpr int32_t kTextZeroSpan = 10732;  // "Zero Span"
constexpr int32_t kTextCh = 10932;        // "Ch:"

}  // namespace

namespace items {

// The value of a line whose unit is an SI-prefixed form of the item's own unit, in that unit
// ("50" "MHz" is 50000000 Hz); any other unit text leaves the number as it is.
double ScaleByPrefix(const Items& it, double number, const QString& unit, int32_t baseTextId) {
  const QString base = it.text(baseTextId);
  if (unit == base || !unit.endsWith(base)) return number;
  const QString prefix = unit.left(unit.size() - base.size());
  for (int p = -24; p <= 18; p += 3)
    if (p != 0 && it.str.StrGetUnitPrefix(p) == prefix) return number * std::pow(10.0, p);
  return number;
}

}  // namespace items

namespace {

double vlGetStart(Items& it, int16_t rgId) {
  const Register* r = Check(it, rgId, "vlGetStart");
  return r ? r->RgFrequencySettings.startFreq : 0;
}
double vlGetStop(Items& it, int16_t rgId) {
  const Register* r = Check(it, rgId, "vlGetStop");
  return r ? r->RgFrequencySettings.stopFreq : 0;
}

// The unit of a start or stop line: seconds for the time items.
int32_t AxisUnitText(int32_t itemId) {
  return itemId == 10721 || itemId == 10722 ? kTextTimeS : strings::kTextHz;
}

std::optional<double> AxisNumber(const Items& it, const SetCall& c, int32_t baseText) {
  const auto n = items::Number(c.value);
  if (!n) return std::nullopt;
  return items::ScaleByPrefix(it, *n, c.unit, baseText);
}

bool vlSetStart(Items& it, SetCall& c) {
  Register* r = Check(it, c.rgId, "vlSetStart");
  const auto n = r ? AxisNumber(it, c, AxisUnitText(c.itemId)) : std::nullopt;
  if (!n) return false;
  r->RgFrequencySettings.startFreq = *n;
  return true;
}
bool vlSetStop(Items& it, SetCall& c) {
  Register* r = Check(it, c.rgId, "vlSetStop");
  const auto n = r ? AxisNumber(it, c, AxisUnitText(c.itemId)) : std::nullopt;
  if (!n) return false;
  r->RgFrequencySettings.stopFreq = *n;
  return true;
}

bool vlSetCenterFreq(Items& it, SetCall& c) {
  Register* r = Check(it, c.rgId, "vlSetCenterFreq");
  const auto centre = r ? AxisNumber(it, c, strings::kTextHz) : std::nullopt;
  if (!centre) return false;
  SwpSuFrequencySettings& f = r->RgFrequencySettings;
  const double span = std::abs(f.stopFreq - f.startFreq);
  f.startFreq = *centre - span / 2;
  f.stopFreq = *centre + span / 2;
  return true;
}

void vlGetSpan(Items& it, GetCall& c) {
  const Register* r = Check(it, c.rgId, "vlGetSpan");
  if (!r) return;
  if (r->SwRgTab.trace1.xUnit == unit::kSecond) {
    c.unit.clear();
    c.value = it.text(kTextZeroSpan);
    return;
  }
  const double span = std::abs(r->RgFrequencySettings.stopFreq - r->RgFrequencySettings.startFreq);
  vlFormatValue(it, span, strings::kTextHz, c.value, c.unit, c.autoPrefix);
}

bool vlSetSpan(Items& it, SetCall& c) {
  Register* r = Check(it, c.rgId, "vlSetSpan");
  if (!r) return false;
  if (c.value == it.text(kTextZeroSpan)) c.value = QStringLiteral("0");
  const auto span = AxisNumber(it, c, strings::kTextHz);
  if (!span) return false;
  SwpSuFrequencySettings& f = r->RgFrequencySettings;
  const double centre = std::abs(f.stopFreq + f.startFreq) / 2;
  f.startFreq = centre - *span / 2;
  f.stopFreq = centre + *span / 2;
  return true;
}

void vlGetChannelCenterFreq(Items& it, GetCall& c) {
  if (!Check(it, c.rgId, "vlGetChannelCenterFreq")) return;
  c.unit = it.text(strings::kTextHz);
  c.value = items::ValueFormat(it, SwGetCenterFreq(it, c.rgId), c.unit, c.autoPrefix);
}

QString IntegerText(const Items& it, double n) {
  QString empty;
  return items::ValueFormat(it, n, empty, false);
}

void vlGetChannel(Items& it, GetCall& c) {
  Register* r = Check(it, c.rgId, "vlGetChannel");
  if (!r) return;
  if (InstrumentModeOf(r->RgAdminSettings.instrumentMode) == InstrumentMode::Tv) {
    SwpSuDvbSettings& d = r->RgDvbSettings;
    if (d.freqEntryMode != 1) {
      c.value = it.noValue();
      return;
    }
    const QString name = items::CleanPrintable(d.channelName).trimmed();
    c.value = IntegerText(it, d.channelNumber) + " / " + name;
    return;
  }
  SwpSuFrequencySettings& f = r->RgFrequencySettings;
  if (f.freqInputMode != 2) {
    c.value = it.noValue();
    return;
  }
  const QString band = items::CleanPrintable(f.channelTableName).trimmed();
  c.value = band + ' ' + it.text(kTextCh) + ' ' + IntegerText(it, f.channelNumberLong);
}

// Parses the whole text first; a piece that does not convert changes nothing.
bool vlSetChannel(Items& it, SetCall& c) {
  Register* r = Check(it, c.rgId, "vlSetChannel");
  if (!r) return false;
  SwpSuDvbSettings& d = r->RgDvbSettings;
  if (items::IsNone(it, c.value)) {
    d.freqEntryMode = 0;
    return true;
  }
  if (InstrumentModeOf(r->RgAdminSettings.instrumentMode) == InstrumentMode::Tv) {
    const QStringList pieces = c.value.split('/');
    if (pieces.size() != 2) {
      d.freqEntryMode = 1;
      return true;
    }
    const auto number = strings::EgStrToInt16(pieces[0]);
    char name[sizeof d.channelName];
    if (!number || !StoreFieldText(name, pieces[1].trimmed())) return false;
    d.freqEntryMode = 1;
    d.channelNumber = *number;
    std::memcpy(d.channelName, name, sizeof name);
    return true;
  }
  const QStringList pieces = c.value.split(it.text(kTextCh));
  if (pieces.size() != 2) {
    d.freqEntryMode = 2;
    return true;
  }
  const auto channel = strings::EgStrToInt32(pieces[1]);
  char band[sizeof r->RgFrequencySettings.channelTableName];
  if (!channel || !StoreFieldText(band, pieces[0].trimmed())) return false;
  d.freqEntryMode = 2;
  std::memcpy(r->RgFrequencySettings.channelTableName, band, sizeof band);
  r->RgFrequencySettings.channelNumberLong = *channel;
  return true;
}

template <double (*F)(Items&, int16_t), int32_t Unit>
void NumberGetter(Items& it, GetCall& c) {
  if (!it.reg(c.rgId)) return;
  vlFormatValue(it, F(it, c.rgId), Unit, c.value, c.unit, c.autoPrefix);
}

}  // namespace

const ItemFamily& FrequencyItems() {
  const FieldRef start = VDK_FIELD(RgFrequencySettings, startFreq);
  const FieldRef stop = VDK_FIELD(RgFrequencySettings, stopFreq);
  static const ItemFamily family{
      "frequency and time axis",
      {
          {{10717, 11051},
           ItemShape::N,
           NumberGetter<SwGetCenterFreq, strings::kTextHz>,
           vlSetCenterFreq,
           strings::kTextHz,
           {start, stop},
           {},
           SwGetCenterFreq},
          {{10719},
           ItemShape::N,
           NumberGetter<vlGetStart, strings::kTextHz>,
           vlSetStart,
           strings::kTextHz,
           {start},
           {},
           vlGetStart},
          {{10720},
           ItemShape::N,
           NumberGetter<vlGetStop, strings::kTextHz>,
           vlSetStop,
           strings::kTextHz,
           {stop},
           {},
           vlGetStop},
          {{10721},
           ItemShape::N,
           NumberGetter<vlGetStart, kTextTimeS>,
           vlSetStart,
           kTextTimeS,
           {start},
           {},
           vlGetStart},
          {{10722},
           ItemShape::N,
           NumberGetter<vlGetStop, kTextTimeS>,
           vlSetStop,
           kTextTimeS,
           {stop},
           {},
           vlGetStop},
          {{10731}, ItemShape::A, vlGetSpan, vlSetSpan, 0, {start, stop}},
          {{11098}, ItemShape::A, vlGetChannelCenterFreq, nullptr, 0, {}},
          {{11052},
           ItemShape::C,
           vlGetChannel,
           vlSetChannel,
           0,
           {VDK_FIELD(RgDvbSettings, freqEntryMode), VDK_FIELD(RgDvbSettings, channelNumber),
            VDK_FIELD(RgDvbSettings, channelName), VDK_FIELD(RgFrequencySettings, channelTableName),
            VDK_FIELD(RgFrequencySettings, channelNumberLong)},
           {VDK_FIELD(RgDvbSettings, channelName),
            VDK_FIELD(RgFrequencySettings, channelTableName)}},
      }};
  return family;
}

}  // namespace vdk
