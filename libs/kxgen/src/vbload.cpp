#include <kxgen/kxgen.h>

// Called by the program's start-up check to prove the library loads.
extern "C" void VbLoad() noexcept {}

extern "C" const char* VbVersion() noexcept {
  return VDK_LIBRARY_VERSION;
}
