/*
 * Lists a spectrum dataset's members by numeric id for reading and writing, and hands out pointers
 * into its results. SaDataset::registerMembers puts applicationData behind the base class's
 * members; applicationData then registers its setup through one hook and its results through
 * separate read and write hooks, which share registerResults so that both directions use the same
 * ids.
 */
#include "datasets/SaDataset.h"

#include "Serialization/Members.h"

namespace Kdl::SA {

using Sys::Serialization::Var;

// Both memory traces carry the same name, so only their ids, 2 and 7, tell them apart in the
// member map.
SaDataset::ApplicationData::ApplicationData()
    : trace1("Trace1"),
      trace2("Trace2"),
      memoryTrace1("MemoryTrace"),
      memoryTrace2("MemoryTrace"),
      dirtyFlag("DirtyFlag"),
      freqCount("FreqCount"),
      channelPower("CHannelPower"),
      occupiedBandwidth("OccupiedBandwidth"),
      tdmaPower("TdmaPower"),
      adjacentChannelPower("AdjacentChannelPower"),
      adjacentChannelPowerLimits("AdjacentChannelPowerLimits"),
      thdResult("ThdResultDOB"),
      amModDepth("AmModDepthDOB"),
      semLimitLine("SemLimitLine"),
      semLimits("SemLimits"),
      limitLine1("LimitLine[0]"),
      limitLine2("LimitLine[1]"),
      shoulderAttenuation("ShoulderAttenuationData"),
      traceStatus("TraceStatus"),
      carrierNoise("CarrierNoise") {}

void SaDataset::ApplicationData::registerMembers(Sys::Serialization::MemberMap& map) {
  map.add(0, Var(setup));
}

void SaDataset::ApplicationData::registerUnserializeMembers(Sys::Serialization::MemberMap& map) {
  registerResults(map);
}

void SaDataset::ApplicationData::registerSerializeMembers(Sys::Serialization::MemberMap& map) {
  // Only this write hook tests the parameter; the read hook registers the results whatever its
  // value.
  if (map.param != 10) registerResults(map);
}

// The ids tie stored data to members: renumbering one would break reading of existing files. Id 20
// here lies inside applicationData, apart from the dataset's own member 20.
void SaDataset::ApplicationData::registerResults(Sys::Serialization::MemberMap& map) {
  map.add(1, Var(trace1));
  map.add(2, Var(memoryTrace1));
  map.add(3, Var(dirtyFlag));
  map.add(4, Var(traceStatus));
  map.add(6, Var(trace2));
  map.add(7, Var(memoryTrace2));
  map.add(20, Var(freqCount));
  map.add(30, Var(channelPower));
  map.add(31, Var(occupiedBandwidth));
  map.add(32, Var(tdmaPower));
  map.add(33, Var(adjacentChannelPower));
  map.add(34, Var(adjacentChannelPowerLimits));
  map.add(35, Var(thdResult));
  map.add(36, Var(amModDepth));
  map.add(37, Var(semLimitLine));
  map.add(38, Var(semLimits));
  map.add(40, Var(limitLine1));
  map.add(41, Var(limitLine2));
  map.add(100, Var(shoulderAttenuation));
  map.add(101, Var(carrierNoise));
}

void SaDataset::registerMembers(Sys::Serialization::MemberMap& map) {
  SystemDataSet::registerMembers(map);
  map.add(20, Var(applicationData));
}

Sys::SA::HvmSpectrumDOB* SaDataset::getTraceDOB(uint32_t index) {
  return index == 1 ? &applicationData.trace2 : &applicationData.trace1;
}

Sys::SA::HvmMemoryDOB* SaDataset::getMemoryTraceDOB(uint32_t index) {
  return index == 1 ? &applicationData.memoryTrace2 : &applicationData.memoryTrace1;
}

SaLimitLineDOB* SaDataset::getLimitLineDOB(uint32_t index) {
  switch (index) {
    case 0:
      return &applicationData.limitLine1;
    case 1:
      return &applicationData.limitLine2;
    default:
      return nullptr;
  }
}

Sys::SA::HvmMarker* SaDataset::getHvmMarker(uint32_t index) {
  // Looks at trace1 only; the cast also gives null when the marker is of another class.
  return dynamic_cast<Sys::SA::HvmMarker*>(applicationData.trace1.getMarker(index));
}

SaTraceState SaDataset::getTraceState() const {
  const uint32_t status = applicationData.traceStatus.value;
  SaTraceState state;
  // For example, status 0x0300 sets both flags, while 0x0200 sets secondFlag alone unless
  // dirtyFlag is true.
  state.stateFlag = applicationData.dirtyFlag.value || (status & 0xC100u) != 0;
  state.secondFlag = (status & 0x0200u) != 0;
  return state;
}

}  // namespace Kdl::SA
