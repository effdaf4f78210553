/*
 * Builds the emission-mask group as one flat table of settings and hands each out through a typed
 * getter. The constructor takes the frequency limits, the minimum span and the two group flags
 * from the mode's record and passes the rows to build in a fixed order. A getter then fetches its
 * setting by position, so the slot enum, the order of the rows and the type named in the getter
 * have to agree.
 */
#include "setups/SaSemSettings.h"

namespace Kdl::SA {

using namespace Kdl::Common;

namespace {

// The settings in building order; setting k is stored under 9 + k (10 to 26).
enum SemSlot : size_t {
  // Slots count from 0, so slot n carries id 10 + n: kRbwStandard is slot 5 and its row has
  // Id(15). A row inserted in the middle moves the later ones, and the enum has to move with them.
  kInternalStartFreq,
  kInternalStopFreq,
  kHiddenSweepPoints,
  kRangeStartStandard,
  kRangeStopStandard,
  kRbwStandard,
  kLimitCheckModeStandard,
  kAbsLimitStartStandard,
  kAbsLimitStopStandard,
  kRelLimitStartStandard,
  kRelLimitStopStandard,
  kNrOfSegmentsInStandard,
  kSecondSegmentCount,
  kMaxRbwInStandard,
  kSecondBandwidth,
  kShowSemBar,
  kRefLevelAdd,
};

// Length of the seven numeric per-segment vectors. The segment counter's upper limit of 20 is a
// separate literal in the constructor, so a change to one has to be carried over to the other.
constexpr uint32_t kSegments = 20;

}  // namespace

SaSemSettings::SaSemSettings(const SaSetupParameters& p)
    : SettingsGroup({p.checkOnCommit, p.transactional}) {
  const auto hz = Sys::Unit::Hertz;
  // Start may rise to fmax - span and stop may fall to fmin + span, which leaves room for the
  // minimum span beyond either. With limits 0 and 1000 and a span of 10, start runs from 0 to 990
  // and stop from 10 to 1000. The ranges are fixed at construction and do not follow each other's
  // current value.
  const double fmin = p.minFrequency, fmax = p.maxFrequency, span = p.minSpan;
  build({
      DoubleRow(Id(10), "SemInternalStartFreq", fmin, fmin, fmax - span, hz),
      DoubleRow(Id(11), "SemInternalStartFreq", fmax, fmin + span, fmax, hz),
      UnsignedRow(Id(12), "SemHiddenSweepPoints", 0, 0, 6300),
      DoubleVectorRow(Id(13), "SemRangeStartStandard", kSegments, fmin, -2e11, 2e11, hz),
      DoubleVectorRow(Id(14), "SemRangeStopStandard", kSegments, fmax, -2e11, 2e11, hz),
      DoubleVectorRow(Id(15), "SemRBWStandard", kSegments, 30000.0, 10000.0, 1000000.0, hz),
      EnumVectorRow<SemLimitCheckMode>(Id(16), "SemLimitCheckModeStandard"),
      DoubleVectorRow(Id(17), "SemAbsLimitStartStandard", kSegments, 0, -400, 400, Sys::Unit::dBm),
      DoubleVectorRow(Id(18), "SemAbsLimitStopStandard", kSegments, 0, -400, 400, Sys::Unit::dBm),
      DoubleVectorRow(Id(19), "SemRelLimitStartStandard", kSegments, 0, -400, 400, Sys::Unit::dB),
      DoubleVectorRow(Id(20), "SemRelLimitStopStandard", kSegments, 0, -400, 400, Sys::Unit::dB),
      UnsignedRow(Id(21), "SemNrOfSegmentsInStandard", 0, 0, 20),
      UnsignedRow(Id(22), "SemNrOfSegmentsInStandard", 0, 0, 19),
      DoubleRow(Id(23), "MaxRbwInStandard", 30000.0, 10000.0, 1000000.0, hz),
      DoubleRow(Id(24), "MaxRbwInStandard", 0.0, 0.0, 502000.0, hz),
      EnumRow<OffOnType>(Id(25), "ShowSemBar", 1, kWrap),
      EnumRow<OffOnType>(Id(26), "RefLevelAdd_10log10_RefChBW_div_RBW", 0, kWrap),
  });
}

DoubleSetting* SaSemSettings::getInternalStartFreq() const {
  return get<DoubleSetting>(kInternalStartFreq);
}
DoubleSetting* SaSemSettings::getInternalStopFreq() const {
  return get<DoubleSetting>(kInternalStopFreq);
}
UnsignedIntegerSetting* SaSemSettings::getHiddenSweepPoints() const {
  return get<UnsignedIntegerSetting>(kHiddenSweepPoints);
}
DoubleVectorSetting* SaSemSettings::getRangeStartStandard() const {
  return get<DoubleVectorSetting>(kRangeStartStandard);
}
DoubleVectorSetting* SaSemSettings::getRangeStopStandard() const {
  return get<DoubleVectorSetting>(kRangeStopStandard);
}
DoubleVectorSetting* SaSemSettings::getRbwStandard() const {
  return get<DoubleVectorSetting>(kRbwStandard);
}
EnumVectorSetting<SemLimitCheckMode>* SaSemSettings::getLimitCheckModeStandard() const {
  return get<EnumVectorSetting<SemLimitCheckMode>>(kLimitCheckModeStandard);
}
DoubleVectorSetting* SaSemSettings::getAbsLimitStartStandard() const {
  return get<DoubleVectorSetting>(kAbsLimitStartStandard);
}
DoubleVectorSetting* SaSemSettings::getAbsLimitStopStandard() const {
  return get<DoubleVectorSetting>(kAbsLimitStopStandard);
}
DoubleVectorSetting* SaSemSettings::getRelLimitStartStandard() const {
  return get<DoubleVectorSetting>(kRelLimitStartStandard);
}
DoubleVectorSetting* SaSemSettings::getRelLimitStopStandard() const {
  return get<DoubleVectorSetting>(kRelLimitStopStandard);
}
UnsignedIntegerSetting* SaSemSettings::getNrOfSegmentsInStandard() const {
  return get<UnsignedIntegerSetting>(kNrOfSegmentsInStandard);
}
UnsignedIntegerSetting* SaSemSettings::getSecondSegmentCount() const {
  return get<UnsignedIntegerSetting>(kSecondSegmentCount);
}
DoubleSetting* SaSemSettings::getMaxRbwInStandard() const {
  return get<DoubleSetting>(kMaxRbwInStandard);
}
// Starts at 0 and accepts 0, whereas getMaxRbwInStandard starts at 30000 Hz and has a lower limit
// of 10000 Hz, so a caller has to expect zero here.
DoubleSetting* SaSemSettings::getSecondBandwidth() const {
  return get<DoubleSetting>(kSecondBandwidth);
}
EnumSetting<OffOnType>* SaSemSettings::getShowSemBar() const {
  return get<EnumSetting<OffOnType>>(kShowSemBar);
}
EnumSetting<OffOnType>* SaSemSettings::getRefLevelAddRefChannelBandwidth() const {
  return get<EnumSetting<OffOnType>>(kRefLevelAdd);
}

}  // namespace Kdl::SA
