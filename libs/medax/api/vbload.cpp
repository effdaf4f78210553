// The base family of exports (include/medax/exports_base.h).
#include <medax/medax.h>

// Called by the program's start-up check to prove the library loads.
extern "C" void VbLoad() noexcept {}

extern "C" const char* VbVersion() noexcept {
  return VDK_LIBRARY_VERSION;
}
