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

// A record of kind R that takes either way, chosen when it is made: one class per kind for a test
// that compares the two over every kind. The straight way is Record<R>'s own.
template <class R>
class EitherWay final : public Kdl::Swp::Record<R> {
 public:
  explicit EitherWay(bool registered) : registered_(registered) {}
  bool readMembersDirect(ser::Source& source) override {
    return !registered_ && Kdl::Swp::Record<R>::readMembersDirect(source);
  }
  bool writeMembersDirect(ser::Destination& destination) override {
    return !registered_ && Kdl::Swp::Record<R>::writeMembersDirect(destination);
  }

 private:
  const bool registered_;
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

// Reads `input` into `record`, whose `size` bytes at `bytes` are laid out as `layout`; the blocks
// the read makes are freed. Not a template of the record kind: one instantiation per stream form
// serves every kind.
template <class Tag>
Outcome ReadOutcomeOf(ser::Serializeable& record, uint8_t* bytes, const Kdl::Swp::Layout& layout,
                      size_t size, const std::string& input, size_t block) {
  BytesSource<Tag> source(input, block);
  Outcome o;
  try {
    ser::Unserialize(record, source);
  } catch (const std::exception& e) {
    o.error = std::string(typeid(e).name()) + ": " + e.what();
  }
  o.left = source.remaining();
  for (const Kdl::Swp::Field& f : layout.fields) {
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
  o.bytes.assign(bytes, bytes + size);
  return o;
}

// Reads `input` into a record of kind Rec that holds `start` (without sample blocks).
template <class Rec, class Tag, class R>
Outcome ReadOutcome(const std::string& input, size_t block, const R& start) {
  Rec record;
  record.copyIn(start);
  return ReadOutcomeOf<Tag>(record, reinterpret_cast<uint8_t*>(&record.data()),
                            Kdl::Swp::LayoutOf<R>(), sizeof(R), input, block);
}

// The record written; empty when the write fails.
template <class Tag>
std::string WriteBytesOf(ser::Serializeable& record) {
  std::ostringstream out;
  try {
    ser::StreamDestination<ser::Binary, Tag> d(out, 0);
    ser::Serialize(record, d);
  } catch (const std::exception&) {
    return {};
  }
  return out.str();
}

// The record written by kind Rec; empty when the write fails.
template <class Rec, class Tag, class R>
std::string WriteBytes(const R& from) {
  Rec record;
  record.copyIn(from);
  return WriteBytesOf<Tag>(record);
}

}  // namespace record_paths
