#include <medax/medax.h>

// Called by the program's start-up check to prove the library loads.
extern "C" void VbLoad() {}

extern "C" const char* VbVersion() {
  return VDK_LIBRARY_VERSION;
}
