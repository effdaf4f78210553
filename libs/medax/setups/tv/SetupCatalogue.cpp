// The catalogue of the TV-analyzer setup: one row per object, in catalogue order.
#include <memory>

#include "Settings/Settings.h"
#include "ipc/EnumSettingInterface.h"
#include "ipc/SettingInterfaces.h"
#include "setups/tv/ChannelAnalysisSetup.h"
#include "setups/tv/LimitTableSettings.h"
#include "setups/tv/MarkerSetups.h"
#include "setups/tv/Setup.h"
#include "setups/tv/TvSettingInterfaces.h"
#include "tables/TableSettingInterfaces.h"
#include "tables/TableSettings.h"
#include "values/EnumSetting.h"
#include "values/Enumerations.h"

namespace Kdl::Ta::Dvb {

namespace {

using Object = Sys::Serialization::Serializeable*;
using Sys::Unit::Type;
namespace TaEnum = Sys::Ta::Enum;

constexpr int16_t kNone = -1;
constexpr uint32_t kHz = Sys::Unit::Hertz;
constexpr uint32_t kDb = Sys::Unit::dB;
constexpr uint32_t kSeconds = Sys::Unit::Second;
constexpr uint32_t kPercent = Sys::Unit::Percent;
constexpr uint32_t kOhm = Sys::Unit::Ohm;

// ---- How each kind is made ----

Object MakeBool(const CatalogueRow& r, Setup&, SetupStorage& storage) {
  return storage.make<Kdl::Common::BoolSetting>(r.name, r.flagged, r.flagged, r.initial != 0);
}

// Runs `finish` on a new object; destroys the object when it fails.
template <class T, class F>
Object Finished(T* object, F finish) {
  try {
    finish(*object);
  } catch (...) {
    object->~T();
    throw;
  }
  return object;
}

template <class E>
Object MakeEnum(const CatalogueRow& r, Setup&, SetupStorage& storage) {
  auto* setting = storage.make<Kdl::Common::EnumSetting<E>>(
      r.name, r.flagged, r.flagged, static_cast<E>(static_cast<uint32_t>(r.initial)), r.wrap);
  return Finished(setting, [&](Kdl::Common::EnumSetting<E>& s) { s.narrowNewItems(r.mask); });
}

Object MakeUnsigned(const CatalogueRow& r, Setup& setup, SetupStorage& storage) {
  return storage.make<Kdl::Common::UnsignedIntegerSetting>(
      r.name, r.flagged, r.flagged, static_cast<uint32_t>(r.initial),
      static_cast<uint32_t>(r.minimum), static_cast<uint32_t>(r.maximum),
      setup.unsignedStepper(r.firstStepper), setup.unsignedStepper(r.secondStepper));
}

template <class D>
Object MakeDouble(const CatalogueRow& r, Setup& setup, SetupStorage& storage) {
  return storage.make<D>(r.name, r.flagged, r.flagged, r.initial, r.minimum, r.maximum,
                         static_cast<Type>(r.unit), setup.doubleStepper(r.firstStepper),
                         setup.doubleStepper(r.secondStepper), setup.rounder(r.rounder));
}

Object MakeChannelTable(const CatalogueRow& r, Setup&, SetupStorage& storage) {
  return storage.make<Kdl::SA::ChannelTableSetting>(r.name, r.flagged, r.flagged);
}

Object MakeTransducer(const CatalogueRow& r, Setup&, SetupStorage& storage) {
  return storage.make<Kdl::SA::TransducerSetting>(r.name, r.flagged, r.flagged,
                                                  std::make_unique<Sys::SA::Transducer>(1));
}

Object MakeStandard(const CatalogueRow& r, Setup&, SetupStorage& storage) {
  return storage.make<DVBStandardSetting>(r.name, r.flagged, r.flagged);
}

template <class D>
Object MakeLimitTable(const CatalogueRow& r, Setup&, SetupStorage& storage) {
  return storage.make<LimitTableSetting<D>>(r.flagged, r.flagged);
}

// Refers to the DVB-T/H table; only the TV-standard rules of a live setup move it.
Object MakeCurrentLimitTable(const CatalogueRow& r, Setup& setup, SetupStorage& storage) {
  return Finished(storage.make<CurrentLimitTableSetting>(r.flagged, r.flagged),
                  [&](CurrentLimitTableSetting& current) {
                    current.select(setup.get<DvbTHLimitTableSetting>(Setup::Row::LimitTableDvbTH));
                  });
}

using Row = Setup::Row;

Object MakeEchoMarkers(const CatalogueRow&, Setup& s, SetupStorage& storage) {
  return storage.make<EchoPatternMarkerSetup>(
      s.host(), s.get<TvStandardSetting>(Row::TvStandard), InterfaceIdRun(680), InterfaceIdRun(687),
      InterfaceIdRun(694), s.doubleStepper(14), s.doubleStepper(13),
      s.get<Kdl::Common::EnumSetting<Type>>(Row::EchoPatternSpanUnit), s.rounder(4),
      s.get<Kdl::Common::DoubleSetting>(Row::EchoPatternCenterPosition),
      s.get<Kdl::Common::DoubleSetting>(Row::EchoPatternSpanInSeconds),
      s.get<OffOnSetting>(Row::EchoPatternFreezePeakList));
}

Object MakeMerKMarkers(const CatalogueRow&, Setup& s, SetupStorage& storage) {
  return storage.make<MERkMarkerSetup>(s.host(), s.get<TvStandardSetting>(Row::TvStandard),
                                       s.doubleStepper(19), s.doubleStepper(20),
                                       s.get<OffOnSetting>(Row::MerKTraceView));
}

// Ids of the two channel-analysis setups and of their marker setups.
const ChannelAnalysis::InterfaceIds kChannelAnalysisIds[2] = {
    {770, 772, {754, 759}, {755, 760}, {757, 762}, {756, 761}, {758, 763}},
    {789, 791, {773, 778}, {774, 779}, {776, 781}, {775, 780}, {777, 782}},
};
const ChannelAnalysisMarkerSetup::Ids kChannelAnalysisMarkerIds[2] = {
    {792, 793, 794, 795, 796, 824},
    {831, 832, 833, 834, 835, 863},
};

template <int N>
Object MakeChannelAnalysis(const CatalogueRow&, Setup& s, SetupStorage& storage) {
  return storage.make<ChannelAnalysis::CommonChannelAnalysisSetup>(s.host(),
                                                                   kChannelAnalysisIds[N]);
}

template <int N>
Object MakeChannelAnalysisMarkers(const CatalogueRow&, Setup& s, SetupStorage& storage) {
  auto& analysis = s.get<ChannelAnalysis::CommonChannelAnalysisSetup>(
      N == 0 ? Row::ChannelAnalysis0 : Row::ChannelAnalysis1);
  return storage.make<ChannelAnalysisMarkerSetup>(
      s.host(), s.get<TvStandardSetting>(Row::TvStandard), kChannelAnalysisMarkerIds[N],
      s.doubleStepper(N == 0 ? 24 : 26), s.doubleStepper(N == 0 ? 25 : 27),
      analysis.getTraceData().getSelectedTraceIndexSetting(),
      s.get<Kdl::Common::EnumSetting<TaEnum::ChannelAnalysisMode::ChannelAnalysisType::Type>>(
          Row::ChannelAnalysisType),
      analysis.getTrace(0).getTraceMode(), analysis.getTrace(1).getTraceMode());
}

// ---- How each kind gets its interface ----

template <class S, class I>
void AddInterface(Kdl::Common::InterfaceContainer& host, Sys::Serialization::Serializeable& object,
                  uint32_t index) {
  Kdl::Common::addSettingInterface<I>(host, dynamic_cast<S&>(object), index);
}

// ---- The row kinds: number, name, values, file id and interface index ----

CatalogueRow Bool(uint16_t row, const char* name, bool initial, int16_t fileId,
                  int16_t interfaceIndex) {
  return {
      .row = row,
      .name = name,
      .make = &MakeBool,
      .initial = initial ? 1.0 : 0.0,
      .fileId = fileId,
      .interfaceIndex = interfaceIndex,
      .addInterface = &AddInterface<Kdl::Common::BoolSetting, Kdl::Common::BoolSettingInterface>};
}

template <class E>
CatalogueRow Enum(uint16_t row, const char* name, uint32_t initial, int16_t fileId,
                  int16_t interfaceIndex, uint32_t mask = ~0u, bool wrap = false) {
  return {.row = row,
          .name = name,
          .make = &MakeEnum<E>,
          .initial = static_cast<double>(initial),
          .mask = mask,
          .wrap = wrap,
          .fileId = fileId,
          .interfaceIndex = interfaceIndex,
          .addInterface =
              &AddInterface<Kdl::Common::EnumSetting<E>, Kdl::Common::EnumSettingInterface<E>>};
}

CatalogueRow OffOn(uint16_t row, const char* name, bool on, int16_t fileId,
                   int16_t interfaceIndex) {
  return Enum<OffOnType>(row, name, on ? 1 : 0, fileId, interfaceIndex);
}

CatalogueRow Unsigned(uint16_t row, const char* name, uint32_t initial, uint32_t minimum,
                      uint32_t maximum, uint16_t first, uint16_t second, int16_t fileId,
                      int16_t interfaceIndex) {
  return {.row = row,
          .name = name,
          .make = &MakeUnsigned,
          .initial = static_cast<double>(initial),
          .minimum = static_cast<double>(minimum),
          .maximum = static_cast<double>(maximum),
          .firstStepper = first,
          .secondStepper = second,
          .fileId = fileId,
          .interfaceIndex = interfaceIndex,
          .addInterface = &AddInterface<Kdl::Common::UnsignedIntegerSetting,
                                        Kdl::Common::UnsignedIntegerSettingInterface>};
}

CatalogueRow Double(uint16_t row, const char* name, double initial, double minimum, double maximum,
                    uint32_t unit, uint16_t first, uint16_t second, uint16_t rounder,
                    int16_t fileId, int16_t interfaceIndex,
                    MakeCatalogueObject make = &MakeDouble<Kdl::Common::DoubleSetting>) {
  return {.row = row,
          .name = name,
          .make = make,
          .initial = initial,
          .minimum = minimum,
          .maximum = maximum,
          .unit = unit,
          .firstStepper = first,
          .secondStepper = second,
          .rounder = rounder,
          .fileId = fileId,
          .interfaceIndex = interfaceIndex,
          .addInterface =
              make == &MakeDouble<Kdl::Common::DoubleSettingWithChangeTracking>
                  ? &AddInterface<Kdl::Common::DoubleSettingWithChangeTracking,
                                  Kdl::Common::DoubleSettingWithChangeTrackingInterface>
                  : &AddInterface<Kdl::Common::DoubleSetting, Kdl::Common::DoubleSettingInterface>};
}

CatalogueRow Item(uint16_t row, const char* name, MakeCatalogueObject make, int16_t fileId,
                  int16_t interfaceIndex, AddRowInterface addInterface = nullptr) {
  return {.row = row,
          .name = name,
          .make = make,
          .fileId = fileId,
          .interfaceIndex = interfaceIndex,
          .addInterface = addInterface};
}

constexpr AddRowInterface kTransducerInterface =
    &AddInterface<Kdl::SA::TransducerSetting, Kdl::SA::TransducerSettingInterface>;
constexpr AddRowInterface kLimitTableInterface =
    &AddInterface<LimitTableSettingBase, LimitTableSettingInterface>;

// Every unit but the field-strength and power-density ones (8 to 11).
constexpr uint32_t kAmptUnitMask = 0x0FFFFFFFu & ~0xF00u;

std::array<CatalogueRow, Setup::kRows> BuildCatalogue() {
  using namespace TaEnum;
  return {{
      Item(1, nullptr, &MakeEchoMarkers, 90, kNone),
      Item(2, nullptr, &MakeMerKMarkers, 134, kNone),
      Item(3, nullptr, &MakeChannelAnalysisMarkers<0>, 123, kNone),
      Item(4, nullptr, &MakeChannelAnalysisMarkers<1>, 124, kNone),
      OffOn(5, "AlwaysOnOption", true, kNone, kNone),
      Enum<MeasurementMode::Type>(6, "MeasurementMode", 2, 10, 240),
      Enum<MeasurementMode::Type>(7, "ExternalMeasurementMode", 0, 100, 734),
      Enum<MeasurementModeInConfigScreen::Type>(8, "MeasurementModeInConfigScreen", 0, kNone, 660),
      Enum<TvStandard::Type>(9, "TvStandard", 1, 5, 738),
      Enum<TvStandard::Type>(10, "RequestedTvStandard", 1, 6, kNone),  // computed
      Enum<TvStandardSwitchState::Type>(11, "TvStandardSwitchState", 0, kNone, 742),
      Enum<SelectableTvStandard::Type>(12, "SelectableTvStandard", 0, kNone, 743),  // computed
      Bool(13, "PreSelectorEnabled", false, 34, 647),
      Enum<PresBand>(14, "PreSelectorBand", 9, kNone, kNone),
      Unsigned(15, "PreSelectorTuningDac", 0, 0, 4095, 0, 0, kNone, kNone),  // flagged below
      Bool(16, "Use Channel bandwidth", true, 12, 266),
      // Computed: the initial value on the 0.1 grid, the limits rounded inward.
      Double(17, "Occupied Bandwidth", 7767857.142857144, 1e6, 8e6, kHz, 1, 2, 3, 13, 262),
      Double(18, "Channel Bandwidth", 8e6, 105164.3192488263, 10516431.92488263, kHz, 0, 0, 3, 14,
             259),
      Enum<ConstellationDiagramTraceMode::Type>(19, "ConstellationDiagramTraceMode", 0, 15, 609),
      Unsigned(20, "ConstellationDiagramSymbolCount", 50, 1, 999999999, 7, 9, 16, 610),
      Bool(21, "LinesLimitCheckOn", false, 17, 611),
      Bool(22, "LinesLimitOptionAudioBeepOn", false, 18, 612),
      Enum<DemodBitStream::Type>(23, "DemodBitStream", 0, 19, 613),
      Enum<DemodChannelAdaption::Type>(24, "DemodChannelAdaption", 1, 20, 615),
      Enum<DemodSymbolLoop::Type>(25, "DemodSymbolLoop", 1, 21, 614),
      Enum<DemodLockCondition::Type>(26, "DemodLockCondition", 0, 22, 616),
      Double(27, "RF Attenuation", 0, 0, 30, kDb, 6, 6, 2, 23, 100,
             &MakeDouble<Kdl::Common::DoubleSettingWithChangeTracking>),
      Bool(28, "PreAmpEnbled", false, 49, 88),
      Enum<GainControlStatus::Type>(29, "GainControlStatus", 0, 24, 617),
      Bool(30, "AutoGainControl", true, kNone, 618),
      Enum<GainControlMode::Type>(31, "GainControlMode", 0, kNone, 619),
      Enum<FreqEntryMode::Type>(32, "FreqEntryMode", 0, 25, 628),
      // Computed: the middle of 0 .. 2e10, the minimum half the channel bandwidth.
      Double(33, "RF", 0, 0, 2e10, kHz, 12, 12, 1, kNone, 623),
      Double(34, "RF Without Offset", 0, 0, 2e10, kHz, 0, 0, 0, 26, 624),
      Double(35, "RFStepSize", 1e6, 1, 2e11, kHz, 10, 11, 1, 27, 625),
      Double(36, "FreqOffset", 0, -1e11, 1e11, kHz, 15, 16, 1, 28, 626),
      Unsigned(37, "Channel Number", 0, 0, 100000, 17, 17, 29, 627),
      Enum<TraceDetector>(38, "TraceDetector", 3, kNone, kNone),
      Double(39, "SweepTime", 0.5, 0.005, 1000, kSeconds, 0, 0, 0, kNone, kNone),
      Enum<Type>(40, "AmptUnit", 1, 30, 620, kAmptUnitMask),
      Enum<RfInput>(41, "RFInput", 0, 31, 621),
      Double(42, "RfImpedanceVal", 50, 50, 75, kOhm, 0, 0, 0, kNone, 71),
      Enum<MatchingPad>(43, "MatchingPad", 0, kNone, 72),
      Double(44, "RFImpedanceManual", 0, -30, 30, kDb, 3, 5, 0, 119, 751),
      Double(45, "Ref Offset", 0, -100, 100, kDb, 3, 5, 0, 32, 622),
      Item(46, "Channel Table", &MakeChannelTable, 33, 40,
           &AddInterface<Kdl::SA::ChannelTableSetting, Kdl::SA::ChannelTableSettingInterface>),
      Bool(47, "TPSInfoActive", false, 56, 629),
      Bool(48, "TMCCInfoActive", false, kNone, 630),
      Bool(49, "PeakListActive_DVB_TH", false, kNone, 631),
      Bool(50, "PeakListActive_ISDB_T", false, kNone, 632),
      Bool(51, "ViewDataSetActive", false, kNone, 633),
      Bool(52, "TSOutputEnabled", false, 35, 648),
      Bool(53, "RefreshDisplayEvent", false, kNone, 649),
      Item(54, "Limit Table DVBT_H", &MakeLimitTable<Sys::Ta::Dvb::Limits_DVBT_H_DOB>, 36, 650,
           kLimitTableInterface),
      Item(55, "Limit Table ISDB_T", &MakeLimitTable<Sys::Ta::Dvb::Limits_ISDB_T_DOB>, 200, 651,
           kLimitTableInterface),
      Item(56, "Limit Table Current", &MakeCurrentLimitTable, kNone, 652, kLimitTableInterface),
      Item(57, "Standard", &MakeStandard, 37, 653,
           &AddInterface<DVBStandardSetting, DVBStandardSettingInterface>),
      Bool(58, "DVBStandardNonCompliant", false, 39, 654),
      Bool(59, "DVBStandardCompliant", false, 38, 655),
      Bool(60, "PrimaryTransducerEnable", false, 40, 656),
      Bool(61, "SecondaryTransducerEnabled", false, 41, 657),
      Item(62, "PrimaryTransducer", &MakeTransducer, 42, 74, kTransducerInterface),
      Item(63, "SecondaryTransducer", &MakeTransducer, 43, 75, kTransducerInterface),
      OffOn(64, "k1PreselectWin32", true, kNone, kNone),
      Bool(65, "DirtyFlagIsSet", false, 55, 661),
      Bool(66, "FFTWindowPositionAuto", true, 57, 739),
      Double(67, "FFTWindowPosition", 0, -50, 50, kPercent, 4, 5, 0, 58, 740),
      Bool(68, "DisplayPilotCarriers", false, 59, 741),
      OffOn(69, "EchoPattern_FreezePeakList", false, 70, 662),
      OffOn(70, "EchoPattern_AutoSpan", true, 71, 663),
      OffOn(71, "EchoPattern_ExtendedSpan", false, 72, 664),
      OffOn(72, "EchoPattern_ShowMemory", false, 73, 668),
      OffOn(73, "EchoPattern_ShowTrace", true, 74, 669),
      OffOn(74, "EchoPattern_ViewEchoDetectLine", true, 75, 670),
      Double(75, "EchoPattern_Span", 0.0005, 0, 0.01, kSeconds, 18, 18, 0, 76, 665),
      Double(76, "EchoPattern_SpanInSeconds", 0.0005, 0, 0.01, kSeconds, 0, 0, 0, 77, 666),
      Enum<Type>(77, "EchoPattern_SpanUnit", Sys::Unit::Second, 78, 667),
      Double(78, "EchoPattern_CenterPosition", 0, -99999999, 99999999, kSeconds, 14, 13, 0, 79,
             671),
      Double(79, "EchoPattern_CenterPositionInSeconds", 0, -0.002, 0.002, kSeconds, 0, 0, 0, 80,
             672),
      Double(80, "EchoPattern_PeakListThreshold", -50, -50, 0, kDb, 3, 5, 0, 81, 673),
      OffOn(81, "EchoPattern_MarmerViewList", true, 91, 677),
      OffOn(82, "EchoPattern_ViewEchoDetectLine2", false, kNone, 674),
      Enum<PolyLineAlgorithm::Type>(83, "EchoPatternPolyLineAlgorithm", 2, 92, 675, ~0u, true),
      Double(84, "MER(k)MERReference", 50, 0, 50, kDb, 4, 5, 1, 125, 703),
      Double(85, "MER(k)MERRange", 50, 10, 50, kDb, 18, 18, 0, 126, 704),
      Enum<MERk::Detector::Type>(86, "MER(k)Detector", 0, 127, 702),
      Enum<MERk::TraceMode::Type>(87, "MER(k)TraceMode", 0, 128, 701),
      OffOn(88, "MER(k)TraceView", false, 129, 705),
      Enum<MERk::SpanUnit::Type>(89, "MERkSpanUnit", 0, 130, 706),
      OffOn(90, "MERkShowMemory", false, 131, 707),
      OffOn(91, "MERkShowTrace", true, 132, 708),
      OffOn(92, "MERkMarmerViewList", true, 133, 710),
      OffOn(93, "MERkCurrentMarkerPosAutoProcessEnable", false, kNone, kNone),
      Bool(94, "LogDetectorAvailable", true, 46, 97),
      OffOn(95, "LogDetectorEnabled", false, 47, 98),
      Double(96, "LogDetectorResult", 0, -100, 100, kDb, 0, 0, 0, 48, 99),
      Bool(97, "BERResetToggle", false, kNone, kNone),
      Bool(98, "ConstellationRestartToggle", false, kNone, kNone),
      Bool(99, "DecodedPLP Auto", true, 93, 744),
      Unsigned(100, "DecodedPLP ID", 0, 0, 255, 21, 21, 94, 745),
      Unsigned(101, "ConstellationDiagramCellCount", 200000, 1, 999999999, 7, 9, 95, 746),
      Bool(102, "PeakListActive_DVB_T2", false, kNone, 749),
      Item(103, "Limit Table DVBT2", &MakeLimitTable<Sys::Ta::Dvb::Limits_DVBT2_DOB>, 96, 747,
           kLimitTableInterface),
      Bool(104, "SignallingInfoActive", false, kNone, 748),
      Enum<MeasurementListMode::SignallingInfo::Type>(105, "SignallingInfo", 0, kNone, 750),
      Bool(106, "Channel Bandwidth Extension", false, kNone, kNone),
      OffOn(107, "ChannelBwExtAutoProcessEnable", false, kNone, kNone),
      OffOn(108, "DecodedPLPIdAutoProcessEnable", false, kNone, kNone),
      Enum<TaEnum::SidebandPosition::Type>(109, "SidebandPosition", 0, 97, 60),
      Enum<DemodDvbt2Profile::Type>(110, "DemodDvbt2Profile", 0, 98, 752),
      Bool(111, "ChannelAnalysisActive", false, kNone, 870),
      Enum<ChannelAnalysisMode::ChannelAnalysisType::Type>(112, "ChannelAnalysisType", 0, 120, 753),
      Item(113, nullptr, &MakeChannelAnalysis<0>, 121, kNone),
      Item(114, nullptr, &MakeChannelAnalysis<1>, 122, kNone),
      OffOn(115, "ChannelAnalysisCurrentMarkerPosAutoProcessEnable", false, kNone, kNone),
      OffOn(116, "LongTermMeasAutoProcessEnable", false, kNone, kNone),
      OffOn(117, "LongTermMeasEnabled", false, 118, 871),
      Unsigned(118, "LongTermMeasDurationInHour", 1, 0, 24, 7, 8, 117, 872),
      Unsigned(119, "LongTermMeasIntervalInSec", 1, 1, 3600, 7, 9, 116, 873),
      Enum<LogStatus::Type>(120, "LongTermMeasLogStatus", 0, kNone, 875),
      OffOn(121, "MpegDecoderActivate", false, 115, 877),
      Unsigned(122, "MpegDecoderSPID", 0, 0, 100000, 7, 9, kNone, 878),
      Unsigned(123, "MpegDecoderVPID", 0, 0, 100000, 7, 9, kNone, 879),
      Unsigned(124, "MpegDecoderAPID", 0, 0, 100000, 7, 9, kNone, 880),
      OffOn(125, "MpegDecoderPlay", false, kNone, 881),
      OffOn(126, "MpegDecoderLivevideoActivate", false, kNone, 882),
      Unsigned(127, "MpegDecoderRectTop", 0, 0, 480, 7, 9, kNone, 883),
      Unsigned(128, "MpegDecoderRectLeft", 0, 0, 640, 7, 9, kNone, 884),
      Unsigned(129, "MpegDecoderRectRight", 640, 0, 640, 7, 9, kNone, 886),
      Unsigned(130, "MpegDecoderRectBottom", 480, 0, 480, 7, 9, kNone, 885),
      Enum<MPEGDecoderPIDFormat::Type>(131, "MpegDecoderPIDFormat", 0, 114, 887),
      Double(132, "MpegDecoderAudioVolume", 0, 0, 100, kPercent, 4, 5, 1, 113, 888),
      Bool(133, "MpegDecoderRestartToggle", false, kNone, kNone),
  }};
}

}  // namespace

const std::array<CatalogueRow, Setup::kRows>& Setup::Catalogue() {
  static const std::array<CatalogueRow, kRows> catalogue = [] {
    auto rows = BuildCatalogue();
    rows[14].flagged = true;  // "PreSelectorTuningDac": both setting flags set
    return rows;
  }();
  return catalogue;
}

// The building order: settings before the objects that refer to them.
const std::array<uint16_t, Setup::kRows>& Setup::BuildOrder() {
  static const std::array<uint16_t, kRows> order = {
      // General settings.
      5, 6, 7, 8, 9, 10, 12, 11, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29,
      31, 30, 32, 35, 33, 34, 36, 46, 37, 38, 39, 40, 41, 42, 43, 45, 47, 48, 49, 50, 51, 52, 53,
      54, 55, 56, 57, 60, 61, 97, 98, 58, 59, 62, 63, 64,
      // Echo pattern.
      70, 69, 71, 72, 73, 74, 82, 81, 92, 75, 76, 78, 79, 77, 80, 83,
      // MER(k).
      84, 85, 86, 87, 88, 89, 90, 91, 93,
      // Log detector, FFT window, pilots.
      94, 95, 96, 65, 66, 67, 68,
      // Marker setups, channel analysis.
      1, 2, 111, 112, 113, 114, 115, 3, 4,
      // DVB-T2, long-term measurement.
      99, 100, 108, 101, 102, 103, 104, 105, 107, 106, 109, 110, 117, 116, 118, 119, 120,
      // RF impedance, MPEG decoder.
      44, 121, 122, 123, 124, 125, 126, 127, 128, 130, 129, 131, 132, 133};
  return order;
}

}  // namespace Kdl::Ta::Dvb
