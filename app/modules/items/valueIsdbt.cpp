// ISDB-T TMCC items: system identification, parameter switching indicator, emergency alarm
// broadcasting, partial reception, and the phase shift correction and reserved bits shown as
// "0x" hexadecimal texts.
#include "modules/items/valueTv.h"

namespace vdk {
namespace {

using namespace items::tv;

constexpr TvValue kSystemId = VDK_TV(systemIdentification);
constexpr TvValue kSwitching = VDK_TV(parameterSwitching);
constexpr TvValue kEmergencyAlarm = VDK_TV(emergencyAlarm);
constexpr TvValue kPartialReception = VDK_TV(partialReception);
constexpr TvValue kPhaseShift = VDK_TV(phaseShiftCorrection);
constexpr TvValue kReservedBits = VDK_TV(reservedBits);

QString ShowSwitching(Items& it, uint8_t v, QString&, bool) {
  return SuParamSwitchIndicatorToString(it.lang, v);
}
// A text that is no number from 1 to 256 is refused.
std::optional<uint8_t> ToSwitching(Items& it, const Register&, FieldRef, const QString& text) {
  return SuParamSwitchIndicatorNumber(it.lang, text);
}

// A bit pattern held as a whole number: rounded to 32 bits, "0x" and its digits.
QString ShowBits(Items&, double v, QString&, bool) {
  const double r = general::RoundHalfEven(v);
  const bool fits = r >= -2147483648.0 && r <= 4294967295.0;
  const auto bits = fits ? static_cast<uint32_t>(static_cast<int64_t>(r)) : 0u;
  return general::GnlToHexText(static_cast<int32_t>(bits), 0);
}
std::optional<double> ToBits(Items&, const Register&, FieldRef, const QString& text) {
  return static_cast<double>(general::GnlHexTextToLong(text));
}

}  // namespace

const ItemFamily& IsdbtItems() {
  static const ItemFamily family{"ISDB-T TMCC",
                                 {
                                     PairRow<kSystemId, kSuIsdbSystemId>({12011}),
                                     {{12014},
                                      ItemShape::C,
                                      Get<uint8_t, kSwitching, ShowSwitching>,
                                      Set<uint8_t, kSwitching, ToSwitching>,
                                      0,
                                      Writes(kSwitching)},
                                     PairRow<kEmergencyAlarm, kSuDvbOnOff>({12015}),
                                     PairRow<kPartialReception, kSuDvbOnOff>({12016}),
                                     {{12017},
                                      ItemShape::C,
                                      Get<double, kPhaseShift, ShowBits>,
                                      Set<double, kPhaseShift, ToBits>,
                                      0,
                                      Writes(kPhaseShift)},
                                     {{12018},
                                      ItemShape::C,
                                      Get<double, kReservedBits, ShowBits>,
                                      Set<double, kReservedBits, ToBits>,
                                      0,
                                      Writes(kReservedBits)},
                                 }};
  return family;
}

}  // namespace vdk
