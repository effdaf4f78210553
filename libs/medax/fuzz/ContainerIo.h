// Whole container files in memory for the fuzz targets: write a root with the program's creator
// text, and read one back, where a reader error is an answer (false), not a failure. An embedded
// table or standard that fails its own check (Kdl::Common::Exception, or std::out_of_range for a
// channel table's channel) refuses the read too.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <exception>
#include <sstream>
#include <stdexcept>
#include <string>

#include "Common/Exception.h"
#include "Serialization/Errors.h"
#include "Serialization/File.h"
#include "fuzz/Sampled.h"

namespace medax_fuzz {

namespace detail {
// The stream under a string destination: never written to.
struct UnusedStream {
  std::ostringstream unused;
};
}  // namespace detail

// A versioned destination whose values go straight into a string that grows as needed, as a
// save puts them into its block: through a string stream each value was a call into the stream
// buffer, a third of a whole TV result's write.
class StringDestination
    : private detail::UnusedStream,
      public Sys::Serialization::StreamDestination<Sys::Serialization::Binary,
                                                   Sys::Serialization::Versioned> {
 public:
  StringDestination() : StreamDestination(unused, 0), bytes_(size_t{64} * 1024, '\0') {
    roomPos_ = bytes_.data();
    roomEnd_ = roomPos_ + bytes_.size();
  }
  // The bytes written; the destination takes no more.
  std::string take() && {
    bytes_.resize(static_cast<size_t>(roomPos_ - bytes_.data()));
    roomPos_ = roomEnd_ = nullptr;
    return std::move(bytes_);
  }

 protected:
  void putSlow(const void* data, size_t n) override {
    if (!roomEnd_) throw Sys::Serialization::WriteError(Sys::Serialization::kErrWriting);
    const auto used = static_cast<size_t>(roomPos_ - bytes_.data());
    bytes_.resize(std::max(2 * bytes_.size(), used + n));
    roomPos_ = bytes_.data() + used;
    roomEnd_ = bytes_.data() + bytes_.size();
    std::memcpy(roomPos_, data, n);
    roomPos_ += n;
  }

 private:
  std::string bytes_;
};

// Written as a save writes: codes and values in place in a block.
inline std::string Write(Sys::Serialization::Serializeable& root) {
  namespace ser = Sys::Serialization;
  StringDestination destination;
  ser::SerializeFile(root, destination, ser::kCreatorPlx4View);
  return std::move(destination).take();
}

// Written through a standard stream, value by value, as the encoders without a block write: the
// rewrite of a round trip goes this way, so that both writers are reached and must agree.
inline std::string WriteStreamed(Sys::Serialization::Serializeable& root) {
  namespace ser = Sys::Serialization;
  std::ostringstream out;
  {
    ser::StreamDestination<ser::Binary, ser::Versioned> destination(out, 0);
    ser::SerializeFile(root, destination, ser::kCreatorPlx4View);
  }
  return std::move(out).str();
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

}  // namespace medax_fuzz
