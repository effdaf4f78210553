// The dataset of the spectrum-analyzer application: the system dataset whose member 20 holds the
// spectrum setup (id 0) and every result that a spectrum dataset file can carry:
//
//   1 trace1 ("Trace1")            6 trace2 ("Trace2")        2, 7 memory traces ("MemoryTrace")
//   3 dirtyFlag                    4 traceStatus              20 frequency counter
//   30 channel power               31 occupied bandwidth      32 TDMA power
//   33 adjacent-channel power      34 its limit results       35 harmonic distortion
//   36 AM modulation depth         37 emission-mask limit line 38 emission-mask limit results
//   40, 41 limit lines             100 shoulder attenuation   101 carrier to noise
//
// The setup is read and written in every case; the results only when the stream's parameter is
// not 10. Reading leaves every result that the file lacks as it was: the dataset never resets
// its results itself.
#pragma once

#include <cstdint>

#include "data/SpectrumResults.h"
#include "data/SpectrumTraces.h"
#include "data/SystemDataSet.h"
#include "data/ValueDOB.h"
#include "setups/SaSetup.h"

namespace Kdl::SA {

using SaLimitLineDOB = Sys::SA::LimitLineTraceDOBBase<double, float, Sys::SA::kSpectrumPoints>;

// The two flags that a spectrum dataset reports for its traces.
struct SaTraceState {
  // dirtyFlag, or any of bits 8, 14 and 15 of traceStatus.
  bool stateFlag = false;
  // Bit 9 of traceStatus.
  bool secondFlag = false;
};

class SaDataset : public SystemDataSet {
 public:
  class ApplicationData : public Sys::Serialization::Serializeable {
   public:
    ApplicationData();
    ApplicationData(const ApplicationData&) = delete;
    ApplicationData& operator=(const ApplicationData&) = delete;

    void registerMembers(Sys::Serialization::MemberMap& map) override;
    void registerUnserializeMembers(Sys::Serialization::MemberMap& map) override;
    void registerSerializeMembers(Sys::Serialization::MemberMap& map) override;

    // Built in this order, destroyed in the reverse order.
    SaSetup setup;
    Sys::SA::HvmSpectrumDOB trace1;
    Sys::SA::HvmSpectrumDOB trace2;
    Sys::SA::HvmMemoryDOB memoryTrace1;
    Sys::SA::HvmMemoryDOB memoryTrace2;
    Sys::ValueDOB<bool> dirtyFlag;
    Sys::SA::FreqCountDOB freqCount;
    Sys::ValueDOB<double> channelPower;
    Sys::SA::COccupiedBandwidthDOBBase occupiedBandwidth;
    Sys::ValueDOB<double> tdmaPower;
    Sys::SA::AdjacentChannelPowerDOB adjacentChannelPower;
    Sys::SA::AdjacentChannelPowerLimitsDOB adjacentChannelPowerLimits;
    Sys::SA::ThdResultDOB thdResult;
    Sys::SA::AmModDepthDOB amModDepth;
    SaLimitLineDOB semLimitLine;
    Sys::SA::SemLimitsDOB semLimits;
    SaLimitLineDOB limitLine1;
    SaLimitLineDOB limitLine2;
    Sys::Ta::Dvb::ShoulderAttenuationDOB shoulderAttenuation;
    Sys::ValueDOB<unsigned> traceStatus;
    Sys::ValueDOB<double> carrierNoise;

   private:
    void registerResults(Sys::Serialization::MemberMap& map);
  };

  SaDataset() = default;

  void registerMembers(Sys::Serialization::MemberMap& map) override;

  SaSetup* getSetup() { return &applicationData.setup; }
  // Index 1 gives the second trace, every other index the first.
  Sys::SA::HvmSpectrumDOB* getTraceDOB(uint32_t index);
  Sys::SA::HvmMemoryDOB* getMemoryTraceDOB(uint32_t index);
  // Index 0 and 1; null for any other index.
  SaLimitLineDOB* getLimitLineDOB(uint32_t index);
  // Marker `index` of the first trace; null beyond the six markers.
  Sys::SA::HvmMarker* getHvmMarker(uint32_t index);
  Sys::ValueDOB<bool>* getDirtyFlagDOB() { return &applicationData.dirtyFlag; }
  Sys::ValueDOB<unsigned>* getTraceStatusDOB() { return &applicationData.traceStatus; }
  Sys::SA::FreqCountDOB* getFreqCountDOB() { return &applicationData.freqCount; }
  Sys::ValueDOB<double>* getChannelPowerDOB() { return &applicationData.channelPower; }
  Sys::SA::COccupiedBandwidthDOBBase* getOccupiedBandwidthDOB() {
    return &applicationData.occupiedBandwidth;
  }
  Sys::ValueDOB<double>* getTdmaPowerDOB() { return &applicationData.tdmaPower; }
  Sys::SA::AdjacentChannelPowerDOB* getAdjacentChannelPowerDOB() {
    return &applicationData.adjacentChannelPower;
  }
  Sys::SA::AdjacentChannelPowerLimitsDOB* getAdjacentChannelPowerLimitsDOB() {
    return &applicationData.adjacentChannelPowerLimits;
  }
  Sys::SA::ThdResultDOB* getThdResultDOB() { return &applicationData.thdResult; }
  Sys::SA::AmModDepthDOB* getAmModDepthDOB() { return &applicationData.amModDepth; }
  SaLimitLineDOB* getSemLimitLineDOB() { return &applicationData.semLimitLine; }
  Sys::SA::SemLimitsDOB* getSemLimitsDOB() { return &applicationData.semLimits; }
  Sys::Ta::Dvb::ShoulderAttenuationDOB* getShoulderAttenuationDOB() {
    return &applicationData.shoulderAttenuation;
  }
  Sys::ValueDOB<double>* getCarrierNoiseDOB() { return &applicationData.carrierNoise; }

  // The trace flags from dirtyFlag and traceStatus.
  SaTraceState getTraceState() const;

  ApplicationData applicationData;
};

}  // namespace Kdl::SA
