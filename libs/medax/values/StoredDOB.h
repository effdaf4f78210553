// The data-object layer of a measurement result: a private LargeDOB block that holds the storage
// record, and the data class pointed at it. While the object is read from a stream it holds its
// write lock, while it is written its read lock (taken in the prepare hooks, released in the
// finalize hooks, also when the read or write fails).
//
// A data object that adds nothing but its type name is an alias:
//
//   using FreqCountDOB = NamedDOB<CFreqCountData, "SAFreqCountDOB">;
//
// A data object with operations of its own derives from StoredDOB and names its type itself.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "Runtime/DOB.h"

namespace Sys {

template <class Data, class Record>
class StoredDOB : public LargeDOB, public Data {
 public:
  // Data-object id 0, the record's size, not shared: a zero-filled private block.
  explicit StoredDOB(const std::string& name) : StoredDOB(name, 0, false) {}
  // With a data-object id; a shared object joins the block of that id (Runtime/DOB.h).
  StoredDOB(const std::string& name, int32_t id, bool shared)
      : LargeDOB(name, id, sizeof(Record), shared), Data(static_cast<Record*>(LargeDOB::data())) {}

  Record* record() const { return static_cast<Record*>(LargeDOB::data()); }

  // The data object's reset is the data's reset.
  void reset() override { Data::reset(); }

  void prepareUnserialize() override { lockWrite(); }
  void finalizeUnserialize(bool) override { unlockWrite(); }
  void prepareSerialize() override { lockRead(); }
  void finalizeSerialize(bool) override { unlockRead(); }
};

// A data object's type name as a template argument.
template <size_t N>
struct DobTypeName {
  constexpr DobTypeName(const char (&name)[N]) { std::copy_n(name, N, text); }  // NOLINT
  char text[N];
};

// The data object over Data::Record whose type name is Name.
template <class Data, DobTypeName Name>
class NamedDOB final : public StoredDOB<Data, typename Data::Record> {
 public:
  using StoredDOB<Data, typename Data::Record>::StoredDOB;
  std::string typeName() const override { return Name.text; }
};

}  // namespace Sys
