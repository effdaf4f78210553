/*
 * Builds the distance-to-fault objects and maps them to member ids through three hooks, one for
 * both directions, one for reading and one for writing, the last two sharing registerResults so
 * that their ids agree.
 */
#include "datasets/DtfDataset.h"

#include "Serialization/Members.h"

namespace Kdl::SA {

using Sys::Serialization::Var;

DtfDataset::ApplicationData::ApplicationData()
    : setup(std::make_unique<DtfSetup>(kDefaultInstrumentProperties)),
      trace(std::make_unique<Sys::SA::DtfSpectrumDOB>("Trace")),
      memoryTrace(std::make_unique<Sys::SA::DtfMemoryDOB>("MemTrace")),
      dirtyFlag(std::make_unique<Sys::ValueDOB<bool>>("DirtyFlag")),
      traceStatus(std::make_unique<Sys::ValueDOB<unsigned>>("TraceStatus")),
      cableLossNumericalResult(
          std::make_unique<Sys::ValueDOB<double>>("CableLossNumericalResult")) {}

DtfDataset::ApplicationData::~ApplicationData() = default;

void DtfDataset::ApplicationData::registerMembers(Sys::Serialization::MemberMap& map) {
  map.add(10, Var(setup));
}

// The parameter is not looked at here: results are taken whenever the stream has them, and a
// stream written with the setup alone simply lacks them.
void DtfDataset::ApplicationData::registerUnserializeMembers(Sys::Serialization::MemberMap& map) {
  registerResults(map);
}

void DtfDataset::ApplicationData::registerSerializeMembers(Sys::Serialization::MemberMap& map) {
  if (map.param != 10) registerResults(map);
}

void DtfDataset::ApplicationData::registerResults(Sys::Serialization::MemberMap& map) {
  map.add(20, Var(trace));
  map.add(25, Var(memoryTrace));
  map.add(26, Var(dirtyFlag));
  map.add(27, Var(traceStatus));
  map.add(60, Var(cableLossNumericalResult));
}

// This 20 does not clash with the trace's 20, since ApplicationData registers its own ids one
// level down.
void DtfDataset::registerMembers(Sys::Serialization::MemberMap& map) {
  SystemDataSet::registerMembers(map);
  map.add(20, Var(applicationData));
}

}  // namespace Kdl::SA
