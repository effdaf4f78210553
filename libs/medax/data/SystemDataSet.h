// The root of every instrument dataset: the dataset header (member 10), the instrument-wide
// system data (member 15) and, in each derived dataset, its application data (member 20).
//
// The system data composite holds 85 bnc1Mode, 92 lengthUnit, 128 firstOnOff, 129 gpsOnOff,
// 130 gpsPositionFormat (each an enumerated setting: a composite with member 0) and 132 the GPS
// data (Gps.h). A stream with parameter 10 gets an empty composite.
#pragma once

#include "Common/DatasetBase.h"
#include "Serialization/Member.h"
#include "Serialization/Serializeable.h"
#include "data/Gps.h"
#include "values/EnumSetting.h"
#include "values/Enumerations.h"

namespace Kdl::SA {

class SystemDataSet : public Kdl::Common::Dataset {
 public:
  class SystemApplicationData : public Sys::Serialization::Serializeable {
   public:
    SystemApplicationData();

    void registerMembers(Sys::Serialization::MemberMap& map) override;
    void registerUnserializeMembers(Sys::Serialization::MemberMap& map) override;
    void registerSerializeMembers(Sys::Serialization::MemberMap& map) override;

    // Item 0 metre, 1 foot.
    Kdl::Common::EnumSetting<LengthUnitType> lengthUnit;
    Kdl::Common::EnumSetting<OffOnType> firstOnOff;
    // The position is shown only while this is on.
    Kdl::Common::EnumSetting<OffOnType> gpsOnOff;
    Kdl::Common::EnumSetting<GpsPositionFormatType> gpsPositionFormat;
    Sys::SA::GpsDOB gpsData;
    Kdl::Common::EnumSetting<Bnc1Mode> bnc1Mode;

   private:
    void registerAll(Sys::Serialization::MemberMap& map);
  };

  SystemDataSet() = default;
  SystemDataSet(const SystemDataSet&) = delete;
  SystemDataSet& operator=(const SystemDataSet&) = delete;

  void registerMembers(Sys::Serialization::MemberMap& map) override;

  SystemApplicationData& getSystemApplicationData() { return systemApplicationData; }
  const SystemApplicationData& getSystemApplicationData() const { return systemApplicationData; }

  SystemApplicationData systemApplicationData;
};

}  // namespace Kdl::SA
