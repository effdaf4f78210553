// Any bytes as the stored form of one of the sweep records (chosen by the input): a register
// (whose samples come back in new blocks), the emission-mask result, the digital-TV result or
// the window record, read from a versioned (file) and an unversioned (drag-and-drop) stream and
// written again. Read errors are fine; crashes, undefined behaviour, leaks and hangs are not.
// One of the two reads is also made through registered members, with one of three read-ahead
// blocks: both ways must end alike.

#include <kxgen/kxgen.h>

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "Serialization/Errors.h"
#include "Serialization/Serializeable.h"
#include "Serialization/Stream.h"
#include "api/Records.h"
#include "record_paths.h"

namespace {

namespace ser = Sys::Serialization;

void FreeBlocks(SwpSwRg& rg) {
  for (SwpYserie* s : {&rg.trace1, &rg.trace1Second, &rg.trace2, &rg.trace2Second, &rg.limitLine1,
                       &rg.limitLine2, &rg.constellation})
    GenElemsFree(&s->samples);
}
void FreeBlocks(SwpMtSEMDob& sem) {
  GenElemsFree(&sem.trace.samples);
}
template <class R>
void FreeBlocks(R&) {}

template <class Tag, class R>
void ReadAndWrite(const std::string& bytes) {
  Kdl::Swp::Record<R> record;
  std::istringstream in(bytes);
  try {
    ser::StreamSource<ser::Binary, Tag> source(in, 0);
    ser::Unserialize(record, source);
    std::ostringstream out;
    ser::StreamDestination<ser::Binary, Tag> destination(out, 0);
    ser::Serialize(record, destination);
  } catch (const std::exception&) {
  }
  FreeBlocks(record.data());
}

// The read-ahead of an input's second reads: none, a small block (so that entries straddle its
// ends) or a large one, chosen by the input's size and last byte, so that a finding reproduces.
// One block size per input rather than all three: registering the members of the second path is
// most of a read's time, and the mutations of an input soon try the other sizes.
size_t BlockFor(const std::string& bytes) {
  static constexpr size_t kBlocks[] = {0, 13, 4096};
  const size_t last = bytes.empty() ? 0 : static_cast<unsigned char>(bytes.back());
  return kBlocks[(bytes.size() + last) % 3];
}

// The record read straight from its layout and through registered members.
template <class Tag, class R>
void SamePaths(const std::string& bytes) {
  using namespace record_paths;
  const R start{};
  const size_t block = BlockFor(bytes);
  if (!(ReadOutcome<Kdl::Swp::Record<R>, Tag>(bytes, block, start) ==
        ReadOutcome<Registered<R>, Tag>(bytes, block, start)))
    __builtin_trap();
}

// The stream of an input's second path, chosen like the block and the record (and apart from
// them): the registered read is the dearer half of an input's time.
template <class R>
void Both(const std::string& bytes, size_t pick) {
  ReadAndWrite<ser::Versioned, R>(bytes);
  ReadAndWrite<ser::Unversioned, R>(bytes);
  if (pick / 12 % 2 == 0)
    SamePaths<ser::Versioned, R>(bytes);
  else
    SamePaths<ser::Unversioned, R>(bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  // One record per input, chosen like the block (and apart from it): the mutations that keep an
  // input's size keep its record, and the others soon try every record.
  const size_t pick = bytes.size() + (bytes.empty() ? 0 : static_cast<unsigned char>(bytes.back()));
  switch (pick / 3 % 4) {
    case 0:
      Both<SwpSwRg>(bytes, pick);
      break;
    case 1:
      Both<SwpMtSEMDob>(bytes, pick);
      break;
    case 2:
      Both<SwpMtDvbDob>(bytes, pick);
      break;
    default:
      Both<SwpWin>(bytes, pick);
      break;
  }
  return 0;
}
