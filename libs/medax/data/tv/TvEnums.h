// Enumerations of the digital-TV results. Each is a 32-bit value (type code 20 on a stream) that
// the results store and return as it comes; the meaning of a number belongs to whoever produces
// or shows it, so most carry no named items. The TV analyzer's own enumerations
// (Sys::Ta::Enum::TvStandard, FFT, MERk::..., ChannelAnalysisMode::...) are in
// setups/Enumerations.h.
#pragma once

#include <cstdint>

#include "values/Enumerations.h"

namespace Sys::Ta::Dvb {

// The enumerations of the measured parameters; the measurement result names them
// Measurement::Enum::X::Type.
struct MeasurementEnum {
  struct PLPType {
    enum Type : uint32_t {};
  };
  struct QAMOrder {
    enum Type : uint32_t {};
  };
  struct OnOff {
    enum Type : uint32_t {};
  };
  struct FEC {
    enum Type : uint32_t {};
  };
  struct CodeRate {
    enum Type : uint32_t {};
  };
  struct PLPPayloadType {
    enum Type : uint32_t {};
  };
  struct TimeIntervalType {
    enum Type : uint32_t {};
  };
  struct PLPMode {
    enum Type : uint32_t {};
  };
  struct AuxStreamType {
    enum Type : uint32_t {};
  };
  struct FFT {
    enum Type : uint32_t {};
  };
  struct GuardInterval {
    enum Type : uint32_t {};
  };
  struct NormalInverse {
    enum Type : uint32_t {};
  };
  struct LockedUnlocked {
    enum Type : uint32_t {};
  };
  struct TimeInterleaver {
    enum Type : uint32_t {};
  };
  struct Hierarchy {
    enum Type : uint32_t {};
  };
  struct Interleaver {
    enum Type : uint32_t {};
  };
  struct SystemIdentification {
    enum Type : uint32_t {};
  };
  struct ParameterSwitchingIndicator {
    enum Type : uint32_t {};
  };
  struct PilotPattern {
    enum Type : uint32_t {};
  };
  struct TSPacketValidity {
    enum Type : uint32_t {};
  };
  struct T2Version {
    enum Type : uint32_t {};
  };
  struct TransmissionSystem {
    enum Type : uint32_t {};
  };
  struct PAPR {
    enum Type : uint32_t {};
  };
  struct L1StreamType {
    enum Type : uint32_t {};
  };
  struct T2BLiteType {
    enum Type : uint32_t {};
  };
  struct LPScrambledType {
    enum Type : uint32_t {};
  };
};

}  // namespace Sys::Ta::Dvb
