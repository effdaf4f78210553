// Big-endian field readers, binary-string decoders and the date texts on arbitrary bytes.
#include <kxgen/kxgen.h>
#include <platform/autostr.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace {

// Formats a date into buffers of exactly the documented sizes, so an overrun is caught.
void FormatAll(double date) {
  auto six = std::make_unique<char[]>(7);
  auto eight = std::make_unique<char[]>(9);
  auto text = std::make_unique<char[]>(16);
  if (GenDate_HHMMSS(date, six.get()) != static_cast<int32_t>(std::strlen(six.get())))
    __builtin_trap();
  if (GenDate_YYYYMMDD(date, eight.get()) != static_cast<int32_t>(std::strlen(eight.get())))
    __builtin_trap();
  GenDateShortDate(date, text.get(), 16);
  GenDateLongTime(date, text.get(), 16);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The bytes as a run of field reads; each byte of the front picks the next reader.
  GenCursor cur{data, data + size, 0};
  char text[12];
  char digits[64];
  for (size_t op = 0; op < size && !cur.failed; ++op) {
    switch (data[op] % 11) {
      case 0:
        GenGetUnsigned1Byte(&cur);
        break;
      case 1:
        GenGetSigned1Byte(&cur);
        break;
      case 2:
        GenGetUnsigned2Byte(&cur);
        break;
      case 3:
        GenGetSigned2Byte(&cur);
        break;
      case 4:
        GenGetUnsigned4Byte(&cur);
        break;
      case 5:
        GenGetSigned4Byte(&cur);
        break;
      case 6:
        GenGetFloatString(&cur, text);
        if (std::strlen(text) >= sizeof text) __builtin_trap();
        break;
      case 7:
        GenGetDouble(&cur);
        break;
      case 8:
        GenGetDouble8Byte(&cur);
        break;
      case 9:
        GenGetDigits(&cur, digits, static_cast<int16_t>(data[op] % sizeof digits));
        break;
      default:
        FormatAll(GenGetDouble8Byte(&cur));
        break;
    }
    if (cur.next < data || cur.next > data + size) __builtin_trap();
  }

  char* bytes = AutoStrAllocBytes(reinterpret_cast<const char*>(data), static_cast<uint32_t>(size));
  GenBinStrToByte(bytes);
  GenBinStrToUint(bytes);
  GenBinStrToUlong(bytes);
  GenBinStrToSingle(bytes);
  AutoStrFree(bytes);

  // Three texts split at NUL bytes: date, time, and a screenshot's time text.
  const std::string all(reinterpret_cast<const char*>(data), size);
  const size_t a = all.find('\0');
  const std::string date = all.substr(0, a);
  const std::string rest = a == std::string::npos ? std::string() : all.substr(a + 1);
  const size_t b = rest.find('\0');
  const std::string time = rest.substr(0, b);
  const std::string png = b == std::string::npos ? std::string() : rest.substr(b + 1);
  FormatAll(GenStrToDateC(date.c_str(), time.c_str()));
  FormatAll(GenPngStrToDateC(png.c_str()));
  return 0;
}
