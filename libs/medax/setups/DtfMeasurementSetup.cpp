#include "setups/DtfMeasurementSetup.h"

#include <limits>

#include "Serialization/Members.h"
#include "Serialization/Obsolete.h"

namespace Kdl::SA {

using namespace Kdl::Common;
namespace ser = Sys::Serialization;
namespace obsolete = Sys::Serialization::Obsolete;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// The cell an older format is read into: an enum setting of the older coding (3 items, so a
// stored 3 reads as 0).
struct ObsoleteFormatCell : EnumSetting<ObsoleteDtfMeasurementFormat::Type> {
  ObsoleteFormatCell()
      : EnumSetting("<unknown>", false, false, ObsoleteDtfMeasurementFormat::Type{0}, false) {}
};

enum DtfMeasurementSlot : size_t {
  kMeasurementMode,
  kLastMeasurementMode,
  kMeasurementFormat,
  kMeasurementPort,
  kCableLength,
  kCableLengthInMeter,
  kUserCableModel,
  kBridgeMode = kUserCableModel + 12,
  kCalPathEnabled,
};

}  // namespace

void DtfMeasurementSetup::ObsoleteMeasurementFormat::registerMembers(ser::MemberMap& map) {
  map.add(0, ser::Var(code));
}

DtfMeasurementSetup::DtfMeasurementSetup(const DtfSetupParameters& p)
    : SettingsGroup({p.checkOnCommit, p.transactional}) {
  build({
      EnumRow<DtfMeasurementMode::Type>(Id(10), "MeasurementMode", 2, kNoWrap),
      EnumRow<DtfMeasurementMode::Type>(kNotStored, "LastMeasurementMode", 0, kNoWrap),
      EnumRow<MeasurementFormat::Type>(Id(21), "MeasurementFormat", 0, kNoWrap, 0b1),
  });
  // Transmission measures magnitude only; reflection offers VSWR and the reflection coefficient.
  if (getMeasurementMode()->getItem() != 2) {
    getMeasurementFormat()->enableItem(3);
    getMeasurementFormat()->enableItem(4);
  }
  build({
      EnumRow<PortNumber::Type>(Id(31), "MeasurementPort", 0, kNoWrap, 0b01),
      DoubleRow(Id(40), "CableLength", p.defaultCableLength, p.minCableLength, p.maxCableLength,
                Sys::Unit::Meter),
      DoubleRow(kNotStored, "CableLengthInMeter", p.defaultCableLength, p.minCableLength,
                p.maxCableLength, Sys::Unit::Meter),
      KindRow<CableModelSetting>(Id(50), "CableModel"),
      EnumRow<OffOnType>(Id(74), "UserCableModelEnabled", 0, kWrap),
      DoubleRow(Id(75), "UserCableModelFrequency", 0, 0, 200'000'000'000, Sys::Unit::Hertz),
      DoubleRow(Id(76), "UserCableModelVelocityFactor", 1, 0.001, 1, Sys::Unit::None),
      DoubleRow(Id(77), "UserCableModelLoss", 0, 0, 100, Sys::Unit::dB_m),
      DoubleRow(Id(70), "MagnitudePeakThreshold", 0, -200, 200, Sys::Unit::dB),
      DoubleRow(Id(71), "VswrPeakThreshold", 1, 1, 100, Sys::Unit::NoText),
      DoubleRow(Id(72), "ReflectionCoefficientPeakThreshold", 0, 0, 1, Sys::Unit::Rho),
      DoubleRow(Id(73), "PeakThreshold", 0, -kInf, kInf, Sys::Unit::None),
      EnumRow<OffOnType>(kNotStored, "ShowPeakList", 0, kNoWrap),
      EnumRow<OffOnType>(kNotStored, "ShowThresholdLine", 0, kNoWrap),
      EnumRow<DtfWarnings::Type>(kNotStored, "DtfWarnings", 0, kNoWrap),
      EnumRow<BridgeMode>(Id(30), "BridgeMode", 1, kNoWrap, 0b0011),
      EnumRow<OffOnType>(Id(60), "CalPathEnabled", 0, kNoWrap),
  });
}

void DtfMeasurementSetup::registerUnserializeMembers(ser::MemberMap& map) {
  using Old = ObsoleteDtfMeasurementFormat::Type;
  using Format = MeasurementFormat::Type;
  auto action =
      std::make_unique<obsolete::FuncConvertAction<ObsoleteFormatCell, Old, EnumSetting<Format>,
                                                   Format, DtfMeasurementSetup>>(
          std::make_unique<obsolete::FuncGetter<ObsoleteFormatCell, Old>>(
              [](ObsoleteFormatCell& cell) { return cell.getValue(); }),
          std::make_unique<obsolete::FuncSetter<EnumSetting<Format>, Format>>(
              getMeasurementFormat(), &EnumSetting<Format>::assignItem),
          this,
          [](DtfMeasurementSetup&, Old old) { return convertObsoleteDtfMeasurementFormat(old); });
  map.add(20, std::make_unique<obsolete::ObsoleteMemberVar<ObsoleteFormatCell>>(
                  obsolete::ObsoleteMemberInfo{20, "DtfMeasurementFormat"}, std::move(action)));
  SettingsGroup::registerUnserializeMembers(map);
}

void DtfMeasurementSetup::registerSerializeMembers(ser::MemberMap& map) {
  const uint32_t format = getMeasurementFormat()->getItem();
  if (format == 0 || format == 3 || format == 4)
    map.add(20,
            std::make_unique<ser::LocalVar<ObsoleteMeasurementFormat>>(ObsoleteMeasurementFormat(
                convertToObsoleteDtfMeasurementFormat(getMeasurementFormat()->getValue()))));
  SettingsGroup::registerSerializeMembers(map);
}

EnumSetting<DtfMeasurementMode::Type>* DtfMeasurementSetup::getMeasurementMode() const {
  return get<EnumSetting<DtfMeasurementMode::Type>>(kMeasurementMode);
}
EnumSetting<MeasurementFormat::Type>* DtfMeasurementSetup::getMeasurementFormat() const {
  return get<EnumSetting<MeasurementFormat::Type>>(kMeasurementFormat);
}
EnumSetting<PortNumber::Type>* DtfMeasurementSetup::getMeasurementPort() const {
  return get<EnumSetting<PortNumber::Type>>(kMeasurementPort);
}
DoubleSetting* DtfMeasurementSetup::getCableLength() const {
  return get<DoubleSetting>(kCableLength);
}
CableModelSetting* DtfMeasurementSetup::getUserCableModel() const {
  return get<CableModelSetting>(kUserCableModel);
}
EnumSetting<BridgeMode>* DtfMeasurementSetup::getBridgeMode() const {
  return get<EnumSetting<BridgeMode>>(kBridgeMode);
}

}  // namespace Kdl::SA
