// Application messages of arbitrary type and payload through the connection manager to a host of
// setting interfaces: every answer is a reply or a dropped message, never a crash. Byte 0 is the
// message type (0 to 8), the rest the payload. The port is closed after each input, so that a
// transaction left open by a type 5 goes with it.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "ipc/ConnectionManager.h"
#include "ipc/EnumSettingInterface.h"
#include "ipc/SettingInterfaces.h"

namespace {

using namespace Kdl::Common;
using MeasurementMode = Sys::Ta::Enum::MeasurementMode::Type;

class NullTransport : public IpcTransport {
 public:
  void send(IpcPortId, uint32_t, const void*, size_t, bool) override {}
  void setBatching(IpcPortId, bool) override {}
};

struct Host {
  DoubleSetting rf{"RF", true, true, 5e8, 1e6, 3e9, Sys::Unit::Hertz};
  DoubleSettingWithChangeTracking att{"Att", true, true, 10, 0, 40, Sys::Unit::dB};
  UnsignedIntegerSetting count{"Count", true, true, 4, 1, 100};
  IntegerSetting offset{"Offset", true, true, 0, -50, 50};
  BoolSetting on{"On", true, true, false};
  EnumSetting<MeasurementMode> mode{"MeasurementMode", true, true, MeasurementMode{1}, true};
  InterfaceContainer own;
  InterfaceContainer application;
  ContainerRequestHandler handler{&own, &application};
  NullTransport transport;

  Host() {
    own.addSubInterface(3, 5, std::make_unique<UnsignedIntegerSettingInterface>(count, 5, 1, 1));
    application.addSubInterface(3, 29, std::make_unique<DoubleSettingInterface>(rf, 29, 1, 1));
    application.addSubInterface(
        3, 100, std::make_unique<DoubleSettingWithChangeTrackingInterface>(att, 100, 1, 1));
    application.addSubInterface(3, 30, std::make_unique<IntegerSettingInterface>(offset, 30, 1, 1));
    application.addSubInterface(3, 88, std::make_unique<BoolSettingInterface>(on, 88, 1, 1));
    application.addSubInterface(
        3, 240, std::make_unique<EnumSettingInterface<MeasurementMode>>(mode, 240, 1, 1));
    auto* manager = ConnectionManager::instance();
    manager->setRequestHandler(&handler);
    manager->setTransport(&transport);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Host host;
  if (size == 0) return 0;
  auto* manager = ConnectionManager::instance();
  manager->newPort(1);
  manager->receive(1, data[0] % 9, data + 1, size - 1);
  manager->portClosed(1);
  return 0;
}
