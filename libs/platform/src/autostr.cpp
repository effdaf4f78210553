/*
 * Allocates strings that carry their byte length in front of the text: four length bytes, lowest
 * first, then the data, then two zero bytes. Callers hold a pointer to the data, so the length and
 * free functions step back over the prefix to reach the block's start.
 */
#include <platform/autostr.h>

#include <cstdlib>
#include <cstring>

namespace {

constexpr size_t kPrefix = 4;
constexpr size_t kSuffix = 2;

char* allocRaw(const void* data, uint32_t nbytes) {
  // Widened before adding, so a length near UINT32_MAX does not wrap where size_t has 64 bits.
  auto* base = static_cast<unsigned char*>(std::malloc(kPrefix + size_t{nbytes} + kSuffix));
  if (!base) return nullptr;
  base[0] = static_cast<unsigned char>(nbytes & 0xFF);
  base[1] = static_cast<unsigned char>((nbytes >> 8) & 0xFF);
  base[2] = static_cast<unsigned char>((nbytes >> 16) & 0xFF);
  base[3] = static_cast<unsigned char>((nbytes >> 24) & 0xFF);
  if (nbytes && data)
    std::memcpy(base + kPrefix, data, nbytes);
  else if (nbytes)
    std::memset(base + kPrefix, 0, nbytes);
  base[kPrefix + nbytes] = 0;
  base[kPrefix + nbytes + 1] = 0;
  return reinterpret_cast<char*>(base + kPrefix);
}

}  // namespace

extern "C" {

char* AutoStrAllocBytes(const char* bytes, uint32_t n) {
  return allocRaw(bytes, n);
}

char16_t* AutoStrAllocUtf16(const char16_t* s, uint32_t n) {
  // Doubling must fit the 32-bit prefix: 2147483647 units give 4294967294 bytes, one more would
  // wrap to 0.
  if (n > UINT32_MAX / 2) return nullptr;
  return reinterpret_cast<char16_t*>(allocRaw(s, n * 2));
}

uint32_t AutoStrByteLen(const void* s) {
  if (!s) return 0;
  const auto* p = static_cast<const unsigned char*>(s) - kPrefix;
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

uint32_t AutoStrLen(const void* s) {
  // An odd last byte is not counted: 5 bytes give 2.
  return AutoStrByteLen(s) / 2;
}

void AutoStrFree(void* s) {
  if (s) std::free(static_cast<unsigned char*>(s) - kPrefix);
}

}  // extern "C"
