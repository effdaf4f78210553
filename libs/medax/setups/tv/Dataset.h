// The dataset of the TV analyzer: the system dataset (members 10 and 15) and the application data
// (member 20) holding 10 the setup, 20 the measurement result, 30 the MPEG information. Every
// object exists from construction on, so members missing from a file keep their constructed
// values; a read is not undone when it fails half-way (the caller drops the dataset).
#pragma once

#include <memory>

#include "data/SystemDataSet.h"
#include "data/tv/Measurement.h"
#include "data/tv/Mpeg.h"
#include "setups/tv/Setup.h"

namespace Kdl::Ta::Dvb {

class Dataset : public Kdl::SA::SystemDataSet {
 public:
  class ApplicationData : public Sys::Serialization::Serializeable {
   public:
    // The setup without a host, then the two data objects ("Ta::Dvb::MeasurementDOB",
    // "Ta::Dvb::MpegDOB", id 0, private blocks).
    ApplicationData();
    // The MPEG information first, then the measurement result, then the setup.
    ~ApplicationData() override;
    ApplicationData(const ApplicationData&) = delete;
    ApplicationData& operator=(const ApplicationData&) = delete;

    void registerMembers(Sys::Serialization::MemberMap& map) override;

    std::unique_ptr<Setup> setup;
    std::unique_ptr<Sys::Ta::Dvb::MeasurementDOB> measurement;
    std::unique_ptr<Sys::Ta::Dvb::MpegDOB> mpeg;
  };

  Dataset() = default;

  void registerMembers(Sys::Serialization::MemberMap& map) override;

  Setup& getSetup() { return *applicationData.setup; }
  const Setup& getSetup() const { return *applicationData.setup; }
  Sys::Ta::Dvb::MeasurementDOB& getMeasurement() { return *applicationData.measurement; }
  const Sys::Ta::Dvb::MeasurementDOB& getMeasurement() const {
    return *applicationData.measurement;
  }
  Sys::Ta::Dvb::MpegDOB& getMpeg() { return *applicationData.mpeg; }
  const Sys::Ta::Dvb::MpegDOB& getMpeg() const { return *applicationData.mpeg; }

  ApplicationData applicationData;
};

}  // namespace Kdl::Ta::Dvb
