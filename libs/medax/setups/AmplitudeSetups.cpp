#include "setups/AmplitudeSetups.h"

#include <cmath>

#include "Runtime/Compare.h"

namespace Kdl::SA {

using namespace Kdl::Common;

namespace {

enum LevelSlot : size_t { kReferenceLevel, kReferencePosition };
enum OffsetSlot : size_t { kReferenceOffset, kRefOffsetIndicator };

}  // namespace

ReferenceLevelSetup::ReferenceLevelSetup(bool checkOnCommit, bool transactional, double level,
                                         double minimum, double maximum, Sys::Unit::Type unit,
                                         double resolution, double position)
    : SettingsGroup({checkOnCommit, transactional}) {
  const DoubleStepper* positionStepper = makeHelper<LinearDoubleStepper>(0.1);
  // The level's rounder, by its resolution.
  const DoubleRounder* levelRounder = [&]() -> const DoubleRounder* {
    if (Sys::IsDefinitelyGreater(resolution, 1.0, 10))
      return makeHelper<SingleRangeDoubleRounder>(resolution);
    if (Sys::AlmostEqual<double>(resolution, 1.0, 10)) return makeHelper<IntegerDoubleRounder>();
    const double scale = std::trunc(1.0 / resolution);
    // Owners pass 0.1, 0.01 and 1e-10; a resolution without a usable scale rounds to whole
    // numbers.
    const bool usable = scale >= 1 && scale < 1.8e19;
    return makeHelper<SingleRangeDoubleRounder>(usable ? static_cast<uint64_t>(scale) : 1);
  }();
  const DoubleRounder* positionRounder = makeHelper<SingleRangeDoubleRounder>(uint64_t{10});
  build({
      DoubleRow(Id(10), "ReferenceLevel", level, minimum, maximum, unit, levelRounder),
      DoubleRow(Id(15), "ReferencePosition", position, 0.0, 1.0, Sys::Unit::None, positionRounder,
                positionStepper, positionStepper),
  });
}

DoubleSetting* ReferenceLevelSetup::getReferenceLevel() const {
  return get<DoubleSetting>(kReferenceLevel);
}
DoubleSetting* ReferenceLevelSetup::getReferencePosition() const {
  return get<DoubleSetting>(kReferencePosition);
}

ReferenceOffsetSetup::ReferenceOffsetSetup(bool checkOnCommit, bool transactional)
    : SettingsGroup({checkOnCommit, transactional}) {
  const DoubleRounder* tenths = makeHelper<SingleRangeDoubleRounder>(uint64_t{10});
  build({
      DoubleRow(Id(10), "ReferenceOffset", 0.0, -100.0, 100.0, Sys::Unit::dB, tenths),
      BoolRow(Id(15), "RefOffsetIndicator", false),
  });
}

DoubleSetting* ReferenceOffsetSetup::getReferenceOffset() const {
  return get<DoubleSetting>(kReferenceOffset);
}
BoolSetting* ReferenceOffsetSetup::getRefOffsetIndicator() const {
  return get<BoolSetting>(kRefOffsetIndicator);
}

}  // namespace Kdl::SA
