// The device context as the flat interfaces of the libraries pass it: every `VdkDc*` is a
// platform::Dc* (platform/dc.h) seen from C as an opaque pointer. The caller keeps the context;
// a library only draws into it during the call. Colours are 0x00BBGGRR.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

// A platform::Dc.
typedef struct VdkDc VdkDc;

#ifdef __cplusplus
}

namespace platform {
class Dc;

inline VdkDc* AsVdkDc(Dc* dc) {
  return reinterpret_cast<VdkDc*>(dc);
}

inline Dc* DcOf(VdkDc* dc) {
  return reinterpret_cast<Dc*>(dc);
}
}  // namespace platform
#endif
