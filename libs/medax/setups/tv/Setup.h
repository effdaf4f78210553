// The setup of a TV-analyzer dataset: 133 catalogue objects (named settings, the limit-table,
// channel-table, transducer and standard settings, the marker setups and the two
// channel-analysis setups) with the steppers and rounders they share.
//
// The catalogue is one table (SetupCatalogue.cpp), one row per object in the order of the
// catalogue: name, kind, initial value, range, enabled items and wrap, unit, stepper and rounder
// slots, file id and interface index. The constructor builds the rows in the setup's building
// order, computing the few initial values that derive from other rows; the registration walks
// the rows with a file id in ascending id order (ids 5 and 6 not with stream parameter 5). Rows
// without a file id keep their initial values when a dataset is read.
//
//   Kdl::Ta::Dvb::Setup setup(nullptr);
//   auto& rf = setup.get<Kdl::Common::DoubleSetting>(Setup::Row::Rf);
//   Kdl::Common::Setting* s = setup.find("RF");   // by the stored name
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "Serialization/Serializeable.h"
#include "Settings/Mediator.h"
#include "Settings/Rounder.h"
#include "Settings/Setting.h"
#include "Settings/Stepper.h"
#include "setups/SetupStorage.h"
#include "setups/tv/SetupHost.h"

namespace Kdl::Common {
class InterfaceContainer;
}
namespace Sys::Ta::Dvb {
class MeasurementDOB;
}

namespace Kdl::Ta::Dvb {

struct CatalogueRow;

// Where a setup places its objects (catalogue rows, steppers, rounders).
using Kdl::Common::SetupStorage;

class Setup : public Sys::Serialization::Serializeable {
 public:
  // The catalogue rows, numbered as in the catalogue.
  enum class Row : uint16_t {
    EchoPatternMarkers = 1,
    MERkMarkers,
    ChannelAnalysisMarkers0,
    ChannelAnalysisMarkers1,
    AlwaysOnOption,
    MeasurementMode,
    ExternalMeasurementMode,
    MeasurementModeInConfigScreen,
    TvStandard,
    RequestedTvStandard,
    TvStandardSwitchState,
    SelectableTvStandard,
    PreSelectorEnabled,
    PreSelectorBand,
    PreSelectorTuningDac,
    UseChannelBandwidth,
    OccupiedBandwidth,
    ChannelBandwidth,
    ConstellationDiagramTraceMode,
    ConstellationDiagramSymbolCount,
    LinesLimitCheckOn,
    LinesLimitOptionAudioBeepOn,
    DemodBitStream,
    DemodChannelAdaption,
    DemodSymbolLoop,
    DemodLockCondition,
    RfAttenuation,
    PreAmpEnabled,
    GainControlStatus,
    AutoGainControl,
    GainControlMode,
    FreqEntryMode,
    Rf,
    RfWithoutOffset,
    RfStepSize,
    FreqOffset,
    ChannelNumber,
    TraceDetector,
    SweepTime,
    AmptUnit,
    RfInput,
    RfImpedanceVal,
    MatchingPad,
    RfImpedanceManual,
    RefOffset,
    ChannelTable,
    TpsInfoActive,
    TmccInfoActive,
    PeakListActiveDvbTH,
    PeakListActiveIsdbT,
    ViewDataSetActive,
    TsOutputEnabled,
    RefreshDisplayEvent,
    LimitTableDvbTH,
    LimitTableIsdbT,
    LimitTableCurrent,
    Standard,
    DvbStandardNonCompliant,
    DvbStandardCompliant,
    PrimaryTransducerEnable,
    SecondaryTransducerEnabled,
    PrimaryTransducer,
    SecondaryTransducer,
    K1PreselectWin32,
    DirtyFlagIsSet,
    FftWindowPositionAuto,
    FftWindowPosition,
    DisplayPilotCarriers,
    EchoPatternFreezePeakList,
    EchoPatternAutoSpan,
    EchoPatternExtendedSpan,
    EchoPatternShowMemory,
    EchoPatternShowTrace,
    EchoPatternViewEchoDetectLine,
    EchoPatternSpan,
    EchoPatternSpanInSeconds,
    EchoPatternSpanUnit,
    EchoPatternCenterPosition,
    EchoPatternCenterPositionInSeconds,
    EchoPatternPeakListThreshold,
    EchoPatternMarkerViewList,
    EchoPatternViewEchoDetectLine2,
    EchoPatternPolyLineAlgorithm,
    MerKMerReference,
    MerKMerRange,
    MerKDetector,
    MerKTraceMode,
    MerKTraceView,
    MerKSpanUnit,
    MerKShowMemory,
    MerKShowTrace,
    MerKMarkerViewList,
    MerKCurrentMarkerPosAutoProcessEnable,
    LogDetectorAvailable,
    LogDetectorEnabled,
    LogDetectorResult,
    BerResetToggle,
    ConstellationRestartToggle,
    DecodedPlpAuto,
    DecodedPlpId,
    ConstellationDiagramCellCount,
    PeakListActiveDvbT2,
    LimitTableDvbT2,
    SignallingInfoActive,
    SignallingInfo,
    ChannelBandwidthExtension,
    ChannelBwExtAutoProcessEnable,
    DecodedPlpIdAutoProcessEnable,
    SidebandPosition,
    DemodDvbt2Profile,
    ChannelAnalysisActive,
    ChannelAnalysisType,
    ChannelAnalysis0,
    ChannelAnalysis1,
    ChannelAnalysisCurrentMarkerPosAutoProcessEnable,
    LongTermMeasAutoProcessEnable,
    LongTermMeasEnabled,
    LongTermMeasDurationInHour,
    LongTermMeasIntervalInSec,
    LongTermMeasLogStatus,
    MpegDecoderActivate,
    MpegDecoderSpid,
    MpegDecoderVpid,
    MpegDecoderApid,
    MpegDecoderPlay,
    MpegDecoderLivevideoActivate,
    MpegDecoderRectTop,
    MpegDecoderRectLeft,
    MpegDecoderRectRight,
    MpegDecoderRectBottom,
    MpegDecoderPidFormat,
    MpegDecoderAudioVolume,
    MpegDecoderRestartToggle,
  };
  static constexpr uint16_t kRows = 133;
  // Steppers and rounders are numbered as in the wiring tables (1 to 28, 1 to 7).
  static constexpr uint16_t kSteppers = 28;
  static constexpr uint16_t kRounders = 7;

  // host: null for a setup of a dataset. Given a host, the echo-pattern marker setup and both
  // channel-analysis setups file their interfaces in the host's container (category 3), every
  // setting gets both setting flags once all is built, the mediators are made, and each row with
  // an interface index gets its interface; an index the container already holds fails the
  // construction with SubInterfaceIndexAlreadyUsed, leaving the container as it was.
  explicit Setup(SetupHost* host);
  // The interfaces leave the host's container and the mediators go (leaving the graph), then the
  // steppers and rounders, then the objects from the last row back to the first.
  ~Setup() override;
  Setup(const Setup&) = delete;
  Setup& operator=(const Setup&) = delete;

  void registerMembers(Sys::Serialization::MemberMap& map) override;
  // The stored rows straight from a constant list (what registerMembers gives).
  bool readMembersDirect(Sys::Serialization::Source& source) override;
  bool writeMembersDirect(Sys::Serialization::Destination& destination) override;

  // The object of a row as its class; std::logic_error for another class.
  template <class S>
  S& get(Row row) const {
    S* object = dynamic_cast<S*>(objects_.at(static_cast<uint16_t>(row)));
    if (!object) throw std::logic_error(std::string("Catalogue row is not a ") + typeid(S).name());
    return *object;
  }
  Sys::Serialization::Serializeable& object(Row row) const {
    return *objects_.at(static_cast<uint16_t>(row));
  }
  // The setting of that name; null for a name of no setting.
  Kdl::Common::Setting* find(std::string_view name) const;

  const Kdl::Common::DoubleStepper* doubleStepper(uint16_t number) const {
    return doubleSteppers_.at(number);
  }
  const Kdl::Common::UnsignedIntegerStepper* unsignedStepper(uint16_t number) const {
    return unsignedSteppers_.at(number);
  }
  const Kdl::Common::DoubleRounder* rounder(uint16_t number) const { return rounders_.at(number); }

  SetupHost* host() const { return host_; }
  // The live result (not owned; null detaches) that the marker setups and the PLP-id stepper read.
  void attachMeasurement(Sys::Ta::Dvb::MeasurementDOB* measurement);
  size_t mediatorCount() const { return mediators_.size(); }

  // The catalogue (row 1 first) and the order the constructor builds it in.
  static const std::array<CatalogueRow, kRows>& Catalogue();
  static const std::array<uint16_t, kRows>& BuildOrder();

 private:
  // The steppers and rounders, then the rows in their building order with their wiring.
  void build();
  void buildRow(uint16_t row);
  void wireAfter(uint16_t row);
  void wireChannelAnalysis(uint16_t row);
  void makeTransactional();
  void buildMediators();
  void addInterfaces();
  void releaseHostParts();
  // The steppers, the rounders, then the objects from the last row back to the first.
  void destroyObjects() noexcept;
  static void readRow(void* setup, uint32_t row, Sys::Serialization::Source& source);
  static void writeRow(void* setup, uint32_t row, Sys::Serialization::Destination& destination);

  // Declared first, destroyed last: the blocks of the objects below.
  SetupStorage storage_;
  // The catalogue objects (index = row, 0 unused), the rounders and the steppers, all in storage_.
  std::array<Sys::Serialization::Serializeable*, kRows + 1> objects_{};
  std::array<Kdl::Common::DoubleRounder*, kRounders + 1> rounders_{};
  std::array<Kdl::Common::DoubleStepper*, kSteppers + 1> doubleSteppers_{};
  std::array<Kdl::Common::UnsignedIntegerStepper*, kSteppers + 1> unsignedSteppers_{};
  SetupHost* host_ = nullptr;
  std::vector<std::unique_ptr<Kdl::Common::Mediator>> mediators_;  // in their building order
  std::vector<uint32_t> interfaceIndexes_;                         // filed in the host
};

// How a catalogue row's object is made, in the setup's storage.
using MakeCatalogueObject = Sys::Serialization::Serializeable* (*)(const CatalogueRow& row,
                                                                   Setup& setup,
                                                                   SetupStorage& storage);
// How a row's setting gets its message-call interface in a host's container.
using AddRowInterface = void (*)(Kdl::Common::InterfaceContainer& host,
                                 Sys::Serialization::Serializeable& object, uint32_t index);

// One row of the catalogue. Numbers of steppers and rounders refer to the setup's own (0: none).
struct CatalogueRow {
  uint16_t row = 0;
  const char* name = nullptr;  // null for the objects without a setting name
  MakeCatalogueObject make = nullptr;
  double initial = 0;  // value, item, or 0 / 1
  double minimum = 0;
  double maximum = 0;
  uint32_t mask = ~0u;  // enums: the enabled items (the others disabled after construction)
  bool wrap = false;
  uint32_t unit = 0;  // Sys::Unit::Type
  uint16_t firstStepper = 0;
  uint16_t secondStepper = 0;
  uint16_t rounder = 0;
  bool flagged = false;  // built with both setting flags set
  int16_t fileId = -1;
  int16_t interfaceIndex = -1;
  AddRowInterface addInterface = nullptr;  // set for every row with an interface index
};

}  // namespace Kdl::Ta::Dvb
