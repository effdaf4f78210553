// Any input that kxcdump can show must come back byte for byte from its JSON (up to the root's
// end byte; what follows it is ignored by every reader).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "Dump.h"
#include "Encode.h"
#include "Json.h"
#include "Serialization/Errors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace ser = Sys::Serialization;
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::string json;
  size_t used = 0;
  try {
    std::istringstream in(input);
    ser::StreamSource<ser::Binary, ser::Versioned> source(in, 0);
    json = kxcdump::DumpContainer(source);
    used = size - static_cast<size_t>(*source.remaining());
  } catch (const ser::SerializationError&) {
    return 0;
  }
  std::ostringstream out;
  {
    ser::StreamDestination<ser::Binary, ser::Versioned> destination(out, 0);
    kxcdump::EncodeContainer(kxcdump::ParseJson(json), destination);
  }
  if (out.str() != input.substr(0, used)) std::abort();
  return 0;
}
