/*
 * Creates the setup, measurement result and MPEG information of a TV dataset and registers them as
 * members below the system dataset's own.
 */
#include "setups/tv/Dataset.h"

#include "Serialization/Members.h"

namespace Kdl::Ta::Dvb {

using Sys::Serialization::Var;

Dataset::ApplicationData::ApplicationData()
    : setup(std::make_unique<Setup>(nullptr)),
      measurement(std::make_unique<Sys::Ta::Dvb::MeasurementDOB>("Ta::Dvb::MeasurementDOB")),
      mpeg(std::make_unique<Sys::Ta::Dvb::MpegDOB>("Ta::Dvb::MpegDOB")) {}

Dataset::ApplicationData::~ApplicationData() {
  // The explicit resets fix the order of destruction, the reverse of construction, whatever order
  // the members are declared in.
  mpeg.reset();
  measurement.reset();
  setup.reset();
}

void Dataset::ApplicationData::registerMembers(Sys::Serialization::MemberMap& map) {
  map.add(10, Var(setup));
  map.add(20, Var(measurement));
  map.add(30, Var(mpeg));
}

void Dataset::registerMembers(Sys::Serialization::MemberMap& map) {
  SystemDataSet::registerMembers(map);
  map.add(20, Var(applicationData));
}

}  // namespace Kdl::Ta::Dvb
