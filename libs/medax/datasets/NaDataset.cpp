/*
 * Creates the network-analyzer objects for two channels, ties them to their stored member ids and
 * hands them out by index. The setup goes through registerMembers, the results through
 * registerResults, which the reading hook calls unconditionally and the writing hook unless the
 * stream's parameter is 10. The getters return plain pointers to objects that ApplicationData goes
 * on owning.
 */
#include "datasets/NaDataset.h"

#include <stdexcept>

#include "Serialization/Members.h"

namespace Kdl::SA {

using Sys::Serialization::Var;

namespace {

// The operator[] of std::array need not check its index, so the channel getters pass theirs
// through here first. The argument is unsigned: a caller's -1 arrives as 4294967295 and throws
// too.
uint32_t Channel(uint32_t channel) {
  if (channel >= NaDataset::kChannels) throw std::out_of_range("Channel index out of range");
  return channel;
}

}  // namespace

NaDataset::ApplicationData::ApplicationData() {
  setup = std::make_unique<NaSetup>(kDefaultInstrumentProperties);
  // Names count from 1 and indexes from 0: c = 0 builds "Trace1", c = 1 "Trace2".
  for (uint32_t c = 0; c < kChannels; ++c) {
    const std::string n = std::to_string(c + 1);
    trace[c] = std::make_unique<Sys::SA::NaSpectrumDOB>("Trace" + n, 0, false);
    memTrace[c] = std::make_unique<Sys::SA::NaMemoryDOB>("MemTrace" + n);
    sweepIncompleteFlag[c] = std::make_unique<Sys::ValueDOB<bool>>("SweepIncompleteFlagResult" + n);
    traceStatus[c] = std::make_unique<Sys::ValueDOB<unsigned>>("TraceStatusResult" + n);
    electricalCableLength[c] =
        std::make_unique<Sys::ValueDOB<double>>("ElectricalCableLengthResult" + n);
    cableLoss[c] = std::make_unique<Sys::ValueDOB<double>>("CableLossNumericalResult" + n);
  }
  vectorVoltmeter =
      std::make_unique<Sys::SA::CVectorVoltmeterDOBBase>("VectorVoltmeterNumericalResult");
  limitLine1 = std::make_unique<SaLimitLineDOB>("Limit Line1");
  limitLine2 = std::make_unique<SaLimitLineDOB>("Limit Line2");
}

NaDataset::ApplicationData::~ApplicationData() = default;

void NaDataset::ApplicationData::registerMembers(Sys::Serialization::MemberMap& map) {
  map.add(10, Var(setup));
}

void NaDataset::ApplicationData::registerUnserializeMembers(Sys::Serialization::MemberMap& map) {
  registerResults(map);
}

void NaDataset::ApplicationData::registerSerializeMembers(Sys::Serialization::MemberMap& map) {
  if (map.param != 10) registerResults(map);
}

void NaDataset::ApplicationData::registerResults(Sys::Serialization::MemberMap& map) {
  for (uint8_t c = 0; c < kChannels; ++c) {
    // The offset is 0 or 60, so the second trace gets 20 + 60 = 80 and its status 87, clear of the
    // ids 50 to 64 added below.
    const uint8_t offset = c * 60;
    map.add(20 + offset, Var(trace[c]));
    map.add(25 + offset, Var(memTrace[c]));
    map.add(26 + offset, Var(sweepIncompleteFlag[c]));
    map.add(27 + offset, Var(traceStatus[c]));
  }
  map.add(50, Var(limitLine1));
  map.add(51, Var(limitLine2));
  // These ids do not follow the offset and are written out per channel, with 63 lying between the
  // two cable losses. Stored data is keyed by them, so renumbering would break the reading of
  // existing files.
  map.add(60, Var(electricalCableLength[0]));
  map.add(61, Var(electricalCableLength[1]));
  map.add(62, Var(cableLoss[0]));
  map.add(64, Var(cableLoss[1]));
  map.add(63, Var(vectorVoltmeter));
}

void NaDataset::registerMembers(Sys::Serialization::MemberMap& map) {
  SystemDataSet::registerMembers(map);
  map.add(20, Var(applicationData));
}

Sys::SA::NaSpectrumDOB* NaDataset::getTraceDOB(uint32_t channel) {
  return applicationData.trace[Channel(channel)].get();
}

Sys::SA::NaMemoryDOB* NaDataset::getMemoryTraceDOB(uint32_t channel) {
  return applicationData.memTrace[Channel(channel)].get();
}

Sys::ValueDOB<bool>* NaDataset::getSweepIncompleteFlagDOB(uint32_t channel) {
  return applicationData.sweepIncompleteFlag[Channel(channel)].get();
}

// Unlike the channel getters, a bad index yields null and no exception, so callers must test the
// result.
SaLimitLineDOB* NaDataset::getLimitLineDOB(uint32_t index) {
  switch (index) {
    case 0:
      return applicationData.limitLine1.get();
    case 1:
      return applicationData.limitLine2.get();
    default:
      return nullptr;
  }
}

Sys::ValueDOB<double>* NaDataset::getElectricalCableLengthDOB(uint32_t channel) {
  return applicationData.electricalCableLength[Channel(channel)].get();
}

Sys::ValueDOB<double>* NaDataset::getCableLossDOB(uint32_t channel) {
  return applicationData.cableLoss[Channel(channel)].get();
}

}  // namespace Kdl::SA
