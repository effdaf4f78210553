// Enumerations of the instrument setups that the measurement data and the system data store.
// Each is a 32-bit value (type code 20 on a stream); items are numbered from 0 and their meanings
// belong to the groups that use them. EnumTraits gives the item count of the enumerations that
// an EnumSetting is built over.
#pragma once

#include <cstdint>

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
enum class IsotropicAntennaDirection : uint32_t {};
enum class RfInput : uint32_t {};
enum class ScaleType : uint32_t {};
// 0 "dBm", 1 "dbmV", 2 "dBuV", 3 "V", 4 "W", 5 "dBuV/m", 6 "dBuA/m", 7 "V/m", 8 "W/m^2".
enum class AmptUnit : uint32_t {};
enum class ReflectionCoefficientUnit : uint32_t {};
// The bridge of the network-analyzer and distance-to-fault traces; 4 after a trace reset.
enum class BridgeMode : uint32_t {};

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
inline ObsoleteDtfMeasurementFormat::Type toObsoleteDtfMeasurementFormat(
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

KDL_ENUM_ITEMS(OffOnType, 2);
KDL_ENUM_ITEMS(LengthUnitType, 2);
KDL_ENUM_ITEMS(GpsPositionFormatType, 2);
KDL_ENUM_ITEMS(Bnc1Mode, 3);
KDL_ENUM_ITEMS(MarkerType, 2);
KDL_ENUM_ITEMS(TraceDetector, 7);
KDL_ENUM_ITEMS(TraceMode, 4);
KDL_ENUM_ITEMS(TraceMathMode, 3);
KDL_ENUM_ITEMS(RfInput, 5);
KDL_ENUM_ITEMS(ScaleType, 2);
KDL_ENUM_ITEMS(AmptUnit, 9);

}  // namespace Kdl::Common
