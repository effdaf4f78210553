// The message-call interfaces of the setting kinds. An interface observes its setting: whenever
// the setting notifies, it describes the setting in a 96-byte change record and hands it to the
// connection manager, which sends it to every client. Its functions (category 0) read and drive
// the setting; the variant entry points serve the value records that clients send.
//
//   auto rf = std::make_unique<DoubleSettingInterface>(setup.rf, 29, 1, 1);
//   host.addSubInterface(3, 29, std::move(rf));   // a call 3, 29, 0, 30 reads the value
//
// Setters and steppers go through the settings' ...UnlessLocked and stepping operations, so a
// locked setting ignores them; function 20 reports the lock.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>

#include "Runtime/IpcVariant.h"
#include "Runtime/Subject.h"
#include "Settings/Settings.h"
#include "ipc/Interface.h"

namespace Kdl::Common {

// The published state of a setting (little-endian): word 0 and 8 zero, word 4 the interface id,
// byte 12 one, then value, minimum and maximum as variants at 16, 40 and 64, and two extra words
// at 88 and 92 (a double interface puts its unit's inter-process code at 92).
struct SettingDescriptor {
  static constexpr size_t kSize = 96;
  std::array<unsigned char, kSize> bytes{};

  uint32_t word(size_t offset) const {
    uint32_t v;
    std::memcpy(&v, bytes.data() + offset, sizeof v);
    return v;
  }
  void setWord(size_t offset, uint32_t v) { std::memcpy(bytes.data() + offset, &v, sizeof v); }
  Sys::IPC_VARIANT variant(size_t offset) const {
    Sys::IPC_VARIANT v;
    std::memcpy(&v, bytes.data() + offset, sizeof v);
    return v;
  }
  void setVariant(size_t offset, const Sys::IPC_VARIANT& v) {
    std::memcpy(bytes.data() + offset, &v, sizeof v);
  }

  static constexpr size_t kValue = 16, kMinimum = 40, kMaximum = 64, kExtra1 = 88, kExtra2 = 92;
};

class SettingInterfaceBase : public InterfaceContainer, public Sys::Observer {
 public:
  // Attaches to the setting and registers function 20 (the lock flag).
  SettingInterfaceBase(Setting& setting, uint32_t interfaceId, uint32_t extra1, uint32_t extra2);
  ~SettingInterfaceBase() override;

  // Describes the setting and broadcasts the record to the clients.
  void publish() override;
  void update(Sys::Subject&) override { publish(); }

  virtual uint32_t interfaceType() const = 0;
  // The value-record entry points (message types 0 to 4); nothing unless a kind overrides them.
  virtual void setFromVariant(const Sys::IPC_VARIANT&) {}
  virtual void stepUpFromVariant(const Sys::IPC_VARIANT&) {}
  virtual void stepDownFromVariant(const Sys::IPC_VARIANT&) {}
  virtual void increaseFromVariant(const Sys::IPC_VARIANT&) {}
  virtual void decreaseFromVariant(const Sys::IPC_VARIANT&) {}
  virtual void describe(SettingDescriptor& record) const = 0;

  // Operation 0..4 of the value records: set, step up, step down, increase, decrease.
  void applyVariant(uint32_t operation, const Sys::IPC_VARIANT& value);

  Setting& getSetting() const { return *setting_; }
  const SettingDescriptor& getDescriptor() const { return descriptor_; }
  uint32_t interfaceId() const { return descriptor_.word(4); }

 protected:
  // Registers function `index` of category 0.
  void add(uint32_t index, std::unique_ptr<Interface> function) {
    addSubInterface(0, index, std::move(function));
  }
  // The variant's type must be `type`: else VariantCastError "Cannot convert IPC_VARIANT to
  // <name>".
  static void expectType(const Sys::IPC_VARIANT& v, uint32_t type, const char* name);

 private:
  Setting* setting_;
  SettingDescriptor descriptor_;
};

class DoubleSettingInterface : public SettingInterfaceBase {
 public:
  DoubleSettingInterface(DoubleSetting& setting, uint32_t interfaceId, uint32_t extra1,
                         uint32_t extra2);
  uint32_t interfaceType() const override { return 2; }
  void setFromVariant(const Sys::IPC_VARIANT& v) override;
  void stepUpFromVariant(const Sys::IPC_VARIANT& v) override;
  void stepDownFromVariant(const Sys::IPC_VARIANT& v) override;
  void increaseFromVariant(const Sys::IPC_VARIANT& v) override;
  void decreaseFromVariant(const Sys::IPC_VARIANT& v) override;
  void describe(SettingDescriptor& record) const override;

 protected:
  DoubleSetting& double_;
};

// Adds 63 (tracked value), 64 (changed) and 65 (reset tracking).
class DoubleSettingWithChangeTrackingInterface : public DoubleSettingInterface {
 public:
  DoubleSettingWithChangeTrackingInterface(DoubleSettingWithChangeTracking& setting,
                                           uint32_t interfaceId, uint32_t extra1, uint32_t extra2);
};

class UnsignedIntegerSettingInterface : public SettingInterfaceBase {
 public:
  UnsignedIntegerSettingInterface(UnsignedIntegerSetting& setting, uint32_t interfaceId,
                                  uint32_t extra1, uint32_t extra2);
  uint32_t interfaceType() const override { return 1; }
  void setFromVariant(const Sys::IPC_VARIANT& v) override;
  void stepUpFromVariant(const Sys::IPC_VARIANT& v) override;
  void stepDownFromVariant(const Sys::IPC_VARIANT& v) override;
  void describe(SettingDescriptor& record) const override;

 private:
  UnsignedIntegerSetting& unsigned_;
};

class IntegerSettingInterface : public SettingInterfaceBase {
 public:
  IntegerSettingInterface(IntegerSetting& setting, uint32_t interfaceId, uint32_t extra1,
                          uint32_t extra2);
  uint32_t interfaceType() const override { return 0; }
  void setFromVariant(const Sys::IPC_VARIANT& v) override;
  void stepUpFromVariant(const Sys::IPC_VARIANT& v) override;
  void stepDownFromVariant(const Sys::IPC_VARIANT& v) override;
  void describe(SettingDescriptor& record) const override;

 private:
  IntegerSetting& integer_;
};

class BoolSettingInterface : public SettingInterfaceBase {
 public:
  BoolSettingInterface(BoolSetting& setting, uint32_t interfaceId, uint32_t extra1,
                       uint32_t extra2);
  uint32_t interfaceType() const override { return 7; }
  // Type 3 or 2: non-zero switches on, 0 off.
  void setFromVariant(const Sys::IPC_VARIANT& v) override;
  // Type 1: toggles when n is odd, whichever the direction.
  void stepUpFromVariant(const Sys::IPC_VARIANT& v) override;
  void stepDownFromVariant(const Sys::IPC_VARIANT& v) override;
  void describe(SettingDescriptor& record) const override;

 private:
  BoolSetting& bool_;
};

// Creates interface I over the setting and files it in the host's container under category 3 and
// `index`; the container owns it from then on. An index used twice raises
// SubInterfaceIndexAlreadyUsed (the new interface is destroyed).
template <class I, class S>
void addSettingInterface(InterfaceContainer& host, S& setting, uint32_t index, uint32_t flagA = 1,
                         uint32_t flagB = 1) {
  host.addSubInterface(3, index, std::make_unique<I>(setting, index, flagA, flagB));
}

}  // namespace Kdl::Common
