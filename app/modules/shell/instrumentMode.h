// The instrument mode of a dataset, a register or a window: which measurement it holds.
//
// The numbers are those the datasets' application names map to (medax), stored in the register
// records and sweep-window files and reported by the window module; they never change. Stored
// and library fields stay integers: convert with InstrumentModeOf where they are read.
#pragma once

#include <cstdint>
#include <ostream>

namespace vdk {

enum class InstrumentMode : int16_t {
  None = 0,             // a register after a reset: nothing is drawn
  Spectrum = 1,         // spectrum analyzer
  Network = 2,          // network analyzer
  DigitalStandard = 3,  // digital standard
  Distance = 4,         // distance to fault
  PowerMeter = 5,       // power meter
  Receiver = 6,         // receiver (loads nothing)
  Tv = 7,               // TV analyzer
  Wcdma = 8,            // 3GPP WCDMA BTS
  Cdma2000 = 9,         // CDMA2000 BTS
  CableTest = 10,       // antenna and cable test
  Unknown = 11,         // another application name; a window without an active sweep or register
};

// The stored number as a mode (numbers outside the list stay as they are).
constexpr InstrumentMode InstrumentModeOf(int number) {
  return static_cast<InstrumentMode>(number);
}

// The number to store.
constexpr int16_t InstrumentModeNumber(InstrumentMode mode) {
  return static_cast<int16_t>(mode);
}

// The enumerator's name ("Spectrum"), or nullptr for a number outside the list.
constexpr const char* InstrumentModeName(InstrumentMode mode) {
  switch (mode) {
    case InstrumentMode::None:
      return "None";
    case InstrumentMode::Spectrum:
      return "Spectrum";
    case InstrumentMode::Network:
      return "Network";
    case InstrumentMode::DigitalStandard:
      return "DigitalStandard";
    case InstrumentMode::Distance:
      return "Distance";
    case InstrumentMode::PowerMeter:
      return "PowerMeter";
    case InstrumentMode::Receiver:
      return "Receiver";
    case InstrumentMode::Tv:
      return "Tv";
    case InstrumentMode::Wcdma:
      return "Wcdma";
    case InstrumentMode::Cdma2000:
      return "Cdma2000";
    case InstrumentMode::CableTest:
      return "CableTest";
    case InstrumentMode::Unknown:
      return "Unknown";
  }
  return nullptr;
}

// The mode a window-module hook (WinGetInstrumentMode) answers for a window; Unknown while the
// hook is not wired.
template <class Hook>
InstrumentMode InstrumentModeOfWindow(const Hook& hook, int16_t winId) {
  return hook ? InstrumentModeOf(hook(winId)) : InstrumentMode::Unknown;
}

// "Tv (7)", or "InstrumentMode(12)" outside the list; test failures print modes this way.
inline std::ostream& operator<<(std::ostream& os, InstrumentMode mode) {
  if (const char* name = InstrumentModeName(mode))
    return os << name << " (" << InstrumentModeNumber(mode) << ')';
  return os << "InstrumentMode(" << InstrumentModeNumber(mode) << ')';
}

}  // namespace vdk
