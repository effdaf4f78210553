#include "setups/PmSetup.h"

namespace Kdl::SA {

using namespace Kdl::Common;

namespace {

enum PmSlot : size_t {
  kFrequency,
  kPowerUnit,
  kReference,
  kRefOffset,
  kMeasTime,
  kExtFwdDispMode,
  kFwdMeasMode,
  kRflDispMode,
  kStandard,
  kStandardState,
  kStandardExt,
  kUserVbw,
  kScpiUserVbw,
  kModelDetection,
  kModel,
  kResetErrorCode,
  kStartZeroing,
  kAbortZeroing,
  kIntFwdDispMode,
};

}  // namespace

PmSetup::PmSetup(const PmSetupParameters& parameters)
    : SettingsGroup({parameters.bytes[0] != 0, parameters.bytes[1] != 0}) {
  const SetupStorageScope scope = placeSettingsHere();
  const auto* decades90 = makeHelper<LogDecadeFractionDoubleStepper>(90);
  const auto* decades9 = makeHelper<LogDecadeFractionDoubleStepper>(9);
  const auto* tensOfHertz = makeHelper<SingleRangeDoubleRounder>(10.0);
  const auto* referenceStep = makeHelper<LinearDoubleStepper>(1.0);
  const auto* referenceStep10 = makeHelper<LinearDoubleStepper>(10.0);
  const auto* offsetStep = makeHelper<LinearDoubleStepper>(1.0);
  const auto* offsetStep10 = makeHelper<LinearDoubleStepper>(10.0);
  const auto* tenths = makeHelper<SingleRangeDoubleRounder>(uint64_t{10});
  build({
      DoubleRow(Id(0), "PmFrequency", 10'000'000, 10'000'000, 18'000'000'000, Sys::Unit::Hertz,
                tensOfHertz, decades90, decades9),
      EnumRow<PmPowerUnit::Type>(Id(1), "PmPowerUnit", 0, kNoWrap),
      DoubleRow(Id(2), "PmReference", 0, -100, 100, Sys::Unit::dBm, nullptr, referenceStep,
                referenceStep10),
      DoubleRow(Id(3), "PmRefOffset", 0, -100, 100, Sys::Unit::dB, tenths, offsetStep,
                offsetStep10),
      EnumRow<PmMeasTime::Type>(Id(4), "PmMeasTime", 1, kNoWrap),
      EnumRow<PmFwdDispMode::Type>(Id(5), "PmExtFwdDispMode", 0, kNoWrap),
      EnumRow<PmFwdMeasMode::Type>(Id(6), "PmFwdMeasMode", 0, kNoWrap),
      EnumRow<PmRflDispMode::Type>(Id(7), "PmRflDispMode", 0, kNoWrap),
      EnumRow<PmStandard::Type>(Id(10), "PmStandard", 0, kNoWrap),
      EnumRow<OffOnType>(Id(11), "PmStandardState", 0, kNoWrap),
      EnumRow<PmStandardExt::Type>(Id(8), "PmStandardExt", 0, kNoWrap),
      EnumRow<PmUserVbw::Type>(Id(9), "PmUserVbw", 0, kNoWrap),
      DoubleRow(Id(12), "PmScpiUserVbw", 4'000, 4'000, 4'000'000, Sys::Unit::Hertz),
      EnumRow<OffOnType>(kNotStored, "PmModelDetection", 1, kNoWrap),
      EnumRow<PmModel::Type>(kNotStored, "PmModel", 0, kNoWrap),
      BoolRow(kNotStored, "PmResetErrorCode", false),
      BoolRow(kNotStored, "PmStartZeroing", false),
      BoolRow(kNotStored, "PmAbortZeroing", false),
      EnumRow<PmFwdDispMode::Type>(kNotStored, "PmIntFwdDispMode", 0, kNoWrap),
  });
}

#define KDL_PM_GETTER(Kind, name, slot) \
  Kind* PmSetup::name() const {         \
    return get<Kind>(slot);             \
  }
KDL_PM_GETTER(DoubleSetting, getFrequency, kFrequency)
KDL_PM_GETTER(EnumSetting<PmPowerUnit::Type>, getPowerUnit, kPowerUnit)
KDL_PM_GETTER(DoubleSetting, getReference, kReference)
KDL_PM_GETTER(DoubleSetting, getRefOffset, kRefOffset)
KDL_PM_GETTER(EnumSetting<PmMeasTime::Type>, getMeasTime, kMeasTime)
KDL_PM_GETTER(EnumSetting<PmFwdDispMode::Type>, getExtFwdDispMode, kExtFwdDispMode)
KDL_PM_GETTER(EnumSetting<PmFwdMeasMode::Type>, getFwdMeasMode, kFwdMeasMode)
KDL_PM_GETTER(EnumSetting<PmRflDispMode::Type>, getRflDispMode, kRflDispMode)
KDL_PM_GETTER(EnumSetting<PmStandard::Type>, getStandard, kStandard)
KDL_PM_GETTER(EnumSetting<OffOnType>, getStandardState, kStandardState)
KDL_PM_GETTER(EnumSetting<PmStandardExt::Type>, getStandardExt, kStandardExt)
KDL_PM_GETTER(EnumSetting<PmUserVbw::Type>, getUserVbw, kUserVbw)
KDL_PM_GETTER(DoubleSetting, getScpiUserVbw, kScpiUserVbw)
KDL_PM_GETTER(EnumSetting<OffOnType>, getModelDetection, kModelDetection)
KDL_PM_GETTER(EnumSetting<PmModel::Type>, getModel, kModel)
KDL_PM_GETTER(BoolSetting, getResetErrorCode, kResetErrorCode)
KDL_PM_GETTER(BoolSetting, getStartZeroing, kStartZeroing)
KDL_PM_GETTER(BoolSetting, getAbortZeroing, kAbortZeroing)
KDL_PM_GETTER(EnumSetting<PmFwdDispMode::Type>, getIntFwdDispMode, kIntFwdDispMode)
#undef KDL_PM_GETTER

}  // namespace Kdl::SA
