#include "Serialization/Serializeable.h"

#include "Runtime/Format.h"
#include "Runtime/MessageBox.h"

namespace Sys::Serialization {
namespace {

struct HookFailure {
  const char* text;
  int line;
};

constexpr HookFailure kPrepareUnserialize{"FATAL: Couldn't prepare unserialize. Abort program.",
                                          39};
constexpr HookFailure kPrepareSerialize{"FATAL: Couldn't prepare serialize. Abort program.", 61};
constexpr HookFailure kFinalizeUnserialize{"FATAL: Couldn't finalize unserialize. Abort program.",
                                           83};
constexpr HookFailure kFinalizeSerialize{"FATAL: Couldn't finalize serialize. Abort program.", 105};

// A failing prepare or finalize hook leaves the object's locks in an unknown state. The report
// goes to the message-box service and the failure is raised to the caller: the process is not
// ended, since the program may hold unsaved work.
[[noreturn]] void raiseHookFailure(const HookFailure& failure) {
  std::string report;
  try {
    report = FormatString("%s\nCaused in %s, %s, line: %d", failure.text, ModuleFileName().c_str(),
                          "Source\\Serialization\\Serializeable", failure.line);
  } catch (...) {
    report = failure.text;
  }
  ShowTimedMessageBox(report);
  throw HookError(report);
}

template <class Hook>
void guarded(const HookFailure& failure, Hook&& hook) {
  try {
    hook();
  } catch (...) {
    raiseHookFailure(failure);
  }
}

// The registered members read (written) through a map of this frame, so that a class that reads
// its members directly pays for no map; a failure passes after the map is gone.
void ReadRegistered(Serializeable& object, Source& source) {
  ReadMemberMap map(source.param);
  object.registerUnserializeMembers(map);
  object.registerMembers(map);
  source.readComposite(map);
}
void WriteRegistered(Serializeable& object, Destination& destination) {
  WriteMemberMap map(destination.param);
  object.registerSerializeMembers(map);
  object.registerMembers(map);
  destination.writeComposite(map);
}

}  // namespace

void Unserialize(Serializeable& object, Source& source) {
  guarded(kPrepareUnserialize, [&] { object.prepareUnserialize(); });
  try {
    object.beforeUnserialize();
    if (!object.readMembersDirect(source)) ReadRegistered(object, source);
    object.afterUnserialize();
  } catch (...) {
    guarded(kFinalizeUnserialize, [&] { object.finalizeUnserialize(false); });
    throw;
  }
  guarded(kFinalizeUnserialize, [&] { object.finalizeUnserialize(true); });
}

void Serialize(Serializeable& object, Destination& destination) {
  guarded(kPrepareSerialize, [&] { object.prepareSerialize(); });
  try {
    object.beforeSerialize();
    if (!object.writeMembersDirect(destination)) WriteRegistered(object, destination);
    object.afterSerialize();
  } catch (...) {
    guarded(kFinalizeSerialize, [&] { object.finalizeSerialize(false); });
    throw;
  }
  guarded(kFinalizeSerialize, [&] { object.finalizeSerialize(true); });
}

}  // namespace Sys::Serialization
