// The dataset of the distance-to-fault application: the system dataset whose member 20 holds the
// distance-to-fault setup (id 10), the measured trace (20, "Trace"), the memory trace (25,
// "MemTrace"), the dirty flag (26), the trace status (27) and the cable loss (60).
//
// The setup is read and written in every case; the other members only when the stream's
// parameter is not 10. Reading fills the existing objects and leaves those a file lacks as they
// were.
#pragma once

#include <memory>

#include "data/DtfTraces.h"
#include "data/SystemDataSet.h"
#include "data/ValueDOB.h"
#include "setups/DtfSetup.h"

namespace Kdl::SA {

class DtfDataset : public SystemDataSet {
 public:
  class ApplicationData : public Sys::Serialization::Serializeable {
   public:
    // Builds the six objects in field order; a failure deletes those already built.
    ApplicationData();
    // Deletes in the reverse order of the fields.
    ~ApplicationData() override;
    ApplicationData(const ApplicationData&) = delete;
    ApplicationData& operator=(const ApplicationData&) = delete;

    void registerMembers(Sys::Serialization::MemberMap& map) override;
    void registerUnserializeMembers(Sys::Serialization::MemberMap& map) override;
    void registerSerializeMembers(Sys::Serialization::MemberMap& map) override;

    std::unique_ptr<DtfSetup> setup;
    std::unique_ptr<Sys::SA::DtfSpectrumDOB> trace;
    std::unique_ptr<Sys::SA::DtfMemoryDOB> memoryTrace;
    std::unique_ptr<Sys::ValueDOB<bool>> dirtyFlag;
    std::unique_ptr<Sys::ValueDOB<unsigned>> traceStatus;
    std::unique_ptr<Sys::ValueDOB<double>> cableLossNumericalResult;

   private:
    void registerResults(Sys::Serialization::MemberMap& map);
  };

  DtfDataset() = default;

  void registerMembers(Sys::Serialization::MemberMap& map) override;

  DtfSetup* getSetup() { return applicationData.setup.get(); }
  Sys::SA::DtfSpectrumDOB* getTraceDOB() { return applicationData.trace.get(); }
  Sys::SA::DtfMemoryDOB* getMemoryTraceDOB() { return applicationData.memoryTrace.get(); }
  Sys::ValueDOB<bool>* getDirtyFlagDOB() { return applicationData.dirtyFlag.get(); }
  Sys::ValueDOB<double>* getCableLossDOB() {
    return applicationData.cableLossNumericalResult.get();
  }

  ApplicationData applicationData;
};

}  // namespace Kdl::SA
