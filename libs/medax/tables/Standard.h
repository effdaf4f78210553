// Standards: named, stored presets of measurement parameters (channel power, adjacent-channel
// power, occupied bandwidth, TDMA burst power, emission mask, digital TV). A standard file is a
// table file (TableFile.h) with the creator "PLX4View" and the standard as its root:
//
//   0 name (16, wide)   1 description (16, wide)   2 version (7)   5 type name (15)
//   then the kind's own members (enumerations 20, doubles 13, vectors 18)
//
// Ids 0, 1, 2 and 5 are always written and read; the kind's own members are read whenever
// present and written only for a named standard (the digital-TV standard writes all of them
// always). The version is always written as 1. A standard that fails its check is never
// written: the write raises WriteError with the kind's text before any member, so a file that
// cannot be read back is never made (the digital-TV standard excepted, which writes whatever it
// holds).
//
// Each kind declares its members once, in a member table (X-macro rows):
//
//   X(id, Type, Name, initial, rule)
//
// which yields the field (named as the member), getName/setName, the registration and the
// rule check; `rule` is a condition over the members (`true` for none), written with
// StandardRules and the allowed-value sets (the kind's .cpp brings them into scope), and the
// rules of a kind hold in table order, the first failing one deciding. Setters store without a
// range check and mark the cached check stale; only the check judges the values.
//
// Reading: afterwards the check runs and a failing standard raises ReadError with the kind's
// text ("Invalid standard"). loadFile reads into a fresh object of the kind and moves it in only
// on success; reading in place (a standard inside a setup) first resets name, description, type
// name and version (to 1) and keeps the kind's own members where the source lacks them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "Serialization/Serializeable.h"
#include "tables/TableFile.h"
#include "values/Enumerations.h"

namespace Kdl::SA {

// The allowed values that the standards' rules test against (exact equality); not stored.
inline constexpr std::array<double, 10> kStandardRbwSet = {100,   300,    1000,   3000,    10000,
                                                           30000, 100000, 300000, 1000000, 3000000};
inline constexpr std::array<double, 12> kStandardVbwSet = {
    10, 30, 100, 300, 1000, 3000, 10000, 30000, 100000, 300000, 1000000, 3000000};
inline constexpr std::array<uint32_t, 5> kStandardDetectorSet = {0, 1, 2, 3, 5};

// The tests that the rule column of the member tables is written with.
namespace StandardRules {

inline bool On(OffOnType v) {
  return v == OffOnType::On;
}
// lo <= v <= hi, each bound tolerant by 10 ulps; NaN fails.
bool InRange(double v, double lo, double hi);
// v >= lo, tolerant by 10 ulps.
bool AtLeast(double v, double lo);
template <class T, size_t N>
bool OneOf(const std::array<T, N>& set, T v) {
  for (const T& allowed : set)
    if (allowed == v) return true;
  return false;
}
bool IsDetector(TraceDetector detector);
// An item below the enumeration's item count.
template <class E>
bool IsItem(E item) {
  return static_cast<uint32_t>(item) < Kdl::Common::EnumTraits<E>::itemCount;
}

}  // namespace StandardRules

// Element i of a member vector; std::out_of_range beyond its elements.
template <class T>
T& ElementAt(std::vector<T>& values, size_t i) {
  if (i >= values.size()) throw std::out_of_range("Standard element index out of range");
  return values[i];
}
template <class T>
const T& ElementAt(const std::vector<T>& values, size_t i) {
  if (i >= values.size()) throw std::out_of_range("Standard element index out of range");
  return values[i];
}

// The expansions of a member table row X(id, Type, Name, initial, rule).
#define KDL_STANDARD_FIELD(id, T, N, initial, rule) T N = static_cast<T>(initial);
#define KDL_STANDARD_ACCESSORS(id, T, N, initial, rule) \
  T get##N() const {                                    \
    return N;                                           \
  }                                                     \
  void set##N(T value) {                                \
    N = value;                                          \
    touch();                                            \
  }
#define KDL_STANDARD_REGISTER(id, T, N, initial, rule) map.add(id, ::Sys::Serialization::Var(N));
#define KDL_STANDARD_RULE(id, T, N, initial, rule) &&(rule)
// A member that only files and setups reach: a field and a registration, no accessors.
#define KDL_STANDARD_NO_ACCESSORS(id, T, N, initial, rule)

// The expansions of a vector row V(id, Type, Name, elements, initial): `elements` copies of
// `initial`, indexed accessors (std::out_of_range beyond the elements).
#define KDL_STANDARD_VECTOR_FIELD(id, T, N, n, initial) \
  std::vector<T> N = std::vector<T>(n, static_cast<T>(initial));
#define KDL_STANDARD_VECTOR_ACCESSORS(id, T, N, n, initial) \
  T get##N(size_t i) const {                                \
    return ElementAt(N, i);                                 \
  }                                                         \
  void set##N(size_t i, T value) {                          \
    ElementAt(N, i) = value;                                \
    touch();                                                \
  }
#define KDL_STANDARD_VECTOR_REGISTER(id, T, N, n, initial) \
  map.add(id, ::Sys::Serialization::Var(N));

class Standard : public Sys::Serialization::Serializeable {
 public:
  const std::u16string& getName() const { return name; }
  // Stores the first 32 UTF-16 units (never half a surrogate pair).
  void setName(const std::u16string& text);
  const std::u16string& getDescription() const { return description; }
  void setDescription(const std::u16string& text);
  const std::string& getTypeName() const { return typeName; }

  // Cached: the type name is the kind's and the standard is unnamed or its values hold.
  bool isValid() const;
  bool isVersionAtLeast(uint32_t n) const { return version >= n; }
  virtual bool hasValidTypeName() const;
  virtual bool hasValidValues() const = 0;

  // Reads a standard file of the kind; the standard changes only when the whole file reads and
  // validates. Then afterLoad runs.
  virtual void loadFile(const std::filesystem::path& file) = 0;
  // Writes the standard file (creator "PLX4View"); a standard that fails its check raises
  // WriteError with the kind's text before the file is opened, and an existing file stays.
  void saveFile(const std::filesystem::path& file);
  virtual void beforeLoad() {}
  virtual void afterLoad() {}

  // 0 name, 1 description, 2 version, 5 type name.
  void registerMembers(Sys::Serialization::MemberMap& map) override;
  // The kind's own members.
  void registerUnserializeMembers(Sys::Serialization::MemberMap& map) override;
  // The kind's own members, for a named, valid standard.
  void registerSerializeMembers(Sys::Serialization::MemberMap& map) override;
  // Refuses a standard that fails its check; version := 1.
  void beforeSerialize() override;
  // Empties name, description and type name; version := 1.
  void beforeUnserialize() override;
  // ReadError with the kind's text when the check fails.
  void afterUnserialize() override;

 protected:
  // kind: the type name; invalidText: the text of the read and write errors.
  Standard(const char* kind, const char* invalidText);

  // Every setter calls it: the cached check is stale.
  void touch() { dirty = true; }
  // The kind's own members.
  virtual void registerOwn(Sys::Serialization::MemberMap& map) = 0;
  // WriteError with the kind's text unless the standard is valid.
  virtual void checkWritable();
  const char* invalidText() const { return invalidText_; }

  std::u16string description;
  std::u16string name;
  uint32_t version = 1;
  std::string typeName;

 private:
  const char* kind_;
  const char* invalidText_;
  mutable bool valid = false;
  mutable bool dirty = true;
};

// loadFile of every kind: beforeLoad, the fresh-object read, afterLoad.
template <class S>
void LoadStandardFile(S& standard, const std::filesystem::path& file) {
  standard.beforeLoad();
  LoadTableFile(standard, S(), file);
  standard.afterLoad();
}

}  // namespace Kdl::SA
