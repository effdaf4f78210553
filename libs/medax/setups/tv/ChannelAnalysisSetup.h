// The settings of a channel analysis: two traces (0 amplitude in dB; 1 phase in degrees or group
// delay in seconds), which one is selected, and automatic ranging.
//
// File form (composites, ascending ids):
//   Trace: 10 "Reference", 11 "Range" (double), 12 "Detector", 13 "Trace Mode" (enum, 4 items),
//          14 "Sweep Count" (unsigned, 1 to 999)
//   TraceData: 10 "Selected Trace Index" (0 or 1), 11 "AutoRange", 40 trace 0, 41 trace 1
//   CommonChannelAnalysisSetup: 10 the TraceData
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "Runtime/Unit.h"
#include "Serialization/DirectMembers.h"
#include "Serialization/Serializeable.h"
#include "Settings/Settings.h"
#include "setups/tv/SetupHost.h"
#include "values/EnumSetting.h"
#include "values/Enumerations.h"

namespace Kdl::Ta::Dvb::ChannelAnalysis {

using DetectorSetting =
    Kdl::Common::EnumSetting<Sys::Ta::Enum::ChannelAnalysisMode::Detector::Type>;
// Items: 0 view, 1 clear/write, 2 average, 3 blank.
using TraceModeSetting =
    Kdl::Common::EnumSetting<Sys::Ta::Enum::ChannelAnalysisMode::TraceMode::Type>;

inline constexpr uint32_t kTraceModeView = 0;
inline constexpr uint32_t kTraceModeBlank = 3;

class Trace : public Sys::Serialization::Serializeable {
 public:
  Trace();
  void registerMembers(Sys::Serialization::MemberMap& map) override;
  bool readMembersDirect(Sys::Serialization::Source& source) override;
  bool writeMembersDirect(Sys::Serialization::Destination& destination) override;

  Kdl::Common::DoubleSetting& getReference() { return reference; }
  Kdl::Common::DoubleSetting& getRange() { return range; }
  DetectorSetting& getDetector() { return detector; }
  TraceModeSetting& getTraceMode() { return traceMode; }
  Kdl::Common::UnsignedIntegerSetting& getSweepCount() { return sweepCount; }
  const Kdl::Common::DoubleSetting& getReference() const { return reference; }
  const Kdl::Common::DoubleSetting& getRange() const { return range; }
  const DetectorSetting& getDetector() const { return detector; }
  const TraceModeSetting& getTraceMode() const { return traceMode; }
  const Kdl::Common::UnsignedIntegerSetting& getSweepCount() const { return sweepCount; }

 private:
  static const std::array<Sys::Serialization::DirectMember, 5>& directMembers();

  // Held in place: a setup makes four traces.
  Kdl::Common::DoubleSetting reference;
  Kdl::Common::DoubleSetting range;
  DetectorSetting detector;
  TraceModeSetting traceMode;
  Kdl::Common::UnsignedIntegerSetting sweepCount;
};

class TraceData : public Sys::Serialization::Serializeable {
 public:
  static constexpr uint32_t kTraces = 2;

  TraceData();
  void registerMembers(Sys::Serialization::MemberMap& map) override;
  bool readMembersDirect(Sys::Serialization::Source& source) override;
  bool writeMembersDirect(Sys::Serialization::Destination& destination) override;

  // Trace 0 or 1; std::out_of_range for another index.
  Trace& getTrace(uint32_t index) { return traces.at(index); }
  const Trace& getTrace(uint32_t index) const { return traces.at(index); }
  // The trace "Selected Trace Index" names; std::out_of_range when a file brought an index above
  // 1.
  Trace& getSelectedTrace() { return traces.at(getSelectedTraceIndex()); }
  const Trace& getSelectedTrace() const { return traces.at(getSelectedTraceIndex()); }
  // An index above 1 or the current one changes nothing; otherwise the selection is set.
  void selectTrace(uint32_t index);
  uint32_t getSelectedTraceIndex() const { return selectedTraceIndex.getValue(); }

  Kdl::Common::UnsignedIntegerSetting& getSelectedTraceIndexSetting() { return selectedTraceIndex; }
  Kdl::Common::BoolSetting& getAutoRange() { return autoRange; }
  const Kdl::Common::BoolSetting& getAutoRange() const { return autoRange; }

 private:
  static const std::array<Sys::Serialization::DirectMember, 4>& directMembers();

  Kdl::Common::UnsignedIntegerSetting selectedTraceIndex;
  Kdl::Common::BoolSetting autoRange;
  std::array<Trace, kTraces> traces;
};

// The message-call ids of one setup's settings (used only with a host): element i of the
// per-trace pairs for trace i.
struct InterfaceIds {
  uint32_t selectedTraceIndex = 0;
  uint32_t autoRange = 0;
  std::array<uint32_t, 2> reference{};
  std::array<uint32_t, 2> range{};
  std::array<uint32_t, 2> detector{};
  std::array<uint32_t, 2> traceMode{};
  std::array<uint32_t, 2> sweepCount{};
};

class CommonChannelAnalysisSetup : public Sys::Serialization::Serializeable {
 public:
  // With a host its 12 settings get their interfaces in the host's container (category 3, the
  // given ids); the destructor takes them away again.
  CommonChannelAnalysisSetup(SetupHost* host, const InterfaceIds& ids);
  ~CommonChannelAnalysisSetup() override;
  CommonChannelAnalysisSetup(const CommonChannelAnalysisSetup&) = delete;
  CommonChannelAnalysisSetup& operator=(const CommonChannelAnalysisSetup&) = delete;
  void registerMembers(Sys::Serialization::MemberMap& map) override;
  bool readMembersDirect(Sys::Serialization::Source& source) override;
  bool writeMembersDirect(Sys::Serialization::Destination& destination) override;

  Trace& getTrace(uint32_t index) { return traceData.getTrace(index); }
  const Trace& getTrace(uint32_t index) const { return traceData.getTrace(index); }
  Trace& getSelectedTrace() { return traceData.getSelectedTrace(); }
  const Trace& getSelectedTrace() const { return traceData.getSelectedTrace(); }
  TraceData& getTraceData() { return traceData; }
  const TraceData& getTraceData() const { return traceData; }
  const InterfaceIds& getInterfaceIds() const { return ids; }

  // For trace `index`, first "Range", then "Reference": minimum and maximum where they differ,
  // then value and unit together.
  void setTraceScale(uint32_t index, Sys::Unit::Type unit, double minimum, double maximum,
                     double value);

  // Both setting flags on for every setting (a live setup, once it is wired).
  void makeTransactional();

 private:
  static const std::array<Sys::Serialization::DirectMember, 1>& directMembers();

  SetupHost* host_;
  std::vector<uint32_t> filed_;  // interface indexes filed in the host
  InterfaceIds ids;
  TraceData traceData;
};

}  // namespace Kdl::Ta::Dvb::ChannelAnalysis
