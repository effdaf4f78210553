#include "setups/tv/MarkerSetups.h"

#include <limits>

#include "Serialization/Members.h"

namespace Kdl::Ta::Dvb {

using Sys::Serialization::Var;

std::array<uint32_t, 7> InterfaceIdRun(uint32_t first) {
  std::array<uint32_t, 7> ids{};
  for (uint32_t i = 0; i < ids.size(); ++i) ids[i] = first + i;
  return ids;
}

namespace {
constexpr double kLargest = std::numeric_limits<double>::max();
}

CommonMarkerSetup::MarkerData::Marker::Marker()
    : enabled(std::make_unique<OffOnSetting>("MarkerEnabled", false, false, OffOnType::Off, false)),
      type(std::make_unique<Kdl::Common::UnsignedIntegerSetting>(
          "MarkerType", false, false, 0, 0, std::numeric_limits<uint32_t>::max())),
      position(std::make_unique<Kdl::Common::DoubleSetting>(
          "MarkerPosition", false, false, 0.0, -kLargest, kLargest, Sys::Unit::None)) {}

void CommonMarkerSetup::MarkerData::Marker::registerMembers(Sys::Serialization::MemberMap& map) {
  map.add(10, Var(enabled));
  map.add(20, Var(type));
  map.add(30, Var(position));
}

void CommonMarkerSetup::MarkerData::registerMembers(Sys::Serialization::MemberMap& map) {
  map.add(0, Var(currentMarker));
  for (uint32_t i = 0; i < kMarkers; ++i) map.add(static_cast<uint8_t>(50 + i), Var(markers[i]));
}

CommonMarkerSetup::CommonMarkerSetup(SetupHost* host, TvStandardSetting& tvStandard,
                                     const MarkerInterfaceIds& ids,
                                     const Kdl::Common::DoubleStepper* fine,
                                     const Kdl::Common::DoubleStepper* coarse)
    : host(host),
      tvStandard(tvStandard),
      ids(ids),
      selectedMarker(std::make_unique<Kdl::Common::UnsignedIntegerSetting>("SelectedMarker", false,
                                                                           false, 0, 0, 5)),
      numberOfActiveMarkers(std::make_unique<Kdl::Common::IntegerSetting>("NumberOfActiveMarkers",
                                                                          false, false, 0, 0, 6)) {
  RequireNoHost(host);
  markerData.currentMarker.getPosition().stepper = fine;
  markerData.currentMarker.getPosition().alternateStepper = coarse;
  for (Marker& marker : markerData.markers) {
    Kdl::Common::DoubleSetting& position = marker.getPosition();
    position.stepper = fine;
    position.alternateStepper = coarse;
    if (position.getUnit() != positionUnit) position.setUnit(positionUnit);
  }
}

CommonMarkerSetup::~CommonMarkerSetup() = default;

void CommonMarkerSetup::registerMembers(Sys::Serialization::MemberMap& map) {
  map.add(10, Var(markerData));
  map.add(15, Var(selectedMarker));
  map.add(20, Var(numberOfActiveMarkers));
}

EchoPatternMarkerSetup::EchoPatternMarkerSetup(
    SetupHost* host, TvStandardSetting& tvStandard, const std::array<uint32_t, 7>& enabledIds,
    const std::array<uint32_t, 7>& typeIds, const std::array<uint32_t, 7>& positionIds,
    const Kdl::Common::DoubleStepper* fine, const Kdl::Common::DoubleStepper* coarse,
    Kdl::Common::EnumSetting<Sys::Unit::Type>& spanUnit, const Kdl::Common::DoubleRounder* rounder,
    Kdl::Common::DoubleSetting& centerPosition, Kdl::Common::DoubleSetting& spanInSeconds,
    OffOnSetting& traceFrozen)
    : CommonMarkerSetup(host, tvStandard, {678, 679, enabledIds, typeIds, positionIds}, fine,
                        coarse),
      spanUnit(spanUnit),
      rounder(rounder),
      centerPosition(centerPosition),
      spanInSeconds(spanInSeconds),
      traceFrozen(traceFrozen) {}

MERkMarkerSetup::MERkMarkerSetup(SetupHost* host, TvStandardSetting& tvStandard,
                                 const Kdl::Common::DoubleStepper* fine,
                                 const Kdl::Common::DoubleStepper* coarse, OffOnSetting& traceView)
    : CommonMarkerSetup(host, tvStandard,
                        {711, 712, InterfaceIdRun(713), InterfaceIdRun(720), InterfaceIdRun(727)},
                        fine, coarse),
      traceView(traceView) {}

ChannelAnalysisMarkerSetup::ChannelAnalysisMarkerData::ChannelAnalysisMarker::
    ChannelAnalysisMarker()
    : visible(std::make_unique<OffOnSetting>("VisibleMarker", false, false, OffOnType::On, false)) {
}

void ChannelAnalysisMarkerSetup::ChannelAnalysisMarkerData::registerMembers(
    Sys::Serialization::MemberMap& map) {
  map.add(10, Var(currentMarker));
  for (uint32_t i = 0; i < kMarkers; ++i) map.add(static_cast<uint8_t>(50 + i), Var(markers[i]));
}

ChannelAnalysisMarkerSetup::ChannelAnalysisMarkerSetup(
    SetupHost* host, TvStandardSetting& tvStandard, const Ids& ids,
    const Kdl::Common::DoubleStepper* fine, const Kdl::Common::DoubleStepper* coarse,
    Kdl::Common::UnsignedIntegerSetting& selectedTraceIndex,
    Kdl::Common::EnumSetting<Sys::Ta::Enum::ChannelAnalysisMode::ChannelAnalysisType::Type>&
        channelAnalysisType,
    ChannelAnalysis::TraceModeSetting& traceMode0, ChannelAnalysis::TraceModeSetting& traceMode1)
    : CommonMarkerSetup(
          host, tvStandard,
          {ids.selectedMarker, ids.numberOfActiveMarkers, InterfaceIdRun(ids.firstEnabled),
           InterfaceIdRun(ids.firstEnabled + 7), InterfaceIdRun(ids.firstEnabled + 14)},
          fine, coarse),
      caIds(ids),
      markerViewList(
          std::make_unique<Kdl::Common::BoolSetting>("MarkerViewList", false, false, false)),
      numberOfVisibleMarkers(std::make_unique<Kdl::Common::UnsignedIntegerSetting>(
          "NumberOfVisibleMarkers", false, false, 0, 0, 6)),
      selectedTraceIndex(selectedTraceIndex),
      channelAnalysisType(channelAnalysisType),
      traceMode0(traceMode0),
      traceMode1(traceMode1) {}

void ChannelAnalysisMarkerSetup::registerMembers(Sys::Serialization::MemberMap& map) {
  CommonMarkerSetup::registerMembers(map);
  map.add(50, Var(visibility));
  map.add(51, Var(markerViewList));
}

}  // namespace Kdl::Ta::Dvb
