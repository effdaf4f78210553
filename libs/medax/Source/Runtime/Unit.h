// The one unit enumeration of the data model, stored as a 32-bit enumeration value.
#pragma once

#include <cstdint>
#include <string>

namespace Sys::Unit {

enum Type : uint32_t {
  None = 0,
  dBm = 1,
  dBmV = 2,
  dBuV = 3,
  dB = 4,
  Volt = 5,
  Ampere = 6,
  Watt = 7,
  dBuV_m = 8,
  dBuA_m = 9,
  Volt_m = 10,
  Watt_m2 = 11,
  Meter = 12,
  Second = 13,
  Feet = 14,
  Degree = 15,
  Hertz = 16,
  Percent = 17,
  LinesPerSecond = 18,
  Ohm = 19,
  Siemens = 20,
  Rho = 21,
  MilliRho = 22,
  NoText = 23,
  Farad = 24,
  Henry = 25,
  Mile = 26,
  dB_m = 27,
  Unknown = 28,
};

// The display text ("dBm", "dbmV", ...); "?" for 28 and every larger number.
std::string toString(Type unit);

// The unit code sent to other processes in change records; 104 for units without a code.
uint32_t toIpcCode(Type unit);

}  // namespace Sys::Unit
