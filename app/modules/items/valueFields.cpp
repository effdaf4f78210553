// The items formed from one field of the register records or from a fixed text: enumerations
// through their translation pairs (T), numbers with a unit (F), plain number texts (P), the dataset
// header's names, date and time, and the blank and heading items.
#include <platform/text.h>

#include <algorithm>

#include "modules/codes/unitCodes.h"
#include "modules/items/itemsCommon.h"
#include "modules/shell/instrumentMode.h"
#include "modules/shell/lang.h"
#include "modules/shell/regional.h"
#include "modules/sweep/rgTests.h"

namespace vdk {
namespace {

using items::Check;

// A name field as shown: cut at its first NUL, control characters as blanks.
QString NameText(const char* field, size_t size) {
  QString text = strings::StrTrimNull(FieldText(field, size));
  for (QChar& ch : text)
    if (ch.unicode() < 32 || ch.unicode() == 127) ch = QChar(' ');
  return text;
}
template <size_t N>
QString NameText(const char (&field)[N]) {
  return NameText(field, N);
}

template <QString (*ToString)(const Lang&, uint8_t), FieldRef Field>
void GetPair(Items& it, GetCall& c) {
  const Register* r = Check(it, c.rgId, "vlGetItem");
  if (r) c.value = ToString(it.lang, items::GetByte(*r, Field));
}

// A floating-point field with a unit text, scaled with a prefix when asked.
template <FieldRef Field, int32_t Unit>
void GetNumber(Items& it, GetCall& c) {
  const Register* r = Check(it, c.rgId, "vlGetItem");
  if (r) vlFormatValue(it, items::GetDouble(*r, Field), Unit, c.value, c.unit, c.autoPrefix);
}

enum class Kind { Byte, Int32, Float, Double };

template <Kind K>
double Read(const Register& r, FieldRef f) {
  if constexpr (K == Kind::Byte) return items::GetByte(r, f);
  if constexpr (K == Kind::Float) return items::GetFloat(r, f);
  if constexpr (K == Kind::Double) return items::GetDouble(r, f);
  int32_t v;
  std::memcpy(&v, items::FieldAt(r, f), sizeof v);
  return v;
}

QString PlainOf(const Items& it, double v, Kind k) {
  const QString sep = it.regional.decimalSep();
  if (k == Kind::Float) return strings::StrPlainNumberSingle(static_cast<float>(v), sep);
  return strings::StrPlainNumber(v, sep);
}

// The plain number text of a field (P), or blank-led.
template <FieldRef Field, Kind K, bool BlankLed = false>
void GetPlain(Items& it, GetCall& c) {
  const Register* r = Check(it, c.rgId, "vlGetItem");
  if (!r) return;
  const QString plain = PlainOf(it, Read<K>(*r, Field), K);
  c.value = BlankLed ? strings::StrBlankLed(plain) : plain;
}

template <int32_t Text>
void GetText(Items& it, GetCall& c) {
  if (it.reg(c.rgId)) c.value = it.text(Text);
}

// 10714 and 10715: a unit of one blank.
void GetBlank(Items& it, GetCall& c) {
  if (it.reg(c.rgId)) c.unit = it.text(10715);
}

void GetNothing(Items&, GetCall&) {}

void GetLayerHeading(Items& it, GetCall& c) {
  if (it.reg(c.rgId)) c.value = QStringLiteral("A  |  B  |  C");
}

void vlGetInstrumentMode(Items& it, GetCall& c) {
  const Register* r = Check(it, c.rgId, "vlGetItem");
  if (!r) return;
  const uint8_t mode = r->RgAdminSettings.instrumentMode;
  const uint8_t meas = r->RgMeasurementSettings.measMode;
  c.value = InstrumentModeOf(mode) == InstrumentMode::Spectrum && (meas == 5 || meas == 11)
                ? it.text(10871)
                : SuInstrModeToString(it.lang, mode);
  c.unit.clear();
}

void vlGetRfInput(Items& it, GetCall& c) {
  const Register* r = Check(it, c.rgId, "vlGetItem");
  if (!r) return;
  c.value = SuRfInputToString(
      it.lang, InstrumentModeOf(r->RgAdminSettings.instrumentMode) == InstrumentMode::Tv
                   ? r->RgDvbSettings.rfInput
                   : r->RgAmplitudeSettings.rfInput);
}

void vlGetIsotropicAntenna(Items& it, GetCall& c) {
  const RegisterExtras* e = it.extras(c.rgId);
  if (e) c.value = e->isotropicAntenna != 0 ? it.text(10918) : QString();
}

// The dataset name (11002) and the operator (11003): trimmed, "- - -" when empty.
template <bool Operator>
void GetName(Items& it, GetCall& c) {
  const Register* r = Check(it, c.rgId, "vlGetItem");
  if (!r) return;
  const QString name =
      (Operator ? NameText(r->SwRgTab.operatorName) : NameText(r->SwRgTab.title)).trimmed();
  c.value = name.isEmpty() ? it.text(11112) : name;
}

// The fixed texts of the instrument: all characters up to the first NUL without the blanks that
// pad a text read back into its field.
void vlGetFirmwareVersion(Items& it, GetCall& c) {
  const Register* r = Check(it, c.rgId, "vlGetItem");
  if (r) c.value = items::TrimRight(NameText(r->RgAdminSettings.headerText4));
}

// The instrument's model (11117) or serial number (11118).
template <bool Serial>
void GetModelText(Items& it, GetCall& c) {
  const Register* r = Check(it, c.rgId, "vlGetItem");
  if (r)
    c.value = items::TrimRight(Serial ? NameText(r->SwRgTab.labelB) : NameText(r->SwRgTab.labelA));
}

void vlGetDate(Items& it, GetCall& c) {
  const Register* r = Check(it, c.rgId, "vlGetItem");
  if (!r) return;
  const SwpSuAdminSettings& a = r->RgAdminSettings;
  const QString sep = QStringLiteral(" / ");
  c.value = QString::number(a.day) + sep + QString::number(a.month) + sep + QString::number(a.year);
}

QString TwoDigits(int16_t v) {
  return v >= 0 && v < 10 ? QStringLiteral("0") + QString::number(v) : QString::number(v);
}

void vlGetTime(Items& it, GetCall& c) {
  const Register* r = Check(it, c.rgId, "vlGetItem");
  if (!r) return;
  const SwpSuAdminSettings& a = r->RgAdminSettings;
  c.value = QString::number(a.hour) + ':' + TwoDigits(a.minute) + ':' + TwoDigits(a.second);
}

}  // namespace

std::array<uint8_t, 5> RgCalibrationFlags(Items& it, int16_t rgId) {
  const RegisterExtras* e = it.extras(rgId);
  if (e && std::any_of(e->calFlags.begin(), e->calFlags.end(), [](uint8_t f) { return f != 0; }))
    return e->calFlags;
  const Register* r = it.swp.reg(rgId);
  // Only the network-analyzer and distance-to-fault traces carry the status code.
  if (!r) return {};
  const InstrumentMode mode = InstrumentModeOf(r->RgAdminSettings.instrumentMode);
  if (mode != InstrumentMode::Network && mode != InstrumentMode::Distance &&
      mode != InstrumentMode::CableTest)
    return {};
  switch (r->SwRgTab.trace1.codeG) {
    case 1:
      return {1, 0, 0, 0, 0};
    case 2:
      return {1, 1, 0, 0, 0};
    case 3:
      return {1, 0, 1, 0, 0};
    case 4:
      return {0, 0, 0, 1, 0};
    default:
      return {};
  }
}

namespace {

void vlGetCalibrationState(Items& it, GetCall& c) {
  if (!it.extras(c.rgId)) return;
  const auto f = RgCalibrationFlags(it, c.rgId);
  c.value = SuCalibrationStateToString(it.lang, CalFlags{f[0], f[1], f[2], f[3], f[4]},
                                       it.lang.programType());
}

// The power-meter standard and video bandwidth exist only for a directional sensor.
template <QString (*ToString)(const Lang&, uint8_t), FieldRef Field>
void GetDirectional(Items& it, GetCall& c) {
  const Register* r = Check(it, c.rgId, "vlGetItem");
  if (!r) return;
  c.value = SwIsDirectionalPowerSensor(it.swp, c.rgId)
                ? ToString(it.lang, items::GetByte(*r, Field))
                : it.noValue();
}

// MER(k) rms when the result is valid.
void vlGetMerKRms(Items& it, GetCall& c) {
  const Register* r = Check(it, c.rgId, "vlGetItem");
  if (!r) return;
  c.value = r->RgDvbDob.merKValid == 1
                ? strings::StrPlainNumber(r->RgDvbDob.merKRms, it.regional.decimalSep())
                : it.noValue();
}

// A number with a fixed count of decimals in unit number `Unit`.
template <FieldRef Field, uint8_t Unit, int Decimals>
void GetFixed(Items& it, GetCall& c) {
  const Register* r = Check(it, c.rgId, "vlGetItem");
  if (!r) return;
  c.unit = it.unitText(Unit);
  c.value = items::FormatExp(it, items::GetDouble(*r, Field), -Decimals, 0, c.unit);
}

// The phase range in degrees or the group-delay range in seconds.
void vlGetPhaseGdRange(Items& it, GetCall& c) {
  const Register* r = Check(it, c.rgId, "vlGetItem");
  if (!r) return;
  const SwpSuChannelAnalysisTraceSettings& s = r->RgChannelAnalysisTraceSettings;
  const bool phase = s.display == 0;
  c.unit = it.unitText(phase ? unit::kDegree : unit::kSecond);
  c.value = items::FormatExp(it, s.trace2Range, phase ? -2 : -9, 0, c.unit);
}

void vlGetGdPkPk(Items& it, GetCall& c) {
  const Register* r = Check(it, c.rgId, "vlGetItem");
  if (!r) return;
  c.unit = it.text(12336) + it.text(12346);
  c.value = items::FormatExp(it, r->RgDvbDob.phaseGdPeakToPeak, -2, 0, c.unit);
}

#define F_(record, member) VDK_FIELD(record, member)

}  // namespace

const ItemFamily& FieldItems() {
  static const ItemFamily family{
      "fields and fixed texts",
      {
          // Blank and heading items.
          {{10714, 10715}, ItemShape::C, GetBlank, nullptr, 0},
          {{12181}, ItemShape::C, GetNothing, nullptr, 0},
          {{11369}, ItemShape::C, GetLayerHeading, nullptr, 0},
          // Spectrum analyzer, trigger, trace and gating.
          {{10733},
           ItemShape::T,
           GetPair<SuMeasFormatToString, F_(RgMeasurementSettings, measFormat)>,
           nullptr,
           0},
          {{10741},
           ItemShape::F,
           GetNumber<F_(RgBandwidthSettings, rbw), strings::kTextHz>,
           nullptr,
           0},
          {{10742},
           ItemShape::F,
           GetNumber<F_(RgBandwidthSettings, vbw), strings::kTextHz>,
           nullptr,
           0},
          {{10743},
           ItemShape::F,
           GetNumber<F_(RgSweepSettings, sweepTime), strings::kTextS>,
           nullptr,
           0},
          {{10746},
           ItemShape::T,
           GetPair<SuDynamicRangeToString, F_(RgAmplitudeSettings, dynamicRange)>,
           nullptr,
           0},
          {{10749},
           ItemShape::T,
           GetPair<SuRfAttenuationToString, F_(RgAmplitudeSettings, autoRfAttenuationMode)>,
           nullptr,
           0},
          {{10756},
           ItemShape::T,
           GetPair<SuTriggerModeToString, F_(RgSweepSettings, triggerMode)>,
           nullptr,
           0},
          {{10922},
           ItemShape::F,
           GetNumber<F_(RgFrequencySettings, freqOffset), strings::kTextHz>,
           nullptr,
           0},
          {{10962},
           ItemShape::T,
           GetPair<SuBncModeToString, F_(RgAdminSettings, bnc1Mode)>,
           nullptr,
           0},
          {{10981}, ItemShape::T, vlGetRfInput, nullptr, 0},
          {{11019},
           ItemShape::F,
           GetNumber<F_(RgMeasurementSettings, burstLength), strings::kTextS>,
           nullptr,
           0},
          {{11099},
           ItemShape::T,
           GetPair<SuTraceMathToString, F_(RgTraceSettings, traceMathMode)>,
           nullptr,
           0},
          {{11116},
           ItemShape::T,
           GetPair<SuDetectorToString, F_(RgTraceSettings, detector)>,
           nullptr,
           0},
          {{11631},
           ItemShape::P,
           GetPlain<F_(RgTraceSettings, traceChanged), Kind::Byte>,
           nullptr,
           0},
          {{11990},
           ItemShape::T,
           GetPair<SuGatedTriggerToString, F_(RgSweepSettings, gatedTriggerEnabled)>,
           nullptr,
           0},
          {{11991},
           ItemShape::T,
           GetPair<SuGateModeToString, F_(RgSweepSettings, gateMode)>,
           nullptr,
           0},
          {{11994},
           ItemShape::F,
           GetNumber<F_(RgSweepSettings, gateDelay), strings::kTextS>,
           nullptr,
           0},
          {{11995},
           ItemShape::F,
           GetNumber<F_(RgSweepSettings, gateLength), strings::kTextS>,
           nullptr,
           0},
          {{11455},
           ItemShape::P,
           GetPlain<F_(RgMarkerSettings, marker1.value48), Kind::Double>,
           nullptr,
           0},
          // Dataset header and instrument.
          {{10863}, ItemShape::T, vlGetInstrumentMode, nullptr, 0},
          {{11002}, ItemShape::C, GetName<false>, nullptr, 0},
          {{11003}, ItemShape::C, GetName<true>, nullptr, 0},
          {{11004}, ItemShape::C, vlGetFirmwareVersion, nullptr, 0},
          {{11005}, ItemShape::C, vlGetDate, nullptr, 0},
          {{11006}, ItemShape::C, vlGetTime, nullptr, 0},
          {{11117}, ItemShape::C, GetModelText<false>, nullptr, 0},
          {{11118}, ItemShape::C, GetModelText<true>, nullptr, 0},
          {{11152}, ItemShape::T, vlGetCalibrationState, nullptr, 0},
          {{10918}, ItemShape::C, vlGetIsotropicAntenna, nullptr, 0},
          // Network analyzer and distance to fault.
          {{10902},
           ItemShape::T,
           GetPair<SuBoolToString, F_(RgMarkerSettings, zoomOn)>,
           nullptr,
           0},
          {{10903},
           ItemShape::P,
           GetPlain<F_(RgMarkerSettings, zoomFactor), Kind::Byte>,
           nullptr,
           0},
          {{11159},
           ItemShape::T,
           GetPair<SuBridgeModeToString, F_(RgMeasurementSettings, bridgeMode)>,
           nullptr,
           0},
          {{11997},
           ItemShape::T,
           GetPair<SuMeasPortToString, F_(RgMeasurementSettings, bridgeMode)>,
           nullptr,
           0},
          // Power meter and vector voltmeter.
          {{11382}, ItemShape::C, GetText<11382>, nullptr, 0},
          {{11383},
           ItemShape::T,
           GetPair<SuPmMeasTimeToString, F_(RgPowerMeterSettings, measTime)>,
           nullptr,
           0},
          {{11387},
           ItemShape::T,
           GetPair<SuPmModelToString, F_(RgPowerMeterSettings, sensorKind)>,
           nullptr,
           0},
          {{11410},
           ItemShape::T,
           GetDirectional<SuPmStandardToString, F_(RgPowerMeterSettings, standardExt)>,
           nullptr,
           0},
          {{11421},
           ItemShape::T,
           GetDirectional<SuPmVbwToString, F_(RgPowerMeterSettings, userVbw)>,
           nullptr,
           0},
          {{11454},
           ItemShape::P,
           GetPlain<F_(RgVectorVoltMeterDob, refEnabled), Kind::Byte>,
           nullptr,
           0},
          // TV analyzer settings, echo pattern and MER(k).
          {{11077},
           ItemShape::F,
           GetNumber<F_(RgDvbSettings, rfFrequency), strings::kTextHz>,
           nullptr,
           0},
          {{11137},
           ItemShape::F,
           GetNumber<F_(RgDvbSettings, occupiedBandwidth), strings::kTextHz>,
           nullptr,
           0},
          {{11138},
           ItemShape::F,
           GetNumber<F_(RgDvbSettings, channelBandwidth), strings::kTextHz>,
           nullptr,
           0},
          {{12134},
           ItemShape::F,
           GetNumber<F_(RgDvbSettings, occupiedBandwidthExt), strings::kTextHz>,
           nullptr,
           0},
          {{12027},
           ItemShape::F,
           GetNumber<F_(RgDvbSettings, carrierNoiseBandwidth), strings::kTextHz>,
           nullptr,
           0},
          {{12028},
           ItemShape::F,
           GetNumber<F_(RgDvbSettings, carrierNoiseOffset), strings::kTextHz>,
           nullptr,
           0},
          {{11242},
           ItemShape::P,
           GetPlain<F_(RgDvbSettings, constellationSymbolCount), Kind::Int32, true>,
           nullptr,
           0},
          {{12133},
           ItemShape::P,
           GetPlain<F_(RgDvbSettings, constellationCellCount), Kind::Int32, true>,
           nullptr,
           0},
          {{11614},
           ItemShape::P,
           GetPlain<F_(RgDvbSettings, echoSpanSeconds), Kind::Double>,
           nullptr,
           0},
          {{11615},
           ItemShape::P,
           GetPlain<F_(RgDvbSettings, echoCentreSeconds), Kind::Double>,
           nullptr,
           0},
          {{11616},
           ItemShape::P,
           GetPlain<F_(RgDvbSettings, echoSpanUnit), Kind::Byte>,
           nullptr,
           0},
          {{11617},
           ItemShape::P,
           GetPlain<F_(RgDvbSettings, referenceOffset), Kind::Double>,
           nullptr,
           0},
          {{12023},
           ItemShape::P,
           GetPlain<F_(RgDvbSettings, shoulderAttenuationOn), Kind::Byte>,
           nullptr,
           0},
          {{12024},
           ItemShape::P,
           GetPlain<F_(RgDvbSettings, frequencyResponseOn), Kind::Byte>,
           nullptr,
           0},
          {{12025},
           ItemShape::P,
           GetPlain<F_(RgDvbSettings, occupiedBandwidthOn), Kind::Byte>,
           nullptr,
           0},
          {{12026},
           ItemShape::P,
           GetPlain<F_(RgDvbSettings, carrierNoiseOn), Kind::Byte>,
           nullptr,
           0},
          {{11618},
           ItemShape::P,
           GetPlain<F_(RgDvbEchoPattern, levelDataLength), Kind::Int32>,
           nullptr,
           0},
          {{11619},
           ItemShape::P,
           GetPlain<F_(RgDvbEchoPattern, firstSampleTime), Kind::Float>,
           nullptr,
           0},
          {{11620},
           ItemShape::P,
           GetPlain<F_(RgDvbEchoPattern, sampleStepSize), Kind::Float>,
           nullptr,
           0},
          {{11621},
           ItemShape::P,
           GetPlain<F_(RgDvbEchoPattern, guardStart), Kind::Float>,
           nullptr,
           0},
          {{11622},
           ItemShape::P,
           GetPlain<F_(RgDvbEchoPattern, guardStop), Kind::Float>,
           nullptr,
           0},
          {{11623},
           ItemShape::P,
           GetPlain<F_(RgDvbEchoPattern, echoDetectionThreshold), Kind::Float>,
           nullptr,
           0},
          {{11624},
           ItemShape::P,
           GetPlain<F_(RgDvbEchoPattern, peakListThreshold), Kind::Double>,
           nullptr,
           0},
          {{11637}, ItemShape::P, GetPlain<F_(RgDvbEchoPattern, valid), Kind::Byte>, nullptr, 0},
          {{11363}, ItemShape::P, vlGetMerKRms, nullptr, 0},
          {{11364}, ItemShape::P, GetPlain<F_(RgDvbDob, merKSamples), Kind::Double>, nullptr, 0},
          {{11365}, ItemShape::P, GetPlain<F_(RgDvbDob, merKValid), Kind::Byte>, nullptr, 0},
          {{11367},
           ItemShape::P,
           GetPlain<F_(RgDvbDob, acquisition), Kind::Byte, true>,
           nullptr,
           0},
          {{11140},
           ItemShape::T,
           GetPair<SuGainControlToString, F_(RgDvbSettings, gainControlStatus)>,
           nullptr,
           0},
          {{11208},
           ItemShape::T,
           GetPair<SuBitstreamToString, F_(RgDvbDob, bitstream)>,
           nullptr,
           0},
          {{11211},
           ItemShape::T,
           GetPair<SuTvStandardToString, F_(RgDvbDob, standard)>,
           nullptr,
           0},
          {{11243},
           ItemShape::T,
           GetPair<SuConstellationTraceModeToString, F_(RgDvbSettings, constellationTraceMode)>,
           nullptr,
           0},
          // Channel analysis.
          {{12135},
           ItemShape::T,
           GetPair<SuChAnTraceModeToString, F_(RgChannelAnalysisTraceSettings, trace1Mode)>,
           nullptr,
           0},
          {{12136},
           ItemShape::T,
           GetPair<SuChAnTraceModeToString, F_(RgChannelAnalysisTraceSettings, trace2Mode)>,
           nullptr,
           0},
          {{12137},
           ItemShape::T,
           GetPair<SuChAnDetectorToString, F_(RgChannelAnalysisTraceSettings, trace1Detector)>,
           nullptr,
           0},
          {{12138},
           ItemShape::T,
           GetPair<SuChAnDetectorToString, F_(RgChannelAnalysisTraceSettings, trace2Detector)>,
           nullptr,
           0},
          {{12139},
           ItemShape::T,
           GetPair<SuPhaseGdFormatToString, F_(RgChannelAnalysisTraceSettings, display)>,
           nullptr,
           0},
          {{12148},
           ItemShape::B,
           GetFixed<F_(RgChannelAnalysisTraceSettings, trace1Range), unit::kDb, 2>,
           nullptr,
           0},
          {{12149}, ItemShape::B, vlGetPhaseGdRange, nullptr, 0},
          {{12156},
           ItemShape::B,
           GetFixed<F_(RgDvbDob, amplitudePeakToPeak), unit::kDb, 2>,
           nullptr,
           0},
          {{12157},
           ItemShape::B,
           GetFixed<F_(RgDvbDob, phaseGdPeakToPeak), unit::kDegree, 2>,
           nullptr,
           0},
          {{12158}, ItemShape::B, vlGetGdPkPk, nullptr, 0},
          {{12159}, ItemShape::P, GetPlain<F_(RgDvbDob, phaseGdSamples), Kind::Double>, nullptr, 0},
      }};
  return family;
}

#undef F_

}  // namespace vdk
