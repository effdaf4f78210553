// GPS position items: longitude and latitude in the instrument's text forms, degrees, minutes and
// seconds (12° 34' 56.789'' E) or degrees and decimal minutes (12° 34.5678' E). Both forms are
// held as seconds. The setters read the fixed layout the getters write, counting characters.
#include <climits>

#include "modules/codes/unitCodes.h"
#include "modules/items/itemsCommon.h"
#include "modules/shell/regional.h"

namespace vdk {
namespace {

using items::Check;

struct Coordinate {
  int32_t degrees;
  int32_t minutes;
  double seconds;
  uint8_t negative;  // west, south
};

// The register's fields of one coordinate (first: longitude, second: latitude).
constexpr FieldRef kLonSeconds = VDK_FIELD(RgGPSSettings, coordASeconds);
constexpr FieldRef kLatSeconds = VDK_FIELD(RgGPSSettings, coordBSeconds);

Coordinate Read(const Register& r, bool lat) {
  const SwpSuGPSSettings& g = r.RgGPSSettings;
  return lat ? Coordinate{g.coordB, g.coordBMinutes, items::GetDouble(r, kLatSeconds),
                          g.coordBHemisphere}
             : Coordinate{g.coordA, g.coordAMinutes, items::GetDouble(r, kLonSeconds),
                          g.coordAHemisphere};
}

void Write(Register& r, bool lat, const Coordinate& c) {
  SwpSuGPSSettings& g = r.RgGPSSettings;
  (lat ? g.coordB : g.coordA) = c.degrees;
  (lat ? g.coordBMinutes : g.coordAMinutes) = c.minutes;
  items::PutDouble(r, lat ? kLatSeconds : kLonSeconds, c.seconds);
  (lat ? g.coordBHemisphere : g.coordAHemisphere) = c.negative;
}

template <bool Lat>
void GetPosition(Items& it, GetCall& c) {
  const Register* r = Check(it, c.rgId, Lat ? "vlGetLatitude" : "vlGetLongitude");
  if (!r) return;
  if (r->RgGPSSettings.gpsState == 0) {
    c.value = it.noValue();
    return;
  }
  const Coordinate p = Read(*r, Lat);
  const QString letter = p.negative != 0 ? (Lat ? "S" : "W") : (Lat ? "N" : "E");
  const QString sep = it.regional.decimalSep();
  const QString head = strings::FormatMask(p.degrees, "##0", sep) + it.unitText(unit::kDegree) +
                       ' ' + strings::FormatMask(p.minutes, "00", sep);
  if (r->RgGPSSettings.positionFormat == 0) {
    c.value = head + "' " + strings::FormatMask(p.seconds, "00.000", sep) + "'' " + letter;
  } else {
    const double fraction = p.seconds == 0 ? 0 : 1 / (60 / p.seconds);
    c.value = head + strings::FormatMask(fraction, ".0000", sep) + "' " + letter;
  }
}

// Reads the whole text before anything is stored; a text that does not fit the layout changes
// nothing.
template <bool Lat>
bool SetPosition(Items& it, SetCall& c) {
  Register* r = Check(it, c.rgId, Lat ? "vlSetLatitude" : "vlSetLongitude");
  if (!r) return false;
  SwpSuGPSSettings& g = r->RgGPSSettings;
  const QString& t = c.value;
  if (items::IsNone(it, t)) {
    Coordinate p = Read(*r, Lat);
    p.degrees = 0;
    p.minutes = 0;
    p.seconds = 0;
    Write(*r, Lat, p);
    g.gpsState = 0;
    g.gpsOn = 1;
    return true;
  }
  const qsizetype at = t.indexOf(it.unitText(unit::kDegree));
  if (at < 0) return false;
  auto degrees = strings::EgStrToInt32(t.left(at));
  const auto minutes = strings::EgStrToInt32(t.mid(at + 2, 2));
  if (!degrees || !minutes) return false;
  int sign = t.contains(Lat ? 'S' : 'W') ? -1 : 1;
  if (*degrees < 0) {
    // A negative western longitude is eastern.
    if (*degrees == INT32_MIN) return false;
    sign = -sign;
    degrees = -*degrees;
  }
  Coordinate p{*degrees, *minutes, 0, static_cast<uint8_t>(sign < 0 ? 1 : 0)};
  uint8_t format = 0;
  if (t.mid(at + 4, 1) == QStringLiteral("'")) {
    const auto seconds = strings::EgStrToDouble(t.mid(at + 6, 6));
    if (!seconds) return false;
    p.seconds = *seconds;
  } else {
    const QString digits = t.mid(at + 5, 4);
    if (digits.size() != 4) return false;
    for (QChar d : digits)
      if (d < '0' || d > '9') return false;
    p.seconds = digits.toInt() / 10000.0 * 60;
    format = 1;
  }
  Write(*r, Lat, p);
  g.positionFormat = format;
  g.gpsState = 1;
  g.gpsOn = 1;
  return true;
}

}  // namespace

const ItemFamily& GpsItems() {
  const FieldRef shared[] = {VDK_FIELD(RgGPSSettings, gpsState), VDK_FIELD(RgGPSSettings, gpsOn),
                             VDK_FIELD(RgGPSSettings, positionFormat)};
  static const ItemFamily family{
      "GPS position",
      {
          {{11457},
           ItemShape::C,
           GetPosition<false>,
           SetPosition<false>,
           0,
           {shared[0], shared[1], shared[2], VDK_FIELD(RgGPSSettings, coordA),
            VDK_FIELD(RgGPSSettings, coordAMinutes), kLonSeconds,
            VDK_FIELD(RgGPSSettings, coordAHemisphere)}},
          {{11458},
           ItemShape::C,
           GetPosition<true>,
           SetPosition<true>,
           0,
           {shared[0], shared[1], shared[2], VDK_FIELD(RgGPSSettings, coordB),
            VDK_FIELD(RgGPSSettings, coordBMinutes), kLatSeconds,
            VDK_FIELD(RgGPSSettings, coordBHemisphere)}},
      }};
  return family;
}

}  // namespace vdk
