/*
 * Maps the setup to id 0 and the identifier, status and values to ids 1 to 3, with those three
 * registered for every read but for a write only if the stream's parameter is not 10.
 */
#include "datasets/PmDataset.h"

#include "Serialization/Members.h"

namespace Kdl::SA {

using Sys::Serialization::Var;

PmDataset::ApplicationData::ApplicationData()
    : setup(PmSetupParameters{{0, 0}}),
      identifier("IdentifierDob"),
      status("StatusDob"),
      values("ValueDob") {}

void PmDataset::ApplicationData::registerMembers(Sys::Serialization::MemberMap& map) {
  map.add(0, Var(setup));
}

void PmDataset::ApplicationData::registerUnserializeMembers(Sys::Serialization::MemberMap& map) {
  registerResults(map);
}

void PmDataset::ApplicationData::registerSerializeMembers(Sys::Serialization::MemberMap& map) {
  // The 10 is compared with the stream's parameter and is no member id here: the setup sits at 0.
  if (map.param != 10) registerResults(map);
}

void PmDataset::ApplicationData::registerResults(Sys::Serialization::MemberMap& map) {
  map.add(1, Var(identifier));
  map.add(2, Var(status));
  map.add(3, Var(values));
}

void PmDataset::registerMembers(Sys::Serialization::MemberMap& map) {
  SystemDataSet::registerMembers(map);
  map.add(20, Var(applicationData));
}

}  // namespace Kdl::SA
