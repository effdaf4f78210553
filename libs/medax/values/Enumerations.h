// Enumerations of the instrument setups, of the TV-analyzer settings and of the dataset header.
// Each is a 32-bit value (type code 20 on a stream); items are numbered from 0 and their meanings
// belong to the groups that use them: only the items named here are relied on. EnumTraits gives
// the item count of every enumeration that an enumerated setting is built over.
//
// Spelling follows the stored names: an enumeration written `X::Type` is `namespace X { enum Type
// }`, every other one an `enum class`.
#pragma once

#include <cstdint>

#include "Runtime/Unit.h"

enum class OffOnType : uint32_t { Off = 0, On = 1 };
// 0 metre, 1 foot.
enum class LengthUnitType : uint32_t { Meter = 0, Foot = 1 };
// 0 degrees, minutes and seconds; 1 degrees and decimal minutes.
enum class GpsPositionFormatType : uint32_t {
  DegreesMinutesSeconds = 0,
  DegreesDecimalMinutes = 1
};
// 0 external trigger, 1 external reference.
enum class Bnc1Mode : uint32_t { ExternalTrigger = 0, ExternalReference = 1 };
enum class MarkerType : uint32_t {};
// 0 gives a spectrum two detector series, 7 none, any other value one.
enum class TraceDetector : uint32_t {};
enum class TraceMode : uint32_t {};
enum class TraceMathMode : uint32_t {};
enum class TraceMathExpr : uint32_t {};
enum class IsotropicAntennaDirection : uint32_t {};
enum class RfInput : uint32_t {};
enum class ScaleType : uint32_t {};
// The amplitude units, in the order of the unit mapping (UnitMappings.h); items 5 to 8 are the
// field-strength units.
enum class AmptUnit : uint32_t {
  dBm = 0,
  dBmV = 1,
  dBuV = 2,
  Volt = 3,
  Watt = 4,
  dBuV_m = 5,
  dBuA_m = 6,
  Volt_m = 7,
  Watt_m2 = 8,
};
// 0 rho, 1 mrho.
enum class ReflectionCoefficientUnit : uint32_t { Rho = 0, MilliRho = 1 };
// The bridge of the network-analyzer and distance-to-fault traces; 4 after a trace reset.
enum class BridgeMode : uint32_t {};
enum class GatedTriggerMode : uint32_t {};
enum class MarkerDispMode : uint32_t {};
enum class AudioDemodMode : uint32_t {};
enum class AudioDemodSelect : uint32_t {};
enum class MeasMode : uint32_t {};
enum class MeasSelect : uint32_t {};
enum class ChannelPowerMode : uint32_t {};
enum class LevelAdjustState : uint32_t {};
enum class SidebandPosition : uint32_t {};
enum class AdjustSettingsState : uint32_t {};
enum class AcpReferenceMode : uint32_t {};
enum class AcpDisplayMode : uint32_t {};
enum class ThdState : uint32_t {};
enum class SpgColorTable : uint32_t {};
enum class SweepMode : uint32_t {};
enum class TriggerMode : uint32_t {};
enum class TriggerSource : uint32_t {};
enum class TriggerSlope : uint32_t {};
enum class AutoRfAttn : uint32_t {};
enum class DynRange : uint32_t {};
enum class PresBand : uint32_t {};
enum class MatchingPad : uint32_t {};
// How a frequency is entered.
enum class FreqInputMode : uint32_t {
  CenterSpan = 0,
  StartStop = 1,
  Channel = 2,       // from the channel table
  PilotCarrier = 3,  // the 8-VSB pilot carrier frequency
  VisionCarrier = 4,
};
enum class CenterFreqStepSizeMode : uint32_t {};
enum class AccessoryType : uint32_t {};
// The limit check of one emission-mask segment.
enum class SemLimitCheckMode : uint32_t {
  None = 0,
  ReferenceChannel = 1,
  ReferencePeak = 2,
  Absolute = 3,
  Relative = 4,
  AbsoluteAndRelative = 5,
};

// What a network-analyzer or distance-to-fault trace shows. The traces read 1 as y series 1,
// 3, 4 and 6 as y series 2, 7 as y series 3; 9 is a trace's value after reset.
namespace MeasurementFormat {
enum Type : uint32_t {};
}

// The format coding of older distance-to-fault files: 0, 1, 2, 3 stand for the formats 0, 3, 4
// and 9.
namespace ObsoleteDtfMeasurementFormat {
enum Type : uint32_t {};
}

// The older coding of a format: 3 gives 1, 4 gives 2, 9 gives 3, every other format 0.
inline ObsoleteDtfMeasurementFormat::Type convertToObsoleteDtfMeasurementFormat(
    MeasurementFormat::Type format) {
  switch (static_cast<uint32_t>(format)) {
    case 3:
      return ObsoleteDtfMeasurementFormat::Type{1};
    case 4:
      return ObsoleteDtfMeasurementFormat::Type{2};
    case 9:
      return ObsoleteDtfMeasurementFormat::Type{3};
    default:
      return ObsoleteDtfMeasurementFormat::Type{0};
  }
}

// A format in the older coding: 1 gives 3, 2 gives 4, 3 gives 9, every other code 0.
inline MeasurementFormat::Type convertObsoleteDtfMeasurementFormat(
    ObsoleteDtfMeasurementFormat::Type old) {
  switch (static_cast<uint32_t>(old)) {
    case 1:
      return MeasurementFormat::Type{3};
    case 2:
      return MeasurementFormat::Type{4};
    case 3:
      return MeasurementFormat::Type{9};
    default:
      return MeasurementFormat::Type{0};
  }
}

// 3 after a network-analyzer trace reset.
namespace NaMeasurementMode {
enum Type : uint32_t {};
}

// 3 after a distance-to-fault trace reset.
namespace DtfMeasurementMode {
enum Type : uint32_t {};
}

namespace NaMarkerMode {
enum Type : uint32_t {};
}
namespace MeasurementType {
enum Type : uint32_t {};
}
namespace SmithChartZoomFactor {
enum Type : uint32_t {};
}
namespace PortNumber {
enum Type : uint32_t {};
}
namespace DtfWarnings {
enum Type : uint32_t {};
}
namespace CalibrationType {
enum Type : uint32_t {};
}
namespace CalibrationPhase {
enum Type : uint32_t {};
}
// 0 dBm, 1 W, 2 dB (UnitMappings.h).
namespace PmPowerUnit {
enum Type : uint32_t {};
}
namespace PmMeasTime {
enum Type : uint32_t {};
}
// 0 dBm, 1 W, 2 dB.
namespace PmFwdDispMode {
enum Type : uint32_t {};
}
namespace PmFwdMeasMode {
enum Type : uint32_t {};
}
// 0 dBm, 1 W, 2 no unit, 3 dB.
namespace PmRflDispMode {
enum Type : uint32_t {};
}
namespace PmStandard {
enum Type : uint32_t {};
}
namespace PmStandardExt {
enum Type : uint32_t {};
}
namespace PmUserVbw {
enum Type : uint32_t {};
}
// The model of the connected sensor; 23 after a reset.
namespace PmModel {
enum Type : uint32_t {};
}

// The enumerations of the TV analyzer that the digital-TV standard, the spectrum-analyzer groups
// and the TV-analyzer settings use by number.
namespace Sys::Ta::Enum {
// 1 DVB-T/H, 2 ISDB-T, 3 DVB-T2; 0 counts as no standard.
namespace TvStandard {
enum Type : uint32_t { None = 0, DvbTH = 1, IsdbT = 2, DvbT2 = 3 };
}
// The three standards of TvStandard numbered from 0.
namespace SelectableTvStandard {
enum Type : uint32_t {};
}
namespace TvStandardSwitchState {
enum Type : uint32_t {};
}
namespace MeasurementMode {
enum Type : uint32_t {};
}
namespace ScaleUnit {
enum Type : uint32_t {};
}
namespace DemodBitStream {
enum Type : uint32_t {};
}
namespace DemodSymbolLoop {
enum Type : uint32_t {};
}
namespace DemodChannelAdaption {
enum Type : uint32_t {};
}
namespace DemodLockCondition {
enum Type : uint32_t {};
}
namespace SidebandPosition {
enum Type : uint32_t {};
}
namespace DemodDvbt2Profile {
enum Type : uint32_t {};
}
namespace FreqEntryMode {
enum Type : uint32_t {};
}
namespace MeasurementListMode::SignallingInfo {
enum Type : uint32_t {};
}
namespace ConstellationDiagramTraceMode {
enum Type : uint32_t {};
}
namespace GainControlStatus {
enum Type : uint32_t {};
}
namespace GainControlMode {
enum Type : uint32_t {};
}
namespace ChannelAnalysisMode::ChannelAnalysisType {
enum Type : uint32_t {};
}
namespace ChannelAnalysisMode::Detector {
enum Type : uint32_t {};
}
namespace ChannelAnalysisMode::TraceMode {
enum Type : uint32_t {};
}
namespace LogStatus {
enum Type : uint32_t {};
}
namespace PolyLineAlgorithm {
enum Type : uint32_t {};
}
namespace MERk::Detector {
enum Type : uint32_t {};
}
namespace MERk::TraceMode {
enum Type : uint32_t {};
}
namespace MERk::SpanUnit {
enum Type : uint32_t {};
}
// The FFT mode that MER(k) and the channel analysis count their carriers by (1 to 6).
namespace FFT {
enum Type : uint32_t {};
}
namespace MPEGDecoderPIDFormat {
enum Type : uint32_t {};
}
namespace MeasurementModeInConfigScreen {
enum Type : uint32_t {};
}
}  // namespace Sys::Ta::Enum

namespace Kdl::Common {

// The number of items of an enumeration that settings are built over.
template <class E>
struct EnumTraits;

// Declares the item count of an enumeration (inside namespace Kdl::Common).
#define KDL_ENUM_ITEMS(E, N)                 \
  template <>                                \
  struct EnumTraits<E> {                     \
    static constexpr uint32_t itemCount = N; \
  }

// The enumerated settings of the setups, the TV-analyzer settings and the dataset header.
KDL_ENUM_ITEMS(OffOnType, 2);
KDL_ENUM_ITEMS(GatedTriggerMode, 2);
KDL_ENUM_ITEMS(NaMeasurementMode::Type, 3);
KDL_ENUM_ITEMS(BridgeMode, 4);
KDL_ENUM_ITEMS(MeasurementType::Type, 2);
KDL_ENUM_ITEMS(MeasurementFormat::Type, 9);
KDL_ENUM_ITEMS(SmithChartZoomFactor::Type, 3);
KDL_ENUM_ITEMS(TraceMathMode, 3);
KDL_ENUM_ITEMS(TraceMathExpr, 2);
KDL_ENUM_ITEMS(MarkerDispMode, 2);
KDL_ENUM_ITEMS(AudioDemodMode, 3);
KDL_ENUM_ITEMS(AudioDemodSelect, 2);
KDL_ENUM_ITEMS(NaMarkerMode::Type, 8);
KDL_ENUM_ITEMS(AmptUnit, 9);
KDL_ENUM_ITEMS(MarkerType, 2);
KDL_ENUM_ITEMS(PmPowerUnit::Type, 3);
KDL_ENUM_ITEMS(PmMeasTime::Type, 3);
KDL_ENUM_ITEMS(PmFwdDispMode::Type, 3);
KDL_ENUM_ITEMS(PmFwdMeasMode::Type, 2);
KDL_ENUM_ITEMS(PmRflDispMode::Type, 4);
KDL_ENUM_ITEMS(PmStandard::Type, 9);
KDL_ENUM_ITEMS(PmStandardExt::Type, 10);
KDL_ENUM_ITEMS(PmUserVbw::Type, 4);
KDL_ENUM_ITEMS(PmModel::Type, 23);
KDL_ENUM_ITEMS(MeasMode, 14);
KDL_ENUM_ITEMS(Sys::Ta::Enum::MeasurementMode::Type, 16);
KDL_ENUM_ITEMS(Sys::Ta::Enum::TvStandard::Type, 4);
KDL_ENUM_ITEMS(Sys::Ta::Enum::SelectableTvStandard::Type, 3);
KDL_ENUM_ITEMS(Sys::Ta::Enum::TvStandardSwitchState::Type, 10);
KDL_ENUM_ITEMS(MeasSelect, 13);
KDL_ENUM_ITEMS(ChannelPowerMode, 2);
KDL_ENUM_ITEMS(LevelAdjustState, 4);
KDL_ENUM_ITEMS(Sys::Ta::Enum::ScaleUnit::Type, 3);
KDL_ENUM_ITEMS(ScaleType, 2);
KDL_ENUM_ITEMS(LengthUnitType, 2);
KDL_ENUM_ITEMS(GpsPositionFormatType, 2);
KDL_ENUM_ITEMS(Bnc1Mode, 3);
KDL_ENUM_ITEMS(ReflectionCoefficientUnit, 2);
KDL_ENUM_ITEMS(DtfMeasurementMode::Type, 3);
KDL_ENUM_ITEMS(PortNumber::Type, 2);
KDL_ENUM_ITEMS(DtfWarnings::Type, 5);
KDL_ENUM_ITEMS(ObsoleteDtfMeasurementFormat::Type, 3);
KDL_ENUM_ITEMS(SidebandPosition, 2);
KDL_ENUM_ITEMS(AdjustSettingsState, 5);
KDL_ENUM_ITEMS(AcpReferenceMode, 4);
KDL_ENUM_ITEMS(AcpDisplayMode, 2);
KDL_ENUM_ITEMS(CalibrationType::Type, 14);
KDL_ENUM_ITEMS(TraceDetector, 7);
KDL_ENUM_ITEMS(ThdState, 3);
KDL_ENUM_ITEMS(SpgColorTable, 6);
KDL_ENUM_ITEMS(SweepMode, 2);
KDL_ENUM_ITEMS(TriggerMode, 5);
KDL_ENUM_ITEMS(TriggerSource, 4);
KDL_ENUM_ITEMS(TriggerSlope, 2);
KDL_ENUM_ITEMS(TraceMode, 4);
KDL_ENUM_ITEMS(AutoRfAttn, 3);
KDL_ENUM_ITEMS(DynRange, 2);
KDL_ENUM_ITEMS(PresBand, 10);
KDL_ENUM_ITEMS(RfInput, 5);
KDL_ENUM_ITEMS(MatchingPad, 4);
KDL_ENUM_ITEMS(FreqInputMode, 5);
KDL_ENUM_ITEMS(CenterFreqStepSizeMode, 2);
KDL_ENUM_ITEMS(CalibrationPhase::Type, 10);
KDL_ENUM_ITEMS(AccessoryType, 6);
KDL_ENUM_ITEMS(Sys::Unit::Type, 28);
KDL_ENUM_ITEMS(Sys::Ta::Enum::FreqEntryMode::Type, 2);
KDL_ENUM_ITEMS(Sys::Ta::Enum::MeasurementListMode::SignallingInfo::Type, 4);
KDL_ENUM_ITEMS(Sys::Ta::Enum::ConstellationDiagramTraceMode::Type, 3);
KDL_ENUM_ITEMS(Sys::Ta::Enum::DemodBitStream::Type, 6);
KDL_ENUM_ITEMS(Sys::Ta::Enum::DemodSymbolLoop::Type, 3);
KDL_ENUM_ITEMS(Sys::Ta::Enum::DemodChannelAdaption::Type, 3);
KDL_ENUM_ITEMS(Sys::Ta::Enum::DemodLockCondition::Type, 2);
KDL_ENUM_ITEMS(Sys::Ta::Enum::SidebandPosition::Type, 2);
KDL_ENUM_ITEMS(Sys::Ta::Enum::DemodDvbt2Profile::Type, 2);
KDL_ENUM_ITEMS(Sys::Ta::Enum::GainControlStatus::Type, 3);
KDL_ENUM_ITEMS(Sys::Ta::Enum::GainControlMode::Type, 2);
KDL_ENUM_ITEMS(Sys::Ta::Enum::ChannelAnalysisMode::ChannelAnalysisType::Type, 2);
KDL_ENUM_ITEMS(Sys::Ta::Enum::ChannelAnalysisMode::Detector::Type, 4);
KDL_ENUM_ITEMS(Sys::Ta::Enum::ChannelAnalysisMode::TraceMode::Type, 4);
KDL_ENUM_ITEMS(Sys::Ta::Enum::LogStatus::Type, 6);
KDL_ENUM_ITEMS(Sys::Ta::Enum::PolyLineAlgorithm::Type, 3);
KDL_ENUM_ITEMS(Sys::Ta::Enum::MERk::Detector::Type, 4);
KDL_ENUM_ITEMS(Sys::Ta::Enum::MERk::TraceMode::Type, 3);
KDL_ENUM_ITEMS(Sys::Ta::Enum::MERk::SpanUnit::Type, 2);
KDL_ENUM_ITEMS(Sys::Ta::Enum::MPEGDecoderPIDFormat::Type, 2);
KDL_ENUM_ITEMS(Sys::Ta::Enum::MeasurementModeInConfigScreen::Type, 6);

// The element enumeration of the emission-mask limit-check lists.
KDL_ENUM_ITEMS(SemLimitCheckMode, 6);

}  // namespace Kdl::Common
