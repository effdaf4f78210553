// Helpers of the measurement-data tests: containers in memory, and the member ids of a stored
// object as kxcdump reads them back.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "Dump.h"
#include "Json.h"
#include "Serialization/File.h"
#include "Serialization/Serializeable.h"
#include "Serialization/Stream.h"

namespace data_test {

namespace ser = Sys::Serialization;

// The object written as the root of a container file.
inline std::string ContainerBytes(ser::Serializeable& root, int32_t param = 0) {
  std::ostringstream out;
  {
    ser::StreamDestination<ser::Binary, ser::Versioned> d(out, param);
    ser::SerializeFile(root, d, ser::kCreatorPlx4View);
  }
  return out.str();
}

inline void LoadBytes(ser::Serializeable& root, const std::string& bytes) {
  std::istringstream in(bytes);
  ser::StreamSource<ser::Binary, ser::Versioned> source(in, 0);
  ser::LoadContainer(root, source);
}

// Writes `from` and reads the bytes into `to`.
inline void RoundTrip(ser::Serializeable& from, ser::Serializeable& to) {
  LoadBytes(to, ContainerBytes(from));
}

// The dump of a container as parsed JSON.
inline kxcdump::Json DumpJson(const std::string& bytes) {
  return kxcdump::ParseJson(kxcdump::DumpBytes(bytes));
}

// The member list of the composite reached from the root through the member ids of `path`.
inline const kxcdump::Json* Members(const kxcdump::Json& dump, std::initializer_list<int> path) {
  const kxcdump::Json* list = dump.find("root");
  for (int id : path) {
    const kxcdump::Json* next = nullptr;
    for (const auto& member : list->items)
      if (std::stoi(member.find("id")->text) == id) next = member.find("value");
    if (!next) return nullptr;
    list = next;
  }
  return list;
}

inline std::vector<int> IdsOf(const kxcdump::Json* members) {
  std::vector<int> ids;
  if (members)
    for (const auto& member : members->items) ids.push_back(std::stoi(member.find("id")->text));
  return ids;
}

// The ids kxcdump finds in the object's stored form (at the root, or below `path`).
inline std::vector<int> StoredIds(ser::Serializeable& object, std::initializer_list<int> path = {},
                                  int32_t param = 0) {
  return IdsOf(Members(DumpJson(ContainerBytes(object, param)), path));
}

// first .. last, then the further lists appended.
inline std::vector<int> Ids(int first, int last, std::initializer_list<int> more = {}) {
  std::vector<int> ids;
  for (int id = first; id <= last; ++id) ids.push_back(id);
  ids.insert(ids.end(), more);
  return ids;
}

inline std::vector<int> Join(std::initializer_list<std::vector<int>> parts) {
  std::vector<int> ids;
  for (const auto& part : parts) ids.insert(ids.end(), part.begin(), part.end());
  return ids;
}

}  // namespace data_test
