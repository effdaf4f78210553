// The two traces of an analyzer mode and the selected trace. The mode trace groups own one and
// narrow the items their mode supports right after building it.
//
// Stored ids: 0 "SelectedTrace", 10 + i trace i. In a trace: 0 "TraceMode[i]", 1 "ViewMode"
// (trace 0 only), 10 "TraceDetector[i]", 11 "AutoTraceDetector[i]", 12
// "TraceDetectorIndicator[i]", 13 "MeasureTrace[i]", 14 "ShowTraceEnabled[i]", 15 "ShowTrace[0]"
// / 17 "ShowTrace[1]", 16 "ShowMemoryTrace[i]" (read always, not written by a setup-only write,
// stream parameter 10); "TraceToMemory[i]" is never stored.
#pragma once

#include <cstdint>

#include "setups/SettingsGroup.h"

namespace Kdl::SA {

class TraceSetup : public SettingsGroup {
 public:
  struct Trace : SettingsGroup {
    Trace(SettingFlags flags, uint32_t index);
  };

  // traces: 2 in every mode.
  TraceSetup(bool checkOnCommit, bool transactional, uint32_t traces);

  Kdl::Common::UnsignedIntegerSetting* getSelectedTrace() const;
  // Trace 0's.
  Kdl::Common::EnumSetting<OffOnType>* getViewMode() const;
  Kdl::Common::EnumSetting<TraceMode>* getTraceMode(uint32_t trace) const;
  Kdl::Common::EnumSetting<TraceDetector>* getTraceDetector(uint32_t trace) const;
  Kdl::Common::EnumSetting<OffOnType>* getAutoTraceDetector(uint32_t trace) const;
  Kdl::Common::BoolSetting* getTraceDetectorIndicator(uint32_t trace) const;
  Kdl::Common::EnumSetting<OffOnType>* getMeasureTrace(uint32_t trace) const;
  Kdl::Common::EnumSetting<OffOnType>* getShowTraceEnabled(uint32_t trace) const;
  Kdl::Common::EnumSetting<OffOnType>* getShowTrace(uint32_t trace) const;
  Kdl::Common::EnumSetting<OffOnType>* getShowMemoryTrace(uint32_t trace) const;
  Kdl::Common::BoolSetting* getTraceToMemory(uint32_t trace) const;
  uint32_t getTraceCount() const { return traces_.size(); }

 private:
  Entries<Trace> traces_;
};

}  // namespace Kdl::SA
