// The two ways a record is read and written: straight from its layout (Record<R>) and through
// registered member objects (Registered<R>). For any bytes both must take the same bytes from the
// stream, fill the record alike and fail alike; both must write the same bytes.
#pragma once

#include <kxgen/kxgen.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "Serialization/Serializeable.h"
#include "Serialization/Stream.h"
#include "api/Records.h"
#include "bytes_source.h"

namespace record_paths {

namespace ser = Sys::Serialization;

template <class R>
class Registered final : public Kdl::Swp::Record<R> {
 public:
  bool readMembersDirect(ser::Source&) override { return false; }
  bool writeMembersDirect(ser::Destination&) override { return false; }
};

using medax_test::BytesSource;

// What a read did: its error, the record's bytes (sample handles as 0), the samples of the new
// blocks and the bytes left in the stream.
struct Outcome {
  std::string error;
  std::vector<uint8_t> bytes;
  std::vector<std::vector<uint8_t>> samples;
  std::optional<uint64_t> left;
  bool operator==(const Outcome&) const = default;
};

// Reads `input` into a record of kind Rec that holds `start` (without sample blocks); the blocks
// the read makes are freed.
template <class Rec, class Tag, class R>
Outcome ReadOutcome(const std::string& input, size_t block, const R& start) {
  Rec record;
  record.copyIn(start);
  BytesSource<Tag> source(input, block);
  Outcome o;
  try {
    ser::Unserialize(record, source);
  } catch (const std::exception& e) {
    o.error = std::string(typeid(e).name()) + ": " + e.what();
  }
  o.left = source.remaining();
  auto* bytes = reinterpret_cast<uint8_t*>(&record.data());
  for (const Kdl::Swp::Field& f : Kdl::Swp::LayoutOf<R>().fields) {
    if (f.kind != Kdl::Swp::Kind::Samples) continue;
    uint8_t* series = bytes + f.offset;
    GenElems handle = 0;
    std::memcpy(&handle, series + offsetof(SwpYserie, samples), sizeof handle);
    if (handle == 0) continue;
    int32_t n = 0;
    std::memcpy(&n, series + offsetof(SwpYserie, pointCount), sizeof n);
    const auto* p = static_cast<const uint8_t*>(GenElemsLock(&handle));
    o.samples.emplace_back(p, p + size_t(n) * (f.byteCells ? 1 : 8));
    GenElemsUnlock(&handle);
    GenElemsFree(&handle);
    std::memset(series + offsetof(SwpYserie, samples), 0, sizeof handle);
  }
  o.bytes.assign(bytes, bytes + sizeof(R));
  return o;
}

// The record written by kind Rec; empty when the write fails.
template <class Rec, class Tag, class R>
std::string WriteBytes(const R& from) {
  Rec record;
  record.copyIn(from);
  std::ostringstream out;
  try {
    ser::StreamDestination<ser::Binary, Tag> d(out, 0);
    ser::Serialize(record, d);
  } catch (const std::exception&) {
    return {};
  }
  return out.str();
}

}  // namespace record_paths
