// The dataset of the network-analyzer application: the system dataset whose member 20 holds the
// network-analyzer setup (id 10) and, for each of the two measurement channels, the trace, the
// memory trace and the channel's results, plus two limit lines and the vector voltmeter:
//
//   channel 1: 20 trace ("Trace1"), 25 memory trace, 26 sweep-incomplete flag, 27 trace status,
//              60 electrical cable length, 62 cable loss
//   channel 2: 80, 85, 86, 87 (the channel-1 ids plus 60), 61 cable length, 64 cable loss
//   50, 51 limit lines ("Limit Line1", "Limit Line2"), 63 vector voltmeter
//
// The setup is read and written in every case; the results only when the stream's parameter is
// not 10. Reading fills the existing objects and leaves those a file lacks as they were.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "data/NaTraces.h"
#include "data/SystemDataSet.h"
#include "data/ValueDOB.h"
#include "datasets/SaDataset.h"
#include "setups/NaSetup.h"

namespace Kdl::SA {

class NaDataset : public SystemDataSet {
 public:
  static constexpr uint32_t kChannels = 2;

  class ApplicationData : public Sys::Serialization::Serializeable {
   public:
    // The setup, then channel 1 (trace, memory trace, sweep-incomplete flag, trace status, cable
    // length, cable loss), then channel 2, then the vector voltmeter and the limit lines.
    ApplicationData();
    // Deletes in the reverse order of the fields below.
    ~ApplicationData() override;
    ApplicationData(const ApplicationData&) = delete;
    ApplicationData& operator=(const ApplicationData&) = delete;

    void registerMembers(Sys::Serialization::MemberMap& map) override;
    void registerUnserializeMembers(Sys::Serialization::MemberMap& map) override;
    void registerSerializeMembers(Sys::Serialization::MemberMap& map) override;

    // Index 0 is channel 1, index 1 channel 2.
    std::unique_ptr<NaSetup> setup;
    std::array<std::unique_ptr<Sys::SA::NaSpectrumDOB>, kChannels> trace;
    std::array<std::unique_ptr<Sys::SA::NaMemoryDOB>, kChannels> memTrace;
    std::array<std::unique_ptr<Sys::ValueDOB<bool>>, kChannels> sweepIncompleteFlag;
    std::array<std::unique_ptr<Sys::ValueDOB<unsigned>>, kChannels> traceStatus;
    std::unique_ptr<SaLimitLineDOB> limitLine1;
    std::unique_ptr<SaLimitLineDOB> limitLine2;
    std::array<std::unique_ptr<Sys::ValueDOB<double>>, kChannels> electricalCableLength;
    std::array<std::unique_ptr<Sys::ValueDOB<double>>, kChannels> cableLoss;
    std::unique_ptr<Sys::SA::CVectorVoltmeterDOBBase> vectorVoltmeter;

   private:
    void registerResults(Sys::Serialization::MemberMap& map);
  };

  NaDataset() = default;

  void registerMembers(Sys::Serialization::MemberMap& map) override;

  // The channel argument is 0 or 1; any other raises std::out_of_range.
  NaSetup* getSetup() { return applicationData.setup.get(); }
  Sys::SA::NaSpectrumDOB* getTraceDOB(uint32_t channel);
  Sys::SA::NaMemoryDOB* getMemoryTraceDOB(uint32_t channel);
  Sys::ValueDOB<bool>* getSweepIncompleteFlagDOB(uint32_t channel);
  // Index 0 and 1; null for any other index.
  SaLimitLineDOB* getLimitLineDOB(uint32_t index);
  Sys::ValueDOB<double>* getElectricalCableLengthDOB(uint32_t channel);
  Sys::ValueDOB<double>* getCableLossDOB(uint32_t channel);
  Sys::SA::CVectorVoltmeterDOBBase* getVectorVoltmeterDOB() {
    return applicationData.vectorVoltmeter.get();
  }

  ApplicationData applicationData;
};

}  // namespace Kdl::SA
