// Automation strings: a buffer allocated by a library and freed by the caller.
//
// Layout: a 4-byte little-endian byte length, the data, then two zero bytes. The pointer handed
// around points at the data. NULL is a valid empty string everywhere.
#pragma once

#include <platform/export.h>

#include <cstdint>
#ifdef __cplusplus
#include <string>
#include <string_view>
#include <utility>
#endif

#ifdef __cplusplus
extern "C" {
#endif

// Copies n bytes (8-bit text or any bytes). The caller frees the result with AutoStrFree.
// Returns NULL only when memory runs out.
VDK_EXPORT char* AutoStrAllocBytes(const char* bytes, uint32_t n);

// Copies n UTF-16 units. The caller frees the result with AutoStrFree.
VDK_EXPORT char16_t* AutoStrAllocUtf16(const char16_t* s, uint32_t n);

// Length in bytes (0 for NULL).
VDK_EXPORT uint32_t AutoStrByteLen(const void* s);

// Length in UTF-16 units (byte length / 2; 0 for NULL).
VDK_EXPORT uint32_t AutoStrLen(const void* s);

// Frees a string from either alloc; NULL is ignored.
VDK_EXPORT void AutoStrFree(void* s);

#ifdef __cplusplus
}

namespace platform {

// Owns one automation string and frees it when it goes.
class AutoStr {
 public:
  AutoStr() = default;
  explicit AutoStr(void* s) : p_(s) {}
  AutoStr(const AutoStr&) = delete;
  AutoStr& operator=(const AutoStr&) = delete;
  AutoStr(AutoStr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  AutoStr& operator=(AutoStr&& o) noexcept {
    if (this != &o) reset(std::exchange(o.p_, nullptr));
    return *this;
  }
  ~AutoStr() { AutoStrFree(p_); }

  static AutoStr FromBytes(std::string_view b) {
    return AutoStr(AutoStrAllocBytes(b.data(), static_cast<uint32_t>(b.size())));
  }
  static AutoStr FromUtf16(std::u16string_view s) {
    return AutoStr(AutoStrAllocUtf16(s.data(), static_cast<uint32_t>(s.size())));
  }

  void reset(void* s = nullptr) {
    AutoStrFree(p_);
    p_ = s;
  }
  void* release() { return std::exchange(p_, nullptr); }
  void* get() const { return p_; }
  // For out-parameters: frees what was held and hands out the slot.
  void** out() {
    reset();
    return &p_;
  }

  uint32_t byteLength() const { return AutoStrByteLen(p_); }
  std::string bytes() const {
    return p_ ? std::string(static_cast<const char*>(p_), byteLength()) : std::string();
  }
  std::u16string utf16() const {
    return p_ ? std::u16string(static_cast<const char16_t*>(p_), AutoStrLen(p_)) : std::u16string();
  }

 private:
  void* p_ = nullptr;
};

}  // namespace platform
#endif
