// The dataset of the power-meter application: the system dataset whose member 20 holds the
// power-meter setup (id 0) and the sensor's identification (1, "IdentifierDob"), status (2,
// "StatusDob") and values (3, "ValueDob").
//
// The setup is read and written in every case; the results only when the stream's parameter is
// not 10. Reading leaves every result that the file lacks as it was.
#pragma once

#include "data/PowerMeter.h"
#include "data/SystemDataSet.h"
#include "setups/PmSetup.h"

namespace Kdl::SA {

class PmDataset : public SystemDataSet {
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
    PmSetup setup;
    Sys::SA::PmIdentifierDOB identifier;
    Sys::SA::PmStatusDOBBase status;
    Sys::SA::PmValueDOBBase values;

   private:
    void registerResults(Sys::Serialization::MemberMap& map);
  };

  PmDataset() = default;

  void registerMembers(Sys::Serialization::MemberMap& map) override;

  PmSetup* getSetup() { return &applicationData.setup; }
  Sys::SA::PmIdentifierBase* getIdentifier() { return &applicationData.identifier; }
  Sys::SA::PmValueBase* getValues() { return &applicationData.values; }

  ApplicationData applicationData;
};

}  // namespace Kdl::SA
