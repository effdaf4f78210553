/*
 * Gives the system settings their starting values and ties them to the member ids under which they
 * are stored. Reading and writing share one id list, registerAll, but only writing can leave it
 * out.
 */
#include "data/SystemDataSet.h"

#include "Serialization/Members.h"

namespace Kdl::SA {

using Sys::Serialization::Var;

namespace {
constexpr const char* kUnnamed = "<unknown>";
}  // namespace

SystemDataSet::SystemApplicationData::SystemApplicationData()
    : lengthUnit(kUnnamed, false, false, LengthUnitType{0}, false),
      firstOnOff(kUnnamed, false, false, OffOnType{0}, false),
      gpsOnOff(kUnnamed, false, false, OffOnType{0}, false),
      gpsPositionFormat(kUnnamed, false, false, GpsPositionFormatType{0}, false),
      gpsData("Gps Data"),
      bnc1Mode(kUnnamed, false, false, Bnc1Mode{0}, false) {}

// Empty because each direction registers through its own hook below; ids added here would bypass
// the parameter check.
void SystemDataSet::SystemApplicationData::registerMembers(Sys::Serialization::MemberMap&) {}

void SystemDataSet::SystemApplicationData::registerUnserializeMembers(
    Sys::Serialization::MemberMap& map) {
  registerAll(map);
}

void SystemDataSet::SystemApplicationData::registerSerializeMembers(
    Sys::Serialization::MemberMap& map) {
  // Only the write side tests the parameter; a read registers the full list whatever its value.
  if (map.param != 10) registerAll(map);
}

void SystemDataSet::SystemApplicationData::registerAll(Sys::Serialization::MemberMap& map) {
  map.add(85, Var(bnc1Mode));
  map.add(92, Var(lengthUnit));
  map.add(128, Var(firstOnOff));
  map.add(129, Var(gpsOnOff));
  map.add(130, Var(gpsPositionFormat));
  map.add(132, Var(gpsData));
}

void SystemDataSet::registerMembers(Sys::Serialization::MemberMap& map) {
  Dataset::registerMembers(map);
  map.add(15, Var(systemApplicationData));
}

}  // namespace Kdl::SA
