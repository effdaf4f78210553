// The base family of exports (include/medax/exports_base.h).
#include <medax/medax.h>

#include "api/Boundary.h"
#include "api/Frame.h"

// Called by the program's start-up check to prove the library loads.
extern "C" void VbLoad() noexcept {}

extern "C" const char* VbVersion() noexcept {
  return VDK_LIBRARY_VERSION;
}

extern "C" char16_t* GetExceptionStringSA(int16_t* status) noexcept {
  char16_t* text = nullptr;
  Kdl::Api::RunExport(status, Kdl::Api::kPlainErrors,
                      [&] { text = Kdl::Api::OutText(status, Kdl::Api::ErrorText()); });
  return text;
}
