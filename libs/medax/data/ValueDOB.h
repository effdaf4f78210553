// Single-value data objects over bool, unsigned and double: a valid flag, a unit and the value,
// held inside the object (a small data object has no separate block). They take no lock while
// they are read or written.
//
// File form (a composite): 0 valid, 1 unit, 5 value.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "Runtime/DOB.h"
#include "Runtime/IpcVariant.h"
#include "Runtime/Unit.h"
#include "Serialization/Members.h"
#include "Serialization/Serializeable.h"

namespace Sys {

class GenericValueDOBBase : public SmallDOB {
 public:
  using SmallDOB::SmallDOB;

  bool valid = false;
  // 28 ("?") until a file or the owner sets it; reset makes it 0.
  Unit::Type unit = Unit::Unknown;
};

template <class T>
class GenericValueDOB : public GenericValueDOBBase {
 public:
  using GenericValueDOBBase::GenericValueDOBBase;

  T value{};
};

template <class T>
class ValueDOB : public GenericValueDOB<T>, public Serialization::Serializeable {
  static_assert(std::is_same_v<T, bool> || std::is_same_v<T, unsigned> || std::is_same_v<T, double>,
                "value objects hold bool, unsigned or double");

 public:
  explicit ValueDOB(const std::string& name) : GenericValueDOB<T>(name) {}

  void reset() override {
    this->valid = false;
    this->unit = Unit::None;
    this->value = T{};
  }
  // bool and unsigned as a 32-bit integer (kind 2), double as a double (kind 5).
  IPC_VARIANT toIpcVariant() const override {
    if constexpr (std::is_same_v<T, double>)
      return IPC_VARIANT::make(IPC_VARIANT::Double, this->value);
    else
      return IPC_VARIANT::make(IPC_VARIANT::Unsigned, static_cast<int32_t>(this->value));
  }
  // "bool value", "unsigned int value", "double value".
  std::string typeName() const override {
    if constexpr (std::is_same_v<T, bool>)
      return "bool value";
    else if constexpr (std::is_same_v<T, unsigned>)
      return "unsigned int value";
    else
      return "double value";
  }
  bool isValueObject() const override { return true; }

  Unit::Type getUnit() const override { return this->unit; }
  void setValid(bool v) { this->valid = v; }
  bool isValid() const { return this->valid; }

  void registerMembers(Serialization::MemberMap& map) override {
    using Serialization::Var;
    map.add(0, Var(this->valid));
    map.add(1, Var(this->unit));
    map.add(5, Var(this->value));
  }
};

}  // namespace Sys
