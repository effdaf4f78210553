/*
 * Builds the settings of a channel analysis, publishes them in a host's interface container and
 * moves them to and from files. The setup holds the trace data, which holds two traces, and
 * storage follows the same nesting. The classes name their members twice, in registerMembers and
 * in directMembers, and the two lists must carry the same ids. The constructor notes each
 * interface it files, and that list drives the removal, both when construction fails and in the
 * destructor.
 */
#include "setups/tv/ChannelAnalysisSetup.h"

#include <limits>

#include "Serialization/DirectFields.h"
#include "Serialization/Members.h"
#include "ipc/EnumSettingInterface.h"
#include "ipc/SettingInterfaces.h"

namespace Kdl::Ta::Dvb::ChannelAnalysis {

using Sys::Serialization::Var;
namespace DirectFields = Sys::Serialization::DirectFields;

namespace {
// Together with its negative this spans all finite doubles, so "Reference" and "Range" start
// unrestricted until setTraceScale gives them limits.
constexpr double kLargest = std::numeric_limits<double>::max();
}

// A new trace starts at 0 without a unit, with detector item 0, trace mode 1 (clear/write) and a
// sweep count of 10.
Trace::Trace()
    : reference("Reference", false, false, 0.0, -kLargest, kLargest, Sys::Unit::None),
      range("Range", false, false, 0.0, -kLargest, kLargest, Sys::Unit::None),
      detector("Detector", false, false, Sys::Ta::Enum::ChannelAnalysisMode::Detector::Type(0),
               false),
      traceMode("Trace Mode", false, false, Sys::Ta::Enum::ChannelAnalysisMode::TraceMode::Type(1),
                false),
      sweepCount("Sweep Count", false, false, 10, 1, 999) {}

void Trace::registerMembers(Sys::Serialization::MemberMap& map) {
  map.add(10, Var(reference));
  map.add(11, Var(range));
  map.add(12, Var(detector));
  map.add(13, Var(traceMode));
  map.add(14, Var(sweepCount));
}

// The maximum of the index is kTraces - 1, written out as 1; it has to follow when the number of
// traces changes.
TraceData::TraceData()
    : selectedTraceIndex("Selected Trace Index", false, false, 0, 0, 1),
      autoRange("AutoRange", false, false, true) {}

void TraceData::registerMembers(Sys::Serialization::MemberMap& map) {
  map.add(10, Var(selectedTraceIndex));
  map.add(11, Var(autoRange));
  map.add(40, Var(traces[0]));
  map.add(41, Var(traces[1]));
}

// With trace 0 selected, index 1 is set, while 0 and 2 return early and leave the setting without
// a needless set.
void TraceData::selectTrace(uint32_t index) {
  if (index >= kTraces || index == getSelectedTraceIndex()) return;
  selectedTraceIndex.set(index);
}

// Without a host the settings exist and can be stored, but nothing is filed and filed_ stays
// empty.
CommonChannelAnalysisSetup::CommonChannelAnalysisSetup(SetupHost* host, const InterfaceIds& ids)
    : host_(host), ids(ids) {
  if (!host) return;
  using namespace Kdl::Common;
  InterfaceContainer& container = host->interfaceContainer();
  // The id is noted after the add has returned, so an add that throws leaves no id behind for the
  // removal to act on.
  const auto file = [&](uint32_t id, auto add) {
    add(id);
    filed_.push_back(id);
  };
  try {
    file(ids.selectedTraceIndex, [&](uint32_t id) {
      addSettingInterface<UnsignedIntegerSettingInterface>(
          container, traceData.getSelectedTraceIndexSetting(), id);
    });
    file(ids.autoRange, [&](uint32_t id) {
      addSettingInterface<BoolSettingInterface>(container, traceData.getAutoRange(), id);
    });
    for (uint32_t t = 0; t < TraceData::kTraces; ++t) {
      Trace& trace = traceData.getTrace(t);
      file(ids.reference[t], [&](uint32_t id) {
        addSettingInterface<DoubleSettingInterface>(container, trace.getReference(), id);
      });
      file(ids.range[t], [&](uint32_t id) {
        addSettingInterface<DoubleSettingInterface>(container, trace.getRange(), id);
      });
      file(ids.detector[t], [&](uint32_t id) {
        addSettingInterface<
            EnumSettingInterface<Sys::Ta::Enum::ChannelAnalysisMode::Detector::Type>>(
            container, trace.getDetector(), id);
      });
      file(ids.traceMode[t], [&](uint32_t id) {
        addSettingInterface<
            EnumSettingInterface<Sys::Ta::Enum::ChannelAnalysisMode::TraceMode::Type>>(
            container, trace.getTraceMode(), id);
      });
      file(ids.sweepCount[t], [&](uint32_t id) {
        addSettingInterface<UnsignedIntegerSettingInterface>(container, trace.getSweepCount(), id);
      });
    }
  } catch (...) {
    // The destructor does not run for an object whose constructor throws, so what was filed so far
    // is removed here, last one first. Otherwise the container would keep interfaces for settings
    // that are about to be destroyed.
    for (auto it = filed_.rbegin(); it != filed_.rend(); ++it) container.removeSubInterface(3, *it);
    throw;
  }
}

// Only what this setup filed leaves the container.
CommonChannelAnalysisSetup::~CommonChannelAnalysisSetup() {
  if (!host_) return;
  // This runs before the members are destroyed, so the interfaces go while their settings still
  // exist. The host must outlive the setup.
  for (auto it = filed_.rbegin(); it != filed_.rend(); ++it)
    host_->interfaceContainer().removeSubInterface(3, *it);
}

void CommonChannelAnalysisSetup::makeTransactional() {
  // Two settings of the trace data and five for each of two traces make 12. A new setting must be
  // added here as well, or it keeps the flags it was constructed with.
  std::vector<Kdl::Common::Setting*> settings = {&traceData.getSelectedTraceIndexSetting(),
                                                 &traceData.getAutoRange()};
  for (uint32_t t = 0; t < TraceData::kTraces; ++t) {
    Trace& trace = traceData.getTrace(t);
    settings.insert(settings.end(), {&trace.getReference(), &trace.getRange(), &trace.getDetector(),
                                     &trace.getTraceMode(), &trace.getSweepCount()});
  }
  for (Kdl::Common::Setting* s : settings) s->rangeChecked = s->transactional = true;
}

void CommonChannelAnalysisSetup::registerMembers(Sys::Serialization::MemberMap& map) {
  map.add(10, Var(traceData));
}

// What the registrations give, straight from constant lists.
bool Trace::readMembersDirect(Sys::Serialization::Source& source) {
  return DirectFields::Read(*this, directMembers(), source);
}
bool Trace::writeMembersDirect(Sys::Serialization::Destination& destination) {
  return DirectFields::Write(*this, directMembers(), destination);
}
// The list is a compile-time constant, so the returned reference stays valid for the whole run.
// The ids ascend as in the file form.
const std::array<Sys::Serialization::DirectMember, 5>& Trace::directMembers() {
  using DirectFields::Field;
  static constexpr std::array<Sys::Serialization::DirectMember, 5> kMembers = {
      Field<Trace, &Trace::reference>(10), Field<Trace, &Trace::range>(11),
      Field<Trace, &Trace::detector>(12), Field<Trace, &Trace::traceMode>(13),
      Field<Trace, &Trace::sweepCount>(14)};
  return kMembers;
}

bool TraceData::readMembersDirect(Sys::Serialization::Source& source) {
  return DirectFields::Read(*this, directMembers(), source);
}
bool TraceData::writeMembersDirect(Sys::Serialization::Destination& destination) {
  return DirectFields::Write(*this, directMembers(), destination);
}
// The trace array has no id of its own: id 40 is element 0 and id 41 is element 1. A further trace
// needs another entry here, a larger list size and a registration.
const std::array<Sys::Serialization::DirectMember, 4>& TraceData::directMembers() {
  using D = TraceData;
  static constexpr std::array<Sys::Serialization::DirectMember, 4> kMembers = {
      DirectFields::Field<D, &D::selectedTraceIndex>(10), DirectFields::Field<D, &D::autoRange>(11),
      DirectFields::Element<D, &D::traces>(40, 0), DirectFields::Element<D, &D::traces>(41, 1)};
  return kMembers;
}

bool CommonChannelAnalysisSetup::readMembersDirect(Sys::Serialization::Source& source) {
  return DirectFields::Read(*this, directMembers(), source);
}
bool CommonChannelAnalysisSetup::writeMembersDirect(Sys::Serialization::Destination& destination) {
  return DirectFields::Write(*this, directMembers(), destination);
}
const std::array<Sys::Serialization::DirectMember, 1>& CommonChannelAnalysisSetup::directMembers() {
  using S = CommonChannelAnalysisSetup;
  static constexpr std::array<Sys::Serialization::DirectMember, 1> kMembers = {
      DirectFields::Field<S, &S::traceData>(10)};
  return kMembers;
}

// An index above 1 throws std::out_of_range from getTrace before anything has changed.
void CommonChannelAnalysisSetup::setTraceScale(uint32_t index, Sys::Unit::Type unit, double minimum,
                                               double maximum, double value) {
  Trace& trace = traceData.getTrace(index);
  for (Kdl::Common::DoubleSetting* s : {&trace.getRange(), &trace.getReference()}) {
    if (s->getMinimum() != minimum) s->setMinimum(minimum);
    if (s->getMaximum() != maximum) s->setMaximum(maximum);
    // The limits come first, so the value is set against the new ones and not those of the former
    // unit. One call sets value and unit, so there is no moment with the new number in the old
    // unit.
    s->setValueAndUnit(value, unit);
  }
}

}  // namespace Kdl::Ta::Dvb::ChannelAnalysis
