// One numeric value of a result: a value, a second and a third value, a unit and a valid flag.
//
// Measurement results follow one pattern of three layers: an interface of getters and setters
// (here Numeric), a data class that implements it over a storage record that lies elsewhere and
// registers the record's fields as members (NumericData over a NumericField), and a data object
// that owns the record's block (StoredDOB.h). A NumericData never owns its field; its owner
// creates it over a field of the owner's record and deletes it.
//
// File form (a composite): 0 value, 1 secondValue, 2 unit, 3 valid, 4 thirdValue.
#pragma once

#include <cstdint>
#include <memory>

#include "Runtime/Unit.h"
#include "Serialization/Members.h"
#include "Serialization/Serializeable.h"
#include "data/PackedDouble.h"

namespace Sys {

#pragma pack(push, 4)
// The storage record of one numeric value. thirdValue is a double for every T.
template <class T>
struct NumericField {
  Stored<T> value;
  Stored<T> secondValue;
  PackedDouble thirdValue;
  Unit::Type unit;
  bool valid;
};
#pragma pack(pop)

template <class T>
class Numeric {
 public:
  virtual T getValue() const = 0;
  virtual double getThirdValue() const = 0;
  virtual Unit::Type getUnit() const = 0;
  virtual T getSecondValue() const = 0;
  virtual bool isValid() const = 0;
  virtual void setValue(T v) = 0;
  virtual void setSecondValue(T v) = 0;
  virtual void setThirdValue(double v) = 0;
  virtual void setUnit(Unit::Type unit) = 0;
  virtual void setValid(bool valid) = 0;
  // Value, third value, unit and valid flag, in that order; the second value is not copied.
  virtual void assign(const Numeric& other) {
    setValue(other.getValue());
    setThirdValue(other.getThirdValue());
    setUnit(other.getUnit());
    setValid(other.isValid());
  }
  virtual ~Numeric() = default;
  // Value 0, third value 1.0, unit 0, not valid; the second value stays.
  virtual void reset() = 0;
};

template <class T>
class NumericData : public Numeric<T>, public Serialization::Serializeable {
 public:
  explicit NumericData(NumericField<T>* field) : storage(field) {}
  ~NumericData() override { storage = nullptr; }
  NumericData(const NumericData&) = delete;
  NumericData& operator=(const NumericData&) = delete;

  T getValue() const override { return storage->value; }
  double getThirdValue() const override { return storage->thirdValue; }
  Unit::Type getUnit() const override { return storage->unit; }
  T getSecondValue() const override { return storage->secondValue; }
  bool isValid() const override { return storage->valid; }
  void setValue(T v) override { storage->value = v; }
  void setSecondValue(T v) override { storage->secondValue = v; }
  void setThirdValue(double v) override { storage->thirdValue = v; }
  void setUnit(Unit::Type unit) override { storage->unit = unit; }
  void setValid(bool valid) override { storage->valid = valid; }
  void reset() override {
    storage->value = T{};
    storage->thirdValue = 1.0;
    storage->unit = Unit::None;
    storage->valid = false;
  }

  void registerMembers(Serialization::MemberMap& map) override {
    using Serialization::Var;
    map.add(0, Var(storage->value));
    map.add(1, Var(storage->secondValue));
    map.add(2, Var(storage->unit));
    map.add(3, Var(storage->valid));
    map.add(4, Var(storage->thirdValue));
  }

  NumericField<T>* field() const { return storage; }

 private:
  NumericField<T>* storage;
};

template <class T>
using NumericPtr = std::unique_ptr<NumericData<T>>;

// Numeric objects over consecutive fields of a record.
template <class T, size_t K>
void MakeNumerics(NumericPtr<T> (&objects)[K], NumericField<T>* fields) {
  for (size_t k = 0; k < K; ++k) objects[k] = std::make_unique<NumericData<T>>(fields + k);
}

}  // namespace Sys
