/*
 * Looks up a unit's display text and inter-process code in two tables indexed by its number, so
 * both must follow the enumeration's order.
 */
#include "Runtime/Unit.h"

#include <array>

namespace Sys::Unit {
namespace {

constexpr std::array<const char*, 29> kTexts = {
    "",        "dBm",   "dbmV", "dBuV", "dB", "V",   "A",    "W",    "dBuV/m",  "dBuA/m",
    "V/m",     "W/m^2", "m",    "s",    "Ft", "Deg", "Hz",   "%",    "Lines/s", "Ohm",
    "Siemens", "rho",   "mrho", "",     "F",  "H",   "Mile", "dB/m", "?"};

constexpr std::array<uint32_t, 29> kIpcCodes = {69, 72, 73,  71,  70,  80,  86,  81,  74, 75,
                                                82, 83, 84,  77,  85,  87,  76,  79,  78, 96,
                                                97, 98, 104, 100, 101, 102, 103, 135, 104};

}  // namespace

std::string toString(Type unit) {
  // Any 32-bit number can arrive as a Type: 28 finds the last entry, 29 takes the fallback, and
  // both give "?".
  return unit < kTexts.size() ? kTexts[unit] : "?";
}

uint32_t toIpcCode(Type unit) {
  return unit < kIpcCodes.size() ? kIpcCodes[unit] : 104;
}

}  // namespace Sys::Unit
