/*
 * Connects settings to clients in both directions. Each constructor attaches its interface to a
 * setting and registers numbered functions that read or drive it. When the setting notifies,
 * publish has the kind's describe refresh the change record and passes that to the connection
 * manager. Value records from clients take the other path: applyVariant picks a handler by
 * operation number, and the handler checks the variant's type before it reads the raw value. The
 * registered functions and handlers work on the setting by reference, so it must outlive its
 * interface.
 */
#include "ipc/SettingInterfaces.h"

#include <string>

#include "ipc/ConnectionManager.h"

namespace Kdl::Common {

using Sys::IPC_VARIANT;

SettingInterfaceBase::SettingInterfaceBase(Setting& setting, uint32_t interfaceId, uint32_t extra1,
                                           uint32_t extra2)
    : setting_(&setting) {
  // These header fields are written once here. Later calls of describe leave them alone, except
  // that a double interface replaces the word at kExtra2.
  descriptor_.bytes[12] = 1;
  descriptor_.setWord(4, interfaceId);
  descriptor_.setWord(SettingDescriptor::kExtra1, extra1);
  descriptor_.setWord(SettingDescriptor::kExtra2, extra2);
  setting.attach(this, 0);
  try {
    // Reads the flag at the time of the call, so a client sees the present lock state and not the
    // one at construction.
    add(20, Function<bool()>([this] { return setting_->locked; }));
  } catch (...) {
    // The destructor does not run for an object whose constructor throws, so without this the
    // setting would keep a pointer to a dead observer. If a derived constructor throws later, this
    // base is already complete and its destructor detaches.
    setting.detach(this);
    throw;
  }
}

// An exception leaving a destructor would end the program, so a failing detach is swallowed.
SettingInterfaceBase::~SettingInterfaceBase() {
  try {
    setting_->detach(this);
  } catch (...) {
  }
}

// Works on the one stored record, so fields that a kind's describe does not write keep their
// earlier contents and are sent with the rest.
void SettingInterfaceBase::publish() {
  describe(descriptor_);
  ConnectionManager::instance()->broadcast(descriptor_);
}

// An unknown operation is ignored without an error, whereas a known one with the wrong variant
// type raises VariantCastError from the handler. An operation that the kind does not override ends
// in the empty base handler.
void SettingInterfaceBase::applyVariant(uint32_t operation, const IPC_VARIANT& value) {
  switch (operation) {
    case 0:
      setFromVariant(value);
      break;
    case 1:
      stepUpFromVariant(value);
      break;
    case 2:
      stepDownFromVariant(value);
      break;
    case 3:
      increaseFromVariant(value);
      break;
    case 4:
      decreaseFromVariant(value);
      break;
    default:
      break;
  }
}

// Demands an exact match and converts nothing: an Int variant sent to set an unsigned setting
// raises, even for a value that would fit. Handlers call it before raw, which reads the stored
// bytes as the type they expect.
void SettingInterfaceBase::expectType(const IPC_VARIANT& v, uint32_t type, const char* name) {
  if (v.type != type)
    throw Sys::VariantCastError(std::string("Cannot convert IPC_VARIANT to ") + name);
}

// ---- double

DoubleSettingInterface::DoubleSettingInterface(DoubleSetting& setting, uint32_t interfaceId,
                                               uint32_t extra1, uint32_t extra2)
    : SettingInterfaceBase(setting, interfaceId, extra1, extra2), double_(setting) {
  // Capturing this reference by reference in the lambdas below refers to the setting itself, not
  // to the local name, so they stay valid after the constructor returns.
  DoubleSetting& s = setting;
  add(21, MemberFunction(s, &DoubleSetting::stepUp));
  add(22, MemberFunction(s, &DoubleSetting::stepDown));
  // Bound to the interface and not to the setting, since the kind number belongs to the interface.
  add(23, MemberFunction(*this, &DoubleSettingInterface::interfaceType));
  add(28, Function<double()>([&s] { return s.getMinimum(); }));
  add(29, Function<double()>([&s] { return s.getMaximum(); }));
  add(30, Function<double()>([&s] { return s.getValue(); }));
  add(33, MemberFunction(s, &DoubleSetting::setUnlessLocked));
  add(34, Function<Sys::Unit::Type()>([&s] { return s.getUnit(); }));
  add(35, MemberFunction(s, &DoubleSetting::setUnitUnlessLocked));
  add(36, MemberFunction(s, &DoubleSetting::setValueAndUnitUnlessLocked));
  // Gives value and unit in one reply, so a client need not pair the results of calls 30 and 34,
  // between which the unit could change.
  add(37, Function<std::pair<double, Sys::Unit::Type>()>(
              [&s] { return std::make_pair(s.getValue(), s.getUnit()); }));
  // The same operations as 21 and 22 under a second pair of numbers; a change to one pair needs
  // the same change in the other.
  add(38, MemberFunction(s, &DoubleSetting::stepUp));
  add(39, MemberFunction(s, &DoubleSetting::stepDown));
  add(40, MemberFunction(s, &DoubleSetting::alternateStepUp));
  add(41, MemberFunction(s, &DoubleSetting::alternateStepDown));
  add(42, MemberFunction(s, &DoubleSetting::increaseUnlessLocked));
  add(43, MemberFunction(s, &DoubleSetting::decreaseUnlessLocked));
}

void DoubleSettingInterface::setFromVariant(const IPC_VARIANT& v) {
  expectType(v, IPC_VARIANT::Double, "double");
  double_.setUnlessLocked(v.raw<double>());
}
// The step count is an Int although the value is a double; a Double variant is refused here, while
// set, increase and decrease require one.
void DoubleSettingInterface::stepUpFromVariant(const IPC_VARIANT& v) {
  expectType(v, IPC_VARIANT::Int, "int");
  double_.stepUp(v.raw<int32_t>());
}
void DoubleSettingInterface::stepDownFromVariant(const IPC_VARIANT& v) {
  expectType(v, IPC_VARIANT::Int, "int");
  double_.stepDown(v.raw<int32_t>());
}
void DoubleSettingInterface::increaseFromVariant(const IPC_VARIANT& v) {
  expectType(v, IPC_VARIANT::Double, "double");
  double_.increaseUnlessLocked(v.raw<double>());
}
void DoubleSettingInterface::decreaseFromVariant(const IPC_VARIANT& v) {
  expectType(v, IPC_VARIANT::Double, "double");
  double_.decreaseUnlessLocked(v.raw<double>());
}

// Writes the current unit's code over the extra2 given to the constructor, so that argument does
// not survive the first publish.
void DoubleSettingInterface::describe(SettingDescriptor& record) const {
  // Each variant has 24 bytes of room: 16 to 40, 40 to 64 and 64 to 88. A larger IPC_VARIANT would
  // run into the next field.
  record.setVariant(SettingDescriptor::kValue,
                    IPC_VARIANT::make(IPC_VARIANT::Double, double_.getValue()));
  record.setVariant(SettingDescriptor::kMinimum,
                    IPC_VARIANT::make(IPC_VARIANT::Double, double_.getMinimum()));
  record.setVariant(SettingDescriptor::kMaximum,
                    IPC_VARIANT::make(IPC_VARIANT::Double, double_.getMaximum()));
  record.setWord(SettingDescriptor::kExtra2, Sys::Unit::toIpcCode(double_.getUnit()));
}

// Inherits the record and the variant handlers unchanged, so the tracked value and the changed
// flag are not broadcast; clients ask for them through 63 and 64.
DoubleSettingWithChangeTrackingInterface::DoubleSettingWithChangeTrackingInterface(
    DoubleSettingWithChangeTracking& setting, uint32_t interfaceId, uint32_t extra1,
    uint32_t extra2)
    : DoubleSettingInterface(setting, interfaceId, extra1, extra2) {
  add(63, MemberFunction(setting, &DoubleSettingWithChangeTracking::getTrackedValue));
  add(64, MemberFunction(setting, &DoubleSettingWithChangeTracking::isChanged));
  add(65, MemberFunction(setting, &DoubleSettingWithChangeTracking::resetChangeTracking));
}

// ---- unsigned

UnsignedIntegerSettingInterface::UnsignedIntegerSettingInterface(UnsignedIntegerSetting& setting,
                                                                 uint32_t interfaceId,
                                                                 uint32_t extra1, uint32_t extra2)
    : SettingInterfaceBase(setting, interfaceId, extra1, extra2), unsigned_(setting) {
  // Uses the numbering of the double interface but leaves out the unit functions 34 to 37.
  // Increase and decrease can be called as 42 and 43, yet value-record operations 3 and 4 do
  // nothing, as this kind does not override their handlers.
  UnsignedIntegerSetting& s = setting;
  add(21, MemberFunction(s, &UnsignedIntegerSetting::stepUp));
  add(22, MemberFunction(s, &UnsignedIntegerSetting::stepDown));
  add(23, MemberFunction(*this, &UnsignedIntegerSettingInterface::interfaceType));
  add(28, MemberFunction(s, &UnsignedIntegerSetting::getMinimum));
  add(29, MemberFunction(s, &UnsignedIntegerSetting::getMaximum));
  add(30, MemberFunction(s, &UnsignedIntegerSetting::getValue));
  add(33, MemberFunction(s, &UnsignedIntegerSetting::setUnlessLocked));
  add(38, MemberFunction(s, &UnsignedIntegerSetting::stepUp));
  add(39, MemberFunction(s, &UnsignedIntegerSetting::stepDown));
  add(40, MemberFunction(s, &UnsignedIntegerSetting::alternateStepUp));
  add(41, MemberFunction(s, &UnsignedIntegerSetting::alternateStepDown));
  add(42, MemberFunction(s, &UnsignedIntegerSetting::increaseUnlessLocked));
  add(43, MemberFunction(s, &UnsignedIntegerSetting::decreaseUnlessLocked));
}

void UnsignedIntegerSettingInterface::setFromVariant(const IPC_VARIANT& v) {
  expectType(v, IPC_VARIANT::Unsigned, "unsigned int");
  unsigned_.setUnlessLocked(v.raw<uint32_t>());
}
// Takes a signed count, unlike setFromVariant above, which requires an Unsigned variant.
void UnsignedIntegerSettingInterface::stepUpFromVariant(const IPC_VARIANT& v) {
  expectType(v, IPC_VARIANT::Int, "int");
  unsigned_.stepUp(v.raw<int32_t>());
}
void UnsignedIntegerSettingInterface::stepDownFromVariant(const IPC_VARIANT& v) {
  expectType(v, IPC_VARIANT::Int, "int");
  unsigned_.stepDown(v.raw<int32_t>());
}

// Leaves both extra words as the constructor set them, since there is no unit to report.
void UnsignedIntegerSettingInterface::describe(SettingDescriptor& record) const {
  record.setVariant(SettingDescriptor::kValue,
                    IPC_VARIANT::make(IPC_VARIANT::Unsigned, unsigned_.getValue()));
  record.setVariant(SettingDescriptor::kMinimum,
                    IPC_VARIANT::make(IPC_VARIANT::Unsigned, unsigned_.getMinimum()));
  record.setVariant(SettingDescriptor::kMaximum,
                    IPC_VARIANT::make(IPC_VARIANT::Unsigned, unsigned_.getMaximum()));
}

// ---- integer

IntegerSettingInterface::IntegerSettingInterface(IntegerSetting& setting, uint32_t interfaceId,
                                                 uint32_t extra1, uint32_t extra2)
    : SettingInterfaceBase(setting, interfaceId, extra1, extra2), integer_(setting) {
  // Stepping and increasing are one operation for this kind: 21 and 42 bind the same method, as do
  // 22 and 43. The numbers 38 to 41 are not registered.
  IntegerSetting& s = setting;
  add(21, MemberFunction(s, &IntegerSetting::increaseUnlessLocked));
  add(22, MemberFunction(s, &IntegerSetting::decreaseUnlessLocked));
  add(23, MemberFunction(*this, &IntegerSettingInterface::interfaceType));
  add(28, MemberFunction(s, &IntegerSetting::getMinimum));
  add(29, MemberFunction(s, &IntegerSetting::getMaximum));
  add(30, MemberFunction(s, &IntegerSetting::getValue));
  add(33, MemberFunction(s, &IntegerSetting::setUnlessLocked));
  add(42, MemberFunction(s, &IntegerSetting::increaseUnlessLocked));
  add(43, MemberFunction(s, &IntegerSetting::decreaseUnlessLocked));
}

void IntegerSettingInterface::setFromVariant(const IPC_VARIANT& v) {
  expectType(v, IPC_VARIANT::Int, "int");
  integer_.setUnlessLocked(v.raw<int32_t>());
}
// The count is passed on as the amount: operation 1 with 5 calls increaseUnlessLocked(5).
// Operation 3 with the same variant reaches the empty base handler.
void IntegerSettingInterface::stepUpFromVariant(const IPC_VARIANT& v) {
  expectType(v, IPC_VARIANT::Int, "int");
  integer_.increaseUnlessLocked(v.raw<int32_t>());
}
void IntegerSettingInterface::stepDownFromVariant(const IPC_VARIANT& v) {
  expectType(v, IPC_VARIANT::Int, "int");
  integer_.decreaseUnlessLocked(v.raw<int32_t>());
}

void IntegerSettingInterface::describe(SettingDescriptor& record) const {
  record.setVariant(SettingDescriptor::kValue,
                    IPC_VARIANT::make(IPC_VARIANT::Int, integer_.getValue()));
  record.setVariant(SettingDescriptor::kMinimum,
                    IPC_VARIANT::make(IPC_VARIANT::Int, integer_.getMinimum()));
  record.setVariant(SettingDescriptor::kMaximum,
                    IPC_VARIANT::make(IPC_VARIANT::Int, integer_.getMaximum()));
}

// ---- bool

BoolSettingInterface::BoolSettingInterface(BoolSetting& setting, uint32_t interfaceId,
                                           uint32_t extra1, uint32_t extra2)
    : SettingInterfaceBase(setting, interfaceId, extra1, extra2), bool_(setting) {
  BoolSetting& s = setting;
  // Both closures are copied into two functions each, so 33 and 45 set alike, and 30 and 44 read
  // alike. They carry the state as a 32-bit number, whereas 24 returns a bool.
  const auto setOnOff = [&s](uint32_t on) {
    if (on != 0)
      s.switchOnUnlessLocked();
    else
      s.switchOffUnlessLocked();
  };
  const auto asUnsigned = [&s] { return s.getValue() ? 1u : 0u; };
  add(23, MemberFunction(*this, &BoolSettingInterface::interfaceType));
  add(24, MemberFunction(s, &BoolSetting::getValue));
  add(25, MemberFunction(s, &BoolSetting::switchOnUnlessLocked));
  add(26, MemberFunction(s, &BoolSetting::switchOffUnlessLocked));
  add(27, MemberFunction(s, &BoolSetting::toggleUnlessLocked));
  add(30, Function<uint32_t()>(asUnsigned));
  add(33, Function<void(uint32_t)>(setOnOff));
  add(44, Function<uint32_t()>(asUnsigned));
  add(45, Function<void(uint32_t)>(setOnOff));
}

// Tests the type itself because expectType accepts a single one. Both accepted types are read as a
// 32-bit word, which matches how describe stores a Bool; a value of 2 therefore switches on.
void BoolSettingInterface::setFromVariant(const IPC_VARIANT& v) {
  if (v.type != IPC_VARIANT::Bool && v.type != IPC_VARIANT::Unsigned)
    throw Sys::VariantCastError("Cannot convert IPC_VARIANT to bool");
  if (v.raw<uint32_t>() != 0)
    bool_.switchOnUnlessLocked();
  else
    bool_.switchOffUnlessLocked();
}
void BoolSettingInterface::stepUpFromVariant(const IPC_VARIANT& v) {
  expectType(v, IPC_VARIANT::Int, "int");
  // An even number of toggles cancels out, so 4 does nothing and 3 toggles once. Comparing with 0
  // and not with 1 matters for negative counts: -3 % 2 is -1, which still toggles.
  if (v.raw<int32_t>() % 2 != 0) bool_.toggleUnlessLocked();
}
void BoolSettingInterface::stepDownFromVariant(const IPC_VARIANT& v) {
  stepUpFromVariant(v);
}

// Writes no minimum or maximum, so those two fields keep the zero bytes they were initialised
// with.
void BoolSettingInterface::describe(SettingDescriptor& record) const {
  record.setVariant(SettingDescriptor::kValue,
                    IPC_VARIANT::make(IPC_VARIANT::Bool, bool_.getValue() ? 1u : 0u));
}

}  // namespace Kdl::Common
