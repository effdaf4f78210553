// Whole container files in memory for the fuzz targets: write a root with the program's creator
// text, and read one back, where a reader error is an answer (false), not a failure.
#pragma once

#include <sstream>
#include <string>

#include "Serialization/File.h"

namespace medax_fuzz {

inline std::string Write(Sys::Serialization::Serializeable& root) {
  namespace ser = Sys::Serialization;
  std::ostringstream out;
  {
    ser::StreamDestination<ser::Binary, ser::Versioned> destination(out, 0);
    ser::SerializeFile(root, destination, ser::kCreatorPlx4View);
  }
  return out.str();
}

inline bool Read(Sys::Serialization::Serializeable& root, const std::string& bytes) {
  namespace ser = Sys::Serialization;
  std::istringstream in(bytes);
  try {
    ser::StreamSource<ser::Binary, ser::Versioned> source(in, 0);
    ser::LoadContainer(root, source);
    return true;
  } catch (const ser::SerializationError&) {
    return false;
  }
}

}  // namespace medax_fuzz
