// Whole container files in memory for the fuzz targets: write a root with the program's creator
// text, and read one back, where a reader error is an answer (false), not a failure. An embedded
// table or standard that fails its own check (Kdl::Common::Exception, or std::out_of_range for a
// channel table's channel) refuses the read too.
#pragma once

#include <exception>
#include <sstream>
#include <stdexcept>
#include <string>

#include "Common/Exception.h"
#include "Serialization/Errors.h"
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
  try {
    ser::SpanSource source(bytes, 0);
    ser::LoadContainer(root, source);
    return true;
  } catch (const ser::SerializationError&) {
    return false;
  } catch (const Kdl::Common::Exception&) {
    return false;
  } catch (const std::out_of_range&) {
    // A channel table's check refuses a channel outside its range this way.
    return false;
  }
}

// A clear refusal of a write: the framework's write error, or a table's or standard's own check
// (what a read that stopped half-way may leave behind).
inline bool RefusedWrite(const std::exception& e) {
  return dynamic_cast<const Sys::Serialization::WriteError*>(&e) ||
         dynamic_cast<const Kdl::Common::Exception*>(&e) ||
         dynamic_cast<const std::out_of_range*>(&e);
}

// Whether an input is written back (and the output read and written again): one in sixteen,
// chosen by its size and last byte, so that a finding reproduces. Rewriting a whole dataset
// costs more than reading it, and the writers are reached well enough by a sample of the inputs,
// those that read whole and those that stopped half-way.
inline bool Sampled(const std::string& bytes) {
  const size_t last = bytes.empty() ? 0 : static_cast<unsigned char>(bytes.back());
  return (bytes.size() * 7 + last) % 16 == 0;
}

}  // namespace medax_fuzz
