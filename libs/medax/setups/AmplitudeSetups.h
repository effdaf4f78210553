// The amplitude scale of one displayed quantity and the groups it is made of:
//   ReferenceLevelSetup    reference level (rounded to the owner's resolution) and reference
//                          position (0 .. 1, multiples of 0.1); ids 10 level, 15 position
//   ReferenceOffsetSetup   reference offset (-100 .. 100 dB, multiples of 0.1) and its indicator;
//                          ids 10 offset, 15 indicator
//   AmplitudeSetup<R>      a reference level group, a scale range of the table of R and a scale
//                          type; ids 10 reference level group, 15 "ScaleRange", 20 "ScaleType"
// The distance-to-fault and network-analyzer amplitude groups own them.
#pragma once

#include <cstdint>
#include <memory>

#include "setups/SettingsGroup.h"

namespace Kdl::SA {

class ReferenceLevelSetup : public SettingsGroup {
 public:
  // The reference level rounds to multiples of the resolution r: whole numbers when r is 1 (to
  // 10 ulps), multiples of r above 1, multiples of 1 / n below it (n the whole part of 1 / r).
  ReferenceLevelSetup(bool checkOnCommit, bool transactional, double level, double minimum,
                      double maximum, Sys::Unit::Type unit, double resolution, double position);

  Kdl::Common::DoubleSetting* getReferenceLevel() const;
  Kdl::Common::DoubleSetting* getReferencePosition() const;
};

class ReferenceOffsetSetup : public SettingsGroup {
 public:
  ReferenceOffsetSetup(bool checkOnCommit, bool transactional);

  Kdl::Common::DoubleSetting* getReferenceOffset() const;
  Kdl::Common::BoolSetting* getRefOffsetIndicator() const;
};

// The unit of the reference level of an amplitude scale over R.
template <class R>
inline constexpr Sys::Unit::Type kReferenceLevelUnit = Sys::Unit::dB;
template <>
inline constexpr Sys::Unit::Type kReferenceLevelUnit<PhaseRange> = Sys::Unit::Degree;
template <>
inline constexpr Sys::Unit::Type kReferenceLevelUnit<GroupDelayRange> = Sys::Unit::Second;

template <class R>
class AmplitudeSetup : public SettingsGroup {
 public:
  AmplitudeSetup(bool checkOnCommit, bool transactional, double scaleRange, double level,
                 double minimum, double maximum, double resolution, double position)
      : SettingsGroup({checkOnCommit, transactional}) {
    reserveMembers(3);  // the reference level group, two rows
    referenceLevelSetup_ =
        addGroup(Id(10), makeGroup<ReferenceLevelSetup>(checkOnCommit, transactional, level,
                                                        minimum, maximum, kReferenceLevelUnit<R>,
                                                        resolution, position));
    build({EnumDoubleRow<R>(Id(15), "ScaleRange", scaleRange),
           EnumRow<ScaleType>(Id(20), "ScaleType", 1, kNoWrap)});
  }

  ReferenceLevelSetup* getReferenceLevelSetup() const { return referenceLevelSetup_; }
  Kdl::Common::EnumDoubleSetting<R>* getScaleRange() const {
    return get<Kdl::Common::EnumDoubleSetting<R>>(0);
  }
  Kdl::Common::EnumSetting<ScaleType>* getScaleType() const {
    return get<Kdl::Common::EnumSetting<ScaleType>>(1);
  }

 private:
  ReferenceLevelSetup* referenceLevelSetup_;
};

}  // namespace Kdl::SA
