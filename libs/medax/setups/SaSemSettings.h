// The spectrum-emission-mask group of the spectrum analyzer: the segment table of the mask in
// force (20 segments) and its display and evaluation switches.
//
// Stored ids (in the spectrum setup: 11): 10 "SemInternalStartFreq", 11 the internal stop
// frequency, 12 "SemHiddenSweepPoints", 13 "SemRangeStartStandard", 14 "SemRangeStopStandard",
// 15 "SemRBWStandard", 16 "SemLimitCheckModeStandard", 17 "SemAbsLimitStartStandard",
// 18 "SemAbsLimitStopStandard", 19 "SemRelLimitStartStandard", 20 "SemRelLimitStopStandard",
// 21 "SemNrOfSegmentsInStandard", 22 the second segment counter, 23 "MaxRbwInStandard", 24 the
// second bandwidth value, 25 "ShowSemBar", 26 "RefLevelAdd_10log10_RefChBW_div_RBW".
// The internal stop frequency, the second segment counter and the second bandwidth value carry
// the names of the settings before them; names only reach check messages.
#pragma once

#include "setups/SettingsGroup.h"
#include "setups/SetupParameters.h"

namespace Kdl::SA {

class SaSemSettings : public SettingsGroup {
 public:
  explicit SaSemSettings(const SaSetupParameters& p);

  Kdl::Common::DoubleSetting* getInternalStartFreq() const;
  Kdl::Common::DoubleSetting* getInternalStopFreq() const;
  Kdl::Common::UnsignedIntegerSetting* getHiddenSweepPoints() const;
  Kdl::Common::DoubleVectorSetting* getRangeStartStandard() const;
  Kdl::Common::DoubleVectorSetting* getRangeStopStandard() const;
  Kdl::Common::DoubleVectorSetting* getRbwStandard() const;
  Kdl::Common::EnumVectorSetting<SemLimitCheckMode>* getLimitCheckModeStandard() const;
  Kdl::Common::DoubleVectorSetting* getAbsLimitStartStandard() const;
  Kdl::Common::DoubleVectorSetting* getAbsLimitStopStandard() const;
  Kdl::Common::DoubleVectorSetting* getRelLimitStartStandard() const;
  Kdl::Common::DoubleVectorSetting* getRelLimitStopStandard() const;
  Kdl::Common::UnsignedIntegerSetting* getNrOfSegmentsInStandard() const;
  Kdl::Common::UnsignedIntegerSetting* getSecondSegmentCount() const;
  Kdl::Common::DoubleSetting* getMaxRbwInStandard() const;
  Kdl::Common::DoubleSetting* getSecondBandwidth() const;
  Kdl::Common::EnumSetting<OffOnType>* getShowSemBar() const;
  Kdl::Common::EnumSetting<OffOnType>* getRefLevelAddRefChannelBandwidth() const;
};

}  // namespace Kdl::SA
