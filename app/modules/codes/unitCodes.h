// The unit codes that a register stores beside its values (one byte each).
#pragma once

#include <cstdint>

namespace vdk::unit {

// These numbers are kept in stored registers, so an existing code must keep its value. They are
// written out one by one because they have gaps, such as 1, 4, 7 and 10.
inline constexpr uint8_t kV = 1;
inline constexpr uint8_t kW = 4;
inline constexpr uint8_t kSecond = 7;
inline constexpr uint8_t kHz = 10;
inline constexpr uint8_t kDegree = 11;
inline constexpr uint8_t kPercent = 14;
inline constexpr uint8_t kDbm = 22;
inline constexpr uint8_t kDbmV = 23;
inline constexpr uint8_t kDbuV = 24;
inline constexpr uint8_t kDb = 25;
inline constexpr uint8_t kVswr = 26;
inline constexpr uint8_t kMetre = 27;
inline constexpr uint8_t kDbuAm = 28;
inline constexpr uint8_t kDbuVm = 29;
inline constexpr uint8_t kFeet = 30;
inline constexpr uint8_t kVm = 31;
inline constexpr uint8_t kBits = 32;
inline constexpr uint8_t kIre = 33;
// The sequence jumps from 33 to 35 here and from 37 to 41 further down, so a unit's code can't be
// found by counting lines.
inline constexpr uint8_t kRho = 35;
inline constexpr uint8_t kMilliRho = 36;
inline constexpr uint8_t kWPerM2 = 37;
inline constexpr uint8_t kPpm = 41;
inline constexpr uint8_t kMiles = 42;

}  // namespace vdk::unit
